// The VAREL command (ZYAR or VARE): the module's settings, the choice of the
// polygon, and the point levels that enter given, resistance, multi-
// resistance, leaky and storage varels, constant-strength elements and
// parameter-estimation points.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/aquifer/polygon.h"
#include "engine/areas/aquitards.h"
#include "engine/command/bridge.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/density/density.h"
#include "engine/numeric/numeric.h"
#include "engine/solver/state.h"
#include "engine/varel/va_internal.h"
#include "engine/varel/varel.h"

namespace nuvek {

namespace {

VaTable& T = VATABLE;
VaSettings& S = VARELSET;
VaModule& M = VAMODULE;

using nv::errorLine;
using nv::flagged;

constexpr const char* kMissing = "+++ILLEGAL OR MISSING PARAMETERS IN VAREL+++";
constexpr const char* kNoPolygon = "+++A POLYGON MUST BE ENTERED PRIOR TO THIS COMMAND+++";
const menu::Frame kFrame = {"varel#", "+++ILLEGAL COMMAND IN VAREL+++", kMissing};

enum Keyword {
  GIVE = 1, RESI, MRES, LEAK, HELP, RZYT, FTER, DRAW, RETU, RESE, COMM, BOTT, TOP, LKUP, THIC, PORO, LAYE, SBFA,
  POLY, FAR, TERM, ROOT, FCTE, CFAR, ZMFA, NODE, DELT, FZMT, APPR, APTE, OVER, EXTR, EXAC, PARE, PUTA, STOR
};
constexpr const char* kList1 = "GIVE RESI MRES LEAK HELP RZYT FTER DRAW RETU RESE COMM BOTT TOP LKUP THIC PORO LAYE SBFA $";
constexpr const char* kList2 = "POLY FAR TERM ROOT FCTE CFAR ZMFA NODE DELT FZMT APPR APTE OVER EXTR EXAC PARE PUTA STOR $";
static_assert(menu::ends(kList1, SBFA, "SBFA"));
static_assert(menu::ends(kList2, STOR - SBFA, "STOR"));
const char* const kLists[2] = {kList1, kList2};

// The state of one run of the command.
struct Run {
  int layer = 1;
  int boundary = 1;
  int interface = 1;
  int mode = 1;
  int kind = VAKGIVEN;
  int extra = LFALSE;
  bool changed = false;
  bool warnedTop = false;
  bool warnedBottom = false;
};

void setFlags() {
  PARSESTATE.MISSING = LTRUE;
  PARSESTATE.ILLEGAL = LTRUE;
}

// Recomputes the boundary and interface of new elements.
void placement(Run& r) {
  r.boundary = nv::isTrue(S.TOP) ? 1 : 2;
  if (nv::isTrue(S.LKUP)) r.interface = r.layer == 1 ? 1 : r.layer - 1;
  else r.interface = r.layer == nv::MAXLAYERS ? nv::MAXLAYERS - 1 : r.layer;
}

void banner(int layer) {
  const std::string head = std::string("\\\\\\") + "  Module=VAREL ELEMENT; Layer=" + fmt::iw(layer, 4);
  if (nv::isTrue(S.APPR)) {
    io::messageSet(1, head + " Level=1, Routine:INPUT" + " APPROXIMATE ///");
    io::messageSet(2, std::string("<LAYER>(NR)<TOP><BOTTOM><LKUP>(<ON>/<OFF>)") + "[<LRES>/<RRES>]<HELP>");
    io::messageSet(3, std::string("<GIVEN>[<POLY>/<CONSTANT>[<POLY>]]<LEAK>[POLY]") + "<RESISTANCE>[POLY]<MRES>[POLY]");
    io::messageSet(4, "<STORAGEVAREL>[POLY]<PUTAT><POLYGON>[/KEY]");
    io::messageSet(5, std::string("<APTERMS>(N)<OVERFOLD>(N)<FAR>(FACTOR)<FTERMS>(N)") + "NODETOL>[TOL]");
    io::messageSet(6, std::string("<THICKNESS>(H)<POROSITY>(n)<HELP>") + "<RESET><RETURN>");
    io::messageSet(7, "<DRAW>[<GIVEN>/<RESIS>/<MRES>/<LEAK>/<STORAGE>/<ON>/<OFF>]");
    io::messageSet(8, "[<TOP>/<BOT>/<ALL>][<ON>/<OFF>]");
    IOLINE(STREAM_MESSAGES, 8);
    return;
  }
  io::messageSet(1, head + "       Level=1   Routin" + "e:INPUT      ///");
  io::messageSet(2, std::string("<LAYER>(NR)<TOP><BOTTOM><LKUP>(<ON>/<OFF>)") + "[<LRES>/<RRES>]<ROOT>(Y1,Y2)");
  io::messageSet(3, std::string("<GIVEN>[<POLY>/<CONSTANT>[<POLY>]]<LEAK>[POLY]") + "<RESISTANCE>[<POLY]<MRES>[POLY]");
  io::messageSet(4, "<STORAGEVAREL>[POLY]<PUTAT><POLYGON>[/KEY]");
  io::messageSet(5, std::string("<THICKNESS>(H)<POROSITY>(n)<HELP>") + "<FAR>(R)<ZMFAR>(R)");
  io::messageSet(6, std::string("<CFAR>(NDIST)<TERMSLI2S>(N)<RESET><RETURN><FTERMS>(N)") + "<FCTERMS>(N)<DZYTOL>(R)");
  io::messageSet(7, "<DRAW>[<GIVEN>/<RESIS>/<MRES>/<LEAK>/<STORAGE>/<ON>/<OFF>]");
  io::messageSet(8, "[<TOP>/<BOT>/<ALL>][<ON>/<OFF>]");
  IOLINE(STREAM_MESSAGES, 8);
  io::messageSet(1, "<FZMTERMS>(N)<NODETOL>[TOL]");
  io::messageSet(2, "<APPROXIMATE><EXACT>");
  IOLINE(STREAM_MESSAGES, 2);
}

void pointBanner(const Run& r) {
  struct Prompt {
    const char* routine;
    const char* mode1;
    const char* mode2;
  };
  static const Prompt prompts[] = {
      {"e: VAREL GIVEN       ///", "(X,Y,DISCHARGE/UNIT AREA)[[LABEL]]<COMMAND>",
       "(/KEY,X,Y,DISCHARGE/UNIT AREA)[[LABEL]]<COMMAND>"},
      {"e: VAREL RESISTANCE  ///", "(X,Y)[RESISTIVITY,HEAD][THICKNESS][[LABEL]]<EXTRA><COMMAND>",
       "(/KEY X,Y)[RESISTIVITY,HEAD][THICKNESS][[LABEL]]<EXTRA><COMMAND>"},
      {"e:VAREL MULTI-RESIST.///", "(X,Y)<COMMAND>",
       "(/KEY X,Y,RES1,RES2,SEP HEAD,HEAD1,HEAD2)[THICK][[LABEL]]<EXTRA><COMMAND>"},
      {"e: AREL LEAKY         ///", "(X,Y)[RESISTIVITY,POROSITY/POROSITY][[LABEL]]<EXTRA><COMMAND>",
       "(/KEY X,Y)[RESISTIVITY,POROSITY/POROSITY][[LABEL]]<EXTRA><COMMAND>"},
      {"e: VAREL STORAGE     ///", "(X,Y)[[LABEL]]<EXTRA><COMMAND>", "(/KEY X,Y)[[LABEL]]<COMMAND>"}};
  const int kind = r.kind == VAKCONST ? VAKGIVEN : r.kind;
  const Prompt& p = prompts[kind - 1];
  const bool pare = nv::isTrue(M.pare) && (kind == VAKRESIST || kind == VAKLEAKY);
  const char* side = kind == VAKLEAKY ? (nv::isTrue(S.LKUP) ? "top" : "bot") : (nv::isTrue(S.TOP) ? "top" : "bot");
  io::messageSet(1, std::string("\\\\\\") + (pare ? "Module=VAREL PAR.EST;" : "Module=VAREL ELEMENT;") + side +
                        " Layer=" + fmt::iw(r.layer, 2) + " Level=1 Routin" + p.routine);
  const char* prompt = r.mode == 1 ? p.mode1 : p.mode2;
  if (pare && kind == VAKRESIST) prompt = r.mode == 1 ? "(X,Y)[HEAD][LABEL]]<EXTRA><COMMAND>" : "(/KEY X,Y)[HEAD][[LABEL]]<EXTRA><COMMAND>";
  if (pare && kind == VAKLEAKY) prompt = r.mode == 1 ? "(X,Y)[[LABEL]]<EXTRA><COMMAND>" : "(/KEY X,Y)[[LABEL]]<EXTRA><COMMAND>";
  io::messageSet(2, prompt);
  IOLINE(STREAM_MESSAGES, 2);
}

void reportDrawing() {
  static const char* const lines[9] = {"DRAWING OF GIVEN ELEMENTS ON UPPER BOUNDARY ENABLED",
                                       "DRAWING OF GIVEN ELEMENTS ON LOWER BOUNDARY ENABLED",
                                       "DRAWING OF RESISTANCE ELEMENTS ON UPPER BOUNDARY ENABLED",
                                       "DRAWING OF RESISTANCE ELEMENTS ON LOWER BOUNDARY ENABLED",
                                       "DRAWING OF MULTI-RESISTANCE ELEMENTS ON UPPER BOUNDARY ENABLED",
                                       "DRAWING OF MULTI-RESISTANCE ELEMENTS ON LOWER BOUNDARY ENABLED",
                                       "DRAWING OF LEAKY ELEMENTS ON UPPER BOUNDARY ENABLED",
                                       "DRAWING OF LEAKY ELEMENTS ON LOWER BOUNDARY ENABLED",
                                       "DRAWING OF STORAGE ELEMENTS ENABLED"};
  bool any = false;
  for (int i = 0; i < 9; ++i) {
    if (!nv::isTrue(M.draw[i])) continue;
    io::message(STREAM_MESSAGES, lines[i]);
    any = true;
  }
  if (!any) io::message(STREAM_MESSAGES, "DRAWING OF VAREL ELEMENTS DISABLED");
}

// Matches word n against a list; raises the illegal flag when it is none.
bool keyword(const char* list, int n, int& value) {
  value = 0;
  PRKEYWORD(list, n, value);
  if (!flagged() && value >= 1) return true;
  PARSESTATE.ILLEGAL = LTRUE;
  return false;
}

void drawCommand() {
  if (pr::wordExists(2)) {
    int kind = 0;
    if (!keyword("GIVE RESI MRES LEAK STOR OFF ON $", 2, kind)) return;
    if (kind >= 6) {
      for (int& f : M.draw) f = LOGICAL(kind == 7);
    } else {
      int side = 0;
      if (!keyword("TOP BOTT ALL $", 3, side)) return;
      int on = 0;
      PRKEYWORD("ON OFF $", 4, on);
      const bool valid = !flagged() && on >= 1;
      pr::clearFlags();
      if (kind == 5) {
        if (side != 1) errorLine("+++STORAGE VARELS ARE ALWAYS ON TOP+++");
        if (side != 2 && valid) M.draw[8] = LOGICAL(on == 1);
      } else if (valid) {
        const int i = 2 * (kind - 1);
        if (side != 2) M.draw[i] = LOGICAL(on == 1);
        if (side != 1) M.draw[i + 1] = LOGICAL(on == 1);
      }
    }
  }
  reportDrawing();
}

// Reads word 2 as a number into value when it is there; a word that is no
// number leaves value alone and raises the flags.
template <class V>
bool readWord2(V& value) {
  if (!pr::wordExists(2)) {
    setFlags();
    return false;
  }
  const double v = PRGETDBLE(2);
  if (flagged()) {
    setFlags();
    return false;
  }
  if constexpr (std::is_integral<V>::value) {
    if (!(std::fabs(v) < 2.0e9) || v != std::floor(v)) {
      setFlags();
      return false;
    }
    value = static_cast<V>(v);
  } else {
    if (!std::isfinite(v)) {
      setFlags();
      return false;
    }
    value = static_cast<V>(v);
  }
  return true;
}

// A varel polygon on polygon-store polygon p for the layer: false when the
// polygon has more than 100 sides (reported; nothing is added).
bool addVarelPolygon(int p, int layer) {
  if (BNNSIDES(p) > VAMAXNODES) {
    errorLine("+++THE MAXIMUM NUMBER OF SIDES, " + fmt::iw(VAMAXNODES, 4) + " HAS BEEN EXCEEDED; THE " +
              "ENTRY IS VOID+++");
    return false;
  }
  const int c = ++T.ncont;
  VASETCONTLAY(c, layer);
  VASETBNPTRCONT(c, p);
  T.jzyadconstcont[c - 1] = 0;
  T.paflag[c - 1] = LFALSE;
  T.contKind[c - 1] = 0;
  T.contBound[c - 1] = 0;
  dcomplex centre;
  BNCENTROID(centre, p);
  VASETCONTCEN(c, centre);
  // A polygon number freed by a reset must not bring back the uniform
  // strength of the earlier model before the next solve.
  VASETCONTSTR(c, 0.0);
  return true;
}

// The polygon named by word n; -1 when there is none (reported).
int polygonByKey(int n) {
  int p = -1;
  BNREADPOLY(n, p);
  if (p <= 0) {
    pr::clearFlags();
    PRGETSTR(n);
    const std::string key(STRBUF, static_cast<std::size_t>(std::max(0, std::min(PARSESTATE.STRLEN, 32))));
    errorLine("+++POLYGON WITH KEY " + key + " NOT FOUND+++");
    return -1;
  }
  return p;
}

void polyCommand(int layer) {
  GUREFRESHVA();
  int none = -1;
  VASETLAYER(none);
  if (T.ncont >= VAMAXCONT) {
    errorLine("+++MAXIMUM NUMBER OF CONTOURS " + fmt::iw(VAMAXCONT, 4) + " EXCEEDED+++");
    return;
  }
  int p = -1;
  if (pr::wordExists(2)) {
    p = polygonByKey(2);
    if (p < 0) return;
  } else {
    int cancel = LTRUE;
    POLYGON(2, LTRUE, cancel, p, VAMAXNODES);
    if (nv::isTrue(cancel) || p <= 0) return;
  }
  // A refused polygon does not become the polygon the next points are
  // tested against: they still go to the last varel polygon.
  if (addVarelPolygon(p, layer)) M.curPoly = p;
}

bool isLabelWord(int n) {
  char c = ' ';
  PRGETCHAR(c, n);
  return c == '[';
}

// The words of the line after word p that are numbers, in order; false when
// one of them is neither a number nor the label.
bool trailingNumbers(int p, double* values, int& count, int maxCount) {
  count = 0;
  const int n = PRNWORDS();
  for (int k = p; k <= n; ++k) {
    if (isLabelWord(k)) continue;
    const double v = PRGETDBLE(k);
    if (flagged() || !std::isfinite(v) || count >= maxCount) return false;
    values[count++] = v;
  }
  return true;
}

// The outside-boundary refusal: the point lies outside the polygon, or on
// the line through one of its sides, where the side kernels are singular.
bool offSideLine(const dcomplex& z, const dcomplex& z1, const dcomplex& z2) {
  dcomplex Z;
  NMZLOCAL(Z, z, z1, z2);
  return std::fabs(Z.imag()) >= S.NODE;
}

bool controlPointOnPolygon(const dcomplex& z, int p) {
  if (!nv::isTrue(LFBNPTINPOLY(z, p, S.RZYT))) return false;
  const int ns = BNNSIDES(p);
  for (int j = 1; j <= ns; ++j) {
    dcomplex z1, z2;
    BNVERTEX(z1, j, p);
    BNVERTEX(z2, j + 1, p);
    if (!offSideLine(z, z1, z2)) return false;
  }
  return true;
}

// A control point on an earlier point of the same varel polygon makes the
// polygon's system singular.
bool coincides(const dcomplex& z, int c) {
  for (int v = 1; v <= T.nvarel; ++v) {
    if (T.jzycont[v - 1] != c) continue;
    dcomplex w;
    VAGETXY(w, v);
    if (va::controlPointsCoincide(w, z)) return true;
  }
  return false;
}

void tooMany(int limit) {
  errorLine("+++NUMBER OF ELEMENTS EXCEEDS MAX. (" + fmt::iw(limit, 6) + "); LAST ENTRY VOID +++");
}

void pairMessage(int count) {
  io::messageSet(1, std::string("+++THE MAXIMUM VALUE OF THE SUM OF THE PRODUCTS FOR EACH ") + "POLYGON  OF THE");
  io::messageSet(2, "NUMBER OF CONTROL POINTS AND THE NUMBER OF SIDES, WHICH IS " + fmt::iw(count, 8));
  io::messageSet(3, "IS EXCEEDED. THE LAST ENTRY IS VOID+++");
  IOLINE(STREAM_ERROR, 3);
}

// Reads the time-step data of a storage point into the next storage
// element; false when a line is short (reported).
bool storageSteps(const dcomplex& z, int N) {
  const int s = T.nstor + 1;
  for (int t = 0; t <= N; ++t) {
    io::message(STREAM_MESSAGES, "TIME STEP NR " + fmt::iw(t, 6) + " SPECIFIC YIELD,EXTRACTION RATE");
    IOLINE(STREAM_INPUT, 1);
    PRTOKEN();
    bool ok = pr::wordExists(1) && !nv::isTrue(PARSESTATE.BLANK) && PRNWORDS() == 2;
    double yield = 0.0, rate = 0.0;
    if (ok) {
      char first = ' ';
      PRGETCHAR(first, 1);
      ok = !nv::isTrue(PRISLETTER(first));
    }
    if (ok) {
      yield = PRGETDBLE(1);
      rate = PRGETDBLE(2);
      ok = !flagged() && std::isfinite(yield) && std::isfinite(rate);
    }
    pr::clearFlags();
    if (!ok) {
      io::messageSet(1, "+++INSUFFICIENT DATA ENTERED FOR STORAGE ELEMENT AT ");
      io::messageSet(2, " " + fmt::ew(z.real(), 13, 5) + fmt::ew(z.imag(), 13, 5) + "; ENTRIES FOR " +
                            fmt::iw(N + 1 - t, 6) + " TIMESTEPS ARE MISSING");
      io::messageSet(3, "ELEMENT DISCARDED+++");
      IOLINE(STREAM_ERROR, 3);
      return false;
    }
    T.syield[s - 1][t] = yield;
    T.srate[s - 1][t] = rate;
  }
  return true;
}

// Adds v to a kind list of count entries.
void append(int* list, int& count, int v, const char* name) {
  int slot = 0;
  const int guardedValue = v;
  if (guardedValue > VAMAXGUARD) VASIZEWARN(name, static_cast<int>(std::strlen(name)));
  slot = guardedValue;
  list[count++] = slot;
}

// One point line of a point level on its way in: the arguments of
// VAPOINTINPUT, what the line gave, and what a refusal puts back.
struct PointLine {
  int layer, boundary, interface, kind, mode, extra, pare, paLayer;
  double& thickDefault;
  double poroDefault;
  int& returnFlag;
  int& curPoly;
  // A refused line leaves the polygons as they were: a varel polygon it
  // started goes, and the next lines are tested against the polygon of the
  // last varel polygon again, not against the refused line's.
  int previousLast = M.lastPoly;
  int previousCur = curPoly;
  bool started = false;
  // From the line: the point, the numbers after it and the label.
  dcomplex z{};
  double v[8] = {};
  int nv = 0;
  int label[4] = {0x20202020, 0x20202020, 0x20202020, 0x20202020};

