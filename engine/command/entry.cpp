// The engine entry, the work arrays and the gateways.
#include "engine/command/entry.h"

#include <cstring>

#include "engine/command/bridge.h"
#include "engine/command/command_internal.h"
#include "engine/command/console.h"
#include "engine/command/files.h"
#include "engine/command/mainmenu.h"
#include "engine/command/parse.h"
#include "engine/command/start.h"
#include "engine/command/units.h"
#include "engine/areas/aquitards.h"
#include "engine/varel/varel.h"
#include "engine/warel/warel.h"
#include "engine/density/density.h"
#include "engine/trace/trace.h"
#include "engine/output/draw.h"
#include "engine/output/grid.h"
#include "engine/output/records.h"

namespace nuvek {

NV_CONSTINIT cmd::EntryArrays cmd::entryArrays;

namespace {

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

// The default grid file with its prefix in the string buffer; false when
// there is none.
bool defaultGridFileFound() {
  defaultGridName();
  IOADDPREFIX(4);
  return lu::exists(STRBUF, STRBUFLEN, true);
}

// A grid of no points has no values: the stream would write no record, and
// an empty file is no file the stream can read back. The default grid file
// of an earlier grid goes instead, so that nothing is read back.
void removeGridFile() {
  if (!defaultGridFileFound()) return;
  int ignored = 0, free = 0;
  int unit = IOGETTMPLU(ignored, free);
  if (free != 0) return;
  int type = FILE_UNFORMATTED, status = 0, keep = 1;
  IODELFILE(type, unit, STRBUF, status);
  IOFREETMPLU(unit, keep, status);
}

void writeGridFile() {
  if (PLOTSTATE.nx <= 0 || PLOTSTATE.ny <= 0) {
    removeGridFile();
  } else {
    defaultGridName();
    int direction = 41;
    int status = 0;
    int kind = 4;
    Cells cells;
    RSFILEXFER(GRVALUESIO, nv::workGridR(), cells.rgrid, direction, status, kind);
  }
  int on = LTRUE;
  GRSETSTATE(on);
}

}  // namespace

double* nv::workGridD() { return reinterpret_cast<double*>(cmd::entryArrays.wkgrid); }
float* nv::workGridR() { return reinterpret_cast<float*>(cmd::entryArrays.wkgrid); }
double* nv::workVecD() { return reinterpret_cast<double*>(cmd::entryArrays.wkvec); }
float* nv::workVecR() { return reinterpret_cast<float*>(cmd::entryArrays.wkvec); }
double* nv::workBig() { return cmd::entryArrays.wkbig; }

void GUENTRY(int& mode) {
  WorkArrays w{};
  w.grid = nv::workGridD();
  w.gridR = nv::workGridR();
  w.ngrid = WKGRID_DIM;
  w.vec = nv::workVecD();
  w.vecR = nv::workVecR();
  w.nvec = WKVEC_LEN;
  w.neq = MAXEQUATIONS;
  w.ncp = MAXCTRLPOINTS;
  w.pts1 = cmd::entryArrays.pts1;
  w.lay1 = cmd::entryArrays.lay1;
  w.fac1 = cmd::entryArrays.fac1;
  w.leak1 = cmd::entryArrays.leak1;
  w.tags = cmd::entryArrays.tags;
  w.pts2 = cmd::entryArrays.pts2;
  w.lay2 = cmd::entryArrays.lay2;
  w.fac2 = cmd::entryArrays.fac2;
  w.leak2 = cmd::entryArrays.leak2;
  w.kinds = cmd::entryArrays.kinds;
  w.rowFlags = cmd::entryArrays.rowFlags;
  w.row1 = cmd::entryArrays.row1;
  w.row2 = cmd::entryArrays.row2;
  w.colFlags = cmd::entryArrays.colFlags;
  w.pivot = cmd::entryArrays.pivot;
  w.blockRows = cmd::entryArrays.blockRows;
  w.blockUnknowns = cmd::entryArrays.blockUnknowns;
  w.big = cmd::entryArrays.wkbig;
  w.nbig = WKBIG_DIM2;
  MAIN(w, mode);
}

void GUTRACECUR() {
  Cells cells;
  TRINPUTCUR(nv::workGridR(), cells.rgrid, nv::workVecR(), nv::workVecR() + WKVEC_LEN, cells.rvec);
}

void GUTRACE() {
  Cells cells;
  TRACE(nv::workGridR(), cells.rgrid, nv::workVecR(), nv::workVecR() + WKVEC_LEN, cells.rvec);
}

void GUTRACESEC() {
  Cells cells;
  TRINPUTSEC(nv::workGridR(), cells.rgrid, nv::workVecR(), nv::workVecR() + WKVEC_LEN, cells.rvec);
}

void GUCONTOUR() { CTDRAW(nv::workGridR()); }

void GUCONTOUR2(int& autoLevels, int& n, float& start, float& increment, float& last, int& status, int& mode) {
  CTGUICONTOUR(nv::workGridR(), autoLevels, n, start, increment, last, status, mode);
}

void GUZYRESTART(int& cell1, int& cell2, int& cell3) {
  Cells cells;
  double* v = nv::workVecD();
  VARESTART(cell1, cell2, cell3, nv::workGridD(), cells.neq, v, v + 4375, v + 8750, v + 13125);
}

void GULOADGRIDRA() {
  // Before any grid has been made the default grid file does not exist.
  // That is normal: there is nothing to read and nothing to report. A file
  // without a record holds no grid either (one an earlier grid of no points
  // left): there is nothing to read in it.
  defaultGridName();
  IOADDPREFIX(4);
  const bool holdsGrid = lu::exists(STRBUF, STRBUFLEN) && !lu::isEmptyFile(STRBUF, STRBUFLEN);
  defaultGridName();
  if (!holdsGrid) return;
  int direction = 73;
  int status = 0;
  int kind = 4;
  Cells cells;
  RSFILEXFER(GRVALUESIO, nv::workGridR(), cells.rgrid, direction, status, kind);
}

void GUSENDGRID() {
  DRAWIN();
  PLRESET();
  writeGridFile();
}

void GUSENDGRIDWIN() {
  if (!nv::isTrue(GRNOTSET())) {
    GUSENDGRID();
    return;
  }
  PLWINSET();
  int ld = 0;
  Cells cells;
  GRSIZE(nv::workGridR(), ld, cells.rgrid);
  writeGridFile();
}

void GUEMPTY() {}

int MNMAXEQ() { return WKGRID_DIM; }

void GUWAALLOC() {
  Cells cells;
  WAGUIBUILD(nv::workGridD(), cells.neq, nv::workVecD(), cells.vec);
}

void GUVDDEFAULTS() {
  Cells cells;
  int flag = LFALSE;
  VDDEFAULTS(flag, nv::workGridD(), cells.neq, nv::workVecD(), cells.vec, cmd::entryArrays.pivot);
}

void GUATARRAYS(int& value) {
  Cells cells;
  ATSOLVWRAP(nv::workGridD(), cells.neq, nv::workVecD(), cells.vec, value);
}

void GUVAARRAYS() {
  Cells cells;
  VASETUPGUI(nv::workGridD(), cells.neq, nv::workVecD(), cells.vec);
}

}  // namespace nuvek
