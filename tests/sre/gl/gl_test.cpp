// The rendering layer with a real OpenGL context: a hidden window under Xvfb and Mesa.
// Without a display the tests skip themselves with the reason.
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <imgui.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "sre/Framebuffer.hpp"
#include "sre/Log.hpp"
#include "sre/Material.hpp"
#include "sre/Mesh.hpp"
#include "sre/RenderPass.hpp"
#include "sre/Renderer.hpp"
#include "sre/SDLRenderer.hpp"
#include "sre/Shader.hpp"
#include "sre/Texture.hpp"
#include "tests/support/clipboard_owner.h"

using namespace sre;

namespace {
// The size of the hidden window, and so of the full read-backs that at() indexes with W as its
// default row length. A test that resizes the window has to set W x H again, since later tests
// compare pixels at fixed places.
constexpr int W = 256, H = 256;

// googletest runs SetUp once before the first test and TearDown after the last, so the tests share
// one renderer, one OpenGL context and one ImGui context. Whatever a test changes there
// (callbacks, window size, pending GL errors, captured images) is still changed in the next one. A
// null renderer means that no context could be made, and skipReason then says why.
class GLEnvironment : public testing::Environment {
 public:
  static SDLRenderer* renderer;
  static std::string skipReason;
  void SetUp() override {
    // Either variable is enough to go on. With neither set, the renderer is not even constructed
    // and the tests skip.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
      skipReason = "no display (DISPLAY is not set): the GL tests need one; CI runs them under xvfb-run";
      return;
    }
    renderer = new SDLRenderer();
    renderer->setWindowSize({W, H});
    try {
      renderer->init()
          .withSdlInitFlags(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS)
          .withWindowFlags(SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI)
          .withVSync(false)
          .build();
      // Without a settings file ImGui neither restores window positions from an earlier run nor
      // writes imgui.ini into the working directory. The line stands after build() because GetIO
      // needs an ImGui context.
      ImGui::GetIO().IniFilename = nullptr;
    } catch (const std::exception& e) {
      // A window that cannot be opened counts as a missing display, not as a failure. The pointer
      // must go back to null, since that is what REQUIRE_GL tests.
      skipReason = std::string("no OpenGL window could be opened: ") + e.what();
      delete renderer;
      renderer = nullptr;
    }
  }
  void TearDown() override {
    // The pointer is null when SetUp gave up; deleting null does nothing, so no check is needed.
    delete renderer;
    renderer = nullptr;
  }
};
SDLRenderer* GLEnvironment::renderer = nullptr;
std::string GLEnvironment::skipReason;
// The variable exists for its initialiser, which registers the environment before main runs the
// tests. googletest takes ownership of the object and deletes it itself.
testing::Environment* const glEnvironment = testing::AddGlobalTestEnvironment(new GLEnvironment);

// A macro and not a function, because GTEST_SKIP returns from the function it stands in, which has
// to be the test itself. The do/while makes it one statement that takes a semicolon.
#define REQUIRE_GL()                                                   \
  do {                                                                 \
    if (GLEnvironment::renderer == nullptr) GTEST_SKIP() << GLEnvironment::skipReason; \
  } while (0)

// With window coordinates one unit is one pixel and y runs up from the bottom, as in the
// read-backs: a line drawn at y = 50.5 is found in row 50.
Camera pixelCamera() {
  Camera c;
  c.setWindowCoordinates();
  return c;
}

