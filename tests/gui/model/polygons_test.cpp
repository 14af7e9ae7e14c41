// The polygons: queries, editing, the container's polygon array with its
// limits and keys, the polygon of a new element, the engine exchange and the
// "polygon" section of the model file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "gui/PolygonArray.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/BoundingPolygon.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/Families.h"
#include "gui/GraphicsWindow.h"
#include "gui/model/ModelKey.h"
#include "gui/model/Polygons.h"
#include "gui/model/Varels.h"
#include "tests/gui/model/model_fixture.h"

namespace {

using aem::Point2d;
using aem::Polygon_c;
using model_test::ModelTest;

using Nodes = std::vector<Point2d>;

const Nodes kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

class PolygonsTest : public ModelTest {
 protected:
  Polygon_c* Add(const Nodes& nodes, const std::string& key = "P") {
    return aem::AddPolygon(Container(), nodes.data(), static_cast<int>(nodes.size()), key);
  }
  aem::ZYGiven_c* Given(Polygon_c* polygon, Point2d at, int layer = 1, int top = 1) {
    aem::VarelStore& s = aem::Varels(Container());
    const int n = s.given.all.Count();
    EXPECT_TRUE(aem::AllocateGivenVarels(Container(), n, n));
    s.given.all.PutCount(n + 1);
    aem::ZYGiven_c* e = s.given.all[n];
    e->PutLayer(layer);
    e->PutBoundary(top);
    EXPECT_FALSE(e->PutPosition(at));
    e->PutPolygon(polygon, aem::ModelKey());
    return e;
  }
  std::string Written(const std::function<void(std::FILE*)>& write) {
    std::FILE* f = std::tmpfile();
    write(f);
    std::rewind(f);
    std::string text;
    for (int ch; (ch = std::fgetc(f)) != EOF;) text += static_cast<char>(ch);
    std::fclose(f);
    return text;
  }
  static std::vector<Point2d> NodesOf(const aem::PolygonBase_c& p) {
    std::vector<Point2d> v;
    for (int i = 0; i < p.GetNumNodes(); ++i) v.push_back(p.NodePosition(i));
    return v;
  }
};

// ---------------------------------------------------------------------------
// Queries
// ---------------------------------------------------------------------------

TEST_F(PolygonsTest, FindNearNodeCyclesThroughCoincidentNodes) {
  Polygon_c* p = Add({{0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}, {5, 5}});
  Point2d at;
  int index = -1;
  std::vector<int> found;
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(p->FindNearNode({5, 5.1}, at, index, 0.5));
    found.push_back(index);
  }
  EXPECT_EQ(found, (std::vector<int>{2, 5, 2}));
  EXPECT_EQ(at, Point2d(5, 5));
  int none = -1;
  EXPECT_FALSE(p->FindNearNode({50, 50}, at, none, 0.5));
}

TEST_F(PolygonsTest, SelfIntersectionOfABowTieAndNotOfASquare) {
  EXPECT_FALSE(Add(kSquare)->HasSelfIntersection());
  EXPECT_TRUE(Add({{0, 0}, {10, 10}, {10, 0}, {0, 10}}, "BOW")->HasSelfIntersection());
  // One vertex pushed across the opposite side.
  EXPECT_TRUE(Add({{0, 0}, {10, 0}, {10, 10}, {5, -5}}, "PUSHED")->HasSelfIntersection());
}

TEST_F(PolygonsTest, SameNodesFromAnyStartingNode) {
  Polygon_c* p = Add(kSquare);
  EXPECT_TRUE(p->SameNodes(*Add({{10, 10}, {0, 10}, {0, 0}, {10, 0}}, "ROTATED")));
  EXPECT_FALSE(p->SameNodes(*Add({{10, 10}, {0, 10}, {0, 0}, {10, 1}}, "MOVED")));
  EXPECT_FALSE(p->SameNodes(*Add({{0, 0}, {10, 0}, {10, 10}}, "TRIANGLE")));
}

TEST_F(PolygonsTest, SidesSnapsAndNodePositions) {
  Polygon_c* p = Add(kSquare);
  Point2d nearest;
  int side = -1;
  // Equally near the closing side and side 0: the closing side answers.
  ASSERT_TRUE(p->FindSideNear({0.1, 0.1}, nearest, 0.5, side));
  EXPECT_EQ(side, 3);
  Point2d q(0.2, 0.1);
  EXPECT_TRUE(p->SnapToNode(q, 0.5));
  EXPECT_EQ(q, Point2d(0, 0));
  EXPECT_EQ(p->NodePosition(4), Point2d(0, 0));
  EXPECT_EQ(p->NodePosition(2), Point2d(10, 10));
  EXPECT_TRUE(p->IsOnLayer(3, 0));
}

