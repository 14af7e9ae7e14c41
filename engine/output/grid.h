// Grids of the model's quantities (GRID) with their state and kinds, and the
// contour levels and contour drawing (PLOT). The routines other modules call
// of the grid and contour modules.
#pragma once

#include <complex>

using GridValue = float (*)(std::complex<float>& z);

// Contours.
void CTPLOTCMD(float* grid, float* vec);
void CTDRAW(float* grid, float* vec);
void CTLEVELSGUI(float* grid, float* vec, int& flag, int& n1, float& r1, float& r2, float& r3, float& r4,
                 int& n2);

// Grids.
void GRID(float* grid, int& ncol, int& ngrid, GridValue head, GridValue phi, GridValue psi, GridValue surface,
          GridValue bottom, GridValue leakage, GridValue rres, GridValue lres, GridValue fhead);
void GRSETKIND(int& kind);
int GRNOTSET();
void GRSIZE(float* grid, int& kind, int& ngrid);
void GRCLEAR();
void GRSETSTATE(int& state);
// Transfer of the grid values to or from a file (a GridTransfer of
// engine/output/records.h).
void GRVALUESIO(float* grid, int& ngrid, int& direction, int& status);
