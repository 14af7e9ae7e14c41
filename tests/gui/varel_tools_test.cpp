// The variable-strength area element tools driven with world points as the
// mouse gives them, their options window, the elements' properties dialogs
// and the polygon key dialog; and a model built with the tools that solves
// to the heads of the same model typed into the headless driver.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "gui/NuvekView.h"
#include "gui/PolygonArray.h"
#include "gui/dialogs/DialogManager.h"
#include "gui/dialogs/VarelDialogs.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/Polygons.h"
#include "gui/model/TypeTable.h"
#include "gui/model/Varels.h"
#include "gui/tools/Toolkit.h"
#include "gui/tools/VarelTools.h"
#include "tests/gui/interface.h"
#include "tests/gui/model/model_access.h"
#include "tests/gui/shell_fixture.h"

namespace varel_tools_test {

using aem::Code;
using aem::Point2d;
using aem::Type;
using gui_test::Interface;
using gui_test::ShellTest;

// Two layers: a leaky element can lie on the bed between them only.
const std::vector<std::string> kAquifer = {"AQUI",   "LAYE 1",  "PERM 20",    "THIC 30",    "BASE 0",
                                           "LAYE 2", "PERM 40", "THIC 25",    "BASE -30",   "RETU",
                                           "REFE",   "LAYE 1",  "9000 0 9.5", "9000 0 9.5", "RETU"};

class VarelToolsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Start();
    view_->SetInputMode();
  }
  aem::VarelStore& Store() { return aem::Varels(Container()); }
  aem::Toolkit_c& Kit() { return *view_->CurrentToolkit(); }
  // Lines typed into the console, the engine keeping the focus.
  void TypeAll(const std::vector<std::string>& lines) {
    KeepFocus(std::deque<std::string>(lines.begin() + 1, lines.end()));
    Type(lines[0]);
  }
  void Click(double x, double y) {
    view_->Gesture().Press(static_cast<float>(x), static_cast<float>(y), false);
    view_->Gesture().Release(static_cast<float>(x), static_cast<float>(y));
  }
  // A polygon drawn with "+P" through the corners and closed on the first.
  aem::Polygon_c* Draw(const std::vector<Point2d>& corners) {
    EXPECT_TRUE(Kit().SetCurTool("+P"));
    for (Point2d z : corners) Click(z.real(), z.imag());
    Click(corners[0].real(), corners[0].imag());
    return aem::PolygonAt(Container(), aem::NumPolygons(Container()) - 1);
  }
  aem::Polygon_c* Square(double x0, double y0, double size) {
    return Draw({{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}});
  }
  // "+VA" made current with the kind of element it adds.
  aem::AddZYTool_c& AddTool(int kind) {
    EXPECT_TRUE(Kit().SetCurTool("+VA"));
    auto& tool = static_cast<aem::AddZYTool_c&>(*Kit().CurTool());
    tool.m_kind = kind;
    return tool;
  }
  // The side of the layer made current (1 top, 0 bottom).
  void Side(int layer, int top) {
    Values().PutILayer(layer);
    Values().PutBoundary(top != 0 ? layer : layer + 1);
  }
  // The last message with its title (without the number that tells boxes
  // of one title apart).
  std::string LastMessage() const {
    const auto& m = view_->Messages();
    if (m.empty()) return "";
    const std::string name = view_->MessageNames().back();
    return name.substr(0, name.find(" #")) + ": " + m.back();
  }
  std::size_t NumMessages() const { return view_->Messages().size(); }
};

// ---------------------------------------------------------------------------
// "+VA"
// ---------------------------------------------------------------------------

