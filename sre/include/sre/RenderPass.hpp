#pragma once
// Render passes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "sre/Camera.hpp"
#include "sre/Color.hpp"
#include "sre/Mesh.hpp"

namespace sre {

class Framebuffer;
class Material;
class Shader;
class Texture;
class WorldLights;
struct RenderStats;

// What a render pass reads of a skybox and of a sprite batch.
struct Skybox {
  std::shared_ptr<Material> material;
  std::shared_ptr<Mesh> mesh;
};
struct SpriteBatch {
  std::vector<std::shared_ptr<Material>> materials;
  std::vector<std::shared_ptr<Mesh>> spriteMeshes;
};

class RenderPass {
 public:
  class RenderPassBuilder {
   public:
    RenderPassBuilder& withName(const std::string& n);
    RenderPassBuilder& withCamera(const Camera& c);
    RenderPassBuilder& withClearColor(bool clear = true, Color color = {0, 0, 0, 1});
    RenderPassBuilder& withClearDepth(bool clear = true, float value = 1);
    RenderPassBuilder& withClearStencil(bool clear = false, int value = 0);
    RenderPassBuilder& withFramebuffer(std::shared_ptr<Framebuffer> fb);
    RenderPassBuilder& withGUI(bool gui);
    RenderPassBuilder& withSkybox(std::shared_ptr<Skybox> skybox);
    RenderPassBuilder& withWorldLights(WorldLights* lights);
    RenderPass build();

   private:
    RenderPassBuilder() = default;
    std::string name;
    std::shared_ptr<Framebuffer> framebuffer;
    WorldLights* worldLights = nullptr;
    Camera camera;
    RenderStats* renderStats = nullptr;
    bool clearColor = true;
    Color clearColorValue{0, 0, 0, 1};
    bool clearDepth = true;
    float clearDepthValue = 1;
    bool clearStencil = false;
    int clearStencilValue = 0;
    std::shared_ptr<Skybox> skybox;
    bool gui = true;
    friend class RenderPass;
  };

  struct RenderQueueObj {
    std::shared_ptr<Mesh> mesh;
    glm::mat4 modelTransform{1.0f};
    std::shared_ptr<Material> material;
    int subMesh = 0;
  };

  static RenderPassBuilder create();
  RenderPass(RenderPass&& other) noexcept;
  RenderPass& operator=(RenderPass&& other) = delete;
  RenderPass(const RenderPass&) = delete;
  virtual ~RenderPass();

  void draw(const std::shared_ptr<Mesh>& mesh, glm::mat4 modelTransform, const std::shared_ptr<Material>& material);
  void draw(const std::shared_ptr<Mesh>& mesh, glm::mat4 modelTransform,
            const std::vector<std::shared_ptr<Material>>& materials);
  void draw(const std::shared_ptr<SpriteBatch>& batch, glm::mat4 modelTransform = glm::mat4(1.0f));
  void drawLines(const std::vector<glm::vec3>& vertices, Color color = {1, 1, 1, 1},
                 MeshTopology topology = MeshTopology::Lines);
  void blit(std::shared_ptr<Texture> texture, glm::mat4 transformation = glm::mat4(1.0f));
  void blit(std::shared_ptr<Material> material, glm::mat4 transformation = glm::mat4(1.0f));
  // The pass begins with a copy of the framebuffer's colour (of the size and kind of the
  // pass's target, kept by keepDrawn in an earlier pass) in place of a cleared colour.
  void startFrom(std::shared_ptr<Framebuffer> drawn);
  // The colour drawn before the user interface is copied into the framebuffer (of the size
  // and kind of the pass's target), for a later pass to start from.
  void keepDrawn(std::shared_ptr<Framebuffer> keep);
  void finish();
  bool isFinished() const { return mIsFinished; }
  glm::vec2 frameSize() const;
  std::vector<Color> readPixels(unsigned x, unsigned y, unsigned width, unsigned height, bool readFromScreen = false);
  std::vector<glm::u8vec4> readRawPixels(unsigned x, unsigned y, unsigned width, unsigned height,
                                         bool readFromScreen = false);
  void finishGPUCommandBuffer();

  glm::ivec2 getViewportOffset() const { return viewportOffset; }
  glm::uvec2 getViewportSize() const { return viewportSize; }
  const std::vector<RenderQueueObj>& getRenderQueue() const { return renderQueue; }
  // Drops the per-run objects (blit quad, uniform staging) before the Renderer goes away.
  static void releaseSharedResources();

 private:
  explicit RenderPass(RenderPassBuilder& builder);
  void drawInstance(RenderQueueObj& obj);
  void setupShader(const glm::mat4& modelTransform, Shader* shader);
  void setupGlobalShaderUniforms();
  // Copies the colour of the viewport from one framebuffer into another (0: the window's).
  void copyColor(uint32_t from, uint32_t to);

  bool mIsFinished = false;
  std::shared_ptr<Framebuffer> startDrawn, keepDrawnInto;
  std::vector<RenderQueueObj> renderQueue;
  RenderPassBuilder builder;
  Shader* lastBoundShader = nullptr;
  Material* lastBoundMaterial = nullptr;
  int64_t lastBoundMeshId = -1;
  glm::mat4 projection{1.0f};
  glm::ivec2 viewportOffset{0, 0};
  glm::uvec2 viewportSize{0, 0};
};

}  // namespace sre
