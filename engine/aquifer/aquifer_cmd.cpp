// The AQUIFER command: global properties of the layers, zones on polygons
// with their property values, the system base, measured heads, and the
// settings of the zone constants and of the zone doublets.
#include <algorithm>
#include <cfloat>
#include <cstring>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/bridge.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/command/start.h"
#include "engine/elements/doublets.h"

namespace nuvek {

NV_CONSTINIT AqCommand AQCOMMAND;

namespace {

constexpr char KEYWORDS[] = "LAYE POLY BASE PERM THIC PORO HELP RETU RESE SYSB GLOB MHEA DELT SOLV COMM ORDE OVER AUTO $";

enum Keyword { LAYE = 1, POLY, BASE, PERM, THIC, PORO, HELP, RETU, RESE, SYSB, GLOB, MHEA, DELT, SOLV, COMM, ORDE, OVER, AUTO };
static_assert(menu::ends(KEYWORDS, AUTO, "AUTO"));

const menu::Frame kFrame = {"aqui#", "+++ ILLEGAL COMMAND IN AQUIFER +++", "+++ ILLEGAL OR MISSING PARAMETERS IN AQUIFER +++"};

// State of one run of the command.
struct Session {
  int layer;  // all entries go to this layer
  // The zone doublets' order and overspecification given in this run, 0
  // while not given: the pair is judged as it stands when the command is
  // left, not each value against the other one held before it.
  int order = 0;
  int overspec = 0;
};

using nv::errorLine;

using nv::flagged;

// A value the model cannot take: reported as a missing parameter at the
// next banner, the setting kept.
void refuseValue() {
  PARSESTATE.MISSING = LTRUE;
  PARSESTATE.ILLEGAL = LTRUE;
}

void banner(int layer) {
  io::messageSet(1,
                 "\\\\\\  MODULE=AQUIFER; LAYER=" + fmt::iw(layer, 4) + "    LEVEL=1    ROUTINE=INPUT             ///");
  io::messageSet(2, "<LAYER>(NUMBER)<POLYGON>(KEY)<PERMEABILITY>(X,Y,K)<THICKNESS>(X,Y,H)");
  io::messageSet(3, "<BASE>(X,Y,B)<SYSBASE>(ELEVATION)<POROSITY>(X,Y,N)<MHEAD><DELTA><HELP>");
  io::messageSet(4, "<ORDER>(N)<OVERSPEC>(N)<AUTO>(<ON>/<OFF>)<SOLVE>(<ON>/<OFF>)<RESET><RETURN>");
  IOLINE(STREAM_MESSAGES, 4);
}

// A value of the kind that may be stored: conductivity, thickness and base
// are refused as the shell's road refuses them; a porosity must be a normal
// positive number of single precision too (the travel times divide by it).
bool valueOk(int kind, double value) {
  const std::string why = aq::valueRefusal(kind, value);
  if (why.empty()) return true;
  errorLine(why);
  return false;
}

// A layer's own conductivity or thickness with the other one it has.
bool layerProductOk(int kind, int layer, double value) {
  if (kind == AQKPERM) return nv::isTrue(aq::productOk(value, AQLAYERS.H[layer - 1]));
  if (kind == AQKTHICK) return nv::isTrue(aq::productOk(AQLAYERS.K[layer - 1], value));
  return true;
}

double& layerValue(int kind, int layer) {
  switch (kind) {
    case AQKPERM: return AQLAYERS.K[layer - 1];
    case AQKTHICK: return AQLAYERS.H[layer - 1];
    case AQKBASE: return AQLAYERS.B[layer - 1];
    default: return AQLAYERS.N[layer - 1];
  }
}

// BASE, PERM, THIC, PORO: the layer's own value in global mode, else a data
// point of the current polygon's zone. A word that is not a number leaves
// everything as it was; the loop reports it.
void property(Session& s, int kind) {
  if (AQZONES.CURPOLY == 0) {
    const double v = PRGETDBLE(2);
    if (flagged() || !valueOk(kind, v) || !layerProductOk(kind, s.layer, v)) return;
    layerValue(kind, s.layer) = v;
    aq::resetCaches();
    return;
  }
  double xy[2] = {0.0, 0.0};
  PRGETD2(xy, 2);
  const double v = PRGETDBLE(4);
  if (flagged() || !valueOk(kind, v)) return;
  const int layer = s.layer;
  const dcomplex z(xy[0], xy[1]);
  if (AQPOINTS.NPOINTS >= AQMAXPT) {
    AQADDPOINT(kind, layer, AQZONES.NZONES, v, z);  // refused with its message
    return;
  }
  // One zone per polygon and layer, shared by the points of all kinds: a
  // polygon chosen again in the layer takes its zone again, so that a value
  // entered again replaces the earlier one (a later point of a kind wins).
  int zone = 0;
  for (int i = 1; i <= AQZONES.NZONES && zone == 0; ++i)
    if (AQZONES.LAYER[i - 1] == layer && AQZONES.POLY[i - 1] == AQZONES.CURPOLY) zone = i;
  if (zone == 0) {
    zone = AQADDZONE(layer, AQZONES.CURPOLY);
    if (zone == 0) return;  // refused with its message
  }
  AQADDPOINT(kind, layer, zone, v, z);
}

// POLY: the polygon of the zone that the next data points make.
void choosePolygon() {
  if (AQZONES.NPOLYCHOSEN >= AQMAXZONE) {
    errorLine("+++MAXIMUM NUMBER OF CONTOURS " + fmt::iw(AQMAXZONE, 4) + " EXCEEDED+++");
    return;
  }
  AQZONES.NPOLYCHOSEN += 1;
  int poly = 0;
  if (!pr::wordExists(2)) {
    // A new polygon, entered in the POLYGON command.
    const int level = 2, spare = -1, limit = AQMAXSIDE;
    int nothingChosen = LTRUE;
    int selected = AQZONES.CURPOLY;
    poly = POLYGON(level, spare, nothingChosen, selected, limit);
    pr::clearFlags();
    if (nv::isTrue(nothingChosen)) {
      AQZONES.NPOLYCHOSEN -= 1;
      return;
    }
  } else {
    // A key, a name of the whole plane, or a polygon number.
    BNREADPOLY(2, poly);
    if (flagged() && poly != 0) {
      pr::clearFlags();
      const int number = PRGETINT(2);
      if (flagged()) {
        pr::clearFlags();
        PRGETSTR(2);
        errorLine("+++POLYGON WITH KEY " + fmt::aw(std::string(STRBUF, BN_KEYLEN), BN_KEYLEN) + " NOT FOUND+++");
        AQZONES.NPOLYCHOSEN -= 1;
        PARSESTATE.MISSING = LTRUE;
        return;
      }
      if (number < 0 || number > BNNPOLY()) {
        errorLine("+++POLYGON NUMBER OUT OF RANGE; THERE ARE ONLY " + fmt::iw(BNNPOLY(), 4) + " POLYGONS+++");
        AQZONES.NPOLYCHOSEN -= 1;
        return;
      }
      poly = number;
    }
    pr::clearFlags();
  }
  if (poly > 0 && BNNSIDES(poly) > AQMAXSIDE) {
    io::messageSet(
        1, "+++THE MAXIMUM NUMBER OF SIDES, " + fmt::iw(AQMAXSIDE, 4) + " HAS BEEN EXCEEDED; THE ENTRY IS VOID+++");
    IOLINE(STREAM_ERROR, 1);
    AQZONES.NPOLYCHOSEN -= 1;
    return;
  }
  AQZONES.CURPOLY = poly;
  AQZONES.POLYEVER = LTRUE;
}

void mheadPrompt(int layer) {
  io::messageSet(1,
                 "\\\\\\  Module=AQUIFER; Layer=" + fmt::iw(layer, 4) + "    Level=1    Routine=measured head     ///");
  io::messageSet(2, "(X,Y,HEAD)[DELTA][[LABEL]]<COMMAND>");
  IOLINE(STREAM_MESSAGES, 2);
}

// One point line of a measured-head group.
void mheadPoint(int layer, int group) {
  if (MHEADS.NPOINTS >= MHMAXPT) {
    errorLine("+++NUMBER OF DATA POINTS EXCEEDS MAX. (" + fmt::iw(MHMAXPT, 4) + "); LAST ENTRY VOID +++");
    return;
  }
  double xy[2] = {0.0, 0.0};
  PRGETD2(xy, 1);
  const double x = xy[0], y = xy[1];
  const double head = PRGETDBLE(3);
  if (flagged()) {
    errorLine("+++ILLEGAL OR MISSING PARAMETERS IN AQUIFER+++");
    pr::clearFlags();
    return;
  }
  // Two heads of one group at one place would make its system singular.
  for (int p = 0; p < MHEADS.NPOINTS; ++p) {
    if (MHEADS.GROUP[p] == group && MHEADS.X[p] == x && MHEADS.Y[p] == y) {
      errorLine("+++TWO MEASURED HEADS OF ONE GROUP AT ONE PLACE; LAST ENTRY VOID+++");
      return;
    }
  }
  char label[LABELLEN];
  std::memset(label, ' ', LABELLEN);
  if (pr::wordExists(4)) {
    int found = LFALSE;
    int packed[4];
    PRGETLABEL(found, label, packed);
  }
  const int i = MHEADS.NPOINTS++;
  MHEADS.X[i] = x;
  MHEADS.Y[i] = y;
  MHEADS.HEAD[i] = head;
  MHEADS.DELTA[i] = AQCOMMAND.DELTA;
  MHEADS.GROUP[i] = group;
  MHEADS.COEF[i] = 0.0;
  std::memcpy(MHEADS.LABEL[i], label, LABELLEN);
  MHEADS.GNPTS[group - 1] += 1;
  MHEADS.GCONST[group - 1] = 0.0;
  int& n = MHEADS.NLIST[layer - 1];
  MHEADS.LIST[layer - 1][n++] = i + 1;
}

// MHEA: a group of measured heads, one per line, until a line begins with a
// word. Returns true when that line is to be obeyed as an AQUIFER command.
bool measuredHeads(const Session& s) {
  if (nv::isTrue(AQNOPOLY())) {
    errorLine("+++PLEASE ENTER A POLYGON FIRST, THEN RE-ISSUE THIS COMMAND+++");
    return false;
  }
  const int group = ++MHEADS.NGROUPS;
  MHEADS.GPOLY[group - 1] = AQZONES.CURPOLY;
  MHEADS.GLAYER[group - 1] = s.layer;
  MHEADS.GNPTS[group - 1] = 0;
  MHEADS.GCONST[group - 1] = 0.0;
  for (;;) {
    mheadPrompt(s.layer);
    menu::readLine();
    if (!pr::wordExists(1) || nv::isTrue(PARSESTATE.BLANK)) continue;
    char first = ' ';
    PRGETCHAR(first, 1);
    if (!nv::isTrue(PRISLETTER(first))) {
      mheadPoint(s.layer, group);
      continue;
    }
    int key = 0;
    const bool matched = menu::match(KEYWORDS, key);
    if (nv::isTrue(PARSESTATE.BLANK)) continue;  // STOP or a function key
    if (matched && key == DELT) {
      const double d = PRGETDBLE(2);
      if (flagged()) {
        errorLine("+++ILLEGAL OR MISSING PARAMETERS IN AQUIFER+++");
        pr::clearFlags();
      } else {
        AQCOMMAND.DELTA = d;
      }
      continue;
    }
    if (MHEADS.GNPTS[group - 1] == 0) {
      errorLine("+++NO POINTS WERE ENTERED, PROCESSING ABORTED+++");
      MHEADS.NGROUPS -= 1;
    }
    return true;
  }
}

// ON or OFF of word 2: true for ON, false for OFF or a missing word.
int onOff() {
  int result = 0;
  return PRONOFF(result, 2);
}

// ORDE and OVER: a value that no pair takes (an order beyond 1 to 6, an
// overspecification below 1 or above 24) is refused at once; one that some
// pair takes waits for the other one, which may follow it, as a model file
// writes them one after the other.
void doubletValue(int& given, bool isOrder) {
  const int n = PRGETINT(2);
  if (flagged()) return;
  const int refused = isOrder ? aq::doubletSettingsRefusal(n, 1, nullptr) : aq::doubletSettingsRefusal(1, n, nullptr);
  if (refused != 0) refuseValue();
  else given = n;
}

// Hands a pair the rule takes to the bridge one value after the other, in
// the order that keeps the pair held in between within the rule as well (a
// smaller order first; else the overspecification, which is then smaller).
void putDoubletSettings(int order, int overspec) {
  if (order <= GUGETAQORDER()) {
    GUSETAQORDER(order);
    GUSETAQOVER(overspec);
  } else {
    GUSETAQOVER(overspec);
    GUSETAQORDER(order);
  }
}

// The order and overspecification given in the run, judged as the pair
// they make with the value held for the one not given: a pair the rule
// refuses is refused in its words and the pair held before stays.
void settleDoubletSettings(Session& s) {
  if (s.order == 0 && s.overspec == 0) return;
  const int order = s.order != 0 ? s.order : GUGETAQORDER();
  const int overspec = s.overspec != 0 ? s.overspec : GUGETAQOVER();
  s.order = s.overspec = 0;
  std::string why;
  if (aq::doubletSettingsRefusal(order, overspec, &why) != 0) {
    errorLine(why);
    return;
  }
  putDoubletSettings(order, overspec);
}

}  // namespace

static_assert(DBORDERMAX == 6 && DBCTRLMAX == 24, "the refusals of the zone doublets' settings name the limits");

int aq::doubletSettingsRefusal(int order, int overspec, std::string* why) {
  int refused = 0;
  const char* words = "";
  if (order < 1 || order > DBORDERMAX) {
    refused = 1;
    words = "+++ORDER OF ZONE DOUBLETS MUST BE 1 TO 6+++";
  } else if (overspec < 1) {
    refused = 2;
    words = "+++OVERSPECIFICATION OF ZONE DOUBLETS MUST BE AT LEAST 1+++";
  } else if (static_cast<long long>(order) * overspec > DBCTRLMAX) {
    refused = 3;
    words = "+++ORDER TIMES OVERSPECIFICATION OF ZONE DOUBLETS MUST NOT EXCEED 24+++";
  }
  if (why != nullptr) *why = words;
  return refused;
}

void aq::menuLayer(int& layer) {
  int n = layer;
  PRGETI(n, 2);
  if (nv::isTrue(PARSESTATE.ILLEGAL)) return;
  AQCHKLAYER(n);
  layer = n;
  MNSETLAYER(n);
}

void AQUIFER(double* grid, int& neq, double* vec, int& nvec) {
  Session s = {MNACTLAYER()};
  pr::clearFlags();
  for (menu::Loop loop(kFrame);;) {
    loop.read([&s] { banner(s.layer); });
    int key = 0;
    if (!menu::match(KEYWORDS, key)) continue;
    switch (key) {
      case LAYE: {
        int n = PRGETINT(2);
        if (flagged()) break;
        int ask = LFALSE, notify = LTRUE;
        MNSETLAYERQ(n, ask, notify);
        // The layer the model now has active: a number beyond the model
        // added layers down to it (at most 6), one below 1 was refused.
        s.layer = MNACTLAYER();
        break;
      }
      case POLY: choosePolygon(); break;
      case BASE: property(s, AQKBASE); break;
      case PERM: property(s, AQKPERM); break;
      case THIC: property(s, AQKTHICK); break;
      case PORO: property(s, AQKPORO); break;
      case HELP: nv::showHelp("ZyAqIn.hlp"); break;
      case RETU: {
        // The doublets that the stacking check builds take the pair.
        settleDoubletSettings(s);
        int error = LFALSE;
        const int report = LTRUE, lowerCase = LFALSE;
        AQCHKSTACKSB(AQCOMMAND.SYSBSET, AQCOMMAND.SYSB, error, report, lowerCase);
        if (nv::isTrue(error)) {
          // The bases must be corrected first; only a program that is
          // closing leaves with them as they are.
          if (nv::isTrue(GUEXITING())) return;
          break;
        }
        // The vector work array in four parts: equation row, scratch and
        // the two pivot orders of the dense solver.
        const int quarter = std::max(nvec / 4, 2);
        double* row = vec;
        double* scratch = vec + quarter;
        int* perm = reinterpret_cast<int*>(vec + 2 * quarter);
        int* pinv = reinterpret_cast<int*>(vec + 3 * quarter);
        const int maxEq = std::min(neq, quarter - 1);
        int mhError = LFALSE;
        AQMHSOLVE(grid, maxEq, row, scratch, perm, pinv, mhError);
        return;
      }
      case RESE:
        if (nv::isTrue(PRYESNO())) {
          AQRESET();
          // One layer is left: work in it.
          int one = 1, ask = LFALSE, notify = LTRUE;
          MNSETLAYERQ(one, ask, notify);
          s.layer = MNACTLAYER();
        }
        break;
      case SYSB: {
        const double b = PRGETDBLE(2);
        if (flagged() || !nv::isTrue(aq::elevationOk(b, "SYSTEM BASE"))) break;  // the system base stays as it was
        AQCOMMAND.SYSB = b;
        AQCOMMAND.SYSBSET = LTRUE;
        break;
      }
      case GLOB: AQZONES.CURPOLY = 0; break;
      case MHEA:
        // A line read by MHEA that is to be obeyed here.
        if (measuredHeads(s)) loop.keep();
        break;
      case DELT: {
        const double d = PRGETDBLE(2);
        if (!flagged()) AQCOMMAND.DELTA = d;
        break;
      }
      case SOLV:
        AQZONES.CONSTON = onOff();
        aq::resetCaches();
        break;
      case COMM: break;
      // A zone doublet stores six terms and 24 control points.
      case ORDE: doubletValue(s.order, true); break;
      case OVER: doubletValue(s.overspec, false); break;
      case AUTO: GUSETAQAUTO(onOff()); break;
      default: break;
    }
  }
}

}  // namespace nuvek
