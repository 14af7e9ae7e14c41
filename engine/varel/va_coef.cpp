// The side functions of the point-side pairs and the coefficients made from
// them: the closed-form kernel, the exact mode's end values and series of a
// pair, the approximate mode's store of fitted pair coefficients with its
// fetch buffers, and the per-side sums of given and solved polygons.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <cstring>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/lineio.h"
#include "engine/command/start.h"
#include "engine/numeric/numeric.h"
#include "engine/output/records.h"
#include "engine/varel/va_internal.h"
#include "gui/store/zy_access.h"

namespace nuvek {

// Works out how each point-side pair acts on its side and turns that into coefficients a field
// evaluation can use. VAPSSETUP fills the exact mode's constants and series of one pair, choosing
// among three methods by the point's distance. In the approximate mode VACOEFALLOC makes the pair
// store, VACOEFSTORE fills it and VACOEFGET copies one point's slices out. VACOEFBUILD then
// weights the stored pairs by strength and adds them into per-side sums for the given elements,
// and VACOEFUPDATE does so for the solved ones. Allocation and filling must come before the sums,
// and the build before the updates.
NV_CONSTINIT VaPairCoef VARELPAIRCOEF;
NV_CONSTINIT VaCoefHeap VACOEFHEAP;
NV_CONSTINIT VaCoef VARELCOEF;
// One per thread, so threads calling VACOEFGET for different points do not overwrite each other's
// slices.
NV_CONSTINIT thread_local VaCurCoef VACURCOEF;

namespace {

VaTable& T = VATABLE;
VaSettings& S = VARELSET;
VaPairCoef& PC = VARELPAIRCOEF;
VaCoef& C = VARELCOEF;

// G(Z) = S (b^2 + Y^2 + 1.5 i Y b) + 1.5 i Y^3 log(b + S), b = Z - X,
// S = sqrt(b^2 + Y^2): the side function of the pair's basis term without
// its factor.
dcomplex kernelG(const dcomplex& Z, const dcomplex& Zp) {
  const double Y = Zp.imag();
  const dcomplex b = Z - Zp.real();
  const dcomplex root = std::sqrt(b * b + Y * Y);
  const dcomplex i(0.0, 1.0);
  dcomplex g = root * (b * b + Y * Y + 1.5 * i * Y * b);
  // With Y = 0 the sum b + root can vanish, as for b = -2 and root = 2. The zero factor times an
  // infinite logarithm would then give NaN, so the term is left out.
  if (Y != 0.0) g += 1.5 * i * Y * Y * Y * std::log(b + root);
  return g;
}

}  // namespace

void VASIDEKERN(dcomplex& w, const dcomplex& Z, const int& p, const int& j, const int& c) {
  dcomplex Zp;
  VAGETPSLOC(Zp, p);
  w = VAGETSDPART(VASIDEINDEX(j, c)) * kernelG(Z, Zp);
}

// The branch term is a constant imaginary shift that is not multiplied by the side's factor.
// VAPSSETUP therefore divides it by that factor before adding it to G.
void VASIDEKERNB(dcomplex& w, const dcomplex& Z, const int& p, const int& j, const int& c) {
  VASIDEKERN(w, Z, p, j, c);
  w += dcomplex(0.0, VAGETPSBRANCH(p));
}

// Takes only the abscissa, so the pair must be chosen beforehand through poly, side and point of
// VAFIT. For point 2 and side 3 of a four-sided polygon, the pair lies 4 + 3 = 7 places after the
// pairs of the earlier polygons.
void VACHEBSIDEFN(dcomplex& w, const double& x) {
  const int c = VAFIT.poly, j = VAFIT.side;
  const int p = VAGETSUMOFPS(c - 1) + (VAFIT.point - 1) * T.nsides[c - 1] + j;
  VASIDEKERNB(w, dcomplex(x, 0.0), p, j, c);
}

// ---------------------------------------------------------------------------
// Exact mode: end values and series of a pair
// ---------------------------------------------------------------------------

namespace {

// Adds one range u1 to u2 to the four constants of pair p. It accumulates, so the constants must
// be zeroed first. Both ends must be nonzero and of one sign, because the logarithm of u2 / u1 and
// the reciprocals are taken.
void endValues(const int& p, double u1, double u2) {
  dcomplex Zp;
  VAGETPSLOC(Zp, p);
  const double Yp = Zp.imag(), Y2 = Yp * Yp;
  const dcomplex i(0.0, 1.0);
  const double h = std::log(u2 / u1);
  // The logarithms of u - i0, the branch of the side kernels' dilogarithms:
  // a negative u takes the argument -pi.
  const double pi = 3.141592653589793;
  const dcomplex L1(std::log(std::fabs(u1)), u1 < 0.0 ? -pi : 0.0), L2(std::log(std::fabs(u2)), u2 < 0.0 ? -pi : 0.0);
  const double Tq = (u2 - u1) + (1.0 / u2 - 1.0 / u1) * Y2;
  // With u = b + S, W is S written in u alone: Y = 3 and u = 9 give W = (9 + 1) / 2 = 5, which
  // matches b = 4. Tq is twice the difference W2 - W1.
  const double W1 = (u1 + Y2 / u1) / 2.0, W2 = (u2 + Y2 / u2) / 2.0;
  const double Bq = -(u2 * u2 - u1 * u1 - Y2 * Y2 * (1.0 / (u2 * u2) - 1.0 / (u1 * u1))) / 8.0 - (Y2 / 2.0) * h;
  const dcomplex E[4] = {dcomplex(-h, 0.0), -Tq / 2.0 - 1.5 * i * Yp * h, Bq - Y2 * h - 0.75 * i * Yp * Tq,
                         -(W2 * W2 * W2 - W1 * W1 * W1) / 3.0 + 1.5 * i * Yp * Bq -
                             (Y2 / 2.0) * (Tq - 1.5 * i * Yp * (L2 * L2 - L1 * L1))};
  const double sign = u1 < 0.0 ? -1.0 : 1.0;
  zySetPairConstA(p, zyGetPairConstA(p) + sign * E[0]);
  zySetPairConstB(p, zyGetPairConstB(p) + sign * E[1]);
  zySetPairConstC(p, zyGetPairConstC(p) + sign * E[2]);
  zySetPairConstD(p, zyGetPairConstD(p) + sign * E[3]);
}

}  // namespace

// The four constants are set for every pair. Series 1, the moments along the side, is set in all
// three cases below, but series 2 and 3 only for a far point.
void VAPSSETUP(const int& p, const int& j, const int& c) {
  const dcomplex zero(0.0, 0.0);
  zySetPairConstA(p, zero);
  zySetPairConstB(p, zero);
  zySetPairConstC(p, zero);
  zySetPairConstD(p, zero);
  dcomplex Zp;
  VAGETPSLOC(Zp, p);
  const double Xp = Zp.real(), Yp = Zp.imag();
  const double e1 = VAGETPSEND1(p), e2 = VAGETPSEND2(p);
  // Ends of opposite sign would put a negative ratio into the logarithm and carry the range
  // through u = 0. The range is cut at plus and minus |Yp| instead: e1 = -4, e2 = 2 and Yp = 1
  // give -4 to -1 and 1 to 2, with the gap between left out.
  if (e1 / e2 < 0.0) {
    endValues(p, e1, -std::fabs(Yp));
    endValues(p, std::fabs(Yp), e2);
  } else {
    endValues(p, e1, e2);
  }
  const double m = VAGETSDPART(VASIDEINDEX(j, c));
  // The kernel with its branch is m G + i branch = m (G + a), so the series are those of G + a
  // without the factor m. This needs m to be nonzero.
  const dcomplex a(0.0, VAGETPSBRANCH(p) / m);
  const double R = std::abs(Zp);
  const int fter = S.FTER, fzmt = S.FZMT;
  if (R >= S.ZMFA) {
    // The Taylor series of G about the side's midpoint, valid for |Z| < R.
    const double B = Xp / R, e = Yp / R;
    const int N = std::max(fter + 4, fzmt + 1);
    // With t = Z / R the root S is R times the square root of 1 - 2 B t + t^2, so the power 0.5 of
    // this polynomial gives its series. The pointers are shifted by one, so entry k belongs to the
    // power k - 1: D[1] = 1 and D[2] = -B.
    const double poly[3] = {1.0, -2.0 * B, 1.0};
    zyWorkPower(0.5, N + 1, 3, poly);
    double* D = zyWorkTerms(ZY_WORKPOWER, 1, N + 1) - 1;
    double* E = zyWorkTerms(ZY_WORKLOGIN, 1, N + 1) - 1;
    // (b + S) / R is t - B plus the root's series. Dividing by its value 1 - B at t = 0 leaves 1
    // plus a series without constant term. The extra 1 in E[2] is the t itself.
    E[1] = 0.0;
    E[2] = (D[2] + 1.0) / (1.0 - B);
    for (int k = 3; k <= N; ++k) E[k] = D[k] / (1.0 - B);
    zyWorkLog(N);
    D = zyWorkTerms(ZY_WORKPOWER, 1, N + 1) - 1;
    double* F = zyWorkTerms(ZY_WORKLOGOUT, 1, N) - 1;
    // The constant taken out by that division comes back here, together with the scale R.
    F[1] = std::log((1.0 - B) * R);
    const dcomplex i(0.0, 1.0);
    dcomplex taylor[VAMAXFTER + 8];
    taylor[1] = R * R * R * (1.0 + i * (-1.5 * B * e + 1.5 * e * e * e * F[1]));
    taylor[2] = R * R * ((D[2] - 2.0 * B) + i * (1.5 * e - 1.5 * B * e * D[2] + 1.5 * e * e * e * F[2]));
    // Coefficient n of the scaled series carries R^(3 - n). Rn is divided before use, so n = 2
    // gets R, n = 3 gets 1 and n = 4 gets 1 / R.
    double Rn = R * R;
    for (int n = 2; n <= N - 1 && n + 1 < VAMAXFTER + 8; ++n) {
      Rn /= R;
      taylor[n + 1] = Rn * ((D[n - 1] - 2.0 * B * D[n] + D[n + 1]) +
                            i * (1.5 * e * D[n] - 1.5 * B * e * D[n + 1] + 1.5 * e * e * e * F[n + 1]));
    }
    const int nz = std::min(fzmt, VAMAXFTER + 4);
    dcomplex A[VAMAXFTER + 8];
    for (int k = 1; k <= nz; ++k) A[k] = taylor[k] + (k == 1 ? a : dcomplex(0.0, 0.0));
    for (int k = 1; k <= nz; ++k) {
      zySetPairSeries2(k, p, A[k]);
      // Over -1 to 1 the odd powers cancel and an even power x^(q - 1) gives 2 / q, so only odd
      // sums count: for k = 1 these are 2 taylor[1] + 2 taylor[3] / 3 and so on. The constant a is
      // added once here, which is why the sum takes taylor and not A.
      dcomplex moment = k % 2 == 1 ? 2.0 * a / static_cast<double>(k) : dcomplex(0.0, 0.0);
      for (int l = 1; l <= nz; ++l)
        if ((l + k - 1) % 2 == 1) moment += 2.0 * taylor[l] / static_cast<double>(l + k - 1);
      zySetPairSeries1(k, p, moment);
    }
    // The polynomial part left when the series, divided by x - Z, is integrated over the side.
    // With nz = 4, k = 1 gets 2 A[2] + 2 A[4] / 3. Since l starts above k, the constant in A[1]
    // never enters.
    for (int k = 1; k <= nz - 1; ++k) {
      dcomplex bk(0.0, 0.0);
      for (int l = k + 1; l <= nz; ++l)
        if ((l - k) % 2 == 1) bk += 2.0 * A[l] / static_cast<double>(l - k);
      zySetPairSeries3(k, p, bk);
    }
    return;
  }
  // Near the side: the moments of G + a along it. Their recurrences grow
  // their rounding errors like |Zp|^k, so that a point farther than 1 from
  // the midpoint takes them by quadrature.
  if (std::abs(Zp) > 1.0) {
    // The quadrature's moments count from 0 and do not contain a, so it is added to the odd k
    // here.
    dcomplex moments[VAMAXFTER + 4];
    va::sideMoments(Zp, fter, moments);
    for (int k = 1; k <= fter; ++k)
      zySetPairSeries1(k, p, moments[k - 1] + (k % 2 == 1 ? 2.0 * a / static_cast<double>(k) : dcomplex(0.0, 0.0)));
    return;
  }
  // S1 and S0 are the distances from the point to the side's ends at 1 and -1; l1 and l0 are the
  // values of log(b + S) there.
  const double S1 = std::hypot(1.0 - Xp, Yp), S0 = std::hypot(1.0 + Xp, Yp), R2 = Xp * Xp + Yp * Yp;
  const double l1 = std::log(1.0 - Xp + S1), l0 = std::log(-1.0 - Xp + S0);
  double A[VAMAXFTER + 4], Cm[VAMAXFTER + 4], Bm[VAMAXFTER + 4];
  // A[k] is the integral of x^(k - 1) S over the side. Each step needs the two entries before it,
  // so the first two are set in closed form. The loop runs to fter + 1 because the last moment
  // reads A[fter + 2].
  A[1] = 0.5 * (Yp * Yp * (l1 - l0) + S1 * (1.0 - Xp) + S0 * (1.0 + Xp));
  A[2] = (S1 * S1 * S1 - S0 * S0 * S0) / 3.0 + Xp * A[1];
  for (int k = 2; k <= fter + 1; ++k) {
    const double sgn = (k - 1) % 2 == 0 ? 1.0 : -1.0;
    A[k + 1] = (S1 * S1 * S1 - sgn * S0 * S0 * S0) / (k + 2) + Xp * (2 * k + 1) / (k + 2.0) * A[k] -
               (k - 1) / (k + 2.0) * R2 * A[k - 1];
  }
  // Cm[k] is the integral of x^(k - 1) / S, by the same kind of three-term recurrence.
  Cm[1] = l1 - l0;
  Cm[2] = S1 - S0 + Xp * Cm[1];
  for (int k = 2; k <= fter; ++k) {
    const double sgn = (k - 1) % 2 == 0 ? 1.0 : -1.0;
    Cm[k + 1] = (S1 - sgn * S0) / k + Xp * (2 * k - 1) / static_cast<double>(k) * Cm[k] -
                (k - 1) / static_cast<double>(k) * R2 * Cm[k - 1];
  }
  for (int k = 1; k <= fter; ++k) {
    const double sgn = k % 2 == 0 ? 1.0 : -1.0;
    // Integration by parts turns the moment of log(b + S) into its end values and Cm[k + 1], which
    // must therefore already be there. For k = 1 this is l1 + l0 - Cm[2].
    Bm[k] = (l1 - sgn * l0 - Cm[k + 1]) / k;
  }
  const dcomplex i(0.0, 1.0);
  for (int k = 1; k <= fter; ++k) {
    dcomplex moment = k % 2 == 1 ? 2.0 * a / static_cast<double>(k) : dcomplex(0.0, 0.0);
    // S^3 is S times x^2 - 2 Xp x + R2, which gives the three terms in A. The product b S gives
    // A[k + 1] - Xp A[k].
    moment += A[k + 2] - 2.0 * Xp * A[k + 1] + R2 * A[k] +
              i * (1.5 * Yp * A[k + 1] - 1.5 * Xp * Yp * A[k] + 1.5 * Yp * Yp * Yp * Bm[k]);
    zySetPairSeries1(k, p, moment);
  }
}

// ---------------------------------------------------------------------------
// Approximate mode: the pair store
// ---------------------------------------------------------------------------

int VAPSANSTART(const int& i, const int& j, const int& c) { return (S.APTE + 1) * (VAPSINDEX(i, j, c) - 1) + 1; }
int VAPSBNSTART(const int& i, const int& j, const int& c) { return S.APTE * (VAPSINDEX(i, j, c) - 1) + 1; }
int VAPSFFSTART(const int& i, const int& j, const int& c) { return S.FTER * (VAPSINDEX(i, j, c) - 1) + 1; }

namespace {

// Owner of the blocks. The pointers in PC only refer to them: normally to the live set, and to the
// kept set when a failed read has put the earlier model back.
VaCoefHeap& H = VACOEFHEAP;

int sidesBefore(int c) {
  int s = 0;
  for (int k = 1; k < c; ++k) s += BNNSIDES(T.jzybnptrcont[k - 1]);
  return s;
}

// The blocks go back through std::free, so an allocate hook must hand out memory that std::free
// accepts, and zeroed as calloc does.
void release(dcomplex* (&blocks)[3], int (&lengths)[3]) {
  for (int k = 0; k < 3; ++k) {
    std::free(blocks[k]);
    blocks[k] = nullptr;
    lengths[k] = 0;
  }
}

// Three zeroed blocks of the lengths (room for one entry at least); false,
// holding none, when one of them cannot be had.
bool allocate(const int (&lengths)[3], dcomplex* (&blocks)[3]) {
  bool ok = true;
  for (int k = 0; k < 3; ++k) {
    const std::size_t n = static_cast<std::size_t>(std::max(lengths[k], 1));
    blocks[k] = static_cast<dcomplex*>(H.allocate != nullptr ? H.allocate(n, sizeof(dcomplex))
                                                              : std::calloc(n, sizeof(dcomplex)));
    ok = ok && blocks[k] != nullptr;
  }
  // All three requests are made even after one fails. The release then frees those that succeeded,
  // and a null block does no harm.
  if (!ok) {
    int none[3] = {};
    release(blocks, none);
  }
  return ok;
}

// The live blocks become the store's arrays.
void handOver(const int (&lengths)[3]) {
  PC.PAN = H.live[0];
  PC.PBN = H.live[1];
  PC.PFF = H.live[2];
  PC.PANLEN = lengths[0];
  PC.PBNLEN = lengths[1];
  PC.PFFLEN = lengths[2];
  for (int k = 0; k < 3; ++k) H.liveLen[k] = lengths[k];
  PC.allocated = LTRUE;
}

void memoryMessage() {
  io::messageSet(1, "+++error: required storage could not be allocated");
  io::messageSet(2, "insufficient memory+++");
  IOLINE(STREAM_ERROR, 2);
}

// Entries of block k of the store's arrays.
int room(int k) {
  const dcomplex* const a[3] = {PC.PAN, PC.PBN, PC.PFF};
  if (a[k] == nullptr) return 0;
  if (a[k] == H.live[k]) return H.liveLen[k];
  if (a[k] == H.kept[k]) return H.keptLen[k];
  return 0;
}

// n entries of block k from start (1-based) into to; zeros where the array
// does not reach (a store read from a file before the set-up fills it).
void fetch(int k, const dcomplex* from, int start, int n, dcomplex* to) {
  // All or nothing: a slice that is only partly covered comes back as zeros throughout.
  if (start >= 1 && start - 1 + n <= room(k)) {
    std::memcpy(to, &from[start - 1], sizeof(dcomplex) * static_cast<std::size_t>(n));
  } else {
    std::fill(to, to + n, dcomplex(0.0, 0.0));
  }
}

}  // namespace

// Per-side slices hold the same number of entries as the pair slices, but are counted by side: the
// sides of the earlier polygons come first, then side j.
int VASDANSTART(const int& j, const int& c) { return (S.APTE + 1) * (sidesBefore(c) + j - 1) + 1; }
int VASDBNSTART(const int& j, const int& c) { return S.APTE * (sidesBefore(c) + j - 1) + 1; }
int VASDFFSTART(const int& j, const int& c) { return S.FTER * (sidesBefore(c) + j - 1) + 1; }

// Drops both sets of blocks, so pointers into the old store are dead afterwards. On failure the
// store is left null and marked not allocated.
void VACOEFALLOC(int& status) {
  status = 0;
  release(H.kept, H.keptLen);
  release(H.live, H.liveLen);
  PC.PAN = PC.PBN = PC.PFF = nullptr;
  PC.allocated = LFALSE;
  int P = 0;
  if (T.ncont > 0) {
    const int c = T.ncont;
    // The pair count is that of the polygons before the last plus the last one's points times
    // sides: 100 earlier pairs, 10 points and 4 sides give 140. With APTE = 10 that makes 1540 AN
    // and 1400 BN entries.
    P = VAGETSUMOFPS(c - 1) + T.npts[c - 1] * BNNSIDES(T.jzybnptrcont[c - 1]);
  }
  const int lengths[3] = {(S.APTE + 1) * P, S.APTE * P, S.FTER * P};
  PC.PANLEN = lengths[0];
  PC.PBNLEN = lengths[1];
  PC.PFFLEN = lengths[2];
  if (!allocate(lengths, H.live)) {
    memoryMessage();
    status = 1;
    return;
  }
  handOver(lengths);
}

// Only the three lengths pass through the file. After a read the arrays are new and zeroed, and
// the coefficients must be filled in again.
void VACOEFIO(int& unit, int& direction, int& status) {
  rs::Io io(direction, unit, status);
  int lengths[3] = {PC.PANLEN, PC.PBNLEN, PC.PFFLEN};
  io.i4(lengths, 3);
  if (!io.reading() || !io.ok()) return;
  const int most[3] = {VAMAXPS * (VAMAXAPTE + 1), VAMAXPS * VAMAXAPTE, VAMAXPS * VAMAXFTER};
  // The lengths come from the file, so they are held to the largest possible store before memory
  // is asked for.
  for (int k = 0; k < 3; ++k)
    if (!io.within(lengths[k], 0, most[k], "VAREL")) return;
  // The new blocks are had before the old ones go: a read that fails puts
  // the model before it back, arrays and all.
  dcomplex* blocks[3] = {};
  if (!allocate(lengths, blocks)) {
    memoryMessage();
    status = 1;
    return;
  }
  // An older kept set must go first, or its pointers would be overwritten and its memory lost.
  release(H.kept, H.keptLen);
  for (int k = 0; k < 3; ++k) {
    H.kept[k] = H.live[k];
    H.keptLen[k] = H.liveLen[k];
    H.live[k] = blocks[k];
  }
  handOver(lengths);
}

// Ends the time after a read in which two sets exist. Whichever set PC.PAN refers to stays as the
// live one, and the other is freed.
void va::settleCoefficients() {
  // The null test matters: with no kept set and a null PAN the pointers would compare equal, and
  // the live blocks would be dropped.
  if (H.kept[0] != nullptr && PC.PAN == H.kept[0]) {
    release(H.live, H.liveLen);
    for (int k = 0; k < 3; ++k) {
      H.live[k] = H.kept[k];
      H.liveLen[k] = H.keptLen[k];
      H.kept[k] = nullptr;
      H.keptLen[k] = 0;
    }
    return;
  }
  release(H.kept, H.keptLen);
}

// Real and imaginary parts arrive in separate calls. Mode 1 overwrites the entry and clears its
// imaginary part, while other modes add to the imaginary part. The real call must come first, and
// a repeated imaginary call would count twice.
void VACOEFSTORE(const int& kind, const int& i, const int& j, const int& c, const double* values, const int& n,
                 const int& mode) {
  dcomplex* a = nullptr;
  int e = 0;
  int* len = nullptr;
  switch (kind) {
    case 1: a = PC.PAN; e = VAPSANSTART(i, j, c); len = &PC.PANLEN; break;
    case 2: a = PC.PBN; e = VAPSBNSTART(i, j, c); len = &PC.PBNLEN; break;
    case 3: a = PC.PFF; e = VAPSFFSTART(i, j, c); len = &PC.PFFLEN; break;
    default: return;
  }
  if (a == nullptr) return;
  // Both counts are 1-based: e = 21 and r = 1 reach index 20. Afterwards the length in PC is the
  // position of the last entry written.
  for (int r = 1; r <= n; ++r) {
    dcomplex& slot = a[e + r - 2];
    if (mode == 1) slot = dcomplex(values[r - 1], 0.0);
    else slot += dcomplex(0.0, values[r - 1]);
  }
  *len = e + n - 1;
}

// Copies the slices of point i for all sides of polygon c, packed side after side. If nothing is
// allocated, the buffers keep what they held before.
void VACOEFGET(const int& i, const int& c) {
  if (!nv::isTrue(PC.allocated)) return;
  const int m = S.APTE, f = S.FTER;
  for (int j = 1; j <= T.nsides[c - 1]; ++j) {
    fetch(0, PC.PAN, VAPSANSTART(i, j, c), m + 1, &VACURCOEF.CURAN[(j - 1) * (m + 1)]);
    fetch(1, PC.PBN, VAPSBNSTART(i, j, c), m, &VACURCOEF.CURBN[(j - 1) * m]);
    fetch(2, PC.PFF, VAPSFFSTART(i, j, c), f, &VACURCOEF.CURFF[(j - 1) * f]);
  }
}

// ---------------------------------------------------------------------------
// Approximate mode: the per-side sums
// ---------------------------------------------------------------------------

namespace {

// Adds the part of polygon c that does not depend on its points, scaled by the polygon's own
// strength. It must run once per polygon for each sum.
void addUniform(int c) {
  const double cs = VAGETCONTSTR(c);
  const int m = S.APTE, f = S.FTER;
  for (int j = 1; j <= T.nsides[c - 1]; ++j) {
    const int k = VASIDEINDEX(j, c);
    dcomplex q[3];
    for (int r = 0; r < 3; ++r) VAGETSDCOEF(q[r], r + 1, k);
    dcomplex* an = &C.AN[VASDANSTART(j, c) - 1];
    dcomplex* bn = &C.BN[VASDBNSTART(j, c) - 1];
    dcomplex* ff = &C.FF[VASDFFSTART(j, c) - 1];
    // A side has m + 1 AN entries and m BN entries, so the bound here and the test on m below keep
    // a low order from spilling into the next side's slice.
    for (int r = 0; r < 3 && r <= m; ++r) an[r] += cs * q[r];
    dcomplex w;
    VAGETSDZC(w, k);
    const double d = VAGETSDFAC(k);
    bn[0] -= 4.0 * cs * d * std::conj(w);
    if (m >= 2) bn[1] += 2.0 * cs * d;
    dcomplex far[VAMAXFTER];
    const int three = 3;
    NMCOEFXFORM(three, f, q, far);
    for (int r = 0; r < f; ++r) ff[r] += cs * far[r];
  }
  C.QNET[c - 1] += cs * VAGETCONTQ(c);
}

// Adds one element's stored pair coefficients for every side of its polygon, scaled by its
// strength, and its discharge to the polygon's net.
void addBasis(int v) {
  const double s = VAGETSTR(v);
  const int c = T.jzycont[v - 1], i = T.jzyzmptrptr[v - 1];
  // A constant element's polygon has no point-side pairs (the command keeps
  // varel points off it; this holds for any other road in as well).
  if (T.jzyadconstcont[c - 1] != 0) return;
  const int m = S.APTE, f = S.FTER;
  for (int j = 1; j <= T.nsides[c - 1]; ++j) {
    dcomplex* an = &C.AN[VASDANSTART(j, c) - 1];
    dcomplex* bn = &C.BN[VASDBNSTART(j, c) - 1];
    dcomplex* ff = &C.FF[VASDFFSTART(j, c) - 1];
    const dcomplex* pan = &PC.PAN[VAPSANSTART(i, j, c) - 1];
    const dcomplex* pbn = &PC.PBN[VAPSBNSTART(i, j, c) - 1];
    const dcomplex* pff = &PC.PFF[VAPSFFSTART(i, j, c) - 1];
    for (int r = 0; r <= m; ++r) an[r] += s * pan[r];
    for (int r = 0; r < m; ++r) bn[r] += s * pbn[r];
    for (int r = 0; r < f; ++r) ff[r] += s * pff[r];
  }
  C.QNET[c - 1] += s * VAGETPTQ(VAPOINTINDEX(i, c));
}

// The uniform part is added whenever the polygon changes: polygons 2, 2, 5 give one addition for 2
// and one for 5. Elements of one polygon must stand together and in a single list, because 2, 5, 2
// would add that of 2 twice. Skipped extras do not trigger it.
void processList(const int* list, int count, bool skipExtra) {
  int last = 0;
  for (int k = 0; k < count; ++k) {
    const int v = list[k];
    if (skipExtra && nv::isTrue(T.extra[v - 1])) continue;
    const int c = T.jzycont[v - 1];
    if (c != last) addUniform(c);
    last = c;
    addBasis(v);
  }
}

// Relies on a polygon's sides lying next to each other, so that one run from side 1 covers them
// all.
void clearPolygon(int c) {
  const int m = S.APTE, f = S.FTER;
  const int n = T.nsides[c - 1];
  const int a0 = VASDANSTART(1, c) - 1, b0 = VASDBNSTART(1, c) - 1, f0 = VASDFFSTART(1, c) - 1;
  for (int k = 0; k < n * (m + 1); ++k) C.AN[a0 + k] = 0.0;
  for (int k = 0; k < n * m; ++k) C.BN[b0 + k] = 0.0;
  for (int k = 0; k < n * f; ++k) C.FF[f0 + k] = 0.0;
  C.QNET[c - 1] = 0.0;
}

}  // namespace

// Starts every polygon from zero and adds the given elements only. The polygons with unknowns stay
// at zero until VACOEFUPDATE.
void VACOEFBUILD() {
  if (T.nvarel == 0 || !nv::isTrue(PC.allocated)) return;
  for (int c = 1; c <= T.ncont; ++c) clearPolygon(c);
  const int sides = VAGETSUMOFSIDES(T.ncont);
  C.ANLEN = (S.APTE + 1) * sides;
  C.BNLEN = S.APTE * sides;
  C.FFLEN = S.FTER * sides;
  if (T.ngiven == 0) return;
  const int layers = AQNLAYERS();
  for (int L = 1; L <= layers; ++L)
    for (int b = 0; b < 2; ++b) processList(T.jzyptrs[L - 1][b], T.nptrs[L - 1][b], false);
}

void VACOEFUPDATE() {
  if (T.nunkn == 0 || !nv::isTrue(PC.allocated)) return;
  // Given polygons keep their sums from the build. The others are cleared, so the update can be
  // repeated with new strengths without piling up; for the same reason the lists below must not
  // name a given polygon.
  for (int c = 1; c <= T.ncont; ++c)
    if (T.contKind[c - 1] != VAKGIVEN) clearPolygon(c);
  for (int L = 1; L <= nv::MAXLAYERS; ++L)
    for (int b = 0; b < 2; ++b) processList(T.jzyptrr[L - 1][b], T.nptrr[L - 1][b], true);
  for (int L = 1; L <= nv::MAXLAYERS; ++L)
    for (int b = 0; b < 2; ++b) processList(T.jzyptrmr[L - 1][b], T.nptrmr[L - 1][b], true);
  // There is one boundary fewer than layers, so three layers give two lists.
  const int bounds = AQNLAYERS() - 1;
  for (int k = 1; k <= bounds && k <= 5; ++k) processList(T.jzyptrl[k - 1], T.nptrl[k - 1], true);
  for (int L = 1; L <= nv::MAXLAYERS; ++L) processList(T.storVarel[L - 1], T.nstorl[L - 1], true);
}

}  // namespace nuvek
