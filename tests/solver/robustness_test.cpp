// Models a user can enter whose solve cannot succeed, or could not before:
// the solve fails with a report and the console goes on with the model and
// its last solution as they were; zone constants follow every solve; an
// iteration without a maximum ends; the report of coinciding control points
// stays short. Heads are compared with closed forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/solver/solver_fixture.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace {

using namespace solver_test;
using solver_test::MAIN;  // not the engine's MAIN
using WellSolveFailure = SolverTest;

const std::string NOSOLUTION = "+++NO SOLUTION; THE MODEL IS KEPT AND ITS LAST SOLUTION IS OUT OF DATE+++";
const std::string SINGULAR = "SINGULAR SYSTEM OF EQUATIONS!";

// The heads printed by HEAD in CHECK, in the order asked.
std::vector<double> printedHeads(const Lines& out) {
  std::vector<double> heads;
  for (std::size_t i = 0; i + 1 < out.size(); ++i) {
    if (out[i].rfind("HEAD ", 0) != 0) continue;
    std::size_t j = i + 1;
    if (j < out.size() && out[j].rfind("LAYER", 0) == 0) ++j;
    if (j < out.size() && out[j].size() == 42) heads.push_back(std::stod(out[j].substr(29)));
  }
  return heads;
}

// One confined layer: k = 10, H = 10, base 0, so Phi = 100 (h - 5).
const Lines kLayer = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU"};
double phiOf(double h) { return 100.0 * (h - 5.0); }
double headOf(double phi) { return phi / 100.0 + 5.0; }

using nuvek_test::operator+;

