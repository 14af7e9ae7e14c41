// Tools and dialogs driven without a view, through the fake host
// (tests/gui/fake_host.h) they are handed.
#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/command/common.h"
#include "engine/trace/trace.h"
#include "gui/dialogs/ResultsDialogs.h"
#include "gui/host/Host.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/Point2d.h"
#include "gui/tools/AddPointTool.h"
#include "gui/tools/BasicTools.h"
#include "gui/tools/Toolkit.h"
#include "gui/ui/ImGuiUtil.h"
#include "tests/gui/fake_host.h"
#include "tests/gui/interface.h"
#include "tests/gui/model/model_scope.h"

namespace fake_host_test {

using gui_test::FakeHost;

// The fake host handed to the tools and dialogs, with the engine's layer
// values held by a stand-in for the view; no view.
class FakeHostTest : public ::testing::Test {
 protected:
  void SetUp() override { host_.values = scope_.values.get(); }
  FakeHost host_;
  model_test::ModelScope scope_;
};

TEST_F(FakeHostTest, ZoomToolPansTheCameraOnlyWhileTheButtonIsDown) {
  aem::Toolkit_c kit("K");
  aem::ZoomTool zoom(host_, &kit);
  zoom.MouseDown(1.0f, 2.0f);
  zoom.MouseMoved(3.0f, 4.0f, true);
  zoom.MouseMoved(5.0f, 6.0f, false);
  zoom.MouseUp(5.0f, 6.0f);
  EXPECT_EQ(host_.pans, (std::vector<std::pair<double, double>>{{3.0, 4.0}}));
  EXPECT_EQ(host_.cursor, (std::vector<bool>{true, false}));
}

// The trace tool's click runs its command in the trace module: with the
// elevation outside section mode, bare in it; refused while the section's
// input is awaited, and refused with the tool put down while the trace
// cursor is off.
TEST_F(FakeHostTest, TraceToolRunsItsCommandThroughTheHost) {
  const struct {
    bool section, sectionInput, cursorOn;
    std::vector<std::string> traces;
    int toolsEnded;
  } cases[] = {
      {false, false, true, {"trace 12.5"}, 0},
      {true, false, true, {"trace"}, 0},
      {false, true, true, {}, 0},
      {false, false, false, {}, 1},
  };
  for (const auto& c : cases) {
    FakeHost host;
    host.section = c.section;
    host.sectionInput = c.sectionInput;
    const int kept = nuvek::TRACESETTINGS.CURSORON;
    nuvek::TRACESETTINGS.CURSORON = nuvek::LOGICAL(c.cursorOn);
    aem::Toolkit_c kit("K");
    aem::TraceTool_c trace(host, &kit);
    trace.m_elevation = 12.5f;
    const bool taken = trace.MouseDown(10.0f, 20.0f);
    nuvek::TRACESETTINGS.CURSORON = kept;
    SCOPED_TRACE(::testing::Message() << "section " << c.section << ", input " << c.sectionInput << ", cursor "
                                      << c.cursorOn);
    EXPECT_EQ(taken, !c.traces.empty());
    EXPECT_EQ(host.traces, c.traces);
    EXPECT_EQ(host.toolsEnded, c.toolsEnded);
  }
}

TEST_F(FakeHostTest, CrossToolRepeatsTheTraceCommandOnARightClick) {
  aem::Toolkit_c kit("K");
  aem::CrossTool_c cross(host_, &kit);
  cross.MouseDown(1.0f, 1.0f);
  EXPECT_EQ(host_.repeats, 0);
  cross.RightMouseDown(1.0f, 1.0f);
  EXPECT_EQ(host_.repeats, 1);
  EXPECT_TRUE(host_.traces.empty());
}

// Escape in a frame puts the toolkit's current tool down and is taken;
// without it the tool stays.
TEST_F(FakeHostTest, EscapePutsTheToolkitsToolDown) {
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "no Escape");
    gui_test::Interface ui;
    aem::Toolkit_c kit("K");
    aem::ZoomTool zoom(host_, &kit);
    kit.AddTool(&zoom);
    ASSERT_TRUE(kit.SetCurTool("Z"));
    bool open = true;
    host_.escape = escape;
    ui.Frame([&] { kit.Show(host_, &open); });
    EXPECT_EQ(kit.CurTool(), escape ? nullptr : &zoom);
    EXPECT_FALSE(host_.escape);
    EXPECT_TRUE(open);
  }
}

// "Grid" queues the grid command for the current layer and side, with the
// kind chosen kept, and leaves the trace module only for the command's
// queuing.
TEST_F(FakeHostTest, GridIsQueuedForTheCurrentLayer) {
  for (const bool inTrace : {false, true}) {
    SCOPED_TRACE(inTrace ? "in TRACE" : "not in TRACE");
    FakeHost host;
    host.values = scope_.values.get();
    host.trace = inTrace;
    host.grid = {3, -1, -1};
    aem::PutGridSize(host, 37);
    ASSERT_TRUE(aem::MakeGrid(host));
    EXPECT_EQ(host.queued, std::vector<std::string>{"grid 37"});
    EXPECT_EQ(host.grid.kindIndex, 3);
    EXPECT_EQ(host.grid.layer, scope_.values->Layer());
    EXPECT_EQ(host.grid.boundary, scope_.values->Boundary());
    EXPECT_EQ(host.trace, inTrace);
    EXPECT_EQ(host.traceReturns, inTrace ? 1 : 0);
  }
}

