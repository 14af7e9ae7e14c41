// Translations of an element's far-field series for superblock sums: the
// local (Taylor) series about a box centre, and the far-field series about
// another centre. Exact to the number of terms kept.
//
// A far-field series about the element's midpoint zc reads
// sum a(k) (R/(z - zc))^k (radius R) or sum a(k) Z^-k in the chord
// coordinate Z = (z - zc)/h, h = (z2 - z1)/2. With E = r/(z0 - zc),
//   (r/(z - zc))^k = E^k sum_j C(k + j - 1, j) (-(z - z0)/(z0 - zc))^j,
// so that the local coefficient of ((z - z0)/R)^j is
//   A(j) = o (-R/(z0 - zc))^j sum_k C(k + j - 1, j) a(k) E^k.
#include <algorithm>
#include <complex>
#include <vector>

#include "engine/curvilinear/curve_field.h"
#include "engine/curvilinear/cutables.h"
#include "engine/elements/superblocks.h"

namespace nuvek {

namespace cu {
namespace {

// A(0..m) of the series sum a(k) (r/(z - zc))^k about z0 in ((z - z0)/R).
void localSeries(int m, int n, const dcomplex* a, const dcomplex& o, const dcomplex& E, const dcomplex& Q,
                 dcomplex* A) {
  // c[k] = C(k + j - 1, j) E^k for the current j, k = 1..n.
  std::vector<dcomplex> c(static_cast<size_t>(n + 1));
  dcomplex e = 1.0;
  for (int k = 1; k <= n; ++k) c[static_cast<size_t>(k)] = e *= E;
  dcomplex q = 1.0;
  for (int j = 0; j <= m; ++j) {
    if (j > 0) {
      // C(k + j - 1, j) = C(k + j - 2, j - 1) (k + j - 1)/j.
      for (int k = 1; k <= n; ++k) c[static_cast<size_t>(k)] *= static_cast<double>(k + j - 1) / j;
      q *= Q;
    }
    dcomplex sum = 0.0;
    for (int k = 1; k <= n; ++k) sum += a[k - 1] * c[static_cast<size_t>(k)];
    A[j] = o * q * sum;
  }
}

}  // namespace
}  // namespace cu

void CUSBLOCALR(const int& n, const dcomplex* a, const dcomplex& o, const dcomplex& z0, const dcomplex& z1,
                const dcomplex& z2, dcomplex* A, const double& R) {
  const dcomplex d = z0 - 0.5 * (z1 + z2);
  cu::localSeries(n, n, a, o, R / d, -R / d, A);
}

void CUSBLOCALZ(const int& m, const int& n, const dcomplex* a, const dcomplex& o, const dcomplex& z0,
                const dcomplex& z1, const dcomplex& z2, dcomplex* A, const double& R) {
  const dcomplex d = z0 - 0.5 * (z1 + z2);
  cu::localSeries(m, n, a, o, 0.5 * (z2 - z1) / d, -R / d, A);
}

void CUSBSHIFT(const int& n, const dcomplex* a, const dcomplex& o, const dcomplex& z0, const dcomplex& z1,
               const dcomplex& z2, dcomplex* B, const double& R) {
  // b(k) = sum_j C(k - 1, j) lambda^j a(k - j), lambda = (zc - z0)/R, kept
  // from the third place on (the first two are the box's constant and
  // logarithm terms), every place with the factor o.
  const dcomplex lambda = (0.5 * (z1 + z2) - z0) / R;
  for (int i = 0; i < n && i < 2; ++i) B[i] = 0.0;
  for (int k = 1; k + 2 <= n; ++k) {
    dcomplex sum = 0.0, power = 1.0;
    double binomial = 1.0;
    for (int j = 0; j <= k - 1; ++j) {
      if (j > 0) {
        binomial *= static_cast<double>(k - j) / j;
        power *= lambda;
      }
      sum += binomial * power * a[k - j - 1];
    }
    B[k + 1] = o * sum;
  }
}

void CUSBEXPAND(const int& n, const int& limit, const std::complex<float>& z, const float& r, const float& s,
                dcomplex* out, const int& N, const int& doublet) {
  if (N < 1) return;
  // The element's far-field series as sum c(k) (h/(z' - zc))^k: in the chord
  // coordinate about the midpoint for an ordinary element, in 1/chi about
  // the tip (h the tip's step to the inner node) for a tip element.
  const cu::TotalTables t(n);
  dcomplex zc, h;
  std::vector<dcomplex> c(static_cast<size_t>(std::max(t.nd, 0)));
  if (t.tip) {
    dcomplex tip, inner;
    cu::tipNodes(n, tip, inner);
    zc = tip;
    h = inner - tip;
    for (size_t k = 0; k < c.size(); ++k) c[k] = t.rd[k];
  } else {
    const dcomplex z1 = CUGETNODE(n), z2 = CUGETNODE(n + 1);
    zc = 0.5 * (z1 + z2);
    h = 0.5 * (z2 - z1);
    for (size_t k = 0; k < c.size(); ++k) c[k] = t.d[k];
  }
  constexpr double kInvTwoPi = 0.15915494309189535;
  const dcomplex o = nv::isTrue(doublet) ? dcomplex(0.0, -kInvTwoPi) : dcomplex(kInvTwoPi, 0.0);
  // The translations take the series by the two ends whose midpoint is its
  // centre and whose half difference is its step.
  const dcomplex a = zc - h, b = zc + h;
  const dcomplex centre(z.real(), z.imag());
  if (SBNBOXES() < limit) {
    // sum c(k) (h/(z' - zc))^k = sum c(k) (h/s)^k (s/(z' - zc))^k, shifted to z.
    std::vector<dcomplex> scaled(static_cast<size_t>(std::max(N, 1)), 0.0);
    dcomplex power = 1.0;
    const dcomplex step = h / static_cast<double>(s);
    for (size_t k = 0; k < c.size() && k < scaled.size(); ++k) scaled[k] = c[k] * (power *= step);
    CUSBSHIFT(N, scaled.data(), o, centre, a, b, out, s);
    return;
  }
  if (c.empty()) {
    std::fill(out, out + N, dcomplex(0.0, 0.0));
    return;
  }
  CUSBLOCALZ(N - 1, static_cast<int>(c.size()), c.data(), o, centre, a, b, out, r);
}

}  // namespace nuvek
