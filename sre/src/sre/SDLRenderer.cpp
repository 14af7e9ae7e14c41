/*
 * Opens the program's window and drives its frames. The builder returned by init collects settings
 * and hands them to initialize, which starts SDL, the window and the Renderer in that order. An
 * event loop then calls frame again and again: it takes events from the system or from a
 * recording, runs the application's update and render callbacks, and swaps the picture. The frame
 * number ties these parts together, since minimal rendering and recording both compare it with the
 * frame of the last event. Stopping works through flags that the loops test between frames.
 */
#include "sre/SDLRenderer.hpp"

#include <GL/glew.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>
#include <utility>

#include "sre/ImGuiCompat.hpp"
#include "sre/Log.hpp"
#include "sre/RenderPass.hpp"
#include "sre/Renderer.hpp"
#include "sre/Shader.hpp"
#include "sre/Texture.hpp"
#include "sre/Watchdog.hpp"

namespace sre {

SDLRenderer* SDLRenderer::instance = nullptr;

// True when an X display was named but SDL started something else unasked. With DISPLAY ":0", no
// driver requested and "offscreen" started the answer is true; had "offscreen" been requested, it
// would be false. Wayland counts as a proper window driver.
bool xDisplayMissed(const char* display, const char* requested, const char* started) {
  // An environment variable that is set but empty is treated like one that is not set.
  const auto named = [](const char* s) { return s != nullptr && *s != '\0'; };
  if (!named(display) || !named(started)) return false;
  if (named(requested) && std::string(requested) != "x11") return false;
  return std::string(started) != "x11" && std::string(started) != "wayland";
}

// Names follow the order of the table, so video and events together give "video, events". Bits
// outside the table are ignored, and no known bit gives "none".
std::string sdlSubsystemNames(uint32_t subsystems) {
  const std::pair<uint32_t, const char*> names[] = {
      {SDL_INIT_TIMER, "timer"},       {SDL_INIT_AUDIO, "audio"},   {SDL_INIT_VIDEO, "video"},
      {SDL_INIT_JOYSTICK, "joystick"}, {SDL_INIT_HAPTIC, "haptic"}, {SDL_INIT_GAMECONTROLLER, "game controller"},
      {SDL_INIT_EVENTS, "events"},     {SDL_INIT_SENSOR, "sensor"}};
  std::string text;
  for (const auto& [flag, name] : names) {
    if ((subsystems & flag) == 0) continue;
    if (!text.empty()) text += ", ";
    text += name;
  }
  return text.empty() ? "none" : text;
}

namespace {

// Without its X display SDL falls back to a driver that makes a context but
// no window (the OpenGL set-up then fails with no useful reason): the start
// ends here instead, saying what happened.
void requireTheDisplayAnswered() {
  const char* display = std::getenv("DISPLAY");
  if (!xDisplayMissed(display, std::getenv("SDL_VIDEODRIVER"), SDL_GetCurrentVideoDriver())) return;
  // m_sdlStarted is not yet set at this point, so the destructor would not shut SDL down; it has
  // to happen before the throw.
  SDL_Quit();
  throw DisplayNotAnswered(std::string("The X display ") + display +
                           " did not answer in time: the program could not start its window.");
}

}  // namespace

// ---------------------------------------------------------------- init builder

SDLRenderer::InitBuilder::InitBuilder(SDLRenderer* o) : owner(o) {}

SDLRenderer::InitBuilder::InitBuilder(InitBuilder&& o) noexcept
    : owner(o.owner),
      sdlInitFlags(o.sdlInitFlags),
      windowFlags(o.windowFlags),
      dpiScaling(o.dpiScaling),
      vsync(o.vsync),
      glMajorVersion(o.glMajorVersion),
      glMinorVersion(o.glMinorVersion),
      maxSceneLights(o.maxSceneLights),
      minimalRendering(o.minimalRendering),
      built(o.built) {
  // The moved-from builder counts as done, or its destructor would open the window as well.
  o.built = true;
}

// A builder that goes out of scope unbuilt opens the window itself, so a chain of with-calls on
// init() takes effect at the end of its statement, without a call to build.
SDLRenderer::InitBuilder::~InitBuilder() {
  if (built) return;
  try {
    build();
  } catch (const std::exception& e) {
    // An exception must not leave a destructor: the failure ends the program here.
    std::cerr << "SDLRenderer: the window could not be opened: " << e.what() << std::endl;
    std::exit(1);
  }
}

// Replaces the whole mask instead of adding to it, so the caller must include the video flag too;
// withWindowFlags works the same way.
SDLRenderer::InitBuilder& SDLRenderer::InitBuilder::withSdlInitFlags(uint32_t f) {
  sdlInitFlags = f;
  return *this;
}
SDLRenderer::InitBuilder& SDLRenderer::InitBuilder::withWindowFlags(uint32_t f) {
  windowFlags = f;
  return *this;
}
SDLRenderer::InitBuilder& SDLRenderer::InitBuilder::withDpiScaling(bool b) {
  dpiScaling = b;
  return *this;
}
SDLRenderer::InitBuilder& SDLRenderer::InitBuilder::withVSync(bool b) {
  vsync = b;
  return *this;
}
SDLRenderer::InitBuilder& SDLRenderer::InitBuilder::withGLVersion(int major, int minor) {
  glMajorVersion = major;
  glMinorVersion = minor;
  return *this;
}
SDLRenderer::InitBuilder& SDLRenderer::InitBuilder::withMaxSceneLights(int n) {
  maxSceneLights = n;
  return *this;
}
SDLRenderer::InitBuilder& SDLRenderer::InitBuilder::withMinimalRendering(bool b) {
  minimalRendering = b;
  return *this;
}

void SDLRenderer::InitBuilder::build() {
  // Set before the work starts: if an explicit build throws, the destructor must not try a second
  // time.
  built = true;
  owner->initialize(*this);
}

void SDLRenderer::initialize(InitBuilder& b) {
  // A second initialization is silently ignored while a loop runs or a window exists.
  if (m_running || m_window != nullptr) return;
  // SDL reads this hint when video starts, so it must come before SDL_Init.
  if (b.dpiScaling) SDL_SetHint("SDL_WINDOWS_DPI_SCALING", "1");
  // Sound, joysticks and haptics are not needed to draw: without them the
  // program still runs. They start after the video, so that one of them
  // failing does not close the display's connection and open it again.
  const uint32_t needed = b.sdlInitFlags & (SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS);
  // Whatever was requested beyond the three needed flags: video with audio leaves audio here.
  const uint32_t optional = b.sdlInitFlags & ~needed;
  if (SDL_Init(needed) != 0) {
    SRE_LOG_FATAL("SDL_Init failed: %s", SDL_GetError());
  }
  requireTheDisplayAnswered();
  if (optional != 0 && SDL_InitSubSystem(optional) != 0) {
    SRE_LOG_WARNING("SDL_Init failed (%s); started without the optional subsystems", SDL_GetError());
  }
  // From here on the destructor calls SDL_Quit, also when the window or the renderer fails below.
  m_sdlStarted = true;
  SRE_LOG_INFO("SDL subsystems: %s", sdlSubsystemNames(SDL_WasInit(SDL_INIT_EVERYTHING)).c_str());
  // SDL applies these attributes when it creates the window and its context, so they all come
  // before SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, b.glMajorVersion);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, b.glMinorVersion);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  m_window = SDL_CreateWindow(m_windowTitle.c_str(), m_windowPosition.x, m_windowPosition.y, m_windowSize.x,
                              m_windowSize.y, b.windowFlags);
  if (m_window == nullptr) {
    SRE_LOG_FATAL("SDL_CreateWindow failed: %s", SDL_GetError());
  }
  try {
    m_renderer = std::make_unique<Renderer>(m_window, b.vsync, b.maxSceneLights);
  } catch (...) {
    SDL_DestroyWindow(m_window);
    // Cleared so that the destructor does not destroy the window twice and a later initialize is
    // not turned away.
    m_window = nullptr;
    throw;
  }
  m_minimalRendering = b.minimalRendering;
  // Asked of the window itself, since its real state decides whether playback may run without
  // waiting.
  m_windowHidden = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_HIDDEN) != 0;
}

