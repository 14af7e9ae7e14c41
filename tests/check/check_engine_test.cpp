// The check routines called in-process: the entry paths the loops register,
// WLMOVE, the control listing's guards against ranges and layer counts that
// do not fit the tables, and the numerical derivative.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/check/check.h"
#include "engine/command/fmt.h"
#include "tests/solver/solver_fixture.h"

using namespace nuvek;

namespace {

using solver_test::Lines;

class CheckEngine : public solver_test::SolverTest {
 protected:
  // Solves through the main menu, then gives the console back to the test
  // (the main menu ends with STOP, which closes the console's units).
  void solve() {
    run({"SOLV"});
    nuvek_test::freshConsole();
    console_shell::takeLines();
  }
};

// The loop the console is in when the input ends is the one registered: the
// engine re-enters it for the next command.
TEST_F(CheckEngine, EachLoopRegistersItsEntryPath) {
  const struct {
    Lines typed;
    std::string path;
  } cases[] = {{{}, "check#"},
               {{"WELL"}, "check#well#"},
               {{"REFE"}, "check#reference#"},
               {{"GIVE"}, "check#given#"},
               {{"WELL", "RETU"}, "check#"}};
  for (const auto& c : cases) {
    console_shell::reset();
    type(c.typed);
    CHECK();
    EXPECT_EQ(console_shell::state().entryPath, c.path);
  }
}

TEST_F(CheckEngine, MoveWithoutWells) {
  scomplex from(0.0f, 0.0f), to(1.0f, 1.0f);
  float tol = 1.0f, value = 3.0f;
  int none = LFALSE, given = LTRUE;
  WLMOVE(from, to, tol, none, given, value);
  EXPECT_EQ(output(), (Lines{"+++THERE ARE NO WELLS TO BE MOVED+++"}));
  EXPECT_EQ(none, LTRUE);
  EXPECT_EQ(given, LFALSE);
}

// Only the given and head wells of the active layer within the tolerance are
// taken: moved when the target lies at least the tolerance away, given the
// value when one is given, else listed.
TEST_F(CheckEngine, MoveAndChangeWells) {
  solver_test::layer(1, 10.0, 10.0, 0.0, 20.0, {1000.0, 0.0});
  solver_test::layer(2, 10.0, 10.0, -20.0, 20.0, {1000.0, 0.0});
  solver_test::givenWell(1, {10.0, 0.0}, 0.3, 50.0);
  solver_test::headWell(1, {10.0, 0.5}, 0.1, 15.0);
  solver_test::givenWell(2, {10.0, 0.0}, 0.3, 40.0);
  solver_test::givenWell(1, {500.0, 0.0}, 0.3, 30.0);
  output();

  scomplex from(10.0f, 0.2f), to(30.0f, 0.0f);
  float tol = 0.5f, value = 70.0f;
  int none = LFALSE, given = LTRUE;
  WLMOVE(from, to, tol, none, given, value);
  const std::string e = fmt::ew(10.0, 14, 6);
  EXPECT_EQ(output(), (Lines{"DISCHARGE-SPECIFIED WELL NR     1", "POSITION CHANGED FROM", e + fmt::ew(0.0, 14, 6),
                             "TO", fmt::ew(30.0, 14, 6) + fmt::ew(0.0, 14, 6),
                             "DISCHARGE CHANGED FROM " + fmt::ew(50.0, 14, 6) + " TO " + fmt::ew(70.0, 14, 6),
                             "HEAD-SPECIFIED WELL NR     1", "POSITION CHANGED FROM", e + fmt::ew(0.5, 14, 6), "TO",
                             fmt::ew(30.0, 14, 6) + fmt::ew(0.0, 14, 6),
                             "HEAD CHANGED FROM " + fmt::ew(15.0, 14, 6) + " TO " + fmt::ew(70.0, 14, 6)}));
  EXPECT_EQ(none, LFALSE);
  EXPECT_EQ(given, LFALSE);
  EXPECT_EQ(WLTABLE.Z[0], scomplex(30.0f, 0.0f));
  EXPECT_EQ(WLTABLE.Q[0], 70.0f);
  EXPECT_EQ(WLTABLE.HEAD[1], 70.0f);
  // The well of layer 2 and the far well are not taken.
  EXPECT_EQ(WLTABLE.Z[2], scomplex(10.0f, 0.0f));
  EXPECT_EQ(WLTABLE.Q[2], 40.0f);
  EXPECT_EQ(WLTABLE.Z[3], scomplex(500.0f, 0.0f));
  EXPECT_EQ(SVSTATE.COINCDUE, LTRUE);

  // No value given and no move: the well is listed and its value returned.
  from = to = {500.0f, 0.0f};
  value = 0.0f;
  WLMOVE(from, to, tol, none, given, value);
  EXPECT_EQ(output(),
            (Lines{"DISCHARGE-SPECIFIED WELL NR     2",
                   "WELL AT " + fmt::ew(500.0, 14, 6) + fmt::ew(0.0, 14, 6) + " DISCHARGE " + fmt::ew(30.0, 14, 6)}));
  EXPECT_EQ(value, 30.0f);
  EXPECT_EQ(none, LFALSE);

  // Nothing within the tolerance.
  from = {200.0f, 0.0f};
  WLMOVE(from, to, tol, none, given, value);
  EXPECT_TRUE(output().empty());
  EXPECT_EQ(none, LTRUE);
}

// The control listing of a range reads no list position beyond the wells
// of the layer, and a multi-aquifer well whose layer count would reach past
// the last layer gets an error line instead of a read past the tables.
TEST_F(CheckEngine, ControlListingStaysInsideTheTables) {
  solver_test::layer(1, 10.0, 10.0, 0.0, 20.0, {1000.0, 0.0});
  solver_test::layer(2, 10.0, 10.0, -20.0, 20.0, {1000.0, 0.0});
  solver_test::headWell(1, {0.0, 0.0}, 0.1, 15.0);
  solver_test::multiWell(1, 2, {100.0, 0.0}, 0.2, 50.0);
  solve();

  CKSTATE.WLBLAYER = 1;
  CKSTATE.WLBSTART = 1;
  CKSTATE.WLBEND = 40;
  int selector = CKWLHEAD;
  WLCNTRL(selector);
  Lines out = output();
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0], "CONTROL: WELL - LAYER NUMBER    1");

  WLTABLE.NLAY[1] = 9;
  selector = CKWLMULT;
  WLCNTRL(selector);
  EXPECT_EQ(output(), (Lines{"CONTROL: WELL - LAYER NUMBER    1",
                             "+++WELL NR    2 HAS AN ILLEGAL NUMBER OF AQUIFERS (   9); NOT LISTED+++"}));

  // A range block whose layer names no layer lists nothing.
  CKSTATE.WLBLAYER = 0;
  WLCNTRL(selector);
  EXPECT_TRUE(output().empty());
}

