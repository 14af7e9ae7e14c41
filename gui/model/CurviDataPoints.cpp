// The data points of a string as the engine takes them. The string hands
// the engine its points of a layer element by element, each element's in
// their order; the engine places each on the string (its own placing, asked
// through the wrappers on the string's elements as its input shapes them)
// and ignores one that does not lie beyond the last one it took. The
// engine meets the points twice: as the window sends them, and as the saved
// model file gives them back; a point either of them ignores is refused.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <unordered_map>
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

// An element as the engine's input shapes it: from the end node of the
// element before it (the engine keeps one node between two elements), with
// its anchor and end node.
struct ElementInput {
  Point2d start, anchor, end;
  bool operator==(const ElementInput& o) const {
    return std::memcmp(this, &o, sizeof(ElementInput)) == 0;
  }
};

struct InputHash {
  std::size_t operator()(const ElementInput& input) const {
    std::uint64_t bits[6];
    std::memcpy(bits, &input, sizeof bits);
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint64_t b : bits) h = (h ^ b) * 1099511628211ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
};

struct PointHash {
  std::size_t operator()(const Point2d& p) const {
    std::uint64_t bits[2];
    std::memcpy(bits, &p, sizeof bits);
    return static_cast<std::size_t>((bits[0] * 0x9e3779b97f4a7c15ull) ^ bits[1]);
  }
};

struct SamePoint {
  bool operator()(const Point2d& a, const Point2d& b) const { return std::memcmp(&a, &b, sizeof a) == 0; }
};

// The end of a closed string whose element holds a data point: its first
// element (from the closing node on) or its last (up to it). The engine
// puts a point at the closing node at the string's start or at its end,
// whichever of the two elements' ends its placing finds the nearer by the
// last digit. None for any other element, and on an open string.
enum class HeldAt { kNone, kFirst, kLast };

HeldAt HeldAtOf(const CurviString_c& s, const CurviElement_c* e) {
  if (s.IsClosed() == 0 || s.NumElements() < 2) return HeldAt::kNone;
  if (e == s.Elements().front()) return HeldAt::kFirst;
  return e == s.Elements().back() ? HeldAt::kLast : HeldAt::kNone;
}

// A place asked for: the point and the end its element holds it at.
struct PlaceKey {
  Point2d p;
  HeldAt held;
};

struct PlaceKeyHash {
  std::size_t operator()(const PlaceKey& k) const {
    return PointHash()(k.p) ^ (static_cast<std::size_t>(k.held) * 0x9e3779b9u);
  }
};

struct SamePlaceKey {
  bool operator()(const PlaceKey& a, const PlaceKey& b) const { return a.held == b.held && SamePoint()(a.p, b.p); }
};

// The element's shape on a road: straight when the engine's test finds its
// anchor on the chord.
FtranCuShape ShapeOf(const ElementInput& input, Road road) {
  const auto on = [road](const Point2d& p) { return road == Road::kFile ? PlaceAsWritten(p) : p; };
  const Point2d start = on(input.start), anchor = on(input.anchor), end = on(input.end);
  const int straight = FTRANstnearline(Doubles(start), Doubles(anchor), Doubles(end)) ? 1 : 0;
  FtranCuShape shape;
  FTRANcuelementshape(Doubles(start), Doubles(anchor), Doubles(end), &straight, &shape);
  return shape;
}

// Where a data point at a place goes: the text its line writes (on the
// string as the file gives it, StablePlace), where the engine's placing
// puts that text on each road (its element, from 0, and its arc length).
struct WrittenPlace;

// One placing a written place rests on: the point placed on a road, the
// element (from 0) it went to and how far the placing moved it.
struct Placing {
  Road road;
  Point2d point;
  int element;
  double distance;
};

// A data point as the string hands it over: the point (null for one not
// made yet) and where each road puts it along the string.
struct Handed {
  const CU_c* point;
  double fileArc, windowArc;
};

struct WrittenPlace {
  Point2d text;
  int fileElement = 0, windowElement = 0;
  double fileArc = 0.0, windowArc = 0.0;
  // The placings it was found by, on the string's first `elements`.
  std::vector<Placing> path;
  std::size_t elements = 0;
};

}  // namespace

