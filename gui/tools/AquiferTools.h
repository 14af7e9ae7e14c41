// The aquifer tools of the Input toolkit: "+GA" sets the global aquifer of
// the current layer, "+AQ" adds an inhomogeneity inside a polygon, "GA"
// and "AQ" drag their points.
#pragma once

#include "gui/model/Families.h"
#include "gui/tools/Toolkit.h"

namespace aem {

class AddInfAQTool_c : public Tool_c {
 public:
  explicit AddInfAQTool_c(Toolkit_c* toolkit);
  bool MouseDown(float x, float y) override;
  bool MouseMoved(float, float, bool) override { return true; }
  bool MouseUp(float, float) override { return true; }
};

class AddPolyAQTool_c : public Tool_c {
 public:
  explicit AddPolyAQTool_c(Toolkit_c* toolkit);
  bool MouseDown(float x, float y) override;
  bool MouseMoved(float, float, bool) override { return true; }
  bool MouseUp(float, float) override { return true; }
  bool RightMouseDown(float x, float y) override;
};

class MoveInfAQTool_c : public Tool_c {
 public:
  explicit MoveInfAQTool_c(Toolkit_c* toolkit);
  bool MouseDown(float x, float y) override;
  bool MouseMoved(float x, float y, bool leftDown) override;
  bool MouseUp(float x, float y) override;

 private:
  ObjectRef m_pickedAquifer;
};

class MovePolyAQTool_c : public Tool_c {
 public:
  explicit MovePolyAQTool_c(Toolkit_c* toolkit);
  // A drag that never saw its release is ended here: the object leaves
  // the selection list.
  bool GainCurToolFocus() override;
  bool MouseDown(float x, float y) override;
  bool MouseMoved(float x, float y, bool leftDown) override;
  bool MouseUp(float x, float y) override;
  bool RightMouseDown(float x, float y) override;

 private:
  int m_dragging = 0;
  ObjectRef m_polyAquifer;
};

}  // namespace aem
