// Newton-Raphson root search: roots of a table of functions, failure where
// there is none, the start modes, and the table printed on failure.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/numeric/numeric.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace {

using nuvek_test::Lines;

std::vector<double> g_args;  // every argument FUNC was called with

double linear(const double& x) {
  g_args.push_back(x);
  return 2.0 * x - 1.0;
}
double cubic(const double& x) {
  g_args.push_back(x);
  return x * x * x - 2.0;
}
double steep(const double& x) {
  g_args.push_back(x);
  return std::atan(10.0 * (x - 0.95));
}
double cosine(const double& x) {
  g_args.push_back(x);
  return std::cos(x);
}
double noroot(const double& x) {
  g_args.push_back(x);
  return x * x + 1.0;
}
double rising(const double& x) {
  g_args.push_back(x);
  return std::exp(x);
}
// Flat (zero derivative) below 0.6, then a root at 0.7.
double flat(const double& x) {
  g_args.push_back(x);
  return x < 0.6 ? -1.0 : x - 0.7;
}
// Undefined below 0.4, then a root at 0.8.
double undefinedBelow(const double& x) {
  g_args.push_back(x);
  return x < 0.4 ? std::numeric_limits<double>::quiet_NaN() : x - 0.8;
}
double exactQuarter(const double& x) {
  g_args.push_back(x);
  return x - 0.25;
}

class Newton : public nuvek_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_args.clear();
  }
  double solve(NMNEWTFUNC f, double xmin, double xmax, double tol, double x0, int mode, int maxit) {
    ierr_ = 99;
    return NMNEWTON(f, xmin, xmax, tol, x0, mode, maxit, ierr_);
  }
  int ierr_ = 99;
};

TEST_F(Newton, FindsTheRootsOfATableOfFunctions) {
  const struct {
    NMNEWTFUNC f;
    double xmin, xmax, x0, root;
  } cases[] = {
      {linear, 0.0, 1.0, 0.1, 0.5},
      {cubic, 0.0, 3.0, 2.5, std::cbrt(2.0)},
      {cubic, 0.0, 3.0, 0.3, std::cbrt(2.0)},  // first step leaves the interval
      {steep, 0.0, 1.0, 0.1, 0.95},            // overshoots past XMAX, restarts
      {cosine, 0.0, 3.0, 0.2, std::acos(0.0)},
  };
  for (const auto& c : cases) {
    const double tol = 1e-9;
    const double x = solve(c.f, c.xmin, c.xmax, tol, c.x0, 0, 50);
    EXPECT_EQ(ierr_, 0) << c.root;
    EXPECT_NEAR(x, c.root, 10 * tol * (c.xmax - c.xmin)) << c.root;
  }
  EXPECT_TRUE(output().empty());
}

TEST_F(Newton, LinearFunctionConvergesOnTheSecondStep) {
  const double x = solve(linear, 0.0, 1.0, 1e-6, 0.9, 0, 20);
  EXPECT_EQ(ierr_, 0);
  EXPECT_NEAR(x, 0.5, 1e-12);
  EXPECT_EQ(g_args.size(), 4u);  // two steps, each a value and a difference
}

TEST_F(Newton, DifferenceStepAndStartModes) {
  // Forward difference inside, backward difference within h of XMAX.
  const double tol = 1e-3, h = tol * 2.0;
  solve(linear, 0.0, 2.0, tol, 0.3, 0, 20);
  EXPECT_DOUBLE_EQ(g_args[1], 0.3 + h);
  g_args.clear();
  solve(linear, 0.0, 2.0, tol, 2.0 - h / 2, 0, 20);
  EXPECT_DOUBLE_EQ(g_args[1], 2.0 - h / 2 - h);
  // MODE 1 (and 3) start at 0.5 whatever X0 holds.
  for (const int mode : {1, 3}) {
    g_args.clear();
    solve(cubic, 0.0, 3.0, 1e-9, 2.9, mode, 20);
    EXPECT_EQ(g_args[0], 0.5);
  }
  // Other modes resume at the start value kept from the previous call.
  g_args.clear();
  solve(linear, 0.0, 1.0, 1e-9, 0.3, 0, 20);
  g_args.clear();
  solve(linear, 0.0, 1.0, 1e-9, 0.9, 4, 20);
  EXPECT_EQ(g_args[0], 0.3);
}

