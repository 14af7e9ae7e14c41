// The layer dialog: its column of layer and boundary buttons, the clicks
// that change the engine's current layer and boundary, the question that
// adds a layer and the boxes that refuse a click, the tooltips, and the
// "Layer" window clicked with the pointer. The dialog is handed a small fake
// host that holds the engine's model values; only the question, which the
// view itself asks and the user answers in the view's popup, needs a whole
// view.
#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "gui/NuvekView.h"
#include "gui/dialogs/LayerDialog.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/NuvekValues.h"
#include "gui/ui/ImGuiUtil.h"
#include "tests/gui/engine_model_fixture.h"
#include "tests/gui/fake_host.h"
#include "tests/gui/interface.h"
#include "tests/gui/shell_fixture.h"

namespace {

using aem::LayerBox;
using aem::LayerButton;
using gui_test::Interface;
using gui_test::ShellTest;

class LayerDialogTest : public gui_test::EngineModelTest {
 protected:
  void SetUp() override {
    EngineModelTest::SetUp();
    host_.container = &Container();
    host_.values = &Values();
    host_.window = scope_.window.get();
  }
  // A model of n layers, layer `current` current.
  void Layers(int n, int current) {
    AddLayers(n);
    Values().PutILayer(current);
    ASSERT_EQ(Values().INumOfLayers(), n);
  }
  // The column as text: "B1" for boundary 1, "L1" for layer 1, a star
  // after the selected ones.
  std::vector<std::string> Column() {
    std::vector<std::string> texts;
    for (const LayerButton& b : aem::LayerColumn(host_, Values()))
      texts.push_back((b.boundary ? "B" : "L") + std::to_string(b.number) + (b.selected ? "*" : ""));
    return texts;
  }
  int Layer() { return Values().Layer(); }
  int Boundary() { return Values().Boundary(); }

  gui_test::FakeHost host_;
};

using Texts = std::vector<std::string>;

TEST_F(LayerDialogTest, TheColumnShowsTheLayersAndTheirBoundaries) {
  Layers(2, 2);
  EXPECT_EQ(Column(), (Texts{"B1", "L1", "B2*", "L2*", "B3", "L3", "B4"}));
  aem::SetShowBottomBoundary(host_, false);
  EXPECT_EQ(Column(), (Texts{"B1", "L1", "B2*", "L2*", "B3", "L3"}));
}

TEST_F(LayerDialogTest, AModelOfMoreLayersThanShownShowsThemAll) {
  Layers(5, 1);
  EXPECT_EQ(Column().size(), 11u);
  EXPECT_EQ(aem::NumLayersToShow(host_), 5);
  EXPECT_TRUE(aem::LayerDialogRefitRequested(host_));
}

TEST_F(LayerDialogTest, ABoundaryOfTheCurrentLayerIsChosenAnotherRefused) {
  Layers(2, 2);
  Column();
  aem::ClickLayerBoundary(host_, Values(), 3, true);
  EXPECT_EQ(Boundary(), 3);
  EXPECT_EQ(Layer(), 2);
  EXPECT_STREQ(Values().BoundaryName(), "bottom");
  EXPECT_EQ(Column(), (Texts{"B1", "L1", "B2", "L2*", "B3*", "L3", "B4"}));
  aem::ClickLayerBoundary(host_, Values(), 2, true);
  EXPECT_EQ(Boundary(), 2);
  aem::ClickLayerBoundary(host_, Values(), 4, true);
  EXPECT_EQ(Boundary(), 2);
  EXPECT_TRUE(aem::LayerBoxToOpen(host_, LayerBox::BoundaryError));
  EXPECT_EQ(aem::LayerBoxText(host_, LayerBox::BoundaryError),
            "The selected aquifer boundary must be in contact with the current aquifer layer.\n\nPlease select the "
            "desired layer first, then select the boundary.");
  // Deselecting the current top boundary changes nothing.
  aem::ClickLayerBoundary(host_, Values(), 2, false);
  EXPECT_EQ(Boundary(), 2);
}

// A layer change keeps a bottom boundary that touches the new layer.
TEST_F(LayerDialogTest, ALayerIsChosenWithItsBoundary) {
  Layers(3, 2);
  Column();
  aem::ClickLayerBoundary(host_, Values(), 3, true);
  aem::ClickLayer(host_, Values(), 3);
  EXPECT_EQ(Layer(), 3);
  EXPECT_EQ(Boundary(), 3) << "boundary 3 is the top of layer 3";
  aem::ClickLayer(host_, Values(), 1);
  EXPECT_EQ(Layer(), 1);
  EXPECT_EQ(Boundary(), 1);
}

TEST_F(LayerDialogTest, HidingTheCurrentBottomBoundaryChoosesTheTop) {
  Layers(3, 3);
  Column();
  aem::ClickLayerBoundary(host_, Values(), 4, true);
  ASSERT_EQ(Boundary(), 4);
  aem::SetShowBottomBoundary(host_, false);
  EXPECT_EQ(Layer(), 3);
  EXPECT_EQ(Boundary(), 3);
}

TEST_F(LayerDialogTest, Tooltips) {
  Layers(3, 2);
  Column();
  struct Case {
    bool boundary, selected;
    int k;
    const char* tip;
  };
  const Case cases[] = {
      {true, true, 2, "Current aquifer boundary is top of layer 2\n(separating bed 1)"},
      {true, false, 3, "Set aquifer boundary to bottom of layer 2\n(separating bed 2)"},
      {true, false, 1, "Set this boundary by switching to layer 1"},
      {true, false, 4, "Set this boundary by switching to layer 3"},
      {false, true, 2, "Current aquifer layer is 2"},
      {false, false, 3, "Set aquifer layer to 3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.boundary ? aem::LayerDialogBoundaryTip(host_, Values(), c.selected, c.k)
                         : aem::LayerDialogLayerTip(Values(), c.selected, c.k),
              c.tip);
  Values().PutILayer(1);
  EXPECT_EQ(aem::LayerDialogBoundaryTip(host_, Values(), false, 1), "Set aquifer boundary to top of layer 1");
  EXPECT_EQ(aem::LayerDialogBoundaryTip(host_, Values(), false, 3), "Set this boundary by switching to layer 2 or 3");
}

// The window at the lower left of the display: a click on the button of
// layer 2 makes it current, one on boundary 3 below it then its bottom.
TEST_F(LayerDialogTest, TheWindowsButtonsAreClicked) {
  Layers(2, 1);
  Interface ui;
  bool open = true;
  const auto draw = [&] { aem::ShowLayerDialog(host_, &open); };
  for (int i = 0; i < 3; ++i) ui.Frame(draw);
  const ImGuiWindow* w = ImGui::FindWindowByName("Layer");
  ASSERT_NE(w, nullptr);
  EXPECT_FLOAT_EQ(w->Pos.x, 0.0f);
  EXPECT_NEAR(w->Pos.y + w->Size.y, ImGui::GetIO().DisplaySize.y, 0.5f);
  // The buttons' places from the window's own sizes, as the layout puts
  // them: a layer block high, half of one for a boundary (sizes rounded to
  // whole pixels), each row followed by the item spacing and started on a
  // whole pixel.
  const float b = std::trunc(aem::ImGuiSeparatorTextBorderSize(host_.ScaleFactor()));
  const float block = std::round(aem::ImGuiCellsSize(4.44f, 1.54f).y + 2.0f * b);
  const float half = std::round(0.5f * (aem::ImGuiCellsSize(4.44f, 1.54f).y + 2.0f * b));
  const float spacing = aem::ImGuiCellsSize(0.6f, 0.3f).y;
  std::vector<float> centres;  // B1, L1, B2, L2, B3, ...
  float y = w->DC.CursorStartPos.y;
  for (int i = 0; i < 7; ++i) {
    const float h = i % 2 == 0 ? half : block;
    centres.push_back(y + 0.5f * h);
    y = std::floor(y + h + spacing);
  }
  const float x = w->DC.CursorStartPos.x + 10.0f;
  const float layer2 = centres[3], boundary3 = centres[4];
  // The pointer rests on the button two frames longer than a click's own:
  // the window takes it as hovered only then.
  const auto click = [&](ImVec2 p) {
    ImGui::GetIO().MousePos = p;
    ui.Frame(draw);
    ui.Frame(draw);
    ui.Click(p, draw);
  };
  click(ImVec2(x, layer2));
  EXPECT_EQ(Layer(), 2);
  click(ImVec2(x, boundary3));
  EXPECT_EQ(Boundary(), 3);
  EXPECT_TRUE(open);
}

// The question that adds a layer is the view's: it waits in the view's queue
// and the user answers it in the view's popup.
class LayerQuestionTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Start();
  }
  // A model of n layers, layer `current` current.
  void Layers(int n, int current) {
    KeepFocus({"laye " + std::to_string(n), "retu"});
    Type("aqui");
    aem::TheValues()->PutILayer(current);
    ASSERT_EQ(aem::TheValues()->INumOfLayers(), n);
  }
  // The column, which records the current layer and boundary.
  std::vector<std::string> Column() const {
    std::vector<std::string> texts;
    for (const LayerButton& b : aem::LayerColumn(*view_, *view_->Values()))
      texts.push_back((b.boundary ? "B" : "L") + std::to_string(b.number) + (b.selected ? "*" : ""));
    return texts;
  }
  static int Layer() { return aem::TheValues()->Layer(); }
};

