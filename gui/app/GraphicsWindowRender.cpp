// The drawing window's frame: its line batches drawn into the view's render
// pass through the rendering layer. Each batch keeps its renderer copy (and
// the meshes made from it) until the batch changes, so that an unchanged
// frame uploads nothing; the batches made again whole (the model's drawing
// after every command the engine runs, the tool's marks every frame) are
// copied only when their lines differ. A count of the changes tells the
// view when the drawing must be drawn again.
#include <vector>

#include "gui/GraphicsWindow.h"
#include "gui/model/ShellView.h"
#include "sre/Mesh.hpp"
#include "sre/RenderPass.hpp"

namespace aem {

struct GraphicsWindow::RenderCache {
  sre::PrimitiveBatch batches[kBatches];
  unsigned versions[kBatches] = {};
  bool filled[kBatches] = {};
  // The lines of the batches made again whole, as last copied.
  std::vector<BatchLine> copied[kBatches];
  // Which batches show (contours, traces, section), as last drawn.
  unsigned shown = ~0u;
  // Grows with every change of what is drawn.
  unsigned changes = 0;
};

namespace {

void ReleaseCache(GraphicsWindow::RenderCache* cache) { delete cache; }

void Fill(sre::PrimitiveBatch& batch, const std::vector<BatchLine>& lines) {
  batch.clear();
  std::vector<glm::vec3> ends(2);
  for (const BatchLine& l : lines) {
    ends[0] = glm::vec3(l.x0, l.y0, l.z0);
    ends[1] = glm::vec3(l.x1, l.y1, l.z1);
    const sre::Color color(static_cast<float>(l.color.m_r) / 255.0f, static_cast<float>(l.color.m_g) / 255.0f,
                           static_cast<float>(l.color.m_b) / 255.0f, 1.0f);
    batch.add(ends, color, l.width, sre::MeshTopology::Lines);
  }
}

bool SameLine(const BatchLine& a, const BatchLine& b) {
  return a.x0 == b.x0 && a.y0 == b.y0 && a.z0 == b.z0 && a.x1 == b.x1 && a.y1 == b.y1 && a.z1 == b.z1 &&
         a.color.m_r == b.color.m_r && a.color.m_g == b.color.m_g && a.color.m_b == b.color.m_b && a.width == b.width;
}

bool SameLines(const std::vector<BatchLine>& a, const std::vector<BatchLine>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!SameLine(a[i], b[i])) return false;
  }
  return true;
}

}  // namespace

void GraphicsWindow::UpdateRenderCache() {
  if (m_cache == nullptr) PutCache(new RenderCache, ReleaseCache);
  for (int b = 0; b < kBatches; ++b) {
    const Batch batch = static_cast<Batch>(b);
    if (m_cache->filled[b] && m_cache->versions[b] == Version(batch)) continue;
    m_cache->versions[b] = Version(batch);
    const bool remade = batch == FrameBatch || batch == ToolBatch;
    if (m_cache->filled[b] && remade && SameLines(Lines(batch), m_cache->copied[b])) continue;
    Fill(m_cache->batches[b], Lines(batch));
    if (remade) m_cache->copied[b] = Lines(batch);
    m_cache->filled[b] = true;
    ++m_cache->changes;
  }
}

unsigned GraphicsWindow::PrepareRender() {
  PrepareFrame();
  UpdateRenderCache();
  const ShellView_c* view = ShellView();
  const bool section = view != nullptr && view->InSection();
  const bool results = view != nullptr && view->IsResultsMode();
  const unsigned shown = (!section && m_showContours ? 1u : 0u) | (!section && m_showTraces ? 2u : 0u) |
                         (results ? 4u : 0u);
  if (shown != m_cache->shown) {
    m_cache->shown = shown;
    ++m_cache->changes;
  }
  return m_cache->changes;
}

namespace {

// The batches in the order they are drawn, each with the bit of
// RenderCache::shown that shows it (0: always shown).
struct DrawnBatch {
  GraphicsWindow::Batch batch;
  unsigned shownBit;
};
constexpr DrawnBatch kDrawOrder[] = {{GraphicsWindow::ContourBatch, 1u},
                                     {GraphicsWindow::TraceBatch, 2u},
                                     {GraphicsWindow::SectionBatch, 4u},
                                     {GraphicsWindow::FrameBatch, 0u},
                                     {GraphicsWindow::ToolBatch, 0u}};

bool Shown(const DrawnBatch& d, unsigned shown) { return d.shownBit == 0 || (shown & d.shownBit) != 0; }

}  // namespace

void GraphicsWindow::DrawBatches(sre::RenderPass& pass) const {
  for (const DrawnBatch& d : kDrawOrder) {
    if (Shown(d, m_cache->shown)) m_cache->batches[d.batch].draw(pass);
  }
}

std::size_t GraphicsWindow::DrawnLines() const {
  std::size_t lines = 0;
  for (const DrawnBatch& d : kDrawOrder) {
    if (Shown(d, m_cache->shown)) lines += Lines(d.batch).size();
  }
  return lines;
}

}  // namespace aem
