// The events file (15.103), recording and playback without a window, the paced loop and the
// minimal-rendering rules (15.101), input bookkeeping (15.102), and the init failure path.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "sre/Log.hpp"
#include "sre/SDLRenderer.hpp"

using namespace sre;

namespace {
SDL_Event zero() {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  return e;
}
SDL_Event key(uint32_t type, int32_t sym) {
  SDL_Event e = zero();
  e.type = type;
  e.key.timestamp = 1234;
  e.key.windowID = 2;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = SDL_SCANCODE_A;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = 0x1001;
  return e;
}
SDL_Event motion(int x, int y) {
  SDL_Event e = zero();
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = 2;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = -3;
  e.motion.yrel = 4;
  return e;
}
SDL_Event button(uint32_t type, int x, int y) {
  SDL_Event e = zero();
  e.type = type;
  e.button.windowID = 2;
  e.button.button = 1;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? 1 : 0;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  return e;
}

std::string tempName(const char* stem) {
  static int n = 0;
  return std::string("/tmp/sre_test_") + std::to_string(::getpid()) + "_" + stem + "_" + std::to_string(n++) + ".txt";
}

std::string readFile(const std::string& name) {
  std::ifstream in(name);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// SDL's event queue without video: enough for pushing and polling events.
class EventsFixture : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  void TearDown() override { SDL_Quit(); }
};

TEST(EventFile, RoundTripEveryType) {
  std::vector<SDL_Event> events;
  SDL_Event q = zero();
  q.type = SDL_QUIT;
  q.quit.timestamp = 77;
  events.push_back(q);
  SDL_Event w = zero();
  w.type = SDL_WINDOWEVENT;
  w.window.timestamp = 5;
  w.window.windowID = 2;
  w.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  w.window.data1 = 640;
  w.window.data2 = -480;
  events.push_back(w);
  events.push_back(key(SDL_KEYDOWN, 'a'));
  events.push_back(key(SDL_KEYUP, SDLK_F5));
  events.push_back(key(SDL_KEYDOWN, 0x4000000A));  // low byte is a line feed
  events.push_back(key(SDL_KEYDOWN, 0x40000000 | 0x7F));
  SDL_Event t = zero();
  t.type = SDL_TEXTINPUT;
  t.text.windowID = 2;
  std::strcpy(t.text.text, "a\"b\\c\n\x01");
  events.push_back(t);
  events.push_back(motion(150, 160));
  events.push_back(button(SDL_MOUSEBUTTONDOWN, 151, 161));
  events.push_back(button(SDL_MOUSEBUTTONUP, 152, 162));
  SDL_Event wh = zero();
  wh.type = SDL_MOUSEWHEEL;
  wh.wheel.windowID = 2;
  wh.wheel.which = 0;
  wh.wheel.x = -1;
  wh.wheel.y = 3;
  wh.wheel.direction = 1;
  events.push_back(wh);
  for (uint32_t type : {SDL_FINGERDOWN, SDL_FINGERUP, SDL_FINGERMOTION}) {
    SDL_Event f = zero();
    f.type = type;
    f.tfinger.touchId = -5;
    f.tfinger.fingerId = 123456789012LL;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.5f;
    f.tfinger.dx = -0.125f;
    f.tfinger.dy = 0.0625f;
    f.tfinger.pressure = 1;
    events.push_back(f);
  }
  for (const SDL_Event& e : events) {
    std::string line = eventfile::formatEvent(17, e);
    SCOPED_TRACE(line);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(line.find('\r'), std::string::npos);
    for (char c : line) EXPECT_GE(static_cast<unsigned char>(c), 0x20);
    SDL_Event back;
    int frame = 0;
    std::string error;
    ASSERT_TRUE(eventfile::parseEvent(line, back, frame, error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(frame, 17);
    EXPECT_EQ(back.type, e.type);
    switch (e.type) {
      case SDL_QUIT: EXPECT_EQ(back.quit.timestamp, 77u); break;
      case SDL_WINDOWEVENT:
        EXPECT_EQ(back.window.event, e.window.event);
        EXPECT_EQ(back.window.data1, 640);
        EXPECT_EQ(back.window.data2, -480);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        EXPECT_EQ(back.key.keysym.sym, e.key.keysym.sym);
        EXPECT_EQ(back.key.keysym.scancode, e.key.keysym.scancode);
        EXPECT_EQ(back.key.keysym.mod, e.key.keysym.mod);
        EXPECT_EQ(back.key.state, e.key.state);
        EXPECT_EQ(back.key.timestamp, 1234u);
        break;
      case SDL_TEXTINPUT: EXPECT_STREQ(back.text.text, e.text.text); break;
      case SDL_MOUSEMOTION:
        EXPECT_EQ(back.motion.x, 150);
        EXPECT_EQ(back.motion.yrel, 4);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        EXPECT_EQ(back.button.x, e.button.x);
        EXPECT_EQ(back.button.state, e.button.state);
        EXPECT_EQ(back.button.clicks, 1);
        break;
      case SDL_MOUSEWHEEL:
        EXPECT_EQ(back.wheel.x, -1);
        EXPECT_EQ(back.wheel.y, 3);
        EXPECT_EQ(back.wheel.direction, 1u);
        break;
      default:
        EXPECT_EQ(back.tfinger.touchId, -5);
        EXPECT_EQ(back.tfinger.fingerId, 123456789012LL);
        EXPECT_FLOAT_EQ(back.tfinger.dx, -0.125f);
        EXPECT_FLOAT_EQ(back.tfinger.pressure, 1.0f);
        break;
    }
  }
}

TEST(EventFile, Comments) {
  EXPECT_EQ(eventfile::formatEvent(3, key(SDL_KEYDOWN, 'a')), "3 768 1234 2 1 0 0 0 4 97 4097 #key pressed 'a' ");
  std::string f5 = eventfile::formatEvent(3, key(SDL_KEYDOWN, SDLK_F5));
  EXPECT_EQ(f5.substr(f5.find('#')), "#key pressed '>' (F5)");
  std::string lf = eventfile::formatEvent(3, key(SDL_KEYUP, 0x4000000A));
  EXPECT_EQ(lf.substr(lf.find('#')), "#key released '\\n' ");
  EXPECT_EQ(eventfile::formatEvent(0, motion(1, 2)), "0 1024 0 2 0 0 1 2 -3 4 #motion (released)");
  SDL_Event t = zero();
  t.type = SDL_TEXTINPUT;
  std::strcpy(t.text.text, "\"");
  EXPECT_EQ(eventfile::formatEvent(1, t), "1 771 0 0 \"\\\"\" #text \"");
  SDL_Event joy = zero();
  joy.type = SDL_JOYBUTTONDOWN;
  EXPECT_EQ(eventfile::formatEvent(4, joy), "4 #Joystick event NOT RECORDED");
  SDL_Event other = zero();
  other.type = SDL_CLIPBOARDUPDATE;
  EXPECT_EQ(eventfile::formatEvent(4, other), "4 #no event");
  EXPECT_EQ(eventfile::formatEvent(4, other, true), "4 #no event (possible modal dialog dimming)");
}

TEST(EventFile, ParseProblems) {
  SDL_Event e;
  int frame = 0;
  std::string error;
  EXPECT_TRUE(eventfile::parseEvent("5 #no event", e, frame, error));
  EXPECT_EQ(e.type, 0u);
  EXPECT_EQ(frame, 5);
  EXPECT_FALSE(eventfile::parseEvent("x 768", e, frame, error));
  EXPECT_EQ(error, "Error getting frame number from m_playbackStream");
  eventfile::parseEvent("1 771 0 0 \"abcdefghijabcdefghijabcdefghijab\"", e, frame, error);
  EXPECT_EQ(error, "Text from playback stream too long for SDL");
  eventfile::parseEvent("1 1536 0", e, frame, error);
  EXPECT_EQ(error, "Joystick event in m_playbackStream not processed");
  eventfile::parseEvent("1 1616 0", e, frame, error);
  EXPECT_EQ(error, "Controller event in m_playbackStream not processed");
  eventfile::parseEvent("1 4242 0", e, frame, error);
  EXPECT_EQ(error, "Encountered unknown event in m_playbackStream");
  eventfile::parseEvent("1 1024 0 2 0", e, frame, error);
  EXPECT_EQ(error, "Error reading event from m_playbackStream");
}

TEST_F(EventsFixture, RecordedFilePlaysBackTheCallbacks) {
  std::string file = tempName("record");
  std::vector<std::string> recorded, played;
  std::vector<std::string>* sink = &recorded;
  {
    SDLRenderer r;
    r.keyEventCallback = [&](SDL_Event& e) {
      sink->push_back("key " + std::to_string(e.type) + " " + std::to_string(e.key.keysym.sym));
    };
    r.mouseEventCallback = [&](SDL_Event& e) {
      int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
      sink->push_back("mouse " + std::to_string(e.type) + " " + std::to_string(x));
    };
    bool rec = true, play = false;
    std::string error;
    ASSERT_TRUE(r.setupEventRecorder(rec, play, file, error)) << error;
    r.startRecordingEvents();
    std::vector<std::vector<SDL_Event>> frames{{key(SDL_KEYDOWN, 'a'), key(SDL_KEYUP, 'a')},
                                               {},
                                               {motion(150, 160), button(SDL_MOUSEBUTTONDOWN, 151, 161)},
                                               {button(SDL_MOUSEBUTTONUP, 152, 162)},
                                               {key(SDL_KEYDOWN, 0x4000000A), key(SDL_KEYUP, 0x4000000A)}};
    for (auto& f : frames) {
      for (auto e : f) SDL_PushEvent(&e);
      r.getAndProcessEvents();
      r.drawFrame();
    }
    std::string message;
    EXPECT_TRUE(r.stopRecordingEvents(&message)) << message;
  }
  std::string text = readFile(file);
  EXPECT_EQ(text.rfind("# File containing imgui.ini file and recorded SDL events for playback\n#\n"
                       "# No imgui.ini file loaded, using default window placement -- imgui.ini size:\n0\n#\n"
                       "# Recorded SDL events:\n# Format: frame_number event_data #comment\n"
                       "0 1024 0 2 0 0 100 100 0 0 #motion (released)\n",
                       0),
            0u)
      << text;
  {
    SDLRenderer r;
    sink = &played;
    r.keyEventCallback = [&](SDL_Event& e) {
      sink->push_back("key " + std::to_string(e.type) + " " + std::to_string(e.key.keysym.sym));
    };
    r.mouseEventCallback = [&](SDL_Event& e) {
      int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
      sink->push_back("mouse " + std::to_string(e.type) + " " + std::to_string(x));
    };
    int others = 0;
    r.otherEventCallback = [&](SDL_Event& e) { others += e.type == 0 ? 1 : 0; };
    bool rec = false, play = true;
    std::string error;
    ASSERT_TRUE(r.setupEventRecorder(rec, play, file, error)) << error;
    r.startPlayingEvents();
    int guard = 0;
    while (r.playingEvents() && guard++ < 100) {
      r.getAndProcessEvents();
      r.drawFrame();
    }
    EXPECT_FALSE(r.playingEvents());
    EXPECT_FALSE(r.playingEventsAborted());
    EXPECT_EQ(others, 1);  // the end of the stream delivers one zero event
  }
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.front(), "mouse 1024 100");  // the fixed first motion
  played.erase(played.begin());
  EXPECT_EQ(played, recorded);
  EXPECT_EQ(recorded.size(), 7u);
  std::remove(file.c_str());
}

TEST_F(EventsFixture, RecorderSetupRefusals) {
  SDLRenderer r;
  std::string file = tempName("exists");
  { std::ofstream(file) << "x"; }
  bool rec = true, play = false;
  std::string error;
  EXPECT_FALSE(r.setupEventRecorder(rec, play, file, error));
  EXPECT_FALSE(rec);
  EXPECT_EQ(error, "Specified recording file '" + file + "' exists. Please move or delete the file.\n");
  std::remove(file.c_str());
  rec = true;
  EXPECT_FALSE(r.setupEventRecorder(rec, play, "/nonexistent_dir/x/events.txt", error));
  EXPECT_EQ(error, "Specified recording file '/nonexistent_dir/x/events.txt' could not be opened for writing.\n");
  rec = false;
  play = true;
  EXPECT_FALSE(r.setupEventRecorder(rec, play, "/nonexistent_dir/none.txt", error));
  EXPECT_FALSE(play);
  EXPECT_EQ(error, "File '/nonexistent_dir/none.txt' could not be opened for events playback.\n");
  std::string empty = tempName("empty");
  { std::ofstream(empty) << "# only comments\n"; }
  play = true;
  EXPECT_FALSE(r.setupEventRecorder(rec, play, empty, error));
  EXPECT_EQ(error, "Events playback file is empty");
  std::remove(empty.c_str());
  rec = true;
  play = true;
  testing::internal::CaptureStderr();
  EXPECT_THROW(r.setupEventRecorder(rec, play, "x", error), std::runtime_error);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("assertion `!(recordingEvents && playingEvents)' failed"),
            std::string::npos);
}

TEST_F(EventsFixture, MouseJumpsAbortPlayback) {
  std::string file = tempName("abort");
  {
    std::ofstream out(file);
    out << "#\n0\n#\n" << eventfile::formatEvent(1, key(SDL_KEYDOWN, 'a')) << "\n";
    for (int f = 2; f < 60; ++f) out << f << " #no event\n";
    out << eventfile::formatEvent(60, key(SDL_KEYUP, 'a')) << "\n";
  }
  SDLRenderer r;
  std::vector<int> keys;
  r.keyEventCallback = [&](SDL_Event& e) { keys.push_back(static_cast<int>(e.type)); };
  bool rec = false, play = true;
  std::string error;
  ASSERT_TRUE(r.setupEventRecorder(rec, play, file, error)) << error;
  r.startPlayingEvents();
  for (int i = 0; i < 3; ++i) {
    r.getAndProcessEvents();
    r.drawFrame();
  }
  EXPECT_TRUE(r.isKeyPressed('a'));
  // Jumps of exactly 10 points never abort.
  for (int x : {0, 10, 20, 30, 40}) {
    SDL_Event m = motion(x, 0);
    SDL_PushEvent(&m);
    r.getAndProcessEvents();
    r.drawFrame();
  }
  EXPECT_TRUE(r.playingEvents());
  for (int x : {100, 120, 140, 160}) {
    SDL_Event m = motion(x, 0);
    SDL_PushEvent(&m);
    r.getAndProcessEvents();
    r.drawFrame();
  }
  EXPECT_TRUE(r.playingEventsAborted());
  EXPECT_FALSE(r.playingEvents());
  EXPECT_FALSE(r.isKeyPressed('a'));
  EXPECT_EQ(keys, (std::vector<int>{SDL_KEYDOWN, SDL_KEYUP}));
  std::remove(file.c_str());
}

TEST_F(EventsFixture, FailedCheckWhileRecordingRunsNoCallback) {
  std::string file = tempName("failure");
  SDLRenderer r;
  int keyCalls = 0, mouseCalls = 0;
  r.keyEventCallback = [&](SDL_Event&) { ++keyCalls; };
  r.mouseEventCallback = [&](SDL_Event&) { ++mouseCalls; };
  bool rec = true, play = false;
  std::string error;
  ASSERT_TRUE(r.setupEventRecorder(rec, play, file, error));
  r.startRecordingEvents();
  r.processEvents({key(SDL_KEYDOWN, 'q'), button(SDL_MOUSEBUTTONDOWN, 150, 150)});
  EXPECT_EQ(keyCalls, 1);
  EXPECT_EQ(mouseCalls, 1);
  // Real events waiting in the queue must not reach the application while it fails.
  SDL_Event pending = key(SDL_KEYUP, 'q');
  SDL_PushEvent(&pending);
  testing::internal::CaptureStderr();
  EXPECT_THROW(failedCheck("false", "fn", "f.cpp", 1), std::runtime_error);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(keyCalls, 1);
  EXPECT_EQ(mouseCalls, 1);
  EXPECT_FALSE(r.recordingEvents());
  std::string text = readFile(file);
  EXPECT_NE(text.find("0 768 1234 2 1 0 0 0 4 113 4097 #key pressed 'q' "), std::string::npos) << text;
  EXPECT_NE(text.find("#key released 'q' "), std::string::npos) << text;
  EXPECT_NE(text.find("#button RELEASED"), std::string::npos) << text;
  std::remove(file.c_str());
}

TEST_F(EventsFixture, StopRecordingWithAKeyHeldForGood) {
  std::string file = tempName("held");
  SDLRenderer r;
  r.sleepMillis = [](uint32_t) {};
  bool rec = true, play = false;
  std::string error;
  ASSERT_TRUE(r.setupEventRecorder(rec, play, file, error));
  r.startRecordingEvents();
  r.processEvents({key(SDL_KEYDOWN, 'z')});
  std::string message;
  EXPECT_FALSE(r.stopRecordingEvents(&message));
  EXPECT_EQ(message,
            "While recording events to a file: Events are still in 'pressed' or 'down' state. This can cause severe "
            "issues in ImGui.");
  EXPECT_FALSE(readFile(file).empty());
  std::remove(file.c_str());
}

TEST(Input, KeysHotKeysAndCursors) {
  SDLRenderer r;
  r.processEvents({key(SDL_KEYDOWN, 'a'), key(SDL_KEYDOWN, 'a')});
  EXPECT_TRUE(r.isKeyPressed('a'));
  EXPECT_TRUE(r.isAnyKeyPressed());
  r.processEvents({key(SDL_KEYUP, 'a')});
  EXPECT_FALSE(r.isAnyKeyPressed());
  EXPECT_EQ(SDLRenderer::HotKeyName('a'), "");
  EXPECT_EQ(SDLRenderer::HotKeyName(0x40000045), "(F12)");
  EXPECT_EQ(SDLRenderer::HotKeyName(SDLK_LSHIFT), "(LSHIFT)");
  int windowCalls = 0, keyCalls = 0;
  r.windowResizedCallback = [&] { ++windowCalls; };
  r.keyEventCallback = [&](SDL_Event&) { ++keyCalls; };
  SDL_Event w = zero();
  w.type = SDL_WINDOWEVENT;
  w.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  r.processEvents({w});
  EXPECT_EQ(windowCalls, 1);
  EXPECT_EQ(keyCalls, 0);
  w.window.event = SDL_WINDOWEVENT_MINIMIZED;
  r.processEvents({w});
  EXPECT_TRUE(r.isMinimized());
  w.window.event = SDL_WINDOWEVENT_RESTORED;
  r.processEvents({w});
  EXPECT_FALSE(r.isMinimized());

  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  r.Begin(SDLRenderer::Cursor::Arrow);
  std::string quiet = testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(quiet, "");
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  r.Begin(SDLRenderer::Cursor::Wait);
  r.Begin(SDLRenderer::Cursor::Hand);
  r.End(SDLRenderer::Cursor::Wait);
  r.Begin(static_cast<SDLRenderer::Cursor>(7));
  std::string out = testing::internal::GetCapturedStdout();
  testing::internal::GetCapturedStderr();
  EXPECT_NE(out.find("Last mouse cursor not freed in SDLRenderer::Begin"), std::string::npos);
  EXPECT_NE(out.find("Ending cursor not same as starting cursor in SDLRenderer"), std::string::npos);
  EXPECT_NE(out.find("Invalid mouse cursor passed to SDLRenderer::Begin"), std::string::npos);
  EXPECT_EQ(r.getCursorType(), SDLRenderer::Cursor::Arrow);
}

TEST(Input, ShellNamesOfTheCallbackSlots) {
  SDLRenderer r;
  int resized = 0, keys = 0;
  r.windowSizeChangedEvent = [&] { ++resized; };
  r.keyEvent = [&](SDL_Event&) { ++keys; };
  SDL_Event w = zero();
  w.type = SDL_WINDOWEVENT;
  w.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  r.processEvents({w, key(SDL_KEYDOWN, 'b')});
  EXPECT_EQ(resized, 1);
  EXPECT_EQ(keys, 1);
  bool quit = false;
  r.quitCallback = [&] { quit = true; };
  SDL_Event q = zero();
  q.type = SDL_QUIT;
  r.processEvents({q});
  EXPECT_TRUE(quit);
}

TEST(Input, SettlingHeldKeys) {
  SDLRenderer r;
  int sleeps = 0;
  r.sleepMillis = [&](uint32_t ms) {
    EXPECT_EQ(ms, 100u);
    ++sleeps;
  };
  EXPECT_TRUE(r.processKeyPressedAndMouseDownEvents(nullptr));
  EXPECT_EQ(r.getFrameNumber(), 0);
  r.processEvents({key(SDL_KEYDOWN, 'k')});
  std::string message;
  EXPECT_FALSE(r.processKeyPressedAndMouseDownEvents(&message));
  EXPECT_EQ(r.getFrameNumber(), 31);
  EXPECT_EQ(sleeps, 30);
  EXPECT_EQ(message, "Events are still in 'pressed' or 'down' state. This can cause severe issues in ImGui.");
}

// A termination signal with a callback set: the next pass hands it over
// once and the program goes on to its own exit (held keys are no longer
// waited for); a later pass hands nothing more.
TEST_F(EventsFixture, ATerminationSignalIsHandedToTheApplicationOnce) {
  SDLRenderer r;
  std::vector<int> handed;
  r.terminationCallback = [&](int signal) { handed.push_back(signal); };
  r.processEvents({key(SDL_KEYDOWN, 'k')});
  SDLRenderer::requestTermination(SIGTERM);
  r.getAndProcessEvents();
  EXPECT_EQ(handed, std::vector<int>{SIGTERM});
  int sleeps = 0;
  r.sleepMillis = [&](uint32_t) { ++sleeps; };
  EXPECT_TRUE(r.processKeyPressedAndMouseDownEvents(nullptr));
  EXPECT_EQ(sleeps, 0);
  r.getAndProcessEvents();
  EXPECT_EQ(handed, std::vector<int>{SIGTERM});
  SDLRenderer::requestTermination(0);
}

// A loop driven by a fake clock: each drawn frame's render takes renderMs.
struct FakeClock {
  uint64_t now = 1000000000ull;
  std::vector<uint32_t> sleeps;
};

TEST(Loop, PacingWithInjectedClock) {
  SDLRenderer r;
  FakeClock clock;
  r.clockNanos = [&] { return clock.now; };
  r.sleepMillis = [&](uint32_t ms) {
    clock.sleeps.push_back(ms);
    clock.now += ms == 0 ? 100000ull : ms * 1000000ull;
  };
  std::vector<float> deltas;
  int frames = 0;
  r.frameUpdateCallback = [&](float dt) { deltas.push_back(dt); };
  r.frameRenderCallback = [&] {
    clock.now += (frames == 1 ? 50 : 5) * 1000000ull;
    if (++frames == 4) r.stopEventLoop();
  };
  testing::internal::CaptureStdout();
  r.startEventLoop();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "SDLRenderer::init() not called\n");
  ASSERT_EQ(deltas.size(), 4u);
  EXPECT_EQ(deltas[0], 0.0f);
  EXPECT_NEAR(deltas[1], 1.0f / 60, 1e-3f);
  EXPECT_NEAR(deltas[2], 0.050f, 1e-6f);  // a 50 ms render, no sleep after it
  ASSERT_FALSE(clock.sleeps.empty());
  EXPECT_EQ(clock.sleeps[0], 11u);  // 16.67 ms period - 5 ms
}

