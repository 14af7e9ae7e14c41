// Every tool that drags or draws a rubber band, and the map's pan, against
// every interruption of its gesture, in the program's shell without a
// window. The model (a string with a data point, a polygon with an
// inhomogeneity, an aquitard point and a varel, a well, the global
// aquifer's point) is read from a model file; the pointer's events reach
// the view at pixels computed from the model and the camera, the
// interruptions come by the view's own roads (keys, the window's events,
// the toolkits, menus, a menu closed with Escape, boxes, dialogs, Delete Selected Objects, Open, Save, RESE
// and a read typed in the console).
//
// The oracle is a second run of the same program without the gesture: an
// interruption puts back what the press found before it touches the model,
// so the model then equals the model the same interruption leaves without
// any gesture; a release, with Ctrl held or over a window, equals the plain
// release. The shape a tool draws over several clicks ("+P", "+S") is no
// gesture: the shape open between the clicks before the press is there
// after the interruption as after the same interruption without the press
// (only Escape closes it). In both cases nothing stays selected (out of
// the engine's model; but the outline being drawn), the gesture is over,
// and later moves of the pointer with no button held move nothing.
//
// The shapes open between clicks, with no gesture on, against the same
// interruptions: each is kept (but with Escape) and the tool's next clicks
// finish it, giving the model that the interruption and then all the
// clicks give.
#include <gtest/gtest.h>

#include <SDL.h>

#include <deque>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "gui/GraphicsWindow.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/ModelFile.h"
#include "gui/model/Point2d.h"
#include "gui/model/Polygons.h"
#include "gui/tools/CurviTools.h"
#include "gui/tools/Gesture.h"
#include "gui/tools/PolygonTools.h"
#include "gui/tools/Toolkit.h"
#include "sre/Camera.hpp"
#include "tests/gui/interface.h"
#include "tests/gui/map_shell_fixture.h"
#include "tests/support/start_state.h"

