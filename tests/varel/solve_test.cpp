// Solves with variable-strength area elements of solved strength: a
// one-point resistance polygon against the closed form of a uniform
// rectangle, polygons of several points meeting c q = h - H at their control
// points, EXTRA points in a least-squares block, a leaky polygon between two
// layers, the convergence lines, and a dry control point.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "engine/aquifer/field.h"
#include "engine/aquifer/polygon.h"
#include "engine/areas/aquitards.h"
#include "engine/command/entry.h"
#include "engine/command/fmt.h"
#include "engine/varel/va_internal.h"
#include "engine/varel/varel.h"
#include "tests/areas/aquitard_data.h"
#include "tests/areas/area_fixture.h"
#include "tests/support/polygons.h"
#include "tests/solver/solver_fixture.h"

using namespace nuvek;

namespace {

using dcomplex = std::complex<double>;
using nuvek_test::Lines;

int putSquare(const std::string& key, double x1, double y1, double x2, double y2) {
  return nuvek_test::putRectangle(x1, y1, x2, y2, key);
}

class VarelSolve : public solver_test::SolverTest {
 protected:
  void SetUp() override {
    SolverTest::SetUp();
    VARESET();
    console_shell::takeLines();
  }
  // The control point of varel v.
  static dcomplex point(int v) {
    dcomplex z;
    VAGETXY(z, v);
    return z;
  }
};

// Re U(z) of a uniform element of unit strength on the square
// (-100,-100)..(100,100), in closed form.
double U(dcomplex z) { return ar_test::rectanglePotential(-100, 100, -100, 100, z); }

// T = 100 (k = 10, H = 10, confined), reference head 20 at (0, 1000); one
// resistance point (c = 200, H = 24) on the top of the square. Its uniform
// strength sigma meets c sigma = h - H at the centre, with
// h = h_ref + sigma (U(zc) - U(z_ref))/T.
TEST_F(VarelSolve, OnePointResistancePolygonAgainstTheClosedForm) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  putSquare("SQ", -100, -100, 100, 100);
  const Lines out = run({"VARE", "POLY SQ", "RESI", "0 0 200 24", "RETU", "SOLV"});
  EXPECT_TRUE(solver_test::contains(out, "VARELS,REFERENCE               1     1")) << testing::PrintToString(out);
  const double T = 100.0, href = 20.0, c = 200.0, H = 24.0;
  const dcomplex zref(0, 1000), zc(0, 0);
  const double sigma = (href - H) / (c - (U(zc) - U(zref)) / T);
  EXPECT_NEAR(sigma, -0.0108103, 5e-8);
  EXPECT_NEAR(VAGETCONTSTR(1), sigma, 1e-6 * std::fabs(sigma));
  // The varel's own basis coefficient is not an unknown of a one-point polygon.
  EXPECT_EQ(VAGETSTR(1), 0.0);
  EXPECT_NEAR(FEHEADD(1, zc), 21.83794, 5e-6);
  for (const dcomplex z : {dcomplex(300, 0), dcomplex(50, -70), dcomplex(-150, 400)}) {
    SCOPED_TRACE(z);
    EXPECT_NEAR(FEHEADD(1, z), href + sigma * (U(z) - U(zref)) / T, 2e-5);
  }
  EXPECT_NEAR(FELEAKD(1, 1, zc, 0.0), sigma, 1e-9);
  EXPECT_NEAR(FELEAKD(1, 1, {300, 0}, 0.0), 0.0, 1e-12);
}

// The same point on the bottom of the layer: c q = H - h with q the
// downward leakage gives the same strength with the sign of the head
// difference reversed.
TEST_F(VarelSolve, BottomResistancePointMeetsItsCondition) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  putSquare("SQ", -100, -100, 100, 100);
  run({"VARE", "BOTT", "POLY SQ", "RESI", "0 0 200 24", "RETU", "SOLV"});
  ASSERT_EQ(VATABLE.nptrr[0][1], 1);
  const dcomplex zc(0, 0);
  const double c = 200.0, H = 24.0;
  EXPECT_NEAR(c * FELEAKD(1, 2, zc, 0.0), H - FEHEADD(1, zc), 1e-7);
  EXPECT_GT(FEHEADD(1, zc), 20.0);
}

