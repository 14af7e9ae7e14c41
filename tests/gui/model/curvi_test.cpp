// The curvilinear strings of the shell against the real engine: element
// geometry against closed forms (a circular arc), node moves and their
// snaps, attaching and removing elements, keys and limits, the points'
// model-file lines and records, and the transfers to and from the STRING
// and SD/CUREL tables.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/curvilinear/cutables.h"
#include "engine/curvilinear/strings.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/Misc.h"
#include "gui/model/ModelFile.h"
#include "tests/gui/model/engine_refusals.h"
#include "tests/gui/model/model_access.h"
#include "tests/gui/model/model_fixture.h"
#include "tests/gui/model/saved_model.h"
#include "tests/gui/model/test_objects.h"
#include "tests/support/transcript.h"

namespace {

using aem::CU_c;
using aem::CurviElement_c;
using aem::CurviString_c;
using Access = aem::ModelTestAccess;
using aem::Point2d;
using model_test::FileRead;
using model_test::IgnoredNumber;
using model_test::ModelTest;
using model_test::ReadSavedModel;
using model_test::Written;

constexpr double kPi = 3.14159265358979323846;

class CurviTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    window_.Canvas().Set(-100, -100, 100, 100);
  }
  aem::CurviStore& Store() { return aem::CurviStrings(Container()); }
  // A full element.
  static CurviElement_c* Element(Point2d z1, Point2d a, Point2d z2) { return new CurviElement_c(z1, a, z2); }
  static CurviElement_c* Straight(Point2d z1, Point2d z2) { return Element(z1, 0.5 * (z1 + z2), z2); }
  // A string of straight elements through the points.
  CurviString_c* Polyline(const std::vector<Point2d>& nodes, const std::string& key) {
    CurviString_c* s = Store().NewCurviString();
    Access::PutName(*s, key);
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) Access::Append(*s, Straight(nodes[i], nodes[i + 1]));
    return s;
  }
  // A point of the type on the element, on the layer.
  static CU_c* Point(CurviElement_c* e, int type, Point2d at, int layer = 1) {
    CU_c* p = CU_c::Create(type);
    p->PutLayer(layer);
    EXPECT_FALSE(p->PutLocation(at));
    Access::AddBCPoint(*e, p);
    return p;
  }
  std::vector<std::string> Lines(const std::vector<std::string>& commands) { return run(commands); }
  int DrawnLines() const { return static_cast<int>(window_.Lines(aem::GraphicsWindow::FrameBatch).size()); }
  // Sends the strings to the engine and counts the data points it keeps.
  int DataPointsTheEngineKeeps() { return model_test::SentDataPoints(Container(), values_); }
};

// ---------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------

// Nodes 0 and 2 with the anchor at 1 + 0.5i: both end angles atan(1/2),
// G = 0.25i. The curve is where Z + G (Z^2 - 1) is a real X in [-1, 1]:
// Z(X) = (-1 + sqrt(1 + 4 G (G + X))) / (2 G), and the model point is
// 1 + Z for these nodes.
TEST_F(CurviTest, TheCurveOfAnAnchorAgainstItsMapping) {
  CurviElement_c* e = Element({0, 0}, {1, 0.5}, {2, 0});
  const Point2d G(0, 0.25);
  auto direct = [&](double X) { return 1.0 + (-1.0 + std::sqrt(1.0 + 4.0 * G * (G + X))) / (2.0 * G); };
  EXPECT_NEAR(std::abs(e->G() - G), 0.0, 1e-12);
  EXPECT_NEAR(std::cos(std::atan(0.5)), 2 / std::sqrt(5.0), 1e-15);
  EXPECT_FALSE(e->IsStraight());
  EXPECT_NEAR(std::abs(e->CurvePoint(-1.0) - Point2d(0, 0)), 0.0, 1e-12);
  EXPECT_NEAR(std::abs(e->CurvePoint(1.0) - Point2d(2, 0)), 0.0, 1e-12);
  for (double X : {-0.9, -0.3, 0.0, 0.5, 0.95}) EXPECT_NEAR(std::abs(e->CurvePoint(X) - direct(X)), 0.0, 1e-12) << X;
  // The midpoint: 2 - sqrt(3) above the chord's middle.
  EXPECT_NEAR(std::abs(e->CurveMidpoint() - Point2d(1, 2 - std::sqrt(3.0))), 0.0, 1e-12);
  // Arc lengths against a fine sum along the mapping.
  auto length = [&](double to) {
    double sum = 0.0;
    const int n = 100000;
    for (int k = 0; k < n; ++k) {
      const double x0 = -1.0 + (to + 1.0) * k / n, x1 = -1.0 + (to + 1.0) * (k + 1) / n;
      sum += std::abs(direct(x1) - direct(x0));
    }
    return sum;
  };
  EXPECT_NEAR(e->ArcLengthTo({2, 0}, 0.01), length(1.0), 1e-4);
  EXPECT_NEAR(e->ArcLengthTo(e->CurveMidpoint(), 0.01), length(0.0), 1e-4);
  // The point at a length along the curve: within the measure's own error
  // of the point there; and the inverse of the measure, to the rounding of
  // the curve's parameter, for every point of the curve.
  EXPECT_NEAR(std::abs(e->PointAtArcLength(length(0.0), 0.01) - e->CurveMidpoint()), 0.0, 1e-4);
  for (double X : {-1.0, -0.999, -0.42, 0.0, 0.0051, 0.77, 0.995, 1.0}) {
    const Point2d p = e->CurvePoint(X);
    EXPECT_NEAR(std::abs(e->PointAtArcLength(e->ArcLengthTo(p, 0.01), 0.01) - p), 0.0, 1e-12) << X;
  }
  // The nearest point has the chord coordinate of the point; before the
  // start and past the end it is the node.
  auto chord = [&](Point2d p) {
    const Point2d Z = p - 1.0;
    return (Z + G * (Z * Z - 1.0)).real();
  };
  for (Point2d p : {Point2d(1, 3), Point2d(1.5, 1), Point2d(0.3, -0.2), Point2d(3, -1), Point2d(-1, 0.5)}) {
    const double X = chord(p);
    const Point2d expected = X <= -1 ? Point2d(0, 0) : X >= 1 ? Point2d(2, 0) : direct(X);
    Point2d q;
    e->IsNear(p, q, 0.1);
    EXPECT_NEAR(std::abs(q - expected), 0.0, 1e-12) << p;
  }
  Point2d q;
  EXPECT_TRUE(e->IsNear({1, 0.3}, q, 0.1));
  EXPECT_FALSE(e->IsNear({1, 0.4}, q, 0.1));
  delete e;
}

TEST_F(CurviTest, AStraightElementMeasuresItsChord) {
  CurviElement_c* e = Element({0, 0}, {3, 4.0000001}, {6, 8});
  EXPECT_TRUE(e->IsStraight());
  EXPECT_EQ(e->Anchor(), Point2d(3, 4));
  EXPECT_DOUBLE_EQ(e->ArcLengthTo({6, 8}, 0.01), 10.0);
  EXPECT_EQ(e->PointAtArcLength(0.0, 0.01), Point2d(0, 0));
  EXPECT_NEAR(std::abs(e->PointAtArcLength(5.0, 0.01) - Point2d(3, 4)), 0.0, 1e-12);
  delete e;
}

