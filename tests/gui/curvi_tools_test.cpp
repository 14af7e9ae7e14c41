// The curvilinear tools in the program's shell without a window: a river
// (a head string with two data points), an impermeable wall and a drain
// drawn with "+S" and given their points with "+SD" and the points'
// dialogs, sent and solved. The engine's tables and heads equal those of
// the same model typed as commands, in the program and in nuvek_console;
// the typed strings read back into the same objects.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <complex>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/aquifer/field.h"
#include "engine/curvilinear/cutables.h"
#include "engine/curvilinear/strings.h"
#include "gui/GraphicsWindow.h"
#include "gui/dialogs/DialogManager.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/Doublets.h"
#include "gui/model/ModelFile.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/Polygons.h"
#include "gui/model/TypeTable.h"
#include "gui/tools/CurviTools.h"
#include "gui/tools/Gesture.h"
#include "gui/tools/Toolkit.h"
#include "tests/gui/interface.h"
#include "tests/gui/model/model_access.h"
#include "tests/gui/model/saved_model.h"
#include "tests/gui/shell_fixture.h"
#include "tests/support/transcript.h"

namespace {

using aem::Code;
using aem::Point2d;
using aem::Type;
using gui_test::Interface;
using gui_test::ShellTest;

const std::vector<std::string> kAquifer = {"aqui", "perm 10", "thic 10", "base 0", "retu",
                                           "refe", "-2000 0 20", "retu",
                                           "well", "give", "150 0 500 0.1", "retu"};

// The model the tools build, typed.
const std::vector<std::string> kStrings = {
    "stri",        "open",        "input STRING_#1", "cu", "0 -500", "0 -250", "0 0", "cu", "0 250", "0 500",
    "return",      "open",        "input STRING_#2", "cu", "300 -200", "300 0", "300 200", "return",
    "open",        "input STRING_#3", "cu", "600 -200", "600 0", "600 200", "return", "retu",
    "cure",        "layer 1",     "string STRING_#1", "head", "element 1 6 4", "element 2 6 4",
    "boundary condition", "0 -250 10 1", "0 250 12 1", "return",
    "layer 1",     "string STRING_#2", "imperm", "element 1 6 4", "boundary condition", "300 100 1", "return",
    "layer 1",     "string STRING_#3", "drain", "element 1 6 4", "boundary condition", "600 50 1", "return",
    "retu"};

const std::vector<Point2d> kProbes = {{50, 0}, {150, 40}, {-300, 100}, {450, -80}, {700, 300}, {250, 150}};
const std::vector<std::string> kHeadChecks = {"chec", "head 50 0", "head 150 40", "head -300 100", "head 450 -80",
                                              "head 700 300", "head 250 150", "retu"};

// What the engine holds of the strings and the heads at the probes.
struct EngineState {
  std::vector<double> values;
  bool operator==(const EngineState& o) const { return values == o.values; }
};

// A line of CHECK HEAD's answer (the echo of a typed line is not
// indented): the layer, x, y and the head.
bool IsHeadLine(const std::string& line) {
  std::istringstream in(line);
  int layer = 0;
  double x = 0, y = 0, h = 0;
  std::string rest;
  return line.rfind("  ", 0) == 0 && static_cast<bool>(in >> layer >> x >> y >> h) && !(in >> rest);
}

EngineState Capture() {
  EngineState s;
  int strings = 0, geometries = 0;
  nuvek::CUSENDNUMSTR(strings);
  nuvek::STCOUNT(geometries);
  s.values = {static_cast<double>(strings), static_cast<double>(geometries)};
  for (int k = 1; k <= strings; ++k) {
    int g = 0, type = 0, layer = 0, points = 0, controls = 0;
    double q = 0.0;
    nuvek::CUSENDSTR(k, g, type, layer, q, points, controls);
    for (double v : {double(g), double(type), double(layer), q, double(points), double(controls)}) s.values.push_back(v);
    for (int j = 1; j <= points; ++j) {
      std::complex<double> z;
      double v[8];
      nuvek::CUSENDBC(k, j, z, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
      s.values.push_back(z.real());
      s.values.push_back(z.imag());
      s.values.insert(s.values.end(), v, v + 8);
    }
  }
  for (const Point2d& p : kProbes) s.values.push_back(nuvek::FEHEADD(1, p));
  return s;
}

class CurviToolsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Start();
    aem::GraphicsWindow* w = aem::TheGraphicsWindow();
    w->Canvas().Set(-1000, -1000, 1000, 1000);
    w->SetUnitsPerPixel(1.0);
  }
  aem::CurviStore& Strings() { return aem::CurviStrings(*aem::TheArrayContainer()); }
  // Lines typed one after another in one frame's command and its sub-loop.
  void TypeAll(const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    KeepFocus(std::deque<std::string>(lines.begin() + 1, lines.end()));
    Type(lines.front());
  }
  // Three clicks of "+S".
  static void Element(aem::NewCurviTool_c& tool, Point2d a, Point2d b, Point2d c) {
    for (Point2d p : {a, b, c}) tool.MouseDown(static_cast<float>(p.real()), static_cast<float>(p.imag()));
  }
  // A click of "+SD" and the OK of the point's dialog.
  void DataPoint(aem::AddCUTool_c& tool, Interface& ui, Point2d at) {
    tool.MouseDown(static_cast<float>(at.real()), static_cast<float>(at.imag()));
    const auto draw = [&] { view_->Dialogs().ShowTopDialog(*view_); };
    for (int i = 0; i < 4; ++i) ui.Frame(draw);
    const ImGuiWindow* w = nullptr;
    for (const char* title : {"Head-Specified String Data", "Impermeable Wall String Data", "Drain String Data"})
      if (w == nullptr && Interface::PopupShown(title)) w = ImGui::FindWindowByName(title);
    ASSERT_NE(w, nullptr);
    const ImVec2 ok(w->Pos.x + w->Size.x / 2,
                    w->Pos.y + w->Size.y - ImGui::GetStyle().WindowPadding.y - ImGui::GetFrameHeight() / 2);
    ui.Click(ok, draw);
    ASSERT_EQ(view_->Dialogs().Depth(), 0);
  }
  void BuildWithTools() {
    Interface ui;
    aem::NewCurviTool_c add(*view_, nullptr);
    add.GainCurToolFocus();
    Element(add, {0, -500}, {0, -250}, {0, 0});
    Element(add, {0, 0}, {0, 250}, {0, 500});
    Element(add, {300, -200}, {300, 0}, {300, 200});
    Element(add, {600, -200}, {600, 0}, {600, 200});
    add.LoseCurToolFocus();
    aem::AddCUTool_c points(*view_, nullptr);
    points.GainCurToolFocus();
    view_->Settings().cuDefaults.head = 10.0f;
    DataPoint(points, ui, {0, -250});
    view_->Settings().cuDefaults.head = 12.0f;
    DataPoint(points, ui, {0, 250});
    points.m_sdType = Code(Type::ImpermCU);
    DataPoint(points, ui, {300, 100});
    points.m_sdType = Code(Type::DrainCU);
    DataPoint(points, ui, {600, 50});
    points.LoseCurToolFocus();
  }
  std::vector<std::string> HeadLines() {
    const std::size_t from = console_->Lines().size();
    TypeAll(kHeadChecks);
    std::vector<std::string> heads;
    for (const std::string& l : LinesFrom(from))
      if (IsHeadLine(l)) heads.push_back(l);
    return heads;
  }
};

