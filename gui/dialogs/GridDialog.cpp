// "Grid Size and Type": the grid's size and quantity, the grid command, and
// whether the last grid still belongs to the current layer and boundary.
#include <imgui.h>

#include <string>

#include "gui/dialogs/DialogState.h"
#include "gui/dialogs/ResultsDialogs.h"
#include "gui/host/Host.h"
#include "gui/model/EngineQueries.h"
#include "gui/model/GridKinds.h"
#include "gui/model/Misc.h"
#include "gui/model/NuvekValues.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {

namespace {

// This dialog's part of the dialogs' record.
GridDialogState& State(Host_c& host) { return host.DialogsRecord().grid; }

// ShowTab compares these names with each kind's tab text, so a kind whose tab is not spelled
// exactly like one of them gets no button.
const char* const kTabs[] = {"General", "Leakage", "Measured Head", "M-Res", "VD"};

// The tabs whose choices are fewer than the first tab's take its height.
bool KeepsHeight(const char* tab) {
  const std::string t = tab;
  return t == "Leakage" || t == "Measured Head" || t == "M-Res";
}

void ShowTab(Host_c& host, const char* tab) {
  if (!ImGui::BeginTabItem(tab)) return;
  GridChoice grid = host.Grid();
  for (const GridKind& kind : GridKinds()) {
    if (std::string(kind.tab) != tab) continue;
    if (ImGui::RadioButton(kind.label, grid.kindIndex == kind.index)) {
      // The choice takes effect at once, without Apply; layer and boundary keep the last grid's
      // values until MakeGrid sets them.
      grid.kindIndex = kind.index;
      host.PutGrid(grid);
    }
  }
  // The cursor below the last button measures the tab's height. A shorter tab moves its cursor
  // down to the recorded place; until the first tab has been drawn the record is zero and nothing
  // moves.
  if (std::string(tab) == "General") State(host).tabCursor = ImGui::GetCursorPos();
  else if (KeepsHeight(tab) && State(host).tabCursor.y > ImGui::GetCursorPos().y) ImGui::SetCursorPos(State(host).tabCursor);
  ImGui::EndTabItem();
}

}  // namespace

void PlaceGridDialogAgain(Host_c& host) { State(host).place = true; }
// A size below one becomes one, so 0 and -5 both give 1.
void PutGridSize(Host_c& host, int size) { State(host).settings.size = size > 0 ? size : 1; }

// Both refusals come before anything changes, so a false result leaves the trace, the grid choice
// and the command queue as they were. Under OK, false also keeps the window open.
bool MakeGrid(Host_c& host) {
  if (host.InSection()) {
    host.ShowError("Cannot create a grid while in section mode.");
    return false;
  }
  const Values_c* values = host.Values();
  if (values == nullptr) return false;
  const bool leftTrace = host.ExitTrace();
  GridChoice grid = host.Grid();
  // The layer and boundary of this moment are stored with the kind, so that GridMatchesLayer can
  // later tell whether the grid still fits.
  grid.layer = values->Layer();
  grid.boundary = values->Boundary();
  host.PutGrid(grid);
  // The command text carries only the size, for example "grid 40", so the kind is set separately,
  // before the command is queued.
  SetGridKind(GridKindCode(grid.kindIndex));
  host.QueueCommand("grid " + std::to_string(State(host).settings.size));
  if (leftTrace) host.ReturnToTrace();
  return true;
}

bool GridMatchesLayer(const Host_c& host, const int* layer, const int* boundary) {
  const GridChoice grid = host.Grid();
  // The boundary counts only for kinds that depend on the side. A grid made for layer 2, boundary
  // 1 still matches layer 2, boundary 2 when its kind does not.
  if (GridKindBySide(grid.kindIndex) && *boundary != grid.boundary) return false;
  return *layer == grid.layer;
}

void ShowGridDialog(Host_c& host, bool* open) {
  ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f), ImVec2(ImGuiCharsWidth(55.7f), 1.0e6f));
  ImGuiSetNextWindowPos(ImVec2(ImGuiCharsWidth(53.5f), ImGuiMenuBarHeight(host.MenuBarShown())), &State(host).place);
  // ImGui wants End for every Begin, even when Begin returns false for a collapsed window.
  if (!ImGui::Begin("Grid Size and Type", open, ImGuiWindowFlags_AlwaysAutoResize)) {
    ImGui::End();
    return;
  }
  ImGui::PushItemWidth(ImGuiCharsWidth(11.1f));
  ImGuiInitialFocus();
  // The field edits a copy, so a new size reaches the settings only through PutGridSize and its
  // lower limit.
  int gridSize = State(host).settings.size;
  if (ImGuiInputCount("Grid Size", &gridSize)) PutGridSize(host, gridSize);
  ImGui::PopItemWidth();
  ImGui::Separator();
  if (ImGui::BeginTabBar("Grid Types")) {
    for (const char* tab : kTabs) ShowTab(host, tab);
    ImGui::EndTabBar();
  }
  ImGui::Separator();
  NotedApplyOkCloseRow(
      open, [&host] { return MakeGrid(host); }, [&host] { return host.TakeEscape(); }, State(host).note);
  ImGui::End();
}

}  // namespace aem
