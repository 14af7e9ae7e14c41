// What a string's data points cost as it grows: the engine's placing
// routine and its element shapes, counted at their wrappers (wrapped at
// link time), for the model library's part of a click of "+S" (an element
// joining the string's end) and of "+SD" (a data point added), for the
// frame's send after it, and for Save. Each may cost what the string's size
// costs, never its size times its points.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/model/CurviStrings.h"
#include "gui/model/ModelFile.h"
#include "gui/model/TypeTable.h"
#include "tests/gui/model/model_access.h"
#include "tests/gui/model/model_fixture.h"
#include "tests/gui/model/wrapper_log.h"
#include "tests/support/transcript.h"

namespace {

using aem::CurviElement_c;
using aem::CurviString_c;
using aem::ModelTestAccess;
using aem::Point2d;
using model_test::ModelTest;
using model_test::PlacingCalls;

class CurviCostTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    window_.Canvas().Set(-1000, -30000, 60000, 30000);
    values_.PutILayer(1);
  }
  aem::CurviStore& Store() { return aem::CurviStrings(Container()); }
  static CurviElement_c* Straight(Point2d z1, Point2d z2) { return new CurviElement_c(z1, 0.5 * (z1 + z2), z2); }
  // An element of 250 units joins the string's end, as "+S" files it; the
  // frame's send follows. What the placing did meanwhile.
  PlacingCalls AddElement(CurviString_c* s) {
    const PlacingCalls before = model_test::Placing();
    const Point2d end = s->Element(s->NumElements() - 1)->Node2();
    aem::Refusal refused;
    EXPECT_TRUE(s->AddElement(Straight(end, end + Point2d(250, 0)), 1.0, refused)) << refused.text;
    Container().ToNUVEK();
    return model_test::Placing() - before;
  }
  // A head data point added at x on the string, as "+SD" makes it; the
  // frame's send follows.
  PlacingCalls AddPoint(CurviString_c* s, double x) {
    const PlacingCalls before = model_test::Placing();
    CurviElement_c* e = s->Element(static_cast<int>(x / 250.0));
    const aem::Made<aem::CU_c> made = aem::AddCUPointAt(e, aem::Code(aem::Type::HeadCU), 1, {x, 0.0});
    EXPECT_NE(made.object, nullptr) << made.refusal.text;
    Container().ToNUVEK();
    return model_test::Placing() - before;
  }
};

// Strings of 8 and of 128 elements grow by one element: the same work at
// both sizes, the new element's shapes and no data point placed again.
TEST_F(CurviCostTest, AnElementJoiningAStringMakesOnlyItsOwnShapes) {
  std::vector<PlacingCalls> work;
  CurviString_c* s = Store().NewCurviStringWithKey();
  ModelTestAccess::Append(*s, Straight({0, 0}, {250, 0}));
  for (int n = 1; n < 128; ++n) {
    const PlacingCalls added = AddElement(s);
    if (n == 8 || n == 127) work.push_back(added);
  }
  ASSERT_EQ(s->NumElements(), 128);
  for (const PlacingCalls& w : work) {
    EXPECT_LE(w.shapes, 2u);
    EXPECT_EQ(w.places, 0u);
  }
}

// A string of 64 elements with 64 data points grows by elements at its
// end: each asks every point only whether the new element takes it, so the
// placing visits a few elements per point, not the string's every element.
TEST_F(CurviCostTest, AnElementJoiningAStringWithDataPointsAsksOnlyTheNewElement) {
  CurviString_c* s = Store().NewCurviStringWithKey();
  for (int k = 0; k < 64; ++k) ModelTestAccess::Append(*s, Straight({250.0 * k, 0}, {250.0 * (k + 1), 0}));
  for (int j = 0; j < 64; ++j) AddPoint(s, 250.0 * j + 97.0);
  std::vector<PlacingCalls> work;
  for (int n = 64; n < 128; ++n) {
    const PlacingCalls added = AddElement(s);
    if (n == 64 || n == 127) work.push_back(added);
  }
  for (const PlacingCalls& w : work) {
    EXPECT_LE(w.shapes, 2u);
    EXPECT_LE(w.visits, 8u * (128u + 64u));
  }
  EXPECT_TRUE(s->IgnoredDataPoints().empty());
}

