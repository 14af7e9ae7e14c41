// A frame over a map that stands still: drawn again, or, for a map of many
// lines (whose drawing costs more than a copy of the window's pixels),
// started from the pixels kept from the frame that last drew it. Either
// way the frame shows the pixels of a frame that draws the map, and a
// change of what the map shows (the camera, the model, the lines'
// smoothing, the window's size) shows in the next frames.
//
// The program plays an events file into its hidden window under a virtual
// display; the frames it captures are compared with each other and read at
// the places where the camera puts the model: a head well with Thiem's
// contours about it, and, for the heavy map, 900 markers of wells of no
// discharge (which leave the heads alone) beside them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>


#include "tests/gui/window/events.h"
#include "tests/gui/window/menu_bar_layout.h"
#include "tests/gui/window/program.h"
#include "tests/support/transcript.h"

namespace scene_window_test {

using window_test::Events;
using window_test::Image;
using window_test::Near;
using window_test::PixelsOf;
using window_test::ReadPng;
using window_test::View;
using window_test::kHeight;
using window_test::kWidth;

// A confined aquifer (k 10, H 10, base 0) with its reference head 20 at
// (1000, 0) and a well of head 15 and radius 0.5 at the origin: Thiem's
// h(r) = 20 + c ln(r / 1000), c = 5 / ln(2000). The given wells of no
// discharge stand in a block east of the well, 2.2 m by 6.5 m apart.
std::string ModelFile(int markers) {
  std::string file = "AQUI\nPERM 10\nTHIC 10\nBASE 0\nRETU\nREFE\n1000 0 20\nRETU\nWELL\nHEAD\n0 0 15 0.5\n";
  for (int i = 0; i < markers; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "GIVE\n%.1f %.1f 0 0.1\n", 135.0 + 2.2 * (i % 30), -135.0 + 6.5 * (i / 30));
    file += line;
  }
  return file + "RETU\nWIND -80 -140 120 60\nSWIT\n";
}

double ContourRadius(double head) { return 1000.0 * std::exp((head - 20.0) * std::log(2000.0) / 5.0); }

const std::array<int, 3> kGrey = {150, 150, 150}, kContour = {0, 130, 130}, kGreen = {20, 100, 20};
const View kView(kWidth, kHeight, -80, -140, 120, 60);

// A pan by Ctrl+Right moves the camera right by a two-hundredth of the
// visible width.
View Panned(View v, int steps) {
  v.cx += steps * v.w * v.unitsPerPixel / 200.0;
  return v;
}

// Along a ray from the well: within a few pixels of radius r a pixel
// near the contour's colour (closer with smooth lines off).
bool ContourCrossed(const Image& img, const View& v, double r, double dx, double dy, int tolerance) {
  for (double d = -4; d <= 4; d += 0.5) {
    const double x = v.Column((r + d * v.unitsPerPixel) * dx), y = v.Row((r + d * v.unitsPerPixel) * dy);
    if (Near(img.At(static_cast<int>(x), static_cast<int>(y)), kContour, tolerance)) return true;
  }
  return false;
}

using Rays = std::vector<std::pair<double, double>>;
// Up and to the left of the well, where no window covers the map.
const Rays kFreeRays = {{0.0, 1.0}, {-1.0, 0.0}, {-0.6, 0.8}};

// The map as the view puts it: on each ray from the well the contours of
// 17.5 and 18 cross, and the map's grey lies between them and inside the
// first.
bool ContoursWhereTheViewPutsThem(const Image& img, const View& v, int tolerance = 40, const Rays& rays = kFreeRays) {
  const double inside = 0.5 * (ContourRadius(17.0) + ContourRadius(17.5));
  const double between = 0.5 * (ContourRadius(17.5) + ContourRadius(18.0));
  for (const auto& [dx, dy] : rays) {
    for (double head : {17.5, 18.0})
      if (!ContourCrossed(img, v, ContourRadius(head), dx, dy, tolerance)) return false;
    for (double r : {inside, between})
      if (!Near(img.At(v.Px(r * dx), v.Py(r * dy)), kGrey)) return false;
  }
  return true;
}

