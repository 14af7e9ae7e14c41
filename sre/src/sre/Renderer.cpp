/*
 * Sets up OpenGL for one SDL window and keeps the counts and limits the rest of the engine reads.
 * The Renderer constructor makes the context, loads the entry points, fills the record behind
 * renderInfo and then starts the uniform buffer and ImGui, each step relying on the one before.
 * After that swapWindow closes a frame by rotating the statistics and presenting the picture. The
 * destructor takes things down while the context is still there. The scene lights are a plain
 * indexed list, and the error and version helpers work without a Renderer.
 */
#include "sre/Renderer.hpp"

#include <GL/glew.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "sre/ImGuiCompat.hpp"
#include "sre/Log.hpp"

namespace sre {

Renderer* Renderer::instance = nullptr;

// One record for the whole process, made at the first call. The Renderer constructor fills it, so
// version numbers read before then mean nothing.
RenderInfo& renderInfo() {
  static RenderInfo info;
  return info;
}

WorldLights::WorldLights() : ambientLight(0.2f, 0.2f, 0.2f, 0.0f) {}

// The index returned is the light's position at this moment; removing a light with a lower index
// shifts it down by one.
int WorldLights::addLight(const Light& light) {
  lights.push_back(light);
  return static_cast<int>(lights.size()) - 1;
}

void WorldLights::removeLight(int index) {
  // The cast turns a negative index into a huge number, so one comparison rejects both ends of the
  // range.
  SRE_ASSERT(static_cast<size_t>(index) < lights.size());
  // Later lights close the gap: with three lights, removing index 0 moves the one at 2 to 1.
  lights.erase(lights.begin() + index);
}

// The pointer leads into the list itself, so do not keep it across addLight, removeLight or clear.
// An index out of range gives null.
Light* WorldLights::getLight(int index) {
  if (index < 0 || index >= static_cast<int>(lights.size())) return nullptr;
  return &lights[index];
}

int WorldLights::lightCount() const { return static_cast<int>(lights.size()); }
void WorldLights::clear() { lights.clear(); }
glm::vec3 WorldLights::getAmbientLight() const { return glm::vec3(ambientLight); }
void WorldLights::setAmbientLight(const glm::vec3& color) { ambientLight = glm::vec4(color, 0.0f); }

// The window stays the caller's: it must have been created for OpenGL, with the context attributes
// set beforehand, and the destructor here does not close it.
Renderer::Renderer(SDL_Window* window_, bool vsync_, int maxSceneLights_)
    : maxSceneLights(maxSceneLights_), window(window_), vsync(vsync_) {
  if (instance != nullptr) {
    SRE_LOG_ERROR("Multiple versions of Renderer initialized. Only a single instance is supported.");
  }
  instance = this;
  glcontext = SDL_GL_CreateContext(window);
  if (glcontext == nullptr) {
    int major = 0, minor = 0;
    // Probing opens windows and changes SDL's GL attributes, which does no harm here because the
    // program exits right after the message.
    if (probeOpenGLVersion(major, minor)) {
      std::cout << "OpenGL 3.3 required but only OpenGL " << major << "." << minor << " supported by your system"
                << std::endl;
    } else {
      std::cout << "OpenGL 3.3 required but OpenGL not supported by your system" << std::endl;
    }
    std::exit(1);
  }
  RenderInfo& info = renderInfo();
  // GL entry points are needed before any GL call beyond the context; GLEW first.
  glewExperimental = GL_TRUE;
  GLenum glewStatus = glewInit();
  // glewInit loads the GL entry points and then the GLX extensions, which it
  // cannot do for a context that SDL made through EGL on an X display (there
  // is no current GLX display: the entry points are loaded all the same).
  // The renderer needs only the entry points. Without a display SDL falls
  // back to drivers that show no window: those stay refused.
  const char* videoDriver = SDL_GetCurrentVideoDriver();
  const bool onX11 = videoDriver != nullptr && std::string(videoDriver) == "x11";
  if (glewStatus == GLEW_ERROR_NO_GLX_DISPLAY && onX11) glewStatus = GLEW_OK;
  glGetError();  // GLEW's experimental mode may leave GL_INVALID_ENUM behind.
  // SDL returns 0 when it accepts the interval, so vsync ends up true only if it was asked for and
  // granted.
  if (vsync) vsync = SDL_GL_SetSwapInterval(1) == 0;
  // glGetString can return null, from which a string must not be built; the empty text stands in.
  info.graphicsAPIVersion = reinterpret_cast<const char*>(glGetString(GL_VERSION) ? glGetString(GL_VERSION) : (const GLubyte*)"");
  info.useFramebufferSRGB = true;
  info.supportTextureSamplerSRGB = true;
  info.graphicsAPIVersionES = false;
  if (glewStatus == GLEW_OK) glEnable(GL_FRAMEBUFFER_SRGB);
  if (glewStatus != GLEW_OK) {
    // Undo what was set up, so that no half-made renderer stays registered.
    SDL_GL_DeleteContext(glcontext);
    glcontext = nullptr;
    instance = nullptr;
    SRE_LOG_FATAL("Error initializing OpenGL using GLEW: %s",
                  reinterpret_cast<const char*>(glewGetErrorString(glewStatus)));
  }
  glGetIntegerv(GL_MAJOR_VERSION, &info.graphicsAPIVersionMajor);
  glGetIntegerv(GL_MINOR_VERSION, &info.graphicsAPIVersionMinor);
  info.graphicsAPIVendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
  SRE_LOG_INFO("OpenGL version %s (%i.%i)", info.graphicsAPIVersion.c_str(), info.graphicsAPIVersionMajor,
               info.graphicsAPIVersionMinor);
  SRE_LOG_INFO("sre version %i.%i.%i", sre_version_major, sre_version_minor, sre_version_point);
  glEnable(GL_DEPTH_TEST);
  glPointParameteri(GL_POINT_SPRITE_COORD_ORIGIN, GL_LOWER_LEFT);
  glEnable(GL_PROGRAM_POINT_SIZE);
  int major = info.graphicsAPIVersionMajor, minor = info.graphicsAPIVersionMinor;
  // Point sprites are switched on by hand only for 3.0 and 3.1; the core profile from 3.2 has them
  // always on and no longer knows this flag.
  if (major == 3 && minor <= 1) glEnable(0x8861 /* GL_POINT_SPRITE */);
  if (major > 3 || (major == 3 && minor >= 2)) glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
  info.supportFBODepthAttachment = true;
  // Reads the major version from renderInfo, so it has to follow the version queries above.
  initGlobalUniformBuffer();

  if (!imguiCheckVersion()) {
    SRE_LOG_ERROR("Dear ImGui version or data layout mismatch (linked %s, compiled %s)", imguiVersion(),
                  IMGUI_VERSION);
  }
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard | ImGuiConfigFlags_NavEnableGamepad;
  ImGui_ImplSDL2_InitForOpenGL(window, glcontext);
  ImGui_ImplOpenGL3_Init();
  // Tells the destructor that there are ImGui backends and a context to shut down.
  imguiStarted = true;
  lastRenderStats = renderStats;
}

// ImGui's backend and the uniform buffer own GL objects, so they are released before the context
// is deleted.
Renderer::~Renderer() {
  if (imguiStarted) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
  if (globalUniformBuffer != 0) glDeleteBuffers(1, &globalUniformBuffer);
  if (glcontext) SDL_GL_DeleteContext(glcontext);
  if (instance == this) instance = nullptr;
}

glm::ivec2 Renderer::getDrawableSize() const {
  glm::ivec2 s{0};
  SDL_GL_GetDrawableSize(window, &s.x, &s.y);
  return s;
}

// Measured in screen units, not pixels: on a display scaled by 2, an 800x600 window can have a
// 1600x1200 drawable.
glm::ivec2 Renderer::getWindowSize() const {
  glm::ivec2 s{0};
  SDL_GetWindowSize(window, &s.x, &s.y);
  return s;
}

glm::ivec2 Renderer::getWindowSizeInPixels() const {
  // SDL_GetWindowSizeInPixels arrived in SDL 2.26; the drawable size is the same thing.
  glm::ivec2 s{0};
#if SDL_VERSION_ATLEAST(2, 26, 0)
  SDL_GetWindowSizeInPixels(window, &s.x, &s.y);
#else
  SDL_GL_GetDrawableSize(window, &s.x, &s.y);
#endif
  return s;
}

glm::ivec2 Renderer::getMaxDrawableSize() const {
  GLint viewport[2] = {0, 0}, texture = 0, renderbuffer = 0;
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
  // A render target may need both a texture and a renderbuffer, so the smaller limit counts. With
  // viewport limits of 32768, textures of 16384 and renderbuffers of 8192, the result is
  // 8192x8192.
  const int side = std::min(texture, renderbuffer);
  return {std::min(viewport[0], side), std::min(viewport[1], side)};
}

void Renderer::swapWindow() {
  // The finished frame's figures are saved before the counters restart; readers of lastRenderStats
  // therefore see a whole frame, never a partial one.
  lastRenderStats = renderStats;
  renderStats.frame++;
  renderStats.meshBytesAllocated = 0;
  renderStats.meshBytesDeallocated = 0;
  renderStats.textureBytesAllocated = 0;
  renderStats.textureBytesDeallocated = 0;
  renderStats.drawCalls = 0;
  renderStats.stateChangesShader = 0;
  renderStats.stateChangesMaterial = 0;
  renderStats.stateChangesMesh = 0;
  SDL_GL_SwapWindow(window);
}

void Renderer::initGlobalUniformBuffer() {
  if (renderInfo().graphicsAPIVersionMajor > 2) {
    glGenBuffers(1, &globalUniformBuffer);
    // The size grows by 32 bytes per light: 4 lights give 4 * 32 + 176 = 304 bytes.
    globalUniformBufferSize = maxSceneLights * 32 + 176;
    glBindBuffer(GL_UNIFORM_BUFFER, globalUniformBuffer);
    // The null pointer reserves the storage without filling it.
    glBufferData(GL_UNIFORM_BUFFER, globalUniformBufferSize, nullptr, GL_STREAM_DRAW);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
  } else {
    globalUniformBuffer = 0;
  }
}

void checkGLError(const char* location) {
  // GL can hold several error flags at once and hands out one per call, so the loop runs until
  // none is left. The location, if given, is printed before each.
  for (GLenum err = glGetError(); err != GL_NO_ERROR; err = glGetError()) {
    if (location) std::cerr << location << std::endl;
    switch (err) {
      case GL_INVALID_ENUM: std::cerr << "GL_INVALID_ENUM" << std::endl; break;
      case GL_INVALID_VALUE: std::cerr << "GL_INVALID_VALUE" << std::endl; break;
      case GL_INVALID_OPERATION: std::cerr << "GL_INVALID_OPERATION" << std::endl; break;
      case GL_OUT_OF_MEMORY: std::cerr << "GL_OUT_OF_MEMORY" << std::endl; break;
      case GL_INVALID_FRAMEBUFFER_OPERATION: std::cerr << "GL_INVALID_FRAMEBUFFER_OPERATION" << std::endl; break;
      default: break;
    }
  }
}

// Tries versions from the newest down and stops at the first that yields a context. The numbers
// returned are those the context reports, which may be higher than the ones requested. On false,
// major and minor are left as they were.
bool probeOpenGLVersion(int& major, int& minor) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) SDL_InitSubSystem(SDL_INIT_VIDEO);
  struct Entry { int major, minor, profile; };
  static const Entry table[] = {{1, 0, 2}, {1, 1, 2}, {1, 2, 2}, {1, 3, 2}, {1, 4, 2}, {1, 5, 2}, {2, 0, 2},
                                {2, 1, 2}, {3, 0, 2}, {3, 1, 2}, {3, 2, 1}, {3, 3, 1}, {4, 0, 1}, {4, 1, 1},
                                {4, 2, 1}, {4, 3, 1}, {4, 4, 1}, {4, 5, 1}, {4, 6, 1}};
  // 18 is the last index of the table, so 4.6 comes first and 1.0 last; a new row needs this start
  // changed too.
  for (int i = 18; i >= 0; --i) {
    const Entry& e = table[i];
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, e.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, e.minor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, e.profile);
    SDL_Window* w = SDL_CreateWindow("OpenGL Version", 0, 0, 256, 256, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    bool ok = false;
    if (w) {
      SDL_GLContext c = SDL_GL_CreateContext(w);
      if (c) {
        // The integer version queries exist only from GL 3.0, so older contexts have their text
        // parsed: "2.1 Mesa" gives 2 and 1.
        if (e.major < 3) {
          const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
          major = minor = 0;
          if (v) std::sscanf(v, "%d.%d", &major, &minor);
        } else {
          glGetIntegerv(GL_MAJOR_VERSION, &major);
          glGetIntegerv(GL_MINOR_VERSION, &minor);
        }
        SDL_GL_DeleteContext(c);
        ok = true;
      }
      SDL_DestroyWindow(w);
    }
    if (ok) return true;
  }
  return false;
}

}  // namespace sre
