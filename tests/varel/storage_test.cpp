// Storage varels in transient runs: the storage balance of every step at
// the control points, against the recurrence of a one-point polygon in
// closed form and against the element's own conditions (heads of this and
// the step before, the strength as the Laplacian of the potential); the
// given-extraction solve; the control values; the limits of the step
// histories; and the storage listings of CHECK VARE.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "engine/aquifer/field.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/fmt.h"
#include "engine/command/modelstate.h"
#include "engine/elements/wells.h"
#include "engine/varel/va_internal.h"
#include "engine/varel/varel.h"
#include "tests/areas/area_fixture.h"
#include "tests/check/check_support.h"
#include "tests/support/polygons.h"
#include "tests/solver/solver_fixture.h"

using namespace nuvek;

namespace storage_test {

using dcomplex = std::complex<double>;
using nuvek_test::Lines;

// Specific yield and extraction rate of one storage varel per step 0..N.
struct History {
  std::vector<double> yield, rate;
};

// The lines of a STOR point: its position, then one line per step.
Lines storagePoint(const std::string& xy, const History& h) {
  Lines l = {xy};
  for (std::size_t t = 0; t < h.yield.size(); ++t) l.push_back(fmt::fw(h.yield[t], 12, 6) + fmt::fw(h.rate[t], 12, 6));
  return l;
}

using nuvek_test::operator+;

class VarelStorage : public solver_test::SolverTest {
 protected:
  void SetUp() override {
    SolverTest::SetUp();
    VARESET();
    MODELSTATE.NSTEPS = 0;
    MODELSTATE.TSTEP = 1.0;
    MODELSTATE.TRANSIENT = LFALSE;
    console_shell::takeLines();
  }
  // An empty model at time 0, step 0: each mode of a test starts afresh.
  static void startOver() {
    solver_test::freshModel();
    VARESET();
    MODELSTATE.TIME = 0.0;
    MODELSTATE.ISTEP = 0;
  }
  static dcomplex point(int v) {
    dcomplex z;
    VAGETXY(z, v);
    return z;
  }
  // The discharge potential of layer 1 at z, of all elements.
  static double phi(dcomplex z) { return FEOMEGAD(1, z).real(); }
  // The potential of the varels of layer 1 alone.
  static double phiVarel(dcomplex z) {
    dcomplex g, u;
    VAPOTGIVEN(g, 1, z);
    VAPOTUNKN(u, 1, z);
    return (g + u).real();
  }
  // Runs time step s with ZSOL, which keeps the step number (and, unlike
  // TSOL, lets the test look at the solution after every step).
  Lines step(int s, const std::string& accuracy) {
    MODELSTATE.ISTEP = s;
    MODELSTATE.TIME += MODELSTATE.TSTEP;
    MODELSTATE.TRANSIENT = LTRUE;
    return run({"ZSOL " + accuracy});
  }
};

// Re U(z) of a uniform element of unit strength on the square
// (-100,-100)..(100,100), in closed form.
double U(dcomplex z) { return ar_test::rectanglePotential(-100, 100, -100, 100, z); }

// A one-point storage polygon on the square in a confined layer (T = 100,
// reference head 20 at (0, 1000)) has its uniform strength s alone, and the
// head at its centre is h = 20 + a s with a = (U(0) - U(z_ref))/T. The
// balance of step n, h_n - b s_n = h_(n-1) + b (s_(n-1) - X_n - X_(n-1)),
// b = dt/(2 S) with S the mean specific yield of the two steps, gives the
// recurrence (a - b) s_n = (a + b) s_(n-1) - b (X_n + X_(n-1)) from s_0 = 0
// (storage varels take part from step 1 on). With a constant extraction
// the strength tends to it: at the steady limit the aquifer feeds the
// extraction.
TEST_F(VarelStorage, OnePointPolygonFollowsTheClosedFormRecurrence) {
  struct Case {
    const char* mode;
    double tolerance;
  };
  const History h = {{0.2, 0.2, 0.25, 0.3, 0.3, 0.3}, {0.0, 0.001, 0.002, 0.002, 0.002, 0.002}};
  const int N = static_cast<int>(h.yield.size()) - 1;
  for (const Case& m : {Case{"EXAC", 1e-9}, Case{"APPR", 1e-6}}) {
    SCOPED_TRACE(m.mode);
    startOver();
    solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
    nuvek_test::putRectangle(-100, -100, 100, 100, "SQ");
    const Lines out = run(Lines{"NSTE " + std::to_string(N), "TSTE 40", "VARE", m.mode, "POLY SQ", "STOR"} +
                          storagePoint("0 0 [S1]", h) + Lines{"RETU", "SOLV", "TSOL 1e-9 6"});
    for (const std::string& l : out)
      if (l.find("+++") != std::string::npos && l.find("MAXIMUM ITERATIONS") == std::string::npos) ADD_FAILURE() << l;
    ASSERT_EQ(VATABLE.nstor, 1);
    EXPECT_EQ(MODELSTATE.ISTEP, N);
    // The convergence test's two lines, the relative residual in D format.
    const auto title = std::find(out.begin(), out.end(), "transient storage elements :");
    ASSERT_NE(title, out.end()) << testing::PrintToString(out);
    const std::string text = "(diff in head/eq. resistance-(storage-given extr)=";
    ASSERT_EQ(title[1].rfind(text, 0), 0u) << title[1];
    EXPECT_EQ(title[1].size(), text.size() + 13);
    EXPECT_NE(title[1].find('D', text.size()), std::string::npos) << title[1];
    const dcomplex zc(0, 0), zref(0, 1000);
    const double a = (U(zc) - U(zref)) / 100.0, dt = 40.0;
    double s = 0.0;
    EXPECT_NEAR(VATABLE.shead[0][0], 20.0, 1e-9);
    EXPECT_EQ(VATABLE.sstr[0][0], 0.0);
    for (int n = 1; n <= N; ++n) {
      SCOPED_TRACE(n);
      const double b = dt / (h.yield[n] + h.yield[n - 1]);
      s = ((a + b) * s - b * (h.rate[n] + h.rate[n - 1])) / (a - b);
      EXPECT_NEAR(VATABLE.sstr[0][n], s, m.tolerance * 10 + 1e-6 * std::fabs(s));
      EXPECT_NEAR(VATABLE.shead[0][n], 20.0 + a * s, 1e3 * m.tolerance + 1e-6);
    }
    // The last step's strength and head are those of the solution.
    EXPECT_NEAR(VAGETCONTSTR(1), s, 1e-6 * std::fabs(s));
    EXPECT_NEAR(FEHEADD(1, zc), 20.0 + a * s, 1e-5);
    // The water table falls while the extraction draws on storage.
    EXPECT_LT(VATABLE.shead[0][N], VATABLE.shead[0][1]);
    EXPECT_GT(s, 0.0);
    EXPECT_LT(s, 0.002);
  }
}

// A polygon of four storage points in an unconfined layer beside a
// transient well, run step by step in both modes: after each step the
// solution meets the balance 2 S (h - h') / dt = s + s' - X - X' + 2 dP/dt
// at every control point, with h, s the head and storage strength of the
// solution and h', s' those the test read after the step before; the
// solved strength is the Laplacian of the potential inside the polygon;
// the coefficients add up to 0; the histories hold what the field gives.
TEST_F(VarelStorage, EveryStepMeetsTheStorageBalanceAtItsControlPoints) {
  for (const char* mode : {"EXAC", "APPR"}) {
    SCOPED_TRACE(mode);
    startOver();
    solver_test::layer(1, 5, 100, 0, 20, {0, 1000});
    solver_test::transientWell(1, {150, 20}, 0.2, 30.0, 0.0, 0.2);
    nuvek_test::putRectangle(-100, -100, 100, 100, "SQ");
    const History h1 = {{0.2, 0.2, 0.25, 0.25}, {0.0, 0.001, 0.001, 0.0}};
    const History h2 = {{0.2, 0.2, 0.25, 0.25}, {0.0, 0.002, 0.001, 0.0}};
    const History h3 = {{0.2, 0.2, 0.25, 0.25}, {0.0, 0.0, 0.003, 0.0}};
    const History h4 = {{0.2, 0.2, 0.25, 0.25}, {0.0, 0.001, 0.0, 0.0}};
    const Lines out = run(Lines{"NSTE 3", "TSTE 5", "VARE", mode, "POLY SQ", "STOR"} + storagePoint("-40 -30", h1) +
                          storagePoint("50 -60", h2) + storagePoint("60 55", h3) +
                          storagePoint("-50 45", h4) + Lines{"RETU", "SOLV"});
    ASSERT_EQ(VATABLE.nstor, 4) << testing::PrintToString(out);
    ASSERT_EQ(VANUNKCONT(1), 5);
    const History* hist[4] = {&h1, &h2, &h3, &h4};
    std::vector<double> headBefore(4), strengthBefore(4, 0.0);
    for (int v = 1; v <= 4; ++v) headBefore[v - 1] = FEHEADD(1, point(v));
    const double dt = 5.0;
    for (int n = 1; n <= 3; ++n) {
      SCOPED_TRACE(n);
      const Lines o = step(n, "1e-10 30");
      ASSERT_FALSE(nv::isTrue(SVSTATE.SOLFAIL)) << testing::PrintToString(o);
      const double t = MODELSTATE.TIME;
      for (int v = 1; v <= 4; ++v) {
        SCOPED_TRACE(v);
        const dcomplex z = point(v);
        const History& hv = *hist[v - 1];
        const double head = FEHEADD(1, z), strength = VASTORSTRAT(1, z);
        EXPECT_NEAR(VATABLE.shead[v - 1][n], head, 1e-12);
        EXPECT_NEAR(VATABLE.sstr[v - 1][n], strength, 1e-15);
        const double S = 0.5 * (hv.yield[n] + hv.yield[n - 1]);
        const double rhs =
            strength + strengthBefore[v - 1] - hv.rate[n] - hv.rate[n - 1] + 2.0 * WLDPHIDT(1, z, t - 0.5 * dt);
        // In heads: the change over the step against what the balance asks.
        EXPECT_NEAR(head - headBefore[v - 1], rhs * dt / (2.0 * S), 1e-6);
      }
      for (int v = 1; v <= 4; ++v) {
        headBefore[v - 1] = FEHEADD(1, point(v));
        strengthBefore[v - 1] = VASTORSTRAT(1, point(v));
      }
      EXPECT_NEAR(VAGETSTR(1) + VAGETSTR(2) + VAGETSTR(3) + VAGETSTR(4), 0.0, 1e-12);
      // The areal strength is the sink density of the potential.
      for (const dcomplex z : {dcomplex(10, 5), dcomplex(-60, 20), dcomplex(70, -20)}) {
        SCOPED_TRACE(z);
        const double d = 0.5;
        const double laplacian = (phiVarel(z + d) + phiVarel(z - d) + phiVarel(z + dcomplex(0, d)) +
                                  phiVarel(z - dcomplex(0, d)) - 4.0 * phiVarel(z)) /
                                 (d * d);
        EXPECT_NEAR(laplacian, VASTORSTRAT(1, z), 1e-3 * std::fabs(VASTORSTRAT(1, z)) + 1e-8);
      }
      EXPECT_EQ(VASTORSTRAT(1, {300, 0}), 0.0);
    }
    EXPECT_GT(std::fabs(VAGETCONTSTR(1)), 1e-5);
  }
}

// The given extraction of a step is carried by its own solve, polygon by
// polygon: the given strength reproduces every point's extraction rate of
// the current step, and a one-point polygon carries its rate uniformly.
TEST_F(VarelStorage, GivenExtractionSolveReproducesTheRatesOfTheStep) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  nuvek_test::putRectangle(-100, -100, 100, 100, "SQ");
  nuvek_test::putRectangle(300, -100, 500, 100, "SR");
  const History a = {{0.2, 0.2, 0.2}, {0.0, 0.001, 0.004}};
  const History b = {{0.2, 0.2, 0.2}, {0.0, 0.003, 0.001}};
  const History c = {{0.2, 0.2, 0.2}, {0.0, 0.002, 0.002}};
  const History d = {{0.2, 0.2, 0.2}, {0.0, 0.005, 0.0025}};
  run(Lines{"NSTE 2", "TSTE 10", "VARE", "POLY SQ", "STOR"} + storagePoint("-40 -30", a) + storagePoint("50 -60", b) +
      storagePoint("60 55", c) + Lines{"POLY SR", "STOR"} + storagePoint("400 0", d) + Lines{"RETU", "SOLV"});
  ASSERT_EQ(VATABLE.nstor, 4);
  const History* hist[4] = {&a, &b, &c, &d};
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    const Lines out = step(n, "1e-4 5");
    EXPECT_EQ(solver_test::count(out, "solving for given storage varel strengths;      4 equations"), 1)
        << testing::PrintToString(out);
    EXPECT_EQ(solver_test::count(out, "solving for given storage varel strengths;      2 equations"), 1);
    for (int v = 1; v <= 4; ++v)
      EXPECT_NEAR(VALEAKGIVEN(1, 1, point(v), 0.0), hist[v - 1]->rate[n], 1e-12) << v;
    EXPECT_NEAR(VATABLE.scoef[0] + VATABLE.scoef[1] + VATABLE.scoef[2], 0.0, 1e-12);
    EXPECT_NEAR(VATABLE.sunif[1], d.rate[n], 1e-15);
    // Storage varels lie on the top: the bottom has no given extraction.
    EXPECT_EQ(VALEAKGIVEN(1, 2, point(1), 0.0), 0.0);
    EXPECT_EQ(VALEAKGIVEN(1, 1, {200, 0}, 0.0), 0.0);
  }
}

