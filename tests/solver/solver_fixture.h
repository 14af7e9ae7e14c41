// Fixture of the solver tests: a fresh aquifer, reference table, given flow,
// well table and solution state in every test, helpers to build models, and
// the main menu run in-process over typed lines.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "console/console_shell.h"
#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/bridge.h"
#include "engine/command/entry.h"
#include "engine/command/lutable.h"
#include "engine/command/mainmenu.h"
#include "engine/command/modelstate.h"
#include "engine/elements/wells.h"
#include "engine/solver/solver.h"
#include "tests/support/model_fixture.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace solver_test {

using nuvek_test::Lines;

constexpr double PI = 3.14159265358979323846;

// The main menu's banner line at layer 1.
const std::string MAIN = "\\\\\\ Main Menu; Layer=   1 Level=0  Type <COMMAND> for Command Summary///";

inline void freshModel() {
  BNRESET();
  AQRESET();
  ResetRf();
  GVRESET();
  WLRESET();
  SVRESETALL();
  aq::resetCaches();
}

// Sets layer L's properties (conductivity k, thickness H, base b) and its
// reference point with its head.
inline void layer(int L, double k, double H, double b, double refHead, dcomplex ref) {
  int n = L;
  AQCHKLAYER(n);
  AQPUTLAYER(L, b, k, H, 0.3, LTRUE);
  PutRfPoint(L, refHead, ref, LTRUE);
  aq::resetCaches();
}

inline const EInt* noLabel() {
  static EInt codes[WLLABELLEN];
  for (EInt& c : codes) c = ' ';
  return codes;
}

inline void headWell(int L, dcomplex z, double radius, double head) {
  int layer = L, layers = 1, kind = WLKHEAD;
  WLADDWELL(layer, layers, kind, z, radius, head, noLabel());
}

inline void givenWell(int L, dcomplex z, double radius, double q) {
  int layer = L, layers = 1, kind = WLKGIVEN;
  WLADDWELL(layer, layers, kind, z, radius, q, noLabel());
}

inline void multiWell(int L, int m, dcomplex z, double radius, double q) {
  int layer = L, layers = m, kind = WLKMULTI;
  WLADDWELL(layer, layers, kind, z, radius, q, noLabel());
}

inline void transientWell(int L, dcomplex z, double radius, double q, double t0, double s) {
  int layer = L;
  WLADDTWELL(layer, z, radius, q, t0, s, noLabel());
}

// Head in layer L at the point, from the current solution.
inline double head(int L, dcomplex z) { return FEHEADD(L, z); }

// Whether the line is the progress display's: a row of dots headed by a
// count, or the empty line that closes the display.
inline bool isProgress(const std::string& line) {
  if (line.empty()) return true;
  // A count right-aligned in 4 characters, a blank, then dots.
  if (line.size() < 6 || line[4] != ' ') return false;
  const std::string count = line.substr(0, 4), dots = line.substr(5);
  return count.find_first_not_of(' ') != std::string::npos &&
         count.find_first_not_of(" 0123456789") == std::string::npos &&
         dots.find_first_not_of('.') == std::string::npos;
}

inline Lines withoutProgress(const Lines& lines) {
  Lines out;
  for (const auto& l : lines)
    if (!isProgress(l)) out.push_back(l);
  return out;
}

using nuvek_test::contains;
using nuvek_test::count;

class SolverTest : public nuvek_test::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    WLRESET();
    SVRESETALL();
    aq::resetCaches();
    MODELSTATE.ISTEP = 0;
  }
  // Runs the main loop over the typed lines (the console types STOP at
  // their end) and returns the console lines it wrote, without the rows of
  // the progress display.
  Lines run(const Lines& lines) { return withoutProgress(runMain(lines)); }
};

}  // namespace solver_test
