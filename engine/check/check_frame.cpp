// The state of the check module and small helpers of its listings.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/aquifer/aquifer.h"
#include "engine/check/check.h"
#include "engine/check/check_internal.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/common.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/command/results.h"
#include "engine/command/start.h"
#include "engine/output/draw.h"

namespace nuvek {

// Runs the command loop that the check listings share and keeps the layers and ranges they list
// by. Loop::run enters once; each pass then reads a line, matches it, tries the shared commands
// and hands what is left to the loop's own command. A command refused for want of a range only
// raises a flag, which the next pass reports and clears. The range and layer helpers write through
// references into the caller's state, and a refused word leaves that state as it was.
NV_CONSTINIT CkState CKSTATE;

namespace ck {

// With n = 10, a typed 12..15 prints both messages and becomes 10..10.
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

// With c = 5 a range 3..9 becomes 3..5, while 7..9 gets first = 0, the mark for nothing left, and
// is unset.
void trimRange(int c, int& first, int& last, int& set) {
  if (c < first) first = 0;
  last = std::min(last, c);
  if (first == 0 || last == 0) set = LFALSE;
}

void readRange(const char* keywords, int (*count)(int kind), std::string_view what, int& kind,
               int& first, int& last, int& set) {
  // The words go into locals until all have passed, so a refusal keeps the earlier kind and range.
  int k = 0;
  PRKEYWORD(keywords, 2, k);
  if (nv::flagged() || k < 1) return;
  int nr1 = PRGETINT(3);
  int nr2 = pr::wordExists(4) ? PRGETINT(4) : nr1;
  if (nv::flagged()) return;
  if (!clampRange(count(k), nr1, nr2, what)) return;
  kind = k;
  first = nr1;
  last = nr2;
  set = LTRUE;
}

void readLayerKeepingRange(int& layer, int (*count)(int kind), int kind, int& first, int& last,
                           int& set) {
  // The count function is given only the kind and has to find the layer in shared state, so the
  // new layer must be stored before the trim asks for a count.
  readLayer(layer);
  trimRange(count(kind), first, last, set);
}

void readLeakySide(int& upper) {
  if (pr::wordExists(2)) {
    int value = 0;
    PRKEYWORD("ON OFF $", 2, value);
    if (nv::flagged() || value < 1) {
      PARSESTATE.MISSING = LTRUE;
      PARSESTATE.ILLEGAL = LTRUE;
    } else {
      upper = LOGICAL(value == 1);
    }
  }
  // Reached without a word 2, and after a refused one too; it then reports the side still in
  // force.
  io::message(STREAM_MESSAGES, nv::isTrue(upper)
                                   ? "BOUNDARY FOR LEAKY ELEMENTS SET TO THE UPPER BOUNDARY OF THE AQUIFER"
                                   : "BOUNDARY FOR LEAKY ELEMENTS SET TO THE LOWER BOUNDARY OF THE AQUIFER");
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
  // Reading and checking a copy leaves the loop's layer alone when the word is illegal.
  int n = layer;
  if (pr::wordExists(2)) PRGETI(n, 2);
  if (nv::isTrue(PARSESTATE.ILLEGAL)) return;
  AQCHKLAYER(n);
  layer = n;
}

namespace {

// Whether the word is one of the list's ("DISC BVAL $").
bool listed(std::string_view list, std::string_view word) {
  const int n = menu::keywordCount(list);
  for (int k = 1; k <= n; ++k)
    if (menu::keywordAt(list, k) == word) return true;
  return false;
}

}  // namespace

void Loop::run(Command own) const {
  enter();
  for (menu::Loop loop(frame_);;) {
    loop.read([this] {
      if (needed_ != nullptr) rangeNeeded(*needed_);
      banner_();
    });
    int key = 0;
    if (!menu::match(keywords_, key)) continue;
    const std::string_view word = menu::keywordAt(keywords_, key);
    if (word == "RETU") return;
    if (!shared(word)) own(key);
    nv::answerGiven();
  }
}

void Loop::enter() const {
  if (layer_ != nullptr)
    *layer_ = start_ == StartLayer::ACTIVE ? activeLayer() : std::min(AQNLAYERS(), nv::MAXLAYERS);
  pr::clearFlags();
  if (entry_ != nullptr) entry_();
}

bool Loop::shared(std::string_view word) const {
  if (rangeSet_ != nullptr && !nv::isTrue(*rangeSet_) && listed(ranged_, word)) {
    *needed_ = LTRUE;
    return true;
  }
  if (word == "PAGE") {
    PLBEGIN();
    return true;
  }
  if (word == "LAYE" && layerCommand_ == nullptr && layer_ != nullptr) {
    readLayer(*layer_);
    return true;
  }
  const struct {
    const char* word;
    Action action;
  } actions[] = {{"SUMM", summary_}, {"LAYO", layout_}, {"RANG", range_}, {"LAYE", layerCommand_}};
  for (const auto& a : actions) {
    // A command the loop has not registered falls through, in the end to the loop's own command.
    if (word != a.word || a.action == nullptr) continue;
    a.action();
    return true;
  }
  if (word == "HELP" && help_ != nullptr) {
    nv::showHelp(help_);
    return true;
  }
  return false;
}

std::string label16(const char* text) { return std::string(text, 16); }

std::string valueOrSingular(double v, int w, int d) {
  if (std::isfinite(v)) return fmt::pew(v, w, d);
  const std::string word = "SINGULAR";
  // At w = 13 the 8 letters get 5 blanks; at w = 8 or less one blank still parts the word from the
  // column before it.
  return std::string(static_cast<std::size_t>(std::max(w - static_cast<int>(word.size()), 1)), ' ') + word;
}

}  // namespace ck

}  // namespace nuvek
