// Coinciding control points: two control points of one layer that lie
// within the coincidence distance of each other and state the same kind of
// condition are conflicting boundary conditions, and a solution built on
// them is refused.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/aquifer/aquifer.h"
#include "engine/command/common.h"
#include "engine/command/entry.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/output/draw.h"
#include "engine/solver/families.h"

namespace nuvek {

namespace {

// Visits the pairs i < j (0-based, as (min, max)) of the first n points
// that lie within the distance, until the visitor answers true. A sweep over
// the points sorted by x keeps this near linear when the points are spread;
// nothing is kept per pair, so that many points at one place cost time but
// no memory.
template <typename Visit>
void closePairs(const dcomplex* pts, int n, double dist, Visit visit) {
  if (n < 2 || !(dist >= 0.0)) return;
  std::vector<int> order(n);
  for (int i = 0; i < n; ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [pts](int a, int b) { return pts[a].real() < pts[b].real(); });
  for (int a = 0; a < n; ++a) {
    const dcomplex& p = pts[order[a]];
    for (int b = a + 1; b < n; ++b) {
      const dcomplex& q = pts[order[b]];
      if (q.real() - p.real() > dist) break;
      if (std::abs(q - p) <= dist) {
        const int i = order[a], j = order[b];
        if (visit(std::min(i, j), std::max(i, j))) return;
      }
    }
  }
}

// Conflicts of one layer listed one by one; beyond these only their count.
constexpr int kListedConflicts = 100;

// The boundary number of an area-element or variable-strength row.
int boundary(const SvTables& t, int i) {
  if (t.kinds[i] == -1) return t.lay1[i];
  return t.fac1[i] > 0.0 ? t.lay1[i] : t.lay1[i] + 1;
}

bool isOneOf(int f, std::initializer_list<int> fs) { return std::find(fs.begin(), fs.end(), f) != fs.end(); }

// Whether rows i < j (0-based) of layer L's table, of families fi and fj
// and numbers ki and kj within their families, are a conflict.
bool conflict(const SvTables& t, int layer, int i, int j, int fi, int fj, int ki, int kj) {
  const bool same = t.kinds[i] == t.kinds[j];
  if (fi > fj) {
    std::swap(i, j);
    std::swap(fi, fj);
    std::swap(ki, kj);
  }
  switch (fi) {
    case SVF_VA:
      // Variable-strength rows against each other and against area-element
      // rows: one layer boundary holds one condition.
      return (fj == SVF_VA || fj == SVF_AR) && boundary(t, i) == boundary(t, j);
    case SVF_CU:
      if (fj == SVF_CU) return same && t.tags[i] != t.tags[j];
      return isOneOf(fj, {SVF_RF, SVF_WL, SVF_LS}) && same;
    case SVF_RF:
      return isOneOf(fj, {SVF_WL, SVF_LS, SVF_DR}) && same;
    case SVF_WL:
      if (fj == SVF_WL) {
        // The two-layer rows of the sections of one multi-aquifer well
        // share their point and their second layer.
        if (t.kinds[i] == -1 && t.kinds[j] == -1 && t.lay2[i] == t.lay2[j] &&
            wells::rowWell(layer, ki) == wells::rowWell(layer, kj))
          return false;
        return same;
      }
      return isOneOf(fj, {SVF_LS, SVF_DR}) && same;
    case SVF_LS:
      return isOneOf(fj, {SVF_LS, SVF_DR}) && same;
    case SVF_AR:
      return fj == SVF_AR && boundary(t, i) == boundary(t, j);
    case SVF_DR:
      return fj == SVF_DR && same;
    case SVF_DB:
      return fj == SVF_DB && same && t.lay2[i] != 0 && t.lay2[j] != 0;
    default:
      return false;
  }
}

std::string point(const dcomplex& z) { return fmt::pew(z.real(), 13, 5) + fmt::pew(z.imag(), 13, 5); }

// The one-line description of row i (0-based) of family f, number k within
// its family.
std::string describe(const SvTables& t, int i, int f, int k) {
  const std::string head = "+++CONTROL POINT " + fmt::iw(i + 1, 4);
  const std::string nr = fmt::iw(k, 4);
  const std::string z = point(t.pts1[i]);
  switch (f) {
    case SVF_RF: return head + " (REFERENCE POINT AT " + z + ")";
    case SVF_WL: return head + " (WELL NR " + nr + " AT " + z + ")";
    case SVF_LS: return head + " (LINESINK NR " + nr + " AT " + z + ")";
    case SVF_DR: return head + " (DROOT CTRL PT " + nr + " AT " + z + ")";
    case SVF_CU: return head + " (CURVILINEAR CTRL PT " + nr + " AT " + z + ")";
    case SVF_DB: return head + " (DOUBLET CTRL PT NR " + nr + " AT " + z + ")";
    case SVF_AR:
    case SVF_VA: {
      const std::string side = t.kinds[i] == -1 ? " (LK BNDRY " : " (RS BNDRY ";
      const std::string name = f == SVF_AR ? " AREL NR " : " ZYAREL NR ";
      return head + side + fmt::iw(boundary(t, i), 4) + name + nr + " AT" + z + ")";
    }
    default: return head;
  }
}

void report(const SvTables& t, int layer, int i, int j, int fi, int fj, int ki, int kj) {
  const int l = layer - 1;
  if (SVCOINC.COUNT[l] == 0) io::message(STREAM_ERROR, "LAYER " + fmt::iw(layer, 4));
  SVCOINC.COUNT[l] += 1;
  // The first conflicts are kept for drawing.
  if (SVCOINC.COUNT[l] <= SVMAXCONFLICTPTS) SVCOINC.POINT[l][SVCOINC.COUNT[l] - 1] = t.pts1[j];
  io::messageSet(1, describe(t, i, fi, ki));
  io::messageSet(2, "   IS WITHIN A DISTANCE " + fmt::pew(std::abs(t.pts1[j] - t.pts1[i]), 13, 5) + " FROM");
  io::messageSet(3, describe(t, j, fj, kj));
  IOLINE(STREAM_ERROR, 3);
}

// The conflicts among the rows of layer L's own table: the first ones (in
// the order of the rows) are listed, then the count of all of them.
void checkLayer(SvTables& t, int layer, double dist) {
  const int l = layer - 1;
  SVCOINC.FLAG[l] = LFALSE;
  SVCOINC.COUNT[l] = 0;
  sv::blockStart(t);
  int n = 0;
  int end[SVF_COUNT];
  for (int f = 0; f < SVF_COUNT; ++f) {
    svPhase1(f, layer, layer, n, t);
    end[f] = n;
  }
  const int rows = std::min(n, t.maxRows);
  // Family and number within the family of each row.
  auto familyOf = [&end](int i) {
    int f = 0;
    while (f < SVF_COUNT - 1 && i >= end[f]) ++f;
    return f;
  };
  auto numberOf = [&end](int i, int f) { return i + 1 - (f == 0 ? 0 : end[f - 1]); };
  auto isConflict = [&](int i, int j) {
    const int ki = std::abs(t.kinds[i]);
    if (ki != std::abs(t.kinds[j]) || ki == 5) return false;
    const int fi = familyOf(i), fj = familyOf(j);
    return conflict(t, layer, i, j, fi, fj, numberOf(i, fi), numberOf(j, fj));
  };
  // The first conflicts in the order of (i, j): a max-heap of the smallest.
  std::vector<std::pair<int, int>> first;
  long total = 0;
  closePairs(t.pts1, rows, dist, [&](int i, int j) {
    if (!isConflict(i, j)) return false;
    ++total;
    const std::pair<int, int> pair(i, j);
    if (static_cast<int>(first.size()) < kListedConflicts) {
      first.push_back(pair);
      std::push_heap(first.begin(), first.end());
    } else if (pair < first.front()) {
      std::pop_heap(first.begin(), first.end());
      first.back() = pair;
      std::push_heap(first.begin(), first.end());
    }
    return false;
  });
  if (total == 0) return;
  std::sort_heap(first.begin(), first.end());
  for (const auto& [i, j] : first) {
    const int fi = familyOf(i), fj = familyOf(j);
    report(t, layer, i, j, fi, fj, numberOf(i, fi), numberOf(j, fj));
  }
  SVSTATE.COINCFOUND = LTRUE;
  SVCOINC.FLAG[l] = LTRUE;
  SVCOINC.COUNT[l] = static_cast<int>(std::min<long>(total, INT_MAX));
  if (total > kListedConflicts) {
    io::message(STREAM_ERROR, "+++" + fmt::iw(SVCOINC.COUNT[l], 10) + " CONFLICTS IN LAYER " + fmt::iw(layer, 4) +
                                "; THE FIRST " + fmt::iw(kListedConflicts, 4) + " ARE LISTED+++");
  }
}

}  // namespace

double sv::coincidentDistance() {
  if (SVSTATE.COINCDIST == -1.0) SVSTATE.COINCDIST = static_cast<double>(PLWINDIAG()) * SVSTATE.COINCFACTOR;
  return SVSTATE.COINCDIST;
}

int SVANYCOINC(const dcomplex* pts, const int& n) {
  const double dist = sv::coincidentDistance();
  bool found = false;
  closePairs(pts, n, dist, [&found](int, int) { return found = true; });
  return LOGICAL(found);
}

int sv::checkCoincident(SvTables& t) {
  if (!nv::isTrue(SVSTATE.COINCCHECK)) {
    SVSTATE.COINCFOUND = LFALSE;
    SVSTATE.COINCDUE = LFALSE;
    return LFALSE;
  }
  const double dist = sv::coincidentDistance();
  const int saved = SVSTATE.ITERNR;
  SVSTATE.COINCFOUND = LFALSE;
  SVSTATE.ITERNR = -1;
  const int nlayers = AQNLAYERS();
  for (int layer = 1; layer <= nlayers; ++layer) checkLayer(t, layer, dist);
  SVSTATE.ITERNR = saved;
  SVSTATE.COINCDUE = LFALSE;
  return SVSTATE.COINCFOUND;
}

int SVCHKCOINC(dcomplex* pts1, int* lay1, double* fac1, double* leak1, dcomplex* pts2, int* lay2, double* fac2,
               double* leak2, int* kinds, int* tags, int* blockRows, int* blockUnknowns) {
  SvWork w{};
  w.maxRows = MAXCTRLPOINTS;
  w.pts1 = pts1;
  w.lay1 = lay1;
  w.fac1 = fac1;
  w.leak1 = leak1;
  w.tags = tags;
  w.pts2 = pts2;
  w.lay2 = lay2;
  w.fac2 = fac2;
  w.leak2 = leak2;
  w.kinds = kinds;
  w.blockRows = blockRows;
  w.blockUnknowns = blockUnknowns;
  SvTables t = svTables(w, MAXEQUATIONS);
  return sv::checkCoincident(t);
}

void SVDRAWCOINC(int& layer) {
  if (layer < 1 || layer > 6 || !nv::isTrue(SVCOINC.FLAG[layer - 1])) return;
  int two = 2, one = 1;
  PLSETATTR(two);
  PLTEXTSIZE(two);
  const int n = std::min(SVCOINC.COUNT[layer - 1], SVMAXCONFLICTPTS);
  const int marker = -1;
  for (int i = 0; i < n; ++i) {
    const dcomplex& z = SVCOINC.POINT[layer - 1][i];
    const float x = static_cast<float>(z.real()), y = static_cast<float>(z.imag());
    PLDRAW(x, y, marker);
  }
  PLSETATTR(one);
  PLTEXTSIZE(one);
}

}  // namespace nuvek
