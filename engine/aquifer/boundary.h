// The value of a field at a point on or next to the boundary of a polygon,
// as its limit from inside the polygon. Fields that jump across a polygon's
// sides (zones) or whose terms do (area elements) are summed from terms
// that are each exact only away from the boundary: on a side's own line a
// logarithm takes whichever branch the sign of a zero gives it, and next to
// a vertex each term switches to an end form, or an inside test to
// "inside", at its own distance. A field routine that passes its
// evaluation through limitFromInside gets one decision for the polygon.
#pragma once

#include <complex>

#include "engine/command/common.h"

namespace nuvek {
namespace bn {

// Where a point lies with respect to the boundary of a polygon: within the
// reach of vertex `vertex` (band half side lengths of the longer side
// meeting there), with the unit vector into the polygon along the bisector
// of the inside angle; or on side `side`'s line between its ends (within
// sideBand in the side's local coordinate), with the point lifted
// 2 sideBand into the polygon and out of it; or neither (both 0).
struct BoundaryPlace {
  int vertex = 0;
  dcomplex at{0.0, 0.0};      // the vertex
  dcomplex inward{0.0, 0.0};  // into the polygon along the bisector
  double reach = 0.0;
  int side = 0;
  dcomplex liftedIn{0.0, 0.0}, liftedOut{0.0, 0.0};
};

BoundaryPlace boundaryPlace(const dcomplex& z, int poly, double band, double sideBand);

// f(z) as its limit from inside polygon poly (side +1) or from outside it
// (side -1): on a side, f a rounding-level step to that side; at a vertex,
// f extrapolated to the vertex from three points on the bisector of that
// side's angle beyond the vertex's reach (to the value plus terms in t and
// t ln t of the distance t); within the reach, joined linearly along the
// point's own ray to the value beyond the reach; elsewhere f(z).
template <class T, class Fn>
T limitFrom(int sideOf, const dcomplex& z, int poly, double band, double sideBand, Fn&& f) {
  const auto lifted = [&](const BoundaryPlace& b, const dcomplex& p) {
    return b.side == 0 ? p : (sideOf > 0 ? b.liftedIn : b.liftedOut);
  };
  const BoundaryPlace b = boundaryPlace(z, poly, band, sideBand);
  if (b.vertex == 0) return f(lifted(b, z));
  const double R = 2.0 * b.reach;
  const dcomplex u = static_cast<double>(sideOf) * b.inward;
  const T atVertex = 4.0 * f(b.at + R * u) - 4.0 * f(b.at + 2.0 * R * u) + f(b.at + 4.0 * R * u);
  const double t = std::abs(z - b.at);
  if (t == 0.0) return atVertex;
  const dcomplex out = b.at + (R / t) * (z - b.at);
  return atVertex + (t / R) * (f(lifted(boundaryPlace(out, poly, band, sideBand), out)) - atVertex);
}

template <class T, class Fn>
T limitFromInside(const dcomplex& z, int poly, double band, double sideBand, Fn&& f) {
  return limitFrom<T>(1, z, poly, band, sideBand, f);
}

}  // namespace bn
}  // namespace nuvek
