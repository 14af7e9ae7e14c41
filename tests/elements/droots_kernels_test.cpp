// The double-root element functions against an independent double-precision
// map, finite differences and the far field of a drain; the order of the
// unknowns; the unit influences against the element's own sum.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "engine/command/parse.h"
#include "engine/elements/droots.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace {

using cf = std::complex<float>;
using dcomplex = std::complex<double>;

class DrKernels : public nuvek_test::EngineTest {
 protected:
  // Stores an element of a kind in layer 1 from an element line.
  static void store(int kind, const std::string& line) {
    nuvek_test::setLine(line);
    pr::clearFlags();
    int layer = 1;
    DRSTORE(layer, kind, DRSET.CONTROL, DRSET.NPOLES, DRSET.ORDER, DRSET.DELTA);
  }
};

// zeta(z) of the segment z1-z2 in double precision, straight from its
// definition.
dcomplex zetaRef(dcomplex z, dcomplex z1, dcomplex z2, double R) {
  const dcomplex Z = (2.0 * z - z1 - z2) / (z2 - z1);
  return R * (Z + std::sqrt(Z - 1.0) * std::sqrt(Z + 1.0));
}

const cf kZ1(-30.0f, 10.0f), kZ2(50.0f, -20.0f);

cf zeta(cf z) {
  cf w;
  DRZETA(w, z, kZ1, kZ2);
  return w;
}

TEST_F(DrKernels, MapItsInverseAndTheCircle) {
  const double R = DRTABLE.R;
  store(DRKDRAIN, "-30 10 50 -20");
  const dcomplex a(kZ1.real(), kZ1.imag()), b(kZ2.real(), kZ2.imag());
  for (const cf z : {cf(0, 0), cf(100, 40), cf(-70, -35), cf(12, 3), cf(400, -900)}) {
    SCOPED_TRACE(std::to_string(z.real()) + "," + std::to_string(z.imag()));
    const cf w = zeta(z);
    const dcomplex ref = zetaRef({z.real(), z.imag()}, a, b, R);
    EXPECT_NEAR(std::abs(dcomplex(w.real(), w.imag()) - ref), 0.0, 2e-6 * std::abs(ref));
    cf back;
    DRTOGLOBAL(back, 1, w);
    EXPECT_NEAR(std::abs(back - z), 0.0, 1e-5 * std::max(1.0f, std::abs(z)));
  }
  // The element maps onto the circle, its left side onto the upper half.
  const cf d = kZ2 - kZ1;
  const cf normal = cf(0.0f, 1.0f) * d / std::abs(d);
  for (const float t : {0.05f, 0.3f, 0.5f, 0.77f, 0.95f}) {
    const cf p = kZ1 + t * d;
    EXPECT_NEAR(std::abs(zeta(p)), R, 1e-5 * R) << t;
    EXPECT_GT(zeta(p + 1e-3f * normal).imag(), 0.0f) << t;
    EXPECT_LT(zeta(p - 1e-3f * normal).imag(), 0.0f) << t;
  }
  // Beyond z2 the map is real and outside the circle.
  const cf beyond = kZ2 + 0.5f * d;
  EXPECT_NEAR(zeta(beyond).imag(), 0.0f, 1e-5f);
  EXPECT_GT(zeta(beyond).real(), R);
}

TEST_F(DrKernels, DerivativeOfTheMapByFiniteDifferences) {
  const double R = DRTABLE.R;
  const dcomplex a(kZ1.real(), kZ1.imag()), b(kZ2.real(), kZ2.imag());
  for (const dcomplex z : {dcomplex(0, 30), dcomplex(100, 40), dcomplex(-70, -35), dcomplex(55, -25)}) {
    const double h = 1e-4;
    const dcomplex fd = (zetaRef(z + h, a, b, R) - zetaRef(z - h, a, b, R)) / (2.0 * h);
    cf d, cache;
    DRDZETA(d, cf(static_cast<float>(z.real()), static_cast<float>(z.imag())), kZ1, kZ2, cache, 0);
    EXPECT_NEAR(std::abs(dcomplex(d.real(), d.imag()) - fd), 0.0, 1e-5 * std::abs(fd)) << z;
  }
}

