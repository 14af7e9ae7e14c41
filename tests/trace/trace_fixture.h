// Fixture of the tracing tests: one confined layer (conductivity 10,
// thickness 10, base 0, porosity 0.3) whose potential is lifted far above
// the confined limit, a window of 400 by 400, and helpers that add uniform
// flow and wells, set the step lengths, and trace a pathline in-process.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "console/console_shell.h"
#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/modelstate.h"
#include "engine/elements/droots.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/wells.h"
#include "engine/output/draw.h"
#include "engine/trace/section.h"
#include "engine/trace/trace.h"
#include "tests/support/model_fixture.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace trace_test {

using nuvek_test::Lines;
constexpr double kPi = 3.14159265358979323846;
constexpr double kK = 10.0, kH = 10.0, kN = 0.3;

// The state of a particle.
struct Particle {
  float x = 0.0f, y = 0.0f, z = 5.0f, sh = 0.0f, s3 = 0.0f, t = 0.0f, c = 1.0f;
};

class TraceTest : public nuvek_test::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    addLayer(1, kK, kH, 0.0, kN);
    // A constant that keeps the layer confined over the whole window.
    RFTABLE.CONST[0] = 1.0e4f;
    aq::resetCaches();
    steps(0.1f, 2.0f);
  }

  // Uniform flow of discharge q0 per unit width towards the angle (degrees).
  static void uniform(float q0, float degrees) {
    const float a = static_cast<float>(degrees * kPi / 180.0);
    GVDATA.UNIFQ0[0] = q0;
    GVDATA.UNIFDIR[0] = degrees;
    GVDATA.UNIFQU[0] = {std::cos(a), -std::sin(a)};
    aq::resetCaches();
  }

  // A well of given discharge (positive extracts).
  static void well(double x, double y, double q, double r) {
    static EInt blank[16] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    int layer = 1, m = 1, kind = WLKGIVEN;
    dcomplex z(x, y);
    WLADDWELL(layer, m, kind, z, r, q, blank);
    aq::resetCaches();
  }

  // Fixed step lengths: the defaults of the window leave them alone.
  static void steps(float minStep, float maxStep) {
    TraceSettings& s = TRACESETTINGS;
    s.MINSTEP = minStep;
    s.MAXSTEP = maxStep;
    s.MINSTEPSET = s.MAXSTEPSET = LTRUE;
    s.NEIGHBORHOOD = 2.0f * minStep;
    s.NEIGHBORSET = LTRUE;
    s.LOOPDIST = 0.1f * minStep;
    s.LOOPDISTSET = LTRUE;
  }

  // Fills the element tables and traces one pathline; returns the console
  // lines it wrote.
  static Lines trace(Particle& p) {
    int status = 0;
    TRFILL(status);
    EXPECT_EQ(status, 0);
    console_shell::takeLines();
    TRTRACE(p.x, p.y, p.z, p.sh, p.s3, p.t, p.c);
    return console_shell::takeLines();
  }
};

inline bool contains(const Lines& out, const std::string& line) {
  for (const auto& l : out)
    if (l == line) return true;
  return false;
}

}  // namespace trace_test
