// Messages and questions of the view: unique names, one popup at a time,
// the caller's wait in one sub-loop at a time, the answer handed back to its
// asker, and bursts of messages that are all kept.
#include <gtest/gtest.h>

#include <SDL.h>
#include <imgui.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "gui/GraphicsWindow.h"
#include "gui/ftran/FortranRoutines.h"
#include "tests/gui/interface.h"
#include "tests/gui/shell_fixture.h"

namespace {

using gui_test::Interface;
using gui_test::ShellTest;

class MessagesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Start();
  }
  void Frame() {
    ++frames_;
    ui_.Frame([this] { view_->ShowMessages(); });
  }
  // Frames until the popup of that name is the one on the screen.
  bool Shown(const std::string& name) {
    for (int i = 0; i < 4; ++i) {
      Frame();
      if (Interface::PopupShown(name.c_str())) return true;
    }
    return false;
  }
  void PressOk() {
    ui_.PressEnter();
    Frame();
  }
  void Answer(const std::string& popup, int button) {
    ASSERT_TRUE(Shown(popup)) << popup;
    // A popup that sizes itself to its contents settles its place in the
    // frames after it appears.
    Frame();
    Frame();
    ui_.Click(Interface::QuestionButton(popup, button, 8.58f, 8.56f), [this] { view_->ShowMessages(); });
  }
  // The sub-loop of a waiting caller: frames in which the test acts, until
  // the view ends the sub-loop.
  void WhileWaiting(std::function<void()> act) {
    view_->SetSubLoopHook([this, act] {
      ++subLoops_;
      for (int i = 0; i < 50 && view_->InSubLoop(); ++i) act();
    });
  }

  // Frames that draw the console's window and the boxes: the console shown
  // and holding the keyboard after the first few.
  std::function<void()> ConsoleFrames() {
    const auto frame = [this] {
      console_->Show("Command Console", &consoleOpen_);
      view_->ShowMessages();
    };
    for (int i = 0; i < 3; ++i) ui_.Frame(frame);
    return frame;
  }

  Interface ui_;
  int frames_ = 0;
  int subLoops_ = 0;
  bool consoleOpen_ = true;
};

TEST_F(MessagesTest, EqualTitlesGetNumberedNamesAndShowOneAfterTheOther) {
  view_->ShowUserMessage("first", "Error", false, false, true, nullptr);
  view_->ShowUserMessage("second", "Error", false, false, true, nullptr);
  view_->ShowUserMessage("note", "Information", false, false, true, nullptr);
  EXPECT_EQ(view_->MessageNames(), (std::vector<std::string>{"Error", "Error #2", "Information"}));
  ASSERT_TRUE(Shown("Error"));
  EXPECT_FALSE(Interface::PopupShown("Error #2"));
  PressOk();
  EXPECT_EQ(view_->Messages(), (std::vector<std::string>{"second", "note"}));
  ASSERT_TRUE(Shown("Error #2"));
  PressOk();
  ASSERT_TRUE(Shown("Information"));
  PressOk();
  EXPECT_TRUE(view_->Messages().empty());
  // A name is free again once its message is gone.
  EXPECT_EQ(view_->UniqueName("Error"), "Error");
}

// A box without a button and without a flag to close it could never go:
// it gets its OK button.
TEST_F(MessagesTest, ABoxWithNeitherButtonNorFlagGetsItsButton) {
  view_->ShowUserMessage("stuck?", "Information", false, false, false, nullptr);
  ASSERT_TRUE(Shown("Information"));
  PressOk();
  EXPECT_TRUE(view_->Messages().empty());
}

TEST_F(MessagesTest, AMessageInFrontIsShownFirst) {
  view_->ShowUserMessage("later", "Information", false, false, true, nullptr);
  view_->ShowUserMessage("urgent", "Error", true, false, true, nullptr);
  EXPECT_EQ(view_->Messages().front(), "urgent");
  ASSERT_TRUE(Shown("Error"));
  PressOk();
  ASSERT_TRUE(Shown("Information"));
}

