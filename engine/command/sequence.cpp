// The family sequence: every routine that addresses all modules at once, each
// from one table of the modules' entry points in its fixed order.
#include "engine/command/sequence.h"

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"
#include "engine/areas/aquitards.h"
#include "engine/areas/areas.h"
#include "engine/check/check.h"
#include "engine/command/bridge.h"
#include "engine/command/entry.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/modelstate.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/density/density.h"
#include "engine/elements/doublets.h"
#include "engine/elements/droots.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/superblocks.h"
#include "engine/elements/wells.h"
#include "engine/output/draw.h"
#include "engine/output/map.h"
#include "engine/solver/solver.h"
#include "engine/trace/trace.h"
#include "engine/varel/varel.h"
#include "engine/warel/besselwells.h"
#include "engine/warel/warel.h"

namespace nuvek {

namespace seq {

using Action = void (*)();
using LayerAction = void (*)(int& layer);
using ItemAction = void (*)(int& item);

// One piece of the model in the reset of the whole model (RESE), and what a
// read of a solution file does with it before the records overwrite what
// they carry: the same reset, one without RESE's words, or none (the read
// keeps it: a setting of the program, not of the model).
struct ModelReset {
  Action rese;
  Action read;
};

constexpr ModelReset both(Action reset) { return {reset, reset}; }
constexpr ModelReset readKeeps(Action reset) { return {reset, nullptr}; }

// Where the user works as in a new model: layer 1, with RESE's question
// when the model has no layer, and the upper boundary for leakage, with its
// message.
void workAtModelStart() {
  int one = 1;
  MNSETLAYER(one);
  int upper = LTRUE;
  MNLEAKBNDSET(upper);
}

// The reset of the whole model, in its order. The tracing settings' reset
// is TRACE's RESE as well, where the tracer's copies of the model must
// stay: the whole model's reset forgets them apart.
//
// A read of a solution file replaces the model: before its records
// overwrite what they carry, it runs every reset of the model here, so that
// nothing of the model held before stays where no record reaches (the
// active layer, layers beyond the file's, entries past its counts, the
// density layers' switches, the solver's and the tracer's copies of the
// model). What these resets set apart from the start values, the records
// carry. What a read keeps is marked here: the drawing and grid defaults,
// the background map and the tracing settings. A module that lands takes
// its row here.
constexpr ModelReset kResets[] = {
    {workAtModelStart, cmd::workAtModelStartQuietly},
    readKeeps(PLDEFAULTS), readKeeps(MPRESET), both(AQRESET),    both(ATRESET),         both(BNRESET),
    both(GVRESET),         both(ResetRf),      both(WLRESET),    both(LSRESET),         both(ARRESET),
    both(BWRESET),         both(DRRESET),      both(DBRESET),    both(SVRESETALL),      readKeeps(TRRESET),
    both(tr::forgetModel), both(CURESET),      both(STRESET),    both(VARESET),         both(SBRESET),
    both(WARESET),         both(VDRESET),
};

// The current item (a layer number) handed to every module that keeps one.
constexpr ItemAction kBroadcast[] = {
    [](int& v) { AQSETCURRENT(v); },
    [](int& v) { PutRfLayer(v); },
    WLSETCUR,
    [](int& v) { BNSETCURRENT(v); },
    ATSETCUR,
    VASETLAYER,
    [](int& v) { CUSETLAYER(v); },
    [](int& v) { CUSETSTRLINK(v); },
    DBSETLAYER,
    VDSETLAYER,
    WASETLAYER,
};

// One step of drawing the model: the shell's marker code that announces the
// module (0: none) and the module's drawing routine.
struct DrawStep {
  int marker;
  LayerAction draw;
};

constexpr DrawStep kDrawing[] = {
    {6, [](int& l) { GVDRAWPONDS(l); }},
    {9, WLDRAW},
    {4, LSDRAW},
    {5, ARDRAW},
    {16, WADRAW},
    {0, BWDRAW},
    {7, DRDRAW},
    {13, DBDRAW},
    {12, CUDRAW},
    {0, [](int&) { STDRAW(); }},
    {10, VADRAW},
    {17, SVDRAWCOINC},
    {18, [](int&) { SBDRAW(); }},
    {14, [](int& l) { AQDRAW(l); }},
    {11, ATDRAW},
    {8, [](int&) { BNDRAWALL(); }},
};

// The summaries of CHECK SUMM (the aquitards' twice, first and last).
constexpr Action kSummaries[] = {ATSUMM, GVSUMM, WLSUMM, LSSUMM, ARSUMM, DRSUMM,
                                 DBSUMM, CUSUMM, WASUMM, ATSUMM, VASUMM};

// The control-point listings of CHECK CONT, each over every layer and
// element (selector 0).
constexpr Action kControlListings[] = {
    RFCNTRL,
    [] { int s = 0; WLCNTRL(s); },
    [] { int s = 0; LSCNTRL(s); },
    [] { int s = 0; ARCNTRL(s); },
    [] { int s = 0; DRCNTRL(s); },
    [] { int s = 0; DBCNTRL(s); },
    [] { int s = 0; CUCNTRL(s); },
    [] {
      int s = 0, unused = 0;
      float value = 0.0f;
      VACHKCTRLSGL(s, unused, value);
    },
    [] { int s = 0; ATCNTRL(s); },
};

// The families that stand on polygons of the polygon store: each element
// keeps its polygon's number and reads the polygon's sides, so the store may
// not be emptied under it. Each row: the family's name, whether it has such
// elements now, and what it forgets of its chosen polygon when the store is
// emptied (null: nothing chosen is kept apart from the elements).
struct PolygonUser {
  const char* name;
  bool (*inUse)();
  Action forget;
};

bool measuredHeadsOnPolygons() {
  for (int g = 0; g < MHEADS.NGROUPS; ++g)
    if (MHEADS.GPOLY[g] > 0) return true;
  return false;
}

constexpr PolygonUser kPolygonUsers[] = {
    {"AQUIFER ZONES", [] { return AQZONES.NZONES > 0; }, nullptr},
    {"MEASURED-HEAD GROUPS", measuredHeadsOnPolygons, nullptr},
    {"AQUITARD POLYGONS", [] { return !nv::isTrue(ATNOPOLY()); }, nullptr},
    {"VARIABLE-STRENGTH AREA ELEMENTS", [] { return !nv::isTrue(VAISNOCONT()); }, nullptr},
    {"WELL-AREA ELEMENTS", [] { return WARELTAB.nbw > 0; },
     [] {
       WAMODULE.poly = 0;
       WAMODULE.polySet = LFALSE;
     }},
};

bool layerReady(int layer) { return nv::isTrue(LfRfSet(layer)) && nv::isTrue(AQLAYERINIT(layer)); }

}  // namespace seq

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
  for (const seq::DrawStep& step : seq::kDrawing) {
    if (step.marker != 0) GUNOOP(step.marker);
    step.draw(layer);
  }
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
  for (const seq::ModelReset& r : seq::kResets) r.rese();
}

