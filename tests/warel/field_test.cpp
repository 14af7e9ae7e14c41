// The field of the well-area elements: de Glee's leaky well, the near-side
// series along a side, and the side elements that carry the field across a
// polygon side within reach of a Bessel well.
#include <cmath>

#include "tests/warel/warel_fixture.h"

using namespace nuvek;

namespace warel_test {
namespace {

constexpr double kQ = 300.0;
constexpr double kT = 100.0;
constexpr double kLambda = 200.0;  // sqrt(T c), c = 400

class WarelField : public WarelTest {
 protected:
  // A well of Q = 300 at the origin with one leaky boundary of resistance
  // 400, in a square polygon of the given half width.
  void deGlee(double half) {
    square(half, "SQ");
    ware({"POLY SQ", "WELL", "0 0 300", "RESI 400", "BOUN 1", "RETU"});
  }
};

TEST_F(WarelField, DeGleeWellWithSidesOutOfReach) {
  deGlee(1000.0);
  ASSERT_EQ(WARELTAB.nbw, 1);
  EXPECT_EQ(WAMODULE.nLaySides[0], 0);
  EXPECT_EQ(WARELTAB.bwNear[0], LFALSE);
  EXPECT_TRUE(nv::isTrue(WARELTAB.bwTop[0]));
  EXPECT_NEAR(WARELTAB.bwLamInv[0], 1.0 / kLambda, 1e-15);
  // The given well adds Q/(2 pi) ln r; with it the head is de Glee's.
  auto head = [](double r) { return (phi(1, cd(r, 0.0)) + kQ / (2 * M_PI) * std::log(r)) / kT; };
  const double expected = -kQ / (2 * M_PI * kT) * (std::cyl_bessel_k(0.0, 0.1) - std::cyl_bessel_k(0.0, 1.0));
  EXPECT_NEAR(expected, -0.95782, 5e-6);
  EXPECT_NEAR(head(20.0) - head(200.0), expected, 1e-5);
  // The leakage at r = 100 with the truncation's Laplacian terms.
  const double x = 0.5, t = x * x / 4;
  const double bracket =
      BWK0(x) + 36 * WARELTAB.truncD * std::pow(t, 5) + 25 * WARELTAB.truncA * std::pow(t, 4);
  const double leak = FELEAKD(1, 1, cd(0.0, 100.0), 0.0);
  EXPECT_NEAR(leak, WARELTAB.bwStrength[0] / (kLambda * kLambda) * bracket, 1e-15);
  EXPECT_NEAR(leak, -kQ / (2 * M_PI * kLambda * kLambda) * bracket, 2e-5 * std::fabs(leak));
  EXPECT_NEAR(leak, -1.10346e-3, 5e-9);
  // Beyond R0 leakage factors nothing leaks, and the potential is the
  // logarithm of the well alone.
  EXPECT_EQ(WALEAK(1, 1, cd(801.0, 0.0), 0.0), 0.0);
  const double s = WARELTAB.bwStrength[0];
  EXPECT_NEAR(phi(1, cd(0.0, 900.0)), s * std::log(900.0 / kLambda), 1e-12);
}

TEST_F(WarelField, WellPotentialInsideTheRadiusIsItsValueAtTheRadius) {
  deGlee(1000.0);
  const double s = WARELTAB.bwStrength[0];
  const double xw = 0.3 / kLambda;
  EXPECT_NEAR(phi(1, cd(0.1, 0.0)), s * (std::log(xw) + WAK0(xw)), 1e-10);
  cd w;
  WADIS(w, 1, cd(0.1, 0.0));
  EXPECT_EQ(w, cd(0.0, 0.0));
  EXPECT_EQ(WALEAK(1, 1, cd(0.1, 0.0), 0.0), 0.0);
  // The same well acts with - in the layer above its boundary: none here,
  // and the leakage routine answers 0 for a boundary that is not the layer's.
  EXPECT_EQ(WALEAK(1, 3, cd(50.0, 0.0), 0.0), 0.0);
}

TEST_F(WarelField, NearSideSeriesIsTheTruncatedBesselFunctionAlongItsPortion) {
  WATRUNCSET();
  const int p = square(1000.0, "SQ");
  WARELTAB.nbw = 1;
  WARELTAB.bwPos[0] = cd(700.0, -700.0);
  WARELTAB.bwPoly[0] = p;
  WARELTAB.bwLamInv[0] = 1.0 / kLambda;
  WANEARCLIP(1);
  ASSERT_TRUE(nv::isTrue(WARELTAB.bwNear[0]));
  WANEARBUILD(1);
  int nearSides = 0;
  for (int n = 1; n <= WASIDEWORK.nsides; ++n) {
    if (!nv::isTrue(WASIDEWORK.near[n - 1])) continue;
    ++nearSides;
    const cd za = WASIDEWORK.za[n - 1], zb = WASIDEWORK.zb[n - 1];
    // The portion ends on the truncation circle or at a vertex.
    for (const auto& [X, z] : {std::pair{WASIDEWORK.x1[n - 1], za}, std::pair{WASIDEWORK.x2[n - 1], zb}})
      if (std::fabs(X) < 1.0) {
        EXPECT_NEAR(std::abs(z - WARELTAB.bwPos[0]), 4.0 * kLambda, 1e-9);
      }
    cd f;
    WANEARSERIES(f, cd(-1.0, 0.0), n);
    EXPECT_NEAR(f.imag(), 0.0, 1e-12);
    const cd unit = (zb - za) / std::abs(zb - za);
    const double half = std::abs(zb - za) / 2;
    for (double X = -0.95; X < 1.0; X += 0.15) {
      const cd z = ((zb - za) * X + za + zb) / 2.0;
      WANEARSERIES(f, cd(X, 0.0), n);
      const double r = std::abs(z - WARELTAB.bwPos[0]);
      EXPECT_NEAR(f.real(), -WAK0(r / kLambda), 1e-9) << n << " " << X;
      // d Im F/dX is the derivative of K0* along the left normal, in local
      // units, with the slope of the series tables: -K1*(r/lambda)/lambda dr/dn.
      const double h = 1e-5;
      cd fp, fm;
      WANEARSERIES(fp, cd(X + h, 0.0), n);
      WANEARSERIES(fm, cd(X - h, 0.0), n);
      const cd normal = unit * cd(0.0, 1.0);
      const cd rel = z - WARELTAB.bwPos[0];
      const double dk = -WAK1(r / kLambda) / kLambda * half * (rel * std::conj(normal)).real() / r;
      EXPECT_NEAR((fp.imag() - fm.imag()) / (2 * h), dk, 1e-5 * (1 + std::fabs(dk))) << n << " " << X;
    }
  }
  EXPECT_EQ(nearSides, 2);  // the right and the bottom sides of the square
}

TEST_F(WarelField, SidesWithinReachCarryTheFieldAcrossThePolygon) {
  // The well off centre, so that two sides and their corner are within reach;
  // the highest order, as the well is close to the sides for their length.
  square(1000.0, "SQ");
  ware({"TERM 26", "POLY SQ", "WELL", "700 -700 300", "RESI 400", "BOUN 1", "RETU"});
  ASSERT_EQ(WARELTAB.nbw, 1);
  EXPECT_TRUE(nv::isTrue(WARELTAB.bwNear[0]));
  EXPECT_EQ(WAMODULE.nLaySides[0], 2);
  // The head is continuous across the sides, at the corner too.
  for (const cd& z : {cd(1000.0, -500.0), cd(1000.0, -990.0), cd(800.0, -1000.0), cd(300.0, -1000.0)}) {
    const cd n = z.real() == 1000.0 ? cd(1.0, 0.0) : cd(0.0, -1.0);
    const double inside = phi(1, z - 1e-3 * n), outside = phi(1, z + 1e-3 * n);
    EXPECT_NEAR(inside, outside, 2e-3) << z;
  }
  // Discharge is -dOmega/dz, leakage the Laplacian of the potential (within
  // two leakage factors, where the polynomial forms of K0 and K1 agree).
  for (const cd& z : {cd(600.0, -600.0), cd(950.0, -950.0), cd(1100.0, -800.0), cd(500.0, -400.0)}) {
    const double h = 0.01;
    cd w;
    WADIS(w, 1, z);
    const double qx = -(phi(1, z + h) - phi(1, z - h)) / (2 * h);
    const double qy = -(phi(1, z + cd(0, h)) - phi(1, z - cd(0, h))) / (2 * h);
    EXPECT_NEAR(w.real(), qx, 1e-6) << z;
    EXPECT_NEAR(-w.imag(), qy, 1e-6) << z;
    const double H = 0.5;
    const double lap = (phi(1, z + H) + phi(1, z - H) + phi(1, z + cd(0, H)) + phi(1, z - cd(0, H)) - 4 * phi(1, z)) /
                       (H * H);
    EXPECT_NEAR(WALEAK(1, 1, z, 0.0), lap, 1e-6) << z;
  }
}

}  // namespace
}  // namespace warel_test
