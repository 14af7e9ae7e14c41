// The aquifer dialogs. Their number fields edit single-precision copies: a
// value passes through single precision when it is stored, and only when it
// differs from the object's to five digits, so an untouched field leaves
// the object's double as it was.
#include "gui/dialogs/AquiferDialogs.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string>
#include <utility>

#include "gui/dialogs/DialogState.h"
#include "gui/dialogs/ShellDialogs.h"
#include "gui/host/Host.h"
#include "gui/model/Aquifers.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/EngineQueries.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/ShellSettings.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {

namespace {

constexpr const char* kGlobalTitle = "Global Aquifer Properties";
constexpr const char* kZoneTitle = "Aquifer Inhomogeneity";

// The settings window's record, kept with the program's dialogs'.
AquiferSettingsDialogState& SettingsDialog(Host_c& host) { return host.DialogsRecord().aquiferSettings; }

void Number(Host_c& host, const char* name, float* value) { ImGuiInputNumber(name, value, host.LineSink()); }

// A property's field: its name, its value in the record and the engine's
// kind of property, by which the aquifer's setters count a refusal.
struct PropertyField {
  const char* name;
  float AquiferEdit::*value;
  int kind;
};

// The global aquifer's property fields, in the dialog's order.
constexpr PropertyField kGlobalFields[] = {
    {"Base", &AquiferEdit::base, kBaseItem},
    {"Porosity", &AquiferEdit::por, kPorItem},
    {"Thickness", &AquiferEdit::thick, kThickItem},
    {"Hydraulic Cond.", &AquiferEdit::perm, kPermItem},
};

// An inhomogeneity's property with its box, its value and its row's name.
struct ZoneProperty {
  const char* name;
  bool AquiferEdit::*has;
  float AquiferEdit::*value;
  int kind;
};
constexpr ZoneProperty kZoneProperties[] = {
    {"Permeability", &AquiferEdit::hasPerm, &AquiferEdit::perm, kPermItem},
    {"Base", &AquiferEdit::hasBase, &AquiferEdit::base, kBaseItem},
    {"Thickness", &AquiferEdit::hasThick, &AquiferEdit::thick, kThickItem},
    {"Porosity", &AquiferEdit::hasPor, &AquiferEdit::por, kPorItem},
};

// The name of the field of the kind of property a refusal counts.
template <class Field, std::size_t n>
const char* FieldOfKind(const Field (&fields)[n], int kind) {
  for (const Field& f : fields)
    if (f.kind == kind) return f.name;
  return "";
}

// The aquifer's check of a value of the kind, as its setter asks it.
FieldRefusalFn ValueCheck(int kind) {
  return [kind](double v) { return Aquifer_c::ValueRefusal(kind, v).text; };
}

// The record's values in single precision, widened, as the setters take
// them; the boxes of an inhomogeneity's properties.
AquiferValues ValuesOf(const AquiferEdit& edit) {
  AquiferValues v;
  v.base = static_cast<double>(edit.base);
  v.perm = static_cast<double>(edit.perm);
  v.thick = static_cast<double>(edit.thick);
  v.por = static_cast<double>(edit.por);
  v.hasBase = edit.hasBase;
  v.hasPerm = edit.hasPerm;
  v.hasThick = edit.hasThick;
  v.hasPor = edit.hasPor;
  return v;
}

// The dialog closes: the dialog manager lets the object go.
void CloseDialog(AEMObject_c& object) {
  object.CloseDialog();
  ImGui::CloseCurrentPopup();
}

// The coordinates field edits the record's position; the object follows
// it, so that the map shows the point where it is typed.
void PositionField(Host_c& host, AquiferEdit& edit, Point_c& point, const char* label) {
  ImGuiInputCoordinates(reinterpret_cast<double*>(&edit.position), label, host.LineSink());
  point.EditedPosition() = edit.position;
}

// ---- "Global Aquifer Properties" ----

void StartGlobal(AquiferEdit& edit, InfAquifer_c& a) {
  a.DialogStarted();
  a.Select();
  SetReferencePointEntered(a.Layer(), 1);
  edit = GlobalAquiferEditOf(a);
  ImGuiOpenPopupByName(kGlobalTitle);
}

// OK with the engine's error lines kept out of the console: closes when the
// layers stack; a refused value is told beside its field; else shows the
// lines of the transfer that sends the layer as not entered.
void OkGlobal(Host_c& host, AquiferDialogState& state, InfAquifer_c& a) {
  AquiferEdit& edit = state.edit;
  host.HideErrorLines(true);
  ArrayContainer_c* c = host.Container();
  const OkResult result = ApplyGlobalAquifer(edit, a, c);
  state.note.Take(result);
  if (result.close) {
    CloseDialog(a);
  } else if (result.field.empty()) {
    host.ClearErrorLines();
    SendGlobalAquiferAsNotEntered(a, c);
    edit.errorText.clear();
    for (const std::string& line : host.ErrorLines()) edit.errorText += line + "\n";
    ImGuiOpenPopupByName("Global Aquifer Error");
  }
  host.HideErrorLines(false);
}

// ---- "Aquifer Inhomogeneity" ----

void StartZone(AquiferEdit& edit, PolyAquifer_c& a) {
  a.DialogStarted();
  ImGuiOpenPopupByName(kZoneTitle);
  a.Select();
  edit = AquiferZoneEditOf(a);
}

// One row: the box, then the field while ticked (with a refusal of its
// value beside it), else the value in force.
void PropertyRow(Host_c& host, AquiferDialogState& state, PolyAquifer_c& a, const ZoneProperty& p,
                 const char* field) {
  AquiferEdit& edit = state.edit;
  bool* has = &(edit.*p.has);
  float* value = &(edit.*p.value);
  if (ImGui::Checkbox(p.name, has)) {
    if (*has) {
      // The row's field, drawn next, takes the keyboard focus.
      ImGui::SetKeyboardFocusHere();
    } else {
      state.note.Forget(p.name);
      ApplyAquiferZoneValues(edit, a);
      a.Deselect();
      edit.reselect = true;
    }
  }
  ImGui::SameLine();
  if (*has) {
    ImGui::PushItemWidth(ImGuiNumberWidth());
    NotedNumber(host.LineSink(), field, value, state.note, ValueCheck(p.kind), p.name);
    ImGui::PopItemWidth();
  } else {
    ImGui::Text("%f", static_cast<double>(*value));
  }
}

// The unticked properties show the values in force at the edited point.
void ShowValuesInForce(AquiferEdit& edit, const PolyAquifer_c& a) {
  const AquiferProperties p = AquiferPropertiesAt(a.Layer(), edit.position);
  if (!edit.hasPerm) edit.perm = static_cast<float>(p.conductivity);
  if (!edit.hasThick) edit.thick = static_cast<float>(p.thickness);
  if (!edit.hasBase) edit.base = static_cast<float>(p.base);
  if (!edit.hasPor) edit.por = static_cast<float>(p.porosity);
}

}  // namespace

