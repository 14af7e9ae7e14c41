// The drawing window's pens, batches, markers and canvas coordinates.
#include "gui/GraphicsWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Misc.h"
#include "gui/model/ShellView.h"
#include "gui/store/InfArray.h"

namespace aem {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct PaletteEntry {
  int r, g, b, colorNumber;
};

// The position in the table is the index RGB_Color::Set takes: 0 is black, 1 white. The last
// column travels along as m_iColor and plays no part in r, g and b.
constexpr PaletteEntry kPalette[17] = {
    {0, 0, 0, 0},       {255, 255, 255, 6}, {170, 170, 170, 8}, {150, 150, 150, 17}, {100, 100, 100, 9},
    {255, 0, 0, 12},    {100, 20, 20, 21},  {20, 100, 20, 10},  {10, 50, 10, 19},    {40, 40, 200, 1},
    {20, 20, 100, 18},  {255, 0, 255, 5},   {130, 0, 130, 22},  {255, 255, 0, 7},    {130, 130, 0, 23},
    {0, 130, 130, 3},   {0, 65, 65, 20}};

// Engine pen 0..23 to palette index.
constexpr int kPenPalette[24] = {0, 9, 9, 15, 14, 11, 1, 13, 2, 4, 7, 13, 5, 11, 13, 1, 0, 3, 10, 8, 16, 6, 12, 14};

// The n segments of a circle of the given world radius: about one per two
// pixels.
int CircleSegments(double radius) {
  // Without a window one unit counts as one pixel. Radius 10 at 0.5 units per pixel gives 62.8, so
  // 62 segments. The cap is tested on the double, before the cast, so a huge radius cannot
  // overflow the int; a tiny one yields 0, which DrawCircle raises to 3.
  const double upp = TheGraphicsWindow() != nullptr ? TheGraphicsWindow()->UnitsPerPixel() : 1.0;
  const double n = radius * 2.0 * kPi / (2.0 * upp);
  return n < kMaxCircleSegments ? static_cast<int>(n) : kMaxCircleSegments;
}

// Marker sizes are full widths in pixels, so markers keep their size on screen at any zoom: size 6
// at 0.5 units per pixel gives a half size of 1.5 world units.
double HalfSize(int size) {
  const double upp = TheGraphicsWindow() != nullptr ? TheGraphicsWindow()->UnitsPerPixel() : 1.0;
  return upp * size * 0.5;
}

void Line(double x0, double y0, double x1, double y1) {
  GraphicsWindow* w = TheGraphicsWindow();
  if (w == nullptr) return;
  w->MoveTo(x0, y0);
  w->DrawTo(x1, y1);
}

void Square(double x, double y, double h) {
  GraphicsWindow* w = TheGraphicsWindow();
  if (w == nullptr) return;
  w->MoveTo(x - h, y - h);
  w->DrawTo(x + h, y - h);
  w->DrawTo(x + h, y + h);
  w->DrawTo(x - h, y + h);
  w->DrawTo(x - h, y - h);
}

}  // namespace

// Looked up afresh on each call and null while there is no shell view or it has no drawing window,
// so callers test the result before drawing.
GraphicsWindow* TheGraphicsWindow() {
  ShellView_c* view = ShellView();
  return view != nullptr ? view->DrawingWindow() : nullptr;
}

void ModelDrawingChanged() {
  if (GraphicsWindow* w = TheGraphicsWindow()) w->ModelChanged();
}

// ---------------------------------------------------------------------------
// Colours, levels and pens
// ---------------------------------------------------------------------------

void RGB_Color::Set(int index) {
  // The index is kept even when it is out of range. Set(99) is therefore black like Set(0), yet
  // the two compare as different.
  m_index = index;
  if (index < 0 || index > 16) {
    m_r = m_g = m_b = 0;
    m_iColor = 0;
    return;
  }
  const PaletteEntry& e = kPalette[index];
  m_r = e.r;
  m_g = e.g;
  m_b = e.b;
  m_iColor = e.colorNumber;
}