TEST_F(CurviTest, ContainmentOfACurvedElement) {
  CurviElement_c* e = Element({0, 0}, {1, 0.5}, {2, 0});
  const model_test::TestPolygon around({{-1, -1}, {3, -1}, {3, 1}, {-1, 1}});
  const model_test::TestPolygon underTheArc({{-1, -1}, {3, -1}, {3, 0.1}, {-1, 0.1}});
  const model_test::TestPolygon away({{10, 10}, {12, 10}, {12, 12}, {10, 12}});
  EXPECT_TRUE(e->IsInside(&around));
  EXPECT_TRUE(e->Touches(&around));
  EXPECT_FALSE(e->IsInside(&underTheArc));
  EXPECT_TRUE(e->Touches(&underTheArc));
  EXPECT_FALSE(e->IsInside(&away));
  EXPECT_FALSE(e->Touches(&away));
  delete e;
}

// |z1 - A| must pass t, |z2 - A| 0.3 t, and the turn at the anchor may not
// pass pi - 1.6 (about 88.3 degrees).
TEST_F(CurviTest, TheShapeTest) {
  auto turned = [](double degrees) {
    const double r = degrees * kPi / 180.0;
    return Element({0, 0}, {10, 0}, Point2d(10, 0) + 10.0 * std::polar(1.0, r));
  };
  struct Case {
    const char* name;
    CurviElement_c* e;
    bool valid;
  };
  const Case cases[] = {
      {"a turn of 88 degrees", turned(88), true},
      {"a turn of 89 degrees", turned(89), false},
      {"|z1 - A| equal to t", Element({0, 0}, {1, 0}, {1, 5}), false},
      {"|z1 - A| past t", Element({0, 0}, {1.01, 0}, {6, 0.5}), true},
      {"|z2 - A| equal to 0.3 t", Element({0, 0}, {5, 0}, {5, 0.3}), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.e->IsValidShape(1.0), c.valid) << c.name;
    delete c.e;
  }
}

TEST_F(CurviTest, NodeMovesSnapStraightAndRefuseTheOtherNode) {
  struct Case {
    const char* name;
    Point2d anchor;
    Point2d to;
    bool snapped;
  };
  // t = 1: a curved element snaps when the anchor ends within 0.4 of the
  // new chord; an already straight one within 0.44.
  const Case cases[] = {
      {"0.35 t", {5, 0.3}, {10, -0.1}, true},
      {"0.45 t", {5, 0.3}, {10, -0.3}, false},
      {"straight, 0.42 t", {5, 0}, {10, -0.84}, true},
      {"straight, 0.46 t", {5, 0}, {10, -0.92}, false},
  };
  for (const Case& c : cases) {
    CurviElement_c* e = Element({0, 0}, c.anchor, {10, 0});
    Point2d p = c.to;
    EXPECT_TRUE(e->CanMoveEndTo(p, 1.0)) << c.name;
    EXPECT_EQ(p != c.to, c.snapped) << c.name;
    EXPECT_EQ(e->Node2(), Point2d(10, 0)) << c.name;
    if (c.snapped) {
      Access::MoveEndTo(*e, p, 1.0);
      EXPECT_TRUE(e->IsStraight()) << c.name;
    }
    delete e;
  }
  CurviElement_c* e = Element({0, 0}, {5, 1}, {10, 0});
  Point2d onto(0, 0);
  EXPECT_FALSE(e->CanMoveEndTo(onto, 1.0));
  EXPECT_FALSE(e->CanMoveStartTo(onto = {10, 0}, 1.0));
  EXPECT_EQ(e->State(), 3);
  // A placed element (no end node yet) refuses a midpoint drag.
  CurviElement_c placing({0, 0});
  Access::PutAnchor(placing, {5, 5});
  Point2d z1, A, z2;
  EXPECT_FALSE(placing.SolveMidpointDrag({5, 1}, nullptr, nullptr, z1, A, z2, nullptr, nullptr, 1.0));
  delete e;
}

// A node move that keeps the tangent moves only its own node and anchor;
// the neighbours keep theirs.
TEST_F(CurviTest, MovesAlongTheTangentKeepTheOtherNodes) {
  CurviString_c* s = Store().NewCurviString();
  CurviElement_c* a = Element({0, 0}, {10, 5}, {20, 0});
  CurviElement_c* b = Element({20, 0}, {30, -5}, {40, 0});
  Access::Append(*s, a);
  Access::Append(*s, b);
  const Point2d bAnchor = b->Anchor();
  // A shallow drag of the joint slides it along the common tangent.
  ASSERT_TRUE(a->CanMoveEndAlong({20, 0}, {22, 0}, bAnchor, true, 1.0));
  Access::MoveEndAlong(*a, {20, 0}, {22, 0}, bAnchor, 1.0);
  EXPECT_EQ(a->Node1(), Point2d(0, 0));
  EXPECT_EQ(b->Node1(), Point2d(20, 0));
  EXPECT_EQ(b->Node2(), Point2d(40, 0));
  // The new end lies on the line through the two anchors.
  const Point2d u = (a->Node2() - a->Anchor()) / (bAnchor - a->Anchor());
  EXPECT_NEAR(u.imag(), 0.0, 1e-12);
}

// A start at or beyond the start node, and an element whose anchor the
// curve cannot reach (|G| > 1/2, no midpoint), draw a bounded number of
// lines and end at the node.
TEST_F(CurviTest, DrawingTowardsTheStartEnds) {
  CurviElement_c* e = Element({0, 0}, {10, 5}, {20, 0});
  for (Point2d from : {Point2d(0, 0), Point2d(-5, 0), e->CurveMidpoint()}) {
    std::vector<Point2d> points;
    e->SampleToNode(from, true, 0.5, [&](const Point2d& q) { points.push_back(q); });
    ASSERT_FALSE(points.empty());
    EXPECT_LE(points.size(), 303u) << from;
    EXPECT_EQ(points.back(), Point2d(0, 0)) << from;
  }
  CurviElement_c* bulge = Element({0, 0}, {10, 30}, {20, 0});
  EXPECT_GT(std::abs(bulge->G()), 0.5);
  window_.PrepareFrame();
  bulge->Draw();
  EXPECT_LE(DrawnLines(), 2 * 303);
  delete bulge;
  delete e;
}

// ---------------------------------------------------------------------------
// Editing
// ---------------------------------------------------------------------------

TEST_F(CurviTest, AttachingElementsAtTheEndsOfAString) {
  const double t = 0.5;
  struct Case {
    const char* name;
    Point2d z1, z2;
    bool attached;
    int index;          // the element's place in the string
    Point2d start;      // its start node afterwards
    bool closes;
  };
  // The string runs (0,0) - (10,0) - (20,0).
  const Case cases[] = {
      {"start node near the last end node", {20.2, 0.1}, {30, 0}, true, 2, {20, 0}, false},
      {"end node near the last end node: reversed", {30, 0}, {20.2, 0.1}, true, 2, {20, 0}, false},
      {"start node near the first start node: reversed, first", {0.1, 0.2}, {-10, 0}, true, 0, {-10, 0}, false},
      {"end node near the first start node: first as it is", {-10, 0}, {0.1, 0.2}, true, 0, {-10, 0}, false},
      {"meets both free ends: closes", {20.1, 0}, {0.1, 0}, true, 2, {20, 0}, true},
      {"away from the ends", {50, 50}, {60, 60}, false, -1, {50, 50}, false},
  };
  for (const Case& c : cases) {
    CurviString_c* s = Polyline({{0, 0}, {10, 0}, {20, 0}}, "S");
    CurviElement_c* e = c.closes ? Element(c.z1, {10, -3}, c.z2) : Straight(c.z1, c.z2);
    EXPECT_EQ(Access::AttachElement(*s, e, t), c.attached) << c.name;
    int index = -1;
    for (int i = 0; i < s->NumElements(); ++i)
      if (s->Element(i) == e) index = i;
    EXPECT_EQ(index, c.index) << c.name;
    EXPECT_EQ(e->Node1(), c.start) << c.name;
    EXPECT_EQ(s->IsClosed(), c.closes ? 1 : 0) << c.name;
    if (!c.attached) delete e;
    Store().DeleteCurviString(s);
  }
}

