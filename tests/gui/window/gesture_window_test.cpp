// A gesture of the map in the program's window: an "S" drag whose button is
// let go with Ctrl held ends there (the map does not take the release for
// its pan), and the pointer's later moves with no button held leave the
// string where the release put it; the dragged element, highlighted with a
// right click and deleted with Edit > Delete Selected Objects, goes, and a
// click on the map afterwards finds the program running. The captured maps
// are read at pixels computed from the model and the camera.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gui/ui/ImGuiUtil.h"
#include "tests/gui/window/events.h"
#include "tests/gui/window/menu_bar_layout.h"
#include "tests/gui/window/program.h"

namespace gesture_window_test {

using window_test::Events;
using window_test::Image;
using window_test::kHeight;
using window_test::kWidth;
using window_test::View;

// The engine's window (-80, -140) to (120, 60) fitted to the program's
// window; the string RC lies low on the left, between the Layer window and
// the console, clear of the tool's options window in the middle.
const View kView(kWidth, kHeight, -80, -140, 120, 60);
const std::array<int, 3> kGrey = {150, 150, 150};
// Its end node, where the drag takes it, and where the pointer goes after
// the release.
constexpr double kEndX = -30, kEndY = -120, kDropX = -20, kDropY = -105, kAwayX = 0, kAwayY = -80;

// The program's own menu bar and the deletion's question, laid out as a
// played run draws them.
struct Places {
  ImVec2 edit, deleteSelected, yes;
};

Places FindPlaces() {
  window_test::MenuBarLayout menus(kWidth, kHeight);
  const window_test::MenuBarLayout::DeletePlaces d = menus.DeleteSelected();
  return {d.edit, d.deleteSelected, d.yes};
}

void Click(Events& e, ImVec2 at) { e.Click(static_cast<int>(at.x), static_cast<int>(at.y)).Idle(5); }

bool DrawnAt(const Image& img, double x, double y) { return window_test::Drawn(img, kView, x, y, kGrey); }

TEST(GestureWindow, ADragLetGoWithCtrlHeldEndsThereAndItsElementCanBeDeleted) {
  const Places at = FindPlaces();
  ASSERT_GE(at.deleteSelected.x, 0.0f);
  ASSERT_GE(at.yes.x, 0.0f);
  nuvek_test::TempDir dir;
  dir.write("settings.json", window_test::Hidden());
  Events e;
  for (const char* line : {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "1000 0 20", "RETU", "STRI",
                           "OPEN", "INPUT RC", "CU", "-70 -120", "-60 -120", "-50 -120", "CU", "-40 -120", "-30 -120",
                           "RETURN", "RETU", "WIND -80 -140 120 60"})
    e.Type(line);
  e.Click(200, 450).Idle(10);
  window_test::ClickInputTool(e, "S");
  // The drag of the end node; Ctrl goes down before the button comes up.
  e.Move(kView.Px(kEndX), kView.Py(kEndY)).Idle(1).Button(kView.Px(kEndX), kView.Py(kEndY), true);
  for (int k = 1; k <= 5; ++k)
    e.Move(kView.Px(kEndX + (kDropX - kEndX) * k / 5), kView.Py(kEndY + (kDropY - kEndY) * k / 5), true).Idle(1);
  e.Down(SDLK_LCTRL, SDL_SCANCODE_LCTRL).Idle(1).Button(kView.Px(kDropX), kView.Py(kDropY), false).Idle(1);
  e.Up(SDLK_LCTRL, SDL_SCANCODE_LCTRL).Idle(2);
  // The pointer moves on with no button held.
  for (int k = 1; k <= 5; ++k)
    e.Move(kView.Px(kDropX + (kAwayX - kDropX) * k / 5), kView.Py(kDropY + (kAwayY - kDropY) * k / 5)).Idle(1);
  e.Idle(5).F(8).Idle(5);
  // The dragged element highlighted, deleted, and a click on the map.
  const double midX = (-50 + kDropX) / 2, midY = (-120 + kDropY) / 2;
  e.Move(kView.Px(midX), kView.Py(midY)).Idle(1);
  e.Button(kView.Px(midX), kView.Py(midY), true, 3).Idle(1).Button(kView.Px(midX), kView.Py(midY), false, 3).Idle(5);
  Click(e, at.edit);
  Click(e, at.deleteSelected);
  Click(e, at.yes);
  e.Click(kView.Px(-60), kView.Py(-90)).Idle(10).F(8).Idle(5);
  e.ShiftBackspace();
  e.Write(dir.path() + "/events.txt");
  const window_test::Outcome r = window_test::RunNuvek(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("AddressSanitizer"), std::string::npos) << r.err;

  const Image dragged = window_test::ReadPng(dir.path() + "/capture/1.png");
  ASSERT_EQ(dragged.w, static_cast<int>(kWidth));
  EXPECT_TRUE(DrawnAt(dragged, kDropX, kDropY)) << "the end node where the button was let go";
  EXPECT_FALSE(DrawnAt(dragged, kEndX, kEndY)) << "the end node where the drag began";
  EXPECT_FALSE(DrawnAt(dragged, kAwayX, kAwayY)) << "the string followed the pointer with no button held";
  EXPECT_TRUE(DrawnAt(dragged, -60, -120)) << "the first element";

  const Image deleted = window_test::ReadPng(dir.path() + "/capture/2.png");
  ASSERT_EQ(deleted.w, static_cast<int>(kWidth));
  EXPECT_TRUE(DrawnAt(deleted, -60, -120)) << "the first element";
  EXPECT_FALSE(DrawnAt(deleted, midX, midY)) << "the deleted element";
  EXPECT_FALSE(DrawnAt(deleted, kDropX, kDropY)) << "the deleted element's end";
  if (const char* keep = std::getenv("NUVEK_SCREENSHOTS"))
    for (const char* name : {"1", "2"})
      std::filesystem::copy_file(dir.path() + "/capture/" + name + ".png",
                                 std::string(keep) + "/gesture" + name + ".png",
                                 std::filesystem::copy_options::overwrite_existing);
}

}  // namespace gesture_window_test
