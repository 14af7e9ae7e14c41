// The density fit: collocation at every active point with coefficients that
// sum to zero, the closed-form two-point fit, and the layers it must leave
// alone (no active point, coinciding points, fitting suspended).
#include <gtest/gtest.h>

#include <cmath>

#include "tests/density/density_fixture.h"

using namespace nuvek;

namespace {

using density_test::DensityTest;
using density_test::Lines;
using trace_test::contains;

double coefSum(int layer) {
  double s = 0.0;
  for (int j = 0; j < VDDATA.NLIST[layer - 1]; ++j) {
    const int p = VDDATA.LIST[layer - 1][j] - 1;
    if (!nv::isTrue(VDDATA.OFF[p])) s += VDDATA.COEF[p];
  }
  return s;
}

struct Variant {
  const char* name;
  bool linear;
  double hs, d;
};

class FitVariants : public DensityTest, public ::testing::WithParamInterface<Variant> {};

TEST_P(FitVariants, ReproducesEveryActivePointAndCoefficientsSumToZero) {
  const Variant v = GetParam();
  VDDATA.LINEAR = v.linear ? LTRUE : LFALSE;
  kernel(1, v.hs, v.d);
  // Salt water below fresh water, scattered in three dimensions, one point
  // switched off.
  const double pts[][4] = {{0, 0, 1, 1000.0},    {5, 1, 2, 1001.0},  {-3, 4, 3, 1004.0}, {2, -6, 5, 1010.0},
                           {7, 7, 6, 1015.0},    {-5, -5, 8, 1024.0}, {1, 2, 9, 1025.0},  {0.5, 0.5, 4, 1003.0}};
  for (const auto& p : pts) add(1, p[0], p[1], p[2], p[3]);
  add(1, 3, 3, 3, 2000.0, true);
  const Lines out = fit();
  EXPECT_TRUE(contains(out, "solving for density distribution; " + fmt::iw(10, 4) + " equations"));
  for (const auto& p : pts)
    EXPECT_NEAR(VDRELDENS(1, p[0], p[1], p[2]), (p[3] - 1000.0) / 1000.0, 1e-10) << p[0] << " " << p[1];
  EXPECT_NEAR(coefSum(1), 0.0, 1e-12);
  EXPECT_NEAR(VDDENSITY(1, 1, 2, 9), 1025.0, 1e-7);
}

INSTANTIATE_TEST_SUITE_P(Kernels, FitVariants,
                         ::testing::Values(Variant{"linear", true, 1.0, 1.0}, Variant{"linear_scaled", true, 0.5, 2.0},
                                           Variant{"cubic", false, 1.0, 4.0}, Variant{"cubic_wide", false, 2.0, 20.0}),
                         [](const ::testing::TestParamInfo<Variant>& i) { return std::string(i.param.name); });

TEST_F(DensityTest, OnePointGivesZeroCoefficientAndItsRelativeDensity) {
  kernel(1, 1.0, 1.0);
  add(1, 10, 20, 3, 1025.0);
  fit();
  EXPECT_NEAR(VDDATA.COEF[0], 0.0, 1e-15);
  EXPECT_NEAR(VDDATA.C0[0], 0.025, 1e-15);
  EXPECT_NEAR(VDDENSITY(1, -50, 7, 1), 1025.0, 1e-10);
}

TEST_F(DensityTest, TwoPointsTenApartFitInClosedForm) {
  kernel(1, 1.0, 1.0);
  add(1, 0, 0, 5, 1025.0);
  add(1, 10, 0, 5, 1000.0);
  const Lines out = fit();
  EXPECT_TRUE(contains(out, "solving for density distribution;    3 equations"));
  const double a1 = 0.0125 / (1.0 - std::sqrt(101.0));
  EXPECT_NEAR(VDDATA.C0[0], 0.0125, 1e-14);
  EXPECT_NEAR(VDDATA.COEF[0], a1, 1e-14);
  EXPECT_NEAR(VDDATA.COEF[1], -a1, 1e-14);
  EXPECT_NEAR(VDDENSITY(1, 5, 0, 5), 1012.5, 1e-10);
}

TEST_F(DensityTest, LayerWithoutActivePointIsSkipped) {
  kernel(1, 1.0, 1.0);
  add(1, 0, 0, 5, 1025.0, true);
  VDDATA.C0[0] = 0.5;
  const Lines out = fit();
  EXPECT_EQ(VDDATA.C0[0], 0.5);
  for (const auto& l : out) EXPECT_EQ(l.find("solving"), std::string::npos) << l;
}

TEST_F(DensityTest, CoincidingPointsAreReportedAndNotFitted) {
  kernel(1, 1.0, 1.0);
  // The table itself, as a hand-edited file could hold it: the shell's add
  // refuses the second point.
  add(1, 0, 0, 5, 1025.0);
  add(1, 0, 0, 5, 1010.0);
  EXPECT_EQ(VDDATA.NPTS, 1);
  VDDATA.NPTS = 2;
  VDDATA.X[1] = 0.0, VDDATA.Y[1] = 0.0, VDDATA.Z[1] = 5.0, VDDATA.NU[1] = 0.01;
  VDDATA.LIST[0][1] = 2;
  VDDATA.NLIST[0] = 2;
  VDDATA.C0[0] = 0.25;
  const Lines out = fit();
  EXPECT_TRUE(contains(out, "+++TWO DENSITY POINTS OF LAYER   1 COINCIDE; THE LAYER IS NOT FITTED+++"));
  EXPECT_EQ(VDDATA.C0[0], 0.25);
}

TEST_F(DensityTest, DefaultsAreReportedInEveryLayerInUse) {
  int two = 2;
  AQCHKLAYER(two);
  const Lines out = fit();
  for (int L = 1; L <= 2; ++L) {
    EXPECT_TRUE(contains(out, "LAYER " + fmt::iw(L, 3) + ": HORIZONTAL SCALE SET TO DEFAULT (=1)"));
    EXPECT_TRUE(contains(out, "LAYER " + fmt::iw(L, 3) + ": ADDITIVE CONSTANT DELTA SET TO DEFAULT (=1)"));
  }
  EXPECT_TRUE(contains(out, "MAY BE POOR; PLEASE CHECK YOUR DENSITY FUNCTION BY CONTOURING"));
  EXPECT_EQ(VDDATA.HSCALE[1], 1.0);
  EXPECT_EQ(VDDATA.DELTA[1], 1.0);
  EXPECT_FALSE(contains(fit(), "MAY BE POOR; PLEASE CHECK YOUR DENSITY FUNCTION BY CONTOURING"));
}

TEST_F(DensityTest, SuspendedFittingSetsDefaultsButFitsNothing) {
  add(1, 0, 0, 5, 1025.0);
  VDCOMMAND.suspended = LTRUE;
  const Lines out = fit();
  EXPECT_TRUE(contains(out, "LAYER   1: HORIZONTAL SCALE SET TO DEFAULT (=1)"));
  EXPECT_EQ(VDDATA.C0[0], 0.0);
  EXPECT_TRUE(nv::isTrue(VDDATA.REFIT[0]));
}

TEST_F(DensityTest, DuplicateAndFullTableAreRefused) {
  VDDATA.DBLETOL = 0.5;
  add(1, 0, 0, 5, 1025.0);
  console_shell::takeLines();
  add(1, 0.3, 0, 5, 1025.0);
  EXPECT_TRUE(contains(console_shell::takeLines(), "+++ ERROR IN READING POINT - DUPLICATE POINT +++"));
  // The same place in another layer is no duplicate.
  add(2, 0.3, 0, 5, 1025.0);
  EXPECT_EQ(VDNPOINTS(), 2);
  VDDATA.NPTS = VDMAXPTS;
  add(1, 100, 0, 5, 1025.0);
  EXPECT_TRUE(contains(console_shell::takeLines(), "+++maximum number of density points ( 1000 )exceeded+++"));
  EXPECT_EQ(VDNPOINTS(), VDMAXPTS);
  EXPECT_EQ(VDDATA.NLIST[0], 1);
}

TEST_F(DensityTest, NegativeToleranceBecomesAFractionOfTheWindowOnce) {
  VDDATA.DBLETOL = -1.0e-4;
  add(1, 0, 0, 5, 1025.0);
  const double tol = VDDATA.DBLETOL;
  EXPECT_NEAR(tol, PLDIAGFRAC(1.0e-4f), 1e-12);
  EXPECT_GT(tol, 0.0);
}

TEST_F(DensityTest, GetPointCountsOverTheLayers) {
  add(1, 1, 0, 5, 1001.0);
  add(3, 2, 0, 5, 1002.0);
  add(1, 3, 0, 5, 1003.0, true);
  add(3, 4, 0, 5, 1004.0);
  int k = VDNPOINTS(), layer = 0, off = 0;
  dcomplex z;
  double rho = 0.0, e = 0.0;
  VDGETPOINT(k, layer, z, rho, e, off);
  EXPECT_EQ(layer, 3);
  EXPECT_EQ(k, 2);
  EXPECT_EQ(z, dcomplex(4, 0));
  EXPECT_EQ(rho, 1004.0);
  k = 2;
  VDGETPOINT(k, layer, z, rho, e, off);
  EXPECT_EQ(layer, 1);
  EXPECT_TRUE(nv::isTrue(off));
  EXPECT_EQ(VDNACTIVE(1), 1);
  EXPECT_EQ(VDNACTIVE(3), 2);
}

// The shell's clear takes the points with their refit marks and each
// layer's reference density, scale and delta; the switches, the constants
// of the fits and the module's settings stay. After the shell has sent its
// points, a layer that held points and holds none goes back to the
// reference density; a switch that was on without points stays.
TEST_F(DensityTest, TheShellsClearKeepsTheSwitchesAndTheReleaseTakesOnlyEmptiedLayers) {
  int three = 3;
  AQCHKLAYER(three);
  kernel(1, 2.0, 3.0);
  kernel(3, 0.5, 4.0);
  add(1, 0, 0, 5, 1020.0);
  add(1, 10, 0, 5, 1000.0);
  add(3, 0, 0, 5, 1010.0);
  add(3, 10, 0, 5, 1030.0);
  fit();
  VDDATA.ACTIVE[1] = LTRUE;  // as VDEN READ of a file without points of layer 2 leaves it
  VDDATA.C0[1] = 0.125;
  VDDATA.RHO0[2] = 1025.0;
  VDDATA.LINEAR = LFALSE;
  VDDATA.ACCU = 0.01;
  VDDATA.MAXIT = 7;
  VDCOMMAND.suspended = LTRUE;
  ASSERT_NE(VDDATA.C0[0], 0.0);
  ASSERT_NE(VDDATA.C0[2], 0.0);
  const VdData before = VDDATA;
  const int held = vd::layersWithPoints();
  EXPECT_EQ(held, 0b101);

  VDCLEAR();
  EXPECT_EQ(VDNPOINTS(), 0);
  for (int L = 0; L < VDMAXLAY; ++L) {
    SCOPED_TRACE(L + 1);
    EXPECT_EQ(VDDATA.NLIST[L], 0);
    EXPECT_FALSE(nv::isTrue(VDDATA.REFIT[L]));
    EXPECT_EQ(VDDATA.RHO0[L], 1000.0);
    EXPECT_EQ(VDDATA.HSCALE[L], -1.0);
    EXPECT_EQ(VDDATA.DELTA[L], -1.0);
    EXPECT_EQ(VDDATA.HS2[L], 1.0);
    EXPECT_EQ(VDDATA.D2[L], 1.0);
    EXPECT_EQ(VDDATA.ACTIVE[L], before.ACTIVE[L]);
    EXPECT_EQ(VDDATA.C0[L], before.C0[L]);
  }
  EXPECT_EQ(VDDATA.LINEAR, LFALSE);
  EXPECT_EQ(VDDATA.DBLETOL, before.DBLETOL);
  EXPECT_EQ(VDDATA.ACCU, 0.01);
  EXPECT_EQ(VDDATA.MAXIT, 7);
  EXPECT_TRUE(nv::isTrue(VDCOMMAND.suspended));

  // The shell sends the points of layer 3 again, none of layer 1.
  add(3, 0, 0, 5, 1010.0);
  add(3, 10, 0, 5, 1030.0);
  vd::switchOffEmptied(held);
  EXPECT_FALSE(nv::isTrue(VDLAYERON(1)));
  EXPECT_EQ(VDDENSITY(1, 5, 0, 5), VDREFDENS(1));
  EXPECT_TRUE(nv::isTrue(VDLAYERON(2)));
  EXPECT_EQ(VDDATA.C0[1], 0.125);
  EXPECT_TRUE(nv::isTrue(VDLAYERON(3)));
  EXPECT_EQ(vd::switchesWithoutPoints(), 0b010);
}

}  // namespace
