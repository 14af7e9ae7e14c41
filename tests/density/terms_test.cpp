// The density terms: the head from the potential against a quadrature of
// the relative density, its inverse, the fallbacks of inactive and empty
// layers, and the three-dimensional specific discharge against differences
// of the head and against continuity.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/aquifer/field.h"
#include "tests/density/density_fixture.h"

using namespace nuvek;

namespace terms_test {

using density_test::DensityTest;

// Gauss-Legendre of order 10 on [a, b], composite on 200 pieces.
template <class Fn>
double integrate(Fn g, double a, double b) {
  static const double x[5] = {0.1488743389816312, 0.4333953941292472, 0.6794095682990244, 0.8650633666889845,
                              0.9739065285171717};
  static const double w[5] = {0.2955242247147529, 0.2692667193099963, 0.2190863625159820, 0.1494513491505806,
                              0.0666713443086881};
  const int pieces = 200;
  const double h = (b - a) / pieces;
  double sum = 0.0;
  for (int p = 0; p < pieces; ++p) {
    const double mid = a + (p + 0.5) * h;
    for (int i = 0; i < 5; ++i) sum += w[i] * 0.5 * h * (g(mid + 0.5 * h * x[i]) + g(mid - 0.5 * h * x[i]));
  }
  return sum;
}

class Terms : public DensityTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    DensityTest::SetUp();
    VDDATA.LINEAR = GetParam() ? LTRUE : LFALSE;
    kernel(1, 0.5, GetParam() ? 1.0 : 6.0);
    add(1, 0, 0, 2, 1000.0);
    add(1, 8, 3, 3, 1002.0);
    add(1, -4, 6, 7, 1010.0);
    add(1, 3, -5, 8, 1025.0);
    add(1, 12, 10, 5, 1005.0);
    fit();
    uniform(2.0f, 30.0f);
    well(40.0, 30.0, 50.0, 0.2);
    // A small potential keeps the differences below free of round-off: the
    // conversions treat the layer as confined whatever the potential.
    RFTABLE.CONST[0] = 0.0f;
    aq::resetCaches();
  }
  static double phi(double x, double y) {
    dcomplex om;
    FEOMEGARD(om, 1, dcomplex(x, y));
    return om.real();
  }
  static double head(double x, double y, double z) {
    return VDPOTTOHEAD(1, x, y, z, phi(x, y), trace_test::kK, trace_test::kH, 0.0);
  }
};

TEST_P(Terms, HeadEqualsTheVerticalIntegralOfTheRelativeDensity) {
  const double k = trace_test::kK, H = trace_test::kH, b = 0.0, T = b + H;
  const double pts[][3] = {{1.0, 1.0, 4.0}, {5.0, -2.0, 9.5}, {-3.0, 5.0, 0.0}};
  for (const auto& pt : pts) {
    const double x = pt[0], y = pt[1], z = pt[2];
    const double P = 345.0;
    const auto nu = [&](double s) { return VDRELDENS(1, x, y, s); };
    const double want = P / (k * H) + integrate([&](double s) { return (T - s) * nu(s); }, b, T) / H -
                        (z > b ? integrate(nu, b, z) : 0.0);
    EXPECT_NEAR(VDPOTTOHEAD(1, x, y, z, P, k, H, b), want, 1e-9);
    // The inverse gives the potential back.
    EXPECT_NEAR(VDHEADTOPOT(1, x, y, z, want, k, H, b), P, 1e-7);
  }
}

TEST_P(Terms, HorizontalDischargeIsMinusKTimesTheHeadGradient) {
  // The field's potential is summed in single precision: its part of the
  // gradient is checked to that precision on a wide step, the density part
  // (the head of a zero potential) to double precision on a narrow one.
  const double k = trace_test::kK, H = trace_test::kH;
  const auto densityHead = [&](double x, double y, double z) { return VDPOTTOHEAD(1, x, y, z, 0.0, k, H, 0.0); };
  for (const double z : {0.5, 4.0, 9.0}) {
    const double x = 2.0, y = 1.5;
    double qx = 0.0, qy = 0.0, qz = 0.0;
    VDQXYZ(1, x, y, z, qx, qy, qz);
    dcomplex Q;
    FEDISCHD(Q, 1, dcomplex(x, y));
    double h = 1e-3;
    const double dx = (densityHead(x + h, y, z) - densityHead(x - h, y, z)) / (2.0 * h);
    const double dy = (densityHead(x, y + h, z) - densityHead(x, y - h, z)) / (2.0 * h);
    EXPECT_NEAR(qx, Q.real() / H - k * dx, 1e-8);
    EXPECT_NEAR(qy, -Q.imag() / H - k * dy, 1e-8);
    EXPECT_GT(std::fabs(k * dx), 1e-4);  // the density terms matter here
    h = 0.05;
    const double hx = (head(x + h, y, z) - head(x - h, y, z)) / (2.0 * h);
    const double hy = (head(x, y + h, z) - head(x, y - h, z)) / (2.0 * h);
    EXPECT_NEAR(qx, -k * hx, 2e-5);
    EXPECT_NEAR(qy, -k * hy, 2e-5);
  }
}

