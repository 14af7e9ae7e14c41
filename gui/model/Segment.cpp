// Segments, line crossings and the line primitives of the model objects.
#include "gui/model/Segment.h"

#include <algorithm>
#include <cmath>

#include "gui/GraphicsWindow.h"
#include "gui/PolygonArray.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Misc.h"

namespace aem {

namespace {

// Draws line primitives and answers geometric questions about segments: crossings, projection,
// nearness, and position relative to a polygon. Both crossing routines share one solver for
// infinite lines, and one of them then limits the result to the segments. The polygon tests check
// the ends and the midpoint before walking along the segment in sample steps. They work in a local
// coordinate that runs from -1 at the start to 1 at the end, converted by the Fortran routines.
constexpr double kPi = 3.14159265358979323846;
// The tolerance of the polygon tests.
constexpr double kOnPolygon = 0.001;

// The crossing of the infinite lines, the steps shared by both crossing
// routines.
bool LinesCross(const Point2d& a1, const Point2d& a2, const Point2d& b1, const Point2d& b2, double& x, double& y) {
  const double dxa = a2.real() - a1.real(), dxb = b2.real() - b1.real();
  if (dxa == 0.0 && dxb == 0.0) return false;
  const double dya = a2.imag() - a1.imag(), dyb = b2.imag() - b1.imag();
  if (dya == 0.0 && dyb == 0.0) return false;
  if (dxa != 0.0 && dxb != 0.0) {
    const double ma = dya / dxa, mb = dyb / dxb;
    // Equal slopes mean parallel or coinciding lines; neither has a single crossing, and the
    // division below would be by zero.
    if (ma == mb) return false;
    const double ca = a1.imag() - a1.real() * ma, cb = b1.imag() - b1.real() * mb;
    // For (0,0)-(4,4) and (0,4)-(4,0) the slopes are 1 and -1 and the intercepts 0 and 4, so x = 4
    // / 2 = 2 and y = -2 + 4 = 2.
    x = (cb - ca) / (ma - mb);
    y = x * mb + cb;
  } else if (dxa != 0.0) {
    const double ma = dya / dxa, ca = a1.imag() - a1.real() * ma;
    x = b1.real();
    y = ca + x * ma;
  } else {
    const double mb = dyb / dxb, cb = b1.imag() - b1.real() * mb;
    x = a1.real();
    y = cb + x * mb;
  }
  return true;
}

// v lies strictly between the ends' values; a segment that does not vary
// in this coordinate accepts its own value.
bool StrictlyWithin(double v, double e1, double e2) {
  // The exact comparison works for a vertical segment because LinesCross copies x from that
  // segment's own end.
  if (e1 == e2) return v == e1;
  return v > std::min(e1, e2) && v < std::max(e1, e2);
}

}  // namespace

void DrawLine(const Point2d& p, const Point2d& q) {
  GraphicsWindow* w = TheGraphicsWindow();
  if (w == nullptr) return;
  w->MoveTo(p.real(), p.imag());
  w->DrawTo(q.real(), q.imag());
}

// The engine routines take their integers by address, hence the local copies; the first call moves
// the pen to p and the second draws to q.
void DrawEngineLine(const Point2d& p, const Point2d& q, int pen) {
  int colour = pen, move = 0, draw = 1;
  FTRANplsetcolour(&colour);
  FTRANpldraw(Doubles(p), &move);
  FTRANpldraw(Doubles(q), &draw);
}

// s is half the side; the outline starts and ends at the same corner, which closes it.
void DrawSquare(const Point2d& c, double s) {
  GraphicsWindow* w = TheGraphicsWindow();
  if (w == nullptr) return;
  const double x = c.real(), y = c.imag();
  w->MoveTo(x + s, y + s);
  w->DrawTo(x - s, y + s);
  w->DrawTo(x - s, y - s);
  w->DrawTo(x + s, y - s);
  w->DrawTo(x + s, y + s);
}

void DrawCrossHairMarker(const Point2d& c, int n) {
  const GraphicsWindow* w = TheGraphicsWindow();
  if (w == nullptr) return;
  // Sizes are scaled from pixels, so the marker looks the same at any zoom. With n = 10 the
  // circle's radius is 5 pixels, the square is 19 pixels wide, and the four hairs run from 5 to 25
  // pixels from the centre.
  const double u = w->UnitsPerPixel(), h = u * n * 0.5;
  DrawCircle(c.real(), c.imag(), h, static_cast<int>(h * 2.0 * kPi / (2.0 * u)));
  DrawSquare(c, u * (2.0 * n - 1.0) * 0.5);
  const Point2d directions[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  for (const Point2d& d : directions) DrawLine(c + h * d, c + 5.0 * h * d);
}

// Works on the infinite lines, so the crossing may lie beyond the ends of either segment; out is
// left alone when there is none.
bool SegmentsIntersect(const Point2d& a1, const Point2d& a2, const Point2d& b1, const Point2d& b2, Point2d& out) {
  double x = 0.0, y = 0.0;
  if (!LinesCross(a1, a2, b1, b2, x, y)) return false;
  out = Point2d(x, y);
  return true;
}

bool SegmentIntersection(const Point2d& a1, const Point2d& a2, const Point2d& b1, const Point2d& b2, Point2d& out) {
  const double axMin = std::min(a1.real(), a2.real()), axMax = std::max(a1.real(), a2.real());
  const double ayMin = std::min(a1.imag(), a2.imag()), ayMax = std::max(a1.imag(), a2.imag());
  const double bxMin = std::min(b1.real(), b2.real()), bxMax = std::max(b1.real(), b2.real());
  const double byMin = std::min(b1.imag(), b2.imag()), byMax = std::max(b1.imag(), b2.imag());
  // Bounding boxes that merely touch are rejected too, in keeping with the strict test below:
  // segments that only meet at an end do not cross.
  if (bxMin >= axMax || axMin >= bxMax || byMin >= ayMax || ayMin >= byMax) return false;
  double x = 0.0, y = 0.0;
  if (!LinesCross(a1, a2, b1, b2, x, y)) return false;
  if (!StrictlyWithin(x, a1.real(), a2.real()) || !StrictlyWithin(x, b1.real(), b2.real())) return false;
  if (!StrictlyWithin(y, a1.imag(), a2.imag()) || !StrictlyWithin(y, b1.imag(), b2.imag())) return false;
  out = Point2d(x, y);
  return true;
}

void ClosestPointOnSegment(Point2d& p, const Point2d& z1, const Point2d& z2) {
  // A segment of no length has no direction to project onto.
  if (std::abs(z1 - z2) == 0.0) {
    p = z1;
    return;
  }
  Point2d Z;
  FTRANlocalz(Doubles(Z), Doubles(p), Doubles(z1), Doubles(z2));
  // Dropping the imaginary part removes the offset across the line, which leaves the foot of the
  // perpendicular from p.
  Z.imag(0.0);
  FTRANglobalz(Doubles(p), Doubles(Z), Doubles(z1), Doubles(z2));
}

// ---------------------------------------------------------------------------
// Segment_c
// ---------------------------------------------------------------------------

Point2d Segment_c::At(double Z) const {
  Point2d local(Z, 0.0), z;
  FTRANglobalz(Doubles(z), Doubles(local), Doubles(m_start), Doubles(m_end));
  return z;
}

bool Segment_c::OnOrInside(const PolygonBase_c& P, const Point2d& z, bool nodes) const {
  return P.IsInside(z) || (nodes && P.IsNearNode(z, kOnPolygon)) || P.IsNearSide(z, kOnPolygon);
}

// Calls test with the sample points one sample step apart, the first one a
// step from the start, while it returns false; true when it returned true.
template <class Test>
bool Segment_c::AnySample(Test test) const {
  const double length = std::abs(m_start - m_end);
  const ArrayContainer_c* container = TheArrayContainer();
  const double step = container != nullptr ? container->SampleStep() : 10.0;
  // The local length is 2, so a step of 10 on a segment of 100 gives d = 0.2 and samples at Z =
  // -0.8, -0.6 and so on. The step must be positive, or Z would never reach 1. A step as long as
  // the segment gives no samples.
  const double d = 2.0 * step / length;
  for (int k = 1;; ++k) {
    const double Z = k * d - 1.0;
    if (!(Z < 1.0)) return false;
    if (test(At(Z))) return true;
  }
}

void Segment_c::Draw() const {
  GraphicsWindow* w = TheGraphicsWindow();
  if (w == nullptr) return;
  // The width code is restored before the end circles, so only the line itself is drawn with code
  // 4.
  const int kept = w->WidthCode();
  w->PutWidthCode(4);
  DrawLine(m_start, m_end);
  w->PutWidthCode(kept);
  DrawEndCircle(m_start.real(), m_start.imag());
  DrawEndCircle(m_end.real(), m_end.imag());
}

// The ends may also match by nearness to a node, while points between them must be inside or near
// a side. The midpoint is tested separately because a segment shorter than the sample step gets no
// samples.
bool Segment_c::IsInside(const PolygonBase_c& P) const {
  if (!OnOrInside(P, m_start, true) || !OnOrInside(P, m_end, true)) return false;
  if (!OnOrInside(P, At(0.0), false)) return false;
  if (SameToFiveDigits(std::abs(m_start - m_end), 0.0)) return true;
  // The search looks for a sample that is outside; finding none means the segment is inside, to
  // the fineness of the sample step.
  return !AnySample([&](const Point2d& z) { return !OnOrInside(P, z, false); });
}

// The counterpart of IsInside: one matching point is enough, so the search stops at the first hit.
bool Segment_c::Touches(const PolygonBase_c& P) const {
  if (OnOrInside(P, m_start, true) || OnOrInside(P, m_end, true)) return true;
  if (OnOrInside(P, At(0.0), false)) return true;
  if (SameToFiveDigits(std::abs(m_start - m_end), 0.0)) return false;
  return AnySample([&](const Point2d& z) { return OnOrInside(P, z, false); });
}

// Tries the segment's side first, then the start, then the end. distance is written even when the
// result is false; it then holds the distance to the last end tried.
bool Segment_c::IsNear(const Point2d& q, double& distance, double tolerance) const {
  distance = std::abs(m_start - q);
  if (m_end.real() == m_start.real() && m_end.imag() == m_start.imag()) return distance <= tolerance;
  Point2d nearest;
  double perpendicular = 0.0;
  if (FTRANlsnearseg(Doubles(q), Doubles(m_start), Doubles(m_end), Doubles(nearest), &perpendicular, &tolerance)) {
    distance = perpendicular;
    return true;
  }
  distance = std::abs(m_start - q);
  if (distance <= tolerance) return true;
  distance = std::abs(m_end - q);
  return distance <= tolerance;
}

// The start wins when both ends are within the tolerance, even if the end is closer; q is
// unchanged when neither is.
bool Segment_c::SnapToEnd(Point2d& q, double tolerance) const {
  if (std::abs(m_start - q) <= tolerance) {
    q = m_start;
    return true;
  }
  if (std::abs(m_end - q) <= tolerance) {
    q = m_end;
    return true;
  }
  return false;
}

}  // namespace aem
