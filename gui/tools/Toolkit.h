// Mouse tools and toolkits. A tool edits or picks on the map; a toolkit is
// a named window of toggle buttons, one per tool, of which at most one is
// current. The view owns two toolkits, "Input" and "Result"; the current
// one is the mode (Input Mode or Results Mode).
#pragma once

#include <string>
#include <vector>

#include "gui/host/Host.h"

namespace aem {

class Gesture_c;
class Toolkit_c;

class Tool_c {
 public:
  // Joins the toolkit as its last tool; the code (cut to 64 characters) is
  // the label of its button, and a code that begins with "##" shows none.
  // The tool reaches the program only through the host it is handed.
  Tool_c(const char* code, Host_c& host, Toolkit_c* toolkit);
  virtual ~Tool_c() = default;
  Tool_c(const Tool_c&) = delete;
  Tool_c& operator=(const Tool_c&) = delete;

  virtual bool GainCurToolFocus() { return true; }
  virtual bool LoseCurToolFocus() { return true; }
  virtual bool MouseDown(double x, double y) = 0;
  virtual bool MouseMoved(double x, double y, bool leftDown) = 0;
  virtual bool MouseUp(double x, double y) = 0;
  virtual bool RightMouseDown(double, double) { return true; }
  virtual bool RightMouseUp(double, double) { return true; }
  virtual void Draw() {}
  virtual void ShowToolDialog() {}
  virtual void RequestedCoordinate(double& x, double& y);
  virtual bool HasCoordinate() { return false; }
  virtual bool PutHasCoordinate(bool) { return false; }
  // The gesture ended by an interruption (gui/tools/Gesture.h): what the
  // press changed goes back as the press found it, and the tool holds
  // nothing of the gesture. A shape open between clicks stays as the press
  // found it.
  virtual void PutBack() {}
  // A shape is open between the tool's clicks (a rubber band follows the
  // pointer); it stays until the tool closes it or Escape drops it.
  virtual bool Building() const { return false; }
  // Escape: the shape open between the tool's clicks goes.
  virtual void DropShape() {}

  const char* Code() const { return m_code; }
  const std::string& ToolTip() const { return m_toolTip; }
  double PickTolerance() const { return m_pickTolerance; }
  bool m_showToolDialog = false;
  bool m_placeToolDialog = false;

 protected:
  // The tool window's last row: a Close button as wide as the cells, which
  // hides the window, as Escape does.
  void ShowCloseButton(int cells);
  ArrayContainer_c* Container() { return m_host.Container(); }

  char m_code[65] = {};
  Host_c& m_host;
  Toolkit_c* m_toolkit;
  double m_pickTolerance = 0.0;
  std::string m_toolTip = "MISSING TOOLTIP";
};

class Toolkit_c {
 public:
  explicit Toolkit_c(const char* name);
  virtual ~Toolkit_c() = default;
  Toolkit_c(const Toolkit_c&) = delete;
  Toolkit_c& operator=(const Toolkit_c&) = delete;

  const char* Name() const { return m_name; }
  // Exactly "Input" or "Result" (with the terminating zero).
  bool IsNamed(const char* name) const;
  Tool_c* CurTool() const { return m_curTool; }
  const std::vector<Tool_c*>& Tools() const { return m_tools; }
  void AddTool(Tool_c* tool) { m_tools.push_back(tool); }

  // Selects a tool by its code (the last of equal codes); false when none
  // has it.
  bool SetCurTool(const char* code);
  void ClearCurTool();
  // The right button (the left one reaches the tool only through the
  // gesture's door, gui/tools/Gesture.h).
  bool RightMouseDown(double x, double y);
  bool RightMouseUp(double x, double y);
  void Draw();
  bool HasCoordinate();
  // The current tool's coordinate; without a tool the host shows why none
  // is given.
  void RequestedCoordinate(Host_c& host, double& x, double& y);
  void ShowToolDialog();
  // The toolkit's window and its tools' options windows are placed again at
  // their default positions on their next showing.
  void ResetWindowPositions();
  // The toolkit's window, while *open is set; its close button clears it.
  void Show(Host_c& host, bool* open);
  // The gesture that hears every change of the current tool before it
  // happens (none: the change is not heard).
  void SetGesture(Gesture_c* gesture) { m_gesture = gesture; }

 private:
  void Select(Tool_c* tool);
  void ShowButton(Host_c& host, Tool_c* tool, int index);

  Tool_c* m_curTool = nullptr;
  Gesture_c* m_gesture = nullptr;
  std::vector<Tool_c*> m_tools;
  char m_name[65] = {};
  bool m_placeWindow = false;
};

}  // namespace aem
