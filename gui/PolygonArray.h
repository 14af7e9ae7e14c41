// The shell's polygons: a closed ring of nodes in model coordinates with a
// key (its name) and the point elements placed on it (aquifer
// inhomogeneities, aquitard points, variable-strength and well-area
// elements). PolygonBase_c holds the nodes, the geometric queries the tools
// and elements ask of a polygon (inside, near a node or side, snapping,
// boundary tests, overlap), the node editing with its rules, and the
// transfer of one polygon to and from the engine's polygon store; the
// engine's point-in-polygon routine decides insideness. Polygon_c is the
// polygon of the model container; it also keeps the storage records of its
// phreatic-storage elements, per node.
//
// Side i runs from node i to node i + 1; the closing side from the last
// node back to node 0. A polygon has at most 100 nodes, and a closed one at
// least 3 distinct nodes. The key "AREL" marks a four-sided area-element
// polygon (any number may carry it).
#pragma once

#include <complex>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/model/AEMObject.h"
#include "gui/model/ObjectLists.h"
#include "gui/store/InfArray.h"

namespace aem {

class ArrayContainer_c;
class PolyElement_c;
class PolyElementStorage_c;

// The polygon's own node capacity (the engine allows no more sides).
constexpr int kPolygonNodeSlots = 100;
// Elements (and of them variable-strength elements) one polygon carries.
constexpr int kPolygonElementSlots = 2000;

// A node: its position, whether the sides at it changed, and per layer the
// storage records of the phreatic-storage elements that refer to it (row
// l - 1 for layer l). The node owns its records.
class PolygonNode_c : public std::complex<double> {
 public:
  PolygonNode_c() = default;
  explicit PolygonNode_c(const Point2d& z) : std::complex<double>(z) {}

  // A new position marks the node and its records for update.
  void PutPosition(const Point2d& z);
  void PutUpdate(int flag);
  void AddStorage(int layer, PolyElementStorage_c* record);
  bool HasStorageOf(const PolyElement_c* owner) const;
  void RemoveStoragesOf(const PolyElement_c* owner);
  // Deletes every record; empties the rows without deleting (the records
  // moved to another node).
  void DeleteStorages();
  void ClearStorages() { m_storages.clear(); }
  // The side from this node to next moved: its records recompute.
  void SideMoved(const Point2d& next);

  int m_update = 1;
  std::vector<std::vector<PolyElementStorage_c*>> m_storages;
};

class PolygonBase_c : public Geometry_c {
 public:
  // An empty, open polygon.
  PolygonBase_c();
  // A closed polygon of the nodes with the key (upper case), filed.
  PolygonBase_c(const Point2d* nodes, int count, const std::string& key);
  // Leaves the selection list; the attached elements are deleted through
  // the model container (last first).
  ~PolygonBase_c() override;

  // "  input KEY" and one "  x y" line per node.
  void Write(std::FILE* file) override;
  // The sides (the closing one when closed), then the nodes.
  void Draw() override;
  // Pen widths and pens by state: highlighted and selected 7/12, selected
  // 6/12, highlighted 5/5; else the window's normal pen.
  void DrawSelectionState() override;
  ContainerNode_c* Container() const override { return m_container; }
  void Rehome() override {}
  void RemoveFromContainer() override { m_container = nullptr; }
  // Every side lies inside or on the other polygon.
  bool IsInside(const PolygonBase_c* polygon) const override;
  // The outlines meet or overlap.
  bool Touches(const PolygonBase_c* polygon) const override;
  // Polygons belong to every layer.
  bool IsOnLayer(int, int) const override { return true; }
  // A circle of 6 pixels about every node.
  void DrawNodes() override;
  void ClearNodes() override { Clear(); }
  // No nodes, open, no elements, unfiled; marked for update.
  virtual void Clear();
  virtual void DrawSides();
  virtual void RelinkNodeStorages(int) {}

