// The polygons of the model container and their part of the container's
// sequence.
#include "gui/model/Polygons.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "gui/GraphicsWindow.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Misc.h"
#include "gui/model/ShellView.h"
#include "gui/model/Varels.h"

namespace aem {

namespace {

constexpr int kMaxKey = 32;

void Error(const std::string& text) { UserMessage(text, "Error", false, true, true); }

std::string Upper(std::string text) {
  ToUpper(text);
  return text;
}

// The nothrow form returns null on failure, so that running out of memory ends in the model dump
// and not in an exception.
Polygon_c* NewPolygon() {
  auto* polygon = new (std::nothrow) Polygon_c;
  if (polygon == nullptr) eDumpModelAndStop("No memory available to complete action.");
  return polygon;
}

}  // namespace

PolygonStore::~PolygonStore() {
  // The loop covers the whole array and not just the counted polygons, since a spare outline may
  // sit in the slot at the count.
  for (Polygon_c*& polygon : m_polygons) {
    delete polygon;
    polygon = nullptr;
  }
  m_numPolygons = 0;
}

PolygonStore& Polygons(const ArrayContainer_c& c) { return *static_cast<PolygonStore*>(c.Store(Part::Polygons)); }

int NumPolygons(const ArrayContainer_c& c) { return Polygons(c).m_numPolygons; }

Polygon_c* PolygonAt(const ArrayContainer_c& c, int i) {
  // The bound is the array and not the count, so the spare outline can be reached at the index
  // equal to the count. The result may be null.
  return i >= 0 && i < kPolygonSlots ? Polygons(c).m_polygons[i] : nullptr;
}

int IndexOfPolygon(const ArrayContainer_c& c, const PolygonBase_c* polygon) {
  const PolygonStore& s = Polygons(c);
  for (int i = 0; i < s.m_numPolygons; ++i)
    if (s.m_polygons[i] == polygon) return i;
  return -1;
}

int CountARELPolygons(const ArrayContainer_c& c) {
  const PolygonStore& s = Polygons(c);
  int n = 0;
  for (int i = 0; i < s.m_numPolygons; ++i) n += s.m_polygons[i]->IsAREL() ? 1 : 0;
  return n;
}

// ---------------------------------------------------------------------------
// Limits, adding, removing
// ---------------------------------------------------------------------------

bool CheckPolygonLimit(const ArrayContainer_c& c, bool adding) {
  const int n = Polygons(c).m_numPolygons + (adding ? 1 : 0);
  int shown = 0;
  // One slot stays free for the outline being drawn. If the array had 10 slots, 9 polygons would
  // fit; adding a tenth makes n 10, and the message names 9.
  if (n + 1 > kPolygonSlots) {
    shown = kPolygonSlots - 1;
  } else {
    const int capacity = FTRANbnmaxpoly();
    // The engine's store likewise keeps one place free. With a capacity of 20 and no AREL
    // elements, 19 polygons pass and a twentieth is refused with 19 in the message.
    if (n - CountARELVarels(c) + 1 > capacity) shown = capacity - 1;
  }
  if (shown == 0) return true;
  char text[200];
  std::snprintf(text, sizeof text, "The maximum number of polygons (%d) has been exceeded.", shown);
  Error(text);
  return false;
}

// The container's store owns the new polygon; RemovePolygon deletes it.
Polygon_c* AddPolygon(ArrayContainer_c& c, const Point2d* nodes, int count, const std::string& key) {
  PolygonStore& s = Polygons(c);
  // A full array gives null without a message; the message belongs to CheckPolygonLimit.
  if (s.m_numPolygons >= kPolygonSlots - 1) return nullptr;
  auto* polygon = new (std::nothrow) Polygon_c(nodes, count, key);
  if (polygon == nullptr) eDumpModelAndStop("No memory available to complete action.");
  // A spare outline at the count moves up one place.
  Polygon_c* spare = s.m_polygons[s.m_numPolygons];
  s.m_polygons[s.m_numPolygons++] = polygon;
  // With four polygons and a spare in slot 4, the new polygon takes slot 4, the count becomes 5
  // and the spare moves to slot 5. If that slot is missing or taken, the spare is deleted.
  if (spare != nullptr) {
    if (s.m_numPolygons < kPolygonSlots && s.m_polygons[s.m_numPolygons] == nullptr)
      s.m_polygons[s.m_numPolygons] = spare;
    else
      delete spare;
  }
  return polygon;
}

bool AllocatePolygons(ArrayContainer_c& c, int first, int last) {
  PolygonStore& s = Polygons(c);
  // The range is cut to the array, and slots already filled keep their polygon.
  for (int i = std::max(first, 0); i <= last && i < kPolygonSlots; ++i)
    if (s.m_polygons[i] == nullptr) s.m_polygons[i] = NewPolygon();
  return true;
}

// A pointer that is not among the counted polygons is ignored, which also leaves the spare outline
// alone.
void RemovePolygon(ArrayContainer_c& c, Polygon_c* polygon) {
  PolygonStore& s = Polygons(c);
  int at = -1;
  for (int i = 0; i < s.m_numPolygons && at < 0; ++i)
    if (s.m_polygons[i] == polygon) at = i;
  if (at < 0) return;
  // The polygon leaves the container and the selection while it still exists, so that the
  // selection is not left pointing at a deleted object.
  polygon->RemoveFromContainer();
  c.Deselect(polygon);
  // The shift runs over the whole array, so that a spare outline moves down too and stays in the
  // slot at the count. The last slot is then emptied, since it would repeat the one below.
  for (int i = at; i + 1 < kPolygonSlots; ++i) s.m_polygons[i] = s.m_polygons[i + 1];
  s.m_polygons[kPolygonSlots - 1] = nullptr;
  --s.m_numPolygons;
  delete polygon;
  ModelDrawingChanged();
}

void RemoveSelectedPolygons(ArrayContainer_c& c) {
  for (bool removed = true; removed;) {
    // A removal also changes the selection list, so the scan starts again from the front after
    // each one. It ends with a pass that removes nothing.
    removed = false;
    for (int i = 0; i < c.NumSelected() && !removed; ++i) {
      auto* polygon = dynamic_cast<Polygon_c*>(c.Selected(i));
      if (polygon != nullptr && IndexOfPolygon(c, polygon) >= 0) {
        RemovePolygon(c, polygon);
        removed = true;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Selecting, the polygon of a new element
// ---------------------------------------------------------------------------

bool SelectPolygonAt(ArrayContainer_c& c, const Point2d& point) {
  // Repeated clicks on overlapping polygons step through them in container order. With A and B
  // under the point, the first click highlights A, the second moves to B and the third leaves
  // neither highlighted.
  const PolygonStore& s = Polygons(c);
  std::vector<Polygon_c*> found;
  int highlighted = 0;
  for (int i = 0; i < s.m_numPolygons; ++i) {
    if (!s.m_polygons[i]->IsInside(point)) continue;
    found.push_back(s.m_polygons[i]);
    highlighted += s.m_polygons[i]->IsHighlighted() != 0 ? 1 : 0;
  }
  if (found.empty()) return false;
  auto turn = [&](Polygon_c* p, bool on) {
    // The highlight can just be toggled, so it is touched when it differs from the wanted state.
    // Highlight and selection change together.
    if ((p->IsHighlighted() != 0) != on) p->ToggleHighlight();
    if (on) c.Select(p);
    else c.Deselect(p);
    p->RedrawSelectionState();
  };
  const int n = static_cast<int>(found.size());
  if (highlighted == 0) {
    turn(found[0], true);
  } else if (highlighted == 1) {
    int k = 0;
    while (found[static_cast<std::size_t>(k)]->IsHighlighted() == 0) ++k;
    turn(found[static_cast<std::size_t>(k)], false);
    // Behind the last polygon there is no next one, so the round ends with none highlighted. A
    // single polygon is thus switched on and off by turns.
    if (k + 1 < n) turn(found[static_cast<std::size_t>(k + 1)], true);
  } else if (highlighted < n) {
    // Several but not all are highlighted: each click adds the first one still dark. Once all are,
    // the next click turns them off together.
    for (Polygon_c* p : found)
      if (p->IsHighlighted() == 0) {
        turn(p, true);
        break;
      }
  } else {
    for (Polygon_c* p : found) turn(p, false);
  }
  for (int i = 0; i < c.NumSelected(); ++i)
    if (AEMObject_c* object = c.Selected(i)) object->Draw();
  ModelDrawingChanged();
  return true;
}

namespace {

// The polygons that contain a point, by their AREL state.
struct PolygonsAtPoint {
  int plain = 0, emptyArel = 0, occupiedArel = 0;
  Polygon_c *lastPlain = nullptr, *lastEmptyArel = nullptr, *firstOccupied = nullptr;
};

PolygonsAtPoint Classify(const PolygonStore& s, const Point2d& point) {
  PolygonsAtPoint r;
  for (int i = 0; i < s.m_numPolygons; ++i) {
    Polygon_c* p = s.m_polygons[i];
    if (!p->IsInside(point)) continue;
    if (!p->IsAREL()) {
      ++r.plain;
      r.lastPlain = p;
    } else if (p->IsEmptyAREL()) {
      ++r.emptyArel;
      // When several empty AREL polygons contain the point, the last one is kept; the choice uses
      // it when it is the sole one.
      r.lastEmptyArel = p;
    } else if (r.firstOccupied == nullptr) {
      // The first occupied AREL polygon sets the outline that later ones are compared with. Those
      // on the same nodes are not counted again, so two stacked on one outline give a count of 1.
      r.firstOccupied = p;
      r.occupiedArel = 1;
    } else if (!p->SameNodes(*r.firstOccupied)) {
      ++r.occupiedArel;
    }
  }
  return r;
}

constexpr const char* kArelOccupied = "Multiple elements cannot be added to AREL polygons.";

// The selection decides (steps 4 and 5 of the choice).
bool ChooseBySelection(ArrayContainer_c& c, Polygon_c*& out, const Point2d& point, int inside, int report,
                       const PolygonsAtPoint& r) {
  // A null text refuses without a message, whatever report says.
  auto refuse = [&](const char* text) {
    if (report == 1 && text != nullptr) Error(text);
    out = nullptr;
    return false;
  };
  if (c.NumSelected() == 1) {
    auto* selected = dynamic_cast<Polygon_c*>(c.Selected(0));
    // The selected object is not a polygon, so it cannot take the element.
    if (selected == nullptr) return refuse(nullptr);
    // Unless inside is 1, the selected polygon takes the element even when the point lies outside
    // it.
    if (inside == 1 && !selected->IsInside(point))
      return refuse("Element must be added inside the selected (highlighted) polygon.");
    if (selected->IsAREL() && !selected->IsEmptyAREL()) return refuse(kArelOccupied);
    out = selected;
    return true;
  }
  if (c.NumSelected() > 1)
    return refuse(
        "Multiple polygons are currently selected (highlighted). Please select only one polygon to add elements.");
  if (r.plain > 1)
    return refuse(
        "More than one polygon was found. Please select (highlight) a single polygon (click with the right mouse "
        "button).");
  if (r.plain == 0)
    return refuse(inside == 1 ? "Element must be added inside a polygon."
                              : "Mouse click was not inside a polygon. Please either click inside a polygon or select "
                                "(highlight) a polygon (click with the right mouse button) to associate it with this "
                                "point.");
  // What is left is one plain polygon overlapped by AREL polygons with nothing selected. It is
  // refused without a message.
  return refuse(nullptr);
}

}  // namespace

// Clear cases are settled from the polygons under the point, and the rest go to the selection. The
// result is null whenever false is returned.
bool PolygonForNewElement(ArrayContainer_c& c, Polygon_c*& out, const Point2d& point, int inside, int report) {
  out = nullptr;
  const PolygonsAtPoint r = Classify(Polygons(c), point);
  const bool arels = r.emptyArel + r.occupiedArel > 0;
  // When the point must lie inside, the sole plain polygon there is taken whatever is selected.
  // Otherwise an existing selection has the say.
  if (r.plain == 1 && !arels && (inside == 1 || c.NumSelected() == 0)) {
    out = r.lastPlain;
    return true;
  }
  // An empty AREL polygon may lie on the same nodes as an occupied one, and the empty one then
  // takes the element. An occupied one with other nodes leaves the choice to the selection.
  if (r.plain == 0 && r.emptyArel == 1 &&
      (r.occupiedArel == 0 || (r.occupiedArel == 1 && r.firstOccupied->SameNodes(*r.lastEmptyArel)))) {
    out = r.lastEmptyArel;
    return true;
  }
  // With just an occupied AREL outline under the point, the answer is no before the selection is
  // looked at.
  if (r.plain == 0 && r.emptyArel == 0 && r.occupiedArel == 1) {
    if (report == 1) Error(kArelOccupied);
    return false;
  }
  return ChooseBySelection(c, out, point, inside, report, r);
}

// ---------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------

bool IsPolygonKeyUnique(const ArrayContainer_c& c, const std::string& key) {
  // The given key is put in upper case, while the names are compared as they are stored.
  const std::string upper = Upper(key);
  const PolygonStore& s = Polygons(c);
  for (int i = 0; i < s.m_numPolygons; ++i) {
    if (s.m_polygons[i] == nullptr) {
      // A counted slot should hold a polygon. An empty one is reported and passed over, so that
      // the remaining names are still compared.
      if (ShellView_c* view = ShellView()) view->StopEventRecording();
      FailedCheck("poly[i] != nullptr", "IsPolygonKeyUnique", "gui/PolygonArray", 357);
      continue;
    }
    if (upper == s.m_polygons[i]->Name()) return false;
  }
  return true;
}

// The n-th suffix keeps the key within 32 characters, so that no two
// candidates are cut to the same key.
std::string NewPolygonKey(const ArrayContainer_c& c) {
  // With three polygons the first try is POLYGON_#3. If that is taken, for instance after an
  // earlier polygon was removed, POLYGON_#3-1 and POLYGON_#3-2 follow.
  const std::string base = "POLYGON_#" + std::to_string(Polygons(c).m_numPolygons);
  if (IsPolygonKeyUnique(c, base)) return base;
  // There are more candidates than counted polygons, so one of them must be free; the stop below
  // is for a broken state.
  for (int k = 1; k <= kPolygonSlots; ++k) {
    const std::string candidate = base + "-" + std::to_string(k);
    if (IsPolygonKeyUnique(c, candidate)) return candidate;
  }
  eDumpModelAndStop("Cannot find a unique polygon key");
  return base;
}

bool ValidatePolygonKey(const ArrayContainer_c& c, const std::string& key, const PolygonBase_c* polygon, int report,
                        std::string* message) {
  // The key is checked as the polygon would keep it: a longer one is cut,
  // and the cut key must be as unique as a typed one.
  std::string upper = Upper(key);
  if (upper.size() > Geometry_c::kMaxNameLength) upper.resize(Geometry_c::kMaxNameLength);
  // The reason goes to the user when report is 1 and to the caller when message is given; the two
  // are independent.
  auto fail = [&](const std::string& text) {
    if (report == 1) Error(text);
    if (message != nullptr) *message = text;
    return false;
  };
  // The engine reads the key as one word of its polygon input.
  if (const std::string broken = KeyRuleMessage(upper, "polygon"); !broken.empty()) return fail(broken);
  std::string reason;
  // Several polygons may share the key AREL, so this branch returns before the search for
  // duplicates. What counts is whether the polygon may become one.
  if (upper == "AREL") {
    if (polygon != nullptr && !polygon->CanBecomeAREL(&reason))
      return fail("Polygon may not have the key 'AREL'. " + reason);
    return true;
  }
  // The polygon would be given an ordinary key, which one that is AREL now may not be free to
  // take.
  if (polygon != nullptr && !polygon->CanLeaveAREL(&reason))
    return fail("Polygon may not have a key other than 'AREL'. " + reason);
  const PolygonStore& s = Polygons(c);
  for (int i = 0; i < s.m_numPolygons; ++i) {
    // The polygon itself is skipped, so that keeping its present key is accepted.
    const Polygon_c* other = s.m_polygons[i];
    if (other != nullptr && other != polygon && upper == other->Name())
      return fail("The key entered has already been used.");
  }
  return true;
}

namespace {

bool HoldsAny(const Polygon_c& p, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (p.CountElementsNamed(name) > 0) return true;
  return false;
}

// Returns false after the message, so that the check can leave with it directly.
bool NodeLimitRefuses(const char* format, int limit) {
  char text[200];
  std::snprintf(text, sizeof text, format, limit);
  Error(text);
  return false;
}

}  // namespace

bool CheckPolygonNodeLimits(const ArrayContainer_c& c) {
  const PolygonStore& s = Polygons(c);
  const int varels = FTRANvamaxnodes(), aquitards = FTRANatmaxsides();
  // The loop goes one past the count to include a spare outline, and the slot there may be empty.
  for (int i = 0; i <= s.m_numPolygons && i < kPolygonSlots; ++i) {
    const Polygon_c* p = s.m_polygons[i];
    if (p == nullptr) continue;
    const int n = p->GetNumNodes();
    // The varel limit is tested before the aquitard one, so a polygon that breaks both gets the
    // varel message.
    if (n > varels && p->NumVarels() > 0)
      return NodeLimitRefuses("The maximum number of nodes for polygons associated with varels is %d.", varels);
    if (n > aquitards && HoldsAny(*p, {"Resistance AT", "Leaky AT", "Head AT"}))
      return NodeLimitRefuses("The maximum number of nodes for polygons associated with Aquitard elements is %d.",
                              aquitards);
  }
  return true;
}

bool PolygonAtPointHas(const ArrayContainer_c& c, const char* typeName, const Point2d& point, int layer, int top) {
  const PolygonStore& s = Polygons(c);
  for (int i = 0; i < s.m_numPolygons; ++i) {
    const Polygon_c* p = s.m_polygons[i];
    if (p->CountElementsNamedOnLayer(typeName, layer, top) > 0 && p->IsInside(point)) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Engine exchange
// ---------------------------------------------------------------------------

void PolygonsToNUVEK(ArrayContainer_c& c) {
  const PolygonStore& s = Polygons(c);
  // The table from the last read-back does not fit the store that is about to be filled. Once it
  // is empty, PolygonOfEngineNumber counts the plain polygons, which is the order they are sent in
  // below.
  Polygons(c).m_engineNumbers.clear();
  FTRANsvresetall();
  FTRANbnclear();
  for (int i = 0; i < s.m_numPolygons; ++i)
    if (!s.m_polygons[i]->IsAREL()) s.m_polygons[i]->SendToNUVEK();
  // Called once the whole list has been entered.
  FTRANbnbounds();
  const int zero = 0;
  FTRANbnsetcurrent(&zero);
}

namespace {

// A key already used is changed by underscores (appended while the key is
// shorter than 32 characters, else put over its end); false when 31
// attempts do not make it unique.
bool RepairKey(ArrayContainer_c& c, Polygon_c* polygon) {
  const std::string read = polygon->Name();
  std::string key = read;
  // A duplicate LAKE becomes LAKE_, then LAKE__ if that is taken as well. For a key that is 32
  // characters long from the start, attempt 1 changes index 30 and attempt 31 index 0, so the
  // bound of 31 keeps the index from going negative.
  for (int k = 1; k <= 31; ++k) {
    if (key.size() < kMaxKey) key += "_";
    else key[static_cast<std::size_t>(31 - k)] = '_';
    // An empty refusal means that the key was accepted and the polygon now has it.
    if (!polygon->PutKey(c, key)) {
      Error("The polygon key '" + read + "' was a duplicate; it was changed to '" + key + "'");
      return true;
    }
  }
  Error("Error! Unfixable duplicate polygon key. Polygon deleted.");
  return false;
}

}  // namespace

// A polygon whose key cannot be made unique is dropped and the next engine
// polygon loads into its slot; the engine's numbers of the polygons read
// are kept beside the array, so that the elements read back after them
// find the polygon the engine names. The outline being drawn in the spare
// slot is the new-polygon tool's draft, not the engine's: it stays at the
// new count, and the tool's next click continues it.
void PolygonsFromNUVEK(ArrayContainer_c& c) {
  // Leaves before anything is deleted, so the present polygons survive when this call fails.
  if (!FTRANbngetcurrent()) return;
  PolygonStore& s = Polygons(c);
  // One slot is held back, so that the outline being drawn still has a place behind a full list.
  const int n = std::min(FTRANbncount(), kPolygonSlots - 1);
  Polygon_c* outline = s.m_polygons[s.m_numPolygons];
  // An open outline with nodes is taken out of its slot, so that the deletion below does not reach
  // it. An empty or closed one is deleted with the rest.
  if (outline != nullptr && outline->GetNumNodes() > 0 && outline->IsClosed() == 0) {
    s.m_polygons[s.m_numPolygons] = nullptr;
  } else {
    outline = nullptr;
  }
  // The selection is emptied before the polygons are deleted, as it would otherwise keep pointers
  // to them. Taking entry 0 each time works because deselecting shortens the list.
  while (c.NumSelected() > 0) {
    AEMObject_c* object = c.Selected(0);
    if (object->IsHighlighted() != 0) object->ToggleHighlight();
    c.Deselect(object);
  }
  for (Polygon_c*& polygon : s.m_polygons) {
    delete polygon;
    polygon = nullptr;
  }
  s.m_numPolygons = 0;
  AllocatePolygons(c, 0, n - 1);
  s.m_numPolygonsMade = n;
  s.m_engineNumbers.assign(static_cast<std::size_t>(n), nullptr);
  for (int i = 1; i <= n; ++i) {
    // The slot follows the count and not i. If the engine's second polygon of three is dropped,
    // the first and third land in slots 0 and 1, and the number table holds the first, null and
    // the third.
    Polygon_c* polygon = s.m_polygons[s.m_numPolygons];
    polygon->LoadFromNUVEK(i);
    // The polygon is not counted yet, so its key is compared with those accepted before it. The
    // earlier of two duplicates keeps its key.
    if (!ValidatePolygonKey(c, polygon->Name(), polygon, 0, nullptr) && !RepairKey(c, polygon)) {
      delete polygon;
      // The next round loads into this same slot and needs a fresh polygon there.
      s.m_polygons[s.m_numPolygons] = NewPolygon();
      continue;
    }
    s.m_engineNumbers[static_cast<std::size_t>(i - 1)] = polygon;
    ++s.m_numPolygons;
  }
  // Each dropped polygon leaves an allocated one unused behind the count. These are freed, which
  // also clears the slot the outline goes back to.
  for (int i = s.m_numPolygons; i < kPolygonSlots; ++i) {
    delete s.m_polygons[i];
    s.m_polygons[i] = nullptr;
  }
  if (outline != nullptr) s.m_polygons[s.m_numPolygons] = outline;
}

Polygon_c* PolygonOfEngineNumber(const ArrayContainer_c& c, int number) {
  const PolygonStore& s = Polygons(c);
  // After a read-back the table decides, and the number of a dropped polygon gives null and not
  // its successor. With an empty table the plain polygons are counted from 1, so plain, AREL,
  // plain gives the third for number 2.
  if (!s.m_engineNumbers.empty())
    return number >= 1 && number <= static_cast<int>(s.m_engineNumbers.size())
               ? s.m_engineNumbers[static_cast<std::size_t>(number - 1)]
               : nullptr;
  for (int i = 0, k = 0; i < s.m_numPolygons; ++i)
    if (!s.m_polygons[i]->IsAREL() && ++k == number) return s.m_polygons[i];
  return nullptr;
}

// ---------------------------------------------------------------------------
// Drawing and the model file
// ---------------------------------------------------------------------------

void DrawPolygonStates(ArrayContainer_c& c) {
  const PolygonStore& s = Polygons(c);
  for (int i = 0; i < s.m_numPolygons; ++i) s.m_polygons[i]->DrawSelectionState();
}

void WritePolygons(const ArrayContainer_c& c, std::FILE* file, bool highlightedOnly) {
  const PolygonStore& s = Polygons(c);
  auto written = [&](const Polygon_c* p) { return !p->IsAREL() && (!highlightedOnly || p->IsHighlighted() != 0); };
  bool any = false;
  // A first pass finds out whether there is anything to write, so that no empty polygon block is
  // left in the file.
  for (int i = 0; i < s.m_numPolygons; ++i) any = any || written(s.m_polygons[i]);
  if (!any) return;
  std::fputs("polygon\n", file);
  for (int i = 0; i < s.m_numPolygons; ++i)
    if (written(s.m_polygons[i])) s.m_polygons[i]->Write(file);
  std::fputs("  return\n", file);
}

// ---------------------------------------------------------------------------
// The polygons' part of the container's sequence
// ---------------------------------------------------------------------------

namespace {

void DrawHighlightedPolygons(ArrayContainer_c& c) {
  const PolygonStore& s = Polygons(c);
  for (int i = 0; i < s.m_numPolygons; ++i)
    if (s.m_polygons[i]->IsHighlighted() != 0) s.m_polygons[i]->Draw();
}

void UnselectPolygons(ArrayContainer_c& c) {
  const PolygonStore& s = Polygons(c);
  for (int i = 0; i < s.m_numPolygons; ++i) {
    Polygon_c* p = s.m_polygons[i];
    // The highlight and the selection are separate states, and both are cleared. Toggling is
    // limited to highlighted polygons, because it would switch the others on.
    if (p->IsHighlighted() != 0) p->ToggleHighlight();
    c.Deselect(p);
  }
}

void DeleteHighlightedPolygons(ArrayContainer_c& c) {
  PolygonStore& s = Polygons(c);
  // Runs from the end because RemovePolygon moves the later polygons down one slot. Going forward,
  // the one behind each removed polygon would be skipped.
  for (int i = s.m_numPolygons - 1; i >= 0; --i)
    if (s.m_polygons[i]->IsHighlighted() != 0) RemovePolygon(c, s.m_polygons[i]);
}

// The edit tool's passes over the polygons: pass 6 opens the first
// highlighted polygon with a side or a node near the point and stops the
// pick; pass 10 opens every polygon with one near.
bool PickPolygons(ArrayContainer_c& c, int pass, const Point2d& point, double tolerance, PickResult& result) {
  if (pass != 6 && pass != 10) return false;
  const PolygonStore& s = Polygons(c);
  for (int i = 0; i < s.m_numPolygons; ++i) {
    Polygon_c* p = s.m_polygons[i];
    if (pass == 6 && p->IsHighlighted() == 0) continue;
    if (!p->IsNearSide(point, tolerance) && !p->IsNearNode(point, tolerance)) continue;
    result.opened.push_back(p);
    if (pass == 6) return true;
  }
  return false;
}

bool DeletePolygonObject(ArrayContainer_c& c, AEMObject_c* object) {
  auto* polygon = dynamic_cast<Polygon_c*>(object);
  // False also covers a polygon that is not counted, such as the outline being drawn, which is
  // left alone.
  if (polygon == nullptr || IndexOfPolygon(c, polygon) < 0) return false;
  RemovePolygon(c, polygon);
  return true;
}

}  // namespace

const ShellPart& PolygonsPart() {
  // Built on the first call and kept for the rest of the program, so callers may hold on to the
  // reference.
  static const ShellPart part = [] {
    ShellPart p{};
    p.part = Part::Polygons;
    p.name = "polygons";
    p.kind = kPolygonKind;
    p.createStore = []() -> FamilyStore* { return new PolygonStore; };
    p.send = PolygonsToNUVEK;
    p.readBack = PolygonsFromNUVEK;
    p.writeBlocks = [](ArrayContainer_c& c, std::FILE* f, int, bool highlightedOnly) {
      WritePolygons(c, f, highlightedOnly);
    };
    p.draw = DrawPolygonStates;
    p.drawHighlighted = DrawHighlightedPolygons;
    p.unselect = UnselectPolygons;
    p.deleteHighlighted = DeleteHighlightedPolygons;
    p.deleteObject = DeletePolygonObject;
    // Selecting works by which polygons contain the point, so the tolerance is not used.
    p.highlightAt = [](ArrayContainer_c& c, const Point2d& point, double) { return SelectPolygonAt(c, point); };
    p.count = NumPolygons;
    p.pick = PickPolygons;
    // The index is held to the count here, because PolygonAt alone would also hand out the spare
    // outline behind it.
    p.at = [](const ArrayContainer_c& c, int i) -> AEMObject_c* { return i < NumPolygons(c) ? PolygonAt(c, i) : nullptr; };
    // An object that is not a polygon becomes null in the cast, matches no counted slot and gives
    // -1.
    p.indexOf = [](const ArrayContainer_c& c, const AEMObject_c* o) {
      return IndexOfPolygon(c, dynamic_cast<const PolygonBase_c*>(o));
    };
    return p;
  }();
  return part;
}

}  // namespace aem
