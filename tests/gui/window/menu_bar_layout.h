// The program's main menu bar laid out off-screen as a played run in
// testing mode draws it ("Stop Recording Events" and the Testing menu
// listed): where a menu's title and an item of the menu lie, so that the
// clicks of an events file land on them.
#pragma once

#include <imgui.h>

#include <functional>

#include "gui/NuvekView.h"
#include "gui/app/Settings.h"
#include "gui/ui/ImGuiUtil.h"
#include "tests/gui/window/layout.h"
#include "tests/gui/window/set_up_view.h"

namespace window_test {

class MenuBarLayout {
 public:
  MenuBarLayout(double width, double height) : layout_(width, height) {
    aem::StartupSettings s;
    s.playEvents = true;
    s.testing = true;
    view_->ApplySettings(s);
  }
  // The centre of a menu's title.
  ImVec2 Menu(const char* menu) { return layout_.Find("##MainMenuBar", {"##menubar", menu}, Draw()); }
  // The centre of an item of the menu, the menu opened by a click on its
  // title and closed again by another.
  ImVec2 Item(const char* menu, const char* item) {
    const ImVec2 title = Menu(menu);
    layout_.Click(Draw(), title);
    const ImVec2 at = layout_.Find("##Menu_00", {item}, Draw());
    layout_.Click(Draw(), title);
    return at;
  }
  // The centres of a submenu's item in the menu and of an item of that
  // submenu, the menu opened by a click on its title, the submenu by the
  // pointer resting on its item, and the menu closed again.
  struct SubmenuPlaces {
    ImVec2 submenu, item;
  };
  SubmenuPlaces SubmenuItem(const char* menu, const char* submenu, const char* item) {
    const ImVec2 title = Menu(menu);
    layout_.Click(Draw(), title);
    SubmenuPlaces at;
    at.submenu = layout_.Find("##Menu_00", {submenu}, Draw());
    layout_.Frames(Draw(), 4, at.submenu);
    at.item = layout_.Find("##Menu_01", {item}, Draw());
    layout_.Click(Draw(), title);
    return at;
  }
  Layout& Frames() { return layout_; }
  // The centres of Edit > Delete Selected Objects and of its question's Yes.
  struct DeletePlaces {
    ImVec2 edit, deleteSelected, yes;
  };
  DeletePlaces DeleteSelected() {
    DeletePlaces at;
    at.edit = Menu("Edit");
    at.deleteSelected = Item("Edit", "Delete Selected Objects");
    bool opened = false;
    const auto question = [&] {
      if (!opened) aem::ImGuiOpenPopupByName("Delete Selected");
      opened = true;
      aem::ImGuiYesNoModal("Delete Selected", "Are you sure you want to delete all selected objects?");
    };
    at.yes = layout_.Find("Delete Selected", {"Yes"}, question);
    return at;
  }

 private:
  std::function<void()> Draw() {
    return [this] { view_->ShowMainMenuBar(); };
  }

  SetUpView view_;
  Layout layout_;
};

}  // namespace window_test