TEST(Loop, MinimalRenderingSleepsOneMoreMillisecond) {
  SDLRenderer r;
  r.SetMinimalRendering(true);
  FakeClock clock;
  r.clockNanos = [&] { return clock.now; };
  int passes = 0;
  r.sleepMillis = [&](uint32_t ms) {
    clock.sleeps.push_back(ms);
    clock.now += ms * 1000000ull;
    if (++passes == 1) r.stopEventLoop();
  };
  r.SetAppUpdated(true);
  r.frameRenderCallback = [&] { clock.now += 5000000ull; };
  r.startEventLoop();
  ASSERT_FALSE(clock.sleeps.empty());
  EXPECT_EQ(clock.sleeps[0], 12u);
}

// A renderer in minimal-rendering mode whose loop runs one pass at a time: the sleep after
// the frame stops the loop.
struct OnePassLoop {
  SDLRenderer r;
  uint64_t now = 0;
  OnePassLoop() {
    r.SetMinimalRendering(true);
    r.clockNanos = [this] { return now += 1000; };
    r.sleepMillis = [this](uint32_t) {
      r.stopEventLoop();
      now += 20000000ull;
    };
  }
  void passes(int n) {
    for (int i = 0; i < n; ++i) r.startEventLoop();
  }
};

TEST_F(EventsFixture, MinimalRenderingDrawsAfterEventsOnly) {
  OnePassLoop loop;
  SDLRenderer& r = loop.r;
  int drawn = 0;
  r.frameRenderCallback = [&] { ++drawn; };
  auto passes = [&](int n) { loop.passes(n); };
  testing::internal::CaptureStdout();
  passes(10);
  EXPECT_EQ(drawn, 0);  // nothing before the first event: m_lastEventFrame starts at -99
  SDL_Event e = key(SDL_KEYDOWN, 'x');
  SDL_PushEvent(&e);
  e = key(SDL_KEYUP, 'x');
  SDL_PushEvent(&e);
  passes(20);
  // The frame of the press, the next one with its release, and the 6 after it.
  EXPECT_EQ(drawn, 8);
  EXPECT_EQ(r.getLastFrameStats()[1], 0.0f);
  EXPECT_EQ(r.getLastFrameStats()[2], 0.0f);
  int frameNumber = r.getFrameNumber();
  EXPECT_EQ(frameNumber, 8);
  passes(5);
  EXPECT_EQ(r.getFrameNumber(), frameNumber);  // skipped frames keep the frame number
  r.SetAppUpdated(true);
  passes(20);
  EXPECT_EQ(drawn, 15);
  // A held key keeps frames coming.
  e = key(SDL_KEYDOWN, 'h');
  SDL_PushEvent(&e);
  passes(30);
  EXPECT_EQ(drawn, 45);
  testing::internal::GetCapturedStdout();
}

