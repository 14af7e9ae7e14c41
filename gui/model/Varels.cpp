// The variable-strength area elements of the model container and their
// part of the container's sequence.
#include "gui/model/Varels.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gui/GraphicsWindow.h"
#include "gui/PolygonArray.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Misc.h"
#include "gui/model/ModelKey.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/Polygons.h"

namespace aem {

namespace {

void Error(const char* text) { UserMessage(text, "Error", false, true, true); }

// The format must hold exactly one %d, for n. The result is cut to fit 200 characters including
// the terminating zero, so an over-long message is shortened and does not overrun the buffer.
void ErrorNumber(const char* format, int n) {
  char text[200];
  std::snprintf(text, sizeof text, format, n);
  Error(text);
}

// Without a graphics window this does nothing, so the drawing code can call it without testing
// first.
void PutPen(int pen) {
  if (GraphicsWindow* w = TheGraphicsWindow()) w->PutPen(pen);
}

// Returns 0 when there is no window, a number PutGroupPen does not react to, so no pen is chosen
// then.
int Background() {
  const GraphicsWindow* w = TheGraphicsWindow();
  return w != nullptr ? w->BackgroundColorNumber() : 0;
}

// The kinds that go to the engine, in the container's order: resistance,
// leaky, given, multi-resistance; phreatic storage after them.
template <class F>
void EachSentKind(VarelStore& s, F f) {
  // The order of these calls is relied on elsewhere: EachKind builds on it, and through it VarelAt
  // and IndexOfVarel number the elements. Moving a line here changes the container-wide index of
  // elements.
  f(s.res);
  f(s.leaky);
  f(s.given);
  f(s.mres);
}

// Phreatic storage comes last, so leaving it out or adding it does not shift the indices of the
// four kinds before it. The visitor is a generic lambda, since each kind's lists have their own
// type.
template <class F>
void EachKind(VarelStore& s, F f) {
  EachSentKind(s, f);
  f(s.pstore);
}

// The cast lets one traversal serve both forms. The store is constant to the caller, so a visitor
// passed here should take its lists by const reference and change nothing.
template <class F>
void EachKind(const VarelStore& s, F f) {
  EachKind(const_cast<VarelStore&>(s), f);
}

template <class Z>
int Count(const VarelKindLists<Z>& lists) {
  return lists.all.Count();
}

template <class Z>
int CountArels(const VarelKindLists<Z>& lists) {
  int n = 0;
  for (int i = 0; i < lists.all.Count(); ++i) n += lists.all[i]->IsAREL() ? 1 : 0;
  return n;
}

// The kind's element leaves its three lists (the selection first).
template <class Z>
void RemoveFromKind(VarelKindLists<Z>& lists, Z* element) {
  // The element is taken out of the lists but not deleted; the callers do that straight
  // afterwards. All three lists must let go first, or drawing and picking would reach a dead
  // pointer.
  lists.selected.Remove(element);
  lists.current.Remove(element);
  lists.all.Remove(element);
  ModelDrawingChanged();
}

// Fills slots first to last with new elements, without raising the list's count; File does that
// once an element is complete. The slots must hold nothing still owned, because they are
// overwritten. A null message makes the refusal silent.
template <class Z>
bool Allocate(VarelKindLists<Z>& lists, int first, int last, int others, const char* message) {
  // Here last is an index, so the new total is others + last + 1. With 10 elements in other kinds
  // and last = 4, 15 places are needed, and the test passes while 14 <= kVarelSlots - 1.
  if (others + last > kVarelSlots - 1) {
    if (message != nullptr) Error(message);
    return false;
  }
  for (int i = first; i <= last; ++i) {
    lists.all.Slot(i) = nullptr;
    Z* element = new (std::nothrow) Z;
    if (element == nullptr) eDumpModelAndStop("No memory available to complete action.");
    lists.all.Slot(i) = element;
  }
  return true;
}

// Toggles the selection of the first near element of the current list and returns true at once, so
// one click changes one element. Elements outside the current layer lists cannot be picked this
// way.
template <class Z>
bool Pick(VarelKindLists<Z>& lists, const Point2d& point, double tolerance) {
  for (int i = 0; i < lists.current.Count(); ++i) {
    Z* element = lists.current[i];
    if (!element->IsNear(point, tolerance)) continue;
    if (element->IsHighlighted() == 0) {
      element->ToggleHighlight();
      lists.selected.Append(element);
    } else {
      // The highlight flag and the selected list have to agree at the end. The loop toggles once
      // per pass, so no pass at all, or an even number of them, would leave the flag on; the test
      // after the loop turns it off in that case.
      while (lists.selected.Contains(element)) {
        element->ToggleHighlight();
        lists.selected.Remove(element);
      }
      if (element->IsHighlighted() != 0) element->ToggleHighlight();
    }
    element->RedrawSelectionState();
    return true;
  }
  return false;
}

// Flags are cleared through the selected list, so it must still hold live elements when this is
// called. An element highlighted without being in that list keeps its flag.
template <class Z>
void Unhighlight(VarelKindLists<Z>& lists) {
  for (int i = 0; i < lists.selected.Count(); ++i)
    if (lists.selected[i]->IsHighlighted() != 0) lists.selected[i]->ToggleHighlight();
  lists.selected.Clear();
}

template <class Z>
void DrawList(const FixedList<Z, kVarelSlots>& list) {
  for (int i = 0; i < list.Count(); ++i) list[i]->Draw();
}

// The plain pen of a group on the background; none on other backgrounds.
void PutGroupPen(int grey, int white) {
  // On a background other than 9, 17 or 6 the pen is left as it was, so a group may start with the
  // pen of the group before it.
  const int p = Background();
  if (p == 9 || p == 17) PutPen(grey);
  else if (p == 6) PutPen(white);
}

}  // namespace

// Only the list named all owns the elements; current and selected merely point to them and are
// emptied first. Each element leaves the list before it is deleted, and taking the last one each
// time lets the shrinking count end the loop.
VarelStore::~VarelStore() {
  EachKind(*this, [](auto& lists) {
    lists.current.Clear();
    lists.selected.Clear();
    while (lists.all.Count() > 0) {
      auto* element = lists.all[lists.all.Count() - 1];
      lists.all.Remove(element);
      delete element;
    }
  });
}

// The cast relies on the container's Varels store having been made by createStore in VarelsPart,
// which returns a VarelStore. The result can be modified even though the container is passed as
// const.
VarelStore& Varels(const ArrayContainer_c& c) { return *static_cast<VarelStore*>(c.Store(Part::Varels)); }

// ---------------------------------------------------------------------------
// Counts and limits
// ---------------------------------------------------------------------------

int CountARELVarels(const ArrayContainer_c& c) {
  // Phreatic storage is not counted, because the visit covers only the kinds sent to the engine.
  VarelStore& s = Varels(c);
  int n = 0;
  EachSentKind(s, [&](const auto& lists) { n += CountArels(lists); });
  return n;
}

// Only the name "Given Const VA" is treated specially; another name, such as the "ZY" used by the
// callers, gives totals over the four other kinds. The three results are reset here, and pairs
// stays 0 for the constants.
void CountPolygonElements(const ArrayContainer_c& c, const char* name, int& count, int& sides, int& pairs) {
  count = sides = pairs = 0;
  const bool constants = std::strcmp(name, "Given Const VA") == 0;
  for (int i = 0; i < NumPolygons(c); ++i) {
    const Polygon_c* p = PolygonAt(c, i);
    if (constants) {
      const int n = p->CountElementsNamed("Given Const VA");
      count += n;
      // Each constant element counts the polygon's nodes once more: 2 elements on a 5-node polygon
      // add 10 sides.
      sides += n * p->GetNumNodes();
      continue;
    }
    for (const char* kind : {"Resistance VA", "Leaky VA", "Given VA", "M-Resistance VA"}) {
      int groups = 0, groupNodes = 0, nodes = 0;
      // Groups and their nodes go into count and sides, while the third figure goes into pairs.
      // The limit checks compare these three totals with separate engine maxima.
      p->GatherElementsNamed(kind, groups, groupNodes, nodes);
      count += groups;
      sides += groupNodes;
      pairs += nodes;
    }
  }
}

// Covers all five kinds and includes elements on AREL polygons, so callers that need fewer must
// subtract.
static int TotalVarels(const VarelStore& s) {
  int n = 0;
  EachKind(s, [&](const auto& lists) { n += Count(lists); });
  return n;
}

// With adding false the question is whether the model as it stands is within the limits; with
// adding true, whether one more would still be. A failed test shows its message before returning
// false, so callers need not report it again.
bool CheckGivenVarelLimits(const ArrayContainer_c& c, const PolygonBase_c* polygon, bool adding) {
  const int a = adding ? 1 : 0;
  if (TotalVarels(Varels(c)) + a > kVarelSlots) {
    ErrorNumber("The maximum number of varels is %d.", kVarelSlots);
    return false;
  }
  int P = 0, S = 0, Q = 0;
  // The name is not "Given Const VA", so P holds the groups of the four other kinds and leaves the
  // constants out.
  CountPolygonElements(c, "ZY", P, S, Q);
  const int maxPolygons = FTRANvamaxpoly();
  const Values_c* values = TheValues();
  const int layer = values != nullptr ? values->Layer() : 1, top = values != nullptr ? values->TopBoundary() : 1;
  if (polygon != nullptr) {
    // The polygon total matters here only if MayAddVarel accepts the polygon for this layer and
    // side. Without a polygon the total is tested unconditionally, with a different message.
    if (polygon->MayAddVarel("Given VA", layer, top) && P + a > maxPolygons) {
      ErrorNumber("The maximum number of given varels is %d.", maxPolygons);
      return false;
    }
  } else if (P + a > maxPolygons) {
    ErrorNumber("The maximum number given varel polygons is %d.", maxPolygons);
    return false;
  }
  const int maxNodes = FTRANvamaxnodes();
  if ((polygon != nullptr ? polygon->GetNumNodes() : 0) > maxNodes) {
    ErrorNumber("The maximum number of nodes for polygons associated with varels is %d.", maxNodes);
    return false;
  }
  return true;
}

// The tests run from the container's own slots to the engine's maxima and stop at the first
// failure, after its message. NewElement calls this before touching a slot, so a refused element
// leaves the lists as they were.
bool CheckVarelLimits(const ArrayContainer_c& c, const char* name, const PolygonBase_c* polygon, bool adding) {
  const int a = adding ? 1 : 0;
  const int maxArels = FTRANarmaxarels();
  const int A = CountARELVarels(c);
  // An element on an AREL polygon uses up one of the AREL places and none of the polygon, side or
  // pair totals. After that test the function calls itself without polygon and without adding, to
  // check the rest of the model as it stands. That second call cannot come back here, since its
  // polygon is null.
  if (polygon != nullptr && polygon->IsAREL() && adding) {
    if (A + 1 > maxArels) {
      ErrorNumber("The maximum number of ARELs is %d", maxArels);
      return false;
    }
    return CheckVarelLimits(c, name, nullptr, false);
  }
  if (A > maxArels) {
    ErrorNumber("The maximum number of ARELs is %d", maxArels);
    return false;
  }
  if (std::strcmp(name, "Given VA") == 0 && !CheckGivenVarelLimits(c, polygon, adding)) return false;
  // The two node counts differ in use: K is tested against the node limit even when nothing is
  // added, while k is what the addition would contribute to the side and pair totals and is 0
  // otherwise.
  const int k = polygon != nullptr && adding ? polygon->GetNumNodes() : 0;
  const int K = polygon != nullptr ? polygon->GetNumNodes() : 0;
  const int T = TotalVarels(Varels(c));
  if (T + a > kVarelSlots) {
    ErrorNumber("The maximum number of varels is %d.", kVarelSlots);
    return false;
  }
  int C = 0, constantNodes = 0, unused = 0;
  CountPolygonElements(c, "Given Const VA", C, constantNodes, unused);
  const int maxVarels = FTRANvamaxvarels();
  // ARELs and constants are taken out of the total before it is compared with the engine's varel
  // maximum. With T = 10, A = 2, C = 3 and one being added, 6 is compared.
  if ((T - A - C) + a > maxVarels) {
    ErrorNumber("The maximum number of varels is %d.", maxVarels);
    return false;
  }
  const int maxNodes = FTRANvamaxnodes();
  if (K > maxNodes) {
    ErrorNumber("The maximum number of nodes for polygons associated with varels is %d.", maxNodes);
    return false;
  }
  int P = 0, S = 0, Q = 0;
  CountPolygonElements(c, "ZY", P, S, Q);
  // The constants join the polygon total here, unlike in CheckGivenVarelLimits, but their nodes
  // are not added to S.
  P += C;
  const Values_c* values = TheValues();
  const int layer = values != nullptr ? values->Layer() : 1;
  // Leaky elements are asked about with side 0 whatever side is current, in line with
  // AddLeakyVarel, which passes 0 as well.
  const int top = std::strcmp(name, "Leaky VA") == 0 ? 0 : (values != nullptr ? values->TopBoundary() : 1);
  // If MayAddVarel declines the polygon, the polygon and side totals are not tested, but the pair
  // total below still is. With S = 40 and an 8-node polygon being added, 48 is compared with the
  // side maximum.
  if (polygon == nullptr || polygon->MayAddVarel(name, layer, top)) {
    if (P + a > FTRANvamaxpoly()) {
      ErrorNumber("The maximum number of polygons that can be associated with varels is %d.", FTRANvamaxpoly());
      return false;
    }
    if (S + k > FTRANvamaxsides()) {
      ErrorNumber("The maximum total number of varel polygon sides is %d.", FTRANvamaxsides());
      return false;
    }
  }
  if (Q + k > FTRANvamaxpairs()) {
    ErrorNumber("The maximum number of varel sides is %d.", FTRANvamaxpairs());
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Allocation, picking, removal
// ---------------------------------------------------------------------------

namespace {
constexpr const char* kTooMany = "The maximum number of varels has been exceeded.";
}

// The count of the other kinds is handed to Allocate because the kinds share one limit of
// kVarelSlots, although each has its own list.
bool AllocateResVarels(ArrayContainer_c& c, int first, int last) {
  VarelStore& s = Varels(c);
  return Allocate(s.res, first, last, Count(s.leaky) + Count(s.given) + Count(s.mres) + Count(s.pstore), kTooMany);
}

// The null message keeps a refusal silent, unlike in AllocateResVarels; the caller sees only the
// false result.
bool AllocateLeakyVarels(ArrayContainer_c& c, int first, int last) {
  VarelStore& s = Varels(c);
  return Allocate(s.leaky, first, last, Count(s.res) + Count(s.given) + Count(s.mres) + Count(s.pstore), nullptr);
}

bool AllocateGivenVarels(ArrayContainer_c& c, int first, int last) {
  VarelStore& s = Varels(c);
  return Allocate(s.given, first, last, Count(s.res) + Count(s.leaky) + Count(s.mres) + Count(s.pstore), nullptr);
}

bool AllocateMResVarels(ArrayContainer_c& c, int first, int last) {
  VarelStore& s = Varels(c);
  return Allocate(s.mres, first, last, Count(s.res) + Count(s.leaky) + Count(s.given), kTooMany);
}

bool AllocatePStoreVarels(ArrayContainer_c& c, int first, int last) {
  VarelStore& s = Varels(c);
  return Allocate(s.pstore, first, last, Count(s.res) + Count(s.leaky) + Count(s.mres), nullptr);
}

namespace {

// A new element of the kind on the polygon in the next slot of its list
// (allocated when empty), within the limits; null after their message.
template <class Z>
Z* NewElement(ArrayContainer_c& c, VarelKindLists<Z>& lists, const char* typeName, Polygon_c* polygon,
              bool (*allocate)(ArrayContainer_c&, int, int)) {
  if (!CheckVarelLimits(c, typeName, polygon, true)) return nullptr;
  const int n = lists.all.Count();
  // The slot just past the count may still hold an element left there by an earlier refused
  // addition; that one is used again, and allocation happens only if the slot is empty.
  if (lists.all.Slot(n) == nullptr && !allocate(c, n, n)) return nullptr;
  Z* element = lists.all.Slot(n);
  element->PutPolygon(polygon, ModelKey());
  // PutPolygon gives no result that is used here, so reading the polygon back is how a refusal is
  // noticed. The element then stays in its uncounted slot.
  if (element->Polygon() != polygon) return nullptr;
  return element;
}

// The element joins its lists and takes the next label number.
template <class Z>
void File(ArrayContainer_c& c, VarelKindLists<Z>& lists, Z* element) {
  VarelStore& s = Varels(c);
  // The counter is raised before its address is passed, so the first element filed after a count
  // of 6 gets 7.
  ++s.m_varelLabelCounter;
  element->PutLabelNumber(&s.m_varelLabelCounter);
  element->PutMode(0);
  // Raising the count is what makes the element in the slot part of the list. NewElement put it
  // exactly at the old count, so nothing may be added to this list between the two calls.
  lists.all.PutCount(lists.all.Count() + 1);
  lists.current.Append(element);
  ModelDrawingChanged();
}

// The new element placed and given its values by `put` (which returns the
// setters' refusal); then filed. The checks were asked before it was made,
// so the setters take what they took: should they not, the element leaves
// its polygon and its slot stays free for the next.
template <class Z, class Put>
Made<Z> Finish(ArrayContainer_c& c, VarelKindLists<Z>& lists, Z* element, const NewVarel& start, Put put) {
  // The empty result has neither an element nor a refusal. Callers must therefore test the element
  // and not take a missing refusal as success.
  if (element == nullptr) return {};
  Refusal refused = element->Place(start.at);
  if (!refused) refused = put(*element);
  if (refused) {
    // Detaching the polygon matters because the element is not deleted: it waits in the uncounted
    // slot, and would otherwise still be tied to a polygon it was refused on.
    element->PutPolygon(nullptr, ModelKey());
    return {nullptr, refused};
  }
  File(c, lists, element);
  return {element, {}};
}

}  // namespace

Made<ZYRes_c> AddResVarel(ArrayContainer_c& c, const NewVarel& v) {
  // A refusal that tests true is returned before NewElement is called, so an ordinary bad position
  // or value uses no slot and shows no message box.
  if (Refusal refused = ZY_c::NewPositionRefusal(v.polygon, Code(Type::ResVarel), v.layer, v.top, v.at))
    return {nullptr, refused};
  if (Refusal refused = ZYRes_c::ResistanceRefusalOn(v.polygon, v.resistance, v.useAquitard)) return {nullptr, refused};
  VarelKindLists<ZYRes_c>& lists = Varels(c).res;
  ZYRes_c* e = NewElement(c, lists, "Resistance VA", v.polygon, AllocateResVarels);
  if (e != nullptr) {
    // Layer and side are set before Finish, so they are already in the element when Place and
    // PutValues judge it.
    e->PutLayer(v.layer);
    e->PutBoundary(v.top);
  }
  return Finish(c, lists, e, v, [&v](ZYRes_c& z) { return z.PutValues(v.resistance, v.head, v.thickness, v.useAquitard); });
}

Made<ZYLeaky_c> AddLeakyVarel(ArrayContainer_c& c, const NewVarel& v) {
  if (Refusal refused = ZY_c::NewPositionRefusal(v.polygon, Code(Type::LeakyVarel), v.layer, 0, v.at))
    return {nullptr, refused};
  if (Refusal refused = ZYLeaky_c::ResistanceRefusalOn(v.polygon, v.resistance, v.useAquitard))
    return {nullptr, refused};
  VarelKindLists<ZYLeaky_c>& lists = Varels(c).leaky;
  ZYLeaky_c* e = NewElement(c, lists, "Leaky VA", v.polygon, AllocateLeakyVarels);
  // For this kind PutBoundary receives the layer number, where the resistance and given kinds pass
  // it the side and use PutLayer for the layer.
  if (e != nullptr) e->PutBoundary(v.layer);
  return Finish(c, lists, e, v, [&v](ZYLeaky_c& z) { return z.PutValues(v.resistance, v.porosity, v.useAquitard); });
}

Made<ZYGiven_c> AddGivenVarel(ArrayContainer_c& c, const NewVarel& v) {
  if (Refusal refused = ZY_c::NewPositionRefusal(v.polygon, Code(Type::GivenVarel), v.layer, v.top, v.at))
    return {nullptr, refused};
  VarelKindLists<ZYGiven_c>& lists = Varels(c).given;
  ZYGiven_c* e = NewElement(c, lists, "Given VA", v.polygon, AllocateGivenVarels);
  if (e != nullptr) {
    e->PutLayer(v.layer);
    e->PutBoundary(v.top);
    e->PutStrength(v.strength);
  }
  // The strength was already set above and has no refusal of its own, so the step that Finish
  // expects simply returns an empty one.
  return Finish(c, lists, e, v, [](ZYGiven_c&) { return Refusal{}; });
}

bool PickResVarel(ArrayContainer_c& c, const Point2d& p, double t) { return Pick(Varels(c).res, p, t); }
bool PickLeakyVarel(ArrayContainer_c& c, const Point2d& p, double t) { return Pick(Varels(c).leaky, p, t); }
bool PickGivenVarel(ArrayContainer_c& c, const Point2d& p, double t) { return Pick(Varels(c).given, p, t); }
bool PickMResVarel(ArrayContainer_c& c, const Point2d& p, double t) { return Pick(Varels(c).mres, p, t); }
bool PickPStoreVarel(ArrayContainer_c& c, const Point2d& p, double t) { return Pick(Varels(c).pstore, p, t); }

// Compares addresses only, so an object of another family is not found and false is returned. On
// success the object is deleted and the caller's pointer is no longer valid.
bool DeleteVarel(ArrayContainer_c& c, AEMObject_c* object) {
  bool found = false;
  EachKind(Varels(c), [&](auto& lists) {
    for (int i = 0; i < lists.all.Count() && !found; ++i) {
      if (lists.all[i] != object) continue;
      auto* element = lists.all[i];
      RemoveFromKind(lists, element);
      delete element;
      // Setting the flag ends this loop before the shortened list is indexed again, and keeps the
      // remaining kinds from being searched.
      found = true;
    }
  });
  return found;
}

void DeleteSelectedVarels(ArrayContainer_c& c) {
  EachKind(Varels(c), [](auto& lists) {
    // RemoveFromKind takes the element off the selected list as well, which is what makes this
    // loop end. The pointer is fetched first because the list entry is gone afterwards.
    while (lists.selected.Count() > 0) {
      auto* element = lists.selected[0];
      RemoveFromKind(lists, element);
      delete element;
    }
  });
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

void DrawCurrentVarels(ArrayContainer_c& c) {
  VarelStore& s = Varels(c);
  PutGroupPen(1, 18);
  DrawList(s.res.current);
  DrawList(s.mres.current);
  PutGroupPen(3, 20);
  DrawList(s.leaky.current);
  // Given elements get pen 10 on every background, whereas the other groups choose theirs by
  // background. The pen must be set before each DrawList, since it applies to what is drawn next.
  PutPen(10);
  DrawList(s.given.current);
  PutGroupPen(0, 9);
  DrawList(s.pstore.current);
}

void DrawSelectedVarels(ArrayContainer_c& c) {
  EachKind(Varels(c), [](const auto& lists) { DrawList(lists.selected); });
}

// ---------------------------------------------------------------------------
// Transfers
// ---------------------------------------------------------------------------

void ArelsToNUVEK(ArrayContainer_c& c) {
  FTRANsvresetall();
  FTRANarclear();
  bool any = false;
  EachSentKind(Varels(c), [&](auto& lists) {
    for (int i = 0; i < lists.all.Count(); ++i) {
      if (!lists.all[i]->IsAREL()) continue;
      lists.all[i]->ToNUVEK();
      any = true;
    }
  });
  // The geometry call is made only if at least one element was sent. Its argument goes by address,
  // which is why the constant needs a variable.
  if (any) {
    const int one = 1;
    FTRANargeom(&one);
  }
}

// Walks the polygons rather than the element lists, so the elements reach the engine grouped by
// polygon. Phreatic storage is not among the names sent.
void VarelsToNUVEK(ArrayContainer_c& c) {
  FTRANsvresetall();
  FTRANvaclear();
  bool sent = false;
  // The place advances only for polygons that are not ARELs, leaving no gaps: with polygons 0, 1
  // and 2, where 1 is an AREL, polygon 2 gets place 1. It advances even if the polygon holds no
  // elements.
  for (int i = 0, place = 0; i < NumPolygons(c); ++i) {
    Polygon_c* p = PolygonAt(c, i);
    if (p->IsAREL()) continue;
    for (const char* name : {"Given Const VA", "Resistance VA", "Leaky VA", "Given VA", "M-Resistance VA"}) {
      p->ElementPolygonsToNUVEK(name, place);
      // The call stands to the left of the || on purpose. The other way round, once sent was true
      // the short circuit would skip the transfer of all later elements.
      sent = p->ElementsNamedToNUVEK(name) || sent;
    }
    ++place;
  }
  if (sent) {
    FTRANvaarrays();
    FTRANgridxfer();
  }
  // ARELs are sent even if no other element was, since the test above covers only the elements on
  // ordinary polygons.
  ArelsToNUVEK(c);
  int zero = 0;
  FTRANvasetlayer(&zero);
}

namespace {

// The engine's n elements of a kind into slots 0..n-1 (elements there are
// used again), the surplus deleted; an element whose polygon the engine
// names no more (a dropped duplicate) is deleted too.
template <class Z>
void ReadKind(VarelKindLists<Z>& lists, int n) {
  // Selection and current list are emptied before anything is deleted, so neither can keep a
  // pointer to a surplus element. The flags go too, because reused elements would otherwise come
  // back highlighted.
  Unhighlight(lists);
  lists.current.Clear();
  const int old = lists.all.Count();
  for (int i = old; i < n; ++i) lists.all.Slot(i) = new Z;
  // The engine counts from 1 and the slots from 0. Slots are addressed directly because the list's
  // count is not yet n.
  for (int i = 0; i < n; ++i) lists.all.Slot(i)->ReadVarelFromNUVEK(i + 1);
  for (int i = n; i < old; ++i) {
    Z* surplus = lists.all.Slot(i);
    // The slot is emptied so that NewElement, which reuses what it finds past the count, does not
    // pick up a deleted element. With 5 old elements and n = 3, slots 3 and 4 are cleared.
    lists.all.Slot(i) = nullptr;
    delete surplus;
  }
  lists.all.PutCount(n);
  // Going backwards means that removing an element does not disturb the positions still to be
  // visited.
  for (int i = n - 1; i >= 0; --i) {
    Z* element = lists.all[i];
    if (element->Polygon() != nullptr) continue;
    lists.all.Remove(element);
    delete element;
  }
}

// Tests whether n elements of one kind fit beside the others, with equality to kVarelSlots still
// allowed. A failure goes to eDumpModelAndStop, with the message box first only for the kinds that
// ask for it.
bool Fits(int others, int n, bool message) {
  if (others + n <= kVarelSlots) return true;
  if (message) Error(kTooMany);
  eDumpModelAndStop("Could not Allocate varel.");
  return false;
}

}  // namespace

void VarelsFromNUVEK(ArrayContainer_c& c) {
  // Nothing is read, and the present elements stay, if all three engine queries return zero.
  if (!FTRANvagetlayer() && !FTRANbngetcurrent() && !FTRANatgetcur()) return;
  VarelStore& s = Varels(c);
  // Variable and constant given strengths come from two engine counts but share one list here: 4
  // and 2 give 6 slots to read.
  const int res = FTRANvanrvarel(), leaky = FTRANvanlvarel(), given = FTRANvansvarel() + FTRANvancvarel();
  const int mres = FTRANvanmrvarel();
  // All four kinds are tested before the first list is changed, so a failure leaves the elements
  // untouched.
  if (!Fits(Count(s.leaky) + Count(s.given) + Count(s.mres) + Count(s.pstore), res, true) ||
      !Fits(Count(s.res) + Count(s.given) + Count(s.mres) + Count(s.pstore), leaky, false) ||
      !Fits(Count(s.res) + Count(s.leaky) + Count(s.mres) + Count(s.pstore), given, false) ||
      !Fits(Count(s.res) + Count(s.leaky) + Count(s.given), mres, true))
    return;
  // The counter is set from the engine's counts, before ReadKind drops elements that have no
  // polygon, so it can be higher than the number kept.
  s.m_varelLabelCounter = res + leaky + given + mres;
  ReadKind(s.res, res);
  ReadKind(s.leaky, leaky);
  ReadKind(s.given, given);
  ReadKind(s.mres, mres);
  // ARELs must be read after the four ReadKind calls. They are appended to the same lists, and
  // ReadKind would overwrite or delete whatever stood there before.
  ArelsFromNUVEK(c);
  CheckVarelAquitardDefaults(c, 1);
}

namespace {

// Appends n elements behind those already in the list. With 4 present and n = 2, slots 4 and 5
// take the engine's ARELs 1 and 2. The count is raised before reading, since the elements are then
// reached through the list itself.
template <class Z>
void ReadArels(ArrayContainer_c&, VarelKindLists<Z>& lists, int n) {
  const int first = lists.all.Count();
  if (first + n > kVarelSlots) {
    eDumpModelAndStop("Could not Allocate varel.");
    return;
  }
  for (int i = 0; i < n; ++i) lists.all.Slot(first + i) = new Z;
  lists.all.PutCount(first + n);
  for (int i = 0; i < n; ++i) lists.all[first + i]->ReadArelFromNUVEK(i + 1);
}

}  // namespace

void ArelsFromNUVEK(ArrayContainer_c& c) {
  VarelStore& s = Varels(c);
  const int res = FTRANarnres(), leaky = FTRANarnleaky(), given = FTRANarngiven(), mres = FTRANarnmres();
  ReadArels(c, s.res, res);
  ReadArels(c, s.leaky, leaky);
  ReadArels(c, s.given, given);
  ReadArels(c, s.mres, mres);
}

// Has a side effect on the selection: each scanned element that fails its check is selected and
// each that passes is deselected, so an earlier selection among these kinds is lost. Given
// elements and phreatic storage are not scanned. The message appears only when report is 1; the
// number of wrong elements is returned either way.
int CheckVarelAquitardDefaults(ArrayContainer_c& c, int report) {
  VarelStore& s = Varels(c);
  int wrong = 0;
  auto scan = [&](auto& lists) {
    for (int i = lists.all.Count() - 1; i >= 0; --i) {
      auto* element = lists.all[i];
      if (element->CheckAquitardData(0)) {
        c.Deselect(element);
      } else {
        c.Select(element);
        ++wrong;
      }
    }
  };
  scan(s.res);
  scan(s.leaky);
  scan(s.mres);
  if (wrong > 0 && report == 1) {
    char text[300];
    std::snprintf(text, sizeof text,
                  "The aquitard defaults for %d VAREL(s) are wrong.\n\nIncorrect varels are shown in red on their "
                  "respective aquifer boundaries. Use the layer and edit tools to review.",
                  wrong);
    Error(text);
  }
  return wrong;
}

// ---------------------------------------------------------------------------
// Model-file sections
// ---------------------------------------------------------------------------

namespace {

// The layer and side lines, then per polygon and per type name among the
// elements (both given kinds of a layer and side, when it holds both) the
// polygon line, the type's keyword and the polygon's element lines.
void WritePolygonElements(const ArrayContainer_c& c, std::FILE* file, int layer, int top,
                          const std::vector<ZY_c*>& elements, bool highlightedOnly) {
  // Type names are kept in the order they first appear among the elements on this layer and side,
  // which fixes the order of blocks within a polygon. One list can yield two names, as with the
  // two given kinds.
  std::vector<std::string> names;
  const ZY_c* first = nullptr;
  for (const ZY_c* e : elements) {
    if (e->Layer() != layer || e->IsTop() != top) continue;
    if (first == nullptr) first = e;
    if (std::find(names.begin(), names.end(), std::string(e->TypeName())) == names.end()) names.emplace_back(e->TypeName());
  }
  if (first == nullptr) return;
  std::fprintf(file, "  layer %d\n", layer);
  std::fprintf(file, "  %s\n", first->BoundaryKeyword(top));
  for (int i = 0; i < NumPolygons(c); ++i) {
    const Polygon_c* p = PolygonAt(c, i);
    if (p->IsAREL()) continue;
    for (const std::string& name : names) {
      bool holds = false;
      // The polygon's own elements are asked whether one matches in name, layer, side and
      // highlighting. Without this, a polygon and keyword line would be written with no element
      // lines below.
      for (int k = 0; k < p->NumElements() && !holds; ++k) {
        const PolyElement_c* e = p->Element(k);
        holds = name == e->TypeName() && e->Layer() == layer && e->IsTop() == top &&
                (!highlightedOnly || e->IsHighlighted() != 0);
      }
      if (!holds) continue;
      const char* keyword = nullptr;
      // A keyword is certain to be found, because the names were collected from these same
      // elements. It is taken from the first element of that type, whatever its layer.
      for (const ZY_c* e : elements)
        if (keyword == nullptr && name == e->TypeName()) keyword = e->Keyword();
      std::fprintf(file, "  polygon %s\n", p->Name());
      std::fprintf(file, "  %s\n", keyword);
      p->WriteElementsNamedOnLayer(file, name.c_str(), layer, top, highlightedOnly);
    }
  }
}

template <class Z>
void WriteSection(const ArrayContainer_c& c, std::FILE* file, const VarelKindLists<Z>& lists, int layer, int top,
                  bool highlightedOnly, bool arelTest) {
  std::vector<ZY_c*> elements;
  bool any = false;
  for (int i = 0; i < lists.all.Count(); ++i) {
    Z* e = lists.all[i];
    // Elements on AREL polygons are left out if arelTest is set, as WriteArelBlock writes those of
    // the four sent kinds.
    if ((arelTest && e->IsAREL()) || (highlightedOnly && e->IsHighlighted() == 0)) continue;
    elements.push_back(e);
    // Tracks whether anything belongs to this layer and side, so that no "varel" and "return" pair
    // is written around an empty section.
    any = any || (e->Layer() == layer && e->IsTop() == top);
  }
  if (!any) return;
  std::fputs("varel\n", file);
  WritePolygonElements(c, file, layer, top, elements, highlightedOnly);
  std::fputs("  return\n", file);
}

// Unlike WriteSection, this lists the elements directly, each with its keyword and its own Write,
// and does not group them by polygon. The layer and side line is shared, so the elements are
// filtered for both beforehand.
template <class Z>
void WriteArelBlock(std::FILE* file, const VarelKindLists<Z>& lists, int layer, int top, bool highlightedOnly) {
  std::vector<Z*> elements;
  for (int i = 0; i < lists.all.Count(); ++i) {
    Z* e = lists.all[i];
    if (e->IsAREL() && (!highlightedOnly || e->IsHighlighted() != 0) && e->Layer() == layer && e->IsTop() == top)
      elements.push_back(e);
  }
  if (elements.empty()) return;
  std::fputs("arel\n", file);
  std::fprintf(file, "  layer %d\n", layer);
  // An empty keyword means that no side line belongs in the file, so the line is skipped and not
  // written blank. The element keywords below are treated the same way.
  if (const char* keyword = elements[0]->BoundaryKeyword(top); keyword[0] != '\0') std::fprintf(file, "  %s\n", keyword);
  for (Z* e : elements) {
    if (e->Keyword()[0] != '\0') std::fprintf(file, "  %s\n", e->Keyword());
    e->Write(file);
  }
  std::fputs("  return\n", file);
}

}  // namespace

void WriteResVarels(const ArrayContainer_c& c, std::FILE* f, int l, int top, bool h) {
  WriteSection(c, f, Varels(c).res, l, top, h, true);
}
void WriteGivenVarels(const ArrayContainer_c& c, std::FILE* f, int l, int top, bool h) {
  WriteSection(c, f, Varels(c).given, l, top, h, true);
}
void WriteMResVarels(const ArrayContainer_c& c, std::FILE* f, int l, int top, bool h) {
  WriteSection(c, f, Varels(c).mres, l, top, h, true);
}
void WritePStoreVarels(const ArrayContainer_c& c, std::FILE* f, int l, int top, bool h) {
  WriteSection(c, f, Varels(c).pstore, l, top, h, false);
}
// Leaky elements lie on an interface and have no top or bottom form, so side 0 is passed and the
// interface number stands in the layer's place.
void WriteLeakyVarels(const ArrayContainer_c& c, std::FILE* f, int iface, bool h) {
  WriteSection(c, f, Varels(c).leaky, iface, 0, h, true);
}
void WriteResArels(const ArrayContainer_c& c, std::FILE* f, int l, int top, bool h) {
  WriteArelBlock(f, Varels(c).res, l, top, h);
}
void WriteGivenArels(const ArrayContainer_c& c, std::FILE* f, int l, int top, bool h) {
  WriteArelBlock(f, Varels(c).given, l, top, h);
}
void WriteMResArels(const ArrayContainer_c& c, std::FILE* f, int l, int top, bool h) {
  WriteArelBlock(f, Varels(c).mres, l, top, h);
}
void WriteLeakyArels(const ArrayContainer_c& c, std::FILE* f, int l, bool h) {
  WriteArelBlock(f, Varels(c).leaky, l, 0, h);
}

// ---------------------------------------------------------------------------
// The family's part of the container's sequence
// ---------------------------------------------------------------------------

namespace {

// Rebuilds what is drawn and picked after a change of layer or side. Only the current lists
// change; selected elements on other layers stay selected.
void BuildVarelLayerLists(ArrayContainer_c& c, const LayerState& state) {
  VarelStore& s = Varels(c);
  auto fill = [](auto& lists, auto on) {
    lists.current.Clear();
    for (int i = 0; i < lists.all.Count(); ++i)
      if (on(lists.all[i])) lists.current.Append(lists.all[i]);
  };
  auto onSide = [&](const ZY_c* e) { return e->Layer() == state.layer && e->IsTop() == state.top; };
  fill(s.res, onSide);
  fill(s.given, onSide);
  fill(s.mres, onSide);
  // Phreatic storage is shown only while the top side is current.
  fill(s.pstore, [&](const ZY_c* e) { return e->Layer() == state.layer && state.top != 0; });
  // Leaky elements are matched with the state's sbed and not its layer, because their layer number
  // is that of an interface.
  fill(s.leaky, [&](const ZY_c* e) { return e->Layer() == state.sbed; });
}

// The top side of each kind is written before the other, and leaky elements once, as they have no
// side. Sections without elements write nothing, so the calls need no test.
void WriteVarelBlocks(ArrayContainer_c& c, std::FILE* f, int l, bool h) {
  WriteResVarels(c, f, l, 1, h);
  WriteResVarels(c, f, l, 0, h);
  WriteLeakyVarels(c, f, l, h);
  WriteGivenVarels(c, f, l, 1, h);
  WriteGivenVarels(c, f, l, 0, h);
  WriteMResVarels(c, f, l, 1, h);
  WriteMResVarels(c, f, l, 0, h);
  WritePStoreVarels(c, f, l, 1, h);
}

// The elements on AREL polygons, after the variable-strength elements of
// every layer, in the same order of kinds and sides.
void WriteArelBlocks(ArrayContainer_c& c, std::FILE* f, int l, bool h) {
  WriteResArels(c, f, l, 1, h);
  WriteResArels(c, f, l, 0, h);
  WriteLeakyArels(c, f, l, h);
  WriteGivenArels(c, f, l, 1, h);
  WriteGivenArels(c, f, l, 0, h);
  WriteMResArels(c, f, l, 1, h);
  WriteMResArels(c, f, l, 0, h);
}

int CountAll(const ArrayContainer_c& c) { return TotalVarels(Varels(c)); }

// One index runs through the kinds laid end to end. With 3 resistance and 2 leaky elements, index
// 4 fails in the first list, becomes 1, and finds the second leaky element. A negative or too
// large index gives null.
AEMObject_c* VarelAt(const ArrayContainer_c& c, int index) {
  AEMObject_c* found = nullptr;
  EachKind(Varels(c), [&](const auto& lists) {
    if (found == nullptr && index >= 0 && index < lists.all.Count()) found = lists.all[index];
    index -= lists.all.Count();
  });
  return found;
}

// The reverse of VarelAt, using the same order of kinds: the second leaky element after 3
// resistance elements gives 3 + 1 = 4. An object not found gives -1.
int IndexOfVarel(const ArrayContainer_c& c, const AEMObject_c* object) {
  int base = 0, index = -1;
  EachKind(Varels(c), [&](const auto& lists) {
    for (int i = 0; i < lists.all.Count() && index < 0; ++i)
      if (lists.all[i] == object) index = base + i;
    base += lists.all.Count();
  });
  return index;
}

// Pass 1: the first highlighted element near the point stops the pick (the
// kinds in the order resistance, leaky, given, multi-resistance, phreatic
// storage). Pass 7: every element of the current layer and side near the
// point.
bool PickVarels(ArrayContainer_c& c, int pass, const Point2d& point, double tolerance, PickResult& result) {
  bool stop = false;
  EachKind(Varels(c), [&](const auto& lists) {
    // Pass 1 looks through the selected lists, so it also reaches highlighted elements off the
    // current layer. The other pass collects from the current lists and returns false, its finds
    // being in result.opened.
    const auto& list = pass == 1 ? lists.selected : lists.current;
    for (int i = 0; i < list.Count() && !stop; ++i) {
      if (!list[i]->IsNear(point, tolerance)) continue;
      result.opened.push_back(list[i]);
      stop = pass == 1;
    }
  });
  return stop;
}

bool HighlightVarelAt(ArrayContainer_c& c, const Point2d& p, double t) {
  // The short circuit matters, because each call toggles what it finds: evaluating all four could
  // change several overlapping elements with one click.
  return PickResVarel(c, p, t) || PickLeakyVarel(c, p, t) || PickGivenVarel(c, p, t) || PickMResVarel(c, p, t);
}

}  // namespace

const ShellPart& VarelsPart() {
  // The table is filled on the first call and the same object is returned from then on, so callers
  // may keep the reference. Members not assigned below keep their default from the empty braces.
  static const ShellPart part = [] {
    ShellPart p{};
    p.part = Part::Varels;
    p.name = "variable-strength elements";
    p.kind = kVarelKind;
    p.createStore = []() -> FamilyStore* { return new VarelStore; };
    p.send = VarelsToNUVEK;
    p.readBack = VarelsFromNUVEK;
    p.buildLayerLists = BuildVarelLayerLists;
    p.draw = DrawCurrentVarels;
    p.drawHighlighted = DrawSelectedVarels;
    // Goes through the selected lists of all kinds, not only the current layer, so nothing stays
    // highlighted out of sight.
    p.unselect = [](ArrayContainer_c& c) { EachKind(Varels(c), [](auto& lists) { Unhighlight(lists); }); };
    p.deleteHighlighted = DeleteSelectedVarels;
    p.deleteObject = DeleteVarel;
    p.highlightAt = HighlightVarelAt;
    p.count = CountAll;
    p.at = VarelAt;
    p.indexOf = IndexOfVarel;
    p.pick = [](ArrayContainer_c& c, int pass, const Point2d& point, double tolerance, PickResult& result) {
      // Passes other than 1 and 7 are answered with false before PickVarels runs, which would
      // otherwise treat them like pass 7.
      return (pass == 1 || pass == 7) && PickVarels(c, pass, point, tolerance, result);
    };
    p.writeBlocks = WriteVarelBlocks;
    // Kept apart from writeBlocks because the AREL blocks follow the varel blocks of all layers
    // and are not mixed in layer by layer.
    p.writeMoreBlocks = WriteArelBlocks;
    return p;
  }();
  return part;
}

}  // namespace aem
