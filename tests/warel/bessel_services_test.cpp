// The Bessel-well elements' services: CHECK WARE EXAC with its listings,
// point queries and derivative tests, the summary, and the solution-file
// record.
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "engine/check/check.h"
#include "engine/check/check_warel.h"
#include "engine/command/units.h"
#include "engine/command/workers.h"
#include "engine/output/draw.h"
#include "engine/output/grid.h"
#include "engine/numeric/numeric.h"
#include "engine/output/records.h"
#include "tests/warel/warel_fixture.h"

using namespace nuvek;

namespace warel_test {
namespace bessel_services_test {

// Refusal line of the check. The tests compare its exact text, so a changed message in the engine
// has to be changed here too.
constexpr const char* kMissing = "+++ILLEGAL OR MISSING PARAMETERS IN BESSEL-WELL-CHECK+++";
constexpr const char* kNeedRange = "+++YOU MUST SET THE RANGE FIRST FOR THIS COMMAND+++";

// Listing numbers stand in fixed-width fields, so an expected line is built by joining E() results
// with no separator between them.
std::string E(double v) { return fmt::pew(v, 13, 5); }

// The layer number takes four places, so layer 1 gives "Layer=   1,  Top". The six backslashes in
// the source are three in the printed line.
std::string bannerHead(int layer = 1, const std::string& face = "Top") {
  return "\\\\\\  Module=CHECK; Layer=" + fmt::iw(layer, 4) + ",  " + face + "   Level=2  Routine=WAREL-CHECK    ///";
}

// The numbers of a listing line after its text head.
std::vector<double> numbers(const std::string& line, std::size_t from) {
  std::vector<double> v;
  // The line must be at least as long as its head, since substr throws otherwise. Callers test the
  // head first and pass its length, 8 for "CW,CDER ".
  std::istringstream in(line.substr(from));
  // Splits at white space. Two fields that touch would come out as one word, and a word that is no
  // number would count as 0, so callers check how many values they got.
  for (std::string w; in >> w;) v.push_back(std::strtod(w.c_str(), nullptr));
  return v;
}

// Each test starts from the empty state that SetUp leaves and enters its own element. Element,
// range and switches live in the engine's global tables (BWTAB, CKWAREL) and last from one check()
// call to the next within a test, so the order of the calls matters.
class BesselServices : public WarelTest {
 protected:
  void SetUp() override {
    WarelTest::SetUp();
    int mode = 1;
    GUENTRY(mode);
    // Discards what the set-up printed, so that lines taken later belong to the test alone.
    console_shell::takeLines();
  }
  // One element entered through the manual level: Lambda 2, the side from
  // (0,0) to (14,0), the well at (5,3) of discharge 1 and radius 0.2.
  void enter(const std::string& pos = "TOP") {
    // Lambda 2 is the source of the factor 0.5 = 1/Lambda in the expected values below. The final
    // RETU leaves the manual level.
    ware({"MANU", pos, "LAMB 2", "BOUN", "0 0", "14 0", "GIVE", "5 3 1 0.2 [B1]", "RETU"});
  }
  Lines check(const Lines& lines) { return nuvek_test::runCommand(CKWARELCHECK, lines); }
  Lines run(const Lines& lines) { return runMain(lines); }
  static const std::string* lineStarting(const Lines& out, const std::string& head) {
    for (const auto& l : out)
      if (l.rfind(head, 0) == 0) return &l;
    return nullptr;
  }
};

TEST_F(BesselServices, BannerAndRange) {
  enter();
  check({"RANG 0"});
  EXPECT_EQ(CKWAREL.bwFirst, 1);
  EXPECT_EQ(CKWAREL.bwRangeSet, LTRUE);
  // One run, so every command works on the range and face left by the one before it: the range is
  // valid for BVAL, refused at RANG 2, and refused again after BOTT.
  const Lines out = check({"RANG 0 1", "BVAL", "RANG 2", "WELL", "DISC", "BOTT", "RANG 1"});
  EXPECT_TRUE(contains(out, bannerHead()));
  EXPECT_TRUE(contains(out, bannerHead(1, "Bot")));
  EXPECT_TRUE(contains(out, "<SUMMARY><LAYER>(NR)<RANGE>(NR1)[NR2]<WELL><BOUNDARY><BVAL><LAYOUT><PAGE>"));
  EXPECT_TRUE(contains(out, "<RETURN><TOP><BOTTOM>"));
  // RANG 0 starts at 1.
  EXPECT_TRUE(contains(out, "ELEMENT NUMBER    1 LAMBDA= " + E(2.0) + "[B1]"));
  // Beyond the count the range stays unset; DISC lists from 2, so nothing.
  EXPECT_TRUE(contains(out, "+++START ADDRESS OUT OF RANGE, THERE ARE      1 SUCH WARELS+++"));
  EXPECT_TRUE(contains(out, kNeedRange));
  EXPECT_EQ(count(out, "LAYER    1 Top EL    1 DISCHARGE " + E(-1.0) + " [B1]"), 0);
  // No element at the bottom face.
  EXPECT_TRUE(contains(out, "+++START ADDRESS OUT OF RANGE, THERE ARE      0 SUCH WARELS+++"));
  EXPECT_EQ(CKWAREL.bwRangeSet, LFALSE);
  // Back at the top face, an end beyond the count is reported, and a plain RANG 1 then gives DISC
  // a range to list. The well entered with discharge 1 is listed with -1.
  const Lines end = check({"TOP", "RANG 1 3", "RANG 1", "DISC"});
  EXPECT_TRUE(contains(end, "+++END ADDRESS OUT OF RANGE, THERE ARE      1 SUCH WARELS+++"));
  EXPECT_TRUE(contains(end, "LAYER    1 Top EL    1 DISCHARGE " + E(-1.0) + " [B1]"));
}

TEST_F(BesselServices, RangeListings) {
  enter();
  const Lines out = check({"RANG 1", "WELL", "BOUN", "FAR", "SING"});
  EXPECT_TRUE(contains(out, "LAYER NR=    1 ELEMENT AT    Top ELEMENT NR.    1 [B1]"));
  EXPECT_TRUE(contains(out, "XWELL,YWELL,Q,RADIUS " + E(5) + E(3) + E(1) + E(0.2f)));
  EXPECT_TRUE(contains(out, "ELEMENT NUMBER    1  [B1]"));
  EXPECT_TRUE(contains(out, "NODE NR.    2 X= " + E(14) + " Y= " + E(0)));
  // The local coordinate -1 is the start of the side, which is corner 1 at (0,0).
  EXPECT_TRUE(contains(out, "XS,xs,ys " + E(-1) + E(0) + E(0)));
  // The side's portion ends where it leaves the cut-off circle.
  EXPECT_LT(BWTAB.xb[0][0], 1.0);
  EXPECT_TRUE(contains(out, "XE,xe,ye " + E(BWTAB.xb[0][0]) + E(BWTAB.zb[0][0].real()) + E(BWTAB.zb[0][0].imag())));
  EXPECT_TRUE(contains(out, "RADIUS/L, NR. TERMS:  " + E(2.5) + "    13"));
  EXPECT_TRUE(contains(out, "RADIUS/L, NR. TERMS:  " + E(0.1) + "    14"));
  EXPECT_EQ(count(out, "SIDE NR , EL. NUMBER:    2   1"), 2);
  // Listings count elements, sides and terms from 1 and the tables from 0: term 1 of side 1 is
  // fc[0][0][0], and term 14 of side 2 below is [0][1][13].
  EXPECT_TRUE(contains(out, "TERM NR , COEFFICIENT    1  " + E(BWTAB.fc[0][0][0].real()) + E(BWTAB.fc[0][0][0].imag())));
  EXPECT_TRUE(contains(out, "TERM NR,COEFFS 1&2  14  " + E(BWTAB.ca[0][1][13].real()) + E(BWTAB.ca[0][1][13].imag()) +
                                E(BWTAB.cb[0][1][13].real()) + E(BWTAB.cb[0][1][13].imag())));
}

TEST_F(BesselServices, PointQueries) {
  enter();
  const double om = 0.5;
  const cd corner(0, 0);  // a corner counts as inside
  // The distance from the corner to the well is sqrt(25 + 9) = 5.831, so the Bessel function is
  // taken at 0.5 * 5.831 = 2.915.
  const double r = std::abs(corner - cd(5, 3));
  const Lines out = check({"PHII 0 0", "D2PH 0 0", "LI2P 0.5 0", "DENS 3 0.5 2", "ALPH 1 3 2", "BETA 2 14"});
  const double leak = BWWELLLEAK(corner, 1);
  // PHII lists the leakage divided by om squared, here four times the value of BWWELLLEAK, while
  // D2PH lists that value undivided.
  EXPECT_TRUE(contains(out, "NR    1 X " + E(0) + " Y " + E(0) + " PHII " + E(BWK0W(om * r)) + " LEAK " +
                                E(leak / (om * om))));
  EXPECT_TRUE(contains(out, "EL. NR.= " + fmt::iw(1, 4) + " X= " + E(0) + " Y= " + E(0) + " D2PHII= " + E(leak)));
  // The query without a count ran with 100 terms. The expected value has to use the same number,
  // because the series is cut off there.
  BWTAB.terms = 100;
  EXPECT_TRUE(contains(out, "X,Y,N  " + E(0.5) + E(0) + " 100"));
  cd li2;
  BWDILOG(li2, 0.5);
  // Ties the function to the known Li2(0.5) first. The listing is then compared with the same
  // function, which alone would not show a wrong value.
  EXPECT_NEAR(li2.real(), 0.5822405264650, 1e-5);
  EXPECT_TRUE(contains(out, "LI2  S " + E(li2.real()) + E(li2.imag())));
  const cd g = BWSIDEFUN({3, 0.5}, 2, 1);
  EXPECT_TRUE(contains(out, "EL NR =    1 SIDE NR=    2 X= " + E(3) + " Y= " + E(0.5)));
  EXPECT_TRUE(contains(out, "LAMBDA= " + E(g.real()) + " MU= " + E(g.imag())));
  // IEN below IST counts as IST.
  EXPECT_EQ(count(out, "ELEMENT NR. =    1 SIDE NR =    1"), 1);
  // ALPH 1 3 2 asks for side 1 from term 3 to term 2 and gets term 3 alone, held at index 2. The
  // check for term 2 below makes sure the list does not run backwards.
  EXPECT_EQ(count(out, "I,ALFA1,ALFA2    3" + E(BWTAB.pn14a[0][0][2].real()) + E(BWTAB.pn14a[0][0][2].imag()) +
                           E(BWTAB.pn13[0][0][2].real()) + E(BWTAB.pn13[0][0][2].imag())),
            1);
  EXPECT_EQ(count(out, "I,ALFA1,ALFA2    2"), 0);
  EXPECT_TRUE(contains(out, "I, BETA(I)   14  " + E(BWTAB.pn14b[0][1][13].real()) + E(BWTAB.pn14b[0][1][13].imag())));
}

TEST_F(BesselServices, QueriesThatNameNothingAreRefused) {
  // Without an element, beyond the sides or the coefficients, and a TEST
  // before any step.
  const Lines none = check({"PHII 1 2", "DENS 1 2", "ALPH 1 1", "TEST 1 2 0.01"});
  // Every one of the four is refused, the TEST too although it names a step. That step is not
  // kept: the TEST without one further down is still refused.
  EXPECT_EQ(count(none, kMissing), 4);
  enter();
  // The boundary has two sides, so side 3 is refused. ALPH ends at coefficient 13 and BETA at 14,
  // which is why 14 fails for the one and 15 for the other.
  const Lines out = check({"DENS 1 2 3", "ALPH 3 1", "ALPH 1 0", "ALPH 1 14", "BETA 1 15", "TEST 1 2", "TEST 1 2 0.1 3"});
  EXPECT_EQ(count(out, kMissing), 7);
  // A refused query must not leave part of its listing behind.
  EXPECT_EQ(count(out, "ELEMENT NR. =    1 SIDE NR =    1"), 0);
  EXPECT_EQ(count(out, "CW,CDER "), 0);
}

TEST_F(BesselServices, DerivativeTestsAgreeWithTheirDifferences) {
  enter();
  // The side dilogarithm's derivative is five terms of its series: compared
  // next to the well's local point only. The other four are closed forms.
  const cd a = BWTAB.szw[0][0];
  // The point goes through the command line as text, so it is rounded to six decimals. That is
  // fine beside an offset of 0.01 from the well.
  const std::string nearWell = fmt::fw(a.real() + 0.01, 10, 6) + " " + fmt::fw(a.imag(), 10, 6);
  const Lines out = check({"TEST 0.5 0.5 0.00001", "TEST 0.9 -0.3 0.00001 2", "TEST " + nearWell + " 0.00001"});
  int cw = 0, dd = 0;
  for (const auto& l : out) {
    if (l.rfind("CW,CDER ", 0) == 0) {
      const auto v = numbers(l, 8);
      ASSERT_EQ(v.size(), 4u);
      if (cw % 4 != 0 || cw == 8) {
        // The tolerance is relative for values above 1 and absolute below, so small values do not
        // ask for more digits than a difference quotient gives.
        EXPECT_NEAR(v[0], v[2], 2e-3 * std::max(1.0, std::abs(v[0]))) << l;
        EXPECT_NEAR(v[1], v[3], 2e-3 * std::max(1.0, std::abs(v[1]))) << l;
      }
      ++cw;
    } else if (l.rfind("DD,DDER ", 0) == 0) {
      const auto v = numbers(l, 8);
      ASSERT_EQ(v.size(), 2u);
      EXPECT_NEAR(v[0], v[1], 1e-3 * std::max(1.0, std::abs(v[0]))) << l;
      ++dd;
    }
  }
  // Three tests of four lines each. Without these counts the loop would pass on output that holds
  // no such line.
  EXPECT_EQ(cw, 12);
  EXPECT_EQ(dd, 3);
  // The step is kept to single precision, so it equals the float nearest to 0.00001 and not the
  // double.
  EXPECT_EQ(CKWAREL.bwDelta, 0.00001f);
}

TEST_F(BesselServices, JumpTakesTheBesselTermOutOfThePotentialOnly) {
  enter();
  const cd z(0.0, 0.0);  // a corner: inside, within the cut-off
  cd w0, d0;
  BWPOT(w0, 1, z);
  BWDIS(d0, 1, z + 1e-3);
  check({"JUMP ON"});
  EXPECT_EQ(BWTAB.jump, LTRUE);
  cd w1, d1;
  BWPOT(w1, 1, z);
  BWDIS(d1, 1, z + 1e-3);
  // What the switch removes is the well's strength times the Bessel function at r/Lambda = 2.915.
  EXPECT_NEAR((w0 - w1).real(), BWTAB.s[0] * BWK0W(0.5 * std::abs(z - cd(5, 3))), 1e-12);
  // Exact equality is meant: the switch must not enter the computation of the discharge at all.
  EXPECT_EQ(d0, d1);
  check({"JUMP OFF"});
  EXPECT_EQ(BWTAB.jump, LFALSE);
}

TEST_F(BesselServices, ApproximateNestsTheWellAreaCheck) {
  const Lines out = check({"APPR", "RETU"});
  const auto first = std::find(out.begin(), out.end(), bannerHead());
  ASSERT_NE(first, out.end());
  // Searching on from the first banner checks the order: outer banner, nested banner, and the
  // outer one again after RETU.
  const auto nested = std::find(first, out.end(),
                                "\\\\\\  Module=CHECK; Layer=   1 Level=2 Routine= Well Area Element Check///");
  ASSERT_NE(nested, out.end());
  EXPECT_NE(std::find(nested, out.end(), bannerHead()), out.end());
}

TEST_F(BesselServices, GridsOnWorkerThreadsEqualTheSerialFill) {
  // The side kernels' scratch and the inside cache are per thread: grids
  // across the element's sides and end rings come out bit for bit.
  enter();
  auto fill = [](GridValue f, int threads) {
    nv::WORKERS.THREADS = threads;
    PLOTSTATE.x1 = -5.0f;
    PLOTSTATE.y1 = -8.0f;
    PLOTSTATE.x2 = 20.0f;
    PLOTSTATE.y2 = 10.0f;
    PLOTSTATE.nx = 51;
    // The buffer is larger than the grid of 51 columns. The same start value in both runs keeps
    // cells that are not filled from differing.
    std::vector<float> grid(60 * 60, -7.0f);
    int ld = 0, N = 60;
    // GRSIZE has to come before GRFILL, which works with the ld it leaves.
    GRSIZE(grid.data(), ld, N);
    GRFILL(grid.data(), ld, f);
    return grid;
  };
  for (GridValue f : {FEPHICB, FEQXCB, FELEAKCB}) {
    const std::vector<float> serial = fill(f, 1);
    const std::vector<float> parallel = fill(f, 4);
    // Comparing bytes is stricter than comparing values: 0.0 and -0.0 would count as different.
    EXPECT_EQ(std::memcmp(serial.data(), parallel.data(), serial.size() * sizeof(float)), 0);
  }
}

TEST_F(BesselServices, DrawingOutlinesTheBoundaryAndTheCutOffCircle) {
  enter();
  ware({"MANU", "DRAW ON"});
  auto strokes = [](int layer) {
    // Recording is on only around BWDRAW and starts from an empty list, so the counts belong to
    // this one call.
    console_shell::state().recordDrawing = true;
    console_shell::state().drawing.clear();
    BWDRAW(layer);
    console_shell::state().recordDrawing = false;
    int moves = 0, draws = 0, circles = 0;
    for (const auto& d : console_shell::state().drawing) {
      moves += d.rfind("move ", 0) == 0;
      draws += d.rfind("draw ", 0) == 0;
      circles += d.rfind("circle ", 0) == 0;
    }
    return std::vector<int>{moves, draws, circles};
  };
  // The pen goes to corner 1 and draws to corners 1, 2 and 1 again.
  EXPECT_EQ(strokes(1), (std::vector<int>{1, 3, 1}));
  // The element lies in layer 1, so layer 2 draws nothing.
  EXPECT_EQ(strokes(2), (std::vector<int>{0, 0, 0}));
}

TEST_F(BesselServices, Summary) {
  const Lines empty = check({"SUMM"});
  EXPECT_TRUE(contains(empty, "MAXIMUM NUMBER OF ELEMENTS=     1 EACH WITH A MAX OF     1 SIDES"));
  EXPECT_FALSE(contains(empty, "TOTAL NUMBER OF WELL-AREA ELEMENTS ON THE UPPER BOUNDARY OF"));
  enter("BOTT");
  // Drops the lines of the entry, because the summary is compared as a whole and not searched.
  console_shell::takeLines();
  WASUMM();
  const Lines out = console_shell::takeLines();
  EXPECT_EQ(out, (Lines{"WELL-AREA ELEMENT SUMMARY:", "MAXIMUM NUMBER OF ELEMENTS=     1 EACH WITH A MAX OF     1 SIDES",
                        "TOTAL NUMBER OF WELL-AREA ELEMENTS ON THE LOWER BOUNDARY OF", "LAYER    1 IS     1"}));
}

// ---------------------------------------------------------------------------
// Solution file
// ---------------------------------------------------------------------------

TEST_F(BesselServices, SolutionFileRestoresTheElementBitForBit) {
  enter();
  ASSERT_EQ(BWTAB.n, 1);
  // A copy by value, taken before the reset empties BWTAB.
  const BwTable table = BWTAB;
  const cd z(3.0, 1.5);
  cd before;
  BWPOT(before, 1, z);
  run({"SAVE", "S", "bw", "RESE", "YES"});
  // Shows that the reset took effect, so that what is found later can only come from the file.
  EXPECT_EQ(BWTAB.n, 0);
  const Lines out = run({"READ", "S", "bw"});
  EXPECT_TRUE(contains(out, "SOLUTION FILE HAS BEEN READ"));
  // What the manual level keeps apart from the record (the boundary being
  // entered, Lambda, the level's layer) and the switches are not moved.
  BwTable restored = BWTAB;
  restored.omega = table.omega;
  restored.ncbuf = table.ncbuf;
  std::memcpy(restored.cbuf, table.cbuf, sizeof table.cbuf);
  restored.bndSet = table.bndSet;
  restored.bndLines = table.bndLines;
  restored.level = table.level;
  restored.circle = table.circle;
  // Covers the whole table. A new member that the reset changes must go into the record or be
  // copied above, or this fails.
  EXPECT_EQ(std::memcmp(&restored, &table, sizeof table), 0);
  cd after;
  // Evaluated from BWTAB as read, since the members were put back in the copy only.
  BWPOT(after, 1, z);
  EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0);
  EXPECT_EQ(BWTAB.bndSet, LFALSE);
}

TEST_F(BesselServices, SolutionFileOfTooManyElementsOrSidesIsRefused) {
  constexpr int kUnit = 78;
  struct Case {
    std::vector<int> counts;
    Lines message;
  } cases[] = {
      {{2},
       {"+++NUMBER OF BESSEL-WELL ELEMENTS READ FROM RESTART FILE IS    2",
        "AND EXCEEDS MAXIMUM ALLOWABLE NUMBER (   1); I/O ABORTED+++"}},
      {{1, 3}, {"+++ELEMENT    1 HAS    3 SIDES, WHICH EXCEEDS THE MAXIMUM OF    2"}},
      {{1, -1}, {"+++INVALID BESSEL-WELL RECORD IN SOLUTION FILE; I/O ABORTED+++"}},
  };
  for (const Case& c : cases) {
    // A record that begins with the counts.
    ASSERT_EQ(lu::openUnit(kUnit, std::string("counts.sol"), LuStatus::UNKNOWN, LuForm::UNFORMATTED), 0);
    int dir = RSWRITE, unit = kUnit, status = 0;
    RSBUFBEGIN(dir, unit, status);
    std::vector<int> items = c.counts;
    // Pads the record with zeros to 16 integers, so {1, 3} is written as 1, 3, 0, 0 and so on.
    // Reading past the counts then meets zeros and not the end of the data.
    items.resize(16, 0);
    int n = static_cast<int>(items.size());
    RSBUFI4(items.data(), n, unit, dir, status);
    RSBUFEND(dir, unit, status);
    lu::closeUnit(kUnit, false);
    // Stops here if writing failed, so that the status checked below comes from reading.
    ASSERT_EQ(status, 0);
    ASSERT_EQ(lu::openUnit(kUnit, std::string("counts.sol"), LuStatus::OLD, LuForm::UNFORMATTED), 0);
    dir = RSREAD;
    RSBUFBEGIN(dir, unit, status);
    console_shell::takeLines();
    RSBESSELIO(dir, unit, status);
    const Lines out = console_shell::takeLines();
    RSBUFEND(dir, unit, status);
    lu::closeUnit(kUnit, false);
    // The status is looked at after RSBUFEND, which is handed the same variable, so the refusal
    // has to survive the closing of the buffer.
    EXPECT_EQ(status, -2) << c.counts.size();
    EXPECT_EQ(out, c.message);
    EXPECT_EQ(BWTAB.n, 0);
  }
}

}  // namespace bessel_services_test

