// A property of the shell over random interleavings: the shapes drawn over
// several clicks ("+P"'s outline, "+S"'s element) left open while other
// tools add elements, drags are made and interrupted, commands of the
// same and other families are typed (with a click made while the engine
// waits for the next line), menus are opened and closed by a click or by
// Escape, and model files are read. The model saved equals the model that
// the same actions give when done one after another at rest: each shape
// drawn at once when its finishing click comes (a shape dropped or never
// finished: none), each typed command whole before the click made in its
// wait, no menu, no interrupted drag. The saved file reads back into a
// fresh program as itself, with no line the engine ignores or refuses.
#include <gtest/gtest.h>
#include <imgui.h>

#include <deque>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "gui/dialogs/DialogManager.h"
#include "gui/model/ArrayContainer.h"
#include "gui/tools/Toolkit.h"
#include "tests/gui/interface.h"
#include "tests/gui/map_shell_fixture.h"

namespace open_shapes_property_test {

using aem::Point2d;

// The map's model (gui_test::kMapModel): the square SQ (100..300) with an
// inhomogeneity point, an aquitard point and a varel; a well at (500, 100);
// the string RC along y = 300 from x = 400 to 700 with a head point.

// What the user does. A shape's click begins, continues or finishes the
// shape of its kind; a typed command may carry a click made in the
// engine's wait after its last line.
enum class Kind {
  OutlineClick,    // "+P": the next node of the outline (the last closes it)
  ElementClick,    // "+S": start node, anchor, end node
  DropOutline,     // Escape with "+P" current: the outline goes
  DropElement,     // Escape with "+S" current: the element goes
  AddWell,         // "+WL" at a free point
  AddAquitard,     // "+AT" inside SQ
  AddVarel,        // "+VA" inside SQ
  VarelInOutline,  // "+VA" inside the open outline, in no polygon: refused
  DragWell,        // "WL": the well dragged, released or interrupted
  TypedPolygon,    // POLY, INPU, the nodes
  TypedWell,       // WELL, GIVE, the well
  TypedWind,       // WIND (no model change)
  Menu,            // a menu opened and closed by a click or by Escape
  Read,            // a model file of one well opened
};

// How a drag ends: its release, or an interruption that puts it back.
enum class DragEnd { Release, MenuByClick, MenuByEscape, Escape, TypedWind };

struct Action {
  Kind kind = Kind::Menu;
  std::vector<Point2d> points;  // the click or the shape's points, the drag's path
  bool finishes = false;        // a shape's click that ends the shape
  bool byEscape = false;        // a menu closed by Escape
  DragEnd dragEnd = DragEnd::Release;
  std::string first;               // a typed command's first line
  std::deque<std::string> lines;   // and the lines the engine asks for after it
  std::vector<Action> inWait;      // the click made in the engine's wait after them
};

Action Make(Kind kind, std::vector<Point2d> points = {}) {
  Action a;
  a.kind = kind;
  a.points = std::move(points);
  return a;
}

std::string Name(Kind kind) {
  static const char* const names[] = {"outline click", "element click", "drop outline", "drop element",
                                      "add well",      "add aquitard",  "add varel",    "varel in outline",
                                      "drag well",     "typed polygon", "typed well",   "typed wind",
                                      "menu",          "read"};
  return names[static_cast<int>(kind)];
}

std::string Describe(const std::vector<Action>& actions) {
  std::ostringstream text;
  for (const Action& a : actions) {
    text << Name(a.kind);
    for (Point2d p : a.points) text << " " << p;
    if (a.finishes) text << " (finishes)";
    if (a.kind == Kind::Menu) text << (a.byEscape ? " by Escape" : " by a click");
    if (a.kind == Kind::DragWell) text << " end " << static_cast<int>(a.dragEnd);
    for (const Action& w : a.inWait) text << " [in the wait: " << Name(w.kind) << "]";
    text << "\n";
  }
  return text.str();
}

std::string Coordinates(Point2d p) {
  std::ostringstream text;
  text << p.real() << " " << p.imag();
  return text.str();
}

// The actions of a seed. Every object has a place of its own, far enough
// from the others that no click snaps onto another object's node.
class Generator {
 public:
  explicit Generator(unsigned seed) : m_rng(seed) {}

