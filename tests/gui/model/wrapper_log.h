// The calls of some engine wrappers, as the model library makes them: the
// test program is linked with each of these wrappers wrapped (GNU ld's
// --wrap), so that a call is written down and then made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace model_test {

// "svresetall", "cureset", "wlclear", "wladdwell <layer> <layers> <kind> <x> <y>",
// "wladdtwell <layer> <x> <y>", "wlsetcur <value>", "mnsetlayerq <layer>",
// "mnleakbndsetq <upper>", "plsetcolour <colour>", "pldraw <x> <y> <pen>".
std::vector<std::string>& WrapperLog();

// The work of the engine's placing of string data points, as the wrappers
// count it: element shapes made (FTRANcuelementshape), points placed
// (FTRANculocatepoints, each of its points) and the elements each was
// placed among, since the program started.
struct PlacingCalls {
  std::uint64_t shapes = 0, places = 0, visits = 0;
  PlacingCalls operator-(const PlacingCalls& o) const {
    return {shapes - o.shapes, places - o.places, visits - o.visits};
  }
};
PlacingCalls& Placing();

}  // namespace model_test
