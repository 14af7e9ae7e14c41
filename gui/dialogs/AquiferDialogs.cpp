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

#include "gui/AquiferElement.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/host/Host.h"
#include "gui/model/Aquifers.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/NuvekValues.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {

namespace {

// What the open dialog edits (one properties dialog shows at a time).
struct AquiferEdit {
  Point2d keptPosition;
  float base = 0.0f, perm = 0.0f, thick = 0.0f, por = 0.0f, refHead = 0.0f;
  bool hasBase = false, hasPerm = false, hasThick = false, hasPor = false;
  bool reselect = false;
  std::string errorText;
};

AquiferEdit g_edit;
bool g_centreGlobal = false;
bool g_centreZone = false;
bool g_centreSettings = false;
bool g_openSettings = false;
AquiferSettingsEdit g_settings;


void Number(const char* name, float* value) { ImGuiInputNumber(name, value); }

// ---- "Global Aquifer Properties" ----

void StartGlobal(InfAquifer_c& a) {
  a.m_dialogStart = false;
  a.Select();
  const int layer = a.Layer(), set = 1;
  FTRANputrfset(&layer, &set);
  g_edit.keptPosition = a.Position();
  g_edit.refHead = static_cast<float>(a.RefHead());
  g_edit.base = static_cast<float>(a.Base());
  g_edit.por = static_cast<float>(a.Por());
  g_edit.thick = static_cast<float>(a.Thick());
  g_edit.perm = static_cast<float>(a.Perm());
  ImGuiOpenPopupByName("Global Aquifer Properties");
}

void StoreGlobal(InfAquifer_c& a) {
  const Point2d edited = a.Position();
  a.EditedPosition() = g_edit.keptPosition;
  a.PutPosition(edited);
  a.PutRefHead(g_edit.refHead);
  a.PutBase(g_edit.base);
  a.PutPor(g_edit.por);
  a.PutThick(g_edit.thick);
  a.PutPerm(g_edit.perm);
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
    g_edit.errorText.clear();
    if (host != nullptr)
      for (const std::string& line : host->ErrorLines()) g_edit.errorText += line + "\n";
    ImGuiOpenPopupByName("Global Aquifer Error");
  }
  if (host != nullptr) host->HideErrorLines(false);
}

// Cancel puts the object back where it was; the engine's reference-set
// flag, raised when the dialog opened, follows the object's again.
void CancelGlobal(InfAquifer_c& a) {
  a.EditedPosition() = g_edit.keptPosition;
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
  g_edit.keptPosition = a.Position();
  g_edit.hasPerm = a.HasPerm() != 0;
  g_edit.hasBase = a.HasBase() != 0;
  g_edit.hasThick = a.HasThick() != 0;
  g_edit.hasPor = a.HasPor() != 0;
  g_edit.perm = static_cast<float>(a.Perm());
  g_edit.base = static_cast<float>(a.Base());
  g_edit.thick = static_cast<float>(a.Thick());
  g_edit.por = static_cast<float>(a.Por());
  g_edit.reselect = false;
}

