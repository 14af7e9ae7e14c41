// The grid: its sizing, a head grid against the closed form, and its files.
#include <cmath>
#include <sstream>

#include "engine/command/fmt.h"
#include "engine/command/parse.h"
#include "engine/command/units.h"
#include "tests/output/output_fixture.h"

using namespace nuvek;

namespace {

using output_test::Lines;
using output_test::OutputTest;

// The capacity is the side of a square: a grid may hold N x N points, here 1769 x 1769 = 3129361,
// the maximum quoted when a file is refused below.
constexpr int kN = 1769;

// The engine keeps the grid's window, size and kind in the globals PLOTSTATE and GRIDTABLE, so
// SetUp restores the defaults before each test, and the helpers set up a grid by writing PLOTSTATE
// and calling GRSIZE.
class GridTest : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    PLDEFAULTS();
    // Takes away the lines written so far, so that a later output() holds just what the test
    // itself caused.
    output();
  }
  // Sizes the grid of nx points for the window; true when the sizing wrote
  // its message.
  bool size(float x1, float y1, float x2, float y2, int nx, int N = kN) {
    PLOTSTATE.x1 = x1;
    PLOTSTATE.y1 = y1;
    PLOTSTATE.x2 = x2;
    PLOTSTATE.y2 = y2;
    PLOTSTATE.nx = nx;
    int ld = 0;
    GRSIZE(gridArray(), ld, N);
    // GRSIZE may correct nx, and the row length it hands back must be the corrected one, not the
    // one asked for.
    EXPECT_EQ(ld, PLOTSTATE.nx);
    // Lines still waiting from earlier calls would count as a sizing message, so callers drain the
    // output first.
    const Lines out = output();
    return !out.empty();
  }
  // A small grid of known values: value (i, j) = 10 i + j.
  void smallGrid(int nx, int ny, float x1 = 0, float y1 = 0) {
    PLOTSTATE.x1 = x1;
    PLOTSTATE.y1 = y1;
    // n points span n - 1 steps of 10. For 3 x 2 points the window is 20 by 10, from which the
    // sizing derives the two rows itself.
    PLOTSTATE.x2 = x1 + 10.0f * static_cast<float>(nx - 1);
    PLOTSTATE.y2 = y1 + 10.0f * static_cast<float>(ny - 1);
    PLOTSTATE.nx = nx;
    int ld = 0, N = kN;
    GRSIZE(gridArray(), ld, N);
    // A failure here leaves this helper but not the calling test; it stops the fill from running
    // with a row count the sizing did not give.
    ASSERT_EQ(PLOTSTATE.ny, ny);
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) gridArray()[j * nx + i] = static_cast<float>(10 * (i + 1) + (j + 1));
    // The extremes come from the values, so this must follow the fill. A 3 x 2 grid gives 11 and
    // 32, which the Surfer header repeats.
    GRMINMAX(gridArray(), ld);
  }
};

