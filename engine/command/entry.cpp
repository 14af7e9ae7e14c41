// The engine entry, the work arrays and the gateways.
#include "engine/command/entry.h"

#include <cstring>

#include "engine/command/bridge.h"
#include "engine/command/console.h"
#include "engine/command/mainmenu.h"
#include "engine/command/parse.h"
#include "engine/command/units.h"
#include "engine/areas/aquitards.h"
#include "engine/varel/varel.h"
#include "engine/warel/warel.h"
#include "engine/density/density.h"
#include "engine/trace/trace.h"
#include "engine/output/draw.h"
#include "engine/output/grid.h"
#include "engine/output/records.h"

namespace {

// The work arrays. WKGRID and WKVEC are raw storage seen as doubles or as
// reals; a user of the array takes one view at a time.
alignas(double) unsigned char g_wkgrid[WKGRID_SIZE * sizeof(double)];
alignas(double) unsigned char g_wkvec[WKVEC_LEN * sizeof(double)];
double g_wkbig[UNKNOWN_LEN * WKBIG_DIM2];

// Per-control-point arrays: positions (first complex), integers A-F, reals
// A-D, second complex.
std::complex<double> g_cpPoints[MAXCTRLPOINTS];
std::complex<double> g_cpComplexB[MAXCTRLPOINTS];
int g_cpIntA[MAXCTRLPOINTS], g_cpIntB[MAXCTRLPOINTS], g_cpIntC[MAXCTRLPOINTS];
int g_cpIntD[MAXCTRLPOINTS], g_cpIntE[MAXCTRLPOINTS], g_cpIntF[MAXCTRLPOINTS];
double g_cpRealA[MAXCTRLPOINTS], g_cpRealB[MAXCTRLPOINTS], g_cpRealC[MAXCTRLPOINTS], g_cpRealD[MAXCTRLPOINTS];
// Per-unknown arrays.
double g_unRealA[UNKNOWN_LEN], g_unRealB[UNKNOWN_LEN];
int g_unIntA[UNKNOWN_LEN], g_unIntB[UNKNOWN_LEN], g_unIntC[UNKNOWN_LEN];

// Dimension cells. Every argument is passed by reference, so each call
// stores the dimensions its callee expects in cells of its own.
struct Cells {
  int grid = WKGRID_DIM, vec = WKVEC_LEN, neq = MAXEQUATIONS, ncp = MAXCTRLPOINTS, big = WKBIG_DIM2;
  int rgrid = WKGRID_RDIM, rvec = WKVEC_RLEN;
};

void defaultGridName() {
  std::memset(STRBUF, ' ', STRBUFLEN);
  std::memcpy(STRBUF, "zydflt.ra", 9);
  PARSESTATE.STRLEN = 9;
}

void writeGridFile() {
  defaultGridName();
  int direction = 41;
  int status = 0;
  int kind = 4;
  Cells cells;
  RSFILEXFER(GRVALUESIO, WKGRIDR(), cells.rgrid, direction, status, kind);
  int on = LTRUE;
  GRSETSTATE(on);
}

}  // namespace

double* WKGRIDD() { return reinterpret_cast<double*>(g_wkgrid); }
float* WKGRIDR() { return reinterpret_cast<float*>(g_wkgrid); }
double* WKVECD() { return reinterpret_cast<double*>(g_wkvec); }
float* WKVECR() { return reinterpret_cast<float*>(g_wkvec); }
double* WKBIGD() { return g_wkbig; }

void GUENTRY(int& mode) {
  Cells cells;
  MAIN(WKGRIDD(), WKGRIDR(), cells.grid, WKVECD(), WKVECR(), cells.vec, g_cpPoints, g_cpIntA, g_cpRealA,
       g_cpRealB, g_unRealA, g_cpIntB, g_cpComplexB, g_cpIntC, g_cpRealC, g_cpRealD, g_unRealB, g_cpIntD, g_unIntA,
       cells.neq, cells.ncp, g_unIntB, g_unIntC, g_wkbig, cells.big, g_cpIntE, g_cpIntF, mode);
}

void GUTRACECUR() {
  Cells cells;
  TRINPUTCUR(WKGRIDR(), cells.rgrid, WKVECR(), WKVECR() + WKVEC_LEN, cells.rvec);
}

void GUTRACE() {
  Cells cells;
  TRACE(WKGRIDR(), cells.rgrid, WKVECR(), WKVECR() + WKVEC_LEN, cells.rvec);
}

void GUTRACESEC() {
  Cells cells;
  TRINPUTSEC(WKGRIDR(), cells.rgrid, WKVECR(), WKVECR() + WKVEC_LEN, cells.rvec);
}

void GUCONTOUR() { CTDRAW(WKGRIDR(), WKVECR()); }

void GUCONTOUR2(int& flag, int& n1, float& r1, float& r2, float& r3, float& r4, int& n2) {
  CTLEVELSGUI(WKGRIDR(), WKVECR(), flag, n1, r1, r2, r3, r4, n2);
}

void GUZYRESTART(int& cell1, int& cell2, int& cell3) {
  Cells cells;
  double* v = WKVECD();
  VARESTART(cell1, cell2, cell3, WKGRIDD(), cells.neq, v, v + 4375, v + 8750, v + 13125);
}

void GULOADGRIDRA() {
  // Before any grid has been made the default grid file does not exist.
  // That is normal: there is nothing to read and nothing to report.
  defaultGridName();
  IOADDPREFIX(4);
  const bool exists = LUEXISTS(STRBUF, STRBUFLEN);
  defaultGridName();
  if (!exists) return;
  int direction = 73;
  int status = 0;
  int kind = 4;
  Cells cells;
  RSFILEXFER(GRVALUESIO, WKGRIDR(), cells.rgrid, direction, status, kind);
}

void GUSENDGRID() {
  DRAWIN();
  PLRESET();
  writeGridFile();
}

void GUSENDGRIDWIN() {
  if (!LTEST(GRNOTSET())) {
    GUSENDGRID();
    return;
  }
  PLWINSET();
  int kind = 5;
  Cells cells;
  GRSIZE(WKGRIDR(), kind, cells.rgrid);
  writeGridFile();
}

void GUEMPTY() {}

int MNMAXEQ() { return WKGRID_DIM; }

void GUWAALLOC() {
  Cells cells;
  WABUILDGUI(WKGRIDD(), cells.neq, WKVECD(), cells.vec);
}

void GUVDDEFAULTS() {
  Cells cells;
  int flag = LFALSE;
  VDDEFAULTS(flag, WKGRIDD(), cells.neq, WKVECD(), cells.vec, g_unIntA);
}

void GUATARRAYS(int& value) {
  Cells cells;
  ATSOLVWRAP(WKGRIDD(), cells.neq, WKVECD(), cells.vec, value);
}

void GUVAARRAYS() {
  Cells cells;
  VASETUPGUI(WKGRIDD(), cells.neq, WKVECD(), cells.vec);
}
