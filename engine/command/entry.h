// The engine's entry for the shell, its work arrays and the gateways.
//
// The work arrays are fixed static storage that lives for the whole run and
// is shared by whoever is running; their contents do not survive from one
// use to the next. GUENTRY hands them, with their dimensions, to the main
// command loop; the gateways hand them to single module entries that the
// shell (and a few engine routines) call without going through MAIN.
#pragma once

#include <complex>

namespace nuvek {

// Dimensions handed out.
constexpr int WKGRID_DIM = 1251;      // WKGRID as a square of doubles
constexpr int WKGRID_RDIM = 1769;     // WKGRID as a square of reals: int(1251 * sqrt 2)
constexpr int WKVEC_LEN = 17503;      // WKVEC in doubles
constexpr int WKVEC_RLEN = 35006;     // WKVEC in reals
constexpr int MAXEQUATIONS = 2500;    // unknowns of the solver
constexpr int MAXCTRLPOINTS = 10000;  // control points of the solver
constexpr int WKBIG_DIM2 = 5000;      // second dimension of WKBIG
constexpr int UNKNOWN_LEN = MAXEQUATIONS + 1;
// WKGRID in doubles. It holds the 1251 x 1251 double view, the 1769 x 1769
// real view, and the dense solver's store of n*n/4 + n + 3 doubles at the
// full 2500 equations (1,565,003), which is two more than 1251 x 1251.
constexpr long WKGRID_SIZE = 1565003;
static_assert(WKGRID_SIZE >= long(WKGRID_DIM) * WKGRID_DIM, "double view");
static_assert(2 * WKGRID_SIZE >= long(WKGRID_RDIM) * WKGRID_RDIM, "real view");
static_assert(WKGRID_SIZE >= long(MAXEQUATIONS) * MAXEQUATIONS / 4 + MAXEQUATIONS + 3, "dense solver store");

// The two views of WKGRID and of WKVEC, and WKBIG (2501 x 5000 doubles).
namespace nv {
double* workGridD();
float* workGridR();
double* workVecD();
float* workVecR();
double* workBig();
}  // namespace nv

// The engine's one door: mode 1 set-up, 2 initialise, 0 run the commands the
// console holds.
void GUENTRY(int& mode);

// Gateways.
void GUTRACECUR();
void GUTRACE();
void GUTRACESEC();
void GUCONTOUR();
void GUCONTOUR2(int& autoLevels, int& n, float& start, float& increment, float& last, int& status, int& mode);
void GUZYRESTART(int& cell1, int& cell2, int& cell3);
void GULOADGRIDRA();
void GUSENDGRID();
void GUSENDGRIDWIN();
void GUEMPTY();
int MNMAXEQ();
void GUWAALLOC();
void GUVDDEFAULTS();
void GUATARRAYS(int& value);
void GUVAARRAYS();

}  // namespace nuvek
