// The exit's machine over sequences of exit events, headless: every wait of
// the program against every pair of the four exit events (the close button,
// Shift+Backspace, SIGTERM, Project > Exit), the question answered Yes and
// No, a line typed after the events. A small stand-in for the program
// follows the machine as the view does: the question is asked and answered
// on the frames, an exit that goes ahead ends the wait that runs, and the
// exit is carried out at the top of the frame loop only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/app/ExitMachine.h"

namespace {

using aem::ExitEvent;
using aem::ExitMachine_c;
using aem::ExitPhase;

enum class Where { Top, Line, Answer };

struct ExitWait {
  const char* name;
  Where where;
  // A modal popup is open (a box, a question, the file browser, the
  // notice): it holds the pointer, and a person at a shown window answers
  // it before the window closes.
  bool modal;
  // Project > Exit can be chosen (no modal, the window is shown).
  bool menuReachable;
};

const std::vector<ExitWait>& ExitWaits() {
  static const std::vector<ExitWait> waits = {
      {"the top of the frame loop", Where::Top, false, true},
      {"a line in WELL", Where::Line, false, true},
      {"a line in AQUIFER", Where::Line, false, true},
      {"AQUIFER refusing to return", Where::Line, false, true},
      {"a box", Where::Answer, true, false},
      {"a question", Where::Answer, true, false},
      {"the file browser", Where::Top, true, false},
      {"an open menu", Where::Top, false, true},
      {"a minimised window", Where::Top, false, false},
      {"the long line's notice", Where::Top, true, false},
  };
  return waits;
}

const ExitEvent kExitEvents[] = {ExitEvent::Close, ExitEvent::ShiftBackspace, ExitEvent::Signal,
                                 ExitEvent::ProjectExit};

const char* NameOf(ExitEvent e) {
  switch (e) {
    case ExitEvent::Close: return "the close button";
    case ExitEvent::ProjectExit: return "Project > Exit";
    case ExitEvent::ShiftBackspace: return "Shift+Backspace";
    case ExitEvent::Signal: return "SIGTERM";
    default: return "?";
  }
}

// The program around the machine, as far as the exit sees it.
class ExitRun {
 public:
  ExitRun(const ExitWait& wait, bool hidden, bool confirm = true)
      : where_(wait.where), modal_(wait.modal), hidden_(hidden), confirm_(confirm) {}

  // An exit event; false when it cannot come (the menu is out of reach).
  bool Hear(ExitEvent e, bool menuReachable) {
    if (e == ExitEvent::ProjectExit && (!menuReachable || modal_ || QuestionShown())) return false;
    Apply(e);
    return true;
  }
  // One frame of the wait the program is in (or of the top of the loop).
  void Frame(int answer) {
    if (machine_.Phase() == ExitPhase::Asked && questionPending_ && answer != 2) {
      questionPending_ = false;
      Apply(answer == 0 ? ExitEvent::Yes : ExitEvent::No);
    }
    if (machine_.GoesAhead() && !machine_.CarriedOut() && where_ == Where::Top) Apply(ExitEvent::Done);
    RunQueuedLines();
  }
  void Type(const std::string& line) {
    queued_.push_back(line);
    RunQueuedLines();
  }
  bool Ended() const { return machine_.CarriedOut(); }
  int StopLines() const { return stops_; }
  int Bells() const { return bells_; }
  int Questions() const { return asked_; }
  const std::vector<std::string>& LinesRun() const { return run_; }
  bool QuestionShown() const { return questionPending_; }

 private:
  void Apply(ExitEvent e) {
    aem::ExitContext context;
    context.confirm = confirm_;
    context.stopKeyStops = true;  // a hidden or a recording run
    context.boxSeen = e == ExitEvent::Close && !hidden_ && (modal_ || questionPending_);
    const bool asking = machine_.Phase() == ExitPhase::Asked;
    const unsigned effects = machine_.Hear(e, context);
    if ((effects & aem::kExitBell) != 0) ++bells_;
    if ((effects & aem::kExitSayStop) != 0) ++stops_;
    // The question is asked as the exit comes to ask it.
    if (!asking && machine_.Phase() == ExitPhase::Asked) {
      questionPending_ = true;
      ++asked_;
    }
    if ((effects & (aem::kExitWithdraw | aem::kExitDropPending)) != 0) questionPending_ = false;
    if ((effects & aem::kExitDropPending) != 0) modal_ = false;
    // The wait that runs ends: the engine climbs out (a module refusing to
    // return lets it go for an exit), a box's caller goes on.
    if ((effects & aem::kExitClimbOut) != 0) where_ = Where::Top;
  }
  void RunQueuedLines() {
    if (!machine_.TakesLines() || machine_.CarriedOut()) return;
    for (const std::string& line : queued_) run_.push_back(line);
    queued_.clear();
  }

