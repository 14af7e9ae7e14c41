// The menu frame's steps.
#include "engine/command/menu.h"
#include "engine/command/results.h"

#include <cstring>

#include "engine/command/bridge.h"
#include "engine/command/lineio.h"
#include "engine/command/parse.h"

namespace nuvek {

namespace menu {

// Runs the steps that menus share: passStart reports the flags that the line before left in
// PARSESTATE and then clears them, readLine fills and tokenizes CMDLINE, and match turns word 1
// into a key.
void reportFlags(const Frame& frame) {
  if (nv::isTrue(PARSESTATE.MISSING)) io::message(STREAM_ERROR, frame.missing);
  else if (nv::isTrue(PARSESTATE.ILLEGAL)) io::message(STREAM_ERROR, frame.illegal);
}

void passStart(const Frame& frame) {
  if (frame.path != nullptr && !nv::isTrue(GUREPLAYING()))
    GUSETENTRYPATH(frame.path, static_cast<int>(std::strlen(frame.path)));
  reportFlags(frame);
  pr::clearFlags();
  nv::warnIfOutOfDate(frame.path != nullptr && frame.path[0] == '\0');
}

void readRaw() { IOLINE(STREAM_INPUT, 1); }

void tokenize() { PRTOKEN(); }

void readLine() {
  readRaw();
  tokenize();
}

bool match(const char* keywords, int& key) {
  PRKEYWORD(keywords, 1, key);
  return !nv::flagged() && !nv::isTrue(PARSESTATE.BLANK);
}

bool match(const char* const* lists, int n, int& key, int* results) {
  int before = 0;  // entries of the lists before list k
  for (int k = 0; k < n; ++k) {
    // A miss on the list before leaves the illegal flag set, which would hide a hit here; after a
    // miss on the last list it stays set for reportFlags.
    pr::clearFlags();
    PARSESTATE.BLANK = LFALSE;
    int result = 0;
    PRKEYWORD(lists[k], 1, result);
    if (results != nullptr) results[k] = result;
    if (!nv::isTrue(PARSESTATE.ILLEGAL)) {
      // With two entries in the first list, entry 1 of the second gives 2 + 1 = 3.
      key = before + result;
      break;
    }
    before += keywordCount(lists[k]);
  }
  return !nv::flagged() && !nv::isTrue(PARSESTATE.BLANK);
}

}  // namespace menu

}  // namespace nuvek
