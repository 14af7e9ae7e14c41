// The line-sink table, the LINE-SINK command that fills it from command
// lines, and its reset.
#include <cmath>
#include <cstring>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/command/common.h"
#include "engine/command/files.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/command/start.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/linesinks_internal.h"
#include "engine/solver/state.h"

namespace nuvek {

namespace {

// Every entry starts in layer 1 with a blank label, as after a reset.
constexpr void entriesAtStart(LsTable& t) {
  nv::fillAll(t.LAYER, 1);
  nv::blankFill(t.LABEL);
}

}  // namespace

NV_CONSTINIT LsTable LSTABLE = nv::startValues<LsTable>(entriesAtStart);

namespace {

constexpr const char* kIllegalParameters = "+++ILLEGAL OR MISSING PARAMETERS IN LINESINK+++";

// The keywords of the LINE-SINK menu, in the order of their list.
enum Keyword { GIVE = 1, HEAD, RESI, MRES, HELP, FCHA, COMM, RETU, RESE, LAYE, SBFA };
constexpr const char* kKeywords = "GIVE HEAD RESI MRES HELP FCHA COMM RETU RESE LAYE SBFA $";
static_assert(menu::ends(kKeywords, SBFA, "SBFA"));

using nv::flagged;

void setFlags() {
  PARSESTATE.MISSING = LTRUE;
  PARSESTATE.ILLEGAL = LTRUE;
}

std::string layerHead(int layer) { return "\\\\\\  Module=LINE-SINK; Layer=" + fmt::iw(layer, 4); }

void mainBanner(int layer) {
  io::messageSet(1, layerHead(layer) + "        Level=1    Routine=" + "INPUT        ///");
  io::messageSet(2, "<GIVEN><HEAD><RESISTANCE><MRESISTANCE><FCHANGE>(EL.NR.)");
  io::messageSet(3, "<LAYER>(NR)<HELP><RESET><RETURN><SBFAR>(R)");
  IOLINE(STREAM_MESSAGES, 3);
}

void kindBanner(int layer, int kind) {
  static const char* const titles[LSNKIND] = {"LINE-SINK GIVEN///", "LINE-SINK HEAD ///", "LS RESISTANCE ///",
                                              "LS MULTI-RESIST. ///"};
  static const char* const syntax[LSNKIND] = {
      "(X1,Y1, X2,Y2, EXTRACTION RATE)[[LABEL]]<COMMAND>", "(X1,Y1, X2,Y2, HEAD)[[LABEL]]<COMMAND>",
      "(X1,Y1, X2,Y2, RESISTANCE,HEAD,WIDTH)[[LABEL]]<COMMAND>",
      "(X1,Y1, X2,Y2, RES1,RES2,SEP HEAD,HEAD,WIDTH)[[LABEL]]<COMMAND>"};
  io::messageSet(1, layerHead(layer) + "        Level=1  Routine=" + titles[kind - 1]);
  io::messageSet(2, syntax[kind - 1]);
  IOLINE(STREAM_MESSAGES, 2);
}

// Element entry of a kind: true when it ended on a keyword line, which is
// then the current line.
bool elementEntry(int& layer, int kind) {
  for (;;) {
    kindBanner(layer, kind);
    pr::clearFlags();
    const char first = nv::readLineFirst();
    if (nv::isTrue(PRISLETTER(first))) {
      pr::clearFlags();
      return true;
    }
    LSADDLINE(layer, kind);
    pr::clearFlags();
  }
}

// FCHA n: new end points and head of head line-sink n of the layer. True
// when it ended on a keyword line. A missing or unreadable value raises both
// flags, so that the loop reports the parameters (not the command).
bool changeHead(int layer) {
  const int n = PRGETINT(2);
  if (flagged()) {
    setFlags();
    return false;
  }
  LSTABLE.LASTINT = n;
  if (n <= 0 || n > LSTABLE.NLIST[LSKHEAD - 1][layer - 1]) {
    ls::errorLine("+++HEAD SPECIFIED LINE-SINK NUMBER OUT OF RANGE+++");
    return false;
  }
  const int m = LSTABLE.LIST[LSKHEAD - 1][layer - 1][n - 1];
  kindBanner(layer, LSKHEAD);
  pr::clearFlags();
  const char first = nv::readLineFirst();
  if (nv::isTrue(PRISLETTER(first))) {
    pr::clearFlags();
    return true;
  }
  pr::clearFlags();
  int p = 1;
  std::complex<float> z1, z2;
  PRNEXTXYR(z1, p);
  PRNEXTXYR(z2, p);
  const float h = PRNEXTR(p);
  if (flagged()) {
    setFlags();
    return false;
  }
  // A segment of no length has no potential to give a head.
  if (!ls::validSegment(z1, z2)) {
    setFlags();
    return false;
  }
  ls::setGeometry(m, z1, z2);
  LSTABLE.HSTAR[m - 1] = h;
  aq::elementChanged();
  ls::forgetPhiCache();
  SVINVALID();
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared helpers
// ---------------------------------------------------------------------------

namespace ls {

std::string label(int n) {
  std::string s(LSTABLE.LABEL[n - 1], LSLABELLEN);
  for (char& c : s)
    if (c == '\0') c = ' ';
  return s;
}

bool validSegment(const std::complex<float>& z1, const std::complex<float>& z2) {
  const std::complex<float> d = z2 - z1;
  const double L = std::abs(std::complex<double>(d.real(), d.imag()));
  return L > 0.0 && std::isfinite(L) && std::isfinite(z1.real()) && std::isfinite(z1.imag());
}

void setGeometry(int n, const std::complex<float>& z1, const std::complex<float>& z2) {
  const int i = n - 1;
  LSTABLE.Z1[i] = z1;
  LSTABLE.Z2[i] = z2;
  LSTABLE.ZC[i] = (z1 + z2) * 0.5f;
  const std::complex<float> d = z2 - z1;
  LSTABLE.LENGTH[i] = static_cast<float>(std::abs(std::complex<double>(d.real(), d.imag())));
}

int count(int layer, int kind) {
  if (!isLayer(layer) || kind < 1 || kind > LSNKIND) return 0;
  return LSTABLE.NLIST[kind - 1][layer - 1];
}

int number(int layer, int kind, int i) { return LSTABLE.LIST[kind - 1][layer - 1][i - 1]; }

}  // namespace ls

// ---------------------------------------------------------------------------
// Reading one line-sink
// ---------------------------------------------------------------------------

void LSADDLINE(int& layer, int& kind) {
  if (!pr::wordExists(1) || nv::isTrue(PARSESTATE.BLANK)) return;
  if (kind < LSKGIVEN || kind > LSKMRES) return;
  LsTable& t = LSTABLE;
  if (t.COUNT >= LSMAX) {
    ls::errorLine("+++MAXIMUM NUMBER OF LINE-SINKS, " + fmt::iw(LSMAX, 4) + " EXCEEDED+++");
    return;
  }
  // Values after the end points, by kind: given rate; h*; c1 h* w;
  // c1 c2 hsep h* w.
  static const int nvalues[LSNKIND] = {1, 1, 3, 5};
  const int nv = nvalues[kind - 1];
  std::complex<float> z1, z2;
  float v[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  int labelWord = 0;
  if (pr::wordExists(3)) {
    int p = 1;
    PRNEXTXYR(z1, p);
    PRNEXTXYR(z2, p);
    for (int k = 0; k < nv; ++k) v[k] = PRNEXTR(p);
    labelWord = p;
  } else {
    // One line per group: X1 Y1 / X2 Y2 / the values as the kind groups
    // them; a flagged line ends the reading.
    static const int groups[LSNKIND][3] = {{1, 0, 0}, {1, 0, 0}, {2, 1, 0}, {2, 2, 1}};
    int p = 1;
    PRNEXTXYR(z1, p);
    if (!flagged()) {
      IOLINE(STREAM_INPUT, 1);
      PRTOKEN();
      p = 1;
      PRNEXTXYR(z2, p);
    }
    int k = 0;
    for (int g = 0; g < 3 && groups[kind - 1][g] > 0 && !flagged(); ++g) {
      IOLINE(STREAM_INPUT, 1);
      PRTOKEN();
      p = 1;
      for (int j = 0; j < groups[kind - 1][g]; ++j) v[k++] = PRNEXTR(p);
    }
    labelWord = 2;
  }
  if (flagged()) {
    ls::errorLine(kIllegalParameters);
    return;
  }
  // The conditions divide by the length (through the local coordinate), the
  // width and the resistances: none of them may be zero or negative.
  bool valid = ls::validSegment(z1, z2);
  if (kind == LSKRESI) valid = valid && v[0] > 0.0f && v[2] > 0.0f;
  if (kind == LSKMRES) valid = valid && v[0] > 0.0f && v[1] > 0.0f && v[4] > 0.0f;
  for (int k = 0; k < nv; ++k) valid = valid && std::isfinite(v[k]);
  if (!valid) {
    ls::errorLine(kIllegalParameters);
    return;
  }
  int L = layer;
  if (!ls::isLayer(L)) AQCLAMPLAYER(L);

  const int n = ++t.COUNT;
  const int i = n - 1;
  ls::setGeometry(n, z1, z2);
  t.LAYER[i] = L;
  t.LIST[kind - 1][L - 1][t.NLIST[kind - 1][L - 1]++] = n;
  t.SIGMA[i] = 0.0f;
  t.C1[i] = t.C2[i] = t.HSEP[i] = t.HSTAR[i] = t.WIDTH[i] = 0.0f;
  switch (kind) {
    case LSKGIVEN: t.SIGMA[i] = v[0]; break;
    case LSKHEAD: t.HSTAR[i] = v[0]; break;
    case LSKRESI:
      t.C1[i] = v[0];
      t.HSTAR[i] = v[1];
      t.WIDTH[i] = v[2];
      break;
    default:
      t.C1[i] = v[0];
      t.C2[i] = v[1];
      t.HSEP[i] = v[2];
      t.HSTAR[i] = v[3];
      t.WIDTH[i] = v[4];
      break;
  }
  if (pr::wordExists(labelWord)) {
    int found = LFALSE;
    char text[LSLABELLEN];
    int packed[4];
    PRGETLABEL(found, text, packed);
    if (nv::isTrue(found)) std::memcpy(t.LABEL[i], text, LSLABELLEN);
  }
  aq::elementChanged();
  ls::forgetPhiCache();
  SVINVALID();
}

// ---------------------------------------------------------------------------
// Reset and counts
// ---------------------------------------------------------------------------

void LSRESET() {
  // Once the convergence test has run it stays so; the command loop's memory
  // of FCHA and SBFA stays as well.
  nv::restartKeeping(LSTABLE, &LsTable::ITERATING, &LsTable::LASTINT, &LsTable::LASTREAL);
  entriesAtStart(LSTABLE);
  // Half the near-zone factor is 1.5 after a reset, 1.0 at start.
  LSTABLE.SBHALF = 1.5f;
  aq::resetCaches();
  SVRESET();
}

int LSCOUNT() { return LSTABLE.COUNT; }

int LSNEQN() {
  const int nlayers = std::min(AQNLAYERS(), LSMAXLAY);
  int n = 0;
  for (int L = 1; L <= nlayers; ++L)
    n += ls::count(L, LSKHEAD) + ls::count(L, LSKRESI) + ls::count(L, LSKMRES);
  return n;
}

// ---------------------------------------------------------------------------
// The LINE-SINK command
// ---------------------------------------------------------------------------

void LINESINK() {
  pr::clearFlags();
  int layer = MNACTLAYER();
  // The active layer may name a separating boundary: line-sinks need a layer.
  if (!ls::isLayer(layer)) AQCLAMPLAYER(layer);
  const menu::Frame frame = {"linesink#", "+++ILLEGAL COMMAND IN LINESINK+++", kIllegalParameters};
  for (menu::Loop loop(frame);;) {
    loop.read([&layer] { mainBanner(layer); });
    int key = 0;
    if (!menu::match(kKeywords, key)) continue;
    switch (static_cast<Keyword>(key)) {
      case GIVE:
      case HEAD:
      case RESI:
      case MRES:
        if (elementEntry(layer, key)) loop.keep();
        break;
      case HELP: nv::showHelp("ZyLsIn.hlp"); break;
      case FCHA:
        if (changeHead(layer)) loop.keep();
        break;
      case COMM: break;
      case RETU: return;
      case RESE:
        if (nv::isTrue(PRYESNO())) LSRESET();
        break;
      case LAYE: {
        int n = layer;
        PRGETI(n, 2);
        if (flagged()) {
          setFlags();
          break;
        }
        LSTABLE.LASTINT = n;
        AQCHKLAYER(n);
        layer = n;
        MNSETLAYER(n);
        break;
      }
      case SBFA: {
        const float r = PRGETREAL(2);
        if (flagged()) {
          setFlags();
          break;
        }
        LSTABLE.LASTREAL = r;
        LSTABLE.SBHALF = 0.5f * r;
        break;
      }
    }
  }
}

}  // namespace nuvek