// The control values of a storage point: the head and the potential of
// the current solution, and the transmissivity of an unconfined layer at
// the mean of that head and the head at the end of the step before.
TEST_F(VarelStorage, ControlValuesUseTheMeanHeadOfTheStep) {
  solver_test::layer(1, 5, 100, 0, 20, {0, 1000});
  solver_test::givenWell(1, {150, 0}, 0.2, 40.0);
  nuvek_test::putRectangle(-100, -100, 100, 100, "SQ");
  const History h = {{0.1, 0.1, 0.1}, {0.0, 0.0, 0.0}};
  run(Lines{"NSTE 2", "TSTE 2", "VARE", "POLY SQ", "STOR"} + storagePoint("20 -10", h) + Lines{"RETU", "SOLV"});
  const dcomplex z(20, -10);
  // Before the first iteration the estimate is the top of the layer.
  const double before = FEHEADD(1, z);
  EXPECT_NEAR(VATABLE.shead[0][0], before, 1e-12);
  step(1, "1e-10 20");
  const double now = FEHEADD(1, z);
  EXPECT_NEAR(VAGETBVAL(1, 1), now, 1e-6);
  EXPECT_NEAR(VAGETBVAL(1, 2), phi(z), 1e-6 * phi(z));
  const int slot = 1;
  const double T = VACTRLBVAL(1, 1, 1, VAKSTORAGE, slot, z);
  EXPECT_NEAR(T, 5.0 * 0.5 * (now + before), 1e-9);
  EXPECT_NEAR(VAGETBVAL(1, 1), now, 1e-9);
}