  void undo() {
    if (started) --T.ncont;
    curPoly = previousCur;
    M.lastPoly = previousLast;
  }
  // A parameter-estimation point rather than a varel.
  bool paPoint() const { return nv::isTrue(pare) && nv::isTrue(extra) && (kind == VAKRESIST || kind == VAKLEAKY); }
  // The boundary of the line's polygon: the interface for a leaky point.
  int side() const { return kind == VAKLEAKY ? interface : boundary; }
};

// Whether varel polygon c holds an entry: a varel, a constant-strength
// element or a parameter-estimation point.
bool holdsEntries(int c) {
  if (T.jzyadconstcont[c - 1] != 0) return true;
  for (int v = 1; v <= T.nvarel; ++v)
    if (T.jzycont[v - 1] == c) return true;
  for (int a = 1; a <= T.npa; ++a)
    if (T.jzypacont[a - 1] == c) return true;
  return false;
}

// Whether the line's entry belongs with those of varel polygon c: the same
// kind (constant-strength elements apart from given-strength varels), on
// the same boundary, in the same layer. The set-up solves a polygon under
// one condition, and the model file writes each kind of a polygon as a
// polygon of its own.
bool joinsPolygon(const PointLine& l, int c) {
  if (!holdsEntries(c)) return true;
  const int kind = T.jzyadconstcont[c - 1] != 0 ? VAKCONST : T.contKind[c - 1];
  return kind == l.kind && T.contBound[c - 1] == l.side() && T.jzycontlay[c - 1] == l.layer;
}

// Starts a varel polygon on polygon-store polygon p for the line; false
// when there is no room for it (reported, and the point level ends).
bool startPolygon(PointLine& l, int p) {
  if (T.ncont >= VAMAXCONT) {
    errorLine("+++THE MAXIMUM NUMBER OF POLYGONS, " + fmt::iw(VAMAXCONT, 4) +
              " HAS BEEN EXCEEDED; THE 'ENTRY IS VOID+++");
    l.returnFlag = LTRUE;
    return false;
  }
  if (!addVarelPolygon(p, l.layer)) {
    l.returnFlag = LTRUE;
    return false;
  }
  l.started = true;
  return true;
}

// Mode 2: the polygon of the key in word 1 becomes the current one, and a
// varel polygon is started on it unless it is the last one already. False
// when the line ends here (an unknown key, or no room for the polygon).
bool takePolygon(PointLine& l) {
  const int p = polygonByKey(1);
  if (p < 0) return false;
  // A POLY since the previous line made another varel polygon the last
  // one: the key's points need a polygon of their own again.
  const bool last = T.ncont >= 1 && T.jzybnptrcont[T.ncont - 1] == p;
  if ((p != M.lastPoly || !last) && !startPolygon(l, p)) return false;
  l.curPoly = p;
  return true;
}

// Room for one more point of the kind: varels, constant elements, storage
// elements and their time steps, point-side pairs. False (reported, and
// the line undone) when a limit is reached.
bool roomForPoint(PointLine& l, int steps) {
  const int kind = l.kind;
  if (T.nvarel >= VAMAXVAREL) {
    tooMany(VAMAXVAREL);
    l.undo();
    return false;
  }
  if ((kind == VAKCONST && T.nconst >= VAMAXCONST) || (kind == VAKSTORAGE && T.nstor >= VAMAXSTOR) ||
      (kind == VAKSTORAGE && steps > VAMAXSTEP)) {
    tooMany(kind == VAKCONST ? VAMAXCONST : kind == VAKSTORAGE && T.nstor >= VAMAXSTOR ? VAMAXSTOR : VAMAXSTEP);
    l.undo();
    return false;
  }
  if (!nv::isTrue(M.psCounted)) {
    M.psCount = 0;
    for (int k = 0; k < T.ncont; ++k) M.psCount += T.npts[k] * T.nsides[k];
    M.psCounted = LTRUE;
  }
  if (M.psCount > VAMAXPS) {
    pairMessage(M.psCount);
    l.undo();
    return false;
  }
  return true;
}

// Whether the count of numbers after X and Y fits the kind.
bool numbersFit(const PointLine& l) {
  const int n = l.nv;
  switch (l.kind) {
    case VAKGIVEN:
    case VAKCONST: return n == 1;
    case VAKRESIST: return nv::isTrue(l.pare) ? n <= 1 : n <= 3;
    case VAKMULTI: return n <= 1;
    case VAKLEAKY: return nv::isTrue(l.pare) ? n <= 1 && (n == 0 || nv::isTrue(l.extra)) : n <= 2;
    default: return n == 0;
  }
}

// The point of the line (word 1 in mode 1, word 2 in mode 2), the numbers
// after it and the label, checked against the current polygon c and the
// points entered before. False (reported, and the line undone) when the
// line is refused.
bool readPoint(PointLine& l, int c) {
  int p = l.mode == 1 ? 1 : 2;
  PRNEXTXYD(l.z, p);
  if (flagged() || !std::isfinite(l.z.real()) || !std::isfinite(l.z.imag())) {
    errorLine(kMissing);
    l.undo();
    return false;
  }
  if (!controlPointOnPolygon(l.z, l.curPoly)) {
    io::messageSet(1, va::kOutsideBoundary);
    io::messageSet(2, "   LAST ENTRY VOID+++");
    IOLINE(STREAM_ERROR, 2);
    l.undo();
    return false;
  }
  const bool ok = trailingNumbers(p, l.v, l.nv, 8) && numbersFit(l);
  if (ok) {
    char text[LABELLEN];
    int packed[4];
    int found = LFALSE;
    PRGETLABEL(found, text, packed);
    if (nv::isTrue(found)) std::memcpy(l.label, packed, sizeof l.label);
  }
  pr::clearFlags();
  if (!ok) {
    errorLine(kMissing);
    l.undo();
    return false;
  }
  if (!l.paPoint() && l.kind != VAKCONST && coincides(l.z, c)) {
    errorLine(va::kCoincides);
    l.undo();
    return false;
  }
  return true;
}

// A constant-strength element on varel polygon c.
void enterConstant(const PointLine& l, int c) {
  const int e = ++T.nconst;
  append(T.jzyptrsc[l.layer - 1][l.boundary - 1], T.nptrsc[l.layer - 1][l.boundary - 1], e, "jzyptrsc");
  VASETCSTR(e, l.v[0]);
  VASETCXY(e, l.z);
  VASETCONTC(e, c);
  VASETADCONSTCONT(c, e);
  std::memcpy(T.clabel[e - 1], l.label, sizeof l.label);
}

// A parameter-estimation point on varel polygon c: its expected head is
// the typed one, or the measured head of its layer at the point. False
// (reported, and the line undone) when there is no room for it.
bool enterParameterPoint(PointLine& l, int c) {
  if (T.npa >= VAMAXPA) {
    io::messageSet(1, "+++THE MAXIMUM NUMBER OF PARAMETER ESTIMATION POINTS " + fmt::iw(VAMAXPA, 4));
    io::messageSet(2, "HAS BEEN EXCEEDED; THE ENTRY IS VOID+++");
    IOLINE(STREAM_ERROR, 2);
    l.undo();
    return false;
  }
  const int a = ++T.npa;
  ++T.npalb[l.layer - 1][l.boundary - 1];
  T.paXY[a - 1] = l.z;
  T.paLayer[a - 1] = l.paLayer;
  T.jzypacont[a - 1] = c;
  T.paHead[a - 1] = l.nv == 1 ? l.v[0] : FEMHEAD(l.paLayer, l.z);
  return true;
}

// Varel w's values before its kind takes it in.
void startVarel(const PointLine& l, int w, int c) {
  VASETCONT(w, c);
  VASETVLAYER(w, l.layer);
  VASETTYPE(w, l.kind);
  T.extra[w - 1] = l.extra;
  T.paflag[c - 1] = l.pare;
  VASETBLSEP(w, l.kind == VAKLEAKY ? l.interface : l.boundary);
  VASETXY(w, l.z);
  va::clearValues(w);
  VASETSTR(w, 0.0);
}

// A resistance the leakage divides by: a typed one must be positive, one of
// the aquitard data must exist (and be positive) at the point. Otherwise
// the pairs of the varel's sides are given back, the refusal reported and
// the line undone (a missing one of the aquitard data also ends the level).
bool resistanceFound(PointLine& l, int sides, bool given, double res) {
  if (res > 0.0) return true;
  M.psCount -= sides;
  if (given) {
    errorLine(kMissing);
  } else {
    io::messageSet(1, "+++YOU MUST ENTER RESISTIVITIES FIRST FOR THIS ELEMENT; PLEASE");
    io::messageSet(2, "   ENTER THE MODULE AQUITARD FOR THAT PURPOSE+++");
    IOLINE(STREAM_ERROR, 2);
    l.returnFlag = LTRUE;
  }
  l.undo();
  return false;
}

void enterGiven(const PointLine& l, int w) {
  append(T.jzyptrs[l.layer - 1][l.boundary - 1], T.nptrs[l.layer - 1][l.boundary - 1], w, "jzyptrs");
  ++T.nvarel;
  ++T.ngiven;
  VASETGSTR(w, l.v[0]);
}

// A resistance varel: resistance, head and thickness typed, or the
// resistance and head of the aquitard data (with the thickness typed or
// the default); for parameter estimation only the head.
bool enterResistance(PointLine& l, int w, int sides) {
  const int layer = l.layer;
  if (nv::isTrue(l.pare)) {
    VASETHEAD(w, 1, l.nv == 1 ? l.v[0] : ATFHEAATD(layer, layer - 1 + l.boundary, l.z, 0.0));
    T.useat[w - 1] = LTRUE;
  } else {
    double thick = l.thickDefault;
    const bool given = l.nv >= 2;
    double res = 0.0, head = 0.0;
    if (given) {
      res = l.v[0];
      head = l.v[1];
      if (l.nv == 3) thick = l.v[2];
    } else {
      if (l.nv == 1) thick = l.v[0];
      const int ab = layer - 1 + l.boundary;
      res = ATRRESATD(layer, ab, l.z, 0.0);
      head = ATFHEAATD(layer, ab, l.z, 0.0);
    }
    if (!resistanceFound(l, sides, given, res)) return false;
    T.useat[w - 1] = LOGICAL(!given);
    VASETRES(w, 1, res);
    VASETHEAD(w, 1, head);
    VASETTHICK(w, thick);
    l.thickDefault = thick;
  }
  append(T.jzyptrr[layer - 1][l.boundary - 1], T.nptrr[layer - 1][l.boundary - 1], w, "jzyptrr");
  ++T.nvarel;
  ++T.nunkn;
  return true;
}

// A multi-resistance varel: its resistance comes from the aquitard data at
// every solve, so without data there the leakage would divide by 0.
bool enterMulti(PointLine& l, int w, int sides) {
  const int layer = l.layer;
  if (!resistanceFound(l, sides, false, ATMRESAT(layer, layer - 1 + l.boundary, l.z, 0.0))) return false;
  const double thick = l.nv == 1 ? l.v[0] : l.thickDefault;
  VASETTHICK(w, thick);
  l.thickDefault = thick;
  append(T.jzyptrmr[layer - 1][l.boundary - 1], T.nptrmr[layer - 1][l.boundary - 1], w, "jzyptrmr");
  ++T.nvarel;
  ++T.nunkn;
  return true;
}

// A leaky varel on the interface: resistance and porosity typed, or the
// resistance of the leaky aquitard data (with the porosity typed or the
// default). A leaky varel below the last layer adds the layer under it.
bool enterLeaky(PointLine& l, int w, int sides) {
  if (!nv::isTrue(l.pare)) {
    const bool given = l.nv == 2;
    double res = 0.0;
    double poro = l.poroDefault;
    if (given) {
      res = l.v[0];
      poro = l.v[1];
    } else {
      if (l.nv == 1) poro = l.v[0];
      res = ATLRESAT(l.layer, l.interface + 1, nv::narrow(l.z), 0.0f);
    }
    if (!resistanceFound(l, sides, given, res)) return false;
    T.useat[w - 1] = LOGICAL(!given);
    VASETRES(w, 1, res);
    VASETPORO(w, poro);
  }
  append(T.jzyptrl[l.interface - 1], T.nptrl[l.interface - 1], w, "jzyptrl");
  ++T.nvarel;
  ++T.nunkn;
  if (l.interface == l.layer) aq::addLayerBelow(l.layer);
  return true;
}

// A storage varel with the data of every time step, read from the lines
// that follow. False (reported, and the line undone) without time steps or
// with a short line.
bool enterStorage(PointLine& l, int w, int sides, int steps) {
  T.useat[w - 1] = LOGICAL(nv::isTrue(l.pare));
  if (steps == 0) {
    errorLine(std::string("+++THE NUMBER OF TIMESTEPS NEEDS TO BE ENTERED FROM THE MAIN ") + "MENU FIRST+++");
    M.psCount -= sides;
    l.undo();
    return false;
  }
  if (!storageSteps(l.z, steps)) {
    M.psCount -= sides;
    l.undo();
    return false;
  }
  ++T.nvarel;
  ++T.nunkn;
  ++T.nstor;
  const int i = T.nstorl[l.layer - 1]++;
  T.storVarel[l.layer - 1][i] = w;
  T.storElem[l.layer - 1][i] = T.nstor;
  return true;
}

// Varel w of the line's kind on varel polygon c, with the point-side
// pairs of the polygon's sides. False when the line was refused.
bool enterVarel(PointLine& l, int c, int steps) {
  const int sides = BNNSIDES(l.curPoly);
  if (M.psCount + sides > VAMAXPS) {
    // The count stays as it was, so that a later, smaller entry is taken.
    pairMessage(M.psCount + sides);
    l.undo();
    return false;
  }
  const int w = T.nvarel + 1;
  startVarel(l, w, c);
  if (l.paPoint()) return enterParameterPoint(l, c);
  M.psCount += sides;
  bool entered;
  switch (l.kind) {
    case VAKGIVEN:
      enterGiven(l, w);
      entered = true;
      break;
    case VAKRESIST: entered = enterResistance(l, w, sides); break;
    case VAKMULTI: entered = enterMulti(l, w, sides); break;
    case VAKLEAKY: entered = enterLeaky(l, w, sides); break;
    default: entered = enterStorage(l, w, sides, steps); break;
  }
  if (entered) std::memcpy(T.label[w - 1], l.label, sizeof l.label);
  return entered;
}

}  // namespace

// One point line of a point level: the polygon (mode 2), the room left,
// the point read and checked, then the element of its kind.
void VAPOINTINPUT(int layer, int boundary, int interface, int kind, double& thickDefault, double poroDefault,
                  int& returnFlag, int mode, int& curPoly, int extra, int pare, int paLayer) {
  if (!pr::wordExists(1) || nv::isTrue(PARSESTATE.BLANK)) return;
  PointLine l{layer, boundary, interface, kind, mode, extra, pare, paLayer, thickDefault, poroDefault, returnFlag,
              curPoly};
  if (mode == 2 && !takePolygon(l)) return;
  M.lastPoly = curPoly;
  returnFlag = LFALSE;
  if (T.ncont < 1 || curPoly < 1) {
    // No polygon to test the point against: it is refused aloud, never
    // dropped without a word.
    errorLine(kNoPolygon);
    returnFlag = LTRUE;
    return;
  }
  // An entry of another kind, boundary or layer than the entries of the
  // last varel polygon starts one of its own on the same polygon, as naming
  // the polygon again would.
  if (!l.started && !joinsPolygon(l, T.ncont) && !startPolygon(l, curPoly)) return;
  const int c = T.ncont;
  const bool first = !holdsEntries(c);
  const int steps = MNGETNSTEPS();
  if (!roomForPoint(l, steps) || !readPoint(l, c)) return;
  if (kind == VAKCONST) {
    enterConstant(l, c);
  } else if (!enterVarel(l, c, steps)) {
    return;
  }
  // The first entry of a polygon gives it its kind, boundary and layer: an
  // empty polygon named in another layer (POLY, then LAYE) lies in the
  // layer of the elements on it, where the field and the solver look for it.
  T.contKind[c - 1] = kind == VAKCONST ? VAKGIVEN : kind;
  T.contBound[c - 1] = l.side();
  if (first) VASETCONTLAY(c, layer);
  SVINVALID();
}

namespace {

// What a point level finds on entry, so that an entry it ignores leaves no
// trace: the given-strength count, the last varel polygon with its kind,
// boundary and layer, and the polygons the next points are tested against.
struct LevelStart {
  int given = T.ngiven;
  int ncont = T.ncont;
  int kind = T.ncont >= 1 ? T.contKind[T.ncont - 1] : 0;
  int bound = T.ncont >= 1 ? T.contBound[T.ncont - 1] : 0;
  int layer = T.ncont >= 1 ? T.jzycontlay[T.ncont - 1] : 0;
  int curPoly = M.curPoly;
  int lastPoly = M.lastPoly;

