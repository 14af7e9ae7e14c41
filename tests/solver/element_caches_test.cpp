// The sums of the line-sinks and of the wells keep their element constants
// between evaluations; an element entered or changed must reach the next
// head whichever family it belongs to, and whatever was evaluated before.
// Checked against closed forms (a well's logarithm, a line-sink's
// potential) and against the same model entered at once and solved fresh.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <string>
#include <vector>

#include "engine/aquifer/field.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/wells.h"
#include "tests/elements/linesinks_fixture.h"

using namespace nuvek;

namespace element_caches_test {

using ls_test::dcomplex;
using ls_test::Lines;
using ls_test::LsTest;
using ls_test::operator+;
using ls_test::PI;

constexpr double T = 100.0;  // k = 10, H = 10: confined throughout below

const Lines kAquifer = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "1000 0 20", "RETU"};

// Re of the potential of a line-sink of unit extraction from z1 to z2.
double lineSinkPhi(dcomplex z, dcomplex z1, dcomplex z2) {
  const double L = std::abs(z2 - z1);
  const dcomplex Z = (2.0 * z - z1 - z2) / (z2 - z1);
  auto term = [](dcomplex u) { return std::abs(u) < 1e-12 ? dcomplex(0, 0) : u * std::log(u); };
  return (L / (4 * PI) * (term(Z + 1.0) - term(Z - 1.0) + 2.0 * std::log((z2 - z1) / 2.0) - 2.0)).real();
}

// Re of the potential of a well of discharge Q at z0.
double wellPhi(dcomplex z, dcomplex z0, double q) { return q / (2 * PI) * std::log(std::abs(z - z0)); }

using Potential = std::function<double(dcomplex)>;

// Points away from every element below.
const std::vector<dcomplex> kPoints = {{30, 40}, {-200, 150}, {260, -170}, {-20, -300}, {400, 300}};

// The heads at the points; evaluating them builds the sums' constants.
std::vector<double> heads() {
  std::vector<double> h;
  for (const dcomplex& z : kPoints) h.push_back(solver_test::head(1, z));
  return h;
}

// Given wells and given line-sinks entered one family after the other, and
// a solved head line-sink moved, each after the heads were evaluated: the
// head differences between the points follow the sum of the closed forms of
// the elements as they stand. The first solve gives the head line-sink its
// strength and puts the heads near the reference head, in the confined
// range; the layer's constant, not solved again, cancels.
TEST_F(LsTest, ElementsEnteredAfterAnEvaluationCountAtOnce) {
  const dcomplex a(-300, 0), b(-200, 0), movedA(-300, -100), movedB(-250, 50);
  run(kAquifer + Lines{"LINE", "HEAD", "-300 0 -200 0 19.5", "RETU", "SOLV"});
  const double sigma = LSTABLE.SIGMA[0];
  ASSERT_GT(std::abs(sigma), 0.1);
  struct Step {
    Lines lines;
    Potential phi;  // the change of the potential
  };
  const std::vector<Step> steps = {
      {{"WELL", "GIVE", "0 0 50 0.1", "RETU"}, [](dcomplex z) { return wellPhi(z, {0, 0}, 50); }},
      {{"LINE", "GIVE", "-100 -50 100 -50 0.5", "RETU"},
       [](dcomplex z) { return 0.5 * lineSinkPhi(z, {-100, -50}, {100, -50}); }},
      {{"WELL", "GIVE", "150 100 -30 0.1", "RETU"}, [](dcomplex z) { return wellPhi(z, {150, 100}, -30); }},
      {{"LINE", "FCHA 1", "-300 -100 -250 50 19.5", "RETU"},
       [&](dcomplex z) { return sigma * (lineSinkPhi(z, movedA, movedB) - lineSinkPhi(z, a, b)); }},
      {{"LINE", "GIVE", "-50 200 50 260 0.8", "RETU"},
       [](dcomplex z) { return 0.8 * lineSinkPhi(z, {-50, 200}, {50, 260}); }},
      {{"WELL", "GIVE", "-150 -120 20 0.1", "RETU"}, [](dcomplex z) { return wellPhi(z, {-150, -120}, 20); }},
  };
  std::vector<Potential> changes = {[&](dcomplex z) { return sigma * lineSinkPhi(z, a, b); }};
  for (std::size_t s = 0; s < steps.size(); ++s) {
    SCOPED_TRACE(s);
    heads();
    run(steps[s].lines);
    changes.push_back(steps[s].phi);
    const std::vector<double> h = heads();
    for (std::size_t i = 1; i < kPoints.size(); ++i) {
      double expected = 0.0;
      for (const Potential& phi : changes) expected += (phi(kPoints[i]) - phi(kPoints[0])) / T;
      EXPECT_NEAR(h[i] - h[0], expected, 2e-5) << kPoints[i];
    }
  }
}

// Head elements entered and moved between solves, with the heads evaluated
// in between: the last solve meets every element's condition and gives the
// heads of the same model entered at once and solved fresh.
TEST_F(LsTest, HeadsAfterElementsChangedBetweenSolvesEqualAFreshSolve) {
  run(kAquifer + Lines{"LINE", "HEAD", "-100 -50 100 -50 18", "RETU", "SOLV"});
  heads();
  run({"WELL", "HEAD", "50 100 17 0.2", "RETU"});
  heads();
  run({"LINE", "HEAD", "-80 200 80 220 19", "FCHA 1", "-100 -60 100 -40 18.5", "RETU"});
  heads();
  run({"SOLV"});
  const std::vector<double> changed = heads();
  // The conditions: the head at each line-sink's midpoint and at the well's
  // screen.
  EXPECT_NEAR(solver_test::head(1, {0, -50}), 18.5, 1e-4);
  EXPECT_NEAR(solver_test::head(1, {0, 210}), 19.0, 1e-4);
  EXPECT_NEAR(solver_test::head(1, {50.2, 100}), 17.0, 1e-4);

  solver_test::freshModel();
  LSRESET();
  run(kAquifer + Lines{"LINE", "HEAD", "-100 -60 100 -40 18.5", "-80 200 80 220 19", "RETU", "WELL", "HEAD",
                       "50 100 17 0.2", "RETU", "SOLV"});
  const std::vector<double> fresh = heads();
  for (std::size_t i = 0; i < kPoints.size(); ++i) EXPECT_NEAR(changed[i], fresh[i], 1e-6) << kPoints[i];
}

}  // namespace element_caches_test
