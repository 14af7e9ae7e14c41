// Every exit at every moment of long work, in a shown window on the display,
// by a person's input: the close that a window manager's close button asks
// for, Project > Exit clicked, Shift+Backspace typed (a recording run) and
// SIGTERM, while a head grid of 1701 x 1701 nodes over 1500 wells is
// computed. The moments: before the work's box, under the "Calculating..."
// box, between the two grids of a command file, as the grid ends (its
// automatic contour plot to come), and at rest after it. Before the box and
// as the grid ends the test makes the moment happen: the program, asked by
// a file in its folder, stops itself (SIGSTOP) as the moment comes, the
// exit comes while it stands still, and the frame that follows the test's
// SIGCONT hears it. Project > Exit before the box: the Project menu is
// clicked while the program stands still before the box, opens as the
// work goes on (the box waits while it is open), and its Exit is clicked
// while the program stands still again before the box; the exit is kept as
// a close is and asked once the engine rests. Each
// cell reads the moment its exit met, and what came
// of it, from the program's own word (a run in testing mode tells each exit
// it hears: "Exit heard: the close button, before the box, kept") and fails
// when it met another moment or came to another end than the rule of that
// moment. The exit question is answered Yes or No with the pointer
// where it really waits: a close or Project > Exit heard while the engine
// works is kept, the work runs to its end, and the question comes once the
// engine is at rest; a close heard while a box is on the screen rings the
// bell and is not kept, and the close after the work asks. Yes ends the
// program, No lets it go on with the next line typed. Shift+Backspace and
// SIGTERM end the program at the work's next progress tick, the recording
// written. Which box is on the screen is read off the window's pixels, at
// the boxes' title bars as the program lays them out.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gui/app/Waits.h"
#include "tests/gui/window/exit_places.h"
#include "tests/gui/window/long_work.h"
#include "tests/gui/window/program.h"
#include "tests/support/transcript.h"
#include "tests/support/x_window.h"

namespace long_work_exit_window_test {

using window_test::ExitPlaces;
using window_test::kLongGrid;

enum class Moment { BeforeTheBox, UnderTheBox, BetweenTwoWorks, AsTheWorkEnds, AtRest };
enum class Exit { Close, ProjectExit, ShiftBackspace, Sigterm };

const char* Name(Moment m) {
  switch (m) {
    case Moment::BeforeTheBox: return "before the box, with the line's Return";
    case Moment::UnderTheBox: return "under the Calculating box";
    case Moment::BetweenTwoWorks: return "between two grids of a command file";
    case Moment::AsTheWorkEnds: return "as the grid ends, its contour plot to come";
    case Moment::AtRest: return "at rest after the plot";
  }
  return "";
}

// The moments as the program tells them.
const char* const kAtRest = "at rest";
const char* const kBeforeTheBox = "before the box";
const char* const kUnderTheBox = "under the box";

// The moment the program is to hear the cell's first exit event at. As the
// work ends its box is still on the screen: the frame that hears the exit
// is the one that closes it (a close there rings the bell).
std::set<std::string> MomentsOf(Moment m) {
  switch (m) {
    case Moment::BeforeTheBox: return {kBeforeTheBox};
    case Moment::UnderTheBox:
    case Moment::BetweenTwoWorks:
    case Moment::AsTheWorkEnds: return {kUnderTheBox};
    case Moment::AtRest: return {kAtRest};
  }
  return {};
}

const char* Name(Exit x) {
  switch (x) {
    case Exit::Close: return "the close button";
    case Exit::ProjectExit: return "Project > Exit";
    case Exit::ShiftBackspace: return "Shift+Backspace";
    case Exit::Sigterm: return "SIGTERM";
  }
  return "";
}

// The command file of two grids, typed with SWIT.
const char* const kTwoWorks = "SWIT work.dat";
// Typed after the question was answered No: it must reach the engine.
const char* const kAfterNo = "QNO";
const char* const kStop = "Stopping program with Backpace + Shift";
// Frames enough for a click and what it opens to be drawn: the move to its
// place, its press, its release, a menu's first frame measures it unseen.
constexpr int kFramesForAClick = 8;
const char* const kRecordingHead = "# File containing imgui.ini file and recorded SDL events for playback\n";

// The exits the program heard, in order: what, where and what came of it,
// as it tells them ("Exit heard: Project > Exit, before the box, kept").
struct Heard {
  std::string exit, moment, outcome;
};

// What a person sees and does at the program's window.
class Person {
 public:
  Person(const nuvek_test::TempDir& dir, window_test::VisibleNuvek& program, const ExitPlaces& at)
      : dir_(dir), program_(program), at_(at) {}

