// The add-point tool: the one body of the tools that add a point object of
// a family with a click ("+GA", "+AQ", "+WL", "+AT", "+VA", "+SD"). A click
// adds the family's object (each family's MouseDown); moves and releases
// do nothing; the right button toggles the highlight of the family's object
// near the click, else the polygons' under it (a family whose objects take
// no highlight has no right click). The drag-point tools of the same
// families share that right click (ToggleHighlightAt).
#pragma once

#include "gui/model/Point2d.h"
#include "gui/tools/Toolkit.h"

namespace aem {

class ArrayContainer_c;

// A family's highlight toggle near a point within the tolerance: true when
// an object took it.
using HighlightAtFn = bool (*)(ArrayContainer_c&, const Point2d&, double tolerance);

// The right click of the add and drag tools: the family's object near the
// click (within 10 pixels) changes its highlight, else the polygons under
// it do. Without a container nothing changes. Always true (the click is
// taken).
bool ToggleHighlightAt(Host_c& host, double x, double y, HighlightAtFn family);

class AddPointTool_c : public Tool_c {
 public:
  using Tool_c::Tool_c;
  bool MouseMoved(double, double, bool) override { return true; }
  bool MouseUp(double, double) override { return true; }
  bool RightMouseDown(double x, double y) override;

 protected:
  // The family's highlight toggle; null when its objects take none.
  virtual HighlightAtFn FamilyHighlight() const { return nullptr; }
};

}  // namespace aem
