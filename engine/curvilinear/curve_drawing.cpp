// Drawing the curvilinear strings: the plot of a layer, the layout records
// of the grid output, and the strokes of the layout file. Each draws an
// element from the same points: its two nodes, or 201 points of its arc.
#include <string>

#include "engine/command/fmt.h"
#include "engine/command/units.h"
#include "engine/curvilinear/cu_internal.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/output/draw.h"
#include "engine/output/records.h"

namespace nuvek {

int cu::elementPoints(int e, dcomplex (&points)[kArcPoints]) {
  if (nv::isTrue(CUGETELSTRAIGHT(e))) {
    points[0] = CUGETNODE(e);
    points[1] = CUGETNODE(e + 1);
    return 2;
  }
  // The reference coordinate grows by 0.01 from -1.01 before each point
  // and stops after the point at which it is no longer below 1: 201 points,
  // the last a rounding amount above 1.
  int n = 0;
  for (double f = -1.01; f < 1.0 && n < kArcPoints;) {
    f += 0.01;
    dcomplex p(f, 0.0);
    CUELPOINT(points[n++], p, e);
  }
  return n;
}

namespace {

// Calls draw(element, points, count) for every element of the strings of
// the layer, string by string, and after the elements of a string
// strings(s) when given.
template <class Element, class String>
void forLayer(int layer, Element draw, String afterString) {
  dcomplex points[cu::kArcPoints];
  for (int s = 1; s <= CUGETNUMSTR(); ++s) {
    if (CUGETSTRLAYER(s) != layer) continue;
    const int f = CUGETSTRFIRSTEL(s);
    for (int e = f; e < f + CUGETSTRNUMEL(s); ++e) draw(points, cu::elementPoints(e, points));
    afterString(s);
  }
}

void record(int unit, const std::string& text) { lu::writeRecord(unit, text.data(), static_cast<int>(text.size())); }

std::string coordinates(const dcomplex& z) { return " " + fmt::dw(z.real(), 23, 15) + fmt::dw(z.imag(), 23, 15); }

}  // namespace

void CUDRAW(int& layer) {
  int attribute = 5;
  PLSETATTR(attribute);
  const bool nodes = nv::isTrue(CUSETTINGS.DRAWNODES);
  forLayer(
      layer,
      [](const dcomplex* p, int n) {
        for (int i = 0; i < n; ++i)
          PLDRAW(static_cast<float>(p[i].real()), static_cast<float>(p[i].imag()), i == 0 ? 0 : 1);
      },
      [nodes](int s) {
        if (!nodes) return;
        const int c0 = CUGETSTRFIRSTCP(s);
        for (int c = c0; c < c0 + CUGETSTRNUMCP(s); ++c) {
          const dcomplex z = CUGETCPPOINT(c);
          PLDRAW(static_cast<float>(z.real()), static_cast<float>(z.imag()), -1);
        }
      });
}

void CULABELS(int& layer, int& unit) {
  const int u = unit;
  const bool nodes = nv::isTrue(CUSETTINGS.DRAWNODES);
  forLayer(
      layer,
      [u](const dcomplex* p, int n) {
        // A negative count announces that many coordinate records.
        record(u, n == 2 ? "\"curvilinear element\" \"\" -2" : "\"curvilinear element\" \"\"" + fmt::iw(-n, 8));
        for (int i = 0; i < n; ++i) record(u, coordinates(p[i]));
      },
      [u, nodes](int s) {
        if (!nodes) return;
        record(u, "\" curvy control points \"" + fmt::iw(-CUGETSTRNUMCP(s), 8));
        const int c0 = CUGETSTRFIRSTCP(s);
        for (int c = c0; c < c0 + CUGETSTRNUMCP(s); ++c) record(u, coordinates(CUGETCPPOINT(c)));
      });
}

void CULAYOUTIO(int& direction, int& unit, int& status, const int& layer) {
  rs::Io io(direction, unit, status);
  forLayer(
      layer,
      [&io](const dcomplex* p, int n) {
        for (int i = 0; i < n && io.ok(); ++i) {
          int code = i == 0 ? RSMOVE : RSDRAW;
          dcomplex z = p[i];
          io.i4(&code);
          io.c16(&z);
        }
      },
      [](int) {});
}

}  // namespace nuvek
