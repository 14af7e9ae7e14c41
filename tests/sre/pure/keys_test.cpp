// Keys that must not wait or stay: Shift+Backspace typed at the keyboard is
// heard as soon as the loop takes it from the system, ahead of the keys
// typed before it that still wait for their frames (other keys, and
// Backspace without Shift, are not); and a key whose down comes again
// before its release, while held keys are settled, stays released.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "sre/SDLRenderer.hpp"

using namespace sre;

namespace {

SDL_Event KeyOf(Uint32 type, SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  e.key.keysym.mod = mod;
  return e;
}

class KeysTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    r_.stopKeyCallback = [this] { ++stops_; };
    r_.keyEventCallback = [this](SDL_Event& e) {
      if (e.type == SDL_KEYDOWN) seen_.push_back(e.key.keysym.sym);
    };
  }
  void TearDown() override { SDL_Quit(); }
  void Push(std::vector<SDL_Event> events) {
    for (SDL_Event& e : events) SDL_PushEvent(&e);
  }
  // Twenty taps of one key: a frame for each change, a backlog of forty.
  void PushTyping() {
    for (int i = 0; i < 20; ++i) Push({KeyOf(SDL_KEYDOWN, SDLK_a), KeyOf(SDL_KEYUP, SDLK_a)});
  }
  SDLRenderer r_;
  int stops_ = 0;
  std::vector<SDL_Keycode> seen_;
};

struct StopCase {
  const char* name;
  std::vector<SDL_Event> first, second;  // two passes' worth of events from the system
  int stops;
};

TEST_F(KeysTest, TheStopIsHeardAheadOfTheKeysTypedBeforeIt) {
  const std::vector<StopCase> cases = {
      {"Shift held, then Backspace", {KeyOf(SDL_KEYDOWN, SDLK_LSHIFT), KeyOf(SDL_KEYDOWN, SDLK_BACKSPACE)}, {}, 1},
      {"the right Shift", {KeyOf(SDL_KEYDOWN, SDLK_RSHIFT), KeyOf(SDL_KEYDOWN, SDLK_BACKSPACE)}, {}, 1},
      {"Shift as the key's modifiers say", {KeyOf(SDL_KEYDOWN, SDLK_BACKSPACE, KMOD_LSHIFT)}, {}, 1},
      {"Shift pressed in the backlog, Backspace in a later pass",
       {KeyOf(SDL_KEYDOWN, SDLK_LSHIFT)},
       {KeyOf(SDL_KEYDOWN, SDLK_BACKSPACE)},
       1},
      {"Shift released before Backspace",
       {KeyOf(SDL_KEYDOWN, SDLK_LSHIFT), KeyOf(SDL_KEYUP, SDLK_LSHIFT), KeyOf(SDL_KEYDOWN, SDLK_BACKSPACE)},
       {},
       0},
      {"Backspace alone", {KeyOf(SDL_KEYDOWN, SDLK_BACKSPACE)}, {}, 0},
      {"Shift with another key", {KeyOf(SDL_KEYDOWN, SDLK_LSHIFT), KeyOf(SDL_KEYDOWN, SDLK_b)}, {}, 0},
  };
  for (const StopCase& c : cases) {
    SCOPED_TRACE(c.name);
    SDLRenderer r;
    int stops = 0;
    r.stopKeyCallback = [&stops] { ++stops; };
    PushTyping();
    Push(c.first);
    r.getAndProcessEvents();
    if (!c.second.empty()) {
      Push(c.second);
      r.getAndProcessEvents();
    }
    EXPECT_EQ(stops, c.stops);
    // The typed keys before it still wait for their frames.
    EXPECT_FALSE(r.isKeyPressed(SDLK_BACKSPACE));
  }
}

// Heard ahead, the key still comes in its place, after the keys typed
// before it.
TEST_F(KeysTest, TheKeyStillComesInItsPlace) {
  PushTyping();
  Push({KeyOf(SDL_KEYDOWN, SDLK_LSHIFT), KeyOf(SDL_KEYDOWN, SDLK_BACKSPACE)});
  r_.getAndProcessEvents();
  EXPECT_EQ(stops_, 1);
  for (int pass = 0; pass < 60 && (seen_.empty() || seen_.back() != SDLK_BACKSPACE); ++pass) r_.getAndProcessEvents();
  ASSERT_EQ(seen_.size(), 22u);
  EXPECT_EQ(std::count(seen_.begin(), seen_.end(), SDLK_a), 20);
  EXPECT_EQ(seen_.back(), SDLK_BACKSPACE);
  EXPECT_EQ(stops_, 1);
}

struct HeldCase {
  const char* name;
  SDL_Keycode key;
  Uint8 repeat;  // the second key-down: the system's repeat, or a plain down as a played file has it
};

TEST_F(KeysTest, AKeyDownTwiceBeforeItsReleaseLeavesTheKeyReleased) {
  const std::vector<HeldCase> cases = {
      {"a letter held, the system's repeat", SDLK_a, 1},
      {"a letter, its down played twice", SDLK_a, 0},
      {"Backspace (the stop key), its down played twice", SDLK_BACKSPACE, 0},
      {"Alt (the menus' key), the system's repeat", SDLK_LALT, 1},
  };
  for (const HeldCase& c : cases) {
    SCOPED_TRACE(c.name);
    SDLRenderer r;
    std::vector<SDL_Keycode> downs;
    r.keyEventCallback = [&downs](SDL_Event& e) {
      if (e.type == SDL_KEYDOWN) downs.push_back(e.key.keysym.sym);
    };
    r.processEvents({KeyOf(SDL_KEYDOWN, c.key)});
    ASSERT_TRUE(r.isKeyPressed(c.key));
    for (SDL_Event e : {KeyOf(SDL_KEYDOWN, c.key, 0, c.repeat), KeyOf(SDL_KEYUP, c.key),
                        KeyOf(SDL_KEYDOWN, SDLK_b), KeyOf(SDL_KEYUP, SDLK_b)})
      SDL_PushEvent(&e);
    r.sleepMillis = [](uint32_t) {};
    EXPECT_TRUE(r.processKeyPressedAndMouseDownEvents(nullptr));
    EXPECT_FALSE(r.isKeyPressed(c.key));
    // The frames that follow take what was held over.
    for (int i = 0; i < 6; ++i) r.getAndProcessEvents();
    EXPECT_FALSE(r.isKeyPressed(c.key)) << "pressed again after its release";
    EXPECT_FALSE(r.isKeyPressed(SDLK_b));
    EXPECT_EQ(std::count(downs.begin(), downs.end(), SDLK_b), 1);
  }
}

}  // namespace
