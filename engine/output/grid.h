// Grids of the model's quantities (GRID) with their state, kinds and files,
// and the contour levels and contour drawing (PLOT). The routines other
// modules call of the grid and contour modules.
//
// The grid's header (window, range, nx, ny) and its kind flags live in the
// plot state (engine/output/draw.h); the values live in the caller's work
// array of capacity N x N, value (i, j) at element (j-1)*nx + i (1-based), x
// running fastest.
#pragma once

#include <complex>
#include <cstdint>

#include "engine/command/shell.h"

namespace nuvek {

using GridValue = float (*)(std::complex<float>& z);

constexpr int GRMAXPOINTS = 10000;  // grid points per direction
constexpr int GRNKINDS = 19;

struct GridTable {
  float gridx[GRMAXPOINTS] = {};  // x of grid column i (gridx[i-1])
  float gridy[GRMAXPOINTS] = {};  // y of grid row j
  int gridshown = 0;              // logical: a grid was sent to the shell or contoured
  int fitwindow = -1;             // logical: the engine window follows the shell's canvas
  int layer = 0;                  // active layer and leakage boundary of the last sizing
  int boundary = 0;
};
extern GridTable GRIDTABLE;

// ---------------------------------------------------------------------------
// Grid state, size and kinds
// ---------------------------------------------------------------------------

void GRSETKIND(int& kind);
// The selected kind 1..19 (0 when no flag is set).
namespace out {
int gridKind();
}  // namespace out
int GRNOTSET();
// Sizes the grid to the window for capacity N x N; ld receives nx.
void GRSIZE(float* grid, int& ld, int& N);
void GRFILL(float* grid, int& ld, GridValue f);
void GRMINMAX(float* grid, int& nxref);
void GRCLEAR();
void GRSETSTATE(int& state);
int GRGETSTATE();
// The shell's label of the current kind as character codes, and its length.
void GRKINDNAME(EInt* text, int& len);

// ---------------------------------------------------------------------------
// GRID command
// ---------------------------------------------------------------------------

void GRID(float* grid, int& ld, int& N, GridValue head, GridValue phi, GridValue psi, GridValue surface,
          GridValue bottom, GridValue leakage, GridValue rres, GridValue lres, GridValue fhead);

// ---------------------------------------------------------------------------
// Grid files (direction 41 writes, 73 reads). Status: 0 good, -1 DIFGRID
// refused, -2 the grid does not fit the capacity, others from the stream.
// ---------------------------------------------------------------------------

// A whole grid file on an open unit: its own stream around the grid record.
void GRFILEIO(float* grid, int& N, int& direction, int& unit, int& status);
// The grid record inside a stream that the caller begins and ends.
void GRRECIO(float* grid, int& N, int& direction, int& unit, int& status);
// The values alone, for the default grid file "zydflt.ra".
void GRVALUESIO(float* grid, int& N, int& direction, int& unit, int& status);
// DIFGRID: subtracts the grid file on the unit from the current grid.
void GRSUBTRACT(float* grid, int& N, int& unit, int& status);
// The ARC/INFO ASCII grid on an open formatted unit.
void GRARCINFO(float* grid, int& ld, int& unit);
// The Surfer ASCII grid and the x, y, value list on an open formatted unit.
namespace out {
void gridSurfer(float* grid, int& ld, int& unit);
void gridList(float* grid, int& ld, int& unit);
}  // namespace out
// The read message of the current kind.
void GRKINDMSG();

// ---------------------------------------------------------------------------
// Contours
// ---------------------------------------------------------------------------

// Marks of the contour tracer: one bit per node, 31 per word, enough for
// the largest grid (N x N = 1769 x 1769 nodes).
constexpr int CTMARKWORDS = (1769 * 1769 - 1) / 31 + 1;

struct ContourState {
  float ctstart = 0.0f;  // first level
  float ctinc = 0.0f;    // increment (negative: descending; 0: one level)
  float ctlast = 0.0f;   // last level asked for
  int ctabort = -1;      // logical: the last dialogue gave no levels
  int ctplotflag = 0;    // logical: the shell's contour drawing mode
};
extern ContourState CTSTATE;

struct ContourMarks {
  std::uint32_t words[CTMARKWORDS] = {};
};
extern ContourMarks CTMARKS;

// The level dialogue of the main PLOT command, and of TRACE (abort returns
// whether the dialogue ended without levels).
void CTPLOTCMD();
void CTLEVELS(int& abort);
// Draws every level of the current grid.
void CTDRAW(float* grid);
// The shell's contour entry: levels without a dialogue, drawn at once.
void CTGUICONTOUR(float* grid, int& autoLevels, int& n, float& start, float& increment, float& last, int& status,
                  int& mode);
// Draws every contour line of level L through the grid of nx x ny values
// (leading dimension ld) with its origin and spacing; marks needs
// (nx*ny - 1)/31 + 1 words.
void CTTRACE(const float* values, const int& ld, const int& nx, const int& ny, const float& x0, const float& y0,
             const float& dx, const float& dy, const float& L, std::uint32_t* marks);

}  // namespace nuvek