// A string of 64 elements takes data points one by one: adding the 8th and
// the 160th places a few points, whatever the points already there, and
// Save then places none (the written places are kept); a string changed
// afterwards places each point a few times when it is saved.
TEST_F(CurviCostTest, ADataPointAddedPlacesAFewPointsWhateverThePointsThere) {
  CurviString_c* s = Store().NewCurviStringWithKey();
  for (int k = 0; k < 64; ++k) ModelTestAccess::Append(*s, Straight({250.0 * k, 0}, {250.0 * (k + 1), 0}));
  Container().ToNUVEK();
  std::vector<PlacingCalls> work;
  for (int j = 0; j < 160; ++j) {
    const PlacingCalls added = AddPoint(s, 16000.0 * (j + 0.5) / 160 - 13.0);
    if (j == 7 || j == 159) work.push_back(added);
  }
  ASSERT_EQ(s->NumBCPoints(), 160);
  for (const PlacingCalls& w : work) {
    EXPECT_LE(w.places, 16u);
    EXPECT_EQ(w.shapes, 0u);
  }
  nuvek_test::TempDir dir;
  PlacingCalls before = model_test::Placing();
  ASSERT_TRUE(Container().WriteModel(dir.path() + "/points.dat").written);
  EXPECT_EQ((model_test::Placing() - before).places, 0u);
  // The last element bent: every point's place is found again, once.
  CurviElement_c* last = s->Element(63);
  ModelTestAccess::SetGeometry(*last, last->Node1(), last->Anchor() + Point2d(0, 20), last->Node2());
  before = model_test::Placing();
  ASSERT_TRUE(Container().WriteModel(dir.path() + "/bent.dat").written);
  const PlacingCalls saved = model_test::Placing() - before;
  EXPECT_LE(saved.places, 4u * 160u);
  EXPECT_LE(saved.shapes, 2u);
}

// Every change that the string's written shape or its data points' places
// depend on raises the string's shape revision, so that what the string
// keeps for a revision never outlives such a change.
TEST_F(CurviCostTest, EveryChangeOfTheShapeOrOfADataPointRaisesTheRevision) {
  CurviString_c* s = Store().NewCurviStringWithKey();
  for (int k = 0; k < 3; ++k) ModelTestAccess::Append(*s, Straight({100.0 * k, 0}, {100.0 * (k + 1), 0}));
  aem::CU_c* point = aem::AddCUPointAt(s->Element(1), aem::Code(aem::Type::HeadCU), 1, {150, 0}).object;
  ASSERT_NE(point, nullptr);
  const struct {
    const char* name;
    std::function<void()> change;
  } changes[] = {
      {"a node moved", [&] { Point2d p(300, 20); ModelTestAccess::MoveEndTo(*s->Element(2), p, 1.0); }},
      {"an anchor moved",
       [&] {
         CurviElement_c* e = s->Element(0);
         ModelTestAccess::SetGeometry(*e, e->Node1(), e->Anchor() + Point2d(0, 10), e->Node2());
       }},
      {"an element turned round", [&] { ModelTestAccess::Reverse(*s->Element(2)); }},
      {"an element appended", [&] { ModelTestAccess::Append(*s, Straight(s->Element(2)->Node2(), {400, 100})); }},
      {"an element inserted", [&] { ModelTestAccess::Insert(*s, Straight({-100, 0}, s->Element(0)->Node1()), 0); }},
      {"an element removed",
       [&] {
         CurviElement_c* first = s->Element(0);
         s->RemoveElement(first);
         delete first;
       }},
      {"closed", [&] { ModelTestAccess::PutClosed(*s, 1); }},
      {"opened", [&] { ModelTestAccess::PutClosed(*s, 0); }},
      {"an anchor put", [&] { ModelTestAccess::PutAnchor(*s->Element(0), s->Element(0)->Anchor() + Point2d(0, 5)); }},
      {"bent by its road",
       [&] {
         CurviElement_c* e = s->Element(1);
         EXPECT_FALSE(s->BendElement(1, e->Anchor() + Point2d(0, 8), 1.0));
       }},
      {"a node moved by its road", [&] { EXPECT_FALSE(s->MoveNode(1, s->Element(0)->Node2() + Point2d(0, 3), 1.0)); }},
      {"a data point moved", [&] { EXPECT_FALSE(point->PutLocation({160, 0})); }},
      {"a data point's layer", [&] { point->PutLayer(2); }},
      {"a data point added",
       [&] { EXPECT_NE(aem::AddCUPointAt(s->Element(1), aem::Code(aem::Type::HeadCU), 2, {120, 0}).object, nullptr); }},
      {"a data point deleted", [&] { delete point; }},
  };
  for (const auto& c : changes) {
    const std::uint64_t before = s->ShapeRevision();
    c.change();
    EXPECT_NE(s->ShapeRevision(), before) << c.name;
  }
}

}  // namespace