// Resistance elements take the defaults, the current layer and side, the
// next label; without aquitard data in their polygon the choice of using
// them is refused with the check's message. Each opens its dialog.
TEST_F(VarelToolsTest, ResistanceElementsTakeTheDefaultsAndSuccessiveLabels) {
  aem::Polygon_c* p = Square(0, 0, 40);
  AddTool(Code(Type::ResVarel));
  Click(10, 10);
  ASSERT_EQ(Store().res.all.Count(), 1);
  const aem::ZYRes_c* e = Store().res.all[0];
  EXPECT_EQ(e->Position(), Point2d(10, 10));
  EXPECT_EQ(e->Polygon(), p);
  EXPECT_EQ(e->Layer(), 1);
  EXPECT_EQ(e->IsTop(), 1);
  EXPECT_EQ(e->Resistance(), 1000.0);
  EXPECT_EQ(e->Head(), 20.0);
  EXPECT_EQ(e->Thickness(), 5.0);
  EXPECT_EQ(e->UsesAquitardData(), 0);
  EXPECT_EQ(e->Mode(), 0);
  EXPECT_EQ(e->Label(), "#1");
  EXPECT_TRUE(e->IsSelected());
  EXPECT_EQ(LastMessage(),
            "Information: No Aquitard (AT) data points for surface leakage "
            "have been added to this polygon.\n\nThe "
            "'Use Aquitard Data' option has been disabled.");
  EXPECT_EQ(Store().res.current.Count(), 1);
  EXPECT_EQ(view_->Dialogs().Depth(), 1);
  // Without the choice there is no check and no message.
  view_->ToolChoices().useSurfaceLeakageAquitardData = false;
  const std::size_t before = NumMessages();
  Click(30, 30);
  view_->ToolChoices().useSurfaceLeakageAquitardData = true;
  EXPECT_EQ(NumMessages(), before);
  ASSERT_EQ(Store().res.all.Count(), 2);
  EXPECT_EQ(Store().res.all[1]->Label(), "#2");
  // A click outside every polygon adds nothing.
  Click(100, 100);
  EXPECT_EQ(Store().res.all.Count(), 2);
}

