// CHECK CURE: banner, the range and its refusals, the node, boundary-value
// and strength listings with trial values, the element diagnostics, the
// summary and the control residuals of each type.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "engine/command/fmt.h"
#include "engine/aquifer/field.h"
#include "engine/curvilinear/cu_internal.h"
#include "engine/curvilinear/curve_field.h"
#include "tests/curvilinear/cu_fixture.h"

using namespace nuvek;

namespace cu_check_test {

using cu_test::cd;
using cu_test::CuTest;
using cu_test::geometry;
using cu_test::headAt;
using cu_test::Lines;
using cu_test::straightTo;
using cu_test::tipTo;
using nuvek_test::Expect;

// These five lines precede each command the menu reads, so the expected listings below put kBanner
// after every echoed command and its messages. The layer in the first line is part of the text, so
// this constant only fits while the menu is on layer 1.
const Lines kBanner = {"\\\\\\  Module=CHECK; Layer=   1     Level=2  Routine=SD/CUREL-CHECK   ///",
                       "<SUMMARY><LAYER>(NR)<LAYOUT><PAGE><HELP><RETURN>",
                       "<RANGE>{<LEAKY>/<IMPERM>/<CRACK>/<DRAIN>/<QDRAIN>/<HEAD>/<GIVEN>/<LDISCH>/",
                       "        <RESISTANCE>/<MRESISTANCE>}STRING1[STRING2]", "<CONTROL><STRENGTH><NODES><BVAL>"};
// NODE and STRE answer with this text when no range is set, whereas CONT has a longer wording of
// its own, spelled out where it is expected.
const std::string kNeedRange = "+++YOU MUST SET THE RANGE FIRST+++";
const std::string kParams = "+++ILLEGAL OR MISSING PARAMETERS IN SD/CUREL-CHECK+++";
// The text ends in two plus signs, not three as in the other messages. The listings are compared
// word for word, so the count matters.
const std::string kIllegal = "+++ILLEGAL COMMAND IN SD/CUREL-CHECK++";

// The order of building fixes the numbers the tests rely on: string 1 is the head string on W with
// nodes 1 to 4, string 2 the head string on R with nodes 5 to 7, and string 3 the impermeable one
// with nodes 8 to 10. RANG counts within a type, so IMPE 1 means string 3.
class CuCheck : public CuTest {
 protected:
  // Two head strings (W: tip, straight, tip; R: two straight elements),
  // DOF 1, and one impermeable string on R.
  void SetUp() override {
    CuTest::SetUp();
    const int w = geometry("W", {0, 0}, {tipTo({10, 0}), straightTo({20, 0}), tipTo({30, 0})});
    const int r = geometry("R", {0, 10}, {straightTo({10, 10}), straightTo({20, 10})});
    ASSERT_TRUE(shellRoad(w, 6, 1, 1.0, {headAt({15, 0}, 10)}));
    ASSERT_TRUE(shellRoad(r, 6, 1, 1.0, {headAt({5, 10}, 12)}));
    ASSERT_TRUE(shellRoad(r, 2, 0, 1.0, {{{5, 10}, {0, 0, 2, 0, 0, 0, 0, 0}}}));
  }
  // Runs one menu session and returns what it printed. The first output() call throws away what
  // the set-up printed, and the added RETU ends the session, so each full listing below closes
  // with that echo.
  Lines check(Lines lines) {
    output();
    lines.push_back("RETU");
    type(lines);
    CUCHECK();
    return output();
  }
};

std::string p16(cd z) { return fmt::pew(z.real(), 16, 8) + fmt::pew(z.imag(), 16, 8); }

TEST_F(CuCheck, RangeAndItsRefusals) {
  // NODE and CONT are given while no valid range exists, so they must stay ahead of RANG HEAD 2,
  // the first entry that is accepted.
  const Lines out = check({"NODE", "RANG HEAD 0", "RANG HEAD 2 9", "RANG LEAK 7", "RANG", "RANG FOO 1", "RANG HEAD x",
                           "CONT", "FOO", "RANG HEAD 2", "LAYE 1", "RANG IMPE 1"});
  Expect e;
  e << kBanner << "NODE" << kNeedRange << kBanner;
  // A single number serves for both ends of the range, as RANG HEAD 2 lists string 2 alone in the
  // control test. For 0 the start is reported as 1 while the end stays 0, which gives the message
  // about their order.
  e << "RANG HEAD 0" << "+++START ADDRESS    1 MUST BE LESS OR EQUAL TO END ADDRESS    0+++" << kBanner;
  e << "RANG HEAD 2 9" << "+++END ADDRESS OUT OF RANGE, THERE ARE      2 SUCH STRINGS+++" << kBanner;
  // With no leaky string at all both ends are out of range, so two messages come before the next
  // banner. RANG HEAD 2 9 gets only one, because start 2 is valid among two head strings.
  e << "RANG LEAK 7" << "+++START ADDRESS OUT OF RANGE, THERE ARE      0 SUCH STRINGS+++"
    << "+++END ADDRESS OUT OF RANGE, THERE ARE      0 SUCH STRINGS+++" << kBanner;
  e << "RANG" << kParams << kBanner;
  e << "RANG FOO 1" << kIllegal << kBanner;
  e << "RANG HEAD x" << kIllegal << kBanner;
  e << "CONT" << "+++YOU MUST SET THE RANGE FIRST FOR THIS COMMAND+++" << kBanner;
  e << "FOO" << kIllegal << kBanner;
  e << "RANG HEAD 2" << kBanner << "LAYE 1" << kBanner << "RANG IMPE 1" << kBanner << "RETU";
  EXPECT_EQ(out, e.lines) << nuvek_test::firstDifference(out, e.lines);
  // The range outlives the menu session in cu::checkRange. The last command, RANG IMPE 1, has
  // replaced the head range, and 2 is the impermeable type.
  EXPECT_EQ(cu::checkRange.TYPE, 2);
  EXPECT_EQ(cu::checkRange.SET, LTRUE);
}

TEST_F(CuCheck, NodesBoundaryValuesAndStrengths) {
  const Lines out = check({"RANG HEAD 1", "NODE", "STRE ENTE 2 5.0", "STRE QENT 7", "STRE TCOE 2 1 0.25",
                           "STRE ENTE 9 1", "STRE TCOE 2 3 1"});
  const std::string head = "LAYER  1 HEAD SINK        STRING #   1 KEY W";
  Expect e;
  // The end nodes are printed without a number. Only the middle element gets an anchor line, at
  // the midpoint (15, 0) of its chord from 10 to 20; the two tips have none.
  e << kBanner << "RANG HEAD 1" << kBanner << "NODE" << head << "                            X               Y"
    << "START  NODE  " + fmt::nx(7) + p16({0, 0}) << "NODE            2   " + p16({10, 0})
    << "ANCHOR POINT    2   " + p16({15, 0}) << "NODE            3   " + p16({20, 0})
    << "END    NODE  " + fmt::nx(7) + p16({30, 0}) << kBanner;
  // Only the total discharge varies, through s2. The node rows are the same in all listings
  // because the 5.0 entered at node 2 stays in place. Strength 1 is blank at both end nodes, since
  // an open head string has no free value there.
  auto strengths = [&](double s2) {
    Lines l = {head, "             NODE      STRENGTH 1      STRENGTH 2",
               "START  NODE " + fmt::nx(7) + fmt::nx(16) + fmt::pew(0.0, 16, 8),
               "NODE           2   " + fmt::pew(5.0, 16, 8) + fmt::pew(5.0, 16, 8),
               "NODE           3   " + fmt::pew(0.0, 16, 8) + fmt::pew(0.0, 16, 8),
               "END    NODE " + fmt::nx(7) + fmt::nx(16) + fmt::pew(0.0, 16, 8),
               "TOTAL DISCHARGE OF STRING:" + fmt::pew(s2, 16, 8)};
    return l;
  };
  // ENTE 2 5.0: the second value repeats the first.
  Lines l = strengths(0.0);
  e << "STRE ENTE 2 5.0" << l << "CHEBYSHEV POLYNOMIAL" << "  ELEMENT  ORDER      COEFFICIENT";
  // One row for each of the three elements, because the string was built with order 1. A higher
  // order in SetUp would add rows here.
  for (int i = 1; i <= 3; ++i)
    e << fmt::nx(1) + fmt::iw(i, 4) + fmt::nx(4) + fmt::iw(1, 4) + fmt::nx(4) + fmt::pew(0.0, 16, 8);
  e << kBanner;
  // QENT changes the total discharge alone; node 2 keeps the values from the entry before.
  l = strengths(7.0);
  e << "STRE QENT 7" << l << "CHEBYSHEV POLYNOMIAL" << "  ELEMENT  ORDER      COEFFICIENT";
  for (int i = 1; i <= 3; ++i)
    e << fmt::nx(1) + fmt::iw(i, 4) + fmt::nx(4) + fmt::iw(1, 4) + fmt::nx(4) + fmt::pew(0.0, 16, 8);
  e << kBanner;
  // TCOE takes element, order and value, so 2 1 0.25 changes only the row of element 2.
  Lines chebyshev = {"CHEBYSHEV POLYNOMIAL", "  ELEMENT  ORDER      COEFFICIENT"};
  for (int i = 1; i <= 3; ++i)
    chebyshev.push_back(fmt::nx(1) + fmt::iw(i, 4) + fmt::nx(4) + fmt::iw(1, 4) + fmt::nx(4) +
                        fmt::pew(i == 2 ? 0.25 : 0.0, 16, 8));
  e << "STRE TCOE 2 1 0.25" << l << chebyshev << kBanner;
  // A node or order outside the string is refused and writes nothing.
  e << "STRE ENTE 9 1" << kParams << l << chebyshev << kBanner;
  // Element 2 exists but order 3 is above the string's order 1. The listing is still printed after
  // a refusal, and its unchanged numbers show that nothing was stored.
  e << "STRE TCOE 2 3 1" << kParams << l << chebyshev << kBanner << "RETU";
  EXPECT_EQ(out, e.lines) << nuvek_test::firstDifference(out, e.lines);
  // Nothing reached the other strings.
  for (int j = CUGETSTRFIRSTEL(2); j < CUGETSTRFIRSTEL(2) + CUGETSTRNUMNODE(2); ++j)
    EXPECT_EQ(CUGETNODESTRG(1, j), 0.0);
  EXPECT_EQ(CUGETSTRQTOT(2), 0.0);
}

TEST_F(CuCheck, BoundaryValuesFunctionsMappingAndCoefficients) {
  const Lines out = check({"RANG IMPE 1", "BVAL", "FUNC 5 3", "FUNC", "LAMB", "COEF"});
  // String 3 in the module, although the menu heads it STRING # 1, its number among the
  // impermeable strings.
  const int c0 = CUGETSTRFIRSTCP(3);
  Expect e;
  // The string has a single data point, at arc length 5 with thickness 2, so interpolation gives
  // thickness 2 at every control point below.
  e << kBanner << "RANG IMPE 1" << kBanner << "BVAL" << "LAYER  1 IMPERMEABLE      STRING #   1 KEY R"
    << "EL.NR. XBOUNDARY   YBOUNDARY    ARCLENGTH   THICKNESS"
    << "   1 " + fmt::pew(5, 12, 4) + fmt::pew(10, 12, 4) + fmt::nx(1) + fmt::pew(5, 12, 4) + fmt::pew(2, 12, 4)
    << "EL.NR.  XCONTROL    YCONTROL    ARCLENGTH   THICKNESS";
  for (int c = c0; c < c0 + CUGETSTRNUMCP(3); ++c) {
    const cd z = CUGETCPPOINT(c);
    // The table stores module-wide element numbers; subtracting the string's first element gives
    // the 1 or 2 that is printed.
    e << fmt::iw(CUGETCPELEMENT(c) - CUGETSTRFIRSTEL(3) + 1, 4) + " " + fmt::pew(z.real(), 12, 4) +
             fmt::pew(z.imag(), 12, 4) + fmt::nx(1) + fmt::pew(CUGETCPARCLEN(c), 12, 4) + fmt::pew(2, 12, 4);
  }
  e << kBanner << "FUNC 5 3";
  const int f = CUGETSTRFIRSTEL(3);
  for (int i = 1; i <= 2; ++i) {
    const int n = f + i - 1;
    const cd z(5, 3);
    cd Z = cu::chordCoordinate(z, n);
    auto pl = [](cd v) { return fmt::ew(v.real(), 13, 5) + fmt::ew(v.imag(), 13, 5); };
    int a = 0, b = 0;
    cd L, D;
    // The integers a and b go through both calls, so CULOGDER has to follow CUELLOG for the same
    // element and point.
    CUELLOG(L, n, Z, Z, a, b);
    CULOGDER(D, n, Z, a, b);
    // Both elements are straight, so the curvature term is zero and LAMBDA equals BIGZ. A curved
    // element would need separate values here.
    e << "COMPUTED VALUES FOR STRING #    1 ELEMENT # " + fmt::iw(i, 4) << "PFPBIGG          = " + pl(0)
      << "LAMBDA:  " + pl(Z) + " AT BIGZ = " + pl(Z) << "LN(Z-1)/(Z+1)    = " + pl(L)
      << "DERIVATIVE OF LN = " + pl(D);
    // The expected values come from the module's own functions, so this part checks labels, order,
    // arguments and number format, not whether the functions themselves are right.
    for (int imu = 1; imu <= 2; ++imu) e << "PFCUBF (IMU=" + std::to_string(imu) + ")   = " + pl(PFCUBF(z, n, imu));
    for (int imu = 1; imu <= 2; ++imu) e << "PFCUBG (IMU=" + std::to_string(imu) + ")   = " + pl(PFCUBG(z, n, imu));
    cd w;
    for (int imu = 1; imu <= 2; ++imu) {
      // PWCUBF and PWCUBG hand their result back through the first argument, unlike the PF
      // functions, so w must be printed before the next call overwrites it.
      PWCUBF(w, z, n, imu);
      e << "PWCUBF (IMU=" + std::to_string(imu) + ")   = " + pl(w);
    }
    for (int imu = 1; imu <= 2; ++imu) {
      PWCUBG(w, z, n, imu);
      e << "PWCUBG (IMU=" + std::to_string(imu) + ")   = " + pl(w);
    }
  }
  e << "COMPUTED VALUES FOR STRING #    1";
  const std::string zero = fmt::ew(0.0, 13, 5) + fmt::ew(0.0, 13, 5);
  // No strength has been entered or solved for, so the string contributes zero potential and zero
  // discharge.
  e << "COMPLEX POTENTIAL = " + zero << "COMPLEX DISCHARGE = " + zero << kBanner;
  e << "FUNC" << kParams << kBanner << "LAMB" << "STRING OPEN TYPE:                T"
    << "STRING DOUBLET TYPE:             T" << "STRING SINK TYPE:                F";
  for (int i = 1; i <= 2; ++i) {
    const int n = f + i - 1;
    // This line shows the string's number within its type, 1, while the next one shows its number
    // in the module, 3. IQELT is the first element because the string has no tip at its start.
    e << "ISTRING,IEL,ELEMENT NUMBER:      1" + fmt::iw(i, 4) + fmt::iw(n, 4)
      << "TIP,STRAIGHT,ISTRING,IQELT:      F   T   3" + fmt::iw(f, 4)
      << "ICUELTPREV,ICUELTNEXT:        " + fmt::iw(CUGETELPREV(n), 4) + fmt::iw(CUGETELNEXT(n), 4) +
             fmt::iw(CUGETELPREV(n + 1), 4) + fmt::iw(CUGETELNEXT(n + 1), 4)
      << "SLOPE OF ELEMENT:             " + fmt::ew(0.0, 14, 6)
      << "BIG G:                        " + fmt::ew(0.0, 14, 6) + fmt::ew(0.0, 14, 6)
      << "DYMIMA:                       " + fmt::ew(0.0, 14, 6)
      << "STRAIGHT LENGTH,ARC LENGTH:   " + fmt::pew(10, 14, 6) + fmt::pew(10, 14, 6)
      << "OVERSPECIFICATION FACTOR:     " + fmt::pew(1, 14, 6);
  }
  e << kBanner << "COEF"
    << "POINTER TO FIRST REAL,COMPLEX:" + fmt::iw(CUGETSTRREALPTR(3), 6) + fmt::iw(CUGETSTRCMPXPTR(3), 6);
  for (int i = 1; i <= 2; ++i) {
    const int n = f + i - 1;
    // The order is 0, as SetUp built this string. The counts 4, 6 and 30 are written out, so a
    // change in the size of the stored totals shows up here.
    e << "IEL,ORDER: " + fmt::iw(i, 6) + fmt::iw(0, 6)
      << "NEAR-FIELD TOTAL POINTER,           COUNT:" + fmt::iw(CUGETNFTOTPTR(n), 6) + fmt::iw(4, 6)
      << "FAR-FIELD CORRECTION TOTAL POINTER, COUNT:" + fmt::iw(CUGETFCTOTPTR(n), 6) + fmt::iw(6, 6)
      << "FAR-FIELD EXPANSION TOTAL POINTER,  COUNT:" + fmt::iw(CUGETFETOTPTR(n), 6) + fmt::iw(30, 6);
  }
  // These totals cover all three strings in the module, not just the one in the range.
  e << "TOTAL NUMBER REAL, COMPLEX:   " + fmt::iw(CUGETNUMREAL(), 6) + fmt::iw(CUGETNUMCMPLX(), 6) << kBanner << "RETU";
  EXPECT_EQ(out, e.lines) << nuvek_test::firstDifference(out, e.lines);
}

TEST_F(CuCheck, SummaryAndControlResidualsOfTheRange) {
  const Lines out = check({"SUMM", "RANG HEAD 2", "CONT"});
  // SUMM works without a range and counts every type: two head strings and one impermeable make
  // the 3 in its first line.
  Expect e;
  e << kBanner << "SUMM" << "TOTAL NUMBER OF CURVILINEAR ELEMENT STRINGS   :   3"
    << "CURVILINEAR ELEMENT SUMMARY - AQUIFER NR    1"
    << "   TYPE LEAKY                                 :   0"
    << "   TYPE IMPERMEABLE                           :   1"
    << "   TYPE CRACK                                 :   0"
    << "   TYPE DRAIN                                 :   0"
    << "   TYPE DISCHARGE SPECIFIED DRAIN             :   0"
    << "   TYPE HEAD SPECIFIED SINK                   :   2"
    << "   TYPE GIVEN DISCHARGE SINK                  :   0"
    << "   TYPE LEFT DISCHARGE SPECIFIED SINK         :   0"
    << "   TYPE RESISTANCE SINK                       :   0"
    << "   TYPE MULTI-RESISTANCE SINK                 :   0" << kBanner;
  e << "RANG HEAD 2" << kBanner << "CONT" << "CONTROL: CURVILINEAR HEAD SPECIFIED SINK"
    << "LAYER  1 STRING #   2 KEY R" << "EL.NR.   XCONTROL     YCONTROL   SPECIFIED HEAD  COMPUTED HEAD";
  const int c0 = CUGETSTRFIRSTCP(2);
  for (int c = c0; c < c0 + CUGETSTRNUMCP(2); ++c) {
    const cd z = CUGETCPPOINT(c);
    // The specified head is 12 at each point, from the string's one data point. Nothing has been
    // solved, so the computed column need not agree with it and is taken from FEHEADD in layer 1
    // at the same point.
    e << fmt::iw(CUGETCPELEMENT(c) - CUGETSTRFIRSTEL(2) + 1, 4) + fmt::nx(2) + fmt::pew(z.real(), 13, 5) +
             fmt::pew(z.imag(), 13, 5) + fmt::nx(2) + fmt::pew(CUGETCPHEAD(c), 13, 5) + fmt::pew(FEHEADD(1, z), 13, 5);
  }
  e << kBanner << "RETU";
  EXPECT_EQ(out, e.lines) << nuvek_test::firstDifference(out, e.lines);
}

// Bad numbers to RANG, LAYE, STRE and FUNC: the menu's message, and no
// value written anywhere.
TEST_F(CuCheck, BadInputIsRefusedAndWritesNothing) {
  // Eight entries lack a value or name something outside string W: FUNC 5, LAYE alone, and the six
  // ENTE and TCOE entries. W has nodes 1 to 4, elements 1 to 3 and order 1, so node 0, element 4
  // and order 0 are all refused.
  const Lines out = check({"RANG HEAD 1", "FUNC 5 x", "FUNC 5", "STRE ENTE", "STRE ENTE x 1 2", "STRE ENTE 0 1 2",
                           "STRE TCOE 1", "STRE TCOE 4 1 2", "STRE TCOE 1 0 2", "STRE FOO", "LAYE X", "LAYE",
                           "RANG HEAD 1 x", "LAYE 9", "NODE", "STRE QENT 3"});
  // Each refused STRE entry prints the parameter line at once; FUNC, LAYE,
  // RANG and the unknown sub-command report theirs before the next banner.
  EXPECT_EQ(nuvek_test::count(out, kParams), 1 + 6 + 1);
  // The four are FUNC 5 x, STRE FOO, LAYE X and RANG HEAD 1 x. A letter in place of a number in
  // STRE ENTE counts as a parameter error instead.
  EXPECT_EQ(nuvek_test::count(out, kIllegal), 4);
  // LAYE 9 is not simply rejected: the message gives the limit and the layer is set to 6, the
  // highest one below it.
  EXPECT_TRUE(nuvek_test::contains(out, "+++LAYER NUMBER MUST BE LESS THAN  7"));
  EXPECT_TRUE(nuvek_test::contains(out, ": IT IS SET TO  6 NOW+++"));
  // NODE and STRE QENT 3 come last, when no range is set any more, so both are turned away and the
  // 3 never reaches a total discharge.
  EXPECT_EQ(nuvek_test::count(out, kNeedRange), 2);
  // Every string is searched, not only the one that was in range, so a value written under a wrong
  // node or element number would be found too.
  for (int s = 1; s <= CUGETNUMSTR(); ++s) {
    const int f = CUGETSTRFIRSTEL(s);
    for (int j = f; j < f + CUGETSTRNUMNODE(s); ++j)
      for (int imu = 1; imu <= 2; ++imu) EXPECT_EQ(CUGETNODESTRG(imu, j), 0.0) << s << " " << j;
    EXPECT_EQ(CUGETSTRQTOT(s), 0.0);
    for (int e = f; e < f + CUGETSTRNUMEL(s); ++e)
      for (int k = 1; k <= CUGETELORDER(e); ++k) EXPECT_EQ(CUGETELCOEF(k, e), 0.0);
  }
  EXPECT_EQ(cu::checkRange.LAYER, 6);
  EXPECT_EQ(cu::checkRange.SET, LFALSE);
}

}  // namespace cu_check_test
