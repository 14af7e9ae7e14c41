// Solved models of double-root elements and doublets against closed forms:
// an impermeable wall in uniform flow, a canal beside a reference point, a
// circular zone of other conductivity in uniform flow; and the conditions
// of leaky walls, cracks and drains at their control points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <complex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/aquifer/field.h"
#include "engine/elements/doublets.h"
#include "engine/elements/droots.h"
#include "tests/solver/solver_fixture.h"

using namespace nuvek;

namespace droots_doublets_solve_test {

using solver_test::Lines;
using solver_test::PI;
using solver_test::SolverTest;

using DrDbSolve = SolverTest;

// k = 10, H = 10, base 0 (T = 100), confined.
const Lines kAquifer = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU"};

using nuvek_test::operator+;

dcomplex discharge(int layer, dcomplex z) {
  scomplex w;
  FEDISCH(w, layer, nv::narrow(z));
  return {w.real(), -w.imag()};  // (Qx, Qy)
}

std::vector<double> numbers(const std::string& text) {
  std::vector<double> v;
  std::string s = text;
  for (char& c : s)
    if (c == 'D') c = 'E';
  std::istringstream in(s);
  double x;
  while (in >> x) v.push_back(x);
  return v;
}

// Omega = -Q0 sqrt(z^2 + a^2) + const: the wall (0, -a)-(0, a) in uniform
// flow Q0 along x, exactly one term of the element.
TEST_F(DrDbSolve, ImpermeableWallInUniformFlowIsExact) {
  run(kAquifer + Lines{"REFE", "-1000 0 20", "RETU", "GIVE", "UNIF 0.5 0", "RETU", "DROO", "IMPE", "0 -40 0 40",
                       "RETU", "SOLV"});
  ASSERT_EQ(DRTABLE.COUNT, 1);
  EXPECT_NEAR(DRTABLE.POLY[0], -40.0, 1e-4);
  const double Q0 = 0.5, a = 40.0;
  // The branch that goes as z far away, its cut on the wall.
  auto exactPhi = [&](dcomplex z) { return (-Q0 * z * std::sqrt(1.0 + a * a / (z * z))).real(); };
  // Phi = T (h - H/2); the constant from the reference point.
  const double c = 100.0 * (20.0 - 5.0) - exactPhi({-1000.0, 0.0});
  for (const dcomplex z : {dcomplex(-1, 0), dcomplex(1, 0), dcomplex(-30, 0), dcomplex(0, 80), dcomplex(25, -60)}) {
    const double h = (exactPhi(z) + c) / 100.0 + 5.0;
    EXPECT_NEAR(solver_test::head(1, z), h, 2e-5 * h) << z;
  }
  EXPECT_NEAR(solver_test::head(1, {-1, 0}), 15.19606, 1e-4);
  EXPECT_NEAR(solver_test::head(1, {1, 0}), 14.79594, 1e-4);
  EXPECT_NEAR(discharge(1, {0, 80}).real(), 0.57735, 1e-5);
  EXPECT_NEAR(discharge(1, {-30, 0}).real(), 0.3, 1e-5);
}

// A lone canal: Phi = (a1/2 pi) ln(|zeta|/R) + Phi(hc).
TEST_F(DrDbSolve, CanalBesideAReferencePointIsExact) {
  run(kAquifer + Lines{"REFE", "300 200 20", "RETU", "DROO", "CANA", "-50 0 50 0 15", "RETU", "SOLV"});
  const dcomplex z1(-50, 0), z2(50, 0);
  auto absZeta = [&](dcomplex z) {
    const dcomplex Z = (2.0 * z - z1 - z2) / (z2 - z1);
    return std::abs(Z + std::sqrt(Z - 1.0) * std::sqrt(Z + 1.0));
  };
  const double a1 = 2.0 * PI * 100.0 * (20.0 - 15.0) / std::log(absZeta({300, 200}));
  EXPECT_NEAR(DRTABLE.POLY[0], a1, 1e-5 * a1);
  for (const dcomplex z : {dcomplex(0, 0), dcomplex(100, 50), dcomplex(-70, -20), dcomplex(30, 1)}) {
    const double h = (a1 / (2.0 * PI) * std::log(absZeta(z)) + 100.0 * (15.0 - 5.0)) / 100.0 + 5.0;
    EXPECT_NEAR(solver_test::head(1, z), h, 2e-5 * h) << z;
  }
}

// The check's control listing states each element's condition as two
// values that a solution makes equal.
TEST_F(DrDbSolve, LeakyWallCrackAndDrainMeetTheirConditions) {
  const Lines out = run(kAquifer + Lines{"REFE", "-1000 0 20", "RETU", "GIVE", "UNIF 0.5 0.2", "RETU", "DROO",
                                         "CONT 5", "LEAK", "0 -40 0 40 2 1 0.3", "CRAC",
                                         "100 -40 130 40 50 1 0.3", "DRAI", "-100 50 -60 90", "RETU", "SOLV",
                                         "CHEC", "CONT", "RETU"});
  int rows = 0;
  for (const std::string& line : out) {
    for (const char* head : {"DPHI,-FAC*QN ", "DPSI,FAC*QS ", "FIST,FI "}) {
      if (line.rfind(head, 0) != 0) continue;
      const auto v = numbers(line.substr(std::string(head).size()));
      ASSERT_EQ(v.size(), 2u) << line;
      EXPECT_NEAR(v[0], v[1], 1e-3 * std::fabs(v[1])) << line;
      ++rows;
    }
  }
  EXPECT_EQ(rows, 15);
}

// The phase-1 control points: a canal's from end to end, a crack's inset by
// TOL, a drain's at z1 + i d/C (none at z1), each drain row comparing with z1.
TEST_F(DrDbSolve, ControlPointsOfTheKinds) {
  run(kAquifer + Lines{"REFE", "-1000 0 20", "RETU", "DROO", "CONT 3", "CANA", "0 0 10 0 12", "CRAC",
                       "0 10 10 10 5 1 0.3", "DRAI", "0 20 10 20 4", "RETU"});
  std::vector<dcomplex> p1(64), p2(64);
  std::vector<int> l1(64), l2(64), kinds(64), tags(64), flags(64), br(64), bu(64);
  std::vector<double> f1(64), f2(64), k1(64), k2(64), known(64), r1(64), r2(64);
  SvTables t{};
  t.maxRows = 64;
  t.maxCols = 64;
  t.maxBlocks = 64;
  t.pts1 = p1.data(), t.pts2 = p2.data(), t.lay1 = l1.data(), t.lay2 = l2.data(), t.kinds = kinds.data();
  t.tags = tags.data(), t.rowFlags = flags.data(), t.fac1 = f1.data(), t.fac2 = f2.data(), t.leak1 = k1.data();
  t.leak2 = k2.data(), t.known = known.data(), t.row1 = r1.data(), t.row2 = r2.data(), t.colFlags = flags.data();
  t.blockRows = br.data(), t.blockUnknowns = bu.data();
  sv::blockStart(t);
  int n = 0;
  DRPZC(1, 1, n, t);
  ASSERT_EQ(n, 10);
  EXPECT_EQ(t.nblocks, 2);
  const double xs[10] = {0.01, 5, 9.99, 0, 5, 10, 2.5, 5, 7.5, 10};
  const double ys[10] = {10, 10, 10, 0, 0, 0, 20, 20, 20, 20};
  const int kind[10] = {4, 4, 4, 1, 1, 1, -1, -1, -1, -1};
  for (int i = 0; i < 10; ++i) {
    EXPECT_NEAR(p1[i].real(), xs[i], 1e-5) << i;
    EXPECT_NEAR(p1[i].imag(), ys[i], 1e-5) << i;
    EXPECT_EQ(kinds[i], kind[i]) << i;
  }
  EXPECT_EQ(p2[6], dcomplex(0, 20));
}

// The circle as a regular 40-gon, radius 50, k2 = 50 inside k1 = 10.
Lines circleModel() {
  Lines l = {"POLY", "INPUT circle"};
  char buf[80];
  for (int k = 0; k < 40; ++k) {
    const double t = 2.0 * PI * k / 40.0;
    std::snprintf(buf, sizeof buf, "%.10f %.10f", 50.0 * std::cos(t), 50.0 * std::sin(t));
    l.push_back(buf);
  }
  l.push_back("RETU");
  return l;
}

void expectRefraction(const Lines& out) {
  const double k1 = 10.0, k2 = 50.0, i0 = 1.0 / (k1 * 10.0), a = 50.0;
  const double A = a * a * (k1 - k2) / (k1 + k2);
  EXPECT_NEAR(discharge(1, {0, 0}).real(), 2.0 * k2 / (k1 + k2), 1e-3 * 5.0 / 3.0);
  EXPECT_NEAR(discharge(1, {20, 10}).real(), 2.0 * k2 / (k1 + k2), 1e-3 * 5.0 / 3.0);
  for (const dcomplex z : {dcomplex(0, 0), dcomplex(20, 10), dcomplex(-30, -25)})
    EXPECT_NEAR(solver_test::head(1, z), 20.0 - i0 * z.real() * 2.0 * k1 / (k1 + k2), 1e-3) << z;
  EXPECT_NEAR(solver_test::head(1, {0, 30}), 20.0, 1e-3);
  EXPECT_NEAR(solver_test::head(1, {0, 300}), 20.0, 1e-3);
  EXPECT_NEAR(solver_test::head(1, {200, 0}), 20.0 - i0 * (200.0 + A * 200.0 / 40000.0), 1e-3);
  // Heads on both sides agree at every control point of the listing.
  int rows = 0;
  for (const std::string& line : out) {
    if (line.rfind("X,Y,HEAD+,HEAD-   ", 0) != 0) continue;
    const auto v = numbers(line.substr(18));
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[2], v[3], 1e-3) << line;
    ++rows;
  }
  EXPECT_EQ(rows, 40 * 24);
  EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](const std::string& l) {
    return l.rfind("DOUBLET ITER:MAX ER,AV ER,ACC ", 0) == 0;
  }));
}

