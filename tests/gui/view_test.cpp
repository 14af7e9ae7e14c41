// The view without a window: Input Mode and Results Mode with their titles
// and toolkit windows, the camera over the canvas (fit, zoom, pan, a window
// of no size), the keys and the mouse.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/output/draw.h"
#include "gui/GraphicsWindow.h"
#include "gui/app/Settings.h"
#include "gui/model/ShellView.h"
#include "gui/model/Wells.h"
#include "gui/tools/Toolkit.h"
#include "sre/Camera.hpp"
#include "sre/ImGuiCompat.hpp"
#include "tests/gui/interface.h"
#include "tests/gui/shell_fixture.h"

namespace {

using gui_test::ShellTest;

// A tool that notes what reaches it.
class NotingTool : public aem::Tool_c {
 public:
  NotingTool(aem::Host_c& host, aem::Toolkit_c* kit) : Tool_c("NT", host, kit) {}
  bool LoseCurToolFocus() override {
    ++lost;
    return true;
  }
  bool MouseDown(double x, double y) override {
    downs.push_back({x, y});
    return true;
  }
  bool MouseMoved(double x, double y, bool leftDown) override {
    moved = {x, y};
    movedWithLeft = leftDown;
    ++moves;
    return true;
  }
  bool MouseUp(double, double) override {
    ++ups;
    return true;
  }
  int lost = 0, moves = 0, ups = 0;
  bool movedWithLeft = false;
  std::vector<std::pair<double, double>> downs;
  std::pair<double, double> moved;
};

SDL_Event Key(SDL_Keycode sym, bool down = true) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sym;
  return e;
}

SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Motion(int x, int y, Uint32 state) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.state = state;
  return e;
}

SDL_Event Wheel(int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = y;
  return e;
}

struct Window {
  float x1, y1, x2, y2;
};

class ViewTest : public ShellTest {
 protected:
  Window Canvas() const {
    Window w{};
    aem::TheGraphicsWindow()->Canvas().GetWindow(w.x1, w.y1, w.x2, w.y2);
    return w;
  }
  // The view's camera over a window of w x h pixels, fitted to the canvas
  // window (x1, y1, x2, y2) on the next frame.
  void Camera(int w, int h, Window canvas) {
    view_->Renderer().setWindowSize({w, h});
    view_->BuildCamera();
    aem::TheGraphicsWindow()->Canvas().Set(canvas.x1, canvas.y1, canvas.x2, canvas.y2);
    Frame();
  }
  // A frame as the window draws it: the update, then the end of the render.
  void Frame() {
    view_->FrameUpdate(0.0f);
    view_->NoteFrameDrawn();
  }
  // Holds a key down in the renderer's key state.
  void Hold(SDL_Keycode key) { view_->Renderer().processEvents({Key(key)}); }
  void Release(SDL_Keycode key) { view_->Renderer().processEvents({Key(key, false)}); }
  void Press(SDL_Keycode key) {
    SDL_Event e = Key(key);
    view_->KeyEvent(e);
  }
  void Mouse(SDL_Event e) { view_->MouseEvent(e); }
};

// ---------------------------------------------------------------------------
// Modes and titles
// ---------------------------------------------------------------------------

// What the model library reaches is the view's own: its set-up's container,
// layer values and drawing window, and none left behind
// when the view goes (no dangling object for a later caller).
TEST_F(ShellTest, TheModelLibraryReachesOnlyTheLivingViewsObjects) {
  ASSERT_NE(view_->Container(), nullptr);
  ASSERT_NE(view_->Values(), nullptr);
  ASSERT_NE(view_->DrawingWindow(), nullptr);
  EXPECT_EQ(aem::TheArrayContainer(), view_->Container());
  EXPECT_EQ(aem::TheValues(), view_->Values());
  EXPECT_EQ(aem::TheGraphicsWindow(), view_->DrawingWindow());
  delete view_;
  view_ = nullptr;
  EXPECT_EQ(aem::ShellView(), nullptr);
  EXPECT_EQ(aem::TheArrayContainer(), nullptr);
  EXPECT_EQ(aem::TheValues(), nullptr);
  EXPECT_EQ(aem::TheGraphicsWindow(), nullptr);
  aem::ModelDrawingChanged();
}

