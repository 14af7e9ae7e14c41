// The well dialogs: the layer, the position edited in place, the label,
// the radius and the strength or head; OK stores what changed.
#include "gui/dialogs/WellDialogs.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <string>

#include "gui/dialogs/ShellDialogs.h"
#include "gui/model/Wells.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {

namespace {

// The family's dialog record.
WellDialogState& State() { return TheWellDialogState(); }

WellEdit EditOf(const Well_c& well, double value) {
  WellEdit edit;
  edit.keptPosition = well.Position();
  edit.position = well.Position();
  edit.label = well.Label();
  edit.radius = static_cast<float>(well.Radius());
  edit.value = static_cast<float>(value);
  return edit;
}

// What OK does before and after the well's own value is stored.
void ApplyPositionLabelRadius(const WellEdit& edit, Well_c& well) {
  well.Deselect();
  well.EditedPosition() = edit.keptPosition;
  well.PutPosition(edit.position);
  well.PutLabel(edit.label);
  well.PutRadius(edit.radius);
}

void Finish(Well_c& well) {
  well.RegisterUpdate();
  well.m_dialogOpen = false;
  well.Rehome();
}

// The first frame: the well joins the selection list (it is not sent while
// edited) and the fields take its values.
void Start(Well_c& well, const WellEdit& edit, const char* title) {
  well.m_dialogStart = false;
  well.Select();
  State().edit = edit;
  ImGuiOpenPopupByName(title);
}

// The dialog's body; true when OK was pressed. The position is edited in
// place in the well, so that the map shows it as it is typed; the record
// follows it.
bool Body(Well_c& well, const char* valueName) {
  ImGuiCenteredLabelInt("Layer ", well.Layer());
  ImGuiInputCoordinates(reinterpret_cast<double*>(&well.EditedPosition()), "");
  State().edit.position = well.Position();
  ImGui::Separator();
  ImGui::PushItemWidth(ImGuiNumberWidth());
  ImGuiInitialFocus();
  ImGui::InputText("Label", &State().edit.label);
  ImGuiInputNumber("Radius", &State().edit.radius);
  ImGuiInputNumber(valueName, &State().edit.value);
  ImGui::PopItemWidth();
  ImGui::Separator();
  ImVec2 size;
  ImGuiButtonSize(&size, 1);
  return ImGui::Button("OK", size);
}

}  // namespace

WellEdit GivenWellEditOf(const GivenWell_c& well) { return EditOf(well, well.Strength()); }
WellEdit HeadWellEditOf(const HeadWell_c& well) { return EditOf(well, well.Head()); }

void ApplyGivenWell(const WellEdit& edit, GivenWell_c& well) {
  ApplyPositionLabelRadius(edit, well);
  well.PutStrength(edit.value);
  Finish(well);
}

void ApplyHeadWell(const WellEdit& edit, HeadWell_c& well) {
  ApplyPositionLabelRadius(edit, well);
  well.PutHead(edit.value);
  Finish(well);
}

void GivenWellDialog(AEMObject_c& object) {
  auto& well = static_cast<GivenWell_c&>(object);
  const char* title = "Given-Strength Well";
  if (well.m_dialogStart) Start(well, GivenWellEditOf(well), title);
  ImGuiCenterNextWindow(&State().centreGiven);
  if (!ImGui::BeginPopupModal(title, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  if (Body(well, "Strength")) {
    ApplyGivenWell(State().edit, well);
    ImGui::CloseCurrentPopup();
  }
  ImGui::EndPopup();
}

void HeadWellDialog(AEMObject_c& object) {
  auto& well = static_cast<HeadWell_c&>(object);
  const char* title = "Head-Specified Well";
  if (well.m_dialogStart) Start(well, HeadWellEditOf(well), title);
  ImGuiCenterNextWindow(&State().centreHead);
  if (!ImGui::BeginPopupModal(title, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  if (Body(well, "Head")) {
    ApplyHeadWell(State().edit, well);
    ImGui::CloseCurrentPopup();
  }
  ImGui::EndPopup();
}

void RecentreWellDialogs() {
  State().centreGiven = true;
  State().centreHead = true;
}

WellDialogState& TheWellDialogState() {
  static WellDialogState state;
  return state;
}

// The family's properties dialogs by the types they edit, the function that
// centres them again, and the reset of their record.
const ShellDialogRegistration kWellDialogRegistration(
    {
        {Type::GivenWell, GivenWellDialog},
        {Type::HeadWell, HeadWellDialog},
        {Type::MultiWell, GivenWellDialog},
    },
    RecentreWellDialogs,
    [] { TheWellDialogState() = WellDialogState(); });

}  // namespace aem