// The pixels of the map left of the well, from within the contour of 16.5
// to beyond that of 18, that are neither the map's grey nor the contours'
// colour: lines smoothed into the grey.
int Blended(const Image& img, const View& v) {
  int n = 0;
  for (int x = v.Px(-70.0); x <= v.Px(-ContourRadius(16.5)); ++x) {
    const std::array<int, 3> p = img.At(x, v.Py(0.0));
    n += Near(p, kGrey) || Near(p, kContour) ? 0 : 1;
  }
  return n;
}

// The pixels that differ between two frames of the same size within the
// rectangle [x0, x1) x [y0, y1).
int Differing(const Image& a, const Image& b, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += a.At(x, y) == b.At(x, y) ? 0 : 1;
  return n;
}

// The map's part of a kWidth x kHeight frame that no window covers: below
// the menu bar, right of the toolkit, above the console and left of the
// shortcuts; and below that, left of the console and right of the layers.
int DifferingOnTheMap(const Image& a, const Image& b) {
  return Differing(a, b, 105, 25, 1020, 292) + Differing(a, b, 105, 292, 545, 620);
}

// The clicks that turn the smooth lines on: the Settings menu's title, its
// Advanced item (its submenu opens under the pointer) and that submenu's
// Smooth Lines, in the program's own menu bar laid out off-screen.
struct SmoothLinesClicks {
  ImVec2 settings, advanced, smooth;
};

SmoothLinesClicks FindSmoothLines() {
  window_test::MenuBarLayout bar(kWidth, kHeight);
  const auto places = bar.SubmenuItem("Settings", "Advanced", "Smooth Lines");
  return {bar.Menu("Settings"), places.submenu, places.item};
}

// Ctrl held over the frames of `keys`.
void WithCtrl(Events& e, const std::function<void(Events&)>& keys) {
  e.Down(SDLK_LCTRL, SDL_SCANCODE_LCTRL);
  keys(e);
  e.Up(SDLK_LCTRL, SDL_SCANCODE_LCTRL).Idle(2);
}

// A pan by Ctrl and an arrow key with F8 pressed in the same frame: the
// frame captured is the first over the map as moved, which draws it.
void PanAndCapture(Events& e, SDL_Keycode arrow, SDL_Scancode code) {
  e.OneFrame([&](Events& f) { f.Down(arrow, code).Down(SDLK_F8, SDL_SCANCODE_F8); });
  e.Up(arrow, code).Up(SDLK_F8, SDL_SCANCODE_F8);
}

constexpr int kSteps = 10;