// Pixels lie row by row from the bottom: (100, 50) in the window is element 50 * 256 + 100 =
// 12900. For an image of another size its width has to be given, or the wrong row is read.
glm::u8vec4 at(const std::vector<glm::u8vec4>& pixels, int x, int y, int width = W) {
  return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

::testing::AssertionResult near(glm::u8vec4 got, glm::u8vec4 want, int tolerance = 2) {
  for (int i = 0; i < 4; ++i) {
    // Each channel is compared on its own, alpha included. With the default tolerance a wanted 55
    // accepts 53 to 57, which leaves room for rounding in the driver.
    if (std::abs(int(got[i]) - int(want[i])) > tolerance) {
      return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ","
                                           << int(got.a) << ") want (" << int(want.r) << "," << int(want.g) << ","
                                           << int(want.b) << "," << int(want.a) << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

// Collects error messages of the log while alive.
struct LogCollector {
  std::vector<std::string> errors;
  // Member initialisers run before the constructor's body, so this holds the handler that was in
  // place before the collector replaced it.
  LogHandler saved = logHandler;
  LogCollector() {
    // The handler captures this, so the collector must stay where it was built for as long as it
    // is installed. Errors are kept and not passed on; messages of other types still go to the
    // earlier handler.
    logHandler = [this](const char* f, const char* file, int line, LogType t, std::string m) {
      if (t == LogType::Error) errors.push_back(m);
      else saved(f, file, line, t, m);
    };
  }
  ~LogCollector() { logHandler = saved; }
};

// The process id keeps test programs that run at the same time apart. mkdir -p also succeeds on an
// existing directory, so several tests of one process can call this.
std::string tempDir() {
  std::string d = "/tmp/sre_gl_" + std::to_string(::getpid());
  std::string cmd = "mkdir -p " + d;
  EXPECT_EQ(std::system(cmd.c_str()), 0);
  return d;
}

const glm::u8vec4 red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255), white(255, 255, 255, 255),
    black(0, 0, 0, 255), yellow(255, 255, 0, 255);

std::shared_ptr<Texture> quadrantTexture() {
  // Rows bottom-up: red, green / blue, white.
  const uint8_t data[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  // Without filtering each texel fills its quarter of a quad in one flat colour, so a sample
  // inside a quarter can be compared with a pure colour.
  return Texture::create().withRGBAData(data, 2, 2).withFilterSampling(false).withName("quadrants").build();
}
}  // namespace

TEST(GL, HiddenWindowWithCoreContext) {
  REQUIRE_GL();
  const RenderInfo& info = renderInfo();
  // Major and minor version are joined into one number: 3.3 gives 33 and 4.5 gives 45, so this
  // asks for at least OpenGL 3.3.
  EXPECT_GE(info.graphicsAPIVersionMajor * 10 + info.graphicsAPIVersionMinor, 33);
  GLint mask = 0;
  glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
  EXPECT_TRUE(mask & GL_CONTEXT_CORE_PROFILE_BIT);
  EXPECT_TRUE(SDL_GetWindowFlags(GLEnvironment::renderer->getSDLWindow()) & SDL_WINDOW_HIDDEN);
  // The window allows high-DPI drawing, where the drawable can have more pixels than the window
  // has units. The pixel positions in the tests below hold only if the two agree.
  EXPECT_EQ(GLEnvironment::renderer->getDrawableSize(), glm::ivec2(W, H));
  EXPECT_NE(Renderer::instance, nullptr);
  EXPECT_EQ(Renderer::instance->getGlobalUniformBufferSize(), 176 + 32 * 4);
}

TEST(GL, PassClearsAndDrawsLinesAndATexturedQuad) {
  REQUIRE_GL();
  PrimitiveBatch batch;
  // The .5 puts the line through the centres of a pixel row: row 50 spans y from 50 to 51. At a
  // whole number it would lie on the border of two rows, and rounding would choose between them.
  batch.add({{10, 50.5f, 0}, {200, 50.5f, 0}}, Color(1, 0, 0, 1), 1, MeshTopology::Lines);
  batch.add({{10, 70.5f, 0}, {200, 70.5f, 0}}, Color(0, 1, 0, 1), 1, MeshTopology::Lines);
  batch.add({{10.5f, 80, 0}, {10.5f, 100, 0}}, Color(1, 0, 0, 1), 1, MeshTopology::Lines);
  // Three calls give two batches: the third has the colour, size and topology of the first and
  // joins it, although a green line was added in between.
  EXPECT_EQ(batch.batchCount(), 2);
  auto material = Shader::getUnlit()->createMaterial();
  material->setTexture(quadrantTexture());
  auto quad = Mesh::create().withQuad(1).withLocation({150, 150, 0}).withScaling(40).withMaterial(material).build();
  std::vector<glm::u8vec4> pixels;
  {
    auto pass = RenderPass::create().withCamera(pixelCamera()).withClearColor(true, Color(0, 0, 0, 1)).withGUI(false).build();
    batch.draw(pass);
    quad->draw(pass);
    pass.finish();
    EXPECT_EQ(batch.batchStatus(0), 0);
    // Pixels can be read only once the pass is finished; an earlier read throws, as
    // PassMisuseIsAFailedCheck shows.
    pixels = pass.readRawPixels(0, 0, W, H, true);
  }
  ASSERT_EQ(pixels.size(), static_cast<size_t>(W * H));
  EXPECT_TRUE(near(at(pixels, 100, 50), red));
  EXPECT_TRUE(near(at(pixels, 100, 70), green));
  EXPECT_TRUE(near(at(pixels, 10, 90), red));
  EXPECT_TRUE(near(at(pixels, 100, 60), black));
  EXPECT_TRUE(near(at(pixels, 5, 5), black));
  // The quad is centred on (150, 150), so the samples at 120 and 180 lie 30 pixels to either side
  // of the centre, one in each texel. (200, 200) is outside the quad and must show the background.
  EXPECT_TRUE(near(at(pixels, 120, 120), red));
  EXPECT_TRUE(near(at(pixels, 180, 120), green));
  EXPECT_TRUE(near(at(pixels, 120, 180), blue));
  EXPECT_TRUE(near(at(pixels, 180, 180), white));
  EXPECT_TRUE(near(at(pixels, 200, 200), black));

  // A batch that received vertices is rebuilt at the next draw; the others keep their mesh.
  auto redMesh = batch.batchMesh(0), greenMesh = batch.batchMesh(1);
  // This line is green and so goes to batch 1. Batch 0, the red one, received nothing and must
  // still have the same mesh after the draw.
  batch.add({{10, 30.5f, 0}, {200, 30.5f, 0}}, Color(0, 1, 0, 1), 1, MeshTopology::Lines);
  {
    auto pass = RenderPass::create().withCamera(pixelCamera()).withGUI(false).build();
    batch.draw(pass);
    pass.finish();
    pixels = pass.readRawPixels(0, 0, W, H, true);
  }
  EXPECT_EQ(batch.batchMesh(0), redMesh);
  EXPECT_NE(batch.batchMesh(1), greenMesh);
  EXPECT_TRUE(near(at(pixels, 100, 30), green));
  EXPECT_TRUE(near(at(pixels, 100, 70), green));
}

TEST(GL, ClearColourGoesThroughSrgb) {
  REQUIRE_GL();
  std::vector<glm::u8vec4> pixels;
  {
    auto pass = RenderPass::create().withClearColor(true, Color(0.5f, 0.5f, 0.5f, 1)).withGUI(false).build();
    pass.finish();
    pixels = pass.readRawPixels(0, 0, W, H, true);
  }
  GLint encoding = GL_LINEAR;
  // The query below works on the bound framebuffer, and GL_BACK_LEFT names a buffer of the default
  // framebuffer only, so that one has to be bound first.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING,
                                        &encoding);
  // Takes away an error the query may have raised, because MultisampledFramebufferResolves
  // requires that no earlier test left one. If the query failed, encoding still holds GL_LINEAR.
  glGetError();
  // The clear colour is made linear; an sRGB framebuffer encodes it back to 0.5 (128),
  // a linear one keeps 0.214 (55).
  int expected = encoding == GL_SRGB ? 128 : 55;
  EXPECT_TRUE(near(at(pixels, 10, 10), glm::u8vec4(expected, expected, expected, 255))) << "encoding " << encoding;
}

TEST(GL, ImGuiWindowInTheSamePass) {
  REQUIRE_GL();
  std::vector<glm::u8vec4> pixels;
  {
    auto pass = RenderPass::create().withClearColor(true, Color(1, 1, 0, 1)).withGUI(true).build();
    // Position and size apply to the next Begin, so they have to be set before it. They fix the
    // window to the top left 120 x 120 pixels, whatever ImGui would choose itself.
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(120, 120));
    ImGui::Begin("sre test window");
    ImGui::Text("hello");
    ImGui::End();
    pass.finish();
    pixels = pass.readRawPixels(0, 0, W, H, true);
  }
  EXPECT_TRUE(near(at(pixels, 200, 30), yellow));
  // The window covers the top 120 rows, which are rows 136 to 255 of the bottom-up read-back. Row
  // 256 - 60 = 196 therefore lies in its middle.
  glm::u8vec4 inside = at(pixels, 60, H - 60);  // ImGui's y runs down
  // The wide tolerance asks for a clear difference from the yellow background, so a slight tint
  // does not pass for a drawn window.
  EXPECT_FALSE(near(inside, yellow, 30)) << "the ImGui window was not drawn";
}

// Two taps of Return and a double click that all arrive before one frame
// reach the interface as they happened: Return held in the first frame and
// the third, free in the second and the fourth; two clicks.
TEST(GL, TapsWithinOneFrameReachTheInterfaceOneChangeAFrame) {
  REQUIRE_GL();
  SDLRenderer& r = *GLEnvironment::renderer;
  auto keyEvent = [](Uint32 type) {
    SDL_Event e;
    // SDL_Event is a union, and the fields not set below would otherwise hold whatever was on the
    // stack.
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = SDL_SCANCODE_RETURN;
    e.key.keysym.sym = SDLK_RETURN;
    return e;
  };
  auto buttonEvent = [](Uint32 type) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = 10;
    e.button.y = 10;
    return e;
  };
  // Pumping first brings the events the system still holds into SDL's queue, so the flush removes
  // those too. What remains for the frames is just what the test pushes.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP, SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e = keyEvent(type);
    SDL_PushEvent(&e);
  }
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e = buttonEvent(type);
    SDL_PushEvent(&e);
  }
  std::vector<bool> returnHeld;
  int clicks = 0;
  // The queue holds eight changes, four of the key and four of the button, so eight frames are
  // enough even if each frame takes a single one.
  for (int frame = 0; frame < 8; ++frame) {
    r.getAndProcessEvents();
    auto pass = RenderPass::create().withGUI(true).build();
    // The state is read between build() and finish(), while the ImGui frame is open and shows the
    // input this frame was given.
    returnHeld.push_back(ImGui::GetIO().KeysDown[SDL_SCANCODE_RETURN]);
    // IsMouseClicked is true in the frame where the button goes down and not while it stays held,
    // so the sum counts presses and not frames.
    clicks += ImGui::IsMouseClicked(ImGuiMouseButton_Left) ? 1 : 0;
    pass.finish();
  }
  EXPECT_EQ(returnHeld, (std::vector<bool>{true, false, true, false, false, false, false, false}));
  EXPECT_EQ(clicks, 2);
}

