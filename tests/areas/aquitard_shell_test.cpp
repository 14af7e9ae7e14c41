// The services of the aquitard module for the shell and the variable-strength
// elements (adding and reading back, the limits, the batches of estimated
// resistances and their take-back), and the drawing and layout records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/command/units.h"
#include "tests/areas/aquitard_fixture.h"

using namespace nuvek;

namespace {

using aquitard_test::AquitardTest;
using nuvek_test::contains;
using aquitard_test::Lines;

// Narrows each stored character code to a char. The n codes are taken as they are, trailing blanks
// included, so a 16-character label compares with its padding.
std::string text(const EInt* codes, int n) { return std::string(codes, codes + n); }

TEST_F(AquitardTest, AddedPointsComeBackByKindWithTheirPositionInTheirList) {
  const int s = rectangle(0, 0, 10, 10, "sq");
  const int a = open(s);
  point(ATKRRES, 1, 1, a, {1, 1}, 1.0);
  point(ATKRRES, 1, 1, a, {2, 1}, 2.0);
  // The expected label below is "[low er]" plus eight blanks: the underscore stands for a blank,
  // and the stored field is always 16 wide.
  point(ATKRRES, 1, 2, a, {3, 1}, 3.0, "[low_er]");
  point(ATKRRES, 1, 2, a, {4, 1}, 4.0);
  tablePoint(ATKMFHE, 2, 1, a, {5, 5}, {1.0, 3.0}, {10.0, 20.0});
  EXPECT_EQ(ATNRRES(), 4);
  EXPECT_EQ(ATNMFHE(), 1);
  EXPECT_EQ(AQNLAYERS(), 1);  // table points of layer 2 do not add a layer

  int kind = ATKRRES, layer = -1, boundary = -1, n = 3, rows = -1, poly = -1, length = 0;
  dcomplex z;
  double delta = -1, value = -1, c1[2], c2[2];
  EInt label[16];
  // n goes in as the number within the kind and comes back as the position in the point's own
  // list. RRES points 1 and 2 are on the upper boundary, so number 3 is the first of the lower
  // list and n returns as 1. Because the call overwrites n, it has to be set again before each
  // further query.
  ATGETPOINT(kind, layer, boundary, n, z, delta, value, c1, c2, rows, poly, label, length);
  EXPECT_EQ(layer, 1);
  EXPECT_EQ(boundary, 0);  // the lower boundary
  EXPECT_EQ(n, 1);
  EXPECT_EQ(z, dcomplex(3, 1));
  EXPECT_EQ(value, 3.0);
  EXPECT_EQ(poly, s);
  EXPECT_EQ(length, 16);
  EXPECT_EQ(text(label, 16), "[low er]        ");

  kind = ATKMFHE;
  n = 1;
  ATGETPOINT(kind, layer, boundary, n, z, delta, value, c1, c2, rows, poly, label, length);
  EXPECT_EQ(layer, 2);
  EXPECT_EQ(boundary, 1);
  EXPECT_EQ(rows, 2);
  // c1 holds the row values and c2 the heads, in the order tablePoint passes them. Both arrays
  // have room for two rows, exactly what this point has.
  EXPECT_EQ(c1[1], 3.0);
  EXPECT_EQ(c2[1], 20.0);
  n = 1;
  EXPECT_EQ(ATMFHENTAB(n), 2);
  // An n beyond the count answers layer 0.
  n = 2;
  // Only one MFHE point exists, so number 2 is past the end. A caller can step n upward and stop
  // at layer 0.
  ATGETPOINT(kind, layer, boundary, n, z, delta, value, c1, c2, rows, poly, label, length);
  EXPECT_EQ(layer, 0);
}

TEST_F(AquitardTest, TheShellIsHeldToTheLimitsAndToSoundPoints) {
  const int a = open(rectangle(0, 0, 10, 10, "sq"));
  // One refused call with the single message it must give. Apart from the coincidence case, the
  // entries use (1, 1), which is free, so that each is refused for the reason it names.
  struct Case {
    const char* what;
    int kind, layer, bound, poly, rows;
    dcomplex z;
    const char* message;
  } cases[] = {
      {"no aquitard polygon", ATKRRES, 1, 1, a + 1, 0, {1, 1}, "+++ILLEGAL OR MISSING PARAMETERS IN AQUITARD+++"},
      {"no kind", 6, 1, 1, a, 0, {1, 1}, "+++ILLEGAL OR MISSING PARAMETERS IN AQUITARD+++"},
      {"no layer", ATKRRES, 7, 1, a, 0, {1, 1}, "+++ILLEGAL OR MISSING PARAMETERS IN AQUITARD+++"},
      {"no boundary", ATKFHEA, 1, 3, a, 0, {1, 1}, "+++ILLEGAL OR MISSING PARAMETERS IN AQUITARD+++"},
      {"no separating boundary", ATKLRES, 1, 6, a, 0, {1, 1}, "+++ILLEGAL OR MISSING PARAMETERS IN AQUITARD+++"},
      {"a table without rows", ATKMRES, 1, 1, a, 0, {1, 1}, "+++ILLEGAL OR MISSING PARAMETERS IN AQUITARD+++"},
      {"rows past the table", ATKMRES, 1, 1, a, 5001, {1, 1},
       "+++NUMBER OF TABLE ROWS EXCEEDS MAX. (5000); LAST ENTRY VOID +++"},
      {"the place of an earlier point", ATKRRES, 1, 1, a, 0, {2, 2},
       "+++DATA POINT COINCIDES WITH AN EARLIER POINT; LAST ENTRY VOID +++"},
  };
  // This is the earlier point that the last case collides with, and the one point the count of 1
  // below refers to.
  point(ATKRRES, 1, 1, a, {2, 2}, 1.0);
  // As long as the largest row count in the table, so the 5001-row case passes columns that really
  // hold 5001 values.
  std::vector<double> col(5001, 1.0);
  for (const Case& c : cases) {
    console_shell::takeLines();
    int kind = c.kind, layer = c.layer, bound = c.bound, iface = c.bound, poly = c.poly, rows = c.rows;
    dcomplex z = c.z;
    double delta = 0, value = 1;
    std::vector<EInt> label(16, ' ');
    ATADDPOINT(kind, layer, bound, iface, poly, z, delta, value, col.data(), col.data(), rows, label.data());
    // The whole output is compared, not searched: a refusal writes exactly one line. The lines
    // taken before the call keep older output out of the comparison.
    EXPECT_EQ(console_shell::takeLines(), Lines{c.message}) << c.what;
    EXPECT_EQ(ATDATA.NATPT, 1) << c.what;
    EXPECT_EQ(ATDATA.NATMRROW, 0) << c.what;
  }
  // The same place in another polygon, or in another list, is a new point.
  const int b = open(rectangle(0, 0, 10, 10, "twin"));
  point(ATKRRES, 1, 1, b, {2, 2}, 1.0);
  point(ATKFHEA, 1, 1, b, {2, 2}, 1.0);
  EXPECT_EQ(ATDATA.NATPT, 3);

  // The 1001st point and the 301st polygon.
  while (ATDATA.NATPT < ATMAXPT) point(ATKRRES, 1, 2, b, {0.001 * ATDATA.NATPT, 5}, 1.0);
  console_shell::takeLines();
  // The filling loop put its points at y = 5 with x from 0.003 to 0.999, so (9, 9) is a free place
  // and only the full table can refuse it.
  point(ATKRRES, 1, 2, b, {9, 9}, 1.0);
  EXPECT_EQ(console_shell::takeLines(), Lines{"+++NUMBER OF DATA POINTS EXCEEDS MAX. (1000); LAST ENTRY VOID +++"});
  EXPECT_EQ(ATDATA.NATPT, ATMAXPT);
  const int s = rectangle(20, 20, 30, 30, "more");
  while (ATDATA.NATPOLY < ATMAXPOLYS) open(s);
  console_shell::takeLines();
  // A refused polygon still answers 300, the number of the last one stored, so the return value
  // alone does not show the refusal; the message does.
  EXPECT_EQ(open(s), ATMAXPOLYS);
  EXPECT_EQ(console_shell::takeLines(), Lines{"+++MAXIMUM NUMBER OF CONTOURS  300 EXCEEDED+++"});
}

TEST_F(AquitardTest, ABatchOfEstimatedResistancesAndItsTakeBackRestoreEveryCount) {
  int two = 2;
  // The kind 4 entry of the batch becomes a leaky point on separating boundary 1, which needs a
  // layer 2 beneath it.
  AQCHKLAYER(two);
  const int p1 = rectangle(0, 0, 10, 10, "one"), p2 = rectangle(20, 0, 30, 10, "two");
  const int a = open(p1);
  point(ATKRRES, 1, 1, a, {5, 5}, 1.0);
  const AtData before = ATDATA;
  // One estimated resistance. poly is the store number, not an aquitard number; kind 2 ends up
  // among the RRES points and kind 4 among the LRES points.
  struct Put {
    dcomplex z;
    int layer, bound, poly, kind;
  } batch[] = {{{1, 1}, 1, 1, p1, 2}, {{2, 2}, 1, 2, p1, 2}, {{21, 1}, 1, 1, p2, 4}, {{22, 2}, 1, 1, p2, 2}};
  // Sends the batch through ATPUTPOINT in the same order either way: sign 1 adds the points, sign
  // -1 negates the kind and takes them back. The first flag is set on the opening call only and
  // marks where a batch starts.
  auto pass = [&](int sign, int solveLast) {
    bool first = true;
    for (Put& p : batch) {
      double v = 3.0;
      int kind = sign * p.kind, f = LOGICAL(first), no = LFALSE;
      ATPUTPOINT(p.z, v, p.layer, p.bound, p.poly, kind, f, no);
      first = false;
    }
    if (solveLast) {
      double v = 0;
      int kind = 2, no = LFALSE, yes = LTRUE;
      // With the last flag set the call fits the batch and adds nothing, although it repeats the
      // first point's arguments: the count afterwards is 1 + 4 = 5.
      ATPUTPOINT(batch[0].z, v, batch[0].layer, batch[0].bound, batch[0].poly, kind, no, yes);
    }
  };
  pass(1, LTRUE);
  EXPECT_EQ(ATDATA.NATPT, 5);
  // The batch opens aquitard polygons of its own, one for each store polygon it uses, even though
  // p1 already carries a: 1 + 2 = 3.
  EXPECT_EQ(ATDATA.NATPOLY, 3);
  EXPECT_EQ(ATDATA.NATRR, 4);
  EXPECT_EQ(ATDATA.NATLR, 1);
  EXPECT_EQ(ATSTATE.ATCURITEM, -1);
  // The batch was fitted: its points meet their data.
  EXPECT_NEAR(ATRRESATD(1, 2, dcomplex(2, 2), 0.0), 3.0, 1e-14);
  EXPECT_NEAR(ATLRESATD(1, 2, dcomplex(21, 1), 0.0), 3.0, 1e-14);
  pass(-1, LFALSE);
  EXPECT_EQ(ATDATA.NATPT, before.NATPT);
  EXPECT_EQ(ATDATA.NATPOLY, before.NATPOLY);
  EXPECT_EQ(ATDATA.NATRR, before.NATRR);
  EXPECT_EQ(ATDATA.NATLR, before.NATLR);
  // Only counts and list lengths are compared. Entries beyond the counts may still hold what the
  // batch left there.
  EXPECT_EQ(0, std::memcmp(ATDATA.NLISTRR, before.NLISTRR, sizeof before.NLISTRR));
  EXPECT_EQ(0, std::memcmp(ATDATA.NLISTLR, before.NLISTLR, sizeof before.NLISTLR));

  // A batch cut short by the point limit takes back only what it added.
  while (ATDATA.NATPT < ATMAXPT - 1) point(ATKRRES, 1, 2, a, {0.001 * ATDATA.NATPT, 9}, 1.0);
  const AtData full = ATDATA;
  console_shell::takeLines();
  // The table holds 999 points, so the first put takes the last place and the other three are
  // refused. The take-back still makes four calls but must remove just one point, or older data
  // would be lost.
  pass(1, LFALSE);
  EXPECT_EQ(ATDATA.NATPT, ATMAXPT);
  pass(-1, LFALSE);
  EXPECT_EQ(ATDATA.NATPT, full.NATPT);
  EXPECT_EQ(ATDATA.NATPOLY, full.NATPOLY);
  EXPECT_EQ(ATDATA.NATRR, full.NATRR);
  EXPECT_EQ(ATDATA.NATLR, full.NATLR);
}

TEST_F(AquitardTest, ResetAndClear) {
  const int a = open(rectangle(0, 0, 10, 10, "sq"));
  point(ATKRRES, 1, 1, a, {5, 5}, 1.0);
  tablePoint(ATKMRES, 1, 1, a, {5, 5}, {1.0}, {1.0});
  // Both switches are set opposite to their reset values, so the checks can tell ATCLEAR, which
  // keeps them, from ATRESET, which restores them.
  ATDATA.ATLKUP = LTRUE;
  ATDATA.ATTOP = LFALSE;
  ATSTATE.ATDRAWSW[0][0] = LTRUE;
  ATCLEAR();
  EXPECT_EQ(ATDATA.NATPT, 0);
  EXPECT_EQ(ATDATA.NATPOLY, 0);
  EXPECT_EQ(ATDATA.NATMRROW, 0);
  EXPECT_EQ(ATNRRES(), 0);
  EXPECT_EQ(ATDATA.ATLKUP, LTRUE);
  EXPECT_EQ(ATDATA.ATTOP, LFALSE);
  ATRESET();
  EXPECT_EQ(ATDATA.ATLKUP, LFALSE);
  EXPECT_EQ(ATDATA.ATTOP, LTRUE);
  EXPECT_EQ(ATDATA.ATTOL, 1e-5);
  EXPECT_EQ(ATGETCUR(), -1);
  EXPECT_EQ(ATSTATE.ATDRAWSW[0][0], LTRUE);  // no reset touches the drawing switches
}

TEST_F(AquitardTest, DrawingShowsTheSwitchedListsWithOneOutlinePerPolygon) {
  const int s1 = rectangle(0, 0, 10, 10, "one");
  const int a = open(s1);
  for (double x : {1.0, 2.0, 3.0}) point(ATKRRES, 1, 1, a, {x, 1}, 1.0);
  point(ATKFHEA, 1, 1, a, {4, 1}, 1.0);
  console_shell::state().recordDrawing = true;
  // Draws layer 1 on an emptied record and keeps only the move, draw and marker lines. rfind with
  // position 0 tests whether a line starts with the word.
  auto drawing = [] {
    console_shell::state().drawing.clear();
    int layer = 1;
    ATDRAW(layer);
    Lines d;
    for (const auto& l : console_shell::state().drawing)
      if (l.rfind("move", 0) == 0 || l.rfind("draw", 0) == 0 || l.rfind("marker", 0) == 0) d.push_back(l);
    return d;
  };
  auto count = [](const Lines& d, const char* prefix) {
    return std::count_if(d.begin(), d.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  };
  EXPECT_TRUE(drawing().empty());
  // The first index of ATDRAWSW is the boundary, 0 upper and 1 lower; the second is the kind, 0
  // for RRES, 1 for LRES and 3 for FHEA.
  ATSTATE.ATDRAWSW[1][0] = LTRUE;  // RRES lower: nothing there
  EXPECT_TRUE(drawing().empty());
  ATSTATE.ATDRAWSW[0][0] = LTRUE;  // RRES upper
  Lines d = drawing();
  EXPECT_EQ(count(d, "move"), 1);
  // One move to the first corner and four draws close the rectangle. The three points share this
  // outline.
  EXPECT_EQ(count(d, "draw"), 4);
  EXPECT_EQ(count(d, "marker"), 3);
  ATSTATE.ATDRAWSW[0][3] = LTRUE;  // FHEA upper: the outline again, once
  d = drawing();
  EXPECT_EQ(count(d, "move"), 2);
  EXPECT_EQ(count(d, "marker"), 4);
  // LRES above layer 1 does not exist.
  for (auto& row : ATSTATE.ATDRAWSW)
    for (int& sw : row) sw = LFALSE;
  ATSTATE.ATDRAWSW[0][1] = LTRUE;
  EXPECT_TRUE(drawing().empty());
}

TEST_F(AquitardTest, LayoutRecordsOfAPoint) {
  const int a = open(rectangle(0, 0, 10, 10, "sq"));
  point(ATKRRES, 1, 1, a, {12.5, -0.25}, 1.0);
  // This list stays switched off, so the point must leave no record in the file.
  point(ATKFHEA, 1, 1, a, {1, 1}, 1.0);
  ATSTATE.ATDRAWSW[0][0] = LTRUE;
  int unit = 41;
  ASSERT_EQ(lu::openUnit(unit, std::string("layout.txt"), LuStatus::NEW, LuForm::FORMATTED), 0);
  int layer = 1;
  ATLABELS(layer, unit);
  // The unit is closed before the file is read back, so that everything written to it is there.
  lu::closeUnit(unit, false);
  const Lines lines = nuvek_test::splitLines(dir_.read("layout.txt"));
  // The polygon's records (its head line, five nodes), then the point's two.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0].rfind("\"polygon\" \"sq", 0), 0u);
  EXPECT_EQ(lines[lines.size() - 2], "\"aquitard point\" \"resistance\" 1");
  EXPECT_EQ(lines.back(), "  1.250000000000000E+01 -2.500000000000000E-01");
  // Two fields of 23 characters, each with 15 decimals: 12.5 is padded with two blanks, -0.25 with
  // one because of its sign.
  EXPECT_EQ(lines.back().size(), 46u);
  // The FHEA list is not switched on.
  EXPECT_FALSE(contains(lines, "\"aquitard point\" \"head\" 1"));
}

}  // namespace
