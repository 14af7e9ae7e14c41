// The polygon tools driven with world points as the mouse gives them, and
// the polygons they make reaching the engine.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "gui/GraphicsWindow.h"
#include "gui/PolygonArray.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Polygons.h"
#include "gui/tools/PolygonTools.h"
#include "gui/tools/Toolkit.h"
#include "tests/gui/engine_model_fixture.h"
#include "tests/gui/model/engine_refusals.h"

namespace {

using aem::Point2d;
using gui_test::ToolHostTest;

// The polygon tools "+P" and "P" in a toolkit of their own, handed the
// fake host.
class PolygonToolsTest : public ToolHostTest {
 protected:
  aem::Toolkit_c& Kit() { return kit_; }
  static std::vector<Point2d> NodesOf(const aem::PolygonBase_c& p) {
    std::vector<Point2d> nodes;
    for (int i = 0; i < p.GetNumNodes(); ++i) nodes.push_back(p.NodePosition(i));
    return nodes;
  }
  void Click(double x, double y) {
    Kit().CurTool()->MouseDown(static_cast<float>(x), static_cast<float>(y));
    Kit().CurTool()->MouseUp(static_cast<float>(x), static_cast<float>(y));
  }
  // A square drawn with "+P" and closed on its first node.
  aem::Polygon_c* DrawSquare() {
    EXPECT_TRUE(Kit().SetCurTool("+P"));
    for (Point2d z : {Point2d(0, 0), Point2d(40, 0), Point2d(40, 40), Point2d(0, 40), Point2d(0, 0)})
      Click(z.real(), z.imag());
    return aem::PolygonAt(Container(), 0);
  }