namespace gesture_table_test {

using aem::GestureEvent;
using aem::Point2d;


// A gesture: the tool (none: the map's pan with Ctrl held at the press),
// the whole clicks before it (a shape being drawn), its press and moves.
// For a shape open between clicks alone: the clicks that begin it and
// those that finish it.
struct Row {
  const char* name;
  const char* tool;
  std::vector<Point2d> clicks;
  Point2d press;
  std::vector<Point2d> moves;
  std::vector<Point2d> finish = {};
};

const Row kRows[] = {
    {"StringNode", "S", {}, {700, 300}, {{700, 320}, {710, 360}, {720, 400}}},
    {"StringHandle", "S", {}, {500, 300}, {{500, 310}, {500, 320}}},
    {"NewString", "+S", {{100, 450}}, {200, 480}, {{250, 470}, {300, 450}}},
    {"PolygonNode", "P", {}, {300, 300}, {{310, 310}, {330, 320}}},
    {"PolygonSide", "P", {}, {200, 100}, {{200, 90}, {210, 70}}},
    {"NewPolygon", "+P", {{450, 450}, {550, 450}}, {550, 520}, {{500, 530}, {480, 540}}},
    {"GlobalAquifer", "GA", {}, {50, 550}, {{60, 540}, {80, 520}}},
    {"Inhomogeneity", "AQ", {}, {150, 250}, {{155, 255}, {160, 260}}},
    {"Aquitard", "AT", {}, {250, 150}, {{255, 155}, {260, 160}}},
    {"Varel", "VA", {}, {200, 200}, {{205, 195}, {210, 190}}},
    {"Well", "WL", {}, {500, 100}, {{510, 110}, {520, 120}}},
    {"DataPoint", "SD", {}, {450, 300}, {{460, 300}, {480, 300}}},
    {"Pan", nullptr, {}, {420, 500}, {{440, 480}, {470, 460}}},
    {"ZoomToolPan", "Z", {}, {420, 500}, {{440, 480}, {470, 460}}},
};

// A "+S" element with its start node and anchor placed, ended by its end
// node; a "+P" outline of three nodes, closed on its first.
const Row kShapes[] = {
    {"NewString", "+S", {{100, 450}, {200, 480}}, {}, {}, {{300, 450}}},
    {"NewPolygon", "+P", {{450, 450}, {550, 450}, {550, 520}}, {}, {}, {{450, 450}}},
};

class GestureTableTest;


// Two models' lines alike; else where they first differ.
::testing::AssertionResult SameLines(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  std::size_t i = 0;
  while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
  if (i == got.size() && i == want.size()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "line " << i + 1 << ": got \"" << (i < got.size() ? got[i] : "(end)")
                                       << "\", expected \"" << (i < want.size() ? want[i] : "(end)") << "\"";
}

bool Pans(const Row& row) { return row.tool == nullptr || std::string(row.tool) == "Z"; }

// An interruption of the gesture (or its release), as the program meets it.
struct Column {
  const char* name;
  std::function<void(GestureTableTest&)> interrupt;
  // The release: the gesture is taken, as the plain release takes it.
  bool release = false;
  // Delete Selected Objects: the object is highlighted first, with the
  // tool's right click where the press will come.
  bool deletes = false;
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }
void PrintTo(const Column& column, std::ostream* os) { *os << column.name; }

class GestureTableTest : public gui_test::MapShellTest,
                         public ::testing::WithParamInterface<std::tuple<Row, Column>> {
 public:
  using ShellTest::Type;
  using ShellTest::view_;
  using ShellTest::KeepFocus;
  using ShellTest::console_;
  using ShellTest::pending_;

  // ---- The runs ----
  // The program started on the model file, the row's tool chosen, its
  // clicks made and, for a deletion, the object under the press
  // highlighted.
  void Prepare(const Row& row, const Column& column) {
    ASSERT_NO_FATAL_FAILURE(Open(row.tool != nullptr ? row.tool : "S"));
    for (Point2d at : row.clicks) Click(at);
    if (column.deletes) RightClick(row.press);
    Frame();
  }
  // The program started on the model file, the tool chosen.
  void Open(const char* tool) {
    ASSERT_NO_FATAL_FAILURE(OpenMapModel());
    ASSERT_TRUE(view_->InputToolkit()->SetCurTool(tool));
  }
  // The row's press and moves with the button held (Ctrl held at the
  // press for the pan, let go before the moves end).
  void Gesture(const Row& row) {
    Mouse(Motion(row.press, false));
    if (row.tool == nullptr) Ctrl(true);
    Mouse(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, row.press));
    for (Point2d at : row.moves) Mouse(Motion(at, true));
    if (row.tool == nullptr) Ctrl(false);
    Frame();
  }
  void Release(const Row& row) { Mouse(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, row.moves.back())); }

  glm::vec3 CameraAt() const { return view_->Camera()->getCameraPosition(); }

  // What every end leaves: the gesture over, nothing selected, the arrow
  // cursor, the shape open between clicks as expected.
  void ExpectEnded(const Row& row, const std::string& shape) {
    EXPECT_EQ(view_->Gesture().Phase(), aem::GesturePhase::Idle);
    EXPECT_EQ(view_->Gesture().Owner(), nullptr);
    EXPECT_EQ(view_->Renderer().getCursorType(), sre::SDLRenderer::Cursor::Arrow);
    EXPECT_EQ(OpenShape(row.tool), shape) << "the shape open between clicks";
    // An outline being drawn is the container's draft until it closes: in
    // no selection list.
    const bool outline = ToolOf(row.tool) != nullptr && std::string(row.tool) == "+P" && !shape.empty();
    EXPECT_EQ(aem::TheArrayContainer()->NumSelected(), 0) << "a selected object is left out of the engine's model";
    EXPECT_EQ(aem::TheArrayContainer()->Draft() != nullptr, outline) << "the outline being drawn is the draft";
  }
  // Moves of the pointer with no button held (also with an event that
  // still says the button is held) and a frame change nothing.
  void ExpectMovesMoveNothing(const Row& row) {
    const std::vector<std::string> model = Model();
    const glm::vec3 camera = CameraAt();
    for (Point2d at : {Point2d(600, 500), row.press, Point2d(380, 420)}) {
      Mouse(Motion(at, false));
      Mouse(Motion(at + Point2d(5, 5), true));
    }
    Frame();
    EXPECT_TRUE(SameLines(Model(), model)) << "after moves with no button held";
    EXPECT_EQ(CameraAt(), camera) << "the map moves with no button held";
  }

};

