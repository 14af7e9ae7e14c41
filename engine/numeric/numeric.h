// The engine's numerical library.
//
// Local coordinates of segments, real and complex polynomials and series,
// coefficient transformations, Chebyshev polynomials with their line
// integrals and least-squares fits, the complex dilogarithm and the closed-form
// integral kernels of polygon sides, a row-by-row dense equation solver and a
// Newton-Raphson root search. Every element family rests on these routines.
//
// Calling conventions
// - Scalars are passed by reference, as everywhere in the engine. A complex
//   result is written to the first argument; a real result is the function
//   value.
// - Coefficient arrays are passed as a pointer to their first element. Where
//   the engine numbers an array from 1 (coefficient k of a polynomial
//   multiplies z^(k-1), of a series in negative powers z^(-k); the equation
//   arrays of NMDENSESOLVE; the work arrays of NMCHEBSETUP), the pointer is the
//   address of element 1: a C++ caller passes `a` for a(1) .. a(n), so that
//   a(k) is a[k-1]. The coefficient transformations below describe their
//   vectors by the power they belong to: p[0] is the constant term.
// - The routines keep their intermediate values in module scratch and are not
//   reentrant; the whole engine runs on one thread.
// - Log is the principal complex logarithm, imaginary part in (-pi, pi]
//   (a zero imaginary part counts as +0, whatever its sign bit).
#pragma once

#include <complex>

