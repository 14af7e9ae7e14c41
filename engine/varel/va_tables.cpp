// The VAREL tables and their accessor layer: the integer tables of the
// engine, the values kept in the shell's varel store, the guarded setters,
// the index arithmetic of pairs, sides and points, the computing accessors
// over the store's series, and the module's reset and clear.
#include <cstring>
#include <string>

#include "engine/aquifer/polygon.h"
#include "engine/command/bridge.h"
#include "engine/command/start.h"
#include "engine/numeric/numeric.h"
#include "engine/varel/va_internal.h"
#include "engine/varel/varel.h"
#include "gui/store/zy_access.h"

namespace nuvek {

namespace {

// Keeps the integer tables of the varels in one global and passes their real and complex values
// through to the shell's store. Numbers of varels, polygons, sides, points and elements count from
// 1, so the accessors subtract 1 before they index a table. The index functions add a local number
// to the running total of the preceding polygons, so those totals must be set before a pair, side
// or point can be located. The series functions outside the namespace work directly on the store's
// memory and fall back to zero or no action when it gives none. VARESET restores the starting
// state, VACLEAR empties the model but leaves the settings, and VANEQN and VAZERO walk the same
// lists of solved varels.
constexpr int kBlank4 = 0x20202020;

// Every varel and every constant-strength element starts on polygon 1,
// every varel with a blank label: the state a reset leaves.
constexpr void slotsAtStart(VaTable& t) {
  // A polygon number of 1 rather than 0 keeps lookups such as jzycontc[e - 1] followed by an index
  // of c - 1 inside the tables even for a slot that was not yet assigned.
  nv::fillAll(t.jzycont, 1);
  nv::fillAll(t.jzycontc, 1);
  for (auto& words : t.label) nv::fillAll(words, kBlank4);
}

}  // namespace

// The start-up value comes from the same function that VARESET hands to nv::restart, so a change
// to the starting slots reaches both.
NV_CONSTINIT VaTable VATABLE = nv::startValues<VaTable>(slotsAtStart);
NV_CONSTINIT VaSettings VARELSET;
NV_CONSTINIT VaModule VAMODULE;
// Each thread has its own copy, so evaluations on different threads do not share a memo; a restart
// acts on the copy of the thread that calls it.
NV_CONSTINIT thread_local VaFieldCache VAFIELDCACHE;

namespace {

VaTable& T = VATABLE;

// Stores value in slot after the size test of the guarded tables.
int guarded(int& slot, int value, const char* name) {
  // The test looks at the value to be stored, not at the index of the slot, which the caller has
  // already used to form the reference. A value equal to VAMAXGUARD passes, and there is no test
  // for negative values.
  if (value > VAMAXGUARD) {
    const int n = static_cast<int>(std::strlen(name));
    VASIZEWARN(name, n);
  }
  slot = value;
  return LTRUE;
}

// The cumulative per-polygon tables read 0 for polygon 0.
int cumulative(const int* table, int c) { return c >= 1 ? table[c - 1] : 0; }

}  // namespace

void VASIZEWARN(const char* name, const int& length) {
  // The text is built from the given length, not up to a terminating null, so length must not
  // exceed the characters that name points to.
  const std::string text = std::string("+++Maximum size for variable \"") + std::string(name, static_cast<std::size_t>(length)) +
                           "\" exceeded+++";
  GUFATAL(text.c_str());
}

// Counts.
int VAGETNVAREL() { return T.nvarel; }
int VAGETNGIVEN() { return T.ngiven; }
int VAGETNUNKN() { return T.nunkn; }
int VAGETNCONT() { return T.ncont; }
int VAGETNCONST() { return T.nconst; }
// The count of list (L, b); it bounds the position i that VAGETPTRS takes for the same L and b.
int VAGETNPTRS(const int& L, const int& b) { return T.nptrs[L - 1][b - 1]; }

// Guarded integer tables.
int VAGETCONT(const int& v) { return T.jzycont[v - 1]; }
int VASETCONT(const int& v, const int& c) { return guarded(T.jzycont[v - 1], c, "jzycont"); }
// The position i is the innermost index, so the entries of one layer and boundary lie next to each
// other in memory.
int VAGETPTRS(const int& i, const int& L, const int& b) { return T.jzyptrs[L - 1][b - 1][i - 1]; }
int VASETPTRS(const int& i, const int& L, const int& b, const int& v) {
  return guarded(T.jzyptrs[L - 1][b - 1][i - 1], v, "jzyptrs");
}
int VAGETBNPTRCONT(const int& c) { return T.jzybnptrcont[c - 1]; }
int VASETBNPTRCONT(const int& c, const int& poly) { return guarded(T.jzybnptrcont[c - 1], poly, "jzybnptrcont"); }
int VAGETCONTLAY(const int& c) { return T.jzycontlay[c - 1]; }
int VASETCONTLAY(const int& c, const int& layer) { return guarded(T.jzycontlay[c - 1], layer, "jzycontlay"); }
int VAGETADCONSTCONT(const int& c) { return T.jzyadconstcont[c - 1]; }
int VASETADCONSTCONT(const int& c, const int& e) { return guarded(T.jzyadconstcont[c - 1], e, "jzyadconstcont"); }
int VAGETADDELCONT(const int& k) { return T.jzyaddelcont[k - 1]; }
int VASETADDELCONT(const int& k, const int& v) { return guarded(T.jzyaddelcont[k - 1], v, "jzyaddelcont"); }
int VAGETZMPTRPTR(const int& v) { return T.jzyzmptrptr[v - 1]; }
int VASETZMPTRPTR(const int& v, const int& position) {
  return guarded(T.jzyzmptrptr[v - 1], position, "jzyzmptrptr");
}
int VAGETCONTC(const int& e) { return T.jzycontc[e - 1]; }
int VASETCONTC(const int& e, const int& c) { return guarded(T.jzycontc[e - 1], c, "jzycontc"); }
int VASETTYPE(const int& v, const int& kind) { return guarded(T.jzytype[v - 1], kind, "jzytype"); }
// No table takes the layer here: the number goes through the size test into a local that is then
// dropped, and the varel number is not read. VASETBLSEP works the same way.
int VASETVLAYER(const int&, const int& layer) {
  int scratch = 0;
  return guarded(scratch, layer, "jzylayer");
}
int VASETBLSEP(const int&, const int& boundary) {
  int scratch = 0;
  return guarded(scratch, boundary, "jzyblsep");
}
int VAGETNPTSCONT(const int& c) { return T.npts[c - 1]; }
int VAGETNSIDESCONT(const int& c) { return T.nsides[c - 1]; }
// The entry of polygon c is the total up to and including c. Asking for c - 1 therefore gives the
// offset in front of polygon c, and for the first polygon that is the 0 of the cumulative lookup.
int VAGETSUMOFPS(const int& c) { return cumulative(T.sumofps, c); }
int VAGETSUMOFSIDES(const int& c) { return cumulative(T.jzysumofsides, c); }
int VAGETSUMOFPOINTS(const int& c) { return cumulative(T.jzysumofpoints, c); }
// Unlike the getter, the setter has no case for polygon 0, so c must be at least 1.
int VASETSUMOFSIDES(const int& c, const int& n) { return guarded(T.jzysumofsides[c - 1], n, "jzysumofsides"); }
int VASETSUMOFPOINTS(const int& c, const int& n) {
  return guarded(T.jzysumofpoints[c - 1], n, "jzysumofpoints");
}
int VAISSINGLE(const int& v) { return T.single[v - 1]; }
int VAISEXTRA(const int& v) { return T.extra[v - 1]; }
int VAGETLAYER() { return VAMODULE.layerMarker; }
void VASETLAYER(int& value) { VAMODULE.layerMarker = value; }

// A polygon with one point has one unknown. Otherwise there is one more than the points that
// count: with 5 points of which 2 are extra the result is 5 - 2 + 1 = 4, but with paflag set the
// extra points count too and it is 5 + 1 = 6.
int VANUNKCONT(const int& c) {
  const int n = T.npts[c - 1];
  if (n == 1) return 1;
  if (nv::isTrue(T.paflag[c - 1])) return n + 1;
  return n - T.nextra[c - 1] + 1;
}

// Values in the store.
double VAGETGSTR(const int& v) { return zyGetStrength(v); }
int VASETGSTR(const int& v, const double& value) { return zySetStrength(v, value); }
double VAGETSTR(const int& v) { return zyGetCoefficient(v); }
int VASETSTR(const int& v, const double& value) { return zySetCoefficient(v, value); }
double VAGETRES(const int& v, const int& k) { return zyGetResistance(v, k); }
int VASETRES(const int& v, const int& k, const double& value) { return zySetResistance(v, k, value); }
double VAGETHEAD(const int& v, const int& k) { return zyGetHead(v, k); }
int VASETHEAD(const int& v, const int& k, const double& value) { return zySetHead(v, k, value); }
double VAGETBVAL(const int& v, const int& k) { return zyGetBval(v, k); }
int VASETBVAL(const int& v, const int& k, const double& value) { return zySetBval(v, k, value); }
double VAGETSEPHEAD(const int& v) { return zyGetSepHead(v); }
int VASETSEPHEAD(const int& v, const double& value) { return zySetSepHead(v, value); }
double VAGETTHICK(const int& v) { return zyGetThickness(v); }
int VASETTHICK(const int& v, const double& value) { return zySetThickness(v, value); }
double VAGETPORO(const int& v) { return zyGetPorosity(v); }
int VASETPORO(const int& v, const double& value) { return zySetPorosity(v, value); }
// Complex values come back through the first argument, whereas real ones are returned; the setters
// take the number first in both cases.
void VAGETXY(dcomplex& z, const int& v) { z = zyGetPoint(v); }
int VASETXY(const int& v, const dcomplex& z) { return zySetPoint(v, z); }
void VAGETCONTCEN(dcomplex& z, const int& c) { z = zyGetContCentroid(c); }
int VASETCONTCEN(const int& c, const dcomplex& z) { return zySetContCentroid(c, z); }
double VAGETCONTSTR(const int& c) { return zyGetContStrength(c); }
int VASETCONTSTR(const int& c, const double& value) { return zySetContStrength(c, value); }
double VAGETCONTQ(const int& c) { return zyGetContArea(c); }
int VASETCONTQ(const int& c, const double& value) { return zySetContArea(c, value); }
double VAGETCSTR(const int& e) { return zyGetConstStrength(e); }
int VASETCSTR(const int& e, const double& value) { return zySetConstStrength(e, value); }
void VAGETCXY(dcomplex& z, const int& e) { z = zyGetConstPoint(e); }
int VASETCXY(const int& e, const dcomplex& z) { return zySetConstPoint(e, z); }
double VAGETSDPART(const int& s) { return zyGetSideCubic(s); }
int VASETSDPART(const int& s, const double& value) { return zySetSideCubic(s, value); }
double VAGETSDFAC(const int& s) { return zyGetSideSquare(s); }
int VASETSDFAC(const int& s, const double& value) { return zySetSideSquare(s, value); }
double VAGETSDAREA(const int& s) { return zyGetSideAreaBefore(s); }
int VASETSDAREA(const int& s, const double& value) { return zySetSideAreaBefore(s, value); }
void VAGETSDZC(dcomplex& z, const int& s) { z = zyGetSideCentroid(s); }
int VASETSDZC(const int& s, const dcomplex& z) { return zySetSideCentroid(s, z); }
void VAGETSDCOEF(dcomplex& z, const int& k, const int& s) { z = zyGetSideSeries1(k, s); }
int VASETSDCOEF(const int& k, const int& s, const dcomplex& z) { return zySetSideSeries1(k, s, z); }
void VAGETSDTCOEF(dcomplex& z, const int& k, const int& s) { z = zyGetSideSeries2(k, s); }
int VASETSDTCOEF(const int& k, const int& s, const dcomplex& z) { return zySetSideSeries2(k, s, z); }
void VAGETPSLOC(dcomplex& z, const int& p) { z = zyGetPairLocal(p); }
int VASETPSLOC(const int& p, const dcomplex& z) { return zySetPairLocal(p, z); }
double VAGETPSEND1(const int& p) { return zyGetPairEnd1(p); }
int VASETPSEND1(const int& p, const double& value) { return zySetPairEnd1(p, value); }
double VAGETPSEND2(const int& p) { return zyGetPairEnd2(p); }
int VASETPSEND2(const int& p, const double& value) { return zySetPairEnd2(p, value); }
double VAGETPSLOG1(const int& p) { return zyGetPairLogEnd1(p); }
int VASETPSLOG1(const int& p, const double& value) { return zySetPairLogEnd1(p, value); }
double VAGETPSLOG2(const int& p) { return zyGetPairLogEnd2(p); }
int VASETPSLOG2(const int& p, const double& value) { return zySetPairLogEnd2(p, value); }
double VAGETPSLOGY(const int& p) { return zyGetPairLogIm(p); }
int VASETPSLOGY(const int& p, const double& value) { return zySetPairLogIm(p, value); }
double VAGETPSSUM(const int& p) { return zyGetPairSumBefore(p); }
int VASETPSSUM(const int& p, const double& value) { return zySetPairSumBefore(p, value); }
double VAGETPSBRANCH(const int& p) { return zyGetPairSideValue(p); }
int VASETPSBRANCH(const int& p, const double& value) { return zySetPairSideValue(p, value); }
double VAGETPTQ(const int& point) { return zyGetPointTotal(point); }
int VASETPTQ(const int& point, const double& value) { return zySetPointTotal(point, value); }

// The value is computed by zySideSeries2Value, defined further down outside the namespace, from n
// terms of the side's second series starting at term k0.
void VASDTCOEFVAL(dcomplex& w, const int& n, const int& k0, const int& s, const dcomplex& z) {
  w = zySideSeries2Value(n, k0, s, z);
}
void VASDTCOEFVAL2(dcomplex& w, const int& n, const int& k0, const int& s, const dcomplex& z) {
  w = zySideSeries2Derivative(n, k0, s, z);
}

}  // namespace nuvek