TEST_F(CurviToolsTest, ARiverAWallAndADrainFromTheToolsSolveAsTyped) {
  TypeAll(kAquifer);
  BuildWithTools();
  ASSERT_EQ(Strings().GetNumCurviStrings(), 3);
  const aem::CurviString_c* river = Strings().String(0);
  EXPECT_STREQ(river->Name(), "STRING_#1");
  ASSERT_EQ(river->NumElements(), 2);
  EXPECT_EQ(river->Element(1)->Anchor(), Point2d(0, 250));
  EXPECT_EQ(river->BCType(1), Code(Type::HeadCU));
  EXPECT_EQ(river->NumBCPoints(), 2);
  EXPECT_EQ(Strings().String(1)->BCType(1), Code(Type::ImpermCU));
  EXPECT_EQ(Strings().String(2)->BCType(1), Code(Type::DrainCU));
  // A data point has no label: the engine's input of string data holds none.
  EXPECT_STREQ(river->Element(0)->BCPoints().at(0)->BracketedLabel(), "");
  // The next frame sends the strings; then the model is solved.
  view_->FrameUpdate(0.0f);
  TypeAll({"solv"});
  const EngineState fromTools = Capture();
  const std::vector<std::string> toolHeads = HeadLines();
  ASSERT_EQ(toolHeads.size(), kProbes.size());

  // The same model typed into the program.
  std::vector<std::string> typed = {"rese", "y"};
  typed.insert(typed.end(), kAquifer.begin(), kAquifer.end());
  typed.insert(typed.end(), kStrings.begin(), kStrings.end());
  typed.push_back("solv");
  TypeAll(typed);
  EXPECT_EQ(Capture(), fromTools);
  EXPECT_EQ(HeadLines(), toolHeads);

  // And into nuvek_console.
  std::vector<std::string> script = kAquifer;
  script.insert(script.end(), kStrings.begin(), kStrings.end());
  script.push_back("solv");
  script.insert(script.end(), kHeadChecks.begin(), kHeadChecks.end());
  script.push_back("stop");
  const nuvek_test::Transcript t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  std::vector<std::string> consoleHeads;
  for (const std::string& l : t.out)
    if (IsHeadLine(l)) consoleHeads.push_back(l);
  EXPECT_EQ(consoleHeads, toolHeads);
}

// Strings typed as commands read back into the objects the tools make.
TEST_F(CurviToolsTest, TypedStringsReadBackAsTheToolsBuildThem) {
  TypeAll(kAquifer);
  BuildWithTools();
  std::vector<std::string> built;
  auto blocks = [&] {
    std::FILE* f = std::tmpfile();
    Strings().WriteStrings(f);
    Strings().WriteCurel(f, 1);
    std::rewind(f);
    std::vector<std::string> lines;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, f) != nullptr) lines.emplace_back(buffer);
    std::fclose(f);
    return lines;
  };
  built = blocks();
  std::vector<std::string> typed = {"rese", "y"};
  typed.insert(typed.end(), kStrings.begin(), kStrings.end());
  TypeAll(typed);
  ASSERT_EQ(Strings().GetNumCurviStrings(), 3);
  EXPECT_EQ(blocks(), built);
}

// ---------------------------------------------------------------------------
// "+SD" where the engine places the point
// ---------------------------------------------------------------------------

// A ring through decimal coordinates (straight, or with curved elements)
// and an open string, each a head string with two data points, typed.
std::vector<std::string> HeadString(const char* closure, const std::vector<std::string>& elements,
                                    const std::vector<std::string>& points) {
  std::vector<std::string> lines = {"stri", closure, "inpu S"};
  lines.insert(lines.end(), elements.begin(), elements.end());
  for (const char* l : {"retu", "retu", "cure", "layer 1", "string S", "head", "boundary condition"}) lines.push_back(l);
  lines.insert(lines.end(), points.begin(), points.end());
  lines.push_back("return");
  lines.push_back("retu");
  return lines;
}

// How many data points of the model file the engine ignores as it reads it
// in a fresh program.
int IgnoredOfSavedModel() {
  const nuvek_test::TempDir dir;
  aem::TheArrayContainer()->WriteModel(dir.path() + "/places.dat");
  const nuvek_test::Transcript t = nuvek_test::runConsole({"SWIT places.dat"}, &dir);
  int ignored = 0;
  for (const std::string& line : t.out) ignored += line.find("IS IGNORED") != std::string::npos ? 1 : 0;
  return ignored;
}

// "+SD" clicked on a node of a string typed into the program puts the new
// point where the engine places it, so that the model file saved then
// reads back whole: at the closing node of a closed string on the element
// whose end the engine takes it for; near the end of an open string, where
// the engine keeps one point, a second is refused in the engine's words.
TEST_F(CurviToolsTest, PointsAddedAtNodesAreWhereTheEngineReadsThemBack) {
  const std::vector<std::string> straightRing = {"cu", "0.1 0.2", "150.2 0.2", "300.3 0.2", "cu", "300.3 200.45",
                                                 "300.3 400.7", "cu", "150.2 400.7", "0.1 400.7", "cu", "0.1 200.45",
                                                 "0.1 0.2"};
  const std::vector<std::string> curvedRing = {"cu", "0.1 0.2", "150.2 -30.3", "300.3 0.2", "cu", "330.7 200.45",
                                               "300.3 400.7", "cu", "150.2 430.9", "0.1 400.7", "cu", "-20.3 200.45",
                                               "0.1 0.2"};
  const std::vector<std::string> line = {"cu", "0.1 0.2", "150.2 0.2", "300.3 0.2", "cu", "300.3 200.45", "300.3 400.7"};
  struct Case {
    const char* name;
    std::vector<std::string> typed;
    Point2d click;
    bool added;
  };
  const Case cases[] = {
      {"straight ring, closing node", HeadString("clos", straightRing, {"150.2 0.2 31 5", "300.3 200.45 32 5"}),
       {0.1, 0.2}, true},
      {"curved ring, closing node", HeadString("clos", curvedRing, {"150.2 -15 31 5", "315 200.45 32 5"}),
       {0.1, 0.2}, true},
      {"open string, end node with a point within its snap",
       HeadString("open", line, {"150.2 0.2 31 5", "300.3 400.62 32 5"}), {300.3, 400.7}, false},
      {"open string, end node", HeadString("open", line, {"150.2 0.2 31 5", "300.3 200.45 32 5"}),
       {300.3, 400.7}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> typed = {"rese", "y"};
    typed.insert(typed.end(), kAquifer.begin(), kAquifer.end());
    typed.insert(typed.end(), c.typed.begin(), c.typed.end());
    TypeAll(typed);
    ASSERT_EQ(Strings().GetNumCurviStrings(), 1);
    aem::CurviString_c* s = Strings().String(0);
    ASSERT_EQ(s->NumBCPoints(), 2);
    ASSERT_EQ(IgnoredOfSavedModel(), 0);
    const std::size_t from = console_->Lines().size();
    Interface ui;
    aem::AddCUTool_c tool(*view_, nullptr);
    tool.GainCurToolFocus();
    tool.MouseDown(c.click.real(), c.click.imag());
    const auto draw = [&] { view_->Dialogs().ShowTopDialog(*view_); };
    for (int i = 0; i < 4; ++i) ui.Frame(draw);
    if (const ImGuiWindow* w = ImGui::FindWindowByName("Head-Specified String Data");
        w != nullptr && Interface::PopupShown("Head-Specified String Data")) {
      ui.Click(ImVec2(w->Pos.x + w->Size.x / 2,
                      w->Pos.y + w->Size.y - ImGui::GetStyle().WindowPadding.y - ImGui::GetFrameHeight() / 2),
               draw);
    }
    tool.LoseCurToolFocus();
    ASSERT_EQ(view_->Dialogs().Depth(), 0);
    EXPECT_EQ(s->NumBCPoints(), c.added ? 3 : 2);
    const std::vector<std::string> said = LinesFrom(from);
    const bool refused = std::any_of(said.begin(), said.end(), [](const std::string& l) {
      return l.find("IS IGNORED") != std::string::npos;
    });
    EXPECT_EQ(refused, !c.added);
    EXPECT_EQ(IgnoredOfSavedModel(), 0);
    if (!c.added) continue;
    // The new point is the last the string hands over: on its last element,
    // on the node itself.
    const aem::CurviElement_c* last = s->Element(s->NumElements() - 1);
    ASSERT_FALSE(last->BCPoints().empty());
    EXPECT_EQ(last->BCPoints().back()->Position(), c.click);
  }
}

// A closed string typed with its last data point on the closing node (which
// the engine, on these coordinates, takes for the string's end) reads back
// into the window with the point on the element the engine placed it on:
// the model the window sends and the file it saves keep every point.
TEST_F(CurviToolsTest, APointReadBackAtTheClosingNodeStaysWhereTheEnginePutIt) {
  const std::vector<std::string> ring = {"cu", "0.1 0.2", "150.2 0.2", "300.3 0.2", "cu", "300.3 200.45",
                                         "300.3 400.7", "cu", "150.2 400.7", "0.1 400.7", "cu", "0.1 200.45",
                                         "0.1 0.2"};
  std::vector<std::string> typed = kAquifer;
  const std::vector<std::string> string =
      HeadString("clos", ring, {"150.2 0.2 31 5", "300.3 200.45 32 5", "0.1 0.2 33 5"});
  typed.insert(typed.end(), string.begin(), string.end());
  TypeAll(typed);
  int strings = 0;
  nuvek::CUSENDNUMSTR(strings);
  ASSERT_EQ(strings, 1);
  int g = 0, type = 0, layer = 0, points = 0, controls = 0;
  double q = 0.0;
  nuvek::CUSENDSTR(1, g, type, layer, q, points, controls);
  ASSERT_EQ(points, 3);
  ASSERT_EQ(Strings().GetNumCurviStrings(), 1);
  const aem::CurviString_c* s = Strings().String(0);
  ASSERT_EQ(s->NumBCPoints(), 3);
  const auto& last = s->Element(s->NumElements() - 1)->BCPoints();
  ASSERT_EQ(last.size(), 1u);
  EXPECT_NEAR(std::abs(last[0]->Position() - Point2d(0.1, 0.2)), 0.0, 1e-9);
  EXPECT_EQ(IgnoredOfSavedModel(), 0);
  // Sent again, the engine keeps the three.
  aem::TheValues()->SetChanged(aem::kCurviKind);
  view_->FrameUpdate(0.0f);
  nuvek::CUSENDSTR(1, g, type, layer, q, points, controls);
  EXPECT_EQ(points, 3);
}

// ---------------------------------------------------------------------------
// Moving nodes, handles and data points ("S" and "SD"), 10 pixels = 10 units
// ---------------------------------------------------------------------------

// The cross product of b - a and c - a: zero when the three are on a line.
double Cross(Point2d a, Point2d b, Point2d c) { return ((b - a) * std::conj(c - a)).imag(); }

class MoveToolsTest : public CurviToolsTest {
 protected:
  // A string of straight elements through the nodes.
  aem::CurviString_c* Polyline(const std::vector<Point2d>& nodes) {
    aem::CurviString_c* s = Strings().NewCurviStringWithKey();
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
      auto* e = new aem::CurviElement_c(nodes[i], 0.5 * (nodes[i] + nodes[i + 1]), nodes[i + 1]);
      aem::ModelTestAccess::Append(*s, e);
    }
    return s;
  }
  // Every string deleted.
  void DeleteStrings() {
    while (Strings().GetNumCurviStrings() > 0) {
      for (int i = 0; i < Strings().String(0)->NumElements(); ++i) Strings().String(0)->Element(i)->ToggleHighlight();
      Strings().DeleteHighlightedCurviElements();
      Strings().RemoveEmptyCurviStrings();
    }
  }
  // A press at a, moves through the points, the release at the last.
  template <class Tool>
  static void Drag(Tool& tool, Point2d a, const std::vector<Point2d>& moves) {
    tool.MouseDown(static_cast<float>(a.real()), static_cast<float>(a.imag()));
    for (Point2d m : moves) tool.MouseMoved(static_cast<float>(m.real()), static_cast<float>(m.imag()), true);
    tool.MouseUp(static_cast<float>(moves.back().real()), static_cast<float>(moves.back().imag()));
  }
};

