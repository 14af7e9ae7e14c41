// The tables of a solve: the helpers through which the families write them,
// and the calls of the families' phases in their fixed order.
#include <cfloat>
#include <cmath>
#include <string>

#include "engine/command/common.h"
#include "engine/command/console.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/aquifer/aquifer.h"
#include "engine/command/progress.h"
#include "engine/numeric/numeric.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/droots.h"
#include "engine/elements/doublets.h"
#include "engine/areas/areas.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/varel/varel.h"
#include "engine/solver/families.h"
#include "engine/solver/solver_internal.h"

namespace nuvek {

// Gathers the linear system of a solve from the element families and passes the solution back to
// them. Phase 1 appends control-point rows, phase 2 their known values, phase 3 the coefficients
// of one row, and phase 4 hands out the strengths. Nothing but running counters (n for rows, col
// for unknowns) ties the phases together, so each family must walk its elements in the same order
// in each phase. The helpers keep counting past a table's end and raise a flag instead of writing
// there.
NV_CONSTINIT sv::Permutation sv::permutation;

// ---------------------------------------------------------------------------
// Helpers of the families
// ---------------------------------------------------------------------------

void sv::blockStart(SvTables& t) {
  // Rows and unknowns are numbered from 1, and nblocks includes the block still open, so an empty
  // system already has one.
  t.nblocks = 1;
  t.openRow = 1;
  t.openUnknown = 1;
  if (t.maxBlocks >= 1) {
    t.blockRows[0] = 1;
    t.blockUnknowns[0] = 1;
  }
  t.rowsOver = t.blocksOver = t.knownOver = t.colsOver = false;
}

// n advances even when the row does not fit, so it still tells how many rows were wanted. On false
// the caller must not touch entry n - 1.
bool sv::addRow(SvTables& t, int& n, const dcomplex& z1, const int& layer1, const double& factor1,
              const dcomplex& z2, const int& layer2, const double& factor2, const int& kind) {
  n += 1;
  if (n < 1 || n > t.maxRows) {
    t.rowsOver = true;
    return false;
  }
  const int i = n - 1;
  t.pts1[i] = z1;
  t.lay1[i] = layer1;
  t.fac1[i] = factor1;
  t.pts2[i] = z2;
  t.lay2[i] = layer2;
  t.fac2[i] = factor2;
  t.kinds[i] = kind;
  // Cleared here because the families set a leakage term only on rows that need one, after this
  // call; a reused table would otherwise keep old terms.
  t.leak1[i] = 0.0;
  t.leak2[i] = 0.0;
  t.tags[i] = 0;
  return true;
}

void sv::closeBlock(SvTables& t, const int& nextRow, const int& nextUnknown) {
  t.nblocks += 1;
  // Updated before the capacity test, so that closeSquare still computes from the right start
  // after an overflow.
  t.openRow = nextRow;
  t.openUnknown = nextUnknown;
  if (t.nblocks > t.maxBlocks) {
    t.blocksOver = true;
    return;
  }
  t.blockRows[t.nblocks - 1] = nextRow;
  t.blockUnknowns[t.nblocks - 1] = nextUnknown;
}

// Closes a block with as many unknowns as rows. With openRow 4, openUnknown 3 and n = 6, the next
// block starts at row 7 and unknown 3 + 7 - 4 = 6. Without new rows no block is closed.
void sv::closeSquare(SvTables& t, const int& n) {
  if (n < t.openRow) return;
  const int next = n + 1;
  const int unknown = t.openUnknown + next - t.openRow;
  sv::closeBlock(t, next, unknown);
}

void sv::setKnown(SvTables& t, int& n, const double& value) {
  n += 1;
  if (n < 1 || n > t.maxRows) {
    t.knownOver = true;
    return;
  }
  t.known[n - 1] = value;
}

void sv::setColumn(SvTables& t, int& col, const double& first, const double& second, const int& flag) {
  col += 1;
  if (col < 1 || col > t.maxCols) {
    t.colsOver = true;
    return;
  }
  t.row1[col - 1] = first;
  t.row2[col - 1] = second;
  t.colFlags[col - 1] = flag;
}

// ---------------------------------------------------------------------------
// Inside the solver
// ---------------------------------------------------------------------------

SvTables svTables(const SvWork& w, const int& maxEq) {
  SvTables t{};
  t.maxRows = w.maxRows;
  t.maxCols = maxEq + 1;
  // The start of a block after the last one is stored too, so maxEq blocks of one unknown need
  // maxEq + 1 entries.
  t.maxBlocks = maxEq + 1;
  t.pts1 = w.pts1;
  t.lay1 = w.lay1;
  t.fac1 = w.fac1;
  t.leak1 = w.leak1;
  t.pts2 = w.pts2;
  t.lay2 = w.lay2;
  t.fac2 = w.fac2;
  t.leak2 = w.leak2;
  t.kinds = w.kinds;
  t.tags = w.tags;
  t.rowFlags = w.rowFlags;
  t.known = w.known;
  t.row1 = w.row1;
  t.row2 = w.row2;
  t.colFlags = w.colFlags;
  t.blockRows = w.blockRows;
  t.blockUnknowns = w.blockUnknowns;
  sv::blockStart(t);
  return t;
}

SvWork svWork(WorkArrays& w) {
  // WKVEC: the known values (one per control point), then the equation row
  // and the dense solver's two work vectors, m entries each.
  const int m = (w.nvec - w.ncp) / 3;
  // The initialisers are positional and must follow the field order of SvWork. With nvec = 400 and
  // ncp = 100, m is 100 and the four parts of vec start at 0, 100, 200 and 300.
  return SvWork{w.grid,  w.neq,  w.ncp,    w.vec,      w.vec + w.ncp, w.vec + w.ncp + m, w.vec + w.ncp + 2 * m,
                w.pts1,  w.lay1, w.fac1,   w.leak1,    w.row1,        w.tags,            w.pts2,
                w.lay2,  w.fac2, w.leak2,  w.row2,     w.kinds,       w.pivot,           w.blockRows,
                w.blockUnknowns, w.big, w.nbig, w.rowFlags, w.colFlags};
}

// The order of the entries fixes the order of the unknowns, and svPhase1 indexes them by family
// number. A null last entry means no convergence test, so test it before calling.
const sv::Family sv::kFamilies[SVF_COUNT] = {
    {VANEQN, VAEQCTRL, VAEQKNOWN, VAEQROW, VAEQSTR, VAEQCONV},
    {CUNUMUNKNOWN, CUEQCTRL, CUEQKNOWN, CUEQROW, CUEQSTR, CUEQCONV},
    {GetRfCount, RFEQCTRL, RFEQKNOWN, RFEQROW, RFEQSTR, nullptr},
    {WLNEQN, WLEQCTRL, WLEQKNOWN, WLEQROW, WLEQSTR, WLEQCONV},
    {LSNEQN, LSEQCTRL, LSEQKNOWN, LSEQROW, LSEQSTR, LSEQCONV},
    {ARNEQN, AREQCTRL, AREQKNOWN, AREQROW, AREQSTR, AREQCONV},
    {DRNEQN, DRPZC, DREQKNOWN, DREQROW, DREQSTR, nullptr},
    {DBNEQN, DBEQCTRL, DBEQKNOWN, DBEQROW, DBEQSTR, DBEQCONV},
};

void svPhase1(int family, const int& first, const int& last, int& n, SvTables& t) {
  if (family < 0 || family >= SVF_COUNT) return;
  sv::kFamilies[family].ctrl(first, last, n, t);
}

void svPhase2(const int& nlayers, int& n, SvTables& t) {
  for (const sv::Family& f : sv::kFamilies) f.known(nlayers, n, t);
}

// A family must set a column for each of its unknowns, zeros included; a skipped one would shift
// the columns of the families after it.
void svPhase3(const int& nlayers, const int& r, int& col, SvTables& t) {
  for (const sv::Family& f : sv::kFamilies) f.row(nlayers, r, col, t);
}

void svPhase4(const int& nlayers, const double* sol, int& col) {
  for (const sv::Family& f : sv::kFamilies) f.str(nlayers, sol, col);
}

int* svPinv() { return sv::permutation.pinv; }

// Takes equation k of n; the grid, pivots and inverse permutation must stay untouched between
// calls. After the last equation eqrow holds the solution.
int svDenseSolve(const SvDense& d, const int& n, const int& k) {
  if (n < 1 || n > SVMAXEQ) return NMDENSESINGULAR;
  // A coefficient or known value that overflowed (or is not a number) would
  // only spread through the elimination: the pass stops at it.
  for (int j = 0; j <= n; ++j)
    if (!std::isfinite(d.eqrow[j])) return SVDENSEVALUE;
  const int status = NMDENSESOLVE(d.grid, n, d.eqrow, k, d.pivot, d.work, sv::permutation.pinv);
  if (status != NMDENSEOK) return status;
  // The strengths are kept in single precision: a solution beyond its range
  // is no solution.
  if (k == n) {
    // The negated comparison also rejects a value that is not a number.
    for (int j = 0; j < n; ++j)
      if (!(std::fabs(d.eqrow[j]) <= FLT_MAX)) return SVDENSERANGE;
  }
  return NMDENSEOK;
}

// k matters only for SVDENSEVALUE. The optional callback adds its own lines between the cause and
// the closing message.
void svSolveFailed(const int& status, const int& k, const std::function<void()>& blocking) {
  int cancel = LFALSE;
  IOPROGSTART(cancel);
  switch (status) {
    case SVDENSEVALUE:
      io::message(STREAM_ERROR, "+++EQUATION " + fmt::iw(k, 6) + " HOLDS A VALUE BEYOND THE RANGE OF NUMBERS+++");
      break;
    case SVDENSERANGE: io::message(STREAM_ERROR, "+++THE SOLUTION EXCEEDS THE RANGE OF SINGLE PRECISION+++"); break;
    default: io::message(STREAM_ERROR, nm::denseMessage(status)); break;
  }
  if (blocking) blocking();
  io::message(STREAM_ERROR, "+++NO SOLUTION; THE MODEL IS KEPT AND ITS LAST SOLUTION IS OUT OF DATE+++");
  SVINVALID();
  SVSTATE.SOLFAIL = LTRUE;
}

void svReportEquations(const int& count, const int& maximum) {
  io::messageSet(1, "+++THE NUMBER OF EQUATIONS (IN 2ND ITERATION) WILL EXCEED THE MAXIMUM.");
  io::messageSet(
      2, "THIS NUMBER OF EQUATIONS IS " + fmt::iw(count, 6) + " AND THE MAXIMUM IS " + fmt::iw(maximum, 6) + " +++");
  IOLINE(STREAM_ERROR, 2);
}

void svAnnounce(const std::string& text) {
  if (!nv::isTrue(IOOUTISCON())) io::message(STREAM_MESSAGES, text);
  io::message(STREAM_OUTPUT, text);
}

}  // namespace nuvek