// ---------------------------------------------------------------------------
// Computing accessors over the store's series
// ---------------------------------------------------------------------------
// These are flat functions of the store's interface: they stay outside the
// engine's namespace and reach its series routines through it.
using namespace nuvek;

namespace {

// Shared by the value and derivative functions below; list selects the series, element the pair or
// side, and first the term at which the n coefficients begin.
dcomplex seriesValue(int list, int n, int first, int element, const dcomplex& z, bool derivative) {
  dcomplex w(0.0, 0.0);
  const dcomplex* a = zySeriesRead(list, element, first, n);
  // With no terms in the store, or none asked for, the result is the zero set above, so callers
  // can add it without a test of their own.
  if (a == nullptr || n <= 0) return w;
  if (derivative) NMINVSERZD(w, n, a, z);
  else NMHORNERZ(w, n, a, z);
  return w;
}

}  // namespace

zycomplex zyPairSeries1Derivative(const int& n, const int& first, const int& pair, const zycomplex& z) {
  return seriesValue(ZY_PAIRSERIES1, n, first, pair, z, true);
}
zycomplex zySideSeries2Derivative(const int& n, const int& first, const int& side, const zycomplex& z) {
  return seriesValue(ZY_SIDESERIES2, n, first, side, z, true);
}
zycomplex zyPairSeries1Value(const int& n, const int& first, const int& pair, const zycomplex& z) {
  return seriesValue(ZY_PAIRSERIES1, n, first, pair, z, false);
}
zycomplex zyPairSeries2Value(const int& n, const int& first, const int& pair, const zycomplex& z) {
  return seriesValue(ZY_PAIRSERIES2, n, first, pair, z, false);
}
zycomplex zyPairSeries3Value(const int& n, const int& first, const int& pair, const zycomplex& z) {
  return seriesValue(ZY_PAIRSERIES3, n, first, pair, z, false);
}
zycomplex zySideSeries2Value(const int& n, const int& first, const int& side, const zycomplex& z) {
  return seriesValue(ZY_SIDESERIES2, n, first, side, z, false);
}

