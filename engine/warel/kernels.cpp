// Exact polynomial kernels of a straight side: a polynomial in the squared
// distance q(X) = (X - a)(X - conj a) from a point a of the side's local plane
// expanded in powers of X, the antiderivative S of an X-polynomial at a and at
// conj a, and the divided differences that integrating against log q by parts
// produces.
#include "engine/warel/warel.h"

namespace nuvek {

void WAQEXPAND(const dcomplex& a, const double* c, double* e) {
  // q(X) = X^2 + q1 X + q0; Horner in q over polynomials in X.
  const double q1 = -2.0 * a.real();
  const double q0 = std::norm(a);
  double acc[13] = {};
  int deg = 0;
  acc[0] = c[6];
  for (int k = 5; k >= 0; --k) {
    double next[13] = {};
    for (int p = 0; p <= deg; ++p) {
      next[p] += q0 * acc[p];
      next[p + 1] += q1 * acc[p];
      next[p + 2] += acc[p];
    }
    deg += 2;
    next[0] += c[k];
    for (int p = 0; p < 13; ++p) acc[p] = next[p];
  }
  for (int p = 0; p < 13; ++p) e[p] = acc[p];
}

void WAPRIMAT(dcomplex& s, const dcomplex& a, const double* c) {
  s = 0.0;
  dcomplex power = a;
  for (int k = 0; k <= 12; ++k) {
    s += c[k] * power / static_cast<double>(k + 1);
    power *= a;
  }
}

void WAPRIMATCONJ(dcomplex& s, const dcomplex& a, const double* c) {
  static constexpr double kNum[13] = {360360, 180180, 120120, 90090, 72072, 60060, 51480,
                                      45045,  40040,  36036,  32760, 30030, 27720};
  const dcomplex b = std::conj(a);
  dcomplex sum = 0.0;
  dcomplex power = b;
  for (int k = 0; k <= 12; ++k) {
    sum += kNum[k] * c[k] * power;
    power *= b;
  }
  s = sum / 360360.0;
}

void WAPRIMDIVDIF(const dcomplex& a, const double* c, double* r) {
  // Re(a^i), i = 0..12.
  double rp[13];
  dcomplex power = 1.0;
  for (int i = 0; i <= 12; ++i) {
    rp[i] = power.real();
    power *= a;
  }
  for (int j = 0; j <= 12; ++j) {
    double s = 0.0;
    for (int k = j; k <= 12; ++k) s += (2.0 * c[k] / (k + 1)) * rp[k - j];
    r[j] = s;
  }
}

}  // namespace nuvek
