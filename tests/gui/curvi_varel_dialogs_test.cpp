// The rules of OK in the properties dialogs of curvilinear data points, of
// curvilinear strings ("String Key") and of varels, applied to an edit
// record without a frame or a click: what is stored, what passes through
// single precision, what is refused with which message, which flags rise
// and what the selection becomes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gui/PolygonArray.h"
#include "gui/dialogs/CurviDialogs.h"
#include "gui/dialogs/VarelDialogs.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Aquitards.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/ModelKey.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/Polygons.h"
#include "gui/model/TypeTable.h"
#include "gui/model/Varels.h"
#include "gui/model/VarelElement.h"
#include "tests/gui/engine_model_fixture.h"
#include "tests/gui/model/model_access.h"

namespace curvi_varel_dialogs_test {

using aem::Code;
using aem::CU_c;
using aem::CUEdit;
using aem::Point2d;
using aem::Type;
using aem::VarelEdit;
using gui_test::EngineModelTest;

// Where a new element stands before anything moves it.
constexpr Point2d kPlaced{0, 0};

class DialogRulesTest : public EngineModelTest {
 protected:
  aem::CurviStore& Strings() { return aem::CurviStrings(Container()); }
  aem::VarelStore& Varels() { return aem::Varels(Container()); }

  // A string of one straight element from (0, 0) to (100, 0) keyed `key`.
  aem::CurviString_c* String(const std::string& key) {
    aem::CurviString_c* s = Strings().NewCurviString();
    aem::ModelTestAccess::PutName(*s, key);
    auto* e = new aem::CurviElement_c(Point2d(0, 0), Point2d(50, 0), Point2d(100, 0));
    aem::ModelTestAccess::Append(*s, e);
    return s;
  }
  // A data point of the type at (40, 0) on layer 1 of a new string, with
  // its defaults, selected as the dialog's start leaves it, nothing marked
  // for update and no family changed.
  CU_c* Point(int type) {
    aem::CurviString_c* s = String("RIVER");
    CU_c* p = CU_c::Create(type);
    p->PutLayer(1);
    EXPECT_FALSE(p->PutLocation(Point2d(40, 0)));
    aem::ModelTestAccess::AddBCPoint(*s->Elements()[0], p);
    // The string holds its discharge drain's total, as a string read back
    // from the engine does.
    if (type == Code(Type::QDrainCU)) static_cast<aem::CUQDrain_c*>(p)->PutTotalDischarge(10.0);
    Settle(*p);
    return p;
  }
  // As the dialog finds an object: selected, its dialog open, no update.
  void Settle(aem::AEMObject_c& object) { AsOpened(object); }

