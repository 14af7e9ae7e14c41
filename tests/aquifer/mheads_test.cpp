// Measured heads: groups entered with MHEA, the surfaces fitted on leaving
// AQUIFER, checked against the observed heads and an independent solve of
// the same system.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/aquifer/aquifer.h"
#include "tests/aquifer/aquifer_fixture.h"

using namespace nuvek;

namespace aquifer_test {
namespace {

struct Obs {
  double x, y, h;
};

// Gaussian elimination with partial pivoting.
std::vector<double> solve(std::vector<std::vector<double>> a, std::vector<double> b) {
  const size_t n = b.size();
  for (size_t c = 0; c < n; ++c) {
    size_t p = c;
    for (size_t r = c + 1; r < n; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
    std::swap(a[c], a[p]);
    std::swap(b[c], b[p]);
    for (size_t r = c + 1; r < n; ++r) {
      const double f = a[r][c] / a[c][c];
      for (size_t k = c; k < n; ++k) a[r][k] -= f * a[c][k];
      b[r] -= f * b[c];
    }
  }
  std::vector<double> x(n);
  for (size_t c = n; c-- > 0;) {
    double s = b[c];
    for (size_t k = c + 1; k < n; ++k) s -= a[c][k] * x[k];
    x[c] = s / a[c][c];
  }
  return x;
}

// The interpolating surface of the observations built independently:
// coefficients a_1..a_n and the constant a0 (last).
struct Surface {
  std::vector<Obs> obs;
  std::vector<double> coef;
  explicit Surface(std::vector<Obs> o) : obs(std::move(o)) {
    const size_t n = obs.size();
    std::vector<std::vector<double>> a(n + 1, std::vector<double>(n + 1, 0.0));
    std::vector<double> b(n + 1, 0.0);
    for (size_t i = 0; i < n; ++i) {
      for (size_t j = 0; j < n; ++j) a[i][j] = std::hypot(obs[i].x - obs[j].x, obs[i].y - obs[j].y);
      a[i][n] = 1.0;
      a[n][i] = 1.0;
      b[i] = obs[i].h;
    }
    coef = solve(a, b);
  }
  double at(double x, double y) const {
    double s = coef.back();
    for (size_t j = 0; j < obs.size(); ++j) s += coef[j] * std::hypot(x - obs[j].x, y - obs[j].y);
    return s;
  }
};

Lines pointLines(const std::vector<Obs>& obs) {
  Lines l;
  for (const Obs& o : obs) l.push_back(std::to_string(o.x) + " " + std::to_string(o.y) + " " + std::to_string(o.h));
  return l;
}

class MeasuredHeadsTest : public AquiferTest {
 protected:
  // Enters groups with the command: for each, the lines that choose its
  // polygon, then MHEA and its points; RETU at the end fits them.
  Lines enter(const std::vector<std::pair<Lines, std::vector<Obs>>>& groups) {
    Lines l;
    for (const auto& [choose, obs] : groups) {
      l.insert(l.end(), choose.begin(), choose.end());
      l.push_back("MHEA");
      const Lines p = pointLines(obs);
      l.insert(l.end(), p.begin(), p.end());
    }
    l.push_back("RETU");
    return aquifer(l);
  }
};

TEST_F(MeasuredHeadsTest, TheSurfaceInterpolatesItsHeadsAndMatchesAnIndependentSolve) {
  rectangle(0, 0, 100, 100);
  const std::vector<Obs> obs = {{10, 10, 10}, {50, 20, 12}, {30, 70, 14}, {80, 90, 11.5}};
  const Lines out = enter({{{"POLY 1"}, obs}});
  EXPECT_TRUE(contains(out, "solving for measured head data points;      5 equations"));
  ASSERT_EQ(MHEADS.NGROUPS, 1);
  ASSERT_EQ(MHEADS.NPOINTS, 4);

  const Surface s(obs);
  double sum = 0.0;
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(MHEADS.COEF[i], s.coef[i], 1e-12) << i;
    sum += MHEADS.COEF[i];
  }
  EXPECT_NEAR(sum, 0.0, 1e-12);
  EXPECT_NEAR(MHEADS.GCONST[0], s.coef.back(), 1e-10);
  for (const Obs& o : obs) EXPECT_NEAR(AQMHSURFACE(1, {o.x, o.y}), o.h, 1e-10);
  EXPECT_NEAR(AQMHSURFACE(1, {60, 40}), s.at(60, 40), 1e-10);
  EXPECT_NEAR(AQMHBASIS({13, 14}, 1), 5.0, 1e-15);
  // Outside the group's polygon, in another layer, and for no layer: 0.
  EXPECT_EQ(AQMHSURFACE(1, {150, 40}), 0.0);
  EXPECT_EQ(AQMHSURFACE(2, {60, 40}), 0.0);
  EXPECT_EQ(AQMHSURFACE(0, {60, 40}), 0.0);
  EXPECT_EQ(AQMHSURFACE(7, {60, 40}), 0.0);
}

TEST_F(MeasuredHeadsTest, EachGroupAddsItsOwnSurfaceWhereItsPolygonHoldsThePoint) {
  rectangle(0, 0, 100, 100);
  const std::vector<Obs> inA = {{10, 10, 10}, {90, 20, 12}, {50, 80, 14}};
  const std::vector<Obs> everywhere = {{0, 0, 3}, {200, 0, 5}};  // after GLOB: polygon 0, the whole plane
  const std::vector<Obs> layer2 = {{20, 20, 7}};
  enter({{{"POLY 1"}, inA}, {{"GLOB"}, everywhere}, {{"LAYE 2", "POLY 1"}, layer2}});
  ASSERT_EQ(MHEADS.NGROUPS, 3);
  EXPECT_EQ(MHEADS.GPOLY[1], 0);
  const Surface a(inA), w(everywhere);
  EXPECT_NEAR(AQMHSURFACE(1, {40, 40}), a.at(40, 40) + w.at(40, 40), 1e-10);
  EXPECT_NEAR(AQMHSURFACE(1, {150, -30}), w.at(150, -30), 1e-10);
  // A single head: a flat surface through it over the polygon.
  EXPECT_NEAR(AQMHSURFACE(2, {70, 10}), 7.0, 1e-12);
  EXPECT_EQ(MHEADS.COEF[5], 0.0);
  EXPECT_EQ(AQMHSURFACE(2, {170, 10}), 0.0);
}

TEST_F(MeasuredHeadsTest, AGroupTooLargeForTheWorkArraysKeepsItsCoefficients) {
  rectangle(0, 0, 100, 100);
  enter({{{"POLY 1"}, {{10, 10, 10}, {50, 20, 12}, {30, 70, 14}}}, {{"LAYE 2"}, {{1, 1, 4}, {2, 2, 5}}}});
  const double before[3] = {MHEADS.COEF[0], MHEADS.COEF[1], MHEADS.COEF[2]};
  MHEADS.HEAD[4] = 6.0;  // layer 2's second head changes
  output();
  std::vector<double> grid(100), row(10), scratch(10);
  std::vector<int> perm(10), pinv(10);
  int error = LFALSE;
  const int maxEq = 3;
  AQMHSOLVE(grid.data(), maxEq, row.data(), scratch.data(), perm.data(), pinv.data(), error);
  EXPECT_EQ(error, LTRUE);
  const Lines out = written();
  EXPECT_TRUE(contains(out, "+++maximum number of measured-head eqs,      3 exceeded+++"));
  EXPECT_TRUE(contains(out, "solving for measured head data points;      3 equations"));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(MHEADS.COEF[i], before[i]);
  // The next layer was fitted all the same.
  EXPECT_NEAR(AQMHSURFACE(2, {2, 2}), 6.0, 1e-12);
}

// Two heads of one group a rounding error apart make its system singular
// or ill-conditioned: the fit of that group is reported as failed, its
// coefficients stay as they were, and the other groups are fitted.
TEST_F(MeasuredHeadsTest, AGroupWhosePointsAlmostCoincideIsNotFitted) {
  rectangle(0, 0, 100, 100);
  const Lines out = aquifer({"POLY 1", "MHEA", "10 10 10", "10.0000000000001 10 12", "50 20 14", "POLY 1", "MHEA",
                             "30 70 9", "60 60 11", "RETU"});
  const std::string failed = "+++MEASURED HEADS OF GROUP    1 NOT FITTED: POINTS TOO CLOSE TOGETHER+++";
  ASSERT_TRUE(contains(out, failed));
  const auto at = std::find(out.begin(), out.end(), failed);
  EXPECT_TRUE(*(at - 1) == "ILL-CONDITIONED MATRIX!" || *(at - 1) == "SINGULAR SYSTEM OF EQUATIONS!") << *(at - 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(MHEADS.COEF[i], 0.0) << i;
  EXPECT_EQ(MHEADS.GCONST[0], 0.0);
  // The second group: the surface through its heads (the first adds
  // nothing).
  EXPECT_NEAR(AQMHSURFACE(1, {30, 70}), 9.0, 1e-10);
  EXPECT_NEAR(AQMHSURFACE(1, {60, 60}), 11.0, 1e-10);

  // Moved apart, the group is fitted; moved onto one another again, it
  // keeps the coefficients of that fit, and the error is flagged.
  MHEADS.X[1] = 20.0;
  MHEADS.Y[1] = 40.0;
  std::vector<double> grid(100), row(10), scratch(10);
  std::vector<int> perm(10), pinv(10);
  int error = LFALSE;
  const int maxEq = 8;
  AQMHSOLVE(grid.data(), maxEq, row.data(), scratch.data(), perm.data(), pinv.data(), error);
  ASSERT_EQ(error, LFALSE);
  const double before[4] = {MHEADS.COEF[0], MHEADS.COEF[1], MHEADS.COEF[2], MHEADS.GCONST[0]};
  // Group 1's own surface passes through its heads.
  auto group1 = [](double x, double y) {
    double sum = MHEADS.GCONST[0];
    for (int i = 0; i < 3; ++i) sum += MHEADS.COEF[i] * std::hypot(x - MHEADS.X[i], y - MHEADS.Y[i]);
    return sum;
  };
  EXPECT_NEAR(group1(10, 10), 10.0, 1e-10);
  EXPECT_NEAR(group1(20, 40), 12.0, 1e-10);
  MHEADS.X[1] = 10.0;
  MHEADS.Y[1] = 10.0;  // onto the first point: a singular system
  output();
  AQMHSOLVE(grid.data(), maxEq, row.data(), scratch.data(), perm.data(), pinv.data(), error);
  EXPECT_EQ(error, LTRUE);
  EXPECT_TRUE(contains(written(), failed));
  const double after[4] = {MHEADS.COEF[0], MHEADS.COEF[1], MHEADS.COEF[2], MHEADS.GCONST[0]};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(after[i], before[i]) << i;
}

TEST_F(MeasuredHeadsTest, PointsKeepDeltaAndLabelAndBadLinesAreRefused) {
  rectangle(0, 0, 100, 100);
  const Lines out = aquifer({"POLY 1", "DELT 0.25", "MHEA", "1 2 3 [well_A]", "4 5 6 extra", "DELT 0.5", "7 8 9",
                             "1 2 7", "7 two 9", "7 8", "DELT x", "RETU"});
  ASSERT_EQ(MHEADS.NPOINTS, 3);
  EXPECT_EQ(std::string(MHEADS.LABEL[0], 16), "[well A]        ");
  EXPECT_EQ(std::string(MHEADS.LABEL[1], 16), std::string(16, ' '));
  EXPECT_EQ(MHEADS.DELTA[0], 0.25);
  EXPECT_EQ(MHEADS.DELTA[1], 0.25);
  EXPECT_EQ(MHEADS.DELTA[2], 0.5);
  EXPECT_EQ(MHEADS.HEAD[2], 9.0);
  EXPECT_EQ(MHEADS.NLIST[0], 3);
  EXPECT_EQ(AQCOMMAND.DELTA, 0.5);
  int dup = 0, params = 0;
  for (const auto& l : out) {
    dup += l == "+++TWO MEASURED HEADS OF ONE GROUP AT ONE PLACE; LAST ENTRY VOID+++";
    params += l == "+++ILLEGAL OR MISSING PARAMETERS IN AQUIFER+++";
  }
  EXPECT_EQ(dup, 1);
  EXPECT_EQ(params, 3);  // "7 two 9", "7 8" and "DELT x"
  // The same place is fine in another group.
  aquifer({"MHEA", "1 2 8", "RETU"});
  EXPECT_EQ(MHEADS.NPOINTS, 4);
  EXPECT_EQ(MHEADS.NGROUPS, 2);
}

TEST_F(MeasuredHeadsTest, AGroupWithoutPointsIsRemovedAndTheLineObeyed) {
  rectangle(0, 0, 100, 100);
  const Lines out = aquifer({"POLY 1", "MHEA", "", "PERM 3", "RETU"});
  EXPECT_EQ(MHEADS.NGROUPS, 0);
  EXPECT_TRUE(contains(out, "+++NO POINTS WERE ENTERED, PROCESSING ABORTED+++"));
  // PERM 3 was a data point line of the zone of polygon 1: too few words.
  EXPECT_TRUE(contains(out, "+++ ILLEGAL OR MISSING PARAMETERS IN AQUIFER +++"));
  aquifer({"GLOB", "MHEA", "PERM 3", "RETU"});
  EXPECT_EQ(AQLAYERS.K[0], 3.0);
}

TEST_F(MeasuredHeadsTest, TheFullResetTakesTheMeasuredHeadsAwayWithTheirPolygons) {
  rectangle(0, 0, 100, 100);
  enter({{{"POLY 1"}, {{10, 10, 10}, {50, 20, 12}}}});
  ASSERT_NE(AQMHSURFACE(1, {30, 30}), 0.0);
  // The polygon store emptied alone: the groups bound to its polygons no
  // longer cover any point.
  BNRESET();
  EXPECT_EQ(AQMHSURFACE(1, {30, 30}), 0.0);
  AQRESET();
  EXPECT_EQ(MHEADS.NPOINTS, 0);
  EXPECT_EQ(MHEADS.NGROUPS, 0);
  EXPECT_EQ(MHEADS.NLIST[0], 0);
}

}  // namespace
}  // namespace aquifer_test
