// The well dialogs: the layer, the position edited in place, the label,
// the radius and the strength or head; OK stores what changed.
#include "gui/dialogs/WellDialogs.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <string>

#include "gui/dialogs/DialogState.h"
#include "gui/dialogs/ShellDialogs.h"
#include "gui/model/Wells.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {

namespace {


// This dialog's part of the dialogs' record.
WellDialogState& State() { return TheDialogsState().well; }

// The first frame: the well joins the selection list (it is not sent while
// edited) and the fields take its values.
void Start(Well_c& well, double value, const char* title) {
  well.m_dialogStart = false;
  well.Select();
  State().edit.keptPosition = well.Position();
  State().edit.label = well.Label();
  State().edit.radius = static_cast<float>(well.Radius());
  State().edit.value = static_cast<float>(value);
  ImGuiOpenPopupByName(title);
}

// The dialog's body; true when OK was pressed.
bool Body(Well_c& well, const char* valueName) {
  ImGuiCenteredLabelInt("Layer ", well.Layer());
  ImGuiInputCoordinates(reinterpret_cast<double*>(&well.EditedPosition()), "");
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

// OK: the edited position through PutPosition (which flags the move), the
// label, the numbers that changed; the update reaches the engine on the
// next frame.
void Finish(Well_c& well) {
  well.Deselect();
  const Point2d edited = well.Position();
  well.EditedPosition() = State().edit.keptPosition;
  well.PutPosition(edited);
  well.PutLabel(State().edit.label);
  well.PutRadius(State().edit.radius);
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
  ImGuiCenterNextWindow(&State().centreGiven);
  if (!ImGui::BeginPopupModal(title, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  if (Body(well, "Strength")) {
    Finish(well);
    well.PutStrength(State().edit.value);
    Close(well);
  }
  ImGui::EndPopup();
}

void HeadWellDialog(AEMObject_c& object) {
  auto& well = static_cast<HeadWell_c&>(object);
  const char* title = "Head-Specified Well";
  if (well.m_dialogStart) Start(well, well.Head(), title);
  ImGuiCenterNextWindow(&State().centreHead);
  if (!ImGui::BeginPopupModal(title, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  if (Body(well, "Head")) {
    Finish(well);
    well.PutHead(State().edit.value);
    Close(well);
  }
  ImGui::EndPopup();
}

void RecentreWellDialogs() {
  State().centreGiven = true;
  State().centreHead = true;
}

}  // namespace aem

namespace aem {

// The family's properties dialogs, by the types they edit.
const ShellDialogRegistration kWellDialogRegistration(
    {
        {Type::GivenWell, GivenWellDialog},
        {Type::HeadWell, HeadWellDialog},
        {Type::MultiWell, GivenWellDialog},
    },
    RecentreWellDialogs);

}  // namespace aem
