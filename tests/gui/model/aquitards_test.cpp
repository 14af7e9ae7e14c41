// The aquitard family: the blocks each class writes, the transfer that
// registers a polygon once per type, layer and side, the read-back that
// fills the five lists from the engine and deletes surplus points, the
// limits and their messages, and the round trip against the driver.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "gui/ftran/FortranRoutines.h"
#include "gui/model/Aquitards.h"
#include "gui/model/ModelKey.h"
#include "gui/model/Polygons.h"
#include "tests/gui/model/model_fixture.h"
#include "tests/gui/model/round_trip.h"
#include "tests/gui/model/test_objects.h"

namespace {

using aem::Point2d;
using model_test::ModelTest;
using model_test::Written;
using nuvek_test::operator+;

class AquitardsTest : public ModelTest {
 protected:
  aem::AquitardStore& Store() { return aem::Aquitards(Container()); }
  aem::PolygonBase_c* Square(double x, double y, double size, const std::string& key, bool engine = true) {
    return model_test::AddSquare(Container(), x, y, size, key, engine);
  }
  // The current layer and side, as the layer dialog sets them.
  void Side(int layer, int top) {
    values_.PutILayer(layer);
    values_.PutBoundary(top != 0 ? layer : layer + 1);
  }
  template <class T>
  void Place(T* p, Point2d at, double value, double delta = 0.0) {
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->PutPosition(at));
    p->PutValue(value);
    p->PutDelta(delta);
  }
  // A multi-resistance point, as the engine's read-back makes them.
  aem::ATMRes_c* MRes(aem::PolygonBase_c* polygon, int layer, int top, Point2d at, const std::vector<double>& values,
                      const std::vector<double>& sepHeads) {
    auto& all = Store().mres.all;
    const int i = all.Count();
    EXPECT_EQ(aem::AllocATMRes(Container(), i, i), 1);
    all.PutCount(i + 1);
    aem::ATMRes_c* p = all[i];
    p->PutPolygon(polygon, aem::ModelKey());
    p->PutLayer(layer);
    p->PutSide(top);
    EXPECT_FALSE(p->PutPosition(at));
    p->PutTable(values, sepHeads);
    const int number = 90 + i;
    p->PutLabelNumber(&number);
    return p;
  }
  // A model of two layers in the engine: the aquifers, their reference
  // points and the square SQ in the polygon store and the container.
  void TwoLayers() {
    run(TwoLayerAquifer());
    Square(-50, -50, 100, "SQ");
    Container().FromNUVEK();
  }
  static const nuvek_test::Lines& TwoLayerAquifer() {
    static const nuvek_test::Lines lines = {"AQUI", "LAYE 2",      "PERM 5", "THIC 10", "BASE 0",     "LAYE 1",
                                            "PERM 10", "THIC 10",  "BASE 20", "RETU",   "REFE",       "1000 0 40",
                                            "LAYE 2", "1000 0 40", "RETU"};
    return lines;
  }
};

