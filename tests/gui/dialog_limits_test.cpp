// The properties dialogs refuse at OK each value the engine's input would
// refuse for the element, in the engine's words beside the field it
// concerns, and leave the object as it was; the value at the edge that the
// engine takes closes the dialog. One row per limit: the dialog, the field,
// a refused value with the refusal and the field it is shown beside, and
// the accepted edge. The expected texts are the engine's refusals, cut to
// their first clause.
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <limits>
#include <string>

#include "gui/PolygonArray.h"
#include "gui/dialogs/AquiferDialogs.h"
#include "gui/dialogs/AquitardDialogs.h"
#include "gui/dialogs/CurviDialogs.h"
#include "gui/dialogs/VarelDialogs.h"
#include "gui/dialogs/WellDialogs.h"
#include "gui/model/Aquifers.h"
#include "gui/model/Aquitards.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/ModelKey.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/Polygons.h"
#include "gui/model/VarelElement.h"
#include "gui/model/Varels.h"
#include "gui/model/Wells.h"
#include "tests/gui/engine_model_fixture.h"
#include "tests/gui/model/engine_refusals.h"
#include "tests/gui/model/test_objects.h"

namespace dialog_limits_test {

using aem::Code;
using aem::OkResult;
using aem::Point2d;
using aem::Type;

// One dialog opened on a fresh object of its family: the record's field
// takes the value, OK is pressed, and what the object holds of that field
// (and whether it is still selected) is read back.
struct Opened {
  std::function<OkResult(double)> ok;
  std::function<double()> held;
  aem::AEMObject_c* object = nullptr;
  // A coordinate is stored as typed, a number field's value through single
  // precision.
  bool coordinate = false;
};

class DialogLimitsTest : public gui_test::EngineModelTest {
  // The rows of the table below open their dialogs through these.
 public:
  using EngineModelTest::Container;


  // ---- wells: radius 0.3 at (1, 2) ----
  template <class W>
  Opened Well(W* well, aem::WellEdit (*editOf)(const W&), OkResult (*apply)(const aem::WellEdit&, W&)) {
    EXPECT_FALSE(well->PutPosition(Point2d(1, 2)));
    EXPECT_FALSE(well->PutRadius(0.3));
    AsOpened(*well);
    return {[=](double v) {
              aem::WellEdit edit = editOf(*well);
              edit.radius = static_cast<float>(v);
              return apply(edit, *well);
            },
            [=] { return well->Radius(); }, well};
  }

  // ---- the global aquifer of layer 1 and an inhomogeneity in a square ----
  aem::InfAquifer_c* Global() {
    aem::InfAquifer_c* a = aem::FindInfAquifer(Container(), 1);
    if (a == nullptr) a = aem::NewInfAquifer(Container());
    a->PutLayer(1);
    EXPECT_FALSE(a->PutPosition(Point2d(100, 50)));
    EXPECT_FALSE(a->PutProperties({-12.0, 10.0, 8.0, 0.3}));
    a->PutRefHead(4.0);
    a->PutLayerSet(1);
    a->PutRefSet(1);
    AsOpened(*a);
    return a;
  }
  Opened GlobalField(float aem::AquiferEdit::*field, double (aem::Aquifer_c::*value)() const) {
    aem::InfAquifer_c* a = Global();
    return {[=](double v) {
              aem::AquiferEdit edit = aem::GlobalAquiferEditOf(*a);
              edit.*field = static_cast<float>(v);
              return aem::ApplyGlobalAquifer(edit, *a, nullptr);
            },
            [=] { return (a->*value)(); }, a};
  }
  Opened ZoneField(float aem::AquiferEdit::*field, bool aem::AquiferEdit::*has,
                   double (aem::Aquifer_c::*value)() const) {
    const Point2d nodes[] = {{0, 0}, {200, 0}, {200, 200}, {0, 200}};
    aem::PolyAquifer_c* z = aem::NewPolyAquifer(Container());
    z->PutPolygon(aem::AddPolygon(Container(), nodes, 4, "SQ" + std::to_string(++squares_)), aem::ModelKey());
    EXPECT_FALSE(z->PutPosition(Point2d(100, 50)));
    z->PutHasPerm(1);
    EXPECT_FALSE(z->PutPerm(10.0));
    AsOpened(*z);
    return {[=](double v) {
              aem::AquiferEdit edit = aem::AquiferZoneEditOf(*z);
              edit.*has = true;
              edit.*field = static_cast<float>(v);
              return aem::ApplyAquiferZone(edit, *z);
            },
            [=] { return (z->*value)(); }, z};
  }