TEST_F(CurviTest, AClosedStringOnlySnapsANearElement) {
  CurviString_c* s = Polyline({{0, 0}, {10, 0}, {10, 10}, {0, 0}}, "RING");
  Access::PutClosed(*s, 1);
  CurviElement_c* e = Straight({10.2, 10.1}, {20, 20});
  EXPECT_FALSE(Access::AttachElement(*s, e, 0.5));
  EXPECT_EQ(s->NumElements(), 3);
  EXPECT_EQ(e->GetString(), nullptr);
  // Snapped with the straight snap: on the string's node within the
  // tolerance, and straight.
  EXPECT_LT(std::abs(e->Node1() - Point2d(10, 10)), 0.1);
  EXPECT_TRUE(e->IsStraight());
  delete e;
}

TEST_F(CurviTest, RemovingElementsSplitsOrOpensStrings) {
  const std::vector<Point2d> five = {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}};
  CurviString_c* open = Polyline(five, "OPEN");
  CurviElement_c* middle = open->Element(2);
  CurviString_c* rest = open->RemoveElement(middle);
  ASSERT_NE(rest, open);
  EXPECT_EQ(open->NumElements(), 2);
  EXPECT_EQ(rest->NumElements(), 2);
  EXPECT_EQ(rest->Element(0)->Node1(), Point2d(30, 0));
  EXPECT_EQ(rest->Element(0)->GetString(), rest);
  EXPECT_STREQ(rest->Name(), "STRING_#2");
  delete middle;

  CurviString_c* ring = Polyline({{0, 0}, {10, 0}, {20, 0}, {20, 10}, {10, 10}, {0, 0}}, "RING");
  Access::PutClosed(*ring, 1);
  CurviElement_c* after = ring->Element(3);
  middle = ring->Element(2);
  EXPECT_EQ(ring->RemoveElement(middle), ring);
  EXPECT_EQ(ring->IsClosed(), 0);
  EXPECT_EQ(ring->NumElements(), 4);
  EXPECT_EQ(ring->Element(0), after);
  delete middle;
  EXPECT_EQ(ring->RemoveElement(middle), nullptr);
}

TEST_F(CurviTest, MergingTwoStringsJoinsTheirKeys) {
  CurviString_c* a = Polyline({{0, 0}, {10, 0}}, "A");
  CurviString_c* b = Polyline({{10, 0}, {20, 0}, {30, 0}}, "MERGED_B_&_C");
  aem::Refusal refused;
  ASSERT_TRUE(a->MergeStrings(b, 0.5, refused));
  EXPECT_FALSE(refused);
  ASSERT_EQ(Store().GetNumCurviStrings(), 1);
  EXPECT_EQ(a->NumElements(), 3);
  EXPECT_STREQ(a->Name(), "MERGED_A_&_B_&_C");
  EXPECT_EQ(a->Element(2)->Node2(), Point2d(30, 0));
}

// Strings joined by a merge, or closed on themselves, hand the engine every
// data point they hold: a merge that would put a point of each string at
// the node where they join, or a closing that would make a point at the
// string's end node its start after other points, is refused in the
// engine's words and leaves the strings as they were; other merges and
// closings go ahead.
TEST_F(CurviTest, MergesAndClosingsKeepEveryDataPointTheEngineTakes) {
  run({"AQUI", "LAYE 2", "RETU"});
  struct Row {
    const char* what;
    std::vector<Point2d> a, b;  // b empty: a closes on itself
    std::vector<std::tuple<int, Point2d, int>> pointsA, pointsB;  // element, place, layer
    const char* refusal;
  };
  const std::vector<Point2d> open = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0.2}};
  const Row rows[] = {
      {"a point of each at the joint", {{0, 0}, {10, 0}}, {{10, 0}, {20, 0}, {30, 0}},
       {{0, {3, 0}, 1}, {0, {10, 0}, 1}}, {{0, {10, 0}, 1}},
       "+++CURVILINEAR ELEMENT BOUNDARY CONDITION,    3, IS IGNORED+++"},
      {"a point of each at the joint, the other's end", {{0, 0}, {10, 0}}, {{30, 0}, {20, 0}, {10, 0}},
       {{0, {10, 0}, 1}}, {{1, {10, 0}, 1}}, model_test::kSecondPointIgnored},
      {"points at the joint on two layers", {{0, 0}, {10, 0}}, {{10, 0}, {20, 0}}, {{0, {10, 0}, 1}},
       {{0, {10, 0}, 2}}, ""},
      {"points apart from the joint", {{0, 0}, {10, 0}}, {{10, 0}, {20, 0}}, {{0, {5, 0}, 1}, {0, {10, 0}, 1}},
       {{0, {15, 0}, 1}}, ""},
      {"closing on a point at the end node", open, {}, {{0, {5, 0}, 1}, {3, {0, 0.2}, 1}}, {},
       model_test::kSecondPointIgnored},
      {"closing on a point at the end node alone", open, {}, {{3, {0, 0.2}, 1}}, {}, ""},
      {"closing with points elsewhere", open, {}, {{0, {5, 0}, 1}, {3, {0, 5}, 1}}, {}, ""},
      {"the other turned round, with points along it", {{0, 0}, {10, 0}}, {{30, 0}, {20, 0}, {10, 0}},
       {{0, {5, 0}, 1}}, {{0, {28, 0}, 1}, {0, {22, 0}, 1}, {1, {17, 0}, 1}, {1, {12, 0}, 1}}, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    while (Store().GetNumCurviStrings() > 0) Store().DeleteCurviString(Store().String(0));
    CurviString_c* a = Polyline(row.a, "A");
    CurviString_c* b = row.b.empty() ? a : Polyline(row.b, "B");
    for (const auto& [e, at, layer] : row.pointsA) Point(a->Element(e), 6, at, layer);
    for (const auto& [e, at, layer] : row.pointsB) Point(b->Element(e), 6, at, layer);
    const int points = a->NumBCPoints() + (b != a ? b->NumBCPoints() : 0);
    const int strings = Store().GetNumCurviStrings();
    const auto shape = [](const CurviString_c* s) {
      std::vector<std::tuple<const CurviElement_c*, Point2d, Point2d, Point2d>> elements;
      for (const CurviElement_c* e : s->Elements()) elements.emplace_back(e, e->Node1(), e->Anchor(), e->Node2());
      std::vector<std::pair<Point2d, double>> places;
      for (const CurviElement_c* e : s->Elements())
        for (const CU_c* p : e->BCPoints()) places.emplace_back(p->Position(), p->RelativePosition());
      return std::make_tuple(elements, places, s->IsClosed());
    };
    const auto beforeA = shape(a), beforeB = shape(b);
    aem::Refusal refused;
    EXPECT_EQ(a->MergeStrings(b, 0.5, refused), *row.refusal == '\0');
    EXPECT_EQ(refused.text, row.refusal);
    // A refused merge leaves both strings as they were.
    if (refused) {
      EXPECT_EQ(shape(a), beforeA);
      EXPECT_EQ(shape(b), beforeB);
    }
    // The points follow their elements, as the string tools leave them.
    for (CurviElement_c* e : a->Elements()) Access::RepositionBCPoints(*e);
    EXPECT_EQ(Store().GetNumCurviStrings(), *row.refusal == '\0' && b != a ? strings - 1 : strings);
    EXPECT_EQ(a->IsClosed() != 0, *row.refusal == '\0' && b == a);
    EXPECT_EQ(DataPointsTheEngineKeeps(), points);
  }
}

