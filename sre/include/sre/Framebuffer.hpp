/*
 * Builds a render target through a chain: create() hands out a FramebufferBuilder, its with...
 * calls collect attachments, size and name, and build() returns the shared Framebuffer. The
 * constructors of both classes are private, so other code has to go through that chain. Textures
 * are held by shared_ptr, so an attached texture lives at least as long as the object that lists
 * it.
 */
#pragma once
// Framebuffer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace sre {

class Texture;

class Framebuffer {
 public:
  class FramebufferBuilder {
   public:
    FramebufferBuilder& withMultisampledColorTexture(uint32_t texture, int width, int height);
    FramebufferBuilder& withColorTexture(std::shared_ptr<Texture> texture);
    FramebufferBuilder& withDepthTexture(std::shared_ptr<Texture> texture);
    FramebufferBuilder& withSize(glm::ivec2 size);
    FramebufferBuilder& withName(const std::string& n);
    std::shared_ptr<Framebuffer> build();

   private:
    FramebufferBuilder() = default;
    std::vector<std::shared_ptr<Texture>> textures;
    // A bare id, unlike the shared_ptr attachments around it, so holding it here keeps nothing
    // alive.
    uint32_t multisampledColorTexture = 0;
    std::shared_ptr<Texture> depthTexture;
    glm::ivec2 size{0, 0};
    std::string name;
    friend class Framebuffer;
  };

  static FramebufferBuilder create();
  ~Framebuffer();
  // A copy would hold the same object ids, and both destructors would then delete them, so copying
  // is disabled.
  Framebuffer(const Framebuffer&) = delete;
  Framebuffer& operator=(const Framebuffer&) = delete;

  void bind();
  glm::ivec2 getSize() const { return size; }
  const std::string& getName() const { return name; }
  uint32_t getFrameBufferObjectId() const { return frameBufferObjectId; }
  const std::vector<std::shared_ptr<Texture>>& getTextures() const { return textures; }
  // The colour renderbuffer (0 when the colour comes from textures) and the depth one
  // (0 with a depth texture). Both are kept, and both are deleted with the framebuffer.
  uint32_t getColorRenderBufferId() const { return colorRenderBufferId; }
  uint32_t getRenderBufferId() const { return renderBufferId; }
  static std::string statusText(uint32_t status);

 private:
  explicit Framebuffer(std::string name);
  uint32_t frameBufferObjectId = 0;
  bool dirty = true;
  std::vector<std::shared_ptr<Texture>> textures;
  std::shared_ptr<Texture> depthTexture;
  uint32_t renderBufferId = 0;
  uint32_t colorRenderBufferId = 0;
  std::string name;
  glm::ivec2 size{0, 0};
  friend class RenderPass;
};

}  // namespace sre
