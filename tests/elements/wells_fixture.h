// Fixture of the well tests: a fresh aquifer (one layer unless a test adds
// more) and an empty well table in every test, and helpers to run the WELL
// command and to read the table.
#pragma once

#include <gtest/gtest.h>

#include <complex>
#include <cstring>
#include <string>
#include <vector>

#include "console/console_shell.h"
#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/bridge.h"
#include "engine/command/fmt.h"
#include "engine/command/modelstate.h"
#include "engine/elements/wells.h"
#include "tests/support/model_fixture.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace wells_test {

using nuvek_test::Lines;

// The WELL menu's banners and prompts as the console shows them.
inline std::string layerField(int layer) { return "\\\\\\  Module=WELL; Layer=  " + fmt::iw(layer, 4); }
inline Lines mainBanner(int layer) {
  return {layerField(layer) + "  Level=1    Routine=INPUT             ///",
          "<HELP><LAYER>(I)<GIVEN><HEAD><MULTI>(nlayers)<TWELL><SYIELD>(SY)",
          "<DRAW>(<ON>/<OFF>)<RETURN><RESET><FACTOR>(F)<SBFAR>(R)"};
}
inline Lines givenBanner(int layer) {
  return {layerField(layer) + "  Level=1    Routine=WELL GIVEN        ///", "(XW,YW,Q),[RADIUS][[LABEL]]<COMMAND>"};
}
inline Lines headBanner(int layer) {
  return {layerField(layer) + "  Level=1    Routine=WELL HEAD         ///", "(XW,YW,HEAD,RADIUS)[[LABEL]]<COMMAND>"};
}
inline Lines multiBanner(int layer) {
  return {layerField(layer) + "  Level=1   Routine=WELL MULTI-AQUIFER///", "(XW,YW,Q,RADIUS)[[LABEL]]<COMMAND>"};
}
inline Lines transientBanner(int layer) {
  return {layerField(layer) + "  Level=1    Routine=WELL TRANSIENT    ///", "(XW,YW[[LABEL]] OR </><COMMAND>"};
}

// Sets layer L's properties (conductivity k, thickness H, base b) and its
// reference point.
inline void layer(int L, double k, double H, double b, double refHead = 0.0, dcomplex ref = {1.0e6, 0.0}) {
  int n = L;
  AQCHKLAYER(n);
  AQPUTLAYER(L, b, k, H, 0.3, LTRUE);
  PutRfPoint(L, refHead, ref, LTRUE);
  aq::resetCaches();
}

class WellTest : public nuvek_test::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    layer(1, 10.0, 10.0, 0.0, 20.0);
  }
  // Runs the WELL command on the lines (RETU is added) and returns what it
  // wrote, the echo of the typed lines included.
  Lines well(const Lines& lines) { return nuvek_test::runCommand(WELL, lines); }

  static std::string label(int slot) { return std::string(WLTABLE.LABEL[slot - 1], WLLABELLEN); }
  static std::string blank() { return std::string(WLLABELLEN, ' '); }
};

using nuvek_test::contains;
using nuvek_test::count;

}  // namespace wells_test
