// CHECK DROO and CHECK DOUB through the headless console and in-process:
// banners, ranges, listings, summaries, refusals and the test of a changed
// doublet strength.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/elements/doublets.h"
#include "engine/elements/droots.h"
#include "tests/check/check_support.h"
#include "tests/solver/solver_fixture.h"

using namespace nuvek;

namespace {

using check_test::E;
using check_test::Expect;
using check_test::kRange;
using check_test::layerOne;
using check_test::Lines;
using check_test::operator+;

// The layer is right-aligned in four columns. The loop prints this banner again after each
// command, refused ones included, so the tests append it to each command's output.
Lines drBanner(int layer) {
  return {"\\\\\\  Module=CHECK; Layer=" + fmt::iw(layer, 4) + "   Level=2    Routine=DOUBLE-ROOT CHECK ///",
          "<SUMMARY><LAYER>(NR)<RANGE>(<TYPE>EL1)[EL2]<ENDS><CONTROL>",
          "<POLES><BVAL><0VAR><PVAR><LAYOUT><PAGE><HELP><RETURN>"};
}

Lines dbBanner(int layer) {
  return {"\\\\\\  Module=CHECK; Layer=" + fmt::iw(layer, 4) + "   Level=2    Routine=DOUBLET CHECK     ///",
          "<SUMMARY><LAYER>(NR)<RANGE>(nr1)[nr2]<HELP><RETURN><PROPERTIES><NODES>", "<CONTROL>"};
}

// The lines from the check loop's keyword to the RETU that leaves it.
Lines loop(const nuvek_test::Transcript& t, const std::string& keyword) {
  // Starting at CHEC passes over a DROO typed earlier to enter elements, so the keyword found next
  // is the one inside CHECK.
  Lines l = check_test::from(t, "CHEC");
  l = Lines(std::find(l.begin(), l.end(), keyword), l.end());
  const auto end = std::find(l.begin(), l.end(), "RETU");
  // The RETU itself is kept. Without one the rest of the transcript is returned, because end + 1
  // would step past the end.
  return Lines(l.begin(), end == l.end() ? end : end + 1);
}

TEST(DoubleRootCheck, RangesListingsAndRefusals) {
  // Elements are numbered in the order of entry: the crack is 1, the canals 2 and 3, the leaky
  // walls 4 to 6 and the drain 7. RANG counts within a type, so LEAK 1 2 becomes 3 + 1 = 4 to 3 +
  // 2 = 5.
  const Lines model = layerOne("1000 0 20") +
                      Lines{"DROO", "CRAC", "0 0 10 0 5 1 0.3 [k]", "CANA", "0 10 10 10 12", "0 20 10 20 12",
                            "LEAK", "0 30 10 30 2 1 0.3", "0 40 10 40 3 2 0.4", "0 50 10 50 4 1 0.3", "DRAI",
                            "0 60 10 60", "RETU"};
  const Lines script = model + Lines{"CHEC", "DROO", "CONT", "ENDS", "RANG LEAK 1 2", "BVAL", "RANG CANA 3",
                                     "RANG DRAI 1", "BVAL", "RANG CRAC 1", "ENDS", "POLE", "0VAR", "RANG FOO 1",
                                     "RETU", "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  Expect e;
  e << "DROO" << drBanner(1);
  e << "CONT" << "+++YOU MUST SET THE RANGE FIRST FOR THIS COMMAND+++" << drBanner(1);
  e << "ENDS" << kRange << drBanner(1);
  // Leaky walls are elements 4 to 6 after the crack and the two canals.
  e << "RANG LEAK 1 2" << "LAYER=    1  TYPE=LEAKY W  START NR=   4   END NR=   5" << drBanner(1);
  // The three numbers typed after a wall's end points come back in the same order: resistance,
  // width, porosity.
  e << "BVAL" << "LAYER NUMBER    1"
    << "LABEL            EL NR        RESISTANCE         WIDTH      POROSITY"
    << "                     4    " + E(2) + E(1) + E(0.3) << "                     5    " + E(3) + E(2) + E(0.4)
    << drBanner(1);
  e << "RANG CANA 3" << "+++ STARTING ADDRESS OUT OF RANGE +++" << drBanner(1);
  e << "RANG DRAI 1" << "LAYER=    1  TYPE=DRAIN    START NR=   7   END NR=   7" << drBanner(1);
  e << "BVAL" << "LAYER NUMBER    1" << drBanner(1);
  e << "RANG CRAC 1" << "LAYER=    1  TYPE=CRACK    START NR=   1   END NR=   1" << drBanner(1);
  e << "ENDS" << "LAYER NUMBER    1" << "[k]               EL NR=   1:"
    << "XSTART=" + E(0) + "  YSTART=" + E(0) << "XEND=  " + E(10) + "  YEND  =" + E(0) << drBanner(1);
  e << "POLE" << "LAYER NUMBER    1" << drBanner(1);
  // The script has no SOLV, so the crack's coefficient is still zero.
  e << "0VAR" << "LAYER NUMBER    1" << "CENTRAL POLYNOMIAL COEFFICIENTS FOR EL NR    1  [k]" << E(0) << drBanner(1);
  e << "RANG FOO 1" << "+++ ILLEGAL COMMAND IN DRCHECK +++" << drBanner(1);
  e << "RETU";
  EXPECT_EQ(loop(t, "DROO"), e.lines);
}

TEST(DoubleRootCheck, SummaryPolesAndTheirCoefficients) {
  // The first check runs before an element exists and asks only for the summary. POLE 2 3 and CONT
  // 7 are typed before the wall they apply to; the heading expected below shows its two poles of
  // order three.
  const Lines script = layerOne("1000 0 20") +
                       Lines{"CHEC", "DROO", "SUMM", "RETU", "RETU", "DROO", "POLE 2 3", "CONT 7", "LEAK",
                             "0 0 10 0 2 1 0.3", "RETU", "SOLV", "CHEC", "DROO", "RANG LEAK 1", "POLE", "PVAR",
                             "RETU", "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  EXPECT_EQ(loop(t, "DROO"),
            (Lines{"DROO"} + drBanner(1) + Lines{"SUMM", "MAXIMUM NUMBER OF DOUBLE-ROOT ELEMENTS:  10"} + drBanner(1) +
             Lines{"RETU"}));
  const Lines l = check_test::from(t, "RANG LEAK 1");
  // A line that is not found gives the size of l, so the size assertions below fail for a missing
  // line as well as for a listing cut short, before l is indexed.
  const auto at = [&](const std::string& s) { return std::find(l.begin(), l.end(), s) - l.begin(); };
  const std::string head = "                  EL NR=   1  NR.POLES=   2  ORDER OF POLES=   3";
  // POLE: the distance, then both poles on the real axis at 0.5 R and -0.5 R.
  const auto p = at("POLE");
  ASSERT_LT(p + 8, static_cast<long>(l.size()));
  EXPECT_EQ(l[p + 2], head);
  EXPECT_EQ(l[p + 3], "DISTANCE FROM BOUNDARY IN REFERENCE PLANE=" + E(0.5));
  EXPECT_EQ(l[p + 5], "              CDELTA=" + E(1) + E(0));
  // The first 21 characters are the text up to the equals sign. This pole is read back as numbers
  // because its imaginary part may be a rounding residue near zero instead of an exact zero.
  const auto last = check_test::numbers(l[p + 7], 21);
  ASSERT_EQ(last.size(), 2u);
  EXPECT_EQ(last[0], -1.0);
  EXPECT_NEAR(last[1], 0.0, 1e-6);
  // PVAR: under each pole its three coefficients, two to a line.
  const auto v = at("PVAR");
  ASSERT_LT(v + 8, static_cast<long>(l.size()));
  EXPECT_EQ(l[v + 2], head);
  for (int pole = 1; pole <= 2; ++pole) {
    // Each pole takes three lines: its number, two coefficients, then one. Pole 1 starts at v + 3
    // and pole 2 at v + 6, ending at v + 8. At 28 characters per coefficient the lengths are 56
    // and 28.
    const long k = v + 3 + 3 * (pole - 1);
    EXPECT_EQ(l[k], "POLE NR " + fmt::iw(pole, 4));
    EXPECT_EQ(l[k + 1].size(), 56u);
    EXPECT_EQ(l[k + 2].size(), 28u);
  }
}

class DoubletCheck : public solver_test::SolverTest {};

// Three layers; two doublets in layer 3.
TEST_F(DoubletCheck, RangesListingsAndRefusals) {
  solver_test::layer(1, 10, 10, 0, 20, {1000, 0});
  solver_test::layer(2, 10, 10, -20, 20, {1000, 0});
  solver_test::layer(3, 10, 10, -40, 20, {1000, 0});
  // Each pair of points is one doublet's start and end. LAYE 1 is typed last, yet the banners
  // expected below show layer 3, where the doublets are.
  run({"DOUB", "LAYE 3", "ELEM", "0 0", "10 0", "10 0", "10 10", "RETU", "LAYE 1"});
  ASSERT_EQ(DBTABLE.COUNT, 2);
  const Lines out = run({"CHEC", "DOUB", "CONT", "PROP", "RANG 4", "PROP", "RANG 1 10", "NODE", "NODE", "TEST 0 5",
                         "SUMM", "FOO", "RETU", "RETU"});
  Expect e;
  e << "DOUB" << dbBanner(3);
  e << "CONT" << "+++ILLEGAL OR MISSING PARAMETERS IN DBCHECK+++" << dbBanner(3);
  e << "PROP" << kRange << dbBanner(3);
  e << "RANG 4" << "+++START ADDRESS OUT OF RANGE, THERE ARE      2 SUCH DOMAINS+++" << dbBanner(3);
  // The refused start leaves a range that is set but empty: PROP prints nothing and no longer asks
  // for one.
  e << "PROP" << dbBanner(3);
  // Here only the end is too large. It is reported and cut to 2, so NODE lists both doublets.
  e << "RANG 1 10" << "+++END ADDRESS OUT OF RANGE, THERE ARE      2 SUCH DOMAINS+++" << dbBanner(3);
  const std::string n1 = "start node:" + check_test::D(0) + check_test::D(0) + " end node:" + check_test::D(10) +
                         check_test::D(0);
  const std::string n2 = "start node:" + check_test::D(10) + check_test::D(0) + " end node:" + check_test::D(10) +
                         check_test::D(10);
  e << "NODE" << n1 << n2 << dbBanner(3) << "NODE" << n1 << n2 << dbBanner(3);
  // Coefficients are counted from 1, so number 0 is refused; the loop at the end of the test shows
  // that nothing was stored.
  e << "TEST 0 5" << "+++ILLEGAL OR MISSING PARAMETERS IN DBCHECK+++" << dbBanner(3);
  e << "SUMM" << "DOUBLET SUMMARY:" << "TOTAL NUMBER OF ELEMENTS :      2"
    << "NUMBER OF ELEMENTS IN LAYER    1 EQUALS      0" << "NUMBER OF ELEMENTS IN LAYER    2 EQUALS      0"
    << "NUMBER OF ELEMENTS IN LAYER    3 EQUALS      2" << dbBanner(3);
  e << "FOO" << "+++ILLEGAL COMMAND IN DBCHECK+++" << dbBanner(3) << "RETU";
  const auto start = std::find(out.begin(), out.end(), "DOUB");
  // If DOUB is missing, both iterators equal out.end(), so the one assertion covers both searches
  // before end + 1 is formed.
  const auto end = std::find(start, out.end(), "RETU");
  ASSERT_NE(end, out.end());
  EXPECT_EQ(Lines(start, end + 1), e.lines);
  for (double c : DBTABLE.COEF[0]) EXPECT_EQ(c, 0.0);
}

// TEST changes a strength coefficient and the doublet's field with it, so
// that CONT shows the heads of the changed strength.
TEST_F(DoubletCheck, TestChangesTheStrengthAndTheField) {
  solver_test::layer(1, 10, 10, 0, 20, {1000, 0});
  run({"DOUB", "ELEM", "0 0", "10 0", "RETU", "SOLV"});
  ASSERT_EQ(DBTABLE.COUNT, 1);
  const dcomplex z(5, 3);
  dcomplex before;
  DBELEMOMEGA(before, 1, z);
  const Lines out = run({"CHEC", "DOUB", "RANG 1", "TEST 2 50", "CONT", "TEST", "RETU", "RETU"});
  // Coefficient 2 at the console is index 1 in the table. The bare TEST typed last has changed
  // neither it nor TESTNR.
  EXPECT_EQ(DBTABLE.COEF[0][1], 50.0);
  EXPECT_EQ(DBCHECKSTATE.TESTNR, 2);
  dcomplex after, terms;
  DBELEMOMEGA(after, 1, z);
  DBELEMOMEGAT(terms, 1, z);
  EXPECT_NE(after, before);
  EXPECT_NEAR(std::abs(after - terms), 0.0, 1e-12);
  // Equal sides (T = 100): the jump 50 X of the potential between the
  // sides at each control point.
  int rows = 0;
  for (const auto& line : out) {
    if (line.rfind("X,Y,HEAD+,HEAD-   ", 0) != 0) continue;
    const auto v = check_test::numbers(line, 18);
    ASSERT_EQ(v.size(), 4u);
    // X runs from -1 to 1 along the doublet: x = 7.5 gives X = 0.5, a jump of 25 in the potential
    // and, with T = 100, a head difference of 0.25. The tolerance leaves room for the rounding of
    // the printed heads.
    const double X = (2.0 * v[0] - 10.0) / 10.0;
    EXPECT_NEAR((v[2] - v[3]) * 100.0, 50.0 * X, 0.02) << line;
    ++rows;
  }
  // The loop skips lines that do not match, so without this count it would pass on an empty
  // listing.
  EXPECT_EQ(rows, 24);
}

}  // namespace

namespace {

class DoubleRootListing : public solver_test::SolverTest {};

// Table data from elsewhere can hold an element without control points, and
// a range can name numbers beyond the table: the listings report or skip,
// and the program goes on.
TEST_F(DoubleRootListing, ListingsStayWithinTheTable) {
  solver_test::layer(1, 10, 10, 0, 20, {1000, 0});
  run({"DROO", "DRAI", "0 0 10 0", "RETU"});
  ASSERT_EQ(DRTABLE.COUNT, 1);
  DRTABLE.NCTRL[0] = 0;
  // The commands run above end with STOP, which closes the console's units, so the direct call
  // needs a fresh console. Taking the lines drops earlier output, and out then holds only what
  // DRCNTRL prints.
  nuvek_test::freshConsole();
  console_shell::takeLines();
  int selector = 0;
  DRCNTRL(selector);
  const Lines out = console_shell::takeLines();
  EXPECT_EQ(solver_test::count(out, "ILLEGAL NR OF CONTROL POINTS IN DRCNTRL"), 1);
  DRTABLE.NCTRL[0] = 1;
  // Only one drain exists, so the range -3 to 40 is cut to it: the end is reported once and ENDS
  // lists element 1 once.
  const Lines listed = run({"CHEC", "DROO", "RANG DRAI -3 40", "ENDS", "0VAR", "CONT", "RETU", "RETU"});
  EXPECT_EQ(solver_test::count(listed, "+++ ENDING ADDRESS OUT OF RANGE +++"), 1);
  EXPECT_EQ(solver_test::count(listed, "                  EL NR=   1:"), 1);
  EXPECT_EQ(solver_test::count(listed, "CONTROL: DROOT FOR DRAIN"), 1);
}

}  // namespace