TEST_F(DrKernels, OrderOfTheUnknownsOfThreePolesOfOrderTwo) {
  DRSET.NPOLES = 3;
  DRSET.ORDER = 2;
  DRSET.CONTROL = 9;
  store(DRKLEAKY, "0 0 10 0 5 1 0.3");
  ASSERT_EQ(DRTABLE.COUNT, 1);
  EXPECT_EQ(DRTABLE.NPOLY[0], 1);
  EXPECT_EQ(DRNEQN(), 9);
  // (pole, order, part): a1; Re c11, Re c12; Re c21, Im c21, Re c22, Im c22;
  // Re c31, Re c32.
  const int expected[9][3] = {{0, 1, 1}, {1, 1, 1}, {1, 2, 1}, {2, 1, 1}, {2, 1, 2},
                              {2, 2, 1}, {2, 2, 2}, {3, 1, 1}, {3, 2, 1}};
  for (int k = 1; k <= 9; ++k) {
    int pole, j, part;
    dr::unknown(1, k, pole, j, part);
    EXPECT_EQ(pole, expected[k - 1][0]) << k;
    EXPECT_EQ(j, expected[k - 1][1]) << k;
    EXPECT_EQ(part, expected[k - 1][2]) << k;
  }
  // Poles 1 and 3 on the real axis, pole 2 on the upper half, at (1 - DELTA) R.
  const float rho = 0.5f * DRTABLE.R;
  cf p;
  CFDRDL(p, 1, 1);
  EXPECT_NEAR(std::abs(p - cf(rho, 0.0f)), 0.0f, 1e-6f);
  CFDRDL(p, 1, 2);
  EXPECT_NEAR(std::abs(p - cf(0.0f, rho)), 0.0f, 1e-6f);
  CFDRDL(p, 1, 3);
  EXPECT_NEAR(std::abs(p - cf(-rho, 0.0f)), 0.0f, 1e-6f);
}

TEST_F(DrKernels, FarFieldOfADrain) {
  store(DRKDRAIN, "-10 0 10 0");
  DRSORT();
  DRTABLE.POLY[0] = 1.0f;
  const float R = DRTABLE.R;
  const cf d = cf(20.0f, 0.0f);
  for (const cf z : {cf(4000, 3000), cf(-2000, 5000), cf(0, -8000)}) {
    cf omega, w;
    DROMEGA(omega, 1, z);
    DRDISCH(w, 1, z);
    const cf o = d / (4.0f * R * z), q = d / (4.0f * R * z * z);
    EXPECT_NEAR(std::abs(omega - o), 0.0f, 1e-3f * std::abs(o));
    EXPECT_NEAR(std::abs(w - q), 0.0f, 2e-3f * std::abs(q));
  }
  cf omega;
  DROMEGA(omega, 2, cf(100, 100));
  EXPECT_EQ(omega, cf(0.0f, 0.0f));
}

// Every kind with poles: the sum of the unit influences times the solved
// values is the element's potential and discharge, and the discharge is
// -dOmega/dz.
TEST_F(DrKernels, InfluencesSumToTheElementAndDischargeIsTheDerivative) {
  DRSET.NPOLES = 3;
  DRSET.ORDER = 2;
  DRSET.CONTROL = 11;  // np = 3
  const char* lines[DRNKIND] = {"-20 5 30 -15 40 1 0.3", "-20 5 30 -15 12", "-20 5 30 -15 2 1 0.3", "-20 5 30 -15",
                                "-20 5 30 -15"};
  for (int kind = 1; kind <= DRNKIND; ++kind) {
    SCOPED_TRACE(kind);
    DRRESET();
    store(kind, lines[kind - 1]);
    DRSORT();
    ASSERT_EQ(DRTABLE.COUNT, 1);
    std::vector<double> values(11);
    for (int k = 0; k < 11; ++k) values[k] = 0.3 * std::sin(1.7 * k + kind) + (k == 2 ? 1.0 : 0.0);
    int col = 0;
    DREQSTR(1, values.data(), col);
    EXPECT_EQ(col, 11);
    const cf factor = (kind == DRKLEAKY || kind == DRKIMPERM) ? cf(0.0f, -1.0f) : cf(1.0f, 0.0f);
    for (const cf z : {cf(0, 20), cf(60, 10), cf(-35, -20), cf(5, -4)}) {
      cf omega, w, so(0, 0), sw(0, 0);
      DRELEMENT(omega, 0, 1, z);
      DRELEMENT(w, 1, 1, z);
      for (int k = 1; k <= 11; ++k) {
        cf p, q, cache;
        DRINFLU(p, 0, 1, k, z, DRTABLE.Z1[0], DRTABLE.Z2[0], cache, 0);
        DRINFLU(q, 1, 1, k, z, DRTABLE.Z1[0], DRTABLE.Z2[0], cache, 0);
        so += static_cast<float>(values[k - 1]) * factor * p;
        sw += static_cast<float>(values[k - 1]) * factor * q;
      }
      EXPECT_NEAR(std::abs(so - omega), 0.0f, 1e-4f * (1.0f + std::abs(omega)));
      EXPECT_NEAR(std::abs(sw - w), 0.0f, 1e-4f * (1.0f + std::abs(w)));
      const float h = 0.02f;
      cf a, b;
      DRELEMENT(a, 0, 1, z + h);
      DRELEMENT(b, 0, 1, z - h);
      const cf fd = -(a - b) / (2.0f * h);
      EXPECT_NEAR(std::abs(fd - w), 0.0f, 2e-3f * std::abs(w) + 1e-5f);
    }
  }
}

}  // namespace