// The blocks of each class: eight lines for one resistance point; a leaky
// point under its bed with "lkup off"; a table point's rows and its own
// return; nothing for a side without points; the highlighted form writes
// the highlighted points of that side only.
TEST_F(AquitardsTest, TheBlocksOfEachClass) {
  run({"AQUI", "LAYE 2", "RETU"});
  aem::PolygonBase_c* p = Square(0, 0, 100, "P", false);
  aem::PolygonBase_c* q = Square(200, 0, 100, "Q", false);
  Side(2, 1);
  Place(aem::AddATRes(Container(), p), {10, 20}, 1000, 0.5);
  Side(1, 0);
  aem::ATRes_c* bottom = aem::AddATRes(Container(), p);
  Place(bottom, {30, 20}, 500);
  aem::ATLeaky_c* leaky = aem::AddATLeaky(Container(), p);
  Place(leaky, {50, 50}, 800);
  MRes(q, 1, 0, {260, 60}, {100, 200, 300}, {1, 2, 3});
  Side(1, 1);
  aem::ATRes_c* top = aem::AddATRes(Container(), q);
  Place(top, {250, 20}, 700);
  top->ToggleHighlight();
  bottom->ToggleHighlight();

  struct Case {
    const char* name;
    std::function<void(std::FILE*)> write;
    std::vector<std::string> lines;
  };
  auto& c = Container();
  const Case cases[] = {
      {"one resistance point on the top of layer 2", [&](std::FILE* f) { aem::WriteATRes(c, f, 2, 1, false); },
       {"atard\n", "  layer 2\n", "  top\n", "  polygon P\n", "  rresistivity\n", "  delta 0.500000\n",
        "  1.0000000000e+01 2.0000000000e+01 1000.000000 [#1]\n", "  return\n"}},
      {"no point on the bottom of layer 2", [&](std::FILE* f) { aem::WriteATRes(c, f, 2, 0, false); }, {}},
      {"the bottom of layer 1: polygons in container order", [&](std::FILE* f) { aem::WriteATRes(c, f, 1, 0, false); },
       {"atard\n", "  layer 1\n", "  bottom\n", "  polygon P\n", "  rresistivity\n", "  delta 0.000000\n",
        "  3.0000000000e+01 2.0000000000e+01 500.000000 [#2]\n", "  return\n"}},
      {"a leaky point under its bed", [&](std::FILE* f) { aem::WriteATLeaky(c, f, 1, false); },
       {"atard\n", "  layer 1\n", "  lkup off\n", "  polygon P\n", "  lresistivity\n", "  delta 0.000000\n",
        "  5.0000000000e+01 5.0000000000e+01 800.000000 [#3]\n", "  return\n"}},
      {"three rows and the point's own return", [&](std::FILE* f) { aem::WriteATMRes(c, f, 1, 0, false); },
       {"atard\n", "  layer 1\n", "  bottom\n", "  polygon Q\n", "  mresistivity\n", "  delta 0.000000\n",
        "  2.600000000000000e+02 6.000000000000000e+01 [#90]\n", "  100.000000 1.000000 \n",
        "  200.000000 2.000000 \n", "  300.000000 3.000000 \n", "  return\n", "  return\n"}},
      {"highlighted, top of layer 1: not the bottom's point", [&](std::FILE* f) {
         aem::WriteATRes(c, f, 1, 1, true);
       },
       {"atard\n", "  layer 1\n", "  top\n", "  polygon Q\n", "  rresistivity\n", "  delta 0.000000\n",
        "  2.5000000000e+02 2.0000000000e+01 700.000000 [#4]\n", "  return\n"}},
      {"no highlighted point on layer 2", [&](std::FILE* f) { aem::WriteATRes(c, f, 2, 1, true); }, {}},
  };
  for (const Case& k : cases) EXPECT_EQ(Written(k.write), k.lines) << k.name;
  EXPECT_EQ(leaky->Layer(), 1);
  EXPECT_EQ(leaky->IsTop(), 0);
}

// The bed has one home, the point's layer: added with the bottom of
// layer 1 current a leaky point lies on bed 1, with the bottom of layer 2
// on bed 2; it is on the current lists of both sides of its bed.
TEST_F(AquitardsTest, ALeakyPointLiesOnTheBedOfTheCurrentSide) {
  run({"AQUI", "LAYE 3", "RETU"});
  aem::PolygonBase_c* p = Square(0, 0, 100, "P", false);
  Side(1, 0);
  aem::ATLeaky_c* first = aem::AddATLeaky(Container(), p);
  Side(2, 0);
  aem::ATLeaky_c* second = aem::AddATLeaky(Container(), p);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->Layer(), 1);
  EXPECT_EQ(second->Layer(), 2);
  EXPECT_EQ(Written([&](std::FILE* f) { aem::WriteATLeaky(Container(), f, 2, false); }).size(), 8u);
  struct Case {
    int layer, top;
    bool firstOn, secondOn;
  } cases[] = {{1, 0, true, false}, {2, 1, true, false}, {2, 0, false, true}, {3, 1, false, true}, {1, 1, false, false}};
  for (const Case& k : cases) {
    EXPECT_EQ(first->IsOnLayer(k.layer, k.top), k.firstOn) << k.layer << k.top;
    EXPECT_EQ(second->IsOnLayer(k.layer, k.top), k.secondOn) << k.layer << k.top;
  }
}

