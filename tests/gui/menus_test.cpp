// The menus' items run as a click runs them: each item's action, its check
// mark and whether it is enabled; the tools' options-window switches and the
// tool tips' setting; the test questions asked inside and
// outside the frame's drawing; the layer count typed into the Layers menu;
// the two testing items that end the program.
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "gui/app/FileBrowser.h"
#include "gui/app/Settings.h"
#include "gui/dialogs/AquiferDialogs.h"
#include "gui/dialogs/LayerDialog.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/ShellSettings.h"
#include "gui/tools/CurviTools.h"
#include "gui/tools/Toolkit.h"
#include "gui/tools/WellTools.h"
#include "tests/gui/interface.h"
#include "tests/gui/shell_fixture.h"

namespace {

using gui_test::Interface;
using gui_test::ShellTest;
using Lines = std::vector<std::string>;

class MenusTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Start();
  }
  void Testing() {
    aem::StartupSettings s;
    s.testing = true;
    view_->ApplySettings(s);
  }
  bool Run(const char* menu, const char* label) { return view_->RunMenuItem(menu, label); }
  // The pending message boxes answered with Enter, one by one.
  void CloseMessages() {
    for (int i = 0; i < 20 && !view_->Messages().empty(); ++i) {
      ui_.PressEnter();
      ui_.Frame([this] { view_->ShowMessages(); });
    }
    ASSERT_TRUE(view_->Messages().empty());
  }
  Interface ui_;
};

// The labels of each menu's table, in the order the menus show them.
TEST_F(MenusTest, EachMenuListsItsItemsInOrder) {
  EXPECT_EQ(view_->MenuLabels("Project"), (Lines{"Open", "Save", "Save As", "Save As (Selected)", "Load Basemap",
                                                 "Stop Recording Events", "Exit"}));
  EXPECT_EQ(view_->MenuLabels("Edit"), (Lines{"Delete Selected Objects", "Un-Select All Objects"}));
  EXPECT_EQ(view_->MenuLabels("View"),
            (Lines{"Input Tools (F1)", "Results Tools (F2)", "Layer Dialog (F3)", "NUVEK Console (F5)",
                   "Shortcuts (F6)", "Show Basemap (F7)", "Clear Contour Plot", "Clear Results Activity"}));
  EXPECT_EQ(view_->MenuLabels("Settings"),
            (Lines{"Auto-Toggle Results Mode", "Auto-Toggle Results Activity", "Show Tool Tips", "Wells",
                   "Aquifer Inhomogeneity", "Curvilinear Strings"}));
  EXPECT_EQ(view_->MenuLabels("Wells"), (Lines{"Show '+WL' Tool Dialog"}));
  EXPECT_EQ(view_->MenuLabels("Curvilinear Strings"),
            (Lines{"Show '+S' Tool Dialog", "Show 'S' Tool Dialog", "Show '+SD' Tool Dialog"}));
  // A submenu's row opens its submenu only: it is no item to run.
  EXPECT_FALSE(Run("Settings", "Curvilinear Strings"));
  EXPECT_EQ(view_->MenuLabels("Utilities"), (Lines{"Solve Dialog", "Grid Dialog", "Plot Dialog", "Transform Basemap"}));
  EXPECT_EQ(view_->MenuLabels("Testing"),
            (Lines{"Test Yes/No Question inside render loop", "Test Yes/No Question outside render loop",
                   "Test Aquifer Settings", "Test Edit Tool", "Test ImGui Demo", "Test Nuvek Assert", "Test Dump Model"}));
  EXPECT_FALSE(Run("Project", "No Such Item"));
}

