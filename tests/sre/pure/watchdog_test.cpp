// The watchdog that ends a program making no progress, driven by a fake
// clock (its ticks) and a fake progress count; and the progress the event
// loop marks.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "sre/SDLRenderer.hpp"
#include "sre/Watchdog.hpp"

using namespace sre;

namespace {

struct WatchCase {
  const char* name;
  int stillTicks;
  unsigned startCount;
  // The steps of work done before each tick.
  std::vector<unsigned> stepsBeforeTick;
  // The tick (from 1) at which the watchdog gives up; 0: never.
  int givesUpAt;
};

TEST(Watchdog, EndsOnlyAProgramThatStandsStillForTheWholeStretch) {
  const std::vector<WatchCase> cases = {
      {"slow work that moves at every tick", 3, 0, {1, 1, 1, 1, 1, 1, 1, 1}, 0},
      {"work that moves just within the stretch", 3, 7, {0, 0, 1, 0, 0, 1, 0, 0, 1}, 0},
      {"a burst of work, then a long step that moves again in time", 3, 0, {50, 0, 0, 1, 0, 0}, 0},
      {"no progress at all once watched", 3, 5, {0, 0, 0, 0}, 3},
      {"progress, then none", 4, 0, {2, 1, 0, 0, 0, 0, 0}, 6},
      {"one still tick only", 1, 0, {1, 0}, 2},
      // A count that wraps round still counts as moving.
      {"the count wraps round", 2, UINT_MAX, {1, 1, 0, 0}, 4},
  };
  for (const WatchCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProgressWatchdog watchdog(c.stillTicks);
    unsigned count = c.startCount;
    watchdog.start(count);
    int gaveUp = 0;
    for (std::size_t i = 0; i < c.stepsBeforeTick.size() && gaveUp == 0; ++i) {
      count += c.stepsBeforeTick[i];
      if (!watchdog.tick(count)) gaveUp = static_cast<int>(i) + 1;
    }
    EXPECT_EQ(gaveUp, c.givesUpAt);
  }
}

// The work done before the watch began does not count: a program that has
// stood still since is ended all the same.
TEST(Watchdog, ProgressBeforeTheStartDoesNotCount) {
  ProgressWatchdog watchdog(2);
  watchdog.start(10);
  EXPECT_TRUE(watchdog.tick(11));
  watchdog.start(40);
  EXPECT_TRUE(watchdog.tick(40));
  EXPECT_FALSE(watchdog.tick(40));
}

// The event loop marks progress with each frame it runs (update and render),
// also in a minimised window that draws nothing; a pass that only sleeps
// (nothing to draw) marks none, nor does a frame drawn outside the loop
// while the window is minimised.
TEST(Watchdog, TheEventLoopMarksEachFrameItRuns) {
  SDLRenderer r;
  r.SetMinimalRendering(true);
  uint64_t now = 0;
  r.clockNanos = [&] { return now += 1000; };
  r.sleepMillis = [&](uint32_t) {
    r.stopEventLoop();
    now += 20000000ull;
  };
  int updates = 0;
  r.frameUpdateCallback = [&](float) { ++updates; };
  const auto pass = [&] {
    const unsigned before = progressCount();
    r.startEventLoop();
    return progressCount() - before;
  };
  testing::internal::CaptureStdout();
  EXPECT_EQ(pass(), 0u) << "an idle pass";
  r.SetAppUpdated(true);
  EXPECT_EQ(pass(), 1u);
  EXPECT_EQ(updates, 1);
  unsigned before = progressCount();
  r.drawFrame();
  EXPECT_EQ(progressCount() - before, 1u);
  SDL_Event minimised{};
  minimised.type = SDL_WINDOWEVENT;
  minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
  r.processEvents({minimised});
  r.SetAppUpdated(true);
  EXPECT_EQ(pass(), 1u) << "a minimised window's frame";
  before = progressCount();
  r.drawFrame();
  EXPECT_EQ(progressCount(), before);
  testing::internal::GetCapturedStdout();
}

}  // namespace
