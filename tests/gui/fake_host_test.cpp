// Tools and dialogs driven without a view: a small fake host records what
// they ask of the program (the camera, the trace module, the command queue,
// the grid, the console's lines, the Escape key) and answers with the state
// each case sets.
#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/command/common.h"
#include "engine/trace/trace.h"
#include "gui/dialogs/ResultsDialogs.h"
#include "gui/host/Host.h"
#include "gui/model/NuvekValues.h"
#include "gui/tools/BasicTools.h"
#include "gui/tools/Toolkit.h"
#include "gui/ui/ImGuiUtil.h"
#include "tests/gui/interface.h"
#include "tests/gui/model/model_scope.h"

namespace fake_host_test {

class FakeHost : public aem::Host_c {
 public:
  aem::ArrayContainer_c* Container() override { return nullptr; }
  void QueueCommand(std::string_view command) override { queued.emplace_back(command); }
  void RunTrace(std::string_view command) override { traces.emplace_back(command); }
  void RepeatTrace() override { ++repeats; }
  bool SectionMode() const override { return section; }
  bool SectionInputMode() const override { return sectionInput; }
  bool LeaveTrace() override {
    const bool was = inTrace;
    inTrace = false;
    return was;
  }
  void ReturnToTrace() override {
    inTrace = true;
    ++traceReturns;
  }
  void PrintLine(std::string_view text) override { lines.emplace_back(text); }
  void PanView(double x, double y) override { pans.emplace_back(x, y); }
  void ShowMoveCursor(bool on) override { cursor.push_back(on); }
  void EndCurrentTool() override { ++toolsEnded; }
  aem::GridChoice Grid() const override { return grid; }
  void PutGrid(const aem::GridChoice& g) override { grid = g; }
  bool TakeEscape() override { return std::exchange(escape, false); }
  bool DrawOneFrame() override {
    ++framesDrawn;
    return drawing;
  }
  bool MenuBarShown() const override { return menuBar; }

  bool section = false, sectionInput = false, inTrace = false, escape = false, drawing = true, menuBar = false;
  int repeats = 0, traceReturns = 0, toolsEnded = 0, framesDrawn = 0;
  aem::GridChoice grid;
  std::vector<std::string> queued, traces, lines;
  std::vector<std::pair<double, double>> pans;
  std::vector<bool> cursor;
};

// The fake registered as the host, with the engine's layer values held by
// a stand-in for the view; no view.
class FakeHostTest : public ::testing::Test {
 protected:
  void SetUp() override { aem::SetHost(&host_); }
  void TearDown() override { aem::SetHost(nullptr); }
  FakeHost host_;
  model_test::ModelScope scope_;
};

TEST_F(FakeHostTest, ZoomToolPansTheCameraOnlyWhileTheButtonIsDown) {
  aem::Toolkit_c kit("K");
  aem::ZoomTool zoom(&kit);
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
    aem::SetHost(&host);
    host.section = c.section;
    host.sectionInput = c.sectionInput;
    const int kept = nuvek::TRACESETTINGS.CURSORON;
    nuvek::TRACESETTINGS.CURSORON = nuvek::LOGICAL(c.cursorOn);
    aem::Toolkit_c kit("K");
    aem::TraceTool_c trace(&kit);
    trace.m_elevation = 12.5f;
    const bool taken = trace.MouseDown(10.0f, 20.0f);
    nuvek::TRACESETTINGS.CURSORON = kept;
    SCOPED_TRACE(::testing::Message() << "section " << c.section << ", input " << c.sectionInput << ", cursor "
                                      << c.cursorOn);
    EXPECT_EQ(taken, !c.traces.empty());
    EXPECT_EQ(host.traces, c.traces);
    EXPECT_EQ(host.toolsEnded, c.toolsEnded);
  }
  aem::SetHost(&host_);
}

TEST_F(FakeHostTest, CrossToolRepeatsTheTraceCommandOnARightClick) {
  aem::Toolkit_c kit("K");
  aem::CrossTool_c cross(&kit);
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
    aem::ZoomTool zoom(&kit);
    kit.AddTool(&zoom);
    ASSERT_TRUE(kit.SetCurTool("Z"));
    bool open = true;
    host_.escape = escape;
    ui.Frame([&] { kit.Show(&open); });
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
    aem::SetHost(&host);
    host.inTrace = inTrace;
    host.grid = {3, -1, -1};
    aem::PutGridSize(37);
    ASSERT_TRUE(aem::MakeGrid());
    EXPECT_EQ(host.queued, std::vector<std::string>{"grid 37"});
    EXPECT_EQ(host.grid.kindIndex, 3);
    EXPECT_EQ(host.grid.layer, scope_.values->Layer());
    EXPECT_EQ(host.grid.boundary, scope_.values->Boundary());
    EXPECT_EQ(host.inTrace, inTrace);
    EXPECT_EQ(host.traceReturns, inTrace ? 1 : 0);
  }
  aem::SetHost(&host_);
}

// In section mode neither the grid nor the contours are made; without a
// host nothing is made either.
TEST_F(FakeHostTest, SectionModeRefusesGridAndContours) {
  host_.section = true;
  host_.grid = {3, 2, 1};
  EXPECT_FALSE(aem::MakeGrid());
  EXPECT_FALSE(aem::PlotContours());
  EXPECT_TRUE(host_.queued.empty());
  EXPECT_TRUE(host_.lines.empty());
  EXPECT_EQ(host_.grid.layer, 2);
  aem::SetHost(nullptr);
  EXPECT_FALSE(aem::MakeGrid());
  EXPECT_FALSE(aem::PlotContours());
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
    EXPECT_EQ(aem::GridMatchesLayer(&c.layer, &c.boundary), c.matches)
        << "kind " << c.kind << ", layer " << c.layer << ", boundary " << c.boundary;
  }
}

// The widget helpers ask the host too: the menu bar's height counts only
// while the host shows the bar; a box waited for gets ten frames at most,
// none after the host stops drawing, and none without a host.
TEST_F(FakeHostTest, WidgetHelpersAskTheHost) {
  gui_test::Interface ui;
  ui.Frame([&] {
    host_.menuBar = false;
    EXPECT_EQ(aem::ImGuiMenuBarHeight(), 0.0f);
    host_.menuBar = true;
    EXPECT_FLOAT_EQ(aem::ImGuiMenuBarHeight(),
                    ImGui::GetTextLineHeight() + 2.0f * ImGui::GetStyle().FramePadding.y);
  });
  aem::DrawFramesUntilOnScreen("Never Drawn");
  EXPECT_EQ(host_.framesDrawn, 10);
  host_.drawing = false;
  host_.framesDrawn = 0;
  aem::DrawFramesUntilOnScreen("Never Drawn");
  EXPECT_EQ(host_.framesDrawn, 1);
  aem::SetHost(nullptr);
  ui.Frame([&] { EXPECT_EQ(aem::ImGuiMenuBarHeight(), 0.0f); });
}

}  // namespace fake_host_test