// A burst of messages never ends the program: twelve boxes of one title
// are all kept, numbered past 9, and shown one after the other.
TEST_F(MessagesTest, ABurstOfMessagesIsShownBoxByBox) {
  for (int i = 1; i <= 12; ++i) view_->ShowUserMessage("message " + std::to_string(i), "Error", false, false, true, nullptr);
  ASSERT_EQ(view_->MessageNames().size(), 12u);
  EXPECT_EQ(view_->MessageNames()[8], "Error #9");
  EXPECT_EQ(view_->MessageNames()[11], "Error #12");
  for (int i = 1; i <= 12; ++i) {
    ASSERT_FALSE(view_->Messages().empty()) << i;
    EXPECT_EQ(view_->Messages().front(), "message " + std::to_string(i));
    ASSERT_TRUE(Shown(view_->MessageNames().front())) << i;
    PressOk();
  }
  EXPECT_TRUE(view_->Messages().empty());
  EXPECT_FALSE(view_->ExitRequested());
  EXPECT_EQ(view_->ExitCode(), 0);
}

// A model file that warns on many lines is read to its end under the
// "Please Wait" box; every warning is then shown, and the session goes on.
TEST_F(MessagesTest, AFileWithSixObsoleteFontLinesKeepsTheSession) {
  std::ofstream(dir_.path() + "/fonts.dat") << "font\nfont\nfont\nfont\nfont\nfont\nwell\ngiven\n1 2 3 0.1\nreturn\n";
  console_->LoadFileIntoNUVEK(dir_.path() + "/fonts.dat");
  int warnings = 0;
  for (const std::string& m : view_->Messages()) warnings += m == "The command <FONT> is no longer supported";
  EXPECT_EQ(warnings, 6);
  for (int i = 0; i < 40 && !view_->Messages().empty(); ++i) {
    Frame();
    PressOk();
  }
  EXPECT_TRUE(view_->Messages().empty());
  EXPECT_FALSE(view_->ExitRequested());
  EXPECT_EQ(view_->ExitCode(), 0);
  // The well after the warnings reached the engine.
  EXPECT_EQ(FTRANwlngiven(), 1);
}

TEST_F(MessagesTest, ACallerWaitsForItsMessageInOneSubLoop) {
  bool afterWait = false;
  WhileWaiting([&] {
    EXPECT_FALSE(afterWait);
    if (Shown("Error")) PressOk();
  });
  view_->ShowUserMessage("wait for me", "Error", false, true, true, nullptr);
  afterWait = true;
  EXPECT_EQ(subLoops_, 1);
  EXPECT_TRUE(view_->Messages().empty());
  EXPECT_FALSE(view_->InSubLoop());
}

TEST_F(MessagesTest, TheAnswerOfAQuestionIsReturnedToItsCaller) {
  for (int button : {0, 1}) {
    WhileWaiting([&] { Answer("Exit?", button); });
    EXPECT_EQ(view_->AskUserQuestion("Leave now?", "Exit?"), button) << button;
    EXPECT_TRUE(view_->Questions().empty());
  }
  EXPECT_EQ(subLoops_, 2);
}

// A question titled like a pending message is named "Error #2": its answer
// is found by that name, not lost to the title.
TEST_F(MessagesTest, AQuestionTitledLikeAPendingMessageGetsItsAnswer) {
  view_->ShowUserMessage("a message first", "Error", false, false, true, nullptr);
  WhileWaiting([&] {
    if (Shown("Error")) PressOk();
    else Answer("Error #2", 0);
  });
  EXPECT_EQ(view_->AskUserQuestion("Go on?", "Error"), 0);
  EXPECT_TRUE(view_->Questions().empty());
  EXPECT_EQ(view_->TakeAnswer("Error"), 2);
}

// Only one sub-loop runs at a time: a caller inside it, or inside the
// console's, or one drawing a frame, does not wait; its popup is queued and
// its answer collected later by its title.
TEST_F(MessagesTest, OneSubLoopAtATime) {
  int nestedAnswer = -1;
  WhileWaiting([&] {
    if (nestedAnswer < 0) nestedAnswer = view_->AskUserQuestion("Nested?", "Inner");
    if (Shown("Error")) PressOk();
    if (view_->MessagesPending() && Interface::PopupShown("Inner")) Answer("Inner", 0);
  });
  view_->ShowUserMessage("outer", "Error", false, true, true, nullptr);
  EXPECT_EQ(subLoops_, 1);
  EXPECT_EQ(nestedAnswer, 2);
  EXPECT_EQ(view_->TakeAnswer("Inner"), 0);
  EXPECT_EQ(view_->TakeAnswer("Inner"), 2);

  aem::TheGraphicsWindow()->PutHoldFlag(true);
  EXPECT_EQ(view_->AskUserQuestion("From the menu?", "Test YesNo Inside"), 2);
  aem::TheGraphicsWindow()->PutHoldFlag(false);
  EXPECT_EQ(subLoops_, 1);
  Answer("Test YesNo Inside", 1);
  EXPECT_EQ(view_->TakeAnswer("Test YesNo Inside"), 1);
}