// The steady solve at step 0 records where the first step starts: the head
// of its solution at every storage point, here drawn down by a well of
// given head that the solve itself determines, and no storage strength.
TEST_F(VarelStorage, SteadySolveRecordsTheStartOfTheFirstStep) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  solver_test::headWell(1, {150, 0}, 0.2, 15.0);
  nuvek_test::putRectangle(-100, -100, 100, 100, "SQ");
  const History h = {{0.1, 0.1}, {0.0, 0.0}};
  run(Lines{"NSTE 1", "VARE", "POLY SQ", "STOR"} + storagePoint("20 -10", h) + storagePoint("-60 40", h) +
      Lines{"RETU", "SOLV"});
  for (int v = 1; v <= 2; ++v) {
    SCOPED_TRACE(v);
    EXPECT_LT(FEHEADD(1, point(v)), 19.9);
    EXPECT_NEAR(VATABLE.shead[v - 1][0], FEHEADD(1, point(v)), 1e-12);
    EXPECT_EQ(VATABLE.sstr[v - 1][0], 0.0);
  }
}

// Before any step the estimate of a storage point is the top of its layer.
TEST_F(VarelStorage, EstimateBeforeTheFirstIterationIsTheTop) {
  solver_test::layer(1, 5, 100, 0, 20, {0, 1000});
  nuvek_test::putRectangle(-100, -100, 100, 100, "SQ");
  const History h = {{0.1, 0.1}, {0.0, 0.0}};
  run(Lines{"NSTE 1", "VARE", "POLY SQ", "STOR"} + storagePoint("20 -10", h) + Lines{"RETU"});
  ASSERT_FALSE(nv::isTrue(VAMODULE.vaiterflag));
  MODELSTATE.ISTEP = 1;
  VATABLE.shead[0][0] = 30.0;
  const int slot = 1;
  const double T = VACTRLBVAL(1, 1, 1, VAKSTORAGE, slot, {20, -10});
  EXPECT_EQ(VAGETBVAL(1, 1), 100.0);
  EXPECT_NEAR(T, 5.0 * 0.5 * (100.0 + 30.0), 1e-9);
}