TEST_F(LayerQuestionTest, TheLayerBelowTheModelIsAddedAfterTheQuestion) {
  Layers(2, 1);
  Column();
  aem::ClickLayer(*view_, *view_->Values(), 4);
  EXPECT_TRUE(aem::LayerBoxToOpen(*view_, LayerBox::LayerError));
  EXPECT_EQ(aem::LayerBoxText(*view_, LayerBox::LayerError), "Layer 3 must be added before adding Layer 4.");
  EXPECT_TRUE(view_->Questions().empty());

  Interface ui;
  for (int answer : {1, 0}) {
    aem::ClickLayer(*view_, *view_->Values(), 3);
    ASSERT_EQ(view_->Questions().size(), 1u);
    EXPECT_EQ(view_->Questions().front(), "This will add Layer 3 to the model.\n\nAre you sure?");
    EXPECT_EQ(view_->QuestionNames().front(), "Add New Layer?");
    ASSERT_TRUE(ui.AnswerQuestion(view_->QuestionNames().front(), answer, [this] { view_->ShowMessages(); }));
    aem::TakeAddLayerAnswer(*view_, *view_->Values());
    if (answer == 1) {
      EXPECT_EQ(aem::TheValues()->INumOfLayers(), 2) << "No";
      EXPECT_EQ(Layer(), 1);
      EXPECT_FALSE(aem::LayerBoxToOpen(*view_, LayerBox::LayerInformation));
    }
  }
  EXPECT_EQ(aem::TheValues()->INumOfLayers(), 3);
  EXPECT_EQ(Layer(), 3);
  EXPECT_TRUE(aem::LayerBoxToOpen(*view_, LayerBox::LayerInformation));
  EXPECT_EQ(aem::LayerBoxText(*view_, LayerBox::LayerInformation),
            "Layer 3 has been added to the model.\n\nPlease set the reference point and aquifer properties for Layer 3 "
            "with the +GA tool.");
}

}  // namespace
