// Heads at and next to the corners of zones: the head is continuous, so a
// point on a zone's corner or side, or next to a corner, takes the limit of
// the heads around it, whatever the zone tests, the zone constants and the
// boundary doublets would each decide there on their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "engine/aquifer/field.h"
#include "engine/elements/doublets.h"
#include "tests/solver/solver_fixture.h"

using namespace nuvek;

namespace {

using solver_test::Lines;
using cd = std::complex<double>;

class ZoneCorners : public solver_test::SolverTest {
 protected:
  static double head(int layer, cd z) { return FEHEADD(layer, z); }
  void expectCornersAreLimits(const Lines& model, const std::vector<cd>& corners);
  // Every head at 1 mm from the corner, in eight directions.
  static std::vector<double> around(int layer, cd corner) {
    std::vector<double> h;
    for (int k = 0; k < 8; ++k) h.push_back(head(layer, corner + 0.001 * std::polar(1.0, k * solver_test::PI / 4)));
    return h;
  }
};

// A square zone of conductivity 50 in 10, confined, in uniform flow.
const Lines kSquareZone = {"POLY", "INPU SQ", "0 0", "100 0", "100 100", "0 100", "RETU",
                           "AQUI", "PERM 10", "THIC 20", "BASE 0", "POLY SQ", "PERM 50 50 50", "GLOB", "RETU",
                           "REFE", "1000 0 30", "RETU", "GIVE", "UNIF 0.5 30", "RETU", "SOLV"};

// A lens of conductivity 5 in a phreatic layer of 20, a third saturated,
// drawn down by a well beside it.
const Lines kPhreaticLens = {"POLY", "INPU LENS", "1500 -2500", "2800 -2500", "2800 -1200", "1500 -1200", "RETU",
                             "AQUI", "PERM 20", "THIC 30", "BASE 0", "POLY LENS", "PERM 2000 -1800 5", "GLOB",
                             "RETU", "REFE", "9000 0 19", "RETU", "GIVE", "UNIF 0.3 180", "RETU",
                             "WELL", "GIVE", "600 -1250 1000 0.3", "RETU", "ITER 0.01 10"};

// Solves the model and checks every corner: the head there lies between
// the lowest and the highest of the heads 1 mm around it and within 1 mm of
// each.
void ZoneCorners::expectCornersAreLimits(const Lines& model, const std::vector<cd>& corners) {
  run(model);
  for (const cd& corner : corners) {
    SCOPED_TRACE(testing::Message() << corner);
    const std::vector<double> h = around(1, corner);
    const auto [lo, hi] = std::minmax_element(h.begin(), h.end());
    const double at = head(1, corner);
    EXPECT_GT(at, *lo - 1e-9);
    EXPECT_LT(at, *hi + 1e-9);
    for (double x : h) EXPECT_NEAR(at, x, 1e-3);
  }
}

TEST_F(ZoneCorners, SquareZoneInUniformFlow) {
  expectCornersAreLimits(kSquareZone, {{0, 0}, {100, 0}, {100, 100}, {0, 100}});
}

TEST_F(ZoneCorners, LensInAPhreaticLayerBesideAWell) {
  expectCornersAreLimits(kPhreaticLens, {{1500, -2500}, {2800, -2500}, {2800, -1200}, {1500, -1200}});
}

// A grid whose nodes fall on every corner of the zone (and along its
// sides): no corner node is a spike. The head's gradient refracts across
// the sides, so the nodes on a side differ from the mean of their four
// neighbours by the kink there, and a corner node, where two sides' kinks
// meet, by up to their sum; a corner node also lies between the lowest and
// the highest of its eight neighbours.
TEST_F(ZoneCorners, GridNodesOnTheCornersAreNoSpikes) {
  run(kSquareZone);
  const double h0 = -20.0, step = 5.0;
  const int n = 29;  // -20 .. 120
  std::vector<double> g(n * n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      scomplex z(static_cast<float>(h0 + step * i), static_cast<float>(h0 + step * j));
      g[i * n + j] = FEHEADCB(z);
    }
  const auto at = [&](int i, int j) { return g[i * n + j]; };
  double atCorners = 0.0, elsewhere = 0.0;
  for (int i = 1; i < n - 1; ++i)
    for (int j = 1; j < n - 1; ++j) {
      const double mean = 0.25 * (at(i - 1, j) + at(i + 1, j) + at(i, j - 1) + at(i, j + 1));
      const double d = std::fabs(at(i, j) - mean);
      const double x = h0 + step * i, y = h0 + step * j;
      const bool corner = (x == 0.0 || x == 100.0) && (y == 0.0 || y == 100.0);
      if (!corner) {
        elsewhere = std::max(elsewhere, d);
        continue;
      }
      atCorners = std::max(atCorners, d);
      double lo = 1e30, hi = -1e30;
      for (int di = -1; di <= 1; ++di)
        for (int dj = -1; dj <= 1; ++dj)
          if (di != 0 || dj != 0) {
            lo = std::min(lo, at(i + di, j + dj));
            hi = std::max(hi, at(i + di, j + dj));
          }
      EXPECT_GT(at(i, j), lo) << x << " " << y;
      EXPECT_LT(at(i, j), hi) << x << " " << y;
    }
  EXPECT_GT(elsewhere, 0.0);
  EXPECT_LE(atCorners, 2.0 * elsewhere);
}

}  // namespace

