// The data point's dialog: layer, position, label, width and the values of
// its type, edited in single precision; OK stores what changed. The string's
// key dialog checks the key with the container before it takes it.
#include "gui/dialogs/CurviDialogs.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <string>
#include <vector>

#include "gui/dialogs/DialogState.h"
#include "gui/dialogs/ShellDialogs.h"
#include "gui/model/CurviStrings.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {

namespace {


// This dialog's part of the dialogs' record.
CurviDialogState& State() { return TheDialogsState().curvi; }

void StartCU(CU_c& point) {
  point.m_dialogStart = false;
  point.Select();
  State().cu.position = point.Position();
  State().cu.label = point.Label();
  State().cu.width = static_cast<float>(point.Width());
  State().cu.values.clear();
  for (const CUField& f : point.Fields()) State().cu.values.push_back(static_cast<float>(*f.value));
  if (point.TypeCode() == 5)
    State().cu.totalDischarge = static_cast<float>(static_cast<CUQDrain_c&>(point).TotalDischarge());
  ImGuiOpenPopupByName(point.DialogTitle());
}

// OK: every number whose edited single-precision value differs is stored;
// the point keeps its place on its element.
void FinishCU(CU_c& point) {
  point.Deselect();
  if (State().cu.position != point.Position()) point.PutUpdate(1);
  point.PutLabel(State().cu.label);
  point.PutWidth(static_cast<double>(State().cu.width));
  const std::vector<CUField> fields = point.Fields();
  for (std::size_t i = 0; i < fields.size() && i < State().cu.values.size(); ++i)
    point.PutValue(*fields[i].value, static_cast<double>(State().cu.values[i]));
  if (point.TypeCode() == 5)
    static_cast<CUQDrain_c&>(point).PutTotalDischarge(static_cast<double>(State().cu.totalDischarge));
  point.RegisterUpdate();
  point.m_dialogOpen = false;
  point.Rehome();
  ImGui::CloseCurrentPopup();
}

}  // namespace

void CUPointDialog(AEMObject_c& object) {
  auto& point = static_cast<CU_c&>(object);
  const char* title = point.DialogTitle();
  if (point.m_dialogStart) StartCU(point);
  ImGuiCenterNextWindow(&State().centreCU);
  if (!ImGui::BeginPopupModal(title, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  ImGuiCenteredLabelInt("Layer ", point.Layer());
  ImGuiInputCoordinates(reinterpret_cast<double*>(&State().cu.position), "");
  ImGui::Separator();
  ImGui::PushItemWidth(ImGuiNumberWidth());
  ImGuiInitialFocus();
  ImGui::InputText("Label", &State().cu.label);
  ImGuiInputNumber("Width", &State().cu.width);
  const std::vector<CUField> fields = point.Fields();
  for (std::size_t i = 0; i < fields.size() && i < State().cu.values.size(); ++i)
    ImGuiInputNumber(fields[i].label, &State().cu.values[i]);
  if (point.TypeCode() == 5) ImGuiInputNumber("Total Discharge", &State().cu.totalDischarge);
  ImGui::PopItemWidth();
  ImGui::Separator();
  ImVec2 size;
  ImGuiButtonSize(&size, 1);
  if (ImGui::Button("OK", size)) FinishCU(point);
  ImGui::EndPopup();
}

void StringKeyDialog(AEMObject_c& object) {
  auto& string = static_cast<CurviString_c&>(object);
  if (string.m_dialogStart) {
    string.m_dialogStart = false;
    string.AEMObject_c::Select();
    State().key = string.Name();
    ImGuiOpenPopupByName("String Key");
  }
  ImGuiCenterNextWindow(&State().centreKey);
  if (!ImGui::BeginPopupModal("String Key", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  const float spacing = ImGui::GetStyle().ItemInnerSpacing.x;
  const float width = std::max(ImGui::CalcTextSize("Number of Sides: n").x,
                               ImGui::CalcTextSize(State().key.c_str()).x + 2 * spacing);
  ImGui::PushItemWidth(width);
  ImGuiInitialFocus();
  ImGui::InputTextWithHint("##", "key", &State().key);
  ImGui::PopItemWidth();
  ImVec2 size;
  ImGuiButtonSize(&size, 1, width);
  if (ImGui::Button("OK", size)) {
    std::string key = State().key;
    CurviStore* store = CurviStrings();
    if (store == nullptr || store->ValidateStringKey(key, &string, 0, &State().keyMessage)) {
      string.PutName(key);
      string.AEMObject_c::Deselect();
      string.RegisterUpdate();
      string.Rehome();
      string.m_dialogOpen = false;
      ImGui::CloseCurrentPopup();
    } else {
      ImGuiOpenPopupByName("String Error");
    }
  }
  const bool ok = true;
  ImGuiMessageModal("String Error", State().keyMessage, &ok, nullptr);
  ImGui::EndPopup();
}

void RecentreCurviDialogs() {
  State().centreCU = true;
  State().centreKey = true;
}

}  // namespace aem

namespace aem {

// The family's properties dialogs, by the types they edit.
const ShellDialogRegistration kCurviDialogRegistration(
    {
        {Type::LeakyCU, CUPointDialog},
        {Type::ImpermCU, CUPointDialog},
        {Type::CrackCU, CUPointDialog},
        {Type::DrainCU, CUPointDialog},
        {Type::QDrainCU, CUPointDialog},
        {Type::HeadCU, CUPointDialog},
        {Type::GivenCU, CUPointDialog},
        {Type::LdisCU, CUPointDialog},
        {Type::ResCU, CUPointDialog},
        {Type::MResCU, CUPointDialog},
        {Type::String, StringKeyDialog},
    },
    RecentreCurviDialogs);

}  // namespace aem