// ---------------------------------------------------------------- life

SDLRenderer::SDLRenderer() : m_windowTitle("SimpleRenderEngine 1.1.4") {
  // The callbacks given a default here are called without a null test. stopKeyCallback and
  // terminationCallback get none and are tested before use.
  frameUpdateCallback = [](float) {};
  frameRenderCallback = [] {};
  windowMaximizedCallback = [] {};
  windowRestoredCallback = [] {};
  windowResizedCallback = [] {};
  windowEventCallback = [](const SDL_Event&) {};
  quitCallback = [this] { stopEventLoop(); };
  keyEventCallback = [](SDL_Event&) {};
  mouseEventCallback = [](SDL_Event&) {};
  controllerEventCallback = [](SDL_Event&) {};
  joystickEventCallback = [](SDL_Event&) {};
  touchEventCallback = [](SDL_Event&) {};
  otherEventCallback = [](SDL_Event&) {};
  keyStreamCallback = [](const SDL_Event&) { return false; };
  frameWantedCallback = [] { return true; };
  frameShownCallback = [] {};
  // Time and sleep go through replaceable functions, so the loop can be driven by another clock.
  // The steady clock does not jump when the system time is set.
  clockNanos = [] {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
  };
  sleepMillis = [](uint32_t ms) { SDL_Delay(ms); };
  instance = this;
}

