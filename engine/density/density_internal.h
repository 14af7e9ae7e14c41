// The variable-density module's helpers shared by its files.
#pragma once

#include <string>

#include "engine/density/density.h"

namespace nuvek {

namespace vd {

// The duplicate-point refusal of the point input and the shell.
extern const char* const kDuplicate;
// The full-table refusal.
std::string tableFull();
// Appends a point to a layer (the table's limit checked, with its message):
// its relative density with the layer's reference density, the layer
// active and marked for refitting.
bool append(int layer, double x, double y, double z, double rho, int off);

// The horizontal derivatives of the sums S_F and S_G over the layer's active
// points at (x, y) and elevation w: g = (S_Fx, S_Fy, S_Gx, S_Gy).
void gradients(int layer, double x, double y, double w, double g[4]);

// A record being read: it replaces the density data once it has arrived
// whole and checked.
extern VdData staging;

// The streamline jump's inputs of one call, for the functions its root
// searches evaluate.
struct JumpState {
  int layer = 1;
  double x = 0.0, y = 0.0, x2 = 0.0, y2 = 0.0, nx = 1.0, ny = 0.0;
  double k[2] = {}, b[2] = {}, T[2] = {};  // [0] the inflow side, [1] the outflow side
  double Qn[2] = {};                       // normal discharge of each side
  double target = 0.0;                     // the discharge below the streamline to match
};
extern JumpState jump;

}  // namespace vd

}  // namespace nuvek
