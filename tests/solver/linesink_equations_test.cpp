// Solved models with line-sinks against closed forms: a head line-sink, a
// resistance line-sink, the choice of resistance of a multi-resistance
// line-sink, and a river of head line-sinks beside a head well (images);
// with the check listings of their control points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/aquifer/field.h"
#include "engine/command/modelstate.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/wells.h"
#include "tests/elements/linesinks_fixture.h"

using namespace nuvek;

namespace linesink_equations_test {

using ls_test::contains;
using ls_test::dcomplex;
using ls_test::Lines;
using ls_test::LsTest;
using ls_test::operator+;
using ls_test::PI;

constexpr double T = 100.0;  // k = 10, H = 10

// Re of the potential of a line-sink of unit strength from z1 to z2, in
// double precision.
double unitPhi(dcomplex z, dcomplex z1, dcomplex z2) {
  const double L = std::abs(z2 - z1);
  const dcomplex Z = (2.0 * z - z1 - z2) / (z2 - z1);
  auto term = [](dcomplex u) { return std::abs(u) < 1e-12 ? dcomplex(0, 0) : u * std::log(u); };
  return (L / (4 * PI) * (term(Z + 1.0) - term(Z - 1.0) + 2.0 * std::log((z2 - z1) / 2.0) - 2.0)).real();
}

const Lines kAquifer = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "1000 0 20", "RETU"};

// The numbers of a listing row: fields of width w after a lead of n characters.
std::vector<double> fields(const std::string& row, int lead, int width, int n) {
  std::vector<double> v;
  for (int k = 0; k < n; ++k) v.push_back(std::atof(row.substr(lead + k * width, width).c_str()));
  return v;
}

// The rows that follow a heading line.
Lines rowsAfter(const Lines& out, const std::string& heading, int n) {
  for (std::size_t i = 0; i < out.size(); ++i)
    if (out[i] == heading) return Lines(out.begin() + i + 1, out.begin() + std::min(out.size(), i + 1 + n));
  return {};
}

const dcomplex kRef(1000, 0), kA(-50, 0), kB(50, 0), kC(0, 0);

// The error of the last convergence line of the line-sinks (-1 when none).
double lastConvergenceError(const Lines& out) {
  const std::string lead = "LS REQUIRED ACCURACY,(DISCH-COMP.DISCH)/AVG.DISCH";
  double error = -1.0;
  for (const auto& l : out) {
    if (l.rfind(lead, 0) != 0) continue;
    EXPECT_EQ(l.size(), lead.size() + 26);
    error = std::atof(l.substr(lead.size() + 13).c_str());
  }
  return error;
}

TEST_F(LsTest, HeadLineSink) {
  const Lines out = run(kAquifer + Lines{"LINE", "HEAD", "-50 0 50 0 18", "RETU", "SOLV"});
  // Head line-sinks alone have nothing to iterate: no convergence line.
  for (const auto& l : out) EXPECT_EQ(l.find("LS REQUIRED ACCURACY"), std::string::npos);
  const double D = unitPhi(kRef, kA, kB) - unitPhi(kC, kA, kB);
  EXPECT_NEAR(unitPhi(kC, kA, kB), 100 / (2 * PI) * (std::log(50.0) - 1), 1e-9);
  const double sigma = T * (20 - 18) / D;
  EXPECT_NEAR(sigma, 3.14528, 1e-5);
  EXPECT_NEAR(LSTABLE.SIGMA[0], sigma, 2e-5 * sigma);
  EXPECT_NEAR(solver_test::head(1, kC), 18.0, 1e-4);
  EXPECT_NEAR(solver_test::head(1, kRef), 20.0, 1e-4);
}

TEST_F(LsTest, ResistanceLineSinkAndItsCheckListing) {
  const Lines out = run(kAquifer + Lines{"LINE", "RESI", "-50 0 50 0 5 18 2 [bed]", "RETU", "SOLV", "CHEC", "LINE",
                                         "CONT", "RANG RESI 1", "CONT", "RETU", "RETU"});
  const double D = unitPhi(kRef, kA, kB) - unitPhi(kC, kA, kB);
  const double sigma = T * (20 - 18) / (D + T * 5 / 2);
  EXPECT_NEAR(sigma, 0.637781, 1e-6);
  EXPECT_NEAR(LSTABLE.SIGMA[0], sigma, 2e-5 * sigma);
  // The condition at the control point: h = h* + c1 sigma/w.
  EXPECT_NEAR(solver_test::head(1, kC), 18 + 5 * sigma / 2, 1e-4);
  // The convergence line: the accuracy asked and an error below 1e-4.
  EXPECT_LT(lastConvergenceError(out), 1e-4);
  EXPECT_TRUE(contains(out, "+++YOU MUST SET THE RANGE FIRST FOR THIS COMMAND+++"));
  const Lines rows = rowsAfter(out, "NR    XCONTROL   YCONTROL  DPHI/RHO-DFI/C (FI-FIO)/C  LEAKAGE", 1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].substr(0, 3), "  1");
  EXPECT_EQ(rows[0].substr(63), " [bed]");  // the console drops trailing blanks
  const auto v = fields(rows[0], 3, 12, 5);
  EXPECT_NEAR(v[2], v[4], 1e-4 * v[4]);  // the linearised law
  EXPECT_NEAR(v[3], v[4], 1e-4 * v[4]);  // (h - h*)/c1 = sigma/w
  EXPECT_NEAR(v[4], sigma / 2, 1e-4 * sigma);
}