// "SD" slides a point along its element; at release it takes another
// point's place or a node when one lies within the tolerance, else the
// projection of the release point; the points stay in order along the
// element.
TEST_F(MoveToolsTest, DataPointsSlideAlongTheirElement) {
  aem::CurviString_c* s = Polyline({{0, 0}, {100, 0}});
  aem::CurviElement_c* e = s->Element(0);
  for (double x : {30.0, 75.0}) {
    aem::CU_c* p = aem::CU_c::Create(Code(Type::HeadCU));
    p->PutLayer(1);
    EXPECT_FALSE(p->PutLocation({x, 0}));
    aem::ModelTestAccess::AddBCPoint(*e, p);
  }
  aem::MoveCUTool_c tool(*view_, nullptr);
  tool.GainCurToolFocus();
  struct Case {
    const char* name;
    Point2d from;
    std::vector<Point2d> path;
    Point2d at;
  };
  const Case cases[] = {
      {"projection", {30, 2}, {{50, 20}, {55, 8}}, {55, 0}},
      {"onto the other point", {55, 0}, {{70, 30}, {72, 4}}, {75, 0}},
      {"onto the end node", {75, 1}, {{90, 0}, {96, -5}}, {100, 0}},
  };
  for (const Case& c : cases) {
    Drag(tool, c.from, c.path);
    const auto& points = e->BCPoints();
    ASSERT_EQ(points.size(), 2u) << c.name;
    const bool found = points[0]->Position() == c.at || points[1]->Position() == c.at;
    EXPECT_TRUE(found) << c.name;
    EXPECT_LE(points[0]->RelativePosition(), points[1]->RelativePosition()) << c.name;
    EXPECT_FALSE(points[0]->IsSelected() || points[1]->IsSelected()) << c.name;
  }
  // A press away from every point moves nothing.
  const Point2d before = e->BCPoints()[0]->Position();
  EXPECT_FALSE(tool.MouseDown(50, 50));
  tool.MouseMoved(20, 0, true);
  EXPECT_EQ(e->BCPoints()[0]->Position(), before);
}

// "S" in the continuous mode: the node two elements share moves with both,
// their anchors staying on one line through it; the far nodes stay.
TEST_F(MoveToolsTest, ASharedNodeMovesWithBothElementsKeepingTheJointSmooth) {
  aem::CurviString_c* s = Polyline({{0, -500}, {0, 0}, {0, 500}});
  aem::MoveCurviTool_c tool(*view_, nullptr);
  tool.GainCurToolFocus();
  Drag(tool, {2, 1}, {{10, 20}, {40, 60}});
  aem::CurviElement_c* a = s->Element(0);
  aem::CurviElement_c* b = s->Element(1);
  ASSERT_EQ(Strings().GetNumCurviStrings(), 1);
  EXPECT_EQ(a->Node2(), b->Node1());
  EXPECT_NE(a->Node2(), Point2d(0, 0));
  EXPECT_EQ(a->Node1(), Point2d(0, -500));
  EXPECT_EQ(b->Node2(), Point2d(0, 500));
  EXPECT_NEAR(Cross(a->Anchor(), a->Node2(), b->Anchor()), 0.0, 1e-6 * std::norm(b->Anchor() - a->Anchor()));
  EXPECT_FALSE(a->IsSelected() || b->IsSelected());
}

// A handle drag reshapes the element towards the pointer while it stays
// within 5 x 10 units of the handle; a jump farther away is ignored.
TEST_F(MoveToolsTest, AHandleFollowsThePointerOnlyNearIt) {
  aem::CurviString_c* s = Polyline({{0, 0}, {200, 0}});
  aem::CurviElement_c* e = s->Element(0);
  aem::MoveCurviTool_c tool(*view_, nullptr);
  tool.GainCurToolFocus();
  const Point2d handle = e->CurveMidpoint();
  ASSERT_EQ(handle, Point2d(100, 0));
  tool.MouseDown(100, 1);
  EXPECT_TRUE(tool.MouseMoved(100, 30, true));
  const Point2d bent = e->Anchor();
  EXPECT_GT(bent.imag(), 30.0) << "the anchor lies beyond the curve's middle";
  EXPECT_NEAR(e->CurveMidpoint().real(), 100.0, 1e-6);
  EXPECT_FALSE(tool.MouseMoved(100, static_cast<float>(e->CurveMidpoint().imag()) + 51, true));
  EXPECT_EQ(e->Anchor(), bent);
  tool.MouseUp(100, 200);
  EXPECT_EQ(e->Anchor(), bent);
  EXPECT_EQ(e->Node1(), Point2d(0, 0));
  EXPECT_EQ(e->Node2(), Point2d(200, 0));
}

