// The drawing window's frame: its line batches drawn into the view's render
// pass through the rendering layer.
#include <vector>

#include "gui/GraphicsWindow.h"
#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "gui/model/ArrayContainer.h"
#include "sre/Mesh.hpp"
#include "sre/RenderPass.hpp"

namespace aem {

namespace {

// Each line is added on its own as a two-point primitive, since colour and width are given per
// add; the ends buffer is reused. Channels are divided by 255, so 51 becomes 0.2.
void AddLines(sre::PrimitiveBatch& batch, const std::vector<BatchLine>& lines) {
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

void GraphicsWindow::Render(sre::RenderPass& pass) {
  m_renderPass = &pass;
  // Without this the last frame's lines would be added again below.
  m_batches[FrameBatch].clear();
  m_pen.m_width = 2;
  sre::PrimitiveBatch batch;
  const NuvekView* view = theNuvekView;
  const bool inSection = view != nullptr && view->Console() != nullptr && view->Console()->InSection();
  if (!inSection) {
    m_pen.m_level = 2;
    if (ArrayContainer_c* container = TheArrayContainer()) container->Draw();
    if (m_showContours) AddLines(batch, m_batches[ContourBatch]);
    if (m_showTraces) AddLines(batch, m_batches[TraceBatch]);
  }
  // This depends on results mode, not on the section test above, so section lines can also join
  // the plan view.
  if (view != nullptr && view->IsResultsMode()) AddLines(batch, m_batches[SectionBatch]);
  // Level 9 gives depth (9 - 2) / 10 = 0.7, against 0 for level 2.
  m_pen.m_level = 9;
  if (theNuvekView != nullptr) theNuvekView->DrawToolOverlay();
  m_pen.m_level = 2;
  // AddLines reads the batch as it stands, so this follows both drawing calls.
  AddLines(batch, m_batches[FrameBatch]);
  batch.draw(pass);
}

}  // namespace aem