  // The program's window (as TakeKeyboard found it) and its process.
  bool FindWindow() {
    const std::vector<std::string> ids = nuvek_test::splitLines(dir_.read("window.txt"));
    if (ids.empty()) return false;
    window_ = ids.front();
    const std::string command = "cd '" + dir_.path() + "' && xdotool getwindowpid " + window_ + " > pid.txt";
    if (std::system(command.c_str()) != 0) return false;
    pid_ = std::atoi(dir_.read("pid.txt").c_str());
    return pid_ > 0;
  }
  std::vector<std::string> Log() const { return nuvek_test::splitLines(dir_.read("log.txt")); }
  std::vector<Heard> ExitsHeard() const {
    const std::string prefix = "Exit heard: ";
    std::vector<Heard> heard;
    for (const std::string& line : nuvek_test::splitLines(dir_.read("out.txt"))) {
      const std::size_t at = line.find(prefix);
      if (at == std::string::npos) continue;
      const std::size_t second = line.rfind(", ");
      const std::size_t first = second == std::string::npos || second == 0 ? std::string::npos : line.rfind(", ", second - 1);
      if (first == std::string::npos || first < at) continue;
      const std::size_t from = at + prefix.size();
      heard.push_back({line.substr(from, first - from), line.substr(first + 2, second - first - 2), line.substr(second + 2)});
    }
    return heard;
  }
  bool TitleShown(ImVec2 at) const {
    std::array<int, 3> rgb{};
    return at.x >= 0 &&
           nuvek_test::WindowPixel(window_, static_cast<int>(at.x), static_cast<int>(at.y), rgb) &&
           window_test::Near(rgb, at_.titleColour);
  }
  bool QuestionShown() const { return TitleShown(at_.questionTitle); }
  // The Project menu is open: its background beside "Exit".
  bool MenuShown() const {
    std::array<int, 3> rgb{};
    return nuvek_test::WindowPixel(window_, static_cast<int>(at_.menuProbe.x), static_cast<int>(at_.menuProbe.y), rgb) &&
           window_test::Near(rgb, at_.menuColour, 25);
  }
  bool WorkBoxShown() const { return TitleShown(at_.workBoxTitle); }
  // The automatic plot of the grid on the screen: the contour pen's colour
  // somewhere on a row across the map.
  bool ContoursShown() const {
    const int row = static_cast<int>(at_.map.y);
    for (int x = static_cast<int>(window_test::kWidth * 0.3); x < window_test::kWidth * 0.6; ++x) {
      std::array<int, 3> rgb{};
      if (nuvek_test::WindowPixel(window_, x, row, rgb) && window_test::Near(rgb, {0, 130, 130}, 40)) return true;
    }
    return false;
  }
  bool Click(ImVec2 at) const {
    const std::string command = "xdotool mousemove --window " + window_ + " " + std::to_string(static_cast<int>(at.x)) +
                                " " + std::to_string(static_cast<int>(at.y)) + " click 1";
    return std::system(command.c_str()) == 0;
  }
  void Close() const { nuvek_test::CloseWindow(window_); }
  // SIGTERM, to the program's main thread: a signal to the process is taken
  // by whichever of its threads runs first, which, as a stopped program
  // goes on, may be another than the main thread, and the handler's word
  // then reaches the frame loop a frame later than the moment.
  void Terminate() const { tgkill(pid_, pid_, SIGTERM); }
  void Continue() const { kill(pid_, SIGCONT); }
  // The program stopped itself at the moment the test asked for by the
  // file (which it removed): it stands still while the exit comes.
  bool StoppedAt(const std::string& file) const {
    return WaitFor([&] { return !dir_.exists(file) && State() == 'T'; });
  }
  // The program, standing still at the moment, draws one frame and stands
  // still again as the moment comes again: what came while it stood still
  // has reached it, and the frame takes what one frame takes of it. False
  // when it ended, hung, or its work ended first.
  bool DrawsOneFrame(const std::string& file) const {
    nuvek_test::DisplaySettled();
    dir_.write(file, "");
    Continue();
    const auto stopped = [&] { return !dir_.exists(file) && State() == 'T'; };
    return WaitFor([&] { return stopped() || window_test::GridsDoneAfter(Log(), kLongGrid) > 0; }) && stopped();
  }
  // The program is no longer asked to stop itself at the moment.
  void CancelStop(const std::string& file) const {
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::path(dir_.path()) / file, ignored);
  }
  // The program goes on, once the display has passed on to it what came
  // while it stood still: the next frame it draws hears that.
  void Resume() const {
    nuvek_test::DisplaySettled();
    Continue();
  }
  // The program of a cell that failed ends at once: it may wait for a
  // person who is not to come.
  void Kill() const {
    if (pid_ > 0) kill(pid_, SIGKILL);
  }
  // Waits until the condition holds; false once the program has ended or
  // hangs.
  bool WaitFor(const std::function<bool()>& condition) const {
    bool held = false;
    window_test::WaitUntil([&] { return (held = condition()) || kill(pid_, 0) != 0; },
                           window_test::kLongWorkHangSeconds, 30);
    return held;
  }

