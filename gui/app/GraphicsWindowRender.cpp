// The drawing window's frame: its line batches drawn into the view's render
// pass through the rendering layer. Each batch keeps its renderer copy (and
// the meshes made from it) until the batch changes, so that an unchanged
// frame uploads nothing.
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

}  // namespace

void GraphicsWindow::UpdateRenderCache() {
  if (m_cache == nullptr) PutCache(new RenderCache, ReleaseCache);
  for (int b = 0; b < kBatches; ++b) {
    const Batch batch = static_cast<Batch>(b);
    if (m_cache->filled[b] && m_cache->versions[b] == Version(batch)) continue;
    Fill(m_cache->batches[b], Lines(batch));
    m_cache->versions[b] = Version(batch);
    m_cache->filled[b] = true;
  }
}

void GraphicsWindow::Render(sre::RenderPass& pass) {
  m_renderPass = &pass;
  PrepareFrame();
  UpdateRenderCache();
  const ShellView_c* view = ShellView();
  const bool section = view != nullptr && view->InSection();
  const bool results = view != nullptr && view->IsResultsMode();
  if (!section && m_showContours) m_cache->batches[ContourBatch].draw(pass);
  if (!section && m_showTraces) m_cache->batches[TraceBatch].draw(pass);
  if (results) m_cache->batches[SectionBatch].draw(pass);
  m_cache->batches[FrameBatch].draw(pass);
  m_cache->batches[ToolBatch].draw(pass);
}

}  // namespace aem
