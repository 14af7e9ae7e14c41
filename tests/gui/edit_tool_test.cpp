// The edit tool "E" on a model typed with an object of every family that
// has a properties dialog: pressed on an object, it queues exactly that
// object's dialog; a highlighted object wins over the unhighlighted objects
// of other families at the same point; pressed on a well whose well-area
// chain reaches the current boundary, it selects the chain's element there
// and its polygon while the button is held.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gui/GraphicsWindow.h"
#include "gui/PolygonArray.h"
#include "gui/dialogs/DialogManager.h"
#include "gui/dialogs/ShellDialogs.h"
#include "gui/model/Aquifers.h"
#include "gui/model/Aquitards.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/Polygons.h"
#include "gui/model/TypeTable.h"
#include "gui/model/Varels.h"
#include "gui/model/Warels.h"
#include "gui/model/Wells.h"
#include "gui/tools/BasicTools.h"
#include "tests/gui/model/model_access.h"
#include "tests/gui/shell_fixture.h"

namespace edit_tool_test {

using aem::AEMObject_c;
using aem::Code;
using aem::Point2d;
using aem::Type;
using gui_test::ShellTest;
using Lines = std::vector<std::string>;

// Two layers; the zone ZONE with its own conductivity; polygons that carry
// the variable-strength elements (VC holds a single given element, which
// makes it a constant one) and the aquitard points; an area element; wells
// of each kind. Every object lies at least 50 from every other.
const Lines kModel = {
    "aqui", "laye 2", "perm 5", "thic 10", "base 0", "laye 1", "perm 10", "thic 10", "base 20",
    "poly", "inpu ZONE", "200 200", "400 200", "400 400", "200 400", "retu", "perm 300 300 25", "retu",
    "refe", "-2000 0 40", "laye 2", "-2000 0 40", "retu",
    "poly", "inpu BED", "-600 -600", "600 -600", "600 600", "-600 600",
    "inpu VR", "-500 -500", "-400 -500", "-400 -400", "-500 -400",
    "inpu VG", "-500 400", "-400 400", "-400 500", "-500 500",
    "inpu VC", "400 -500", "500 -500", "500 -400", "400 -400",
    "inpu VL", "-300 -500", "-200 -500", "-200 -400", "-300 -400", "retu",
    "atar", "laye 1", "top", "poly BED", "rres", "0 0 900 [R1]", "fhea", "0 50 30 [H1]",
    "lkup off", "poly BED", "lres", "50 0 800 [L1]", "retu",
    "well", "laye 1", "give", "100 -100 200 0.1 [g1]", "head", "-100 150 35 0.2 [h1]",
    "twell", "150 150 [t1]", "50 0.3 0 0.2", "multi 2", "-150 0 300 0.25 [m1]", "retu",
    "vare", "laye 1", "top", "poly VR", "resi", "-450 -450 50 36 1 [r1]",
    "poly VG", "give", "-450 450 0.002 [g1]", "-430 430 0.003 [g2]",
    "poly VC", "give cons", "450 -450 0.002 [gc]",
    "lkup off", "poly VL", "leak", "-250 -450 800 0.2 [lk]", "retu",
    "arel", "laye 1", "top", "resi", "700 -700 750 -700 750 -650 700 -650 400 12 3 [ar]", "retu",
    "wind -1000 -1000 1000 1000"};

// A string of data points of every type, each on a short string of its
// own from (x, 800) to (x, 900), x = -950 + 100 (type - 1), the point at
// (x, 850); a string without points at x = 50, numbered as a type after
// the last data-point type.
constexpr double kStringBottom = 800, kStringTop = 900;
constexpr int kFirstPointType = Code(Type::LeakyCU), kLastPointType = Code(Type::MResCU);
constexpr int kBareString = kLastPointType + 1;
double StringX(int type) { return -950.0 + 100.0 * (type - 1); }

class EditToolTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Start();
    edit_ = std::make_unique<aem::EditTool_c>(*view_, &kit_);
  }
  aem::DialogManager& Dialogs() { return view_->Dialogs(); }
  void TypeAll(const Lines& lines) {
    KeepFocus(std::deque<std::string>(lines.begin() + 1, lines.end()));
    Type(lines.front());
    for (const std::string& line : console_->Lines()) ASSERT_EQ(line.find("+++"), std::string::npos) << line;
  }
  // The model, the strings and a pick tolerance of 0.8 (8 pixels of 0.1).
  void TypeModel() {
    TypeAll(kModel);
    aem::TheGraphicsWindow()->SetUnitsPerPixel(0.1);
    for (int type = kFirstPointType; type <= kBareString; ++type) {
      const double x = StringX(type);
      aem::CurviString_c* s = aem::CurviStrings(Container()).NewCurviString();
      aem::ModelTestAccess::PutName(*s, "S" + std::to_string(type));
      auto* e = new aem::CurviElement_c({x, kStringBottom}, {x, 0.5 * (kStringBottom + kStringTop)}, {x, kStringTop});
      aem::ModelTestAccess::Append(*s, e);
      if (type == kBareString) continue;
      aem::CU_c* p = aem::CU_c::Create(type);
      p->PutLayer(1);
      EXPECT_FALSE(p->PutLocation({x, 0.5 * (kStringBottom + kStringTop)}));
      aem::ModelTestAccess::AddBCPoint(*e, p);
    }
  }
  // The current side (top or bottom of layer 1) and its lists.
  void Side(int top) {
    aem::TheValues()->PutILayer(1);
    aem::TheValues()->PutBoundary(top != 0 ? 1 : 2);
    Container().BuildLayerLists();
  }
  // "E" pressed and released at the point; the dialogs it queued, the
  // most recently queued last (an object queued twice stands twice); the
  // stack is emptied again.
  std::vector<AEMObject_c*> Press(Point2d at) {
    edit_->MouseDown(static_cast<float>(at.real()), static_cast<float>(at.imag()));
    edit_->MouseUp(static_cast<float>(at.real()), static_cast<float>(at.imag()));
    std::vector<AEMObject_c*> queued;
    while (Dialogs().Depth() > 0) {
      AEMObject_c* top = Dialogs().Top();
      const int depth = Dialogs().Depth();
      top->CloseDialog();
      Dialogs().Forget(top);
      queued.insert(queued.begin(), static_cast<std::size_t>(depth - Dialogs().Depth()), top);
    }
    return queued;
  }
  aem::CurviString_c* String(int type) { return aem::CurviStrings(Container()).String(type - 1); }
  aem::CU_c* DataPoint(int type) { return String(type)->Element(0)->BCPoints().at(0); }
  aem::Polygon_c* PolygonNamed(const std::string& key) {
    for (int i = 0; i < aem::NumPolygons(Container()); ++i)
      if (key == aem::PolygonAt(Container(), i)->Name()) return aem::PolygonAt(Container(), i);
    return nullptr;
  }
  aem::ZY_c* Varel(const std::string& label) {
    aem::VarelStore& s = aem::Varels(Container());
    aem::ZY_c* found = nullptr;
    auto look = [&](const auto& lists) {
      for (int i = 0; i < lists.all.Count(); ++i)
        if (lists.all[i]->Label() == label) found = lists.all[i];
    };
    look(s.res);
    look(s.leaky);
    look(s.given);
    return found;
  }

  aem::Toolkit_c kit_{"K"};
  std::unique_ptr<aem::EditTool_c> edit_;
};