  // A square about the place where new elements stand.
  aem::PolygonBase_c* Square(const std::string& key) {
    const Point2d corners[] = {{-20, -20}, {20, -20}, {20, 20}, {-20, 20}};
    return aem::AddPolygon(Container(), corners, 4, key);
  }
  template <class Z>
  Z* Place(aem::VarelKindLists<Z>& lists, bool (*allocate)(aem::ArrayContainer_c&, int, int),
           aem::PolygonBase_c* polygon, int side) {
    const int n = lists.all.Count();
    EXPECT_TRUE(allocate(Container(), n, n));
    lists.all.PutCount(n + 1);
    Z* e = lists.all[n];
    e->PutLayer(1);
    e->PutBoundary(side);
    // Where a new element stands, not moved: a dialog's move shows in the
    // moved flag.
    EXPECT_EQ(e->Position(), kPlaced);
    e->PutPolygon(polygon, aem::ModelKey());
    const int number = 7;
    e->PutLabelNumber(&number);
    return e;
  }
  // The elements as the "+VA" tool leaves them: strength 0.001; resistance
  // 1000, head 20, thickness 5; resistance 1000 and porosity 0.3 on the bed
  // under layer 1.
  aem::ZYGiven_c* Given(aem::PolygonBase_c* polygon) {
    aem::ZYGiven_c* e = Place(Varels().given, aem::AllocateGivenVarels, polygon, 1);
    e->PutStrength(0.001);
    Settle(*e);
    return e;
  }
  aem::ZYRes_c* Res(aem::PolygonBase_c* polygon) {
    aem::ZYRes_c* e = Place(Varels().res, aem::AllocateResVarels, polygon, 1);
    EXPECT_FALSE(e->PutValues(1000.0, 20.0, 5.0, 0));
    Settle(*e);
    return e;
  }
  aem::ZYLeaky_c* Leaky(aem::PolygonBase_c* polygon) {
    aem::ZYLeaky_c* e = Place(Varels().leaky, aem::AllocateLeakyVarels, polygon, 1);
    EXPECT_FALSE(e->PutValues(1000.0, 0.3, 0));
    Settle(*e);
    return e;
  }
  // Aquitard data points of the polygon on the top of layer 1 (head,
  // resistance) or on the bed under it (leaky).
  void HeadData(aem::PolygonBase_c* polygon) { Data(aem::AddATHead(Container(), polygon), 1); }
  void ResistanceData(aem::PolygonBase_c* polygon) { Data(aem::AddATRes(Container(), polygon), 1); }
  void LeakyData(aem::PolygonBase_c* polygon, int bed = 1) { Data(aem::AddATLeaky(Container(), polygon), 0, bed); }
  static void Data(aem::AT_c* point, int side, int layer = 1) {
    ASSERT_NE(point, nullptr);
    point->PutLayer(layer);
    point->PutSide(side);
  }
};

// ---------------------------------------------------------------------------
// Data points of curvilinear strings
// ---------------------------------------------------------------------------

// OK without an edit, for every type with its default values (which single
// precision holds exactly): nothing is stored, nothing marked, no family
// changed; the point and its string leave the selection and the dialog
// closes.
TEST_F(DialogRulesTest, AnUnchangedPointDialogChangesNothing) {
  for (int type = Code(Type::LeakyCU); type <= Code(Type::MResCU); ++type) {
    SCOPED_TRACE("type " + std::to_string(type));
    CU_c* p = Point(type);
    std::vector<double> before = {p->Width(), p->Position().real(), p->Position().imag()};
    for (double v : p->Values()) before.push_back(v);
    aem::ApplyCUPoint(aem::CUEditOf(*p), *p);
    std::vector<double> after = {p->Width(), p->Position().real(), p->Position().imag()};
    for (double v : p->Values()) after.push_back(v);
    EXPECT_EQ(after, before);
    EXPECT_EQ(p->UpdateFlag(), 0);
    EXPECT_FALSE(Values().Changed(aem::kCurviKind));
    EXPECT_FALSE(p->IsSelected());
    EXPECT_FALSE(p->GetString()->IsSelected());
    EXPECT_FALSE(p->DialogOpen());
    if (type == Code(Type::QDrainCU)) {
      EXPECT_EQ(p->GetString()->TotalDischarge(1), 10.0);
    }
  }
}

// Each number field stores its own value and nothing else; the point is
// marked and its family changed. The fields come in the dialog's order
// after "Width".
TEST_F(DialogRulesTest, EachPointFieldStoresJustItsValue) {
  using Slot = double aem::CURecord::*;
  struct Case {
    int type;
    std::vector<const char*> labels;  // the fields after "Width"
    std::vector<Slot> members;        // the values they store, in that order
  };
  const std::vector<Case> cases = {
      {Code(Type::LeakyCU), {"Resistance", "Porosity"}, {&aem::CURecord::resistance1, &aem::CURecord::porosity}},
      {Code(Type::ImpermCU), {}, {}},
      {Code(Type::CrackCU),
       {"Porosity", "Transmissivity"},
       {&aem::CURecord::porosity, &aem::CURecord::transmissivity}},
      {Code(Type::DrainCU), {}, {}},
      {Code(Type::HeadCU), {"Head"}, {&aem::CURecord::head}},
      {Code(Type::GivenCU), {"Strength"}, {&aem::CURecord::discharge}},
      {Code(Type::LdisCU), {"Discharge"}, {&aem::CURecord::discharge}},
      {Code(Type::ResCU), {"Head", "Resistance"}, {&aem::CURecord::head, &aem::CURecord::resistance1}},
      {Code(Type::MResCU),
       {"Head", "Separating Head", "Resistance1", "Resistance2"},
       {&aem::CURecord::head, &aem::CURecord::sepHead, &aem::CURecord::resistance1, &aem::CURecord::resistance2}},
  };
  const auto value = [](const CU_c& p, Slot slot) {
    aem::CURecord r;
    p.ToRecord(r);
    return r.*slot;
  };
  const float typed = 123.25f;
  for (const Case& c : cases) {
    // Field -1 is "Width".
    for (int field = -1; field < static_cast<int>(c.members.size()); ++field) {
      SCOPED_TRACE("type " + std::to_string(c.type) + " field " + std::to_string(field));
      CU_c* p = Point(c.type);
      std::vector<std::string> labels;
      for (const aem::CUField& f : p->Fields()) labels.emplace_back(f.label);
      ASSERT_EQ(labels, std::vector<std::string>(c.labels.begin(), c.labels.end()));
      std::vector<double> expected = {p->Width()};
      for (Slot m : c.members) expected.push_back(value(*p, m));
      expected[static_cast<std::size_t>(field + 1)] = typed;
      CUEdit edit = aem::CUEditOf(*p);
      if (field < 0) edit.width = typed;
      else edit.values[static_cast<std::size_t>(field)] = typed;
      aem::ApplyCUPoint(edit, *p);
      std::vector<double> stored = {p->Width()};
      for (Slot m : c.members) stored.push_back(value(*p, m));
      EXPECT_EQ(stored, expected);
      EXPECT_EQ(p->UpdateFlag(), 1);
      EXPECT_TRUE(Values().Changed(aem::kCurviKind));
    }
  }
}

// A stored double that single precision cannot hold is replaced by its
// single-precision neighbour whenever OK is pressed; one it holds stays.
TEST_F(DialogRulesTest, PointValuesPassThroughSinglePrecision) {
  struct Case {
    double stored;
    double expected;
    int update;
  };
  const Case cases[] = {
      {0.3, static_cast<double>(0.3f), 1},
      {0.1, static_cast<double>(0.1f), 1},
      {static_cast<double>(0.3f), static_cast<double>(0.3f), 0},
      {1000.0, 1000.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    CU_c* p = Point(Code(Type::LeakyCU));
    // Resistance, porosity.
    ASSERT_FALSE(p->PutValues(p->Width(), {c.stored, c.stored}));
    Settle(*p);
    aem::ApplyCUPoint(aem::CUEditOf(*p), *p);
    EXPECT_EQ(p->Values(), (std::vector<double>{c.expected, c.expected}));
    EXPECT_EQ(p->UpdateFlag(), c.update);
  }
}

// An edited position is not taken: the point keeps its place on its
// element and is only marked for update. A data point has no label (the
// engine's input of string data holds none): the record has none to store.
TEST_F(DialogRulesTest, APointKeepsItsPlaceAndHasNoLabel) {
  CU_c* p = Point(Code(Type::HeadCU));
  const Point2d place = p->Position();
  const double relative = p->RelativePosition();
  CUEdit edit = aem::CUEditOf(*p);
  edit.position = Point2d(70, 5);
  aem::ApplyCUPoint(edit, *p);
  EXPECT_EQ(p->Position(), place);
  EXPECT_EQ(p->RelativePosition(), relative);
  EXPECT_EQ(p->UpdateFlag(), 1);
  EXPECT_TRUE(Values().Changed(aem::kCurviKind));
  EXPECT_STREQ(p->BracketedLabel(), "");
}

// Values whose line of the model file would pass the engine's 80
// characters, even with the fewest digits of the floats typed and one blank
// for its indentation, are refused beside the field of the longest, with
// the line's length: the point keeps its values and stays selected.
TEST_F(DialogRulesTest, APointWhoseLineWouldNotFitTheEnginesLineIsRefused) {
  auto* p = static_cast<aem::CUMRes_c*>(Point(Code(Type::MResCU)));
  CUEdit edit = aem::CUEditOf(*p);
  // Floats of nine digits: " 40 0" and five numbers of 14 and 15
  // characters (the heads negative) make 82.
  const float value = -1.23456875e-05f;
  edit.width = -value;
  edit.values = {value, value, -value, -value};
  const aem::OkResult result = aem::ApplyCUPoint(edit, *p);
  EXPECT_FALSE(result.close);
  EXPECT_EQ(result.field, "Head");
  EXPECT_EQ(result.message,
            "The model file would hold a line of 82 characters here; the engine reads 80. Enter fewer digits.");
  EXPECT_EQ(p->Values(), (std::vector<double>{20.0, 10.0, 1000.0, 2000.0}));
  EXPECT_EQ(p->Width(), 1.0);
  EXPECT_EQ(p->UpdateFlag(), 0);
  EXPECT_TRUE(p->IsSelected());
  // Four of them fit.
  edit.values = {value, value, -value, 2000.0f};
  EXPECT_TRUE(aem::ApplyCUPoint(edit, *p).close);
  EXPECT_EQ(p->Values()[0], static_cast<double>(value));
}

// A discharge drain's total discharge goes to the point and to its string
// on the point's layer; a string that does not hold the point's total gets
// it even when the field was not edited.
TEST_F(DialogRulesTest, ADrainsTotalDischargeGoesToItsString) {
  auto* p = static_cast<aem::CUQDrain_c*>(Point(Code(Type::QDrainCU)));
  CUEdit edit = aem::CUEditOf(*p);
  EXPECT_EQ(edit.totalDischarge, 10.0f);
  edit.totalDischarge = 25.5f;
  aem::ApplyCUPoint(edit, *p);
  EXPECT_EQ(p->TotalDischarge(), 25.5);
  EXPECT_EQ(p->GetString()->TotalDischarge(1), 25.5);
  EXPECT_EQ(p->UpdateFlag(), 1);

  // The point's own setter gives its total to the string as well, so that
  // the two never differ: OK without an edit then changes nothing.
  p->PutTotalDischarge(30.0);
  EXPECT_EQ(p->GetString()->TotalDischarge(1), 30.0);
  Settle(*p);
  aem::ApplyCUPoint(aem::CUEditOf(*p), *p);
  EXPECT_EQ(p->TotalDischarge(), 30.0);
  EXPECT_EQ(p->GetString()->TotalDischarge(1), 30.0);
  EXPECT_EQ(p->UpdateFlag(), 0);
}

// ---------------------------------------------------------------------------
// "String Key"
// ---------------------------------------------------------------------------

// A key is taken in upper case; the string leaves the selection and its
// dialog closes. Its own key is no clash.
TEST_F(DialogRulesTest, TheStringKeyIsTakenInUpperCase) {
  aem::CurviString_c* s = String("RIVER");
  String("CANAL");
  const std::pair<const char*, const char*> keys[] = {
      {"brook_2", "BROOK_2"}, {"BROOK_2", "BROOK_2"}, {"brook*2", "BROOK*2"}};
  for (const auto& [typed, key] : keys) {
    SCOPED_TRACE(typed);
    Settle(*s);
    const aem::StringKeyResult r = aem::ApplyStringKey(aem::StringKeyEdit{typed}, *s, &Strings());
    EXPECT_TRUE(r.close);
    EXPECT_EQ(r.message, "");
    EXPECT_STREQ(s->Name(), key);
    EXPECT_FALSE(s->IsSelected());
    EXPECT_FALSE(s->DialogOpen());
  }
}

// A refused key leaves the string as it was, selected with its dialog
// open, and the dialog shows the container's message.
TEST_F(DialogRulesTest, ARefusedStringKeyLeavesTheStringAlone) {
  struct Case {
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {"", "No string key has been entered."},
      {"2nd", "The first character in the string key cannot be numeric."},
      {"-a", "The first character in the string key cannot be numeric."},
      {"two words", "No spaces may be included in string keys."},
      {"a(b)", "String keys may not contain any of the following characters: '=' or '*' or '(' or ')'."},
      {"a=b", "String keys may not contain any of the following characters: '=' or '*' or '(' or ')'."},
      {"*a", "String keys may not contain any of the following characters: '=' or '*' or '(' or ')'."},
      {"a,b", "String keys may not contain any of the following characters: '=' or '*' or '(' or ')'."},
      {"canal", "The string key entered has already been used."},
  };
  aem::CurviString_c* s = String("RIVER");
  String("CANAL");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Settle(*s);
    const aem::StringKeyResult r = aem::ApplyStringKey(aem::StringKeyEdit{c.typed}, *s, &Strings());
    EXPECT_FALSE(r.close);
    EXPECT_EQ(r.message, c.message);
    EXPECT_STREQ(s->Name(), "RIVER");
    EXPECT_EQ(s->UpdateFlag(), 0);
    EXPECT_TRUE(s->IsSelected());
    EXPECT_TRUE(s->DialogOpen());
  }
}

// ---------------------------------------------------------------------------
// Varels
// ---------------------------------------------------------------------------

// OK without an edit: values that single precision cannot hold (0.001,
// 0.3) stay as they were, since they agree in five digits; nothing is
// marked, the family is not changed, the element leaves the selection.
TEST_F(DialogRulesTest, UnchangedVarelDialogsChangeNothing) {
  aem::PolygonBase_c* polygon = Square("P");
  aem::ZYGiven_c* given = Given(polygon);
  aem::ZYRes_c* res = Res(polygon);
  aem::ZYLeaky_c* leaky = Leaky(polygon);
  for (int kind = 0; kind < aem::kKindCount; ++kind) Values().ClearChanged(kind);
  aem::ApplyGivenVarel(aem::GivenVarelEditOf(*given), *given);
  aem::ApplyResVarel(aem::ResVarelEditOf(*res), *res);
  aem::ApplyLeakyVarel(aem::LeakyVarelEditOf(*leaky), *leaky);
  EXPECT_EQ(given->Strength(), 0.001);
  EXPECT_EQ(res->Resistance(), 1000.0);
  EXPECT_EQ(res->Head(), 20.0);
  EXPECT_EQ(res->Thickness(), 5.0);
  EXPECT_EQ(leaky->Resistance(), 1000.0);
  EXPECT_EQ(leaky->Porosity(), 0.3);
  for (aem::ZY_c* e : std::vector<aem::ZY_c*>{given, res, leaky}) {
    SCOPED_TRACE(e->TypeName());
    EXPECT_EQ(e->Position(), kPlaced);
    EXPECT_EQ(e->Label(), "#7");
    EXPECT_EQ(e->UpdateFlag(), 0);
    EXPECT_EQ(e->IsMoved(), 0);
    EXPECT_EQ(e->UsesAquitardData(), 0);
    EXPECT_FALSE(e->IsSelected());
    EXPECT_FALSE(e->DialogOpen());
  }
  EXPECT_FALSE(Values().Changed(aem::kVarelKind));
}

// Each field stores its own value and nothing else; a value that agrees
// with the stored one in five digits is no change.
TEST_F(DialogRulesTest, EachVarelFieldStoresJustItsValue) {
  struct Values3 {
    double a, b, c;
    bool operator==(const Values3& o) const { return a == o.a && b == o.b && c == o.c; }
  };
  struct Case {
    const char* name;
    int kind;  // 0 given, 1 resistance, 2 leaky
    std::function<void(VarelEdit&)> edit;
    Values3 expected;  // given: strength; resistance: resistance, head, thickness; leaky: resistance, porosity
    int update;
  };
  const Case cases[] = {
      {"strength", 0, [](VarelEdit& e) { e.strength = 0.0025f; }, {static_cast<double>(0.0025f), 0, 0}, 1},
      {"strength in five digits", 0, [](VarelEdit& e) { e.strength = 0.0010000004f; }, {0.001, 0, 0}, 0},
      {"strength in the sixth digit", 0, [](VarelEdit& e) { e.strength = 0.00100001f; },
       {static_cast<double>(0.00100001f), 0, 0}, 1},
      {"thickness", 1, [](VarelEdit& e) { e.thickness = 7.5f; }, {1000.0, 20.0, 7.5}, 1},
      {"head", 1, [](VarelEdit& e) { e.head = 18.25f; }, {1000.0, 18.25, 5.0}, 1},
      {"resistance", 1, [](VarelEdit& e) { e.resistance = 250.0f; }, {250.0, 20.0, 5.0}, 1},
      {"leaky resistance", 2, [](VarelEdit& e) { e.resistance = 40.0f; }, {40.0, 0.3, 0}, 1},
      {"porosity", 2, [](VarelEdit& e) { e.porosity = 0.25f; }, {1000.0, 0.25, 0}, 1},
  };
  aem::PolygonBase_c* polygon = Square("P");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Values3 stored{};
    aem::ZY_c* element = nullptr;
    if (c.kind == 0) {
      aem::ZYGiven_c* e = Given(polygon);
      VarelEdit edit = aem::GivenVarelEditOf(*e);
      c.edit(edit);
      aem::ApplyGivenVarel(edit, *e);
      stored = {e->Strength(), 0, 0};
      element = e;
    } else if (c.kind == 1) {
      aem::ZYRes_c* e = Res(polygon);
      VarelEdit edit = aem::ResVarelEditOf(*e);
      c.edit(edit);
      aem::ApplyResVarel(edit, *e);
      stored = {e->Resistance(), e->Head(), e->Thickness()};
      element = e;
    } else {
      aem::ZYLeaky_c* e = Leaky(polygon);
      VarelEdit edit = aem::LeakyVarelEditOf(*e);
      c.edit(edit);
      aem::ApplyLeakyVarel(edit, *e);
      stored = {e->Resistance(), e->Porosity(), 0};
      element = e;
    }
    EXPECT_TRUE(stored == c.expected) << stored.a << " " << stored.b << " " << stored.c;
    EXPECT_EQ(element->UpdateFlag(), c.update);
    EXPECT_EQ(Values().Changed(aem::kVarelKind), c.update == 1);
    EXPECT_EQ(element->Position(), kPlaced);
  }
}