  // ---- Queries ----
  int GetNumNodes() const { return m_numNodes; }
  int IsClosed() const { return m_closed; }
  // The key, when the container's rules of polygon keys take it
  // (ValidatePolygonKey: the engine's rule of a key, unique, the AREL
  // rules); else nothing changes and the reason is returned.
  Refusal PutKey(const ArrayContainer_c& container, const std::string& key);
  bool IsAREL() const;
  bool IsEmptyAREL() const { return IsAREL() && m_varels.Count() == 0; }
  // Node i; (0, 0) when there is no node i.
  Point2d NodePosition(int i) const;
  // The engine's point-in-polygon answer.
  bool IsInside(const Point2d& point) const;
  bool IsNearNode(const Point2d& point, double tolerance) const;
  // The next node within the tolerance after the one index names: repeated
  // calls at one point cycle through coincident nodes.
  bool FindNearNode(const Point2d& point, Point2d& position, int& index, double tolerance) const;
  // The first side within the tolerance, the closing side first (its index
  // is the last node's); needs 3 nodes.
  bool FindSideNear(const Point2d& point, Point2d& nearest, double tolerance, int& side) const;
  bool IsNearSide(const Point2d& point, double tolerance) const;
  bool SnapToNode(Point2d& point, double tolerance) const;
  bool SnapToSide(Point2d& point, double tolerance) const;
  bool IsSegmentNear(const Point2d& a, const Point2d& b, double tolerance) const;
  // The segment runs along the outline: its ends near nodes or sides and
  // samples spaced by the container's boundary spacing near sides.
  bool IsSegmentOnBoundary(const Point2d& a, const Point2d& b, double tolerance) const;
  // The same with a given spacing; a spacing that is not positive answers
  // false (it would never step along the segment).
  bool IsSegmentOnBoundary(const Point2d& a, const Point2d& b, double tolerance, double spacing) const;
  // A node of this polygon lies inside the other and away from its nodes
  // and sides.
  bool HasNodeInside(const PolygonBase_c& other, double tolerance) const;
  // The same ring of nodes, from any starting node.
  bool SameNodes(const PolygonBase_c& other) const;
  // Two sides that share no node cross.
  bool HasSelfIntersection() const;
  // Where the segment a-b crosses a side (the outline being drawn leaves
  // out the side that ends at its last node); index is the side's second
  // node (0 for the closing side).
  bool FindSideCrossing(const Point2d& a, const Point2d& b, Point2d& point, int& index) const;

  // ---- Attached elements ----
  int NumElements() const { return m_elements.Count(); }
  PolyElement_c* Element(int i) const { return m_elements[i]; }
  int NumVarels() const { return m_varels.Count(); }
  PolyElement_c* Varel(int i) const { return m_varels[i]; }
  // Room for one more element (and variable-strength element); else the
  // limit message (report) and false.
  bool HasRoomForElement(bool varel, bool report) const;
  // Append; false, with the limit message, when the polygon is full.
  bool AddElement(PolyElement_c* element);
  bool AddVarel(PolyElement_c* varel);
  // Takes the element out (keeping the order); the new count.
  int RemoveElement(const PolyElement_c* element);
  void RemoveVarel(const PolyElement_c* varel);
  bool HasElement(const PolyElement_c* element) const { return m_elements.Contains(element); }
  int CountElementsNamed(const char* name) const;
  int CountElementsNamedOnLayer(const char* name, int layer, int top) const;
  // Exactly one given-strength element on the layer and side, and the
  // polygon is not an AREL polygon of four nodes holding only it.
  bool CountVarelsOnLayer(int layer, int top) const;
  // A variable-strength element of the type may start a new engine polygon
  // here: not an AREL polygon, none of the type on the layer and side yet.
  bool MayAddVarel(const char* name, int layer, int top) const;
  // Over the elements of the type: nodes counted per element, and per
  // distinct (layer, side) group.
  void GatherElementsNamed(const char* name, int& groups, int& groupNodes, int& nodes) const;
  // Registers one engine polygon per (layer, side) of the unselected
  // elements of the type; every element takes its group's number.
  void ElementPolygonsToNUVEK(const char* name, int polygonIndex);
  // Sends the unselected elements of the type; whether any was sent.
  bool ElementsNamedToNUVEK(const char* name);
  // The elements of the type on the layer and side: ordinary points, then
  // "  extra" and the extra points (highlighted ones only with the flag).
  void WriteElementsNamedOnLayer(std::FILE* file, const char* name, int layer, int top, bool highlightedOnly) const;

  // ---- Engine transfer ----
  void SendToNUVEK();
  void LoadFromNUVEK(int n);

