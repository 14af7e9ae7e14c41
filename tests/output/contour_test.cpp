// Contour levels (the PLOT dialogue and the shell's entry) and the contour
// tracer.
#include <cmath>
#include <sstream>

#include "engine/command/fmt.h"
#include "engine/command/parse.h"
#include "tests/output/output_fixture.h"

using namespace nuvek;

namespace {

using output_test::Lines;
using output_test::OutputTest;

// Drives the PLOT dialogue, the shell's contour entry, the level drawing and the tracer over small
// grids whose contours can be worked out by hand. The fixture writes a grid into the global plot
// state and queues typed answers; the engine then leaves its levels in CTSTATE and its strokes in
// the recorded drawing. Reading the output or the drawing empties it, so tests read once to
// discard earlier lines and again to compare. The tracer tests turn the recorded strokes back into
// polylines and check their points, closure and direction.
struct Pt {
  float x, y;
  int pen;
};

// The polylines the tracer drew: "move" starts one, "draw" continues it.
std::vector<std::vector<Pt>> polylines(const Lines& drawing) {
  std::vector<std::vector<Pt>> lines;
  for (const std::string& d : drawing) {
    // Lines such as "clear" or "mappen 1" fail to fill both coordinates; that does no harm,
    // because only "move" and "draw" use them.
    std::istringstream in(d);
    std::string what;
    Pt p{};
    in >> what >> p.x >> p.y;
    // A "draw" before the first "move" has no line to continue and is dropped.
    if (what == "move") lines.push_back({{p.x, p.y, 0}});
    else if (what == "draw" && !lines.empty()) lines.back().push_back({p.x, p.y, 1});
  }
  return lines;
}

class ContourTest : public OutputTest {
 protected:
  // The base set-up comes first, then the plot defaults; the two reads at the end discard what
  // these steps recorded, so each test compares only its own lines.
  void SetUp() override {
    OutputTest::SetUp();
    PLDEFAULTS();
    output();
    drawing();
  }
  // A grid of nx x ny values with unit spacing from (0, 0).
  void grid(int nx, int ny, const std::vector<float>& z) {
    PLOTSTATE.nx = nx;
    PLOTSTATE.ny = ny;
    PLOTSTATE.gx1 = 0;
    PLOTSTATE.gy1 = 0;
    PLOTSTATE.gdx = 1;
    PLOTSTATE.gdy = 1;
    // Values run along x first: node (i, j) counted from zero is z[j * nx + i]. The range must be
    // taken after this copy, because the dialogue shows and uses the stored minimum and maximum.
    std::copy(z.begin(), z.end(), gridArray());
    int ld = nx;
    GRMINMAX(gridArray(), ld);
  }
  // The origin and spacing go straight to the tracer and need not match the unit spacing that
  // grid() stores. The first read discards older strokes, so the result holds this level alone.
  std::vector<std::vector<Pt>> trace(float level, float x0 = 0, float y0 = 0, float dx = 1, float dy = 1) {
    const PlotState& p = PLOTSTATE;
    drawing();
    CTTRACE(gridArray(), p.nx, p.nx, p.ny, x0, y0, dx, dy, level, CTMARKS.words);
    return polylines(drawing());
  }
  // The dialogue's prompt and its MIN/MAX line.
  Lines prompt() {
    return {"<D>EFAULT [NUMBER OF LEVELS] <C>LEAR PLOT", "(MIN LEVEL [INCREMENT {>0}][MAX LEVEL]",
            "(MAX LEVEL [DECREMENT {<0}][MIN LEVEL]", minMax()};
  }
  // Reads the range at the moment of the call, so an expected prompt must be built while the grid
  // the dialogue saw is still in place.
  std::string minMax() {
    const PlotState& p = PLOTSTATE;
    return "MIN. LEVEL= " + fmt::pew(p.gridmin, 14, 6) + " MAX. LEVEL= " + fmt::pew(p.gridmax, 14, 6);
  }
  void range(float lo, float hi) {
    // Both rows are lo, hi: the smallest grid with one cell, rising along x.
    grid(2, 2, {lo, hi, lo, hi});
  }
};

// ---------------------------------------------------------------------------
// Levels
// ---------------------------------------------------------------------------

TEST_F(ContourTest, DefaultLevelsCutTheStepToTwoDigits) {
  // The step 3.7 is a tenth of the range 37. The start is half a step, 1.85, cut to 1.8 and not
  // rounded up to 1.9.
  range(0, 37);
  type({"D"});
  CTPLOTCMD();
  nuvek_test::Expect e;
  e << prompt() << "D" << "PLOTTED START LEVEL " + fmt::pew(1.8f, 14, 6) + " WITH INCREMENT " + fmt::pew(3.7f, 14, 6);
  EXPECT_EQ(output(), e.lines);
  EXPECT_EQ(CTSTATE.ctinc, 3.7f);
  EXPECT_EQ(CTSTATE.ctstart, 1.8f);
  EXPECT_EQ(CTSTATE.ctabort, LFALSE);
  EXPECT_EQ(GRIDTABLE.gridshown, LTRUE);
}

// 123 / 10000 is 0.0123 and is cut to 0.012. 7 / 10 is the delicate case: the float 0.7 is
// slightly below 0.7 when widened to double, so a cut made there could fall to 0.69.
TEST_F(ContourTest, TheStepIsCutInSinglePrecision) {
  const struct {
    float range;
    int n;
    float inc;
  } cases[] = {{7, 10, 0.7f}, {123, 10000, 0.012f}, {2500, 10, 250.0f}, {10, 10, 1.0f}};
  for (const auto& c : cases) {
    range(0, c.range);
    int autoLevels = LTRUE, n = c.n, status = 0, mode = 0;
    float start = 0, inc = 0, last = 0;
    CTGUICONTOUR(gridArray(), autoLevels, n, start, inc, last, status, mode);
    EXPECT_EQ(inc, c.inc) << c.range << " in " << c.n;
  }
}

TEST_F(ContourTest, NumbersAnswerTheDialogue) {
  grid(2, 2, {3, 30, 3, 30});
  // The first three calls take one answer each. The fourth takes the last three, since a bad
  // answer brings the message and the range again and the dialogue keeps asking.
  type({"5", "-10 2", "100 -5", "abc", "1 1 x", "2 0 9"});
  CTPLOTCMD();
  EXPECT_EQ(CTSTATE.ctinc, 0.0f);
  CTPLOTCMD();
  // From -10 by 2 the first level inside the range 3 to 30 is 4, and 4 to 30 by 2 makes 14 levels.
  EXPECT_EQ(CTSTATE.ctstart, 4.0f);
  EXPECT_EQ(CTSTATE.ctlast, 30.0f);
  CTPLOTCMD();
  // A negative step runs downwards: 100 is lowered to the maximum 30, and 30, 25, 20, 15, 10, 5
  // are the 6 levels above 3.
  EXPECT_EQ(CTSTATE.ctstart, 30.0f);
  EXPECT_EQ(CTSTATE.ctlast, 3.0f);
  CTPLOTCMD();
  // A zero increment means a single level, so the 9 typed as the last level is not kept.
  EXPECT_EQ(CTSTATE.ctlast, 0.0f);
  const std::string bad = "+++ ILLEGAL OR MISSING PARAMETERS IN PLOT +++";
  nuvek_test::Expect e;
  e << prompt() << "5" << "PLOTTED A SINGLE LEVEL";
  e << prompt() << "-10 2" << "NOTE: MIN. LEVEL RAISED TO " + fmt::pew(4, 14, 6) << "PLOTTED     14 LEVELS";
  e << prompt() << "100 -5" << "NOTE: MAX. LEVEL LOWERED TO " + fmt::pew(30, 14, 6) << "PLOTTED      6 LEVELS";
  e << prompt() << "abc" << bad << minMax() << "1 1 x" << bad << minMax() << "2 0 9" << "PLOTTED A SINGLE LEVEL";
  EXPECT_EQ(output(), e.lines);
}

TEST_F(ContourTest, ManyLevelsAskFirstAndLettersAbortOrClear) {
  range(0, 25);
  // 0 to 25 by 0.1 is 251 levels, enough to be asked about. The blank answer declines and brings
  // the prompt back, so the first call uses up four answers; the other three calls use one each.
  type({"0 0.1", "", "0 0.1", "YES", "RETURN", "C", "L"});
  CTPLOTCMD();
  EXPECT_EQ(CTSTATE.ctabort, LFALSE);
  drawing();
  CTPLOTCMD();
  EXPECT_EQ(CTSTATE.ctabort, LTRUE);
  CTPLOTCMD();
  EXPECT_EQ(CTSTATE.ctabort, LTRUE);
  // C clears the plot and returns with the abort flag set, but without the abort message that
  // RETURN and L bring.
  EXPECT_EQ(drawing(), Lines{"clear"});
  CTPLOTCMD();
  const std::string ask = "IF YOU WANT THESE PLOTTED, ENTER YES; OTHERWISE PRESS ENTER";
  const std::string abort = "+++ PLOT LEVELS NOT SPECIFIED: ABORTED +++";
  nuvek_test::Expect e;
  e << prompt() << "0 0.1" << "PLOTTED    251 LEVELS" << ask << " " << prompt() << "0 0.1"
    << "PLOTTED    251 LEVELS" << ask << "YES";
  e << prompt() << "RETURN" << abort << prompt() << "C" << prompt() << "L" << abort;
  EXPECT_EQ(output(), e.lines);
}

// A step below the float spacing of the level no longer moves it: the
// loops end instead of running for ever.
TEST_F(ContourTest, AStepTooSmallToMoveTheLevelEndsTheLoops) {
  // Near 1e10 neighbouring floats are 1024 apart, so adding 1 rounds back to the same level and a
  // loop waiting to reach the range would never get there.
  range(0, 25);
  type({"-1E10 1", "", "R"});
  CTPLOTCMD();
  EXPECT_EQ(CTSTATE.ctabort, LTRUE);
  int autoLevels = LFALSE, n = 0, status = 0, mode = 2;
  float start = -1e10f, inc = 1, last = 0;
  CTGUICONTOUR(gridArray(), autoLevels, n, start, inc, last, status, mode);
  EXPECT_EQ(start, -1e10f);
  // The shell's entry stops where it began: the last level traced is the start itself.
  EXPECT_EQ(last, -1e10f);
}

TEST_F(ContourTest, NoGridOrNoWindowAbort) {
  PLOTSTATE.ny = 0;
  CTPLOTCMD();
  EXPECT_EQ(output(), Lines{"+++ MISSING GRID PARAMETERS +++"});
  range(0, 1);
  PLOTSTATE.winscale = 0;
  int abort = LFALSE;
  CTLEVELS(abort);
  EXPECT_EQ(abort, LTRUE);
  EXPECT_EQ(output(), Lines{"+++ MISSING WINDOW PARAMETERS IN CONTOUR PLOT +++"});
  drawing();
  // With the window scale still zero nothing is drawn, not even the clear that normally opens a
  // contour plot.
  CTDRAW(gridArray());
  EXPECT_TRUE(drawing().empty());
}

TEST_F(ContourTest, DrawingTracesEveryLevelWithTheContourPen) {
  // z = x on 4 x 2 nodes: levels 0.5, 1.5, 2.5 are three vertical lines.
  grid(4, 2, {0, 1, 2, 3, 0, 1, 2, 3});
  type({"0.5 1"});
  CTPLOTCMD();
  output();
  drawing();
  CTDRAW(gridArray());
  const Lines d = drawing();
  ASSERT_GE(d.size(), 3u);
  EXPECT_EQ(d[0], "clear");
  EXPECT_EQ(d[1], "mappen 1");
  EXPECT_EQ(d.back(), "mappen release");
  const auto lines = polylines(d);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0][0].x, 0.5f);
  EXPECT_EQ(lines[2][0].x, 2.5f);
  // Tracing the levels leaves the stored start level as it was.
  EXPECT_EQ(CTSTATE.ctstart, 0.5f);
}