  std::vector<Action> Actions(int count) {
    std::vector<Action> actions;
    while (static_cast<int>(actions.size()) < count) {
      std::optional<Action> action = Next();
      if (action) actions.push_back(*action);
    }
    return actions;
  }

 private:
  int Pick(int n) { return static_cast<int>(m_rng() % static_cast<unsigned>(n)); }
  int Jitter() { return Pick(9) - 4; }

  std::optional<Action> Next() {
    switch (Pick(16)) {
      case 0:
      case 1:
      case 2: return OutlineClick();
      case 3:
      case 4: return ElementClick();
      case 5: return Drop(m_outline, Kind::DropOutline);
      case 6: return Drop(m_element, Kind::DropElement);
      case 7: return Placed(Kind::AddWell);
      case 8: return Placed(Kind::AddAquitard);
      case 9: return Placed(Kind::AddVarel);
      case 10: return VarelInOutline();
      case 11: return DragWell();
      case 12: return Typed();
      case 13: return Menu();
      case 14: return Read();
      default: return Typed();
    }
  }

  // Escape with the shape's tool current drops its open shape.
  std::optional<Action> Drop(std::vector<Point2d>& shape, Kind kind) {
    if (shape.empty()) return std::nullopt;
    shape.clear();
    return Make(kind);
  }

  // Outlines: a quadrangle in one of six cells below RC's right half.
  std::optional<Action> OutlineClick() {
    if (m_outline.empty()) {
      if (m_outlineCells >= 6) return std::nullopt;
      const int cell = m_outlineCells++;
      const double x = 430 + 120 * (cell % 3), y = 350 + 125 * (cell / 3);
      m_outline = {{x + Jitter(), y + Jitter()},
                   {x + 90 + Jitter(), y + Jitter()},
                   {x + 90 + Jitter(), y + 90 + Jitter()},
                   {x + Jitter(), y + 90 + Jitter()}};
      m_outlineNext = 0;
    }
    Action a = Make(Kind::OutlineClick);
    if (m_outlineNext < static_cast<int>(m_outline.size())) {
      a.points = {m_outline[static_cast<std::size_t>(m_outlineNext++)]};
      return a;
    }
    // The closing click, on the first node.
    a.points = m_outline;
    a.finishes = true;
    m_outline.clear();
    return a;
  }

  // Elements: start node, anchor and end node in one of six cells at the
  // top left.
  std::optional<Action> ElementClick() {
    if (m_element.empty()) {
      if (m_elementCells >= 6) return std::nullopt;
      const int cell = m_elementCells++;
      const double x = 30 + 115 * (cell % 3), y = 455 + 95 * (cell / 3);
      m_element = {{x, y + Jitter()}, {x + 40 + Jitter(), y + 25}, {x + 80, y + Jitter()}};
      m_elementNext = 0;
    }
    Action a = Make(Kind::ElementClick, {m_element[static_cast<std::size_t>(m_elementNext++)]});
    if (m_elementNext == 3) {
      a.points = m_element;
      a.finishes = true;
      m_element.clear();
    }
    return a;
  }

  // A point of its own for a new well (left of SQ's top, below the
  // elements' cells), an aquitard point or a varel inside SQ.
  std::optional<Action> Placed(Kind kind) {
    static const Point2d aquitards[] = {{130, 130}, {170, 130}, {210, 130}, {130, 170}, {170, 170}, {210, 170}};
    static const Point2d varels[] = {{240, 240}, {270, 240}, {240, 270}, {270, 270}, {120, 210}, {160, 210}};
    if (kind == Kind::AddWell) {
      if (m_wells >= 18) return std::nullopt;
      const int k = m_wells++;
      return Make(kind, {{30.0 + 40 * (k % 9), 370.0 + 40 * (k / 9)}});
    }
    int& used = kind == Kind::AddAquitard ? m_aquitards : m_varels;
    if (used >= 6) return std::nullopt;
    return Make(kind, {(kind == Kind::AddAquitard ? aquitards : varels)[used++]});
  }