 private:
  // The process's state as the system tells it ('T' stopped).
  char State() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t end = text.rfind(')');
    return end == std::string::npos || end + 2 >= text.size() ? '?' : text[end + 2];
  }

  const nuvek_test::TempDir& dir_;
  window_test::VisibleNuvek& program_;
  const ExitPlaces& at_;
  std::string window_;
  pid_t pid_ = 0;
};

// The programs started while it lives run on one core, the first this
// test may use: the grid's work, shared by no worker threads, lasts the
// frames that a click made a frame at a time before the box needs (seconds
// on one core, where all cores end it within half a second). A sanitizer
// build's grid lasts seconds on all cores, and minutes on one.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kGridNeedsOneCore = false;
#else
constexpr bool kGridNeedsOneCore = true;
#endif
class OneCore {
 public:
  OneCore() {
    saved_ = sched_getaffinity(0, sizeof before_, &before_) == 0;
    if (!saved_) return;
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
      if (!CPU_ISSET(cpu, &before_)) continue;
      CPU_SET(cpu, &one);
      break;
    }
    sched_setaffinity(0, sizeof one, &one);
  }
  ~OneCore() {
    if (saved_) sched_setaffinity(0, sizeof before_, &before_);
  }
  OneCore(const OneCore&) = delete;
  OneCore& operator=(const OneCore&) = delete;

 private:
  cpu_set_t before_{};
  bool saved_ = false;
};

struct Cell {
  Moment moment;
  Exit exit;
  int answer = -1;  // 0 Yes, 1 No; -1 for the exits that ask nothing
  std::string Name() const {
    std::string name = std::string(long_work_exit_window_test::Name(exit)) + " " +
                       long_work_exit_window_test::Name(moment);
    if (answer >= 0) name += answer == 0 ? ", Yes" : ", No";
    return name;
  }
};

// The moments the program may hear the cell's first exit event at.
std::set<std::string> HeardAt(const Cell& c) { return MomentsOf(c.moment); }

// The exit as the program names it when it hears it.
const char* Told(Exit x) {
  switch (x) {
    case Exit::Close: return "the close button";
    case Exit::ProjectExit: return "Project > Exit";
    case Exit::ShiftBackspace: return "Shift+Backspace";
    case Exit::Sigterm: return "a signal";
  }
  return "";
}

std::string Listed(const std::vector<Heard>& heard) {
  std::string text;
  for (const Heard& h : heard) text += "\n  " + h.exit + ", " + h.moment + ", " + h.outcome;
  return text.empty() ? " none" : text;
}

// What the exit comes to at the moment it met: the user's exits, the close
// and Project > Exit, follow one rule (asked at rest, kept before the box
// until the engine rests, refused with the bell under it); SIGTERM and
// Shift+Backspace (a recording run) go ahead at every moment.
std::string OutcomeAt(Exit x, const std::string& moment) {
  if (x == Exit::Sigterm || x == Exit::ShiftBackspace) return "goes ahead";
  if (moment == kAtRest) return "asked";
  return moment == kBeforeTheBox ? "kept" : "refused";
}

