// The curvilinear element: its life cycle, drawing, boundary-condition
// points and geometry. The curve's shape comes from the engine: G and the
// sagitta from the three points, curve points, nearest points, the straight
// test, the shape and direction tests.
#include <algorithm>
#include <cmath>

#include "gui/GraphicsWindow.h"
#include "gui/PolygonArray.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/ModelFile.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/Segment.h"

namespace aem {

namespace {

constexpr double kPi = 3.14159265358979323846;
// At most this many pieces per half of a curve, whatever its start.
constexpr int kMaxHalfSteps = 300;

// Without a graphics window the pen change is dropped.
void PutPen(int pen) {
  if (GraphicsWindow* w = TheGraphicsWindow()) w->PutPen(pen);
}

// Without a window this is 0, which makes CurviEpsilon 0 and the drawing step 0; SampleToNode
// answers a zero step with the node alone.
double HalfDiagonal() {
  const GraphicsWindow* w = TheGraphicsWindow();
  return w != nullptr ? w->Canvas().HalfDiagonal() : 0.0;
}

// Z = (2p - a - b) / (b - a), and back.
Point2d Local(const Point2d& p, const Point2d& a, const Point2d& b) {
  // The chord becomes the interval from -1 at a to +1 at b, so a length in Z counts in half
  // chords. With a = 0 and b = 4, p = 3 gives (6 - 0 - 4) / 4 = 0.5. The division needs a and b to
  // differ.
  Point2d r;
  FTRANlocalz(Doubles(r), Doubles(p), Doubles(a), Doubles(b));
  return r;
}

// Solved for p, the formula is p = (Z(b - a) + a + b) / 2: Z = 0.5 on the chord from 0 to 4 gives
// (2 + 4) / 2 = 3.
Point2d Global(const Point2d& Z, const Point2d& a, const Point2d& b) {
  Point2d r;
  FTRANglobalz(Doubles(r), Doubles(Z), Doubles(a), Doubles(b));
  return r;
}

// The distance of p from the line a-b.
double DistanceFromLine(const Point2d& p, const Point2d& a, const Point2d& b) {
  Point2d foot = p;
  ClosestPointOnSegment(foot, a, b);
  return std::abs(p - foot);
}

Point2d Foot(const Point2d& p, const Point2d& a, const Point2d& b) {
  Point2d foot = p;
  ClosestPointOnSegment(foot, a, b);
  return foot;
}

}  // namespace

// The tolerance follows the view: a half diagonal of 500 gives 0.005. What counts as coincident or
// straight in the moves below therefore changes with the zoom.
double CurviEpsilon() { return 1e-5 * HalfDiagonal(); }

// ---------------------------------------------------------------------------
// Life cycle
// ---------------------------------------------------------------------------

CurviElement_c::CurviElement_c(const Point2d& start) : m_node1(start) {
  const Values_c* values = TheValues();
  m_order = values != nullptr ? values->m_curviOrder : 6;
  m_overspec = values != nullptr ? values->m_curviOverspec : 4.0;
}

// The delegated constructor fills in order and overspecification first; SetGeometry then makes the
// element complete without testing the shape.
CurviElement_c::CurviElement_c(const Point2d& z1, const Point2d& anchor, const Point2d& z2) : CurviElement_c(z1) {
  SetGeometry(z1, anchor, z2);
}

// The element owns its points and deletes them. The list is emptied and each point detached before
// its deletion, so that a point on its way out holds no link to an element that is itself being
// destroyed.
CurviElement_c::~CurviElement_c() {
  if (IsSelected()) AEMObject_c::Deselect();
  for (CU_c* p : m_bcPoints)
    if (p->IsSelected()) p->AEMObject_c::Deselect();
  MarkForUpdate();
  std::vector<CU_c*> points;
  points.swap(m_bcPoints);
  for (CU_c* p : points) {
    p->AttachTo(nullptr);
    delete p;
  }
}

// Equal values return early, so that putting the same settings again does not mark the element as
// changed or make the string take it for a new shape.
void CurviElement_c::PutOrder(int order, double overspec) {
  if (order == m_order && overspec == m_overspec) return;
  m_order = order;
  m_overspec = overspec;
  m_update = 1;
  if (m_string != nullptr) m_string->ShapeChanged();
}

void CurviElement_c::Rehome() {
  if (m_string != nullptr) m_string->Rehome();
}

// The points are selected along with the element. A caller that wants the element alone, as
// CurviDrag_c does, calls AEMObject_c::Select on it directly.
void CurviElement_c::Select() {
  AEMObject_c::Select();
  for (CU_c* p : m_bcPoints) p->AEMObject_c::Select();
}

void CurviElement_c::Deselect() {
  AEMObject_c::Deselect();
  for (CU_c* p : m_bcPoints) p->AEMObject_c::Deselect();
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

void CurviElement_c::Draw() {
  if (m_visible == 0) return;
  // In state 2 the element has a start and an anchor but no end node yet, so the leg between those
  // two stands for it. State 3 means that the end node is placed too.
  if (m_state == 2) {
    DrawLine(m_node1, m_anchor);
    return;
  }
  if (m_complete == 0) return;
  if (IsStraight()) {
    DrawLine(m_node1, m_anchor);
    DrawLine(m_anchor, m_node2);
  } else {
    // The curve is drawn in two halves from its midpoint outwards, so both halves begin at the
    // same point and end exactly on the nodes.
    const Point2d mid = CurveMidpoint();
    DrawToStart(mid);
    DrawToEnd(mid);
  }
  const Values_c* values = TheValues();
  if (values != nullptr && values->m_curviToolFlag != 0) DrawMidpointMarker();
}

// Highlighting wins over selection, and an element also takes the selection pen when its string is
// selected. The pen has to be put before Draw, which uses whichever pen is current.
void CurviElement_c::DrawSelectionState() {
  if (IsHighlighted() != 0) PutPen(5);
  else if (IsSelected() || (m_string != nullptr && m_string->IsSelected())) PutPen(12);
  else PutPen(0);
  Draw();
  DrawNodes();
}

void CurviElement_c::DrawNodes() {
  if (m_visible == 0) return;
  if (m_state > 0) DrawEndCircle(m_node1.real(), m_node1.imag());
  if (m_state > 2) DrawEndCircle(m_node2.real(), m_node2.imag());
}

void CurviElement_c::DrawMidpointMarker() {
  if (m_visible == 0 || m_state <= 2) return;
  const Point2d m = CurveMidpoint();
  // CurveMidpoint is not a number when |G| is above 0.5 or is 0 (see LocalMidpoint); no marker is
  // drawn then.
  if (std::isfinite(m.real()) && std::isfinite(m.imag())) DrawPlusMarker(m.real(), m.imag(), 9);
}

namespace {
int CurrentLayer() {
  const Values_c* values = TheValues();
  return values != nullptr ? values->Layer() : 1;
}
}  // namespace

void CurviElement_c::DrawBCPoints() {
  const int layer = CurrentLayer();
  for (CU_c* p : m_bcPoints)
    if (p->Layer() == layer) p->Draw();
}

void CurviElement_c::DrawBCPointsState() {
  const int layer = CurrentLayer();
  for (CU_c* p : m_bcPoints)
    if (p->Layer() == layer) p->DrawSelectionState();
}

// Unlike the two methods above, this one does not look at the layer: a highlighted point is drawn
// whichever layer it is on.
void CurviElement_c::DrawHighlightedBCPoints() {
  for (CU_c* p : m_bcPoints)
    if (p->IsHighlighted() != 0) p->Draw();
}

void CurviElement_c::WriteBCPoints(std::FILE* file, int layer) {
  for (CU_c* p : m_bcPoints)
    if (p->Layer() == layer) p->Write(file);
}

// The anchor goes first, then the end node. The start node is not written here, so a reader has to
// know it before it comes to these lines.
void CurviElement_c::Write(std::FILE* file) {
  for (const Point2d& z : {m_anchor, m_node2})
    WriteNumberLine(file, "    ", PlaceNumbers(z));
}

// ---------------------------------------------------------------------------
// Boundary-condition points
// ---------------------------------------------------------------------------

void CurviElement_c::AddBCPoint(CU_c* p) { AddBCPointAt(p, PlaceOf(p->Position())); }

// A point already in the list is left as it is. Otherwise the order counts: the relative position
// is computed from the new place, and the sort needs that position.
void CurviElement_c::AddBCPointAt(CU_c* p, const Point2d& at) {
  if (std::find(m_bcPoints.begin(), m_bcPoints.end(), p) != m_bcPoints.end()) return;
  m_update = 1;
  p->PlaceAt(at);
  UpdateRelativePosition(p);
  std::vector<CU_c*> points = m_bcPoints;
  points.push_back(p);
  PutBCPoints(std::move(points));
  SortBCPoints();
  p->AttachTo(this);
  p->PutUpdate(1);
  // Discharge points share one total per layer. When the string has this type on the point's
  // layer, the new point's total is handed to the string, so the last point added sets it.
  if (p->TypeCode() == Code(Type::QDrainCU) && m_string != nullptr && m_string->BCType(p->Layer()) == Code(Type::QDrainCU))
    m_string->SetQDrainDischarge(static_cast<CUQDrain_c*>(p)->TotalDischarge(), p->Layer());
}

// A point the engine finds on the element already (up to the rounding of
// its own projection) keeps its coordinates: a node stays the node, which
// the engine places as it did.
Point2d CurviElement_c::PlaceOf(const Point2d& p) {
  Point2d at = p;
  if (m_string != nullptr && m_string->EngineElementOf(p, &at) == this)
    return std::abs(at - p) <= 1e-12 * (std::abs(p) + std::abs(m_node2 - m_node1)) ? p : at;
  // Reached without a string, or when the engine names another element. With a tolerance of 0
  // IsNear's answer says nothing; what is wanted is the nearest point it leaves in q.
  Point2d q = p;
  IsNear(p, q, 0.0);
  return q;
}

// Adding, removing, sorting and reversing each build a new list and hand it over here, so that the
// string hears of the change. Altering m_bcPoints directly would skip that.
void CurviElement_c::PutBCPoints(std::vector<CU_c*> points) {
  m_bcPoints = std::move(points);
  if (m_string != nullptr) m_string->PointsChanged();
}

// The strings it leaves and joins have another shape.
void CurviElement_c::PutString(CurviString_c* string) {
  if (m_string != nullptr) m_string->ShapeChanged();
  m_string = string;
  if (m_string != nullptr) m_string->ShapeChanged();
}

void CurviElement_c::RemoveBCPoint(CU_c* p) {
  // A drag of the string puts back the points it kept, this one among them,
  // before it goes.
  if (m_string != nullptr) m_string->EndDrag();
  std::vector<CU_c*> points = m_bcPoints;
  // The point is neither deleted nor detached here; that stays with the caller. A point not in the
  // list leaves the list unchanged.
  points.erase(std::remove(points.begin(), points.end(), p), points.end());
  PutBCPoints(std::move(points));
}

// The sort is stable: points with equal relative positions keep the order they had.
void CurviElement_c::SortBCPoints() {
  std::vector<CU_c*> points = m_bcPoints;
  std::stable_sort(points.begin(), points.end(),
                   [](const CU_c* a, const CU_c* b) { return a->RelativePosition() < b->RelativePosition(); });
  PutBCPoints(std::move(points));
}

// The first point found on the layer speaks for the whole layer; 0 means that there is none.
int CurviElement_c::BCType(int layer) const {
  for (const CU_c* p : m_bcPoints)
    if (p->Layer() == layer) return p->TypeCode();
  return 0;
}

int CurviElement_c::CountBCPoints(int type, int layer) const {
  return static_cast<int>(std::count_if(m_bcPoints.begin(), m_bcPoints.end(), [&](const CU_c* p) {
    return p->TypeCode() == type && p->Layer() == layer;
  }));
}

// Both lengths are walked with the same step, so their chord errors largely cancel: 30 along an
// element of 120 gives 0.25. An element of zero length gives 0 instead of a division by zero.
double CurviElement_c::RelativePositionOf(const Point2d& p) const {
  const double whole = ArcLengthTo(m_node2, 0.01);
  return whole > 0.0 ? ArcLengthTo(p, 0.01) / whole : 0.0;
}

// Besides its share of the length, the point remembers its exact place and the three points of the
// shape it was given on. PlaceOnShape uses them to return that place without rounding.
void CurviElement_c::UpdateRelativePosition(CU_c* p) {
  p->PutRelativePosition(RelativePositionOf(p->Position()));
  p->m_given = {p->Position(), m_node1, m_anchor, m_node2, true};
}

Point2d CurviElement_c::PlaceOnShape(const CU_c& p, double length) const {
  // The comparisons are exact, so the remembered place holds just for the very shape it was given
  // on. On another shape the share counts: 0.25 of a length of 120 asks PointAtArcLength for the
  // point at 30.
  const CU_c::Given& g = p.m_given;
  // A reversed element has the same shape.
  const bool given = g.known && g.anchor == m_anchor &&
                     ((g.node1 == m_node1 && g.node2 == m_node2) || (g.node1 == m_node2 && g.node2 == m_node1));
  return given ? g.place : PointAtArcLength(p.RelativePosition() * length, 0.01);
}

// The points keep their shares and get new places, so a changed element carries them along in
// proportion. The length must be walked with the step of RelativePositionOf, 0.01, or the shares
// would not fit it. An element without points is still marked for update.
void CurviElement_c::RepositionBCPoints() {
  m_update = 1;
  if (m_bcPoints.empty()) return;
  m_length = ArcLengthTo(m_node2, 0.01);
  for (CU_c* p : m_bcPoints) p->PlaceAt(PlaceOnShape(*p, m_length));
}

void CurviElement_c::SetQDrainDischarge(double q, int layer) {
  if (CountBCPoints(5, layer) == 0) return;
  for (CU_c* p : m_bcPoints)
    if (p->TypeCode() == Code(Type::QDrainCU) && p->Layer() == layer) static_cast<CUQDrain_c*>(p)->PutTotalDischarge(q);
}

void CurviElement_c::UnhighlightBCPoints() {
  // ToggleHighlight flips the state, so the test is needed: without it, points that were not
  // highlighted would become so.
  for (CU_c* p : m_bcPoints)
    if (p->IsHighlighted() != 0) p->ToggleHighlight();
}

// ---------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------

void CurviElement_c::UpdateArcGeometry() {
  // G, the sagitta and the angles derive from the two nodes and the anchor. A change to a complete
  // element's points has to end here, or curve points and nearest points would still be computed
  // from the old shape.
  FTRANcuarcparams(Doubles(m_node1), Doubles(m_anchor), Doubles(m_node2), Doubles(m_g), &m_sagitta, &m_startAngle,
                   &m_endAngle);
  // An estimate, 150 for a chord of 100, until RepositionBCPoints walks the curve and puts the
  // real length.
  m_length = 1.5 * std::abs(m_node1 - m_node2);
  Rehome();
  m_update = 1;
  if (m_string != nullptr) m_string->ShapeChanged();
}

bool CurviElement_c::IsStraight() const {
  return FTRANstnearline(Doubles(m_node1), Doubles(m_anchor), Doubles(m_node2));
}

// Keeps the rule that a straight element's anchor is the exact middle of its chord, which
// CurveMidpoint relies on when it returns the anchor. It must run before UpdateArcGeometry, which
// reads the anchor.
bool CurviElement_c::CenterStraightAnchor() {
  const bool straight = IsStraight();
  if (straight) m_anchor = 0.5 * (m_node1 + m_node2);
  return straight;
}

void CurviElement_c::TakeGivenAnchor(const Point2d& engineAnchor) {
  Point2d given;
  if (m_state != 3 || !IsStraight() || !FTRANcugivenplace(Doubles(engineAnchor), Doubles(given))) return;
  // A file writes eleven significant digits: its text of the midpoint lies
  // within a unit of the last of them, and the midpoint of its nodes' texts
  // within another.
  const Point2d middle = 0.5 * (m_node1 + m_node2);
  // With both nodes about 5000 from the origin this allows 1e-5 between the given anchor and the
  // computed middle.
  const double rounding = 1e-9 * (std::abs(m_node1) + std::abs(m_node2));
  // The given place is taken when it differs from the present anchor, comes back unchanged from
  // being written, and lies within the rounding of the middle. Failing one of these, the computed
  // middle stays.
  if (given == m_anchor || PlaceAsWritten(given) != given || std::abs(given - middle) > rounding) return;
  // CenterStraightAnchor is left out on purpose of this sequence: it would replace the given place
  // by the computed middle again.
  m_anchor = given;
  UpdateArcGeometry();
}

// The term with G vanishes at Z = -1 and Z = 1, so the nodes keep the coordinates -1 and 1 however
// the element is curved. On the curve the real part is the parameter CurvePoint takes.
Point2d CurviElement_c::ChordCoordinate(const Point2d& p) const {
  const Point2d Z = Local(p, m_node1, m_node2);
  if (IsStraight()) return Z;
  return Z + m_g * (Z * Z - 1.0);
}

// X runs from -1 at the start node to 1 at the end node. Equal steps in X are not equal lengths
// along the curve, which is why ArcLengthTo sums chords.
Point2d CurviElement_c::CurvePoint(double X) const {
  const Point2d zeta(X, 0.0);
  Point2d r;
  FTRANcuarcpoint(Doubles(r), Doubles(zeta), Doubles(m_g), &m_sagitta, Doubles(m_node1), Doubles(m_node2));
  return r;
}

Point2d CurviElement_c::LocalMidpoint() const {
  if (IsStraight()) return Local(m_anchor, m_node1, m_node2);
  // The midpoint's distance from the chord's middle, in half chords, is d - e, the smaller root of
  // x² - 2dx + 1 = 0. For |G| = 0.4, d = 1.25 and e = 0.75, so it is 0.5, a quarter of the chord.
  // A |G| above 0.5 makes the root's argument negative and the result not a number.
  const double g = std::abs(m_g);
  const double d = 1.0 / (2.0 * g), e = std::sqrt(d * d - 1.0);
  return -(d - e) * g / m_g;
}

Point2d CurviElement_c::CurveMidpoint() const {
  if (IsStraight()) return m_anchor;
  return Global(LocalMidpoint(), m_node1, m_node2);
}

// The imaginary part of ZA is the anchor's height in half chords, so the product is its real
// height. With a chord of 100 and a part of 0.02 the height is 1, and the element counts as nearly
// straight for t above 2.5. In passing, m_length becomes the chord's length.
bool CurviElement_c::IsNearlyStraight(double t) {
  m_length = std::abs(m_node1 - m_node2);
  const Point2d ZA = Local(m_anchor, m_node1, m_node2);
  return 0.4 * t > m_length * std::fabs(ZA.imag()) * 0.5 || IsStraight();
}

// An element without its end node passes untested, so callers that want a real test set state 3
// first. The negated comparisons make a distance that is not a number fail. The limits differ by
// node: for t = 10 the anchor must be more than 10 from the start but 3 from the end, so a
// reversed element may be judged differently.
bool CurviElement_c::IsValidShape(double t) const {
  if (m_state != 3) return true;
  if (!(std::abs(m_node1 - m_anchor) > t)) return false;
  if (!(std::abs(m_node2 - m_anchor) > 0.3 * t)) return false;
  const double turn = 1.6;
  return FTRANcuangletest(Doubles(m_node2), Doubles(m_node1), Doubles(m_anchor), &turn);
}

double CurviElement_c::ArcLengthTo(const Point2d& p, double step) const {
  if (IsStraight()) return std::abs(m_node1 - Foot(p, m_node1, m_node2));
  Point2d previous = m_node1;
  double sum = 0.0;
  // A step of 0.01 gives 200 chords over the parameter's range of 2.
  const int steps = static_cast<int>(std::ceil(2.0 / step));
  for (int k = 1; k <= steps; ++k) {
    const Point2d q = CurvePoint(std::min(1.0, -1.0 + k * step));
    // The first chord at least as long as the distance from its start to p is taken to contain p,
    // and the straight distance to p completes the sum. This expects p on the curve; when no chord
    // reaches it, the whole length is returned.
    if (std::abs(q - previous) >= std::abs(p - previous)) return sum + std::abs(p - previous);
    sum += std::abs(q - previous);
    previous = q;
  }
  return sum;
}

Point2d CurviElement_c::PointAtArcLength(double s, double step) const {
  // On a chord of 100, s = 25 gives -1 + 25 / 50 = -0.5, a quarter of the way from the start node.
  if (IsStraight()) return Global(Point2d(-1.0 + s / (std::abs(m_node1 - m_node2) / 2.0), 0.0), m_node1, m_node2);
  // The step whose chord from its first point reaches s, as ArcLengthTo
  // walks them; within it the point whose chord from that first point
  // makes up the rest (the chord grows along the step), to the rounding of
  // the parameter.
  Point2d previous = m_node1;
  double sum = 0.0, from = -1.0;
  const int steps = static_cast<int>(std::ceil(2.0 / step));
  for (int k = 1; k <= steps; ++k) {
    const double to = std::min(1.0, -1.0 + k * step);
    const Point2d q = CurvePoint(to);
    const double chord = std::abs(q - previous);
    // The last step is taken even when s is slightly longer than the sum of the chords, as
    // rounding can make it; the search then ends at the end node.
    if (s - sum <= chord || k == steps) {
      const double rest = s - sum;
      double a = from, b = to;
      // Halving stops when no number is left between a and b. The return then picks b if a still
      // falls short of the rest, so s = 0 gives the start node and a full length the end node.
      for (double mid = 0.5 * (a + b); mid > a && mid < b; mid = 0.5 * (a + b))
        (std::abs(CurvePoint(mid) - previous) < rest ? a : b) = mid;
      return CurvePoint(std::abs(CurvePoint(a) - previous) < rest ? b : a);
    }
    sum += chord;
    previous = q;
    from = to;
  }
  return m_node2;
}

bool CurviElement_c::IsNear(const Point2d& p, Point2d& q, double t) {
  if (!IsNearlyStraight(t)) {
    double distance = 0.0;
    return FTRANcuneararc(Doubles(p), Doubles(m_node1), Doubles(m_node2), Doubles(m_g), &m_sagitta, Doubles(q),
                          &distance, &t);
  }
  // A nearly straight element is treated as its chord. The clamp keeps q between the nodes, and q
  // is written even when the answer is false, as PlaceOf needs.
  const double X = std::clamp(Local(p, m_node1, m_node2).real(), -1.0, 1.0);
  q = Global(Point2d(X, 0.0), m_node1, m_node2);
  return std::abs(p - q) < t;
}

// From the chord coordinate of p towards a node: at most kMaxHalfSteps
// steps of about b each (more near the node), ending at the node. A start
// at or beyond the node, or one the curve cannot place, goes straight to
// the node.
void CurviElement_c::SampleToNode(const Point2d& p, bool toStart, double b,
                                  const std::function<void(const Point2d&)>& f) const {
  const Point2d node = toStart ? m_node1 : m_node2;
  const double sign = toStart ? -1.0 : 1.0;
  const double c = ChordCoordinate(p).real();
  if (!std::isfinite(c) || !(sign * c < 1.0) || !(b > 0.0)) {
    f(node);
    return;
  }
  const Point2d r = CurvePoint(c);
  double h = std::abs(node - r);
  // Near the node the estimate is stretched to get more pieces: at 0.9 the factor is about 3.16,
  // so a distance of 50 with b = 1 gives 158 pieces instead of 50. At 0.7 it is about 0.93, so it
  // sets in without a large jump.
  if (sign * c > 0.7) h *= -1.0 / (3.0 * std::log(sign * c));
  double pieces = std::min(static_cast<double>(kMaxHalfSteps), h / b);
  if (!(pieces >= 1.0)) pieces = 1.0;
  // The step carries the direction: negative towards the start, positive towards the end. From c =
  // 0.2 to the end in 4 pieces it is 0.2.
  const double l = (sign - c) / pieces;
  f(r);
  double x = c;
  for (int k = 0; k < kMaxHalfSteps + 1; ++k) {
    x += l;
    if (sign * x > 1.0) break;
    f(CurvePoint(x));
  }
  // The node itself is passed, not a computed curve point, so that neighbours meet exactly. A last
  // step that lands on 1 passes that place before it too, so f must bear a repeated point.
  f(node);
}

void CurviElement_c::DrawToStart(const Point2d& p) const {
  // The first point is just remembered, since a line needs two. When SampleToNode passes the node
  // alone, nothing is drawn.
  bool first = true;
  Point2d last;
  SampleToNode(p, true, HalfDiagonal() / 100.0, [&](const Point2d& q) {
    if (!first) DrawLine(last, q);
    first = false;
    last = q;
  });
}

void CurviElement_c::DrawToEnd(const Point2d& p) const {
  bool first = true;
  Point2d last;
  SampleToNode(p, false, HalfDiagonal() / 100.0, [&](const Point2d& q) {
    if (!first) DrawLine(last, q);
    first = false;
    last = q;
  });
}

bool CurviElement_c::IsInside(const PolygonBase_c* polygon) const {
  if (polygon == nullptr) return false;
  if (IsStraight()) return Segment_c(m_node1, m_node2).IsInside(*polygon);
  const double tol = 0.001;
  auto onOrIn = [&](const Point2d& z) {
    return polygon->IsInside(z) || polygon->IsNearNode(z, tol) || polygon->IsNearSide(z, tol);
  };
  const Point2d mid = CurveMidpoint();
  // The nodes and the midpoint are tested first, within 0.001 of the border, so that many elements
  // are refused without walking the curve.
  if (!onOrIn(m_node1) || !onOrIn(m_node2)) return false;
  if (!polygon->IsInside(mid) && !polygon->IsNearSide(mid, tol)) return false;
  const ArrayContainer_c* c = TheArrayContainer();
  const double b = c != nullptr ? c->SampleStep() : 10.0;
  // SampleToNode cannot be stopped early; once a point has failed, the && at least spares the
  // polygon test for the rest. Touches does the same with ||.
  bool inside = true;
  for (bool toStart : {true, false})
    SampleToNode(mid, toStart, b, [&](const Point2d& q) { inside = inside && polygon->IsInside(q); });
  return inside;
}

bool CurviElement_c::Touches(const PolygonBase_c* polygon) const {
  if (polygon == nullptr) return false;
  if (IsStraight()) return Segment_c(m_node1, m_node2).Touches(*polygon);
  const double tol = 0.001;
  for (const Point2d& z : {m_node1, m_node2})
    if (polygon->IsInside(z) || polygon->IsNearNode(z, tol) || polygon->IsNearSide(z, tol)) return true;
  const Point2d mid = CurveMidpoint();
  if (polygon->IsInside(mid) || polygon->IsNearSide(mid, tol)) return true;
  const ArrayContainer_c* c = TheArrayContainer();
  const double b = c != nullptr ? c->SampleStep() : 10.0;
  bool touches = false;
  for (bool toStart : {true, false})
    SampleToNode(mid, toStart, b, [&](const Point2d& q) { touches = touches || polygon->IsInside(q); });
  return touches;
}

Point2d CurviElement_c::TangentAnchorThrough(const Point2d& p) const {
  const Point2d Z = Local(p, m_node1, m_node2);
  const double a = Z.real(), b = Z.imag();
  // The tangents at the two nodes of the curve whose midpoint is p, in chord coordinates. For p at
  // (0, 0.5) both slopes are 1 / 1.25 = 0.8, so they meet at (0, 0.8), the new anchor. T1 and T2
  // merely give the directions.
  const double t1 = std::atan(2 * b / ((a + 1) * (a + 1) + b * b));
  const double t2 = std::atan(2 * b / ((a - 1) * (a - 1) + b * b));
  const Point2d T1 = Global(Point2d(-1.0, 0.0) + std::polar(1.0, t1), m_node1, m_node2);
  const Point2d T2 = Global(Point2d(1.0, 0.0) + std::polar(1.0, kPi - t2), m_node1, m_node2);
  // The present anchor is the answer if the intersection writes none, as may happen when p lies on
  // the chord and both tangents run along it.
  Point2d out = m_anchor;
  SegmentsIntersect(m_node1, T1, m_node2, T2, out);
  return out;
}

// The state is raised to 2 but not lowered: a complete element stays complete.
void CurviElement_c::PutAnchor(const Point2d& p) {
  m_anchor = p;
  if (m_state < 2) m_state = 2;
  if (m_string != nullptr) m_string->ShapeChanged();
}

Point2d CurviElement_c::ExtendPastStart(Point2d& p, const Point2d& r, double t) const {
  // Applies while the element has an anchor but no end. In other states p is left alone and the
  // origin is returned, so the result is of use just in state 2.
  if (m_state != 2) return Point2d(0.0, 0.0);
  const Point2d Z = Local(p, r, m_node1);
  if (Z.real() > 1.0001) p = Foot(p, r, m_node1);
  else p = Global(Point2d(1.0 + 2.0 * t / std::abs(m_node1 - r), 0.0), r, m_node1);
  return p;
}

// The points stay where they are: their positions along the element are
// counted from the other end, and their order turns.
void CurviElement_c::Reverse() {
  // G and the angles depend on the direction, so they are computed anew. Turning the list and
  // taking 1 - position together keep it ascending: 0.25 and 0.6 become 0.4 and 0.75.
  std::swap(m_node1, m_node2);
  CenterStraightAnchor();
  UpdateArcGeometry();
  PutBCPoints(std::vector<CU_c*>(m_bcPoints.rbegin(), m_bcPoints.rend()));
  for (CU_c* p : m_bcPoints) p->PutRelativePosition(1.0 - p->RelativePosition());
}

CurviElement_c::Kept CurviElement_c::Keep() const {
  // The points are kept as pointers, not copies, so they must still exist when PutBack runs. Their
  // places and update flags follow in the same order as the list. Order and overspecification are
  // not kept.
  Kept k{m_complete, m_state, m_update, m_sagitta, m_length, m_startAngle, m_endAngle,
         m_g, m_node1, m_anchor, m_node2, m_string, m_bcPoints, {}, {}};
  for (const CU_c* p : m_bcPoints) {
    k.places.emplace_back(p->Position(), p->RelativePosition());
    k.updates.push_back(p->UpdateFlag());
  }
  return k;
}

void CurviElement_c::PutBack(const Kept& k) {
  // The derived values are put back as kept rather than computed again, so they return to the last
  // bit.
  m_complete = k.complete;
  m_state = k.state;
  m_update = k.update;
  m_sagitta = k.sagitta;
  m_length = k.length;
  m_startAngle = k.startAngle;
  m_endAngle = k.endAngle;
  m_g = k.g;
  m_node1 = k.node1;
  m_anchor = k.anchor;
  m_node2 = k.node2;
  // The string comes before the points, so that the kept string hears of the list, and the list
  // before the places, which are matched to it by index.
  PutString(k.string);
  PutBCPoints(k.points);
  PutBackPlaces(k);
  if (m_string != nullptr) m_string->ShapeChanged();
  ModelDrawingChanged();
}

bool CurviElement_c::HasShapeOf(const Kept& k) const {
  return m_node1 == k.node1 && m_anchor == k.anchor && m_node2 == k.node2;
}

void CurviElement_c::PutBackPlaces(const Kept& k) {
  for (std::size_t i = 0; i < m_bcPoints.size() && i < k.places.size(); ++i) {
    CU_c* p = m_bcPoints[i];
    p->PlaceAt(k.places[i].first);
    p->m_relPosition = k.places[i].second;
    // The flag goes last, so that it ends as kept whatever placing the point did to it.
    p->PutUpdate(k.updates[i]);
  }
}

// Nothing is tested here; DragHandle calls TestGeometry with the same three points first.
void CurviElement_c::SetGeometry(const Point2d& z1, const Point2d& a, const Point2d& z2) {
  m_state = 3;
  m_complete = 1;
  m_node1 = z1;
  m_anchor = a;
  m_node2 = z2;
  CenterStraightAnchor();
  UpdateArcGeometry();
}

bool CurviElement_c::TestGeometry(const Point2d& z1, const Point2d& a, const Point2d& z2, double t) {
  // IsValidShape passes other states untested, so the state has to be 3 for the trial. The trial
  // points go into the members it reads, and the old ones are put back afterwards.
  m_state = 3;
  const Point2d o1 = m_node1, oa = m_anchor, o2 = m_node2;
  m_node1 = z1;
  m_anchor = a;
  m_node2 = z2;
  const bool valid = IsValidShape(t);
  m_node1 = o1;
  m_anchor = oa;
  m_node2 = o2;
  return valid;
}

// d0: the anchor's distance from the chord before the move. A nearly
// straight result is made exactly straight: the moved node goes onto the
// line through the anchor and the other node.
void CurviElement_c::StraightSnap(Point2d& moved, const Point2d& other, Point2d& p, double d0, double t) {
  // The first argument is the element's own node, changed in place, and p returns the snapped
  // place to the caller. The limit is wider for an element that was straight, so it does not
  // flicker at the edge: for t = 10 it is 4.4 instead of 4. A distance of exactly 0 needs no snap.
  moved = p;
  const double d1 = DistanceFromLine(m_anchor, moved, other);
  if (d1 < (d0 < CurviEpsilon() ? 0.44 * t : 0.4 * t) && d1 != 0.0) {
    moved = Foot(moved, m_anchor, other);
    p = moved;
  }
}

// A trial: the node is moved, tested and put back, but p may come back snapped. Nodes that
// coincide are refused first, as chord coordinates divide by their difference.
bool CurviElement_c::CanMoveStartTo(Point2d& p, double t) {
  if (m_state != 3) return false;
  if (std::abs(p - m_node2) <= CurviEpsilon()) return false;
  const Point2d old = m_node1;
  const double d0 = DistanceFromLine(m_anchor, m_node1, m_node2);
  StraightSnap(m_node1, m_node2, p, d0, t);
  const bool valid = IsValidShape(t);
  m_node1 = old;
  return valid;
}

// Moves without testing, so CanMoveStartTo has to agree first. d0 is measured before StraightSnap
// overwrites the node.
void CurviElement_c::MoveStartTo(Point2d& p, double t) {
  const double d0 = DistanceFromLine(m_anchor, m_node1, m_node2);
  StraightSnap(m_node1, m_node2, p, d0, t);
  if (m_state == 3) {
    CenterStraightAnchor();
    UpdateArcGeometry();
  }
}

bool CurviElement_c::CanMoveEndTo(Point2d& p, double t) {
  if (m_state < 2) return false;
  const int state = m_state;
  // An element still being placed is in state 2; it is tested as if complete, and its own state
  // returns after the trial.
  m_state = 3;
  bool valid = false;
  if (std::abs(p - m_node1) > CurviEpsilon()) {
    const Point2d old = m_node2;
    const double d0 = DistanceFromLine(m_anchor, m_node1, m_node2);
    StraightSnap(m_node2, m_node1, p, d0, t);
    valid = IsValidShape(t);
    m_node2 = old;
  }
  m_state = state;
  return valid;
}

void CurviElement_c::MoveEndTo(Point2d& p, double t) {
  const double d0 = m_state >= 3 ? DistanceFromLine(m_anchor, m_node1, m_node2) : 0.0;
  StraightSnap(m_node2, m_node1, p, d0, t);
  // This move also completes an element that had just a start and an anchor.
  if (m_state >= 2) {
    m_state = 3;
    m_complete = 1;
    CenterStraightAnchor();
    UpdateArcGeometry();
  }
}

// An element that was straight stays straight: its anchor follows the
// chord's midpoint.
void CurviElement_c::PutStartNode(const Point2d& p) {
  // Straightness must be asked before the node moves: afterwards the old anchor would lie off the
  // new chord and the element would look curved.
  const bool straight = m_state == 3 && IsStraight();
  m_node1 = p;
  if (straight) m_anchor = 0.5 * (m_node1 + m_node2);
  if (m_state == 3) {
    CenterStraightAnchor();
    UpdateArcGeometry();
  }
}

// As PutStartNode, without test or snap, and it also completes an element in state 2.
void CurviElement_c::PutEndNode(const Point2d& p) {
  const bool straight = m_state == 3 && IsStraight();
  m_node2 = p;
  if (straight) m_anchor = 0.5 * (m_node1 + m_node2);
  if (m_state >= 2) {
    m_state = 3;
    m_complete = 1;
    CenterStraightAnchor();
    UpdateArcGeometry();
  }
}

// A node move that keeps the tangent at the node: along the common
// tangent of the joint for a shallow direction, across it (the anchor
// shifted with the node) for a steep one.
bool CurviElement_c::MoveAlong(bool start, const Point2d& P, Point2d S, const Point2d& O, bool limit, double t,
                               bool refuse) {
  Point2d& node = start ? m_node1 : m_node2;
  const Point2d& other = start ? m_node2 : m_node1;
  const int sector = FTRANcuarcgeom(Doubles(node), Doubles(m_anchor), Doubles(P), Doubles(S));
  const bool steep = sector == 3 || sector == 4 || sector == 7 || sector == 8;
  if (!steep) {
    // The shallow case: the node slides on the line between this element's anchor and the
    // neighbour's, O, so both keep the same tangent at the joint.
    S = Foot(S, m_anchor, O);
    if (limit && refuse) {
      // The node must stay clear of both anchors. With 100 between them and t = 10, e is 0.06 half
      // lengths, which is 3, or 0.3 t.
      const double u = Local(S, m_anchor, O).real();
      const double e = 0.6 * t / std::abs(m_anchor - O);
      if (u < e - 1.0 || u > 1.0 - e) return false;
    }
    node = S;
    return true;
  }
  // The steep case: S and T span a line through the new node parallel to the old tangent. The
  // anchor moves to where it crosses the tangent at the other node, so both end directions stay.
  const Point2d w = Local(S, node, m_anchor);
  const Point2d T = Global(Point2d(1.0, w.imag()), node, m_anchor);
  Point2d A = m_anchor;
  // Node and anchor are assigned after this test, so a failure leaves the element as it was.
  if (!SegmentsIntersect(S, T, other, m_anchor, A)) return false;
  node = S;
  m_anchor = A;
  return true;
}

// MoveAlong works on the members, so both the node and the anchor are kept and put back, whether
// the trial succeeds or not.
bool CurviElement_c::CanMoveStartAlong(const Point2d& P, Point2d S, const Point2d& O, bool limit, double t) {
  const Point2d o1 = m_node1, oa = m_anchor;
  const int state = m_state;
  bool valid = MoveAlong(true, P, S, O, limit, t, true);
  if (valid) valid = IsValidShape(t);
  m_node1 = o1;
  m_anchor = oa;
  m_state = state;
  return valid;
}

void CurviElement_c::MoveStartAlong(const Point2d& P, Point2d S, const Point2d& O, double t) {
  // The limit is not tested again here; CanMoveStartAlong has done so. If the move fails, the
  // geometry is not touched.
  if (!MoveAlong(true, P, S, O, false, t, false)) return;
  m_state = 3;
  CenterStraightAnchor();
  UpdateArcGeometry();
}

bool CurviElement_c::CanMoveEndAlong(const Point2d& P, Point2d S, const Point2d& O, bool limit, double t) {
  const Point2d o2 = m_node2, oa = m_anchor;
  const int state = m_state;
  bool valid = MoveAlong(false, P, S, O, limit, t, true);
  if (valid) valid = IsValidShape(t);
  m_node2 = o2;
  m_anchor = oa;
  m_state = state;
  return valid;
}

void CurviElement_c::MoveEndAlong(const Point2d& P, Point2d S, const Point2d& O, double t) {
  if (!MoveAlong(false, P, S, O, false, t, false)) return;
  m_state = 3;
  CenterStraightAnchor();
  UpdateArcGeometry();
}

// Each element may snap the joint onto its own straight line, which can disturb the other. The
// place is passed back and forth, this element's snap going first, until both accept it unchanged.
// After 20 passes the joint is refused and p stays as it came.
bool CurviElement_c::AgreeJoint(CurviElement_c* next, Point2d& p, double t) {
  Point2d r = p;
  for (int pass = 0; pass < 20; ++pass) {
    Point2d a = r, b = r;
    const bool nextAccepts = next->CanMoveStartTo(a, t);
    const bool thisAccepts = CanMoveEndTo(b, t);
    if (nextAccepts && thisAccepts && a == r && b == r) {
      p = r;
      return true;
    }
    r = b != r ? b : a;
  }
  return false;
}

bool CurviElement_c::SolveMidpointDrag(const Point2d& M, const Point2d* p1, const Point2d* a1, Point2d& z1,
                                       Point2d& A, Point2d& z2, const Point2d* a2, const Point2d* p2, double t) {
  if (m_state != 3) return false;
  const double eps = CurviEpsilon();
  const double c = 0.4 * t;
  // p1 and a1 are the previous element's far node and anchor, p2 and a2 the next one's; each pair
  // is given whole or null. A neighbour already straight gets the wider limit: for t = 10, 4.4
  // instead of 4.
  const double e1 = p1 != nullptr && DistanceFromLine(*a1, *p1, m_node1) < eps ? 1.1 * c : c;
  const double e2 = p2 != nullptr && DistanceFromLine(*a2, m_node2, *p2) < eps ? 1.1 * c : c;
  const bool straight0 = DistanceFromLine(m_anchor, m_node1, m_node2) < eps;
  const Point2d o1 = m_node1, oa = m_anchor, o2 = m_node2;
  // The first guess puts the curve's midpoint on M with the nodes where they are; the passes below
  // then adjust nodes and anchor to each other.
  m_anchor = TangentAnchorThrough(M);
  bool straightened = false, recomputed = false;
  for (int pass = 1; pass <= 5; ++pass) {
    bool changed = false;
    const double h = DistanceFromLine(m_anchor, m_node1, m_node2);
    if (h > eps && h < (straight0 ? 1.2 * c : c)) {
      m_anchor = Foot(m_anchor, m_node1, m_node2);
      straightened = changed = true;
    }
    if (a1 != nullptr) {
      const Point2d before = m_node1;
      // The start node goes onto the line between the neighbour's anchor and the new one, so that
      // the tangent runs on through the joint.
      m_node1 = Foot(m_node1, *a1, m_anchor);
      const double d = DistanceFromLine(*a1, m_node1, *p1);
      if (d > eps && d < e1) {
        m_node1 = Foot(o1, *a1, *p1);
        m_anchor = Foot(m_anchor, m_node1, *a1);
      }
      changed = changed || std::abs(before - m_node1) > eps;
    }
    if (a2 != nullptr) {
      const Point2d before = m_node2;
      m_node2 = Foot(m_node2, *a2, m_anchor);
      const double d = DistanceFromLine(*a2, m_node2, *p2);
      if (d > eps && d < e2) {
        m_node2 = Foot(o2, *a2, *p2);
        m_anchor = Foot(m_anchor, m_node2, *a2);
      }
      changed = changed || std::abs(before - m_node2) > eps;
    }
    if (pass == 5) {
      // The last pass ends with the nodes on their common tangents, even if the adjustments have
      // not settled.
      if (a1 != nullptr) m_node1 = Foot(m_node1, *a1, m_anchor);
      if (a2 != nullptr) m_node2 = Foot(m_node2, *a2, m_anchor);
      break;
    }
    // The nodes may have moved since the first guess, so the anchor is computed once more from
    // their settled places. The recomputed flag limits this to one time, and a straightened
    // element is left out, as it would be bent again.
    if (!changed && !straightened && std::abs(m_anchor - M) > 0.3 * t && !recomputed) {
      m_anchor = TangentAnchorThrough(M);
      recomputed = changed = true;
    }
    if (!changed) break;
  }
  const bool valid = IsValidShape(t);
  if (valid) {
    z1 = m_node1;
    A = m_anchor;
    z2 = m_node2;
  }
  // The element is put back in either case, and the results are written just for a valid shape.
  // The caller applies them after testing the neighbours.
  m_node1 = o1;
  m_anchor = oa;
  m_node2 = o2;
  return valid;
}

}  // namespace aem
