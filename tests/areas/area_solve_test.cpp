// Solves with area elements: the strengths meet the conditions at the
// control points (a resistance element against its closed form, a leaky
// element between two layers, a multi-resistance element that switches its
// pair), the equation count, the convergence lines, the control listing,
// and a dry control point.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/areas/areas.h"
#include "engine/command/fmt.h"
#include "tests/areas/area_fixture.h"

using namespace nuvek;

namespace {

using ar_test::ArTest;
using ar_test::dcomplex;
using ar_test::Lines;
using ar_test::scomplex;

const std::vector<dcomplex> kSquare = {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}};

double U(dcomplex z) { return ar_test::rectanglePotential(-100, 100, -100, 100, z); }

// The numbers of a listing row.
std::vector<double> numbers(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> v;
  std::string word;
  while (in >> word) {
    try {
      v.push_back(std::stod(word));
    } catch (...) {
    }
  }
  return v;
}

// The rows after the heading line `heading` up to the next line without
// numbers.
std::vector<std::vector<double>> rowsAfter(const Lines& out, const std::string& heading) {
  std::vector<std::vector<double>> rows;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i].find(heading) == std::string::npos) continue;
    for (std::size_t j = i + 2; j < out.size(); ++j) {
      const auto v = numbers(out[j]);
      if (v.size() < 5) break;
      rows.push_back(v);
    }
    break;
  }
  return rows;
}

// T = kH = 100, confined; reference head 20 at (0, 1000); one resistance
// element (c = 200, H = 24) on the top of the square. The condition at the
// centre, c sigma = h - H with h = h_ref + sigma (U(zc) - U(z_ref))/T, gives
// sigma in closed form.
TEST_F(ArTest, ResistanceElementAgainstItsClosedForm) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  ASSERT_EQ(add(2, 1, kSquare, "200 24"), 1);
  const Lines out = run({"SOLV"});
  EXPECT_TRUE(ar_test::contains(out, "WELLS,LINE-SINKS,ARELS     0     0     1")) << testing::PrintToString(out);
  EXPECT_TRUE(ar_test::contains(out, "RESISTANCE ELEMENTS WITH GIVEN HEAD:"));
  const double T = 100.0, href = 20.0, c = 200.0, H = 24.0;
  const dcomplex zref(0, 1000), zc(0, 0);
  const double sigma = (href - H) / (c - (U(zc) - U(zref)) / T);
  EXPECT_NEAR(sigma, -0.0108103, 5e-8);
  EXPECT_NEAR(ARTABLE.ARSIGMA[0], sigma, 2e-6 * std::fabs(sigma));
  for (const dcomplex z : {dcomplex(0, 0), dcomplex(300, 0), dcomplex(50, -70)}) {
    SCOPED_TRACE(z);
    EXPECT_NEAR(solver_test::head(1, z), href + sigma * (U(z) - U(zref)) / T, 2e-5);
  }
  EXPECT_NEAR(href + sigma * (U(zc) - U(zref)) / T, 21.83794, 5e-6);
  EXPECT_NEAR(href + sigma * (U({300, 0}) - U(zref)) / T, 20.82802, 5e-6);
  // CHECK's LEAK at the centre is sigma; CHECK AREL CONT lists the residual.
  const Lines check = run({"CHEC", "LEAK 0 0", "AREL", "RANG RESI 1", "CONT", "RETU", "RETU"});
  bool leak = false;
  for (const auto& l : check)
    if (l.find(fmt::pew(ARTABLE.ARSIGMA[0], 13, 5)) != std::string::npos) leak = true;
  EXPECT_TRUE(leak) << testing::PrintToString(check);
  const auto rows = rowsAfter(check, "RESISTIVITY ELEMENTS WITH GIVEN HEAD  LAYER=    1 BOUNDARY= TOP");
  ASSERT_EQ(rows.size(), 1u) << testing::PrintToString(check);
  EXPECT_NEAR(rows[0][2], rows[0][3], 1e-4 * std::fabs(rows[0][3]));
  EXPECT_NEAR(rows[0][4], sigma, 1e-5 * std::fabs(sigma));
}

