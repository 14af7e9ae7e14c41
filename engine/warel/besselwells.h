// Bessel-well elements: leaky wells whose field inside a boundary is a
// truncated modified-Helmholtz field. The family's table, the modified
// Bessel functions both well families share, and the routines other modules
// call of the Bessel-well module.
#pragma once

#include <complex>

#include "engine/command/common.h"

namespace nuvek {

constexpr int BWNMAX = 1;    // elements
constexpr int BWNCMAX = 2;   // boundary corners of an element
constexpr int BWNCOEF = 7;   // coefficients of a Bessel polynomial
constexpr int BWNSER = 14;   // coefficients of a side expansion
constexpr int BWNINVSQ = 300;  // terms of the dilogarithm series at most

// The Bessel-well element table. Element n at [n - 1], side j at [j - 1],
// corner k at [k - 1], layer l at [l - 1], position p at [p - 1].
struct BwTable {
  // Settings.
  double r0 = 4.0;
  int powM = 6;
  int powN = 5;
  int terms = 100;
  double dist = 0.5;
  double far = 2.5;
  int nfar = 13;
  int nsing = 14;
  double sing = 0.1;
  double tol = 1.0e-10;
  int circle = LFALSE;
  // Bessel polynomial tables of Abramowitz and Stegun 9.8.1, 9.8.3, 9.8.5
  // and 9.8.7 (lowest power first); the W tables become the truncated ones
  // after a build.
  double coefI0[BWNCOEF] = {1.0, 3.5156229, 3.0899424, 1.2067492, 0.2659732, 0.0360768, 0.0045813};
  double coefI1[BWNCOEF] = {0.5, 0.87890594, 0.51498869, 0.15084934, 0.02658733, 0.00301532, 0.00032411};
  double coefK0[BWNCOEF] = {-0.57721566, 0.42278420, 0.23069756, 0.03488590, 0.00262698, 0.00010750, 0.0000074};
  double coefK1[BWNCOEF] = {1.0, 0.15443144, -0.67278579, -0.18156897, -0.01919402, -0.00110404, -0.00004686};
  double coefK0W[BWNCOEF] = {-0.57721566, 0.42278420, 0.23069756, 0.03488590, 0.00262698, 0.00010750, 0.0000074};
  double coefK1W[BWNCOEF] = {1.0, 0.15443144, -0.67278579, -0.18156897, -0.01919402, -0.00110404, -0.00004686};
  // State of the manual level.
  int pos = 1;
  char posWord[3] = {'T', 'o', 'p'};
  double omega = 0.0;
  int ncbuf = 0;
  scomplex cbuf[BWNCMAX + 1] = {};
  int bndSet = LFALSE;
  int bndLines = 0;
  int bndElem = 0;
  int level = 1;
  // Elements.
  int n = 0;
  int nc[BWNMAX] = {};
  dcomplex corner[BWNMAX][BWNCMAX + 1] = {};
  double om[BWNMAX] = {};
  char label[BWNMAX][16] = {};
  dcomplex zw[BWNMAX] = {};
  float q[BWNMAX] = {};
  float rw[BWNMAX] = {};
  int hasBnd[BWNMAX] = {};
  double s[BWNMAX] = {};
  int wellIn[BWNMAX] = {};
  int lpos[BWNMAX][6] = {};
  int lon[BWNMAX][6] = {};
  int lcount[6][2] = {};
  // Sides, written by the build.
  int sideOn[BWNMAX][BWNCMAX] = {};
  double xa[BWNMAX][BWNCMAX] = {};  // -1 at start (bessel.cpp)
  double xb[BWNMAX][BWNCMAX] = {};  // 1 at start
  dcomplex za[BWNMAX][BWNCMAX] = {};
  dcomplex zb[BWNMAX][BWNCMAX] = {};
  double slen[BWNMAX][BWNCMAX] = {};
  dcomplex szw[BWNMAX][BWNCMAX] = {};
  double sdist[BWNMAX][BWNCMAX] = {};
  dcomplex sipar[BWNMAX][BWNCMAX][8] = {};
  double sq[BWNMAX][BWNCMAX] = {};
  dcomplex pn14a[BWNMAX][BWNCMAX][BWNSER] = {};
  dcomplex pn14b[BWNMAX][BWNCMAX][BWNSER] = {};
  dcomplex pn13[BWNMAX][BWNCMAX][BWNSER - 1] = {};
  dcomplex fc[BWNMAX][BWNCMAX][BWNSER] = {};
  dcomplex ca[BWNMAX][BWNCMAX][BWNSER] = {};
  dcomplex cb[BWNMAX][BWNCMAX][BWNSER] = {};
  dcomplex se[BWNMAX][BWNCMAX] = {};
  double psi[BWNMAX][BWNCMAX + 1] = {};
  // Truncation constants of the family.
  double truncD = 0.0;
  double truncA = 0.0;
  double truncB = 0.0;
  // Reciprocal squares 1/k^2, k = 1..300, of the dilogarithm series.
  double invsq[BWNINVSQ] = {};
  // The check listings' switch: the potential leaves out the wells' Bessel
  // term while it is on.
  int jump = LFALSE;
  // Set since the last build: an element was added or the table reset.
  int stale = LFALSE;
};
extern BwTable BWTAB;

// What one field evaluation carries from routine to routine, per thread: the
// inside cache (the element, the evaluation it was made in, and whether the
// side kernel found the point on a side's line) and the end flags that the
// side potential raises for the logarithmic kernel.
struct BwScratch {
  int inKey = 0;
  unsigned inCount = 0;
  int inFlag = LFALSE;
  int singA = LFALSE;
  int singB = LFALSE;
};
extern thread_local BwScratch bwScratch;

// The inside cache: the flag of element n in the current field evaluation,
// and the key put for element n with the flag cleared.
int BWINCACHEGET(const int& n);
void BWINCACHEPUT(const int& n);
void BWINCACHESET(const int& flag, const int& n);

void BWDRAW(int& layer);
void BWRESET();
// Closes the boundary being entered and orients it.
void BWORIENT();

// Prepares the elements for the field: side portions, truncation, side
// functions and their Cauchy coefficients, strength factors.
void BWBUILD();
// Whether z lies inside the boundary of element e (on a corner counts), by
// the angle sum alone.
int BWINSIDETEST(const dcomplex& z, const int& e);
// The side function of side j of element e at the portion's local Z.
dcomplex BWSIDEFUNVALUE(const dcomplex& Z, const int& j, const int& e);

// Modified Bessel functions of a real argument x >= 0 by the small-argument
// polynomial forms of Abramowitz and Stegun, applied to every argument. The
// W forms read the second K0 and K1 tables.
double BWI0(const double& x);
double BWI1(const double& x);
double BWK0(const double& x);
double BWK1(const double& x);
double BWK0W(const double& x);
double BWK1W(const double& x);
namespace bw {
// K0 and K1 in the small-argument form at every argument, with the first
// tables: the form the Bessel-well truncation is fitted to.
double k0Form(const double& x);
double k1Form(const double& x);
// POWE m n of the well-area commands: the two powers of the truncation,
// from words 2 and 3. They are stored only when both are 1 to 6 and differ
// (the truncation divides by n - m and indexes seven-entry tables); any
// other pair raises both parser flags. True when they were stored.
bool readPowers(int& m, int& n);
}  // namespace bw

// Potential, discharge and leakage of the Bessel-well elements, and the
// porosity they give a separating boundary.
void BWPOT(std::complex<double>& omega, const int& layer, const std::complex<double>& z);
void BWPOTSGL(std::complex<float>& omega, const int& layer, const std::complex<float>& z);
void BWDIS(std::complex<double>& w, const int& layer, const std::complex<double>& z);
void BWDISSGL(std::complex<float>& w, const int& layer, const std::complex<float>& z);
double BWLEAK(const int& layer, const int& boundary, const std::complex<double>& z, const double& elevation);
double BWLEAKSGL(const int& layer, const int& boundary, const std::complex<float>& z, const double& elevation);
float BWPOROSITY(const int& layer, const scomplex& point);

// One side portion j of element i: its complex potential and dOmega/dz; the
// on-line tolerance of the potential.
void BWSIDEPOT(dcomplex& omega, const dcomplex& z, const int& j, const int& i);
void BWSIDEDERIV(dcomplex& domega, const dcomplex& z, const int& j, const int& i);
double BWSIDETOL();

// Single terms of element e for the check listings: the well's potential
// influence (real part), its radial derivative, its gradient, its leakage,
// the inside test with the cache, and the side function of side j.
dcomplex BWWELLPOT(const dcomplex& z, const int& e);
double BWWELLDER(const dcomplex& z, const int& e);
dcomplex BWWELLDIS(const dcomplex& z, const int& e);
double BWWELLLEAK(const dcomplex& z, const int& e);
int BWINSIDEPT(const dcomplex& z, const int& e);
dcomplex BWSIDEFUN(const dcomplex& z, const int& j, const int& e);

// The manual level of the WELL-AREL command.
void BESSELWELL(double* grid, int& neq, double* vec, int& nvec);
// CHECK WARE EXAC: the Bessel-well element check.
void CKWARELCHECK();

// The module's record of the solution file inside an open buffered stream
// (direction 41 writes, 73 reads); a refused count sets the status.
void RSBESSELIO(int& direction, int& unit, int& status);

// ---------------------------------------------------------------------------
// Kernels of the build and of the side evaluations (arrays lowest power first)
// ---------------------------------------------------------------------------

// F_k = integral from C to W of t^k log(t - Z) dt, k = 0..26.
void BWLOGMOMENTS(dcomplex* F, const dcomplex& Z, const double& C, const double& W);
void BWMOMENTS(dcomplex* F, const dcomplex& Z, const double& C, const double& W);
// R_k = sum_{j=0..12-k} A_(j+k+1) M_j, k = 0..12: the polynomial part of the
// integral of a(t) g(t)/(t - Z) given the moments M of g.
void BWCAUCHYNEAR(dcomplex* R, const dcomplex* A, const dcomplex* M);
// R_k = sum_{i=0..13} A_i M_(i+k), k = 0..13: minus the coefficients of
// Z^-(k+1) of the same integral for |Z| > 1.
void BWCAUCHYFAR(dcomplex* R, const dcomplex* A, const dcomplex* M);
// p(t) = sum_j D_j (t - X)^j for p(t) = sum_k P_k t^k (14 coefficients).
void BWPOLYSHIFT(dcomplex* D, const double& X, const dcomplex* P);
// Li2(w) with the family's series length; the series alone.
void BWDILOG(dcomplex& result, const dcomplex& w);
void BWDILOGSER(dcomplex& result, const dcomplex& w);
// Li2((z - a)/(1 - a)) kept analytic off the real axis, and its derivative.
void BWSIDEDILOG(dcomplex& result, const dcomplex& z, const dcomplex& a);
void BWSIDEDILOGD(dcomplex& result, const dcomplex& z, const dcomplex& a);
// The integral over X from -1 to 1 of log(X - W)/(Z - X) for side j of
// element i, W its well (kind 1) or the well's mirror image (kind 2), and
// its derivative in Z.
void BWLOGINT(dcomplex& F, const int& kind, const dcomplex& Z, const int& j, const int& i);
void BWLOGINTD(dcomplex& F, const int& kind, const dcomplex& Z, const int& j, const int& i);
// The derivative of that integral from W and the logarithms
// A = log(-1 - W), B = log(1 - W).
dcomplex BWKERNELDERIV(const dcomplex& Z, const dcomplex& W, const dcomplex& A, const dcomplex& B);

}  // namespace nuvek