// A system made singular by the model: the solve reports it, the model and
// its last solution stay, and the console goes on. Each model is first
// solved without its last well; the head at (100, 0) then is that of a well
// of given discharge 300 at the origin with the reference head 20 at
// (1000, 0): Phi(r) = Phi(20) + Q/(2 pi) ln(r/1000).
TEST(SolveFailure, ASingularSystemIsReportedAndTheModelKept) {
  struct Case {
    const char* what;
    Lines before;  // lines before the model's first solve
    Lines added;   // the WELL lines that make the system singular
  };
  const Case cases[] = {
      {"two head wells at one point, the check of coinciding control points off",
       {"COIN OFF"},
       {"WELL", "HEAD", "0 0 15 0.1", "0 0 16 0.1", "RETU"}},
      {"a head well on the reference point", {}, {"WELL", "HEAD", "1000 0 15 0.1", "RETU"}},
      {"a head well whose radius covers the reference point", {}, {"WELL", "HEAD", "-500 0 15 1600", "RETU"}},
  };
  const double q = 300.0;
  const double expected = headOf(phiOf(20.0) + q / (2.0 * PI) * std::log(100.0 / 1000.0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Lines script = c.before + kLayer + Lines{"REFE", "1000 0 20", "RETU", "WELL", "GIVE", "0 0 300 0.1", "RETU",
                                                   "SOLV", "CHEC", "HEAD 100 0", "RETU"} +
                         c.added + Lines{"SOLV", "CHEC", "HEAD 100 0", "RETU", "SOLV", "CHEC", "HEAD 100 0", "RETU"};
    const nuvek_test::Transcript t = nuvek_test::runConsole(script);
    ASSERT_EQ(t.exitCode, 0) << t.err;
    const Lines out = withoutProgress(t.out);
    // Each solve after the change fails the same way, and the program ends
    // with the STOP typed at the end of the input.
    EXPECT_EQ(count(out, SINGULAR), 2);
    EXPECT_EQ(count(out, NOSOLUTION), 2);
    const auto at = std::find(out.begin(), out.end(), SINGULAR);
    ASSERT_NE(at, out.end());
    // The failure names the elements whose conditions cannot be met.
    EXPECT_EQ(*(at + 1), "+++THE CONDITIONS OF THE WELLS OF LAYER  1 CANNOT BE MET;");
    EXPECT_EQ((at + 2)->rfind("   THE FIRST AT X, Y =", 0), 0u) << *(at + 2);
    EXPECT_EQ(*(at + 3), NOSOLUTION);
    EXPECT_EQ(*(at + 4), "\a" + MAIN);  // the bell after the solve
    EXPECT_EQ(out.back(), "STOP");
    const std::vector<double> heads = printedHeads(out);
    ASSERT_EQ(heads.size(), 3u);
    for (double h : heads) EXPECT_NEAR(h, expected, 1e-5 * expected);
  }
}

// The solve of the model in-process: the strengths of the last solution
// stay, and the next solve checks coinciding control points again.
TEST_F(WellSolveFailure, TheStrengthsOfTheLastSolutionStay) {
  SVCOINCOFF();
  layer(1, 10.0, 10.0, 0.0, 20.0, {1000.0, 0.0});
  headWell(1, {0.0, 0.0}, 0.1, 15.0);
  run({"SOLV"});
  const float q = WLTABLE.Q[0];
  const double thiem = 2.0 * PI * 10.0 * 10.0 * 5.0 / std::log(1000.0 / 0.1);
  ASSERT_NEAR(q, thiem, thiem * 2e-6);
  const int iternr = SVSTATE.ITERNR;
  headWell(1, {0.0, 0.0}, 0.1, 16.0);
  SVSTATE.COINCDUE = LFALSE;
  const Lines out = run({"SOLV"});
  EXPECT_TRUE(contains(out, SINGULAR));
  EXPECT_EQ(WLTABLE.Q[0], q);
  EXPECT_EQ(WLTABLE.Q[1], 0.0f);
  EXPECT_EQ(SVSTATE.ITERNR, iternr);
  EXPECT_EQ(SVSTATE.SOLFAIL, LTRUE);
  EXPECT_EQ(SVSTATE.COINCDUE, LTRUE);
  EXPECT_NEAR(head(1, {100.0, 0.0}), 15.0 + 5.0 * std::log(1000.0) / std::log(10000.0), 2e-5);
}

// A large model takes its equations a block at a time: two head wells at one
// point with different heads among 300 make rows whose coefficients cancel
// (to zero or to rounding size), and the solve fails with the dense solver's
// report as a small one does.
TEST_F(WellSolveFailure, ALargeSystemWithTwoWellsAtOnePointFails) {
  SVCOINCOFF();
  layer(1, 10.0, 10.0, 0.0, 20.0, {5000.0, 0.0});
  for (int i = 0; i < 300; ++i) headWell(1, {10.0 * (i % 20), 10.0 * (i / 20)}, 0.1, 15.0 + 0.01 * (i % 7));
  headWell(1, {50.0, 30.0}, 0.1, 17.0);  // at well 66, with another head
  SVSTATE.COINCDUE = LFALSE;
  const Lines out = run({"SOLV"});
  const bool singular = contains(out, SINGULAR), illConditioned = contains(out, "ILL-CONDITIONED MATRIX!");
  EXPECT_TRUE(singular != illConditioned);
  EXPECT_TRUE(contains(out, NOSOLUTION));
  EXPECT_EQ(SVSTATE.SOLFAIL, LTRUE);
  for (int i = 0; i < WLTABLE.N; ++i) EXPECT_EQ(WLTABLE.Q[i], 0.0f) << i;  // no strengths from a failed solve
}

// A multi-aquifer well whose discharge is near the largest number of single
// precision: its second pass gives strengths beyond that range. The solve
// fails with a report, and the console goes on.
TEST(SolveFailure, AStrengthBeyondSinglePrecisionFailsTheSolve) {
  Lines script = {"AQUI"};
  const char* perms[] = {"10", "1", "1", "1", "0.1", "10"};
  for (int L = 1; L <= 6; ++L) {
    if (L > 1) script.push_back("LAYE " + std::to_string(L));
    script.insert(script.end(), {std::string("PERM ") + perms[L - 1], "THIC 100",
                                 "BASE " + std::to_string(-(L - 1) * 150)});
  }
  script = script + Lines{"RETU", "LAYE 1", "REFE"} + Lines(6, "1000 0 20") +
           Lines{"RETU", "WELL", "MULT 2", "0 0 -3e38 0.1", "RETU", "SOLV", "SOLV", "WELL", "RETU"};
  const nuvek_test::Transcript t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines out = withoutProgress(t.out);
  EXPECT_GE(count(out, NOSOLUTION), 1);
  EXPECT_TRUE(contains(out, "+++THE SOLUTION EXCEEDS THE RANGE OF SINGLE PRECISION+++"));
  EXPECT_EQ(out.back(), "STOP");
}

// A discharge whose product with the discharge factor exceeds single
// precision is refused where it is entered.
TEST_F(WellSolveFailure, ADischargeBeyondSinglePrecisionIsRefused) {
  const Lines out = run({"WELL", "FACT 1e30", "GIVE", "0 0 1e30", "MULT 1", "1 1 1e20 0.1", "RETU"});
  EXPECT_EQ(count(out, "+++DISCHARGE OR HEAD BEYOND THE RANGE OF NUMBERS; WELL NOT ADDED+++"), 2);
  EXPECT_EQ(WLTABLE.N, 0);
}

// Values of the AQUIFER command that are not normal positive numbers of
// single precision, or whose products with the layer's other value are not,
// are refused where they are typed, and the model solves with the values
// it kept: Thiem's head well.
TEST(SolveFailure, AquiferValuesBeyondSinglePrecisionAreRefused) {
  const Lines script = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "THIC 1e-320", "PERM 1e-320", "PORO 1e-320",
                        "THIC 1e20", "PERM 1e39", "RETU", "REFE", "1000 0 20", "RETU", "WELL", "HEAD", "0 0 15 0.1",
                        "RETU", "SOLV", "CHEC", "HEAD 100 0", "RETU"};
  const nuvek_test::Transcript t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines out = withoutProgress(t.out);
  const std::pair<const char*, const char*> refusals[] = {
      {"THIC 1e-320", "+++THICKNESS OUT OF RANGE; VALUE IGNORED+++"},
      {"PERM 1e-320", "+++HYDRAULIC CONDUCTIVITY OUT OF RANGE; VALUE IGNORED+++"},
      {"PORO 1e-320", "+++POROSITY OUT OF RANGE; VALUE IGNORED+++"},
      {"THIC 1e20", "+++CONDUCTIVITY TIMES THICKNESS OUT OF RANGE; VALUE IGNORED+++"},
      {"PERM 1e39", "+++HYDRAULIC CONDUCTIVITY OUT OF RANGE; VALUE IGNORED+++"},
  };
  for (const auto& [typed, message] : refusals) {
    const auto at = std::find(out.begin(), out.end(), typed);
    ASSERT_NE(at, out.end()) << typed;
    EXPECT_EQ(*(at + 1), message) << typed;
  }
  const std::vector<double> heads = printedHeads(out);
  ASSERT_EQ(heads.size(), 1u);
  EXPECT_NEAR(heads[0], 15.0 + 5.0 * std::log(100.0 / 0.1) / std::log(1000.0 / 0.1), 1e-5 * 20);
}