TEST_F(ViewTest, TheSetUpStartsInInputModeWithANewFile) {
  EXPECT_TRUE(view_->IsInputMode());
  EXPECT_FALSE(view_->IsResultsMode());
  EXPECT_EQ(view_->Title(), "NUVEK (Input Mode) -- New File");
  EXPECT_TRUE(view_->ShowsInputTools());
  EXPECT_FALSE(view_->ShowsResultsTools());
  EXPECT_TRUE(view_->ShowsConsole());
  EXPECT_EQ(aem::TheGraphicsWindow()->Background().m_index, 3);
  EXPECT_STREQ(view_->CurrentToolkit()->Name(), "Input");
  EXPECT_STREQ(view_->ResultsToolkit()->Name(), "Result");
}

TEST_F(ViewTest, F1InInputModeShowsAndHidesTheInputToolsOnly) {
  Press(SDLK_F1);
  EXPECT_FALSE(view_->ShowsInputTools());
  Press(SDLK_F1);
  EXPECT_TRUE(view_->ShowsInputTools());
  EXPECT_TRUE(view_->IsInputMode());
  EXPECT_EQ(view_->Title(), "NUVEK (Input Mode) -- New File");
}

TEST_F(ViewTest, F2AndF1SwitchModeTitleBackgroundAndToolkitWindows) {
  view_->SetTitleFileName("/home/user/models/lake.dat");
  EXPECT_EQ(view_->Title(), "NUVEK (Input Mode) -- lake.dat");
  auto* tool = new NotingTool(*view_, view_->InputToolkit());
  ASSERT_TRUE(view_->InputToolkit()->SetCurTool("NT"));
  aem::GraphicsWindow* w = aem::TheGraphicsWindow();
  w->PutDrawFlag(false);
  Press(SDLK_F2);
  EXPECT_TRUE(view_->IsResultsMode());
  EXPECT_EQ(view_->Title(), "NUVEK (Results Mode) -- lake.dat");
  EXPECT_FALSE(view_->ShowsInputTools());
  EXPECT_TRUE(view_->ShowsResultsTools());
  EXPECT_EQ(w->Background().m_index, 0);
  EXPECT_TRUE(w->ContoursShown() && w->TracesShown());
  EXPECT_EQ(view_->InputToolkit()->CurTool(), nullptr);
  EXPECT_EQ(tool->lost, 1);
  EXPECT_FALSE(view_->ModelUpdate());
  // F2 again hides the Results toolkit window and keeps the mode.
  Press(SDLK_F2);
  EXPECT_TRUE(view_->IsResultsMode());
  EXPECT_FALSE(view_->ShowsResultsTools());
  Press(SDLK_F1);
  EXPECT_TRUE(view_->IsInputMode());
  EXPECT_EQ(view_->Title(), "NUVEK (Input Mode) -- lake.dat");
  EXPECT_TRUE(view_->ShowsInputTools());
  EXPECT_FALSE(view_->ShowsResultsTools());
  EXPECT_EQ(w->Background().m_index, 3);
  // Results activity goes off on the way back to Input Mode.
  EXPECT_FALSE(w->ContoursShown() || w->TracesShown());
  delete tool;
}

TEST_F(ViewTest, ResultsActivityStaysWhenItsAutoToggleIsOff) {
  view_->PutAutoToggleResultsActivity(false);
  Press(SDLK_F2);
  Press(SDLK_F1);
  EXPECT_TRUE(aem::TheGraphicsWindow()->ContoursShown());
  EXPECT_TRUE(aem::TheGraphicsWindow()->TracesShown());
}

TEST_F(ViewTest, TitlesOfModelFiles) {
  struct Case {
    const char* path;
    bool results;
    const char* title;
  };
  const Case cases[] = {
      {"C:\\models\\river.dat", false, "NUVEK (Input Mode) -- river.dat"},
      {"plain.dat", true, "NUVEK (Results Mode) -- plain.dat"},
      {"dir/sub/", false, "NUVEK (Input Mode) -- "},
      {"mixed/a\\b.dat", true, "NUVEK (Results Mode) -- b.dat"},
  };
  for (const Case& c : cases) {
    if (c.results != view_->IsResultsMode()) c.results ? view_->ToResultsMode() : view_->ToInputMode();
    view_->SetTitleFileName(c.path);
    EXPECT_EQ(view_->Title(), c.title) << c.path;
    EXPECT_STREQ(view_->FileName(), c.path);
  }
  // The file's path is kept to 299 characters.
  view_->SetTitleFileName(std::string(350, 'y'));
  EXPECT_EQ(std::string(view_->FileName()), std::string(299, 'y'));
  EXPECT_EQ(view_->Title(), "NUVEK (Results Mode) -- " + std::string(299, 'y'));
}