// The central difference of the potential against the discharge of a well:
// Qx = -dPhi/dx with Phi = Q / (2 pi) ln r.
TEST_F(CheckEngine, NumericalDerivativeOfAWell) {
  solver_test::layer(1, 10.0, 10.0, 0.0, 20.0, {1000.0, 0.0});
  solver_test::givenWell(1, {0.0, 0.0}, 0.3, 100.0);
  solve();
  int layer = 1, on = LTRUE;
  scomplex z(30.0f, 40.0f);
  float delta = 0.5f;
  CKNUMDERIV(layer, z, delta, on);
  const Lines out = output();
  ASSERT_EQ(out.size(), 3u);
  const double qx = -100.0 / (2.0 * solver_test::PI) * 30.0 / 2500.0;
  const double qy = -100.0 / (2.0 * solver_test::PI) * 40.0 / 2500.0;
  EXPECT_EQ(out[1], "QX       , QY        " + fmt::pew(qx, 13, 5) + fmt::pew(qy, 13, 5));
  ASSERT_EQ(out[2].substr(0, 21), "QX APPROX, QY APPROX ");
  double ax = 0.0, ay = 0.0;
  ASSERT_EQ(std::sscanf(out[2].c_str() + 21, "%lf %lf", &ax, &ay), 2);
  // Single-precision potentials near 1500 differ by steps of 1e-4 over 0.5.
  EXPECT_NEAR(ax, qx, 5e-4);
  EXPECT_NEAR(ay, qy, 5e-4);
  EXPECT_EQ(out[2].substr(47), " DELTA " + fmt::pew(0.5, 13, 5));
}

}  // namespace
