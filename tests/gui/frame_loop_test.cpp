// The frame loop without a window: the start-up file before any typed
// command, the stored commands' box and bell, the exit sequence with its
// question, the fatal road with a recording running, and the display scale.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "gui/GraphicsWindow.h"
#include "gui/NuvekView.h"
#include "gui/app/Settings.h"
#include "gui/dialogs/ResultsDialogs.h"
#include "gui/store/InfArray.h"
#include "sre/ImGuiCompat.hpp"
#include "tests/gui/interface.h"
#include "tests/gui/shell_fixture.h"
#include "tests/gui/window/events.h"

namespace {

using gui_test::Interface;
using gui_test::ShellTest;

class FrameLoopTest : public ShellTest {
 protected:
  int Index(const std::string& line) const {
    const auto& l = console_->Lines();
    for (std::size_t i = 0; i < l.size(); ++i) {
      if (l[i] == line) return static_cast<int>(i);
    }
    return -1;
  }
  void Frame() { ui_.Frame([this] { view_->ShowMessages(); }); }
  // The program started, and the window's close heard while the engine
  // waits in the WELL module for a line: the exit question is up.
  void CloseWhileTheEngineWaitsInAModule() {
    Start();
    console_->SetSubLoopHook([&] {
      view_->QuitEvent();
      view_->FrameUpdate(0.0f);
      console_->SetFocused(false);
    });
    Type("well");
    ASSERT_EQ(view_->QuestionNames(), std::vector<std::string>{"Exit Nuvek"});
  }
  // Clicks the question's button once it shows.
  void Answer(const std::string& popup, int button) {
    ASSERT_TRUE(ui_.AnswerQuestion(popup, button, [this] { view_->ShowMessages(); })) << popup;
  }
  Interface ui_;
};

// A command typed before the first frame waits for the start-up file.
TEST_F(FrameLoopTest, TheStartUpFileRunsBeforeATypedCommand) {
  std::ofstream(dir_.path() + "/Initaem.dat") << "return\nwell\ngiven\n1 2 3 0.1\nreturn\n";
  console_->TypeLine("well");
  Start();
  const int startUp = Index("1 2 3 0.1");
  const int typed = Index("well");
  ASSERT_GE(startUp, 0);
  EXPECT_TRUE(view_->Initialized());
  // The typed command runs on the next frame, after the start-up file.
  view_->FrameUpdate(0.0f);
  const auto& l = console_->Lines();
  int typedAfter = -1;
  for (std::size_t i = static_cast<std::size_t>(startUp) + 1; i < l.size(); ++i) {
    if (l[i] == "well") typedAfter = static_cast<int>(i);
  }
  EXPECT_GT(typedAfter, startUp);
  EXPECT_LT(typed, startUp);  // the start-up file's own "well" line comes first
}

// One stored command runs without the "Calculating..." box; two run under
// it, and the bell rings after the batch.
TEST_F(FrameLoopTest, StoredCommandsShowTheBoxForABatch) {
  Start();
  const std::size_t boxes = view_->Messages().size();
  testing::internal::CaptureStdout();
  view_->StoreNUVEKCommand("well");
  view_->FrameUpdate(0.0f);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(view_->Messages().size(), boxes);
  // The boxes while the batch runs (at each line the engine reads).
  std::vector<std::string> during;
  console_->SetLineTap([&](std::string_view, aem::NuvekEntry) {
    if (view_->IsCalculatingShown()) during = view_->Messages();
  });
  testing::internal::CaptureStdout();
  view_->StoreNUVEKCommand("aqui");
  view_->StoreNUVEKCommand("well");
  view_->FrameUpdate(0.0f);
  console_->SetLineTap(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\a");
  ASSERT_EQ(during.size(), boxes + 1);
  EXPECT_EQ(during.front(), "        Calculating...        ");
  // Never drawn (no window), it went with the batch.
  EXPECT_EQ(view_->Messages().size(), boxes);
  EXPECT_FALSE(view_->IsCalculatingShown());
  EXPECT_FALSE(view_->IsProcessDialogShown());
}

// The user's ways out, the window's close button and Project > Exit, ask
// first (when asked to confirm): No keeps the program running and a later
// exit asks again; Yes ends it.
TEST_F(FrameLoopTest, TheUsersExitAsksBeforeItEnds) {
  Start();
  ASSERT_TRUE(view_->ConfirmExit());
  int asked = 0;
  int answer = 1;
  view_->SetSubLoopHook([&] {
    ++asked;
    EXPECT_EQ(view_->Questions(), std::vector<std::string>{"Are you sure you want to exit Nuvek?"});
    Answer("Exit Nuvek", answer);
  });
  const auto close = [this] { view_->QuitEvent(); };
  const auto menu = [this] { EXPECT_TRUE(view_->RunMenuItem("Project", "Exit")); };
  for (const auto& [name, exit] : std::vector<std::pair<std::string, std::function<void()>>>{
           {"the close button", close}, {"Project > Exit", menu}}) {
    SCOPED_TRACE(name);
    const int before = asked;
    exit();
    EXPECT_TRUE(view_->ExitRequested());
    EXPECT_TRUE(view_->ConfirmExit());
    view_->FrameUpdate(0.0f);
    EXPECT_EQ(asked, before + 1);
    EXPECT_FALSE(view_->ExitRequested());
    EXPECT_FALSE(view_->ExitConfirmed());
  }
  answer = 0;
  menu();
  view_->FrameUpdate(0.0f);
  EXPECT_EQ(asked, 3);
  EXPECT_TRUE(view_->ExitConfirmed());
  EXPECT_TRUE(view_->Questions().empty());
}

// A hidden run asks its exit question while its events play (they may
// answer it); once they are over nobody can, and the exit goes ahead.
class HiddenExitTest : public FrameLoopTest {
 protected:
  void SetUp() override {
    FrameLoopTest::SetUp();
    aem::StartupSettings s;
    s.hidden = s.testing = s.playEvents = true;
    view_->ApplySettings(s);
    ASSERT_TRUE(view_->ConfirmExit());
    Start();
    ASSERT_TRUE(view_->Renderer().playingEvents());
    // The frames of a wait: two while the events still play, then the
    // playback's end.
    view_->SetSubLoopHook([this] {
      for (int i = 0; i < 6 && view_->InSubLoop(); ++i) WaitFrame();
    });
  }
  void WaitFrame() {
    if (++frames_ == 3) view_->Renderer().getAndProcessEvents();
    view_->FrameUpdate(0.0f);
  }
  void ExpectExitWithoutAnswer() {
    EXPECT_FALSE(view_->Renderer().playingEvents());
    EXPECT_GE(frames_, 3);
    EXPECT_TRUE(view_->ExitConfirmed());
    EXPECT_TRUE(view_->Questions().empty());
  }
  int frames_ = 0;
};

// The question waits in a sub-loop of its own.
TEST_F(HiddenExitTest, AQuestionAskedAtTheTopGoesAheadOnceTheEventsAreOver) {
  view_->QuitEvent();
  view_->FrameUpdate(0.0f);
  ExpectExitWithoutAnswer();
}

// Asked while the engine waits for a line, the question waits on later
// frames; answered for nobody, the exit goes ahead, ends the engine's wait
// and is carried out at the top of the frame loop.
TEST_F(HiddenExitTest, AQuestionAskedWhileTheEngineWaitsGoesAheadOnceTheEventsAreOver) {
  console_->SetSubLoopHook([this] {
    view_->QuitEvent();
    for (int i = 0; i < 6 && !view_->ExitGoesAhead(); ++i) {
      WaitFrame();
      if (frames_ == 2) {
        EXPECT_EQ(view_->QuestionNames(), std::vector<std::string>{"Exit Nuvek"});
      }
    }
    EXPECT_FALSE(view_->ExitConfirmed()) << "carried out inside the engine's wait";
  });
  Type("well");
  EXPECT_FALSE(console_->InsideFortran());
  view_->FrameUpdate(0.0f);
  ExpectExitWithoutAnswer();
}

// A hidden run has nobody to close a box: the close button is heard over it
// (in a shown window it only rings the bell, below), and once the events
// are over the exit goes ahead, the box unseen.
TEST_F(HiddenExitTest, TheCloseIsHeardOverABox) {
  view_->ShowUserMessage("busy", "Information", false, false, true, nullptr);
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_TRUE(ImGuiIsModalOpen());
  testing::internal::CaptureStdout();
  view_->QuitEvent();
  // Heard, not refused: nothing rings.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Exit heard: the close button, at rest, asked\n");
  ASSERT_TRUE(view_->ExitRequested());
  view_->FrameUpdate(0.0f);
  ExpectExitWithoutAnswer();
  EXPECT_TRUE(view_->Messages().empty());
}

// Shift+Backspace while a box waits for its answer (a tool's error): the
// wait ends at once, the box and the question pending go unanswered, and
// the exit goes ahead at the top of the frame loop without a question.
TEST_F(HiddenExitTest, ShiftBackspaceEndsTheWaitOfABox) {
  // A question left pending (its wait let go at once).
  view_->SetSubLoopHook([] {});
  view_->AskUserQuestion("Are you sure you want to delete all selected objects?", "Delete Selected");
  ASSERT_EQ(view_->QuestionNames(), std::vector<std::string>{"Delete Selected"});
  SDL_Event shift{};
  shift.type = SDL_KEYDOWN;
  shift.key.state = SDL_PRESSED;
  shift.key.keysym.sym = SDLK_LSHIFT;
  view_->Renderer().processEvents({shift});
  int frames = 0;
  view_->SetSubLoopHook([&] {
    for (; view_->InSubLoop() && frames < 20; ++frames) {
      if (frames == 1) {
        SDL_Event backspace = shift;
        backspace.key.keysym.sym = SDLK_BACKSPACE;
        view_->KeyEvent(backspace);
      }
      view_->FrameUpdate(0.0f);
    }
  });
  testing::internal::CaptureStdout();
  view_->ShowUserMessage("Only one Global Aquifer point can be added per layer.", "Error", false, true, true, nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Exit heard: Shift+Backspace, at rest, goes ahead\nStopping program with Backpace + Shift\n");
  EXPECT_LT(frames, 20) << "the box's wait went on";
  view_->FrameUpdate(0.0f);
  EXPECT_TRUE(view_->ExitConfirmed());
  EXPECT_TRUE(view_->Messages().empty());
  EXPECT_TRUE(view_->Questions().empty());
}

// A close while the engine waits in the console's sub-loop cannot wait for
// the answer there: the exit waits for it on later frames, and a No keeps
// the program running.
TEST_F(FrameLoopTest, AnExitQuestionThatCannotWaitIsAnsweredLater) {
  CloseWhileTheEngineWaitsInAModule();
  if (HasFatalFailure()) return;
  EXPECT_FALSE(view_->ExitConfirmed());
  view_->FrameUpdate(0.0f);
  EXPECT_FALSE(view_->ExitConfirmed());
  Answer("Exit Nuvek", 1);
  view_->FrameUpdate(0.0f);
  EXPECT_FALSE(view_->ExitRequested());
  EXPECT_FALSE(view_->ExitConfirmed());
  // Asked again, and this time Yes.
  view_->QuitEvent();
  view_->SetSubLoopHook([&] { Answer("Exit Nuvek", 0); });
  view_->FrameUpdate(0.0f);
  EXPECT_TRUE(view_->ExitConfirmed());
}

// The exit question shown while the engine waits in a module takes the
// keyboard from the console, and the engine climbs out meanwhile as it does
// for a click elsewhere: a No leaves it able to read the user's next lines
// (it did not clean up for an end that did not come).
TEST_F(FrameLoopTest, AnExitAnsweredNoLeavesTheEngineReadingLines) {
  CloseWhileTheEngineWaitsInAModule();
  if (HasFatalFailure()) return;
  ASSERT_FALSE(console_->InsideFortran());
  Answer("Exit Nuvek", 1);
  view_->FrameUpdate(0.0f);
  ASSERT_FALSE(view_->ExitRequested());
  console_->SetSubLoopHook(nullptr);
  std::vector<std::string> read;
  console_->SetLineTap([&](std::string_view line, aem::NuvekEntry entry) {
    if (entry == aem::NuvekEntry::User) read.emplace_back(line);
  });
  Type("given");
  Type("retu");
  console_->SetLineTap(nullptr);
  EXPECT_EQ(read, (std::vector<std::string>{"given", "retu"}));
}

TEST_F(FrameLoopTest, AHiddenRunExitsWithoutAQuestionUnlessTesting) {
  aem::StartupSettings s;
  s.hidden = true;
  s.playEvents = true;
  view_->ApplySettings(s);
  EXPECT_FALSE(view_->ConfirmExit());
  Start();
  view_->QuitEvent();
  view_->FrameUpdate(0.0f);
  EXPECT_TRUE(view_->ExitConfirmed());
  EXPECT_TRUE(view_->Questions().empty());
}

// While a modal popup is open, the close button only rings the bell.
TEST_F(FrameLoopTest, TheCloseButtonRingsWhileAModalIsOpen) {
  Start();
  view_->ShowUserMessage("busy", "Information", false, false, true, nullptr);
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_TRUE(ImGuiIsModalOpen());
  testing::internal::CaptureStdout();
  view_->QuitEvent();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\a");
  EXPECT_FALSE(view_->ExitRequested());
}

// A fatal engine error: the error box in front, the recording stopped and
// written, exit code 1.
TEST_F(FrameLoopTest, TheFatalRoadStopsTheRecording) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child runs this body again in a directory of its own: it records
  // into the file of the parent, whose name it inherits.
  const std::string recording = dir_.path() + "/recorded.txt";
  setenv("NUVEK_TEST_RECORDING", recording.c_str(), 0);
  EXPECT_EXIT(
      {
        aem::StartupSettings s;
        s.recordEvents = true;
        s.eventsFile = std::getenv("NUVEK_TEST_RECORDING");
        view_->ApplySettings(s);
        if (!view_->SetupEventRecorder()) std::exit(3);
        Start();
        if (!view_->Renderer().recordingEvents()) std::exit(4);
        std::at_quick_exit([] {
          aem::NuvekView* v = aem::theNuvekView;
          const bool ok = v->ExitCode() == 1 && v->ExitRequested() && !v->Messages().empty() &&
                          v->Messages().front().rfind("DUMP: ENGINE STOPPED ON REQUEST", 0) == 0 &&
                          v->MessageNames().front() == "Error" && !v->Renderer().recordingEvents();
          std::fputs(ok ? "fatal road complete\n" : "fatal road incomplete\n", stderr);
        });
        Type("dump");
      },
      ::testing::ExitedWithCode(1), "fatal road complete");
  std::ifstream in(recording);
  std::string first;
  ASSERT_TRUE(std::getline(in, first));
  EXPECT_EQ(first, "# File containing imgui.ini file and recorded SDL events for playback");
  unsetenv("NUVEK_TEST_RECORDING");
}

// A fatal error during long work: the "Please Wait" box goes, and the
// error box is waited for before the program ends.
TEST_F(FrameLoopTest, TheFatalBoxIsWaitedForEvenDuringLongWork) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Start();
        view_->ShowCalculating();
        if (!view_->IsProcessDialogShown()) std::exit(3);
        view_->SetSubLoopHook([] {
          std::fputs(aem::theNuvekView->IsProcessDialogShown() ? "box still up\n" : "error box waited for\n", stderr);
        });
        aem::eDumpModelAndStop("BROKEN DURING A SOLVE");
      },
      ::testing::ExitedWithCode(1), "error box waited for");
}

