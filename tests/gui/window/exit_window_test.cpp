// Every wait of the program against the ways out, in the program itself:
// hidden runs play their events under the virtual display until the program
// waits (for a typed line in a module, in a module that refuses to return,
// over a box, a question, the file browser, an open menu, in a minimised
// window, under the notice of a long line), then the exit events come, one
// or a sequence of two (the close button, Shift+Backspace, SIGTERM, Project
// > Exit), the exit question answered Yes or No where it shows. Each run
// ends (by itself, or by the signal), tells each stop that stopped it once,
// runs nothing typed after the exit, runs a line typed after a No, and
// writes the frames it captured.
#include <gtest/gtest.h>
#include <imgui.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gui/app/Settings.h"
#include "gui/ui/ImGuiUtil.h"
#include "tests/gui/window/events.h"
#include "tests/gui/window/exit_places.h"
#include "tests/gui/window/layout.h"
#include "tests/gui/window/program.h"
#include "tests/gui/window/set_up_view.h"
#include "tests/support/transcript.h"

namespace exit_window_test {

using window_test::Events;
using window_test::kHeight;
using window_test::kWidth;

// Where the clicks land (tests/gui/window/exit_places.h).
using Places = window_test::ExitPlaces;

void Click(Events& e, ImVec2 at) { e.Click(static_cast<int>(at.x), static_cast<int>(at.y)).Idle(5); }

// Lines typed for the engine, each as one text and Return: the lines that
// bring the program to a wait are many, and no exit comes among them.
void TypeLines(Events& e, std::initializer_list<const char*> lines) {
  for (const char* line : lines) e.Text(line).Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
}

// A one-layer model with a reference point and a pumping well: what a
// solve needs.
void TypeModel(Events& e) {
  TypeLines(e, {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "-2000 0 40", "RETU", "WELL", "GIVE",
                "0 0 100 0.1", "RETU", "RETU"});
}

// A line the engine refuses at its main menu; its echo in the output tells
// that the program is about to reach the wait.
const char* const kMarker = "QMARK";
// Typed after the exit: it must never reach the engine.
const char* const kAfter = "QAFTER";
// Typed after the exit question was answered No: it must reach the engine.
const char* const kAfterNo = "QNO";
// The last line a minimised window's wait types: a minimised window draws
// no frame to capture, its echo tells that the wait is reached.
const char* const kMinimisedReached = "QEND";
const char* const kStop = "Stopping program with Backpace + Shift";

struct Wait {
  const char* name;
  std::function<void(Events&, const Places&)> reach;
  // The pointer is free to choose Project > Exit (no modal holds it, the
  // window is shown).
  bool menuReachable;
  // The exit question comes on top of the wait, and once it is answered No
  // the console has the keys again (no box stands in front of either).
  bool answerable;
  // The frames captured in the wait: the exit writes them.
  int captured = 0;
  // The window is minimised: it captures no frame, and it is restored
  // before the exit question is answered.
  bool minimised = false;
  // The console holds the keyboard in the wait (the engine waits for the
  // user's lines): after the close's question is answered No it holds it
  // again.
  bool consoleHoldsKeys = false;
};

const std::vector<Wait>& Waits() {
  static const std::vector<Wait> waits = {
      {"the top of the frame loop, the engine out of its call", [](Events& e, const Places& at) { Click(e, at.map); },
       true, true},
      {"the engine waiting for a line in WELL", [](Events& e, const Places&) { e.Type("WELL").Idle(5); }, true, true,
       0, false, true},
      {"the engine waiting for a line in AQUIFER", [](Events& e, const Places&) { e.Type("AQUI").Idle(5); }, true,
       true, 0, false, true},
      {"AQUIFER refusing to return (a stacking it refuses)",
       [](Events& e, const Places&) {
         TypeLines(e, {"AQUI", "LAYE 2", "PERM 5", "THIC 10", "BASE -5", "LAYE 1", "PERM 10", "THIC 10", "BASE 0"});
         e.Type("RETU").Idle(5);
       },
       // A click on the Project menu waits at the view's door, like any
       // click while the engine holds the model, until typed lines mend
       // the module's data: the close, the stop and the signal remain.
       false, true, 0, false, true},
      {"a minimised window after a solve",
       [](Events& e, const Places&) {
         TypeModel(e);
         e.Minimize().Type("SOLV").Idle(10).Type(kMinimisedReached).Idle(5);
       },
       false, true, 0, true, true},
      {"a box the engine waits on (FONT)", [](Events& e, const Places&) { e.Type("FONT").Idle(10); }, false, false},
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
       false, false},
      {"a question (Edit > Delete Selected Objects)",
       [](Events& e, const Places& at) {
         Click(e, at.edit);
         Click(e, at.deleteSelected);
       },
       false, false},
      {"the file browser, a frame captured",
       [](Events& e, const Places& at) {
         Click(e, at.project);
         Click(e, at.saveAs);
         e.Idle(5).F(8).Idle(5);
       },
       false, false, 1},
      {"an open menu", [](Events& e, const Places& at) { Click(e, at.project); }, true, true},
      {"the notice of a typed line over 80 characters",
       [](Events& e, const Places&) { e.Type("QLONG " + std::string(85, 'a')).Idle(10); }, false, false},
  };
  return waits;
}