// The node shared by a highlighted and a plain element moves only the
// highlighted one, which leaves its string at release.
TEST_F(MoveToolsTest, AHighlightedElementDraggedByASharedNodeSplitsOff) {
  aem::CurviString_c* s = Polyline({{0, 0}, {100, 0}, {200, 0}});
  aem::CurviElement_c* first = s->Element(0);
  aem::CurviElement_c* second = s->Element(1);
  second->ToggleHighlight();
  aem::MoveCurviTool_c tool(*view_, nullptr);
  tool.GainCurToolFocus();
  Drag(tool, {100, 0}, {{110, 40}, {120, 60}});
  ASSERT_EQ(Strings().GetNumCurviStrings(), 2);
  EXPECT_EQ(first->Node2(), Point2d(100, 0));
  EXPECT_EQ(second->Node1(), Point2d(120, 60));
  EXPECT_EQ(second->Node2(), Point2d(200, 0));
  EXPECT_NE(first->GetString(), second->GetString());
  EXPECT_EQ(first->GetString()->NumElements(), 1);
  EXPECT_EQ(second->GetString()->NumElements(), 1);
}

// The free end of an open string dropped on its own first node closes it
// (continuous mode); in the mode that does not merge, the dragged end
// element leaves its string instead.
TEST_F(MoveToolsTest, AFreeEndDroppedOnTheFirstNodeClosesTheString) {
  struct Case {
    int mode;
    int strings;
    bool closed;
  };
  for (const Case& c : {Case{0, 1, true}, Case{1, 1, true}, Case{2, 2, false}}) {
    view_->ToolChoices().stringEditMode = c.mode;
    aem::CurviString_c* s = Polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    aem::MoveCurviTool_c tool(*view_, nullptr);
    tool.GainCurToolFocus();
    Drag(tool, {0, 100}, {{0, 60}, {3, 4}});
    EXPECT_EQ(Strings().GetNumCurviStrings(), c.strings) << c.mode;
    EXPECT_EQ(Strings().String(0)->IsClosed() != 0, c.closed) << c.mode;
    if (c.mode != 2) {
      EXPECT_EQ(s->NumElements(), 3) << c.mode;
      EXPECT_EQ(s->Element(2)->Node2(), Point2d(0, 0)) << c.mode;
    }
    DeleteStrings();
  }
}

// "S" snaps the release point as the container does: onto a node, else a
// side, of a highlighted polygon before the end of a doublet of the layer,
// and onto the end of a doublet before a plain polygon's node. The dragged
// free end of an element on the line y = x / 2 lands on the snapped point
// (without the snap its own straight rule would keep it on that line, away
// from the node or side).
TEST_F(MoveToolsTest, TheReleasePointSnapsOntoPolygonsAndDoublets) {
  aem::ArrayContainer_c& c = *aem::TheArrayContainer();
  const Point2d square[] = {{140, 70}, {200, 70}, {200, 130}, {140, 130}};
  const Point2d upright[] = {{160, 40}, {250, 40}, {250, 120}, {160, 120}};
  struct Case {
    const char* name;
    const Point2d* polygon;
    bool highlighted, doublet;
    Point2d release, end;
  };
  const Case cases[] = {
      {"a polygon's node", square, false, false, {143, 73}, {140, 70}},
      {"a polygon's side", upright, false, false, {157, 80}, {160, 80}},
      {"a highlighted polygon's node before a nearer doublet end", square, true, true, {143, 72}, {140, 70}},
      {"a doublet's end before a plain polygon's node", square, false, true, {143, 72}, {142, 71}},
  };
  for (const Case& k : cases) {
    aem::Polygon_c* p = aem::AddPolygon(c, k.polygon, 4, "SNAP");
    ASSERT_NE(p, nullptr) << k.name;
    if (k.highlighted) p->ToggleHighlight();
    aem::Doublet_c* d = nullptr;
    if (k.doublet) {
      d = new aem::Doublet_c;
      d->PutSegment({142, 71}, {142, 150});
      d->PutLayer(1);
      aem::Doublets(c).doublets.Append(d);
    }
    aem::CurviString_c* s = Polyline({{0, 0}, {100, 50}});
    aem::MoveCurviTool_c tool(*view_, nullptr);
    tool.GainCurToolFocus();
    Drag(tool, {100, 50}, {{120, 60}, {130, 65}, k.release});
    EXPECT_NEAR(std::abs(s->Element(0)->Node2() - k.end), 0.0, 1e-9) << k.name << ": " << s->Element(0)->Node2();
    EXPECT_EQ(s->Element(0)->Node1(), Point2d(0, 0)) << k.name;
    DeleteStrings();
    if (d != nullptr) aem::DeleteDoublet(c, d);
    aem::RemovePolygon(c, p);
  }
}

// "+S" snaps its clicks the same way: an end placed near a polygon's node
// ends on the node.
TEST_F(MoveToolsTest, ANewElementEndsOnAPolygonNodeNearItsLastClick) {
  const Point2d square[] = {{140, 70}, {200, 70}, {200, 130}, {140, 130}};
  ASSERT_NE(aem::AddPolygon(*aem::TheArrayContainer(), square, 4, "SNAP"), nullptr);
  aem::NewCurviTool_c tool(*view_, nullptr);
  tool.GainCurToolFocus();
  Element(tool, {0, 0}, {50, 25}, {143, 73});
  ASSERT_EQ(Strings().GetNumCurviStrings(), 1);
  EXPECT_NEAR(std::abs(Strings().String(0)->Element(0)->Node2() - Point2d(140, 70)), 0.0, 1e-9);
}

// Modes 0 and 1: a free end dropped near a node inside another string,
// where no merge is possible, goes onto that node and the strings stay
// apart. In the second case a third string's side lies as near the drop on
// the other side: the failed merge with it puts the end on its side, out of
// reach of the node, and the end still goes onto the node.
TEST_F(MoveToolsTest, AFreeEndDroppedNearAnotherStringsNodeGoesOntoIt) {
  struct Case {
    int mode;
    bool across;
  };
  for (const Case& k : {Case{0, false}, Case{1, false}, Case{0, true}, Case{1, true}}) {
    view_->ToolChoices().stringEditMode = k.mode;
    aem::CurviString_c* a = Polyline({{0, 0}, {100, 0}});
    if (k.across) Polyline({{100, 98}, {250, 98}});
    aem::CurviString_c* b = Polyline({{50, 80}, {150, 80}, {150, -50}});
    aem::MoveCurviTool_c tool(*view_, nullptr);
    tool.GainCurToolFocus();
    Drag(tool, {100, 0}, {{120, 30}, {130, 50}, {150, 89}});
    const std::string name = "mode " + std::to_string(k.mode) + (k.across ? ", a side across" : "");
    EXPECT_EQ(Strings().GetNumCurviStrings(), k.across ? 3 : 2) << name;
    EXPECT_EQ(a->Element(0)->Node2(), Point2d(150, 80)) << name;
    EXPECT_EQ(a->Element(0)->Node1(), Point2d(0, 0)) << name;
    EXPECT_EQ(b->NumElements(), 2) << name;
    EXPECT_EQ(b->Element(0)->Node2(), Point2d(150, 80)) << name;
    EXPECT_EQ(b->Element(1)->Node1(), Point2d(150, 80)) << name;
    DeleteStrings();
  }
}
// ---------------------------------------------------------------------------
// Refusals, notices and the new-string modes
// ---------------------------------------------------------------------------

// "+SD" clicks, one after another on a one-element string: the first Qdrain
// point goes on without a word; a second one on the string tells that the
// whole Qdrain takes its discharge; a point of another type on the string,
// and a click far from every element, are refused.
TEST_F(MoveToolsTest, TheDataPointToolsRefusalsAndItsQdrainNotice) {
  aem::CurviString_c* s = Polyline({{0, 0}, {100, 0}});
  aem::CurviElement_c* e = s->Element(0);
  aem::AddCUTool_c tool(*view_, nullptr);
  tool.GainCurToolFocus();
  struct Case {
    int type;
    Point2d at;
    const char* message;  // null: none
    const char* title;
    std::size_t points;
  };
  const Case cases[] = {
      {Code(Type::QDrainCU), {30, 0}, nullptr, nullptr, 1},
      {Code(Type::QDrainCU), {70, 0},
       "This Qdrain data point is being added to an existing Qdrain string in this layer -- the discharge of the "
       "entire Qdrain will be set to this point's value.",
       "Information", 2},
      {Code(Type::HeadCU), {50, 0}, "The curvilinear element clicked on is not of the same type as the current tool.",
       "Error", 2},
      {Code(Type::QDrainCU), {50, 300}, "No curvilinear element was found.", "Error", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " at " + std::to_string(c.at.real()) + "," + std::to_string(c.at.imag()));
    tool.m_sdType = c.type;
    const std::size_t boxes = view_->Messages().size();
    EXPECT_TRUE(tool.MouseDown(static_cast<float>(c.at.real()), static_cast<float>(c.at.imag())));
    ASSERT_EQ(e->BCPoints().size(), c.points);
    ASSERT_EQ(view_->Messages().size(), boxes + (c.message != nullptr ? 1 : 0));
    if (c.message == nullptr) continue;
    EXPECT_EQ(view_->Messages().back(), c.message);
    EXPECT_EQ(view_->MessageNames().back().rfind(c.title, 0), 0u);
  }
  EXPECT_EQ(s->BCType(1), Code(Type::QDrainCU));
  // The point that joined the Qdrain is picked out.
  EXPECT_TRUE(e->BCPoints()[1]->IsSelected());
  tool.LoseCurToolFocus();
}