// Reads s terms of the side's first series and writes r terms of its second, both from term first
// on. If either address is null, nothing is written and the caller is not told.
void zyFillSideSeries(const int& first, const int& side, const int& r, const int& s, const zycomplex& k,
                      const zycomplex& centre, const zycomplex& end1, const zycomplex& end2, const double& radius,
                      zycomplex* scratch) {
  // Both series are made valid before either address is taken: growing one
  // never moves the other.
  const dcomplex* in = zySeriesTerms(ZY_SIDESERIES1, side, first, s);
  dcomplex* out = zySeriesTerms(ZY_SIDESERIES2, side, first, r);
  if (in == nullptr || out == nullptr) return;
  NMLOGSERCOEF(r, s, in, nullptr, k, centre, end1, end2, out, radius, scratch);
}

// The n result terms are written straight into the store's work list from term 1, while c stays
// the caller's. Returns 0, with nothing computed, when the store gives no room.
int zyWorkPower(const double& p, const int& n, const int& m, const double* c) {
  double* out = zyWorkTerms(ZY_WORKPOWER, 1, n);
  if (out == nullptr) return 0;
  NMSERPOW(p, n, m, c, out);
  return 1;
}

// The input is taken from the store's own work list, so its n terms must be filled before this
// call; the result goes to a second list. Returns 0 when either list is null.
int zyWorkLog(const int& n) {
  const double* in = zyWorkTerms(ZY_WORKLOGIN, 1, n);
  double* out = zyWorkTerms(ZY_WORKLOGOUT, 1, n);
  if (in == nullptr || out == nullptr) return 0;
  NMSERLOG(n, in, out);
  return 1;
}

