// The head estimate at a solved varel's control point and the
// transmissivity that belongs to it. The solver writes the varel conditions
// about this estimate: h = hb + (Phi - Phi(hb))/T.
//
// Before the first iteration the estimate comes from the element's data
// (its given head, the multi-head aquitard head, or the top of the layer);
// once the solution has iterated it follows the current potential wherever
// that is positive. Variable-density layers always convert the potential at
// the elevation of the element's boundary. A head at or below the base is
// replaced by the layer's reference head, so that the transmissivity is
// never asked for a dry point.
#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/areas/aquitards.h"
#include "engine/command/common.h"
#include "engine/command/modelstate.h"
#include "engine/density/density.h"
#include "engine/solver/state.h"
#include "engine/varel/va_internal.h"

namespace nuvek {

double VACTRLBVAL(const int& L, const int& Lb, const int& v, const int& kind, const int& m, const dcomplex& z) {
  VaModule& M = VAMODULE;
  if (SVITERNR() > 0) M.vaiterflag = LTRUE;
  const double phi = FEOMEGAD(L, z).real();
  const double base = AQBASED(L, z);
  const double top = base + AQLAYTHICKD(L, z);
  const bool follow = nv::isTrue(M.vaiterflag) && phi > 0.0;
  if (kind == VAKSTORAGE) {
    double h = follow ? AQHEADFROMPOTD(L, phi, z) : top;
    if (h <= base) h = GetRfHead(L);
    // The transmissivity of the step is that of the mean of its head and
    // the head at the end of the step before.
    double previous = h;
    if (m >= 1 && m <= VAMAXSTOR) {
      const int step = MNGETISTEP();
      if (step >= 1 && step <= VAMAXSTEP + 1) previous = VATABLE.shead[m - 1][step - 1];
    }
    VASETBVAL(v, 1, h);
    VASETBVAL(v, 2, phi);
    return AQTRANSMISD(L, 0.5 * (h + previous), z);
  }
  const int slot = kind == VAKLEAKY ? m : 1;
  double h0 = top;
  if (kind == VAKRESIST) h0 = VAGETHEAD(v, 1);
  else if (kind == VAKMULTI) h0 = ATMFHEAT(L, Lb, z, 0.0);
  double h, floor = base;
  if (nv::isTrue(VDLAYERON(L))) {
    double k, H, b, porosity;
    AQPROPS(L, z, k, H, b, porosity);
    // The elevation of the boundary that carries the element.
    const bool upper = kind == VAKLEAKY ? m == 2 : m == 1;
    h = VDPOTTOHEAD(L, z.real(), z.imag(), upper ? b + H : b, phi, k, H, b);
    floor = b;
  } else {
    h = follow ? AQHEADFROMPOTD(L, phi, z) : h0;
  }
  if (h <= floor) h = GetRfHead(L);
  VASETBVAL(v, slot, h);
  return AQTRANSMISD(L, h, z);
}

}  // namespace nuvek
