// The model state and the routines that address all modules at once.
#include "engine/command/modelstate.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/bridge.h"
#include "engine/command/entry.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/parse.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/droots.h"
#include "engine/elements/doublets.h"
#include "engine/elements/superblocks.h"
#include "engine/areas/areas.h"
#include "engine/areas/aquitards.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/varel/varel.h"
#include "engine/warel/warel.h"
#include "engine/warel/besselwells.h"
#include "engine/density/density.h"
#include "engine/trace/trace.h"
#include "engine/output/draw.h"
#include "engine/output/map.h"
#include "engine/solver/solver.h"
#include "engine/elements/wells.h"

ModelState MODELSTATE = {
    0.0,     // TIME
    1.0,     // TIME2
    0.0,     // SAVEDTIME
    LFALSE,  // TRANSIENT
    {},      // TIMEFILE (blank-filled below)
    8,       // TIMEFILELEN
    LTRUE,   // TIMEFILEDFLT
    1,       // LAYER
    LTRUE,   // UPPER
    LTRUE,   // USA
    0,       // NSTEPS
    0,       // ISTEP
    0.0,     // TSTEP
    0,       // EVALCOUNT
};

namespace {

struct BlankTimeFile {
  BlankTimeFile() { std::memset(MODELSTATE.TIMEFILE, ' ', sizeof MODELSTATE.TIMEFILE); }
} g_blankTimeFile;


}  // namespace

int MNUSAFLAG() { return MODELSTATE.USA; }
int MNACTLAYER() { return MODELSTATE.LAYER; }
int MNUPPERFLAG() { return MODELSTATE.UPPER; }
int MNLEAKBOUND() { return LTEST(MODELSTATE.UPPER) ? MODELSTATE.LAYER : MODELSTATE.LAYER + 1; }

void MNSETLAYER(int& layer) {
  int ask = LTRUE;
  int notify = LTRUE;
  MNSETLAYERQ(layer, ask, notify);
}

void MNSETLAYERQ(int& layer, int& ask, int& notify) {
  int n = layer;
  if (n == MODELSTATE.LAYER) return;
  // Every module indexes its per-layer tables with the active layer, so a
  // number below 1 is refused and the active layer kept.
  if (n < 1) {
    IOMESSAGE(STREAM_ERROR, "+++LAYER NUMBER MUST BE 1 OR MORE; ACTIVE LAYER REMAINS " + FMTI(MODELSTATE.LAYER, 2) +
                              "+++");
    return;
  }
  if (n > AQNLAYERS()) {
    bool add = true;
    if (LTEST(ask)) {
      IOMESSAGE(STREAM_MESSAGES, "YOU ARE ATTEMPTING TO ADD A NEW LAYER (NUMBER " + FMTI(n, 2) + ") TO THE MODEL...");
      add = LTEST(PRYESNO());
      if (add) {
        MSGSET(1, "LAYER CHANGED TO " + FMTI(n, 2) + "; PLEASE SPECIFY PROPERTIES FOR THIS NEW LAYER IN THE");
        MSGSET(2, "AQUIFER AND REFERENCE MODULES");
        IOLINE(STREAM_MESSAGES, 2);
      } else {
        IOMESSAGE(STREAM_MESSAGES,
                "LAYER CHANGE CANCELLED, ACTIVE AQUIFER RESTORED TO LAYER " + FMTI(MODELSTATE.LAYER, 2));
        n = MODELSTATE.LAYER;
      }
    }
    if (add) {
      n = AQCHKLAYER(n);
      int report = LFALSE;
      int lower = LFALSE;
      AQCHKSTACK(report, lower);
    }
  }
  if (n != MODELSTATE.LAYER) {
    MODELSTATE.LAYER = n;
    if (LTEST(notify)) GULAYERCHANGED();
  }
}

void MNLEAKBNDSET(int& upper) {
  int notify = LTRUE;
  MNLEAKBNDSETQ(upper, notify);
}

