// The edit tool "E" in the program's window: a model typed into the
// console (an aquifer with a zone of its own conductivity and a river of
// head-specified data points) is edited through the dialogs "E" opens on a
// river data point and on the zone's point, then solved. The engine holds
// the zone's new conductivity, and its heads are those of the same model
// typed with the new values and solved by the headless driver.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "gui/dialogs/AquiferDialogs.h"
#include "gui/dialogs/CurviDialogs.h"
#include "gui/dialogs/ShellDialogs.h"
#include "gui/model/Aquifers.h"
#include "gui/model/CUPoints.h"
#include "tests/gui/fake_host.h"
#include "tests/gui/window/events.h"
#include "tests/gui/window/layout.h"
#include "tests/gui/window/program.h"

namespace edit_window_test {

using window_test::Events;
using window_test::Numbers;
using window_test::View;
using window_test::kHeight;
using window_test::kWidth;

// The engine's window (-80, -140) to (120, 60) fitted to the program's
// window; the objects lie where the map is free of the program's windows.
const View kView(kWidth, kHeight, -80, -140, 120, 60);

// The river from (-100, 10) to (40, 10) with data points at kPoint (head
// 18, edited to kNewHead) and (10, 10) (head 18); the zone's point inside
// the square (80, 0) to (150, 40), conductivity 25 edited to kNewPerm.
constexpr double kPointX = -70, kPointY = 10, kZoneX = 115, kZoneY = 20;
constexpr double kNewHead = 23, kNewPerm = 80;

// The model typed, with the river's first head and the zone's conductivity
// given.
std::vector<std::string> Model(const std::string& head, const std::string& perm) {
  return {"AQUI", "PERM 10", "THIC 10", "BASE 0", "POLY", "INPU ZONE", "80 0", "150 0", "150 40", "80 40", "RETU",
          "PERM 115 20 " + perm, "RETU", "REFE", "1000 0 20", "RETU",
          "STRI", "OPEN", "INPUT RIVER", "CU", "-100 10", "-30 10", "40 10", "RETURN", "RETU",
          "CURE", "LAYER 1", "STRING RIVER", "HEAD", "ELEMENT 1 6 4", "BOUNDARY CONDITION", "-70 10 " + head + " 1",
          "10 10 18 1", "RETURN", "RETU", "WIND -80 -140 120 60"};
}

// Where the heads are compared: beside the river, in the zone, between.
const std::vector<std::string> kProbes = {"HEAD -70 30", "HEAD 0 -20", "HEAD 115 20", "HEAD 60 50", "HEAD -50 -100"};

std::string Text(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// The heads CHECK printed for the probes, in their order.
std::vector<double> Heads(const std::vector<std::string>& out) {
  std::vector<double> heads;
  for (const std::string& probe : kProbes) {
    const std::vector<double> row = Numbers(out, probe, "  1 ");
    heads.push_back(row.size() == 4 ? row[3] : NAN);
  }
  return heads;
}

void Click(Events& e, ImVec2 at) { e.Click(static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))); }

// The centres of the labelled widgets of an object's properties dialog,
// opened on a new object of the class as prepare leaves it, with a record
// of the dialog's family.
template <class Object, class Record>
std::vector<ImVec2> DialogWidgets(aem::PropertiesDialogFn dialog, const char* title,
                                  std::initializer_list<const char*> labels, void (*prepare)(Object&)) {
  window_test::Layout layout(kWidth, kHeight);
  gui_test::FakeHost host;
  Object object;
  prepare(object);
  object.OpenDialog();
  Record record;
  std::vector<ImVec2> centres;
  for (const char* label : labels)
    centres.push_back(layout.Centre([&] { dialog(host, object, record); }, title, label));
  return centres;
}

TEST(EditWindow, ARiverPointAndAZoneEditedThroughTheEditTool) {
  const auto point = DialogWidgets<aem::CUHead_c, aem::CurviDialogState>(aem::CUPointDialog, "Head-Specified String Data", {"Head", "OK"},
                                                  [](aem::CUHead_c&) {});
  // The zone sets its conductivity: its field is shown beside the ticked
  // box.
  const auto zone = DialogWidgets<aem::PolyAquifer_c, aem::AquiferDialogState>(aem::AquiferInhomogeneityDialog, "Aquifer Inhomogeneity",
                                                      {"##Perm", "OK"}, [](aem::PolyAquifer_c& a) { a.PutHasPerm(1); });
  for (ImVec2 at : {point[0], point[1], zone[0], zone[1]})
    ASSERT_GE(at.x, 0.0f) << "a widget the playback clicks is found in its dialog";
  nuvek_test::TempDir dir;
  dir.write("settings.json", window_test::Hidden());
  Events e;
  for (const std::string& line : Model("18", "25")) e.Type(line);
  e.Click(200, 560).Idle(10);
  // "E" on the river's first data point: its dialog takes the new head.
  window_test::ClickInputTool(e, "E");
  e.Click(kView.Px(kPointX), kView.Py(kPointY)).Idle(10);
  Click(e, point[0]);
  e.Idle(3).Type(Text(kNewHead));
  Click(e, point[1]);
  e.Idle(10);
  // "E" on the zone's point: its dialog takes the new conductivity.
  e.Click(kView.Px(kZoneX), kView.Py(kZoneY)).Idle(10);
  Click(e, zone[0]);
  e.Idle(3).Type(Text(kNewPerm));
  Click(e, zone[1]);
  e.Idle(10);
  // Solved in the console; the conductivity in the zone and the heads.
  const std::string inside = "PERM " + Text(kZoneX) + " " + Text(kZoneY);
  e.Click(static_cast<int>(kWidth) - 40, static_cast<int>(kHeight) - 40).Idle(5);
  e.Type("SOLV").Type("CHEC");
  for (const std::string& probe : kProbes) e.Type(probe);
  e.Type(inside).Type("RETU").Idle(10).ShiftBackspace();
  e.Write(dir.path() + "/events.txt");
  const window_test::Outcome r = window_test::RunNuvek(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Numbers(r.out, inside, "X,Y,HYDR.COND."), (std::vector<double>{kZoneX, kZoneY, kNewPerm}));
  // The same model typed with the new values, and with the old ones.
  auto solved = [](const std::string& head, const std::string& perm) {
    std::vector<std::string> script = Model(head, perm);
    script.insert(script.end(), {"SOLV", "CHEC"});
    script.insert(script.end(), kProbes.begin(), kProbes.end());
    script.push_back("RETU");
    const nuvek_test::Transcript t = nuvek_test::runConsole(script);
    EXPECT_EQ(t.exitCode, 0) << t.err;
    return Heads(t.out);
  };
  const std::vector<double> edited = Heads(r.out), typed = solved(Text(kNewHead), Text(kNewPerm)),
                            before = solved("18", "25");
  ASSERT_EQ(edited.size(), kProbes.size());
  for (std::size_t i = 0; i < kProbes.size(); ++i) {
    SCOPED_TRACE(kProbes[i]);
    EXPECT_NEAR(edited[i], typed[i], 1e-4);
    // The edits change the heads the probes see.
    EXPECT_GT(std::abs(typed[i] - before[i]), 1e-3);
  }
}

}  // namespace edit_window_test