SDLRenderer::~SDLRenderer() {
  if (m_renderer) {
    // The shared GPU objects go before the context that owns them.
    Shader::resetBuiltInShaders();
    Texture::resetDefaultTextures();
    RenderPass::releaseSharedResources();
  }
  // The context goes before the window it was made for, and SDL itself is shut down last.
  m_renderer.reset();
  if (instance == this) instance = nullptr;
  if (m_cursor) SDL_FreeCursor(m_cursor);
  if (m_window) SDL_DestroyWindow(m_window);
  if (m_sdlStarted) SDL_Quit();
}

// Nothing is opened yet: that happens in build or when the returned builder is destroyed.
SDLRenderer::InitBuilder SDLRenderer::init() { return InitBuilder(this); }

// ---------------------------------------------------------------- loops

void SDLRenderer::startEventLoop() {
  // A missing window is only logged. The loop still runs the callbacks, and frame skips the swap
  // because there is no renderer.
  if (m_window == nullptr) SRE_LOG_INFO("SDLRenderer::init() not called");
  m_running = true;
  // The flag is passed by reference, so stopEventLoop, called from a callback, ends the loop after
  // the current frame.
  executeEventLoop(m_running);
}

// This loop neither measures time nor sleeps: frames follow one another directly and the update
// callback gets 0 as its time step.
void SDLRenderer::startEventLoop(std::shared_ptr<VR> vr) {
  if (m_window == nullptr) SRE_LOG_INFO("SDLRenderer::init() not called");
  m_running = true;
  while (m_running) {
    if (vr) vr->render();
    frame(0);
  }
}

void SDLRenderer::stopEventLoop() {
  m_running = false;
  // Ending the main loop also ends a sub-loop running inside it; otherwise control would never
  // return to the outer one.
  m_subLoopRunning = false;
  if (m_recordingEvents) {
    std::string message;
    if (!stopRecordingEvents(&message)) SRE_LOG_ERROR("%s", message.c_str());
  }
}

// Runs a nested loop, typically from within a callback, and returns only when it is stopped. It
// needs a running main loop, and only one can be active at a time.
void SDLRenderer::startEventSubLoop() {
  if (!m_running) return;
  if (m_subLoopRunning) {
    SRE_LOG_INFO("Multiple simultaneous render sub-loops attempted");
    return;
  }
  m_subLoopRunning = true;
  executeEventLoop(m_subLoopRunning);
}