void MNLEAKBNDSETQ(int& upper, int& notify) {
  if (LTEST(PARSESTATE.ILLEGAL)) return;
  const bool up = LTEST(upper);
  const char* which = up ? "UPPER" : "LOWER";
  if (up != LTEST(MODELSTATE.UPPER)) {
    MODELSTATE.UPPER = LOGICAL(up);
    IOMESSAGE(STREAM_MESSAGES, std::string(which) + " BOUNDARY OF AQUIFER SET FOR LEAKAGE COMPUTATION");
    if (LTEST(notify)) GULAYERCHANGED();
  } else {
    IOMESSAGE(STREAM_MESSAGES, std::string(which) + " BOUNDARY OF AQUIFER ALREADY SET FOR LEAKAGE COMPUTATION");
  }
}

double MNSETTIME(double& t) {
  const double old = MODELSTATE.TIME;
  MODELSTATE.SAVEDTIME = MODELSTATE.TIME;
  MODELSTATE.TIME = t;
  return old;
}

void MNRESTTIME() { MODELSTATE.TIME = MODELSTATE.SAVEDTIME; }

double MNSETTIMES(float& t) {
  double d = t;
  return MNSETTIME(d);
}

double MNSWAPTIMES(float& t) { return MNSETTIMES(t); }

double MNGETTIME() { return MODELSTATE.TIME; }
float MNGETTIMES() { return static_cast<float>(MODELSTATE.TIME); }
float MNGETTIME2S() { return static_cast<float>(MODELSTATE.TIME2); }

double MNNEXTSTEP(int& step) {
  MODELSTATE.ISTEP = step;
  MODELSTATE.TRANSIENT = LTRUE;
  MODELSTATE.TIME = MODELSTATE.TIME + MODELSTATE.TSTEP;
  return MODELSTATE.TIME;
}

int MNISTRANSIENT() { return MODELSTATE.TRANSIENT; }
double MNGETTSTEP() { return MODELSTATE.TSTEP; }
void MNSETTSTEP(double& length) { MODELSTATE.TSTEP = length; }
int MNGETNSTEPS() { return MODELSTATE.NSTEPS; }
float MNTIMESCALE() { return 1.0f; }
void MNSETNSTEPS(int& n) { MODELSTATE.NSTEPS = n; }
int MNGETISTEP() { return MODELSTATE.ISTEP; }
void MNSETISTEP(int& step) { MODELSTATE.ISTEP = step; }

void MNSETTIMEFILE(int& length, const char* text) {
  MODELSTATE.TIMEFILEDFLT = LFALSE;
  const int n = std::clamp(length, 0, 256);
  if (n > 0) {
    std::memset(MODELSTATE.TIMEFILE, ' ', sizeof MODELSTATE.TIMEFILE);
    std::memcpy(MODELSTATE.TIMEFILE, text, n);
  }
  MODELSTATE.TIMEFILELEN = n;
}

void MNGETTIMEFILE(int& length, char* text) {
  length = MODELSTATE.TIMEFILELEN;
  if (LTEST(MODELSTATE.TIMEFILEDFLT)) {
    static const char dflt[] = "dflttmfn";
    const int n = std::clamp(MODELSTATE.TIMEFILELEN, 0, 8);
    std::memcpy(MODELSTATE.TIMEFILE, dflt, n);
  }
  std::memcpy(text, MODELSTATE.TIMEFILE, 256);
}

int MNEVALCOUNT() { return MODELSTATE.EVALCOUNT; }
float MNRVAL(float& x) { return x; }

int MNNWELLS() { return WLNGIVEN() + WLNHEAD() + WLNTRANS() + WLNMULTI(); }
int MNNLINEELEM() { return LSCOUNT() + TRNDROOTS() + TRNZONESIDES(); }
int MNNTRACEELEM() { return TRNCUELEM(); }

