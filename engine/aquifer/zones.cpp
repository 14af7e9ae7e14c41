// Zones: their constants of the discharge potential, their hierarchy (which
// zone encloses which) with the properties each zone inherits, and the
// properties on both sides of a zone boundary segment.
#include <algorithm>
#include <cmath>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/aquifer_internal.h"
#include "engine/aquifer/boundary.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/common.h"
#include "engine/numeric/numeric.h"
#include "engine/density/density.h"
#include "engine/elements/doublets.h"
#include "engine/solver/state.h"

namespace nuvek {

namespace {

// A zone whose polygon is no longer in the store (the store was emptied
// behind the zone table's back) contains no point.
bool zoneContains(int zone, const dcomplex& z) {
  const int poly = AQZONES.POLY[zone - 1];
  if (poly < 1 || poly > BNNPOLY()) return false;
  const double tol = aq::kZoneConstTol;
  return nv::isTrue(LFBNPTINPOLY(z, poly, tol));
}

// The properties around a zone: its parent's, or its layer's own for an
// outermost zone and for one whose boundary crosses another.
void outsideProps(int zone, double& k, double& H, double& b) {
  const int parent = AQZONES.PARENT[zone - 1];
  if (parent >= 1) {
    k = AQZONES.K[parent - 1];
    H = AQZONES.H[parent - 1];
    b = AQZONES.B[parent - 1];
  } else {
    const int layer = AQZONES.LAYER[zone - 1];
    k = AQLAYERS.K[layer - 1];
    H = AQLAYERS.H[layer - 1];
    b = AQLAYERS.B[layer - 1];
  }
}

// Of the data points of the layer and kind, the value the data-point rule
// gives at the point (the lookups of the property module).
double pointRuleValue(int layer, int kind, const dcomplex& z) {
  switch (kind) {
    case AQKPERM: return AQPERMD(layer, z);
    case AQKTHICK: return AQTHICKD(layer, z);
    default: return AQBASED(layer, z);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Zone constants
// ---------------------------------------------------------------------------

void AQZONERESET() {
  for (int i = 0; i < AQZONES.NZONES; ++i) AQZONES.CONST[i] = 0.0;
  aq::resetCaches();
}

int AQZONECONSTON() { return AQZONES.CONSTON; }

void AQZONESOLVE() {
  const int nzones = AQZONES.NZONES;
  for (int i = 0; i < nzones; ++i) AQZONES.CONST[i] = 0.0;
  const int nlayers = AQLAYERS.NLAYERS;
  for (int level = 1; level <= AQZONES.MAXLEVEL; ++level) {
    for (int layer = 1; layer <= nlayers; ++layer) {
      for (int zone = 1; zone <= nzones; ++zone) {
        const int i = zone - 1;
        if (AQZONES.LAYER[i] != layer || AQZONES.LEVEL[i] != level) continue;
        const double href = GetRfHead(layer);
        const double k = AQZONES.K[i], H = AQZONES.H[i], b = AQZONES.B[i];
        double inside;
        if (nv::isTrue(VDLAYERON(layer))) {
          // The zone's representative location: where its data lie.
          const double x = AQZONES.XREP[i], y = AQZONES.YREP[i], top = b + H;
          inside = VDHEADTOPOT(layer, x, y, top, href, k, H, b);
        } else {
          inside = AQPOTFORMULA(href, k, H, b);
        }
        double ko, Ho, bo;
        outsideProps(zone, ko, Ho, bo);
        AQZONES.CONST[i] = inside - AQPOTFORMULA(href, ko, Ho, bo);
      }
    }
  }
  aq::resetCaches();
}

void AQZONECONST(dcomplex& c, const int& layer, const dcomplex& z) {
  double sum = 0.0;
  if (nv::isTrue(AQZONES.CONSTON)) {
    for (int zone = 1; zone <= AQZONES.NZONES; ++zone) {
      if (AQZONES.LAYER[zone - 1] != layer) continue;
      if (zoneContains(zone, z)) sum += AQZONES.CONST[zone - 1];
    }
  }
  c = dcomplex(sum, 0.0);
}

double AQZONECONST1(const int& zone, const dcomplex& z) {
  if (!nv::isTrue(AQZONES.CONSTON) || zone < 1 || zone > AQZONES.NZONES) return 0.0;
  return zoneContains(zone, z) ? AQZONES.CONST[zone - 1] : 0.0;
}

double aq::zoneBand() { return std::max(AQZONES.TOL, kZoneConstTol); }

int aq::zoneBoundaryPoly(int layer, const dcomplex& z) {
  for (int zone = 1; zone <= AQZONES.NZONES; ++zone) {
    if (AQZONES.LAYER[zone - 1] != layer) continue;
    const int poly = AQZONES.POLY[zone - 1];
    if (poly < 1 || poly > BNNPOLY() || BNNSIDES(poly) < 1) continue;
    const bn::BoundaryPlace b = bn::boundaryPlace(z, poly, zoneBand(), kZoneOnSide);
    if (b.vertex != 0 || b.side != 0) return poly;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Zone hierarchy and derived values
// ---------------------------------------------------------------------------

void AQZONEBUILD() {
  const int nzones = AQZONES.NZONES;
  AQZONES.NSIDES = 0;
  for (int i = 0; i < nzones; ++i) {
    AQZONES.NSIDES += BNNSIDES(AQZONES.POLY[i]);
    AQZONES.LEVEL[i] = 0;
  }

  // Parent and nesting level: the smallest zone of the same layer whose
  // polygon holds the zone's, and how many such zones there are.
  AQZONES.MAXLEVEL = 1;
  for (int layer = 1; layer <= AQLAYERS.NLAYERS; ++layer) {
    for (int j = 1; j <= nzones; ++j) {
      if (AQZONES.LAYER[j - 1] != layer) continue;
      AQZONES.LEVEL[j - 1] = 1;
      double bestArea = 1.0e50;
      int count = 1;
      int candidate = 0;
      bool crossing = false;
      for (int m = 1; m <= nzones; ++m) {
        if (m == j || AQZONES.LAYER[m - 1] != layer) continue;
        int crosses = LFALSE;
        const int pj = AQZONES.POLY[j - 1];
        const int pm = AQZONES.POLY[m - 1];
        const bool inside = nv::isTrue(BNPOLYINPOLY(pj, pm, crosses));
        crossing = crossing || nv::isTrue(crosses);
        if (!inside) continue;
        ++count;
        const double area = BNAREA(pm);
        if (area < bestArea) {
          bestArea = area;
          candidate = m;
        }
      }
      if (crossing) {
        AQZONES.PARENT[j - 1] = -1;
      } else if (count > 1) {
        AQZONES.PARENT[j - 1] = candidate;
        AQZONES.LEVEL[j - 1] = count;
        if (count > AQZONES.MAXLEVEL) AQZONES.MAXLEVEL = count;
      } else {
        AQZONES.PARENT[j - 1] = 0;
      }
    }
  }

  // Values, level by level so that a parent is final before its children:
  // the zone's own data points, else its parent's values, else its layer's.
  for (int level = 1; level <= AQZONES.MAXLEVEL; ++level) {
    for (int zone = 1; zone <= nzones; ++zone) {
      const int i = zone - 1;
      if (AQZONES.LEVEL[i] != level) continue;
      bool set[AQNKIND] = {false, false, false, false};
      double value[AQNKIND] = {0.0, 0.0, 0.0, 0.0};
      for (int p = 0; p < AQZONES.NPTS[i]; ++p) {
        const int point = AQZONES.PTLIST[AQZONES.PTFIRST[i] + p];
        const int kind = AQPOINTS.KIND[point - 1];
        set[kind - 1] = true;
        value[kind - 1] = AQPOINTS.VALUE[point - 1];
        AQZONES.XREP[i] = AQPOINTS.X[point - 1];
        AQZONES.YREP[i] = AQPOINTS.Y[point - 1];
      }
      const int parent = AQZONES.PARENT[i];
      const int layer = AQZONES.LAYER[i];
      const double inherited[AQNKIND] = {
          parent >= 1 ? AQZONES.K[parent - 1] : AQLAYERS.K[layer - 1],
          parent >= 1 ? AQZONES.H[parent - 1] : AQLAYERS.H[layer - 1],
          parent >= 1 ? AQZONES.B[parent - 1] : AQLAYERS.B[layer - 1],
          parent >= 1 ? AQZONES.N[parent - 1] : AQLAYERS.N[layer - 1],
      };
      for (int k = 0; k < AQNKIND; ++k)
        if (!set[k]) value[k] = inherited[k];
      AQZONES.K[i] = value[AQKPERM - 1];
      AQZONES.H[i] = value[AQKTHICK - 1];
      AQZONES.B[i] = value[AQKBASE - 1];
      AQZONES.N[i] = value[AQKPORO - 1];
    }
  }
  aq::resetCaches();
}

// ---------------------------------------------------------------------------
// Both sides of a zone boundary segment
// ---------------------------------------------------------------------------

void AQSEGZONES(const int& layer, const dcomplex& z1, const dcomplex& z2, int& notOnBoundary, double& kL,
                double& HL, double& bL, double& kR, double& HR, double& bR, double& constLeft, double& constDiff) {
  // The zone on each side: the segment runs along a side of the zone's
  // polygon in the side's direction (the zone is on its left) or against it
  // (on its right). Of several, the smaller polygon.
  int left = 0, right = 0;
  double leftOverlap = 1.0e50, leftArea = 1.0e50;
  double rightOverlap = 1.0e50, rightArea = 1.0e50;
  for (int zone = 1; zone <= AQZONES.NZONES; ++zone) {
    if (AQZONES.LAYER[zone - 1] != layer) continue;
    const int poly = AQZONES.POLY[zone - 1];
    if (poly < 1 || poly > BNNPOLY()) continue;
    int side = 0, same = LFALSE, opposite = LFALSE;
    double overlap = 0.0, area = 0.0;
    if (!nv::isTrue(BNSEGONSIDE(z1, z2, side, poly, same, opposite, overlap, area))) continue;
    if (nv::isTrue(same)) {
      if (overlap - leftOverlap <= 1.0e-5 && area < leftArea) {
        left = zone;
        leftOverlap = overlap;
        leftArea = area;
      }
    } else if (nv::isTrue(opposite)) {
      if (overlap - rightOverlap <= 1.0e-5 && area < rightArea) {
        right = zone;
        rightOverlap = overlap;
        rightArea = area;
      }
    }
  }
  notOnBoundary = LOGICAL(left == 0 && right == 0);
  if (nv::isTrue(notOnBoundary)) {
    constLeft = 0.0;
    return;
  }

  // Probe points just left and right of the midpoint.
  dcomplex pl, pr;
  NMZGLOBAL(pl, dcomplex(0.0, 1.0e-4), z1, z2);
  NMZGLOBAL(pr, dcomplex(0.0, -1.0e-4), z1, z2);
  auto sideProps = [&](int zone, const dcomplex& probe, double& k, double& H, double& b) {
    if (zone > 0) {
      k = AQZONES.K[zone - 1];
      H = AQZONES.H[zone - 1];
      b = AQZONES.B[zone - 1];
    } else if (layer >= 1 && layer <= AQMAXLAY) {
      k = pointRuleValue(layer, AQKPERM, probe);
      H = pointRuleValue(layer, AQKTHICK, probe);
      b = pointRuleValue(layer, AQKBASE, probe);
    }
  };
  sideProps(left, pl, kL, HL, bL);
  sideProps(right, pr, kR, HR, bR);

  if (nv::isTrue(AQZONES.CONSTON)) {
    dcomplex cl, cr;
    AQZONECONST(cl, layer, pl);
    AQZONECONST(cr, layer, pr);
    constLeft = cl.real();
    constDiff = cl.real() - cr.real();
  } else {
    constLeft = 0.0;
    constDiff = 0.0;
  }
}

// ---------------------------------------------------------------------------
// Doublets along the zone boundaries
// ---------------------------------------------------------------------------

void AQZONEDOUBLETS(const int& order, const int& overspec) {
  SVRESET();
  DBRESET();
  const int nlayers = AQLAYERS.NLAYERS;
  for (int layer = 1; layer <= nlayers; ++layer) {
    for (int zone = 1; zone <= AQZONES.NZONES; ++zone) {
      if (AQZONES.LAYER[zone - 1] != layer) continue;
      const int poly = AQZONES.POLY[zone - 1];
      if (poly < 1 || poly > BNNPOLY()) continue;
      BNDOUBLETS(poly, layer, order, overspec);
    }
  }
  DBBYLAYER();
}

}  // namespace nuvek
