// "Plot Contours": the engine's grid with its range, default or specified
// levels, the automatic clearing of old contours, and the plot.
#include <imgui.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "gui/GraphicsWindow.h"
#include "gui/dialogs/DialogState.h"
#include "gui/dialogs/ResultsDialogs.h"
#include "gui/host/Host.h"
#include "gui/model/EngineQueries.h"
#include "gui/model/Misc.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {

namespace {

// This dialog's part of the dialogs' record.
PlotDialogState& State(Host_c& host) { return host.DialogsRecord().plot; }

// The buffer holds 99 characters and the terminator; snprintf cuts off longer text. With "%.5le",
// 1234.5 becomes "1.23450e+03".
std::string Format(const char* format, double value) {
  char text[100];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The plot; false (with a message) when refused. The console report only
// when not quiet.
bool Plot(Host_c& host, bool quiet) {
  const PlotSettings& s = State(host).settings;
  if (host.InSection()) {
    host.ShowError("Contour plots cannot be generated while in section mode.");
    return false;
  }
  // The count matters only for default levels, so specified values are not refused because of it.
  if (s.levelMode == 0 && s.contours < 1) {
    host.ShowError("The number of contours may not be less than 1.");
    return false;
  }
  ContourLevels levels;
  levels.automatic = s.levelMode == 0;
  levels.count = s.contours;
  levels.first = s.start;
  levels.increment = s.increment;
  levels.last = s.end;
  // Mode 0 is default levels, 1 a start value alone, 2 a start with an increment, and 3 adds an
  // end value. An end without an increment falls under 1, so it has no effect on the mode, in
  // keeping with CheckPlotEndValue.
  levels.mode = s.levelMode == 0 ? 0 : !s.incrementOn ? 1 : s.endOn ? 3 : 2;
  if (!DrawContours(levels)) {
    host.ShowError("Missing grid parameters for attempted plot.");
    return false;
  }
  // Quiet drops only the report of a finished plot; the refusals above still show their messages.
  if (quiet) return true;
  // The report reads levels after DrawContours has had them, not the settings.
  host.PrintLine(Format("Lowest level plotted was %.5le", levels.first));
  host.PrintLine(Format("Highest level plotted was %.5le", levels.last));
  host.PrintLine("Number of contours plotted was " + std::to_string(levels.count));
  host.ScrollConsoleToEnd();
  return true;
}

// A stream's default format gives six significant digits without trailing zeros: 1234567 shows as
// 1.23457e+06 and 0.5 as 0.5.
std::string Number(float value) {
  std::ostringstream o;
  o << value;
  return o.str();
}

void ShowDefaultLevels(Host_c& host, float width) {
  ImGui::BeginChild("Default", ImVec2(width, ImGui::GetTextLineHeightWithSpacing() * 7.5f), false);
  if (ImGui::RadioButton("Use Default Levels", State(host).settings.levelMode == 0)) {
    State(host).settings.levelMode = 0;
    // Focus goes to the next widget, which is the count field: the mode has just changed, so the
    // test below already draws that field in this frame.
    ImGui::SetKeyboardFocusHere();
  }
  if (State(host).settings.levelMode == 0) {
    ImGui::Indent();
    ImGui::PushItemWidth(ImGuiCharsWidth(11.1f));
    int n = State(host).settings.contours;
    // The field edits a copy, and PutPlotContours stores it, so a typed 0 or negative number
    // reaches the settings as 1.
    if (ImGuiInputCount("##Number of Contours", &n)) PutPlotContours(host, n);
    ImGui::PopItemWidth();
    ImGui::Unindent();
  }
  ImGui::EndChild();
}

void ShowSpecifiedLevels(Host_c& host, float width) {
  PlotDialogState& state = State(host);
  // A note beside a field widens the region by its width; the fields keep
  // theirs.
  const float noteWidth = state.note.Width();
  // The width was read before the fields are drawn, so a note that a field sets or clears below
  // changes the region only in the next frame. The height equals that of the default levels beside
  // it.
  ImGui::BeginChild("Values", ImVec2(width + noteWidth, ImGui::GetTextLineHeightWithSpacing() * 7.5f), false);
  if (ImGui::RadioButton("Specify Contour Values", state.settings.levelMode == 1)) {
    state.settings.levelMode = 1;
    ImGui::SetKeyboardFocusHere();
  }
  if (state.settings.levelMode == 1) {
    ImGui::Indent();
    // The note's width is taken off first, so the fields do not grow with it: 250 available with a
    // note of 50 gives 80, the same as 200 without a note.
    ImGui::PushItemWidth((ImGui::GetContentRegionAvail().x - noteWidth) * 0.4f);
    const FieldNoteFn console = host.LineSink();
    NotedNumber(console, "Start Value", &state.settings.start, state.note);
    bool& incrementOn = state.settings.incrementOn;
    // Focus moves only when the box is switched on, because only then is the increment field the
    // next widget.
    if (ImGui::Checkbox("Increment", &incrementOn) && incrementOn) ImGui::SetKeyboardFocusHere();
    if (state.settings.incrementOn) {
      ImGui::SameLine();
      NotedNumber(console, "##Increment", &state.settings.increment, state.note, {}, "Increment");
    } else {
      // A hidden field can no longer be corrected, so its note is dropped under the same name the
      // field was given; left in place, it could go on widening the window.
      state.note.Forget("Increment");
    }
    if (ImGui::Checkbox("End Value", &state.settings.endOn)) {
      // This may switch the end value off again, so it must run before the tests below decide on
      // the focus and the field.
      CheckPlotEndValue(host);
      if (state.settings.endOn) ImGui::SetKeyboardFocusHere();
    }
    if (state.settings.endOn) {
      ImGui::SameLine();
      NotedNumber(console, "##End", &state.settings.end, state.note, {}, "End Value");
    } else {
      state.note.Forget("End Value");
    }
    ImGui::PopItemWidth();
    ImGui::Unindent();
  } else {
    // None of the noted fields is drawn with default levels, so the whole note is reset.
    state.note = FieldNote{};
  }
  ImGui::EndChild();
}

}  // namespace

void PutPlotContours(Host_c& host, int n) { State(host).settings.contours = n > 0 ? n : 1; }
void PlacePlotDialogAgain(Host_c& host) { State(host).place = true; }

bool PlotContours(Host_c& host) { return Plot(host, false); }
bool PlotContoursQuietly(Host_c& host) { return Plot(host, true); }

void UpdatePlotGridInfo(Host_c& host) {
  const EngineGrid grid = CurrentEngineGrid();
  // Without a grid, the last known range stays in the settings; the kind name is updated either
  // way.
  if (grid.set) {
    State(host).settings.minimum = static_cast<float>(grid.minimum);
    State(host).settings.maximum = static_cast<float>(grid.maximum);
  }
  // No quantity selected: the engine hands out no name.
  State(host).settings.kindName = grid.kindName.empty() ? "None" : grid.kindName;
}

void CheckPlotEndValue(Host_c& host) {
  // Only an end value switched on without an increment is refused. The caller has already stored
  // the new state, so refusing means setting it back to false.
  if (!State(host).settings.endOn || State(host).settings.incrementOn) return;
  host.ShowError("End value cannot be specified without an increment.");
  State(host).settings.endOn = false;
}

void ShowPlotDialog(Host_c& host, bool* open) {
  const float noteWidth = State(host).note.Width();
  // The greatest width grows with the note, which leaves room for it beside the fields.
  ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f), ImVec2(ImGuiCharsWidth(55.1f) + noteWidth, 1.0e6f));
  ImGuiSetNextWindowPos(ImVec2(ImGuiCharsWidth(101.1f), ImGuiMenuBarHeight(host.MenuBarShown())), &State(host).place);
  if (!ImGui::Begin("Plot Contours", open, ImGuiWindowFlags_AlwaysAutoResize)) {
    // ImGui requires End even when the window is collapsed and nothing is drawn.
    ImGui::End();
    return;
  }
  ImGui::Text("Grid of Type: %s", State(host).settings.kindName.c_str());
  ImGui::Text("Min: %s,", Number(State(host).settings.minimum).c_str());
  ImGui::SameLine();
  ImGui::Text("Max: %s", Number(State(host).settings.maximum).c_str());
  ImGuiInitialFocus();
  ImGui::Separator();
  bool autoClear = AutoClearContours();
  // The setting is read afresh in each frame, and the checkbox edits a copy, so it is written back
  // only on a click.
  if (ImGui::Checkbox("Auto-Clear Plot Contours", &autoClear)) SetAutoClearContours(autoClear);
  ImGui::SameLine();
  // The button stands first in the test, so it is drawn even without a drawing window; a click
  // then does nothing.
  if (ImGui::Button("Clear Plot Contours") && host.DrawingWindow() != nullptr)
    host.DrawingWindow()->ClearDrawing(false);
  ImGui::Separator();
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  // Half the width without the note, less a share of the gaps: 500 available with a spacing of 8
  // gives 236, and the specified levels get 236 + 24 = 260 plus their note.
  const float half = (ImGui::GetContentRegionAvail().x - noteWidth) * 0.5f - 1.75f * spacing;
  ShowDefaultLevels(host, half);
  ImGui::SameLine();
  ShowSpecifiedLevels(host, half + 3.0f * spacing);
  ImGui::Separator();
  // The row receives the plot's result, which is false when Plot refused and has already shown its
  // message.
  NotedApplyOkCloseRow(
      open, [&host] { return PlotContours(host); }, [&host] { return host.TakeEscape(); }, State(host).note);
  ImGui::End();
}

}  // namespace aem