// "+SD" asks the engine for the new point's values (the defaults in force)
// and its place before it makes the point: a refused add leaves the string's
// points and the model's changed flag as they were, and the console gives
// the engine's words.
TEST_F(MoveToolsTest, ADataPointIsMadeOnlyOnceTheEngineTakesItsValuesAndPlace) {
  aem::CurviString_c* s = Polyline({{0, 0}, {100, 0}});
  aem::CurviElement_c* e = s->Element(0);
  aem::AddCUTool_c tool(*view_, nullptr);
  tool.GainCurToolFocus();
  tool.m_sdType = Code(Type::ResCU);
  ASSERT_TRUE(tool.MouseDown(50, 0));
  ASSERT_EQ(e->BCPoints().size(), 1u);
  struct Case {
    const char* name;
    float resistance;
    Point2d at;
    aem::RefusedValue refused;  // None: made
  };
  const Case cases[] = {
      {"a resistance the engine refuses", -1.0f, {20, 0}, aem::RefusedValue::Resistance},
      {"on the place of the point there", 1000.0f, {50, 0}, aem::RefusedValue::Position},
      {"defaults and place taken", 1000.0f, {80, 0}, aem::RefusedValue::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view_->Settings().cuDefaults.resResistance = c.resistance;
    const std::size_t points = e->BCPoints().size();
    aem::TheValues()->ClearChanged(aem::kCurviKind);
    const aem::Made<aem::CU_c> made = aem::AddCUPointAt(e, Code(Type::ResCU), 1, c.at);
    EXPECT_EQ(made.refusal.value, c.refused);
    if (c.refused != aem::RefusedValue::None) {
      EXPECT_EQ(made.object, nullptr);
      EXPECT_FALSE(made.refusal.text.empty());
      EXPECT_EQ(e->BCPoints().size(), points);
      EXPECT_FALSE(aem::TheValues()->Changed(aem::kCurviKind));
      // The tool refuses the same click in the same words.
      const std::size_t from = console_->Lines().size();
      EXPECT_FALSE(tool.MouseDown(static_cast<float>(c.at.real()), static_cast<float>(c.at.imag())));
      EXPECT_EQ(e->BCPoints().size(), points);
      EXPECT_FALSE(aem::TheValues()->Changed(aem::kCurviKind));
      const std::vector<std::string> said = LinesFrom(from);
      EXPECT_NE(std::find(said.begin(), said.end(), made.refusal.text), said.end());
      continue;
    }
    ASSERT_NE(made.object, nullptr);
    EXPECT_EQ(made.object->GetElement(), e);
    EXPECT_EQ(made.object->Position(), c.at);
    EXPECT_EQ(e->BCPoints().size(), points + 1);
  }
  EXPECT_TRUE(s->IgnoredDataPoints().empty());
  tool.LoseCurToolFocus();
}

// "+S" closing a string onto its start node, where a data point lies (on
// these coordinates the engine takes the closing node for the string's end):
// the engine would then put that point at the end and ignore the point
// before it, so the string does not take the element, which starts a
// string of its own, and the console says why. Without the point there the
// element closes the string.
TEST_F(MoveToolsTest, AnElementClosingAStringOntoADataPointStartsAStringOfItsOwn) {
  const std::vector<Point2d> nodes = {{0.1, 0.2}, {300.3, 0.2}, {300.3, 400.7}, {0.1, 400.7}};
  for (const bool pointAtStart : {true, false}) {
    SCOPED_TRACE(pointAtStart ? "a point on the start node" : "no point on the start node");
    aem::CurviString_c* s = Polyline(nodes);
    for (const auto& [element, at] : {std::pair{0, nodes[0]}, std::pair{1, Point2d(300.3, 200.45)}}) {
      if (!pointAtStart && element == 0) continue;
      aem::CU_c* p = aem::CU_c::Create(Code(Type::HeadCU));
      p->PutLayer(1);
      ASSERT_FALSE(p->PutElement(s->Element(element), at));
    }
    ASSERT_TRUE(s->IgnoredDataPoints().empty());
    const std::size_t from = console_->Lines().size();
    // Discontinuous strings: the anchor stays where it is clicked.
    view_->ToolChoices().newStringMode = 1;
    aem::NewCurviTool_c add(*view_, nullptr);
    add.GainCurToolFocus();
    Element(add, nodes[3], {-50.3, 200.45}, nodes[0]);
    view_->ToolChoices().newStringMode = 0;
    add.LoseCurToolFocus();
    const std::vector<std::string> said = LinesFrom(from);
    const bool refused = std::any_of(said.begin(), said.end(), [](const std::string& l) {
      return l.find("IS IGNORED") != std::string::npos;
    });
    EXPECT_EQ(refused, pointAtStart);
    EXPECT_EQ(s->IsClosed() != 0, !pointAtStart);
    EXPECT_EQ(s->NumElements(), pointAtStart ? 3 : 4);
    EXPECT_EQ(Strings().GetNumCurviStrings(), pointAtStart ? 2 : 1);
    EXPECT_EQ(s->Element(0)->Node1(), nodes[0]);
    EXPECT_EQ(s->Element(2)->Node2(), nodes[3]);
    for (int i = 0; i < Strings().GetNumCurviStrings(); ++i)
      EXPECT_TRUE(Strings().String(i)->IgnoredDataPoints().empty());
    DeleteStrings();
  }
}

// The closed ring of bowed first and last elements, with head points on
// its closing node and on each element, made through the roads.
aem::CurviString_c* BowedRing(aem::CurviStore& strings) {
  const Point2d nodes[] = {{0.1, 0.2}, {300.3, 0.2}, {300.3, 400.7}, {0.1, 400.7}, {0.1, 0.2}};
  const Point2d anchors[] = {{150.3, -30.7}, {300.3, 200.45}, {150.2, 400.7}, {-40.3, 200.45}};
  aem::CurviString_c* s = strings.NewCurviStringWithKey();
  for (int i = 0; i < 4; ++i) {
    aem::Refusal refused;
    EXPECT_TRUE(s->AddElement(new aem::CurviElement_c(nodes[i], anchors[i], nodes[i + 1]), 1.0, refused));
  }
  EXPECT_NE(s->IsClosed(), 0);
  for (const auto& [i, at] : {std::pair{0, nodes[0]}, std::pair{0, Point2d(150.2, -29.9)},
                              std::pair{1, Point2d(300.3, 200.45)}, std::pair{3, Point2d(-40, 200)}})
    EXPECT_NE(aem::AddCUPointAt(s->Element(i), Code(Type::HeadCU), 1, at).object, nullptr);
  return s;
}

// "S" drags the closing node of a closed ring whose first and last elements
// are bowed, a data point on that node: while the button is held the ring
// follows the pointer; at the release the engine is asked of the ring as
// the drag left it. Wherever the node is dropped, the ring is either put
// back as the press found it, the engine's words in the console, or taken
// with every data point kept by the engine that reads the saved file.
TEST_F(MoveToolsTest, TheClosingNodesDragKeepsEveryDataPointOrIsPutBack) {
  aem::TheGraphicsWindow()->SetUnitsPerPixel(2.0);
  int refusals = 0, takings = 0;
  for (const Point2d drop : {Point2d(-8, -8), Point2d(-8, 8), Point2d(8, -8), Point2d(8, 8), Point2d(-3, 10)}) {
    SCOPED_TRACE(::testing::Message() << "dropped at " << drop);
    aem::CurviString_c* s = BowedRing(Strings());
    const Point2d z = s->Element(0)->Node1();
    std::vector<std::pair<Point2d, Point2d>> before;
    for (const aem::CurviElement_c* e : s->Elements()) before.emplace_back(e->Node1(), e->Anchor());
    const int points = s->NumBCPoints();
    const std::size_t from = console_->Lines().size();
    aem::MoveCurviTool_c tool(*view_, nullptr);
    tool.GainCurToolFocus();
    tool.MouseDown(z.real(), z.imag());
    for (double f : {0.25, 0.5, 0.75}) tool.MouseMoved(z.real() + f * drop.real(), z.imag() + f * drop.imag(), true);
    // The preview: the ring follows the pointer before the release.
    EXPECT_NE(s->Element(0)->Node1(), z);
    EXPECT_EQ(s->Element(3)->Node2(), s->Element(0)->Node1());
    tool.MouseUp(z.real() + drop.real(), z.imag() + drop.imag());
    tool.LoseCurToolFocus();
    const std::vector<std::string> said = LinesFrom(from);
    const bool refused = std::any_of(said.begin(), said.end(), [](const std::string& l) {
      return l.find("IS IGNORED") != std::string::npos;
    });
    ASSERT_EQ(Strings().GetNumCurviStrings(), 1);
    EXPECT_EQ(s->NumBCPoints(), points);
    if (refused) {
      ++refusals;
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s->Element(i)->Node1(), before[static_cast<std::size_t>(i)].first) << i;
        EXPECT_EQ(s->Element(i)->Anchor(), before[static_cast<std::size_t>(i)].second) << i;
      }
    } else {
      ++takings;
      EXPECT_NE(s->Element(0)->Node1(), z);
    }
    EXPECT_TRUE(s->IgnoredDataPoints().empty());
    EXPECT_EQ(model_test::ReadSavedModel(*aem::TheArrayContainer()).ignored, 0);
    DeleteStrings();
  }
  // The drops hold both outcomes.
  EXPECT_GT(refusals, 0);
  EXPECT_GT(takings, 0);
}

