#pragma once
// Renderer: owner of the OpenGL context, global state and statistics.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace sre {

class Mesh;
class Shader;
class Texture;
class Framebuffer;

struct RenderStats {
  int32_t frame = 0;
  int32_t meshCount = 0;
  int32_t meshBytes = 0;
  int32_t meshBytesAllocated = 0;
  int32_t meshBytesDeallocated = 0;
  int32_t textureCount = 0;
  int32_t textureBytes = 0;
  int32_t textureBytesAllocated = 0;
  int32_t textureBytesDeallocated = 0;
  int32_t shaderCount = 0;
  int32_t drawCalls = 0;
  int32_t stateChangesShader = 0;
  int32_t stateChangesMaterial = 0;
  int32_t stateChangesMesh = 0;
};

struct RenderInfo {
  bool useFramebufferSRGB = false;
  bool supportTextureSamplerSRGB = false;
  bool supportFBODepthAttachment = false;
  int32_t graphicsAPIVersionMajor = 0;
  int32_t graphicsAPIVersionMinor = 0;
  bool graphicsAPIVersionES = false;
  std::string graphicsAPIVersion;
  std::string graphicsAPIVendor;
};

// The process-wide capability record (renderInfo; contextInfo).
RenderInfo& renderInfo();
inline RenderInfo& contextInfo() { return renderInfo(); }

struct Light {
  enum class LightType : int32_t { Point = 0, Directional = 1, NoLight = 2 };
  LightType lightType = LightType::NoLight;
  glm::vec3 position{0};
  glm::vec3 direction{0};
  glm::vec3 color{1};
  float range = 0;
};

class WorldLights {
 public:
  WorldLights();
  int addLight(const Light& light);
  void removeLight(int index);
  Light* getLight(int index);
  int lightCount() const;
  void clear();
  glm::vec3 getAmbientLight() const;
  void setAmbientLight(const glm::vec3& color);

 private:
  glm::vec4 ambientLight;
  std::vector<Light> lights;
  friend class RenderPass;
  friend class Shader;
};

class Renderer {
 public:
  static constexpr int sre_version_major = 1;
  static constexpr int sre_version_minor = 1;
  static constexpr int sre_version_point = 4;

  Renderer(SDL_Window* window, bool vsync, int maxSceneLights);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  static Renderer* instance;

  glm::ivec2 getDrawableSize() const;
  glm::ivec2 getWindowSize() const;
  glm::ivec2 getWindowSizeInPixels() const;
  // The largest drawable the context can draw into and read back: its viewport, texture and
  // renderbuffer limits, in pixels.
  glm::ivec2 getMaxDrawableSize() const;
  int getMaxSceneLights() const { return maxSceneLights; }
  const RenderStats& getRenderStats() const { return lastRenderStats; }
  bool usesVSync() const { return vsync; }
  void swapWindow();
  SDL_Window* getWindow() const { return window; }
  uint32_t getGlobalUniformBuffer() const { return globalUniformBuffer; }
  int32_t getGlobalUniformBufferSize() const { return globalUniformBufferSize; }

  // The statistics of the frame in progress (render passes and GPU objects count into it).
  RenderStats& currentStats() { return renderStats; }

  std::vector<Framebuffer*> framebuffers;
  std::vector<Mesh*> meshes;
  std::vector<Shader*> shaders;
  std::vector<Texture*> textures;

 private:
  void initGlobalUniformBuffer();
  int32_t maxSceneLights;
  SDL_Window* window;
  SDL_GLContext glcontext = nullptr;
  bool vsync = false;
  RenderStats lastRenderStats;
  RenderStats renderStats;
  uint32_t globalUniformBuffer = 0;
  int32_t globalUniformBufferSize = 0;
  bool imguiStarted = false;
};

// Prints the pending GL errors to standard error.
void checkGLError(const char* location = nullptr);
// Finds the highest OpenGL version the system can create.
bool probeOpenGLVersion(int& major, int& minor);

// Removes one pointer from a registry list (no-op when absent).
template <typename T>
void unregisterFrom(std::vector<T*>& list, T* object) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (*it == object) {
      list.erase(it);
      return;
    }
  }
}

}  // namespace sre