// Zone constants at every solve. No element: the head is the reference
// head everywhere, inside a zone of other conductivity and base too, after a
// module reset and after the reference head changes.
TEST(ZoneConstants, HeadsInsideAZoneFollowEverySolve) {
  const Lines script = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "POLY", "INPU SQ", "0 0", "10 0", "10 10", "0 10",
                        "RETU", "POLY SQ", "PERM 5 5 20", "BASE 5 5 1", "RETU",
                        "REFE", "100 100 40", "RETU", "SOLV", "CHEC", "HEAD 5 5", "HEAD 100 50", "RETU",
                        // A module reset clears the constants.
                        "WELL", "RESE", "YES", "RETU", "SOLV", "CHEC", "HEAD 5 5", "HEAD 100 50", "RETU",
                        // A new reference head.
                        "REFE", "100 100 45", "RETU", "SOLV", "CHEC", "HEAD 5 5", "HEAD 100 50", "RETU"};
  const nuvek_test::Transcript t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const std::vector<double> heads = printedHeads(withoutProgress(t.out));
  const std::vector<double> expected = {40.0, 40.0, 40.0, 40.0, 45.0, 45.0};
  ASSERT_EQ(heads.size(), expected.size());
  for (std::size_t i = 0; i < heads.size(); ++i) EXPECT_NEAR(heads[i], expected[i], 1e-5 * expected[i]) << i;
}

// ITER with an accuracy single precision cannot reach and no maximum: the
// passes stop once they no longer reduce the error, and the solution is
// that of the converged well (equal heads in both layers at the well, the
// sections adding up to the discharge). An explicit maximum keeps its
// meaning.
TEST_F(WellSolveFailure, AnUnreachableAccuracyWithoutAMaximumEnds) {
  layer(1, 10.0, 10.0, 0.0, 8.0, {1000.0, 0.0});
  layer(2, 5.0, 10.0, -20.0, 8.0, {1000.0, 0.0});
  multiWell(1, 2, {0.0, 0.0}, 0.1, 300.0);
  const std::string stopped = "+++ITERATION STOPPED: NO FURTHER PROGRESS TOWARDS THE DESIRED ACCURACY+++";
  auto passes = [](const Lines& out) {
    int n = 0;
    for (const auto& l : out) n += l.rfind("ITERATION ", 0) == 0 && l.size() == 14;
    return n;
  };
  for (const char* command : {"ITER 1e-30 0", "ITER 1e-30"}) {
    SCOPED_TRACE(command);
    SVITERINIT();
    const Lines out = run({command});
    EXPECT_EQ(count(out, stopped), 1);
    EXPECT_GT(passes(out), 2);
    EXPECT_LT(passes(out), 1000);
    EXPECT_NEAR(head(1, {0.1, 0.0}), head(2, {0.1, 0.0}), 1e-4);
    EXPECT_NEAR(WLTABLE.Q[0] + WLTABLE.Q[1], 300.0, 1e-3);
  }
  SVITERINIT();
  const Lines out = run({"ITER 1e-30 40"});
  EXPECT_EQ(passes(out), 40);
  EXPECT_FALSE(contains(out, stopped));
  EXPECT_TRUE(contains(out, "+++MAXIMUM ITERATIONS REACHED BEFORE CONVERGING TO DESIRED ACCURACY+++"));
}

}  // namespace
