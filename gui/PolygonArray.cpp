// The polygons: nodes, the geometric queries on them, the attached
// elements, drawing, the model-file lines, the engine transfer and the
// storage records of the nodes. The node editing is model/PolygonEditing.cpp.
#include "gui/PolygonArray.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

#include "gui/GraphicsWindow.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Misc.h"
#include "gui/model/ModelFile.h"
#include "gui/model/PolyElementStorage.h"
#include "gui/model/Segment.h"
#include "gui/model/VarelElement.h"

namespace aem {

namespace {

// 1e-5 times the canvas half-diagonal: two points closer coincide.
double CoincidenceTolerance() {
  // Without a graphics window the tolerance is 0. With a half-diagonal of 2000 model units it is
  // 0.02, so it follows the canvas and not the polygon's own size.
  const GraphicsWindow* w = TheGraphicsWindow();
  return 1e-5 * (w != nullptr ? w->Canvas().HalfDiagonal() : 0.0);
}

// The match is exact and case-sensitive, on the whole type name.
bool Named(const PolyElement_c* e, const char* name) { return std::strcmp(e->TypeName(), name) == 0; }

}  // namespace

// ---------------------------------------------------------------------------
// PolygonNode_c
// ---------------------------------------------------------------------------

void PolygonNode_c::PutPosition(const Point2d& z) {
  // Only the coordinates are assigned through the base class, so the node keeps its storage
  // records, which the next call then marks as out of date.
  std::complex<double>::operator=(z);
  PutUpdate(1);
}

void PolygonNode_c::PutUpdate(int flag) {
  for (auto& row : m_storages)
    for (PolyElementStorage_c* record : row) record->PutUpdate(flag);
  m_update = flag;
}

void PolygonNode_c::AddStorage(int layer, PolyElementStorage_c* record) {
  // Layers count from 1 and rows from 0: layer 3 goes to row 2, and any rows missing below it are
  // created empty. A layer of 0 or less lands in row 0 with layer 1.
  const std::size_t row = static_cast<std::size_t>(std::max(layer, 1) - 1);
  if (m_storages.size() <= row) m_storages.resize(row + 1);
  m_storages[row].push_back(record);
}

bool PolygonNode_c::HasStorageOf(const PolyElement_c* owner) const {
  for (const auto& row : m_storages)
    for (const PolyElementStorage_c* record : row)
      if (record->Owner() == owner) return true;
  return false;
}

void PolygonNode_c::RemoveStoragesOf(const PolyElement_c* owner) {
  for (auto& row : m_storages) {
    for (PolyElementStorage_c* record : row)
      if (record->Owner() == owner) delete record;
    row.erase(std::remove_if(row.begin(), row.end(), [&](PolyElementStorage_c* r) { return r->Owner() == owner; }),
              row.end());
  }
}

void PolygonNode_c::DeleteStorages() {
  for (auto& row : m_storages)
    for (PolyElementStorage_c* record : row) delete record;
  m_storages.clear();
}

void PolygonNode_c::SideMoved(const Point2d& next) {
  // A marked node passes its mark to every record before the records update. At an unmarked node
  // each record keeps the flag it has. The flags are cleared only after all updates have run, so
  // the records can still read them.
  if (m_update != 0)
    for (auto& row : m_storages)
      for (PolyElementStorage_c* record : row) record->PutUpdate(1);
  for (auto& row : m_storages)
    for (PolyElementStorage_c* record : row) record->Update(*this, next);
  PutUpdate(0);
}

// ---------------------------------------------------------------------------
// PolygonBase_c: construction, nodes
// ---------------------------------------------------------------------------

PolygonBase_c::PolygonBase_c() = default;

PolygonBase_c::PolygonBase_c(const Point2d* nodes, int count, const std::string& key) {
  // A count above the capacity is cut to 100 and a negative one becomes 0; nodes past the limit
  // are dropped without a message.
  m_numNodes = std::clamp(count, 0, kPolygonNodeSlots);
  for (int i = 0; i < m_numNodes; ++i) m_nodes.At(i) = PolygonNode_c(nodes[i]);
  m_closed = 1;
  PutName(key);
  Rehome();
}

// For a Polygon_c the derived destructor has already run and deleted the storage records, so the
// elements go after the records that refer to them. By now the object is only a PolygonBase_c, and
// a dynamic_cast to Polygon_c gives null.
PolygonBase_c::~PolygonBase_c() {
  ArrayContainer_c* container = TheArrayContainer();
  if (container != nullptr) {
    // The polygon and its selected elements leave the selection list while they still exist,
    // because the list would otherwise hold pointers to deleted objects.
    container->Deselect(this);
    for (int i = 0; i < m_elements.Count(); ++i)
      if (m_elements[i]->IsSelected()) container->Deselect(m_elements[i]);
  }
  // Each element leaves through its family, whose deletion detaches it from
  // this polygon; one that no family holds is deleted here.
  while (m_elements.Count() > 0) {
    PolyElement_c* element = m_elements[m_elements.Count() - 1];
    if (container == nullptr || !container->DeleteObject(element)) delete element;
    // Removing the element here as well makes the count fall even when its deletion did not detach
    // it, which is what ends the loop. The pointer now serves only to find the entry and must not
    // be followed.
    m_elements.Remove(element);
    m_varels.Remove(element);
  }
}

// Five bytes are compared, so the terminating zero takes part: "AREL" matches, "AREL2" does not.
bool PolygonBase_c::IsAREL() const { return std::memcmp(Name(), "AREL", 5) == 0; }

Point2d PolygonBase_c::NodePosition(int i) const {
  // Callers may pass any index. The (0, 0) given for a missing node cannot be told from a real
  // node at the origin, so code that cares has to check the index against m_numNodes itself.
  const PolygonNode_c* node = i >= 0 && i < m_numNodes ? m_nodes.Peek(i) : nullptr;
  return node != nullptr ? Point2d(*node) : Point2d(0.0, 0.0);
}

// Writes the slot without touching m_numNodes; the caller keeps the count right.
void PolygonBase_c::PutNode(int i, const Point2d& z) { m_nodes.At(i).PutPosition(z); }

void PolygonBase_c::Side(int k, Point2d& a, Point2d& b) const {
  a = NodePosition(k);
  // With 4 nodes, side 3 runs from node 3 to node 0. The closing side is given whether or not the
  // polygon is marked closed.
  b = NodePosition(k + 1 < m_numNodes ? k + 1 : 0);
}

void PolygonBase_c::Clear() {
  m_highlight = 0;
  m_closed = 0;
  // The node slots keep their contents; the zero count alone hides them, and NodePosition then
  // answers (0, 0) for every index.
  m_numNodes = 0;
  m_elements.Clear();
  m_varels.Clear();
  m_container = nullptr;
  MarkForUpdate();
}

// ---------------------------------------------------------------------------
// Queries
// ---------------------------------------------------------------------------

bool PolygonBase_c::IsInside(const Point2d& point) const {
  if (m_numNodes < 1) return false;
  // The engine routine wants the nodes as one contiguous array of coordinate pairs. m_nodeWork is
  // scratch space shared with SendToNUVEK, so each user refills it before its call and nothing may
  // rely on what it held before.
  for (int i = 0; i < m_numNodes; ++i) m_nodeWork[i] = NodePosition(i);
  const int n = m_numNodes;
  return FTRANbnpolycheck(Doubles(point), &n, Doubles(m_nodeWork[0]));
}

bool PolygonBase_c::IsNearNode(const Point2d& point, double tolerance) const {
  for (int i = 0; i < m_numNodes; ++i)
    if (IsWithinDistance(NodePosition(i), point, tolerance)) return true;
  return false;
}

// Takes the first node in range whose number differs from index. If nodes 2 and 5 coincide, index
// -1 gives 2, index 2 gives 5 and index 5 gives 2 again. If the node named by index is the only
// one in range, the result is true and index stays as it is.
bool PolygonBase_c::FindNearNode(const Point2d& point, Point2d& position, int& index, double tolerance) const {
  bool found = false;
  for (int i = 0; i < m_numNodes; ++i) {
    if (!IsWithinDistance(NodePosition(i), point, tolerance)) continue;
    position = NodePosition(i);
    if (i != index) {
      index = i;
      return true;
    }
    found = true;
  }
  return found;
}

bool PolygonBase_c::FindSideNear(const Point2d& point, Point2d& nearest, double tolerance, int& side) const {
  if (m_numNodes < 3) return false;
  const int last = m_numNodes - 1;
  // Starting at -1 puts the closing side first: with 4 nodes the order is 3, 0, 1, 2. The first
  // side in range wins, even if a later one is nearer.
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

// The first node in range by number is taken, not the nearest one. The point is unchanged when the
// answer is false.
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

bool PolygonBase_c::IsSegmentNear(const Point2d& a, const Point2d& b, double tolerance) const {
  return IsNearNode(a, tolerance) || IsNearSide(a, tolerance) || IsNearNode(b, tolerance) ||
         IsNearSide(b, tolerance);
}

bool PolygonBase_c::IsSegmentOnBoundary(const Point2d& a, const Point2d& b, double tolerance) const {
  const ArrayContainer_c* container = TheArrayContainer();
  // Without a container the samples are spaced 10 model units apart.
  return IsSegmentOnBoundary(a, b, tolerance, container != nullptr ? container->SampleStep() : 10.0);
}

// Tests the ends, then the middle, then samples along the segment, and stops at the first point
// that is off the outline. Ends alone would not do: a chord across a corner has both ends on the
// outline but its middle away from it.
bool PolygonBase_c::IsSegmentOnBoundary(const Point2d& a, const Point2d& b, double tolerance, double spacing) const {
  for (const Point2d& end : {a, b})
    if (!IsNearNode(end, tolerance) && !IsNearSide(end, tolerance)) return false;
  Point2d middle;
  const Point2d zero(0.0, 0.0);
  // Positions along the segment are local coordinates from -1 at a to 1 at b, so local 0 is the
  // middle.
  FTRANglobalz(Doubles(middle), Doubles(zero), Doubles(a), Doubles(b));
  if (!IsNearSide(middle, tolerance)) return false;
  const double length = std::abs(b - a);
  // A segment of no length passes once its ends and middle have passed, and this comes before the
  // spacing is looked at.
  if (SameToFiveDigits(length, 0.0)) return true;
  // A spacing that is not positive would never step along the segment.
  if (!(spacing > 0.0)) return false;
  // The local range is 2 long, so a length of 50 with spacing 10 gives a step of 0.4 and samples
  // at -0.6, -0.2, 0.2 and 0.6. If the spacing is at least the length, the first step already
  // reaches 1 and the middle is the only inner point tested.
  const double step = 2.0 / (length / spacing);
  for (int k = 1;; ++k) {
    const Point2d local(-1.0 + k * step, 0.0);
    if (local.real() >= 1.0) return true;
    Point2d sample;
    FTRANglobalz(Doubles(sample), Doubles(local), Doubles(a), Doubles(b));
    if (!IsNearSide(sample, tolerance)) return false;
  }
}

bool PolygonBase_c::HasNodeInside(const PolygonBase_c& other, double tolerance) const {
  for (int i = 0; i < m_numNodes; ++i) {
    const Point2d z = NodePosition(i);
    // Being near a node or side rules the node out, so polygons that merely share a corner or an
    // edge do not count as overlapping here.
    if (other.IsInside(z) && !other.IsNearNode(z, tolerance) && !other.IsNearSide(z, tolerance)) return true;
  }
  return false;
}

bool PolygonBase_c::IsInside(const PolygonBase_c* polygon) const {
  if (polygon == nullptr) return false;
  // For a polygon without nodes last is -1, the loop does not run and the answer is true.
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
  const double t = CoincidenceTolerance();
  // The node tests run both ways because a polygon lying wholly within the other has no crossing
  // sides, and it still counts as touching.
  if (HasNodeInside(*polygon, t) || polygon->HasNodeInside(*this, t)) return true;
  const int last = m_numNodes - 1;
  for (int j = -1; j < last; ++j) {
    Point2d a, b;
    Side(j < 0 ? last : j, a, b);
    if (Segment_c(a, b).Touches(*polygon)) return true;
  }
  return false;
}

// After the counts agree, each node of the other polygon needs a node of this one within the
// tolerance. The order of the nodes does not enter the answer, which is why the starting node does
// not matter.
bool PolygonBase_c::SameNodes(const PolygonBase_c& other) const {
  if (other.m_numNodes != m_numNodes) return false;
  const double tolerance = CoincidenceTolerance();
  int previous = -1;
  for (int i = 0; i < other.m_numNodes; ++i) {
    const Point2d q = other.NodePosition(i);
    int match = -1;
    for (int k = 0; k < m_numNodes && (match < 0 || match == previous); ++k)
      if (IsWithinDistance(NodePosition(k), q, tolerance) && (match < 0 || k != previous)) match = k;
    if (match < 0) return false;
    previous = match;
  }
  return true;
}

bool PolygonBase_c::HasSelfIntersection() const {
  const int n = m_numNodes;
  Point2d crossing;
  for (int i = 0; i <= n - 2; ++i) {
    for (int j = 0; j <= n - 2; ++j) {
      // Neighbouring sides share a node, which is a meeting point but not a self-intersection. A
      // side is not tested against itself either.
      if (j == i + 1 || j == i || j == i - 1) continue;
      if (SegmentIntersection(NodePosition(i), NodePosition(i + 1), NodePosition(j), NodePosition(j + 1), crossing))
        return true;
    }
  }
  // The closing side shares nodes with side 0 and side n - 2, so only sides 1 to n - 3 are tested:
  // with 4 nodes just side 1, with 3 nodes none. A triangle therefore never intersects itself.
  for (int j = 1; j <= n - 3; ++j)
    if (SegmentIntersection(NodePosition(n - 1), NodePosition(0), NodePosition(j), NodePosition(j + 1), crossing))
      return true;
  return false;
}

bool PolygonBase_c::FindSideCrossing(const Point2d& a, const Point2d& b, Point2d& point, int& index) const {
  const int n = m_numNodes;
  if (m_closed != 0 && n >= 2 &&
      SegmentIntersection(a, b, NodePosition(n - 1), NodePosition(0), point)) {
    index = 0;
    return true;
  }
  // A closed polygon of 4 nodes tests the closing side above, then sides 2, 1 and 0. An open one
  // tests only 1 and 0, since a segment drawn on from the last node would always meet side 2
  // there. The crossing found first in this order is returned, not the one nearest to a.
  for (int k = m_closed != 0 ? n - 2 : n - 3; k >= 0; --k) {
    if (SegmentIntersection(a, b, NodePosition(k), NodePosition(k + 1), point)) {
      index = k + 1;
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------
// Attached elements
// ---------------------------------------------------------------------------

bool PolygonBase_c::HasRoomForElement(bool varel, bool report) const {
  // A variable-strength element needs a slot in both lists, because AddVarel files it in
  // m_elements as well as in m_varels.
  const bool room = m_elements.Count() < kPolygonElementSlots && (!varel || m_varels.Count() < kPolygonElementSlots);
  if (!room && report) {
    char text[200];
    std::snprintf(text, sizeof text, "The maximum number of elements of a polygon is %d.", kPolygonElementSlots);
    UserMessage(text, "Error", false, true, true);
  }
  return room;
}

bool PolygonBase_c::AddElement(PolyElement_c* element) {
  // Adding an element twice succeeds without a second entry, even when the polygon is full.
  if (m_elements.Contains(element)) return true;
  if (!HasRoomForElement(false, true)) return false;
  m_elements.Append(element);
  return true;
}

bool PolygonBase_c::AddVarel(PolyElement_c* varel) {
  // The slot in m_varels is asked for only if the element is not there yet, but a free slot in
  // m_elements is required in any case. An element already attached through AddElement is not
  // entered there again.
  if (!HasRoomForElement(!m_varels.Contains(varel), true)) return false;
  if (!m_varels.Contains(varel)) m_varels.Append(varel);
  if (!m_elements.Contains(varel)) m_elements.Append(varel);
  // Only a Polygon_c keeps storage records; other kinds of polygon skip this step. An element may
  // return null when it has no record to keep, and otherwise AddStorage takes over the new record.
  if (auto* self = dynamic_cast<Polygon_c*>(this))
    if (PolyElementStorage_c* record = varel->CreateStorage()) self->AddStorage(record);
  return true;
}

int PolygonBase_c::RemoveElement(const PolyElement_c* element) {
  // Only m_elements is changed. A variable-strength element has to leave through RemoveVarel, or
  // m_varels would still point to it.
  m_elements.Remove(element);
  return m_elements.Count();
}

void PolygonBase_c::RemoveVarel(const PolyElement_c* varel) {
  m_varels.Remove(varel);
  m_elements.Remove(varel);
}

int PolygonBase_c::CountElementsNamed(const char* name) const {
  int n = 0;
  for (int i = 0; i < m_elements.Count(); ++i) n += Named(m_elements[i], name) ? 1 : 0;
  return n;
}

int PolygonBase_c::CountElementsNamedOnLayer(const char* name, int layer, int top) const {
  int n = 0;
  for (int i = 0; i < m_elements.Count(); ++i) {
    const PolyElement_c* e = m_elements[i];
    if (Named(e, name) && e->Layer() == layer && e->IsTop() == top) ++n;
  }
  return n;
}

bool PolygonBase_c::CountVarelsOnLayer(int layer, int top) const {
  int n = 0;
  for (int i = 0; i < m_varels.Count(); ++i) {
    const PolyElement_c* e = m_varels[i];
    // The class is tested here, not the type name, so classes derived from ZYGiven_c count too.
    if (dynamic_cast<const ZYGiven_c*>(e) != nullptr && e->Layer() == layer && e->IsTop() == top) ++n;
  }
  // The answer is whether there is exactly one, not how many: none and two both give false.
  return n == 1 && !(IsAREL() && m_elements.Count() == 1 && m_numNodes == 4);
}

bool PolygonBase_c::MayAddVarel(const char* name, int layer, int top) const {
  if (IsAREL()) return false;
  for (int i = 0; i < m_varels.Count(); ++i) {
    const PolyElement_c* e = m_varels[i];
    if (Named(e, name) && e->Layer() == layer && e->IsTop() == top) return false;
  }
  return true;
}

void PolygonBase_c::GatherElementsNamed(const char* name, int& groups, int& groupNodes, int& nodes) const {
  // The totals are set before the AREL test, so an AREL polygon reports zeros and not the caller's
  // old values.
  groups = groupNodes = nodes = 0;
  if (IsAREL()) return;
  std::set<int> pairs;
  for (int i = 0; i < m_elements.Count(); ++i) {
    const PolyElement_c* e = m_elements[i];
    if (!Named(e, name)) continue;
    nodes += m_numNodes;
    // Layer and side fold into one number: layer 3 gives 6 for the top and 7 for the bottom, so no
    // two pairs collide. In a polygon of 4 nodes, two elements on the top of layer 1 and one on
    // its bottom give 12 nodes, 2 groups and 8 group nodes.
    if (pairs.insert(2 * e->Layer() + (e->IsTop() != 0 ? 0 : 1)).second) {
      ++groups;
      groupNodes += m_numNodes;
    }
  }
}

void PolygonBase_c::ElementPolygonsToNUVEK(const char* name, int polygonIndex) {
  if (IsAREL()) return;
  std::vector<std::pair<int, int>> numbers;  // (layer pair code, engine polygon)
  for (int i = 0; i < m_elements.Count(); ++i) {
    PolyElement_c* e = m_elements[i];
    // Selected elements are passed over and keep the zone index they had. GatherElementsNamed does
    // count them, so its totals can be higher than what is registered here.
    if (!Named(e, name) || e->IsSelected()) continue;
    // The same code as in GatherElementsNamed; the two must agree for its group count to fit the
    // polygons registered here.
    const int code = 2 * e->Layer() + (e->IsTop() != 0 ? 0 : 1);
    auto known = std::find_if(numbers.begin(), numbers.end(), [&](const auto& p) { return p.first == code; });
    if (known == numbers.end()) {
      // The first element of a group registers the polygon with its own engine type; later ones on
      // the same layer and side only take over the number.
      const int number = e->AddZoneToNUVEK(e->Layer(), polygonIndex, e->IsTop(), e->EngineType());
      numbers.emplace_back(code, number);
      e->PutZoneIndex(number);
    } else {
      e->PutZoneIndex(known->second);
    }
  }
}

bool PolygonBase_c::ElementsNamedToNUVEK(const char* name) {
  bool sent = false;
  for (int i = 0; i < m_elements.Count(); ++i) {
    PolyElement_c* e = m_elements[i];
    if (!Named(e, name) || e->IsSelected()) continue;
    e->ToNUVEK();
    sent = true;
  }
  return sent;
}

void PolygonBase_c::WriteElementsNamedOnLayer(std::FILE* file, const char* name, int layer, int top,
                                              bool highlightedOnly) const {
  // Both passes use this one test, so each matching element is written exactly once, by its mode.
  auto matches = [&](const PolyElement_c* e) {
    return Named(e, name) && e->Layer() == layer && e->IsTop() == top && (!highlightedOnly || e->IsHighlighted());
  };
  bool extra = false;
  for (int i = 0; i < m_elements.Count(); ++i) {
    PolyElement_c* e = m_elements[i];
    if (!matches(e)) continue;
    if (e->Mode() == 0) e->Write(file);
    else extra = true;
  }
  // The "extra" line appears only if at least one matching element has a mode other than 0.
  if (!extra) return;
  std::fputs("  extra\n", file);
  for (int i = 0; i < m_elements.Count(); ++i)
    if (matches(m_elements[i]) && m_elements[i]->Mode() != 0) m_elements[i]->Write(file);
}

// ---------------------------------------------------------------------------
// Drawing, model file, engine transfer
// ---------------------------------------------------------------------------

void PolygonBase_c::Write(std::FILE* file) {
  std::fprintf(file, "  input %s\n", Name());
  for (int i = 0; i < m_numNodes; ++i) {
    const Point2d z = NodePosition(i);
    // Each coordinate gets 16 significant digits. The first node is not repeated at the end, so
    // the closing side is implied.
    WriteNumberLine(file, "  ", {{"%.15le", z.real()}, {"%.15le", z.imag()}});
  }
}

void PolygonBase_c::DrawSides() {
  for (int i = 0; i + 1 < m_numNodes; ++i) DrawLine(NodePosition(i), NodePosition(i + 1));
  if (m_closed != 0 && m_numNodes > 1) DrawLine(NodePosition(m_numNodes - 1), NodePosition(0));
}

void PolygonBase_c::Draw() {
  DrawSides();
  DrawNodes();
}

void PolygonBase_c::DrawNodes() {
  for (int i = 0; i < m_numNodes; ++i) {
    const Point2d z = NodePosition(i);
    DrawCircleOfPixels(z.real(), z.imag(), 6.0);
  }
}

void PolygonBase_c::DrawSelectionState() {
  GraphicsWindow* w = TheGraphicsWindow();
  const bool selected = IsSelected(), highlighted = IsHighlighted() != 0;
  if (w == nullptr) return;
  if (!selected && !highlighted) {
    w->PutPen(w->ForegroundColorNumber());
    Draw();
    return;
  }
  // The width code belongs to the window and is put back after drawing. The pen is not, so
  // whatever draws next has to choose its own, as the plain branch above does.
  const int width = w->WidthCode();
  w->PutWidthCode(selected ? (highlighted ? 7 : 6) : 5);
  w->PutPen(selected ? 12 : 5);
  Draw();
  w->PutWidthCode(width);
}

void PolygonBase_c::SendToNUVEK() {
  for (int i = 0; i < m_numNodes; ++i) m_nodeWork[i] = NodePosition(i);
  const int n = m_numNodes;
  FTRANbnaddpoly(Doubles(m_nodeWork[0]), &n, m_engineName, &m_nameLength);
  // The engine now holds the current nodes, so the polygon is no longer marked as changed.
  m_update = 0;
}

void PolygonBase_c::LoadFromNUVEK(int n) {
  m_closed = 1;
  double nodes[2 * kPolygonNodeSlots] = {};
  int count = 0, codes[64] = {}, length = 0;
  FTRANbngetpoly(nodes, &count, codes, &length, &n);
  m_numNodes = std::clamp(count, 0, kPolygonNodeSlots);
  // The engine returns x and y in turn, so node 3 comes from entries 6 and 7. The nodes are placed
  // without the editing checks, and PutNode marks each one so that its storage records recompute.
  for (int i = 0; i < m_numNodes; ++i) PutNode(i, Point2d(nodes[2 * i], nodes[2 * i + 1]));
  PutEngineName(codes, length);
  Rehome();
  m_update = 0;
}

// ---------------------------------------------------------------------------
// Polygon_c
// ---------------------------------------------------------------------------

Polygon_c::~Polygon_c() {
  // The copies in the nodes are separate objects made by Clone, so they are deleted apart from the
  // patterns in m_storages below.
  for (int i = 0; i < m_numNodes; ++i) m_nodes.At(i).DeleteStorages();
  while (!m_storages.empty()) {
    delete m_storages.back();
    m_storages.pop_back();
  }
  MarkForUpdate();
}

void Polygon_c::Select() {
  AEMObject_c::Select();
  // The qualified call runs only the base class step and bypasses any Select override of the
  // element. Deselect does the same.
  for (int i = 0; i < m_elements.Count(); ++i) m_elements[i]->AEMObject_c::Select();
}

void Polygon_c::Deselect() {
  AEMObject_c::Deselect();
  for (int i = 0; i < m_elements.Count(); ++i) m_elements[i]->AEMObject_c::Deselect();
}

// Takes ownership of the record. If one with the same owner is already kept, the new one is
// deleted at once, so the caller must not use the pointer after this call.
void Polygon_c::AddStorage(PolyElementStorage_c* record) {
  const bool known = std::any_of(m_storages.begin(), m_storages.end(),
                                 [&](const PolyElementStorage_c* r) { return r->Owner() == record->Owner(); });
  if (known) delete record;
  else m_storages.push_back(record);
  RebuildNodeStorages();
}

// Both the pattern and its copies in the nodes have to go. With a pattern left behind, the next
// FileMissingRecords would ask the removed element for its layer and file copies again.
void Polygon_c::RemoveStoragesOf(const PolyElement_c* owner) {
  for (auto it = m_storages.begin(); it != m_storages.end();) {
    if ((*it)->Owner() == owner) {
      delete *it;
      it = m_storages.erase(it);
    } else {
      ++it;
    }
  }
  for (int i = 0; i < m_numNodes; ++i) m_nodes.At(i).RemoveStoragesOf(owner);
}

// Each copy is filed in the row of its owner's layer. Owners already present in the node are
// skipped, so repeated calls add nothing.
void Polygon_c::FileMissingRecords(int node) {
  PolygonNode_c& n = m_nodes.At(node);
  for (PolyElementStorage_c* record : m_storages)
    if (record->Owner() != nullptr && !n.HasStorageOf(record->Owner()))
      n.AddStorage(record->Owner()->Layer(), record->Clone());
}

void Polygon_c::RebuildNodeStorages() {
  const int n = m_numNodes;
  // Without nodes the patterns simply wait in m_storages; a later call files their copies.
  if (n < 1) return;
  for (int i = 0; i < n; ++i) FileMissingRecords(i);
  // Node k ends side k - 1 and starts side k, so a moved node must also mark the node before it:
  // with 4 nodes, moving node 0 marks node 3. The nodes are collected first because marking at
  // once would spread: node 3, newly marked, would go on to mark node 2 in the same pass.
  std::vector<int> marked;
  for (int i = 0; i < n; ++i)
    if (m_nodes.At(i).m_update != 0) marked.push_back((i + n - 1) % n);
  for (int i : marked) m_nodes.At(i).PutUpdate(1);
  for (int i = 0; i < n; ++i) m_nodes.At(i).SideMoved(NodePosition((i + 1) % n));
  // The owners are cleared last, once the records of every side have been updated.
  for (PolyElementStorage_c* record : m_storages)
    if (record->Owner() != nullptr) record->Owner()->PutUpdate(0);
}

// Recomputes only the side that starts at node i. The side ending there belongs to node i - 1 and
// needs its own call, because SideMoved clears the mark by which RebuildNodeStorages would have
// found it.
void Polygon_c::RelinkNodeStorages(int i) {
  if (i < 0 || i >= m_numNodes) return;
  FileMissingRecords(i);
  m_nodes.At(i).SideMoved(NodePosition((i + 1) % m_numNodes));
}

}  // namespace aem
