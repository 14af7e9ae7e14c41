// The data points of a string as the engine takes them. The string hands
// the engine its points of a layer element by element, each element's in
// their order; the engine places each on the string (its own placing, asked
// through the wrappers on the string's elements as its input shapes them)
// and ignores one that does not lie beyond the last one it took. The
// engine meets the points twice: as the window sends them, and as the saved
// model file gives them back; a point either of them ignores is refused.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "gui/ftran/FortranRoutines.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/EngineQueries.h"
#include "gui/model/ModelFile.h"

namespace aem {

namespace {

using Shapes = std::vector<FtranCuShape>;

// The two ways the engine meets a string: as the window sends it, and as
// the saved model file gives it back (each place to the digits its line
// keeps).
enum class Road { kWindow, kFile };

Point2d OnRoad(Road road, const Point2d& p) { return road == Road::kFile ? PlaceAsWritten(p) : p; }

// The string's elements as the engine's input shapes them: each element
// from the end node of the one before it (the engine keeps one node between
// two elements), straight when the engine's test finds its anchor on the
// chord.
Shapes EngineShapes(const CurviString_c& s, Road road) {
  Shapes shapes;
  Point2d start;
  for (const CurviElement_c* e : s.Elements()) {
    if (shapes.empty()) start = OnRoad(road, e->Node1());
    const Point2d anchor = OnRoad(road, e->Anchor()), end = OnRoad(road, e->Node2());
    const int straight = FTRANstnearline(Doubles(start), Doubles(anchor), Doubles(end)) ? 1 : 0;
    FtranCuShape shape;
    FTRANcuelementshape(Doubles(start), Doubles(anchor), Doubles(end), &straight, &shape);
    shapes.push_back(shape);
    start = end;
  }
  return shapes;
}

// A data point as the string hands it over: the point (null for one not
// made yet) and where it is.
struct Handed {
  const CU_c* point;
  Point2d at;
};

// The points the engine ignores of those handed over in this order, each
// with the number the engine's words give it (the count it took, plus one).
using IgnoredPoints = std::vector<std::pair<const CU_c*, int>>;

// Where the engine puts points on the string: each point moved onto it, its
// element (from 0) and its arc length.
struct Places {
  std::vector<Point2d> at;
  std::vector<int> elements;
  std::vector<double> arcs;
};

Places Place(const Shapes& shapes, std::vector<Point2d> points) {
  Places places;
  const int count = static_cast<int>(shapes.size()), n = static_cast<int>(points.size());
  places.elements.resize(points.size());
  places.arcs.resize(points.size());
  if (count > 0 && n > 0)
    FTRANculocatepoints(&count, shapes.data(), &n, Doubles(points.front()), places.elements.data(), places.arcs.data());
  for (int& e : places.elements) e -= 1;
  places.at = std::move(points);
  return places;
}

IgnoredPoints Ignored(const Shapes& shapes, const std::vector<Handed>& handed) {
  IgnoredPoints ignored;
  if (shapes.empty()) return ignored;
  std::vector<Point2d> points;
  for (const Handed& h : handed) points.push_back(h.at);
  const Places places = Place(shapes, std::move(points));
  int taken = 0;
  double last = 0.0;
  for (std::size_t i = 0; i < handed.size(); ++i) {
    const double arc = places.arcs[i];
    if (taken > 0 && FTRANcuignoredafter(&arc, &last)) {
      ignored.emplace_back(handed[i].point, taken + 1);
      continue;
    }
    ++taken;
    last = arc;
  }
  return ignored;
}

// The place a data point at p is written at (and sent at), found on the
// string as the file gives it (FilePlaceOf): the engine puts a point it
// reads onto its string, off which the rounded text of a place may lie, so
// the place it finds may round to another text. From the rounding of p on,
// each text is placed until the place found rounds to the text itself (a
// few steps: each moves the point along its element by less than the
// rounding). A text whose place falls on another element or end of the
// string than the first text's (a node within the engine's snap) is not
// taken: the first text, which the engine places where the point is, stands.
Point2d StablePlace(const Shapes& file, const Point2d& p) {
  Point2d text = PlaceAsWritten(p);
  if (file.empty()) return text;
  const Places first = Place(file, {text});
  Point2d next = PlaceAsWritten(first.at.front());
  for (int step = 0; step < 16 && next != text; ++step) {
    const Places places = Place(file, {next});
    if (places.elements.front() != first.elements.front()) break;
    text = next;
    next = PlaceAsWritten(places.at.front());
  }
  return text;
}

// The layer's points in the order the string hands them over, without
// `moving`, each at the place its line writes (on the string as the file
// gives it), which is where the window sends it too.
std::vector<Handed> LayerOrder(const CurviString_c& s, int layer, const Shapes& file, const CU_c* moving = nullptr) {
  std::vector<Handed> order;
  for (const CurviElement_c* e : s.Elements())
    for (const CU_c* p : e->BCPoints())
      if (p != moving && p->Layer() == layer) order.push_back({p, StablePlace(file, p->Position())});
  return order;
}

// The same with `placed` at `at` on element e, after the element's points
// that are not farther along it (where the element sorts it).
std::vector<Handed> LayerOrderWith(const CurviString_c& s, int layer, const Shapes& file, const CU_c* placed,
                                   const CurviElement_c* e, const Point2d& at) {
  const double relative = e->RelativePositionOf(at);
  std::vector<Handed> order;
  bool added = false;
  for (const CurviElement_c* element : s.Elements()) {
    for (const CU_c* p : element->BCPoints()) {
      if (p == placed || p->Layer() != layer) continue;
      if (element == e && !added && p->RelativePosition() > relative) {
        order.push_back({placed, StablePlace(file, at)});
        added = true;
      }
      order.push_back({p, StablePlace(file, p->Position())});
    }
    if (element == e && !added) {
      order.push_back({placed, StablePlace(file, at)});
      added = true;
    }
  }
  return order;
}

// The refusal of the first point ignored `now` that was taken `before`.
Refusal FirstNewlyIgnored(const IgnoredPoints& before, const IgnoredPoints& now) {
  for (const auto& [point, count] : now) {
    const auto same = [point = point](const auto& entry) { return entry.first == point; };
    if (std::none_of(before.begin(), before.end(), same)) {
      return RefusalOf(FTRANcuignoredpoint(&count), RefusedValue::Position);
    }
  }
  return {};
}

}  // namespace

std::vector<CurviElement_c*> CurviString_c::EngineElementsOf(std::vector<Point2d>& points) const {
  const Shapes shapes = EngineShapes(*this, Road::kWindow);
  std::vector<CurviElement_c*> elements(points.size(), nullptr);
  if (shapes.empty()) return elements;
  Places places = Place(shapes, points);
  for (std::size_t i = 0; i < points.size(); ++i) elements[i] = Element(places.elements[i]);
  points = std::move(places.at);
  return elements;
}

CurviElement_c* CurviString_c::EngineElementOf(const Point2d& p, Point2d* at) const {
  std::vector<Point2d> points = {p};
  CurviElement_c* e = EngineElementsOf(points).front();
  if (at != nullptr) *at = points.front();
  return e;
}

Point2d CurviString_c::FilePlaceOf(const Point2d& p) const {
  return StablePlace(EngineShapes(*this, Road::kFile), p);
}

Refusal CurviString_c::DataPointPlaceRefusal(const CurviElement_c* e, const Point2d& at, int layer,
                                             const CU_c* moving) const {
  if (std::find(m_elements.begin(), m_elements.end(), e) == m_elements.end()) return {};
  // Refused when the engine would ignore a point it takes without it: the
  // point placed, or one that the placed point comes before.
  const Shapes file = EngineShapes(*this, Road::kFile);
  for (Road road : {Road::kWindow, Road::kFile}) {
    const Shapes shapes = road == Road::kFile ? file : EngineShapes(*this, road);
    const IgnoredPoints before = Ignored(shapes, LayerOrder(*this, layer, file, moving));
    const IgnoredPoints after = Ignored(shapes, LayerOrderWith(*this, layer, file, moving, e, at));
    if (Refusal refused = FirstNewlyIgnored(before, after)) return refused;
  }
  return {};
}

std::vector<std::uint64_t> CurviString_c::IgnoredDataPoints() const {
  std::vector<std::uint64_t> points;
  const Shapes file = EngineShapes(*this, Road::kFile);
  for (Road road : {Road::kWindow, Road::kFile}) {
    const Shapes shapes = road == Road::kFile ? file : EngineShapes(*this, road);
    for (int layer = 1; layer <= MaxLayers(); ++layer)
      for (const auto& entry : Ignored(shapes, LayerOrder(*this, layer, file)))
        if (std::find(points.begin(), points.end(), entry.first->Serial()) == points.end())
          points.push_back(entry.first->Serial());
  }
  return points;
}

Refusal CurviString_c::IgnoredDataPointsRefusal(const std::vector<std::uint64_t>& already) const {
  const Shapes file = EngineShapes(*this, Road::kFile);
  for (Road road : {Road::kWindow, Road::kFile}) {
    const Shapes shapes = road == Road::kFile ? file : EngineShapes(*this, road);
    for (int layer = 1; layer <= MaxLayers(); ++layer)
      for (const auto& [point, count] : Ignored(shapes, LayerOrder(*this, layer, file)))
        if (std::find(already.begin(), already.end(), point->Serial()) == already.end())
          return RefusalOf(FTRANcuignoredpoint(&count), RefusedValue::Position);
  }
  return {};
}

}  // namespace aem
