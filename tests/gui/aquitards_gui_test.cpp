// The aquitard tools and dialogs against the real engine: "+AT" adds a
// point of its mode on the current layer and side and opens its dialog,
// refuses leaky points where there is no separating bed and AREL
// polygons; the dialog keeps the untouched values and stores the typed
// ones; the right click toggles the first class near it; "AT" drags a
// point out of its polygon.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <string>

#include "gui/GraphicsWindow.h"
#include "gui/dialogs/DialogManager.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/Aquitards.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/TypeTable.h"
#include "gui/tools/AquitardTools.h"
#include "tests/gui/interface.h"
#include "tests/gui/model/test_objects.h"
#include "tests/gui/engine_model_fixture.h"

namespace {

using aem::Code;
using aem::Point2d;
using aem::Type;
using gui_test::Interface;
using gui_test::ToolHostTest;

// The tools are handed the fake host; the dialogs they open are pushed on
// its dialog manager, and its message boxes are recorded as "title: text".
class AquitardToolsTest : public ToolHostTest {
 protected:
  void SetUp() override {
    ToolHostTest::SetUp();
    if (HasFatalFailure()) return;
    // Two layers, layer 1 current.
    AddLayers(2);
    sq_ = model_test::AddSquare(Container(), 0, 0, 100, "SQ");
  }
  aem::AquitardStore& Store() { return aem::Aquitards(Container()); }
  void Side(int layer, int top) {
    aem::TheValues()->PutILayer(layer);
    aem::TheValues()->PutBoundary(top != 0 ? layer : layer + 1);
    Container().BuildLayerLists();
  }
  // The dialog's OK button: the last row of the popup, at its left.
  static ImVec2 OK(const char* popup) {
    const ImGuiWindow* w = ImGui::FindWindowByName(popup);
    return ImVec2(w->Pos.x + ImGui::GetStyle().WindowPadding.x + 4,
                  w->Pos.y + w->Size.y - ImGui::GetStyle().WindowPadding.y - ImGui::GetFrameHeight() / 2);
  }
  // The last message box: its title, then its text.
  std::string LastMessage() const { return host_.messages.back(); }