TEST_F(DrDbSolve, CircularZoneRefractsUniformFlow) {
  const Lines out = run(circleModel() + Lines{"AQUI", "PERM 10", "THIC 10", "BASE 0", "POLY 1", "PERM 0 0 50",
                                              "RETU", "REFE", "0 1000 20", "RETU", "GIVE", "UNIF 1 0", "RETU",
                                              "SOLV", "CHEC", "DOUB", "RANG 1 40", "CONT", "RETU", "RETU"});
  ASSERT_EQ(DBTABLE.COUNT, 40);
  EXPECT_EQ(DBTABLE.ORDER[0], 6);
  EXPECT_EQ(DBTABLE.NCTRL[0], 24);
  expectRefraction(out);
}

// A zone entered after a first solve is solved with its doublets prepared.
TEST_F(DrDbSolve, ZoneAddedAfterASolveIsPreparedForTheNextSolve) {
  run(circleModel() + kAquifer + Lines{"REFE", "0 1000 20", "RETU", "GIVE", "UNIF 1 0", "RETU", "SOLV"});
  EXPECT_NEAR(discharge(1, {0, 0}).real(), 1.0, 1e-6);
  const Lines out = run({"AQUI", "POLY 1", "PERM 0 0 50", "RETU", "SOLV", "CHEC", "DOUB", "RANG 1 40", "CONT",
                         "RETU", "RETU"});
  ASSERT_EQ(DBTABLE.COUNT, 40);
  expectRefraction(out);
}

}  // namespace droots_doublets_solve_test