class LongWorkExitWindow : public ::testing::TestWithParam<Moment> {
 protected:
  static void SetUpTestSuite() { places_ = new ExitPlaces(window_test::FindExitPlaces()); }
  static void TearDownTestSuite() {
    delete places_;
    places_ = nullptr;
  }

  // The line typed for the work of the moment, and the grids it makes.
  static const char* Typed(Moment m) { return m == Moment::BetweenTwoWorks ? kTwoWorks : kLongGrid; }
  static int Works(Moment m) { return m == Moment::BetweenTwoWorks ? 2 : 1; }
  static bool DuringTheWork(Moment m) {
    return m == Moment::BeforeTheBox || m == Moment::UnderTheBox || m == Moment::BetweenTwoWorks;
  }
  // The cells whose moment the program makes on the test's word: it stops
  // itself as the moment comes, and goes on once the exit has come.
  static bool Held(const Cell& c) { return c.moment == Moment::BeforeTheBox || c.moment == Moment::AsTheWorkEnds; }
  static const char* StopFile(Moment m) {
    return m == Moment::BeforeTheBox ? aem::kStopBeforeTheBox : aem::kStopAsTheWorkEnds;
  }

  // Waits for the moment, the work's line typed; false when the program
  // ended or hung first.
  static bool Reach(const Person& person, Moment m) {
    const std::string typed = Typed(m);
    const auto done = [&] { return window_test::GridsDoneAfter(person.Log(), typed); };
    switch (m) {
      case Moment::BeforeTheBox: return false;
      case Moment::UnderTheBox:
        // Should the work end before its box is seen, the moment has gone.
        return person.WaitFor([&] { return person.WorkBoxShown() || done() > 0; });
      case Moment::BetweenTwoWorks: return person.WaitFor([&] { return done() > 0; });
      case Moment::AsTheWorkEnds: return person.WaitFor([&] { return done() > 0; });
      case Moment::AtRest: return person.WaitFor([&] { return done() > 0 && person.ContoursShown(); });
    }
    return false;
  }

  // Project > Exit before the box, made a frame at a time: the program
  // stands still before the box while each click comes, then draws one
  // frame at a time, standing still again before the box after each, until
  // the click has done its part (a frame takes the move to a click's place,
  // the next its press, the one after its release). The Project menu opens
  // while the engine works, the work's box waiting behind it; its Exit
  // passes the view's door and is kept as a close is.
  static void ChooseExitBeforeTheBox(const Cell& c, const Person& person) {
    const std::string stop = StopFile(c.moment);
    ASSERT_TRUE(person.Click(places_->project));
    for (int frame = 0; !person.MenuShown(); ++frame) {
      ASSERT_LT(frame, kFramesForAClick) << "the Project menu did not open while the engine worked";
      ASSERT_TRUE(person.DrawsOneFrame(stop))
          << "the box came, the work ended, or the program did, before the menu opened";
    }
    EXPECT_FALSE(person.WorkBoxShown()) << "the box came over the open menu";
    ASSERT_TRUE(person.Click(places_->exit));
    // The frame that hears Exit closes the menu, and the box comes: the
    // program stands still no more before it.
    for (int frame = 0; person.ExitsHeard().empty(); ++frame) {
      ASSERT_LT(frame, kFramesForAClick) << "Exit was not heard while the engine worked";
      if (!person.DrawsOneFrame(stop)) break;
    }
    person.CancelStop(stop);
    ASSERT_FALSE(person.ExitsHeard().empty()) << "the work ended, or the program did, before Exit was heard";
    person.Continue();
  }

