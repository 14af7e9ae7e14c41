// Well-area elements: wells in leaky multi-aquifer systems, split inside a
// polygon into the modes of the leakage matrix. Each mode and separating
// boundary becomes a Bessel well (a K0 truncated at R0 leakage factors);
// polynomial line elements fitted along the polygon's sides carry the field
// across the polygon's edge. The routines other modules call of the
// well-area module, its tables and its numerical kernels.
#pragma once

#include <complex>

#include "engine/command/common.h"

namespace nuvek {

// ---------------------------------------------------------------------------
// Limits
// ---------------------------------------------------------------------------

constexpr int WAMAXBW = 1000;         // Bessel wells
constexpr int WAMAXPOLYSIDES = 2000;  // sides of an element's polygon
constexpr int WAMAXLAYSIDES = 1000;   // side elements of one layer
constexpr int WAMAXTERMS = 25;        // order of the side polynomials
constexpr int WAMAXFTERMS = 50;       // far-field coefficients of a side
constexpr int WAMAXBND = 4;           // boundaries of one well's system
constexpr int WAMAXSIDESTORE = 5000;  // sides of the polygon module's side store
constexpr int WANSER = 14;            // coefficients of a near-side series

// ---------------------------------------------------------------------------
// The table
// ---------------------------------------------------------------------------

struct WaTable {
  // The boundaries and system of the well being entered; index b or l is
  // [b - 1] / [l - 1] (boundary b lies at the top of layer b).
  int bndPoly[6] = {};
  double thick[6] = {};
  double perm[6] = {};
  double resist[6] = {};
  double sqlam[4] = {};
  double qtop[16] = {};  // 4 x 4 by columns: (i, k) at [(k - 1) * 4 + i - 1]
  double qbot[16] = {};
  int bndAuto[7] = {LTRUE, 0, 0, 0, 0, 0, 0};  // [0]: the pending AUTO setting
  double bndRes[6] = {};
  // Settings.
  int exact = LFALSE;
  int terms = 10;
  int fterms = 15;
  double overfac = 3.0;
  // Bessel wells, index n at [n - 1].
  int nbw = 0;
  int bwTop[WAMAXBW] = {};
  double far = 2.5;
  double bwLamInv[WAMAXBW] = {};
  int bwInside[WAMAXBW] = {};
  double bwStrength[WAMAXBW] = {};
  dcomplex bwPos[WAMAXBW] = {};
  double bwQ[WAMAXBW] = {};
  double bwRadius[WAMAXBW] = {};
  int bwLayer[WAMAXBW] = {};  // the boundary b: + in layer b, - in layer b - 1
  int bwPoly[WAMAXBW] = {};
  int bwIaq[WAMAXBW] = {};
  int bwNear[WAMAXBW] = {};
  double bwNet[WAMAXBW] = {};
  char bwLabel[WAMAXBW][16] = {};
  // Series tables of the modified Bessel functions (entry j multiplies t^j).
  double k0orig[7] = {-0.57721566, 0.42278420, 0.23069756, 0.03488590, 0.00262698, 0.00010750, 0.0000074};
  double k1orig[7] = {1.0, 0.15443144, -0.67278579, -0.18156897, -0.01919402, -0.00110404, -0.00004686};
  double k0tab[7] = {-0.57721566, 0.42278420, 0.23069756, 0.03488590, 0.00262698, 0.00010750, 0.0000074};
  double k1tab[7] = {1.0, 0.15443144, -0.67278579, -0.18156897, -0.01919402, -0.00110404, -0.00004686};
  double i0tab[7] = {1.0, 3.5156229, 3.0899424, 1.2067492, 0.2659732, 0.0360768, 0.0045813};
  double i1tab[7] = {0.5, 0.87890594, 0.51498869, 0.15084934, 0.02658733, 0.00301532, 0.00032411};
  double truncD = 0.0;
  double truncA = 0.0;
  double truncB = 0.0;
  // Truncation settings (kept by a reset).
  double tol = 1.0e-5;
  double r0 = 4.0;
  int powerM = 6;
  int powerN = 5;
};
extern WaTable WARELTAB;

// The build's side lists, the changed flag and the command's kept state.
struct WaModule {
  int laySides[6][WAMAXLAYSIDES] = {};  // positions in the layer's side list
  int nLaySides[6] = {};
  int changed = LFALSE;  // the engine changed the elements: the shell reads back
  // Command state kept between visits.
  int layer = 1;
  int poly = 0;
  int polySet = LFALSE;
  int drawTop = LFALSE;
  int drawBot = LFALSE;
  int drawOn = LFALSE;
  int circle = LFALSE;
  double pendingRes = 0.0;
  // The build's counters: sides of the current polygon, last near side.
  int buildSides = 0;
  int buildLast = 0;
};
extern WaModule WAMODULE;

// The coefficient store: per side s of the side store (1..nsides) the fitted
// strength, companion and far-field coefficients, the end values and flags.
// Its storage is fixed at the side store's capacity; "allocating" it sizes
// and clears the part in use.
struct WaCoefStore {
  int allocated = LFALSE;
  int count1 = 0;
  int count2 = 0;
  int count3 = 0;
  int nsides = 0;
  dcomplex near[WAMAXSIDESTORE * (WAMAXTERMS + 1)] = {};
  dcomplex comp[WAMAXSIDESTORE * WAMAXTERMS] = {};
  dcomplex farc[WAMAXSIDESTORE * WAMAXFTERMS] = {};
  double startVal[WAMAXSIDESTORE] = {};
  double endVal[WAMAXSIDESTORE] = {};
  int startFlag[WAMAXSIDESTORE] = {};
  int endFlag[WAMAXSIDESTORE] = {};
};
extern WaCoefStore WACOEFSTORE;

// One side's coefficients as the evaluation reads them.
struct WaCurSide {
  dcomplex p[WAMAXTERMS + 1] = {};
  dcomplex q[WAMAXTERMS] = {};
  dcomplex a[WAMAXFTERMS] = {};
  double c1 = 0.0;
  double c2 = 0.0;
  int f1 = LFALSE;
  int f2 = LFALSE;
};
extern WaCurSide WACURSIDE;

// The build's work area for the polygon of the current Bessel well; side n at
// [n - 1].
struct WaSideWork {
  int nsides = 0;
  int near[WAMAXPOLYSIDES] = {};
  double x1[WAMAXPOLYSIDES] = {};
  double x2[WAMAXPOLYSIDES] = {};
  dcomplex za[WAMAXPOLYSIDES] = {};
  dcomplex zb[WAMAXPOLYSIDES] = {};
  dcomplex z0[WAMAXPOLYSIDES] = {};
  double d[WAMAXPOLYSIDES] = {};
  dcomplex p[WAMAXPOLYSIDES][WANSER] = {};
  dcomplex q[WAMAXPOLYSIDES][WANSER] = {};
  double dfac[WAMAXPOLYSIDES] = {};
  double chain[WAMAXPOLYSIDES] = {};
  int curSide = 0;
  int curWell = 0;
  int last = 0;
  double e = 0.0;
};
extern WaSideWork WASIDEWORK;

// The eigen-system's workspace: the results of the last WAEIGEN.
struct WaEigWork {
  double perm[4] = {};
  double thick[4] = {};
  double res[4] = {};
  double recipLeaky[4][4] = {};
  double recipClosed[4][4] = {};
  double M[4][4] = {};
  double lambda[4] = {};
  double V[4][4] = {};
  double ratio[4] = {};
  double frac[4] = {};
  double k1[4] = {};
  double W[4][4] = {};
  double r[4] = {};
  double x[4] = {};
  double S[4][4] = {};
};
extern WaEigWork WAEIGWK;

// ---------------------------------------------------------------------------
// The command and the module services
// ---------------------------------------------------------------------------

// The WARE command on the main menu's work arrays.
void WAREL(double* grid, int& neq, double* vec, int& nvec);
// The build on the shell's request.
void WAGUIBUILD(double* grid, int& neq, double* vec, int& nvec);
void WASETLAYER(int& value);
int WAGETLAYER();
void WADRAW(int& layer);
void WAWRITEPOINTS(const int& layer, const int& unit);
void WARESET();
void WACLEAR();

// The shell's exchange of wells.
void WAGUISETBND(const int& reset, const int& b, const int& polygon, const double& resistance);
void WAADDGUI(const int& layer, const int& b1, int& confined, const dcomplex& position, const double& q,
              const double& radius, const EInt* label);
int WANWELLS();
int WAGETELEMENT(const int& p, const int& q, int& b, int& layer, dcomplex& position, double& discharge,
                 double& radius, int& polygon);
int WAWELLSTART(const int& p);
int WAMAXSYSTEM();
void WAMODELLINES();

// Adding wells and the truncated series.
void WAADDWELLS(const int& confined, const int& layer, const dcomplex& position, const int& b1, const int& nb,
                const double& q, const double& radius, const char* label, const int& haslabel, int& status);
void WAADDEXACT(const int& confined, const dcomplex& position, const int& b1, const int& nb, const double* sqlam,
                const double* qtop, const double* qbot, const int& ld, const int* bndpoly, const double& radius);
void WATRUNCSET();
// The truncation of K0 at r0 with the powers m and n (distinct, 1..6): the
// constants D, A and B, and the tables of K0* and x K1* from the untruncated
// seven-entry tables.
void WATRUNCATE(const double& r0, const int& m, const int& n, const double* k0orig, const double* k1orig,
                double* k0tab, double* k1tab, double& d, double& A, double& b);

// The coefficient build and its store.
void WABUILD(double* work, const int& size, double* work2, double* part2, double* part3, double* part4,
             int& status);
void WACOEFALLOC(int& status);
void WACOEFCLEAR(int& status);
void WACOEFGET(const int& s);
void WACOEFADD(const int& kind, const int& s, const double* values, const int& count, const int& part,
               const int& add);
void WACOEFIO(const int& unit, const int& direction, int& status);
void WASIDEFUN(dcomplex& result, const double& x);
int WACOEFIDX1(const int& s);
int WACOEFIDX2(const int& s);
int WACOEFIDX3(const int& s);
int WAFARTERMS(const double& d, const double& f, const int& n);

// The eigen-system of a well's leaky multi-aquifer system.
void WAEIGEN(const int& n, const int& iaq, const int& closed, const double& q, const double& r, const double* perm,
             const double* thick, const double* res, double* sqlam, double* qtop, double* qbot);

// Polynomial side-integral kernels (a: the point in the side's local plane).
void WAQEXPAND(const dcomplex& a, const double* c, double* e);
void WAPRIMAT(dcomplex& s, const dcomplex& a, const double* c);
void WAPRIMATCONJ(dcomplex& s, const dcomplex& a, const double* c);
void WAPRIMDIVDIF(const dcomplex& a, const double* c, double* r);

// Near-side series of the current Bessel well.
void WANEARCLIP(const int& k);
namespace wa {
// The limit that the sides the build would store for the Bessel wells of
// the table (the near portions of their polygons' sides, one per distinct
// portion and layer list) would pass: the side store's BN_STORESIDES in
// all, or WAMAXLAYSIDES in the list of one layer. Counted without storing.
struct SideExcess {
  bool store = false;  // the lists together pass the side store
  int layer = 0;       // the first layer whose list passes its limit, else 0
  explicit operator bool() const { return store || layer > 0; }
};
SideExcess sideExcess();
// Writes the refusal of an entry whose sides would pass the limit.
void refuseSides(const SideExcess& excess);
}  // namespace wa
void WANEARBUILD(const int& k);
void WANEARSTREAM(const double& x, const double* imP, double* imQ, const double& d, const dcomplex& z0);
void WANEARSERIES(dcomplex& f, const dcomplex& Z, const int& n);
void WANEARSERIESZ(dcomplex& f, const dcomplex& z, const int& n);

// Potential, discharge and leakage of the well-area elements, and the
// truncated Bessel functions they use.
void WAPOT(std::complex<double>& omega, const int& layer, const std::complex<double>& z);
void WADIS(std::complex<double>& w, const int& layer, const std::complex<double>& z);
double WALEAK(const int& layer, const int& boundary, const std::complex<double>& z, const double& elevation);
double WAK0(const double& x);
double WAK1(const double& x);
// The untruncated K0 in the polynomial form K0* is built on.
double WAK0PLAIN(const double& x);

// CHECK WARE and the summary.
void WACHECK();
void WASUMM();

// The module's record of the solution file inside an open buffered stream
// (direction 41 writes, 73 reads); a refused count sets the status.
void RSWARELIO(int& direction, int& unit, int& status);

}  // namespace nuvek