// The pointer leaves a window of the interface and presses at once on the
// map: the interface follows the pointer of the events the program takes
// (not the system's, which can lag), and the press reaches the program in
// the frame after the move, when the interface knows the pointer is no
// longer over its window.
TEST(GL, APressJustAfterThePointerLeftAWindowReachesTheProgram) {
  REQUIRE_GL();
  SDLRenderer& r = *GLEnvironment::renderer;
  auto mouse = [](Uint32 type, int x, int y) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    // Motion and button events keep their position in different members of the union, so each kind
    // has to fill its own.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  };
  int presses = 0;
  // The callback set next refers to the local counter, so the earlier one must be back before the
  // test returns; the renderer outlives it.
  const auto saved = r.mouseEventCallback;
  r.mouseEventCallback = [&presses](SDL_Event& e) { presses += e.type == SDL_MOUSEBUTTONDOWN ? 1 : 0; };
  // One turn of a program's loop: take the events, open the pass and show a window over the top
  // left 100 x 100 pixels, so that (50, 50) is over it and (200, 200) is not. It returns the
  // pointer position ImGui used in that frame.
  auto frame = [&r] {
    r.getAndProcessEvents();
    auto pass = RenderPass::create().withGUI(true).build();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(100, 100));
    ImGui::Begin("sre pointer window");
    ImGui::End();
    const ImVec2 pointer = ImGui::GetIO().MousePos;
    pass.finish();
    return pointer;
  };
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  mouse(SDL_MOUSEMOTION, 50, 50);
  // ImGui decides what the pointer is over from the windows of the frame before, so the window has
  // to be shown for a few frames before WantCaptureMouse can be relied on.
  for (int i = 0; i < 3; ++i) frame();
  const ImVec2 over = frame();
  EXPECT_EQ(over.x, 50.0f);
  EXPECT_EQ(over.y, 50.0f);
  EXPECT_TRUE(ImGui::GetIO().WantCaptureMouse) << "the pointer rests over the interface's window";
  // Move, press and release are all queued before the next frame. If they were handled in one go,
  // the press would be judged while the interface still believed the pointer to be over its
  // window.
  mouse(SDL_MOUSEMOTION, 200, 200);
  mouse(SDL_MOUSEBUTTONDOWN, 200, 200);
  mouse(SDL_MOUSEBUTTONUP, 200, 200);
  for (int i = 0; i < 4; ++i) frame();
  r.mouseEventCallback = saved;
  // Exactly one: the press was neither kept by the interface nor delivered twice while it waited
  // for its frame.
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(ImGui::GetIO().WantCaptureMouse);
}