AquiferEdit GlobalAquiferEditOf(const InfAquifer_c& a) {
  AquiferEdit edit;
  edit.keptPosition = edit.position = a.Position();
  edit.refHead = static_cast<float>(a.RefHead());
  edit.base = static_cast<float>(a.Base());
  edit.por = static_cast<float>(a.Por());
  edit.thick = static_cast<float>(a.Thick());
  edit.perm = static_cast<float>(a.Perm());
  return edit;
}

OkResult ApplyGlobalAquifer(const AquiferEdit& edit, InfAquifer_c& a, ArrayContainer_c* container) {
  if (Refusal refused = a.PutProperties(ValuesOf(edit)))
    return RefusedAt(refused, FieldOfKind(kGlobalFields, refused.value));
  a.EditedPosition() = edit.keptPosition;
  a.PutPosition(edit.position);
  a.PutRefHead(edit.refHead);
  a.PutLayerSet(1);
  a.PutRefSet(1);
  a.RegisterUpdate();
  if (container != nullptr && !PutAquifers(*container)) return {false, "", ""};
  a.Deselect();
  a.Rehome();
  return {true, "", ""};
}

void SendGlobalAquiferAsNotEntered(InfAquifer_c& a, ArrayContainer_c* container) {
  a.PutLayerSet(0);
  a.RegisterUpdate();
  if (container != nullptr) PutAquifers(*container);
}

void CancelGlobalAquifer(const AquiferEdit& edit, InfAquifer_c& a) {
  a.EditedPosition() = edit.keptPosition;
  if (a.LayerSet() != 0 && a.RefSet() != 0) {
    a.Deselect();
    a.Rehome();
  }
  SetReferencePointEntered(a.Layer(), a.RefSet());
}