  void Run(const Cell& c) {
    SCOPED_TRACE(c.Name());
    nuvek_test::TempDir dir;
    dir.write("settings.json", R"({"testing": true, "record events file": "rec.txt"})");
    dir.write("Initaem.dat", window_test::LongWorkStartUp());
    dir.write("work.dat", std::string(kLongGrid) + "\n" + kLongGrid + "\n");
    std::optional<OneCore> oneCore;
    if (kGridNeedsOneCore && c.exit == Exit::ProjectExit && c.moment == Moment::BeforeTheBox) oneCore.emplace();
    window_test::VisibleNuvek program(dir, NUVEK_PROGRAM_PATH, window_test::kLongWorkHangSeconds);
    oneCore.reset();
    std::string why;
    ASSERT_TRUE(program.ReadyToType(&why)) << why;
    Person person(dir, program, *places_);
    ASSERT_TRUE(person.FindWindow());
    struct EndOnFailure {
      const Person& person;
      const bool failedBefore = HasFatalFailure();
      ~EndOnFailure() {
        if (HasFatalFailure() && !failedBefore) person.Kill();
      }
    } endOnFailure{person};
    if (Held(c)) {
      dir.write(StopFile(c.moment), "");
      ASSERT_TRUE(program.Type(std::string(Typed(c.moment)) + "\n", 20));
      ASSERT_TRUE(person.StoppedAt(StopFile(c.moment))) << "the program did not stop at the moment";
    } else {
      ASSERT_TRUE(program.Type(std::string(Typed(c.moment)) + "\n", 20));
      ASSERT_TRUE(Reach(person, c.moment)) << "the moment never came";
    }
    switch (c.exit) {
      case Exit::Sigterm:
      case Exit::ShiftBackspace: ExpectForcedEnd(c, program, person); break;
      case Exit::Close:
      case Exit::ProjectExit: ExpectQuestionAtRest(c, program, person); break;
    }
    EXPECT_EQ(dir.read("rec.txt").rfind(kRecordingHead, 0), 0u) << "the recording was not written";
    EXPECT_EQ(dir.read("err.txt").find("assertion"), std::string::npos) << dir.read("err.txt");
  }

  // The first exit the program heard is the cell's, at the cell's moment,
  // and each exit it heard came to what the rule says for its moment.
  static void ExpectHeardFirstAtTheMoment(const Cell& c, const std::vector<Heard>& heard) {
    ASSERT_FALSE(heard.empty()) << "the program heard no exit";
    EXPECT_EQ(heard.front().exit, Told(c.exit)) << "heard:" << Listed(heard);
    EXPECT_EQ(HeardAt(c).count(heard.front().moment), 1u)
        << "the exit met another moment; heard:" << Listed(heard);
    for (const Heard& h : heard) EXPECT_EQ(h.outcome, OutcomeAt(c.exit, h.moment)) << "heard:" << Listed(heard);
  }

  // SIGTERM or Shift+Backspace: the program ends at once, before the work
  // it came in is done.
  static void ExpectForcedEnd(const Cell& c, window_test::VisibleNuvek& program, const Person& person) {
    if (c.exit == Exit::Sigterm) person.Terminate();
    else ASSERT_TRUE(program.Keys("shift+BackSpace", 30));
    if (Held(c)) person.Resume();
    const window_test::Outcome r = program.Wait();
    if (c.exit == Exit::Sigterm) {
      EXPECT_EQ(r.exitCode, 128 + SIGTERM) << r.err;
    } else {
      EXPECT_EQ(r.exitCode, 0) << r.err;
      EXPECT_TRUE(window_test::Has(r.out, kStop));
    }
    ExpectHeardFirstAtTheMoment(c, person.ExitsHeard());
    if (DuringTheWork(c.moment)) {
      EXPECT_LT(window_test::GridsDoneAfter(person.Log(), Typed(c.moment)), Works(c.moment))
          << "the program ended only once the work was done";
    }
  }

