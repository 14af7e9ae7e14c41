// The state of the check module and small helpers of its listings.
#include <algorithm>
#include <cstring>

#include "engine/aquifer/aquifer.h"
#include "engine/check/check.h"
#include "engine/check/check_internal.h"
#include "engine/command/fmt.h"
#include "engine/command/common.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/command/start.h"

namespace nuvek {

NV_CONSTINIT CkState CKSTATE;

namespace ck {

bool clampRange(int n, int& first, int& last, std::string_view what) {
  if (n < first) {
    errorLine("+++START ADDRESS OUT OF RANGE, THERE ARE " + fmt::iw(n, 6) + " SUCH " + std::string(what) + "+++");
    if (n == 0) return false;
    first = n;
  }
  if (n < last) {
    errorLine("+++END ADDRESS OUT OF RANGE, THERE ARE " + fmt::iw(n, 6) + " SUCH " + std::string(what) + "+++");
    last = n;
  }
  return true;
}

void trimRange(int c, int& first, int& last, int& set) {
  if (c < first) first = 0;
  last = std::min(last, c);
  if (first == 0 || last == 0) set = LFALSE;
}

void rangeNeeded(int& needRange) {
  if (!nv::isTrue(needRange)) return;
  errorLine("+++YOU MUST SET THE RANGE FIRST+++");
  needRange = LFALSE;
}

int activeLayer() {
  int layer = MNACTLAYER();
  if (!nv::isLayer(layer)) AQCLAMPLAYER(layer);
  return layer;
}

void readLayer(int& layer) {
  int n = layer;
  if (pr::wordExists(2)) PRGETI(n, 2);
  if (nv::isTrue(PARSESTATE.ILLEGAL)) return;
  AQCHKLAYER(n);
  layer = n;
}

std::string label16(const char* text) { return std::string(text, 16); }

}  // namespace ck

}  // namespace nuvek
