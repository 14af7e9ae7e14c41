// The polygon tools of the Input toolkit: "+P" draws a new polygon click by
// click, "P" drags nodes (shared nodes of several polygons together),
// inserts a node by dragging a side and deletes a node dragged onto a
// neighbour. Both cycle the polygon selection with the right button.
#pragma once

#include "gui/model/Point2d.h"
#include "gui/model/Refusal.h"
#include "gui/tools/Toolkit.h"

namespace aem {

class NewPolygonTool_c : public Tool_c {
 public:
  explicit NewPolygonTool_c(Host_c& host, Toolkit_c* toolkit);
  bool MouseDown(double x, double y) override;
  bool MouseMoved(double x, double y, bool) override;
  bool MouseUp(double, double) override { return true; }
  bool RightMouseDown(double x, double y) override;
  // The rubber band from the last node to the mouse.
  void Draw() override;
  // The outline being drawn is dropped.
  void PutBack() override;
  bool Building() const override { return m_drawing; }

 private:
  bool m_drawing = false;
  Point2d m_mouse{0.0, 0.0};
  Point2d m_lastNode{0.0, 0.0};
};

class PolygonJointTool_c : public Tool_c {
 public:
  explicit PolygonJointTool_c(Host_c& host, Toolkit_c* toolkit);
  bool GainCurToolFocus() override;
  bool MouseDown(double x, double y) override;
  bool MouseMoved(double x, double y, bool) override;
  bool MouseUp(double x, double y) override;
  bool RightMouseDown(double x, double y) override;
  // The dragged nodes back where the press found them; a node inserted by
  // the drag taken out again.
  void PutBack() override;

  static constexpr int kMaxPicks = 10;

 private:
  // Records a drag or a side pick; false, with a message, when the table is
  // full.
  bool Record(int* polygons, int* items, int& count, int polygon, int item);
  // Every drag moved to the point, tested: Failed (the nodes back at the
  // last point) when a polygon's shape refused, Stayed (nothing moved,
  // *refused the words) where the engine's polygon input would refuse a
  // dragged node.
  enum class DragResult { Moved, Stayed, Failed };
  DragResult DragTo(const Point2d& point, Refusal* refused);
  void EndDrag(bool failed);
  // Drag k's node back at the point where it stood earlier in the drag.
  void PutBack(int k, const Point2d& at);
  void Clear();

  int m_dragPolygons[kMaxPicks] = {}, m_dragNodes[kMaxPicks] = {};
  // Where each dragged node stood when its drag began, and whether the drag
  // inserted it.
  Point2d m_dragStarts[kMaxPicks] = {};
  bool m_dragInserted[kMaxPicks] = {};
  int m_numDrags = 0;
  int m_insertPolygons[kMaxPicks] = {}, m_insertSides[kMaxPicks] = {};
  int m_numInserts = 0;
  int m_active = 0;
  Point2d m_lastPoint{0.0, 0.0};
};

}  // namespace aem
