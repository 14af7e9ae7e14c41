// The properties dialogs of variable-strength and area elements: the layer
// and side, the position edited in place, the label and the kind's values;
// resistance and leaky elements off AREL polygons choose whether their
// polygon's aquitard data give their resistance (and head). OK stores what
// changed.
#include "gui/dialogs/VarelDialogs.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <string>

#include "gui/PolygonArray.h"
#include "gui/dialogs/DialogState.h"
#include "gui/dialogs/ShellDialogs.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ShellView.h"
#include "gui/model/VarelElement.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {

namespace {


// This dialog's part of the dialogs' record.
VarelDialogState& State() { return TheDialogsState().varel; }

// The first frame: the element joins the selection list (it is not sent
// while edited) and the fields take its values.
void Start(ZY_c& element, VarelEdit& edit, const char* arelTitle, const char* varelTitle) {
  element.m_dialogStart = false;
  element.Select();
  edit.keptPosition = element.Position();
  edit.label = element.Label();
  edit.useAquitard = element.UsesAquitardData() != 0;
  edit.isAREL = element.IsAREL();
  edit.title = edit.isAREL ? arelTitle : varelTitle;
  // Area elements never use aquitard data: the add tool and the checks
  // keep the choice off for them.
  if (edit.isAREL) AEM_CHECK(!edit.useAquitard);
  ImGuiOpenPopupByName(edit.title);
}

bool Begin(VarelEdit& edit) {
  ImGuiCenterNextWindow(&edit.centre);
  return ImGui::BeginPopupModal(edit.title, nullptr, ImGuiWindowFlags_AlwaysAutoResize);
}

// Layer, side, position and label; the kind's fields follow.
void Head(ZY_c& element, VarelEdit& edit) {
  ImGuiCenteredLabelInt("Layer ", element.Layer());
  ImGuiCenteredLabelText(element.IsTop() != 0 ? "Top" : "Bottom", " Boundary");
  ImGuiInputCoordinates(reinterpret_cast<double*>(&element.EditedPosition()), "");
  ImGui::Separator();
  ImGui::PushItemWidth(ImGuiNumberWidth());
  ImGuiInitialFocus();
  ImGui::InputText("Label", &edit.label);
}

void Number(const char* name, float* value) { ImGuiInputNumber(name, value); }

// A value the aquitard data give: shown, not editable, not stored.
void Interpolated(const char* name, double value) {
  float shown = static_cast<float>(value);
  ImGuiInputNumber(name, &shown, ImGuiInputTextFlags_ReadOnly);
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

bool OkButton() {
  ImGui::PopItemWidth();
  ImGui::Separator();
  ImVec2 size;
  ImGuiButtonSize(&size, 1);
  return ImGui::Button("OK", size);
}

// OK: the edited position through PutPosition (which flags the move) and
// the label; the caller stores the values, then Close.
void PutEdits(ZY_c& element, const VarelEdit& edit, bool markInvalid) {
  element.Deselect();
  if (markInvalid) element.Select();
  const Point2d edited = element.Position();
  element.EditedPosition() = edit.keptPosition;
  element.PutPosition(edited);
  element.PutLabel(edit.label);
}

void Close(ZY_c& element) {
  element.RegisterUpdate();
  element.m_dialogOpen = false;
  element.Rehome();
  ImGui::CloseCurrentPopup();
}

bool HasData(const ZY_c& element, const char* name) {
  const PolygonBase_c* p = element.Polygon();
  return p != nullptr && p->CountElementsNamedOnLayer(name, element.Layer(), element.IsTop()) > 0;
}

}  // namespace

void GivenVarelDialog(AEMObject_c& object) {
  auto& e = static_cast<ZYGiven_c&>(object);
  VarelEdit& edit = State().given;
  if (e.m_dialogStart) {
    Start(e, edit, "Given-Strength AREL", "Given-Strength VAREL");
    edit.values[0] = static_cast<float>(e.Strength());
  }
  if (!Begin(edit)) return;
  Head(e, edit);
  Number("Strength", &edit.values[0]);
  if (OkButton()) {
    PutEdits(e, edit, false);
    e.PutStrength(edit.values[0]);
    Close(e);
  }
  ImGui::EndPopup();
}

void LeakyVarelDialog(AEMObject_c& object) {
  auto& e = static_cast<ZYLeaky_c&>(object);
  VarelEdit& edit = State().leaky;
  if (e.m_dialogStart) {
    Start(e, edit, "Leakage AREL", "Leakage VAREL");
    edit.values[0] = static_cast<float>(e.Porosity());
    edit.values[1] = static_cast<float>(e.Resistance());
  }
  if (!Begin(edit)) return;
  Head(e, edit);
  Number("Porosity", &edit.values[0]);
  const bool available = !edit.isAREL && HasData(e, "Leaky AT");
  if (!edit.isAREL)
    AquitardCheckbox(edit, available,
                     "Enable this option by adding resistance for\nleakage aquitard data points to this element's\n"
                     "polygon, on this aquifer boundary.",
                     "This element's polygon does not have aquitard\ndata on this aquifer boundary.\n\nPlease either "
                     "add aquitard data or unselect\nthe checkbox and set the resistance value.");
  if (edit.useAquitard) {
    const int none = 0, bed = e.Layer() + 1;
    const double unused = 0.0;
    Interpolated("Resistance", FTRANatlresat(&none, &bed, reinterpret_cast<const double*>(&e.Position()), &unused));
  } else {
    Number("Resistance", &edit.values[1]);
  }
  if (OkButton()) {
    PutEdits(e, edit, edit.useAquitard && !available);
    e.PutValues(edit.useAquitard ? e.Resistance() : edit.values[1], edit.values[0]);
    e.PutUseAquitardData(edit.useAquitard ? 1 : 0);
    Close(e);
  }
  ImGui::EndPopup();
}

void ResVarelDialog(AEMObject_c& object) {
  auto& e = static_cast<ZYRes_c&>(object);
  VarelEdit& edit = State().res;
  if (e.m_dialogStart) {
    Start(e, edit, "Resistance AREL", "Resistance VAREL");
    edit.values[0] = static_cast<float>(e.Thickness());
    edit.values[1] = static_cast<float>(e.Head());
    edit.values[2] = static_cast<float>(e.Resistance());
  }
  if (!Begin(edit)) return;
  Head(e, edit);
  Number("Thickness", &edit.values[0]);
  const bool available = !edit.isAREL && HasData(e, "Head AT") && HasData(e, "Resistance AT");
  if (!edit.isAREL)
    AquitardCheckbox(edit, available,
                     "Enable this option by adding both head and\nresistance aquitard data points to this\nelement's "
                     "polygon, on this aquifer boundary.",
                     "This element's polygon does not have complete\n(both head and resistance) aquitard data on\n"
                     "this aquifer boundary.\n\nPlease either add aquitard data or unselect\nthe checkbox and set "
                     "values for the head and\nresistance.");
  if (edit.useAquitard) {
    const int layer = e.Layer(), boundary = e.Boundary();
    const double unused = 0.0;
    const auto* z = reinterpret_cast<const double*>(&e.Position());
    Interpolated("Head", FTRANatfheaat(&layer, &boundary, z, &unused));
    Interpolated("Resistance", FTRANatrresat(&layer, &boundary, z, &unused));
  } else {
    Number("Head", &edit.values[1]);
    Number("Resistance", &edit.values[2]);
  }
  if (OkButton()) {
    PutEdits(e, edit, edit.useAquitard && !available);
    if (edit.useAquitard)
      e.PutValues(e.Resistance(), e.Head(), edit.values[0]);
    else
      e.PutValues(edit.values[2], edit.values[1], edit.values[0]);
    e.PutUseAquitardData(edit.useAquitard ? 1 : 0);
    Close(e);
  }
  ImGui::EndPopup();
}

void RecentreVarelDialogs() {
  for (VarelEdit* edit : {&State().given, &State().res, &State().leaky}) edit->centre = true;
}

}  // namespace aem

namespace aem {

// The family's properties dialogs, by the types they edit.
const ShellDialogRegistration kVarelDialogRegistration(
    {
        {Type::ResVarel, ResVarelDialog},
        {Type::LeakyVarel, LeakyVarelDialog},
        {Type::GivenVarel, GivenVarelDialog},
        {Type::GivenConstVarel, GivenVarelDialog},
    },
    RecentreVarelDialogs);

}  // namespace aem
