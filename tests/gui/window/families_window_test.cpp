// The families' tools in the program's window: an events file played under
// a virtual display adds a head well with "+WL" and edits its dialog, adds
// a given-strength well, draws a polygon with "+P" and makes it a zone with
// "+AQ", then solves through the console. The engine's head at the head
// well's control point is the head typed into its dialog; the captured map
// shows the wells in their pens' colours where the camera puts them and the
// zone's sides, drawn by the shell in Input Mode and by the engine in
// Results Mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "gui/dialogs/AquiferDialogs.h"
#include "gui/dialogs/ShellDialogs.h"
#include "gui/dialogs/WellDialogs.h"
#include "gui/model/Aquifers.h"
#include "gui/model/Wells.h"
#include "gui/tools/ToolSettings.h"
#include "gui/tools/WellTools.h"
#include "tests/gui/fake_host.h"
#include "tests/gui/window/events.h"
#include "tests/gui/window/layout.h"
#include "tests/gui/window/program.h"

namespace families_window_test {

using window_test::Drawn;
using window_test::Events;
using window_test::Image;
using window_test::Numbers;
using window_test::PenNear;
using window_test::PixelsOf;
using window_test::View;

// The engine's window (-80, -140) to (120, 60) fitted to the program's
// window: the map free of the program's windows lies above the console
// (lower right) and right of the Input toolkit and the Layer window.
using window_test::kHeight;
using window_test::kWidth;
const View kView(kWidth, kHeight, -80, -140, 120, 60);

// The head well is put at kHeadClick and moved in its dialog to kHeadWell
// with the head kHead; the given well stays where it was put. The polygon's
// corners, counter-clockwise, and the zone's point inside, where its
// dialog gives it the permeability kZonePerm (the aquifer's is 10).
const std::pair<double, double> kHeadClick = {-100, 0}, kHeadWell = {-60, 10}, kGivenWell = {-100, 30};
constexpr double kHead = 14, kZonePerm = 80;
const std::pair<double, double> kCorners[] = {{80, 0}, {150, 0}, {150, 40}, {80, 40}};
const std::pair<double, double> kZonePoint = {115, 20};

std::string Text(double v) { return std::to_string(v); }

const std::array<int, 3> kGrey = {150, 150, 150}, kBlack = {0, 0, 0}, kBlue = {40, 40, 200}, kGreen = {20, 100, 20};

void Click(Events& e, ImVec2 at) { e.Click(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))); }

// The widgets the playback clicks, where the program's own dialogs put them.
struct Widgets {
  ImVec2 givenMode, closeTool;             // "Add Wells"
  ImVec2 headX, headY, headValue, headOk;  // "Head-Specified Well"
  ImVec2 givenOk;                          // "Given-Strength Well"
  ImVec2 permeability, zoneOk;             // "Aquifer Inhomogeneity"
};

// The centres of the labelled widgets of an object's properties dialog,
// opened on a new object of the class, with a record of the dialog's
// family.
template <class Object, class Record>
std::vector<ImVec2> DialogWidgets(aem::PropertiesDialogFn dialog, const char* title,
                                  std::initializer_list<const char*> labels) {
  window_test::Layout layout(kWidth, kHeight);
  gui_test::FakeHost host;
  Object object;
  object.OpenDialog();
  Record record;
  std::vector<ImVec2> centres;
  for (const char* label : labels)
    centres.push_back(layout.Centre([&] { dialog(host, object, record); }, title, label));
  return centres;
}

Widgets FindWidgets() {
  Widgets w;
  {
    window_test::Layout layout(kWidth, kHeight);
    aem::Toolkit_c toolkit("Input");
    gui_test::FakeHost host;
    aem::AddWellTool_c tool(host, &toolkit);
    auto draw = [&] { tool.ShowToolDialog(); };
    w.givenMode = layout.Centre(draw, "Add Wells", "Add Given-Strength Wells");
    w.closeTool = layout.Centre(draw, "Add Wells", "Close");
  }
  const auto head = DialogWidgets<aem::HeadWell_c, aem::WellDialogState>(aem::HeadWellDialog, "Head-Specified Well", {"x", "y", "Head", "OK"});
  w.headX = head[0];
  w.headY = head[1];
  w.headValue = head[2];
  w.headOk = head[3];
  w.givenOk = DialogWidgets<aem::GivenWell_c, aem::WellDialogState>(aem::GivenWellDialog, "Given-Strength Well", {"OK"})[0];
  const auto zone =
      DialogWidgets<aem::PolyAquifer_c, aem::AquiferDialogState>(aem::AquiferInhomogeneityDialog, "Aquifer Inhomogeneity", {"Permeability", "OK"});
  w.permeability = zone[0];
  w.zoneOk = zone[1];
  return w;
}