// ---------------------------------------------------------------------------
// Tracer
// ---------------------------------------------------------------------------

TEST_F(ContourTest, APeakIsEnclosedClockwiseByOneClosedLine) {
  std::vector<float> z(25, 0.0f);
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i) z[static_cast<std::size_t>(j * 5 + i)] = 1.0f;
  // Index 12 is the centre node (2, 2) of the 5 x 5 grid.
  z[12] = 3.0f;
  grid(5, 5, z);
  const auto lines = trace(2.0f);
  ASSERT_EQ(lines.size(), 1u);
  const auto& l = lines[0];
  // The line crosses four cells with two points in each, and the ninth point repeats the first to
  // close it.
  ASSERT_EQ(l.size(), 9u);
  EXPECT_EQ(l[0].x, 1.5f);
  EXPECT_EQ(l[0].y, 2.0f);
  // A cell is split through its centre, which takes the mean of the corners. Here that is (1 + 3 +
  // 1 + 1) / 4 = 1.5 at (1.5, 2.5); level 2 lies a third of the way from there to the peak's 3 at
  // (2, 2), which gives (5/3, 7/3).
  EXPECT_FLOAT_EQ(l[1].x, 5.0f / 3.0f);
  EXPECT_FLOAT_EQ(l[1].y, 7.0f / 3.0f);
  EXPECT_EQ(l[2].x, 2.0f);
  EXPECT_EQ(l[2].y, 2.5f);
  EXPECT_EQ(l[8].x, l[0].x);
  EXPECT_EQ(l[8].y, l[0].y);
  double area = 0;
  // The sum is twice the signed area, negative for a clockwise line when y points up.
  for (std::size_t k = 0; k + 1 < l.size(); ++k) area += l[k].x * l[k + 1].y - l[k + 1].x * l[k].y;
  EXPECT_LT(area, 0.0) << "clockwise";
}

