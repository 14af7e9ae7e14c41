// The steps of the curvilinear tools that shape elements: the "+S" tool's
// placing of a new element on no string, and the "S" tool's drag of a
// string's node or handle, which the engine is asked about at its end.
#include <algorithm>
#include <cmath>

#include "gui/GraphicsWindow.h"
#include "gui/model/CurviStrings.h"

namespace aem {

// ---------------------------------------------------------------------------
// Placing a new element
// ---------------------------------------------------------------------------

CurviPlacing_c::CurviPlacing_c(const Point2d& start) : m_element(std::make_unique<CurviElement_c>(start)) {}

void CurviPlacing_c::PutAnchor(const Point2d& p) {
  if (m_element != nullptr) m_element->PutAnchor(p);
}

bool CurviPlacing_c::MoveEndTo(Point2d& p, double t) {
  if (m_element == nullptr || !m_element->CanMoveEndTo(p, t)) return false;
  m_element->MoveEndTo(p, t);
  return true;
}

bool CurviPlacing_c::PutEndNode(const Point2d& p, double t) {
  Point2d moved = p;
  if (m_element == nullptr || !m_element->CanMoveEndTo(moved, t) || moved != p) return false;
  m_element->PutEndNode(p);
  return true;
}

// ---------------------------------------------------------------------------
// The drag of a string's node or handle
// ---------------------------------------------------------------------------

std::unique_ptr<CurviDrag_c> CurviDrag_c::Start(CurviElement_c* before, CurviElement_c* handle,
                                                CurviElement_c* after) {
  CurviString_c* string = nullptr;
  for (const CurviElement_c* e : {before, handle, after})
    if (e != nullptr && string == nullptr) string = e->GetString();
  if (string == nullptr) return nullptr;
  for (const CurviElement_c* e : {before, handle, after})
    if (e != nullptr && string->IndexOf(e) < 0) return nullptr;
  return std::unique_ptr<CurviDrag_c>(new CurviDrag_c(string, before, handle, after));
}

CurviDrag_c::CurviDrag_c(CurviString_c* string, CurviElement_c* before, CurviElement_c* handle,
                         CurviElement_c* after)
    : m_string(string), m_elements{before, handle, after} {
  for (int i = 0; i < 3; ++i) m_serials[i] = m_elements[i] != nullptr ? m_elements[i]->Serial() : 0;
  // Keeping the string ends a drag of it that never ended.
  m_kept = m_string->KeepStrings(m_string);
  m_string->m_drag = this;
  for (CurviElement_c* e : m_elements)
    if (e != nullptr) e->AEMObject_c::Select();
}

CurviDrag_c::~CurviDrag_c() { End(true); }

namespace {

// The elements a drag held leave the selection, their update registered.
void LetGo(CurviElement_c* const (&held)[3]) {
  for (CurviElement_c* e : held)
    if (e != nullptr) {
      e->RegisterUpdate();
      e->AEMObject_c::Deselect();
    }
  ModelDrawingChanged();
}

}  // namespace

void CurviDrag_c::End(bool putBack) {
  if (m_string == nullptr) return;
  CurviElement_c* const held[] = {Held(0), Held(1), Held(2)};
  if (putBack) CurviString_c::PutBackStrings(m_kept);
  Forget();
  LetGo(held);
}

void CurviDrag_c::Forget() {
  if (m_string != nullptr && m_string->m_drag == this) m_string->m_drag = nullptr;
  m_string = nullptr;
  std::fill(std::begin(m_elements), std::end(m_elements), nullptr);
}

CurviElement_c* CurviDrag_c::Held(int i) const {
  CurviElement_c* e = m_elements[i];
  if (m_string == nullptr || e == nullptr || m_string->IndexOf(e) < 0) return nullptr;
  return e->Serial() == m_serials[i] ? e : nullptr;
}

// Placing a point by its share of the element's length walks the curve in
// steps, which moves it by up to a step: an element the drag left as the
// press found it keeps its points exactly where they were.
void CurviDrag_c::Reposition() {
  for (int i = 0; i < 3; ++i) {
    CurviElement_c* e = Held(i);
    if (e == nullptr) continue;
    const auto kept = std::find_if(m_kept.elements.begin(), m_kept.elements.end(),
                                   [e](const auto& entry) { return entry.first == e; });
    if (kept != m_kept.elements.end() && e->HasShapeOf(kept->second) && e->BCPoints() == kept->second.points)
      e->PutBackPlaces(kept->second);
    else
      e->RepositionBCPoints();
  }
}

bool CurviDrag_c::DragNode(const Point2d& from, const Point2d& q, bool keepTangent, double t) {
  CurviElement_c* before = Before();
  CurviElement_c* after = After();
  bool moved = false;
  if (before != nullptr && after != nullptr) {
    if (keepTangent) {
      const Point2d aBefore = before->Anchor(), aAfter = after->Anchor();
      if (before->CanMoveEndAlong(from, q, aAfter, true, t) && after->CanMoveStartAlong(from, q, aBefore, true, t)) {
        before->MoveEndAlong(from, q, aAfter, t);
        after->MoveStartAlong(from, q, aBefore, t);
        moved = true;
      }
    } else if (Point2d joint = q; before->AgreeJoint(after, joint, t)) {
      before->MoveEndTo(joint, t);
      after->MoveStartTo(joint, t);
      moved = true;
    }
  } else if (Point2d end = q; before != nullptr && before->CanMoveEndTo(end, t)) {
    before->MoveEndTo(end, t);
    moved = true;
  } else if (Point2d start = q; after != nullptr && after->CanMoveStartTo(start, t)) {
    after->MoveStartTo(start, t);
    moved = true;
  }
  Reposition();
  return moved;
}

bool CurviDrag_c::DragHandle(const Point2d& q, double t) {
  CurviElement_c* e = Handle();
  if (e == nullptr || std::abs(q - e->CurveMidpoint()) > 5 * t) return false;
  CurviElement_c* before = Before();
  CurviElement_c* after = After();
  const Point2d p1 = before != nullptr ? before->Node1() : Point2d(), a1 = before != nullptr ? before->Anchor() : Point2d();
  const Point2d a2 = after != nullptr ? after->Anchor() : Point2d(), p2 = after != nullptr ? after->Node2() : Point2d();
  Point2d z1, A, z2;
  if (!e->SolveMidpointDrag(q, before != nullptr ? &p1 : nullptr, before != nullptr ? &a1 : nullptr, z1, A, z2,
                            after != nullptr ? &a2 : nullptr, after != nullptr ? &p2 : nullptr, t))
    return false;
  Point2d end = z1, start = z2;
  if (before != nullptr && !before->CanMoveEndTo(end, t)) return false;
  if (after != nullptr && !after->CanMoveStartTo(start, t)) return false;
  if (!e->TestGeometry(z1, A, z2, t)) return false;
  e->SetGeometry(z1, A, z2);
  if (before != nullptr) before->PutEndNode(z1);
  if (after != nullptr) after->PutStartNode(z2);
  Reposition();
  return true;
}

Refusal CurviDrag_c::Finish(const std::function<Refusal()>& then) {
  if (m_string == nullptr) return {};
  Reposition();
  // The join that goes on from the drag may take the elements to other
  // strings: they are let go as they were held.
  CurviElement_c* const held[] = {Held(0), Held(1), Held(2)};
  Refusal refused = m_string->KeptUnlessRefused(m_kept);
  if (!refused && then) {
    // What goes on from the drag puts back what it changed when it is
    // refused; the string, should it have gone meanwhile, was joined.
    m_finishing = true;
    refused = then();
    m_finishing = false;
    if (refused && m_string != nullptr) CurviString_c::PutBackStrings(m_kept);
  }
  Forget();
  LetGo(held);
  return refused;
}

}  // namespace aem
