// The console's lines while a box is up or the window was minimised, in the
// program itself: a line longer than the engine reads brings up the notice
// of what was cut, and the lines typed next, key by key, reach the engine
// whole, played and typed on the display's keyboard; a line typed after a
// minimise, a restore and a refused command arrives as well.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/gui/window/events.h"
#include "tests/gui/window/program.h"
#include "tests/support/transcript.h"

namespace console_wait_window_test {

using nuvek_test::count;
using window_test::Events;

// A line of 93 characters: a window and what the engine's 80 characters
// cut off.
const std::string kLongLine = "WIND -500 -375 500 375 " + std::string(70, 'x');
// Lines that name a file the engine writes only when each arrives whole.
const std::vector<std::string> kSave = {"SAVE", "SOLU", "typed.sol"};

void TypeKeyByKey(Events& e, const std::string& line, int idle) {
  for (char c : line) e.Press(c).Release(c).Idle(idle);
  e.Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
}

TEST(ConsoleWaitWindow, TheLinesTypedAfterALongLineArriveWhole) {
  nuvek_test::TempDir dir;
  dir.write("settings.json", window_test::Hidden());
  Events e;
  e.Type(kLongLine).Idle(10);
  for (const std::string& line : kSave) TypeKeyByKey(e, line, 1);
  e.Idle(10).ShiftBackspace();
  e.Write(dir.path() + "/events.txt");
  const window_test::Outcome r = window_test::RunNuvek(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const std::string& line : kSave) EXPECT_EQ(count(r.out, line), 1) << line;
  EXPECT_TRUE(dir.exists("typed.sol")) << "the solution file the typed lines name";
}

// While minimised the window draws nothing, so the notice of a long line
// cannot show; restored, it shows. A command the engine refuses, then a
// line typed key by key, a key every second frame, and one more: each
// reaches the engine.
TEST(ConsoleWaitWindow, ALineTypedAfterAMinimiseAndARestoreArrives) {
  nuvek_test::TempDir dir;
  dir.write("settings.json", window_test::Hidden());
  Events e;
  e.Type("AQUI").Type("RETU").Idle(5).Minimize();
  e.Type("QLONG16 " + std::string(90, 'b')).Idle(5).Type("Q17").Idle(20);
  e.Restore(static_cast<int>(window_test::kWidth), static_cast<int>(window_test::kHeight));
  e.Type("SOLV");
  TypeKeyByKey(e, "QZKY22 .ab", 1);
  e.Type("Q23 1 2 3").Idle(10).ShiftBackspace();
  e.Write(dir.path() + "/events.txt");
  const window_test::Outcome r = window_test::RunNuvek(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const char* line : {"Q17", "SOLV", "QZKY22 .ab", "Q23 1 2 3"}) EXPECT_EQ(count(r.out, line), 1) << line;
}

// A person types the long line and the three lines after it at 30 ms a key
// on the display's keyboard into the shown window: the solution file is
// written while the notice is still up. The run then ends on SIGTERM (the
// notice waits for its OK, which nobody clicks).
TEST(ConsoleWaitWindow, LinesTypedOnTheKeyboardAfterALongLineArriveWhole) {
  nuvek_test::TempDir dir;
  window_test::WriteLoggedStart(dir);
  window_test::VisibleNuvek program(dir);
  std::string why;
  ASSERT_TRUE(program.ReadyToType(&why)) << why;
  ASSERT_TRUE(program.Type(kLongLine + "\n", 30));
  window_test::VisibleNuvek::Sleep(1000);
  ASSERT_TRUE(program.Type("SAVE\nSOLU\ntyped.sol\n", 30));
  EXPECT_TRUE(program.WaitForFile("typed.sol")) << "the solution file the typed lines name";
  const std::vector<std::string> log = nuvek_test::splitLines(dir.read("log.txt"));
  for (const std::string& line : kSave) EXPECT_EQ(count(log, line), 1) << line;
  // The program's process, from its window, is asked to end.
  const std::vector<std::string> ids = nuvek_test::splitLines(dir.read("window.txt"));
  ASSERT_FALSE(ids.empty());
  const std::string pid = "cd '" + dir.path() + "' && xdotool getwindowpid " + ids.front() + " > pid.txt";
  ASSERT_EQ(std::system(pid.c_str()), 0);
  ASSERT_EQ(kill(std::atoi(dir.read("pid.txt").c_str()), SIGTERM), 0);
  program.Wait();
}

}  // namespace console_wait_window_test
