// The placing of data points on a string, as a pure routine over element
// shapes: the shapes it is given are those a built string keeps in the
// engine's tables; the places against closed forms (projections onto
// straight elements, arc lengths of curved ones summed finely along their
// mapping), the snap onto nodes, the closing node of a closed string, and
// the ordering rule.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/curvilinear/cu_internal.h"
#include "tests/curvilinear/cu_fixture.h"

using namespace nuvek;

namespace {

using cu_test::cd;
using cu_test::CuTest;
using cu_test::curvedTo;
using cu_test::geometry;
using cu_test::headAt;
using cu_test::straightTo;
using cu_test::tipTo;

using CuPlace = CuTest;

// The shapes of the elements of geometry string g as the string's input
// gives them.
std::vector<cu::ElementShape> shapesOf(int g) {
  std::vector<cu::ElementShape> shapes;
  for (int i = 0; i < STGETNUMEL(g); ++i) {
    const int k = STGETFIRSTEL(g) + i;
    shapes.push_back(cu::elementShape(STGETNODE(k), STGETANCHOR(k), STGETNODE(k + 1), nv::isTrue(STGETELSTRAIGHT(k)),
                                      nv::isTrue(STGETELTIP(k))));
  }
  return shapes;
}

// The point of a curved element on the chord from -1 to 1 with BIG G at
// the reference coordinate X: Z + G (Z^2 - 1) = X, the root near the chord.
cd curvePoint(cd G, double X) { return (-1.0 + std::sqrt(1.0 + 4.0 * G * (G + X))) / (2.0 * G); }

// The length of that curve from -1 to X, summed in fine steps.
double curveLength(cd G, double X) {
  const int n = 200000;
  double sum = 0.0;
  cd previous = curvePoint(G, -1.0);
  for (int k = 1; k <= n; ++k) {
    const cd next = curvePoint(G, -1.0 + (X + 1.0) * k / n);
    sum += std::abs(next - previous);
    previous = next;
  }
  return sum;
}

// A string built by the shell's road keeps, element by element, the shapes
// that elementShape gives its geometry: straight, curved and tip elements.
TEST_F(CuPlace, TheShapesAreThoseABuiltStringKeeps) {
  const int g = geometry("MIX", {0.1, 0.2},
                         {tipTo({10.3, 0.2}), curvedTo({30.7, 0.2}, {20.5, 4.1}), straightTo({45.9, 12.3}),
                          curvedTo({60.1, 0.2}, {55.2, 9.9}), tipTo({70.3, 0.2})});
  ASSERT_TRUE(shellRoad(g, 6, 2, 2.0, {headAt({20, 3}, 10)}));
  const std::vector<cu::ElementShape> shapes = shapesOf(g);
  ASSERT_EQ(static_cast<int>(shapes.size()), CUGETSTRNUMEL(1));
  for (int i = 0; i < CUGETSTRNUMEL(1); ++i) {
    SCOPED_TRACE(i);
    const int e = CUGETSTRFIRSTEL(1) + i;
    const cu::ElementShape& s = shapes[static_cast<std::size_t>(i)];
    EXPECT_EQ(s.z1, CUGETNODE(e));
    EXPECT_EQ(s.z2, CUGETNODE(e + 1));
    EXPECT_EQ(s.tip, nv::isTrue(CUGETELTIP(e)));
    EXPECT_EQ(s.straight, nv::isTrue(CUGETELSTRAIGHT(e)));
    EXPECT_EQ(s.chord, CUGETELSTRLEN(e));
    EXPECT_EQ(s.arc, CUGETELARCLEN(e));
    if (!s.tip) {
      EXPECT_EQ(s.bigG, CUGETELBIGG(e));
    }
    if (!s.tip && !s.straight) {
      EXPECT_EQ(s.dymima, CUGETELDYMIMA(e));
    }
  }
  EXPECT_TRUE(shapes[0].tip);
  EXPECT_FALSE(shapes[1].straight);
  EXPECT_TRUE(shapes[2].straight);
}

// Along straight elements a place is the foot of the point on the chord,
// clamped to the string, and its arc length the distance walked to it. A
// point within the snap of a node (a thousandth of the chord) lies on the
// node; an inner node belongs to the element that starts there, the end
// node of an open string to the last element. The routine leaves the
// engine's tables as they were.
TEST_F(CuPlace, StraightPlacesAreFeetOnTheString) {
  const std::vector<cu::ElementShape> shapes = {cu::elementShape({0, 0}, {5, 0}, {10, 0}, true, false),
                                                cu::elementShape({10, 0}, {10, 5}, {10, 10}, true, false)};
  struct Case {
    cd z;
    int element;
    cd at;
    double arc;
  };
  const Case cases[] = {
      {{3, 2}, 0, {3, 0}, 3.0},          {{12, 4}, 1, {10, 4}, 14.0},     {{-3, 1}, 0, {0, 0}, 0.0},
      {{10, 15}, 1, {10, 10}, 20.0},     {{10.005, 0.001}, 1, {10, 0}, 10.0}, {{9.995, 0}, 1, {10, 0}, 10.0},
      {{0.009, 0}, 0, {0, 0}, 0.0},      {{10, 9.992}, 1, {10, 10}, 20.0}, {{9.98, 0}, 0, {9.98, 0}, 9.98},
  };
  std::vector<unsigned char> tables(sizeof CUTABLES);
  std::memcpy(tables.data(), &CUTABLES, sizeof CUTABLES);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.z);
    const cu::DataPointPlace p = cu::locateDataPoint(shapes.data(), 2, c.z);
    EXPECT_EQ(p.element, c.element);
    EXPECT_NEAR(std::abs(p.z - c.at), 0.0, 1e-12);
    EXPECT_NEAR(p.arc, c.arc, 1e-12);
  }
  EXPECT_EQ(std::memcmp(tables.data(), &CUTABLES, sizeof CUTABLES), 0);
}

