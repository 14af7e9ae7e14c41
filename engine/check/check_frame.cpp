// The state of the check module and small helpers of its listings.
#include <cstring>

#include "engine/aquifer/aquifer.h"
#include "engine/check/check.h"
#include "engine/check/check_internal.h"
#include "engine/command/common.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/command/start.h"

NV_CONSTINIT CkState CKSTATE;

namespace ck {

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