// A shader that was current when it went away leaves no deleted program
// bound, so the ImGui renderer, which restores the program it found, binds
// no stale name.
TEST(GL, ImGuiPassAfterACurrentShaderWasDeletedLeavesNoError) {
  REQUIRE_GL();
  // glGetError hands out one recorded error at a time, so it is called until none is left. The
  // check at the end then speaks of this test alone.
  while (glGetError() != GL_NO_ERROR) {
  }
  {
    // A specialised shader is built (and bound) for the material and goes with it.
    auto material = Shader::getUnlit()->createMaterial({{"S_VERTEX_COLOR", "1"}, {"S_TWO_SIDED", "1"}});
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    // The case needs the derived shader to be current when it is destroyed; otherwise the check
    // after the block would prove nothing.
    ASSERT_EQ(static_cast<GLuint>(current), material->getShader()->getProgramId());
  }
  // Starts at -1, so a query that wrote nothing could not pass for the expected 0.
  GLint current = -1;
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  EXPECT_EQ(current, 0);
  {
    auto pass = RenderPass::create().withClearColor(true, Color(0, 0, 1, 1)).withGUI(true).build();
    ImGui::Begin("after a deleted shader");
    ImGui::Text("no error");
    ImGui::End();
    pass.finish();
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A played window size beyond what the display shows (a recording from a larger display,
// or a file written by hand) is kept within the display and what the context can draw,
// and never below a pixel: an X server refuses a side beyond 16 bits, and a driver may
// fail on a framebuffer of a billion pixels. A size within them is taken as it is.
TEST(GL, APlayedWindowSizeStaysWithinTheDisplayAndTheContext) {
  REQUIRE_GL();
  SDLRenderer& r = *GLEnvironment::renderer;
  SDL_Rect display;
  ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(r.getSDLWindow()), &display), 0) << SDL_GetError();
  GLint viewport[2] = {0, 0}, texture = 0, renderbuffer = 0;
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
  // The expected limit is the smallest of the display side, the viewport side and the texture and
  // renderbuffer sizes, because a frame has to fit all of them.
  const int widest = std::min({display.w, viewport[0], texture, renderbuffer});
  const int highest = std::min({display.h, viewport[1], texture, renderbuffer});
  struct Case {
    int w, h;
  };
  // On a 1280 x 1024 display with larger context limits, 65536 x 10 becomes 1280 x 10, 32768 x
  // 32768 becomes 1280 x 1024, 300 x 200 stays, and 0 x -5 becomes 1 x 1. Width and height are
  // limited separately, without keeping their ratio.
  const Case cases[] = {{65536, 10}, {32768, 32768}, {300, 200}, {0, -5}};
  const std::string file = tempDir() + "/resize.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    {
      // The block closes the stream, so the whole file is on disk before the recorder opens it.
      std::ofstream out(file);
      out << "0\n1 512 0 1 6 0 0 0 " << c.w << " " << c.h << " #window event (size changed)\n";
    }
    bool recording = false, playing = true;
    std::string error;
    ASSERT_TRUE(r.setupEventRecorder(recording, playing, file, error)) << error;
    r.startPlayingEvents();
    // The bound of three rounds makes a playback that does not end fail the next check instead of
    // hanging the test program.
    for (int i = 0; i < 3 && r.playingEvents(); ++i) r.getAndProcessEvents();
    EXPECT_FALSE(r.playingEvents());
    const glm::ivec2 size = r.getWindowSize();
    EXPECT_EQ(size, glm::ivec2(std::clamp(c.w, 1, widest), std::clamp(c.h, 1, highest)));
  }
  // The window belongs to the tests that follow as well, and they read back W x H pixels.
  r.setWindowSize({W, H});
  EXPECT_EQ(r.getWindowSize(), glm::ivec2(W, H));
}

