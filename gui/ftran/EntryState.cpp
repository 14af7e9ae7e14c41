// Engine wrappers: the entry, the gateways, the model state, the change marks,
// the switches, the limits and the counts.
#include "gui/ftran/FortranRoutines.h"

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"
#include "engine/areas/aquitards.h"
#include "engine/command/entry.h"
#include "engine/command/lutable.h"
#include "engine/command/modelstate.h"
#include "engine/command/queries.h"
#include "engine/command/sequence.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/curvilinear/strings.h"
#include "engine/density/density.h"
#include "engine/elements/doublets.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/wells.h"
#include "engine/numeric/numeric.h"
#include "engine/output/draw.h"
#include "engine/output/grid.h"
#include "engine/trace/trace.h"
#include "engine/varel/va_internal.h"
#include "engine/varel/varel.h"
#include "engine/warel/warel.h"
#include "gui/ftran/Check.h"
#include "gui/ftran/convert.h"

using namespace nuvek;
using aem::ftran::Set;
using aem::ftran::Word;

// ---------------------------------------------------------------------------
// Entry and gateways
// ---------------------------------------------------------------------------

void FTRANblascore(char** argv) { nm::useCpuBlasCore(argv); }

void FTRANhelpbesideprogram() { lu::helpBesideProgram(); }

void FTRANguisetup(bool setup, bool initialize) {
  // Set-up and initialise at once is a programming error of the caller: the
  // check fails before the engine is entered. A report handler that returns
  // lets set-up win.
  AEM_CHECK(!(setup && initialize));
  // The mode passed to GUENTRY is 1 for setup, 2 for initialize alone and 0 when both flags are
  // false. Because setup is tested first, the order of the two tests decides the outcome if the
  // check above returns.
  int mode = setup ? 1 : (initialize ? 2 : 0);
  GUENTRY(mode);
}

void FTRANtrace() { GUTRACE(); }
void FTRANtracecur() { GUTRACECUR(); }
void FTRANtracesec() { GUTRACESEC(); }

// Callers keep the three contour levels as doubles while GUCONTOUR2 works on floats, so they
// travel through float locals and are copied back afterwards. All seven pointers are dereferenced
// without a test and must be valid. The write-back is unconditional: a double that a float cannot
// hold exactly comes back rounded even if the engine leaves it alone, so 0.1 returns as about
// 0.100000001.
void FTRANcontour(int* automatic, int* levels, double* first, double* increment, double* last, int* status,
                  int* mode) {
  float f = static_cast<float>(*first);
  float d = static_cast<float>(*increment);
  float l = static_cast<float>(*last);
  // The floats f, d and l are named variables because their values after this call are what the
  // caller receives. The copies back must therefore stay below it.
  GUCONTOUR2(*automatic, *levels, f, d, l, *status, *mode);
  *first = f;
  *increment = d;
  *last = l;
}

void FTRANatarrays(int* flag) { GUATARRAYS(*flag); }
void FTRANvaarrays() { GUVAARRAYS(); }
void FTRANwaalloc() { GUWAALLOC(); }
void FTRANvddefaults() { GUVDDEFAULTS(); }
void FTRANgridxfer() { GULOADGRIDRA(); }
void FTRANsendgridwin() { GUSENDGRIDWIN(); }
void FTRANguempty() { GUEMPTY(); }

// ---------------------------------------------------------------------------
// Model state
// ---------------------------------------------------------------------------

int FTRANmnactlayer() { return MNACTLAYER(); }

// The two flags are turned into engine words held in locals, so nothing the call does to a or n
// reaches the caller's bools. The layer is passed as the caller's own int, without a copy or a
// range check here.
void FTRANmnsetlayerq(int* layer, bool* ask, bool* notify) {
  int a = Word(ask);
  int n = Word(notify);
  MNSETLAYERQ(*layer, a, n);
}

void FTRANmnleakbndsetq(bool* upper, bool* notify) {
  int u = Word(upper);
  int n = Word(notify);
  MNLEAKBNDSETQ(u, n);
}

