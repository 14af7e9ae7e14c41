// The drawing window: the one place where the engine and the model objects
// draw lines on the map. It keeps the current pen, four batches of lines on
// the CPU side (the frame's model objects, and what the engine drew:
// contours, pathlines in plan view, section lines), the world size of a
// screen pixel and the canvas coordinates, the world window that the engine
// plots into.
//
// The model's drawing is kept in its batch between frames and drawn anew
// only when something it shows changed (ModelDrawingChanged, or a change of
// the pixel size, the window, the background or the mode); the current
// tool's marks are drawn every frame into a batch of their own.
#pragma once

#include <cstddef>
#include <vector>

namespace sre {
class RenderPass;
}

namespace aem {

// A colour of the 17-colour palette, with the engine colour number that
// stands for it.
class RGB_Color {
 public:
  virtual ~RGB_Color() = default;
  void Set(int index);
  bool operator==(const RGB_Color& rgb) const;
  int m_r = 0, m_g = 0, m_b = 0;
  int m_index = 17;
  int m_iColor = -1;
};

class Pen {
 public:
  virtual ~Pen() = default;
  RGB_Color m_color;
  int m_width = 3;
  int m_level = 2;
  int m_penWidthModifier = 3;
};

// One line of a batch: two ends with their depths (the drawing level), the
// colour and the width in pixels.
struct BatchLine {
  float x0, y0, z0, x1, y1, z1;
  RGB_Color color;
  float width;
};

class CanvasCoordinates {
 public:
  virtual ~CanvasCoordinates() = default;
  // The shell's change of the window (the camera's corners). A window
  // without area is refused and the old one kept.
  bool Set(float x1, float y1, float x2, float y2);
  // The engine's change of the window. A window without area is refused
  // with a message and the old one kept.
  bool SetByNUVEK(float x1, float y1, float x2, float y2);
  // The window the camera fits: in section mode widened once by 5 % of its
  // width on every side.
  void GetWindow(float& x1, float& y1, float& x2, float& y2);
  // The stored window.
  void Window(float& x1, float& y1, float& x2, float& y2) const;
  double HalfDiagonal() const;
  // Hands the window to the engine.
  void PushToNUVEK();
  // Slot 1 (the engine's device set-up) and slot 2 (TRACE and SECTION).
  void SaveWindow();
  void RestoreWindow();
  void SaveCanvas();
  void RestoreCanvas();
  bool IsSetByNUVEK() const { return m_setByNUVEK; }
  void PutSetByNUVEK(bool flag) { m_setByNUVEK = flag; }

 private:
  bool Store(float x1, float y1, float x2, float y2, bool report);
  void Hand();
  void Save(float (&slot)[4], bool& saved) const;
  void Restore(const float (&slot)[4], bool& saved);
  bool m_setByNUVEK = false;
  bool m_saved1 = false, m_saved2 = false;
  bool m_pushing = false;
  bool m_sectionMarginApplied = false;
  float m_x1 = 0.0f, m_y1 = 0.0f, m_x2 = 1.0f, m_y2 = 1.0f;
  float m_slot1[4] = {}, m_slot2[4] = {};
};

class GraphicsWindow {
 public:
  // The frame batch holds the model's drawing, the tool batch the current
  // tool's marks; the others keep what the engine drew.
  enum Batch { FrameBatch = 0, ContourBatch = 1, TraceBatch = 2, SectionBatch = 3, ToolBatch = 4 };
  static constexpr int kBatches = 5;

  GraphicsWindow();
  virtual ~GraphicsWindow();
  GraphicsWindow(const GraphicsWindow&) = delete;
  GraphicsWindow& operator=(const GraphicsWindow&) = delete;