// A light map (the well and its contours: a few hundred lines) is drawn
// every frame; a heavy one (with 900 markers: some fifteen thousand lines,
// several times what a copy of the window costs) is copied from the kept
// pixels while it stands still. In both, the frame that draws the map and
// a later one over the same map are the same pixels, with the smooth lines
// off and on, and each change shows where the camera puts it.
TEST(SceneWindow, AFrameOverAStandingMapShowsWhatADrawnFrameShows) {
  const SmoothLinesClicks menu = FindSmoothLines();
  ASSERT_GE(menu.smooth.x, 0.0f) << "Settings > Advanced > Smooth Lines is found";
  for (const int markers : {0, 900}) {
    SCOPED_TRACE(std::to_string(markers) + " markers");
    nuvek_test::TempDir dir;
    dir.write("settings.json", window_test::Hidden());
    dir.write("model.dat", ModelFile(markers));
    Events e;
    for (const char* line : {"switch model.dat", "SOLV", "GRID 60", "PLOT", "16 0.5 18.5"})
      e.Text(line).Key(SDLK_RETURN, SDL_SCANCODE_RETURN).Idle(5);
    e.Idle(10);
    // 1, 2: the map moved (the frame that draws it), and standing.
    WithCtrl(e, [](Events& f) {
      for (int i = 1; i < kSteps; ++i) f.Key(SDLK_RIGHT, SDL_SCANCODE_RIGHT).Idle(1);
      PanAndCapture(f, SDLK_RIGHT, SDL_SCANCODE_RIGHT);
    });
    e.Idle(10).F(8);
    // 3: a well added to the model, where nothing was.
    for (const char* line : {"WELL", "GIVE", "-40 40 0 0.1", "RETU"}) e.Type(line);
    e.Idle(10).F(8);
    // 4, 5: the smooth lines turned on; the map moved back a step (the
    // frame that draws it), and standing.
    e.Click(static_cast<int>(menu.settings.x), static_cast<int>(menu.settings.y)).Idle(2);
    e.Move(static_cast<int>(menu.advanced.x), static_cast<int>(menu.advanced.y)).Idle(5);
    e.Click(static_cast<int>(menu.smooth.x), static_cast<int>(menu.smooth.y)).Idle(10);
    WithCtrl(e, [](Events& f) { PanAndCapture(f, SDLK_LEFT, SDL_SCANCODE_LEFT); });
    e.Idle(10).F(8);
    // 6: the window made smaller.
    e.Resize(800, 500).Idle(10).F(8).ShiftBackspace();
    e.Write(dir.path() + "/events.txt");
    const window_test::Outcome r = window_test::RunNuvek(dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_TRUE(window_test::Has(r.out, "PLOTTED      6 LEVELS"));
    std::vector<Image> img;
    for (int i = 1; i <= 6; ++i) img.push_back(ReadPng(dir.path() + "/capture/" + std::to_string(i) + ".png"));
    for (std::size_t i = 0; i < 5; ++i) ASSERT_EQ(img[i].w, static_cast<int>(kWidth)) << i + 1;
    ASSERT_EQ(img[5].w, 800);
    ASSERT_EQ(img[5].h, 500);

    const View moved = Panned(kView, kSteps), back = Panned(kView, kSteps - 1);
    EXPECT_EQ(DifferingOnTheMap(img[0], img[1]), 0) << "smooth lines off";
    EXPECT_EQ(DifferingOnTheMap(img[3], img[4]), 0) << "smooth lines on";
    for (std::size_t i : {0u, 1u, 2u}) {
      EXPECT_TRUE(ContoursWhereTheViewPutsThem(img[i], moved)) << i + 1;
      EXPECT_FALSE(ContoursWhereTheViewPutsThem(img[i], kView)) << i + 1;
      EXPECT_EQ(Blended(img[i], moved), 0) << i + 1;
    }
    EXPECT_LT(PixelsOf(img[1], moved, -40, 40, kGreen), 3) << "before the well";
    EXPECT_GE(PixelsOf(img[2], moved, -40, 40, kGreen), 12) << "the well added";
    // Smooth lines blend a line's colour into the grey about it.
    for (std::size_t i : {3u, 4u}) {
      EXPECT_GT(Blended(img[i], back), 0) << i + 1;
      EXPECT_TRUE(ContoursWhereTheViewPutsThem(img[i], back, 90)) << i + 1;
      EXPECT_FALSE(ContoursWhereTheViewPutsThem(img[i], moved, 90)) << i + 1;
    }
    // The smaller window shows the area the camera showed, fitted anew
    // (left of the well, where the smaller window's console leaves the map
    // free).
    const double halfWidth = back.w * back.unitsPerPixel / 2, halfHeight = back.h * back.unitsPerPixel / 2;
    const View smaller(800, 500, back.cx - halfWidth, back.cy - halfHeight, back.cx + halfWidth, back.cy + halfHeight);
    EXPECT_TRUE(ContoursWhereTheViewPutsThem(img[5], smaller, 90, {{-1.0, 0.0}}));
  }
}

}  // namespace scene_window_test