void MNDRAWALL(int& layer) {
  int one = 1;
  int twelve = 12;
  GUNOOP(19);
  PLPENCOLOR(one);
  PLLINETYPE(one);
  PLSETATTR(one);
  PLTEXTSIZE(one);
  GUNOOP(6);
  GVDRAWPONDS(layer);
  GUNOOP(9);
  WLDRAW(layer);
  GUNOOP(4);
  LSDRAW(layer);
  GUNOOP(5);
  ARDRAW(layer);
  GUNOOP(16);
  WADRAW(layer);
  BWDRAW(layer);
  GUNOOP(7);
  DRDRAW(layer);
  GUNOOP(13);
  DBDRAW(layer);
  GUNOOP(12);
  CUDRAW(layer);
  STDRAW();
  GUNOOP(10);
  VADRAW(layer);
  GUNOOP(17);
  SVDRAWCOINC(layer);
  GUNOOP(18);
  SBDRAW();
  GUNOOP(14);
  AQDRAW(layer);
  GUNOOP(11);
  ATDRAW(layer);
  GUNOOP(8);
  BNDRAWALL();
  GUNOOP(19);
  PLSETPEN(twelve);
}

void MNSECTIONDRAW(int& first, int& last, float& x1, float& y1, float& x2, float& y2, int& base, int& dataBase,
                   int& top, int& waterTable, int& reverse) {
  int one = 1;
  int twelve = 12;
  PLPENCOLOR(one);
  PLLINETYPE(one);
  PLTEXTSIZE(one);
  AQSECTION(first, last, x1, y1, x2, y2, base, dataBase, top, waterTable, reverse);
  PLSETPEN(twelve);
}

void MNRESETALL() {
  int one = 1;
  MNSETLAYER(one);
  int upper = LTRUE;
  MNLEAKBNDSET(upper);
  PLDEFAULTS();
  MPRESET();
  AQRESET();
  ATRESET();
  BNRESET();
  GVRESET();
  ResetRf();
  WLRESET();
  LSRESET();
  ARRESET();
  BWRESET();
  DRRESET();
  DBRESET();
  SVRESETALL();
  TRRESET();
  CURESET();
  STRESET();
  VARESET();
  SBRESET();
  WARESET();
  VDRESET();
}

void MNBROADCAST(int& value) {
  AQSETCURRENT(value);
  PutRfLayer(value);
  WLSETCUR(value);
  BNSETCURRENT(value);
  ATSETCUR(value);
  VASETLAYER(value);
  CUSETLAYER(value);
  CUSETSTRLINK(value);
  DBSETLAYER(value);
  VDSETLAYER(value);
  WASETLAYER(value);
}

void MNPRESOLVE() {
  GUMODELFROMGUI();
  GULOADGRIDRA();
}

namespace {
bool layerReady(int layer) { return LTEST(LfRfSet(layer)) && LTEST(AQLAYERINIT(layer)); }
}  // namespace

int MNLAYERSREADY(int& report) {
  const int n = AQNLAYERS();
  int layer = 1;
  while (layer <= n && layerReady(layer)) ++layer;
  if (layer > n) return LTRUE;
  if (LTEST(report)) {
    MSGSET(1, "+++LAYER " + FMTI(layer, 2) + " HAS NOT BEEN INITIALIZED: SOLUTION ATTEMPT CANCELLED+++");
    MSGSET(2, "+++ENTER REFERENCE POINT AND/OR GLOBAL AQUIFER PROPERTIES FOR LAYER " + FMTI(layer, 2) + "+++");
    IOLINE(STREAM_ERROR, 2);
  }
  return LFALSE;
}

int MNFIRSTUNREADY() {
  const int n = AQNLAYERS();
  for (int layer = 1; layer <= n; ++layer) {
    if (!layerReady(layer)) return layer;
  }
  return n + 2;
}