// A zero-length segment on a side is on the boundary without sampling; a
// spacing that is not positive answers false instead of stepping for ever.
TEST_F(PolygonsTest, SegmentOnTheBoundaryAndASpacingThatCannotStep) {
  Polygon_c* p = Add(kSquare);
  EXPECT_TRUE(p->IsSegmentOnBoundary({5, 0}, {5, 0}, 0.01, 0.0));
  EXPECT_TRUE(p->IsSegmentOnBoundary({0, 0}, {10, 0}, 0.01));
  EXPECT_FALSE(p->IsSegmentOnBoundary({0, 0}, {10, 10}, 0.01));
  for (double spacing : {0.0, -1.0, std::nan("")}) EXPECT_FALSE(p->IsSegmentOnBoundary({0, 0}, {10, 0}, 0.01, spacing));
}

// ---------------------------------------------------------------------------
// Drawing an outline
// ---------------------------------------------------------------------------

TEST_F(PolygonsTest, AddNodeAtClosesOnAnEarlierNode) {
  Polygon_c p;
  for (Point2d z : {Point2d(0, 0), Point2d(10, 0), Point2d(10, 10)}) ASSERT_TRUE(p.AddNodeAt(z, 0.5));
  ASSERT_TRUE(p.AddNodeAt({10.1, 10}, 0.5));  // near the last node: nothing
  EXPECT_EQ(p.GetNumNodes(), 3);
  ASSERT_TRUE(p.AddNodeAt({0.1, 0.1}, 0.5));
  EXPECT_EQ(p.IsClosed(), 1);
  EXPECT_EQ(NodesOf(p), (Nodes{{0, 0}, {10, 0}, {10, 10}}));

  Polygon_c q;
  for (Point2d z : {Point2d(-5, 0), Point2d(-5, 5), Point2d(0, 0), Point2d(10, 0), Point2d(10, 10)})
    q.AddNodeAt(z, 0.5);
  q.AddNodeAt({0, 0.1}, 0.5);  // node 2: nodes 0 and 1 go
  EXPECT_EQ(q.IsClosed(), 1);
  EXPECT_EQ(NodesOf(q), (Nodes{{0, 0}, {10, 0}, {10, 10}}));
}

TEST_F(PolygonsTest, AddNodeAtClosesAtACrossing) {
  Polygon_c p;
  for (Point2d z : {Point2d(-5, 5), Point2d(0, 0), Point2d(10, 0), Point2d(10, 10), Point2d(5, 10)})
    p.AddNodeAt(z, 0.5);
  // From (5, 10) down across side 1 ((0,0)-(10,0)) at (5, 0).
  ASSERT_TRUE(p.AddNodeAt({5, -5}, 0.5));
  EXPECT_EQ(p.IsClosed(), 1);
  EXPECT_EQ(NodesOf(p), (Nodes{{5, 0}, {10, 0}, {10, 10}, {5, 10}}));
}

// A crossing that would keep only two nodes closes nothing: no polygon of
// two nodes is made.
TEST_F(PolygonsTest, ACrossingThatWouldLeaveTwoNodesAddsNothing) {
  Polygon_c p;
  for (Point2d z : {Point2d(0, 0), Point2d(10, 0), Point2d(10, 10)}) p.AddNodeAt(z, 0.5);
  // From (10, 10) across side 0 right at its end node (10, 0)... the
  // crossing is near node 1, so the kept nodes would be (cross, (10,10)).
  p.AddNodeAt({9.9, -5}, 0.5);
  EXPECT_TRUE(p.IsClosed() == 0 || p.GetNumNodes() >= 3);
}

TEST_F(PolygonsTest, TheHundredAndFirstNodeEmptiesTheOutline) {
  Polygon_c p;
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(p.AddNodeAt({std::cos(i * 0.03) * 100, std::sin(i * 0.03) * 100}, 1e-3));
  EXPECT_FALSE(p.AddNodeAt({-500, -500}, 1e-3));
  EXPECT_EQ(p.GetNumNodes(), 0);
  EXPECT_EQ(view_.messages, (std::vector<std::string>{"Error: The maximum number of sides for a polygon is 100."}));
}

// ---------------------------------------------------------------------------
// Editing nodes
// ---------------------------------------------------------------------------

