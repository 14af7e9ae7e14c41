// The model objects' setters of the values and positions the engine's input
// checks: each asks the engine's own check, and a change the engine refuses
// is not stored (the object writes the same model-file lines, no update is
// marked, no family flagged) while the setter returns the engine's words
// and which of its values they concern. The expected texts are the
// engine's refusals, cut to their first clause.
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <string>
#include <vector>

#include "gui/model/Aquifers.h"
#include "gui/model/Aquitards.h"
#include "gui/model/CUPoints.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/ModelKey.h"
#include "gui/model/Polygons.h"
#include "gui/model/Refusal.h"
#include "gui/model/ShellSettings.h"
#include "gui/model/VarelElement.h"
#include "gui/model/Varels.h"
#include "gui/model/Wells.h"
#include "tests/gui/model/engine_refusals.h"
#include "tests/gui/model/model_fixture.h"
#include "tests/gui/model/test_objects.h"

namespace setter_refusals_test {

using aem::Code;
using aem::Point2d;
using aem::Refusal;
using aem::RefusedValue;
using aem::Type;

using namespace model_test;  // the engine's refusals

class SetterRefusalsTest : public model_test::ModelTest {
 public:
  // The square (0, 0)-(40, 40); keyed "AREL" it carries area elements,
  // else its key is made unique.
  aem::PolygonBase_c* Square(const std::string& key) {
    return model_test::AddSquare(Container(), 0, 0, 40, key == "AREL" ? key : key + std::to_string(++polygons_));
  }
  aem::GivenWell_c* Well() {
    aem::GivenWell_c* w = aem::AddGivenWell(Container());
    EXPECT_FALSE(w->PutPosition({1, 2}));
    EXPECT_FALSE(w->PutRadius(0.3));
    return w;
  }
  aem::InfAquifer_c* Global(int layer = 1, double base = -12) {
    aem::InfAquifer_c* a = aem::NewInfAquifer(Container());
    a->PutLayer(layer);
    aem::AquiferValues v;
    v.base = base;
    v.perm = 10;
    v.thick = 8;
    v.por = 0.3;
    EXPECT_FALSE(a->PutProperties(v));
    return a;
  }
  // Layer 2 (base -30, 8 thick) under layer 1 (base -12).
  aem::InfAquifer_c* SecondLayer() {
    Global();
    return Global(2, -30);
  }
  aem::PolyAquifer_c* Zone() {
    aem::PolyAquifer_c* z = aem::NewPolyAquifer(Container());
    z->PutPolygon(Square("Z"), aem::ModelKey());
    z->PutLayer(1);
    EXPECT_FALSE(z->PutPosition({20, 20}));
    z->PutHasPerm(1);
    EXPECT_FALSE(z->PutPerm(10));
    return z;
  }
  // A resistance point at (10, 10) beside another at (20, 10), on the top
  // of layer 1 of one polygon.
  aem::ATValue_c* AquitardBesideAnother() {
    aem::PolygonBase_c* square = Square("AT");
    aem::ATValue_c* points[2];
    for (int i = 0; i < 2; ++i) {
      points[i] = aem::AddATRes(Container(), square);
      points[i]->PutLayer(1);
      points[i]->PutSide(1);
      EXPECT_FALSE(points[i]->PutPosition(Point2d(20.0 - 10.0 * i, 10)));
    }
    return points[1];
  }
  template <class Z>
  Z* Place(aem::VarelKindLists<Z>& lists, bool (*allocate)(aem::ArrayContainer_c&, int, int),
           aem::PolygonBase_c* polygon, Point2d at) {
    Z* e = model_test::PlaceVarel(Container(), lists, allocate, polygon, at);
    EXPECT_NE(e, nullptr);
    return e;
  }
  aem::ZYRes_c* Res(aem::PolygonBase_c* polygon) {
    aem::ZYRes_c* e = Place(aem::Varels(Container()).res, aem::AllocateResVarels, polygon, {10, 10});
    EXPECT_FALSE(e->PutValues(1000.0, 20.0, 5.0, 0));
    return e;
  }
  aem::ZYLeaky_c* Leaky(aem::PolygonBase_c* polygon) {
    aem::ZYLeaky_c* e = Place(aem::Varels(Container()).leaky, aem::AllocateLeakyVarels, polygon, {10, 10});
    EXPECT_FALSE(e->PutValues(1000.0, 0.3, 0));
    return e;
  }
  // A given element at (10, 10) beside another of its kind at (20, 10).
  aem::ZYGiven_c* GivenBesideAnother() {
    aem::PolygonBase_c* square = Square("P");
    Place(aem::Varels(Container()).given, aem::AllocateGivenVarels, square, {20, 10});
    return Place(aem::Varels(Container()).given, aem::AllocateGivenVarels, square, {10, 10});
  }
  // A data point of the type at (40, 0) of a string of one element.
  aem::CU_c* DataPoint(int type) {
    return model_test::AddStringWithDataPoint(Container(), type, {0, 0}, {100, 0}, {40, 0});
  }
  // A head point at (60, 0) beside another at (40, 0) of its string.
  aem::CU_c* DataPointBesideAnother() {
    aem::CU_c* first = DataPoint(Code(Type::HeadCU));
    aem::CU_c* p = aem::CU_c::Create(Code(Type::HeadCU));
    p->PutLayer(1);
    EXPECT_FALSE(p->PutElement(first->GetElement(), {60, 0}));
    return p;
  }

