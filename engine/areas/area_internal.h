// Inside the area-element module: the lists of the table, the test whether a
// point lies in an element, and the single-precision arithmetic the kernels
// share.
#pragma once

#include <complex>

#include "engine/areas/areas.h"
#include "engine/command/common.h"

namespace nuvek {

namespace ar {

constexpr int KGIVEN = 1, KRESIST = 2, KMULTI = 3, KLEAKY = 4;
constexpr int MAXBOUNDS = 5;  // separating boundaries
constexpr float PI = 3.14159265358979f;
constexpr float TWOPI = 2.0f * PI;
constexpr float INV2PI = 1.0f / TWOPI;

// The count and element i (1..) of the list of kind 1-3 on (layer, side 1 top
// / 2 bottom), or of the leaky list of separating boundary j; 0 for a list
// that does not exist.
int count(int kind, int layer, int side);
int number(int kind, int layer, int side, int i);
int leakyCount(int j);
int leakyNumber(int j, int i);

// The number of separating boundaries of the aquifer, at most MAXBOUNDS.
int boundsOfModel();

// A complex quotient formed in double precision and rounded.
inline scomplex div(const scomplex& a, const scomplex& b) { return nv::narrow(nv::widen(a) / nv::widen(b)); }

// Whether z lies in element n: for a convex element on or to the left of
// every side, else by the polygon test over the corners.
bool inside(int n, const scomplex& z);

// The signed list of the elements acting on a layer, in the order of the
// direct sums: f(n, sign) for every element of the lists of (kinds, layer).
// Given elements when given is true, the solved kinds otherwise.
template <class F>
void forLayer(int layer, bool given, F&& f) {
  if (ARTABLE.NAREL == 0 || !nv::isLayer(layer)) return;
  if (given) {
    for (int side = 1; side <= 2; ++side)
      for (int i = 1; i <= count(KGIVEN, layer, side); ++i) f(number(KGIVEN, layer, side, i), side == 1 ? 1 : -1);
    return;
  }
  for (int kind = KRESIST; kind <= KMULTI; ++kind)
    for (int side = 1; side <= 2; ++side)
      for (int i = 1; i <= count(kind, layer, side); ++i) f(number(kind, layer, side, i), side == 1 ? 1 : -1);
  // A leaky element is a top element of the layer below its boundary and a
  // bottom element of the layer above it.
  if (layer >= 2)
    for (int i = 1; i <= leakyCount(layer - 1); ++i) f(leakyNumber(layer - 1, i), 1);
  if (layer <= boundsOfModel())
    for (int i = 1; i <= leakyCount(layer); ++i) f(leakyNumber(layer, i), -1);
}

// The head estimate of a layer that a solution left dry at z: just above
// its base (ARCTRLVAL, leaky elements).
float dryEstimate(int layer, const scomplex& z);
// Whether the condition of leaky element n of separating boundary b cannot
// be met: its rows took the layer above as dry, the solution left that layer
// dry at the control point, and the head below lies under its base, so the
// resistance would have to carry water down out of a layer that holds none.
// The layer stays dry there, as it does around a well that pumps it dry.
bool drainsDryLayer(int b, int n);

// The sign with which element n acts on a layer: +1 top, -1 bottom, 0 not
// at all (a leaky element counts only on the separating boundaries the
// aquifer has).
int signOn(int n, int layer);

}  // namespace ar

}  // namespace nuvek
