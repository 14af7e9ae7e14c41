// The frame of the check loops and the state of the check module.
#include <cstring>

#include "engine/aquifer/aquifer.h"
#include "engine/check/check.h"
#include "engine/check/check_internal.h"
#include "engine/command/bridge.h"
#include "engine/command/files.h"
#include "engine/command/lineio.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/command/start.h"

NV_CONSTINIT CkState CKSTATE;

namespace ck {

void passStart(const Loop& loop, int& needRange) {
  if (loop.path != nullptr && !LTEST(GUREPLAYING()))
    GUSETENTRYPATH(loop.path, static_cast<int>(std::strlen(loop.path)));
  if (LTEST(PARSESTATE.MISSING)) errorLine(loop.missing);
  else if (LTEST(PARSESTATE.ILLEGAL)) errorLine(loop.illegal);
  if (LTEST(needRange)) {
    errorLine("+++YOU MUST SET THE RANGE FIRST+++");
    needRange = LFALSE;
  }
  PRCLEARFLAGS();
}

bool readKey(const char* keywords, int& key) {
  IOLINE(STREAM_INPUT, 1);
  PRTOKEN();
  PRCLEARFLAGS();
  PARSESTATE.BLANK = LFALSE;
  key = 0;
  PRKEYWORD(keywords, 1, key);
  return !LTEST(PARSESTATE.BLANK) && !flagged();
}

void showHelp(const char* name) {
  PRBLANKFILL(STRBUFLEN, STRBUF);
  const int n = static_cast<int>(std::strlen(name));
  std::memcpy(STRBUF, name, n);
  PARSESTATE.STRLEN = n;
  IOSHOWFILE(1);
}

void errorLine(std::string_view text) { IOMESSAGE(STREAM_ERROR, text); }

bool flagged() { return LTEST(PARSESTATE.MISSING) || LTEST(PARSESTATE.ILLEGAL); }

bool isLayer(int layer) { return layer >= 1 && layer <= AQMAXLAY; }

int activeLayer() {
  int layer = MNACTLAYER();
  if (!isLayer(layer)) AQCLAMPLAYER(layer);
  return layer;
}

std::string label16(const char* text) { return std::string(text, 16); }

}  // namespace ck