// The items that switch a flag: clicked twice, the flag and the check mark
// go one way and back.
TEST_F(MenusTest, CheckItemsToggleTheirFlags) {
  struct Case {
    const char* menu;
    const char* label;
    std::function<bool()> flag;
  };
  aem::NuvekView* v = view_;
  const Case cases[] = {
      {"View", "Layer Dialog (F3)", [v] { return v->ShowsLayerDialog(); }},
      {"View", "NUVEK Console (F5)", [v] { return v->ShowsConsole(); }},
      {"View", "Shortcuts (F6)", [v] { return v->ShowsShortcuts(); }},
      {"Settings", "Auto-Toggle Results Mode", [v] { return v->Settings().autoToggleResultsMode; }},
      {"Settings", "Auto-Toggle Results Activity", [v] { return v->AutoToggleResultsActivity(); }},
      {"Settings", "Show Tool Tips", [v] { return *v->DialogFlag("tool tips"); }},
      {"Wells", "Show '+WL' Tool Dialog", [v] { return v->ToolChoices().showAddWellToolDialog; }},
      {"Curvilinear Strings", "Show '+S' Tool Dialog", [v] { return v->ToolChoices().showNewCurviToolDialog; }},
      {"Curvilinear Strings", "Show 'S' Tool Dialog", [v] { return v->ToolChoices().showMoveCurviToolDialog; }},
      {"Curvilinear Strings", "Show '+SD' Tool Dialog", [v] { return v->ToolChoices().showAddCUToolDialog; }},
      {"Utilities", "Solve Dialog", [v] { return *v->DialogFlag("solve"); }},
      {"Utilities", "Grid Dialog", [v] { return *v->DialogFlag("grid"); }},
      {"Utilities", "Plot Dialog", [v] { return *v->DialogFlag("plot"); }},
      {"Testing", "Test ImGui Demo", [v] { return v->ShowsImGuiDemo(); }},
  };
  for (const Case& c : cases) {
    const bool before = c.flag();
    EXPECT_EQ(view_->MenuItemChecked(c.menu, c.label), before) << c.label;
    for (bool expected : {!before, before}) {
      ASSERT_TRUE(Run(c.menu, c.label));
      EXPECT_EQ(c.flag(), expected) << c.label;
      EXPECT_EQ(view_->MenuItemChecked(c.menu, c.label), expected) << c.label;
    }
  }
}

// A tool's options window opens when the tool is chosen while its switch in
// the Settings menu is on, and stays shut while it is off.
TEST_F(MenusTest, ToolDialogSwitchesDecideWhetherTheOptionsWindowOpens) {
  struct Case {
    const char* menu;
    const char* label;
    const char* tool;
    const char* window;
  };
  const Case cases[] = {
      {"Wells", "Show '+WL' Tool Dialog", "+WL", "Add Wells"},
      {"Curvilinear Strings", "Show '+S' Tool Dialog", "+S", "Add Curvilinear Element Options"},
      {"Curvilinear Strings", "Show 'S' Tool Dialog", "S", "Adjust Curvilinear String Options"},
      {"Curvilinear Strings", "Show '+SD' Tool Dialog", "+SD", "Add String Data Points (SDs)"},
  };
  aem::Toolkit_c* kit = view_->CurrentToolkit();
  ASSERT_NE(kit, nullptr);
  // Whether the tool, chosen afresh, shows its window in the next frames.
  const auto opens = [&](const Case& c) {
    kit->ClearCurTool();
    EXPECT_TRUE(kit->SetCurTool(c.tool)) << c.tool;
    for (int i = 0; i < 2; ++i) ui_.Frame([kit] { kit->ShowToolDialog(); });
    const ImGuiWindow* w = ImGui::FindWindowByName(c.window);
    return w != nullptr && w->Active;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(view_->MenuItemChecked(c.menu, c.label)) << "on at start";
    EXPECT_TRUE(opens(c));
    ASSERT_TRUE(Run(c.menu, c.label));
    EXPECT_FALSE(opens(c));
    ASSERT_TRUE(Run(c.menu, c.label));
    EXPECT_TRUE(opens(c));
  }
  kit->ClearCurTool();
}

