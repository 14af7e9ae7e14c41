// The well dialogs: the layer, the position edited in place, the label,
// the radius and the strength or head; OK stores what changed.
#include "gui/dialogs/WellDialogs.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <string>

#include "gui/dialogs/ShellDialogs.h"
#include "gui/host/Host.h"
#include "gui/model/Wells.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {

namespace {

constexpr const char* kGivenTitle = "Given-Strength Well";
constexpr const char* kHeadTitle = "Head-Specified Well";

WellEdit EditOf(const Well_c& well, double value) {
  WellEdit edit;
  edit.position = well.Position();
  edit.label = well.Label();
  edit.radius = static_cast<float>(well.Radius());
  edit.value = static_cast<float>(value);
  return edit;
}

// What OK does before the well's own value is stored: the radius, asked
// first, and the position go through the well's setters (a refusal, named
// by its field, is returned with nothing stored); then the label.
OkResult ApplyRadiusPositionLabel(const WellEdit& edit, Well_c& well) {
  if (Refusal refused = Well_c::RadiusRefusal(edit.radius)) return RefusedAt(refused, "Radius");
  if (Refusal refused = well.PutPosition(edit.position)) return RefusedAt(refused, kCoordinatesNote);
  if (Refusal refused = well.PutRadius(edit.radius)) return RefusedAt(refused, "Radius");
  well.Deselect();
  if (Refusal refused = well.PutLabel(edit.label)) return RefusedAt(refused, kLabelNote);
  return {true, "", ""};
}

void Finish(Well_c& well) {
  well.RegisterUpdate();
  well.CloseDialog();
  well.Rehome();
}

// The first frame: the well joins the selection list (it is not sent while
// edited) and the fields take its values.
void Start(WellDialogState& state, Well_c& well, const WellEdit& edit, const char* title) {
  well.DialogStarted();
  well.Select();
  state.edit = edit;
  ImGuiOpenPopupByName(title);
}

// The dialog's body; true when OK was pressed. The position typed is the
// record's, which the map draws as the well's preview.
bool Body(Host_c& host, WellDialogState& state, Well_c& well, const char* valueName) {
  ImGuiCenteredLabelInt("Layer ", well.Layer());
  NotedCoordinates(host.LineSink(), reinterpret_cast<double*>(&state.edit.position), state.note);
  ImGui::Separator();
  ImGui::PushItemWidth(ImGuiNumberWidth());
  ImGuiInitialFocus();
  NotedLabel(&state.edit.label, state.note);
  NotedNumber(host.LineSink(), "Radius", &state.edit.radius, state.note,
              [](double r) { return Well_c::RadiusRefusal(r).text; });
  NotedNumber(host.LineSink(), valueName, &state.edit.value, state.note);
  ImGui::PopItemWidth();
  ImGui::Separator();
  ImVec2 size;
  ImGuiButtonSize(&size, 1);
  return NotedButton("OK", size, state.note);
}

// OK's result: the dialog closes, or the refusal shows beside its field.
void Close(WellDialogState& state, const OkResult& result) {
  state.note.Take(result);
  if (result.close) ImGui::CloseCurrentPopup();
}

// The dialog of either kind: the fields the well starts with, the title,
// the value's name and the apply of OK.
template <class WellType>
void WellDialog(Host_c& host, WellType& well, DialogRecord& record, WellEdit (*editOf)(const WellType&),
                const char* title, const char* valueName, OkResult (*apply)(const WellEdit&, WellType&)) {
  WellDialogState* state = FamilyRecord<WellDialogState>(record);
  if (state == nullptr) return;
  if (well.DialogStarting()) Start(*state, well, editOf(well), title);
  ImGuiCenterNextWindow(state->CentreFlag(title));
  if (!ImGui::BeginPopupModal(title, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  if (Body(host, *state, well, valueName)) Close(*state, apply(state->edit, well));
  ImGui::EndPopup();
}

}  // namespace

WellEdit GivenWellEditOf(const GivenWell_c& well) { return EditOf(well, well.Strength()); }
WellEdit HeadWellEditOf(const HeadWell_c& well) { return EditOf(well, well.Head()); }

OkResult ApplyGivenWell(const WellEdit& edit, GivenWell_c& well) {
  if (const OkResult label = LabelRefused(edit.label); !label.close) return label;
  if (OkResult refused = ApplyRadiusPositionLabel(edit, well); !refused.close) return refused;
  well.PutStrength(edit.value);
  Finish(well);
  return {true, "", ""};
}

OkResult ApplyHeadWell(const WellEdit& edit, HeadWell_c& well) {
  if (const OkResult label = LabelRefused(edit.label); !label.close) return label;
  if (OkResult refused = ApplyRadiusPositionLabel(edit, well); !refused.close) return refused;
  well.PutHead(edit.value);
  Finish(well);
  return {true, "", ""};
}

void GivenWellDialog(Host_c& host, AEMObject_c& object, DialogRecord& record) {
  WellDialog(host, static_cast<GivenWell_c&>(object), record, GivenWellEditOf, kGivenTitle, "Strength",
             ApplyGivenWell);
}

void HeadWellDialog(Host_c& host, AEMObject_c& object, DialogRecord& record) {
  WellDialog(host, static_cast<HeadWell_c&>(object), record, HeadWellEditOf, kHeadTitle, "Head", ApplyHeadWell);
}

// The family's properties dialogs by the types they edit, with the maker of
// their record.
const ShellDialogRegistration kWellDialogRegistration({
    {Type::GivenWell, GivenWellDialog, MakeRecord<WellDialogState>},
    {Type::HeadWell, HeadWellDialog, MakeRecord<WellDialogState>},
    {Type::MultiWell, GivenWellDialog, MakeRecord<WellDialogState>},
});

}  // namespace aem