// A transient run saved after its second step and read back into a reset
// program goes on as if it had not stopped: the histories come back, and
// the third step gives the heads and strengths of the run that went on.
TEST_F(VarelStorage, RunContinuesFromTheSolutionFile) {
  for (const char* mode : {"EXAC", "APPR"}) {
    SCOPED_TRACE(mode);
    run({"RESE", "YES"});
    MODELSTATE.TIME = 0.0;
    MODELSTATE.ISTEP = 0;
    solver_test::layer(1, 5, 100, 0, 20, {0, 1000});
    solver_test::givenWell(1, {150, 20}, 0.2, 30.0);
    nuvek_test::putRectangle(-100, -100, 100, 100, "SQ");
    const History a = {{0.2, 0.2, 0.25, 0.25}, {0.0, 0.001, 0.001, 0.002}};
    const History b = {{0.2, 0.2, 0.25, 0.25}, {0.0, 0.003, 0.0, 0.001}};
    run(Lines{"NSTE 3", "TSTE 5", "VARE", mode, "POLY SQ", "STOR"} + storagePoint("-40 -30", a) +
        storagePoint("50 -60", b) + storagePoint("60 55", a) + Lines{"RETU", "SOLV"});
    ASSERT_EQ(VATABLE.nstor, 3);
    step(1, "1e-10 20");
    step(2, "1e-10 20");
    const std::string name = std::string("run") + mode;
    run({"SAVE", "S", name});
    std::vector<double> history;
    for (int s = 0; s < 3; ++s)
      for (int t = 0; t <= 3; ++t)
        for (double x : {VATABLE.syield[s][t], VATABLE.srate[s][t], VATABLE.sstr[s][t], VATABLE.shead[s][t]})
          history.push_back(x);
    step(3, "1e-10 20");
    std::vector<double> heads, strengths;
    for (int v = 1; v <= 3; ++v) {
      heads.push_back(FEHEADD(1, point(v)));
      strengths.push_back(VASTORSTRAT(1, point(v)));
    }

    run({"RESE", "YES", "NSTE 3", "TSTE 5"});
    ASSERT_EQ(VATABLE.nstor, 0);
    const Lines out = run({"READ", "S", name});
    for (const std::string& l : out)
      if (l.find("+++") != std::string::npos) ADD_FAILURE() << l;
    std::vector<double> back;
    for (int s = 0; s < 3; ++s)
      for (int t = 0; t <= 3; ++t)
        for (double x : {VATABLE.syield[s][t], VATABLE.srate[s][t], VATABLE.sstr[s][t], VATABLE.shead[s][t]})
          back.push_back(x);
    EXPECT_EQ(back, history);
    MODELSTATE.TIME = 10.0;
    MODELSTATE.TSTEP = 5.0;
    const Lines o = step(3, "1e-10 20");
    ASSERT_FALSE(nv::isTrue(SVSTATE.SOLFAIL)) << testing::PrintToString(o);
    for (int v = 1; v <= 3; ++v) {
      SCOPED_TRACE(v);
      EXPECT_NEAR(FEHEADD(1, point(v)), heads[v - 1], 1e-6);
      EXPECT_NEAR(VASTORSTRAT(1, point(v)), strengths[v - 1], 1e-6 * std::fabs(strengths[v - 1]) + 1e-12);
    }
  }
}