// Events played into a hidden window: its frames follow one another without waiting, and the
// interface's clock advances by one frame period in each; once the file is played, the loop
// waits between frames again.
TEST(GL, PlaybackIntoAHiddenWindowRunsItsFramesWithoutWaiting) {
  REQUIRE_GL();
  SDLRenderer& r = *GLEnvironment::renderer;
  const std::string file = tempDir() + "/idle.txt";
  {
    std::ofstream out(file);
    out << "0\n";
    for (int f = 0; f < 20; ++f) out << f << " #no event\n";
  }
  bool recording = false, playing = true;
  std::string error;
  ASSERT_TRUE(r.setupEventRecorder(recording, playing, file, error)) << error;
  r.startPlayingEvents();
  uint64_t now = 0;
  // A clock made for the test: each reading moves it on by 1000 ns and each pretended sleep by 20
  // ms. The loop sees time pass, but the test does not depend on the speed of the machine.
  r.clockNanos = [&] { return now += 1000; };
  int sleeps = 0, sleepsWhilePlaying = 0, frames = 0;
  r.sleepMillis = [&](uint32_t) {
    ++sleeps;
    now += 20000000ull;
    // The third sleep ends the loop. The test can thus finish only if the loop does wait again
    // once playback is over.
    if (sleeps == 3) r.stopEventLoop();
  };
  std::vector<float> clock;
  r.frameUpdateCallback = [&](float) {
    ++frames;
    // Counts the frames that run during playback after a sleep has already happened; a single wait
    // between played frames makes it non-zero.
    if (r.playingEvents() && sleeps > 0) ++sleepsWhilePlaying;
  };
  r.frameRenderCallback = [&] {
    RenderPass pass = RenderPass::create().withCamera(pixelCamera()).withGUI(true).build();
    // Frames after the end of the file follow the clock and its sleeps, so only those of the
    // playback are collected for the check of the fixed frame period.
    if (r.playingEvents()) clock.push_back(ImGui::GetIO().DeltaTime);
    pass.finish();
  };
  r.startEventLoop();
  // The callbacks capture locals of this test by reference and must not stay in the shared
  // renderer. The clock and the sleep get working real-time versions, since a loop started later
  // would need them.
  r.frameUpdateCallback = [](float) {};
  r.frameRenderCallback = [] {};
  r.clockNanos = [] {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
  };
  r.sleepMillis = [](uint32_t ms) { SDL_Delay(ms); };
  EXPECT_FALSE(r.playingEvents());
  EXPECT_GE(frames, 20);
  EXPECT_EQ(sleepsWhilePlaying, 0);
  // The loop over clock would pass without checking anything if no frame had been recorded.
  ASSERT_FALSE(clock.empty());
  for (float dt : clock) EXPECT_FLOAT_EQ(dt, r.getTimePerFrame());
}

TEST(GL, MultisampledFramebufferResolves) {
  REQUIRE_GL();
  // No pass of the tests before this one left an error behind.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  LogCollector log;
  const int S = 64;
  GLuint msTexture = 0;
  glGenTextures(1, &msTexture);
  glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, msTexture);
  // The fixed sample locations (GL_TRUE) are needed because OpenGL calls a framebuffer that mixes
  // a multisampled texture with renderbuffers incomplete without them.
  glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, 4, GL_RGBA8, S, S, GL_TRUE);
  glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
  auto ms = Framebuffer::create().withMultisampledColorTexture(msTexture, S, S).build();
  EXPECT_EQ(ms->getName(), "Framebuffer");
  EXPECT_NE(ms->getRenderBufferId(), 0u);
  GLint samples = 0;
  glBindRenderbuffer(GL_RENDERBUFFER, ms->getRenderBufferId());
  glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &samples);
  // The renderbuffer has to take over the 4 samples of the texture, as the attachments of one
  // framebuffer must agree in their sample count.
  EXPECT_EQ(samples, 4);
  auto target = Framebuffer::create().withSize({S, S}).build();
  // Both renderbuffers of a framebuffer without textures are kept, none is leaked.
  EXPECT_NE(target->getColorRenderBufferId(), 0u);
  EXPECT_NE(target->getRenderBufferId(), 0u);
  EXPECT_NE(target->getColorRenderBufferId(), target->getRenderBufferId());
  EXPECT_TRUE(glIsRenderbuffer(target->getColorRenderBufferId()));
  EXPECT_TRUE(glIsRenderbuffer(target->getRenderBufferId()));
  PrimitiveBatch batch;
  batch.add({{0, 20.5f, 0}, {64, 20.5f, 0}}, Color(1, 0, 0, 1), 1, MeshTopology::Lines);
  {
    auto pass = RenderPass::create()
                    .withCamera(pixelCamera())
                    .withFramebuffer(ms)
                    .withClearColor(true, Color(0, 1, 0, 1))
                    .withGUI(false)
                    .build();
    batch.draw(pass);
    pass.finish();
    // The frame size comes from the framebuffer drawn to, 64 x 64, and not from the window's 256 x
    // 256.
    EXPECT_EQ(pass.frameSize(), glm::vec2(S, S));
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, ms->getFrameBufferObjectId());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target->getFrameBufferObjectId());
  // The blit from a multisampled to a single-sampled framebuffer averages the samples. OpenGL
  // requires equal rectangles for it, so source and destination are both S x S.
  glBlitFramebuffer(0, 0, S, S, 0, 0, S, S, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // glReadPixels cannot read a multisampled framebuffer, so the resolved copy is bound for
  // reading.
  glBindFramebuffer(GL_FRAMEBUFFER, target->getFrameBufferObjectId());
  std::vector<glm::u8vec4> pixels(S * S);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, S, S, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  EXPECT_TRUE(near(at(pixels, 5, 5, S), green));
  EXPECT_TRUE(near(at(pixels, 30, 20, S), red));
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
  // The names are copied now because target is null after the reset; glIsRenderbuffer can then
  // tell that the framebuffer deleted both.
  GLuint colorRb = target->getColorRenderBufferId(), depthRb = target->getRenderBufferId();
  target.reset();
  EXPECT_FALSE(glIsRenderbuffer(colorRb));
  EXPECT_FALSE(glIsRenderbuffer(depthRb));
  ms.reset();
  // The test generated this texture itself and deletes it, after the framebuffer that used it is
  // gone.
  glDeleteTextures(1, &msTexture);
}

