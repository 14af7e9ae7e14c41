// Long work stays responsive without paying a frame per step: while the
// engine solves a model of head wells it reports progress once per
// equation row (and a grid once per column), and a report draws a frame,
// with the "Calculating..." box up, only when 50 ms have passed since the
// last frame ended. The view's clock is replaced by one that counts the
// work done (a fixed time per progress tick) and the frames drawn (a fixed
// time per frame), so the pace is checked without waiting.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "gui/app/Settings.h"
#include "tests/gui/interface.h"
#include "tests/gui/shell_fixture.h"
#include "tests/support/start_state.h"

namespace long_work_test {

using gui_test::ShellTest;

constexpr int kWells = 300;

// The progress ticks shown so far: one dot each, in the rows of the
// progress display (a count right-aligned in four characters, a blank,
// dots), which the console keeps within its lines, one row a text line.
std::size_t Ticks(const std::vector<std::string>& lines) {
  std::size_t n = 0;
  for (const std::string& line : lines) {
    std::size_t begin = 0;
    while (begin <= line.size()) {
      const std::size_t end = std::min(line.find('\n', begin), line.size());
      const std::string row = line.substr(begin, end - begin);
      if (row.size() >= 6 && row[4] == ' ' && row.find_first_not_of('.', 5) == std::string::npos) n += row.size() - 5;
      begin = end + 1;
    }
  }
  return n;
}

// The solved wells model's trace module, tracing back in steps of at most
// a hundredth of a metre from points typed: pathlines of thousands of
// steps each.
const std::vector<std::string> kTraceFromAWell = {"solv", "trac", "set", "back on", "maxs 0.01",
                                                  "retu", "curs off", "star"};

// Long work: a grid, a solve, a command file read with a solve and a grid in
// it, and a trace of pathlines back from a well in small steps, which
// reports no progress but draws them.
struct Work {
  const char* name;  // the test's name for it
  std::vector<std::string> before;
  const char* command;
};
const Work kWorks[] = {
    {"Grid", {}, "grid 99"},
    {"Solve", {}, "solv"},
    {"CommandFile", {}, "switch work.dat"},
    {"Trace", kTraceFromAWell, "0 0 wgen 100"},
};

struct Case {
  const char* command;
  std::size_t ticks;  // of the whole command
  double tick;        // seconds of work per progress tick
  double frame;       // seconds per frame
};

class LongWorkTest : public ShellTest {
 protected:
  void SetUp() override {
    // Cases that start the program again start from the engine's start.
    nuvek_test::keepStartState();
    ShellTest::SetUp();
    std::ofstream(dir_.path() + "/work.dat") << "solv\ngrid 99\n";
    std::ofstream f(dir_.path() + "/wells.dat");
    f << "aqui\nperm 10\nthic 20\nbase 0\nretu\nrefe\n5000 0 30\nretu\nwell\nhead\n";
    for (int i = 0; i < kWells; ++i) f << (i % 20) * 10 << ' ' << (i / 20) * 10 << ' ' << 25 + (i % 7) * 0.1 << " 0.2\n";
    f << "retu\nwind -10 -10 200 160\n";
  }
  // Seconds on the replaced clock: the work of the ticks since the command
  // began and the frames drawn.
  double Now() const { return static_cast<double>(Ticks(console_->Lines()) - ticks0_) * case_.tick + frames_ * case_.frame; }

  // Runs the command with the clock replaced; each frame's start and end on
  // that clock, and the ticks done before it, are recorded.
  void RunPaced(const Case& c) {
    case_ = c;
    ticks0_ = Ticks(console_->Lines());
    frames_ = 0;
    view_->SetProgressClock([this] { return Now(); });
    view_->SetHeadlessFrame([this] {
      if (!view_->IsProcessDialogShown() || view_->Messages().empty() ||
          view_->Messages().front() != "        Calculating...        ")
        ++withoutBox_;
      starts_.push_back(Now());
      ticksAtFrame_.push_back(Ticks(console_->Lines()) - ticks0_);
      ++frames_;
    });
    Type(c.command);
    view_->SetHeadlessFrame(nullptr);
    view_->SetProgressClock(nullptr);
    ticks_ = Ticks(console_->Lines()) - ticks0_;
  }

