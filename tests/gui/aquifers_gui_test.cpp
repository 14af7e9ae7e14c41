// The aquifer tools and dialogs against the real engine: "+GA" makes the
// layer's global aquifer and opens its dialog, whose fields store through
// single precision what changed and whose Cancel puts the object back;
// "+AQ" adds an inhomogeneity inside a polygon with the values in force
// there; "AQ" keeps a dragged point inside its polygon.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/GraphicsWindow.h"
#include "gui/dialogs/AquiferDialogs.h"
#include "gui/dialogs/DialogManager.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/Aquifers.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/Polygons.h"
#include "gui/model/ShellSettings.h"
#include "gui/tools/AquiferTools.h"
#include "gui/ui/ImGuiUtil.h"
#include "tests/gui/interface.h"
#include "tests/gui/shell_fixture.h"

namespace {

using aem::Point2d;
using gui_test::Interface;
using gui_test::ShellTest;

class AquiferToolsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Start();
  }
  aem::DialogManager& Dialogs() { return view_->Dialogs(); }
  void Draw() { Dialogs().ShowTopDialog(*view_); }
  // The bottom row's button at a fraction of the dialog's width.
  ImVec2 Button(const char* window, float fraction) {
    const ImGuiWindow* w = ImGui::FindWindowByName(window);
    return ImVec2(w->Pos.x + w->Size.x * fraction,
                  w->Pos.y + w->Size.y - ImGui::GetStyle().WindowPadding.y - ImGui::GetFrameHeight() / 2);
  }
  aem::PolygonBase_c* Square(double x, double y, double size, const std::string& key) {
    const Point2d nodes[] = {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
    aem::Polygon_c* p = aem::AddPolygon(Container(), nodes, 4, key);
    return p;
  }
  aem::Toolkit_c kit_{"K"};
};

// "+GA" on a layer without a global aquifer makes one at the click and
// opens its dialog. Typed into the first focused field ("Base"), 0.1 is
// stored as the float's double; the untouched fields keep their doubles;
// OK sends the layer, whose reference point then counts as set.
TEST_F(AquiferToolsTest, TheGlobalAquiferDialogStoresThroughSinglePrecision) {
  Interface ui;
  aem::AddInfAQTool_c add(*view_, &kit_);
  EXPECT_TRUE(add.MouseDown(100, 50));
  ASSERT_EQ(aem::InfAquifers(Container()).Count(), 1);
  aem::InfAquifer_c* a = aem::InfAquifers(Container())[0];
  EXPECT_EQ(a->Position(), Point2d(100, 50));
  ASSERT_FALSE(a->PutProperties({0.0, 10.3, 12.7, 0.3}));
  ASSERT_EQ(Dialogs().Top(), a);
  const auto draw = [&] { Draw(); };
  for (int i = 0; i < 4; ++i) ui.Frame(draw);
  ASSERT_TRUE(Interface::PopupShown("Global Aquifer Properties"));
  EXPECT_TRUE(a->IsSelected());
  for (char ch : std::string("0.1")) ImGui::GetIO().AddInputCharacter(static_cast<unsigned>(ch));
  ui.Frame(draw);
  ui.Frame(draw);
  ui.Click(Button("Global Aquifer Properties", 0.25f), draw);
  EXPECT_EQ(Dialogs().Depth(), 0);
  EXPECT_FALSE(a->IsSelected());
  EXPECT_EQ(a->Base(), static_cast<double>(0.1f));
  EXPECT_NE(a->Base(), 0.1);
  EXPECT_EQ(a->Perm(), 10.3);
  EXPECT_EQ(a->Thick(), 12.7);
  EXPECT_EQ(a->LayerSet(), 1);
  EXPECT_EQ(a->RefSet(), 1);
  EXPECT_TRUE(a->IsReferencePointInitialized());
  // A second "+GA" click on the layer is refused and moves nothing.
  EXPECT_TRUE(add.MouseDown(0, 0));
  EXPECT_EQ(a->Position(), Point2d(100, 50));
  EXPECT_EQ(aem::InfAquifers(Container()).Count(), 1);
}

