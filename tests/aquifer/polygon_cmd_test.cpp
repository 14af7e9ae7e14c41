// The POLYGON command: entering, choosing and listing polygons, its refusals
// and limits, in-process and through the console driver.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/warel/warel.h"
#include "tests/aquifer/polygon_fixture.h"

using namespace nuvek;

namespace polygon_test {
namespace {

// Drives the POLYGON command with typed lines and checks three things: the printed lines, the
// values handed back to the caller and what is left in BNSTORE. Most tests call POLYGON in-process
// through PolygonCommandTest::run, on a store the fixture empties before each test; several runs
// inside one test share that store, so polygon numbers carry on from run to run. The two
// PolygonTranscript tests compare a complete console session line by line. The last two tests go
// through runMain, because they need other commands to put elements on the polygons.
const std::string BANNER1 = "\\\\\\  Module=POLYGON           Level=   1          Routine:INPUT             //";
const std::string BANNER2 = "<INPUT>(KEY)<SELECT>[+/-NR]<DRAW>(<ON>/<OFF>)<AREA>(POLYG.NR.)";
const std::string BANNER3 = "<XYAVERAGE>(POLYG.NR)<HELP><COMMAND><RETURN><TNODE>(R)<TSIDE>(R)<TOL>(R)";
const std::string PROMPT = "(X,Y)[[LABEL]]<COMMAND>";
// Expected when a parameter is absent, as in a bare INPU or DRAW. ILLEGAL below is for a word or
// number that is present but cannot be used, such as "SELE x" or "FOO".
const std::string PARAMS = "+++ILLEGAL OR MISSING PARAMETERS IN POLYGON+++";
const std::string ILLEGAL = "+++ILLEGAL COMMAND IN POLYGON+++";

// Adds to the store fixture a way to run one whole POLYGON call and to build long scripts from
// parts.
class PolygonCommandTest : public PolygonTest {
 protected:
  struct Run {
    int result = 0;
    // Set by the command: LTRUE when the call neither stored nor selected a polygon, LFALSE
    // otherwise.
    int nothingChosen = 0;
    // Goes in as the caller's present choice and comes back as the command left it.
    int selected = 0;
    Lines out;
  };
  // Types the lines (which must end the menu) and runs the command.
  Run run(const Lines& lines, int selected = 0, int limit = 0) {
    // The script has to be queued before the call, since POLYGON reads until a line such as RETU
    // ends its menu.
    type(lines);
    // Drops what earlier runs or setup printed, so that r.out holds this run only.
    output();
    Run r;
    r.selected = selected;
    // Neither LTRUE nor LFALSE, so a test comparing against either one fails if the command never
    // writes the flag.
    r.nothingChosen = 12345;
    const int level = 1, spare = 0;
    // A limit of 0 leaves the command's own maximum of 100 nodes in force; a positive limit lowers
    // it, as the test with limit 3 shows.
    r.result = POLYGON(level, spare, r.nothingChosen, r.selected, limit);
    r.out = output();
    return r;
  }
  static Lines nodesLines(const Poly& p) {
    Lines l;
    // std::to_string writes six decimals, so typed nodes are rounded; nodes closer together than
    // that would become the same text and be refused as coinciding.
    for (const dcomplex& z : p) l.push_back(std::to_string(z.real()) + " " + std::to_string(z.imag()));
    return l;
  }
  static Lines concat(std::initializer_list<Lines> parts) {
    Lines all;
    for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  }
};

// The RETU typed at the node prompt does two jobs: it closes the polygon and leaves the menu. That
// is why the banner appears once in the expected output and not again before RETU.
TEST_F(PolygonCommandTest, EntersAPolygonAndReturnsItsNumber) {
  const Run r = run({"INPU WELLS", "0 0", "10 0", "10 10", "RETU"});
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.selected, 1);
  EXPECT_EQ(r.nothingChosen, LFALSE);
  EXPECT_EQ(keyOf(1), "WELLS");
  const Poly expected = {{0, 0}, {10, 0}, {10, 10}};
  EXPECT_EQ(nodesOf(1), expected);
  EXPECT_EQ(BNGETCURRENT(), -1);
  EXPECT_EQ(BNSTORE.SELECTED, 1);
  const Lines expectedOut = {BANNER1, BANNER2, BANNER3, "INPU WELLS", PROMPT, "0 0", PROMPT, "10 0",
                             PROMPT,  "10 10", PROMPT,  "RETU"};
  EXPECT_EQ(r.out, expectedOut);
}

// Reversal keeps the first node in place and turns the rest around, so entry order 1, 2, 3, 4 is
// stored as 1, 4, 3, 2. The labels have to move with their nodes: "[two]", typed with the second
// node, is expected at node 4.
TEST_F(PolygonCommandTest, ClockwiseEntryIsStoredCounterClockwiseWithItsLabels) {
  run({"INPU SQ", "0 0 [one]", "0 10 [two]", "10 10", "10 0 [f_r]", "RETU"});
  const Poly expected = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_EQ(nodesOf(1), expected);
  // The underscore in "[f_r]" comes back as a blank, and a node typed without a label has an
  // all-blank one.
  const char* labels[] = {"[one]", "[f r]", "                ", "[two]"};
  for (int i = 1; i <= 4; ++i) {
    char label[BN_LABELLEN];
    BNVERTLABEL(label, i, 1);
    std::string want = labels[i - 1];
    // Labels are fixed-length and blank-padded without a terminating null, so the expected text is
    // padded to the same length before comparing.
    want.resize(BN_LABELLEN, ' ');
    EXPECT_EQ(std::string(label, BN_LABELLEN), want) << "node " << i;
  }
}

// Each bad key must be refused before node entry starts, which shows as no node prompt and an
// unchanged count of 1. The lower-case "arel" and "wells" cases show that keys are compared
// without regard to case.
TEST_F(PolygonCommandTest, KeysThatAreRefused) {
  run({"INPU WELLS", "0 0", "1 0", "1 1", "RETU"});
  struct Case {
    const char* line;
    Lines messages;
  };
  const Case cases[] = {
      {"INPU 1A", {"+++THE FIRST CHARACTER OF A KEY MUST NOT BE A NUMBER, PLEASE RE-ENTER+++"}},
      {"INPU -K", {"+++THE FIRST CHARACTER OF A KEY MUST NOT BE A NUMBER, PLEASE RE-ENTER+++"}},
      {"INPU arel", {"+++THE POLYGON KEY \"AREL\" IS RESERVED FOR AREA-SINKS, PLEASE RE-ENTER+++"}},
      {"INPU wells",
       {"+++THE KEY wells                            IS A DUPLICATE;", "IT MATCHES WITH POLYGON NR        1+++"}},
      {"INPU", {PARAMS}},
  };
  for (const Case& c : cases) {
    // RETU follows the refused line directly: if the key were accepted, the prompt would appear
    // and the check on PROMPT would fail.
    const Run r = run({c.line, "RETU"}, 0);
    for (const std::string& m : c.messages) EXPECT_TRUE(contains(r.out, m)) << c.line << ": " << m;
    EXPECT_FALSE(contains(r.out, PROMPT)) << c.line;
    EXPECT_EQ(BNNPOLY(), 1) << c.line;
    EXPECT_EQ(r.nothingChosen, LTRUE) << c.line;
    EXPECT_FALSE(contains(r.out, ILLEGAL)) << c.line;  // a duplicate leaves no illegal flag
  }
  // AREL2 is another key.
  run({"INPU AREL2", "0 0", "1 0", "1 1", "RETU"});
  EXPECT_EQ(keyOf(2), "AREL2");
}

// Truncation has to come before the duplicate check. The second key has 34 characters; cut to 32
// it equals the stored one, while a check on the full text would have let it in.
TEST_F(PolygonCommandTest, LongKeysAreTruncatedAndThenChecked) {
  const std::string key40 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
  Run r = run({"INPU " + key40, "0 0", "1 0", "1 1", "RETU"});
  EXPECT_TRUE(contains(r.out, "+++MAXIMUM LENGTH OF KEY IS    32 CHARACTERS; ENTRY TRUNCATED+++"));
  EXPECT_EQ(keyOf(1), key40.substr(0, 32));
  // Another key with the same first 32 characters is the same key.
  r = run({"INPU " + key40.substr(0, 32) + "zz", "RETU"});
  EXPECT_TRUE(contains(r.out, "IT MATCHES WITH POLYGON NR        1+++"));
  EXPECT_EQ(BNNPOLY(), 1);
}

// The caller's selection, 7, must come back untouched, and the key "TWO" must not stay behind in
// the key dictionary, where it would take up space without a polygon.
TEST_F(PolygonCommandTest, FewerThanThreeNodesStoreNothing) {
  const Run r = run({"INPU TWO", "0 0", "1 1", "RETU"}, 7);
  EXPECT_TRUE(contains(r.out, "+++NUMBER OF NODES IS <3; THE POLYGON WILL NOT BE STORED+++"));
  EXPECT_EQ(BNNPOLY(), 0);
  EXPECT_EQ(r.nothingChosen, LTRUE);
  EXPECT_EQ(r.result, 7);
  EXPECT_EQ(BNSTORE.DICTUSED, 0);
}

// A node equal to an earlier one is dropped and entry goes on, so the stored polygon is the typed
// list without the repeat. A zero-length side would otherwise reach the side lengths and vertex
// angles checked below.
TEST_F(PolygonCommandTest, CoincidingNodesAreRefused) {
  struct Case {
    Lines nodes;
    std::string message;
    Poly stored;
  };
  const std::string at50 = "+++LAST NODE ENTERED, AT   5.00000D+00  0.00000D+00 COINCIDES";
  const std::string at00 = "+++LAST NODE ENTERED, AT   0.00000D+00  0.00000D+00 COINCIDES";
  const Case cases[] = {
      {{"0 0", "5 0", "5 0", "5 5"}, "   WITH NODE NUMBER      2; PLEASE RE-ENTER+++", {{0, 0}, {5, 0}, {5, 5}}},
      {{"0 0", "5 0", "0 0", "5 5"}, "   WITH NODE NUMBER      1; PLEASE RE-ENTER+++", {{0, 0}, {5, 0}, {5, 5}}},
      // The second node equal to the first, and a closing node equal to the
      // first: both would be sides of zero length.
      {{"0 0", "0 0", "5 0", "5 5"}, "   WITH NODE NUMBER      1; PLEASE RE-ENTER+++", {{0, 0}, {5, 0}, {5, 5}}},
      {{"0 0", "5 0", "5 5", "0 5", "0 0"},
       "   WITH NODE NUMBER      1; PLEASE RE-ENTER+++",
       {{0, 0}, {5, 0}, {5, 5}, {0, 5}}},
  };
  int n = 0;
  for (const Case& c : cases) {
    // The store is not emptied between cases, so n serves both as the key suffix and as the number
    // the new polygon must get.
    const Run r = run(concat({{"INPU P" + std::to_string(++n)}, c.nodes, {"RETU"}}));
    EXPECT_TRUE(contains(r.out, c.message)) << n;
    EXPECT_TRUE(contains(r.out, at50) || contains(r.out, at00)) << n;
    ASSERT_EQ(BNNPOLY(), n);
    EXPECT_EQ(nodesOf(n), c.stored) << n;
    for (int i = 1; i <= BNNSIDES(n); ++i) {
      EXPECT_GT(BNSIDELEN(i, n), 0.0);
      EXPECT_TRUE(std::isfinite(BNVERTANGLE(i, n)));
    }
    EXPECT_TRUE(std::isfinite(BNAREA(n)));
  }
}

// Three unusable lines stand between the first and second node. They must neither end the entry
// nor leave a gap, so the polygon has exactly the three good nodes in order.
TEST_F(PolygonCommandTest, BadNodeLinesAreReportedAndSkipped) {
  const Run r = run({"INPU P", "0 0", "", "1", "1 x", "1 0", "1 1", "RETU"});
  EXPECT_TRUE(contains(r.out, PARAMS));
  EXPECT_TRUE(contains(r.out, ILLEGAL));
  const Poly expected = {{0, 0}, {1, 0}, {1, 1}};
  EXPECT_EQ(nodesOf(1), expected);
}

TEST_F(PolygonCommandTest, TooManyNodesDropThePolygon) {
  Lines lines = {"INPU BIG"};
  // The 101 points run from 0 to 6.0 radians, short of a full turn, so none coincides with the
  // first and only the count can cause the refusal.
  for (int i = 0; i < 101; ++i) {
    lines.push_back(std::to_string(std::cos(i * 0.06)) + " " + std::to_string(std::sin(i * 0.06)));
  }
  lines.push_back("RETU");
  Run r = run(lines, 3);
  EXPECT_TRUE(contains(r.out, "+++THE NUMBER OF SIDES SPECIFIED EXCEEDS THE MAXIMUM OF  100"));
  EXPECT_TRUE(contains(r.out, "THE POLYGON WILL NOT BE STORED+++"));
  EXPECT_EQ(BNNPOLY(), 0);
  // The dropped polygon does not replace the selection the caller passed in.
  EXPECT_EQ(r.result, 3);
  // The caller's own limit.
  r = run({"INPU SMALL", "0 0", "1 0", "1 1", "0 1", "RETU"}, 0, 3);
  EXPECT_TRUE(contains(r.out, "+++THE NUMBER OF SIDES SPECIFIED EXCEEDS THE MAXIMUM OF    3"));
  EXPECT_EQ(BNNPOLY(), 0);
}

// Fills the store to its edge to reach two separate limits: the number of polygons, 2500, and the
// total number of node slots, which this arithmetic puts at 250000.
TEST_F(PolygonCommandTest, LimitsOfTheStore) {
  Poly hundred;
  for (int i = 0; i < 100; ++i) hundred.push_back(std::polar(1.0, 0.0628 * i));
  // 2499 polygons of 100 nodes take 249900 slots and leave room for one more polygon and 100
  // nodes.
  for (int i = 0; i < BN_MAXPOLY - 1; ++i) put(hundred, "K" + std::to_string(i));
  // A polygon dropped by the caller's limit keeps its 60 node slots.
  Lines lines = concat({{"INPU A"}, nodesLines(Poly(hundred.begin(), hundred.begin() + 61)), {"RETU"}});
  run(lines, 0, 60);
  // 249900 + 60 = 249960 slots are used, which leaves 40, although the polygon count is still
  // 2499.
  ASSERT_EQ(BNSTORE.NTOTAL, BN_MAXNODES - 40);
  // The 41st node of the next polygon would go beyond the node slots.
  lines = concat({{"INPU B"}, nodesLines(Poly(hundred.begin(), hundred.begin() + 41)), {"RETU"}});
  Run r = run(lines);
  EXPECT_TRUE(contains(r.out, "+++YOU ARE ABOUT TO EXCEED THE MAXIMUM ALLOWABLE TOTAL NUMBER OF SIDES"));
  EXPECT_TRUE(contains(r.out, "IN POLYGON; THE LAST ENTRY IS VOID+++"));
  ASSERT_EQ(BNNPOLY(), BN_MAXPOLY);
  // Unlike the per-polygon limit, running out of slots voids only the last node: B is stored with
  // the 40 nodes that fitted.
  EXPECT_EQ(BNNSIDES(BN_MAXPOLY), 40);
  EXPECT_EQ(BNSTORE.NTOTAL, BN_MAXNODES);
  EXPECT_EQ(keyOf(BN_MAXPOLY), "B");
  r = run({"INPU C", "RETU"});
  EXPECT_TRUE(contains(r.out, "+++YOU WILL EXCEEED THE MAXIMUM NUMBER, = 2500 OF POLYGONS STORED;"));
  EXPECT_TRUE(contains(r.out, "THE FINAL ENTRY IS VOID+++"));
  EXPECT_FALSE(contains(r.out, PROMPT));

  // All node slots used with fewer polygons: INPU is refused at once.
  freshStore();
  for (int i = 0; i < BN_MAXPOLY - 1; ++i) put(hundred, "K" + std::to_string(i));
  // Two dropped polygons use up the last 100 slots, 30 and then 70, without adding to the polygon
  // count. The refusal of D can then come only from the node limit.
  run(concat({{"INPU A"}, nodesLines(Poly(hundred.begin(), hundred.begin() + 31)), {"RETU"}}), 0, 30);
  run(concat({{"INPU B"}, nodesLines(Poly(hundred.begin(), hundred.begin() + 71)), {"RETU"}}), 0, 70);
  ASSERT_EQ(BNSTORE.NTOTAL, BN_MAXNODES);
  r = run({"INPU D", "RETU"});
  EXPECT_TRUE(contains(r.out, "IN POLYGON; THE LAST ENTRY IS VOID+++"));
  EXPECT_FALSE(contains(r.out, PROMPT));
  EXPECT_EQ(BNNPOLY(), BN_MAXPOLY - 1);
}

// Zero and negative numbers count back from the last polygon: with five stored, 0 gives 5, -1
// gives 4 and -4 gives 1. Numbers outside the range are pulled to the nearest end with a message,
// and still count as a choice.
TEST_F(PolygonCommandTest, SelectingAPolygon) {
  for (int i = 1; i <= 5; ++i) put({{0, 0}, {1.0 * i, 0}, {0, 1}}, "P" + std::to_string(i));
  struct Case {
    const char* line;
    int selected;
    Lines messages;
  };
  const Case cases[] = {
      {"SELE 3", 3, {}},
      {"SELE", 5, {}},
      {"SELE 0", 5, {}},
      {"SELE -1", 4, {}},
      {"SELE -4", 1, {}},
      {"SELE -5",
       1,
       {"+++YOU ARE ENTERING A BOUNDARY THAT DOES NOT EXIST; THERE ARE    5",
        " BOUNDARIES IN TOTAL. YOUR ENTRY IS SET TO 1+++"}},
      {"SELE 9",
       5,
       {"+++YOU HAVE SELECTED A POLYGON THAT DOES NOT EXIST; THE NUMBER OF POLYGONS",
        "SELECTED SO FAR IS      5; YOUR SELECTION IS SET TO THISNUMBER+++"}},
  };
  for (const Case& c : cases) {
    // The caller's selection of 2 differs from the expected results, which shows that "SELE -1"
    // counts from the last polygon and not from the present choice.
    const Run r = run({c.line, "RETU"}, 2);
    EXPECT_EQ(r.result, c.selected) << c.line;
    EXPECT_EQ(r.nothingChosen, LFALSE) << c.line;
    EXPECT_EQ(BNSTORE.SELECTED, c.selected) << c.line;
    for (const std::string& m : c.messages) EXPECT_TRUE(contains(r.out, m)) << c.line << ": " << m;
  }
  // A bad number changes nothing.
  const Run bad = run({"SELE x", "RETU"}, 2);
  // The store still has 5 selected from the last case; the result of 2 is the caller's own value
  // handed back.
  EXPECT_EQ(bad.result, 2);
  EXPECT_EQ(bad.nothingChosen, LTRUE);
  EXPECT_TRUE(contains(bad.out, ILLEGAL));
  // A selection wins over a polygon entered in the same call.
  const Run both = run({"SELE 2", "INPU NEW", "0 0", "1 0", "1 1", "RETU"});
  // NEW becomes polygon 6 and would have been returned had there been no SELE before it.
  EXPECT_EQ(both.result, 2);
}

// With nothing stored there is no end of the range to fall back on, so the caller's 4 stays and
// the flag says nothing was chosen.
TEST_F(PolygonCommandTest, SelectingWithoutPolygons) {
  const Run r = run({"SELE 1", "RETU"}, 4);
  EXPECT_TRUE(contains(r.out, "+++THERE IS NO POLYGON TO CHOOSE FROM; YOU NEED TO ENTER ONE 'FIRST+++"));
  EXPECT_EQ(r.result, 4);
  EXPECT_EQ(r.nothingChosen, LTRUE);
}

TEST_F(PolygonCommandTest, AreaAndMeanOfTheNodes) {
  // The U's node mean lies in its notch, outside it.
  const Run r = run({"INPU SQ", "0 0", "0 10", "10 10", "10 0", "AREA 1", "XYAV 1", "INPU U", "0 0", "3 0",
                     "3 3", "2 3", "2 0.5", "1 0.5", "1 3", "0 3", "XYAV 2", "AREA 0", "AREA 3", "AREA", "AREA q",
                     "RETU"});
  EXPECT_TRUE(contains(r.out, " POLYGON NUMBER    1 AREA=   1.00000E+02"));
  // Right after the polygon is entered its box is current: the centre is inside.
  EXPECT_TRUE(contains(r.out, "POINT INSIDE POLYGON NR    1 X Y AVERAGE   5.00000E+00  5.00000E+00"));
  // The mean of the U's eight nodes is x = 12/8 = 1.5 and y = 13/8 = 1.625, between the arms that
  // run from x = 0 to 1 and from 2 to 3.
  EXPECT_TRUE(contains(r.out, "POINT OUTSIDE POLYGON NR    2 X Y AVERAGE   1.50000E+00  1.62500E+00"));
  int outOfRange = 0;
  for (const std::string& l : r.out) {
    outOfRange += l == "+++POLYGON NUMBER OUT OF RANGE; THERE ARE ONLY    2 POLYGONS+++";
  }
  // One for "AREA 0" and one for "AREA 3"; zero is not shorthand for the last polygon here, as it
  // is for SELE.
  EXPECT_EQ(outOfRange, 2);
  EXPECT_TRUE(contains(r.out, PARAMS));
  EXPECT_TRUE(contains(r.out, ILLEGAL));
  // Without a SELE, the polygon entered last is the one returned.
  EXPECT_EQ(r.result, 2);
}

TEST_F(PolygonCommandTest, Tolerances) {
  // A value no default would have: the first "TOL" must show 1.0D-08, which proves that BNRESET
  // restores it.
  BNSTORE.TOL = 3.0;
  BNRESET();
  // A bare word prints the present value and a word with a number sets it silently, so the
  // expected list has a line for each bare word only. "2D-6" checks the Fortran-style exponent.
  Run r = run({"TOL", "TNOD", "TSID", "TNOD 1E-5", "TSID 0.25", "TOL 2D-6", "TNOD", "TSID", "TOL", "TOL x", "TOL",
               "RETU"});
  const Lines expected = {
      "TOLERANCES AS FRAC OF L OF SIDE:  1.00000D-08",
      "TOLERANCES FOR NODES AS FRAC OF L OF SIDE:  1.00000D-07",
      "TOLERANCES FOR SIDES AS FRAC OF L OF SIDE:  0.00000D+00",
      "TOLERANCES FOR NODES AS FRAC OF L OF SIDE:  1.00000D-05",
      "TOLERANCES FOR SIDES AS FRAC OF L OF SIDE:  2.50000D-01",
      "TOLERANCES AS FRAC OF L OF SIDE:  2.00000D-06",
      "TOLERANCES AS FRAC OF L OF SIDE:  2.00000D-06",
  };
  Lines shown;
  for (const std::string& l : r.out)
    if (l.rfind("TOLERANCES", 0) == 0) shown.push_back(l);
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(contains(r.out, ILLEGAL));  // TOL x keeps the value
  // New fractions apply to polygons stored afterwards.
  put({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  // The fractions are multiplied by the side length of 4 when the polygon is stored, giving 4e-5
  // here and 1.0 for the sides.
  EXPECT_NEAR(BNSTORE.NODETOL[1], 1e-5 * 4.0, 1e-18);
  EXPECT_NEAR(BNSTORE.SIDETOL[1], 0.25 * 4.0, 1e-15);
}

TEST_F(PolygonCommandTest, DrawSwitchAndIllegalWords) {
  Run r = run({"DRAW ON", "RETU"});
  EXPECT_TRUE(nv::isTrue(BNSTORE.DRAWON));
  r = run({"DRAW OFF", "RETU"});
  EXPECT_FALSE(nv::isTrue(BNSTORE.DRAWON));
  // Set to on again before each bad DRAW, because a missing or unknown argument both reports an
  // error and turns drawing off.
  BNSTORE.DRAWON = LTRUE;
  r = run({"DRAW", "RETU"});
  EXPECT_FALSE(nv::isTrue(BNSTORE.DRAWON));
  EXPECT_TRUE(contains(r.out, PARAMS));
  BNSTORE.DRAWON = LTRUE;
  r = run({"DRAW MAYBE", "RETU"});
  EXPECT_FALSE(nv::isTrue(BNSTORE.DRAWON));
  EXPECT_TRUE(contains(r.out, ILLEGAL));
  r = run({"FOO", "", "COMM", "RETU"});
  int illegal = 0;
  for (const std::string& l : r.out) illegal += l == ILLEGAL;
  // Only "FOO" counts: a blank line and COMM pass without this message.
  EXPECT_EQ(illegal, 1);
}

TEST_F(PolygonCommandTest, ResetAsksFirst) {
  put({{0, 0}, {1, 0}, {1, 1}}, "A");
  Run r = run({"RESE", "NO", "RETU"});
  EXPECT_EQ(BNNPOLY(), 1);
  r = run({"RESE", "YES", "RETU"}, 1);
  EXPECT_EQ(BNNPOLY(), 0);
  EXPECT_TRUE(contains(r.out, "ACTION TAKEN"));
}

// A command typed at the node prompt closes the polygon and is then carried out, without a RETU
// between. "INPU B" ends A this way, and "AREA 2" ends B, so it already finds B stored with area
// 2.
TEST_F(PolygonCommandTest, TheLineAfterTheNodesIsACommand) {
  const Run r = run({"INPU A", "0 0", "1 0", "1 1", "INPU B", "0 0", "2 0", "2 2", "AREA 2", "RETU"});
  EXPECT_EQ(BNNPOLY(), 2);
  EXPECT_TRUE(contains(r.out, " POLYGON NUMBER    2 AREA=   2.00000E+00"));
  EXPECT_EQ(r.result, 2);
}

// The help text is written into the test's own directory first, so this does not depend on the
// project's help file.
TEST_F(PolygonCommandTest, HelpShowsItsFile) {
  dir_.write("ZyBnIn.hlp", "POLYGON HELP LINE\n");
  const Run r = run({"HELP", "RETU"});
  EXPECT_TRUE(contains(r.out, "POLYGON HELP LINE"));
}

// ---------------------------------------------------------------------------
// Through the console driver and the main menu
// ---------------------------------------------------------------------------

TEST(PolygonTranscript, EnterListAndLeave) {
  const nuvek_test::Transcript t = nuvek_test::runConsole({
      "POLY",
      "INPU WELLS",
      "0 0",
      "0 10",
      "10 10",
      "10 0",
      "AREA 1",
      "XYAV 1",
      "INPU wells",
      "SELE 5",
      "TOL",
      "RETU",
  });
  EXPECT_EQ(t.exitCode, 0);
  // The banner returns before each command read from the menu. It is missing before "AREA 1"
  // because that line was read at the node prompt.
  const Lines expected = {
      "MAX. NR. OF EQUATIONS =    2500 MAX GRID =    3129361",
      "POLY",
      BANNER1,
      BANNER2,
      BANNER3,
      "INPU WELLS",
      PROMPT,
      "0 0",
      PROMPT,
      "0 10",
      PROMPT,
      "10 10",
      PROMPT,
      "10 0",
      PROMPT,
      "AREA 1",
      " POLYGON NUMBER    1 AREA=   1.00000E+02",
      BANNER1,
      BANNER2,
      BANNER3,
      "XYAV 1",
      "POINT INSIDE POLYGON NR    1 X Y AVERAGE   5.00000E+00  5.00000E+00",
      BANNER1,
      BANNER2,
      BANNER3,
      "INPU wells",
      "+++THE KEY wells                            IS A DUPLICATE;",
      "IT MATCHES WITH POLYGON NR        1+++",
      BANNER1,
      BANNER2,
      BANNER3,
      "SELE 5",
      "+++YOU HAVE SELECTED A POLYGON THAT DOES NOT EXIST; THE NUMBER OF POLYGONS",
      "SELECTED SO FAR IS      1; YOUR SELECTION IS SET TO THISNUMBER+++",
      BANNER1,
      BANNER2,
      BANNER3,
      "TOL",
      "TOLERANCES AS FRAC OF L OF SIDE:  1.00000D-08",
      BANNER1,
      BANNER2,
      BANNER3,
      "RETU",
      "\\\\\\ Main Menu; Layer=   1 Level=0  Type <COMMAND> for Command Summary///",
      "STOP",
  };
  EXPECT_EQ(t.out, expected);
}

// Script and expected output are built side by side; a line added to one needs its echo and its
// messages in the other.
TEST(PolygonTranscript, SettingsHelpResetAndRefusedPolygons) {
  // The console driver finds the help files in the project's help/.
  const Lines help = nuvek_test::helpLines("ZyBnIn.hlp");
  // Guards the comparison below: with an empty help file, HELP could print nothing and still
  // match.
  ASSERT_GT(help.size(), 3u);
  const Lines banner = {BANNER1, BANNER2, BANNER3};
  Lines script = {"POLY", "TNOD 1E-5", "TNOD", "TSID", "TOL 1E-6", "TOL", "DRAW ON", "DRAW", "COMM", "HELP",
                  "RESE", "YES", "INPU BIG"};
  Lines expected = {"MAX. NR. OF EQUATIONS =    2500 MAX GRID =    3129361", "POLY"};
  auto add = [&](const Lines& l) { expected.insert(expected.end(), l.begin(), l.end()); };
  add(banner);
  add({"TNOD 1E-5"});
  add(banner);
  add({"TNOD", "TOLERANCES FOR NODES AS FRAC OF L OF SIDE:  1.00000D-05"});
  add(banner);
  add({"TSID", "TOLERANCES FOR SIDES AS FRAC OF L OF SIDE:  0.00000D+00"});
  add(banner);
  add({"TOL 1E-6"});
  add(banner);
  add({"TOL", "TOLERANCES AS FRAC OF L OF SIDE:  1.00000D-06"});
  add(banner);
  add({"DRAW ON"});
  add(banner);
  add({"DRAW", PARAMS});
  add(banner);
  add({"COMM"});
  add(banner);
  add({"HELP"});
  add(help);
  add(banner);
  add({"RESE", "ARE YOU SURE? PLEASE ANSWER YES OR NO", "YES", "ACTION TAKEN"});
  add(banner);
  add({"INPU BIG"});
  // 101 nodes: the last one is one too many.
  for (int i = 0; i <= 100; ++i) {
    // Points on the parabola y = x * x are all different, so the coincidence check never steps in
    // before the count does.
    const std::string node = std::to_string(i) + " " + std::to_string(i * i);
    script.push_back(node);
    add({PROMPT, node});
  }
  add({"+++THE NUMBER OF SIDES SPECIFIED EXCEEDS THE MAXIMUM OF  100", "THE POLYGON WILL NOT BE STORED+++"});
  add(banner);
  for (const char* l : {"INPU T", "0 0", "5 0", "5 0", "RETU"}) script.push_back(l);
  add({"INPU T", PROMPT, "0 0", PROMPT, "5 0", PROMPT, "5 0",
       "+++LAST NODE ENTERED, AT   5.00000D+00  0.00000D+00 COINCIDES",
       "   WITH NODE NUMBER      2; PLEASE RE-ENTER+++", PROMPT, "RETU",
       "+++NUMBER OF NODES IS <3; THE POLYGON WILL NOT BE STORED+++",
       "\\\\\\ Main Menu; Layer=   1 Level=0  Type <COMMAND> for Command Summary///", "STOP"});
  const nuvek_test::Transcript t = nuvek_test::runConsole(script);
  EXPECT_EQ(t.exitCode, 0);
  for (size_t i = 0; i < std::max(t.out.size(), expected.size()); ++i) {
    ASSERT_EQ(i < t.out.size() ? t.out[i] : "<none>", i < expected.size() ? expected[i] : "<none>") << "line " << i;
  }
}

// RESE empties the store only while no element stands on one of its
// polygons: each family that has such elements is named, and the polygons
// stay. One family per row, then two at once.
TEST_F(PolygonCommandTest, ResetIsRefusedWhileElementsStandOnThePolygons) {
  using nuvek_test::operator+;
  const Lines square = {"POLY", "INPU SQ", "-100 -100", "100 -100", "100 100", "-100 100", "RETU"};
  const Lines varel = {"VARE", "POLY SQ", "RESI", "0 0 200 24", "RETU", "RETU"};
  const Lines warel = {"WARE", "POLY SQ", "WELL", "0 0 100 0.3", "RESI 600", "BOUN 1", "RETU", "RETU"};
  const std::string refused = "+++THE POLYGONS ARE NOT RESET; THEY ARE STILL USED BY:";
  struct Case {
    const char* name;
    Lines elements;
    Lines named;  // the lines after the refusal; none: the reset is done
  };
  // When several families are named, each has its own line and only the last one carries the
  // closing "+++".
  const Case cases[] = {
      {"no element", {}, {}},
      {"aquifer zone", {"AQUI", "POLY SQ", "PERM 0 0 5", "RETU"}, {"   AQUIFER ZONES+++"}},
      {"measured heads", {"AQUI", "POLY SQ", "MHEA", "0 0 10", "RETU"}, {"   MEASURED-HEAD GROUPS+++"}},
      {"aquitard", {"ATAR", "POLY SQ", "RRES", "0 0 10", "RETU", "RETU"}, {"   AQUITARD POLYGONS+++"}},
      {"varel", varel, {"   VARIABLE-STRENGTH AREA ELEMENTS+++"}},
      {"well-area element", warel, {"   WELL-AREA ELEMENTS+++"}},
      {"two families", varel + warel, {"   VARIABLE-STRENGTH AREA ELEMENTS", "   WELL-AREA ELEMENTS+++"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole model's reset first: each case starts from an empty model.
    const Lines out = runMain(Lines{"RESE", "YES"} + square + c.elements + Lines{"POLY", "RESE", "YES", "RETU"});
    const auto at = std::find(out.begin(), out.end(), refused);
    if (c.named.empty()) {
      EXPECT_EQ(at, out.end());
      // One from the model's reset at the start of the script and one from the polygon reset.
      EXPECT_EQ(nuvek_test::count(out, "ACTION TAKEN"), 2);
      EXPECT_EQ(BNNPOLY(), 0);
      continue;
    }
    ASSERT_NE(at, out.end());
    // The families must follow the refusal directly and in order. The count is cut to the lines
    // that remain, so short output fails the comparison instead of reading past the end.
    EXPECT_EQ(Lines(at + 1, at + 1 + std::min<std::ptrdiff_t>(c.named.size(), out.end() - at - 1)), c.named);
    EXPECT_EQ(nuvek_test::count(out, "ACTION TAKEN"), 1);  // the model's reset: refused before the question
    EXPECT_EQ(BNNPOLY(), 1);
    EXPECT_EQ(keyOf(1), "SQ");
    EXPECT_EQ(BNNSIDES(1), 4);
  }
}

// A polygon chosen for well-area elements still to come is forgotten with
// the store: a well entered next asks for a polygon instead of standing on
// one that is gone.
TEST_F(PolygonCommandTest, ResetForgetsTheWellAreaElementsChosenPolygon) {
  // Choosing SQ in WARE without entering a well puts no element on it, so the reset goes through.
  // Afterwards the well's other input is complete and only the polygon is lacking.
  const Lines out = runMain({"POLY", "INPU SQ", "-100 -100", "100 -100", "100 100", "-100 100", "RETU", "WARE",
                             "POLY SQ", "RETU", "POLY", "RESE", "YES", "RETU", "WARE", "WELL", "0 0 100 0.3",
                             "RESI 600", "BOUN 1", "RETU", "RETU"});
  EXPECT_EQ(BNNPOLY(), 0);
  EXPECT_TRUE(contains(out, "+++YOU MUST SET THE BOUNDING POLYGON OF THE ELEMENT FIRST+++"));
  EXPECT_EQ(WARELTAB.nbw, 0);
}

}  // namespace
}  // namespace polygon_test
