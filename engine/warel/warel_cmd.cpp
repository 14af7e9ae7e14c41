// The WELL-AREL command: the element's settings, its well lines and, per
// well, the separating boundaries that form its leaky multi-aquifer system.
// Leaving the command after a change rebuilds the side coefficients.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/bridge.h"
#include "engine/command/entry.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/warel/besselwells.h"
#include "engine/warel/warel.h"

namespace nuvek {

namespace {

constexpr const char* kIllegal = "+++ILLEGAL COMMAND IN WAREL+++";
constexpr const char* kMissing = "+++ILLEGAL OR MISSING PARAMETERS IN WAREL+++";

enum Keyword { WELL = 1, R0, POWE, POLY, TERM, FAR, FTER, LAYE, COMM, DRAW, RETU, RESE, APPR, EXAC, MANU, HELP, CIRC, OVER };
constexpr const char* kKeywords = "WELL R0 POWE POLY TERM FAR FTER LAYE COMM DRAW RETU RESE APPR EXAC MANU HELP CIRC OVER $";
static_assert(menu::ends(kKeywords, OVER, "OVER"));

enum BoundaryKeyword { BOUN = 1, BPOLY, RESI, BHELP, BRETU };
constexpr const char* kBoundaryKeywords = "BOUN POLY RESI HELP RETU $";
static_assert(menu::ends(kBoundaryKeywords, BRETU, "RETU"));

enum DrawKeyword { DTOP = 1, DBOTT, DON, DOFF };
constexpr const char* kDrawKeywords = "TOP BOTT ON OFF $";
static_assert(menu::ends(kDrawKeywords, DOFF, "OFF"));

WaTable& T = WARELTAB;
WaModule& MD = WAMODULE;

using nv::flagged;

void setFlags() {
  PARSESTATE.MISSING = LTRUE;
  PARSESTATE.ILLEGAL = LTRUE;
}

std::string head(int level) {
  return "\\\\\\MODULE=WELL-AREL       LAYER= " + fmt::iw(MD.layer, 4) + " LEVEL=" + std::to_string(level) + ", ROUT";
}

void inputBanner() {
  io::messageSet(1, head(1) + "INE=INPUT         ///");
  io::messageSet(2, std::string("<POLYGON>(/KEY)<LAYER><WELL><TERMS>(N)<FAR>(R)<FTERMS>(N)") + "<APPROXIMATE>");
  io::messageSet(3, std::string("<EXACT><CIRCLEDRAW>(<ON>/<OFF>)<DRAW>[<TOP>/<BOTTOM>]") + "(<ON>/<OFF>)");
  io::messageSet(4, std::string("<OVERFAC>(F)<HELP><MANUAL><R0>(R0)<POWERHALF>(m,n)<RESET>") + "<RETURN>");
  IOLINE(STREAM_MESSAGES, 4);
}

void wellBanner() {
  io::messageSet(1, head(1) + "INE=WELL INPUT    ///");
  io::messageSet(2, "(X,Y,Q)[RADIUS][LABEL]<COMMAND><RETURN>");
  IOLINE(STREAM_MESSAGES, 2);
}

void boundaryBanner() {
  io::messageSet(1, head(2) + "INE=INPUT         ///");
  io::messageSet(2, std::string("<BOUNDARY>(N)<POLYGON>(/KEY)<RESISTANCE>(C/<AUTO>)") + "<RETURN><HELP>");
  IOLINE(STREAM_MESSAGES, 2);
}

void tooManySides() {
  nv::errorLine("+++THE MAXIMUM NUMBER OF SIDES, " + fmt::iw(WAMAXPOLYSIDES, 4) + " HAS BEEN EXCEEDED; THE " +
                "ENTRY IS VOID+++");
}

// The polygon of word 2 by its key; -1 when not found (reported). A well
// area needs a polygon of the store: a name of the whole plane ("inf")
// names none and is refused like an unknown key.
int polygonByKey() {
  int p = -1;
  BNREADPOLY(2, p);
  if (p < 1) {
    PRGETSTR(2);
    std::string key(STRBUF, PARSESTATE.STRLEN);
    nv::errorLine("+++POLYGON WITH KEY " + fmt::aw(key + std::string(32, ' '), 32) + " NOT FOUND+++");
    return -1;
  }
  return p;
}

// The fit of a side needs at least as many samples as coefficients.
bool fitSamplesSuffice(double overfac, int terms) { return static_cast<int>(overfac * terms) >= terms + 1; }

void elementPolygon() {
  int p = -1;
  if (pr::wordExists(2)) {
    p = polygonByKey();
    if (p < 0) return;
  } else {
    int cancel = LTRUE;
    POLYGON(2, LTRUE, cancel, p, WAMAXPOLYSIDES);
    if (nv::isTrue(cancel)) return;
  }
  if (BNNSIDES(p) > WAMAXPOLYSIDES) {
    tooManySides();
    return;
  }
  MD.poly = p;
  MD.polySet = LTRUE;
}

void drawCommand() {
  if (pr::wordExists(2)) {
    int key = 0;
    PRKEYWORD(kDrawKeywords, 2, key);
    if (!flagged()) {
      int onoff = 0;
      switch (static_cast<DrawKeyword>(key)) {
        case DTOP:
        case DBOTT: {
          const int on = PRONOFF(onoff, 3);
          if (!flagged()) (key == DTOP ? MD.drawTop : MD.drawBot) = LOGICAL(nv::isTrue(on));
          break;
        }
        case DON: MD.drawTop = MD.drawBot = LTRUE; break;
        case DOFF: MD.drawTop = MD.drawBot = LFALSE; break;
      }
    }
  }
  const bool top = nv::isTrue(MD.drawTop), bot = nv::isTrue(MD.drawBot);
  if (top) io::message(STREAM_MESSAGES, "Drawing of WARELS at the top enabled");
  if (bot) io::message(STREAM_MESSAGES, "Drawing of WARELS at the bottom enabled");
  MD.drawOn = LOGICAL(top || bot);
  if (!top && !bot) io::message(STREAM_MESSAGES, "Drawing of WARELS disabled");
}

void ftermsCommand(bool& rebuild) {
  int n = T.fterms;
  PRGETI(n, 2);
  if (flagged()) return;
  if (n < 1) {
    setFlags();
    return;
  }
  if (n > WAMAXFTERMS) {
    io::messageSet(1, "+++YOU ATTEMPTED TO SET THE NUMBER OF TERMS FOR THE FAR-FIELD TO " + fmt::iw(n, 4));
    io::messageSet(2,
                   "WHICH IS GREATER THAN THE MAXIMUM OF " + fmt::iw(WAMAXFTERMS, 4) + " THE NUMBER HAS BEEN SET TO ");
    io::messageSet(3, "THE MAXIMUM : " + fmt::iw(WAMAXFTERMS, 4) + " +++");
    IOLINE(STREAM_ERROR, 3);
    n = WAMAXFTERMS;
  }
  T.fterms = n;
  rebuild = true;
}

// The well being entered at the boundary level.
struct Well {
  dcomplex z;
  double q = 0.0;
  double radius = 0.3;
  int hasLabel = LFALSE;
  char label[16] = {};
};

// Works out the system of the well from its boundaries and adds the well.
void closeBoundaries(const Well& w, int b1, int b2) {
  if (b2 == 0) {  // no boundary accepted: there is no system
    nv::errorLine(kMissing);
    return;
  }
  const int nb = b2 - b1 + 1;
  if (nb > WAMAXBND) {
    nv::errorLine("+++THE MAXIMUM NUMBER OF BOUNDARIES SUPPORTED IS " + fmt::iw(WAMAXBND, 6) + " +++");
    return;
  }
  const double elevation = 0.0;
  const double c = nv::isTrue(T.bndAuto[b1]) ? FEATRESGIV(b1, b1, w.z, elevation) : T.bndRes[b1 - 1];
  const bool confined = !(c > 0.0);
  int first = b1, from = b1 + 1;
  if (!confined) {
    T.resist[b1 - 1] = c;
  } else {
    if (nb > 3) {
      nv::errorLine("+++THE MAXIMUM NUMBER OF LEAKY BOUNDARIES SUPPORTED IS " + fmt::iw(3, 6) + " +++");
      return;
    }
    first = b1 - 1;
    from = b1;
  }
  // A closed top over boundary 1 would need a layer above the top, and the
  // well must lie in one of the system's aquifers.
  if (first < 1 || MD.layer < first || MD.layer > b2) {
    nv::errorLine(kMissing);
    return;
  }
  for (int b = from; b <= b2; ++b) {
    if (nv::isTrue(T.bndAuto[b])) {
      T.resist[b - 1] = FEATRESIST(b, b, w.z, elevation);
      if (!(T.resist[b - 1] > 0.0)) {
        nv::errorLine(std::string("+++THE RESISTIVITY MUST BE SPECIFIED PRIOR TO ENTERING ") + "WARELS+++");
        return;
      }
    } else {
      if (!(T.bndRes[b - 1] > 0.0)) {  // a leaky boundary needs a positive resistance
        nv::errorLine(kMissing);
        return;
      }
      T.resist[b - 1] = T.bndRes[b - 1];
    }
  }
  for (int l = first; l <= b2; ++l) {
    T.thick[l - 1] = AQLAYTHICKD(l, w.z);
    T.perm[l - 1] = AQPERMD(l, w.z);
  }
  const int n = b2 - first + 1;
  const int iaq = MD.layer - first + 1;
  const int closed = LOGICAL(confined);
  WAEIGEN(n, iaq, closed, w.q, w.radius, &T.perm[first - 1], &T.thick[first - 1], &T.resist[first - 1], T.sqlam,
          T.qtop, T.qbot);
  if (nv::isTrue(T.exact)) {
    WAADDEXACT(closed, w.z, b1, nb, T.sqlam, T.qtop, T.qbot, 4, T.bndPoly, w.radius);
  } else {
    int status = 0;
    WAADDWELLS(closed, MD.layer, w.z, b1, nb, w.q, w.radius, w.label, w.hasLabel, status);
  }
}

// The boundary level of one well.
void boundaryLevel(const Well& w) {
  int b1 = 1000, b2 = 0, previous = 0;
  int polygon = MD.poly;
  const menu::Frame frame = {nullptr, kIllegal, kMissing};
  for (menu::Loop loop(frame);;) {
    loop.read([] { boundaryBanner(); });
    int key = 0;
    if (!menu::match(kBoundaryKeywords, key)) continue;
    switch (static_cast<BoundaryKeyword>(key)) {
      case BOUN: {
        const int n = PRGETINT(2);
        if (flagged()) break;
        if (n < 1 || n > 6) {
          setFlags();
          break;
        }
        if (previous != 0 && n != previous + 1) {
          io::messageSet(1, "+++BOUNDARIES MUST BE ENTERED IN ASCENDING ORDER");
          io::messageSet(2, "   NO BOUNDARIES MAY BE OMITTED");
          IOLINE(STREAM_ERROR, 2);
          break;
        }
        b1 = std::min(b1, n);
        b2 = std::max(b2, n);
        previous = n;
        T.bndPoly[n - 1] = polygon;
        if (nv::isTrue(T.bndAuto[0])) {
          T.bndAuto[n] = LTRUE;
        } else {
          T.bndAuto[n] = LFALSE;
          T.bndRes[n - 1] = MD.pendingRes;
        }
        break;
      }
      case BPOLY: {
        const int p = polygonByKey();
        if (p < 0) break;
        if (BNNSIDES(p) > WAMAXPOLYSIDES) {
          tooManySides();
          return;
        }
        polygon = p;
        break;
      }
      case RESI: {
        char c = ' ';
        PRGETCHAR(c, 2);
        if (flagged()) break;
        if (nv::isTrue(PRISLETTER(c))) {
          int k = 0;
          PRKEYWORD("AUTO $", 2, k);
          if (!flagged()) T.bndAuto[0] = LTRUE;
          break;
        }
        const double r = PRGETDBLE(2);
        if (flagged()) break;
        MD.pendingRes = r;
        T.bndAuto[0] = LFALSE;
        break;
      }
      case BHELP: nv::showHelp("ZyWaInBn.hlp"); break;
      case BRETU: closeBoundaries(w, b1, b2); return;
    }
  }
}

// Reads the well of the current line; false (reported) when refused.
bool readWell(Well& w) {
  pr::clearFlags();
  int p = 1;
  PRNEXTXYD(w.z, p);
  w.q = PRNEXTD(p);
  if (nv::isTrue(PARSESTATE.MISSING)) {
    nv::errorLine(kMissing);
    return false;
  }
  if (nv::isTrue(PARSESTATE.ILLEGAL)) {
    nv::errorLine(kIllegal);
    return false;
  }
  int packed[4] = {};
  w.hasLabel = LFALSE;
  PRGETLABEL(w.hasLabel, w.label, packed);
  w.radius = 0.3;
  if (pr::wordExists(p)) {
    const double r = PRGETDBLE(p);
    const bool number = !flagged();
    pr::clearFlags();
    if (number) {
      w.radius = r;
    } else if (!nv::isTrue(w.hasLabel)) {
      nv::errorLine(kMissing);
      return false;
    }
  }
  // A well of no radius has no discharge at its screen.
  if (!(w.radius > 0.0)) {
    nv::errorLine(kMissing);
    return false;
  }
  for (int b = 1; b <= 6; ++b) T.bndAuto[b] = LFALSE;
  return true;
}

// The well level: true when it ended on a command line (kept for level 1).
bool wellInput(bool& rebuild) {
  wellBanner();
  for (;;) {
    const char first = nv::readLineFirst();
    GUREFRESHWA();
    int zero = 0;
    WASETLAYER(zero);
    if (nv::isTrue(PRISLETTER(first))) return true;
    pr::clearFlags();
    if (!nv::isTrue(MD.polySet)) {
      nv::errorLine("+++YOU MUST SET THE BOUNDING POLYGON OF THE ELEMENT FIRST+++");
      return false;
    }
    rebuild = true;
    if (first == '*') {
      wellBanner();
      continue;
    }
    Well w;
    if (readWell(w)) boundaryLevel(w);
    pr::clearFlags();
    wellBanner();
  }
}

void build(double* grid, int& neq, double* vec, int& nvec) {
  (void)neq;
  const int q = nvec / 4;
  int status = 0;
  WABUILD(grid, MNMAXEQ(), vec, vec + q, vec + 2 * q, vec + 3 * q, status);
}

}  // namespace

void WAREL(double* grid, int& neq, double* vec, int& nvec) {
  pr::clearFlags();
  MD.layer = MNACTLAYER();
  bool rebuild = false;
  const menu::Frame frame = {"warel#", kIllegal, kMissing};
  for (menu::Loop loop(frame);;) {
    loop.read([] { inputBanner(); });
    int key = 0;
    if (!menu::match(kKeywords, key)) continue;
    switch (static_cast<Keyword>(key)) {
      case WELL:
        if (wellInput(rebuild)) loop.keep();
        break;
      case R0: {
        const double r = PRGETDBLE(2);
        if (flagged()) break;
        if (!(r > 0.0)) {
          setFlags();
          break;
        }
        // A larger reach takes in more portions of the polygons' sides: a
        // value whose portions would not fit the side store or a layer's
        // list is refused.
        const double before = T.r0;
        T.r0 = r;
        if (const wa::SideExcess excess = wa::sideExcess()) {
          T.r0 = before;
          wa::refuseSides(excess);
          break;
        }
        rebuild = true;
        break;
      }
      case POWE:
        if (bw::readPowers(T.powerM, T.powerN)) rebuild = true;
        break;
      case POLY: elementPolygon(); break;
      case TERM: {
        int n = 0;
        PRGETI(n, 2);
        if (flagged()) break;
        const int terms = n == 1 ? 1 : n - 1;
        if (n < 1 || n > WAMAXTERMS + 1 || !fitSamplesSuffice(T.overfac, terms)) {
          setFlags();
          break;
        }
        T.terms = terms;
        rebuild = true;
        break;
      }
      case FAR: {
        // The far series of a side converges only beyond its unit circle;
        // a radius of 1 or less would take it on the side itself.
        double r = T.far;
        PRGETD(r, 2);
        if (flagged()) break;
        if (!(r > 1.0)) {
          setFlags();
          break;
        }
        T.far = r;
        break;
      }
      case FTER: ftermsCommand(rebuild); break;
      case LAYE: {
        int n = MD.layer;
        PRGETI(n, 2);
        if (flagged()) break;
        AQCHKLAYER(n);
        MD.layer = n;
        MNSETLAYER(n);
        break;
      }
      case COMM: break;
      case DRAW: drawCommand(); break;
      case RETU:
        if (rebuild) build(grid, neq, vec, nvec);
        // Elements the exact mode added are built as the manual level's are.
        if (nv::isTrue(BWTAB.stale)) BWBUILD();
        return;
      case RESE:
        // A no keeps the tables, and with them a rebuild that is due.
        if (nv::isTrue(PRYESNO())) {
          WARESET();
          rebuild = false;
        }
        break;
      case APPR: T.exact = LFALSE; break;
      case EXAC: T.exact = LTRUE; break;
      case MANU: BESSELWELL(grid, neq, vec, nvec); break;
      case HELP: nv::showHelp("ZyWaIn.hlp"); break;
      case CIRC: {
        int onoff = 0;
        const int on = PRONOFF(onoff, 2);
        if (!flagged()) MD.circle = LOGICAL(nv::isTrue(on));
        break;
      }
      case OVER: {
        double f = T.overfac;
        PRGETD(f, 2);
        if (flagged()) break;
        if (!fitSamplesSuffice(f, T.terms)) {
          setFlags();
          break;
        }
        T.overfac = f;
        break;
      }
    }
  }
}

void WAGUIBUILD(double* grid, int& neq, double* vec, int& nvec) { build(grid, neq, vec, nvec); }

}  // namespace nuvek