// Once a convergence test has run, every later assembly linearises about
// the head of the current solution, and a line-sink entered since starts
// from a reference head of 0: the iteration still reaches its condition.
TEST_F(LsTest, ResistanceLineSinkAfterAnEarlierSolve) {
  LSTABLE.ITERATING = LTRUE;
  const Lines out = run(kAquifer + Lines{"LINE", "RESI", "-50 0 50 0 5 18 2", "RETU", "SOLV"});
  const double D = unitPhi(kRef, kA, kB) - unitPhi(kC, kA, kB);
  const double sigma = T * (20 - 18) / (D + T * 5 / 2);
  EXPECT_NEAR(LSTABLE.SIGMA[0], sigma, 2e-5 * sigma);
  EXPECT_LT(lastConvergenceError(out), 1e-4);
}

TEST_F(LsTest, MultiResistanceChoosesItsResistanceByTheSeparatingHead) {
  const double D = unitPhi(kRef, kA, kB) - unitPhi(kC, kA, kB);
  struct Case {
    const char* line;
    double c;  // the resistance that applies
  };
  for (const Case& c : {Case{"-50 0 50 0 5 50 25 18 2", 5.0}, Case{"-50 0 50 0 5 50 10 18 2", 50.0}}) {
    SCOPED_TRACE(c.line);
    LSRESET();
    run(kAquifer + Lines{"LINE", "MRES", c.line, "RETU", "SOLV"});
    const double sigma = T * (20 - 18) / (D + T * c.c / 2);
    EXPECT_NEAR(LSTABLE.SIGMA[0], sigma, 2e-5 * sigma);
    EXPECT_NEAR(solver_test::head(1, kC), 18 + c.c * sigma / 2, 1e-4);
  }
}

TEST_F(LsTest, RiverOfHeadLineSinksBesideAHeadWell) {
  Lines script = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "-1000 0 20", "RETU", "LINE", "HEAD"};
  std::vector<double> nodes;
  for (int i = 20; i >= 1; --i) nodes.push_back(-10 * (std::pow(1.2, i) - 1) / 0.2);
  for (int i = 0; i <= 20; ++i) nodes.push_back(10 * (std::pow(1.2, i) - 1) / 0.2);
  ASSERT_EQ(nodes.size(), 41u);
  char buf[128];
  for (std::size_t k = 0; k + 1 < nodes.size(); ++k) {
    std::snprintf(buf, sizeof buf, "0 %.6f 0 %.6f 20", nodes[k], nodes[k + 1]);
    script.push_back(buf);
  }
  script = script + Lines{"RETU", "WELL", "HEAD", "100 0 15 0.1", "RETU", "SOLV", "CHEC", "CONT", "RETU"};
  const Lines out = run(script);
  ASSERT_EQ(LSCOUNT(), 40);
  const dcomplex d(100, 0);
  const double rw = 0.1;
  const double q = 2 * PI * T * (20 - 15) / std::log((2 * d.real() + rw) / rw);
  EXPECT_NEAR(q, 413.291, 1e-3);
  EXPECT_NEAR(WLTABLE.Q[0], q, 1e-4 * q);
  for (const dcomplex z : {dcomplex(50, 0), dcomplex(200, 0)}) {
    SCOPED_TRACE(z);
    const double h = 20 + WLTABLE.Q[0] / (2 * PI * T) * std::log(std::abs(z - d) / std::abs(z + d));
    EXPECT_NEAR(solver_test::head(1, z), h, 3e-4);
  }
  // Every midpoint meets its head.
  const Lines rows = rowsAfter(out, "NR    XCONTROL   YCONTROL  COMPUTED RFI SPECIFIED RFI   |ERROR|", 40);
  ASSERT_EQ(rows.size(), 40u);
  for (const auto& r : rows) EXPECT_LT(fields(r, 3, 12, 5)[4], 1e-4) << r;
}

}  // namespace linesink_equations_test

namespace linesink_equations_test {

TEST_F(LsTest, CoincidingControlPointsWithDifferentHeadsAreReported) {
  const Lines out = run(kAquifer + Lines{"LINE", "HEAD", "-50 0 50 0 18", "0 -50 0 50 19", "RETU", "SOLV"});
  bool first = false, second = false;
  for (const auto& l : out) {
    // Row 1 of the layer is the reference point's.
    first = first || l.rfind("+++CONTROL POINT    2 (LINESINK NR    1 AT", 0) == 0;
    second = second || l.rfind("+++CONTROL POINT    3 (LINESINK NR    2 AT", 0) == 0;
  }
  EXPECT_TRUE(first && second);
  EXPECT_TRUE(contains(out, "CONFLICTING BOUNDARY CONDITIONS AT COINCIDING CONTROL POINTS; SOLUTION INVALID"));
}

}  // namespace linesink_equations_test