TEST_F(ContourTest, ARampGivesOneOpenLineInTheDirectionOfItsSlope) {
  grid(4, 3, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3});
  auto lines = trace(1.5f);
  ASSERT_EQ(lines.size(), 1u);
  for (const Pt& p : lines[0]) EXPECT_EQ(p.x, 1.5f);
  // The line runs with the high side on its right: upwards when the values rise along x, downwards
  // when they fall. The clockwise line round a peak follows the same rule.
  EXPECT_EQ(lines[0].front().y, 0.0f);
  EXPECT_EQ(lines[0].back().y, 2.0f);
  grid(4, 3, {3, 2, 1, 0, 3, 2, 1, 0, 3, 2, 1, 0});
  lines = trace(1.5f);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].front().y, 2.0f);
  EXPECT_EQ(lines[0].back().y, 0.0f);
}

TEST_F(ContourTest, ASaddleCutsOffTheLowCornersBelowItsCentreAndTheHighOnesAbove) {
  // The highs are at (0, 0) and (1, 1), and the centre is the mean, 1.5. At level 1 the centre
  // counts as high and joins the two highs, so the low corners are cut off; at level 2 it is the
  // other way round.
  grid(2, 2, {3, 0, 0, 3});
  for (float level : {1.0f, 2.0f}) {
    SCOPED_TRACE(level);
    const auto lines = trace(level);
    ASSERT_EQ(lines.size(), 2u);
    // Each line stays within one unit of the corner it cuts off.
    const std::vector<std::pair<float, float>> corners =
        level < 1.5f ? std::vector<std::pair<float, float>>{{1, 0}, {0, 1}}
                     : std::vector<std::pair<float, float>>{{0, 0}, {1, 1}};
    for (const auto& l : lines) {
      EXPECT_EQ(l.size(), 3u);
      bool nearOne = false;
      for (const auto& c : corners) {
        bool all = true;
        // The bound tells the corners apart: at level 1 the line round (1, 0) ends at (2/3, 0) and
        // (1, 1/3), both 0.33 from it, while the second is 1.05 from (0, 0).
        for (const Pt& p : l) all = all && std::hypot(p.x - c.first, p.y - c.second) < 0.99;
        nearOne = nearOne || all;
      }
      EXPECT_TRUE(nearOne);
    }
  }
}