// The edited position is taken as a move (marked moved and for update);
// the label is stored.
TEST_F(DialogRulesTest, AVarelTakesItsEditedPositionAndLabel) {
  aem::PolygonBase_c* polygon = Square("P");
  aem::ZYGiven_c* e = Given(polygon);
  VarelEdit edit = aem::GivenVarelEditOf(*e);
  EXPECT_EQ(edit.position, kPlaced);
  ASSERT_EQ(e->IsMoved(), 0);
  edit.position = Point2d(12, 14);
  edit.label = "spring";
  aem::ApplyGivenVarel(edit, *e);
  EXPECT_EQ(e->Position(), Point2d(12, 14));
  EXPECT_EQ(e->IsMoved(), 1);
  EXPECT_EQ(e->Label(), "spring");
  EXPECT_EQ(e->Strength(), 0.001);
  EXPECT_EQ(e->UpdateFlag(), 1);
  EXPECT_TRUE(Values().Changed(aem::kVarelKind));
}

// A label with a bracket, which the engine's reader would not give back, is
// refused beside "Label" by each kind's OK, before the position moves.
TEST_F(DialogRulesTest, AVarelLabelWithABracketIsRefused) {
  aem::PolygonBase_c* polygon = Square("P");
  aem::ZYGiven_c* e = Given(polygon);
  const std::string label = e->Label();
  VarelEdit edit = aem::GivenVarelEditOf(*e);
  edit.position = Point2d(12, 14);
  edit.label = "spring]";
  const aem::OkResult refused = aem::ApplyGivenVarel(edit, *e);
  EXPECT_FALSE(refused.close);
  EXPECT_EQ(refused.field, "Label");
  EXPECT_EQ(e->Position(), kPlaced);
  EXPECT_EQ(e->Label(), label);
  EXPECT_EQ(e->UpdateFlag(), 0);
}