  // ---- Editing ----
  // The node count (plus one when adding) within the side limit; else the
  // message and false.
  bool CheckMaxSides(bool adding) const;
  // The engine's refusal of the polygon's nodes as its polygon input reads
  // them from the model file, in order: a node at the place of the node
  // before it, of the one before that, or of the first node (a side of no
  // length or a spike). Empty when the input takes them all.
  Refusal NodesRefusal() const;
  // The same of the nodes with node t dragged to the point; where the point
  // lies on a neighbour of node t, the end of the drag removes the node,
  // and the nodes without it are asked.
  Refusal DraggedNodeRefusal(double tolerance, int t, const Point2d& point) const;
  // One click of the outline being drawn; false only when the side limit
  // discarded the outline. A node the engine's input refuses is not added,
  // and *refused (when given) takes the refusal.
  bool AddNodeAt(const Point2d& point, double tolerance, Refusal* refused = nullptr);
  // The outline being drawn (open) without its last node: the click that
  // added it put back. False, and nothing changed, for a closed polygon.
  bool TakeBackLastNode();
  bool CanInsertNode(const Point2d& point, int side);
  bool InsertNodeAt(const Point2d& point, int side);
  // Node i moved to the point: refused, with the nodes as they were, where
  // the engine's polygon input would refuse the nodes (NodesRefusal). The
  // only ways a node moves.
  Refusal MoveNode(int i, const Point2d& point);
  // The same for node i while it is dragged: a point on a neighbour of the
  // node is where the end of the drag removes it, and the nodes without it
  // are asked (DraggedNodeRefusal).
  Refusal DragNode(int i, const Point2d& point, double tolerance);
  // Whether node t may stay where it was dragged (removing it when it lies
  // on a neighbour would be valid); the nodes are left as they were.
  bool RemoveJoinedNode(double tolerance, int t, const Point2d& point);
  // At the end of a drag: removes node t when it lies on a neighbour; the
  // index and point become the surviving node's.
  bool RemoveJoinedNodeFinal(double tolerance, int& t, Point2d& point);
  // The variable-strength elements (or the AREL control point) stay inside.
  bool CheckElementsInside(int report);
  bool ElementsInside() { return CheckElementsInside(0); }
  bool ARELControlPoint(Point2d& point, int report) const;
  bool CanBecomeAREL(std::string* message) const;
  bool CanLeaveAREL(std::string* message) const;

 protected:
  // Side k from node k to k + 1; the closing side from the last node to 0.
  void Side(int k, Point2d& a, Point2d& b) const;
  // Refusal messages shown while the polygon (and an element) is selected.
  void ShowWhileSelected(const char* text, PolyElement_c* element = nullptr);
  // The neighbour of node t that the point lies on: -1 for none.
  int JoinedNeighbour(double tolerance, int t, const Point2d& point) const;
  bool ShapeIsValid() { return !HasSelfIntersection() && !NodesRefusal() && CheckElementsInside(0); }

 private:
  // The nodes' raw steps, which only the polygon's own roads take (they ask
  // the engine's polygon input first), and its nodes and elements, which
  // the two kinds of polygon keep.
  friend class Polygon_c;
  friend class BoundingPolygon_c;
  void PutNode(int i, const Point2d& z);
  // Node i at the point, unasked: the checking roads' last step.
  void PlaceNode(int i, const Point2d& point);
  // Node t out (the later ones move down) and back in.
  void TakeOutNode(int t);
  void PutBackNode(int t, const PolygonNode_c& saved);

  int m_closed = 0;
  InfArray<PolygonNode_c> m_nodes{100, PolygonNode_c()};
  mutable Point2d m_nodeWork[kPolygonNodeSlots] = {};
  int m_numNodes = 0;
  ContainerNode_c* m_container = nullptr;
  FixedList<PolyElement_c, kPolygonElementSlots> m_elements;
  FixedList<PolyElement_c, kPolygonElementSlots> m_varels;
};

class Polygon_c : public PolygonBase_c {
 public:
  using PolygonBase_c::PolygonBase_c;
  // The storage records of the nodes, then the polygon's own.
  ~Polygon_c() override;

  int TypeCode() const override { return Code(Type::Polygon); }
  // With every attached element.
  void Select() override;
  void Deselect() override;
  void RelinkNodeStorages(int i) override;

  // The record of a phreatic-storage element, the pattern of its copies in
  // the nodes; once per owner.
  void AddStorage(PolyElementStorage_c* record);
  void RemoveStoragesOf(const PolyElement_c* owner);
  // Copies of missing records into every node; the sides that moved
  // recompute their records.
  void RebuildNodeStorages();
  int NumStorages() const { return static_cast<int>(m_storages.size()); }
  PolyElementStorage_c* Storage(int i) const { return m_storages[static_cast<std::size_t>(i)]; }

 private:
  void FileMissingRecords(int node);
  std::vector<PolyElementStorage_c*> m_storages;
};

}  // namespace aem