bool RGB_Color::operator==(const RGB_Color& rgb) const {
  // The index alone decides equality. The checks state the rule behind that: Set derives the other
  // fields from the index, so they must agree when it does.
  if (m_index != rgb.m_index) return false;
  AEM_CHECK(m_iColor == rgb.m_iColor);
  AEM_CHECK(m_r == rgb.m_r);
  AEM_CHECK(m_g == rgb.m_g);
  AEM_CHECK(m_b == rgb.m_b);
  return true;
}

// Levels 0 to 9 become depths -0.2 to 0.7, with level 2 at zero; a level outside that range also
// lies at zero.
float LevelDepth(int level) { return level >= 0 && level <= 9 ? static_cast<float>(level - 2) * 0.1f : 0.0f; }

// Maps an engine pen into the range LevelDepth knows: 1 to 7 become 3 to 9, -1 becomes 1, -2
// becomes 0, and the rest, 0 included, take the neutral level 2. Pen 3 gives level 5, depth 0.3.
int PenLevel(int pen) {
  if (pen >= 1 && pen <= 7) return pen + 2;
  if (pen == -1) return 1;
  if (pen == -2) return 0;
  return 2;
}

GraphicsWindow::GraphicsWindow() {
  m_pen.m_color.Set(0);
  m_background.Set(0);
  m_foreground.Set(1);
}

// The cache is held as a bare pointer with its own release function, and is released only when
// both are set.
GraphicsWindow::~GraphicsWindow() {
  if (m_cache != nullptr && m_releaseCache != nullptr) m_releaseCache(m_cache);
}

void GraphicsWindow::PutBackground(int index) {
  RGB_Color wanted;
  wanted.Set(index);
  if (wanted == m_background) return;
  // Three backgrounds exist: black, white, and the grey of palette entry 3 for any other index.
  // The foreground is white on black and black on the other two. The change also resets the pen to
  // the foreground colour and its modifier to 3.
  const int background = index == 0 ? 0 : (index == 1 ? 1 : 3);
  m_background.Set(background);
  m_foreground.Set(background == 0 ? 1 : 0);
  m_pen.m_color = m_foreground;
  m_pen.m_penWidthModifier = 3;
  m_backgroundChanged = true;
}

void GraphicsWindow::BackgroundColor(float rgba[4]) const {
  rgba[0] = static_cast<float>(m_background.m_r) / 255.0f;
  rgba[1] = static_cast<float>(m_background.m_g) / 255.0f;
  rgba[2] = static_cast<float>(m_background.m_b) / 255.0f;
  rgba[3] = 1.0f;
}

// A pen outside 0 to 23 draws in palette entry 0. Pen 5, for example, goes through entry 11 to
// magenta.
void GraphicsWindow::PutPen(int pen) { m_pen.m_color.Set(pen >= 0 && pen < 24 ? kPenPalette[pen] : 0); }

// Width codes 2, 4, 5 and 6 mean 1, 3, 4 and 5; other codes mean 2. Modifiers 3 to 6 add 1 to 4 on
// top. Code 4 with modifier 3 gives 3 + 1 = 4, times the scale.
float GraphicsWindow::LineWidth() const {
  int base = 2;
  switch (m_pen.m_width) {
    case 2: base = 1; break;
    case 4: base = 3; break;
    case 5: base = 4; break;
    case 6: base = 5; break;
    default: break;
  }
  const int m = m_pen.m_penWidthModifier;
  const int extra = m >= 3 && m <= 6 ? m - 2 : 0;
  return static_cast<float>(base + extra) * m_scale;
}

// Takes a level, not an engine pen: the callbacks convert with PenLevel first. The route flag
// stays up after the call, so later lines keep going to the contour batch until it is cleared.
void GraphicsWindow::PutContourPenOverride(int level) {
  m_pen.m_level = level;
  m_routeToContours = true;
}