  // A varel clicked inside the outline being drawn (three nodes at least).
  std::optional<Action> VarelInOutline() {
    if (m_outline.empty() || m_outlineNext < 3) return std::nullopt;
    const Point2d inside = (m_outline[0] + m_outline[1] + m_outline[2]) / 3.0;
    return Make(Kind::VarelInOutline, {{std::round(inside.real()), std::round(inside.imag())}});
  }

  // The well dragged from where it stands by a few steps, kept within a
  // box around its first place.
  std::optional<Action> DragWell() {
    Action a = Make(Kind::DragWell, {m_well});
    Point2d to = m_well + Point2d(Pick(41) - 20, Pick(41) - 20);
    to = {std::min(560.0, std::max(450.0, to.real())), std::min(130.0, std::max(60.0, to.imag()))};
    for (int k = 1; k <= 3; ++k) a.points.push_back(m_well + (to - m_well) * (k / 3.0));
    a.dragEnd = static_cast<DragEnd>(Pick(5));
    if (a.dragEnd == DragEnd::Release) m_well = to;
    return a;
  }

  std::optional<Action> Typed() {
    Action a;
    switch (Pick(3)) {
      case 0: {
        if (m_typedPolygons >= 3) return std::nullopt;
        const int k = m_typedPolygons++;
        const double x = 430 + 120 * k, y = 150;
        a = Make(Kind::TypedPolygon);
        a.first = "poly";
        a.lines = {"inpu TQ" + std::to_string(k + 1), Coordinates({x, y}), Coordinates({x + 80, y}),
                   Coordinates({x + 80, y + 80}), Coordinates({x, y + 80}), "retu", "retu"};
        break;
      }
      case 1: {
        std::optional<Action> well = Placed(Kind::AddWell);
        if (!well) return std::nullopt;
        a = Make(Kind::TypedWell);
        a.first = "well";
        a.lines = {"give", Coordinates(well->points[0]) + " 25 0.2", "retu"};
        break;
      }
      default:
        a = Make(Kind::TypedWind);
        a.first = "wind 0 0 800 600";
        break;
    }
    // Half the time the next click is made while the engine waits for the
    // next line, after the command's last one.
    if (Pick(2) == 0) {
      std::optional<Action> click;
      switch (Pick(4)) {
        case 0: click = OutlineClick(); break;
        case 1: click = ElementClick(); break;
        case 2: click = Placed(Kind::AddWell); break;
        default: click = Placed(Kind::AddAquitard); break;
      }
      if (click) a.inWait.push_back(*click);
    }
    return a;
  }

  std::optional<Action> Menu() {
    Action a = Make(Kind::Menu);
    a.byEscape = Pick(2) == 0;
    return a;
  }

  // A model file of one well, read into the model.
  std::optional<Action> Read() {
    if (m_reads >= 8) return std::nullopt;
    const int k = m_reads++;
    return Make(Kind::Read, {{30.0 + 40 * k, 30.0}});
  }

  std::mt19937 m_rng;
  std::vector<Point2d> m_outline, m_element;
  int m_outlineNext = 0, m_elementNext = 0, m_outlineCells = 0, m_elementCells = 0;
  int m_wells = 0, m_aquitards = 0, m_varels = 0, m_typedPolygons = 0, m_reads = 0;
  Point2d m_well{500, 100};
};

class OpenShapesPropertyTest : public gui_test::MapShellTest, public ::testing::WithParamInterface<unsigned> {
 protected:
  void Tool(const char* code) { ASSERT_TRUE(view_->InputToolkit()->SetCurTool(code)); }
  void Escape() {
    SDL_Event e = Key(SDLK_ESCAPE, true);
    view_->KeyEvent(e);
  }
  // A menu open over a frame of the interface (the render's report of it),
  // then closed by Escape or by a click elsewhere.
  void Menu(bool byEscape) {
    gui_test::Interface ui;
    MenuOpenFrame(ui, "Project");
    if (byEscape) Escape();
    ui.Frame([] {});
  }

