// The container's polygon list and the engine's numbering of it.
#include "gui/model/PolygonList.h"

#include "gui/model/ArrayContainer.h"

namespace aem {

ObjectArray<PolygonBase_c>& ContainerPolygons(const ArrayContainer_c& c) {
  return static_cast<PolygonListStore*>(c.Store(Part::Polygons))->polygons;
}

int EnginePolygonNumber(const ArrayContainer_c& c, const PolygonBase_c* polygon) {
  const auto& list = ContainerPolygons(c);
  int k = 0;
  for (int i = 0; i < list.Count(); ++i) {
    if (list[i]->IsAREL()) {
      if (list[i] == polygon) return 0;
      continue;
    }
    ++k;
    if (list[i] == polygon) return k;
  }
  return 0;
}

PolygonBase_c* PolygonOfEngineNumber(const ArrayContainer_c& c, int k) {
  const auto& list = ContainerPolygons(c);
  for (int i = 0; i < list.Count(); ++i) {
    if (list[i]->IsAREL()) continue;
    if (--k == 0) return list[i];
  }
  return nullptr;
}

static bool OnBoundary(const PolygonBase_c& polygon, Point2d z, double tolerance) {
  return polygon.SnapToNode(z, tolerance) || polygon.SnapToSide(z, tolerance);
}

bool IsSegmentOnBoundary(const PolygonBase_c& polygon, const Point2d& a, const Point2d& b, double tolerance) {
  return OnBoundary(polygon, a, tolerance) && OnBoundary(polygon, b, tolerance);
}

bool IsSegmentEndOnBoundary(const PolygonBase_c& polygon, const Point2d& a, const Point2d& b, double tolerance) {
  return OnBoundary(polygon, a, tolerance) || OnBoundary(polygon, b, tolerance);
}

}  // namespace aem