TEST_F(ViewTest, AModeSwitchAfterASolveHappensOnlyInInputMode) {
  view_->ShowResultsAfterSolve();
  EXPECT_TRUE(view_->IsResultsMode());
  EXPECT_TRUE(view_->ShowsResultsTools());
  EXPECT_FALSE(view_->ShowsInputTools());
  view_->FunctionKey(2, false);
  ASSERT_FALSE(view_->ShowsResultsTools());
  view_->ShowResultsAfterSolve();
  EXPECT_FALSE(view_->ShowsResultsTools());
}

TEST_F(ViewTest, InputModeIsRefusedInSectionMode) {
  Press(SDLK_F2);
  console_->SetInSection(true);
  const std::size_t boxes = view_->Messages().size();
  Press(SDLK_F1);
  EXPECT_TRUE(view_->IsResultsMode());
  ASSERT_EQ(view_->Messages().size(), boxes + 1);
  EXPECT_EQ(view_->Messages().back(), "Cannot toggle to Input Mode while in Section Mode.");
  EXPECT_EQ(view_->MessageNames().back(), "Error");
  console_->SetInSection(false);
  console_->SetSectionInput(true);
  Press(SDLK_F1);
  EXPECT_TRUE(view_->IsResultsMode());
  console_->SetSectionInput(false);
  Press(SDLK_F1);
  EXPECT_TRUE(view_->IsInputMode());
}

// ---------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------

TEST_F(ViewTest, FunctionKeysToggleTheirWindows) {
  // The engine's start-up and its read-back: the engine then holds nothing.
  Start();
  Press(SDLK_F5);
  EXPECT_FALSE(view_->ShowsConsole());
  Press(SDLK_F6);
  EXPECT_FALSE(view_->ShowsShortcuts());
  Hold(SDLK_LSHIFT);
  Press(SDLK_F6);
  EXPECT_TRUE(view_->ShowsImGuiDemo());
  Press(SDLK_F7);
  EXPECT_FALSE(view_->ShowsMainMenuBar());
  Release(SDLK_LSHIFT);
  // Without a loaded base map F7 changes nothing.
  Press(SDLK_F7);
  EXPECT_TRUE(view_->ShowsBasemap());
  Press(SDLK_F3);
  EXPECT_FALSE(view_->ShowsLayerDialog());
  Press(SDLK_F8);
  EXPECT_TRUE(view_->CaptureRequested());
  Press(SDLK_ESCAPE);
  EXPECT_TRUE(view_->EscapePressed());
  Press(SDLK_F5);
  for (const char* dialog : {"solve", "grid", "plot", "transform"}) *view_->DialogFlag(dialog) = true;
  Press(SDLK_F12);
  EXPECT_FALSE(view_->ShowsConsole() || view_->ShowsInputTools() || view_->ShowsImGuiDemo());
  EXPECT_FALSE(view_->ShowsMainMenuBar());
  // F12 closes the solve, grid and plot dialogs as well; the transform
  // window is not one it closes.
  for (const char* dialog : {"solve", "grid", "plot"}) EXPECT_FALSE(*view_->DialogFlag(dialog)) << dialog;
  EXPECT_TRUE(*view_->DialogFlag("transform"));
  // A key release does nothing.
  SDL_Event up = Key(SDLK_F5, false);
  view_->KeyEvent(up);
  EXPECT_FALSE(view_->ShowsConsole());
}

