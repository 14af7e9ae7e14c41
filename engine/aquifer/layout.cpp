// Output of the aquifer: the plan drawing of a layer's zones, data points and
// measured heads, the curves of the layers along a vertical section, and the
// layout records that mark where a layer's data lie.
#include <algorithm>
#include <string>

#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/aquifer_internal.h"
#include "engine/aquifer/field.h"
#include "engine/aquifer/polygon.h"
#include "engine/command/common.h"
#include "engine/command/fmt.h"
#include "engine/command/start.h"
#include "engine/command/units.h"
#include "engine/trace/section.h"
#include "engine/output/draw.h"

namespace nuvek {

NV_CONSTINIT AqPlotter aqPlotter = {PLDRAW, BNDRAWPOLY, PLSETATTR};

namespace {

using nv::isLayer;

// A polygon still in the store (the store may have been emptied since a
// zone or a measured-head group was bound to it).
bool isPolygon(int poly) { return poly >= 1 && poly <= BNNPOLY(); }

void marker(double x, double y) {
  const float xs = static_cast<float>(x);
  const float ys = static_cast<float>(y);
  const int pen = -1;
  aqPlotter.draw(xs, ys, pen);
}

// The value of a section curve at a point: 1 base, 2 top, 3 water table
// (the head, but not above the top), 4 base of the data points.
float curveValue(int curve, int layer, const scomplex& z) {
  if (curve == 4) return static_cast<float>(AQBASED(layer, dcomplex(z.real(), z.imag())));
  float b, k, H, n;
  AQPROPSS(layer, z, b, k, H, n);
  const float top = b + H;
  if (curve == 1) return b;
  if (curve == 2) return top;
  const float phi = fe::phi(layer, z);
  const float head = AQHEADFORMULAS(phi, k, b, H);
  return std::min(top, head);
}

// A real as the edit descriptor 1PG23.15 writes it: fixed point where G
// chooses it (the scale factor does not act there), else one digit before
// the point in exponent form.
std::string g23(double v) {
  const std::string g = fmt::gw(v, 23, 15);
  if (g.find('E') == std::string::npos) return g;
  return fmt::pew(v, 23, 15);
}

void writeRecord(int unit, const std::string& text) {
  lu::writeRecord(unit, text.data(), static_cast<int>(text.size()));
}

void writeMark(int unit, const char* name, double x, double y) {
  std::string padded(name);
  padded.resize(25, ' ');
  writeRecord(unit, "\"" + padded + "\" \"\" 1");
  writeRecord(unit, g23(x) + g23(y));
}

const char* const kPointNames[AQNKIND] = {"aquifer point, hydr.cond.", "aquifer point, thickness",
                                          "aquifer point, base", "aquifer point, porosity"};

// Walks the data points of a layer kind by kind, then its measured heads:
// the polygon of a point's zone (or group) is handed on before the point,
// once for each run of points of one zone. Measured heads have kind 0.
template <typename OnPolygon, typename OnPoint>
void forEachPoint(int layer, OnPolygon onPolygon, OnPoint onPoint) {
  for (int kind = 1; kind <= AQNKIND; ++kind) {
    int previous = 0;
    const int count = AQPOINTS.NLIST[layer - 1][kind - 1];
    for (int a = 0; a < count; ++a) {
      const int p = AQPOINTS.LIST[layer - 1][kind - 1][a];
      const int zone = AQPOINTS.ZONE[p - 1];
      if (a == 0 || zone != previous) {
        const int poly = AQZONES.POLY[zone - 1];
        if (isPolygon(poly)) onPolygon(poly);
        previous = zone;
      }
      onPoint(kind, AQPOINTS.X[p - 1], AQPOINTS.Y[p - 1]);
    }
  }
  for (int a = 0; a < MHEADS.NLIST[layer - 1]; ++a) {
    const int p = MHEADS.LIST[layer - 1][a];
    const int poly = MHEADS.GPOLY[MHEADS.GROUP[p - 1] - 1];
    if (isPolygon(poly)) onPolygon(poly);
    onPoint(0, MHEADS.X[p - 1], MHEADS.Y[p - 1]);
  }
}

}  // namespace

void AQDRAW(const int& layer) {
  int attribute = 8;
  aqPlotter.attr(attribute);
  if (!isLayer(layer)) return;
  forEachPoint(layer, [](int poly) { aqPlotter.poly(poly); },
               [](int, double x, double y) { marker(x, y); });
}

void AQSECTION(const int& first, const int& last, const float& x1, const float& y1, const float& x2,
               const float& y2, const int& base, const int& dataBase, const int& top, const int& waterTable,
               const int& reverse) {
  const bool curves[4] = {nv::isTrue(base), nv::isTrue(top), nv::isTrue(waterTable), nv::isTrue(dataBase)};
  if (!(curves[0] || curves[1] || curves[2] || curves[3]) || last < first) return;
  const int n = std::min(SCSETTINGS.NSECT1, SCMAXPOINTS);
  if (n < 1) return;
  // A section of one point has no step: the point is its first end.
  const scomplex z1(x1, y1), z2(x2, y2);
  scomplex step(0.0f, 0.0f);
  if (n > 1) step = (z2 - z1) / static_cast<float>(n - 1);
  scomplex start = z1;
  if (nv::isTrue(reverse)) {
    start = z2;
    step = -step;
  }
  const float vfac = SCSETTINGS.VFAC;
  for (int layer = last; layer >= first; --layer) {
    if (!isLayer(layer)) continue;
    for (int curve = 1; curve <= 4; ++curve) {
      if (!curves[curve - 1]) continue;
      for (int j = 1; j <= n; ++j) {
        const scomplex z = start + static_cast<float>(j - 1) * step;
        const float v = curveValue(curve, layer, z);
        const float sx = SCSETTINGS.SECTX[j - 1];
        const float sy = vfac * v;
        const int pen = j == 1 ? 0 : 1;
        aqPlotter.draw(sx, sy, pen);
      }
    }
  }
}

void AQWRITEPTS(const int& layer, const int& unit) {
  if (!isLayer(layer)) return;
  forEachPoint(layer, [unit](int poly) { BNWRITEPOLY(poly, unit); },
               [unit](int kind, double x, double y) {
                 writeMark(unit, kind > 0 ? kPointNames[kind - 1] : "measured head point", x, y);
               });
}

}  // namespace nuvek