const Column kColumns[] = {
    {"Release", [](GestureTableTest& t) { t.Release(std::get<0>(t.GetParam())); }, true},
    {"ReleaseWithCtrl",
     [](GestureTableTest& t) {
       t.Ctrl(true);
       t.Release(std::get<0>(t.GetParam()));
       t.Ctrl(false);
     },
     true},
    // The interface keeps a release over its windows from the map: only
    // the window's input stream hears it.
    {"ReleaseOverAWindow",
     [](GestureTableTest& t) {
       const Row& row = std::get<0>(t.GetParam());
       t.Window(t.Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, row.moves.back()));
     },
     true},
    {"Escape",
     [](GestureTableTest& t) {
       SDL_Event e = GestureTableTest::Key(SDLK_ESCAPE, true);
       t.view_->KeyEvent(e);
     }},
    {"ToolChange", [](GestureTableTest& t) { ASSERT_TRUE(t.view_->InputToolkit()->SetCurTool("E")); }},
    {"ToolkitChange", [](GestureTableTest& t) { t.view_->FunctionKey(2, false); }},
    {"FocusLost", [](GestureTableTest& t) { t.Window(GestureTableTest::WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)); }},
    {"Minimised", [](GestureTableTest& t) { t.Window(GestureTableTest::WindowEvent(SDL_WINDOWEVENT_MINIMIZED)); }},
    // The render's report of an open menu.
    {"MenuOpened",
     [](GestureTableTest& t) {
       gui_test::Interface ui;
       t.MenuOpenFrame(ui, "Edit");
     }},
    // Escape pressed while a menu is open: the menu takes it (and closes),
    // so it is no Escape of the map's; nor is it left for a window or the
    // toolkit, which would put the tool down.
    {"MenuClosedWithEscape",
     [](GestureTableTest& t) {
       gui_test::Interface ui;
       t.MenuOpenFrame(ui, "Project");
       SDL_Event e = GestureTableTest::Key(SDLK_ESCAPE, true);
       t.view_->KeyEvent(e);
       EXPECT_FALSE(t.view_->EscapePressed()) << "the menu's Escape is left for a window or the toolkit";
       ui.Frame([] {});
     }},
    {"BoxOpened",
     [](GestureTableTest& t) { t.view_->ShowUserMessage("A box", "Information", false, false, true, nullptr); }},
    // F3 hides the layer dialog and shows it again.
    {"DialogOpened",
     [](GestureTableTest& t) {
       t.view_->FunctionKey(3, false);
       t.view_->FunctionKey(3, false);
     }},
    {"ObjectDeleted",
     [](GestureTableTest& t) {
       aem::TheArrayContainer()->PrepareDeleteSelected();
       t.view_->DeleteSelectedObjects();
     },
     false, true},
    // Another tool's click: an aquitard point inside SQ goes to SQ, a varel
    // clicked where only an outline being drawn lies finds no polygon (the
    // outline is no polygon of the model until it closes).
    {"AquitardAdded",
     [](GestureTableTest& t) {
       t.view_->FunctionKey(1, false);
       ASSERT_TRUE(t.view_->InputToolkit()->SetCurTool("+AT"));
       t.Click({180, 120});
     }},
    {"VarelClickedInAnOutline",
     [](GestureTableTest& t) {
       t.view_->FunctionKey(1, false);
       ASSERT_TRUE(t.view_->InputToolkit()->SetCurTool("+VA"));
       t.Click({530, 470});
     }},
    // A polygon typed in the console, line by line as the engine asks.
    {"PolygonTyped",
     [](GestureTableTest& t) {
       t.KeepFocus({"inpu TQ", "600 50", "700 50", "700 150", "600 150", "retu", "retu"});
       t.Type("poly");
     }},
    {"FileOpened", [](GestureTableTest& t) { t.view_->OpenModelFile("m.dat"); }},
    {"Saved", [](GestureTableTest& t) { t.view_->SaveCurrentModel(); }},
    {"WindTyped", [](GestureTableTest& t) { t.Type("wind 0 0 800 600"); }},
    {"ReseTyped", [](GestureTableTest& t) { t.Type("rese"); }},
    {"ReadTyped", [](GestureTableTest& t) { t.Type("swit m.dat"); }},
};