void seq::resetForRead() {
  for (const ModelReset& r : kResets)
    if (r.read != nullptr) r.read();
}

void MNBROADCAST(int& value) {
  for (seq::ItemAction set : seq::kBroadcast) set(value);
}

void seq::summaries() {
  for (Action summary : kSummaries) summary();
}

void seq::controlListings() {
  for (Action listing : kControlListings) listing();
}

std::vector<std::string> seq::polygonUsers() {
  std::vector<std::string> names;
  for (const PolygonUser& u : kPolygonUsers)
    if (u.inUse()) names.emplace_back(u.name);
  return names;
}

void seq::forgetChosenPolygons() {
  for (const PolygonUser& u : kPolygonUsers)
    if (u.forget != nullptr) u.forget();
}

void MNPRESOLVE() {
  GUMODELFROMGUI();
  GULOADGRIDRA();
}

int MNLAYERSREADY(int& report) {
  const int n = AQNLAYERS();
  int layer = 1;
  while (layer <= n && seq::layerReady(layer)) ++layer;
  if (layer > n) return LTRUE;
  if (nv::isTrue(report)) {
    io::messageSet(1, "+++LAYER " + fmt::iw(layer, 2) + " HAS NOT BEEN INITIALIZED: SOLUTION ATTEMPT CANCELLED+++");
    io::messageSet(2,
                   "+++ENTER REFERENCE POINT AND/OR GLOBAL AQUIFER PROPERTIES FOR LAYER " + fmt::iw(layer, 2) + "+++");
    IOLINE(STREAM_ERROR, 2);
  }
  return LFALSE;
}

int MNFIRSTUNREADY() {
  const int n = AQNLAYERS();
  for (int layer = 1; layer <= n; ++layer) {
    if (!seq::layerReady(layer)) return layer;
  }
  return n + 2;
}

}  // namespace nuvek
