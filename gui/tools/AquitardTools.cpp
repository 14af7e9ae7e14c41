// The aquitard tools: adding points with their dialogs, the options window
// of new points, dragging points, and the right-click highlight.
#include "gui/tools/AquitardTools.h"

#include <imgui.h>

#include "gui/host/Host.h"
#include "gui/model/Aquitards.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Misc.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/Polygons.h"
#include "gui/model/ShellSettings.h"
#include "gui/tools/ToolkitSetup.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {

namespace {

// The tool's modes are the type codes of the points it adds.
constexpr int kResMode = Code(Type::ResAquitard), kLeakyMode = Code(Type::LeakyAquitard),
              kHeadMode = Code(Type::HeadAquitard);

// The checks of the families that take their values from aquitard points
// (the variable-strength elements' defaults, the well-area sequences), as
// one model update.
void CheckDependants(Host_c& host, ArrayContainer_c& c) {
  host.BeginModelUpdate();
  for (Part part : {Part::Varels, Part::Warels}) {
    const ShellPart& p = PartOf(part);
    if (p.check != nullptr) p.check(c, 0);
  }
  host.EndModelUpdate();
}

// A leaky point needs a separating bed on the current side: none on the
// top of layer 1 or the bottom of the lowest layer.
bool HasBed(const Values_c& values) {
  const int bed = Values_c::SBed(values.TopBoundary(), values.Layer());
  return bed >= 1 && bed < values.INumOfLayers();
}

}  // namespace

// ---------------------------------------------------------------------------
// "+AT"
// ---------------------------------------------------------------------------

AddATTool_c::AddATTool_c(Host_c& host, Toolkit_c* toolkit) : AddPointTool_c("+AT", host, toolkit) {
  m_toolTip =
      "Add an aquitard (ATARD/AT) data point to a polygon\n - The data point may be outside the polygon\n - "
      "Right-click when active for dialog";
}

bool AddATTool_c::GainCurToolFocus() {
  m_showToolDialog = true;
  return true;
}

bool AddATTool_c::MouseDown(double x, double y) {
  ArrayContainer_c* c = m_host.Container();
  if (c == nullptr) return true;
  m_pickTolerance = m_host.PixelDistance(10);
  const Point2d point(x, y);
  Polygon_c* found = nullptr;
  PolygonBase_c* polygon = PolygonForNewElement(*c, found, point, 0, 1) ? found : nullptr;
  if (polygon != nullptr && polygon->IsAREL()) {
    m_host.ShowError("AREL polygons may not contain aquitard (AT) points.");
    return false;
  }
  const bool known = m_mode == kResMode || m_mode == kHeadMode || m_mode == kLeakyMode;
  const bool bed = m_mode != kLeakyMode || (m_host.Values() != nullptr && HasBed(*m_host.Values()));
  if (polygon != nullptr && !bed)
    m_host.ShowError("Resistivity points for leaky elements cannot be added to the current aquifer boundary.");
  if (polygon != nullptr && known && bed) {
    // At the place of another point of its kind the engine would void the
    // point: none is made, and the console says why.
    const Made<AT_c> added = AddATPointAt(*c, m_mode, polygon, point);
    if (added.refusal) {
      m_host.PrintLine(added.refusal.text);
      return false;
    }
    if (added.object == nullptr) return false;
    added.object->OpenPropertiesDialog();
  }
  CheckDependants(m_host, *c);
  return true;
}

HighlightAtFn AddATTool_c::FamilyHighlight() const { return AquitardsPart().highlightAt; }

void AddATTool_c::ShowToolDialog() {
  ImGuiCenterNextWindow(&m_placeToolDialog);
  if (ImGui::Begin("Add Aquitard Elements", &m_showToolDialog, ImGuiWindowFlags_AlwaysAutoResize)) {
    const Values_c* values = m_host.Values();
    const int layer = values != nullptr ? values->Layer() : 1;
    const bool top = values == nullptr || values->TopBoundary() != 0;
    ImGuiCenteredLabelInt("All Aquitards will be added in Layer ", layer);
    ImGuiCenteredText(std::string("on the ") + (top ? "Top" : "Bottom") + " of the aquifer");
    ImGui::PushItemWidth(ImGuiNumberWidth());
    ImGuiInitialFocus();
    // The fields edit a copy, which the host's setter stores.
    ShellSettings settings = m_host.Settings();
    bool changed = ImGuiInputNumber("Default Delta", &settings.defaultDelta, m_host.LineSink());
    ImGui::Separator();
    struct Choice {
      const char* radio;
      const char* field;
      float* value;
      int mode;
    };
    const Choice choices[] = {
        {"Add Head Data Point for Surface Leakage", "Default Head", &settings.defaultHead, kHeadMode},
        {"Add Resistance Data Point for Surface Leakage", "Default R-Resistance", &settings.defaultRResistance,
         kResMode},
        {"Add Resistance Data Point Layer Leakage", "Default L-Resistance", &settings.defaultLResistance, kLeakyMode},
    };
    for (const Choice& choice : choices) {
      if (ImGui::RadioButton(choice.radio, m_mode == choice.mode)) m_mode = choice.mode;
      ImGui::Indent();
      if (ImGuiInputNumber(choice.field, choice.value, m_host.LineSink())) {
        m_mode = choice.mode;
        changed = true;
      }
      ImGui::Unindent();
    }
    if (changed)
      m_host.PutAquitardDefaults(settings.defaultDelta, settings.defaultHead, settings.defaultRResistance,
                                 settings.defaultLResistance);
    ImGui::PopItemWidth();
    ImGui::Separator();
    ShowCloseButton(1);
  }
  ImGui::End();
}

// ---------------------------------------------------------------------------
// "AT"
// ---------------------------------------------------------------------------

MoveATTool_c::MoveATTool_c(Host_c& host, Toolkit_c* toolkit) : DragPointTool_c("AT", host, toolkit) {
  m_toolTip = "Move an aquitard (ATARD/AT) data point";
}

// The first point of the current layer near the press: resistance, head,
// leaky, multi-resistance, multi-head.
Element_c* MoveATTool_c::Pick(const Point2d& point) {
  ArrayContainer_c* c = m_host.Container();
  return c != nullptr ? PickAquitard(*c, point, m_pickTolerance) : nullptr;
}

bool MoveATTool_c::RightMouseDown(double x, double y) {
  return ToggleHighlightAt(m_host, x, y, AquitardsPart().highlightAt);
}

// The family's Input-toolkit buttons, at their places.
const InputToolRegistration kAquitardToolRegistration({
    {90, MakeTool<AddATTool_c>},    // "+AT"
    {100, MakeTool<MoveATTool_c>},  // "AT"
});

}  // namespace aem