// The exit events; the stop key also with its key-down coming twice before
// its key-up (as a keyboard's repeat, or a slow frame, may deliver it).
enum class Exit { Close, ShiftBackspace, Sigterm, ProjectExit, ShiftBackspaceDownTwice };

const char* Name(Exit x) {
  switch (x) {
    case Exit::Close: return "the close button";
    case Exit::ShiftBackspace: return "Shift+Backspace";
    case Exit::ShiftBackspaceDownTwice: return "Shift+Backspace, its key-down twice";
    case Exit::Sigterm: return "SIGTERM";
    case Exit::ProjectExit: return "Project > Exit";
  }
  return "";
}

bool Asks(Exit x) { return x == Exit::Close || x == Exit::ProjectExit; }

// One run: the wait, its exit events, the answer to the exit question (0
// Yes, 1 No; -1 none clicked: a hidden run's question is answered Yes once
// its played events are over), its directory, the process and how it ended.
struct Cell {
  const Wait* wait = nullptr;
  std::vector<Exit> exits;
  int answer = -1;
  std::unique_ptr<nuvek_test::TempDir> dir;
  // The line whose coming out tells that SIGTERM is due.
  std::string sign;
  pid_t pid = -1;
  int status = 0;
  bool ended = false;
  bool signalled = false;

  std::string Name() const {
    std::string name = wait->name;
    for (Exit x : exits) name += std::string(", ") + exit_window_test::Name(x);
    if (answer >= 0) name += answer == 0 ? ", Yes" : ", No";
    return name;
  }
  bool Has(Exit x) const { return std::find(exits.begin(), exits.end(), x) != exits.end(); }
  // The second of two signals ended the process at once, its exit's work
  // cut short.
  bool CutShortBySecondSignal() const {
    return std::count(exits.begin(), exits.end(), Exit::Sigterm) == 2 && WIFEXITED(status) &&
           WEXITSTATUS(status) == 128 + SIGTERM;
  }
  // Nothing before the signal ends the run by itself: a question asked
  // stays open while the events play on. A minimised window's frames are
  // too quick for its events to outlast the signal: a close played next to
  // the signal may end the run first, its question answered for nobody.
  bool EndsBySignal() const {
    if (wait->minimised && exits.size() > 1) return false;
    for (Exit x : exits) {
      if (x == Exit::Sigterm) return true;
      if (!Asks(x)) return false;
    }
    return false;
  }
};

