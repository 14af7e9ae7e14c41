// Small helpers of the check module's listings.
#pragma once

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
// A 16-character label as it stands in a table.
std::string label16(const char* text);

}  // namespace ck

}  // namespace nuvek