TEST_P(GestureTableTest, TheGestureEndsOnceAndAnInterruptionPutsBackWhatThePressFound) {
  const auto& [row, column] = GetParam();
  // The run without the gesture (or with its plain release).
  ASSERT_NO_FATAL_FAILURE(Prepare(row, column));
  const std::vector<std::string> found = Model();
  const glm::vec3 cameraFound = CameraAt();
  if (column.release) {
    Gesture(row);
    Release(row);
  } else {
    column.interrupt(*this);
  }
  Frame();
  const std::vector<std::string> expected = Model();
  const glm::vec3 cameraExpected = CameraAt();
  const std::vector<std::string> savedExpected = ModelIn("m.dat");
  const std::string shapeExpected = OpenShape(row.tool);
  if (!column.release && !row.clicks.empty()) {
    EXPECT_EQ(shapeExpected.empty(), std::string(column.name) == "Escape") << "only Escape closes an open shape";
  }
  if (column.release && row.clicks.empty()) {
    if (Pans(row)) EXPECT_NE(cameraExpected, cameraFound) << "no pan";
    else EXPECT_FALSE(SameLines(expected, found)) << "the drag changes nothing";
  }

  // The run with the gesture, interrupted.
  Restart();
  ASSERT_NO_FATAL_FAILURE(Prepare(row, column));
  Gesture(row);
  column.interrupt(*this);
  Frame();
  ExpectEnded(row, shapeExpected);
  EXPECT_TRUE(SameLines(Model(), expected));
  EXPECT_TRUE(SameLines(ModelIn("m.dat"), savedExpected)) << "the file written";
  // An interrupted pan stops where it is; nothing else moves the map.
  if (column.release || !Pans(row)) {
    EXPECT_EQ(CameraAt(), cameraExpected);
  }
  ExpectMovesMoveNothing(row);
}

// The interruptions, with no gesture on.
std::vector<Column> Interruptions() {
  std::vector<Column> columns;
  for (const Column& column : kColumns)
    if (!column.release) columns.push_back(column);
  return columns;
}

class OpenShapeTest : public GestureTableTest {
 protected:
  void Interrupt(const Row& shape, const Column& column) {
    if (column.deletes) RightClick(shape.clicks.front());
    column.interrupt(*this);
    Frame();
  }
};

// A shape open between a tool's clicks is no gesture: every interruption
// but Escape leaves it to the tool (another tool or toolkit chosen, a
// command typed, RESE, a file read, objects deleted), and the tool's next
// clicks, once it is chosen again, finish it: the model is then the model
// that the interruption and then all the clicks give. Escape closes it:
// the next clicks begin another shape, and the model gains none.
TEST_P(OpenShapeTest, AShapeOpenBetweenClicksIsKeptAcrossEveryInterruptionButEscape) {
  const auto& [shape, column] = GetParam();
  const bool escape = std::string(column.name) == "Escape";
  // The interruption, then all the clicks.
  ASSERT_NO_FATAL_FAILURE(Open(shape.tool));
  Interrupt(shape, column);
  const std::vector<std::string> interrupted = Model();
  ASSERT_NO_FATAL_FAILURE(Choose(shape.tool));
  for (Point2d at : shape.clicks) Click(at);
  for (Point2d at : shape.finish) Click(at);
  Frame();
  const std::vector<std::string> drawn = Model();
  EXPECT_FALSE(SameLines(drawn, interrupted)) << "the clicks make no shape";
  EXPECT_EQ(OpenShape(shape.tool), "");

  // The clicks that begin the shape, the interruption, the clicks that
  // finish it.
  Restart();
  ASSERT_NO_FATAL_FAILURE(Open(shape.tool));
  for (Point2d at : shape.clicks) Click(at);
  const std::string open = OpenShape(shape.tool);
  ASSERT_NE(open, "");
  Interrupt(shape, column);
  EXPECT_EQ(OpenShape(shape.tool), escape ? "" : open);
  const std::vector<std::string> before = Model();
  ASSERT_NO_FATAL_FAILURE(Choose(shape.tool));
  EXPECT_EQ(OpenShape(shape.tool), escape ? "" : open) << "the tool chosen again";
  for (Point2d at : shape.finish) Click(at);
  Frame();
  if (escape) {
    EXPECT_TRUE(SameLines(Model(), before)) << "a shape that Escape closed was finished";
  } else {
    EXPECT_TRUE(SameLines(Model(), drawn));
    EXPECT_EQ(OpenShape(shape.tool), "");
  }
}

