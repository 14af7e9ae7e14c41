// Where a point lies with respect to the boundary of a polygon.
#include "engine/aquifer/boundary.h"

#include <algorithm>
#include <cmath>

#include "engine/aquifer/polygon.h"
#include "engine/numeric/numeric.h"

namespace nuvek {
namespace bn {

// Tests the vertices first and the sides only if no vertex claims the point, so a point near both
// is reported at the vertex. The first match in index order returns; with none, vertex and side
// stay 0.
BoundaryPlace boundaryPlace(const dcomplex& z, int poly, double band, double sideBand) {
  BoundaryPlace b;
  const int n = BNNSIDES(poly);
  const dcomplex i(0.0, 1.0);
  for (int k = 1; k <= n; ++k) {
    dcomplex prev, v, next;
    BNVERTEX(prev, k - 1, poly);
    BNVERTEX(v, k, poly);
    BNVERTEX(next, k + 1, poly);
    const double lin = std::abs(v - prev), lout = std::abs(next - v);
    const double reach = band * std::max(lin, lout) / 2.0;
    if (std::abs(z - v) > reach || lin == 0.0 || lout == 0.0) continue;
    const dcomplex a = (v - prev) / lin, c = (next - v) / lout;
    // The inside lies to the left of both sides (counter-clockwise order).
    const double turn = a.real() * c.imag() - a.imag() * c.real();
    dcomplex u = c - a;
    // On a straight run c - a vanishes, so the left normal of the outgoing side gives the
    // direction.
    if (std::abs(u) < 1e-12) u = i * c;
    u /= std::abs(u);
    b.vertex = k;
    b.at = v;
    // At a reflex corner (turn below 0) c - a points out of the polygon, hence the sign change.
    b.inward = turn < 0.0 ? -u : u;
    b.reach = reach;
    return b;
  }
  for (int j = 1; j <= n; ++j) {
    dcomplex z1, z2, Z;
    BNVERTEX(z1, j, poly);
    BNVERTEX(z2, j + 1, poly);
    if (z1 == z2) continue;
    NMZLOCAL(Z, z, z1, z2);
    if (std::fabs(Z.imag()) > sideBand || std::fabs(Z.real()) >= 1.0) continue;
    const double length = std::abs(z2 - z1);
    const dcomplex left = i * (z2 - z1) / length;
    b.side = j;
    // Local units are half side lengths: from Z.imag() = 0.5 sideBand the step is 1.5 sideBand,
    // ending at 2 sideBand.
    b.liftedIn = z + (2.0 * sideBand - Z.imag()) * (length / 2.0) * left;
    b.liftedOut = z - (2.0 * sideBand + Z.imag()) * (length / 2.0) * left;
    return b;
  }
  return b;
}

}  // namespace bn
}  // namespace nuvek
