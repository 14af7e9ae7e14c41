// Questions and prompts that a user or a script can leave: the word STOP,
// and the shell's request to exit (when the console hands out its return
// path), answer "no". The command asking is abandoned, the model is kept and
// the program ends at the main menu.
#include <algorithm>
#include <string>

#include "engine/command/bridge.h"
#include "engine/command/files.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "engine/command/units.h"
#include "engine/elements/wells.h"
#include "tests/command/menu_lines.h"

using namespace nuvek;

namespace {

using namespace menu_test;
using nuvek_test::count;

const std::string QUESTION = "ARE YOU SURE? PLEASE ANSWER YES OR NO";
const std::string ITERPROMPT = "ITERATION ACCURACY: TYPE 0 FOR DEFAULT OF .05";

class PromptExit : public MenuTest {
 protected:
  bool exiting() const { return console_shell::state().exitRequested; }
  // How often the engine asked the shell to exit.
  int stopped() { return static_cast<int>(std::count(calls().begin(), calls().end(), "STOP")); }
  // Layers 1..n ready to be solved.
  void ready(int n) {
    AQLAYERS.NLAYERS = n;
    for (int layer = 1; layer <= n; ++layer) {
      AQLAYERS.INIT[layer - 1] = LTRUE;
      PutRfSet(layer, LTRUE);
    }
  }
};

TEST_F(PromptExit, TheYesNoQuestionIsLeftByStopOrByTheExitRequest) {
  struct Case {
    const char* typed;  // null: the shell is exiting and hands out "ret"
  };
  for (const Case c : {Case{"STOP"}, Case{"stop"}, Case{" Stop "}, Case{nullptr}}) {
    SCOPED_TRACE(c.typed == nullptr ? "exit request" : c.typed);
    console_shell::reset();
    if (c.typed != nullptr) type({c.typed, "Y"});
    else console_shell::state().exitRequested = true;
    EXPECT_EQ(PRYESNO(), LFALSE);
    EXPECT_TRUE(exiting());
    // One answer was read; nothing more.
    EXPECT_EQ(console_shell::state().input.size(), c.typed != nullptr ? 1u : 0u);
    EXPECT_EQ(console_shell::state().stopsTyped, c.typed != nullptr ? 0 : 1);
  }
}

TEST_F(PromptExit, OtherAnswersStillAskAgain) {
  // STOP is left only as a word of its own: a longer word or a second word
  // is no answer, and the question is asked again.
  type({"STOPPER", "STOP now", "maybe", "y"});
  EXPECT_EQ(PRYESNO(), LTRUE);
  EXPECT_EQ(count(output(), QUESTION), 4);
  EXPECT_FALSE(exiting());
}

TEST_F(PromptExit, AResetLeftAtItsQuestionKeepsTheModel) {
  ready(2);
  run({"RESE"});  // the input ends at the question: STOP is typed
  EXPECT_EQ(AQLAYERS.NLAYERS, 2);
  EXPECT_EQ(AQLAYERS.INIT[1], LTRUE);
  EXPECT_TRUE(exiting());
  EXPECT_EQ(stopped(), 1);
  EXPECT_EQ(count(output(), QUESTION), 1);
}

TEST_F(PromptExit, AWellResetLeftAtItsQuestionKeepsTheWells) {
  ready(1);
  WLRESET();
  const int before = WLTABLE.N;
  run({"WELL", "HEAD", "0 0 15 0.1", "RESE"});
  EXPECT_EQ(WLTABLE.N, before + 1);
  EXPECT_TRUE(exiting());
  EXPECT_EQ(stopped(), 1);
  WLRESET();
}

TEST_F(PromptExit, ANewLayerLeftAtItsQuestionIsNotAdded) {
  ready(1);
  run({"LAYE 3"});
  EXPECT_EQ(MODELSTATE.LAYER, 1);
  EXPECT_EQ(AQLAYERS.NLAYERS, 1);
  EXPECT_EQ(stopped(), 1);
}

TEST_F(PromptExit, ATransientRunLeftAtItsPromptEndsThere) {
  ready(1);
  MODELSTATE.TIME = 0.0;
  run({"TSTE 0.5", "NSTE 4", "TSOL"});
  const Lines out = output();
  EXPECT_EQ(count(out, ITERPROMPT), 1);
  EXPECT_EQ(count(out, "+++MISSING OR ILLEGAL PARAMETERS IN ITERATE+++"), 0);
  // The first step had begun; no further step is taken.
  EXPECT_EQ(MODELSTATE.ISTEP, 1);
  EXPECT_DOUBLE_EQ(MODELSTATE.TIME, 0.5);
  EXPECT_EQ(stopped(), 1);
}

TEST_F(PromptExit, FilePromptsLeftByStopAbortAndCreateNothing) {
  int unit = 60, formatted = FILE_FORMATTED, none = 0, status = 99;
  type({"STOP"});
  CRFILEP(unit, formatted, status, none);
  EXPECT_EQ(status, -10);
  EXPECT_FALSE(lu::isOpen(unit));
  EXPECT_FALSE(dir_.exists("STOP"));
  EXPECT_TRUE(exiting());

  console_shell::reset();
  type({"stop"});
  status = 99;
  OPFILUP(unit, formatted, status, none);
  EXPECT_EQ(status, -10);
  EXPECT_FALSE(lu::isOpen(unit));

  // A shell that is exiting hands out "ret": the prompt aborts on it.
  console_shell::reset();
  console_shell::state().exitRequested = true;
  status = 99;
  OPFILUP(unit, formatted, status, none);
  EXPECT_EQ(status, -10);
}

}  // namespace
