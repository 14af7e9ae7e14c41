// The basic tools: blank, cross, trace, zoom and edit.
#include "gui/tools/BasicTools.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "gui/GraphicsWindow.h"
#include "gui/host/Host.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/EngineQueries.h"
#include "gui/model/Misc.h"
#include "gui/tools/ToolkitSetup.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {

namespace {

// The options windows of the trace and zoom tools: placed at the centre on
// their first showing (or after a reset), sized to their contents, not
// taking the focus when they appear.
bool BeginToolWindow(const char* title, Tool_c& tool, bool* open) {
  ImGuiCenterNextWindow(&tool.m_placeToolDialog);
  // Begin answers false when the window is collapsed or clipped. ImGui wants End after it in
  // either case, so the callers put End outside their if.
  return ImGui::Begin(title, open, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoFocusOnAppearing);
}

}  // namespace

// The code comes from the caller, unlike in the other tools here, so one class can stand for
// several buttons.
BlankTool_c::BlankTool_c(const char* code, Host_c& host, Toolkit_c* toolkit) : Tool_c(code, host, toolkit) {
  m_toolTip = "Placeholder Tool (under construction)";
}

// ---------------------------------------------------------------------------
// The point of the cross and trace tools
// ---------------------------------------------------------------------------

bool PointPick::Allowed(Host_c& host, const char* toolName) {
  // The two refusals differ: during section input the tool stays current, so the user can finish
  // and click again, while a cursor that is off also ends the tool.
  if (host.SectionInputMode()) {
    host.ShowError(std::string("Please complete SECTION INPUT in the Command Console before using the ") + toolName +
                   ".");
    return false;
  }
  if (TraceCursorOn()) return true;
  host.ShowError("The cursor has been turned off in the TRACE module. Please turn it back on before using this tool.");
  host.EndCurrentTool();
  return false;
}

// Only the place is recorded. The mark appears once PutHasCoordinate switches the flag on, and
// that call draws at the place stored here, so Store has to come first.
void PointPick::Store(double x, double y) {
  m_x = x;
  m_y = y;
}

void PointPick::Draw(Host_c& host) const {
  GraphicsWindow* w = host.DrawingWindow();
  if (!m_has || w == nullptr) return;
  w->PutPen(12);
  DrawPlusMarker(m_x, m_y, 9);
}

// Answers the last stored place whatever m_has says; switching the flag off does not reset the
// coordinates.
void PointPick::RequestedCoordinate(double& x, double& y) const {
  x = m_x;
  y = m_y;
}

bool PointPick::PutHasCoordinate(Host_c& host, bool on) {
  // The flag changes even when there is no window to draw in. Switching it off draws nothing here;
  // it only makes later calls of Draw leave the mark out.
  m_has = on;
  GraphicsWindow* w = host.DrawingWindow();
  if (!on || w == nullptr) return true;
  // Read once, so that the override set before the marker and the one put back after it go to the
  // same view, section or trace.
  const bool section = host.InSection();
  if (section) w->PutSectionPenOverride(5);
  else w->PutTracePenOverride(5);
  w->PutPen(23);
  DrawPlusMarker(m_x, m_y, 9);
  if (section) {
    w->PutSectionPenOverride(2);
    w->ClearPenWidthOverride();
  } else {
    w->PutTracePenOverride(2);
    w->ClearPenWidthOverride2();
  }
  return true;
}

// ---------------------------------------------------------------------------
// Cross and trace tools
// ---------------------------------------------------------------------------

CrossTool_c::CrossTool_c(Host_c& host, Toolkit_c* toolkit) : Tool_c("CR", host, toolkit) {
  m_toolTip = "Enter coordinates\nRepeat command (right click)";
}

bool CrossTool_c::LoseCurToolFocus() {
  PutHasCoordinate(false);
  return true;
}

bool CrossTool_c::MouseDown(double x, double y) {
  if (!PointPick::Allowed(m_host, "Cross Tool")) return false;
  m_point.Store(x, y);
  // The place is already stored, so the mark is drawn at this click and not at the one before.
  PutHasCoordinate(true);
  return true;
}

bool CrossTool_c::RightMouseDown(double x, double y) {
  MouseDown(x, y);
  m_host.RepeatTrace();
  return true;
}

TraceTool_c::TraceTool_c(Host_c& host, Toolkit_c* toolkit) : Tool_c("TR", host, toolkit) {
  m_toolTip = "Trace a particle from an elevation";
}

bool TraceTool_c::GainCurToolFocus() {
  if (!PointPick::Allowed(m_host, "Trace Tool")) return false;
  // In a section the command carries no elevation, so the window that asks for it is not opened.
  if (!m_host.InSection()) m_showToolDialog = true;
  return true;
}

bool TraceTool_c::LoseCurToolFocus() {
  PutHasCoordinate(false);
  return true;
}

// With an elevation of 10 the result is "trace 10" in plan view and plain "trace" in a section.
std::string TraceTool_c::Command(bool inSection) const {
  std::ostringstream command;
  command << "trace";
  if (!inSection) command << ' ' << m_elevation;
  return command.str();
}

bool TraceTool_c::MouseDown(double x, double y) {
  // Tested again although GainCurToolFocus did so: section input may have begun, or the cursor
  // been switched off, since the tool was chosen.
  if (!PointPick::Allowed(m_host, "Trace Tool")) return false;
  m_point.Store(x, y);
  PutHasCoordinate(true);
  // The command text holds no x and y, so the point has to be set before the trace runs.
  m_host.RunTrace(Command(m_host.InSection()));
  return true;
}

