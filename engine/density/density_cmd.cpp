// The VARDENS command: the layer, the measured density points, the kernel's
// scale and delta, the variant and tolerances, the hand-made function, the
// density data file, the convection of the points, and the fit on leaving.
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/command/bridge.h"
#include "engine/command/common.h"
#include "engine/command/files.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/command/start.h"
#include "engine/density/density.h"
#include "engine/density/density_internal.h"
#include "engine/output/output_internal.h"
#include "engine/output/records.h"

namespace nuvek {

namespace {

VdData& T = VDDATA;
VdCommand& C = VDCOMMAND;

constexpr char KEYWORDS1[] = "LAYE HELP RETU RESE DENS INPU HSCA DELT RESE MANU CMAN SAVE READ ACCU MAXI TIME CONV CVPL $";
constexpr char KEYWORDS2[] = "SUSP DBLE WRIT CUBI LINE SOLV FARC $";
enum Key {
  LAYE = 1, HELP, RETU, RESE, DENS, INPU, HSCA, DELT, RESE2, MANU, CMAN, SAVE, READ, ACCU, MAXI, TIME, CONV, CVPL,
  SUSP, DBLE, WRIT, CUBI, LINE, SOLV, FARC
};
static_assert(menu::ends(KEYWORDS1, CVPL, "CVPL"));
static_assert(menu::ends(KEYWORDS2, FARC - CVPL, "FARC"));

const char* const kMissing = "+++ ILLEGAL OR MISSING PARAMETERS IN VARDENS +++";
const menu::Frame kFrame = {"vdens#", "+++ ILLEGAL COMMAND IN VARDENS +++", kMissing};

void banner(int layer) {
  io::messageSet(
      1, "\\\\\\  MODULE=VARDENS; LAYER=" + fmt::iw(layer, 4) + "    LEVEL=1    ROUTINE=" + "INPUT             ///");
  io::messageSet(2, std::string("<LAYER><DENSITY>(DENS)<INPUT><HSCALE>(SCALE)<DELTA>(DEL)") + "<DBLEPOINT>(TOL)");
  io::messageSet(3, "<SAVE><READ><TIME>(T)<CONVECT>(ENDTIME)<SUSPEND><RESET>'<WRITE>(ON/OFF)");
  io::messageSet(4, std::string("<ORIGIN>(X,Y)<CUBIC><LINEAR><SOLVE>(ILAYER)<RETURN><HELP>") + "<FARCOR>(<ON>/<OFF>)");
  IOLINE(STREAM_MESSAGES, 4);
}

void noData(int layer) {
  nv::errorLine("+++NO DATA HAVE BEEN ENTERED FOR LAYER " + fmt::iw(layer, 4) + " COMMAND 'IGNORED+++");
}

// The layer's list holds points.
bool hasPoints(int layer) { return nv::isLayer(layer) && T.NLIST[layer - 1] > 0; }

// Reads a real from word 2; false (flags set) when it is missing or no number.
bool read2(double& v) {
  double d = v;
  PRGETD(d, 2);
  if (nv::flagged()) return false;
  v = d;
  return true;
}

// Gives the convection listing's unit back.
void releaseListing() {
  if (C.listUnit != -1) out::releaseUnit(C.listUnit);
  C.listUnit = -1;
}

// The fit of the marked layers, with the report of too many equations.
void fit(double* grid, int& neq, double* vec, int& nvec, int* unknowns) {
  int flag = 0;
  VDDEFAULTS(flag, grid, neq, vec, nvec, unknowns);
  if (flag == 1) nv::errorLine("+++THE NUMBER OF DATA POINTS EXCEEDS THE MAXIMUM OF " + fmt::iw(neq, 4) + "+++");
}

// The point input level. True when the line read last is a command for the
// command loop; false to go back to the command round.
bool pointLevel() {
  for (;;) {
    GUREFRESHVD();
    int none = -1;
    VDSETLAYER(none);
    io::messageSet(1, "\\\\\\  MODULE=VARDENS; LAYER=" + fmt::iw(C.layer, 4) + "  LEVEL=1  ROUTINE=MEAS" +
                          "URED DATA INPUT   ///");
    io::messageSet(2, nv::isTrue(C.defaultOn) ? "(X,Y,Z)[DENSITY]" : "(X,Y,Z,DENSITY)");
    IOLINE(STREAM_MESSAGES, 2);
    pr::clearFlags();
    menu::readLine();
    if (nv::flagged()) return false;
    if (nv::isTrue(PARSESTATE.BLANK)) continue;
    char c = ' ';
    PRGETCHAR(c, 1);
    if (nv::isTrue(PRISLETTER(c))) return true;
    double v[4] = {0.0, 0.0, 0.0, C.defaultDensity};
    for (int i = 0; i < 3; ++i) PRGETD(v[i], i + 1);
    if (pr::wordExists(4)) PRGETD(v[3], 4);
    else if (!nv::isTrue(C.defaultOn)) PARSESTATE.MISSING = PARSESTATE.ILLEGAL = LTRUE;
    if (nv::flagged()) {
      nv::errorLine(kMissing);
      pr::clearFlags();
      continue;
    }
    // A fifth word "OFF" enters the point switched off, as the model file
    // writes a point that a convection switched off.
    int off = LFALSE;
    if (pr::wordExists(5)) {
      int which = 0;
      PRKEYWORD("OFF $", 5, which);
      if (nv::flagged() || which != 1) {
        nv::errorLine(kMissing);
        pr::clearFlags();
        continue;
      }
      off = LTRUE;
    }
    if (nv::isTrue(VDNEARPOINT(C.layer, v[0], v[1], v[2]))) {
      nv::errorLine(vd::kDuplicate);
      continue;
    }
    vd::append(C.layer, v[0], v[1], v[2], v[3], off);
  }
}

// MANU and CMAN: the hand-made function of the current layer.
void manual(bool change) {
  double v[5] = {};
  for (int i = 0; i < 5; ++i) PRGETD(v[i], i + 2);
  if (nv::flagged()) return;
  const int L = C.layer - 1;
  int p = 0;
  if (change) {
    // Changing needs the function made before: an empty list names no slot.
    if (T.NLIST[L] == 0) {
      noData(C.layer);
      return;
    }
    p = T.LIST[L][0] - 1;
  } else {
    if (T.NPTS >= VDMAXPTS) {
      nv::errorLine(vd::tableFull());
      return;
    }
    p = T.NPTS++;
    T.OFF[p] = LFALSE;
    T.LIST[L][0] = p + 1;
  }
  T.X[p] = v[1];
  T.Y[p] = v[2];
  T.Z[p] = v[3];
  T.COEF[p] = v[4];
  T.C0[L] = v[0];
  T.NLIST[L] = 1;
  T.ACTIVE[L] = LTRUE;
  // The function is given: a fit on leaving would replace it with one of
  // the slot's stale measured density.
  T.REFIT[L] = LFALSE;
}

// SAVE and READ of the density data file.
void transfer(bool save) {
  int unit = 0;
  if (save ? !out::createFile(unit, FILE_UNFORMATTED, 4) : !out::openFile(unit, FILE_UNFORMATTED, 3)) return;
  int direction = save ? RSWRITE : RSREAD;
  int status = 0;
  RSBUFBEGIN(direction, unit, status);
  if (status == 0) VDRSTIO(direction, unit, status);
  RSBUFEND(direction, unit, status);
  if (status != 0)
    nv::errorLine(save ? "+++ ERROR IN WRITING FILE OF DENSITY DATA +++" : "+++ ERROR IN READING FILE OF DENSITY DATA +++");
  out::releaseUnit(unit);
}

void time() {
  if (!pr::wordExists(2)) {
    io::message(STREAM_MESSAGES, "STARTING TIME FOR CONVECTION OF DATA POINTS SET TO " + fmt::pew(MNGETTIME(), 14, 6));
    return;
  }
  double t = 0.0;
  if (!read2(t)) return;
  float ts = static_cast<float>(t);
  MNSETTIMES(ts);
}

void convect() {
  double t1 = 0.0;
  if (!read2(t1)) return;
  C.endTime = t1;
  const double t0 = MNGETTIMES();
  if (t0 >= t1) {
    io::messageSet(1, "TERMINATION TIME FOR CONVECTION, " + fmt::pew(t1, 14, 6));
    io::messageSet(2, "IS LESS THAN CURRENT TIME      , " + fmt::pew(t0, 14, 6));
    IOLINE(STREAM_ERROR, 2);
    return;
  }
  GUREFRESHVD();
  int none = -1;
  VDSETLAYER(none);
  VDCONVECT(C.layer, t0, t1, C.listUnit);
}

void write() {
  if (!pr::wordExists(2)) {
    PARSESTATE.MISSING = PARSESTATE.ILLEGAL = LTRUE;
    return;
  }
  int answer = 0;
  const int on = PRONOFF(answer, 2);
  if (nv::flagged()) return;
  // A unit opened before is given back first: each WRIT ON opens a new file.
  releaseListing();
  if (!nv::isTrue(on)) return;
  int unit = 0;
  if (out::createFile(unit, FILE_FORMATTED, 2)) C.listUnit = unit;
}

}  // namespace

void VARDENS(double* grid, int& neq, double* vec, int& nvec, int* unknowns) {
  if (!nv::isTrue(C.suspended)) {
    for (int L = 0; L < C.layersAtEntry && L < VDMAXLAY; ++L) T.REFIT[L] = LFALSE;
  }
  C.suspended = LFALSE;
  releaseListing();
  C.layer = MNACTLAYER();
  if (!nv::isLayer(C.layer)) AQCLAMPLAYER(C.layer);
  C.layersAtEntry = AQNLAYERS();
  pr::clearFlags();
  static const char* const lists[2] = {KEYWORDS1, KEYWORDS2};
  for (menu::Loop loop(kFrame);;) {
    loop.read([] { banner(C.layer); });
    int key = 0;
    if (!menu::match(lists, 2, key)) continue;
    switch (static_cast<Key>(key)) {
      case LAYE: aq::menuLayer(C.layer); break;
      case HELP: nv::showHelp("ZyVqIn.hlp"); break;
      case RETU:
        fit(grid, neq, vec, nvec, unknowns);
        releaseListing();
        return;
      case RESE:
      case RESE2:
        if (nv::isTrue(PRYESNO())) VDRESET();
        break;
      case DENS:
        if (read2(C.defaultDensity)) C.defaultOn = LTRUE;
        break;
      case INPU:
        if (pointLevel()) loop.keep();
        break;
      case HSCA:
      case DELT: {
        const int L = C.layer - 1;
        double v = 0.0;
        if (!read2(v)) break;
        if (key == HSCA) {
          T.HSCALE[L] = v;
          T.HS2[L] = v * v;
        } else {
          T.DELTA[L] = v;
          T.D2[L] = v * v;
        }
        if (hasPoints(C.layer)) T.REFIT[L] = LTRUE;
        break;
      }
      case MANU: manual(false); break;
      case CMAN: manual(true); break;
      case SAVE: transfer(true); break;
      case READ:
        transfer(false);
        releaseListing();
        return;
      case ACCU: read2(T.ACCU); break;
      case MAXI: {
        int n = T.MAXIT;
        PRGETI(n, 2);
        if (!nv::flagged()) T.MAXIT = n;
        break;
      }
      case TIME: time(); break;
      case CONV: convect(); break;
      case CVPL: {
        int answer = 0;
        const int on = PRONOFF(answer, 2);
        if (!nv::flagged()) C.plotOn = on;
        break;
      }
      case SUSP: C.suspended = LTRUE; break;
      case DBLE: read2(T.DBLETOL); break;
      case WRIT: write(); break;
      case CUBI: T.LINEAR = LFALSE; break;
      case LINE: T.LINEAR = LTRUE; break;
      case SOLV: {
        int n = C.solveLayer;
        PRGETI(n, 2);
        if (nv::flagged()) break;
        C.solveLayer = n;
        // A number that names no layer has no data either.
        if (!hasPoints(n)) {
          noData(n);
          break;
        }
        T.REFIT[n - 1] = LTRUE;
        fit(grid, neq, vec, nvec, unknowns);
        releaseListing();
        return;
      }
      case FARC: {
        int answer = 0;
        const int on = PRONOFF(answer, 2);
        if (!nv::flagged()) T.FARC = on;
        break;
      }
    }
  }
}

void VDRESET() {
  // The kernel and the far-field correction are the user's choices.
  nv::restartKeeping(T, &VdData::LINEAR, &VdData::FARC);
  // The exact values; the start values are the single-precision ones.
  T.ACCU = 0.005;
  T.DBLETOL = -0.0001;
  C.suspended = LFALSE;
  C.plotOn = LFALSE;
  C.shellLayer = -1;
}

}  // namespace nuvek
