// The polygon tools of the Input toolkit: "+P" draws a new polygon click by
// click, "P" drags nodes (shared nodes of several polygons together),
// inserts a node by dragging a side and deletes a node dragged onto a
// neighbour. Both cycle the polygon selection with the right button.
#pragma once

#include "gui/model/Point2d.h"
#include "gui/model/Refusal.h"
#include "gui/tools/Toolkit.h"

namespace aem {

class Polygon_c;

class NewPolygonTool_c : public Tool_c {
 public:
  explicit NewPolygonTool_c(Host_c& host, Toolkit_c* toolkit);
  bool MouseDown(double x, double y) override;
  bool MouseMoved(double x, double y, bool) override;
  bool MouseUp(double, double) override { return true; }
  bool RightMouseDown(double x, double y) override;
  // The rubber band from the outline's last node to the mouse.
  void Draw() override;
  // The node the press added is taken back: the outline stays as the press
  // found it (a press that closed it made a polygon, which stays).
  void PutBack() override;
  // The outline lives in the container's spare slot, not in the tool: it
  // stays across a change of tool (selected), and goes only with Escape or
  // its closing.
  bool Building() const override { return Outline() != nullptr; }
  // The outline being drawn is dropped.
  void DropShape() override;

 private:
  // The open outline of at least one node in the spare slot; null when none
  // is being drawn.
  Polygon_c* Outline() const;

  Point2d m_mouse{0.0, 0.0};
  // The outline's node count before the last press that left it open; -1
  // when the press added nothing to put back.
  int m_foundNodes = -1;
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