bool FTRANmnupperflag() { return Set(MNUPPERFLAG()); }
// Keeps the low byte of the engine's word, so the result lies in 0 to 255: an engine value of 256
// would come back as 0 and -1 as 255. The number itself is returned, unlike the upper flag above,
// which is reduced to a bool.
int FTRANmnleakbound() { return MNLEAKBOUND() & 0xFF; }
int FTRANaqnlayers() { return AQNLAYERS(); }

bool FTRANmnlayersready(bool* print) {
  int p = Word(print);
  return Set(MNLAYERSREADY(p));
}

int FTRANmnfirstuninit() { return MNFIRSTUNREADY(); }
bool FTRANaqchkstack(const int* markEntered, const int* shellForm) { return Set(AQCHKSTACK(*markEntered, *shellForm)); }

// ---------------------------------------------------------------------------
// Change marks
// ---------------------------------------------------------------------------

bool FTRANaqgetcurrent() { return Set(AQGETCURRENT()); }
// The setters in this group pass the caller's int on unchanged, while the getters reduce the mark
// to a bool. Reading a mark and putting it back can thus restore two states at most, not an
// arbitrary integer.
void FTRANaqsetcurrent(const int* value) { AQSETCURRENT(*value); }
bool FTRANbngetcurrent() { return Set(BNGETCURRENT()); }
void FTRANbnsetcurrent(const int* value) { BNSETCURRENT(*value); }
bool FTRANgetrflayer() { return Set(GetRfLayer()); }
void FTRANputrflayer(const int* value) { PutRfLayer(*value); }
bool FTRANwlgetcur() { return Set(WLGETCUR()); }
void FTRANwlsetcur(int* value) { WLSETCUR(*value); }
double FTRANwlfactor() { return wells::factor(); }
// Takes no argument: 1 is the one factor that can be stored through this wrapper.
void FTRANwlunitfactor() { wells::putFactor(1.0f); }
bool FTRANdbgetlayer() { return Set(DBGETLAYER()); }
void FTRANdbsetlayer(int* value) { DBSETLAYER(*value); }
bool FTRANcugetlayer() { return Set(CUGETLAYER()); }
// Unlike most setters here, this one and FTRANcusetstrlink hand the engine's int result back, so a
// caller can act on it.
int FTRANcusetlayer(int* value) { return CUSETLAYER(*value); }
bool FTRANcugetstrlink() { return Set(CUGETSTRLINK()); }
int FTRANcusetstrlink(int* value) { return CUSETSTRLINK(*value); }
bool FTRANatgetcur() { return Set(ATGETCUR()); }
void FTRANatsetcur(int* value) { ATSETCUR(*value); }
bool FTRANvagetlayer() { return Set(VAGETLAYER()); }
void FTRANvasetlayer(int* value) { VASETLAYER(*value); }
bool FTRANwagetlayer() { return Set(WAGETLAYER()); }
void FTRANwasetlayer(int* value) { WASETLAYER(*value); }
bool FTRANvdgetlayer() { return Set(VDGETLAYER()); }
void FTRANvdsetlayer(int* value) { VDSETLAYER(*value); }
bool FTRANgrgetstate() { return Set(GRGETSTATE()); }
void FTRANgrsetstate(int* value) { GRSETSTATE(*value); }

// ---------------------------------------------------------------------------
// Switches
// ---------------------------------------------------------------------------

int FTRANplgetauto() { return PLGETAUTOCLEAR(); }
// Takes a bool and converts it to an engine word, whereas the matching getter returns the engine's
// int as it stands.
void FTRANplsetauto(bool* on) {
  int w = Word(on);
  PLSETAUTOCLEAR(w);
}
int FTRANiogetoverwrite() { return IOGETOVERWRITE(); }
void FTRANiosetoverwrite(bool* on) { IOSETOVERWRITE(Word(on)); }
// The answer comes from a GR routine, although the wrapper carries the pl prefix.
bool FTRANplgetfitw() { return Set(GRGETFITW()); }
bool FTRANtrcursoron() { return Set(TRCURSORON()); }

// ---------------------------------------------------------------------------
// Limits
// ---------------------------------------------------------------------------

