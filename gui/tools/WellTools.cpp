// The well tools: adding wells with their dialog, dragging them, and the
// right-click highlight.
#include "gui/tools/WellTools.h"

#include <imgui.h>

#include "gui/host/Host.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Misc.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/ShellView.h"
#include "gui/model/Wells.h"
#include "gui/tools/ToolkitSetup.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {


namespace {

// The new well's first values: the click, the current layer and the
// tool's defaults.
NewWell StartOf(Host_c& host, double x, double y, double value) {
  NewWell start;
  start.at = Point2d(x, y);
  start.layer = host.Layer();
  start.radius = host.ToolChoices().wellRadius;
  start.value = value;
  return start;
}

// The new well's properties dialog; a default radius the engine refuses
// makes no well, and the console says why: false.
template <class W>
bool Opened(Host_c& host, const Made<W>& made) {
  if (made.refusal) {
    host.PrintLine(made.refusal.text);
    return false;
  }
  if (made.object == nullptr) return false;
  host.OpenProperties(made.object);
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// "+WL"
// ---------------------------------------------------------------------------

AddWellTool_c::AddWellTool_c(Host_c& host, Toolkit_c* toolkit) : AddPointTool_c("+WL", host, toolkit) {
  m_toolTip = "Create a new well\n - Right-click when active for dialog";
}

bool AddWellTool_c::GainCurToolFocus() {
  m_showToolDialog = m_host.ToolChoices().showAddWellToolDialog;
  return true;
}

bool AddWellTool_c::MouseDown(double x, double y) {
  ArrayContainer_c* container = m_host.Container();
  m_pickTolerance = m_host.PixelDistance(10);
  if (container == nullptr || (m_mode != kHeadWells && m_mode != kGivenWells)) return true;
  if (m_mode == kHeadWells)
    return Opened(m_host, AddHeadWellAt(*container, StartOf(m_host, x, y, m_host.ToolChoices().wellHead)));
  return Opened(m_host, AddGivenWellAt(*container, StartOf(m_host, x, y, m_host.ToolChoices().wellStrength)));
}

HighlightAtFn AddWellTool_c::FamilyHighlight() const { return PartOf(Part::Wells).highlightAt; }

void AddWellTool_c::ShowToolDialog() {
  ImGuiCenterNextWindow(&m_placeToolDialog);
  if (ImGui::Begin("Add Wells", &m_showToolDialog, ImGuiWindowFlags_AlwaysAutoResize)) {
    ImGuiCenteredLabelInt("All wells will be added in Layer ", m_host.Layer());
    ImGui::PushItemWidth(ImGuiNumberWidth());
    ImGuiInitialFocus();
    // A radius the wells' setter refuses is not taken as the default.
    ImGuiCheckedNumber("Default Radius", &m_host.ToolChoices().wellRadius, m_host.LineSink(),
                       [](double r) { return Well_c::RadiusRefusal(r).text; }, &m_radiusNote);
    ImGui::Separator();
    if (ImGui::RadioButton("Add Head-Specified Wells", m_mode == kHeadWells)) m_mode = kHeadWells;
    ImGui::Indent();
    // A head or strength the wells' setters refuse is not taken either.
    if (ImGuiCheckedNumber("Default Head", &m_host.ToolChoices().wellHead, m_host.LineSink(),
                           [](double h) { return HeadWell_c::HeadRefusal(h).text; }, &m_headNote))
      m_mode = kHeadWells;
    ImGui::Unindent();
    ImGui::Separator();
    if (ImGui::RadioButton("Add Given-Strength Wells", m_mode == kGivenWells)) m_mode = kGivenWells;
    ImGui::Indent();
    if (ImGuiCheckedNumber("Default Strength", &m_host.ToolChoices().wellStrength, m_host.LineSink(),
                           [](double q) { return GivenWell_c::StrengthRefusal(q).text; }, &m_strengthNote))
      m_mode = kGivenWells;
    ImGui::Unindent();
    ImGui::PopItemWidth();
    ImGui::Separator();
    if (ImGui::RadioButton("Add Well-Area Elements", false))
      m_host.ShowMessage("Well-Area Elements are under construction and are not available yet in the GUI", "Error");
    ImGui::Separator();
    ShowCloseButton(3);
  }
  ImGui::End();
}

// ---------------------------------------------------------------------------
// "WL"
// ---------------------------------------------------------------------------

MoveWellTool_c::MoveWellTool_c(Host_c& host, Toolkit_c* toolkit) : DragPointTool_c("WL", host, toolkit) {
  m_toolTip = "Move a well";
}

// The first well of the current layer near the point, in the order given,
// head-specified, Theiss.
Element_c* MoveWellTool_c::Pick(const Point2d& point) {
  ArrayContainer_c* container = m_host.Container();
  if (container == nullptr) return nullptr;
  const WellStore& wells = Wells(*container);
  Well_c* hit = nullptr;
  auto search = [&](const auto& list) {
    for (int i = 0; i < list.Count() && hit == nullptr; ++i)
      if (list[i]->IsNear(point, m_pickTolerance)) hit = list[i];
  };
  search(wells.given.layer);
  search(wells.head.layer);
  search(wells.theiss.layer);
  return hit;
}

void MoveWellTool_c::Dropped(Element_c*) {
  ArrayContainer_c* container = m_host.Container();
  m_host.BeginModelUpdate();
  const ShellPart& warels = PartOf(Part::Warels);
  if (container != nullptr && warels.check != nullptr) warels.check(*container, 0);
  m_host.EndModelUpdate();
}

bool MoveWellTool_c::RightMouseDown(double x, double y) {
  return ToggleHighlightAt(m_host, x, y, PartOf(Part::Wells).highlightAt);
}

// The family's Input-toolkit buttons, at their places.
const InputToolRegistration kWellToolRegistration({
    {30, MakeTool<AddWellTool_c>},   // "+WL"
    {40, MakeTool<MoveWellTool_c>},  // "WL"
});

}  // namespace aem
