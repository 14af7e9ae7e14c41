// The drag-point tool of every family that drags one point ("WL", "VA",
// "AT", "SD", "GA", "AQ") against the real engine: a drag moves the object
// in the container and, on the next frame, in the engine; a press beside
// every object moves nothing; a release where the family refuses the point
// keeps the family's rule; a drag whose release never comes is put back
// when the tool loses the focus, so that the object is sent where the press
// found it. The events reach the tool as the view hands them on, through
// the gesture (gui/tools/Gesture.h).
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/command/common.h"
#include "gui/GraphicsWindow.h"
#include "gui/dialogs/DialogManager.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/AEMObject.h"
#include "gui/model/Aquifers.h"
#include "gui/model/Aquitards.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/TypeTable.h"
#include "gui/model/Varels.h"
#include "gui/model/Wells.h"
#include "gui/tools/AquiferTools.h"
#include "gui/tools/AquitardTools.h"
#include "gui/tools/CurviTools.h"
#include "gui/tools/DragPointTool.h"
#include "gui/tools/Gesture.h"
#include "gui/tools/VarelTools.h"
#include "gui/tools/WellTools.h"
#include "tests/gui/model/model_access.h"
#include "tests/gui/model/test_objects.h"
#include "tests/gui/engine_model_fixture.h"

