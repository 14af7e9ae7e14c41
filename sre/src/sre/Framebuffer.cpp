/*
 * Gathers colour and depth targets in a builder and turns them into an OpenGL framebuffer object.
 * build() does the GL work in one go: it creates the object, attaches the textures, makes
 * renderbuffers for a colour or depth target that was not supplied, checks completeness and hands
 * the texture pointers to the result. The finished object puts itself on the Renderer's list and
 * takes itself off on destruction. bind() makes it the current target and, when the dirty flag is
 * set, attaches the textures afresh. build() and bind() need a current GL context.
 */
#include "sre/Framebuffer.hpp"

#include <GL/glew.h>

#include <cstdio>

#include "sre/Log.hpp"
#include "sre/Renderer.hpp"
#include "sre/Texture.hpp"

namespace sre {

Framebuffer::FramebufferBuilder Framebuffer::create() { return FramebufferBuilder(); }

Framebuffer::FramebufferBuilder& Framebuffer::FramebufferBuilder::withMultisampledColorTexture(uint32_t texture,
                                                                                               int width, int height) {
  multisampledColorTexture = texture;
  size = {width, height};
  return *this;
}
Framebuffer::FramebufferBuilder& Framebuffer::FramebufferBuilder::withColorTexture(std::shared_ptr<Texture> t) {
  // The first texture gives the size when none is set yet; a size already set stays. The
  // dimensions are read before t is moved from on the next line, and t must not be null.
  if (size == glm::ivec2(0)) size = {t->getWidth(), t->getHeight()};
  textures.push_back(std::move(t));
  return *this;
}
Framebuffer::FramebufferBuilder& Framebuffer::FramebufferBuilder::withDepthTexture(std::shared_ptr<Texture> t) {
  if (size == glm::ivec2(0)) size = {t->getWidth(), t->getHeight()};
  depthTexture = std::move(t);
  return *this;
}
Framebuffer::FramebufferBuilder& Framebuffer::FramebufferBuilder::withSize(glm::ivec2 s) {
  size = s;
  return *this;
}
Framebuffer::FramebufferBuilder& Framebuffer::FramebufferBuilder::withName(const std::string& n) {
  name = n;
  return *this;
}

std::string Framebuffer::statusText(uint32_t status) {
  switch (status) {
    case GL_FRAMEBUFFER_UNDEFINED: return "GL_FRAMEBUFFER_UNDEFINED";
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT: return "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT: return "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER: return "GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER";
    case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER: return "GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER";
    case GL_FRAMEBUFFER_UNSUPPORTED: return "FRAMEBUFFER_UNSUPPORTED";
    case GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE: return "GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE";
    case GL_FRAMEBUFFER_INCOMPLETE_LAYER_TARGETS: return "GL_FRAMEBUFFER_INCOMPLETE_LAYER_TARGETS";
    default: {
      char buf[50];
      // The text takes 20 characters plus at most 11 for the number, so with the terminator 32 of
      // the 50 bytes are used.
      std::snprintf(buf, sizeof buf, "Unknown error code: %i", static_cast<int>(status));
      return buf;
    }
  }
}

std::shared_ptr<Framebuffer> Framebuffer::FramebufferBuilder::build() {
  if (name.empty()) name = "Framebuffer";
  std::shared_ptr<Framebuffer> fb(new Framebuffer(name));
  fb->size = size;
  glEnable(GL_MULTISAMPLE);
  glGenFramebuffers(1, &fb->frameBufferObjectId);
  glBindFramebuffer(GL_FRAMEBUFFER, fb->frameBufferObjectId);
  std::vector<GLenum> drawBuffers;
  if (multisampledColorTexture != 0) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, multisampledColorTexture, 0);
    drawBuffers.push_back(GL_COLOR_ATTACHMENT0);
  }
  for (size_t i = 0; i < textures.size(); ++i) {
    GLenum attachment = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i);
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, textures[i]->getNativeTextureId(), 0);
    drawBuffers.push_back(attachment);
  }
  // Without any colour texture an RGBA8 renderbuffer becomes attachment 0, so there is still
  // something to draw into and read from.
  if (textures.empty() && multisampledColorTexture == 0) {
    glGenRenderbuffers(1, &fb->colorRenderBufferId);
    glBindRenderbuffer(GL_RENDERBUFFER, fb->colorRenderBufferId);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, fb->colorRenderBufferId);
    drawBuffers.push_back(GL_COLOR_ATTACHMENT0);
  }
  const RenderInfo& info = renderInfo();
  if (depthTexture) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture->getNativeTextureId(), 0);
  } else {
    glGenRenderbuffers(1, &fb->renderBufferId);
    glBindRenderbuffer(GL_RENDERBUFFER, fb->renderBufferId);
    GLenum format = GL_DEPTH_COMPONENT;
    // ES needs a sized depth format: ES 3 gets 24 bits, ES 2 gets 16. Desktop GL keeps the unsized
    // one.
    if (info.graphicsAPIVersionES) format = info.graphicsAPIVersionMajor > 2 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16;
    if (multisampledColorTexture != 0) {
      // Attachments must agree in sample count for the framebuffer to be complete, so the
      // multisampled colour texture has to have 4 samples as well.
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, 4, format, size.x, size.y);
    } else {
      glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, fb->renderBufferId);
  }
  // Core ES 2 has neither glDrawBuffers nor glReadBuffer, so both are left out there.
  if (!(info.graphicsAPIVersionES && info.graphicsAPIVersionMajor < 3)) {
    glDrawBuffers(static_cast<GLsizei>(drawBuffers.size()), drawBuffers.data());
    glReadBuffer(drawBuffers.empty() ? GL_NONE : GL_COLOR_ATTACHMENT0);
  }
  GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // An incomplete framebuffer is logged, and the object is still returned.
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    SRE_LOG_ERROR("Invalid framebuffer: %s", statusText(status).c_str());
  }
  // The shared pointers keep the attached textures alive as long as the framebuffer, and bind()
  // reads their ids again from here.
  fb->textures = textures;
  fb->depthTexture = depthTexture;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return fb;
}

// The Renderer's list holds a raw pointer, so the destructor has to remove it again.
Framebuffer::Framebuffer(std::string n) : name(std::move(n)) {
  if (Renderer::instance != nullptr) Renderer::instance->framebuffers.push_back(this);
}

Framebuffer::~Framebuffer() {
  // GL names are deleted only while the Renderer exists; an id of 0 means build() made no
  // renderbuffer of that kind.
  if (Renderer::instance != nullptr) {
    unregisterFrom(Renderer::instance->framebuffers, this);
    if (renderBufferId != 0) glDeleteRenderbuffers(1, &renderBufferId);
    if (colorRenderBufferId != 0) glDeleteRenderbuffers(1, &colorRenderBufferId);
    glDeleteFramebuffers(1, &frameBufferObjectId);
  }
}

void Framebuffer::bind() {
  glBindFramebuffer(GL_FRAMEBUFFER, frameBufferObjectId);
  if (dirty) {
    for (size_t i = 0; i < textures.size(); ++i) {
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i), GL_TEXTURE_2D,
                             textures[i]->getNativeTextureId(), 0);
    }
    if (depthTexture) {
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture->getNativeTextureId(), 0);
    }
    dirty = false;
  }
}

}  // namespace sre
