// Local coordinates of a segment, polynomial and series evaluation, and the
// small complex routines.
//
// These sit in the innermost loops of the solver and of every field
// evaluation: no allocation, no state, no messages. A count n below 1 (which
// callers never pass) gives a zero result instead of reading before the
// array.
#include "engine/numeric/numeric.h"

#include <cmath>

namespace nuvek {

namespace {

// Quotient a/b of two double complex numbers with the reciprocal of |b|^2.
inline dcomplex cdiv(const dcomplex& a, const dcomplex& b) {
  // The reciprocal of the squared modulus is formed once and scales both parts. For (1+2i)/(3+4i),
  // r is 1/25, which gives 11/25 = 0.44 and 2/25 = 0.08. The divisor must not be zero: r would
  // then be infinite and both parts NaN.
  const double br = b.real(), bi = b.imag();
  const double r = 1.0 / (br * br + bi * bi);
  return dcomplex((a.real() * br + a.imag() * bi) * r, (a.imag() * br - a.real() * bi) * r);
}

// This is the bare four-product formula, without the recovery of infinities that std::complex
// multiplication may add, so an infinite factor can leave NaN parts.
inline dcomplex cmul(const dcomplex& a, const dcomplex& b) {
  return dcomplex(a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real());
}

inline scomplex cmuls(const scomplex& a, const scomplex& b) {
  return scomplex(a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real());
}

}  // namespace

// ---------------------------------------------------------------------------
// Small complex routines
// ---------------------------------------------------------------------------

double NMCABS(const dcomplex& z) {
  // The squares are summed without the scaling of std::abs, so a modulus above about 1.3e154 comes
  // out infinite.
  return std::sqrt(z.real() * z.real() + z.imag() * z.imag());
}

void NMCEXP(dcomplex& result, const dcomplex& z) {
  // The argument is copied before result is written, so one variable may serve as both.
  const dcomplex zz = z;
  result = std::exp(zz);
}

void NMCLOG(dcomplex& result, const dcomplex& z) {
  // A zero imaginary part counts as +0, so that the negative real axis gives
  // +i*pi whatever sign bit the arithmetic left on the zero.
  const dcomplex zz(z.real(), z.imag() == 0.0 ? 0.0 : z.imag());
  // z = 0 gives a real part of minus infinity rather than an error.
  result = std::log(zz);
}

// ---------------------------------------------------------------------------
// Local coordinates
// ---------------------------------------------------------------------------

void NMZLOCAL(dcomplex& Z, const dcomplex& z, const dcomplex& z1, const dcomplex& z2) {
  // The map sends z1 to -1, z2 to +1 and the midpoint to 0. With ends 0 and 4, z = 3 gives 2/4 =
  // 0.5. The ends must differ, since their difference is the divisor.
  const dcomplex num(2.0 * z.real() - z1.real() - z2.real(), 2.0 * z.imag() - z1.imag() - z2.imag());
  const dcomplex den(z2.real() - z1.real(), z2.imag() - z1.imag());
  Z = cdiv(num, den);
}

void NMZGLOBAL(dcomplex& z, const dcomplex& Z, const dcomplex& z1, const dcomplex& z2) {
  // This solves NMZLOCAL's formula for z, as half of (z2 - z1)*Z + z1 + z2. With ends 0 and 4, Z =
  // 0.5 gives (2 + 0 + 4)/2 = 3.
  const dcomplex d(z2.real() - z1.real(), z2.imag() - z1.imag());
  dcomplex t = cmul(d, Z);
  t = dcomplex(t.real() + z1.real(), t.imag() + z1.imag());
  t = dcomplex(t.real() + z2.real(), t.imag() + z2.imag());
  z = dcomplex(0.5 * t.real(), 0.5 * t.imag());
}

void NMZLOCALS(scomplex& Z, const scomplex& z, const scomplex& z1, const scomplex& z2) {
  // Differences in single precision, the quotient in double, rounded back.
  const float nr = 2.0f * z.real() - z1.real() - z2.real();
  const float ni = 2.0f * z.imag() - z1.imag() - z2.imag();
  const float dr = z2.real() - z1.real();
  const float di = z2.imag() - z1.imag();
  // In double, the squares that cdiv forms from single-precision differences cannot overflow.
  const dcomplex q = cdiv(dcomplex(nr, ni), dcomplex(dr, di));
  Z = scomplex(static_cast<float>(q.real()), static_cast<float>(q.imag()));
}

void NMZLOCALDZ(dcomplex& D, const dcomplex& /*z*/, const dcomplex& z1, const dcomplex& z2) {
  // The map of NMZLOCAL is linear, so its derivative is the same at every point: 0.5 for ends 0
  // and 4.
  D = cdiv(dcomplex(2.0, 0.0), z2 - z1);
}

// ---------------------------------------------------------------------------
// Polynomials and series, double precision
// ---------------------------------------------------------------------------

double NMHORNER(const int& n, const double* a, const double& x) {
  if (n < 1) return 0.0;
  // Starts from the highest power and works down. For a = {1, 2, 3} and x = 2, acc runs 3, 8, 17.
  double acc = a[n - 1];
  for (int k = n - 2; k >= 0; --k) acc = acc * x + a[k];
  return acc;
}

void NMHORNERRZ(dcomplex& w, const int& n, const double* a, const dcomplex& z) {
  // Real arithmetic only: p(z) = c*z + d, where (c, d) follow the recurrence
  // for division of p by z^2 - r*z + q, the real quadratic with roots z, z*.
  if (n < 1) {
    w = 0.0;
    return;
  }
  // The recurrence starts from two coefficients, so a single one is handled here; a[n - 2] would
  // lie before the array.
  if (n == 1) {
    w = dcomplex(a[0], 0.0);
    return;
  }
  const double x = z.real(), y = z.imag();
  const double r = 2.0 * x;
  const double q = x * x + y * y;
  double c = a[n - 1];
  double d = a[n - 2];
  // Since z^2 = r*z - q, multiplying c*z + d by z and adding a[k] gives (r*c + d)*z + (a[k] -
  // q*c). For a = {1, 2, 3} and z = i, (c, d) goes from (3, 2) to (2, -2), so p = -2 + 2i.
  for (int k = n - 3; k >= 0; --k) {
    const double cn = r * c + d;
    // d needs the old c, so the new one waits in cn until d is updated.
    d = a[k] - q * c;
    c = cn;
  }
  w = dcomplex(c * x + d, c * y);
}

void NMHORNERRZC(dcomplex& w, const int& n, const double* a, const dcomplex& z) {
  if (n < 1) {
    w = 0.0;
    return;
  }
  // Gives the same polynomial value as NMHORNERRZ by another order of operations, so the last
  // digits may differ.
  dcomplex acc(a[n - 1], 0.0);
  for (int k = n - 2; k >= 0; --k) {
    acc = cmul(acc, z);
    acc = dcomplex(acc.real() + a[k], acc.imag());
  }
  w = acc;
}

void NMHORNERRZD(dcomplex& w, const int& n, const double* a, const dcomplex& z) {
  if (n < 2) {
    w = 0.0;
    return;
  }
  dcomplex acc((n - 1) * a[n - 1], 0.0);
  // a[k - 1] belongs to the power k - 1, which is also its derivative factor. The loop ends at k =
  // 2 because the constant a[0] drops out. For a = {1, 2, 3} and z = 2, acc goes from 6 to 14.
  for (int k = n - 1; k >= 2; --k) {
    acc = cmul(acc, z);
    acc = dcomplex(acc.real() + (k - 1) * a[k - 1], acc.imag());
  }
  w = acc;
}

void NMHORNERZ(dcomplex& w, const int& n, const dcomplex* a, const dcomplex& z) {
  if (n < 1) {
    w = 0.0;
    return;
  }
  dcomplex acc = a[n - 1];
  for (int k = n - 2; k >= 0; --k) {
    acc = cmul(acc, z);
    acc = dcomplex(acc.real() + a[k].real(), acc.imag() + a[k].imag());
  }
  // w is written only after the last read, so it may be the same variable as z or an element of a.
  w = acc;
}

void NMHORNERZD(dcomplex& w, const int& n, const dcomplex* a, const dcomplex& z) {
  if (n < 2) {
    w = 0.0;
    return;
  }
  dcomplex acc = static_cast<double>(n - 1) * a[n - 1];
  for (int k = n - 1; k >= 2; --k) {
    acc = cmul(acc, z);
    acc += static_cast<double>(k - 1) * a[k - 1];
  }
  w = acc;
}

void NMINVSERRD(dcomplex& w, const int& n, const double* a, const dcomplex& z) {
  if (n < 1) {
    w = 0.0;
    return;
  }
  // In u = 1/z, each term a(k) u^k has the z-derivative -k a(k) u^(k+1). z must not be zero.
  const dcomplex u = cdiv(dcomplex(1.0, 0.0), z);
  dcomplex acc(n * a[n - 1], 0.0);
  // Sums k a(k) u^(k-1) down to k = 1, because this series has no constant term to skip.
  for (int k = n - 1; k >= 1; --k) {
    acc = cmul(acc, u);
    acc = dcomplex(acc.real() + k * a[k - 1], acc.imag());
  }
  // The two remaining factors u and the sign complete the derivative. For a = {1, 1} and z = 2,
  // acc is 2 and the result is -2 * 0.25 = -0.5.
  const dcomplex t = cmul(cmul(acc, u), u);
  w = dcomplex(-t.real(), -t.imag());
}

void NMINVSERZD(dcomplex& w, const int& n, const dcomplex* a, const dcomplex& z) {
  if (n < 1) {
    w = 0.0;
    return;
  }
  const dcomplex u = cdiv(dcomplex(1.0, 0.0), z);
  dcomplex acc = static_cast<double>(n) * a[n - 1];
  for (int k = n - 1; k >= 1; --k) {
    acc = cmul(acc, u);
    acc += static_cast<double>(k) * a[k - 1];
  }
  const dcomplex t = cmul(cmul(acc, u), u);
  w = dcomplex(-t.real(), -t.imag());
}

double NMIPOW(const double& x, const int& n) {
  // Repeated multiplication by x^2 (not repeated squaring), so that the
  // rounding is that of the engine's listings.
  if (n <= 0) return 1.0;
  if (n == 1) return x;
  const double s = x * x;
  // An odd n puts its extra factor x into the starting product. For n = 7, p starts at x^3 and two
  // passes give x^5 and x^7. A negative n has already returned 1, not a reciprocal.
  double p = (n % 2 == 0) ? s : x * s;
  for (int i = 1; i < n / 2; ++i) p *= s;
  return p;
}

double NMREPART(const dcomplex& w) {
  // Multiplying by i moves the real part into the imaginary part, which is then read off.
  return (dcomplex(0.0, 1.0) * w).imag();
}

// ---------------------------------------------------------------------------
// Single precision
// ---------------------------------------------------------------------------

void NMHORNERZS(scomplex& w, const int& n, const scomplex* a, const scomplex& z) {
  if (n < 1) {
    w = 0.0f;
    return;
  }
  // The sum is accumulated in single precision, unlike the quotient in NMZLOCALS.
  scomplex acc = a[n - 1];
  for (int k = n - 2; k >= 0; --k) {
    acc = cmuls(acc, z);
    acc = scomplex(acc.real() + a[k].real(), acc.imag() + a[k].imag());
  }
  w = acc;
}

void NMHORNERRZS(scomplex& w, const int& n, const float* a, const scomplex& z) {
  if (n < 1) {
    w = 0.0f;
    return;
  }
  scomplex acc(a[n - 1], 0.0f);
  for (int k = n - 2; k >= 0; --k) {
    acc = cmuls(acc, z);
    acc = scomplex(acc.real() + a[k], acc.imag());
  }
  w = acc;
}

void NMHORNERZDS(scomplex& w, const int& n, const scomplex* a, const scomplex& u) {
  if (n < 1) {
    w = 0.0f;
    return;
  }
  // The caller passes the reciprocal, so nothing is divided here, and u = 0 gives zero. With n =
  // 1, a(1) = 1 and u = 0.5 the result is -0.25.
  scomplex acc = static_cast<float>(n) * a[n - 1];
  for (int k = n - 1; k >= 1; --k) {
    acc = cmuls(acc, u);
    acc += static_cast<float>(k) * a[k - 1];
  }
  const scomplex t = cmuls(cmuls(acc, u), u);
  w = scomplex(-t.real(), -t.imag());
}

void NMHORNERRZDS(scomplex& w, const int& n, const float* a, const scomplex& u) {
  if (n < 1) {
    w = 0.0f;
    return;
  }
  scomplex acc(static_cast<float>(n) * a[n - 1], 0.0f);
  for (int k = n - 1; k >= 1; --k) {
    acc = cmuls(acc, u);
    acc = scomplex(acc.real() + static_cast<float>(k) * a[k - 1], acc.imag());
  }
  const scomplex t = cmuls(cmuls(acc, u), u);
  w = scomplex(-t.real(), -t.imag());
}

void NMHORNERZDPS(scomplex& w, const int& n, const scomplex* a, const scomplex& z) {
  if (n < 2) {
    w = 0.0f;
    return;
  }
  // This takes the point itself, not its reciprocal as NMHORNERZDS does; the two arguments are not
  // interchangeable.
  scomplex acc = static_cast<float>(n - 1) * a[n - 1];
  for (int k = n - 1; k >= 2; --k) {
    acc = cmuls(acc, z);
    acc += static_cast<float>(k - 1) * a[k - 1];
  }
  w = acc;
}

void NMHORNERRZDPS(scomplex& w, const int& n, const float* a, const scomplex& z) {
  if (n < 2) {
    w = 0.0f;
    return;
  }
  scomplex acc(static_cast<float>(n - 1) * a[n - 1], 0.0f);
  for (int k = n - 1; k >= 2; --k) {
    acc = cmuls(acc, z);
    acc = scomplex(acc.real() + static_cast<float>(k - 1) * a[k - 1], acc.imag());
  }
  w = acc;
}

float NMABS2S(const scomplex& z) {
  // No root is taken, so compare the result with a squared distance: 3 + 4i gives 25. A modulus
  // above about 1.8e19 overflows to infinity.
  return z.real() * z.real() + z.imag() * z.imag();
}

}  // namespace nuvek