TEST_F(ContourTest, LevelsOutsideTheValuesDrawNothing) {
  grid(3, 3, {0, 1, 2, 1, 2, 3, 2, 3, 4});
  // At 4 and 5 every node is low and at -0.5 every node is high, so no edge is crossed.
  EXPECT_TRUE(trace(4.0f).empty());  // a value equal to the level counts as low
  EXPECT_TRUE(trace(5.0f).empty());
  EXPECT_TRUE(trace(-0.5f).empty());
}

TEST_F(ContourTest, ALowNodeBesideTheLastColumnIsEnclosed) {
  std::vector<float> z(25, 3.0f);
  // The node names here count from 1; from zero this is i = 3, j = 2, one column inside the right
  // edge.
  z[2 * 5 + 3] = 0.0f;  // node (4, 3)
  grid(5, 5, z);
  const auto lines = trace(1.0f);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].front().x, lines[0].back().x);
  EXPECT_EQ(lines[0].front().y, lines[0].back().y);
  // The first low node is filled again, so the second grid has a single low node, now one column
  // inside the left edge.
  z[2 * 5 + 3] = 3.0f;
  z[2 * 5 + 1] = 0.0f;  // node (2, 3)
  grid(5, 5, z);
  EXPECT_EQ(trace(1.0f).size(), 1u);
}

