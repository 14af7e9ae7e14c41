// Convection of density points in uniform flow (every point moves
// Q0 (t1 - t0) / (n H) along the flow), a point captured by a well, the
// listing, the model time and the tracing settings restored; and the
// streamline jump across a zone boundary against its closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/command/modelstate.h"
#include "engine/command/units.h"
#include "tests/density/density_fixture.h"

using namespace nuvek;

namespace {

using density_test::DensityTest;
using density_test::Lines;

constexpr double kPi = 3.14159265358979323846;

class Convection : public DensityTest {
 protected:
  // Runs the convection of layer 1 with a listing; the listing's lines.
  Lines convect(double t0, double t1) {
    const int unit = 71;
    EXPECT_EQ(lu::openUnit(unit, std::string("conv.txt"), LuStatus::UNKNOWN, LuForm::FORMATTED), 0);
    VDCONVECT(1, t0, t1, unit);
    lu::closeUnit(unit, false);
    return nuvek_test::splitLines(dir_.read("conv.txt"));
  }
};

TEST_F(Convection, UniformFlowMovesEveryPointAlongTheFlow) {
  const float q0 = 2.0f, degrees = 30.0f;
  uniform(q0, degrees);
  const double pts[][3] = {{0, 0, 5}, {10, 20, 3}, {-30, 5, 8}};
  for (const auto& p : pts) add(1, p[0], p[1], p[2], 1010.0);
  fit();
  ASSERT_TRUE(nv::isTrue(VDLAYERON(1)));
  // A stop criterion of the user's own: not applied now, back afterwards.
  TRACESETTINGS.STOPDIST = LTRUE;
  TRACESETTINGS.MAXDISTANCE = 1.0f;
  const TraceSettings settings = TRACESETTINGS;
  MODELSTATE.TIME = 10.0;
  const double t0 = 10.0, t1 = 60.0;
  const Lines listing = convect(t0, t1);
  const double d = q0 * (t1 - t0) / (trace_test::kN * trace_test::kH);
  const double a = degrees * kPi / 180.0;
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(VDDATA.X[i], pts[i][0] + d * std::cos(a), 2e-3) << i;
    EXPECT_NEAR(VDDATA.Y[i], pts[i][1] + d * std::sin(a), 2e-3) << i;
    EXPECT_NEAR(VDDATA.Z[i], pts[i][2], 1e-4) << i;
    EXPECT_FALSE(nv::isTrue(VDDATA.OFF[i]));
  }
  EXPECT_EQ(MODELSTATE.TIME, 60.0);
  EXPECT_TRUE(nv::isTrue(VDDATA.REFIT[0]));
  EXPECT_EQ(std::memcmp(&settings.STOPVELO, &TRACESETTINGS.STOPVELO, 4 * sizeof(int)), 0);
  EXPECT_EQ(TRACESETTINGS.MAXDISTANCE, 1.0f);
  EXPECT_EQ(TRACESETTINGS.MAXTIME, settings.MAXTIME);
  ASSERT_EQ(listing.size(), 5u);
  EXPECT_EQ(listing[0], "      TIME          X            Y            Z           DENS");
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(listing[i + 1], fmt::pew(60.0f, 13, 5) + fmt::pew(static_cast<float>(VDDATA.X[i]), 13, 5) +
                                  fmt::pew(static_cast<float>(VDDATA.Y[i]), 13, 5) +
                                  fmt::pew(static_cast<float>(VDDATA.Z[i]), 13, 5) + "  1.01000E+03");
  EXPECT_EQ(listing[4], " ");
}

TEST_F(Convection, PointReachingAWellIsSwitchedOffAndNotListed) {
  uniform(1.0f, 0.0f);
  well(20.0, 0.0, 30.0, 0.5);
  add(1, 0, 0, 5, 1010.0);     // straight upstream of the well
  add(1, 0, 60, 5, 1010.0);    // far beside it
  fit();
  const Lines listing = convect(0.0, 200.0);
  EXPECT_TRUE(nv::isTrue(VDDATA.OFF[0]));
  EXPECT_EQ(VDDATA.X[0], 0.0);  // keeps its old position
  EXPECT_FALSE(nv::isTrue(VDDATA.OFF[1]));
  ASSERT_EQ(listing.size(), 3u);
  EXPECT_EQ(listing[2], " ");
  EXPECT_EQ(MODELSTATE.TIME, 200.0);
}

TEST_F(Convection, EmptyLayerListsTheHeaderOnly) {
  const Lines listing = convect(0.0, 5.0);
  ASSERT_EQ(listing.size(), 2u);
  EXPECT_EQ(listing[1], " ");
  EXPECT_EQ(MODELSTATE.TIME, 5.0);
  EXPECT_TRUE(nv::isTrue(VDDATA.REFIT[0]));
}

// The streamline jump in uniform flow normal to the boundary, without
// density data: the discharge below the streamline is a fraction of the
// thickness on both sides.
struct JumpCase {
  double bin, Hin, bout, Hout, zin, nx;
};

class Jump : public DensityTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(Jump, ExitElevationKeepsTheFractionOfTheThickness) {
  const JumpCase c = GetParam();
  uniform(2.0f, 0.0f);
  double zout = -99.0, nx = c.nx, ny = 0.0;
  int turns = 7, noRoot = 7;
  VDJUMP(1, 0.0, 0.0, c.zin, 0.0, 0.0, zout, nx, ny, 10.0, 5.0, c.bin, c.bin + c.Hin, c.bout, c.bout + c.Hout, turns,
         noRoot);
  EXPECT_FALSE(nv::isTrue(turns));
  EXPECT_FALSE(nv::isTrue(noRoot));
  EXPECT_NEAR(zout, c.bout + c.Hout * (c.zin - c.bin) / c.Hin, 1e-6);
  EXPECT_EQ(nx, 1.0);  // the normal turned along the flow
}

INSTANTIATE_TEST_SUITE_P(Zones, Jump,
                         ::testing::Values(JumpCase{0, 10, 0, 10, 4, 1}, JumpCase{0, 10, 0, 10, 4, -1},
                                           JumpCase{0, 10, 2, 20, 4, 1}, JumpCase{0, 10, 2, 20, 7.5, -1},
                                           JumpCase{-5, 20, 3, 4, 10, 1}));

TEST_F(DensityTest, JumpOfTheSingleFrontEnd) {
  uniform(2.0f, 0.0f);
  float zout = 0.0f, nx = 1.0f, ny = 0.0f;
  int turns = 0, noRoot = 0;
  const float r = VDCHKWRAP(1, 0.0f, 0.0f, 4.0f, 0.0f, 0.0f, zout, nx, ny, 0.0f, 2.0f, 10.0f, 20.0f, 10.0f, 5.0f,
                            turns, noRoot);
  EXPECT_NEAR(zout, 10.0f, 1e-5f);
  EXPECT_EQ(r, zout);
}

}  // namespace