// A row per family part with a properties dialog: pressed on the object,
// the tool queues its dialog and no other. Multi-aquifer wells take part in
// no pass, and a Theiss well has no dialog: nothing is queued on them.
TEST_F(EditToolTest, EachObjectOpensItsOwnDialog) {
  TypeModel();
  aem::ArrayContainer_c& c = Container();
  struct Row {
    const char* name;
    int typeCode;  // 0: no dialog is queued
    Point2d at;
    int top;
    std::function<AEMObject_c*()> object;
  };
  std::vector<Row> rows = {
      {"global aquifer", Code(Type::GlobalAquifer), {-2000, 0}, 1, [&] { return aem::FindInfAquifer(c, 1); }},
      {"inhomogeneity", Code(Type::AquiferInhomogeneity), {300, 300}, 1, [&] { return aem::PolyAquifers(c)[0]; }},
      {"resistance varel", Code(Type::ResVarel), {-450, -450}, 1, [&] { return Varel("r1"); }},
      {"given varel", Code(Type::GivenVarel), {-450, 450}, 1, [&] { return Varel("g1"); }},
      {"constant given varel", Code(Type::GivenConstVarel), {450, -450}, 1, [&] { return Varel("gc"); }},
      {"leaky varel", Code(Type::LeakyVarel), {-250, -450}, 0, [&] { return Varel("lk"); }},
      {"area element", Code(Type::ResVarel), {725, -675}, 1, [&] { return Varel("ar"); }},
      {"string", Code(Type::String), {StringX(kBareString), 850}, 1, [&] { return String(kBareString); }},
      {"polygon node", Code(Type::Polygon), {200, 200}, 1, [&] { return PolygonNamed("ZONE"); }},
      {"polygon side", Code(Type::Polygon), {300, 400}, 1, [&] { return PolygonNamed("ZONE"); }},
      {"resistance aquitard point", Code(Type::ResAquitard), {0, 0}, 1, [&] { return aem::Aquitards(c).res.all[0]; }},
      {"head aquitard point", Code(Type::HeadAquitard), {0, 50}, 1, [&] { return aem::Aquitards(c).head.all[0]; }},
      {"leaky aquitard point", Code(Type::LeakyAquitard), {50, 0}, 0,
       [&] { return aem::Aquitards(c).leaky.all[0]; }},
      {"given well", Code(Type::GivenWell), {100, -100}, 1, [&] { return aem::Wells(c).given.all[0]; }},
      {"head well", Code(Type::HeadWell), {-100, 150}, 1, [&] { return aem::Wells(c).head.all[0]; }},
      {"Theiss well", 0, {150, 150}, 1, [] { return nullptr; }},
      {"multi-aquifer well", 0, {-150, 0}, 1, [] { return nullptr; }},
  };
  for (int type = kFirstPointType; type <= kLastPointType; ++type)
    rows.push_back({"string data point", type, DataPoint(type)->Position(), 1, [this, type] { return DataPoint(type); }});
  std::set<int> opened;
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name) + " " + std::to_string(row.typeCode));
    Side(row.top);
    AEMObject_c* object = row.object();
    const std::vector<AEMObject_c*> queued = Press(row.at);
    if (row.typeCode == 0) {
      EXPECT_TRUE(queued.empty());
      continue;
    }
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->TypeCode(), row.typeCode);
    EXPECT_EQ(queued, std::vector<AEMObject_c*>{object});
    opened.insert(row.typeCode);
  }
  // Every registered dialog is reached, but the multi-aquifer well's.
  for (int code = 0; code < 64; ++code) {
    if (aem::FindShellDialog(code) == nullptr || code == Code(Type::MultiWell)) continue;
    EXPECT_EQ(opened.count(code), 1u) << code;
  }
}

