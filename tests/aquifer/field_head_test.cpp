// Head, leakage and the flow across a line, against closed forms: uniform
// flow, a pond under rain, and the conversions written out in the test.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "tests/aquifer/aquifer_fixture.h"

using namespace nuvek;

namespace {

using aquifer_test::AquiferTest;
using cd = std::complex<double>;

using nuvek_test::kPi;

// Head of a potential for k, H, b, written out here.
double headOf(double phi, double k, double H, double b) {
  if (phi <= 0) return b;
  const double phic = k * H * H / 2;
  if (phi <= phic) return b + std::sqrt(2 * phi / k);
  return b + (phi + phic) / (k * H);
}

void uniform(int layer, float q0, float degrees) {
  GVDATA.UNIFQ0[layer - 1] = q0;
  GVDATA.UNIFDIR[layer - 1] = degrees;
  GVDATA.UNIFQU[layer - 1] = {std::cos(degrees * GVDEGRAD), -std::sin(degrees * GVDEGRAD)};
  aq::resetCaches();
}

void pond(float x, float y, float R, float n) {
  const int i = GVDATA.NPONDS++;
  GVDATA.PONDC[i] = {x, y};
  GVDATA.PONDR[i] = R;
  GVDATA.PONDN[i] = n;
  aq::resetCaches();
}

void rain(float n) {
  GVDATA.RAINN = n;
  aq::resetCaches();
}

using HeadTest = AquiferTest;

TEST_F(HeadTest, HeadIsThePotentialConvertedConfinedAndUnconfined) {
  // k = 2, H = 10, base 1; Phi = 150 - 4 x: confined for x < 12.5, where
  // Phi exceeds k H^2 / 2 = 100, unconfined beyond, dry from x = 37.5.
  AQPUTLAYER(1, 1.0, 2.0, 10.0, 0.3, -1);
  uniform(1, 4.0f, 0.0f);
  RFTABLE.CONST[0] = 150.0f;
  for (double x : {-100.0, 0.0, 12.5, 20.0, 37.0, 37.5, 60.0}) {
    SCOPED_TRACE(x);
    const double phi = 150 - 4 * x;
    const double h = headOf(phi, 2, 10, 1);
    EXPECT_NEAR(FEHEADD(1, {x, 3}), h, 1e-6 * std::abs(h));
    int layer = 1;
    scomplex z(float(x), 3.0f);
    EXPECT_NEAR(FEHEAD(layer, z), h, 1e-6 * std::abs(h));
    EXPECT_NEAR(FEHEADVD(1, {x, 3}, -5.0), h, 1e-6 * std::abs(h));
    // Capped at the top, 11.
    EXPECT_NEAR(FEHEADTOPD(1, {x, 3}), std::min(h, 11.0), 1e-6 * std::abs(h));
    EXPECT_NEAR(FEHEADTOP(layer, z), std::min(h, 11.0), 1e-6 * std::abs(h));
    // No measured heads: the surface is 0 and the error the head itself.
    EXPECT_EQ(FEMHEAD(1, {x, 3}), 0.0);
    EXPECT_EQ(FEHEADERR(1, {x, 3}), FEHEADD(1, {x, 3}));
  }
}

TEST_F(HeadTest, LeakageOfTheTopOfLayerOneIsRainAndPonds) {
  int two = 2;
  AQCHKLAYER(two);
  rain(0.002f);
  pond(0, 0, 5, 0.03f);
  struct Case {
    cd z;
    double top;  // leakage through the top of layer 1
  };
  const Case cases[] = {{{0, 0}, 0.028}, {{4.9, 0}, 0.028}, {{5, 0}, -0.002}, {{50, 50}, -0.002}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z);
    const scomplex zs(float(c.z.real()), float(c.z.imag()));
    EXPECT_NEAR(FELEAKD(1, 1, c.z, 0.0), c.top, 1e-9);
    EXPECT_NEAR(FELEAK(1, 1, zs, 0.0f), c.top, 1e-9);
    EXPECT_NEAR(FELEAKGIVD(1, 1, c.z, 0.0), c.top, 1e-9);
    EXPECT_NEAR(FELEAKGIV(1, 1, zs, 0.0f), c.top, 1e-9);
    // Every other boundary gets nothing from rain and ponds.
    EXPECT_EQ(FELEAKD(1, 2, c.z, 0.0), 0.0);
    EXPECT_EQ(FELEAKD(2, 2, c.z, 0.0), 0.0);
    EXPECT_EQ(FELEAKD(2, 3, c.z, 0.0), 0.0);
    // No aquitard data anywhere: no leakage error.
    EXPECT_EQ(FELEAKBOUND(1, 1, c.z, 0.0), 0.0);
    EXPECT_EQ(FELEAKBOUND(2, 2, c.z, 0.0), 0.0);
    EXPECT_EQ(FEATRESGIV(1, 1, c.z, 0.0), 0.0);
    EXPECT_EQ(FEATRESIST(1, 1, c.z, 0.0), 0.0);
    EXPECT_EQ(FEATGIVHEAD(1, 1, c.z, 0.0), 0.0);
  }
}

