// The model objects' setters of the values and positions the engine's input
// checks: each asks the engine's own check, and a change the engine refuses
// is not stored (the object writes the same model-file lines, no update is
// marked, no family flagged) while the setter returns the engine's words
// and which of its values they concern. The expected texts are the
// engine's refusals, cut to their first clause.
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/elements/wells.h"
#include "gui/model/Aquifers.h"
#include "gui/model/Aquitards.h"
#include "gui/model/CUPoints.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/ModelKey.h"
#include "gui/model/Polygons.h"
#include "gui/model/Refusal.h"
#include "gui/model/ShellSettings.h"
#include "gui/model/ShellView.h"
#include "gui/model/VarelElement.h"
#include "gui/model/Varels.h"
#include "gui/model/Wells.h"
#include "tests/gui/model/engine_refusals.h"
#include "tests/gui/model/model_fixture.h"
#include "tests/gui/model/saved_model.h"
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
  aem::HeadWell_c* HeadWell() {
    aem::HeadWell_c* w = aem::AddHeadWell(Container());
    EXPECT_FALSE(w->PutPosition({3, 4}));
    EXPECT_FALSE(w->PutRadius(0.3));
    EXPECT_FALSE(w->PutHead(20));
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
    // The engine keeps a strength times the WELL module's factor, and a
    // head, in single precision.
    {"a well's strength beyond single precision", [](SetterRefusalsTest& t) { return t.Well(); },
     [](aem::AEMObject_c& o) { return As<aem::GivenWell_c>(o).PutStrength(1e39); }, kDischargeRefused,
     RefusedValue::Discharge},
    {"a well's strength beyond single precision times the factor",
     [](SetterRefusalsTest& t) {
       nuvek::WLTABLE.FACTOR = 10.0f;  // as "well", "fact 10" leave it
       return t.Well();
     },
     [](aem::AEMObject_c& o) { return As<aem::GivenWell_c>(o).PutStrength(-1e38); }, kDischargeRefused,
     RefusedValue::Discharge},
    {"a head well's head beyond single precision", [](SetterRefusalsTest& t) { return t.HeadWell(); },
     [](aem::AEMObject_c& o) { return As<aem::HeadWell_c>(o).PutHead(4e38); }, kDischargeRefused,
     RefusedValue::Head},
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

// A well's strength is judged with the WELL module's factor the engine
// holds when it is asked: what is refused at one factor is taken at
// another, and the largest strength of single precision is taken at 1. The
// strength is a single-precision value before the factor multiplies it (as
// the engine reads it from the model file's line): one beyond that range is
// refused at any factor.
TEST_F(SetterRefusalsTest, AWellsStrengthIsJudgedWithTheFactorTheEngineHolds) {
  aem::GivenWell_c* well = Well();
  const struct {
    float factor;
    double strength;
    bool taken;
  } cases[] = {
      {1.0f, static_cast<double>(FLT_MAX), true}, {1.0f, -static_cast<double>(FLT_MAX), true},
      {10.0f, 3.4e37, true},   {10.0f, 3.5e37, false},  {-10.0f, 3.4e37, true},
      {0.5f, 3e38, true},      {0.5f, 6e38, false},     {1e30f, 3e8, true},      {1e30f, 4e8, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.factor) + " x " + std::to_string(c.strength));
    nuvek::WLTABLE.FACTOR = c.factor;
    const Refusal refused = well->PutStrength(c.strength);
    EXPECT_EQ(!refused, c.taken);
    EXPECT_EQ(well->Strength() == c.strength, c.taken);
    EXPECT_EQ(aem::GivenWell_c::StrengthRefusal(c.strength).text, refused.text);
  }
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

// The settings a tool or a dialog changes go through the view's setters:
// a default of new data points the engine refuses for the type it serves
// is not stored, nor an order and overspecification it refuses together;
// what it takes is stored, the aquifers flagged for a doublet setting.
TEST_F(SetterRefusalsTest, TheSettingsSettersStoreOnlyWhatTheEngineTakes) {
  aem::ShellView_c& view = view_;
  const aem::ShellSettings& settings = view.Settings();
  EXPECT_EQ(view.PutCUDefault(&aem::CUDefaultValues::width, 0.0f, Code(Type::ResCU)).text, kConditionsRefused);
  EXPECT_EQ(settings.cuDefaults.width, 1.0f);
  EXPECT_FALSE(view.PutCUDefault(&aem::CUDefaultValues::width, 0.0f, Code(Type::HeadCU)));
  EXPECT_EQ(settings.cuDefaults.width, 0.0f);
  EXPECT_EQ(view.PutCUDefault(&aem::CUDefaultValues::crackTransmissivity, -1.0f, Code(Type::CrackCU)).text,
            kConditionsRefused);
  EXPECT_EQ(settings.cuDefaults.crackTransmissivity, 100.0f);
  view.PutAquitardDefaults(1.5f, 25.0f, 500.0f, 700.0f);
  EXPECT_EQ(settings.defaultDelta, 1.5f);
  EXPECT_EQ(settings.defaultHead, 25.0f);
  EXPECT_EQ(settings.defaultRResistance, 500.0f);
  EXPECT_EQ(settings.defaultLResistance, 700.0f);
  values_.ClearChanged(aem::kAquiferKind);
  EXPECT_EQ(view.PutDoubletSettings({true, 8, 4}).value, RefusedValue::Order);
  EXPECT_EQ(settings.doubletOrder, 6);
  EXPECT_FALSE(values_.Changed(aem::kAquiferKind));
  EXPECT_FALSE(view.PutDoubletSettings({false, 3, 8}));
  EXPECT_EQ(settings.doubletOrder, 3);
  EXPECT_EQ(settings.doubletOverspec, 8);
  EXPECT_FALSE(settings.autoGenerateDoublets);
  EXPECT_TRUE(values_.Changed(aem::kAquiferKind));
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

// ---------------------------------------------------------------------------
// The roads of a string's shape
// ---------------------------------------------------------------------------

// The strings of the roads' tests: the ring through (0.1, 0.2),
// (300.3, 0.2), (300.3, 400.7) and (0.1, 400.7), its first and last
// elements bowed or straight, closed on its first node or open with its end
// node 0.7 short of it; data points of one type on layer 1 and of another
// on layer 2, at nodes (its first node, which closes a closed string, too)
// and between them. The ten types among the strings, left discharge on the
// open ones.
struct RoadString {
  const char* name;
  bool bowed, closed;
  int types[2];
};

void PrintTo(const RoadString& s, std::ostream* os) { *os << s.name; }

class StringRoadsTest : public SetterRefusalsTest, public ::testing::WithParamInterface<RoadString> {
 protected:
  void SetUp() override {
    SetterRefusalsTest::SetUp();
    window_.Canvas().Set(-1000, -1000, 1000, 1000);
    run({"AQUI", "LAYE 2", "RETU"});
  }
  // The string made through the roads: the elements inserted one by one
  // (the last one closing a closed ring), the data points added.
  aem::CurviString_c* Build(const RoadString& r) {
    aem::CurviStore& store = aem::CurviStrings(Container());
    aem::CurviString_c* s = store.NewCurviStringWithKey();
    const Point2d nodes[] = {{0.1, 0.2}, {300.3, 0.2}, {300.3, 400.7}, {0.1, 400.7}, {0.1, r.closed ? 0.2 : 0.9}};
    const Point2d bows[] = {{150.3, -30.7}, {}, {}, {-40.3, 200.45}};
    for (int i = 0; i < 4; ++i) {
      const bool bowed = r.bowed && (i == 0 || i == 3);
      const Point2d anchor = bowed ? bows[i] : 0.5 * (nodes[i] + nodes[i + 1]);
      Refusal refused;
      EXPECT_TRUE(s->AddElement(new aem::CurviElement_c(nodes[i], anchor, nodes[i + 1]), 0.5, refused));
    }
    EXPECT_EQ(s->IsClosed() != 0, r.closed);
    const auto middle = [s](int i) { return s->Element(i)->CurveMidpoint(); };
    const std::pair<int, Point2d> places[2][4] = {
        {{0, middle(0)}, {1, nodes[1]}, {2, middle(2)}, {0, nodes[0]}},
        {{1, middle(1)}, {2, nodes[2]}, {3, middle(3)}, {3, nodes[4]}}};
    for (int layer = 1; layer <= 2; ++layer)
      for (const auto& [i, at] : places[layer - 1]) {
        const aem::Made<aem::CU_c> made = aem::AddCUPointAt(s->Element(i), r.types[layer - 1], layer, at);
        EXPECT_NE(made.object, nullptr) << made.refusal.text;
      }
    return s;
  }
  // Everything of the string a road may change.
  static auto StateOf(const aem::CurviString_c* s) {
    std::vector<std::tuple<const aem::CurviElement_c*, Point2d, Point2d, Point2d>> elements;
    std::vector<std::tuple<const aem::CU_c*, Point2d, double, const aem::CurviElement_c*>> points;
    for (const aem::CurviElement_c* e : s->Elements()) {
      elements.emplace_back(e, e->Node1(), e->Anchor(), e->Node2());
      for (const aem::CU_c* p : e->BCPoints()) points.emplace_back(p, p->Position(), p->RelativePosition(), e);
    }
    return std::make_tuple(elements, points, s->IsClosed());
  }
  // A road taken, or refused: a refusal (in the engine's words: an ignored
  // data point, a closed left discharge) leaves the string exactly as it
  // was; after a change it takes, the engine keeps every data point the
  // window holds, sent and read from the saved file.
  void Check(aem::CurviString_c* s, const std::function<Refusal()>& road, const std::string& what) {
    SCOPED_TRACE(what);
    const auto before = StateOf(s);
    const Refusal refused = road();
    if (refused) {
      ++refusals_;
      EXPECT_TRUE(refused.text.find("IS IGNORED") != std::string::npos || refused.text == kClosedLeftDischarge)
          << refused.text;
      EXPECT_EQ(StateOf(s), before);
      return;
    }
    ++taken_;
    EXPECT_EQ(model_test::SentDataPoints(Container(), values_), s->NumBCPoints());
    const model_test::FileRead read = model_test::ReadSavedModel(Container());
    EXPECT_EQ(read.ignored, 0);
    EXPECT_EQ(read.refused, 0) << read.firstRefusal;
  }
  // A drag of node k (its neighbours in the closed string too) through the
  // points, ended by the engine's word.
  static Refusal Drag(aem::CurviString_c* s, int k, const std::vector<Point2d>& path, bool keepTangent) {
    const int n = s->NumElements();
    aem::CurviElement_c* before = k > 0 ? s->Element(k - 1) : (s->IsClosed() != 0 ? s->Element(n - 1) : nullptr);
    aem::CurviElement_c* after = k < n ? s->Element(k) : (s->IsClosed() != 0 ? s->Element(0) : nullptr);
    std::unique_ptr<aem::CurviDrag_c> drag = aem::CurviDrag_c::Start(before, nullptr, after);
    if (drag == nullptr) return {};
    Point2d from = after != nullptr ? after->Node1() : before->Node2();
    for (const Point2d& q : path) {
      drag->DragNode(from, q, keepTangent, 1.0);
      from = after != nullptr ? after->Node1() : before->Node2();
    }
    return drag->Finish();
  }
  int refusals_ = 0, taken_ = 0;
};

// Over a sequence of edits through every road (the open rings closed; each
// node moved, the closing node of a closed string too; each element bent;
// nodes and a handle dragged), each change is taken with every data point
// kept, or refused leaving the string as it was.
TEST_P(StringRoadsTest, EveryRoadKeepsEveryDataPointOrChangesNothing) {
  const RoadString& r = GetParam();
  aem::CurviString_c* s = Build(r);
  ASSERT_EQ(s->NumBCPoints(), 8);
  ASSERT_EQ(model_test::SentDataPoints(Container(), values_), 8);
  const double t = 1.0;
  // An open ring closes first: one that holds left discharge is refused in
  // those words.
  if (!r.closed) {
    Refusal closing;
    Check(s, [&] { return closing = s->Close(t); }, "close");
    const bool leftDischarge = r.types[0] == Code(Type::LdisCU) || r.types[1] == Code(Type::LdisCU);
    EXPECT_EQ(closing.text == kClosedLeftDischarge, leftDischarge);
    EXPECT_TRUE(s->IsClosed() != 0 || closing);
  }
  for (int k = 0; k < s->NumNodes(); ++k)
    for (const Point2d d : {Point2d(-8, -8), Point2d(2.5, -1.5), Point2d(40, 25)}) {
      const Point2d at = (k < s->NumElements() ? s->Element(k)->Node1() : s->Element(k - 1)->Node2()) + d;
      if (!s->CanMoveNode(k, at, t)) continue;
      Check(s, [&] { return s->MoveNode(k, at, t); }, "node " + std::to_string(k));
    }
  for (int i = 0; i < s->NumElements(); ++i) {
    const Point2d anchor = s->Element(i)->Anchor() + Point2d(6, -9);
    Check(s, [&] { return s->BendElement(i, anchor, t); }, "bend " + std::to_string(i));
  }
  for (bool keepTangent : {true, false}) {
    const Point2d z = s->Element(0)->Node1();
    const std::vector<Point2d> path = {z + Point2d(-2, -2), z + Point2d(-5, -5), z + Point2d(-8, -8)};
    Check(s, [&] { return Drag(s, 0, path, keepTangent); }, keepTangent ? "first node, tangent" : "first node");
  }
  Check(
      s,
      [&] {
        std::unique_ptr<aem::CurviDrag_c> drag =
            aem::CurviDrag_c::Start(s->Element(0), s->Element(1), s->Element(2));
        drag->DragHandle(s->Element(1)->CurveMidpoint() + Point2d(12, 0), 10 * t);
        return drag->Finish();
      },
      "handle");
  EXPECT_GT(taken_, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Strings, StringRoadsTest,
    ::testing::Values(RoadString{"StraightOpen", false, false, {Code(Type::LeakyCU), Code(Type::LdisCU)}},
                      RoadString{"BowedOpen", true, false, {Code(Type::ImpermCU), Code(Type::CrackCU)}},
                      RoadString{"BowedOpenLeftDischarge", true, false, {Code(Type::LdisCU), Code(Type::DrainCU)}},
                      RoadString{"StraightClosed", false, true, {Code(Type::QDrainCU), Code(Type::HeadCU)}},
                      RoadString{"BowedClosed", true, true, {Code(Type::GivenCU), Code(Type::ResCU)}},
                      RoadString{"BowedClosedMultiResistance", true, true, {Code(Type::MResCU), Code(Type::HeadCU)}}),
    [](const ::testing::TestParamInfo<RoadString>& param) { return param.param.name; });

// The drag of the closing node of a closed ring whose first and last
// elements are bowed, a data point on that node, which its first element
// holds at the string's start: the rounding of the moved node's place would
// have the engine put the point at the string's end after the others and
// ignore it; the point is written and sent at a neighbouring text that the
// engine puts at the start. The drag is taken with every data point kept,
// as is a drag elsewhere along the same ring.
TEST_F(StringRoadsTest, TheClosingNodesDragKeepsItsPointAtTheStringsStart) {
  aem::CurviString_c* s = Build({"BowedClosed", true, true, {Code(Type::HeadCU), Code(Type::HeadCU)}});
  const Point2d z = s->Element(0)->Node1();
  Check(s, [&] { return Drag(s, 0, {z + Point2d(-4, -4), z + Point2d(-8, -8)}, true); }, "closing node");
  EXPECT_NE(s->Element(0)->Node1(), z);
  const Point2d y = s->Element(2)->Node1();
  Check(s, [&] { return Drag(s, 2, {y + Point2d(-4, -4), y + Point2d(-8, -8)}, true); }, "inner node");
  EXPECT_EQ(refusals_, 0);
  EXPECT_EQ(taken_, 2);
}

// A closed string takes no left-discharge data point, and a string with
// one is not closed, by any road: the engine's words, nothing changed.
TEST_F(StringRoadsTest, AClosedStringRefusesLeftDischargeOnEveryRoad) {
  const int ldis = Code(Type::LdisCU);
  aem::CurviString_c* ring = Build({"StraightClosed", false, true, {Code(Type::HeadCU), Code(Type::HeadCU)}});
  const aem::Made<aem::CU_c> made = aem::AddCUPointAt(ring->Element(1), ldis, 2, ring->Element(1)->CurveMidpoint());
  EXPECT_EQ(made.object, nullptr);
  EXPECT_EQ(made.refusal.text, kClosedLeftDischarge);
  aem::CU_c* loose = aem::CU_c::Create(ldis);
  loose->PutLayer(2);
  EXPECT_EQ(loose->PutElement(ring->Element(1), ring->Element(1)->CurveMidpoint()).text, kClosedLeftDischarge);
  EXPECT_EQ(loose->GetElement(), nullptr);
  delete loose;
  // Closing: the last element's insert, a merge of two halves, and the
  // close of an open ring.
  aem::CurviString_c* open = Build({"StraightOpen", false, false, {Code(Type::HeadCU), ldis}});
  const auto before = StateOf(open);
  EXPECT_EQ(open->Close(1.0).text, kClosedLeftDischarge);
  EXPECT_EQ(StateOf(open), before);
  EXPECT_EQ(open->IsClosed(), 0);
  aem::CurviElement_c* closing = open->Element(3);
  ASSERT_EQ(open->RemoveElement(closing), open);
  const auto shorter = StateOf(open);
  Refusal refused;
  EXPECT_FALSE(open->AddElement(closing, 1.0, refused));
  EXPECT_EQ(refused.text, kClosedLeftDischarge);
  EXPECT_EQ(StateOf(open), shorter);
  EXPECT_EQ(open->IndexOf(closing), -1);
  aem::CurviString_c* end = aem::CurviStrings(Container()).NewCurviStringWith(closing);
  const auto alone = StateOf(end);
  EXPECT_FALSE(open->MergeStrings(end, 1.0, refused));
  EXPECT_EQ(refused.text, kClosedLeftDischarge);
  EXPECT_EQ(StateOf(open), shorter);
  EXPECT_EQ(StateOf(end), alone);
  EXPECT_EQ(aem::CurviStrings(Container()).GetNumCurviStrings(), 3);
  // The saved file reads back whole.
  const model_test::FileRead read = model_test::ReadSavedModel(Container());
  EXPECT_EQ(read.refused, 0) << read.firstRefusal;
  EXPECT_EQ(read.ignored, 0);
}

}  // namespace setter_refusals_test
