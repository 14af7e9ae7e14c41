// The grid dialog played under a virtual display: a solved model typed into
// the console, "Grid Size and Type" opened from the Utilities menu, a size
// typed, a kind chosen on the "Leakage" tab and OK pressed. The engine's
// answers to the grid command it queues, and the grid it saves and reads
// back, tell the size and the kind from the outside.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/command/units.h"
#include "gui/NuvekView.h"
#include "gui/dialogs/ResultsDialogs.h"
#include "tests/gui/window/events.h"
#include "tests/gui/window/layout.h"
#include "tests/gui/window/program.h"
#include "tests/gui/window/set_up_view.h"
#include "tests/support/transcript.h"

namespace grid_window_test {

using window_test::Events;
using window_test::Layout;
using window_test::SetUpView;

using window_test::kHeight;
using window_test::kWidth;
const char* const kKind = "Resistance to Surface Leakage (R-Resistance)";

struct Places {
  ImVec2 utilities, gridDialog, leakageTab, kind, ok;
};

// Where the clicks land, from the program's own menu bar and grid dialog
// laid out off-screen.
Places FindPlaces() {
  Places p;
  SetUpView view;
  Layout layout(kWidth, kHeight);
  const auto menu = [&] { view->ShowMainMenuBar(); };
  p.utilities = layout.Find("##MainMenuBar", {"##menubar", "Utilities"}, menu);
  layout.Click(menu, p.utilities);
  p.gridDialog = layout.Find("##Menu_00", {"Grid Dialog"}, menu);
  bool open = true;
  const auto dialog = [&] { aem::ShowGridDialog(*view, &open); };
  const char* const window = "Grid Size and Type";
  p.leakageTab = layout.Find(window, {"Grid Types", "Leakage"}, dialog);
  layout.Click(dialog, p.leakageTab);
  p.kind = layout.Find(window, {"Grid Types", "Leakage", kKind}, dialog);
  p.ok = layout.Find(window, {"OK"}, dialog);
  return p;
}

void Click(Events& e, ImVec2 at) { e.Click(static_cast<int>(at.x), static_cast<int>(at.y)).Idle(10); }

TEST(GridWindow, TheDialogQueuesTheGridOfTheSizeAndKindChosen) {
  const Places at = FindPlaces();
  const std::pair<const char*, ImVec2> items[] = {{"Utilities", at.utilities},
                                                  {"Utilities > Grid Dialog", at.gridDialog},
                                                  {"Leakage tab", at.leakageTab},
                                                  {kKind, at.kind},
                                                  {"OK", at.ok}};
  for (const auto& [what, p] : items) ASSERT_GE(p.x, 0.0f) << what << " is found";

  nuvek_test::TempDir dir;
  dir.write("settings.json", window_test::Hidden());
  Events e;
  // A solved model: the aquifer with its reference point and a well.
  for (const char* line : {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "1000 0 20", "RETU", "WELL",
                           "GIVE", "0 0 100 0.5", "RETU", "WIND -80 -140 120 60", "SOLV"})
    e.Type(line);
  e.Click(200, 560).Idle(10);
  // The dialog from the menu; its Grid Size has the keyboard as it opens.
  Click(e, at.utilities);
  Click(e, at.gridDialog);
  e.Text("30").Idle(3);
  Click(e, at.leakageTab);
  Click(e, at.kind);
  Click(e, at.ok);
  e.Idle(20);
  // The grid saved and read back through the console: the engine names
  // its kind and size as it reads it.
  Click(e, window_test::ConsoleLines(kWidth, kHeight));
  for (const char* line : {"SAVE", "G", "grid.grd", "READ", "G", "grid.grd"}) e.Type(line);
  e.ShiftBackspace();
  e.Write(dir.path() + "/events.txt");
  const window_test::Outcome r = window_test::RunNuvek(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // OK queued one grid command of the size typed, which ran on the solved
  // model; the grid read back is of the kind chosen (the engine's code 7).
  const auto line = [&](const std::string& text) {
    return std::find(r.out.begin(), r.out.end(), text) - r.out.begin();
  };
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), "grid 30"), 1);
  EXPECT_LT(line("SOLVING    1 EQUATIONS"), line("grid 30"));
  EXPECT_LT(line("grid 30"), line("GRIDFILE HAS BEEN WRITTEN"));
  EXPECT_LT(line("GRIDFILE HAS BEEN WRITTEN"), line("GRID OF HEAD-RESISTIVITY; SIZE  30"));
  EXPECT_LT(line("GRID OF HEAD-RESISTIVITY; SIZE  30"), line("GRIDFILE HAS BEEN READ"));
  EXPECT_LT(line("GRIDFILE HAS BEEN READ"), static_cast<long>(r.out.size()));
}

}  // namespace grid_window_test