// The aquitard choice: while it is on, the element keeps its own
// resistance (and head) whatever the fields hold, and takes the flag; an
// element whose polygon lacks the data on its side stays selected. Turned
// off, the fields are stored again.
TEST_F(DialogRulesTest, TheAquitardChoiceOfResistanceElements) {
  struct Case {
    const char* name;
    bool head, resistance;  // the polygon's data on the element's side
    bool selected;
  };
  const Case cases[] = {
      {"head and resistance data", true, true, false},
      {"head data only", true, false, true},
      {"resistance data only", false, true, true},
      {"no data", false, false, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    aem::PolygonBase_c* polygon = Square("P" + std::to_string(++n));
    if (c.head) HeadData(polygon);
    if (c.resistance) ResistanceData(polygon);
    aem::ZYRes_c* e = Res(polygon);
    VarelEdit edit = aem::ResVarelEditOf(*e);
    edit.useAquitard = true;
    edit.resistance = 1.0f;
    edit.head = 2.0f;
    edit.thickness = 6.0f;
    aem::ApplyResVarel(edit, *e);
    EXPECT_EQ(e->UsesAquitardData(), 1);
    EXPECT_EQ(e->Resistance(), 1000.0);
    EXPECT_EQ(e->Head(), 20.0);
    EXPECT_EQ(e->Thickness(), 6.0);
    EXPECT_EQ(e->UpdateFlag(), 1);
    EXPECT_EQ(e->IsSelected(), c.selected);

    Settle(*e);
    edit = aem::ResVarelEditOf(*e);
    ASSERT_TRUE(edit.useAquitard);
    edit.useAquitard = false;
    edit.resistance = 300.0f;
    edit.head = 21.5f;
    aem::ApplyResVarel(edit, *e);
    EXPECT_EQ(e->UsesAquitardData(), 0);
    EXPECT_EQ(e->Resistance(), 300.0);
    EXPECT_EQ(e->Head(), 21.5);
    EXPECT_FALSE(e->IsSelected());
  }
}

TEST_F(DialogRulesTest, TheAquitardChoiceOfLeakyElements) {
  for (bool data : {true, false}) {
    SCOPED_TRACE(data ? "leaky data" : "no data");
    aem::PolygonBase_c* polygon = Square(data ? "WITH" : "WITHOUT");
    // Leakage data on another bed do not count.
    LeakyData(polygon, data ? 1 : 2);
    aem::ZYLeaky_c* e = Leaky(polygon);
    VarelEdit edit = aem::LeakyVarelEditOf(*e);
    edit.useAquitard = true;
    edit.resistance = 1.0f;
    edit.porosity = 0.25f;
    aem::ApplyLeakyVarel(edit, *e);
    EXPECT_EQ(e->UsesAquitardData(), 1);
    EXPECT_EQ(e->Resistance(), 1000.0);
    EXPECT_EQ(e->Porosity(), 0.25);
    EXPECT_EQ(e->IsSelected(), !data);

    Settle(*e);
    edit = aem::LeakyVarelEditOf(*e);
    ASSERT_TRUE(edit.useAquitard);
    edit.useAquitard = false;
    edit.resistance = 40.0f;
    aem::ApplyLeakyVarel(edit, *e);
    EXPECT_EQ(e->UsesAquitardData(), 0);
    EXPECT_EQ(e->Resistance(), 40.0);
    EXPECT_FALSE(e->IsSelected());
  }
}

// An element on an AREL polygon edits its values; the record says so, so
// that the dialog takes the AREL title and shows no aquitard choice.
TEST_F(DialogRulesTest, AnArelElementsRecord) {
  aem::ZYRes_c* arel = Res(Square("AREL"));
  aem::ZYRes_c* varel = Res(Square("P"));
  EXPECT_TRUE(aem::ResVarelEditOf(*arel).isAREL);
  EXPECT_FALSE(aem::ResVarelEditOf(*varel).isAREL);
  VarelEdit edit = aem::ResVarelEditOf(*arel);
  edit.resistance = 500.0f;
  aem::ApplyResVarel(edit, *arel);
  EXPECT_EQ(arel->Resistance(), 500.0);
  EXPECT_EQ(arel->UsesAquitardData(), 0);
  EXPECT_FALSE(arel->IsSelected());
}

}  // namespace curvi_varel_dialogs_test