// A leaky element between two layers, driven by a well in the lower layer:
// c sigma = h(below) - h(above) at its control point.
TEST_F(ArTest, LeakyElementBetweenTwoLayers) {
  solver_test::layer(1, 10, 10, 10, 25, {0, 1000});
  solver_test::layer(2, 5, 10, 0, 25, {0, 1000});
  solver_test::givenWell(2, {30, 20}, 0.2, 50.0);
  ASSERT_EQ(add(4, 1, kSquare, "500", 1, 1), 1);
  ASSERT_EQ(add(2, 2, {{-50, -300}, {50, -300}, {50, -200}, {-50, -200}}, "100 24", 2), 2);
  const Lines out = run({"ITER 0.0001 10"});
  EXPECT_TRUE(ar_test::contains(out, "LEAKY ELEMENTS :")) << testing::PrintToString(out);
  const double sigma = ARTABLE.ARSIGMA[0];
  EXPECT_GT(std::fabs(sigma), 1e-4);
  const dcomplex zc(0, 0);
  const double below = solver_test::head(2, zc), above = solver_test::head(1, zc);
  EXPECT_NEAR(500.0 * sigma, below - above, 1e-4 * std::fabs(below - above));
  // The bottom resistance element of layer 2: c sigma = H - h.
  const dcomplex z2(0, -250);
  EXPECT_NEAR(100.0 * ARTABLE.ARSIGMA[1], 24.0 - solver_test::head(2, z2), 1e-4);
  // Every kind's control listing shows the residual equal to c times the leakage.
  const Lines check = run({"CHEC", "CONT", "RETU"});
  for (const std::string heading : {"LEAKY ELEMENTS;  LAYER=    1 BOUNDARY= BOTTOM",
                                    "RESISTIVITY ELEMENTS WITH GIVEN HEAD  LAYER=    2 BOUNDARY= BOTTOM"}) {
    const auto rows = rowsAfter(check, heading);
    ASSERT_EQ(rows.size(), 1u) << heading << testing::PrintToString(check);
    EXPECT_NEAR(rows[0][2], rows[0][3], 2e-4 * std::fabs(rows[0][3]) + 1e-6) << heading;
  }
}

// A multi-resistance element starts from (c2, H2) because its separating
// head lies below its first estimate, and ends with (c1, H1) once the head
// at its control point has dropped below the separating head.
TEST_F(ArTest, MultiResistanceElementSwitchesItsPair) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  ASSERT_EQ(add(3, 1, kSquare, "200 50 22 24 21"), 1);
  run({"ITER 0.00001 1"});
  // One pass: pair 2 (the estimate is H1 = 24, above S = 22).
  const double T = 100.0;
  const double sigma2 = (20.0 - 21.0) / (50.0 - (U({0, 0}) - U({0, 1000})) / T);
  EXPECT_NEAR(ARTABLE.ARSIGMA[0], sigma2, 1e-5 * std::fabs(sigma2));
  const Lines out = run({"ITER 0.00001 20"});
  const double h = solver_test::head(1, {0, 0});
  ASSERT_LT(h, 22.0);
  EXPECT_NEAR(200.0 * ARTABLE.ARSIGMA[0], h - 24.0, 1e-4);
  EXPECT_TRUE(ar_test::contains(out, "MULTI-RESISTANCE ELEMENTS WITH GIVEN HEAD:"));
  const Lines check = run({"CHEC", "AREL", "RANG MRES 1", "CONT", "RETU", "RETU"});
  const auto rows = rowsAfter(check, "MULTI-RESISTANCE ELEMENTS WITH GIVEN HEAD  LAYER=    1 BOUNDARY= TOP");
  ASSERT_EQ(rows.size(), 1u) << testing::PrintToString(check);
  EXPECT_NEAR(rows[0][2], rows[0][3], 1e-4 * std::fabs(rows[0][3]));
}

// A control point whose head estimate lies below the base has no
// transmissivity: the pass fails with its message, nothing is divided by 0.
TEST_F(ArTest, DryControlPointFailsThePass) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  ASSERT_EQ(add(2, 1, kSquare, "200 -5"), 1);
  const Lines out = run({"SOLV"});
  EXPECT_EQ(ar_test::count(out, "+++Error constructing equations for area elements; T=0+++"), 1)
      << testing::PrintToString(out);
  EXPECT_FALSE(ar_test::contains(out, "SOLVING      1 EQUATIONS"));
  EXPECT_EQ(ARTABLE.ARSIGMA[0], 0.0f);
  EXPECT_TRUE(std::isfinite(solver_test::head(1, {0, 0})));
}

// Unknowns: resistance and multi-resistance elements of the aquifer's
// layers and leaky elements of its separating boundaries.
TEST_F(ArTest, EquationCount) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  ASSERT_EQ(add(1, 1, kSquare, "0.001"), 1);
  EXPECT_EQ(ARNEQN(), 0);
  ASSERT_EQ(add(2, 1, kSquare, "200 24", 2), 2);
  ASSERT_EQ(add(3, 1, kSquare, "200 50 22 24 23"), 3);
  EXPECT_EQ(ARNEQN(), 2);
  // A leaky element of boundary 1 adds layer 2 and counts with it.
  ASSERT_EQ(add(4, 1, kSquare, "100", 1, 1), 4);
  EXPECT_EQ(AQNLAYERS(), 2);
  EXPECT_EQ(ARNEQN(), 3);
}

}  // namespace
