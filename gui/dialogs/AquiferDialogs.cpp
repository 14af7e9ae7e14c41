// The aquifer dialogs. Their number fields edit single-precision copies: a
// value passes through single precision when it is stored, and only when it
// differs from the object's to five digits, so an untouched field leaves
// the object's double as it was. The objects change only through their
// setters, at OK (and as an inhomogeneity's box is unticked).
#include "gui/dialogs/AquiferDialogs.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <functional>
#include <string>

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

// A property's field: its name, its value in the record and the engine's
// kind of property, by which the aquifer's setters name a refusal.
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

// The name of the field of the property a refusal names.
template <class Field, std::size_t n>
const char* FieldOfValue(const Field (&fields)[n], RefusedValue value) {
  for (const Field& f : fields)
    if (PropertyOfKind(f.kind) == value) return f.name;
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

// The coordinates field edits the record's position, which the map draws
// as the object's preview; the object moves at OK.
void PositionField(Host_c& host, AquiferDialogState& state, const char* label) {
  NotedCoordinates(host.LineSink(), reinterpret_cast<double*>(&state.edit.position), state.note, {}, label);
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
// engine takes the layer; a refused value is told beside its field; a
// refused stacking (or a transfer that still refuses the layers) shows the
// engine's lines in "Global Aquifer Error".
void OkGlobal(Host_c& host, AquiferDialogState& state, InfAquifer_c& a) {
  AquiferEdit& edit = state.edit;
  host.ClearErrorLines();
  host.HideErrorLines(true);
  const OkResult result = ApplyGlobalAquifer(edit, a, host.Container());
  host.HideErrorLines(false);
  state.note.Take(result);
  if (result.close) {
    CloseDialog(a);
  } else if (result.field.empty()) {
    edit.errorText = result.message;
    if (edit.errorText.empty())
      for (const std::string& line : host.ErrorLines()) edit.errorText += line + "\n";
    ImGuiOpenPopupByName("Global Aquifer Error");
  }
}

// ---- "Aquifer Inhomogeneity" ----

void StartZone(AquiferEdit& edit, PolyAquifer_c& a) {
  a.DialogStarted();
  ImGuiOpenPopupByName(kZoneTitle);
  a.Select();
  edit = AquiferZoneEditOf(a);
}

// One row: the box, then the field while ticked (with a refusal of its
// value beside it), else the value in force. Unticking applies the record
// at once; a value it refuses stays out, beside its field.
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
      const OkResult applied = ApplyAquiferZoneValues(edit, a);
      if (!applied.field.empty()) state.note.Take(applied);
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
  edit.position = a.Position();
  edit.refHead = static_cast<float>(a.RefHead());
  edit.base = static_cast<float>(a.Base());
  edit.por = static_cast<float>(a.Por());
  edit.thick = static_cast<float>(a.Thick());
  edit.perm = static_cast<float>(a.Perm());
  return edit;
}

OkResult ApplyGlobalAquifer(const AquiferEdit& edit, InfAquifer_c& a, ArrayContainer_c* container) {
  if (Refusal refused = a.PutProperties(ValuesOf(edit))) {
    if (refused.value == RefusedValue::Stacking) return {false, refused.text, ""};
    return RefusedAt(refused, FieldOfValue(kGlobalFields, refused.value));
  }
  if (Refusal refused = a.PutPosition(edit.position)) return RefusedAt(refused, kCoordinatesNote);
  a.PutRefHead(edit.refHead);
  a.PutLayerSet(1);
  a.PutRefSet(1);
  a.RegisterUpdate();
  if (container != nullptr && !PutAquifers(*container)) return {false, "", ""};
  a.Deselect();
  a.Rehome();
  return {true, "", ""};
}

void CancelGlobalAquifer(InfAquifer_c& a) {
  if (a.LayerSet() != 0 && a.RefSet() != 0) {
    a.Deselect();
    a.Rehome();
  }
  SetReferencePointEntered(a.Layer(), a.RefSet());
}

AquiferEdit AquiferZoneEditOf(const PolyAquifer_c& a) {
  AquiferEdit edit;
  edit.position = a.Position();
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

OkResult ApplyAquiferZoneValues(const AquiferEdit& edit, PolyAquifer_c& a) {
  if (Refusal refused = a.PutProperties(ValuesOf(edit)))
    return RefusedAt(refused, FieldOfValue(kZoneProperties, refused.value));
  a.RegisterUpdate();
  return {true, "", ""};
}

AquiferZoneResult ApplyAquiferZone(const AquiferEdit& edit, PolyAquifer_c& a) {
  if (!edit.hasPerm && !edit.hasBase && !edit.hasThick && !edit.hasPor)
    return {false, "At least one aquifer property must be selected.", ""};
  if (Refusal refused = a.PutProperties(ValuesOf(edit)))
    return RefusedAt(refused, FieldOfValue(kZoneProperties, refused.value));
  if (Refusal refused = a.PutPosition(edit.position)) return RefusedAt(refused, kCoordinatesNote);
  a.Deselect();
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
  PositionField(host, *state, "Reference Point Coordinates:");
  ImGui::PushItemWidth(ImGuiNumberWidth());
  NotedNumber(host.LineSink(), "Reference Head", &edit.refHead, state->note);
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
  if (NotedButton("OK", size, state->note)) OkGlobal(host, *state, a);
  ImGui::SameLine();
  if (ImGui::Button("Cancel", size)) {
    CancelGlobalAquifer(a);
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
  // The window keeps its width while no refusal stands beside a field; one
  // that does widens it, so that the words are seen whole.
  if (state->note.text.empty()) ImGui::SetNextWindowSize(ImVec2(ImGuiCharsWidth(32.6f), 0.0f));
  ImGuiCenterNextWindow(state->CentreFlag(kZoneTitle, false));
  if (!ImGui::BeginPopupModal(kZoneTitle, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  if (edit.reselect) {
    a.Select();
    edit.reselect = false;
  }
  ImGuiCenteredLabelInt("Layer ", host.Values() != nullptr ? host.Values()->Layer() : a.Layer());
  PositionField(host, *state, "");
  ImGui::Separator();
  ImGuiInitialFocus();
  PropertyRow(host, *state, a, kZoneProperties[0], "##Perm");
  PropertyRow(host, *state, a, kZoneProperties[1], "##Base");
  PropertyRow(host, *state, a, kZoneProperties[2], "##Thick");
  PropertyRow(host, *state, a, kZoneProperties[3], "##Por");
  ImGui::Separator();
  ImVec2 size;
  ImGuiButtonSize(&size, 1);
  if (NotedButton("OK", size, state->note)) {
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

namespace {

constexpr const char* kOrderField = "Polynomial Order";
constexpr const char* kOverspecField = "Overspecification";

// The field of a value of the settings a refusal names.
const char* SettingFieldOf(RefusedValue value) {
  return value == RefusedValue::Order ? kOrderField : kOverspecField;
}

// One of the window's two integer fields ("-" and "+" step it by 1); the
// engine checks its value together with the other one's as the window
// holds it (`check`). A step the engine refuses does not happen. A typed
// number it refuses stays while it is typed, and while the press of the
// mouse that left the field goes on (OK judges what the field shows); else
// the field gives it back as it is left. Each refusal shows beside the
// field, until a change is taken; a value below 1 is 1. True when the value
// changed.
bool SettingField(AquiferSettingsDialogState& dialog, const char* name, int* value, int* entered,
                  const std::function<Refusal(int)>& check) {
  // The field's text keeps the id of its label; its steps are buttons. (The
  // id is read without keeping the item alive: the group of the field and
  // its steps would else not count the text as its active item.)
  const ImGuiID text = ImGui::GetCurrentWindow()->GetIDNoKeepAlive(name);
  int shown = *value;
  bool changed = ImGuiInputCount(name, &shown);
  if (ImGui::IsItemActivated()) *entered = *value;
  shown = std::max(shown, 1);
  if (changed && shown != *value) {
    const Refusal refused = check(shown);
    if (refused && ImGui::GetActiveID() != text) {
      changed = false;
      dialog.note.Take(RefusedAt(refused, name));
    } else {
      *value = shown;
      // The two values are judged together: a note goes once a change is
      // taken.
      if (refused) dialog.note.Take(RefusedAt(refused, name));
      else dialog.note = FieldNote{};
    }
  }
  if (ImGui::IsItemDeactivated() && !ImGuiPressGoesOn()) {
    if (const Refusal refused = check(*value)) {
      dialog.note.Take(RefusedAt(refused, name));
      changed = *value != *entered;
      *value = *entered;
    }
  }
  dialog.note.Show(name);
  return changed;
}

}  // namespace

DoubletSettings CurrentAquiferSettings(const ShellSettings& settings) {
  return {settings.autoGenerateDoublets, settings.doubletOrder, settings.doubletOverspec};
}

void RequestAquiferSettingsDialog(Host_c& host) { SettingsDialog(host).open = true; }

void PlaceAquiferSettingsDialogAgain(Host_c& host) { SettingsDialog(host).centre = true; }

OkResult ApplyAquiferSettings(const DoubletSettings& edit, ShellView_c& view) {
  DoubletSettings wanted = edit;
  wanted.order = std::max(edit.order, 1);
  wanted.overspec = std::max(edit.overspec, 1);
  if (Refusal refused = view.PutDoubletSettings(wanted))
    return RefusedAt(refused, SettingFieldOf(refused.value));
  return {true, "", ""};
}

void ShowAquiferSettingsDialog(Host_c& host) {
  AquiferSettingsDialogState& dialog = SettingsDialog(host);
  if (dialog.open) {
    dialog.open = false;
    dialog.settings = CurrentAquiferSettings(host.Settings());
    dialog.note = FieldNote{};
    ImGuiOpenPopupByName("Aquifer Inhomogeneity Settings");
  }
  // A refusal beside a field may widen the window, so that it is read whole.
  const float widest = dialog.note.text.empty() ? ImGuiCharsWidth(33.2f) : FLT_MAX;
  ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f), ImVec2(widest, FLT_MAX));
  ImGuiCenterNextWindow(&dialog.centre);
  if (!ImGui::BeginPopupModal("Aquifer Inhomogeneity Settings", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  DoubletSettings& settings = dialog.settings;
  if (ImGui::RadioButton("Auto-Generate Doublets", settings.autoGenerate)) settings.autoGenerate = true;
  ImGui::Indent();
  ImGui::PushItemWidth(ImGuiCharsWidth(10.1f));
  // Each field's value is asked of the engine with the other's.
  const auto orderCheck = [&settings](int order) {
    return DoubletSettingsRefusal(order, settings.overspec, RefusedValue::Order);
  };
  const auto overspecCheck = [&settings](int overspec) {
    return DoubletSettingsRefusal(settings.order, overspec, RefusedValue::Overspecification);
  };
  if (SettingField(dialog, kOrderField, &settings.order, &dialog.entered[0], orderCheck)) settings.autoGenerate = true;
  if (SettingField(dialog, kOverspecField, &settings.overspec, &dialog.entered[1], overspecCheck))
    settings.autoGenerate = true;
  ImGui::PopItemWidth();
  ImGui::Unindent();
  if (ImGui::RadioButton("Manually Enter Doublets", !settings.autoGenerate)) settings.autoGenerate = false;
  ImGui::Separator();
  ImVec2 size;
  ImGuiButtonSize(&size, 1);
  if (ImGui::Button("OK", size)) {
    const OkResult result = ApplyAquiferSettings(settings, host);
    dialog.note.Take(result);
    if (result.close) ImGui::CloseCurrentPopup();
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
