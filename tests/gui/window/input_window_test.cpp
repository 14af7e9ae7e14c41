// Input that is never lost, in the program itself: keys tapped within one
// frame, a run on a machine whose sound cannot start, and SIGTERM while a
// modal dialog is open.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/gui/window/events.h"
#include "tests/gui/window/program.h"
#include "tests/support/transcript.h"

namespace input_window_test {

using window_test::Events;
using window_test::Hidden;
using window_test::Outcome;
using window_test::RunNuvek;

bool Printed(const std::vector<std::string>& out, const std::string& text) {
  for (const std::string& line : out)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// Typed into the console with every key tapped within one frame: two
// Backspaces take back two letters, Return enters the line AQUI; the engine
// opens its aquifer module, and the next line is a line of its own.
TEST(InputWindow, KeysTappedWithinOneFrameEnterTheTypedLine) {
  nuvek_test::TempDir dir;
  dir.write("settings.json", Hidden());
  Events e;
  e.Text("AQUIXY").Idle(2);
  e.Taps({{SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE}, {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE}}).Idle(2);
  e.Taps({{SDLK_RETURN, SDL_SCANCODE_RETURN}}).Idle(10);
  e.Type("RETU").ShiftBackspace().Idle(10);
  e.Write(dir.path() + "/events.txt");
  const Outcome r = RunNuvek(dir);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The console echoes each entered line: AQUI alone, then RETU on a line
  // of its own (not the two run together behind the lost keys).
  EXPECT_TRUE(window_test::Has(r.out, "AQUI"));
  EXPECT_TRUE(window_test::Has(r.out, "RETU"));
  EXPECT_TRUE(Printed(r.out, "MODULE=AQUIFER"));
}

// The program plays no sound: a sound driver that cannot start keeps no
// hidden run from playing its events to the end.
TEST(InputWindow, AHiddenRunPlaysWhenTheSoundCannotStart) {
  nuvek_test::TempDir dir;
  dir.write("settings.json", Hidden());
  Events e;
  e.Type("AQUI").Type("RETU").ShiftBackspace().Idle(10);
  e.Write(dir.path() + "/events.txt");
  const Outcome r = RunNuvek(dir, true, "nonexistent");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Printed(r.out, "MODULE=AQUIFER"));
}

// Starts the program in dir, waits until its standard output holds the
// text and a second more, sends SIGTERM and waits for its end: on a slow
// machine the exit takes what writing the recording takes, so only an exit
// that hangs is false (and the program killed).
bool EndsOnSigterm(const nuvek_test::TempDir& dir, const std::string& ready) {
  const pid_t pid = window_test::StartNuvek(dir);
  if (pid <= 0) return false;
  // Once reaped, the process is not asked again (its number may be reused).
  bool gone = false;
  const auto ended = [&] { return gone = gone || waitpid(pid, nullptr, WNOHANG) != 0; };
  window_test::WaitUntil([&] { return dir.read("out.txt").find(ready) != std::string::npos || ended(); },
                         window_test::kHangSeconds);
  if (ended()) return true;
  window_test::VisibleNuvek::Sleep(1000);
  kill(pid, SIGTERM);
  if (window_test::WaitUntil(ended, window_test::kHangSeconds)) return true;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return false;
}

// SIGTERM ends the program within seconds whatever modal box is open: an
// error box over a recording run (whose recording is written first), the
// exit question of a hidden run.
TEST(InputWindow, SigtermEndsTheProgramWithAModalBoxOpen) {
  struct Case {
    const char* name;
    std::string settings;
    bool playback;
    bool recording;
  };
  const Case cases[] = {
      {"recording, the missing basemap's error box",
       R"({"record events file": "rec.txt", "basemap file": "missing.png"})", false, true},
      {"hidden playback, the exit question", Hidden(), true, false},
  };
  for (const Case& c : cases) {
    nuvek_test::TempDir dir;
    dir.write("settings.json", c.settings);
    if (c.playback) {
      // The played frames go on after the close, so that its question is
      // still open (the events could answer it) when SIGTERM comes.
      Events e;
      e.Idle(5).Quit().Idle(10000);
      e.Write(dir.path() + "/events.txt");
    }
    EXPECT_TRUE(EndsOnSigterm(dir, "arrays->FromNUVEK()")) << c.name << dir.read("err.txt");
    if (c.recording) {
      EXPECT_EQ(dir.read("rec.txt").rfind("# File containing imgui.ini file and recorded SDL events for playback\n", 0),
                0u)
          << c.name;
    }
  }
}

}  // namespace input_window_test