void GraphicsWindow::PutTracePenOverride(int level) {
  m_pen.m_level = level;
  m_routeToTraces = true;
}

void GraphicsWindow::PutSectionPenOverride(int level) {
  m_pen.m_level = level;
  m_routeToSection = true;
}

// ---------------------------------------------------------------------------
// Lines
// ---------------------------------------------------------------------------

GraphicsWindow::Batch GraphicsWindow::Target() const {
  // The order settles the case of several flags being up: contours win over traces, traces over
  // the section. With none up, lines go where PrepareFrame last pointed m_frameTarget.
  if (m_routeToContours) return ContourBatch;
  if (m_routeToTraces) return TraceBatch;
  if (m_routeToSection) return SectionBatch;
  return m_frameTarget;
}

void GraphicsWindow::ClearBatch(Batch batch) {
  // An already empty batch keeps its version number, so the version moves only when the contents
  // do.
  if (m_batches[batch].empty()) return;
  m_batches[batch].clear();
  ++m_versions[batch];
}

bool GraphicsWindow::OutsideFrame(double x, double y, double radius) const {
  // Only the frame and tool batches may drop shapes outside the window, because PrepareFrame
  // rebuilds them. Contours, traces and section lines are kept across window changes, and a shape
  // dropped there would be absent after panning to it.
  if (Target() != FrameBatch && Target() != ToolBatch) return false;
  float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
  m_canvas.Window(x1, y1, x2, y2);
  return x + radius < x1 || x - radius > x2 || y + radius < y1 || y - radius > y2;
}

void GraphicsWindow::MoveTo(double x, double y) {
  if (!Drawing()) return;
  m_lastPoint[0] = static_cast<float>(x);
  m_lastPoint[1] = static_cast<float>(y);
  // The start depth is fixed at the move. If the level changes before DrawTo, the segment runs
  // from the old depth to the new one.
  m_lastDepth = LevelDepth(m_pen.m_level);
}

void GraphicsWindow::DrawTo(double x, double y) {
  if (!Drawing()) return;
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  const float depth = LevelDepth(m_pen.m_level);
  const Batch target = Target();
  // Each segment carries its own ends, colour and width, so later pen changes leave it as it was.
  // Its end then becomes the start of the next segment.
  m_batches[target].push_back({m_lastPoint[0], m_lastPoint[1], m_lastDepth, fx, fy, depth, m_pen.m_color, LineWidth()});
  ++m_versions[target];
  m_lastPoint[0] = fx;
  m_lastPoint[1] = fy;
  m_lastDepth = depth;
}

void GraphicsWindow::ClearDrawing(bool force) {
  const ShellView_c* view = ShellView();
  // While the calculating box is shown the contours stay, unless the caller forces the clearing.
  if (force || view == nullptr || !view->IsCalculatingShown()) ClearBatch(ContourBatch);
}

void GraphicsWindow::SetUnitsPerPixel(double unitsPerPixel) {
  // CircleSegments and DrawNodeCircle divide by this value.
  AEM_CHECK(unitsPerPixel != 0.0);
  m_unitsPerPixel = unitsPerPixel;
}

void GraphicsWindow::PutCanvasSize(int width, int height) {
  m_canvasWidth = width;
  m_canvasHeight = height;
}

void GraphicsWindow::CanvasSize(int& width, int& height) const {
  // A window not shown yet has no pixels: the engine then gets the canvas of
  // the default window rather than a device of no size.
  width = m_canvasWidth > 0 ? m_canvasWidth : 1130;
  height = m_canvasHeight > 0 ? m_canvasHeight : 625;
}

void GraphicsWindow::SetupFromNUVEK() {
  float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
  FTRANplgetwindow(&x1, &y1, &x2, &y2);
  m_canvas.SetByNUVEK(x1, y1, x2, y2);
  FTRANdrawin();
  FTRANplreset();
}

// ---------------------------------------------------------------------------
// Markers and circles
// ---------------------------------------------------------------------------