// Cancel after the x coordinate was edited leaves the object where it was
// (it never moved while the dialog was open), and the engine's reference
// flag as the object's.
TEST_F(AquiferToolsTest, CancelPutsTheGlobalAquiferBack) {
  Interface ui;
  aem::AddInfAQTool_c add(*view_, &kit_);
  add.MouseDown(100, 50);
  aem::InfAquifer_c* a = aem::InfAquifers(Container())[0];
  const auto draw = [&] { Draw(); };
  for (int i = 0; i < 4; ++i) ui.Frame(draw);
  ASSERT_NE(Dialogs().TopRecord(), nullptr);
  auto* record = aem::FamilyRecord<aem::AquiferDialogState>(*Dialogs().TopRecord());
  ASSERT_NE(record, nullptr);
  record->edit.position = Point2d(300, 50);
  ui.Frame(draw);
  EXPECT_EQ(a->Position(), Point2d(100, 50)) << "the point moves only at OK";
  ui.Click(Button("Global Aquifer Properties", 0.75f), draw);
  EXPECT_EQ(Dialogs().Depth(), 0);
  EXPECT_EQ(a->Position(), Point2d(100, 50));
  EXPECT_EQ(a->RefSet(), 0);
  EXPECT_FALSE(a->IsReferencePointInitialized());
  // Not yet set: the next "+GA" click moves the same object.
  add.MouseDown(7, 8);
  EXPECT_EQ(aem::InfAquifers(Container()).Count(), 1);
  EXPECT_EQ(a->Position(), Point2d(7, 8));
}

// "+AQ" inside a polygon: a new inhomogeneity without properties, with the
// values in force at the click; a second one on the polygon and layer and a
// click outside every polygon are refused with their messages. "AQ" keeps
// the dragged point inside the polygon.
TEST_F(AquiferToolsTest, InhomogeneitiesAreAddedInsideAPolygonAndStayThere) {
  KeepFocus({"perm 7", "thic 9", "retu"});
  Type("aqui");
  aem::PolygonBase_c* sq = Square(0, 0, 10, "SQ");
  aem::AddPolyAQTool_c add(*view_, &kit_);
  EXPECT_TRUE(add.MouseDown(5, 5));
  ASSERT_EQ(aem::PolyAquifers(Container()).Count(), 1);
  aem::PolyAquifer_c* z = aem::PolyAquifers(Container())[0];
  EXPECT_EQ(z->Polygon(), sq);
  EXPECT_EQ(z->NumProperties(), 0);
  EXPECT_DOUBLE_EQ(z->Perm(), 7);
  EXPECT_DOUBLE_EQ(z->Thick(), 9);
  EXPECT_EQ(Dialogs().Top(), z);
  Dialogs().Forget(z);
  EXPECT_FALSE(add.MouseDown(6, 6));
  EXPECT_TRUE(add.MouseDown(50, 50));
  EXPECT_EQ(aem::PolyAquifers(Container()).Count(), 1);
  const auto& messages = view_->Messages();
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(messages[messages.size() - 2], "Only one AQ element may be added per polygon per layer");
  // The tool asks for a point inside the polygon.
  EXPECT_EQ(messages.back(), "Element must be added inside a polygon.");

  aem::TheGraphicsWindow()->SetUnitsPerPixel(0.1);
  aem::MovePolyAQTool_c move(*view_, &kit_);
  move.GainCurToolFocus();
  move.MouseDown(5, 5);
  EXPECT_TRUE(z->IsSelected());
  move.MouseMoved(8, 8, true);
  move.MouseMoved(20, 8, true);
  EXPECT_EQ(z->Position(), Point2d(8, 8));
  move.MouseUp(30, 8);
  EXPECT_EQ(z->Position(), Point2d(8, 8));
  EXPECT_FALSE(z->IsSelected());
}