TEST_F(ViewTest, ShiftBackspaceStopsOnlyAHiddenOrRecordingRun) {
  // The engine's start-up and its read-back: the engine then holds nothing.
  Start();
  Hold(SDLK_LSHIFT);
  testing::internal::CaptureStdout();
  Press(SDLK_BACKSPACE);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Logged attempt to stop program -- blocked to allow debugging\n");
  EXPECT_FALSE(view_->ExitRequested());
  EXPECT_EQ(console_->Lines().back(), "Logged attempt to stop program -- blocked to allow debugging");
  aem::StartupSettings hidden;
  hidden.hidden = true;
  hidden.playEvents = true;
  hidden.testing = true;
  view_->ApplySettings(hidden);
  EXPECT_TRUE(view_->ConfirmExit());
  // A run in testing mode tells each exit it hears, and where.
  testing::internal::CaptureStdout();
  Press(SDLK_BACKSPACE);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Exit heard: Shift+Backspace, at rest, goes ahead\nStopping program with Backpace + Shift\n");
  EXPECT_TRUE(view_->ExitRequested());
  EXPECT_TRUE(view_->ExitForced());
  // It asks nothing.
  EXPECT_TRUE(view_->ExitGoesAhead());
  EXPECT_EQ(console_->Entry(), aem::NuvekEntry::ReturnPath);
  // One stop: the key held (its repeats) or pressed again stops nothing more.
  testing::internal::CaptureStdout();
  Press(SDLK_BACKSPACE);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Exit heard: Shift+Backspace, at rest, goes ahead\n");
  EXPECT_EQ(std::count(console_->Lines().begin(), console_->Lines().end(), "Stopping program with Backpace + Shift"), 1);
}

// A hidden run's console copies its lines to standard output: the stop's
// line is written there once.
TEST_F(ViewTest, AHiddenRunsStopIsWrittenOnce) {
  aem::StartupSettings hidden;
  hidden.hidden = true;
  hidden.playEvents = true;
  view_->ApplySettings(hidden);
  console_->SetMirrorToStandardOutput(true);
  Start();
  Hold(SDLK_LSHIFT);
  testing::internal::CaptureStdout();
  Press(SDLK_BACKSPACE);
  console_->FlushMirror();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.substr(out.size() - std::min(out.size(), std::string("Stopping program with Backpace + Shift\n").size())),
            "Stopping program with Backpace + Shift\n");
  std::size_t n = 0;
  for (std::size_t at = out.find("Stopping program"); at != std::string::npos; at = out.find("Stopping program", at + 1))
    ++n;
  EXPECT_EQ(n, 1u);
}

// While a modal popup is open every key but F8 only rings the bell.
TEST_F(ViewTest, KeysRingTheBellWhileAModalPopupIsOpen) {
  gui_test::Interface ui;
  ui.Frame([] {
    ImGui::OpenPopup("Modal");
    ImGui::BeginPopupModal("Modal");
    ImGui::EndPopup();
  });
  ui.Frame([] {
    ImGui::BeginPopupModal("Modal");
    ImGui::EndPopup();
  });
  ASSERT_TRUE(ImGuiIsModalOpen());
  testing::internal::CaptureStdout();
  Press(SDLK_F5);
  SDL_Event up = Key(SDLK_F5, false);
  view_->KeyEvent(up);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\a\a");
  EXPECT_TRUE(view_->ShowsConsole());
  testing::internal::CaptureStdout();
  Press(SDLK_F8);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(view_->CaptureRequested());
  // A shown window's Shift+Backspace only rings too; a hidden run, where no
  // one can answer the popup, and a recording run, where the person at the
  // window asks for the stop, stop.
  Hold(SDLK_LSHIFT);
  testing::internal::CaptureStdout();
  Press(SDLK_BACKSPACE);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\a");
  EXPECT_FALSE(view_->ExitRequested());
  aem::StartupSettings hidden;
  hidden.hidden = true;
  hidden.playEvents = true;
  view_->ApplySettings(hidden);
  testing::internal::CaptureStdout();
  Press(SDLK_BACKSPACE);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Stopping program with Backpace + Shift\n");
  EXPECT_TRUE(view_->ExitRequested());
}