// What a string holds, to the bit: each element's nodes and anchor, each
// data point's place and its share of its element's length.
std::vector<double> ShapeAndPlaces(const aem::CurviStore& strings) {
  std::vector<double> v;
  for (int i = 0; i < strings.GetNumCurviStrings(); ++i)
    for (const aem::CurviElement_c* e : strings.String(i)->Elements()) {
      for (const Point2d& z : {e->Node1(), e->Anchor(), e->Node2()}) v.insert(v.end(), {z.real(), z.imag()});
      for (const aem::CU_c* p : e->BCPoints())
        v.insert(v.end(), {p->Position().real(), p->Position().imag(), p->RelativePosition()});
    }
  return v;
}

// "S" drags that leave the string as the press found it, or that the engine
// refuses at the release (a closed string takes no left discharge), on a
// string of bowed elements with left-discharge points near its ends: every
// node, anchor and data point is where it was to the bit (placing a point by
// its share of its element's length would move it by up to a step of the
// walk along the curve). A refusal is told in the engine's words.
TEST_F(MoveToolsTest, ADragThatChangesNothingOrIsRefusedLeavesEveryPointWhereItWas) {
  struct Case {
    const char* name;
    Point2d press;
    std::vector<Point2d> moves;  // the last is the release
    const char* words;           // the engine's refusal, or none
  };
  const Case cases[] = {
      {"a press and release on the end node", {0, 100}, {{0, 100}}, nullptr},
      {"the end node past its element's start, which the element refuses", {0, 100}, {{100, 100}, {150, 100}}, nullptr},
      {"the end node away and back", {0, 100}, {{-30, 120}, {-15, 110}, {0, 100}}, nullptr},
      {"the middle handle pressed and released", {}, {}, nullptr},
      {"the end node onto the start, closing the string",
       {0, 100},
       {{0, 60}, {3, 4}},
       "+++CLOSED LEFT DISCHARGE SPECIFIED ELEMENTS ARE NOT IMPLEMENTED+++"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    aem::CurviString_c* s = Strings().NewCurviStringWithKey();
    const Point2d nodes[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const Point2d anchors[] = {{50, -20.3}, {117.9, 50}, {50, 100}};
    for (int i = 0; i < 3; ++i) {
      aem::Refusal refused;
      ASSERT_TRUE(s->AddElement(new aem::CurviElement_c(nodes[i], anchors[i], nodes[i + 1]), 1.0, refused));
    }
    for (const auto& [i, at] : {std::pair{0, Point2d(30.3, -12.7)}, std::pair{2, Point2d(14.6, 100)}})
      ASSERT_NE(aem::AddCUPointAt(s->Element(i), Code(Type::LdisCU), 1, at).object, nullptr);
    const std::vector<double> before = ShapeAndPlaces(Strings());
    const std::size_t from = console_->Lines().size();
    aem::MoveCurviTool_c tool(*view_, nullptr);
    tool.GainCurToolFocus();
    const Point2d press = c.moves.empty() ? s->Element(1)->CurveMidpoint() : c.press;
    const std::vector<Point2d> moves = c.moves.empty() ? std::vector<Point2d>{press} : c.moves;
    tool.MouseDown(press.real(), press.imag());
    for (const Point2d& m : moves) tool.MouseMoved(m.real(), m.imag(), true);
    tool.MouseUp(moves.back().real(), moves.back().imag());
    tool.LoseCurToolFocus();
    EXPECT_EQ(ShapeAndPlaces(Strings()), before);
    const std::vector<std::string> said = LinesFrom(from);
    if (c.words != nullptr) EXPECT_NE(std::find(said.begin(), said.end(), c.words), said.end());
    else EXPECT_TRUE(said.empty()) << said.front();
    DeleteStrings();
  }
}

// A ring of four elements with resistance points on its node 3, on its last
// element and on its closing node, typed: the engine takes the closing
// node's point for the string's end. (A file of the ring, whose texts round
// the closing node, has the engine put that point at the string's start,
// and so ignore it, whatever text it is written at.) "S" bends the last
// element by its middle handle, its neighbours' nodes moving with it:
// either the bend is refused in the engine's words and put back, or the
// send after it keeps the three points and the file saved loses none it
// kept before; a text is found at the moved closing node that keeps the
// point at the end on both ways.
TEST_F(MoveToolsTest, ABendOfARingsLastElementKeepsItsClosingNodesPoint) {
  std::vector<std::string> typed = kAquifer;
  const std::vector<std::string> ring = {
      "stri", "closed", "input S1", "cu", "-733.594863061 182.333872587", "-841.289672053 108.678442397",
      "-948.984481044 35.023012206", "cu", "-810.712165458 -28.478538671", "-801.673620662 -180.366605778", "cu",
      "-693.97881167 -106.711175587", "-586.284002679 -33.055745396", "cu", "-692.247875567 52.542434538",
      "-733.594863061 182.333872587", "return", "retu", "cure", "layer 1", "string S1", "resi", "element 1 6 4",
      "boundary condition", "-586.284002679 -33.055745396 23.484117672 41.82418583 5",
      "-686.438946187 113.385154925 29.617179745 36.394907562 5",
      "-733.594863061 182.333872587 14.632939059 32.734791133 5", "return", "retu"};
  typed.insert(typed.end(), ring.begin(), ring.end());
  TypeAll(typed);
  aem::TheGraphicsWindow()->SetUnitsPerPixel(3.2);
  ASSERT_EQ(Strings().GetNumCurviStrings(), 1);
  aem::CurviString_c* s = Strings().String(0);
  ASSERT_EQ(s->NumBCPoints(), 3);
  EXPECT_TRUE(s->IgnoredDataPoints().window.empty());
  const int lostBefore = IgnoredOfSavedModel();
  const std::vector<double> before = ShapeAndPlaces(Strings());
  const std::size_t from = console_->Lines().size();
  aem::MoveCurviTool_c tool(*view_, nullptr);
  tool.GainCurToolFocus();
  const Point2d handle = s->Element(3)->CurveMidpoint();
  tool.MouseDown(handle.real(), handle.imag());
  for (int k = 1; k <= 8; ++k) {
    tool.MouseMoved(handle.real() - 9.0 * k, handle.imag() - 19.0 * k, true);
    view_->FrameUpdate(0.0f);
  }
  tool.MouseUp(handle.real() - 72.0, handle.imag() - 152.0);
  view_->FrameUpdate(0.0f);
  tool.LoseCurToolFocus();
  const std::vector<std::string> said = LinesFrom(from);
  if (ShapeAndPlaces(Strings()) == before) {
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said.front().find("+++CURVILINEAR ELEMENT BOUNDARY CONDITION"), 0u);
  } else {
    EXPECT_TRUE(said.empty()) << said.front();
  }
  EXPECT_EQ(model_test::SentDataPoints(*aem::TheArrayContainer(), *aem::TheValues()), 3);
  EXPECT_LE(IgnoredOfSavedModel(), lostBefore);
}

// "+S" started on an end node of a string of elements shorter than the
// pick distance (a node of the element before lies within reach too)
// continues that string, at its end or at its start, as it does on a
// string of long elements.
TEST_F(MoveToolsTest, ANewElementStartedOnAnEndOfAStringOfShortElementsContinuesIt) {
  struct Case {
    const char* name;
    double length;  // of the string's elements; the pick distance is 10
    bool atEnd;
  };
  for (const Case& c : {Case{"short elements, the end", 4.0, true}, Case{"short elements, the start", 4.0, false},
                        Case{"long elements, the end", 40.0, true}}) {
    SCOPED_TRACE(c.name);
    std::vector<Point2d> nodes;
    for (int i = 0; i <= 12; ++i) nodes.emplace_back(c.length * i, 0.0);
    aem::CurviString_c* s = Polyline(nodes);
    const Point2d from = c.atEnd ? nodes.back() : nodes.front();
    const double away = c.atEnd ? 1.0 : -1.0;
    aem::NewCurviTool_c tool(*view_, nullptr);
    tool.GainCurToolFocus();
    Element(tool, from, from + Point2d(away * 30, 0), from + Point2d(away * 60, 25));
    tool.LoseCurToolFocus();
    ASSERT_EQ(Strings().GetNumCurviStrings(), 1);
    EXPECT_EQ(s->NumElements(), 13);
    const aem::CurviElement_c* added = c.atEnd ? s->Element(12) : s->Element(0);
    EXPECT_EQ(c.atEnd ? added->Node1() : added->Node2(), from);
    DeleteStrings();
  }
}

// A drag the tool never ends (another tool is chosen before the release)
// puts the string back as the press found it; the release that comes late
// moves nothing.
TEST_F(MoveToolsTest, ADragThatNeverEndsIsPutBack) {
  aem::CurviString_c* s = Polyline({{0, -500}, {0, 0}, {0, 500}});
  aem::Toolkit_c& kit = *view_->InputToolkit();
  ASSERT_TRUE(kit.SetCurTool("S"));
  aem::Gesture_c& gesture = view_->Gesture();
  gesture.Press(0, 0, false);
  for (Point2d q : {Point2d(10, 20), Point2d(40, 60)}) gesture.Move(q.real(), q.imag(), false);
  EXPECT_NE(s->Element(0)->Node2(), Point2d(0, 0));
  ASSERT_TRUE(kit.SetCurTool("+S"));
  EXPECT_EQ(s->Element(0)->Node2(), Point2d(0, 0));
  EXPECT_EQ(s->Element(1)->Node1(), Point2d(0, 0));
  EXPECT_EQ(aem::TheArrayContainer()->NumSelected(), 0);
  ASSERT_TRUE(kit.SetCurTool("S"));
  gesture.Release(40, 60);
  EXPECT_EQ(s->Element(1)->Node1(), Point2d(0, 0));
}

// An element of the dragged string deleted behind the gesture's back (not
// by one of the program's roads, which end the gesture first): the string
// ends the drag before the element goes, putting back what it moved; the
// release or Escape that comes later finds no drag and touches nothing.
TEST_F(MoveToolsTest, AnElementDeletedUnderADragPutsItBackFirst) {
  const struct {
    const char* name;
    bool release;
  } ends[] = {{"the release", true}, {"Escape", false}};
  for (const auto& end : ends) {
    aem::CurviString_c* s = Polyline({{0, -500}, {0, 0}, {0, 500}, {0, 1000}});
    ASSERT_TRUE(view_->InputToolkit()->SetCurTool("S"));
    aem::Gesture_c& gesture = view_->Gesture();
    gesture.Press(0, 0, false);
    gesture.Move(10, 20, false);
    gesture.Move(40, 60, false);
    ASSERT_NE(s->Element(0)->Node2(), Point2d(0, 0));
    s->Element(2)->ToggleHighlight();
    Strings().DeleteHighlightedCurviElements();
    ASSERT_EQ(s->NumElements(), 2);
    EXPECT_EQ(s->Element(0)->Node2(), Point2d(0, 0)) << end.name << ": put back before the element went";
    if (end.release) gesture.Release(40, 60);
    else gesture.Interrupt(aem::GestureEvent::Escape);
    EXPECT_EQ(gesture.Phase(), aem::GesturePhase::Idle) << end.name;
    EXPECT_EQ(aem::TheArrayContainer()->NumSelected(), 0) << end.name;
    EXPECT_EQ(s->Element(0)->Node2(), Point2d(0, 0)) << end.name;
    EXPECT_EQ(s->Element(1)->Node1(), Point2d(0, 0)) << end.name;
    DeleteStrings();
  }
}

// The "S" tool driven directly, not through the gesture's door: its drag of
// the node (0, 0) of a string with a data point on each of its first two
// elements, then a change of the string by another road (the container's
// deletions of an element, a data point or the string, the string's own
// road of a node), then the drag's end (the release, another press, the put
// back). The string ends the drag before it changes, putting back what the
// drag moved while all it kept is there: the moved node is nowhere
// afterwards, nothing is selected, and the end touches nothing that went
// (the sanitizer build runs this test). The pointer's moves afterwards move
// nothing.
TEST_F(MoveToolsTest, TheSToolsDragEndsPutBackWhenItsStringChangesByAnotherRoad) {
  aem::ArrayContainer_c& c = *aem::TheArrayContainer();
  const struct {
    const char* name;
    std::function<void(aem::CurviString_c&)> change;
  } changes[] = {
      {"the element ending at the node deleted", [&c](aem::CurviString_c& s) { c.DeleteObject(s.Element(0)); }},
      {"the element starting there deleted", [&c](aem::CurviString_c& s) { c.DeleteObject(s.Element(1)); }},
      {"an element away from the node deleted", [&c](aem::CurviString_c& s) { c.DeleteObject(s.Element(2)); }},
      {"a data point of a dragged element deleted",
       [&c](aem::CurviString_c& s) { c.DeleteObject(s.Element(0)->BCPoints().front()); }},
      {"the string deleted", [&c](aem::CurviString_c& s) { c.DeleteObject(&s); }},
      {"highlighted elements deleted",
       [this](aem::CurviString_c& s) {
         s.Element(1)->ToggleHighlight();
         Strings().DeleteHighlightedCurviElements();
       }},
      {"another node moved by the string's road",
       [](aem::CurviString_c& s) { EXPECT_FALSE(s.MoveNode(3, {20, 1000}, 1.0)); }},
  };
  const struct {
    const char* name;
    std::function<void(aem::MoveCurviTool_c&)> end;
  } ends[] = {
      {"let go", [](aem::MoveCurviTool_c& tool) { tool.MouseUp(40, 60); }},
      {"pressed again",
       [](aem::MoveCurviTool_c& tool) {
         tool.MouseDown(0, 500);
         tool.MouseUp(0, 500);
       }},
      {"put back", [](aem::MoveCurviTool_c& tool) { tool.PutBack(); }},
  };
  const auto nowhere = [this](Point2d p) {
    for (int i = 0; i < Strings().GetNumCurviStrings(); ++i)
      for (const aem::CurviElement_c* e : Strings().String(i)->Elements())
        if (std::abs(e->Node1() - p) < 1.0 || std::abs(e->Node2() - p) < 1.0) return false;
    return true;
  };
  for (const auto& change : changes)
    for (const auto& end : ends) {
      SCOPED_TRACE(std::string(change.name) + ", " + end.name);
      aem::CurviString_c* s = Polyline({{0, -500}, {0, 0}, {0, 500}, {0, 1000}});
      for (const auto& [i, at] : {std::pair{0, Point2d(0, -250)}, std::pair{1, Point2d(0, 250)}})
        ASSERT_NE(aem::AddCUPointAt(s->Element(i), Code(Type::HeadCU), 1, at).object, nullptr);
      aem::MoveCurviTool_c tool(*view_, nullptr);
      tool.GainCurToolFocus();
      tool.MouseDown(0, 0);
      tool.MouseMoved(10, 20, true);
      tool.MouseMoved(40, 60, true);
      const Point2d moved = s->Element(0)->Node2();
      ASSERT_GT(std::abs(moved), 10.0) << "the drag moves the node";
      change.change(*s);
      EXPECT_TRUE(nowhere(moved)) << "the change put the drag back";
      end.end(tool);
      EXPECT_TRUE(nowhere(moved));
      EXPECT_EQ(c.NumSelected(), 0);
      tool.MouseMoved(80, 90, true);
      EXPECT_TRUE(nowhere({80, 90})) << "a move after the end";
      tool.LoseCurToolFocus();
      DeleteStrings();
    }
}

// A node dragged out (taken) and back to its exact place (taken) leaves the
// data points of its element where they were, to the bit: the same shape
// gives the same data points, whatever the drags in between; out again to
// the same place gives the points of the first time out. Wherever the
// element goes a point stays at its share of the element's length and on
// its curve. The open string of two bowed elements with a left-discharge
// point 15 units before its end.
TEST_F(MoveToolsTest, ANodeDraggedOutAndBackLeavesItsElementsDataPointsWhereTheyWere) {
  const Point2d nodes[] = {{-375, 210}, {-225, 210}, {-75, 210}};
  const Point2d anchors[] = {{-300, 225}, {-150, 195}};
  aem::CurviString_c* s = Strings().NewCurviStringWithKey();
  for (int i = 0; i < 2; ++i) {
    aem::Refusal refused;
    ASSERT_TRUE(s->AddElement(new aem::CurviElement_c(nodes[i], anchors[i], nodes[i + 1]), 1.0, refused));
  }
  aem::CurviElement_c* e = s->Element(1);
  const double length = e->ArcLengthTo(e->Node2(), 0.01);
  aem::CU_c* p = aem::AddCUPointAt(e, Code(Type::LdisCU), 1, e->PointAtArcLength(length - 15.0, 0.01)).object;
  ASSERT_NE(p, nullptr);
  struct Shape {
    Point2d node1, anchor, node2, point;
    bool operator==(const Shape& o) const {
      return node1 == o.node1 && anchor == o.anchor && node2 == o.node2 && point == o.point;
    }
  };
  const auto shape = [&] { return Shape{e->Node1(), e->Anchor(), e->Node2(), p->Position()}; };
  // The point lies where its relative position puts it on the curve.
  const auto onItsShare = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_NEAR(e->RelativePositionOf(p->Position()), p->RelativePosition(), 1e-12);
    EXPECT_NEAR(e->ChordCoordinate(p->Position()).imag(), 0.0, 1e-12);
  };
  const Shape found = shape();
  aem::MoveCurviTool_c tool(*view_, nullptr);
  tool.GainCurToolFocus();
  const Point2d out(-40, 250);
  Drag(tool, nodes[2], {{-60, 230}, out});
  ASSERT_EQ(e->Node2(), out) << "the drag out is taken";
  const Shape first = shape();
  EXPECT_NE(first.point, found.point);
  onItsShare("out");
  Drag(tool, out, {{-60, 230}, nodes[2]});
  EXPECT_EQ(shape(), found) << "back: " << p->Position() << " was " << found.point;
  onItsShare("back");
  Drag(tool, nodes[2], {{-60, 230}, out});
  EXPECT_EQ(shape(), first) << "out again: " << p->Position() << " was " << first.point;
  tool.LoseCurToolFocus();
}