  int polygons_ = 0;
};

// One refused change: the object made, the setter called with a refused
// value, the refusal's words and the value it counts.
struct Row {
  const char* what;
  std::function<aem::AEMObject_c*(SetterRefusalsTest&)> make;
  std::function<Refusal(aem::AEMObject_c&)> change;
  const char* text;
  aem::RefusedValue value;
};

template <class T>
T& As(aem::AEMObject_c& object) {
  return dynamic_cast<T&>(object);
}

aem::AquiferValues Values(double base, double perm, double thick, double por) {
  aem::AquiferValues v;
  v.base = base;
  v.perm = perm;
  v.thick = thick;
  v.por = por;
  return v;
}

// A label the engine's reader would not give back whole.
constexpr const char* kLabelRefused =
    "A label holds no \"[\" or \"]\": the engine reads a label from the last \"[\" of its line to the first \"]\" "
    "after it.";

const Row kRows[] = {
    {"a well's label with a closing bracket", [](SetterRefusalsTest& t) { return t.Well(); },
     [](aem::AEMObject_c& o) { return As<aem::Element_c>(o).PutLabel("gauge]2"); }, kLabelRefused,
     RefusedValue::Label},
    {"a varel's label with an opening bracket", [](SetterRefusalsTest& t) { return t.Res(t.Square("P")); },
     [](aem::AEMObject_c& o) { return As<aem::Element_c>(o).PutLabel("[spring"); }, kLabelRefused,
     RefusedValue::Label},
    {"a well's radius 0", [](SetterRefusalsTest& t) { return t.Well(); },
     [](aem::AEMObject_c& o) { return As<aem::Well_c>(o).PutRadius(0.0); }, kRadiusRefused, RefusedValue::Radius},
    {"a well's radius -1", [](SetterRefusalsTest& t) { return t.Well(); },
     [](aem::AEMObject_c& o) { return As<aem::Well_c>(o).PutRadius(-1.0); }, kRadiusRefused, RefusedValue::Radius},
    {"a well's radius below single precision", [](SetterRefusalsTest& t) { return t.Well(); },
     [](aem::AEMObject_c& o) { return As<aem::Well_c>(o).PutRadius(1e-50); }, kRadiusRefused,
     RefusedValue::Radius},
    {"a layer's conductivity among its properties", [](SetterRefusalsTest& t) { return t.Global(); },
     [](aem::AEMObject_c& o) { return As<aem::InfAquifer_c>(o).PutProperties(Values(-12, -5, 8, 0.3)); },
     kConductivityRefused, RefusedValue::Conductivity},
    {"a layer's thickness among its properties", [](SetterRefusalsTest& t) { return t.Global(); },
     [](aem::AEMObject_c& o) { return As<aem::InfAquifer_c>(o).PutProperties(Values(-5, 3, 0, 0.2)); },
     kThicknessRefused, RefusedValue::Thickness},
    // k H^2 / 2 beyond the single range with H = 8, each value in range.
    {"a layer's conductivity with its thickness", [](SetterRefusalsTest& t) { return t.Global(); },
     [](aem::AEMObject_c& o) { return As<aem::InfAquifer_c>(o).PutProperties(Values(-5, 1e38, 8, 0.2)); },
     kProductRefused, RefusedValue::Conductivity},
    // Layer 2's top at 3 stands above layer 1's base at -12: the engine's
    // report of the boundary between them, in the aquifer input's format.
    {"a layer that does not stack under the one above", [](SetterRefusalsTest& t) { return t.SecondLayer(); },
     [](aem::AEMObject_c& o) { return As<aem::InfAquifer_c>(o).PutProperties(Values(-5, 10, 8, 0.3)); },
     "Negative thickness of separating boundary found between\n"
     "aquifer  1 with base at  -1.20000E+01 and\n"
     "aquifer  2 with base at  -5.00000E+00 and thickness   8.00000E+00.\n",
     RefusedValue::Stacking},
    {"an inhomogeneity's conductivity alone", [](SetterRefusalsTest& t) { return t.Zone(); },
     [](aem::AEMObject_c& o) { return As<aem::PolyAquifer_c>(o).PutPerm(-5.0); }, kConductivityRefused,
     RefusedValue::Conductivity},
    {"an inhomogeneity's set conductivity", [](SetterRefusalsTest& t) { return t.Zone(); },
     [](aem::AEMObject_c& o) {
       aem::AquiferValues v = Values(0, -5, 0, 0);
       v.hasBase = v.hasThick = v.hasPor = false;
       return As<aem::PolyAquifer_c>(o).PutProperties(v);
     },
     kConductivityRefused, RefusedValue::Conductivity},
    {"an inhomogeneity's carried thickness", [](SetterRefusalsTest& t) { return t.Zone(); },
     [](aem::AEMObject_c& o) { return As<aem::PolyAquifer_c>(o).PutCarriedValues(Values(0, 10, -1, 0.3)); },
     kThicknessRefused, RefusedValue::Thickness},
    {"an aquitard point onto another of its kind",
     [](SetterRefusalsTest& t) { return t.AquitardBesideAnother(); },
     [](aem::AEMObject_c& o) { return As<aem::Point_c>(o).PutPosition({20, 10}); }, kDataPointCoincides,
     RefusedValue::Position},
    {"a new aquitard point asked at another's place",
     [](SetterRefusalsTest& t) { return t.AquitardBesideAnother(); },
     [](aem::AEMObject_c& o) {
       const auto& p = As<aem::AT_c>(o);
       return aem::AT_c::NewPointRefusal(p.Polygon(), p.TypeCode(), p.Layer(), p.IsTop(), {20, 10});
     },
     kDataPointCoincides, RefusedValue::Position},
    {"a varel's typed resistance", [](SetterRefusalsTest& t) { return t.Res(t.Square("P")); },
     [](aem::AEMObject_c& o) { return As<aem::ZYRes_c>(o).PutValues(0.0, 20.0, 5.0, 0); }, kVarelResistanceRefused,
     RefusedValue::Resistance},
    {"a leaky varel's typed resistance", [](SetterRefusalsTest& t) { return t.Leaky(t.Square("P")); },
     [](aem::AEMObject_c& o) { return As<aem::ZYLeaky_c>(o).PutValues(-1.0, 0.3, 0); }, kVarelResistanceRefused,
     RefusedValue::Resistance},
    {"an area element's resistance", [](SetterRefusalsTest& t) { return t.Res(t.Square("AREL")); },
     [](aem::AEMObject_c& o) { return As<aem::ZYRes_c>(o).PutValues(0.0, 20.0, 5.0, 0); }, kArelResistanceRefused,
     RefusedValue::Resistance},
    {"a varel's control point out of its polygon", [](SetterRefusalsTest& t) { return t.Res(t.Square("P")); },
     [](aem::AEMObject_c& o) { return As<aem::Point_c>(o).PutPosition({50, 10}); }, kControlPointOutside,
     RefusedValue::Position},
    {"a varel's control point on the line of a side", [](SetterRefusalsTest& t) { return t.Res(t.Square("P")); },
     [](aem::AEMObject_c& o) { return As<aem::Point_c>(o).PutPosition({40, 10}); }, kControlPointOutside,
     RefusedValue::Position},
    {"a varel's control point onto another's", [](SetterRefusalsTest& t) { return t.GivenBesideAnother(); },
     [](aem::AEMObject_c& o) { return As<aem::Point_c>(o).PutPosition({20.000001, 10}); }, kControlPointCoincides,
     RefusedValue::Position},
    {"a new given varel asked at another's control point",
     [](SetterRefusalsTest& t) { return t.GivenBesideAnother(); },
     [](aem::AEMObject_c& o) {
       const auto& e = As<aem::ZY_c>(o);
       return aem::ZY_c::NewPositionRefusal(e.Polygon(), Code(Type::GivenVarel), e.Layer(), e.IsTop(), {20, 10});
     },
     kControlPointCoincides, RefusedValue::Position},
    // A data point's place: where the engine would ignore it, the place of
    // another point of its string and layer.
    {"a data point onto another's place", [](SetterRefusalsTest& t) { return t.DataPointBesideAnother(); },
     [](aem::AEMObject_c& o) { return As<aem::CU_c>(o).PutLocation({40, 0}); }, kSecondPointIgnored,
     RefusedValue::Position},
    {"a data point onto its element at another's place",
     [](SetterRefusalsTest& t) { return t.DataPointBesideAnother(); },
     [](aem::AEMObject_c& o) {
       auto& p = As<aem::CU_c>(o);
       return p.PutElement(p.GetElement(), {40, 0});
     },
     kSecondPointIgnored, RefusedValue::Position},
    // A data point's values: width 0, then the fields in their order.
    {"a resistance data point's resistance",
     [](SetterRefusalsTest& t) { return t.DataPoint(Code(Type::ResCU)); },
     [](aem::AEMObject_c& o) { return As<aem::CU_c>(o).PutValues(1.0, {20.0, -5.0}); }, kConditionsRefused,
     RefusedValue::Resistance},
    {"a resistance data point's width", [](SetterRefusalsTest& t) { return t.DataPoint(Code(Type::ResCU)); },
     [](aem::AEMObject_c& o) { return As<aem::CU_c>(o).PutValues(-1.0, {20.0, 1000.0}); }, kConditionsRefused,
     RefusedValue::Width},
    {"a leaky data point's resistance", [](SetterRefusalsTest& t) { return t.DataPoint(Code(Type::LeakyCU)); },
     [](aem::AEMObject_c& o) { return As<aem::CU_c>(o).PutValues(1.0, {0.0, 0.3}); }, kConditionsRefused,
     RefusedValue::Resistance},
    {"a crack data point's transmissivity", [](SetterRefusalsTest& t) { return t.DataPoint(Code(Type::CrackCU)); },
     [](aem::AEMObject_c& o) { return As<aem::CU_c>(o).PutValues(1.0, {0.3, -100.0}); }, kConditionsRefused,
     RefusedValue::Transmissivity},
    {"a multi-resistance data point's second resistance",
     [](SetterRefusalsTest& t) { return t.DataPoint(Code(Type::MResCU)); },
     [](aem::AEMObject_c& o) { return As<aem::CU_c>(o).PutValues(1.0, {20.0, 10.0, 1000.0, 0.0}); },
     kConditionsRefused, RefusedValue::Resistance2},
    {"a multi-resistance data point's width",
     [](SetterRefusalsTest& t) { return t.DataPoint(Code(Type::MResCU)); },
     [](aem::AEMObject_c& o) { return As<aem::CU_c>(o).PutValues(0.0, {20.0, 10.0, 1000.0, 2000.0}); },
     kConditionsRefused, RefusedValue::Width},
    // A polygon's node moved onto the first node.
    {"a polygon's node onto another", [](SetterRefusalsTest& t) { return t.Square("N"); },
     [](aem::AEMObject_c& o) { return As<aem::PolygonBase_c>(o).MoveNode(2, {0, 0}); }, kOriginCoincidesWithNode1,
     RefusedValue::Position},
    {"a polygon's dragged node onto a node not beside it", [](SetterRefusalsTest& t) { return t.Square("N"); },
     [](aem::AEMObject_c& o) { return As<aem::PolygonBase_c>(o).DragNode(2, {0, 0}, 1.0); },
     kOriginCoincidesWithNode1, RefusedValue::Position},
};

TEST_F(SetterRefusalsTest, EachSetterRefusesWhatTheEngineRefusesAndStoresNothing) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.what);
    aem::AEMObject_c* object = row.make(*this);
    ASSERT_NE(object, nullptr);
    object->PutUpdate(0);
    for (int kind = 0; kind < aem::kKindCount; ++kind) values_.ClearChanged(kind);
    const auto before = model_test::Written([&](std::FILE* f) { object->Write(f); });
    const Refusal refused = row.change(*object);
    EXPECT_EQ(refused.text, row.text);
    EXPECT_EQ(refused.value, row.value);
    EXPECT_EQ(model_test::Written([&](std::FILE* f) { object->Write(f); }), before);
    EXPECT_EQ(object->UpdateFlag(), 0);
    EXPECT_FALSE(values_.HasChanges());
  }
}