TEST(Loop, SubLoops) {
  std::vector<std::string> messages;
  LogHandler saved = logHandler;
  logHandler = [&](const char*, const char*, int, LogType, std::string m) { messages.push_back(m); };
  SDLRenderer r;
  r.startEventSubLoop();  // main loop not running: returns at once, no message
  EXPECT_TRUE(messages.empty());
  uint64_t now = 0;
  r.clockNanos = [&] { return now; };
  r.sleepMillis = [&](uint32_t ms) { now += (ms + 1) * 1000000ull; };
  int frames = 0;
  bool nestedReturned = false;
  r.frameUpdateCallback = [&](float) {
    if (frames == 3) r.startEventSubLoop();  // inside the sub-loop: only a message
    if (frames == 4) r.stopEventLoop();      // ends both loops
  };
  r.frameRenderCallback = [&] {
    ++frames;
    if (frames == 2) {
      r.startEventSubLoop();
      nestedReturned = true;
    }
  };
  r.startEventLoop();
  logHandler = saved;
  EXPECT_TRUE(nestedReturned);
  EXPECT_EQ(messages, (std::vector<std::string>{"SDLRenderer::init() not called",
                                                "Multiple simultaneous render sub-loops attempted"}));
  EXPECT_FALSE(r.isRunning());
  EXPECT_FALSE(r.isSubLoopRunning());
}

