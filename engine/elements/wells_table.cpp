// The well table, the WELL command that fills it from command lines, and
// the two routines that empty it.
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>
#include <tuple>

#include "engine/aquifer/aquifer.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/command/start.h"
#include "engine/elements/wells.h"
#include "engine/elements/wells_internal.h"
#include "engine/numeric/numeric.h"
#include "engine/solver/state.h"

namespace nuvek {

namespace {

// Every slot starts in layer 1 with a blank label, as after a reset.
constexpr void slotsAtStart(WlTable& t) {
  nv::fillAll(t.LAYER, 1);
  nv::blankFill(t.LABEL);
}

}  // namespace

NV_CONSTINIT WlTable WLTABLE = nv::startValues<WlTable>(slotsAtStart);
NV_CONSTINIT wells::LineState wells::lineState;

namespace {

using nv::flagged;

void illegalParameters() { wells::errorLine("+++ILLEGAL OR MISSING PARAMETERS IN WELL+++"); }

// Empties the slots and the lists; the settings are the caller's.
void emptyTable() {
  WlTable& t = WLTABLE;
  t.N = 0;
  for (int i = 0; i < WLMAXSLOTS; ++i) {
    t.Q[i] = 0.0f;
    t.QTOT[i] = 0.0f;
    t.LAYER[i] = 1;
    std::memset(t.LABEL[i], ' ', WLLABELLEN);
  }
  for (int l = 0; l < WLMAXLAY; ++l) {
    t.NGIVEN[l] = t.NHEADW[l] = t.NTRANS[l] = t.NMULTI[l] = t.NSECT[l] = 0;
  }
  t.NSECTIONS = 0;
  aq::resetCaches();
}

// Storage coefficient S/(4kH) of a transient well; false when the
// conductivity at the well is not positive (the drawdown would divide by 0).
bool storageCoefficient(int layer, const scomplex& z, double t0, double sy, double& c) {
  const dcomplex zd(z.real(), z.imag());
  MNSETTIME(t0);
  double H = AQTHICKD(layer, zd);
  MNRESTTIME();
  const double tiny = NMTINYR();
  if (H < tiny) H = GetRfHead(layer) - AQBASED(layer, zd);
  if (H < tiny) H = 1.0;
  const double k = AQPERMD(layer, zd);
  if (!(k > 0.0) || !std::isfinite(k)) return false;
  c = sy / (4.0 * k * H);
  return true;
}

void append(int* count, int (*list)[WLMAXSLOTS], int layer, int slot) {
  list[layer - 1][count[layer - 1]++] = slot;
}

enum class Mode { GIVEN, HEAD, MULTI, TRANSIENT };

void mainBanner(int layer) {
  io::messageSet(
      1, "\\\\\\  Module=WELL; Layer=  " + fmt::iw(layer, 4) + "  Level=1    Routine=" + "INPUT             ///");
  io::messageSet(2, std::string("<HELP><LAYER>(I)<GIVEN><HEAD><MULTI>(nlayers)<TWELL>") + "<SYIELD>(SY)");
  io::messageSet(3, "<DRAW>(<ON>/<OFF>)<RETURN><RESET><FACTOR>(F)<SBFAR>(R)");
  IOLINE(STREAM_MESSAGES, 3);
}

void modeBanner(Mode mode, int layer) {
  const std::string head = "\\\\\\  Module=WELL; Layer=  " + fmt::iw(layer, 4);
  switch (mode) {
    case Mode::GIVEN:
      io::messageSet(1, head + "  Level=1    Routine=WELL" + " GIVEN        ///");
      io::messageSet(2, "(XW,YW,Q),[RADIUS][[LABEL]]<COMMAND>");
      break;
    case Mode::HEAD:
      io::messageSet(1, head + "  Level=1    Routine=WELL" + " HEAD         ///");
      io::messageSet(2, "(XW,YW,HEAD,RADIUS)[[LABEL]]<COMMAND>");
      break;
    case Mode::MULTI:
      io::messageSet(1, head + "  Level=1   Routine=WELL " + "MULTI-AQUIFER///");
      io::messageSet(2, "(XW,YW,Q,RADIUS)[[LABEL]]<COMMAND>");
      break;
    case Mode::TRANSIENT:
      io::messageSet(1, head + "  Level=1    Routine=WELL" + " TRANSIENT    ///");
      io::messageSet(2, "(XW,YW[[LABEL]] OR </><COMMAND>");
      break;
  }
  IOLINE(STREAM_MESSAGES, 2);
}

enum class ModeEnd { FLAGGED, KEYWORD };

// An entry mode: reads well lines until a line that starts with a letter
// (KEYWORD: the line is to be matched as a WELL keyword) or a flagged line.
ModeEnd entryMode(Mode mode, int& layer, int layers) {
  for (;;) {
    modeBanner(mode, layer);
    pr::clearFlags();
    menu::readRaw();
    const char lineStart = pr::commandChar(1);
    menu::tokenize();
    char first = ' ';
    PRGETCHAR(first, 1);
    if (nv::isTrue(PARSESTATE.ILLEGAL)) return ModeEnd::FLAGGED;
    if (nv::isTrue(PRISLETTER(first))) return ModeEnd::KEYWORD;
    int word = 1;
    int kind = WLKGIVEN;
    switch (mode) {
      case Mode::GIVEN: kind = WLKGIVEN; break;
      case Mode::HEAD: kind = WLKHEAD; break;
      case Mode::MULTI: kind = WLKMULTI; break;
      case Mode::TRANSIENT:
        kind = lineStart == '/' ? WLKTRANSLAST : WLKTRANS;
        if (kind == WLKTRANSLAST) word = 2;
        break;
    }
    int n = layers;
    WLREADWELL(layer, n, kind, word);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared helpers
// ---------------------------------------------------------------------------

namespace wells {

long long deepestLayer(int layer, int layers) { return static_cast<long long>(layer) + layers - 1; }

bool deepestLayerOk(int layer, int layers) {
  // In 64 bits: any count of layers typed leaves the sum in range.
  const long long deepest = deepestLayer(layer, layers);
  const int n = AQNLAYERS();
  if (deepest <= n && deepest <= WLMAXLAY) return true;
  errorLine("+++ATTEMPT TO ACCESS LAYER " + fmt::iw(deepest, 4) + " MAXIMUM NUMBER IS " + fmt::iw(n, 4) +
            " ENTRY VOID+++");
  return false;
}

const char* radiusRefusal(float radius) {
  if (radius > 0.0f && std::isfinite(radius)) return nullptr;
  return "+++WELL RADIUS MUST BE POSITIVE; WELL NOT ADDED+++";
}

constexpr char kBeyondRange[] = "+++DISCHARGE OR HEAD BEYOND THE RANGE OF NUMBERS; WELL NOT ADDED+++";

const char* valueRefusal(int kind, double value) {
  // "Not within" also refuses a value that is not a number.
  const auto within = [](double v) { return std::fabs(v) <= static_cast<double>(FLT_MAX); };
  if (!within(value)) return kBeyondRange;
  if (kind == WLKHEAD) return nullptr;
  // The product of two floats is exact in double precision: it lies within
  // the range exactly when its float does.
  const double kept = static_cast<double>(static_cast<float>(value)) * static_cast<double>(WLTABLE.FACTOR);
  return within(kept) ? nullptr : kBeyondRange;
}

float factor() { return WLTABLE.FACTOR; }

void putFactor(float f) {
  // The shell holds the discharges divided by F: under a new F it reads them
  // back before it sends them again, so that they keep what the table holds
  // (F changes only discharges entered after it).
  if (f != WLTABLE.FACTOR) {
    int mark = -1;
    WLSETCUR(mark);
  }
  WLTABLE.FACTOR = f;
}

float scaledBy(double value, float factor) { return static_cast<float>(value) * factor; }

float scaled(double value) { return scaledBy(value, WLTABLE.FACTOR); }

float unscaled(float held) { return unscaledBy(held, WLTABLE.FACTOR); }

namespace {

// Whether the discharge `held` comes back from the one entered under the
// factor: that one is a number of single precision, and entered again it
// gives `held`, or it is a normal number, whose product with the factor
// lies within the rounding of single precision of `held`.
bool comesBack(float held, float factor) {
  const float entered = unscaledBy(held, factor);
  if (!std::isfinite(entered)) return false;
  return scaledBy(entered, factor) == held || std::isnormal(entered);
}

}  // namespace

int lostUnder(float factor) {
  const WlTable& t = WLTABLE;
  for (int L = 0; L < WLMAXLAY; ++L) {
    // Given and transient wells keep the discharge entered, multi-aquifer
    // wells their total in the top slot.
    for (auto [count, list, held] : {std::tuple{t.NGIVEN[L], t.GIVEN[L], t.Q},
                                     std::tuple{t.NTRANS[L], t.TRANSW[L], t.Q},
                                     std::tuple{t.NMULTI[L], t.MULTI[L], t.QTOT}}) {
      for (int i = 0; i < count; ++i) {
        const int s = list[i];
        if (!comesBack(held[s - 1], factor)) return s;
      }
    }
  }
  return 0;
}

bool store(const NewWell& w) {
  WlTable& t = WLTABLE;
  if (const char* why = radiusRefusal(w.radius)) {
    errorLine(why);
    return false;
  }
  if (!isLayer(w.layer) || w.layers < 1 || deepestLayer(w.layer, w.layers) > WLMAXLAY) {
    errorLine("+++ILLEGAL OR MISSING PARAMETERS IN WELL+++");
    return false;
  }
  // A discharge times the factor, or a head, beyond single precision would
  // make every potential of the model infinite.
  if (!std::isfinite(w.q) || !std::isfinite(w.head)) {
    errorLine(kBeyondRange);
    return false;
  }
  if (t.N + w.layers > WLMAXSLOTS) {
    errorLine("+++MAXIMUM NUMBER OF WELLS ( " + fmt::iw(WLMAXSLOTS, 4) + " ) EXCEEDED+++");
    return false;
  }
  double storage = 0.0;
  if (w.kind == WLKTRANS || w.kind == WLKTRANSLAST) {
    if (!(w.sy >= 0.0) || !std::isfinite(w.sy)) {
      errorLine("+++SPECIFIC YIELD MUST NOT BE NEGATIVE; WELL NOT ADDED+++");
      return false;
    }
    if (!storageCoefficient(w.layer, w.z, w.head, w.sy, storage)) {
      errorLine("+++HYDRAULIC CONDUCTIVITY AT THE WELL IS NOT POSITIVE; WELL NOT ADDED+++");
      return false;
    }
  }

  const int s = t.N + 1;
  const int i = s - 1;
  const int L = w.layer;
  t.N += w.layers;
  t.LAYER[i] = L;
  t.Z[i] = w.z;
  t.RADIUS[i] = w.radius;
  t.TOP[i] = 0;
  t.NLAY[i] = 0;
  switch (w.kind) {
    case WLKGIVEN:
      append(t.NGIVEN, t.GIVEN, L, s);
      t.Q[i] = w.q;
      break;
    case WLKHEAD:
      append(t.NHEADW, t.HEADW, L, s);
      t.HEAD[i] = w.head;
      t.Q[i] = 0.0f;
      SVINVALID();
      break;
    case WLKTRANS:
    case WLKTRANSLAST:
      append(t.NTRANS, t.TRANSW, L, s);
      t.HEAD[i] = w.head;
      t.Q[i] = w.q;
      t.SYIELD[i] = w.sy;
      t.STORCOEF[i] = storage;
      break;
    case WLKMULTI:
      append(t.NMULTI, t.MULTI, L, s);
      for (int k = 1; k <= w.layers; ++k) {
        const int j = i + k - 1;
        t.Z[j] = w.z;
        t.RADIUS[j] = w.radius;
        t.LAYER[j] = L + k - 1;
        t.TOP[j] = s;
        t.NLAY[j] = w.layers;
        t.QTOT[j] = w.q;
        t.Q[j] = 0.0f;
        if (k > 1) std::memset(t.LABEL[j], ' ', WLLABELLEN);
        append(t.NSECT, t.SECT, L + k - 1, s + k - 1);
      }
      t.NSECTIONS += w.layers;
      SVINVALID();
      break;
    default: break;
  }
  std::memcpy(t.LABEL[i], w.label, WLLABELLEN);
  int current = -1;
  WLSETCUR(current);
  aq::elementChanged();
  wells::forgetPhiCache();
  return true;
}

}  // namespace wells

// ---------------------------------------------------------------------------
// Reset
// ---------------------------------------------------------------------------

void WLRESET() {
  // The default radius (a restart file may have brought it), the default
  // specific yield, the value SBFA read last and the draw flag outlive a
  // reset.
  nv::restartKeeping(WLTABLE, &WlTable::DEFRADIUS, &WlTable::DEFSYIELD, &WlTable::SBFAREAD, &WlTable::DRAW);
  slotsAtStart(WLTABLE);
  WLTABLE.CURRENT = -1;
  // No well was entered last.
  nv::restart(wells::lineState);
  aq::resetCaches();
  SVRESET();
}

void WLCLEAR() {
  emptyTable();
  SVRESET();
}

int WLMAXWELLS() { return WLMAXSLOTS; }

// ---------------------------------------------------------------------------
// One well from the command line
// ---------------------------------------------------------------------------

void WLREADWELL(int& layer, int& layers, int& kind, int& word) {
  if (!pr::wordExists(1) || nv::isTrue(PARSESTATE.BLANK)) return;
  wells::NewWell w;
  if (kind < WLKGIVEN || kind > WLKMULTI) return;
  w.kind = kind;
  w.layers = kind == WLKMULTI ? layers : 1;
  std::memset(w.label, ' ', WLLABELLEN);
  int found = LFALSE;
  int packed[4];

  if (kind != WLKTRANSLAST) {
    PRNEXTXYR(w.z, word);
    if (!flagged()) wells::lineState.lastPosition = w.z;
  } else {
    w.z = wells::lineState.lastPosition;
  }

  float value = 0.0f;
  if (kind == WLKTRANS || kind == WLKTRANSLAST) {
    PRGETLABEL(found, w.label, packed);
  } else {
    value = PRNEXTR(word);
  }

  w.radius = WLTABLE.DEFRADIUS;
  bool firstLineBad = false;
  if (kind == WLKGIVEN) {
    bool radiusFailed = false;
    if (pr::wordExists(word)) {
      const bool before = flagged();
      const float r = PRGETREAL(word);
      if (!before && flagged()) {
        // Not a number: perhaps the label.
        pr::clearFlags();
        radiusFailed = true;
      } else {
        w.radius = r;
        ++word;
      }
    }
    if (pr::wordExists(word)) PRGETLABEL(found, w.label, packed);
    if (radiusFailed && !nv::isTrue(found)) {
      PARSESTATE.MISSING = LTRUE;
      PARSESTATE.ILLEGAL = LTRUE;
    }
  } else if (kind == WLKHEAD || kind == WLKMULTI) {
    w.radius = PRNEXTR(word);
    if (pr::wordExists(word)) PRGETLABEL(found, w.label, packed);
  } else {
    // The values are on a line of their own, which clears the flags: a bad
    // position on the first line still refuses the well, after both lines
    // are read.
    firstLineBad = flagged();
    io::message(STREAM_MESSAGES, "(DISCHARGE,RADIUS,STARTING TIME, SPECIFIC YIELD)");
    menu::readLine();
    int p = 1;
    value = PRNEXTR(p);
    w.radius = PRNEXTR(p);
    w.head = PRNEXTR(p);
    w.sy = WLTABLE.DEFSYIELD;
    if (pr::wordExists(p)) w.sy = PRNEXTD(p);
  }

  if (firstLineBad || flagged()) {
    illegalParameters();
    pr::clearFlags();
    return;
  }

  w.layer = layer;
  if (!wells::isLayer(w.layer)) AQCHKLAYER(w.layer);
  if (kind == WLKMULTI) {
    // The WELL command checks m when MULT is given; a direct call is held
    // to the same rules.
    if (layers < 1) {
      illegalParameters();
      return;
    }
    if (!wells::deepestLayerOk(w.layer, layers)) return;
  }
  if (kind == WLKHEAD) w.head = value;
  else w.q = wells::scaled(value);
  wells::store(w);
}

// ---------------------------------------------------------------------------
// The WELL command
// ---------------------------------------------------------------------------

void WELL() {
  int layer = MNACTLAYER();
  // The active layer may name a separating boundary: wells need a layer.
  if (!wells::isLayer(layer)) AQCLAMPLAYER(layer);
  enum Key { GIVE = 1, HEAD, HELP, FACT, LAYE, COMM, RETU, SBFA, RESE, MULT, DRAW, TWEL, SYIE };
  static constexpr char KEYWORDS[] = "GIVE HEAD HELP FACT LAYE COMM RETU SBFA RESE MULT DRAW TWEL SYIE $";
  static_assert(menu::ends(KEYWORDS, SYIE, "SYIE"));
  const menu::Frame frame = {"well#", "+++ILLEGAL COMMAND IN WELL+++", "+++ILLEGAL OR MISSING PARAMETERS IN WELL+++"};
  for (menu::Loop loop(frame);;) {
    loop.read([&layer] { mainBanner(layer); });
    int key = 0;
    if (!menu::match(KEYWORDS, key)) continue;

    ModeEnd end = ModeEnd::FLAGGED;
    bool entered = false;
    switch (key) {
      case GIVE:
        wells::lineState.lastLayers = 1;
        end = entryMode(Mode::GIVEN, layer, 1);
        entered = true;
        break;
      case HEAD:
        wells::lineState.lastLayers = 1;
        end = entryMode(Mode::HEAD, layer, 1);
        entered = true;
        break;
      case HELP: nv::showHelp("ZyWlIn.hlp"); break;
      case FACT: {
        float f = WLTABLE.FACTOR;
        PRGETR(f, 2);
        if (flagged()) break;
        // The shell reads discharges back divided by F: F must not be 0.
        if (f == 0.0f) {
          PARSESTATE.MISSING = LTRUE;
          PARSESTATE.ILLEGAL = LTRUE;
          break;
        }
        if (const int lost = f != WLTABLE.FACTOR ? wells::lostUnder(f) : 0) {
          io::messageSet(1, "+++THE DISCHARGE OF WELL" + fmt::iw(lost, 5) +
                                " DIVIDED BY THIS FACTOR LIES BEYOND THE RANGE");
          io::messageSet(2, "OF NUMBERS: THE WELL COULD NOT BE ENTERED UNDER IT; FACTOR NOT CHANGED+++");
          IOLINE(STREAM_ERROR, 2);
          break;
        }
        wells::putFactor(f);
        break;
      }
      case LAYE: aq::menuLayer(layer); break;
      case COMM: break;  // the banner lists the commands
      case RETU:
        SVINVALID();
        return;
      case SBFA:
        PRGETR(WLTABLE.SBFAREAD, 2);
        WLTABLE.SBFAR = WLTABLE.SBFAREAD * 0.5f * WLTABLE.SBBASE;
        break;
      case RESE:
        if (nv::isTrue(PRYESNO())) WLRESET();
        break;
      case MULT: {
        int m = wells::lineState.lastLayers;
        PRGETI(m, 2);
        if (nv::isTrue(PARSESTATE.ILLEGAL)) break;
        // A well needs at least one layer.
        if (m < 1) {
          PARSESTATE.MISSING = LTRUE;
          PARSESTATE.ILLEGAL = LTRUE;
          break;
        }
        wells::lineState.lastLayers = m;
        if (!wells::deepestLayerOk(layer, m)) break;
        end = entryMode(Mode::MULTI, layer, m);
        entered = true;
        break;
      }
      case DRAW: {
        int answer = 0;
        const int on = PRONOFF(answer, 2);
        if (!flagged()) WLTABLE.DRAW = on;
        break;
      }
      case TWEL:
        wells::lineState.lastLayers = 1;
        end = entryMode(Mode::TRANSIENT, layer, 1);
        entered = true;
        break;
      case SYIE: PRGETD(WLTABLE.DEFSYIELD, 2); break;
      default: break;
    }
    if (entered && end == ModeEnd::KEYWORD) loop.keep();
  }
}

}  // namespace nuvek
