// Every path that changes a model object passes the engine's check in one
// place, the objects' setters: for every family the engine checks and every
// path that changes its objects (a properties dialog's OK, an unticked box
// that applies at once, Cancel after a refused OK, the drag tool, the add
// tool with its default values, a settings window's OK), a value or a place
// the engine refuses is refused in the engine's words, and the object, the
// engine's model and the saved model file stay as they were. The engine's model is
// read back whole into the container and written as a model file, so that
// a change the engine voided or took apart from the window shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/command/common.h"
#include "engine/elements/wells.h"
#include "gui/GraphicsWindow.h"
#include "gui/dialogs/AquiferDialogs.h"
#include "gui/dialogs/AquitardDialogs.h"
#include "gui/dialogs/CurviDialogs.h"
#include "gui/dialogs/PolygonDialogs.h"
#include "gui/dialogs/VarelDialogs.h"
#include "gui/dialogs/WellDialogs.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/Aquifers.h"
#include "gui/model/Aquitards.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/ModelFile.h"
#include "gui/model/Polygons.h"
#include "gui/model/ShellSettings.h"
#include "gui/model/Varels.h"
#include "gui/model/Wells.h"
#include "gui/tools/AquiferTools.h"
#include "gui/tools/AquitardTools.h"
#include "gui/tools/CurviTools.h"
#include "gui/tools/PolygonTools.h"
#include "gui/tools/VarelTools.h"
#include "gui/tools/WellTools.h"
#include "tests/gui/engine_model_fixture.h"
#include "tests/gui/model/engine_refusals.h"
#include "tests/gui/model/model_access.h"
#include "tests/gui/model/test_objects.h"

namespace change_refusals_test {

using aem::Code;
using aem::Point2d;
using aem::Type;

using namespace model_test;  // the engine's refusals

class ChangeRefusalsTest : public gui_test::ToolHostTest {
 public:
  using ToolHostTest::Container;
  using ToolHostTest::Dialogs;
  using ToolHostTest::Values;
  gui_test::ToolHost& Host() { return host_; }

  void SetUp() override {
    ToolHostTest::SetUp();
    if (HasFatalFailure()) return;
    // Layer 1 as "perm 10", "thic 10", "base 0" leave it, read back.
    const int one = 1;
    double base = 0, conductivity = 10, thickness = 10, porosity = 0.3;
    int entered = nuvek::LTRUE;
    FTRANaqputlayer(&one, &base, &conductivity, &thickness, &porosity, &entered);
    aem::InfAquifersFromNUVEK(Container());
    aem::TheGraphicsWindow()->SetUnitsPerPixel(0.1);  // pick tolerance 1
    model_test::AddSquare(Container(), 0, 0, 100, "SQ");
    model_test::AddSquare(Container(), 200, 0, 100, "AREL");
  }

