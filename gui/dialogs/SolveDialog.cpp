// "Solve Equations": the solution accuracy, the iteration limit and the
// reset of the matrix; the solve queues the engine's command, then the grid
// and the switch to Results Mode as the settings ask.
#include <imgui.h>

#include <sstream>
#include <string>

#include "gui/dialogs/DialogState.h"
#include "gui/dialogs/ResultsDialogs.h"
#include "gui/host/Host.h"
#include "gui/model/EngineQueries.h"
#include "gui/model/Misc.h"
#include "gui/model/ShellSettings.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {

namespace {

// This dialog's part of the dialogs' record.
SolveDialogState& State(Host_c& host) { return host.DialogsRecord().solve; }

}  // namespace

void PlaceSolveDialogAgain(Host_c& host) { State(host).place = true; }
void PutSolveIterations(Host_c& host, int n) { State(host).settings.iterations = n > 0 ? n : 1; }

std::string SolveCommand(const SolveSettings& s) {
  std::ostringstream o;
  o << (s.resetMatrix ? "zsolve " : "iterate ") << s.accuracy << ' ' << s.iterations;
  return o.str();
}

bool SolveEquations(Host_c& host) {
  if (const int layer = FirstLayerWithoutAquifer(); layer != 0) {
    host.ShowError("Global Aquifer properties for Layer " + std::to_string(layer) +
                   " are not set.\n\nUse the Layer and +GA tools to set before solving.");
    return false;
  }
  host.QueueCommand(SolveCommand(State(host).settings));
  if (host.Settings().autoGridAfterSolve) MakeGrid(host);
  if (host.Settings().autoToggleResultsMode) host.EnterResultsAfterSolve();
  return true;
}

void ShowSolveDialog(Host_c& host, bool* open) {
  SolveDialogState& state = State(host);
  // A note beside a field widens the window, so that its words are seen
  // whole; the fields keep their width, a part of the window's own.
  const float width = ImGuiCharsWidth(42.4f);
  ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f), ImVec2(width + state.note.Width(), 1.0e6f));
  ImGuiSetNextWindowPos(ImVec2(ImGuiCharsWidth(12.0f), ImGuiMenuBarHeight(host.MenuBarShown())), &State(host).place);
  if (!ImGui::Begin("Solve Equations", open, ImGuiWindowFlags_AlwaysAutoResize)) {
    ImGui::End();
    return;
  }
  ImGui::PushItemWidth((width - 2.0f * ImGui::GetStyle().WindowPadding.x) * 0.27f);
  NotedNumber(host.LineSink(), "Solution Accuracy", &state.settings.accuracy, state.note);
  int iterations = State(host).settings.iterations;
  if (ImGuiInputCount("Maximum Number of Iterations", &iterations)) PutSolveIterations(host, iterations);
  ImGui::PopItemWidth();
  ImGui::Separator();
  ImGui::Checkbox("Reset Matrix Before Solving", &State(host).settings.resetMatrix);
  ImGui::Separator();
  NotedApplyOkCloseRow(
      open, [&host] { return SolveEquations(host); }, [&host] { return host.TakeEscape(); }, state.note);
  ImGui::End();
}

}  // namespace aem
