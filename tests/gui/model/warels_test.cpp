// The well-area elements: the chain rules with their limits and messages,
// the checks of gaps and aquitard data, the transfer that sends each
// element's own boundary resistance and its polygon's engine number, the
// read-back that replaces the old chains whichever mark asked for it, the
// blocks of the model file, the well side of a chain (Select and Deselect,
// the highlight toggle) and the round trip against the driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/warel/warel.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ModelKey.h"
#include "gui/model/Polygons.h"
#include "gui/model/Warels.h"
#include "gui/model/Wells.h"
#include "tests/gui/model/model_fixture.h"
#include "tests/gui/model/round_trip.h"
#include "tests/gui/model/test_objects.h"

namespace {

using aem::Point2d;
using model_test::ModelTest;
using model_test::Written;
using nuvek_test::Lines;
using nuvek_test::operator+;

// Three layers; the square SQ about the origin carries a resistance and a
// head point on the top of layer 1 and leaky points on beds 1 and 2. Away
// from SQ (x = 500) there is no aquitard data: a system there is confined.
const Lines& Aquitards() {
  static const Lines lines = {
      "AQUI", "LAYE 3", "PERM 5",   "THIC 10", "BASE 0",   "LAYE 2",     "PERM 5",     "THIC 10",
      "BASE 20", "LAYE 1", "PERM 10", "THIC 10", "BASE 40", "RETU",       "REFE",       "1000 0 60",
      "LAYE 2", "1000 0 60", "LAYE 3", "1000 0 60", "RETU", "POLY",      "INPU SQ",    "-100 -100",
      "100 -100", "100 100", "-100 100", "RETU", "ATAR",    "LAYE 1",     "TOP",        "POLY SQ",
      "RRES",   "0 0 400",  "RETU",    "ATAR",     "POLY SQ", "FHEA",      "10 10 65",   "RETU", "ATAR",       "LAYE 1",     "LKUP OFF",
      "POLY SQ", "LRES",    "0 0 800", "RETU",    "ATAR",   "LAYE 2",     "LKUP OFF",   "POLY SQ",
      "LRES",   "0 0 900",  "RETU"};
  return lines;
}

class WarelsTest : public ModelTest {
 protected:
  void TypedAquitards() {
    run(Aquitards());
    Container().FromNUVEK();
    view_.messages.clear();
  }
  aem::PolygonBase_c* Sq() { return aem::PolygonOfEngineNumber(Container(), 1); }
  aem::GivenWell_c* Well(int layer, Point2d at, double strength = 100) {
    aem::GivenWell_c* w = aem::AddGivenWell(Container());
    w->PutLayer(layer);
    EXPECT_FALSE(w->PutPosition(at));
    EXPECT_FALSE(w->PutStrength(strength));
    EXPECT_FALSE(w->PutRadius(0.3));
    return w;
  }
  // An element on the boundary, as the read-back makes them.
  aem::Warel_c* Element(int boundary) {
    aem::Warel_c* e = aem::NewWarel();
    e->PutLayer(boundary);
    e->PutIsTop(1);
    e->PutPolygon(Sq(), aem::ModelKey());
    return e;
  }
  // Joins an element on each boundary in turn; the results.
  std::vector<int> Join(aem::GivenWell_c* w, const std::vector<int>& boundaries) {
    std::vector<int> joined;
    for (int b : boundaries) {
      aem::Warel_c* e = Element(b);
      const int ok = w->AddWarel(e, 1);
      if (ok == 0) delete e;
      joined.push_back(ok);
    }
    return joined;
  }
  std::vector<int> Boundaries(aem::GivenWell_c* w) {
    std::vector<int> b;
    for (aem::Warel_c* e = w->FirstWarel(); e != nullptr; e = e->Next()) b.push_back(e->Boundary());
    return b;
  }
};

// The chain rules: where a first element may go, the sizes of semi-confined
// and confined systems, adding above the top element only over a leaky
// bed, no second element on a boundary; each refusal with its message.
TEST_F(WarelsTest, TheChainRulesAndTheirMessages) {
  TypedAquitards();
  struct Case {
    const char* name;
    int layer;
    Point2d at;
    std::vector<int> boundaries, joined, chain;
    std::string message;
  };
  const Case cases[] = {
      {"a first element two boundaries below the well", 1, {0, 0}, {3}, {0}, {},
       "Error: Warels must be added to the boundary either above or below the well layer before they can be added "
       "to the current boundary."},
      {"a semi-confined system takes four", 1, {0, 0}, {1, 2, 3, 4, 5}, {1, 1, 1, 1, 0}, {1, 2, 3, 4},
       "Error: Each semi-confined system of well-area elements may have only 4 warels."},
      {"a confined system takes three", 1, {500, 0}, {1, 2, 3, 4}, {1, 1, 1, 0}, {1, 2, 3},
       "Error: Each confined system of well-area elements may have only 3 warels."},
      {"above the top only over a leaky bed", 2, {500, 0}, {3, 2}, {1, 0}, {3},
       "Error: The top well-area element attached to this well uses resistance AT for resistance elements.\n"
       "Please add a resistance AT for leaky elements to the boundary below the current boundary."},
      {"above the top over the leaky bed 2", 2, {0, 0}, {3, 2}, {1, 1}, {2, 3}, ""},
      {"a gap is skipped only at the ends", 1, {0, 0}, {1, 3}, {1, 0}, {1},
       "Error: New warels must be added to either the boundary above the top warel or the boundary below the "
       "bottom warel."},
      {"one element per boundary", 1, {0, 0}, {1, 2, 2}, {1, 1, 0}, {1, 2}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view_.messages.clear();
    aem::GivenWell_c* w = Well(c.layer, c.at);
    EXPECT_EQ(Join(w, c.boundaries), c.joined);
    EXPECT_EQ(Boundaries(w), c.chain);
    if (w->HasWarels()) {
      EXPECT_EQ(w->FirstWarel()->Well(), w);
    }
    EXPECT_EQ(view_.messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    aem::DeleteGivenWell(Container(), w);
  }
  EXPECT_EQ(Sq()->NumElements(), 4);  // the aquitard points alone: every element left its polygon
}

// A sound chain is taken out of the selection by the check; deleting its
// middle element leaves a gap that the check reports and selects; a chain
// away from the aquitard data lacks it for every element.
TEST_F(WarelsTest, TheCheckOfGapsAndAquitardData) {
  TypedAquitards();
  aem::GivenWell_c* w = Well(1, {0, 0});
  ASSERT_EQ(Join(w, {1, 2, 3}), (std::vector<int>{1, 1, 1}));
  w->SelectWarels();
  EXPECT_EQ(aem::CheckWarelSequences(Container(), 1), 0);
  EXPECT_FALSE(Container().IsSelected(w->FirstWarel()));
  EXPECT_TRUE(view_.messages.empty());

  delete w->FirstWarel()->Next();
  EXPECT_EQ(Boundaries(w), (std::vector<int>{1, 3}));
  EXPECT_EQ(aem::CheckWarelSequences(Container(), 1), 1);
  EXPECT_TRUE(Container().IsSelected(w->FirstWarel()));
  EXPECT_TRUE(Container().IsSelected(w->FirstWarel()->Next()));
  EXPECT_EQ(view_.messages,
            (std::vector<std::string>{
                "Error: 1 well(s) are missing well-area elements in their sequence - please check your model"}));
  // A selected chain is neither counted nor written.
  EXPECT_EQ(aem::NumWarels(Container()), 0);
  EXPECT_TRUE(Written([&](std::FILE* f) { aem::WriteWarels(Container(), f, 1); }).empty());

  view_.messages.clear();
  aem::GivenWell_c* away = Well(1, {500, 0});
  ASSERT_EQ(Join(away, {1, 2}), (std::vector<int>{1, 1}));
  aem::DeleteGivenWell(Container(), w);
  EXPECT_EQ(aem::CheckWarelSequences(Container(), 1), 2);
  EXPECT_EQ(view_.messages, (std::vector<std::string>{"Error: 2 well-area element(s) do not have the proper AT "
                                                      "elements present - please check your model"}));
}

// The well's Select and Deselect reach the element of its chain on the
// well's own boundary of the current side (its layer on the top side, the
// layer + 1 on the bottom side, whatever the current layer) and that
// element's polygon; without such an element only the well.
TEST_F(WarelsTest, SelectAndDeselectReachTheElementOnTheWellsBoundary) {
  TypedAquitards();
  struct Case {
    const char* name;
    int wellLayer;
    Point2d at;
    std::vector<int> chain;
    int layer, boundary;  // the current layer and boundary
    int selected;         // the boundary of the element selected, 0 for none
  };
  const Case cases[] = {
      {"top side of the well's layer", 1, {0, 0}, {1, 2, 3}, 1, 1, 1},
      {"bottom side of the well's layer", 1, {0, 0}, {1, 2, 3}, 1, 2, 2},
      {"top side of another layer", 1, {0, 0}, {1, 2, 3}, 3, 3, 1},
      {"bottom side of another layer", 1, {0, 0}, {1, 2, 3}, 2, 3, 2},
      {"no element on the well's boundary", 2, {500, 0}, {3}, 2, 2, 0},
      {"no chain", 1, {0, 0}, {}, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    aem::GivenWell_c* w = Well(c.wellLayer, c.at);
    ASSERT_EQ(Join(w, c.chain), std::vector<int>(c.chain.size(), 1));
    values_.PutILayer(c.layer);
    values_.PutBoundary(c.boundary);
    auto selection = [&] {
      std::vector<int> selected;
      for (aem::Warel_c* e = w->FirstWarel(); e != nullptr; e = e->Next())
        if (Container().IsSelected(e)) selected.push_back(e->Boundary());
      return selected;
    };
    w->Select();
    EXPECT_TRUE(Container().IsSelected(w));
    EXPECT_EQ(selection(), c.selected != 0 ? std::vector<int>{c.selected} : std::vector<int>{});
    EXPECT_EQ(Container().IsSelected(Sq()), c.selected != 0);
    w->Deselect();
    EXPECT_FALSE(Container().IsSelected(w));
    EXPECT_TRUE(selection().empty());
    EXPECT_FALSE(Container().IsSelected(Sq()));
    aem::DeleteGivenWell(Container(), w);
  }
}

// A right click on a given well of the current layer toggles the well; as
// it turns the well off it also toggles the element of the chain on the
// current boundary. On another layer the click toggles that element alone,
// and answers nothing when there is none there or the well has no chain.
TEST_F(WarelsTest, TheHighlightToggleReachesTheChain) {
  TypedAquitards();
  aem::GivenWell_c* w = Well(1, {0, 0});
  ASSERT_EQ(Join(w, {1, 2, 3}), (std::vector<int>{1, 1, 1}));
  aem::GivenWell_c* bare = Well(2, {50, 0});
  struct Click {
    const char* name;
    Point2d at;
    int layer, boundary;  // the current layer and boundary
    int answer;
    bool wellHighlighted;
    std::vector<int> highlighted;  // the boundaries of the highlighted elements
  };
  // Each click starts from what the clicks before left.
  const Click clicks[] = {
      {"on", {0, 0}, 1, 1, 1, true, {}},
      {"off, with the element", {0, 0}, 1, 1, 1, false, {1}},
      {"on, the element kept", {0, 0}, 1, 1, 1, true, {1}},
      {"off, the element too", {0, 0}, 1, 1, 1, false, {}},
      {"another layer: the element there", {0, 0}, 2, 3, 1, false, {3}},
      {"another layer: the element off", {0, 0}, 2, 3, 1, false, {}},
      {"another layer without an element there", {0, 0}, 3, 4, 0, false, {}},
      {"another layer and no chain", {50, 0}, 1, 1, 0, false, {}},
  };
  const auto& list = aem::Wells(Container()).given.highlighted;
  for (const Click& k : clicks) {
    SCOPED_TRACE(k.name);
    values_.PutILayer(k.layer);
    values_.PutBoundary(k.boundary);
    EXPECT_EQ(aem::ToggleWellHighlightAt(Container(), k.at, 1.0), k.answer);
    EXPECT_EQ(w->IsHighlighted() != 0, k.wellHighlighted);
    EXPECT_EQ(list.Count(), k.wellHighlighted ? 1 : 0);
    std::vector<int> highlighted;
    for (aem::Warel_c* e = w->FirstWarel(); e != nullptr; e = e->Next())
      if (e->IsHighlighted() != 0) highlighted.push_back(e->Boundary());
    EXPECT_EQ(highlighted, k.highlighted);
    EXPECT_EQ(bare->IsHighlighted(), 0);
    EXPECT_EQ(w->AnyWarelHighlighted(), !k.highlighted.empty());
  }
}

// The top element of a semi-confined system on boundary 2 (the top of
// layer 2) is sent with the resistance of that boundary (none here: the
// system is confined and the top element leaks through bed 1), and every
// element with the engine's number of its polygon, which counts only the
// polygons that are not AREL polygons.
TEST_F(WarelsTest, EachElementIsSentWithItsOwnBoundaryAndItsPolygonsEngineNumber) {
  run(Aquitards() + Lines{"ATAR", "LAYE 2", "TOP", "POLY SQ", "RRES", "0 0 300", "RETU", "ATAR", "POLY SQ", "FHEA",
                          "5 5 50", "RETU"});
  Container().FromNUVEK();
  // An AREL polygon before SQ in the container: the engine does not hold it.
  const std::vector<Point2d> arel = {{300, 300}, {400, 300}, {400, 400}, {300, 400}};
  aem::Polygon_c* a = aem::AddPolygon(Container(), arel.data(), 4, "AREL");
  ASSERT_NE(a, nullptr);
  aem::PolygonStore& s = aem::Polygons(Container());
  std::rotate(s.m_polygons, s.m_polygons + 1, s.m_polygons + 2);
  ASSERT_EQ(aem::PolygonAt(Container(), 0), a);

  aem::GivenWell_c* w = Well(2, {0, 0});
  ASSERT_EQ(Join(w, {2, 3}), (std::vector<int>{1, 1}));
  EXPECT_FALSE(w->FirstWarel()->IsConfined());
  values_.SetChanged(10);
  Container().ToNUVEK();
  // Boundary 2 carries the resistance on the top of layer 2, boundary 3 the
  // leaky bed 2 below it, both on the engine's polygon 1.
  EXPECT_DOUBLE_EQ(nuvek::WARELTAB.resist[1], 300.0);
  EXPECT_DOUBLE_EQ(nuvek::WARELTAB.resist[2], 900.0);
  EXPECT_EQ(nuvek::WARELTAB.bndPoly[1], 1);
  EXPECT_EQ(nuvek::WARELTAB.bndPoly[2], 1);
  EXPECT_EQ(FTRANwanelem(), 1);
}

// A typed system comes back as a chain on the typed well; read back again
// on the aquitard mark alone, the old chain goes (the polygon lists only
// the new elements); a system whose well the shell does not hold is not
// attached, and nothing is left on the polygon for it.
TEST_F(WarelsTest, TheReadBackReplacesTheOldChains) {
  const Lines system = {"WELL", "LAYE 1", "GIVE", "0 0 100 0.3", "RETU", "WARE", "LAYE 1", "POLY SQ", "WELL", "0 0 100 0.3",
                        "RESI AUTO", "BOUN 1", "BOUN 2", "BOUN 3", "RETU", "RETU"};
  run(Aquitards() + system);
  Container().FromNUVEK();
  const auto& given = aem::Wells(Container()).given.all;
  ASSERT_EQ(given.Count(), 1);
  EXPECT_EQ(Boundaries(given[0]), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(given[0]->FirstWarel()->Polygon(), Sq());
  EXPECT_EQ(Sq()->NumElements(), 4 + 3);
  EXPECT_EQ(Container().Count(aem::Part::Warels), 3);

  for (int round = 0; round < 2; ++round) {
    int on = -1;
    FTRANatsetcur(&on);
    Container().FromNUVEK();
    EXPECT_EQ(Boundaries(given[0]), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Sq()->NumElements(), 4 + 3);
  }

  // The shell loses the well (the engine keeps its system): the system
  // finds no well and leaves nothing behind.
  aem::DeleteGivenWell(Container(), given[0]);
  EXPECT_EQ(Sq()->NumElements(), 4);
  int on = -1;
  FTRANwasetlayer(&on);
  Container().FromNUVEK();
  EXPECT_EQ(Container().Count(aem::Part::Warels), 0);
  EXPECT_EQ(Sq()->NumElements(), 4);
}

// The block of a layer: the well's head lines, every element's polygon and
// boundary, the chain's and the block's returns; nothing for another layer.
TEST_F(WarelsTest, TheWarelBlock) {
  TypedAquitards();
  aem::GivenWell_c* w = Well(1, {0, 0});
  ASSERT_EQ(Join(w, {1, 2}), (std::vector<int>{1, 1}));
  const int label = 7;
  w->PutLabelNumber(&label);
  const auto lines = Written([&](std::FILE* f) { aem::WriteWarels(Container(), f, 1); });
  const auto well = Written([&](std::FILE* f) { w->Write(f); });
  ASSERT_EQ(well.size(), 1u);
  EXPECT_EQ(lines, (std::vector<std::string>{"warel\n", "  layer 1\n", "  polygon SQ\n", "  well\n", well[0],
                                             "    polygon SQ\n", "    boundary 1\n", "    polygon SQ\n",
                                             "    boundary 2\n", "    return\n", "  return\n"}));
  EXPECT_TRUE(Written([&](std::FILE* f) { aem::WriteWarels(Container(), f, 2); }).empty());
  EXPECT_EQ(aem::NumWarels(Container()), 2);
  EXPECT_EQ(aem::NumWarelSystems(Container(), false), 1);
}

// Sent from the shell, the typed model's system solves as the same model
// typed into the driver.
TEST_F(WarelsTest, RoundTripAgainstTheDriver) {
  const Lines system = {"WELL", "LAYE 1", "GIVE", "0 0 100 0.3", "RETU", "WARE", "LAYE 1", "POLY SQ", "WELL", "0 0 100 0.3",
                        "RESI AUTO", "BOUN 1", "BOUN 2", "RETU", "RETU"};
  run(Aquitards() + system);
  Container().FromNUVEK();
  ASSERT_EQ(Container().Count(aem::Part::Warels), 2);
  for (int kind = 2; kind <= 10; ++kind) values_.SetChanged(kind);
  Container().ToNUVEK();
  const std::vector<Point2d> at = {{50, 50}, {0, 150}, {-300, 20}};
  const Lines checks = {"LAYE 2", "HEAD 50 50", "LAYE 3", "HEAD 0 150"};
  model_test::ExpectSameAccount(run(model_test::Account(at, checks)), Aquitards() + system, at, checks);
}

}  // namespace