  void MoveTo(double x, double y);
  void DrawTo(double x, double y);
  // The engine's pen number (0..23) to the palette.
  void PutPen(int pen);
  const Pen& CurrentPen() const { return m_pen; }
  // The background: index 0 black, 1 white, any other the grey of index 3;
  // the pen takes the contrasting colour.
  void PutBackground(int index);
  const RGB_Color& Background() const { return m_background; }
  const RGB_Color& Foreground() const { return m_foreground; }
  // The background as the view's clear colour: each channel / 255, alpha 1.
  void BackgroundColor(float rgba[4]) const;
  int BackgroundColorNumber() const { return m_background.m_iColor; }
  int ForegroundColorNumber() const { return m_foreground.m_iColor; }
  bool BackgroundChanged() const { return m_backgroundChanged; }
  void PutBackgroundChanged(bool changed) { m_backgroundChanged = changed; }
  void PutLevel(int level) { m_pen.m_level = level; }
  int WidthCode() const { return m_pen.m_width; }
  void PutWidthCode(int code) { m_pen.m_width = code; }
  int PenWidthModifier() const { return m_pen.m_penWidthModifier; }
  void PutPenWidthModifier(int code) { m_pen.m_penWidthModifier = code; }
  float LineWidth() const;

  // Routing of the engine's lines into the batches that keep them.
  void PutContourPenOverride(int level);
  void PutTracePenOverride(int level);
  void PutSectionPenOverride(int level);
  void ClearContourPenOverride() { m_routeToContours = false; }
  void ClearPenWidthOverride2() { m_routeToTraces = false; }
  void ClearPenWidthOverride() { m_routeToSection = false; }
  void PutDrawFlag(bool flag) { m_showContours = flag; }
  void PutDrawFlag2(bool flag) { m_showTraces = flag; }
  bool ContoursShown() const { return m_showContours; }
  bool TracesShown() const { return m_showTraces; }

  // The contour batch is kept while the "Calculating..." box is up unless
  // force is set.
  void ClearDrawing(bool force);
  void ClearOverlay() { ClearBatch(TraceBatch); }
  void ClearSectionDrawing() { ClearBatch(SectionBatch); }
  const std::vector<BatchLine>& Lines(Batch batch) const { return m_batches[batch]; }
  // Grows by one with every change of the batch.
  unsigned Version(Batch batch) const { return m_versions[batch]; }

  void SetUnitsPerPixel(double unitsPerPixel);
  double UnitsPerPixel() const { return m_unitsPerPixel; }
  float ScaleFactor() const { return m_scale; }
  void PutScaleFactor(float scale) { m_scale = scale; }
  bool HoldFlag() const { return m_hold; }
  void PutHoldFlag(bool flag) { m_hold = flag; }
  void PutRenderPass(sre::RenderPass* pass) { m_renderPass = pass; }
  // The frame's drawing brought up to date (PrepareFrame, then the
  // renderer's copies of the batches): a count that grows whenever what
  // DrawBatches draws changes (a batch's lines, or which batches show).
  unsigned PrepareRender();
  // Draws the frame into the pass: the model objects, the kept batches of
  // the engine, the current tool's marks, as PrepareRender left them.
  void DrawBatches(sre::RenderPass& pass) const;
  // The number of lines DrawBatches draws: what drawing them costs.
  std::size_t DrawnLines() const;
  // The frame's batches on the CPU side: the model's drawing when it is out
  // of date (never while the engine is inside a call), the tool's marks
  // always. PrepareRender calls it; it needs no window.
  void PrepareFrame();
  // The renderer's batches follow the CPU batches that changed since they
  // were last filled (the model's drawing and the tool's marks, made again
  // whole, only when their lines differ); no drawing. PrepareRender calls it.
  void UpdateRenderCache();
  // A circle about (x, y) drawn for the frame would lie wholly outside the
  // canvas window.
  bool OutsideFrame(double x, double y, double radius) const;
  // The model's drawing is out of date.
  void ModelChanged() { m_modelStale = true; }
  bool ModelStale() const { return m_modelStale; }
  // The renderer's copy of the batches, kept between frames by the window
  // that draws them.
  struct RenderCache;
  RenderCache* Cache() const { return m_cache; }
  void PutCache(RenderCache* cache, void (*release)(RenderCache*)) {
    m_cache = cache;
    m_releaseCache = release;
  }
  void PutPlotWord(int value) { m_plotWord = value; }
  int PlotWord() const { return m_plotWord; }
  // The canvas in screen pixels (the engine sizes its device by it).
  void PutCanvasSize(int width, int height);
  void CanvasSize(int& width, int& height) const;

