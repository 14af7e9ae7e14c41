// The model container with the well family: the transfers to and from the
// engine with their echo lines and the engine's marks, the selection list,
// the user's selection, the current-layer lists, the limits, drawing, the
// edit tool's passes and the wells' model-file blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "gui/ftran/FortranRoutines.h"
#include "gui/model/Wells.h"
#include "tests/gui/model/model_fixture.h"
#include "tests/gui/model/test_objects.h"

namespace {

using aem::GraphicsWindow;
using aem::Point2d;
using model_test::ModelTest;
using model_test::Written;
using model_test::WrapperLog;

class WellsTest : public ModelTest {
 protected:
  aem::WellStore& Store() { return aem::Wells(Container()); }
  aem::GivenWell_c* Given(Point2d at, double strength = 1.0, int layer = 1) {
    aem::GivenWell_c* w = aem::AddGivenWell(Container());
    EXPECT_FALSE(w->PutPosition(at));
    EXPECT_FALSE(w->PutStrength(strength));
    w->PutLayer(layer);
    return w;
  }
  aem::HeadWell_c* Head(Point2d at, double head = 10.0, int layer = 1) {
    aem::HeadWell_c* w = aem::AddHeadWell(Container());
    EXPECT_FALSE(w->PutPosition(at));
    EXPECT_FALSE(w->PutHead(head));
    w->PutLayer(layer);
    return w;
  }
  aem::TheissWell_c* Theiss(Point2d at, int layer = 1) {
    auto* w = new aem::TheissWell_c;
    EXPECT_FALSE(w->PutPosition(at));
    w->PutLayer(layer);
    w->PutValues(2.0, 0.2, 1.0);
    Store().theiss.all.Append(w);
    return w;
  }
  aem::MWell_c* Multi(Point2d at, int layer, int layers) {
    auto* w = new aem::MWell_c;
    EXPECT_FALSE(w->PutPosition(at));
    w->PutLayer(layer);
    w->PutNumLayers(layers);
    EXPECT_FALSE(w->PutStrength(5.0));
    Store().multi.all.Append(w);
    return w;
  }
  std::vector<std::string> ToNUVEK() {
    return Stdout([&] { Container().ToNUVEK(); });
  }
  std::vector<std::string> FromNUVEK() {
    return Stdout([&] { Container().FromNUVEK(); });
  }
};

// ---------------------------------------------------------------------------
// To the engine
// ---------------------------------------------------------------------------

// With only the well flag raised only the wells are sent: the solution is
// reset, the engine's well table cleared, every well sent in the kinds'
// order (given, head, Theiss, multi-aquifer) but the one under edit, and
// the engine's well mark set to 0.
TEST_F(WellsTest, OnlyTheRaisedFamilyIsSent) {
  run({"aqui", "laye 2", "retu"});
  Given({1, 2});
  aem::GivenWell_c* edited = Given({9, 9});
  Head({3, 4});
  Theiss({5, 6});
  Multi({7, 8}, 1, 2);
  Container().Select(edited);
  values_.SetChanged(3);
  WrapperLog().clear();
  EXPECT_EQ(ToNUVEK(), std::vector<std::string>{"# T1 arrays->ToNUVEK()"});
  EXPECT_EQ(WrapperLog(), (std::vector<std::string>{"svresetall", "wlclear", "wladdwell 1 1 1 1 2",
                                                    "wladdwell 1 1 2 3 4", "wladdtwell 1 5 6", "wladdwell 1 2 5 7 8",
                                                    "wlsetcur 0"}));
  EXPECT_FALSE(values_.HasChanges());
  EXPECT_EQ(FTRANwlngiven(), 1);
  EXPECT_EQ(FTRANwlnhead(), 1);
  EXPECT_EQ(FTRANwlntrans(), 1);
  EXPECT_EQ(FTRANwlnmulti(), 1);
  for (int i = 0; i < Store().given.all.Count(); ++i)
    EXPECT_EQ(Store().given.all[i]->UpdateFlag(), Store().given.all[i] == edited ? 1 : 0);
  // The transfers are counted.
  EXPECT_EQ(ToNUVEK(), std::vector<std::string>{"# T2 arrays->ToNUVEK()"});
  EXPECT_EQ(Container().ToCount(), 2u);
}

// A changed polygon raises the flags of the families built on polygons:
// each is sent in its order. The families still to come lower their flags
// without touching the engine, which keeps what the console gave it; the
// aquitards and the aquifers (which announce their transfer) each reset
// the solution.
TEST_F(WellsTest, APolygonChangeRunsTheSequenceAndKeepsTheEnginesData) {
  run({"well", "give", "1 1 5", "retu"});
  values_.SetChanged(2);
  WrapperLog().clear();
  EXPECT_EQ(ToNUVEK(), (std::vector<std::string>{"# T1 arrays->ToNUVEK()", "     arrays->PutAquifers()"}));
  // The polygons and the families on them are sent again; the wells are not.
  const std::vector<std::string>& log = WrapperLog();
  for (const std::string& line : log) EXPECT_EQ(line.rfind("wl", 0), std::string::npos) << line;
  EXPECT_NE(std::find(log.begin(), log.end(), "svresetall"), log.end());
  EXPECT_FALSE(values_.HasChanges());
  EXPECT_EQ(FTRANwlngiven(), 1);
}

TEST_F(WellsTest, NoTransferFromAFrameInsideAnEngineCall) {
  Given({1, 2});
  values_.SetChanged(3);
  FTRANwlsetcur(std::vector<int>{1}.data());
  view_.blocked = true;
  EXPECT_TRUE(ToNUVEK().empty());
  EXPECT_TRUE(FromNUVEK().empty());
  EXPECT_TRUE(values_.Changed(3));
  EXPECT_TRUE(Container().EngineDataChanged());
  view_.blocked = false;
  EXPECT_EQ(ToNUVEK(), std::vector<std::string>{"# T1 arrays->ToNUVEK()"});
}

TEST_F(WellsTest, TheTraceModuleIsLeftBeforeASend) {
  view_.trace = true;
  ToNUVEK();
  EXPECT_EQ(view_.traceExits, 1);
}

// ---------------------------------------------------------------------------
// From the engine
// ---------------------------------------------------------------------------

// After a WELL command the container holds what the command entered, and
// every module's mark is 0 afterwards.
TEST_F(WellsTest, ReadBackAfterAWellCommand) {
  run({"aqui", "laye 2", "retu", "laye 1", "well", "give", "1 2 3 0.5 [a]", "head", "4 5 6 0.2 [b]", "laye 2",
       "give", "7 8 -1 0.3", "retu"});
  ASSERT_TRUE(Container().EngineDataChanged());
  EXPECT_EQ(FromNUVEK(), std::vector<std::string>{"# F1 arrays->FromNUVEK()"});
  EXPECT_FALSE(Container().EngineDataChanged());
  const aem::WellStore& s = Store();
  ASSERT_EQ(s.given.all.Count(), 2);
  ASSERT_EQ(s.head.all.Count(), 1);
  EXPECT_EQ(s.m_numWells, 3);
  struct Expected {
    const aem::Well_c* well;
    int layer;
    Point2d at;
    double value, radius;
    const char* label;
  };
  const Expected expected[] = {{s.given.all[0], 1, {1, 2}, 3, 0.5, "[a]"},
                               {s.given.all[1], 2, {7, 8}, -1, 0.3, ""},
                               {s.head.all[0], 1, {4, 5}, 6, 0.2, "[b]"}};
  for (const Expected& e : expected) {
    EXPECT_EQ(e.well->Layer(), e.layer) << e.label;
    EXPECT_EQ(e.well->Position(), e.at) << e.label;
    EXPECT_NEAR(e.well->Radius(), e.radius, 1e-6) << e.label;
    EXPECT_STREQ(e.well->BracketedLabel(), e.label) << e.label;
    EXPECT_EQ(e.well->UpdateFlag(), 0) << e.label;
  }
  EXPECT_DOUBLE_EQ(s.given.all[0]->Strength(), 3.0);
  EXPECT_DOUBLE_EQ(s.head.all[0]->Head(), 6.0);
  // The current-layer lists are built for layer 2, where the command ended.
  EXPECT_EQ(s.given.layer.Count(), 1);
  EXPECT_EQ(s.given.layer[0], s.given.all[1]);
  EXPECT_EQ(s.head.layer.Count(), 0);
}

// Fewer wells in the engine than in the shell: the surplus objects are
// deleted (and forgotten by the view's dialogs and tools).
TEST_F(WellsTest, AShorterReadBackDeletesTheSurplus) {
  Given({1, 1});
  Given({2, 2});
  aem::HeadWell_c* head = Head({3, 3});
  Store().given.all[1]->ToggleHighlight();
  Store().given.highlighted.Append(Store().given.all[1]);
  values_.SetChanged(3);
  ToNUVEK();
  run({"well", "rese", "yes", "give", "5 5 1", "retu"});
  ASSERT_EQ(FTRANwlngiven(), 1);
  const aem::GivenWell_c* kept = Store().given.all[0];
  FromNUVEK();
  EXPECT_EQ(Store().given.all.Count(), 1);
  EXPECT_EQ(Store().given.all[0], kept);
  EXPECT_EQ(Store().given.all[0]->Position(), Point2d(5, 5));
  EXPECT_EQ(Store().head.all.Count(), 0);
  EXPECT_EQ(Store().given.highlighted.Count(), 0);
  EXPECT_EQ(Store().given.all[0]->IsHighlighted(), 0);
  std::set<const aem::AEMObject_c*> forgotten(view_.forgotten.begin(), view_.forgotten.end());
  EXPECT_EQ(forgotten.count(head), 1u);
}

// After a read-back, each rule whose engine marks are set clears its
// marks and lowers the changed flags it stands for.
TEST_F(ModelTest, TheEnginesMarksAndTheFlagsTheyLower) {
  struct Case {
    const char* mark;
    void (*set)();
    std::vector<int> lowered;
  };
  static int one = 1;
  // The engine's set-up leaves marks of its own: they go first.
  Stdout([&] { Container().FromNUVEK(); });
  ASSERT_FALSE(Container().EngineDataChanged());
  const Case cases[] = {
      {"wells", [] { FTRANwlsetcur(&one); }, {3, 10}},
      {"aquitards", [] { FTRANatsetcur(&one); }, {4, 5, 10}},
      {"polygons", [] { FTRANbnsetcurrent(&one); }, {2, 4, 5, 8, 10}},
      {"aquifers", [] { FTRANaqsetcurrent(&one); }, {7, 8}},
      {"reference", [] { FTRANputrflayer(&one); }, {8}},
      {"doublets", [] { FTRANdbsetlayer(&one); }, {7}},
      {"curvilinear", [] { FTRANcusetlayer(&one); }, {6}},
      {"string links", [] { FTRANcusetstrlink(&one); }, {6}},
      {"varels", [] { FTRANvasetlayer(&one); }, {4}},
      {"well-area elements", [] { FTRANwasetlayer(&one); }, {10}},
      {"density", [] { FTRANvdsetlayer(&one); }, {9}},
      {"grid", [] { FTRANgrsetstate(&one); }, {}},
  };
  for (const Case& c : cases) {
    for (int k = 2; k <= 10; ++k) values_.SetChanged(k);
    view_.gridRedraw = false;
    c.set();
    ASSERT_TRUE(Container().EngineDataChanged()) << c.mark;
    Stdout([&] { Container().FromNUVEK(); });
    EXPECT_FALSE(Container().EngineDataChanged()) << c.mark;
    std::vector<int> lowered;
    for (int k = 2; k <= 10; ++k)
      if (!values_.Changed(k)) lowered.push_back(k);
    EXPECT_EQ(lowered, c.lowered) << c.mark;
    EXPECT_EQ(view_.gridRedraw, std::string(c.mark) == "grid") << c.mark;
  }
}

// ---------------------------------------------------------------------------
// Selection list and the user's selection
// ---------------------------------------------------------------------------

TEST_F(WellsTest, TheSelectionListHoldsAnObjectOnce) {
  aem::GivenWell_c* a = Given({1, 1});
  aem::GivenWell_c* b = Given({2, 2});
  Container().Select(a);
  Container().Select(a);
  Container().Select(nullptr);
  Container().Select(b);
  EXPECT_EQ(Container().NumSelected(), 2);
  EXPECT_TRUE(a->IsSelected());
  // A deselect of an object not in the list draws nothing.
  aem::GivenWell_c* c = Given({3, 3});
  window_.PutTracePenOverride(2);
  Container().Deselect(c);
  EXPECT_TRUE(window_.Lines(GraphicsWindow::TraceBatch).empty());
  Container().Deselect(a);
  EXPECT_FALSE(window_.Lines(GraphicsWindow::TraceBatch).empty());
  window_.ClearPenWidthOverride2();
  EXPECT_EQ(Container().NumSelected(), 1);
  EXPECT_EQ(Container().Selected(0), b);
  // A deleted object leaves the list.
  aem::DeleteGivenWell(Container(), b);
  EXPECT_EQ(Container().NumSelected(), 0);
}

// "Un-Select All Objects" un-highlights every kind, the Theiss wells too:
// a later "Delete Selected Objects" deletes nothing the user no longer
// sees selected.
TEST_F(WellsTest, UnselectAllLeavesNothingHighlighted) {
  Given({1, 1});
  Head({2, 2});
  Theiss({3, 3});
  aem::MWell_c* multi = Multi({4, 4}, 1, 2);
  Container().BuildLayerLists();
  for (Point2d p : {Point2d(1, 1), Point2d(2, 2), Point2d(3, 3)})
    EXPECT_EQ(aem::ToggleWellHighlightAt(Container(), p, 0.1), 1);
  multi->ToggleHighlight();
  Store().multi.highlighted.Append(multi);
  Container().UnselectAll();
  EXPECT_EQ(Store().given.highlighted.Count() + Store().head.highlighted.Count() +
                Store().theiss.highlighted.Count() + Store().multi.highlighted.Count(),
            0);
  auto none = [](const auto& list) {
    for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list[i]->IsHighlighted(), 0) << list[i]->TypeName();
  };
  none(Store().given.all);
  none(Store().head.all);
  none(Store().theiss.all);
  none(Store().multi.all);
  Container().DeleteSelected();
  EXPECT_EQ(Container().Count(aem::Part::Wells), 4);
}

