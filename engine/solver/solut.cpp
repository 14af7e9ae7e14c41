// One solution pass: the equations of every family are assembled row by
// row, each composed row is handed to the dense solver at once (overspecified
// blocks through their normal equations), and the solution goes back to the
// families. The full matrix is never held.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/progress.h"
#include "engine/command/results.h"
#include "engine/numeric/numeric.h"
#include "engine/varel/varel.h"
#include "engine/solver/families.h"

namespace nuvek {

namespace {

using nv::errorLine;

void fail(const std::string& text) {
  errorLine(text);
  SVSTATE.SOLFAIL = LTRUE;
}

// The equation-count header on the OUTPUT stream.
void header() {
  using sv::count;
  io::messageSet(
      1, "WELLS,LINE-SINKS,ARELS" + fmt::iw(count(SVF_WL), 6) + fmt::iw(count(SVF_LS), 6) + fmt::iw(count(SVF_AR), 6));
  io::messageSet(2, "DROOTS,DOUBLETS,CURELS    " + fmt::iw(count(SVF_DR), 6) + fmt::iw(count(SVF_DB), 6) +
                fmt::iw(count(SVF_CU), 6));
  io::messageSet(3, "VARELS,REFERENCE          " + fmt::iw(count(SVF_VA), 6) + fmt::iw(count(SVF_RF), 6));
  IOLINE(STREAM_OUTPUT, 3);
}

// Phase 1 of all families; false (reported, failed) when a table is full.
bool collectRows(SvTables& t, const int& nlayers, const int& maxEq, int& rows, int* familyFirst) {
  sv::blockStart(t);
  rows = 0;
  for (int f = 0; f < SVF_COUNT; ++f) {
    familyFirst[f] = rows + 1;
    svPhase1(f, 1, nlayers, rows, t);
  }
  // A family that could not form its rows has reported why.
  if (nv::isTrue(SVSTATE.SOLFAIL)) return false;
  if (t.rowsOver) {
    io::messageSet(1, "+++THE NUMBER OF CONTROL POINTS (IN ITERATION) WILL EXCEED THE MAXIMUM.");
    io::messageSet(2, "THE NUMBER OF CONTROL POINTS IS " + fmt::iw(rows, 6) + " AND THE MAXIMUM IS " +
                          fmt::iw(t.maxRows, 6) + " +++");
    IOLINE(STREAM_ERROR, 2);
    SVSTATE.SOLFAIL = LTRUE;
    return false;
  }
  if (t.blocksOver) {
    // More blocks than the table holds: there are more unknowns than that.
    svReportEquations(t.openUnknown - 1, maxEq);
    SVSTATE.SOLFAIL = LTRUE;
    return false;
  }
  return true;
}

// The shape of every block; false when the pass must stop (reported).
bool checkBlocks(const SvTables& t, const int& maxBig, int& abort) {
  for (int k = 1; k < t.nblocks; ++k) {
    const int rows = t.blockRows[k] - t.blockRows[k - 1];
    const int unknowns = t.blockUnknowns[k] - t.blockUnknowns[k - 1];
    if (rows < unknowns) {
      fail("+++THE SYSTEM OF EQUATIONS IS UNDERSPECIFIED+++");
      return false;
    }
    if (rows > unknowns && rows > maxBig) {
      abort = LTRUE;
      errorLine("+++THE NUMBER OF OVERSPECIFIED CONTROL POINTS IS LARGER THAN " + fmt::iw(maxBig, 6));
      return false;
    }
  }
  return true;
}

// Clears the findings of the coincidence check when no two control points
// can conflict.
void noConflicts() {
  SVSTATE.COINCDUE = LFALSE;
  SVSTATE.COINCFOUND = LFALSE;
  for (int l = 0; l < 6; ++l) {
    SVCOINC.FLAG[l] = LFALSE;
    SVCOINC.COUNT[l] = 0;
  }
}

void tick() { IOPROGTICK(10); }

// The elements whose conditions left the system without a solution: the
// family, layer and control point of the row at which it failed.
void reportBlocking(const SvTables& t, const int* familyFirst, int r) {
  static const char* const kNames[SVF_COUNT] = {"VARIABLE-STRENGTH AREA ELEMENTS", "CURVILINEAR ELEMENTS",
                                                "REFERENCE POINTS", "WELLS", "LINE-SINKS", "AREA ELEMENTS",
                                                "DOUBLE-ROOTS", "DOUBLETS"};
  int f = 0;
  while (f + 1 < SVF_COUNT && familyFirst[f + 1] <= r) ++f;
  const dcomplex z = t.pts1[r - 1];
  io::messageSet(1, "+++THE CONDITIONS OF THE " + std::string(kNames[f]) + " OF LAYER" + fmt::iw(t.lay1[r - 1], 3) +
                        " CANNOT BE MET;");
  io::messageSet(2, "   THE FIRST AT X, Y =" + fmt::pew(z.real(), 13, 5) + fmt::pew(z.imag(), 13, 5) + "+++");
  IOLINE(STREAM_ERROR, 2);
}

bool singular(int status) { return status == NMDENSESINGULAR || status == NMDENSEILLCOND; }

// Steps 8 to 10: the rows, the dense solution and the strengths back.
void solveRows(SvTables& t, const SvDense& d, const int& nlayers, const int& rows, const int& neq,
               const int* familyFirst) {
  int block = 1;  // the block of the current row
  int equation = 0;
  // Rows of a block that no family closed determine no unknown.
  const int lastRow = std::min(rows, t.openRow - 1);
  for (int r = 1; r <= lastRow; ++r) {
    while (block < t.nblocks && r >= t.blockRows[block]) ++block;
    const int bRow = t.blockRows[block - 1];
    const int bUnknown = t.blockUnknowns[block - 1];
    const int bRows = t.blockRows[block] - bRow;
    const int bUnknowns = t.blockUnknowns[block] - bUnknown;
    t.diag = 0.0;
    int col = 0;
    BNMARKPOINT(t.pts1[r - 1]);
    svPhase3(nlayers, r, col, t);
    BNMARKCLEAR();
    if (col != neq || t.colsOver) {
      fail("+++ SOLUT: ROW OF INCORRECT LENGTH +++");
      int cancel = LFALSE;
      IOPROGSTART(cancel);
      return;
    }
    SVROWBUILD(neq, r, bRow, bUnknown, d.eqrow, t.known, t.fac1, t.row1, t.fac2, t.row2, t.diag, t.kinds,
               t.rowFlags, t.colFlags);
    if (bRows == bUnknowns) {
      const int status = svDenseSolve(d, neq, ++equation);
      if (status != NMDENSEOK) {
        // No family gets strengths.
        return svSolveFailed(status, equation, [&] {
          if (singular(status)) reportBlocking(t, familyFirst, r);
        });
      }
      tick();
      continue;
    }
    // Overspecified: keep the row; at the block's last row hand over its
    // normal equations.
    const long i = r - bRow;
    for (int j = 0; j <= neq; ++j) d.big[i + static_cast<long>(j) * d.maxBig] = d.eqrow[j];
    if (r == bRow + bRows - 1) {
      for (int u = 1; u <= bUnknowns; ++u) {
        SVNORMROW(bUnknown, bRows, u, neq + 1, d.eqrow, d.big, d.maxBig);
        const int status = svDenseSolve(d, neq, ++equation);
        if (status != NMDENSEOK) {
          return svSolveFailed(status, equation, [&] {
            if (singular(status)) reportBlocking(t, familyFirst, bRow);
          });
        }
        tick();
      }
    }
  }
  int cancel = LFALSE;
  IOPROGSTART(cancel);
  if (nv::isTrue(cancel)) SVSTATE.ITERMAX = SVSTATE.ITERCOUNT - SVSTATE.ITERSTART;
  int col = 0;
  svPhase4(nlayers, d.eqrow, col);
  aq::resetCaches();
  if (col != neq) {
    fail("+++ SOLUT: ERROR IN SUBSTITUTION OF SOLUTION +++");
    nv::solutionOutOfDate();
    return;
  }
  // The strengths are a solution of the model as it stands.
  nv::solutionUpToDate();
}

}  // namespace

// Every solved family but the variable-strength area elements, whose
// unknowns SOLUT counts apart.
int SVNEQN() {
  int n = 0;
  for (SvFamily f : {SVF_RF, SVF_WL, SVF_LS, SVF_AR, SVF_DB, SVF_DR, SVF_CU}) n += sv::count(f);
  return n;
}

void SVROWBUILD(const int& n, const int& r, const int& bRow, const int& bUnknown, double* eqrow,
                const double* known, const double* fac1, const double* row1, const double* fac2,
                const double* row2, const double& diag, const int* kinds, const int* rowFlags,
                const int* colFlags) {
  const int i = r - 1;
  const double f1 = fac1[i];
  const bool flagged = nv::isTrue(rowFlags[i]);
  for (int j = 0; j < n; ++j) eqrow[j] = (flagged && nv::isTrue(colFlags[j])) ? row1[j] : f1 * row1[j];
  if (kinds[i] < 0) {
    const double f2 = fac2[i];
    for (int j = 0; j < n; ++j) eqrow[j] -= f2 * row2[j];
  }
  // The diagonal: the column whose offset in the block is the row's.
  const int j = bUnknown + (r - bRow);
  if (j >= 1 && j <= n) eqrow[j - 1] += diag;
  eqrow[n] = known[i];
}

void SVNORMROW(const int& first, const int& m, const int& u, const int& values, double* eqrow, const double* big,
               const int& ld) {
  const double* a = big + static_cast<long>(first + u - 2) * ld;  // column of the unknown
  for (int j = 0; j < values; ++j) {
    const double* c = big + static_cast<long>(j) * ld;
    double s = 0.0;
    for (int i = 0; i < m; ++i) s += a[i] * c[i];
    eqrow[j] = s;
  }
}

void SOLUT(const SvWork& w, int& abort) {
  const int maxEquations = std::min(w.maxEq, SVMAXEQ);
  SvTables t = svTables(w, maxEquations);
  const SvDense d = {w.grid, maxEquations, w.eqrow, w.work1, w.pivot, w.big, w.maxBig};
  double* const grid = w.grid;
  double* const eqrow = w.eqrow;
  double* const work1 = w.work1;
  int* const pivot = w.pivot;
  const int& maxBig = w.maxBig;
  const int nlayers = AQNLAYERS();

  // 1. The count of unknowns before anything is assembled.
  const int precount = SVNEQN();
  header();
  if (precount >= maxEquations) {
    svReportEquations(precount, maxEquations);
    SVSTATE.SOLFAIL = LTRUE;
    return;
  }

  int rows = 0;
  int familyFirst[SVF_COUNT] = {};
  for (;;) {
    // 2. The storage elements' given strengths use the dense solver too.
    SVSTATE.SOLFAIL = LFALSE;
    for (int layer = 1; layer <= nlayers; ++layer) {
      int status = 0;
      VASOLVESTOR(layer, maxEquations, grid, eqrow, pivot, work1, svPinv(), status);
    }
    // 3. Control points and unknowns; 4. the blocks.
    if (!collectRows(t, nlayers, maxEquations, rows, familyFirst)) return;
    if (!checkBlocks(t, maxBig, abort)) return;
    // 5. Coinciding control points, after a model change or a conflict.
    if (!nv::isTrue(SVSTATE.COINCDUE) && !nv::isTrue(SVSTATE.COINCFOUND)) break;
    if (!nv::isTrue(SVSTATE.COINCCHECK) || !nv::isTrue(SVANYCOINC(t.pts1, rows))) {
      noConflicts();
      break;
    }
    if (nv::isTrue(sv::checkCoincident(t))) {
      abort = LTRUE;
      errorLine("CONFLICTING BOUNDARY CONDITIONS AT COINCIDING CONTROL POINTS; SOLUTION INVALID");
      return;
    }
    // The check refilled the tables layer by layer: assemble again.
  }

  // 6. Known values.
  int n = 0;
  svPhase2(nlayers, n, t);
  if (n != rows || t.knownOver) {
    fail("+++ SOLUT: ERROR IN KNOWN VECTOR +++");
    return;
  }

  // 7. The size of the system.
  const int neq = t.openUnknown - 1;
  svAnnounce("SOLVING " + fmt::iw(neq, 6) + " EQUATIONS");
  if (neq > maxEquations) {
    svReportEquations(neq, maxEquations);
    SVSTATE.SOLFAIL = LTRUE;
    return;
  }

  solveRows(t, d, nlayers, rows, neq, familyFirst);
}

}  // namespace nuvek
