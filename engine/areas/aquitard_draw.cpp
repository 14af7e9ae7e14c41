// Drawing of the aquitard data of a layer (polygon outlines and point
// markers) and their records in the grid module's layout file. Only the
// lists whose drawing switch is on are shown.
#include <string>

#include "engine/aquifer/polygon.h"
#include "engine/areas/aquitard_internal.h"
#include "engine/areas/aquitards.h"
#include "engine/command/fmt.h"
#include "engine/command/units.h"
#include "engine/output/draw.h"

namespace nuvek {

namespace {

// Calls show(point, polygonDue) for every point shown in the layer, in the
// order RRES, LRES, MRES, FHEA, MFHE, upper then lower boundary; polygonDue
// is true when the point's aquitard polygon differs from that of the point
// shown before it from the same list.
template <class Show>
void forShown(int layer, Show&& show) {
  if (!nv::isLayer(layer)) return;
  for (int k = 1; k <= ATNKIND; ++k) {
    for (int b = 1; b <= 2; ++b) {
      if (!nv::isTrue(ATSTATE.ATDRAWSW[b - 1][k - 1])) continue;
      at::List l;
      if (k == ATKLRES) {
        // The separating boundary above the layer (b = 1) or below it.
        const int j = layer + b - 2;
        if (j < 1 || j > ATMAXIFACE) continue;
        l = at::list(k, 0, j);
      } else {
        l = at::list(k, layer, b);
      }
      int last = 0;
      for (int i = 1; i <= l.size(); ++i) {
        const int p = l[i];
        const int a = ATDATA.ATPOLY[p - 1];
        show(p, a != last);
        last = a;
      }
    }
  }
}

int storeNumber(int p) {
  const int a = ATDATA.ATPOLY[p - 1];
  return a >= 1 && a <= ATDATA.NATPOLY ? ATDATA.ATPOLYNR[a - 1] : 0;
}

}  // namespace

void ATDRAW(int& layer) {
  int attribute = 4;
  PLSETATTR(attribute);
  forShown(layer, [](int p, bool polygonDue) {
    const int n = storeNumber(p);
    if (polygonDue && n > 0) BNDRAWPOLY(n);
    const scomplex z = ATDATA.ATZS[p - 1];
    PLDRAW(z.real(), z.imag(), -1);
  });
}

void ATLABELS(int& layer, int& unit) {
  static const char* const kinds[ATNKIND] = {"resistance", "leakage", "multi-resistance", "head", "multi-head"};
  forShown(layer, [&unit](int p, bool polygonDue) {
    const int n = storeNumber(p);
    if (polygonDue && n > 0) BNWRITEPOLY(n, unit);
    const std::string head = std::string("\"aquitard point\" \"") + kinds[ATDATA.ATKIND[p - 1] - 1] + "\" 1";
    const dcomplex z = ATDATA.ATZD[p - 1];
    const std::string where = fmt::pew(z.real(), 23, 15) + fmt::pew(z.imag(), 23, 15);
    lu::writeRecord(unit, head.data(), static_cast<int>(head.size()));
    lu::writeRecord(unit, where.data(), static_cast<int>(where.size()));
  });
}

}  // namespace nuvek
