// The well tools of the Input toolkit: "+WL" adds head-specified or
// given-strength wells on the current layer and opens their dialogs, "WL"
// drags a well to a new position. Both toggle well highlights with the
// right button.
#pragma once

#include <string>

#include "gui/model/Families.h"
#include "gui/tools/AddPointTool.h"
#include "gui/tools/DragPointTool.h"
#include "gui/tools/ToolSettings.h"
#include "gui/tools/Toolkit.h"

namespace aem {

class AddWellTool_c : public AddPointTool_c {
 public:
  explicit AddWellTool_c(Host_c& host, Toolkit_c* toolkit);
  bool GainCurToolFocus() override;
  // False when no well was added: the limit, or a default radius, head or
  // strength the engine refuses (the console says why).
  bool MouseDown(double x, double y) override;
  void ShowToolDialog() override;

  // What the tool adds: head-specified or given-strength wells.
  static constexpr int kHeadWells = 0, kGivenWells = 1;
  int m_mode = kHeadWells;
  // The new wells' values are kept in the host's ToolChoices().

 protected:
  HighlightAtFn FamilyHighlight() const override;

 private:
  // The refusals of the default radius, head and strength last typed, shown
  // beside their fields.
  std::string m_radiusNote, m_headNote, m_strengthNote;
};

// Drags a well of the current layer: given-strength, head-specified or
// Theiss (multi-aquifer wells are not dragged). The well-area sequences are
// checked after every release.
class MoveWellTool_c : public DragPointTool_c {
 public:
  explicit MoveWellTool_c(Host_c& host, Toolkit_c* toolkit);
  bool RightMouseDown(double x, double y) override;

 protected:
  Element_c* Pick(const Point2d& point) override;
  void Dropped(Element_c* dropped) override;
};

}  // namespace aem
