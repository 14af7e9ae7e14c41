// The values of a point-side pair that the check's kernel tests show: the
// end values of the pair's substitution variable u(t) = (t - Xp) + S(t) and
// the variable itself at a point of the side's local plane.
#include <cmath>

#include "engine/varel/va_internal.h"

namespace nuvek {

double VAGETPSKSI1(const int& k) { return VAGETPSEND1(k); }
double VAGETPSKSI2(const int& k) { return VAGETPSEND2(k); }

// zeta = D + R with D = Z - Xp and R^2 = D^2 + Yp^2: the principal root on
// the pairs that take it, else the product of two principal roots, which
// follows the sign of D along the side's line (the branch of the end
// values of the set-up).
dcomplex VAZETA(const dcomplex& Z, const int& k, dcomplex& R) {
  dcomplex Zp;
  VAGETPSLOC(Zp, k);
  const double Y = Zp.imag();
  const dcomplex D = Z - Zp.real();
  const dcomplex i(0.0, 1.0);
  if (k >= 1 && k <= VAMAXPS && VATABLE.jzyrootplus[k - 1] == 1) R = std::sqrt(D * D + Y * Y);
  else R = i * std::sqrt(-i * D - Y) * std::sqrt(-i * D + Y);
  return D + R;
}

}  // namespace nuvek
