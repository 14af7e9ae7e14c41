// Fixture of the variable-strength area element tests: a fresh aquifer of
// one confined layer (T = 100), the VAREL module reset, polygons put into
// the polygon store, and the VAREL command run in-process.
#pragma once

#include <gtest/gtest.h>

#include <complex>
#include <string>
#include <vector>

#include "console/console_shell.h"
#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/entry.h"
#include "engine/command/fmt.h"
#include "engine/command/modelstate.h"
#include "engine/varel/va_internal.h"
#include "engine/varel/varel.h"
#include "tests/support/model_fixture.h"
#include "tests/support/polygons.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace varel_test {

using nuvek_test::kPi;
using nuvek_test::Lines;
using cd = std::complex<double>;

using nuvek_test::putPolygon;

// The refusal of a command that needs a polygon first.
constexpr const char* kNoPolygon = "+++A POLYGON MUST BE ENTERED PRIOR TO THIS COMMAND+++";

inline int rectangle(double x1, double y1, double x2, double y2, const std::string& key) {
  return putPolygon({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}, key);
}

class VarelTest : public nuvek_test::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    VARESET();
    // Confined: base 0, conductivity 1, thickness 100.
    addLayer(1, 1.0, 100.0, 0.0);
  }
  // Runs VAREL on the lines (RETU added) and returns what it wrote.
  static Lines varel(const Lines& lines) {
    return nuvek_test::runCommand(
        [] {
          int neq = MNMAXEQ(), nvec = 17503;
          VAREL(nv::workGridD(), neq, nv::workVecD(), nvec);
        },
        lines);
  }
  static double phi(cd z) {
    cd g, u;
    VAPOTGIVEN(g, 1, z);
    VAPOTUNKN(u, 1, z);
    return (g + u).real();
  }
  static cd discharge(cd z) {
    cd g, u;
    VADISGIVEN(g, 1, z);
    VADISUNKN(u, 1, z);
    return g + u;
  }
};

// True when the lines hold the block, in order and together.
inline bool holds(const Lines& out, const Lines& block) {
  return std::search(out.begin(), out.end(), block.begin(), block.end()) != out.end();
}

using nuvek_test::contains;
using nuvek_test::count;

}  // namespace varel_test