TEST(Init, FailureIsReportedNotThrownFromADestructor) {
  ::setenv("SDL_VIDEODRIVER", "no_such_driver", 1);
  {
    SDLRenderer r;
    testing::internal::CaptureStderr();
    try {
      r.init().withSdlInitFlags(SDL_INIT_VIDEO).build();
      FAIL() << "init succeeded without a video driver";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("SDL_Init failed"), std::string::npos) << e.what();
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find("SRE Error: "), std::string::npos);
    EXPECT_EQ(r.getSDLWindow(), nullptr);
  }
  EXPECT_EXIT(
      {
        SDLRenderer r;
        r.init().withSdlInitFlags(SDL_INIT_VIDEO);
      },
      testing::ExitedWithCode(1), "SDLRenderer: the window could not be opened: SDL_Init failed");
  ::unsetenv("SDL_VIDEODRIVER");
}

// The builder starts SDL with every subsystem it has unless it is asked for fewer, as the
// program asks for the window and its events alone (a sound subsystem started for nothing
// leaves threads that SDL's quit waits for): the start's log names what runs. The dummy
// video driver has no OpenGL, so the window fails after the start.
TEST(Init, TheBuilderStartsEverythingUnlessAskedForFewer) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  const char* audio = std::getenv("SDL_AUDIODRIVER");
  const std::string savedAudio = audio != nullptr ? audio : "";
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // What SDL starts of all its subsystems here; without the optional ones
  // (one of them failed) the builder starts the video, the events and the timer.
  std::string everything = "timer, video, events";
  if (SDL_Init(SDL_INIT_EVERYTHING) == 0) everything = sdlSubsystemNames(SDL_WasInit(SDL_INIT_EVERYTHING));
  SDL_Quit();
  struct Case {
    const char* name;
    bool fewer;
    std::string logged;
  };
  const Case cases[] = {{"the builder's default", false, "SDL subsystems: " + everything},
                        {"the video and its events", true, "SDL subsystems: video, events"}};
  LogHandler saved = logHandler;
  for (const Case& c : cases) {
    std::vector<std::string> infos;
    logHandler = [&](const char*, const char*, int, LogType type, std::string m) {
      if (type == LogType::Info) infos.push_back(m);
      if (type == LogType::Fatal) throw std::runtime_error(m);
    };
    {
      SDLRenderer r;
      SDLRenderer::InitBuilder builder = r.init();
      if (c.fewer) builder.withSdlInitFlags(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      EXPECT_THROW(builder.build(), std::runtime_error) << c.name;
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u) << c.name;
    EXPECT_NE(std::find(infos.begin(), infos.end(), c.logged), infos.end()) << c.name;
  }
  logHandler = saved;
  ::unsetenv("SDL_VIDEODRIVER");
  if (audio != nullptr) ::setenv("SDL_AUDIODRIVER", savedAudio.c_str(), 1);
  else ::unsetenv("SDL_AUDIODRIVER");
}

