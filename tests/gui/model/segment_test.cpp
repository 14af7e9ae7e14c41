// Segments: the crossing of lines and of segments, the foot of a
// perpendicular, a segment against a polygon, nearness and snapping, and
// the line primitives drawn through the drawing window and the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gui/model/Segment.h"
#include "tests/gui/model/model_fixture.h"
#include "tests/gui/model/test_objects.h"

namespace {

using aem::Point2d;
using model_test::ModelTest;
using model_test::WrapperLog;
using model_test::TestPolygon;

constexpr double kNone = 1e300;

TEST(Lines, WhereInfiniteLinesCross) {
  struct Case {
    const char* name;
    Point2d a1, a2, b1, b2;
    bool crosses;
    Point2d at;
  };
  const Case cases[] = {
      {"vertical and horizontal", {2, -5}, {2, 5}, {-1, 3}, {7, 3}, true, {2, 3}},
      {"horizontal and vertical", {-1, 3}, {7, 3}, {2, -5}, {2, 5}, true, {2, 3}},
      {"two slopes", {0, 0}, {1, 1}, {0, 2}, {1, 1}, true, {1, 1}},
      {"extensions of segments that do not reach", {0, 0}, {1, 1}, {10, 0}, {9, 1}, true, {5, 5}},
      {"equal slopes", {0, 0}, {1, 1}, {0, 1}, {1, 2}, false, {kNone, kNone}},
      {"the same line twice", {0, 0}, {1, 1}, {0, 0}, {1, 1}, false, {kNone, kNone}},
      {"two vertical lines", {0, 0}, {0, 1}, {1, 0}, {1, 1}, false, {kNone, kNone}},
      {"two horizontal lines", {0, 0}, {1, 0}, {0, 1}, {1, 1}, false, {kNone, kNone}},
  };
  for (const Case& c : cases) {
    Point2d out(kNone, kNone);
    EXPECT_EQ(aem::SegmentsIntersect(c.a1, c.a2, c.b1, c.b2, out), c.crosses) << c.name;
    EXPECT_NEAR(out.real(), c.at.real(), 1e-12) << c.name;
    EXPECT_NEAR(out.imag(), c.at.imag(), 1e-12) << c.name;
  }
}

TEST(Lines, SegmentsCrossOnlyInsideBoth) {
  struct Case {
    const char* name;
    Point2d a1, a2, b1, b2;
    bool crosses;
    Point2d at;
  };
  const Case cases[] = {
      {"crossing in their interiors", {0, 0}, {4, 4}, {0, 4}, {4, 0}, true, {2, 2}},
      {"a horizontal across a vertical", {-2, 1}, {2, 1}, {0, -3}, {0, 3}, true, {0, 1}},
      {"a shared end", {0, 0}, {4, 4}, {4, 4}, {8, 0}, false, {kNone, kNone}},
      {"a T: one end on the other", {0, 0}, {4, 0}, {2, 0}, {2, 3}, false, {kNone, kNone}},
      {"a segment with itself", {0, 0}, {4, 4}, {0, 0}, {4, 4}, false, {kNone, kNone}},
      {"lines that cross beyond an end", {0, 0}, {1, 1}, {10, 0}, {9, 1}, false, {kNone, kNone}},
      {"apart", {0, 0}, {1, 0}, {0, 2}, {1, 3}, false, {kNone, kNone}},
  };
  for (const Case& c : cases) {
    Point2d out(kNone, kNone);
    EXPECT_EQ(aem::SegmentIntersection(c.a1, c.a2, c.b1, c.b2, out), c.crosses) << c.name;
    EXPECT_NEAR(out.real(), c.at.real(), 1e-12) << c.name;
    EXPECT_NEAR(out.imag(), c.at.imag(), 1e-12) << c.name;
  }
}

TEST_F(ModelTest, TheFootOfThePerpendicularIsNotHeldToTheSegment) {
  struct Case {
    Point2d p, z1, z2, foot;
  };
  const Case cases[] = {
      {{15, 3}, {0, 0}, {10, 0}, {15, 0}},     // beyond z2 stays beyond
      {{-4, -2}, {0, 0}, {10, 0}, {-4, 0}},    // before z1
      {{0, 2}, {0, 0}, {2, 2}, {1, 1}},        // on a slope
      {{7, 7}, {3, 1}, {3, 1}, {3, 1}},        // ends coincide: z1
  };
  for (const Case& c : cases) {
    Point2d p = c.p;
    aem::ClosestPointOnSegment(p, c.z1, c.z2);
    EXPECT_NEAR(p.real(), c.foot.real(), 1e-12) << c.p;
    EXPECT_NEAR(p.imag(), c.foot.imag(), 1e-12) << c.p;
  }
}

// A square 0..20 and segments against it; the sample step is 10 units.
TEST_F(ModelTest, SegmentsInsideAndTouchingAPolygon) {
  const TestPolygon square({{0, 0}, {20, 0}, {20, 20}, {0, 20}});
  // A U-shaped polygon whose arms reach past y = 10 between x = 0 and 40,
  // with a gap between x = 12 and 28 down to y = 2.
  const TestPolygon u({{0, 0}, {40, 0}, {40, 20}, {28, 20}, {28, 2}, {12, 2}, {12, 20}, {0, 20}});
  struct Case {
    const char* name;
    const TestPolygon& polygon;
    Point2d a, b;
    bool inside, touches;
  };
  const Case cases[] = {
      {"well inside", square, {2, 2}, {18, 15}, true, true},
      {"on a side", square, {0, 5}, {0, 15}, true, true},
      {"zero length inside", square, {5, 5}, {5, 5}, true, true},
      {"zero length away", square, {50, 50}, {50, 50}, false, false},
      {"one end out", square, {10, 10}, {30, 10}, false, true},
      {"all out", square, {30, 0}, {30, 20}, false, false},
      // Ends and midpoint lie in the gap of the U, a sample lies in an arm.
      {"across the gap", u, {-6, 10}, {46, 10}, false, true},
      {"beside the arms in the gap", u, {14, 10}, {26, 10}, false, false},
  };
  for (const Case& c : cases) {
    const aem::Segment_c s(c.a, c.b);
    EXPECT_EQ(s.IsInside(c.polygon), c.inside) << c.name;
    EXPECT_EQ(s.Touches(c.polygon), c.touches) << c.name;
  }
}

TEST_F(ModelTest, NearnessAndSnappingOfASegment) {
  const aem::Segment_c s({0, 0}, {10, 0});
  struct Case {
    Point2d q;
    bool near;
    double distance;
  };
  const Case cases[] = {{{5, 0.5}, true, 0.5}, {{11, 0.6}, true, std::hypot(1.0, 0.6)}, {{5, 2}, false, 0.0},
                        {{-0.8, 0}, true, 0.8}, {{13, 0}, false, 0.0}};
  for (const Case& c : cases) {
    double distance = -1.0;
    EXPECT_EQ(s.IsNear(c.q, distance, 1.5), c.near) << c.q;
    if (c.near) {
      EXPECT_NEAR(distance, c.distance, 1e-9) << c.q;
    }
  }
  double d = 0.0;
  const aem::Segment_c point({3, 3}, {3, 3});
  EXPECT_TRUE(point.IsNear({3, 4}, d, 1.0));
  EXPECT_DOUBLE_EQ(d, 1.0);
  // Both ends within the tolerance: the start is taken, not the nearer end.
  const aem::Segment_c shortSegment({0, 0}, {1, 0});
  Point2d q(0.9, 0.0);
  EXPECT_TRUE(shortSegment.SnapToEnd(q, 2.0));
  EXPECT_EQ(q, Point2d(0, 0));
  q = Point2d(5, 5);
  EXPECT_FALSE(shortSegment.SnapToEnd(q, 1.0));
  EXPECT_EQ(q, Point2d(5, 5));
}

// The primitives as they reach a batch: a line, a square, and the
// cross-hair marker of size 1 (a circle and a square of half a pixel, ticks
// from half a pixel to 2.5 pixels).
TEST_F(ModelTest, LinePrimitivesReachTheBatch) {
  window_.SetUnitsPerPixel(0.5);
  window_.Canvas().Set(-100, -100, 100, 100);
  auto drawn = [&](auto draw) {
    window_.ClearOverlay();
    window_.PutTracePenOverride(2);
    draw();
    window_.ClearPenWidthOverride2();
    return window_.Lines(aem::GraphicsWindow::TraceBatch);
  };
  std::vector<aem::BatchLine> lines = drawn([] { aem::DrawLine({1, 2}, {3, 4}); });
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_FLOAT_EQ(lines[0].x0, 1.0f);
  EXPECT_FLOAT_EQ(lines[0].y1, 4.0f);
  lines = drawn([] { aem::DrawSquare({0, 0}, 2.0); });
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_FLOAT_EQ(lines[0].x0, 2.0f);
  EXPECT_FLOAT_EQ(lines[0].y0, 2.0f);
  EXPECT_FLOAT_EQ(lines[0].x1, -2.0f);
  EXPECT_FLOAT_EQ(lines[3].x1, 2.0f);
  EXPECT_FLOAT_EQ(lines[3].y1, 2.0f);
  lines = drawn([] { aem::DrawCrossHairMarker({0, 0}, 1); });
  // The circle (3 sides at this size), the square, then four ticks.
  ASSERT_EQ(lines.size(), 3u + 4u + 4u);
  const double u = 0.5;
  EXPECT_NEAR(std::hypot(lines[0].x0, lines[0].y0), 0.5 * u, 1e-6);
  EXPECT_NEAR(lines[3].x0, 0.5 * u, 1e-6);
  const double ticks[4][4] = {{0.5, 0, 2.5, 0}, {0, 0.5, 0, 2.5}, {-0.5, 0, -2.5, 0}, {0, -0.5, 0, -2.5}};
  for (int i = 0; i < 4; ++i) {
    const aem::BatchLine& l = lines[static_cast<std::size_t>(7 + i)];
    EXPECT_NEAR(l.x0, ticks[i][0] * u, 1e-6) << i;
    EXPECT_NEAR(l.y0, ticks[i][1] * u, 1e-6) << i;
    EXPECT_NEAR(l.x1, ticks[i][2] * u, 1e-6) << i;
    EXPECT_NEAR(l.y1, ticks[i][3] * u, 1e-6) << i;
  }
}

// A line through the engine's plot layer: the colour word first, then a
// move and a draw.
TEST_F(ModelTest, AnEngineLineGoesThroughThePlotLayer) {
  aem::DrawEngineLine({1, 2}, {3, 4}, 7);
  EXPECT_EQ(WrapperLog(), (std::vector<std::string>{"plsetcolour 7", "pldraw 1 2 0", "pldraw 3 4 1"}));
}

}  // namespace
