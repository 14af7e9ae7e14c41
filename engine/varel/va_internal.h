// The tables of the variable-strength area elements ("varels") and the
// routines the module's files share. The integer tables live here; the real
// and complex values live in the shell's varel store, reached only through
// its flat accessors (gui/store/zy_access.h) and the ones below. Indices are 1-based
// throughout; a table's index n is held at [n - 1].
#pragma once

#include <complex>
#include <cstddef>

#include "engine/command/common.h"

namespace nuvek {

// Limits.
constexpr int VAMAXVAREL = 2000;   // varels of all kinds
constexpr int VAMAXCONT = 300;     // varel polygons
constexpr int VAMAXNODES = 100;    // sides of one varel polygon
constexpr int VAMAXSIDES = 4500;   // sides of all varel polygons
constexpr int VAMAXPS = 45000;     // point-side pairs of all polygons
constexpr int VAMAXCONST = 300;    // constant-strength elements
constexpr int VAMAXPA = 500;       // parameter-estimation points
constexpr int VAMAXSTOR = 1000;    // storage varels
constexpr int VAMAXSTEP = 75;      // last time step of a storage varel
constexpr int VAMAXFTER = 50;      // terms of the far-field series
constexpr int VAMAXGUARD = 32767;  // largest value of a guarded table

// Kinds of varels and polygons.
constexpr int VAKGIVEN = 1, VAKRESIST = 2, VAKMULTI = 3, VAKLEAKY = 4, VAKSTORAGE = 5, VAKCONST = -1;

struct VaTable {
  int nvarel = 0, ngiven = 0, nunkn = 0;
  // Kind lists: [layer - 1][boundary - 1][i - 1].
  int jzyptrs[6][2][VAMAXVAREL] = {};
  int nptrs[6][2] = {};
  int jzyptrr[6][2][VAMAXVAREL] = {};
  int nptrr[6][2] = {};
  int jzyptrmr[6][2][VAMAXVAREL] = {};
  int nptrmr[6][2] = {};
  int jzyptrl[5][VAMAXVAREL] = {};
  int nptrl[5] = {};
  int nconst = 0;
  int nptrsc[6][2] = {};
  int jzyptrsc[6][2][VAMAXCONST] = {};
  // Storage varels: per layer the varel numbers and storage-element numbers.
  int nstor = 0;
  int nstorl[6] = {};
  int storVarel[6][VAMAXVAREL] = {};
  int storElem[6][VAMAXSTOR] = {};
  // Per varel.
  int jzycont[VAMAXVAREL] = {};
  int jzytype[VAMAXVAREL] = {};
  int extra[VAMAXVAREL] = {};
  int label[VAMAXVAREL][4] = {};
  int useat[VAMAXVAREL] = {};
  int jzycontrow[VAMAXVAREL] = {};
  int single[VAMAXVAREL] = {};
  int jzyzmptrptr[VAMAXVAREL] = {};
  int jzyaddelcont[VAMAXVAREL] = {};
  // Per varel polygon.
  int ncont = 0;
  int jzybnptrcont[VAMAXCONT] = {};
  int jzycontlay[VAMAXCONT] = {};
  int contKind[VAMAXCONT] = {};
  int contBound[VAMAXCONT] = {};
  int jzyadconstcont[VAMAXCONT] = {};
  int npts[VAMAXCONT] = {};
  int nsides[VAMAXCONT] = {};
  int nextra[VAMAXCONT] = {};
  int sumofps[VAMAXCONT] = {};
  int jzysumofsides[VAMAXCONT] = {};
  int jzysumofpoints[VAMAXCONT] = {};
  int paflag[VAMAXCONT] = {};
  int npacont[VAMAXCONT] = {};
  int jzypaptr[VAMAXCONT][VAMAXPA] = {};
  // Per constant-strength element.
  int jzycontc[VAMAXCONST] = {};
  int clabel[VAMAXCONST][4] = {};
  // Per point-side pair.
  int jzysplit[VAMAXPS] = {};
  int jzyrootplus[VAMAXPS] = {};
  // Parameter-estimation points.
  int npa = 0;
  dcomplex paXY[VAMAXPA] = {};
  double paHead[VAMAXPA] = {};
  int paLayer[VAMAXPA] = {};
  int jzypacont[VAMAXPA] = {};
  int npalb[6][2] = {};
  // Storage data per storage element s and step t: [s - 1][t].
  double syield[VAMAXSTOR][VAMAXSTEP + 1] = {};
  double srate[VAMAXSTOR][VAMAXSTEP + 1] = {};
  double sstr[VAMAXSTOR][VAMAXSTEP + 1] = {};
  double shead[VAMAXSTOR][VAMAXSTEP + 1] = {};
  double scoef[VAMAXSTOR] = {};
  double sunif[VAMAXCONT] = {};
};
extern VaTable VATABLE;

// The module's settings (program-start values; VARESET sets its own).
struct VaSettings {
  double RZYT = 0.00001;
  double FAR = 1.5;
  double ROOT1 = 1.0, ROOT2 = 5.0;
  double NODE = 1e-10;
  int FTER = 40;
  int FZMT = 40;
  int TERM = 500;
  double ZMFA = 1.5;
  int FCTE = 15;
  double CFAR = 2.0;
  int APTE = 10;  // stored value m: near-field polynomials of m + 1 and m terms
  int APPR = LTRUE;
  int TOP = LTRUE;
  int LKUP = LFALSE;
  double NODERATIO = 2.0;
  double THICK[5] = {1.0, 1.0, 1.0, 1.0, 1.0};
  double PORO[5] = {0.3, 0.3, 0.3, 0.3, 0.3};
};
extern VaSettings VARELSET;

// Module state kept between calls.
struct VaModule {
  int lastPoly = 0;       // varel polygon of the last point line
  int psCount = 0;        // the point input's running count of point-side pairs
  int psCounted = LFALSE; // the running count was taken from the tables
  int draw[9] = {};       // given, resistance, multi-resistance, leaky (top, bottom), storage
  int putaRan = LFALSE;   // PUTA has handed resistances to the aquitard data before
  int layerMarker = 0;    // the module's current layer for the shell
  int curPoly = 0;        // polygon store number of the last POLY
  int paLayer = 0;
  int pare = LFALSE;
  int vaiterflag = LFALSE;
  int coefStale = LFALSE;   // the set-up is pending (approximate coefficients out of date)
  int dilogPending = LTRUE; // the dilogarithm table has not been requested yet
  int storLatch = LTRUE;    // storage varels wait for the first step other than 0
  int guiSkip = LFALSE;
  // The solver's varel rows of the last assembly: first row, last row before
  // the storage rows, first storage row, last row.
  int eqRange[4] = {0, -1, 0, -1};
  // Relative residuals of the last convergence test per category:
  // resistance, multi-resistance, leaky, storage.
  double eqResid[4] = {0.0, 0.0, 0.0, 0.0};
};
extern VaModule VAMODULE;

// Per thread: the one-entry inside memo of the field routines, and the
// varel polygon whose field routine is running (0: none), whose kernels
// then take their regular forms.
struct VaFieldCache {
  dcomplex z{0.0, 0.0};
  int poly = 0;
  int result = LFALSE;
  int regularPoly = 0;
};
extern thread_local VaFieldCache VAFIELDCACHE;

// ---------------------------------------------------------------------------
// The accessor layer
// ---------------------------------------------------------------------------

// Guarded setters end the program when the value exceeds 32767.
void VASIZEWARN(const char* name, const int& length);
int VAGETNVAREL();
int VAGETNGIVEN();
int VAGETNUNKN();
int VAGETNCONT();
int VAGETNCONST();
int VAGETCONT(const int& v);
int VASETCONT(const int& v, const int& c);
int VAGETPTRS(const int& i, const int& L, const int& b);
int VASETPTRS(const int& i, const int& L, const int& b, const int& v);
int VAGETNPTRS(const int& L, const int& b);
int VAGETBNPTRCONT(const int& c);
int VASETBNPTRCONT(const int& c, const int& poly);
int VAGETCONTLAY(const int& c);
int VASETCONTLAY(const int& c, const int& layer);
int VAGETADCONSTCONT(const int& c);
int VASETADCONSTCONT(const int& c, const int& e);
int VAGETADDELCONT(const int& k);
int VASETADDELCONT(const int& k, const int& v);
int VAGETZMPTRPTR(const int& v);
int VASETZMPTRPTR(const int& v, const int& position);
int VAGETCONTC(const int& e);
int VASETCONTC(const int& e, const int& c);
int VASETTYPE(const int& v, const int& kind);
int VASETVLAYER(const int& v, const int& layer);
int VASETBLSEP(const int& v, const int& boundary);
int VAGETNPTSCONT(const int& c);
int VAGETNSIDESCONT(const int& c);
int VAGETSUMOFPS(const int& c);
int VAGETSUMOFSIDES(const int& c);
int VAGETSUMOFPOINTS(const int& c);
int VASETSUMOFSIDES(const int& c, const int& n);
int VASETSUMOFPOINTS(const int& c, const int& n);
int VANUNKCONT(const int& c);
int VAISSINGLE(const int& v);
int VAISEXTRA(const int& v);
int VAGETLAYER();
// Store values.
double VAGETGSTR(const int& v);
int VASETGSTR(const int& v, const double& value);
double VAGETSTR(const int& v);
int VASETSTR(const int& v, const double& value);
double VAGETRES(const int& v, const int& k);
int VASETRES(const int& v, const int& k, const double& value);
double VAGETHEAD(const int& v, const int& k);
int VASETHEAD(const int& v, const int& k, const double& value);
double VAGETBVAL(const int& v, const int& k);
int VASETBVAL(const int& v, const int& k, const double& value);
double VAGETSEPHEAD(const int& v);
int VASETSEPHEAD(const int& v, const double& value);
double VAGETTHICK(const int& v);
int VASETTHICK(const int& v, const double& value);
double VAGETPORO(const int& v);
int VASETPORO(const int& v, const double& value);
void VAGETXY(dcomplex& z, const int& v);
int VASETXY(const int& v, const dcomplex& z);
void VAGETCONTCEN(dcomplex& z, const int& c);
int VASETCONTCEN(const int& c, const dcomplex& z);
double VAGETCONTSTR(const int& c);
int VASETCONTSTR(const int& c, const double& value);
double VAGETCONTQ(const int& c);
int VASETCONTQ(const int& c, const double& value);
double VAGETCSTR(const int& e);
int VASETCSTR(const int& e, const double& value);
void VAGETCXY(dcomplex& z, const int& e);
int VASETCXY(const int& e, const dcomplex& z);
double VAGETSDPART(const int& s);
int VASETSDPART(const int& s, const double& value);
double VAGETSDFAC(const int& s);
int VASETSDFAC(const int& s, const double& value);
double VAGETSDAREA(const int& s);
int VASETSDAREA(const int& s, const double& value);
void VAGETSDZC(dcomplex& z, const int& s);
int VASETSDZC(const int& s, const dcomplex& z);
void VAGETSDCOEF(dcomplex& z, const int& k, const int& s);
int VASETSDCOEF(const int& k, const int& s, const dcomplex& z);
void VAGETSDTCOEF(dcomplex& z, const int& k, const int& s);
int VASETSDTCOEF(const int& k, const int& s, const dcomplex& z);
void VAGETPSLOC(dcomplex& z, const int& p);
int VASETPSLOC(const int& p, const dcomplex& z);
double VAGETPSEND1(const int& p);
int VASETPSEND1(const int& p, const double& value);
double VAGETPSEND2(const int& p);
int VASETPSEND2(const int& p, const double& value);
double VAGETPSLOG1(const int& p);
int VASETPSLOG1(const int& p, const double& value);
double VAGETPSLOG2(const int& p);
int VASETPSLOG2(const int& p, const double& value);
double VAGETPSLOGY(const int& p);
int VASETPSLOGY(const int& p, const double& value);
double VAGETPSSUM(const int& p);
int VASETPSSUM(const int& p, const double& value);
double VAGETPSBRANCH(const int& p);
int VASETPSBRANCH(const int& p, const double& value);
double VAGETPTQ(const int& point);
int VASETPTQ(const int& point, const double& value);
// The far-field series of a side's uniform term, evaluated at z: the value
// of the polynomial of n coefficients from term k0, and the derivative of
// the series in powers of 1/z.
void VASDTCOEFVAL(dcomplex& w, const int& n, const int& k0, const int& s, const dcomplex& z);
void VASDTCOEFVAL2(dcomplex& w, const int& n, const int& k0, const int& s, const dcomplex& z);

// ---------------------------------------------------------------------------
// Module routines shared between the files
// ---------------------------------------------------------------------------

void VACLEAR();
int VAPSINDEX(const int& i, const int& j, const int& c);
int VAPOINTINDEX(const int& i, const int& c);
int VASIDEINDEX(const int& j, const int& c);
int VAPOINTVAREL(const int& k, const int& c);
void VASETUP(double* grid, const int& maxEq, double* row, double* w1, double* w2, double* w3, int& status,
             int& skip);
void VASOLVEGIVEN(const int& L, const int& b, const int& maxEq, double* grid, double* row, double* w1, double* w2,
                  double* w3, int& status);
int VAINSIDE(const dcomplex& z, const int& c);
double VALEAKINFL(const dcomplex& z, const int& v);
double VACONSTLEAKINFL(const dcomplex& z, const int& c);
double VASTORSTRAT(const int& L, const dcomplex& z);
void VACONSTSIDEPOT(dcomplex& w, const dcomplex& z, const int& j, const int& c);
void VACONSTPOTINFL(dcomplex& w, const dcomplex& z, const int& c);
void VACONSTSIDEDIS(dcomplex& w, const dcomplex& Z, const dcomplex& wk, const int& j, const int& c);
void VACONSTDISINFL(dcomplex& w, const dcomplex& z, const int& c);
void VASIDEPOT(dcomplex& w, const dcomplex& z, const int& v, const int& j, const int& c);
void VASIDEDIS(dcomplex& w, const dcomplex& Z, const int& v, const int& j, const int& c);
void VAPOTINFL(dcomplex& w, const dcomplex& z, const int& v);
void VADISINFL(dcomplex& w, const dcomplex& z, const int& v);
void VAPOTCONTAPPR(dcomplex& w, const dcomplex& z, const int& c);
double VAPARTSOL(const dcomplex& z, const dcomplex& zv, const int& c);
void VAPUTAQUITARD();
// The last batch of PUTA: its points in the order sent, the number of its
// first aquitard point and the aquitard counts of points and polygons right
// after it; VAMODULE.putaRan says whether it may still be taken back.
struct VaPutaBatch {
  struct Sent {
    dcomplex z;
    double value;
    int layer, boundary, polygon, kind;
  };
  Sent points[VAMAXVAREL] = {};
  int count = 0, start = 0, end = 0, polygons = 0;
};
extern VaPutaBatch VAPUTABATCH;
// The transmissivity at a solved varel's control point z in layer L for the
// head estimate it determines (boundary layer Lb, kind 2 to 5, m the
// boundary, the leaky side or the storage element); the estimate is kept
// as the varel's boundary value.
double VACTRLBVAL(const int& L, const int& Lb, const int& v, const int& kind, const int& m, const dcomplex& z);

namespace va {
// A new varel's given values (strength, resistances, heads, thickness,
// porosity) start at 0 before its kind sets those it has.
void clearValues(int v);
// The perimeter of varel polygon c.
double perimeter(int c);
// Whether a point counts as inside polygon c for the inside terms: the
// inside memo, or the polygon store's vertex or side cache.
bool insideTerms(const dcomplex& z, int c);
}  // namespace va

// One point line of a point level of the VAREL command.
void VAPOINTINPUT(int layer, int boundary, int interface, int kind, double& thickDefault, double poroDefault,
                  int& returnFlag, int mode, int& curPoly, int extra, int pare, int paLayer);

// ---------------------------------------------------------------------------
// Approximate mode: the coefficient store of the point-side pairs and the
// summed coefficients per side
// ---------------------------------------------------------------------------

constexpr int VAMAXAPTE = 10;

struct VaPairCoef {
  dcomplex* PAN = nullptr;  // APTE + 1 near-field A coefficients per pair
  dcomplex* PBN = nullptr;  // APTE near-field B coefficients per pair
  dcomplex* PFF = nullptr;  // FTER far-field coefficients per pair
  int PANLEN = 0, PBNLEN = 0, PFFLEN = 0;
  int allocated = LFALSE;
};
extern VaPairCoef VARELPAIRCOEF;

// The heap blocks VARELPAIRCOEF points at. The test fixtures and a READ that
// fails copy that table back to earlier values; this one is never copied
// back, so the blocks such a copy drops are still freed and those it takes
// back still exist (va::settleCoefficients).
struct VaCoefHeap {
  dcomplex* live[3] = {};  // the blocks last handed to VARELPAIRCOEF
  int liveLen[3] = {};
  dcomplex* kept[3] = {};  // the blocks a read replaced, while the read may still fail
  int keptLen[3] = {};
  // The allocator of the blocks, calloc when null (the tests put one that fails).
  void* (*allocate)(std::size_t count, std::size_t size) = nullptr;
};
extern VaCoefHeap VACOEFHEAP;

struct VaCoef {
  dcomplex AN[VAMAXSIDES * (VAMAXAPTE + 1)] = {};
  dcomplex BN[VAMAXSIDES * VAMAXAPTE] = {};
  dcomplex FF[VAMAXSIDES * VAMAXFTER] = {};
  double QNET[VAMAXCONT] = {};
  int ANLEN = 0, BNLEN = 0, FFLEN = 0;
};
extern VaCoef VARELCOEF;

// The fetch buffers of one point's pair blocks, per thread: the unit
// influences of the solver and the check read them.
struct VaCurCoef {
  dcomplex CURAN[VAMAXNODES * (VAMAXAPTE + 1)] = {};
  dcomplex CURBN[VAMAXNODES * VAMAXAPTE] = {};
  dcomplex CURFF[VAMAXNODES * VAMAXFTER] = {};
};
extern thread_local VaCurCoef VACURCOEF;

void VACOEFALLOC(int& status);
void VACOEFSTORE(const int& kind, const int& i, const int& j, const int& c, const double* values, const int& n,
                 const int& mode);
void VACOEFBUILD();
void VACOEFUPDATE();
void VACOEFGET(const int& i, const int& c);
// The store's share of the solution file: its three lengths; reading gives
// it new blocks of those lengths, zeroed, for the set-up to fill.
void VACOEFIO(int& unit, int& direction, int& status);
namespace va {
// After VARELPAIRCOEF was copied back, or once a read is over: the blocks it
// points at stay, the others are freed.
void settleCoefficients();
}  // namespace va
int VAPSANSTART(const int& i, const int& j, const int& c);
int VAPSBNSTART(const int& i, const int& j, const int& c);
int VAPSFFSTART(const int& i, const int& j, const int& c);
int VASDANSTART(const int& j, const int& c);
int VASDBNSTART(const int& j, const int& c);
int VASDFFSTART(const int& j, const int& c);

// The side function of a point-side pair and the closed-form kernel.
void VASIDEKERN(dcomplex& w, const dcomplex& Z, const int& p, const int& j, const int& c);
void VASIDEKERNB(dcomplex& w, const dcomplex& Z, const int& p, const int& j, const int& c);
void VACHEBSIDEFN(dcomplex& w, const double& x);
// The pair's end values of u(t) = (t - Xp) + S(t) at t = -1 and +1, and
// the variable u at a local point Z with its root R.
double VAGETPSKSI1(const int& k);
double VAGETPSKSI2(const int& k);
dcomplex VAZETA(const dcomplex& Z, const int& k, dcomplex& R);
void VAPSSETUP(const int& p, const int& j, const int& c);
// u = (Z - X) + R and the pair's root R of (Z - X)^2 + Y^2.
void VAPSENDAT(dcomplex& u, const dcomplex& Z, const int& p, dcomplex& R);
namespace va {
// The exact closed forms of a basis term's side share near the side and of
// its derivative in the side's local coordinate.
dcomplex exactSidePot(const dcomplex& Z, int vertex, const dcomplex& L, int p, int j, int c);
dcomplex exactSideDis(const dcomplex& Z, int p, int j, int c);
// int_{-1}^{1} t^(k-1) G(t) dt, k = 1..count, of the side function G of a
// point Zp of the side's local plane, by quadrature.
void sideMoments(const dcomplex& Zp, int count, dcomplex* out);
}  // namespace va

// The set-up's current pair for the side function of the fits.
struct VaFit {
  int point = 0, side = 0, poly = 0;
};
extern VaFit VAFIT;

}  // namespace nuvek