TEST_F(MessagesTest, TheConsolesSubLoopKeepsTheViewFromStartingAnother) {
  WhileWaiting([&] {});
  console_->SetSubLoopHook([&] {
    view_->ShowUserMessage("while the engine waits", "Error", false, true, true, nullptr);
    console_->SetFocused(false);
  });
  console_->SetFocused(true);
  Type("well");
  EXPECT_EQ(subLoops_, 0);
  ASSERT_FALSE(view_->Messages().empty());
  EXPECT_EQ(view_->Messages().back(), "while the engine waits");
}

// While a message box shows, a question waits; the newest question comes
// first, and two questions of one title keep their own answers.
TEST_F(MessagesTest, QuestionsOfOneTitleKeepTheirOwnAnswers) {
  view_->ShowUserMessage("read me first", "Information", false, false, true, nullptr);
  aem::TheGraphicsWindow()->PutHoldFlag(true);
  EXPECT_EQ(view_->AskUserQuestion("first?", "Choice"), 2);
  aem::TheGraphicsWindow()->PutHoldFlag(false);
  ASSERT_TRUE(Shown("Information"));
  EXPECT_FALSE(Interface::PopupShown("Choice"));
  int firstAnswer = -1;
  WhileWaiting([&] {
    if (Interface::PopupShown("Information")) PressOk();
    if (Shown("Choice #2")) Answer("Choice #2", 0);
    else if (Shown("Choice")) Answer("Choice", 1);
    Frame();
  });
  const int secondAnswer = view_->AskUserQuestion("second?", "Choice");
  firstAnswer = view_->TakeAnswer("Choice");
  EXPECT_EQ(secondAnswer, 0);
  EXPECT_EQ(firstAnswer, 1);
  EXPECT_TRUE(view_->Questions().empty());
}

TEST_F(MessagesTest, ClosingTheLastPopupGivesTheConsoleItsKeyboardBack) {
  // The console's window is shown and focused; each frame draws it and the
  // boxes.
  const auto frame = ConsoleFrames();
  ASSERT_TRUE(console_->HoldsKeyboard());
  view_->ShowUserMessage("one", "Information", false, false, true, nullptr);
  view_->ShowUserMessage("two", "Information", false, false, true, nullptr);
  for (int i = 0; i < 2; ++i) ui_.Frame(frame);
  ASSERT_TRUE(Interface::PopupShown("Information"));
  EXPECT_FALSE(console_->HoldsKeyboard());
  ui_.PressEnter();
  for (int i = 0; i < 2; ++i) ui_.Frame(frame);
  ASSERT_TRUE(Interface::PopupShown("Information #2"));
  EXPECT_FALSE(console_->HoldsKeyboard());
  ui_.PressEnter();
  for (int i = 0; i < 2; ++i) ui_.Frame(frame);
  EXPECT_TRUE(view_->Messages().empty());
  EXPECT_TRUE(console_->HoldsKeyboard());
  EXPECT_TRUE(console_->Focused());
}

TEST_F(MessagesTest, APleaseWaitBoxClosesWithItsWork) {
  view_->ShowPleaseWait("Working");
  ASSERT_TRUE(view_->IsProcessDialogShown());
  ASSERT_TRUE(Shown("Please Wait"));
  // A message that asks to wait meanwhile does not block.
  testing::internal::CaptureStdout();
  WhileWaiting([&] { ADD_FAILURE() << "no wait while the box is up"; });
  view_->ShowUserMessage("meanwhile", "Error", false, true, true, nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "+++ DEVELOPER ATTENTION: Show UserMessage without waiting  for user (waitForUser set to false)\n");
  Frame();
  EXPECT_TRUE(Interface::PopupShown("Please Wait"));
  view_->EndPleaseWait();
  Frame();
  EXPECT_EQ(view_->MessageNames(), std::vector<std::string>{"Error"});
  ASSERT_TRUE(Shown("Error"));
}

// A "Please Wait" box whose work ends before it came on the screen (a
// minimised window draws nothing) goes with its work: it never shows
// afterwards, and the box behind it comes next.
TEST_F(MessagesTest, AWorkBoxNeverShownGoesWithItsWork) {
  view_->ShowPleaseWait("Working");
  view_->ShowUserMessage("after", "Error", false, false, true, nullptr);
  ASSERT_EQ(view_->MessageNames(), (std::vector<std::string>{"Please Wait", "Error"}));
  view_->EndPleaseWait();
  EXPECT_EQ(view_->MessageNames(), std::vector<std::string>{"Error"});
  ASSERT_TRUE(Shown("Error"));
  EXPECT_FALSE(Interface::PopupShown("Please Wait"));
}