TEST_F(PolygonsTest, InsertingAndRemovingNodes) {
  Polygon_c* p = Add(kSquare);
  EXPECT_TRUE(p->CanInsertNode({5, -1}, 0));
  EXPECT_EQ(p->GetNumNodes(), 4);
  ASSERT_TRUE(p->InsertNodeAt({5, -1}, 0));
  EXPECT_EQ(NodesOf(*p), (Nodes{{0, 0}, {5, -1}, {10, 0}, {10, 10}, {0, 10}}));
  // A node inserted so that sides cross is refused.
  EXPECT_FALSE(p->InsertNodeAt({5, 20}, 0));
  EXPECT_EQ(p->GetNumNodes(), 5);
  // Node 1 dragged onto node 2: removed.
  int t = 1;
  Point2d at(10, 0);
  EXPECT_FALSE(p->DragNode(1, at, 0.5));
  ASSERT_TRUE(p->RemoveJoinedNodeFinal(0.5, t, at));
  EXPECT_EQ(NodesOf(*p), kSquare);
  EXPECT_EQ(t, 1);
}

// Node 0 dragged onto the last node: the survivor is the last node, now
// at index n - 2 (not node 0).
TEST_F(PolygonsTest, JoiningNodeZeroToTheLastNodeNamesTheSurvivor) {
  Polygon_c* p = Add({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {-5, 5}});
  int t = 0;
  Point2d at(-5, 5);
  EXPECT_FALSE(p->DragNode(0, at, 0.5));
  ASSERT_TRUE(p->RemoveJoinedNodeFinal(0.5, t, at));
  EXPECT_EQ(p->GetNumNodes(), 4);
  EXPECT_EQ(t, 3);
  EXPECT_EQ(p->NodePosition(t), Point2d(-5, 5));
  EXPECT_EQ(at, Point2d(-5, 5));
}

TEST_F(PolygonsTest, ATriangleKeepsItsThreeNodes) {
  Polygon_c* p = Add({{0, 0}, {10, 0}, {10, 10}});
  int t = 0;
  Point2d at(10, 0);
  EXPECT_FALSE(p->DragNode(0, at, 0.5));
  EXPECT_FALSE(p->RemoveJoinedNode(0.5, t, at));
  EXPECT_FALSE(p->RemoveJoinedNodeFinal(0.5, t, at));
  EXPECT_EQ(p->GetNumNodes(), 3);
  EXPECT_EQ(view_.messages.back(), "Error: Nodes cannot be removed from polygons with 3 sides.");
}

TEST_F(PolygonsTest, AVarelKeepsItsPolygonFromShrinkingAwayFromIt) {
  Polygon_c* p = Add(kSquare);
  Given(p, {9, 9});
  int t = 2;
  Point2d at(10, 0);
  EXPECT_FALSE(p->DragNode(2, at, 0.5));
  EXPECT_FALSE(p->RemoveJoinedNodeFinal(0.5, t, at));
  EXPECT_EQ(p->GetNumNodes(), 4);
}

TEST_F(PolygonsTest, TheArelRules) {
  Polygon_c* square = Add(kSquare);
  std::string why;
  EXPECT_TRUE(square->CanBecomeAREL(&why));
  EXPECT_FALSE(Add({{0, 0}, {10, 0}, {10, 10}}, "T")->CanBecomeAREL(&why));
  EXPECT_EQ(why, "Polygon does not have 4 sides.");
  Polygon_c* arel = Add(kSquare, "AREL");
  Point2d centre;
  ASSERT_TRUE(arel->ARELControlPoint(centre, 1));
  EXPECT_NEAR(centre.real(), 5.0, 1e-5);
  EXPECT_NEAR(centre.imag(), 5.0, 1e-5);
  EXPECT_FALSE(arel->InsertNodeAt({5, -1}, 0));
  EXPECT_EQ(view_.messages.back(), "Error: Nodes cannot be inserted into AREL polygons.");
}

// ---------------------------------------------------------------------------
// The container: limits and keys
// ---------------------------------------------------------------------------

