// Where a person's clicks of an exit land in the program's window of the
// default size, from the program's own menu bar and boxes laid out as it
// lays them out ("Stop Recording Events" is listed while events play or are
// recorded): the Project menu and its items, the Edit menu's delete, the
// exit question's buttons, a point of the console and of the empty map; and
// the places that tell which box is on the screen: a point of the title bar
// of the exit question and one of the "Calculating..." box of long work,
// each outside the other box, and the colour of a box's title bar there.
#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <array>
#include <cmath>
#include <string>

#include "gui/app/Settings.h"
#include "gui/ui/ImGuiUtil.h"
#include "tests/gui/window/layout.h"
#include "tests/gui/window/program.h"
#include "tests/gui/window/set_up_view.h"

namespace window_test {

struct ExitPlaces {
  ImVec2 project, exit, saveAs, edit, deleteSelected, map, yes, no, console;
  // A point of the open Project menu beside its "Exit", and the colour of
  // the menu's background there (nearly opaque: what lies under it shows a
  // little).
  ImVec2 menuProbe;
  std::array<int, 3> menuColour{};
  // A point of each box's title bar, outside the other box.
  ImVec2 questionTitle, workBoxTitle;
  // The colour of the title bar of the box on the screen (it has the focus).
  std::array<int, 3> titleColour{};
};

namespace exit_places_detail {

// A popup's rectangle and the height of its title bar.
struct Popup {
  ImVec2 min, max;
  float bar = 0.0f;
};

inline Popup PopupOf(const char* name) {
  const ImGuiWindow* w = ImGui::FindWindowByName(name);
  if (w == nullptr) return {};
  return {w->Pos, ImVec2(w->Pos.x + w->Size.x, w->Pos.y + w->Size.y), w->TitleBarHeight()};
}

// A point of the popup's title bar, right of its title's text, that is not
// on the other popup's title bar: only this popup shows the title's colour
// there. (-1, -1) when there is none.
inline ImVec2 TitlePoint(const Popup& mine, const Popup& other) {
  const float y = std::floor(mine.min.y + mine.bar / 2.0f);
  for (float x = std::floor(mine.max.x - 6.0f); x > mine.min.x + mine.bar * 4.0f; x -= 2.0f) {
    const bool onOther = x >= other.min.x && x <= other.max.x && y >= other.min.y && y <= other.min.y + other.bar;
    if (!onOther) return ImVec2(x, y);
  }
  return ImVec2(-1, -1);
}

// A colour component of the user interface as the window shows it: the
// program draws into an sRGB target (smooth lines), which takes the
// interface's 8-bit colour as linear and stores it encoded.
inline int Shown(float component) {
  const double linear = static_cast<double>(std::lround(component * 255.0f)) / 255.0;
  const double encoded = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
  return static_cast<int>(std::lround(encoded * 255.0));
}

// A popup drawn as the program draws it, opened in its first frame.
template <class Draw>
Popup LaidOutPopup(Layout& layout, const char* name, Draw draw) {
  bool opened = false;
  layout.Frames(
      [&] {
        if (!opened) aem::ImGuiOpenPopupByName(name);
        opened = true;
        draw();
      },
      4);
  return PopupOf(name);
}

}  // namespace exit_places_detail

inline ExitPlaces FindExitPlaces() {
  namespace d = exit_places_detail;
  ExitPlaces p;
  SetUpView view;
  aem::StartupSettings s;
  s.playEvents = true;
  s.testing = true;
  view->ApplySettings(s);
  Layout layout(kWidth, kHeight);
  const auto menu = [&] { view->ShowMainMenuBar(); };
  p.project = layout.Find("##MainMenuBar", {"##menubar", "Project"}, menu);
  p.edit = layout.Find("##MainMenuBar", {"##menubar", "Edit"}, menu);
  layout.Click(menu, p.project);
  p.exit = layout.Find("##Menu_00", {"Exit"}, menu);
  p.saveAs = layout.Find("##Menu_00", {"Save As"}, menu);
  const d::Popup projectMenu = d::PopupOf("##Menu_00");
  p.menuProbe = ImVec2(std::floor(projectMenu.max.x - 4.0f), p.exit.y);
  layout.Click(menu, p.project);
  layout.Click(menu, p.edit);
  p.deleteSelected = layout.Find("##Menu_00", {"Delete Selected Objects"}, menu);
  bool opened = false;
  const auto question = [&] {
    if (!opened) aem::ImGuiOpenPopupByName("Exit Nuvek");
    opened = true;
    aem::ImGuiYesNoModal("Exit Nuvek", "Are you sure you want to exit Nuvek?");
  };
  p.yes = layout.Find("Exit Nuvek", {"Yes"}, question);
  p.no = layout.Find("Exit Nuvek", {"No"}, question);
  p.console = ConsoleLines(kWidth, kHeight);
  // Empty map between the Input toolkit, the Layer window and the console.
  p.map = ImVec2(static_cast<float>(kWidth) * 0.45f, static_cast<float>(kHeight) * 0.3f);
  const d::Popup asked = d::PopupOf("Exit Nuvek");
  const bool noButton = false, keepOpen = true;
  const d::Popup work = d::LaidOutPopup(layout, "Please Wait", [&] {
    aem::ImGuiMessageModal("Please Wait", "        Calculating...        ", &noButton, &keepOpen);
  });
  p.questionTitle = d::TitlePoint(asked, work);
  p.workBoxTitle = d::TitlePoint(work, asked);
  const ImVec4 c = ImGui::GetStyle().Colors[ImGuiCol_TitleBgActive];
  p.titleColour = {d::Shown(c.x), d::Shown(c.y), d::Shown(c.z)};
  const ImVec4 m = ImGui::GetStyle().Colors[ImGuiCol_PopupBg];
  p.menuColour = {d::Shown(m.x), d::Shown(m.y), d::Shown(m.z)};
  return p;
}

}  // namespace window_test
