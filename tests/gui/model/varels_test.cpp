// The variable-strength and area elements: kinds, limits, the model-file
// sections, moving between polygons and the transfers with the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/PolygonArray.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ModelKey.h"
#include "gui/model/PolyElementStorage.h"
#include "gui/model/Polygons.h"
#include "gui/model/Varels.h"
#include "tests/gui/model/model_fixture.h"

namespace {

using aem::Point2d;
using aem::Polygon_c;
using model_test::ModelTest;

using Nodes = std::vector<Point2d>;

// Lists the corners counterclockwise from the lower left one, without repeating the first at the
// end: Square(20, 0) gives (20,0), (30,0), (30,10), (20,10). Tests that look at corner order or at
// written corners rely on this sequence.
Nodes Square(double x0, double y0, double size = 10.0) {
  return {{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}};
}

// Spaces n nodes evenly and counterclockwise around (x0, 0), starting at (x0 + r, 0). The ring is
// not closed by a repeated node, so n nodes stand for n sides, which is what the side limits are
// tested with.
Nodes Circle(int n, double r, double x0 = 0.0) {
  Nodes v;
  for (int i = 0; i < n; ++i) v.emplace_back(x0 + r * std::cos(2 * M_PI * i / n), r * std::sin(2 * M_PI * i / n));
  return v;
}

// Builds elements straight in the container's lists, without going through a typed command, so a
// test can set up layers, sides and counts freely. Tests of the engine transfers use run() and
// FromNUVEK() for the elements they read back.
class VarelsTest : public ModelTest {
 protected:
  // Looks the store up through the container on each call, so no test holds a store of its own.
  aem::VarelStore& Store() { return aem::Varels(Container()); }
  Polygon_c* Add(const Nodes& nodes, const std::string& key) {
    return aem::AddPolygon(Container(), nodes.data(), static_cast<int>(nodes.size()), key);
  }
  // Appends one element: the present count is the index of the new slot, allocated as the range n
  // to n, and the count then goes up by one to take it in. Layer and side are set before the
  // polygon, since together with the polygon they form the group that decides the kind of a given
  // element. The polygon may be null, which leaves the element on none.
  template <class Z>
  Z* Place(aem::VarelKindLists<Z>& lists, bool (*allocate)(aem::ArrayContainer_c&, int, int), Polygon_c* polygon,
           Point2d at, int layer = 1, int top = 1) {
    const int n = lists.all.Count();
    EXPECT_TRUE(allocate(Container(), n, n));
    lists.all.PutCount(n + 1);
    Z* e = lists.all[n];
    e->PutLayer(layer);
    e->PutBoundary(top);
    EXPECT_FALSE(e->PutPosition(at));
    e->PutPolygon(polygon, aem::ModelKey());
    return e;
  }
  // Pairs the resistance list with its own allocator; the two must match, as the slot that is
  // allocated is read back from the same list.
  aem::ZYRes_c* Res(Polygon_c* p, Point2d at, int layer = 1, int top = 1) {
    return Place(Store().res, aem::AllocateResVarels, p, at, layer, top);
  }
  aem::ZYGiven_c* Given(Polygon_c* p, Point2d at, int layer = 1, int top = 1) {
    return Place(Store().given, aem::AllocateGivenVarels, p, at, layer, top);
  }
  // n resistance elements on no polygon.
  void Unplaced(int n) {
    // Both bounds are inclusive, so 0 to n - 1 makes n slots. The count is then set to n outright
    // and not added to, so this expects an empty resistance list. A failed assertion leaves only
    // this helper, not the test that called it.
    ASSERT_TRUE(aem::AllocateResVarels(Container(), 0, n - 1));
    Store().res.all.PutCount(n);
  }
  // Runs a section writer on a temporary file and returns all it wrote, so that whole sections can
  // be compared as text. An empty result means that the writer put out nothing, not even a
  // heading.
  std::string Written(const std::function<void(std::FILE*)>& write) {
    std::FILE* f = std::tmpfile();
    write(f);
    // The stream must go back to the start between the writing and the reading; without it the
    // loop would begin where the writer stopped.
    std::rewind(f);
    std::string text;
    // The character is kept as an int so that EOF stays distinct from each byte value that fgetc
    // can return.
    for (int ch; (ch = std::fgetc(f)) != EOF;) text += static_cast<char>(ch);
    std::fclose(f);
    return text;
  }
  // Turns the outcome of a limit check into one string: "accepted", the last message shown, or
  // "refused silently" when the check fails without a message. Clearing the messages first keeps
  // one from an earlier case from passing for the answer.
  std::string Refusal(const char* name, const Polygon_c* polygon) {
    view_.messages.clear();
    const bool ok = aem::CheckVarelLimits(Container(), name, polygon, true);
    if (ok) return "accepted";
    return view_.messages.empty() ? "refused silently" : view_.messages.back();
  }
};

// ---------------------------------------------------------------------------
// Kinds
// ---------------------------------------------------------------------------

TEST_F(VarelsTest, AGivenElementAloneOnItsPolygonSideIsConstant) {
  Polygon_c* p = Add(Square(0, 0), "P");
  aem::ZYGiven_c* a = Given(p, {2, 2}, 2, 1);
  // Joins type name, type code, engine type and keyword into one string, so one comparison shows
  // that the four change together.
  auto kind = [](const aem::ZYGiven_c* e) {
    return std::string(e->TypeName()) + "/" + std::to_string(e->TypeCode()) + "/" + std::to_string(e->EngineType()) +
           "/" + e->Keyword();
  };
  EXPECT_EQ(kind(a), "Given Const VA/16/-1/given const");
  // Nothing is done to the first element here, yet its kind changes: the kind follows from how
  // many given elements share the polygon, layer and side, and is not fixed when the element is
  // made.
  aem::ZYGiven_c* b = Given(p, {4, 4}, 2, 1);
  EXPECT_EQ(kind(a), "Given VA/15/1/given");
  EXPECT_EQ(kind(b), "Given VA/15/1/given");
  // The other side of the layer has none yet.
  EXPECT_EQ(kind(Given(p, {6, 6}, 2, 0)), "Given Const VA/16/-1/given const");
  // On a polygon named AREL the rule for a lone element does not hold: the single element is
  // ordinary from the start.
  Polygon_c* arel = Add(Square(20, 0), "AREL");
  EXPECT_EQ(kind(Given(arel, {25, 5})), "Given VA/15/1/given");
}

// A bed is named by the layer above it. Boundary 2 thus gives layer 2 with side 0, and the element
// counts as lying on the bottom of layer 2 and also on the top of layer 3, but not on the top of
// layer 2.
TEST_F(VarelsTest, LeakyElementsLieOnASeparatingBed) {
  Polygon_c* p = Add(Square(0, 0), "P");
  aem::ZYLeaky_c* e = Place(Store().leaky, aem::AllocateLeakyVarels, p, {5, 5});
  e->PutBoundary(2);
  EXPECT_EQ(e->Layer(), 2);
  EXPECT_EQ(e->IsTop(), 0);
  EXPECT_STREQ(e->BoundaryKeyword(1), "lkup on");
  EXPECT_STREQ(e->BoundaryKeyword(0), "lkup off");
  EXPECT_TRUE(e->IsOnLayer(2, 0));
  EXPECT_TRUE(e->IsOnLayer(3, 1));
  EXPECT_FALSE(e->IsOnLayer(2, 1));
}

// An element moved to another polygon leaves the first: the counts are
// right, and deleting the first polygon leaves the element alive.
TEST_F(VarelsTest, AnElementLeavesItsOldPolygon) {
  // The two squares coincide, so the point (5, 5) lies inside both and only the assignment tells
  // which polygon has the element.
  Polygon_c* a = Add(Square(0, 0), "A");
  Polygon_c* b = Add(Square(0, 0), "B");
  aem::ZYRes_c* e = Res(a, {5, 5});
  e->PutPolygon(b, aem::ModelKey());
  EXPECT_EQ(a->NumVarels(), 0);
  EXPECT_EQ(a->NumElements(), 0);
  EXPECT_EQ(b->NumVarels(), 1);
  // Removing the first polygon after the move shows that it no longer holds the element: one that
  // was still listed there could go with it.
  aem::RemovePolygon(Container(), a);
  ASSERT_EQ(Store().res.all.Count(), 1);
  EXPECT_EQ(Store().res.all[0]->Polygon(), b);
}

// The polygon's element slots are checked before a write.
TEST_F(VarelsTest, APolygonRefusesItsTwoThousandAndFirstElement) {
  Polygon_c* p = Add(Square(0, 0), "P");
  // One element more than a polygon takes: indices 0 to 1999 fill it, and index 2000 is left for
  // the refusal.
  Unplaced(2001);
  for (int i = 0; i < 2000; ++i) Store().res.all[i]->PutPolygon(p, aem::ModelKey());
  EXPECT_EQ(p->NumVarels(), 2000);
  // Cleared so that the comparison of the full message list below sees the refusal alone, shown
  // exactly once.
  view_.messages.clear();
  Store().res.all[2000]->PutPolygon(p, aem::ModelKey());
  // A refused element is left on no polygon, and the polygon's count stays at 2000, so neither
  // side holds half of a link.
  EXPECT_EQ(Store().res.all[2000]->Polygon(), nullptr);
  EXPECT_EQ(p->NumVarels(), 2000);
  EXPECT_EQ(view_.messages, (std::vector<std::string>{"Error: The maximum number of elements of a polygon is 2000."}));
}

// ---------------------------------------------------------------------------
// Limits
// ---------------------------------------------------------------------------

TEST_F(VarelsTest, LimitsOfTheContainerAndOfTheEngine) {
  // Each row fills the container up to one limit and returns the polygon on which one more element
  // of the named kind is to be placed. The check looks at the state before the addition: with 1999
  // elements another is accepted, with 2000 it is refused.
  struct Case {
    const char* what;
    std::function<const Polygon_c*()> setUp;
    const char* name;
    std::string expected;
  } cases[] = {
      {"4001 in the lists", [&] { Unplaced(4001); return Add(Square(0, 0), "P"); }, "Resistance VA",
       "Error: The maximum number of varels is 4001."},
      {"2000 varels", [&] { Unplaced(2000); return Add(Square(0, 0), "P"); }, "Resistance VA",
       "Error: The maximum number of varels is 2000."},
      {"1999 varels", [&] { Unplaced(1999); return Add(Square(0, 0), "P"); }, "Resistance VA", "accepted"},
      {"300 varel polygons",
       [&] {
         // Squares of size 10 at steps of 20 do not overlap, and each gets one element at its
         // centre. The 300 polygons are then in use, and NEW would be the 301st.
         for (int i = 0; i < 300; ++i) Res(Add(Square(20.0 * i, 0), "P" + std::to_string(i)), {20.0 * i + 5, 5});
         return Add(Square(0, 100), "NEW");
       },
       "Resistance VA", "Error: The maximum number of polygons that can be associated with varels is 300."},
      {"300 given varel polygons",
       [&] {
         // The same contents as in the row before, but asked for a given element: the name passed
         // in selects another limit, with its own message, even though the elements present are
         // resistance ones.
         for (int i = 0; i < 300; ++i) Res(Add(Square(20.0 * i, 0), "P" + std::to_string(i)), {20.0 * i + 5, 5});
         return Add(Square(0, 100), "NEW");
       },
       "Given VA", "Error: The maximum number of given varels is 300."},
      {"100 nodes", [&] { return Add(Circle(100, 50), "ROUND"); }, "Resistance VA", "accepted"},
      {"4500 sides",
       [&] {
         // 45 polygons of 100 sides make 4500 in total, so the four sides of NEW no longer fit.
         // With 45 elements on 45 polygons, the limits on those numbers are far off.
         for (int i = 0; i < 45; ++i) Res(Add(Circle(100, 5, 20.0 * i), "C" + std::to_string(i)), {20.0 * i, 0});
         return Add(Square(0, 100), "NEW");
       },
       "Resistance VA", "Error: The maximum total number of varel polygon sides is 4500."},
      {"45000 point-side pairs",
       [&] {
         // 450 elements on a polygon of 100 sides make 45000 pairs. The points run from x = 0 to
         // 4.49, well inside the radius of 50, and one polygon of 100 sides keeps the limit on
         // total sides out of play.
         Polygon_c* p = Add(Circle(100, 50), "ROUND");
         for (int i = 0; i < 450; ++i) Res(p, {0.01 * i, 0});
         return p;
       },
       "Resistance VA", "Error: The maximum number of varel sides is 45000."},
  };
  for (const Case& c : cases) {
    // The set-up runs here and not when the table is built, so each case starts from the container
    // that the clean-up below has emptied.
    const Polygon_c* polygon = c.setUp();
    EXPECT_EQ(Refusal(c.name, polygon), c.expected) << c.what;
    // The elements go first and the polygons after them. Both lists must be empty before the next
    // row, because Unplaced sets its count from zero and the limits count whatever is left over.
    // The loops take index 0 each time and end when the count reaches zero.
    aem::DeleteSelectedVarels(Container());
    while (Store().res.all.Count() > 0) aem::DeleteVarel(Container(), Store().res.all[0]);
    while (aem::NumPolygons(Container()) > 0) aem::RemovePolygon(Container(), aem::PolygonAt(Container(), 0));
  }
}

// ---------------------------------------------------------------------------
// The model file
// ---------------------------------------------------------------------------

TEST_F(VarelsTest, TheNineLineVarelSection) {
  Polygon_c* p = Add(Square(0, 0), "P1");
  aem::ZYRes_c* first = Res(p, {1, 2}, 2, 1);
  EXPECT_FALSE(first->PutValues(100, 5, 2, 0));
  EXPECT_FALSE(first->PutLabel("a"));
  aem::ZYRes_c* second = Res(p, {3, 4}, 2, 1);
  EXPECT_FALSE(second->PutValues(200, 6, 3, 0));
  EXPECT_FALSE(second->PutLabel("b"));
  // Mode 1 marks an extra point: the writer puts the "extra" line ahead of this element, while the
  // first one stands directly under the kind's keyword.
  second->PutMode(1);
  EXPECT_EQ(Written([&](std::FILE* f) { aem::WriteResVarels(Container(), f, 2, 1, false); }),
            "varel\n"
            "  layer 2\n"
            "  top\n"
            "  polygon P1\n"
            "  resistance\n"
            "  1.0000000000e+00 2.0000000000e+00 100.000000 5.000000 2.000000 [a]\n"
            "  extra\n"
            "  3.0000000000e+00 4.0000000000e+00 200.000000 6.000000 3.000000 [b]\n"
            "  return\n");
  // The elements are on the top, so asking for the bottom of the same layer gives no text at all,
  // without "varel" or "return".
  EXPECT_EQ(Written([&](std::FILE* f) { aem::WriteResVarels(Container(), f, 2, 0, false); }), "");
}

// A layer side with constant and ordinary given elements writes both, each
// under its own keyword: no element is lost from the file.
TEST_F(VarelsTest, BothGivenKindsOfALayerSideAreWritten) {
  Polygon_c* a = Add(Square(0, 0), "A");
  Polygon_c* b = Add(Square(20, 0), "B");
  // A has a single element and becomes constant; B has two and they stay ordinary. The keyword
  // therefore changes from polygon to polygon within one section, which is closed by a single
  // "return".
  Given(a, {5, 5})->PutStrength(0.5);
  Given(b, {25, 5})->PutStrength(1.0);
  Given(b, {26, 6})->PutStrength(2.0);
  EXPECT_EQ(Written([&](std::FILE* f) { aem::WriteGivenVarels(Container(), f, 1, 1, false); }),
            "varel\n"
            "  layer 1\n"
            "  top\n"
            "  polygon A\n"
            "  given const\n"
            "   5.0000000000e+00 5.0000000000e+00 5.00000e-01 \n"
            "  polygon B\n"
            "  given\n"
            "   2.5000000000e+01 5.0000000000e+00 1.00000e+00 \n"
            "   2.6000000000e+01 6.0000000000e+00 2.00000e+00 \n"
            "  return\n");
}

// A leaky section takes a layer but no side, and names the bed with "lkup off" where other kinds
// write their side.
TEST_F(VarelsTest, ALeakySectionNamesItsBedAndAnArelElementItsCorners) {
  Polygon_c* p = Add(Square(0, 0), "P");
  aem::ZYLeaky_c* e = Place(Store().leaky, aem::AllocateLeakyVarels, p, {5, 5});
  e->PutBoundary(2);
  EXPECT_FALSE(e->PutValues(300, 0.25, 0));
  EXPECT_EQ(Written([&](std::FILE* f) { aem::WriteLeakyVarels(Container(), f, 2, false); }),
            "varel\n  layer 2\n  lkup off\n  polygon P\n  leaky\n"
            "  5.0000000000e+00 5.0000000000e+00 300.000000 0.250000 \n  return\n");
  Polygon_c* arel = Add(Square(20, 0), "AREL");
  aem::ZYMRes_c* m = Place(Store().mres, aem::AllocateMResVarels, arel, {25, 5});
  m->PutValues(1, 2, 3, 4, 5);
  // The thickness is set to a value unlike the other five so that it would stand out: the expected
  // line holds 1 to 5 and no 9.
  m->PutThickness(9);
  // An element on an AREL polygon is left out of the varel section and written by the arel writer
  // alone, which gives the four corners in place of a polygon name. Otherwise it would be in the
  // file twice.
  EXPECT_EQ(Written([&](std::FILE* f) { aem::WriteMResVarels(Container(), f, 1, 1, false); }), "");
  EXPECT_EQ(Written([&](std::FILE* f) { aem::WriteMResArels(Container(), f, 1, 1, false); }),
            "arel\n  layer 1\n  top\n  mres\n"
            "  2.00000e+01 0.00000e+00\n  3.00000e+01 0.00000e+00\n  3.00000e+01 1.00000e+01\n"
            "  2.00000e+01 1.00000e+01\n"
            "  1.000000 2.000000 3.000000 4.000000 5.000000 \n  return\n");
}

// ---------------------------------------------------------------------------
// The phreatic-storage record
// ---------------------------------------------------------------------------

TEST_F(VarelsTest, APhreaticStorageRecordFollowsItsOwner) {
  aem::ZYPhreaticStorage_c owner;
  EXPECT_FALSE(owner.PutPosition({3, 4}));
  aem::ZYPhreaticStorageStorage_c record(&owner);
  record.Update({0, 0}, {1, 0});
  // The first update fills six values, all zero here, and leaves the record's flag at 0.
  ASSERT_EQ(record.Values().Used(), 6);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(*record.Values().Peek(k), Point2d(0, 0));
  EXPECT_EQ(record.Value(), 6.0);
  EXPECT_EQ(record.UpdateFlag(), 0);
  // The update shows no message box.
  EXPECT_TRUE(view_.messages.empty());
  // With the flags of both owner and record at 0, an update must leave the values alone. The
  // marker (9, 9) would be overwritten if it computed them again.
  owner.PutUpdate(0);
  record.Values().At(0) = Point2d(9, 9);
  record.Update({0, 0}, {1, 0});
  EXPECT_EQ(*record.Values().Peek(0), Point2d(9, 9));
  record.PutUpdate(1);
  // Writing at index 7 extends the used length from 6 to 8, so the copy shows whether the clone
  // takes over the length as well as the values.
  record.Values().At(7) = Point2d(1, 1);
  // Cloned before the next update: the copy must keep (9, 9) while the record moves on, which
  // shows that the two do not share their values.
  std::unique_ptr<aem::PolyElementStorage_c> copy(record.Clone());
  auto& values = static_cast<aem::ZYPhreaticStorageStorage_c&>(*copy).Values();
  EXPECT_EQ(values.Used(), 8);
  record.Update({0, 0}, {1, 0});
  EXPECT_EQ(*values.Peek(0), Point2d(9, 9));
  // With the record's own flag set, the update computes again even though the owner's is 0; (6, 8)
  // is twice the owner's position (3, 4).
  EXPECT_EQ(*record.Values().Peek(1), Point2d(6, 8));
}

// ---------------------------------------------------------------------------
// The engine
// ---------------------------------------------------------------------------

// Varels typed as commands read back into objects with the values typed.
TEST_F(VarelsTest, VarelsOfEveryKindReadBackAsTyped) {
  run({"aqui", "laye 2", "retu", "poly", "inpu P1", "0 0", "100 0", "100 100", "0 100", "retu", "vare", "laye 1",
       "top", "poly P1", "resi", "20 20 500 12 4 [r1]", "30 30 600 13 5 [r2]", "give", "50 50 0.002 [g1]",
       "60 60 0.003 [g2]", "lkup off", "leak", "70 70 800 0.2 [l1]", "retu"});
  // Up to here the typed elements exist in the engine only; this call builds the container's
  // objects from them.
  Container().FromNUVEK();
  const aem::VarelStore& s = Store();
  ASSERT_EQ(s.res.all.Count(), 2);
  ASSERT_EQ(s.given.all.Count(), 2);
  ASSERT_EQ(s.leaky.all.Count(), 1);
  const aem::ZYRes_c* r = s.res.all[1];
  EXPECT_EQ(r->Position(), Point2d(30, 30));
  EXPECT_EQ(r->Resistance(), 600.0);
  EXPECT_EQ(r->Head(), 13.0);
  EXPECT_EQ(r->Thickness(), 5.0);
  EXPECT_EQ(r->Label(), "r2");
  EXPECT_STREQ(r->Polygon()->Name(), "P1");
  EXPECT_EQ(s.given.all[0]->Strength(), 0.002);
  // Two elements typed under the plain keyword stay ordinary when read back.
  EXPECT_STREQ(s.given.all[0]->TypeName(), "Given VA");
  // The leaky element was typed under layer 1 with "lkup off", and the bed keeps that layer
  // number.
  EXPECT_EQ(s.leaky.all[0]->Layer(), 1);
  EXPECT_EQ(s.leaky.all[0]->Resistance(), 800.0);
  EXPECT_EQ(s.leaky.all[0]->Porosity(), 0.2);
  // The counter ends at the number of elements read: two resistance, two given and one leaky.
  EXPECT_EQ(s.m_varelLabelCounter, 5);
}

// Constant given elements typed on one polygon, layer and side come back
// as constant elements (without an extra-point flag, even in an element
// used again); an ordinary given element that joins them turns them all
// into ordinary ones, and when it leaves they are constant again.
TEST_F(VarelsTest, ConstantElementsReadBackStayConstantWhileNoOrdinaryOneJoinsThem) {
  run({"poly", "inpu P1", "0 0", "100 0", "100 100", "0 100", "retu", "vare", "laye 1", "top", "poly P1",
       "give cons", "20 20 0.001 [c1]", "30 30 0.002 [c2]", "retu"});
  // An element of the shell's list, an extra point, is used again.
  Given(nullptr, {205, 5})->PutMode(1);
  int one = 1;
  FTRANvasetlayer(&one);
  Container().FromNUVEK();
  const aem::VarelStore& s = Store();
  // Two and not three: the element that was in the list beforehand is not kept beside those read
  // from the engine.
  ASSERT_EQ(s.given.all.Count(), 2);
  // Asks each element for its name afresh on every call, as the kinds change when an element joins
  // or leaves the group.
  auto names = [&] {
    std::string text;
    for (int i = 0; i < s.given.all.Count(); ++i) text += std::string(s.given.all[i]->TypeName()) + ";";
    return text;
  };
  EXPECT_EQ(names(), "Given Const VA;Given Const VA;");
  // The extra-point mode set on the earlier element must not carry over to the one now in its
  // slot.
  EXPECT_EQ(s.given.all[0]->Mode(), 0);
  EXPECT_EQ(s.given.all[1]->Strength(), 0.002);
  Polygon_c* p = aem::PolygonAt(Container(), 0);
  ASSERT_EQ(s.given.all[0]->Polygon(), p);
  // Added on the same polygon, layer and side through the container only, so the change of kind
  // below happens without the engine being read again.
  aem::ZYGiven_c* joined = Given(p, {50, 50});
  EXPECT_EQ(names(), "Given VA;Given VA;Given VA;");
  ASSERT_TRUE(aem::DeleteVarel(Container(), joined));
  EXPECT_EQ(names(), "Given Const VA;Given Const VA;");
  // The other side of the layer is another group.
  EXPECT_STREQ(Given(p, {60, 60}, 1, 0)->TypeName(), "Given Const VA");
  EXPECT_EQ(names(), "Given Const VA;Given Const VA;Given Const VA;");
}

// A polygon whose key cannot be made valid (its last character, which the
// repair keeps, is refused) is dropped when the engine's polygons are read
// back; the varels read after it still find the polygon
// the engine numbers them with, not the one that moved into the dropped
// polygon's slot.
TEST_F(VarelsTest, VarelsKeepTheirPolygonsPastADroppedOne) {
  // Coordinates are flat x, y pairs, four corners to a polygon. The three squares lie apart, so a
  // point can be inside only one of them.
  const double a[] = {0, 0, 10, 0, 10, 10, 0, 10}, bad[] = {20, 0, 30, 0, 30, 10, 20, 10},
               c[] = {40, 0, 50, 0, 50, 10, 40, 10};
  const int four = 4, one = 1, two = 2;
  // A key is handed over as one int for each character, with its length beside it, and the
  // routines take addresses, hence the named constants.
  const int keyA = 'A', keyBad[] = {'Q', '='}, keyC = 'C';
  // The order matters: A, the refused key and C get engine places one, two and three. Once the
  // second is dropped, C moves up in the container, so a varel matched by place alone would miss
  // it.
  FTRANbnaddpoly(a, &four, &keyA, &one);
  FTRANbnaddpoly(bad, &four, keyBad, &two);
  FTRANbnaddpoly(c, &four, &keyC, &one);
  run({"vare", "laye 1", "top", "poly C", "give", "45 5 0.002 [gc]", "46 6 0.003 [gc2]", "poly A", "give",
       "5 5 0.004 [ga]", "6 6 0.005 [ga2]", "retu"});
  FTRANbnsetcurrent(&one);
  Container().FromNUVEK();
  ASSERT_EQ(aem::NumPolygons(Container()), 2);
  EXPECT_STREQ(aem::PolygonAt(Container(), 0)->Name(), "A");
  EXPECT_STREQ(aem::PolygonAt(Container(), 1)->Name(), "C");
  EXPECT_EQ(view_.messages.back(), "Error: Error! Unfixable duplicate polygon key. Polygon deleted.");
  const aem::VarelStore& st = Store();
  ASSERT_EQ(st.given.all.Count(), 4);
  for (int i = 0; i < 4; ++i) {
    const aem::ZYGiven_c* e = st.given.all[i];
    SCOPED_TRACE(e->Label());
    ASSERT_NE(e->Polygon(), nullptr);
    // The labels carry the expected owner: those starting with "gc" were typed on C, the others on
    // A. The position is tested as well, so a polygon with the right name but the wrong shape
    // would fail.
    EXPECT_STREQ(e->Polygon()->Name(), e->Label().substr(0, 2) == "gc" ? "C" : "A");
    EXPECT_TRUE(e->Polygon()->IsInside(e->Position()));
  }
}

// Area elements typed as commands come back as elements on AREL polygons
// of their four corners, with their values, labels and sides; the control
// point is the centre of the corners.
TEST_F(VarelsTest, AreaElementsOfEveryKindReadBackAsTyped) {
  // An area element is typed as its four corners, then its values, then the label. "lkup off"
  // replaces the earlier "top" for the leaky one, which is why it comes back with side 0.
  run({"aqui", "laye 2", "retu", "arel", "laye 1", "top", "give", "0 0 20 0 20 10 0 10 0.002 [g]", "resi",
       "30 0 50 0 50 10 30 10 400 12 3 [r]", "mres", "60 0 80 0 80 10 60 10 100 50 21 24 23 7 [m]", "lkup off",
       "leak", "90 0 110 0 110 10 90 10 800 0.25 [l]", "retu"});
  Container().FromNUVEK();
  const aem::VarelStore& st = Store();
  ASSERT_EQ(st.given.all.Count(), 1);
  ASSERT_EQ(st.res.all.Count(), 1);
  ASSERT_EQ(st.mres.all.Count(), 1);
  ASSERT_EQ(st.leaky.all.Count(), 1);
  ASSERT_EQ(aem::NumPolygons(Container()), 4);
  // Each element gets a polygon of its own, and all four carry the name AREL, so this name does
  // not identify a polygon.
  for (int i = 0; i < 4; ++i) {
    const Polygon_c* p = aem::PolygonAt(Container(), i);
    EXPECT_STREQ(p->Name(), "AREL");
    EXPECT_EQ(p->GetNumNodes(), 4);
  }
  const aem::ZYGiven_c* g = st.given.all[0];
  EXPECT_TRUE(g->IsAREL());
  // Compared in single precision, so a difference beyond that does not fail the test.
  EXPECT_FLOAT_EQ(static_cast<float>(g->Strength()), 0.002f);
  EXPECT_EQ(g->Label(), "g");
  EXPECT_EQ(g->Layer(), 1);
  EXPECT_EQ(g->IsTop(), 1);
  // The centre of (0,0), (20,0), (20,10) and (0,10). Node 1 below is the second corner typed, as
  // nodes are numbered from 0.
  EXPECT_EQ(g->Position(), Point2d(10, 5));
  EXPECT_EQ(g->Polygon()->NodePosition(1), Point2d(20, 0));
  const aem::ZYRes_c* r = st.res.all[0];
  EXPECT_TRUE(r->IsAREL());
  EXPECT_EQ(r->Resistance(), 400.0);
  EXPECT_EQ(r->Head(), 12.0);
  EXPECT_EQ(r->Thickness(), 3.0);
  EXPECT_EQ(r->UsesAquitardData(), 0);
  EXPECT_EQ(r->Position(), Point2d(40, 5));
  const aem::ZYMRes_c* m = st.mres.all[0];
  EXPECT_TRUE(m->IsAREL());
  // The sixth number typed after the corners; the written section at the end holds only the five
  // before it.
  EXPECT_EQ(m->Thickness(), 7.0);
  EXPECT_EQ(m->Label(), "m");
  const aem::ZYLeaky_c* l = st.leaky.all[0];
  EXPECT_TRUE(l->IsAREL());
  EXPECT_EQ(l->Layer(), 1);
  EXPECT_EQ(l->IsTop(), 0);
  EXPECT_EQ(l->Resistance(), 800.0);
  EXPECT_EQ(l->Porosity(), 0.25);
  EXPECT_EQ(l->Position(), Point2d(100, 5));
  // The multi-resistance element writes its own five values.
  EXPECT_EQ(Written([&](std::FILE* f) { aem::WriteMResArels(Container(), f, 1, 1, false); }),
            "arel\n  layer 1\n  top\n  mres\n"
            "  6.00000e+01 0.00000e+00\n  8.00000e+01 0.00000e+00\n  8.00000e+01 1.00000e+01\n"
            "  6.00000e+01 1.00000e+01\n"
            "  100.000000 50.000000 21.000000 24.000000 23.000000 [m]\n  return\n");
}

}  // namespace
