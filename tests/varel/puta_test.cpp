// PUTA: the resistances at the points of parameter-estimation polygons
// handed to the aquitard data, on the top, on the bottom and between two
// layers; no leakage gives the large resistance; a later PUTA takes back
// the batch of the one before only while that batch is still the last of
// the aquitard data.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "engine/aquifer/field.h"
#include "engine/aquifer/polygon.h"
#include "engine/areas/aquitards.h"
#include "engine/command/entry.h"
#include "engine/varel/va_internal.h"
#include "engine/varel/varel.h"
#include "tests/solver/solver_fixture.h"
#include "tests/support/polygons.h"

using namespace nuvek;

namespace {

using dcomplex = std::complex<double>;
using nuvek_test::Lines;

// An aquitard point as ATGETPOINT gives it back.
struct AtPoint {
  dcomplex z;
  double value = 0.0;
  int layer = 0, boundary = 0;
};

std::vector<AtPoint> points(int kind) {
  std::vector<AtPoint> all;
  const int n = kind == ATKRRES ? ATNRRES() : ATNLRES();
  for (int i = 1; i <= n; ++i) {
    AtPoint p;
    int k = kind, m = i, rows = 0, polygon = 0, length = 0;
    double delta = 0.0, col1[8] = {}, col2[8] = {};
    EInt label[16] = {};
    ATGETPOINT(k, p.layer, p.boundary, m, p.z, delta, p.value, col1, col2, rows, polygon, label, length);
    all.push_back(p);
  }
  return all;
}

int countValue(const std::vector<AtPoint>& all, double value) {
  int n = 0;
  for (const AtPoint& p : all) n += p.value == value;
  return n;
}

class VarelPuta : public solver_test::SolverTest {
 protected:
  void SetUp() override {
    SolverTest::SetUp();
    VARESET();
    console_shell::takeLines();
  }
  // T = 100, reference head 20 at (0, 1000); a parameter-estimation
  // resistance polygon of two points with two head points on the face.
  void topModel(const char* face = "TOP") {
    solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
    sq = nuvek_test::putRectangle(-100, -100, 100, 100, "SQ");
    run({"VARE", face, "PARE ON", "POLY SQ", "RESI", "-40 -30 24", "50 40 24", "EXTR", "-20 10 21.5", "60 -50 22",
         "RETU", "SOLV"});
    ASSERT_EQ(VATABLE.nvarel, 2);
  }
  // An aquitard point of the user's own on the top of layer 1.
  void userPoint(const dcomplex& at, double value) {
    int layer = 1, kind = ATKRRES, boundary = 1, iface = 0, rows = 0;
    ATADDPOLY(layer, sq);
    int apoly = ATDATA.NATPOLY;
    dcomplex z = at;
    double delta = 0.0, v = value;
    const EInt label[16] = {};
    ATADDPOINT(kind, layer, boundary, iface, apoly, z, delta, v, nullptr, nullptr, rows, label);
  }
  void puta() { run({"VARE", "PUTA", "RETU"}); }
  int sq = 0;
};

// Without any leakage at its points (nothing solved yet) a point gets the
// resistance 1.0E30.
TEST_F(VarelPuta, NoLeakageGivesTheLargeResistance) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  sq = nuvek_test::putRectangle(-100, -100, 100, 100, "SQ");
  run({"VARE", "PARE ON", "POLY SQ", "RESI", "-40 -30 24", "50 40 24", "RETU"});
  ASSERT_EQ(FELEAKD(1, 1, dcomplex(-40, -30), 0.0), 0.0);
  puta();
  const auto all = points(ATKRRES);
  ASSERT_EQ(all.size(), 2u);
  for (const AtPoint& p : all) EXPECT_EQ(p.value, 1.0e30);
}

