// Fixture of the aquifer tests: a fresh aquifer, reference table, given flow
// and polygon store in every test, and helpers to build zones.
#pragma once

#include <gtest/gtest.h>

#include <complex>
#include <string>
#include <vector>

#include "console/console_shell.h"
#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/bridge.h"
#include "engine/command/entry.h"
#include "engine/command/shell.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace aquifer_test {

using nuvek_test::Lines;

inline void freshModel() {
  BNRESET();
  AQRESET();
  ResetRf();
  GVRESET();
  AQZONES.NPOLYCHOSEN = 0;
  AQZONES.POLYEVER = 0;
  AQZONES.CONSTON = -1;
  AQCOMMAND = {0, 0.0, 0.0};
  GRIDELEVSET = {0, 0.0f, 0, 0};
  aq::resetCaches();
}

class AquiferTest : public nuvek_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    freshModel();
  }

  // Stores an axis-parallel rectangle as a polygon; returns its number.
  static int rectangle(double x1, double y1, double x2, double y2) {
    const dcomplex nodes[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    const EInt key[1] = {'r'};
    const int count = 4;
    const int keylen = 1;
    BNPUTPOLY(nodes, count, key, keylen);
    BNFINISH();
    return BNNPOLY();
  }

  // A zone of the layer on a rectangle, with its derived values set as the
  // zone rebuild would set them.
  static int zone(int layer, double x1, double y1, double x2, double y2, double k, double H, double b, double n) {
    const int poly = rectangle(x1, y1, x2, y2);
    const int z = AQADDZONE(layer, poly);
    AQZONES.K[z - 1] = k;
    AQZONES.H[z - 1] = H;
    AQZONES.B[z - 1] = b;
    AQZONES.N[z - 1] = n;
    return z;
  }

  // Runs the AQUIFER command on the lines (which should leave it) with the
  // engine's work arrays; returns the console lines it wrote.
  Lines aquifer(const Lines& l) {
    type(l);
    output();
    int neq = WKGRID_DIM;
    int nvec = WKVEC_LEN;
    AQUIFER(nv::workGridD(), neq, nv::workVecD(), nvec);
    return output();
  }

  // Console lines queued for the engine, and the lines it wrote.
  void lines(const Lines& l) { type(l); }
  Lines written() { return output(); }
};

using nuvek_test::contains;

}  // namespace aquifer_test