// On a curved element the place is the curve's point at the chord
// coordinate's mapping, and its arc length the length of the curve up to
// it, within the polyline's error.
TEST_F(CuPlace, CurvedPlacesAreOnTheCurveWithItsLength) {
  // Nodes -1 and 1, anchor i/2: G = i/4 (both end angles atan(1/2)).
  const cu::ElementShape e = cu::elementShape({-1, 0}, {0, 0.5}, {1, 0}, false, false);
  ASSERT_FALSE(e.straight);
  EXPECT_NEAR(std::abs(e.bigG - cd(0, 0.25)), 0.0, 1e-15);
  EXPECT_NEAR(e.arc, curveLength(e.bigG, 1.0), 1e-4 * e.arc);
  for (double X : {-0.8, -0.25, 0.0, 0.4, 0.9}) {
    SCOPED_TRACE(X);
    const cd on = curvePoint(e.bigG, X);
    // A point off the curve along the normal there comes back onto it.
    for (double off : {0.0, 0.05, -0.05}) {
      const cd tangent = 1.0 / (1.0 + 2.0 * e.bigG * on);
      const cd z = on + off * cd(0, 1) * tangent / std::abs(tangent);
      const cu::DataPointPlace p = cu::locateDataPoint(&e, 1, z);
      EXPECT_EQ(p.element, 0);
      if (off == 0.0) {
        EXPECT_NEAR(std::abs(p.z - on), 0.0, 1e-12);
      }
      EXPECT_NEAR(std::abs((p.z + e.bigG * (p.z * p.z - 1.0)).imag()), 0.0, 1e-12);
    }
    const cu::DataPointPlace p = cu::locateDataPoint(&e, 1, on);
    EXPECT_NEAR(p.arc, curveLength(e.bigG, X), 1e-4 * e.arc);
  }
}

// The closing node of a closed string is the start of its first element
// and the end of its last: of the two points those elements compute for
// it, the nearer decides, the first on a tie. Through integer coordinates
// both are the node itself and the point lies at the start; the engine's
// own input places it as the routine does, for integer and decimal rings.
TEST_F(CuPlace, TheClosingNodeGoesToTheNearerEnd) {
  struct Ring {
    std::vector<cd> nodes;
  };
  const Ring rings[] = {{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
                        {{{0.1, 0.2}, {300.3, 0.2}, {300.3, 400.7}, {0.1, 400.7}}},
                        {{{-12.7, 3.3}, {81.9, -40.1}, {99.3, 77.7}, {-5.5, 60.9}}}};
  for (const Ring& r : rings) {
    SCOPED_TRACE(::testing::Message() << r.nodes[1]);
    CURESET();
    STCLEAR();
    std::vector<cu_test::Piece> pieces;
    for (std::size_t i = 1; i <= r.nodes.size(); ++i) pieces.push_back(straightTo(r.nodes[i % r.nodes.size()]));
    const int g = geometry("RING", r.nodes[0], pieces, false);
    ASSERT_TRUE(shellRoad(g, 6, 2, 2.0, {headAt(r.nodes[2], 10)}));
    const std::vector<cu::ElementShape> shapes = shapesOf(g);
    const int m = static_cast<int>(shapes.size());
    const cu::DataPointPlace p = cu::locateDataPoint(shapes.data(), m, r.nodes[0]);
    cd z = r.nodes[0];
    int element = 0;
    double arc = 0.0;
    CULOCATEPOINT(1, z, element, arc);
    EXPECT_EQ(element, CUGETSTRFIRSTEL(1) + p.element);
    EXPECT_EQ(z, p.z);
    EXPECT_EQ(arc, p.arc);
    double total = 0.0;
    for (const cu::ElementShape& s : shapes) total += s.arc;
    ASSERT_TRUE(p.element == 0 || p.element == m - 1);
    EXPECT_EQ(p.arc, p.element == 0 ? 0.0 : total);
    if (r.nodes[0] == cd(0, 0)) {
      EXPECT_EQ(p.element, 0);
    }
  }
}

// A string takes a point only beyond the last one it took.
TEST_F(CuPlace, APointMustLieBeyondTheLastOne) {
  struct Case {
    double arc, previous;
    bool ignored;
  };
  const Case cases[] = {{5.0, 5.0, true},
                        {4.0, 5.0, true},
                        {std::nextafter(5.0, 6.0), 5.0, false},
                        {0.0, 0.0, true},
                        {std::numeric_limits<double>::quiet_NaN(), 5.0, true}};
  for (const Case& c : cases) EXPECT_EQ(cu::ignoredAfter(c.arc, c.previous), c.ignored) << c.arc;
}

}  // namespace
