// The reference family: the constant of each layer's complex potential is
// an unknown, fixed by one row at the layer's reference point: the potential
// there equals the potential of the reference head. And the first step of
// every solve: the zone constants, and on the first solve after a global
// reset the preliminary reference solve.
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/progress.h"
#include "engine/elements/doublets.h"
#include "engine/numeric/numeric.h"
#include "engine/solver/families.h"

namespace nuvek {

namespace {

dcomplex referencePoint(int layer) { return {RFTABLE.X[layer - 1], RFTABLE.Y[layer - 1]}; }

}  // namespace

void RFEQCTRL(const int& first, const int& last, int& n, SvTables& t) {
  for (int layer = first; layer <= last; ++layer) {
    sv::addRow(t, n, referencePoint(layer), layer, 1.0, dcomplex(0.0, 0.0), layer, 1.0, 1);
  }
  sv::closeSquare(t, n);
}

void RFEQKNOWN(const int& nlayers, int& n, SvTables& t) {
  for (int layer = 1; layer <= nlayers; ++layer) {
    const dcomplex z = referencePoint(layer);
    const double head = GetRfHead(layer);
    sv::setKnown(t, n, AQPOTFROMHEADD(layer, head, z) - fe::phiGiven(layer, z));
  }
}

void RFEQROW(const int& nlayers, const int& r, int& col, SvTables& t) {
  const int i = r - 1;
  t.rowFlags[i] = LFALSE;
  const int kind = t.kinds[i];
  const bool potential = std::abs(kind) <= 1;
  for (int layer = 1; layer <= nlayers; ++layer) {
    double first = 0.0, second = 0.0;
    if (potential) {
      if (layer == t.lay1[i]) first = 1.0;
      if (kind < 0 && layer == t.lay2[i]) second = 1.0;
    }
    sv::setColumn(t, col, first, second, LFALSE);
  }
}

void RFEQSTR(const int& nlayers, const double* sol, int& col) {
  for (int layer = 1; layer <= nlayers; ++layer) {
    RFTABLE.CONST[layer - 1] = static_cast<float>(sol[col]);
    col += 1;
  }
}

namespace {

// The preliminary reference solve: the layer constants alone, so that the
// zone constants and the first pass start from the reference heads.
void preliminaryReferenceSolve(const SvWork& w) {
  if (!nv::isTrue(AQZONECONSTON())) return;
  const int maxEquations = w.maxEq < SVMAXEQ ? w.maxEq : SVMAXEQ;
  SvTables t = svTables(w, maxEquations);
  const SvDense d = {w.grid, maxEquations, w.eqrow, w.work1, w.pivot, w.big, w.maxBig};
  const int nlayers = AQNLAYERS();
  int n = 0;
  RFEQCTRL(1, nlayers, n, t);
  const int m = n;
  n = 0;
  RFEQKNOWN(nlayers, n, t);
  svAnnounce("SOLVING " + fmt::iw(m, 4) + " EQUATIONS");
  for (int r = 1; r <= m; ++r) {
    t.diag = 0.0;
    int col = 0;
    RFEQROW(nlayers, r, col, t);
    if (col != m) {
      io::message(STREAM_ERROR, "+++ SOLUT: ROW OF INCORRECT LENGTH +++");
      return;
    }
    const int one = 1;
    SVROWBUILD(m, r, one, one, w.eqrow, w.known, w.fac1, w.row1, w.fac2, w.row2, t.diag, w.kinds, w.rowFlags,
               w.colFlags);
    const int status = svDenseSolve(d, m, r);
    if (status != NMDENSEOK) {
      // The layer constants stay as they were.
      svSolveFailed(status, r);
      return;
    }
    IOPROGTICK(10);
  }
  int cancel = LFALSE;
  IOPROGSTART(cancel);
  if (nv::isTrue(cancel)) SVSTATE.ITERMAX = SVSTATE.ITERCOUNT - SVSTATE.ITERSTART;
  int col = 0;
  RFEQSTR(nlayers, w.eqrow, col);
  aq::resetCaches();
  if (col != m) {
    io::message(STREAM_ERROR, "+++ SOLUT: ERROR IN SUBSTITUTION OF SOLUTION +++");
    return;
  }
}

}  // namespace

void SVSOLVEREF(const SvWork& w, int&) {
  // The zone constants follow the reference heads and the zones' own
  // properties, which can have changed since the last solve, and a module
  // reset clears them: they are computed at every solve, before the
  // reference rows and the other families' rows use them.
  AQZONESOLVE();
  if (nv::isTrue(SVSTATE.REFPASS)) {
    SVSTATE.REFPASS = LFALSE;
    preliminaryReferenceSolve(w);
  }
  aq::resetCaches();
  // The doublets' control points and the aquifer data of their sides
  // follow the doublet table, the zones and the zone constants just
  // computed, any of which can have changed since the last solve.
  DBSETUP();
}

}  // namespace nuvek