void DrawCircle(double x, double y, double radius, int n) {
  GraphicsWindow* w = TheGraphicsWindow();
  if (w == nullptr || SameToFiveDigits(radius, 0.0) || w->OutsideFrame(x, y, std::abs(radius))) return;
  // At least a triangle is drawn, whatever count the caller worked out.
  const int steps = n < 3 ? 3 : (n > kMaxCircleSegments ? kMaxCircleSegments : n);
  w->MoveTo(x + radius, y);
  for (int i = 1; i < steps; ++i) {
    const double a = 2.0 * kPi * i / steps;
    w->DrawTo(x + radius * std::cos(a), y + radius * std::sin(a));
  }
  // The last point repeats the starting expression instead of using the cosine of a full turn, so
  // rounding cannot leave a gap.
  w->DrawTo(x + radius, y);
}

// The radius is in world units; pixels only decide the number of segments.
void DrawCircleOfPixels(double x, double y, double radius) { DrawCircle(x, y, radius, CircleSegments(radius)); }

void DrawCircleMarker(double x, double y, int size) {
  const double h = HalfSize(size);
  DrawCircle(x, y, h, CircleSegments(h));
}

void DrawPlusMarker(double x, double y, int size) {
  const double h = HalfSize(size);
  Line(x, y, x + h, y);
  Line(x, y, x - h, y);
  Line(x, y, x, y + h);
  Line(x, y, x, y - h);
}

void DrawCrossMarker(double x, double y, int size) {
  const double h = HalfSize(size);
  // Skipping the centre leaves eight arms, upright and diagonal, unlike the four diagonal ones of
  // DrawXMarker.
  for (int i = -1; i <= 1; ++i)
    for (int j = -1; j <= 1; ++j)
      if (i != 0 || j != 0) Line(x, y, x + i * h, y + j * h);
}

void DrawSquareMarker(double x, double y, int size) { Square(x, y, HalfSize(size)); }

void DrawTriangleMarker(double x, double y, int size) {
  GraphicsWindow* w = TheGraphicsWindow();
  if (w == nullptr) return;
  const double h = HalfSize(size);
  const double angles[3] = {kPi / 2.0, 7.0 * kPi / 6.0, -kPi / 6.0};
  // Starting at the last corner lets three draws close the triangle.
  w->MoveTo(x + h * std::cos(angles[2]), y + h * std::sin(angles[2]));
  for (double a : angles) w->DrawTo(x + h * std::cos(a), y + h * std::sin(a));
}

void DrawSquareSpiral(double x, double y, int size) {
  const double upp = TheGraphicsWindow() != nullptr ? TheGraphicsWindow()->UnitsPerPixel() : 1.0;
  // Draws separate nested squares half a pixel apart, which fill the marker. Size 4 gives half
  // sizes of 2, 1.5, 1 and 0.5 pixels.
  for (double h = HalfSize(size); h > 0.25 * upp; h -= 0.5 * upp) Square(x, y, h);
}

void DrawXMarker(double x, double y, int size) {
  const double h = HalfSize(size);
  Line(x, y, x + h, y + h);
  Line(x, y, x - h, y + h);
  Line(x, y, x - h, y - h);
  Line(x, y, x + h, y - h);
}

void DrawNodeCircle(double x, double y, int size) {
  GraphicsWindow* w = TheGraphicsWindow();
  const double h = HalfSize(size);
  if (w == nullptr || SameToFiveDigits(h, 0.0)) return;
  // Diameters close enough at the rim for the width-3 lines to fill the
  // disc: at least two (four steps per turn).
  const double pixels = h / w->UnitsPerPixel();
  // Size 6 is a radius of 3 pixels: 4.71 rounds up to 5 diameters, whose ends lie about 1.9 pixels
  // apart on the rim.
  const int diameters = std::max(2, static_cast<int>(std::ceil(kPi * pixels / 2.0)));
  const int kept = w->WidthCode();
  // Code 4 is base width 3 in LineWidth. The caller's code is put back after the loop.
  w->PutWidthCode(4);
  for (int k = 0; k < diameters; ++k) {
    const double a = kPi * k / diameters, dx = h * std::cos(a), dy = h * std::sin(a);
    Line(x - dx, y - dy, x + dx, y + dy);
  }
  w->PutWidthCode(kept);
}

