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

// The global aquifer's property fields, in the dialog's order; the engine
// checks each.
const NumberField<AquiferEdit> kGlobalFields[] = {
    {"Base", &AquiferEdit::base},
    {"Porosity", &AquiferEdit::por},
    {"Thickness", &AquiferEdit::thick},
    {"Hydraulic Cond.", &AquiferEdit::perm},
};

std::string GlobalRefusal(const AquiferEdit& edit) {
  std::string why = FirstRefusal(kGlobalTitle, edit, kGlobalFields);
  if (why.empty()) why = ConductivityThicknessRefusal(edit.perm, edit.thick);
  return why;
}

// An inhomogeneity's property with its box, its value and its row's name.
struct ZoneProperty {
  const char* name;
  bool AquiferEdit::*has;
  float AquiferEdit::*value;
};
constexpr ZoneProperty kZoneProperties[] = {
    {"Permeability", &AquiferEdit::hasPerm, &AquiferEdit::perm},
    {"Base", &AquiferEdit::hasBase, &AquiferEdit::base},
    {"Thickness", &AquiferEdit::hasThick, &AquiferEdit::thick},
    {"Porosity", &AquiferEdit::hasPor, &AquiferEdit::por},
};

std::string ZoneRefusal(const AquiferEdit& edit, const ZoneProperty& p) {
  return edit.*p.has ? FieldRefusal(kZoneTitle, p.name, static_cast<double>(edit.*p.value)) : "";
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
// layers stack, else shows the lines of the transfer that sends the layer
// as not entered.
void OkGlobal(Host_c& host, AquiferEdit& edit, InfAquifer_c& a) {
  host.HideErrorLines(true);
  ArrayContainer_c* c = host.Container();
  const OkResult result = ApplyGlobalAquifer(edit, a, c);
  if (result.close) {
    CloseDialog(a);
  } else if (!result.message.empty()) {
    edit.errorText = result.message;
    ImGuiOpenPopupByName("Global Aquifer Error");
  } else {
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

// One row: the box, then the field while ticked, else the value in force.
void PropertyRow(Host_c& host, AquiferEdit& edit, PolyAquifer_c& a, const ZoneProperty& p, const char* field) {
  bool* has = &(edit.*p.has);
  float* value = &(edit.*p.value);
  if (ImGui::Checkbox(p.name, has)) {
    if (*has) {
      // The row's field, drawn next, takes the keyboard focus.
      ImGui::SetKeyboardFocusHere();
    } else {
      ApplyAquiferZoneValues(edit, a);
      a.Deselect();
      edit.reselect = true;
    }
  }
  ImGui::SameLine();
  if (*has) {
    ImGui::PushItemWidth(ImGuiNumberWidth());
    LimitedNumber(host.LineSink(), field, value, kZoneTitle, p.name);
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
  if (std::string why = GlobalRefusal(edit); !why.empty()) return {false, why};
  a.EditedPosition() = edit.keptPosition;
  a.PutPosition(edit.position);
  a.PutRefHead(edit.refHead);
  a.PutBase(edit.base);
  a.PutPor(edit.por);
  a.PutThick(edit.thick);
  a.PutPerm(edit.perm);
  a.PutLayerSet(1);
  a.PutRefSet(1);
  a.RegisterUpdate();
  if (container != nullptr && !PutAquifers(*container)) return {false, ""};
  a.Deselect();
  a.Rehome();
  return {true, ""};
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
  // A refused value is left out: OK refuses it and the object keeps its own.
  auto taken = [&](const ZoneProperty& p) { return edit.*p.has && ZoneRefusal(edit, p).empty(); };
  a.PutHasPerm(edit.hasPerm ? 1 : 0);
  if (taken(kZoneProperties[0])) a.PutPerm(edit.perm);
  a.PutHasBase(edit.hasBase ? 1 : 0);
  if (taken(kZoneProperties[1])) a.PutBase(edit.base);
  a.PutHasThick(edit.hasThick ? 1 : 0);
  if (taken(kZoneProperties[2])) a.PutThick(edit.thick);
  a.PutHasPor(edit.hasPor ? 1 : 0);
  if (taken(kZoneProperties[3])) a.PutPor(edit.por);
  a.RegisterUpdate();
}

AquiferZoneResult ApplyAquiferZone(const AquiferEdit& edit, PolyAquifer_c& a) {
  if (!edit.hasPerm && !edit.hasBase && !edit.hasThick && !edit.hasPor)
    return {false, "At least one aquifer property must be selected."};
  for (const ZoneProperty& p : kZoneProperties)
    if (std::string why = ZoneRefusal(edit, p); !why.empty()) return {false, why};
  a.Deselect();
  a.EditedPosition() = edit.keptPosition;
  a.PutPosition(edit.position);
  ApplyAquiferZoneValues(edit, a);
  a.Rehome();
  return {true, ""};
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
  for (const auto& [field, member] : kGlobalFields)
    LimitedNumber(host.LineSink(), field, &(edit.*member), kGlobalTitle, field);
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("Hydraulic Conductivity");
  ImGui::PopItemWidth();
  ImGui::Separator();
  ImVec2 size;
  ImGuiButtonSize(&size, 2,
                  ImGui::CalcTextSize("Hydraulic Cond.").x + ImGui::GetStyle().ItemInnerSpacing.x + ImGuiNumberWidth());
  if (ImGui::Button("OK", size)) OkGlobal(host, edit, a);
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
  PropertyRow(host, edit, a, kZoneProperties[0], "##Perm");
  PropertyRow(host, edit, a, kZoneProperties[1], "##Base");
  PropertyRow(host, edit, a, kZoneProperties[2], "##Thick");
  PropertyRow(host, edit, a, kZoneProperties[3], "##Por");
  ImGui::Separator();
  ImVec2 size;
  ImGuiButtonSize(&size, 1);
  if (ImGui::Button("OK", size)) {
    const AquiferZoneResult result = ApplyAquiferZone(edit, a);
    if (result.close) {
      CloseDialog(a);
    } else {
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