  // The model as the engine holds it: every family read back, as after a
  // model file is opened.
  void ReadEverythingBack() {
    int one = 1;
    const int set = 1;
    FTRANwlsetcur(&one);
    FTRANatsetcur(&one);
    FTRANvasetlayer(&one);
    FTRANwasetlayer(&one);
    FTRANdbsetlayer(&one);
    FTRANaqsetcurrent(&set);
    FTRANputrflayer(&set);
    FTRANbnsetcurrent(&set);
    FTRANcusetlayer(&one);
    FTRANcusetstrlink(&one);
    FTRANvdsetlayer(&one);
    Container().FromNUVEK();
  }
  // The model file the window writes of its model.
  std::string Saved() {
    aem::WriteModelFile(Container(), "saved.dat", false);
    std::ifstream in("saved.dat");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The object as a dialog finds it, and as it is left when its dialog goes.
  static void Open(aem::AEMObject_c& object) { AsOpened(object); }
  static void Leave(aem::AEMObject_c& object) {
    object.CloseDialog();
    object.Deselect();
  }
  // The console line the last refusal of a tool wrote.
  std::string LastLine() const { return host_.lines.empty() ? std::string() : host_.lines.back(); }
  template <class T>
  void Drag(Point2d from, Point2d to) {
    aem::Toolkit_c kit("K");
    T tool(host_, &kit);
    ASSERT_TRUE(kit.SetCurTool(tool.Code()));
    tool.MouseDown(from.real(), from.imag());
    tool.MouseMoved((from.real() + to.real()) / 2, (from.imag() + to.imag()) / 2, true);
    tool.MouseMoved(to.real(), to.imag(), true);
    tool.MouseUp(to.real(), to.imag());
    kit.ClearCurTool();
  }
  // A new object of an add tool, its dialog closed unseen.
  void Unopened() {
    while (Dialogs().Depth() > 0) {
      aem::AEMObject_c* top = Dialogs().Top();
      Dialogs().Forget(top);
      Container().Deselect(top);
    }
  }

  // ---- The families' objects, as their tools and the engine leave them ----
  void Wells() {
    aem::GivenWell_c* given = aem::AddGivenWell(Container());
    given->PutLayer(1);
    EXPECT_FALSE(given->PutPosition({20, 50}));
    EXPECT_FALSE(given->PutRadius(0.3));
    EXPECT_FALSE(given->PutStrength(5));
    aem::HeadWell_c* head = aem::AddHeadWell(Container());
    head->PutLayer(1);
    EXPECT_FALSE(head->PutPosition({60, 50}));
    EXPECT_FALSE(head->PutRadius(0.2));
    EXPECT_FALSE(head->PutHead(12));
    head->MarkForUpdate();
  }
  // The wells with the WELL module's factor F at 1e30, as "well", "fact
  // 1e30" leave it: the engine keeps every strength times F.
  void WellsWithFactor() {
    nuvek::WLTABLE.FACTOR = 1e30f;
    Wells();
  }
  // Layer 2 under layer 1, as "laye 2", "perm 10", "thic 10", "base -30"
  // leave it, read back.
  void SecondLayer() {
    const int two = 2;
    double base = -30, conductivity = 10, thickness = 10, porosity = 0.3;
    int entered = nuvek::LTRUE;
    FTRANaqputlayer(&two, &base, &conductivity, &thickness, &porosity, &entered);
    aem::InfAquifersFromNUVEK(Container());
  }
  void Inhomogeneity() {
    aem::AddPolyAQTool_c add(host_, nullptr);
    add.MouseDown(20, 50);
    Unopened();
    ASSERT_EQ(aem::PolyAquifers(Container()).Count(), 1);
    aem::PolyAquifer_c* a = aem::PolyAquifers(Container())[0];
    a->PutHasPerm(1);
    EXPECT_FALSE(a->PutPerm(15));
    a->MarkForUpdate();
  }
  void Aquitards() {
    aem::AddATTool_c add(host_, nullptr);
    add.m_mode = Code(Type::ResAquitard);
    for (double x : {20.0, 40.0}) {
      ASSERT_TRUE(add.MouseDown(x, 50));
      Unopened();
    }
  }
  void Varels(int kind, std::initializer_list<Point2d> at) {
    host_.toolChoices.useSurfaceLeakageAquitardData = false;
    aem::AddZYTool_c add(host_, nullptr);
    add.m_kind = kind;
    for (const Point2d& p : at) {
      ASSERT_TRUE(add.MouseDown(p.real(), p.imag()));
      Unopened();
    }
  }
  // A string of one element from (0, y) to (100, y) with a data point of the
  // type at (20, y).
  void DataPoint(int type, double y) {
    model_test::AddStringWithDataPoint(Container(), type, {0, y}, {100, y}, {20, y})->RegisterUpdate();
  }
  // A head string of straight elements through the nodes, with data points
  // at the places given, each on the element of that index; of another type
  // when given, with the anchors given (a bowed element) where they are
  // not the chord's middle.
  void HeadString(std::initializer_list<Point2d> nodes, std::initializer_list<std::pair<int, Point2d>> points,
                  int type = Code(Type::HeadCU), std::initializer_list<std::pair<int, Point2d>> anchors = {}) {
    aem::CurviString_c* s = aem::CurviStrings(Container()).NewCurviStringWithKey();
    for (auto z = nodes.begin(); z + 1 != nodes.end(); ++z) {
      Point2d anchor = (z[0] + z[1]) / 2.0;
      for (const auto& [k, a] : anchors)
        if (k == z - nodes.begin()) anchor = a;
      auto* e = new aem::CurviElement_c(*z, anchor, z[1]);
      aem::ModelTestAccess::Append(*s, e);
    }
    if (nodes.size() > 2 && *nodes.begin() == *(nodes.end() - 1)) aem::ModelTestAccess::PutClosed(*s, 1);
    for (const auto& [k, at] : points) {
      aem::CU_c* p = aem::CU_c::Create(type);
      p->PutLayer(1);
      EXPECT_FALSE(p->PutLocation(at));
      aem::ModelTestAccess::AddBCPoint(*s->Element(k), p);
    }
    s->RegisterUpdate();
  }
  // The head string from (0, y) through (50, y) to (100, y) with data
  // points at the xs given, the one at 50 at the end of the first element.
  void HeadPoints(double y, std::initializer_list<double> xs) {
    HeadString({{0, y}, {50, y}, {100, y}}, {});
    aem::CurviString_c* s = aem::CurviStrings(Container()).String(0);
    for (double x : xs) {
      aem::CU_c* p = aem::CU_c::Create(Code(Type::HeadCU));
      p->PutLayer(1);
      EXPECT_FALSE(p->PutLocation({x, y}));
      aem::ModelTestAccess::AddBCPoint(*s->Element(x <= 50 ? 0 : 1), p);
    }
  }
  // A click of the "+SD" tool adding a data point of `type` that the model
  // refuses: no dialog opens, and the console's last line is returned.
  std::string RefusedDataPoint(int type, double x, double y) {
    aem::AddCUTool_c add(Host(), nullptr);
    add.m_sdType = type;
    EXPECT_FALSE(add.MouseDown(x, y));
    EXPECT_EQ(Dialogs().Depth(), 0);
    return LastLine();
  }
  // The "S" tool's drag of a node.
  void DragNode(Point2d from, Point2d to) {
    aem::Toolkit_c kit("K");
    aem::MoveCurviTool_c tool(host_, &kit);
    ASSERT_TRUE(kit.SetCurTool(tool.Code()));
    tool.MouseDown(from.real(), from.imag());
    for (double f : {0.1, 0.5, 0.9, 1.0}) tool.MouseMoved(from.real() + f * (to.real() - from.real()), from.imag() + f * (to.imag() - from.imag()), true);
    tool.MouseUp(to.real(), to.imag());
    kit.ClearCurTool();
  }
  // The square "SQ" that every path starts with.
  aem::Polygon_c* Square() {
    for (int i = 0; i < aem::NumPolygons(Container()); ++i)
      if (aem::Polygon_c* p = aem::PolygonAt(Container(), i); p != nullptr && std::string(p->Name()) == "SQ") return p;
    return nullptr;
  }
  aem::CU_c* PointOfType(int type) {
    aem::CurviStore& strings = aem::CurviStrings(Container());
    for (int s = 0; s < strings.GetNumCurviStrings(); ++s)
      for (aem::CurviElement_c* e : strings.String(s)->Elements())
        for (aem::CU_c* p : e->BCPoints())
          if (p->TypeCode() == type) return p;
    return nullptr;
  }
};

// One path with a refused value: the model it starts from (sent to the
// engine), the change, which returns the refusal it told (OK's message or
// the console's line), and the refusal expected.
struct Path {
  const char* family;
  const char* path;
  std::function<void(ChangeRefusalsTest&)> build;
  std::function<std::string(ChangeRefusalsTest&)> change;
  const char* refusal;
  // A line of the model file that shows the family's objects are there.
  const char* holds;
};

void PrintTo(const Path& p, std::ostream* os) { *os << p.family << ", " << p.path; }

template <class Edit, class Object>
std::string Ok(Object& object, Edit edit, aem::OkResult (*apply)(const Edit&, Object&)) {
  ChangeRefusalsTest::Open(object);
  const aem::OkResult result = apply(edit, object);
  EXPECT_FALSE(result.close);
  ChangeRefusalsTest::Leave(object);
  return result.message;
}

aem::ZYGiven_c* GivenVarel(ChangeRefusalsTest& t, int i) { return aem::Varels(t.Container()).given.all[i]; }

// "+WL" adding a given-strength well at (80, 80) with the tool's choices,
// beside the two wells there are: refused, with no dialog and no well made;
// the console's line.
std::string GivenWellAdd(ChangeRefusalsTest& t) {
  aem::AddWellTool_c add(t.Host(), nullptr);
  add.m_mode = aem::AddWellTool_c::kGivenWells;
  EXPECT_FALSE(add.MouseDown(80, 80));
  EXPECT_EQ(t.Dialogs().Depth(), 0);
  EXPECT_EQ(aem::Wells(t.Container()).m_numWells, 2);
  return t.LastLine();
}

// The first inhomogeneity's dialog with the change made to its fields, and
// OK: OK's message.
template <class Change>
std::string ZoneOk(ChangeRefusalsTest& t, Change change) {
  aem::PolyAquifer_c& a = *aem::PolyAquifers(t.Container())[0];
  aem::AquiferEdit edit = aem::AquiferZoneEditOf(a);
  change(edit);
  return Ok(a, edit, aem::ApplyAquiferZone);
}

// The global aquifer's dialog of layer 1 with the change made to its
// fields, OK and Cancel: OK's message.
template <class Change>
std::string GlobalOk(ChangeRefusalsTest& t, Change change) {
  aem::InfAquifer_c& a = *aem::FindInfAquifer(t.Container(), 1);
  aem::AquiferEdit edit = aem::GlobalAquiferEditOf(a);
  change(edit);
  t.Open(a);
  const aem::OkResult result = aem::ApplyGlobalAquifer(edit, a, &t.Container());
  EXPECT_FALSE(result.close);
  aem::CancelGlobalAquifer(a);
  t.Leave(a);
  return result.message;
}

const Path kPaths[] = {
    {"wells", "dialog OK, radius 0", [](ChangeRefusalsTest& t) { t.Wells(); },
     [](ChangeRefusalsTest& t) {
       aem::GivenWell_c& w = *aem::Wells(t.Container()).given.all[0];
       aem::WellEdit edit = aem::GivenWellEditOf(w);
       edit.radius = 0.0f;
       edit.value = 99.0f;
       return Ok(w, edit, aem::ApplyGivenWell);
     },
     kRadiusRefused, "\nwell\n"},
    {"wells", "dialog OK, radius -1", [](ChangeRefusalsTest& t) { t.Wells(); },
     [](ChangeRefusalsTest& t) {
       aem::HeadWell_c& w = *aem::Wells(t.Container()).head.all[0];
       aem::WellEdit edit = aem::HeadWellEditOf(w);
       edit.radius = -1.0f;
       edit.position = Point2d(70, 70);
       return Ok(w, edit, aem::ApplyHeadWell);
     },
     kRadiusRefused, "\nwell\n"},
    {"wells", "add with the default radius 0", [](ChangeRefusalsTest& t) { t.Wells(); },
     [](ChangeRefusalsTest& t) {
       t.Host().toolChoices.wellRadius = 0.0f;
       return GivenWellAdd(t);
     },
     kRadiusRefused, "\nwell\n"},
    // 1e9 times F = 1e30 lies beyond single precision; the field takes 1e9.
    {"wells", "dialog OK, strength beyond the range times the factor", [](ChangeRefusalsTest& t) { t.WellsWithFactor(); },
     [](ChangeRefusalsTest& t) {
       aem::GivenWell_c& w = *aem::Wells(t.Container()).given.all[0];
       aem::WellEdit edit = aem::GivenWellEditOf(w);
       edit.value = 1e9f;
       edit.position = Point2d(30, 30);
       edit.radius = 0.5f;
       return Ok(w, edit, aem::ApplyGivenWell);
     },
     kDischargeRefused, "\nwell\n"},
    {"wells", "add with a default strength beyond the range times the factor",
     [](ChangeRefusalsTest& t) { t.WellsWithFactor(); },
     [](ChangeRefusalsTest& t) {
       t.Host().toolChoices.wellStrength = 1e9f;
       return GivenWellAdd(t);
     },
     kDischargeRefused, "\nwell\n"},
    {"wells", "the head setter, a head beyond the range", [](ChangeRefusalsTest& t) { t.Wells(); },
     [](ChangeRefusalsTest& t) { return aem::Wells(t.Container()).head.all[0]->PutHead(1e39).text; },
     kDischargeRefused, "\nwell\n"},
    {"global aquifers", "dialog OK, conductivity -5", [](ChangeRefusalsTest&) {},
     [](ChangeRefusalsTest& t) {
       aem::InfAquifer_c& a = *aem::FindInfAquifer(t.Container(), 1);
       aem::AquiferEdit edit = aem::GlobalAquiferEditOf(a);
       edit.perm = -5.0f;
       edit.base = -3.0f;
       t.Open(a);
       const aem::OkResult result = aem::ApplyGlobalAquifer(edit, a, &t.Container());
       aem::CancelGlobalAquifer(a);
       t.Leave(a);
       return result.message;
     },
     kConductivityRefused, "\n  global\n"},
    {"global aquifers", "dialog OK, conductivity times thickness", [](ChangeRefusalsTest&) {},
     [](ChangeRefusalsTest& t) {
       aem::InfAquifer_c& a = *aem::FindInfAquifer(t.Container(), 1);
       aem::AquiferEdit edit = aem::GlobalAquiferEditOf(a);
       edit.perm = 1e38f;
       t.Open(a);
       const aem::OkResult result = aem::ApplyGlobalAquifer(edit, a, &t.Container());
       aem::CancelGlobalAquifer(a);
       t.Leave(a);
       return result.message;
     },
     kProductRefused, "\n  global\n"},
    {"global aquifers", "dialog OK, conductivity below the normal numbers", [](ChangeRefusalsTest&) {},
     [](ChangeRefusalsTest& t) { return GlobalOk(t, [](aem::AquiferEdit& e) { e.perm = 1e-39f; }); },
     "+++HYDRAULIC CONDUCTIVITY OUT OF RANGE+++", "\n  global\n"},
    {"global aquifers", "dialog OK, thickness 0", [](ChangeRefusalsTest&) {},
     [](ChangeRefusalsTest& t) { return GlobalOk(t, [](aem::AquiferEdit& e) { e.thick = 0.0f; }); },
     kThicknessRefused, "\n  global\n"},
    {"global aquifers", "dialog OK, porosity 0", [](ChangeRefusalsTest&) {},
     [](ChangeRefusalsTest& t) { return GlobalOk(t, [](aem::AquiferEdit& e) { e.por = 0.0f; }); },
     "+++POROSITY MUST BE GREATER THAN 0+++", "\n  global\n"},
    // The base's field takes at most 1e12, the range itself.
    {"global aquifers", "the properties setter, a base beyond the range", [](ChangeRefusalsTest&) {},
     [](ChangeRefusalsTest& t) {
       aem::AquiferValues v = aem::FindInfAquifer(t.Container(), 1)->Values();
       v.base = 2e12;
       return aem::FindInfAquifer(t.Container(), 1)->PutProperties(v).text;
     },
     "+++BASE OUT OF RANGE+++", "\n  global\n"},
    {"global aquifers", "dialog OK, a layer that does not stack, then Cancel",
     [](ChangeRefusalsTest& t) { t.SecondLayer(); },
     [](ChangeRefusalsTest& t) {
       aem::InfAquifer_c& a = *aem::FindInfAquifer(t.Container(), 2);
       aem::AquiferEdit edit = aem::GlobalAquiferEditOf(a);
       edit.base = -5.0f;
       edit.position = Point2d(50, 50);
       t.Open(a);
       const aem::OkResult result = aem::ApplyGlobalAquifer(edit, a, &t.Container());
       EXPECT_FALSE(result.close);
       aem::CancelGlobalAquifer(a);
       t.Leave(a);
       return result.message;
     },
     kLayer2DoesNotStack, "\n  global\n"},
    {"inhomogeneities", "dialog OK, conductivity -5", [](ChangeRefusalsTest& t) { t.Inhomogeneity(); },
     [](ChangeRefusalsTest& t) {
       aem::PolyAquifer_c& a = *aem::PolyAquifers(t.Container())[0];
       aem::AquiferEdit edit = aem::AquiferZoneEditOf(a);
       edit.perm = -5.0f;
       edit.hasThick = true;
       edit.thick = 4.0f;
       edit.position = Point2d(30, 30);
       return Ok(a, edit, aem::ApplyAquiferZone);
     },
     kConductivityRefused, "\n    perm 20.000000 50.000000"},
    {"inhomogeneities", "a box unticked applies, conductivity -5", [](ChangeRefusalsTest& t) { t.Inhomogeneity(); },
     [](ChangeRefusalsTest& t) {
       aem::PolyAquifer_c& a = *aem::PolyAquifers(t.Container())[0];
       aem::AquiferEdit edit = aem::AquiferZoneEditOf(a);
       edit.perm = -5.0f;
       edit.hasThick = false;
       t.Open(a);
       const aem::OkResult applied = aem::ApplyAquiferZoneValues(edit, a);
       EXPECT_EQ(applied.field, "Permeability");
       t.Leave(a);
       return applied.message;
     },
     kConductivityRefused, "\n    perm 20.000000 50.000000"},
    {"inhomogeneities", "settings window OK, order 8",
     [](ChangeRefusalsTest& t) { t.Inhomogeneity(); },
     [](ChangeRefusalsTest& t) {
       aem::DoubletSettings edit = aem::CurrentAquiferSettings(t.Host().Settings());
       edit.order = 8;
       const aem::OkResult result = aem::ApplyAquiferSettings(edit, t.Host());
       EXPECT_EQ(result.field, "Polynomial Order");
       return result.message;
     },
     kOrderRefused, "\n  order 6\n  overspec 4\n"},
    {"inhomogeneities", "settings window OK, order 6 and overspecification 5",
     [](ChangeRefusalsTest& t) { t.Inhomogeneity(); },
     [](ChangeRefusalsTest& t) {
       const aem::OkResult result = aem::ApplyAquiferSettings({true, 6, 5}, t.Host());
       EXPECT_EQ(result.field, "Overspecification");
       return result.message;
     },
     "+++ORDER TIMES OVERSPECIFICATION OF ZONE DOUBLETS MUST NOT EXCEED 24+++", "\n  order 6\n  overspec 4\n"},
    // The window's field makes an overspecification below 1 into 1.
    {"inhomogeneities", "the settings setter, overspecification 0", [](ChangeRefusalsTest& t) { t.Inhomogeneity(); },
     [](ChangeRefusalsTest& t) { return t.Host().PutDoubletSettings({true, 6, 0}).text; },
     "+++OVERSPECIFICATION OF ZONE DOUBLETS MUST BE AT LEAST 1+++", "\n  order 6\n  overspec 4\n"},
    {"inhomogeneities", "dialog OK, thickness below the normal numbers", [](ChangeRefusalsTest& t) { t.Inhomogeneity(); },
     [](ChangeRefusalsTest& t) {
       return ZoneOk(t, [](aem::AquiferEdit& e) {
         e.hasThick = true;
         e.thick = 1e-39f;
       });
     },
     "+++THICKNESS OUT OF RANGE+++", "\n    perm 20.000000 50.000000"},
    {"inhomogeneities", "dialog OK, porosity below the normal numbers", [](ChangeRefusalsTest& t) { t.Inhomogeneity(); },
     [](ChangeRefusalsTest& t) {
       return ZoneOk(t, [](aem::AquiferEdit& e) {
         e.hasPor = true;
         e.por = 1e-39f;
       });
     },
     "+++POROSITY OUT OF RANGE+++", "\n    perm 20.000000 50.000000"},
    {"aquitard points", "dialog OK, onto another point", [](ChangeRefusalsTest& t) { t.Aquitards(); },
     [](ChangeRefusalsTest& t) {
       aem::ATRes_c& p = *aem::Aquitards(t.Container()).res.all[1];
       aem::ATEdit edit = aem::ATEditOf(p);
       edit.position = aem::Aquitards(t.Container()).res.all[0]->Position();
       edit.value = 77.0f;
       return Ok<aem::ATEdit, aem::ATValue_c>(p, edit, aem::ApplyAquitardPoint);
     },
     kDataPointCoincides, "\natard\n"},
    {"aquitard points", "drag onto another point", [](ChangeRefusalsTest& t) { t.Aquitards(); },
     [](ChangeRefusalsTest& t) {
       t.Drag<aem::MoveATTool_c>({40, 50}, {20, 50});
       return t.LastLine();
     },
     kDataPointCoincides, "\natard\n"},
    {"aquitard points", "add at another point's place", [](ChangeRefusalsTest& t) { t.Aquitards(); },
     [](ChangeRefusalsTest& t) {
       aem::AddATTool_c add(t.Host(), nullptr);
       add.m_mode = Code(Type::ResAquitard);
       EXPECT_FALSE(add.MouseDown(40, 50));
       EXPECT_EQ(t.Dialogs().Depth(), 0);
       EXPECT_EQ(aem::Aquitards(t.Container()).m_numAquitards, 2);
       return t.LastLine();
     },
     kDataPointCoincides, "\natard\n"},
    {"varels", "dialog OK, resistance 0",
     [](ChangeRefusalsTest& t) { t.Varels(Code(Type::ResVarel), {{20, 50}}); },
     [](ChangeRefusalsTest& t) {
       aem::ZYRes_c& e = *aem::Varels(t.Container()).res.all[0];
       aem::VarelEdit edit = aem::ResVarelEditOf(e);
       edit.resistance = 0.0f;
       edit.head = 3.0f;
       return Ok(e, edit, aem::ApplyResVarel);
     },
     kVarelResistanceRefused, "\nvarel\n"},
    {"varels", "dialog OK, control point out of the polygon",
     [](ChangeRefusalsTest& t) { t.Varels(Code(Type::GivenVarel), {{30, 50}, {40, 50}}); },
     [](ChangeRefusalsTest& t) {
       aem::ZYGiven_c& e = *GivenVarel(t, 1);
       aem::VarelEdit edit = aem::GivenVarelEditOf(e);
       edit.position = Point2d(150, 50);
       edit.strength = 9.0f;
       return Ok(e, edit, aem::ApplyGivenVarel);
     },
     kControlPointOutside, "\nvarel\n"},
    {"varels", "drag onto another's control point",
     [](ChangeRefusalsTest& t) { t.Varels(Code(Type::GivenVarel), {{30, 50}, {40, 50}}); },
     [](ChangeRefusalsTest& t) {
       t.Drag<aem::MoveZYTool_c>(GivenVarel(t, 1)->Position(), GivenVarel(t, 0)->Position());
       return t.LastLine();
     },
     kControlPointCoincides, "\nvarel\n"},
    {"varels", "add at another's control point",
     [](ChangeRefusalsTest& t) { t.Varels(Code(Type::GivenVarel), {{30, 50}, {40, 50}}); },
     [](ChangeRefusalsTest& t) {
       aem::AddZYTool_c add(t.Host(), nullptr);
       add.m_kind = Code(Type::GivenVarel);
       EXPECT_FALSE(add.MouseDown(30, 50));
       EXPECT_EQ(t.Dialogs().Depth(), 0);
       return t.LastLine();
     },
     kControlPointCoincides, "\nvarel\n"},
    {"varels", "add with the default resistance 0",
     [](ChangeRefusalsTest& t) { t.Varels(Code(Type::ResVarel), {{20, 50}}); },
     [](ChangeRefusalsTest& t) {
       t.Values().m_resVarelResistance = 0.0;
       t.Host().toolChoices.useSurfaceLeakageAquitardData = false;
       aem::AddZYTool_c add(t.Host(), nullptr);
       add.m_kind = Code(Type::ResVarel);
       EXPECT_FALSE(add.MouseDown(40, 50));
       EXPECT_EQ(t.Dialogs().Depth(), 0);
       EXPECT_EQ(aem::Varels(t.Container()).res.all.Count(), 1);
       return t.LastLine();
     },
     kVarelResistanceRefused, "\nvarel\n"},
    // An empty AREL polygon is the window's alone (the engine's polygon
    // store holds none): it is drawn for the add and taken away again.
    {"area elements", "add with the default resistance 0",
     [](ChangeRefusalsTest& t) { t.Varels(Code(Type::GivenVarel), {{20, 50}}); },
     [](ChangeRefusalsTest& t) {
       aem::PolygonBase_c* arel = model_test::AddSquare(t.Container(), 400, 0, 100, "AREL", false);
       t.Values().m_resVarelResistance = 0.0;
       t.Host().toolChoices.useSurfaceLeakageAquitardData = false;
       aem::AddZYTool_c add(t.Host(), nullptr);
       add.m_kind = Code(Type::ResVarel);
       EXPECT_FALSE(add.MouseDown(450, 50));
       EXPECT_EQ(t.Dialogs().Depth(), 0);
       EXPECT_EQ(aem::Varels(t.Container()).res.all.Count(), 0);
       EXPECT_EQ(arel->NumVarels(), 0);
       EXPECT_TRUE(t.Container().DeleteObject(arel));
       return t.LastLine();
     },
     kArelResistanceRefused, "\nvarel\n"},
    {"area elements", "dialog OK, resistance 0",
     [](ChangeRefusalsTest& t) { t.Varels(Code(Type::ResVarel), {{250, 50}}); },
     [](ChangeRefusalsTest& t) {
       aem::ZYRes_c& e = *aem::Varels(t.Container()).res.all[0];
       EXPECT_TRUE(e.IsAREL());
       aem::VarelEdit edit = aem::ResVarelEditOf(e);
       edit.resistance = 0.0f;
       return Ok(e, edit, aem::ApplyResVarel);
     },
     kArelResistanceRefused, "\narel\n"},
    // A node of the AREL square dragged in one move to where the element's
    // control point, the centre of its corners, lies outside it.
    {"area elements", "drag a node so the control point leaves the element",
     [](ChangeRefusalsTest& t) { t.Varels(Code(Type::ResVarel), {{250, 50}}); },
     [](ChangeRefusalsTest& t) {
       aem::Toolkit_c kit("K");
       aem::PolygonJointTool_c tool(t.Host(), &kit);
       EXPECT_TRUE(kit.SetCurTool(tool.Code()));
       tool.MouseDown(300, 100);
       tool.MouseMoved(205, 5, true);
       tool.MouseUp(205, 5);
       kit.ClearCurTool();
       const std::vector<std::string>& messages = t.Host().messages;
       return messages.empty() ? std::string() : messages.back();
     },
     "Error: No further adjustements can be made; the AREL control point will be outside of the polygon.",
     "\narel\n"},
    {"string data points", "dialog OK, resistance -5",
     [](ChangeRefusalsTest& t) { t.DataPoint(Code(Type::ResCU), 50); },
     [](ChangeRefusalsTest& t) {
       aem::CU_c& p = *t.PointOfType(Code(Type::ResCU));
       aem::CUEdit edit = aem::CUEditOf(p);
       edit.values = {30.0f, -5.0f};
       edit.width = 2.0f;
       return Ok(p, edit, aem::ApplyCUPoint);
     },
     kConditionsRefused, "\ncurel\n"},
    {"string data points", "dialog OK, width 0",
     [](ChangeRefusalsTest& t) { t.DataPoint(Code(Type::MResCU), 50); },
     [](ChangeRefusalsTest& t) {
       aem::CU_c& p = *t.PointOfType(Code(Type::MResCU));
       aem::CUEdit edit = aem::CUEditOf(p);
       edit.width = 0.0f;
       return Ok(p, edit, aem::ApplyCUPoint);
     },
     kConditionsRefused, "\ncurel\n"},
    {"string data points", "add with the default resistance -5",
     [](ChangeRefusalsTest& t) { t.DataPoint(Code(Type::ResCU), 50); },
     [](ChangeRefusalsTest& t) {
       t.Host().settings.cuDefaults.resResistance = -5.0f;
       return t.RefusedDataPoint(Code(Type::ResCU), 60, 50);
     },
     kConditionsRefused, "\ncurel\n"},
    {"string data points", "drag onto another point", [](ChangeRefusalsTest& t) { t.HeadPoints(50, {20, 40}); },
     [](ChangeRefusalsTest& t) {
       t.Drag<aem::MoveCUTool_c>({40, 50}, {20.4, 50});
       return t.LastLine();
     },
     kSecondPointIgnored, "\ncurel\n"},
    {"string data points", "drag onto a point at the joint of two elements",
     [](ChangeRefusalsTest& t) { t.HeadPoints(50, {50, 70}); },
     [](ChangeRefusalsTest& t) {
       t.Drag<aem::MoveCUTool_c>({70, 50}, {50.5, 50});
       return t.LastLine();
     },
     kSecondPointIgnored, "\ncurel\n"},
    {"string data points", "add at another point's place", [](ChangeRefusalsTest& t) { t.HeadPoints(50, {20, 80}); },
     [](ChangeRefusalsTest& t) { return t.RefusedDataPoint(Code(Type::HeadCU), 20.3, 50); },
     kSecondPointIgnored, "\ncurel\n"},
    {"string data points", "add at the joint where another point stands",
     [](ChangeRefusalsTest& t) { t.HeadPoints(50, {50, 80}); },
     [](ChangeRefusalsTest& t) { return t.RefusedDataPoint(Code(Type::HeadCU), 50.2, 50.3); },
     kSecondPointIgnored, "\ncurel\n"},
    {"strings", "drag a string's end onto its start",
     [](ChangeRefusalsTest& t) {
       t.HeadString({{10, 20}, {50, 20}, {50, 60}, {10, 60}, {10, 30}}, {{0, {30, 20}}, {3, {10, 30}}});
     },
     [](ChangeRefusalsTest& t) {
       t.DragNode({10, 30}, {10, 20});
       return t.LastLine();
     },
     kSecondPointIgnored, "\ncurel\n"},
    {"strings", "join two strings with a data point of each where they meet",
     [](ChangeRefusalsTest& t) {
       t.HeadString({{10, 20}, {50, 20}}, {{0, {50, 20}}});
       t.HeadString({{50, 20}, {90, 20}}, {{0, {50, 20}}});
     },
     [](ChangeRefusalsTest& t) {
       t.DragNode({50, 20}, {50, 20.4});
       return t.LastLine();
     },
     kSecondPointIgnored, "\ncurel\n"},
    {"strings", "drag the end of a left-discharge string onto its start",
     [](ChangeRefusalsTest& t) {
       t.HeadString({{10, 20}, {50, 20}, {50, 60}, {10, 60}, {10, 30}}, {{0, {30, 20}}, {2, {30, 60}}},
                    Code(Type::LdisCU));
     },
     [](ChangeRefusalsTest& t) {
       t.DragNode({10, 30}, {10, 20});
       return t.LastLine();
     },
     kClosedLeftDischarge, "\ncurel\n"},
    // Two bowed elements: the last one's shape keeps its end from the
    // string's start, and the close that the drop there aims at is refused
    // all the same for the string's condition, in the engine's words.
    {"strings", "drag the end of a bowed left-discharge string onto its start",
     [](ChangeRefusalsTest& t) {
       t.HeadString({{10, 150}, {50, 150}, {90, 150}}, {{1, {86, 149.5}}}, Code(Type::LdisCU),
                    {{0, {30, 155}}, {1, {70, 145}}});
     },
     [](ChangeRefusalsTest& t) {
       t.DragNode({90, 150}, {10, 150});
       return t.LastLine();
     },
     kClosedLeftDischarge, "\ncurel\n"},
    // A ring of four straight elements, one left-discharge point on each
    // of the first two: "+SD" adds a third on the ring.
    {"string data points", "add a left-discharge point on a closed string",
     [](ChangeRefusalsTest& t) {
       t.HeadString({{10, 20}, {50, 20}, {50, 60}, {10, 60}, {10, 20}}, {}, Code(Type::HeadCU));
     },
     [](ChangeRefusalsTest& t) { return t.RefusedDataPoint(Code(Type::LdisCU), 30, 20); },
     kClosedLeftDischarge, "\nstring\n"},
    // The close road of a string whose last element ends beside its start,
    // a data point on its first element and one at its end: closed, the
    // end's point goes to the closing node, which the engine takes as the
    // ring's start, before the other point: it would ignore it.
    {"strings", "close a string with a data point at its end",
     [](ChangeRefusalsTest& t) {
       t.HeadString({{10, 20}, {50, 20}, {50, 60}, {10, 60}, {10, 20.5}}, {{0, {30, 20}}, {3, {10, 20.5}}});
     },
     [](ChangeRefusalsTest& t) {
       aem::CurviString_c& s = *aem::CurviStrings(t.Container()).String(0);
       const aem::Refusal refused = s.Close(1.0);
       EXPECT_EQ(s.IsClosed(), 0);
       return refused.text;
     },
     kSecondPointIgnored, "\ncurel\n"},
    {"strings", "close a left-discharge string",
     [](ChangeRefusalsTest& t) {
       t.HeadString({{10, 20}, {50, 20}, {50, 60}, {10, 60}, {10, 20.5}}, {{0, {30, 20}}, {2, {30, 60}}},
                    Code(Type::LdisCU));
     },
     [](ChangeRefusalsTest& t) {
       aem::CurviString_c& s = *aem::CurviStrings(t.Container()).String(0);
       const aem::Refusal refused = s.Close(1.0);
       EXPECT_EQ(s.IsClosed(), 0);
       return refused.text;
     },
     kClosedLeftDischarge, "\ncurel\n"},
    {"strings", "key dialog OK, a key starting with a digit",
     [](ChangeRefusalsTest& t) { t.HeadString({{10, 20}, {50, 20}}, {{0, {30, 20}}}); },
     [](ChangeRefusalsTest& t) {
       aem::CurviStore& strings = aem::CurviStrings(t.Container());
       aem::CurviString_c& s = *strings.String(0);
       ChangeRefusalsTest::Open(s);
       const aem::StringKeyResult result = aem::ApplyStringKey({"1RIVER"}, s, &strings);
       EXPECT_FALSE(result.close);
       ChangeRefusalsTest::Leave(s);
       return result.message;
     },
     "The first character in the string key cannot be numeric.", "\nstring\n"},
    {"polygons", "key dialog OK, a key with a blank", [](ChangeRefusalsTest&) {},
     [](ChangeRefusalsTest& t) {
       aem::Polygon_c& square = *t.Square();
       ChangeRefusalsTest::Open(square);
       const aem::KeyResult result = aem::ApplyPolygonKey({"S Q"}, &t.Container(), square);
       EXPECT_FALSE(result.close);
       ChangeRefusalsTest::Leave(square);
       return result.message;
     },
     "No spaces may be included in polygon keys.", "\npolygon\n"},
    {"polygons", "drag a node onto a node not beside it", [](ChangeRefusalsTest&) {},
     [](ChangeRefusalsTest& t) {
       t.Drag<aem::PolygonJointTool_c>({100, 100}, {0, 0});
       return t.LastLine();
     },
     kOriginCoincidesWithNode1, "\npolygon\n"},
};

class EveryPath : public ChangeRefusalsTest, public ::testing::WithParamInterface<Path> {};

// The object, the engine's model and the saved file stay as they were.
TEST_P(EveryPath, ARefusedChangeChangesNothing) {
  const Path& path = GetParam();
  path.build(*this);
  // The whole model goes to the engine, as a frame sends what the tools
  // and dialogs flagged.
  for (int kind = 1; kind < aem::kKindCount; ++kind) Values().SetChanged(kind);
  Send();
  ReadEverythingBack();
  Send();
  const std::string before = Saved();
  ASSERT_NE(before.find(path.holds), std::string::npos) << before;

  EXPECT_EQ(path.change(*this), path.refusal);
  // The frame after: what is flagged is sent, and nothing is selected.
  Send();
  EXPECT_EQ(Container().NumSelected(), 0);
  EXPECT_EQ(Saved(), before) << "the window's model";
  ReadEverythingBack();
  EXPECT_EQ(Saved(), before) << "the engine's model";
}

// An add tool asks the engine's checks of the new object before it makes
// it: a refused add makes no object at all (none is made and taken back),
// so the next object made is the very next one, and the family's numbering
// goes on where it stood.
TEST_F(ChangeRefusalsTest, ARefusedAddMakesNoObject) {
  const struct {
    const char* what;
    std::function<void(ChangeRefusalsTest&)> build;
    std::function<bool(ChangeRefusalsTest&)> add;
  } cases[] = {
      {"a well with the default radius 0", [](ChangeRefusalsTest& t) { t.Wells(); },
       [](ChangeRefusalsTest& t) {
         t.Host().toolChoices.wellRadius = 0.0f;
         aem::AddWellTool_c add(t.Host(), nullptr);
         add.m_mode = aem::AddWellTool_c::kHeadWells;
         return add.MouseDown(80, 80);
       }},
      {"an aquitard point at another's place", [](ChangeRefusalsTest& t) { t.Aquitards(); },
       [](ChangeRefusalsTest& t) {
         aem::AddATTool_c add(t.Host(), nullptr);
         add.m_mode = Code(Type::ResAquitard);
         return add.MouseDown(40, 50);
       }},
      {"a given varel at another's control point",
       [](ChangeRefusalsTest& t) { t.Varels(Code(Type::GivenVarel), {{30, 60}, {40, 60}}); },
       [](ChangeRefusalsTest& t) {
         aem::AddZYTool_c add(t.Host(), nullptr);
         add.m_kind = Code(Type::GivenVarel);
         return add.MouseDown(30, 60);
       }},
      {"a resistance varel with the default resistance 0", [](ChangeRefusalsTest&) {},
       [](ChangeRefusalsTest& t) {
         t.Values().m_resVarelResistance = 0.0;
         t.Host().toolChoices.useSurfaceLeakageAquitardData = false;
         aem::AddZYTool_c add(t.Host(), nullptr);
         add.m_kind = Code(Type::ResVarel);
         return add.MouseDown(70, 20);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.build(*this);
    const int wells = aem::Wells(Container()).m_numWells, aquitards = aem::Aquitards(Container()).m_numAquitards,
              varels = aem::Varels(Container()).m_varelLabelCounter;
    const model_test::TestGeometry before;
    EXPECT_FALSE(c.add(*this));
    const model_test::TestGeometry after;
    EXPECT_EQ(after.Serial(), before.Serial() + 1) << "an object was made and taken back";
    EXPECT_EQ(Dialogs().Depth(), 0);
    EXPECT_EQ(aem::Wells(Container()).m_numWells, wells);
    EXPECT_EQ(aem::Aquitards(Container()).m_numAquitards, aquitards);
    EXPECT_EQ(aem::Varels(Container()).m_varelLabelCounter, varels);
  }
}

INSTANTIATE_TEST_SUITE_P(Families, EveryPath, ::testing::ValuesIn(kPaths),
                         [](const ::testing::TestParamInfo<Path>& row) {
                           std::string name;
                           for (const char* c : {row.param.family, " ", row.param.path})
                             for (; *c != '\0'; ++c)
                               if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name + std::to_string(row.index);
                         });

// ---------------------------------------------------------------------------
// The page of the engine's input rules (docs/input-rules.md) and the paths
// above are one table: every rule a road asks names its paths, each refused
// with the rule's words (or the window's own words the page quotes), and
// every path is named by a rule of the page.
// ---------------------------------------------------------------------------

struct RuleRow {
  std::string family, rule, words, road, tests;
};

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The rows of the page's table: five cells each.
std::vector<RuleRow> RuleRows() {
  std::ifstream in(std::string(NUVEK_SOURCE_DIR) + "/docs/input-rules.md");
  std::vector<RuleRow> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("| ", 0) != 0) continue;
    std::vector<std::string> cells;
    std::size_t at = 1;
    for (std::size_t bar; (bar = line.find('|', at)) != std::string::npos; at = bar + 1)
      cells.push_back(Trimmed(line.substr(at, bar - at)));
    if (cells.size() != 5 || cells[0] == "Family") continue;
    rows.push_back({cells[0], cells[1], cells[2], cells[3], cells[4]});
  }
  return rows;
}

// The texts between pairs of the mark in the cell.
std::vector<std::string> Marked(const std::string& cell, char mark) {
  std::vector<std::string> texts;
  for (std::size_t open = cell.find(mark); open != std::string::npos; open = cell.find(mark, open)) {
    const std::size_t close = cell.find(mark, open + 1);
    if (close == std::string::npos) break;
    texts.push_back(cell.substr(open + 1, close - open - 1));
    open = close + 1;
  }
  return texts;
}

// The fixed start of the engine's words that names the rule: up to the
// first variable part, end of clause or end of line.
std::string RuleKey(const std::string& words) {
  std::size_t end = words.size();
  for (const char* stop : {"\u2026", ";", " / "}) end = std::min(end, words.find(stop));
  return Trimmed(words.substr(0, end));
}

bool StartsAlike(const std::string& text, const std::string& start) {
  if (text.size() < start.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != std::toupper(static_cast<unsigned char>(start[i])))
      return false;
  return true;
}

std::string PathName(const Path& p) { return std::string(p.family) + ": " + p.path; }

// A row's test paths, each refused with the rule's words or the window's
// words the road quotes; the names of the paths.
std::set<std::string> CheckTestedRow(const RuleRow& row, const std::string& key) {
  std::set<std::string> named;
  const std::vector<std::string> paths = Marked(row.tests, '`'), windowWords = Marked(row.road, '"');
  EXPECT_FALSE(paths.empty()) << "a rule a road asks names its paths";
  for (const std::string& name : paths) {
    const auto path = std::find_if(std::begin(kPaths), std::end(kPaths), [&](const Path& p) { return PathName(p) == name; });
    if (path == std::end(kPaths)) {
      ADD_FAILURE() << "no path " << name;
      continue;
    }
    named.insert(name);
    const std::string refusal = path->refusal;
    const bool windows = std::find(windowWords.begin(), windowWords.end(), refusal) != windowWords.end();
    EXPECT_TRUE(StartsAlike(refusal, key) || windows) << name << " is refused with " << refusal;
  }
  return named;
}

TEST(InputRules, ThePageOfRulesAndRoadsIsTheTableOfPaths) {
  const std::vector<RuleRow> rows = RuleRows();
  ASSERT_GE(rows.size(), 40u) << "the table of docs/input-rules.md";
  std::set<std::string> named;
  for (const RuleRow& row : rows) {
    SCOPED_TRACE(row.family + ": " + row.rule);
    const std::vector<std::string> words = Marked(row.words, '`');
    ASSERT_EQ(words.size(), 1u);
    const std::string key = RuleKey(words[0]);
    ASSERT_FALSE(key.empty());
    // Every rule has its road, or the reason none can break it.
    EXPECT_EQ(row.tests.find("to come"), std::string::npos) << "a road still to come";
    if (row.tests == "\u2014") {
      EXPECT_EQ(row.road.rfind("none:", 0), 0u) << "a rule a road asks has its paths";
    } else {
      const std::set<std::string> paths = CheckTestedRow(row, key);
      named.insert(paths.begin(), paths.end());
    }
  }
  for (const Path& p : kPaths) EXPECT_EQ(named.count(PathName(p)), 1u) << PathName(p) << ": no rule of the page names it";
}

}  // namespace change_refusals_test
