// Leaky area elements under an unconfined layer that a pass of the
// iteration drains dry at their control points: the iteration goes on from
// a head just above the base and meets the condition c sigma = h(below) -
// h(above) where the layer above keeps water (a single element against its
// closed form, and a river wellfield whose phreatic layer is a third
// saturated); where the head below lies under the base of a dry layer above,
// the condition cannot be met, and the iteration leaves such elements out of
// its measure and names them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "engine/aquifer/field.h"
#include "engine/areas/area_internal.h"
#include "engine/areas/areas.h"
#include "engine/command/fmt.h"
#include "tests/areas/area_fixture.h"

using namespace nuvek;

namespace {

using ar_test::ArTest;
using ar_test::dcomplex;
using ar_test::Lines;

const char* const kMaxPasses = "+++MAXIMUM ITERATIONS REACHED BEFORE CONVERGING TO DESIRED ACCURACY+++";
const char* const kDrainedFirst = "WARNING:  THESE LEAKY ELEMENTS DRAIN A DRY LAYER (THE HEAD BELOW LIES UNDER";
const char* const kDrainedSecond = "          ITS BASE): THEIR CONDITIONS CANNOT BE MET AND WERE NOT JUDGED";

// The line that names leaky element p (list position) of boundary b.
std::string drainedLine(int p, int b, dcomplex z) {
  return "  LEAKY ELEMENT" + fmt::iw(p, 4) + " AT THE BOTTOM OF LAYER" + fmt::iw(b, 2) + ", X, Y =" +
         fmt::pew(z.real(), 13, 5) + fmt::pew(z.imag(), 13, 5);
}

// The residual of leaky element n of boundary b at its control point: its
// resistance times its leakage against the head difference across it.
double residual(int b, int n) {
  const dcomplex z = nv::widen(ARTABLE.ARZCTRL[n - 1]);
  return double{ARTABLE.ARRES1[n - 1]} * ARTABLE.ARSIGMA[n - 1] - (FEHEADD(b + 1, z) - FEHEADD(b, z));
}

// One leaky element of resistance c = 5 on the 200 m square about the
// origin, between a phreatic layer 1 (k 10, base 0, thickness 30, head 3 at
// the reference point) and a confined layer 2 (k 10, base -20, thickness
// 10, head 1 there). With a = U(zc) - U(zref), the element's unit potential
// between its control point and the reference point, layer 1 has Phi1 =
// Phi1(3) - sigma a and layer 2 the head h2 = 1 + sigma a / T2, so that c
// sigma = h2 - sqrt(2 Phi1 / k1) is a quadratic in sigma. Its root leaves
// layer 1 1.37 m saturated at the control point; the first pass, which takes
// the heads from the tops of the layers, drains layer 1 dry there.
TEST_F(ArTest, LeakyElementUnderAPartlySaturatedLayerMeetsItsClosedForm) {
  const dcomplex zref(0, 2000), zc(0, 0);
  solver_test::layer(1, 10, 30, 0, 3, zref);
  solver_test::layer(2, 10, 10, -20, 1, zref);
  ASSERT_EQ(add(4, 1, {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}, "5", 1, 1), 1);
  const double k1 = 10.0, T2 = 100.0, c = 5.0;
  const double a = ar_test::rectanglePotential(-100, 100, -100, 100, zc) -
                   ar_test::rectanglePotential(-100, 100, -100, 100, zref);
  const double P1 = 0.5 * k1 * 3.0 * 3.0, A0 = 1.0, B = a / T2 - c;
  // s = sqrt(2 Phi1 / k1) = A0 + B sigma, squared.
  const double qa = B * B, qb = 2.0 * A0 * B + 2.0 * a / k1, qc = A0 * A0 - 2.0 * P1 / k1;
  double sigma = 0.0;
  for (const double sign : {-1.0, 1.0}) {
    const double root = (-qb + sign * std::sqrt(qb * qb - 4.0 * qa * qc)) / (2.0 * qa);
    if (A0 + B * root > 0.0) sigma = root;
  }
  const double h1 = A0 + B * sigma, h2 = 1.0 + sigma * a / T2;
  ASSERT_NEAR(h1, 1.36515, 1e-5);
  ASSERT_NEAR(c * sigma, h2 - h1, 1e-12);

  run({"ITER 0.0001 1"});
  ASSERT_LE(FEOMEGAD(1, zc).real(), 0.0) << "the first pass leaves layer 1 dry";
  const Lines out = run({"ITER 0.0001 30"});
  EXPECT_FALSE(ar_test::contains(out, kMaxPasses)) << testing::PrintToString(out);
  EXPECT_FALSE(ar_test::contains(out, kDrainedFirst));
  EXPECT_NEAR(ARTABLE.ARSIGMA[0], sigma, 1e-4 * std::fabs(sigma));
  EXPECT_NEAR(FEHEADD(1, zc), h1, 1e-4);
  EXPECT_NEAR(FEHEADD(2, zc), h2, 1e-4);
  EXPECT_NEAR(residual(1, 1), 0.0, 1e-4 * std::fabs(c * sigma));
}

// A river wellfield: a phreatic layer 1 about a third saturated (head 9.5
// over a base of 0, thickness 30) with a resistance river, wells in the
// confined layer 2, and 56 leaky elements of c = 500 between the two. The
// first pass drains layer 1 dry over much of the field; taken again from
// the top of the layer, every later pass drained it dry again and the
// measure stayed at 13.4. Every element now meets its condition, and layer
// 1 stays partly saturated at the wells.
TEST_F(ArTest, RiverWellfieldUnderAPartlySaturatedLayerConverges) {
  Lines model = {"AQUI", "LAYE 1", "PERM 20", "THIC 30", "BASE 0", "LAYE 2", "PERM 40", "THIC 25", "BASE -30",
                 "RETU", "REFE", "LAYE 1", "9000 0 9.5", "9000 0 9.5", "RETU", "LINE", "LAYE 1", "RESI"};
  for (int y = -8000; y < 8000; y += 2000)
    model.push_back("0 " + std::to_string(y) + " 0 " + std::to_string(y + 2000) + " 2 9.5 30");
  model.insert(model.end(), {"RETU", "WELL", "LAYE 2", "GIVE"});
  for (int y = -1250; y <= 1250; y += 500) model.push_back("600 " + std::to_string(y) + " 2000 0.3");
  model.insert(model.end(), {"RETU", "AREL", "LAYE 1", "LKUP OFF", "LEAK"});
  for (int x = -2000; x < 5000; x += 1000)
    for (int y = -4000; y < 4000; y += 1000) {
      const std::string x0 = std::to_string(x), x1 = std::to_string(x + 1000);
      const std::string y0 = std::to_string(y), y1 = std::to_string(y + 1000);
      model.push_back(x0 + " " + y0 + " " + x1 + " " + y0 + " " + x1 + " " + y1 + " " + x0 + " " + y1 + " 500");
    }
  model.insert(model.end(), {"RETU", "ITER 0.0001 30"});
  const Lines out = run(model);
  EXPECT_FALSE(ar_test::contains(out, kMaxPasses)) << testing::PrintToString(out);
  EXPECT_FALSE(ar_test::contains(out, kDrainedFirst));
  ASSERT_EQ(ar::leakyCount(1), 56);
  double largest = 0.0;
  for (int p = 1; p <= ar::leakyCount(1); ++p) {
    const int n = ar::leakyNumber(1, p);
    largest = std::max(largest, std::fabs(double{ARTABLE.ARRES1[n - 1]} * ARTABLE.ARSIGMA[n - 1]));
  }
  for (int p = 1; p <= ar::leakyCount(1); ++p) {
    SCOPED_TRACE(p);
    const int n = ar::leakyNumber(1, p);
    EXPECT_GT(FEOMEGAD(1, nv::widen(ARTABLE.ARZCTRL[n - 1])).real(), 0.0);
    EXPECT_NEAR(residual(1, n), 0.0, 1e-3 * largest);
  }
  for (int y = -1250; y <= 1250; y += 500) {
    SCOPED_TRACE(y);
    const dcomplex z(600, y), zw(600.3, y);
    EXPECT_GT(FEHEADD(1, z), 0.0);
    EXPECT_LT(FEHEADD(1, z), 9.5);
    EXPECT_LT(FEHEADD(2, zw), FEHEADD(1, z));
  }
}

// Twelve leaky elements of c = 1 under a phreatic layer with half a metre
// of water (head 0.5 over its base 0), above a layer whose head is -15: the
// resistance would carry 15 m/d down, far more than the thin layer brings,
// so layer 1 is dry at every control point and no head above its base can
// meet the condition. The iteration leaves these elements out of its
// measure, ends, and names ten of them and the count of the others, once.
TEST_F(ArTest, LeakyElementsThatDrainADryLayerAreNamedAndNotJudged) {
  const dcomplex zref(0, 3000);
  solver_test::layer(1, 10, 30, 0, 0.5, zref);
  solver_test::layer(2, 10, 30, -40, -15, zref);
  for (int i = 0; i < 12; ++i) {
    const double x = -150.0 + 100.0 * (i % 3), y = -200.0 + 100.0 * (i / 3);
    ASSERT_EQ(add(4, 1, {{x, y}, {x + 100, y}, {x + 100, y + 100}, {x, y + 100}}, "1", 1, 1), i + 1);
  }
  const Lines out = run({"ITER 0.0001 20"});
  EXPECT_FALSE(ar_test::contains(out, kMaxPasses)) << testing::PrintToString(out);
  ASSERT_EQ(ar_test::count(out, kDrainedFirst), 1) << testing::PrintToString(out);
  Lines expected = {kDrainedFirst, kDrainedSecond};
  for (int p = 1; p <= 10; ++p)
    expected.push_back(drainedLine(p, 1, nv::widen(ARTABLE.ARZCTRL[ar::leakyNumber(1, p) - 1])));
  expected.push_back("  AND    2 MORE");
  std::size_t at = 0;
  while (at < out.size() && out[at] != kDrainedFirst) ++at;
  ASSERT_LE(at + expected.size(), out.size());
  EXPECT_EQ(Lines(out.begin() + static_cast<long>(at), out.begin() + static_cast<long>(at + expected.size())),
            expected);
  double total = 0.0;
  for (int p = 1; p <= 12; ++p) {
    SCOPED_TRACE(p);
    const int n = ar::leakyNumber(1, p);
    const dcomplex z = nv::widen(ARTABLE.ARZCTRL[n - 1]);
    EXPECT_LE(FEOMEGAD(1, z).real(), 0.0);
    EXPECT_EQ(FEHEADD(1, z), 0.0);
    EXPECT_TRUE(ar::drainsDryLayer(1, n));
    // Less water goes down than the resistance would carry out of a layer
    // filled to its base.
    const double c = 1.0, sigma = ARTABLE.ARSIGMA[n - 1], base = 0.0;
    EXPECT_GT(c * sigma, FEHEADD(2, z) - base);
    total += sigma;
  }
  EXPECT_LT(total, 0.0);
}

}  // namespace
