/*
 * Collects draw requests in a queue and sends them to OpenGL only when the pass finishes, by a
 * call to finish() or in the destructor. The builder carries the target, camera, clear values and
 * lights; constructing the pass also opens the ImGui frame that finish() closes. Finishing binds
 * the target, sets the viewport, clears or copies in a start picture, uploads the values shared by
 * the shaders and then draws the queue in order, with the user interface last. While drawing, the
 * last bound shader, material and mesh are remembered to skip repeated binds. Requests must come
 * before finish() and pixel reads after it.
 */
#include "sre/RenderPass.hpp"

#include <GL/glew.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <cfloat>
#include <cstring>
#include <set>

#include <glm/gtc/type_ptr.hpp>

#include "sre/Framebuffer.hpp"
#include "sre/SDLRenderer.hpp"
#include "sre/Log.hpp"
#include "sre/Material.hpp"
#include "sre/Renderer.hpp"
#include "sre/Shader.hpp"
#include "sre/Texture.hpp"

namespace sre {

namespace {
// One quad serves the blits of all passes. It stays alive until releaseSharedResources() resets
// it, or else until static destruction at program exit.
std::shared_ptr<Mesh>& blitQuad() {
  static std::shared_ptr<Mesh> quad;
  return quad;
}
// Scratch memory for the uniform block, kept between passes so that its storage can be reused.
// Each use must overwrite it completely, since it still holds the previous pass.
std::vector<uint8_t>& uniformStaging() {
  static std::vector<uint8_t> buffer;
  return buffer;
}
}  // namespace

// The builder keeps a pointer to the renderer's counters, so the renderer must outlive the pass.
// The counting code tests that pointer first.
RenderPass::RenderPassBuilder RenderPass::create() {
  RenderPassBuilder b;
  if (Renderer::instance) b.renderStats = &Renderer::instance->currentStats();
  return b;
}

RenderPass::RenderPassBuilder& RenderPass::RenderPassBuilder::withName(const std::string& n) {
  name = n;
  return *this;
}
RenderPass::RenderPassBuilder& RenderPass::RenderPassBuilder::withCamera(const Camera& c) {
  camera = c;
  return *this;
}
RenderPass::RenderPassBuilder& RenderPass::RenderPassBuilder::withClearColor(bool clear, Color color) {
  clearColor = clear;
  // With sRGB framebuffers OpenGL encodes what it writes, clears included, so the clear colour has
  // to be handed over in linear form.
  if (renderInfo().useFramebufferSRGB) {
    glm::vec4 l = color.toLinear();
    color = Color(l.x, l.y, l.z, l.w);
  }
  clearColorValue = color;
  return *this;
}
RenderPass::RenderPassBuilder& RenderPass::RenderPassBuilder::withClearDepth(bool clear, float value) {
  clearDepth = clear;
  clearDepthValue = value;
  return *this;
}
RenderPass::RenderPassBuilder& RenderPass::RenderPassBuilder::withClearStencil(bool clear, int value) {
  clearStencil = clear;
  clearStencilValue = value;
  return *this;
}
RenderPass::RenderPassBuilder& RenderPass::RenderPassBuilder::withFramebuffer(std::shared_ptr<Framebuffer> fb) {
  framebuffer = std::move(fb);
  return *this;
}
RenderPass::RenderPassBuilder& RenderPass::RenderPassBuilder::withGUI(bool g) {
  gui = g;
  return *this;
}
RenderPass::RenderPassBuilder& RenderPass::RenderPassBuilder::withSkybox(std::shared_ptr<Skybox> s) {
  skybox = std::move(s);
  // The skybox takes the place of the colour clear, so the order of builder calls matters:
  // withClearColor(true, ...) after this call switches the clear on again.
  clearColor = false;
  return *this;
}
// Only the pointer is kept and the lights are read in finish(), so they must live until then, and
// changes made before that still show.
RenderPass::RenderPassBuilder& RenderPass::RenderPassBuilder::withWorldLights(WorldLights* l) {
  worldLights = l;
  return *this;
}
RenderPass RenderPass::RenderPassBuilder::build() { return RenderPass(*this); }

RenderPass::RenderPass(RenderPassBuilder& b) : builder(b) {
  // The two backends prepare their state before ImGui::NewFrame() reads it. The overrides for
  // pointer, buttons and frame time stand between, because the SDL backend would overwrite earlier
  // values and NewFrame() would miss later ones.
  if (builder.gui && ImGui::GetCurrentContext() != nullptr) {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    glm::vec2 pointer;
    bool buttons[3];
    if (SDLRenderer::instance != nullptr) {
      ImGuiIO& io = ImGui::GetIO();
      // A played pointer wins; the event pointer is asked only if there is none, and with neither
      // the position set by the backend stays.
      if (SDLRenderer::instance->playedPointer(pointer, buttons) || SDLRenderer::instance->eventPointer(pointer))
        io.MousePos = ImVec2(pointer.x, pointer.y);
      // The buttons are the handled events', not the system's: a press the
      // application keeps at its door for later is not yet pressed here.
      SDLRenderer::instance->takeEventButtons(buttons);
      for (int i = 0; i < 3; ++i) io.MouseDown[i] = buttons[i];
    }
    float seconds = 0.0f;
    if (SDLRenderer::instance != nullptr && SDLRenderer::instance->playedFrameTime(seconds))
      ImGui::GetIO().DeltaTime = seconds;
    ImGui::NewFrame();
  }
  // Reserves the first place in the queue so that the skybox is drawn before everything else.
  // finish() fills it in, because its projection needs the viewport size, which is not known yet.
  if (builder.skybox) renderQueue.emplace_back();
}

// A move hands the whole pass over, queue included; the source is left finished and empty,
// so that its destructor draws nothing twice.
RenderPass::RenderPass(RenderPass&& o) noexcept
    : mIsFinished(o.mIsFinished),
      renderQueue(std::move(o.renderQueue)),
      builder(o.builder),
      lastBoundShader(o.lastBoundShader),
      lastBoundMaterial(o.lastBoundMaterial),
      lastBoundMeshId(o.lastBoundMeshId),
      projection(o.projection),
      viewportOffset(o.viewportOffset),
      viewportSize(o.viewportSize) {
  o.mIsFinished = true;
  o.renderQueue.clear();
}

RenderPass::~RenderPass() {
  try {
    // A pass that was never finished is drawn here, at the end of its scope; after an explicit
    // finish() this call returns at once.
    finish();
  } catch (...) {
    // A destructor never throws; the failure was reported by the log.
  }
}

void RenderPass::draw(const std::shared_ptr<Mesh>& mesh, glm::mat4 modelTransform,
                      const std::shared_ptr<Material>& material) {
  SRE_ASSERT(!mIsFinished && "RenderPass is finished. Can no longer be modified.");
  // The queue shares ownership of the mesh and material, so the caller may drop its own pointers
  // before the pass is drawn.
  renderQueue.push_back(RenderQueueObj{mesh, modelTransform, material, 0});
}

void RenderPass::draw(const std::shared_ptr<Mesh>& meshPtr, glm::mat4 modelTransform,
                      const std::vector<std::shared_ptr<Material>>& materials) {
  SRE_ASSERT(!mIsFinished && "RenderPass is finished. Can no longer be modified.");
  // Material i draws index set i, so three sets need three materials. A mesh without index sets
  // accepts any number, and its whole vertex array is then drawn once per material.
  SRE_ASSERT(meshPtr->indexSets.size() == 0 || meshPtr->indexSets.size() == materials.size());
  for (size_t i = 0; i < materials.size(); ++i) {
    renderQueue.push_back(RenderQueueObj{meshPtr, modelTransform, materials[i], static_cast<int>(i)});
  }
}

void RenderPass::draw(const std::shared_ptr<SpriteBatch>& batch, glm::mat4 modelTransform) {
  SRE_ASSERT(!mIsFinished && "RenderPass is finished. Can no longer be modified.");
  if (!batch) return;
  for (size_t j = 0; j < batch->materials.size(); ++j) {
    // The batch's meshes and materials are parallel lists: entry j of one belongs to entry j of
    // the other.
    renderQueue.push_back(RenderQueueObj{batch->spriteMeshes[j], modelTransform, batch->materials[j], 0});
  }
}

void RenderPass::drawLines(const std::vector<glm::vec3>& vertices, Color color, MeshTopology topology) {
  SRE_ASSERT(!mIsFinished && "RenderPass is finished. Can no longer be modified.");
  auto material = Shader::getUnlit()->createMaterial();
  material->setColor(color);
  // Each call builds a new mesh and material, so many lines of one colour are cheaper in a single
  // call. The identity transform means that the vertices are taken as world positions.
  auto mesh = Mesh::create().withPositions(vertices).withMeshTopology(topology).build();
  renderQueue.push_back(RenderQueueObj{mesh, glm::mat4(1.0f), material, 0});
}

void RenderPass::blit(std::shared_ptr<Texture> texture, glm::mat4 transformation) {
  SRE_ASSERT(!mIsFinished && "RenderPass is finished. Can no longer be modified.");
  auto material = Shader::getBlit()->createMaterial();
  material->setTexture(std::move(texture));
  blit(material, transformation);
}

void RenderPass::blit(std::shared_ptr<Material> material, glm::mat4 transformation) {
  SRE_ASSERT(!mIsFinished && "RenderPass is finished. Can no longer be modified.");
  // The quad is made at the first blit, and again at the first one after releaseSharedResources().
  // It spans -1 to 1 in x and y, while its bounds are widened to the whole float range and so say
  // nothing of its real size.
  auto& quad = blitQuad();
  if (!quad) {
    quad = Mesh::create().withQuad(1).build();
    quad->setBoundsMinMax({glm::vec3(-FLT_MAX), glm::vec3(FLT_MAX)});
  }
  draw(quad, transformation, material);
}

void RenderPass::releaseSharedResources() {
  blitQuad().reset();
  uniformStaging().clear();
}

// The framebuffer's size comes first, then the renderer's drawable size; with neither, the size is
// zero.
glm::vec2 RenderPass::frameSize() const {
  if (builder.framebuffer) return glm::vec2(builder.framebuffer->getSize());
  if (Renderer::instance) return glm::vec2(Renderer::instance->getDrawableSize());
  return glm::vec2(0);
}

void RenderPass::finish() {
  if (mIsFinished) return;
  mIsFinished = true;  // set first: a failing draw must not finish the pass again from the destructor
  // A frame laid out but not drawn: the user interface ends its frame, nothing is drawn.
  if (SDLRenderer::instance != nullptr && SDLRenderer::instance->layingOut()) {
    if (builder.gui && ImGui::GetCurrentContext() != nullptr) ImGui::Render();
    renderQueue.clear();
    return;
  }
  if (builder.framebuffer) builder.framebuffer->bind();
  else glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glm::vec2 size = frameSize();
  glm::vec2 off = builder.camera.getViewportOffset(), vs = builder.camera.getViewportSize();
  // The camera gives its viewport as fractions of the frame. On 800 x 600, offset (0.5, 0) and
  // size (0.5, 1) give a corner at (400, 0) and 400 x 600 pixels; fractions of a pixel are cut
  // off.
  viewportOffset = glm::ivec2(static_cast<int>(size.x * off.x), static_cast<int>(size.y * off.y));
  viewportSize = glm::uvec2(static_cast<unsigned>(size.x * vs.x), static_cast<unsigned>(size.y * vs.y));
  // glClear ignores the viewport but obeys the scissor box, so without it a pass covering part of
  // the frame would clear all of it.
  glEnable(GL_SCISSOR_TEST);
  glScissor(viewportOffset.x, viewportOffset.y, static_cast<GLsizei>(viewportSize.x), static_cast<GLsizei>(viewportSize.y));
  glViewport(viewportOffset.x, viewportOffset.y, static_cast<GLsizei>(viewportSize.x), static_cast<GLsizei>(viewportSize.y));
  const uint32_t target = builder.framebuffer ? builder.framebuffer->getFrameBufferObjectId() : 0;
  // The copied picture replaces the colour clear, while depth and stencil are still cleared below.
  // The copy uses the viewport fields, so they must be set by now.
  if (startDrawn) copyColor(startDrawn->getFrameBufferObjectId(), target);
  GLbitfield clear = 0;
  if (builder.clearColor && !startDrawn) {
    const Color& c = builder.clearColorValue;
    glClearColor(c.r, c.g, c.b, c.a);
    // glClear obeys the write masks, so a mask left off by an earlier draw would keep the old
    // contents. The same holds for depth and stencil below.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  if (builder.clearDepth) {
    glClearDepth(builder.clearDepthValue);
    glDepthMask(GL_TRUE);
    clear |= GL_DEPTH_BUFFER_BIT;
  }
  if (builder.clearStencil) {
    glClearStencil(builder.clearStencilValue);
    glStencilMask(0xFFFF);
    clear |= GL_STENCIL_BUFFER_BIT;
  }
  if (clear != 0) glClear(clear);
  projection = builder.camera.getProjectionTransform(viewportSize);
  // Fills the place reserved by the constructor. The infinite projection travels as the model
  // transform, so it reaches the shader through the model uniform. This must come before the
  // uniform setup, which may check the material and mesh of every entry.
  if (builder.skybox && !renderQueue.empty()) {
    renderQueue[0] = RenderQueueObj{builder.skybox->mesh, builder.camera.getInfiniteProjectionTransform(viewportSize),
                                    builder.skybox->material, 0};
  }
  setupGlobalShaderUniforms();
  for (auto& obj : renderQueue) drawInstance(obj);
  // Taken before the user interface is drawn, so the kept picture holds the scene alone.
  if (keepDrawnInto) copyColor(target, keepDrawnInto->getFrameBufferObjectId());
  if (builder.gui && ImGui::GetCurrentContext() != nullptr) {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (builder.framebuffer) {
    for (auto& t : builder.framebuffer->getTextures()) {
      // Drawing changed only the level attached to the framebuffer; the smaller levels are rebuilt
      // from it, or sampling them would show an older picture.
      if (t->isMipmapped()) {
        glBindTexture(t->getTarget(), t->getNativeTextureId());
        glGenerateMipmap(t->getTarget());
        glBindTexture(t->getTarget(), 0);
      }
    }
  }
}

// Only records the source; finish() copies its colour in and then draws the queue over it.
void RenderPass::startFrom(std::shared_ptr<Framebuffer> drawn) {
  SRE_ASSERT(!mIsFinished && "RenderPass is finished. Can no longer be modified.");
  startDrawn = std::move(drawn);
}

void RenderPass::keepDrawn(std::shared_ptr<Framebuffer> keep) {
  SRE_ASSERT(!mIsFinished && "RenderPass is finished. Can no longer be modified.");
  keepDrawnInto = std::move(keep);
}

// Copies the viewport rectangle to the same coordinates in the target: offset 400 and width 400
// copy x from 400 to 800. Both buffers must therefore use the same pixel layout.
void RenderPass::copyColor(uint32_t from, uint32_t to) {
  const GLint x0 = viewportOffset.x, y0 = viewportOffset.y;
  const GLint x1 = x0 + static_cast<GLint>(viewportSize.x), y1 = y0 + static_cast<GLint>(viewportSize.y);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glScissor(x0, y0, x1 - x0, y1 - y0);
  // The bytes as they are: no sRGB conversion on the way, which would round dark colours.
  const GLboolean srgb = glIsEnabled(GL_FRAMEBUFFER_SRGB);
  glDisable(GL_FRAMEBUFFER_SRGB);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  glBlitFramebuffer(x0, y0, x1, y1, x0, y0, x1, y1, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  if (srgb) glEnable(GL_FRAMEBUFFER_SRGB);
  // The blit changed the read and draw bindings separately; this points them at the pass's target
  // again, so that the drawing which follows lands there.
  if (builder.framebuffer) builder.framebuffer->bind();
  else glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Hands over the values that stay the same for the whole pass, either once in a shared uniform
// buffer or, if the renderer has none, separately to each shader in the queue.
void RenderPass::setupGlobalShaderUniforms() {
  Renderer* r = Renderer::instance;
  glm::vec4 viewport(static_cast<float>(viewportSize.x), static_cast<float>(viewportSize.y),
                     static_cast<float>(viewportOffset.x), static_cast<float>(viewportOffset.y));
  glm::mat4 view = builder.camera.getViewTransform();
  glm::vec4 cameraPos(builder.camera.getPosition(), 1.0f);
  if (r && r->getGlobalUniformBuffer() != 0) {
    const int lights = r->getMaxSceneLights();
    auto& buf = uniformStaging();
    // Zeroing clears what the last pass left, so without lights the ambient and light entries stay
    // zero. The buffer size must cover 176 + 32 * lights bytes.
    buf.assign(static_cast<size_t>(r->getGlobalUniformBufferSize()), 0);
    std::memcpy(buf.data() + 0, glm::value_ptr(view), 64);
    std::memcpy(buf.data() + 64, glm::value_ptr(projection), 64);
    std::memcpy(buf.data() + 128, glm::value_ptr(viewport), 16);
    std::memcpy(buf.data() + 144, glm::value_ptr(cameraPos), 16);
    auto* colorRange = reinterpret_cast<glm::vec4*>(buf.data() + 176);
    // Two arrays of vec4 follow the fixed part: colour with range, then position with type. With 4
    // lights they start at 176 and 240 and end at 304. Shaders that read the block depend on these
    // offsets.
    auto* posType = reinterpret_cast<glm::vec4*>(buf.data() + 176 + 16 * lights);
    if (WorldLights* wl = builder.worldLights) {
      glm::vec4 ambient(wl->getAmbientLight(), 1.0f);
      std::memcpy(buf.data() + 160, glm::value_ptr(ambient), 16);
      for (int i = 0; i < lights; ++i) {
        Light* l = wl->getLight(i);
        if (l == nullptr || l->lightType == Light::LightType::NoLight) {
          // The fourth component tells the kind of light: 0 directional, 1 point, 2 none. An empty
          // slot needs the 2, since the zero left by the clearing would mean directional.
          posType[i] = glm::vec4(0, 0, 0, 2);
          continue;
        }
        if (l->lightType == Light::LightType::Point) posType[i] = glm::vec4(l->position, 1);
        else if (l->lightType == Light::LightType::Directional) posType[i] = glm::vec4(glm::normalize(l->direction), 0);
        colorRange[i] = glm::vec4(l->color, l->range);
      }
    }
    glBindBuffer(GL_UNIFORM_BUFFER, r->getGlobalUniformBuffer());
    // glBufferData gives the buffer fresh contents instead of editing the old ones, so draws
    // already submitted by an earlier pass keep the values they were issued with.
    glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(buf.size()), buf.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    return;
  }
  // The set holds each shader once, so a program used by many queue entries gets these uniforms a
  // single time.
  std::set<Shader*> shaders;
  for (auto& rqObj : renderQueue) {
    SRE_ASSERT(rqObj.material.get());
    SRE_ASSERT(rqObj.material->getShader().get());
    SRE_ASSERT(rqObj.mesh.get());
    shaders.insert(rqObj.material->getShader().get());
  }
  for (Shader* s : shaders) {
    glUseProgram(s->getProgramId());
    // A location of -1 means that the program has no such active uniform.
    if (s->uniformLocationView != -1) glUniformMatrix4fv(s->uniformLocationView, 1, GL_FALSE, glm::value_ptr(view));
    if (s->uniformLocationProjection != -1)
      glUniformMatrix4fv(s->uniformLocationProjection, 1, GL_FALSE, glm::value_ptr(projection));
    if (s->uniformLocationViewport != -1) glUniform4fv(s->uniformLocationViewport, 1, glm::value_ptr(viewport));
    if (s->uniformLocationCameraPosition != -1)
      glUniform4fv(s->uniformLocationCameraPosition, 1, glm::value_ptr(cameraPos));
    s->setLights(builder.worldLights);
  }
}

// Binds the shader only when it changes, but sends the matrices every time, as the model transform
// belongs to the queue entry and not to the shader.
void RenderPass::setupShader(const glm::mat4& modelTransform, Shader* shader) {
  if (shader != lastBoundShader) {
    if (builder.renderStats) builder.renderStats->stateChangesShader++;
    lastBoundShader = shader;
    shader->bind();
  }
  if (shader->uniformLocationModel != -1)
    glUniformMatrix4fv(shader->uniformLocationModel, 1, GL_FALSE, glm::value_ptr(modelTransform));
  if (shader->uniformLocationModelViewInverseTranspose != -1) {
    // The inverse transpose keeps normals perpendicular under uneven scaling. Scaling x by 2 turns
    // the surface direction (1, -1, 0) into (2, -1, 0); the normal (1, 1, 0) must become (0.5, 1,
    // 0), not (2, 1, 0). The 3 x 3 part leaves out translation.
    glm::mat3 m = glm::transpose(glm::inverse(glm::mat3(builder.camera.getViewTransform()) * glm::mat3(modelTransform)));
    glUniformMatrix3fv(shader->uniformLocationModelViewInverseTranspose, 1, GL_FALSE, glm::value_ptr(m));
  }
  if (shader->uniformLocationModelInverseTranspose != -1) {
    glm::mat3 m = glm::transpose(glm::inverse(glm::mat3(modelTransform)));
    glUniformMatrix3fv(shader->uniformLocationModelInverseTranspose, 1, GL_FALSE, glm::value_ptr(m));
  }
}

void RenderPass::drawInstance(RenderQueueObj& obj) {
  Mesh* mesh = obj.mesh.get();
  SRE_ASSERT(mesh != nullptr);
  SRE_ASSERT(obj.material.get());
  if (builder.renderStats) builder.renderStats->drawCalls++;
  Shader* shader = obj.material->getShader().get();
  setupShader(obj.modelTransform, shader);
  if (obj.material.get() != lastBoundMaterial) {
    if (builder.renderStats) builder.renderStats->stateChangesMaterial++;
    lastBoundMaterial = obj.material.get();
    // The mesh is bound for a particular shader, and another material may bring another shader, so
    // the mesh has to be bound again even if it is the same one. This relies on no mesh having the
    // id -1.
    lastBoundMeshId = -1;
    obj.material->bind();
  }
  if (mesh->getMeshId() != lastBoundMeshId) {
    if (builder.renderStats) builder.renderStats->stateChangesMesh++;
    lastBoundMeshId = mesh->getMeshId();
    mesh->bind(shader);
  }
  if (mesh->indexSets.empty()) {
    // Without index sets the sub-mesh number plays no part: the whole vertex array is drawn with
    // the first topology.
    glDrawArrays(static_cast<GLenum>(mesh->topologies[0]), 0, mesh->getVertexCount());
  } else {
    const IndexRange& range = mesh->indexRanges[static_cast<size_t>(obj.subMesh)];
    // With an element buffer bound, the last argument is a byte offset into that buffer, passed in
    // the form of a pointer.
    glDrawElements(static_cast<GLenum>(mesh->topologies[static_cast<size_t>(obj.subMesh)]), range.count,
                   static_cast<GLenum>(range.type), reinterpret_cast<const void*>(static_cast<intptr_t>(range.offset)));
  }
}

std::vector<Color> RenderPass::readPixels(unsigned x, unsigned y, unsigned width, unsigned height, bool readFromScreen) {
  // Before finish() the requests are only queued, so there would be no picture of this pass to
  // read.
  SRE_ASSERT(mIsFinished);
  std::vector<Color> result(static_cast<size_t>(width) * height, Color(0, 0, 0, 1));
  if (readFromScreen || !builder.framebuffer) glBindFramebuffer(GL_FRAMEBUFFER, 0);
  else builder.framebuffer->bind();
  // Each Color receives four floats. OpenGL counts rows from the bottom, so the first width
  // entries are the lowest row of the rectangle.
  glReadPixels(static_cast<GLint>(x), static_cast<GLint>(y), static_cast<GLsizei>(width), static_cast<GLsizei>(height),
               GL_RGBA, GL_FLOAT, result.data());
  if (!readFromScreen && builder.framebuffer) glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return result;
}

std::vector<glm::u8vec4> RenderPass::readRawPixels(unsigned x, unsigned y, unsigned width, unsigned height,
                                                   bool readFromScreen) {
  SRE_ASSERT(mIsFinished);
  std::vector<glm::u8vec4> result(static_cast<size_t>(width) * height, glm::u8vec4(0));
  if (readFromScreen || !builder.framebuffer) glBindFramebuffer(GL_FRAMEBUFFER, 0);
  else builder.framebuffer->bind();
  // Rows are packed without padding, so pixel (px, py) of the rectangle is at py * width + px. The
  // setting stays in force for later reads.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(static_cast<GLint>(x), static_cast<GLint>(y), static_cast<GLsizei>(width), static_cast<GLsizei>(height),
               GL_RGBA, GL_UNSIGNED_BYTE, result.data());
  if (!readFromScreen && builder.framebuffer) glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return result;
}

// Blocks until the GPU has completed the commands already issued. It does not call finish(), so
// requests still in the queue are not drawn by it.
void RenderPass::finishGPUCommandBuffer() { glFinish(); }

}  // namespace sre