// Two resistance points of one polygon on the top and the bottom of layer
// 1 register the polygon twice; a third on the top shares the first
// registration; a head point on the top registers it again.
TEST_F(AquitardsTest, APolygonIsRegisteredOncePerTypeLayerAndSide) {
  run(model_test::BaseAquifer());
  aem::PolygonBase_c* sq = Square(-50, -50, 100, "SQ");
  Side(1, 1);
  aem::ATRes_c* a = aem::AddATRes(Container(), sq);
  Place(a, {0, 0}, 100);
  aem::ATHead_c* h = aem::AddATHead(Container(), sq);
  Place(h, {5, 5}, 30);
  Side(1, 0);
  aem::ATRes_c* b = aem::AddATRes(Container(), sq);
  Place(b, {10, 0}, 200);
  Side(1, 1);
  aem::ATRes_c* c = aem::AddATRes(Container(), sq);
  Place(c, {20, 0}, 300);
  values_.SetChanged(5);
  Container().ToNUVEK();
  EXPECT_EQ(a->ZoneIndex(), 1);
  EXPECT_EQ(c->ZoneIndex(), 1);
  EXPECT_EQ(b->ZoneIndex(), 2);
  EXPECT_EQ(h->ZoneIndex(), 3);
  EXPECT_EQ(FTRANatnrres(), 3);
  EXPECT_EQ(FTRANatnfhea(), 1);
  EXPECT_FALSE(values_.Changed(5));
  EXPECT_FALSE(FTRANatgetcur());
}

// The limits: the engine's 1000 points in all (the table points count,
// since the engine keeps them too), and the lists' slots.
TEST_F(AquitardsTest, TheLimitsAndTheirMessages) {
  aem::PolygonBase_c* p = Square(0, 0, 100, "P", false);
  // The list grows to n points.
  auto fill = [&](auto& all, int n) {
    for (int i = all.Count(); i < n; ++i) all.Append(new std::remove_pointer_t<decltype(all[0])>);
  };
  const std::string tooMany = "Error: The maximum number of Aquitard elements is 1000.";
  fill(Store().res.all, 998);
  fill(Store().mres.all, 1);
  EXPECT_EQ(aem::CheckATLimit(Container(), "Resistance AT", nullptr, 1), 1);
  fill(Store().mres.all, 2);
  EXPECT_EQ(aem::CheckATLimit(Container(), "Resistance AT", nullptr, 1), 0);
  ASSERT_EQ(view_.messages.size(), 1u);
  EXPECT_EQ(view_.messages.back(), tooMany);
  EXPECT_EQ(aem::AddATRes(Container(), p), nullptr);
  EXPECT_EQ(Store().res.all.Count(), 998);
  EXPECT_EQ(aem::CheckATLimit(Container(), "Resistance AT", nullptr, 0), 1);

  // The lists beyond their slots: nothing is made.
  EXPECT_EQ(aem::AllocATHead(Container(), 0, 4001 - 1000), 0);
  EXPECT_EQ(Store().head.all.Slot(0), nullptr);

}

TEST_F(AquitardsTest, ThreeHundredRegistrationsAreTheMost) {
  aem::PolygonBase_c* p = Square(0, 0, 100, "P", false);
  Side(1, 1);
  for (int i = 0; i < 300; ++i) {
    aem::ATRes_c* r = aem::AddATRes(Container(), p);
    ASSERT_NE(r, nullptr) << i;
    r->PutLayer(i + 1);
  }
  // The current layer and side (layer 1, top) has its registration: a
  // point may join it; a head point would need a 301st.
  EXPECT_EQ(aem::CheckATLimit(Container(), "Resistance AT", p, 1), 1);
  EXPECT_EQ(aem::CheckATLimit(Container(), "Head AT", p, 1), 0);
  EXPECT_EQ(view_.messages.back(),
            "Error: The maximum number of polygons that can be associated with Aquitard elements is 300.");
  EXPECT_EQ(aem::AddATHead(Container(), p), nullptr);
  EXPECT_EQ(Store().head.all.Count(), 0);
}

// Removing the last point of a full list leaves the other lists alone.
TEST_F(AquitardsTest, RemovingTheLastPointOfAList) {
  aem::PolygonBase_c* p = Square(0, 0, 100, "P", false);
  Side(1, 1);
  aem::ATHead_c* h = aem::AddATHead(Container(), p);
  aem::ATRes_c* r1 = aem::AddATRes(Container(), p);
  aem::ATRes_c* r2 = aem::AddATRes(Container(), p);
  r2->ToggleHighlight();
  Store().res.highlighted.Append(r2);
  EXPECT_EQ(aem::RemoveATRes(Container(), r2), 2);
  EXPECT_EQ(Store().res.all.Count(), 1);
  EXPECT_EQ(Store().res.all.Slot(1), nullptr);
  EXPECT_EQ(Store().res.layer.Count(), 1);
  EXPECT_EQ(Store().res.highlighted.Count(), 0);
  EXPECT_EQ(Store().res.all[0], r1);
  EXPECT_EQ(Store().head.all[0], h);
  EXPECT_EQ(Store().head.layer.Count(), 1);
  delete r2;
}

