// The properties dialogs of variable-strength and area elements: the layer
// and side, the position, the label and the kind's values; resistance and
// leaky elements off AREL polygons choose whether their polygon's aquitard
// data give their resistance (and head). OK stores what changed.
#include "gui/dialogs/VarelDialogs.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <string>

#include "gui/PolygonArray.h"
#include "gui/dialogs/ShellDialogs.h"
#include "gui/host/Host.h"
#include "gui/model/EngineQueries.h"
#include "gui/model/ShellView.h"
#include "gui/model/VarelElement.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {

namespace {

// What every kind's record takes from its element.
VarelEdit CommonEditOf(const ZY_c& element) {
  VarelEdit edit;
  edit.position = element.Position();
  edit.label = element.Label();
  edit.useAquitard = element.UsesAquitardData() != 0;
  edit.isAREL = element.IsAREL();
  return edit;
}

bool HasData(const ZY_c& element, const char* name) {
  const PolygonBase_c* p = element.Polygon();
  return p != nullptr && p->CountElementsNamedOnLayer(name, element.Layer(), element.IsTop()) > 0;
}

// The element's polygon holds the aquitard data the choice needs on the
// element's side (an AREL element never uses them).
bool LeakyDataAvailable(const ZYLeaky_c& element, const VarelEdit& edit) {
  return !edit.isAREL && HasData(element, "Leaky AT");
}
bool ResDataAvailable(const ZYRes_c& element, const VarelEdit& edit) {
  return !edit.isAREL && HasData(element, "Head AT") && HasData(element, "Resistance AT");
}

// The dialog's title for the element's kind.
struct Titles {
  const char* arel;
  const char* varel;
  const char* Of(const VarelEdit& edit) const { return edit.isAREL ? arel : varel; }
};
constexpr Titles kGivenTitles{"Given-Strength AREL", "Given-Strength VAREL"};
constexpr Titles kResTitles{"Resistance AREL", "Resistance VAREL"};
constexpr Titles kLeakyTitles{"Leakage AREL", "Leakage VAREL"};

// The name under which a refusal of the resistance is shown.
constexpr const char* kResistance = "Resistance";

// The refusal the element's PutPosition gives for the edited position: none
// when the element stays where it stands.
Refusal MoveRefusal(const ZY_c& element, const VarelEdit& edit) {
  return edit.position == element.Position() ? Refusal{} : element.PositionRefusal(edit.position);
}

// OK's part that every kind shares: the edited position through PutPosition
// (which flags a move; a refused one is returned, with nothing done), the
// selection and the label; the caller stores the values, then Finish.
Refusal PutEdits(ZY_c& element, const VarelEdit& edit, bool markInvalid) {
  if (Refusal refused = element.PutPosition(edit.position)) return refused;
  element.Deselect();
  if (markInvalid) element.Select();
  return element.PutLabel(edit.label);
}

// The field PutEdits' refusal stands beside.
const char* EditsField(const Refusal& refused) {
  return refused.value == RefusedValue::Label ? kLabelNote : kCoordinatesNote;
}

void Finish(ZY_c& element) {
  element.RegisterUpdate();
  element.CloseDialog();
  element.Rehome();
}

// The first frame: the element joins the selection list (it is not sent
// while edited) and the fields take its values.
void Start(ZY_c& element, VarelDialogState& state, VarelEdit& edit, const VarelEdit& fresh, const Titles& titles) {
  element.DialogStarted();
  element.Select();
  edit = fresh;
  state.shown = &edit;
  // Area elements never use aquitard data: the add tool and the checks
  // keep the choice off for them.
  if (edit.isAREL) AEM_CHECK(!edit.useAquitard);
  ImGuiOpenPopupByName(titles.Of(edit));
}

// The AREL and VAREL dialogs of a kind share one placement, under the VAREL
// title.
bool Begin(VarelDialogState& state, const VarelEdit& edit, const Titles& titles) {
  ImGuiCenterNextWindow(state.CentreFlag(titles.varel));
  return ImGui::BeginPopupModal(titles.Of(edit), nullptr, ImGuiWindowFlags_AlwaysAutoResize);
}

// Layer, side, position and label; the kind's fields follow. The position
// typed is the record's, which the map draws as the element's preview. A
// coordinate that moves a varel's control point where its setter would
// refuse it is refused as its field is left; the refusal (or OK's) shows
// beside the coordinates.
void Head(Host_c& host, ZY_c& element, VarelEdit& edit, FieldNote& note) {
  ImGuiCenteredLabelInt("Layer ", element.Layer());
  ImGuiCenteredLabelText(element.IsTop() != 0 ? "Top" : "Bottom", " Boundary");
  const PointRefusalFn check = [&element, &edit](double x, double y) {
    VarelEdit moved = edit;
    moved.position = Point2d(x, y);
    return MoveRefusal(element, moved).text;
  };
  NotedCoordinates(host.LineSink(), reinterpret_cast<double*>(&edit.position), note, check);
  ImGui::Separator();
  ImGui::PushItemWidth(ImGuiNumberWidth());
  ImGuiInitialFocus();
  NotedLabel(&edit.label, note);
}

void Number(Host_c& host, const char* name, float* value, FieldNote& note) {
  NotedNumber(host.LineSink(), name, value, note);
}

// A value the aquitard data give: shown, not editable, not stored (so never
// refused: the field has no note to give).
void Interpolated(const char* name, double value) {
  float shown = static_cast<float>(value);
  ImGuiInputNumber(name, &shown, {}, ImGuiInputTextFlags_ReadOnly);
}

// The "Use Aquitard Data" checkbox: disabled while the data are missing and
// it is not checked; its tooltips say why.
void AquitardCheckbox(VarelEdit& edit, bool available, const char* enableTip, const char* missingTip) {
  ImGui::Separator();
  const bool disabled = !available && !edit.useAquitard;
  if (disabled) ImGui::BeginDisabled();
  ImGui::Checkbox("Use Aquitard Data", &edit.useAquitard);
  if (disabled) ImGui::EndDisabled();
  if (disabled && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) ImGui::SetTooltip("%s", enableTip);
  if (!disabled && edit.useAquitard && !available && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", missingTip);
}

bool OkButton(FieldNote& note) {
  ImGui::PopItemWidth();
  ImGui::Separator();
  ImVec2 size;
  ImGuiButtonSize(&size, 1);
  return NotedButton("OK", size, note);
}

// OK's result: the dialog closes, or the refusal shows beside its field.
void Decide(VarelDialogState& state, const OkResult& result) {
  state.note.Take(result);
  if (result.close) ImGui::CloseCurrentPopup();
}

}  // namespace

VarelEdit GivenVarelEditOf(const ZYGiven_c& element) {
  VarelEdit edit = CommonEditOf(element);
  edit.strength = static_cast<float>(element.Strength());
  return edit;
}

VarelEdit ResVarelEditOf(const ZYRes_c& element) {
  VarelEdit edit = CommonEditOf(element);
  edit.thickness = static_cast<float>(element.Thickness());
  edit.head = static_cast<float>(element.Head());
  edit.resistance = static_cast<float>(element.Resistance());
  return edit;
}

VarelEdit LeakyVarelEditOf(const ZYLeaky_c& element) {
  VarelEdit edit = CommonEditOf(element);
  edit.porosity = static_cast<float>(element.Porosity());
  edit.resistance = static_cast<float>(element.Resistance());
  return edit;
}

OkResult ApplyGivenVarel(const VarelEdit& edit, ZYGiven_c& element) {
  if (const OkResult label = LabelRefused(edit.label); !label.close) return label;
  if (Refusal refused = PutEdits(element, edit, false)) return RefusedAt(refused, EditsField(refused));
  element.PutStrength(edit.strength);
  Finish(element);
  return {true, "", ""};
}

// The resistance and leaky elements: the position is asked first, the
// values go through their setter (which may refuse the resistance), then
// the position and the label.
OkResult ApplyResVarel(const VarelEdit& edit, ZYRes_c& element) {
  if (const OkResult label = LabelRefused(edit.label); !label.close) return label;
  if (Refusal refused = MoveRefusal(element, edit)) return RefusedAt(refused, kCoordinatesNote);
  // While the aquitard choice is on, the element keeps its own resistance
  // and head.
  const double resistance = edit.useAquitard ? element.Resistance() : static_cast<double>(edit.resistance);
  const double head = edit.useAquitard ? element.Head() : static_cast<double>(edit.head);
  if (Refusal refused = element.ResistanceRefusal(resistance, edit.useAquitard ? 1 : 0))
    return RefusedAt(refused, kResistance);
  // Both asked: the setters take them.
  if (Refusal refused = PutEdits(element, edit, edit.useAquitard && !ResDataAvailable(element, edit)))
    return RefusedAt(refused, EditsField(refused));
  if (Refusal refused = element.PutValues(resistance, head, edit.thickness, edit.useAquitard ? 1 : 0))
    return RefusedAt(refused, kResistance);
  Finish(element);
  return {true, "", ""};
}

OkResult ApplyLeakyVarel(const VarelEdit& edit, ZYLeaky_c& element) {
  if (const OkResult label = LabelRefused(edit.label); !label.close) return label;
  if (Refusal refused = MoveRefusal(element, edit)) return RefusedAt(refused, kCoordinatesNote);
  const double resistance = edit.useAquitard ? element.Resistance() : static_cast<double>(edit.resistance);
  if (Refusal refused = element.ResistanceRefusal(resistance, edit.useAquitard ? 1 : 0))
    return RefusedAt(refused, kResistance);
  // Both asked: the setters take them.
  if (Refusal refused = PutEdits(element, edit, edit.useAquitard && !LeakyDataAvailable(element, edit)))
    return RefusedAt(refused, EditsField(refused));
  if (Refusal refused = element.PutValues(resistance, edit.porosity, edit.useAquitard ? 1 : 0))
    return RefusedAt(refused, kResistance);
  Finish(element);
  return {true, "", ""};
}

void GivenVarelDialog(Host_c& host, AEMObject_c& object, DialogRecord& record) {
  auto& e = static_cast<ZYGiven_c&>(object);
  VarelDialogState* state = FamilyRecord<VarelDialogState>(record);
  if (state == nullptr) return;
  VarelEdit& edit = state->given;
  if (e.DialogStarting()) Start(e, *state, edit, GivenVarelEditOf(e), kGivenTitles);
  if (!Begin(*state, edit, kGivenTitles)) return;
  Head(host, e, edit, state->note);
  Number(host, "Strength", &edit.strength, state->note);
  if (OkButton(state->note)) Decide(*state, ApplyGivenVarel(edit, e));
  ImGui::EndPopup();
}

void LeakyVarelDialog(Host_c& host, AEMObject_c& object, DialogRecord& record) {
  auto& e = static_cast<ZYLeaky_c&>(object);
  VarelDialogState* state = FamilyRecord<VarelDialogState>(record);
  if (state == nullptr) return;
  VarelEdit& edit = state->leaky;
  if (e.DialogStarting()) Start(e, *state, edit, LeakyVarelEditOf(e), kLeakyTitles);
  if (!Begin(*state, edit, kLeakyTitles)) return;
  Head(host, e, edit, state->note);
  Number(host, "Porosity", &edit.porosity, state->note);
  if (!edit.isAREL)
    AquitardCheckbox(edit, LeakyDataAvailable(e, edit),
                     "Enable this option by adding resistance for\nleakage aquitard data points to this element's\n"
                     "polygon, on this aquifer boundary.",
                     "This element's polygon does not have aquitard\ndata on this aquifer boundary.\n\nPlease either "
                     "add aquitard data or unselect\nthe checkbox and set the resistance value.");
  if (edit.useAquitard) {
    Interpolated("Resistance", AquitardBedResistanceAt(e.Layer() + 1, edit.position));
  } else {
    NotedNumber(host.LineSink(), kResistance, &edit.resistance, state->note,
                [&e](double r) { return e.ResistanceRefusal(r, 0).text; });
  }
  if (OkButton(state->note)) Decide(*state, ApplyLeakyVarel(edit, e));
  ImGui::EndPopup();
}

void ResVarelDialog(Host_c& host, AEMObject_c& object, DialogRecord& record) {
  auto& e = static_cast<ZYRes_c&>(object);
  VarelDialogState* state = FamilyRecord<VarelDialogState>(record);
  if (state == nullptr) return;
  VarelEdit& edit = state->res;
  if (e.DialogStarting()) Start(e, *state, edit, ResVarelEditOf(e), kResTitles);
  if (!Begin(*state, edit, kResTitles)) return;
  Head(host, e, edit, state->note);
  Number(host, "Thickness", &edit.thickness, state->note);
  if (!edit.isAREL)
    AquitardCheckbox(edit, ResDataAvailable(e, edit),
                     "Enable this option by adding both head and\nresistance aquitard data points to this\nelement's "
                     "polygon, on this aquifer boundary.",
                     "This element's polygon does not have complete\n(both head and resistance) aquitard data on\n"
                     "this aquifer boundary.\n\nPlease either add aquitard data or unselect\nthe checkbox and set "
                     "values for the head and\nresistance.");
  if (edit.useAquitard) {
    Interpolated("Head", AquitardHeadAt(e.Layer(), e.Boundary(), edit.position));
    Interpolated("Resistance", AquitardResistanceAt(e.Layer(), e.Boundary(), edit.position));
  } else {
    Number(host, "Head", &edit.head, state->note);
    NotedNumber(host.LineSink(), kResistance, &edit.resistance, state->note,
                [&e](double r) { return e.ResistanceRefusal(r, 0).text; });
  }
  if (OkButton(state->note)) Decide(*state, ApplyResVarel(edit, e));
  ImGui::EndPopup();
}

// The family's properties dialogs by the types they edit, with the maker of
// their record.
const ShellDialogRegistration kVarelDialogRegistration({
    {Type::ResVarel, ResVarelDialog, MakeRecord<VarelDialogState>},
    {Type::LeakyVarel, LeakyVarelDialog, MakeRecord<VarelDialogState>},
    {Type::GivenVarel, GivenVarelDialog, MakeRecord<VarelDialogState>},
    {Type::GivenConstVarel, GivenVarelDialog, MakeRecord<VarelDialogState>},
});

}  // namespace aem