void ApplyZone(PolyAquifer_c& a) {
  a.PutHasPerm(g_edit.hasPerm ? 1 : 0);
  if (g_edit.hasPerm) a.PutPerm(g_edit.perm);
  a.PutHasBase(g_edit.hasBase ? 1 : 0);
  if (g_edit.hasBase) a.PutBase(g_edit.base);
  a.PutHasThick(g_edit.hasThick ? 1 : 0);
  if (g_edit.hasThick) a.PutThick(g_edit.thick);
  a.PutHasPor(g_edit.hasPor ? 1 : 0);
  if (g_edit.hasPor) a.PutPor(g_edit.por);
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
      g_edit.reselect = true;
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
  ImGuiCenterNextWindow(&g_centreGlobal);
  if (!ImGui::BeginPopupModal("Global Aquifer Properties", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  ImGuiCenteredLabelInt("Layer ", a.Layer());
  ImGuiInputCoordinates(reinterpret_cast<double*>(&a.EditedPosition()), "Reference Point Coordinates:");
  ImGui::PushItemWidth(ImGuiNumberWidth());
  Number("Reference Head", &g_edit.refHead);
  ImGui::Separator();
  ImGuiInitialFocus();
  Number("Base", &g_edit.base);
  Number("Porosity", &g_edit.por);
  Number("Thickness", &g_edit.thick);
  Number("Hydraulic Cond.", &g_edit.perm);
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("Hydraulic Conductivity");
  ImGui::PopItemWidth();
  ImGui::Separator();
  ImVec2 size;
  ImGuiButtonSize(&size, 2,
                  ImGui::CalcTextSize("Hydraulic Cond.").x + ImGui::GetStyle().ItemInnerSpacing.x + ImGuiNumberWidth());
  if (ImGui::Button("OK", size)) OkGlobal(a);
  ImGui::SameLine();
  if (ImGui::Button("Cancel", size)) CancelGlobal(a);
  ImGuiWideMessageModal("Global Aquifer Error", g_edit.errorText);
  ImGui::EndPopup();
}

void AquiferInhomogeneityDialog(AEMObject_c& object) {
  auto& a = static_cast<PolyAquifer_c&>(object);
  if (a.m_dialogStart) StartZone(a);
  ImGui::SetNextWindowSize(ImVec2(ImGuiCharsWidth(32.6f), 0.0f));
  ImGuiCenterNextWindow(&g_centreZone);
  if (!ImGui::BeginPopupModal("Aquifer Inhomogeneity", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  if (g_edit.reselect) {
    a.Select();
    g_edit.reselect = false;
  }
  ImGuiCenteredLabelInt("Layer ", TheValues() != nullptr ? TheValues()->Layer() : a.Layer());
  ImGuiInputCoordinates(reinterpret_cast<double*>(&a.EditedPosition()), "");
  ImGui::Separator();
  ImGuiInitialFocus();
  PropertyRow(a, "Permeability", "##Perm", &g_edit.hasPerm, &g_edit.perm);
  PropertyRow(a, "Base", "##Base", &g_edit.hasBase, &g_edit.base);
  PropertyRow(a, "Thickness", "##Thick", &g_edit.hasThick, &g_edit.thick);
  PropertyRow(a, "Porosity", "##Por", &g_edit.hasPor, &g_edit.por);
  ImGui::Separator();
  ImVec2 size;
  ImGuiButtonSize(&size, 1);
  bool ok = false;
  if (ImGui::Button("OK", size)) {
    ok = true;
    if (g_edit.hasPerm || g_edit.hasBase || g_edit.hasThick || g_edit.hasPor) {
      a.Deselect();
      const Point2d edited = a.Position();
      a.EditedPosition() = g_edit.keptPosition;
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
    if (!g_edit.hasPerm) g_edit.perm = static_cast<float>(k);
    if (!g_edit.hasThick) g_edit.thick = static_cast<float>(t);
    if (!g_edit.hasBase) g_edit.base = static_cast<float>(b);
    if (!g_edit.hasPor) g_edit.por = static_cast<float>(n);
  }
  const bool withButton = true;
  ImGuiMessageModal("Aquifer Inhomogeneity Error", "At least one aquifer property must be selected.", &withButton,
                    nullptr);
  ImGui::EndPopup();
}

void RecentreAquiferDialogs() {
  g_centreGlobal = true;
  g_centreZone = true;
  g_centreSettings = true;
}

// ---- "Aquifer Inhomogeneity Settings" ----

void RequestAquiferSettingsDialog() { g_openSettings = true; }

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
  if (g_openSettings) {
    g_openSettings = false;
    g_settings = {g_autoGenerateDoublets, g_doubletOrder, g_doubletOverspec};
    ImGuiOpenPopupByName("Aquifer Inhomogeneity Settings");
  }
  ImGui::SetNextWindowSizeConstraints(ImVec2(0.0f, 0.0f), ImVec2(ImGuiCharsWidth(33.2f), FLT_MAX));
  ImGuiCenterNextWindow(&g_centreSettings);
  if (!ImGui::BeginPopupModal("Aquifer Inhomogeneity Settings", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  if (ImGui::RadioButton("Auto-Generate Doublets", g_settings.autoGenerate)) g_settings.autoGenerate = true;
  ImGui::Indent();
  ImGui::PushItemWidth(ImGuiCharsWidth(10.1f));
  for (auto [name, value] : {std::pair{"Polynomial Order", &g_settings.order},
                             std::pair{"Overspecification", &g_settings.overspec}}) {
    if (ImGui::InputInt(name, value, 1, 100)) g_settings.autoGenerate = true;
    if (*value < 1) *value = 1;
  }
  ImGui::PopItemWidth();
  ImGui::Unindent();
  if (ImGui::RadioButton("Manually Enter Doublets", !g_settings.autoGenerate)) g_settings.autoGenerate = false;
  ImGui::Separator();
  ImVec2 size;
  ImGuiButtonSize(&size, 1);
  if (ImGui::Button("OK", size)) {
    ApplyAquiferSettings(g_settings);
    ImGui::CloseCurrentPopup();
  }
  ImGui::EndPopup();
}

}  // namespace aem