  Case case_{};
  std::size_t ticks0_ = 0, ticks_ = 0;
  int frames_ = 0, withoutBox_ = 0;
  std::vector<double> starts_;
  std::vector<std::size_t> ticksAtFrame_;
};

// The exit tables run long work many times over, starting the program again
// for each run: they are split into tests by work (and the asking exits by
// way and frame too, a trace's run lasting seconds in the sanitizer build),
// so that the runs spread over the test program's shards.
class LongWorkExitTest : public LongWorkTest, public ::testing::WithParamInterface<Work> {};

INSTANTIATE_TEST_SUITE_P(EachWork, LongWorkExitTest, ::testing::ValuesIn(kWorks),
                         [](const ::testing::TestParamInfo<Work>& each) { return std::string(each.param.name); });

// The user's exits that ask first: the close button and Project > Exit.
struct AskingExit {
  const char* name;
  const char* testName;
  void (*hear)(aem::NuvekView&);
};
const AskingExit kAskingExits[] = {
    {"the close button", "CloseButton", [](aem::NuvekView& v) { v.QuitEvent(); }},
    {"Project > Exit", "ProjectExit", [](aem::NuvekView& v) { v.AskToExit(); }},
};

// A cell of the asking exits' table: the work, the exit and the progress
// frame it is heard in; each cell is answered both ways.
struct AskedExitCell {
  const Work* work;
  const AskingExit* way;
  int frame;
};
std::vector<AskedExitCell> AskedExitCells() {
  std::vector<AskedExitCell> cells;
  for (const Work& work : kWorks)
    for (const AskingExit& way : kAskingExits)
      for (const int frame : {1, 3}) cells.push_back({&work, &way, frame});
  return cells;
}

class AskedExitTest : public LongWorkTest, public ::testing::WithParamInterface<AskedExitCell> {};

INSTANTIATE_TEST_SUITE_P(EachCell, AskedExitTest, ::testing::ValuesIn(AskedExitCells()),
                         [](const ::testing::TestParamInfo<AskedExitCell>& each) {
                           return std::string(each.param.work->name) + each.param.way->testName + "InFrame" +
                                  std::to_string(each.param.frame);
                         });

// A frame dearer than 50 ms (a slow renderer, a busy processor) stretches
// the bounds: the work gets at least as long as the last frame took, and a
// frame comes at the latest after twice that, so frames never take most of
// the time.
TEST_F(LongWorkTest, ProgressFramesComeEvery50To100MsOfWork) {
  const Case cases[] = {
      // The solve: a row for each well and the layer's constant, after the
      // one row of the reference's preliminary solve on the first.
      {"solv", kWells + 2, 0.0001, 0.0},  // a row far cheaper than a frame
      {"solv", kWells + 1, 0.004, 0.02},  // frames that cost five rows
      {"solv", kWells + 1, 0.03, 0.0},
      {"solv", kWells + 1, 0.05, 0.01},   // every row takes the interval
      {"grid 99", 100, 0.002, 0.008},     // one tick a column
      {"grid 99", 100, 0.002, 0.3},       // frames dearer than the interval
      {"solv", kWells + 1, 0.004, 0.12},
  };
  Start();
  Type("switch wells.dat");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " tick " + std::to_string(c.tick) + " frame " + std::to_string(c.frame));
    starts_.clear();
    ticksAtFrame_.clear();
    withoutBox_ = 0;
    RunPaced(c);
    // The command ran to its end, and the box went with it.
    EXPECT_EQ(ticks_, c.ticks);
    EXPECT_FALSE(view_->IsProcessDialogShown());
    EXPECT_EQ(withoutBox_, 0);
    // Each frame starts at least 50 ms, and at least as long as the last
    // frame took, after the last ended; the first 50 ms after the box was
    // drawn, when the work began.
    const double least = std::max(0.05, c.frame), most = std::max(0.1, 2.0 * c.frame);
    double lastEnd = 0.0;
    for (std::size_t i = 0; i < starts_.size(); ++i) {
      EXPECT_GE(starts_[i] - lastEnd, (i == 0 ? 0.05 : least) - 1e-9) << i;
      lastEnd = starts_[i] + c.frame;
    }
    // At least one per 100 ms of work, or per twice a frame's time: from
    // the start of the work (the box was drawn then), between frames and to
    // the end of the work.
    std::vector<std::size_t> marks = {0};
    marks.insert(marks.end(), ticksAtFrame_.begin(), ticksAtFrame_.end());
    marks.push_back(ticks_);
    for (std::size_t i = 1; i < marks.size(); ++i)
      EXPECT_LE(static_cast<double>(marks[i] - marks[i - 1]) * c.tick, (i == 1 ? 0.1 : most) + 1e-9) << i;
    // Frames take at most about half of the time: the work between two
    // frames lasts at least as long as a frame.
    const double work = static_cast<double>(ticks_) * c.tick;
    EXPECT_LE(static_cast<double>(starts_.size() - 1) * c.frame, work + 1e-9);
  }
}

