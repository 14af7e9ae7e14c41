// Field evaluation by superposition: the potential and discharge sums of the
// given flow and the reference constant against their closed forms, the
// precisions of the single and double forms, and the evaluation counter.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <complex>
#include <functional>
#include <string>

#include "engine/command/modelstate.h"
#include "tests/aquifer/aquifer_fixture.h"

using namespace nuvek;

namespace field_test {

using aquifer_test::AquiferTest;
using cd = std::complex<double>;

using nuvek_test::kPi;

// Checks the summed potential and discharge of a layer against the same field written out by hand
// in double precision. model() fills the tables for uniform flow, rain, one pond and a reference
// constant, and omegaExact() repeats those numbers, so the two must be changed together. The tests
// then relate the forms to one another: single to double, given flow to full sum, and potential
// sums to the evaluation counter they share through MODELSTATE.
class FieldTest : public AquiferTest {
 protected:
  // Layer 1: uniform flow Q0 = 2 at 30 degrees, rain N = 0.001 on an ellipse
  // with A = 40, B = 20 at 15 degrees centred at (5, -5), a pond of radius 8
  // and extraction 0.01 at (30, 10), reference constant 150.
  void model() {
    GVDATA.UNIFQ0[0] = 2.0f;
    GVDATA.UNIFDIR[0] = 30.0f;
    // The unit vector exp(-i alpha) is stored beside the angle and must agree with it, because
    // writing the table directly bypasses the command that would set both.
    GVDATA.UNIFQU[0] = {std::cos(30.0f * GVDEGRAD), -std::sin(30.0f * GVDEGRAD)};
    GVDATA.RAINN = 0.001f;
    GVDATA.RAINC = {5.0f, -5.0f};
    // The table holds the squares of the axes, 40 * 40 and 20 * 20. RAINDIR below is in radians,
    // unlike UNIFDIR, which is in degrees.
    GVDATA.RAINA2 = 1600.0f;
    GVDATA.RAINB2 = 400.0f;
    GVDATA.RAINDIR = 15.0f * GVDEGRAD;
    GVDATA.NPONDS = 1;
    GVDATA.PONDC[0] = {30.0f, 10.0f};
    GVDATA.PONDR[0] = 8.0f;
    GVDATA.PONDN[0] = 0.01f;
    RFTABLE.CONST[0] = 150.0f;
    aq::resetCaches();
  }