namespace {

// A lens in a phreatic layer that a well beside it pumps dry: the head is
// the same on both sides of a dry doublet whatever its strength, so the
// rows of a doublet dry at all its points carried nothing and the system
// was singular. A dry doublet closes the jump of the potential instead.
TEST_F(ZoneCorners, ADoubletDryOnBothSidesClosesTheJumpAndTheSolveGoesOn) {
  const Lines out = run({"POLY", "INPU LENS", "100 -100", "300 -100", "300 100", "100 100", "RETU", "AQUI",
                         "PERM 20", "THIC 30", "BASE 0", "POLY LENS", "PERM 200 0 5", "GLOB", "RETU", "REFE",
                         "3000 0 3", "RETU", "WELL", "GIVE", "0 0 3000 0.3", "RETU", "ITER 0.01 10"});
  EXPECT_FALSE(nuvek_test::contains(out, "SINGULAR SYSTEM OF EQUATIONS!"));
  EXPECT_FALSE(nuvek_test::contains(out, "+++NO SOLUTION; THE MODEL IS KEPT AND ITS LAST SOLUTION IS OUT OF DATE+++"));
  EXPECT_FALSE(nuvek_test::contains(out, "+++MAXIMUM ITERATIONS REACHED BEFORE CONVERGING TO DESIRED ACCURACY+++"));
  ASSERT_EQ(DBTABLE.COUNT, 4);
  for (int n = 1; n <= DBTABLE.COUNT; ++n)
    for (int k = 0; k < DBTABLE.NCTRL[n - 1]; ++k) {
      const cd z = DBTABLE.CTRL[n - 1][k];
      ASSERT_LE(FEOMEGAD(1, z).real(), 0.0) << z;  // dry
      EXPECT_NEAR(DBJUMP(n, z).real(), -DBTABLE.SIDE[n - 1][7], 1e-6 * (1.0 + std::fabs(DBTABLE.SIDE[n - 1][7]))) << z;
    }
}

}  // namespace

namespace {

using nuvek_test::operator+;

// A zone's polygon chosen again in AQUIFER after a solve and its
// conductivity entered again: the new value replaces the zone's (no second
// zone on the same polygon), and the heads follow it: they are those of the
// model entered with that value at once.
TEST(ZoneReentry, AValueEnteredAgainReplacesTheZonesAndTheHeadsFollow) {
  const Lines square = {"POLY", "INPU ZONE1", "0 0", "100 0", "100 100", "0 100", "RETU"};
  const auto model = [&](const char* k) {
    return square + Lines{"AQUI", "PERM 10", "THIC 20", "BASE 0", "POLY ZONE1", std::string("PERM 0 0 ") + k, "GLOB",
                          "RETU", "REFE", "1000 0 30", "RETU", "GIVE", "UNIF 0.5 30", "RETU", "SOLV"};
  };
  const Lines probe = {"CHEC", "HEAD 50 50", "HEAD 150 40", "HEAD -30 80", "PERM 50 50", "RETU"};
  const auto printed = [](const Lines& out) {
    Lines r;
    for (const std::string& l : out)
      if (l.rfind("  1 ", 0) == 0 || l.rfind("X,Y,HYDR.COND.", 0) == 0) r.push_back(l);
    return r;
  };
  const nuvek_test::Transcript direct = nuvek_test::runConsole(model("25") + probe);
  const nuvek_test::Transcript again =
      nuvek_test::runConsole(model("50") + Lines{"AQUI", "POLY ZONE1", "PERM 0 0 25", "RETU", "SOLV"} + probe);
  ASSERT_EQ(direct.exitCode, 0) << direct.err;
  ASSERT_EQ(again.exitCode, 0) << again.err;
  const Lines want = printed(direct.out);
  ASSERT_EQ(want.size(), 4u);
  EXPECT_EQ(want.back().substr(want.back().size() - 11), "2.50000E+01");
  EXPECT_EQ(printed(again.out), want);
}

}  // namespace