// What the engine takes is taken: the smallest positive values, a
// resistance the aquitard data give (none to refuse), a width of a type that
// divides by none, an unset property of an inhomogeneity, a place apart
// from the others.
TEST_F(SetterRefusalsTest, WhatTheEngineTakesIsStored) {
  aem::GivenWell_c* well = Well();
  EXPECT_FALSE(well->PutRadius(static_cast<double>(FLT_MIN)));
  EXPECT_EQ(well->Radius(), static_cast<double>(FLT_MIN));
  aem::ZYRes_c* res = Res(Square("P"));
  EXPECT_FALSE(res->PutValues(0.0, 20.0, 5.0, 1));
  EXPECT_EQ(res->UsesAquitardData(), 1);
  aem::CU_c* head = DataPoint(Code(Type::HeadCU));
  EXPECT_FALSE(head->PutValues(0.0, {12.5}));
  EXPECT_EQ(head->Width(), 0.0);
  aem::PolyAquifer_c* zone = Zone();
  aem::AquiferValues v = Values(0, 10, -1, 0);
  v.hasBase = v.hasThick = v.hasPor = false;
  EXPECT_FALSE(zone->PutProperties(v));
  EXPECT_EQ(zone->HasThick(), 0);
  aem::ATValue_c* point = AquitardBesideAnother();
  EXPECT_FALSE(point->PutPosition({20.000001, 10}));
  EXPECT_EQ(point->Position(), Point2d(20.000001, 10));
}

