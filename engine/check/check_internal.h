// Small helpers of the check module's listings.
#pragma once

#include <string>
#include <string_view>

#include "engine/command/common.h"
#include "engine/command/menu.h"

namespace nuvek {

namespace ck {

// Where a check loop's layer comes from at each entry.
enum class StartLayer {
  ACTIVE,  // the model's active layer
  LAYERS,  // the model's number of layers
};

// One level-2 check loop, described by what sets it apart from the others:
// its frame (entry path and refusal lines), keyword list and banner, and
// which of the commands that every loop shares in the same way it has.
// run() does the passes on the shared menu frame: the refusal of the line
// before and a range asked for before it was set, the banner, the line read
// and matched; then RETU returns, and the shared commands are done by the
// frame:
//
//   HELP  shows the loop's help file
//   PAGE  starts a new drawing
//   SUMM, LAYO, RANG  call the loop's summary, layout and range commands
//   LAYE  calls the loop's layer command, or reads the loop layer (readLayer)
//
// A command of the loop's ranged list, given before the range is set, only
// raises the range-needed flag. Every other command goes to the loop's own
// command, with its position in the keyword list. Everything the frame
// calls reads and writes the family's tables: a check loop keeps its layer,
// range and settings there.
//
//   ck::Loop(kFrame, kKeywords, banner)
//       .help("ZyLsChck.hlp")
//       .layer(C.LSLAYER, ck::StartLayer::ACTIVE)
//       .summary(LSSUMM)
//       .range(range)
//       .needsRange(C.LSRANGESET, C.LSNEEDRANGE, "DISC ENDS BVAL $")
//       .run(command);
class Loop {
 public:
  using Action = void (*)();
  using Command = void (*)(int key);

  Loop(const menu::Frame& frame, const char* keywords, Action banner)
      : frame_(frame), keywords_(keywords), banner_(banner) {}

  Loop& help(const char* file) { return set(help_, file); }
  // The loop layer, set at each entry.
  Loop& layer(int& layer, StartLayer start) {
    start_ = start;
    return set(layer_, &layer);
  }
  Loop& summary(Action a) { return set(summary_, a); }
  Loop& layout(Action a) { return set(layout_, a); }
  Loop& layerCommand(Action a) { return set(layerCommand_, a); }
  Loop& range(Action a) { return set(range_, a); }
  // The commands of the list ranged ("DISC BVAL $") need a set range:
  // without one they only raise the range-needed flag, which the next pass
  // reports.
  Loop& needsRange(const int& set, int& needed, const char* ranged) {
    rangeSet_ = &set;
    needed_ = &needed;
    ranged_ = ranged;
    return *this;
  }
  // What else the loop does at each entry, after the layer is set and the
  // parser's flags are cleared.
  Loop& onEntry(Action a) { return set(entry_, a); }

  // The passes until RETU.
  void run(Command own) const;

 private:
  template <class T>
  Loop& set(T& member, T value) {
    member = value;
    return *this;
  }
  void enter() const;
  bool shared(std::string_view word) const;

  menu::Frame frame_;
  const char* keywords_;
  Action banner_;
  const char* help_ = nullptr;
  int* layer_ = nullptr;
  StartLayer start_ = StartLayer::ACTIVE;
  Action summary_ = nullptr;
  Action layout_ = nullptr;
  Action layerCommand_ = nullptr;
  Action range_ = nullptr;
  const int* rangeSet_ = nullptr;
  int* needed_ = nullptr;
  const char* ranged_ = "$";
  Action entry_ = nullptr;
};

using nv::errorLine;
// A listing asked for before its range was set: the refusal, reported at
// the next pass after the refusal of the line before; the flag is cleared.
void rangeNeeded(int& needRange);
// The model's active layer, clamped to 1..6 (with the clamp's message)
// should it name no layer, so that it never indexes past a table.
int activeLayer();
// LAYE n of a check loop: n from word 2 when present; unless the word was
// refused, checked (and clamped) as a layer and made the loop's layer.
void readLayer(int& layer);
// A typed range NR1..NR2 held to the n elements of its kind: the start and
// end messages ("... THERE ARE n SUCH <what>+++") and the clamped ends;
// false when there is no element to list.
bool clampRange(int n, int& first, int& last, std::string_view what);
// The kept range after a change of layer: trimmed to the c elements of its
// kind there, and unset when nothing of it is left.
void trimRange(int c, int& first, int& last, int& set);
// RANG of an element check: the kind keyword of the list (word 2) and
// NR1 [NR2] (words 3, 4) held to count(kind) elements; the range is kept
// (kind, first, last, set) only when every word was read and something is
// left to list.
void readRange(const char* keywords, int (*count)(int kind), std::string_view what, int& kind,
               int& first, int& last, int& set);
// LAYE of an element check: the loop's layer as readLayer reads it, and the
// kept range trimmed to that layer's count of its kind.
void readLayerKeepingRange(int& layer, int (*count)(int kind), int kind, int& first, int& last,
                           int& set);
// LKUP [ON/OFF]: whether leaky elements count on the upper boundary (word 2
// sets it; another word raises the parser's flags), then which it is.
void readLeakySide(int& upper);
// A 16-character label as it stands in a table.
std::string label16(const char* text);
// A listed value in its exponent field (1PEw.d), or, when it is not finite
// (a discharge at an end of a line element, where the field is singular),
// the word SINGULAR right-aligned in the same width.
std::string valueOrSingular(double v, int w, int d);

}  // namespace ck

}  // namespace nuvek