namespace nuvek {

// ---------------------------------------------------------------------------
// Index arithmetic
// ---------------------------------------------------------------------------

namespace va {

// Leaves the varel's coefficient, control values, point and polygon as they are; the control
// values are zeroed by VARESET and emptyVarels instead.
void clearValues(int v) {
  VASETGSTR(v, 0.0);
  VASETRES(v, 1, 0.0);
  VASETRES(v, 2, 0.0);
  VASETSEPHEAD(v, 0.0);
  VASETHEAD(v, 1, 0.0);
  VASETHEAD(v, 2, 0.0);
  VASETTHICK(v, 0.0);
  VASETPORO(v, 0.0);
}

}  // namespace va

// Pairs run through all sides of a point before the next point. If polygon 1 holds 12 pairs and
// polygon 2 has 5 sides, point 2 with side 3 of polygon 2 is pair 12 + 1 * 5 + 3 = 20. Both the
// pair totals and nsides must be current.
int VAPSINDEX(const int& i, const int& j, const int& c) { return VAGETSUMOFPS(c - 1) + (i - 1) * T.nsides[c - 1] + j; }
int VAPOINTINDEX(const int& i, const int& c) { return VAGETSUMOFPOINTS(c - 1) + i; }
int VASIDEINDEX(const int& j, const int& c) { return VAGETSUMOFSIDES(c - 1) + j; }
// Goes from the k-th point of polygon c to its running point number, and from there through
// jzyaddelcont to the varel's number.
int VAPOINTVAREL(const int& k, const int& c) { return VAGETADDELCONT(VAPOINTINDEX(k, c)); }

// ---------------------------------------------------------------------------
// Reset and clear
// ---------------------------------------------------------------------------

namespace {

// The counts and lists of every kind.
void emptyCounts() {
  // Only the counts are zeroed. The list entries behind them keep their old numbers, which loops
  // bounded by these counts no longer reach. The counts ncont and nconst are left to VACLEAR and
  // emptyVarels, which still need them as loop limits.
  T.nvarel = T.ngiven = T.nunkn = 0;
  T.nstor = 0;
  std::memset(T.nptrs, 0, sizeof T.nptrs);
  std::memset(T.nptrr, 0, sizeof T.nptrr);
  std::memset(T.nptrmr, 0, sizeof T.nptrmr);
  std::memset(T.nptrsc, 0, sizeof T.nptrsc);
  std::memset(T.nstorl, 0, sizeof T.nstorl);
  std::memset(T.nptrl, 0, sizeof T.nptrl);
}

// The varels and constant-strength elements, their flags of extra points
// kept.
void emptyVarels() {
  // Runs over the full capacity because nvarel is already 0 when VACLEAR gets here. The table
  // index starts at 0 and the store's varel number at 1, hence v + 1.
  for (int v = 0; v < VAMAXVAREL; ++v) {
    T.jzycont[v] = 1;
    zySetBval(v + 1, 1, 0.0);
    zySetBval(v + 1, 2, 0.0);
    for (int& w : T.label[v]) w = kBlank4;
  }
  // Must come before nconst is zeroed, since nconst tells how many elements to put back on polygon
  // 1.
  for (int e = 0; e < T.nconst; ++e) T.jzycontc[e] = 1;
  T.nconst = 0;
}

}  // namespace

void VARESET() {
  // The control values of the varels live in the shell's store.
  for (int v = 1; v <= VAMAXVAREL; ++v) {
    zySetBval(v, 1, 0.0);
    zySetBval(v, 2, 0.0);
  }
  nv::restart(VATABLE, slotsAtStart);
  // The default thickness and porosity are the user's settings, as are the
  // drawing flags and the parameter-estimation mode and its layer; the
  // dilogarithm table, once made, stays.
  VaSettings& S = VARELSET;
  // Puts all but the two named members back to their start values, so the assignments below have
  // to follow it or they would be lost.
  nv::restartKeeping(S, &VaSettings::THICK, &VaSettings::PORO);
  // The values after a reset, which differ from those at start.
  S.RZYT = 0.001;
  S.FAR = 1.2;
  S.NODE = 1.0e-5;
  S.FTER = 50;
  S.FZMT = 50;
  S.ZMFA = 1.2;
  nv::restartKeeping(VAMODULE, &VaModule::draw, &VaModule::pare, &VaModule::paLayer, &VaModule::dilogPending);
  // Set after the restart for the same reason; VASETLAYER replaces it later.
  VAMODULE.layerMarker = -1;
  // The coefficient blocks stay with VACOEFHEAP, which frees them when the
  // next set-up allocates its own: a read that fails may still take them back.
  nv::restart(VARELPAIRCOEF);
  nv::restart(VARELCOEF);
  nv::restart(VAFIT);
  // The inside memo names varel polygons that are gone.
  nv::restart(VAFIELDCACHE);
}

// Empties the model without touching VARELSET, the drawing flags or the layer marker, which is
// what sets it apart from VARESET.
void VACLEAR() {
  VAMODULE.vaiterflag = LFALSE;
  emptyCounts();
  // Uses ncont as its limit, so it has to run before the count is zeroed on the next line.
  for (int c = 0; c < T.ncont; ++c) T.jzyadconstcont[c] = 0;
  T.ncont = 0;
  emptyVarels();
  // Polygon numbers start at 1, so 0 here and in lastPoly matches no polygon.
  VAMODULE.curPoly = 0;
  VAMODULE.psCount = 0;
  VAMODULE.psCounted = LFALSE;
  VAMODULE.lastPoly = 0;
  // The inside memo names varel polygons the shell sends again.
  nv::restart(VAFIELDCACHE);
}

// ---------------------------------------------------------------------------
// Equation count and zeroing
// ---------------------------------------------------------------------------

namespace {

// f(v) for the resistance, multi-resistance and leaky lists of the model.
template <class F>
void forSolvedLists(F&& f) {
  // Visits the lists layer by layer, and within a layer the resistance lists, the multi-resistance
  // lists and then the leaky one. The given varels are not visited, as their strengths are not
  // solved for.
  for (int L = 1; L <= nv::MAXLAYERS; ++L) {
    for (int b = 0; b < 2; ++b) f(T.jzyptrr[L - 1][b], T.nptrr[L - 1][b]);
    for (int b = 0; b < 2; ++b) f(T.jzyptrmr[L - 1][b], T.nptrmr[L - 1][b]);
    // Leaky lists start with layer 2, so layer L uses slot L - 2 and layer 1 has none.
    if (L > 1) f(T.jzyptrl[L - 2], T.nptrl[L - 2]);
  }
}

}  // namespace

// Counts one equation for each varel that is not extra, and one more for each polygon whose varels
// are not single. A list with three varels on polygon 2 and a single one on polygon 5 gives 3 + 1
// + 1 = 5.
int VANEQN() {
  int n = 0;
  forSolvedLists([&n](const int* list, int count) {
    // Starts again for each list; 0 is no polygon number, so the first varel counted always opens
    // a new polygon.
    int last = 0;
    for (int i = 0; i < count; ++i) {
      const int v = list[i];
      // Skipped before last is updated, so an extra point between two varels of one polygon does
      // not make that polygon count twice.
      if (nv::isTrue(T.extra[v - 1])) continue;
      const int c = T.jzycont[v - 1];
      ++n;
      // Detects a new polygon by comparing with the previous varel counted, which relies on the
      // varels of one polygon standing together in the list: the order 2, 5, 2 would add the extra
      // equation for polygon 2 twice.
      if (!nv::isTrue(T.single[v - 1]) && c != last) ++n;
      last = c;
    }
  });
  return n;
}

void VAZERO() {
  // Without solved varels there is nothing to zero, and the walk over all layers is saved.
  if (T.nunkn == 0) return;
  forSolvedLists([](const int* list, int count) {
    for (int i = 0; i < count; ++i) {
      const int v = list[i];
      // Extra points are zeroed as well, although VANEQN passes over them.
      VASETSTR(v, 0.0);
      // Repeated for every varel of the same polygon, which changes nothing after the first time.
      VASETCONTSTR(T.jzycont[v - 1], 0.0);
    }
  });
}

}  // namespace nuvek
