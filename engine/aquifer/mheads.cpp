// Measured heads: the surface through the observed heads of each group,
// s(z) = a0 + sum_j a_j sqrt(|z - z_j|^2 + c), whose coefficients a_j sum to
// zero. With c = 0 the basis is the plain distance and s passes through
// every head of the group.
#include <cmath>
#include <cstring>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/bridge.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/progress.h"
#include "engine/command/start.h"
#include "engine/numeric/numeric.h"

namespace nuvek {

namespace {

// No points, no groups, blank labels.
constexpr void labelsAtStart(MHeads& m) { nv::blankFill(m.LABEL); }

}  // namespace

NV_CONSTINIT MHeads MHEADS = nv::startValues<MHeads>(labelsAtStart);

namespace {

// Tolerance of the inside test of a group's polygon.
constexpr double kGroupTol = 1.0e-5;

// Whether the polygon of group g (1-based) holds the point. Polygon 0 is the
// whole plane; a polygon no longer in the store holds nothing.
bool groupContains(int g, const dcomplex& z) {
  const int poly = MHEADS.GPOLY[g - 1];
  if (poly == 0) return true;
  if (poly < 1 || poly > BNNPOLY()) return false;
  const double tol = kGroupTol;
  return nv::isTrue(LFBNPTINPOLY(z, poly, tol));
}

double basis(const dcomplex& z, int point) {
  const double dx = z.real() - MHEADS.X[point - 1];
  const double dy = z.imag() - MHEADS.Y[point - 1];
  return std::sqrt(dx * dx + dy * dy + MHEADS.SHAPE);
}

// The points of each group, in point-number order.
void buildGroupLists() {
  const int ngroups = MHEADS.NGROUPS;
  for (int g = 0; g < ngroups; ++g) MHEADS.GNPTS[g] = 0;
  for (int p = 0; p < MHEADS.NPOINTS; ++p) MHEADS.GNPTS[MHEADS.GROUP[p] - 1] += 1;
  int first = 0;
  for (int g = 0; g < ngroups; ++g) {
    MHEADS.GFIRST[g] = first;
    first += MHEADS.GNPTS[g];
    MHEADS.GNPTS[g] = 0;
  }
  for (int p = 0; p < MHEADS.NPOINTS; ++p) {
    const int g = MHEADS.GROUP[p] - 1;
    MHEADS.GLIST[MHEADS.GFIRST[g] + MHEADS.GNPTS[g]] = p + 1;
    MHEADS.GNPTS[g] += 1;
  }
}

}  // namespace

void aq::resetMultiHead() { nv::restart(MHEADS, labelsAtStart); }

double AQMHBASIS(const dcomplex& z, const int& point) {
  if (point < 1 || point > MHEADS.NPOINTS) return 0.0;
  return basis(z, point);
}

void AQMHSOLVE(double* grid, const int& maxEq, double* row, double* scratch, int* perm, int* pinv, int& error) {
  error = LFALSE;
  buildGroupLists();
  GUCALCMSG();
  for (int layer = 1; layer <= AQLAYERS.NLAYERS; ++layer) {
    const int nlist = MHEADS.NLIST[layer - 1];
    if (nlist == 0) continue;
    const int* list = MHEADS.LIST[layer - 1];
    for (int g = 1; g <= MHEADS.NGROUPS; ++g) {
      if (MHEADS.GLAYER[g - 1] != layer) continue;
      const int n = MHEADS.GNPTS[g - 1];
      if (n <= 0) continue;
      const int N = n + 1;
      if (N > maxEq) {
        io::message(STREAM_ERROR, "+++maximum number of measured-head eqs, " + fmt::iw(maxEq, 6) + " exceeded+++");
        error = LTRUE;
        break;  // the later groups of this layer keep their coefficients
      }
      io::message(STREAM_OUTPUT, "solving for measured head data points; " + fmt::iw(N, 6) + " equations");
      // The group's points in the order of the layer's list.
      int k = 0;
      int status = NMDENSEOK;
      for (int a = 0; a < nlist && status == NMDENSEOK; ++a) {
        const int i = list[a];
        if (MHEADS.GROUP[i - 1] != g) continue;
        const dcomplex zi(MHEADS.X[i - 1], MHEADS.Y[i - 1]);
        int col = 0;
        for (int b = 0; b < nlist; ++b) {
          const int j = list[b];
          if (MHEADS.GROUP[j - 1] != g) continue;
          row[col++] = basis(zi, j);
        }
        row[n] = 1.0;
        row[N] = MHEADS.HEAD[i - 1];
        ++k;
        status = NMDENSESOLVE(grid, N, row, k, perm, scratch, pinv);
        IOPROGTICK(10);
      }
      if (status == NMDENSEOK) {
        // The coefficients sum to zero.
        for (int j = 0; j < n; ++j) row[j] = 1.0;
        row[n] = 0.0;
        row[N] = 0.0;
        ++k;
        status = NMDENSESOLVE(grid, N, row, k, perm, scratch, pinv);
      }
      int cancel = 0;
      if (status != NMDENSEOK) {
        // Points of the group so close together that the surface cannot
        // tell them apart: the group keeps its previous coefficients.
        IOPROGSTART(cancel);
        io::message(STREAM_ERROR, nm::denseMessage(status));
        io::message(STREAM_ERROR, "+++MEASURED HEADS OF GROUP " + fmt::iw(g, 4) +
                                    " NOT FITTED: POINTS TOO CLOSE TOGETHER+++");
        error = LTRUE;
        continue;
      }
      int col = 0;
      for (int a = 0; a < nlist; ++a) {
        const int i = list[a];
        if (MHEADS.GROUP[i - 1] == g) MHEADS.COEF[i - 1] = row[col++];
      }
      MHEADS.GCONST[g - 1] = row[n];
      IOPROGSTART(cancel);
    }
  }
  GUREFRESHVIEW();
}

double AQMHSURFACE(const int& layer, const dcomplex& z) {
  if (MHEADS.NPOINTS == 0 || layer < 1 || layer > AQMAXLAY) return 0.0;
  double sum = 0.0;
  int lastGroup = 0;
  const int nlist = MHEADS.NLIST[layer - 1];
  for (int a = 0; a < nlist; ++a) {
    const int i = MHEADS.LIST[layer - 1][a];
    const int g = MHEADS.GROUP[i - 1];
    if (!groupContains(g, z)) continue;
    if (g != lastGroup) {
      sum += MHEADS.GCONST[g - 1];
      lastGroup = g;
    }
    sum += MHEADS.COEF[i - 1] * basis(z, i);
  }
  return sum;
}

}  // namespace nuvek
