// The varels of a layer on the map and in the grid layout file: the polygons
// and control points of the element lists whose drawing flag is on.
#include <string>

#include "engine/aquifer/polygon.h"
#include "engine/command/fmt.h"
#include "engine/command/units.h"
#include "engine/output/draw.h"
#include "engine/varel/va_internal.h"
#include "engine/varel/varel.h"

namespace nuvek {

namespace {

VaTable& T = VATABLE;

// Walks the lists of layer L in showing order, each first for the upper and
// then for the lower boundary, and hands every polygon that is due (the
// first of a list, and each that differs from the previous entry's) to
// `polygon` and every varel's point with its kind's text to `point`.
// Constant-strength elements show only their polygons; storage varels lie
// on the upper boundary and are shown once.
template <class Polygon, class Point>
void walk(int L, Polygon polygon, Point point) {
  if (L < 1 || L > nv::MAXLAYERS) return;
  const int* flag = VAMODULE.draw;
  auto list = [&](const int* entries, int n, bool shown, bool constant, const char* kind) {
    if (!shown) return;
    int last = 0;
    for (int i = 0; i < n; ++i) {
      const int e = entries[i];
      const int c = constant ? VAGETCONTC(e) : VAGETCONT(e);
      if (i == 0 || c != last) polygon(c);
      last = c;
      if (constant) continue;
      dcomplex z;
      VAGETXY(z, e);
      point(z, kind);
    }
  };
  for (int b = 1; b <= 2; ++b)
    list(T.jzyptrsc[L - 1][b - 1], T.nptrsc[L - 1][b - 1], nv::isTrue(flag[b - 1]), true, "");
  for (int b = 1; b <= 2; ++b)
    list(T.jzyptrs[L - 1][b - 1], T.nptrs[L - 1][b - 1], nv::isTrue(flag[b - 1]), false, "given");
  for (int b = 1; b <= 2; ++b)
    list(T.jzyptrr[L - 1][b - 1], T.nptrr[L - 1][b - 1], nv::isTrue(flag[1 + b]), false, "resistance");
  for (int b = 1; b <= 2; ++b)
    list(T.jzyptrmr[L - 1][b - 1], T.nptrmr[L - 1][b - 1], nv::isTrue(flag[3 + b]), false, "multi-resistance");
  for (int b = 1; b <= 2; ++b) {
    // The interface above the layer for the upper boundary, below it for
    // the lower: only interfaces between two layers hold leaky varels.
    const int k = b == 1 ? L - 1 : L;
    if (k < 1 || k >= nv::MAXLAYERS) continue;
    list(T.jzyptrl[k - 1], T.nptrl[k - 1], nv::isTrue(flag[5 + b]), false, "leaky");
  }
  list(T.storVarel[L - 1], T.nstorl[L - 1], nv::isTrue(flag[8]), false, "storage");
}

}  // namespace

void VADRAW(int& layer) {
  int attribute = 3;
  PLSETATTR(attribute);
  walk(layer, [](int c) { BNDRAWPOLY(VAGETBNPTRCONT(c)); },
       [](const dcomplex& z, const char*) {
         const scomplex p = nv::narrow(z);
         PLDRAW(p.real(), p.imag(), -1);
       });
}

void VAWRITEPOINTS(const int& layer, const int& unit) {
  walk(layer, [&](int c) { BNWRITEPOLY(VAGETBNPTRCONT(c), unit); },
       [&](const dcomplex& z, const char* kind) {
         const std::string head = std::string("\"varel point\" \"") + kind + "\" 1";
         const std::string point = fmt::pdw(z.real(), 23, 15) + fmt::pdw(z.imag(), 23, 15);
         lu::writeRecord(unit, head.data(), static_cast<int>(head.size()));
         lu::writeRecord(unit, point.data(), static_cast<int>(point.size()));
       });
}

}  // namespace nuvek