namespace droots_doublets_solve_test {

// The zone doublets' order and overspecification stay within the six terms
// and 24 control points a doublet stores; the shell starts with 6 and 4.
TEST_F(DrDbSolve, AquiferRefusesOrdersTheDoubletsCannotHold) {
  EXPECT_EQ(GUGETAQORDER(), 6);
  EXPECT_EQ(GUGETAQOVER(), 4);
  EXPECT_TRUE(nv::isTrue(GUGETAQAUTO()));
  // The values no pair takes are refused at once; the last order and
  // overspecification given are judged as the pair they make when AQUIFER
  // is left: 4 x 8 control points are refused, and 6 and 4 stay.
  Lines out = run({"AQUI", "ORDE 7", "ORDE 0", "OVER 5", "OVER 25", "OVER 0", "ORDE 3", "OVER 8", "ORDE 4", "RETU"});
  EXPECT_EQ(solver_test::count(out, "+++ ILLEGAL OR MISSING PARAMETERS IN AQUIFER +++"), 4);
  EXPECT_EQ(solver_test::count(out, "+++ORDER TIMES OVERSPECIFICATION OF ZONE DOUBLETS MUST NOT EXCEED 24+++"), 1);
  EXPECT_EQ(GUGETAQORDER(), 6);
  EXPECT_EQ(GUGETAQOVER(), 4);
  out = run({"AQUI", "ORDE 4", "OVER 8", "ORDE 3", "RETU"});
  EXPECT_EQ(solver_test::count(out, "+++ORDER TIMES OVERSPECIFICATION OF ZONE DOUBLETS MUST NOT EXCEED 24+++"), 0);
  EXPECT_EQ(GUGETAQORDER(), 3);
  EXPECT_EQ(GUGETAQOVER(), 8);
}

}  // namespace droots_doublets_solve_test

