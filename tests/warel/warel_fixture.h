// Fixture of the well-area element tests: a fresh aquifer of one layer
// (T = 100), a square polygon "SQ" of the given half width, and helpers to run
// the WARE command in-process.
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
#include "engine/warel/besselwells.h"
#include "engine/warel/warel.h"
#include "tests/support/model_fixture.h"
#include "tests/support/polygons.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace warel_test {

using nuvek_test::Lines;
using cd = std::complex<double>;

// Appends a polygon with the key; its number.
using nuvek_test::putPolygon;

inline int square(double half, const std::string& key) {
  return putPolygon({{-half, -half}, {half, -half}, {half, half}, {-half, half}}, key);
}

class WarelTest : public nuvek_test::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    addLayer(1, 1.0, 100.0, 0.0);
  }
  // Runs WARE on the lines (RETU is added) and returns what it wrote.
  Lines ware(const Lines& lines) {
    return nuvek_test::runCommand(
        [] {
          int neq = MNMAXEQ(), nvec = 17503;
          WAREL(nv::workGridD(), neq, nv::workVecD(), nvec);
        },
        lines);
  }
  static double phi(int layer, cd z) {
    cd w;
    WAPOT(w, layer, z);
    return w.real();
  }
};

using nuvek_test::contains;
using nuvek_test::count;

}  // namespace warel_test