TEST(GL, CapturedFramesAreWrittenAsPng) {
  REQUIRE_GL();
  SDLRenderer* r = GLEnvironment::renderer;
  std::string dir = tempDir();
  // Captures add up in the shared renderer, so the test counts from what is already there and
  // checks the files numbered before + 1 and before + 2.
  int before = r->numCapturedImages();
  PrimitiveBatch batch;
  batch.add({{0, 10.5f, 0}, {256, 10.5f, 0}}, Color(0, 1, 0, 1), 1, MeshTopology::Lines);
  for (int i = 0; i < 2; ++i) {
    auto pass = RenderPass::create().withCamera(pixelCamera()).withClearColor(true, Color(1, 0, 0, 1)).withGUI(false).build();
    batch.draw(pass);
    pass.finish();
    r->captureFrame(&pass, true);
  }
  ASSERT_EQ(r->numCapturedImages(), before + 2);
  std::string prefix = dir + "/shot_";
  testing::internal::CaptureStdout();
  r->writeCapturedImages(prefix);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Writing images to filesystem...\n");
  for (int i = before + 1; i <= before + 2; ++i) {
    std::string file = prefix + std::to_string(i) + ".png";
    int w = 0, h = 0, n = 0;
    // stb_image keeps this setting globally, and texture loading uses a flip. Reset here, row 0 in
    // memory is the top row of the PNG.
    stbi_set_flip_vertically_on_load(0);
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr) << file;
    EXPECT_EQ(w, W);
    EXPECT_EQ(h, H);
    auto px = [&](int x, int y) {
      const unsigned char* p = data + (static_cast<size_t>(y) * W + static_cast<size_t>(x)) * 4;
      return glm::u8vec4(p[0], p[1], p[2], p[3]);
    };
    EXPECT_TRUE(near(px(5, 0), red));            // first row: the top of the window
    // The line was drawn in row 10 from the bottom, which is row 256 - 1 - 10 = 245 from the top
    // of the file.
    EXPECT_TRUE(near(px(100, H - 1 - 10), green));  // the line near the bottom
    stbi_image_free(data);
    std::remove(file.c_str());
  }
  // A capture that cannot be written is reported, not skipped in silence.
  LogCollector log;
  testing::internal::CaptureStdout();
  r->writeCapturedImages("/nonexistent_dir/shot_");
  testing::internal::GetCapturedStdout();
  // One error for each image held, not just one for the call. The images written above are still
  // counted, so writing does not empty the list.
  ASSERT_EQ(log.errors.size(), static_cast<size_t>(r->numCapturedImages()));
  EXPECT_NE(log.errors[0].find("/nonexistent_dir/shot_1.png"), std::string::npos) << log.errors[0];
}

TEST(GL, OddWidthRgbPngUploadsWithoutSkew) {
  REQUIRE_GL();
  // A row of 33 RGB pixels takes 99 bytes, not a multiple of 4. With OpenGL's default unpack
  // alignment the upload would expect 100 bytes a row, and every row would shift a byte further
  // than the one before.
  const int w = 33, h = 17;
  std::vector<uint8_t> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 3];
      // The factors keep the values within a byte (at most 32 * 7 = 224, 16 * 13 = 208 and 48 * 3
      // = 144), so nothing wraps and a shifted row or column shows up as a mismatch.
      p[0] = static_cast<uint8_t>(x * 7);
      p[1] = static_cast<uint8_t>(y * 13);
      p[2] = static_cast<uint8_t>((x + y) * 3);
    }
  std::string file = tempDir() + "/odd.png";
  stbi_flip_vertically_on_write(0);
  ASSERT_NE(stbi_write_png(file.c_str(), w, h, 3, rgb.data(), w * 3), 0);
  // Unfiltered and in linear colour space, so that the bytes read back can be compared exactly
  // with those written.
  auto tex = Texture::create()
                 .withFile(file)
                 .withFilterSampling(false)
                 .withSamplerColorspace(Texture::SamplerColorspace::Linear)
                 .build();
  EXPECT_EQ(tex->getWidth(), w);
  EXPECT_EQ(tex->getHeight(), h);
  EXPECT_FALSE(tex->isTransparent());
  EXPECT_TRUE(tex->isValid());
  auto raw = tex->getRawImage();
  ASSERT_EQ(raw.size(), static_cast<size_t>(w) * h * 4);
  // Mismatches are counted and checked once, because a skewed image would otherwise report
  // hundreds of failures.
  int mismatches = 0;
  for (int r = 0; r < h; ++r) {
    int imageRow = h - 1 - r;  // loaded with a vertical flip; read back bottom-up
    for (int x = 0; x < w; ++x) {
      const uint8_t* src = &rgb[(static_cast<size_t>(imageRow) * w + static_cast<size_t>(x)) * 3];
      const uint8_t* got = &raw[(static_cast<size_t>(r) * w + static_cast<size_t>(x)) * 4];
      if (got[0] != src[0] || got[1] != src[1] || got[2] != src[2] || got[3] != 255) ++mismatches;
    }
  }
  EXPECT_EQ(mismatches, 0);
  std::remove(file.c_str());
}

