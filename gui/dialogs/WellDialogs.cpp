// The well dialogs: the layer, the position edited in place, the label,
// the radius and the strength or head; OK stores what changed.
#include "gui/dialogs/WellDialogs.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <string>

#include "gui/model/Wells.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {

namespace {

// What the open dialog edits (one properties dialog shows at a time).
struct WellEdit {
  Point2d keptPosition;
  std::string label;
  float radius = 0.0f;
  float value = 0.0f;
};

WellEdit g_edit;
bool g_centreGiven = true;
bool g_centreHead = true;

// The first frame: the well joins the selection list (it is not sent while
// edited) and the fields take its values.
void Start(Well_c& well, double value, const char* title) {
  well.m_dialogStart = false;
  well.Select();
  g_edit.keptPosition = well.Position();
  g_edit.label = well.Label();
  g_edit.radius = static_cast<float>(well.Radius());
  g_edit.value = static_cast<float>(value);
  ImGuiOpenPopupByName(title);
}

// The dialog's body; true when OK was pressed.
bool Body(Well_c& well, const char* valueName) {
  ImGuiCenteredLabelInt("Layer ", well.Layer());
  ImGuiInputCoordinates(reinterpret_cast<double*>(&well.EditedPosition()), "");
  ImGui::Separator();
  ImGui::PushItemWidth(ImGuiNumberWidth());
  ImGuiInitialFocus();
  ImGui::InputText("Label", &g_edit.label);
  ImGuiInputNumber("Radius", &g_edit.radius);
  ImGuiInputNumber(valueName, &g_edit.value);
  ImGui::PopItemWidth();
  ImGui::Separator();
  ImVec2 size;
  ImGuiButtonSize(&size, 1);
  return ImGui::Button("OK", size);
}

// OK: the edited position through PutPosition (which flags the move), the
// label, the numbers that changed; the update reaches the engine on the
// next frame.
void Finish(Well_c& well) {
  well.Deselect();
  const Point2d edited = well.Position();
  well.EditedPosition() = g_edit.keptPosition;
  well.PutPosition(edited);
  well.PutLabel(g_edit.label);
  well.PutRadius(g_edit.radius);
}

void Close(Well_c& well) {
  well.RegisterUpdate();
  well.m_dialogOpen = false;
  well.Rehome();
  ImGui::CloseCurrentPopup();
}

}  // namespace

void GivenWellDialog(AEMObject_c& object) {
  auto& well = static_cast<GivenWell_c&>(object);
  const char* title = "Given-Strength Well";
  if (well.m_dialogStart) Start(well, well.Strength(), title);
  ImGuiCenterNextWindow(&g_centreGiven);
  if (!ImGui::BeginPopupModal(title, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  if (Body(well, "Strength")) {
    Finish(well);
    well.PutStrength(g_edit.value);
    Close(well);
  }
  ImGui::EndPopup();
}

void HeadWellDialog(AEMObject_c& object) {
  auto& well = static_cast<HeadWell_c&>(object);
  const char* title = "Head-Specified Well";
  if (well.m_dialogStart) Start(well, well.Head(), title);
  ImGuiCenterNextWindow(&g_centreHead);
  if (!ImGui::BeginPopupModal(title, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  if (Body(well, "Head")) {
    Finish(well);
    well.PutHead(g_edit.value);
    Close(well);
  }
  ImGui::EndPopup();
}

void RecentreWellDialogs() {
  g_centreGiven = true;
  g_centreHead = true;
}

}  // namespace aem