TEST_F(Newton, ReportsFailureWhereThereIsNoRoot) {
  // Steps used up (a minimum above zero) or restarts used up (steps that
  // always leave the interval): the last iterate, and no table below MODE 2.
  for (const NMNEWTFUNC f : {noroot, rising}) {
    g_args.clear();
    solve(f, -1.0, 1.0, 1e-8, 0.3, 0, 10);
    EXPECT_EQ(ierr_, -1);
    EXPECT_LE(g_args.size(), 2u * 11 + 2);
  }
  EXPECT_TRUE(output().empty());
}

TEST_F(Newton, PrintsTwentyValuesOnFailureWithModeTwo) {
  solve(noroot, -1.0, 1.0, 1e-8, 0.3, 2, 10);
  EXPECT_EQ(ierr_, -1);
  const Lines out = output();
  ASSERT_EQ(out.size(), 22u);
  EXPECT_EQ(out[0], "PRINTOUT OF 20 FUNCTION VALUES IN NEWTON-RAPHSON ROUTINE");
  EXPECT_EQ(out[1], "      X          FUNCTION");
  for (int k = 1; k <= 20; ++k) {
    const std::string& line = out[1 + k];
    ASSERT_EQ(line.size(), 28u) << line;
    const double x = std::strtod(line.substr(0, 14).c_str(), nullptr);
    const double f = std::strtod(line.substr(14, 14).c_str(), nullptr);
    const double xk = -1.0 + (k - 1) * 2.0 / 19;
    // Six significant digits: 0.dddddd in the E form.
    EXPECT_NEAR(x, xk, 5e-6 * std::fabs(xk) + 1e-12) << line;
    EXPECT_NEAR(f, xk * xk + 1.0, 5e-6 * (xk * xk + 1.0)) << line;
    EXPECT_NE(line.find('E'), std::string::npos);
  }
}

TEST_F(Newton, NarrowIntervalIsSearchedNotAssumed) {
  // The tolerance is relative to the interval: a narrow interval is searched
  // like any other, and gives a root only where there is one.
  double x = solve(linear, 0.4999, 0.5002, 0.01, 0.5001, 0, 20);
  EXPECT_EQ(ierr_, 0);
  EXPECT_NEAR(x, 0.5, 1e-9);
  solve(linear, 0.7, 0.7005, 0.01, 0.7002, 0, 20);
  EXPECT_EQ(ierr_, -1);
  // No interval, or no positive tolerance: failure, without calling FUNC.
  g_args.clear();
  x = solve(linear, 0.5, 0.5, 1e-6, 0.5, 0, 20);
  EXPECT_EQ(ierr_, -1);
  EXPECT_EQ(x, 0.5);
  solve(linear, 1.0, 0.0, 1e-6, 0.5, 0, 20);
  EXPECT_EQ(ierr_, -1);
  solve(linear, 0.0, 1.0, 0.0, 0.5, 0, 20);
  EXPECT_EQ(ierr_, -1);
  EXPECT_TRUE(g_args.empty());
}

TEST_F(Newton, FlatOrUndefinedStretchesRestartTheSearch) {
  // A zero derivative or an undefined value gives no step: the search starts
  // again nearer the other end instead of carrying a NaN along.
  double x = solve(flat, 0.0, 1.0, 1e-8, 0.2, 0, 20);
  EXPECT_EQ(ierr_, 0);
  EXPECT_NEAR(x, 0.7, 1e-7);
  x = solve(undefinedBelow, 0.0, 1.0, 1e-8, 0.1, 0, 20);
  EXPECT_EQ(ierr_, 0);
  EXPECT_NEAR(x, 0.8, 1e-7);
  // Flat everywhere: restarts used up, a failure with a finite iterate.
  x = solve(
      [](const double& v) {
        g_args.push_back(v);
        return 3.0;
      },
      0.0, 1.0, 1e-8, 0.2, 0, 8);
  EXPECT_EQ(ierr_, -1);
  EXPECT_TRUE(std::isfinite(x));
}

TEST_F(Newton, StartAtAnExactRootIsASuccess) {
  const double x = solve(exactQuarter, 0.0, 1.0, 1e-6, 0.25, 0, 20);
  EXPECT_EQ(ierr_, 0);
  EXPECT_EQ(x, 0.25);
}

}  // namespace
