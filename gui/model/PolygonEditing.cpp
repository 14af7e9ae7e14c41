// Polygon editing: drawing an outline click by click, inserting, moving and
// removing nodes, and the rules every change keeps (the side limit, no
// crossing sides, variable-strength elements inside, the AREL rules). A
// refused change leaves the nodes exactly as they were.
#include <algorithm>
#include <cstring>
#include <vector>

#include "gui/PolygonArray.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Misc.h"
#include "gui/model/Polygons.h"
#include "gui/model/VarelElement.h"

namespace aem {

namespace {

void Error(const char* text) { UserMessage(text, "Error", false, true, true); }

constexpr int kResistanceVarel = Code(Type::ResVarel), kLeakyVarel = Code(Type::LeakyVarel),
              kMResVarel = Code(Type::MResVarel);

// The engine's polygon input's refusal of node z after the count nodes
// entered before it.
Refusal NextNodeRefusal(const Point2d* entered, int count, const Point2d& z) {
  // With no earlier node the engine is not asked, since entered[0] would not exist.
  const int same = count > 0 ? FTRANbncoincidingnode(Doubles(entered[0]), &count, Doubles(z)) : 0;
  return same > 0 ? RefusalOf(FTRANbncoincidingnodetext(Doubles(z), &same), RefusedValue::Position) : Refusal{};
}

// The input asked node by node, as it reads the nodes.
Refusal NodeListRefusal(const std::vector<Point2d>& nodes) {
  // The first node has nothing before it to coincide with. For three nodes the engine is asked
  // about node 1 against node 0, then node 2 against nodes 0 and 1.
  for (std::size_t k = 1; k < nodes.size(); ++k)
    if (Refusal refused = NextNodeRefusal(nodes.data(), static_cast<int>(k), nodes[k])) return refused;
  return {};
}

}  // namespace

// The selection lasts just as long as the message, so that the user sees which polygon and element
// it is about. Without a container the text is shown alone.
void PolygonBase_c::ShowWhileSelected(const char* text, PolyElement_c* element) {
  ArrayContainer_c* container = TheArrayContainer();
  if (container != nullptr) {
    container->Select(this);
    if (element != nullptr) container->Select(element);
  }
  Error(text);
  if (container != nullptr) {
    container->Deselect(this);
    if (element != nullptr) container->Deselect(element);
  }
}

bool PolygonBase_c::CheckMaxSides(bool adding) const {
  // With adding, the count is tested as it would be after one more node. The engine's limit comes
  // first, so it is the one named when both are exceeded.
  const int n = m_numNodes + (adding ? 1 : 0);
  int limit = 0;
  if (n > FTRANbnmaxsides()) limit = FTRANbnmaxsides();
  else if (n > kPolygonNodeSlots) limit = kPolygonNodeSlots;
  if (limit == 0) return true;
  char text[200];
  std::snprintf(text, sizeof text, "The maximum number of sides for a polygon is %d.", limit);
  Error(text);
  return false;
}

Refusal PolygonBase_c::NodesRefusal() const {
  std::vector<Point2d> nodes;
  for (int i = 0; i < m_numNodes; ++i) nodes.push_back(NodePosition(i));
  return NodeListRefusal(nodes);
}

Refusal PolygonBase_c::DraggedNodeRefusal(double tolerance, int t, const Point2d& point) const {
  if (t < 0 || t >= m_numNodes) return {};
  // A node dropped on a neighbour is left out of the list, since it would coincide with that
  // neighbour and be refused. With nodes A, B, C, D, dragging C onto B asks for A, B, D; dragging
  // it elsewhere asks for A, B, the new point, D.
  const bool removed = JoinedNeighbour(tolerance, t, point) >= 0;
  std::vector<Point2d> nodes;
  for (int i = 0; i < m_numNodes; ++i)
    if (i != t) nodes.push_back(NodePosition(i));
    else if (!removed) nodes.push_back(point);
  return NodeListRefusal(nodes);
}

// ---------------------------------------------------------------------------
// Drawing an outline
// ---------------------------------------------------------------------------

bool PolygonBase_c::AddNodeAt(const Point2d& point, double tolerance, Refusal* refused) {
  // False comes back just when the side limit is hit. Clicks that are ignored, that close the
  // outline or that the engine refuses return true.
  if (m_closed != 0) return true;
  if (m_numNodes == 0) {
    PutNode(0, point);
    m_numNodes = 1;
    return true;
  }
  if (IsWithinDistance(NodePosition(m_numNodes - 1), point, tolerance)) return true;
  // A click on an earlier node closes the outline there.
  for (int k = 0; k + 2 < m_numNodes; ++k) {
    if (!IsWithinDistance(NodePosition(k), point, tolerance)) continue;
    // The nodes before the clicked one are a loose tail and are dropped. With six nodes and a
    // click on node 2, nodes 2 to 5 move to slots 0 to 3 and four remain. The loop bound leaves at
    // least three.
    if (k > 0) {
      for (int i = k; i < m_numNodes; ++i) m_nodes.At(i - k) = m_nodes.At(i);
      m_numNodes -= k;
    }
    if (m_numNodes >= 3 && !HasSelfIntersection()) m_closed = 1;
    break;
  }
  // A segment that crosses an earlier side closes the outline at the
  // crossing; an outline that would keep fewer than three nodes takes
  // nothing from this click.
  if (m_closed == 0 && m_numNodes > 2) {
    Point2d crossing;
    int k = 0;
    if (FindSideCrossing(NodePosition(m_numNodes - 1), point, crossing, k)) {
      // When the crossing falls on node k, that node is skipped, because the crossing becomes node
      // 0 and the two would coincide.
      const int first = IsWithinDistance(NodePosition(k), crossing, tolerance) ? k + 1 : k;
      // The nodes from first to the end, plus the crossing: with seven nodes and first at 3, nodes
      // 3 to 6 and the crossing make five.
      const int kept = m_numNodes - first + 1;
      if (kept < 3) return true;
      PolygonNode_c nodes[kPolygonNodeSlots];
      for (int i = first; i < m_numNodes; ++i) nodes[i - first + 1] = m_nodes.At(i);
      nodes[0] = PolygonNode_c(crossing);
      for (int i = 0; i < kept; ++i) m_nodes.At(i) = nodes[i];
      m_numNodes = kept;
      m_closed = 1;
    }
  }
  if (m_closed != 0) return true;
  // Just a click that stays an ordinary new node gets here, so the engine is asked about that one
  // point against the nodes so far.
  std::vector<Point2d> nodes;
  for (int i = 0; i < m_numNodes; ++i) nodes.push_back(NodePosition(i));
  if (Refusal engine = NextNodeRefusal(nodes.data(), m_numNodes, point)) {
    if (refused != nullptr) *refused = engine;
    return true;
  }
  if (!CheckMaxSides(true)) {
    m_numNodes = 0;
    return false;
  }
  PutNode(m_numNodes, point);
  ++m_numNodes;
  return true;
}

// ---------------------------------------------------------------------------
// Inserting and moving nodes
// ---------------------------------------------------------------------------

bool PolygonBase_c::CanInsertNode(const Point2d& point, int side) {
  // The trial is a real insertion, so its error messages appear here too.
  if (!InsertNodeAt(point, side)) return false;
  // The trial node goes again; the polygon stays as it was.
  TakeOutNode(side + 1);
  return true;
}

// The new node goes right behind node number side. In a polygon of five, side 2 puts it at index 3
// and moves nodes 3 and 4 to 4 and 5; the closing side 4 puts it at index 5, behind the last node.
bool PolygonBase_c::InsertNodeAt(const Point2d& point, int side) {
  if (m_numNodes < 3 || side < 0 || side >= m_numNodes) return false;
  if (!CheckMaxSides(true)) {
    ShowWhileSelected("Node cannot be inserted; the maximum number of nodes has been reached.");
    return false;
  }
  if (IsAREL()) {
    ShowWhileSelected("Nodes cannot be inserted into AREL polygons.");
    return false;
  }
  const int at = side + 1;
  for (int i = m_numNodes; i > at; --i) m_nodes.At(i) = m_nodes.At(i - 1);
  // The records that were in this slot moved on with their node to the next one, so the slot must
  // let go of them before it takes the new point.
  m_nodes.At(at).ClearStorages();
  PutNode(at, point);
  ++m_numNodes;
  ArrayContainer_c* container = TheArrayContainer();
  // The count already includes the new node, because both checks read the polygon as it stands.
  const bool valid = ShapeIsValid() && (container == nullptr || CheckPolygonNodeLimits(*container));
  if (!valid) {
    TakeOutNode(at);
    return false;
  }
  // This waits until the checks have passed, so a refused insertion does not get this far.
  Rehome();
  m_update = 1;
  return true;
}

Refusal PolygonBase_c::PutKey(const ArrayContainer_c& container, const std::string& key) {
  std::string why;
  // The polygon passes itself along so that its own name does not count as a duplicate. Reporting
  // is off, as the reason travels back in the refusal.
  if (!ValidatePolygonKey(container, key, this, 0, &why)) return Refusal{why, RefusedValue::Key};
  PutName(key);
  return {};
}

// The whole list is asked with the new point in place before anything is written. An index out of
// range changes nothing and returns an empty refusal.
Refusal PolygonBase_c::MoveNode(int i, const Point2d& point) {
  if (i < 0 || i >= m_numNodes) return {};
  std::vector<Point2d> nodes;
  for (int k = 0; k < m_numNodes; ++k) nodes.push_back(k == i ? point : NodePosition(k));
  if (Refusal refused = NodeListRefusal(nodes)) return refused;
  PlaceNode(i, point);
  return {};
}

Refusal PolygonBase_c::DragNode(int i, const Point2d& point, double tolerance) {
  if (i < 0 || i >= m_numNodes) return {};
  // Unlike MoveNode, a drop on a neighbour is judged as if the node were gone. The node is still
  // placed here; taking it out is left to RemoveJoinedNodeFinal.
  if (Refusal refused = DraggedNodeRefusal(tolerance, i, point)) return refused;
  PlaceNode(i, point);
  return {};
}

void PolygonBase_c::PlaceNode(int i, const Point2d& point) {
  const Point2d old = NodePosition(i);
  // An exact match returns early, so that a move to the same place does not mark the polygon as
  // changed.
  if (old.real() == point.real() && old.imag() == point.imag()) return;
  PutNode(i, point);
  Rehome();
  m_update = 1;
}

bool PolygonBase_c::TakeBackLastNode() {
  if (m_closed != 0 || m_numNodes == 0) return false;
  TakeOutNode(m_numNodes - 1);
  MarkForUpdate();
  return true;
}

// The nodes behind t move down one slot, which overwrites node t, so a caller that still needs it
// must copy it first. The freed last slot would share its records with the slot below, hence the
// clearing. With t at 1 of four nodes, slots 2 and 3 move to 1 and 2, and slot 3 is cleared.
void PolygonBase_c::TakeOutNode(int t) {
  for (int i = t; i + 1 < m_numNodes; ++i) m_nodes.At(i) = m_nodes.At(i + 1);
  --m_numNodes;
  m_nodes.At(m_numNodes).ClearStorages();
}

// The reverse of TakeOutNode: the shift runs from the end so that no node is overwritten before it
// has moved.
void PolygonBase_c::PutBackNode(int t, const PolygonNode_c& saved) {
  for (int i = m_numNodes; i > t; --i) m_nodes.At(i) = m_nodes.At(i - 1);
  m_nodes.At(t) = saved;
  ++m_numNodes;
}

// ---------------------------------------------------------------------------
// Removing a node by joining it to a neighbour
// ---------------------------------------------------------------------------

int PolygonBase_c::JoinedNeighbour(double tolerance, int t, const Point2d& point) const {
  const int n = m_numNodes;
  // Adding n before subtracting keeps the index from going negative. In a polygon of five, node 0
  // has neighbours 4 and 1.
  const int previous = (t + n - 1) % n, next = (t + 1) % n;
  // The previous node wins when both are within the tolerance.
  if (IsWithinDistance(NodePosition(previous), point, tolerance)) return previous;
  if (IsWithinDistance(NodePosition(next), point, tolerance)) return next;
  return -1;
}

// A trial that leaves the nodes in place: true means that the removal may go ahead, or that the
// point meets no neighbour and nothing would be removed.
bool PolygonBase_c::RemoveJoinedNode(double tolerance, int t, const Point2d& point) {
  if (t < 0 || t >= m_numNodes || JoinedNeighbour(tolerance, t, point) < 0) return true;
  if (m_numNodes <= 3) {
    ShowWhileSelected("Nodes cannot be removed from polygons with 3 sides.");
    return false;
  }
  if (IsAREL()) {
    ShowWhileSelected("Nodes cannot be removed from AREL polygons.");
    return false;
  }
  // The copy carries the node's records through the trial, and PutBackNode restores it whether or
  // not the shape was valid.
  const PolygonNode_c saved = m_nodes.At(t);
  TakeOutNode(t);
  const bool valid = ShapeIsValid();
  PutBackNode(t, saved);
  return valid;
}

// On success t and point describe the node the user now holds: the same node when nothing was
// joined, else the surviving neighbour.
bool PolygonBase_c::RemoveJoinedNodeFinal(double tolerance, int& t, Point2d& point) {
  if (t < 0 || t >= m_numNodes) return false;
  const int neighbour = JoinedNeighbour(tolerance, t, point);
  if (neighbour < 0) {
    point = NodePosition(t);
    return true;
  }
  // The trial runs first, so a refusal leaves before any node or record is touched.
  if (!RemoveJoinedNode(tolerance, t, point)) return false;
  PolygonNode_c saved = m_nodes.At(t);
  TakeOutNode(t);
  // TakeOutNode has let go of these records, and this copy is the last to hold them.
  saved.DeleteStorages();
  const int n = m_numNodes;
  // The node before the gap now starts a longer side and needs new links. Taking node 2 from five
  // gives index 1; taking node 0 gives index 3, the last of the remaining four.
  const int before = (t + n - 1) % n;
  m_nodes.At(before).PutUpdate(1);
  RelinkNodeStorages(before);
  // The neighbour survives: its index in the new numbering.
  t = neighbour > t ? neighbour - 1 : neighbour;
  Rehome();
  m_update = 1;
  // The neighbour's own position, which may lie up to the tolerance away from the drop point.
  point = NodePosition(t);
  return true;
}

// ---------------------------------------------------------------------------
// The elements stay inside; the AREL rules
// ---------------------------------------------------------------------------

bool PolygonBase_c::CheckElementsInside(int report) {
  ArrayContainer_c* container = TheArrayContainer();
  auto refuse = [&](const char* text, PolyElement_c* element) {
    if (report == 1) {
      ShowWhileSelected(text, element);
      if (container != nullptr) container->Draw();
    }
    return false;
  };
  // Here the element is not tested but moved to the new centre, so a successful check can change
  // the element.
  if (IsAREL() && m_varels.Count() == 1) {
    Point2d centre;
    if (ARELControlPoint(centre, 0)) {
      // The area element's control point is the engine's own centre: its
      // setter takes it; a refusal would keep the polygon as it was.
      if (Refusal refused = m_varels[0]->PutPosition(centre)) return refuse(refused.text.c_str(), m_varels[0]);
      return true;
    }
    return refuse("No further adjustements can be made; the AREL control point will be outside of the polygon.",
                  m_varels[0]);
  }
  for (int i = 0; i < m_varels.Count(); ++i)
    if (!IsInside(m_varels[i]->Position()))
      return refuse("No further adjustements can be made; an element will be outside of the polygon.", m_varels[i]);
  return true;
}

bool PolygonBase_c::ARELControlPoint(Point2d& point, int report) const {
  if (!IsAREL() || m_numNodes != 4) return false;
  const Point2d c[4] = {NodePosition(0), NodePosition(1), NodePosition(2), NodePosition(3)};
  // The engine works on a copy, so that the caller's point stays as it was when no control point
  // is found.
  Point2d centre = point;
  if (FTRANarctrlpoint(Doubles(c[0]), Doubles(c[1]), Doubles(c[2]), Doubles(c[3]), Doubles(centre))) {
    point = centre;
    return true;
  }
  if (report == 1)
    Error("AREL polygons may not be so concave that their center of mass is outside their boundary. Please adjust "
          "the polygon.");
  return false;
}

bool PolygonBase_c::CanBecomeAREL(std::string* message) const {
  auto fail = [&](const char* text) {
    if (message != nullptr) *message = text;
    return false;
  };
  if (m_varels.Count() > 1) return fail("Polygon contains more than one element.");
  if (m_numNodes != 4) return fail("Polygon does not have 4 sides.");
  if (m_elements.Count() == 1 && m_elements[0]->Kind() != kVarelKind)
    return fail("Polygon contains an element other than a VAREL point.");
  if (m_varels.Count() == 1) {
    const auto* varel = dynamic_cast<const ZY_c*>(m_varels[0]);
    const int code = m_varels[0]->TypeCode();
    if ((code == kResistanceVarel || code == kLeakyVarel) && varel != nullptr && varel->UsesAquitardData() != 0)
      return fail("VAREL point in polygon uses ATARD data.");
    // A polygon that is already AREL passes, so checking its key again does not refuse it.
    // CanLeaveAREL blocks the opposite change.
    if (code == kMResVarel && !IsAREL()) return fail("Multi-Resistance VARELs cannot be converted to ARELs.");
  }
  return true;
}

bool PolygonBase_c::CanLeaveAREL(std::string* message) const {
  if (m_varels.Count() == 1 && m_varels[0]->TypeCode() == kMResVarel && IsAREL()) {
    if (message != nullptr) *message = "Multi-Resistance ARELs cannot be converted to VARELs.";
    return false;
  }
  return true;
}

}  // namespace aem