// A change that would make a line of the object's model file longer than
// the engine's 80 characters, even with one blank for its indentation, is
// refused and changes nothing: the engine would read the line cut. The
// refusal names the line's length and counts the changed value of the
// longest text. Values whose line fits so are taken.
TEST_F(SetterRefusalsTest, ChangesThatWouldPassTheEnginesLineLengthAreRefused) {
  const auto lineLength = [](const Refusal& refused) {
    const std::string lead = "The model file would hold a line of ";
    EXPECT_EQ(refused.text.rfind(lead, 0), 0u) << refused.text;
    EXPECT_NE(refused.text.find(" characters here; the engine reads 80. Enter fewer digits."), std::string::npos);
    return refused.text.size() > lead.size() ? std::stoi(refused.text.substr(lead.size())) : 0;
  };
  const auto unchanged = [&](aem::AEMObject_c& object, const std::function<Refusal()>& change) {
    object.PutUpdate(0);
    for (int kind = 0; kind < aem::kKindCount; ++kind) values_.ClearChanged(kind);
    const auto before = model_test::Written([&](std::FILE* f) { object.Write(f); });
    const Refusal refused = change();
    EXPECT_EQ(model_test::Written([&](std::FILE* f) { object.Write(f); }), before);
    EXPECT_EQ(object.UpdateFlag(), 0);
    EXPECT_FALSE(values_.HasChanges());
    return refused;
  };
  // A multi-resistance data point at (40, 0) with values of seventeen
  // digits (the field of the separating head has the longest): the line
  // " 40 0" and five numbers of 18 or 19 characters, 101 in all.
  aem::CU_c* point = DataPoint(Code(Type::MResCU));
  const double head = 20.000000000000004, separating = -10.000000000000002, r1 = 1000.0000000000001,
               r2 = 2000.0000000000002, width = 1.0000000000000002;
  const Refusal refused = unchanged(*point, [&] { return point->PutValues(width, {head, separating, r1, r2}); });
  EXPECT_EQ(lineLength(refused), 101);
  EXPECT_EQ(refused.value, RefusedValue::SeparatingHead);
  // Eight-digit values fit.
  EXPECT_FALSE(point->PutValues(12.345678, {-123.45679, -123.45678, 12345.678, 23456.789}));
  EXPECT_EQ(point->Values(), (std::vector<double>{-123.45679, -123.45678, 12345.678, 23456.789}));

  // A varel whose values and label fill its line: a position of eighteen
  // characters a coordinate is refused (a line of 111) where one of two
  // fits.
  aem::ZYRes_c* varel = Res(Square("P"));
  ASSERT_FALSE(varel->PutValues(1234.5678901234567, 21.234567890123457, 5.1234567890123457, 0));
  EXPECT_FALSE(varel->PutLabel("abcdefghijklmn"));
  const Refusal moved = unchanged(*varel, [&] { return varel->PutPosition({12.345678901234567, 23.456789012345678}); });
  EXPECT_EQ(lineLength(moved), 111);
  EXPECT_EQ(moved.value, RefusedValue::Position);
  EXPECT_FALSE(varel->PutPosition({12, 23}));
}