// A typed command's points of all five classes come back as objects on
// their polygon, layer and side with their values, labels and rows; a
// second read-back of fewer points deletes the surplus and forgets the
// highlights; new points are numbered after all classes.
TEST_F(AquitardsTest, TheReadBackFillsTheFiveLists) {
  TwoLayers();
  aem::PolygonBase_c* sq = aem::PolygonOfEngineNumber(Container(), 1);
  // The return of a point list leaves the command.
  run({"ATAR", "DELT 0.5", "LAYE 2", "TOP", "POLY SQ", "RRES", "10 20 1000 [R1]", "RETU",           //
       "ATAR", "BOTT", "POLY SQ", "FHEA", "-10 5 33", "RETU",                                       //
       "ATAR", "LAYE 1", "LKUP OFF", "POLY SQ", "LRES", "0 30 800", "RETU",                         //
       "ATAR", "TOP", "POLY SQ", "MRES", "40 40 [M1]", "100 1", "200 2", "RETU", "RETU",            //
       "ATAR", "POLY SQ", "MFHE", "-40 40", "25 3", "RETU", "RETU"});
  Container().FromNUVEK();
  const aem::AquitardStore& s = Store();
  ASSERT_EQ(s.res.all.Count(), 1);
  ASSERT_EQ(s.head.all.Count(), 1);
  ASSERT_EQ(s.leaky.all.Count(), 1);
  ASSERT_EQ(s.mres.all.Count(), 1);
  ASSERT_EQ(s.mhead.all.Count(), 1);
  EXPECT_EQ(s.m_numAquitards, 5);
  const aem::ATRes_c* r = s.res.all[0];
  EXPECT_EQ(r->Polygon(), sq);
  EXPECT_EQ(r->Layer(), 2);
  EXPECT_EQ(r->IsTop(), 1);
  EXPECT_EQ(r->Position(), Point2d(10, 20));
  EXPECT_DOUBLE_EQ(r->Value(), 1000);
  EXPECT_EQ(r->Delta(), static_cast<double>(0.5f));
  EXPECT_EQ(r->Label(), "R1");
  EXPECT_EQ(s.head.all[0]->Layer(), 2);
  EXPECT_EQ(s.head.all[0]->IsTop(), 0);
  EXPECT_DOUBLE_EQ(s.head.all[0]->Value(), 33);
  EXPECT_EQ(s.leaky.all[0]->Layer(), 1);
  EXPECT_EQ(s.leaky.all[0]->IsTop(), 0);
  EXPECT_DOUBLE_EQ(s.leaky.all[0]->Value(), 800);
  EXPECT_EQ(s.mres.all[0]->Layer(), 1);
  EXPECT_EQ(s.mres.all[0]->IsTop(), 1);
  EXPECT_EQ(s.mres.all[0]->Values(), (std::vector<double>{100, 200}));
  EXPECT_EQ(s.mres.all[0]->SepHeads(), (std::vector<double>{1, 2}));
  EXPECT_EQ(s.mhead.all[0]->Values(), (std::vector<double>{25}));
  EXPECT_FALSE(Container().EngineDataChanged());

  // Written and typed again, the blocks give the same points.
  const auto blocks = Written([&](std::FILE* f) {
    for (int layer = 1; layer <= 2; ++layer) aem::AquitardsPart().writeBlocks(Container(), f, layer, false);
  });
  run({"ATAR", "RESE", "YES", "RETU"});
  run(model_test::Typed(blocks));
  Container().FromNUVEK();
  ASSERT_EQ(Store().res.all.Count(), 1);
  EXPECT_EQ(Store().res.all[0]->Label(), "R1");
  EXPECT_EQ(Store().res.all[0]->Delta(), static_cast<double>(0.5f));
  EXPECT_EQ(Store().leaky.all[0]->Layer(), 1);
  EXPECT_EQ(Store().mres.all[0]->Values(), (std::vector<double>{100, 200}));
  EXPECT_EQ(Store().mhead.all[0]->Position(), Point2d(-40, 40));

  Store().res.all[0]->ToggleHighlight();
  Store().res.highlighted.Append(Store().res.all[0]);
  run({"ATAR", "RESE", "YES", "LAYE 1", "TOP", "POLY SQ", "RRES", "1 1 10", "2 2 20", "RETU"});
  Container().FromNUVEK();
  EXPECT_EQ(Store().res.all.Count(), 2);
  EXPECT_EQ(Store().head.all.Count(), 0);
  EXPECT_EQ(Store().leaky.all.Count(), 0);
  EXPECT_EQ(Store().mres.all.Count(), 0);
  EXPECT_EQ(Store().mhead.all.Slot(0), nullptr);
  EXPECT_EQ(Store().res.highlighted.Count(), 0);
  EXPECT_EQ(Store().res.all[0]->IsHighlighted(), 0);
  Side(1, 1);
  EXPECT_EQ(Store().res.layer.Count(), 2);
  EXPECT_EQ(aem::AddATRes(Container(), sq)->Label(), "#3");
}

