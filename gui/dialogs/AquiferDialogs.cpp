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

#include "gui/model/AquiferElement.h"
#include "gui/dialogs/DialogState.h"
#include "gui/dialogs/ShellDialogs.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/host/Host.h"
#include "gui/model/Aquifers.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/NuvekValues.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {

namespace {


// This dialog's part of the dialogs' record.
AquiferDialogState& State() { return TheDialogsState().aquifer; }


void Number(const char* name, float* value) { ImGuiInputNumber(name, value); }

// ---- "Global Aquifer Properties" ----

void StartGlobal(InfAquifer_c& a) {
  a.m_dialogStart = false;
  a.Select();
  const int layer = a.Layer(), set = 1;
  FTRANputrfset(&layer, &set);
  State().edit.keptPosition = a.Position();
  State().edit.refHead = static_cast<float>(a.RefHead());
  State().edit.base = static_cast<float>(a.Base());
  State().edit.por = static_cast<float>(a.Por());
  State().edit.thick = static_cast<float>(a.Thick());
  State().edit.perm = static_cast<float>(a.Perm());
  ImGuiOpenPopupByName("Global Aquifer Properties");
}

void StoreGlobal(InfAquifer_c& a) {
  const Point2d edited = a.Position();
  a.EditedPosition() = State().edit.keptPosition;
  a.PutPosition(edited);
  a.PutRefHead(State().edit.refHead);
  a.PutBase(State().edit.base);
  a.PutPor(State().edit.por);
  a.PutThick(State().edit.thick);
  a.PutPerm(State().edit.perm);
  a.PutLayerSet(1);
  a.PutRefSet(1);
  a.RegisterUpdate();
}

void OkGlobal(InfAquifer_c& a) {
  StoreGlobal(a);
  Host_c* host = Host();
  if (host != nullptr) host->HideErrorLines(true);
  ArrayContainer_c* c = HostContainer();
  if (c == nullptr || PutAquifers(*c)) {
    a.Deselect();
    a.Rehome();
    a.m_dialogOpen = false;
    ImGui::CloseCurrentPopup();
  } else {
    // The layers do not stack: the layer goes again as not entered, and
    // the engine's lines of that transfer tell why.
    a.PutLayerSet(0);
    a.RegisterUpdate();
    if (host != nullptr) host->ClearErrorLines();
    PutAquifers(*c);
    State().edit.errorText.clear();
    if (host != nullptr)
      for (const std::string& line : host->ErrorLines()) State().edit.errorText += line + "\n";
    ImGuiOpenPopupByName("Global Aquifer Error");
  }
  if (host != nullptr) host->HideErrorLines(false);
}

// Cancel puts the object back where it was; the engine's reference-set
// flag, raised when the dialog opened, follows the object's again.
void CancelGlobal(InfAquifer_c& a) {
  a.EditedPosition() = State().edit.keptPosition;
  if (a.LayerSet() != 0 && a.RefSet() != 0) {
    a.Deselect();
    a.Rehome();
  }
  const int layer = a.Layer(), set = a.RefSet();
  FTRANputrfset(&layer, &set);
  a.m_dialogOpen = false;
  ImGui::CloseCurrentPopup();
}

// ---- "Aquifer Inhomogeneity" ----

void StartZone(PolyAquifer_c& a) {
  a.m_dialogStart = false;
  ImGuiOpenPopupByName("Aquifer Inhomogeneity");
  a.Select();
  State().edit.keptPosition = a.Position();
  State().edit.hasPerm = a.HasPerm() != 0;
  State().edit.hasBase = a.HasBase() != 0;
  State().edit.hasThick = a.HasThick() != 0;
  State().edit.hasPor = a.HasPor() != 0;
  State().edit.perm = static_cast<float>(a.Perm());
  State().edit.base = static_cast<float>(a.Base());
  State().edit.thick = static_cast<float>(a.Thick());
  State().edit.por = static_cast<float>(a.Por());
  State().edit.reselect = false;
}

void ApplyZone(PolyAquifer_c& a) {
  a.PutHasPerm(State().edit.hasPerm ? 1 : 0);
  if (State().edit.hasPerm) a.PutPerm(State().edit.perm);
  a.PutHasBase(State().edit.hasBase ? 1 : 0);
  if (State().edit.hasBase) a.PutBase(State().edit.base);
  a.PutHasThick(State().edit.hasThick ? 1 : 0);
  if (State().edit.hasThick) a.PutThick(State().edit.thick);
  a.PutHasPor(State().edit.hasPor ? 1 : 0);
  if (State().edit.hasPor) a.PutPor(State().edit.por);
  a.RegisterUpdate();
}

// One row: the box, then the field while ticked, else the value in force.
void PropertyRow(PolyAquifer_c& a, const char* name, const char* field, bool* has, float* value) {
  if (ImGui::Checkbox(name, has)) {
    if (*has) {
      // The row's field, drawn next, takes the keyboard focus.
      ImGui::SetKeyboardFocusHere();
    } else {
      ApplyZone(a);
      a.Deselect();
      State().edit.reselect = true;
    }
  }
  ImGui::SameLine();
  if (*has) {
    ImGui::PushItemWidth(ImGuiNumberWidth());
    Number(field, value);
    ImGui::PopItemWidth();
  } else {
    ImGui::Text("%f", static_cast<double>(*value));
  }
}

}  // namespace