// "Show Tool Tips": while on, a tool's tip shows once the pointer has rested
// on its button for 0.3 seconds (of the frames' time), not before; while
// off, none shows however long the pointer rests.
TEST_F(MenusTest, ToolTipsFollowTheSettingAndItsDelay) {
  aem::Toolkit_c* kit = view_->CurrentToolkit();
  ASSERT_NE(kit, nullptr);
  bool open = true;
  const auto draw = [&] { kit->Show(*view_, &open); };
  ImGuiIO& io = ImGui::GetIO();
  io.DeltaTime = 0.1f;
  io.MousePos = ImVec2(-100.0f, -100.0f);
  ui_.Frame(draw);
  ui_.Frame(draw);
  const ImGuiWindow* w = ImGui::FindWindowByName(kit->Name());
  ASSERT_NE(w, nullptr);
  // Inside the first tool's button, past its frame.
  const ImVec2 button(w->DC.CursorStartPos.x + 10.0f, w->DC.CursorStartPos.y + 10.0f);
  const auto tipShown = [] {
    for (const ImGuiWindow* t : ImGui::GetCurrentContext()->Windows)
      if (std::string(t->Name).rfind("##Tooltip", 0) == 0 && t->Active) return true;
    return false;
  };
  // The frames that a pointer resting on the button for `seconds` sees
  // after the one in which it arrives.
  const auto rest = [&](float seconds) {
    io.MousePos = ImVec2(-100.0f, -100.0f);
    ui_.Frame(draw);
    io.MousePos = button;
    ui_.Frame(draw);
    for (float t = 0.0f; t < seconds - 0.05f; t += io.DeltaTime) ui_.Frame(draw);
  };
  ASSERT_TRUE(*view_->DialogFlag("tool tips"));
  rest(0.2f);
  EXPECT_FALSE(tipShown()) << "before the delay";
  rest(0.4f);
  EXPECT_TRUE(tipShown()) << "after the delay";
  ASSERT_TRUE(Run("Settings", "Show Tool Tips"));
  io.DeltaTime = 1.0f;
  rest(60.0f);
  EXPECT_FALSE(tipShown()) << "tool tips off";
  ASSERT_TRUE(Run("Settings", "Show Tool Tips"));
  io.DeltaTime = 0.1f;
  rest(0.4f);
  EXPECT_TRUE(tipShown()) << "on again";
}

// The mode items switch the tools and the mode, each checked while its
// tools show.
TEST_F(MenusTest, TheModeItemsSwitchTheMode) {
  ASSERT_TRUE(Run("View", "Results Tools (F2)"));
  EXPECT_TRUE(view_->IsResultsMode());
  EXPECT_TRUE(view_->MenuItemChecked("View", "Results Tools (F2)"));
  EXPECT_FALSE(view_->MenuItemChecked("View", "Input Tools (F1)"));
  ASSERT_TRUE(Run("View", "Input Tools (F1)"));
  EXPECT_TRUE(view_->IsInputMode());
  EXPECT_TRUE(view_->MenuItemChecked("View", "Input Tools (F1)"));
  EXPECT_FALSE(view_->MenuItemChecked("View", "Results Tools (F2)"));
}

// Without a basemap "Show Basemap (F7)" is greyed out and changes nothing,
// and "Transform Basemap" refuses to open with its message.
TEST_F(MenusTest, TheBasemapItemsWaitForABasemap) {
  EXPECT_FALSE(view_->MenuItemEnabled("View", "Show Basemap (F7)"));
  const bool shown = view_->ShowsBasemap();
  Run("View", "Show Basemap (F7)");
  EXPECT_EQ(view_->ShowsBasemap(), shown);
  Run("Utilities", "Transform Basemap");
  EXPECT_FALSE(*view_->DialogFlag("transform"));
  ASSERT_FALSE(view_->Messages().empty());
  EXPECT_EQ(view_->Messages().back(), "Please load a basemap before transforming basemap.");
  EXPECT_EQ(view_->MessageNames().back(), "Error");
}