TEST_F(WellsTest, DeleteSelectedDeletesTheHighlightedWells) {
  Given({1, 1});
  Given({5, 5});
  Head({2, 2});
  Theiss({3, 3});
  Container().BuildLayerLists();
  for (Point2d p : {Point2d(1, 1), Point2d(2, 2), Point2d(3, 3)}) aem::ToggleWellHighlightAt(Container(), p, 0.1);
  values_.ClearChanged(3);
  Container().DeleteSelected();
  EXPECT_EQ(view_.modelUpdates, 1);
  ASSERT_EQ(Container().Count(aem::Part::Wells), 1);
  EXPECT_EQ(Store().given.all[0]->Position(), Point2d(5, 5));
  EXPECT_TRUE(values_.Changed(3));
  EXPECT_EQ(Store().m_numWells, 3);  // deleting leaves the count that numbers labels
}

TEST_F(WellsTest, DeleteObjectFindsTheWellsFamily) {
  aem::HeadWell_c* head = Head({2, 2});
  Given({1, 1});
  EXPECT_TRUE(Container().DeleteObject(head));
  EXPECT_EQ(Store().head.all.Count(), 0);
  model_test::TestGeometry foreign;
  EXPECT_FALSE(Container().DeleteObject(&foreign));
  EXPECT_EQ(Container().Count(aem::Part::Wells), 1);
}