TEST_F(GridTest, SizingFollowsTheWindowWithinTheTablesAndTheCapacity) {
  // Windows start at (0, 0). The step is the width over nx - 1 and sets the rows: 400 / 20 = 20
  // gives 400 / 20 + 1 = 21 rows for the square. Both counts are held between 2 and 10000, so a
  // height of 5 still gets two rows, and 20000 points over a width of 400 become 10000 with 101
  // rows.
  const struct Case {
    const char* what;
    float x2, y2;
    int nx, N;
    int wantNx, wantNy;
    bool message;
  } cases[] = {
      {"one point", 400, 400, 1, kN, 2, 2, true},
      {"no point", 400, 400, 0, kN, 2, 2, true},
      {"too many points", 400, 4, 20000, kN, 10000, 101, true},
      {"square", 400, 400, 21, kN, 21, 21, false},
      {"less than a cell high", 400, 5, 21, kN, 21, 2, false},
      {"tall and narrow", 1, 20000, 20, kN, 2, 10000, true},
      {"a 32nd of the width", 32000, 1000, 10000, kN, 9997, 313, true},
      {"capacity fit capped at 10000 columns", 10000, 312, 10000, kN, 10000, 312, true},
      {"square beyond the capacity", 400, 400, 2000, kN, 1769, 1769, true},
      {"rows of 10000 beyond a small capacity", 20, 400, 1000, 100, 22, 437, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool message = size(0, 0, c.x2, c.y2, c.nx, c.N);
    EXPECT_EQ(PLOTSTATE.nx, c.wantNx);
    EXPECT_EQ(PLOTSTATE.ny, c.wantNy);
    EXPECT_EQ(message, c.message);
    // Holds for each case whatever pair it expects: 9997 x 313 = 3129061 stays under 3129361, and
    // 22 x 437 = 9614 under 100 x 100. The wider type keeps the check itself from overflowing.
    EXPECT_LE(static_cast<long long>(PLOTSTATE.nx) * PLOTSTATE.ny, static_cast<long long>(c.N) * c.N);
  }
}

TEST_F(GridTest, SizingMessageAndCoordinates) {
  PLOTSTATE.nx = 1;
  int ld = 0, N = kN;
  GRSIZE(gridArray(), ld, N);
  // The 31 blanks line the two counts up, one under the other.
  EXPECT_EQ(output(), (Lines{"NUMBER OF INCREMENTS IS SET TO      2 IN X-DIRECTION AND TO",
                             std::string(31, ' ') + "     2 IN Y-DIRECTION"}));
  size(-200, -200, 200, 200, 21);
  EXPECT_EQ(GRIDTABLE.gridx[0], -200.0f);
  EXPECT_EQ(GRIDTABLE.gridx[20], 200.0f);
  // Twenty steps over a width of 400 are 20 each, so the middle row lies at -200 + 10 x 20 = 0.
  EXPECT_EQ(GRIDTABLE.gridy[10], 0.0f);
  EXPECT_EQ(PLOTSTATE.gdx, 20.0f);
  EXPECT_EQ(PLOTSTATE.gx2, 200.0f);
}

TEST_F(GridTest, KindsOutsideTheRangeSelectHeads) {
  for (int k : {0, 25, -3}) {
    // Kind 3 is selected first, so that the 1 found afterwards is the result of the fallback and
    // not a value left from before.
    int kind = 3;
    GRSETKIND(kind);
    kind = k;
    GRSETKIND(kind);
    EXPECT_EQ(out::gridKind(), 1);
  }
  int kind = 19;
  GRSETKIND(kind);
  EXPECT_EQ(out::gridKind(), 19);
  EXPECT_TRUE(nv::isTrue(PLOTSTATE.kmfhead));
  EXPECT_FALSE(nv::isTrue(PLOTSTATE.khead));
  EXPECT_EQ(out::plotBlock()[43], LTRUE);
}

TEST_F(GridTest, KindNamesForTheShell) {
  const struct {
    int kind;
    const char* name;
  } cases[] = {{1, "Hydraulic Head"}, {3, "Stream Function"}, {9, "Surface Head (fistar)"}, {19, "M-Head"}};
  for (const auto& c : cases) {
    int kind = c.kind;
    GRSETKIND(kind);
    EInt text[40];
    int len = 0;
    // The name arrives as one character per integer without a terminator, so its end is taken from
    // len.
    GRKINDNAME(text, len);
    EXPECT_EQ(std::string(text, text + len), c.name);
  }
}

TEST_F(GridTest, TitleIsSixteenPackedCharacters) {
  int n = 20;
  GRSETTITLE("A title too long!!!!", n);
  char t[16];
  GRGETTITLE(t, 16);
  EXPECT_EQ(std::string(t, 16), "A title too long");
  // Four characters share a word, the first in the lowest byte: word 0 holds "A ti".
  EXPECT_EQ(PLOTSTATE.title[0], 'A' | ' ' << 8 | 't' << 16 | 'i' << 24);
  int one = 1;
  GRPRTITLE(one);
  EXPECT_EQ(output(), Lines{"PROJECT:  A title too long"});
}

TEST_F(GridTest, FitWindowFollowsTheCanvasOrStaysFixed) {
  nuvek_test::setLine("FITW OFF");
  int off = LFALSE;
  GRFITW(off);
  EXPECT_EQ(GRGETFITW(), LFALSE);
  nuvek_test::setLine("FITW MAYBE");
  // With an unreadable word on the line and ILLEGAL set, the setting follows the argument: the
  // same line gives LFALSE for off and LTRUE for on.
  PARSESTATE.ILLEGAL = LTRUE;
  int on = LTRUE;
  GRFITW(off);
  EXPECT_EQ(GRGETFITW(), LFALSE);
  GRFITW(on);
  EXPECT_EQ(GRGETFITW(), LTRUE);
  // Three calls give two lines: the two that leave the setting off print one between them.
  EXPECT_EQ(output(), (Lines{"NUVEK WINDOW WILL REMAIN FIXED (IT WILL NOT BE FIT TO GUI CANVAS)",
                             "NUVEK WINDOW WILL BE SYNCRONIZED TO FIT GUI CANVAS"}));
}

// ---------------------------------------------------------------------------
// Text files
// ---------------------------------------------------------------------------

Lines fileLines(const nuvek_test::TempDir& dir, const std::string& name) {
  // An empty file gives an empty list, which the one-column test relies on.
  std::istringstream in(dir.read(name));
  Lines out;
  std::string l;
  while (std::getline(in, l)) out.push_back(l);
  return out;
}

// Expected numbers go through the engine's own formatter, so these tests pin the order and layout
// of the values rather than the digits of the format.
std::string e13(double v) { return fmt::pew(v, 13, 5); }

TEST_F(GridTest, ListSurferAndArcInfoLayouts) {
  smallGrid(3, 2);
  int unit = 78, ld = 3;
  auto write = [&](const char* name, void (*writer)(float*, int&, int&)) {
    ASSERT_EQ(lu::openUnit(unit, std::string(name), LuStatus::NEW, LuForm::FORMATTED), 0);
    writer(gridArray(), ld, unit);
    lu::closeUnit(unit, false);
  };
  write("list.txt", out::gridList);
  write("surfer.grd", out::gridSurfer);
  write("arc.asc", GRARCINFO);
  Lines list;
  // The list runs up each column before moving to the next x: (0, 0, 11), (0, 10, 12), (10, 0, 21)
  // and so on.
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 2; ++j) list.push_back(e13(10 * (i - 1)) + e13(10 * (j - 1)) + e13(10 * i + j));
  EXPECT_EQ(fileLines(dir_, "list.txt"), list);
  // After the counts come the ranges of x, y and the values, then the rows from the bottom up.
  EXPECT_EQ(fileLines(dir_, "surfer.grd"),
            (Lines{"DSAA", "  3   2", e13(0) + e13(20), e13(0) + e13(10), e13(11) + e13(32),
                   e13(11) + e13(21) + e13(31), e13(12) + e13(22) + e13(32)}));
  // The rows run from the top down, the reverse of Surfer. Grid points are cell centres here, so
  // the corner lies half a cell outside the window: 0 - 10 / 2 = -5.
  EXPECT_EQ(fileLines(dir_, "arc.asc"),
            (Lines{"ncols      3", "nrows      2", "xllcorner " + e13(-5), "yllcorner " + e13(-5),
                   "cellsize " + e13(10), "nodata_value  -9999", e13(12) + e13(22) + e13(32),
                   e13(11) + e13(21) + e13(31)}));
}

