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
bool Body(Host_c& host, WellDialogState& state, Well_c& well, const char* valueName,
          Refusal (*valueRefusal)(double)) {
  ImGuiCenteredLabelInt("Layer ", well.Layer());
  NotedCoordinates(host.LineSink(), reinterpret_cast<double*>(&state.edit.position), state.note);
  ImGui::Separator();
  ImGui::PushItemWidth(ImGuiNumberWidth());
  ImGuiInitialFocus();
  NotedLabel(&state.edit.label, state.note);
  NotedNumber(host.LineSink(), "Radius", &state.edit.radius, state.note,
              [](double r) { return Well_c::RadiusRefusal(r).text; });
  NotedNumber(host.LineSink(), valueName, &state.edit.value, state.note,
              [valueRefusal](double v) { return valueRefusal(v).text; });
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
                const char* title, const char* valueName, Refusal (*valueRefusal)(double),
                OkResult (*apply)(const WellEdit&, WellType&)) {
  WellDialogState* state = FamilyRecord<WellDialogState>(record);
  if (state == nullptr) return;
  if (well.DialogStarting()) Start(*state, well, editOf(well), title);
  ImGuiCenterNextWindow(state->CentreFlag(title));
  if (!ImGui::BeginPopupModal(title, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  if (Body(host, *state, well, valueName, valueRefusal)) Close(*state, apply(state->edit, well));
  ImGui::EndPopup();
}

}  // namespace

WellEdit GivenWellEditOf(const GivenWell_c& well) { return EditOf(well, well.Strength()); }
WellEdit HeadWellEditOf(const HeadWell_c& well) { return EditOf(well, well.Head()); }

namespace {

// OK of either kind: the well's own value is asked first, with the label,
// so that a refusal stores nothing; then the radius, the position and the
// label; then the value (`put`, which takes what was asked).
template <class WellType, class Put>
OkResult ApplyWell(const WellEdit& edit, WellType& well, const char* valueName, Refusal (*valueRefusal)(double),
                   Put put) {
  if (const OkResult label = LabelRefused(edit.label); !label.close) return label;
  if (Refusal refused = valueRefusal(edit.value)) return RefusedAt(refused, valueName);
  if (OkResult refused = ApplyRadiusPositionLabel(edit, well); !refused.close) return refused;
  if (Refusal refused = put(well, edit.value)) return RefusedAt(refused, valueName);
  Finish(well);
  return {true, "", ""};
}

constexpr const char* kStrengthField = "Strength";
constexpr const char* kHeadField = "Head";

}  // namespace

OkResult ApplyGivenWell(const WellEdit& edit, GivenWell_c& well) {
  return ApplyWell(edit, well, kStrengthField, GivenWell_c::StrengthRefusal,
                   [](GivenWell_c& w, double v) { return w.PutStrength(v); });
}

OkResult ApplyHeadWell(const WellEdit& edit, HeadWell_c& well) {
  return ApplyWell(edit, well, kHeadField, HeadWell_c::HeadRefusal,
                   [](HeadWell_c& w, double v) { return w.PutHead(v); });
}

void GivenWellDialog(Host_c& host, AEMObject_c& object, DialogRecord& record) {
  WellDialog(host, static_cast<GivenWell_c&>(object), record, GivenWellEditOf, kGivenTitle, kStrengthField,
             GivenWell_c::StrengthRefusal, ApplyGivenWell);
}

void HeadWellDialog(Host_c& host, AEMObject_c& object, DialogRecord& record) {
  WellDialog(host, static_cast<HeadWell_c&>(object), record, HeadWellEditOf, kHeadTitle, kHeadField,
             HeadWell_c::HeadRefusal, ApplyHeadWell);
}

// The family's properties dialogs by the types they edit, with the maker of
// their record.
const ShellDialogRegistration kWellDialogRegistration({
    {Type::GivenWell, GivenWellDialog, MakeRecord<WellDialogState>},
    {Type::HeadWell, HeadWellDialog, MakeRecord<WellDialogState>},
    {Type::MultiWell, GivenWellDialog, MakeRecord<WellDialogState>},
});

}  // namespace aem