void SDLRenderer::stopEventSubLoop() { m_subLoopRunning = false; }

// Events played into a hidden window: nobody watches its frames, and they follow one
// another without waiting (the interface's clock still advances by one frame period each,
// playedFrameTime). Paused playback waits as any loop does.
bool SDLRenderer::playingIntoHiddenWindow() const { return m_windowHidden && m_playingBackEvents && !m_pausePlayback; }

// When false is returned, seconds is left untouched and the caller keeps its own time.
bool SDLRenderer::playedFrameTime(float& seconds) const {
  if (!playingIntoHiddenWindow()) return false;
  seconds = m_timePerFrame;
  return true;
}

// The time step given to a frame is the full length of the previous one, sleep included. With a
// period of 0.016 s and 0.010 s of work, the loop sleeps about 6 ms and passes on roughly 0.016.
// The first frame gets 0.
void SDLRenderer::executeEventLoop(bool& running) {
  uint64_t last = clockNanos();
  float delta = 0;
  while (running) {
    frame(delta);
    uint64_t t = clockNanos();
    delta = static_cast<float>(static_cast<double>(t - last) / 1e9);
    while (m_timePerFrame > delta && !playingIntoHiddenWindow()) {
      // The cast drops fractions, so a remaining 0.4 ms would become a sleep of 0 and the loop
      // would spin. The extra millisecond of minimal rendering turns it into 1.
      float ms = (m_timePerFrame - delta) * 1000.0f + (m_minimalRendering ? 1.0f : 0.0f);
      sleepMillis(static_cast<uint32_t>(ms));
      t = clockNanos();
      delta = static_cast<float>(static_cast<double>(t - last) / 1e9);
    }
    last = t;
  }
}

// Number of frames still run after the last event, so that ImGui can settle; an open modal gets
// more.
int SDLRenderer::minimumFramesNeededForImGuiDraw() { return ImGuiIsModalOpen() ? 10 : 6; }

// Runs events, update and render in that order and stores their times in milliseconds in
// m_lastFrameStats[0], [1] and [2]. The swap comes after the last measurement, so waiting for
// vsync is not counted as render time.
void SDLRenderer::frame(float deltaTime) {
  uint64_t t0 = clockNanos();
  getAndProcessEvents();
  if (m_minimalRendering) {
    // A held key or mouse button counts as activity on every frame, so a long press or a drag does
    // not go idle.
    if (m_appUpdated || !m_keysPressed.empty() || m_mouseButtonDown) {
      // A sub-loop started inside a frame begins with the same frame number; the comparison keeps
      // that number from being recorded twice.
      if (m_recordingEvents && !m_pauseRecording && m_frameNumber != m_lastEventFrame) recordFrame();
      m_lastEventFrame = m_frameNumber;
      m_appUpdated = false;
    }
    // With the last event at frame 100 and 6 frames needed, frames 101 to 106 still run and 107 is
    // skipped. The number then stays at 107, and no update callback runs, until something happens.
    if (m_frameNumber > m_lastEventFrame + minimumFramesNeededForImGuiDraw()) {
      m_lastFrameStats[0] = static_cast<float>(static_cast<double>(clockNanos() - t0) / 1e6);
      m_lastFrameStats[1] = 0;
      m_lastFrameStats[2] = 0;
      return;
    }
  }
  uint64_t t1 = clockNanos();
  m_lastFrameStats[0] = static_cast<float>(static_cast<double>(t1 - t0) / 1e6);
  frameUpdateCallback(deltaTime);
  uint64_t t2 = clockNanos();
  m_lastFrameStats[1] = static_cast<float>(static_cast<double>(t2 - t1) / 1e6);
  // A minimised window draws nothing, but its frames go on as any other: the application's
  // update carries out what the events asked for (a close, a stop, a typed line), also in
  // a sub-loop, and the frames keep their numbers for a recording. So do the frames the
  // application does not want drawn.
  const bool drawn = !m_minimized && frameWantedCallback();
  if (drawn) frameRenderCallback();
  // A frame run is progress: the watchdog of a program that ends lets it go on.
  markProgress();
  uint64_t t3 = clockNanos();
  m_lastFrameStats[2] = static_cast<float>(static_cast<double>(t3 - t2) / 1e6);
  // Records the settling frames after an event. The strict comparison leaves out the event's own
  // frame, which was recorded before the update.
  if (m_recordingEvents && !m_pauseRecording && m_lastEventFrame < m_frameNumber &&
      m_frameNumber <= m_lastEventFrame + minimumFramesNeededForImGuiDraw()) {
    recordFrame();
  }
  if (m_renderer && drawn) swapAndShow();
  // Advanced last, so the callbacks and recordFrame above all see the number of the current frame.
  m_frameNumber++;
}

