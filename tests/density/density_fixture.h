// Fixture of the variable-density tests: the tracing tests' confined layer
// (conductivity 10, thickness 10, base 0, porosity 0.3), fresh density
// data, and helpers that add points, set a layer's kernel and fit.
#pragma once

#include <gtest/gtest.h>

#include <complex>
#include <string>
#include <vector>

#include "console/console_shell.h"
#include "engine/command/entry.h"
#include "engine/command/fmt.h"
#include "engine/density/density.h"
#include "tests/trace/trace_fixture.h"

using namespace nuvek;

namespace density_test {

using nuvek_test::Lines;

class DensityTest : public trace_test::TraceTest {
 protected:
  void SetUp() override {
    TraceTest::SetUp();
    VDDATA = VdData{};
    VDCOMMAND = VdCommand{};
    VDDATA.DBLETOL = 1.0e-6;
  }

  // A point of the layer through the shell's add operation.
  static void add(int layer, double x, double y, double z, double rho, bool off = false) {
    VDADDPOINT(layer, dcomplex(x, y), rho, z, off ? LTRUE : LFALSE);
  }
  // Sets a layer's scale and delta as HSCA and DELT do.
  static void kernel(int layer, double hs, double d) {
    VDDATA.HSCALE[layer - 1] = hs;
    VDDATA.HS2[layer - 1] = hs * hs;
    VDDATA.DELTA[layer - 1] = d;
    VDDATA.D2[layer - 1] = d * d;
  }
  // The fit of every marked layer through the shell's gateway; the lines it
  // wrote.
  static Lines fit() {
    console_shell::takeLines();
    GUVDDEFAULTS();
    return console_shell::takeLines();
  }
};

}  // namespace density_test