// "+S" with an element begun on the free end of a string (its start node
// and anchor placed, continuing the string): the string deleted meanwhile
// through the container, the end click files the element as a string of
// its own. The tool holds nothing of the string that went (the sanitizer
// build runs this test), only the continuation's points.
TEST_F(MoveToolsTest, AnElementBegunOnAStringThatIsDeletedIsFiledOnItsOwn) {
  aem::CurviString_c* s = Polyline({{0, 0}, {100, 0}});
  aem::NewCurviTool_c tool(*view_, nullptr);
  tool.GainCurToolFocus();
  tool.MouseDown(100, 0);
  tool.MouseDown(150, 0);
  ASSERT_EQ(tool.Step(), 2);
  ASSERT_TRUE(aem::TheArrayContainer()->DeleteObject(s));
  ASSERT_EQ(Strings().GetNumCurviStrings(), 0);
  tool.MouseDown(200, 0);
  EXPECT_FALSE(tool.Building());
  ASSERT_EQ(Strings().GetNumCurviStrings(), 1);
  const aem::CurviString_c* filed = Strings().String(0);
  ASSERT_EQ(filed->NumElements(), 1);
  EXPECT_EQ(filed->Element(0)->Node1(), Point2d(100, 0));
  EXPECT_EQ(filed->Element(0)->Node2(), Point2d(200, 0));
  tool.LoseCurToolFocus();
}

