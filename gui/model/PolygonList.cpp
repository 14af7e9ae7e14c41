// The container's polygon list and the engine's numbering of it.
#include "gui/model/PolygonList.h"

#include "gui/model/ArrayContainer.h"

namespace aem {

ObjectArray<PolygonBase_c>& ContainerPolygons(const ArrayContainer_c& c) {
  return static_cast<PolygonListStore*>(c.Store(Part::Polygons))->polygons;
}

// AREL polygons take no number. A list of plain, AREL, plain gives 1, 0 and 2.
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
    // Counts k down over the plain polygons. For plain, AREL, plain and k of 2, the first leaves 1
    // and the third reaches 0 and is returned. A k of zero or less does not reach 0 and ends in
    // null.
    if (--k == 0) return list[i];
  }
  return nullptr;
}

// The point is taken by value, so that snapping it does not move the caller's point.
static bool OnBoundary(const PolygonBase_c& polygon, Point2d z, double tolerance) {
  return polygon.SnapToNode(z, tolerance) || polygon.SnapToSide(z, tolerance);
}

// The two ends are tested, not the points between them, so a diagonal from corner to corner passes
// too.
bool IsSegmentOnBoundary(const PolygonBase_c& polygon, const Point2d& a, const Point2d& b, double tolerance) {
  return OnBoundary(polygon, a, tolerance) && OnBoundary(polygon, b, tolerance);
}

bool IsSegmentEndOnBoundary(const PolygonBase_c& polygon, const Point2d& a, const Point2d& b, double tolerance) {
  return OnBoundary(polygon, a, tolerance) || OnBoundary(polygon, b, tolerance);
}

}  // namespace aem

#include "gui/model/Misc.h"

namespace aem {

// Returns null in either case, so that a caller can show the reason and leave in one statement.
static PolygonBase_c* Refuse(const char* text, int report) {
  if (report == 1) UserMessage(text, "Error", false, true, true);
  return nullptr;
}

PolygonBase_c* PolygonForNewElement(const ArrayContainer_c& c, const Point2d& point, int inside, int report) {
  const auto& list = ContainerPolygons(c);
  PolygonBase_c *highlighted = nullptr, *containing = nullptr;
  int numHighlighted = 0, numContaining = 0;
  // One pass gathers both counts, as the highlighted polygon need not contain the point.
  for (int i = 0; i < list.Count(); ++i) {
    if (list[i]->IsHighlighted() != 0) {
      highlighted = list[i];
      ++numHighlighted;
    }
    if (list[i]->IsInside(point)) {
      containing = list[i];
      ++numContaining;
    }
  }
  if (numHighlighted > 1)
    return Refuse("Multiple polygons are currently selected (highlighted). Please select only one polygon to add "
                  "elements.",
                  report);
  // A single highlighted polygon takes precedence over those that contain the point. Unless inside
  // is 1, it is chosen even for a point outside it.
  if (numHighlighted == 1) {
    if (inside == 1 && !highlighted->IsInside(point))
      return Refuse("Element must be added inside the selected (highlighted) polygon.", report);
    return highlighted;
  }
  if (numContaining == 1) return containing;
  if (numContaining > 1)
    return Refuse("More than one polygon was found. Please select (highlight) a single polygon (click with the right "
                  "mouse button).",
                  report);
  return Refuse("Mouse click was not inside a polygon. Please either click inside a polygon or select (highlight) a "
                "polygon (click with the right mouse button) to associate it with this point.",
                report);
}

}  // namespace aem
