// The aquifer tools of the Input toolkit: "+GA" sets the global aquifer of
// the current layer, "+AQ" adds an inhomogeneity inside a polygon, "GA"
// and "AQ" drag their points.
#pragma once

#include "gui/model/Families.h"
#include "gui/tools/AddPointTool.h"
#include "gui/tools/DragPointTool.h"
#include "gui/tools/Toolkit.h"

namespace aem {

class AddInfAQTool_c : public AddPointTool_c {
 public:
  explicit AddInfAQTool_c(Host_c& host, Toolkit_c* toolkit);
  bool MouseDown(double x, double y) override;
};

class AddPolyAQTool_c : public AddPointTool_c {
 public:
  explicit AddPolyAQTool_c(Host_c& host, Toolkit_c* toolkit);
  bool MouseDown(double x, double y) override;

 protected:
  HighlightAtFn FamilyHighlight() const override;
};

// Drags the reference point of the current layer's global aquifer.
class MoveInfAQTool_c : public DragPointTool_c {
 public:
  explicit MoveInfAQTool_c(Host_c& host, Toolkit_c* toolkit);

 protected:
  Element_c* Pick(const Point2d& point) override;
};

// Drags an inhomogeneity point of the current layer inside its polygon.
class MovePolyAQTool_c : public DragPointTool_c {
 public:
  explicit MovePolyAQTool_c(Host_c& host, Toolkit_c* toolkit);
  bool RightMouseDown(double x, double y) override;

 protected:
  Element_c* Pick(const Point2d& point) override;
  bool MoveTo(Element_c& object, const Point2d& point, bool release, Refusal* refused) override;
};

}  // namespace aem
