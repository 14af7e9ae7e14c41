// The total areal strength of the varel polygons inside a polygon of the
// polygon store, and the small series routine of the shell's phreatic-storage
// store.
#include <cmath>

#include "engine/aquifer/polygon.h"
#include "engine/numeric/numeric.h"
#include "engine/varel/va_internal.h"
#include "engine/varel/varel.h"

namespace nuvek {

namespace {

// Pieces of one intersection at most; the walk ends long before.
constexpr int kMaxPieces = 1000;

// The piece's vertices, cyclic.
dcomplex pieceVertex(int k) {
  dcomplex w;
  BNISECTPOINT(w, k);
  return w;
}

// F(t) of the integral of sqrt((t - X)^2 + Y^2) along a side, times -Y/6.
// For t - X < 0 the logarithm is taken as 2 ln|Y| - ln(S - (t - X)), which
// holds its digits when the side's line passes close to the point.
double sideTerm(double t, double X, double Y) {
  const double u = t - X;
  const double s = std::hypot(u, Y);
  const double lg = u >= 0.0 ? std::log(u + s) : 2.0 * std::log(std::fabs(Y)) - std::log(s - u);
  return -(Y / 6.0) * (u * s + Y * Y * lg);
}

// The signed area of the piece (negative for a counter-clockwise piece) seen
// from zr, and the integral of |zeta - zv| over it with the same sign.
double pieceArea(const dcomplex& zr) {
  double a = 0.0;
  for (int k = 1; k <= BNISECTCOUNT(); ++k) {
    const dcomplex w1 = pieceVertex(k), w2 = pieceVertex(k + 1);
    const double half = std::abs(w2 - w1) / 2.0;
    dcomplex Z;
    NMZLOCAL(Z, zr, w1, w2);
    a -= half * half * Z.imag();
  }
  return a;
}

double pieceDistance(const dcomplex& zv) {
  double sum = 0.0;
  for (int k = 1; k <= BNISECTCOUNT(); ++k) {
    const dcomplex w1 = pieceVertex(k), w2 = pieceVertex(k + 1);
    const double half = std::abs(w2 - w1) / 2.0;
    if (half == 0.0) continue;
    dcomplex Z;
    NMZLOCAL(Z, zv, w1, w2);
    const double X = Z.real(), Y = Z.imag();
    if (Y * Y <= NMTINYD()) continue;
    sum += (sideTerm(1.0, X, Y) - sideTerm(-1.0, X, Y)) * half * half * half;
  }
  return sum;
}

// The strength of varel polygon c integrated over the piece in the store,
// with the sign of the piece's signed area.
double pieceLeak(int c) {
  const int e = VAGETADCONSTCONT(c);
  dcomplex zr;
  if (e != 0) VAGETCXY(zr, e);
  else VAGETCONTCEN(zr, c);
  const double area = pieceArea(zr);
  if (e != 0) return VAGETCSTR(e) * area;
  double l = VAGETCONTSTR(c) * area;
  const double P = BNPERIMETER(VAGETBNPTRCONT(c));
  for (int i = 1; i <= VAGETNPTSCONT(c); ++i) {
    const int v = VAGETADDELCONT(VAPOINTINDEX(i, c));
    dcomplex zv;
    VAGETXY(zv, v);
    l += VAGETSTR(v) * pieceDistance(zv) / P;
  }
  return l;
}

}  // namespace

double VAPOLYLEAK(const int& p) {
  // A number that names no polygon of the store encloses nothing.
  if (p < 1 || p > BNNPOLY()) return 0.0;
  double total = 0.0;
  for (int c = 1; c <= VAGETNCONT(); ++c) {
    const int poly = VAGETBNPTRCONT(c);
    BNISECTRESET();
    for (int k = 1; k <= kMaxPieces; ++k) {
      int kk = k, found = LFALSE, done = LTRUE;
      BNINTERSECT(kk, p, poly, found, done);
      if (nv::isTrue(found) && BNISECTCOUNT() >= 3) {
        BNDRAWISECT();
        total -= pieceLeak(c);
      }
      if (nv::isTrue(done)) break;
    }
  }
  BNISECTRESET();
  return total;
}

void VAMULTIPLES(const double&, const double&, const dcomplex& z, double& out, dcomplex* values, const int& n) {
  for (int k = 1; k <= n; ++k) values[k - 1] = static_cast<double>(k) * z;
  out = 2.0 * z.real();
}

}  // namespace nuvek
