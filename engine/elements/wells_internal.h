// Helpers shared by the well files: one well as it is entered, the checks
// and the store that both the WELL command and the shell's add routines use.
#pragma once

#include <string_view>

#include "engine/elements/wells.h"

namespace nuvek {

namespace wells {

// One well to add, its discharge (or total discharge) already times F.
struct NewWell {
  int layer = 1;       // (top) layer, 1..6
  int layers = 1;      // m of a multi-aquifer well, else 1
  int kind = WLKGIVEN; // WLKGIVEN, WLKHEAD, WLKTRANS (also for WLKTRANSLAST), WLKMULTI
  scomplex z;
  float radius = 0.0f;
  float q = 0.0f;      // discharge (given, transient) or total discharge (multi-aquifer)
  float head = 0.0f;   // head (head well) or starting time (transient well)
  double sy = 0.0;     // specific yield (transient)
  char label[WLLABELLEN];
};

// Kept from one well line to the next: the position last read, for TWEL's
// "/" lines, and the number of layers of the last MULT (GIVE, HEAD and TWEL
// set it to 1).
struct LineState {
  scomplex lastPosition = {0.0f, 0.0f};
  int lastLayers = 1;
};
extern LineState lineState;

using nv::isLayer;

using nv::errorLine;

// A discharge entered under the factor F, as the table keeps it: the value
// in single precision, as the WELL command reads it, times F in single
// precision; so a well the shell adds holds what its model-file line gives
// the command. The value must lie within the range of a float
// (valueRefusal asks it first).
float scaled(double value);
float scaledBy(double value, float factor);
// The discharge entered that the table keeps as `held` under the factor it
// holds now: the float that scaled() takes back to `held`, nearest to
// held / F, the decimal given for it preferred where two are; held / F where
// none does (a discharge entered under another factor).
float unscaled(float held);
float unscaledBy(float held, float factor);
// The first well (its slot) whose discharge a new factor F would lose, or 0
// when FACT may put F: the shell reads every discharge the table holds back
// as the one entered under F (unscaledBy), writes it to its model file and
// enters it again under F. That road loses a discharge where the one
// entered lies beyond the range of single precision, or is so small that,
// entered again, it no longer gives the discharge held.
int lostUnder(float factor);

// The check of a multi-aquifer well's deepest layer against the number of
// aquifer layers; writes the ATTEMPT TO ACCESS LAYER message when it fails.
bool deepestLayerOk(int layer, int layers);

// Checks the well and appends it to the table: a non-positive radius, a
// full table, and for a transient well a non-positive conductivity or a
// negative specific yield are refused with their messages (false). On
// success the current well becomes -1 and the solution is marked out of
// date for head and multi-aquifer wells.
bool store(const NewWell& w);

// The constants of the steady wells that the real part of their potential
// needs, computed once per well, laid out for the kernel's vector loop: per
// layer the given wells (group 0) and the solved ones (group 1: the head
// wells, then the sections of multi-aquifer wells), each group from the
// start of a block of kPhiLanes places and padded to whole blocks with wells
// of no discharge. Built when first needed, forgotten by wells::forgetPhiCache
// (through aq::resetCaches, whenever the field changes). Per thread: a
// grid's worker starts from the engine thread's.
constexpr int kPhiLanes = 8;
constexpr int kPhiPlaces = WLMAXSLOTS + 2 * WLMAXLAY * kPhiLanes;
struct PhiCache {
  int valid = 0;
  int first[WLMAXLAY][2] = {};  // place of the group's first well
  int count[WLMAXLAY][2] = {};  // places of the group, padding included
  double x[kPhiPlaces] = {};    // centre
  double y[kPhiPlaces] = {};
  double q[kPhiPlaces] = {};    // Q/(4 pi)
  double rw2[kPhiPlaces] = {};  // the radius squared
  double inv[kPhiPlaces] = {};  // 1/rw2
};
extern thread_local PhiCache phiCache;
// Phi of the steady wells of a group (0 given, 1 solved) of a layer 1..6,
// in double precision.
double steadyPhi(int layer, int group, const scomplex& z);
// The near entries of a superblock slot for a layer: their number, and list
// pointing at the first. Only the stored entries of a box whose list
// overflowed in the last boxing are read.
int nearList(int box, int layer, const int*& list);

}  // namespace wells

}  // namespace nuvek
