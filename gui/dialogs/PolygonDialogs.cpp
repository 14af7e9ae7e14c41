// The key dialog of a polygon: its number of sides and its key, which OK
// takes when the container accepts it; otherwise "Polygon Error" shows why
// over the dialog, which stays open.
#include "gui/dialogs/PolygonDialogs.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <string>

#include "gui/PolygonArray.h"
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

}  // namespace

KeyEdit KeyEditOf(const Polygon_c& polygon) {
  KeyEdit edit;
  edit.key = polygon.Name();
  return edit;
}

KeyResult ApplyPolygonKey(const KeyEdit& edit, const ArrayContainer_c* container, Polygon_c& polygon) {
  KeyResult result;
  // The untouched result neither closes the dialog nor carries a message.
  if (container == nullptr) return result;
  // PutKey both checks and stores the key, so the steps below, which end the editing, run only for
  // an accepted one.
  if (Refusal refused = polygon.PutKey(*container, edit.key)) {
    result.message = refused.text;
    return result;
  }
  polygon.Deselect();
  polygon.RegisterUpdate();
  polygon.Rehome();
  polygon.CloseDialog();
  result.close = true;
  return result;
}

void PolygonKeyDialog(Host_c& host, AEMObject_c& object, DialogRecord& record) {
  auto& polygon = static_cast<Polygon_c&>(object);
  PolygonDialogState* state = FamilyRecord<PolygonDialogState>(record);
  if (state == nullptr) return;
  if (polygon.DialogStarting()) {
    // Acknowledged at once, so this block runs once per opening; filling the field again in later
    // frames would overwrite what the user types.
    polygon.DialogStarted();
    polygon.Select();
    state->edit = KeyEditOf(polygon);
    ImGuiOpenPopupByName(kTitle);
  }
  ImGuiCenterNextWindow(state->CentreFlag(kTitle));
  // EndPopup may be called only when this returns true, hence the return without it.
  if (!ImGui::BeginPopupModal(kTitle, nullptr, ImGuiWindowFlags_AlwaysAutoResize)) return;
  const std::string heading = "Number of Sides: " + std::to_string(polygon.GetNumNodes());
  const float padding = 2.0f * ImGui::GetStyle().FramePadding.x;
  const std::string& key = state->edit.key;
  // The wider of heading and key counts: 120 and 180 with a padding of 8 give 188. The key is
  // measured before the field is drawn, so typing widens it in the next frame.
  const float width = std::max(ImGui::CalcTextSize(heading.c_str()).x, ImGui::CalcTextSize(key.c_str()).x) + padding;
  ImGuiCenteredText(heading);
  ImGui::PushItemWidth(width);
  ImGuiInitialFocus();
  ImGui::InputText("##key", &state->edit.key);
  ImGui::PopItemWidth();
  if (ImGui::Button("OK", ImVec2(width, 0.0f))) {
    const KeyResult result = ApplyPolygonKey(state->edit, host.Container(), polygon);
    // Stored in the record because the error box is drawn over many frames, while result lasts
    // only for this one.
    state->error = result.message;
    if (result.close)
      ImGui::CloseCurrentPopup();
    else
      ImGuiOpenPopupByName(kErrorTitle);
  }
  const bool hasButton = true, keepOpen = true;
  // Drawn before EndPopup, so the error box is nested in the key dialog and lies over it while the
  // dialog stays open.
  ImGuiMessageModal(kErrorTitle, state->error, &hasButton, &keepOpen);
  ImGui::EndPopup();
}

// The family's properties dialog by the type it edits, with the maker of its
// record.
const ShellDialogRegistration kPolygonDialogRegistration({
    {Type::Polygon, PolygonKeyDialog, MakeRecord<PolygonDialogState>},
});

}  // namespace aem