// Draws one frame outside the loop, without taking events and with a time step of 0, so long work
// can keep the window alive.
void SDLRenderer::drawFrame() {
  if (m_minimized) return;
  frameUpdateCallback(0.0f);
  const bool drawn = frameWantedCallback();
  if (drawn) frameRenderCallback();
  markProgress();
  m_frameNumber++;
  if (m_renderer && drawn) swapAndShow();
}

// Callers make sure that m_renderer exists. The callback runs after the swap, when lastRenderStats
// already holds the frame just shown.
void SDLRenderer::swapAndShow() {
  m_renderer->swapWindow();
  frameShownCallback();
}

// Runs the update and render callbacks without swapping or advancing the frame number, so nothing
// reaches the screen. m_layingOut is set for the duration.
void SDLRenderer::layoutFrame() {
  if (m_minimized) return;
  m_layingOut = true;
  frameUpdateCallback(0.0f);
  frameRenderCallback();
  m_layingOut = false;
}

// Empties SDL's queue. Callers that ignore the result do so to discard real input.
std::vector<SDL_Event> SDLRenderer::pollRealEvents() {
  std::vector<SDL_Event> events;
  SDL_Event e;
  while (SDL_PollEvent(&e)) events.push_back(e);
  return events;
}

// Live input goes straight to processing. Paused playback drops real input, and running playback
// replaces it with recorded events, watching only for the user's mouse.
void SDLRenderer::getAndProcessEvents() {
  endIfTerminationRequested();
  if (!m_playingBackEvents) {
    std::vector<SDL_Event> incoming = pollRealEvents();
    // Checked on the events as they arrive, before takeFrameEvents decides what this frame gets.
    if (stopKeyCallback && stopKeyAmong(incoming)) stopKeyCallback();
    processEvents(takeFrameEvents(std::move(incoming)));
    return;
  }
  if (m_pausePlayback) {
    pollRealEvents();
    processEvents(takeFrameEvents({}));
    return;
  }
  for (const SDL_Event& e : pollRealEvents()) {
    if (e.type == SDL_MOUSEMOTION) {
      // Only a jump of more than 10 on one axis counts: from (100, 100) to (108, 95) the larger
      // step is 8 and is ignored, to (112, 100) it is 12. The first motion just sets the starting
      // position.
      if (m_motionKnown && std::max(std::abs(e.motion.x - m_lastMotionPosition.x),
                                    std::abs(e.motion.y - m_lastMotionPosition.y)) > 10) {
        m_motionCount++;
        m_lastMotionFrame = m_frameNumber;
      }
      m_lastMotionPosition = {e.motion.x, e.motion.y};
      m_motionKnown = true;
    }
    // The third jump aborts the playback, so a single knock of the mouse does not.
    if (!m_playbackAborted && m_motionCount > 2) {
      m_playbackAborted = true;
      bool end = false;
      // Reads ahead in the recording for the releases of what is still held and processes only
      // those, so no key or button stays pressed after the abort.
      while ((!m_keysPressed.empty() || m_mouseButtonDown) && !end) {
        SDL_Event r = getNextRecordedEvent(end);
        bool keyRelease = r.type == SDL_KEYUP && isKeyPressed(r.key.keysym.sym);
        bool buttonRelease = r.type == SDL_MOUSEBUTTONUP && m_mouseButtonDown;
        if (keyRelease || buttonRelease) processEvents({r});
      }
      m_playbackStream = std::stringstream();
    }
  }
  std::vector<SDL_Event> events = getRecordedEventsForNextFrame();
  ManageMouseMotionLoggingForPlayback();
  processEvents(takeFrameEvents(std::move(events)));
  // Drops real input that arrived while the recorded events were being processed.
  pollRealEvents();
}

