// The porosity the leaky varels give to a separating boundary at a point.
#include "engine/varel/va_internal.h"
#include "engine/varel/varel.h"

namespace nuvek {

// The boundary is named as in the aquifer's porosity: -k is the separating
// boundary (interface) k; a layer number or a boundary outside 1 .. 5 gives
// no porosity. Where polygons of the interface overlap, the varel that
// comes later in the interface's list wins.
float VAPOROSAT(const int& boundary, const std::complex<float>& z) {
  const int k = -boundary;
  if (k < 1 || k >= nv::MAXLAYERS) return 0.0f;
  const dcomplex zd(z.real(), z.imag());
  double porosity = 0.0;
  for (int i = 0; i < VATABLE.nptrl[k - 1]; ++i) {
    const int v = VATABLE.jzyptrl[k - 1][i];
    if (nv::isTrue(VAINSIDE(zd, VAGETCONT(v)))) porosity = VAGETPORO(v);
  }
  return static_cast<float>(porosity);
}

}  // namespace nuvek