// A trace reports no progress: its drawing is the tick, paced as the
// progress ticks are, and each frame it draws shows the "Calculating..."
// box as a progress frame does. The console shows what it shows without
// those frames (no progress rows), and the box goes with the work.
TEST_F(LongWorkTest, ATraceDrawsProgressFramesAndWritesWhatItWritesWithout) {
  Start();
  Type("switch wells.dat");
  for (const std::string& line : kTraceFromAWell) Type(line);
  // A pathline back from a point between the wells, of some 2400 steps.
  const std::string command = "5 55 trac";
  std::vector<std::vector<std::string>> written;
  for (const bool paced : {true, false}) {
    SCOPED_TRACE(paced ? "a frame at every step" : "frames as the steady clock paces them");
    const std::size_t from = console_->Lines().size();
    frames_ = withoutBox_ = 0;
    if (paced) FrameAtEveryTick();
    view_->SetHeadlessFrame([this] {
      if (!view_->IsProcessDialogShown()) ++withoutBox_;
      ++frames_;
    });
    Type(command);
    view_->SetHeadlessFrame(nullptr);
    view_->SetProgressClock(nullptr);
    if (paced) {
      EXPECT_GT(frames_, 100);
    }
    EXPECT_EQ(withoutBox_, 0);
    EXPECT_FALSE(view_->IsProcessDialogShown());
    written.push_back(LinesFrom(from));
    EXPECT_EQ(Ticks(written.back()), 0u);
  }
  // The pathline was traced to its end.
  const auto has = [&](const char* text) {
    return std::any_of(written[0].begin(), written[0].end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(has("STARTING POINT OF PATHLINE"));
  EXPECT_TRUE(has("ENDPOINT OF PATHLINE"));
  EXPECT_EQ(written[0], written[1]);
}

// An exit heard while the engine works ends the program at the work's next
// progress tick, whichever way it came: SIGTERM and Shift+Backspace (a
// hidden run) force it, the close button's question answered Yes lets it go
// ahead. The exit comes in the work's third progress frame, and no progress
// frame follows it (a frame after it ends the run with exit code 3, the
// command's end fails the death test).
TEST_P(LongWorkExitTest, AnExitDuringLongWorkEndsTheProgramAtTheNextProgressTick) {
  const Work& work = GetParam();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* name;
    std::function<void(aem::NuvekView&)> hear;
    std::function<bool(int)> ends;
  } exits[] = {
      {"SIGTERM", [](aem::NuvekView& v) { v.Terminate(SIGTERM); }, ::testing::KilledBySignal(SIGTERM)},
      {"Shift+Backspace", [](aem::NuvekView& v) { v.HearExit(aem::ExitEvent::ShiftBackspace); },
       ::testing::ExitedWithCode(0)},
      {"the close's Yes",
       [](aem::NuvekView& v) {
         v.HearExit(aem::ExitEvent::Close);
         v.HearExit(aem::ExitEvent::Yes);
       },
       ::testing::ExitedWithCode(0)},
  };
  for (const auto& way : exits) {
    SCOPED_TRACE(std::string(work.command) + ", " + way.name);
    const char* command = work.command;
    EXPECT_EXIT(
        {
          aem::StartupSettings hidden;
          hidden.hidden = hidden.testing = true;
          view_->ApplySettings(hidden);
          Start();
          Type("switch wells.dat");
          for (const std::string& line : work.before) Type(line);
          FrameAtEveryTick();
          int frames = 0;
          view_->SetHeadlessFrame([&] {
            if (++frames == 3) way.hear(*view_);
            if (frames > 3) std::_Exit(3);
          });
          Type(command);
        },
        way.ends, "");
  }
}

// The user's exit during long work (the close button, Project > Exit),
// heard in its first progress frame (the work's box not yet on the screen)
// or a later one, is kept while the work goes on: the work runs to its end,
// no frame of it asks the question, and no wait for the user opens while
// the work's box is pending (only the work's end closes that box: such a
// wait would wait for itself, the window frozen for good). The question is
// asked in the first frame after the work; Yes carries the exit out, No
// lets the program go on with the next typed line.
TEST_P(AskedExitTest, AnExitAskedDuringLongWorkIsAskedOnceTheWorkHasEnded) {
  const Work& work = *GetParam().work;
  const AskingExit& way = *GetParam().way;
  const int frame = GetParam().frame;
  // The work's lines without an exit: those with one must equal them.
  Restart();
  Start();
  Type("switch wells.dat");
  for (const std::string& line : work.before) Type(line);
  std::size_t from = console_->Lines().size();
  Type(work.command);
  const std::vector<std::string> expected = LinesFrom(from);
  for (const int answer : {0, 1}) {
    SCOPED_TRACE(std::string(work.command) + ", " + way.name + " in progress frame " + std::to_string(frame) +
                 (answer == 0 ? ", Yes" : ", No"));
    Restart();
    Start();
    Type("switch wells.dat");
    for (const std::string& line : work.before) Type(line);
    int frames = 0, asked = 0, waitsUnderABox = 0;
    // The user at the window: the wait's frames show the popups, and
    // the question's button is clicked once it shows.
    gui_test::Interface ui;
    view_->SetSubLoopHook([&] {
      if (view_->WorkBoxPending()) ++waitsUnderABox;
      if (!view_->QuestionPending("Exit Nuvek")) return;
      ++asked;
      EXPECT_TRUE(ui.AnswerQuestion("Exit Nuvek", answer, [&] { view_->ShowMessages(); }));
    });
    FrameAtEveryTick();
    view_->SetHeadlessFrame([&] {
      if (++frames == frame) way.hear(*view_);
      view_->FrameUpdate(0.0f);
      if (frames >= frame && view_->QuestionPending("Exit Nuvek")) ++asked;
    });
    from = console_->Lines().size();
    Type(work.command);
    view_->SetHeadlessFrame(nullptr);
    view_->SetProgressClock(nullptr);
    EXPECT_GE(frames, frame);
    EXPECT_EQ(LinesFrom(from), expected) << "the work did not run to its end";
    EXPECT_EQ(asked, 0) << "the question was asked during the work";
    EXPECT_EQ(view_->ExitPhaseNow(), aem::ExitPhase::Asked);
    // The first frame after the work asks, and the answer is heard.
    view_->FrameUpdate(0.0f);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(waitsUnderABox, 0);
    if (answer == 0) {
      EXPECT_TRUE(view_->ExitConfirmed());
    } else {
      EXPECT_EQ(view_->ExitPhaseNow(), aem::ExitPhase::AnsweredNo);
      from = console_->Lines().size();
      Type("wind -10 -10 200 160");
      EXPECT_TRUE(nuvek_test::contains(LinesFrom(from), "wind -10 -10 200 160"));
    }
    view_->SetSubLoopHook(nullptr);
  }
}

// A wait for the user's answer never opens while a box of long work is
// pending, whoever asks: a question asked in a progress frame stays queued
// (the caller gets no answer yet) and is answered once the work is done.
TEST_F(LongWorkTest, NoWaitForAnAnswerOpensUnderTheBoxOfLongWork) {
  Start();
  Type("switch wells.dat");
  int waits = 0, answers = 0;
  view_->SetSubLoopHook([&] { ++waits; });
  FrameAtEveryTick();
  view_->SetHeadlessFrame([&] {
    if (view_->WorkBoxPending() && answers == 0) {
      ++answers;
      EXPECT_EQ(view_->AskUserQuestion("Go on?", "Test Question"), 2);
      view_->ShowUserMessage("A message that asks to wait", "Information", false, true, true, nullptr);
    }
  });
  Type("grid 99");
  view_->SetHeadlessFrame(nullptr);
  view_->SetProgressClock(nullptr);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(waits, 0) << "a wait opened under the box of long work";
  EXPECT_TRUE(view_->QuestionPending("Test Question"));
  // Once the work is done, a wait may open: the user answers there.
  view_->WaitForUser();
  EXPECT_EQ(waits, 1);
  view_->SetSubLoopHook(nullptr);
}

}  // namespace long_work_test