// Polygons of several resistance points, in exact and approximate mode: one
// unknown per point plus the uniform strength; after the solve every control
// point meets c q = h - H (to the single precision of the layer's constant).
TEST_F(VarelSolve, ResistancePolygonMeetsItsConditionAtEveryPoint) {
  struct Case {
    const char* mode;
    double tolerance;
  };
  for (const Case& m : {Case{"EXAC", 5e-6}, Case{"APPR", 1e-5}}) {
    SCOPED_TRACE(m.mode);
    solver_test::freshModel();
    VARESET();
    solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
    putSquare("SQ", -100, -100, 100, 100);
    const Lines out = run({"VARE", m.mode, "POLY SQ", "RESI", "-40 -30 200 24", "50 -60 100 26", "60 55 300 23",
                           "-55 45 200 25", "5 10 150 24", "RETU", "SOLV"});
    EXPECT_TRUE(solver_test::contains(out, "VARELS,REFERENCE               6     1")) << testing::PrintToString(out);
    EXPECT_TRUE(solver_test::contains(out, "SOLVING      7 EQUATIONS"));
    ASSERT_EQ(VATABLE.nvarel, 5);
    double sum = 0.0;
    for (int v = 1; v <= 5; ++v) {
      const dcomplex z = point(v);
      SCOPED_TRACE(v);
      const double c = VAGETRES(v, 1), H = VAGETHEAD(v, 1);
      EXPECT_NEAR(c * FELEAKD(1, 1, z, 0.0), FEHEADD(1, z) - H, m.tolerance);
      sum += VAGETSTR(v);
    }
    // The extra row: the basis coefficients add up to 0.
    EXPECT_NEAR(sum, 0.0, 1e-9);
  }
}

// Two multi-point polygons on the top of the layer and a one-point polygon
// on its bottom: each polygon its own blocks and extra row, in the family's
// order, and every control point meets its own condition.
TEST_F(VarelSolve, PolygonsOnBothBoundaries) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  putSquare("SQ", -100, -100, 100, 100);
  putSquare("SR", 300, -100, 500, 100);
  const Lines out = run({"VARE", "POLY SR", "RESI", "350 -50 200 22", "450 40 250 21", "380 60 200 23", "POLY SQ",
                         "RESI", "-40 -30 200 24", "50 -60 100 26", "60 55 300 23", "BOTT", "POLY SQ", "RESI",
                         "-10 5 400 19", "RETU", "SOLV"});
  ASSERT_EQ(VATABLE.nvarel, 7);
  ASSERT_EQ(VATABLE.nptrr[0][0], 6);
  ASSERT_EQ(VATABLE.nptrr[0][1], 1);
  EXPECT_TRUE(solver_test::contains(out, "VARELS,REFERENCE               9     1")) << testing::PrintToString(out);
  for (int v = 1; v <= 7; ++v) {
    SCOPED_TRACE(v);
    const dcomplex z = point(v);
    const bool top = v <= 6;
    const double q = FELEAKD(1, top ? 1 : 2, z, 0.0);
    const double difference = FEHEADD(1, z) - VAGETHEAD(v, 1);
    EXPECT_NEAR(VAGETRES(v, 1) * q, top ? difference : -difference, 5e-6);
  }
  EXPECT_NEAR(VAGETSTR(1) + VAGETSTR(2) + VAGETSTR(3), 0.0, 1e-9);
  EXPECT_NEAR(VAGETSTR(4) + VAGETSTR(5) + VAGETSTR(6), 0.0, 1e-9);
  EXPECT_EQ(VAGETSTR(7), 0.0);
}