  aem::PolygonBase_c* sq_ = nullptr;
  aem::Toolkit_c kit_{"K"};
};

// With the bottom of layer 2 current a head point lies there, is in the
// current list at once and opens its dialog. The label typed into the
// first field (which selects "#1" when it takes the focus) is stored; the untouched delta and head keep their doubles;
// OK sends the family.
TEST_F(AquitardToolsTest, AHeadPointOnTheBottomOfLayer2AndItsDialog) {
  Side(2, 0);
  aem::AddATTool_c add(host_, &kit_);
  EXPECT_EQ(add.m_mode, Code(Type::HeadAquitard));
  EXPECT_TRUE(add.MouseDown(30, 40));
  ASSERT_EQ(Store().head.all.Count(), 1);
  aem::ATHead_c* h = Store().head.all[0];
  EXPECT_EQ(h->Layer(), 2);
  EXPECT_EQ(h->IsTop(), 0);
  EXPECT_EQ(h->Position(), Point2d(30, 40));
  EXPECT_EQ(h->Polygon(), sq_);
  EXPECT_DOUBLE_EQ(h->Value(), 20.0);
  EXPECT_EQ(Store().head.layer.Count(), 1);
  ASSERT_EQ(Dialogs().Top(), h);
  h->PutValue(33.3);
  h->PutDelta(0.1);

  Interface ui;
  const auto draw = [&] { Dialogs().ShowTopDialog(host_); };
  for (int i = 0; i < 4; ++i) ui.Frame(draw);
  ASSERT_TRUE(Interface::PopupShown("Surface Head Aquitard"));
  EXPECT_TRUE(h->IsSelected());
  for (char ch : std::string("7")) ImGui::GetIO().AddInputCharacter(static_cast<unsigned>(ch));
  ui.Frame(draw);
  ui.Frame(draw);
  ui.Click(OK("Surface Head Aquitard"), draw);
  EXPECT_EQ(Dialogs().Depth(), 0);
  EXPECT_FALSE(h->IsSelected());
  EXPECT_EQ(h->Label(), "7");
  EXPECT_EQ(h->Value(), 33.3);
  EXPECT_EQ(h->Delta(), 0.1);
  Send();
  EXPECT_EQ(FTRANatnfhea(), 1);
}

// Leaky points: on the bottom of layer 1 on bed 1; refused on the top of
// layer 1 and on the bottom of the lowest layer, where there is no bed.
// (The two points added lie on one bed, apart: the engine would void the
// second at the place of the first.)
TEST_F(AquitardToolsTest, LeakyPointsNeedASeparatingBed) {
  aem::AddATTool_c add(host_, &kit_);
  add.m_mode = Code(Type::LeakyAquitard);
  struct Case {
    int layer, top;
    int count;  // leaky points afterwards
  } cases[] = {{1, 1, 0}, {2, 0, 0}, {1, 0, 1}, {2, 1, 2}};
  for (const Case& k : cases) {
    Side(k.layer, k.top);
    const std::size_t before = host_.messages.size();
    add.MouseDown(10 + Store().leaky.all.Count(), 10);
    Dialogs().Forget(Dialogs().Top());
    EXPECT_EQ(Store().leaky.all.Count(), k.count) << k.layer << k.top;
    if (Store().leaky.all.Count() == k.count && k.count > 0) {
      EXPECT_EQ(Store().leaky.all[k.count - 1]->Layer(), 1);
    }
    if (host_.messages.size() > before) {
      EXPECT_EQ(LastMessage(),
                "Error: Resistivity points for leaky elements cannot be added to the current aquifer boundary.");
    } else {
      EXPECT_GT(k.count, 0);
    }
  }
}

// An AREL polygon takes no aquitard point.
TEST_F(AquitardToolsTest, AnARELPolygonIsRefused) {
  model_test::AddSquare(Container(), 200, 0, 50, "AREL", false);
  aem::AddATTool_c add(host_, &kit_);
  add.m_mode = Code(Type::ResAquitard);
  EXPECT_FALSE(add.MouseDown(210, 10));
  EXPECT_EQ(LastMessage(), "Error: AREL polygons may not contain aquitard (AT) points.");
  EXPECT_EQ(Store().res.all.Count(), 0);
}

// With the top of layer 2 current a resistance point of layer 2 and a
// leaky point of bed 1 are both shown; a right click near both toggles the
// resistance point only, a second one toggles it back.
TEST_F(AquitardToolsTest, TheRightClickTogglesTheResistancePointFirst) {
  aem::TheGraphicsWindow()->SetUnitsPerPixel(0.1);
  Side(2, 1);
  aem::AddATTool_c add(host_, &kit_);
  add.m_mode = Code(Type::LeakyAquitard);
  add.MouseDown(50, 50);
  add.m_mode = Code(Type::ResAquitard);
  add.MouseDown(50.2f, 50);
  ASSERT_EQ(Store().leaky.layer.Count(), 1);
  ASSERT_EQ(Store().res.layer.Count(), 1);
  aem::MoveATTool_c move(host_, &kit_);
  move.RightMouseDown(50.1f, 50);
  EXPECT_EQ(Store().res.all[0]->IsHighlighted(), 1);
  EXPECT_EQ(Store().leaky.all[0]->IsHighlighted(), 0);
  EXPECT_EQ(Store().res.highlighted.Count(), 1);
  add.RightMouseDown(50.1f, 50);
  EXPECT_EQ(Store().res.all[0]->IsHighlighted(), 0);
  EXPECT_EQ(Store().res.highlighted.Count(), 0);
}

// A dragged point is selected while it moves, may leave its polygon, and is
// registered at the release.
TEST_F(AquitardToolsTest, TheMoveToolDragsAPoint) {
  aem::TheGraphicsWindow()->SetUnitsPerPixel(0.1);
  Side(1, 1);
  aem::AddATTool_c add(host_, &kit_);
  add.m_mode = Code(Type::ResAquitard);
  add.MouseDown(10, 10);
  Dialogs().Forget(Dialogs().Top());
  aem::ATRes_c* r = Store().res.all[0];
  Send();
  aem::MoveATTool_c move(host_, &kit_);
  move.GainCurToolFocus();
  move.MouseDown(10, 10.5f);
  EXPECT_TRUE(r->IsSelected());
  move.MouseMoved(150, 20, true);
  EXPECT_EQ(r->Position(), Point2d(150, 20));
  move.MouseUp(160, 20);
  EXPECT_FALSE(r->IsSelected());
  EXPECT_EQ(r->Position(), Point2d(160, 20));
  EXPECT_TRUE(aem::TheValues()->Changed(5));
  // A press away from every point picks nothing.
  move.MouseDown(500, 500);
  move.MouseMoved(510, 500, true);
  move.MouseUp(510, 500);
  EXPECT_EQ(r->Position(), Point2d(160, 20));
}

}  // namespace
