// An exit reaches into the engine's long work, in the program itself: a
// grid of 1701 x 1701 nodes over 1500 wells takes seconds, and
// SIGTERM (a hidden run) or Shift+Backspace typed on the display's keyboard
// (a recording run) while it is computed ends the program at the grid's
// next progress tick, long before the grid is done, with the captured frame
// and the recording written. The engine's log tells when the grid's line
// has been read: the exit comes then.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "tests/gui/window/events.h"
#include "tests/gui/window/long_work.h"
#include "tests/gui/window/program.h"
#include "tests/support/transcript.h"

namespace long_work_window_test {

using window_test::Events;

using window_test::kLongGrid;
constexpr std::size_t kGridTicks = 1701;  // one a column

// The line typed: the grid (the start-up file set its window and quantity).
const std::vector<std::string> kTyped = {kLongGrid};

// Waits until the engine has read the grid's line; false if the program
// ends first or after two minutes (a hang).
bool WaitForTheGrid(const nuvek_test::TempDir& dir, pid_t pid) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (std::chrono::steady_clock::now() < until) {
    if (dir.exists("log.txt") && nuvek_test::contains(nuvek_test::splitLines(dir.read("log.txt")), kLongGrid))
      return true;
    if (pid > 0 && waitpid(pid, nullptr, WNOHANG) != 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// The progress ticks of the grid in the console's copy on standard output:
// one dot each, in rows headed by a count in four characters and a blank.
std::size_t GridTicks(const std::vector<std::string>& out) {
  const auto grid = std::find(out.begin(), out.end(), kLongGrid);
  std::size_t n = 0;
  for (auto line = grid; line != out.end(); ++line) {
    if (line->size() >= 6 && (*line)[4] == ' ' && line->find_first_not_of('.', 5) == std::string::npos)
      n += line->size() - 5;
  }
  return n;
}

void ExpectEndedInTheGrid(const nuvek_test::TempDir& dir) {
  const std::vector<std::string> log = nuvek_test::splitLines(dir.read("log.txt"));
  ASSERT_TRUE(nuvek_test::contains(log, kLongGrid));
  EXPECT_EQ(window_test::GridsDoneAfter(log, kLongGrid), 0) << "the program ended only once the grid was done";
  EXPECT_TRUE(dir.exists("capture/1.png")) << "the captured frame was not written";
  EXPECT_EQ(dir.read("err.txt").find("assertion"), std::string::npos) << dir.read("err.txt");
}

// A hidden run: the frame captured, the grid typed; SIGTERM once the engine
// has read the grid's line. The played events wait while the grid is
// computed; should the grid end all the same, they stop the run.
TEST(LongWorkWindow, SigtermDuringAGridEndsTheProgramAtItsNextProgressTick) {
  nuvek_test::TempDir dir;
  dir.write("settings.json", window_test::Hidden());
  dir.write("Initaem.dat", window_test::LongWorkStartUp());
  Events e;
  e.Idle(5).F(8).Idle(5);
  for (const std::string& line : kTyped) e.Type(line).Idle(3);
  e.Idle(200).ShiftBackspace();
  e.Write(dir.path() + "/events.txt");
  const pid_t pid = window_test::StartNuvek(dir);
  ASSERT_GT(pid, 0);
  const bool reached = WaitForTheGrid(dir, pid);
  if (reached) kill(pid, SIGTERM);
  else kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(reached) << "the engine never read the grid's line" << dir.read("err.txt");
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status << dir.read("err.txt");
  ExpectEndedInTheGrid(dir);
  // The console's copy shows where the grid stood: not done (the exit may
  // have come at its first tick, before any dot).
  EXPECT_LT(GridTicks(nuvek_test::splitLines(dir.read("out.txt"))), kGridTicks);
}

// A recording run in a shown window, typed on the display's keyboard: F8,
// the grid's lines, and Shift+Backspace once the engine has read the last.
TEST(LongWorkWindow, ShiftBackspaceTypedDuringAGridEndsTheProgramAndWritesTheRecording) {
  nuvek_test::TempDir dir;
  dir.write("settings.json", R"({"testing": true, "record events file": "rec.txt"})");
  dir.write("Initaem.dat", window_test::LongWorkStartUp());
  window_test::VisibleNuvek program(dir, NUVEK_PROGRAM_PATH, window_test::kLongWorkHangSeconds);
  std::string why;
  ASSERT_TRUE(program.ReadyToType(&why)) << why;
  ASSERT_TRUE(program.Keys("F8", 100));
  std::string typed;
  for (const std::string& line : kTyped) typed += line + "\n";
  ASSERT_TRUE(program.Type(typed, 30));
  ASSERT_TRUE(WaitForTheGrid(dir, 0)) << "the engine never read the grid's line";
  ASSERT_TRUE(program.Keys("shift+BackSpace", 30));
  const window_test::Outcome r = program.Wait();
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(window_test::Has(r.out, "Stopping program with Backpace + Shift"));
  EXPECT_EQ(dir.read("rec.txt").rfind("# File containing imgui.ini file and recorded SDL events for playback\n", 0), 0u)
      << "the recording was not written";
  ExpectEndedInTheGrid(dir);
}

}  // namespace long_work_window_test
