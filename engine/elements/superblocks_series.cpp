// The series of the superblock slots: building them (SBINIT), finding the
// slot of a point, evaluating a slot's series, the proximity tests of the
// families' boxing routines, the series of a point sink, and the queries of
// the box geometry.
#include <algorithm>
#include <cmath>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"
#include "engine/areas/areas.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/progress.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/elements/doublets.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/superblocks.h"
#include "engine/elements/wells.h"
#include "engine/numeric/numeric.h"

namespace nuvek {

namespace {

SbTable& S = SBTABLE;

using nv::widen;
using nv::narrow;

bool isSlot(int box) { return box >= 1 && box <= std::min(S.NBOXES + 1, SBMAXBOX); }

int terms() { return std::clamp(S.NTERMS, 1, SBMAXTERMS); }

// Radius of the circle inscribed in the window. The outer series of the
// window slot converges outside the circle about the window centre that
// holds its elements; the points it serves lie outside the window, at
// least this far from the centre.
float inscribedRadius() { return 0.5f * std::min(S.X2 - S.X1, S.Y2 - S.Y1); }

dcomplex windowCentre() { return widen(S.CENTRE[S.NBOXES]); }

// The series of a slot at a point (double precision): its value, or with
// derivative true its complex discharge.
dcomplex evaluate(int box, int layer, const dcomplex& z, bool derivative) {
  if (!isSlot(box) || layer < 1 || layer > SBMAXLAY) return {0.0, 0.0};
  const std::complex<double>* a = S.COEF[layer - 1][box - 1];
  const int n = terms();
  const dcomplex d = z - widen(S.CENTRE[box - 1]);
  if (box <= S.NBOXES) {
    const double R = S.R;
    const dcomplex Z = d / R;
    if (!derivative) {
      dcomplex sum = a[n - 1];
      for (int k = n - 2; k >= 0; --k) sum = sum * Z + a[k];
      return sum;
    }
    dcomplex sum(0.0, 0.0);
    for (int k = n - 1; k >= 1; --k) sum = sum * Z + static_cast<double>(k) * a[k];
    return -sum / R;
  }
  const double Rw = S.RW;
  if (std::abs(d) == 0.0) return {0.0, 0.0};
  const dcomplex zeta = Rw / d;
  if (!derivative) {
    dcomplex sum(0.0, 0.0);
    for (int k = n - 1; k >= 1; --k) sum = sum * zeta + a[k];
    return sum + a[0] * std::log(d);
  }
  // d/dz of sum_{k>=1} a(k+1) zeta^k = -sum k a(k+1) zeta^(k+1) / Rw.
  dcomplex sum(0.0, 0.0);
  for (int k = n - 2; k >= 1; --k) sum = sum * zeta + static_cast<double>(k) * a[k + 1];
  sum *= zeta * zeta;
  return -a[0] / d + sum / Rw;
}

}  // namespace

// ---------------------------------------------------------------------------
// Building the series
// ---------------------------------------------------------------------------

void SBINIT() {
  ARSBFAR();
  // Doublets are not boxed: their hooks add nothing, and while boxes are on
  // their box-mode potential and discharge are zero.
  DBSBFAR();
  int error = LFALSE;
  io::message(STREAM_MESSAGES, "--INITIALIZING SUPERBLOCK DATA--");
  const int slots = std::min(S.NBOXES + 1, SBMAXBOX);
  const int n = terms();
  const int nlayers = std::min(AQNLAYERS(), SBMAXLAY);
  int cancel = LFALSE;
  for (int layer = 1; layer <= nlayers; ++layer) {
    io::message(STREAM_MESSAGES, "  LAYER " + fmt::iw(layer, 4) + " FOR " + fmt::iw(slots, 4) + " BOXES");
    for (int box = 1; box <= slots; ++box) {
      IOPROGTICK(10);
      std::complex<double>* coef = S.COEF[layer - 1][box - 1];
      std::fill(coef, coef + SBMAXTERMS, std::complex<double>(0.0, 0.0));
      const scomplex zc = S.CENTRE[box - 1];
      WLSBOXES(layer, box, zc, S.R, S.RW, n, S.WORK, coef, error);
      if (!nv::isTrue(error)) LSSBOXES(layer, box, zc, S.R, S.RW, n, S.WORK, coef, error);
      if (!nv::isTrue(error)) ARSBOXES(layer, box, zc, S.R, S.RW, n, S.WORK, coef, error);
      if (!nv::isTrue(error)) CUSBOXES(layer, box, zc, S.R, S.RW, n, S.WORK, coef, error);
      if (!nv::isTrue(error)) DBSBOXES();
      if (nv::isTrue(error)) {
        IOPROGSTART(cancel);
        // The box that overflowed has no complete near list: evaluation
        // with it would drop elements.
        S.ON = LFALSE;
        S.BUILT = LFALSE;
        return;
      }
    }
    IOPROGSTART(cancel);
  }
  // Without boxes there is nothing to evaluate with.
  S.BUILT = LOGICAL(S.NBOXES > 0);
}

// ---------------------------------------------------------------------------
// Evaluation
// ---------------------------------------------------------------------------

int SBFINDBOX(const scomplex& z) {
  // The comparisons are made in double precision: in single precision a
  // tolerance of 1e-5 vanishes beside coordinates in the hundreds, and a
  // point on the border of two boxes would fall into neither.
  const double g = static_cast<double>(S.HALF) + static_cast<double>(S.TOL);
  const double x = z.real(), y = z.imag();
  const int nx = std::min(S.LAYNX, SBMAXSIDE), ny = std::min(S.NY, SBMAXSIDE);
  int column = 0, row = 0;
  for (int i = 1; i <= nx && column == 0; ++i)
    if (S.XC[i - 1] - g < x && x < S.XC[i - 1] + g) column = i;
  for (int j = 1; j <= ny && row == 0; ++j)
    if (S.YC[j - 1] - g < y && y < S.YC[j - 1] + g) row = j;
  // A point of the window that no box holds (a tolerance of 0 leaves the
  // borders to none) belongs to the lower of the boxes whose side it lies
  // on: the series of the window slot serves only points outside the window.
  if (S.NBOXES > 0 && nx > 0 && ny > 0 && (column == 0 || row == 0) && S.X1 <= x && x <= S.X2 && S.Y1 <= y && y <= S.Y2) {
    const double w = S.WIDTH;
    if (column == 0) column = std::clamp(static_cast<int>(std::ceil((x - S.X1) / w)), 1, nx);
    if (row == 0) row = std::clamp(static_cast<int>(std::ceil((y - S.Y1) / w)), 1, ny);
  }
  if (column != 0 && row != 0) return column + S.LAYNX * (row - 1);
  return S.NBOXES + 1;
}

void SBOMEGAFAR(scomplex& omega, const int& box, const int& layer, const scomplex& z) {
  omega = narrow(evaluate(box, layer, widen(z), false));
}

void SBDISCHFAR(scomplex& w, const int& box, const int& layer, const scomplex& z) {
  w = narrow(evaluate(box, layer, widen(z), true));
}

void SBOMEGAFARD(dcomplex& omega, const int& box, const int& layer, const dcomplex& z) {
  omega = evaluate(box, layer, z, false);
}

void SBDISCHFARD(dcomplex& w, const int& box, const int& layer, const dcomplex& z) {
  w = evaluate(box, layer, z, true);
}

// ---------------------------------------------------------------------------
// Services of the boxing routines
// ---------------------------------------------------------------------------

int SBNBOXES() { return S.NBOXES; }

int SBWINSLOT() { return S.NBOXES + 1; }

int SBFARPOINT(const int& box, const scomplex& z, const float& factor, const float& radius) {
  if (!isSlot(box)) return LFALSE;
  const float a = factor * radius;
  if (box <= S.NBOXES) {
    const float d = std::norm(S.CENTRE[box - 1] - z);
    return LOGICAL((S.R + a) * (S.R + a) < d);
  }
  // The window slot: only an element well inside the inscribed circle,
  // where the outer series converges for every point outside the window.
  const double d = std::abs(widen(z) - windowCentre());
  return LOGICAL(d + a < inscribedRadius());
}

int SBFARLINE(const int& box, const scomplex& z1, const scomplex& z2, const float& length, const float& factor) {
  if (!isSlot(box)) return LFALSE;
  const float c = factor * length;
  const scomplex m = (z1 + z2) * 0.5f;
  if (box <= S.NBOXES) {
    const float d = std::norm(S.CENTRE[box - 1] - m);
    return LOGICAL((S.R + c) * (S.R + c) < d);
  }
  // The window slot: the whole segment, with its margin, inside the
  // inscribed circle.
  const double d = std::abs(widen(m) - windowCentre());
  return LOGICAL(d + 0.5 * length + 2.0 * c < inscribedRadius());
}

namespace {

// Whether a side of the element crosses a side of the square of half width
// h about c (its local coordinates on the square's side change the sign of
// their imaginary part, their mean lies below 1).
bool crossesSquare(const scomplex& c, float h, int n, const scomplex* corners) {
  const scomplex square[5] = {c + scomplex(-h, -h), c + scomplex(h, -h), c + scomplex(h, h), c + scomplex(-h, h),
                              c + scomplex(-h, -h)};
  for (int s = 0; s < 4; ++s) {
    for (int k = 0; k < n; ++k) {
      scomplex Z1, Z2;
      NMZLOCALS(Z1, corners[k], square[s], square[s + 1]);
      NMZLOCALS(Z2, corners[(k + 1) % n], square[s], square[s + 1]);
      if (Z1.imag() * Z2.imag() <= 0.0f && (Z1.real() + Z2.real()) / 2.0f <= 1.0f) return true;
    }
  }
  return false;
}

bool strictlyInside(const scomplex& z, const scomplex& c, float h) {
  return c.real() - h < z.real() && z.real() < c.real() + h && c.imag() - h < z.imag() && z.imag() < c.imag() + h;
}

}  // namespace

int SBAREALOC(const int& box, const int& n, const scomplex* corners, const scomplex& p, const float& rin,
              const float& rout, int& inside, int& contains) {
  inside = LFALSE;
  contains = LFALSE;
  if (!isSlot(box) || n < 1) return LFALSE;
  const float h = S.HALF;
  const scomplex c = S.CENTRE[box - 1];
  const float d = std::abs(c - p);
  const scomplex lowerLeft = c - scomplex(h, h);
  if (box <= S.NBOXES) {
    if (d >= S.R + rout) return LFALSE;
    if (d <= h - rout || d < rin - S.R) {
      inside = LOGICAL(d <= h - rout);
      contains = LOGICAL(d < rin - S.R);
      return LFALSE;
    }
    if (crossesSquare(c, h, n, corners)) return LTRUE;
    if (strictlyInside(corners[0], c, h)) inside = LTRUE;
    else contains = LOGICAL(nv::isTrue(LFBNPTINLIST(lowerLeft, n, corners, 0)));
    return LFALSE;
  }
  if (d < h - rout) return LFALSE;
  const float diagonal = std::abs(scomplex(h, h));
  if (d > diagonal + rout) {
    inside = LTRUE;
    return LFALSE;
  }
  if (crossesSquare(c, h, n, corners)) return LTRUE;
  if (!strictlyInside(corners[0], c, h)) inside = LOGICAL(nv::isTrue(LFBNPTINLIST(lowerLeft, n, corners, 0)));
  return LFALSE;
}

void SBPTLOCAL(const int& n, const dcomplex& q, const dcomplex& a0, const dcomplex& zc, const dcomplex& z0,
               dcomplex* c, const double& r) {
  if (n < 1) return;
  c[0] = a0 + q * std::log(zc - z0);
  const dcomplex ratio = r / (z0 - zc);
  dcomplex p = ratio;
  for (int j = 1; j < n; ++j) {
    c[j] = -(q / static_cast<double>(j)) * p;
    p *= ratio;
  }
}

void SBPTOUTER(const int& n, const dcomplex& q, const dcomplex& a0, const dcomplex& zc, const dcomplex& z0,
               dcomplex* c, const double& r) {
  if (n < 1) return;
  c[0] = q;
  c[1] = a0;
  const dcomplex ratio = (z0 - zc) / r;
  dcomplex p = ratio;
  for (int j = 1; j < n; ++j) {
    c[j + 1] = -(q / static_cast<double>(j)) * p;
    p *= ratio;
  }
}

// ---------------------------------------------------------------------------
// Queries
// ---------------------------------------------------------------------------

int SBBOXAT(const int& column, const int& row) { return column + S.LAYNX * (row - 1); }

float SBGETRADIUS() { return S.R; }

float SBGETHALF() { return S.HALF; }

void SBGETCENTRE(scomplex& centre, const int& n) {
  centre = (n >= 1 && n <= SBMAXBOX + 1) ? S.CENTRE[n - 1] : scomplex(0.0f, 0.0f);
}

void SBGETWINDOW(float& x1, float& y1, float& x2, float& y2) {
  x1 = S.X1;
  y1 = S.Y1;
  x2 = S.X2;
  y2 = S.Y2;
}

int SBINBOX(const int& n, const scomplex& z) {
  if (n < 1 || n > SBMAXBOX) return LFALSE;
  const scomplex ll = S.CENTRE[n - 1] - scomplex(S.HALF, S.HALF);
  return LOGICAL(ll.real() < z.real() && z.real() < ll.real() + S.WIDTH && ll.imag() < z.imag() &&
                 z.imag() < ll.imag() + S.WIDTH);
}

float SBCORNERS(const int& n, scomplex* corners) {
  const float h = S.HALF;
  const scomplex c = (n >= 1 && n <= SBMAXBOX) ? S.CENTRE[n - 1] : scomplex(0.0f, 0.0f);
  corners[0] = c - scomplex(h, h);
  corners[1] = c + scomplex(h, -h);
  corners[2] = c + scomplex(h, h);
  corners[3] = c + scomplex(-h, h);
  corners[4] = c - scomplex(h, h);
  return h;
}

void SBMINMAXDIST(const int& n, const scomplex& z, float& dmin, float& dmax) {
  scomplex corners[5];
  SBCORNERS(n, corners);
  dmin = dmax = std::abs(corners[0] - z);
  for (int k = 1; k < 4; ++k) {
    const float d = std::abs(corners[k] - z);
    dmin = std::min(dmin, d);
    dmax = std::max(dmax, d);
  }
}

float SBMAXDIST(const int& n, const scomplex& z) {
  float dmin, dmax;
  SBMINMAXDIST(n, z, dmin, dmax);
  return dmax;
}

float SBMINDIST(const int& n, const scomplex& z) {
  float dmin, dmax;
  SBMINMAXDIST(n, z, dmin, dmax);
  return dmin;
}

}  // namespace nuvek