TEST_F(WellsTest, RightClicksHighlightWellsOfTheCurrentLayer) {
  run({"aqui", "laye 2", "retu", "laye 1"});
  aem::GivenWell_c* given = Given({1, 1});
  Given({1, 1}, 1.0, 2);
  aem::MWell_c* multi = Multi({8, 8}, 1, 2);
  Container().BuildLayerLists();
  EXPECT_EQ(aem::ToggleWellHighlightAt(Container(), {1.05, 1}, 0.1), 1);
  EXPECT_EQ(given->IsHighlighted(), 1);
  EXPECT_EQ(Store().given.highlighted.Count(), 1);
  EXPECT_EQ(aem::ToggleWellHighlightAt(Container(), {1.05, 1}, 0.1), 1);
  EXPECT_EQ(given->IsHighlighted(), 0);
  EXPECT_EQ(Store().given.highlighted.Count(), 0);
  // Multi-aquifer wells are not highlighted by clicking; nothing near: 0.
  EXPECT_EQ(aem::ToggleWellHighlightAt(Container(), {8, 8}, 0.1), 0);
  EXPECT_EQ(multi->IsHighlighted(), 0);
  EXPECT_EQ(aem::ToggleWellHighlightAt(Container(), {50, 50}, 0.1), 0);
}

