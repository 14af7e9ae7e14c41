// A user-interface context without a display for the shell's tests: frames
// that draw what a test asks, and the user's clicks and key presses fed in
// as the platform layer would.
#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <string>

namespace gui_test {

class Interface {
 public:
  Interface() {
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(1000.0f, 700.0f);
    io.DeltaTime = 1.0f / 60.0f;
    io.IniFilename = nullptr;
    io.KeyMap[ImGuiKey_Enter] = kEnter;
    // Keyboard navigation, which a console that loses the focus turns on,
    // wants its Space key mapped.
    io.KeyMap[ImGuiKey_Space] = ' ';
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  }
  ~Interface() { ImGui::DestroyContext(context_); }
  Interface(const Interface&) = delete;
  Interface& operator=(const Interface&) = delete;

  // One frame that draws what `draw` draws.
  void Frame(const std::function<void()>& draw) {
    ImGui::NewFrame();
    draw();
    ImGui::EndFrame();
    ImGuiIO& io = ImGui::GetIO();
    io.KeysDown[kEnter] = false;
  }
  // Enter pressed during the next frame.
  void PressEnter() { ImGui::GetIO().KeysDown[kEnter] = true; }
  // A click at p: the pointer rests there one frame, the button goes down in
  // the next and up in the one after.
  void Click(ImVec2 p, const std::function<void()>& draw) {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = p;
    Frame(draw);
    io.MouseDown[0] = true;
    Frame(draw);
    io.MouseDown[0] = false;
    Frame(draw);
  }
  // A point of the item of that label in the window of that name or in a
  // child region of it, in frames that draw what `draw` draws: the pointer
  // goes down the window's left part, then down columns further right, until
  // the item is under it. x below 0 when it is not found.
  ImVec2 FindItem(const char* window, const char* label, const std::function<void()>& draw) {
    const ImGuiWindow* w = ImGui::FindWindowByName(window);
    if (w == nullptr) return ImVec2(-1, -1);
    const ImVec2 pos = w->Pos, size = w->Size;
    for (float x = pos.x + ImGui::GetStyle().WindowPadding.x + 8.0f; x < pos.x + size.x; x += 40.0f) {
      for (ImVec2 at(x, pos.y); at.y < pos.y + size.y; at.y += 2.0f) {
        ImGui::GetIO().MousePos = at;
        Frame(draw);
        const ImGuiContext& g = *ImGui::GetCurrentContext();
        if (g.HoveredId == 0 || g.HoveredWindow == nullptr || g.HoveredWindow->RootWindow != w) continue;
        if (g.HoveredId == ImHashStr(label, 0, g.HoveredWindow->ID)) return at;
      }
    }
    return ImVec2(-1, -1);
  }
  // The field of that label typed over with the text: false when it is not
  // found.
  bool TypeInto(const char* window, const char* label, const char* text, const std::function<void()>& draw) {
    const ImVec2 field = FindItem(window, label, draw);
    if (field.x < 0.0f) return false;
    Click(field, draw);
    // The field's whole text selected, as Ctrl+A does (the number fields
    // select it as they are entered; the toolkit's own keep the caret where
    // the click put it): the text replaces it.
    ImGui::GetCurrentContext()->InputTextState.SelectAll();
    ImGui::GetIO().AddInputCharactersUTF8(text);
    Frame(draw);
    return true;
  }
  // Clicks button n (0 Yes, 1 No) of the question popup of that name once
  // it shows, in frames that draw what `draw` draws; false when it does not
  // show.
  bool AnswerQuestion(const std::string& popup, int n, const std::function<void()>& draw) {
    for (int i = 0; i < 4 && !PopupShown(popup); ++i) Frame(draw);
    if (!PopupShown(popup)) return false;
    // A popup that sizes itself to its contents settles its place in the
    // frames after it appears.
    Frame(draw);
    Frame(draw);
    Click(QuestionButton(popup, n, 8.58f, 8.56f), draw);
    return true;
  }
  // The popup of that name is open and on the screen.
  static bool PopupShown(const std::string& name) {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    for (const ImGuiPopupData& p : g.OpenPopupStack) {
      if (p.Window != nullptr && name == p.Window->Name && p.Window->Active) return true;
    }
    return false;
  }
  // The centre of the n-th button (0 or 1) on the row below the text of a
  // question popup of that name: the last row of the popup, however many
  // lines the text takes.
  static ImVec2 QuestionButton(const std::string& popup, int n, float yesCells, float noCells) {
    const ImGuiWindow* w = ImGui::FindWindowByName(popup.c_str());
    if (w == nullptr) return ImVec2(-1.0f, -1.0f);
    const ImGuiStyle& style = ImGui::GetStyle();
    const float cell = static_cast<float>(static_cast<int>(ImGui::CalcTextSize("EEEE").x / 4.0f + 0.5f));
    const float y = w->Pos.y + w->Size.y - style.WindowPadding.y - ImGui::GetFrameHeight() * 0.5f;
    const float yes = yesCells * cell;
    const float x = n == 0 ? w->DC.CursorStartPos.x + yes * 0.5f
                           : w->DC.CursorStartPos.x + yes + style.ItemSpacing.x + noCells * cell * 0.5f;
    return ImVec2(x, y);
  }

 private:
  static constexpr int kEnter = 13;
  ImGuiContext* context_;
};

}  // namespace gui_test
