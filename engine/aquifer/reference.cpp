// The reference point of each layer: a point with a known head that fixes the
// constant of the layer's discharge potential, and the REFERENCE command that
// enters it.
#include <cstring>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/command/bridge.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/command/start.h"
#include "engine/solver/state.h"

namespace nuvek {

NV_CONSTINIT RfTable RFTABLE;

namespace {

using nv::isLayer;

// The layer check of the set-flag routines: a layer beyond the table is a
// programming error that stops the engine.
void checkTableLayer(int layer, const char* routine) {
  if (layer <= AQMAXLAY) return;
  char text[256];
  std::memset(text, ' ', sizeof text);
  const std::string message = std::string(" iLayer.gt.nRfMxL in ") + routine;
  std::memcpy(text, message.data(), message.size());
  GUFATAL(text, 256);
}

// Stores point and head of a layer; the layer's constant becomes 0 until the
// next solution.
void store(int layer, float x, float y, float head, int set) {
  const int i = layer - 1;
  RFTABLE.X[i] = x;
  RFTABLE.Y[i] = y;
  RFTABLE.HEAD[i] = head;
  RFTABLE.CONST[i] = 0.0f;
  RFTABLE.SET[i] = set;
  // The potential of the layer changes with its constant.
  aq::resetCaches();
}

void banner(int layer) {
  io::messageSet(1, "\\\\\\  Module=REFERENCE;      Layer=  " + fmt::iw(layer, 4) + "  Level=1    " +
                "Routine=INPUT        ///");
  io::messageSet(2, "(XREF,YREF,HEADREF)<HELP><LAYER>(I)");
  IOLINE(STREAM_MESSAGES, 2);
}

}  // namespace

// ---------------------------------------------------------------------------
// Accessors
// ---------------------------------------------------------------------------

void PutRfPoint(const int& layer, const double& head, const dcomplex& z, const int& set) {
  if (!isLayer(layer)) return;
  store(layer, static_cast<float>(z.real()), static_cast<float>(z.imag()), static_cast<float>(head), set);
  SVINVALID();
}

void GetRfPoint(const int& layer, double& head, dcomplex& z, int& set) {
  if (!isLayer(layer)) {
    head = 0.0;
    z = {0.0, 0.0};
    set = LFALSE;
    return;
  }
  const int i = layer - 1;
  head = RFTABLE.HEAD[i];
  z = {RFTABLE.X[i], RFTABLE.Y[i]};
  set = RFTABLE.SET[i];
}

int GetRfLayer() { return RFTABLE.CURITEM; }
void PutRfLayer(const int& item) { RFTABLE.CURITEM = item; }

void GetRfConst(scomplex& c, const int& layer, const scomplex&) {
  c = {isLayer(layer) ? RFTABLE.CONST[layer - 1] : 0.0f, 0.0f};
}

float GetRfHeadS(const int& layer) { return isLayer(layer) ? RFTABLE.HEAD[layer - 1] : 0.0f; }
double GetRfHead(const int& layer) { return GetRfHeadS(layer); }
int GetRfCount() { return AQNLAYERS(); }

int LfRfSet(const int& layer) {
  checkTableLayer(layer, "LfRfSet");
  return layer >= 1 ? RFTABLE.SET[layer - 1] : LFALSE;
}

void PutRfSet(const int& layer, const int& set) {
  checkTableLayer(layer, "PutRfSet");
  if (layer >= 1) RFTABLE.SET[layer - 1] = set;
}

void ResetRf() {
  for (int i = 0; i < AQMAXLAY; ++i) {
    RFTABLE.X[i] = RFTABLE.Y[i] = 0.0f;
    RFTABLE.HEAD[i] = 0.0f;
    RFTABLE.CONST[i] = 0.0f;
    RFTABLE.SET[i] = LFALSE;
  }
  RFTABLE.CURITEM = -1;
  aq::resetCaches();
}

// ---------------------------------------------------------------------------
// The REFERENCE command
// ---------------------------------------------------------------------------

void REFERENCE(int& backToMain) {
  backToMain = LFALSE;
  int layer = MNACTLAYER();
  pr::clearFlags();
  enum Key { LAYE = 1, RETU };
  static constexpr char KEYWORDS[] = "LAYE RETU $";
  static_assert(menu::ends(KEYWORDS, RETU, "RETU"));
  const menu::Frame frame = {"reference#", "+++ILLEGAL COMMAND IN REFERENCE+++",
                             "+++ILLEGAL OR MISSING PARAMETERS IN REFERENCE+++"};
  for (menu::Loop loop(frame);;) {
    loop.read([&layer] { banner(layer); });
    if (!pr::wordExists(1) || nv::isTrue(PARSESTATE.BLANK)) continue;  // blank or comment line
    char first = ' ';
    PRGETCHAR(first, 1);
    if (nv::isTrue(PARSESTATE.ILLEGAL)) continue;
    if (!nv::isTrue(PRISLETTER(first))) {
      // A reference point for the module's layer: X Y HEAD.
      scomplex point;
      PRGETXYR(point, 1);
      const float head = PRGETREAL(3);
      if (nv::isTrue(PARSESTATE.ILLEGAL)) continue;
      // The layer may name a separating boundary or lie below the model:
      // the layer check clamps it to a layer, adding layers down to it.
      if (layer < 1 || layer > AQNLAYERS()) AQCHKLAYER(layer);
      store(layer, point.real(), point.imag(), head, LTRUE);
      RFTABLE.CURITEM = -1;
      if (layer != AQMAXLAY) ++layer;
      AQCLAMPLAYER(layer);
      SVINVALID();
      continue;
    }
    int key = 0;
    if (!menu::match(KEYWORDS, key)) {
      if (nv::isTrue(PARSESTATE.BLANK) || nv::isTrue(PARSESTATE.MISSING)) continue;
      // A word of another menu: the main menu matches the same line again.
      PARSESTATE.ILLEGAL = LFALSE;
      backToMain = LTRUE;
      return;
    }
    if (key == RETU) return;
    if (key == LAYE) aq::menuLayer(layer);
  }
}

}  // namespace nuvek
