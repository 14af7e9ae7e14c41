// The drawing window's frame: its line batches drawn into the view's render
// pass through the rendering layer. Each batch keeps its renderer copy (and
// the meshes made from it) until the batch changes, so that an unchanged
// frame uploads nothing; the tool's marks, made again every frame, are
// copied only when they differ. A count of the changes tells the view when
// the drawing must be drawn again.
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
  // The tool's marks as last copied.
  std::vector<BatchLine> toolLines;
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
    if (m_cache->filled[b] && batch == ToolBatch && SameLines(Lines(batch), m_cache->toolLines)) continue;
    Fill(m_cache->batches[b], Lines(batch));
    if (batch == ToolBatch) m_cache->toolLines = Lines(batch);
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

void GraphicsWindow::DrawBatches(sre::RenderPass& pass) const {
  if ((m_cache->shown & 1u) != 0) m_cache->batches[ContourBatch].draw(pass);
  if ((m_cache->shown & 2u) != 0) m_cache->batches[TraceBatch].draw(pass);
  if ((m_cache->shown & 4u) != 0) m_cache->batches[SectionBatch].draw(pass);
  m_cache->batches[FrameBatch].draw(pass);
  m_cache->batches[ToolBatch].draw(pass);
}

}  // namespace aem