// ---------------------------------------------------------------------------
// Display scale
// ---------------------------------------------------------------------------

TEST(DisplayScale, TheFontIsThirteenPixelsTimesTheScaleRounded) {
  const std::pair<float, int> cases[] = {{1.0f, 13}, {1.5f, 20}, {1.25f, 16}, {2.0f, 26}, {0.5f, 7}, {0.25f, 3}};
  for (const auto& [scale, pixels] : cases) EXPECT_EQ(aem::NuvekView::FontPixelSize(scale), pixels) << scale;
}

TEST_F(FrameLoopTest, ADisplayScaleRebuildsTheFontAndScalesTheStyle) {
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  view_->ApplyDisplayScale(1.5f);
  ImGuiIO& io = ImGui::GetIO();
  ASSERT_EQ(io.Fonts->Fonts.Size, 1);
  EXPECT_EQ(io.Fonts->Fonts[0]->FontSize, 20.0f);
  EXPECT_FLOAT_EQ(ImGui::GetStyle().ItemSpacing.x, spacing * 1.5f);
  EXPECT_EQ(aem::TheGraphicsWindow()->ScaleFactor(), 1.5f);
  // Back to 1: the style by 1 / 1.5.
  view_->ApplyDisplayScale(1.0f);
  EXPECT_EQ(io.Fonts->Fonts[0]->FontSize, 13.0f);
  EXPECT_NEAR(ImGui::GetStyle().ItemSpacing.x, spacing, 1e-4);
  // With the library's own font the font stays; the style still scales.
  aem::StartupSettings s;
  s.proggyClean = true;
  view_->ApplySettings(s);
  ImFont* font = io.Fonts->Fonts[0];
  view_->ApplyDisplayScale(2.0f);
  EXPECT_EQ(io.Fonts->Fonts[0], font);
  EXPECT_EQ(io.Fonts->Fonts[0]->FontSize, 13.0f);
  EXPECT_FLOAT_EQ(ImGui::GetStyle().ItemSpacing.x, spacing * 2.0f);
}

