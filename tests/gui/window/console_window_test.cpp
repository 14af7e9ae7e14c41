// The console window played under a virtual display: a click on its lines
// while it has the focus gives its input line the keyboard, as after F5 hid
// it and showed it again (it takes the focus as it appears), for a quick
// click and for one held down a while; each line typed there reaches the
// engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gui/window/events.h"
#include "tests/gui/window/layout.h"
#include "tests/gui/window/program.h"
#include "tests/support/transcript.h"

namespace {

using nuvek_test::count;
using window_test::Events;

using window_test::kHeight;
using window_test::kWidth;

struct Step {
  const char* line;   // typed after the step's keys and click
  bool hideAndShow;   // F5 twice first
  int framesHeld;     // the click's button held for so many frames
};

TEST(ConsoleWindow, AClickOnItsLinesGivesItsInputLineTheKeyboard) {
  const ImVec2 lines = window_test::ConsoleLines(kWidth, kHeight);
  const Step steps[] = {{"WIND -50 -30 50 30", false, 1},
                        {"WIND -20 -10 20 10", true, 1},
                        {"WIND -40 -20 40 20", true, 8}};
  nuvek_test::TempDir dir;
  dir.write("settings.json", window_test::Hidden());
  Events e;
  // The console has the keyboard from the start.
  e.Type("WIND -100 -60 100 60").Idle(5);
  for (const Step& s : steps) {
    if (s.hideAndShow) e.F(5).Idle(5).F(5).Idle(5);
    e.Hold(static_cast<int>(lines.x), static_cast<int>(lines.y), s.framesHeld).Idle(5);
    e.Type(s.line).Idle(5);
  }
  e.ShiftBackspace();
  e.Write(dir.path() + "/events.txt");
  const window_test::Outcome r = window_test::RunNuvek(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The engine echoes each line it is given, once.
  EXPECT_EQ(count(r.out, "WIND -100 -60 100 60"), 1);
  for (const Step& s : steps) EXPECT_EQ(count(r.out, s.line), 1) << s.line;
}

}  // namespace