// A highlighted object wins over the unhighlighted objects of other
// families at the point; with nothing highlighted both open. Each row
// puts a second object at a point of the model and highlights one of the
// two.
TEST_F(EditToolTest, AHighlightedObjectWinsOverOtherFamilies) {
  TypeModel();
  Side(1);
  aem::ArrayContainer_c& c = Container();
  const double t = 0.8;
  aem::PolyAquifer_c* zone = aem::PolyAquifers(c)[0];
  aem::GivenWell_c* well = aem::AddGivenWell(c);
  EXPECT_FALSE(well->PutPosition(zone->Position()));
  aem::CU_c* point = DataPoint(Code(Type::HeadCU));
  aem::HeadWell_c* head = aem::AddHeadWell(c);
  EXPECT_FALSE(head->PutPosition(point->Position()));
  aem::ZY_c* varel = Varel("r1");
  aem::HeadWell_c* beside = aem::AddHeadWell(c);
  EXPECT_FALSE(beside->PutPosition(varel->Position()));
  aem::ATRes_c* aquitard = aem::Aquitards(c).res.all[0];
  aem::Polygon_c* bed = PolygonNamed("BED");
  c.BuildLayerLists();
  // Unhighlighted, both objects of each pair open, in the order of the
  // passes.
  EXPECT_EQ(Press(zone->Position()), (std::vector<AEMObject_c*>{well, zone}));
  EXPECT_EQ(Press(point->Position()), (std::vector<AEMObject_c*>{head, point}));
  EXPECT_EQ(Press(varel->Position()), (std::vector<AEMObject_c*>{beside, varel}));
  struct Row {
    const char* name;
    Point2d at;
    std::function<void()> highlight;
    AEMObject_c* wins;
  };
  const Row rows[] = {
      {"the inhomogeneity over a well", zone->Position(),
       [&] { ASSERT_TRUE(aem::TogglePolyAquiferHighlightAt(c, zone->Position(), t)); }, zone},
      {"the well over an inhomogeneity", zone->Position(),
       [&] { ASSERT_EQ(aem::ToggleWellHighlightAt(c, zone->Position(), t), 1); }, well},
      {"the data point over a head well", point->Position(), [&] { point->ToggleHighlight(); }, point},
      {"the data point on a highlighted element over a head well", point->Position(),
       [&] { point->GetElement()->ToggleHighlight(); }, point},
      {"the varel over a head well", varel->Position(),
       [&] { ASSERT_TRUE(aem::PickResVarel(c, varel->Position(), t)); }, varel},
      {"the head well over a varel", varel->Position(),
       [&] { ASSERT_EQ(aem::ToggleWellHighlightAt(c, varel->Position(), t), 1); }, beside},
      {"the polygon over an aquitard point on its side", {0, -600},
       [&] {
         EXPECT_FALSE(aquitard->PutPosition({0, -600}));
         c.BuildLayerLists();
         bed->ToggleHighlight();
       },
       bed},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    c.UnselectAll();
    row.highlight();
    EXPECT_EQ(Press(row.at), std::vector<AEMObject_c*>{row.wins});
  }
  // A highlighted string with no data point near opens once, though both
  // the highlighted strings' pass and the strings' pass find it.
  c.UnselectAll();
  String(kBareString)->ToggleHighlight();
  EXPECT_EQ(Press({StringX(kBareString), 850}), std::vector<AEMObject_c*>{String(kBareString)});
}

