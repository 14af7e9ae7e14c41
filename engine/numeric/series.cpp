// Coefficient transformations of polynomials and power series: far-field and
// local expansions of a segment with polynomial strength, moments over
// [-1, 1], quotient polynomials of Cauchy integrals, re-expansion about a new
// centre, and the power, logarithm and binomial series.
//
// Vectors are indexed by power here: p[0] is the constant term.
#include "engine/numeric/numeric.h"

namespace nuvek {

namespace {

// Fills a[i-1] = (u^i - v^i)/i for i = 1..n and returns u^n, v^n.
void logdiffcoef(int n, const dcomplex& u, const dcomplex& v, dcomplex* a, dcomplex& un, dcomplex& vn) {
  dcomplex pu(1.0, 0.0), pv(1.0, 0.0);
  for (int i = 1; i <= n; ++i) {
    pu *= u;
    pv *= v;
    a[i - 1] = (pu - pv) / static_cast<double>(i);
  }
  un = pu;
  vn = pv;
}

}  // namespace

void NMLOGSERCOEF(const int& n, const int& m, const dcomplex* c, const void* /*spare*/, const dcomplex& W,
                  const dcomplex& z0, const dcomplex& za, const dcomplex& zb, dcomplex* out,
                  const double& R, dcomplex* a) {
  if (n < 1) return;
  const dcomplex u = (za - z0) / R;
  const dcomplex v = (zb - z0) / R;
  dcomplex un, vn;
  logdiffcoef(n, u, v, a, un, vn);
  out[0] = 0.0;
  if (n >= 2) out[1] = 0.0;
  // out[p] = W * sum_k c[k] a_(p-1+k). The highest outputs need a_i beyond
  // the n that the work array holds; those follow the same formula, formed
  // here from u^n and v^n without touching memory past a[n-1] or c[m-1].
  for (int p = 2; p < n; ++p) {
    dcomplex s(0.0, 0.0);
    const int kin = n - p + 2;  // terms k < kin have p-1+k <= n
    const int kmax = m < kin ? m : kin;
    for (int k = 0; k < kmax; ++k) s += c[k] * a[p - 2 + k];
    if (m > kin) {
      // a_i for i = n+1 .. p-2+m
      dcomplex pu = un, pv = vn;
      for (int k = kin; k < m; ++k) {
        pu *= u;
        pv *= v;
        const int i = p - 1 + k;
        s += c[k] * ((pu - pv) / static_cast<double>(i));
      }
    }
    out[p] = W * s;
  }
}

void NMLOGLOCCOEF(const int& n, const int& m, const dcomplex* c, const dcomplex* K, const dcomplex& W,
                  const dcomplex& z0, const dcomplex& za, const dcomplex& zb, dcomplex* out,
                  const double& R, dcomplex* a) {
  if (n < 1) return;
  // a_i: Log((z - za)/(z - zb)) = L - sum_i a_i (z - z0)^i near z0.
  const dcomplex ua = 1.0 / (za - z0);
  const dcomplex ub = 1.0 / (zb - z0);
  dcomplex un, vn;
  logdiffcoef(n, ua, ub, a, un, vn);
  // L = Log((z0 - za)/(z0 - zb)) from the local coordinate of z0, both parts
  // rounded to single precision as the area elements have always used it.
  dcomplex Z0;
  NMZLOCAL(Z0, z0, za, zb);
  dcomplex L;
  NMCLOG(L, (Z0 + 1.0) / (Z0 - 1.0));
  L = dcomplex(static_cast<float>(L.real()), static_cast<float>(L.imag()));
  const dcomplex K0 = m >= 1 ? K[0] : dcomplex(0.0, 0.0);
  const dcomplex c0 = m >= 1 ? c[0] : dcomplex(0.0, 0.0);
  out[0] = W * (K0 + c0 * L);
  double Rp = 1.0;
  for (int j = 0; j <= n - 2; ++j) {
    dcomplex s(0.0, 0.0);
    const int kmax = j < m - 1 ? j : m - 1;
    for (int k = 0; k <= kmax; ++k) s -= c[k] * a[j - k];
    if (j + 1 < m) s += c[j + 1] * L + K[j + 1];
    Rp *= R;
    out[j + 1] = W * Rp * s;
  }
}

void NMCOEFXFORM(const int& n, const int& m, const dcomplex* c, dcomplex* out) {
  for (int i = 0; i < m; ++i) out[i] = 0.0;
  for (int i = 0; i < m; ++i) {
    dcomplex s(0.0, 0.0);
    for (int k = i % 2; k < n; k += 2) s += c[k] / static_cast<double>(i + k + 1);
    out[i] = -2.0 * s;
  }
}

void NMMOMENT(const int& n, const int& m, const double* p, double* out) {
  for (int i = 0; i < m; ++i) out[i] = 0.0;
  for (int i = 0; i < m; ++i) {
    double s = 0.0;
    for (int k = i % 2; k < n; k += 2) s += p[k] / static_cast<double>(i + k + 1);
    out[i] = -2.0 * s;
  }
}

namespace {

// w[i-1] = -2/i for odd i, 0 for even i, i = 1..count.
void momenttable(int count, double* w) {
  for (int i = 1; i <= count; ++i) w[i - 1] = (i % 2 == 1) ? -2.0 / i : 0.0;
}

}  // namespace

void NMMOMENTW(const int& m, const int& n, const double* p, double* out, double* w) {
  momenttable(n + m - 1, w);
  for (int j = 0; j < n; ++j) {
    double s = 0.0;
    for (int k = 0; k < m; ++k) s += p[k] * w[j + k];
    out[j] = s;
  }
}

void NMMOMENTWZ(const int& m, const int& n, const dcomplex* c, dcomplex* out, double* w) {
  momenttable(n + m - 1, w);
  for (int j = 0; j < n; ++j) {
    dcomplex s(0.0, 0.0);
    for (int k = 0; k < m; ++k) s += c[k] * w[j + k];
    out[j] = s;
  }
}

void NMQUOTCOEF(const int& n, const double* p, double* out) {
  if (n < 1) return;
  if (n == 1) {
    out[0] = 0.0;
    return;
  }
  for (int j = 0; j <= n - 2; ++j) {
    double s = 0.0;
    for (int k = 1; j + k <= n - 1; k += 2) s += p[j + k] / k;
    out[j] = 2.0 * s;
  }
}

void NMQUOTCOEFW(const int& n, const double* p, double* out, double* w) {
  if (n < 1) return;
  for (int k = 1; k <= n; ++k) w[k - 1] = (k % 2 == 1) ? -2.0 / k : 0.0;
  for (int j = 0; j < n; ++j) {
    double s = 0.0;
    for (int k = 1; k <= n - j - 1; ++k) s += p[j + k] * w[k - 1];
    out[j] = -s;
  }
}

void NMQUOTCOEFZ(const int& n, const dcomplex* c, const dcomplex& z0, const dcomplex& za,
                 const dcomplex& zb, dcomplex* out, dcomplex* a) {
  if (n < 1) return;
  dcomplex un, vn;
  logdiffcoef(n, za - z0, zb - z0, a, un, vn);
  for (int J = 1; J <= n; ++J) out[J] = 0.0;
  for (int J = 1; J <= n; ++J) {
    dcomplex s(0.0, 0.0);
    for (int k = 1; k <= n - J; ++k) s += c[J + k] * a[k - 1];
    out[J] = -s;
  }
}

namespace {

// Taylor shift by repeated synthetic division: on return R[k] =
// sum_i C(i, k) s_i w^(i-k), the first pass being Horner's scheme for the
// value at the new centre. R holds the n coefficients on entry. No division
// by w, so a zero shift returns the coefficients unchanged.
void taylorshift(int n, const dcomplex& w, dcomplex* R) {
  for (int k = 0; k < n - 1; ++k)
    for (int i = n - 2; i >= k; --i) R[i] += w * R[i + 1];
}

}  // namespace

void NMSHIFTZ(const int& n, const dcomplex& z1, const dcomplex& z0, dcomplex* R, const dcomplex* s) {
  if (n < 1) return;
  const dcomplex w = z1 - z0;
  for (int i = 0; i < n; ++i) R[i] = s[i];
  taylorshift(n, w, R);
  R[n] = 0.0;
}

void NMSHIFTRZ(const int& n, const dcomplex& z1, const dcomplex& z0, dcomplex* R, const double* s) {
  if (n < 1) return;
  const dcomplex w = z1 - z0;
  for (int i = 0; i < n; ++i) R[i] = s[i];
  taylorshift(n, w, R);
}

void NMSERPOW(const double& alpha, const int& n, const int& m, const double* p, double* out) {
  if (n < 1) return;
  out[0] = 1.0;
  for (int k = 1; k < n; ++k) {
    const int jmax = k < m - 1 ? k : m - 1;
    double s = 0.0;
    for (int j = 1; j <= jmax; ++j) s += p[j] * out[k - j] * ((alpha + 1.0) * j / k - 1.0);
    out[k] = s;
  }
}

void NMSERLOG(const int& n, const double* p, double* out) {
  if (n < 1) return;
  out[0] = 0.0;
  if (n < 2) return;
  out[1] = p[1];
  for (int k = 2; k < n; ++k) {
    double s = 0.0;
    for (int j = 1; j <= k - 1; ++j) s += (1.0 - static_cast<double>(j) / k) * out[k - j] * p[j];
    out[k] = p[k] - s;
  }
}

void NMBINOMX(const int& n, const int& mode, double* out, const double& x) {
  out[0] = 1.0;
  const double sign = (mode == 1) ? 1.0 : -1.0;
  for (int k = 1; k <= n; ++k) out[k] = sign * out[k - 1] * x * (n - k + 1) / k;
}

void NMBINOMA(const double& alpha, const int& mode, const int& n, double* out) {
  out[0] = 1.0;
  const double sign = (mode == 1) ? 1.0 : -1.0;
  for (int k = 1; k <= n; ++k) out[k] = sign * out[k - 1] * (alpha - k + 1) / k;
}

}  // namespace nuvek