// The bed of a leaky element must lie between two layers of the model: the
// top of layer 1 and the bottom of the last layer (here 2, not the
// engine's largest number of layers) have none. (The two elements added
// lie on one bed: the second is placed apart from the first, whose control
// point the engine would not let it share.)
TEST_F(VarelToolsTest, LeakyElementsNeedABedBetweenTwoLayersOfTheModel) {
  TypeAll(kAquifer);
  ASSERT_EQ(Values().INumOfLayers(), 2);
  Square(0, 0, 40);
  AddTool(Code(Type::LeakyVarel));
  struct Case {
    int layer, top;
    int added;
  };
  const Case cases[] = {{1, 1, 0}, {2, 0, 0}, {1, 0, 1}, {2, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE("layer " + std::to_string(c.layer) + " top " + std::to_string(c.top));
    Side(c.layer, c.top);
    const int before = Store().leaky.all.Count();
    Click(20 + before, 20);
    EXPECT_EQ(Store().leaky.all.Count(), before + c.added);
    if (c.added == 0) {
      EXPECT_EQ(LastMessage(),
                "Error: Leaky elements cannot be added to the "
                "current aquifer boundary.");
    }
  }
  ASSERT_EQ(Store().leaky.all.Count(), 2);
  const aem::ZYLeaky_c* e = Store().leaky.all[0];
  EXPECT_EQ(e->Layer(), 1);
  EXPECT_EQ(e->IsTop(), 0);
  EXPECT_EQ(e->Resistance(), 1000.0);
  EXPECT_EQ(e->Porosity(), 0.3);
  EXPECT_EQ(e->UsesAquitardData(), 0);
  EXPECT_EQ(Store().leaky.all[1]->Layer(), 1);
}

// A given element alone on its polygon's side is constant; a second one
// makes both ordinary. Given elements are not selected.
TEST_F(VarelToolsTest, AGivenElementAloneIsConstantUntilASecondComes) {
  Square(0, 0, 40);
  AddTool(Code(Type::GivenVarel));
  Click(10, 10);
  ASSERT_EQ(Store().given.all.Count(), 1);
  const aem::ZYGiven_c* first = Store().given.all[0];
  EXPECT_STREQ(first->TypeName(), "Given Const VA");
  EXPECT_EQ(first->Strength(), 0.001);
  EXPECT_FALSE(first->IsSelected());
  Click(20, 20);
  EXPECT_STREQ(first->TypeName(), "Given VA");
  EXPECT_STREQ(Store().given.all[1]->TypeName(), "Given VA");
}

// On an AREL polygon the element goes to the polygon's control point and
// never uses aquitard data (told when the choice is on).
TEST_F(VarelToolsTest, AnElementOnAnArelPolygonSitsAtItsControlPoint) {
  aem::Polygon_c* p = Draw({{0, 0}, {40, 0}, {40, 20}, {0, 20}});
  aem::ModelTestAccess::PutName(*p, "AREL");
  AddTool(Code(Type::ResVarel));
  Click(5, 5);
  ASSERT_EQ(Store().res.all.Count(), 1);
  const aem::ZYRes_c* e = Store().res.all[0];
  EXPECT_TRUE(e->IsAREL());
  EXPECT_EQ(e->Position(), Point2d(20, 10));
  EXPECT_EQ(e->UsesAquitardData(), 0);
  EXPECT_EQ(LastMessage(),
            "Information: AREL polygons may not use Aquitard "
            "(AT) values.\n\nThe 'Use Aquitard Data' option has "
            "been disabled for this element.");
}

// ---------------------------------------------------------------------------
// "VA"
// ---------------------------------------------------------------------------

// A dragged element follows the mouse while its polygon holds it and stays
// at the last inside point; the release outside keeps that point.
TEST_F(VarelToolsTest, ADraggedElementStaysInsideItsPolygon) {
  Square(0, 0, 40);
  AddTool(Code(Type::GivenVarel));
  Click(10, 10);
  aem::ZYGiven_c* e = Store().given.all[0];
  ASSERT_TRUE(Kit().SetCurTool("VA"));
  view_->Gesture().Press(10, 10, false);
  EXPECT_TRUE(e->IsSelected());
  view_->Gesture().Move(25, 30, false);
  EXPECT_EQ(e->Position(), Point2d(25, 30));
  view_->Gesture().Move(60, 30, false);
  EXPECT_EQ(e->Position(), Point2d(25, 30));
  view_->Gesture().Release(70, 30);
  EXPECT_EQ(e->Position(), Point2d(25, 30));
  EXPECT_FALSE(e->IsSelected());
  // A press away from every element moves nothing.
  view_->Gesture().Press(5, 35, false);
  view_->Gesture().Move(6, 36, false);
  view_->Gesture().Release(6, 36);
  EXPECT_EQ(e->Position(), Point2d(25, 30));
}

// An area element's control point stays at its polygon's centre: a drag
// is refused once with the message, and a press and release without a move
// leaves it too.
TEST_F(VarelToolsTest, AnArelControlPointIsNeverMoved) {
  aem::Polygon_c* p = Draw({{0, 0}, {40, 0}, {40, 20}, {0, 20}});
  aem::ModelTestAccess::PutName(*p, "AREL");
  AddTool(Code(Type::GivenVarel));
  Click(5, 5);
  aem::ZYGiven_c* e = Store().given.all[0];
  ASSERT_EQ(e->Position(), Point2d(20, 10));
  ASSERT_TRUE(Kit().SetCurTool("VA"));
  view_->Gesture().Press(20.5f, 10.5f, false);
  view_->Gesture().Release(20.5f, 10.5f);
  EXPECT_EQ(e->Position(), Point2d(20, 10));
  const std::size_t before = NumMessages();
  view_->Gesture().Press(20, 10, false);
  view_->Gesture().Move(22, 12, false);
  view_->Gesture().Move(24, 14, false);
  view_->Gesture().Release(24, 14);
  EXPECT_EQ(e->Position(), Point2d(20, 10));
  ASSERT_EQ(NumMessages(), before + 1);
  EXPECT_EQ(LastMessage(), "Error: The control points of ARELs cannot be moved.");
  EXPECT_FALSE(e->IsSelected());
}

// The right button toggles the highlight of an element near the click,
// else cycles the polygons there.
TEST_F(VarelToolsTest, TheRightButtonPicksAnElementElseAPolygon) {
  aem::Polygon_c* p = Square(0, 0, 40);
  AddTool(Code(Type::GivenVarel));
  Click(10, 10);
  const aem::ZYGiven_c* e = Store().given.all[0];
  Kit().RightMouseDown(10, 10);
  EXPECT_EQ(e->IsHighlighted(), 1);
  EXPECT_EQ(Store().given.selected.Count(), 1);
  Kit().RightMouseDown(10, 10);
  EXPECT_EQ(e->IsHighlighted(), 0);
  Kit().RightMouseDown(30, 30);
  EXPECT_EQ(p->IsHighlighted(), 1);
}

// ---------------------------------------------------------------------------
// The dialogs
// ---------------------------------------------------------------------------

class VarelDialogsTest : public VarelToolsTest {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) ui_.Frame(draw_);
  }
  // The full-width button at the bottom of the named window.
  void ClickLastButton(const char* window) {
    const ImGuiWindow* w = ImGui::FindWindowByName(window);
    ASSERT_NE(w, nullptr);
    ui_.Click(ImVec2(w->Pos.x + w->Size.x / 2,
                     w->Pos.y + w->Size.y - ImGui::GetStyle().WindowPadding.y - ImGui::GetFrameHeight() / 2),
              draw_);
  }
  // Characters typed into the field that has the keyboard focus (its text
  // selected as it took the focus).
  void TypeText(const char* text) {
    ImGui::GetIO().AddInputCharactersUTF8(text);
    Frames(2);
  }
  // An element of the kind added with "+VA" on the side of layer 1 (1 top,
  // 0 bottom) at the point; its dialog is shown and closed with OK.
  void AddWithDialog(int kind, int top, Point2d at, const char* dialog) {
    Side(1, top);
    AddTool(kind);
    Click(at.real(), at.imag());
    Frames(3);
    ClickLastButton(dialog);
    ASSERT_EQ(view_->Dialogs().Depth(), 0);
  }
  Interface ui_;
  std::function<void()> draw_ = [this] { view_->Dialogs().ShowTopDialog(*view_); };
};

