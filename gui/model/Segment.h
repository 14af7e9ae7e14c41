// Small geometric tools the model objects share: the straight segment with
// its tests against a polygon, the crossing of two lines or two segments,
// the foot of a perpendicular, and the line primitives that complete the
// drawing window's markers.
//
// The local coordinate Z of a point with respect to a segment z1-z2 is the
// engine's: -1 at z1, +1 at z2, real along the segment.
#pragma once

#include "gui/model/Point2d.h"

namespace aem {

class PolygonBase_c;

// A line from p to q with the drawing window's current pen.
void DrawLine(const Point2d& p, const Point2d& q);
// A line from p to q drawn by the engine's plot layer in the pen.
void DrawEngineLine(const Point2d& p, const Point2d& q, int pen);
// The outline of a square of half-size s (model units) about c.
void DrawSquare(const Point2d& c, double s);
// A circle, a square and four ticks about c, n pixels across.
void DrawCrossHairMarker(const Point2d& c, int n);

// The point where the infinite lines a1-a2 and b1-b2 cross; false for two
// vertical, two horizontal or two parallel lines (out is then untouched).
bool SegmentsIntersect(const Point2d& a1, const Point2d& a2, const Point2d& b1, const Point2d& b2, Point2d& out);
// The point where the segments cross strictly inside both: segments that
// share an end, or where the end of one lies on the other, do not cross.
bool SegmentIntersection(const Point2d& a1, const Point2d& a2, const Point2d& b1, const Point2d& b2, Point2d& out);
// p becomes the foot of the perpendicular from p on the line z1-z2 (not
// limited to the segment); z1 when the ends coincide.
void ClosestPointOnSegment(Point2d& p, const Point2d& z1, const Point2d& z2);

class Segment_c {
 public:
  Segment_c(const Point2d& start, const Point2d& end) : m_start(start), m_end(end) {}
  virtual ~Segment_c() = default;

  const Point2d& Start() const { return m_start; }
  const Point2d& End() const { return m_end; }
  // A thick line with a small circle at each end, in the caller's pen.
  void Draw() const;
  // The whole segment lies inside or on P (ends, midpoint and samples one
  // sample step apart, within 0.001 of a side counting as on).
  bool IsInside(const PolygonBase_c& P) const;
  // Some part of the segment lies inside or on P (the same points).
  bool Touches(const PolygonBase_c& P) const;
  // q lies within the tolerance of the segment or of an end; distance is
  // the perpendicular one on the segment, else the one to the end.
  bool IsNear(const Point2d& q, double& distance, double tolerance) const;
  // q moves onto the start, else the end, when within the tolerance.
  bool SnapToEnd(Point2d& q, double tolerance) const;

 private:
  Point2d At(double Z) const;
  bool OnOrInside(const PolygonBase_c& P, const Point2d& z, bool nodes) const;
  template <class Test>
  bool AnySample(Test test) const;

  Point2d m_start;
  Point2d m_end;
};

}  // namespace aem
