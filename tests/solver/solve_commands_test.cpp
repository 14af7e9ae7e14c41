// The solve commands of the main menu as the solver runs them: the listing
// of a solve, the parameters of ITER, the passes of SOLV, REIT and ZSOL, and
// the transient solve with its solution files.
#include <gtest/gtest.h>

#include <string>

#include "engine/command/files.h"
#include "tests/solver/solver_fixture.h"

using namespace nuvek;

namespace {

using namespace solver_test;
using solver_test::MAIN;  // not the engine's MAIN

const Lines PROMPT = {"ITERATION ACCURACY: TYPE 0 FOR DEFAULT OF .05", "[OPTIONAL: MAXIMUM NUMBER OF ITERATIONS]"};
const std::string MAXREACHED = "+++MAXIMUM ITERATIONS REACHED BEFORE CONVERGING TO DESIRED ACCURACY+++";
const std::string ILLEGALITER = "+++MISSING OR ILLEGAL PARAMETERS IN ITERATE+++";

Lines header(int wells, int reference) {
  auto i6 = [](int v) {
    std::string s = std::to_string(v);
    return std::string(6 - s.size(), ' ') + s;
  };
  return {"WELLS,LINE-SINKS,ARELS" + i6(wells) + i6(0) + i6(0), "DROOTS,DOUBLETS,CURELS    " + i6(0) + i6(0) + i6(0),
          "VARELS,REFERENCE          " + i6(0) + i6(reference)};
}

Lines cat(std::initializer_list<Lines> parts) {
  Lines out;
  for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class SolveCommands : public SolverTest {
 protected:
  // One layer, a head well: one pass converges.
  void thiem() {
    layer(1, 10.0, 10.0, 0.0, 20.0, {1000.0, 0.0});
    headWell(1, {0.0, 0.0}, 0.1, 15.0);
  }
  // An unconfined layer above a confined one, joined by a multi-aquifer
  // well: the linearised head condition needs passes to converge.
  void iterated() {
    layer(1, 10.0, 10.0, 0.0, 8.0, {1000.0, 0.0});
    layer(2, 5.0, 10.0, -20.0, 8.0, {1000.0, 0.0});
    multiWell(1, 2, {0.0, 0.0}, 0.1, 300.0);
  }
  static int passes(const Lines& out) {
    int n = 0;
    for (const auto& l : out) n += l.rfind("ITERATION ", 0) == 0 && l.size() == 14;
    return n;
  }
};

TEST_F(SolveCommands, TheListingOfAFirstAndASecondSolve) {
  thiem();
  const Lines expected = cat({{"SOLV", "SOLVING    1 EQUATIONS", "ITERATION    1"}, header(1, 1),
                              {"SOLVING      2 EQUATIONS", MAIN, "SOLV", "ITERATION    2"}, header(1, 1),
                              {"SOLVING      2 EQUATIONS", MAIN, "STOP"}});
  EXPECT_EQ(run({"SOLV", "SOLV"}), expected);
  EXPECT_EQ(SVSTATE.ITERNR, 2);
  EXPECT_EQ(SVSTATE.ITERCOUNT, 2);
  EXPECT_EQ(SVSTATE.ITERMAX, 3);
}

TEST_F(SolveCommands, TheConvergenceLinesOfMultiAquiferWells) {
  layer(1, 10.0, 10.0, 0.0, 30.0, {1000.0, 0.0});
  layer(2, 10.0, 10.0, -20.0, 30.0, {1000.0, 0.0});
  multiWell(1, 2, {0.0, 0.0}, 0.1, 120.0);
  const Lines out = run({"SOLV"});
  ASSERT_EQ(out.size(), 11u);
  const Lines start = {"SOLV", "SOLVING    2 EQUATIONS", "ITERATION    1"};
  EXPECT_EQ(Lines(out.begin(), out.begin() + 3), start);
  EXPECT_EQ(Lines(out.begin() + 3, out.begin() + 6), header(2, 2));
  EXPECT_EQ(out[6], "SOLVING      4 EQUATIONS");
  EXPECT_EQ(out[7], "     1 MAQ-WELLS:");
  // Maximum error, required accuracy, average error.
  EXPECT_EQ(out[8].substr(0, 26), "MAX ERR, RQRD ACC, AV ERR ");
  EXPECT_EQ(out[8].substr(39, 13), "  5.00000E-02");
  EXPECT_EQ(out[8].size(), 26u + 39u);
  EXPECT_LT(std::stod(out[8].substr(26, 13)), 1e-4);
  EXPECT_EQ(out[9], MAIN);
}

TEST_F(SolveCommands, SolveStopsAfterThreePassesWithoutConvergence) {
  iterated();
  Lines out = run({"ITER 1e-9 10"});
  EXPECT_EQ(passes(out), 10);
  EXPECT_TRUE(contains(out, MAXREACHED));
  EXPECT_EQ(SVSTATE.ITERMAX, 10);
  EXPECT_DOUBLE_EQ(SVSTATE.ITERACC, 1e-9);
  // SOLV: at most 3 passes at the current accuracy, and a later ITER
  // without a maximum keeps the 3.
  out = run({"SOLV"});
  EXPECT_EQ(passes(out), 3);
  EXPECT_EQ(count(out, MAXREACHED), 1);
  EXPECT_EQ(SVSTATE.ITERCOUNT, 13);
  out = run({"ITER 1e-9"});
  EXPECT_EQ(passes(out), 3);
  EXPECT_EQ(SVSTATE.ITERMAX, 3);
}

TEST_F(SolveCommands, IterationConvergesAtAnOrdinaryAccuracy) {
  iterated();
  const Lines out = run({"ITER 0.001 20"});
  EXPECT_FALSE(contains(out, MAXREACHED));
  EXPECT_GT(passes(out), 1);
  EXPECT_LT(passes(out), 20);
  EXPECT_NEAR(head(1, {0.1, 0.0}), head(2, {0.1, 0.0}), 0.001);
  EXPECT_NEAR(WLTABLE.Q[0] + WLTABLE.Q[1], 300.0, 1e-3);
  EXPECT_EQ(WLTABLE.SOLVEDHEADS, LTRUE);
}

TEST_F(SolveCommands, IterParameters) {
  thiem();
  struct Case {
    Lines typed;
    double accuracy;
    int maximum;
  };
  const Case cases[] = {
      {{"ITER 0"}, 0.05, -1},
      {{"ITER -1"}, 0.05, -1},
      {{"ITER 0.01 5"}, 0.01, 5},
      {{"ITER", "0.02"}, 0.02, -1},
      {{"ITER", "", "0.03 7"}, 0.03, 7},
  };
  for (const auto& c : cases) {
    SVITERINIT();
    run(c.typed);
    EXPECT_DOUBLE_EQ(SVSTATE.ITERACC, c.accuracy) << c.typed[0];
    EXPECT_EQ(SVSTATE.ITERMAX, c.maximum) << c.typed[0];
  }
}

TEST_F(SolveCommands, IterAsksForItsParametersAndAsksAgainOnABlankAnswer) {
  thiem();
  // The preliminary reference solve comes first, then the iteration asks.
  const Lines expected = cat({{"ITER", "SOLVING    1 EQUATIONS"}, PROMPT, {" "}, PROMPT,
                              {"0.02 4", "ITERATION    1"}, header(1, 1), {"SOLVING      2 EQUATIONS", MAIN, "STOP"}});
  EXPECT_EQ(run({"ITER", " ", "0.02 4"}), expected);
}

TEST_F(SolveCommands, IllegalIterParametersSolveNothing) {
  thiem();
  for (const Lines& typed : {Lines{"ITER abc"}, Lines{"ITER 0.01 x"}, Lines{"ITER", "what"}}) {
    SVSTATE.ITERNR = 0;
    const Lines out = run(typed);
    EXPECT_TRUE(contains(out, ILLEGALITER)) << typed.back();
    EXPECT_EQ(passes(out), 0) << typed.back();
    EXPECT_EQ(SVSTATE.ITERNR, 0);
  }
  // The illegal maximum leaves the previous one.
  SVSTATE.ITERMAX = 4;
  run({"ITER 0.01 x"});
  EXPECT_EQ(SVSTATE.ITERMAX, 4);
}

TEST_F(SolveCommands, ReitNumbersItsPassesOnAndZsolStartsAgain) {
  thiem();
  run({"SOLV"});
  EXPECT_EQ(SVSTATE.ITERCOUNT, 1);
  Lines out = run({"REIT 0.05"});
  EXPECT_TRUE(contains(out, "ITERATION    2"));
  EXPECT_FALSE(contains(out, "SOLVING    1 EQUATIONS"));
  EXPECT_EQ(SVSTATE.ITERNR, 1);  // a first pass again
  // ZSOL: zero strengths, a global reset: the preliminary reference solve
  // runs again and the passes are counted from 1; it asks for the accuracy.
  out = run({"ZSOL", "0.04"});
  const Lines expected = cat({{"ZSOL", "SOLVING    1 EQUATIONS"}, PROMPT, {"0.04", "ITERATION    1"}, header(1, 1),
                              {"SOLVING      2 EQUATIONS", MAIN, "STOP"}});
  EXPECT_EQ(out, expected);
  EXPECT_DOUBLE_EQ(SVSTATE.ITERACC, 0.04);
  EXPECT_EQ(SVSTATE.ITERNR, 1);
}

TEST_F(SolveCommands, TransientSolveSavesEachStep) {
  thiem();
  transientWell(1, {0.0, 50.0}, 0.2, 80.0, 0.0, 0.001);
  const Lines out = run({"TSTE 0.5", "NSTE 3", "TSOL 0.05"});
  EXPECT_EQ(passes(out), 3);
  EXPECT_EQ(MODELSTATE.ISTEP, 3);
  EXPECT_DOUBLE_EQ(MODELSTATE.TIME, 1.5);
  for (const char* name : {"dflttmfn.__1", "dflttmfn.__2", "dflttmfn.__3"}) EXPECT_TRUE(dir_.exists(name)) << name;
  EXPECT_FALSE(dir_.exists("dflttmfn.__4"));
  // Saving stays on: a solve at step 0 writes the file of step 0, under the
  // name TSAV gives.
  run({"TSAV run", "SOLV"});
  EXPECT_TRUE(dir_.exists("run.__0"));
  EXPECT_FALSE(dir_.exists("dflttmfn.__0"));
}

TEST_F(SolveCommands, TransientSolveAsksAtEveryStep) {
  thiem();
  const Lines out = run({"NSTE 2", "TSTE 1", "TSOL", "0.01 4", "0.02"});
  EXPECT_EQ(count(out, PROMPT[0]), 2);
  EXPECT_EQ(passes(out), 2);
  // The second step asks again rather than taking the first answer's words.
  EXPECT_DOUBLE_EQ(SVSTATE.ITERACC, 0.02);
  EXPECT_EQ(SVSTATE.ITERMAX, 4);
  EXPECT_TRUE(dir_.exists("dflttmfn.__1"));
  EXPECT_TRUE(dir_.exists("dflttmfn.__2"));
}

// ZSOL keeps the current time step: the file names of steps 7, 12 and
// 1234 while transient saving is on.
TEST_F(SolveCommands, TheStepFieldOfTransientFileNames) {
  thiem();
  MODELSTATE.TRANSIENT = LTRUE;
  for (int step : {7, 12, 1234}) {
    MODELSTATE.ISTEP = step;
    run({"ZSOL 0.05"});
  }
  EXPECT_TRUE(dir_.exists("dflttmfn.__7"));
  EXPECT_TRUE(dir_.exists("dflttmfn._12"));
  EXPECT_TRUE(dir_.exists("dflttmfn.1234"));
}

// Without a free temporary unit the save fails with its report; the
// solution stands.
TEST_F(SolveCommands, ASaveWithoutAFreeUnitIsReported) {
  thiem();
  MODELSTATE.TRANSIENT = LTRUE;
  int units[5], ignored = 0, status = 0;
  for (int& u : units) u = IOGETTMPLU(ignored, status);
  const Lines out = run({"SOLV"});
  int mode = 2;
  for (int& u : units) IOFREETMPLU(u, mode, status);
  EXPECT_TRUE(contains(out, "+++TOO MANY TEMPORARY LOGICAL UNITS OPENED+++"));
  EXPECT_TRUE(contains(out, "+++ERROR ENCOUNTERED IN SAVING TRANSIENT SOLUTIONS+++"));
  EXPECT_EQ(SVSTATE.ITERNR, 1);
  EXPECT_GT(WLTABLE.Q[0], 0.0f);
  EXPECT_FALSE(dir_.exists("dflttmfn.__0"));
}

TEST_F(SolveCommands, AnUnreadyLayerStartsNoSolve) {
  thiem();
  int two = 2;
  AQCHKLAYER(two);  // layer 2 without reference and properties
  SVSTATE.ITERNR = 4;
  const Lines out = run({"SOLV"});
  EXPECT_EQ(passes(out), 0);
  EXPECT_TRUE(contains(out, "+++LAYER  2 HAS NOT BEEN INITIALIZED: SOLUTION ATTEMPT CANCELLED+++"));
  EXPECT_EQ(SVSTATE.ITERNR, 4);
  EXPECT_EQ(WLTABLE.Q[0], 0.0f);
}

}  // namespace
