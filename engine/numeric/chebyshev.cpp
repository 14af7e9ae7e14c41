// Chebyshev polynomials and their line integrals along the segment [-1, 1].
//
// Order n stands for T_(n-1). For each order the tables hold the power
// coefficients of T_(n-1), those of the quotient polynomial Q_n and the 1050
// moments that make the far-field series; they are built once, on the first
// request, and read by every evaluation.
#include "engine/command/bridge.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/start.h"
#include "engine/numeric/numeric.h"
#include "engine/numeric/numeric_internal.h"

#include <cmath>
#include <cstring>

namespace nuvek {

NV_CONSTINIT double CHEBCT[CHEBMAXORDER][CHEBMAXORDER];
NV_CONSTINIT double CHEBQT[CHEBMAXORDER][CHEBMAXORDER];
NV_CONSTINIT double CHEBFT[CHEBMAXORDER][CHEBMAXFAR];
NV_CONSTINIT int CHEBDONE[CHEBMAXORDER];

NV_CONSTINIT nm::ChebScratch nm::chebScratch;

namespace {

// The two previous polynomials of the recurrence.
double (&tprev2)[CHEBMAXORDER] = nm::chebScratch.tprev2;
double (&tprev1)[CHEBMAXORDER] = nm::chebScratch.tprev1;

// Power coefficients of T_(n-1) into out[0..n-1], 1 <= n <= 100:
// T_0 = 1, T_1 = X, T_k = 2X T_(k-1) - T_(k-2).
void chebcoef(double* out, int n) {
  if (n == 1) {
    out[0] = 1.0;
    return;
  }
  if (n == 2) {
    out[0] = 0.0;
    out[1] = 1.0;
    return;
  }
  std::memset(tprev2, 0, sizeof tprev2);
  std::memset(tprev1, 0, sizeof tprev1);
  tprev2[0] = 1.0;
  tprev1[1] = 1.0;
  double tk[CHEBMAXORDER];
  for (int k = 2; k <= n - 1; ++k) {
    tk[0] = -tprev2[0];
    for (int j = 1; j <= k; ++j) tk[j] = 2.0 * tprev1[j - 1] - (j <= k - 2 ? tprev2[j] : 0.0);
    for (int j = 0; j <= k; ++j) {
      tprev2[j] = tprev1[j];
      tprev1[j] = tk[j];
    }
  }
  for (int j = 0; j < n; ++j) out[j] = tprev1[j];
}

// Order clamped to the tables, or 0 when there is no polynomial.
inline int tableorder(int n) {
  if (n < 1) return 0;
  return n > CHEBMAXORDER ? CHEBMAXORDER : n;
}

inline int farterms(int nfar) {
  if (nfar < 0) return 0;
  return nfar > CHEBMAXFAR ? CHEBMAXFAR : nfar;
}

// Z moved 4*tol off the segment's line when it lies within tol of an end,
// so that the logarithm is finite there.
inline dcomplex shifted(const dcomplex& Z, double tol) {
  if (std::fabs(Z.imag()) <= tol &&
      (std::fabs(Z.real() - 1.0) < tol || std::fabs(Z.real() + 1.0) < tol))
    return dcomplex(Z.real(), Z.imag() + 4.0 * tol);
  return Z;
}

}  // namespace

void tpolycoef(double* coefficients, const int& n) {
  if (n > CHEBMAXORDER) {
    char text[200];
    std::memset(text, ' ', sizeof text);
    const char* msg = "tschebyshev polynomial order is too large in tpolycoef";
    std::memcpy(text, msg, std::strlen(msg));
    GUFATAL(text, 200);
  }
  if (n < 1) return;
  chebcoef(coefficients, n);
}

void NMCHEBFARFLD(const int& n, int& nfar) {
  if (nfar > CHEBMAXFAR) {
    io::messageSet(1, "+++THE ORDER OF THE FAR-FIELD EXPANSION OF THE CHEBYCHEV POLYNOMIALS");
    io::messageSet(2, "IS TOO LARGE; IT HAS BEEN REDUCED TO " + fmt::iw(CHEBMAXFAR, 6) + "+++");
    IOLINE(STREAM_ERROR, 2);
    nfar = CHEBMAXFAR;
  }
  int m = n;
  if (n > CHEBMAXORDER) {
    io::messageSet(1, "+++THE ORDER OF THE CHEBYCHEV POLYNOMIAL REQUESTED IS TOO HIGH;");
    io::messageSet(2, "IT HAS BEEN REDUCED TO " + fmt::iw(CHEBMAXORDER, 6) + "+++");
    IOLINE(STREAM_ERROR, 2);
    m = CHEBMAXORDER;
  }
  if (m < 1) return;
  if (nv::isTrue(CHEBDONE[m - 1])) return;

  double* ct = CHEBCT[m - 1];
  double* qt = CHEBQT[m - 1];
  double* ft = CHEBFT[m - 1];
  chebcoef(ct, m);
  for (int k = m; k < CHEBMAXORDER; ++k) ct[k] = 0.0;

  // Q_n(Z) = int (T(Z) - T(X))/(Z - X) dX: entry j = 2 sum_{odd k} CT(j+k)/k.
  for (int j = 0; j < CHEBMAXORDER; ++j) qt[j] = 0.0;
  for (int j = 0; j <= m - 2; ++j) {
    double s = 0.0;
    for (int k = 1; j + k <= m - 1; k += 2) s += ct[j + k] / k;
    qt[j] = 2.0 * s;
  }

  // F(i) = -int X^i T(X) dX = -2 sum_{k of the parity of i} CT(k)/(i + k + 1).
  for (int i = 0; i < CHEBMAXFAR; ++i) {
    double s = 0.0;
    for (int k = i % 2; k <= m - 1; k += 2) s += ct[k] / (i + k + 1);
    ft[i] = -2.0 * s;
  }
  CHEBDONE[m - 1] = LTRUE;
}

void NMCHEBVAL(dcomplex& result, const int& n, const dcomplex& Z) {
  const int m = tableorder(n);
  if (m == 0) {
    result = 0.0;
    return;
  }
  NMHORNERRZ(result, m, CHEBCT[m - 1], Z);
}

void NMCHEBOMEGA(dcomplex& result, const int& n, const dcomplex& Z, const double& tol, const double& rfar,
                 const int& nfar) {
  const int m = tableorder(n);
  if (m == 0) {
    result = 0.0;
    return;
  }
  if (std::norm(Z) <= rfar * rfar) {
    // I_n(Z) = T(Z) Log((Z - 1)/(Z + 1)) + Q_n(Z).
    dcomplex P, Q(0.0, 0.0), L;
    NMHORNERRZ(P, m, CHEBCT[m - 1], Z);
    if (m >= 2) NMHORNERRZ(Q, m - 1, CHEBQT[m - 1], Z);
    const dcomplex Zs = shifted(Z, tol);
    NMCLOG(L, (Zs - 1.0) / (Zs + 1.0));
    result = Q + L * P;
  } else {
    // sum_i F(i) Z^-(i+1).
    const int nt = farterms(nfar);
    if (nt == 0) {
      result = 0.0;
      return;
    }
    const dcomplex u = 1.0 / Z;
    dcomplex s;
    NMHORNERRZ(s, nt, CHEBFT[m - 1], u);
    result = u * s;
  }
}

void NMCHEBOMEGAD(dcomplex& result, const int& n, const dcomplex& Z, const double& tol, const double& rfar,
                  const int& nfar) {
  const int m = tableorder(n);
  if (m == 0) {
    result = 0.0;
    return;
  }
  if (std::norm(Z) <= rfar * rfar) {
    dcomplex P, Pd, Qd, L;
    NMHORNERRZ(P, m, CHEBCT[m - 1], Z);
    NMHORNERRZD(Pd, m, CHEBCT[m - 1], Z);
    NMHORNERRZD(Qd, m - 1, CHEBQT[m - 1], Z);
    const dcomplex Zs = shifted(Z, tol);
    NMCLOG(L, (Zs - 1.0) / (Zs + 1.0));
    const dcomplex Dl = 1.0 / (Zs - 1.0) - 1.0 / (Zs + 1.0);
    result = L * Pd + Dl * P + Qd;
  } else {
    const int nt = farterms(nfar);
    if (nt == 0) {
      result = 0.0;
      return;
    }
    NMINVSERRD(result, nt, CHEBFT[m - 1], Z);
  }
}

void NMCHEBCT(const int& n, const int& i, double& value) {
  value = (n >= 1 && n <= CHEBMAXORDER && i >= 1 && i <= CHEBMAXORDER) ? CHEBCT[n - 1][i - 1] : 0.0;
}

void NMCHEBQT(const int& n, const int& i, double& value) {
  value = (n >= 1 && n <= CHEBMAXORDER - 1 && i >= 1 && i <= CHEBMAXORDER - 1) ? CHEBQT[n - 1][i - 1] : 0.0;
}

void NMCHEBFT(const int& n, const int& i, double& value) {
  value = (n >= 1 && n <= CHEBMAXORDER && i >= 1 && i <= CHEBMAXFAR) ? CHEBFT[n - 1][i - 1] : 0.0;
}

}  // namespace nuvek