int FTRANaqmaxlayers() { return AQMAXLAYERS(); }
int FTRANaqmaxzones() { return AQMAXZONES(); }
// Items are points to the engine; FTRANaqnitems counts in the same unit, so the two can be
// compared.
int FTRANaqmaxitems() { return AQMAXPOINTS(); }
int FTRANbnmaxpoly() { return BNMAXPOLY(); }
int FTRANbnmaxsides() { return BNMAXSIDES(); }
int FTRANwlmaxwells() { return WLMAXWELLS(); }
int FTRANarmaxarels() { return ARMAXARELS(); }
int FTRANatmaxpts() { return ATMAXPTS(); }
int FTRANatmaxpoly() { return ATMAXPOLY(); }
int FTRANatmaxtab() { return ATMAXTAB(); }
// ATMAXSIDES is a value, not a function like its neighbours, hence no parentheses.
int FTRANatmaxsides() { return ATMAXSIDES; }
int FTRANvamaxvarels() { return VAGETMAXVAREL(); }
int FTRANvamaxpoly() { return VAGETMAXCONT(); }
int FTRANvamaxnodes() { return VAGETMAXNODES(); }
int FTRANvamaxsides() { return VAGETMAXSIDES(); }
int FTRANvamaxpairs() { return VAGETMAXPAIRS(); }
int FTRANcumaxbcpts() { return CUMAXDATAPOINTS(); }
int FTRANcumaxstr() { return CUMAXSTRINGS(); }
int FTRANcumaxnodes() { return CUMAXNODES(); }
// The geometry strings share the curvilinear limits: 250 strings, 2500 nodes.
int FTRANstmaxstr() { return CUMAXSTR(); }
// CUMAXSTR and CUMAXEL are different names from the CUMAXSTRINGS and CUMAXNODES behind the cu
// wrappers, so a change to a limit has to be followed through both pairs.
int FTRANstmaxnodes() { return CUMAXEL(); }
int FTRANwamaxsystem() { return WAMAXSYSTEM(); }

// ---------------------------------------------------------------------------
// Counts
// ---------------------------------------------------------------------------

int FTRANbncount() { return BNNPOLY(); }
int FTRANaqnitems() { return AQNPOINTS(); }
int FTRANgvnponds() { return GVNPONDS(); }
int FTRANwlngiven() { return WLNGIVEN(); }
int FTRANwlnhead() { return WLNHEAD(); }
int FTRANwlntrans() { return WLNTRANS(); }
int FTRANwlnmulti() { return WLNMULTI(); }
int FTRANlscount() { return LSCOUNT(); }
int FTRANdbcount() { return DBCOUNT(); }
int FTRANarngiven() { return ARNGIVEN(); }
int FTRANarnres() { return ARNRESI(); }
int FTRANarnmres() { return ARNMRES(); }
int FTRANarnleaky() { return ARNLEAKY(); }
int FTRANatnrres() { return ATNRRES(); }
int FTRANatnlres() { return ATNLRES(); }
int FTRANatnfhea() { return ATNFHEA(); }
int FTRANatnmres() { return ATNMRES(); }
int FTRANatnmfhe() { return ATNMFHE(); }
// This count and the next depend on an argument, so n must point to a set int before the call.
int FTRANatmresntab(int* n) { return ATMRESNTAB(*n); }
int FTRANatmfhentab(int* n) { return ATMFHENTAB(*n); }
int FTRANvansvarel() { return VAGETTOTGIVEN(); }
int FTRANvanrvarel() { return VAGETTOTRES(); }
int FTRANvanmrvarel() { return VAGETTOTMRES(); }
int FTRANvanlvarel() { return VAGETTOTLEAK(); }
int FTRANvancvarel() { return VAGETTOTCONST(); }
int FTRANwanelem() { return WANWELLS(); }
int FTRANvdnpoints() { return VDNPOINTS(); }

// The count is delivered twice, in *out and as the result. The return reads *out after the call,
// so the order matters: if the engine stores 3, both are 3, and if it stored nothing the caller's
// earlier value would come back.
int FTRANcugetnumstr(int* out) {
  CUSENDNUMSTR(*out);
  return *out;
}

// Here the result is STCOUNT's own return value, not a second read of *out as in FTRANcugetnumstr.
int FTRANstgetnumstr(int* out) { return STCOUNT(*out); }
