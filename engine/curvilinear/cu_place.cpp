// The placing of data points on a curvilinear string: an element's shape as
// the string's input sets it up, the point of a data point on the string and
// its arc length, and the ordering rule. The routines work on shapes only,
// so that the SD input (on the engine's tables) and the shell (on its own
// strings, before it sends them) place a point by the same steps.
#include <cmath>
#include <vector>

#include "engine/curvilinear/curvilinear.h"
#include "engine/curvilinear/cu_internal.h"
#include "engine/numeric/numeric.h"

namespace nuvek {

namespace cu {

namespace {

// The point of the element at the reference coordinate X (CUELPOINT).
dcomplex pointOf(const ElementShape& e, double X) {
  dcomplex p(X, 0.0);
  return elementPoint(p, e.straight, e.bigG, e.dymima, e.z1, e.z2);
}

}  // namespace

ElementShape elementShape(const dcomplex& z1, const dcomplex& anchor, const dcomplex& z2, bool straight, bool tip) {
  ElementShape e;
  e.z1 = z1;
  e.z2 = z2;
  e.tip = tip;
  e.straight = straight;
  e.chord = chordLength(z1, z2);
  if (!tip && !straight) {
    dcomplex Za;
    NMZLOCAL(Za, anchor, z1, z2);
    double alpha = 0.0, beta = 0.0;
    const dcomplex g = curveG(Za, alpha, beta);
    if (g == dcomplex(0.0, 0.0)) {
      e.straight = true;
    } else {
      e.bigG = g;
      e.dymima = bulgeBound(g);
    }
  }
  e.arc = arcAlong(e, z2);
  return e;
}

ElementShape shapeOf(int n) {
  ElementShape e;
  e.z1 = CUGETNODE(n);
  e.z2 = CUGETNODE(n + 1);
  e.tip = nv::isTrue(CUGETELTIP(n));
  e.straight = nv::isTrue(CUGETELSTRAIGHT(n));
  e.chord = CUGETELSTRLEN(n);
  e.arc = CUGETELARCLEN(n);
  // A tip element keeps no mapping; a straight one keeps G = 0.
  if (!e.tip) e.bigG = CUGETELBIGG(n);
  if (!e.tip && !e.straight) e.dymima = CUGETELDYMIMA(n);
  return e;
}

double arcAlong(const ElementShape& e, const dcomplex& z) {
  if (e.straight || e.tip) return std::abs(z - e.z1);
  // A polyline through the points at reference coordinates -0.99, -0.98, ...
  dcomplex t = e.z1;
  double sum = 0.0;
  for (int i = 1; i <= 200; ++i) {
    const dcomplex v = pointOf(e, -1.0 + 0.01 * i);
    if (std::abs(z - t) > std::abs(v - t)) {
      sum += std::abs(v - t);
      t = v;
      continue;
    }
    return sum + std::abs(z - t);
  }
  return sum;
}

DataPointPlace locateDataPoint(const ElementShape* elements, int m, const dcomplex& z) {
  DataPointPlace place;
  place.z = z;
  if (m < 1) return place;
  // Each element's point nearest to z in the element's own parameter, a
  // point within the snap of a node at the node; the first of the nearest.
  dcomplex best;
  double bestDistance = 0.0;
  int chosen = 0;
  for (int k = 0; k < m; ++k) {
    const ElementShape& e = elements[k];
    dcomplex Z;
    NMZLOCAL(Z, z, e.z1, e.z2);
    if (!e.tip) Z = Z + e.bigG * (Z * Z - 1.0);
    double X = std::fmin(1.0, std::fmax(-1.0, Z.real()));
    const double snap = nodeSnap(e.chord);
    if (std::abs(z - e.z1) <= snap) X = -1.0;
    if (std::abs(z - e.z2) <= snap) X = 1.0;
    dcomplex c;
    if (e.tip) {
      NMZGLOBAL(c, dcomplex(X, 0.0), e.z1, e.z2);
    } else {
      c = pointOf(e, X);
    }
    const double d = std::abs(z - c);
    if (k == 0 || d < bestDistance) {
      best = c;
      bestDistance = d;
      chosen = k;
    }
  }
  // A point at an inner node belongs to the element that starts there.
  if (std::abs(z - elements[chosen].z2) <= nodeSnap(elements[chosen].chord) && chosen < m - 1) {
    chosen += 1;
    best = elements[chosen].z1;
  }
  place.element = chosen;
  place.z = best;
  for (int k = 0; k < chosen; ++k) place.arc += elements[k].arc;
  place.arc += arcAlong(elements[chosen], best);
  return place;
}

bool ignoredAfter(double arc, double previous) { return !(arc > previous); }

}  // namespace cu

void CULOCATEPOINT(const int& s, dcomplex& z, int& element, double& arc) {
  const int f = CUGETSTRFIRSTEL(s), m = CUGETSTRNUMEL(s);
  std::vector<cu::ElementShape> shapes;
  shapes.reserve(static_cast<std::size_t>(m));
  for (int e = f; e < f + m; ++e) shapes.push_back(cu::shapeOf(e));
  const cu::DataPointPlace place = cu::locateDataPoint(shapes.data(), m, z);
  z = place.z;
  element = f + place.element;
  arc = place.arc;
}

}  // namespace nuvek
