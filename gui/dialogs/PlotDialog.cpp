// "Plot Contours": the engine's grid with its range, default or specified
// levels, the automatic clearing of old contours, and the plot.
#include <imgui.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "gui/GraphicsWindow.h"
#include "gui/host/Host.h"
#include "gui/dialogs/ResultsDialogs.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/Misc.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {

namespace {

PlotSettings g_plot;
bool g_placePlot = false;

std::string Format(const char* format, double value) {
  char text[100];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The plot; false (with a message) when refused. The console report only
// when not quiet.
bool Plot(bool quiet) {
  Host_c* host = Host();
  if (host == nullptr) return false;
  if (host->SectionMode()) {
    UserMessage("Contour plots cannot be generated while in section mode.", "Error", false, true, true);
    return false;
  }
  if (g_plot.levelMode == 0 && g_plot.contours < 1) {
    UserMessage("The number of contours may not be less than 1.", "Error", false, true, true);
    return false;
  }
  int automatic = g_plot.levelMode == 0 ? -1 : 0;
  int levels = g_plot.contours;
  double first = g_plot.start, increment = g_plot.increment, last = g_plot.end;
  int mode = g_plot.levelMode == 0 ? 0 : !g_plot.incrementOn ? 1 : g_plot.endOn ? 3 : 2;
  // The engine leaves the status alone when it holds no grid.
  int status = 1;
  FTRANdrawin();
  FTRANcontour(&automatic, &levels, &first, &increment, &last, &status, &mode);
  FTRANplreset();
  if (status != 0) {
    UserMessage("Missing grid parameters for attempted plot.", "Error", false, true, true);
    return false;
  }
  if (quiet) return true;
  host->PrintLine(Format("Lowest level plotted was %.5le", first));
  host->PrintLine(Format("Highest level plotted was %.5le", last));
  host->PrintLine("Number of contours plotted was " + std::to_string(levels));
  host->ScrollConsoleToEnd();
  return true;
}

std::string Number(float value) {
  std::ostringstream o;
  o << value;
  return o.str();
}

void ShowDefaultLevels(float width) {
  ImGui::BeginChild("Default", ImVec2(width, ImGui::GetTextLineHeightWithSpacing() * 7.5f), false);
  if (ImGui::RadioButton("Use Default Levels", g_plot.levelMode == 0)) {
    g_plot.levelMode = 0;
    ImGui::SetKeyboardFocusHere();
  }
  if (g_plot.levelMode == 0) {
    ImGui::Indent();
    ImGui::PushItemWidth(ImGuiCharsWidth(11.1f));
    int n = g_plot.contours;
    if (ImGui::InputInt("##Number of Contours", &n, 1, 100)) PutPlotContours(n);
    ImGui::PopItemWidth();
    ImGui::Unindent();
  }
  ImGui::EndChild();
}

void ShowSpecifiedLevels(float width) {
  ImGui::BeginChild("Values", ImVec2(width, ImGui::GetTextLineHeightWithSpacing() * 7.5f), false);
  if (ImGui::RadioButton("Specify Contour Values", g_plot.levelMode == 1)) {
    g_plot.levelMode = 1;
    ImGui::SetKeyboardFocusHere();
  }
  if (g_plot.levelMode == 1) {
    ImGui::Indent();
    ImGui::PushItemWidth(ImGui::GetContentRegionAvail().x * 0.4f);
    ImGuiInputNumber("Start Value", &g_plot.start);
    if (ImGui::Checkbox("Increment", &g_plot.incrementOn) && g_plot.incrementOn) ImGui::SetKeyboardFocusHere();
    if (g_plot.incrementOn) {
      ImGui::SameLine();
      ImGuiInputNumber("##Increment", &g_plot.increment);
    }
    if (ImGui::Checkbox("End Value", &g_plot.endOn)) {
      CheckPlotEndValue();
      if (g_plot.endOn) ImGui::SetKeyboardFocusHere();
    }
    if (g_plot.endOn) {
      ImGui::SameLine();
      ImGuiInputNumber("##End", &g_plot.end);
    }
    ImGui::PopItemWidth();
    ImGui::Unindent();
  }
  ImGui::EndChild();
}

}  // namespace

PlotSettings& ThePlotSettings() { return g_plot; }
void PutPlotContours(int n) { g_plot.contours = n > 0 ? n : 1; }
void PlacePlotDialogAgain() { g_placePlot = true; }

bool PlotContours() { return Plot(false); }
bool PlotContoursQuietly() { return Plot(true); }

void UpdatePlotGridInfo() {
  if (!FTRANgrnotset()) {
    double minimum = 0.0, maximum = 0.0;
    FTRANgrgetrange(&minimum, &maximum);
    g_plot.minimum = static_cast<float>(minimum);
    g_plot.maximum = static_cast<float>(maximum);
  }
  // No quantity selected: the engine hands out no name.
  const std::string name = FTRANgrkindname();
  g_plot.kindName = name.empty() ? "None" : name;
}

void CheckPlotEndValue() {
  if (!g_plot.endOn || g_plot.incrementOn) return;
  UserMessage("End value cannot be specified without an increment.", "Error", false, true, true);
  g_plot.endOn = false;
}

void ShowPlotDialog(bool* open) {
  ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f), ImVec2(ImGuiCharsWidth(55.1f), 1.0e6f));
  ImGuiSetNextWindowPos(ImVec2(ImGuiCharsWidth(101.1f), ImGuiMenuBarHeight()), &g_placePlot);
  if (!ImGui::Begin("Plot Contours", open, ImGuiWindowFlags_AlwaysAutoResize)) {
    ImGui::End();
    return;
  }
  ImGui::Text("Grid of Type: %s", g_plot.kindName.c_str());
  ImGui::Text("Min: %s,", Number(g_plot.minimum).c_str());
  ImGui::SameLine();
  ImGui::Text("Max: %s", Number(g_plot.maximum).c_str());
  ImGuiInitialFocus();
  ImGui::Separator();
  bool autoClear = (FTRANplgetauto() & 1) != 0;
  if (ImGui::Checkbox("Auto-Clear Plot Contours", &autoClear)) FTRANplsetauto(&autoClear);
  ImGui::SameLine();
  if (ImGui::Button("Clear Plot Contours")) TheGraphicsWindow()->ClearDrawing(false);
  ImGui::Separator();
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  const float half = ImGui::GetContentRegionAvail().x * 0.5f - 1.75f * spacing;
  ShowDefaultLevels(half);
  ImGui::SameLine();
  ShowSpecifiedLevels(half + 3.0f * spacing);
  ImGui::Separator();
  ImVec2 size;
  ImGuiButtonSize(&size, 3);
  if (ImGui::Button("Apply", size)) PlotContours();
  ImGui::SameLine();
  if (ImGui::Button("OK", size) && PlotContours()) *open = false;
  ImGui::SameLine();
  if (ImGui::Button("Close", size)) *open = false;
  CloseOnEscape(open);
  ImGui::End();
}

}  // namespace aem