// A command of the shape's family typed in the console, line by line as
// the engine asks (a polygon for the outline, a string for the element).
struct TypedCommand {
  const char* shape;
  std::string first;
  std::deque<std::string> lines;
};
const TypedCommand kTypedCommands[] = {
    {"NewPolygon", "poly", {"inpu TQ", "600 50", "700 50", "700 150", "600 150", "retu", "retu"}},
    {"NewString", "stri", {"inpu TS", "cu", "600 50", "650 60", "700 50", "retu", "retu"}},
};

// The click that finishes a shape, made while the engine waits for the
// next line after a typed command of the shape's family (the click takes
// the console's focus, and the engine climbs out of its wait after it): it
// comes after the command, whose read-back leaves it be. The model is the
// one that the command typed at rest and then the click give.
TEST_F(OpenShapeTest, AShapeFinishedWhileTheEngineWaitsForALineComesAfterTheTypedCommand) {
  for (const TypedCommand& command : kTypedCommands) {
    const Row* shape = nullptr;
    for (const Row& row : kShapes)
      if (std::string(row.name) == command.shape) shape = &row;
    ASSERT_NE(shape, nullptr);
    SCOPED_TRACE(shape->name);
    // The command typed, then the click.
    ASSERT_NO_FATAL_FAILURE(Open(shape->tool));
    for (Point2d at : shape->clicks) Click(at);
    KeepFocus(command.lines);
    Type(command.first);
    for (Point2d at : shape->finish) Click(at);
    Frame();
    const std::vector<std::string> expected = Model();
    ASSERT_EQ(OpenShape(shape->tool), "");

    // The click made in the engine's wait after the command's last line.
    Restart();
    ASSERT_NO_FATAL_FAILURE(Open(shape->tool));
    for (Point2d at : shape->clicks) Click(at);
    TypeWithInWait(command.first, command.lines, [this, shape] {
      for (Point2d at : shape->finish) Click(at);
    });
    Frame();
    EXPECT_EQ(OpenShape(shape->tool), "") << "the finishing click was lost";
    EXPECT_TRUE(SameLines(Model(), expected));
    Restart();
  }
}

// What the user does while the engine waits inside a typed command (an
// ordinary module's wait, or a module that refuses to return until its data
// are mended) waits at the view's door and is done after the command as it
// would have been done at rest: the right button's selection, the wheel's
// zoom, the Ctrl-drag's pan and a tool's drag. Each row's action made in
// the wait gives the model, the selection (what Delete Selected Objects
// then leaves) and the camera that the command typed whole and then the
// action give.
struct InWaitAction {
  const char* name;
  const char* tool;  // null: the map's own (the pan, the wheel)
  std::function<void(gui_test::MapShellTest&)> act;
};
struct EngineWait {
  const char* name;
  std::string first;
  std::deque<std::string> before;  // the lines before the action
  std::deque<std::string> after;   // the lines after it (a refused return's mending)
};

class InWaitTest : public gui_test::MapShellTest {
 public:
  void Open(const char* tool) {
    ASSERT_NO_FATAL_FAILURE(OpenMapModel());
    view_->FunctionKey(1, false);
    if (tool == nullptr) view_->InputToolkit()->ClearCurTool();
    else ASSERT_TRUE(view_->InputToolkit()->SetCurTool(tool));
  }
  // What the camera shows: the canvas window it sets.
  std::vector<float> CameraAt() const {
    std::vector<float> w(4);
    aem::TheGraphicsWindow()->Canvas().GetWindow(w[0], w[1], w[2], w[3]);
    return w;
  }
  // The command typed; when its `before` lines are used up, the action is
  // made in the engine's wait, then its `after` lines are typed and the
  // console lets the keyboard go.
  void TypeAround(const EngineWait& wait, const std::function<void()>& action) {
    std::deque<std::string> before = wait.before, after = wait.after;
    bool done = false;
    console_->SetSubLoopHook([&] {
      std::deque<std::string>& lines = done ? after : before;
      if (!lines.empty()) {
        const std::string next = lines.front();
        lines.pop_front();
        console_->TypeLine(next);
        return;
      }
      if (!done && action) {
        action();
        done = true;
        return;
      }
      done = true;
      console_->SetFocused(false);
    });
    Type(wait.first);
    console_->SetSubLoopHook(nullptr);
  }
  // The model, what Delete Selected Objects leaves of it (the selection
  // made), and the camera.
  struct Seen {
    std::vector<std::string> model, afterDelete;
    std::vector<float> camera;
  };
  Seen Look() {
    Frame();
    Seen seen{Model(), {}, CameraAt()};
    aem::TheArrayContainer()->PrepareDeleteSelected();
    view_->DeleteSelectedObjects();
    Frame();
    seen.afterDelete = Model();
    return seen;
  }
};

