// The OK of the well dialogs, the aquitard dialogs and the polygon key
// dialog, called on its edit record without a frame or a click: an
// untouched record changes nothing and raises no flag, each typed field
// stores just itself (through single precision, and only when it differs
// to five digits), the edited position goes through the move, and a key
// the container refuses leaves the polygon as it was with the reason.
#include <gtest/gtest.h>

#include <string>

#include "engine/elements/wells.h"
#include "gui/PolygonArray.h"
#include "gui/dialogs/AquitardDialogs.h"
#include "gui/dialogs/PolygonDialogs.h"
#include "gui/dialogs/WellDialogs.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Aquitards.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/Polygons.h"
#include "gui/model/Wells.h"
#include "tests/gui/engine_model_fixture.h"
#include "tests/gui/model/model_access.h"

namespace point_dialogs_apply_test {

using aem::Point2d;
using gui_test::EngineModelTest;

class PointDialogsApplyTest : public EngineModelTest {};

// What the user typed into a point dialog: the position (the record's, which
// the map shows as the object's preview), the label and the two numbers
// (radius and strength or head; delta and value).
struct Typed {
  const char* what;
  Point2d position;
  const char* label;
  float first, second;
};

// What OK stores from it, and whether the move and the update are flagged.
struct Stored {
  Point2d position;
  const char* label;
  double first, second;
  int moved;
  bool raised;
};

// Every object starts where a new object stands, not moved (a dialog's move
// shows in the moved flag), labelled "w1", with the numbers 0.3 and 4.1,
// which single precision does not hold: an untouched field keeps its
// double, a typed one stores the single-precision value as a double.
constexpr Point2d kAt{0, 0};
constexpr double kFirst = 0.3, kSecond = 4.1;

struct PointCase {
  Typed typed;
  Stored stored;
};

const PointCase kPointCases[] = {
    {{"nothing", kAt, "w1", static_cast<float>(kFirst), static_cast<float>(kSecond)},
     {kAt, "w1", kFirst, kSecond, 0, false}},
    {{"the position", {7, 8}, "w1", static_cast<float>(kFirst), static_cast<float>(kSecond)},
     {{7, 8}, "w1", kFirst, kSecond, 1, true}},
    {{"the label", kAt, "north", static_cast<float>(kFirst), static_cast<float>(kSecond)},
     {kAt, "north", kFirst, kSecond, 0, true}},
    {{"the first number", kAt, "w1", 0.5f, static_cast<float>(kSecond)}, {kAt, "w1", 0.5, kSecond, 0, true}},
    {{"the second number", kAt, "w1", static_cast<float>(kFirst), 9.25f}, {kAt, "w1", kFirst, 9.25, 0, true}},
    {{"a first number single precision cannot hold", kAt, "w1", 0.1f, static_cast<float>(kSecond)},
     {kAt, "w1", static_cast<double>(0.1f), kSecond, 0, true}},
    // 4.100001 and 4.1 agree to six significant digits; 4.10001 does not.
    {{"a second number the same to five digits", kAt, "w1", static_cast<float>(kFirst), 4.100001f},
     {kAt, "w1", kFirst, kSecond, 0, false}},
    {{"a second number differing in its sixth digit", kAt, "w1", static_cast<float>(kFirst), 4.10001f},
     {kAt, "w1", kFirst, static_cast<double>(4.10001f), 0, true}},
};

// ---------------------------------------------------------------------------
// "Given-Strength Well" and "Head-Specified Well"
// ---------------------------------------------------------------------------

// A well of each dialog, its strength or head, its start and its OK.
struct WellDialogKind {
  const char* name;
  aem::Well_c* (*add)(aem::ArrayContainer_c&);
  double (*value)(const aem::Well_c&);
  void (*putValue)(aem::Well_c&, double);
  aem::WellEdit (*editOf)(const aem::Well_c&);
  void (*apply)(const aem::WellEdit&, aem::Well_c&);
};

aem::GivenWell_c& Given(aem::Well_c& w) { return static_cast<aem::GivenWell_c&>(w); }
const aem::GivenWell_c& Given(const aem::Well_c& w) { return static_cast<const aem::GivenWell_c&>(w); }
aem::HeadWell_c& Head(aem::Well_c& w) { return static_cast<aem::HeadWell_c&>(w); }
const aem::HeadWell_c& Head(const aem::Well_c& w) { return static_cast<const aem::HeadWell_c&>(w); }

const WellDialogKind kWellKinds[] = {
    {"given-strength well", [](aem::ArrayContainer_c& c) -> aem::Well_c* { return aem::AddGivenWell(c); },
     [](const aem::Well_c& w) { return Given(w).Strength(); }, [](aem::Well_c& w, double v) { EXPECT_FALSE(Given(w).PutStrength(v)); },
     [](const aem::Well_c& w) { return aem::GivenWellEditOf(Given(w)); },
     [](const aem::WellEdit& e, aem::Well_c& w) { aem::ApplyGivenWell(e, Given(w)); }},
    // A multi-aquifer well shares the given-strength well's dialog.
    {"multi-aquifer well",
     [](aem::ArrayContainer_c& c) -> aem::Well_c* {
       auto* w = new aem::MWell_c;
       w->PutNumLayers(1);
       aem::Wells(c).multi.all.Append(w);
       return w;
     },
     [](const aem::Well_c& w) { return Given(w).Strength(); }, [](aem::Well_c& w, double v) { EXPECT_FALSE(Given(w).PutStrength(v)); },
     [](const aem::Well_c& w) { return aem::GivenWellEditOf(Given(w)); },
     [](const aem::WellEdit& e, aem::Well_c& w) { aem::ApplyGivenWell(e, Given(w)); }},
    {"head-specified well", [](aem::ArrayContainer_c& c) -> aem::Well_c* { return aem::AddHeadWell(c); },
     [](const aem::Well_c& w) { return Head(w).Head(); }, [](aem::Well_c& w, double v) { EXPECT_FALSE(Head(w).PutHead(v)); },
     [](const aem::Well_c& w) { return aem::HeadWellEditOf(Head(w)); },
     [](const aem::WellEdit& e, aem::Well_c& w) { aem::ApplyHeadWell(e, Head(w)); }},
};

// The well at kAt labelled "w1" with radius 0.3 and the value 4.1, not
// moved.
aem::Well_c& StartWell(aem::ArrayContainer_c& c, const WellDialogKind& kind) {
  aem::Well_c& well = *kind.add(c);
  EXPECT_EQ(well.Position(), kAt);
  EXPECT_FALSE(well.PutLabel("w1"));
  EXPECT_FALSE(well.PutRadius(kFirst));
  kind.putValue(well, kSecond);
  return well;
}

// The dialog starts with the well's position, its label without brackets,
// and its radius and strength or head in single precision.
TEST_F(PointDialogsApplyTest, AWellDialogStartsWithTheWellsValues) {
  for (const WellDialogKind& kind : kWellKinds) {
    SCOPED_TRACE(kind.name);
    const aem::WellEdit edit = kind.editOf(StartWell(Container(), kind));
    EXPECT_EQ(edit.position, kAt);
    EXPECT_EQ(edit.label, "w1");
    EXPECT_EQ(edit.radius, static_cast<float>(kFirst));
    EXPECT_EQ(edit.value, static_cast<float>(kSecond));
  }
}

// OK stores what was typed and nothing else; in every case the well leaves
// the selection and its dialog flag is cleared.
TEST_F(PointDialogsApplyTest, AWellDialogsOkStoresWhatWasTyped) {
  for (const WellDialogKind& kind : kWellKinds) {
    for (const PointCase& k : kPointCases) {
      SCOPED_TRACE(std::string(kind.name) + ", typed " + k.typed.what);
      aem::Well_c& well = StartWell(Container(), kind);
      aem::WellEdit edit = kind.editOf(well);
      AsOpened(well);
      edit.position = k.typed.position;
      edit.label = k.typed.label;
      edit.radius = k.typed.first;
      edit.value = k.typed.second;
      kind.apply(edit, well);
      EXPECT_EQ(well.Position(), k.stored.position);
      EXPECT_EQ(well.Label(), k.stored.label);
      EXPECT_EQ(well.Radius(), k.stored.first);
      EXPECT_EQ(kind.value(well), k.stored.second);
      EXPECT_EQ(well.IsMoved(), k.stored.moved);
      EXPECT_EQ(well.UpdateFlag(), k.stored.raised ? 1 : 0);
      EXPECT_EQ(aem::TheValues()->Changed(aem::kWellKind), k.stored.raised);
      EXPECT_EQ(aem::TheValues()->HasChanges(), k.stored.raised);
      EXPECT_FALSE(well.IsSelected());
      EXPECT_FALSE(well.DialogOpen());
    }
  }
}

// A strength that times the WELL module's factor the engine holds lies
// beyond single precision is refused beside the "Strength" field, before
// anything is stored: the position, label and radius typed with it stay
// unstored, and the dialog stays open.
TEST_F(PointDialogsApplyTest, AWellDialogsOkRefusesAStrengthTheEngineRefusesBesideItsField) {
  nuvek::WLTABLE.FACTOR = 1e30f;  // as "well", "fact 1e30" leave it
  for (const WellDialogKind& kind : kWellKinds) {
    // The head's field holds single precision, within the range itself.
    if (std::string(kind.name) == "head-specified well") continue;
    SCOPED_TRACE(kind.name);
    aem::Well_c& well = StartWell(Container(), kind);
    aem::WellEdit edit = kind.editOf(well);
    AsOpened(well);
    aem::TheValues()->ClearChanged(aem::kWellKind);
    edit.position = {-3, 5};
    edit.label = "north";
    edit.radius = 0.5f;
    edit.value = 1e9f;
    const aem::OkResult ok = aem::ApplyGivenWell(edit, Given(well));
    EXPECT_FALSE(ok.close);
    EXPECT_EQ(ok.field, "Strength");
    EXPECT_EQ(ok.message, "+++DISCHARGE OR HEAD BEYOND THE RANGE OF NUMBERS+++");
    EXPECT_EQ(well.Position(), kAt);
    EXPECT_EQ(well.Label(), "w1");
    EXPECT_EQ(well.Radius(), kFirst);
    EXPECT_EQ(kind.value(well), kSecond);
    EXPECT_EQ(well.IsMoved(), 0);
    EXPECT_FALSE(aem::TheValues()->Changed(aem::kWellKind));
    EXPECT_TRUE(well.DialogOpen());
    // Within the range it is taken.
    edit.value = 3e8f;
    EXPECT_TRUE(aem::ApplyGivenWell(edit, Given(well)).close);
    EXPECT_EQ(kind.value(well), static_cast<double>(3e8f));
  }
}

// The record alone carries the move: the well moves to the typed position
// at OK, flagged.
TEST_F(PointDialogsApplyTest, AWellMovesToTheRecordsPosition) {
  for (const WellDialogKind& kind : kWellKinds) {
    SCOPED_TRACE(kind.name);
    aem::Well_c& well = StartWell(Container(), kind);
    aem::WellEdit edit = kind.editOf(well);
    AsOpened(well);
    edit.position = {-3, 5};
    kind.apply(edit, well);
    EXPECT_EQ(well.Position(), Point2d(-3, 5));
    EXPECT_EQ(well.IsMoved(), 1);
    EXPECT_TRUE(aem::TheValues()->Changed(aem::kWellKind));
  }
}

// ---------------------------------------------------------------------------
// "Surface Resistance Aquitard", "Surface Head Aquitard" and "Layer
// Leakage Aquitard"
// ---------------------------------------------------------------------------

class AquitardDialogsApplyTest : public PointDialogsApplyTest {
 protected:
  void SetUp() override {
    PointDialogsApplyTest::SetUp();
    // Two layers, so that the bottom of layer 1 has a separating bed.
    AddLayers(2);
    ASSERT_EQ(Values().INumOfLayers(), 2);
    aem::TheValues()->PutILayer(1);
    aem::TheValues()->PutBoundary(2);
    Container().BuildLayerLists();
    const Point2d nodes[] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    square_ = aem::AddPolygon(Container(), nodes, 4, "SQ");
  }
  aem::Polygon_c* square_ = nullptr;
};

struct ATDialogKind {
  const char* name;
  aem::ATValue_c* (*add)(aem::ArrayContainer_c&, aem::PolygonBase_c*);
};

const ATDialogKind kATKinds[] = {
    {"resistance point",
     [](aem::ArrayContainer_c& c, aem::PolygonBase_c* p) -> aem::ATValue_c* { return aem::AddATRes(c, p); }},
    {"head point",
     [](aem::ArrayContainer_c& c, aem::PolygonBase_c* p) -> aem::ATValue_c* { return aem::AddATHead(c, p); }},
    {"leaky point",
     [](aem::ArrayContainer_c& c, aem::PolygonBase_c* p) -> aem::ATValue_c* { return aem::AddATLeaky(c, p); }},
};

// The point at kAt labelled "w1" with delta 0.3 and the value 4.1, not
// moved.
aem::ATValue_c& StartPoint(aem::ArrayContainer_c& c, aem::PolygonBase_c* polygon, const ATDialogKind& kind) {
  aem::ATValue_c& point = *kind.add(c, polygon);
  EXPECT_EQ(point.Position(), kAt);
  EXPECT_FALSE(point.PutLabel("w1"));
  point.PutDelta(kFirst);
  point.PutValue(kSecond);
  return point;
}

// A label the engine's reader would not give back ("[" or "]" in it) is
// refused beside the "Label" field, before anything is stored: the well or
// point keeps every value and stays selected, its dialog open.
TEST_F(AquitardDialogsApplyTest, ALabelWithABracketIsRefusedBesideItsField) {
  const std::string why = aem::Element_c::LabelRefusal("[").text;
  ASSERT_FALSE(why.empty());
  for (const char* label : {"[", "w]1"}) {
    SCOPED_TRACE(label);
    aem::Well_c& well = StartWell(Container(), kWellKinds[0]);
    AsOpened(well);
    aem::WellEdit wellEdit = aem::GivenWellEditOf(static_cast<aem::GivenWell_c&>(well));
    wellEdit.label = label;
    wellEdit.radius = 0.5f;
    const aem::OkResult refused = aem::ApplyGivenWell(wellEdit, static_cast<aem::GivenWell_c&>(well));
    EXPECT_FALSE(refused.close);
    EXPECT_EQ(refused.field, "Label");
    EXPECT_EQ(refused.message, why);
    EXPECT_EQ(well.Label(), "w1");
    EXPECT_EQ(well.Radius(), kFirst);
    EXPECT_TRUE(well.IsSelected());
    EXPECT_TRUE(well.DialogOpen());

    aem::ATValue_c& point = StartPoint(Container(), square_, kATKinds[0]);
    AsOpened(point);
    aem::ATEdit pointEdit = aem::ATEditOf(point);
    pointEdit.label = label;
    pointEdit.delta = 0.5f;
    const aem::OkResult again = aem::ApplyAquitardPoint(pointEdit, point);
    EXPECT_FALSE(again.close);
    EXPECT_EQ(again.field, "Label");
    EXPECT_EQ(point.Label(), "w1");
    EXPECT_EQ(point.Delta(), kFirst);
    EXPECT_TRUE(point.DialogOpen());
  }
}

TEST_F(AquitardDialogsApplyTest, AnAquitardDialogStartsWithThePointsValues) {
  for (const ATDialogKind& kind : kATKinds) {
    SCOPED_TRACE(kind.name);
    const aem::ATEdit edit = aem::ATEditOf(StartPoint(Container(), square_, kind));
    EXPECT_EQ(edit.position, kAt);
    EXPECT_EQ(edit.label, "w1");
    EXPECT_EQ(edit.delta, static_cast<float>(kFirst));
    EXPECT_EQ(edit.value, static_cast<float>(kSecond));
  }
}

// OK stores what was typed and nothing else; in every case the point and
// its polygon leave the selection and the dialog flag is cleared.
TEST_F(AquitardDialogsApplyTest, AnAquitardDialogsOkStoresWhatWasTyped) {
  for (const ATDialogKind& kind : kATKinds) {
    for (const PointCase& k : kPointCases) {
      SCOPED_TRACE(std::string(kind.name) + ", typed " + k.typed.what);
      aem::ATValue_c& point = StartPoint(Container(), square_, kind);
      aem::ATEdit edit = aem::ATEditOf(point);
      AsOpened(point);
      ASSERT_TRUE(square_->IsSelected());
      edit.position = k.typed.position;
      edit.label = k.typed.label;
      edit.delta = k.typed.first;
      edit.value = k.typed.second;
      aem::ApplyAquitardPoint(edit, point);
      EXPECT_EQ(point.Position(), k.stored.position);
      EXPECT_EQ(point.Label(), k.stored.label);
      EXPECT_EQ(point.Delta(), k.stored.first);
      EXPECT_EQ(point.Value(), k.stored.second);
      EXPECT_EQ(point.IsMoved(), k.stored.moved);
      EXPECT_EQ(point.UpdateFlag(), k.stored.raised ? 1 : 0);
      EXPECT_EQ(aem::TheValues()->Changed(aem::kAquitardKind), k.stored.raised);
      EXPECT_EQ(aem::TheValues()->HasChanges(), k.stored.raised);
      EXPECT_FALSE(point.IsSelected());
      EXPECT_FALSE(square_->IsSelected());
      EXPECT_FALSE(point.DialogOpen());
      EXPECT_EQ(point.Polygon(), square_);
    }
  }
}

// ---------------------------------------------------------------------------
// "Polygon Key"
// ---------------------------------------------------------------------------

class PolygonKeyApplyTest : public PointDialogsApplyTest {
 protected:
  void SetUp() override {
    PointDialogsApplyTest::SetUp();
    const Point2d triangle[] = {{0, 0}, {10, 0}, {0, 10}};
    const Point2d square[] = {{20, 0}, {30, 0}, {30, 10}, {20, 10}};
    edited_ = aem::AddPolygon(Container(), triangle, 3, "TRI");
    other_ = aem::AddPolygon(Container(), square, 4, "SQ2");
    AsOpened(*edited_);
  }
  aem::Polygon_c* edited_ = nullptr;
  aem::Polygon_c* other_ = nullptr;
};

TEST_F(PolygonKeyApplyTest, TheKeyDialogStartsWithThePolygonsKey) {
  EXPECT_EQ(aem::KeyEditOf(*edited_).key, "TRI");
}

// A key the container accepts is taken in upper case; the polygon leaves
// the selection and its dialog flag is cleared. Its own key again changes
// nothing and raises no flag.
TEST_F(PolygonKeyApplyTest, OkTakesAnAcceptedKeyInUpperCase) {
  const struct {
    const char* typed;
    const char* key;
    bool raised;
  } cases[] = {{"TRI", "TRI", false},
               {"tri", "TRI", false},
               {"river_1", "RIVER_1", true},
               {"a*b", "A*B", true},
               {"abcdefghijklmnopqrstuvwxyz_0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ_01234", true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.typed);
    aem::ModelTestAccess::PutName(*edited_, "TRI");
    AsOpened(*edited_);
    const aem::KeyResult result = aem::ApplyPolygonKey({k.typed}, &Container(), *edited_);
    EXPECT_TRUE(result.close);
    EXPECT_EQ(result.message, "");
    EXPECT_STREQ(edited_->Name(), k.key);
    EXPECT_FALSE(edited_->IsSelected());
    EXPECT_FALSE(edited_->DialogOpen());
    EXPECT_EQ(aem::TheValues()->Changed(aem::kPolygonKind), k.raised);
    EXPECT_EQ(aem::TheValues()->HasChanges(), k.raised);
  }
}

// A refused key leaves the polygon as it was (key, selection, dialog flag,
// nothing to send) and the dialog open with the reason.
TEST_F(PolygonKeyApplyTest, OkRefusesAKeyWithItsReason) {
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {
      {"", "No polygon key has been entered."},
      {"9lives", "The first character in the polygon key cannot be numeric."},
      {"-x", "The first character in the polygon key cannot be numeric."},
      {".x", "The first character in the polygon key cannot be numeric."},
      {"a b", "No spaces may be included in polygon keys."},
      {"a(b", "Polygon keys may not contain any of the following characters: '=' or '*' or '(' or ')'."},
      {"*a", "Polygon keys may not contain any of the following characters: '=' or '*' or '(' or ')'."},
      {"a,b", "Polygon keys may not contain any of the following characters: '=' or '*' or '(' or ')'."},
      {"sq2", "The key entered has already been used."},
      {"arel", "Polygon may not have the key 'AREL'. Polygon does not have 4 sides."},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.typed);
    const aem::KeyResult result = aem::ApplyPolygonKey({k.typed}, &Container(), *edited_);
    EXPECT_FALSE(result.close);
    EXPECT_EQ(result.message, k.message);
    EXPECT_STREQ(edited_->Name(), "TRI");
    EXPECT_TRUE(edited_->IsSelected());
    EXPECT_TRUE(edited_->DialogOpen());
    EXPECT_EQ(edited_->UpdateFlag(), 0);
    EXPECT_FALSE(aem::TheValues()->HasChanges());
  }
}

// A key longer than a polygon keeps is checked as it would be kept: cut
// to its first 32 characters, it may not be another polygon's key.
TEST_F(PolygonKeyApplyTest, ALongKeyIsCheckedAsItWouldBeKept) {
  const std::string kept(32, 'K');
  aem::ModelTestAccess::PutName(*other_, kept);
  const aem::KeyResult result = aem::ApplyPolygonKey({kept + "EXTRA"}, &Container(), *edited_);
  EXPECT_FALSE(result.close);
  EXPECT_EQ(result.message, "The key entered has already been used.");
  EXPECT_STREQ(edited_->Name(), "TRI");
  EXPECT_STREQ(other_->Name(), kept.c_str());
}

// Without a container no key can be checked: the dialog stays, and the
// polygon keeps its key.
TEST_F(PolygonKeyApplyTest, WithoutAContainerEveryKeyIsRefused) {
  const aem::KeyResult result = aem::ApplyPolygonKey({"river_1"}, nullptr, *edited_);
  EXPECT_FALSE(result.close);
  EXPECT_EQ(result.message, "");
  EXPECT_STREQ(edited_->Name(), "TRI");
  EXPECT_TRUE(edited_->DialogOpen());
}

}  // namespace point_dialogs_apply_test