// In an unconfined layer the transmissivity follows the head: the rows are
// linearised about the head estimate, which follows the solution once it
// has iterated, and the iteration ends with the condition met.
TEST_F(VarelSolve, UnconfinedLayerIteratesToItsCondition) {
  solver_test::layer(1, 5, 100, 0, 20, {0, 1000});
  putSquare("SQ", -100, -100, 100, 100);
  const Lines out = run({"VARE", "POLY SQ", "RESI", "-40 -30 200 24", "50 -60 100 26", "60 55 300 23", "RETU",
                         "ITER 1e-7 20"});
  EXPECT_TRUE(nv::isTrue(VAMODULE.vaiterflag));
  for (int v = 1; v <= 3; ++v) {
    SCOPED_TRACE(v);
    const dcomplex z = point(v);
    // The estimate is the head of the last solution at the point.
    EXPECT_NEAR(VAGETBVAL(v, 1), FEHEADD(1, z), 1e-4);
    EXPECT_NEAR(VAGETRES(v, 1) * FELEAKD(1, 1, z, 0.0), FEHEADD(1, z) - VAGETHEAD(v, 1), 1e-5);
  }
  EXPECT_LT(VAMODULE.eqResid[0], 1e-6) << testing::PrintToString(out);
}

// EXTRA points give rows but no unknowns: n rows and n - e coefficients
// solved in the least-squares sense, and the extra row with the uniform
// strength. Points placed on a uniform condition are met by the uniform
// strength alone, so the least-squares block is met exactly.
TEST_F(VarelSolve, ExtraPointsJoinALeastSquaresBlock) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  putSquare("SQ", -100, -100, 100, 100);
  const Lines out = run({"VARE", "POLY SQ", "RESI", "-40 -30 200 24", "50 -60 200 24", "60 55 200 24", "EXTR",
                         "-55 45 200 24", "5 10 200 24", "RETU", "SOLV"});
  ASSERT_EQ(VATABLE.nvarel, 5);
  ASSERT_TRUE(nv::isTrue(VAISEXTRA(4)) && nv::isTrue(VAISEXTRA(5)));
  EXPECT_TRUE(solver_test::contains(out, "VARELS,REFERENCE               4     1")) << testing::PrintToString(out);
  EXPECT_TRUE(solver_test::contains(out, "SOLVING      5 EQUATIONS"));
  // The EXTRA varels have no coefficient of their own.
  EXPECT_EQ(VAGETSTR(4), 0.0);
  EXPECT_EQ(VAGETSTR(5), 0.0);
  EXPECT_NEAR(VAGETSTR(1) + VAGETSTR(2) + VAGETSTR(3), 0.0, 1e-9);
  // Five conditions, three coefficients: the residuals are those of a
  // least-squares fit, small against the head difference they balance.
  for (int v = 1; v <= 5; ++v) {
    SCOPED_TRACE(v);
    const dcomplex z = point(v);
    const double lhs = 200.0 * FELEAKD(1, 1, z, 0.0), rhs = FEHEADD(1, z) - 24.0;
    EXPECT_NEAR(lhs, rhs, 0.05 * std::fabs(rhs));
  }
}

// A leaky polygon on the interface of two layers, driven by a well in the
// lower layer: c q = h(below) - h(above) at every control point.
TEST_F(VarelSolve, LeakyPolygonBetweenTwoLayers) {
  solver_test::layer(1, 10, 10, 10, 25, {0, 1000});
  solver_test::layer(2, 5, 10, 0, 25, {0, 1000});
  solver_test::givenWell(2, {30, 20}, 0.2, 50.0);
  putSquare("SQ", -100, -100, 100, 100);
  const Lines out = run({"VARE", "POLY SQ", "LEAK", "-40 -30 500 0.2", "50 -60 500 0.2", "60 55 400 0.2",
                         "-20 40 500 0.2",
                         "RETU", "ITER 0.0001 10"});
  ASSERT_EQ(VATABLE.nptrl[0], 4) << testing::PrintToString(out);
  for (int v = 1; v <= 4; ++v) {
    SCOPED_TRACE(v);
    const dcomplex z = point(v);
    const double q = 0.5 * (FELEAKD(1, 2, z, 0.0) + FELEAKD(2, 2, z, 0.0));
    EXPECT_NEAR(VAGETRES(v, 1) * q, FEHEADD(2, z) - FEHEADD(1, z), 2e-6);
  }
  EXPECT_TRUE(solver_test::contains(out, "leaky elements :"));
  // The well draws water down through the polygon.
  EXPECT_LT(FELEAKD(2, 2, {30, 20}, 0.0), 0.0);
}

