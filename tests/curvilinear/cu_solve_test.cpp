// Solved models of curvilinear strings against closed forms: a river
// beside a well by images, the same river behind a resistance, walls and
// drains across a uniform flow, and each remaining type checked against
// its own condition at its control points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <complex>
#include <string>
#include <vector>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/curvilinear/curve_field.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/elements/wells.h"
#include "tests/curvilinear/cu_fixture.h"
#include "tests/solver/solver_fixture.h"

using namespace nuvek;

namespace {

using cu_test::cd;
using cu_test::geometry;
using cu_test::straightTo;
using cu_test::tipTo;
using nuvek_test::Lines;

using nuvek_test::kPi;

using nuvek_test::operator+;

// One confined layer: k 10, H 10, base 0 (T = 100).
const Lines kAquifer = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU"};

class CuSolve : public solver_test::SolverTest {
 protected:
  void SetUp() override {
    SolverTest::SetUp();
    STGETTOL();
  }
  // Lays a string of the type on geometry g by the shell's road; data:
  // location and r1 r2 thick poros transm disch head sephead.
  static void lay(int g, int type, int order, const std::vector<cu_test::Data>& data, double q = 0.0,
                  double factor = 2.0) {
    ASSERT_EQ(LFCUSETSTR(g, type, 1, q), LTRUE);
    LFCUBUILDELEMENTS(order, factor);
    ASSERT_EQ(LFCUSETSTRENGTHFLAGS(), LTRUE);
    for (const cu_test::Data& d : data) {
      cd z = d.z;
      ASSERT_EQ(LFCUADDBC(z, d.v[0], d.v[1], d.v[2], d.v[3], d.v[4], d.v[5], d.v[6], d.v[7]), LTRUE);
    }
    if (type == 7) {
      CUGIVENSTRENGTHS();
    } else {
      ASSERT_EQ(LFCUGENERATECON(), LTRUE);
    }
  }
  static double head(cd z) { return FEHEADD(1, z); }
  static cd discharge(cd z) {
    cd w;
    FEDISCHD(w, 1, z);
    return w;
  }
};

// The river x = 0 from y = -2000 to 2000 (nodes 0, +-100, +-300, +-1000,
// +-2000).
int river() {
  std::vector<cu_test::Piece> pieces;
  for (double y : {-1000.0, -300.0, -100.0, 0.0, 100.0, 300.0, 1000.0, 2000.0}) pieces.push_back(straightTo({0, y}));
  return geometry("RIVER", {0, -2000}, pieces);
}


// The rows of CHECK's control listing under the title: the numbers after
// the element number and the point.
std::vector<std::vector<double>> controlRows(const Lines& out, const std::string& title) {
  std::vector<std::vector<double>> rows;
  auto it = std::find(out.begin(), out.end(), title);
  if (it == out.end() || std::distance(it, out.end()) < 3) return rows;
  for (it += 3; it != out.end(); ++it) {
    std::istringstream in(*it);
    int el = 0;
    double x = 0, y = 0;
    if (!(in >> el >> x >> y)) break;
    std::vector<double> v = {static_cast<double>(el)};
    for (double d = 0; in >> d;) v.push_back(d);
    if (v.size() < 2) break;
    rows.push_back(v);
  }
  return rows;
}

// The two sides of every row on the inner elements agree (the tip
// elements, whose strengths cannot follow a square root closely, hold their
// conditions less well; the listing's points beside the element feel that).
void expectSidesAgree(const Lines& out, const std::string& title, double relative) {
  const auto rows = controlRows(out, title);
  ASSERT_FALSE(rows.empty()) << title;
  const int f = CUGETSTRFIRSTEL(1), n = CUGETSTRNUMEL(1);
  auto inner = [&](const std::vector<double>& r) {
    const int e = f + static_cast<int>(r[0]) - 1;
    return !nv::isTrue(CUGETELTIP(e));
  };
  double scale = 0.0;
  for (const auto& r : rows) scale = std::max(scale, std::fabs(r[1]));
  int checked = 0;
  for (const auto& r : rows) {
    if (!inner(r)) continue;
    EXPECT_NEAR(r[1], r[2], relative * scale) << title << " element " << r[0];
    ++checked;
  }
  EXPECT_GT(checked, n);
}

const Lines kWell = {"WELL", "HEAD", "100 0 15 0.1", "RETU"};
const Lines kReference = {"REFE", "-3000 0 20", "RETU"};

TEST_F(CuSolve, RiverBesideAWellByImages) {
  run(kAquifer + kReference + kWell);
  lay(river(), 6, 4, {{{0, 0}, {0, 0, 1, 0, 0, 0, 20, 0}}});
  run({"SOLV"});
  const double T = 100.0;
  const double Q = 2 * kPi * T * 5 / std::log(200.1 / 0.1);
  EXPECT_NEAR(Q, 413.29, 0.01);
  EXPECT_NEAR(WLTABLE.Q[0], Q, 1e-3 * Q);
  // h = 20 + (Q / 2 pi T) ln(r_well / r_image).
  auto images = [&](cd z) { return 20.0 + Q / (2 * kPi * T) * std::log(std::abs(z - 100.0) / std::abs(z + 100.0)); };
  EXPECT_NEAR(images({50, 0}), 19.2774, 1e-4);
  EXPECT_NEAR(images({300, 0}), 19.5441, 1e-4);
  for (cd z : {cd(50, 0), cd(300, 0), cd(100, 200), cd(40, -150)}) EXPECT_NEAR(head(z), images(z), 1e-3 * 20) << z;
  // The string's condition at every control point.
  for (int c = CUGETSTRFIRSTCP(1); c < CUGETSTRFIRSTCP(1) + CUGETSTRNUMCP(1); ++c)
    EXPECT_NEAR(head(CUGETCPPOINT(c)), 20.0, 1e-4) << c;
  // CHECK CONT: specified and computed head at every control point.
  expectSidesAgree(run({"CHEC", "CONT", "RETU"}), "CONTROL: CURVILINEAR HEAD SPECIFIED SINK", 1e-4 / 20);
}

TEST_F(CuSolve, RiverBehindAResistance) {
  run(kAquifer + kReference + kWell);
  lay(river(), 9, 4, {{{0, 0}, {2, 0, 5, 0, 0, 0, 20, 0}}});
  const Lines out = run({"ITER 0.0001 30"});
  EXPECT_NEAR(WLTABLE.Q[0], 397.50, 1e-3 * 397.5);
  EXPECT_NEAR(head({0, 0}), 19.6771, 1e-3);
  bool printed = false;
  for (const std::string& l : out) printed |= l.rfind("CU REQUIRED ACCURACY,(DISCH-COMP.DISCH)/AVG.DISCH", 0) == 0;
  EXPECT_TRUE(printed);
  // CHECK CONT: the head difference over the resistance is the leakage.
  const auto rows = controlRows(run({"CHEC", "CONT", "RETU"}), "CONTROL: CURVILINEAR RESISTANCE SPECIFIED SINK");
  ASSERT_EQ(rows.size(), static_cast<size_t>(CUGETSTRNUMCP(1)));
  double scale = 0.0;
  for (const auto& r : rows) scale = std::max(scale, std::fabs(r[3]));
  EXPECT_GT(scale, 0.1);
  for (const auto& r : rows) EXPECT_NEAR(r[2], r[3], 1e-3 * scale);
}

// The wall (-100,0)-(100,0) as TIP, CU, CU, TIP with nodes +-100, +-50, 0.
int wall() { return geometry("WALL", {-100, 0}, {tipTo({-50, 0}), straightTo({0, 0}), straightTo({50, 0}), tipTo({100, 0})}); }

const Lines kWallReference = {"REFE", "0 1000 20", "RETU"};

TEST_F(CuSolve, ImpermeableWallAcrossUniformFlow) {
  run(kAquifer + kWallReference + Lines{"GIVE", "UNIF 1 90", "RETU"});
  lay(wall(), 2, 4, {{{0, 0}, {0, 0, 1, 0, 0, 0, 0, 0}}});
  run({"SOLV"});
  EXPECT_NEAR(head({0, 50}), 28.9318, 1e-3);
  EXPECT_NEAR(head({0, -50}), 31.1679, 1e-3);
  EXPECT_NEAR(head({150, 0}), 30.0499, 1e-3);
  const cd w = discharge({150, 0});
  EXPECT_NEAR(w.real(), 0.0, 1e-3);
  EXPECT_NEAR(-w.imag(), 1.34164, 1e-3);
  // Little flow through the wall at its control points: within 3e-3 of the
  // uniform flow on the inner elements, 2e-2 on the tip elements, whose
  // strengths tie their term in chi^(3/2) to the nodal values and cannot
  // follow the exact sqrt(a^2 - x^2) closely.
  for (int c = CUGETSTRFIRSTCP(1); c < CUGETSTRFIRSTCP(1) + CUGETSTRNUMCP(1); ++c) {
    const cd z = CUGETCPPOINT(c);
    cd t;
    CUELTANGENT(t, z, CUGETCPELEMENT(c));
    const double tolerance = nv::isTrue(CUGETELTIP(CUGETCPELEMENT(c))) ? 2e-2 : 3e-3;
    EXPECT_NEAR((discharge(z) * t).imag(), 0.0, tolerance) << c;
  }
}

// The wall's fit converges with the order of its elements. The strength of
// a tip element is sqrt(chi) times a polynomial whose term in chi is fixed
// by the nodal strengths (the Chebyshev terms start at chi^2), while the
// exact jump 2 sqrt(a^2 - x^2) = 100 sqrt(chi) sqrt(4 - chi) on a tip has
// its own: the best fit of the tips improves only algebraically with the
// order, that of the inner elements much faster. Heads against the closed
// form Omega = i sqrt(z - a) sqrt(z + a) + C improve with them. Every order
// up to the maximum solves.
TEST_F(CuSolve, WallFitConvergesWithTheOrder) {
  double tipBefore = 1.0, innerBefore = 1.0, headBefore = 1.0;
  for (int order : {2, 4, 6, 8, 12}) {
    SCOPED_TRACE(order);
    CURESET();
    STCLEAR();
    run(kAquifer + kWallReference + Lines{"GIVE", "UNIF 1 90", "RETU"});
    lay(wall(), 2, order, {{{0, 0}, {0, 0, 1, 0, 0, 0, 0, 0}}});
    for (const std::string& l : run({"SOLV"})) EXPECT_EQ(l.find("NO SOLUTION"), std::string::npos) << l;
    double tip = 0.0, inner = 0.0, headError = 0.0;
    for (int c = CUGETSTRFIRSTCP(1); c < CUGETSTRFIRSTCP(1) + CUGETSTRNUMCP(1); ++c) {
      const cd z = CUGETCPPOINT(c);
      cd t;
      CUELTANGENT(t, z, CUGETCPELEMENT(c));
      const double qn = std::fabs((discharge(z) * t).imag());
      double& worst = nv::isTrue(CUGETELTIP(CUGETCPELEMENT(c))) ? tip : inner;
      worst = std::max(worst, qn);
    }
    auto omega = [](cd z) { return cd(0, 1) * std::sqrt(z - 100.0) * std::sqrt(z + 100.0); };
    for (cd z : {cd(0, 50), cd(0, -50), cd(150, 0), cd(60, 20), cd(95, 3)})
      headError = std::max(headError, std::fabs(head(z) - (20.0 + (omega(z) - omega({0, 1000})).real() / 100.0)));
    EXPECT_LT(headError, order >= 6 ? 1e-4 : 1e-3);
    EXPECT_LT(tip, 0.8 * tipBefore);
    // The inner elements gain fastest while the tips hold them back.
    if (order <= 8) {
      EXPECT_LT(inner, 0.5 * innerBefore);
      EXPECT_LT(headError, 0.6 * headBefore);
    }
    EXPECT_LT(inner, 1e-2);
    EXPECT_GT(tip, 3.0 * inner);
    tipBefore = tip;
    innerBefore = inner;
    headBefore = headError;
  }
  // Even at the maximum order the tips stay well above 1e-4.
  EXPECT_GT(tipBefore, 1e-3);
  // With the factor 1 (as many points per element as its unknowns) the fit
  // must still solve and give the closed-form heads.
  for (int order : {0, 2, 4, 8, 12}) {
    SCOPED_TRACE(order);
    CURESET();
    STCLEAR();
    run(kAquifer + kWallReference + Lines{"GIVE", "UNIF 1 90", "RETU"});
    lay(wall(), 2, order, {{{0, 0}, {0, 0, 1, 0, 0, 0, 0, 0}}}, 0.0, 1.0);
    // Every tip gets points for the unknowns of both of its nodes.
    const int f = CUGETSTRFIRSTEL(1);
    int onTips[2] = {0, 0};
    for (int c = CUGETSTRFIRSTCP(1); c < CUGETSTRFIRSTCP(1) + CUGETSTRNUMCP(1); ++c) {
      const int e = CUGETCPELEMENT(c);
      if (e == f || e == f + 3) ++onTips[e == f ? 0 : 1];
    }
    EXPECT_EQ(onTips[0], order + 3);
    EXPECT_EQ(onTips[1], order + 3);
    for (const std::string& l : run({"SOLV"})) {
      EXPECT_EQ(l.find("NO SOLUTION"), std::string::npos) << l;
      EXPECT_EQ(l.find("ILL-CONDITIONED"), std::string::npos) << l;
    }
    auto omega = [](cd z) { return cd(0, 1) * std::sqrt(z - 100.0) * std::sqrt(z + 100.0); };
    for (cd z : {cd(0, 50), cd(0, -50), cd(150, 0), cd(-150, 0), cd(60, 20), cd(-95, 3), cd(95, 3)})
      EXPECT_NEAR(head(z), 20.0 + (omega(z) - omega({0, 1000})).real() / 100.0, order == 0 ? 5e-3 : 1e-3) << z;
  }
}

TEST_F(CuSolve, LeakyWallAcrossUniformFlow) {
  run(kAquifer + kWallReference + Lines{"GIVE", "UNIF 1 90", "RETU"});
  lay(wall(), 1, 4, {{{0, 0}, {10, 0, 1, 0, 0, 0, 0, 0}}});
  run({"SOLV"});
  EXPECT_NEAR(head({0, -50}) - head({0, 50}), 1.4497, 2e-3 * 1.4497);
  // CHECK CONT: the jump of the potential and the resistance times the
  // normal flow, to within the fit on the tip elements.
  expectSidesAgree(run({"CHEC", "CONT", "RETU"}), "CONTROL: CURVILINEAR LEAKY WALL", 1e-2);
}

TEST_F(CuSolve, DrainAlongUniformFlow) {
  run(kAquifer + kWallReference + Lines{"GIVE", "UNIF 1 0", "RETU"});
  lay(wall(), 4, 4, {{{0, 0}, {0, 0, 1, 0, 0, 0, 0, 0}}});
  run({"SOLV"});
  // Within 1e-4 on the inner elements, 5e-4 on the tips (as for the wall).
  for (int c = CUGETSTRFIRSTCP(1); c < CUGETSTRFIRSTCP(1) + CUGETSTRNUMCP(1); ++c)
    EXPECT_NEAR(head(CUGETCPPOINT(c)), 20.0, nv::isTrue(CUGETELTIP(CUGETCPELEMENT(c))) ? 5e-4 : 1e-4) << c;
  EXPECT_NEAR(head({150, 0}), 18.8820, 1e-3);
  EXPECT_NEAR(head({-150, 0}), 21.1180, 1e-3);
  expectSidesAgree(run({"CHEC", "CONT", "RETU"}), "CONTROL: CURVILINEAR DRAIN", 1e-4);
}

// The jump of the potential (re) or stream function (im) across element e
// at z, left minus right, by Richardson's rule.
cd jumpAcross(cd z, int e) {
  cd t;
  CUELTANGENT(t, z, e);
  auto omega = [](cd p) {
    cd o;
    CUPOTSTRINGS(o, 1, p);
    cd g;
    CUPOTGIVEN(g, 1, p);
    return o + g;
  };
  auto across = [&](double h) { return omega(z + cd(0, h) * t) - omega(z - cd(0, h) * t); };
  return 2.0 * across(1e-3) - across(2e-3);
}

// A crack along the flow: the discharge along it is the crack's
// transmissivity times the gradient, the jump of the stream function.
TEST_F(CuSolve, CrackCarriesTheFlowItsTransmissivityGives) {
  run(kAquifer + kWallReference + Lines{"GIVE", "UNIF 1 0", "RETU"});
  lay(wall(), 3, 4, {{{0, 0}, {0, 0, 1, 0, 500, 0, 0, 0}}});
  run({"SOLV"});
  // The crack draws flow: more discharge along it than the uniform flow.
  const int c0 = CUGETSTRFIRSTCP(1);
  for (int c = c0; c < c0 + CUGETSTRNUMCP(1); ++c) {
    const cd z = CUGETCPPOINT(c);
    const int e = CUGETCPELEMENT(c);
    if (nv::isTrue(CUGETELTIP(e))) continue;
    cd t;
    CUELTANGENT(t, z, e);
    // Discharge in the crack = T_crack * (-dh/ds) = (T_crack / k) * (-dPhi/ds) / H ... per the row:
    // Re(W t) + sigma k / T_crack = 0, sigma the jump of the stream function.
    const double along = (discharge(z) * t).real();
    const double sigma = jumpAcross(z, e).imag();
    EXPECT_NEAR(along + sigma * 10.0 / 500.0, 0.0, 5e-3 * std::fabs(along)) << c;
  }
  expectSidesAgree(run({"CHEC", "CONT", "RETU"}), "CONTROL: CURVILINEAR CRACK", 1e-2);
}

// A left-discharge string: the normal discharge on its left side.
TEST_F(CuSolve, LeftDischargeStringGivesItsLeftNormalDischarge) {
  run(kAquifer + kWallReference);
  lay(wall(), 8, 4, {{{0, 0}, {0, 0, 1, 0, 0, 0.5, 0, 0}}});
  run({"SOLV"});
  // The least-squares fit of the string's strengths meets the condition on
  // average over its control points; point by point within 0.1 of it on
  // the inner elements (the tips come within 0.2).
  const int c0 = CUGETSTRFIRSTCP(1);
  double sum = 0.0;
  for (int c = c0; c < c0 + CUGETSTRNUMCP(1); ++c) {
    const cd z = CUGETCPPOINT(c);
    cd t;
    CUELTANGENT(t, z, CUGETCPELEMENT(c));
    const double qn = (discharge(z + cd(0, 1e-6) * t) * t).imag();
    const double tolerance = nv::isTrue(CUGETELTIP(CUGETCPELEMENT(c))) ? 0.25 : 0.1;
    EXPECT_NEAR(qn, -0.5, tolerance * 0.5) << c;
    sum += qn;
  }
  EXPECT_NEAR(sum / CUGETSTRNUMCP(1), -0.5, 1e-2 * 0.5);
}

// A discharge drain extracts its total: the flow into a circle around it.
TEST_F(CuSolve, DischargeDrainCarriesItsTotal) {
  run(kAquifer + kWallReference);
  lay(wall(), 5, 4, {{{0, 0}, {0, 0, 1, 0, 0, 0, 0, 0}}}, 50.0);
  run({"SOLV"});
  EXPECT_DOUBLE_EQ(CUGETSTRQTOT(1), 50.0);
  double inflow = 0.0;
  const int m = 720;
  const double R = 300.0;
  for (int i = 0; i < m; ++i) {
    const cd n = std::polar(1.0, 2 * kPi * (i + 0.5) / m);
    const cd w = discharge(R * n);
    inflow -= (w.real() * n.real() - w.imag() * n.imag()) * R * 2 * kPi / m;
  }
  EXPECT_NEAR(inflow, 50.0, 1e-3 * 50.0);
  const double h0 = head(CUGETCPPOINT(CUGETSTRFIRSTCP(1)));
  for (int c = CUGETSTRFIRSTCP(1); c < CUGETSTRFIRSTCP(1) + CUGETSTRNUMCP(1); ++c) {
    const double tolerance = nv::isTrue(CUGETELTIP(CUGETCPELEMENT(c))) ? 5e-3 : 1e-3;
    EXPECT_NEAR(head(CUGETCPPOINT(c)), h0, tolerance) << c;
  }
}

// A multi-resistance river: below the separating head the second
// resistance holds, above it the first; the iteration converges on
// h = h* + c q/w at the control points.
TEST_F(CuSolve, MultiResistanceUsesTheResistanceOfItsSide) {
  run(kAquifer + kReference);
  for (double sep : {10.0, 30.0}) {
    SCOPED_TRACE(sep);
    CURESET();
    STCLEAR();
    WLRESET();
    run(kWell);
    lay(river(), 10, 4, {{{0, 0}, {2, 8, 5, 0, 0, 0, 20, sep}}});
    run({"ITER 0.0001 30"});
    const double c = sep < 20 ? 8.0 : 2.0;
    const int c0 = CUGETSTRFIRSTCP(1);
    for (int k = c0; k < c0 + CUGETSTRNUMCP(1); ++k) {
      const cd z = CUGETCPPOINT(k);
      const double q = CURESKNOWN(z, CUGETCPELEMENT(k), 1, k);
      EXPECT_NEAR(head(z), 20.0 + c * q, 2e-4) << k;
    }
    EXPECT_GT(WLTABLE.Q[0], 300.0);
  }
}

// A closed leaky string: its last node carries its first node's strengths;
// ZSOL solves to the same heads.
TEST_F(CuSolve, ClosedStringAndZsol) {
  run(kAquifer + kWallReference + Lines{"GIVE", "UNIF 1 30", "RETU"});
  const int g = geometry("SQ", {-50, -50},
                         {straightTo({50, -50}), straightTo({50, 50}), straightTo({-50, 50}), straightTo({-50, -50})}, false);
  lay(g, 1, 2, {{{0, -50}, {10, 0, 1, 0, 0, 0, 0, 0}}});
  run({"SOLV"});
  const int f = CUGETSTRFIRSTEL(1), last = f + CUGETSTRNUMNODE(1) - 1;
  EXPECT_NE(CUGETNODESTRG(1, f), 0.0);
  for (int imu = 1; imu <= 2; ++imu) EXPECT_EQ(CUGETNODESTRG(imu, last), CUGETNODESTRG(imu, f));
  const std::vector<cd> pts = {{0, 0}, {80, 10}, {-20, 70}};
  std::vector<double> before;
  for (cd z : pts) before.push_back(head(z));
  // Inside the square the flow is weaker than the uniform flow outside.
  EXPECT_LT(std::abs(discharge({0, 0})), 1.0);
  run({"ZSOL 0.05 3"});
  for (size_t i = 0; i < pts.size(); ++i) EXPECT_NEAR(head(pts[i]), before[i], 1e-9) << pts[i];
}

// A given string whose element has its anchor on the circle on the chord
// (G = 0.5i): the element is its two tangents, meeting at the anchor in a
// corner where the reference coordinate stands still. Its strength drop is
// the given discharge times the length of the two legs, its field that of
// the sinks -d sigma along the legs, integrated here independently (sigma
// the cubic of the nodal strengths in the reference coordinate, worked out
// on each leg from the forward mapping).
TEST_F(CuSolve, GivenStringOnAnElementWithACorner) {
  run(kAquifer + kWallReference);
  const cd z1(30, -30), a(40, -20), z2(50, -30);
  geometry("R", z1, {cu_test::curvedTo(z2, a)});
  run({"SD", "STRI R", "GIVE", "BOUNDARY", "31 -30 2 1", "RETURN", "RETU"});
  ASSERT_EQ(CUGETNUMSTR(), 1);
  const double q = 2.0, d1 = std::abs(a - z1), d2 = std::abs(z2 - a);
  EXPECT_NEAR(CUGETSTRQTOT(1), q * (d1 + d2), 1e-4 * q * (d1 + d2));
  // The total is carried by the string (a sink at its start node with the
  // start-node function); the nodal strengths are what lies above it.
  const int f = CUGETSTRFIRSTEL(1);
  EXPECT_EQ(CUGETNODESTRG(1, f), 0.0);
  EXPECT_EQ(CUGETNODESTRG(1, f + 1), 0.0);
  for (int j = f; j <= f + 1; ++j) EXPECT_NEAR(CUGETNODESTRG(2, j), -q, 1e-12);
  // The strength cubic h(zeta) and its derivative; s1, s2 the arc length
  // per unit zeta at the nodes, L^2/(4 d).
  const double L = std::abs(z2 - z1), s1 = L * L / (4 * d1), s2 = L * L / (4 * d2);
  const double S1 = CUGETNODESTRG(1, f) + CUGETSTRQTOT(1), S2 = CUGETNODESTRG(2, f), T2 = CUGETNODESTRG(2, f + 1);
  auto dh = [&](double x) {
    return S1 * (-0.75 + 0.75 * x * x) + S2 * s1 * (-0.25 - 0.5 * x + 0.75 * x * x) +
           T2 * s2 * (-0.25 + 0.5 * x + 0.75 * x * x);
  };
  const cd Za = (2.0 * a - z1 - z2) / (z2 - z1), G = -0.5 * std::conj(Za);
  auto zeta = [&](cd z) {
    const cd Z = (2.0 * z - z1 - z2) / (z2 - z1);
    return Z + G * (Z * Z - 1.0);
  };
  // W = (1/2pi) int h'(zeta) dzeta / (z - t), Phi = -(1/2pi) int h'(zeta)
  // ln|z - t| dzeta, along both legs by 40 panels of 10-point Gauss rules.
  static const double x[5] = {0.1488743389816312, 0.4333953941292472, 0.6794095682990244, 0.8650633666889845,
                              0.9739065285171717};
  static const double w[5] = {0.2955242247147529, 0.2692667193099963, 0.2190863625267574, 0.1494513053687549,
                              0.0666713443086881};
  auto field = [&](cd z, cd& W, double& phi) {
    W = 0.0;
    phi = 0.0;
    for (const auto& leg : {std::pair<cd, cd>(z1, a), std::pair<cd, cd>(a, z2)}) {
      const int panels = 40;
      for (int p = 0; p < panels; ++p) {
        for (int i = 0; i < 10; ++i) {
          const double u = (p + 0.5 + 0.5 * (i < 5 ? -x[i] : x[i - 5])) / panels, wt = 0.5 * w[i % 5] / panels;
          const cd t = leg.first + u * (leg.second - leg.first);
          const cd zt = zeta(t);
          EXPECT_NEAR(zt.imag(), 0.0, 1e-9);  // the leg is on the element
          const double e = 1e-7;
          const double dz = (zeta(t + e * (leg.second - leg.first)).real() - zeta(t - e * (leg.second - leg.first)).real()) / (2 * e);
          const double m = dh(zt.real()) * dz * wt;
          W += m / (2 * kPi) / (z - t);
          phi -= m / (2 * kPi) * std::log(std::abs(z - t));
        }
      }
    }
  };
  run({"SOLV"});
  const std::vector<cd> pts = {{15, 0}, {40, -10}, {40, -25}, {40, -40}, {100, 100}, {0, 1000}};
  cd Wref;
  double phiRef = 0.0;
  field(pts.back(), Wref, phiRef);
  for (cd z : pts) {
    cd W;
    double phi = 0.0;
    field(z, W, phi);
    EXPECT_NEAR(std::abs(discharge(z) - W), 0.0, 1e-5) << z;
    // Confined, T = 100: the head differs from the reference's by Phi / T.
    EXPECT_NEAR(head(z), 20.0 + (phi - phiRef) / 100.0, 1e-5) << z;
  }
}

// The strength drop over a curved element of a given string is the given
// discharge integrated along its arc, whatever its bulge.
TEST_F(CuSolve, GivenStringTotalIsTheDischargeAlongTheArc) {
  run(kAquifer + kWallReference);
  const cd z1(0, 0), z2(20, 0);
  for (cd Za : {cd(0, 0.3), cd(0.4, -0.6), cd(-0.2, 0.9), cd(0.6, 0.8), cd(0, 1)}) {
    SCOPED_TRACE(Za);
    CURESET();
    STCLEAR();
    const cd a = 0.5 * ((z2 - z1) * Za + z1 + z2);
    geometry("C", z1, {cu_test::curvedTo(z2, a)});
    // The discharge grows linearly with arc length from 1 to 3.
    run({"SD", "STRI C", "GIVE", "BOUNDARY", "0 0 1 1", "20 0 3 1", "RETURN", "RETU"});
    ASSERT_EQ(CUGETNUMSTR(), 1);
    const cd G = -0.5 * std::conj(Za);
    // The arc length: with the anchor on the circle on the chord the two
    // tangents; else a polyline through the element's points, the roots of
    // G Z^2 + Z - (zeta + G) = 0, each nearest the one before, from Z = -1.
    if (std::fabs(std::abs(Za) - 1.0) < 1e-12) {
      const double legs = std::abs(a - z1) + std::abs(z2 - a);
      EXPECT_NEAR(CUGETELARCLEN(1), legs, 1e-6 * legs);
      EXPECT_NEAR(CUGETSTRQTOT(1), 2.0 * legs, 1e-6 * legs);
      continue;
    }
    const int n = 40000;
    cd Z(-1, 0);
    double arc = 0.0;
    for (int i = 1; i <= n; ++i) {
      const double zm = -1.0 + 2.0 * i / n;
      const cd r = std::sqrt(1.0 + 4.0 * G * (zm + G));
      const cd A = (-1.0 + r) / (2.0 * G), B = (-1.0 - r) / (2.0 * G);
      const cd next = std::abs(A - Z) < std::abs(B - Z) ? A : B;
      arc += 10.0 * std::abs(next - Z);
      Z = next;
    }
    EXPECT_NEAR(std::abs(Z - 1.0), 0.0, 1e-9);
    EXPECT_NEAR(CUGETELARCLEN(1), arc, 2e-4 * arc);
    const double total = 0.5 * (1.0 + 3.0) * CUGETELARCLEN(1);
    EXPECT_NEAR(CUGETSTRQTOT(1), total, 1e-3 * total);
  }
}

// A straight string from (-200, 0) to (200, 0), symmetric about x = 0: tip
// elements of length L over its first and last 10 or 50 m, three straight
// elements between, entered as typed lines.
Lines symmetricTipString(const std::string& key, double L) {
  const std::string a = std::to_string(-200.0 + L), b = std::to_string(200.0 - L);
  return {"STRI", "INPU " + key, "TIP", "-200 0", a + " 0", "CU", "-100 0", "-50 0", "CU", "0 0", "50 0",
          "CU", "100 0", b + " 0", "TIP", "200 0", "RETU", "RETU"};
}

const Lines kThickAquifer = {"AQUI", "PERM 10", "THIC 20", "BASE 0", "RETU", "REFE", "0 2000 40", "RETU"};

// A given string extracting 0.5 per unit length: a symmetric string carries
// equal shares on its tips, and heads mirror about x = 0. The share of a
// tip follows from its inner-node functions sqrt(x) R(x): the slope of the
// strength at the tip's middle is minus the discharge there, the slope at
// its inner node minus the discharge, so share = 0.5 L (1 - E2(1/2)) / E1(1/2)
// with E = d/dx (sqrt(x) R(x)). Each inner element of 100 m carries 50.
TEST_F(CuSolve, GivenStringWithTipsCarriesEqualSharesAtBothEnds) {
  run(kThickAquifer + symmetricTipString("GIV", 50.0));
  run({"SD", "STRI GIV", "GIVE", "BOUN", "-200 0 0.5 1", "200 0 0.5 1", "RETU", "RETU"});
  ASSERT_EQ(CUGETNUMSTR(), 1);
  auto E = [](double r1, double r2, double r3, double x) {
    const double R = x * (r1 + x * (r2 + x * r3)), dR = r1 + x * (2 * r2 + 3 * x * r3);
    return std::sqrt(x) * dR + R / (2 * std::sqrt(x));
  };
  const double E1 = E(4.375, -5.25, 1.875, 0.5), E2 = E(-2.5, 4.0, -1.5, 0.5);
  const double share = 0.5 * 50.0 * (1.0 - E2) / E1;
  EXPECT_NEAR(share, 22.5023, 1e-4);
  const int f = CUGETSTRFIRSTEL(1);
  EXPECT_NEAR(CUGETNODESTRG(1, f + 1), -share, 1e-9 * share);  // first tip
  EXPECT_NEAR(CUGETNODESTRG(1, f + 4), share, 1e-9 * share);   // last tip
  EXPECT_NEAR(CUGETSTRQTOT(1), 150.0 + 2.0 * share, 1e-9 * 195.0);
  run({"SOLV"});
  for (cd z : {cd(175, 1), cd(100, 1), cd(30, -20)}) EXPECT_NEAR(head(z), head(-std::conj(z)), 1e-6) << z;
}

// A resistance string (resistance 2, level 30, width 4) with 10 m tips: its
// leakage at the tips is the finite head difference over the resistance,
// which the tips' functions meet only with the square-root function of the
// tip node. The iteration converges, the condition holds at every control
// point, and heads mirror about x = 0.
TEST_F(CuSolve, ResistanceStringWithTipsConvergesAndMirrors) {
  run(kThickAquifer + symmetricTipString("RTP", 10.0));
  run({"SD", "STRI RTP", "RESI", "BOUN", "-200 0 2 30 4", "200 0 2 30 4", "RETU", "RETU"});
  const Lines out = run({"SOLV"});
  EXPECT_FALSE(nuvek_test::contains(out, "+++MAXIMUM ITERATIONS REACHED BEFORE CONVERGING TO DESIRED ACCURACY+++"));
  for (cd z : {cd(175, 1), cd(190, -0.5), cd(100, 1), cd(30, -20)})
    EXPECT_NEAR(head(z), head(-std::conj(z)), 1e-4) << z;
  // (h - 30) / 2 against the leakage at every control point, both tips too.
  const auto rows = controlRows(run({"CHEC", "CONT", "RETU"}), "CONTROL: CURVILINEAR RESISTANCE SPECIFIED SINK");
  ASSERT_EQ(rows.size(), static_cast<size_t>(CUGETSTRNUMCP(1)));
  double average = 0.0;
  for (const auto& r : rows) average += std::fabs(r[3]) / static_cast<double>(rows.size());
  EXPECT_GT(average, 1.0);
  for (const auto& r : rows) EXPECT_NEAR(r[2], r[3], 5e-2 * average) << "element " << r[0];
}

// A resistance river (resistance 10, head 25) in a layer with density data
// (k 10, base 20), drawn below the layer's base by a well beside it. The
// density terms treat the layer as confined, so the potential at the
// river's control points stays positive while the head it gives lies below
// the base, where the layer has no transmissivity. The resistance
// coefficient there is that of the river's own head, c k (h0 - b), as where
// the potential is not positive; CHECK CONT lists finite residuals.
TEST_F(CuSolve, ARiverDrawnBelowTheBaseOfADensityLayerKeepsTheTransmissivityOfItsHead) {
  run({"AQUI", "PERM 10", "THIC 10", "BASE 20", "RETU", "REFE", "-2000 0 28", "RETU", "WELL", "GIVE", "-90 0 3000",
       "RETU", "VDEN", "INPU", "0 500 5 1010", "RETURN"});
  const int g = geometry("RIVER", {-100, -50}, {straightTo({-100, 0}), straightTo({-100, 50})});
  lay(g, 9, 2, {{{-100, 50}, {10, 0, 1, 0, 0, 0, 25, 0}}});
  run({"SOLV"});
  const double rho = 10.0 * 10.0 * (25.0 - 20.0);
  const int c0 = CUGETSTRFIRSTCP(1), n = CUGETSTRNUMCP(1);
  int below = 0;
  for (int c = c0; c < c0 + n; ++c) {
    const cd z = CUGETCPPOINT(c);
    const double phi = FEOMEGAD(1, z).real();
    if (phi <= 0.0 || AQHEADFROMPOTD(1, phi, z) >= 20.0) continue;
    ++below;
    EXPECT_DOUBLE_EQ(CUCPRESVALUE(z, 1, 9, c, 1), rho) << c;
  }
  EXPECT_GT(below, 0);
  const auto rows = controlRows(run({"CHEC", "CONT", "RETU"}), "CONTROL: CURVILINEAR RESISTANCE SPECIFIED SINK");
  ASSERT_EQ(rows.size(), static_cast<size_t>(n));
  for (const auto& r : rows) {
    ASSERT_EQ(r.size(), 4u);
    for (double v : r) EXPECT_TRUE(std::isfinite(v)) << "element " << r[0];
  }
}

// A resistance river whose first boundary point has a head (-5) below the
// aquifer's base (0), iterated and solved without converging. Near that end
// the layer is dry at the head of the solution and at the control point's
// own head: the point has no transmissivity, so its resistance coefficient
// is 0. CHECK CONT lists finite values there, the linearised leakage being
// the leakage of the solution's head.
TEST_F(CuSolve, ARiverWithAHeadBelowTheBaseListsFiniteResiduals) {
  run({"AQUI", "PERM 9.1101", "THIC 10", "BASE 0", "RETU", "REFE", "3000 0 30", "RETU", "STRI", "OPEN",
       "INPUT RIVER", "CU", "-382.0523 -266.6728", "-270.0688 -29.9107", "110.7736 210.8975", "RETURN", "RETU",
       "CURE", "LAYER 1", "STRING RIVER", "RESI", "ELEMENT 1 6 4", "BOUNDARY CONDITION", "-382.0523 -266.6728 1 -5 5",
       "110.7736 210.8975 10 28 5", "RETURN", "RETU", "ITER", "0.001 30", "SOLV"});
  const int c0 = CUGETSTRFIRSTCP(1), n = CUGETSTRNUMCP(1);
  ASSERT_GT(n, 0);
  const auto rows = controlRows(run({"CHEC", "CONT", "RETU"}), "CONTROL: CURVILINEAR RESISTANCE SPECIFIED SINK");
  ASSERT_EQ(rows.size(), static_cast<size_t>(n));
  int dry = 0;
  for (int i = 0; i < n; ++i) {
    ASSERT_EQ(rows[i].size(), 4u) << i;
    for (double v : rows[i]) EXPECT_TRUE(std::isfinite(v)) << "control point " << i + 1;
    const int c = c0 + i;
    if (CUCPRESVALUE(CUGETCPPOINT(c), 1, 9, c, 1) != 0.0) continue;
    ++dry;
    EXPECT_EQ(rows[i][1], rows[i][2]) << "control point " << i + 1;
  }
  EXPECT_GT(dry, 0);
}

}  // namespace