// A point on an element moves through its setter: its own place changes
// nothing; a place the engine takes moves it, with its position along the
// element and its order among the element's points; the place of another
// point, where the engine ignores one of them, is refused and changes
// nothing.
TEST_F(CurviTest, APointOnAnElementMovesThroughItsSetter) {
  CurviElement_c* e = Polyline({{0, 0}, {10, 0}}, "S")->Element(0);
  CU_c* a = Point(e, 6, {2, 0});
  CU_c* b = Point(e, 6, {7, 0});
  for (CU_c* p : {a, b}) p->PutUpdate(0);
  values_.ClearChanged(aem::kCurviKind);
  EXPECT_FALSE(a->PutLocation(a->Position()));
  EXPECT_EQ(a->UpdateFlag(), 0);
  EXPECT_FALSE(values_.Changed(aem::kCurviKind));
  EXPECT_FALSE(a->PutLocation({9, 0}));
  EXPECT_EQ(a->Position(), Point2d(9, 0));
  EXPECT_NEAR(a->RelativePosition(), 0.9, 1e-12);
  EXPECT_EQ(e->BCPoints(), (std::vector<CU_c*>{b, a}));
  EXPECT_EQ(a->UpdateFlag(), 1);
  b->PutUpdate(0);
  EXPECT_EQ(b->PutLocation({9, 0}).text, model_test::kSecondPointIgnored);
  EXPECT_EQ(b->Position(), Point2d(7, 0));
  EXPECT_NEAR(b->RelativePosition(), 0.7, 1e-12);
  EXPECT_EQ(b->UpdateFlag(), 0);
}

// An element turned round keeps its points where they are, in their order
// along it: moved with the element afterwards, they stay.
TEST_F(CurviTest, AnElementTurnedRoundKeepsItsPoints) {
  CurviString_c* s = Polyline({{0, 0}, {10, 0}}, "S");
  CurviElement_c* e = s->Element(0);
  CU_c* a = Point(e, 6, {2, 0});
  CU_c* b = Point(e, 6, {7, 0});
  Access::Reverse(*e);
  EXPECT_EQ(e->Node1(), Point2d(10, 0));
  EXPECT_EQ(e->BCPoints(), (std::vector<CU_c*>{b, a}));
  EXPECT_NEAR(a->RelativePosition(), 0.8, 1e-12);
  EXPECT_NEAR(b->RelativePosition(), 0.3, 1e-12);
  Access::RepositionBCPoints(*e);
  EXPECT_NEAR(std::abs(a->Position() - Point2d(2, 0)), 0.0, 1e-9);
  EXPECT_NEAR(std::abs(b->Position() - Point2d(7, 0)), 0.0, 1e-9);
}

// ---------------------------------------------------------------------------
// Keys and limits
// ---------------------------------------------------------------------------

TEST_F(CurviTest, KeysAreUniqueWithinTheCharactersAKeyKeeps) {
  Polyline({{0, 0}, {1, 0}}, "STRING_#3");
  Polyline({{0, 0}, {1, 0}}, "STRING_#3-1");
  EXPECT_EQ(Store().NewCurviStringWithKey()->Name(), std::string("STRING_#3-1-1"));
  Polyline({{0, 0}, {1, 0}}, "A");
  Polyline({{0, 0}, {1, 0}}, "A-1");
  EXPECT_EQ(Store().UniqueStringKey("a"), "a-1-1");
  EXPECT_EQ(Store().MergedStringKey("MERGED_A_&_B", "C"), "MERGED_A_&_B_&_C");
  // A key of 32 characters, and merged keys that pass 32: the key a string
  // keeps is another string's nowhere.
  const std::string full(32, 'K');
  Polyline({{0, 0}, {1, 0}}, full);
  const std::string next = Store().UniqueStringKey(full);
  EXPECT_LE(next.size(), 32u);
  EXPECT_NE(next, full);
  Polyline({{0, 0}, {1, 0}}, next);
  const std::string third = Store().UniqueStringKey(full + "TAIL");
  EXPECT_LE(third.size(), 32u);
  EXPECT_NE(third, full);
  EXPECT_NE(third, next);
  const std::string merged = Store().MergedStringKey("RIVER_NORTH_BRANCH", "RIVER_SOUTH_BRANCH");
  ASSERT_LE(merged.size(), 32u);
  Polyline({{0, 0}, {1, 0}}, merged);
  const std::string again = Store().MergedStringKey("RIVER_NORTH_BRANCH", "RIVER_SOUTH_BRANCH");
  EXPECT_LE(again.size(), 32u);
  EXPECT_NE(again, merged);
}

TEST_F(CurviTest, TypedKeysAreChecked) {
  CurviString_c* taken = Polyline({{0, 0}, {1, 0}}, "RIVER");
  struct Case {
    std::string key;
    const CurviString_c* editing;
    const char* message;
  };
  const Case cases[] = {
      {"", nullptr, "No string key has been entered."},
      {"-RIVER", nullptr, "The first character in the string key cannot be numeric."},
      {"9A", nullptr, "The first character in the string key cannot be numeric."},
      {"MY RIVER", nullptr, "No spaces may be included in string keys."},
      {"RIVER(2)", nullptr, "String keys may not contain any of the following characters: '=' or '*' or '(' or ')'."},
      {"river", nullptr, "The string key entered has already been used."},
      {"river", taken, nullptr},
      {"Canal", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    std::string key = c.key, message;
    EXPECT_EQ(Store().ValidateStringKey(key, c.editing, 0, &message), c.message == nullptr) << c.key;
    EXPECT_EQ(message, c.message == nullptr ? "" : c.message) << c.key;
  }
  EXPECT_TRUE(view_.messages.empty());
  std::string bad = " ";
  Store().ValidateStringKey(bad, nullptr, 1, nullptr);
  EXPECT_EQ(view_.messages, std::vector<std::string>{"Error: No spaces may be included in string keys."});
}

TEST_F(CurviTest, TheStringLimitSelectsTheStringsBeyondIt) {
  for (int i = 0; i < 251; ++i) Polyline({{0.0 + i, 0}, {0.5 + i, 0}}, "S" + std::to_string(i));
  EXPECT_FALSE(Store().EnforceCurviLimits(1));
  EXPECT_EQ(view_.messages, std::vector<std::string>{"Error: The maximum number of string geometries has been reached."});
  for (int i = 0; i < 251; ++i) EXPECT_EQ(Store().String(i)->IsSelected(), i == 250) << i;
  values_.SetChanged(6);
  Store().CurviToNUVEK();
  int n = 0;
  nuvek::STCOUNT(n);
  EXPECT_EQ(n, 250);
  // Unchanged, the family does not touch the engine.
  Polyline({{0, 0}, {1, 0}}, "LATE");
  Store().String(250)->AEMObject_c::Deselect();
  Store().CurviToNUVEK();
  nuvek::STCOUNT(n);
  EXPECT_EQ(n, 250);
}

// The geometry nodes (elements + 1 per string) and the data points are
// summed over the strings in order: the string that passes the engine's
// limit and every later one with a share are selected, the first broken
// limit is reported.
TEST_F(CurviTest, TheNodeAndDataPointLimitsSelectTheStringsPastThem) {
  const int nodes = nuvek::CUMAXEL();
  std::vector<Point2d> line;
  for (int i = 0; i < nodes - 1; ++i) line.emplace_back(i, 0);
  Polyline(line, "LONG");                   // nodes - 1 nodes
  Polyline({{0, 5}, {1, 5}}, "PAST");       // 2 more: over
  Polyline({{0, 9}, {1, 9}}, "AFTER");
  EXPECT_FALSE(Store().EnforceCurviLimits(1));
  EXPECT_EQ(view_.messages,
            std::vector<std::string>{"Error: The maximum number of string geometry nodes has been reached."});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Store().String(i)->IsSelected(), i > 0) << i;
}