// The convergence test writes two lines per category with elements, the
// value in D format; without solved varels it writes nothing.
TEST_F(VarelSolve, ConvergenceLines) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  putSquare("SQ", -100, -100, 100, 100);
  Lines out = run({"ITER 0.001 3"});
  EXPECT_FALSE(solver_test::contains(out, "zy-elements"));
  out = run({"VARE", "POLY SQ", "RESI", "-40 -30 200 24", "50 -60 100 26", "60 55 300 23", "RETU",
             "ITER 0.001 3"});
  bool found = false;
  for (std::size_t i = 0; i + 1 < out.size(); ++i) {
    if (out[i].find("resistance zy-elements with given head:") == std::string::npos) continue;
    const std::string& second = out[i + 1];
    const std::string text = "(diff in head/resistance-leakage)/average leakage=";
    ASSERT_EQ(second.rfind(text, 0), 0u) << second;
    const std::string value = second.substr(text.size());
    EXPECT_EQ(value.size(), 13u);
    EXPECT_NE(value.find('D'), std::string::npos) << value;
    found = true;
  }
  EXPECT_TRUE(found) << testing::PrintToString(out);
  EXPECT_LT(VAMODULE.eqResid[0], 1e-3);
}

// A multi-resistance polygon takes its resistance and head from the
// multi-resistance and multi-head aquitard data: c(z) q = h - H(z) at every
// control point, with c = 300 and H = 25 from the aquitard tables.
TEST_F(VarelSolve, MultiResistancePolygonOnAquitardData) {
  ATRESET();
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  aquitard_test::putMultiResistanceData(putSquare("AQ", -300, -300, 300, 300), 300.0, 25.0);
  ASSERT_NEAR(ATMRESAT(1, 1, {40, -20}, 0.0), 300.0, 1e-9);
  ASSERT_NEAR(ATMFHEAT(1, 1, {40, -20}, 0.0), 25.0, 1e-9);
  putSquare("SQ", -100, -100, 100, 100);
  const Lines out =
      run({"VARE", "POLY SQ", "MRES", "-40 -30", "50 -60", "60 55", "-55 45", "RETU", "ITER 0.0001 5"});
  ASSERT_EQ(VATABLE.nptrmr[0][0], 4) << testing::PrintToString(out);
  EXPECT_TRUE(solver_test::contains(out, "multi-resistance zy-elements with given head:"));
  for (int v = 1; v <= 4; ++v) {
    SCOPED_TRACE(v);
    const dcomplex z = point(v);
    EXPECT_NEAR(300.0 * FELEAKD(1, 1, z, 0.0), FEHEADD(1, z) - 25.0, 5e-6);
  }
  EXPECT_NEAR(VAGETSTR(1) + VAGETSTR(2) + VAGETSTR(3) + VAGETSTR(4), 0.0, 1e-9);
}

// A polygon in parameter-estimation mode gives its rows at its expected-head
// points: with as many points as varels the heads there are met, and the
// basis coefficients still add up to 0.
TEST_F(VarelSolve, ParameterEstimationPolygonMeetsItsExpectedHeads) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  putSquare("SQ", -100, -100, 100, 100);
  const Lines out = run({"VARE", "PARE ON", "POLY SQ", "RESI", "-40 -30 24", "50 40 24", "EXTR", "-20 10 21.5",
                         "60 -50 22", "RETU", "SOLV"});
  ASSERT_EQ(VATABLE.nvarel, 2) << testing::PrintToString(out);
  ASSERT_EQ(VATABLE.npa, 2);
  ASSERT_EQ(VANUNKCONT(1), 3);
  EXPECT_NEAR(FEHEADD(1, {-20, 10}), 21.5, 5e-6);
  EXPECT_NEAR(FEHEADD(1, {60, -50}), 22.0, 5e-6);
  EXPECT_NEAR(VAGETSTR(1) + VAGETSTR(2), 0.0, 1e-9);
  EXPECT_LT(VAGETCONTSTR(1), 0.0);  // heads above the reference: infiltration
}

