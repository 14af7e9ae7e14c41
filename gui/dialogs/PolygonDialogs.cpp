// The key dialog of a polygon: its number of sides and its key, which OK
// takes when the container accepts it; otherwise "Polygon Error" shows why
// over the dialog, which stays open.
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <string>

#include "gui/PolygonArray.h"
#include "gui/dialogs/DialogState.h"
#include "gui/dialogs/ShellDialogs.h"
#include "gui/dialogs/VarelDialogs.h"
#include "gui/host/Host.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Polygons.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {

namespace {

constexpr const char* kTitle = "Polygon Key";
constexpr const char* kErrorTitle = "Polygon Error";


// This dialog's part of the dialogs' record.
PolygonDialogState& State() { return TheDialogsState().polygon; }

// The key is taken: upper case, the polygon leaves the selection, is sent
// and refiled.
void TakeKey(Polygon_c& polygon) {
  polygon.PutName(State().key.key);
  polygon.Deselect();
  polygon.RegisterUpdate();
  polygon.Rehome();
  polygon.m_dialogOpen = false;
  ImGui::CloseCurrentPopup();
}

}  // namespace

void PolygonKeyDialog(AEMObject_c& object) {
  auto& polygon = static_cast<Polygon_c&>(object);
  if (polygon.m_dialogStart) {
    polygon.m_dialogStart = false;
    polygon.Select();
    State().key.key = polygon.Name();
    ImGuiOpenPopupByName(kTitle);
  }
  ImGuiCenterNextWindow(&State().key.centre);
  if (!ImGui::BeginPopupModal(kTitle, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  const std::string heading = "Number of Sides: " + std::to_string(polygon.GetNumNodes());
  const ImGuiStyle& style = ImGui::GetStyle();
  const float width = std::max(ImGui::CalcTextSize(heading.c_str()).x, ImGui::CalcTextSize(State().key.key.c_str()).x) +
                      2.0f * style.FramePadding.x;
  ImGuiCenteredText(heading);
  ImGui::PushItemWidth(width);
  ImGuiInitialFocus();
  ImGui::InputText("##key", &State().key.key);
  ImGui::PopItemWidth();
  if (ImGui::Button("OK", ImVec2(width, 0.0f))) {
    ArrayContainer_c* c = HostContainer();
    State().key.error.clear();
    if (c != nullptr && ValidatePolygonKey(*c, State().key.key, &polygon, 0, &State().key.error))
      TakeKey(polygon);
    else
      ImGuiOpenPopupByName(kErrorTitle);
  }
  const bool hasButton = true, keepOpen = true;
  ImGuiMessageModal(kErrorTitle, State().key.error, &hasButton, &keepOpen);
  ImGui::EndPopup();
}

void RecentrePolygonKeyDialog() { State().key.centre = true; }

}  // namespace aem

namespace aem {

// The family's properties dialogs, by the types they edit.
const ShellDialogRegistration kPolygonDialogRegistration(
    {
        {Type::Polygon, PolygonKeyDialog},
    },
    RecentrePolygonKeyDialog);

}  // namespace aem
