// Coinciding control points: the conflicts the check finds, its report, and
// the refusal of the solve.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/command/fmt.h"
#include "tests/solver/solver_fixture.h"

using namespace nuvek;

namespace {

using namespace solver_test;
using solver_test::MAIN;  // not the engine's MAIN

const std::string CONFLICTING = "CONFLICTING BOUNDARY CONDITIONS AT COINCIDING CONTROL POINTS; SOLUTION INVALID";
const Lines ABORTED = {"+++ERROR OCCURRED IN ATTEMPTING TO OBTAIN A SOLUTION", "PROCESS ABORTED.+++"};
const std::string AT_SCREEN = "  1.00000E-01  0.00000E+00)";  // the point (0.1, 0)
const std::string ZERO_DISTANCE = "   IS WITHIN A DISTANCE   0.00000E+00 FROM";

using Coinc = SolverTest;

int countPrefix(const Lines& out, const std::string& prefix) {
  int n = 0;
  for (const auto& l : out) n += l.rfind(prefix, 0) == 0;
  return n;
}

TEST_F(Coinc, TwoHeadWellsAtOnePointRefuseTheSolve) {
  layer(1, 10.0, 10.0, 0.0, 20.0, {1000.0, 0.0});
  headWell(1, {0.0, 0.0}, 0.1, 15.0);
  headWell(1, {0.0, 0.0}, 0.1, 16.0);
  const Lines expected = {"SOLV",
                          "SOLVING    1 EQUATIONS",
                          "ITERATION    1",
                          "WELLS,LINE-SINKS,ARELS     2     0     0",
                          "DROOTS,DOUBLETS,CURELS         0     0     0",
                          "VARELS,REFERENCE               0     1",
                          "LAYER    1",
                          "+++CONTROL POINT    2 (WELL NR    1 AT " + AT_SCREEN,
                          ZERO_DISTANCE,
                          "+++CONTROL POINT    3 (WELL NR    2 AT " + AT_SCREEN,
                          CONFLICTING,
                          ABORTED[0],
                          ABORTED[1],
                          MAIN,
                          "STOP"};
  EXPECT_EQ(run({"SOLV"}), expected);
  EXPECT_EQ(SVSTATE.ITERNR, 0);
  EXPECT_EQ(WLTABLE.Q[0], 0.0f);
  EXPECT_EQ(SVSTATE.COINCFOUND, LTRUE);
  EXPECT_EQ(SVCOINC.FLAG[0], LTRUE);
  EXPECT_EQ(SVCOINC.COUNT[0], 1);
  EXPECT_EQ(SVCOINC.POINT[0][0], dcomplex(0.1f, 0.0f));
  // The conflict stays until the model changes: the next solve checks again.
  const Lines again = run({"SOLV"});
  EXPECT_TRUE(contains(again, CONFLICTING));
}

TEST_F(Coinc, TheReferencePointOnAWellsControlPoint) {
  layer(1, 10.0, 10.0, 0.0, 20.0, {0.1, 0.0});
  headWell(1, {0.0, 0.0}, 0.1, 15.0);
  const Lines out = run({"SOLV"});
  const Lines report = {"LAYER    1", "+++CONTROL POINT    1 (REFERENCE POINT AT " + AT_SCREEN, ZERO_DISTANCE,
                        "+++CONTROL POINT    2 (WELL NR    1 AT " + AT_SCREEN};
  const auto at = std::find(out.begin(), out.end(), report[0]);
  ASSERT_NE(at, out.end());
  EXPECT_EQ(Lines(at, at + 4), report);
  EXPECT_TRUE(contains(out, CONFLICTING));
}

TEST_F(Coinc, WellsOfDifferentLayersAtOnePointSolve) {
  layer(1, 10.0, 10.0, 0.0, 20.0, {1000.0, 0.0});
  layer(2, 10.0, 10.0, -20.0, 20.0, {1000.0, 0.0});
  headWell(1, {0.0, 0.0}, 0.1, 15.0);
  headWell(2, {0.0, 0.0}, 0.1, 15.0);
  const Lines out = run({"SOLV"});
  EXPECT_FALSE(contains(out, CONFLICTING));
  EXPECT_EQ(countPrefix(out, "LAYER "), 0);
  const double q = 2.0 * PI * 100.0 * 5.0 / std::log(1000.0 / 0.1);
  EXPECT_NEAR(WLTABLE.Q[0], q, q * 2e-6);
  EXPECT_NEAR(WLTABLE.Q[1], q, q * 2e-6);
  EXPECT_EQ(SVSTATE.COINCDUE, LFALSE);
  EXPECT_EQ(SVSTATE.COINCFOUND, LFALSE);
}

TEST_F(Coinc, TheSectionsOfOneMultiAquiferWellDoNotConflict) {
  for (int l = 1; l <= 3; ++l) layer(l, 10.0, 10.0, -20.0 * (l - 1), 30.0, {1000.0, 0.0});
  multiWell(1, 3, {0.0, 0.0}, 0.1, 90.0);
  const Lines out = run({"SOLV"});
  EXPECT_FALSE(contains(out, CONFLICTING));
  for (int s = 0; s < 3; ++s) EXPECT_NEAR(WLTABLE.Q[s], 30.0, 1e-3);
}

// Two multi-aquifer wells at one point state the same two-layer condition
// twice: a conflict, not a singular system.
TEST_F(Coinc, TwoMultiAquiferWellsAtOnePointConflict) {
  layer(1, 10.0, 10.0, 0.0, 30.0, {1000.0, 0.0});
  layer(2, 10.0, 10.0, -20.0, 30.0, {1000.0, 0.0});
  multiWell(1, 2, {0.0, 0.0}, 0.1, 100.0);
  multiWell(1, 2, {0.0, 0.0}, 0.1, 50.0);
  const Lines out = run({"SOLV"});
  const Lines report = {"LAYER    1", "+++CONTROL POINT    2 (WELL NR    1 AT " + AT_SCREEN, ZERO_DISTANCE,
                        "+++CONTROL POINT    3 (WELL NR    2 AT " + AT_SCREEN};
  const auto at = std::find(out.begin(), out.end(), report[0]);
  ASSERT_NE(at, out.end());
  EXPECT_EQ(Lines(at, at + 4), report);
  EXPECT_EQ(countPrefix(out, "   IS WITHIN"), 1);  // the strength rows are not examined
  EXPECT_TRUE(contains(out, CONFLICTING));
}

// COIN with a distance and CHEC runs the check at once. The derived distance
// is 1e-8 times the window diagonal (400 sqrt 2 for the default window).
TEST_F(Coinc, TheDerivedDistance) {
  layer(1, 10.0, 10.0, 0.0, 20.0, {1000.0, 0.0});
  headWell(1, {0.0, 0.0}, 0.1, 15.0);
  headWell(1, {5.0e-6, 0.0}, 0.1, 15.0);
  headWell(1, {100.0, 0.0}, 0.1, 15.0);
  headWell(1, {100.0, 6.0e-6}, 0.1, 15.0);
  const Lines out = run({"COIN -1 CHEC"});
  EXPECT_NEAR(SVSTATE.COINCDIST, 400.0 * std::sqrt(2.0) * 1e-8, 1e-13);
  EXPECT_EQ(countPrefix(out, "   IS WITHIN A DISTANCE   4.99"), 1);
  EXPECT_EQ(countPrefix(out, "   IS WITHIN"), 1);
  EXPECT_EQ(SVCOINC.COUNT[0], 1);
  EXPECT_EQ(SVSTATE.COINCDUE, LFALSE);
}

TEST_F(Coinc, ANegativeDistanceOrTheCheckSwitchedOffFindNothing) {
  layer(1, 10.0, 10.0, 0.0, 20.0, {1000.0, 0.0});
  headWell(1, {0.0, 0.0}, 0.1, 15.0);
  headWell(1, {0.0, 0.0}, 0.1, 15.0);
  Lines out = run({"COIN -2 CHEC"});
  EXPECT_EQ(countPrefix(out, "LAYER "), 0);
  EXPECT_EQ(SVSTATE.COINCFOUND, LFALSE);
  out = run({"COIN 0 CHEC"});
  EXPECT_EQ(countPrefix(out, "LAYER "), 1);
  EXPECT_EQ(SVSTATE.COINCFOUND, LTRUE);
  // Switched off, the check answers at once and leaves the iteration number.
  SVSTATE.ITERNR = 5;
  out = run({"COIN OFF", "COIN 0 CHEC"});
  EXPECT_EQ(countPrefix(out, "LAYER "), 0);
  EXPECT_EQ(SVSTATE.COINCFOUND, LFALSE);
  EXPECT_EQ(SVSTATE.COINCDUE, LFALSE);
  EXPECT_EQ(SVSTATE.ITERNR, 5);
}

// The first 100 conflicts of a layer are listed, then one line with the
// count of all of them; the first 20 are kept for drawing.
TEST_F(Coinc, TheFirstConflictsAreListedWithTheirCount) {
  layer(1, 10.0, 10.0, 0.0, 20.0, {1000.0, 0.0});
  struct Case {
    int wells;
    bool countLine;
  };
  for (const Case& c : {Case{14, false}, Case{15, true}, Case{1500, true}}) {
    SCOPED_TRACE(c.wells);
    WLRESET();
    for (int i = 0; i < c.wells; ++i) headWell(1, {0.0, 0.0}, 0.1, 15.0);
    SVSTATE.ITERNR = 3;
    const Lines out = run({"COIN 0 CHEC"});
    const int conflicts = c.wells * (c.wells - 1) / 2;  // 91, 105 and 1124250
    const int listed = std::min(conflicts, 100);
    EXPECT_EQ(countPrefix(out, "LAYER "), 1);
    EXPECT_EQ(countPrefix(out, "   IS WITHIN"), listed);
    EXPECT_EQ(countPrefix(out, "+++CONTROL POINT"), 2 * listed);
    // The listed ones come first in the order of the rows: control points 2
    // (the first well; the reference point is 1) and 3, 2 and 4, ...
    const auto first = std::find(out.begin(), out.end(), "LAYER    1");
    ASSERT_NE(first, out.end());
    EXPECT_EQ(*(first + 1), "+++CONTROL POINT    2 (WELL NR    1 AT " + AT_SCREEN);
    EXPECT_EQ(*(first + 3), "+++CONTROL POINT    3 (WELL NR    2 AT " + AT_SCREEN);
    EXPECT_EQ(*(first + 6), "+++CONTROL POINT    4 (WELL NR    3 AT " + AT_SCREEN);
    const std::string total = "+++" + fmt::iw(conflicts, 10) + " CONFLICTS IN LAYER    1; THE FIRST  100 ARE LISTED+++";
    EXPECT_EQ(contains(out, total), c.countLine);
    if (c.countLine) {
      EXPECT_EQ(*(first + 1 + 3 * listed), total);
    }
    EXPECT_EQ(SVCOINC.COUNT[0], conflicts);
    EXPECT_EQ(SVCOINC.POINT[0][SVMAXCONFLICTPTS - 1], dcomplex(0.1f, 0.0f));
    EXPECT_EQ(SVSTATE.ITERNR, 3);  // kept aside during the check and restored
    int one = 1;
    SVDRAWCOINC(one);
  }
}

}  // namespace
