// The right click shared by the add and drag tools of the point families.
#include "gui/tools/AddPointTool.h"

#include "gui/host/Host.h"
#include "gui/model/Families.h"

namespace aem {

bool ToggleHighlightAt(Host_c& host, double x, double y, HighlightAtFn family) {
  ArrayContainer_c* container = host.Container();
  if (container == nullptr) return true;
  const double tolerance = host.PixelDistance(10);
  const Point2d point(x, y);
  if (family != nullptr && family(*container, point, tolerance)) return true;
  const ShellPart& polygons = PartOf(Part::Polygons);
  if (polygons.highlightAt != nullptr) polygons.highlightAt(*container, point, tolerance);
  return true;
}

bool AddPointTool_c::RightMouseDown(double x, double y) {
  const HighlightAtFn family = FamilyHighlight();
  return family == nullptr || ToggleHighlightAt(m_host, x, y, family);
}

}  // namespace aem