// The histories hold steps 0 to 75: step 75 is solved, a step beyond is
// refused with an error line and writes nothing (the first slot of the
// next storage element stays as it was).
TEST_F(VarelStorage, StepsBeyondTheHistoriesAreRefused) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  nuvek_test::putRectangle(-100, -100, 100, 100, "SQ");
  const History h = {{0.2, 0.2}, {0.0, 0.001}};
  run(Lines{"NSTE 1", "TSTE 1", "VARE", "POLY SQ", "STOR"} + storagePoint("-40 -30", h) + storagePoint("50 -60", h) +
      Lines{"RETU", "SOLV"});
  ASSERT_EQ(VATABLE.nstor, 2);
  for (int s = 0; s < 2; ++s)
    for (int t = 0; t <= VAMAXSTEP; ++t) {
      VATABLE.syield[s][t] = 0.2;
      VATABLE.srate[s][t] = 0.001;
    }
  MODELSTATE.NSTEPS = 80;
  const double firstOfNext = VATABLE.shead[1][0];
  MODELSTATE.TIME = 74.0;
  Lines out = step(75, "1e-6 5");
  EXPECT_FALSE(nv::isTrue(SVSTATE.SOLFAIL)) << testing::PrintToString(out);
  EXPECT_NEAR(VATABLE.shead[0][75], FEHEADD(1, point(1)), 1e-12);
  out = step(76, "1e-6 5");
  EXPECT_TRUE(nv::isTrue(SVSTATE.SOLFAIL));
  EXPECT_EQ(solver_test::count(out, "+++STORAGE VARELS HOLD AT MOST     75 TIME STEPS; TIME STEP     76 REFUSED+++"),
            1)
      << testing::PrintToString(out);
  EXPECT_EQ(VATABLE.shead[1][0], firstOfNext);
}