namespace droots_doublets_solve_test {

// A solved model of double-roots and a refracting zone is saved and read
// back: the same heads and the same tables; a second save writes the same
// bytes.
TEST_F(DrDbSolve, SolutionFileRoundTripGivesTheSameHeads) {
  run(circleModel() + Lines{"AQUI", "PERM 10", "THIC 10", "BASE 0", "POLY 1", "PERM 0 0 50", "RETU", "REFE",
                            "0 1000 20", "RETU", "GIVE", "UNIF 1 0", "RETU", "DROO", "CONT 5", "LEAK",
                            "200 -40 200 40 2 1 0.3 [w]", "POLE 2 1", "CRAC", "-200 -40 -230 40 50 2 0.4",
                            "CONT 1", "POLE 0 1", "CANA", "0 300 80 320 19", "RETU", "SOLV", "SAVE", "S", "first"});
  ASSERT_EQ(DRTABLE.COUNT, 3);
  ASSERT_EQ(DBTABLE.COUNT, 40);
  const dcomplex points[] = {{0, 0}, {20, 10}, {200, 0}, {-215, 0}, {40, 250}, {60, -70}};
  std::vector<double> before;
  for (const dcomplex z : points) before.push_back(solver_test::head(1, z));
  const DrTable dr = DRTABLE;
  const Lines out = run({"RESE", "YES", "READ", "S", "first", "SAVE", "S", "second"});
  EXPECT_EQ(solver_test::count(out, "SOLUTION FILE HAS BEEN READ"), 1);
  ASSERT_EQ(DRTABLE.COUNT, 3);
  ASSERT_EQ(DBTABLE.COUNT, 40);
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(solver_test::head(1, points[i]), before[i]) << i;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(DRTABLE.TRANSM[i], dr.TRANSM[i]);
    EXPECT_EQ(DRTABLE.RESIST[i], dr.RESIST[i]);
    EXPECT_EQ(DRTABLE.HEAD[i], dr.HEAD[i]);
    EXPECT_EQ(DRTABLE.WIDTH[i], dr.WIDTH[i]);
    EXPECT_EQ(DRTABLE.POROSITY[i], dr.POROSITY[i]);
  }
  EXPECT_EQ(dir_.read("first"), dir_.read("second"));
}

}  // namespace droots_doublets_solve_test
