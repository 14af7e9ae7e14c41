// The solver: the solve commands' drivers, the assembly of one system of
// equations over every element family, its dense solution (overspecified
// blocks in the least-squares sense), the check of coinciding control points,
// the iteration until the conditions that depend on the solution converge,
// and the equations of the reference points and the wells. The solution
// state is in engine/solver/state.h.
//
// The element contract. Every solved family offers a count of unknowns and
// four phases, called in one fixed family order: variable-strength area
// elements, curvilinear elements, reference points, wells, line-sinks, area
// elements, double-roots, doublets.
//   Phase 1 (..EQCTRL): appends the family's rows (control points) for the
//     layers first..last after row n, advances n and closes its blocks.
//   Phase 2 (..EQKNOWN): writes the known value of each of its rows, in
//     phase-1 order, at n + 1, n + 2, ...
//   Phase 3 (..EQROW): for row r writes the coefficient of each of its
//     unknowns into the two row buffers at the column counter + 1, + 2, ...
//   Phase 4 (..EQSTR): takes its unknowns from the solution vector after
//     the column counter.
// The tables they share are gathered in SvTables; a family writes through
// the helpers below, which check every limit before they write, so that no
// family can write past a table. A row or block beyond a limit is counted
// but not stored, and the pass is refused with its message.
//
// Numbering. Rows, unknowns and blocks are numbered from 1 as the phases
// count them; row r is entry [r - 1] of the row arrays, unknown c entry
// [c - 1] of the unknown vectors, block k entry [k - 1] of the block table.
// The equation row and the solution vector hold unknown c at [c - 1] and
// the right-hand side at [n].
//
// Arguments are passed by reference; logicals are -1 (true) and 0 (false).
#pragma once

#include <complex>

#include "engine/command/workarrays.h"
#include "engine/solver/state.h"