namespace drag_point_tool_test {

using aem::Code;
using aem::Point2d;
using aem::Type;

// Every family's object starts at kStart, inside the square polygon
// (0, 0)-(100, 100) and on the curvilinear element (0, 50)-(100, 50).
const Point2d kStart{20, 50}, kMiddle{40, 50}, kTarget{60, 50}, kOutside{150, 50}, kLeftAt{30, 50};

struct Family {
  const char* name;
  // The object of the family at kStart, on layer 1, not selected and with
  // no dialog open.
  std::function<aem::Element_c*(aem::Host_c&, aem::ArrayContainer_c&, aem::DialogManager&)> make;
  std::function<std::unique_ptr<aem::DragPointTool_c>(aem::Host_c&, aem::Toolkit_c*)> tool;
  // The object's position in the shell and in the engine.
  std::function<Point2d(const aem::Element_c&)> shell;
  std::function<Point2d()> engine;
  // Where a drag from kTarget straight to kOutside leaves the object.
  Point2d afterOutside;
  int kind;
  // The container deletes such an object on its own (a global aquifer is
  // never highlighted, so never deleted alone).
  bool deletable = true;
};

void PrintTo(const Family& f, std::ostream* os) { *os << f.name; }

Point2d PointPosition(const aem::Element_c& e) { return dynamic_cast<const aem::Point_c&>(e).Position(); }

// The top dialog, opened by an add tool, closed unseen.
aem::Element_c* Unopened(aem::DialogManager& dialogs, aem::Element_c* e) {
  dialogs.Forget(e);
  if (aem::ArrayContainer_c* c = aem::TheArrayContainer()) c->Deselect(e);
  return e;
}

template <class T>
std::function<std::unique_ptr<aem::DragPointTool_c>(aem::Host_c&, aem::Toolkit_c*)> Make() {
  return [](aem::Host_c& host, aem::Toolkit_c* kit) { return std::make_unique<T>(host, kit); };
}

const Family kFamilies[] = {
    {"wells",
     [](aem::Host_c&, aem::ArrayContainer_c& c, aem::DialogManager&) -> aem::Element_c* {
       aem::HeadWell_c* w = aem::AddHeadWell(c);
       EXPECT_FALSE(w->PutPosition(kStart));
       w->PutLayer(1);
       c.BuildLayerLists();
       return w;
     },
     Make<aem::MoveWellTool_c>(), PointPosition,
     [] {
       int layer = 0, n = 1, codes[16] = {}, length = 0;
       double z[2] = {}, radius = 0, head = 0;
       FTRANwlgethead(&layer, &n, z, &radius, &head, codes, &length);
       return Point2d(z[0], z[1]);
     },
     kOutside, aem::kWellKind},
    {"variable-strength area elements",
     [](aem::Host_c& host, aem::ArrayContainer_c& c, aem::DialogManager& d) -> aem::Element_c* {
       aem::AddZYTool_c add(host, nullptr);
       host.ToolChoices().useSurfaceLeakageAquitardData = false;
       add.m_kind = Code(Type::ResVarel);
       add.MouseDown(static_cast<float>(kStart.real()), static_cast<float>(kStart.imag()));
       host.ToolChoices().useSurfaceLeakageAquitardData = true;
       return aem::Varels(c).res.all.Count() == 1 ? Unopened(d, aem::Varels(c).res.all[0]) : nullptr;
     },
     Make<aem::MoveZYTool_c>(), PointPosition,
     [] {
       int layer = 0, top = 0, n = 1, use = 0, extra = 0, polygon = 0, codes[16] = {}, length = 0;
       double z[2] = {}, resistance = 0, head = 0, thickness = 0;
       FTRANvagetrvarel(&layer, &top, &n, z, &use, &extra, &resistance, &head, &thickness, &polygon, codes,
                        &length);
       return Point2d(z[0], z[1]);
     },
     kTarget, aem::kVarelKind},
    {"aquitard points",
     [](aem::Host_c& host, aem::ArrayContainer_c& c, aem::DialogManager& d) -> aem::Element_c* {
       aem::AddATTool_c add(host, nullptr);
       add.m_mode = Code(Type::ResAquitard);
       add.MouseDown(static_cast<float>(kStart.real()), static_cast<float>(kStart.imag()));
       return aem::Aquitards(c).res.all.Count() == 1 ? Unopened(d, aem::Aquitards(c).res.all[0]) : nullptr;
     },
     Make<aem::MoveATTool_c>(), PointPosition,
     [] {
       int kind = 1, layer = 0, top = 0, n = 1, rows = 0, polygon = 0, codes[16] = {}, length = 0;
       double z[2] = {}, a = 0, v = 0, tx[100], ty[100];
       FTRANatgetpoint(&kind, &layer, &top, &n, z, &a, &v, tx, ty, &rows, &polygon, codes, &length);
       return Point2d(z[0], z[1]);
     },
     kOutside, aem::kAquitardKind},
    {"string-data points",
     [](aem::Host_c&, aem::ArrayContainer_c&, aem::DialogManager&) -> aem::Element_c* {
       aem::CurviStore& strings = *aem::CurviStrings();
       auto* e = new aem::CurviElement_c({0, 50}, {50, 50}, {100, 50});
       strings.NewCurviStringWith(e);
       aem::CU_c* p = aem::CU_c::Create(Code(Type::HeadCU));
       p->PutLayer(1);
       EXPECT_FALSE(p->PutLocation(kStart));
       aem::ModelTestAccess::AddBCPoint(*e, p);
       e->RegisterUpdate();
       return p;
     },
     Make<aem::MoveCUTool_c>(), [](const aem::Element_c& e) { return static_cast<const aem::CU_c&>(e).Position(); },
     [] {
       int one = 1;
       double z[2] = {}, v[8] = {};
       FTRANcugetelement(&one, &one, z, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]);
       return Point2d(z[0], z[1]);
     },
     // The pointer's projection ends at the element's end node.
     Point2d(100, 50), aem::kCurviKind},
    {"global aquifer points",
     [](aem::Host_c& host, aem::ArrayContainer_c& c, aem::DialogManager& d) -> aem::Element_c* {
       aem::AddInfAQTool_c add(host, nullptr);
       add.MouseDown(static_cast<float>(kStart.real()), static_cast<float>(kStart.imag()));
       aem::InfAquifer_c* a = aem::FindInfAquifer(c, 1);
       return a != nullptr ? Unopened(d, a) : nullptr;
     },
     Make<aem::MoveInfAQTool_c>(), PointPosition,
     [] {
       int layer = 1, set = 0;
       double head = 0, z[2] = {};
       FTRANgetrfpoint(&layer, &head, z, &set);
       return Point2d(z[0], z[1]);
     },
     kOutside, aem::kAquiferKind, false},
    {"inhomogeneity points",
     [](aem::Host_c& host, aem::ArrayContainer_c& c, aem::DialogManager& d) -> aem::Element_c* {
       aem::AddPolyAQTool_c add(host, nullptr);
       add.MouseDown(static_cast<float>(kStart.real()), static_cast<float>(kStart.imag()));
       if (aem::PolyAquifers(c).Count() != 1) return nullptr;
       aem::PolyAquifer_c* a = aem::PolyAquifers(c)[0];
       a->PutHasPerm(1);
       return Unopened(d, a);
     },
     Make<aem::MovePolyAQTool_c>(), PointPosition,
     [] {
       int kind = 0, layer = 0, polygon = 0, n = 1;
       double value = 0, z[2] = {};
       FTRANaqgetitem(&kind, &layer, &polygon, &n, &value, z);
       return Point2d(z[0], z[1]);
     },
     kTarget, aem::kAquiferKind},
};

