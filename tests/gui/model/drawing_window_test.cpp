// The drawing window beyond its pens: the section-mode window, refused
// windows, circles with a bounded number of sides, the node and end
// circles, the background, and a model drawing that is kept while nothing
// changes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "gui/model/Wells.h"
#include "tests/gui/model/model_fixture.h"

namespace {

using aem::GraphicsWindow;
using model_test::ModelTest;
using model_test::WrapperLog;

std::vector<float> Window(aem::CanvasCoordinates& canvas, bool fitted) {
  float w[4];
  if (fitted) canvas.GetWindow(w[0], w[1], w[2], w[3]);
  else canvas.Window(w[0], w[1], w[2], w[3]);
  return std::vector<float>(w, w + 4);
}

// The model library answers only what the registered view lends it: with
// no view there is no container, no layer values and no drawing window (a
// change of the drawing goes nowhere), and a view's objects are gone with it.
TEST(ModelWithoutView, TheAccessorsAnswerTheRegisteredViewsObjectsOnly) {
  ASSERT_EQ(aem::ShellView(), nullptr);
  {
    model_test::ModelScope scope;
    scope.container = std::make_unique<aem::ArrayContainer_c>();
    EXPECT_EQ(aem::TheArrayContainer(), scope.container.get());
    EXPECT_EQ(aem::TheValues(), scope.values.get());
    EXPECT_EQ(aem::TheGraphicsWindow(), scope.window.get());
  }
  EXPECT_EQ(aem::ShellView(), nullptr);
  EXPECT_EQ(aem::TheArrayContainer(), nullptr);
  EXPECT_EQ(aem::TheValues(), nullptr);
  EXPECT_EQ(aem::TheGraphicsWindow(), nullptr);
  aem::ModelDrawingChanged();
}

TEST_F(ModelTest, SectionModeWidensTheWindowOnce) {
  aem::CanvasCoordinates& canvas = window_.Canvas();
  canvas.Set(0, 0, 100, 50);
  EXPECT_EQ(Window(canvas, true), (std::vector<float>{0, 0, 100, 50}));
  view_.section = true;
  EXPECT_EQ(Window(canvas, true), (std::vector<float>{-5, -5, 105, 55}));
  EXPECT_EQ(Window(canvas, true), (std::vector<float>{0, 0, 100, 50}));
  EXPECT_EQ(Window(canvas, false), (std::vector<float>{0, 0, 100, 50}));
  // Leaving section mode and entering it again gives the margin again.
  view_.section = false;
  EXPECT_EQ(Window(canvas, true), (std::vector<float>{0, 0, 100, 50}));
  view_.section = true;
  EXPECT_EQ(Window(canvas, true), (std::vector<float>{-5, -5, 105, 55}));
}

// The engine and the user can ask for a window without area: it is
// refused with a message and the map keeps its window; the program goes
// on.
TEST_F(ModelTest, AWindowWithoutAreaIsRefusedAndTheOldOneKept) {
  aem::CanvasCoordinates& canvas = window_.Canvas();
  ASSERT_TRUE(canvas.SetByNUVEK(0, 0, 100, 50));
  canvas.PutSetByNUVEK(false);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float bad[][4] = {{0, 0, 0, 10}, {5, 0, 1, 10}, {0, 3, 10, 3}, {0, 4, 10, -4}, {nan, 0, 10, 10}};
  for (const auto& b : bad) {
    view_.messages.clear();
    EXPECT_FALSE(canvas.SetByNUVEK(b[0], b[1], b[2], b[3])) << b[0] << " " << b[2];
    EXPECT_EQ(Window(canvas, false), (std::vector<float>{0, 0, 100, 50}));
    EXPECT_FALSE(canvas.IsSetByNUVEK());
    ASSERT_EQ(view_.messages.size(), 1u);
    EXPECT_EQ(view_.messages[0].rfind("Error: The window from (", 0), 0u) << view_.messages[0];
    EXPECT_NE(view_.messages[0].find("has no area. The map keeps its window."), std::string::npos);
    // The camera's corners collapsed by precision: refused without a box.
    view_.messages.clear();
    EXPECT_FALSE(canvas.Set(b[0], b[1], b[2], b[3]));
    EXPECT_TRUE(view_.messages.empty());
    EXPECT_EQ(Window(canvas, false), (std::vector<float>{0, 0, 100, 50}));
  }
}

// The lines the tool overlay of one frame draws.
class FrameTest : public ModelTest {
 protected:
  std::vector<aem::BatchLine> Overlay(std::function<void()> draw) {
    view_.overlay = std::move(draw);
    window_.PrepareFrame();
    view_.overlay = nullptr;
    return window_.Lines(GraphicsWindow::ToolBatch);
  }
};

TEST_F(FrameTest, CirclesHaveBoundedSidesAndAreLeftOutOffTheCanvas) {
  window_.Canvas().Set(-10, -10, 10, 10);
  window_.SetUnitsPerPixel(1e-3);
  struct Case {
    const char* name;
    double x, y, radius;
    std::size_t lines;
  };
  const Case cases[] = {
      // A pond of radius 1e6 at a thousandth of a unit per pixel would ask
      // for 3e9 sides.
      {"a large pond crossing the canvas", 0, 1e6 - 5, 1e6, aem::kMaxCircleSegments},
      {"wholly outside", 1000, 1000, 1, 0},
      {"around the canvas, not touching it", 0, 0, 1e6, aem::kMaxCircleSegments},
      {"a small one inside", 0, 0, 0.01, 31},
  };
  for (const Case& c : cases) {
    const auto lines = Overlay([&] { aem::DrawCircleOfPixels(c.x, c.y, c.radius); });
    EXPECT_EQ(lines.size(), c.lines) << c.name;
  }
  // A circle the engine keeps in a batch of its own is drawn whatever the
  // window shows now (it is seen again after a pan), with bounded sides.
  window_.PutContourPenOverride(2);
  aem::DrawCircle(1000, 1000, 1, 1 << 30);
  window_.ClearContourPenOverride();
  EXPECT_EQ(window_.Lines(GraphicsWindow::ContourBatch).size(), static_cast<std::size_t>(aem::kMaxCircleSegments));
}

TEST_F(FrameTest, NodeAndEndCircles) {
  window_.Canvas().Set(-100, -100, 100, 100);
  window_.SetUnitsPerPixel(0.5);
  window_.PutWidthCode(2);
  const auto disc = Overlay([&] { aem::DrawNodeCircle(10, 20, 12); });
  ASSERT_GE(disc.size(), 2u);
  for (const aem::BatchLine& l : disc) {
    // Diameters of radius 3 units, drawn with width code 4 (3 pixels).
    EXPECT_NEAR(0.5 * (l.x0 + l.x1), 10.0, 1e-4);
    EXPECT_NEAR(0.5 * (l.y0 + l.y1), 20.0, 1e-4);
    EXPECT_NEAR(std::hypot(l.x1 - l.x0, l.y1 - l.y0), 6.0, 1e-4);
    EXPECT_FLOAT_EQ(l.width, 3.0f + 1.0f);
  }
  EXPECT_EQ(window_.WidthCode(), 2);
  EXPECT_TRUE(Overlay([&] { aem::DrawNodeCircle(10, 20, 0); }).empty());
  const auto end = Overlay([&] { aem::DrawEndCircle(10, 20); });
  ASSERT_FALSE(end.empty());
  for (const aem::BatchLine& l : end) EXPECT_NEAR(std::hypot(l.x0 - 10, l.y0 - 20), 1.5, 1e-4);
}

TEST_F(ModelTest, BackgroundsAndTheirContrast) {
  struct Case {
    int index, background, foreground;
  };
  const Case cases[] = {{0, 0, 6}, {1, 6, 0}, {3, 17, 0}, {7, 17, 0}};
  for (const Case& c : cases) {
    GraphicsWindow w;
    w.PutBackground(c.index == 0 ? 1 : 0);
    w.PutBackground(c.index);
    EXPECT_EQ(w.BackgroundColorNumber(), c.background) << c.index;
    EXPECT_EQ(w.ForegroundColorNumber(), c.foreground) << c.index;
    EXPECT_EQ(w.CurrentPen().m_color.m_iColor, c.foreground) << c.index;
  }
  // The same background again changes nothing: the width modifier stays.
  GraphicsWindow w;
  w.PutBackground(3);
  w.PutPenWidthModifier(4);
  w.PutBackgroundChanged(false);
  w.PutBackground(3);
  EXPECT_EQ(w.PenWidthModifier(), 4);
  EXPECT_FALSE(w.BackgroundChanged());
}

// The model's drawing is made again only when something it shows changed.
TEST_F(ModelTest, AnUnchangedFrameKeepsTheModelsDrawing) {
  window_.Canvas().Set(-100, -100, 100, 100);
  window_.SetUnitsPerPixel(0.5);
  aem::GivenWell_c* well = aem::AddGivenWell(Container());
  EXPECT_FALSE(well->PutPosition({10, 10}));
  window_.PrepareFrame();
  const unsigned drawn = window_.Version(GraphicsWindow::FrameBatch);
  const std::size_t lines = window_.Lines(GraphicsWindow::FrameBatch).size();
  EXPECT_GT(lines, 0u);
  EXPECT_FALSE(window_.ModelStale());
  for (int i = 0; i < 3; ++i) window_.PrepareFrame();
  EXPECT_EQ(window_.Version(GraphicsWindow::FrameBatch), drawn);
  EXPECT_EQ(view_.overlays, 4);  // the tool's marks are drawn every frame
  struct Change {
    const char* name;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"a moved well", [&] { EXPECT_FALSE(well->PutPosition({20, 10})); }},
      {"a zoom", [&] { window_.SetUnitsPerPixel(0.25); }},
      {"a pan", [&] { window_.Canvas().Set(-90, -100, 110, 100); }},
      {"a highlight", [&] { well->ToggleHighlight(); }},
      {"the selection", [&] { Container().Select(well); }},
      {"the background", [&] { window_.PutBackground(1); }},
      {"results mode", [&] { view_.results = true; }},
  };
  for (const Change& c : changes) {
    const unsigned before = window_.Version(GraphicsWindow::FrameBatch);
    c.make();
    window_.PrepareFrame();
    EXPECT_NE(window_.Version(GraphicsWindow::FrameBatch), before) << c.name;
    const unsigned after = window_.Version(GraphicsWindow::FrameBatch);
    window_.PrepareFrame();
    EXPECT_EQ(window_.Version(GraphicsWindow::FrameBatch), after) << c.name;
  }
}

// While the engine works (a frame of its yields), the model is not drawn
// from its tables: the drawing waits for a frame after the work. While it
// only waits for a line, the map follows the model.
TEST_F(ModelTest, TheModelIsNotDrawnWhileTheEngineWorks) {
  window_.Canvas().Set(-100, -100, 100, 100);
  window_.PrepareFrame();
  aem::GivenWell_c* well = aem::AddGivenWell(Container());
  EXPECT_FALSE(well->PutPosition({10, 10}));
  const unsigned before = window_.Version(GraphicsWindow::FrameBatch);
  view_.inside = true;
  view_.busy = true;
  window_.PrepareFrame();
  EXPECT_EQ(window_.Version(GraphicsWindow::FrameBatch), before);
  EXPECT_TRUE(window_.ModelStale());
  view_.busy = false;
  window_.PrepareFrame();
  EXPECT_NE(window_.Version(GraphicsWindow::FrameBatch), before);
}

}  // namespace