TEST_F(CurviTest, TheDataPointLimitSkipsStringsWithoutPoints) {
  const int limit = nuvek::CUMAXDATAPOINTS();
  CurviString_c* full = Polyline({{0, 0}, {1000, 0}}, "FULL");
  for (int i = 0; i < limit; ++i) Point(full->Element(0), 6, {1000.0 * (i + 0.5) / limit, 0});
  Polyline({{0, 5}, {1, 5}}, "BARE");
  CurviString_c* past = Polyline({{0, 9}, {1, 9}}, "PAST");
  Point(past->Element(0), 6, {0.5, 9});
  EXPECT_FALSE(Store().EnforceCurviLimits(0));
  EXPECT_TRUE(view_.messages.empty()) << "no report asked for";
  EXPECT_FALSE(Store().String(0)->IsSelected());
  EXPECT_FALSE(Store().String(1)->IsSelected()) << "no points of its own";
  EXPECT_TRUE(Store().String(2)->IsSelected());
  EXPECT_FALSE(Store().EnforceCurviLimits(1));
  EXPECT_EQ(view_.messages,
            std::vector<std::string>{"Error: The maximum number of curvilinear data points has been reached."});
  // One point fewer and every limit holds: the selection is emptied.
  past->Element(0)->BCPoints()[0]->ToggleHighlight();
  Store().DeleteHighlightedBCPoints();
  EXPECT_TRUE(Store().EnforceCurviLimits(1));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Store().String(i)->IsSelected()) << i;
}

// The anchor of a midpoint drag is where the tangents meet of the circle
// through the nodes and the dragged point M: with Z = a + ib the chord
// coordinate of M, the angles at the ends are atan(2b / ((a +- 1)^2 + b^2)).
// A bulge under 0.4 t straightens the element; a neighbour keeps the joint
// smooth (its anchor, the joint and the new anchor on one line). The
// element itself is left as it was.
TEST_F(CurviTest, DraggingTheMidpointAnchorsTheCircleThroughIt) {
  const double t = 1.0;
  auto anchor = [](Point2d M) {
    const Point2d Z = (2.0 * M - 10.0) / 10.0;
    const double a = Z.real(), b = Z.imag();
    const double t1 = 2 * b / ((a + 1) * (a + 1) + b * b), t2 = 2 * b / ((a - 1) * (a - 1) + b * b);
    const double x = 10.0 * t2 / (t1 + t2);
    return Point2d(x, x * t1);
  };
  for (Point2d M : {Point2d(5, 2), Point2d(3, 2), Point2d(7.5, -1.5)}) {
    CurviElement_c* e = Element({0, 0}, {5, 3}, {10, 0});
    Point2d z1, A, z2;
    ASSERT_TRUE(e->SolveMidpointDrag(M, nullptr, nullptr, z1, A, z2, nullptr, nullptr, t)) << M;
    EXPECT_EQ(z1, Point2d(0, 0));
    EXPECT_EQ(z2, Point2d(10, 0));
    EXPECT_NEAR(std::abs(A - anchor(M)), 0.0, 1e-9) << M;
    EXPECT_EQ(e->Anchor(), Point2d(5, 3));
    delete e;
  }
  CurviElement_c* e = Element({0, 0}, {5, 3}, {10, 0});
  Point2d z1, A, z2;
  ASSERT_TRUE(e->SolveMidpointDrag({5, 0.1}, nullptr, nullptr, z1, A, z2, nullptr, nullptr, t));
  EXPECT_NEAR(A.imag(), 0.0, 1e-12) << "straightened";
  // A neighbour before, ending at the joint (0, 0): a curved one gives up
  // its end to the new tangent; a straight one keeps its end and its line,
  // on which the new anchor then lies.
  struct Neighbour {
    Point2d p1, a1;
    bool jointMoves;
  };
  for (const Neighbour& n : {Neighbour{{-10, 0}, {-5, -4}, true}, Neighbour{{-10, -5}, {-5, -2.5}, false}}) {
    ASSERT_TRUE(e->SolveMidpointDrag({5, 2}, &n.p1, &n.a1, z1, A, z2, nullptr, nullptr, t)) << n.a1;
    EXPECT_NEAR(((z1 - n.a1) * std::conj(A - n.a1)).imag(), 0.0, 1e-9) << n.a1;
    EXPECT_EQ(z1 != Point2d(0, 0), n.jointMoves) << n.a1;
    EXPECT_EQ(z2, Point2d(10, 0));
    EXPECT_EQ(e->Node1(), Point2d(0, 0));
  }
  delete e;
}

// ---------------------------------------------------------------------------
// Points, types and lines
// ---------------------------------------------------------------------------

TEST_F(CurviTest, TypeNames) {
  const char* const names[] = {"none", "leaky", "impermeable", "crack", "drain", "qdrain",
                               "head", "given", "ldischarge", "resistance", "mresistance"};
  for (int type = 0; type <= 10; ++type) EXPECT_STREQ(aem::BCTypeName(type), names[type]) << type;
  EXPECT_STREQ(aem::BCTypeName(11), "none");
  EXPECT_STREQ(aem::BCTypeName(-1), "none");
}

TEST_F(CurviTest, EachPointWritesItsLine) {
  const char* const lines[] = {
      nullptr,
      "    1.0000000000e+00 2.0000000000e+00 1000.000000 1.000000 0.300000\n",
      "    1.0000000000e+00 2.0000000000e+00 1.000000\n",
      "    1.0000000000e+00 2.0000000000e+00 100.000000 1.000000 0.300000\n",
      "    1.0000000000e+00 2.0000000000e+00 1.000000\n",
      "    1.0000000000e+00 2.0000000000e+00 1.000000\n",
      "    1.0000000000e+00 2.0000000000e+00 20.000000 1.000000\n",
      "    1.0000000000e+00 2.0000000000e+00 1.00000e+00 1.000000\n",
      "    1.0000000000e+00 2.0000000000e+00 1.00000e+00 1.000000\n",
      "    1.0000000000e+00 2.0000000000e+00 1000.000000 20.000000 1.000000\n",
      // In the formats of the others a multi-resistance point's line would
      // pass the engine's 80 characters: its numbers are written as the
      // shortest texts that read back.
      "    1 2 1000 2000 10 20 1\n",
  };
  const char* const typeNames[] = {nullptr,    "Leaky CU", "imperm CU", "crack CU", "drain CU", "qdrain CU",
                                   "Head CU",  "given CU", "ldis CU",   "res CU",   "mres CU"};
  for (int type = 1; type <= 10; ++type) {
    CU_c* p = CU_c::Create(type);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->PutLocation({1, 2}));
    EXPECT_EQ(p->TypeCode(), type);
    EXPECT_STREQ(p->TypeName(), typeNames[type]);
    EXPECT_EQ(Written([&](std::FILE* f) { p->Write(f); }), std::vector<std::string>{lines[type]}) << type;
    delete p;
  }
  EXPECT_EQ(CU_c::Create(0), nullptr);
  EXPECT_EQ(CU_c::Create(11), nullptr);
  // Its position keeps the eleven digits of the others' lines, which the
  // engine places on the string again as it reads them.
  auto* m = static_cast<aem::CUMRes_c*>(CU_c::Create(10));
  EXPECT_FALSE(m->PutLocation({123456.1234567891, -0.0000012345678}));
  EXPECT_EQ(Written([&](std::FILE* f) { m->Write(f); })[0], "    123456.12346 -1.2345678e-06 1000 2000 10 20 1\n");
  EXPECT_DOUBLE_EQ(m->RelativePosition(), 0.5);
  EXPECT_DOUBLE_EQ(m->Width(), 1.0);
  EXPECT_DOUBLE_EQ(m->Values()[1], 10.0);  // head, separating head, ...
  delete m;
  // The leaky point's porosity is the single-precision default.
  auto* leaky = static_cast<aem::CULeaky_c*>(CU_c::Create(1));
  aem::CURecord r;
  leaky->ToRecord(r);
  EXPECT_EQ(r.resistance1, 1000.0);
  EXPECT_EQ(r.porosity, static_cast<double>(0.3f));
  delete leaky;
}