class DragPointToolTest : public gui_test::ToolHostTest, public ::testing::WithParamInterface<Family> {
 protected:
  void SetUp() override {
    ToolHostTest::SetUp();
    if (HasFatalFailure()) return;
    // Layer 1 as the aquifer module's lines "perm 10", "thic 10", "base 0"
    // and its return leave it (entered, its porosity kept), and its global
    // aquifer read back into the container.
    const int one = 1;
    double base = 0, conductivity = 0, thickness = 0, porosity = 0;
    int entered = 0;
    FTRANaqgetlayer(&one, &base, &conductivity, &thickness, &porosity, &entered);
    base = 0;
    conductivity = thickness = 10;
    entered = nuvek::LTRUE;
    FTRANaqputlayer(&one, &base, &conductivity, &thickness, &porosity, &entered);
    aem::InfAquifersFromNUVEK(Container());
    aem::TheGraphicsWindow()->SetUnitsPerPixel(0.1);  // pick tolerance 1
    model_test::AddSquare(Container(), 0, 0, 100, "SQ");
  }
  void Press(Point2d p) { gesture_.Press(p.real(), p.imag(), false); }
  void Move(Point2d p) { gesture_.Move(p.real(), p.imag(), false); }
  void Release(Point2d p) { gesture_.Release(p.real(), p.imag()); }

  aem::Toolkit_c kit_{"K"};
  aem::Gesture_c gesture_{host_, [this] { return &kit_; }};
};

TEST_P(DragPointToolTest, DragsThePointInTheContainerAndTheEngine) {
  const Family& f = GetParam();
  aem::Element_c* object = f.make(host_, Container(), Dialogs());
  ASSERT_NE(object, nullptr);
  object->MarkForUpdate();
  Send();
  ASSERT_EQ(f.shell(*object), kStart);
  ASSERT_EQ(f.engine(), kStart) << "sent before the drag";
  kit_.SetGesture(&gesture_);
  std::unique_ptr<aem::DragPointTool_c> tool = f.tool(host_, &kit_);
  ASSERT_TRUE(kit_.SetCurTool(tool->Code()));

  // A drag: selected while it moves, let go and sent at the release.
  Press(kStart + Point2d(0.4, 0));
  EXPECT_TRUE(tool->Dragging());
  EXPECT_TRUE(object->IsSelected());
  Move(kMiddle);
  EXPECT_EQ(f.shell(*object), kMiddle);
  aem::TheValues()->ClearChanged(f.kind);
  Release(kTarget);
  EXPECT_FALSE(tool->Dragging());
  EXPECT_FALSE(object->IsSelected());
  EXPECT_EQ(f.shell(*object), kTarget);
  EXPECT_TRUE(aem::TheValues()->Changed(f.kind)) << "the release registers the change";
  Send();
  EXPECT_EQ(f.engine(), kTarget);

  EXPECT_EQ(Container().NumSelected(), 0);

  // A press beside every object picks nothing; moves and the release leave
  // the object where it is.
  Press({80, 90});
  EXPECT_FALSE(tool->Dragging());
  Move({85, 90});
  Release({85, 90});
  EXPECT_EQ(f.shell(*object), kTarget);
  EXPECT_FALSE(object->IsSelected());

  // A release outside the polygon or off the element: the family's rule.
  // (A polygon element selects its polygon while it is dragged.)
  Press(kTarget);
  Move(kOutside);
  Release(kOutside);
  EXPECT_EQ(f.shell(*object), f.afterOutside);
  EXPECT_FALSE(object->IsSelected());
  Send();
  EXPECT_EQ(f.engine(), f.afterOutside);

  // A drag whose release never comes is put back when the tool loses the
  // focus: the object goes back where the press found it, and is sent from
  // there; the release that comes late, and moves with no button held,
  // move nothing.
  Press(f.afterOutside);
  ASSERT_TRUE(tool->Dragging());
  Move(kTarget);
  Move(kLeftAt);
  kit_.ClearCurTool();
  EXPECT_FALSE(tool->Dragging());
  EXPECT_FALSE(object->IsSelected());
  EXPECT_EQ(f.shell(*object), f.afterOutside);
  ASSERT_TRUE(kit_.SetCurTool(tool->Code()));
  Release(kLeftAt);
  Move(kLeftAt);
  EXPECT_EQ(f.shell(*object), f.afterOutside);
  Send();
  EXPECT_EQ(f.engine(), f.afterOutside);
  EXPECT_EQ(Container().NumSelected(), 0);

  // An object deleted while it is dragged (unasked: the program's own
  // deletions end the gesture first) is let go: the later moves and the
  // release touch nothing.
  if (!f.deletable) return;
  Press(f.afterOutside);
  ASSERT_TRUE(tool->Dragging());
  ASSERT_TRUE(Container().DeleteObject(object));
  EXPECT_FALSE(tool->Dragging());
  EXPECT_FALSE(tool->MouseMoved(static_cast<float>(kTarget.real()), static_cast<float>(kTarget.imag()), true));
  Release(kTarget);
  EXPECT_FALSE(tool->Dragging());
  Send();
}

INSTANTIATE_TEST_SUITE_P(Families, DragPointToolTest, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<Family>& row) {
                           std::string name;
                           for (const char* c = row.param.name; *c != '\0'; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace drag_point_tool_test
