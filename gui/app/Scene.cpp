// The frame's scene: the background, the base map and the drawing window's
// batches, everything a frame draws under the windows. A scene that costs
// more to draw than a copy of the window's pixels (thousands of lines, or
// the base map) is kept: a frame whose scene changed (the drawing, the
// camera, the window's size, the background, the base map) draws it and
// keeps a copy of what it drew before the windows; a frame whose scene
// stands still starts from that copy and draws only the windows, so that
// the progress frames of long work and the frames of typing do not draw a
// map of thousands of lines again. A lighter scene is drawn every frame,
// which costs less than the copy. The copy is of the pixels drawn (of every
// sample, with smooth lines), so that a frame looks the same whichever way
// it came.
#include <GL/glew.h>

#include "gui/GraphicsWindow.h"
#include "gui/NuvekView.h"
#include "sre/Camera.hpp"
#include "sre/Framebuffer.hpp"
#include "sre/RenderPass.hpp"

namespace aem {

namespace {

// A multisampled colour texture of the window's size and the framebuffer
// over it.
std::shared_ptr<sre::Framebuffer> MultisampleTarget(unsigned int& texture, int samples, glm::ivec2 size,
                                                    const char* name) {
  glEnable(GL_MULTISAMPLE);
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, texture);
  glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, samples, GL_SRGB8, size.x, size.y, GL_TRUE);
  glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
  return sre::Framebuffer::create().withMultisampledColorTexture(texture, size.x, size.y).withName(name).build();
}

glm::vec4 Vec(const sre::Color& c) { return {c.r, c.g, c.b, c.a}; }

// Copying the kept pixels into a frame costs, in Mesa's software renderer,
// about as much as drawing a line for every 128 pixels copied, whatever the
// line's pen: so measured in a window of the default size, with smooth
// lines off and on (both cost more with them), the renderer on one thread
// and on eight. With graphics hardware both cost little.
constexpr double kPixelsCopiedPerLine = 128.0;

// Whether a frame over the scene costs less started from a copy of its
// pixels than drawn: a scene of more lines than the copy is worth, or with
// the base map, an image over the window that costs as much as the copy.
bool WorthKeeping(const SceneKey& key, std::size_t lines) {
  if (key.basemap) return true;
  return static_cast<double>(lines) * kPixelsCopiedPerLine >= static_cast<double>(key.size.x) * key.size.y;
}

}  // namespace

void NuvekView::DeleteFrameTargets() {
  m_canvas.multisampleFramebuffer.reset();
  m_canvas.sceneFramebuffer.reset();
  for (unsigned int* texture : {&m_canvas.multisampleTexture, &m_canvas.sceneTexture}) {
    if (*texture != 0 && m_renderer.getSDLWindow() != nullptr) glDeleteTextures(1, texture);
    *texture = 0;
  }
  m_canvas.sceneDrawn = false;
}

// The frame's target (with smooth lines) and the scene's copy, of the
// window's size and of one kind: multisampled with smooth lines, else as
// the window's colour.
void NuvekView::PrepareFrameTargets() {
  const bool smooth = m_settings.smoothLines;
  const bool made = m_canvas.sceneFramebuffer != nullptr && (!smooth || m_canvas.multisampleFramebuffer != nullptr);
  if (made && !m_canvas.windowSizeChanged && smooth == m_canvas.sceneSmooth) return;
  DeleteFrameTargets();
  m_canvas.sceneSmooth = smooth;
  const glm::ivec2 size = m_canvas.windowSize;
  // A window of no size (minimised) has nothing to draw into.
  if (size.x <= 0 || size.y <= 0) return;
  if (!smooth) {
    m_canvas.sceneFramebuffer = sre::Framebuffer::create().withSize(size).withName("Scene").build();
    return;
  }
  const int samples = m_settings.multisampleSamples;
  m_canvas.multisampleFramebuffer = MultisampleTarget(m_canvas.multisampleTexture, samples, size, "Multisample Texture");
  m_canvas.sceneFramebuffer = MultisampleTarget(m_canvas.sceneTexture, samples, size, "Scene");
}

SceneKey NuvekView::CurrentSceneKey(unsigned drawing) const {
  SceneKey key;
  key.drawing = drawing;
  key.size = m_canvas.windowSize;
  key.view = m_canvas.camera->getViewTransform();
  key.projection = m_canvas.camera->getProjectionTransform(glm::uvec2(key.size));
  float background[4];
  TheGraphicsWindow()->BackgroundColor(background);
  key.background = {background[0], background[1], background[2], background[3]};
  sre::Color color;
  key.basemap = BasemapShown(key.basemapTransform, color);
  if (key.basemap) {
    key.basemapMesh = m_basemap.canvas.get();
    key.basemapColor = Vec(color);
  }
  return key;
}

void NuvekView::DrawScene(sre::RenderPass& pass) {
  GraphicsWindow* window = TheGraphicsWindow();
  const SceneKey key = CurrentSceneKey(window->PrepareRender());
  // A frame laid out but not drawn keeps nothing; a scene that costs less
  // to draw than to copy is drawn every frame.
  const bool keeps =
      m_canvas.sceneFramebuffer != nullptr && !m_renderer.layingOut() && WorthKeeping(key, window->DrawnLines());
  if (keeps && m_canvas.sceneDrawn && key == m_canvas.sceneKey) {
    pass.startFrom(m_canvas.sceneFramebuffer);
    return;
  }
  DrawBasemap(pass);
  window->DrawBatches(pass);
  if (!keeps) return;
  pass.keepDrawn(m_canvas.sceneFramebuffer);
  m_canvas.sceneKey = key;
  m_canvas.sceneDrawn = true;
}

}  // namespace aem