TEST_F(CurviTest, PointsOnAnElementKeepTheirOrderAndTheQDrainDischarge) {
  CurviString_c* s = Polyline({{0, 0}, {10, 0}, {20, 0}}, "Q");
  CurviElement_c* e = s->Element(0);
  CU_c* late = Point(e, 5, {7, 1});
  CU_c* early = Point(e, 5, {3, -1});
  CU_c* same = Point(e, 5, {3, 2});
  EXPECT_EQ(early->Position(), Point2d(3, 0));
  EXPECT_NEAR(early->RelativePosition(), 0.3, 1e-12);
  Access::AddBCPoint(*e, early);
  EXPECT_EQ(e->BCPoints(), (std::vector<CU_c*>{early, same, late}));
  static_cast<aem::CUQDrain_c*>(late)->PutTotalDischarge(25.0);
  CU_c* second = CU_c::Create(5);
  static_cast<aem::CUQDrain_c*>(second)->PutTotalDischarge(42.0);
  EXPECT_FALSE(second->PutLocation({15, 0}));
  Access::AddBCPoint(*s->Element(1), second);
  EXPECT_DOUBLE_EQ(s->TotalDischarge(1), 42.0);
  for (CU_c* p : {late, early, same}) EXPECT_DOUBLE_EQ(static_cast<aem::CUQDrain_c*>(p)->TotalDischarge(), 42.0);
  // Types and compatibility: a drain and a head string meet on layer 1 only
  // when one of them has no points there.
  CurviString_c* head = Polyline({{0, 5}, {10, 5}}, "H");
  Point(head->Element(0), 6, {5, 5});
  CurviString_c* drain = Polyline({{0, 9}, {10, 9}}, "D");
  Point(drain->Element(0), 4, {5, 9}, 2);
  EXPECT_EQ(s->BCType(1), 5);
  EXPECT_STREQ(head->BCTypeName(1), "head");
  EXPECT_FALSE(head->IsBCCompatible(s));
  EXPECT_TRUE(head->IsBCCompatible(drain));
  EXPECT_TRUE(head->IsBCCompatible(nullptr));
}

// A data point's place: the setter's rule answers what the engine does with
// the point. Each row's string (straight elements along y = 0 through the
// x given, or the closed square (0,0)-(10,0)-(10,10)-(0,10)) holds its
// points; the rule is asked of the candidate, which then goes onto its
// element all the same and the string goes to the engine: the engine keeps
// every point exactly when the rule took the candidate.
// The strings of the rows: along y = 0, or round the square, closed or
// open with its end on its start.
enum class Shape { kLine, kRing, kOpenRing };

struct PlaceRow {
  const char* what;
  Shape shape;
  // The points already there: element index, x along y = 0 (or the point
  // on the square), layer.
  std::vector<std::tuple<int, Point2d, int>> points;
  std::tuple<int, Point2d, int> candidate;
  // The engine's words (the count of the ignored point), empty: taken.
  const char* refusal;
};

void PrintTo(const PlaceRow& row, std::ostream* os) { *os << row.what; }


class DataPointPlaces : public CurviTest, public ::testing::WithParamInterface<PlaceRow> {};