// PUTA hands the resistance at each point of a parameter-estimation polygon
// to the aquitard data: the resistance that turns the point's leakage into
// the head difference across the top; a second PUTA takes the points of the
// first back before it sends them again, so each point stands once.
TEST_F(VarelSolve, PutaSendsTheResistancesOfEstimationPointsOnce) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  putSquare("SQ", -100, -100, 100, 100);
  run({"VARE", "PARE ON", "POLY SQ", "RESI", "-40 -30 24", "50 40 24", "EXTR", "-20 10 21.5", "60 -50 22", "RETU",
       "SOLV"});
  ASSERT_EQ(VATABLE.nvarel, 2);
  for (int call = 1; call <= 2; ++call) {
    run({"VARE", "PUTA", "RETU"});
    ASSERT_EQ(ATNRRES(), 2) << call;
    for (int n = 1; n <= 2; ++n) {
      int kind = ATKRRES, layer = 0, boundary = 0, m = n, rows = 0, polygon = 0, length = 0;
      dcomplex z;
      double delta = 0.0, value = 0.0, col1[8] = {}, col2[8] = {};
      EInt label[16] = {};
      ATGETPOINT(kind, layer, boundary, m, z, delta, value, col1, col2, rows, polygon, label, length);
      EXPECT_EQ(layer, 1);
      EXPECT_EQ(boundary, 1);  // the top
      EXPECT_EQ(z, point(n)) << n;
      const double q = FELEAKD(1, 1, z, 0.0);
      ASSERT_GT(std::fabs(q), 1e-12);
      EXPECT_NEAR(value * q, FEHEADD(1, z) - FEATGIVHEAD(1, 1, z, 0.0), 1e-9 * (1 + std::fabs(value * q))) << n;
    }
  }
}

// A set-up that is still pending when the solve starts runs before the pass
// fills the work arrays: the conditions hold and the mark is cleared.
TEST_F(VarelSolve, PendingSetUpRunsBeforeTheAssembly) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  putSquare("SQ", -100, -100, 100, 100);
  run({"VARE", "APPR", "POLY SQ", "RESI", "-40 -30 200 24", "50 -60 100 26", "60 55 300 23", "RETU"});
  VAMODULE.coefStale = LTRUE;
  run({"SOLV"});
  EXPECT_FALSE(nv::isTrue(VAMODULE.coefStale));
  EXPECT_FALSE(nv::isTrue(SVSTATE.SOLFAIL));
  for (int v = 1; v <= 3; ++v) {
    SCOPED_TRACE(v);
    const dcomplex z = point(v);
    EXPECT_NEAR(VAGETRES(v, 1) * FELEAKD(1, 1, z, 0.0), FEHEADD(1, z) - VAGETHEAD(v, 1), 1e-5);
  }
}

// Storage varels wait for the first time step other than 0. Field
// evaluation, which runs on the grid's worker threads, only reads that
// latch; the solve clears it on the engine's thread.
TEST_F(VarelSolve, StorageLatchIsClearedByTheSolveNotByTheField) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  putSquare("SQ", -100, -100, 100, 100);
  run({"VARE", "POLY SQ", "RESI", "0 0 200 24", "RETU"});
  ASSERT_TRUE(nv::isTrue(VAMODULE.storLatch));
  MODELSTATE.ISTEP = 1;
  dcomplex w;
  VAPOTUNKN(w, 1, {10, 10});
  VADISUNKN(w, 1, {10, 10});
  EXPECT_TRUE(nv::isTrue(VAMODULE.storLatch));
  int n = 0;
  SvTables t{};
  VAEQCTRL(1, 0, n, t);  // no layers: no rows, only the latch
  EXPECT_EQ(n, 0);
  EXPECT_FALSE(nv::isTrue(VAMODULE.storLatch));
}

// A control point where the layer has no transmissivity fails the pass with
// an error line; the program goes on.
TEST_F(VarelSolve, DryControlPointFailsThePass) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  putSquare("SQ", -100, -100, 100, 100);
  run({"VARE", "POLY SQ", "RESI", "0 0 200 24", "RETU"});
  // A given head below the base and a reference head at it: no
  // transmissivity at the control point.
  VASETHEAD(1, 1, -5.0);
  PutRfPoint(1, 0.0, {0, 1000}, LTRUE);
  const Lines out = run({"SOLV"});
  EXPECT_TRUE(solver_test::contains(out, "+++Error constructing equations for varel elements; rho=0+++"))
      << testing::PrintToString(out);
  EXPECT_TRUE(nv::isTrue(SVSTATE.SOLFAIL));
}

}  // namespace