// A "Please Wait" box does not open over an open menu (its popup would
// close the menu, whose items could then not be chosen): the menu stays,
// and the box, its work ended first, goes unseen.
TEST_F(MessagesTest, AWorkBoxLeavesAnOpenMenuOpen) {
  int frames = 0;
  bool menuShown = false;
  const auto frame = [&] {
    if (frames++ == 0) ImGui::OpenPopup("Project");
    menuShown = ImGui::BeginPopup("Project");
    if (menuShown) {
      ImGui::MenuItem("Exit");
      ImGui::EndPopup();
    }
    view_->ShowMessages();
  };
  ui_.Frame(frame);
  ASSERT_TRUE(menuShown);
  view_->ShowPleaseWait("        Calculating...        ");
  for (int i = 0; i < 3; ++i) ui_.Frame(frame);
  EXPECT_TRUE(menuShown);
  EXPECT_FALSE(Interface::PopupShown("Please Wait"));
  view_->EndPleaseWait();
  for (int i = 0; i < 2; ++i) ui_.Frame(frame);
  EXPECT_TRUE(menuShown);
  EXPECT_TRUE(view_->Messages().empty());
}

// A click that came before the box of long work is heard before the box
// opens: the press held over for the frame after the one that saw the
// pointer arrive (a click on the Project menu as the work starts) opens its
// menu, and the box waits until the menu is gone. Without a press waiting
// the box opens in its first frame.
TEST_F(MessagesTest, AWorkBoxWaitsForAPressThatCameBeforeIt) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  sre::SDLRenderer& renderer = view_->Renderer();
  // The interface's menu: the press opens it, as a click on its title does.
  bool pressed = false, menuShown = false, closeMenu = false;
  const auto frame = [&] {
    if (renderer.isMouseButtonDown() && !pressed) ImGui::OpenPopup("Project");
    pressed = pressed || renderer.isMouseButtonDown();
    menuShown = ImGui::BeginPopup("Project");
    if (menuShown) {
      if (closeMenu) ImGui::CloseCurrentPopup();
      ImGui::EndPopup();
    }
    view_->ShowMessages();
  };
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.state = SDL_PRESSED;
  SDL_Event release = press;
  release.type = SDL_MOUSEBUTTONUP;
  release.button.state = SDL_RELEASED;
  for (SDL_Event* e : {&move, &press, &release}) SDL_PushEvent(e);
  renderer.getAndProcessEvents();
  ASSERT_TRUE(renderer.pointerPressWaiting());
  view_->ShowProgressBox();
  ui_.Frame(frame);
  EXPECT_FALSE(Interface::PopupShown("Please Wait")) << "the box opened before the press was heard";
  for (int i = 0; i < 2; ++i) {
    renderer.getAndProcessEvents();
    ui_.Frame(frame);
    EXPECT_TRUE(menuShown);
    EXPECT_FALSE(Interface::PopupShown("Please Wait")) << "the box opened over the menu";
  }
  closeMenu = true;
  ui_.Frame(frame);
  EXPECT_TRUE(Shown("Please Wait"));
  view_->EndPleaseWait();
  for (int i = 0; i < 2; ++i) Frame();
  EXPECT_TRUE(view_->Messages().empty());
  // With no press waiting, the box opens in its first frame.
  view_->ShowProgressBox();
  Frame();
  EXPECT_TRUE(Interface::PopupShown("Please Wait"));
  view_->EndPleaseWait();
  Frame();
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// Works that report their progress, one after another, each putting its
// box up from its ticks and ending it without a frame of its own (a command
// file's lines): whatever the order of starts, ends and frames, the box is
// on the screen in every frame drawn while work goes on, the console keeps
// the keyboard throughout (a console that lost it would end the engine's
// wait for the next line), and once the work is over no popup is left open.
// Steps: 's' work starts, 'e' it ends, 'f' a frame is drawn.
class WorkBoxSequence : public MessagesTest {
 protected:
  // Runs the steps, then the frames after the last work; the first failing
  // step's place and reason, or "".
  std::string Run(const std::string& steps) {
    const auto frame = ConsoleFrames();
    if (!console_->Focused()) return "the console did not take the keyboard";
    bool working = false;
    for (std::size_t i = 0; i < steps.size() + 3; ++i) {
      const char step = i < steps.size() ? steps[i] : 'f';
      const std::string at = "step " + std::to_string(i) + " of " + steps + ": ";
      if (step == 's') view_->ShowProgressBox();
      if (step == 'e') view_->EndPleaseWait();
      working = (working || step == 's') && step != 'e';
      if (step != 'f') continue;
      ui_.Frame(frame);
      if (!console_->Focused()) return at + "the console lost the keyboard";
      if (working && !AnyPleaseWaitShown()) return at + "no box while work goes on";
    }
    if (!ImGui::GetCurrentContext()->OpenPopupStack.empty()) return "a popup is left open";
    if (!view_->Messages().empty()) return "a box is left in the queue";
    return console_->HoldsKeyboard() ? "" : "the console does not hold the keyboard";
  }
  static bool AnyPleaseWaitShown() {
    for (const ImGuiPopupData& p : ImGui::GetCurrentContext()->OpenPopupStack)
      if (p.Window != nullptr && p.Window->Active && std::string(p.Window->Name).rfind("Please Wait", 0) == 0)
        return true;
    return false;
  }
};