// Whether the events just taken from the system press Backspace with Shift held, Shift as
// the events still queued before them leave it.
bool SDLRenderer::stopKeyAmong(const std::vector<SDL_Event>& incoming) const {
  bool left = isKeyPressed(SDLK_LSHIFT), right = isKeyPressed(SDLK_RSHIFT);
  const auto follow = [&](const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) return false;
    const bool down = e.type == SDL_KEYDOWN;
    if (e.key.keysym.sym == SDLK_LSHIFT) left = down;
    if (e.key.keysym.sym == SDLK_RSHIFT) right = down;
    return down && e.key.keysym.sym == SDLK_BACKSPACE && (left || right || (e.key.keysym.mod & KMOD_SHIFT) != 0);
  };
  // Run only for their effect on the Shift state; the results are ignored. A held-over Shift press
  // followed by a new Backspace is therefore recognised.
  for (const SDL_Event& e : m_heldOverEvents) follow(e);
  for (const SDL_Event& e : incoming) {
    if (follow(e)) return true;
  }
  return false;
}

// The type lets a signal handler write it safely while the loop reads it; 0 means that no signal
// has come.
volatile std::sig_atomic_t SDLRenderer::s_terminationSignal = 0;

// Only stores the number. The real work waits for the next frame, since little is allowed inside a
// signal handler.
void SDLRenderer::requestTermination(int signal) { s_terminationSignal = signal; }

void SDLRenderer::endIfTerminationRequested() {
  const int signal = s_terminationSignal;
  if (signal == 0) return;
  if (terminationCallback) {
    // The signal number stays set, so this flag keeps the callback from being called again on
    // later frames.
    if (m_terminationHanded) return;
    m_terminationHanded = true;
    terminationCallback(signal);
    return;
  }
  // As on the failure road: the recording is written without running the loop or any
  // application callback, whatever dialog is open.
  stopRecordingEventsForFailure();
  // With the default action restored, raising the signal again ends the process as killed by it,
  // which its parent can see. Should raise return, the exit code follows the shell's custom: 15
  // gives 143.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  std::_Exit(128 + signal);
}

// ---------------------------------------------------------------- window

void SDLRenderer::setWindowTitle(std::string title) {
  if (&title != &m_windowTitle) m_windowTitle = std::move(title);
  if (m_window) SDL_SetWindowTitle(m_window, m_windowTitle.c_str());
}

void SDLRenderer::setWindowSize(glm::ivec2 size) {
  // Kept even without a window: initialize creates it with the stored size, and position and title
  // work alike.
  m_windowSize = size;
  if (m_window) SDL_SetWindowSize(m_window, size.x, size.y);
}

void SDLRenderer::setWindowPosition(glm::ivec2 position) {
  m_windowPosition = position;
  if (m_window) SDL_SetWindowPosition(m_window, position.x, position.y);
}