// A polygon on the bottom: its points go to the lower face with the
// resistance that turns the leakage through the bottom into the head
// difference from the layer down to the head beyond.
TEST_F(VarelPuta, BottomPolygon) {
  topModel("BOTT");
  puta();
  const auto all = points(ATKRRES);
  ASSERT_EQ(all.size(), 2u);
  for (int n = 0; n < 2; ++n) {
    const AtPoint& p = all[static_cast<std::size_t>(n)];
    dcomplex zv;
    VAGETXY(zv, n + 1);
    EXPECT_EQ(p.z, zv);
    EXPECT_EQ(p.layer, 1);
    EXPECT_EQ(p.boundary, 0);  // the lower face
    const double q = FELEAKD(1, 2, p.z, 0.0);
    ASSERT_GT(std::fabs(q), 1e-12);
    EXPECT_NEAR(p.value * q, FEATGIVHEAD(1, 2, p.z, 0.0) - FEHEADD(1, p.z), 1e-9 * (1 + std::fabs(p.value * q)));
  }
}

// A leaky polygon between layers 1 and 2 with a uniform strength of 0.001:
// its points become LRES points of interface 1 with resistance (h2 - h1) /
// 0.001, h1 and h2 the heads of the two layers there.
TEST_F(VarelPuta, LeakyPolygonBetweenTwoLayers) {
  solver_test::layer(1, 10, 10, 10, 25, {0, 1000});
  solver_test::layer(2, 5, 10, 0, 25, {0, 1000});
  solver_test::givenWell(2, {30, 20}, 0.2, 50.0);
  sq = nuvek_test::putRectangle(-100, -100, 100, 100, "SQ");
  run({"VARE", "PARE ON", "POLY SQ", "LEAK", "-40 -30", "50 -60", "60 55", "RETU"});
  ASSERT_EQ(VATABLE.nptrl[0], 3);
  VASETCONTSTR(1, 0.001);
  puta();
  EXPECT_EQ(ATNRRES(), 0);
  const auto all = points(ATKLRES);
  ASSERT_EQ(all.size(), 3u);
  for (int n = 0; n < 3; ++n) {
    const AtPoint& p = all[static_cast<std::size_t>(n)];
    dcomplex zv;
    VAGETXY(zv, VATABLE.jzyptrl[0][n]);
    EXPECT_EQ(p.z, zv);
    EXPECT_EQ(p.boundary, 1);
    ASSERT_NEAR(FELEAKD(2, 2, p.z, 0.0), 0.001, 1e-15);
    const double dh = FEHEADD(2, p.z) - FEHEADD(1, p.z);
    EXPECT_NEAR(p.value, dh / 0.001, 1e-9 * std::fabs(dh / 0.001) + 1e-9) << n;
  }
}

// Aquitard input after a PUTA makes its batch no longer the last: the next
// PUTA leaves both the user's point and the old batch and adds a new one; a
// PUTA right after it replaces only its own batch.
TEST_F(VarelPuta, TakesBackOnlyTheLastBatchWhileItIsLast) {
  topModel();
  puta();
  ASSERT_EQ(ATNRRES(), 2);
  userPoint({0, 0}, 777.0);
  ASSERT_EQ(ATNRRES(), 3);
  puta();
  auto all = points(ATKRRES);
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(countValue(all, 777.0), 1);
  const double first = all[0].value;
  puta();
  all = points(ATKRRES);
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(countValue(all, 777.0), 1);
  EXPECT_EQ(countValue(all, first), 2);
  EXPECT_GE(ATDATA.NATPOLY, 1);
}

// ATRESET and VARESET forget the batch: the aquitard points entered after
// the reset, and the points of a model that is gone, are not taken back.
TEST_F(VarelPuta, ResetsForgetTheBatch) {
  topModel();
  puta();
  ATRESET();
  userPoint({0, 0}, 777.0);
  userPoint({10, 0}, 778.0);
  puta();
  auto all = points(ATKRRES);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(countValue(all, 777.0), 1);
  EXPECT_EQ(countValue(all, 778.0), 1);

  VARESET();
  run({"VARE", "PARE ON", "POLY SQ", "RESI", "-40 -30 24", "50 40 24", "EXTR", "-20 10 21.5", "60 -50 22", "RETU",
       "SOLV"});
  puta();
  all = points(ATKRRES);
  ASSERT_EQ(all.size(), 6u);
  EXPECT_EQ(countValue(all, 777.0), 1);
  EXPECT_EQ(countValue(all, 778.0), 1);
}

}  // namespace