// Steps past the ones entered have no specific yield: step 3, whose mean
// specific yield is 0, has no storage term in its balance and is refused;
// the steps before are solved.
TEST_F(VarelStorage, StepWithoutSpecificYieldIsRefused) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  nuvek_test::putRectangle(-100, -100, 100, 100, "SQ");
  const History h = {{0.2, 0.2}, {0.0, 0.001}};
  const Lines out = run(Lines{"NSTE 1", "TSTE 1", "VARE", "POLY SQ", "STOR"} + storagePoint("-40 -30", h) +
                        Lines{"RETU", "SOLV", "NSTE 3", "TSOL 0.01 5"});
  EXPECT_EQ(solver_test::count(out, "+++NO SPECIFIC YIELD OR TIME STEP FOR STORAGE VARELS; STEP      3 REFUSED+++"), 1)
      << testing::PrintToString(out);
  EXPECT_GT(VATABLE.sstr[0][1], 0.0);
  EXPECT_NE(VATABLE.sstr[0][2], 0.0);
  EXPECT_EQ(VATABLE.sstr[0][3], 0.0);
}

// A storage polygon in the second layer of two, in both modes: its rows
// state the balance of that layer, its strength acts in that layer alone
// (on the layer's top, as every storage polygon), and a storage polygon of
// the first layer over the same area keeps its own.
TEST_F(VarelStorage, StoragePolygonsOfTwoLayersKeepToTheirLayers) {
  for (const char* mode : {"EXAC", "APPR"}) {
    SCOPED_TRACE(mode);
    startOver();
    MODELSTATE.LAYER = 1;
    solver_test::layer(1, 10, 10, 20, 40, {0, 1000});
    solver_test::layer(2, 10, 10, 0, 40, {0, 1000});
    nuvek_test::putRectangle(-100, -100, 100, 100, "SQ");
    const History up = {{0.2, 0.2, 0.2}, {0.0, 0.001, 0.001}};
    const History down = {{0.1, 0.1, 0.1}, {0.0, 0.003, 0.002}};
    run(Lines{"NSTE 2", "TSTE 5", "VARE", mode, "POLY SQ", "STOR"} + storagePoint("-40 -30", up) +
        storagePoint("50 40", up) + Lines{"LAYE 2", "POLY SQ", "STOR"} + storagePoint("-30 20", down) +
        storagePoint("40 -50", down) + Lines{"RETU", "SOLV"});
    ASSERT_EQ(VATABLE.nstorl[0], 2);
    ASSERT_EQ(VATABLE.nstorl[1], 2);
    std::vector<double> hb(4), sb(4, 0.0);
    const auto layerOf = [](int v) { return v <= 2 ? 1 : 2; };
    for (int v = 1; v <= 4; ++v) hb[v - 1] = FEHEADD(layerOf(v), point(v));
    for (int n = 1; n <= 2; ++n) {
      SCOPED_TRACE(n);
      const Lines o = step(n, "1e-10 10");
      ASSERT_FALSE(nv::isTrue(SVSTATE.SOLFAIL)) << testing::PrintToString(o);
      for (int v = 1; v <= 4; ++v) {
        SCOPED_TRACE(v);
        const int L = layerOf(v);
        const History& hv = L == 1 ? up : down;
        const dcomplex z = point(v);
        const double head = FEHEADD(L, z), strength = VASTORSTRAT(L, z);
        const double S = 0.5 * (hv.yield[n] + hv.yield[n - 1]);
        const double rhs = strength + sb[v - 1] - hv.rate[n] - hv.rate[n - 1];
        EXPECT_NEAR(head - hb[v - 1], rhs * 5.0 / (2.0 * S), 1e-6);
        EXPECT_GT(std::fabs(head - hb[v - 1]), 1e-3);
        hb[v - 1] = head;
        sb[v - 1] = strength;
      }
    }
    // Each layer's storage strength adds to its own potential only.
    const dcomplex z(0, 0);
    dcomplex w1, w2;
    VAPOTUNKN(w1, 1, z);
    VAPOTUNKN(w2, 2, z);
    EXPECT_NE(w1, w2);
    EXPECT_NE(VASTORSTRAT(1, z), VASTORSTRAT(2, z));
  }
}