TEST(GL, MissingImageFileGivesAnInvalidTexture) {
  REQUIRE_GL();
  LogCollector log;
  // A file that cannot be opened does not throw: build() returns a texture of size 0 that says it
  // is invalid, and logs one error.
  auto tex = Texture::create().withFile("/nonexistent_dir/none.png").build();
  EXPECT_EQ(tex->getWidth(), 0);
  EXPECT_EQ(tex->getHeight(), 0);
  EXPECT_FALSE(tex->isValid());
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_EQ(log.errors[0], "Cannot load texture from file '/nonexistent_dir/none.png'. Unable to open file.");
}

TEST(GL, TextureBuilderRules) {
  REQUIRE_GL();
  auto white = Texture::getWhiteTexture();
  EXPECT_EQ(white, Texture::getWhiteTexture());
  EXPECT_EQ(white->getName(), "SRE Default White");
  EXPECT_EQ(white->getDataSize(), 16);
  // Six times the 16 bytes of the white texture, one share for each face of the cube.
  EXPECT_EQ(Texture::getDefaultCubemapTexture()->getDataSize(), 96);
  auto empty = Texture::create().withRGBAData(nullptr, 256, 256).build();
  EXPECT_EQ(empty->getWidth(), 256);
  int bytes = Renderer::instance->currentStats().textureBytes;
  {
    auto t = Texture::create().withRGBAData(nullptr, 100, 50).withGenerateMipmaps(true).build();
    // 100 * 50 pixels of 4 bytes are 20000 bytes; the mipmaps add a third, 26666.67 in all, cut to
    // a whole number. Leaving the block must take the same amount off again.
    EXPECT_EQ(Renderer::instance->currentStats().textureBytes, bytes + 26666);
  }
  EXPECT_EQ(Renderer::instance->currentStats().textureBytes, bytes);
  testing::internal::CaptureStderr();
  EXPECT_THROW(Texture::create().build(), std::runtime_error);
  auto builder = Texture::create();
  builder.withWhiteData();
  builder.build();
  // A texture builder serves for one build and throws at the second, unlike a mesh builder, which
  // gives an empty mesh (see MeshOnTheGpu).
  EXPECT_THROW(builder.build(), std::runtime_error);
  testing::internal::GetCapturedStderr();
}

TEST(GL, BuiltInShadersAndMaterials) {
  REQUIRE_GL();
  auto unlit = Shader::getUnlit();
  ASSERT_NE(unlit, nullptr);
  EXPECT_EQ(unlit, Shader::getUnlit());
  auto alpha = Shader::getUnlitWithAlpha();
  ASSERT_NE(alpha, nullptr);
  EXPECT_NE(alpha, unlit);
  EXPECT_EQ(alpha->getBlend(), BlendType::AlphaBlending);
  for (auto getter : {&Shader::getUnlitSprite, &Shader::getStandardPBR, &Shader::getStandardBlinnPhong,
                      &Shader::getStandardPhong, &Shader::getStandardParticles, &Shader::getSkybox,
                      &Shader::getSkyboxProcedural, &Shader::getShadow, &Shader::getBlit}) {
    EXPECT_NE(getter(), nullptr);
  }
  EXPECT_EQ(Shader::getShadow()->getColorWrite(), glm::bvec4(false));
  EXPECT_NE(unlit->uniformLocationModel, -1);
  EXPECT_EQ(unlit->getAttibuteType("position").first, GL_FLOAT_VEC3);

  auto material = unlit->createMaterial();
  EXPECT_NEAR(material->getColor().r, 1.0f, 1e-6f);
  EXPECT_EQ(material->getColor().a, 1.0f);
  EXPECT_EQ(material->getTexture(), Texture::getWhiteTexture());
  material->setColor(Color(0.5f, 0.5f, 0.5f, 1));
  Uniform colorUniform = unlit->getUniform("color");
  // The colour is stored linear, as the shader uses it: sRGB 0.5 becomes about 0.214. getColor
  // converts back and gives 0.5 again.
  EXPECT_NEAR(material->getUniformSet().vectorValues.at(colorUniform.id).x, 0.214f, 1e-3f);
  EXPECT_NEAR(material->getColor().r, 0.5f, 1e-4f);
  EXPECT_EQ(unlit->getUniform("nope").id, -1);
  // Specialisations: equal constants share one derived shader, "S_TWO_SIDED" turns culling off.
  auto a = unlit->createMaterial({{"S_TWO_SIDED", "0"}});
  auto b = unlit->createMaterial({{"S_TWO_SIDED", "0"}});
  auto c = unlit->createMaterial({{"S_VERTEX_COLOR", "1"}});
  EXPECT_EQ(a->getShader(), b->getShader());
  EXPECT_NE(a->getShader(), c->getShader());
  // The constant was given as "0" and culling is off all the same: its presence counts here, not
  // its value.
  EXPECT_EQ(a->getShader()->getCullFace(), CullFace::None);
  EXPECT_EQ(c->getShader()->getAttibuteType("vertex_color").first, GL_FLOAT_VEC4);
  auto names = unlit->getAllSpecializationConstants();
  EXPECT_TRUE(names.count("S_VERTEX_COLOR"));
}

