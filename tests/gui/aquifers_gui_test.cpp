// The aquifer tools and dialogs against the real engine: "+GA" makes the
// layer's global aquifer and opens its dialog, whose fields store through
// single precision what changed and whose Cancel puts the object back;
// "+AQ" adds an inhomogeneity inside a polygon with the values in force
// there; "AQ" keeps a dragged point inside its polygon.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <vector>

#include "gui/GraphicsWindow.h"
#include "gui/dialogs/DialogManager.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/Aquifers.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/Polygons.h"
#include "gui/tools/AquiferTools.h"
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
  aem::ArrayContainer_c& Container() { return *aem::TheArrayContainer(); }
  aem::DialogManager& Dialogs() { return view_->Dialogs(); }
  void Draw() { Dialogs().ShowTopDialog(); }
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
  aem::AddInfAQTool_c add(&kit_);
  EXPECT_TRUE(add.MouseDown(100, 50));
  ASSERT_EQ(aem::InfAquifers(Container()).Count(), 1);
  aem::InfAquifer_c* a = aem::InfAquifers(Container())[0];
  EXPECT_EQ(a->Position(), Point2d(100, 50));
  a->PutPerm(10.3);
  a->PutThick(12.7);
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

// Cancel after the x coordinate was edited leaves the object where it was,
// and the engine's reference flag as the object's.
TEST_F(AquiferToolsTest, CancelPutsTheGlobalAquiferBack) {
  Interface ui;
  aem::AddInfAQTool_c add(&kit_);
  add.MouseDown(100, 50);
  aem::InfAquifer_c* a = aem::InfAquifers(Container())[0];
  const auto draw = [&] { Draw(); };
  for (int i = 0; i < 4; ++i) ui.Frame(draw);
  a->EditedPosition() = Point2d(300, 50);
  ui.Frame(draw);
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
  aem::AddPolyAQTool_c add(&kit_);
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
  aem::MovePolyAQTool_c move(&kit_);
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

// OK of "Aquifer Inhomogeneity" with no property ticked shows its error with
// an "OK" button; closing the error leaves the dialog open, nothing stored,
// for the user to tick a property.
TEST_F(AquiferToolsTest, OkWithNoPropertyTickedKeepsTheInhomogeneityDialogOpen) {
  Interface ui;
  Square(0, 0, 10, "SQ");
  aem::AddPolyAQTool_c add(&kit_);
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