// The items that open the file browser name its title, form and action;
// Exit asks for the exit; "Stop Recording Events" is off while nothing is
// recorded or played; Delete asks its question.
TEST_F(MenusTest, TheProjectAndEditItems) {
  struct Case {
    const char* label;
    const char* title;
    bool saveForm;
    int action;
  };
  const Case cases[] = {{"Open", "Open", false, 0},
                        {"Save As", "Save As", true, 1},
                        {"Save As (Selected)", "Save As (Selected)", true, 2},
                        {"Load Basemap", "Load Basemap (.png file)", false, 3}};
  for (const Case& c : cases) {
    ASSERT_TRUE(Run("Project", c.label));
    const aem::FileBrowser_c* b = view_->CurrentFileBrowser();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->IsOpened()) << c.label;
    EXPECT_EQ(b->Title(), c.title);
    EXPECT_EQ(b->SaveForm(), c.saveForm) << c.label;
    EXPECT_EQ(view_->FileDialogAction(), c.action) << c.label;
    view_->CurrentFileBrowser()->Cancel();
  }
  EXPECT_FALSE(view_->MenuItemEnabled("Project", "Stop Recording Events"));
  EXPECT_FALSE(view_->ExitRequested());
  Run("Project", "Exit");
  EXPECT_TRUE(view_->ExitRequested());
  Run("Edit", "Delete Selected Objects");
  ASSERT_FALSE(view_->Questions().empty());
  EXPECT_EQ(view_->Questions().back(), "Are you sure you want to delete all selected objects?");
  EXPECT_EQ(view_->QuestionNames().back(), "Delete Selected");
}

// "Test Edit Tool" makes the Edit tool current.
TEST_F(MenusTest, TestEditToolMakesItCurrent) {
  Testing();
  Run("Testing", "Test Edit Tool");
  ASSERT_NE(view_->CurrentToolCode(), nullptr);
  EXPECT_STREQ(view_->CurrentToolCode(), "E");
}

// The question asked outside the drawing waits for the next frame's update
// and tells its answer; unanswered, it says so.
TEST_F(MenusTest, TheTestQuestionOutsideTheRenderLoop) {
  struct Case {
    int answer;  // 2: not answered
    const char* message;
  };
  const Case cases[] = {{0, "The 'Yes' button was pressed (outside render loop)."},
                        {1, "The 'No' button was pressed (outside render loop)."},
                        {2, "Question not answered -- this should not happen!"}};
  Testing();
  for (const Case& c : cases) {
    std::string asked;
    view_->SetSubLoopHook([&] {
      if (view_->Questions().empty()) return;
      asked = view_->Questions().front();
      if (c.answer != 2) {
        ASSERT_TRUE(ui_.AnswerQuestion("Test YesNo Outside", c.answer, [this] { view_->ShowMessages(); }));
      }
    });
    Run("Testing", "Test Yes/No Question outside render loop");
    EXPECT_EQ(asked, "") << "not asked from the menu";
    view_->FrameUpdate(0.0f);
    if (c.answer != 2) {
      EXPECT_EQ(asked, "Please press a button...");
    }
    ASSERT_FALSE(view_->Messages().empty());
    EXPECT_EQ(view_->Messages().back(), c.message);
    EXPECT_EQ(view_->MessageNames().back().rfind("Information", 0), 0u);
    view_->FrameUpdate(0.0f);
    EXPECT_EQ(view_->Messages().size(), 1u) << "asked once";
    // A question that could not wait stays on the screen.
    EXPECT_EQ(view_->Questions().empty(), c.answer != 2);
    if (c.answer != 2) CloseMessages();
  }
  view_->SetSubLoopHook(nullptr);
}

// The question asked inside the drawing cannot wait: the menu bar's frame
// collects its answer and tells it.
TEST_F(MenusTest, TheTestQuestionInsideTheRenderLoop) {
  Testing();
  for (int answer : {0, 1}) {
    Run("Testing", "Test Yes/No Question inside render loop");
    ASSERT_EQ(view_->Questions().size(), 1u);
    EXPECT_EQ(view_->Questions().front(), "Please press a button...");
    ASSERT_TRUE(ui_.AnswerQuestion(view_->QuestionNames().front(), answer, [this] {
      view_->ShowMainMenuBar();
      view_->ShowMessages();
    }));
    // The menu bar's next frame takes the answer.
    ui_.Frame([this] { view_->ShowMainMenuBar(); });
    ASSERT_FALSE(view_->Messages().empty());
    EXPECT_EQ(view_->Messages().back(), answer == 0 ? "The 'Yes' button was pressed (inside render loop)."
                                                    : "The 'No' button was pressed (inside render loop).");
    // The answer is taken once.
    const std::size_t n = view_->Messages().size();
    ui_.Frame([this] { view_->ShowMainMenuBar(); });
    EXPECT_EQ(view_->Messages().size(), n);
    CloseMessages();
  }
}

