// Tools and toolkits: the current tool, the forwarding of the right button
// and of marks, and the toolkit window.
#include "gui/tools/Toolkit.h"

#include <imgui.h>

#include <cfloat>
#include <cstring>

#include "gui/GraphicsWindow.h"
#include "gui/host/Host.h"
#include "gui/model/Misc.h"
#include "gui/tools/Gesture.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {

namespace {

// Cuts the name to 64 characters and takes null as an empty name. strncpy writes no terminator
// when the source has 64 characters or more, so the last byte is set by hand.
void CopyName(char (&to)[65], const char* from) {
  std::strncpy(to, from != nullptr ? from : "", 64);
  to[64] = '\0';
}

}  // namespace

// The toolkit keeps the bare pointer, so the tool must stay alive as long as the toolkit uses it.
// With a null toolkit the tool exists but gets no button.
Tool_c::Tool_c(const char* code, Host_c& host, Toolkit_c* toolkit) : m_host(host), m_toolkit(toolkit) {
  CopyName(m_code, code);
  if (toolkit != nullptr) toolkit->AddTool(this);
}

void Tool_c::ShowCloseButton(int cells) {
  ImVec2 size;
  ImGuiButtonSize(&size, cells);
  if (ImGui::Button("Close", size)) m_showToolDialog = false;
  CloseOnEscape(&m_showToolDialog, [this] { return m_host.TakeEscape(); });
}

void Tool_c::RequestedCoordinate(double& x, double& y) {
  m_host.ShowError(
      "NUVEK requested a coordinate but current tool does not provide coordinates -- please select, for example, "
      "the 'CR' (Cross) tool.");
  x = 0.0;
  y = 0.0;
}

Toolkit_c::Toolkit_c(const char* name) { CopyName(m_name, name); }

bool Toolkit_c::IsNamed(const char* name) const { return std::strcmp(m_name, name) == 0; }

// Every change of the current tool passes here. The gesture is interrupted first, while the old
// tool is still current, and only then does that tool lose the focus. No tool is current while the
// new one gains it, and a tool that answers false leaves the toolkit with none. Selecting the
// current tool again runs the whole sequence too.
void Toolkit_c::Select(Tool_c* tool) {
  // Going from no tool to no tool is not a change, so the gesture hears nothing.
  if (m_gesture != nullptr && (m_curTool != nullptr || tool != nullptr))
    m_gesture->Interrupt(GestureEvent::ToolChange);
  if (m_curTool != nullptr) m_curTool->LoseCurToolFocus();
  m_curTool = nullptr;
  if (tool != nullptr && tool->GainCurToolFocus()) m_curTool = tool;
}

// An unknown code returns before Select, so the current tool keeps its focus.
bool Toolkit_c::SetCurTool(const char* code) {
  Tool_c* found = nullptr;
  for (Tool_c* tool : m_tools) {
    if (std::strcmp(tool->Code(), code) == 0) found = tool;
  }
  if (found == nullptr) return false;
  Select(found);
  return true;
}

void Toolkit_c::ClearCurTool() { Select(nullptr); }

bool Toolkit_c::RightMouseDown(double x, double y) { return m_curTool != nullptr && m_curTool->RightMouseDown(x, y); }
bool Toolkit_c::RightMouseUp(double x, double y) { return m_curTool != nullptr && m_curTool->RightMouseUp(x, y); }

void Toolkit_c::Draw() {
  if (m_curTool != nullptr) m_curTool->Draw();
}

bool Toolkit_c::HasCoordinate() { return m_curTool != nullptr && m_curTool->HasCoordinate(); }

void Toolkit_c::RequestedCoordinate(Host_c& host, double& x, double& y) {
  if (m_curTool != nullptr) {
    m_curTool->RequestedCoordinate(x, y);
    return;
  }
  host.ShowError(
      "This command requires a coordinate. Please select a tool, for example the 'CR' (Cross) tool, and use it to "
      "select a point.");
  x = 0.0;
  y = 0.0;
}

void Toolkit_c::ShowToolDialog() {
  if (m_curTool != nullptr && m_curTool->m_showToolDialog) m_curTool->ShowToolDialog();
}

void Toolkit_c::ResetWindowPositions() {
  m_placeWindow = true;
  for (Tool_c* tool : m_tools) tool->m_placeToolDialog = true;
}

void Toolkit_c::ShowButton(Host_c& host, Tool_c* tool, int index) {
  const float frame = 2.0f * ImGuiSeparatorTextBorderSize(host.ScaleFactor());
  const ImVec2 cells = ImGuiCellsSize(4.44f, 1.54f);
  // The button works on a copy of the state: pressing the current tool's button turns it false,
  // and Select then gets null.
  bool selected = tool == m_curTool;
  // The index as ID keeps buttons with equal codes apart.
  ImGui::PushID(index);
  // A code that begins with "##" labels the button with nothing.
  if (ImGuiStyledButton(tool->Code(), &selected, ImVec2(cells.x + frame, cells.y + frame), host.ScaleFactor()))
    Select(selected ? tool : nullptr);
  ImGui::PopID();
  // The hover test refers to the last item submitted, so it must follow the button directly.
  if (ImGui::IsItemHovered() && ImGui::IsMouseClicked(ImGuiMouseButton_Right) && tool == m_curTool)
    tool->m_showToolDialog = true;
  ImGuiItemTooltip(tool->ToolTip().c_str(), host.ToolTipDelaySeconds());
  // Two buttons to a row: 0 and 1 share the first, 2 and 3 the second.
  if (index % 2 == 0) ImGui::SameLine();
}

void Toolkit_c::Show(Host_c& host, bool* open) {
  ImGuiSetNextWindowPos(ImVec2(0.0f, ImGuiMenuBarHeight(host.MenuBarShown())), &m_placeWindow);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImGuiCellsSize(0.6f, 0.3f));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImGuiCellsSize(0.7f, 0.3f));
  // Wide enough for its title, whatever tools it holds.
  const float title = ImGui::CalcTextSize(m_name).x + 2.0f * ImGui::GetFrameHeight() + 2.0f * ImGui::GetStyle().FramePadding.x;
  ImGui::SetNextWindowSizeConstraints(ImVec2(title, 0.0f), ImVec2(FLT_MAX, FLT_MAX));
  ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize;
  // Keeps the keyboard in the console when this window appears.
  if (host.ConsoleFocused()) flags |= ImGuiWindowFlags_NoFocusOnAppearing;
  if (ImGui::Begin(m_name, open, flags)) {
    for (std::size_t i = 0; i < m_tools.size(); ++i) ShowButton(host, m_tools[i], static_cast<int>(i));
    // Escape works in two steps: the first press clears the current tool, and one with no tool
    // current closes the window.
    if (m_curTool != nullptr && host.TakeEscape()) {
      ClearCurTool();
    } else {
      CloseOnEscape(open, [&host] { return host.TakeEscape(); });
    }
  }
  // ImGui wants End even when Begin returned false, and the pop count must match the two style
  // pushes above.
  ImGui::End();
  ImGui::PopStyleVar(2);
}

}  // namespace aem
