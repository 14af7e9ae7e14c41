// The container's polygons as the families on polygons need them: the list
// in container order and the numbering under which the engine's polygon
// store holds them (the polygons that are not AREL polygons, counted from
// 1 in container order). The polygon family itself (its tools, transfer
// and read-back) owns this list when it lands; until then the list is
// filled by whoever builds polygons and the engine's store by its own
// commands.
#pragma once

#include "gui/PolygonArray.h"
#include "gui/model/Families.h"
#include "gui/model/ObjectLists.h"

namespace aem {

class ArrayContainer_c;

class PolygonListStore : public FamilyStore {
 public:
  ~PolygonListStore() override { polygons.DeleteFrom(0); }
  ObjectArray<PolygonBase_c> polygons;
};

ObjectArray<PolygonBase_c>& ContainerPolygons(const ArrayContainer_c& container);
// The polygon's number in the engine's store; 0 for an AREL polygon or one
// not in the list.
int EnginePolygonNumber(const ArrayContainer_c& container, const PolygonBase_c* polygon);
// The container polygon that the engine's store holds as number k; null
// when none.
PolygonBase_c* PolygonOfEngineNumber(const ArrayContainer_c& container, int k);
// Both ends of the segment lie within the tolerance of a node or a side.
bool IsSegmentOnBoundary(const PolygonBase_c& polygon, const Point2d& a, const Point2d& b, double tolerance);
bool IsSegmentEndOnBoundary(const PolygonBase_c& polygon, const Point2d& a, const Point2d& b, double tolerance);

}  // namespace aem

namespace aem {

// The polygon of an element added at the point: the one highlighted
// polygon (which the point must lie in when inside is 1), else the one
// polygon that contains the point; null, after the reason when report is
// 1, when none can be chosen.
PolygonBase_c* PolygonForNewElement(const ArrayContainer_c& container, const Point2d& point, int inside, int report);

}  // namespace aem