  // The close or Project > Exit: the question comes only with the engine at
  // rest, the work done; a close heard under the box is refused (the bell)
  // and asked again once the box has gone. Yes ends the program; No lets the
  // next line typed reach the engine, and Shift+Backspace then ends it.
  void ExpectQuestionAtRest(const Cell& c, window_test::VisibleNuvek& program, const Person& person) {
    if (Held(c) && c.exit == Exit::ProjectExit) {
      ChooseExitBeforeTheBox(c, person);
      if (HasFatalFailure()) return;
    } else if (Held(c)) {
      person.Close();
      person.Resume();
    } else {
      AskToExit(c, person);
    }
    const auto done = [&] { return window_test::GridsDoneAfter(person.Log(), Typed(c.moment)) >= Works(c.moment); };
    for (std::size_t sent = 1;; ++sent) {
      ASSERT_TRUE(person.WaitFor([&] { return person.ExitsHeard().size() >= sent; }))
          << "the program did not hear the exit";
      if (person.ExitsHeard()[sent - 1].outcome != "refused") break;
      // The close was refused while the box was on the screen: once the
      // work is done and the box gone, a close asks.
      ASSERT_EQ(c.exit, Exit::Close) << "Project > Exit was refused";
      ASSERT_LT(sent, 10u) << "every close was refused";
      ASSERT_TRUE(person.WaitFor([&] { return done() && !person.WorkBoxShown(); }));
      person.Close();
    }
    ASSERT_TRUE(person.WaitFor([&] { return person.QuestionShown(); }))
        << "the window froze: no question; heard:" << Listed(person.ExitsHeard());
    EXPECT_TRUE(done()) << "the question came before the work was done";
    const std::vector<Heard> heard = person.ExitsHeard();
    ExpectHeardFirstAtTheMoment(c, heard);
    for (const Heard& h : heard) EXPECT_EQ(h.exit, Told(c.exit)) << "heard:" << Listed(heard);
    ASSERT_TRUE(person.Click(c.answer == 0 ? places_->yes : places_->no));
    if (c.answer == 1) {
      ASSERT_TRUE(person.WaitFor([&] { return !person.QuestionShown(); }));
      ASSERT_TRUE(program.Type(std::string(kAfterNo) + "\n", 20));
      EXPECT_TRUE(person.WaitFor([&] { return nuvek_test::contains(person.Log(), kAfterNo); }))
          << "the line typed after No did not reach the engine";
      ASSERT_TRUE(program.Keys("shift+BackSpace", 30));
    }
    const window_test::Outcome r = program.Wait();
    EXPECT_EQ(r.exitCode, 0) << r.err;
  }

  // Project > Exit: the menu opened (unless it is open), then its item.
  static void AskToExit(const Cell& c, const Person& person) {
    if (c.exit == Exit::Close) {
      person.Close();
      return;
    }
    if (!person.MenuShown()) {
      ASSERT_TRUE(person.Click(places_->project));
      ASSERT_TRUE(person.WaitFor([&] { return person.MenuShown(); }));
    }
    ASSERT_TRUE(person.Click(places_->exit));
  }

  static ExitPlaces* places_;
};

ExitPlaces* LongWorkExitWindow::places_ = nullptr;

// Every exit at every moment, moment by moment.
std::vector<Cell> Table() {
  std::vector<Cell> cells;
  for (Moment m : {Moment::BeforeTheBox, Moment::UnderTheBox, Moment::BetweenTwoWorks, Moment::AsTheWorkEnds,
                   Moment::AtRest}) {
    cells.insert(cells.end(), {{m, Exit::Sigterm}, {m, Exit::ShiftBackspace}, {m, Exit::Close, 0}, {m, Exit::Close, 1}});
    // The menu is chosen where no box holds the pointer: before the box
    // and at rest.
    if (m == Moment::BeforeTheBox || m == Moment::AtRest)
      cells.insert(cells.end(), {{m, Exit::ProjectExit, 0}, {m, Exit::ProjectExit, 1}});
  }
  return cells;
}

// Each moment runs the cells of the table that are its own and this share's
// (NUVEK_CELL_SHARE): CTest runs the table as several entries.
TEST_P(LongWorkExitWindow, EveryExitEndsTheProgramOrLetsTheWorkFinish) {
  const Moment m = GetParam();
  ASSERT_GE(places_->questionTitle.x, 0.0f) << "the question's title bar lies under the box's";
  ASSERT_GE(places_->workBoxTitle.x, 0.0f) << "the box's title bar lies under the question's";
  const std::vector<Cell> cells = Table();
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (cells[i].moment == m && window_test::InThisShare(i)) Run(cells[i]);
}

INSTANTIATE_TEST_SUITE_P(Moments, LongWorkExitWindow,
                         ::testing::Values(Moment::BeforeTheBox, Moment::UnderTheBox, Moment::BetweenTwoWorks,
                                           Moment::AsTheWorkEnds, Moment::AtRest),
                         [](const ::testing::TestParamInfo<Moment>& moment) {
                           switch (moment.param) {
                             case Moment::BeforeTheBox: return "BeforeTheBox";
                             case Moment::UnderTheBox: return "UnderTheBox";
                             case Moment::BetweenTwoWorks: return "BetweenTwoWorks";
                             case Moment::AsTheWorkEnds: return "AsTheWorkEnds";
                             case Moment::AtRest: return "AtRest";
                           }
                           return "";
                         });

}  // namespace long_work_exit_window_test