// The aquifer tools' refusals: a second "+GA" point on a layer whose point
// is set, and "+AQ" inside an AREL polygon; neither adds an element.
TEST_F(AquiferToolsTest, TheAquiferToolsRefusals) {
  Interface ui;
  aem::AddInfAQTool_c global(*view_, &kit_);
  global.MouseDown(100, 50);
  aem::InfAquifer_c* g = aem::InfAquifers(Container())[0];
  // Its reference point counts as set, as after the dialog's OK.
  const int layer = 1, set = 1;
  FTRANputrfset(&layer, &set);
  ASSERT_TRUE(g->IsReferencePointInitialized());
  Dialogs().Forget(g);
  const Point2d arel[] = {{200, 0}, {210, 0}, {210, 10}, {200, 10}};
  ASSERT_NE(aem::AddPolygon(Container(), arel, 4, "AREL"), nullptr);
  aem::AddPolyAQTool_c zone(*view_, &kit_);
  struct Case {
    const char* name;
    std::function<void()> click;
    const char* message;
    const char* title;
  };
  const Case cases[] = {
      {"second global point", [&] { EXPECT_TRUE(global.MouseDown(0, 0)); },
       "Only one Global Aquifer point can be added per layer.\n\nView or modify the existing point with the Edit "
       "tool.",
       "Error"},
      {"zone in an AREL polygon", [&] { EXPECT_FALSE(zone.MouseDown(205, 5)); },
       "AREL polygons may not contain Polygon-Aquifer points.", "Information"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t boxes = view_->Messages().size();
    const int depth = Dialogs().Depth();
    c.click();
    ASSERT_EQ(view_->Messages().size(), boxes + 1);
    EXPECT_EQ(view_->Messages().back(), c.message);
    EXPECT_EQ(view_->MessageNames().back().rfind(c.title, 0), 0u);
    EXPECT_EQ(aem::InfAquifers(Container()).Count(), 1);
    EXPECT_EQ(aem::PolyAquifers(Container()).Count(), 0);
    EXPECT_EQ(g->Position(), Point2d(100, 50));
    EXPECT_EQ(Dialogs().Depth(), depth) << "no dialog opened";
  }
}

// "GA" drags the current layer's global aquifer point picked within the
// pick distance and lets it go on release; a press beside it, or on the
// point of another layer, picks nothing.
TEST_F(AquiferToolsTest, TheGlobalAquiferPointIsDraggedOnItsLayerOnly) {
  KeepFocus({"laye 2", "retu"});
  Type("aqui");
  aem::TheGraphicsWindow()->SetUnitsPerPixel(1.0);
  aem::TheValues()->PutILayer(1);
  aem::AddInfAQTool_c add(*view_, &kit_);
  add.MouseDown(100, 50);
  aem::InfAquifer_c* a = aem::InfAquifers(Container())[0];
  ASSERT_EQ(a->Layer(), 1);
  ASSERT_EQ(a->Position(), Point2d(100, 50));
  Dialogs().Forget(a);
  aem::MoveInfAQTool_c move(*view_, &kit_);
  struct Case {
    const char* name;
    int layer;
    Point2d press, to, result;
  };
  const Case cases[] = {
      {"picked within the distance", 1, {104, 53}, {150, 80}, {150, 80}},
      {"beside it", 1, {170, 80}, {200, 200}, {150, 80}},
      {"on another layer", 2, {150, 80}, {0, 0}, {150, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    aem::TheValues()->PutILayer(c.layer);
    move.MouseDown(static_cast<float>(c.press.real()), static_cast<float>(c.press.imag()));
    EXPECT_EQ(a->IsSelected(), c.result == c.to);
    move.MouseMoved(static_cast<float>(c.to.real()), static_cast<float>(c.to.imag()), true);
    move.MouseUp(static_cast<float>(c.to.real()), static_cast<float>(c.to.imag()));
    EXPECT_EQ(a->Position(), c.result);
    EXPECT_FALSE(a->IsSelected());
  }
  aem::TheValues()->PutILayer(1);
}

// OK in the global aquifer dialog with a layer that does not fit under the
// one above it: the engine's stacking check refuses it before anything is
// stored, its lines are shown in "Global Aquifer Error" over the dialog, and
// the object keeps its values; Cancel then leaves the layer as it was, in
// the window and in the engine.
TEST_F(AquiferToolsTest, ALayerThatDoesNotStackShowsTheGlobalAquiferError) {
  KeepFocus({"laye 2", "laye 1", "perm 10", "thic 10", "base 0", "retu"});
  Type("aqui");
  aem::TheValues()->PutILayer(2);
  aem::AddInfAQTool_c add(*view_, &kit_);
  add.MouseDown(100, 50);
  aem::InfAquifer_c* a = nullptr;
  const auto& globals = aem::InfAquifers(Container());
  for (int i = 0; i < globals.Count(); ++i)
    if (globals[i]->Layer() == 2) a = globals[i];
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(Dialogs().Top(), a);
  const double base = a->Base(), thick = a->Thick(), perm = a->Perm();
  const int entered = a->LayerSet();
  Interface ui;
  const auto draw = [&] { Draw(); };
  for (int i = 0; i < 4; ++i) ui.Frame(draw);
  ASSERT_TRUE(Interface::PopupShown("Global Aquifer Properties"));
  auto* record = aem::FamilyRecord<aem::AquiferDialogState>(*Dialogs().TopRecord());
  ASSERT_NE(record, nullptr);
  // Layer 2 (its base where the engine added it, at -11) 30 thick reaches
  // up to 19, above layer 1's base at 0. The thickness is typed: the base's
  // field holds the keyboard.
  ASSERT_EQ(record->edit.base, -11.0f);
  record->edit.thick = 30.0f;
  record->edit.perm = 10.0f;
  record->edit.por = 0.3f;
  ui.Click(Button("Global Aquifer Properties", 0.25f), draw);
  for (int i = 0; i < 2; ++i) ui.Frame(draw);
  EXPECT_TRUE(Interface::PopupShown("Global Aquifer Error"));
  EXPECT_TRUE(Interface::PopupShown("Global Aquifer Properties"));
  EXPECT_EQ(record->edit.errorText,
            "Negative thickness of separating boundary found between\n"
            "aquifer  1 with base at   0.00000E+00 and\n"
            "aquifer  2 with base at  -1.10000E+01 and thickness   3.00000E+01.\n");
  EXPECT_EQ(a->Base(), base);
  EXPECT_EQ(a->Thick(), thick);
  EXPECT_EQ(a->Perm(), perm);
  EXPECT_EQ(a->LayerSet(), entered);
}

// "Aquifer Inhomogeneity Settings" keeps its fields at 1 or more while they
// are edited: stepped below 1 they stay at 1, and one step up from there
// gives 2 (not the 1 that OK's own limit would make of a 0).
TEST_F(AquiferToolsTest, TheSettingsWindowKeepsItsFieldsAtOneOrMore) {
  Interface ui;
  const auto draw = [this] { aem::ShowAquiferSettingsDialog(*view_); };
  aem::RequestAquiferSettingsDialog(*view_);
  for (int i = 0; i < 4; ++i) ui.Frame(draw);
  const char* title = "Aquifer Inhomogeneity Settings";
  ASSERT_TRUE(Interface::PopupShown(title));
  const ImGuiWindow* w = ImGui::FindWindowByName(title);
  const ImGuiStyle& style = ImGui::GetStyle();
  const float frame = ImGui::GetFrameHeight();
  // The step buttons of row r (1: order, 2: overspecification) after the
  // radio button's row, right of the field, as the library lays them out.
  const auto stepButton = [&](int row, bool up) {
    const float x0 = w->DC.CursorStartPos.x + style.IndentSpacing;
    const float field = aem::ImGuiCharsWidth(10.1f) - 2.0f * (frame + style.ItemInnerSpacing.x);
    const float x = x0 + field + style.ItemInnerSpacing.x + frame / 2 + (up ? frame + style.ItemInnerSpacing.x : 0.0f);
    const float y = w->DC.CursorStartPos.y + static_cast<float>(row) * (frame + style.ItemSpacing.y) + frame / 2;
    return ImVec2(x, y);
  };
  struct Case {
    int row, start;
  };
  for (const Case& c : {Case{1, 6}, Case{2, 4}}) {
    for (int i = 0; i < c.start + 2; ++i) ui.Click(stepButton(c.row, false), draw);
    ui.Click(stepButton(c.row, true), draw);
  }
  ui.Click(ImVec2(w->Pos.x + w->Size.x / 2, w->Pos.y + w->Size.y - style.WindowPadding.y - frame / 2), draw);
  EXPECT_FALSE(Interface::PopupShown(title));
  EXPECT_EQ(view_->Settings().doubletOrder, 2);
  EXPECT_EQ(view_->Settings().doubletOverspec, 2);
  EXPECT_TRUE(view_->Settings().autoGenerateDoublets);
}

// "Aquifer Inhomogeneity Settings" asks the engine's aquifer input of every
// step: a step to an order or overspecification it refuses (an order beyond
// 6 terms, more than 24 control points) does not happen, and the engine's
// words stand beside the field; OK stores what the steps reached. A number
// typed that the engine refuses, followed at once by OK, keeps the window
// open with the settings as they were.
TEST_F(AquiferToolsTest, TheSettingsWindowTakesNoValueTheEngineRefuses) {
  Interface ui;
  const auto draw = [this] { aem::ShowAquiferSettingsDialog(*view_); };
  const char* title = "Aquifer Inhomogeneity Settings";
  aem::AquiferSettingsDialogState& dialog = view_->DialogsRecord().aquiferSettings;
  const auto open = [&] {
    aem::RequestAquiferSettingsDialog(*view_);
    for (int i = 0; i < 4; ++i) ui.Frame(draw);
  };
  open();
  ASSERT_TRUE(Interface::PopupShown(title));
  const ImGuiWindow* w = ImGui::FindWindowByName(title);
  const ImGuiStyle& style = ImGui::GetStyle();
  const float frame = ImGui::GetFrameHeight();
  const float x0 = w->DC.CursorStartPos.x + style.IndentSpacing;
  const float field = aem::ImGuiCharsWidth(10.1f) - 2.0f * (frame + style.ItemInnerSpacing.x);
  const auto rowY = [&](int row) {
    return w->DC.CursorStartPos.y + static_cast<float>(row) * (frame + style.ItemSpacing.y) + frame / 2;
  };
  // Row 1 the order, row 2 the overspecification: the field, its steps.
  const auto step = [&](int row, bool up) {
    const float x = x0 + field + style.ItemInnerSpacing.x + frame / 2 + (up ? frame + style.ItemInnerSpacing.x : 0.0f);
    ui.Click(ImVec2(x, rowY(row)), draw);
  };
  const auto ok = [&] {
    ui.Click(ImVec2(w->Pos.x + aem::ImGuiCharsWidth(4.0f), w->Pos.y + w->Size.y - style.WindowPadding.y - frame / 2),
             draw);
  };
  struct Step {
    int row;
    bool up;
    int order, overspec;
    const char* note;
    const char* field;
  };
  const Step steps[] = {
      {1, true, 6, 4, "+++ORDER OF ZONE DOUBLETS MUST BE 1 TO 6+++", "Polynomial Order"},
      {2, true, 6, 4, "+++ORDER TIMES OVERSPECIFICATION OF ZONE DOUBLETS MUST NOT EXCEED 24+++", "Overspecification"},
      {1, false, 5, 4, "", "Polynomial Order"},
      {1, false, 4, 4, "", "Polynomial Order"},
      {2, true, 4, 5, "", "Overspecification"},
      {2, true, 4, 6, "", "Overspecification"},
      {2, true, 4, 6, "+++ORDER TIMES OVERSPECIFICATION OF ZONE DOUBLETS MUST NOT EXCEED 24+++", "Overspecification"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::to_string(s.row) + (s.up ? " up to " : " down to ") + std::to_string(s.order) + " " +
                 std::to_string(s.overspec));
    step(s.row, s.up);
    EXPECT_EQ(dialog.settings.order, s.order);
    EXPECT_EQ(dialog.settings.overspec, s.overspec);
    if (*s.note != '\0') {
      EXPECT_EQ(dialog.note.field, s.field);
      EXPECT_EQ(dialog.note.text, s.note);
    } else {
      EXPECT_TRUE(dialog.note.text.empty()) << dialog.note.text;
    }
  }
  ok();
  EXPECT_FALSE(Interface::PopupShown(title));
  EXPECT_EQ(view_->Settings().doubletOrder, 4);
  EXPECT_EQ(view_->Settings().doubletOverspec, 6);

  // Order 5 typed (5 x 6 = 30 control points) and OK at once.
  open();
  ASSERT_TRUE(Interface::PopupShown(title));
  ui.Click(ImVec2(x0 + field / 2, rowY(1)), draw);
  ImGui::GetIO().AddInputCharactersUTF8("5");
  ui.Frame(draw);
  ok();
  ui.Frame(draw);
  EXPECT_TRUE(Interface::PopupShown(title));
  EXPECT_EQ(dialog.note.field, "Polynomial Order");
  EXPECT_EQ(dialog.note.text, "+++ORDER TIMES OVERSPECIFICATION OF ZONE DOUBLETS MUST NOT EXCEED 24+++");
  EXPECT_EQ(view_->Settings().doubletOrder, 4);
  EXPECT_EQ(view_->Settings().doubletOverspec, 6);
}

// OK of "Aquifer Inhomogeneity" with no property ticked shows its error with
// an "OK" button; closing the error leaves the dialog open, nothing stored,
// for the user to tick a property.
TEST_F(AquiferToolsTest, OkWithNoPropertyTickedKeepsTheInhomogeneityDialogOpen) {
  Interface ui;
  Square(0, 0, 10, "SQ");
  aem::AddPolyAQTool_c add(*view_, &kit_);
  ASSERT_TRUE(add.MouseDown(5, 5));
  aem::PolyAquifer_c* z = aem::PolyAquifers(Container())[0];
  const auto draw = [&] { Draw(); };
  for (int i = 0; i < 4; ++i) ui.Frame(draw);
  ASSERT_TRUE(Interface::PopupShown("Aquifer Inhomogeneity"));
  ui.Click(Button("Aquifer Inhomogeneity", 0.5f), draw);
  for (int i = 0; i < 3; ++i) ui.Frame(draw);
  ASSERT_TRUE(Interface::PopupShown("Aquifer Inhomogeneity Error"));
  ui.PressEnter();
  ui.Frame(draw);
  ui.Frame(draw);
  EXPECT_FALSE(Interface::PopupShown("Aquifer Inhomogeneity Error"));
  EXPECT_TRUE(Interface::PopupShown("Aquifer Inhomogeneity"));
  EXPECT_EQ(Dialogs().Top(), z);
  EXPECT_EQ(z->NumProperties(), 0);
}

}  // namespace