// A new resistance element's dialog: it keeps the element selected while
// open; OK takes the edited position and label and leaves the values,
// which did not change, alone. Without aquitard data in the polygon the
// checkbox is disabled.
TEST_F(VarelDialogsTest, TheResistanceDialogTakesThePositionAndLabel) {
  Square(0, 0, 40);
  AddTool(Code(Type::ResVarel));
  Click(10, 10);
  aem::ZYRes_c* e = Store().res.all[0];
  e->PutUpdate(0);
  Frames(4);
  EXPECT_TRUE(Interface::PopupShown("Resistance VAREL"));
  EXPECT_TRUE(e->IsSelected());
  TypeText("river");
  ASSERT_NE(view_->Dialogs().TopRecord(), nullptr);
  auto* record = aem::FamilyRecord<aem::VarelDialogState>(*view_->Dialogs().TopRecord());
  ASSERT_NE(record, nullptr);
  record->res.position = Point2d(12, 14);
  ClickLastButton("Resistance VAREL");
  EXPECT_EQ(view_->Dialogs().Depth(), 0);
  EXPECT_FALSE(e->DialogOpen());
  EXPECT_FALSE(e->IsSelected());
  EXPECT_EQ(e->Position(), Point2d(12, 14));
  EXPECT_EQ(e->Label(), "river");
  EXPECT_EQ(e->Resistance(), 1000.0);
  EXPECT_EQ(e->Head(), 20.0);
  EXPECT_EQ(e->Thickness(), 5.0);
  EXPECT_EQ(e->UsesAquitardData(), 0);
  EXPECT_EQ(e->UpdateFlag(), 1);
}

// OK on an unchanged dialog changes nothing: no update is raised.
TEST_F(VarelDialogsTest, AnUnchangedGivenDialogRaisesNoUpdate) {
  Square(0, 0, 40);
  AddTool(Code(Type::GivenVarel));
  Click(10, 10);
  aem::ZYGiven_c* e = Store().given.all[0];
  e->PutUpdate(0);
  Frames(4);
  EXPECT_TRUE(Interface::PopupShown("Given-Strength VAREL"));
  ClickLastButton("Given-Strength VAREL");
  EXPECT_EQ(view_->Dialogs().Depth(), 0);
  EXPECT_EQ(e->UpdateFlag(), 0);
  EXPECT_EQ(e->Strength(), 0.001);
  EXPECT_EQ(e->Position(), Point2d(10, 10));
}