  // ---- varels in the square (0, 0)-(40, 40) at (10, 10) ----
  aem::PolygonBase_c* Square(const std::string& key) {
    const Point2d corners[] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
    return aem::AddPolygon(Container(), corners, 4, key);
  }
  template <class Z>
  Z* Place(aem::VarelKindLists<Z>& lists, bool (*allocate)(aem::ArrayContainer_c&, int, int),
           aem::PolygonBase_c* polygon) {
    Z* e = model_test::PlaceVarel(Container(), lists, allocate, polygon, {10, 10});
    EXPECT_NE(e, nullptr);
    return e;
  }
  aem::ZYRes_c* Res(aem::PolygonBase_c* polygon) {
    aem::ZYRes_c* e = Place(aem::Varels(Container()).res, aem::AllocateResVarels, polygon);
    EXPECT_FALSE(e->PutValues(1000.0, 20.0, 5.0, 0));
    AsOpened(*e);
    return e;
  }
  aem::ZYLeaky_c* Leaky(aem::PolygonBase_c* polygon) {
    aem::ZYLeaky_c* e = Place(aem::Varels(Container()).leaky, aem::AllocateLeakyVarels, polygon);
    EXPECT_FALSE(e->PutValues(1000.0, 0.3, 0));
    AsOpened(*e);
    return e;
  }
  aem::ZYGiven_c* Given(aem::PolygonBase_c* polygon) {
    aem::ZYGiven_c* e = Place(aem::Varels(Container()).given, aem::AllocateGivenVarels, polygon);
    e->PutStrength(0.001);
    AsOpened(*e);
    return e;
  }
  template <class Z>
  Opened Resistance(Z* e, aem::VarelEdit (*editOf)(const Z&), OkResult (*apply)(const aem::VarelEdit&, Z&)) {
    return {[=](double v) {
              aem::VarelEdit edit = editOf(*e);
              edit.resistance = static_cast<float>(v);
              return apply(edit, *e);
            },
            [=] { return e->Resistance(); }, e};
  }
  // A resistance or leaky element's resistance in a square keyed `key`.
  Opened ResResistance(const std::string& key) {
    return Resistance(Res(Square(key)), aem::ResVarelEditOf, aem::ApplyResVarel);
  }
  Opened LeakyResistance(const std::string& key) {
    return Resistance(Leaky(Square(key)), aem::LeakyVarelEditOf, aem::ApplyLeakyVarel);
  }
  // A given element at (10, 10) with one of its kind at (20, 10) in the
  // same polygon, layer and side.
  aem::ZYGiven_c* GivenBesideAnother() {
    aem::PolygonBase_c* square = Square("P");
    EXPECT_FALSE(Given(square)->PutPosition(Point2d(20, 10)));
    return Given(square);
  }
  // A surface resistance point at (10, 10) with another at (20, 10) in the
  // same polygon, layer and side.
  Opened AquitardBesideAnother() {
    aem::PolygonBase_c* square = Square("AT");
    aem::ATValue_c* points[2];
    for (int i = 0; i < 2; ++i) {
      points[i] = static_cast<aem::ATValue_c*>(aem::AddATRes(Container(), square));
      points[i]->PutLayer(1);
      points[i]->PutSide(1);
      EXPECT_FALSE(points[i]->PutPosition(Point2d(20.0 - 10.0 * i, 10)));
      AsOpened(*points[i]);
    }
    aem::ATValue_c* point = points[1];
    return {[=](double x) {
              aem::ATEdit edit = aem::ATEditOf(*point);
              edit.position = Point2d(x, 10);
              return aem::ApplyAquitardPoint(edit, *point);
            },
            [=] { return point->Position().real(); }, point, true};
  }
  // A data point of the type at (40, 0) on layer 1 of a string of one
  // straight element (0, 0)-(100, 0), with its defaults; its width (field
  // -1) or the value of its dialog's field given.
  Opened DataPoint(int type, int field) {
    aem::CU_c* p = model_test::AddStringWithDataPoint(Container(), type, {0, 0}, {100, 0}, {40, 0});
    AsOpened(*p);
    const auto held = [p, field] { return field < 0 ? p->Width() : p->Values()[static_cast<std::size_t>(field)]; };
    return {[p, field](double v) {
              aem::CUEdit edit = aem::CUEditOf(*p);
              (field < 0 ? edit.width : edit.values[static_cast<std::size_t>(field)]) = static_cast<float>(v);
              return aem::ApplyCUPoint(edit, *p);
            },
            held, p};
  }
  // The control point's x moved, y kept at 10.
  template <class Z>
  Opened ControlPoint(Z* e, aem::VarelEdit (*editOf)(const Z&), OkResult (*apply)(const aem::VarelEdit&, Z&)) {
    return {[=](double x) {
              aem::VarelEdit edit = editOf(*e);
              edit.position = Point2d(x, 10);
              return apply(edit, *e);
            },
            [=] { return e->Position().real(); }, e, true};
  }

