// The main menu bar, the map's context menu and the Shortcuts window. The
// plain items of each menu stand in one table (label, check mark, enabled
// state, action) from which the menus are drawn and through which a test
// runs an item as a click does; the items with fields of their own (the
// line width, the layers, the Advanced submenu) are drawn apart.
#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <string>
#include <vector>

#include "gui/GraphicsWindow.h"
#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "gui/app/FileBrowser.h"
#include "gui/dialogs/AquiferDialogs.h"
#include "gui/dialogs/LayerDialog.h"
#include "gui/dialogs/ResultsDialogs.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Misc.h"
#include "gui/model/ShellSettings.h"
#include "gui/store/InfArray.h"
#include "gui/tools/CurviTools.h"
#include "gui/tools/Toolkit.h"
#include "gui/tools/WellTools.h"
#include "gui/ui/ImGuiUtil.h"
#include "sre/ImGuiCompat.hpp"

namespace aem {

namespace {

// Builds the menus from rows of text and callbacks, draws them with ImGui and runs the chosen row
// on the view passed in, so the rows themselves hold no view. DrawItems serves the bar, its
// submenus and the context menu, while ShowProjectMenu draws its own rows in order to record where
// Exit lies. An action that asks a yes/no question does not finish the work: ShowMainMenuBar picks
// the answer up by the question's name and acts on it. The dialogs' open flags are shared state,
// toggled by the rows and read by ShowShellWindows, which draws the open ones.
struct MenuItem {
  // Matched by text against a top menu's title or a submenu row's label, so changing one side
  // alone leaves the rows undrawn. It must not be null, as it is compared on separators too.
  const char* menu;
  // The label is also a key: Find, RunMenuItem and the special cases for "Exit" and "Stop
  // Recording Events" compare this exact text.
  const char* label;  // null: a separator
  std::function<bool(NuvekView&)> checked;  // null: no check mark
  std::function<bool(NuvekView&)> enabled;  // null: always
  // Empty for separators and submenu rows. Calling an empty std::function throws, so DrawItems
  // leaves such rows before it gets to the action, and RunMenuItem tests for it.
  std::function<void(NuvekView&)> action;
  // The menu stays open when the item is clicked.
  bool keepOpen = false;
  // The row opens the submenu whose rows name it as their menu.
  bool submenu = false;
};

MenuItem Submenu(const char* menu, const char* label) {
  MenuItem item{menu, label, nullptr, nullptr, nullptr};
  item.submenu = true;
  return item;
}

void WaitingError(const std::string& text) { UserMessage(text, "Error", false, true, true); }

// Both "Save As" rows open the browser with the same second argument, 1. What tells them apart
// afterwards is fileDialogAction, which RunMenuItem sets to 1 or 2.
std::vector<MenuItem> ProjectItems() {
  return {
      {"Project", "Open", nullptr, nullptr, [](NuvekView& v) { v.OpenFileBrowser("Open", 0); }},
      {"Project", "Save", nullptr, nullptr, [](NuvekView& v) { v.SaveCurrentModel(); }},
      {"Project", "Save As", nullptr, nullptr, [](NuvekView& v) { v.OpenFileBrowser("Save As", 1); }},
      {"Project", "Save As (Selected)", nullptr, nullptr,
       [](NuvekView& v) { v.OpenFileBrowser("Save As (Selected)", 1); }},
      {"Project", "Load Basemap", nullptr, nullptr,
       [](NuvekView& v) {
         if (v.Console()->InSection() || v.Console()->SectionInput())
           WaitingError("A basemap cannot be loaded while in section mode.");
         else
           v.OpenFileBrowser("Load Basemap (.png file)", 5);
       }},
      {"Project", "Stop Recording Events", nullptr, [](NuvekView& v) { return v.Recording(); },
       [](NuvekView& v) { v.StopEventRecording(); }},
      {"Project", nullptr, nullptr, nullptr, nullptr},
      {"Project", "Exit", nullptr, nullptr, [](NuvekView& v) { v.AskToExit(); }},
  };
}

std::vector<MenuItem> EditItems() {
  return {
      {"Edit", "Delete Selected Objects", nullptr, nullptr,
       [](NuvekView& v) {
         // Nothing is deleted here. The selection is prepared first, then the question is asked
         // under a name that ShowMainMenuBar looks for; an answer of 0 makes it call
         // DeleteSelectedObjects.
         TheArrayContainer()->PrepareDeleteSelected();
         v.AskUserQuestion("Are you sure you want to delete all selected objects?", "Delete Selected");
       }},
      {"Edit", "Un-Select All Objects", nullptr, nullptr, [](NuvekView&) { TheArrayContainer()->UnselectAll(); }},
  };
}

// The right-click menu draws these same rows, so a row added here appears in both places.
std::vector<MenuItem> ViewItems() {
  return {
      {"View", "Input Tools (F1)", [](NuvekView& v) { return v.ShowsInputTools(); }, nullptr,
       [](NuvekView& v) { v.SetInputMode(); }},
      {"View", "Results Tools (F2)", [](NuvekView& v) { return v.ShowsResultsTools(); }, nullptr,
       [](NuvekView& v) { v.SetResultsMode(); }},
      {"View", "Layer Dialog (F3)", [](NuvekView& v) { return v.ShowsLayerDialog(); }, nullptr,
       [](NuvekView& v) { v.FunctionKey(3, false); }},
      {"View", "NUVEK Console (F5)", [](NuvekView& v) { return v.ShowsConsole(); }, nullptr,
       [](NuvekView& v) { v.FunctionKey(5, false); }},
      {"View", "Shortcuts (F6)", [](NuvekView& v) { return v.ShowsShortcuts(); }, nullptr,
       [](NuvekView& v) { v.FunctionKey(6, false); }},
      {"View", nullptr, nullptr, nullptr, nullptr},
      {"View", "Show Basemap (F7)", [](NuvekView& v) { return v.ShowsBasemap(); },
       [](NuvekView& v) { return v.BasemapLoaded(); }, [](NuvekView& v) { v.ToggleBasemap(); }},
      {"View", "Clear Contour Plot", nullptr, nullptr, [](NuvekView&) { TheGraphicsWindow()->ClearDrawing(false); }},
      {"View", "Clear Results Activity", nullptr, nullptr, [](NuvekView&) { TheGraphicsWindow()->ClearOverlay(); }},
  };
}

// The closing true in a row is keepOpen, which lets the user flip several switches in one visit.
// The two Submenu labels must equal the menu names used in WellsItems and CurviItems.
std::vector<MenuItem> SettingsItems() {
  return {
      {"Settings", "Auto-Toggle Results Mode", [](NuvekView& v) { return v.Settings().autoToggleResultsMode; }, nullptr,
       [](NuvekView& v) { v.Settings().autoToggleResultsMode = !v.Settings().autoToggleResultsMode; }, true},
      {"Settings", "Auto-Toggle Results Activity", [](NuvekView& v) { return v.AutoToggleResultsActivity(); }, nullptr,
       [](NuvekView& v) { v.PutAutoToggleResultsActivity(!v.AutoToggleResultsActivity()); }, true},
      // The flag sets the tool tips' hover delay (NuvekView::ToolTipDelay).
      {"Settings", "Show Tool Tips", [](NuvekView& v) { return *v.DialogFlag("tool tips"); }, nullptr,
       [](NuvekView& v) { Toggle(v.DialogFlag("tool tips")); }, true},
      {"Settings", nullptr, nullptr, nullptr, nullptr},
      Submenu("Settings", "Wells"),
      {"Settings", "Aquifer Inhomogeneity", nullptr, nullptr, [](NuvekView& v) { RequestAquiferSettingsDialog(v); }},
      Submenu("Settings", "Curvilinear Strings"),
  };
}

// The switches of the tools' options windows: a window opens when its tool
// is chosen only while its switch is on.
MenuItem ToolDialogSwitch(const char* menu, const char* label, bool ToolSettings::*flag) {
  // The flag is a pointer to a member, captured by value, so the callbacks outlive this call. They
  // apply it to the view's ToolChoices each time they run and therefore see the current setting.
  return {menu, label, [flag](NuvekView& v) { return v.ToolChoices().*flag; }, nullptr,
          [flag](NuvekView& v) { Toggle(&(v.ToolChoices().*flag)); }, true};
}

// The Settings menu's "Wells" submenu.
std::vector<MenuItem> WellsItems() {
  return {ToolDialogSwitch("Wells", "Show '+WL' Tool Dialog", &ToolSettings::showAddWellToolDialog)};
}

// The Settings menu's "Curvilinear Strings" submenu.
std::vector<MenuItem> CurviItems() {
  return {ToolDialogSwitch("Curvilinear Strings", "Show '+S' Tool Dialog", &ToolSettings::showNewCurviToolDialog),
          ToolDialogSwitch("Curvilinear Strings", "Show 'S' Tool Dialog", &ToolSettings::showMoveCurviToolDialog),
          ToolDialogSwitch("Curvilinear Strings", "Show '+SD' Tool Dialog", &ToolSettings::showAddCUToolDialog)};
}

std::vector<MenuItem> UtilitiesItems() {
  // The callback keeps just the pointer to the name, which is sound for string literals. The name
  // must be one that DialogFlag knows, because the result is dereferenced without a test.
  auto shown = [](const char* name) { return [name](NuvekView& v) { return *v.DialogFlag(name); }; };
  return {
      {"Utilities", "Solve Dialog", shown("solve"), nullptr, [](NuvekView& v) { Toggle(v.DialogFlag("solve")); }},
      {"Utilities", "Grid Dialog", shown("grid"), nullptr, [](NuvekView& v) { Toggle(v.DialogFlag("grid")); }},
      {"Utilities", "Plot Dialog", shown("plot"), nullptr,
       [](NuvekView& v) {
         bool* open = v.DialogFlag("plot");
         // The grid information is refreshed before the toggle, while a false flag still means
         // that the dialog is about to open. Closing it skips the refresh.
         if (!*open) UpdatePlotGridInfo(v);
         Toggle(open);
       }},
      {"Utilities", "Transform Basemap", shown("transform"), nullptr,
       [](NuvekView& v) {
         bool* open = v.DialogFlag("transform");
         Toggle(open);
         // After the toggle, a true flag means the dialog was just opened. Without a basemap it is
         // shut again at once; closing it raises no error.
         if (*open && !v.BasemapLoaded()) {
           WaitingError("Please load a basemap before transforming basemap.");
           *open = false;
         }
       }},
  };
}

// These rows are in the table whatever the testing setting says. The setting decides whether the
// bar shows the menu, while RunMenuItem finds them either way.
std::vector<MenuItem> TestingItems() {
  return {
      {"Testing", "Test Yes/No Question inside render loop", nullptr, nullptr,
       [](NuvekView& v) { v.AskUserQuestion("Please press a button...", "Test YesNo Inside"); }},
      {"Testing", "Test Yes/No Question outside render loop", nullptr, nullptr,
       [](NuvekView& v) { v.PutTestQuestionOutside(true); }},
      {"Testing", "Test Aquifer Settings", nullptr, nullptr, [](NuvekView& v) { RequestAquiferSettingsDialog(v); }},
      {"Testing", "Test Edit Tool", nullptr, nullptr,
       [](NuvekView& v) {
         if (v.CurrentToolkit() != nullptr) v.CurrentToolkit()->SetCurTool("E");
       }},
      {"Testing", "Test ImGui Demo", [](NuvekView& v) { return v.ShowsImGuiDemo(); }, nullptr,
       [](NuvekView& v) { v.FunctionKey(6, true); }},
      {"Testing", "Test Nuvek Assert", nullptr, nullptr,
       [](NuvekView&) { AEM_CHECK(false && "Testing NUVEK_ASSERT"); }},
      {"Testing", "Test Dump Model", nullptr, nullptr,
       [](NuvekView& v) {
         // The fatal road as an engine error takes it, with its box shown
         // even in a hidden run.
         v.PutDumpingModel(true);
         eDumpModelAndStop("Testing Dump Model");
       }},
  };
}

// The table is built on the first call and stays unchanged afterwards, so the pointers that Find
// returns remain valid. Rows are picked by menu name, so the order of the parts matters little;
// the order within a part is the order on the screen.
const std::vector<MenuItem>& Items() {
  static const std::vector<MenuItem> items = [] {
    std::vector<MenuItem> all;
    for (auto part :
         {ProjectItems(), EditItems(), ViewItems(), SettingsItems(), WellsItems(), CurviItems(), UtilitiesItems(),
          TestingItems()})
      all.insert(all.end(), part.begin(), part.end());
    return all;
  }();
  return items;
}

// An exact, case-sensitive match in which the first row wins, so a label should occur once per
// menu. Separators are passed over before the comparison, since a null label cannot be compared as
// text.
const MenuItem* Find(std::string_view menu, std::string_view label) {
  for (const MenuItem& item : Items())
    if (item.label != nullptr && menu == item.menu && label == item.label) return &item;
  return nullptr;
}

// Draws the table's items of a menu (as the context menu, the View items).
void DrawItems(NuvekView& view, std::string_view menu) {
  for (const MenuItem& item : Items()) {
    if (menu != item.menu) continue;
    // Separators must leave the loop here, because the code below reads the label as text.
    if (item.label == nullptr) {
      ImGui::Separator();
      continue;
    }
    // A submenu's rows are drawn by the same function, called with the row's label as the menu
    // name: drawing "Settings" reaches "Wells", and while that is open the call with "Wells" draws
    // its tool dialog switch. EndMenu belongs to a BeginMenu that returned true.
    if (item.submenu) {
      if (ImGui::BeginMenu(item.label)) {
        DrawItems(view, item.label);
        ImGui::EndMenu();
      }
      continue;
    }
    // "Stop Recording Events" is listed only while recording or playing.
    if (std::string_view(item.label) == "Stop Recording Events" && !view.Recording()) continue;
    // Both callbacks are asked again on each drawing, so the row follows the present state. An
    // empty one means enabled here, but unchecked on the next line.
    const bool enabled = !item.enabled || item.enabled(view);
    const bool checked = item.checked && item.checked(view);
    // The flag applies to items submitted while it is pushed, so it is popped under the same
    // condition right after the row; otherwise it would spill over to later rows.
    if (item.keepOpen) ImGui::PushItemFlag(ImGuiItemFlags_SelectableDontClosePopup, true);
    // ImGui returns false for a disabled row, so its action does not run. The action is called
    // directly, without RunMenuItem's file dialog step, which the Project rows get through
    // ShowProjectMenu.
    if (ImGui::MenuItem(item.label, nullptr, checked, enabled)) item.action(view);
    if (item.keepOpen) ImGui::PopItemFlag();
  }
}

void ShowLayersMenu(Host_c& host) {
  ImGui::PushItemFlag(ImGuiItemFlags_SelectableDontClosePopup, true);
  // The field edits a local copy. A typed number first goes through LayersToShowFromTyped, and the
  // result is stored on each pass, edited or not.
  int n = NumLayersToShow(host);
  ImGui::PushItemWidth(ImGuiCharsWidth(8.8f));
  if (ImGuiInputCount("Number of Layers to Show", &n)) n = LayersToShowFromTyped(host, n);
  ImGui::PopItemWidth();
  SetNumLayersToShow(host, n);
  bool bottom = ShowBottomBoundary(host);
  // ImGui flips the local copy on a click and returns true, and the new value is stored just then.
  if (ImGui::MenuItem("Show Bottom Boundary", nullptr, &bottom)) SetShowBottomBoundary(host, bottom);
  ImGui::PopItemFlag();
}

ExitRoad::Box BoxOf(ImVec2 min, ImVec2 max) { return {min.x, min.y, max.x, max.y}; }

// The window that is being drawn.
ExitRoad::Box WindowBox() {
  const ImVec2 at = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  // Turns a position and size into edges: a window at (10, 20) of size 100 by 50 gives left 10,
  // top 20, right 110, bottom 70.
  return {at.x, at.y, at.x + size.x, at.y + size.y};
}

}  // namespace

// Hands out the address of the live flag, so writing through it opens or closes the window at
// once. The tool tips flag lives in the settings, the others in the window state. An unknown name
// gives null.
bool* NuvekView::DialogFlag(std::string_view name) {
  if (name == "solve") return &m_windows.showSolveDialog;
  if (name == "grid") return &m_windows.showGridDialog;
  if (name == "plot") return &m_windows.showPlotDialog;
  if (name == "transform") return &m_windows.showTransformBasemap;
  if (name == "layer") return &m_windows.showLayerDialog;
  if (name == "tool tips") return &m_settings.showToolTips;
  return nullptr;
}

// Runs the action without asking whether the row is enabled; MenuItemEnabled answers that. False
// means an unknown label or a row with no action, such as a submenu.
bool NuvekView::RunMenuItem(std::string_view menu, std::string_view label) {
  const MenuItem* item = Find(menu, label);
  if (item == nullptr || !item->action) return false;
  item->action(*this);
  // The file items name the action their browser serves.
  if (menu == "Project") {
    // This is set after the action has run. For "Load Basemap" the value 3 is stored only if the
    // browser is really open, because the action may have refused in section mode; the earlier
    // value then stays.
    if (label == "Open") m_files.fileDialogAction = 0;
    else if (label == "Save As") m_files.fileDialogAction = 1;
    else if (label == "Save As (Selected)") m_files.fileDialogAction = 2;
    else if (label == "Load Basemap" && m_files.fileBrowser != nullptr && m_files.fileBrowser->IsOpened())
      m_files.fileDialogAction = 3;
  }
  return true;
}

bool NuvekView::MenuItemChecked(std::string_view menu, std::string_view label) {
  const MenuItem* item = Find(menu, label);
  return item != nullptr && item->checked && item->checked(*this);
}

bool NuvekView::MenuItemEnabled(std::string_view menu, std::string_view label) {
  const MenuItem* item = Find(menu, label);
  // An unknown label counts as disabled, while a known row without a test counts as enabled.
  return item != nullptr && (!item->enabled || item->enabled(*this));
}

// Lists the table, not the screen: submenu rows are included, and so is "Stop Recording Events"
// when nothing is recorded. A submenu's name works as the menu too.
std::vector<std::string> NuvekView::MenuLabels(std::string_view menu) {
  std::vector<std::string> labels;
  for (const MenuItem& item : Items())
    if (menu == item.menu && item.label != nullptr) labels.emplace_back(item.label);
  return labels;
}

// The Project menu, and where the road to its Exit lies (the view's door
// lets it pass while the engine works before its box).
void NuvekView::ShowProjectMenu() {
  // Cleared on each drawing, so that a closed menu leaves boxes with no area instead of the places
  // where its window and Exit item last stood.
  m_exitRoad = ExitRoad{};
  const ImVec2 bar = ImGui::GetWindowPos();
  // Read before BeginMenu, which moves the cursor on and, when the menu is open, makes the menu's
  // own window the current one.
  const float left = ImGui::GetCursorScreenPos().x, bottom = bar.y + ImGui::GetWindowHeight();
  if (ImGui::BeginMenu("Project")) {
    // Inside the open menu the current window is the menu's, so this measures the drop-down and
    // not the bar.
    m_exitRoad.menu = WindowBox();
    for (const MenuItem& item : Items()) {
      if (std::string_view(item.menu) != "Project") continue;
      if (item.label == nullptr) {
        ImGui::Separator();
        continue;
      }
      // The rows here are drawn without check mark or enabled state. This skip stands in for the
      // one enabled test among the Project rows; a new row with such a test would need it handled
      // here.
      if (std::string_view(item.label) == "Stop Recording Events" && !Recording()) continue;
      const bool chosen = ImGui::MenuItem(item.label);
      // The item rectangle is that of the last item submitted, so it is read before the chosen
      // action runs, as that may submit items of its own.
      if (std::string_view(item.label) == "Exit")
        m_exitRoad.exit = BoxOf(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
      if (chosen) RunMenuItem("Project", item.label);
    }
    ImGui::EndMenu();
  }
  // The title reaches from where the bar's cursor stood to where the next
  // title begins.
  m_exitRoad.title = {left, bar.y, ImGui::GetCursorScreenPos().x, bottom};
}

void NuvekView::ShowMainMenuBar() {
  // EndMainMenuBar may be called only after a true result. An early return also skips the answers
  // and the file browser below.
  if (!ImGui::BeginMainMenuBar()) return;
  ShowProjectMenu();
  if (ImGui::BeginMenu("Edit")) {
    DrawItems(*this, "Edit");
    ImGui::EndMenu();
  }
  // Searching backwards from position 0 makes this a prefix test. It stands outside the Edit block
  // because the menu closes on the click, before the answer can come.
  if (m_messages.lastAnswerName.rfind("Delete Selected", 0) == 0) {
    const int answer = TakeAnswer("Delete Selected");
    // The answer is wiped before it is acted on, so one reply deletes once. 0 is Yes and 1 is No,
    // as the test messages below show; 2 is neither.
    m_messages.lastAnswer = 2;
    m_messages.lastAnswerName.clear();
    if (answer == 0) DeleteSelectedObjects();
  }
  if (ImGui::BeginMenu("View")) {
    DrawItems(*this, "View");
    ImGui::EndMenu();
  }
  if (ImGui::BeginMenu("Settings")) {
    static const char* const kWidths[] = {"Thin", "Medium", "Thick"};
    ImGui::PushItemWidth(ImGuiCharsWidth(10.4f));
    ImGui::Combo("Line Width", &m_settings.penWidthModifier, kWidths, 3);
    ImGui::PopItemWidth();
    AEM_CHECK(m_settings.penWidthModifier >= 0 && m_settings.penWidthModifier <= 2);
    // The combo's index 0 to 2 becomes 2 to 4 for the window: Thin gives 2, Medium 3, Thick 4.
    // This runs while the Settings menu is open.
    TheGraphicsWindow()->PutPenWidthModifier(m_settings.penWidthModifier + 2);
    DrawItems(*this, "Settings");
    if (ImGui::BeginMenu("Layers")) {
      ShowLayersMenu(*this);
      ImGui::EndMenu();
    }
    ImGui::Separator();
    if (ImGui::BeginMenu("Advanced")) {
      ShowAdvancedSettingsMenu();
      ImGui::EndMenu();
    }
    ImGui::EndMenu();
  }
  if (ImGui::BeginMenu("Utilities")) {
    DrawItems(*this, "Utilities");
    ImGui::EndMenu();
  }
  if (ImGui::BeginMenu("Help")) {
    ImGui::MenuItem("Help menu is under construction", nullptr, false, false);
    ImGui::EndMenu();
  }
  // With testing off, BeginMenu is not reached, so the title does not appear in the bar at all.
  if (m_settings.testing && ImGui::BeginMenu("Testing")) {
    DrawItems(*this, "Testing");
    ImGui::EndMenu();
  }
  if (m_settings.testing && m_messages.lastAnswerName.rfind("Test YesNo Inside", 0) == 0) {
    const int answer = TakeAnswer("Test YesNo Inside");
    m_messages.lastAnswer = 2;
    m_messages.lastAnswerName.clear();
    if (answer == 0 || answer == 1)
      ShowUserMessage(answer == 0 ? "The 'Yes' button was pressed (inside render loop)."
                                  : "The 'No' button was pressed (inside render loop).",
                      "Information", false, true, true, nullptr);
  }
  ImGui::EndMainMenuBar();
  // Drawn after the bar has ended, so the browser is a window of its own and not part of the bar.
  ShowFileBrowser();
}

void NuvekView::AskTestQuestionOutside() {
  // The request set by the Testing row is cleared before asking, so that one click leads to one
  // question.
  m_messages.testQuestionOutside = false;
  // Here the answer is the return value, whereas the question asked from inside the loop is picked
  // up later by its name.
  const int answer = AskUserQuestion("Please press a button...", "Test YesNo Outside");
  const char* text = answer == 0   ? "The 'Yes' button was pressed (outside render loop)."
                     : answer == 1 ? "The 'No' button was pressed (outside render loop)."
                                   : "Question not answered -- this should not happen!";
  ShowUserMessage(text, "Information", false, true, true, nullptr);
}

void NuvekView::ShowContextMenu() {
  // WantCaptureMouse is true when ImGui itself uses the mouse, for example over a dialog, so a
  // right click there does not open this menu.
  if (m_settings.contextMenuAllowed && !ImGui::GetIO().WantCaptureMouse &&
      ImGui::IsMouseClicked(ImGuiMouseButton_Right))
    ImGui::OpenPopup("View context menu");
  // OpenPopup marks the popup open once, on the click; this call must run on each frame with the
  // same name to keep drawing it.
  if (ImGui::BeginPopup("View context menu")) {
    DrawItems(*this, "View");
    ImGui::EndPopup();
  }
}

void NuvekView::ShowShortcuts() {
  if (!m_windows.showShortcuts) return;
  // Counts down the frames in which the window is shown and asks for placement as it reaches zero:
  // from 2, the first pass leaves 1 and the second places it. The first test keeps a zero from
  // going negative.
  if (m_windows.placeShortcutsLater > 0 && --m_windows.placeShortcutsLater == 0) m_windows.placeShortcuts = true;
  // The pivot (1, 0) pins the window's top right corner to the right edge of the canvas, just
  // below the menu bar if that is shown.
  ImGuiSetNextWindowPos(ImVec2(static_cast<float>(m_canvas.windowSize.x), ImGuiMenuBarHeight(MenuBarShown())),
                        &m_windows.placeShortcuts, ImVec2(1.0f, 0.0f));
  ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize;
  // While nuvek has the focus, the window appears without taking it, so typing is not interrupted.
  if (nuvek->Focused()) flags |= ImGuiWindowFlags_NoFocusOnAppearing;
  // Unlike menus and popups, a window needs its End even when Begin returns false, as it does when
  // collapsed.
  if (!ImGui::Begin("Shortcuts", &m_windows.showShortcuts, flags)) {
    ImGui::End();
    return;
  }
  if (ImGui::Button("Solve")) SolveEquations(*this);
  ImGuiItemTooltip("Solve the system of equations\n(equivalent to Solve Dialog Apply)", ToolTipDelaySeconds());
  ImGui::SameLine();
  if (ImGui::Button("Grid")) MakeGrid(*this);
  ImGuiItemTooltip("Create a grid (equivalent\nto Grid Dialog Apply)", ToolTipDelaySeconds());
  // The Plot button is offered only when making a grid does not already plot by itself.
  if (!m_shellSettings.autoPlotAfterGrid) {
    ImGui::SameLine();
    if (ImGui::Button("Plot")) PlotContours(*this);
    ImGuiItemTooltip("Plot contours (equivalent\nto Plot Dialog Apply)", ToolTipDelaySeconds());
  }
  // TakeEscape is handed over as a callable, so the key press is consumed only if CloseOnEscape
  // asks for it.
  CloseOnEscape(&m_windows.showShortcuts, [this] { return TakeEscape(); });
  ImGui::End();
}

// Each flag both decides whether its dialog is drawn and is passed by address, so that the dialog
// can close itself. The aquifer settings dialog has no flag here and is called each time; the menu
// rows ask for it through RequestAquiferSettingsDialog.
void NuvekView::ShowShellWindows() {
  if (m_windows.showLayerDialog) ShowLayerDialog(*this, &m_windows.showLayerDialog);
  if (m_windows.showSolveDialog) ShowSolveDialog(*this, &m_windows.showSolveDialog);
  if (m_windows.showGridDialog) ShowGridDialog(*this, &m_windows.showGridDialog);
  if (m_windows.showPlotDialog) ShowPlotDialog(*this, &m_windows.showPlotDialog);
  if (m_windows.showTransformBasemap) ShowTransformBasemapDialog(&m_windows.showTransformBasemap);
  ShowAquiferSettingsDialog(*this);
}

}  // namespace aem