AquiferEdit AquiferZoneEditOf(const PolyAquifer_c& a) {
  AquiferEdit edit;
  edit.keptPosition = edit.position = a.Position();
  edit.hasPerm = a.HasPerm() != 0;
  edit.hasBase = a.HasBase() != 0;
  edit.hasThick = a.HasThick() != 0;
  edit.hasPor = a.HasPor() != 0;
  edit.perm = static_cast<float>(a.Perm());
  edit.base = static_cast<float>(a.Base());
  edit.thick = static_cast<float>(a.Thick());
  edit.por = static_cast<float>(a.Por());
  return edit;
}

void ApplyAquiferZoneValues(const AquiferEdit& edit, PolyAquifer_c& a) {
  // The setters store no value the engine refuses: OK refuses it and the
  // object keeps its own.
  a.PutHasPerm(edit.hasPerm ? 1 : 0);
  if (edit.hasPerm) a.PutPerm(edit.perm);
  a.PutHasBase(edit.hasBase ? 1 : 0);
  if (edit.hasBase) a.PutBase(edit.base);
  a.PutHasThick(edit.hasThick ? 1 : 0);
  if (edit.hasThick) a.PutThick(edit.thick);
  a.PutHasPor(edit.hasPor ? 1 : 0);
  if (edit.hasPor) a.PutPor(edit.por);
  a.RegisterUpdate();
}

AquiferZoneResult ApplyAquiferZone(const AquiferEdit& edit, PolyAquifer_c& a) {
  if (!edit.hasPerm && !edit.hasBase && !edit.hasThick && !edit.hasPor)
    return {false, "At least one aquifer property must be selected.", ""};
  if (Refusal refused = a.PutProperties(ValuesOf(edit)))
    return RefusedAt(refused, FieldOfKind(kZoneProperties, refused.value));
  a.Deselect();
  a.EditedPosition() = edit.keptPosition;
  a.PutPosition(edit.position);
  a.RegisterUpdate();
  a.Rehome();
  return {true, "", ""};
}