void DrawEndCircle(double x, double y) {
  const double h = HalfSize(6);
  DrawCircle(x, y, h, CircleSegments(h));
}

// ---------------------------------------------------------------------------
// Canvas coordinates
// ---------------------------------------------------------------------------

// A window without area (or with an edge that is not a number) is refused:
// the engine and the user can both ask for one, so the old window is kept.
bool CanvasCoordinates::Store(float x1, float y1, float x2, float y2, bool report) {
  // Written as negated comparisons because a comparison with a NaN is false, so such an edge fails
  // here; swapped corners fail too.
  if (!(x1 < x2) || !(y1 < y2)) {
    if (report) {
      char text[300];
      std::snprintf(text, sizeof text,
                    "The window from (%g, %g) to (%g, %g) has no area. The map keeps its window.",
                    static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2), static_cast<double>(y2));
      UserMessage(text, "Error", false, true, true);
    }
    return false;
  }
  m_x1 = x1;
  m_y1 = y1;
  m_x2 = x2;
  m_y2 = y2;
  ModelDrawingChanged();
  return true;
}

void CanvasCoordinates::Hand() {
  // While this flag is up SetByNUVEK refuses at once, so a window the engine sends back during
  // these calls cannot overwrite the one being handed over.
  m_pushing = true;
  FTRANplsetwindow(&m_x1, &m_y1, &m_x2, &m_y2);
  FTRANdrawin();
  FTRANplreset();
  m_pushing = false;
  m_setByNUVEK = false;
}

// The camera's corners cannot have an area of zero unless the view has
// been zoomed beyond what single precision can tell apart: the window then
// stays as it was.
bool CanvasCoordinates::Set(float x1, float y1, float x2, float y2) {
  if (!Store(x1, y1, x2, y2, false)) return false;
  // A window that came from the engine is not handed back to it; otherwise the camera's window
  // goes over only when the engine's fit setting is on.
  if (!m_setByNUVEK && FTRANplgetfitw()) Hand();
  return true;
}

bool CanvasCoordinates::SetByNUVEK(float x1, float y1, float x2, float y2) {
  if (m_pushing) return false;
  if (!Store(x1, y1, x2, y2, true)) return false;
  // Must be set before the camera refit below: the refit comes back through Set, which would
  // otherwise hand the camera's corners to the engine.
  m_setByNUVEK = true;
  // The view fits its camera to the new window at once (after the engine's
  // initialise run), which sets the window back from the camera's corners.
  if (ShellView_c* view = ShellView()) view->RefitCamera();
  return true;
}

void CanvasCoordinates::GetWindow(float& x1, float& y1, float& x2, float& y2) {
  Window(x1, y1, x2, y2);
  const ShellView_c* view = ShellView();
  if (view == nullptr || !view->InSection()) {
    m_sectionMarginApplied = false;
    return;
  }
  if (m_sectionMarginApplied) return;
  // The margin is 5% of the width on both axes: 0 to 100 by 0 to 20 becomes -5 to 105 by -5 to 25.
  // Only the caller's copy is widened, and only on the first call in a section; a call outside a
  // section arms it again.
  const float margin = 0.05f * (x2 - x1);
  x1 -= margin;
  y1 -= margin;
  x2 += margin;
  y2 += margin;
  m_sectionMarginApplied = true;
}

void CanvasCoordinates::Window(float& x1, float& y1, float& x2, float& y2) const {
  x1 = m_x1;
  y1 = m_y1;
  x2 = m_x2;
  y2 = m_y2;
}

