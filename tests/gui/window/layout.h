// The program's windows laid out off-screen as the program lays them out:
// an ImGui context with its font and style on a display of the test's
// window size, the window drawn by the program's own function for a few
// frames, and the centre of one of its widgets found where ImGui reports
// the pointer over it. A click of an events file goes there.
#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <functional>

#include "gui/NuvekView.h"
#include "gui/app/Font.h"
#include "gui/app/ImGuiUtil.h"

namespace window_test {

class Layout {
 public:
  Layout(double width, double height) : m_context(ImGui::CreateContext()) {
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DeltaTime = 1.0f / 60.0f;
    io.IniFilename = nullptr;
    ImFontConfig config;
    config.FontDataOwnedByAtlas = false;
    io.Fonts->AddFontFromMemoryTTF(const_cast<unsigned char*>(aem::EmbeddedFontData()),
                                   static_cast<int>(aem::EmbeddedFontSize()),
                                   static_cast<float>(aem::NuvekView::FontPixelSize(1.0f)), &config);
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    aem::ImGuiProgramStyle();
  }
  ~Layout() { ImGui::DestroyContext(m_context); }
  Layout(const Layout&) = delete;
  Layout& operator=(const Layout&) = delete;

  // Frames of the window's drawing function, the pointer away from it,
  // until an auto-resized window has its size.
  void Settle(const std::function<void()>& draw, int frames = 4) {
    for (int i = 0; i < frames; ++i) Frame(draw, ImVec2(-1.0f, -1.0f));
  }

  // The centre of the widget with the label in the named window, drawn by
  // draw; (-1, -1) when the pointer is over it nowhere. The window is
  // scanned every 2 pixels with no widget active (a field with the first
  // focus would take the pointer from the others).
  ImVec2 Centre(const std::function<void()>& draw, const char* window, const char* label) {
    Settle(draw);
    ImGuiWindow* w = ImGui::FindWindowByName(window);
    if (w == nullptr) return ImVec2(-1.0f, -1.0f);
    const ImGuiID id = w->GetID(label);
    const ImRect frame = w->Rect();
    ImVec2 low(frame.Max), high(frame.Min);
    for (float y = frame.Min.y + 1.0f; y < frame.Max.y; y += 2.0f) {
      for (float x = frame.Min.x + 1.0f; x < frame.Max.x; x += 2.0f) {
        ImGui::ClearActiveID();
        Frame(draw, ImVec2(x, y));
        if (ImGui::GetCurrentContext()->HoveredId != id) continue;
        low = ImVec2(std::min(low.x, x), std::min(low.y, y));
        high = ImVec2(std::max(high.x, x), std::max(high.y, y));
      }
    }
    if (low.x > high.x) return ImVec2(-1.0f, -1.0f);
    return ImVec2((low.x + high.x) / 2.0f, (low.y + high.y) / 2.0f);
  }

 private:
  static void Frame(const std::function<void()>& draw, ImVec2 pointer) {
    ImGui::GetIO().MousePos = pointer;
    ImGui::NewFrame();
    draw();
    ImGui::EndFrame();
  }

  ImGuiContext* m_context;
};

}  // namespace window_test
