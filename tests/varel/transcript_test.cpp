// The VAREL menu through the headless console, from the main menu's VARE
// command back to the main menu and on into CHECK: the banners of both
// modes, a setting past its limit, the given-strength level with its
// refusals, the set-up on RETU, and the strength the solve gives.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/command/results.h"
#include "tests/check/check_support.h"
#include "tests/support/transcript.h"
#include "tests/varel/banners.h"

using namespace nuvek;

namespace {

using check_test::checkBanner;
using check_test::E;
using check_test::from;
using check_test::mainMenu;
using nuvek_test::Expect;
using varel_test::approximateBanner;
using varel_test::exactBanner;

const std::vector<std::string> kSquare = {"POLY", "INPU SQ", "-100 -100", "100 -100", "100 100", "-100 100", "RETU", "RETU"};

std::vector<std::string> givenBanner() {
  return {"\\\\\\Module=VAREL ELEMENT;top Layer= 1 Level=1 Routine: VAREL GIVEN       ///",
          "(X,Y,DISCHARGE/UNIT AREA)[[LABEL]]<COMMAND>"};
}

TEST(VarelTranscript, MenuGivenPointsSetUpAndTheLeakageTheyGive) {
  std::vector<std::string> script = kSquare;
  for (const char* line : {"VARE", "FTER 60", "POLY SQ", "GIVE", "0 0 1", "GIVE", "-50 -50 1", "50 50 3", "500 500 1",
                           "-50 -50 2", "EXAC", "APPR", "FOO", "RETU", "CHEC", "LEAK 0 0", "LEAK 500 0", "RETU"})
    script.push_back(line);
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const auto approx = approximateBanner(1);
  const auto given = givenBanner();
  Expect e;
  e << "VARE" << approx;
  e << "FTER 60" << "+++THE MAXIMUM NUMBER OF TERMS IN THE FAR FIELD IS     50+++" << approx;
  e << "POLY SQ" << approx;
  e << "GIVE" << given << "0 0 1" << given;
  // A given element of one point is dropped when the level ends.
  e << "GIVE"
    << "+++ELEMENTS OF GIVEN STRENGTH MUST HAVE MORE THAN 1 CONTROL POINT" << "THIS ENTRY HAS BEEN IGNORED+++" << given;
  e << "-50 -50 1" << given << "50 50 3" << given;
  e << "500 500 1" << "+++CONTROL POINT OF VAREL ELEMENT OUTSIDE BOUNDARY" << "   LAST ENTRY VOID+++" << given;
  e << "-50 -50 2" << "+++CONTROL POINT COINCIDES WITH AN EARLIER POINT; LAST ENTRY VOID +++" << given;
  e << "EXAC" << exactBanner(1) << "APPR" << approx;
  e << "FOO" << "+++ILLEGAL COMMAND IN VAREL+++" << approx;
  // RETU sets the changed model up: the given-strength system has a row per
  // point and the condition that the coefficients add up to zero.
  e << "RETU" << "solving for given varel strengths;      3 equations" << "" << "   0 .." << mainMenu(1);
  // Strengths 1 and 3 at points 100 sqrt(2) apart: s0 = 2 and the two
  // distance terms cancel at the centre; outside the polygon nothing leaks.
  // The model was never solved: each answer says that it is out of date.
  const auto check = checkBanner(1);
  e << "CHEC" << check;
  e << "LEAK 0 0" << "LAYER Top       X           Y         LEAKAGE" << fmt::iw(1, 3) + fmt::nx(6) + E(0) + E(0) + E(2)
    << nv::kOutOfDateWarning << check;
  e << "LEAK 500 0" << fmt::iw(1, 3) + fmt::nx(6) + E(500) + E(0) + E(0) << nv::kOutOfDateWarning << check;
  e << "RETU" << mainMenu(1) << "STOP";
  EXPECT_EQ(from(t, "VARE"), e.lines) << nuvek_test::firstDifference(from(t, "VARE"), e.lines);
}

// A resistance polygon of one point solved through the console: the solve
// header counts it, and CHECK reads back the head and leakage of the area
// element of uniform strength on the square (c = 200, H = 24, T = 100,
// reference head 20 at (0, 1000)), which meet c q = h - H.
TEST(VarelTranscript, AResistancePointSolvedThroughTheConsole) {
  using check_test::numbers;
  using check_test::operator+;
  using check_test::segment;
  const auto script = kSquare + check_test::layerOne("0 1000 20") +
                      std::vector<std::string>{"VARE", "POLY SQ", "RESI", "0 0 200 24", "RETU", "SOLV", "CHEC", "HEAD 0 0",
                                               "LEAK 0 0", "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  EXPECT_TRUE(nuvek_test::contains(t.out, "VARELS,REFERENCE               1     1"));
  const auto head = segment(t.out, "HEAD 0 0");
  ASSERT_EQ(head.size(), 2u);
  EXPECT_EQ(head[0], "LAYER      X             Y            HEAD");
  const auto leak = segment(t.out, "LEAK 0 0");
  ASSERT_EQ(leak.size(), 2u);
  const double h = numbers(head[1]).back(), q = numbers(leak[1]).back();
  EXPECT_NEAR(h, 21.83794, 5e-5);
  EXPECT_NEAR(q, -0.0108103, 5e-8);
  EXPECT_NEAR(200.0 * q, h - 24.0, 2e-4);
}

// A resistance point and two given points typed on one polygon, the given
// ones without naming the polygon again: each kind keeps its own condition.
// The resistance polygon's uniform strength meets c q = h - H at its point
// (q the leakage there, the given polygon's share included), and the given
// polygon's strengths differ between its two points as typed (the uniform
// strength under both cancels).
TEST(VarelTranscript, KindsTypedOnOnePolygonKeepTheirConditions) {
  using check_test::numbers;
  using check_test::operator+;
  using check_test::segment;
  const auto script = kSquare + check_test::layerOne("0 1000 20") +
                      std::vector<std::string>{"VARE", "POLY SQ", "RESI", "-40 -30 200 24", "GIVE", "50 50 0.002",
                                               "-60 40 0.003", "RETU", "SOLV", "CHEC", "HEAD -40 -30",
                                               "LEAK -40 -30", "LEAK 50 50", "LEAK -60 40", "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  // The last number of the answer's last line.
  const auto value = [&t](const std::string& command) {
    const auto lines = segment(t.out, command);
    const auto v = lines.empty() ? std::vector<double>{} : numbers(lines.back());
    return v.empty() ? NAN : v.back();
  };
  const double h = value("HEAD -40 -30"), q = value("LEAK -40 -30");
  EXPECT_NEAR(200.0 * q, h - 24.0, 2e-4) << testing::PrintToString(t.out);
  EXPECT_NEAR(value("LEAK 50 50") - value("LEAK -60 40"), 0.002 - 0.003, 1e-7);
}

}  // namespace