TEST(GL, MeshOnTheGpu) {
  REQUIRE_GL();
  LogCollector log;
  auto mesh = Mesh::create()
                  .withPositions({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}})
                  .withNormals({{0, 0, 1}})
                  .withUVs({{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}})
                  .withRotation({90, 0, 0})
                  .build();
  EXPECT_EQ(mesh->getVertexCount(), 3);
  // Three attributes of 16 bytes each: the normal and the position have three floats but take the
  // room of four. Packed tightly they would need 12 + 12 + 16 = 40.
  EXPECT_EQ(mesh->getBytesPerVertex(), 48);
  EXPECT_EQ(mesh->getType("position"), std::make_pair(GL_FLOAT, 3));
  EXPECT_EQ(mesh->getType("missing"), std::make_pair(-1, -1));
  EXPECT_EQ(mesh->getAttributeNames(), (std::vector<std::string>{"normal", "position", "uv"}));
  EXPECT_NEAR(mesh->getRotation().x, 1.5707963f, 1e-6f);
  EXPECT_EQ(mesh->getName(), "Unnamed Mesh");
  EXPECT_EQ(mesh->getBoundsMinMax()[1], glm::vec3(1, 1, 0));
  uint16_t id = mesh->getMeshId();
  Mesh* raw = mesh.get();
  // update() changes the mesh in place: the same object comes back with a new id and new bounds.
  // The unknown attribute is logged and left out, while the positions given with it are still
  // applied.
  auto same = mesh->update().withPositions({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}).withAttribute("newname", std::vector<float>{1}).build();
  EXPECT_EQ(same.get(), raw);
  EXPECT_NE(mesh->getMeshId(), id);
  EXPECT_EQ(mesh->getBoundsMinMax()[1], glm::vec3(2, 2, 0));
  EXPECT_NEAR(mesh->getRotation().x, 0.0f, 1e-6f);  // the update's builder is fresh
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_EQ(log.errors[0], "Cannot change mesh structure. newname dis not exist in the original mesh as a float.");
  int count = Renderer::instance->currentStats().meshCount;
  // mesh and same share one object, so both have to let go before the count falls, and it falls by
  // one.
  mesh.reset();
  same.reset();
  EXPECT_EQ(Renderer::instance->currentStats().meshCount, count - 1);
  // A builder built twice: the second mesh has nothing.
  auto builder = Mesh::create().withCube(1);
  auto first = builder.build();
  auto second = builder.build();
  // Four vertices for each of the six faces; corners are not shared between faces.
  EXPECT_EQ(first->getVertexCount(), 24);
  EXPECT_EQ(second->getVertexCount(), 0);
  EXPECT_EQ(second->getIndexSets(), 0);
}

TEST(GL, PassMisuseIsAFailedCheck) {
  REQUIRE_GL();
  auto pass = RenderPass::create().withGUI(false).build();
  testing::internal::CaptureStderr();
  // The pass is not finished yet, so the read fails its check and throws. The pass stays usable:
  // finish() and the read at the end of the test still work.
  EXPECT_THROW(pass.readRawPixels(0, 0, 1, 1, true), std::runtime_error);
  pass.finish();
  auto mesh = Mesh::create().withQuad(1).build();
  EXPECT_THROW(pass.draw(mesh, glm::mat4(1), Shader::getUnlit()->createMaterial()), std::runtime_error);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("assertion `mIsFinished' failed"), std::string::npos) << err;
  EXPECT_NE(err.find("RenderPass is finished. Can no longer be modified."), std::string::npos) << err;
  EXPECT_EQ(pass.readRawPixels(0, 0, 2, 2, true).size(), 4u);
}

// The clipboard of another program: its text arrives whole and exact whether the owner hands
// it over at once or in increments (4,510 bytes in pieces of 1,000, as Tk hands a text over
// 4,000 bytes: SDL's read alone gives nothing there); an owner that never answers is
// reported, not taken for an empty clipboard; and the window's own text comes back as put.
TEST(GL, TheClipboardOfAnotherProgramIsReadWholeOrReportedUnread) {
  REQUIRE_GL();
  std::string text;
  for (int k = 0; k < 110; ++k) {
    char head[16];
    std::snprintf(head, sizeof head, "QP%03d ", k);
    text += head + std::string(32, 'x') + (k == 57 ? "\xC2\xB0\n" : "xx\n");
  }
  ASSERT_EQ(text.size(), 4510u);
  using nuvek_test::ClipboardOwner;
  for (const ClipboardOwner::Answer answer : {ClipboardOwner::Answer::Whole, ClipboardOwner::Answer::InIncrements}) {
    SCOPED_TRACE(answer == ClipboardOwner::Answer::Whole ? "handed over at once" : "handed over in increments");
    ClipboardOwner owner(text, answer);
    ASSERT_TRUE(owner.Owns());
    std::string got;
    EXPECT_TRUE(GLEnvironment::renderer->getClipboardText(got));
    EXPECT_EQ(got, text);
    EXPECT_TRUE(owner.Handed(1));
  }
  {
    ClipboardOwner silent("never handed over", ClipboardOwner::Answer::Never);
    ASSERT_TRUE(silent.Owns());
    // Filled beforehand to show that a failed read empties the string, so a caller cannot mistake
    // old content for the clipboard's.
    std::string got = "left from before";
    EXPECT_FALSE(GLEnvironment::renderer->getClipboardText(got));
    EXPECT_EQ(got, "");
  }
  ASSERT_EQ(SDL_SetClipboardText("the window's own"), 0);
  std::string own;
  EXPECT_TRUE(GLEnvironment::renderer->getClipboardText(own));
  EXPECT_EQ(own, "the window's own");
}

// The macro ends with this file: the test programs compile several files as one unit.
#undef REQUIRE_GL
