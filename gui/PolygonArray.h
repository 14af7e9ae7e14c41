// The shell's polygons: a closed ring of nodes in model coordinates with a
// key (its name). This is the polygon base that every polygon class derives
// from, with the geometric queries the model objects ask of a polygon
// (inside, near a node, near a side, snapping); the engine's point-in-
// polygon routine decides insideness.
#pragma once

#include <complex>

#include "gui/model/AEMObject.h"
#include "gui/store/InfArray.h"

namespace aem {

// A node: its position, and whether the sides at it changed.
class PolygonNode_c : public std::complex<double> {
 public:
  PolygonNode_c() = default;
  explicit PolygonNode_c(const std::complex<double>& z) : std::complex<double>(z) {}
  int m_update = 1;
};

class PolygonBase_c : public Geometry_c {
 public:
  // An empty, open polygon.
  PolygonBase_c();
  // A closed polygon of the nodes with the key (upper case).
  PolygonBase_c(const Point2d* nodes, int count, const std::string& key);

  ContainerNode_c* Container() const override { return m_container; }
  void Rehome() override {}
  void RemoveFromContainer() override { m_container = nullptr; }
  // Every side lies inside or on the other polygon.
  bool IsInside(const PolygonBase_c* polygon) const override;
  // The outlines meet or overlap.
  bool Touches(const PolygonBase_c* polygon) const override;
  // Polygons belong to every layer.
  bool IsOnLayer(int, int) const override { return true; }

  int GetNumNodes() const { return m_numNodes; }
  int IsClosed() const { return m_closed; }
  bool IsAREL() const;
  // Node i; (0, 0) when there is no node i.
  Point2d NodePosition(int i) const;
  // The engine's point-in-polygon answer.
  bool IsInside(const Point2d& point) const;
  bool IsNearNode(const Point2d& point, double tolerance) const;
  // The first side within the tolerance, the closing side first (its index
  // is the last node's); needs 3 nodes.
  bool FindSideNear(const Point2d& point, Point2d& nearest, double tolerance, int& side) const;
  bool IsNearSide(const Point2d& point, double tolerance) const;
  bool SnapToNode(Point2d& point, double tolerance) const;
  bool SnapToSide(Point2d& point, double tolerance) const;
  // A node of this polygon lies inside the other and away from its nodes
  // and sides.
  bool HasNodeInside(const PolygonBase_c& other, double tolerance) const;

 protected:
  int m_closed = 0;
  InfArray<PolygonNode_c> m_nodes{100, PolygonNode_c()};
  mutable Point2d m_nodeWork[100] = {};
  int m_numNodes = 0;
  ContainerNode_c* m_container = nullptr;

 private:
  // Side k from node k to k + 1; the closing side from the last node to 0.
  void Side(int k, Point2d& a, Point2d& b) const;
};

}  // namespace aem
