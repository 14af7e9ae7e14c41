// The variable-strength area element tools of the Input toolkit: "+VA" adds
// a resistance, given-strength or leaky element to the polygon under the
// click (or the selected polygon) with its "Add VARELs" options window; "VA"
// drags an element inside its polygon. Both pick elements with the right
// button.
#pragma once

#include "gui/model/ArrayContainer.h"
#include "gui/model/Point2d.h"
#include "gui/tools/AddPointTool.h"
#include "gui/tools/DragPointTool.h"
#include "gui/tools/ToolSettings.h"
#include "gui/tools/Toolkit.h"

namespace aem {

// Its right click toggles an element's highlight, else selects the polygon
// under the click.
class AddZYTool_c : public AddPointTool_c {
 public:
  explicit AddZYTool_c(Host_c& host, Toolkit_c* toolkit);
  bool GainCurToolFocus() override;
  bool LoseCurToolFocus() override;
  bool MouseDown(double x, double y) override;
  bool RightMouseDown(double x, double y) override;
  void ShowToolDialog() override;

  // The kind of element added, as its type code: resistance, given or
  // leaky.
  int m_kind = aem::Code(Type::ResVarel);
  int m_focused = 0;
};

// Drags an element of the current layer inside its polygon; an AREL's
// control point is never moved. After every release the aquitard choices of
// the elements are checked again.
class MoveZYTool_c : public DragPointTool_c {
 public:
  explicit MoveZYTool_c(Host_c& host, Toolkit_c* toolkit);
  bool RightMouseDown(double x, double y) override;

 protected:
  Element_c* Pick(const Point2d& point) override;
  bool MoveTo(Element_c& object, const Point2d& point, bool release, Refusal* refused) override;
  bool Refuses(Element_c& object) override;
  void Dropped(Element_c* dropped) override;
};

}  // namespace aem