  // The same field written out in double precision.
  static cd omegaExact(cd z) {
    const double a = 30 * kPi / 180;
    cd omega = -2.0 * std::exp(cd(0, -a)) * z;
    const cd d = z - cd(5, -5);
    const double t = 15 * kPi / 180;
    // u and v are the point's coordinates along the two axes of the rain ellipse, turned by 15
    // degrees.
    const double u = d.real() * std::cos(t) + d.imag() * std::sin(t);
    const double v = d.imag() * std::cos(t) - d.real() * std::sin(t);
    // The square of each axis weighs the other coordinate, and 2000 is the sum of both squares.
    // The second derivatives then add up to -(N / 2) * 2 * (400 + 1600) / 2000 = -N, whatever the
    // shape of the ellipse.
    omega += -(0.001 / 2) * (400 * u * u + 1600 * v * v) / 2000;
    const cd p = z - cd(30, 10);
    const double r = std::abs(p);
    // Both branches have real part 0 at r = 8, so the potential is continuous there. Outside, 32
    // is R^2 / 2, and the complex logarithm also supplies the stream function; inside, the pond
    // adds a real term alone.
    if (r < 8) omega += -(64 - r * r) * 0.01 / 4;
    else omega += 32.0 * 0.01 * std::log(p / 8.0);
    return omega + 150.0;
  }
};

// (31, 12) lies well inside the pond and (37.9, 10) only 0.1 inside its circle; the others are
// outside, two of them far off to show loss of precision.
const cd kPoints[] = {{0, 0}, {12.5, -40}, {31, 12}, {-200, 150}, {37.9, 10}, {1000, 1000}};

TEST_F(FieldTest, ModelWithOnlyAReferenceConstantHasThatPotentialAndNoDischarge) {
  RFTABLE.CONST[0] = 42.5f;
  for (cd z : kPoints) {
    const dcomplex omega = FEOMEGAD(1, z);
    EXPECT_EQ(omega, dcomplex(42.5, 0.0));
    // Filled with 9 so that a routine which leaves its output untouched fails.
    dcomplex w(9, 9);
    FEDISCHD(w, 1, z);
    EXPECT_EQ(w, dcomplex(0, 0));
    scomplex ws(9, 9);
    FEDISCH(ws, 1, scomplex(float(z.real()), float(z.imag())));
    EXPECT_EQ(ws, scomplex(0, 0));
  }
}

TEST_F(FieldTest, SumOfGivenFlowAndReferenceConstantMatchesTheClosedForm) {
  model();
  for (cd z : kPoints) {
    SCOPED_TRACE(z);
    const scomplex zs(float(z.real()), float(z.imag()));
    const cd zr(zs.real(), zs.imag());  // the families see the rounded point
    const cd exact = omegaExact(zr);
    const dcomplex omega = FEOMEGAD(1, zr);
    // The added 1 keeps the tolerance from shrinking to nothing where the potential is near 0.
    const double scale = 1 + std::abs(exact);
    EXPECT_NEAR(omega.real(), exact.real(), 2e-6 * scale);
    EXPECT_NEAR(omega.imag(), exact.imag(), 2e-6 * scale);
    // W = -dOmega/dz of the real potential: Qx = -dPhi/dx, Qy = -dPhi/dy.
    const double h = 1e-3;
    const double qx = -(omegaExact(zr + h).real() - omegaExact(zr - h).real()) / (2 * h);
    const double qy = -(omegaExact(zr + cd(0, h)).real() - omegaExact(zr - cd(0, h)).real()) / (2 * h);
    dcomplex w;
    FEDISCHD(w, 1, zr);
    EXPECT_NEAR(w.real(), qx, 1e-5 * (1 + std::abs(qx)));
    EXPECT_NEAR(w.imag(), -qy, 1e-5 * (1 + std::abs(qy)));
  }
}

TEST_F(FieldTest, SingleFormsAreTheDoubleSumsRoundedAtTheEnd) {
  model();
  for (cd z : kPoints) {
    SCOPED_TRACE(z);
    scomplex zs(float(z.real()), float(z.imag()));
    // The rounded point is widened again, so both precisions start from the same place and can be
    // compared exactly. Rounding the separate terms before adding them could change the last
    // digit.
    const cd zw(zs.real(), zs.imag());
    const dcomplex d = FEOMEGAD(1, zw);
    const scomplex rounded(float(d.real()), float(d.imag()));
    int layer = 1;
    EXPECT_EQ(FEOMEGA(layer, zs), rounded);
    scomplex r;
    FEOMEGAR(r, 1, zs);
    EXPECT_EQ(r, rounded);
    dcomplex rd;
    FEOMEGARD(rd, 1, zw);
    EXPECT_EQ(rd, d);
    EXPECT_EQ(FEPSI(layer, zs), rounded.imag());
    EXPECT_EQ(FEPSID(1, zw), d.imag());
    dcomplex wd;
    FEDISCHD(wd, 1, zw);
    scomplex ws;
    FEDISCH(ws, 1, zs);
    EXPECT_EQ(ws, scomplex(float(wd.real()), float(wd.imag())));
  }
}

TEST_F(FieldTest, GivenSumsDifferFromTheFullSumsByTheReferenceConstantAlone) {
  model();
  for (cd z : kPoints) {
    SCOPED_TRACE(z);
    const dcomplex full = FEOMEGAD(1, z);
    dcomplex given;
    FEOMEGAGIVD(given, 1, z);
    // Subtracting two sums leaves rounding in the real part, hence a tolerance. The constant is
    // real, so the imaginary parts must cancel exactly.
    EXPECT_NEAR((full - given).real(), 150.0, 1e-9 * std::abs(full));
    EXPECT_EQ((full - given).imag(), 0.0);
    scomplex gs;
    FEOMEGAGIV(gs, 1, scomplex(float(z.real()), float(z.imag())));
    EXPECT_EQ(gs, scomplex(float(given.real()), float(given.imag())));
    dcomplex w, wg;
    FEDISCHD(w, 1, z);
    FEDISCHGIVD(wg, 1, z);
    // A constant has no derivative, so the full and the given discharge are the same number.
    EXPECT_EQ(w, wg);
    scomplex wgs;
    FEDISCHGIV(wgs, 1, scomplex(float(z.real()), float(z.imag())));
    EXPECT_EQ(wgs, scomplex(float(wg.real()), float(wg.imag())));
  }
}

TEST_F(FieldTest, OnlyPotentialSumsAdvanceTheEvaluationCounter) {
  model();
  struct Case {
    const char* name;
    std::function<void()> call;
    int counts;
  };
  const dcomplex zd(3, 4);
  scomplex zs(3, 4);
  int layer = 1;
  dcomplex d;
  scomplex s;
  // The lambdas hold references to the locals above, which therefore have to be declared before
  // the table. Heads count 1 because they are converted from a potential; given sums, discharges
  // and leakage count 0.
  const Case cases[] = {
      {"FEOMEGAR", [&] { FEOMEGAR(s, 1, zs); }, 1},
      {"FEOMEGA", [&] { FEOMEGA(layer, zs); }, 1},
      {"FEPSI", [&] { FEPSI(layer, zs); }, 1},
      {"FEOMEGAD", [&] { FEOMEGAD(1, zd); }, 1},
      {"FEPSID", [&] { FEPSID(1, zd); }, 1},
      {"FEOMEGARD", [&] { FEOMEGARD(d, 1, zd); }, 1},
      {"FECOUNTEVAL", [&] { FECOUNTEVAL(); }, 1},
      {"FEOMEGAGIVD", [&] { FEOMEGAGIVD(d, 1, zd); }, 0},
      {"FEOMEGAGIV", [&] { FEOMEGAGIV(s, 1, zs); }, 0},
      {"FEDISCH", [&] { FEDISCH(s, 1, zs); }, 0},
      {"FEDISCHD", [&] { FEDISCHD(d, 1, zd); }, 0},
      {"FEDISCHGIVD", [&] { FEDISCHGIVD(d, 1, zd); }, 0},
      {"FEDISCHGIV", [&] { FEDISCHGIV(s, 1, zs); }, 0},
      {"FEHEAD", [&] { FEHEAD(layer, zs); }, 1},
      {"FEHEADD", [&] { FEHEADD(1, zd); }, 1},
      {"FELEAKD", [&] { FELEAKD(1, 1, zd, 0.0); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = MNEVALCOUNT();
    c.call();
    EXPECT_EQ(MNEVALCOUNT() - before, c.counts);
  }
}

TEST_F(FieldTest, EvaluationCounterWrapsInsteadOfOverflowing) {
  // Adding 1 to INT_MAX as a signed int is undefined in C++, so the counter has to reach INT_MIN
  // by another way. The next evaluation must go on from there.
  MODELSTATE.EVALCOUNT = INT_MAX;
  FECOUNTEVAL();
  EXPECT_EQ(MNEVALCOUNT(), INT_MIN);
  FEOMEGAD(1, {1, 1});
  EXPECT_EQ(MNEVALCOUNT(), INT_MIN + 1);
}

TEST_F(FieldTest, NumbersThatNameNoLayerGiveZeroSums) {
  model();
  // 7 is just past the six layers, and INT_MIN would overflow if a range check negated it or
  // subtracted 1.
  for (int layer : {0, -1, 7, 1000, INT_MIN}) {
    SCOPED_TRACE(layer);
    EXPECT_EQ(FEOMEGAD(layer, {3, 4}), dcomplex(0, 0));
    dcomplex w(1, 1);
    FEDISCHD(w, layer, {3, 4});
    EXPECT_EQ(w, dcomplex(0, 0));
    FEOMEGAGIVD(w, layer, {3, 4});
    EXPECT_EQ(w, dcomplex(0, 0));
    EXPECT_EQ(FEHEADD(layer, {3, 4}), 0.0);
    EXPECT_EQ(FELEAKD(layer, layer, {3, 4}, 0.0), 0.0);
  }
}

TEST_F(FieldTest, UniformFlowOfAnotherLayerIsNotSummed) {
  model();
  GVDATA.UNIFQ0[1] = 5.0f;
  int two = 2;
  AQCHKLAYER(two);
  RFTABLE.CONST[1] = -3.0f;
  dcomplex w;
  FEDISCHD(w, 2, {100, 100});
  EXPECT_EQ(w, dcomplex(5, 0));
  const dcomplex omega = FEOMEGAD(2, {10, 0});
  // Flow 5 along x gives -5 * 10 = -50, and the constant of layer 2 adds -3. The exact match shows
  // that rain, pond and flow of layer 1 stay out.
  EXPECT_EQ(omega, dcomplex(-3 - 50, 0));
}

}  // namespace field_test
