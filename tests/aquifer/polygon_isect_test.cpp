// Segment relations, polygon-in-polygon and the regions of the intersection
// of two polygons, against independent geometry.
#include <cmath>
#include <string>
#include <vector>

#include "tests/aquifer/polygon_fixture.h"

using namespace nuvek;

namespace polygon_test {
namespace {

// Checks segment relations, the containment of one polygon in another and the regions two polygons
// share, with expected values worked out by hand or by a separate clipping routine. The calls
// under test take the numbers that put() returns. The intersection is delivered region by region
// through state kept between calls, so intersect() resets it, asks for one region after another
// and collects the points. The tests compare these lists whatever their first point, or compare
// areas.
Poly rect(double x1, double y1, double x2, double y2) { return {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}; }

// All regions of A n B, each as its list of points.
std::vector<Poly> intersect(int A, int B) {
  std::vector<Poly> regions;
  // The points are read without a region number, so they belong to the latest BNINTERSECT call and
  // have to be copied before the next one.
  BNISECTRESET();
  int found = 0, done = 0;
  for (int k = 1; k <= 50; ++k) {
    int kk = k;
    BNINTERSECT(kk, A, B, found, done);
    // One call can deliver a region and report the end together, as for a polygon with itself;
    // testing done first would lose that region.
    if (nv::isTrue(found)) {
      Poly r;
      for (int i = 1; i <= BNISECTCOUNT(); ++i) {
        dcomplex z;
        BNISECTPOINT(z, i);
        r.push_back(z);
      }
      regions.push_back(r);
    }
    if (nv::isTrue(done)) return regions;
  }
  ADD_FAILURE() << "the intersection never finished";
  return regions;
}

// The same closed polygon up to the choice of the first point.
bool sameCycle(const Poly& a, const Poly& b) {
  if (a.size() != b.size()) return false;
  // s is the offset in a of b's first point: with a starting at (2, 2) and b at (1, 1) on the
  // square between them, s = 2 fits. Both lists are walked forwards, so a polygon of opposite
  // orientation does not match.
  for (size_t s = 0; s < a.size(); ++s) {
    bool all = true;
    for (size_t i = 0; i < a.size() && all; ++i) all = std::abs(a[(i + s) % a.size()] - b[i]) < 1e-9;
    if (all) return true;
  }
  return false;
}

// Sutherland-Hodgman: subject clipped by a convex counter-clockwise polygon.
Poly clip(const Poly& subject, const Poly& convex) {
  // A concave subject that falls apart stays one list, its pieces joined by edges along the
  // clipping line that cancel in the area. The result therefore serves to compare areas, not to
  // count regions.
  Poly out = subject;
  for (size_t e = 0; e < convex.size() && !out.empty(); ++e) {
    const dcomplex a = convex[e], b = convex[(e + 1) % convex.size()];
    // This is the cross product of b - a and p - a, positive to the left of the edge, which is
    // inside. For a = (0, 0), b = (2, 0), p = (1, 1) the product with the conjugate is 2 - 2i, and
    // the change of sign gives 2.
    auto side = [&](const dcomplex& p) { return ((b - a) * std::conj(p - a)).imag() * -1.0; };
    Poly in = out;
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
      const dcomplex p = in[i], q = in[(i + 1) % in.size()];
      const double sp = side(p), sq = side(q);
      if (sp >= 0) out.push_back(p);
      // The signs differ here, so sp - sq cannot be zero. With sp = 1 and sq = -3 the cut lies a
      // quarter of the way from p to q.
      if ((sp >= 0) != (sq >= 0)) out.push_back(p + (q - p) * (sp / (sp - sq)));
    }
  }
  return out;
}

// ---------------------------------------------------------------------------
// Segment relations
// ---------------------------------------------------------------------------

TEST_F(PolygonTest, SegmentCrossings) {
  struct Case {
    const char* name;
    dcomplex a, b, c, d;
    bool cross;
    dcomplex x;
  };
  // Only a crossing in the interior of both segments counts. In the last case the lines meet at
  // (1.5, 1.5), past an end of both segments.
  const Case cases[] = {
      {"crossing diagonals", {0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
      {"crossing off centre", {0, 0}, {4, 0}, {1, -1}, {1, 3}, true, {1, 0}},
      {"meeting at an end of one", {0, 0}, {2, 0}, {1, 0}, {1, 2}, false, {0, 0}},
      {"meeting at an end of the other", {1, -1}, {1, 0}, {0, 0}, {2, 0}, false, {0, 0}},
      {"collinear overlapping", {0, 0}, {2, 0}, {1, 0}, {3, 0}, false, {0, 0}},
      {"parallel", {0, 0}, {2, 0}, {0, 1}, {2, 1}, false, {0, 0}},
      {"would cross beyond the ends", {0, 0}, {1, 1}, {3, 0}, {2, 1}, false, {0, 0}},
  };
  for (const Case& c : cases) {
    dcomplex x(9, 9);
    EXPECT_EQ(nv::isTrue(BNSEGCROSS(c.a, c.b, c.c, c.d, x)), c.cross) << c.name;
    EXPECT_NEAR(std::abs(x - c.x), 0.0, 1e-12) << c.name;
  }
}

TEST_F(PolygonTest, SegmentAlongASide) {
  const int n = put(rect(0, 0, 10, 10));
  int r = 0, same = 0, opposite = 0;
  double overlap = 0, area = 0;
  EXPECT_TRUE(nv::isTrue(BNSEGONSIDE(dcomplex(0, 0), dcomplex(5, 0), r, n, same, opposite, overlap, area)));
  EXPECT_EQ(r, 1);
  EXPECT_TRUE(nv::isTrue(same));
  EXPECT_FALSE(nv::isTrue(opposite));
  EXPECT_NEAR(overlap, 5.0, 1e-12);
  EXPECT_NEAR(area, 100.0, 1e-12);
  // Along side 2 against its direction, reaching beyond it.
  EXPECT_TRUE(nv::isTrue(BNSEGONSIDE(dcomplex(10, 8), dcomplex(10, -3), r, n, same, opposite, overlap, area)));
  // Side 2 runs up from (10, 0) to (10, 10) and the segment comes down from y = 8 to y = -3, so
  // they share y = 0 to 8.
  EXPECT_EQ(r, 2);
  EXPECT_TRUE(nv::isTrue(opposite));
  EXPECT_NEAR(overlap, 8.0, 1e-12);
  // On a side's line but beyond the side, and off every side.
  EXPECT_FALSE(nv::isTrue(BNSEGONSIDE(dcomplex(11, 0), dcomplex(15, 0), r, n, same, opposite, overlap, area)));
  EXPECT_EQ(r, 5);
  EXPECT_FALSE(nv::isTrue(BNSEGONSIDE(dcomplex(1, 1), dcomplex(5, 1), r, n, same, opposite, overlap, area)));
}

TEST_F(PolygonTest, PolygonInPolygon) {
  const int big = put(rect(0, 0, 10, 10), "BIG");
  const int small = put(rect(2, 2, 4, 4), "SMALL");
  const int overlapping = put(rect(8, 8, 12, 12), "OVER");
  const int apart = put(rect(20, 0, 22, 2), "APART");
  const int corner = put(rect(0, 0, 5, 5), "CORNER");  // shares two sides with BIG
  // None of its nodes lies in BIG and none of BIG's lies in it, so looking at nodes alone would
  // miss this overlap.
  const int across = put(rect(-1, 4, 11, 6), "ACROSS");  // node 1 outside, crossing twice
  // Node 2 on the lower side of BIG: the boundary touches it and turns back
  // inside, or passes through it.
  const int touching = put({{2, 2}, {5, 0}, {8, 2}, {5, 6}}, "TOUCH");
  const int through = put({{2, 2}, {5, 0}, {5, -3}, {7, -3}, {7, 2}}, "THROUGH");
  struct Case {
    int a, b;
    bool inside, crossing;
  };
  const Case cases[] = {
      {small, big, true, false},  {big, small, false, false},       {overlapping, big, false, true},
      {big, overlapping, false, true}, {apart, big, false, false}, {corner, big, true, false},
      {across, big, false, true}, {big, big, false, false},          {touching, big, true, false},
      {through, big, false, true},
  };
  for (const Case& c : cases) {
    int crossing = 7;
    EXPECT_EQ(nv::isTrue(BNPOLYINPOLY(c.a, c.b, crossing)), c.inside) << c.a << " in " << c.b;
    EXPECT_EQ(nv::isTrue(crossing), c.crossing) << c.a << " in " << c.b;
  }
}

// ---------------------------------------------------------------------------
// Intersection regions
// ---------------------------------------------------------------------------

TEST_F(PolygonTest, IntersectionOfTwoSquaresIsTheirOverlap) {
  const int A = put(rect(0, 0, 2, 2), "A");
  const int B = put(rect(1, 1, 3, 3), "B");
  const std::vector<Poly> r = intersect(A, B);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(sameCycle(r[0], rect(1, 1, 2, 2)));
  const std::vector<Poly> s = intersect(B, A);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_TRUE(sameCycle(s[0], rect(1, 1, 2, 2)));
  // Rectangles that share a corner and parts of two sides.
  const int C = put(rect(0, 0, 2, 1), "C");
  const int D = put(rect(0, 0, 1, 2), "D");
  // Only the corner (1, 1) comes from two sides crossing. (0, 0) is a node of both rectangles, (1,
  // 0) a node of D on a side of C, and (0, 1) a node of C on a side of D.
  for (const auto& [P, Q] : {std::pair<int, int>{C, D}, {D, C}}) {
    const std::vector<Poly> r2 = intersect(P, Q);
    ASSERT_EQ(r2.size(), 1u);
    EXPECT_TRUE(sameCycle(r2[0], rect(0, 0, 1, 1)));
  }
}

TEST_F(PolygonTest, IntersectionWithItselfInsideAndApart) {
  const int big = put(rect(0, 0, 10, 10), "BIG");
  const int small = put(rect(2, 2, 4, 4), "SMALL");
  const int apart = put(rect(20, 0, 22, 2), "APART");
  int k = 1, found = 0, done = 0;
  BNISECTRESET();
  // Called directly, not through intersect(), to check that the first call both delivers the
  // region and ends the search.
  BNINTERSECT(k, big, big, found, done);
  EXPECT_TRUE(nv::isTrue(found));
  EXPECT_TRUE(nv::isTrue(done));
  EXPECT_EQ(BNISECTCOUNT(), 4);
  // A inside B: A itself; B inside A: B itself.
  std::vector<Poly> r = intersect(small, big);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(sameCycle(r[0], rect(2, 2, 4, 4)));
  r = intersect(big, small);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_TRUE(sameCycle(r[0], rect(2, 2, 4, 4)));
  EXPECT_TRUE(intersect(big, apart).empty());
  EXPECT_TRUE(intersect(apart, big).empty());
  // Neighbours that share a side have no region in common.
  const int neighbour = put(rect(10, 0, 12, 10), "NEXT");
  EXPECT_TRUE(intersect(big, neighbour).empty());
}

TEST_F(PolygonTest, IntersectionPointsAreCyclic) {
  const int A = put(rect(0, 0, 2, 2), "A");
  const int B = put(rect(1, 1, 3, 3), "B");
  // The calls below rely on the last region staying readable. It has four points, so index 5 wraps
  // to 1 and index 0 to 4.
  ASSERT_EQ(intersect(A, B).size(), 1u);
  dcomplex first, z;
  BNISECTPOINT(first, 1);
  BNISECTPOINT(z, 5);
  EXPECT_EQ(z, first);
  BNISECTPOINT(z, 0);
  dcomplex last;
  BNISECTPOINT(last, 4);
  EXPECT_EQ(z, last);
}

TEST_F(PolygonTest, ConcavePolygonsGiveSeveralRegions) {
  const Poly U = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
  const int u = put(U, "U");
  const int bar = put(rect(-1, 2, 4, 2.5), "BAR");
  for (const auto& [A, B] : {std::pair<int, int>{u, bar}, {bar, u}}) {
    const std::vector<Poly> r = intersect(A, B);
    ASSERT_EQ(r.size(), 2u) << A << " n " << B;
    const Poly left = rect(0, 2, 1, 2.5), right = rect(2, 2, 3, 2.5);
    EXPECT_TRUE((sameCycle(r[0], left) && sameCycle(r[1], right)) || (sameCycle(r[0], right) && sameCycle(r[1], left)));
  }
}

TEST_F(PolygonTest, RegionAreasMatchClippingByAConvexPolygon) {
  // Concave polygons against convex ones in general position: the regions
  // are counter-clockwise and their areas add up to the area of the clipped
  // polygon.
  Poly star, comb = {{0, 0}, {7, 0}, {7, 4}, {6, 4}, {6, 1}, {5, 1}, {5, 4}, {4, 4},
                     {4, 1}, {3, 1}, {3, 4}, {2, 4}, {2, 1}, {1, 1}, {1, 4}, {0, 4}};
  for (int k = 0; k < 12; ++k) star.push_back(std::polar(k % 2 == 0 ? 4.0 : 1.7, 2.0 * PI * k / 12.0 + 0.2));
  Poly hexagon, tilted;
  for (int k = 0; k < 6; ++k) hexagon.push_back(dcomplex(0.7, 0.4) + std::polar(2.6, PI * k / 3.0 + 0.3));
  // The bar stays between y = 1.7 and y = 3.4, above the base of the comb at y = 1 and below its
  // tips at y = 4, so it cuts the four teeth separately.
  tilted = {{-0.5, 2.3}, {7.5, 1.7}, {7.6, 2.9}, {-0.4, 3.4}};
  struct Case {
    const char* name;
    Poly concave, convex;
    // Zero means that the number of regions is not checked.
    size_t regions;
  };
  const Case cases[] = {
      {"star and hexagon", star, hexagon, 0},
      {"comb and tilted bar", comb, tilted, 4},
      {"comb and box", comb, rect(0.5, 0.5, 6.5, 3.5), 0},
  };
  for (const Case& c : cases) {
    freshStore();
    const int a = put(c.concave, "A");
    const int b = put(c.convex, "B");
    // The convex polygon has to be the clipping one here, whichever argument order is tested
    // below.
    const double expected = std::fabs(shoelace(clip(c.concave, c.convex)));
    for (const auto& [A, B] : {std::pair<int, int>{a, b}, {b, a}}) {
      SCOPED_TRACE(std::string(c.name) + (A == a ? " (concave first)" : " (convex first)"));
      const std::vector<Poly> r = intersect(A, B);
      ASSERT_FALSE(r.empty());
      if (c.regions > 0) {
        EXPECT_EQ(r.size(), c.regions);
      }
      double total = 0.0;
      for (const Poly& p : r) {
        EXPECT_GT(shoelace(p), 0.0);
        total += shoelace(p);
        // Every point of a region lies on both polygons or inside them.
        for (const dcomplex& z : p) {
          // Crossing points lie on a boundary, where rounding can turn the even-odd answer either
          // way, hence the distance test.
          EXPECT_TRUE(evenOdd(c.concave, z) || boundaryDistance(c.concave, z) < 1e-9);
          EXPECT_TRUE(evenOdd(c.convex, z) || boundaryDistance(c.convex, z) < 1e-9);
        }
      }
      EXPECT_NEAR(total, expected, 1e-9 * expected);
    }
  }
}

}  // namespace
}  // namespace polygon_test