  int squares_ = 0;
};

// One limit: the dialog opened on its object, a value the engine refuses
// with the refusal the dialog shows, and the edge the engine takes.
struct Limit {
  const char* dialog;
  const char* field;
  std::function<Opened(DialogLimitsTest&)> open;
  double refused;
  const char* message;
  // The field the refusal is shown beside.
  const char* shownAt;
  double accepted;
};

constexpr float kTiny = std::numeric_limits<float>::denorm_min();

const char* const kConductivity = "+++HYDRAULIC CONDUCTIVITY MUST BE GREATER THAN 0+++";
const char* const kThickness = "+++THICKNESS MUST BE GREATER THAN 0+++";
const char* const kPorosity = "+++POROSITY MUST BE GREATER THAN 0+++";
const char* const kBase = "+++BASE OUT OF RANGE+++";
const char* const kVarelResistance = "+++RESISTANCE OF A VAREL MUST BE GREATER THAN 0+++";
const char* const kArelResistance = "+++RESISTANCE OF AN AREA ELEMENT MUST BE GREATER THAN 0+++";
const char* const kOutside = "+++CONTROL POINT OF VAREL ELEMENT OUTSIDE BOUNDARY+++";
const char* const kIllegal = model_test::kConditionsRefused;

const Limit kLimits[] = {
    {"Given-Strength Well", "Radius",
     [](DialogLimitsTest& t) { return t.Well(aem::AddGivenWell(t.Container()), aem::GivenWellEditOf, aem::ApplyGivenWell); },
     0.0, "+++WELL RADIUS MUST BE POSITIVE+++", "Radius", kTiny},
    {"Given-Strength Well", "Radius",
     [](DialogLimitsTest& t) { return t.Well(aem::AddGivenWell(t.Container()), aem::GivenWellEditOf, aem::ApplyGivenWell); },
     -1.0, "+++WELL RADIUS MUST BE POSITIVE+++", "Radius", 0.2},
    {"Head-Specified Well", "Radius",
     [](DialogLimitsTest& t) { return t.Well(aem::AddHeadWell(t.Container()), aem::HeadWellEditOf, aem::ApplyHeadWell); },
     0.0, "+++WELL RADIUS MUST BE POSITIVE+++", "Radius", kTiny},
    {"Global Aquifer Properties", "Hydraulic Cond.",
     [](DialogLimitsTest& t) { return t.GlobalField(&aem::AquiferEdit::perm, &aem::Aquifer_c::Perm); }, -5.0,
     kConductivity, "Hydraulic Cond.", FLT_MIN},
    {"Global Aquifer Properties", "Hydraulic Cond.",
     [](DialogLimitsTest& t) { return t.GlobalField(&aem::AquiferEdit::perm, &aem::Aquifer_c::Perm); }, 0.0,
     kConductivity, "Hydraulic Cond.", 15.0},
    {"Global Aquifer Properties", "Hydraulic Cond.",
     [](DialogLimitsTest& t) { return t.GlobalField(&aem::AquiferEdit::perm, &aem::Aquifer_c::Perm); }, FLT_MIN / 2,
     "+++HYDRAULIC CONDUCTIVITY OUT OF RANGE+++", "Hydraulic Cond.", FLT_MIN},
    {"Global Aquifer Properties", "Thickness",
     [](DialogLimitsTest& t) { return t.GlobalField(&aem::AquiferEdit::thick, &aem::Aquifer_c::Thick); }, 0.0,
     kThickness, "Thickness", 1e-10},
    {"Global Aquifer Properties", "Porosity",
     [](DialogLimitsTest& t) { return t.GlobalField(&aem::AquiferEdit::por, &aem::Aquifer_c::Por); }, 0.0, kPorosity,
     "Porosity", FLT_MIN},
    {"Global Aquifer Properties", "Base",
     [](DialogLimitsTest& t) { return t.GlobalField(&aem::AquiferEdit::base, &aem::Aquifer_c::Base); }, 2e12, kBase,
     "Base", -9.99e11},
    // The layer's conductivity and thickness together: k H^2 / 2 beyond the
    // single range with the thickness 8 (3.2e39), and within it (3.2e37).
    {"Global Aquifer Properties", "Hydraulic Cond. with Thickness",
     [](DialogLimitsTest& t) { return t.GlobalField(&aem::AquiferEdit::perm, &aem::Aquifer_c::Perm); }, 1e38,
     "+++CONDUCTIVITY TIMES THICKNESS OUT OF RANGE+++", "Hydraulic Cond.", 1e36},
    {"Aquifer Inhomogeneity", "Permeability",
     [](DialogLimitsTest& t) {
       return t.ZoneField(&aem::AquiferEdit::perm, &aem::AquiferEdit::hasPerm, &aem::Aquifer_c::Perm);
     },
     -5.0, kConductivity, "Permeability", FLT_MIN},
    {"Aquifer Inhomogeneity", "Thickness",
     [](DialogLimitsTest& t) {
       return t.ZoneField(&aem::AquiferEdit::thick, &aem::AquiferEdit::hasThick, &aem::Aquifer_c::Thick);
     },
     0.0, kThickness, "Thickness", FLT_MIN},
    {"Aquifer Inhomogeneity", "Porosity",
     [](DialogLimitsTest& t) {
       return t.ZoneField(&aem::AquiferEdit::por, &aem::AquiferEdit::hasPor, &aem::Aquifer_c::Por);
     },
     -0.1, kPorosity, "Porosity", FLT_MIN},
    {"Aquifer Inhomogeneity", "Base",
     [](DialogLimitsTest& t) {
       return t.ZoneField(&aem::AquiferEdit::base, &aem::AquiferEdit::hasBase, &aem::Aquifer_c::Base);
     },
     -2e12, kBase, "Base", 9.99e11},
    {"Resistance VAREL", "Resistance", [](DialogLimitsTest& t) { return t.ResResistance("P"); }, 0.0,
     kVarelResistance, "Resistance", kTiny},
    {"Leakage VAREL", "Resistance", [](DialogLimitsTest& t) { return t.LeakyResistance("P"); }, -1.0,
     kVarelResistance, "Resistance", kTiny},
    {"Resistance AREL", "Resistance", [](DialogLimitsTest& t) { return t.ResResistance("AREL"); }, 0.0,
     kArelResistance, "Resistance", kTiny},
    {"Leakage AREL", "Resistance", [](DialogLimitsTest& t) { return t.LeakyResistance("AREL"); }, -1.0,
     kArelResistance, "Resistance", kTiny},
    // A varel's control point, of every kind: outside the square, and on
    // the line through its side x = 40; just inside is taken.
    {"Given-Strength VAREL", "Coordinates",
     [](DialogLimitsTest& t) { return t.ControlPoint(t.Given(t.Square("P")), aem::GivenVarelEditOf, aem::ApplyGivenVarel); },
     66073.0, kOutside, "Coordinates", 39.9},
    {"Resistance VAREL", "Coordinates",
     [](DialogLimitsTest& t) { return t.ControlPoint(t.Res(t.Square("P")), aem::ResVarelEditOf, aem::ApplyResVarel); },
     40.0, kOutside, "Coordinates", 0.1},
    // Onto the control point of another element of the kind, and just
    // beyond the coincidence tolerance (1e-5).
    {"Given-Strength VAREL", "Coordinates",
     [](DialogLimitsTest& t) {
       return t.ControlPoint(t.GivenBesideAnother(), aem::GivenVarelEditOf, aem::ApplyGivenVarel);
     },
     20.000001, "+++CONTROL POINT COINCIDES WITH AN EARLIER POINT+++", "Coordinates", 20.0001},
    // An aquitard data point onto another of its kind, and beside it.
    {"Surface Resistance Aquitard", "Coordinates", [](DialogLimitsTest& t) { return t.AquitardBesideAnother(); },
     20.0, "+++DATA POINT COINCIDES WITH AN EARLIER POINT+++", "Coordinates", 20.000001},
    {"Leakage VAREL", "Coordinates",
     [](DialogLimitsTest& t) {
       return t.ControlPoint(t.Leaky(t.Square("P")), aem::LeakyVarelEditOf, aem::ApplyLeakyVarel);
     },
     -5.0, kOutside, "Coordinates", 20.0},
    // A data point of a curvilinear string: the values its type divides by
    // (the engine's string input refuses every one that is not positive),
    // with their fields after "Width" counted from 0.
    {"Resistance String Data", "Resistance", [](DialogLimitsTest& t) { return t.DataPoint(Code(Type::ResCU), 1); },
     -5.0, kIllegal, "Resistance", kTiny},
    {"Resistance String Data", "Width", [](DialogLimitsTest& t) { return t.DataPoint(Code(Type::ResCU), -1); },
     -1.0, kIllegal, "Width", kTiny},
    {"Leaky Wall String Data", "Resistance", [](DialogLimitsTest& t) { return t.DataPoint(Code(Type::LeakyCU), 0); },
     0.0, kIllegal, "Resistance", kTiny},
    {"Crack String Data", "Transmissivity",
     [](DialogLimitsTest& t) { return t.DataPoint(Code(Type::CrackCU), 1); }, 0.0, kIllegal, "Transmissivity", kTiny},
    {"Multi-Resistance String Data", "Resistance1",
     [](DialogLimitsTest& t) { return t.DataPoint(Code(Type::MResCU), 2); }, -1.0, kIllegal, "Resistance1", kTiny},
    {"Multi-Resistance String Data", "Resistance2",
     [](DialogLimitsTest& t) { return t.DataPoint(Code(Type::MResCU), 3); }, 0.0, kIllegal, "Resistance2", kTiny},
    {"Multi-Resistance String Data", "Width", [](DialogLimitsTest& t) { return t.DataPoint(Code(Type::MResCU), -1); },
     0.0, kIllegal, "Width", kTiny},
};

// Refused: the dialog stays open with the engine's words, and the object
// keeps its value, its selection and its dialog; no family is to be sent.
// The accepted edge closes the dialog and is stored.
TEST_F(DialogLimitsTest, EachDialogRefusesWhatTheEngineRefuses) {
  for (const Limit& limit : kLimits) {
    SCOPED_TRACE(std::string(limit.dialog) + ", " + limit.field + " " + std::to_string(limit.refused));
    Opened refused = limit.open(*this);
    const double before = refused.held();
    const OkResult no = refused.ok(limit.refused);
    EXPECT_FALSE(no.close);
    EXPECT_EQ(no.message, limit.message);
    EXPECT_EQ(no.field, limit.shownAt);
    EXPECT_EQ(refused.held(), before);
    EXPECT_TRUE(refused.object->IsSelected());
    EXPECT_TRUE(refused.object->DialogOpen());
    EXPECT_FALSE(Values().HasChanges());

    Opened accepted = limit.open(*this);
    const OkResult yes = accepted.ok(limit.accepted);
    EXPECT_TRUE(yes.close) << yes.message;
    EXPECT_EQ(yes.message, "");
    EXPECT_EQ(accepted.held(),
              accepted.coordinate ? limit.accepted : static_cast<double>(static_cast<float>(limit.accepted)));
    EXPECT_FALSE(accepted.object->IsSelected());
  }
}

// A resistance element that takes its resistance from the aquitard data
// keeps its own: a refused one in its field is not asked about.
TEST_F(DialogLimitsTest, AnElementOnAquitardDataHasNoResistanceToRefuse) {
  aem::ZYRes_c* e = Res(Square("P"));
  aem::VarelEdit edit = aem::ResVarelEditOf(*e);
  edit.useAquitard = true;
  edit.resistance = 0.0f;
  EXPECT_TRUE(aem::ApplyResVarel(edit, *e).close);
  EXPECT_EQ(e->Resistance(), 1000.0);
}

// A varel that stays where it stood is not asked about its place: only a
// move the engine would refuse is.
TEST_F(DialogLimitsTest, AnUnmovedControlPointIsNotRefused) {
  aem::PolygonBase_c* square = Square("P");
  aem::ZYGiven_c* e = Given(square);
  // The polygon narrowed to x 0 to 5 leaves the element outside.
  ASSERT_FALSE(square->MoveNode(1, Point2d(5, 0)));
  ASSERT_FALSE(square->MoveNode(2, Point2d(5, 40)));
  ASSERT_TRUE(e->PositionRefusal(e->Position()));
  AsOpened(*e);
  EXPECT_TRUE(aem::ApplyGivenVarel(aem::GivenVarelEditOf(*e), *e).close);
}

// An unticked box of an inhomogeneity applies the others at once: a value
// the engine refuses is not among them.
TEST_F(DialogLimitsTest, AnUntickedBoxStoresNoRefusedValue) {
  Opened zone = ZoneField(&aem::AquiferEdit::perm, &aem::AquiferEdit::hasPerm, &aem::Aquifer_c::Perm);
  auto& z = static_cast<aem::PolyAquifer_c&>(*zone.object);
  aem::AquiferEdit edit = aem::AquiferZoneEditOf(z);
  edit.perm = -5.0f;
  edit.hasPor = false;
  aem::ApplyAquiferZoneValues(edit, z);
  EXPECT_EQ(z.Perm(), 10.0);
  EXPECT_EQ(z.HasPerm(), 1);
}

// A width the engine takes for the type is taken: a head point divides by
// none, so its width may be 0.
TEST_F(DialogLimitsTest, AHeadPointTakesAnyWidth) {
  Opened point = DataPoint(Code(Type::HeadCU), -1);
  const OkResult result = point.ok(0.0);
  EXPECT_TRUE(result.close) << result.message;
  EXPECT_EQ(point.held(), 0.0);
}

}  // namespace dialog_limits_test