  ExitMachine_c machine_;
  Where where_;
  bool modal_;
  bool hidden_;
  bool confirm_;
  bool questionPending_ = false;
  int stops_ = 0, bells_ = 0, asked_ = 0;
  std::vector<std::string> queued_, run_;
};

bool Forcing(ExitEvent e) { return e == ExitEvent::ShiftBackspace || e == ExitEvent::Signal; }
bool Asking(ExitEvent e) { return e == ExitEvent::Close || e == ExitEvent::ProjectExit; }

// Hidden runs: nobody is at the window, the played events answer the
// question (a testing run asks it; another asks nothing); every close is
// heard, over a box too.
TEST(ExitMachine, EveryWaitEndsEverySequenceOfTwoExitsInAHiddenRun) {
  int cells = 0;
  for (const ExitWait& w : ExitWaits()) {
    for (bool confirm : {true, false}) {
      for (ExitEvent first : kExitEvents) {
        for (ExitEvent second : kExitEvents) {
          for (int answer : {0, 1}) {
            SCOPED_TRACE(std::string(w.name) + (confirm ? ", asking: " : ", not asking: ") + NameOf(first) + ", " +
                         NameOf(second) + (answer == 0 ? ", Yes" : ", No"));
            ExitRun run(w, true, confirm);
            if (!run.Hear(first, w.menuReachable)) continue;
            run.Frame(2);
            // An exit carried out already hears the second event as a
            // program that has ended: not at all.
            const bool endedFirst = run.Ended();
            if (!run.Hear(second, w.menuReachable)) continue;
            ++cells;
            for (int i = 0; i < 3; ++i) run.Frame(answer);
            run.Type("QAFTER");
            run.Frame(answer);
            const bool forced = Forcing(first) || Forcing(second);
            const bool asked = Asking(first) || Asking(second);
            EXPECT_LE(run.Questions(), confirm ? 1 : 0) << "asked twice";
            const bool stopKey =
                first == ExitEvent::ShiftBackspace || (second == ExitEvent::ShiftBackspace && !endedFirst);
            EXPECT_EQ(run.StopLines(), stopKey ? 1 : 0);
            if (forced || (asked && (answer == 0 || !confirm))) {
              // The wait ended and the exit was carried out; what was typed
              // after it never ran, and a later stop tells nothing more.
              EXPECT_TRUE(run.Ended());
              EXPECT_TRUE(run.LinesRun().empty()) << "a line typed after the exit ran";
              run.Hear(ExitEvent::ShiftBackspace, false);
              EXPECT_EQ(run.StopLines(), stopKey ? 1 : 0);
            } else {
              // Turned down: the program goes on and takes the user's lines.
              EXPECT_FALSE(run.Ended());
              EXPECT_EQ(run.LinesRun(), std::vector<std::string>{"QAFTER"});
              // A later exit asks again, and Yes ends the run.
              run.Hear(ExitEvent::Close, true);
              EXPECT_TRUE(run.QuestionShown());
              for (int i = 0; i < 2; ++i) run.Frame(0);
              EXPECT_TRUE(run.Ended());
              EXPECT_EQ(run.Questions(), 2);
            }
          }
        }
      }
    }
  }
  EXPECT_GT(cells, 300);
}

// A shown window (a recording run): a close over a box the person sees only
// rings the bell; the stop key and the signal end the run whatever is open.
TEST(ExitMachine, AShownWindowRingsForACloseOverABox) {
  for (const ExitWait& w : ExitWaits()) {
    for (ExitEvent second : kExitEvents) {
      SCOPED_TRACE(std::string(w.name) + ": the close button, " + NameOf(second));
      ExitRun run(w, false);
      run.Hear(ExitEvent::Close, w.menuReachable);
      run.Frame(2);
      // The question is itself a box the person sees.
      EXPECT_EQ(run.Bells(), w.modal ? 1 : 0);
      EXPECT_EQ(run.QuestionShown(), !w.modal);
      if (!run.Hear(second, w.menuReachable)) continue;
      run.Frame(2);
      // A second close rings over the box, or over the exit's own question.
      EXPECT_EQ(run.Bells(), (w.modal ? 1 : 0) + (second == ExitEvent::Close ? 1 : 0));
      EXPECT_EQ(run.Ended(), Forcing(second));
      EXPECT_LE(run.Questions(), 1);
    }
  }
}

}  // namespace
