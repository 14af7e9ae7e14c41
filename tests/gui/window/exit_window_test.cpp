// Every wait of the program against every way out, in the program itself:
// hidden runs play their events under the virtual display until the program
// waits (for a typed line in a module, over a box, a question, the file
// browser, an open menu, in a minimised window), then the exit event comes
// (the close button, Shift+Backspace, SIGTERM, Project > Exit). Each run
// ends by itself, tells the stop once when Shift+Backspace asked for it,
// runs nothing typed after the exit, and writes the frames it captured.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gui/app/Settings.h"
#include "tests/gui/window/events.h"
#include "tests/gui/window/layout.h"
#include "tests/gui/window/program.h"
#include "tests/gui/window/set_up_view.h"
#include "tests/support/transcript.h"

namespace exit_window_test {

using window_test::Events;
using window_test::kHeight;
using window_test::kWidth;

// Where the clicks land, from the program's own menu bar laid out as a
// played run draws it ("Stop Recording Events" is listed while events
// play).
struct Places {
  ImVec2 project, exit, saveAs, edit, deleteSelected, map;
};

Places FindPlaces() {
  Places p;
  window_test::SetUpView view;
  aem::StartupSettings s;
  s.playEvents = true;
  s.testing = true;
  view->ApplySettings(s);
  window_test::Layout layout(kWidth, kHeight);
  const auto menu = [&] { view->ShowMainMenuBar(); };
  p.project = layout.Find("##MainMenuBar", {"##menubar", "Project"}, menu);
  p.edit = layout.Find("##MainMenuBar", {"##menubar", "Edit"}, menu);
  layout.Click(menu, p.project);
  p.exit = layout.Find("##Menu_00", {"Exit"}, menu);
  p.saveAs = layout.Find("##Menu_00", {"Save As"}, menu);
  layout.Click(menu, p.project);
  layout.Click(menu, p.edit);
  p.deleteSelected = layout.Find("##Menu_00", {"Delete Selected Objects"}, menu);
  // Empty map between the Input toolkit, the Layer window and the console.
  p.map = ImVec2(static_cast<float>(kWidth) * 0.45f, static_cast<float>(kHeight) * 0.3f);
  return p;
}

void Click(Events& e, ImVec2 at) { e.Click(static_cast<int>(at.x), static_cast<int>(at.y)).Idle(5); }

// A one-layer model with a reference point and a pumping well: what a
// solve needs.
void TypeModel(Events& e) {
  for (const char* line : {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "-2000 0 40", "RETU", "WELL",
                           "GIVE", "0 0 100 0.1", "RETU", "RETU"})
    e.Type(line);
}

// A line the engine refuses at its main menu; its echo in the output tells
// that the program is about to reach the wait.
const char* const kMarker = "QMARK";
// Typed after the exit: it must never reach the engine.
const char* const kAfter = "QAFTER";
const char* const kStop = "Stopping program with Backpace + Shift";

struct Wait {
  const char* name;
  std::function<void(Events&, const Places&)> reach;
  // The pointer is free to choose Project > Exit (no modal holds it, the
  // window is shown).
  bool menuReachable;
  // A frame was captured: the exit writes it.
  bool captured = false;
};

const std::vector<Wait>& Waits() {
  static const std::vector<Wait> waits = {
      {"the top of the frame loop, the engine out of its call", [](Events& e, const Places& at) { Click(e, at.map); },
       true},
      {"the engine waiting for a line in WELL", [](Events& e, const Places&) { e.Type("WELL").Idle(5); }, true},
      {"the engine waiting for a line in AQUIFER", [](Events& e, const Places&) { e.Type("AQUI").Idle(5); }, true},
      {"a minimised window after a solve",
       [](Events& e, const Places&) {
         TypeModel(e);
         e.Minimize().Type("SOLV").Idle(10).Type("QEND").Idle(5);
       },
       false},
      {"a box the engine waits on (FONT)", [](Events& e, const Places&) { e.Type("FONT").Idle(10); }, false},
      {"a tool's error box",
       [](Events& e, const Places& at) {
         // The layer has its global aquifer, placed at its reference point:
         // a second is refused in a box that waits.
         TypeModel(e);
         const window_test::ToolButton ga = window_test::InputToolButton("+GA");
         e.Click(ga.x, ga.y).Idle(5);
         Click(e, at.map);
         e.Idle(5);
       },
       false},
      {"a question (Edit > Delete Selected Objects)",
       [](Events& e, const Places& at) {
         Click(e, at.edit);
         Click(e, at.deleteSelected);
       },
       false},
      {"the file browser, a frame captured",
       [](Events& e, const Places& at) {
         Click(e, at.project);
         Click(e, at.saveAs);
         e.Idle(5).F(8).Idle(5);
       },
       false, true},
      {"an open menu", [](Events& e, const Places& at) { Click(e, at.project); }, true},
      {"the notice of a typed line over 80 characters",
       [](Events& e, const Places&) { e.Type("QLONG " + std::string(85, 'a')).Idle(10); }, false},
  };
  return waits;
}

enum class Exit { Close, ShiftBackspace, Sigterm, ProjectExit };

const char* Name(Exit x) {
  switch (x) {
    case Exit::Close: return "the close button";
    case Exit::ShiftBackspace: return "Shift+Backspace";
    case Exit::Sigterm: return "SIGTERM";
    case Exit::ProjectExit: return "Project > Exit";
  }
  return "";
}

// One run of the table: its directory, the process and how it ended.
struct Cell {
  const Wait* wait = nullptr;
  Exit exit = Exit::Close;
  std::unique_ptr<nuvek_test::TempDir> dir;
  pid_t pid = -1;
  int status = 0;
  bool ended = false;
  bool signalled = false;
};

pid_t Start(const nuvek_test::TempDir& dir) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (chdir(dir.path().c_str()) != 0) _exit(126);
  const int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0 || err < 0) _exit(126);
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  execl(NUVEK_PROGRAM_PATH, NUVEK_PROGRAM_PATH, static_cast<char*>(nullptr));
  _exit(127);
}