TEST_F(ViewTest, ShiftBackspaceStopsARecordingRunOverAModalPopup) {
  gui_test::Interface ui;
  const auto modal = [] {
    ImGui::BeginPopupModal("Modal");
    ImGui::EndPopup();
  };
  ui.Frame([&] {
    ImGui::OpenPopup("Modal");
    modal();
  });
  ui.Frame(modal);
  ASSERT_TRUE(ImGuiIsModalOpen());
  aem::StartupSettings recording;
  recording.recordEvents = true;
  view_->ApplySettings(recording);
  Hold(SDLK_LSHIFT);
  testing::internal::CaptureStdout();
  Press(SDLK_BACKSPACE);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Stopping program with Backpace + Shift\n");
  EXPECT_TRUE(view_->ExitRequested());
}

// ---------------------------------------------------------------------------
// The camera
// ---------------------------------------------------------------------------

// The whole canvas window fits: the window's aspect decides whether its
// width or its height fills.
TEST_F(ViewTest, TheCameraFitsTheCanvasWindow) {
  struct Case {
    int w, h;
    Window in, out;
  };
  const Case cases[] = {
      {800, 600, {0, 0, 100, 50}, {0, -12.5f, 100, 62.5f}},
      {400, 800, {0, 0, 100, 50}, {0, -75, 100, 125}},
      {1000, 500, {-10, -10, 10, 10}, {-20, -10, 20, 10}},
  };
  for (const Case& c : cases) {
    Camera(c.w, c.h, c.in);
    const Window got = Canvas();
    EXPECT_NEAR(got.x1, c.out.x1, 1e-3) << c.w;
    EXPECT_NEAR(got.y1, c.out.y1, 1e-3) << c.w;
    EXPECT_NEAR(got.x2, c.out.x2, 1e-3) << c.w;
    EXPECT_NEAR(got.y2, c.out.y2, 1e-3) << c.w;
    EXPECT_NEAR(aem::TheGraphicsWindow()->UnitsPerPixel(), (c.out.y2 - c.out.y1) / static_cast<float>(c.h), 1e-6) << c.w;
    EXPECT_NEAR(view_->Camera()->getSpeed(), (c.out.x2 - c.out.x1) / 40.0f, 1e-5) << c.w;
    EXPECT_FALSE(aem::TheGraphicsWindow()->Canvas().IsSetByNUVEK());
  }
}

TEST_F(ViewTest, WheelAndKeysZoomBySixPerCent) {
  Camera(800, 600, {0, 0, 80, 60});
  const float h0 = Canvas().y2 - Canvas().y1;
  ASSERT_NEAR(h0, 60.0f, 1e-3);
  struct Step {
    std::function<void()> act;
    float factor;
  };
  const std::vector<Step> steps = {
      {[&] { Mouse(Wheel(1)); }, 1.06f},
      {[&] {
         Hold(SDLK_LCTRL);
         Press(SDLK_EQUALS);
         Release(SDLK_LCTRL);
       },
       0.94f},
      {[&] {
         Hold(SDLK_LCTRL);
         Press(SDLK_MINUS);
         Release(SDLK_LCTRL);
       },
       1.06f},
      {[&] { Mouse(Wheel(-2)); }, 0.88f},
  };
  float expected = h0;
  for (const Step& s : steps) {
    s.act();
    Frame();
    expected *= s.factor;
    EXPECT_NEAR(Canvas().y2 - Canvas().y1, expected, 1e-3 * expected);
    // The zoom keeps the centre.
    EXPECT_NEAR((Canvas().y1 + Canvas().y2) / 2.0f, 30.0f, 1e-3);
  }
}

// A burst of wheel steps zooms in by at most half: the visible height stays
// positive and the canvas keeps a window with an area.
TEST_F(ViewTest, AWheelBurstCannotTurnTheViewInsideOut) {
  EXPECT_EQ(aem::NuvekView::ZoomAmount(1.0f), 0.06f);
  EXPECT_EQ(aem::NuvekView::ZoomAmount(-1.0f), -0.06f);
  EXPECT_EQ(aem::NuvekView::ZoomAmount(-8.0f), -0.48f);
  EXPECT_EQ(aem::NuvekView::ZoomAmount(-9.0f), -0.5f);
  EXPECT_EQ(aem::NuvekView::ZoomAmount(-1000.0f), -0.5f);
  Camera(800, 600, {0, 0, 80, 60});
  Mouse(Wheel(-1000));
  Frame();
  const Window w = Canvas();
  EXPECT_NEAR(w.y2 - w.y1, 30.0f, 1e-3);
  EXPECT_LT(w.x1, w.x2);
  EXPECT_EQ(view_->ExitCode(), 0);
}