// Three layers under the square SQ with the aquitard data that well-area
// elements need; a given well in layer 1 at (30, -40) whose chain spans
// boundaries 1 and 2.
const Lines kWarelModel = {
    "aqui", "laye 3", "perm 5", "thic 10", "base 0", "laye 2", "perm 5", "thic 10", "base 20",
    "laye 1", "perm 10", "thic 10", "base 40", "retu", "refe", "1000 0 60", "laye 2", "1000 0 60", "laye 3",
    "1000 0 60", "retu", "poly", "inpu SQ", "-100 -100", "100 -100", "100 100", "-100 100", "retu", "atar",
    "laye 1", "top", "poly SQ", "rres", "0 0 400", "retu", "atar", "poly SQ", "fhea", "10 10 65", "retu", "atar",
    "laye 1", "lkup off", "poly SQ", "lres", "0 0 800", "retu", "atar", "laye 2", "lkup off", "poly SQ", "lres",
    "0 0 900", "retu", "well", "laye 1", "give", "30 -40 50 0.3", "retu", "ware", "laye 1", "poly SQ", "well",
    "30 -40 50 0.3", "resi auto", "boun 1", "boun 2", "retu", "retu"};

// Pressed on the well from a layer it does not lie on, the tool opens
// nothing and selects the chain's element on the current boundary and its
// polygon while the button is held; what was selected before stays so.
TEST_F(EditToolTest, AWellsChainShowsSelectedWhileTheButtonIsHeld) {
  TypeAll(kWarelModel);
  aem::TheGraphicsWindow()->SetUnitsPerPixel(0.1);
  aem::ArrayContainer_c& c = Container();
  ASSERT_EQ(aem::Wells(c).given.all.Count(), 1);
  aem::GivenWell_c* well = aem::Wells(c).given.all[0];
  ASSERT_TRUE(well->HasWarels());
  aem::PolygonBase_c* sq = PolygonNamed("SQ");
  // Layer 2, top: boundary 2.
  aem::TheValues()->PutILayer(2);
  aem::TheValues()->PutBoundary(2);
  c.BuildLayerLists();
  aem::Warel_c* element = well->WarelOnBoundary(2, 1);
  ASSERT_NE(element, nullptr);
  ASSERT_EQ(element->Polygon(), sq);
  const Point2d at = well->Position();
  edit_->MouseDown(static_cast<float>(at.real()), static_cast<float>(at.imag()));
  EXPECT_EQ(Dialogs().Depth(), 0);
  EXPECT_TRUE(c.IsSelected(element));
  EXPECT_TRUE(c.IsSelected(sq));
  EXPECT_FALSE(c.IsSelected(well->WarelOnBoundary(1, 1)));
  EXPECT_EQ(edit_->PressList().size(), 2u);
  edit_->MouseUp(static_cast<float>(at.real()), static_cast<float>(at.imag()));
  EXPECT_FALSE(c.IsSelected(element));
  EXPECT_FALSE(c.IsSelected(sq));
  EXPECT_TRUE(edit_->PressList().empty());
  // The polygon under edit already: it stays selected after the release.
  c.Select(sq);
  edit_->MouseDown(static_cast<float>(at.real()), static_cast<float>(at.imag()));
  EXPECT_TRUE(c.IsSelected(element));
  edit_->MouseUp(static_cast<float>(at.real()), static_cast<float>(at.imag()));
  EXPECT_FALSE(c.IsSelected(element));
  EXPECT_TRUE(c.IsSelected(sq));
  c.Deselect(sq);
  // On the well's own layer the well's dialog opens and nothing is
  // selected.
  aem::TheValues()->PutILayer(1);
  aem::TheValues()->PutBoundary(1);
  c.BuildLayerLists();
  edit_->MouseDown(static_cast<float>(at.real()), static_cast<float>(at.imag()));
  EXPECT_EQ(Dialogs().Top(), well);
  EXPECT_EQ(c.NumSelected(), 0);
  edit_->MouseUp(static_cast<float>(at.real()), static_cast<float>(at.imag()));
}

}  // namespace edit_tool_test
