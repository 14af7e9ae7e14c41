// Small helpers of the check module's listings.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/command/common.h"

namespace nuvek {

namespace ck {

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
void readRange(const char* keywords, const std::function<int(int)>& count, std::string_view what, int& kind,
               int& first, int& last, int& set);
// LAYE of an element check: the loop's layer as readLayer reads it, and the
// kept range trimmed to that layer's count of its kind.
void readLayerKeepingRange(int& layer, const std::function<int(int)>& count, int kind, int& first, int& last,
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
