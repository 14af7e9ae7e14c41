// The aquitard check through the console: its banner and top flag, RANG with
// its messages, the listings of coefficients and polygons, the control
// listing with OUTS on and off, the summary, and LAYE trimming the range;
// and the MRES surface following the heads of every solution.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/check/check_support.h"

using namespace nuvek;

namespace {

using namespace check_test;

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

Lines atarBanner(int layer) {
  return {"\\\\\\  Module=CHECK; Layer=" + fmt::iw(layer, 4) + "  Level= " + fmt::iw(2, 4) +
              " Routine=AQUITARD CHECK   ///",
          "<SUMMARY><LAYER>(NR)<TOP><BOTTOM><LKUP>(<ON>/<OFF>)<CONTROL><HELP><RETURN>",
          "<RANGE>(<RRESIS>/<MRESIS>/<LRESIS>/<FHEAD><MFHEAD>,NR1)[NR2]", "<POLYGON><STRENGTHS><OUTSIDE>(<ON>/<OFF>)"};
}

Lines square(const std::string& key, double a, double b) {
  return {"POLY", "INPU " + key, std::to_string(int(a)) + " " + std::to_string(int(a)),
          std::to_string(int(b)) + " " + std::to_string(int(a)), std::to_string(int(b)) + " " + std::to_string(int(b)),
          std::to_string(int(a)) + " " + std::to_string(int(b)), "RETU"};
}

// One layer, k = 10, H = 10, base 0, head 20 at the origin and a uniform
// flow of 1 in x: the head is 20 - x / 100. Aquitard data: two RRES points
// 10 apart (values 1 and 3) and an MRES point with the rows (1, 10), (3, 20)
// in a square of 100, one RRES point on the lower boundary, and one RRES
// point (value 5) in a smaller square inside it.
Lines model() {
  return layerOne("0 0 20") + Lines{"GIVE", "UNIF 1 0", "RETU", "ATAR"} + square("big", 0, 100) +
         Lines{"RRES", "10 10 1 [a]", "20 10 3", "BOTT", "RRES", "30 30 2", "TOP", "MRES", "50 50", "1 10", "3 20",
               "RETU"} +
         square("small", 60, 90) + Lines{"RRES", "70 70 5", "RETU", "SOLV"};
}

std::string row(double x, double y, double given, double computed, const std::string& label = "") {
  return trimmed(E(x) + E(y) + E(given) + E(computed) + label);
}

Lines nodes(double a, double b) {
  Lines l;
  const double xy[4][2] = {{a, a}, {b, a}, {b, b}, {a, b}};
  for (int i = 0; i < 4; ++i)
    l.push_back(trimmed("NODE NR " + fmt::iw(i + 1, 5) + " X " + E(xy[i][0]) + " Y " + E(xy[i][1])));
  return l;
}

Lines aquitardSummary() {
  return {"MAXIMUM NUMBER OF AQUITARD POINTS          :     1000",
          "MAXIMUM NUMBER OF AQUITARD POLYGONS        :      300",
          "MAXIMUM NUMBER OF SIDES PER POLYGON        :      100",
          "MAXIMUM NUMBER OF THE SUM OF POINTS*VALUES :    5000",
          "AQUITARD SUMMARY",
          "TOTAL NUMBER OF AQUITARD DATA POINTS                         :   5",
          "TOTAL NUMBER OF POLYGONS                                     :   2",
          "  IN LAYER    1 WITH RESISTIVITY FOR RES.ELEMENTS AT TOP     :   3",
          "  IN LAYER    1 WITH RESISTIVITIES FOR MR ELEMENTS TOP       :   1",
          "  IN LAYER    1 WITH RESISTIVITY FOR RES.ELEMENTS AT BOTTOM  :   1"};
}

TEST(AquitardCheck, ListingsRangesAndTheControlOfTheFit) {
  const Lines script = model() + Lines{"CHEC", "ATAR", "STRE", "RANG RRES 2 3", "STRE", "TOP", "RANG RRES 1 3", "STRE",
                                       "POLY", "CONT", "OUTS ON", "CONT", "OUTS", "RANG MRES 1", "CONT", "SUMM",
                                       "LAYE 2", "STRE", "RETU", "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  Expect e;
  e << "ATAR" << atarBanner(1);
  e << "STRE" << "+++YOU MUST SET THE RANGE FIRST+++" << atarBanner(1);
  // Until TOP the loop works on the lower boundary, whose list holds one point.
  e << "RANG RRES 2 3" << "+++START ADDRESS OUT OF RANGE, THERE ARE      1 SUCH DATA POINTS+++"
    << "+++END ADDRESS OUT OF RANGE, THERE ARE      1 SUCH DATA POINTS+++" << atarBanner(1);
  e << "STRE" << "RESISTIVITY DATA POINTS ON LOWER BOUNDARY OF LAYER    1"
    << "  NR      X            Y        STRENGTH     DELTA       LABEL"
    << trimmed(fmt::iw(1, 4) + E(30) + E(30) + E(0) + E(0)) << atarBanner(1);
  e << "TOP" << atarBanner(1) << "RANG RRES 1 3" << atarBanner(1);
  e << "STRE" << "R-RESISTIVITY DATA POINTS ON UPPER BOUNDARY OF LAYER    1"
    << "  NR      X            Y        STRENGTH     DELTA       LABEL"
    << fmt::iw(1, 4) + E(10) + E(10) + E(0.1) + E(0) + "[a]" << trimmed(fmt::iw(2, 4) + E(20) + E(10) + E(-0.1) + E(0))
    << trimmed(fmt::iw(3, 4) + E(70) + E(70) + E(0) + E(0)) << atarBanner(1);
  e << "POLY" << "POLYGON NUMBER     1; NUMBER OF SIDES     4 RESISTIVITY " + E(2) << nodes(0, 100)
    << "POLYGON NUMBER     2; NUMBER OF SIDES     4 RESISTIVITY " + E(5) << nodes(60, 90) << atarBanner(1);
  const Lines control = {"CONTROL POINTS FOR AQUITARD DATA POINTS",
                         "RESISTIVITY FOR RESISTANCE ELEMENTS  LAYER=    1 BOUNDARY= TOP",
                         "   XCONTROL     YCONTROL    GIVEN RES.  COMPUTED RES.",
                         row(10, 10, 1, 1, "[a]"),
                         row(20, 10, 3, 3),
                         row(70, 70, 5, 5)};
  e << "CONT" << control << atarBanner(1);
  e << "OUTS ON" << atarBanner(1) << "CONT" << control << atarBanner(1);
  e << "OUTS" << "+++ILLEGAL OR MISSING PARAMETERS IN AQUITARD-CHECK+++" << atarBanner(1);
  // The head at (50, 50) is 19.5: the rows give 1 + 2 * 9.5 / 10.
  e << "RANG MRES 1" << atarBanner(1) << "CONT"
    << Lines{"CONTROL POINTS FOR AQUITARD DATA POINTS",
             "RESISTANCE FOR MULTI-RESISTANCE ELEMENTS  LAYER=    1 BOUNDARY= TOP",
             "   XCONTROL     YCONTROL    GIVEN RES.  COMPUTED RES.", row(50, 50, 2.9, 2.9)}
    << atarBanner(1);
  e << "SUMM" << aquitardSummary() << atarBanner(1);
  // Layer 2 has no such list: the range is cleared.
  e << "LAYE 2" << atarBanner(2) << "STRE" << "+++YOU MUST SET THE RANGE FIRST+++" << atarBanner(2);
  e << "RETU" << checkBanner(1);
  const Lines got = from(t, "ATAR", 1);
  ASSERT_GE(got.size(), e.lines.size());
  EXPECT_EQ(nuvek_test::firstDifference(Lines(got.begin(), got.begin() + static_cast<long>(e.lines.size())), e.lines),
            "");
}

TEST(AquitardCheck, SummaryFirstAndTenthAndThePointQueries) {
  const Lines script = model() + Lines{"CHEC", "SUMM", "RRES 70 70", "MRES 50 50", "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines summ = segment(t.out, "SUMM");
  const Lines a = aquitardSummary();
  ASSERT_GT(summ.size(), 2 * a.size());
  EXPECT_EQ(Lines(summ.begin(), summ.begin() + static_cast<long>(a.size())), a);
  EXPECT_EQ(std::search(summ.begin() + static_cast<long>(a.size()), summ.end(), a.begin(), a.end()) == summ.end(),
            false);
  const Lines rres = segment(t.out, "RRES 70 70");
  ASSERT_GE(rres.size(), 2u);
  EXPECT_EQ(rres[1], fmt::iw(1, 3) + fmt::nx(6) + E(70) + E(70) + E(5));
  const Lines mres = segment(t.out, "MRES 50 50");
  ASSERT_GE(mres.size(), 2u);
  EXPECT_EQ(mres[1], "MULTI-RESISTANCE   " + fmt::nx(14) + D(2.9));
}

// The iteration refits the MRES surface with the heads of each solution:
// lowering the reference head below the first row moves the value at the
// point from 2.9 to the first row's 1.
TEST(AquitardCheck, TheMultiResistanceSurfaceFollowsEverySolution) {
  const Lines script = model() + Lines{"CHEC", "MRES 50 50", "RETU", "REFE", "0 0 5", "RETU", "SOLV", "CHEC",
                                       "MRES 50 50", "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines first = segment(t.out, "MRES 50 50", 0);
  const Lines second = segment(t.out, "MRES 50 50", 1);
  ASSERT_GE(first.size(), 2u);
  ASSERT_GE(second.size(), 2u);
  EXPECT_EQ(first[1], "MULTI-RESISTANCE   " + fmt::nx(14) + D(2.9));
  EXPECT_EQ(second[1], "MULTI-RESISTANCE   " + fmt::nx(14) + D(1.0));
}

}  // namespace