namespace nuvek {

// ---------------------------------------------------------------------------
// The solve drivers (the main menu's solve commands)
// ---------------------------------------------------------------------------

// The arrays of one solve: the main loop's work arrays, with WKVEC split
// into the known values (one per control point), the equation row and the
// dense solver's two work vectors.
struct SvWork {
  double* grid;   // the dense solver's store (n*n/4 + n + 3 doubles for n equations)
  int maxEq;      // maximum number of equations
  int maxRows;    // maximum number of control points
  double* known;  // known values
  double* eqrow;  // equation row; the solution after the last equation
  double* work1;  // work vectors of the dense solver
  double* work2;
  dcomplex* pts1;
  int* lay1;
  double* fac1;
  double* leak1;
  double* row1;
  int* tags;
  dcomplex* pts2;
  int* lay2;
  double* fac2;
  double* leak2;
  double* row2;
  int* kinds;
  int* pivot;
  int* blockRows;
  int* blockUnknowns;
  double* big;
  int maxBig;
  int* rowFlags;
  int* colFlags;
};

// The solve's view of the main loop's work arrays.
SvWork svWork(WorkArrays& w);

// The solve drivers. fromStart is true during SOLV: at most 3 passes, no
// parameters asked.
void SVSOLVE(WorkArrays& w, int& fromStart);
void ITERATE(WorkArrays& w, int& fromStart);

// ---------------------------------------------------------------------------
// The tables of one solve and the helpers through which families write them
// ---------------------------------------------------------------------------

struct SvTables {
  // Limits: entries of the equation table, of the unknown vectors (the
  // maximum number of equations + 1) and of the block table.
  int maxRows;
  int maxCols;
  int maxBlocks;
  // Equation table, one entry per row.
  dcomplex* pts1;  // first point: the control point
  int* lay1;       // first layer
  double* fac1;    // first factor
  double* leak1;   // leakage factor (variable-strength area elements)
  dcomplex* pts2;  // second point
  int* lay2;       // second layer
  double* fac2;    // second factor
  double* leak2;   // second leakage factor (variable-strength area elements)
  int* kinds;      // row kind: 1 potential, 2 stream function, 3 and 4 discharge
                   // components, 5 strengths; negative: two-layer row
  int* tags;       // curvilinear row tag
  int* rowFlags;   // logical, set or cleared by phase 3
  double* known;   // known value of each row (phase 2)
  // Unknown vectors, rewritten for every row by phase 3.
  double* row1;    // coefficients of the first term
  double* row2;    // coefficients of the second term
  int* colFlags;   // logical: take the coefficient without the first factor
  double diag;     // diagonal term of the current row
  // Block table: block k holds rows blockRows[k-1] .. blockRows[k]-1 and
  // unknowns blockUnknowns[k-1] .. blockUnknowns[k]-1; entry nblocks holds
  // the next free row and unknown (the open block).
  int* blockRows;
  int* blockUnknowns;
  int nblocks;
  int openRow;      // first row of the open block (entry nblocks, also past the table)
  int openUnknown;  // first unknown of the open block
  // Limits met: rows, blocks, known values or columns that were not stored.
  bool rowsOver;
  bool blocksOver;
  bool knownOver;
  bool colsOver;
};

// Starts an empty equation table: one open block at row 1 and unknown 1.
namespace sv {
void blockStart(SvTables& t);
// Appends row n + 1 (n advances); stored only while it fits the table.
// Returns true when it was stored.
bool addRow(SvTables& t, int& n, const dcomplex& z1, const int& layer1, const double& factor1,
              const dcomplex& z2, const int& layer2, const double& factor2, const int& kind);
// Closes the open block: the next block starts at row nextRow and unknown
// nextUnknown.
void closeBlock(SvTables& t, const int& nextRow, const int& nextUnknown);
// Closes the open block as a square block when rows have been appended to
// it (row count n): as many unknowns as rows.
void closeSquare(SvTables& t, const int& n);
// Known value of row n + 1 (n advances); stored only while it fits.
void setKnown(SvTables& t, int& n, const double& value);
// Column col + 1 of the current row (col advances): coefficients of the
// first and second term and the column flag; stored only while it fits.
void setColumn(SvTables& t, int& col, const double& first, const double& second, const int& flag);
}  // namespace sv

// ---------------------------------------------------------------------------
// Assembly and solution
// ---------------------------------------------------------------------------

// One solution pass: assembles the equations of every family, checks the
// limits, the blocks and the coinciding control points, solves, and hands
// every family its strengths. The outcome is in SVSTATE.SOLFAIL (the pass
// failed; reported), in abort (the iteration must stop; reported) and in the
// families' strengths.
void SOLUT(const SvWork& w, int& abort);
// The sum of the unknowns of the reference, well, line-sink, area-element,
// doublet, double-root and curvilinear families.
int SVNEQN();
// Composes the equation row of row r (block starting at row bRow and
// unknown bUnknown): per unknown j, the first term times the first factor
// (or alone where the row flag and the column flag are both set), minus the
// second term times the second factor for a two-layer row, plus the
// diagonal term on the block's diagonal; eqrow[n] = the known value.
void SVROWBUILD(const int& n, const int& r, const int& bRow, const int& bUnknown, double* eqrow,
                const double* known, const double* fac1, const double* row1, const double* fac2,
                const double* row2, const double& diag, const int* kinds, const int* rowFlags,
                const int* colFlags);
// One normal-equation row of an overspecified block: for unknown number u
// of the block (first unknown `first`), with m composed rows stored in big
// by columns (leading dimension ld), eqrow[j-1] = sum over i of a(i, u) a(i, j)
// for j = 1..values.
void SVNORMROW(const int& first, const int& m, const int& u, const int& values, double* eqrow, const double* big,
               const int& ld);
// Before every solve: the zone constants, on the first solve after a global
// reset the preliminary reference solve, and the doublet preparation.
void SVSOLVEREF(const SvWork& w, int& abort);

// ---------------------------------------------------------------------------
// Coinciding control points
// ---------------------------------------------------------------------------

// The full check on the current model, layer by layer: reports every
// conflict and keeps the conflict points; true when one was found. The
// tables are refilled. The arrays are the main menu's control-point and
// block arrays.
int SVCHKCOINC(dcomplex* pts1, int* lay1, double* fac1, double* leak1, dcomplex* pts2, int* lay2, double* fac2,
               double* leak2, int* kinds, int* tags, int* blockRows, int* blockUnknowns);
// The same on tables of a given size (SOLUT's own).
namespace sv {
int checkCoincident(SvTables& t);
}  // namespace sv
// True when any two of the first n points lie within the coincidence
// distance (derived first when it is -1.0).
int SVANYCOINC(const dcomplex* pts, const int& n);
// The coincidence distance, derived from the window when it is -1.0.
namespace sv {
double coincidentDistance();
}  // namespace sv
// Markers at the conflict points of the layer.
void SVDRAWCOINC(int& layer);

// ---------------------------------------------------------------------------
// Reference points: one row and one unknown (the layer constant) per layer
// ---------------------------------------------------------------------------

void RFEQCTRL(const int& first, const int& last, int& n, SvTables& t);
void RFEQKNOWN(const int& nlayers, int& n, SvTables& t);
void RFEQROW(const int& nlayers, const int& r, int& col, SvTables& t);
void RFEQSTR(const int& nlayers, const double* sol, int& col);

// ---------------------------------------------------------------------------
// Wells: head wells and multi-aquifer sections
// ---------------------------------------------------------------------------

// Unknowns of the well family: every head well and every multi-aquifer
// section of the aquifer's layers.
int WLNEQN();
void WLEQCTRL(const int& first, const int& last, int& n, SvTables& t);
void WLEQKNOWN(const int& nlayers, int& n, SvTables& t);
void WLEQROW(const int& nlayers, const int& r, int& col, SvTables& t);
void WLEQSTR(const int& nlayers, const double* sol, int& col);
// Average head and transmissivities of the k-th multi-aquifer well whose
// top layer is L.
void WLMAQHEAD(const int& k, const int& L);
// Convergence of the multi-aquifer wells: their heads agree along the well.
void WLEQCONV(int& converged, const double& accuracy);
// The well (top slot, or the slot of a head well) that row `row` of the
// well family's rows of one layer belongs to, as WLEQCTRL(L, L) appends
// them; 0 when there is no such row.
namespace wells {
int rowWell(const int& layer, const int& row);
}  // namespace wells

}  // namespace nuvek
