// The area-element table, the AREA ELEMENT command that fills it from
// command lines, the ordering and convexity test of an element's corners,
// the resets, and the drawing and layout records of the elements.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"
#include "engine/areas/area_internal.h"
#include "engine/areas/areas.h"
#include "engine/command/bridge.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/command/start.h"
#include "engine/command/units.h"
#include "engine/numeric/numeric.h"
#include "engine/output/draw.h"
#include "engine/solver/state.h"
#include "engine/varel/varel.h"

namespace nuvek {

namespace {

// Four blanks packed as one integer of a label.
constexpr int kBlank4 = 0x20202020;

// Every element starts with a blank label, as after a reset.
constexpr void labelsAtStart(ArTable& t) {
  for (auto& words : t.ARLABEL) nv::fillAll(words, kBlank4);
}

}  // namespace

NV_CONSTINIT ArTable ARTABLE = nv::startValues<ArTable>(labelsAtStart);
NV_CONSTINIT ArBoxes ARBOXES;

namespace {

ArTable& T = ARTABLE;

using nv::flagged;
using nv::widen;

constexpr const char* kEntryError = "+++ILLEGAL OR MISSING PARAMETERS IN AREL+++";

// The keywords of the AREA ELEMENT menu, in the order of their list.
enum Keyword { GIVE = 1, RESI, MRES, LEAK, HELP, RART, RARF, DRAW, RETU, RESE, COMM, BOTT, TOP, LKUP, THIC, PORO, LAYE, SBFA };
constexpr const char* kKeywords = "GIVE RESI MRES LEAK HELP RART RARF DRAW RETU RESE COMM BOTT TOP LKUP THIC PORO LAYE SBFA $";
static_assert(menu::ends(kKeywords, SBFA, "SBFA"));

const menu::Frame kFrame = {"arel#", "+++ ILLEGAL COMMAND IN AREL +++", "+++ ILLEGAL OR MISSING PARAMETERS IN AREL +++"};

void setFlags() {
  PARSESTATE.MISSING = LTRUE;
  PARSESTATE.ILLEGAL = LTRUE;
}

// Matches word n against a keyword list; raises both flags when it is
// missing or none of the list.
bool keyword(const char* list, int n, int& value) {
  value = 0;
  PRKEYWORD(list, n, value);
  if (!flagged() && value >= 1) return true;
  setFlags();
  return false;
}

// The separating boundary a leaky element of the layer goes to, also the
// index of the layer's default thickness and porosity.
int boundaryIndex(int layer) {
  if (nv::isTrue(T.ARLKUP)) return layer == 1 ? 1 : layer - 1;
  return layer == nv::MAXLAYERS ? layer - 1 : layer;
}

void menuBanner(int layer) {
  io::messageSet(1, std::string("\\\\\\") + "  Module=AREA ELEMENT; Layer=" + fmt::iw(layer, 4) +
                        "       Level=1   Routine=" + "INPUT  ///");
  io::messageSet(2, std::string("<LAYER>(NR)<TOP><BOTTOM><LKUP>(<ON>/<OFF>)<GIVEN>") + "<RESISTANCE><MRESIST.><LEAK>");
  io::messageSet(3,
                 std::string("<DRAW>[<GIVEN>/<RESIS>/<MRES>/<LEAK>/<ON>/<OFF>]") + "[<TOP>/<BOT>/<ALL>][<ON>/<OFF>]");
  io::messageSet(4, std::string("<THICKNESS>(H)<POROSITY>(n)<HELP><RESET><RETURN>[<RARFAR>(R)]") + "[<RARTOL>(R)]");
  IOLINE(STREAM_MESSAGES, 4);
}

void kindPrompt(int layer, int kind) {
  static const char* const routines[ARNKIND] = {"AREL GIVEN            ///", "AREL RESISTANCE       ///",
                                                "AREL MULTI-RESISTANCE ///", "AREL LEAKY            ///"};
  static const char* const syntax[ARNKIND] = {
      "(X1,Y1 X2,Y2 X3,Y3 X4,Y4 SIGMA)[[LABEL]]<COMMAND>",
      "(X1,Y1 X2,Y2 X3,Y3 X4,Y4,RESISTANCE,HEAD)[THICKNESS][[LABEL]]<COMMAND>",
      "(X1,Y1 X2,Y2 X3,Y3 X4,Y4,RES1,RES2,S.HEAD,HD1,HD2)[THICK][[LABEL]]<COMMAND>",
      "(X1,Y1 X2,Y2 X3,Y3 X4,Y4 RESISTANCE)[POROSITY][[LABEL]]<COMMAND>"};
  const bool top = kind == ar::KLEAKY ? nv::isTrue(T.ARLKUP) : nv::isTrue(T.ARTOP);
  io::messageSet(1, std::string("\\\\\\") + "Module=AREA ELEMENT;" + (top ? "Top" : "Bot") +
                        " Layer=" + fmt::iw(layer, 2) + " Level=1 Routine=" + routines[kind - 1]);
  io::messageSet(2, syntax[kind - 1]);
  IOLINE(STREAM_MESSAGES, 2);
}

void reportDrawing() {
  static const char* const lines[8] = {
      "DRAWING OF GIVEN ELEMENTS ON UPPER BOUNDARY ENABLED",
      "DRAWING OF GIVEN ELEMENTS ON LOWER BOUNDARY ENABLED",
      "DRAWING OF RESISTANCE ELEMENTS ON UPPER BOUNDARY ENABLED",
      "DRAWING OF RESISTANCE ELEMENTS ON LOWER BOUNDARY ENABLED",
      "DRAWING OF MULTI-RESISTANCE ELEMENTS ON UPPER BOUNDARY ENABLED",
      "DRAWING OF MULTI-RESISTANCE ELEMENTS ON LOWER BOUNDARY ENABLED",
      "DRAWING OF LEAKY ELEMENTS ON UPPER BOUNDARY ENABLED",
      "DRAWING OF LEAKY ELEMENTS ON LOWER BOUNDARY ENABLED"};
  bool any = false;
  for (int i = 0; i < 8; ++i) {
    if (!nv::isTrue(T.ARDRAWSW[i])) continue;
    io::message(STREAM_MESSAGES, lines[i]);
    any = true;
  }
  if (!any) io::message(STREAM_MESSAGES, "DRAWING OF AREA ELEMENTS DISABLED");
}

// DRAW [kind [side]] [ON/OFF].
void drawSwitches() {
  if (!pr::wordExists(2)) {
    reportDrawing();
    return;
  }
  int kind = 0;
  if (!keyword("GIVE RESI MRES LEAK OFF ON $", 2, kind)) return;
  if (kind == 5 || kind == 6) {
    for (int& s : T.ARDRAWSW) s = LOGICAL(kind == 6);
    reportDrawing();
    return;
  }
  int side = 0;
  if (!keyword("TOP BOTT ALL $", 3, side)) return;
  int value = 0;
  PRKEYWORD("ON OFF $", 4, value);
  if (flagged() || value < 1) {
    // Neither ON nor OFF: nothing changes.
    pr::clearFlags();
    return;
  }
  const int on = LOGICAL(value == 1);
  const int i = 2 * (kind - 1);
  if (side != 2) T.ARDRAWSW[i] = on;
  if (side != 1) T.ARDRAWSW[i + 1] = on;
  reportDrawing();
}

// The per-run state of the command: the two once-only warnings of leaky
// elements.
struct Run {
  bool warnedTop = false;
  bool warnedBottom = false;
};

void leakyWarnings(int layer, Run& run) {
  if (layer == 1 && nv::isTrue(T.ARLKUP)) {
    if (!run.warnedBottom) {
      io::messageSet(1, "+++THE CURRENT LAYER NUMBER IS 1; LEAKY ELEMENTS CAN BE ONLY AT THE BOTTOM");
      io::messageSet(2, "   ELEMENTS WILL BE ENTERED AT THE BOTTOM+++");
      IOLINE(STREAM_ERROR, 2);
      run.warnedBottom = true;
    }
    return;
  }
  if (layer == nv::MAXLAYERS && !nv::isTrue(T.ARLKUP) && !run.warnedTop) {
    io::messageSet(
        1, "+++THE CURRENT LAYER NUMBER IS " + fmt::iw(layer, 4) + "; LEAKY ELEMENTS CAN BE " + "ONLY AT THE TOP");
    io::messageSet(2, "   ELEMENTS WILL BE ENTERED AT THE TOP+++");
    IOLINE(STREAM_ERROR, 2);
    run.warnedTop = true;
  }
}

// The element loop of a kind: true when it ended on a command line, which
// is then the current line.
bool elementLoop(int layer, int kind, Run& run) {
  for (;;) {
    GUREFRESHVA();
    int none = -1;
    VASETLAYER(none);
    kindPrompt(layer, kind);
    pr::clearFlags();
    const char first = nv::readLineFirst();
    if (nv::isTrue(PRISLETTER(first))) {
      pr::clearFlags();
      return true;
    }
    const int bound = boundaryIndex(layer);
    if (kind == ar::KLEAKY && pr::wordExists(1) && !nv::isTrue(PARSESTATE.BLANK)) leakyWarnings(layer, run);
    ARENTRY(layer, nv::isTrue(T.ARTOP) ? 1 : 2, bound, kind, T.ARTHICKDEF[bound - 1], T.ARPORODEF[bound - 1]);
    pr::clearFlags();
  }
}

// Reads word n as a real into value; raises both flags when it is missing
// or no number, and then leaves value alone.
bool readReal(int n, float& value) {
  const float v = PRGETREAL(n);
  if (flagged()) {
    setFlags();
    return false;
  }
  value = v;
  return true;
}

// Reads word 2 into value when it is a number not below least (and above
// it unless it may equal it); raises both flags and keeps the value
// otherwise.
void readBounded(float& value, float least, bool mayEqual) {
  float v = value;
  if (!readReal(2, v)) return;
  if (!(v > least || (mayEqual && v == least))) {
    setFlags();
    return;
  }
  value = v;
}

bool finite(const scomplex& z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

void emptyTable() {
  T.NAREL = 0;
  std::memset(T.NAR, 0, sizeof T.NAR);
  std::memset(T.NARL, 0, sizeof T.NARL);
  T.ARITERFLAG = LFALSE;
  T.ARLKUP = LFALSE;
  T.ARTOP = LTRUE;
  for (int i = 0; i < ARMAXEL; ++i) {
    T.ARHEAD[i][2] = T.ARHEAD[i][3] = 0.0f;
    for (int& w : T.ARLABEL[i]) w = kBlank4;
  }
  aq::resetCaches();
}

}  // namespace

bool ar::resistancesOk(int kind, double res1, double res2) {
  if (kind == ar::KGIVEN) return true;
  return res1 > 0.0 && (kind != ar::KMULTI || res2 > 0.0);
}

// ---------------------------------------------------------------------------
// Corners
// ---------------------------------------------------------------------------

void ARCORNERS(scomplex* c) {
  // Counter-clockwise by the signed (shoelace) area: a winding test about the
  // mean of the corners fails for a dart whose mean lies outside it.
  double area2 = 0.0;
  for (int k = 0; k < 4; ++k) {
    const dcomplex a = widen(c[k]), b = widen(c[(k + 1) % 4]);
    area2 += a.real() * b.imag() - b.real() * a.imag();
  }
  if (!(area2 > 0.0)) {
    const scomplex z[4] = {c[1], c[0], c[3], c[2]};
    std::copy(z, z + 4, c);
  }
  float L[4];
  for (int k = 0; k < 4; ++k) L[k] = std::abs(c[(k + 1) % 4] - c[k]);
  int first = 0;
  if (L[0] >= L[1] && L[0] >= L[2] && L[0] >= L[3]) first = 0;
  else if (L[1] >= L[2] && L[1] >= L[3]) first = 1;
  else if (L[2] >= L[3]) first = 2;
  else first = 3;
  const scomplex z[4] = {c[first], c[(first + 1) % 4], c[(first + 2) % 4], c[(first + 3) % 4]};
  std::copy(z, z + 4, c);
}

int ARCONVEX(const scomplex* c) {
  for (int k = 0; k < 4; ++k) {
    scomplex Z;
    NMZLOCALS(Z, c[(k + 2) % 4], c[k], c[(k + 1) % 4]);
    if (Z.imag() < -T.RARTOL) return LFALSE;
  }
  return LTRUE;
}

// ---------------------------------------------------------------------------
// Reading one element
// ---------------------------------------------------------------------------

void ARENTRY(const int& layer, const int& side, const int& boundary, const int& kind, float& thickness,
             const float& porosity) {
  if (!pr::wordExists(1) || nv::isTrue(PARSESTATE.BLANK)) return;
  if (kind < ar::KGIVEN || kind > ar::KLEAKY) return;
  if (T.NAREL >= ARMAXEL) {
    nv::errorLine("+++NUMBER OF ELEMENTS EXCEEDS MAX. (" + fmt::iw(ARMAXEL, 4) + "); LAST ENTRY VOID +++");
    return;
  }
  scomplex c[4];
  int p = 1;
  float v[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  // A bad word on any line of the five-line form refuses the whole entry:
  // each new line clears the flags, so they are gathered line by line.
  bool badLine = false;
  if (PRNWORDS() == 2) {
    // Corner 1 alone: corners 2 to 4 on a line each, the values on a fifth.
    PRNEXTXYR(c[0], p);
    int counter = 0;
    for (int k = 1; k < 4; ++k) {
      badLine = badLine || flagged();
      PRREADXY(c[k], counter);
    }
    badLine = badLine || flagged();
    v[0] = PRREADR(counter);
    p = 2;
  } else {
    for (scomplex& z : c) PRNEXTXYR(z, p);
    v[0] = PRNEXTR(p);
  }
  static const int nvalues[ARNKIND] = {1, 2, 5, 1};
  const int nvals = nvalues[kind - 1];
  for (int k = 1; k < nvals; ++k) v[k] = PRNEXTR(p);
  if (badLine || flagged()) {
    nv::errorLine(kEntryError);
    return;
  }
  // The optional thickness or porosity; a word that is no number may be
  // the label.
  float optional = kind == ar::KLEAKY ? porosity : thickness;
  bool searchLabel = pr::wordExists(p);
  if (kind != ar::KGIVEN && pr::wordExists(p)) {
    const float value = PRGETREAL(p);
    if (flagged()) {
      pr::clearFlags();
      int found = LFALSE;
      char text[LABELLEN];
      int packed[4];
      PRGETLABEL(found, text, packed);
      if (!nv::isTrue(found)) {
        nv::errorLine(kEntryError);
        return;
      }
    } else {
      optional = value;
    }
  }
  // Values that are no numbers, and sides of no length (the geometry
  // divides by every side), give no element.
  bool valid = std::isfinite(optional);
  for (int k = 0; k < nvals; ++k) valid = valid && std::isfinite(v[k]);
  valid = valid && ar::resistancesOk(kind, v[0], kind == ar::KMULTI ? v[1] : 1.0f);
  for (int k = 0; k < 4; ++k) valid = valid && finite(c[k]) && c[(k + 1) % 4] != c[k];
  if (!valid) {
    nv::errorLine(kEntryError);
    return;
  }
  ARCORNERS(c);
  const int convex = ARCONVEX(c);
  if (!nv::isTrue(convex) && kind != ar::KGIVEN) {
    const scomplex mean = (c[0] + c[1] + c[2] + c[3]) * 0.25f;
    const int four = 4, spare = 0;
    if (!nv::isTrue(LFBNPTINLIST(mean, four, c, spare))) {
      io::messageSet(1, "+++CONTROL POINT OF AREA ELEMENT OUTSIDE BOUNDARY ");
      io::messageSet(2, "   LAST ENTRY VOID+++");
      IOLINE(STREAM_ERROR, 2);
      return;
    }
  }
  int packed[4] = {kBlank4, kBlank4, kBlank4, kBlank4};
  if (searchLabel) {
    int found = LFALSE;
    char text[LABELLEN];
    int got[4];
    PRGETLABEL(found, text, got);
    if (nv::isTrue(found)) std::memcpy(packed, got, sizeof packed);
  }

  const int n = ++T.NAREL;
  const int i = n - 1;
  T.ARCONVEXF[i] = convex;
  T.ARLAYER[i] = layer;
  T.ARKIND[i] = kind;
  T.ARBOUND[i] = kind == ar::KLEAKY ? boundary : side;
  for (int k = 0; k < 4; ++k) {
    T.ARZCORNER[i][k] = c[k];
    T.ARSIDE[i][k] = std::abs(c[(k + 1) % 4] - c[k]);
  }
  T.ARZCTRL[i] = (c[0] + c[1] + c[2] + c[3]) * 0.25f;
  T.ARSIGMA[i] = T.ARRES1[i] = T.ARRES2[i] = T.ARSEPHEAD[i] = T.ARPORO[i] = 0.0f;
  for (float& h : T.ARHEAD[i]) h = 0.0f;
  T.ARTHICK[i] = 1.0f;
  switch (kind) {
    case ar::KGIVEN: T.ARSIGMA[i] = v[0]; break;
    case ar::KRESIST:
      T.ARRES1[i] = v[0];
      T.ARHEAD[i][0] = T.ARHEAD[i][1] = v[1];
      T.ARTHICK[i] = optional;
      break;
    case ar::KMULTI:
      T.ARRES1[i] = v[0];
      T.ARRES2[i] = v[1];
      T.ARSEPHEAD[i] = v[2];
      T.ARHEAD[i][0] = v[3];
      T.ARHEAD[i][1] = v[4];
      T.ARTHICK[i] = optional;
      break;
    default:
      T.ARRES1[i] = v[0];
      T.ARPORO[i] = optional;
      break;
  }
  if (kind == ar::KLEAKY) {
    T.ARPTRL[boundary - 1][T.NARL[boundary - 1]++] = n;
  } else {
    int& count = T.NAR[kind - 1][layer - 1][side - 1];
    T.ARPTR[kind - 1][layer - 1][side - 1][count++] = n;
  }
  std::memcpy(T.ARLABEL[i], packed, sizeof packed);
  // An explicit thickness carries over to the following elements.
  if (kind == ar::KRESIST || kind == ar::KMULTI) thickness = optional;
  // A leaky element below the last layer adds a layer beneath it.
  if (kind == ar::KLEAKY && boundary == layer) aq::addLayerBelow(layer);
  aq::resetCaches();
  SVINVALID();
}

// ---------------------------------------------------------------------------
// Resets
// ---------------------------------------------------------------------------

void ARRESET() {
  // The superblock settings, the command's defaults and draw switches and
  // the check's ranges and selections are settings that outlive a reset.
  nv::restartKeeping(T, &ArTable::ARSBHALF, &ArTable::ARSBTERMS, &ArTable::ARTHICKDEF, &ArTable::ARPORODEF,
                     &ArTable::ARDRAWSW, &ArTable::CKKIND, &ArTable::CKFIRST, &ArTable::CKLAST,
                     &ArTable::CKRANGESET, &ArTable::CKNEEDRANGE, &ArTable::CKSELLAYER, &ArTable::CKSELSIDE,
                     &ArTable::CKSELKIND, &ArTable::CKSELFIRST, &ArTable::CKSELLAST, &ArTable::CKALL,
                     &ArTable::CKBOX);
  labelsAtStart(T);
  nv::restart(ARBOXES);
  aq::resetCaches();
  SVRESET();
  int none = -1;
  VASETLAYER(none);
}

void ARCLEAR() { emptyTable(); }

// ---------------------------------------------------------------------------
// The AREA ELEMENT command
// ---------------------------------------------------------------------------

void AREL() {
  int layer = MNACTLAYER();
  // The active layer may name a separating boundary: elements need a layer.
  if (!nv::isLayer(layer)) AQCLAMPLAYER(layer);
  int firstNew = T.NAREL + 1;
  pr::clearFlags();
  Run run;
  for (menu::Loop loop(kFrame);;) {
    loop.read([&layer] { menuBanner(layer); });
    int key = 0;
    if (!menu::match(kKeywords, key)) continue;
    switch (static_cast<Keyword>(key)) {
      case GIVE:
      case RESI:
      case MRES:
      case LEAK:
        if (elementLoop(layer, key, run)) loop.keep();
        break;
      case HELP: nv::showHelp("ZyArIn.hlp"); break;
      // A negative corner tolerance would take the general form at a
      // corner, where its logarithms are infinite; a far-field distance of
      // 0 or less would take the far field at the expansion centre.
      case RART: readBounded(T.RARTOL, 0.0f, true); break;
      case RARF: readBounded(T.RARFAR, 0.0f, false); break;
      case DRAW: drawSwitches(); break;
      case RETU: {
        const int first = std::max(firstNew, 1);
        if (T.NAREL >= first) ARGEOM(first);
        return;
      }
      case RESE:
        if (nv::isTrue(PRYESNO())) {
          ARRESET();
          firstNew = 1;
        }
        break;
      case COMM: break;
      case BOTT: T.ARTOP = LFALSE; break;
      case TOP: T.ARTOP = LTRUE; break;
      case LKUP: {
        if (pr::wordExists(2)) {
          int value = 0;
          if (keyword("ON OFF $", 2, value)) T.ARLKUP = LOGICAL(value == 1);
        }
        io::message(STREAM_MESSAGES, nv::isTrue(T.ARLKUP)
                                       ? "LEAKY ELEMENTS WILL BE ENTERED AT THE UPPER BOUNDARY OF THE AQUIFER"
                                       : "LEAKY ELEMENTS WILL BE ENTERED AT THE LOWER BOUNDARY OF THE AQUIFER");
        break;
      }
      case THIC: readReal(2, T.ARTHICKDEF[boundaryIndex(layer) - 1]); break;
      case PORO: readReal(2, T.ARPORODEF[boundaryIndex(layer) - 1]); break;
      case LAYE: {
        int n = layer;
        PRGETI(n, 2);
        if (flagged()) {
          setFlags();
          break;
        }
        AQCHKLAYER(n);
        layer = n;
        MNSETLAYER(n);
        break;
      }
      case SBFA: {
        // Below 1 the series of a side near a box is used where it does
        // not converge (a negative factor gives NaN heads): refused, and
        // the factor held before stays.
        float r = 2.0f * T.ARSBHALF;
        readBounded(r, 1.0f, true);
        T.ARSBHALF = 0.5f * r;
        break;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Drawing and layout records
// ---------------------------------------------------------------------------

namespace {

// f(n, kind) for every element shown in the layer, in the order of the
// lists: kinds given to leaky, each top then bottom.
template <class F>
void forShown(int layer, F&& f) {
  if (!nv::isLayer(layer)) return;
  for (int kind = ar::KGIVEN; kind <= ar::KLEAKY; ++kind) {
    for (int side = 1; side <= 2; ++side) {
      if (!nv::isTrue(T.ARDRAWSW[2 * (kind - 1) + side - 1])) continue;
      if (kind != ar::KLEAKY) {
        for (int i = 1; i <= ar::count(kind, layer, side); ++i) f(ar::number(kind, layer, side, i), kind);
        continue;
      }
      const int j = layer + side - 2;
      if (j < 1 || j >= nv::MAXLAYERS) continue;
      for (int i = 1; i <= ar::leakyCount(j); ++i) f(ar::leakyNumber(j, i), kind);
    }
  }
}

}  // namespace

void ARDRAW(int& layer) {
  forShown(layer, [](int n, int) {
    const scomplex* c = T.ARZCORNER[n - 1];
    PLDRAW(c[0].real(), c[0].imag(), 0);
    for (int k = 1; k <= 4; ++k) PLDRAW(c[k % 4].real(), c[k % 4].imag(), 1);
  });
}

void ARLABELS(int& layer, int& unit) {
  static const char* const headers[ARNKIND] = {"\"arel given\" \"\" 5", "\"arel resis\" \"\" 5",
                                               "\"arel multi-resis\"  \"\" 5", "\"arel leak\" \"\" 5"};
  forShown(layer, [&unit](int n, int kind) {
    const std::string header = headers[kind - 1];
    lu::writeRecord(unit, header.data(), static_cast<int>(header.size()));
    const scomplex* c = T.ARZCORNER[n - 1];
    for (int k = 0; k <= 4; ++k) {
      const std::string line = fmt::pew(c[k % 4].real(), 13, 5) + fmt::pew(c[k % 4].imag(), 13, 5);
      lu::writeRecord(unit, line.data(), static_cast<int>(line.size()));
    }
  });
}

// ---------------------------------------------------------------------------
// Lists
// ---------------------------------------------------------------------------

namespace ar {

int count(int kind, int layer, int side) {
  if (kind < KGIVEN || kind > KMULTI || !nv::isLayer(layer) || side < 1 || side > 2) return 0;
  return T.NAR[kind - 1][layer - 1][side - 1];
}

int number(int kind, int layer, int side, int i) { return T.ARPTR[kind - 1][layer - 1][side - 1][i - 1]; }

int leakyCount(int j) { return j >= 1 && j <= MAXBOUNDS ? T.NARL[j - 1] : 0; }

int leakyNumber(int j, int i) { return T.ARPTRL[j - 1][i - 1]; }

int boundsOfModel() { return std::clamp(AQNBOUNDS(), 0, MAXBOUNDS); }

int signOn(int n, int layer) {
  const int i = n - 1;
  if (T.ARKIND[i] != KLEAKY) {
    if (T.ARLAYER[i] != layer) return 0;
    return T.ARBOUND[i] == 1 ? 1 : -1;
  }
  const int j = T.ARBOUND[i];
  if (j > boundsOfModel()) return 0;
  if (j == layer - 1) return 1;
  if (j == layer) return -1;
  return 0;
}

bool inside(int n, const scomplex& z) {
  const scomplex* c = T.ARZCORNER[n - 1];
  if (nv::isTrue(T.ARCONVEXF[n - 1])) {
    for (int k = 0; k < 4; ++k) {
      scomplex Z;
      NMZLOCALS(Z, z, c[k], c[(k + 1) % 4]);
      if (Z.imag() < 0.0f) return false;
    }
    return true;
  }
  const int four = 4, spare = 0;
  return nv::isTrue(LFBNPTINLIST(z, four, c, spare));
}

}  // namespace ar

}  // namespace nuvek
