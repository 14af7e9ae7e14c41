// The curvilinear elements in the tracer's tables: one curvilinear record
// per element of every string, with the element's geometry and the width
// and porosity of its string.
#include <cmath>
#include <complex>

#include "engine/curvilinear/curvilinear.h"
#include "engine/trace/trace.h"

namespace nuvek {

namespace {

// Tracing codes of the string types 1..10: leaky 2, impermeable 3, crack
// and discharge-specified drain 4, drain 5, every sink string 1.
constexpr int kCode[CU_NTYPES + 1] = {0, 2, 3, 4, 5, 4, 1, 1, 1, 1, 1};

float direction(const dcomplex& from, const dcomplex& to) {
  return static_cast<float>(std::atan2(to.imag() - from.imag(), to.real() - from.real()));
}

}  // namespace

int TRNCUELEM() {
  int n = 0;
  for (int s = 1; s <= CUGETNUMSTR(); ++s) n += CUGETSTRNUMEL(s);
  return n;
}

void TRFILLCURVES() {
  TrCurveTab& t = TRCURVETAB;
  for (int s = 1; s <= CUGETNUMSTR(); ++s) {
    // Width and porosity are those of the string's first control point;
    // a string without control points has none, and never reads another
    // string's point.
    float width = 0.0f, porosity = 0.0f;
    if (CUGETSTRNUMCP(s) > 0) {
      width = static_cast<float>(CUGETCPTHICK(CUGETSTRFIRSTCP(s)));
      porosity = static_cast<float>(CUGETCPPOROS(CUGETSTRFIRSTCP(s)));
    }
    const int type = CUGETSTRTYPE(s);
    const int f = CUGETSTRFIRSTEL(s);
    for (int n = f; n < f + CUGETSTRNUMEL(s) && t.ncu < TRMAXCURVES; ++n) {
      const int r = t.ncu++;
      const dcomplex a = CUGETNODE(n), b = CUGETNODE(n + 1);
      t.cux1[r] = static_cast<float>(a.real());
      t.cuy1[r] = static_cast<float>(a.imag());
      t.cux2[r] = static_cast<float>(b.real());
      t.cuy2[r] = static_cast<float>(b.imag());
      t.cukind[r] = type >= 1 && type <= CU_NTYPES ? kCode[type] : 0;
      t.culayer[r] = CUGETSTRLAYER(s);
      t.cubigg[r] = std::complex<float>(CUGETELBIGG(n));
      t.cudymima[r] = static_cast<float>(CUGETELDYMIMA(n));
      t.culength[r] = static_cast<float>(CUGETELSTRLEN(n));
      t.cuslope[r] = static_cast<float>(CUGETELSLOPE(n));
      if (nv::isTrue(CUGETELSTRAIGHT(n))) {
        t.cutangent[r][0] = t.cutangent[r][1] = direction(a, b);
        t.cushape[r] = 1;
      } else {
        const dcomplex anchor = CUGETELANCHOR(n);
        t.cutangent[r][0] = direction(a, anchor);
        t.cutangent[r][1] = direction(anchor, b);
        t.cushape[r] = 2;
      }
      for (int i = 0; i < 3; ++i) {
        t.cuwidth[r][i] = width;
        t.cuporosity[r][i] = porosity;
      }
    }
  }
}

}  // namespace nuvek