// The defaults of new data points are asked as the points' setter asks
// their values: a width of 0 is refused for a resistance point only.
TEST(CUDefaults, NewPointsOfATypeAreRefusedAsItsSetterRefuses) {
  aem::CUDefaultValues d;
  EXPECT_FALSE(aem::CUDefaultsRefusal(Code(Type::ResCU), d));
  d.width = 0.0f;
  EXPECT_EQ(aem::CUDefaultsRefusal(Code(Type::ResCU), d).text, kConditionsRefused);
  EXPECT_FALSE(aem::CUDefaultsRefusal(Code(Type::HeadCU), d));
  d = aem::CUDefaultValues{};
  d.crackTransmissivity = -1.0f;
  EXPECT_EQ(aem::CUDefaultsRefusal(Code(Type::CrackCU), d).text, kConditionsRefused);
  EXPECT_FALSE(aem::CUDefaultsRefusal(Code(Type::LeakyCU), d));
}

// The part of an engine refusal a dialog shows.
TEST(Refusals, ADialogShowsTheFirstClause) {
  const struct {
    const char* engine;
    const char* shown;
  } cases[] = {
      {"+++WELL RADIUS MUST BE POSITIVE; WELL NOT ADDED+++", kRadiusRefused},
      {"+++CONTROL POINT OF VAREL ELEMENT OUTSIDE BOUNDARY ", kControlPointOutside},
      {"+++BASE OUT OF RANGE+++", "+++BASE OUT OF RANGE+++"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(aem::DialogRefusalText(c.engine), c.shown) << c.engine;
}

}  // namespace setter_refusals_test