TEST_F(WellsTest, CurrentLayerListsFollowTheLayer) {
  run({"aqui", "laye 3", "retu", "laye 2"});
  Given({1, 1}, 1.0, 1);
  aem::GivenWell_c* second = Given({2, 2}, 1.0, 2);
  Theiss({3, 3}, 1);
  aem::MWell_c* multi = Multi({4, 4}, 1, 2);
  Multi({5, 5}, 3, 1);
  Container().BuildLayerLists();
  const aem::WellStore& s = Store();
  ASSERT_EQ(s.given.layer.Count(), 1);
  EXPECT_EQ(s.given.layer[0], second);
  EXPECT_EQ(s.theiss.layer.Count(), 0);
  ASSERT_EQ(s.multi.layer.Count(), 1);
  EXPECT_EQ(s.multi.layer[0], multi);
  EXPECT_FALSE(multi->IsOnLayer(2, 1));  // its own layer only
}

// 1500 wells in the engine's limit: the next is refused naming 1500; the
// lists' own 2001 slots are named only when the sum reaches them.
TEST_F(WellsTest, TheWellLimits) {
  for (int i = 0; i < 1500; ++i) ASSERT_NE(aem::AddGivenWell(Container()), nullptr);
  EXPECT_EQ(aem::AddHeadWell(Container()), nullptr);
  EXPECT_EQ(view_.messages, std::vector<std::string>{"Error: The maximum number of Wells (1500) has been exceeded."});
  EXPECT_EQ(Container().Count(aem::Part::Wells), 1500);
  for (int i = 0; i < 501; ++i) Store().head.all.Append(new aem::HeadWell_c);
  view_.messages.clear();
  EXPECT_EQ(aem::CheckWellLimit(Container()), 0);
  EXPECT_EQ(view_.messages, std::vector<std::string>{"Error: The maximum number of Wells (2001) has been exceeded."});
}

