// Every menu can be left: a value that would keep RETU from leaving is
// refused as it is entered, RETU leaves with the last good values, and the
// end of the input (STOP) leaves as well. Each run must reach the main menu
// again (TIME answers there) and never run out of console input.
#include <cmath>
#include <string>
#include <vector>

#include "engine/command/fmt.h"
#include "tests/command/menu_lines.h"

namespace {

using nuvek_test::count;
using nuvek_test::Lines;
using nuvek_test::runConsole;

const std::string kExhausted = "[Error] console input exhausted";
const std::string kTime = "CURRENT TIME IS    7.0000      UNITS";
const std::string kNoBoxes = "+++THE NUMBER OF BOXES MUST BE POSITIVE+++";
const std::string kNoArea = "+++THE WINDOW DEFINES A NEGATIVE AREA TO BE BOXED; PLEASE RE-ENTER+++";
const std::string kSteps = "+++THE CONDITION MAXSTEP>MINSTEP IS NOT MET; PLEASE";
const std::string kTooLarge = "+++ WINDOW TOO LARGE, PLEASE RE-ENTER+++";

// The line of BWIN that shows the lower left corner of the box window.
std::string boxCorner(float x1, float y1) { return "X1,Y1= " + nuvek::fmt::pew(x1, 13, 5) + nuvek::fmt::pew(y1, 13, 5); }

// The refusal of nx columns of square boxes over a window: the rows cover
// its height (one more for a part of a row), all in single precision.
std::string tooManyBoxes(int nx, float width, float height) {
  const float w = width / static_cast<float>(nx);
  int ny = static_cast<int>(height / w);
  if (height > static_cast<float>(ny) * w) ++ny;
  return "+++THE TOTAL NUMBER OF BOXES " + nuvek::fmt::iw(nx * ny, 4) + " EXCEEDS THE MAXIMUM OF  101";
}

TEST(MenusLeave, RetuLeavesWithTheLastGoodValues) {
  struct Case {
    const char* what;
    Lines script;
    std::string refusal;  // shown once
    std::string kept;     // a line that shows the values kept ("" for none)
  };
  const Case cases[] = {
      // A reset table has no boxes: RETU reports it and leaves.
      {"SUPE after RESE", {"RESE", "Y", "SUPE", "RETU"}, kNoBoxes, ""},
      {"SUPE XBOX 0", {"SUPE", "XBOX 0", "RETU"}, kNoBoxes, ""},
      {"SUPE XBOX -4", {"SUPE", "XBOX -4", "RETU"}, kNoBoxes, ""},
      {"SUPE more columns than the table holds",
       {"SUPE", "XBOX 11", "RETU"},
       tooManyBoxes(11, 400, 400),
       ""},
      {"SUPE a window of negative area",
       {"SUPE", "BWIN 100 100 -100 -100", "BWIN", "RETU"},
       kNoArea,
       boxCorner(-200, -200)},
      {"SUPE a window too tall for the boxes",
       {"SUPE", "XBOX 10", "BWIN 0 0 10 50", "BWIN", "RETU"},
       tooManyBoxes(10, 10, 50),
       boxCorner(-200, -200)},
      {"TRACE SET a minimum step above the maximum",
       {"TRAC", "SET", "MINS 90", "MINS", "RETU", "RETU"},
       kSteps,
       "MINIMUM STEP :" + nuvek::fmt::pew(0.0015f * std::sqrt(2.0f * 400.0f * 400.0f), 14, 6)},
      {"TRACE SET after a window too large",
       {"WIND -3e38 -3e38 3e38 3e38", "TRAC", "SET", "RETU", "RETU"},
       kTooLarge,
       ""},
      // A minimum step set in a large window exceeds the maximum of a small
      // one: RETU reports the values and leaves all the same.
      {"TRACE SET steps out of order from a new window",
       {"TRAC", "SET", "MINS 4", "RETU", "RETU", "WIND -20 -20 20 20", "TRAC", "SET", "RETU", "RETU"},
       kSteps,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lines script = c.script;
    script.push_back("TIME 7");
    const auto t = runConsole(script);
    EXPECT_EQ(t.exitCode, 0) << t.err;
    EXPECT_EQ(count(t.out, kExhausted), 0);
    EXPECT_EQ(count(t.out, c.refusal), 1);
    EXPECT_EQ(count(t.out, kTime), 1);
    if (!c.kept.empty()) {
      EXPECT_EQ(count(t.out, c.kept), 1) << c.kept;
    }
  }
}

TEST(MenusLeave, TheEndOfTheInputLeavesEveryMenu) {
  for (const Lines& script : {Lines{"SUPE", "XBOX 0"}, Lines{"RESE", "Y", "SUPE"}, Lines{"TRAC", "SET", "MINS 90"},
                              Lines{"WIND -3e38 -3e38 3e38 3e38", "TRAC", "SET"}}) {
    SCOPED_TRACE(script.back());
    const auto t = runConsole(script);
    EXPECT_EQ(t.exitCode, 0) << t.err;
    EXPECT_EQ(count(t.out, kExhausted), 0);
    EXPECT_EQ(count(t.out, "STOP"), 1);
  }
}

}  // namespace