// Flow across a segment in a uniform flow W = Q0 exp(-i alpha):
// -Q0 L sin(beta - alpha), beta the direction of the segment.
TEST_F(HeadTest, FlowAcrossALineInUniformFlow) {
  struct Case {
    float q0, alpha;  // degrees
    cd z1, z2;
  };
  const Case cases[] = {
      {1, 0, {0, 0}, {0, 1}},        {3.5f, 0, {0, 0}, {0, 1}},   {2, 30, {-10, 5}, {40, 25}},
      {0.5f, -120, {100, 100}, {90, 130}}, {4, 90, {0, 0}, {10, 0}}, {7, 45, {3, 3}, {-3, -3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alpha);
    GVRESET();
    uniform(1, c.q0, c.alpha);
    const cd d = c.z2 - c.z1;
    const double beta = std::arg(d);
    const double alpha = c.alpha * kPi / 180;
    const double expected = -c.q0 * std::abs(d) * std::sin(beta - alpha);
    const scomplex z1(float(c.z1.real()), float(c.z1.imag()));
    const scomplex z2(float(c.z2.real()), float(c.z2.imag()));
    float error = -1;
    const float flow = FEFLOWLINE(1, z1, z2, 1e-5f, 0.01f, error, 40);
    EXPECT_NEAR(flow, expected, 2e-6 * c.q0 * std::abs(d));
    EXPECT_LE(error, 0.01f);
    // Swapped ends: the flow goes the other way.
    EXPECT_NEAR(FEFLOWLINE(1, z2, z1, 1e-5f, 0.01f, error, 40), -expected, 2e-6 * c.q0 * std::abs(d));
  }
}

TEST_F(HeadTest, FlowAcrossAPointSegmentIsZero) {
  uniform(1, 5, 20);
  float error = -1;
  EXPECT_EQ(FEFLOWLINE(1, {3, 4}, {3, 4}, 1e-5f, 0.01f, error, 40), 0.0f);
  EXPECT_EQ(error, 0.0f);
}

// Around a closed counter-clockwise square the flow entering from outside is
// the pond's extraction minus the rain on the square: div Q = N - n inside.
TEST_F(HeadTest, ClosedSquareAroundAPondCarriesItsExtractionMinusTheRain) {
  struct Case {
    float N, n, R;
    double half;  // half side of the square, centred on the pond
  };
  const Case cases[] = {{0.001f, 0.05f, 4, 10}, {0.0f, 0.02f, 2, 3}, {0.002f, -0.01f, 6, 25}, {0.001f, 0.0f, 1, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.half);
    GVRESET();
    rain(c.N);
    pond(20, -10, c.R, c.n);
    uniform(1, 0.3f, 10);  // a uniform flow carries nothing net across a closed line
    const cd centre(20, -10);
    const cd corners[4] = {centre + cd(-c.half, -c.half), centre + cd(c.half, -c.half), centre + cd(c.half, c.half),
                           centre + cd(-c.half, c.half)};
    double total = 0;
    for (int i = 0; i < 4; ++i) {
      const cd a = corners[i], b = corners[(i + 1) % 4];
      float error = -1;
      total += FEFLOWLINE(1, scomplex(float(a.real()), float(a.imag())), scomplex(float(b.real()), float(b.imag())),
                          1e-5f, 1e-4f, error, 40);
      EXPECT_LT(error, 1e-4f);
    }
    const double area = 4 * c.half * c.half;
    const double expected = kPi * c.R * c.R * c.n - c.N * area;
    EXPECT_NEAR(total, expected, 1e-3 * (std::abs(kPi * c.R * c.R * c.n) + c.N * area) + 1e-6);
  }
}

TEST_F(HeadTest, FlowLineStopsAtTheCallersMaximumStage) {
  // Across a pond's circle the normal flow changes slope, so the trapezoidal
  // rule needs many stages; with one stage allowed it stops after two
  // intervals, and its answer is that of two intervals.
  pond(0, 0, 5, 0.1f);
  const scomplex z1(-20, 1), z2(20, 1);
  float error = -1;
  const float two = FEFLOWLINE(1, z1, z2, 0.0f, 1e-6f, error, 1);
  auto f = [](scomplex p) {
    scomplex w;
    FEDISCH(w, 1, p);
    return -(std::complex<double>(w.real(), w.imag()) * cd(40, 0)).imag();
  };
  const double trapezoid = (0.5 * f(z1) + f({0, 1}) + 0.5 * f(z2)) / 2;
  EXPECT_NEAR(two, trapezoid, 1e-6 * std::abs(trapezoid));
  EXPECT_GT(error, 1e-6f);
}

TEST_F(HeadTest, FlowLineThatNeverConvergesEndsAtTheStageBound) {
  // A tolerance of 0 is never met: the rule runs to its last stage. The
  // caller's maximum of 40 stages would ask for 2^40 intervals; the bound
  // keeps it to 2^16, and the answer is still the flow across the line.
  pond(0, 0, 5, 0.1f);
  uniform(1, 1, 0);
  float error = -1;
  const float flow = FEFLOWLINE(1, {-20, -20}, {-20, 20}, 1e-5f, 0.0f, error, 40);
  // Uniform flow Qx = 1 crosses the northward segment of length 40 from its
  // left to its right: -40. The pond draws Q = pi R^2 n towards its centre;
  // the segment, seen from there under 90 degrees, carries a quarter of it,
  // also from left to right.
  const double Q = kPi * 25 * 0.1;
  EXPECT_NEAR(flow, -40 - Q / 4, 1e-4 * 40);
  EXPECT_GE(error, 0.0f);
}

}  // namespace
