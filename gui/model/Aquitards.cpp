// The aquitard family: the classes, the container's lists, the transfer to
// and from the engine's aquitard module, the limits and the blocks.
#include "gui/model/Aquitards.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

#include "gui/GraphicsWindow.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Misc.h"
#include "gui/model/ModelFile.h"
#include "gui/model/ModelKey.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/Polygons.h"
#include "gui/model/ShellSettings.h"
#include "gui/store/InfArray.h"

namespace aem {

namespace {

// The kind whose points belong to a separating bed instead of a layer and side: m_layer then holds
// the bed's number and m_side stays 0. Comparisons with this constant choose between the two
// readings.
constexpr int kLeakyKind = 2;

void PutPen(int pen) {
  if (GraphicsWindow* w = TheGraphicsWindow()) w->PutPen(pen);
}

// Without a graphics window the answer is 0, which matches none of the numbers PutPenOnBackground
// tests, so the pen is left alone.
int BackgroundNumber() { return TheGraphicsWindow() != nullptr ? TheGraphicsWindow()->BackgroundColorNumber() : 0; }

// The pen of a class on the background: on grey (9, 17) the first, on
// white (6) the second; on black the current pen is kept.
void PutPenOnBackground(int onGrey, int onWhite) {
  const int background = BackgroundNumber();
  if (background == 9 || background == 17) PutPen(onGrey);
  else if (background == 6) PutPen(onWhite);
}

// Without a values object the state falls back to layer 1, top side, bed 0, so callers need no
// null test of their own.
LayerState CurrentState() {
  Values_c* values = TheValues();
  if (values == nullptr) return {1, 1, 0};
  return {values->Layer(), values->TopBoundary(), values->SBed()};
}

// The polygons the engine's store holds, in its order: the place of a
// polygon in this list is its engine position (from 0).
std::vector<PolygonBase_c*> EnginePolygons(const ArrayContainer_c& c) {
  // Area polygons for which IsAREL() holds are skipped, so a position here can be lower than the
  // container's index. With polygons A, B, C and B an AREL one, C has container index 2 but
  // position 1 here, and AddZoneToNUVEK sends it as 2.
  std::vector<PolygonBase_c*> polygons;
  for (int i = 0; i < NumPolygons(c); ++i)
    if (Polygon_c* p = PolygonAt(c, i); p != nullptr && !p->IsAREL()) polygons.push_back(p);
  return polygons;
}

// Every class's lists, in the family's order: resistance, head, leaky,
// multi-resistance, multi-head.
template <class S, class F>
void EachKind(S& s, F f) {
  // The five lists hold different classes, so f has to be a generic callable. The order is relied
  // on elsewhere: ATFromNUVEK matches its counts to it, AquitardAt and IndexOfAquitard number the
  // points by it, and PickAquitard lets the earlier class win.
  f(s.res);
  f(s.head);
  f(s.leaky);
  f(s.mres);
  f(s.mhead);
}

// Takes the point out of all three lists but does not delete it; the caller still owns it. The
// count returned is read before the removal, so a list of three points answers 3 although two
// remain.
template <class T>
int RemoveFromKind(ATKindLists<T>& lists, T* point) {
  const int count = lists.all.Count();
  lists.highlighted.Remove(point);
  lists.layer.Remove(point);
  lists.all.Remove(point);
  ModelDrawingChanged();
  return count;
}

// When several points lie within the tolerance, the one earliest in the list wins; null when there
// is none.
template <class T>
T* FirstNear(const FixedList<T, kAquitardSlots>& list, const Point2d& point, double tolerance) {
  for (int i = 0; i < list.Count(); ++i)
    if (list[i]->IsNear(point, tolerance)) return list[i];
  return nullptr;
}

template <class T>
int ToggleInKind(ATKindLists<T>& lists, const Point2d& point, double tolerance) {
  // The search covers the current layer's list, so a point of another layer is not reached by a
  // click. The highlighted list has to follow the point's own flag, because UnhighlightKind
  // toggles whatever it finds in that list.
  T* p = FirstNear(lists.layer, point, tolerance);
  if (p == nullptr) return 0;
  p->ToggleHighlight();
  if (p->IsHighlighted() != 0) lists.highlighted.Append(p);
  else lists.highlighted.Remove(p);
  p->RedrawSelectionState();
  return 1;
}

// Toggling clears the flag because a point is in this list just while its flag is set. A point
// listed twice, or listed with its flag off, would end up highlighted.
template <class T>
void UnhighlightKind(ATKindLists<T>& lists) {
  for (int i = 0; i < lists.highlighted.Count(); ++i) lists.highlighted[i]->ToggleHighlight();
  lists.highlighted.Clear();
}

int CountAll(const AquitardStore& s) {
  int n = 0;
  EachKind(s, [&](const auto& lists) { n += lists.all.Count(); });
  return n;
}

// A new object in each empty slot first..last; 0 when the family's lists
// would hold more than their slots.
template <class T>
int Alloc(ArrayContainer_c& c, ATKindLists<T>& lists, int first, int last) {
  // last is a slot index, so the class would hold last + 1 points. With 10 points in the other
  // classes and last = 5 the family would hold 16, and the test 10 + 5 > kAquitardSlots - 1 fails
  // exactly while 16 fit. The list's count is not changed here; the caller raises it once the new
  // object is filled in.
  const AquitardStore& s = Aquitards(c);
  if (CountAll(s) - lists.all.Count() + last > kAquitardSlots - 1) return 0;
  for (int i = std::max(first, 0); i <= last; ++i)
    if (lists.all.Slot(i) == nullptr) lists.all.Slot(i) = new T;
  return 1;
}

}  // namespace

// ---------------------------------------------------------------------------
// The classes
// ---------------------------------------------------------------------------

AT_c::AT_c() : m_delta(static_cast<double>(CurrentSettings().defaultDelta)) {}

// The derived part has already been destroyed at this point, so virtual calls made from these two
// steps reach AT_c's versions and not those of the point's own class.
AT_c::~AT_c() {
  MarkForUpdate();
  RemoveFromContainer();
}

void AT_c::Draw() { DrawSquareMarker(m_position.real(), m_position.imag(), 5); }

void AT_c::DrawSelectionState() {
  // The order of the tests sets the priority: highlighted beats selected, and selected beats the
  // colour of the class. The pen has to be chosen before Draw, which sets none itself.
  if (IsHighlighted() != 0) PutPen(5);
  else if (IsSelected()) PutPen(12);
  else if (EngineKind() == 1 || EngineKind() == 3) {
    if (GraphicsWindow* w = TheGraphicsWindow()) w->PutPen(w->ForegroundColorNumber());
  } else if (EngineKind() == kLeakyKind) {
    PutPenOnBackground(3, 20);
  } else {
    PutPenOnBackground(1, 18);
  }
  Draw();
}

bool AT_c::IsOnLayer(int layer, int isTop) const { return layer == m_layer && isTop == m_side; }

// Giving the point the polygon it already has changes nothing and does not raise the update flag.
void AT_c::PutPolygon(PolygonBase_c* polygon, const ModelKey& key) {
  if (polygon == m_polygon) return;
  AttachToPolygon(polygon, key);
  m_update = 1;
}

int AT_c::AddZoneToNUVEK(int layer, int polygonIndex, int, int) {
  // Positions count from 0 here and from 1 in the engine, so position 0 goes over as 1. The number
  // returned is the zone index that SendKindOnPolygon hands to the points before they are sent.
  int p = polygonIndex + 1;
  return FTRANataddpoly(&layer, &p);
}

namespace {

// The engine's refusal of a point of the type, layer and side at the
// position on the polygon, beside the points there other than `self`.
Refusal PointPlaceRefusal(const PolygonBase_c* polygon, const PolyElement_c* self, int type, int layer, int side,
                          const Point2d& position) {
  // Positions are compared with ==, without a tolerance: two points that differ in the last digit
  // do not coincide. The engine's report is asked for when a match was found, and otherwise the
  // refusal is empty.
  const auto same = [&position](const Point2d& other) { return other == position; };
  return PolyElement_c::AnotherOfKind(polygon, self, type, layer, side, same)
             ? RefusalOf(FTRANatcoincides(), RefusedValue::Position)
             : Refusal{};
}

}  // namespace

// Passes itself as the point to leave out, so that staying at its own position is not taken for a
// coincidence.
Refusal AT_c::PositionRefusal(const Point2d& position) const {
  return PointPlaceRefusal(m_polygon, this, TypeCode(), Layer(), IsTop(), position);
}

// There is no object yet, so null is passed as the point to leave out and all points of that type,
// layer and side on the polygon count.
Refusal AT_c::NewPointRefusal(const PolygonBase_c* polygon, int type, int layer, int side, const Point2d& position) {
  return PointPlaceRefusal(polygon, nullptr, type, layer, side, position);
}

void AT_c::PutDelta(double delta) {
  // A change that vanishes at five digits is dropped entirely: the old value stays and the update
  // flag is not raised.
  if (SameToFiveDigits(delta, m_delta)) return;
  m_delta = delta;
  m_update = 1;
}

void AT_c::PutSide(int side) {
  if (side == m_side) return;
  m_side = side;
  m_update = 1;
}

// Reads point n, counted from 1 within its class. The position, delta and value are written
// straight into the object, while layer, side, polygon and label arrive in locals and go through
// the setters. first and second must have room for all the rows the engine holds for the point:
// single-value points pass two, table points ask EngineRows beforehand.
void AT_c::ReadPoint(int n, double& value, double* first, double* second, int& rows) {
  int kind = EngineKind(), layer = 0, side = 0, k = n, polygon = 0, codes[16] = {}, length = 0;
  FTRANatgetpoint(&kind, &layer, &side, &k, Doubles(m_position), &m_delta, &value, first, second, &rows, &polygon,
                  codes, &length);
  m_layer = layer;
  // A leaky point's bed comes back as its layer and its side.
  m_side = kind == kLeakyKind ? 0 : side;
  if (const ArrayContainer_c* c = TheArrayContainer()) PutPolygon(PolygonOfEngineNumber(*c, polygon), ModelKey());
  PutEngineLabel(codes, length);
  Rehome();
  // Has to come last, since PutPolygon raises the flag when the polygon differs. What was just
  // read agrees with the engine and needs no sending.
  m_update = 0;
}

void ATValue_c::Write(std::FILE* file) {
  WriteNumberLine(file, "  delta ", {{"%lf", m_delta}});
  WriteNumberLine(file, "  ", {{"%.10le", m_position.real()}, {"%.10le", m_position.imag()}, {"%lf", m_value}},
                  LabelTail());
}

void ATValue_c::ToNUVEK() {
  // The engine call is shared with the table points, so a single-value point passes two rows of
  // zeros in place of a table. m_zoneIndex must already hold the number of the polygon's
  // registration, which SendKindOnPolygon sets before calling this.
  int kind = EngineKind(), side = EngineSide(), second = 0, rows = 2;
  const double table[2] = {0.0, 0.0};
  FTRANataddpoint(&kind, &m_layer, &side, &second, &m_zoneIndex, Doubles(m_position), &m_delta, &m_value, table,
                  table, &rows, m_engineLabel);
  m_update = 0;
}

void ATValue_c::FromNUVEK(int n) {
  double first[2] = {}, second[2] = {};
  int rows = 0;
  ReadPoint(n, m_value, first, second, rows);
}

void ATValue_c::PutValue(double value) {
  if (SameToFiveDigits(value, m_value)) return;
  m_value = value;
  m_update = 1;
}

ATRes_c::ATRes_c() {
  m_value = static_cast<double>(CurrentSettings().defaultRResistance);
  // A starting side taken from the current boundary, or top when there is no values object;
  // AddPoint and the read-back set it again.
  m_side = TheValues() != nullptr ? TheValues()->TopBoundary() : 1;
}

ATHead_c::ATHead_c() { m_value = static_cast<double>(CurrentSettings().defaultHead); }

ATLeaky_c::ATLeaky_c() {
  m_value = static_cast<double>(CurrentSettings().defaultLResistance);
  // A bed has no sides of its own. The 0 must agree with the side AddATLeaky passes, ReadPoint
  // stores, NeedsNewZone looks up and WriteATLeaky asks for, or leaky points would not be found in
  // their zone or block.
  m_side = 0;
}

bool ATLeaky_c::IsOnLayer(int layer, int isTop) const {
  // m_layer holds a bed number here, so the layer and side asked about are turned into their bed
  // before the comparison.
  return Values_c::SBed(isTop, layer) == m_layer;
}

void ATLeaky_c::ToNUVEK() {
  // Differs from the shared version in two arguments: the side is the fixed value 2, and the bed's
  // number goes over twice, as the layer and as the argument after the side.
  int kind = kLeakyKind, side = 2, rows = 2;
  const double table[2] = {0.0, 0.0};
  FTRANataddpoint(&kind, &m_layer, &side, &m_layer, &m_zoneIndex, Doubles(m_position), &m_delta, &m_value, table,
                  table, &rows, m_engineLabel);
  m_update = 0;
}

void ATTable_c::Write(std::FILE* file) {
  WriteNumberLine(file, "  delta ", {{"%lf", m_delta}});
  WriteNumberLine(file, "  ", {{"%.15le", m_position.real()}, {"%.15le", m_position.imag()}}, LabelTail());
  // Indexing both tables by one counter relies on their equal length, which PutTable and FromNUVEK
  // keep. The closing "return" is written even for an empty table.
  for (std::size_t i = 0; i < m_values.size(); ++i)
    WriteNumberLine(file, "  ", {{"%lf", m_values[i]}, {"%lf", m_sepHeads[i]}}, " ");
  std::fputs("  return\n", file);
}

void ATTable_c::ToNUVEK() {
  int kind = EngineKind(), side = EngineSide(), second = 0, rows = TableLength();
  double value = 0.0;
  FTRANataddpoint(&kind, &m_layer, &side, &second, &m_zoneIndex, Doubles(m_position), &m_delta, &value,
                  m_values.data(), m_sepHeads.data(), &rows, m_engineLabel);
  m_update = 0;
}

void ATTable_c::FromNUVEK(int n) {
  const int rows = std::max(EngineRows(n), 0);
  // One element more than the rows, so that data() points at real storage even for a point without
  // rows. With 3 rows the buffers hold 4; if the engine then reports 2 rows read, both are cut to
  // 2.
  std::vector<double> values(static_cast<std::size_t>(rows) + 1), sepHeads(values.size());
  int read = 0;
  double value = 0.0;
  ReadPoint(n, value, values.data(), sepHeads.data(), read);
  // A negative count would turn into a huge size in the cast below, and a count above rows would
  // keep elements that were not announced.
  read = std::clamp(read, 0, rows);
  values.resize(static_cast<std::size_t>(read));
  sepHeads.resize(values.size());
  m_values = std::move(values);
  m_sepHeads = std::move(sepHeads);
}

void ATTable_c::PutTable(const std::vector<double>& values, const std::vector<double>& sepHeads) {
  // Compared exactly, unlike the single values, which are compared to five digits: a change in the
  // last digit of a row is stored and raises the flag.
  if (values == m_values && sepHeads == m_sepHeads) return;
  m_values = values;
  m_sepHeads = sepHeads;
  // Keeps the two tables equally long: three values with one separation head give heads of which
  // the last two are 0, and surplus heads are cut off.
  m_sepHeads.resize(m_values.size(), 0.0);
  m_update = 1;
}

int ATMRes_c::EngineRows(int n) const { return FTRANatmresntab(&n); }
int ATMHead_c::EngineRows(int n) const { return FTRANatmfhentab(&n); }

// ---------------------------------------------------------------------------
// The container's lists
// ---------------------------------------------------------------------------

AquitardStore::~AquitardStore() {
  // The layer and highlighted lists hold the same pointers as the full list, which is the one that
  // owns the objects. They are emptied first, and each point leaves the full list before it is
  // deleted, so no list still names an object whose destructor is running.
  EachKind(*this, [](auto& lists) {
    lists.layer.Clear();
    lists.highlighted.Clear();
    while (lists.all.Count() > 0) {
      auto* point = lists.all[lists.all.Count() - 1];
      lists.all.Remove(point);
      delete point;
    }
  });
}

// The cast is unchecked and the result is dereferenced, so the container must already have the
// store made by this part's createStore. A const container still gives a store that can be
// changed.
AquitardStore& Aquitards(const ArrayContainer_c& c) { return *static_cast<AquitardStore*>(c.Store(Part::Aquitards)); }

int AllocATRes(ArrayContainer_c& c, int first, int last) { return Alloc(c, Aquitards(c).res, first, last); }
int AllocATHead(ArrayContainer_c& c, int first, int last) { return Alloc(c, Aquitards(c).head, first, last); }
int AllocATLeaky(ArrayContainer_c& c, int first, int last) { return Alloc(c, Aquitards(c).leaky, first, last); }
int AllocATMRes(ArrayContainer_c& c, int first, int last) { return Alloc(c, Aquitards(c).mres, first, last); }
int AllocATMHead(ArrayContainer_c& c, int first, int last) { return Alloc(c, Aquitards(c).mhead, first, last); }

int ToggleATResHighlightAt(ArrayContainer_c& c, const Point2d& p, double t) { return ToggleInKind(Aquitards(c).res, p, t); }
int ToggleATHeadHighlightAt(ArrayContainer_c& c, const Point2d& p, double t) {
  return ToggleInKind(Aquitards(c).head, p, t);
}
int ToggleATLeakyHighlightAt(ArrayContainer_c& c, const Point2d& p, double t) {
  return ToggleInKind(Aquitards(c).leaky, p, t);
}
int ToggleATMResHighlightAt(ArrayContainer_c& c, const Point2d& p, double t) {
  return ToggleInKind(Aquitards(c).mres, p, t);
}
int ToggleATMHeadHighlightAt(ArrayContainer_c& c, const Point2d& p, double t) {
  return ToggleInKind(Aquitards(c).mhead, p, t);
}

int RemoveATRes(ArrayContainer_c& c, ATRes_c* p) { return RemoveFromKind(Aquitards(c).res, p); }
int RemoveATHead(ArrayContainer_c& c, ATHead_c* p) { return RemoveFromKind(Aquitards(c).head, p); }
int RemoveATLeaky(ArrayContainer_c& c, ATLeaky_c* p) { return RemoveFromKind(Aquitards(c).leaky, p); }
int RemoveATMRes(ArrayContainer_c& c, ATMRes_c* p) { return RemoveFromKind(Aquitards(c).mres, p); }
int RemoveATMHead(ArrayContainer_c& c, ATMHead_c* p) { return RemoveFromKind(Aquitards(c).mhead, p); }

AT_c* PickAquitard(const ArrayContainer_c& c, const Point2d& point, double tolerance) {
  AT_c* hit = nullptr;
  EachKind(Aquitards(c), [&](const auto& lists) {
    // The test keeps the first hit: a head point does not replace a resistance point found at the
    // same place.
    if (hit == nullptr) hit = FirstNear(lists.layer, point, tolerance);
  });
  return hit;
}

// ---------------------------------------------------------------------------
// Limits
// ---------------------------------------------------------------------------

namespace {

// The engine registers a polygon once per type, layer and side of the
// points on it (leaky points: per bed).
using Zone = std::pair<int, int>;
// Being a set, the result counts a layer and side once however many points share it: three
// resistance points on the top of layer 2 give one zone. Classes are told apart by the text of
// TypeName.
std::set<Zone> ZonesOf(const AquitardStore& s, const char* typeName, const PolygonBase_c* polygon) {
  std::set<Zone> zones;
  EachKind(s, [&](const auto& lists) {
    for (int i = 0; i < lists.all.Count(); ++i) {
      const AT_c* p = lists.all[i];
      if (p->Polygon() == polygon && std::strcmp(p->TypeName(), typeName) == 0) zones.insert({p->Layer(), p->IsTop()});
    }
  });
  return zones;
}

// The engine registrations the resistance, head and leaky points need.
int CountZones(const ArrayContainer_c& c) {
  // A polygon with resistance points on the top and the bottom of layer 1 and a head point on its
  // top counts 3, since types do not share a registration.
  int n = 0;
  for (const PolygonBase_c* polygon : EnginePolygons(c))
    for (const char* type : {"Resistance AT", "Head AT", "Leaky AT"})
      n += static_cast<int>(ZonesOf(Aquitards(c), type, polygon).size());
  return n;
}

// A point of the type added on the current layer and side (leaky points:
// the current bed) would need a registration of its own.
bool NeedsNewZone(const ArrayContainer_c& c, const PolygonBase_c* polygon, const char* typeName) {
  // Such polygons are not in EnginePolygons and so are never registered as zones.
  if (polygon->IsAREL()) return false;
  const LayerState state = CurrentState();
  const bool leaky = std::strcmp(typeName, "Leaky AT") == 0;
  const Zone zone = leaky ? Zone{state.sbed, 0} : Zone{state.layer, state.top};
  return ZonesOf(Aquitards(c), typeName, polygon).count(zone) == 0;
}

// format must contain a single %d for the limit. The constant 0 lets callers return the refusal
// directly as their own result.
int Refuse(const char* format, int limit) {
  char text[200];
  std::snprintf(text, sizeof text, format, limit);
  UserMessage(text, "Error", false, true, true);
  return 0;
}

}  // namespace

// Every class is counted against the engine's limit of points: the table
// points take entries there too, and a point the engine refused silently
// would stay in the shell.
int CheckATLimit(const ArrayContainer_c& c, const char* typeName, const PolygonBase_c* polygon, int adding) {
  // Returns 1 when all limits hold and 0 after a message. A nonzero adding tests the state with
  // one more point, while 0 tests the present one. Without a polygon the node test is skipped and
  // the zone limit is tested as if a new zone were needed.
  const int n = CountAll(Aquitards(c)) + (adding != 0 ? 1 : 0);
  const char* tooMany = "The maximum number of Aquitard elements is %d.";
  if (n > kAquitardSlots) return Refuse(tooMany, kAquitardSlots);
  if (n > FTRANatmaxpts()) return Refuse(tooMany, FTRANatmaxpts());
  if (polygon != nullptr && polygon->GetNumNodes() > FTRANatmaxtab())
    return Refuse("The maximum number of nodes for polygons associated with Aquitard elements is %d.",
                  FTRANatmaxtab());
  // A point that joins a registered zone uses no further registration, so it passes even at the
  // limit. With a maximum of 10 and 10 zones in use, a point on a new zone is refused because 10
  // >= 11 fails.
  if (polygon != nullptr && !NeedsNewZone(c, polygon, typeName)) return 1;
  if (FTRANatmaxpoly() >= CountZones(c) + (adding != 0 ? 1 : 0)) return 1;
  return Refuse("The maximum number of polygons that can be associated with Aquitard elements is %d.",
                FTRANatmaxpoly());
}

// ---------------------------------------------------------------------------
// Points added by the tool
// ---------------------------------------------------------------------------

namespace {

// Checks the limits, makes the point in the class's next slot and gives it
// the polygon, the next label number and the current layer and side.
template <class T>
T* AddPoint(ArrayContainer_c& c, ATKindLists<T>& lists, const char* typeName, PolygonBase_c* polygon, int layer,
            int side) {
  if (CheckATLimit(c, typeName, polygon, 1) == 0) return nullptr;
  // The first slot past the count. Alloc keeps an object already there and otherwise makes one.
  // Its limit is the same as the slot test in CheckATLimit, so after a passed check it finds room.
  const int i = lists.all.Count();
  if (Alloc(c, lists, i, i) == 0) return nullptr;
  T* p = lists.all.Slot(i);
  AquitardStore& s = Aquitards(c);
  // A running number for labels, not a count of points: the removals in this file do not lower it,
  // while the read-back sets it to the number of points read.
  ++s.m_numAquitards;
  p->PutPolygon(polygon, ModelKey());
  p->PutLabelNumber(&s.m_numAquitards);
  p->PutLayer(layer);
  p->PutSide(side);
  // The count goes up after the point is filled in, so loops over the list do not meet a half-made
  // one. The point joins the current layer's list without asking IsOnLayer, so layer and side must
  // be the current ones, as the callers here pass them.
  lists.all.PutCount(i + 1);
  lists.layer.Append(p);
  return p;
}

}  // namespace

ATRes_c* AddATRes(ArrayContainer_c& c, PolygonBase_c* polygon) {
  const LayerState st = CurrentState();
  return AddPoint(c, Aquitards(c).res, "Resistance AT", polygon, st.layer, st.top);
}

ATHead_c* AddATHead(ArrayContainer_c& c, PolygonBase_c* polygon) {
  const LayerState st = CurrentState();
  return AddPoint(c, Aquitards(c).head, "Head AT", polygon, st.layer, st.top);
}

// The point's layer is the separating bed of the current side.
ATLeaky_c* AddATLeaky(ArrayContainer_c& c, PolygonBase_c* polygon) {
  return AddPoint(c, Aquitards(c).leaky, "Leaky AT", polygon, CurrentState().sbed, 0);
}

// The result has three forms: the point, a refusal without a point, or neither. Neither means an
// unsupported type, such as the table classes, or a limit about which CheckATLimit has already
// told the user.
Made<AT_c> AddATPointAt(ArrayContainer_c& c, int type, PolygonBase_c* polygon, const Point2d& at) {
  const LayerState st = CurrentState();
  const bool leaky = type == Code(Type::LeakyAquitard);
  if (!leaky && type != Code(Type::ResAquitard) && type != Code(Type::HeadAquitard)) return {};
  // Asked before anything is made, so that a refused click uses up no slot and no label number. It
  // must be asked for the layer and side the new point will get, hence the bed and 0 for a leaky
  // point.
  if (Refusal refused = AT_c::NewPointRefusal(polygon, type, leaky ? st.sbed : st.layer, leaky ? 0 : st.top, at))
    return {nullptr, refused};
  AT_c* p = nullptr;
  if (type == Code(Type::ResAquitard)) p = AddATRes(c, polygon);
  else if (type == Code(Type::HeadAquitard)) p = AddATHead(c, polygon);
  else p = AddATLeaky(c, polygon);
  if (p == nullptr) return {};
  if (Refusal refused = p->Place(at)) {
    // Asked above: the setter takes what the check took. Should it not, the
    // new point goes again whole.
    c.DeleteObject(p);
    return {nullptr, refused};
  }
  return {p, {}};
}

// ---------------------------------------------------------------------------
// Transfer
// ---------------------------------------------------------------------------

namespace {

// The class's points on the polygon: its registrations with the engine,
// one per layer and side of the points not under edit, then those points;
// whether any was sent.
template <class T>
bool SendKindOnPolygon(const ArrayContainer_c& c, const ATKindLists<T>& lists, const PolygonBase_c* polygon, int p) {
  // Remembers the zones registered during this call, so the second point of a layer and side is
  // sent without registering the polygon again.
  std::set<Zone> registered;
  bool sent = false;
  for (int i = 0; i < lists.all.Count(); ++i) {
    T* point = lists.all[i];
    // A point under edit is left out of the engine's model until a later transfer finds it no
    // longer selected.
    if (point->Polygon() != polygon || c.IsSelected(point)) continue;
    const Zone zone{point->Layer(), point->IsTop()};
    if (registered.insert(zone).second) {
      const int index = point->AddZoneToNUVEK(zone.first, p, zone.second, 0);
      // The number must reach the points before ToNUVEK, which sends it. With A and B on the top
      // of layer 1 and C on its bottom, A registers and gives its number to both A and B, B is
      // just sent, and C registers anew.
      for (int k = i; k < lists.all.Count(); ++k)
        if (lists.all[k]->Polygon() == polygon && Zone{lists.all[k]->Layer(), lists.all[k]->IsTop()} == zone)
          lists.all[k]->PutZoneIndex(index);
    }
    point->ToNUVEK();
    sent = true;
  }
  return sent;
}

}  // namespace

void PutAquitards(ArrayContainer_c& c) {
  Values_c* values = TheValues();
  // A transfer is never partial: once the family's flag is raised, the points are sent again from
  // the start, whichever of them changed.
  if (values == nullptr || !values->Changed(kAquitardKind)) return;
  FTRANsvresetall();
  FTRANatclear();
  const std::vector<PolygonBase_c*> polygons = EnginePolygons(c);
  bool sent = false;
  for (std::size_t p = 0; p < polygons.size(); ++p)
    EachKind(Aquitards(c), [&](const auto& lists) {
      // The call has to stand on the left of ||. With sent first, the short circuit would skip all
      // remaining classes and polygons after the first point that was sent.
      sent = SendKindOnPolygon(c, lists, polygons[p], static_cast<int>(p)) || sent;
    });
  if (sent) {
    int all = 1;
    FTRANatarrays(&all);
    FTRANgridxfer();
  }
  int zero = 0;
  FTRANatsetcur(&zero);
  // Lowered after the whole transfer, so the next call returns at the top unless something has
  // changed since.
  values->ClearChanged(kAquitardKind);
}

namespace {

// Room for the engine's n points of the class (new objects from the list's
// count on), the n points read into slots 0..n-1, the surplus deleted.
template <class T>
void ReadKind(ATKindLists<T>& lists, int n) {
  // Objects in use are filled again rather than replaced, so a pointer kept across a read-back may
  // describe another point afterwards. Going from 5 points to 3 rereads slots 0 to 2 and deletes 3
  // and 4; going from 3 to 5 makes new objects in 3 and 4.
  const int old = lists.all.Count();
  for (int i = old; i < n; ++i) lists.all.Slot(i) = new T;
  for (int i = 0; i < n; ++i) lists.all.Slot(i)->FromNUVEK(i + 1);
  for (int i = n; i < old; ++i) {
    T* surplus = lists.all.Slot(i);
    // Emptied before the delete, so the slot never holds a dead pointer; Alloc also takes a
    // non-null slot for a usable object.
    lists.all.Slot(i) = nullptr;
    delete surplus;
  }
  lists.all.PutCount(n);
}

}  // namespace

void ATFromNUVEK(ArrayContainer_c& c) {
  if (!FTRANatgetcur() && !FTRANbngetcurrent()) return;
  AquitardStore& s = Aquitards(c);
  // The order must be that of EachKind, since the read-back below pairs the two by position alone.
  // A swap would read one class's number of points into another's list.
  const int counts[5] = {FTRANatnrres(), FTRANatnfhea(), FTRANatnlres(), FTRANatnmres(), FTRANatnmfhe()};
  int total = 0;
  for (int n : counts) total += n;
  // Tested before any list is touched, because ReadKind writes to the slots without checking their
  // number.
  if (total > kAquitardSlots) {
    eDumpModelAndStop("Could not Allocate Aquitard element.");
    return;
  }
  s.m_numAquitards = total;
  int k = 0;
  EachKind(s, [&](auto& lists) {
    // Must come before ReadKind, which may delete points that the highlighted list still names.
    UnhighlightKind(lists);
    // The current-layer lists are built again after the read-back.
    lists.layer.Clear();
    ReadKind(lists, counts[k++]);
  });
}

// ---------------------------------------------------------------------------
// Model-file blocks
// ---------------------------------------------------------------------------

namespace {

// "atard", the layer and boundary lines, per polygon that carries points
// of the class there its key, the class's keyword and their lines.
template <class T>
void WriteBlock(const ArrayContainer_c& c, std::FILE* file, const FixedList<T, kAquitardSlots>& list, int layer,
                int isTop, bool highlightedOnly) {
  auto wanted = [&](const T* p) {
    return p->Layer() == layer && p->IsTop() == isTop && (!highlightedOnly || p->IsHighlighted() != 0);
  };
  // Looks for one matching point before writing, so a layer without any leaves no empty block.
  // That point also supplies the keywords, which are the same for all points of the list's class.
  const T* first = nullptr;
  for (int i = 0; i < list.Count() && first == nullptr; ++i)
    if (wanted(list[i])) first = list[i];
  if (first == nullptr) return;
  std::fprintf(file, "atard\n  layer %d\n  %s\n", layer, first->BoundaryKeyword(isTop));
  for (const PolygonBase_c* polygon : EnginePolygons(c)) {
    // Writes the polygon's key and the class keyword before its first matching point. Points on
    // two polygons give one "atard" header, two such pairs with their points, and one closing
    // "return".
    bool keyed = false;
    for (int i = 0; i < list.Count(); ++i) {
      if (list[i]->Polygon() != polygon || !wanted(list[i])) continue;
      if (!keyed) std::fprintf(file, "  polygon %s\n  %s\n", polygon->Name(), first->Keyword());
      keyed = true;
      list[i]->Write(file);
    }
  }
  std::fputs("  return\n", file);
}

}  // namespace

void WriteATRes(const ArrayContainer_c& c, std::FILE* file, int layer, int isTop, bool highlightedOnly) {
  WriteBlock(c, file, Aquitards(c).res.all, layer, isTop, highlightedOnly);
}

void WriteATHead(const ArrayContainer_c& c, std::FILE* file, int layer, int isTop, bool highlightedOnly) {
  WriteBlock(c, file, Aquitards(c).head.all, layer, isTop, highlightedOnly);
}

void WriteATLeaky(const ArrayContainer_c& c, std::FILE* file, int bed, bool highlightedOnly) {
  // The bed takes the place of the layer, and the side is the 0 that leaky points carry.
  WriteBlock(c, file, Aquitards(c).leaky.all, bed, 0, highlightedOnly);
}

void WriteATMRes(const ArrayContainer_c& c, std::FILE* file, int layer, int isTop, bool highlightedOnly) {
  WriteBlock(c, file, Aquitards(c).mres.all, layer, isTop, highlightedOnly);
}

void WriteATMHead(const ArrayContainer_c& c, std::FILE* file, int layer, int isTop, bool highlightedOnly) {
  WriteBlock(c, file, Aquitards(c).mhead.all, layer, isTop, highlightedOnly);
}

// ---------------------------------------------------------------------------
// The family's part of the container's sequence
// ---------------------------------------------------------------------------

namespace {

// Also restores the lists that ATFromNUVEK leaves empty. The virtual IsOnLayer lets leaky points
// be chosen by their bed while the other classes go by layer and side.
void BuildATLayerLists(ArrayContainer_c& c, const LayerState& state) {
  EachKind(Aquitards(c), [&](auto& lists) {
    lists.layer.Clear();
    for (int i = 0; i < lists.all.Count(); ++i)
      if (lists.all[i]->IsOnLayer(state.layer, state.top)) lists.layer.Append(lists.all[i]);
  });
}

void DrawAquitards(ArrayContainer_c& c) {
  EachKind(Aquitards(c), [](const auto& lists) {
    for (int i = 0; i < lists.layer.Count(); ++i) lists.layer[i]->DrawSelectionState();
  });
}

// Covers highlighted points of all layers, not just the current one, and sets no pen: they are
// drawn in the pen the caller has chosen.
void DrawHighlightedAquitards(ArrayContainer_c& c) {
  EachKind(Aquitards(c), [](const auto& lists) {
    for (int i = 0; i < lists.highlighted.Count(); ++i) lists.highlighted[i]->Draw();
  });
}

void UnselectAquitards(ArrayContainer_c& c) {
  EachKind(Aquitards(c), [](auto& lists) { UnhighlightKind(lists); });
}

void DeleteHighlightedAquitards(ArrayContainer_c& c) {
  EachKind(Aquitards(c), [](auto& lists) {
    // RemoveFromKind also shortens the highlighted list, so the next point moves to index 0 and
    // the loop ends. An index counting upwards would skip points.
    while (lists.highlighted.Count() > 0) {
      auto* point = lists.highlighted[0];
      RemoveFromKind(lists, point);
      delete point;
    }
  });
}

bool DeleteAquitardObject(ArrayContainer_c& c, AEMObject_c* object) {
  bool found = false;
  EachKind(Aquitards(c), [&](auto& lists) {
    for (int i = 0; i < lists.all.Count() && !found; ++i) {
      // The object is compared by address and not looked into, so an object of another family may
      // be passed; the answer is then false.
      if (lists.all[i] != object) continue;
      auto* point = lists.all[i];
      RemoveFromKind(lists, point);
      delete point;
      found = true;
    }
  });
  return found;
}

bool HighlightAquitard(ArrayContainer_c& c, AEMObject_c* object) {
  bool found = false;
  EachKind(Aquitards(c), [&](auto& lists) {
    for (int i = 0; i < lists.all.Count() && !found; ++i) {
      if (lists.all[i] != object) continue;
      found = true;
      // Already highlighted still counts as found, but the point must not be appended again: a
      // second entry would make UnhighlightKind toggle it back on.
      if (lists.all[i]->IsHighlighted() != 0) continue;
      lists.all[i]->ToggleHighlight();
      lists.highlighted.Append(lists.all[i]);
    }
  });
  return found;
}

// The right click of the aquitard tools: resistance, leaky, head,
// multi-resistance, multi-head.
bool ToggleAquitardAt(ArrayContainer_c& c, const Point2d& point, double tolerance) {
  // The chain stops at the first class that finds a point, so one click toggles at most one point
  // even where several lie together.
  return ToggleATResHighlightAt(c, point, tolerance) != 0 || ToggleATLeakyHighlightAt(c, point, tolerance) != 0 ||
         ToggleATHeadHighlightAt(c, point, tolerance) != 0 || ToggleATMResHighlightAt(c, point, tolerance) != 0 ||
         ToggleATMHeadHighlightAt(c, point, tolerance) != 0;
}

AEMObject_c* AquitardAt(const ArrayContainer_c& c, int index) {
  AEMObject_c* found = nullptr;
  EachKind(Aquitards(c), [&](const auto& lists) {
    // The index runs through the classes one after another. With 3 resistance and 2 head points,
    // index 4 misses the first list, becomes 1 and gives the second head point. Negative or too
    // large indexes give null.
    if (found == nullptr && index >= 0 && index < lists.all.Count()) found = lists.all[index];
    index -= lists.all.Count();
  });
  return found;
}

int IndexOfAquitard(const ArrayContainer_c& c, const AEMObject_c* object) {
  int base = 0, index = -1;
  EachKind(Aquitards(c), [&](const auto& lists) {
    for (int i = 0; i < lists.all.Count() && index < 0; ++i)
      if (lists.all[i] == object) index = base + i;
    base += lists.all.Count();
  });
  return index;
}

// Pass 1: the first highlighted point near the point stops the pick (the
// order resistance, head, leaky, multi-resistance, multi-head). Pass 7:
// every point of the current layer's lists near the point.
bool PickAquitards(ArrayContainer_c& c, int pass, const Point2d& point, double tolerance, PickResult& result) {
  const AquitardStore& s = Aquitards(c);
  // Searches the highlighted lists, which may hold points of other layers. Returning true ends the
  // pick, whereas pass 7 adds its points to the result and returns false; other passes do nothing.
  if (pass == 1) {
    AEMObject_c* hit = nullptr;
    EachKind(s, [&](const auto& lists) {
      if (hit == nullptr) hit = FirstNear(lists.highlighted, point, tolerance);
    });
    if (hit == nullptr) return false;
    result.opened.push_back(hit);
    return true;
  }
  if (pass == 7)
    EachKind(s, [&](const auto& lists) {
      for (int i = 0; i < lists.layer.Count(); ++i)
        if (lists.layer[i]->IsNear(point, tolerance)) result.opened.push_back(lists.layer[i]);
    });
  return false;
}

// The blocks of a layer in the file's order: resistance (top, bottom), the
// leaky points of the bed below the layer, head, multi-resistance and
// multi-head (top, bottom).
void WriteAquitardBlocks(ArrayContainer_c& c, std::FILE* file, int layer, bool highlightedOnly) {
  WriteATRes(c, file, layer, 1, highlightedOnly);
  WriteATRes(c, file, layer, 0, highlightedOnly);
  WriteATLeaky(c, file, layer, highlightedOnly);
  WriteATHead(c, file, layer, 1, highlightedOnly);
  WriteATHead(c, file, layer, 0, highlightedOnly);
  WriteATMRes(c, file, layer, 1, highlightedOnly);
  WriteATMRes(c, file, layer, 0, highlightedOnly);
  WriteATMHead(c, file, layer, 1, highlightedOnly);
  WriteATMHead(c, file, layer, 0, highlightedOnly);
}

}  // namespace

const ShellPart& AquitardsPart() {
  // Built on the first call and shared from then on, so the returned reference stays valid. The
  // empty braces zero the entries not assigned below, and createStore hands the new store to its
  // caller to own.
  static const ShellPart part = [] {
    ShellPart p{};
    p.part = Part::Aquitards;
    p.name = "aquitard points";
    p.kind = kAquitardKind;
    p.createStore = []() -> FamilyStore* { return new AquitardStore; };
    p.send = PutAquitards;
    p.readBack = ATFromNUVEK;
    p.buildLayerLists = BuildATLayerLists;
    p.draw = DrawAquitards;
    p.drawHighlighted = DrawHighlightedAquitards;
    p.unselect = UnselectAquitards;
    p.deleteHighlighted = DeleteHighlightedAquitards;
    p.deleteObject = DeleteAquitardObject;
    p.highlightElement = HighlightAquitard;
    p.highlightAt = ToggleAquitardAt;
    p.count = [](const ArrayContainer_c& c) { return CountAll(Aquitards(c)); };
    p.at = AquitardAt;
    p.indexOf = IndexOfAquitard;
    p.pick = PickAquitards;
    p.writeBlocks = WriteAquitardBlocks;
    return p;
  }();
  return part;
}

}  // namespace aem