TEST_P(Terms, DischargeIsFreeOfDivergenceAndMeetsTopAndBase) {
  const double h = 1e-3;
  const auto q = [](double x, double y, double z, int i) {
    double v[3];
    VDQXYZ(1, x, y, z, v[0], v[1], v[2]);
    return v[i];
  };
  for (const double z : {1.0, 5.0, 8.5}) {
    const double x = 3.0, y = -1.0;
    const double div = (q(x + h, y, z, 0) - q(x - h, y, z, 0)) / (2 * h) +
                       (q(x, y + h, z, 1) - q(x, y - h, z, 1)) / (2 * h) +
                       (q(x, y, z + h, 2) - q(x, y, z - h, 2)) / (2 * h);
    // Against the size of the terms that cancel.
    const double scale = std::fabs((q(x + h, y, z, 0) - q(x - h, y, z, 0)) / (2 * h));
    EXPECT_NEAR(div, 0.0, 1e-6 * (1e-3 + scale)) << z;
  }
  // No leakage in one layer: qz is zero at base and top, and not zero inside.
  EXPECT_NEAR(q(3.0, -1.0, 0.0, 2), 0.0, 1e-12);
  EXPECT_NEAR(q(3.0, -1.0, 10.0, 2), 0.0, 1e-12);
  EXPECT_GT(std::fabs(q(3.0, -1.0, 5.0, 2)), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Kernels, Terms, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "linear" : "cubic"; });

TEST_F(DensityTest, InactiveLayerUsesTheOrdinaryConversions) {
  for (const double phi : {100.0, 2000.0, 0.0}) {
    EXPECT_EQ(VDPOTTOHEAD(1, 0, 0, 3, phi, 10, 10, 0), AQHEADFORMULA(phi, 10, 10, 0));
    EXPECT_EQ(VDHEADTOPOT(1, 0, 0, 3, phi / 100.0, 10, 10, 0), AQPOTFORMULA(phi / 100.0, 10, 10, 0));
  }
  uniform(2.0f, 0.0f);
  double qx = 0, qy = 0, qz = 0;
  VDQXYZ(1, 0, 0, 5, qx, qy, qz);
  EXPECT_NEAR(qx, 0.2, 1e-12);
  EXPECT_NEAR(qy, 0.0, 1e-12);
  EXPECT_EQ(qz, 0.0);
  VDQXYZ(-1, 0, 0, 5, qx, qy, qz);
  EXPECT_EQ(qx, 0.0);
  EXPECT_EQ(qy, 0.0);
  EXPECT_EQ(qz, 0.0);
}

TEST_F(DensityTest, ActiveLayerWithoutPointsAddsTheConstant) {
  VDDATA.ACTIVE[0] = LTRUE;
  VDDATA.C0[0] = 0.02;
  const double k = 10, H = 10, b = -5, T = b + H, P = 3.0;
  for (const double z : {-5.0, 0.0, 5.0})
    EXPECT_NEAR(VDPOTTOHEAD(1, 1, 1, z, P * k * H, k, H, b), P + 0.02 * (T * T - b * b) / (2 * H) - 0.02 * z, 1e-13);
  // A potential of zero: P is zero and the density terms stay.
  EXPECT_NEAR(VDPOTTOHEAD(1, 1, 1, 0.0, 0.0, k, H, b), 0.0, 1e-13);
  // No density variation: the head is the same at every elevation, also
  // below the top.
  VDDATA.C0[0] = 0.0;
  EXPECT_EQ(VDPOTTOHEAD(1, 1, 1, 4.0, 30.0, k, H, b), 0.3);
}

}  // namespace terms_test
