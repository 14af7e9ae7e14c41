// The GRID command: the quantity to grid, the computation over the window,
// the title, the grid elevation, and the text files for other programs.
#include <cstring>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/areas/aquitards.h"
#include "engine/areas/areas.h"
#include "engine/command/bridge.h"
#include "engine/command/console.h"
#include "engine/command/entry.h"
#include "engine/command/files.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/command/sequence.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/elements/doublets.h"
#include "engine/elements/droots.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/wells.h"
#include "engine/output/draw.h"
#include "engine/output/grid.h"
#include "engine/output/output_internal.h"
#include "engine/varel/varel.h"
#include "engine/warel/warel.h"

namespace nuvek {

namespace {

enum class Key {
  TITL = 1, HEAD, POTE, PSI, SURF, BOTT, WIND, GRID, HELP, WRIT, SWRI, LEAK, RRES, LRES, FHEA, DENS, FWHE, ELEV,
  ERLE, MHEA, ERHE, SXDI, SYDI, SZDI, MRES, MFHE, AWRI, RETU
};

constexpr const char* kList1 = "TITL HEAD POTE PSI SURF BOTT WIND GRID HELP WRIT SWRI LEAK RRES LRES FHEA DENS FWHE ELEV ERLE $";
constexpr const char* kList2 = "MHEA ERHE SXDI SYDI SZDI MRES MFHE AWRI RETU $";
constexpr int kList1Count = 19;

constexpr const char* kIllegal = "+++ILLEGAL COMMAND IN GRID+++";
constexpr const char* kMissing = "+++ILLEGAL OR MISSING PARAMETERS IN GRID+++";

// The kind each selecting keyword chooses (0: not a kind keyword).
int kindOf(Key k) {
  switch (k) {
    case Key::HEAD: return 1;
    case Key::POTE: return 2;
    case Key::PSI: return 3;
    case Key::SURF: return 4;
    case Key::BOTT: return 5;
    case Key::LEAK: return 6;
    case Key::RRES: return 7;
    case Key::LRES: return 8;
    case Key::FHEA: return 9;
    case Key::ERLE: return 10;
    case Key::MHEA: return 11;
    case Key::ERHE: return 12;
    case Key::DENS: return 13;
    case Key::FWHE: return 14;
    case Key::SXDI: return 15;
    case Key::SYDI: return 16;
    case Key::SZDI: return 17;
    case Key::MRES: return 18;
    case Key::MFHE: return 19;
    default: return 0;
  }
}

void banner() {
  out::lines(STREAM_MESSAGES, {out::banner1("GRID", "Routine=INPUT"),
                               "<HEAD><POTENTIAL><PSI><LEAKAGE><SURFACE><ERLEAK><RRESISTIVITY><LRESISTIVITY>",
                               "<FHEAD><FWHEAD><DENSITY><GRID>(NX)<ELEVATION>(Z)<MHEAD><ERHEAD>",
                               "<MRES><MFHEAD><SXDISCHARGE><SYDISCHARGE><SZDISCHARGE>",
                               "<TITLE><WINDOW>[X1,Y1,X2,Y2]<HELP><WRITE><SWRITE><AWRITE><RETURN>"});
}

// Matches word 1 against the two lists; the second list counts on from 20.
bool matchKey(int& key) {
  if (out::match(kList1, key)) return true;
  if (nv::isTrue(PARSESTATE.BLANK) || nv::isTrue(PARSESTATE.MISSING)) return false;
  pr::clearFlags();
  if (!out::match(kList2, key)) return false;
  key += kList1Count;
  return true;
}

struct Functions {
  GridValue f[10];  // kinds 1..9 (f[1]..f[9])
};

GridValue pointFunction(const Functions& fs, int kind) {
  static constexpr GridValue kDirect[] = {FELEAKERRCB, FEMHEADCB, FEHEADERRCB, FEDENSCB, FEFWHEADCB,
                                          FEQXCB,      FEQYCB,    FEQZCB,      FEMRESCB, FEMFHEADCB};
  if (kind >= 1 && kind <= 9) return fs.f[kind];
  return kDirect[kind - 10];
}

// GRID n: sizes the grid for n increments and computes the selected kind.
// False when nothing was computed (no window, or n missing or unreadable).
bool compute(float* grid, int& ld, int& N, const Functions& fs) {
  PlotState& p = PLOTSTATE;
  if (p.winscale <= 0.0f) {
    io::message(STREAM_ERROR, "+++MISSING WINDOW PARAMETERS+++");
    return false;
  }
  const int n = PRGETINT(2);
  if (nv::isTrue(PARSESTATE.MISSING) || nv::isTrue(PARSESTATE.ILLEGAL)) return false;
  GUCALCMSG();
  p.nx = n >= GRMAXPOINTS ? GRMAXPOINTS + 1 : n + 1;
  ld = p.nx;
  GRSIZE(grid, ld, N);
  int kind = out::gridKind();
  if (kind == 0) kind = 1;
  GRFILL(grid, ld, pointFunction(fs, kind));
  GRMINMAX(grid, ld);
  GUSENDGRID();
  IOBELL();
  GUREFRESHVIEW();
  return true;
}

void title() {
  out::lines(STREAM_ERROR,
             {"ENTER TITLE OF LESS THAN 17 CHARACTERS, INCLUDING BLANKS", "PRESS ENTER FOR DISPLAY OF CURRENT TITLE"});
  IOLINE(STREAM_INPUT, 1);
  int k = PRLENTRIM(CMDLEN, CMDLINE);
  if (k == 0) {
    int one = 1;
    GRPRTITLE(one);
    return;
  }
  if (k >= 17) {
    io::message(STREAM_MESSAGES, "++++TITLE MUST BE LESS THAN 17 CHARACTERS; HAS BEEN TRUNCATED+++");
    k = 16;
  }
  GRSETTITLE(CMDLINE, k);
}

void elevation() {
  if (!pr::wordExists(2)) {
    float z = 0.0f;
    int top = LFALSE, base = LFALSE;
    if (!nv::isTrue(FEGETGRIDELEV(z, top, base))) {
      io::message(STREAM_OUTPUT, "ELEVATION FOR GRID IS NOT SET");
      return;
    }
    if (!nv::isTrue(top) && !nv::isTrue(base))
      io::message(STREAM_OUTPUT, "ELEVATION FOR GRID IS SET TO:" + fmt::pew(z, 13, 5));
    if (nv::isTrue(top)) io::message(STREAM_OUTPUT, "ELEVATION FOR GRID IS SET TO THE TOP OF THE LAYER");
    if (nv::isTrue(base)) io::message(STREAM_OUTPUT, "ELEVATION FOR GRID IS SET TO THE BASE OF THE LAYER");
    return;
  }
  const char c = pr::commandChar(PARSESTATE.WORDSTART[2]);
  if (c == 'T' || c == 't' || c == 'B' || c == 'b') {
    int which = 0;
    PRKEYWORD("TOP BASE $", 2, which);
    if (nv::isTrue(PARSESTATE.ILLEGAL)) return;
    FESETGRIDELEV(0.0f, LOGICAL(which == 1), LOGICAL(which == 2));
    return;
  }
  const float z = PRGETREAL(2);
  if (!nv::isTrue(PARSESTATE.ILLEGAL)) FESETGRIDELEV(z, LFALSE, LFALSE);
}

enum class FileResult { WRITTEN, ABORTED, NO_UNIT };

// Takes a temporary unit and creates the text file the user names.
FileResult createText(int& unit) {
  int ignored = 0, status = 0;
  unit = IOGETTMPLU(ignored, status);
  if (status != 0) return FileResult::NO_UNIT;
  int type = FILE_FORMATTED, prefix = 0;
  CRFILEP(unit, type, status, prefix);
  if (status != 0) {
    out::releaseUnit(unit);
    return FileResult::ABORTED;
  }
  return FileResult::WRITTEN;
}

// Writes a text file through the writer; false when no unit was free.
template <class Writer>
bool writeFile(Writer&& write) {
  int unit = 0;
  const FileResult r = createText(unit);
  if (r == FileResult::NO_UNIT) return false;
  if (r == FileResult::WRITTEN) {
    write(unit);
    out::releaseUnit(unit);
  }
  return true;
}

// A grid file needs a grid: before the first one is computed (or after the
// window was reset) there are no values, and a file of them would be empty
// and unreadable. Refused with a message; no file is made.
bool gridComputed() {
  if (!nv::isTrue(GRNOTSET())) return true;
  io::message(STREAM_ERROR, "+++NO GRID COMPUTED YET (GRID (NX) COMPUTES ONE); NO FILE WRITTEN+++");
  return false;
}

void surferLevel(float* grid, int& ld) {
  MNPRESOLVE();
  int layer = MNACTLAYER();
  enum class Sub { LAYO = 1, GRID, RETU };
  for (;;) {
    out::passStart(nullptr, kIllegal, kMissing);
    out::lines(STREAM_MESSAGES, {out::banner2("GRID", "Routine=SURFER INPUT"), "<LAYOUT><GRID><RETURN>"});
    out::readLine();
    int key = 0;
    if (!out::match("LAYO GRID RETU $", key)) continue;
    switch (static_cast<Sub>(key)) {
      case Sub::LAYO:
        // Each element family writes the labels of its elements in the layer
        // (the area families those whose drawing is on).
        if (!writeFile([&](int unit) {
              WLLABELS(layer, unit);
              LSLABELS(layer, unit);
              ARLABELS(layer, unit);
              DRLABELS(layer, unit);
              AQWRITEPTS(layer, unit);
              DBLABELS(layer, unit);
              ATLABELS(layer, unit);
              VAWRITEPOINTS(layer, unit);
              WAWRITEPOINTS(layer, unit);
              CULABELS(layer, unit);
            }))
          return;
        break;
      case Sub::GRID:
        if (!gridComputed()) break;
        if (!writeFile([&](int unit) { out::gridSurfer(grid, ld, unit); })) return;
        break;
      case Sub::RETU: return;
    }
  }
}

void arcInfoLevel(float* grid, int& ld) {
  MNPRESOLVE();
  enum class Sub { LAYO = 1, GRID, RETU };
  for (;;) {
    out::passStart(nullptr, kIllegal, kMissing);
    out::lines(STREAM_MESSAGES, {out::banner2("GRID", "Routine=ARCINFO INPUT"), "<GRID><RETURN>"});
    out::readLine();
    int key = 0;
    if (!out::match("LAYO GRID RETU $", key)) continue;
    switch (static_cast<Sub>(key)) {
      case Sub::LAYO: break;
      case Sub::GRID:
        if (!gridComputed()) break;
        // A grid of one column has no cell size: no file is made for it.
        if (PLOTSTATE.nx == 1) {
          io::message(STREAM_ERROR, "+++ERROR - ONLY ONE GRID COLUMN+++");
          break;
        }
        if (!writeFile([&](int unit) { GRARCINFO(grid, ld, unit); })) return;
        break;
      case Sub::RETU: return;
    }
  }
}

}  // namespace

void GRID(float* grid, int& ld, int& N, GridValue head, GridValue phi, GridValue psi, GridValue surface,
          GridValue bottom, GridValue leakage, GridValue rres, GridValue lres, GridValue fhead) {
  const Functions fs = {{nullptr, head, phi, psi, surface, bottom, leakage, rres, lres, fhead}};
  ld = PLOTSTATE.nx;
  // GRID n typed at the calling menu computes at once and returns.
  if (pr::wordExists(2)) {
    compute(grid, ld, N, fs);
    return;
  }
  for (;;) {
    out::passStart("grid#", kIllegal, kMissing);
    banner();
    out::readLine();
    int key = 0;
    if (!matchKey(key)) continue;
    const Key k = static_cast<Key>(key);
    if (int kind = kindOf(k); kind != 0) {
      GRSETKIND(kind);
      continue;
    }
    switch (k) {
      case Key::TITL: title(); break;
      case Key::WIND: PLWINDOWCMD(); break;
      case Key::GRID:
        if (compute(grid, ld, N, fs)) return;
        break;
      case Key::HELP: out::showHelp("GridCn.hlp"); break;
      case Key::WRIT:
        MNPRESOLVE();
        if (!gridComputed()) break;
        if (!writeFile([&](int unit) { out::gridList(grid, ld, unit); })) return;
        break;
      case Key::SWRI: surferLevel(grid, ld); break;
      case Key::ELEV: elevation(); break;
      case Key::AWRI: arcInfoLevel(grid, ld); break;
      case Key::RETU: return;
      default: break;
    }
  }
}

}  // namespace nuvek
