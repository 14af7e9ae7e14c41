// The polygon base: its nodes and the geometric queries on them.
#include "gui/PolygonArray.h"

#include <cstring>

#include "gui/GraphicsWindow.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/Segment.h"

namespace aem {

PolygonBase_c::PolygonBase_c() = default;

PolygonBase_c::PolygonBase_c(const Point2d* nodes, int count, const std::string& key) {
  for (int i = 0; i < count && i < 100; ++i) m_nodes.At(i) = PolygonNode_c(nodes[i]);
  m_numNodes = count < 100 ? count : 100;
  m_closed = 1;
  PutName(key);
}

bool PolygonBase_c::IsAREL() const { return std::memcmp(m_name, "AREL", 5) == 0; }

Point2d PolygonBase_c::NodePosition(int i) const {
  const PolygonNode_c* node = i >= 0 && i < m_numNodes ? m_nodes.Peek(i) : nullptr;
  return node != nullptr ? Point2d(*node) : Point2d(0.0, 0.0);
}

bool PolygonBase_c::IsInside(const Point2d& point) const {
  if (m_numNodes < 1) return false;
  for (int i = 0; i < m_numNodes; ++i) m_nodeWork[i] = NodePosition(i);
  const int n = m_numNodes;
  return FTRANbnpolycheck(Doubles(point), &n, Doubles(m_nodeWork[0]));
}

bool PolygonBase_c::IsNearNode(const Point2d& point, double tolerance) const {
  for (int i = 0; i < m_numNodes; ++i)
    if (IsWithinDistance(NodePosition(i), point, tolerance)) return true;
  return false;
}

void PolygonBase_c::Side(int k, Point2d& a, Point2d& b) const {
  a = NodePosition(k);
  b = NodePosition(k + 1 < m_numNodes ? k + 1 : 0);
}

bool PolygonBase_c::FindSideNear(const Point2d& point, Point2d& nearest, double tolerance, int& side) const {
  if (m_numNodes < 3) return false;
  const int last = m_numNodes - 1;
  for (int j = -1; j < last; ++j) {
    const int k = j < 0 ? last : j;
    Point2d a, b, foot;
    Side(k, a, b);
    double distance = 0.0;
    if (FTRANlsnearseg(Doubles(point), Doubles(a), Doubles(b), Doubles(foot), &distance, &tolerance)) {
      nearest = foot;
      side = k;
      return true;
    }
  }
  return false;
}

bool PolygonBase_c::IsNearSide(const Point2d& point, double tolerance) const {
  Point2d nearest;
  int side = 0;
  return FindSideNear(point, nearest, tolerance, side);
}

bool PolygonBase_c::SnapToNode(Point2d& point, double tolerance) const {
  for (int i = 0; i < m_numNodes; ++i) {
    if (IsWithinDistance(NodePosition(i), point, tolerance)) {
      point = NodePosition(i);
      return true;
    }
  }
  return false;
}

bool PolygonBase_c::SnapToSide(Point2d& point, double tolerance) const {
  Point2d nearest;
  int side = 0;
  if (!FindSideNear(point, nearest, tolerance, side)) return false;
  point = nearest;
  return true;
}

bool PolygonBase_c::HasNodeInside(const PolygonBase_c& other, double tolerance) const {
  for (int i = 0; i < m_numNodes; ++i) {
    const Point2d z = NodePosition(i);
    if (other.IsInside(z) && !other.IsNearNode(z, tolerance) && !other.IsNearSide(z, tolerance)) return true;
  }
  return false;
}

bool PolygonBase_c::IsInside(const PolygonBase_c* polygon) const {
  if (polygon == nullptr) return false;
  const int last = m_numNodes - 1;
  for (int j = -1; j < last; ++j) {
    Point2d a, b;
    Side(j < 0 ? last : j, a, b);
    if (!Segment_c(a, b).IsInside(*polygon)) return false;
  }
  return true;
}

bool PolygonBase_c::Touches(const PolygonBase_c* polygon) const {
  if (polygon == nullptr) return false;
  const GraphicsWindow* w = TheGraphicsWindow();
  const double t = 1e-5 * (w != nullptr ? w->Canvas().HalfDiagonal() : 0.0);
  if (HasNodeInside(*polygon, t) || polygon->HasNodeInside(*this, t)) return true;
  const int last = m_numNodes - 1;
  for (int j = -1; j < last; ++j) {
    Point2d a, b;
    Side(j < 0 ? last : j, a, b);
    if (Segment_c(a, b).Touches(*polygon)) return true;
  }
  return false;
}

}  // namespace aem
