// The aquitard tools of the Input toolkit: "+AT" adds resistance, head and
// leaky points to a polygon on the current layer and side, with an options
// window for the kind and the values of new points; "AT" drags a point.
// Both toggle highlights with the right button.
#pragma once

#include "gui/model/Families.h"
#include "gui/tools/AddPointTool.h"
#include "gui/tools/DragPointTool.h"
#include "gui/tools/Toolkit.h"

namespace aem {

class AddATTool_c : public AddPointTool_c {
 public:
  explicit AddATTool_c(Host_c& host, Toolkit_c* toolkit);
  bool GainCurToolFocus() override;
  // False when the point was refused: on an AREL polygon, beyond the
  // limits, or at the place of another point of its kind, layer and side in
  // the polygon (the console says why).
  bool MouseDown(double x, double y) override;
  void ShowToolDialog() override;

  // The type code of the points added: resistance, leaky or head.
  int m_mode = aem::Code(Type::HeadAquitard);

 protected:
  HighlightAtFn FamilyHighlight() const override;
};

// Drags an aquitard point of the current layer; it may leave its polygon.
class MoveATTool_c : public DragPointTool_c {
 public:
  explicit MoveATTool_c(Host_c& host, Toolkit_c* toolkit);
  bool RightMouseDown(double x, double y) override;

 protected:
  Element_c* Pick(const Point2d& point) override;
};

}  // namespace aem