// The aquifer typed, a head well put with "+WL" at kHeadClick, and kHeadWell
// typed into its dialog's coordinates.
void PutHeadWellAndTypeItsPlace(Events& e, const Widgets& w) {
  window_test::TypeAquiferAndLeaveTheConsole(e);
  window_test::ClickInputTool(e, "+WL");
  e.Click(kView.Px(kHeadClick.first), kView.Py(kHeadClick.second)).Idle(10);
  Click(e, w.headX);
  e.Type(Text(kHeadWell.first));
  Click(e, w.headY);
  e.Type(Text(kHeadWell.second));
}

TEST(FamiliesWindow, WellsAndAZoneAddedWithTheToolsAndSolved) {
  const Widgets w = FindWidgets();
  for (ImVec2 at : {w.givenMode, w.closeTool, w.headX, w.headY, w.headValue, w.headOk, w.givenOk, w.permeability,
                    w.zoneOk})
    ASSERT_GE(at.x, 0.0f) << "a widget the playback clicks is found in its dialog";
  nuvek_test::TempDir dir;
  dir.write("settings.json", window_test::Hidden());
  Events e;
  // "+WL" opens its options beside the map: a head well put, its dialog
  // answered with a new position and head.
  PutHeadWellAndTypeItsPlace(e, w);
  Click(e, w.headValue);
  e.Type(Text(kHead));
  Click(e, w.headOk);
  e.Idle(10);
  // Given-strength wells chosen in the options, which then close; a given
  // well put and its dialog answered.
  Click(e, w.givenMode);
  Click(e, w.closeTool);
  e.Click(kView.Px(kGivenWell.first), kView.Py(kGivenWell.second)).Idle(10);
  Click(e, w.givenOk);
  e.Idle(10);
  // The polygon, closed on its first corner; the zone inside it with its
  // own permeability.
  window_test::ClickInputTool(e, "+P");
  for (const auto& [x, y] : kCorners) e.Click(kView.Px(x), kView.Py(y));
  e.Click(kView.Px(kCorners[0].first), kView.Py(kCorners[0].second)).Idle(5);
  window_test::ClickInputTool(e, "+AQ");
  e.Click(kView.Px(kZonePoint.first), kView.Py(kZonePoint.second)).Idle(10);
  Click(e, w.permeability);
  e.Idle(3).Type(Text(kZonePerm));
  Click(e, w.zoneOk);
  e.Idle(10);
  // The console, anchored at the window's lower right, takes the focus:
  // solved, the head asked at the head well's control point (its radius,
  // the tool's default, on the positive x side of its position), the
  // permeability inside and outside the zone.
  const double controlX = kHeadWell.first + static_cast<double>(aem::ToolSettings().wellRadius);
  const std::string head = "HEAD " + Text(controlX) + " " + Text(kHeadWell.second);
  const std::string inside = "PERM " + Text(kZonePoint.first) + " " + Text(kZonePoint.second);
  const std::string outside = "PERM 60 20";
  e.Click(static_cast<int>(kWidth) - 40, static_cast<int>(kHeight) - 40).Idle(5);
  e.Type("SOLV").Type("CHEC").Type(head).Type(inside).Type(outside).Type("RETU").Idle(10);
  e.F(8).Idle(5).F(2).Idle(10).F(8).Idle(5).ShiftBackspace();
  e.Write(dir.path() + "/events.txt");
  const window_test::Outcome r = window_test::RunNuvek(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The engine: the head typed into the well's dialog at the well's
  // control point (printed to six digits), the zone's permeability inside
  // it and the aquifer's outside.
  const std::vector<double> heads = Numbers(r.out, head, "  1 ");
  ASSERT_EQ(heads.size(), 4u) << "layer, x, y, head";
  EXPECT_NEAR(heads[1], controlX, 1e-3);
  EXPECT_NEAR(heads[3], kHead, 1e-4);
  EXPECT_EQ(Numbers(r.out, inside, "X,Y,HYDR.COND."),
            (std::vector<double>{kZonePoint.first, kZonePoint.second, kZonePerm}));
  EXPECT_EQ(Numbers(r.out, outside, "X,Y,HYDR.COND."), (std::vector<double>{60, 20, 10}));
  const Image input = window_test::ReadPng(dir.path() + "/capture/1.png");
  const Image results = window_test::ReadPng(dir.path() + "/capture/2.png");
  ASSERT_EQ(input.w, static_cast<int>(kWidth));
  ASSERT_EQ(results.w, static_cast<int>(kWidth));
  // Input Mode: the head well blue where its dialog moved it and nothing
  // where it was put, the given well green, the zone's point in the black
  // of its pen inside the polygon's black sides.
  EXPECT_GE(PixelsOf(input, kView, kHeadWell.first, kHeadWell.second, kBlue), 12) << "the head well";
  EXPECT_EQ(PixelsOf(input, kView, kHeadClick.first, kHeadClick.second, kGrey), 25) << "where it was put";
  EXPECT_GE(PixelsOf(input, kView, kGivenWell.first, kGivenWell.second, kGreen), 12) << "the given well";
  EXPECT_GE(PixelsOf(input, kView, kZonePoint.first, kZonePoint.second, kBlack, 60), 12) << "the zone's point";
  // Results Mode: the engine draws the zone's sides and the wells on black.
  for (std::size_t i = 0; i < std::size(kCorners); ++i) {
    const auto& [x1, y1] = kCorners[i];
    const auto& [x2, y2] = kCorners[(i + 1) % std::size(kCorners)];
    for (double t : {0.25, 0.5, 0.75}) {
      const double x = x1 + t * (x2 - x1), y = y1 + t * (y2 - y1);
      EXPECT_TRUE(PenNear(input, kView, x, y, kBlack, 60)) << "the polygon's side at " << x << "," << y;
      EXPECT_TRUE(Drawn(results, kView, x, y, kBlack)) << "the zone's side at " << x << "," << y;
    }
  }
  for (const auto& [x, y] : {kHeadWell, kGivenWell}) {
    EXPECT_LT(PixelsOf(results, kView, x, y, kBlack, 10), 25) << "the well at " << x << "," << y;
  }
  EXPECT_EQ(PixelsOf(results, kView, kHeadClick.first, kHeadClick.second, kBlack, 10), 25) << "where it was put";
  for (const auto& [x, y] : {std::pair{100.0, 20.0}, std::pair{130.0, 10.0}, std::pair{60.0, 20.0}}) {
    EXPECT_FALSE(PenNear(input, kView, x, y, kBlack, 60)) << "no side at " << x << "," << y;
    EXPECT_FALSE(Drawn(results, kView, x, y, kBlack)) << "no side at " << x << "," << y;
  }
  if (const char* keep = std::getenv("NUVEK_SCREENSHOTS")) {
    for (const char* f : {"1.png", "2.png"})
      std::filesystem::copy_file(dir.path() + "/capture/" + f, std::string(keep) + "/families-" + f,
                                 std::filesystem::copy_options::overwrite_existing);
  }
}

// A well's dialog keeps the position typed in its record: while the dialog
// is open the well stands where it was put, drawn selected, and the map
// draws it in the same pen at the position typed too; OK moves it there.
TEST(FamiliesWindow, ADialogShowsTheTypedPositionAndMovesTheWellAtOk) {
  const Widgets w = FindWidgets();
  for (ImVec2 at : {w.headX, w.headY, w.headOk}) ASSERT_GE(at.x, 0.0f) << "a widget the playback clicks is found";
  nuvek_test::TempDir dir;
  dir.write("settings.json", window_test::Hidden());
  Events e;
  PutHeadWellAndTypeItsPlace(e, w);
  e.Idle(5).F(8).Idle(5);
  Click(e, w.headOk);
  e.Idle(10).F(8).Idle(5).ShiftBackspace();
  e.Write(dir.path() + "/events.txt");
  const window_test::Outcome r = window_test::RunNuvek(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const Image open = window_test::ReadPng(dir.path() + "/capture/1.png");
  const Image closed = window_test::ReadPng(dir.path() + "/capture/2.png");
  // The selection's pen (engine pen 12) is red; under the open dialog's
  // dimming of the window it is a lighter red.
  const auto reds = [&](double x, double y) {
    int n = 0;
    for (int i = -2; i <= 2; ++i)
      for (int j = -2; j <= 2; ++j) {
        const std::array<int, 3> p = open.At(kView.Px(x) + i, kView.Py(y) + j);
        n += p[0] > 200 && p[0] - std::max(p[1], p[2]) > 100 ? 1 : 0;
      }
    return n;
  };
  EXPECT_GE(reds(kHeadClick.first, kHeadClick.second), 12) << "the well, selected, unmoved";
  EXPECT_GE(reds(kHeadWell.first, kHeadWell.second), 12) << "the position typed";
  EXPECT_GE(PixelsOf(closed, kView, kHeadWell.first, kHeadWell.second, kBlue), 12) << "the well, moved at OK";
  EXPECT_EQ(PixelsOf(closed, kView, kHeadClick.first, kHeadClick.second, kGrey), 25) << "where it was put";
}

}  // namespace families_window_test