TEST_F(WorkBoxSequence, TheBoxStandsForEachWorkAndGoesWithTheLast) {
  for (const char* steps : {"sfe", "sfesfe", "sfese", "sesfe", "sfesfesfe", "sfffeffsfe", "sfesesese", "sfefsfe"}) {
    SCOPED_TRACE(steps);
    EXPECT_EQ(Run(steps), "");
  }
}

TEST_F(WorkBoxSequence, AnyOrderOfStartsEndsAndFrames) {
  std::mt19937 random(17);
  for (int n = 0; n < 200; ++n) {
    std::string steps;
    bool working = false;
    const int length = 1 + static_cast<int>(random() % 12);
    for (int k = 0; k < length; ++k) {
      const bool frame = random() % 2 == 0;
      steps += frame ? 'f' : (working ? 'e' : 's');
      if (!frame) working = !working;
    }
    if (working) steps += 'e';
    EXPECT_EQ(Run(steps), "");
  }
}

// The notice of a typed line longer than the engine reads: the engine works
// on with the line's first 80 characters, the box waits for nobody, and
// while it is up the console keeps the keyboard: the keys typed go to its
// line, Return with them, and the line reaches the engine whole. The box
// stays until its OK is clicked.
TEST_F(MessagesTest, TheNoticeOfALongLineHoldsNobodyUpAndLeavesTheKeysToTheConsole) {
  const auto frame = ConsoleFrames();
  ASSERT_TRUE(console_->HoldsKeyboard());
  WhileWaiting([] { ADD_FAILURE() << "the notice waited for the user"; });
  std::vector<std::string> read;
  console_->SetLineTap([&](std::string_view line, aem::NuvekEntry entry) {
    if (entry == aem::NuvekEntry::User) read.emplace_back(line);
  });
  const std::string line = "QLONG " + std::string(85, 'a');
  Type(line);
  EXPECT_EQ(read, std::vector<std::string>{line});
  ASSERT_EQ(view_->Messages().size(), 1u);
  EXPECT_EQ(view_->Messages().front().rfind("The engine's integer string is limited to 80 characters. The shell's "
                                            "incoming string was 91 characters long:\n\n" + line,
                                            0),
            0u);
  for (int i = 0; i < 3; ++i) ui_.Frame(frame);
  ASSERT_TRUE(Interface::PopupShown("Error"));
  EXPECT_TRUE(console_->HoldsKeyboard());
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "well");
  SDL_Event enter{};
  enter.type = SDL_KEYDOWN;
  enter.key.state = SDL_PRESSED;
  enter.key.keysym.sym = SDLK_RETURN;
  EXPECT_TRUE(view_->TypeIntoConsole(text));
  EXPECT_TRUE(view_->TypeIntoConsole(enter));
  view_->FrameUpdate(0.0f);
  EXPECT_EQ(read.back(), "well");
  for (int i = 0; i < 2; ++i) ui_.Frame(frame);
  EXPECT_TRUE(Interface::PopupShown("Error"));
  console_->SetLineTap(nullptr);
}

TEST_F(MessagesTest, MessagesAfterTheExitWasConfirmedAreDropped) {
  Type("stop");
  view_->FrameUpdate(0.0f);
  ASSERT_TRUE(view_->ExitConfirmed());
  view_->ShowUserMessage("too late", "Error", false, false, true, nullptr);
  EXPECT_TRUE(view_->Messages().empty());
}

}  // namespace