// An element on an AREL polygon shows the AREL title.
TEST_F(VarelDialogsTest, AnArelElementsDialogHasItsOwnTitle) {
  TypeAll(kAquifer);
  aem::Polygon_c* p = Draw({{0, 0}, {40, 0}, {40, 20}, {0, 20}});
  aem::ModelTestAccess::PutName(*p, "AREL");
  AddTool(Code(Type::LeakyVarel));
  Side(1, 0);
  Click(5, 5);
  Frames(4);
  EXPECT_TRUE(Interface::PopupShown("Leakage AREL"));
  ClickLastButton("Leakage AREL");
  EXPECT_EQ(view_->Dialogs().Depth(), 0);
}

// The key dialog takes a valid key in upper case; a key another polygon
// has opens "Polygon Error" over it, and the dialog stays.
TEST_F(VarelDialogsTest, ThePolygonKeyDialog) {
  aem::Polygon_c* a = Square(0, 0, 40);
  aem::Polygon_c* b = Square(60, 0, 40);
  aem::ModelTestAccess::PutName(*b, a->Name());
  view_->OpenProperties(b);
  Frames(4);
  EXPECT_TRUE(Interface::PopupShown("Polygon Key"));
  EXPECT_TRUE(b->IsSelected());
  ClickLastButton("Polygon Key");
  Frames(2);
  EXPECT_TRUE(Interface::PopupShown("Polygon Error"));
  EXPECT_EQ(view_->Dialogs().Depth(), 1);
  ui_.PressEnter();
  Frames(3);
  EXPECT_FALSE(Interface::PopupShown("Polygon Error"));
  EXPECT_TRUE(Interface::PopupShown("Polygon Key"));
  EXPECT_STREQ(b->Name(), a->Name());
  view_->Dialogs().Forget(b);
}

TEST_F(VarelDialogsTest, ThePolygonKeyDialogTakesAKeyInUpperCase) {
  aem::Polygon_c* a = Square(0, 0, 40);
  view_->OpenProperties(a);
  Frames(4);
  ASSERT_TRUE(Interface::PopupShown("Polygon Key"));
  TypeText("river_1");
  ClickLastButton("Polygon Key");
  EXPECT_EQ(view_->Dialogs().Depth(), 0);
  EXPECT_STREQ(a->Name(), "RIVER_1");
  EXPECT_FALSE(a->IsSelected());
  EXPECT_FALSE(a->DialogOpen());
}

// ---------------------------------------------------------------------------
// A model built with the tools against the same model typed
// ---------------------------------------------------------------------------

// The lines from the first that equals `from` on.
std::vector<std::string> From(const std::vector<std::string>& lines, const std::string& from) {
  return std::vector<std::string>(std::find(lines.begin(), lines.end(), from), lines.end());
}

// The engine's tables as its check listings show them (the varels, their
// polygons and values, every module's summary), the solve and the heads.
const std::vector<std::string> kSolveAndHeads = nuvek_test::splitLines(R"(CHEC
VARE
SUMM
RANG RESI 1 2
BVAL
BASI
POLY
RANG LEAK 1 1
BVAL
BASI
RETU
AREL
SUMM
RETU
SUMM
RETU
SOLV
CHEC
HEAD 10 20
HEAD 210 20
HEAD 235 5
HEAD 410 10
HEAD 510 10
HEAD 610 10
HEAD -180 20
HEAD 320 20
HEAD 150 -40
HEAD -500 300
LAYE 2
HEAD 20 20
HEAD 235 5
HEAD 610 10
RETU)");

