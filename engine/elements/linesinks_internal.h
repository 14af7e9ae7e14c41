// Helpers shared by the line-sink files.
#pragma once

#include <complex>
#include <string>
#include <string_view>

#include "engine/command/common.h"
#include "engine/elements/linesinks.h"

namespace nuvek {

namespace ls {

using nv::errorLine;
using nv::isLayer;
// The 16-character label of line-sink n as stored (blank when none).
std::string label(int n);
// A segment with a length: the kernels divide by z2 - z1.
bool validSegment(const std::complex<float>& z1, const std::complex<float>& z2);
// Stores the end points of line-sink n with its midpoint and length.
void setGeometry(int n, const std::complex<float>& z1, const std::complex<float>& z2);
// Line-sinks of a kind in a layer (0 for a layer or kind that names none),
// and the number of the i-th of them (1..count).
int count(int layer, int kind);
int number(int layer, int kind, int i);
// The near entries of a superblock slot (a box, or the window slot after
// the last box) for a layer: their number, and list pointing at the first.
// Never more than the places the list holds.
int nearList(int box, int layer, const int*& list);

// The constants of every line-sink that the real part of its potential
// needs, computed once per element, laid out for the kernel's vector loop:
// per layer the given line-sinks (group 0) and the solved ones (group 1:
// the head, resistance and multi-resistance lists in this order), each
// group from the start of a block of kPhiLanes places and padded to whole
// blocks with line-sinks of no length. pos holds the place of every
// line-sink. Built when first needed, forgotten by ls::forgetPhiCache (through
// aq::resetCaches, whenever the field changes). Per thread: a grid's worker
// starts from the engine thread's.
constexpr int kPhiLanes = 8;
constexpr int kPhiPlaces = LSMAX + 2 * LSMAXLAY * kPhiLanes;
struct PhiCache {
  int valid = 0;
  int first[LSMAXLAY][2] = {};  // place of the group's first line-sink
  int count[LSMAXLAY][2] = {};  // places of the group, padding included
  int size[LSMAXLAY][2] = {};   // line-sinks of the group
  int pos[LSMAX] = {};
  double ax[kPhiPlaces] = {};  // z1
  double ay[kPhiPlaces] = {};
  double bx[kPhiPlaces] = {};  // z2
  double by[kPhiPlaces] = {};
  double ex[kPhiPlaces] = {};  // 2 conj(z2 - z1)/|z2 - z1|^2, so that (z - z1) e = Z + 1
  double ey[kPhiPlaces] = {};
  double u[kPhiPlaces] = {};   // L/(4 pi)
  double f[kPhiPlaces] = {};   // sigma L/(4 pi)
  double c[kPhiPlaces] = {};   // 2 ln(L/2) - 2
};
extern thread_local PhiCache phiCache;

// The potentials at the midpoints that ls::midpointPhi has evaluated: the
// one of line-sink n (0-based) in layer LAYER[n] holds while STAMP[n] is
// GEN. GEN goes up whenever the field changes (ls::forgetPhiCache), and
// when the model time or the superblock mode differs from TIME and BOXES.
// The engine thread's alone: only the solver asks.
struct Midpoints {
  unsigned GEN = 1;
  double TIME = 0.0;
  int BOXES = 0;
  unsigned STAMP[LSMAX] = {};
  int LAYER[LSMAX] = {};
  double PHI[LSMAX] = {};
};
extern Midpoints midpoints;

}  // namespace ls

}  // namespace nuvek
