// Pathlines against closed forms: straight pathlines of uniform flow with
// the seepage velocity Q0/(n H), their stop criteria, retardation, decay and
// backward tracing; the capture zone of a well in uniform flow with its
// dividing streamline; the travel time to a well alone; the step lengths.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/command/modelstate.h"
#include "tests/trace/trace_fixture.h"

using namespace nuvek;

namespace {

using namespace trace_test;

// Traces particles through simple flows and compares where, when and at what concentration they
// end with values worked out independently. A test sets up the flow, then the criteria in the
// shared TRACESETTINGS, then traces; the particle is updated in place, so its end can serve as the
// start of a backward trace. The last tests of step lengths and hits call TRSTEP directly, after
// TRFILL has built the element tables.
struct UniformCase {
  float q0, degrees;
};

class UniformFlow : public TraceTest, public ::testing::WithParamInterface<UniformCase> {};

TEST_P(UniformFlow, TermTimeEndsAtStartPlusVelocityTimesTime) {
  const UniformCase u = GetParam();
  uniform(u.q0, u.degrees);
  const float T = 90.0f;
  TRACESETTINGS.STOPTIME = LTRUE;
  TRACESETTINGS.MAXTIME = T;
  Particle p{10.0f, -20.0f, 4.0f};
  const Lines out = trace(p);
  // Discharge per unit width is spread over the pore space of the full thickness, so v does not
  // depend on the elevation and z must stay at 4.
  const double v = u.q0 / (kN * kH);
  const double a = u.degrees * kPi / 180.0;
  EXPECT_NEAR(p.x, 10.0 + v * T * std::cos(a), 1e-3);
  EXPECT_NEAR(p.y, -20.0 + v * T * std::sin(a), 1e-3);
  EXPECT_NEAR(p.z, 4.0, 1e-5);
  EXPECT_NEAR(p.sh, v * T, 1e-3);
  EXPECT_NEAR(p.t, T, 1e-3);
  EXPECT_TRUE(contains(out, "TIME TRAVELED ALONG PATHLINE REACHED GIVEN VALUE"));
}

TEST_P(UniformFlow, TermDistTakesTheTimeOfTheSeepageVelocity) {
  const UniformCase u = GetParam();
  uniform(u.q0, u.degrees);
  const float L = 50.0f;
  TRACESETTINGS.STOPDIST = LTRUE;
  TRACESETTINGS.MAXDISTANCE = L;
  Particle p{0.0f, 0.0f, 6.0f};
  const Lines out = trace(p);
  EXPECT_NEAR(p.s3, L, 1e-3);
  // The tolerance is a thousandth of the expected time, because that time varies with the case: at
  // 0.5 it is four times that at 2.0.
  EXPECT_NEAR(p.t, L * kN * kH / u.q0, 1e-3 * L * kN * kH / u.q0);
  EXPECT_TRUE(contains(out, "DISTANCE TRAVELED ALONG TRAVELED REACHED GIVEN VALUE"));
}

// The angles point along the x axis and into the first, second and third quadrants, so both signs
// of the sine and cosine occur.
INSTANTIATE_TEST_SUITE_P(Angles, UniformFlow,
                         ::testing::Values(UniformCase{1.0f, 0.0f}, UniformCase{0.5f, 30.0f},
                                           UniformCase{2.0f, 135.0f}, UniformCase{1.5f, 250.0f}));

TEST_F(TraceTest, RetardationMultipliesTheTime) {
  uniform(1.0f, 0.0f);
  TRACESETTINGS.STOPDIST = LTRUE;
  TRACESETTINGS.MAXDISTANCE = 40.0f;
  TRACESETTINGS.RETARDON = LTRUE;
  TRACESETTINGS.RETLAYER[0] = 2.5f;
  Particle p{0.0f, 0.0f, 5.0f};
  trace(p);
  // The distance limit fixes the end at x = 40 whatever the retardation; only the time grows, to
  // 2.5 * 40 = 100 times n H.
  EXPECT_NEAR(p.t, 2.5 * 40.0 * kN * kH / 1.0, 1e-2);
  EXPECT_NEAR(p.x, 40.0, 1e-3);
}

TEST_F(TraceTest, DecayGivesTheExponentialOfTheTime) {
  uniform(1.0f, 0.0f);
  TRACESETTINGS.STOPTIME = LTRUE;
  TRACESETTINGS.MAXTIME = 120.0f;
  TRACESETTINGS.DECAYON = LTRUE;
  TRACESETTINGS.DECAYCOEF = 0.01f;
  Particle p{0.0f, 0.0f, 5.0f};
  p.c = 3.0f;
  trace(p);
  // The first check uses the time the trace reports, the second the requested 120, so an error in
  // the time shows up apart from one in the decay: 3 exp(-1.2) is about 0.904.
  EXPECT_NEAR(p.c, 3.0 * std::exp(-0.01 * p.t), 1e-5);
  EXPECT_NEAR(p.c, 3.0 * std::exp(-1.2), 1e-4);
}

TEST_F(TraceTest, BackwardFromTheEndReturnsToTheStart) {
  uniform(1.0f, 40.0f);
  TRACESETTINGS.STOPTIME = LTRUE;
  TRACESETTINGS.MAXTIME = 150.0f;
  Particle p{-30.0f, -10.0f, 5.0f};
  trace(p);
  TRACESETTINGS.FORWARD = LFALSE;
  // The new particle starts its own clock, which runs down to -150 while the limit of 150 applies
  // to the size of the elapsed time.
  Particle back{p.x, p.y, p.z};
  trace(back);
  EXPECT_NEAR(back.x, -30.0, 1e-3);
  EXPECT_NEAR(back.y, -10.0, 1e-3);
  EXPECT_NEAR(back.t, -150.0, 1e-3);
}

TEST_F(TraceTest, TheModelTimeIsTheStartTimeAfterATrace) {
  uniform(1.0f, 0.0f);
  TRACESETTINGS.STOPTIME = LTRUE;
  TRACESETTINGS.MAXTIME = 10.0f;
  MODELSTATE.TIME = 7.0;
  Particle p{0.0f, 0.0f, 5.0f};
  // Particle and model start at the same time, 7. The limit of 10 counts from there, so the trace
  // ends at 17, not at 10.
  p.t = 7.0f;
  trace(p);
  EXPECT_NEAR(p.t, 17.0, 1e-4);
  EXPECT_EQ(MODELSTATE.TIME, 7.0);
}

// A well of discharge Q at the origin in uniform flow Q0 along +x: the
// stream function is Psi = -Q0 y + Q/(2 pi) arg z, and far upstream the
// dividing streamline lies at y = +-Q/(2 Q0).
class Capture : public TraceTest {
 protected:
  static constexpr double Q = 100.0, Q0 = 1.0, R = 2.0;
  void SetUp() override {
    TraceTest::SetUp();
    uniform(static_cast<float>(Q0), 0.0f);
    well(0.0, 0.0, Q, R);
    steps(0.05f, 1.5f);
  }
  // atan2 jumps from pi to -pi across the negative x axis, so upstream of the well psi drops by Q
  // = 100 from y just above zero to y just below. Values compare directly only along a path that
  // does not cross that ray.
  static double psi(double x, double y) { return -Q0 * y + Q / (2.0 * kPi) * std::atan2(y, x); }
  // The ordinate far upstream (x = -150) on the streamline Psi = psi.
  static double upstreamY(double target) {
    // For the target 0 there is a root on each side of the axis. The first midpoint is y = 0,
    // where atan2 gives pi and psi is 50, so lo moves to 0 and the search settles on the upper
    // root, about 45.3. That is less than the limit of 50 because the zone is still widening at x
    // = -150.
    double lo = -120.0, hi = 120.0;
    for (int i = 0; i < 100; ++i) {
      const double mid = 0.5 * (lo + hi);
      (psi(-150.0, mid) > target ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
  }
};

TEST_F(Capture, TheDividingStreamlineTendsToTheHalfWidthUpstream) {
  // The closed form itself: far upstream the zone is Q/Q0 wide.
  for (double x : {-1.0e4, -1.0e6}) {
    // The bracket holds the upper root only: psi is 50 at y = 0 and negative at y = 100. Symmetry
    // doubles it to the full width, about 99.8 at x = -1.0e4 against the limit of 100.
    double lo = 0.0, hi = Q / Q0;
    for (int i = 0; i < 200; ++i) {
      const double mid = 0.5 * (lo + hi);
      (psi(x, mid) > 0.0 ? lo : hi) = mid;
    }
    EXPECT_NEAR(2.0 * lo, Q / Q0, 1e-2 * Q / Q0);
  }
}

TEST_F(Capture, StartsInsideTheZoneEndInTheWell) {
  const double edge = upstreamY(0.0);
  // The starts are fractions of the half-width at x = -150; 0.9 puts them about 4.5 inside the
  // dividing streamline.
  for (double f : {0.0, 0.5, -0.5, 0.9, -0.9}) {
    Particle p{-150.0f, static_cast<float>(f * edge), 5.0f};
    const Lines out = trace(p);
    EXPECT_LE(std::hypot(p.x, p.y), R * 1.01) << f;
    for (const auto& l : out) EXPECT_EQ(l.find("PATHLINE TERMINATES"), std::string::npos) << l;
  }
}

TEST_F(Capture, StartsOutsideTheZonePassAndKeepTheirStreamFunction) {
  const double edge = upstreamY(0.0);
  for (double side : {1.0, -1.0}) {
    const double y0 = side * 1.2 * edge;
    TRACESETTINGS.STOPDIST = LTRUE;
    TRACESETTINGS.MAXDISTANCE = 280.0f;
    Particle p{-150.0f, static_cast<float>(y0), 5.0f};
    trace(p);
    EXPECT_GT(p.x, 100.0f);  // past the well
    // The path passes the well on the side it started from and so never meets the jump in psi; the
    // allowed drift is 0.1.
    EXPECT_NEAR(psi(p.x, p.y), psi(-150.0, y0), 1e-3 * Q);
    // Backward from the end returns to the start.
    TRACESETTINGS.STOPDIST = LFALSE;
    TRACESETTINGS.FORWARD = LFALSE;
    TRACESETTINGS.STOPTIME = LTRUE;
    // The forward travel time becomes the limit, so the backward trace has just enough time to
    // reach the start.
    TRACESETTINGS.MAXTIME = p.t;
    Particle back{p.x, p.y, 5.0f};
    trace(back);
    EXPECT_NEAR(back.x, -150.0, 0.05);
    EXPECT_NEAR(back.y, y0, 0.05);
    // The settings outlive the loop pass: left as they are, they would send the second side's
    // forward trace backward or stop it by time.
    TRACESETTINGS.FORWARD = LTRUE;
    TRACESETTINGS.STOPTIME = LFALSE;
  }
}

TEST_F(Capture, JustInsideAndJustOutsideTheDividingStreamline) {
  const double edge = upstreamY(0.0);  // positive: the upper dividing streamline
  // With the edge near 45.3, the two starts lie at about 42.3 and 48.3, and only the first may
  // reach the well.
  Particle in{-150.0f, static_cast<float>(edge - 3.0), 5.0f};
  trace(in);
  EXPECT_LE(std::hypot(in.x, in.y), R * 1.01);
  Particle out{-150.0f, static_cast<float>(edge + 3.0), 5.0f};
  trace(out);
  EXPECT_GT(out.x, 190.0);
}

TEST_F(TraceTest, TravelTimeToAWellAlone) {
  const double Q = 100.0, rw = 2.0, r0 = 40.0;
  well(0.0, 0.0, Q, rw);
  steps(0.02f, 1.0f);
  Particle p{static_cast<float>(r0), 0.0f, 5.0f};
  trace(p);
  // The radial speed is Q / (2 pi r n H), and integrating dr over it from rw to r0 gives this
  // time. The well's edge, not its centre, ends the path, hence the rw * rw term.
  const double expected = kPi * kN * kH * (r0 * r0 - rw * rw) / Q;
  EXPECT_NEAR(p.t, expected, 3e-3 * expected);
  EXPECT_LE(std::hypot(p.x, p.y), rw);
}

TEST_F(TraceTest, StepLengthsGrowByTheFactorUpToTheMaximum) {
  uniform(1.0f, 0.0f);
  steps(1.5f, 8.0f);
  int status = 0;
  TRFILL(status);
  Particle p{-150.0f, 0.0f, 5.0f};
  // Even the first step is the minimum times 1.2, 1.5 * 1.2 = 1.8. After 7.7397 the next product
  // would be 9.29, so the maximum of 8 takes over and holds.
  const double expected[] = {1.8, 2.16, 2.592, 3.1104, 3.73248, 4.478976, 5.3747712, 6.44972544, 7.739670528, 8.0, 8.0};
  bool first = true;
  for (double e : expected) {
    const float before = p.s3;
    int stop = 0, code = 0;
    TRSTEP(LOGICAL(first), p.x, p.y, p.z, p.sh, p.s3, p.t, p.c, stop, code);
    first = false;
    EXPECT_EQ(code, 0);
    EXPECT_NEAR(p.s3 - before, e, 1e-4 * e);
  }
}

TEST_F(TraceTest, AHitDropsTheNextStepToTheMinimum) {
  uniform(1.0f, 0.0f);
  steps(1.5f, 8.0f);
  well(20.0, 0.0, 1.0e-3, 4.0);  // a well too weak to bend the flow: a target to hit
  int status = 0;
  TRFILL(status);
  Particle p{0.0f, 0.0f, 5.0f};
  int stop = 0, code = 0;
  bool first = true;
  // No step limit guards this loop; it ends because the flow carries the particle along y = 0 into
  // the circle, whose near edge is at x = 16.
  while (code == 0) {
    TRSTEP(LOGICAL(first), p.x, p.y, p.z, p.sh, p.s3, p.t, p.c, stop, code);
    first = false;
  }
  EXPECT_EQ(code, 102);
  EXPECT_TRUE(nv::isTrue(stop));
  EXPECT_LE(std::hypot(p.x - 20.0f, p.y), 4.0f);
  // Just inside the circle: at most the minimum step past its edge.
  EXPECT_GE(p.x, 16.0f - 1e-3f);
}

}  // namespace

namespace {

using namespace trace_test;

TEST_F(TraceTest, NoPorosityCarriesNoParticle) {
  uniform(1.0f, 0.0f);
  AQPUTLAYER(1, 0.0, kK, kH, 0.0, LTRUE);
  aq::resetCaches();
  // Values other than zero show that TRVELOCITY writes the zeros itself instead of leaving its
  // arguments untouched.
  float vx = 1.0f, vy = 1.0f, vz = 1.0f;
  TRVELOCITY(0.0f, 0.0f, 5.0f, vx, vy, vz);
  EXPECT_EQ(vx, 0.0f);
  EXPECT_EQ(vy, 0.0f);
  EXPECT_EQ(vz, 0.0f);
  Particle p{0.0f, 0.0f, 5.0f};
  const Lines out = trace(p);
  EXPECT_TRUE(contains(out, "CODE =    201"));
  EXPECT_EQ(p.x, 0.0f);
}

TEST_F(TraceTest, AStepAtRestKeepsItsPosition) {
  // No flow or well is set up in this test, so the velocity is zero and the very first step must
  // report 201 without moving the particle or its clock.
  Particle p{3.0f, 4.0f, 5.0f};
  int stop = 0, code = 0;
  TRSTEP(LTRUE, p.x, p.y, p.z, p.sh, p.s3, p.t, p.c, stop, code);
  EXPECT_EQ(code, 201);
  EXPECT_TRUE(nv::isTrue(stop));
  EXPECT_EQ(p.x, 3.0f);
  EXPECT_EQ(p.y, 4.0f);
  EXPECT_EQ(p.z, 5.0f);
  EXPECT_EQ(p.t, 0.0f);
}

}  // namespace