// Typed layer counts: 9 becomes the engine's maximum of 6, 0 becomes 1, and
// fewer than the model's layers become the model's number, each limit with
// its message.
TEST_F(MenusTest, TheLayerCountTypedIntoTheLayersMenu) {
  EXPECT_EQ(aem::LayersToShowFromTyped(*view_, 9), 6);
  ASSERT_FALSE(view_->Messages().empty());
  EXPECT_EQ(view_->Messages().back(),
            "The maximum number of layers in this version of NUVEK is 6.\n\nThe layer tool has been set to show 6 "
            "layers.");
  EXPECT_EQ(aem::LayersToShowFromTyped(*view_, 0), 1);
  EXPECT_EQ(aem::LayersToShowFromTyped(*view_, 4), 4);
  dir_.write("three.dat",
             "  return\naquifer\nlayer 3\nperm 10\nthick 10\nbase 0\nlayer 2\nperm 10\nthick 10\nbase 20\n"
             "layer 1\nperm 10\nthick 10\nbase 40\nreturn\nswitch\n  end\n");
  view_->OpenModelFile(dir_.path() + "/three.dat");
  view_->FrameUpdate(0.0f);
  const std::size_t n = view_->Messages().size();
  EXPECT_EQ(aem::LayersToShowFromTyped(*view_, 1), 3);
  ASSERT_EQ(view_->Messages().size(), n + 1) << (n > 0 ? view_->Messages().back() : "");
  EXPECT_EQ(view_->Messages().back(),
            "The Layer tool cannot be set to display fewer layers than contained in the model, which is 3.\n\nThe "
            "layer tool has been set to show 3 layers.");
}

// "Test Dump Model" takes the fatal road with its box shown, exit code 1;
// "Test Nuvek Assert" is a failed internal check (without a window it
// throws; the program's check ends the program).
TEST_F(MenusTest, TheTestingItemsThatEndTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Testing();
  EXPECT_EXIT(Run("Testing", "Test Dump Model"), ::testing::ExitedWithCode(1), "Testing Dump Model");
  EXPECT_THROW(Run("Testing", "Test Nuvek Assert"), std::runtime_error);
}

// Both items open "Aquifer Inhomogeneity Settings" with the settings in
// force; OK stores what differs (an order below 1 as 1) and raises the
// aquifers' changed flag, and stores nothing when nothing changed.
TEST_F(MenusTest, TheAquiferSettingsItemsOpenTheSettingsWindow) {
  for (const char* item : {"Aquifer Inhomogeneity", "Test Aquifer Settings"}) {
    SCOPED_TRACE(item);
    Testing();
    ASSERT_TRUE(Run(item[0] == 'A' ? "Settings" : "Testing", item));
    ui_.Frame([this] { aem::ShowAquiferSettingsDialog(*view_); });
    ui_.Frame([this] { aem::ShowAquiferSettingsDialog(*view_); });
    EXPECT_NE(ImGui::FindWindowByName("Aquifer Inhomogeneity Settings"), nullptr);
  }
  aem::Values_c* values = aem::TheValues();
  ASSERT_NE(values, nullptr);
  aem::ShellSettings& settings = view_->Settings();
  values->ClearChanged(8);
  EXPECT_TRUE(aem::ApplyAquiferSettings({true, 6, 4}, *view_).close);
  EXPECT_FALSE(values->Changed(8));
  EXPECT_TRUE(aem::ApplyAquiferSettings({false, 0, 9}, *view_).close);
  EXPECT_TRUE(values->Changed(8));
  EXPECT_FALSE(settings.autoGenerateDoublets);
  EXPECT_EQ(settings.doubletOrder, 1);
  EXPECT_EQ(settings.doubletOverspec, 9);
}

}  // namespace
