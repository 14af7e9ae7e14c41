// The variable-density module's helpers shared by its files.
#pragma once

#include <string>

namespace vd {

// The duplicate-point refusal of the point input and the shell.
extern const char* const kDuplicate;
// The full-table refusal.
std::string tableFull();
// Appends a point to a layer (the table's limit checked, with its message):
// its relative density with the layer's reference density, the layer
// active and marked for refitting.
bool append(int layer, double x, double y, double z, double rho, int off);

}  // namespace vd
