// The reference check (computed against given heads at the reference
// points, the constants of the solution) and the given-flow check (uniform
// flow per layer, rain and ponds as entered), with their banners and error
// lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/command/fmt.h"
#include "tests/check/check_support.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace {

using namespace check_test;

// Two confined layers (k 10, H 10; bases 0 and -20).
const Lines kTwoLayers = {"AQUI", "PERM 10", "THIC 10", "BASE 0",  "LAYE 2",
                          "PERM 10", "THIC 10", "BASE -20", "RETU", "LAYE 1"};

std::string referenceRow(int layer, double x, double y, double computed, double given) {
  return fmt::iw(layer, 4) + fmt::nx(2) + E(x) + E(y) + E(computed) + E(given);
}

// Head 30 at the origin of both layers, a uniform flow in layer 2 only, which
// adds nothing at the origin: the constants are the potentials of the
// reference heads, k H (30 - b - H / 2), 2500 and 4500.
TEST(ReferenceCheck, ControlRowsAndConstantsOfASolvedModel) {
  const Lines script = kTwoLayers + Lines{"REFE", "0 0 30",     "0 0 30", "RETU", "GIVE", "LAYE 2", "UNIF 0.5 30",
                                          "RETU", "LAYE 1",     "SOLV",   "CHEC", "REFE", "CONT", "CONS",
                                          "FOO",  "CONT 1 2",   "RETU",   "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines b = referenceBanner();
  const Lines control = {"REFERENCE CONTROL:", "LAYER       X           Y         CALC.HEAD    MEAS.HEAD",
                         referenceRow(1, 0, 0, 30, 30), referenceRow(2, 0, 0, 30, 30)};
  Expect e;
  e << "REFE" << b << "CONT" << control << b;
  e << "CONS"
    << "LAYER   1      CONSTANT" + fmt::pew(2500, 14, 6) << "LAYER   2      CONSTANT" + fmt::pew(4500, 14, 6) << b;
  e << "FOO" << "+++ILLEGAL COMMAND IN REFERENCE CHECK+++" << b;
  // Words after the keyword are not read.
  e << "CONT 1 2" << control << b;
  e << "RETU" << checkBanner(1) << "RETU" << mainMenu(1) << "STOP";
  EXPECT_EQ(from(t, "REFE", 1), e.lines);
}

// Every layer has a row, also one without a reference point: its stored
// point and head.
TEST(ReferenceCheck, ALayerWithoutAReferencePointHasARow) {
  const Lines script = kTwoLayers + Lines{"REFE", "5 6 30", "RETU", "CHEC", "REFE", "CONT", "RETU", "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines out = from(t, "CONT");
  ASSERT_GE(out.size(), 5u);
  EXPECT_EQ(out[1], "REFERENCE CONTROL:");
  const auto row1 = numbers(out[3]), row2 = numbers(out[4]);
  ASSERT_EQ(row1.size(), 5u);
  ASSERT_EQ(row2.size(), 5u);
  EXPECT_EQ((std::vector<double>{row1[0], row1[1], row1[2], row1[4]}), (std::vector<double>{1, 5, 6, 30}));
  EXPECT_EQ((std::vector<double>{row2[0], row2[1], row2[2], row2[4]}), (std::vector<double>{2, 0, 0, 0}));
}

TEST(GivenCheck, UniformFlowRainAndPondsAsEntered) {
  const Lines script = kTwoLayers + Lines{"GIVE",      "LAYE 2",       "UNIF 0.5 30", "RAIN 0.001 10 20 2 3 90",
                                          "POND",      "1 2 3 0.01",   "-5 6 7 -0.02", "RETU",
                                          "LAYE 2",    "CHEC",         "GIVE",        "SUMM",
                                          "UNIF",      "RAIN",         "POND",        "BAR",
                                          "",          "SUMM x",       "RETU",        "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  // The banner shows the active layer.
  const Lines b = givenBanner(2);
  Expect e;
  e << "GIVE" << b;
  // Uniform flow only in layer 2; the rain line with its own spacing.
  e << "SUMM" << "GIVEN SUMMARY" << "UNIFORM FLOW ADDED IN AQUIFER     1      :  NO"
    << "UNIFORM FLOW ADDED IN AQUIFER     2      : YES" << "RAINFALL ADDED                             : YES"
    << "TOTAL NUMBER OF CIRCULAR PONDS           :   2" << "MAXIMUM NUMBER OF CIRCULAR PONDS         :  20" << b;
  e << "UNIF" << "LAYER         Q0         ANGLE" << fmt::iw(1, 3) + fmt::nx(3) + E(0) + E(0)
    << fmt::iw(2, 3) + fmt::nx(3) + E(0.5) + E(30) << b;
  // The semi-axes (stored as their squares) and the angle in degrees.
  e << "RAIN" << "INFILTRATION" + E(0.001) + "    XC,YC" + E(10) + E(20) << " A,B,ANG" + E(2) + E(3) + E(90) << b;
  e << "POND" << "NUMBER OF PONDS   2" << " I        XC            YC        RADIUS    EXTRACTION RATE"
    << fmt::iw(1, 3) + E(1) + E(2) + E(3) + E(0.01) << fmt::iw(2, 3) + E(-5) + E(6) + E(7) + E(-0.02) << b;
  e << "BAR" << "+++ILLEGAL COMMAND IN GIVEN CHECK+++" << b << " " << b;
  e << "SUMM x" << "GIVEN SUMMARY" << "UNIFORM FLOW ADDED IN AQUIFER     1      :  NO"
    << "UNIFORM FLOW ADDED IN AQUIFER     2      : YES" << "RAINFALL ADDED                             : YES"
    << "TOTAL NUMBER OF CIRCULAR PONDS           :   2" << "MAXIMUM NUMBER OF CIRCULAR PONDS         :  20" << b;
  e << "RETU" << checkBanner(2) << "RETU" << mainMenu(2) << "STOP";
  EXPECT_EQ(from(t, "GIVE", 1), e.lines);
}

// An empty model: no rows of ponds, and the summary says no.
TEST(GivenCheck, EmptyModel) {
  const auto t = nuvek_test::runConsole({"CHEC", "GIVE", "POND", "SUMM", "RETU", "RETU"});
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines b = givenBanner(1);
  Expect e;
  e << "GIVE" << b << "POND" << "NUMBER OF PONDS   0" << " I        XC            YC        RADIUS    EXTRACTION RATE"
    << b << "SUMM" << "GIVEN SUMMARY" << "UNIFORM FLOW ADDED IN AQUIFER     1      :  NO"
    << "RAINFALL ADDED                           :  NO" << "TOTAL NUMBER OF CIRCULAR PONDS           :   0"
    << "MAXIMUM NUMBER OF CIRCULAR PONDS         :  20" << b << "RETU" << checkBanner(1) << "RETU" << mainMenu(1)
    << "STOP";
  EXPECT_EQ(from(t, "GIVE"), e.lines);
}

}  // namespace