// A multi-aquifer well takes one engine entry per layer it screens: with a
// three-layer well and 1496 given wells one more well fits (1500 entries),
// the next is refused before it is sent, and the engine holds every well
// the shell keeps.
TEST_F(WellsTest, TheLimitCountsTheEnginesEntriesOfMultiAquiferWells) {
  run({"aqui", "laye 3", "retu"});
  Multi({-1, -1}, 1, 3);
  for (int i = 0; i < 1496; ++i) Given({static_cast<double>(i), 0.0});
  EXPECT_NE(aem::AddGivenWell(Container()), nullptr);
  EXPECT_TRUE(view_.messages.empty());
  EXPECT_FALSE(Store().given.all[Store().given.all.Count() - 1]->PutPosition({-5, -5}));
  EXPECT_EQ(aem::AddGivenWell(Container()), nullptr);
  EXPECT_EQ(view_.messages, std::vector<std::string>{"Error: The maximum number of Wells (1500) has been exceeded."});
  values_.SetChanged(3);
  ToNUVEK();
  EXPECT_EQ(FTRANwlngiven(), 1497);
  EXPECT_EQ(FTRANwlnmulti(), 1);
}

// ---------------------------------------------------------------------------
// Objects held across frames, the edit tool's passes
// ---------------------------------------------------------------------------

TEST_F(WellsTest, AReferenceFindsItsWellOrNothing) {
  Given({1, 1});
  aem::GivenWell_c* b = Given({2, 2});
  aem::HeadWell_c* h = Head({3, 3});
  const aem::ObjectRef rb = Container().RefOf(b), rh = Container().RefOf(h);
  EXPECT_EQ(Container().Resolve(rb), b);
  EXPECT_EQ(Container().Resolve(rh), h);
  aem::DeleteGivenWell(Container(), b);
  EXPECT_EQ(Container().Resolve(rb), nullptr);
  // Another well in the slot is not the one held.
  Given({4, 4});
  EXPECT_EQ(Container().Resolve(rb), nullptr);
  EXPECT_EQ(Container().RefOf(nullptr).part, aem::Part::Count);
}