// Varels of every kind the tools add (a constant given element alone on
// its polygon, resistance elements and a leaky element on another, two
// given elements on a fourth), an
// area element of each of these kinds on AREL polygons, and a zone of the
// aquifer on a third polygon, all built with the tools and their dialogs,
// sent and solved: the engine's listings, the solution and the
// heads equal those of the same model typed as commands.
TEST_F(VarelDialogsTest, AModelBuiltWithTheToolsSolvesAsTheSameModelTyped) {
  TypeAll(kAquifer);
  Square(0, 0, 40);
  Square(200, 0, 40);
  Square(-200, 0, 40);
  Square(300, 0, 40);
  for (double x : {400.0, 500.0, 600.0})
    aem::ModelTestAccess::PutName(*Draw({{x, 0}, {x + 20, 0}, {x + 20, 20}, {x, 20}}), "AREL");
  // Each element's dialog is shown and closed with OK.
  auto add = [&](int kind, int top, Point2d at, const char* dialog) { AddWithDialog(kind, top, at, dialog); };
  add(Code(Type::GivenVarel), 1, {20, 20}, "Given-Strength VAREL");
  add(Code(Type::ResVarel), 1, {210, 20}, "Resistance VAREL");
  add(Code(Type::ResVarel), 1, {230, 30}, "Resistance VAREL");
  add(Code(Type::LeakyVarel), 0, {235, 5}, "Leakage VAREL");
  add(Code(Type::GivenVarel), 1, {405, 5}, "Given-Strength AREL");
  add(Code(Type::ResVarel), 1, {505, 5}, "Resistance AREL");
  add(Code(Type::LeakyVarel), 0, {605, 5}, "Leakage AREL");
  add(Code(Type::GivenVarel), 1, {310, 10}, "Given-Strength VAREL");
  add(Code(Type::GivenVarel), 1, {330, 30}, "Given-Strength VAREL");
  Side(1, 1);
  view_->FrameUpdate(0.0f);
  // The third polygon, drawn with the tool, is a zone of the aquifer.
  const std::vector<std::string> zone = {"AQUI", "POLY POLYGON_#3", "PERM -180 20 80", "RETU"};
  TypeAll(zone);
  const std::size_t start = console_->Lines().size();
  TypeAll(kSolveAndHeads);
  const std::vector<std::string> shell = From(gui_test::EngineLines(LinesFrom(start)), "CHEC");
  std::vector<std::string> script = kAquifer;
  for (const std::string& l : nuvek_test::splitLines(R"(POLY
INPU POLYGON_#1
0 0
40 0
40 40
0 40
RETU
POLY
INPU POLYGON_#2
200 0
240 0
240 40
200 40
RETU
POLY
INPU POLYGON_#3
-200 0
-160 0
-160 40
-200 40
RETU
POLY
INPU POLYGON_#4
300 0
340 0
340 40
300 40
RETU
VARE
LAYE 1
TOP
POLY POLYGON_#1
GIVE CONS
20 20 0.001 [#1]
POLY POLYGON_#2
RESI
210 20 1000 20 5 [#2]
230 30 1000 20 5 [#3]
LKUP OFF
POLY POLYGON_#2
LEAK
235 5 1000 0.3 [#4]
TOP
POLY POLYGON_#4
GIVE
310 10 0.001 [#8]
330 30 0.001 [#9]
RETU
AREL
LAYE 1
TOP
RESI
500 0 520 0 520 20 500 20 1000 20 5 [#6]
LKUP OFF
LEAK
600 0 620 0 620 20 600 20 1000 0.3 [#7]
GIVE
400 0 420 0 420 20 400 20 0.001 [#5]
RETU
AQUI
POLY POLYGON_#3
PERM -180 20 80
RETU)"))
    script.push_back(l);
  script.insert(script.end(), kSolveAndHeads.begin(), kSolveAndHeads.end());
  const nuvek_test::Transcript t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  std::vector<std::string> driver = From(gui_test::EngineLines(t.out), "CHEC");
  ASSERT_FALSE(driver.empty());
  EXPECT_EQ(driver.back(), "STOP");
  driver.pop_back();
  EXPECT_EQ(nuvek_test::firstDifference(shell, driver), "");
  // The varels took part in the solution: four unknowns, iterated.
  EXPECT_NE(std::find(shell.begin(), shell.end(), "VARELS,REFERENCE               4     2"), shell.end());
  EXPECT_NE(std::find(shell.begin(), shell.end(), "ITERATION    2"), shell.end());
  EXPECT_NE(std::find(shell.begin(), shell.end(), "  IN LAYER    1 WITH GIVEN INFILTRATION SPECIFIED  AT TOP    :   2"),
            shell.end());
  // So did the two area elements with unknowns and the zone's doublets.
  EXPECT_NE(std::find(shell.begin(), shell.end(), "WELLS,LINE-SINKS,ARELS     0     0     2"), shell.end());
  EXPECT_NE(std::find(shell.begin(), shell.end(), "DROOTS,DOUBLETS,CURELS         0    24     0"), shell.end());
}

// A constant element and varel points on one drawn polygon (the constant
// element first on one side, the points first on the other): the shell
// sends each kind's points of a side on an engine polygon of their own, so
// the engine takes them all, and the model file (with the polygons the
// varel sections name) reads back into the same engine tables and heads.
TEST_F(VarelDialogsTest, ConstantElementsAndVarelPointsOnOnePolygonReadBackWhole) {
  TypeAll(kAquifer);
  Square(0, 0, 40);
  Square(100, 0, 40);
  auto add = [&](int kind, int top, Point2d at, const char* dialog) { AddWithDialog(kind, top, at, dialog); };
  add(Code(Type::GivenVarel), 1, {20, 20}, "Given-Strength VAREL");
  add(Code(Type::ResVarel), 1, {10, 10}, "Resistance VAREL");
  add(Code(Type::LeakyVarel), 0, {30, 30}, "Leakage VAREL");
  add(Code(Type::GivenVarel), 1, {110, 10}, "Given-Strength VAREL");
  add(Code(Type::GivenVarel), 1, {130, 30}, "Given-Strength VAREL");
  add(Code(Type::GivenVarel), 0, {120, 20}, "Given-Strength VAREL");
  Side(1, 1);
  const std::size_t sent = console_->Lines().size();
  view_->FrameUpdate(0.0f);
  ASSERT_EQ(Store().given.all.Count(), 4);
  EXPECT_STREQ(Store().given.all[0]->TypeName(), "Given Const VA");
  EXPECT_STREQ(Store().given.all[1]->TypeName(), "Given VA");
  EXPECT_STREQ(Store().given.all[3]->TypeName(), "Given Const VA");
  for (const std::string& l : LinesFrom(sent)) EXPECT_EQ(l.find("+++"), std::string::npos) << l;

  const std::vector<std::string> check = nuvek_test::splitLines(R"(CHEC
VARE
SUMM
RETU
RETU
SOLV
CHEC
HEAD 10 20
HEAD 35 5
HEAD 120 20
HEAD 60 20
HEAD -300 200
LAYE 2
HEAD 20 20
HEAD 120 20
RETU)");
  const std::size_t start = console_->Lines().size();
  TypeAll(check);
  const std::vector<std::string> shell = From(gui_test::EngineLines(LinesFrom(start)), "CHEC");
  ASSERT_TRUE(view_->SaveModelFile(dir_.path() + "/both.dat", false));
  std::vector<std::string> script = {"SWIT both.dat"};
  script.insert(script.end(), check.begin(), check.end());
  const nuvek_test::Transcript t = nuvek_test::runConsole(script, &dir_);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  std::vector<std::string> file = From(gui_test::EngineLines(t.out), "CHEC");
  ASSERT_FALSE(file.empty());
  file.pop_back();  // STOP
  EXPECT_EQ(nuvek_test::firstDifference(file, shell), "");
  for (const char* line : {"TOTAL NUMBER OF VAREL ELEMENTS                              :   6",
                           "  IN LAYER    1 WITH GIVEN CONSTANT INFILTRATION   AT TOP    :   1",
                           "  IN LAYER    1 WITH GIVEN CONSTANT INFILTRATION   AT BOTTOM :   1"})
    EXPECT_NE(std::find(file.begin(), file.end(), line), file.end()) << line;
}

}  // namespace varel_tools_test