// A change of the display scale places the shell's dialogs again where they
// first stood, however the user moved them.
TEST_F(FrameLoopTest, ADisplayScaleChangePlacesTheDialogsAgain) {
  struct Case {
    const char* window;
    std::function<void(bool*)> show;
  };
  aem::NuvekView* v = view_;
  const Case cases[] = {
      {"Transform Basemap", [v](bool* open) { v->ShowTransformBasemapDialog(open); }},
      {"Solve Equations", [v](bool* open) { aem::ShowSolveDialog(*v, open); }},
      {"Grid Size and Type", [v](bool* open) { aem::ShowGridDialog(*v, open); }},
      {"Plot Contours", [v](bool* open) { aem::ShowPlotDialog(*v, open); }},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    bool open = true;
    const auto draw = [&] { c.show(&open); };
    for (int i = 0; i < 3; ++i) ui_.Frame(draw);
    const ImGuiWindow* w = ImGui::FindWindowByName(c.window);
    ASSERT_NE(w, nullptr);
    const ImVec2 first = w->Pos;
    const ImVec2 moved(first.x + 37.0f, first.y + 23.0f);
    ui_.Frame([&] {
      draw();
      ImGui::SetWindowPos(c.window, moved);
    });
    for (int i = 0; i < 2; ++i) ui_.Frame(draw);
    ASSERT_EQ(w->Pos.x, moved.x);
    ASSERT_EQ(w->Pos.y, moved.y);
    view_->ApplyDisplayScale(1.0f);
    view_->FrameUpdate(0.0f);
    for (int i = 0; i < 3; ++i) ui_.Frame(draw);
    EXPECT_EQ(w->Pos.x, first.x);
    EXPECT_EQ(w->Pos.y, first.y);
  }
}

