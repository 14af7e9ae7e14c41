// The aquitard surfaces against closed forms: the two-point and one-point
// fits, exactness at the data with several lists in one polygon, the choice
// among nested and equal polygons, the row curves, and the refusal of a
// system that cannot be solved.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/areas/aquitard_fixture.h"

using namespace nuvek;

namespace aquitard_fit_test {

using aquitard_test::AquitardTest;
using nuvek_test::contains;
using aquitard_test::Lines;

const double zero = 0.0;

double rres(double x, double y, int other = 1) { return ATRRESATD(1, other, dcomplex(x, y), zero); }

TEST_F(AquitardTest, TwoPointsTenApartGiveTheLinearCombinationOfDistances) {
  const int a = open(rectangle(-50, -50, 50, 50, "sq"));
  const dcomplex z1(0, 0), z2(6, 8);  // 10 apart
  point(ATKRRES, 1, 1, a, z1, 1.0);
  point(ATKRRES, 1, 1, a, z2, 3.0);
  console_shell::takeLines();
  fit();
  EXPECT_NEAR(ATDATA.ATCOEF[0], 0.1, 1e-14);
  EXPECT_NEAR(ATDATA.ATCOEF[1], -0.1, 1e-14);
  EXPECT_NEAR(ATDATA.ATSPARE[0], 2.0, 1e-14);
  EXPECT_NEAR(rres(0, 0), 1.0, 1e-13);
  EXPECT_NEAR(rres(6, 8), 3.0, 1e-13);
  EXPECT_NEAR(rres(3, 4), 2.0, 1e-13);
  for (const dcomplex z : {dcomplex(-20, 7), dcomplex(30, -40), dcomplex(1, 1)}) {
    const double f = 2.0 + 0.1 * std::abs(z - z1) - 0.1 * std::abs(z - z2);
    EXPECT_NEAR(ATRRESATD(1, 1, z, zero), f, 1e-13);
  }
  // The single-precision entry agrees up to its rounding.
  EXPECT_NEAR(ATRRESAT(1, 1, scomplex(3.0f, 4.0f), 0.0f), 2.0f, 1e-6f);
  // The lower boundary's list is empty, and so is every other kind's.
  EXPECT_EQ(rres(3, 4, 2), 0.0);
  EXPECT_EQ(ATFHEAATD(1, 1, dcomplex(3, 4), zero), 0.0);
  // One progress line per list and polygon: two points and the sum.
  const Lines out = console_shell::takeLines();
  EXPECT_TRUE(contains(out, "solving for rresistivity data points;      3 equations"));
}

TEST_F(AquitardTest, OnePointGivesAConstantInsideItsPolygonAndZeroOutside) {
  const int a = open(rectangle(0, 0, 10, 10, "sq"));
  point(ATKFHEA, 1, 2, a, {5, 5}, 7.5);
  // Before the first fit every value is 0.
  EXPECT_EQ(ATFHEAATD(1, 2, dcomplex(5, 5), zero), 0.0);
  fit();
  EXPECT_EQ(ATDATA.ATCOEF[0], 0.0);
  for (const dcomplex z : {dcomplex(5, 5), dcomplex(1, 9), dcomplex(9.9, 0.1)})
    EXPECT_NEAR(ATFHEAATD(1, 2, z, zero), 7.5, 1e-14);
  EXPECT_EQ(ATFHEAATD(1, 2, dcomplex(11, 5), zero), 0.0);
  EXPECT_EQ(ATFHEAATD(1, 2, dcomplex(-3, -3), zero), 0.0);
}

// Scattered data of two lists in one polygon: each surface meets its own
// data exactly, its coefficients add up to 0, and the other list's fit
// leaves it alone.
TEST_F(AquitardTest, EveryListMeetsItsDataAlsoWithSeveralListsInOnePolygon) {
  const int a = open(rectangle(0, 0, 100, 100, "sq"));
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(1.0, 99.0);
  std::vector<dcomplex> zr, zf;
  std::vector<double> vr, vf;
  for (int i = 0; i < 12; ++i) {
    zr.emplace_back(u(rng), u(rng));
    vr.push_back(u(rng) / 10.0);
    point(ATKRRES, 1, 1, a, zr.back(), vr.back());
    zf.emplace_back(u(rng), u(rng));
    vf.push_back(u(rng));
    point(ATKFHEA, 1, 1, a, zf.back(), vf.back());
  }
  fit();
  for (std::size_t i = 0; i < zr.size(); ++i) {
    EXPECT_NEAR(ATRRESATD(1, 1, zr[i], zero), vr[i], 1e-9 * std::fabs(vr[i]) + 1e-10) << i;
    EXPECT_NEAR(ATFHEAATD(1, 1, zf[i], zero), vf[i], 1e-9 * std::fabs(vf[i]) + 1e-10) << i;
  }
  double sr = 0.0, sf = 0.0, scale = 0.0;
  for (int p = 1; p <= ATDATA.NATPT; ++p) {
    (ATDATA.ATKIND[p - 1] == ATKRRES ? sr : sf) += ATDATA.ATCOEF[p - 1];
    scale += std::fabs(ATDATA.ATCOEF[p - 1]);
  }
  EXPECT_NEAR(sr, 0.0, 1e-12 * scale);
  EXPECT_NEAR(sf, 0.0, 1e-12 * scale);
  // The multi-head refit of the iteration refits its own lists only.
  const double before = ATRRESATD(1, 1, dcomplex(50, 50), zero);
  int start = 0, status = 0, layer = 1, bound = 1;
  int maxEq = MNMAXEQ();
  ATSOLVMFHE(layer, bound, maxEq, nv::workGridD(), nullptr, nv::workVecD(), nullptr, nullptr, start, status);
  EXPECT_EQ(ATRRESATD(1, 1, dcomplex(50, 50), zero), before);
}

TEST_F(AquitardTest, NestedPolygonsTheSmallerWinsEqualAreasTheFirstInTheList) {
  const int outer = open(rectangle(0, 0, 100, 100, "outer"));
  point(ATKRRES, 1, 1, outer, {90, 90}, 5.0);
  const int inner = open(rectangle(40, 40, 60, 60, "inner"));
  point(ATKRRES, 1, 1, inner, {50, 50}, 2.0);
  const int left = open(rectangle(200, 0, 210, 10, "left"));
  point(ATKRRES, 1, 1, left, {205, 5}, 8.0);
  const int same = open(rectangle(200, 0, 210, 10, "same"));  // the same area, later
  point(ATKRRES, 1, 1, same, {205, 5}, 9.0);
  fit();
  EXPECT_NEAR(rres(50, 50), 2.0, 1e-14);
  EXPECT_NEAR(rres(45, 55), 2.0, 1e-14);  // inside both: the inner polygon's constant
  EXPECT_NEAR(rres(10, 10), 5.0, 1e-14);
  EXPECT_NEAR(rres(205, 5), 8.0, 1e-14);
  EXPECT_EQ(rres(150, 5), 0.0);
}

TEST_F(AquitardTest, RowCurvesArePiecewiseLinearAndConstantBeyondTheRows) {
  const int a = open(rectangle(0, 0, 10, 10, "sq"));
  tablePoint(ATKMRES, 1, 1, a, {5, 5}, {1.0, 3.0}, {10.0, 20.0});
  tablePoint(ATKMFHE, 1, 1, a, {5, 5}, {4.0}, {0.0});
  const struct {
    double head, value;
  } cases[] = {{5, 1}, {10, 1}, {15, 2}, {20, 3}, {25, 3}};
  for (const auto& c : cases) EXPECT_EQ(ATMRESCURVE(1, c.head), c.value) << c.head;
  // One row: a constant.
  EXPECT_EQ(ATMFHECURVE(2, -100.0), 4.0);
  EXPECT_EQ(ATMFHECURVE(2, 100.0), 4.0);
}

TEST_F(AquitardTest, AGroupThatCannotBeFittedIsReportedAndReadsNoData) {
  // Two estimated resistances at one place, as the variable-strength
  // elements may put them: the fit reports the group and goes on.
  dcomplex z(5, 5);
  double v1 = 1.0, v2 = 2.0;
  int layer = 1, bound = 1, poly = rectangle(0, 0, 10, 10, "sq"), kind = 2, yes = LTRUE, no = LFALSE;
  ATPUTPOINT(z, v1, layer, bound, poly, kind, yes, no);
  ATPUTPOINT(z, v2, layer, bound, poly, kind, no, no);
  const int b = open(rectangle(20, 0, 30, 10, "other"));
  point(ATKRRES, 1, 1, b, {25, 5}, 4.0);
  console_shell::takeLines();
  fit();
  const Lines out = console_shell::takeLines();
  EXPECT_TRUE(contains(out, "+++SINGULAR SYSTEM OF EQUATIONS! AQUITARD DATA OF POLYGON    1 NOT FITTED+++"));
  EXPECT_EQ(rres(5, 5), 0.0);
  EXPECT_NEAR(rres(25, 5), 4.0, 1e-14);
}

TEST_F(AquitardTest, TheEquationLimitStopsAListWithItsMessage) {
  const int a = open(rectangle(0, 0, 10, 10, "sq"));
  point(ATKRRES, 1, 1, a, {1, 1}, 1.0);
  point(ATKRRES, 1, 1, a, {2, 1}, 2.0);
  console_shell::takeLines();
  int maxEq = 2, start = 1, nvec = WKVEC_LEN;
  ATSOLVWRAP(nv::workGridD(), maxEq, nv::workVecD(), nvec, start);
  EXPECT_EQ(console_shell::takeLines(), Lines{"+++maximum number of aquitard eqs,      2 exceeded+++"});
  EXPECT_EQ(ATSTATE.ATERROR, 1);
  EXPECT_EQ(rres(1, 1), 0.0);
}

TEST_F(AquitardTest, AListWhosePointsAreAllOlderThanTheStartKeepsItsFit) {
  const int a = open(rectangle(0, 0, 10, 10, "sq"));
  point(ATKRRES, 1, 1, a, {5, 5}, 1.0);
  fit();
  point(ATKFHEA, 1, 1, a, {5, 5}, 3.0);
  ATDATA.ATSPARE[0] = 42.0;  // marks the RRES fit
  fit(2);
  EXPECT_EQ(ATDATA.ATSPARE[0], 42.0);
  EXPECT_NEAR(ATFHEAATD(1, 1, dcomplex(5, 5), zero), 3.0, 1e-14);
}

TEST_F(AquitardTest, LeakyValuesComeFromTheBedBetweenTwoLayers) {
  int three = 3;
  AQCHKLAYER(three);
  const int a = open(rectangle(0, 0, 10, 10, "sq"));
  point(ATKLRES, 1, 2, a, {5, 5}, 6.0);  // separating boundary 2: between layers 2 and 3
  fit();
  EXPECT_NEAR(ATLRESATD(2, 3, dcomplex(5, 5), zero), 6.0, 1e-14);
  EXPECT_NEAR(ATLRESAT(3, 3, scomplex(5, 5), 0.0f), 6.0f, 1e-6f);
  EXPECT_EQ(ATLRESATD(1, 2, dcomplex(5, 5), zero), 0.0);
  EXPECT_EQ(ATLRESATD(1, 1, dcomplex(5, 5), zero), 0.0);  // no bed above layer 1
  EXPECT_EQ(ATLRESATD(3, 4, dcomplex(5, 5), zero), 0.0);  // none below the last layer
}

}  // namespace aquitard_fit_test