double CanvasCoordinates::HalfDiagonal() const {
  const double dx = static_cast<double>(m_x1) - m_x2, dy = static_cast<double>(m_y1) - m_y2;
  return 0.5 * std::sqrt(dx * dx + dy * dy);
}

// Hands the stored window over without the conditions that Set applies.
void CanvasCoordinates::PushToNUVEK() { Hand(); }

void CanvasCoordinates::Save(float (&slot)[4], bool& saved) const {
  slot[0] = m_x1;
  slot[1] = m_y1;
  slot[2] = m_x2;
  slot[3] = m_y2;
  saved = true;
}

void CanvasCoordinates::Restore(const float (&slot)[4], bool& saved) {
  if (!saved) return;
  // A saved window can be restored once; a second restore without a new save does nothing. It
  // returns as an engine window, so the camera is refitted to it.
  saved = false;
  SetByNUVEK(slot[0], slot[1], slot[2], slot[3]);
}

// The two slots are independent, so one save and restore pair can run inside the other.
void CanvasCoordinates::SaveWindow() { Save(m_slot1, m_saved1); }
void CanvasCoordinates::RestoreWindow() { Restore(m_slot1, m_saved1); }
void CanvasCoordinates::SaveCanvas() { Save(m_slot2, m_saved2); }
void CanvasCoordinates::RestoreCanvas() { Restore(m_slot2, m_saved2); }

}  // namespace aem

namespace aem {

// ---------------------------------------------------------------------------
// The frame's batches
// ---------------------------------------------------------------------------

bool GraphicsWindow::DrawingKey::operator==(const DrawingKey& o) const {
  return unitsPerPixel == o.unitsPerPixel && scale == o.scale && window[0] == o.window[0] &&
         window[1] == o.window[1] && window[2] == o.window[2] && window[3] == o.window[3] &&
         background == o.background && modifier == o.modifier && results == o.results && section == o.section;
}

// Holds what the model's drawing depends on. A new setting that alters that drawing has to be
// added here and in the comparison, or PrepareFrame will keep showing the old lines.
GraphicsWindow::DrawingKey GraphicsWindow::CurrentKey() const {
  DrawingKey key{};
  key.unitsPerPixel = m_unitsPerPixel;
  key.scale = m_scale;
  m_canvas.Window(key.window[0], key.window[1], key.window[2], key.window[3]);
  key.background = m_background.m_index;
  key.modifier = m_pen.m_penWidthModifier;
  const ShellView_c* view = ShellView();
  key.results = view != nullptr && view->IsResultsMode();
  key.section = view != nullptr && view->InSection();
  return key;
}

void GraphicsWindow::PrepareFrame() {
  ShellView_c* view = ShellView();
  m_framing = true;
  m_pen.m_width = 2;
  const DrawingKey key = CurrentKey();
  // The stale mark outlasts this frame: if the engine is busy now, the redraw is still due at the
  // first frame after it.
  if (!(key == m_key)) m_modelStale = true;
  // While the engine works its tables are not drawn from (and the plot
  // layer may be routing into a kept batch): the model's drawing waits for
  // a frame after the work.
  if (m_modelStale && (view == nullptr || !view->EngineBusy())) {
    ClearBatch(FrameBatch);
    m_frameTarget = FrameBatch;
    m_modelStale = false;
    m_key = key;
    // In a section the frame batch stays empty, as the clearing above has already removed the
    // map's lines.
    if (!key.section) {
      m_pen.m_level = 2;
      if (ArrayContainer_c* container = TheArrayContainer()) container->Draw();
    }
  }
  // The tool overlay is rebuilt on each frame, even while the engine works, and in its own batch
  // so that the model's lines need not be redrawn with it.
  m_frameTarget = ToolBatch;
  ClearBatch(ToolBatch);
  // Level 9 is the highest depth, 0.7; the pen returns to level 2, depth zero, afterwards.
  m_pen.m_level = 9;
  if (view != nullptr) view->DrawToolOverlay();
  m_pen.m_level = 2;
  m_framing = false;
}

}  // namespace aem
