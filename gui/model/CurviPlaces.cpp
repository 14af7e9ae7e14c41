// The engine's rule of the places of a curvilinear string's data points,
// as the shell's strings ask it. The engine takes a string's data points of
// a layer in the order the string hands them over (element by element,
// each element's points in their order), puts each on the first element
// nearest to it (onto a node within its snap of one) and measures its
// place along the string from the start; a point that does not lie beyond
// the last one it took is ignored. A point at a node lies at the start of
// the element that begins there, a point at the closing node of a closed
// string at its start, and a point where the string passes a second time
// on the element of its first pass.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "gui/ftran/FortranRoutines.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/EngineQueries.h"
#include "gui/model/Misc.h"

namespace aem {

namespace {

// A place along a string: the element and the distance from its start.
// Places that differ by no more than the rounding of the projections that
// put the points on their elements are one place: the engine orders such a
// pair by its rounding, and may ignore either.
struct StringPlace {
  int element = 0;
  double along = 0.0;
  double rounding = 0.0;
};

using Order = std::vector<std::pair<StringPlace, const CU_c*>>;
using IgnoredPoints = std::vector<std::pair<const CU_c*, int>>;

double Rounding(const CurviElement_c* e, const Point2d& z) {
  return 1e-9 * std::abs(e->Node2() - e->Node1()) + 1e-12 * std::abs(z);
}

// The node of e that z lies at, within the engine's snap: 1 the start node,
// 2 the end node, else 0.
int AtNode(const CurviElement_c* e, const Point2d& z) {
  const double chord = std::abs(e->Node2() - e->Node1());
  const double snap = FTRANcunodesnap(&chord);
  return std::abs(z - e->Node1()) <= snap ? 1 : std::abs(z - e->Node2()) <= snap ? 2 : 0;
}

// The same of data point p of e by its place along the element, where the
// element puts it when its nodes have moved (a point at the end of an
// element follows the end node a drag moves).
int AtNodeAlong(const CurviElement_c* e, const CU_c& p) {
  const double chord = std::abs(e->Node2() - e->Node1());
  const double whole = e->ArcLengthTo(e->Node2(), 0.01);
  const double along = p.RelativePosition() * whole, snap = FTRANcunodesnap(&chord);
  return along <= snap ? 1 : whole - along <= snap ? 2 : 0;
}

// The first element of the string nearest to z (of those as near, up to
// the rounding).
int NearestElement(const CurviString_c& s, const Point2d& z) {
  int nearest = 0;
  double best = std::numeric_limits<double>::infinity();
  for (int k = 0; k < s.NumElements(); ++k) {
    CurviElement_c* e = s.Element(k);
    Point2d q = z;
    e->IsNear(z, q, 0.0);
    const double d = std::abs(z - q);
    if (d < best - Rounding(e, z)) {
      best = d;
      nearest = k;
    }
  }
  return nearest;
}

// The place of z on the string, closed or open.
StringPlace PlaceOf(const CurviString_c& s, const Point2d& z, bool closed) {
  const int k = NearestElement(s, z);
  const CurviElement_c* e = s.Element(k);
  const StringPlace start{k, 0.0, Rounding(e, z)};
  switch (AtNode(e, z)) {
    case 1: return start;
    case 2:
      if (k + 1 < s.NumElements()) return {k + 1, 0.0, start.rounding};
      if (closed) return {0, 0.0, start.rounding};
      break;
    default: break;
  }
  return {k, e->ArcLengthTo(z, 0.01), start.rounding};
}

bool Beyond(const StringPlace& a, const StringPlace& b) {
  return a.element > b.element || (a.element == b.element && a.along > b.along + std::max(a.rounding, b.rounding));
}

// The layer's points in the order the string hands them over, without
// `moving`, each at its place.
Order LayerOrder(const CurviString_c& s, int layer, bool closed, const CU_c* moving = nullptr) {
  Order order;
  for (const CurviElement_c* e : s.Elements())
    for (const CU_c* p : e->BCPoints())
      if (p != moving && p->Layer() == layer) order.emplace_back(PlaceOf(s, p->Position(), closed), p);
  return order;
}

// The points the engine ignores of the points handed over in that order,
// each with the number the engine's words give it.
IgnoredPoints Ignored(const Order& order) {
  IgnoredPoints ignored;
  int taken = 0;
  StringPlace last;
  for (const auto& [place, point] : order) {
    if (taken > 0 && !Beyond(place, last)) {
      ignored.emplace_back(point, taken + 1);
      continue;
    }
    ++taken;
    last = place;
  }
  return ignored;
}

// The refusal of the first point of `now` that is not among `before`.
Refusal FirstNewlyIgnored(const IgnoredPoints& before, const IgnoredPoints& now) {
  for (const auto& [point, count] : now) {
    const auto same = [point = point](const auto& entry) { return entry.first == point; };
    if (std::none_of(before.begin(), before.end(), same)) return RefusalOf(FTRANcuignoredpoint(&count));
  }
  return {};
}

int CountOnLayer(const CurviString_c& s, int layer) {
  int n = 0;
  for (const CurviElement_c* e : s.Elements())
    for (const CU_c* p : e->BCPoints()) n += p->Layer() == layer ? 1 : 0;
  return n;
}

}  // namespace

Refusal CurviString_c::DataPointPlaceRefusal(const CurviElement_c* e, const Point2d& at, int layer,
                                             const CU_c* moving) const {
  const auto it = std::find(m_elements.begin(), m_elements.end(), e);
  if (it == m_elements.end()) return {};
  const int k = static_cast<int>(it - m_elements.begin());
  const bool closed = IsClosed() != 0;
  // The point placed goes after the points of its element that are not
  // farther along it, as the element sorts it.
  const Order before = LayerOrder(*this, layer, closed, moving);
  Order after;
  const double relative = e->RelativePositionOf(at);
  bool placed = false;
  for (int i = 0; i < NumElements(); ++i)
    for (const CU_c* p : m_elements[static_cast<std::size_t>(i)]->BCPoints()) {
      if (p == moving || p->Layer() != layer) continue;
      if (i == k && !placed && p->RelativePosition() > relative) {
        after.emplace_back(PlaceOf(*this, at, closed), moving);
        placed = true;
      }
      after.emplace_back(PlaceOf(*this, p->Position(), closed), p);
    }
  if (!placed) {
    // After the points of the elements up to its own.
    std::size_t next = 0;
    for (int i = 0; i <= k; ++i)
      for (const CU_c* p : m_elements[static_cast<std::size_t>(i)]->BCPoints()) next += p != moving && p->Layer() == layer;
    after.insert(after.begin() + static_cast<long>(next), {PlaceOf(*this, at, closed), moving});
  }
  // Refused when the engine would ignore a point it takes without it: the
  // point placed, or one that the placed point comes before.
  return FirstNewlyIgnored(Ignored(before), Ignored(after));
}

std::vector<std::uint64_t> CurviString_c::IgnoredDataPoints() const {
  std::vector<std::uint64_t> points;
  for (int layer = 1; layer <= MaxLayers(); ++layer)
    for (const auto& entry : Ignored(LayerOrder(*this, layer, IsClosed() != 0))) points.push_back(entry.first->Serial());
  return points;
}

Refusal CurviString_c::IgnoredDataPointsRefusal(const std::vector<std::uint64_t>& already) const {
  for (int layer = 1; layer <= MaxLayers(); ++layer)
    for (const auto& [point, count] : Ignored(LayerOrder(*this, layer, IsClosed() != 0)))
      if (std::find(already.begin(), already.end(), point->Serial()) == already.end())
        return RefusalOf(FTRANcuignoredpoint(&count));
  return {};
}

Refusal CurviString_c::MergeRefusal(const CurviString_c* other) const {
  if (other == nullptr) return {};
  for (int layer = 1; layer <= MaxLayers(); ++layer) {
    if (other == this) {
      // Closed, the points at the end node lie at the string's start.
      const Refusal refused = FirstNewlyIgnored(Ignored(LayerOrder(*this, layer, false)),
                                                Ignored(LayerOrder(*this, layer, true)));
      if (refused) return refused;
      continue;
    }
    // Two points of a layer, one of each string, at one place: the node
    // where the strings join. The string whose end it is goes first.
    for (const CurviElement_c* e : m_elements)
      for (const CU_c* p : e->BCPoints())
        for (const CurviElement_c* f : other->m_elements)
          for (const CU_c* q : f->BCPoints()) {
            if (p->Layer() != layer || q->Layer() != layer) continue;
            const int nodeP = AtNodeAlong(e, *p), nodeQ = AtNodeAlong(f, *q);
            const Point2d a = nodeP == 1 ? e->Node1() : nodeP == 2 ? e->Node2() : p->Position();
            const Point2d b = nodeQ == 1 ? f->Node1() : nodeQ == 2 ? f->Node2() : q->Position();
            if (std::abs(a - b) > std::max(Rounding(e, a), Rounding(f, b))) continue;
            const bool thisFirst = e == m_elements.back() && nodeP == 2;
            const int count = CountOnLayer(thisFirst ? *this : *other, layer) + 1;
            return RefusalOf(FTRANcuignoredpoint(&count));
          }
  }
  return {};
}

}  // namespace aem