  // The properties dialogs that the add tools opened, each closed with its
  // OK as the user must before anything else (they are modal).
  void OkDialogs() {
    for (int guard = 0; guard < 8 && view_->Dialogs().Depth() > 0; ++guard) {
      gui_test::Interface ui;
      const auto draw = [this] { view_->Dialogs().ShowTopDialog(*view_); };
      for (int i = 0; i < 3; ++i) ui.Frame(draw);
      const ImGuiContext& g = *ImGui::GetCurrentContext();
      ASSERT_FALSE(g.OpenPopupStack.empty()) << "no dialog shown";
      const std::string title = g.OpenPopupStack.back().Window->Name;
      const ImVec2 ok = ui.FindItem(title.c_str(), "OK", draw);
      ASSERT_GE(ok.x, 0.0f) << "no OK in " << title;
      ui.Click(ok, draw);
    }
    ASSERT_EQ(view_->Dialogs().Depth(), 0);
  }

  // ---- The actions as the user makes them (the interleaved run) ----
  void Do(const Action& a) {
    switch (a.kind) {
      case Kind::OutlineClick:
        Tool("+P");
        Click(a.finishes ? a.points.front() : a.points.back());
        break;
      case Kind::ElementClick:
        Tool("+S");
        Click(a.points.back());
        break;
      case Kind::DropOutline:
        Tool("+P");
        Escape();
        break;
      case Kind::DropElement:
        Tool("+S");
        Escape();
        break;
      case Kind::DragWell: Drag(a); break;
      case Kind::TypedPolygon:
      case Kind::TypedWell:
      case Kind::TypedWind: TypeWithClickInWait(a); break;
      case Kind::Menu: Menu(a.byEscape); break;
      default: Place(a); break;
    }
    Frame();
  }
  // A click of a tool that acts at its press.
  void Place(const Action& a) {
    Tool(a.kind == Kind::AddWell ? "+WL" : a.kind == Kind::AddAquitard ? "+AT" : "+VA");
    Click(a.points.front());
    OkDialogs();
  }
  void Read(const Action& a) {
    const std::string name = "piece" + std::to_string(m_reads++) + ".dat";
    std::ofstream(name) << "well\n  give\n  " << Coordinates(a.points.front()) << " 30 0.15\n  return\n";
    view_->OpenModelFile(name);
  }
  void Drag(const Action& a) {
    Tool("WL");
    Mouse(Motion(a.points.front(), false));
    Mouse(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, a.points.front()));
    for (std::size_t k = 1; k + 1 < a.points.size(); ++k) Mouse(Motion(a.points[k], true));
    switch (a.dragEnd) {
      case DragEnd::Release: break;
      case DragEnd::MenuByClick: Menu(false); break;
      case DragEnd::MenuByEscape: Menu(true); break;
      case DragEnd::Escape: Escape(); break;
      case DragEnd::TypedWind: Type("wind 0 0 800 600"); break;
    }
    Mouse(Motion(a.points.back(), true));
    Mouse(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, a.points.back()));
  }
  // The command's lines as the engine asks for them; its click (if any) in
  // the engine's wait after the last line, before the console lets the
  // keyboard go. The click waits at the view's door and acts in the frame
  // that reads the command back; the dialog it opens is closed then.
  void TypeWithClickInWait(const Action& a) {
    TypeWithInWait(a.first, a.lines, [this, &a] {
      for (const Action& click : a.inWait) ClickInWait(click);
    });
    Frame();
    OkDialogs();
  }
  void ClickInWait(const Action& a) {
    if (a.kind == Kind::OutlineClick) Tool("+P");
    else if (a.kind == Kind::ElementClick) Tool("+S");
    else if (a.kind == Kind::AddWell) Tool("+WL");
    else Tool("+AT");
    Click(a.kind == Kind::OutlineClick && a.finishes ? a.points.front() : a.points.back());
  }

  // ---- The same actions one after another at rest (the expected run) ----
  void DoAtRest(const Action& a) {
    switch (a.kind) {
      case Kind::OutlineClick:
        if (!a.finishes) return;
        Tool("+P");
        for (Point2d p : a.points) Click(p);
        Click(a.points.front());
        break;
      case Kind::ElementClick:
        if (!a.finishes) return;
        Tool("+S");
        for (Point2d p : a.points) Click(p);
        break;
      case Kind::DropOutline:
      case Kind::DropElement:
      case Kind::Menu: return;
      case Kind::DragWell:
        if (a.dragEnd != DragEnd::Release) return;
        Drag(a);
        break;
      case Kind::TypedPolygon:
      case Kind::TypedWell:
      case Kind::TypedWind:
        KeepFocus(a.lines);
        Type(a.first);
        for (const Action& click : a.inWait) DoAtRest(click);
        break;
      default: Place(a); break;
    }
    Frame();
  }

  // The model of the actions, saved; the open shapes' clicks of the
  // interleaved run leave nothing that is not in the expected one.
  std::vector<std::string> Run(const std::vector<Action>& actions, bool interleaved) {
    m_reads = 0;
    Restart();
    OpenMapModel();
    view_->FunctionKey(1, false);
    for (const Action& a : actions) {
      if (a.kind == Kind::Read) {
        Read(a);
        Frame();
      } else if (interleaved) {
        Do(a);
      } else {
        DoAtRest(a);
      }
    }
    Frame();
    return Model();
  }

  int m_reads = 0;
};

