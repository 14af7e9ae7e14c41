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

// The family's dialog record.
AquitardDialogState& State() { return TheAquitardDialogState(); }

// The first frame: the point joins the selection list (it is not sent
// while edited) and the fields take its values.
void Start(ATValue_c& point, const char* title) {
  point.m_dialogStart = false;
  point.Select();
  State().edit = ATEditOf(point);
  ImGuiOpenPopupByName(title);
}

// "Top" or "Bottom" and " Boundary".
const char* SideName(const AT_c& point) { return point.IsTop() != 0 ? "Top" : "Bottom"; }

// The engine's refusal of the point moved to the position; empty when it
// takes it, or when the point has not moved.
std::string PositionRefusal(const ATValue_c& point, const ATEdit& edit, const Point2d& position) {
  return position == edit.keptPosition ? "" : DataPointRefusal(point, position);
}

// The coordinates and the three fields; the width of the coordinate block.
// The position is edited in place in the point, so that the map shows it
// as it is typed; the record follows it. A coordinate that moves the point
// where the engine refuses it is refused as its field is left.
float Fields(Host_c& host, ATValue_c& point, const char* valueName) {
  const PointRefusalFn refusal = [&point](double x, double y) {
    return PositionRefusal(point, State().edit, Point2d(x, y));
  };
  const float coordinates = ImGuiInputCoordinates(reinterpret_cast<double*>(&point.EditedPosition()), "",
                                                   host.LineSink(), refusal);
  State().edit.position = point.Position();
  ImGui::Separator();
  ImGui::PushItemWidth(ImGuiNumberWidth());
  ImGuiInitialFocus();
  ImGui::InputText("Label", &State().edit.label);
  ImGuiInputNumber("Delta", &State().edit.delta, host.LineSink());
  ImGuiInputNumber(valueName, &State().edit.value, host.LineSink());
  ImGui::PopItemWidth();
  ImGui::Separator();
  return coordinates;
}

// OK: the dialog closes, or the refusal shows over it and the point goes
// back to where it stood.
void Finish(ATValue_c& point) {
  const OkResult result = ApplyAquitardPoint(State().edit, point);
  if (result.close) {
    ImGui::CloseCurrentPopup();
    return;
  }
  point.EditedPosition() = State().edit.keptPosition;
  RefuseAtOk(&State().refusal, result.message);
}

void End() {
  ShowRefusal(State().refusal);
  ImGui::EndPopup();
}

bool Begin(ATValue_c& point, const char* title, bool* centre) {
  if (point.m_dialogStart) Start(point, title);
  ImGuiCenterNextWindow(centre);
  return ImGui::BeginPopupModal(title, nullptr, ImGuiWindowFlags_AlwaysAutoResize);
}

// The resistance and head dialogs: the layer and its side as headings.
void SurfaceDialog(Host_c& host, ATValue_c& point, const char* title, bool* centre, const char* valueName,
                   bool headWidth) {
  if (!Begin(point, title, centre)) return;
  ImGuiCenteredLabelInt("Layer ", point.Layer());
  const float heading = ImGuiCenteredLabelText(SideName(point), " Boundary");
  const float coordinates = Fields(host, point, valueName);
  const float width = headWidth ? coordinates : heading - ImGui::GetStyle().WindowPadding.x / 2;
  if (ImGui::Button("OK", ImVec2(width, 0.0f))) Finish(point);
  End();
}

}  // namespace

ATEdit ATEditOf(const ATValue_c& point) {
  ATEdit edit;
  edit.keptPosition = point.Position();
  edit.position = point.Position();
  edit.label = point.Label();
  edit.delta = static_cast<float>(point.Delta());
  edit.value = static_cast<float>(point.Value());
  return edit;
}

OkResult ApplyAquitardPoint(const ATEdit& edit, ATValue_c& point) {
  if (std::string why = PositionRefusal(point, edit, edit.position); !why.empty()) return {false, why};
  point.Deselect();
  point.EditedPosition() = edit.keptPosition;
  point.PutPosition(edit.position);
  point.PutLabel(edit.label);
  point.PutDelta(static_cast<double>(edit.delta));
  point.PutValue(static_cast<double>(edit.value));
  point.RegisterUpdate();
  point.m_dialogOpen = false;
  point.Rehome();
  return {true, ""};
}

void ATResDialog(Host_c& host, AEMObject_c& object) {
  SurfaceDialog(host, static_cast<ATRes_c&>(object), "Surface Resistance Aquitard", &State().centreRes, "Resistance",
                false);
}

void ATHeadDialog(Host_c& host, AEMObject_c& object) {
  SurfaceDialog(host, static_cast<ATHead_c&>(object), "Surface Head Aquitard", &State().centreHead, "Head", true);
}

// The leaky dialog names the bottom of the layer of the bed's number and
// the separating bed.
void ATLeakyDialog(Host_c& host, AEMObject_c& object) {
  auto& point = static_cast<ATLeaky_c&>(object);
  if (!Begin(point, "Layer Leakage Aquitard", &State().centreLeaky)) return;
  const std::string bed = std::to_string(point.Layer());
  const float first = ImGuiCenteredTitle("Layer " + bed + ", " + SideName(point) + " Boundary");
  const float second = ImGuiCenteredTitle("(Separating Bed " + bed + ")");
  const float coordinates = Fields(host, point, "Resistance");
  if (ImGui::Button("OK", ImVec2(std::max({first, second, coordinates}), 0.0f))) Finish(point);
  End();
}

void RecentreAquitardDialogs() {
  State().centreRes = true;
  State().centreHead = true;
  State().centreLeaky = true;
}

AquitardDialogState& TheAquitardDialogState() {
  static AquitardDialogState state;
  return state;
}

// The family's properties dialogs by the types they edit, the function that
// centres them again, and the reset of their record.
const ShellDialogRegistration kAquitardDialogRegistration(
    {
        {Type::ResAquitard, ATResDialog},
        {Type::LeakyAquitard, ATLeakyDialog},
        {Type::HeadAquitard, ATHeadDialog},
    },
    RecentreAquitardDialogs,
    [] { TheAquitardDialogState() = AquitardDialogState(); });

}  // namespace aem