// The string's elements on both roads, and the places of its data points,
// for the shape revision they were made at. A change of the revision that
// leaves every element's input as it was (a data point's change) keeps
// them; an element whose input is new gets its shapes made, the others keep
// theirs; the places go with any change of a shape but elements added at
// the string's end, which a place is asked again only whether they take
// its points.
struct CurviWrittenShape {
  std::uint64_t revision = 0;
  bool made = false;
  std::vector<ElementInput> inputs;
  Shapes window, file;
  std::unordered_map<PlaceKey, WrittenPlace, PlaceKeyHash, SamePlaceKey> places;
  // Raised with every change of the elements' inputs, after which a place
  // found before may place otherwise.
  std::uint64_t inputsEpoch = 0;
  // Each layer's points as the string hands them over, with the element
  // (from 0) of each and the place and end each was asked for, for the
  // revision (and the inputs) they were found at.
  struct Order {
    bool made = false;
    std::uint64_t revision = 0, inputsEpoch = 0;
    std::vector<Handed> handed;
    std::vector<int> elements;
    std::vector<PlaceKey> asked;
  };
  Order orders[8];
  // The buffers of an order found before, kept for the next finding: a
  // change of a point reuses the memory, touching no new pages.
  Order spare;
};

namespace {

std::vector<ElementInput> InputsOf(const CurviString_c& s) {
  std::vector<ElementInput> inputs;
  inputs.reserve(s.Elements().size());
  Point2d start;
  for (const CurviElement_c* e : s.Elements()) {
    if (inputs.empty()) start = e->Node1();
    inputs.push_back({start, e->Anchor(), e->Node2()});
    start = e->Node2();
  }
  return inputs;
}

// The index of the kept element with the input: the one at the same place
// or at the same place from the end (an element added or taken at either
// end shifts no other), else any.
std::size_t KeptIndex(const CurviWrittenShape& w, const std::vector<ElementInput>& inputs, std::size_t i,
                      std::unordered_map<ElementInput, std::size_t, InputHash>& kept) {
  const std::size_t n = w.inputs.size();
  if (i < n && w.inputs[i] == inputs[i]) return i;
  const std::size_t fromEnd = inputs.size() - i;
  if (fromEnd <= n && w.inputs[n - fromEnd] == inputs[i]) return n - fromEnd;
  if (kept.empty())
    for (std::size_t k = 0; k < n; ++k) kept.emplace(w.inputs[k], k);
  const auto found = kept.find(inputs[i]);
  return found != kept.end() ? found->second : n;
}

void Remake(CurviWrittenShape& w, std::vector<ElementInput> inputs) {
  if (inputs == w.inputs) return;
  std::unordered_map<ElementInput, std::size_t, InputHash> kept;
  Shapes window, file;
  window.reserve(inputs.size());
  file.reserve(inputs.size());
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const std::size_t k = KeptIndex(w, inputs, i, kept);
    window.push_back(k < w.inputs.size() ? w.window[k] : ShapeOf(inputs[i], Road::kWindow));
    file.push_back(k < w.inputs.size() ? w.file[k] : ShapeOf(inputs[i], Road::kFile));
  }
  const bool appended = inputs.size() > w.inputs.size() && std::equal(w.inputs.begin(), w.inputs.end(), inputs.begin());
  w.inputs = std::move(inputs);
  w.window = std::move(window);
  w.file = std::move(file);
  ++w.inputsEpoch;
  if (!appended) w.places.clear();
}

// Where the engine puts points on the string: each point moved onto it, its
// element (from 0) and its arc length.
struct Places {
  std::vector<Point2d> at;
  std::vector<int> elements;
  std::vector<double> arcs;
};

