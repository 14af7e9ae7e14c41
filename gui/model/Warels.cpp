// The well-area elements: the element class, the given-strength well's
// chain operations, the family's transfer to and from the engine, its
// checks, drawing, deletion and model-file blocks.
#include "gui/model/Warels.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "gui/GraphicsWindow.h"
#include "gui/PolygonArray.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Misc.h"
#include "gui/model/ModelKey.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/Polygons.h"
#include "gui/model/Wells.h"

namespace aem {

namespace {

void Error(const char* text) { UserMessage(text, "Error", false, true, true); }

void PutPen(int pen) {
  if (GraphicsWindow* w = TheGraphicsWindow()) w->PutPen(pen);
}

// Layer 1, top side, stands in when there is no values object, so callers need no null check.
LayerState CurrentSide() {
  const Values_c* v = TheValues();
  return v != nullptr ? LayerState{v->Layer(), v->TopBoundary(), 0} : LayerState{1, 1, 0};
}

bool Selected(const AEMObject_c* object) {
  const ArrayContainer_c* c = TheArrayContainer();
  return c != nullptr && object != nullptr && c->IsSelected(object);
}

// The boundary of a layer's side: the layer for its top, the layer + 1 for
// its bottom.
int BoundaryOf(int layer, int isTop) { return isTop != 0 ? layer : layer + 1; }

// The engine's number of a polygon (1-based, counting only the polygons
// the engine's store holds); 0 when it has none.
int EngineNumberOf(const ArrayContainer_c& c, const PolygonBase_c* polygon) {
  if (polygon == nullptr) return 0;
  // The search runs to the larger of the two counts, so every number the numbering table can hold
  // is tried even when it is longer than the polygon list.
  const int last = std::max(NumPolygons(c), static_cast<int>(Polygons(c).m_engineNumbers.size()));
  for (int n = 1; n <= last; ++n)
    if (PolygonOfEngineNumber(c, n) == polygon) return n;
  return 0;
}

// The aquitard resistance at the point on the top element's own boundary
// (the boundary is what the lookup takes, not the side flag) is not
// positive: the system is confined.
bool ConfinedAt(const Warel_c& top, const Point2d& wellPosition) {
  const int layer = top.Layer(), boundary = top.Boundary();
  const double unused = 0.0;
  return FTRANatrresat(&layer, &boundary, Doubles(wellPosition), &unused) <= 0.0;
}

// The size rules of a system whose top element is top (the confinement
// judged as the caller says): false, with the message, when one more
// element does not fit.
bool SizeAllows(Warel_c* top, bool confined, int report) {
  // The size is the span of boundaries, not a count of elements, so gaps take up room: a chain on
  // 3 and 5 has n = 3. With a maximum of 10, a semi-confined system may still grow at n = 9 and
  // reach 10. A confined one is refused at n = 9, since 9 + 1 >= 10, and so ends at 9.
  const int n = top->Last()->Boundary() - top->Boundary() + 1;
  const int m = FTRANwamaxsystem();
  char text[200];
  if (n >= m) {
    std::snprintf(text, sizeof text, "Each semi-confined system of well-area elements may have only %d warels.", m);
  } else if (confined && n + 1 >= m) {
    std::snprintf(text, sizeof text, "Each confined system of well-area elements may have only %d warels.", m - 1);
  } else {
    return true;
  }
  if (report == 1) Error(text);
  return false;
}

constexpr const char* kEndsOnly =
    "New warels must be added to either the boundary above the top warel or the boundary below the bottom warel.";

// The callback gets a modifiable well even though the container is const. The checks and
// selections below rely on that.
template <class F>
void EachGivenWell(const ArrayContainer_c& c, F f) {
  const auto& list = Wells(c).given.all;
  for (int i = 0; i < list.Count(); ++i) f(list[i]);
}

}  // namespace

// ---------------------------------------------------------------------------
// Warel_c
// ---------------------------------------------------------------------------

Warel_c::Warel_c() { m_layer = 0; }

// Deleting the middle of a chain on 3, 4, 5 joins 3 directly to 5, which CountWarelGaps then
// reports as a gap. The links are repaired here, so callers may delete any element without
// preparing the chain.
Warel_c::~Warel_c() {
  GivenWell_c* well = Well();
  if (m_prev != nullptr) {
    m_prev->m_next = m_next;
    m_prev->MarkForUpdate();
  }
  if (m_next != nullptr) {
    m_next->m_prev = m_prev;
    m_next->MarkForUpdate();
  }
  // Only the top element carries m_well, so this branch runs for the top alone. The lower
  // neighbour takes over both directions of the link; with no neighbour the well is left with a
  // null chain, which is what ends the loop in DeleteWarels.
  if (m_well != nullptr) {
    m_well->m_firstWarel = m_next;
    if (m_next != nullptr) m_next->m_well = m_well;
  }
  if (ArrayContainer_c* c = TheArrayContainer(); c != nullptr && c->IsSelected(this)) c->Deselect(this);
  MarkForUpdate();
  // An element that was never attached, such as one its well refused, has no well and causes no
  // redraw.
  if (well != nullptr) ModelDrawingChanged();
}

Warel_c* Warel_c::First() {
  Warel_c* e = this;
  while (e->m_prev != nullptr) e = e->m_prev;
  return e;
}

Warel_c* Warel_c::Last() {
  Warel_c* e = this;
  while (e->m_next != nullptr) e = e->m_next;
  return e;
}

// Lower elements hold a null m_well, so the well is reached by walking up to the top element. The
// result is null for an element not attached to a well.
GivenWell_c* Warel_c::Well() { return First()->m_well; }

// Boundaries are compared, not layer and side: the bottom of layer 2 and the top of layer 3 are
// both boundary 3 and find the same element. Elements above this one are not searched, so call it
// on the top element to cover the whole chain.
Warel_c* Warel_c::OnBoundary(int layer, int isTop) {
  const int b = BoundaryOf(layer, isTop);
  for (Warel_c* e = this; e != nullptr; e = e->m_next)
    if (e->Boundary() == b) return e;
  return nullptr;
}

// Confinement belongs to the system: whichever element is asked, the top element's boundary
// decides. Without a well there is no point to look up, and the answer is false.
bool Warel_c::IsConfined() {
  GivenWell_c* well = Well();
  return well != nullptr && ConfinedAt(*First(), well->Position());
}

// Must start at the top element to give a complete entry, because the layer, polygon and well
// lines are written only when there is no upper neighbour. A chain on boundaries 3 and 4 gives
// those head lines, a polygon and boundary pair for 3, another for 4, and one closing return from
// the last element.
void Warel_c::Write(std::FILE* file) {
  GivenWell_c* well = Well();
  if (well == nullptr) return;
  const char* key = m_polygon != nullptr ? m_polygon->Name() : "";
  if (m_prev == nullptr) {
    std::fprintf(file, "  layer %d\n  polygon %s\n  well\n", well->Layer(), key);
    well->Write(file);
  }
  std::fprintf(file, "    polygon %s\n    boundary %d\n", key, Boundary());
  if (m_next != nullptr) m_next->Write(file);
  else std::fputs("    return\n", file);
}

void Warel_c::Draw() {
  if (GivenWell_c* well = Well()) DrawEndCircle(well->Position().real(), well->Position().imag());
}

// Selection outranks highlighting: an element that is both is drawn with the selection pen.
void Warel_c::DrawSelectionState() {
  if (IsSelected()) PutPen(12);
  else if (IsHighlighted() != 0) PutPen(5);
  else PutPen(10);
  Draw();
}

void Warel_c::Rehome() {
  if (GivenWell_c* well = Well()) well->Rehome();
}

void Warel_c::RemoveFromContainer() {
  if (GivenWell_c* well = Well()) well->RemoveFromContainer();
}

bool Warel_c::IsInside(const PolygonBase_c* polygon) const {
  // The base class version is named explicitly; a virtual call would enter this same override
  // again on the first element and never finish.
  for (const Warel_c* e = this; e != nullptr; e = e->m_next)
    if (!e->PolyElement_c::IsInside(polygon)) return false;
  return true;
}

// One element that does not touch the polygon makes the answer false for the whole chain. As in
// IsInside, the explicit base call keeps the walk from re-entering itself.
bool Warel_c::Touches(const PolygonBase_c* polygon) const {
  for (const Warel_c* e = this; e != nullptr; e = e->m_next)
    if (!e->PolyElement_c::Touches(polygon)) return false;
  return true;
}

// An element on boundary 3 counts as on the bottom of layer 2 and on the top of layer 3 alike.
bool Warel_c::IsOnLayer(int layer, int isTop) const { return Boundary() == BoundaryOf(layer, isTop); }

bool Warel_c::IsNear(const Point2d& point, double tolerance) const {
  // The cast is needed only because Well() is not a const method; the walk changes nothing.
  const GivenWell_c* well = const_cast<Warel_c*>(this)->Well();
  return well != nullptr && well->IsNear(point, tolerance);
}

void Warel_c::PutPolygon(PolygonBase_c* polygon, const ModelKey& key) {
  // Putting the same polygon again neither reattaches the element nor marks it for another
  // transfer.
  if (polygon == m_polygon) return;
  AttachToPolygon(polygon, key);
  MarkForUpdate();
}

void Warel_c::PutIsTop(int isTop) {
  if (isTop == m_isTop) return;
  m_isTop = isTop;
  MarkForUpdate();
}

// Call this on the top element. The calls run down the chain, handing over one boundary each, and
// the last element hands over the well through AddWarelSystemToNUVEK, so the engine has every
// boundary before it gets the well. Only the top passes reset 1; starting lower would send part of
// a system with no reset.
void Warel_c::ToNUVEK() {
  GivenWell_c* well = Well();
  const ArrayContainer_c* c = TheArrayContainer();
  if (well == nullptr || c == nullptr) return;
  const bool top = m_prev == nullptr;
  // The polygon goes over by its engine number, which is 0 when the element has no polygon or the
  // engine does not hold it.
  const int reset = top ? 1 : 0, boundary = Boundary(), polygon = EngineNumberOf(*c, m_polygon);
  const Point2d at = well->Position();
  const double unused = 0.0;
  // The top element of a semi-confined system leaks through the resistance
  // layer on its boundary; every other through the leaky bed above it.
  const double resistance = top && !IsConfined() ? FTRANatrresat(&m_layer, &boundary, Doubles(at), &unused)
                                                 : FTRANatlresat(&boundary, &boundary, Doubles(at), &unused);
  FTRANwaguisetbnd(&reset, &boundary, &polygon, &resistance);
  m_update = 0;
  if (m_next != nullptr) m_next->ToNUVEK();
  else well->AddWarelSystemToNUVEK();
}

// Must be called on the top element, since m_well is used without a test. With the top on boundary
// 3, an element on 2 joins and one on 1 is refused with the message. One on 3 or lower down
// returns 0 silently, which lets AddWarel go on to LinkBelow.
int Warel_c::LinkAbove(Warel_c* e, int report) {
  if (m_prev == e) return 1;
  const int b = e->Boundary(), own = Boundary();
  if (b <= own - 2) {
    if (report == 1) Error(kEndsOnly);
    return 0;
  }
  if (b != own - 1) return 0;
  const Point2d at = m_well->Position();
  // Confinement is judged at the new element's boundary, because it becomes the top of the system,
  // while the size is that of the chain as it stands.
  if (!SizeAllows(this, ConfinedAt(*e, at), report)) return 0;
  const ArrayContainer_c* c = TheArrayContainer();
  // Once it has an upper neighbour, the present top no longer leaks through the resistance layer:
  // ToNUVEK then takes its resistance from the leaky bed above it. That bed, own - 1, must
  // therefore have leaky aquitard data at the well.
  if (c == nullptr || !PolygonAtPointHas(*c, "Leaky AT", at, own - 1, 0)) {
    if (report == 1) {
      char text[200];
      std::snprintf(text, sizeof text,
                    "The top well-area element attached to this well uses resistance AT for resistance elements.\n%s",
                    "Please add a resistance AT for leaky elements to the boundary below the current boundary.");
      Error(text);
    }
    return 0;
  }
  // The well moves to the new top and is cleared here, which keeps the rule that exactly one
  // element of a chain, the top, holds the well. Well() and the destructor depend on it.
  e->m_well = m_well;
  m_well->m_firstWarel = e;
  m_well = nullptr;
  e->m_next = this;
  m_prev = e;
  e->MarkForUpdate();
  MarkForUpdate();
  return 1;
}

// A system holds one element per boundary: an element on a boundary the
// chain already covers is refused.
int Warel_c::LinkBelow(Warel_c* e, int report) {
  const int b = e->Boundary();
  // Walks down to the element just above the wanted boundary. In a chain on 3, 4, 6 an element on
  // 5 goes in between 4 and 6, one on 7 extends the bottom, and one on 4 is refused because its
  // place is taken.
  for (Warel_c* c = this; c != nullptr;) {
    Warel_c* x = c->m_next;
    if (x == e) return 1;
    if (b == c->Boundary() + 1) {
      if (x != nullptr && x->Boundary() == b) return 0;
      // The size is checked only when the chain gets longer. Filling a gap leaves the span from
      // top to bottom unchanged, and that span is what SizeAllows measures.
      if (x == nullptr && !SizeAllows(First(), IsConfined(), report)) return 0;
      e->m_prev = c;
      e->m_next = x;
      c->m_next = e;
      if (x != nullptr) {
        x->m_prev = e;
        x->MarkForUpdate();
      }
      c->MarkForUpdate();
      e->MarkForUpdate();
      return 1;
    }
    if (x == nullptr) {
      // With the bottom on 5, an element on 7 or beyond would leave a hole, so it is refused with
      // the message. One above the chain is refused here in silence, as LinkAbove has already
      // reported it.
      if (b >= c->Boundary() + 2 && report == 1) Error(kEndsOnly);
      return 0;
    }
    // The wanted boundary lies above the next element but not directly below this one, as with 5
    // in a chain on 3 and 6, so no later position can fit it.
    if (b <= x->Boundary()) return 0;
    c = x;
  }
  return 0;
}

// On false the element is still the caller's to delete. On true the well's chain owns it, even if
// a later element of the same system could not be added.
bool Warel_c::ReadFromEngine(ArrayContainer_c& container, int n) {
  int k = 1, boundary = 0, wellLayer = 0, polygon = 0;
  Point2d at;
  double strength = 0.0, radius = 0.0;
  if (!FTRANwagetelement(&n, &k, &boundary, &wellLayer, Doubles(at), &strength, &radius, &polygon)) {
    char text[200];
    std::snprintf(text, sizeof text, "Could not retrieve warel %d", n);
    Error(text);
    return false;
  }
  // The engine names no well directly; it is found by its layer, place, strength and radius
  // together.
  GivenWell_c* well = FindGivenWell(container, wellLayer, at, strength, radius);
  // A well holds one system: a second one naming it is not attached.
  if (well == nullptr || well->HasWarels()) return false;
  // The well-area module keeps the well's place and values in double
  // precision, the well table in single: the well takes the doubles of its
  // floats.
  const auto same = [](double a, double b) { return static_cast<float>(a) == static_cast<float>(b); };
  if (same(at.real(), well->m_position.real()) && same(at.imag(), well->m_position.imag())) well->m_position = at;
  if (same(strength, well->m_strength)) well->m_strength = strength;
  if (same(radius, well->m_radius)) well->m_radius = radius;
  // The engine's boundary number is stored as a layer with the top side, because the top of layer
  // n is boundary n. The further elements below are stored the same way.
  m_layer = boundary;
  m_isTop = 1;
  PutPolygon(PolygonOfEngineNumber(container, polygon), ModelKey());
  // The top element is linked directly, without AddWarel's test that it lies next to the well's
  // layer. The further elements do go through AddWarel and its checks.
  well->m_firstWarel = this;
  m_well = well;
  MarkForUpdate();
  // The engine's refusal of the next k ends the system. An element the well refuses is freed, and
  // the rest of that system is not read.
  for (k = 2; FTRANwagetelement(&n, &k, &boundary, &wellLayer, Doubles(at), &strength, &radius, &polygon); ++k) {
    Warel_c* e = NewWarel();
    if (e == nullptr) break;
    e->m_layer = boundary;
    e->PutIsTop(1);
    e->PutPolygon(PolygonOfEngineNumber(container, polygon), ModelKey());
    if (well->AddWarel(e, 1) == 0) {
      delete e;
      break;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// The given-strength well's chain
// ---------------------------------------------------------------------------

GivenWell_c::~GivenWell_c() { DeleteWarels(); }

// The element selected along with the well is the one on the shown side of the well's own layer,
// not of the shown layer. For a well in layer 3 that is boundary 3 with the top side shown and
// boundary 4 with the bottom side.
void GivenWell_c::Select() {
  Well_c::Select();
  if (Warel_c* e = WarelOnBoundary(m_layer, CurrentSide().top)) {
    if (ArrayContainer_c* c = TheArrayContainer()) {
      c->Select(e);
      c->Select(e->Polygon());
    }
  }
}

// The side is read again here, so the element released is the one on the side shown now.
void GivenWell_c::Deselect() {
  Well_c::Deselect();
  if (Warel_c* e = WarelOnBoundary(m_layer, CurrentSide().top)) {
    if (ArrayContainer_c* c = TheArrayContainer()) {
      c->Deselect(e);
      c->Deselect(e->Polygon());
    }
  }
}

// When the well has a chain, the polygons of its elements decide and the well's own test is not
// used.
bool GivenWell_c::IsInside(const PolygonBase_c* polygon) const {
  return m_firstWarel != nullptr ? m_firstWarel->IsInside(polygon) : Well_c::IsInside(polygon);
}

bool GivenWell_c::Touches(const PolygonBase_c* polygon) const {
  return m_firstWarel != nullptr ? m_firstWarel->Touches(polygon) : Well_c::Touches(polygon);
}

bool GivenWell_c::WarelsSelected() const { return m_firstWarel != nullptr && Selected(m_firstWarel); }

// Counts the boundaries spanned, so a chain on 3 and 5 gives 3. A system whose well or top element
// is selected counts as 0.
int GivenWell_c::NumWarels() const {
  if (m_firstWarel == nullptr || Selected(this) || Selected(m_firstWarel)) return 0;
  return m_firstWarel->Last()->Boundary() - m_firstWarel->Boundary() + 1;
}

void GivenWell_c::SelectWarels() {
  if (ArrayContainer_c* c = TheArrayContainer())
    for (Warel_c* e = m_firstWarel; e != nullptr; e = e->Next()) c->Select(e);
}

void GivenWell_c::DeselectWarels() {
  if (ArrayContainer_c* c = TheArrayContainer())
    for (Warel_c* e = m_firstWarel; e != nullptr; e = e->Next()) c->Deselect(e);
}

void GivenWell_c::UnhighlightWarels() {
  for (Warel_c* e = m_firstWarel; e != nullptr; e = e->Next())
    if (e->IsHighlighted() != 0) e->ToggleHighlight();
}

void GivenWell_c::HighlightWarels() {
  for (Warel_c* e = m_firstWarel; e != nullptr; e = e->Next())
    if (e->IsHighlighted() == 0) e->ToggleHighlight();
  DrawHighlightedWarels();
}

// The next element is fetched before the delete, since the current one is gone afterwards.
// Deleting the top moves m_firstWarel on in the destructor, and the elements that stay are joined
// even across a gap.
void GivenWell_c::DeleteHighlightedWarelsOfWell() {
  for (Warel_c* e = m_firstWarel; e != nullptr;) {
    Warel_c* next = e->Next();
    if (e->IsHighlighted() != 0) delete e;
    e = next;
  }
}

// Deletes from the bottom up. Each destructor detaches its element, and deleting the top as the
// last one sets m_firstWarel to null, which ends the loop.
void GivenWell_c::DeleteWarels() {
  while (m_firstWarel != nullptr) delete m_firstWarel->Last();
}

void GivenWell_c::DrawHighlightedWarels() {
  for (Warel_c* e = m_firstWarel; e != nullptr; e = e->Next())
    if (e->IsHighlighted() != 0) e->Draw();
}

// True for a well with no elements, so callers test HasWarels first where that matters.
bool GivenWell_c::AllWarelsHighlighted() const {
  for (const Warel_c* e = m_firstWarel; e != nullptr; e = e->Next())
    if (e->IsHighlighted() == 0) return false;
  return true;
}

bool GivenWell_c::AnyWarelHighlighted() const {
  for (const Warel_c* e = m_firstWarel; e != nullptr; e = e->Next())
    if (e->IsHighlighted() != 0) return true;
  return false;
}

Warel_c* GivenWell_c::WarelOnBoundary(int layer, int isTop) const {
  return m_firstWarel != nullptr ? m_firstWarel->OnBoundary(layer, isTop) : nullptr;
}

PolygonBase_c* GivenWell_c::WarelPolygonOnBoundary(int layer, int isTop) const {
  const Warel_c* e = WarelOnBoundary(layer, isTop);
  return e != nullptr ? e->Polygon() : nullptr;
}

void GivenWell_c::DrawWarelOnBoundary(int layer, int isTop) const {
  if (Warel_c* e = WarelOnBoundary(layer, isTop)) e->Draw();
}

bool GivenWell_c::ToggleWarelOnBoundary(int layer, int isTop) {
  Warel_c* e = WarelOnBoundary(layer, isTop);
  if (e == nullptr) return false;
  e->ToggleHighlight();
  e->RedrawSelectionState();
  return true;
}

// A selected top element holds back the whole system. This is how chains that CheckWarelSequences
// found faulty, and therefore selected, are kept from the engine.
void GivenWell_c::SendWarels() {
  if (m_firstWarel != nullptr && !Selected(m_firstWarel)) m_firstWarel->ToNUVEK();
}

void GivenWell_c::AddWarelSystemToNUVEK() {
  if (m_firstWarel == nullptr) return;
  const int top = m_firstWarel->Boundary();
  // The same test picks the top element's resistance in ToNUVEK, so the flag and the resistance
  // sent for a system agree.
  int confined = m_firstWarel->IsConfined() ? -1 : 0;
  FTRANwaaddgui(&m_layer, &top, &confined, Doubles(m_position), &m_strength, &m_radius, m_engineLabel);
}

void GivenWell_c::WriteWarelChain(std::FILE* file) {
  if (m_firstWarel != nullptr) m_firstWarel->Write(file);
}

// An element on boundary 3 needs leaky aquitard data in bed 2 at the well. The top element may
// instead have both resistance and head data on the top side of its layer; one of the two alone
// does not count. Any shortage selects the whole chain, not just the elements concerned.
int GivenWell_c::CountWarelsMissingAT() {
  const ArrayContainer_c* c = TheArrayContainer();
  if (m_firstWarel == nullptr || c == nullptr) return 0;
  int missing = 0;
  for (const Warel_c* e = m_firstWarel; e != nullptr; e = e->Next()) {
    const int bed = e->Boundary() - 1;
    bool has = PolygonAtPointHas(*c, "Leaky AT", m_position, bed, 0);
    if (!has && e == m_firstWarel && e->IsTop() != 0)
      has = PolygonAtPointHas(*c, "Resistance AT", m_position, e->Layer(), 1) &&
            PolygonAtPointHas(*c, "Head AT", m_position, e->Layer(), 1);
    missing += has ? 0 : 1;
  }
  if (missing != 0) SelectWarels();
  return missing;
}

// Counts breaks between neighbours, not missing boundaries: a chain on 3, 4, 7 has one gap
// although 5 and 6 are both absent.
int GivenWell_c::CountWarelGaps() {
  int gaps = 0;
  for (const Warel_c* e = m_firstWarel; e != nullptr; e = e->Next())
    if (e->Prev() != nullptr && e->Prev()->Boundary() + 1 != e->Boundary()) ++gaps;
  if (gaps != 0) SelectWarels();
  return gaps;
}

// The first element fixes where the chain starts: a well in layer 3 takes it only on boundary 3 or
// 4. Later ones are tried above the top, then below. The result is 1 when the element joined or
// was already found in place; after 0 the caller still owns it.
int GivenWell_c::AddWarel(Warel_c* e, int report) {
  if (m_firstWarel == nullptr) {
    const int b = e->Boundary();
    if (b != m_layer && b != m_layer + 1) {
      if (report == 1)
        Error("Warels must be added to the boundary either above or below the well layer before they can be added to "
              "the current boundary.");
      return 0;
    }
    m_firstWarel = e;
    e->m_well = this;
    e->MarkForUpdate();
    Rehome();
    return 1;
  }
  if (m_firstWarel->LinkAbove(e, report) != 0) return 1;
  return m_firstWarel->LinkBelow(e, report);
}

// ---------------------------------------------------------------------------
// The family
// ---------------------------------------------------------------------------

Warel_c* NewWarel() {
  auto* e = new (std::nothrow) Warel_c;
  if (e == nullptr) Error("No memory available to run command.");
  return e;
}

// Besides counting, this sets the selection that SendWarels and the writers go by. Two wells with
// gaps and three elements lacking data return 5, and a well with both faults adds to both parts of
// the sum.
int CheckWarelSequences(ArrayContainer_c& c, int report) {
  if (Wells(c).given.all.Count() == 0) return 0;
  int wells = 0, elements = 0;
  EachGivenWell(c, [&](GivenWell_c* well) {
    // Both checks run for every well, since each one selects the chain on its own finding. The
    // chain is deselected only when both come out at zero, which also clears what an earlier check
    // selected.
    const int gaps = well->CountWarelGaps(), missing = well->CountWarelsMissingAT();
    if (gaps > 0) ++wells;
    elements += missing;
    if (gaps == 0 && missing == 0) well->DeselectWarels();
  });
  char text[200];
  if (report == 1 && wells > 0) {
    std::snprintf(text, sizeof text,
                  "%d well(s) are missing well-area elements in their sequence - please check your model", wells);
    Error(text);
  }
  if (report == 1 && elements > 0) {
    std::snprintf(text, sizeof text,
                  "%d well-area element(s) do not have the proper AT elements present - please check your model",
                  elements);
    Error(text);
  }
  return wells + elements;
}

void WarelsToNUVEK(ArrayContainer_c& c) {
  // The check has to come before the sending: it selects the faulty chains, which SendWarels then
  // skips, and releases those that have been put right since.
  CheckWarelSequences(c, 1);
  FTRANwaclear();
  EachGivenWell(c, [&](GivenWell_c* well) {
    if (!c.IsSelected(well)) well->SendWarels();
  });
  FTRANwaalloc();
  FTRANgridxfer();
  int zero = 0;
  FTRANwasetlayer(&zero);
}

// The old chains go on every read-back, whichever engine mark asked for it,
// so that no element is left behind unreachable; an element that finds no
// well, or that its well refuses, is freed.
void WarelsFromNUVEK(ArrayContainer_c& c) {
  if (!FTRANwagetlayer() && !FTRANatgetcur() && !FTRANbngetcurrent() && !FTRANwlgetcur()) return;
  // The old chains must be gone before the reading starts, because ReadFromEngine refuses a well
  // that already has elements.
  EachGivenWell(c, [](GivenWell_c* well) { well->DeleteWarels(); });
  for (int n = 1; n <= FTRANwanelem(); ++n) {
    Warel_c* e = NewWarel();
    if (e == nullptr) break;
    if (!e->ReadFromEngine(c, n)) delete e;
  }
  // Checks the new chains at once, so faulty ones are reported and selected as soon as they are
  // read.
  CheckWarelSequences(c, 1);
}

void DeleteHighlightedWarels(ArrayContainer_c& c) {
  EachGivenWell(c, [](GivenWell_c* well) { well->DeleteHighlightedWarelsOfWell(); });
}

// The flag looks at the highlighting of the well, not of its elements.
int NumWarelSystems(const ArrayContainer_c& c, bool highlightedOnly) {
  int n = 0;
  EachGivenWell(c, [&](const GivenWell_c* well) {
    if (well->HasWarels() && !c.IsSelected(well) && !well->WarelsSelected() &&
        (!highlightedOnly || well->IsHighlighted() != 0))
      ++n;
  });
  return n;
}

int NumWarels(const ArrayContainer_c& c) {
  int n = 0;
  EachGivenWell(c, [&](const GivenWell_c* well) { n += well->NumWarels(); });
  return n;
}

namespace {

// The chains of the layer's given wells that pass the filter, in one block.
template <class F>
void WriteWarelBlock(const ArrayContainer_c& c, std::FILE* file, int layer, F written) {
  // The header waits for the first chain that passes the filter, so a layer without one leaves
  // neither a header nor a return in the file.
  bool any = false;
  EachGivenWell(c, [&](GivenWell_c* well) {
    if (well->Layer() != layer || !well->HasWarels() || c.IsSelected(well) || !written(well)) return;
    if (!any) std::fputs("warel\n", file);
    any = true;
    well->WriteWarelChain(file);
  });
  if (any) std::fputs("  return\n", file);
}

}  // namespace

void WriteWarels(const ArrayContainer_c& c, std::FILE* file, int layer) {
  WriteWarelBlock(c, file, layer, [](const GivenWell_c* well) { return !well->WarelsSelected(); });
}

void WriteHighlightedWarels(const ArrayContainer_c& c, std::FILE* file, int layer) {
  WriteWarelBlock(c, file, layer, [](const GivenWell_c* well) {
    return well->IsHighlighted() != 0 && !well->WarelsSelected();
  });
  // A second walk explains the result for wells whose highlighting differs from that of their
  // elements. Highlighted elements on a well that is not highlighted were left out; a highlighted
  // well with only some elements highlighted was written with its whole chain. The message appears
  // once for each such well.
  EachGivenWell(c, [&](const GivenWell_c* well) {
    if (well->Layer() != layer || !well->HasWarels() || c.IsSelected(well)) return;
    if (well->IsHighlighted() == 0 && well->AnyWarelHighlighted())
      Error("Only the well area-elements associated with selected (highlighted) wells have been written.");
    else if (well->IsHighlighted() != 0 && !well->WarelsSelected() && !well->AllWarelsHighlighted())
      Error("The well area-elements associated with selected (highlighted) wells have been written.");
  });
}

// ---------------------------------------------------------------------------
// The family's part of the container's sequence
// ---------------------------------------------------------------------------

namespace {

// The elements over every given well's chain, top to bottom.
template <class F>
void EachWarel(const ArrayContainer_c& c, F f) {
  // The callback must not delete the element, because the step to the next one reads it
  // afterwards. Counting, indexing and lookup all use this order, so their indices agree.
  EachGivenWell(c, [&](GivenWell_c* well) {
    for (Warel_c* e = well->FirstWarel(); e != nullptr; e = e->Next()) f(e);
  });
}

// Draws a well's circle only when its chain has an element on the boundary of the side now shown.
void DrawWarels(ArrayContainer_c& c) {
  const LayerState side = CurrentSide();
  PutPen(10);
  EachGivenWell(c, [&](const GivenWell_c* well) { well->DrawWarelOnBoundary(side.layer, side.top); });
}

int CountWarels(const ArrayContainer_c& c) {
  int n = 0;
  EachWarel(c, [&](Warel_c*) { ++n; });
  return n;
}

// The index is zero-based and runs on from well to well: with chains of 2 and 3 elements, index 2
// is the top element of the second. An index out of range gives null.
AEMObject_c* WarelAt(const ArrayContainer_c& c, int index) {
  AEMObject_c* found = nullptr;
  int i = 0;
  EachWarel(c, [&](Warel_c* e) {
    if (i++ == index) found = e;
  });
  return found;
}

int IndexOfWarel(const ArrayContainer_c& c, const AEMObject_c* object) {
  int i = 0, index = -1;
  EachWarel(c, [&](Warel_c* e) {
    if (e == object) index = i;
    ++i;
  });
  return index;
}

// Finding the object in a chain proves that it is a well-area element, which is what makes the
// cast valid; any other object is left alone.
bool DeleteWarelObject(ArrayContainer_c& c, AEMObject_c* object) {
  if (IndexOfWarel(c, object) < 0) return false;
  delete static_cast<Warel_c*>(object);
  return true;
}

// Pass 11 of the edit tool: for every given well near the point, whatever
// its layer, the element of its chain on the current side's boundary and
// that element's polygon, to be selected while the button is held.
bool PickWarels(ArrayContainer_c& c, int pass, const Point2d& point, double tolerance, PickResult& result) {
  // The result is false even when elements were found; they reach the caller only through the
  // selected list.
  if (pass != 11) return false;
  const LayerState side = CurrentSide();
  EachGivenWell(c, [&](const GivenWell_c* well) {
    if (!well->HasWarels() || !well->IsNear(point, tolerance)) return;
    Warel_c* e = well->WarelOnBoundary(side.layer, side.top);
    if (e == nullptr) return;
    result.selected.push_back(e);
    if (e->Polygon() != nullptr) result.selected.push_back(e->Polygon());
  });
  return false;
}

void WriteWarelBlocks(ArrayContainer_c& c, std::FILE* file, int layer, bool highlightedOnly) {
  if (highlightedOnly) WriteHighlightedWarels(c, file, layer);
  else WriteWarels(c, file, layer);
}

}  // namespace

const ShellPart& WarelsPart() {
  static const ShellPart part = [] {
    ShellPart p{};
    p.part = Part::Warels;
    p.name = "well-area elements";
    p.kind = kWarelKind;
    p.send = WarelsToNUVEK;
    p.readBack = WarelsFromNUVEK;
    p.draw = DrawWarels;
    // Highlighted elements are drawn on whatever boundary they lie, unlike the plain drawing,
    // which keeps to the current side.
    p.drawHighlighted = [](ArrayContainer_c& c) {
      EachGivenWell(c, [](GivenWell_c* well) { well->DrawHighlightedWarels(); });
    };
    p.unselect = [](ArrayContainer_c& c) {
      EachGivenWell(c, [](GivenWell_c* well) { well->UnhighlightWarels(); });
    };
    p.deleteHighlighted = DeleteHighlightedWarels;
    // Spreads a well's highlighting to its whole chain, so that a following
    // DeleteHighlightedWarels removes every element of that well and not just those picked singly.
    p.prepareDelete = [](ArrayContainer_c& c) {
      EachGivenWell(c, [](GivenWell_c* well) {
        if (well->IsHighlighted() != 0) well->HighlightWarels();
      });
    };
    p.deleteObject = DeleteWarelObject;
    p.count = CountWarels;
    p.at = WarelAt;
    p.indexOf = IndexOfWarel;
    p.pick = PickWarels;
    p.writeBlocks = WriteWarelBlocks;
    return p;
  }();
  return part;
}

}  // namespace aem