void GlobalAquiferDialog(Host_c& host, AEMObject_c& object, DialogRecord& record) {
  auto& a = static_cast<InfAquifer_c&>(object);
  AquiferDialogState* state = FamilyRecord<AquiferDialogState>(record);
  if (state == nullptr) return;
  AquiferEdit& edit = state->edit;
  if (a.DialogStarting()) StartGlobal(edit, a);
  ImGuiCenterNextWindow(state->CentreFlag(kGlobalTitle, false));
  if (!ImGui::BeginPopupModal(kGlobalTitle, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  ImGuiCenteredLabelInt("Layer ", a.Layer());
  PositionField(host, edit, a, "Reference Point Coordinates:");
  ImGui::PushItemWidth(ImGuiNumberWidth());
  Number(host, "Reference Head", &edit.refHead);
  ImGui::Separator();
  ImGuiInitialFocus();
  for (const PropertyField& f : kGlobalFields) {
    const char* tip = f.kind == kPermItem ? "Hydraulic Conductivity" : nullptr;
    NotedNumber(host.LineSink(), f.name, &(edit.*f.value), state->note, ValueCheck(f.kind), nullptr, tip);
  }
  ImGui::PopItemWidth();
  ImGui::Separator();
  ImVec2 size;
  ImGuiButtonSize(&size, 2,
                  ImGui::CalcTextSize("Hydraulic Cond.").x + ImGui::GetStyle().ItemInnerSpacing.x + ImGuiNumberWidth());
  if (ImGui::Button("OK", size)) OkGlobal(host, *state, a);
  ImGui::SameLine();
  if (ImGui::Button("Cancel", size)) {
    CancelGlobalAquifer(edit, a);
    CloseDialog(a);
  }
  ImGuiWideMessageModal("Global Aquifer Error", edit.errorText);
  ImGui::EndPopup();
}

void AquiferInhomogeneityDialog(Host_c& host, AEMObject_c& object, DialogRecord& record) {
  auto& a = static_cast<PolyAquifer_c&>(object);
  AquiferDialogState* state = FamilyRecord<AquiferDialogState>(record);
  if (state == nullptr) return;
  AquiferEdit& edit = state->edit;
  if (a.DialogStarting()) StartZone(edit, a);
  ImGui::SetNextWindowSize(ImVec2(ImGuiCharsWidth(32.6f), 0.0f));
  ImGuiCenterNextWindow(state->CentreFlag(kZoneTitle, false));
  if (!ImGui::BeginPopupModal(kZoneTitle, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  if (edit.reselect) {
    a.Select();
    edit.reselect = false;
  }
  ImGuiCenteredLabelInt("Layer ", host.Values() != nullptr ? host.Values()->Layer() : a.Layer());
  PositionField(host, edit, a, "");
  ImGui::Separator();
  ImGuiInitialFocus();
  PropertyRow(host, *state, a, kZoneProperties[0], "##Perm");
  PropertyRow(host, *state, a, kZoneProperties[1], "##Base");
  PropertyRow(host, *state, a, kZoneProperties[2], "##Thick");
  PropertyRow(host, *state, a, kZoneProperties[3], "##Por");
  ImGui::Separator();
  ImVec2 size;
  ImGuiButtonSize(&size, 1);
  if (ImGui::Button("OK", size)) {
    const AquiferZoneResult result = ApplyAquiferZone(edit, a);
    state->note.Take(result);
    if (result.close) {
      CloseDialog(a);
    } else if (result.field.empty()) {
      edit.errorText = result.message;
      ImGuiOpenPopupByName("Aquifer Inhomogeneity Error");
    }
  } else {
    ShowValuesInForce(edit, a);
  }
  const bool withButton = true;
  ImGuiMessageModal("Aquifer Inhomogeneity Error", edit.errorText, &withButton, nullptr);
  ImGui::EndPopup();
}

// ---- "Aquifer Inhomogeneity Settings" ----

AquiferSettingsEdit CurrentAquiferSettings(const ShellSettings& settings) {
  return {settings.autoGenerateDoublets, settings.doubletOrder, settings.doubletOverspec};
}

void RequestAquiferSettingsDialog(Host_c& host) { SettingsDialog(host).open = true; }

void PlaceAquiferSettingsDialogAgain(Host_c& host) { SettingsDialog(host).centre = true; }

void ApplyAquiferSettings(const AquiferSettingsEdit& edit, ShellSettings& settings, Values_c* values) {
  const int order = std::max(edit.order, 1), overspec = std::max(edit.overspec, 1);
  const bool changed = edit.autoGenerate != settings.autoGenerateDoublets || order != settings.doubletOrder ||
                       overspec != settings.doubletOverspec;
  settings.autoGenerateDoublets = edit.autoGenerate;
  settings.doubletOrder = order;
  settings.doubletOverspec = overspec;
  if (changed && values != nullptr) values->SetChanged(kAquiferKind);
}

void ShowAquiferSettingsDialog(Host_c& host) {
  AquiferSettingsDialogState& dialog = SettingsDialog(host);
  if (dialog.open) {
    dialog.open = false;
    dialog.settings = CurrentAquiferSettings(host.Settings());
    ImGuiOpenPopupByName("Aquifer Inhomogeneity Settings");
  }
  ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f), ImVec2(ImGuiCharsWidth(33.2f), FLT_MAX));
  ImGuiCenterNextWindow(&dialog.centre);
  if (!ImGui::BeginPopupModal("Aquifer Inhomogeneity Settings", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  AquiferSettingsEdit& settings = dialog.settings;
  if (ImGui::RadioButton("Auto-Generate Doublets", settings.autoGenerate)) settings.autoGenerate = true;
  ImGui::Indent();
  ImGui::PushItemWidth(ImGuiCharsWidth(10.1f));
  for (auto [name, value] : {std::pair{"Polynomial Order", &settings.order},
                             std::pair{"Overspecification", &settings.overspec}}) {
    if (ImGui::InputInt(name, value, 1, 100)) settings.autoGenerate = true;
    if (*value < 1) *value = 1;
  }
  ImGui::PopItemWidth();
  ImGui::Unindent();
  if (ImGui::RadioButton("Manually Enter Doublets", !settings.autoGenerate)) settings.autoGenerate = false;
  ImGui::Separator();
  ImVec2 size;
  ImGuiButtonSize(&size, 1);
  if (ImGui::Button("OK", size)) {
    ApplyAquiferSettings(settings, host.Settings(), host.Values());
    ImGui::CloseCurrentPopup();
  }
  ImGui::EndPopup();
}

// The family's properties dialogs by the types they edit, with the maker of
// their record.
const ShellDialogRegistration kAquiferDialogRegistration({
    {Type::GlobalAquifer, GlobalAquiferDialog, MakeRecord<AquiferDialogState>},
    {Type::AquiferInhomogeneity, AquiferInhomogeneityDialog, MakeRecord<AquiferDialogState>},
});

}  // namespace aem