  CanvasCoordinates& Canvas() { return m_canvas; }
  const CanvasCoordinates& Canvas() const { return m_canvas; }
  // The canvas takes the engine's window; the engine's device and pens are
  // set up for it.
  void SetupFromNUVEK();

 private:
  bool Drawing() const {
    return m_renderPass != nullptr || m_framing || m_routeToContours || m_routeToTraces || m_routeToSection;
  }
  Batch Target() const;
  void ClearBatch(Batch batch);
  // What the model's drawing depends on beside the model itself.
  struct DrawingKey {
    double unitsPerPixel;
    float scale;
    float window[4];
    int background, modifier;
    bool results, section;
    bool operator==(const DrawingKey& o) const;
  };
  DrawingKey CurrentKey() const;

  Pen m_pen;
  RGB_Color m_background, m_foreground;
  bool m_backgroundChanged = true;
  int m_plotWord = 1;
  bool m_showContours = true, m_routeToContours = false;
  bool m_showTraces = true, m_routeToTraces = false;
  bool m_routeToSection = false;
  double m_unitsPerPixel = 1.0;
  float m_scale = 1.0f;
  float m_lastPoint[2] = {0.0f, 0.0f};
  float m_lastDepth = 0.0f;
  sre::RenderPass* m_renderPass = nullptr;
  bool m_hold = false;
  std::vector<BatchLine> m_batches[kBatches];
  unsigned m_versions[kBatches] = {};
  // The batch that frame drawing goes into: the model's while it is drawn,
  // the tool's after.
  Batch m_frameTarget = ToolBatch;
  bool m_framing = false;
  bool m_modelStale = true;
  DrawingKey m_key{};
  RenderCache* m_cache = nullptr;
  void (*m_releaseCache)(RenderCache*) = nullptr;
  CanvasCoordinates m_canvas;
  int m_canvasWidth = 1130, m_canvasHeight = 625;
};

// The registered view's drawing window; null without one.
GraphicsWindow* TheGraphicsWindow();
// Something the model's drawing shows changed: it is drawn anew on the next
// frame.
void ModelDrawingChanged();

// Depth of a drawing level: (level - 2) / 10 for 0..9, else 0.
float LevelDepth(int level);
// The drawing level of an engine pen routed to a batch.
int PenLevel(int pen);

// Markers and circles through MoveTo/DrawTo; sizes in screen pixels,
// h = units per pixel * size / 2.
//
// A circle has at most kMaxCircleSegments sides, and one drawn for the
// frame that lies wholly outside the canvas window is left out.
constexpr int kMaxCircleSegments = 360;
void DrawCircle(double x, double y, double radius, int n);
void DrawCircleOfPixels(double x, double y, double radius);
void DrawCircleMarker(double x, double y, int size);
void DrawPlusMarker(double x, double y, int size);
void DrawCrossMarker(double x, double y, int size);
void DrawSquareMarker(double x, double y, int size);
void DrawTriangleMarker(double x, double y, int size);
void DrawSquareSpiral(double x, double y, int size);
void DrawXMarker(double x, double y, int size);
// A filled disc: diameters at equal angle steps, with width code 4.
void DrawNodeCircle(double x, double y, int size);
// A circle 6 pixels across.
void DrawEndCircle(double x, double y);

}  // namespace aem
