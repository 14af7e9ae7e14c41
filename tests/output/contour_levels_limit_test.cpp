// The contour levels a PLOT answer asks for are counted, and more than a
// plot traces are refused with their count: an increment far below the
// range (10**-30 over a range of 40) would otherwise trace for hours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/command/entry.h"
#include "engine/command/fmt.h"
#include "tests/support/main_loop.h"
#include "tests/support/transcript.h"

namespace {

using nuvek_test::count;
using nuvek_test::Lines;
using nuvek_test::runConsole;
using nuvek_test::operator+;

// Uniform flow of 1 along x: the stream function is -y, from -100 to 100
// over the window.
const Lines kModel = {"AQUI", "PERM 10", "THIC 10", "BASE 0",   "RETU",          "REFE",
                      "1000 0 20", "RETU", "GIVE", "UNIF 1 0", "RETU", "SOLV", "WIND -100 -100 100 100",
                      "GRID", "PSI", "GRID 10"};

std::string tooMany(const std::string& count) {
  return "+++ " + count + " LEVELS; AT MOST 10000 CAN BE PLOTTED +++";
}

TEST(ContourLevelsLimit, MoreLevelsThanAPlotTracesAreRefusedWithTheirCount) {
  struct Case {
    std::string answer;
    std::string refusal;  // "" when the levels are plotted
    std::string plotted;
  };
  // From 0 to 20 by 2**-9: 10240 steps, 10241 levels; by 2**-8: 5121.
  const Case cases[] = {
      {"0 1e-30 40", tooMany("MORE THAN 999999999999999"), ""},
      {"0 0.001953125 20", tooMany("10241"), ""},
      {"0 0.00390625 20", "", "PLOTTED " + nuvek::fmt::iw(5121, 6) + " LEVELS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    // A refused answer asks again: L then leaves the dialogue.
    const Lines answers = c.refusal.empty() ? Lines{c.answer, "YES"} : Lines{c.answer, "L"};
    const auto t = runConsole(kModel + Lines{"PLOT"} + answers + Lines{"TIME 7"});
    EXPECT_EQ(t.exitCode, 0) << t.err;
    if (!c.refusal.empty()) {
      EXPECT_EQ(count(t.out, c.refusal), 1);
    } else {
      EXPECT_EQ(count(t.out, c.plotted), 1);
      EXPECT_EQ(count(t.out, "IF YOU WANT THESE PLOTTED, ENTER YES; OTHERWISE PRESS ENTER"), 1);
    }
    EXPECT_EQ(count(t.out, "CURRENT TIME IS    7.0000      UNITS"), 1);
  }
}

// The shell asks for its levels without the dialogue: the tracing of the
// levels itself stops at the bound, with a message.
class ContourLevelsShell : public nuvek_test::MainLoopTest {};

TEST_F(ContourLevelsShell, TheShellsLevelsStopAtTheBound) {
  run(kModel);
  int autoLevels = 0, n = 0, status = 0, mode = 3;
  float start = 0.0f, increment = 1e-30f, last = 40.0f;
  nuvek_test::freshConsole();
  GUCONTOUR2(autoLevels, n, start, increment, last, status, mode);
  const Lines out = console_shell::takeLines();
  EXPECT_EQ(count(out, "+++ ONLY THE FIRST 10000 LEVELS ARE PLOTTED +++"), 1);
  // The levels traced: from the start by the increment.
  EXPECT_EQ(start, 0.0f);
  EXPECT_GT(last, 0.0f);
  EXPECT_LT(last, 1e-20f);
}

}  // namespace
