// The shell's tests that point at the map: the view without a window, its
// camera over a window of 800 x 600 pixels, and the pointer's events and
// keys handed to it as the window's loop hands them on, at pixels computed
// from model points and the canvas the camera shows.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "gui/GraphicsWindow.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/ModelFile.h"
#include "gui/model/Point2d.h"
#include "gui/model/Polygons.h"
#include "gui/tools/CurviTools.h"
#include "gui/tools/PolygonTools.h"
#include "gui/tools/Toolkit.h"
#include "sre/Camera.hpp"
#include "tests/gui/interface.h"
#include "tests/gui/shell_fixture.h"
#include "tests/support/start_state.h"

namespace gui_test {

using aem::Point2d;

// The model, in a window of 800 x 600 pixels over (0, 0)-(800, 600): the
// global aquifer's point at (50, 550); the square SQ (100..300) with an
// inhomogeneity point at (150, 250), a resistance aquitard point at
// (250, 150) and a resistance varel at (200, 200); a well at (500, 100);
// the open string RC of two straight elements from (400, 300) to
// (700, 300), with a head point at (450, 300).
inline const char* const kMapModel =
    "aquifer\n  layer 1\n  global\n    base 0\n    perm 10\n    thick 10\n    por 0.3\n  ret\n"
    "reference\n  layer 1\n  50 550 20\n  return\n"
    "polygon\n  input SQ\n  100 100\n  300 100\n  300 300\n  100 300\n  return\n"
    "aquifer\n  layer 1\n  polygon SQ\n    perm 150 250 15\n  return\n"
    "atard\n  layer 1\n  top\n  polygon SQ\n  rresistivity\n  delta 0\n  250 150 1000 [a1]\n  return\n"
    "varel\n  layer 1\n  top\n  polygon SQ\n  resistance\n  200 200 500 12 4 [r1]\n  return\n"
    "well\n  give\n  500 100 50 0.1\n  return\n"
    "string\n  open\n  input RC\n  cu\n    400 300\n    500 300\n    600 300\n  cu\n    650 300\n    700 300\n"
    "    return\n  return\n"
    "curel\n  layer 1\n  string RC\n  head\n  element 1 6 4\n  element 2 6 4\n  boundary condition\n"
    "  450 300 10 1\n  return\n  return\n"
    "switch\n  end\n";

class MapShellTest : public ShellTest {
 public:
  // ---- The pointer and the keys, as the window hands them on ----
  SDL_Event Button(Uint32 type, Uint8 button, Point2d at) const {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    const glm::vec2 pixel = Pixel(at);
    e.button.x = static_cast<int>(pixel.x);
    e.button.y = static_cast<int>(pixel.y);
    return e;
  }
  SDL_Event Motion(Point2d at, bool leftHeld) const {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    const glm::vec2 pixel = Pixel(at);
    e.motion.x = static_cast<int>(pixel.x);
    e.motion.y = static_cast<int>(pixel.y);
    e.motion.state = leftHeld ? SDL_BUTTON_LMASK : 0;
    return e;
  }
  static SDL_Event Key(SDL_Keycode sym, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    return e;
  }
  static SDL_Event WindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  }
  // A pointer event over the map, as the window's loop hands it on: through
  // the view's door, the input stream and on to the map.
  void Mouse(SDL_Event e) {
    BindMap();
    view_->Renderer().processEvents({e});
  }
  // An event as the window's loop hands it on; a pointer event comes over a
  // window of the interface, which keeps it from the map (its window id is
  // this fixture's mark of that, kept with the event if the door keeps it).
  void Window(SDL_Event e) {
    BindMap();
    if (IsPointer(e)) e.button.windowID = kOverAWindow;
    view_->Renderer().processEvents({e});
  }
  void Ctrl(bool down) { Window(Key(SDLK_LCTRL, down)); }
  // The loop's frames until no event waits for one: the events handed back
  // by the view's door (or held over) a frame at a time, then the update.
  void Frame() {
    sre::SDLRenderer& renderer = view_->Renderer();
    do {
      if (renderer.eventsWaitForFrame()) renderer.processWaitingEvents();
      view_->FrameUpdate(0.0f);
      view_->NoteFrameDrawn();
    } while (renderer.eventsWaitForFrame());
  }
  static bool IsPointer(const SDL_Event& e) {
    return e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
           e.type == SDL_MOUSEWHEEL;
  }
  // The window's pointer events reach the map but those made over a window.
  void BindMap() {
    view_->Renderer().mouseEvent = [this](SDL_Event& e) {
      if (e.button.windowID != kOverAWindow) view_->MouseEvent(e);
    };
  }
  static constexpr Uint32 kOverAWindow = 7;
  // The window pixel of a model point, from the canvas that the camera
  // shows.
  glm::vec2 Pixel(Point2d at) const {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    aem::TheGraphicsWindow()->Canvas().GetWindow(x1, y1, x2, y2);
    return {static_cast<float>((at.real() - x1) / (x2 - x1) * kWidth),
            static_cast<float>(kHeight - (at.imag() - y1) / (y2 - y1) * kHeight)};
  }
  aem::Tool_c* ToolOf(const char* code) {
    for (aem::Tool_c* tool : view_->InputToolkit()->Tools())
      if (code != nullptr && std::string(tool->Code()) == code) return tool;
    return nullptr;
  }
  // The shape the tool has open between its clicks, as text (empty: none):
  // the outline's nodes; the new element's step and start node (the anchor
  // of step 1 follows the pointer).
  std::string OpenShape(const char* code) {
    aem::Tool_c* tool = ToolOf(code);
    if (tool == nullptr || !tool->Building()) return "";
    std::ostringstream text;
    text.precision(17);
    if (dynamic_cast<aem::NewPolygonTool_c*>(tool) != nullptr) {
      const aem::ArrayContainer_c& c = *aem::TheArrayContainer();
      const aem::Polygon_c* outline = aem::PolygonAt(c, aem::NumPolygons(c));
      text << "outline";
      for (int i = 0; outline != nullptr && i < outline->GetNumNodes(); ++i) text << " " << outline->NodePosition(i);
    }
    if (const auto* curvi = dynamic_cast<aem::NewCurviTool_c*>(tool)) {
      text << "step " << curvi->Step() << " start " << curvi->Element()->Node1();
      if (curvi->Step() == 2) text << " anchor " << curvi->Element()->Anchor();
    }
    return text.str();
  }
  // The tool chosen again in the Input toolkit (in Input Mode).
  void Choose(const char* code) {
    view_->FunctionKey(1, false);
    ASSERT_TRUE(view_->InputToolkit()->SetCurTool(code));
  }
  void Click(Point2d at) {
    Mouse(Motion(at, false));
    Mouse(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, at));
    Mouse(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, at));
  }

  // The tool's right click, which highlights what lies there.
  void RightClick(Point2d at) {
    Mouse(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, at));
    Mouse(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, at));
  }
  // What the model is: the file the program writes of it.
  std::vector<std::string> Model() {
    const aem::ModelFileResult written = aem::TheArrayContainer()->WriteModel("snapshot.dat");
    EXPECT_TRUE(written.written);
    return ModelIn("snapshot.dat");
  }
  // A model file's lines, without its window line (the pan's).
  static std::vector<std::string> ModelIn(const std::string& path) {
    std::vector<std::string> lines;
    for (const std::string& line : gui_test::ReadLines(path))
      if (line.rfind("window", 0) != 0) lines.push_back(line);
    return lines;
  }
  // The program started on the map's model (m.dat), the camera over the
  // window.
  void OpenMapModel() {
    std::ofstream("m.dat") << kMapModel;
    Start();
    view_->Renderer().setWindowSize({kWidth, kHeight});
    view_->BuildCamera();
    view_->OpenModelFile("m.dat");
    aem::TheGraphicsWindow()->Canvas().Set(0, 0, kWidth, kHeight);
    Frame();
    ASSERT_EQ(view_->Messages(), std::vector<std::string>{}) << "the model file reads without an error";
  }
  // A command typed: its first line, then the lines the engine asks for
  // after it; once they are used up, `inWait` runs in the engine's wait for
  // the next line (a click on the map, which takes the console's focus) and
  // the console lets the keyboard go, so that the engine climbs out.
  void TypeWithInWait(const std::string& first, std::deque<std::string> lines, std::function<void()> inWait) {
    pending_ = std::move(lines);
    console_->SetSubLoopHook([this, inWait = std::move(inWait), done = false]() mutable {
      if (!pending_.empty()) {
        const std::string next = pending_.front();
        pending_.pop_front();
        console_->TypeLine(next);
        return;
      }
      if (!done && inWait) inWait();
      done = true;
      console_->SetFocused(false);
    });
    Type(first);
    console_->SetSubLoopHook(nullptr);
  }
  // A frame of the interface in which the menu of that name is open, and
  // the render's report of it.
  void MenuOpenFrame(Interface& ui, const char* name) {
    ui.Frame([this, name] {
      ImGui::OpenPopup(name);
      if (ImGui::BeginPopup(name)) ImGui::EndPopup();
      view_->HearOpenMenus();
    });
  }
  static constexpr int kWidth = 800, kHeight = 600;

 protected:
  // The engine's start values, kept before the view is made: the second
  // run of a test starts from them (Restart).
  void SetUp() override {
    nuvek_test::keepStartState();
    ShellTest::SetUp();
  }
};

}  // namespace gui_test
