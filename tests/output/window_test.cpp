// The plot window: WINDOW and VIEW, the check before the canvas is told,
// rounding, device coordinates and the window measures.
#include <cmath>

#include "engine/command/parse.h"
#include "tests/output/output_fixture.h"

using namespace nuvek;

namespace {

using output_test::Lines;
using output_test::OutputTest;

// Zero and negative sizes have separate texts because they end differently: a zero size asks for
// another line, a negative one gives up and keeps the old window. The tests compare whole lines,
// so the wording must match exactly.
const std::string kZeroBase = "+++ WINDOW OF ZERO BASE, PLEASE RE-ENTER+++";
const std::string kZeroHeight = "+++ WINDOW OF ZERO HEIGHT, PLEASE RE-ENTER+++";
const std::string kNegBase = "+++ WINDOW OF NEGATIVE BASE, PLEASE RE-ENTER+++";
const std::string kNegHeight = "+++ WINDOW OF NEGATIVE HEIGHT, PLEASE RE-ENTER+++";

class WindowTest : public OutputTest {
 protected:
  // Applying the defaults already sends a window line to the canvas. Reading output() and
  // drawing() empties them, so each test starts from the edges -200 to 200 and sees only its own
  // lines.
  void SetUp() override {
    OutputTest::SetUp();
    PLDEFAULTS();
    output();
    drawing();
  }
  void window(const std::string& line) {
    nuvek_test::setLine(line);
    PLWINDOWCMD();
  }
  void expectEdges(float x1, float y1, float x2, float y2) {
    EXPECT_EQ(PLOTSTATE.x1, x1);
    EXPECT_EQ(PLOTSTATE.y1, y1);
    EXPECT_EQ(PLOTSTATE.x2, x2);
    EXPECT_EQ(PLOTSTATE.y2, y2);
  }
};

TEST_F(WindowTest, DefaultsApplyTheDefaultWindowAndLeaveNoGrid) {
  PLDEFAULTS();
  EXPECT_EQ(drawing(), Lines{"window -200 -200 200 200"});
  EXPECT_EQ(PLOTSTATE.winscale, 1.0f);
  EXPECT_TRUE(nv::isTrue(GRNOTSET()));
  EXPECT_EQ(PLOTSTATE.nx, 20);
  EXPECT_TRUE(nv::isTrue(PLOTSTATE.khead));
  // The diagonal is sqrt(400² + 400²) = 565.685, and the fraction 0.01 of it is 5.657.
  EXPECT_NEAR(PLWINDIAG(), 565.685f, 1e-3f);
  EXPECT_NEAR(PLDIAGFRAC(0.01f), 5.657f, 1e-3f);
  // The edges belong to the window: the corner itself is inside, 0.001 beyond it is outside.
  EXPECT_TRUE(nv::isTrue(PLINWINDOW({200.0f, -200.0f})));
  EXPECT_FALSE(nv::isTrue(PLINWINDOW({200.001f, 0.0f})));
}

TEST_F(WindowTest, WindowAloneShowsTheEdgesAndAppliesThem) {
  window("WIND");
  EXPECT_EQ(output(), Lines{"WINDOW X1 Y1 X2 Y2 = -2.00000E+02 -2.00000E+02  2.00000E+02  2.00000E+02"});
  EXPECT_EQ(drawing(), Lines{"window -200 -200 200 200"});
}

TEST_F(WindowTest, AValidWindowReachesTheCanvas) {
  window("WIND 0 0 100 50");
  expectEdges(0, 0, 100, 50);
  EXPECT_EQ(drawing(), Lines{"window 0 0 100 50"});
  EXPECT_EQ(PLOTSTATE.winscale, 1.0f);
  EXPECT_TRUE(output().empty());
}

// A refused window is reported and the previous window stays, as the canvas
// still shows it.
TEST_F(WindowTest, NegativeBaseOrHeightKeepsThePreviousWindow) {
  window("WIND 0 0 100 50");
  // Drops the line of the valid window, so that the empty drawings below speak for the refused
  // ones.
  drawing();
  struct Case {
    const char* line;
    Lines messages;
  } cases[] = {
      {"WIND 100 0 0 50", {kNegBase}},
      {"WIND 0 50 100 0", {kNegHeight}},
      {"WIND 10 10 0 0", {kNegBase, kNegHeight}},
  };
  // The window is not set again between cases, so a refused line that changed an edge would also
  // upset the cases after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    window(c.line);
    EXPECT_EQ(output(), c.messages);
    expectEdges(0, 0, 100, 50);
    EXPECT_TRUE(drawing().empty());
  }
}