// The points on the road's elements from `from` on; each placing noted on
// the path, when given.
Places Place(CurviWrittenShape& w, Road road, std::vector<Point2d> points, std::vector<Placing>* path = nullptr,
             std::size_t from = 0) {
  const Shapes& shapes = road == Road::kFile ? w.file : w.window;
  Places places;
  const int count = static_cast<int>(shapes.size() - std::min(from, shapes.size()));
  const int n = static_cast<int>(points.size());
  places.elements.resize(points.size());
  places.arcs.resize(points.size());
  places.at = points;
  if (count > 0 && n > 0)
    FTRANculocatepoints(&count, shapes.data() + from, &n, Doubles(places.at.front()), places.elements.data(),
                        places.arcs.data());
  for (std::size_t i = 0; i < points.size(); ++i) {
    places.elements[i] += static_cast<int>(from) - 1;
    if (path != nullptr) path->push_back({road, points[i], places.elements[i], std::abs(places.at[i] - points[i])});
  }
  return places;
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
Point2d RoundedText(CurviWrittenShape& w, const Point2d& p, Places& placed, std::vector<Placing>& path) {
  Point2d text = PlaceAsWritten(p);
  placed = Place(w, Road::kFile, {text}, &path);
  const int first = placed.elements.front();
  Point2d next = PlaceAsWritten(placed.at.front());
  for (int step = 0; step < 16 && next != text; ++step) {
    Places places = Place(w, Road::kFile, {next}, &path);
    if (places.elements.front() != first) break;
    text = next;
    placed = std::move(places);
    next = PlaceAsWritten(placed.at.front());
  }
  return text;
}

// The texts a model file writes next to the one of p: up to two units of
// the last digit each way, the nearest p first.
std::vector<Point2d> NeighbourTexts(const Point2d& p) {
  const Point2d text = PlaceAsWritten(p);
  const auto unit = [](double v) { return v == 0.0 ? 1e-300 : std::pow(10.0, std::floor(std::log10(std::abs(v))) - 10.0); };
  const double ux = unit(text.real()), uy = unit(text.imag());
  std::vector<Point2d> texts;
  for (int i = -2; i <= 2; ++i)
    for (int j = -2; j <= 2; ++j)
      if (i != 0 || j != 0) texts.push_back(PlaceAsWritten(text + Point2d(i * ux, j * uy)));
  std::stable_sort(texts.begin(), texts.end(),
                   [&p](const Point2d& a, const Point2d& b) { return std::abs(a - p) < std::abs(b - p); });
  return texts;
}

// A point held at an end of a closed string whose text the engine puts at
// the other end (at the closing node, the string's start for a point at
// its end, or its end for one at its start, which would put the point out
// of its order) is written, and sent, at the nearest neighbouring text that
// the engine puts on its own element on both roads, where there is one.
void KeepOnItsEnd(CurviWrittenShape& w, const Point2d& p, HeldAt held, WrittenPlace& written) {
  const int own = held == HeldAt::kFirst ? 0 : static_cast<int>(w.inputs.size()) - 1;
  if (held == HeldAt::kNone || (written.fileElement == own && written.windowElement == own)) return;
  for (const Point2d& text : NeighbourTexts(p)) {
    std::vector<Placing> path;
    const Places file = Place(w, Road::kFile, {text}, &path);
    const Places window = Place(w, Road::kWindow, {text}, &path);
    if (file.elements.front() != own || window.elements.front() != own) continue;
    written.text = text;
    written.fileElement = written.windowElement = own;
    written.fileArc = file.arcs.front();
    written.windowArc = window.arcs.front();
    written.path.insert(written.path.end(), path.begin(), path.end());
    return;
  }
}

// A point the engine put where it is from a place given it (a file's text
// that lay a little off the string: an earlier build's, one written by
// hand) keeps that text, while the text as the file writes it places to the
// point itself; else the rounded text above, or a neighbour of it that
// keeps a point at a closed string's end there. The text's places on both
// roads come with it.
WrittenPlace StablePlace(CurviWrittenShape& w, const Point2d& p, HeldAt held) {
  WrittenPlace written;
  written.text = PlaceAsWritten(p);
  if (w.file.empty()) return written;
  Places placed;
  Point2d given;
  if (FTRANcugivenplace(Doubles(p), Doubles(given)) && PlaceAsWritten(given) == given)
    placed = Place(w, Road::kFile, {given}, &written.path);
  if (!placed.at.empty() && placed.at.front() == p) written.text = given;
  else written.text = RoundedText(w, p, placed, written.path);
  written.fileElement = placed.elements.front();
  written.fileArc = placed.arcs.front();
  const Places window = Place(w, Road::kWindow, {written.text}, &written.path);
  written.windowElement = window.elements.front();
  written.windowArc = window.arcs.front();
  KeepOnItsEnd(w, p, held, written);
  written.elements = w.inputs.size();
  return written;
}

// Whether each placing the place rests on stays where it went with the
// elements added to the string since: none of them comes nearer (the
// engine takes the first of the nearest), and none went to the element
// before them (a point at its end node now goes to the next).
bool StillPlaced(CurviWrittenShape& w, const WrittenPlace& place) {
  if (place.elements == 0) return false;
  for (const Placing& placing : place.path) {
    if (placing.element + 1 == static_cast<int>(place.elements)) return false;
    const Places added = Place(w, placing.road, {placing.point}, nullptr, place.elements);
    if (std::abs(added.at.front() - placing.point) < placing.distance) return false;
  }
  return true;
}

// StablePlace of p, kept with the shapes (valid until the next call).
// Places asked for while the shapes stand (a point dragged along the
// string) are let go when they far outnumber the string's points.
const WrittenPlace& PlaceOfText(CurviWrittenShape& w, const Point2d& p, HeldAt held, std::size_t points) {
  const PlaceKey key{p, held};
  if (const auto found = w.places.find(key); found != w.places.end()) {
    WrittenPlace& kept = found->second;
    if (kept.elements == w.inputs.size()) return kept;
    if (StillPlaced(w, kept)) kept.elements = w.inputs.size();
    else kept = StablePlace(w, p, held);
    return kept;
  }
  if (w.places.size() > 4 * points + 256) w.places.clear();
  return w.places.emplace(key, StablePlace(w, p, held)).first->second;
}

Handed HandOver(const CU_c* point, const WrittenPlace& place) { return {point, place.fileArc, place.windowArc}; }

// The points the engine ignores of those handed over in this order, each
// with the number the engine's words give it (the count it took, plus one).
using IgnoredPoints = std::vector<std::pair<const CU_c*, int>>;

IgnoredPoints Ignored(Road road, const std::vector<Handed>& handed) {
  IgnoredPoints ignored;
  int taken = 0;
  double last = 0.0;
  for (const Handed& h : handed) {
    const double arc = road == Road::kFile ? h.fileArc : h.windowArc;
    if (taken > 0 && FTRANcuignoredafter(&arc, &last)) {
      ignored.emplace_back(h.point, taken + 1);
      continue;
    }
    ++taken;
    last = arc;
  }
  return ignored;
}

// The layer's points in the order the string hands them over, each at the
// place its line writes (on the string as the file gives it), which is
// where the window sends it too; kept for the string's revision.
const CurviWrittenShape::Order& HandOrder(const CurviString_c& s, CurviWrittenShape& w, int layer) {
  // No string holds points of a layer beyond the engine's.
  static const CurviWrittenShape::Order kNone = [] {
    CurviWrittenShape::Order none;
    none.made = true;
    return none;
  }();
  if (layer < 0 || layer >= static_cast<int>(std::size(w.orders))) return kNone;
  CurviWrittenShape::Order& o = w.orders[layer];
  if (o.made && o.revision == w.revision) return o;
  // A point asked for at the place and end it was asked for before, the
  // inputs as they were, keeps what it was given: a change of a few points
  // looks up a few places.
  const bool usable = o.made && o.inputsEpoch == w.inputsEpoch;
  std::swap(o, w.spare);
  const CurviWrittenShape::Order& before = w.spare;
  const std::size_t known = usable ? before.handed.size() : 0;
  const auto points = static_cast<std::size_t>(s.NumBCPoints());
  o.made = false;
  o.handed.clear();
  o.elements.clear();
  o.asked.clear();
  std::size_t j = 0;
  for (int i = 0; i < s.NumElements(); ++i) {
    const CurviElement_c* e = s.Element(i);
    for (const CU_c* p : e->BCPoints()) {
      if (p->Layer() != layer) continue;
      const PlaceKey asked{p->Position(), HeldAtOf(s, e)};
      if (j + 1 < known && before.handed[j].point != p && before.handed[j + 1].point == p) ++j;
      const bool same = j < known && before.handed[j].point == p && SamePlaceKey()(before.asked[j], asked);
      o.handed.push_back(same ? before.handed[j] : HandOver(p, PlaceOfText(w, asked.p, asked.held, points)));
      j += same ? 1 : 0;
      o.elements.push_back(i);
      o.asked.push_back(asked);
    }
  }
  o.made = true;
  o.revision = w.revision;
  o.inputsEpoch = w.inputsEpoch;
  return o;
}

// The same without `moving`.
std::vector<Handed> LayerOrder(const CurviString_c& s, CurviWrittenShape& w, int layer, const CU_c* moving = nullptr) {
  const CurviWrittenShape::Order& o = HandOrder(s, w, layer);
  std::vector<Handed> order;
  order.reserve(o.handed.size());
  for (const Handed& h : o.handed)
    if (h.point != moving) order.push_back(h);
  return order;
}

// The same with `placed` at `at` on element e, after the element's points
// that are not farther along it (where the element sorts it).
std::vector<Handed> LayerOrderWith(const CurviString_c& s, CurviWrittenShape& w, int layer, const CU_c* placed,
                                   const CurviElement_c* e, const Point2d& at) {
  const CurviWrittenShape::Order& o = HandOrder(s, w, layer);
  const auto points = static_cast<std::size_t>(s.NumBCPoints());
  const Handed added = HandOver(placed, PlaceOfText(w, at, HeldAtOf(s, e), points));
  const double relative = e->RelativePositionOf(at);
  const int element = s.IndexOf(e);
  std::vector<Handed> order;
  order.reserve(o.handed.size() + 1);
  bool done = false;
  for (std::size_t j = 0; j < o.handed.size(); ++j) {
    const Handed& h = o.handed[j];
    if (h.point == placed) continue;
    const int k = o.elements[j];
    if (!done && (k > element || (k == element && h.point->RelativePosition() > relative))) {
      order.push_back(added);
      done = true;
    }
    order.push_back(h);
  }
  if (!done) order.push_back(added);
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

CurviWrittenShape& CurviString_c::Written() const {
  if (m_written == nullptr) m_written = std::make_shared<CurviWrittenShape>();
  CurviWrittenShape& w = *m_written;
  if (w.made && w.revision == m_shapeRevision) return w;
  Remake(w, InputsOf(*this));
  w.revision = m_shapeRevision;
  w.made = true;
  return w;
}

std::vector<CurviElement_c*> CurviString_c::EngineElementsOf(std::vector<Point2d>& points) const {
  CurviWrittenShape& w = Written();
  std::vector<CurviElement_c*> elements(points.size(), nullptr);
  if (w.window.empty()) return elements;
  Places places = Place(w, Road::kWindow, points);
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

Point2d CurviString_c::FilePlaceOf(const Point2d& p, const CurviElement_c* holder) const {
  return PlaceOfText(Written(), p, HeldAtOf(*this, holder), static_cast<std::size_t>(NumBCPoints())).text;
}

Refusal CurviString_c::DataPointPlaceRefusal(const CurviElement_c* e, const Point2d& at, int layer,
                                             const CU_c* moving) const {
  if (std::find(m_elements.begin(), m_elements.end(), e) == m_elements.end()) return {};
  // Refused when the engine would ignore a point it takes without it: the
  // point placed, or one that the placed point comes before.
  CurviWrittenShape& w = Written();
  const std::vector<Handed> before = LayerOrder(*this, w, layer, moving);
  const std::vector<Handed> after = LayerOrderWith(*this, w, layer, moving, e, at);
  // The file's words where it loses a point: the engine says them at every
  // read of the file.
  for (Road road : {Road::kFile, Road::kWindow})
    if (Refusal refused = FirstNewlyIgnored(Ignored(road, before), Ignored(road, after))) return refused;
  return {};
}

namespace {

std::vector<std::uint64_t>& OnRoad(CurviString_c::IgnoredPoints& points, Road road) {
  return road == Road::kFile ? points.file : points.window;
}

const std::vector<std::uint64_t>& OnRoad(const CurviString_c::IgnoredPoints& points, Road road) {
  return road == Road::kFile ? points.file : points.window;
}

}  // namespace

CurviString_c::IgnoredPoints CurviString_c::IgnoredDataPoints() const {
  IgnoredPoints points;
  CurviWrittenShape& w = Written();
  for (int layer = 1; layer <= MaxLayers(); ++layer) {
    const std::vector<Handed> order = LayerOrder(*this, w, layer);
    for (Road road : {Road::kWindow, Road::kFile})
      for (const auto& entry : Ignored(road, order)) OnRoad(points, road).push_back(entry.first->Serial());
  }
  return points;
}

Refusal CurviString_c::IgnoredDataPointsRefusal(const IgnoredPoints& already) const {
  CurviWrittenShape& w = Written();
  for (Road road : {Road::kWindow, Road::kFile}) {
    const std::vector<std::uint64_t>& before = OnRoad(already, road);
    for (int layer = 1; layer <= MaxLayers(); ++layer)
      for (const auto& [point, count] : Ignored(road, LayerOrder(*this, w, layer)))
        if (std::find(before.begin(), before.end(), point->Serial()) == before.end())
          return RefusalOf(FTRANcuignoredpoint(&count), RefusedValue::Position);
  }
  return {};
}

}  // namespace aem