// A read of a solution file that the engine refuses (seven layers where six
// are the limit) puts the model, its window and the user's layer back. The
// canvas stays the camera's fit of the window the engine keeps, as it was
// before the read (the reset that undoes the read sends no window of its
// own), and the objects drawn are those of the layer the user is on.
TEST_F(ViewTest, ARefusedReadLeavesTheCanvasAndTheLayerAsTheEngineKeepsThem) {
  Camera(800, 600, {0, 0, 80, 60});
  KeepFocus({"PERM 10", "THIC 20", "BASE 0", "RETU", "REFE", "1000 0 25", "RETU", "SOLV", "SAVE", "S", "one.sol"});
  Type("AQUI");
  // The aquifer record's layer count follows the file's block frame and
  // the time header (two 8-byte reals, two integers, one 8-byte real).
  std::FILE* f = std::fopen((dir_.path() + "/one.sol").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::vector<unsigned char> bytes(1 << 16);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  std::fclose(f);
  ASSERT_GT(bytes.size(), 40u);
  ASSERT_EQ(bytes[36], 1);
  bytes[36] = 7;
  f = std::fopen((dir_.path() + "/seven.sol").c_str(), "wb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
  std::fclose(f);
  // Two layers, a well on layer 2, the user there with the lower boundary.
  KeepFocus({"YES", "AQUI", "PERM 5", "THIC 12", "LAYE 2", "PERM 3", "RETU", "REFE", "LAYE 1", "300 0 20", "LAYE 2",
             "300 0 21", "RETU", "WELL", "LAYE 2", "GIVE", "10 10 50 0.3", "RETU", "LAYE 2", "LKUP OFF",
             "WIND -50 -40 60 30"});
  Type("RESE");
  // The camera's fit of the engine's window, 110 by 82.5 at 800 by 600
  // pixels.
  const Window before = Canvas();
  ASSERT_NEAR(before.x1, -50.0f, 1e-3);
  ASSERT_NEAR(before.y1, -46.25f, 1e-3);
  ASSERT_NEAR(before.x2, 60.0f, 1e-3);
  ASSERT_NEAR(before.y2, 36.25f, 1e-3);
  ASSERT_EQ(Values().Layer(), 2);
  ASSERT_EQ(aem::Wells(Container()).given.layer.Count(), 1);
  const std::size_t from = console_->Lines().size();
  KeepFocus({"S", "seven.sol", "R"});
  Type("READ");
  Frame();
  const std::vector<std::string> shown = LinesFrom(from);
  ASSERT_NE(std::find(shown.begin(), shown.end(), "+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++"), shown.end());
  const Window after = Canvas();
  EXPECT_EQ(std::vector<float>({after.x1, after.y1, after.x2, after.y2}),
            std::vector<float>({before.x1, before.y1, before.x2, before.y2}));
  const nuvek::PlotState& engine = nuvek::PLOTSTATE;
  EXPECT_EQ(std::vector<float>({engine.x1, engine.y1, engine.x2, engine.y2}),
            std::vector<float>({-50.0f, -40.0f, 60.0f, 30.0f}));
  EXPECT_EQ(Values().Layer(), 2);
  EXPECT_EQ(Values().Boundary(), 3);
  EXPECT_EQ(aem::Wells(Container()).given.layer.Count(), 1);
}

// A minimised window has no pixels: the camera and the canvas wait, and the
// fit follows once the window has a size again.
TEST_F(ViewTest, AWindowWithoutSizeLeavesTheCameraAlone) {
  Camera(800, 600, {0, 0, 80, 60});
  const Window before = Canvas();
  const double upp = aem::TheGraphicsWindow()->UnitsPerPixel();
  for (glm::ivec2 size : {glm::ivec2(0, 0), glm::ivec2(800, 0), glm::ivec2(0, 600)}) {
    view_->Renderer().setWindowSize(size);
    Frame();
    // The engine's new window cannot be fitted yet.
    aem::TheGraphicsWindow()->Canvas().SetByNUVEK(10, 10, 20, 20);
    Frame();
    view_->FitCameraToCanvas();
    view_->UpdateCanvasFromCamera();
    Mouse(Wheel(3));
    Frame();
    EXPECT_EQ(aem::TheGraphicsWindow()->UnitsPerPixel(), upp);
  }
  EXPECT_NE(Canvas().x1, before.x1);
  view_->Renderer().setWindowSize({400, 400});
  Frame();
  EXPECT_NEAR(Canvas().x1, 10.0f, 1e-4);
  EXPECT_NEAR(Canvas().x2, 20.0f, 1e-4);
  EXPECT_NEAR(aem::TheGraphicsWindow()->UnitsPerPixel(), 10.0 / 400.0, 1e-6);
}

// Ctrl+Left moves the view by a fifth of the camera's speed, one two
// hundredth of the visible width.
TEST_F(ViewTest, CtrlArrowsMoveTheView) {
  Camera(800, 600, {0, 0, 80, 60});
  const std::pair<SDL_Keycode, glm::vec2> keys[] = {
      {SDLK_LEFT, {-0.4f, 0}}, {SDLK_RIGHT, {0.4f, 0}}, {SDLK_UP, {0, 0.4f}}, {SDLK_DOWN, {0, -0.4f}}};
  for (const auto& [key, shift] : keys) {
    const Window before = Canvas();
    Hold(SDLK_LCTRL);
    Press(key);
    Release(SDLK_LCTRL);
    Frame();
    EXPECT_NEAR(Canvas().x1 - before.x1, shift.x, 1e-4) << key;
    EXPECT_NEAR(Canvas().y1 - before.y1, shift.y, 1e-4) << key;
  }
  // Without Ctrl an arrow does nothing.
  const Window before = Canvas();
  Press(SDLK_LEFT);
  Frame();
  EXPECT_EQ(Canvas().x1, before.x1);
}

// ---------------------------------------------------------------------------
// The mouse
// ---------------------------------------------------------------------------

// A Ctrl drag pans the map with the pointer: the world point under the
// pointer stays under it.
TEST_F(ViewTest, ACtrlDragPansTheMap) {
  Camera(800, 600, {0, 0, 80, 60});
  auto* tool = new NotingTool(*view_, view_->InputToolkit());
  view_->InputToolkit()->SetCurTool("NT");
  Hold(SDLK_LCTRL);
  Mouse(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 400, 300));
  EXPECT_EQ(view_->Renderer().getCursorType(), sre::SDLRenderer::Cursor::SizeAll);
  Mouse(Motion(500, 250, SDL_BUTTON_LMASK));
  Mouse(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 500, 250));
  Release(SDLK_LCTRL);
  Frame();
  // The pointer went 100 pixels right and 50 up at 0.1 units per pixel:
  // the map went with it, so the view moved 10 left and 5 down.
  EXPECT_NEAR(Canvas().x1, -10.0f, 1e-3);
  EXPECT_NEAR(Canvas().y1, -5.0f, 1e-3);
  EXPECT_TRUE(tool->downs.empty());
  EXPECT_EQ(tool->moves, 0);
  delete tool;
}

