// The calls of some engine wrappers, as the model library makes them: the
// test program is linked with each of these wrappers wrapped (GNU ld's
// --wrap), so that a call is written down and then made.
#pragma once

#include <string>
#include <vector>

namespace model_test {

// "svresetall", "wlclear", "wladdwell <layer> <layers> <kind> <x> <y>",
// "wladdtwell <layer> <x> <y>", "wlsetcur <value>", "mnsetlayerq <layer>",
// "mnleakbndsetq <upper>", "plsetcolour <colour>", "pldraw <x> <y> <pen>".
std::vector<std::string>& WrapperLog();

}  // namespace model_test
