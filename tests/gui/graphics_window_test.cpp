// The drawing window's palette, pens, levels, widths and batches, without a
// window.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "gui/GraphicsWindow.h"
#include "gui/model/ShellView.h"
#include "gui/model/Wells.h"
#include "tests/gui/engine_model_fixture.h"
#include "tests/gui/model/model_scope.h"

namespace {

using aem::GraphicsWindow;

class DrawingWindow : public ::testing::Test {
 protected:
  model_test::ModelScope scope_;
  GraphicsWindow& window_ = *scope_.window;
};

TEST_F(DrawingWindow, EnginePensMapOntoThePalette) {
  struct Case {
    int pen, r, g, b, colorNumber;
  };
  const Case cases[] = {{12, 255, 0, 0, 12}, {1, 40, 40, 200, 1},  {6, 255, 255, 255, 6}, {17, 150, 150, 150, 17},
                        {23, 130, 130, 0, 23}, {24, 0, 0, 0, 0},   {-1, 0, 0, 0, 0},      {0, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    window_.PutPen(c.pen);
    const aem::RGB_Color& color = window_.CurrentPen().m_color;
    EXPECT_EQ(color.m_r, c.r) << c.pen;
    EXPECT_EQ(color.m_g, c.g) << c.pen;
    EXPECT_EQ(color.m_b, c.b) << c.pen;
    EXPECT_EQ(color.m_iColor, c.colorNumber) << c.pen;
  }
}

TEST(DrawingLevels, DepthsAndEnginePenLevels) {
  const float depths[][2] = {{0, -0.2f}, {2, 0.0f}, {5, 0.3f}, {9, 0.7f}, {10, 0.0f}, {-1, 0.0f}};
  for (const auto& d : depths) EXPECT_FLOAT_EQ(aem::LevelDepth(static_cast<int>(d[0])), d[1]) << d[0];
  const int levels[][2] = {{1, 3}, {2, 4}, {3, 5}, {4, 6}, {5, 7}, {6, 8}, {7, 9}, {-1, 1}, {-2, 0}, {0, 2}, {8, 2}};
  for (const auto& l : levels) EXPECT_EQ(aem::PenLevel(l[0]), l[1]) << l[0];
}

TEST_F(DrawingWindow, LineWidthFromCodeModifierAndScale) {
  window_.PutWidthCode(2);
  window_.PutPenWidthModifier(4);
  window_.PutScaleFactor(1.5f);
  EXPECT_FLOAT_EQ(window_.LineWidth(), 4.5f);
  window_.PutWidthCode(3);
  window_.PutPenWidthModifier(2);
  window_.PutScaleFactor(1.0f);
  EXPECT_FLOAT_EQ(window_.LineWidth(), 2.0f);
  window_.PutWidthCode(6);
  window_.PutPenWidthModifier(6);
  EXPECT_FLOAT_EQ(window_.LineWidth(), 9.0f);
}

// Outside a frame a line is kept only when it is routed to a batch; its
// first end keeps the depth at which the pen reached it.
TEST_F(DrawingWindow, LinesOutsideAFrameNeedARoute) {
  window_.MoveTo(0, 0);
  window_.DrawTo(1, 1);
  for (int b = 0; b < 4; ++b) EXPECT_TRUE(window_.Lines(static_cast<GraphicsWindow::Batch>(b)).empty());
  window_.PutContourPenOverride(5);
  window_.MoveTo(0, 0);
  window_.DrawTo(1, 2);
  const auto& lines = window_.Lines(GraphicsWindow::ContourBatch);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_FLOAT_EQ(lines[0].z0, 0.3f);
  EXPECT_FLOAT_EQ(lines[0].z1, 0.3f);
  EXPECT_EQ(lines[0].x1, 1.0f);
  EXPECT_EQ(lines[0].y1, 2.0f);
  // The contour route wins over the others until it is cleared.
  window_.PutTracePenOverride(7);
  window_.DrawTo(3, 3);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_FLOAT_EQ(lines[1].z0, 0.3f);
  EXPECT_FLOAT_EQ(lines[1].z1, 0.5f);
  window_.ClearContourPenOverride();
  window_.DrawTo(4, 4);
  EXPECT_EQ(window_.Lines(GraphicsWindow::TraceBatch).size(), 1u);
  window_.ClearPenWidthOverride2();
  window_.PutSectionPenOverride(2);
  window_.DrawTo(5, 5);
  EXPECT_EQ(window_.Lines(GraphicsWindow::SectionBatch).size(), 1u);
  window_.ClearDrawing(true);
  window_.ClearOverlay();
  window_.ClearSectionDrawing();
  for (int b = 0; b < 4; ++b) EXPECT_TRUE(window_.Lines(static_cast<GraphicsWindow::Batch>(b)).empty());
}

// A frame tells whether what it draws changed since the last one, so that
// an unchanged map is copied rather than drawn again: the count stands
// while nothing changes, also while the tool's marks are made again the
// same every frame, and grows when a batch's lines change, the tool's marks
// move, or a batch is shown or hidden (the contours and traces by their
// flags, the section's in Results Mode).
TEST_F(DrawingWindow, TheFramesCountOfChangesGrowsOnlyWithAChange) {
  double markX = 10.0;
  scope_.overlay = [&] {
    window_.MoveTo(markX, 0.0);
    window_.DrawTo(markX, 5.0);
  };
  const unsigned first = window_.PrepareRender();
  EXPECT_FALSE(window_.Lines(GraphicsWindow::ToolBatch).empty());
  const auto routed = [this](double y) {
    window_.PutContourPenOverride(5);
    window_.MoveTo(0.0, y);
    window_.DrawTo(1.0, y);
    window_.ClearContourPenOverride();
  };
  const struct {
    const char* change;
    std::function<void()> make;
  } changes[] = {
      {"a contour line", [&] { routed(1.0); }},
      {"the tool's mark moved", [&] { markX = 20.0; }},
      {"the contours hidden", [&] { window_.PutDrawFlag(false); }},
      {"the traces hidden", [&] { window_.PutDrawFlag2(false); }},
      {"the contours cleared", [&] { window_.ClearDrawing(true); }},
      {"Results Mode (the section's batch shows)", [&] { scope_.results = true; }},
  };
  unsigned count = first;
  for (const auto& c : changes) {
    EXPECT_EQ(window_.PrepareRender(), count) << "before " << c.change;
    EXPECT_EQ(window_.PrepareRender(), count) << "before " << c.change;
    c.make();
    const unsigned after = window_.PrepareRender();
    EXPECT_GT(after, count) << c.change;
    count = after;
  }
  scope_.overlay = nullptr;
}

// What drawing a frame's batches costs is the number of lines drawn: the
// shown batches', not the hidden ones'.
TEST_F(DrawingWindow, AFrameCountsTheLinesItDraws) {
  scope_.overlay = [&] {
    window_.MoveTo(0.0, 0.0);
    window_.DrawTo(0.0, 5.0);
    window_.DrawTo(5.0, 5.0);
  };
  const auto routed = [this](const std::function<void()>& route, int lines) {
    route();
    window_.MoveTo(0.0, 0.0);
    for (int i = 1; i <= lines; ++i) window_.DrawTo(i, 0.0);
    window_.ClearContourPenOverride();
    window_.ClearPenWidthOverride2();
    window_.ClearPenWidthOverride();
  };
  routed([this] { window_.PutContourPenOverride(5); }, 3);
  routed([this] { window_.PutTracePenOverride(5); }, 4);
  routed([this] { window_.PutSectionPenOverride(5); }, 6);
  const struct {
    const char* shown;
    std::function<void()> make;
    std::size_t lines;
  } cases[] = {
      {"the tool's marks, contours and traces", [] {}, 2 + 3 + 4},
      {"without the contours", [&] { window_.PutDrawFlag(false); }, 2 + 4},
      {"without the traces", [&] { window_.PutDrawFlag2(false); }, 2},
      {"with the section's lines in Results Mode", [&] { scope_.results = true; }, 2 + 6},
  };
  for (const auto& c : cases) {
    c.make();
    window_.PrepareRender();
    EXPECT_EQ(window_.DrawnLines(), c.lines) << c.shown;
  }
  scope_.overlay = nullptr;
}

// The model's drawing is made again whole after every command the engine
// runs: made again the same, it is no change of what a frame draws (the
// map kept from the last frame stands); a change of its lines is one.
class DrawnModel : public gui_test::EngineModelTest {};

TEST_F(DrawnModel, TheModelDrawnAgainTheSameIsNoChange) {
  GraphicsWindow& window = *scope_.window;
  window.Canvas().Set(-100, -100, 100, 100);
  window.SetUnitsPerPixel(0.5);
  aem::GivenWell_c* well = aem::AddGivenWell(Container());
  ASSERT_FALSE(well->PutPosition({10, 10}));
  const unsigned count = window.PrepareRender();
  ASSERT_FALSE(window.Lines(GraphicsWindow::FrameBatch).empty());
  const unsigned version = window.Version(GraphicsWindow::FrameBatch);
  window.ModelChanged();
  EXPECT_EQ(window.PrepareRender(), count);
  EXPECT_NE(window.Version(GraphicsWindow::FrameBatch), version) << "the model was drawn again";
  ASSERT_FALSE(well->PutPosition({20, 10}));
  window.ModelChanged();
  EXPECT_GT(window.PrepareRender(), count) << "the well moved";
}

// Circles of the engine have about one segment per two pixels and all
// their points on the circle; a radius that prints as 0 draws nothing.
TEST_F(DrawingWindow, CirclesInPixels) {
  window_.SetUnitsPerPixel(0.1);
  window_.PutContourPenOverride(2);
  aem::DrawCircleOfPixels(10.0, 20.0, 2.0);
  const auto& lines = window_.Lines(GraphicsWindow::ContourBatch);
  EXPECT_EQ(lines.size(), 62u);  // int(2 * 2 pi / 0.2)
  for (const aem::BatchLine& l : lines) EXPECT_NEAR(std::hypot(l.x1 - 10.0, l.y1 - 20.0), 2.0, 1e-5);
  window_.ClearDrawing(true);
  aem::DrawCircle(0.0, 0.0, 0.0, 10);
  EXPECT_TRUE(lines.empty());
  aem::DrawCircle(0.0, 0.0, 1.0, 1);  // at least three segments
  EXPECT_EQ(lines.size(), 3u);
}

TEST_F(DrawingWindow, AZeroPixelSizeIsAFailedCheck) {
  EXPECT_THROW(window_.SetUnitsPerPixel(0.0), std::runtime_error);
  EXPECT_EQ(window_.UnitsPerPixel(), 1.0);
}

TEST(Colors, EqualByPaletteIndex) {
  aem::RGB_Color a, b;
  a.Set(5);
  b.Set(5);
  EXPECT_TRUE(a == b);
  b.Set(7);
  EXPECT_FALSE(a == b);
  aem::RGB_Color unset;
  EXPECT_EQ(unset.m_index, 17);
  EXPECT_EQ(unset.m_iColor, -1);
  b.Set(42);
  EXPECT_EQ(b.m_index, 42);
  EXPECT_EQ(b.m_iColor, 0);
}

}  // namespace
