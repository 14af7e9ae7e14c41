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

// The solver's arrays: the equation table, one entry per control point, and
// the vectors of the unknowns.
std::complex<double> g_pts1[MAXCTRLPOINTS], g_pts2[MAXCTRLPOINTS];
int g_lay1[MAXCTRLPOINTS], g_lay2[MAXCTRLPOINTS], g_tags[MAXCTRLPOINTS], g_kinds[MAXCTRLPOINTS];
int g_rowFlags[MAXCTRLPOINTS], g_colFlags[MAXCTRLPOINTS];
double g_fac1[MAXCTRLPOINTS], g_leak1[MAXCTRLPOINTS], g_fac2[MAXCTRLPOINTS], g_leak2[MAXCTRLPOINTS];
double g_row1[UNKNOWN_LEN], g_row2[UNKNOWN_LEN];
int g_pivot[UNKNOWN_LEN], g_blockRows[UNKNOWN_LEN], g_blockUnknowns[UNKNOWN_LEN];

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
  WorkArrays w{};
  w.grid = WKGRIDD();
  w.gridR = WKGRIDR();
  w.ngrid = WKGRID_DIM;
  w.vec = WKVECD();
  w.vecR = WKVECR();
  w.nvec = WKVEC_LEN;
  w.neq = MAXEQUATIONS;
  w.ncp = MAXCTRLPOINTS;
  w.pts1 = g_pts1;
  w.lay1 = g_lay1;
  w.fac1 = g_fac1;
  w.leak1 = g_leak1;
  w.tags = g_tags;
  w.pts2 = g_pts2;
  w.lay2 = g_lay2;
  w.fac2 = g_fac2;
  w.leak2 = g_leak2;
  w.kinds = g_kinds;
  w.rowFlags = g_rowFlags;
  w.row1 = g_row1;
  w.row2 = g_row2;
  w.colFlags = g_colFlags;
  w.pivot = g_pivot;
  w.blockRows = g_blockRows;
  w.blockUnknowns = g_blockUnknowns;
  w.big = g_wkbig;
  w.nbig = WKBIG_DIM2;
  MAIN(w, mode);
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

void GUCONTOUR() { CTDRAW(WKGRIDR()); }

void GUCONTOUR2(int& autoLevels, int& n, float& start, float& increment, float& last, int& status, int& mode) {
  CTGUICONTOUR(WKGRIDR(), autoLevels, n, start, increment, last, status, mode);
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
  int ld = 0;
  Cells cells;
  GRSIZE(WKGRIDR(), ld, cells.rgrid);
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
  VDDEFAULTS(flag, WKGRIDD(), cells.neq, WKVECD(), cells.vec, g_pivot);
}

void GUATARRAYS(int& value) {
  Cells cells;
  ATSOLVWRAP(WKGRIDD(), cells.neq, WKVECD(), cells.vec, value);
}

void GUVAARRAYS() {
  Cells cells;
  VASETUPGUI(WKGRIDD(), cells.neq, WKVECD(), cells.vec);
}
