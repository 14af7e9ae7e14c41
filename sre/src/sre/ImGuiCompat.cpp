/*
 * Answers whether an ImGui modal or popup is on screen and whether the linked ImGui library fits
 * this build, partly through ImGui's internal header.
 */
#include "sre/ImGuiCompat.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdio>
#include <cstring>

bool ImGuiIsModalOpen() {
  // Without a context there is nothing to ask, so the answer is false.
  if (ImGui::GetCurrentContext() == nullptr) return false;
  // 1.89 has GetTopMostAndVisiblePopupModal; 1.86 has GetTopMostPopupModal.
  ImGuiWindow* modal = ImGui::GetTopMostPopupModal();
  return modal != nullptr && modal->Active;
}

bool ImGuiIsPopupShown() {
  if (ImGui::GetCurrentContext() == nullptr) return false;
  for (const ImGuiPopupData& popup : ImGui::GetCurrentContext()->OpenPopupStack) {
    // An entry on the open stack may not have a window yet, hence the null test.
    if (popup.Window != nullptr && popup.Window->Active) return true;
  }
  return false;
}

namespace sre {

bool imguiCheckVersion() {
  int major = 0, minor = 0;
  if (std::sscanf(ImGui::GetVersion(), "%d.%d", &major, &minor) != 2) return false;
  // 1.85 fails and 1.86 passes; after that ImGui compares its version string and struct sizes with
  // the headers used here.
  if (major < 1 || (major == 1 && minor < 86)) return false;
  return ImGui::DebugCheckVersionAndDataLayout(IMGUI_VERSION, sizeof(ImGuiIO), sizeof(ImGuiStyle), sizeof(ImVec2),
                                               sizeof(ImVec4), sizeof(ImDrawVert), sizeof(ImDrawIdx));
}

const char* imguiVersion() { return ImGui::GetVersion(); }

}  // namespace sre
