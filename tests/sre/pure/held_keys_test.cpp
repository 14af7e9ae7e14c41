// Held keys settled (as when a box comes up or a recording stops) while a
// key's down comes again before its release: once its release is taken,
// the key stays released, and the keys after it come in their frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "sre/SDLRenderer.hpp"

using namespace sre;

namespace {

SDL_Event HeldKeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
  return e;
}

class HeldKeysTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
  void TearDown() override { SDL_Quit(); }
};

struct HeldCase {
  const char* name;
  SDL_Keycode key;
  Uint8 repeat;  // the second key-down: the system's repeat, or a plain down as a played file has it
};

TEST_F(HeldKeysTest, AKeyDownTwiceBeforeItsReleaseLeavesTheKeyReleased) {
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
    r.processEvents({HeldKeyEvent(SDL_KEYDOWN, c.key)});
    ASSERT_TRUE(r.isKeyPressed(c.key));
    for (SDL_Event e : {HeldKeyEvent(SDL_KEYDOWN, c.key, c.repeat), HeldKeyEvent(SDL_KEYUP, c.key),
                        HeldKeyEvent(SDL_KEYDOWN, SDLK_b), HeldKeyEvent(SDL_KEYUP, SDLK_b)})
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