TEST_F(GridTest, LongRowsWrapAndLargeCountsAreWrittenInFull) {
  smallGrid(7, 2);
  PLOTSTATE.nx = 7;
  int unit = 78, ld = 7;
  ASSERT_EQ(lu::openUnit(unit, std::string("arc.asc"), LuStatus::NEW, LuForm::FORMATTED), 0);
  GRARCINFO(gridArray(), ld, unit);
  lu::closeUnit(unit, false);
  const Lines arc = fileLines(dir_, "arc.asc");
  ASSERT_EQ(arc.size(), 10u);  // 6 header lines, two rows of 5 + 2 values
  // A line takes five values, so the top row breaks after 52 and continues with 62 and 72.
  EXPECT_EQ(arc[6], e13(12) + e13(22) + e13(32) + e13(42) + e13(52));
  EXPECT_EQ(arc[7], e13(62) + e13(72));
  // A Surfer header of more than 999 columns keeps every digit.
  size(0, 0, 20000, 20, 2001);
  ASSERT_EQ(lu::openUnit(unit, std::string("s.grd"), LuStatus::NEW, LuForm::FORMATTED), 0);
  // The sizing has changed the row length from 7 to 2001, and the writer must be given the new
  // one.
  ld = PLOTSTATE.nx;
  out::gridSurfer(gridArray(), ld, unit);
  lu::closeUnit(unit, false);
  EXPECT_EQ(fileLines(dir_, "s.grd")[1], "2001   3");
}

TEST_F(GridTest, OneColumnGivesNoArcInfoGrid) {
  // Set directly, because GRSIZE would raise a single column to two.
  PLOTSTATE.nx = 1;
  PLOTSTATE.ny = 3;
  int unit = 78, ld = 1;
  ASSERT_EQ(lu::openUnit(unit, std::string("arc.asc"), LuStatus::NEW, LuForm::FORMATTED), 0);
  GRARCINFO(gridArray(), ld, unit);
  lu::closeUnit(unit, false);
  EXPECT_EQ(output(), Lines{"+++ERROR - ONLY ONE GRID COLUMN+++"});
  // The refusal comes before the first header line is written.
  EXPECT_TRUE(fileLines(dir_, "arc.asc").empty());
}

