// Small helpers of the check module's listings.
#pragma once

#include <string>
#include <string_view>

#include "engine/command/common.h"

namespace ck {

using nv::errorLine;
// The model's active layer, clamped to 1..6 (with the clamp's message)
// should it name no layer, so that it never indexes past a table.
int activeLayer();
// A 16-character label as it stands in a table.
std::string label16(const char* text);

}  // namespace ck
