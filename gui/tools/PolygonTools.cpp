// The polygon tools.
#include "gui/tools/PolygonTools.h"

#include <string>

#include "gui/GraphicsWindow.h"
#include "gui/PolygonArray.h"
#include "gui/host/Host.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Misc.h"
#include "gui/model/Polygons.h"
#include "gui/model/Segment.h"
#include "gui/model/ShellView.h"
#include "gui/model/Varels.h"
#include "gui/tools/ToolkitSetup.h"

namespace aem {

namespace {

// The spare slot at the count holds an outline (allocated when empty).
Polygon_c* Spare(ArrayContainer_c& c) {
  const int n = NumPolygons(c);
  if (PolygonAt(c, n) == nullptr) AllocatePolygons(c, n, n);
  return PolygonAt(c, n);
}

// The click snaps onto a node, else a side, of the selected polygons, then
// of every polygon.
void Snap(ArrayContainer_c& c, Point2d& point, double tolerance) {
  std::vector<Polygon_c*> selected, all;
  for (int i = 0; i <= NumPolygons(c); ++i) {
    Polygon_c* p = PolygonAt(c, i);
    if (p == nullptr) continue;
    all.push_back(p);
    if (c.IsSelected(p)) selected.push_back(p);
  }
  for (const auto* group : {&selected, &all}) {
    for (Polygon_c* p : *group)
      if (p->SnapToNode(point, tolerance)) return;
    for (Polygon_c* p : *group)
      if (p->SnapToSide(point, tolerance)) return;
  }
}

// The checks after a joint-tool drag, inside a model update of the view.
void RunModelChecks(Host_c& host, ArrayContainer_c& c) {
  host.BeginModelUpdate();
  CheckVarelAquitardDefaults(c, 1);
  const ShellPart& warels = PartOf(Part::Warels);
  if (warels.check != nullptr) warels.check(c, 1);
  host.EndModelUpdate();
}

// Sides that do not cross, nodes the engine's polygon input takes (else
// *refused, when given, takes its words), the elements inside.
bool ShapeHolds(Polygon_c& p, Refusal* refused = nullptr) {
  if (p.HasSelfIntersection()) return false;
  if (Refusal engine = p.NodesRefusal()) {
    if (refused != nullptr) *refused = engine;
    return false;
  }
  return p.ElementsInside();
}

}  // namespace

// ---------------------------------------------------------------------------
// "+P"
// ---------------------------------------------------------------------------

NewPolygonTool_c::NewPolygonTool_c(Host_c& host, Toolkit_c* toolkit) : Tool_c("+P", host, toolkit) {
  m_toolTip = "Create a new polygon";
}

Polygon_c* NewPolygonTool_c::Outline() const {
  ArrayContainer_c* c = m_host.Container();
  Polygon_c* spare = c != nullptr ? PolygonAt(*c, NumPolygons(*c)) : nullptr;
  return spare != nullptr && spare->IsClosed() == 0 && spare->GetNumNodes() > 0 ? spare : nullptr;
}

bool NewPolygonTool_c::MouseDown(double x, double y) {
  ArrayContainer_c* c = Container();
  m_pickTolerance = m_host.PixelDistance(10);
  m_foundNodes = -1;
  if (c == nullptr || !CheckPolygonLimit(*c, true)) return false;
  Polygon_c* polygon = Spare(*c);
  const int found = polygon->GetNumNodes();
  Point2d point(x, y);
  Snap(*c, point, m_pickTolerance);
  // The outline is the tool's draft: drawn and snapped to as selected, but
  // no model object that another tool or the selection's actions could take.
  c->PutDraft(polygon);
  Refusal refused;
  if (!polygon->AddNodeAt(point, m_pickTolerance, &refused)) return true;
  if (refused) {
    // The engine's input would leave the node out of the polygon it reads.
    m_host.PrintLine(refused.text);
    return false;
  }
  ModelDrawingChanged();
  if (polygon->IsClosed() == 0) {
    m_foundNodes = found;
    return true;
  }
  PolygonStore& s = Polygons(*c);
  ++s.m_numPolygonsMade;
  ++s.m_numPolygons;
  // A new key is unique and keeps the engine's rule of keys.
  if (Refusal keyRefused = polygon->PutKey(*c, NewPolygonKey(*c))) m_host.PrintLine(keyRefused.text);
  c->PutDraft(nullptr);
  polygon->MarkForUpdate();
  polygon->Rehome();
  return true;
}

bool NewPolygonTool_c::MouseMoved(double x, double y, bool) {
  m_mouse = Point2d(x, y);
  if (Building()) ModelDrawingChanged();
  return true;
}

bool NewPolygonTool_c::RightMouseDown(double x, double y) {
  if (ArrayContainer_c* c = Container()) SelectPolygonAt(*c, Point2d(x, y));
  return true;
}

void NewPolygonTool_c::PutBack() {
  const int found = m_foundNodes;
  m_foundNodes = -1;
  ArrayContainer_c* c = Container();
  Polygon_c* outline = Outline();
  if (outline == nullptr || found < 0 || outline->GetNumNodes() != found + 1) return;
  outline->TakeBackLastNode();
  // The press began the outline: the spare is as it found it, no draft.
  if (found == 0) c->PutDraft(nullptr);
  ModelDrawingChanged();
}

void NewPolygonTool_c::DropShape() {
  m_foundNodes = -1;
  Polygon_c* outline = Outline();
  if (outline == nullptr) return;
  // The outline lives in the spare slot, the container's draft, until it
  // closes.
  Container()->PutDraft(nullptr);
  outline->ClearNodes();
  ModelDrawingChanged();
}

void NewPolygonTool_c::Draw() {
  GraphicsWindow* w = m_host.DrawingWindow();
  const Polygon_c* outline = Outline();
  if (outline == nullptr || w == nullptr) return;
  const int width = w->WidthCode();
  w->PutWidthCode(6);
  w->PutPen(12);
  DrawLine(outline->NodePosition(outline->GetNumNodes() - 1), m_mouse);
  w->PutWidthCode(width);
}

// ---------------------------------------------------------------------------
// "P"
// ---------------------------------------------------------------------------

PolygonJointTool_c::PolygonJointTool_c(Host_c& host, Toolkit_c* toolkit) : Tool_c("P", host, toolkit) {
  m_toolTip = "Edit a polygon\n - Drag side to add node\n - Join nodes to delete";
}

void PolygonJointTool_c::Clear() {
  m_numDrags = m_numInserts = 0;
  m_active = 0;
}

bool PolygonJointTool_c::GainCurToolFocus() {
  Clear();
  return true;
}

bool PolygonJointTool_c::Record(int* polygons, int* items, int& count, int polygon, int item) {
  if (count >= kMaxPicks) {
    char text[200];
    std::snprintf(text, sizeof text, "At most %d nodes or sides can be picked at once.", kMaxPicks);
    m_host.ShowError(text);
    return false;
  }
  polygons[count] = polygon;
  items[count] = item;
  if (items == m_dragNodes) m_dragInserted[count] = false;
  ++count;
  return true;
}

bool PolygonJointTool_c::MouseDown(double x, double y) {
  ArrayContainer_c* c = Container();
  m_pickTolerance = m_host.PixelDistance(10);
  Clear();
  if (c == nullptr) return true;
  Spare(*c);
  const Point2d point(x, y);
  std::vector<int> nearNode, nearSide;
  for (int i = 0; i <= NumPolygons(*c); ++i) {
    Polygon_c* p = PolygonAt(*c, i);
    if (p == nullptr) continue;
    Point2d at, foot;
    int index = -1, side = 0;
    if (p->FindNearNode(point, at, index, m_pickTolerance)) nearNode.push_back(i);
    else if (p->FindSideNear(point, foot, m_pickTolerance, side)) nearSide.push_back(i);
  }
  // Drags of the polygons given (the node moved onto the press point when
  // the polygon stays valid); false when the table is full.
  auto dragNodes = [&](bool highlightedOnly) {
    for (int i : nearNode) {
      Polygon_c* p = PolygonAt(*c, i);
      if (highlightedOnly && p->IsHighlighted() == 0) continue;
      Point2d at;
      int index = -1;
      p->FindNearNode(point, at, index, m_pickTolerance);
      if (m_numDrags >= kMaxPicks) {
        for (int k = 0; k < m_numDrags; ++k) PutBack(k, m_dragStarts[k]);
        Record(m_dragPolygons, m_dragNodes, m_numDrags, i, index);
        return false;
      }
      m_dragStarts[m_numDrags] = at;
      // A node the engine's input would refuse at the press stays out of
      // the drag.
      if (p->DragNode(index, point, m_pickTolerance)) continue;
      if (ShapeHolds(*p)) {
        Record(m_dragPolygons, m_dragNodes, m_numDrags, i, index);
      } else if (Refusal refused = p->DragNode(index, at, m_pickTolerance)) {
        m_host.PrintLine(refused.text);
      }
    }
    return true;
  };
  auto pickSides = [&](bool highlightedOnly) {
    for (int i : nearSide) {
      Polygon_c* p = PolygonAt(*c, i);
      if (highlightedOnly && p->IsHighlighted() == 0) continue;
      Point2d foot;
      int side = 0;
      p->FindSideNear(point, foot, m_pickTolerance, side);
      if (!p->CanInsertNode(point, side) || !Record(m_insertPolygons, m_insertSides, m_numInserts, i, side))
        return false;
    }
    return true;
  };
  bool ok = dragNodes(true);
  if (ok && m_numDrags == 0) ok = pickSides(true);
  if (ok && m_numDrags == 0 && m_numInserts == 0) ok = !nearNode.empty() ? dragNodes(false) : pickSides(false);
  if (!ok) {
    Clear();
    return false;
  }
  m_lastPoint = point;
  m_active = 1;
  return true;
}

PolygonJointTool_c::DragResult PolygonJointTool_c::DragTo(const Point2d& point, Refusal* refused) {
  ArrayContainer_c& c = *Container();
  // A place where the engine's polygon input would refuse a dragged node
  // leaves every node where it was.
  for (int k = 0; k < m_numDrags; ++k)
    if ((*refused = PolygonAt(c, m_dragPolygons[k])->DraggedNodeRefusal(m_pickTolerance, m_dragNodes[k], point)))
      return DragResult::Stayed;
  for (int k = 0; k < m_numDrags; ++k) {
    Polygon_c* p = PolygonAt(c, m_dragPolygons[k]);
    if ((*refused = p->DragNode(m_dragNodes[k], point, m_pickTolerance))) {
      for (int j = 0; j < k; ++j) PutBack(j, m_lastPoint);
      return DragResult::Stayed;
    }
    if (p->HasSelfIntersection() || !p->CheckElementsInside(1) ||
        !p->RemoveJoinedNode(m_pickTolerance, m_dragNodes[k], point)) {
      for (int j = 0; j <= k; ++j) PutBack(j, m_lastPoint);
      return DragResult::Failed;
    }
  }
  return DragResult::Moved;
}

void PolygonJointTool_c::PutBack(int k, const Point2d& at) {
  // The node stood there earlier in this drag, where the engine's input
  // took the nodes: the road takes it back. Should it not, the node stays
  // and the console says why.
  if (Refusal refused = PolygonAt(*Container(), m_dragPolygons[k])->DragNode(m_dragNodes[k], at, m_pickTolerance))
    m_host.PrintLine(refused.text);
}

void PolygonJointTool_c::EndDrag(bool failed) {
  ArrayContainer_c& c = *Container();
  if (failed && m_numDrags == 0) SelectPolygonAt(c, m_lastPoint);
  for (int k = 0; k < m_numDrags; ++k) {
    Polygon_c* p = PolygonAt(c, m_dragPolygons[k]);
    p->RegisterUpdate();
    p->RebuildNodeStorages();
  }
  Clear();
  RunModelChecks(m_host, c);
  ModelDrawingChanged();
}

void PolygonJointTool_c::PutBack() {
  ArrayContainer_c* c = Container();
  if (m_active == 0 || c == nullptr) return;
  for (int k = 0; k < m_numDrags; ++k) {
    Polygon_c* p = PolygonAt(*c, m_dragPolygons[k]);
    int node = m_dragNodes[k];
    // An inserted node goes as a node joined to its neighbour goes; should
    // the polygon keep it, it goes back onto its side.
    Point2d neighbour = p->NodePosition(node > 0 ? node - 1 : p->GetNumNodes() - 1);
    if (!m_dragInserted[k] || !p->RemoveJoinedNodeFinal(m_pickTolerance, node, neighbour))
      PutBack(k, m_dragStarts[k]);
    p->RegisterUpdate();
    p->RebuildNodeStorages();
  }
  Clear();
  ModelDrawingChanged();
}

bool PolygonJointTool_c::MouseMoved(double x, double y, bool leftDown) {
  ArrayContainer_c* c = Container();
  if (m_active == 0 || c == nullptr || !leftDown) return true;
  const Point2d point(x, y);
  Refusal refused;
  const DragResult moved = DragTo(point, &refused);
  if (moved == DragResult::Failed) {
    EndDrag(true);
    return false;
  }
  if (moved == DragResult::Stayed) return true;
  if (m_numInserts > 0) {
    bool left = false, trials = true;
    for (int k = 0; k < m_numInserts; ++k) {
      Polygon_c* p = PolygonAt(*c, m_insertPolygons[k]);
      Point2d foot;
      int side = -1;
      left = left || !p->FindSideNear(point, foot, m_pickTolerance, side) || side != m_insertSides[k];
      trials = trials && p->CanInsertNode(point, m_insertSides[k]);
    }
    if (left && trials) {
      for (int k = 0; k < m_numInserts; ++k)
        if (PolygonAt(*c, m_insertPolygons[k])->InsertNodeAt(point, m_insertSides[k])) {
          if (m_numDrags < kMaxPicks) m_dragStarts[m_numDrags] = point;
          if (Record(m_dragPolygons, m_dragNodes, m_numDrags, m_insertPolygons[k], m_insertSides[k] + 1))
            m_dragInserted[m_numDrags - 1] = true;
        }
      m_numInserts = 0;
    }
  }
  m_lastPoint = point;
  ModelDrawingChanged();
  return true;
}

bool PolygonJointTool_c::MouseUp(double x, double y) {
  ArrayContainer_c* c = Container();
  if (m_active == 0 || c == nullptr) return true;
  Point2d point(x, y);
  if (m_numDrags > 0) {
    Refusal refused;
    const DragResult moved = DragTo(point, &refused);
    if (moved == DragResult::Failed) {
      EndDrag(true);
      return true;
    }
    if (moved == DragResult::Stayed) {
      // The engine would refuse the nodes there: they go back where the
      // drag began, and the console says why.
      for (int k = 0; k < m_numDrags; ++k) PutBack(k, m_dragStarts[k]);
      m_host.PrintLine(refused.text);
      EndDrag(false);
      return true;
    }
    for (int k = 0; k < m_numDrags; ++k)
      PolygonAt(*c, m_dragPolygons[k])->RemoveJoinedNodeFinal(m_pickTolerance, m_dragNodes[k], point);
    // Snap onto a node of another polygon or a side of a polygon not dragged.
    Point2d target = point;
    bool found = false;
    for (int i = 0; i < NumPolygons(*c) && !found; ++i) {
      bool dragged = false;
      for (int k = 0; k < m_numDrags; ++k) dragged = dragged || m_dragPolygons[k] == i;
      Point2d at;
      int index = -1;
      Polygon_c* p = PolygonAt(*c, i);
      if (!dragged && p->FindNearNode(point, at, index, m_pickTolerance)) {
        target = at;
        found = true;
      } else if (!dragged && p->SnapToSide(target, m_pickTolerance)) {
        found = true;
      }
    }
    if (found) {
      // The nodes snap where the engine's input takes them all, and the
      // polygons keep their shapes; else they stay at the last point.
      int snapped = 0;
      for (; snapped < m_numDrags && !refused; ++snapped)
        refused = PolygonAt(*c, m_dragPolygons[snapped])->MoveNode(m_dragNodes[snapped], target);
      if (refused) --snapped;
      bool holds = !refused;
      for (int k = 0; k < m_numDrags && holds; ++k) holds = ShapeHolds(*PolygonAt(*c, m_dragPolygons[k]), &refused);
      if (!holds)
        for (int k = 0; k < snapped; ++k) PutBack(k, m_lastPoint);
      if (refused) m_host.PrintLine(refused.text);
    }
  } else {
    SelectPolygonAt(*c, point);
  }
  EndDrag(false);
  return true;
}

bool PolygonJointTool_c::RightMouseDown(double x, double y) {
  if (ArrayContainer_c* c = Container()) SelectPolygonAt(*c, Point2d(x, y));
  return true;
}

// The family's Input-toolkit buttons, at their places.
const InputToolRegistration kPolygonToolRegistration({
    {50, MakeTool<NewPolygonTool_c>},    // "+P"
    {60, MakeTool<PolygonJointTool_c>},  // "P"
});

}  // namespace aem