// When event playback has ended the title becomes "NUVEK" and, unless the
// run is hidden or on its way out, a box in front of the others tells that
// the playback is complete.
TEST_F(FrameLoopTest, TheEndOfPlaybackIsToldUnlessHiddenOrExiting) {
  struct Case {
    const char* name;
    bool hidden, exiting, told;
  };
  const Case cases[] = {
      {"shown", false, false, true},
      {"hidden", true, false, false},
      {"exiting", false, true, false},
  };
  Start();
  window_test::Events events;
  events.Idle(3).Up(SDLK_F9, SDL_SCANCODE_F9);
  events.Write(dir_.path() + "/events.txt");
  SDL_Event f9{};
  f9.type = SDL_KEYDOWN;
  f9.key.state = SDL_PRESSED;
  f9.key.keysym.sym = SDLK_F9;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    aem::StartupSettings s;
    s.playEvents = true;
    s.eventsFile = "events.txt";
    s.hidden = c.hidden;
    s.testing = true;
    view_->ApplySettings(s);
    ASSERT_TRUE(view_->SetupEventRecorder());
    EXPECT_EQ(view_->Title(), "NUVEK -- PLAYING EVENTS");
    view_->FrameUpdate(0.0f);
    view_->Renderer().startPlayingEvents();
    // The recorded frames play while the key is held, up to its recorded
    // release; held again, the next frame meets the end of the recording,
    // and the release the test queues as a real event ends the wait.
    view_->Renderer().processEvents({f9});
    ASSERT_TRUE(view_->Renderer().processKeyPressedAndMouseDownEvents(nullptr));
    ASSERT_TRUE(view_->Renderer().playingEvents());
    view_->Renderer().processEvents({f9});
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_Event up = f9;
    up.type = SDL_KEYUP;
    up.key.state = SDL_RELEASED;
    SDL_PushEvent(&up);
    EXPECT_TRUE(view_->Renderer().processKeyPressedAndMouseDownEvents(nullptr));
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    ASSERT_FALSE(view_->Renderer().playingEvents());
    EXPECT_FALSE(view_->Renderer().playingEventsAborted());
    if (c.exiting) view_->RequestExit();
    const std::size_t boxes = view_->Messages().size();
    view_->EndOfPlayback();
    EXPECT_EQ(view_->Title(), "NUVEK");
    ASSERT_EQ(view_->Messages().size(), boxes + (c.told ? 1 : 0));
    if (!c.told) continue;
    EXPECT_EQ(view_->Messages().front(), "Event playback is complete");
    EXPECT_EQ(view_->MessageNames().front().rfind("Information", 0), 0u);
    // Told once.
    view_->EndOfPlayback();
    EXPECT_EQ(view_->Messages().size(), boxes + 1);
  }
}

}  // namespace
