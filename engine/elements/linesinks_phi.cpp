// The real part of the line-sinks' potential alone (Phi), which is all that
// heads and potentials need: the sums ls::phiGiven, ls::phiSolved and
// ls::phiBox.
//
// With Z = X + iY the local coordinate of the point, the real part of
//   sigma L/(4 pi) [(Z+1) ln(Z+1) - (Z-1) ln(Z-1) + 2 ln((z2-z1)/2) - 2]
// is
//   sigma L/(4 pi) [(X+1) ln|Z+1| - (X-1) ln|Z-1| + |Y| atan2(2|Y|, X^2+Y^2-1) + 2 ln(L/2) - 2]:
// the arguments of Z+1 and Z-1 enter only through their difference, the
// angle under which the point sees the line-sink, and their logarithms
// through their moduli. At an end point the vanishing term is dropped.
//
// Every term is formed in double precision from the single-precision end
// points, strength and point, and the sum of a group is rounded once to
// single precision. That is more accurate than the real part of the complex
// single-precision sum (whose terms lose about |Z| roundings far from a
// short line-sink), and it is several times faster: the constants of an
// element are computed once (ls::PhiCache), and the loop over the elements
// runs in vector registers, in the widest form the processor offers (with
// fused multiply-adds where it has them), chosen when the program starts:
// one processor gives the same sums on every thread and in every run.
#include <array>
#include <cfloat>
#include <cmath>

#include "engine/aquifer/field.h"
#include "engine/command/common.h"
#include "engine/command/modelstate.h"
#include "engine/command/start.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/linesinks_internal.h"
#include "engine/elements/superblocks.h"
#include "engine/numeric/fastmath.h"