const InWaitAction kInWaitActions[] = {
    {"RightClickSelectsAPolygon", "+VA", [](gui_test::MapShellTest& t) { t.RightClick({200, 150}); }},
    {"RightClickSelectsAnElement", "S", [](gui_test::MapShellTest& t) { t.RightClick({675, 300}); }},
    {"WheelZooms", nullptr,
     [](gui_test::MapShellTest& t) {
       t.Mouse(t.Motion({420, 500}, false));
       SDL_Event wheel{};
       wheel.type = SDL_MOUSEWHEEL;
       wheel.wheel.y = 2;
       t.Mouse(wheel);
     }},
    {"CtrlDragPans", nullptr,
     [](gui_test::MapShellTest& t) {
       t.Mouse(t.Motion({420, 500}, false));
       t.Ctrl(true);
       t.Mouse(t.Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, {420, 500}));
       for (int k = 1; k <= 5; ++k) t.Mouse(t.Motion(Point2d(420 + 10 * k, 500 - 8 * k), true));
       t.Ctrl(false);
       t.Mouse(t.Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, {470, 460}));
     }},
    {"WellDragged", "WL",
     [](gui_test::MapShellTest& t) {
       t.Mouse(t.Motion({500, 100}, false));
       t.Mouse(t.Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, {500, 100}));
       for (int k = 1; k <= 4; ++k) t.Mouse(t.Motion(Point2d(500 + 10 * k, 100 + 5 * k), true));
       t.Mouse(t.Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, {540, 120}));
     }},
};

const EngineWait kEngineWaits[] = {
    {"PolygonTyped", "poly", {"inpu TQ", "600 50", "700 50", "700 150", "600 150", "retu", "retu"}, {}},
    {"AquiferWait", "aqui", {"perm 12"}, {}},
    // Layers whose separating boundary would be negative: the module
    // refuses its return and keeps the engine until the data are mended.
    {"RefusedReturn", "aqui",
     {"laye 2", "glob", "base 0", "thic 10", "laye 1", "glob", "base 5", "thic 10", "retu"},
     {"base 30", "retu"}},
};

void PrintTo(const InWaitAction& action, std::ostream* os) { *os << action.name; }
void PrintTo(const EngineWait& wait, std::ostream* os) { *os << wait.name; }

class InWaitTableTest : public InWaitTest,
                        public ::testing::WithParamInterface<std::tuple<InWaitAction, EngineWait>> {};

TEST_P(InWaitTableTest, AnActionMadeInTheEnginesWaitIsDoneAfterTheCommandAsAtRest) {
  const auto& [action, wait] = GetParam();
  std::deque<std::string> lines = wait.before;
  lines.insert(lines.end(), wait.after.begin(), wait.after.end());
  // At rest: the command typed whole, then the action.
  ASSERT_NO_FATAL_FAILURE(Open(action.tool));
  const std::vector<float> start = CameraAt();
  KeepFocus(lines);
  Type(wait.first);
  console_->SetSubLoopHook(nullptr);
  Frame();
  ASSERT_FALSE(view_->InsideEngine()) << "set-up: the command did not end";
  action.act(*this);
  const Seen atRest = Look();
  if (action.tool == nullptr) {
    EXPECT_NE(atRest.camera, start) << "set-up: the action moves no map";
  } else if (std::string(action.tool) != "WL") {
    EXPECT_FALSE(SameLines(atRest.afterDelete, atRest.model)) << "set-up: nothing selected";
  }

  // The same action made while the engine waits inside the command.
  Restart();
  ASSERT_NO_FATAL_FAILURE(Open(action.tool));
  bool inside = false;
  TypeAround(wait, [&] {
    inside = view_->InsideEngine();
    action.act(*this);
  });
  ASSERT_TRUE(inside) << "set-up: the action was not made in the engine's wait";
  ASSERT_FALSE(view_->InsideEngine()) << "set-up: the command did not end";
  const Seen inWait = Look();
  EXPECT_TRUE(SameLines(inWait.model, atRest.model)) << "the model";
  EXPECT_TRUE(SameLines(inWait.afterDelete, atRest.afterDelete)) << "the selection, deleted";
  EXPECT_EQ(inWait.camera, atRest.camera) << "the camera";
  EXPECT_FALSE(view_->Intake().Holds()) << "nothing left at the door";
  EXPECT_EQ(view_->Renderer().getCursorType(), sre::SDLRenderer::Cursor::Arrow) << "the wait pointer stays";
}

