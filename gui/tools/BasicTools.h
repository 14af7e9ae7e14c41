// The tools that serve every mode rather than one family: the blank tool (a
// spacer button), the cross tool (gives the engine a point), the trace tool
// (starts a pathline at the clicked point), the zoom tool (pans and zooms)
// and the edit tool (opens the properties dialogs of the objects under the
// pointer).
#pragma once

#include <vector>

#include "gui/model/Families.h"
#include "gui/tools/Toolkit.h"

namespace aem {

class BlankTool_c : public Tool_c {
 public:
  BlankTool_c(const char* code, Host_c& host, Toolkit_c* toolkit);
  bool MouseDown(double, double) override { return true; }
  bool MouseMoved(double, double, bool) override { return true; }
  bool MouseUp(double, double) override { return true; }
};

// The point a cross or trace tool holds, and the bodies the two tools share.
class PointPick {
 public:
  // "Please complete SECTION INPUT ..." while the engine waits in section
  // input, the cursor message (and no current tool) while the TRACE cursor
  // is off; false then.
  static bool Allowed(Host_c& host, const char* toolName);
  void Store(double x, double y);
  void Draw(Host_c& host) const;
  void RequestedCoordinate(double& x, double& y) const;
  bool HasCoordinate() const { return m_has; }
  // Stores the flag; a point newly held is also marked in the trace batch
  // (the section batch in section mode), where it stays.
  bool PutHasCoordinate(Host_c& host, bool on);

 private:
  double m_x = 0.0, m_y = 0.0;
  bool m_has = false;
};

class CrossTool_c : public Tool_c {
 public:
  explicit CrossTool_c(Host_c& host, Toolkit_c* toolkit);
  bool GainCurToolFocus() override { return PointPick::Allowed(m_host, "Cross Tool"); }
  bool LoseCurToolFocus() override;
  bool MouseDown(double x, double y) override;
  bool MouseMoved(double, double, bool) override { return true; }
  bool MouseUp(double, double) override { return true; }
  // Enters the point and repeats the last TRACE command.
  bool RightMouseDown(double x, double y) override;
  void Draw() override { m_point.Draw(m_host); }
  void RequestedCoordinate(double& x, double& y) override { m_point.RequestedCoordinate(x, y); }
  bool HasCoordinate() override { return m_point.HasCoordinate(); }
  bool PutHasCoordinate(bool on) override { return m_point.PutHasCoordinate(m_host, on); }

 private:
  PointPick m_point;
};

class TraceTool_c : public Tool_c {
 public:
  explicit TraceTool_c(Host_c& host, Toolkit_c* toolkit);
  bool GainCurToolFocus() override;
  bool LoseCurToolFocus() override;
  // Holds the point and runs "trace" (with the elevation outside section
  // mode) in the TRACE module.
  bool MouseDown(double x, double y) override;
  bool MouseMoved(double, double, bool) override { return true; }
  bool MouseUp(double, double) override { return true; }
  bool RightMouseDown(double x, double y) override { return MouseDown(x, y); }
  void Draw() override { m_point.Draw(m_host); }
  void ShowToolDialog() override;
  void RequestedCoordinate(double& x, double& y) override { m_point.RequestedCoordinate(x, y); }
  bool HasCoordinate() override { return m_point.HasCoordinate(); }
  bool PutHasCoordinate(bool on) override { return m_point.PutHasCoordinate(m_host, on); }

  // The command a click sends: "trace", with a blank and the elevation in
  // the default number form of a text stream unless in section mode.
  std::string Command(bool inSection) const;
  float m_elevation = 0.0f;

 private:
  PointPick m_point;
};

class ZoomTool : public Tool_c {
 public:
  explicit ZoomTool(Host_c& host, Toolkit_c* toolkit);
  bool GainCurToolFocus() override;
  bool MouseDown(double x, double y) override;
  // Pans the map with the pointer while the left button is held.
  bool MouseMoved(double x, double y, bool leftDown) override;
  bool MouseUp(double x, double y) override;
  // The pan stops where it is.
  void PutBack() override { m_host.ShowMoveCursor(false); }
  void ShowToolDialog() override;

  // One frame of a held "-" (+1) or "+" (-1) button: the steps to zoom by
  // (out when positive), 0 until the accumulator passes 1 in magnitude.
  int Accumulate(int direction);
  float m_accumulator = 0.0f;
};

class EditTool_c : public Tool_c {
 public:
  explicit EditTool_c(Host_c& host, Toolkit_c* toolkit);
  // The pick: opens the properties dialogs of the objects under the point.
  bool MouseDown(double x, double y) override;
  // Deselects what the press selected.
  bool MouseUp(double x, double y) override;
  void PutBack() override { MouseUp(0.0, 0.0); }
  bool MouseMoved(double, double, bool) override { return true; }

  const std::vector<ObjectRef>& PressList() const { return m_pressList; }

 private:
  std::vector<ObjectRef> m_pressList;
};

}  // namespace aem