TEST_F(ViewTest, MouseEventsReachTheCurrentToolInWorldCoordinates) {
  Camera(800, 600, {0, 0, 80, 60});
  auto* tool = new NotingTool(*view_, view_->InputToolkit());
  Mouse(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 100));
  EXPECT_TRUE(tool->downs.empty());  // no current tool yet
  view_->InputToolkit()->SetCurTool("NT");
  Mouse(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 100));
  ASSERT_EQ(tool->downs.size(), 1u);
  // Pixel (200, 100) from the top left of an 800 x 600 view of (0..80, 0..60).
  EXPECT_NEAR(tool->downs[0].first, 20.0f, 1e-3);
  EXPECT_NEAR(tool->downs[0].second, 50.0f, 1e-3);
  Mouse(Motion(210, 100, SDL_BUTTON_LMASK));
  EXPECT_TRUE(tool->movedWithLeft);
  Mouse(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 210, 100));
  Mouse(Motion(220, 100, 0));
  EXPECT_FALSE(tool->movedWithLeft);
  EXPECT_EQ(tool->ups, 1);
  EXPECT_EQ(tool->moves, 2);
  delete tool;
}

// The point under the pointer reaches the tools in double precision,
// rounded to the decimal step of a pixel: at 0.35 units a pixel the step is
// 0.1, and a press and a drag give the doubles nearest to those decimals
// (not single precision's -169.82000732421875).
TEST_F(ViewTest, ThePointerGivesTheToolsPointsAtThePixelsDecimalStep) {
  // 800 x 600 pixels over a window 280 x 210 units wide and high: 0.35 a
  // pixel about the centre (-160.02, -145.03).
  Camera(800, 600, {-300.02f, -250.03f, -20.02f, -40.03f});
  auto* tool = new NotingTool(*view_, view_->InputToolkit());
  ASSERT_TRUE(view_->InputToolkit()->SetCurTool("NT"));
  // Pixel (372, 370): x = -160.02 - 28 x 0.35 = -169.82, y = -145.03 - 70 x
  // 0.35 = -169.53; pixel (373, 369): -169.47 and -169.18.
  Mouse(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 372, 370));
  Mouse(Motion(373, 369, SDL_BUTTON_LMASK));
  ASSERT_EQ(tool->downs.size(), 1u);
  EXPECT_EQ(tool->downs[0], std::make_pair(-169.8, -169.5));
  EXPECT_EQ(tool->moved, std::make_pair(-169.5, -169.2));
  delete tool;
}