TEST_P(DataPointPlaces, TheRuleAnswersWhatTheEngineKeeps) {
  const PlaceRow& row = GetParam();
  run({"AQUI", "LAYE 2", "RETU"});
  CurviString_c* s = row.shape == Shape::kLine ? Polyline({{0, 0}, {10, 0}, {20, 0}}, "S")
                                               : Polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, "S");
  Access::PutClosed(*s, row.shape == Shape::kRing ? 1 : 0);
  for (const auto& [e, at, layer] : row.points) Point(s->Element(e), 6, at, layer);
  // A point is not refused its own place.
  for (CurviElement_c* element : s->Elements())
    for (CU_c* p : element->BCPoints()) EXPECT_FALSE(p->PlaceRefusal(p->Position())) << p->Position();
  const auto& [e, at, layer] = row.candidate;
  EXPECT_EQ(s->DataPointPlaceRefusal(s->Element(e), at, layer, nullptr).text, row.refusal);
  CU_c* candidate = Point(s->Element(e), 6, at, layer);
  // The point's own setter answers the same there.
  EXPECT_EQ(candidate->PlaceRefusal(candidate->Position()).text, row.refusal);
  EXPECT_EQ(DataPointsTheEngineKeeps(), s->NumBCPoints() - (*row.refusal != '\0' ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DataPointPlaces,
    ::testing::Values(
        PlaceRow{"another point's place on the element", Shape::kLine, {{0, {5, 0}, 1}}, {0, {5, 0}, 1}, model_test::kSecondPointIgnored},
        PlaceRow{"the joint, from the element after", Shape::kLine, {{0, {10, 0}, 1}}, {1, {10, 0}, 1}, model_test::kSecondPointIgnored},
        PlaceRow{"the joint, from the element before", Shape::kLine, {{1, {10, 0}, 1}}, {0, {10, 0}, 1}, model_test::kSecondPointIgnored},
        PlaceRow{"the closing node of a closed string", Shape::kRing, {{0, {0, 0}, 1}}, {3, {0, 0}, 1}, model_test::kSecondPointIgnored},
        PlaceRow{"the closing node after another point", Shape::kRing, {{0, {5, 0}, 1}, {1, {10, 5}, 1}}, {3, {0, 0}, 1},
                 "+++CURVILINEAR ELEMENT BOUNDARY CONDITION,    3, IS IGNORED+++"},
        PlaceRow{"the closing node alone", Shape::kRing, {}, {3, {0, 0}, 1}, ""},
        PlaceRow{"where an open string passes its start again", Shape::kOpenRing, {{0, {5, 0}, 1}}, {3, {0, 0}, 1},
                 model_test::kSecondPointIgnored},
        PlaceRow{"the start of a closed string", Shape::kRing, {{2, {5, 10}, 1}}, {0, {0, 0}, 1}, ""},
        PlaceRow{"before a point, which the engine then ignores", Shape::kLine, {{0, {5, 0}, 1}, {1, {10.003, 0}, 1}},
                 {0, {10, 0}, 1}, "+++CURVILINEAR ELEMENT BOUNDARY CONDITION,    3, IS IGNORED+++"},
        PlaceRow{"within the engine's snap of a node", Shape::kLine, {{0, {10, 0}, 1}}, {1, {10.005, 0}, 1},
                 model_test::kSecondPointIgnored},
        PlaceRow{"the fourth point at the third's place", Shape::kLine, {{0, {2, 0}, 1}, {0, {4, 0}, 1}, {1, {15, 0}, 1}},
                 {1, {15, 0}, 1}, "+++CURVILINEAR ELEMENT BOUNDARY CONDITION,    4, IS IGNORED+++"},
        PlaceRow{"beyond the snap of the node", Shape::kLine, {{0, {10, 0}, 1}}, {1, {10.05, 0}, 1}, ""},
        PlaceRow{"a point close beside another", Shape::kLine, {{0, {5, 0}, 1}}, {0, {5.001, 0}, 1}, ""},
        PlaceRow{"another layer's point at the place", Shape::kLine, {{0, {5, 0}, 2}}, {0, {5, 0}, 1}, ""}),
    [](const ::testing::TestParamInfo<PlaceRow>& param) {
      std::string name;
      for (const char* c = param.param.what; *c != '\0'; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

// ---------------------------------------------------------------------------
// Data points against the engine that reads the saved model file
// ---------------------------------------------------------------------------

// The strings of the table: elements through decimal coordinates (which
// the file's lines keep whole), straight or bulging to their left, open or
// closed on their first node.
struct PlacesString {
  const char* name;
  bool curved;
  bool closed;
};

void PrintTo(const PlacesString& s, std::ostream* os) { *os << s.name; }

class DataPointsOnFile : public CurviTest, public ::testing::WithParamInterface<PlacesString> {
 protected:
  CurviString_c* Build() {
    while (Store().GetNumCurviStrings() > 0) Store().DeleteCurviString(Store().String(0));
    std::vector<Point2d> nodes = {{0.1, 0.2}, {150.2, 0.2}, {300.3, 0.2}, {300.3, 400.7}, {0.1, 400.7}};
    if (GetParam().closed) nodes.push_back(nodes.front());
    CurviString_c* s = Store().NewCurviString();
    Access::PutName(*s, "RING");
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
      const Point2d a = nodes[i], b = nodes[i + 1];
      const Point2d bulge = GetParam().curved ? 0.15 * (b - a) * Point2d(0, 1) : Point2d(0, 0);
      Access::Append(*s, Element(a, 0.5 * (a + b) + bulge, b));
    }
    Access::PutClosed(*s, GetParam().closed ? 1 : 0);
    return s;
  }
};

// Each string takes a head point at the middle of each element; then a
// candidate goes near each node (on it, within the engine's snap of it on
// either side, beyond the snap), with and without another point on the
// node, on the first element near it, as a click puts it there. The
// window's rule (the candidate's own place refusal) answers what the
// engine does: the rule refuses exactly when the engine, reading the saved
// file or sent the window's model, ignores a point it kept without the
// candidate; the refusal's number is that of the engine's words.
TEST_P(DataPointsOnFile, TheRuleAnswersWhatTheEngineKeepsOfTheFile) {
  run({"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "-2000 0 40", "RETU"});
  const int nodes = static_cast<int>(Build()->NumNodes()) - (GetParam().closed ? 1 : 0);
  int refusals = 0, cases = 0;
  for (int j = 0; j < nodes; ++j)
    for (double along : {0.0, 0.05, -0.05, 0.5, -0.5})
      for (bool pointOnNode : {false, true}) {
        CurviString_c* s = Build();
        const int m = s->NumElements();
        for (CurviElement_c* e : s->Elements()) Point(e, 6, e->CurveMidpoint());
        const Point2d node = j < m ? s->Element(j)->Node1() : s->Element(m - 1)->Node2();
        // Along the element after the node, or before it (from the last
        // element on at the closing node).
        const CurviElement_c* side = nullptr;
        if (along >= 0.0) side = j < m ? s->Element(j) : nullptr;
        else if (j > 0) side = s->Element(j - 1);
        else if (GetParam().closed) side = s->Element(m - 1);
        if (side == nullptr) continue;
        const Point2d other = along >= 0.0 ? side->Node2() : side->Node1();
        const Point2d at = node + std::abs(along) * (other - node) / std::abs(other - node);
        CurviElement_c* e = nullptr;
        if (pointOnNode) {
          ASSERT_TRUE(s->FindElementNear(e, node, 1.0));
          Point(e, 6, node);
        }
        const FileRead before = ReadSavedModel(Container());
        const int sentBefore = DataPointsTheEngineKeeps();
        ASSERT_TRUE(s->FindElementNear(e, at, 1.0));
        CU_c* candidate = Point(e, 6, at);
        SCOPED_TRACE(::testing::Message() << "node " << j << " along " << along << " point on node " << pointOnNode);
        const aem::Refusal refused = candidate->PlaceRefusal(candidate->Position());
        const FileRead after = ReadSavedModel(Container());
        const bool fileLoses = after.ignored > before.ignored;
        const bool sentLoses = DataPointsTheEngineKeeps() <= sentBefore;
        EXPECT_EQ(static_cast<bool>(refused), fileLoses || sentLoses);
        if (fileLoses && before.ignored == 0) {
          EXPECT_EQ(IgnoredNumber(refused.text), after.first);
        }
        refusals += refused ? 1 : 0;
        ++cases;
      }
  // The table holds both outcomes.
  EXPECT_GT(refusals, 0);
  EXPECT_LT(refusals, cases);
}

INSTANTIATE_TEST_SUITE_P(Strings, DataPointsOnFile,
                         ::testing::Values(PlacesString{"StraightOpen", false, false},
                                           PlacesString{"StraightClosed", false, true},
                                           PlacesString{"CurvedOpen", true, false},
                                           PlacesString{"CurvedClosed", true, true}),
                         [](const ::testing::TestParamInfo<PlacesString>& param) { return param.param.name; });

// ---------------------------------------------------------------------------
// The engine and the model file
// ---------------------------------------------------------------------------

// The model file's two blocks of a river and a closed wall.
const std::vector<std::string> kRiverAndWall = {
    "string",
    "  open",
    "  input RIVER",
    "  cu",
    "    0 -50",
    "    0 -25",
    "    0 0",
    "  cu",
    "    10 25",
    "    0 50",
    "    return",
    "  closed",
    "  input WALL",
    "  cu",
    "    60 0",
    "    70 0",
    "    80 0",
    "  cu",
    "    80 10",
    "    80 20",
    "  cu",
    "    70 10",
    "    60 0",
    "    return",
    "  return",
    "curel",
    "  layer 1",
    "  string RIVER",
    "  head",
    "  element 2 5 3.0",
    "  boundary condition",
    "    0 -40 12 1",
    "    5 30 14 1",
    "    return",
    "  layer 1",
    "  string WALL",
    "  imperm",
    "  boundary condition",
    "    70 0 2",
    "    return",
    "  return",
};

TEST_F(CurviTest, StringsEnteredByCommandsAreReadBack) {
  run(kRiverAndWall);
  Container().FromNUVEK();
  ASSERT_EQ(Store().GetNumCurviStrings(), 2);
  CurviString_c* river = Store().String(0);
  CurviString_c* wall = Store().String(1);
  EXPECT_STREQ(river->Name(), "RIVER");
  EXPECT_EQ(river->IsClosed(), 0);
  EXPECT_EQ(wall->IsClosed(), 1);
  ASSERT_EQ(river->NumElements(), 2);
  ASSERT_EQ(wall->NumElements(), 3);
  EXPECT_EQ(river->Element(0)->Anchor(), Point2d(0, -25));
  EXPECT_EQ(river->Element(1)->Anchor(), Point2d(10, 25));
  EXPECT_EQ(river->Element(1)->Node2(), Point2d(0, 50));
  EXPECT_EQ(river->Element(1)->Order(), 5);
  EXPECT_DOUBLE_EQ(river->Element(1)->Overspec(), 3.0);
  EXPECT_EQ(river->BCType(1), 6);
  ASSERT_EQ(river->NumBCPoints(), 2);
  auto* first = static_cast<aem::CUHead_c*>(river->Element(0)->BCPoints().at(0));
  EXPECT_EQ(first->Position(), Point2d(0, -40));
  EXPECT_DOUBLE_EQ(first->Values()[0], 12.0);
  EXPECT_EQ(first->Layer(), 1);
  auto* second = static_cast<aem::CUHead_c*>(river->Element(1)->BCPoints().at(0));
  EXPECT_DOUBLE_EQ(second->Values()[0], 14.0);
  EXPECT_EQ(wall->BCType(1), 2);
  EXPECT_DOUBLE_EQ(wall->Element(0)->BCPoints().at(0)->Width(), 2.0);
  EXPECT_TRUE(view_.messages.empty());
  EXPECT_FALSE(values_.Changed(6));
  // Sent back, the engine holds the same tables.
  int g = 0, type = 0, layer = 0, points = 0, controls = 0;
  double q = 0.0;
  nuvek::CUSENDSTR(1, g, type, layer, q, points, controls);
  const int typedControls = controls;
  values_.SetChanged(6);
  Container().ToNUVEK();
  int strings = 0;
  nuvek::CUSENDNUMSTR(strings);
  EXPECT_EQ(strings, 2);
  nuvek::CUSENDSTR(1, g, type, layer, q, points, controls);
  EXPECT_EQ(g, 1);
  EXPECT_EQ(type, 6);
  EXPECT_EQ(points, 2);
  EXPECT_EQ(controls, typedControls);
  nuvek::dcomplex z;
  double v[8];
  nuvek::CUSENDBC(1, 2, z, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
  EXPECT_NEAR(std::abs(z - second->Position()), 0.0, 1e-12);
  EXPECT_DOUBLE_EQ(v[6], 14.0);
}

TEST_F(CurviTest, TheModelFileBlocksRunAsCommandsRebuildTheStrings) {
  run(kRiverAndWall);
  Container().FromNUVEK();
  const std::vector<std::string> geometry = Written([&](std::FILE* f) { Store().WriteStrings(f); });
  const std::vector<std::string> curel = Written([&](std::FILE* f) { Store().WriteCurel(f, 1); });
  ASSERT_GE(geometry.size(), 3u);
  EXPECT_EQ(geometry[0], "string\n");
  EXPECT_EQ(geometry[1], "  open\n");
  EXPECT_EQ(geometry[2], "  input RIVER\n");
  EXPECT_EQ(curel[2], "  string RIVER\n");
  EXPECT_EQ(curel[3], "  head\n");
  EXPECT_EQ(curel[4], "  element 1 2 2.000000\n");
  EXPECT_EQ(curel[5], "  element 2 5 3.000000\n");
  EXPECT_TRUE(Written([&](std::FILE* f) { Store().WriteCurel(f, 2); }).empty());
  // The written blocks, typed into an empty model, read back the same.
  std::vector<std::string> commands = {"RESE", "Y"};
  for (const auto* block : {&geometry, &curel})
    for (std::string line : *block) commands.push_back(line.substr(0, line.size() - 1));
  run(commands);
  Container().FromNUVEK();
  ASSERT_EQ(Store().GetNumCurviStrings(), 2);
  EXPECT_EQ(Written([&](std::FILE* f) { Store().WriteStrings(f); }), geometry);
  EXPECT_EQ(Written([&](std::FILE* f) { Store().WriteCurel(f, 1); }), curel);
}

TEST_F(CurviTest, TheGeometryAndCurelBlocksOfOneString) {
  CurviString_c* s = Polyline({{1, 2}, {3, 4}}, "ONE");
  EXPECT_EQ(Written([&](std::FILE* f) { s->Write(f); }),
            (std::vector<std::string>{"  open\n", "  input ONE\n", "  cu\n", "    1.0000000000e+00 2.0000000000e+00\n",
                                      "    2.0000000000e+00 3.0000000000e+00\n",
                                      "    3.0000000000e+00 4.0000000000e+00\n", "    return\n"}));
  CU_c* p = Point(s->Element(0), 5, {2, 3}, 2);
  static_cast<aem::CUQDrain_c*>(p)->PutTotalDischarge(12.5);
  const auto lines = Written([&](std::FILE* f) { s->WriteCU(f, 2); });
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "  layer 2\n");
  EXPECT_EQ(lines[2], "  qdrain 1.25000e+01\n");
}

// Points on layers 1 and 3 make two engine strings, layer 1 first; a
// string without points sends its geometry alone.
TEST_F(CurviTest, OneEngineStringPerLayerWithPoints) {
  run({"AQUI", "LAYE 3", "RETU"});
  CurviString_c* s = Polyline({{0, 0}, {10, 0}, {20, 0}}, "TWO");
  Point(s->Element(0), 6, {5, 0}, 3);
  Point(s->Element(1), 4, {15, 0}, 1);
  Polyline({{0, 10}, {10, 10}}, "BARE");
  values_.SetChanged(6);
  Container().ToNUVEK();
  int strings = 0, geometries = 0;
  nuvek::CUSENDNUMSTR(strings);
  nuvek::STCOUNT(geometries);
  ASSERT_EQ(strings, 2);
  EXPECT_EQ(geometries, 2);
  int g = 0, type = 0, layer = 0, points = 0, controls = 0;
  double q = 0.0;
  nuvek::CUSENDSTR(1, g, type, layer, q, points, controls);
  EXPECT_EQ(layer, 1);
  EXPECT_EQ(type, 4);
  nuvek::CUSENDSTR(2, g, type, layer, q, points, controls);
  EXPECT_EQ(layer, 3);
  EXPECT_EQ(type, 6);
}

// Without a drawing window the canvas has no size: the engine's points
// still find their elements by the model's extent. A point whose element
// moved away in the shell is reported and dropped.
TEST_F(CurviTest, ReadingPointsBackWithoutACanvasAndAPointOffItsString) {
  std::unique_ptr<aem::GraphicsWindow> window = std::move(view_.window);
  run(kRiverAndWall);
  Container().FromNUVEK();
  EXPECT_EQ(Store().String(0)->NumBCPoints(), 2);
  EXPECT_TRUE(view_.messages.empty());
  view_.window = std::move(window);
  CurviString_c* river = Store().String(0);
  for (int i = 0; i < river->NumElements(); ++i) {
    CurviElement_c* e = river->Element(i);
    Access::SetGeometry(*e, e->Node1() + Point2d(500, 0), e->Anchor() + Point2d(500, 0), e->Node2() + Point2d(500, 0));
  }
  Access::ReadStringData(*river, 1, 1);
  ASSERT_EQ(view_.messages.size(), 2u);
  EXPECT_EQ(view_.messages[0],
            "Error: Error reading the 'Head CU' string data point located at "
            "(0.000000000000000e+00,-4.000000000000000e+01); point discarded.");
}

}  // namespace