namespace nuvek {

NV_CONSTINIT thread_local ls::PhiCache ls::phiCache;
NV_CONSTINIT ls::Midpoints ls::midpoints;

namespace {

constexpr int LANES = ls::kPhiLanes;

// The constants of an element: its end points, e and the three factors of
// ls::PhiCache, in this order.
enum { AX, AY, BX, BY, EX, EY, U, F, C, NCONST };
using Place = std::array<double, NCONST>;
// An element without length: a unit segment that adds 0.
constexpr Place kNone = {0.0, 0.0, 1.0, 0.0, 2.0, 0.0, 0.0, 0.0, 0.0};

// The constants of the elements from a place on, one array each.
struct Elements {
  std::array<const double*, NCONST> v;
};

std::array<double*, NCONST> columns(ls::PhiCache& c) {
  return {c.ax, c.ay, c.bx, c.by, c.ex, c.ey, c.u, c.f, c.c};
}

Elements elementsAt(const ls::PhiCache& c, int place) {
  return {{c.ax + place, c.ay + place, c.bx + place, c.by + place, c.ex + place, c.ey + place, c.u + place,
           c.f + place, c.c + place}};
}

// Phi of element k at (x, y) for the strength of factor `factor` (F: its
// own, U: unit strength).
[[gnu::always_inline]] inline double phiTerm(const Elements& e, int factor, int k, double x, double y) {
  using nm::fast::angleOf;
  using nm::fast::lnPositive;
  const double ex = e.v[EX][k], ey = e.v[EY][k];
  const double dx1 = x - e.v[AX][k], dy1 = y - e.v[AY][k];
  const double dx2 = x - e.v[BX][k], dy2 = y - e.v[BY][k];
  const double p = dx1 * ex - dy1 * ey;  // X + 1
  const double m = dx2 * ex - dy2 * ey;  // X - 1
  const double v = dx1 * ey + dy1 * ex;  // Y
  const double r1 = p * p + v * v;       // |Z + 1|^2
  const double r2 = m * m + v * v;       // |Z - 1|^2
  const double t1 = r1 >= DBL_MIN ? p * lnPositive(r1) : 0.0;
  const double t2 = r2 >= DBL_MIN ? m * lnPositive(r2) : 0.0;
  const double av = v < 0.0 ? -v : v;
  return e.v[factor][k] * (0.5 * (t1 - t2) + av * angleOf(2.0 * av, p * m + v * v) + e.v[C][k]);
}

// The sum over `places` places (whole blocks) from e.
[[gnu::target_clones("default", "arch=x86-64-v3", "arch=x86-64-v4")]]
double sumPlaces(const Elements& e, int places, double x, double y) {
  return nm::fast::laneSum<LANES>(places, [&](int k) __attribute__((always_inline)) { return phiTerm(e, F, k, x, y); });
}

// Phi of every element of `places` places from e with unit strength, into out.
[[gnu::target_clones("default", "arch=x86-64-v3", "arch=x86-64-v4")]]
void unitPlaces(const Elements& e, int places, double x, double y, double* out) {
  for (int k = 0; k < places; ++k) out[k] = phiTerm(e, U, k, x, y);
}

// The constants of a line-sink from z1 to z2 of strength sigma.
Place placeOf(const scomplex& z1, const scomplex& z2, float sigma) {
  const double x1 = z1.real(), y1 = z1.imag(), x2 = z2.real(), y2 = z2.imag();
  const double dx = x2 - x1, dy = y2 - y1;
  const double d2 = dx * dx + dy * dy;
  if (!(d2 > 0.0)) return kNone;
  const double L = std::sqrt(d2);
  const double unit = static_cast<double>(LSTABLE.FACTOR) * 0.5 * L;
  return {x1, y1, x2, y2, 2.0 * dx / d2, -2.0 * dy / d2, unit, unit * sigma, 2.0 * std::log(0.5 * L) - 2.0};
}

void store(ls::PhiCache& c, int k, const Place& place) {
  const std::array<double*, NCONST> col = columns(c);
  for (int j = 0; j < NCONST; ++j) col[j][k] = place[j];
}

// Appends the line-sinks of a kind list at place k.
void putList(ls::PhiCache& c, int& k, int layer, int kind) {
  for (int j = 1; j <= ls::count(layer, kind); ++j) {
    const int i = ls::number(layer, kind, j) - 1;
    store(c, k, placeOf(LSTABLE.Z1[i], LSTABLE.Z2[i], LSTABLE.SIGMA[i]));
    c.pos[i] = k++;
  }
}

// The calling thread's constants, built first if need be.
ls::PhiCache& ready() {
  ls::PhiCache& c = ls::phiCache;
  if (c.valid) return c;
  int k = 0;
  for (int layer = 1; layer <= LSMAXLAY; ++layer) {
    for (int group = 0; group < 2; ++group) {
      const int first = k;
      if (group == 0) putList(c, k, layer, LSKGIVEN);
      else
        for (int kind = LSKHEAD; kind <= LSKMRES; ++kind) putList(c, k, layer, kind);
      c.size[layer - 1][group] = k - first;
      while (k % LANES != 0) store(c, k++, kNone);
      c.first[layer - 1][group] = first;
      c.count[layer - 1][group] = k - first;
    }
  }
  c.valid = 1;
  return c;
}

double groupSum(int layer, int group, const scomplex& z) {
  const ls::PhiCache& c = ready();
  const int places = c.count[layer - 1][group];
  if (places == 0) return 0.0;
  return sumPlaces(elementsAt(c, c.first[layer - 1][group]), places, z.real(), z.imag());
}

}  // namespace

// Only the flag: the next sum builds every place it reads again, and
// clearing the whole table (over 100 kB) for each element entered made
// reading a large model several times slower.
void ls::forgetPhiCache() {
  ls::phiCache.valid = 0;
  ls::forgetMidpoints();
}

void ls::clearPhiCache() {
  nv::restart(ls::phiCache);
  ls::forgetMidpoints();
}

void ls::forgetMidpoints() { ++ls::midpoints.GEN; }

int ls::phiUnits(int layer, const scomplex& z, double* out) {
  if (!ls::isLayer(layer)) return 0;
  const ls::PhiCache& c = ready();
  const int places = c.count[layer - 1][1];
  unitPlaces(elementsAt(c, c.first[layer - 1][1]), places, z.real(), z.imag(), out);
  return c.size[layer - 1][1];
}

double ls::midpointPhi(int layer, int n) {
  ls::Midpoints& M = ls::midpoints;
  const double time = MNGETTIME();
  const int boxes = SBISON();
  if (M.TIME != time || M.BOXES != boxes) {
    ++M.GEN;
    M.TIME = time;
    M.BOXES = boxes;
  }
  const int i = n - 1;
  if (M.STAMP[i] != M.GEN || M.LAYER[i] != layer) {
    M.PHI[i] = fe::phi(layer, nv::widen(LSTABLE.ZC[i]));
    M.STAMP[i] = M.GEN;
    M.LAYER[i] = layer;
  }
  return M.PHI[i];
}

float ls::phiGiven(const int& layer, const scomplex& z) {
  return ls::isLayer(layer) ? static_cast<float>(groupSum(layer, 0, z)) : 0.0f;
}

float ls::phiSolved(const int& layer, const scomplex& z) {
  return ls::isLayer(layer) ? static_cast<float>(groupSum(layer, 1, z)) : 0.0f;
}

// The near entries of a slot, a block at a time.
float ls::phiBox(const int& box, const int& layer, const scomplex& z) {
  const int* list;
  const int n = ls::nearList(box, layer, list);
  if (n < 1) return 0.0f;
  ls::PhiCache& c = ready();
  const std::array<double*, NCONST> col = columns(c);
  const auto placeOfEntry = [&](int j) {
    const int p = c.pos[list[j] - 1];
    Place place;
    for (int i = 0; i < NCONST; ++i) place[i] = col[i][p];
    return place;
  };
  const auto sum = [&](const std::array<const double*, NCONST>& v) {
    return sumPlaces(Elements{v}, LANES, z.real(), z.imag());
  };
  return static_cast<float>(nm::fast::blockwiseSum<LANES>(n, kNone, placeOfEntry, sum));
}

}  // namespace nuvek