void SDLRenderer::setFullscreen(bool enabled) {
  if (m_window == nullptr || isFullscreen() == enabled) return;
  // The early return guarantees that the current state differs from the wanted one, so flipping is
  // enough: a windowed state becomes desktop fullscreen.
  uint32_t flags = SDL_GetWindowFlags(m_window) ^ SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (SDL_SetWindowFullscreen(m_window, flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    std::cerr << "Toggling fullscreen mode failed: " << SDL_GetError() << std::endl;
  }
}

bool SDLRenderer::isFullscreen() {
  return m_window != nullptr && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SDLRenderer::setWindowIcon(std::shared_ptr<Texture> texture) {
  if (!m_window || !texture) return;
  std::vector<uint8_t> pixels = texture->getRawImage();
  // The surface borrows the pixels instead of copying them, so the vector must outlive it.
  SDL_Surface* surface = SDL_CreateRGBSurfaceFrom(pixels.data(), texture->getWidth(), texture->getHeight(), 32,
                                                  texture->getWidth() * 4, 0x00FF0000, 0x0000FF00, 0x000000FF,
                                                  0xFF000000);
  if (surface) {
    SDL_SetWindowIcon(m_window, surface);
    SDL_FreeSurface(surface);
  }
}

// Before there is a renderer, the size functions answer with the requested window size.
glm::ivec2 SDLRenderer::getWindowSize() { return m_renderer ? m_renderer->getWindowSize() : m_windowSize; }
glm::ivec2 SDLRenderer::getWindowSizeInPixels() {
  return m_renderer ? m_renderer->getWindowSizeInPixels() : m_windowSize;
}
glm::ivec2 SDLRenderer::getDrawableSize() { return m_renderer ? m_renderer->getDrawableSize() : m_windowSize; }

// Pixels per screen unit, taken from the heights: 1200 pixels over 600 units give 2. Without a
// renderer, or with a height of 0, the answer is 1.
float SDLRenderer::getDisplayScale() {
  if (!m_renderer) return 1.0f;
  glm::ivec2 points = m_renderer->getWindowSize();
  glm::ivec2 pixels = m_renderer->getWindowSizeInPixels();
  if (points.y == 0) return 1.0f;
  return static_cast<float>(pixels.y) / static_cast<float>(points.y);
}

// ---------------------------------------------------------------- capture

void SDLRenderer::captureFrame(RenderPass* renderPass, bool readFromScreen) {
  glm::vec2 size = renderPass->frameSize();
  glm::ivec2 dims(static_cast<int>(size.x), static_cast<int>(size.y));
  // Sizes and pixels lie in two parallel lists, so both must grow together; writeCapturedImages
  // pairs them by index.
  m_imageDimensions.push_back(dims);
  m_image.push_back(renderPass->readRawPixels(0, 0, static_cast<unsigned>(dims.x), static_cast<unsigned>(dims.y),
                                              readFromScreen));
}

void SDLRenderer::writeCapturedImages(const std::string& prefix) {
  // drawFrame below runs application callbacks, which might ask for the images again; the flag
  // turns such a nested call away.
  if (m_writingImages) return;
  m_writingImages = true;
  // GL delivers rows from the bottom up while PNG stores them from the top down. The setting is
  // global to the stb writer.
  stbi_flip_vertically_on_write(1);
  SRE_ASSERT(m_image.size() == m_imageDimensions.size());
  if (!m_image.empty()) std::cout << "Writing images to filesystem..." << std::endl;
  for (size_t i = 0; i < m_image.size(); ++i) {
    // Keeps the window refreshed between the slow writes.
    if (!m_minimized) drawFrame();
    std::string file = prefix + std::to_string(i + 1) + ".png";
    // Taken after drawFrame, whose callbacks may capture another image and so move the list's
    // storage.
    const glm::ivec2& d = m_imageDimensions[i];
    // Four bytes per pixel, rows without padding. A failed write is logged and the remaining
    // images are still attempted.
    if (stbi_write_png(file.c_str(), d.x, d.y, 4, m_image[i].data(), d.x * 4) == 0) {
      SRE_LOG_ERROR("Captured image %d could not be written to '%s'", static_cast<int>(i + 1), file.c_str());
    }
    // Each image written moves the exit on, also in a minimised window that draws no frame.
    markProgress();
  }
  m_writingImages = false;
}

}  // namespace sre