TEST_P(OpenShapesPropertyTest, TheModelIsTheOneTheSameActionsGiveAtRestAndItsFileReadsBackAsItself) {
  const std::vector<Action> actions = Generator(GetParam()).Actions(30);
  SCOPED_TRACE("the actions:\n" + Describe(actions));
  const std::vector<std::string> expected = Run(actions, false);
  const std::vector<std::string> got = Run(actions, true);
  EXPECT_EQ(got, expected);
  for (std::size_t i = 0; i < std::min(got.size(), expected.size()); ++i)
    if (got[i] != expected[i]) {
      std::ostringstream around;
      for (std::size_t k = i >= 6 ? i - 6 : 0; k < i + 6 && k < std::min(got.size(), expected.size()); ++k)
        around << (k == i ? "> " : "  ") << got[k] << "  |  " << expected[k] << "\n";
      ADD_FAILURE() << "line " << i + 1 << " differs (got | expected):\n" << around.str();
      break;
    }
  {
    std::ofstream out("saved.dat");
    for (const std::string& line : got) out << line << "\n";
  }
  // The file read into a fresh program: no line ignored or refused, and the
  // model it gives saved again is the file.
  Restart();
  Start();
  view_->Renderer().setWindowSize({kWidth, kHeight});
  view_->BuildCamera();
  const std::size_t from = console_->Lines().size();
  view_->OpenModelFile("saved.dat");
  Frame();
  EXPECT_EQ(console_->FileErrorCount(), 0);
  for (const std::string& line : LinesFrom(from)) {
    EXPECT_EQ(line.find("IS IGNORED"), std::string::npos) << line;
    EXPECT_EQ(line.find("+++"), std::string::npos) << line;
  }
  EXPECT_EQ(Model(), got) << "the file read back";
}

INSTANTIATE_TEST_SUITE_P(Seeds, OpenShapesPropertyTest, ::testing::Range(1u, 41u));

}  // namespace open_shapes_property_test