// ---------------------------------------------------------------------------
// Binary grid files and DIFGRID
// ---------------------------------------------------------------------------

class GridFileTest : public GridTest {
 protected:
  // Saves or reads the grid as a whole and returns the engine's status: 0 for success, -2 for a
  // grid too large to read.
  int io(const char* name, int direction) {
    const LuStatus st = direction == RSWRITE ? LuStatus::NEW : LuStatus::OLD;
    EXPECT_EQ(lu::openUnit(kUnit, std::string(name), st, LuForm::UNFORMATTED), 0);
    int N = kN, unit = kUnit, status = 0;
    GRFILEIO(gridArray(), N, direction, unit, status);
    lu::closeUnit(kUnit, false);
    return status;
  }
  // Takes the file's values from the grid in memory; the status is -1 when the two grids do not
  // correspond.
  int subtract(const char* name) {
    EXPECT_EQ(lu::openUnit(kUnit, std::string(name), LuStatus::OLD, LuForm::UNFORMATTED), 0);
    int N = kN, unit = kUnit, status = 0;
    GRSUBTRACT(gridArray(), N, unit, status);
    lu::closeUnit(kUnit, false);
    return status;
  }
  static constexpr int kUnit = 79;
};

TEST_F(GridFileTest, AGridFileReadBackRestoresEverythingBitForBit) {
  smallGrid(51, 41, -3.25f, 7.5f);
  int title = 16;
  GRSETTITLE("grid file test  ", title);
  int kind = 1;
  GRSETKIND(kind);
  for (int k = 0; k < 51 * 41; ++k) gridArray()[k] = std::sin(static_cast<float>(k)) * 1e3f;
  int ld = 51;
  GRMINMAX(gridArray(), ld);
  ASSERT_EQ(io("g.grd", RSWRITE), 0);
  // The 2261 items take 9044 bytes, but the block is written at its full 25600 bytes, with a
  // length word of 4 bytes on either side.
  EXPECT_EQ(bytes("g.grd").size(), 25608u);  // 13 + 51 + 41 + 65 + 2091 items of 4 bytes: one block
  const PlotState plot = PLOTSTATE;
  const std::vector<float> values(gridArray(), gridArray() + 51 * 41);
  const GridTable coords = GRIDTABLE;
  // Disturb everything, then read back.
  PLDEFAULTS();
  kind = 2;
  GRSETKIND(kind);
  std::fill(gridArray(), gridArray() + 51 * 41, 0.0f);
  std::fill(GRIDTABLE.gridx, GRIDTABLE.gridx + 51, 0.0f);
  // Drops what the disturbance printed and drew, so that the checks below see the read alone.
  output();
  drawing();
  ASSERT_EQ(io("g.grd", RSREAD), 0);
  EXPECT_EQ(std::memcmp(&PLOTSTATE, &plot, sizeof plot), 0);
  EXPECT_EQ(std::memcmp(GRIDTABLE.gridx, coords.gridx, 51 * sizeof(float)), 0);
  EXPECT_EQ(std::memcmp(GRIDTABLE.gridy, coords.gridy, 41 * sizeof(float)), 0);
  EXPECT_EQ(std::memcmp(gridArray(), values.data(), values.size() * sizeof(float)), 0);
  // The size printed counts steps, not points: 51 columns give 50.
  EXPECT_EQ(output(), Lines{"GRID OF HEADS; SIZE  50"});
  EXPECT_EQ(drawing(), (Lines{"clear", "window -3.25 7.5 496.75 407.5"}));
}

TEST_F(GridFileTest, AGridTooLargeForTheCapacityIsRefusedAndTheGridKept) {
  smallGrid(3, 2);
  ASSERT_EQ(io("g.grd", RSWRITE), 0);
  // The file claims 2000 x 2000 points.
  std::vector<unsigned char> b = bytes("g.grd");
  const std::int32_t big = 2000;
  // The first 4 bytes are the block's length word; nx and ny then lie at bytes 40 and 44 of the
  // header.
  std::memcpy(&b[4 + 40], &big, 4);
  std::memcpy(&b[4 + 44], &big, 4);
  dir_.write("big.grd", std::string(b.begin(), b.end()));
  const PlotState before = PLOTSTATE;
  EXPECT_EQ(io("big.grd", RSREAD), -2);
  EXPECT_EQ(output(), (Lines{"+++GRID TOO LARGE TO BE READ BY THIS VERSION",
                             "SIZE READ = 4000000 MAXIMUM SIZE = 3129361"}));
  // The counts have to be checked before anything of the header reaches PLOTSTATE.
  EXPECT_EQ(std::memcmp(&PLOTSTATE, &before, sizeof before), 0);
  EXPECT_EQ(BUFFERBLOCK.inProgress, LFALSE);
  // Counts beyond the coordinate tables are refused as well.
  const std::int32_t wide = 20000, one = 1;
  std::memcpy(&b[4 + 40], &wide, 4);
  std::memcpy(&b[4 + 44], &one, 4);
  dir_.write("wide.grd", std::string(b.begin(), b.end()));
  EXPECT_EQ(io("wide.grd", RSREAD), -2);
  EXPECT_EQ(PLOTSTATE.nx, 3);
}

