// The field of the variable-strength area elements on the boundary of their
// polygons: an areal strength gives a continuous potential and discharge,
// so a point on a side or at a vertex must take the limit of the values
// around it, in both modes, for the uniform term and the basis terms alike.
#include <cmath>

#include "tests/varel/varel_fixture.h"

using namespace nuvek;

namespace varel_test {
namespace {

// A non-convex polygon: an L whose inner corner (40, 40) is reflex.
const std::vector<cd> kL = {{0, 0}, {100, 0}, {100, 40}, {40, 40}, {40, 100}, {0, 100}};

struct Setting {
  const char* mode;
  double rzyt, node;  // the reset's tolerances, and the program start's
  bool constant;      // a constant-strength element instead of a varel with points
};

class VarelBoundary : public VarelTest {
 protected:
  // Lays the element on the L; its settings as given.
  static void lay(const Setting& s) {
    VARESET();
    putPolygon(kL, "LL");
    if (s.constant) {
      varel({s.mode, "POLY LL", "GIVE CONS", "20 20 0.001"});
    } else {
      varel({s.mode, "POLY LL", "GIVE", "20 20 0.001", "70 20 0.002", "20 70 0.0015"});
    }
    VARELSET.RZYT = s.rzyt;
    VARELSET.NODE = s.node;
  }
};

const Setting kSettings[] = {
    {"APPR", 1e-3, 1e-5, false}, {"EXAC", 1e-3, 1e-5, false}, {"APPR", 1e-5, 1e-10, false},
    {"EXAC", 1e-5, 1e-10, false}, {"EXAC", 1e-3, 1e-5, true},  {"APPR", 1e-5, 1e-10, true},
};

TEST_F(VarelBoundary, OnEverySideTheFieldIsTheLimitFromInside) {
  for (const Setting& s : kSettings) {
    lay(s);
    const size_t n = kL.size();
    for (size_t j = 0; j < n; ++j) {
      const cd a = kL[j], b = kL[(j + 1) % n];
      const double length = std::abs(b - a);
      const cd left = cd(0, 1) * (b - a) / length;
      for (double t : {0.1, 0.25, 0.5, 0.8}) {
        const cd on = a + t * (b - a);
        // The limit from inside: the linear extrapolation from two points
        // 1e-6 and 2e-6 side lengths inside.
        const double d = 1e-6 * length;
        const cd W = 2.0 * discharge(on + d * left) - discharge(on + 2.0 * d * left);
        const double P = 2.0 * phi(on + d * left) - phi(on + 2.0 * d * left);
        SCOPED_TRACE(testing::Message() << s.mode << " " << s.rzyt << (s.constant ? " constant " : " ") << on);
        EXPECT_NEAR(std::abs(discharge(on) - W), 0.0, 1e-6 * std::abs(W));
        EXPECT_NEAR(phi(on), P, 1e-9 * std::abs(W) * length);
      }
    }
  }
}

// At a vertex the field is the limit of the values around it: in directions
// across the inside angle (convex and reflex corners alike), the values at
// 1e-5 side lengths differ from the vertex's by no more than the field
// changes over that distance, and those at 1e-3, 2e-3 and 4e-3 side lengths
// extrapolate to it (the field near a corner goes as a + b t + c t ln t of
// the distance t).
TEST_F(VarelBoundary, AtEveryVertexTheFieldIsTheLimitOfTheValuesAroundIt) {
  for (const Setting& s : kSettings) {
    lay(s);
    const size_t n = kL.size();
    for (size_t k = 0; k < n; ++k) {
      const cd prev = kL[(k + n - 1) % n], v = kL[k], next = kL[(k + 1) % n];
      const cd in = (v - prev) / std::abs(v - prev), out = (next - v) / std::abs(next - v);
      double angle = std::arg(-in / out);
      if (angle <= 0.0) angle += 2.0 * kPi;
      const double L = std::min(std::abs(v - prev), std::abs(next - v)), d = 1e-5 * L;
      const cd Wv = discharge(v);
      const double Pv = phi(v);
      SCOPED_TRACE(testing::Message() << s.mode << " " << s.rzyt << (s.constant ? " constant " : " ") << v);
      ASSERT_TRUE(std::isfinite(Wv.real()) && std::isfinite(Wv.imag()));
      for (double f : {0.2, 0.5, 0.8}) {
        const cd z = v + d * out * std::polar(1.0, f * angle);
        EXPECT_NEAR(std::abs(discharge(z) - Wv), 0.0, 1e-3 * std::abs(Wv)) << f;
        EXPECT_NEAR(phi(z), Pv, 2.0 * std::abs(Wv) * d) << f;
        const cd u = out * std::polar(1.0, f * angle);
        const auto W = [&](double t) { return discharge(v + t * L * u); };
        const cd limit = 4.0 * W(1e-3) - 4.0 * W(2e-3) + W(4e-3);
        // The approximate mode's fitted sides hold the field to about 1e-4,
        // which the extrapolation magnifies.
        const double tolerance = std::string(s.mode) == "APPR" ? 1e-3 : 1e-4;
        EXPECT_NEAR(std::abs(limit - Wv), 0.0, tolerance * std::abs(Wv)) << f;
      }
    }
  }
}

// The square of the report: a constant-strength element on (0, 0)-(100, 100);
// on each side's midpoint the discharge is the limit from inside, extrapolated
// from 1 mm and 2 mm inside, in both modes.
TEST_F(VarelBoundary, SquareConstantElementOnItsSides) {
  for (const char* mode : {"APPR", "EXAC"}) {
    VARESET();
    rectangle(0.0, 0.0, 100.0, 100.0, "SQ");
    varel({mode, "POLY SQ", "GIVE CONS", "50 50 0.0009765625"});
    const cd mids[] = {{50, 0}, {100, 50}, {50, 100}, {0, 50}};
    for (const cd& on : mids) {
      const cd inward = (cd(50, 50) - on) / 50.0;
      const cd W = 2.0 * discharge(on + 0.001 * inward) - discharge(on + 0.002 * inward);
      EXPECT_NEAR(std::abs(discharge(on) - W), 0.0, 1e-6 * std::abs(W)) << mode << on;
      // By symmetry the flow crosses the side's midpoint straight.
      const cd along = cd(0, -1) * inward;
      EXPECT_NEAR((std::conj(discharge(on)) * along).real(), 0.0, 1e-6 * std::abs(W)) << mode << on;
    }
  }
}

}  // namespace
}  // namespace varel_test