// An end click that leaves the new element unfinished (on its own start
// node) asks whether to delete it: Yes drops it, No keeps it for another
// end click.
TEST_F(MoveToolsTest, AnUnfinishedElementAsksWhetherToDeleteIt) {
  Interface ui;
  for (int answer : {0, 1}) {
    SCOPED_TRACE(answer == 0 ? "Yes" : "No");
    aem::NewCurviTool_c tool(*view_, nullptr);
    tool.GainCurToolFocus();
    std::string asked;
    view_->SetSubLoopHook([&] {
      if (view_->Questions().empty() || !asked.empty()) return;
      asked = view_->Questions().front();
      ASSERT_TRUE(ui.AnswerQuestion(view_->QuestionNames().front(), answer, [this] { view_->ShowMessages(); }));
    });
    Element(tool, {0, 0}, {50, 20}, {0, 0});
    view_->SetSubLoopHook(nullptr);
    EXPECT_EQ(asked, "An error occured in an unfinished curvilinear element.\nDo you wish to delete it?");
    EXPECT_EQ(Strings().GetNumCurviStrings(), 0);
    EXPECT_EQ(tool.Step(), answer == 0 ? 0 : 2);
    if (answer == 1) {
      // The kept element takes a proper end.
      tool.MouseDown(100, 0);
      ASSERT_EQ(Strings().GetNumCurviStrings(), 1);
      EXPECT_EQ(Strings().String(0)->Element(0)->Node2(), Point2d(100, 0));
    }
    tool.LoseCurToolFocus();
    DeleteStrings();
  }
}

// The new-string modes for an element drawn on from the free end of a
// string: the discontinuous mode joins it to that string with the anchor
// where it was clicked (not bent to the string's end tangent); the mode of
// one string per element makes it a string of its own, and puts an end
// dropped near another string's node onto that node.
TEST_F(MoveToolsTest, TheNewStringModesDiscontinuousAndOneStringPerElement) {
  struct Case {
    int mode;
    Point2d anchor, end;
    int strings;
    Point2d node2;
  };
  const Case cases[] = {
      {1, {150, -30}, {200, 0}, 1, {200, 0}},
      {2, {150, -30}, {200, 0}, 2, {200, 0}},
      {2, {150, 30}, {197, 4}, 3, {200, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    view_->ToolChoices().newStringMode = c.mode;
    aem::NewCurviTool_c tool(*view_, nullptr);
    tool.GainCurToolFocus();
    if (Strings().GetNumCurviStrings() == 0) Element(tool, {0, 0}, {50, 0}, {100, 0});
    aem::CurviString_c* first = Strings().String(0);
    Element(tool, {100, 0}, c.anchor, c.end);
    ASSERT_EQ(Strings().GetNumCurviStrings(), c.strings);
    const aem::CurviString_c* s = c.mode == 1 ? first : Strings().String(c.strings - 1);
    const aem::CurviElement_c* e = s->Element(s->NumElements() - 1);
    EXPECT_EQ(e->Node1(), Point2d(100, 0));
    EXPECT_EQ(e->Node2(), c.node2);
    EXPECT_EQ(first->NumElements(), c.mode == 1 ? 2 : 1);
    if (c.mode == 1) {
      EXPECT_EQ(e->Anchor(), c.anchor);
      DeleteStrings();
    }
    tool.LoseCurToolFocus();
  }
}

}  // namespace
