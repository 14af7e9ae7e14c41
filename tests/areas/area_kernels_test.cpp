// The area elements' corners, geometry, potential, discharge and leakage
// against closed forms, quadrature and their own differential conditions.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "engine/areas/areas.h"
#include "tests/areas/area_fixture.h"

using namespace nuvek;

namespace {

using ar_test::ArTest;
using ar_test::dcomplex;
using ar_test::PI;
using ar_test::kRect;
using ar_test::scomplex;

scomplex omega(const scomplex& z, int n) {
  scomplex u;
  AROMEGAUNIT(u, z, n);
  return u;
}

// The corner ordering: counter-clockwise, longest side first; the convexity
// test on the ordered corners.
TEST_F(ArTest, CornerOrderAndConvexity) {
  struct Case {
    std::vector<scomplex> in, out;
    bool convex;
  };
  const Case cases[] = {
      // A clockwise unit square is reversed; all sides equal: side 1 stays.
      {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}, true},
      // A clockwise 4 x 1 rectangle: reversed, then its first long side leads.
      {{{0, 0}, {0, 1}, {4, 1}, {4, 0}}, {{0, 0}, {4, 0}, {4, 1}, {0, 1}}, true},
      {{{0, 0}, {4, 0}, {4, 1}, {0, 1}}, {{0, 0}, {4, 0}, {4, 1}, {0, 1}}, true},
      // Arrowhead with its corner mean inside: counter-clockwise, side 3 first.
      {{{0, 0}, {2, 1}, {4, 0}, {2, 4}}, {{4, 0}, {2, 4}, {0, 0}, {2, 1}}, false},
      // The dart whose corner mean lies outside it is counter-clockwise too
      // (its signed area is 4) and keeps that orientation.
      {{{0, 0}, {2, 3}, {4, 0}, {2, 4}}, {{4, 0}, {2, 4}, {0, 0}, {2, 3}}, false},
      // The same dart entered clockwise comes out the same.
      {{{2, 4}, {4, 0}, {2, 3}, {0, 0}}, {{4, 0}, {2, 4}, {0, 0}, {2, 3}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in[1]);
    std::vector<scomplex> w = c.in;
    ARCORNERS(w.data());
    EXPECT_EQ(w, c.out);
    EXPECT_EQ(nv::isTrue(ARCONVEX(w.data())), c.convex);
  }
}

TEST_F(ArTest, GeometryOfTheRectangle) {
  const int n = add(1, 1, kRect, "1");
  ASSERT_EQ(n, 1);
  const int i = n - 1;
  EXPECT_EQ(ARTABLE.ARW3[i], scomplex(1.0f, 0.5f));
  EXPECT_EQ(ARTABLE.ARW4[i], scomplex(0.0f, 0.5f));
  EXPECT_EQ(ARTABLE.ARLCEN[i], scomplex(0.5f, 0.25f));
  EXPECT_NEAR(std::abs(ARTABLE.ARE2[i]), 0.0, 1e-7);
  EXPECT_NEAR(std::abs(ARTABLE.ARE3[i] - scomplex(1.0f, 0.0f)), 0.0, 1e-7);
  EXPECT_NEAR(std::abs(ARTABLE.ARE4[i]), 0.0, 1e-7);
  EXPECT_FLOAT_EQ(ARTABLE.ARA2[i], 0.0f);
  EXPECT_FLOAT_EQ(ARTABLE.ARA3[i], 1.0f);
  EXPECT_NEAR(ARTABLE.ARSCALE[i], 1.0 / PI, 1e-7);
  EXPECT_EQ(ARTABLE.ARZCTRL[i], scomplex(1.0f, 0.5f));
  // The far-field coefficients: a_k = -(2/k) times the integral of (w - c)^k
  // over the local rectangle [0,1] x [0,1/2]; odd ones vanish by symmetry.
  for (int k = 1; k <= ARNFAR; ++k) {
    const dcomplex w[4] = {{0, 0}, {1, 0}, {1, 0.5}, {0, 0.5}};
    const auto m = ar_test::overQuad(w, [k](std::complex<long double> z) {
      return std::pow(z - std::complex<long double>(0.5L, 0.25L), k);
    }, 12, 2);
    const dcomplex expected = -2.0 / k * dcomplex(static_cast<double>(m.real()), static_cast<double>(m.imag()));
    EXPECT_NEAR(std::abs(dcomplex(ARTABLE.ARFAR[i][k - 1]) - expected), 0.0, 1e-7) << k;
  }
  EXPECT_NEAR(ARTABLE.ARFAR[i][1].real(), -1.0 / 32.0, 1e-8);
}

// Re U against the closed form of the rectangle, inside, on the sides, at
// the corners, near and far (both sides of the far-field distance).
TEST_F(ArTest, PotentialOfTheRectangleAgainstItsClosedForm) {
  ASSERT_EQ(add(1, 1, kRect, "1"), 1);
  const dcomplex points[] = {{1, 0.5}, {1, 0},   {3, -0.5}, {20, 3},  {0, 0},      {2, 1},    {0.3, 0.9},
                             {-1, -1}, {2, 0.5}, {4, 0.5},  {4.1, 0.5}, {1, 2.2}, {-0.5, 0.7}};
  for (const dcomplex& z : points) {
    SCOPED_TRACE(z);
    const double expected = ar_test::rectanglePotential(0, 2, 0, 1, z);
    const scomplex u = omega(nv::narrow(z), 1);
    EXPECT_NEAR(u.real(), expected, 2e-6 * (1.0 + std::fabs(expected)));
  }
  EXPECT_NEAR(ar_test::rectanglePotential(0, 2, 0, 1, {1, 0.5}), -0.4268983, 5e-8);
  EXPECT_NEAR(ar_test::rectanglePotential(0, 2, 0, 1, {20, 3}), 0.7192356, 5e-8);
  // The stream function at the centre and at corner (0, 0).
  EXPECT_NEAR(omega({1, 0.5}, 1).imag(), -1.0, 2e-6);
  EXPECT_NEAR(omega({0, 0}, 1).imag(), 3.1761067, 4e-6);
}

// A general quadrilateral against quadrature of (1/2 pi) ln|z - zeta| dA.
TEST_F(ArTest, PotentialOfAGeneralQuadrilateralAgainstQuadrature) {
  const std::vector<dcomplex> quad = {{1, 1}, {6, 2}, {5, 5}, {2, 4}};
  const int n = add(1, 1, quad, "1");
  ASSERT_EQ(n, 1);
  const dcomplex* c = nullptr;
  dcomplex w[4];
  for (int k = 0; k < 4; ++k) w[k] = nv::widen(ARTABLE.ARZCORNER[0][k]);
  c = w;
  const double area = 0.5 * std::fabs((w[2] - w[0]).real() * (w[3] - w[1]).imag() -
                                      (w[2] - w[0]).imag() * (w[3] - w[1]).real());
  const double side = std::abs(w[1] - w[0]);
  const dcomplex points[] = {{3.5, 3}, {2, 2}, {10, 1}, {30, -20}, {0, 0}, {5.5, 3.5}, {7, 4}};
  for (const dcomplex& z : points) {
    SCOPED_TRACE(z);
    const auto integral = ar_test::overQuad(c, [&](std::complex<long double> zeta) {
      const std::complex<long double> d = std::complex<long double>(z.real(), z.imag()) - zeta;
      return std::complex<long double>(0.5L * std::log(std::norm(d)), 0.0L);
    }, 16, 24);
    const double expected = static_cast<double>(integral.real()) / (2 * PI) - area / (2 * PI) * std::log(side);
    EXPECT_NEAR(omega(nv::narrow(z), 1).real(), expected, 3e-6 * (1.0 + std::fabs(expected)));
  }
}

// The discharge against -(1/2 pi) integral dA/(z - zeta) outside and against
// central differences of the potential everywhere; Laplacian 1 inside, 0
// outside; continuity across a side.
TEST_F(ArTest, DischargeAgainstQuadratureDifferencesAndLaplacian) {
  const std::vector<dcomplex> quad = {{1, 1}, {6, 2}, {5, 5}, {2, 4}};
  ASSERT_EQ(add(1, 1, quad, "1"), 1);
  dcomplex w[4];
  for (int k = 0; k < 4; ++k) w[k] = nv::widen(ARTABLE.ARZCORNER[0][k]);
  for (const dcomplex z : {dcomplex(8, 3), dcomplex(-3, 7), dcomplex(40, 10)}) {
    SCOPED_TRACE(z);
    const auto integral = ar_test::overQuad(w, [&](std::complex<long double> zeta) {
      return 1.0L / (std::complex<long double>(z.real(), z.imag()) - zeta);
    }, 16, 8);
    const dcomplex expected = -dcomplex(static_cast<double>(integral.real()), static_cast<double>(integral.imag())) /
                              (2 * PI);
    EXPECT_NEAR(std::abs(dcomplex(ARDISCHUNIT(nv::narrow(z), 1)) - expected), 0.0, 2e-6 * (1 + std::abs(expected)));
  }
  // Qx - i Qy = -dPhi/dx + i dPhi/dy, inside and outside; the Laplacian of
  // Phi is 1 inside and 0 outside.
  const double h = 0.02;
  auto phi = [](double x, double y) { return static_cast<double>(omega(nv::narrow(dcomplex(x, y)), 1).real()); };
  struct Case {
    dcomplex z;
    double laplacian;
  };
  for (const Case& c : {Case{{3.5, 3}, 1.0}, Case{{4, 2.5}, 1.0}, Case{{7, 3}, 0.0}, Case{{2, 6}, 0.0}}) {
    SCOPED_TRACE(c.z);
    const double x = c.z.real(), y = c.z.imag();
    const double dx = (phi(x + h, y) - phi(x - h, y)) / (2 * h), dy = (phi(x, y + h) - phi(x, y - h)) / (2 * h);
    const dcomplex W = ARDISCHUNIT(nv::narrow(c.z), 1);
    EXPECT_NEAR(W.real(), -dx, 2e-3);
    EXPECT_NEAR(W.imag(), dy, 2e-3);
    const double H = 0.1;
    const double lap = (phi(x + H, y) + phi(x - H, y) + phi(x, y + H) + phi(x, y - H) - 4 * phi(x, y)) / (H * H);
    EXPECT_NEAR(lap, c.laplacian, 0.02);
  }
  // Across side 1 (from (6,2) to (5,5) after ordering, or any side): the
  // discharge and the potential change continuously.
  const dcomplex mid = (w[1] + w[2]) / 2.0, normal = (w[2] - w[1]) * dcomplex(0, -1) / std::abs(w[2] - w[1]);
  const dcomplex a = mid + 1e-5 * normal, b = mid - 1e-5 * normal;
  EXPECT_NEAR(std::abs(dcomplex(ARDISCHUNIT(nv::narrow(a), 1)) - dcomplex(ARDISCHUNIT(nv::narrow(b), 1))), 0.0, 1e-3);
  EXPECT_NEAR(omega(nv::narrow(a), 1).real(), omega(nv::narrow(b), 1).real(), 1e-4);
}

// The switches of the potential: the corner radius RARTOL and the far-field
// distance RARFAR join the forms on both sides of them; at a corner the
// discharge is finite.
TEST_F(ArTest, PotentialIsContinuousAtTheCornerRadiusAndTheFarDistance) {
  ASSERT_EQ(add(1, 1, kRect, "1"), 1);
  const float tol = ARTABLE.RARTOL;
  for (const scomplex corner : {scomplex(0, 0), scomplex(2, 0), scomplex(2, 1), scomplex(0, 1)}) {
    SCOPED_TRACE(corner);
    for (const scomplex dir : {scomplex(0.6f, 0.8f), scomplex(-0.6f, 0.8f), scomplex(0.6f, -0.8f)}) {
      // The corner form is the corner's value: it joins the general form to
      // within the corner radius times the gradient.
      const scomplex in = corner + 0.999f * tol * dir, out = corner + 1.001f * tol * dir;
      const float gradient = std::abs(ARDISCHUNIT(out, 1));
      EXPECT_NEAR(omega(in, 1).real(), omega(out, 1).real(), 1.5f * tol * gradient);
      EXPECT_NEAR(omega(in, 1).real(), ar_test::rectanglePotential(0, 2, 0, 1, nv::widen(in)), 1.5f * tol * gradient);
      EXPECT_NEAR(omega(corner, 1).real(), ar_test::rectanglePotential(0, 2, 0, 1, nv::widen(corner)), 2e-6);
    }
    const scomplex w = ARDISCHUNIT(corner, 1);
    EXPECT_TRUE(std::isfinite(w.real()) && std::isfinite(w.imag()));
  }
  // |Z - c| = RARFAR in local units (|d| = 2) about the local centre.
  const scomplex centre(1.0f, 0.5f);
  for (const scomplex dir : {scomplex(1, 0), scomplex(0, 1), scomplex(-0.8f, 0.6f)}) {
    const float r = 2.0f * ARTABLE.RARFAR;
    const scomplex near = centre + 0.9999f * r * dir, far = centre + 1.0001f * r * dir;
    for (const scomplex z : {near, far})
      EXPECT_NEAR(omega(z, 1).real(), ar_test::rectanglePotential(0, 2, 0, 1, nv::widen(z)), 3e-6);
  }
}

// The sums of a layer: top adds, bottom subtracts, leaky elements count in
// the layers on both sides of their boundary; the leakage and porosity of
// the elements that contain a point.
TEST_F(ArTest, SumsLeakageAndPorosityBySideAndBoundary) {
  solver_test::layer(1, 10, 10, 10, 20, {0, 1000});
  solver_test::layer(2, 10, 10, 0, 20, {0, 1000});
  ASSERT_EQ(add(1, 1, kRect, "0.5", 1), 1);
  ASSERT_EQ(add(1, 1, kRect, "0.5", 2), 2);
  const scomplex z(1.3f, 0.4f), far(7.0f, 2.0f);
  scomplex s;
  AROMEGAGIVEN(s, 1, far);
  EXPECT_EQ(s, scomplex(0.0f, 0.0f));  // top and bottom cancel
  scomplex w;
  ARDISCHGIVEN(w, 1, far);
  EXPECT_EQ(w, scomplex(0.0f, 0.0f));
  // A leaky element of boundary 1: minus in layer 1, plus in layer 2.
  ASSERT_EQ(add(4, 1, kRect, "100 0.25", 1, 1), 3);
  ARTABLE.ARSIGMA[2] = 2.0f;
  AROMEGASOLVED(s, 1, far);
  EXPECT_NEAR(std::abs(s + 2.0f * omega(far, 3)), 0.0, 1e-6);
  AROMEGASOLVED(s, 2, far);
  EXPECT_NEAR(std::abs(s - 2.0f * omega(far, 3)), 0.0, 1e-6);
  ARDISCHSOLVED(w, 2, far);
  EXPECT_NEAR(std::abs(w - 2.0f * ARDISCHUNIT(far, 3)), 0.0, 1e-6);
  // Leakage through the top (M = L) and the bottom (M = L + 1) of layer 1.
  const float zero = 0.0f;
  EXPECT_FLOAT_EQ(ARLEAKGIVEN(1, 1, z, zero), 0.5f);
  EXPECT_FLOAT_EQ(ARLEAKGIVEN(1, 2, z, zero), 0.5f);
  EXPECT_FLOAT_EQ(ARLEAKGIVEN(1, 1, far, zero), 0.0f);
  EXPECT_FLOAT_EQ(ARLEAKSOLVED(1, 2, z, zero), 2.0f);
  EXPECT_FLOAT_EQ(ARLEAKSOLVED(2, 2, z, zero), 2.0f);
  EXPECT_FLOAT_EQ(ARLEAKSOLVED(1, 1, z, zero), 0.0f);
  // A point on the side counts as inside.
  EXPECT_FLOAT_EQ(ARLEAKGIVEN(1, 1, scomplex(2.0f, 0.5f), zero), 0.5f);
  // Porosity: the last containing leaky element of the boundary; a number
  // that names no separating boundary gives 0 (the aquifer passes 0).
  ASSERT_EQ(add(4, 1, {{1, 0}, {3, 0}, {3, 1}, {1, 1}}, "100 0.4", 1, 1), 4);
  struct Case {
    int boundary;
    scomplex z;
    float porosity;
  };
  for (const Case& c : {Case{-1, z, 0.4f}, Case{-1, scomplex(0.5f, 0.5f), 0.25f}, Case{-1, far, 0.0f},
                        Case{0, z, 0.0f}, Case{-6, z, 0.0f}, Case{1, z, 0.0f}, Case{-2, z, 0.0f}}) {
    SCOPED_TRACE(c.boundary);
    EXPECT_FLOAT_EQ(ARPOROSAT(c.boundary, c.z), c.porosity);
  }
}

// A counter-clockwise dart whose corner mean lies outside it withdraws like
// every other element: far away it is a well of its area.
TEST_F(ArTest, DartWithdrawsItsArea) {
  ASSERT_EQ(add(1, 1, {{0, 0}, {2, 3}, {4, 0}, {2, 4}}, "1"), 1);
  EXPECT_FALSE(nv::isTrue(ARTABLE.ARCONVEXF[0]));
  // Area and centroid of the polygon by the shoelace sums.
  const dcomplex v[4] = {{0, 0}, {2, 3}, {4, 0}, {2, 4}};
  double area = 0.0;
  dcomplex centroid(0.0, 0.0);
  for (int k = 0; k < 4; ++k) {
    const dcomplex a = v[k], b = v[(k + 1) % 4];
    const double cross = a.real() * b.imag() - b.real() * a.imag();
    area += cross / 2.0;
    centroid += (a + b) * cross / 6.0;
  }
  centroid /= area;
  ASSERT_NEAR(area, 2.0, 1e-12);
  const dcomplex z(60, 40);
  const dcomplex expected = -area / (2 * PI) / (z - centroid);
  const dcomplex w = ARDISCHUNIT(nv::narrow(z), 1);
  EXPECT_NEAR(std::abs(w - expected), 0.0, 5e-3 * std::abs(expected));
  EXPECT_LT(w.real() * (z - centroid).real(), 0.0);  // flow towards it
}

}  // namespace