// The events of one exit; the menu is opened for Project > Exit unless it
// is open already.
void PlayExit(Events& e, Exit x, const Places& at, bool menuOpen) {
  switch (x) {
    case Exit::Close: e.Quit(); break;
    case Exit::ShiftBackspace: e.ShiftBackspace(); break;
    case Exit::ShiftBackspaceDownTwice:
      e.Down(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT).Down(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
      e.Down(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE).Up(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
      e.Up(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT).Idle(4);
      break;
    case Exit::ProjectExit:
      if (!menuOpen) Click(e, at.project);
      Click(e, at.exit);
      break;
    case Exit::Sigterm: break;  // sent by the test once the sign has come out
  }
}

// A frame captured: its line in the console tells that the events before
// it have been heard (a hidden run copies a console line to its output
// once the next one follows: a second capture follows it). A minimised
// window draws none; its last typed line tells it.
std::string Sign(Events& e, const Wait& w, int& captures) {
  if (w.minimised) return kMinimisedReached;
  e.F(8).Idle(2).F(8).Idle(2);
  captures += 2;
  return "CAPTURED IMAGE #" + std::to_string(captures - 1);
}

// Frames that keep the played events going until the signal comes: a
// hidden run answers its question Yes once they are over.
void KeepPlaying(Events& e) {
  for (int i = 0; i < 1500; ++i) e.Move(10 + i % 7, 300);
}

void Prepare(Cell& r, const Places& at) {
  r.dir = std::make_unique<nuvek_test::TempDir>();
  r.dir->write("settings.json", window_test::Hidden());
  Events e;
  e.Type(kMarker).Idle(5);
  r.wait->reach(e, at);
  int captures = r.wait->captured;
  for (std::size_t i = 0; i < r.exits.size(); ++i) {
    // SIGTERM comes once the events before it have been heard, and before
    // those after it.
    if (r.exits[i] == Exit::Sigterm) {
      if (r.sign.empty()) r.sign = Sign(e, *r.wait, captures);
      if (i + 1 < r.exits.size()) KeepPlaying(e);
      continue;
    }
    PlayExit(e, r.exits[i], at, i == 0 && std::string(r.wait->name) == "an open menu");
  }
  if (r.answer >= 0) {
    if (r.wait->minimised) e.Restore(static_cast<int>(kWidth), static_cast<int>(kHeight));
    Click(e, r.answer == 0 ? at.yes : at.no);
  }
  // After a No the program goes on: the console has the keys again where
  // the close took them from it (else a click gives them), the line typed
  // arrives, and the stop ends the run.
  if (r.answer == 1) {
    if (!(r.exits.front() == Exit::Close && r.wait->consoleHoldsKeys)) Click(e, at.console);
    e.Idle(5).Type(kAfterNo).Idle(5).ShiftBackspace();
  }
  else if (r.exits.back() != Exit::Sigterm) e.Idle(5).Type(kAfter).Idle(5);
  if (r.exits.size() > 1 && r.exits.back() == Exit::Sigterm) KeepPlaying(e);
  e.Write(r.dir->path() + "/events.txt");
}

bool Shown(const Cell& r, const std::string& line) {
  if (line.empty()) return false;
  for (const std::string& l : nuvek_test::splitLines(r.dir->read("out.txt")))
    if (l == line) return true;
  return false;
}

// One pass over a running cell: the signal once its sign has come out; the
// end of the process, or its kill after the hang limit. True once it ended.
bool Follow(Cell& r, std::chrono::steady_clock::time_point started) {
  using Clock = std::chrono::steady_clock;
  if (r.Has(Exit::Sigterm) && !r.signalled && Shown(r, r.sign)) {
    // Two signals come one right after the other.
    for (Exit x : r.exits) {
      if (x == Exit::Sigterm) kill(r.pid, SIGTERM);
    }
    r.signalled = true;
  }
  int status = 0;
  const pid_t got = waitpid(r.pid, &status, WNOHANG);
  // Only a hang reaches this: a run ends in seconds, and well within it on
  // the busiest machine.
  const bool late = Clock::now() - started > std::chrono::seconds(120);
  if (got == 0 && !late) return false;
  if (got == 0) {
    kill(r.pid, SIGKILL);
    waitpid(r.pid, &status, 0);
  }
  r.status = status;
  r.ended = got != 0;
  return true;
}

// Runs the cells, several programs at a time.
void RunAll(std::vector<Cell>& runs, const Places& at) {
  using Clock = std::chrono::steady_clock;
  constexpr std::size_t kAtOnce = 4;
  std::size_t next = 0;
  std::vector<std::pair<Cell*, Clock::time_point>> running;
  while (next < runs.size() || !running.empty()) {
    while (running.size() < kAtOnce && next < runs.size()) {
      Cell& r = runs[next++];
      Prepare(r, at);
      r.pid = window_test::StartNuvek(*r.dir);
      running.emplace_back(&r, Clock::now());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (std::size_t i = 0; i < running.size();) {
      if (Follow(*running[i].first, running[i].second)) running.erase(running.begin() + static_cast<long>(i));
      else ++i;
    }
  }
}

void ExpectEnd(const Cell& r) {
  const std::string err = r.dir->read("err.txt");
  EXPECT_TRUE(r.ended) << "still running after the hang limit";
  // The exit ran to its end, and the process then ended by the signal (not
  // by a deadline); a second signal ends it at once.
  const bool bySignal = (WIFSIGNALED(r.status) && WTERMSIG(r.status) == SIGTERM) || r.CutShortBySecondSignal();
  const bool byItself = WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0;
  if (!r.Has(Exit::Sigterm)) {
    EXPECT_TRUE(byItself) << r.status << err;
  } else if (r.EndsBySignal()) {
    EXPECT_TRUE(r.signalled) << "the program never reached its wait";
    EXPECT_TRUE(bySignal) << r.status << err;
  } else {
    // An exit under way before the signal may have ended the run first.
    EXPECT_TRUE(bySignal || byItself) << r.status << err;
  }
}

void ExpectOutput(const Cell& r) {
  const std::vector<std::string> out = nuvek_test::splitLines(r.dir->read("out.txt"));
  const std::string err = r.dir->read("err.txt");
  // Each Shift+Backspace that stopped the run is told once: one played
  // after SIGTERM may come after the end.
  const bool no = r.answer == 1;
  const bool stopKey = r.Has(Exit::ShiftBackspace) || r.Has(Exit::ShiftBackspaceDownTwice);
  const bool stopHeard = stopKey && !(r.exits.front() == Exit::Sigterm);
  const int stops = nuvek_test::count(out, kStop);
  EXPECT_GE(stops, (stopHeard ? 1 : 0) + (no ? 1 : 0));
  EXPECT_LE(stops, (stopKey ? 1 : 0) + (no ? 1 : 0));
  EXPECT_EQ(nuvek_test::count(out, kAfter), 0) << "a line typed after the exit ran";
  EXPECT_EQ(nuvek_test::count(out, kAfterNo), no ? 1 : 0) << "a line typed after No";
  EXPECT_EQ(err.find("assertion `"), std::string::npos) << err;
  for (const std::string& line : out) EXPECT_EQ(line.find("Multiple simultaneous render sub-loops"), std::string::npos);
  // Every frame captured is written.
  if (r.CutShortBySecondSignal()) return;
  for (const std::string& line : out) {
    const std::string head = "CAPTURED IMAGE #";
    if (line.rfind(head, 0) != 0) continue;
    EXPECT_TRUE(r.dir->exists("capture/" + line.substr(head.size()) + ".png")) << line << " was not written";
  }
  if (r.wait->captured > 0) {
    EXPECT_TRUE(r.dir->exists("capture/" + std::to_string(r.wait->captured) + ".png"))
        << "the captured frames were not written";
  }
}

void RunAndCheck(std::vector<Cell>& runs) {
  window_test::KeepThisShare(runs);
  const Places at = window_test::FindExitPlaces();
  RunAll(runs, at);
  for (const Cell& r : runs) {
    SCOPED_TRACE(r.Name());
    ExpectEnd(r);
    ExpectOutput(r);
  }
}

// An exit event can come in the wait: Project > Exit only where the pointer
// is free to choose it, and not while the exit question holds it.
bool CanCome(const Wait& w, const std::vector<Exit>& before, Exit x) {
  if (x != Exit::ProjectExit) return true;
  if (!w.menuReachable) return false;
  for (Exit b : before) {
    if (Asks(b)) return false;
  }
  return true;
}

const Exit kExits[] = {Exit::Close, Exit::ShiftBackspace, Exit::Sigterm, Exit::ProjectExit};

TEST(ExitWindow, EveryWaitHearsEveryExit) {
  std::vector<Cell> runs;
  for (const Wait& w : Waits()) {
    for (Exit x : {Exit::Close, Exit::ShiftBackspace, Exit::Sigterm, Exit::ProjectExit, Exit::ShiftBackspaceDownTwice}) {
      // A modal box, question or browser holds the pointer, and a minimised
      // window shows no menu: Project > Exit cannot be chosen there.
      if (!CanCome(w, {}, x)) continue;
      Cell r;
      r.wait = &w;
      r.exits = {x};
      runs.push_back(std::move(r));
    }
  }
  RunAndCheck(runs);
}

// An exit that has much to write (forty captured frames) takes seconds on
// any machine, and longer on a busy one: it writes every frame, also when a
// signal asked for it, and then the process ends by the signal.
TEST(ExitWindow, ASlowExitWritesEveryCapturedFrame) {
  static const Wait forty = {"forty frames captured",
                             [](Events& e, const Places&) {
                               for (int i = 0; i < 40; ++i) e.F(8);
                             },
                             true, true, 40};
  std::vector<Cell> runs;
  for (Exit x : {Exit::Sigterm, Exit::ShiftBackspace, Exit::Close}) {
    Cell r;
    r.wait = &forty;
    r.exits = {x};
    runs.push_back(std::move(r));
  }
  RunAndCheck(runs);
}

// Every sequence of two exit events in every wait. Where both ask and the
// question shows, it is answered Yes (the run ends) and No (the program
// goes on: a line typed then arrives, also in a window minimised and
// restored, and Shift+Backspace ends the run).
TEST(ExitWindow, EveryWaitEndsEverySequenceOfTwoExits) {
  std::vector<Cell> runs;
  for (const Wait& w : Waits()) {
    for (Exit first : kExits) {
      for (Exit second : kExits) {
        if (!CanCome(w, {}, first) || !CanCome(w, {first}, second)) continue;
        const bool bothAsk = Asks(first) && Asks(second);
        for (int answer : bothAsk && w.answerable ? std::vector<int>{0, 1} : std::vector<int>{-1}) {
          Cell r;
          r.wait = &w;
          r.exits = {first, second};
          r.answer = answer;
          runs.push_back(std::move(r));
        }
      }
    }
  }
  RunAndCheck(runs);
}

}  // namespace exit_window_test