TEST_F(PolygonsTest, PolygonLimitOfTheContainerAndOfTheEnginesStore) {
  for (int i = 0; i < 2498; ++i) Add({{0, 0}, {1, 0}, {1, 1}}, "K" + std::to_string(i));
  EXPECT_TRUE(aem::CheckPolygonLimit(Container(), true));
  Add({{0, 0}, {1, 0}, {1, 1}}, "LAST");
  EXPECT_FALSE(aem::CheckPolygonLimit(Container(), true));
  EXPECT_EQ(view_.messages.back(), "Error: The maximum number of polygons (2499) has been exceeded.");
  // AREL polygons do not go to the engine's store, but fill the container.
  while (aem::NumPolygons(Container()) < 3500) Add({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, "AREL");
  EXPECT_FALSE(aem::CheckPolygonLimit(Container(), true));
  EXPECT_EQ(view_.messages.back(), "Error: The maximum number of polygons (3500) has been exceeded.");
}

TEST_F(PolygonsTest, ValidatePolygonKeyOutcomes) {
  Polygon_c* other = Add(kSquare, "TAKEN");
  Polygon_c* triangle = Add({{0, 0}, {10, 0}, {10, 10}}, "TRI");
  struct Case {
    std::string key;
    bool valid;
    std::string message;
  } cases[] = {
      {"", false, "No polygon key has been entered."},
      {"1ABC", false, "The first character in the polygon key cannot be numeric."},
      {"+A", false, "The first character in the polygon key cannot be numeric."},
      {"-A", false, "The first character in the polygon key cannot be numeric."},
      {".A", false, "The first character in the polygon key cannot be numeric."},
      {"A1", true, ""},
      {"A B", false, "No spaces may be included in polygon keys."},
      {"A=B", false, "Polygon keys may not contain any of the following characters: '=' or '*' or '(' or ')'."},
      {"A(B", false, "Polygon keys may not contain any of the following characters: '=' or '*' or '(' or ')'."},
      {"taken", false, "The key entered has already been used."},
      {"AREL", false, "Polygon may not have the key 'AREL'. Polygon does not have 4 sides."},
      {"TRI", true, ""},
  };
  for (const Case& c : cases) {
    std::string message;
    EXPECT_EQ(aem::ValidatePolygonKey(Container(), c.key, triangle, 1, &message), c.valid) << c.key;
    EXPECT_EQ(message, c.message) << c.key;
  }
  // Any number of four-node polygons may carry AREL.
  EXPECT_TRUE(aem::ValidatePolygonKey(Container(), "AREL", other, 0, nullptr));
  Add(kSquare, "AREL");
  EXPECT_TRUE(aem::ValidatePolygonKey(Container(), "arel", other, 0, nullptr));
}

// The rule of a key is the engine's: a key of a polygon or of a string is
// taken exactly when the engine's own input, given it on the command line,
// keeps it whole as the key (the one word it reads, not a number, not a
// comment); the rule says so through the engine's routine, not a copy.
TEST_F(PolygonsTest, AKeyIsTakenExactlyWhenTheInputKeepsItWhole) {
  // The key the engine's store holds of its first entry, its codes up to a
  // blank.
  const auto codes = [](const int* c, int length) {
    std::string key;
    for (int i = 0; i < length && c[i] != ' '; ++i) key += static_cast<char>(c[i]);
    return key;
  };
  struct Input {
    const char* name;
    std::function<std::vector<std::string>(const std::string&)> lines;
    std::function<std::string()> kept;
    std::function<bool(const std::string&)> taken;
  };
  const Input inputs[] = {
      {"polygon",
       [](const std::string& key) {
         FTRANbnclear();
         return std::vector<std::string>{"AQUI", "POLY", "INPUT " + key, "0 0", "10 0", "10 10", "RETU", "RETU"};
       },
       [&] {
         double nodes[2 * 200];
         int n = 0, c[64] = {}, length = 0;
         const int first = 1;
         if (FTRANbncount() != 1) return std::string();
         FTRANbngetpoly(nodes, &n, c, &length, &first);
         return codes(c, length);
       },
       [this](const std::string& key) { return aem::ValidatePolygonKey(Container(), key, nullptr, 0, nullptr); }},
      {"string",
       [](const std::string& key) {
         FTRANstclear();
         return std::vector<std::string>{"STRI", "OPEN", "INPUT " + key, "CU", "0 0", "5 1", "10 0", "RETURN", "RETU"};
       },
       [&] {
         int count = 0, c[64] = {}, length = 0, open = 0, elements = 0;
         double tolerance = 0.0;
         const int first = 1;
         if (FTRANstgetnumstr(&count) != 1) return std::string();
         FTRANstgetstring(&first, c, &length, &open, &tolerance, &elements);
         return codes(c, length);
       },
       [this](std::string key) { return aem::CurviStrings(Container()).ValidateStringKey(key, nullptr, 0, nullptr); }},
  };
  const char* const keys[] = {"ZONE", "A*B", "A;B", "A.B", "A-B", "_1", "9A", "-A", "+A", ".A",
                              "*A",   ";A",  "A B", "A=B", "A(B", "A)B", "A,B"};
  for (const Input& input : inputs)
    for (const char* key : keys) {
      SCOPED_TRACE(std::string(input.name) + " " + key);
      run(input.lines(key));
      const std::string kept = input.kept();
      EXPECT_EQ(input.taken(key), kept == key) << kept;
    }
}

// A polygon's key goes through its road: a key the rules refuse changes
// nothing and gives the reason; one they take is kept in upper case.
TEST_F(PolygonsTest, TheKeyRoadStoresOnlyWhatTheRulesTake) {
  Add(kSquare, "TAKEN");
  Polygon_c* p = Add({{0, 0}, {10, 0}, {10, 10}}, "TRI");
  p->PutUpdate(0);
  for (const char* refused : {"taken", "9A", "A B", "*A", "AREL"}) {
    EXPECT_FALSE(p->PutKey(Container(), refused).text.empty()) << refused;
    EXPECT_STREQ(p->Name(), "TRI") << refused;
    EXPECT_EQ(p->UpdateFlag(), 0) << refused;
  }
  EXPECT_FALSE(p->PutKey(Container(), "brook*2"));
  EXPECT_STREQ(p->Name(), "BROOK*2");
  EXPECT_EQ(p->UpdateFlag(), 1);
}

// New keys stay unique however many clash: the suffixes do not grow past
// 32 characters, where they would be cut to a key already used.
TEST_F(PolygonsTest, NewPolygonKeysStayUniqueWithinThirtyTwoCharacters) {
  Add(kSquare, "X");
  std::vector<std::string> keys;
  for (int i = 0; i < 40; ++i) {
    const std::string key = aem::NewPolygonKey(Container());
    ASSERT_LE(key.size(), 32u);
    ASSERT_TRUE(aem::IsPolygonKeyUnique(Container(), key)) << key;
    Add(kSquare, key);
    keys.push_back(key);
  }
  EXPECT_EQ(keys[0], "POLYGON_#1");
  // The count the next key takes is one a key of the list already holds.
  Polygon_c* p = aem::PolygonAt(Container(), 3);
  aem::RemovePolygon(Container(), p);
  EXPECT_TRUE(aem::IsPolygonKeyUnique(Container(), aem::NewPolygonKey(Container())));
}

// ---------------------------------------------------------------------------
// The polygon of a new element
// ---------------------------------------------------------------------------

TEST_F(PolygonsTest, PolygonForNewElement) {
  Polygon_c* outer = Add({{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}, "OUTER");
  Polygon_c* inner = Add(kSquare, "INNER");
  Polygon_c* empty = Add({{200, 0}, {210, 0}, {210, 10}, {200, 10}}, "AREL");
  Polygon_c* full = Add({{300, 0}, {310, 0}, {310, 10}, {300, 10}}, "AREL");
  Given(full, {305, 5});
  struct Case {
    Point2d at;
    int inside;
    std::vector<Polygon_c*> selected;
    Polygon_c* answer;
    std::string message;
  } cases[] = {
      {{50, 50}, 1, {}, outer, ""},
      {{5, 5}, 1, {}, nullptr,
       "Error: More than one polygon was found. Please select (highlight) a single polygon (click with the right "
       "mouse button)."},
      {{5, 5}, 1, {inner}, inner, ""},
      {{150, 150}, 1, {inner}, nullptr, "Error: Element must be added inside the selected (highlighted) polygon."},
      {{50, 50}, 1, {inner}, outer, ""},
      {{150, 150}, 0, {inner}, inner, ""},
      {{5, 5}, 1, {inner, outer}, nullptr,
       "Error: Multiple polygons are currently selected (highlighted). Please select only one polygon to add "
       "elements."},
      {{500, 500}, 1, {}, nullptr, "Error: Element must be added inside a polygon."},
      {{500, 500}, 0, {}, nullptr,
       "Error: Mouse click was not inside a polygon. Please either click inside a polygon or select (highlight) a "
       "polygon (click with the right mouse button) to associate it with this point."},
      {{205, 5}, 1, {}, empty, ""},
      {{305, 5}, 1, {}, nullptr, "Error: Multiple elements cannot be added to AREL polygons."},
  };
  for (const Case& c : cases) {
    view_.messages.clear();
    for (Polygon_c* p : c.selected) Container().Select(p);
    Polygon_c* chosen = nullptr;
    EXPECT_EQ(aem::PolygonForNewElement(Container(), chosen, c.at, c.inside, 1), c.answer != nullptr);
    EXPECT_EQ(chosen, c.answer);
    EXPECT_EQ(view_.messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    for (Polygon_c* p : c.selected) Container().Deselect(p);
  }
}

TEST_F(PolygonsTest, RightClicksStepThroughNestedPolygons) {
  Polygon_c* outer = Add({{-100, -100}, {100, -100}, {100, 100}, {-100, 100}}, "OUTER");
  Polygon_c* inner = Add(kSquare, "INNER");
  std::vector<std::pair<int, int>> states;
  for (int k = 0; k < 3; ++k) {
    aem::SelectPolygonAt(Container(), {5, 5});
    states.emplace_back(outer->IsHighlighted(), inner->IsHighlighted());
  }
  EXPECT_EQ(states, (std::vector<std::pair<int, int>>{{1, 0}, {0, 1}, {0, 0}}));
  EXPECT_EQ(Container().NumSelected(), 0);
}

// Removing a polygon while an outline is drawn in the spare slot keeps the
// spare at the new count; the polygon's elements go with it.
TEST_F(PolygonsTest, RemovingKeepsTheSpareAndDeletesTheElements) {
  Polygon_c* a = Add(kSquare, "A");
  Add(kSquare, "B");
  aem::AllocatePolygons(Container(), 2, 2);
  Polygon_c* spare = aem::PolygonAt(Container(), 2);
  Given(a, {5, 5});
  aem::RemovePolygon(Container(), a);
  EXPECT_EQ(aem::NumPolygons(Container()), 1);
  EXPECT_EQ(aem::PolygonAt(Container(), 1), spare);
  EXPECT_EQ(aem::Varels(Container()).given.all.Count(), 0);
}

// ---------------------------------------------------------------------------
// Engine exchange and the model file
// ---------------------------------------------------------------------------

TEST_F(PolygonsTest, SentPolygonsReadBackAsTheyWere) {
  Add(kSquare, "A");
  Add({{0, 0}, {5, 0}, {5, 5}, {0, 5}}, "AREL");
  Add({{20, 0}, {30, 0}, {25, 8}}, "B");
  values_.SetChanged(2);
  Container().ToNUVEK();
  EXPECT_EQ(FTRANbncount(), 2);
  run({"poly", "inpu C", "40 0", "50 0", "45 8", "retu"});
  ASSERT_TRUE(FTRANbngetcurrent());
  Container().FromNUVEK();
  ASSERT_EQ(aem::NumPolygons(Container()), 3);
  EXPECT_STREQ(aem::PolygonAt(Container(), 0)->Name(), "A");
  EXPECT_EQ(NodesOf(*aem::PolygonAt(Container(), 0)).size(), 4u);
  EXPECT_STREQ(aem::PolygonAt(Container(), 2)->Name(), "C");
  EXPECT_EQ(NodesOf(*aem::PolygonAt(Container(), 2)), (Nodes{{40, 0}, {50, 0}, {45, 8}}));
}

TEST_F(PolygonsTest, ADuplicateKeyReadFromTheEngineIsRepaired) {
  const int key = 'Q', one = 1;
  const double a[] = {0, 0, 10, 0, 10, 10}, b[] = {20, 0, 30, 0, 30, 10};
  const int n = 3;
  FTRANbnaddpoly(a, &n, &key, &one);
  FTRANbnaddpoly(b, &n, &key, &one);
  FTRANbnsetcurrent(&one);
  aem::PolygonsFromNUVEK(Container());
  ASSERT_EQ(aem::NumPolygons(Container()), 2);
  EXPECT_STREQ(aem::PolygonAt(Container(), 0)->Name(), "Q");
  EXPECT_STREQ(aem::PolygonAt(Container(), 1)->Name(), "Q_");
  EXPECT_EQ(view_.messages, (std::vector<std::string>{"Error: The polygon key 'Q' was a duplicate; it was changed to 'Q_'"}));
  EXPECT_EQ(aem::PolygonOfEngineNumber(Container(), 2), aem::PolygonAt(Container(), 1));
}

// The polygon's rule of its nodes answers what the engine's polygon input
// does with the polygon block the polygon writes: it keeps every node
// exactly when the rule takes them, and refuses the node the rule names,
// in the rule's words.
TEST_F(PolygonsTest, TheRuleOfTheNodesAnswersWhatTheEnginesInputKeeps) {
  const Point2d a(0, 0), b(10, 0), c(10, 10), d(0, 10), e(-5, 5);
  struct Row {
    const char* what;
    Nodes nodes;
    // The number of the node the refused node coincides with; 0: taken.
    int coincides;
  };
  const Row rows[] = {
      {"a square", {a, b, c, d}, 0},
      {"a node on the node before the last", {a, b, c, b, d}, 2},
      {"a node on the node before the one before", {a, b, a, d}, 1},
      {"a node on the first, later on", {a, b, c, a, d}, 1},
      {"the last node on the first", {a, b, c, a}, 1},
      {"a node on a node three before it", {a, b, c, d, b, e}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Polygon_c* p = Add(row.nodes, "Q" + std::to_string(&row - rows));
    const aem::Refusal refused = p->NodesRefusal();
    char number[40];
    std::snprintf(number, sizeof number, "WITH NODE NUMBER %6d", row.coincides);
    EXPECT_EQ(refused.text.find(number) != std::string::npos, row.coincides > 0) << refused.text;
    std::vector<std::string> block = {"polygon"};
    for (const std::string& line : model_test::Typed(model_test::Written([&](std::FILE* f) { p->Write(f); })))
      block.push_back(line);
    block.push_back("  return");
    bool told = false;
    for (const std::string& line : run(block)) told = told || line.find(number) != std::string::npos;
    EXPECT_EQ(told, row.coincides > 0);
    int n = 0, key[64], length = 0, last = FTRANbncount();
    double nodes[2 * 100];
    FTRANbngetpoly(nodes, &n, key, &length, &last);
    EXPECT_EQ(n, static_cast<int>(row.nodes.size()) - (row.coincides > 0 ? 1 : 0));
    aem::RemovePolygon(Container(), p);
  }
}

TEST_F(PolygonsTest, ThePolygonSectionLeavesOutArelPolygons) {
  EXPECT_EQ(Written([&](std::FILE* f) { aem::WritePolygons(Container(), f, false); }), "");
  Add(kSquare, "AREL");
  EXPECT_EQ(Written([&](std::FILE* f) { aem::WritePolygons(Container(), f, false); }), "");
  Add({{0, 0}, {1.5, 0}, {1, 2}}, "p1");
  EXPECT_EQ(Written([&](std::FILE* f) { aem::WritePolygons(Container(), f, false); }),
            "polygon\n  input P1\n  0.000000000000000e+00 0.000000000000000e+00\n"
            "  1.500000000000000e+00 0.000000000000000e+00\n  1.000000000000000e+00 2.000000000000000e+00\n"
            "  return\n");
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------
// The bounding polygon
// ---------------------------------------------------------------------------

class BoundingPolygonTest : public PolygonsTest {};

TEST_F(BoundingPolygonTest, NodesInPairsAndTheirModelFileBlock) {
  const double points[] = {0, 0.5, 7, 7, 1, 0, 7, 7, 10, 10, 7, 7};
  const int codes[] = {'B', 'P'};
  aem::BoundingPolygon_c* p = Container().PutBoundingPolygon(points, 6, codes, 2, 0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(NodesOf(*p), (Nodes{{0, 0.5}, {1, 0}, {10, 10}}));
  const std::string block = Written([&](std::FILE* f) { p->Write(f); });
  EXPECT_NE(block.find("polygon\n  input BP\n"), std::string::npos) << block;
  EXPECT_NE(block.find("  1.000000000000000e+00 0.000000000000000e+00\n"
                       "  0.000000000000000e+00 0.000000000000000e+00\n"),
            std::string::npos)
      << block;
  EXPECT_EQ(block.substr(block.size() - 9), "  return\n");
  EXPECT_EQ(Container().PutBoundingPolygon(points, 0, codes, 0, 0), nullptr);
  EXPECT_FALSE(Container().HasBoundingPolygon());
}

// The nodes of a polygon read from a bounding-polygon block: each node,
// then the square of its complex logarithm.
Nodes PairsOf(const Nodes& nodes) {
  Nodes pairs;
  for (const Point2d& z : nodes) {
    const double L = std::log(std::abs(z)), t = std::atan2(z.imag(), z.real());
    pairs.push_back(z);
    pairs.emplace_back(L * L - t * t, 2 * L * t);
  }
  return pairs;
}

TEST_F(BoundingPolygonTest, WhichPolygonsHoldTheNodePairsOfABlock) {
  const Nodes three = {{1, 1}, {5, 1}, {5, 5}};
  Nodes nudged = PairsOf(three);
  nudged[3] *= 1.0 + 1e-6;
  const Nodes two = {{1, 1}, {5, 1}};
  struct Case {
    const char* name;
    Nodes nodes;
    bool pairs;
  } cases[] = {
      {"the pairs of three nodes", PairsOf(three), true},
      {"a second point that is not its node's", nudged, false},
      {"an ordinary square", kSquare, false},
      {"the pairs of two nodes", PairsOf(two), false},
      {"pairs and a node more", [&] {
         Nodes v = PairsOf(three);
         v.emplace_back(2, 7);
         return v;
       }(), false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const Polygon_c polygon(k.nodes.data(), static_cast<int>(k.nodes.size()), "B");
    EXPECT_EQ(aem::BoundingPolygon_c::HoldsNodePairs(polygon), k.pairs);
  }
}

// A polygon of node pairs read back from the engine becomes the bounding
// polygon; the ordinary polygons keep their places, and the polygons are
// to be sent again once the read-back is over.
TEST_F(BoundingPolygonTest, APolygonOfNodePairsReadBackBecomesTheBoundingPolygon) {
  const Nodes nodes = {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}};
  const Nodes pairs = PairsOf(nodes);
  std::vector<double> xy;
  for (const Point2d& z : pairs) {
    xy.push_back(z.real());
    xy.push_back(z.imag());
  }
  const int n = static_cast<int>(pairs.size()), four = 4, one = 1;
  const int bound[] = {'B', 'D'}, square = 'S', two = 2;
  FTRANbnaddpoly(xy.data(), &n, bound, &two);
  const double sq[] = {0, 0, 10, 0, 10, 10, 0, 10};
  FTRANbnaddpoly(sq, &four, &square, &one);
  FTRANbnsetcurrent(&one);
  Container().FromNUVEK();
  aem::BoundingPolygon_c* b = Container().GetBoundingPolygon();
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(b->Name(), "BD");
  EXPECT_EQ(NodesOf(*b), nodes);
  ASSERT_EQ(aem::NumPolygons(Container()), 1);
  EXPECT_STREQ(aem::PolygonAt(Container(), 0)->Name(), "S");
  EXPECT_EQ(aem::PolygonOfEngineNumber(Container(), 1), nullptr);
  EXPECT_EQ(aem::PolygonOfEngineNumber(Container(), 2), aem::PolygonAt(Container(), 0));
  EXPECT_TRUE(values_.Changed(aem::kPolygonKind));
  EXPECT_TRUE(values_.Changed(aem::kVarelKind));
}

// Highlighted, the bounding polygon is drawn among the highlighted objects,
// written by Save As (Selected), un-selected and deleted with the
// selection; not highlighted, it is left alone by all of these.
TEST_F(BoundingPolygonTest, TheSelectionOperationsOfItsPart) {
  const aem::ShellPart& part = aem::PartOf(aem::Part::BoundingPolygon);
  const double points[] = {-10, -10, 0, 0, 10, -10, 0, 0, 10, 10, 0, 0, -10, 10, 0, 0};
  const int codes[] = {'B'};
  aem::BoundingPolygon_c* b = Container().PutBoundingPolygon(points, 8, codes, 1, 0);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(part.count(Container()), 1);
  EXPECT_EQ(part.at(Container(), 0), b);
  EXPECT_EQ(part.indexOf(Container(), b), 0);
  auto selectedBlock = [&] { return Written([&](std::FILE* f) { part.writeBlocks(Container(), f, 0, true); }); };
  EXPECT_EQ(selectedBlock(), "");
  EXPECT_FALSE(part.highlightAt(Container(), {0, 0}, 1.0)) << "inside, away from the sides";
  part.deleteHighlighted(Container());
  ASSERT_TRUE(Container().HasBoundingPolygon());

  ASSERT_TRUE(part.highlightAt(Container(), {10.5, 0}, 1.0));
  EXPECT_EQ(b->IsHighlighted(), 1);
  EXPECT_EQ(selectedBlock().rfind("polygon\n  input B\n", 0), 0u);
  // The lines of the frame in the highlight pen.
  auto highlightedLines = [&] {
    window_.Canvas().Set(-20, -20, 20, 20);
    window_.PrepareFrame();
    int n = 0;
    for (const aem::BatchLine& l : window_.Lines(aem::GraphicsWindow::FrameBatch))
      n += l.color.m_r == 255 && l.color.m_g == 0 && l.color.m_b == 255 ? 1 : 0;
    return n;
  };
  EXPECT_GE(highlightedLines(), 4) << "its four sides";
  Container().UnselectAll();
  EXPECT_EQ(b->IsHighlighted(), 0);
  EXPECT_EQ(highlightedLines(), 0);

  ASSERT_TRUE(part.highlightAt(Container(), {0, 10}, 1.0));
  Container().DeleteSelected();
  EXPECT_FALSE(Container().HasBoundingPolygon());
  EXPECT_EQ(part.count(Container()), 0);
  EXPECT_EQ(part.at(Container(), 0), nullptr);
}

// A node at the origin has no logarithm: "-inf" would go into the model
// file and the engine. The polygon is refused and the one before is kept.
TEST_F(BoundingPolygonTest, ANodeAtTheOriginIsRefused) {
  const double good[] = {1, 1, 0, 0, 5, 1, 0, 0, 5, 5, 0, 0};
  const double bad[] = {0, 0, 0, 0, 5, 1, 0, 0, 5, 5, 0, 0};
  const int codes[] = {'B'};
  ASSERT_NE(Container().PutBoundingPolygon(good, 6, codes, 1, 0), nullptr);
  EXPECT_EQ(Container().PutBoundingPolygon(bad, 6, codes, 1, 0), nullptr);
  ASSERT_TRUE(Container().HasBoundingPolygon());
  EXPECT_EQ(Container().GetBoundingPolygon()->NodePosition(0), Point2d(1, 1));
  EXPECT_EQ(view_.messages.size(), 1u);
  double out[12];
  int count = 0, length = 0, value = 0, names[32];
  Container().BoundingPolygonToEngine(out, &count, names, &length, &value);
  for (int i = 0; i < 2 * count; ++i) EXPECT_TRUE(std::isfinite(out[i]));
}

}  // namespace
