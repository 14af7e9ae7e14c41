// The aquitard dialogs: the layer and side (a leaky point's bed), the
// position edited in place, the label, the delta and the value; OK stores
// what changed. There is no Cancel.
#include "gui/dialogs/AquitardDialogs.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <string>

#include "gui/dialogs/ShellDialogs.h"
#include "gui/host/Host.h"
#include "gui/model/Aquitards.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {

namespace {

// The first frame: the point joins the selection list (it is not sent
// while edited) and the fields take its values.
void Start(AquitardDialogState& state, ATValue_c& point, const char* title) {
  point.DialogStarted();
  point.Select();
  state.edit = ATEditOf(point);
  ImGuiOpenPopupByName(title);
}

// "Top" or "Bottom" and " Boundary".
const char* SideName(const AT_c& point) { return point.IsTop() != 0 ? "Top" : "Bottom"; }

// The coordinates and the three fields; the width of the coordinate block.
// The position typed is the record's, which the map draws as the point's
// preview. A coordinate that moves the point where its setter would refuse
// it is refused as its field is left; the refusal (or OK's) shows beside
// the coordinates.
float Fields(Host_c& host, AquitardDialogState& state, ATValue_c& point, const char* valueName) {
  const PointRefusalFn check = [&point](double x, double y) {
    const Point2d at(x, y);
    return at == point.Position() ? std::string() : point.PositionRefusal(at).text;
  };
  const float coordinates =
      NotedCoordinates(host.LineSink(), reinterpret_cast<double*>(&state.edit.position), state.note, check);
  ImGui::Separator();
  ImGui::PushItemWidth(ImGuiNumberWidth());
  ImGuiInitialFocus();
  NotedLabel(&state.edit.label, state.note);
  NotedNumber(host.LineSink(), "Delta", &state.edit.delta, state.note);
  NotedNumber(host.LineSink(), valueName, &state.edit.value, state.note);
  ImGui::PopItemWidth();
  ImGui::Separator();
  return coordinates;
}

// OK: the dialog closes, or the refusal shows beside the coordinates.
void Finish(AquitardDialogState& state, ATValue_c& point) {
  const OkResult result = ApplyAquitardPoint(state.edit, point);
  state.note.Take(result);
  if (result.close) ImGui::CloseCurrentPopup();
}

bool Begin(AquitardDialogState& state, ATValue_c& point, const char* title) {
  if (point.DialogStarting()) Start(state, point, title);
  ImGuiCenterNextWindow(state.CentreFlag(title));
  return ImGui::BeginPopupModal(title, nullptr, ImGuiWindowFlags_AlwaysAutoResize);
}

// The resistance and head dialogs: the layer and its side as headings.
void SurfaceDialog(Host_c& host, DialogRecord& record, ATValue_c& point, const char* title, const char* valueName,
                   bool headWidth) {
  AquitardDialogState* state = FamilyRecord<AquitardDialogState>(record);
  if (state == nullptr || !Begin(*state, point, title)) return;
  ImGuiCenteredLabelInt("Layer ", point.Layer());
  const float heading = ImGuiCenteredLabelText(SideName(point), " Boundary");
  const float coordinates = Fields(host, *state, point, valueName);
  const float width = headWidth ? coordinates : heading - ImGui::GetStyle().WindowPadding.x / 2;
  if (NotedButton("OK", ImVec2(width, 0.0f), state->note)) Finish(*state, point);
  ImGui::EndPopup();
}

}  // namespace

ATEdit ATEditOf(const ATValue_c& point) {
  ATEdit edit;
  edit.position = point.Position();
  edit.label = point.Label();
  edit.delta = static_cast<float>(point.Delta());
  edit.value = static_cast<float>(point.Value());
  return edit;
}

OkResult ApplyAquitardPoint(const ATEdit& edit, ATValue_c& point) {
  if (const OkResult label = LabelRefused(edit.label); !label.close) return label;
  if (Refusal refused = point.PutPosition(edit.position)) return RefusedAt(refused, kCoordinatesNote);
  point.Deselect();
  if (Refusal refused = point.PutLabel(edit.label)) return RefusedAt(refused, kLabelNote);
  point.PutDelta(static_cast<double>(edit.delta));
  point.PutValue(static_cast<double>(edit.value));
  point.RegisterUpdate();
  point.CloseDialog();
  point.Rehome();
  return {true, "", ""};
}

void ATResDialog(Host_c& host, AEMObject_c& object, DialogRecord& record) {
  SurfaceDialog(host, record, static_cast<ATRes_c&>(object), "Surface Resistance Aquitard", "Resistance", false);
}

void ATHeadDialog(Host_c& host, AEMObject_c& object, DialogRecord& record) {
  SurfaceDialog(host, record, static_cast<ATHead_c&>(object), "Surface Head Aquitard", "Head", true);
}

// The leaky dialog names the bottom of the layer of the bed's number and
// the separating bed.
void ATLeakyDialog(Host_c& host, AEMObject_c& object, DialogRecord& record) {
  auto& point = static_cast<ATLeaky_c&>(object);
  AquitardDialogState* state = FamilyRecord<AquitardDialogState>(record);
  if (state == nullptr || !Begin(*state, point, "Layer Leakage Aquitard")) return;
  const std::string bed = std::to_string(point.Layer());
  const float first = ImGuiCenteredTitle("Layer " + bed + ", " + SideName(point) + " Boundary");
  const float second = ImGuiCenteredTitle("(Separating Bed " + bed + ")");
  const float coordinates = Fields(host, *state, point, "Resistance");
  if (NotedButton("OK", ImVec2(std::max({first, second, coordinates}), 0.0f), state->note)) Finish(*state, point);
  ImGui::EndPopup();
}

// The family's properties dialogs by the types they edit, with the maker of
// their record.
const ShellDialogRegistration kAquitardDialogRegistration({
    {Type::ResAquitard, ATResDialog, MakeRecord<AquitardDialogState>},
    {Type::LeakyAquitard, ATLeakyDialog, MakeRecord<AquitardDialogState>},
    {Type::HeadAquitard, ATHeadDialog, MakeRecord<AquitardDialogState>},
});

}  // namespace aem