  aem::Toolkit_c kit_{"Input"};
  aem::NewPolygonTool_c newPolygon_{host_, &kit_};
  aem::PolygonJointTool_c joint_{host_, &kit_};
};

TEST_F(PolygonToolsTest, APolygonDrawnAndClosedIsKeyedAndSent) {
  aem::Polygon_c* p = DrawSquare();
  ASSERT_EQ(aem::NumPolygons(Container()), 1);
  EXPECT_EQ(p->IsClosed(), 1);
  EXPECT_EQ(p->GetNumNodes(), 4);
  EXPECT_STREQ(p->Name(), "POLYGON_#1");
  Send();
  ASSERT_EQ(FTRANbncount(), 1);
  double nodes[200];
  int n = 0, key[64], length = 0, one = 1;
  FTRANbngetpoly(nodes, &n, key, &length, &one);
  EXPECT_EQ(n, 4);
  // A second polygon drawn against the first snaps onto its nodes.
  for (Point2d z : {Point2d(40.5, 0.3), Point2d(80, 0), Point2d(40.2, 39.7), Point2d(40.5, 0.3)})
    Click(z.real(), z.imag());
  ASSERT_EQ(aem::NumPolygons(Container()), 2);
  aem::Polygon_c* q = aem::PolygonAt(Container(), 1);
  EXPECT_EQ(q->NodePosition(0), Point2d(40, 0));
  EXPECT_EQ(q->NodePosition(2), Point2d(40, 40));
}

TEST_F(PolygonToolsTest, TheJointToolMovesASharedNodeInBothPolygons) {
  DrawSquare();
  for (Point2d z : {Point2d(40, 0), Point2d(80, 0), Point2d(40, 40), Point2d(40, 0)}) Click(z.real(), z.imag());
  ASSERT_TRUE(Kit().SetCurTool("P"));
  Kit().CurTool()->MouseDown(40, 0);
  Kit().CurTool()->MouseMoved(44, -3, true);
  Kit().CurTool()->MouseUp(44, -3);
  EXPECT_EQ(aem::PolygonAt(Container(), 0)->NodePosition(1), Point2d(44, -3));
  EXPECT_EQ(aem::PolygonAt(Container(), 1)->NodePosition(0), Point2d(44, -3));
  Send();
  double nodes[200];
  int n = 0, key[64], length = 0, two = 2;
  FTRANbngetpoly(nodes, &n, key, &length, &two);
  EXPECT_EQ(nodes[0], 44.0);
  EXPECT_EQ(nodes[1], -3.0);
}

// Pressing on a side and dragging off it inserts a node; dropping a node
// onto its neighbour removes it again.
TEST_F(PolygonToolsTest, ASideDraggedGetsANodeAndANodeDroppedOnItsNeighbourGoes) {
  aem::Polygon_c* p = DrawSquare();
  ASSERT_TRUE(Kit().SetCurTool("P"));
  Kit().CurTool()->MouseDown(20, 0);
  Kit().CurTool()->MouseMoved(20, -30, true);
  Kit().CurTool()->MouseUp(20, -30);
  ASSERT_EQ(p->GetNumNodes(), 5);
  EXPECT_EQ(p->NodePosition(1), Point2d(20, -30));
  Kit().CurTool()->MouseDown(20, -30);
  Kit().CurTool()->MouseMoved(40, 0, true);
  Kit().CurTool()->MouseUp(40, 0);
  EXPECT_EQ(p->GetNumNodes(), 4);
  EXPECT_EQ(p->NodePosition(1), Point2d(40, 0));
}

// The polygons the tools leave hold no node that the engine's polygon
// input leaves out when it reads the model file: a click on the node
// before the last adds nothing, a node dropped on a node not beside it
// goes back where its drag began, and a drop that snaps onto another
// polygon's node at such a place stays at the last place it took; the
// console gives the input's words each time.
TEST_F(PolygonToolsTest, NoOutlineOrDragKeepsANodeTheEnginesInputLeavesOut) {
  aem::TheGraphicsWindow()->SetUnitsPerPixel(0.1);
  ASSERT_TRUE(Kit().SetCurTool("+P"));
  for (Point2d z : {Point2d(0, 0), Point2d(40, 0), Point2d(40, 40), Point2d(40.3, 0.2)}) Click(z.real(), z.imag());
  EXPECT_EQ(host_.lines, (std::vector<std::string>{model_test::kCornerCoincidesWithNode2}));
  for (Point2d z : {Point2d(0, 40), Point2d(0, 0)}) Click(z.real(), z.imag());
  aem::Polygon_c* square = aem::PolygonAt(Container(), 0);
  ASSERT_EQ(aem::NumPolygons(Container()), 1);
  EXPECT_EQ(NodesOf(*square), (std::vector<Point2d>{{0, 0}, {40, 0}, {40, 40}, {0, 40}}));
  for (Point2d z : {Point2d(0, 0), Point2d(-40, 0), Point2d(0, -40), Point2d(0, 0)}) Click(z.real(), z.imag());
  ASSERT_EQ(aem::NumPolygons(Container()), 2);

  ASSERT_TRUE(Kit().SetCurTool("P"));
  host_.lines.clear();
  Kit().CurTool()->MouseDown(40, 40);
  Kit().CurTool()->MouseMoved(20, 20, true);
  Kit().CurTool()->MouseMoved(0, 0, true);
  Kit().CurTool()->MouseUp(0, 0);
  EXPECT_EQ(host_.lines, (std::vector<std::string>{model_test::kOriginCoincidesWithNode1}));
  EXPECT_EQ(NodesOf(*square), (std::vector<Point2d>{{0, 0}, {40, 0}, {40, 40}, {0, 40}}));
  host_.lines.clear();
  Kit().CurTool()->MouseDown(40, 40);
  Kit().CurTool()->MouseMoved(20, 20, true);
  Kit().CurTool()->MouseMoved(0.3, 0.4, true);
  Kit().CurTool()->MouseUp(0.3, 0.4);
  EXPECT_EQ(host_.lines, (std::vector<std::string>{model_test::kOriginCoincidesWithNode1}));
  EXPECT_EQ(NodesOf(*square), (std::vector<Point2d>{{0, 0}, {40, 0}, {0.3, 0.4}, {0, 40}}));
  for (int i = 0; i < aem::NumPolygons(Container()); ++i) EXPECT_FALSE(aem::PolygonAt(Container(), i)->NodesRefusal());
}

// "P" picks at most ten nodes or sides at once: a press on the node that
// eleven polygons share, or on a place where eleven sides pass, is refused
// with its message and leaves every polygon as it was.
TEST_F(PolygonToolsTest, TheJointToolRefusesAnEleventhPick) {
  aem::TheGraphicsWindow()->SetUnitsPerPixel(1.0);
  const double pi = std::acos(-1.0);
  struct Case {
    const char* name;
    std::function<std::vector<Point2d>(int)> polygon;  // the i-th of eleven
    Point2d press;
  };
  const Case cases[] = {
      {"a node eleven triangles share",
       [pi](int i) {
         const double a = 2.0 * pi * i / 11.0, b = 2.0 * pi * (i + 1) / 11.0;
         return std::vector<Point2d>{{0, 0}, {100 * std::cos(a), 100 * std::sin(a)},
                                     {100 * std::cos(b), 100 * std::sin(b)}};
       },
       {0.5, 0.2}},
      {"eleven sides within reach",
       [](int i) {
         const double y = i - 5.0;
         return std::vector<Point2d>{{900, y}, {1100, y}, {1100, y + 50}, {900, y + 50}};
       },
       {1000, 0}},
  };
  // Each case's polygons stand beside those of the cases before.
  int first = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::vector<Point2d>> before;
    for (int i = 0; i < 11; ++i) {
      before.push_back(c.polygon(i));
      ASSERT_NE(aem::AddPolygon(Container(), before.back().data(), static_cast<int>(before.back().size()),
                                "T" + std::to_string(i)),
                nullptr);
    }
    ASSERT_TRUE(Kit().SetCurTool("P"));
    const std::size_t boxes = host_.messages.size();
    EXPECT_FALSE(Kit().CurTool()->MouseDown(static_cast<float>(c.press.real()), static_cast<float>(c.press.imag())));
    ASSERT_EQ(host_.messages.size(), boxes + 1);
    // The box's title, then its text.
    EXPECT_EQ(host_.messages.back(), "Error: At most 10 nodes or sides can be picked at once.");
    // A drag after the refusal moves nothing either.
    const Point2d to = c.press + Point2d(30, 30);
    Kit().CurTool()->MouseMoved(static_cast<float>(to.real()), static_cast<float>(to.imag()), true);
    Kit().CurTool()->MouseUp(static_cast<float>(to.real()), static_cast<float>(to.imag()));
    ASSERT_EQ(aem::NumPolygons(Container()), first + 11);
    for (int i = 0; i < 11; ++i) {
      const aem::Polygon_c* p = aem::PolygonAt(Container(), first + i);
      ASSERT_EQ(p->GetNumNodes(), static_cast<int>(before[i].size())) << i;
      for (int k = 0; k < p->GetNumNodes(); ++k) EXPECT_EQ(p->NodePosition(k), before[i][k]) << i << " " << k;
    }
    Kit().ClearCurTool();
    first += 11;
  }
}

}  // namespace