void Prepare(Cell& r, const Places& at) {
  r.dir = std::make_unique<nuvek_test::TempDir>();
  r.dir->write("settings.json", window_test::Hidden());
  Events e;
  e.Type(kMarker).Idle(5);
  r.wait->reach(e, at);
  switch (r.exit) {
    case Exit::Close: e.Quit(); break;
    case Exit::ShiftBackspace: e.ShiftBackspace(); break;
    case Exit::ProjectExit:
      // An open menu already shows its items.
      if (std::string(r.wait->name) != "an open menu") Click(e, at.project);
      Click(e, at.exit);
      break;
    case Exit::Sigterm: break;  // sent once the program waits
  }
  if (r.exit != Exit::Sigterm) e.Idle(5).Type(kAfter).Idle(5);
  e.Write(r.dir->path() + "/events.txt");
}

bool MarkerShown(const Cell& r) {
  for (const std::string& line : nuvek_test::splitLines(r.dir->read("out.txt")))
    if (line == kMarker) return true;
  return false;
}

// Runs the table's cells, four programs at a time; each is given a minute.
void RunAll(std::vector<Cell>& runs, const Places& at) {
  using Clock = std::chrono::steady_clock;
  constexpr std::size_t kAtOnce = 4;
  std::size_t next = 0, done = 0;
  std::vector<Cell*> running;
  std::vector<Clock::time_point> started, markerSeen;
  while (done < runs.size()) {
    while (running.size() < kAtOnce && next < runs.size()) {
      Cell& r = runs[next++];
      Prepare(r, at);
      r.pid = Start(*r.dir);
      running.push_back(&r);
      started.push_back(Clock::now());
      markerSeen.push_back(Clock::time_point::max());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (std::size_t i = 0; i < running.size();) {
      Cell& r = *running[i];
      const Clock::time_point now = Clock::now();
      // SIGTERM comes two seconds after the marker: the played events have
      // long brought the program into its wait.
      if (r.exit == Exit::Sigterm && !r.signalled) {
        if (markerSeen[i] == Clock::time_point::max() && MarkerShown(r)) markerSeen[i] = now;
        if (now - markerSeen[i] > std::chrono::seconds(2) && markerSeen[i] != Clock::time_point::max()) {
          kill(r.pid, SIGTERM);
          r.signalled = true;
        }
      }
      int status = 0;
      const pid_t got = waitpid(r.pid, &status, WNOHANG);
      const bool late = now - started[i] > std::chrono::seconds(60);
      if (got == 0 && late) {
        kill(r.pid, SIGKILL);
        waitpid(r.pid, &status, 0);
      }
      if (got == 0 && !late) {
        ++i;
        continue;
      }
      r.status = status;
      r.ended = !late;
      ++done;
      running.erase(running.begin() + static_cast<long>(i));
      started.erase(started.begin() + static_cast<long>(i));
      markerSeen.erase(markerSeen.begin() + static_cast<long>(i));
    }
  }
}

TEST(ExitWindow, EveryWaitHearsEveryExit) {
  const Places at = FindPlaces();
  std::vector<Cell> runs;
  for (const Wait& w : Waits()) {
    for (Exit x : {Exit::Close, Exit::ShiftBackspace, Exit::Sigterm, Exit::ProjectExit}) {
      // A modal box, question or browser holds the pointer, and a minimised
      // window shows no menu: Project > Exit cannot be chosen there.
      if (x == Exit::ProjectExit && !w.menuReachable) continue;
      Cell r;
      r.wait = &w;
      r.exit = x;
      runs.push_back(std::move(r));
    }
  }
  RunAll(runs, at);
  for (const Cell& r : runs) {
    SCOPED_TRACE(std::string(r.wait->name) + ", " + Name(r.exit));
    const std::vector<std::string> out = nuvek_test::splitLines(r.dir->read("out.txt"));
    const std::string err = r.dir->read("err.txt");
    EXPECT_TRUE(r.ended) << "still running after a minute";
    if (r.exit == Exit::Sigterm) {
      // The exit ran to its end, and the process then ended by the signal
      // (not by the second's alarm that ends a stuck one).
      EXPECT_TRUE(r.signalled) << "the program never reached its wait";
      EXPECT_TRUE(WIFSIGNALED(r.status) && WTERMSIG(r.status) == SIGTERM) << r.status;
    } else {
      EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << r.status << err;
    }
    EXPECT_EQ(nuvek_test::count(out, kStop), r.exit == Exit::ShiftBackspace ? 1 : 0);
    EXPECT_EQ(nuvek_test::count(out, kAfter), 0) << "a line typed after the exit ran";
    EXPECT_EQ(err.find("assertion `"), std::string::npos) << err;
    for (const std::string& line : out) EXPECT_EQ(line.find("Multiple simultaneous render sub-loops"), std::string::npos);
    if (r.wait->captured) {
      EXPECT_TRUE(r.dir->exists("capture/1.png")) << "the captured frame was not written";
    }
  }
}

}  // namespace exit_window_test
