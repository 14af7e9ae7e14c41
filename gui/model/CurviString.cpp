// The curvilinear string: its elements and types, drawing and selection,
// editing (attaching, removing, merging) and the picks of the tools.
#include <algorithm>

#include "gui/GraphicsWindow.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/EngineQueries.h"
#include "gui/model/Misc.h"
#include "gui/model/NuvekValues.h"

namespace aem {

namespace {

// Does nothing while there is no graphics window, so drawing code may call it at any time.
void PutPen(int pen) {
  if (GraphicsWindow* w = TheGraphicsWindow()) w->PutPen(pen);
}

int CurrentPen() {
  const GraphicsWindow* w = TheGraphicsWindow();
  return w != nullptr ? w->CurrentPen().m_color.m_iColor : 0;
}

// Falls back to one layer when there are no values, so a loop over layers still checks layer 1.
int NumLayers() {
  const Values_c* values = TheValues();
  return values != nullptr ? values->INumOfLayers() : 1;
}

}  // namespace

CurviString_c::CurviString_c() = default;

// The drag is told to forget first, since it refers to this string. The elements are then moved to
// a local list, so that anything reaching the string while they are deleted finds it empty, and
// the loop does not walk a list that could change. The string owns its elements and deletes those
// it still holds.
CurviString_c::~CurviString_c() {
  if (m_drag != nullptr) m_drag->Forget();
  if (IsSelected()) AEMObject_c::Deselect();
  MarkForUpdate();
  std::vector<CurviElement_c*> elements;
  elements.swap(m_elements);
  for (CurviElement_c* e : elements) delete e;
}

// Null for an index outside 0 to NumElements() - 1, so callers test the result instead of the
// range.
CurviElement_c* CurviString_c::Element(int i) const {
  return i >= 0 && i < NumElements() ? m_elements[static_cast<std::size_t>(i)] : nullptr;
}

// ---------------------------------------------------------------------------
// Drawing and selection
// ---------------------------------------------------------------------------

void CurviString_c::Draw() {
  // The points of an element are drawn right after its curve, so they lie on top of it.
  for (CurviElement_c* e : m_elements) {
    e->Draw();
    e->DrawBCPoints();
  }
}

void CurviString_c::DrawSelectionState() {
  const int pen = CurrentPen();
  if (pen == 6 || pen == 9 || pen == 17) PutPen(0);
  // Two passes keep the points on top: a later element would otherwise paint over the points of an
  // earlier one.
  for (CurviElement_c* e : m_elements) e->DrawSelectionState();
  for (CurviElement_c* e : m_elements) e->DrawBCPointsState();
}

void CurviString_c::DrawNodes() {
  const int n = NumElements();
  for (int i = 0; i < n; ++i) {
    const CurviElement_c* e = m_elements[static_cast<std::size_t>(i)];
    // A node is shared by the element that starts there and the one that ends there, and is drawn
    // if either is visible.
    const bool visible = e->m_visible != 0 || (i > 0 && m_elements[static_cast<std::size_t>(i - 1)]->m_visible != 0);
    if (visible) DrawCircleMarker(e->Node1().real(), e->Node1().imag(), 6);
  }
  // The loop covers start nodes only, so n elements leave one node over, the end of the last
  // element. On a closed string this is the first node again.
  if (n > 0 && m_elements.back()->m_visible != 0)
    DrawCircleMarker(m_elements.back()->Node2().real(), m_elements.back()->Node2().imag(), 6);
}

// True for a string without elements, whereas Touches is false for one.
bool CurviString_c::IsInside(const PolygonBase_c* polygon) const {
  return std::all_of(m_elements.begin(), m_elements.end(), [&](const CurviElement_c* e) { return e->IsInside(polygon); });
}

bool CurviString_c::Touches(const PolygonBase_c* polygon) const {
  return std::any_of(m_elements.begin(), m_elements.end(), [&](const CurviElement_c* e) { return e->Touches(polygon); });
}

// 1 only when each element is highlighted; a partly highlighted string counts as 0, and an empty
// one as 1.
int CurviString_c::IsHighlighted() const {
  return std::all_of(m_elements.begin(), m_elements.end(), [](const CurviElement_c* e) { return e->IsHighlighted() != 0; })
             ? 1
             : 0;
}

// A partly highlighted string becomes wholly highlighted; only a wholly highlighted one is
// cleared. With two of three elements highlighted, the first call adds the third and returns 1,
// and the next clears all three and returns 0.
int CurviString_c::ToggleHighlight() {
  if (IsHighlighted() != 0) {
    for (CurviElement_c* e : m_elements) {
      e->UnhighlightBCPoints();
      if (e->IsHighlighted() != 0) e->ToggleHighlight();
    }
  } else {
    for (CurviElement_c* e : m_elements)
      if (e->IsHighlighted() == 0) e->ToggleHighlight();
  }
  return IsHighlighted();
}

void CurviString_c::Select() {
  AEMObject_c::Select();
  for (CurviElement_c* e : m_elements) e->Select();
}

void CurviString_c::Deselect() {
  AEMObject_c::Deselect();
  for (CurviElement_c* e : m_elements) e->Deselect();
}

// ---------------------------------------------------------------------------
// Types
// ---------------------------------------------------------------------------

int CurviString_c::BCType(int layer) const {
  // The first element with a nonzero type in the layer decides for the whole string; 0 means that
  // no element has one.
  for (const CurviElement_c* e : m_elements)
    if (const int type = e->BCType(layer); type != 0) return type;
  return 0;
}

const char* CurviString_c::BCTypeName(int layer) const { return aem::BCTypeName(BCType(layer)); }

int CurviString_c::CountBCPoints(int type, int layer) const {
  int n = 0;
  for (const CurviElement_c* e : m_elements) n += e->CountBCPoints(type, layer);
  return n;
}

int CurviString_c::NumBCPoints() const {
  int n = 0;
  for (const CurviElement_c* e : m_elements) n += static_cast<int>(e->BCPoints().size());
  return n;
}

double CurviString_c::TotalDischarge(int layer) const {
  // The array is indexed by the layer number itself, from 1 to 7; other layers give 0.
  return layer >= 1 && layer <= 7 ? m_totalDischarge[layer] : 0.0;
}

// Ignored unless the string's type in the layer is QDrainCU. The elements each receive the total
// q, not a share of it.
void CurviString_c::SetQDrainDischarge(double q, int layer) {
  if (BCType(layer) != Code(Type::QDrainCU) || layer < 1 || layer > 7) return;
  m_totalDischarge[layer] = q;
  for (CurviElement_c* e : m_elements) e->SetQDrainDischarge(q, layer);
}

// Two strings clash only in a layer where both have a type and the types differ. Types 3 and 0 go
// together, 3 and 3 too, 3 and 4 do not. A null string, as for an element that belongs to none,
// fits.
bool CurviString_c::IsBCCompatible(const CurviString_c* other) const {
  if (other == nullptr) return true;
  for (int l = 1; l <= NumLayers(); ++l) {
    const int a = BCType(l), b = other->BCType(l);
    if (a != b && a != 0 && b != 0) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Editing
// ---------------------------------------------------------------------------

void CurviString_c::PutElements(std::vector<CurviElement_c*> elements, int closed) {
  // The list and the closed flag are replaced together, before ShapeChanged, so that it sees a
  // consistent string. Elements that drop out are not deleted here; the caller must keep track of
  // them.
  m_elements = std::move(elements);
  m_closed = closed;
  ShapeChanged();
}

// The element is not taken out of a string that held it before. During a merge it stands in both
// lists until the caller removes it from the other one.
void CurviString_c::Append(CurviElement_c* e) {
  std::vector<CurviElement_c*> elements = m_elements;
  elements.push_back(e);
  PutElements(std::move(elements), m_closed);
  e->PutString(this);
  Rehome();
}

void CurviString_c::Insert(CurviElement_c* e, int index) {
  // An index past the end appends, and a negative one puts the element first.
  index = std::clamp(index, 0, NumElements());
  std::vector<CurviElement_c*> elements = m_elements;
  elements.insert(elements.begin() + index, e);
  PutElements(std::move(elements), m_closed);
  e->PutString(this);
  Rehome();
}

int CurviString_c::IndexOf(const CurviElement_c* e) const {
  const auto it = std::find(m_elements.begin(), m_elements.end(), e);
  return it == m_elements.end() ? -1 : static_cast<int>(it - m_elements.begin());
}

// The m_finishing test keeps a drag that is already ending from being ended again when its own
// work calls back into the editing methods.
void CurviString_c::EndDrag() {
  if (m_drag != nullptr && !m_drag->m_finishing) m_drag->End(true);
}

// Takes the element out without deleting it, so the caller owns it afterwards. The result is null
// if the string does not hold it, the new string if an open string was split, and this string
// otherwise.
CurviString_c* CurviString_c::RemoveElement(CurviElement_c* e) {
  EndDrag();
  const int j = IndexOf(e);
  if (j < 0) return nullptr;
  const auto at = m_elements.begin() + j;
  const int n = NumElements();
  m_update = 1;
  // Either end can go without disturbing the order of the rest. A lone element is covered by j ==
  // n - 1 and leaves an empty string. A closed string is open afterwards.
  if (j == n - 1 || (j == 0 && n >= 2)) {
    std::vector<CurviElement_c*> rest = m_elements;
    rest.erase(rest.begin() + j);
    PutElements(std::move(rest), 0);
    return this;
  }
  if (m_closed == 0) {
    CurviStore* store = CurviStrings();
    CurviString_c* split = store != nullptr ? store->NewCurviStringWithKey() : nullptr;
    // Copied before PutElements replaces the list that the iterator points into.
    const std::vector<CurviElement_c*> after(at + 1, m_elements.end());
    PutElements(std::vector<CurviElement_c*>(m_elements.begin(), at), 0);
    if (split == nullptr) return this;
    // Append also tells each element which string it now belongs to; moving the list alone would
    // leave them pointing at this one.
    for (CurviElement_c* a : after) split->Append(a);
    split->Rehome();
    return split;
  }
  // A closed string stays in one piece: it opens at the gap, and the element after the gap becomes
  // the first. Removing 2 from 0, 1, 2, 3, 4 gives 3, 4, 0, 1.
  std::vector<CurviElement_c*> rotated(at + 1, m_elements.end());
  rotated.insert(rotated.end(), m_elements.begin(), at);
  PutElements(std::move(rotated), 0);
  Rehome();
  return this;
}

namespace {

// Whether p meets the node `at` of an element whose other node is `other`:
// within t of it, and not nearer the other node (an element shorter than
// the tolerance has both nodes within reach of p).
bool Meets(const Point2d& p, const Point2d& at, const Point2d& other, double t) {
  // With a tolerance of 5 and an element from 0 to 2, a point at 0.5 is within reach of both nodes
  // but meets only the one at 0. A point halfway meets both.
  return IsWithinDistance(p, at, t) && std::abs(p - at) <= std::abs(p - other);
}

}  // namespace

// The end of an open string: e's start node (or its end node, e then
// reversed) meets the last end node.
bool CurviString_c::AttachAtEnd(CurviElement_c* e, double t, bool& attached, bool& failed) {
  // The outcome is in attached and failed, as the return value is true on each path. failed means
  // that the nodes met but the element may not move there or its string's conditions clash;
  // neither flag means that nothing met here.
  CurviElement_c* L = m_elements.back();
  CurviString_c* own = e->GetString();
  // An element still held by another string may join only by a node that is an open end of that
  // string; a loose element may use both of its nodes.
  const bool startFree = own == nullptr || own->IsAtStringEnd(e->Node1());
  if (startFree && (IsWithinDistance(e->Node1(), L->Node1(), t) || IsWithinDistance(e->Node1(), L->Node2(), t))) {
    // When the start is nearer the last element's start, nothing is attached here, and the end of
    // e is not tried either. For a string of one element that node is the string's start, which
    // AttachAtStart looks at next.
    if (Meets(e->Node1(), L->Node2(), L->Node1(), t)) {
      Point2d p = L->Node2();
      if (!e->CanMoveStartTo(p, t)) return failed = true;
      // The node takes the exact coordinates of the string's end, not merely a place within t, so
      // that the joined nodes coincide.
      e->PutStartNode(L->Node2());
      // The node has already moved when this fails; undoing that is left to callers that kept the
      // shapes beforehand.
      if (!IsBCCompatible(own)) return failed = true;
      Append(e);
      attached = true;
    }
    return true;
  }
  const bool endFree = own == nullptr || own->IsAtStringEnd(e->Node2());
  if (Meets(e->Node2(), L->Node1(), L->Node2(), t)) return true;
  if (endFree && IsWithinDistance(e->Node2(), L->Node2(), t)) {
    Point2d p = L->Node2();
    if (!e->CanMoveEndTo(p, t)) return failed = true;
    e->PutEndNode(L->Node2());
    if (!IsBCCompatible(own)) return failed = true;
    // Elements run head to tail, so one that meets the string with its end is turned round before
    // it is appended.
    e->Reverse();
    Append(e);
    attached = true;
  }
  return true;
}

// The start of an open string. decided: a node of e met the first start
// node (or the first end node with e's start), and the result holds.
bool CurviString_c::AttachAtStart(CurviElement_c* e, double t, bool attachedAtEnd, bool& decided) {
  CurviElement_c* F = m_elements.front();
  // If AttachAtEnd has just taken e, this is the string itself and e its last element. The node
  // that counts as free is then e's far end, and meeting the first node with it closes the string.
  CurviString_c* own = e->GetString();
  const bool startFree = own == nullptr || own->IsAtStringEnd(e->Node1());
  if (startFree && Meets(e->Node1(), F->Node1(), F->Node2(), t)) {
    decided = true;
    Point2d p = F->Node1();
    if (!e->CanMoveStartTo(p, t)) return attachedAtEnd;
    e->PutStartNode(F->Node1());
    if (!IsBCCompatible(own)) return attachedAtEnd;
    if (attachedAtEnd) {
      // The element is already in the list, so closing only changes the flag; inserting it again
      // would hold it twice.
      PutElements(m_elements, 1);
    } else {
      // Start meets start, so e is turned round to end where the string begins, and then goes in
      // front.
      e->Reverse();
      Insert(e, 0);
    }
    return true;
  }
  if (startFree && IsWithinDistance(e->Node1(), F->Node2(), t)) return attachedAtEnd;
  const bool endFree = own == nullptr || own->IsAtStringEnd(e->Node2());
  if (endFree && Meets(e->Node2(), F->Node1(), F->Node2(), t)) {
    decided = true;
    Point2d p = F->Node1();
    if (!e->CanMoveEndTo(p, t)) return attachedAtEnd;
    e->PutEndNode(F->Node1());
    if (!IsBCCompatible(own)) return attachedAtEnd;
    if (attachedAtEnd) PutElements(m_elements, 1);
    else Insert(e, 0);
    return true;
  }
  return attachedAtEnd;
}

// Not attached: the element's start, else its end, is snapped onto the
// string when it may move there.
bool CurviString_c::SnapElement(CurviElement_c* e, double t) {
  Point2d q;
  // Each path returns false, since snapping moves a node but adds nothing to the string. If the
  // start finds a place it may not move to, the end is not tried and the user gets the message; if
  // neither node is near, nothing is said.
  if (SnapToNode(e->Node1(), q, t)) {
    if (e->CanMoveStartTo(q, t)) {
      e->MoveStartTo(q, t);
      return false;
    }
  } else if (SnapToNode(e->Node2(), q, t)) {
    if (e->CanMoveEndTo(q, t)) {
      e->MoveEndTo(q, t);
      return false;
    }
  } else {
    return false;
  }
  PutPen(12);
  e->Redraw();
  ErrorMessage("Could not attach curvilinear element to string. Adjust the element and try again.");
  return false;
}

bool CurviString_c::AttachElement(CurviElement_c* e, double t) {
  // An empty string takes the first element as it is, with no tolerance or condition tested.
  if (m_elements.empty()) {
    Append(e);
    return true;
  }
  if (m_closed == 0) {
    bool attachedAtEnd = false, failed = false;
    // The end is tried before the start, because AttachAtStart needs to know whether e already
    // hangs on the end: a second meeting then closes the string. A closed string takes no element
    // and goes straight to snapping.
    AttachAtEnd(e, t, attachedAtEnd, failed);
    if (failed) return false;
    bool decided = false;
    const bool result = AttachAtStart(e, t, attachedAtEnd, decided);
    // A start that was met but refused also ends here with false, so the element is not snapped as
    // well.
    if (decided || attachedAtEnd) return result;
  }
  return SnapElement(e, t);
}

namespace {

// Whether the element's nodes are where they were (or only turned round),
// so that its data points stay where they are.
bool SameNodes(const CurviElement_c& e, const Point2d& node1, const Point2d& node2) {
  // Compares exactly, without a tolerance, so even a tiny shift counts as a move and has the
  // points repositioned.
  return (e.Node1() == node1 && e.Node2() == node2) || (e.Node1() == node2 && e.Node2() == node1);
}

}  // namespace

bool CurviString_c::AddElement(CurviElement_c* e, double t, Refusal& refused) {
  // An element that a string holds joins another only by a merge.
  refused = {};
  if (e == nullptr || (e->GetString() != nullptr && e->GetString()->IndexOf(e) >= 0)) return false;
  // Without a data point on the string or the element there is none the
  // engine could ignore, and no condition to refuse: nothing to keep or ask.
  if (e->BCPoints().empty() && NumBCPoints() == 0) return AttachElement(e, t);
  const KeptStrings kept = KeepStrings(this);
  // Kept apart from the string's own state, because e is not yet among its elements and putting
  // the string back would not restore it.
  const CurviElement_c::Kept shape = e->Keep();
  if (!AttachElement(e, t)) return false;
  // The points must follow the moved nodes before the refusal is asked, as the question concerns
  // their final places.
  if (!SameNodes(*e, shape.node1, shape.node2)) e->RepositionBCPoints();
  refused = KeptUnlessRefused(kept);
  if (!refused) return true;
  e->PutBack(shape);
  return false;
}

// The elements of one string and the other join as AttachElement joins
// them; false when the first element would not join.
bool CurviString_c::JoinStrings(CurviString_c* other, double t) {
  if (other == this) {
    if (m_elements.empty()) return false;
    CurviElement_c* last = m_elements.back();
    // Closing is done by taking the last element off and attaching it afresh. With A, B, C, the
    // element C joins behind B, and if its far node also meets the start of A the string closes.
    // If it will not attach, it is appended again so that it is not lost.
    RemoveElement(last);
    if (!AttachElement(last, t)) Append(last);
    return m_closed != 0;
  }
  if (other->m_elements.empty()) return false;
  // Each element joins while it is still the other string's end, so that
  // it counts as a free end there; then it leaves the other string.
  if (AttachElement(other->m_elements.back(), t)) {
    while (!other->m_elements.empty()) {
      other->RemoveElement(other->m_elements.back());
      if (!other->m_elements.empty()) AttachElement(other->m_elements.back(), t);
    }
    return true;
  }
  // A lone element was both back and front and has just been tried.
  if (other->NumElements() < 2) return false;
  if (!AttachElement(other->m_elements.front(), t)) return false;
  while (!other->m_elements.empty()) {
    other->RemoveElement(other->m_elements.front());
    if (!other->m_elements.empty()) AttachElement(other->m_elements.front(), t);
  }
  return true;
}

// Records what an edit may change, so that it can be undone, and what was already wrong, so that
// the edit is blamed only for new trouble. A string merged with itself is kept once.
CurviString_c::KeptStrings CurviString_c::KeepStrings(CurviString_c* other) {
  KeptStrings kept;
  std::vector<CurviString_c*> strings = {this};
  if (other != this) strings.push_back(other);
  // Drags end on all the strings before anything is copied, so that the copy does not hold a shape
  // in the middle of a drag.
  for (CurviString_c* s : strings) s->EndDrag();
  for (CurviString_c* s : strings) {
    kept.strings.push_back({s, s->m_elements, s->m_closed, s->m_update});
    for (CurviElement_c* e : s->m_elements) kept.elements.emplace_back(e, e->Keep());
    const IgnoredPoints ignored = s->IgnoredDataPoints();
    kept.ignored.window.insert(kept.ignored.window.end(), ignored.window.begin(), ignored.window.end());
    kept.ignored.file.insert(kept.ignored.file.end(), ignored.file.begin(), ignored.file.end());
    kept.conditionRefused = kept.conditionRefused || s->ConditionsRefusal();
  }
  return kept;
}

void CurviString_c::PutBackStrings(const KeptStrings& kept) {
  // Shapes go back before the lists, so that ShapeChanged, called by PutElements, sees the old
  // geometry. The update flag comes last, so that the kept value is the one that stays.
  for (const auto& [e, shape] : kept.elements) e->PutBack(shape);
  for (const KeptString& k : kept.strings) {
    k.string->PutElements(k.elements, k.closed);
    k.string->m_update = k.update;
  }
}

// Run after the edit. The first refusal wins, conditions before data points, and puts everything
// back. Conditions are not asked if they were refused before the edit, and points already ignored
// then are passed along so that they can be told from new ones.
Refusal CurviString_c::KeptUnlessRefused(const KeptStrings& kept) {
  Refusal refused;
  for (const KeptString& k : kept.strings)
    if (!refused && !kept.conditionRefused) refused = k.string->ConditionsRefusal();
  for (const KeptString& k : kept.strings)
    if (!refused) refused = k.string->IgnoredDataPointsRefusal(kept.ignored);
  if (refused) PutBackStrings(kept);
  return refused;
}

Refusal CurviString_c::ConditionRefusal(int type) const {
  const bool open = m_closed == 0;
  // Fortran takes its arguments by address, hence the local variable for the flag.
  return RefusalOf(FTRANcuconditionrefusal(&type, &open));
}

// Asks as if the string were closed, whatever it is now, and stops at the first layer that is
// refused. It runs to MaxLayers(), not to the current number of layers.
Refusal CurviString_c::ClosingRefusal() const {
  for (int layer = 1; layer <= MaxLayers(); ++layer) {
    int type = BCType(layer);
    const bool open = false;
    if (Refusal refused = RefusalOf(FTRANcuconditionrefusal(&type, &open))) return refused;
  }
  return {};
}

Refusal CurviString_c::ConditionsRefusal() const { return m_closed == 0 ? Refusal{} : ClosingRefusal(); }

// The order matters: keep, join, move the points, ask, and only then rename. False with an empty
// refusal means that the strings did not meet; an end that was snapped then stays where it was
// put.
bool CurviString_c::MergeStrings(CurviString_c* other, double t, Refusal& refused) {
  refused = {};
  if (other == nullptr) return false;
  const KeptStrings kept = KeepStrings(other);
  // Strings that do not join may still have had an end snapped onto the
  // other: that too is asked.
  const bool joined = JoinStrings(other, t);
  // The points of an element whose nodes the merge moved go with them (an
  // element only turned round keeps them where they are).
  for (const auto& [e, before] : kept.elements)
    if (!SameNodes(*e, before.node1, before.node2)) e->RepositionBCPoints();
  if ((refused = KeptUnlessRefused(kept)) || !joined) return false;
  if (other == this) return true;
  if (CurviStore* store = CurviStrings()) {
    // Both names are read while both strings exist. The other string has given up its elements by
    // now and goes with the empty ones, so callers must not use it after a successful merge.
    Rename(store->MergedStringKey(Name(), other->Name()));
    store->RemoveEmptyCurviStrings();
  }
  return true;
}

// An empty refusal does not prove that the string closed: it is also returned when the ends do not
// meet or the string was closed already.
Refusal CurviString_c::Close(double t) {
  Refusal refused;
  if (m_closed == 0 && MergeStrings(this, t, refused)) return {};
  return refused;
}

// Nodes are numbered from 0 to n. With three open elements, node 2 lies between elements 1 and 2,
// node 0 has nothing before it and node 3 nothing after it. On a closed string nodes 0 and 3 are
// the same place, and both give the last and the first element.
bool CurviString_c::NodeElements(int node, CurviElement_c*& before, CurviElement_c*& after) const {
  const int n = NumElements();
  if (n == 0 || node < 0 || node > n) return false;
  before = node > 0 ? m_elements[static_cast<std::size_t>(node - 1)] : (m_closed != 0 ? m_elements.back() : nullptr);
  after = node < n ? m_elements[static_cast<std::size_t>(node)] : (m_closed != 0 ? m_elements.front() : nullptr);
  return true;
}

bool CurviString_c::CanMoveNode(int node, const Point2d& to, double t) {
  CurviElement_c *before = nullptr, *after = nullptr;
  if (!NodeElements(node, before, after)) return false;
  // The move is tried on the real elements and then undone. Both shapes are kept before either
  // changes, so this holds even when the two are one element.
  const CurviElement_c::Kept b = before != nullptr ? before->Keep() : CurviElement_c::Kept{};
  const CurviElement_c::Kept a = after != nullptr ? after->Keep() : CurviElement_c::Kept{};
  if (before != nullptr) before->PutEndNode(to);
  if (after != nullptr) after->PutStartNode(to);
  // Besides a valid shape, the node must stay clear of each neighbour's other node, or the element
  // would shrink to nothing.
  const bool valid = (before == nullptr || before->IsValidShape(t)) && (after == nullptr || after->IsValidShape(t)) &&
                     (before == nullptr || std::abs(to - before->Node1()) > CurviEpsilon()) &&
                     (after == nullptr || std::abs(to - after->Node2()) > CurviEpsilon());
  if (before != nullptr) before->PutBack(b);
  if (after != nullptr) after->PutBack(a);
  return valid;
}

// An empty refusal also comes back when the node cannot move there, so callers that must tell the
// cases apart ask CanMoveNode first.
Refusal CurviString_c::MoveNode(int node, const Point2d& to, double t) {
  if (!CanMoveNode(node, to, t)) return {};
  CurviElement_c *before = nullptr, *after = nullptr;
  NodeElements(node, before, after);
  const KeptStrings kept = KeepStrings(this);
  if (before != nullptr) before->PutEndNode(to);
  if (after != nullptr) after->PutStartNode(to);
  for (CurviElement_c* e : {before, after})
    if (e != nullptr) e->RepositionBCPoints();
  return KeptUnlessRefused(kept);
}

// Only the anchor changes; the nodes stay, so the neighbours are not touched. A bad index or an
// invalid shape changes nothing and gives an empty refusal.
Refusal CurviString_c::BendElement(int i, const Point2d& anchor, double t) {
  CurviElement_c* e = Element(i);
  if (e == nullptr || !e->TestGeometry(e->Node1(), anchor, e->Node2(), t)) return {};
  const KeptStrings kept = KeepStrings(this);
  e->SetGeometry(e->Node1(), anchor, e->Node2());
  e->RepositionBCPoints();
  return KeptUnlessRefused(kept);
}

void CurviString_c::Rename(const std::string& key) {
  PutName(key);
  Deselect();
  RegisterUpdate();
  Rehome();
}

// ---------------------------------------------------------------------------
// Picking
// ---------------------------------------------------------------------------

bool CurviString_c::FindEndNode(const Point2d& p, Point2d& node, Point2d& anchor, CurviElement_c** end,
                                double t) const {
  // Only an open string has end nodes to find. On false the outputs are left as they were.
  if (m_closed != 0 || m_elements.empty()) return false;
  const CurviElement_c* last = m_elements.back();
  const CurviElement_c* first = m_elements.front();
  const CurviElement_c* found = nullptr;
  // The last node is preferred when both ends are within reach.
  if (IsWithinDistance(p, last->Node2(), t)) {
    node = last->Node2();
    found = last;
  } else if (IsWithinDistance(p, first->Node1(), t)) {
    node = first->Node1();
    found = first;
  }
  if (found == nullptr) return false;
  anchor = found->Anchor();
  if (end != nullptr) *end = const_cast<CurviElement_c*>(found);
  return true;
}

bool CurviString_c::SnapToNode(const Point2d& p, Point2d& q, double t) const {
  Point2d anchor;
  // Tried from the most to the least specific: free ends, then all nodes, then any place on a
  // curve. A point close to both a node and a curve therefore lands on the node.
  if (FindEndNode(p, q, anchor, nullptr, t)) return true;
  if (m_elements.empty()) return false;
  if (IsWithinDistance(p, m_elements.front()->Node1(), t)) {
    q = m_elements.front()->Node1();
    return true;
  }
  for (const CurviElement_c* e : m_elements)
    if (IsWithinDistance(p, e->Node2(), t)) {
      q = e->Node2();
      return true;
    }
  for (CurviElement_c* e : m_elements)
    if (e->IsNear(p, q, t)) return true;
  return false;
}

bool CurviString_c::IsAtStringEnd(const Point2d& p) const {
  if (m_closed != 0 || m_elements.empty()) return false;
  // The fixed tolerance allows for rounding between nodes meant to coincide; it is no picking
  // distance.
  return IsWithinDistance(p, m_elements.front()->Node1(), 1e-5) || IsWithinDistance(p, m_elements.back()->Node2(), 1e-5);
}

bool CurviString_c::IsAtFreeEnd(const Point2d& p, double t) const {
  if (m_elements.empty()) return false;
  const CurviElement_c* first = m_elements.front();
  const CurviElement_c* last = m_elements.back();
  return Meets(p, first->Node1(), first->Node2(), t) || Meets(p, last->Node2(), last->Node1(), t);
}

bool CurviString_c::IsNear(const Point2d& p, Point2d& q, double t) const {
  // The first element in string order wins, not the nearest.
  for (CurviElement_c* e : m_elements)
    if (e->IsNear(p, q, t)) return true;
  return false;
}

bool CurviString_c::AnyElementNear(const Point2d& p, double t) const {
  Point2d q;
  return IsNear(p, q, t);
}

bool CurviString_c::FindElementNear(CurviElement_c*& found, const Point2d& p, double t) const {
  Point2d q;
  // The first pass looks at highlighted elements only, so that one of them wins where elements
  // overlap; the second takes any.
  for (bool highlightedOnly : {true, false})
    for (CurviElement_c* e : m_elements)
      if ((!highlightedOnly || e->IsHighlighted() != 0) && e->IsNear(p, q, t)) {
        found = e;
        return true;
      }
  found = nullptr;
  return false;
}

bool CurviString_c::PickNode(const Point2d& p, Point2d& node, double t, CurviElement_c*& before,
                             CurviElement_c*& after, bool highlightedOnly) const {
  const int n = NumElements();
  // Both neighbours are returned whichever element is hit. At the node between elements 1 and 2,
  // element 1 is found by its end; if only element 2 is highlighted, it is found by its start in
  // the first pass. The pair is the same.
  for (bool onlyHighlighted : {true, false}) {
    if (!onlyHighlighted && highlightedOnly) break;
    for (int i = 0; i < n; ++i) {
      CurviElement_c* e = m_elements[static_cast<std::size_t>(i)];
      if (onlyHighlighted && e->IsHighlighted() == 0) continue;
      if (IsWithinDistance(p, e->Node1(), t)) {
        node = e->Node1();
        after = e;
        before = i > 0 ? m_elements[static_cast<std::size_t>(i - 1)] : (m_closed != 0 ? m_elements.back() : nullptr);
        return true;
      }
      if (IsWithinDistance(p, e->Node2(), t)) {
        node = e->Node2();
        before = e;
        after = i + 1 < n ? m_elements[static_cast<std::size_t>(i + 1)] : (m_closed != 0 ? m_elements.front() : nullptr);
        return true;
      }
    }
  }
  return false;
}

bool CurviString_c::PickMidpoint(const Point2d& p, double t, CurviElement_c*& before, CurviElement_c*& found,
                                 CurviElement_c*& after) const {
  const int n = NumElements();
  for (int i = 0; i < n; ++i) {
    CurviElement_c* e = m_elements[static_cast<std::size_t>(i)];
    // Elements in any other state are passed over, even if p lies on them.
    if (e->State() != 3 || !IsWithinDistance(p, e->CurveMidpoint(), t)) continue;
    found = e;
    before = i > 0 ? m_elements[static_cast<std::size_t>(i - 1)] : (m_closed != 0 ? m_elements.back() : nullptr);
    after = i + 1 < n ? m_elements[static_cast<std::size_t>(i + 1)] : (m_closed != 0 ? m_elements.front() : nullptr);
    return true;
  }
  return false;
}

bool CurviString_c::SnapToNodePreferHighlighted(const Point2d& p, Point2d& node, double t) const {
  for (bool onlyHighlighted : {true, false})
    for (const CurviElement_c* e : m_elements) {
      if (onlyHighlighted && e->IsHighlighted() == 0) continue;
      // Nodes of a highlighted element win over nodes of others that come earlier in the string.
      for (const Point2d& z : {e->Node1(), e->Node2()})
        if (IsWithinDistance(p, z, t)) {
          node = z;
          return true;
        }
    }
  return false;
}

bool CurviString_c::TouchesHighlightedEnd(const CurviElement_c* e, double t) const {
  if (m_elements.empty()) return false;
  for (const CurviElement_c* end : {m_elements.back(), m_elements.front()}) {
    if (end->IsHighlighted() == 0) continue;
    // Both nodes of the end element count, also the one where it joins the rest of the string.
    for (const Point2d& a : {e->Node1(), e->Node2()})
      for (const Point2d& b : {end->Node1(), end->Node2()})
        if (IsWithinDistance(a, b, t)) return true;
  }
  return false;
}

namespace {
int CurrentLayer() {
  const Values_c* values = TheValues();
  return values != nullptr ? values->Layer() : 1;
}
}  // namespace

CU_c* CurviString_c::FindBCPointAt(const Point2d& p, double t) const {
  const int layer = CurrentLayer();
  Point2d q;
  // The element's highlight outranks the point's: a plain point on a highlighted element is found
  // before a highlighted point on a plain one. Only points in the current layer count.
  for (bool highlightedElements : {true, false})
    for (CurviElement_c* e : m_elements) {
      if ((highlightedElements && e->IsHighlighted() == 0) || !e->IsNear(p, q, t)) continue;
      for (bool highlightedPoints : {true, false})
        for (CU_c* point : e->BCPoints())
          if (point->Layer() == layer && (!highlightedPoints || point->IsHighlighted() != 0) && point->IsNear(p, t))
            return point;
    }
  return nullptr;
}

std::vector<CU_c*> CurviString_c::CollectBCPointsNear(const Point2d& p, double t, bool highlightedOnly) const {
  const int layer = CurrentLayer();
  std::vector<CU_c*> out;
  Point2d q;
  for (CurviElement_c* e : m_elements) {
    // Points are looked at only on elements that pass near p.
    if (!e->IsNear(p, q, t)) continue;
    for (CU_c* point : e->BCPoints())
      if (point->Layer() == layer && (!highlightedOnly || point->IsHighlighted() != 0) && point->IsNear(p, t))
        out.push_back(point);
  }
  return out;
}

bool CurviString_c::HighlightElementAt(const Point2d& p, double t) {
  Point2d q;
  for (CurviElement_c* e : m_elements)
    if (e->IsNear(p, q, t)) {
      // A second pick at the same place clears the highlight again, and only the first element in
      // reach is changed.
      e->ToggleHighlight();
      e->RedrawSelectionState();
      return true;
    }
  return false;
}

bool CurviString_c::HighlightBCPointAt(const Point2d& p, double t) {
  const int layer = CurrentLayer();
  Point2d q;
  for (CurviElement_c* e : m_elements) {
    if (!e->IsNear(p, q, t)) continue;
    for (CU_c* point : e->BCPoints())
      if (point->Layer() == layer && point->IsNear(p, t)) {
        point->ToggleHighlight();
        point->RedrawSelectionState();
        return true;
      }
  }
  return false;
}

std::vector<CU_c*> CurviString_c::BCPointsOnHighlightedElementsNear(const Point2d& p, double t) const {
  const int layer = CurrentLayer();
  std::vector<CU_c*> out;
  Point2d q;
  for (CurviElement_c* e : m_elements) {
    if (e->IsHighlighted() == 0 || !e->IsNear(p, q, t)) continue;
    for (CU_c* point : e->BCPoints())
      if (point->Layer() == layer && point->IsNear(p, t)) out.push_back(point);
  }
  return out;
}

// Only points in the given layer are asked; plain points in other layers do not matter. A string
// without elements counts as selected.
bool CurviString_c::IsWhollySelected(int layer) const {
  for (const CurviElement_c* e : m_elements) {
    if (e->IsHighlighted() == 0) return false;
    for (const CU_c* p : e->BCPoints())
      if (p->Layer() == layer && p->IsHighlighted() == 0) return false;
  }
  return true;
}

void CurviString_c::UnhighlightAll() {
  for (CurviElement_c* e : m_elements) {
    // Done for each element, as points can be highlighted on an element that is not.
    e->UnhighlightBCPoints();
    if (e->IsHighlighted() != 0) e->ToggleHighlight();
  }
}

void CurviString_c::DeleteHighlightedBCPoints() {
  for (CurviElement_c* e : m_elements) {
    // Walks a copy, so that the loop stays valid if deleting a point changes the element's own
    // list.
    std::vector<CU_c*> points = e->BCPoints();
    for (auto it = points.rbegin(); it != points.rend(); ++it)
      if ((*it)->IsHighlighted() != 0) delete *it;
  }
}

// Removing an inner element of an open string splits it: the elements
// after it go to a new string, whose highlighted elements go in turn.
void CurviString_c::DeleteHighlightedElements() {
  for (int i = NumElements() - 1; i >= 0; --i) {
    if (i >= NumElements()) continue;
    CurviElement_c* e = m_elements[static_cast<std::size_t>(i)];
    if (e->IsHighlighted() == 0) continue;
    // Taken out of the list before it is deleted, so that the string does not hold a dangling
    // pointer.
    CurviString_c* rest = RemoveElement(e);
    delete e;
    if (rest != nullptr && rest != this) rest->DeleteHighlightedElements();
  }
  Rehome();
}

void CurviString_c::DrawHighlighted() {
  for (CurviElement_c* e : m_elements)
    if (e->IsHighlighted() != 0) {
      e->Draw();
      e->DrawNodes();
    }
  // Covers all elements, so highlighted points show on plain elements too, and comes last so that
  // no curve hides them.
  for (CurviElement_c* e : m_elements) e->DrawHighlightedBCPoints();
}

}  // namespace aem