namespace bessel_services_test {

// The program itself: help of the manual level and of the check, a page and
// a layout that waits for a line.
TEST(BesselConsole, HelpPageAndLayout) {
  // HELP is given twice, in the manual level and in the check. The line after LAYO is the one it
  // waits for.
  const Lines script = {"WARE", "MANU", "HELP", "LAMB 2", "BOUN", "0 0", "14 0", "GIVE", "5 3 1", "RETU", "RETU",
                        "CHEC", "WARE", "EXAC", "HELP", "PAGE", "LAYO", "any line", "RETU", "RETU", "RETU", "STOP"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines manual = nuvek_test::helpLines("ZyWlArIn.hlp");
  const Lines check = nuvek_test::helpLines("ZyWlArChck.hlp");
  // An empty help text would make the comparisons below pass without comparing anything.
  ASSERT_FALSE(manual.empty());
  ASSERT_FALSE(check.empty());
  // Finds occurrence n of an echoed input line, counted from 0. Each further search starts one
  // past the last hit, so the earlier occurrences must exist; the first HELP is asserted before
  // the second is looked for.
  auto after = [&](const std::string& echo, int n) {
    auto at = t.out.begin();
    for (int k = 0; k <= n; ++k) at = std::find(k == 0 ? at : at + 1, t.out.end(), echo);
    return at;
  };
  auto help1 = after("HELP", 0);
  ASSERT_NE(help1, t.out.end());
  EXPECT_TRUE(std::equal(manual.begin(), manual.end(), help1 + 1));
  auto help2 = after("HELP", 1);
  ASSERT_NE(help2, t.out.end());
  EXPECT_TRUE(std::equal(check.begin(), check.end(), help2 + 1));
  const std::string banner = "\\\\\\  Module=CHECK; Layer=   1,  Top   Level=2  Routine=WAREL-CHECK    ///";
  auto layo = after("LAYO", 0);
  ASSERT_NE(layo, t.out.end());
  // The layout prints no banner until its line has come: the echo of that line follows LAYO
  // directly, and the banner comes after it. PAGE shows the banner at once.
  EXPECT_EQ(*(layo + 1), "any line");
  EXPECT_EQ(*(layo + 2), banner);
  auto page = after("PAGE", 0);
  ASSERT_NE(page, t.out.end());
  EXPECT_EQ(*(page + 1), banner);
}

}  // namespace bessel_services_test
}  // namespace warel_test