TEST_F(WindowTest, AZeroWindowAsksAgainUntilItHasSize) {
  // The first word of a reply is skipped like a command word. The first reply has base 5 - 5 = 0
  // but height 4, so only the base is reported again.
  type({"again 5 5 5 9", "again 0 0 10 10"});
  window("WIND 5 5 5 5");
  EXPECT_EQ(output(), (Lines{kZeroBase, kZeroHeight, "again 5 5 5 9", kZeroBase, "again 0 0 10 10"}));
  expectEdges(0, 0, 10, 10);
}

TEST_F(WindowTest, MissingValuesEndTheCommandWithTheWindowUnchanged) {
  // Also at the end of the input, where the shell types STOP: no loop.
  for (const char* line : {"WIND 1 2 3", "WIND 1 x 3 4"}) {
    SCOPED_TRACE(line);
    window(line);
    EXPECT_TRUE(nv::isTrue(PARSESTATE.ILLEGAL));
    expectEdges(-200, -200, 200, 200);
    // Without this, the flag left by one line would satisfy the check of the next.
    pr::clearFlags();
  }
  window("WIND 5 5 5 5");
  EXPECT_TRUE(nv::isTrue(PARSESTATE.ILLEGAL));
  expectEdges(-200, -200, 200, 200);
  // Nothing has read the drawing since SetUp, so this covers all three commands.
  EXPECT_TRUE(drawing().empty());
}

TEST_F(WindowTest, ViewSetsTheFactorAndTheOffsetsAsFractionsOfTheExtent) {
  nuvek_test::setLine("VIEW 2 0.5 0.25");
  PLWINDOWOFS();
  EXPECT_EQ(PLOTSTATE.viewfac, 2.0f);
  EXPECT_EQ(PLOTSTATE.ix0, 16384);
  EXPECT_EQ(PLOTSTATE.iy0, 8192);
  // Offsets left out go back to 0 instead of keeping the earlier values.
  nuvek_test::setLine("VIEW 3");
  PLWINDOWOFS();
  EXPECT_EQ(PLOTSTATE.viewfac, 3.0f);
  EXPECT_EQ(PLOTSTATE.ix0, 0);
  EXPECT_EQ(PLOTSTATE.iy0, 0);
  nuvek_test::setLine("VIEW 4 0.5 x");
  PLWINDOWOFS();
  EXPECT_TRUE(nv::isTrue(PARSESTATE.ILLEGAL));
  // The valid 0.5 is not stored either when the value after it is unreadable.
  EXPECT_EQ(PLOTSTATE.ix0, 0);
}

TEST_F(WindowTest, RoundingHalvesAwayFromZero) {
  // Values too large for an int, and NaN, give the largest int; a plain cast would be undefined
  // for them.
  const struct {
    float v;
    int n;
  } cases[] = {{0.5f, 1}, {-0.5f, -1}, {-1.49f, -1}, {2.5f, 3}, {-2.5f, -3}, {0.49f, 0}, {1e12f, 2147483647},
               {NAN, 2147483647}};
  for (const auto& c : cases) EXPECT_EQ(PLNINT(c.v), c.n) << c.v;
}

TEST_F(WindowTest, DeviceCoordinatesAreShiftedRoundedWindowCoordinates) {
  window("WIND 0 0 100 50");
  PLOTSTATE.ix0 = 10;
  PLOTSTATE.iy0 = -4;
  int ix = 0, iy = 0;
  // 12.5 + 10 = 22.5 rounds to 23, and 7.49 - 4 = 3.49 rounds to 3.
  PLTODEVICE(12.5f, 7.49f, ix, iy);
  EXPECT_EQ(ix, 23);
  EXPECT_EQ(iy, 3);
  float x = 0, y = 0;
  // The way back only removes the shift, 23 - 10 = 13 and 3 + 4 = 7, so the fractions lost in
  // rounding do not return.
  PLFROMDEVICE(ix, iy, x, y);
  EXPECT_EQ(x, 13.0f);
  EXPECT_EQ(y, 7.0f);
}

TEST_F(WindowTest, SaveAndRestoreBypassTheCheck) {
  window("WIND 0 0 100 50");
  PLWINSAVE();
  window("WIND 1 1 2 2");
  drawing();
  // Only the stored edges come back; the last window the canvas was told of is still 1 1 2 2.
  PLWINRESTORE();
  expectEdges(0, 0, 100, 50);
  EXPECT_TRUE(drawing().empty());
}

}  // namespace
