// A uniform grid of bins over the boxes of the point and line records, so
// that a probe of a table of thousands of records looks at the few whose
// box can hold its point or step instead of scanning them all. A probe
// visits its candidates in record order, so it finds what a scan finds.
#include <algorithm>
#include <cmath>

#include "engine/command/start.h"
#include "engine/trace/trace_internal.h"

namespace nuvek {

NV_CONSTINIT TrBins TRBINS;

namespace {

struct Box {
  float lox, loy, hix, hiy;
};

Box extentOf(const TrBinIndex& b) { return {b.lox, b.loy, b.hix, b.hiy}; }

Box pointBox(int i) {
  const TrPointTab& t = TRPOINTTAB;
  const float r = t.ptradius[i];
  return {t.ptx[i] - r, t.pty[i] - r, t.ptx[i] + r, t.pty[i] + r};
}

Box lineBox(int e) {
  Box b{};
  tr::lineBounds(e, b.lox, b.loy, b.hix, b.hiy);
  return b;
}

// The bin range [i0, i1] x [j0, j1] a box covers; false when it misses the
// extent of the records. Coordinates beyond the last bin fall into it.
bool range(const TrBinIndex& b, const Box& x, int& i0, int& i1, int& j0, int& j1) {
  const Box e = extentOf(b);
  if (x.hix < e.lox || x.lox > e.hix || x.hiy < e.loy || x.loy > e.hiy) return false;
  const auto index = [&](float v, float o, int n) {
    const double k = std::floor((static_cast<double>(v) - o) / b.cell);
    return static_cast<int>(std::clamp(k, 0.0, static_cast<double>(n - 1)));
  };
  i0 = index(x.lox, e.lox, b.nx);
  i1 = index(x.hix, e.lox, b.nx);
  j0 = index(x.loy, e.loy, b.ny);
  j1 = index(x.hiy, e.loy, b.ny);
  return true;
}

template <class BoxOf>
void build(TrBinIndex& b, int n, BoxOf boxOf) {
  Box all = boxOf(0);
  for (int i = 1; i < n; ++i) {
    const Box x = boxOf(i);
    all = {std::min(all.lox, x.lox), std::min(all.loy, x.loy), std::max(all.hix, x.hix), std::max(all.hiy, x.hiy)};
  }
  const double w = static_cast<double>(all.hix) - all.lox, h = static_cast<double>(all.hiy) - all.loy;
  const double side = std::max(std::max(w, h) / std::ceil(std::sqrt(static_cast<double>(n))), 1.0e-6);
  b.lox = all.lox, b.loy = all.loy, b.hix = all.hix, b.hiy = all.hiy;
  b.cell = static_cast<float>(side);
  b.nx = std::max(1, std::min(TRBINSIDE, static_cast<int>(w / side) + 1));
  b.ny = std::max(1, std::min(TRBINSIDE, static_cast<int>(h / side) + 1));
  const int nbins = b.nx * b.ny;
  // Count the entries per bin; a record that would take too many bins, or
  // more room than is left, becomes a candidate of every probe.
  std::fill(b.start, b.start + nbins + 1, 0);
  b.nalways = 0;
  int total = 0;
  for (int i = 0; i < n; ++i) {
    int i0, i1, j0, j1;
    b.wide[i] = LFALSE;
    if (!range(b, boxOf(i), i0, i1, j0, j1)) continue;
    const int cover = (i1 - i0 + 1) * (j1 - j0 + 1);
    if (cover > TRBINSPERRECORD || total + cover > TRBINITEMS) {
      b.wide[i] = LTRUE;
      b.always[b.nalways++] = i;
      continue;
    }
    total += cover;
    for (int j = j0; j <= j1; ++j)
      for (int k = i0; k <= i1; ++k) ++b.start[j * b.nx + k + 1];
  }
  for (int k = 1; k <= nbins; ++k) b.start[k] += b.start[k - 1];
  std::copy(b.start, b.start + nbins, b.next);
  for (int i = 0; i < n; ++i) {
    int i0, i1, j0, j1;
    if (nv::isTrue(b.wide[i]) || !range(b, boxOf(i), i0, i1, j0, j1)) continue;
    for (int j = j0; j <= j1; ++j)
      for (int k = i0; k <= i1; ++k) b.items[b.next[j * b.nx + k]++] = i;
  }
  std::fill(b.stamp, b.stamp + n, 0);
  b.query = 0;
  b.count = n;
  b.built = LTRUE;
}

// The records whose bins the box touches, in record order, in b.cand.
int gather(TrBinIndex& b, const Box& x) {
  if (++b.query == 0) {
    std::fill(b.stamp, b.stamp + b.count, 0);
    b.query = 1;
  }
  int n = 0;
  const auto take = [&](int i) {
    if (b.stamp[i] == b.query) return;
    b.stamp[i] = b.query;
    b.cand[n++] = i;
  };
  for (int k = 0; k < b.nalways; ++k) take(b.always[k]);
  int i0, i1, j0, j1;
  if (range(b, x, i0, i1, j0, j1))
    for (int j = j0; j <= j1; ++j)
      for (int k = i0; k <= i1; ++k)
        for (int p = b.start[j * b.nx + k]; p < b.start[j * b.nx + k + 1]; ++p) take(b.items[p]);
  std::sort(b.cand, b.cand + n);
  return n;
}

// Whether the bins still describe the table: same fill, count,
// neighbourhood and end records; otherwise they are built again.
template <class BoxOf>
void refresh(TrBinIndex& b, int n, const float* xs, const float* ys, BoxOf boxOf) {
  const TrBins& g = TRBINS;
  const float ends[4] = {xs[0], ys[0], xs[n - 1], ys[n - 1]};
  if (nv::isTrue(b.built) && b.generation == g.generation && b.count == n &&
      b.neighborhood == TRACESETTINGS.NEIGHBORHOOD && std::equal(ends, ends + 4, b.ends))
    return;
  build(b, n, boxOf);
  b.generation = g.generation;
  b.neighborhood = TRACESETTINGS.NEIGHBORHOOD;
  std::copy(ends, ends + 4, b.ends);
}

// The candidates of a query box among n records; -1 when the table is
// small enough to be scanned.
template <class BoxOf>
int candidates(TrBinIndex& b, int n, const float* xs, const float* ys, BoxOf boxOf, const Box& query,
               const int*& out) {
  if (n < TRBINS.minRecords) return -1;
  refresh(b, n, xs, ys, boxOf);
  out = b.cand;
  return gather(b, query);
}

}  // namespace

namespace tr {

void lineBounds(int e, float& lox, float& loy, float& hix, float& hiy) {
  const TrLineTab& t = TRLINETAB;
  const float C = lineHalfWidth(e + 1);
  const float pad = C + 1.0e-4f * (t.lnlength[e] + C);
  lox = std::min(t.lnx1[e], t.lnx2[e]) - pad;
  hix = std::max(t.lnx1[e], t.lnx2[e]) + pad;
  loy = std::min(t.lny1[e], t.lny2[e]) - pad;
  hiy = std::max(t.lny1[e], t.lny2[e]) + pad;
}

void tablesChanged() { ++TRBINS.generation; }

int binsFrom(int records) {
  const int old = TRBINS.minRecords;
  TRBINS.minRecords = std::max(records, 1);
  return old;
}

int pointCandidates(float x, float y, const int*& out) {
  const TrPointTab& t = TRPOINTTAB;
  return candidates(TRBINS.points, std::min(t.npt, TRMAXPOINTS), t.ptx, t.pty, pointBox, Box{x, y, x, y}, out);
}

int lineCandidates(float lox, float loy, float hix, float hiy, const int*& out) {
  const TrLineTab& t = TRLINETAB;
  return candidates(TRBINS.lines, std::min(t.nln, TRMAXLINES), t.lnx1, t.lny1, lineBox, Box{lox, loy, hix, hiy},
                    out);
}

}  // namespace tr

}  // namespace nuvek