// A command ends with the engine at its main menu, still inside the call
// that ran it, and the user drags a well there and types the next command
// (one that moves the map) before the drag is done: as at rest, the drag is
// done first, where the map showed it, and then the line runs.
TEST_F(InWaitTest, ALineTypedAfterAPressKeptAtTheMainMenuRunsAfterIt) {
  const std::string wind = "wind 200 -100 1000 500";
  const auto drag = [this] {
    Mouse(Motion({500, 100}, false));
    Mouse(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, {500, 100}));
    for (int k = 1; k <= 4; ++k) Mouse(Motion(Point2d(500 + 10 * k, 100 + 5 * k), true));
    Mouse(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, {540, 120}));
  };
  const auto settle = [this] {
    for (int i = 0; i < 5; ++i) Frame();
  };
  // At rest: the command, the drag, the line.
  ASSERT_NO_FATAL_FAILURE(Open("WL"));
  const std::vector<std::string> start = Model();
  const std::vector<float> camera = CameraAt();
  KeepFocus({"perm 12", "retu"});
  Type("aqui");
  console_->SetSubLoopHook(nullptr);
  Frame();
  drag();
  settle();
  Type(wind);
  settle();
  const Seen atRest = Look();
  ASSERT_FALSE(SameLines(atRest.model, start)) << "set-up: the drag moved no well";
  ASSERT_NE(atRest.camera, camera) << "set-up: the line moved no map";

  // The drag and the line made in the engine's wait at its main menu.
  Restart();
  ASSERT_NO_FATAL_FAILURE(Open("WL"));
  bool atMenu = false;
  TypeAround({"MainMenu", "aqui", {"perm 12", "retu"}, {}}, [&] {
    atMenu = console_->WaitsAtMainMenu();
    drag();
    console_->TypeLine(wind);
  });
  ASSERT_TRUE(atMenu) << "set-up: the engine did not wait at its main menu";
  settle();
  ASSERT_FALSE(view_->InsideEngine()) << "set-up: the engine did not climb out";
  const Seen inWait = Look();
  EXPECT_TRUE(SameLines(inWait.model, atRest.model)) << "the model";
  EXPECT_EQ(inWait.camera, atRest.camera) << "the camera";
  EXPECT_FALSE(view_->Intake().Holds()) << "nothing left at the door";
}

INSTANTIATE_TEST_SUITE_P(Table, InWaitTableTest,
                         ::testing::Combine(::testing::ValuesIn(kInWaitActions), ::testing::ValuesIn(kEngineWaits)),
                         [](const ::testing::TestParamInfo<std::tuple<InWaitAction, EngineWait>>& cell) {
                           return std::string(std::get<0>(cell.param).name) + "_" + std::get<1>(cell.param).name;
                         });

INSTANTIATE_TEST_SUITE_P(Shapes, OpenShapeTest,
                         ::testing::Combine(::testing::ValuesIn(kShapes), ::testing::ValuesIn(Interruptions())),
                         [](const ::testing::TestParamInfo<std::tuple<Row, Column>>& cell) {
                           return std::string(std::get<0>(cell.param).name) + "_" + std::get<1>(cell.param).name;
                         });

INSTANTIATE_TEST_SUITE_P(Table, GestureTableTest,
                         ::testing::Combine(::testing::ValuesIn(kRows), ::testing::ValuesIn(kColumns)),
                         [](const ::testing::TestParamInfo<std::tuple<Row, Column>>& cell) {
                           return std::string(std::get<0>(cell.param).name) + "_" + std::get<1>(cell.param).name;
                         });

}  // namespace gesture_table_test