void GlobalAquiferDialog(AEMObject_c& object) {
  auto& a = static_cast<InfAquifer_c&>(object);
  if (a.m_dialogStart) StartGlobal(a);
  ImGuiCenterNextWindow(&State().centreGlobal);
  if (!ImGui::BeginPopupModal("Global Aquifer Properties", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  ImGuiCenteredLabelInt("Layer ", a.Layer());
  ImGuiInputCoordinates(reinterpret_cast<double*>(&a.EditedPosition()), "Reference Point Coordinates:");
  ImGui::PushItemWidth(ImGuiNumberWidth());
  Number("Reference Head", &State().edit.refHead);
  ImGui::Separator();
  ImGuiInitialFocus();
  Number("Base", &State().edit.base);
  Number("Porosity", &State().edit.por);
  Number("Thickness", &State().edit.thick);
  Number("Hydraulic Cond.", &State().edit.perm);
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("Hydraulic Conductivity");
  ImGui::PopItemWidth();
  ImGui::Separator();
  ImVec2 size;
  ImGuiButtonSize(&size, 2,
                  ImGui::CalcTextSize("Hydraulic Cond.").x + ImGui::GetStyle().ItemInnerSpacing.x + ImGuiNumberWidth());
  if (ImGui::Button("OK", size)) OkGlobal(a);
  ImGui::SameLine();
  if (ImGui::Button("Cancel", size)) CancelGlobal(a);
  ImGuiWideMessageModal("Global Aquifer Error", State().edit.errorText);
  ImGui::EndPopup();
}

void AquiferInhomogeneityDialog(AEMObject_c& object) {
  auto& a = static_cast<PolyAquifer_c&>(object);
  if (a.m_dialogStart) StartZone(a);
  ImGui::SetNextWindowSize(ImVec2(ImGuiCharsWidth(32.6f), 0.0f));
  ImGuiCenterNextWindow(&State().centreZone);
  if (!ImGui::BeginPopupModal("Aquifer Inhomogeneity", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  if (State().edit.reselect) {
    a.Select();
    State().edit.reselect = false;
  }
  ImGuiCenteredLabelInt("Layer ", TheValues() != nullptr ? TheValues()->Layer() : a.Layer());
  ImGuiInputCoordinates(reinterpret_cast<double*>(&a.EditedPosition()), "");
  ImGui::Separator();
  ImGuiInitialFocus();
  PropertyRow(a, "Permeability", "##Perm", &State().edit.hasPerm, &State().edit.perm);
  PropertyRow(a, "Base", "##Base", &State().edit.hasBase, &State().edit.base);
  PropertyRow(a, "Thickness", "##Thick", &State().edit.hasThick, &State().edit.thick);
  PropertyRow(a, "Porosity", "##Por", &State().edit.hasPor, &State().edit.por);
  ImGui::Separator();
  ImVec2 size;
  ImGuiButtonSize(&size, 1);
  bool ok = false;
  if (ImGui::Button("OK", size)) {
    ok = true;
    if (State().edit.hasPerm || State().edit.hasBase || State().edit.hasThick || State().edit.hasPor) {
      a.Deselect();
      const Point2d edited = a.Position();
      a.EditedPosition() = State().edit.keptPosition;
      a.PutPosition(edited);
      ApplyZone(a);
      a.m_dialogOpen = false;
      a.Rehome();
      ImGui::CloseCurrentPopup();
    } else {
      ImGuiOpenPopupByName("Aquifer Inhomogeneity Error");
    }
  }
  if (!ok) {
    // The unticked properties show the values in force at the point.
    const int layer = a.Layer();
    double k = 0, t = 0, b = 0, n = 0;
    FTRANaqprops(&layer, reinterpret_cast<const double*>(&a.Position()), &k, &t, &b, &n);
    if (!State().edit.hasPerm) State().edit.perm = static_cast<float>(k);
    if (!State().edit.hasThick) State().edit.thick = static_cast<float>(t);
    if (!State().edit.hasBase) State().edit.base = static_cast<float>(b);
    if (!State().edit.hasPor) State().edit.por = static_cast<float>(n);
  }
  const bool withButton = true;
  ImGuiMessageModal("Aquifer Inhomogeneity Error", "At least one aquifer property must be selected.", &withButton,
                    nullptr);
  ImGui::EndPopup();
}

void RecentreAquiferDialogs() {
  State().centreGlobal = true;
  State().centreZone = true;
  State().centreSettings = true;
}

// ---- "Aquifer Inhomogeneity Settings" ----

void RequestAquiferSettingsDialog() { State().openSettings = true; }

void ApplyAquiferSettings(const AquiferSettingsEdit& edit) {
  auto changed = [] {
    if (Values_c* values = TheValues()) values->SetChanged(8);
  };
  const int order = std::max(edit.order, 1), overspec = std::max(edit.overspec, 1);
  if (edit.autoGenerate != g_autoGenerateDoublets) {
    SetAutoGenerateDoublets(edit.autoGenerate);
    changed();
  }
  if (order != g_doubletOrder) {
    SetDoubletOrder(order);
    changed();
  }
  if (overspec != g_doubletOverspec) {
    SetDoubletOverspec(overspec);
    changed();
  }
}

void ShowAquiferSettingsDialog() {
  if (State().openSettings) {
    State().openSettings = false;
    State().settings = {g_autoGenerateDoublets, g_doubletOrder, g_doubletOverspec};
    ImGuiOpenPopupByName("Aquifer Inhomogeneity Settings");
  }
  ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f), ImVec2(ImGuiCharsWidth(33.2f), FLT_MAX));
  ImGuiCenterNextWindow(&State().centreSettings);
  if (!ImGui::BeginPopupModal("Aquifer Inhomogeneity Settings", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  AquiferSettingsEdit& settings = State().settings;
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
    ApplyAquiferSettings(settings);
    ImGui::CloseCurrentPopup();
  }
  ImGui::EndPopup();
}

}  // namespace aem

namespace aem {

// The family's properties dialogs, by the types they edit.
const ShellDialogRegistration kAquiferDialogRegistration(
    {
        {Type::GlobalAquifer, GlobalAquiferDialog},
        {Type::AquiferInhomogeneity, AquiferInhomogeneityDialog},
    },
    RecentreAquiferDialogs);

}  // namespace aem