// CHECK VARE: BVAL of the storage range lists the step's specific yield
// and extraction rate; the control listing's first pass shows dh/dt beside
// the balance of strengths over the specific yield, equal once the step is
// solved, and its second pass the step's data; before the first step the
// first pass gives empty lines.
TEST_F(VarelStorage, CheckListsTheStorageBalance) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  nuvek_test::putRectangle(-100, -100, 100, 100, "SQ");
  const History a = {{0.2, 0.25}, {0.0, 0.002}};
  const History b = {{0.2, 0.25}, {0.0, 0.001}};
  const Lines check = {"CHEC", "VARE", "RANG STOR 1 2", "BVAL", "CONT", "RETU", "RETU"};
  Lines out = run(Lines{"NSTE 1", "TSTE 20", "VARE", "POLY SQ", "STOR"} + storagePoint("-40 -30 [S1]", a) +
                  storagePoint("50 60 [S2]", b) + Lines{"RETU", "SOLV"} + check);
  auto at = std::find(out.begin(), out.end(), "CONTROL POINTS FOR VAREL ELEMENTS");
  ASSERT_NE(at, out.end()) << testing::PrintToString(out);
  ASSERT_GE(std::distance(at, out.end()), 9);
  EXPECT_EQ(at[1], "TRANSIENT ELEMENTS:  LAYER=    1");
  EXPECT_EQ(at[2], "   XCONTROL     YCONTROL     DFI/DT   EXTRACTION/SPYIELD");
  EXPECT_EQ(at[3], " ");
  EXPECT_EQ(at[4], " ");
  EXPECT_EQ(at[6], "   XCONTROL     YCONTROL   G.EXTR.RATE SPECIFIC YIELD");

  out = step(1, "1e-8 5");
  ASSERT_FALSE(nv::isTrue(SVSTATE.SOLFAIL)) << testing::PrintToString(out);
  out = run(check);
  const Lines bval = {"NR,TIMESTEP,SPECIFIC YIELD,GIVEN EXTR. RATE", "   1   1  2.50000D-01  2.00000D-03 [S1]",
                      "NR,TIMESTEP,SPECIFIC YIELD,GIVEN EXTR. RATE", "   2   1  2.50000D-01  1.00000D-03 [S2]"};
  EXPECT_NE(std::search(out.begin(), out.end(), bval.begin(), bval.end()), out.end()) << testing::PrintToString(out);
  at = std::find(out.begin(), out.end(), "CONTROL POINTS FOR VAREL ELEMENTS");
  ASSERT_GE(std::distance(at, out.end()), 9) << testing::PrintToString(out);
  for (int i = 3; i <= 4; ++i) {
    SCOPED_TRACE(i);
    const std::vector<double> row = check_test::numbers(at[i]);
    ASSERT_GE(row.size(), 4u) << at[i];
    EXPECT_NE(row[2], 0.0);
    EXPECT_NEAR(row[2], row[3], 1e-4 * std::fabs(row[3]));
  }
  EXPECT_EQ(at[4].substr(at[4].size() - 5), " [S2]");
  EXPECT_EQ(check_test::numbers(at[7]), (std::vector<double>{-40.0, -30.0, 0.002, 0.25}));
  EXPECT_EQ(check_test::numbers(at[8]), (std::vector<double>{50.0, 60.0, 0.001, 0.25}));
}

}  // namespace storage_test
