// The CHECK command: the level-1 check menu with its point queries, the
// summaries and control listings of every family, and the doors to the
// level-2 check loops.
#include <cmath>
#include <cstring>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/check/check.h"
#include "engine/check/check_internal.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/modelstate.h"
#include "engine/command/sequence.h"
#include "engine/command/parse.h"
#include "engine/command/results.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/droots.h"
#include "engine/elements/doublets.h"
#include "engine/elements/superblocks.h"
#include "engine/areas/areas.h"
#include "engine/areas/aquitards.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/varel/varel.h"
#include "engine/warel/warel.h"
#include "engine/density/density.h"
#include "engine/trace/trace.h"
#include "engine/output/draw.h"

namespace nuvek {

namespace {

CkState& C = CKSTATE;

// Keyword indices of the three lists (the second list counts from 19, the
// third from 37).
enum Key {
  SUMM = 1, CONT, OMEG, DISC, HEAD, AQUI, GIVE, REFE, WELL, LINE, AREL, DROO, DOUB, CURE, LEAK, LOWE, LAYE, TRAC,
  WARE, TOP, BOTT, HELP, NDIS, PERM, BASE, THIC, SUPE, ZYAR, RRES, LRES, POLY, ATAR, VDEN, RETU, VARE, STRI,
  DENS, FWHE, SDAT, MRES, TIM, TSTE, SDIS
};

constexpr const char* kList1 =
    "SUMM CONT OMEG DISC HEAD AQUI GIVE REFE WELL LINE AREL DROO DOUB CURE LEAK LOWE LAYE TRAC $";
constexpr const char* kList2 =
    "WARE TOP BOTT HELP NDIS PERM BASE THIC SUPE ZYAR RRES LRES POLY ATAR VDEN RETU VARE STRI $";
constexpr const char* kList3 = "DENS FWHE SDAT MRES TIM TSTE SDIS $";
constexpr const char* kLists[3] = {kList1, kList2, kList3};
static_assert(menu::ends(kList1, TRAC, "TRAC") && menu::ends(kList2, STRI - TRAC, "STRI") &&
              menu::ends(kList3, SDIS - STRI, "SDIS"));

const menu::Frame kFrame = {"check#", "+++ILLEGAL COMMAND IN CHECK+++", "+++ILLEGAL OR MISSING PARAMETERS IN CHECK+++"};

std::string faceText() { return std::string(C.FACETEXT, 3); }

void say(int n) { IOLINE(STREAM_OUTPUT, n); }

void outLine(const std::string& text) { io::message(STREAM_OUTPUT, text); }

void banner() {
  io::messageSet(1, "\\\\\\  Module=CHECK; Layer " + fmt::iw(C.LAYER, 4) + "," + faceText() +
                        " Level=1  Routine=INPUT" + "             ///");
  io::messageSet(2, std::string("<SUMMARY><AQUIFER><ATARD><GIVEN><REFERENCE><WELL><VAREL>") + "<AREL><DROOT><STRING>");
  io::messageSet(3, std::string("<SD/CUREL><POLYGON><WAREL><LINESINK><DOUBLET><LAYER>(N)") + "<HEAD>(X,Y)[MEAS.HEAD]");
  io::messageSet(4, std::string("<VDENS><LOWERBOUNDARY>(X,Y)") + "<CONTROL><OMEGA>(X,Y)<LEAKAGE>(X,Y)[MEAS.LEAKAGE])");
  io::messageSet(5, std::string("<FWHEAD>(X,Y,Z)[MEAS]<DISCHARGE(X,Y)[DELTA]<RETURN><PERM>(X,Y)") + "<THICKNESS>(X,Y)");
  io::messageSet(6, std::string("<TOP><BOTTOM><BASE>(X,Y)<NDISCHARGE>(X1,Y1,X2,Y2)[EPS][NMAX]") + "<TRACE><HELP>");
  io::messageSet(7, std::string("<RRESISTANCE>(X,Y)[MEASURED]<LRESISTANCE>(X,Y)[MEASURED]") + "<DENSITY>(X,Y,Z)");
  io::messageSet(8, "<SDISCHARGE>(X,Y,Z)<TIME><TSTEP>");
  IOLINE(STREAM_MESSAGES, 8);
}

// The project lines at entry, unless the model is unnamed.
void projectLines() {
  char title[16];
  GRGETTITLE(title, 16);
  if (std::memcmp(title, "UNNAMED", 7) == 0) return;
  int n = PRLENTRIM(16, title);
  if (n < 1) n = 1;
  io::messageSet(1, " ");
  io::messageSet(2, " ");
  io::messageSet(3, "Project: " + std::string(title, n));
  io::messageSet(4, " ");
  io::messageSet(5, " ");
  IOOUTLINES(STREAM_OUTPUT, 5);
}

bool heading(int key) { return C.PREVKEY != key; }

// The optional measured value in word 4; true when the line has it.
bool measured() {
  if (!pr::wordExists(4)) return false;
  PRGETR(C.MEAS, 4);
  return true;
}

std::string e135(double v) { return fmt::pew(v, 13, 5); }
std::string d135(double v) { return fmt::pdw(v, 13, 5); }

void omega() {
  PRGETXYR(C.POINT, 2);
  if (nv::flagged()) return;
  scomplex w;
  FEOMEGAR(w, C.LAYER, C.POINT);
  if (heading(OMEG)) outLine("LAYER        X" + fmt::nx(12) + "Y" + fmt::nx(11) + "POT" + fmt::nx(10) + "PSI");
  outLine(fmt::iw(C.LAYER, 4) + e135(C.POINT.real()) + e135(C.POINT.imag()) + e135(w.real()) + e135(w.imag()));
}

void discharge() {
  PRGETXYR(C.POINT, 2);
  if (pr::wordExists(4)) {
    float delta = C.DELTA;
    PRGETR(delta, 4);
    if (nv::flagged()) return;
    // A zero step would divide by zero in every later DISC: refused, and the
    // step held before stays.
    if (delta == 0.0f) {
      io::messageSet(1, std::string("DELTA MUST BE UNEQUAL TO ZERO FOR COMPUTING ") + "NUMERICAL DERIVATIVE");
      IOLINE(STREAM_ERROR, 1);
      return;
    }
    C.DELTA = delta;
    C.DERIV = LTRUE;
  }
  if (nv::flagged()) return;
  CKNUMDERIV(C.LAYER, C.POINT, C.DELTA, C.DERIV);
}

void head() {
  PRGETXYR(C.POINT, 2);
  const bool meas = measured();
  if (nv::flagged()) return;
  const float h = FEHEAD(C.LAYER, C.POINT);
  if (heading(HEAD)) {
    std::string text = "LAYER" + fmt::nx(6) + "X" + fmt::nx(13) + "Y" + fmt::nx(12) + "HEAD";
    if (meas) text += fmt::nx(6) + "MEAS.HEAD" + fmt::nx(6) + "DIFF.";
    outLine(text);
  }
  std::string row = fmt::iw(C.LAYER, 3) + e135(C.POINT.real()) + e135(C.POINT.imag()) + e135(h);
  if (meas) row += e135(C.MEAS) + e135(h - C.MEAS);
  outLine(row);
}

void leakage() {
  PRGETXYR(C.POINT, 2);
  const bool meas = measured();
  if (nv::flagged()) return;
  C.BOUNDARY = C.LAYER + C.FACE - 1;
  const float zero = 0.0f;
  const float leak = FELEAK(C.LAYER, C.BOUNDARY, C.POINT, zero);
  nv::resultsShown();
  if (heading(LEAK)) {
    std::string text = "LAYER " + faceText() + "       X           Y         LEAKAGE";
    if (meas) text += "      SPEC.LEK.    DIFFERENCE";
    outLine(text);
  }
  std::string row = fmt::iw(C.LAYER, 3) + fmt::nx(6) + e135(C.POINT.real()) + e135(C.POINT.imag()) + e135(leak);
  if (meas) row += e135(C.MEAS) + e135(leak - C.MEAS);
  outLine(row);
}

// RRES and LRES: the resistivity of the resistance or of the leaky
// aquitard data, against an optional specified value.
void resistivity(int key) {
  float xy[2] = {C.POINT.real(), C.POINT.imag()};
  PRGETR2(xy, 2);
  const bool meas = measured();
  if (nv::flagged()) return;
  C.POINT = {xy[0], xy[1]};
  C.BOUNDARY = C.LAYER + C.FACE - 1;
  const float zero = 0.0f;
  const float r = key == RRES ? ATRRESAT(C.LAYER, C.BOUNDARY, C.POINT, zero)
                              : ATLRESAT(C.LAYER, C.BOUNDARY, C.POINT, zero);
  if (heading(key)) {
    if (meas)
      outLine("LAYER " + faceText() + "       X           Y        RESISTIVI" + "TY   SPECIFIED    DIFF");
    else
      outLine("LAYER " + faceText() + "       X           Y        RESISTIVITY");
  }
  std::string row = fmt::iw(C.LAYER, 3) + fmt::nx(6) + e135(C.POINT.real()) + e135(C.POINT.imag()) + e135(r);
  if (meas) row += e135(C.MEAS) + e135(C.MEAS - r);
  outLine(row);
}

// LOWE computes with the point held even when a word is refused.
void lowerBoundary() {
  PRGETXYR(C.POINT, 2);
  const float base = AQBASECB(C.LAYER, C.POINT);
  outLine(fmt::iw(C.LAYER, 3) + e135(C.POINT.real()) + e135(C.POINT.imag()) + e135(base));
}

void layer() {
  int n = C.LAYER;
  PRGETI(n, 2);
  if (nv::isTrue(PARSESTATE.ILLEGAL)) return;
  // The check layer is only a layer to look at: clamped to the largest
  // number of layers, never added to the model.
  AQCLAMPLAYER(n);
  C.LAYER = n;
}

void flowAcrossLine() {
  PRGETR2(C.LINE1, 2);
  PRGETR2(C.LINE2, 4);
  C.EPS = 0.01f;
  C.NMAX = 4;
  if (pr::wordExists(6)) PRGETR(C.EPS, 6);
  if (pr::wordExists(7)) PRGETI(C.NMAX, 7);
  if (nv::flagged()) return;
  const scomplex z1(C.LINE1[0], C.LINE1[1]);
  const scomplex z2(C.LINE2[0], C.LINE2[1]);
  const float offset = 1.0e-5f;
  float change = 0.0f;
  // Adding 0 prints a zero flow as 0, not -0.
  const float flow = FEFLOWLINE(C.LAYER, z1, z2, offset, C.EPS, change, C.NMAX) + 0.0f;
  nv::resultsShown();
  // The flow routine returns the last relative change as a fraction; the
  // listing labels it in per cent.
  const double percent = 100.0 * static_cast<double>(change);
  io::messageSet(1, "FLUX= " + e135(flow) + " RELATIVE ERROR (IN %) = " + e135(percent));
  io::messageSet(2, "LINE FROM " + e135(z1.real()) + e135(z1.imag()) + " TO " + e135(z2.real()) + e135(z2.imag()));
  say(2);
}

// PERM, BASE and THIC at a kept point.
void property(int key) {
  float xy[2] = {C.POINT.real(), C.POINT.imag()};
  PRGETR2(xy, 2);
  if (nv::flagged()) return;
  C.POINT = {xy[0], xy[1]};
  float value = 0.0f;
  std::string text;
  switch (key) {
    case PERM:
      value = AQPERM(C.LAYER, C.POINT);
      text = "X,Y,HYDR.COND. ";
      break;
    case BASE:
      value = AQBASE(C.LAYER, C.POINT);
      text = "X,Y,BASE ELEV. ";
      break;
    default:
      value = AQTHICK(C.LAYER, C.POINT);
      text = "X,Y,THICKNESS  ";
      break;
  }
  outLine(text + e135(C.POINT.real()) + e135(C.POINT.imag()) + e135(value));
}

// DENS computes with the values held even when a word is refused.
void density() {
  PRGETD(C.XYZ[0], 2);
  PRGETD(C.XYZ[1], 3);
  PRGETD(C.XYZ[2], 4);
  const double rho = VDDENSITY(C.LAYER, C.XYZ[0], C.XYZ[1], C.XYZ[2]);
  io::messageSet(1, "density at (x,y,z)  " + d135(C.XYZ[0]) + d135(C.XYZ[1]) + d135(C.XYZ[2]));
  io::messageSet(2, "is                  " + d135(rho));
  say(2);
}

// FWHE computes with the values held even when a word is refused.
void freshWaterHead() {
  PRGETD2(C.FWXY, 2);
  PRGETD(C.FWZ, 4);
  const bool meas = pr::wordExists(5);
  if (meas) PRGETR(C.MEAS, 5);
  const double h = FEHEADVD(C.LAYER, dcomplex(C.FWXY[0], C.FWXY[1]), C.FWZ);
  io::messageSet(1, "layer,x,y,z " + fmt::iw(C.LAYER, 6) + d135(C.FWXY[0]) + d135(C.FWXY[1]) + d135(C.FWZ));
  if (meas) {
    const double m = C.MEAS;
    io::messageSet(2, "head,meas.head,diff " + d135(h) + d135(m) + d135(m - h));
  } else {
    io::messageSet(2, "head " + d135(h));
  }
  say(2);
}

// MRES computes with the point held even when a word is refused.
void multiResistance() {
  PRGETD2(C.MRXY, 2);
  C.BOUNDARY = C.LAYER + C.FACE - 1;
  const double zero = 0.0;
  const double value = ATMRESAT(C.LAYER, C.BOUNDARY, dcomplex(C.MRXY[0], C.MRXY[1]), zero);
  io::messageSet(1, "LAYER,BOUNDARY,X,Y " + fmt::iw(C.LAYER, 6) + fmt::iw(C.BOUNDARY, 6) + fmt::nx(2) +
                        d135(C.MRXY[0]) + d135(C.MRXY[1]));
  io::messageSet(2, "MULTI-RESISTANCE   " + fmt::nx(14) + d135(value));
  say(2);
}

void specificDischarge() {
  PRGETD(C.XYZ[0], 2);
  PRGETD(C.XYZ[1], 3);
  PRGETD(C.XYZ[2], 4);
  if (nv::flagged()) return;
  double qx = 0.0, qy = 0.0, qz = 0.0;
  VDQXYZ(C.LAYER, C.XYZ[0], C.XYZ[1], C.XYZ[2], qx, qy, qz);
  nv::resultsShown();
  io::messageSet(1, "LAYER, X ,Y ,Z      : " + fmt::iw(C.LAYER, 4) + fmt::nx(2) + d135(C.XYZ[0]) + d135(C.XYZ[1]) +
                d135(C.XYZ[2]));
  // At an end of a line element the discharge is singular: shown as such,
  // as DISC does.
  const auto q = [](double v) { return std::isfinite(v) ? d135(v) : ck::valueOrSingular(v, 13, 5); };
  io::messageSet(2, "       qx,qy,qz     : " + fmt::nx(6) + q(qx) + q(qy) + q(qz));
  say(2);
}

void setFace(int face) {
  C.FACE = face;
  std::memcpy(C.FACETEXT, face == 1 ? "Top" : "Bot", 3);
}

// Carries out the command of the key; false on RETU.
bool dispatch(int key) {
  switch (key) {
    case SUMM: seq::summaries(); break;
    case CONT: CKCONTROLALL(); break;
    case OMEG: omega(); break;
    case DISC: discharge(); break;
    case HEAD: head(); break;
    case AQUI: AQCHECK(); break;
    case GIVE: GVCHECK(); break;
    case REFE: RFCHECK(); break;
    case WELL: WLCHECK(); break;
    case LINE: LSCHECK(); break;
    case AREL: ARCHECK(); break;
    case DROO: DRCHECK(); break;
    case DOUB: DBCHECK(); break;
    case CURE:
    case SDAT: CUCHECK(); break;
    case LEAK: leakage(); break;
    case LOWE: lowerBoundary(); break;
    case LAYE: layer(); break;
    case TRAC: TRCHECK(); break;
    case WARE: WACHECK(); break;
    case TOP: setFace(1); break;
    case BOTT: setFace(2); break;
    case HELP: nv::showHelp("ZyMnChck.hlp"); break;
    case NDIS: flowAcrossLine(); break;
    case PERM:
    case BASE:
    case THIC: property(key); break;
    case SUPE: SBCHECK(); break;
    case ZYAR:
    case VARE: VACHECK(); break;
    case RRES:
    case LRES: resistivity(key); break;
    case POLY: {
      int level = 2;
      BNCHECK(level);
      break;
    }
    case ATAR: ATCHECK(); break;
    case VDEN: VDCHECK(); break;
    case RETU: return false;
    case STRI: STCHECK(); break;
    case DENS: density(); break;
    case FWHE: freshWaterHead(); break;
    case MRES: multiResistance(); break;
    case TIM: outLine("CURRENT TIME IS " + d135(MNGETTIME())); break;
    case TSTE: outLine("TIME STEP IS    " + fmt::iw(MNGETISTEP(), 8)); break;
    case SDIS: specificDischarge(); break;
    default: break;
  }
  return true;
}

}  // namespace

void CHECK() {
  C.LAYER = ck::activeLayer();
  C.PREVKEY = 0;
  pr::clearFlags();
  projectLines();
  for (menu::Loop loop(kFrame);;) {
    loop.read(banner);
    int key = 0;
    if (!menu::match(kLists, 3, key)) {
      C.PREVKEY = 0;
      continue;
    }
    if (!dispatch(key)) return;
    nv::answerGiven();
    // A refused query printed no row: the next one starts its table anew.
    C.PREVKEY = nv::flagged() ? 0 : key;
  }
}

void CKNUMDERIV(int& layer, scomplex& point, float& delta, int& on) {
  scomplex w;
  FEDISCH(w, layer, point);
  nv::resultsShown();
  io::messageSet(1, "LAYER, X , Y      " + fmt::iw(layer, 3) + e135(point.real()) + e135(point.imag()));
  // Qy = -Im W, written as 0 - Im W so that a zero never prints as -0.
  // At an end of a line element the discharge is singular: shown as such.
  io::messageSet(2, "QX       , QY        " + ck::valueOrSingular(w.real(), 13, 5) +
                        ck::valueOrSingular(0.0f - w.imag(), 13, 5));
  say(2);
  // A zero step has no difference quotient (DISC never hands one on).
  if (!nv::isTrue(on) || delta == 0.0f) return;
  const float h = delta / 2.0f;
  auto phi = [&](float x, float y) {
    scomplex z(x, y);
    return static_cast<double>(FEOMEGA(layer, z).real());
  };
  const float x = point.real();
  const float y = point.imag();
  const double d = delta;
  // A zero difference divided by -DELTA is -0; adding 0 prints it as 0.
  const float qx = static_cast<float>((phi(x + h, y) - phi(x - h, y)) / -d + 0.0);
  const float qy = static_cast<float>((phi(x, y + h) - phi(x, y - h)) / -d + 0.0);
  outLine("QX APPROX, QY APPROX " + e135(qx) + e135(qy) + " DELTA " + e135(delta));
}

void CKCONTROLALL() { seq::controlListings(); }

}  // namespace nuvek