TEST_F(ContourTest, OnALinearFieldEveryPointLiesOnItsLevel) {
  const int nx = 9, ny = 7;
  const float x0 = -3.5f, y0 = 2.25f, dx = 1.5f, dy = 0.7f;
  // On a linear field both the interpolation along an edge and the mean at a cell centre are
  // exact, so the tolerance below has only rounding to cover.
  auto f = [](double x, double y) { return 0.8 * x - 1.3 * y + 4.0; };
  std::vector<float> z;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) z.push_back(static_cast<float>(f(x0 + i * double(dx), y0 + j * double(dy))));
  grid(nx, ny, z);
  for (float level : {-2.0f, 0.37f, 3.0f, 5.5f}) {
    const auto lines = trace(level, x0, y0, dx, dy);
    ASSERT_FALSE(lines.empty()) << level;
    for (const auto& l : lines)
      for (const Pt& p : l) EXPECT_NEAR(f(p.x, p.y), level, 4e-6) << level << " at " << p.x << ' ' << p.y;
  }
}

TEST_F(ContourTest, TheLargestGridHasMarksForEveryNode) {
  // A window of 1768 units with 1768 steps keeps the spacing at 1 and gives 1769 nodes each way.
  PLOTSTATE.x1 = PLOTSTATE.y1 = 0;
  PLOTSTATE.x2 = PLOTSTATE.y2 = 1768;
  PLOTSTATE.nx = 1769;
  // GRSIZE fills in ld, which GRMINMAX needs below as the row length.
  int ld = 0, N = 1769;
  GRSIZE(gridArray(), ld, N);
  ASSERT_EQ(PLOTSTATE.ny, 1769);
  // A ring of peaks across the whole grid: a closed line near its far corner.
  for (int j = 0; j < 1769; ++j)
    for (int i = 0; i < 1769; ++i) gridArray()[j * 1769 + i] = (i > 1700 && j > 1700) ? 2.0f : 0.0f;
  GRMINMAX(gridArray(), ld);
  const auto lines = trace(1.0f);
  ASSERT_EQ(lines.size(), 1u);
  // 1769 * 1769 is 3129361 nodes, which at 31 marks to a word need 100948 words; 100947 would hold
  // only 3129357.
  EXPECT_EQ(CTMARKWORDS, 100948);
}

}  // namespace