// Points added as the tool adds them on three sides of a two-layer model,
// sent and fitted, give the engine's tables and its interpolated values of
// the same points typed into the driver; an ATAR command's points come
// back as objects equal to what it entered.
TEST_F(AquitardsTest, RoundTripAgainstTheDriver) {
  TwoLayers();
  aem::PolygonBase_c* sq = aem::PolygonOfEngineNumber(Container(), 1);
  view_.settings.defaultDelta = 0.25f;
  Side(1, 1);
  Place(aem::AddATRes(Container(), sq), {-20, 0}, 1000, 0.25);
  Place(aem::AddATRes(Container(), sq), {20, 10}, 3000, 0.25);
  Place(aem::AddATHead(Container(), sq), {0, -30}, 35, 0.25);
  Side(1, 0);
  Place(aem::AddATLeaky(Container(), sq), {10, 10}, 600, 0.25);
  Place(aem::AddATLeaky(Container(), sq), {-10, -20}, 900, 0.25);
  values_.SetChanged(5);
  Container().ToNUVEK();
  const nuvek_test::Lines well = {"WELL", "GIVE", "200 0 100 0.1", "RETU"};
  const std::vector<Point2d> at = {{0, 0}, {30, 30}, {-45, 10}};
  const nuvek_test::Lines checks = {"LAYE 1", "TOP", "RRES 0 0", "RRES 30 30", "BOTT", "LRES 0 0", "LRES 30 30"};
  const auto shell = run(well + model_test::Account(at, checks));
  const nuvek_test::Lines typed = TwoLayerAquifer() +
                                  nuvek_test::Lines{"POLY", "INPU SQ", "-50 -50", "50 -50", "50 50", "-50 50", "RETU",
                                                    "ATAR", "DELT 0.25", "LAYE 1", "TOP", "POLY SQ", "RRES",
                                                    "-20 0 1000 [#1]", "20 10 3000 [#2]", "RETU", "ATAR", "POLY SQ",
                                                    "FHEA", "0 -30 35 [#3]", "RETU", "ATAR", "LKUP OFF", "POLY SQ",
                                                    "LRES", "10 10 600 [#4]", "-10 -20 900 [#5]", "RETU"};
  model_test::ExpectSameAccount(shell, typed + well, at, checks);

  run({"ATAR", "LAYE 2", "BOTT", "POLY SQ", "FHEA", "5 5 12 [NEW]", "RETU"});
  Container().FromNUVEK();
  ASSERT_EQ(Store().head.all.Count(), 2);
  const aem::ATHead_c* h = Store().head.all[1];
  EXPECT_EQ(h->Label(), "NEW");
  EXPECT_EQ(h->Layer(), 2);
  EXPECT_EQ(h->IsTop(), 0);
  EXPECT_EQ(h->Position(), Point2d(5, 5));
  EXPECT_DOUBLE_EQ(h->Value(), 12);
  EXPECT_EQ(h->Polygon(), sq);
  EXPECT_EQ(Store().leaky.all.Count(), 2);
  EXPECT_EQ(Store().m_numAquitards, 6);
}

}  // namespace