  // Takes back the one given-strength varel of an ignored entry: the varel,
  // its point-side pairs, the polygon it started (or the kind, boundary and
  // layer it gave the empty polygon it joined), and the polygon it made
  // current.
  void takeBackGiven(const Run& r) const {
    --T.nvarel;
    --T.ngiven;
    --T.nptrs[r.layer - 1][r.boundary - 1];
    M.psCount -= BNNSIDES(M.curPoly);
    if (T.ncont > ncont && !holdsEntries(T.ncont)) --T.ncont;
    if (T.ncont == ncont && ncont >= 1 && !holdsEntries(ncont)) {
      T.contKind[ncont - 1] = kind;
      T.contBound[ncont - 1] = bound;
      T.jzycontlay[ncont - 1] = layer;
    }
    M.curPoly = curPoly;
    M.lastPoly = lastPoly;
  }
};

void leakyWarnings(Run& r) {
  if (r.layer == 1 && nv::isTrue(S.LKUP)) {
    if (r.warnedBottom) return;
    io::messageSet(1, std::string("+++THE CURRENT LAYER NUMBER IS 1; LEAKY ELEMENTS CAN BE ") + "ONLY AT THE BOTTOM");
    io::messageSet(2, "   ELEMENTS WILL BE ENTERED AT THE BOTTOM+++");
    IOLINE(STREAM_ERROR, 2);
    r.warnedBottom = true;
  } else if (r.layer == nv::MAXLAYERS && !nv::isTrue(S.LKUP) && !r.warnedTop) {
    io::messageSet(
        1, "+++THE CURRENT LAYER NUMBER IS " + fmt::iw(r.layer, 4) + "; LEAKY ELEMENTS CAN BE " + "ONLY AT THE TOP");
    io::messageSet(2, "   ELEMENTS WILL BE ENTERED AT THE TOP+++");
    IOLINE(STREAM_ERROR, 2);
    r.warnedTop = true;
  }
}

// A kind keyword: its parameters, then the point level. True when the
// level ended on a command line, which is then to be dispatched.
bool pointLevel(Run& r, int key) {
  static const int kinds[] = {0, VAKGIVEN, VAKRESIST, VAKMULTI, VAKLEAKY};
  const int kind = key == STOR ? VAKSTORAGE : kinds[key];
  if (nv::isTrue(M.pare) && (kind == VAKGIVEN || kind == VAKMULTI)) {
    errorLine(std::string("+++PARAMETER ESTIMATION IS NOT SUPPORTED FOR THIS TYPE OF ") + "ELEMENT+++");
    return false;
  }
  GUREFRESHVA();
  int none = -1;
  VASETLAYER(none);
  r.mode = 1;
  r.kind = kind;
  if (pr::wordExists(2)) {
    int w = 0;
    if (kind == VAKGIVEN) {
      if (!keyword("CONS POLY $", 2, w)) return false;
      if (w == 2) {
        r.mode = 2;
      } else {
        r.kind = VAKCONST;
        if (pr::wordExists(3)) {
          if (!keyword("POLY $", 3, w)) return false;
          r.mode = 2;
        }
      }
    } else {
      if (!keyword("POLY $", 2, w)) return false;
      r.mode = 2;
    }
  }
  // Points of mode 1 go to the polygon of the last POLY. A read of a
  // solution file and the window's sending of the varels again leave none,
  // even where varel polygons exist: the points would have nowhere to go.
  if (r.mode == 1 && (T.ncont == 0 || M.curPoly < 1)) {
    errorLine(kNoPolygon);
    return false;
  }
  const LevelStart start;
  bool command = false;
  for (;;) {
    pointBanner(r);
    pr::clearFlags();
    IOLINE(STREAM_INPUT, 1);
    PRTOKEN();
    char first = '*';
    if (pr::wordExists(1) && !nv::isTrue(PARSESTATE.BLANK)) PRGETCHAR(first, 1);
    bool keyLine = false;
    if (nv::isTrue(PRISLETTER(first))) {
      int k = 0;
      const bool matched = menu::match(kLists, 2, k);
      pr::clearFlags();
      // In mode 2 a line begins with its polygon's key: a word that is no
      // keyword of the module is that key.
      keyLine = r.mode == 2 && !matched;
    }
    if (nv::isTrue(PRISLETTER(first)) && !keyLine) {
      int k = 0;
      menu::match(kLists, 2, k);
      pr::clearFlags();
      if (k == DELT && kind != VAKMULTI) continue;
      if (k == EXTR && kind != VAKGIVEN) {
        int on = 1;
        if (pr::wordExists(2)) PRKEYWORD("ON OFF $", 2, on);
        pr::clearFlags();
        r.extra = LOGICAL(on != 2);
        continue;
      }
      if (k == LAYE && nv::isTrue(M.pare) && nv::isTrue(r.extra) && (kind == VAKRESIST || kind == VAKLEAKY)) {
        int n = M.paLayer;
        PRGETI(n, 2);
        if (!flagged() && nv::isLayer(n)) M.paLayer = n;
        pr::clearFlags();
        continue;
      }
      command = true;
      break;
    }
    if (first == '*') continue;
    if (kind == VAKLEAKY) leakyWarnings(r);
    placement(r);
    int ret = LFALSE;
    const int boundary = kind == VAKSTORAGE ? 1 : r.boundary;
    double& thick = S.THICK[r.interface - 1];
    VAPOINTINPUT(r.layer, boundary, r.interface, r.kind, thick, S.PORO[r.interface - 1], ret, r.mode, M.curPoly,
                 r.extra, M.pare, M.paLayer);
    pr::clearFlags();
    if (nv::isTrue(ret)) break;
  }
  // The points stored count, not the lines typed: a refused line stores
  // nothing.
  if (r.kind == VAKGIVEN && T.ngiven - start.given < 2) {
    io::messageSet(1, std::string("+++ELEMENTS OF GIVEN STRENGTH MUST HAVE MORE THAN 1 CONTROL ") + "POINT");
    io::messageSet(2, "THIS ENTRY HAS BEEN IGNORED+++");
    IOLINE(STREAM_ERROR, 2);
    if (T.ngiven > start.given) start.takeBackGiven(r);
  }
  return command;
}

// FTER n: the number of far-field terms, cut to the limit.
void farTerms(Run& r) {
  int n = S.FTER;
  if (!readWord2(n)) return;
  if (n < 1) {
    setFlags();
    return;
  }
  if (n > VAMAXFTER) {
    errorLine("+++THE MAXIMUM NUMBER OF TERMS IN THE FAR FIELD IS " + fmt::iw(VAMAXFTER, 6) + "+++");
    n = VAMAXFTER;
  }
  S.FTER = n;
  r.changed = true;
}

// ROOT y1 [y2]: the two roots; y2 is kept when it is not given.
void roots(Run& r) {
  double y1 = S.ROOT1;
  if (!readWord2(y1)) return;
  double y2 = S.ROOT2;
  if (pr::wordExists(3)) {
    y2 = PRGETDBLE(3);
    if (flagged() || !std::isfinite(y2)) {
      setFlags();
      return;
    }
  }
  S.ROOT1 = y1;
  S.ROOT2 = y2;
  r.changed = true;
}

// FCTE n: the far-field terms of the constant component, at least 3; a
// number above the limit sets the limit (reported).
void constantTerms(Run& r) {
  int n = S.FCTE;
  if (!readWord2(n)) return;
  if (n < 3) {
    setFlags();
    return;
  }
  if (n > VAMAXFTER) {
    io::messageSet(1, std::string("+++THE MAXIMUM NUMBER OF TERMS IN THE FAR-FIELD EXPANSION OF ") + "   THE CONSTANT");
    io::messageSet(2, "   COMPONENT IS " + fmt::iw(VAMAXFTER, 6));
    IOLINE(STREAM_ERROR, 2);
    S.FCTE = VAMAXFTER;
  } else {
    S.FCTE = n;
    r.changed = true;
  }
}

// APTE n: the terms of the approximate mode, 3 to 11.
void approximationTerms(Run& r) {
  int n = 0;
  if (!readWord2(n)) return;
  if (n < 3 || n > 11) {
    setFlags();
    return;
  }
  S.APTE = n - 1;
  r.changed = true;
}

// The commands that set how the solution is built; true when key is one.
bool solutionSetting(Run& r, int key) {
  switch (static_cast<Keyword>(key)) {
    case RZYT: readWord2(S.RZYT); break;
    case FTER: farTerms(r); break;
    case SBFA: {
      double f = 0.0;
      readWord2(f);
      break;
    }
    case FAR: readWord2(S.FAR); break;
    case TERM: readWord2(S.TERM); break;
    case ROOT: roots(r); break;
    case FCTE: constantTerms(r); break;
    case CFAR: readWord2(S.CFAR); break;
    case ZMFA:
      if (readWord2(S.ZMFA)) r.changed = true;
      break;
    case NODE:
      if (pr::wordExists(2))
        readWord2(S.NODE);
      else
        io::message(STREAM_OUTPUT, "TOLERANCE FOR NODES AS FRACTION OF LENGTH OF SIDE " + fmt::ew(S.NODE, 13, 5));
      break;
    case FZMT:
      if (readWord2(S.FZMT)) r.changed = true;
      break;
    case APPR:
    case EXAC:
      S.APPR = LOGICAL(key == APPR);
      r.changed = true;
      break;
    case APTE: approximationTerms(r); break;
    case OVER: {
      double x = 0.0;
      if (readWord2(x)) r.changed = true;
      break;
    }
    default: return false;
  }
  return true;
}

// LKUP [ON]: whether leaky elements go on the upper boundary, then which.
void leakySide() {
  if (pr::wordExists(2)) {
    int on = 0;
    PRKEYWORD("ON $", 2, on);
    pr::clearFlags();
    S.LKUP = LOGICAL(on == 1);
  }
  io::message(STREAM_MESSAGES,
              std::string(nv::isTrue(S.LKUP) ? "LEAKY ELEMENTS WILL BE ENTERED AT THE UPPER BOUNDARY "
                                             : "LEAKY ELEMENTS WILL BE ENTERED AT THE LOWER BOUNDARY ") +
                  "OF THE AQUIFER");
}

// LAYE n: the layer of new elements, made the model's active layer and the
// layer of parameter estimation.
void layer(Run& r) {
  int n = r.layer;
  PRGETI(n, 2);
  if (flagged()) {
    setFlags();
    return;
  }
  AQCHKLAYER(n);
  r.layer = n;
  MNSETLAYER(n);
  M.paLayer = n;
}

// PARE ON/OFF: parameter estimation, which layers of variable density
// do not support.
void parameterEstimation(const Run& r) {
  int on = 0;
  PRKEYWORD("ON OFF $", 2, on);
  pr::clearFlags();
  if (on == 1) {
    if (nv::isTrue(VDLAYERON(r.layer))) {
      errorLine(std::string("+++PARAMETER ESTIMATION IS NOT SUPPORTED FOR VARIABLE DENSITY ") + "FLOW+++");
      M.pare = LFALSE;
    } else {
      M.pare = LTRUE;
    }
  } else if (on == 2) {
    M.pare = LFALSE;
  }
}

// The commands that set where and how elements are entered, and the
// module's services; true when key is one.
bool entrySetting(Run& r, int key) {
  switch (static_cast<Keyword>(key)) {
    case HELP: nv::showHelp("ZyVaIn.hlp"); break;
    case DRAW: drawCommand(); break;
    case RESE:
      if (nv::isTrue(PRYESNO())) VARESET();
      break;
    case COMM:
    case DELT: break;
    case BOTT: S.TOP = LFALSE; break;
    case TOP: S.TOP = LTRUE; break;
    case LKUP: leakySide(); break;
    case THIC: readWord2(S.THICK[r.interface - 1]); break;
    case PORO: readWord2(S.PORO[r.interface - 1]); break;
    case LAYE: layer(r); break;
    case POLY: polyCommand(r.layer); break;
    case EXTR: {
      int on = 0;
      if (keyword("ON OFF $", 2, on)) r.extra = LOGICAL(on == 1);
      break;
    }
    case PARE: parameterEstimation(r); break;
    case PUTA: VAPUTAQUITARD(); break;
    default: return false;
  }
  return true;
}

}  // namespace

// The command loop: the point levels, the settings, and RETU, which sets
// the varels up again when elements were added or a setting changed.
void VAREL(double* grid, int& neq, double* vec, int& nvec) {
  Run r;
  const int atEntry = T.nvarel + T.nconst;
  r.layer = MNACTLAYER();
  if (!nv::isLayer(r.layer)) AQCLAMPLAYER(r.layer);
  if (M.paLayer == 0) M.paLayer = r.layer;
  pr::clearFlags();
  for (menu::Loop loop(kFrame);;) {
    placement(r);
    loop.read([&r] { banner(r.layer); });
    int key = 0;
    if (!menu::match(kLists, 2, key)) continue;
    if (key != EXTR) r.extra = LFALSE;
    switch (static_cast<Keyword>(key)) {
      case GIVE:
      case RESI:
      case MRES:
      case LEAK:
      case STOR:
        if (pointLevel(r, key)) loop.keep();
        break;
      case RETU: {
        if (T.nvarel + T.nconst == atEntry && !r.changed) return;
        GUCALCMSG();
        const int q = nvec / 4;
        int status = 0, skip = LFALSE;
        VASETUP(grid, neq, vec, vec + q, vec + 2 * q, vec + 3 * q, status, skip);
        GUREFRESHVIEW();
        return;
      }
      default:
        if (!solutionSetting(r, key)) entrySetting(r, key);
        break;
    }
  }
}

bool va::controlPointInside(const dcomplex& z, int count, const dcomplex* w) {
  if (count < 1 || !nv::isTrue(BNPTINLISTD(z, count, w))) return false;
  for (int i = 0; i < count; ++i)
    if (!offSideLine(z, w[i], w[(i + 1) % count])) return false;
  return true;
}

bool va::controlPointsCoincide(const dcomplex& a, const dcomplex& b) { return std::abs(a - b) <= S.RZYT; }

}  // namespace nuvek
