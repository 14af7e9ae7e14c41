// Varels added the shell's way take part in the model as those of the
// command do: a resistance polygon added through the add routines solves to
// the closed form of a uniform rectangle, and the shell's set-up gateway
// gives a given-strength polygon its strength.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "engine/aquifer/field.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/workarrays.h"
#include "engine/varel/va_internal.h"
#include "engine/varel/varel.h"
#include "tests/areas/area_fixture.h"
#include "tests/solver/solver_fixture.h"

using namespace nuvek;

namespace {

using dcomplex = std::complex<double>;

class VarelShellSolve : public solver_test::SolverTest {
 protected:
  void SetUp() override {
    SolverTest::SetUp();
    VARESET();
    const std::vector<dcomplex> nodes = {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}};
    std::vector<EInt> key = {'S', 'Q'};
    const int count = 4, keylen = 2;
    BNPUTPOLY(nodes.data(), count, key.data(), keylen);
    square_ = BNNPOLY();
    console_shell::takeLines();
  }
  void add(int kind, double value, double head) {
    const int c = VAADDCONT(1, square_, 1, kind);
    std::array<int, 16> label;
    label.fill(' ');
    double res = value, u = 0.0;
    VAADDVAREL(kind, 1, 1, 1, 0, c, {0, 0}, 0, 0.3, 1.0, res, u, u, head, u, value, label.data());
  }
  static void setUp() {
    int neq = MNMAXEQ(), nvec = 17503;
    VASETUPGUI(nv::workGridD(), neq, nv::workVecD(), nvec);
  }
  int square_ = 0;
};

// T = 100, reference head 20 at (0, 1000); one resistance point (c = 200,
// H = 24) at the centre of the square: c sigma = h - H there, with
// h = h_ref + sigma (U(zc) - U(z_ref))/T and U the closed-form potential of
// a uniform square of unit strength.
TEST_F(VarelShellSolve, ResistancePolygonAddedByTheShellSolvesToTheClosedForm) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  add(VAKRESIST, 200.0, 24.0);
  // The shell runs the set-up through its gateway after adding.
  setUp();
  run({"SOLV"});
  const auto U = [](dcomplex z) { return ar_test::rectanglePotential(-100, 100, -100, 100, z); };
  const double sigma = (20.0 - 24.0) / (200.0 - (U({0, 0}) - U({0, 1000})) / 100.0);
  EXPECT_NEAR(VAGETCONTSTR(1), sigma, 1e-6 * std::fabs(sigma));
  EXPECT_NEAR(FEHEADD(1, {0, 0}), 21.83794, 5e-6);
  EXPECT_NEAR(200.0 * FELEAKD(1, 1, {0, 0}, 0.0), FEHEADD(1, {0, 0}) - 24.0, 1e-7);
}

TEST_F(VarelShellSolve, TheShellsSetUpGivesAGivenPolygonItsStrength) {
  solver_test::layer(1, 10, 10, 0, 20, {0, 1000});
  add(VAKGIVEN, 0.002, 0.0);
  EXPECT_EQ(VAGETCONTSTR(1), 0.0);
  setUp();
  EXPECT_NEAR(VAGETCONTSTR(1), 0.002, 1e-12);
  EXPECT_NEAR(FELEAKD(1, 1, {30, -40}, 0.0), 0.002, 1e-12);
  EXPECT_NEAR(FELEAKD(1, 1, {300, 0}, 0.0), 0.0, 1e-12);
}

}  // namespace
