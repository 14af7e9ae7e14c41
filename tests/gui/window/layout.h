// The program's windows laid out off-screen, as the program lays them out:
// its font and style on a display of the test's size. A test draws a
// dialog with the program's own code (or a menu bar with its labels) and
// asks where an item of it lies, so that a click of an events file lands
// on it; a changed layout moves the click, not a constant of a test.
#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "gui/app/Font.h"
#include "gui/ui/ImGuiUtil.h"

namespace window_test {

class Layout {
 public:
  Layout(double width, double height) {
    previous_ = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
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
  ~Layout() {
    ImGui::DestroyContext(context_);
    ImGui::SetCurrentContext(previous_);
  }
  Layout(const Layout&) = delete;
  Layout& operator=(const Layout&) = delete;

  // Frames of the drawing with the pointer at a place, the left button
  // held or not.
  void Frames(const std::function<void()>& draw, int n, ImVec2 pointer = ImVec2(-1.0f, -1.0f), bool down = false) {
    for (int i = 0; i < n; ++i) {
      ImGuiIO& io = ImGui::GetIO();
      io.MousePos = pointer;
      io.MouseDown[0] = down;
      ImGui::NewFrame();
      draw();
      ImGui::EndFrame();
    }
  }
  // A click at a place: pressed for a frame, released for another.
  void Click(const std::function<void()>& draw, ImVec2 at) {
    Frames(draw, 1, at, true);
    Frames(draw, 2, at, false);
  }

  // The centre of the item with the label in the named window, found by
  // moving the pointer over the window, two pixels at a time, and noting
  // where the item is hovered; (-1, -1) when it is not found. The labels
  // before the last are the IDs pushed before the item (as "##menubar" in
  // a menu bar).
  ImVec2 Find(const char* window, std::initializer_list<const char*> path, const std::function<void()>& draw) {
    Frames(draw, 4);
    const ImGuiWindow* w = ImGui::FindWindowByName(window);
    if (w == nullptr) return ImVec2(-1.0f, -1.0f);
    ImGuiID id = w->IDStack.back();
    for (const char* label : path) id = ImHashStr(label, 0, id);
    const ImVec2 pos = w->Pos, size = w->Size;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (float y = pos.y + 1; y < pos.y + size.y; y += 2)
      for (float x = pos.x + 1; x < pos.x + size.x; x += 2) {
        Frames(draw, 1, ImVec2(x, y));
        if (context_->HoveredId != id) continue;
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
    if (x1 < x0) return ImVec2(-1.0f, -1.0f);
    return ImVec2((x0 + x1) / 2, (y0 + y1) / 2);
  }

  // The same for an item pushed under no other ID.
  ImVec2 Centre(const std::function<void()>& draw, const char* window, const char* label) {
    return Find(window, {label}, draw);
  }

 private:
  ImGuiContext* previous_ = nullptr;
  ImGuiContext* context_ = nullptr;
};

// A point among the console's lines in a w x h window: the console fills
// the window's lower right corner, its input line at its foot, and a click
// there gives that line the keyboard.
inline ImVec2 ConsoleLines(double width, double height) {
  Layout layout(width, height);
  layout.Frames([] {}, 1);
  const ImVec2 size = aem::ImGuiCellsSize(83.1f, 25.32f);
  return ImVec2(static_cast<float>(width) - size.x / 2, static_cast<float>(height) - size.y / 2);
}

// The text of the console's input line in a w x h window: the top of its
// text, and the column where each character of a text typed there starts
// (and, last, where the text ends).
struct ConsoleText {
  float top = 0.0f;
  std::vector<float> columns;
};

inline ConsoleText ConsoleInputText(double width, double height, const std::string& text) {
  Layout layout(width, height);
  aem::NuvekConsole console;
  bool open = true;
  layout.Frames([&] { console.Show("Command Console", &open); }, 2);
  const ImGuiWindow* w = ImGui::FindWindowByName("Command Console");
  const ImGuiStyle& style = ImGui::GetStyle();
  ConsoleText t;
  if (w == nullptr) return t;
  t.top = w->Pos.y + w->Size.y - style.WindowPadding.y - ImGui::GetFrameHeight() + style.FramePadding.y;
  const float left = w->Pos.x + style.WindowPadding.x + style.FramePadding.x;
  for (std::size_t n = 0; n <= text.size(); ++n)
    t.columns.push_back(left + ImGui::CalcTextSize(text.substr(0, n).c_str()).x);
  return t;
}

}  // namespace window_test
