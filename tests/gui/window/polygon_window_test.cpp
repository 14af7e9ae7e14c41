// The polygon tools in the program's window: an events file played under a
// virtual display draws a polygon with "+P" and drags one of its nodes with
// "P"; the captured map shows its sides where the camera puts them, and
// none where the moved node's sides ran before.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/gui/window/events.h"
#include "tests/gui/window/program.h"

namespace polygon_window_test {

using window_test::Events;
using window_test::Image;
using window_test::View;

// The map's window and camera: the engine's window (-80, -140) to
// (120, 60) fitted to the program's window.
using window_test::kHeight;
using window_test::kWidth;
const View kView(kWidth, kHeight, -80, -140, 120, 60);
const std::array<int, 3> kBlack = {0, 0, 0};

// The polygon drawn, counter-clockwise; its corner (0, -20) is dragged to
// (10, -40).
const std::pair<double, double> kCorners[] = {{-60, -20}, {0, -20}, {0, 40}, {-60, 40}};

// A pixel of the polygon's pen (black) within a pixel of the point.
bool SideAt(const Image& img, double x, double y) { return window_test::PenNear(img, kView, x, y, kBlack, 60); }

TEST(PolygonWindow, APolygonDrawnAndANodeDragged) {
  nuvek_test::TempDir dir;
  dir.write("settings.json", window_test::Hidden());
  Events e;
  window_test::TypeAquiferAndLeaveTheConsole(e);
  window_test::ClickInputTool(e, "+P");
  for (const auto& [x, y] : kCorners) e.Click(kView.Px(x), kView.Py(y));
  e.Click(kView.Px(kCorners[0].first), kView.Py(kCorners[0].second)).Idle(5);
  window_test::ClickInputTool(e, "P");
  e.Move(kView.Px(0), kView.Py(-20)).Idle(1).Button(kView.Px(0), kView.Py(-20), true);
  for (int k = 1; k <= 4; ++k) e.Move(kView.Px(2.5 * k), kView.Py(-20 - 5.0 * k), true).Idle(1);
  e.Button(kView.Px(10), kView.Py(-40), false).Idle(10).F(8).Idle(5);
  e.ShiftBackspace();
  e.Write(dir.path() + "/events.txt");
  const window_test::Outcome r = window_test::RunNuvek(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Image img = window_test::ReadPng(dir.path() + "/capture/1.png");
  ASSERT_EQ(img.w, static_cast<int>(kWidth));
  ASSERT_EQ(img.h, static_cast<int>(kHeight));
  struct Probe {
    double x, y;
    bool side;
    const char* what;
  };
  const Probe probes[] = {
      {-60, 10, true, "the side left alone"},
      {-30, 40, true, "the side left alone"},
      {-25, -30, true, "the side to the moved node"},
      {5, 0, true, "the side from the moved node"},
      {-30, -20, false, "where a side ran before the drag"},
      {0, 10, false, "where a side ran before the drag"},
      {-30, 10, false, "inside"},
  };
  for (const Probe& p : probes) EXPECT_EQ(SideAt(img, p.x, p.y), p.side) << p.what << " at " << p.x << "," << p.y;
  if (const char* keep = std::getenv("NUVEK_SCREENSHOTS"))
    std::filesystem::copy_file(dir.path() + "/capture/1.png", std::string(keep) + "/polygon.png",
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace polygon_window_test