namespace nuvek {

using dcomplex = std::complex<double>;
using scomplex = std::complex<float>;

// ---------------------------------------------------------------------------
// Sentinels of the numerical threshold tests
// ---------------------------------------------------------------------------

float NMTINYR();   // 1e-25: a negligible modulus in single precision
double NMTINYD();  // 1e-50: a negligible modulus in double precision
double NMBIGD();   // 1e50: a very large sentinel value

// ---------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------

// Chebyshev tables, one row per order n = 1..100 (row n is [n-1]); order n
// stands for T_(n-1). Filled once per order by NMCHEBFARFLD; zero until then.
constexpr int CHEBMAXORDER = 100;
constexpr int CHEBMAXFAR = 1050;
// Row n: power coefficients of T_(n-1); entry k multiplies X^k.
extern double CHEBCT[CHEBMAXORDER][CHEBMAXORDER];
// Row n: the n-1 coefficients of Q_n(Z) = int_{-1}^{1} (T(Z) - T(X))/(Z - X) dX.
extern double CHEBQT[CHEBMAXORDER][CHEBMAXORDER];
// Row n: F(n, i) = -int_{-1}^{1} X^i T_(n-1)(X) dX, i = 0..1049.
extern double CHEBFT[CHEBMAXORDER][CHEBMAXFAR];
// Logical (LTRUE/LFALSE) per order: the three rows are filled.
extern int CHEBDONE[CHEBMAXORDER];

// Dilogarithm series coefficients: DILOGTAB[0] = 0, DILOGTAB[n] = 1/n^2.
constexpr int DILOGTABSIZE = 10000;
extern double DILOGTAB[DILOGTABSIZE];

// ---------------------------------------------------------------------------
// Series and polynomial coefficient routines (vectors indexed by power)
// ---------------------------------------------------------------------------

// Far-field coefficients of a segment zb -> za with polynomial strength
// c[0..m-1] about z0 with scale R: a[i-1] = (u^i - v^i)/i, i = 1..n, with
// u = (za - z0)/R, v = (zb - z0)/R; out[0] = out[1] = 0 and
// out[p] = W * sum_k c[k] * a_(p-1+k), p = 2..n-1. `spare` is not read.
void NMLOGSERCOEF(const int& n, const int& m, const dcomplex* c, const void* spare, const dcomplex& W,
                  const dcomplex& z0, const dcomplex& za, const dcomplex& zb, dcomplex* out,
                  const double& R, dcomplex* a);
// Local expansion about z0, in powers of (z - z0)/R, of
// W * (K(z) + c(z) * Log((z - za)/(z - zb))), K and c given by m coefficients
// in powers of (z - z0); n outputs; a (n complex) receives
// a[i-1] = ((za - z0)^-i - (zb - z0)^-i)/i.
void NMLOGLOCCOEF(const int& n, const int& m, const dcomplex* c, const dcomplex* K, const dcomplex& W,
                  const dcomplex& z0, const dcomplex& za, const dcomplex& zb, dcomplex* out,
                  const double& R, dcomplex* a);
// Negated moments out[i] = -int_{-1}^{1} X^i C(X) dX, i = 0..m-1, of the
// polynomial with n complex coefficients.
void NMCOEFXFORM(const int& n, const int& m, const dcomplex* c, dcomplex* out);
// The same for n real coefficients.
void NMMOMENT(const int& n, const int& m, const double* p, double* out);
// The same moments by a table w (n + m - 1 reals of work): m coefficients in,
// n moments out.
void NMMOMENTW(const int& m, const int& n, const double* p, double* out, double* w);
void NMMOMENTWZ(const int& m, const int& n, const dcomplex* c, dcomplex* out, double* w);
// Quotient polynomial Q(Z) = int_{-1}^{1} (P(Z) - P(X))/(Z - X) dX of P with n
// coefficients: out[0..n-2] (out[0] = 0 for n = 1).
void NMQUOTCOEF(const int& n, const double* p, double* out);
// The same by a table w (n reals of work); out[0..n-1] with out[n-1] = 0.
void NMQUOTCOEFW(const int& n, const double* p, double* out, double* w);
// Along a segment: for P(t) = sum_j c[j] (t - z0)^j (n + 1 coefficients),
// out[J], J = 1..n, are the coefficients of (z - z0)^J of
// int_{zb}^{za} (P(z) - P(t))/(t - z) dt; out[0] is left to the caller.
// a (n complex) receives a[i-1] = ((za - z0)^i - (zb - z0)^i)/i.
void NMQUOTCOEFZ(const int& n, const dcomplex* c, const dcomplex& z0, const dcomplex& za,
                 const dcomplex& zb, dcomplex* out, dcomplex* a);
// Re-expansion about z1 of sum_i s[i] (z - z0)^i (n coefficients):
// R[k] = sum_i C(i, k) s[i] (z1 - z0)^(i-k), k = 0..n (R[n] = 0).
void NMSHIFTZ(const int& n, const dcomplex& z1, const dcomplex& z0, dcomplex* R, const dcomplex* s);
// The same with real coefficients, k = 0..n-1.
void NMSHIFTRZ(const int& n, const dcomplex& z1, const dcomplex& z0, dcomplex* R, const double* s);
// First n coefficients of P^alpha, P = 1 + sum_{j>=1} p[j] x^j given by m
// coefficients (p[0] is not read).
void NMSERPOW(const double& alpha, const int& n, const int& m, const double* p, double* out);
// First n coefficients of Log P, P given by n coefficients (p[0] not read).
void NMSERLOG(const int& n, const double* p, double* out);
// Coefficients out[0..n] of (1 + x t)^n (mode 1) or (1 - x t)^n (other modes).
void NMBINOMX(const int& n, const int& mode, double* out, const double& x);
// Generalised binomial coefficients out[0..n] of (1 + t)^alpha (mode 1) or
// (1 - t)^alpha (other modes).
void NMBINOMA(const double& alpha, const int& mode, const int& n, double* out);

// ---------------------------------------------------------------------------
// Chebyshev polynomials and their line integrals
// ---------------------------------------------------------------------------

// Power coefficients coefficients[0..n-1] of T_(n-1); n > 100 is fatal.
void tpolycoef(double* coefficients, const int& n);
// Fills the table rows of order n once (orders above 100 use row 100);
// nfar above 1050 is lowered to 1050 in the caller's variable.
void NMCHEBFARFLD(const int& n, int& nfar);
// T_(n-1)(Z).
void NMCHEBVAL(dcomplex& result, const int& n, const dcomplex& Z);
// I_n(Z) = int_{-1}^{1} T_(n-1)(X)/(X - Z) dX: near form for |Z| <= rfar
// (points within tol of an end on the segment's line are moved 4*tol up for
// the logarithm), far series of nfar terms beyond.
void NMCHEBOMEGA(dcomplex& result, const int& n, const dcomplex& Z, const double& tol,
                 const double& rfar, const int& nfar);
// dI_n/dZ, with the same choice of form.
void NMCHEBOMEGAD(dcomplex& result, const int& n, const dcomplex& Z, const double& tol,
                  const double& rfar, const int& nfar);
// Table entries with i counted from 1: CT(n, i-1), QT(n, i-1), FT(n, i-1);
// 0 outside the tables.
void NMCHEBCT(const int& n, const int& i, double& value);
void NMCHEBQT(const int& n, const int& i, double& value);
void NMCHEBFT(const int& n, const int& i, double& value);

// ---------------------------------------------------------------------------
// Complex dilogarithm (NMDILOGTAB must have run once before any evaluation)
// ---------------------------------------------------------------------------

void NMDILOGTAB();
// Truncated series sum_{n<M} DILOGTAB[n] w^n, M = trunc(N |w|^8) + 10.
void NMDILOGSER(dcomplex& result, const dcomplex& w, const int& N);
// Li2(z); on the cut x > 1 the limit from above (NMDILOG) or below (NMDILOGL).
void NMDILOG(dcomplex& result, const dcomplex& z, const int& N);
void NMDILOGL(dcomplex& result, const dcomplex& z, const int& N);
// Li2((z - c)/(x - c)) continued across the ray behind the end x so that it
// is analytic off the side's line Im z = 0. onLine is a logical: set true
// when z is found on the line (|Im z| < tol snaps to the line once it is).
void NMDILOGSIDE(dcomplex& result, const dcomplex& z, const double& x, const dcomplex& c, const int& N,
                 int& onLine, const double& tol);
// 20-term series of -Log(1 - zeta)/(z - c), zeta = (z - c)/(x - c), about c.
void NMSIDESER(dcomplex& result, const dcomplex& z, const double& x, const dcomplex& c);

// ---------------------------------------------------------------------------
// Polygon-side integral kernels (side from x1 to x2 on the real axis)
// ---------------------------------------------------------------------------

void NMSIDEINT1(dcomplex& result, const dcomplex& z, const dcomplex& c, const double& x1, const double& x2,
                const dcomplex& A, const dcomplex& B, const dcomplex& C, const dcomplex& D,
                const double& dist, const int& N, int& onLine, const double& tol);
// Point at the first end: Log(z - x1) replaced by ln r + i*theta/2.
void NMSIDEINT2(dcomplex& result, const dcomplex& z, const dcomplex& c, const double& x1, const double& x2,
                const dcomplex& A, const dcomplex& B, const dcomplex& C, const dcomplex& D, const int& N,
                int& onLine, const double& tol, const double& r, const double& theta);
// Point at the second end: Log(z - x2) replaced by ln r + i*(pi - theta/2).
void NMSIDEINT3(dcomplex& result, const dcomplex& z, const dcomplex& c, const double& x1, const double& x2,
                const dcomplex& A, const dcomplex& B, const dcomplex& C, const dcomplex& D, const int& N,
                int& onLine, const double& tol, const double& r, const double& theta);
// Companion kernel: the z-derivative of NMSIDEINT1 when A - B = Log((c - x1)/(c - x2)).
void NMSIDEINT4(dcomplex& result, const dcomplex& z, const dcomplex& c, const double& x1, const double& x2,
                const dcomplex& A, const dcomplex& B);

// ---------------------------------------------------------------------------
// Small complex routines
// ---------------------------------------------------------------------------

double NMCABS(const dcomplex& z);
void NMCEXP(dcomplex& result, const dcomplex& z);
void NMCLOG(dcomplex& result, const dcomplex& z);

// ---------------------------------------------------------------------------
// Local coordinates and polynomial evaluation (coefficients a(1..n) at a[0..])
// ---------------------------------------------------------------------------

// Z = (2z - z1 - z2)/(z2 - z1) and its inverse.
void NMZLOCAL(dcomplex& Z, const dcomplex& z, const dcomplex& z1, const dcomplex& z2);
void NMZGLOBAL(dcomplex& z, const dcomplex& Z, const dcomplex& z1, const dcomplex& z2);
void NMZLOCALS(scomplex& Z, const scomplex& z, const scomplex& z1, const scomplex& z2);
// dZ/dz = 2/(z2 - z1); z is not used.
void NMZLOCALDZ(dcomplex& D, const dcomplex& z, const dcomplex& z1, const dcomplex& z2);

// p(x) = sum_{k=1..n} a(k) x^(k-1), real.
double NMHORNER(const int& n, const double* a, const double& x);
// p(z), real coefficients, by the second-order real recurrence.
void NMHORNERRZ(dcomplex& w, const int& n, const double* a, const dcomplex& z);
// p(z), real coefficients, by plain complex Horner.
void NMHORNERRZC(dcomplex& w, const int& n, const double* a, const dcomplex& z);
// p'(z), real coefficients.
void NMHORNERRZD(dcomplex& w, const int& n, const double* a, const dcomplex& z);
// p(z) and p'(z), complex coefficients.
void NMHORNERZ(dcomplex& w, const int& n, const dcomplex* a, const dcomplex& z);
void NMHORNERZD(dcomplex& w, const int& n, const dcomplex* a, const dcomplex& z);
// s'(z) for s(z) = sum_{k=1..n} a(k) z^(-k), real or complex coefficients.
void NMINVSERRD(dcomplex& w, const int& n, const double* a, const dcomplex& z);
void NMINVSERZD(dcomplex& w, const int& n, const dcomplex* a, const dcomplex& z);
// x^n for n >= 0 by repeated multiplication with x^2.
double NMIPOW(const double& x, const int& n);
// Re(w).
double NMREPART(const dcomplex& w);

// Single precision.
void NMHORNERZS(scomplex& w, const int& n, const scomplex* a, const scomplex& z);
void NMHORNERRZS(scomplex& w, const int& n, const float* a, const scomplex& z);
// d/dzeta of sum_{k=1..n} a(k) zeta^(-k), given u = 1/zeta.
void NMHORNERZDS(scomplex& w, const int& n, const scomplex* a, const scomplex& u);
void NMHORNERRZDS(scomplex& w, const int& n, const float* a, const scomplex& u);
// p'(z) (n >= 2; 0 otherwise).
void NMHORNERZDPS(scomplex& w, const int& n, const scomplex* a, const scomplex& z);
void NMHORNERRZDPS(scomplex& w, const int& n, const float* a, const scomplex& z);
// x^2 + y^2 in single precision.
float NMABS2S(const scomplex& z);

// ---------------------------------------------------------------------------
// Row-by-row dense linear equation solver
// ---------------------------------------------------------------------------

// Takes equation k (k = 1..N in order) of N equations: ROW(1..N) the
// coefficients, ROW(N+1) the right-hand side. After k = N, ROW(1..N) holds the
// solution. W: at least M = floor(N^2/4 + N + 3) doubles, never touched beyond;
// X: N + 1 doubles; PERM, PINV: N + 1 integers; all passed as the address of
// element 1 and left alone by the caller between the calls of one system.
// PERM(N+1) ends as N + 1, or the last equation whose pivot was below 1e-10.
// The result tells the caller whether the system can be solved:
// - NMDENSEOK: equation k was taken in (after k = N, ROW holds the solution);
// - NMDENSESINGULAR: a zero pivot (or one that is not a number) at equation
//   e, marked in PINV(N+1) = e; the system is abandoned, and its later
//   equations are ignored with the same answer until a new equation 1. A
//   system of 32 equations or more takes them in blocks of 128, eliminated
//   when the block is full or its last equation has come: the answer comes
//   with the call that completes the block of equation e. A later equation
//   of another size than the system in progress, or out of order, is
//   ignored with this answer too;
// - NMDENSEILLCOND: after the last equation of two or more, a pivot below
//   the tolerance was met; ROW is left as it was.
// The solver writes no message: the caller reports the failure (with
// nm::denseMessage) and goes on without the solution.
constexpr int NMDENSEOK = 0;
constexpr int NMDENSESINGULAR = 1;
constexpr int NMDENSEILLCOND = 2;
int NMDENSESOLVE(double* W, const int& N, double* ROW, const int& k, int* PERM, double* X, int* PINV);
// The text of a failure of NMDENSESOLVE: "SINGULAR SYSTEM OF EQUATIONS!" or
// "ILL-CONDITIONED MATRIX!"; empty for NMDENSEOK.
namespace nm {
const char* denseMessage(const int& status);
}  // namespace nm

// ---------------------------------------------------------------------------
// The dense solve's BLAS kernels on the processor's instruction sets
// ---------------------------------------------------------------------------

namespace nm {
// The instruction sets of the processor (and enabled by the system) that
// the BLAS library's kernels use.
struct CpuFeatures {
  bool avx512f = false;
  bool avx2 = false;
  bool fma = false;
};
CpuFeatures cpuFeatures();
// The BLAS core to ask the library for, in place of the core it chose
// itself (libraryCore): "SkylakeX" where the processor has AVX-512F with
// AVX2 and FMA, "Haswell" where it has AVX2 and FMA, when the library's core
// is made for less. Null to keep the library's choice: when the user named a
// core (userCore, the value of OPENBLAS_CORETYPE or null; an empty value
// names none), when the core is as good, or when its name is not known.
const char* blasCoreFor(const CpuFeatures& cpu, const char* libraryCore, const char* userCore);
// Starts program again with argv and this process's environment, the
// library's core set to core (OPENBLAS_CORETYPE). Returns only when the
// program could not be started, the environment as it was.
void restartOnBlasCore(const char* program, char* const* argv, const char* core);
// At the start of a program, before any BLAS work: starts the program again
// (with its arguments, argv[0] first) on the core that blasCoreFor asks for,
// once; otherwise, or when that fails, returns and the program goes on.
void useCpuBlasCore(char* const* argv);
}  // namespace nm

// ---------------------------------------------------------------------------
// Chebyshev approximation of a function
// ---------------------------------------------------------------------------

// The function to fit: result = f(x) for x in [-1, 1].
using NMFITFUNC = void (*)(dcomplex& result, const double& x);
constexpr int CHEBFITMAXORDER = 40;
constexpr int CHEBFITMAXMAT = CHEBFITMAXORDER + 3;

// Least-squares fit of order N (at most 40) at NPTS Chebyshev nodes of the
// real (IDX = 1) or imaginary part of FUNC, matching the value at -1 (LEFT = 1)
// and +1 (RIGHT = 1) exactly. P[0..N] power coefficients, A[0..N] Chebyshev
// coefficients, XN[0..NPTS-1] the nodes, F[0..NPTS-1] the values there.
// OK = 1 on success, 0 when the bordered matrix is singular.
void NMCHEBFIT(double* P, double* A, double* XN, double* F, int& N, const int& NPTS, const int& LEFT,
               const int& RIGHT, int& OK, const int& IDX, NMFITFUNC FUNC);
// Fit of order N with NPTS = trunc(RMUL*N) nodes laid out in W (LW*LW reals,
// W(1) at W[0]); results: W(I1..) the N1 = N+1 power coefficients, W(I2..)
// the N2 = N coefficients of the quotient polynomial, W(I3..) NFAR far-field
// coefficients. OK = 0 when refused or when the fit fails.
void NMCHEBSETUP(double* W, const int& LW, int& N, const int& NFAR, const double& RMUL, int& OK,
                 const int& IDX, int& I1, int& N1, int& I2, int& N2, int& I3, NMFITFUNC FUNC);
// Inverse S of the square matrix B of order n (at most 43) by modified
// Gram-Schmidt QR and triangular inversion; OK = 0 when a column norm falls
// below 1e-50 (S then undefined), 1 otherwise.
void NMCHEBQRINV(const double B[CHEBFITMAXMAT][CHEBFITMAXMAT], const int& n,
                 double S[CHEBFITMAXMAT][CHEBFITMAXMAT], int& OK);

// ---------------------------------------------------------------------------
// Newton-Raphson root search
// ---------------------------------------------------------------------------

using NMNEWTFUNC = double (*)(const double& x);
// Root of FUNC in [XMIN, XMAX]; TOL is relative to the interval width.
// MODE (bit 2 removed): 0 start at X0, 1 at 0.5, other: the kept start;
// MODE >= 2 prints a table of the function on failure. IERR = 0 on success,
// -1 on failure (the last iterate is returned).
double NMNEWTON(NMNEWTFUNC FUNC, const double& XMIN, const double& XMAX, const double& TOL,
                const double& X0, const int& MODE, const int& MAXIT, int& IERR);

}  // namespace nuvek