TEST_F(WellsTest, EditPassesOfTheWells) {
  aem::GivenWell_c* a = Given({1, 1});
  aem::HeadWell_c* b = Head({1.2, 1});
  aem::TheissWell_c* t = Theiss({0.9, 1});
  Container().BuildLayerLists();
  // Nothing highlighted: pass 1 finds nothing; pass 7 opens every well of
  // the current layer near the point.
  aem::PickResult r;
  EXPECT_FALSE(Container().Pick(1, {1, 1}, 0.5, r));
  EXPECT_TRUE(r.opened.empty());
  EXPECT_FALSE(Container().Pick(7, {1, 1}, 0.5, r));
  EXPECT_EQ(r.opened, (std::vector<aem::AEMObject_c*>{a, b, t}));
  // A highlighted well stops the pick in pass 1, alone.
  aem::ToggleWellHighlightAt(Container(), {1.2, 1}, 0.05);
  aem::PickResult h;
  EXPECT_TRUE(Container().Pick(1, {1, 1}, 0.5, h));
  EXPECT_EQ(h.opened, std::vector<aem::AEMObject_c*>{b});
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

struct Colour {
  int r, g, b;
  bool operator<(const Colour& o) const { return r != o.r ? r < o.r : (g != o.g ? g < o.g : b < o.b); }
  bool operator==(const Colour& o) const { return r == o.r && g == o.g && b == o.b; }
};

// The colours of the frame's lines near a point.
std::set<Colour> ColoursAt(const GraphicsWindow& w, Point2d at, double within) {
  std::set<Colour> c;
  for (const aem::BatchLine& l : w.Lines(GraphicsWindow::FrameBatch))
    if (std::abs(Point2d(l.x0, l.y0) - at) <= within) c.insert({l.color.m_r, l.color.m_g, l.color.m_b});
  return c;
}

TEST_F(WellsTest, WellsAreDrawnInTheirPens) {
  window_.Canvas().Set(-100, -100, 100, 100);
  window_.SetUnitsPerPixel(0.5);
  window_.PutBackground(3);
  Given({10, 10});
  Head({-10, 10});
  Given({10, -10});
  aem::GivenWell_c* selected = Given({-10, -10});
  Container().BuildLayerLists();
  aem::ToggleWellHighlightAt(Container(), {10, -10}, 0.1);
  Container().Select(selected);
  window_.PrepareFrame();
  const Colour green{20, 100, 20}, blue{40, 40, 200}, magenta{255, 0, 255}, red{255, 0, 0};
  EXPECT_EQ(ColoursAt(window_, {10, 10}, 1.5), std::set<Colour>{green});
  EXPECT_EQ(ColoursAt(window_, {-10, 10}, 1.5), std::set<Colour>{blue});
  EXPECT_EQ(ColoursAt(window_, {10, -10}, 1.5), (std::set<Colour>{green, magenta}));
  EXPECT_EQ(ColoursAt(window_, {-10, -10}, 1.5), (std::set<Colour>{green, red}));
  // A square spiral of half-sizes 2, 1.5, 1 and 0.5 pixels: 16 lines, the
  // outermost corner 2 pixels (1 unit) off in x and y.
  std::vector<aem::BatchLine> plain;
  for (const aem::BatchLine& l : window_.Lines(GraphicsWindow::FrameBatch))
    if (std::abs(Point2d(l.x0, l.y0) - Point2d(10, 10)) <= 1.5) plain.push_back(l);
  ASSERT_EQ(plain.size(), 16u);
  EXPECT_FLOAT_EQ(plain[0].x0, 9.0f);
  EXPECT_FLOAT_EQ(plain[0].y0, 9.0f);
  EXPECT_FLOAT_EQ(plain[15].x1, 9.75f);
  // Highlighted objects lie above the model (level 5), selected ones above
  // them (level 6).
  for (const aem::BatchLine& l : window_.Lines(GraphicsWindow::FrameBatch)) {
    const Colour c{l.color.m_r, l.color.m_g, l.color.m_b};
    if (c == magenta) {
      EXPECT_FLOAT_EQ(l.z1, 0.3f);
    }
    if (c == red) {
      EXPECT_FLOAT_EQ(l.z1, 0.4f);
    }
  }
  // On a white background a head well takes pen 18.
  window_.PutBackground(1);
  window_.PrepareFrame();
  EXPECT_EQ(ColoursAt(window_, {-10, 10}, 1.5), (std::set<Colour>{{20, 20, 100}}));
}

TEST_F(WellsTest, ResultsModeDrawsOnlyWhatTheEngineDraws) {
  window_.Canvas().Set(-100, -100, 100, 100);
  Given({10, 10});
  Container().BuildLayerLists();
  view_.results = true;
  window_.PrepareFrame();
  EXPECT_TRUE(ColoursAt(window_, {10, 10}, 3).empty());
}

// ---------------------------------------------------------------------------
// Model-file blocks
// ---------------------------------------------------------------------------

TEST_F(WellsTest, TheWellBlocksOfTheModelFile) {
  aem::GivenWell_c* g = Given({1, 2}, 3);
  EXPECT_FALSE(g->PutRadius(0.5));
  EXPECT_FALSE(g->PutLabel("a"));
  aem::HeadWell_c* h = Head({4, 5}, 6);
  EXPECT_FALSE(h->PutRadius(0.25));
  aem::TheissWell_c* t = Theiss({7, 8});
  EXPECT_FALSE(t->PutLabel("t"));
  aem::MWell_c* m = Multi({9, 10}, 1, 2);
  EXPECT_FALSE(m->PutRadius(0.125));
  struct Case {
    const char* name;
    std::function<void(std::FILE*)> write;
    std::vector<std::string> lines;
  };
  const auto& c = Container();
  const Case cases[] = {
      {"given", [&](std::FILE* f) { aem::WriteGivenWells(c, f, 1, false); },
       {"well\n", "  layer 1\n", "  given\n", "  1.0000000000e+00 2.0000000000e+00 3.00000e+00 0.500000 [a]\n",
        "  return\n"}},
      {"head", [&](std::FILE* f) { aem::WriteHeadWells(c, f, 1, false); },
       {"well\n", "  layer 1\n", "  head\n", "  4.0000000000e+00 5.0000000000e+00 6.000000 0.250000 \n",
        "  return\n"}},
      {"Theiss: a record of two lines", [&](std::FILE* f) { aem::WriteTheissWells(c, f, 1); },
       {"well\n", "  layer 1\n", "  twell\n", "  7.0000000000e+00 8.0000000000e+00  [t]\n",
        " 2.000000e+00 1.000000e-02 1.000000e+00 2.000000e-01\n", "  return\n"}},
      {"multi-aquifer", [&](std::FILE* f) { aem::WriteMultiWells(c, f, 1, false); },
       {"well\n", "  layer 1\n", "  multi 2\n",
        "  9 10 5 0.125 \n",
        "  return\n"}},
      {"a layer without wells", [&](std::FILE* f) { aem::WriteGivenWells(c, f, 2, false); }, {}},
      {"a multi-aquifer well belongs to its own layer", [&](std::FILE* f) { aem::WriteMultiWells(c, f, 2, false); },
       {}},
      {"nothing highlighted", [&](std::FILE* f) { aem::WriteGivenWells(c, f, 1, true); }, {}},
      // The strengths are given under the factor the engine holds, which
      // the block names as the WELL module reads it.
      {"under the factor the engine holds",
       [&](std::FILE* f) {
         run({"well", "fact 0.1", "retu"});
         aem::WriteGivenWells(c, f, 1, false);
       },
       {"well\n", "  layer 1\n", "  fact 0.1\n", "  given\n",
        "  1.0000000000e+00 2.0000000000e+00 3.00000e+00 0.500000 [a]\n", "  return\n"}},
  };
  for (const Case& k : cases) EXPECT_EQ(Written(k.write), k.lines) << k.name;
}

}  // namespace
