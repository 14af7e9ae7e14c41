#pragma once

#include <complex>

// Placeholders of the graphics output, grid, contour, map, plot-recording
// and model-file modules until they are built. They do the least; the plot
// title and the FITW switch keep their documented texts, because the main
// menu's TITL and FITW commands show them.

using GridValue = float (*)(std::complex<float>& z);
// A transfer routine of the file transfer: array, dimension, direction,
// status.
using GridTransfer = void (*)(float* grid, int& ngrid, int& direction, int& status);

// Drawing device and pens.
void PLBEGIN();
void PLRESET();
void DRAWIN();
void PLSETPEN(int& code);
void PLLINETYPE(int& type);
void PLPENCOLOR(int& colour);
void PLSETATTR(int& attribute);
void PLTEXTSIZE(int& size);
void DRAWSET();
void PLDEFAULTS();

// Window and title.
void PLWINSET();
void PLWINDOWCMD();
void PLWINDOWOFS();
void PLSHOWWINDOW();
void PLSETFITW(int& fit);
void PLSETTITLE(const char* text, int& length);
void PLSHOWTITLE(int& count);
// The title as 16 characters ("UNNAMED" from the start-up until one is
// given).
void GRGETTITLE(char* text, const int& n);

// Background map.
void MAP();
void MPDRAW();
void MPRESET();

// Contours and grids.
void CTPLOTCMD(float* grid, float* vec);
void CTDRAW(float* grid, float* vec);
void CTLEVELSGUI(float* grid, float* vec, int& flag, int& n1, float& r1, float& r2, float& r3, float& r4,
                 int& n2);
void GRID(float* grid, int& ncol, int& ngrid, GridValue head, GridValue phi, GridValue psi, GridValue surface,
          GridValue bottom, GridValue leakage, GridValue rres, GridValue lres, GridValue fhead);
void GRSETKIND(int& kind);
int GRNOTSET();
void GRSIZE(float* grid, int& kind, int& ngrid);
void GRCLEAR();
void GRSETSTATE(int& state);
void GRVALUESIO(float* grid, int& ngrid, int& direction, int& status);

// Files.
void RSFILEXFER(GridTransfer transfer, float* array, int& dim, int& direction, int& status, int& prefixKind);
void IO(float* grid, int& ngrid, int& direction);
void FIPLOT();
void FPCLOSE();

// The drawing primitive: pen 0 moves to the point, pen 1 draws to it, pen -1
// marks it.
void PLDRAW(const float& x, const float& y, const int& pen);

// Sentinels of the numerical threshold tests.
float NMTINYR();   // 1e-25
double NMTINYD();  // 1e-50
double NMBIGD();   // 1e50

// Draws a circle on the shell's canvas.
void PLCIRCLE(const std::complex<float>& centre, const float& radius);

// Length of the diagonal of the drawing window.
float PLWINDIAG();

// The buffered binary stream of the solution files (direction 41 write, 73
// read) and the records the solver's transient save writes: the file
// identification check (status 101 or 102: do not write), the whole model
// and the window record.
void RSBUFBEGIN(int& direction, int& unit, int& status);
void RSBUFEND(int& direction, int& unit, int& status);
void RSHEADGUARD(int& direction, int& unit, int& status, int& flag);
void RSMODELIO(int& direction, int& unit, int& status);
void RSWINDOWIO(int& direction, int& unit, int& status);