// In section mode neither the grid nor the contours are made, with their
// messages; without layer values no grid is made and the trace module is
// not left.
TEST_F(FakeHostTest, SectionModeRefusesGridAndContours) {
  host_.section = true;
  host_.grid = {3, 2, 1};
  EXPECT_FALSE(aem::MakeGrid(host_));
  EXPECT_FALSE(aem::PlotContours(host_));
  EXPECT_TRUE(host_.queued.empty());
  EXPECT_TRUE(host_.lines.empty());
  EXPECT_EQ(host_.grid.layer, 2);
  EXPECT_EQ(host_.messages,
            (std::vector<std::string>{"Error: Cannot create a grid while in section mode.",
                                      "Error: Contour plots cannot be generated while in section mode."}));
  host_.section = false;
  host_.trace = true;
  host_.values = nullptr;
  EXPECT_FALSE(aem::MakeGrid(host_));
  EXPECT_TRUE(host_.queued.empty());
  EXPECT_TRUE(host_.trace);
}

// The last grid belongs to a layer; a grid of a quantity of one side of a
// layer (leakage, the kinds 5 to 9, 17 and 18) to that side too.
TEST_F(FakeHostTest, GridMatchesTheLayerAndForSideQuantitiesTheSide) {
  const struct {
    int kind, layer, boundary;
    bool matches;
  } cases[] = {
      {0, 2, 0, true}, {0, 3, 1, false}, {0, 2, 1, true},  {5, 2, 1, true},
      {5, 2, 0, false}, {9, 2, 0, false}, {17, 2, 0, false}, {18, 3, 1, false}, {4, 2, 0, true},
  };
  for (const auto& c : cases) {
    host_.grid = {c.kind, 2, 1};
    EXPECT_EQ(aem::GridMatchesLayer(host_, &c.layer, &c.boundary), c.matches)
        << "kind " << c.kind << ", layer " << c.layer << ", boundary " << c.boundary;
  }
}

// The widget helpers take what they need of the host as arguments: the
// menu bar's height counts only while the host shows the bar; a box waited
// for gets ten frames at most, none after the host stops drawing.
TEST_F(FakeHostTest, WidgetHelpersTakeWhatTheHostGives) {
  gui_test::Interface ui;
  ui.Frame([&] {
    host_.menuBar = false;
    EXPECT_EQ(aem::ImGuiMenuBarHeight(host_.MenuBarShown()), 0.0f);
    host_.menuBar = true;
    EXPECT_FLOAT_EQ(aem::ImGuiMenuBarHeight(host_.MenuBarShown()),
                    ImGui::GetTextLineHeight() + 2.0f * ImGui::GetStyle().FramePadding.y);
  });
  const auto drawOneFrame = [this] { return host_.DrawOneFrame(); };
  aem::DrawFramesUntilOnScreen("Never Drawn", drawOneFrame);
  EXPECT_EQ(host_.framesDrawn, 10);
  host_.drawing = false;
  host_.framesDrawn = 0;
  aem::DrawFramesUntilOnScreen("Never Drawn", drawOneFrame);
  EXPECT_EQ(host_.framesDrawn, 1);
}

}  // namespace fake_host_test

namespace fake_host_test {

// The family's toggle the add-point tool's right click asks, with where
// and within what it was asked.
struct Toggled {
  static inline std::vector<std::pair<aem::Point2d, double>> calls;
  static inline bool takes = false;
  static bool At(aem::ArrayContainer_c&, const aem::Point2d& p, double tolerance) {
    calls.emplace_back(p, tolerance);
    return takes;
  }
};

class TogglingTool : public aem::AddPointTool_c {
 public:
  TogglingTool(aem::Host_c& host, bool highlights) : AddPointTool_c("T", host, nullptr), m_highlights(highlights) {}
  bool MouseDown(double, double) override { return true; }

 protected:
  aem::HighlightAtFn FamilyHighlight() const override { return m_highlights ? Toggled::At : nullptr; }

 private:
  bool m_highlights;
};

// The add-point tools' right click asks the family's toggle at the click
// within ten pixels of the host, and only with a container; a family whose
// objects take no highlight is not asked; the click is always taken.
TEST(AddPointTool, TheRightClickAsksTheFamilyWithinTenPixels) {
  const struct {
    bool container, highlights;
    std::size_t calls;
  } cases[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "container " << c.container << ", highlights " << c.highlights);
    FakeHost host;
    aem::ArrayContainer_c container;
    host.container = c.container ? &container : nullptr;
    host.pixel = 0.25;
    Toggled::calls.clear();
    Toggled::takes = true;
    TogglingTool tool(host, c.highlights);
    EXPECT_TRUE(tool.RightMouseDown(3.5, -2.0));
    ASSERT_EQ(Toggled::calls.size(), c.calls);
    if (c.calls == 1) {
      EXPECT_EQ(Toggled::calls[0].first, aem::Point2d(3.5, -2.0));
      EXPECT_EQ(Toggled::calls[0].second, 2.5);
    }
  }
}

}  // namespace fake_host_test