// Far from the origin and zoomed in, single precision would miss the
// pointer's point by several pixels (its spacing at 150000 is 0.016): the
// point is the camera's own, worked in double precision, within half the
// pixel's step 0.001 and printed as that decimal.
TEST_F(ViewTest, FarFromTheOriginThePointerKeepsAPixelsPrecision) {
  Camera(800, 600, {149999.0f, 149999.0f, 150001.8f, 150001.05f});
  const sre::FPS_Camera& camera = *view_->Camera();
  const double cx = camera.getCameraPosition().x, cy = camera.getCameraPosition().y;
  const double unit = 2.0 * static_cast<double>(camera.getWorldHalfHeight()) / 600;
  ASSERT_TRUE(unit >= 0.001 && unit < 0.01) << unit;
  auto* tool = new NotingTool(*view_, view_->InputToolkit());
  ASSERT_TRUE(view_->InputToolkit()->SetCurTool("NT"));
  const std::pair<int, int> pixels[] = {{123, 77}, {517, 300}, {700, 555}, {401, 299}};
  for (const auto& [px, py] : pixels) {
    Mouse(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, px, py));
    const double x = cx + (px - 400) * unit, y = cy + (300 - py) * unit;
    for (const auto& [got, want] : {std::pair{tool->downs.back().first, x}, std::pair{tool->downs.back().second, y}}) {
      EXPECT_NEAR(got, want, 0.0005 + 1e-9) << px << "," << py;
      char text[32];
      std::snprintf(text, sizeof text, "%.3f", got);
      EXPECT_EQ(std::strtod(text, nullptr), got) << text;
    }
  }
  delete tool;
}

// A command that asks for a coordinate while no tool is current, or while
// the current tool gives none, is answered (0, 0) with the message that
// says which tool to take.
TEST_F(ViewTest, ACoordinateAskedOfNoToolOrOfAToolWithoutOneIsRefused) {
  aem::Toolkit_c kit("K");
  NotingTool tool(*view_, &kit);
  struct Case {
    bool withTool;
    const char* message;
  };
  const Case cases[] = {
      {false,
       "This command requires a coordinate. Please select a tool, for example the 'CR' (Cross) tool, and use it to "
       "select a point."},
      {true,
       "NUVEK requested a coordinate but current tool does not provide coordinates -- please select, for example, the "
       "'CR' (Cross) tool."},
  };
  for (const Case& c : cases) {
    if (c.withTool) ASSERT_TRUE(kit.SetCurTool("NT"));
    else kit.ClearCurTool();
    EXPECT_FALSE(kit.HasCoordinate());
    double x = 7.0, y = 8.0;
    const std::size_t boxes = view_->Messages().size();
    kit.RequestedCoordinate(*view_, x, y);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
    ASSERT_EQ(view_->Messages().size(), boxes + 1);
    EXPECT_EQ(view_->Messages().back(), c.message);
    EXPECT_EQ(view_->MessageNames().back().rfind("Error", 0), 0u);
  }
}

}  // namespace