// The video went without the X display that DISPLAY names only where no
// other driver was asked for and no Wayland session took its place.
TEST(Init, AMissedXDisplayIsToldApartFromTheOtherDrivers) {
  struct Case {
    const char* display;
    const char* requested;
    const char* started;
    bool missed;
  };
  const Case cases[] = {
      {":0", nullptr, "offscreen", true},      {":0", "", "offscreen", true},
      {":0", "x11", "offscreen", true},        {":0", nullptr, "KMSDRM", true},
      {":0", nullptr, "x11", false},           {":0", nullptr, "wayland", false},
      {nullptr, nullptr, "offscreen", false},  {"", nullptr, "offscreen", false},
      {":0", "offscreen", "offscreen", false}, {":0", "wayland", "wayland", false},
      {":0", nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(xDisplayMissed(c.display, c.requested, c.started), c.missed)
        << (c.display ? c.display : "(none)") << " " << (c.requested ? c.requested : "(none)") << " "
        << (c.started ? c.started : "(none)");
  }
}

// An X display with no server behind it: the start ends with its own words
// and no window, the video stopped again, nothing logged as the layer's
// error.
TEST(Init, AnXDisplayThatDoesNotAnswerEndsTheStartWithItsOwnWords) {
  const char* was = std::getenv("DISPLAY");
  const std::string saved = was != nullptr ? was : "";
  ::setenv("DISPLAY", ":65535", 1);
  ::unsetenv("SDL_VIDEODRIVER");
  {
    SDLRenderer r;
    testing::internal::CaptureStderr();
    try {
      r.init().withSdlInitFlags(SDL_INIT_VIDEO).build();
      ADD_FAILURE() << "init succeeded without its display";
    } catch (const DisplayNotAnswered& e) {
      EXPECT_STREQ(e.what(), "The X display :65535 did not answer in time: the program could not start its window.");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("SRE Error"), std::string::npos);
    EXPECT_EQ(r.getSDLWindow(), nullptr);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  }
  if (was != nullptr) ::setenv("DISPLAY", saved.c_str(), 1);
  else ::unsetenv("DISPLAY");
}


namespace events_test_frames {

// Each event a callback saw, named, grouped by the frame that handled it.
struct FrameLog {
  std::vector<std::vector<std::string>> frames;
  void attach(SDLRenderer& r) {
    r.keyEventCallback = [this](SDL_Event& e) {
      add(std::string(e.type == SDL_KEYDOWN ? "down " : "up ") + static_cast<char>(e.key.keysym.sym));
    };
    r.mouseEventCallback = [this](SDL_Event& e) {
      if (e.type == SDL_MOUSEBUTTONDOWN) add("press " + std::to_string(e.button.button));
      if (e.type == SDL_MOUSEBUTTONUP) add("release " + std::to_string(e.button.button));
      if (e.type == SDL_MOUSEMOTION) add("motion");
      if (e.type == SDL_MOUSEWHEEL) add("wheel " + std::to_string(e.wheel.y));
    };
    r.otherEventCallback = [this](SDL_Event& e) {
      if (e.type == SDL_TEXTINPUT) add(std::string("text ") + e.text.text);
    };
  }
  void add(const std::string& name) { frames.back().push_back(name); }
};

SDL_Event textEvent(const char* text) {
  SDL_Event e = zero();
  e.type = SDL_TEXTINPUT;
  std::strcpy(e.text.text, text);
  return e;
}

SDL_Event keyOf(uint32_t type, char c) {
  SDL_Event e = key(type, c);
  e.key.keysym.scancode = c == '\r'   ? SDL_SCANCODE_RETURN
                          : c == '\b' ? SDL_SCANCODE_BACKSPACE
                                      : static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a'));
  return e;
}

SDL_Event repeatOf(char c) {
  SDL_Event e = keyOf(SDL_KEYDOWN, c);
  e.key.repeat = 1;
  return e;
}

SDL_Event wheelOf(int steps) {
  SDL_Event e = zero();
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = 2;
  e.wheel.y = steps;
  return e;
}

SDL_Event buttonOf(uint32_t type, int b) {
  SDL_Event e = button(type, 10, 10);
  e.button.button = static_cast<Uint8>(b);
  return e;
}

}  // namespace events_test_frames

// The user interface keeps the state of keys and buttons, not their events:
// a frame takes the events that arrived up to the second change of one key
// or button, up to a press or a step of the wheel after a move of the
// pointer, or up to text typed after a key that edits text, and the rest,
// in order, goes to the next frame. A press and its release in one frame thus
// reach the interface in two, a second tap in two more.
TEST_F(EventsFixture, AKeyOrButtonChangesOnceAFrame) {
  using namespace events_test_frames;
  using Frames = std::vector<std::vector<std::string>>;
  struct Case {
    const char* name;
    std::vector<SDL_Event> arrived;
    Frames handled;
  };
  const Case cases[] = {
      {"Return tapped", {keyOf(SDL_KEYDOWN, '\r'), keyOf(SDL_KEYUP, '\r')}, {{"down \r"}, {"up \r"}}},
      {"a key tapped twice",
       {keyOf(SDL_KEYDOWN, 'b'), keyOf(SDL_KEYUP, 'b'), keyOf(SDL_KEYDOWN, 'b'), keyOf(SDL_KEYUP, 'b')},
       {{"down b"}, {"up b"}, {"down b"}, {"up b"}}},
      {"typing",
       {keyOf(SDL_KEYDOWN, 'h'), textEvent("h"), keyOf(SDL_KEYUP, 'h'), keyOf(SDL_KEYDOWN, 'i'), textEvent("i"),
        keyOf(SDL_KEYUP, 'i'), motion(5, 5)},
       {{"down h", "text h"}, {"up h", "down i", "text i"}, {"up i", "motion"}}},
      {"a held key's repeats", {keyOf(SDL_KEYDOWN, 'k'), repeatOf('k'), repeatOf('k'), keyOf(SDL_KEYUP, 'k')},
       {{"down k", "down k", "down k"}, {"up k"}}},
      {"a click", {buttonOf(SDL_MOUSEBUTTONDOWN, 1), buttonOf(SDL_MOUSEBUTTONUP, 1)}, {{"press 1"}, {"release 1"}}},
      {"a double click",
       {buttonOf(SDL_MOUSEBUTTONDOWN, 1), buttonOf(SDL_MOUSEBUTTONUP, 1), buttonOf(SDL_MOUSEBUTTONDOWN, 1),
        buttonOf(SDL_MOUSEBUTTONUP, 1)},
       {{"press 1"}, {"release 1"}, {"press 1"}, {"release 1"}}},
      {"a move, then a click: the press waits for the frame that saw the move",
       {motion(50, 50), buttonOf(SDL_MOUSEBUTTONDOWN, 1), buttonOf(SDL_MOUSEBUTTONUP, 1)},
       {{"motion"}, {"press 1"}, {"release 1"}}},
      {"a move, then the wheel: the step waits for the frame that saw the move",
       {motion(50, 50), wheelOf(1), wheelOf(-1)}, {{"motion"}, {"wheel 1", "wheel -1"}}},
      {"the wheel, then a move", {wheelOf(1), motion(50, 50)}, {{"wheel 1", "motion"}}},
      {"a press, then a drag", {buttonOf(SDL_MOUSEBUTTONDOWN, 1), motion(20, 20), motion(30, 30)},
       {{"press 1", "motion", "motion"}}},
      {"text typed after Return waits for the next frame: a text field takes a frame's text before its keys",
       {keyOf(SDL_KEYDOWN, '\r'), keyOf(SDL_KEYDOWN, 'r'), textEvent("r"), keyOf(SDL_KEYUP, '\r'),
        keyOf(SDL_KEYUP, 'r')},
       {{"down \r", "down r"}, {"text r", "up \r", "up r"}}},
      {"text typed after Backspace waits for the next frame",
       {keyOf(SDL_KEYDOWN, '\b'), keyOf(SDL_KEYDOWN, 'x'), textEvent("x"), keyOf(SDL_KEYUP, 'x')},
       {{"down \b", "down x"}, {"text x", "up x"}}},
      {"text before Return stays in Return's frame",
       {keyOf(SDL_KEYDOWN, 'q'), textEvent("q"), keyOf(SDL_KEYDOWN, '\r')}, {{"down q", "text q", "down \r"}}},
      {"different keys and buttons change once each",
       {keyOf(SDL_KEYDOWN, 'c'), keyOf(SDL_KEYDOWN, 'd'), buttonOf(SDL_MOUSEBUTTONDOWN, 1),
        buttonOf(SDL_MOUSEBUTTONUP, 3), keyOf(SDL_KEYUP, 'e'), textEvent("x")},
       {{"down c", "down d", "press 1", "release 3", "up e", "text x"}, {}}},
  };
  for (const Case& c : cases) {
    SDLRenderer r;
    FrameLog log;
    log.attach(r);
    for (SDL_Event e : c.arrived) SDL_PushEvent(&e);
    for (std::size_t i = 0; i < c.handled.size(); ++i) {
      log.frames.emplace_back();
      r.getAndProcessEvents();
    }
    EXPECT_EQ(log.frames, c.handled) << c.name;
  }
}

// Events the door handed back keep the pace the user gave them, and so do the clicks that
// waited behind them: after a handed-back release, and after each release of a click that
// waited behind the handed-back events, frames pass with nothing in them (the interface
// draws the menu or box the click opened) before the next event. All come in their order.
TEST_F(EventsFixture, ClicksWaitingBehindHandedBackOnesKeepTheirPace) {
  using namespace events_test_frames;
  SDLRenderer r;
  FrameLog log;
  log.attach(r);
  for (SDL_Event e : {buttonOf(SDL_MOUSEBUTTONDOWN, 1), buttonOf(SDL_MOUSEBUTTONUP, 1),
                      buttonOf(SDL_MOUSEBUTTONDOWN, 3), buttonOf(SDL_MOUSEBUTTONUP, 3), motion(40, 40)})
    SDL_PushEvent(&e);
  r.replayEvents({buttonOf(SDL_MOUSEBUTTONDOWN, 1), buttonOf(SDL_MOUSEBUTTONUP, 1)});
  EXPECT_TRUE(r.replaysPending());
  for (int frame = 0; frame < 40; ++frame) {
    log.frames.emplace_back();
    r.getAndProcessEvents();
  }
  EXPECT_FALSE(r.replaysPending());
  // The events handled, in order, and the empty frames after each.
  std::vector<std::string> handled;
  std::vector<int> emptyAfter;
  for (const auto& frame : log.frames) {
    if (frame.empty()) {
      if (!emptyAfter.empty()) ++emptyAfter.back();
      continue;
    }
    for (const std::string& name : frame) {
      handled.push_back(name);
      emptyAfter.push_back(0);
    }
  }
  EXPECT_EQ(handled, (std::vector<std::string>{"press 1", "release 1", "press 1", "release 1", "press 3",
                                               "release 3", "motion"}));
  ASSERT_EQ(emptyAfter.size(), 7u);
  // A menu opened by a click is drawn and found in two frames.
  for (std::size_t release : {1u, 3u, 5u}) EXPECT_GE(emptyAfter[release], 2) << "after event " << release;
}

// A press held over for a later frame is one the user interface has not heard yet: the
// program knows it waits (a box that would take the pointer waits for it), and knows it no
// more once a frame has taken it, whatever else stays held over. Settling held keys holds a
// press over as well.
TEST_F(EventsFixture, APressHeldOverIsKnownToWaitUntilAFrameTakesIt) {
  using namespace events_test_frames;
  SDLRenderer r;
  for (SDL_Event e : {motion(50, 50), buttonOf(SDL_MOUSEBUTTONDOWN, 1), buttonOf(SDL_MOUSEBUTTONUP, 1)})
    SDL_PushEvent(&e);
  EXPECT_FALSE(r.pointerPressWaiting());
  const std::vector<bool> waiting = {true, false, false};
  for (std::size_t frame = 0; frame < waiting.size(); ++frame) {
    r.getAndProcessEvents();
    EXPECT_EQ(r.pointerPressWaiting(), waiting[frame]) << "after frame " << frame;
  }
  SDL_Event down = keyOf(SDL_KEYDOWN, 'a');
  SDL_PushEvent(&down);
  r.getAndProcessEvents();
  for (SDL_Event e : {buttonOf(SDL_MOUSEBUTTONDOWN, 3), keyOf(SDL_KEYUP, 'a')}) SDL_PushEvent(&e);
  EXPECT_TRUE(r.processKeyPressedAndMouseDownEvents(nullptr));
  EXPECT_FALSE(r.isKeyPressed('a'));
  EXPECT_TRUE(r.pointerPressWaiting());
  r.getAndProcessEvents();
  EXPECT_FALSE(r.pointerPressWaiting());
}

// The input stream: each key press and each typed text is offered first, in the order
// it came, and one taken reaches neither the interface nor another callback; releases and
// hot-key combinations (a function key, Shift+Backspace) go on to the key callback, and a
// press left untaken as well. The panning combinations are offered and go on.
TEST_F(EventsFixture, KeyPressesAndTextAreOfferedToTheKeyStreamInOrder) {
  using namespace events_test_frames;
  SDLRenderer r;
  FrameLog log;
  log.attach(r);
  log.frames.emplace_back();
  std::vector<std::string> offered;
  r.keyStreamCallback = [&](const SDL_Event& e) {
    const bool text = e.type == SDL_TEXTINPUT;
    offered.push_back(text ? std::string("text ") + e.text.text
                           : std::string("down ") + static_cast<char>(e.key.keysym.sym));
    // Every offer is taken but the presses of 'n' and Shift.
    return text || (e.key.keysym.sym != 'n' && e.key.keysym.sym != SDLK_LSHIFT);
  };
  SDL_Event f5 = key(SDL_KEYDOWN, SDLK_F5);
  SDL_Event shift = key(SDL_KEYDOWN, SDLK_LSHIFT);
  r.processEvents({keyOf(SDL_KEYDOWN, 'q'), textEvent("q"), keyOf(SDL_KEYDOWN, '\r'), textEvent("AB"),
                   keyOf(SDL_KEYUP, 'q'), repeatOf('b'), keyOf(SDL_KEYDOWN, 'n'), f5, shift,
                   keyOf(SDL_KEYDOWN, '\b'), keyOf(SDL_KEYUP, '\r')});
  // Offered: the presses (a repeat too) and the texts, in their order; not the
  // function key, nor Backspace with Shift held.
  const std::string shiftDown = std::string("down ") + static_cast<char>(SDLK_LSHIFT);
  EXPECT_EQ(offered,
            (std::vector<std::string>{"down q", "text q", "down \r", "text AB", "down b", "down n", shiftDown}));
  // The key callback: the release, the presses not taken, the hot keys.
  const std::string f5Down = std::string("down ") + static_cast<char>(SDLK_F5);
  EXPECT_EQ(log.frames.back(), (std::vector<std::string>{"up q", "down n", f5Down, shiftDown, "down \b", "up \r"}));
  // The panning combination Ctrl+Left is offered (a line moves a word left) and, taken,
  // reaches the key callback all the same; Ctrl pressed alone is no hot key, and taken.
  log.frames.emplace_back();
  offered.clear();
  r.processEvents({key(SDL_KEYUP, SDLK_LSHIFT), key(SDL_KEYDOWN, SDLK_LCTRL), key(SDL_KEYDOWN, SDLK_LEFT),
                   key(SDL_KEYUP, SDLK_LEFT), key(SDL_KEYUP, SDLK_LCTRL)});
  const auto name = [](const char* what, SDL_Keycode k) { return std::string(what) + static_cast<char>(k); };
  EXPECT_EQ(offered, (std::vector<std::string>{name("down ", SDLK_LCTRL), name("down ", SDLK_LEFT)}));
  EXPECT_EQ(log.frames.back(), (std::vector<std::string>{name("up ", SDLK_LSHIFT), name("down ", SDLK_LEFT),
                                                         name("up ", SDLK_LEFT), name("up ", SDLK_LCTRL)}));
  // Text typed while nothing is offered to take it goes on to the interface.
  log.frames.emplace_back();
  r.keyStreamCallback = [](const SDL_Event&) { return false; };
  r.processEvents({keyOf(SDL_KEYDOWN, 'z'), textEvent("z")});
  EXPECT_EQ(log.frames.back(), (std::vector<std::string>{"down z", "text z"}));
}

// The pointer in the same stream: its presses, releases and moves are offered in their place
// among the key presses and the text; left untaken, each goes on to the mouse callback.
TEST_F(EventsFixture, ThePointersEventsAreOfferedInTheirPlaceAmongTheKeys) {
  using namespace events_test_frames;
  SDLRenderer r;
  FrameLog log;
  log.attach(r);
  log.frames.emplace_back();
  std::vector<std::string> offered;
  r.keyStreamCallback = [&](const SDL_Event& e) {
    const auto at = [](int x, int y) { return " " + std::to_string(x) + "," + std::to_string(y); };
    switch (e.type) {
      case SDL_TEXTINPUT: offered.push_back(std::string("text ") + e.text.text); return true;
      case SDL_KEYDOWN: offered.push_back(std::string("down ") + static_cast<char>(e.key.keysym.sym)); return true;
      case SDL_MOUSEMOTION: offered.push_back("motion" + at(e.motion.x, e.motion.y)); return false;
      case SDL_MOUSEBUTTONDOWN: offered.push_back("press" + at(e.button.x, e.button.y)); return false;
      case SDL_MOUSEBUTTONUP: offered.push_back("release" + at(e.button.x, e.button.y)); return false;
      default: offered.push_back("other"); return false;
    }
  };
  r.processEvents({keyOf(SDL_KEYDOWN, 'q'), textEvent("q"), motion(5, 6), button(SDL_MOUSEBUTTONDOWN, 5, 6),
                   motion(9, 6), textEvent("r"), button(SDL_MOUSEBUTTONUP, 9, 6), keyOf(SDL_KEYUP, 'q')});
  EXPECT_EQ(offered, (std::vector<std::string>{"down q", "text q", "motion 5,6", "press 5,6", "motion 9,6", "text r",
                                               "release 9,6"}));
  EXPECT_EQ(log.frames.back(), (std::vector<std::string>{"motion", "press 1", "motion", "release 1", "up q"}));
}

// A minimised window draws nothing, but its frames go on: the update runs after the events
// (a close, a stop, a typed line are carried out), the frame number counts on, and a
// restored window draws again.
TEST_F(EventsFixture, AMinimisedWindowsFramesRunTheUpdateAndDrawNothing) {
  OnePassLoop loop;
  SDLRenderer& r = loop.r;
  int updates = 0, drawn = 0;
  r.frameUpdateCallback = [&](float) { ++updates; };
  r.frameRenderCallback = [&] { ++drawn; };
  auto passes = [&](int n) { loop.passes(n); };
  testing::internal::CaptureStdout();
  SDL_Event w = zero();
  w.type = SDL_WINDOWEVENT;
  w.window.event = SDL_WINDOWEVENT_MINIMIZED;
  SDL_PushEvent(&w);
  passes(3);
  ASSERT_TRUE(r.isMinimized());
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(drawn, 0);
  EXPECT_EQ(r.getFrameNumber(), 3);
  int closes = 0;
  r.quitCallback = [&] { ++closes; };
  SDL_Event q = zero();
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  passes(1);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(updates, 4);
  EXPECT_EQ(drawn, 0);
  // Nothing happens, nothing runs: minimal rendering holds while minimised.
  passes(20);
  EXPECT_EQ(updates, 10);
  w.window.event = SDL_WINDOWEVENT_RESTORED;
  SDL_PushEvent(&w);
  passes(1);
  EXPECT_FALSE(r.isMinimized());
  EXPECT_EQ(drawn, 1);
  testing::internal::GetCapturedStdout();
}

// Settling held keys draws no frame: of the events that come meanwhile, only the releases
// of what is held are handled; a key typed meanwhile (Return and its release, a character
// and its text) waits for the frames that follow, one change a frame, so that the
// interface sees each of them.
TEST_F(EventsFixture, SettlingHeldKeysLeavesTheKeysTypedMeanwhileToTheFrames) {
  using namespace events_test_frames;
  SDLRenderer r;
  FrameLog log;
  log.attach(r);
  SDL_Event down = keyOf(SDL_KEYDOWN, '\r');
  SDL_PushEvent(&down);
  log.frames.emplace_back();
  r.getAndProcessEvents();
  ASSERT_TRUE(r.isKeyPressed('\r'));
  for (SDL_Event e : {keyOf(SDL_KEYUP, '\r'), keyOf(SDL_KEYDOWN, 'a'), textEvent("a"), keyOf(SDL_KEYUP, 'a'),
                      keyOf(SDL_KEYDOWN, '\r'), keyOf(SDL_KEYUP, '\r')})
    SDL_PushEvent(&e);
  log.frames.emplace_back();
  EXPECT_TRUE(r.processKeyPressedAndMouseDownEvents(nullptr));
  for (int i = 0; i < 4; ++i) {
    log.frames.emplace_back();
    r.getAndProcessEvents();
  }
  const std::vector<std::vector<std::string>> handled = {{"down \r"}, {"up \r"},           {"down a", "text a"},
                                                         {"up a", "down \r"}, {"up \r"}, {}};
  EXPECT_EQ(log.frames, handled);
}

// The same rule for a played file: a group that presses and releases a key
// is handed over in two frames; the frames after it follow one frame later,
// and the held keys are settled with what was held over.
TEST_F(EventsFixture, APlayedPressAndReleaseInOneGroupTakeTwoFrames) {
  using namespace events_test_frames;
  const std::string file = tempName("tap");
  {
    std::ofstream out(file);
    out << "0\n"
        << "1 771 0 1 \"q\" #text\n"
        << "2 768 0 1 1 0 0 0 40 13 0 #key\n"
        << "2 769 0 1 0 0 0 0 40 13 0 #key\n"
        << "3 768 0 1 1 0 0 0 4 97 0 #key\n"
        << "3 769 0 1 0 0 0 0 4 97 0 #key\n";
  }
  SDLRenderer r;
  FrameLog log;
  log.attach(r);
  bool rec = false, play = true;
  std::string error;
  ASSERT_TRUE(r.setupEventRecorder(rec, play, file, error)) << error;
  r.startPlayingEvents();
  for (int i = 0; i < 3; ++i) {
    log.frames.emplace_back();
    r.getAndProcessEvents();
  }
  const std::vector<std::vector<std::string>> handled = {{"text q"}, {"down \r"}, {"up \r", "down a"}};
  EXPECT_EQ(log.frames, handled);
  EXPECT_TRUE(r.isKeyPressed('a'));
  // Settling the held key takes the release held over, before any further
  // group of the file.
  log.frames.emplace_back();
  EXPECT_TRUE(r.processKeyPressedAndMouseDownEvents(nullptr));
  EXPECT_EQ(log.frames.back(), (std::vector<std::string>{"up a"}));
  std::remove(file.c_str());
}

// A layout size larger than what is left of the file is refused with the
// reader's message, whatever the size: nothing of that size is allocated.
TEST_F(EventsFixture, ALayoutSizeBeyondTheFileIsRefused) {
  for (const char* size : {"5000", "1000000000000", "18446744073709551615"}) {
    const std::string file = tempName("layout");
    { std::ofstream(file) << "# header\n" << size << "\n# imgui.ini file:\n[Window][x]\nPos=1,2\n"; }
    SDLRenderer r;
    bool rec = false, play = true;
    std::string error;
    EXPECT_FALSE(r.setupEventRecorder(rec, play, file, error)) << size;
    EXPECT_FALSE(play) << size;
    EXPECT_EQ(error, "Error reading imgui.ini file from events playback file") << size;
    std::remove(file.c_str());
  }
}

// Frames the application does not want drawn still run: their events, their
// update and their number; nothing is drawn in them, in the loop's frames or
// in drawFrame's.
TEST_F(EventsFixture, FramesNotWantedRunTheUpdateAndDrawNothing) {
  OnePassLoop loop;
  SDLRenderer& r = loop.r;
  int updates = 0, drawn = 0;
  bool wanted = true;
  r.frameUpdateCallback = [&](float) { ++updates; };
  r.frameRenderCallback = [&] { ++drawn; };
  r.frameWantedCallback = [&] { return wanted; };
  int keys = 0;
  r.keyEventCallback = [&](SDL_Event&) { ++keys; };
  testing::internal::CaptureStdout();
  r.SetAppUpdated(true);
  loop.passes(1);
  EXPECT_EQ(drawn, 1);
  wanted = false;
  SDL_Event e = key(SDL_KEYDOWN, 'x');
  SDL_PushEvent(&e);
  r.SetAppUpdated(true);
  loop.passes(3);
  r.drawFrame();
  EXPECT_EQ(keys, 1);
  EXPECT_EQ(updates, 5);
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(r.getFrameNumber(), 5);
  wanted = true;
  r.drawFrame();
  EXPECT_EQ(drawn, 2);
  testing::internal::GetCapturedStdout();
}

}  // namespace
