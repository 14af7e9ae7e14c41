// The real part of the steady wells' potential alone (Phi), which is all
// that heads and potentials need: the steady parts of wells::phiGiven and
// wells::phiSolved, and wells::phiBox.
//
// A well of discharge Q and radius rw adds Q/(4 pi) ln(r^2/rw^2) at a
// distance r > rw, nothing on and inside its screen. Every term is formed in
// double precision from the single-precision centre, radius, discharge and
// point, and the sum is rounded once to single precision. The constants of a
// well are computed once (wells::PhiCache), and the loop over the wells runs
// in vector registers, in the widest form the processor offers (with fused
// multiply-adds where it has them), chosen when the program starts: one
// processor gives the same sums on every thread and in every run.
#include <array>

#include "engine/command/start.h"
#include "engine/elements/wells.h"
#include "engine/elements/wells_internal.h"
#include "engine/numeric/fastmath.h"

namespace nuvek {

NV_CONSTINIT thread_local wells::PhiCache wells::phiCache;

namespace {

constexpr int LANES = wells::kPhiLanes;

// The constants of a well: its centre, Q/(4 pi), rw^2 and 1/rw^2.
enum { X, Y, Q, RW2, INV, NCONST };
using Place = std::array<double, NCONST>;
// A well of no discharge.
constexpr Place kNone = {0.0, 0.0, 0.0, 1.0, 1.0};

struct Elements {
  std::array<const double*, NCONST> v;
};

std::array<double*, NCONST> columns(wells::PhiCache& c) { return {c.x, c.y, c.q, c.rw2, c.inv}; }

Elements elementsAt(const wells::PhiCache& c, int place) {
  return {{c.x + place, c.y + place, c.q + place, c.rw2 + place, c.inv + place}};
}

// Phi of well k at (x, y).
[[gnu::always_inline]] inline double phiTerm(const Elements& e, int k, double x, double y) {
  const double q = e.v[Q][k], rw2 = e.v[RW2][k];
  const double dx = x - e.v[X][k], dy = y - e.v[Y][k];
  const double r2 = dx * dx + dy * dy;
  const double phi = q * nm::fast::lnPositive(r2 * e.v[INV][k]);
  return r2 > rw2 ? phi : 0.0;
}

// The sum over `places` places (whole blocks) from e.
[[gnu::target_clones("default", "arch=x86-64-v3", "arch=x86-64-v4")]]
double sumPlaces(const Elements& e, int places, double x, double y) {
  return nm::fast::laneSum<LANES>(places, [&](int k) __attribute__((always_inline)) { return phiTerm(e, k, x, y); });
}

// The constants of the well in slot i (0-based).
Place placeOf(int i) {
  const double rw = WLTABLE.RADIUS[i];
  const double q = 0.5 * static_cast<double>(WLTABLE.UNIT) * WLTABLE.Q[i];
  if (!(rw > 0.0) || q == 0.0) return kNone;
  return {WLTABLE.Z[i].real(), WLTABLE.Z[i].imag(), q, rw * rw, 1.0 / (rw * rw)};
}

void store(wells::PhiCache& c, int k, const Place& place) {
  const std::array<double*, NCONST> col = columns(c);
  for (int j = 0; j < NCONST; ++j) col[j][k] = place[j];
}

// Appends the wells of a list of slot numbers at place k.
void putList(wells::PhiCache& c, int& k, int count, const int* list) {
  for (int j = 0; j < count; ++j) store(c, k++, placeOf(list[j] - 1));
}

// The calling thread's constants, built first if need be.
const wells::PhiCache& ready() {
  wells::PhiCache& c = wells::phiCache;
  if (c.valid) return c;
  int k = 0;
  for (int l = 0; l < WLMAXLAY; ++l) {
    for (int group = 0; group < 2; ++group) {
      const int first = k;
      if (group == 0) {
        putList(c, k, WLTABLE.NGIVEN[l], WLTABLE.GIVEN[l]);
      } else {
        putList(c, k, WLTABLE.NHEADW[l], WLTABLE.HEADW[l]);
        putList(c, k, WLTABLE.NSECT[l], WLTABLE.SECT[l]);
      }
      while (k % LANES != 0) store(c, k++, kNone);
      c.first[l][group] = first;
      c.count[l][group] = k - first;
    }
  }
  c.valid = 1;
  return c;
}

}  // namespace

// Only the flag: the next sum builds every place it reads again.
void wells::forgetPhiCache() { wells::phiCache.valid = 0; }

void wells::clearPhiCache() { nv::restart(wells::phiCache); }

double wells::steadyPhi(int layer, int group, const scomplex& z) {
  const wells::PhiCache& c = ready();
  const int places = c.count[layer - 1][group];
  if (places == 0) return 0.0;
  return sumPlaces(elementsAt(c, c.first[layer - 1][group]), places, z.real(), z.imag());
}

// The near wells of a slot, a block at a time, their constants computed on
// the spot: a box holds at most ten.
float wells::phiBox(const int& box, const int& layer, const scomplex& z) {
  const int* list;
  const int n = wells::nearList(box, layer, list);
  if (n < 1) return 0.0f;
  const auto placeOfEntry = [&](int j) { return placeOf(list[j] - 1); };
  const auto sum = [&](const std::array<const double*, NCONST>& v) {
    return sumPlaces(Elements{v}, LANES, z.real(), z.imag());
  };
  return static_cast<float>(nm::fast::blockwiseSum<LANES>(n, kNone, placeOfEntry, sum));
}

}  // namespace nuvek
