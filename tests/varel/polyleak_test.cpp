// The leakage of the varel polygons through a polygon of the polygon store
// against the areas of the overlaps and against quadrature of the strength,
// and the series routine of the phreatic-storage store.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/numeric/quadrature.h"
#include "tests/varel/varel_fixture.h"

using namespace nuvek;

namespace varel_test {
namespace {

class VarelPolyLeak : public VarelTest {};

// The integral of s over the rectangle [x1, x2] x [y1, y2] by Gauss-Legendre
// panels cut at the given abscissae and ordinates, so that the kinks of
// |zeta - zv| lie on panel edges.
template <class Strength>
double rectIntegral(double x1, double y1, double x2, double y2, std::vector<double> xs, std::vector<double> ys,
                    Strength s) {
  static const nmtest::GaussLegendre rule(20);
  const auto cuts = [](double a, double b, std::vector<double> c) {
    c.push_back(a);
    c.push_back(b);
    c.erase(std::remove_if(c.begin(), c.end(), [&](double t) { return t < a || t > b; }), c.end());
    std::sort(c.begin(), c.end());
    std::vector<double> fine;
    for (std::size_t i = 0; i + 1 < c.size(); ++i)
      for (int k = 0; k < 8; ++k) fine.push_back(c[i] + (c[i + 1] - c[i]) * k / 8.0);
    fine.push_back(b);
    return fine;
  };
  const std::vector<double> cx = cuts(x1, x2, std::move(xs)), cy = cuts(y1, y2, std::move(ys));
  long double sum = 0.0L;
  for (std::size_t px = 0; px + 1 < cx.size(); ++px)
    for (std::size_t py = 0; py + 1 < cy.size(); ++py) {
      const double hx = cx[px + 1] - cx[px], hy = cy[py + 1] - cy[py];
      if (hx <= 0.0 || hy <= 0.0) continue;
      for (std::size_t i = 0; i < rule.x.size(); ++i)
        for (std::size_t j = 0; j < rule.x.size(); ++j) {
          const double x = cx[px] + hx * (static_cast<double>(rule.x[i]) + 1.0) / 2.0;
          const double y = cy[py] + hy * (static_cast<double>(rule.x[j]) + 1.0) / 2.0;
          sum += rule.w[i] * rule.w[j] * (hx / 2.0) * (hy / 2.0) * s(cd(x, y));
        }
    }
  return static_cast<double>(sum);
}

// A constant-strength element of strength sigma on (0,0)..(100,60): the
// leakage through a polygon is sigma times the area they share.
TEST_F(VarelPolyLeak, ConstantStrengthElementTimesTheSharedArea) {
  const double sigma = 0.002;
  const int R = rectangle(0, 0, 100, 60, "R");
  varel({"POLY R", "GIVE CONS", "50 30 0.002"});
  ASSERT_EQ(VAGETNCONST(), 1);
  const int around = rectangle(-50, -50, 200, 100, "AROUND");
  const int half = rectangle(50, -50, 200, 100, "HALF");
  const int inside = rectangle(10, 10, 30, 20, "INSIDE");
  const int apart = rectangle(300, 0, 400, 60, "APART");
  // Two teeth of a comb whose back lies above the element: two pieces.
  const int comb = putPolygon({{-10, -10}, {20, -10}, {20, 70}, {80, 70}, {80, -10}, {110, -10}, {110, 80}, {-10, 80}},
                              "COMB");
  const struct {
    int polygon;
    double area;
  } cases[] = {{R, 6000.0}, {around, 6000.0}, {half, 3000.0}, {inside, 200.0}, {apart, 0.0}, {comb, 2400.0}};
  for (const auto& c : cases) EXPECT_NEAR(VAPOLYLEAK(c.polygon), sigma * c.area, 1e-9) << c.polygon;
  // Each piece is drawn as it is taken: the comb's two rectangles.
  console_shell::state().recordDrawing = true;
  console_shell::state().drawing.clear();
  VAPOLYLEAK(comb);
  int moves = 0, draws = 0;
  for (const auto& l : console_shell::state().drawing) {
    moves += l.rfind("move ", 0) == 0;
    draws += l.rfind("draw ", 0) == 0;
  }
  console_shell::state().recordDrawing = false;
  console_shell::state().drawing.clear();
  EXPECT_EQ(moves, 2);
  EXPECT_EQ(draws, 8);
  // A number that names no polygon encloses nothing.
  EXPECT_EQ(VAPOLYLEAK(0), 0.0);
  EXPECT_EQ(VAPOLYLEAK(BNNPOLY() + 1), 0.0);
}

// Given varels: the integral of s(z) = s0 + sum a_v |z - z_v| / P over the
// shared area, by quadrature; two polygons add up.
TEST_F(VarelPolyLeak, GivenVarelsAgainstQuadrature) {
  rectangle(0, 0, 100, 60, "R");
  rectangle(200, 0, 260, 60, "S");
  // The first point lies a hair above the line of the upper side of the
  // piece of WIN, beyond the side's end: sqrt((t - X)^2 + Y^2) + (t - X)
  // cancels to 0 there unless the logarithm is taken in its stable form.
  varel({"EXAC", "POLY R", "GIVE", "10 45.000000001 0.001", "80 20 0.003", "50 50 -0.002", "30 40 0.0005", "POLY S", "GIVE",
         "210 10 0.002", "250 30 0.001", "220 50 0.004"});
  ASSERT_EQ(VATABLE.ngiven, 7);
  const auto strength = [](int c, int first, int last, double P) {
    return [=](cd z) {
      double q = VAGETCONTSTR(c);
      for (int v = first; v <= last; ++v) {
        cd zv;
        VAGETXY(zv, v);
        q += VAGETSTR(v) * std::abs(z - zv) / P;
      }
      return q;
    };
  };
  const auto sR = strength(1, 1, 4, 320.0), sS = strength(2, 5, 7, 240.0);
  const std::vector<double> xR = {10, 80, 50, 30}, yR = {45.000000001, 20, 50, 40};
  const std::vector<double> xS = {210, 250, 220}, yS = {10, 30, 50};
  const int win = rectangle(30, 10, 230, 45, "WIN");
  const double want = rectIntegral(30, 10, 100, 45, xR, yR, sR) + rectIntegral(200, 10, 230, 45, xS, yS, sS);
  EXPECT_NEAR(VAPOLYLEAK(win), want, 1e-10 * std::fabs(want) + 1e-12);
  const int whole = rectangle(-10, -10, 300, 70, "WHOLE");
  const double total = rectIntegral(0, 0, 100, 60, xR, yR, sR) + rectIntegral(200, 0, 260, 60, xS, yS, sS);
  EXPECT_NEAR(VAPOLYLEAK(whole), total, 1e-10 * std::fabs(total));
  // Two triangles that split R along its diagonal share it out.
  const int upper = putPolygon({{-10, -6}, {110, 66}, {-10, 66}}, "UPPER");
  const int lower = putPolygon({{-10, -6}, {110, -6}, {110, 66}}, "LOWER");
  const double r = rectIntegral(0, 0, 100, 60, xR, yR, sR);
  const double a = VAPOLYLEAK(upper), b = VAPOLYLEAK(lower);
  EXPECT_NEAR(a + b, r, 1e-10 * std::fabs(r));
  EXPECT_GT(std::fabs(a), 0.05 * std::fabs(r));
  EXPECT_GT(std::fabs(b), 0.05 * std::fabs(r));
  // The basis terms integrate to their net discharges (sum a_v Q_v = the
  // polygons' net discharge less the uniform part).
  double q = 0.0;
  for (int c = 1; c <= 2; ++c) {
    q += VAGETCONTSTR(c) * VAGETCONTQ(c);
    for (int i = 1; i <= VAGETNPTSCONT(c); ++i) q += VAGETSTR(VAPOINTVAREL(i, c)) * VAGETPTQ(VAPOINTINDEX(i, c));
  }
  EXPECT_NEAR(VAPOLYLEAK(whole), q, 1e-10 * std::fabs(q));
}

// A polygon entered after a reset carries no strength of the model before
// it until it is solved.
TEST_F(VarelPolyLeak, ANewPolygonCarriesNoStrengthOfAnEarlierModel) {
  const int R = rectangle(0, 0, 100, 60, "R");
  varel({"POLY R", "RESI", "50 30 200 24"});
  VASETCONTSTR(1, 0.004);
  ASSERT_NEAR(VAPOLYLEAK(R), 0.004 * 6000.0, 1e-9);
  VARESET();
  varel({"POLY R", "RESI", "50 30 200 24"});
  EXPECT_EQ(VAGETCONTSTR(1), 0.0);
  EXPECT_EQ(VAPOLYLEAK(R), 0.0);
  EXPECT_EQ(VALEAKUNKN(1, 1, cd(50, 30), 0.0), 0.0);
}

TEST_F(VarelPolyLeak, MultiplesOfAPoint) {
  cd values[4];
  double out = 0.0;
  VAMULTIPLES(7.0, 8.0, cd(1.5, -2.0), out, values, 4);
  EXPECT_EQ(out, 3.0);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(values[k - 1], cd(1.5 * k, -2.0 * k)) << k;
  // No entries asked: only the real part's double.
  VAMULTIPLES(0.0, 0.0, cd(-0.25, 9.0), out, values, 0);
  EXPECT_EQ(out, -0.5);
  EXPECT_EQ(values[0], cd(1.5, -2.0));
}

}  // namespace
}  // namespace varel_test
