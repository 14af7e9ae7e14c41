// The polygon tools driven with world points as the mouse gives them, and
// the polygons they make reaching the engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/NuvekView.h"
#include "gui/PolygonArray.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Polygons.h"
#include "gui/tools/PolygonTools.h"
#include "gui/tools/Toolkit.h"
#include "tests/gui/shell_fixture.h"

namespace {

using aem::Point2d;
using gui_test::ShellTest;

class PolygonToolsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Start();
    view_->SetInputMode();
  }
  aem::ArrayContainer_c& Container() { return *aem::TheArrayContainer(); }
  aem::Toolkit_c& Kit() { return *view_->CurrentToolkit(); }
  void Click(double x, double y) {
    Kit().MouseDown(static_cast<float>(x), static_cast<float>(y));
    Kit().MouseUp(static_cast<float>(x), static_cast<float>(y));
  }
  // A square drawn with "+P" and closed on its first node.
  aem::Polygon_c* DrawSquare() {
    EXPECT_TRUE(Kit().SetCurTool("+P"));
    for (Point2d z : {Point2d(0, 0), Point2d(40, 0), Point2d(40, 40), Point2d(0, 40), Point2d(0, 0)})
      Click(z.real(), z.imag());
    return aem::PolygonAt(Container(), 0);
  }
};

TEST_F(PolygonToolsTest, APolygonDrawnAndClosedIsKeyedAndSent) {
  aem::Polygon_c* p = DrawSquare();
  ASSERT_EQ(aem::NumPolygons(Container()), 1);
  EXPECT_EQ(p->IsClosed(), 1);
  EXPECT_EQ(p->GetNumNodes(), 4);
  EXPECT_STREQ(p->Name(), "POLYGON_#1");
  view_->FrameUpdate(0.0f);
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
  Kit().MouseDown(40, 0);
  Kit().MouseMoved(44, -3, true);
  Kit().MouseUp(44, -3);
  EXPECT_EQ(aem::PolygonAt(Container(), 0)->NodePosition(1), Point2d(44, -3));
  EXPECT_EQ(aem::PolygonAt(Container(), 1)->NodePosition(0), Point2d(44, -3));
  view_->FrameUpdate(0.0f);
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
  Kit().MouseDown(20, 0);
  Kit().MouseMoved(20, -30, true);
  Kit().MouseUp(20, -30);
  ASSERT_EQ(p->GetNumNodes(), 5);
  EXPECT_EQ(p->NodePosition(1), Point2d(20, -30));
  Kit().MouseDown(20, -30);
  Kit().MouseMoved(40, 0, true);
  Kit().MouseUp(40, 0);
  EXPECT_EQ(p->GetNumNodes(), 4);
  EXPECT_EQ(p->NodePosition(1), Point2d(40, 0));
}

}  // namespace
