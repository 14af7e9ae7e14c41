// The data point's dialog: layer, position, label, width and the values of
// its type, edited in single precision; OK stores what changed. The string's
// key dialog checks the key with the container before it takes it.
#include "gui/dialogs/CurviDialogs.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <string>
#include <vector>

#include "gui/model/CurviStrings.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {

namespace {

// What the open dialog edits (one properties dialog shows at a time).
struct CUEdit {
  Point2d position;
  std::string label;
  float width = 0.0f;
  std::vector<float> values;
  float totalDischarge = 0.0f;
};

CUEdit g_cu;
std::string g_key, g_keyMessage;
bool g_centreCU = true, g_centreKey = true;

void StartCU(CU_c& point) {
  point.m_dialogStart = false;
  point.Select();
  g_cu.position = point.Position();
  g_cu.label = point.Label();
  g_cu.width = static_cast<float>(point.Width());
  g_cu.values.clear();
  for (const CUField& f : point.Fields()) g_cu.values.push_back(static_cast<float>(*f.value));
  if (point.TypeCode() == 5) g_cu.totalDischarge = static_cast<float>(static_cast<CUQDrain_c&>(point).TotalDischarge());
  ImGuiOpenPopupByName(point.DialogTitle());
}

// OK: every number whose edited single-precision value differs is stored;
// the point keeps its place on its element.
void FinishCU(CU_c& point) {
  point.Deselect();
  if (g_cu.position != point.Position()) point.PutUpdate(1);
  point.PutLabel(g_cu.label);
  point.PutWidth(static_cast<double>(g_cu.width));
  const std::vector<CUField> fields = point.Fields();
  for (std::size_t i = 0; i < fields.size() && i < g_cu.values.size(); ++i)
    point.PutValue(*fields[i].value, static_cast<double>(g_cu.values[i]));
  if (point.TypeCode() == 5) static_cast<CUQDrain_c&>(point).PutTotalDischarge(static_cast<double>(g_cu.totalDischarge));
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
  ImGuiCenterNextWindow(&g_centreCU);
  if (!ImGui::BeginPopupModal(title, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  ImGuiCenteredLabelInt("Layer ", point.Layer());
  ImGuiInputCoordinates(reinterpret_cast<double*>(&g_cu.position), "");
  ImGui::Separator();
  ImGui::PushItemWidth(ImGuiNumberWidth());
  ImGuiInitialFocus();
  ImGui::InputText("Label", &g_cu.label);
  ImGuiInputNumber("Width", &g_cu.width);
  const std::vector<CUField> fields = point.Fields();
  for (std::size_t i = 0; i < fields.size() && i < g_cu.values.size(); ++i)
    ImGuiInputNumber(fields[i].label, &g_cu.values[i]);
  if (point.TypeCode() == 5) ImGuiInputNumber("Total Discharge", &g_cu.totalDischarge);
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
    g_key = string.Name();
    ImGuiOpenPopupByName("String Key");
  }
  ImGuiCenterNextWindow(&g_centreKey);
  if (!ImGui::BeginPopupModal("String Key", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  const float spacing = ImGui::GetStyle().ItemInnerSpacing.x;
  const float width = std::max(ImGui::CalcTextSize("Number of Sides: n").x,
                               ImGui::CalcTextSize(g_key.c_str()).x + 2 * spacing);
  ImGui::PushItemWidth(width);
  ImGuiInitialFocus();
  ImGui::InputTextWithHint("##", "key", &g_key);
  ImGui::PopItemWidth();
  ImVec2 size;
  ImGuiButtonSize(&size, 1, width);
  if (ImGui::Button("OK", size)) {
    std::string key = g_key;
    CurviStore* store = CurviStrings();
    if (store == nullptr || store->ValidateStringKey(key, &string, 0, &g_keyMessage)) {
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
  ImGuiMessageModal("String Error", g_keyMessage, &ok, nullptr);
  ImGui::EndPopup();
}

void RecentreCurviDialogs() {
  g_centreCU = true;
  g_centreKey = true;
}

}  // namespace aem