TEST_F(GridFileTest, DifgridOfTheSameFileGivesZeros) {
  smallGrid(4, 3);
  ASSERT_EQ(io("g.grd", RSWRITE), 0);
  EXPECT_EQ(subtract("g.grd"), 0);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(gridArray()[k], 0.0f);
  // The extremes must be taken anew after the subtraction; before it they were 43 and 11.
  EXPECT_EQ(PLOTSTATE.gridmax, 0.0f);
  EXPECT_EQ(PLOTSTATE.gridmin, 0.0f);
  EXPECT_TRUE(output().empty());
}

TEST_F(GridFileTest, DifgridWarnsOfAnotherKindAndStillSubtracts) {
  smallGrid(4, 3);
  ASSERT_EQ(io("g.grd", RSWRITE), 0);
  int kind = 2;
  GRSETKIND(kind);
  EXPECT_EQ(subtract("g.grd"), 0);
  EXPECT_EQ(output(), (Lines{"WARNING:  GRID TO BE SUBTRACTED CONTAINS HEADS; CURRENT GRID IS:",
                             "GRID OF POTENTIALS; SIZE   3"}));
  // Element 5 is the second point of the second row, 22 before the subtraction, so a zero shows
  // that the warning did not stop it.
  EXPECT_EQ(gridArray()[5], 0.0f);
}

TEST_F(GridFileTest, DifgridOfAnotherGridGivesTheFiveLinesAndKeepsTheValues) {
  smallGrid(4, 3);
  ASSERT_EQ(io("g.grd", RSWRITE), 0);
  smallGrid(5, 3);
  EXPECT_EQ(subtract("g.grd"), -1);
  EXPECT_EQ(output(), (Lines{"GRIDS TO BE SUBTRACTED DO NOT CORRESPOND:",
                             "WINDOW CURRENT GRID   : " + e13(0) + e13(0) + e13(40) + e13(20),
                             "WINDOW GRID TO BE READ: " + e13(0) + e13(0) + e13(30) + e13(20),
                             "NR OF GRIDPOINTS NX,NY CURRENT GRID   :      5     3",
                             "NR OF GRIDPOINTS NX,NY GRID TO BE READ:      4     3"}));
  // Both grids begin with 11, so a subtraction that had started would have left 0 here.
  EXPECT_EQ(gridArray()[0], 11.0f);
  EXPECT_EQ(BUFFERBLOCK.inProgress, LFALSE);
}

TEST_F(GridFileTest, TheDefaultGridFileHoldsTheValuesOnly) {
  smallGrid(3, 2);
  ASSERT_EQ(lu::openUnit(kUnit, std::string("zydflt.ra"), LuStatus::NEW, LuForm::UNFORMATTED), 0);
  int dir = RSWRITE, unit = kUnit, status = 0, N = kN;
  // GRVALUESIO moves the values through the block buffer, so the transfer has to be opened before
  // it and ended after it, while the unit is still open.
  RSBUFBEGIN(dir, unit, status);
  GRVALUESIO(gridArray(), N, dir, unit, status);
  RSBUFEND(dir, unit, status);
  lu::closeUnit(kUnit, false);
  ASSERT_EQ(status, 0);
  std::vector<std::int32_t> w;
  int blocks = 0;
  ASSERT_TRUE(output_test::recordWords(bytes("zydflt.ra"), RSBLOCKBYTES, w, blocks));
  // Seven words, despite the name: the six values and the zero after them. The first being 11
  // shows that no header precedes the values.
  const std::vector<std::int32_t> six(w.begin(), w.begin() + 7);
  std::vector<std::int32_t> expected;
  for (float v : {11.0f, 21.0f, 31.0f, 12.0f, 22.0f, 32.0f, 0.0f}) expected.push_back(output_test::floatWord(v));
  EXPECT_EQ(six, expected);
}

}  // namespace
