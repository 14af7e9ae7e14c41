// The base of the module fixtures.
#include "console/console_shell.h"
#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/common.h"
#include "engine/command/modelstate.h"
#include "tests/support/model_fixture.h"

using namespace nuvek;

namespace nuvek_test {

void ModelTest::SetUp() {
  EngineTest::SetUp();
  BNRESET();
  AQRESET();
  ResetRf();
  GVRESET();
  aq::resetCaches();
  MODELSTATE.LAYER = 1;
  MODELSTATE.TIME = 0.0;
  // Taken last and dropped, so that lines the resets may have written don't count as a test's
  // output.
  console_shell::takeLines();
}

void ModelTest::addLayer(int L, double k, double H, double base, double porosity) {
  // A copy goes to the check, so L reaches AQPUTLAYER unchanged.
  int n = L;
  AQCHKLAYER(n);
  // The base comes before k and H here, unlike in addLayer; all are doubles, so a swap would still
  // compile.
  AQPUTLAYER(L, base, k, H, porosity, LTRUE);
  aq::resetCaches();
}

}  // namespace nuvek_test