namespace linesink_equations_test {

TEST_F(LsTest, ABedWithoutFluxConverges) {
  // No strength and no leakage of given elements: the average flux through
  // the beds of the layer is 0, and the layer counts as converged.
  run(kAquifer + Lines{"LINE", "RESI", "-50 0 50 0 5 20 2", "RETU", "SOLV"});
  LSTABLE.SIGMA[0] = 0.0f;
  freshConsole();
  console_shell::takeLines();
  int converged = LFALSE;
  LSEQCONV(converged, 1e-3);
  EXPECT_TRUE(nv::isTrue(converged));
  EXPECT_EQ(console_shell::takeLines(),
            Lines{"LS REQUIRED ACCURACY,(DISCH-COMP.DISCH)/AVG.DISCH" + fmt::pew(1e-3, 13, 5) + fmt::pew(0.0, 13, 5)});
}

}  // namespace linesink_equations_test

namespace linesink_equations_test {

// A river of resistance and multi-resistance line-sinks in an unconfined
// layer beside two pumping wells: the solve iterates, and its solution meets
// the conditions at every midpoint as a fresh evaluation of the field finds
// them. The potential at a midpoint is evaluated once while the field stays
// as it is: the known values, the coefficients and the convergence test of
// a pass share it.
TEST_F(LsTest, ResistanceRiverEvaluatesEachControlPointOnceWhileTheFieldStays) {
  Lines script = {"AQUI", "PERM 10", "THIC 30", "BASE 0", "RETU", "REFE", "1000 0 20", "RETU", "LINE", "RESI"};
  char buf[128];
  for (int i = 0; i < 12; ++i) {
    std::snprintf(buf, sizeof buf, "0 %d 0 %d 5 18 2", -120 + 20 * i, -100 + 20 * i);
    script.push_back(buf);
  }
  script = script + Lines{"MRES"};
  for (int i = 0; i < 3; ++i) {
    std::snprintf(buf, sizeof buf, "%d 120 %d 120 5 50 17.5 18 2", 20 * i, 20 * i + 20);
    script.push_back(buf);
  }
  script = script + Lines{"RETU", "WELL", "GIVE", "60 30 300 0.2", "60 -30 300 0.2", "RETU", "SOLV", "ITER 0.0001 20"};
  const Lines out = run(script);
  ASSERT_EQ(LSCOUNT(), 15);
  int passes = 0;
  for (const auto& l : out) passes += l.rfind("ITERATION", 0) == 0;
  EXPECT_GE(passes, 2);
  const double error = lastConvergenceError(out);
  EXPECT_LT(error, 1e-3);

  // The convergence measure of the last pass, from fresh evaluations.
  double sum = 0.0, worst = 0.0;
  std::vector<double> residual;
  for (int n = 0; n < 15; ++n) {
    const dcomplex zc(LSTABLE.ZC[n].real(), LSTABLE.ZC[n].imag());
    const double h = FEHEADD(1, zc);
    const double leak = FELEAKGIVD(1, 1, zc, std::min(h, 30.0));
    const double c = n < 12 || LSTABLE.HSEP[n] >= h ? 5.0 : 50.0;
    residual.push_back((h - LSTABLE.HSTAR[n]) / c - LSTABLE.SIGMA[n] / LSTABLE.WIDTH[n] - leak);
    sum += std::fabs(LSTABLE.SIGMA[n] / LSTABLE.WIDTH[n] + leak);
  }
  for (double r : residual) worst = std::max(worst, std::fabs(r) / (sum / 15));
  EXPECT_NEAR(worst, error, 1e-5 + 1e-3 * error);

  // Nothing changed since the last test: no evaluation. A change of the
  // field, or of the time, and each control point is evaluated once.
  const auto evaluations = [](auto&& f) {
    const int before = MNEVALCOUNT();
    f();
    return MNEVALCOUNT() - before;
  };
  int converged = LFALSE;
  const auto test = [&] { LSEQCONV(converged, 1e-3); };
  const auto coefficients = [] {
    for (int n = 1; n <= 15; ++n) LSRESCOEF(1, n, n <= 12 ? LSKRESI : LSKMRES, 1);
  };
  EXPECT_EQ(evaluations(test), 0);
  aq::resetCaches();
  EXPECT_EQ(evaluations(test), 15);
  EXPECT_EQ(evaluations(coefficients), 0);
  MODELSTATE.TIME = 1.0;
  EXPECT_EQ(evaluations(coefficients), 15);
  EXPECT_EQ(evaluations(test), 0);
}

}  // namespace linesink_equations_test