void TraceTool_c::ShowToolDialog() {
  // Leaving before Begin means that no End is owed.
  if (m_host.SectionInputMode() || m_host.InSection()) return;
  if (BeginToolWindow("Trace Elevation", *this, &m_showToolDialog)) {
    ImGui::SetNextItemWidth(1.5f * ImGuiNumberWidth());
    ImGuiInitialFocus();
    ImGuiInputNumber("##elevation", &m_elevation, m_host.LineSink());
    ImGui::Separator();
    ShowCloseButton(1);
  }
  ImGui::End();
}

// ---------------------------------------------------------------------------
// Zoom tool
// ---------------------------------------------------------------------------

ZoomTool::ZoomTool(Host_c& host, Toolkit_c* toolkit) : Tool_c("Z", host, toolkit) {
  m_toolTip =
      "Zoom and pan (mouse drag) map and model\n - Ctrl + =/- or two finger / mouse\n   wheel scrolling to zoom any "
      "time\n - Ctrl + left mouse drag to pan any time\n";
}

bool ZoomTool::GainCurToolFocus() {
  m_showToolDialog = true;
  // A part step left from an earlier use must not count towards the first step of this one.
  m_accumulator = 0.0f;
  return true;
}

bool ZoomTool::MouseDown(double, double) {
  m_host.ShowMoveCursor(true);
  return true;
}

bool ZoomTool::MouseMoved(double x, double y, bool leftDown) {
  if (leftDown) m_host.PanView(x, y);
  return true;
}

bool ZoomTool::MouseUp(double, double) {
  m_host.ShowMoveCursor(false);
  return true;
}

// Turns calls into whole zoom steps, about one in three: 0.3334, 0.6668, then 1.0002, which
// exceeds 1 and gives one step. With 0.3333 the third call would reach only 0.9999 and a fourth
// would be needed. The remainder is dropped after a step, and a change of direction first works
// off what has gathered.
int ZoomTool::Accumulate(int direction) {
  m_accumulator += 0.3334f * static_cast<float>(direction);
  if (std::fabs(m_accumulator) <= 1.0f) return 0;
  const int steps = static_cast<int>(m_accumulator);
  m_accumulator = 0.0f;
  return steps;
}

void ZoomTool::ShowToolDialog() {
  if (BeginToolWindow("Zoom", *this, &m_showToolDialog)) {
    const float side = 1.9f * ImGui::GetTextLineHeight();
    int direction = 0;
    ImGui::Button("-", ImVec2(side, side));
    // IsItemActive holds in each frame while the button is pressed, so holding it keeps zooming,
    // where the result of Button would count one click. "-" gives a positive direction and "+" a
    // negative one, the sign that ZoomView receives.
    if (ImGui::IsItemActive()) direction = 1;
    ImGui::SameLine();
    ImGui::Button("+", ImVec2(side, side));
    if (ImGui::IsItemActive()) direction = -1;
    if (direction != 0) {
      const int steps = Accumulate(direction);
      if (steps != 0) m_host.ZoomView(steps);
    }
    CloseOnEscape(&m_showToolDialog, [this] { return m_host.TakeEscape(); });
  }
  ImGui::End();
}

// ---------------------------------------------------------------------------
// Edit tool
// ---------------------------------------------------------------------------

EditTool_c::EditTool_c(Host_c& host, Toolkit_c* toolkit) : Tool_c("E", host, toolkit) {
  m_toolTip = "Edit the properties of objects";
}

// Passes 1 to 6 stop at the first part that finds its object; passes 7 to
// 10 open everything near; pass 11 runs when they found nothing. An object
// two passes found (a highlighted string with no point near) is opened
// once: a second entry would show its dialog again after it was closed.
bool EditTool_c::MouseDown(double x, double y) {
  ArrayContainer_c* container = m_host.Container();
  if (container == nullptr) return true;
  m_pickTolerance = m_host.PixelDistance(8);
  const Point2d point(x, y);
  PickResult result;
  bool stopped = false;
  for (int pass = 1; pass <= 6 && !stopped; ++pass) stopped = container->Pick(pass, point, m_pickTolerance, result);
  if (!stopped) {
    // Passes 1 to 6 may have added entries without stopping, so pass 11 depends on growth and not
    // on an empty list: with one entry before and still one after pass 10, it runs.
    const std::size_t before = result.opened.size();
    for (int pass = 7; pass <= 10; ++pass) container->Pick(pass, point, m_pickTolerance, result);
    if (result.opened.size() == before) container->Pick(11, point, m_pickTolerance, result);
  }
  for (auto it = result.opened.begin(); it != result.opened.end(); ++it)
    if (std::find(result.opened.begin(), it, *it) == it) m_host.OpenProperties(*it);
  for (AEMObject_c* object : result.selected) {
    // Objects that were selected before the press are left out of the press list, so the release
    // does not take away a selection the user had already made.
    if (container->IsSelected(object)) continue;
    container->Select(object);
    // A reference is kept instead of the pointer because the object may be gone by the release;
    // MouseUp resolves it again and skips what no longer resolves.
    m_pressList.push_back(container->RefOf(object));
  }
  return true;
}

bool EditTool_c::MouseUp(double, double) {
  ArrayContainer_c* container = m_host.Container();
  for (const ObjectRef& ref : m_pressList)
    if (AEMObject_c* object = container != nullptr ? container->Resolve(ref) : nullptr) container->Deselect(object);
  // Cleared even without a container, so that old references do not reach the next release.
  m_pressList.clear();
  return true;
}

// The zoom and the edit tools close the Input toolkit.
const InputToolRegistration kBasicToolRegistration({
    {170, MakeTool<ZoomTool>},    // "Z"
    {180, MakeTool<EditTool_c>},  // "E"
});

}  // namespace aem
