// The program's waits and its exit.
//
// Every wait of the program is one kind of wait: the console's while the
// engine waits for a typed line (in any module), the view's while a box or a
// question waits for its answer. Frames of the rendering layer's sub-loop run
// inside the caller until the wait is ended; their events come from the one
// place every frame takes them, so a minimised window, an open menu or the
// file browser hear what any frame hears.
//
// The exit is a state, not a box. Whichever event asks for it (the close
// button, Project > Exit, Shift+Backspace, SIGTERM, the engine's STOP), every
// frame hears it, in whatever wait it runs. An exit that goes ahead (one that
// asks nothing, or whose question was answered Yes) ends the waits that run
// (the engine waiting for a line gets the return path and climbs out) and
// lets no new one start but its own, and the frame loop carries it out at
// its top: the boxes still pending are seen first where someone can answer
// them, the recording and the captured images are written, and the loop
// stops. The user's exit asks first while exits are confirmed: at the top in
// a wait of its own, inside another wait on its frames, the engine left
// where it waits until the answer. Where nobody is to answer (a forced
// exit, a hidden run whose played events are over) what is pending is
// dropped and the question answered Yes.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "gui/GraphicsWindow.h"
#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "gui/app/FileBrowser.h"

namespace aem {

// ---------------------------------------------------------------------------
// The one wait
// ---------------------------------------------------------------------------

bool NuvekView::Wait(WaitFor what, const std::function<void()>& hook) {
  const GraphicsWindow* window = TheGraphicsWindow();
  if (m_wait.running != WaitFor::Nothing || (window != nullptr && window->HoldFlag())) return false;
  if (ExitGoesAhead() && !m_exit.ownWait) return false;
  if (!hook && !m_renderer.isRunning()) return false;
  m_wait.running = what;
  m_wait.hooked = static_cast<bool>(hook);
  // The frames of a line's wait run while the engine is inside its call.
  if (what == WaitFor::Line) EnterSubLoopFrames();
  if (hook) hook();
  else m_renderer.startEventSubLoop();
  if (what == WaitFor::Line) LeaveSubLoopFrames();
  m_wait.running = WaitFor::Nothing;
  return true;
}

void NuvekView::EndWait(WaitFor what) {
  if (m_wait.running != what || m_wait.hooked) return;
  m_renderer.stopEventSubLoop();
}

// ---------------------------------------------------------------------------
// The exits
// ---------------------------------------------------------------------------

void NuvekView::EnterExit(bool forced) {
  m_exit.requested = true;
  // The frames that carry the exit out are drawn, whether or not events
  // come (a signal brings none).
  m_renderer.SetAppUpdated(true);
  if (forced) {
    m_exit.forced = true;
    m_settings.confirmExit = false;
  }
  if (!ExitGoesAhead()) return;
  // The engine that runs climbs out through the return path.
  if (nuvek != nullptr) nuvek->SetEntry(NuvekEntry::ReturnPath);
  EndWaits();
}

void NuvekView::RequestExit() {
  m_settings.confirmExit = false;
  EnterExit(false);
}

void NuvekView::AskToExit() { EnterExit(false); }

bool NuvekView::ExitGoesAhead() const {
  return m_exit.requested && (m_exit.confirmed || m_exit.forced || !m_settings.confirmExit);
}

void NuvekView::ForceExit(int signal) {
  if (signal != 0 && m_exit.signal == 0) m_exit.signal = signal;
  EnterExit(true);
}

void NuvekView::Terminate(int signal) {
  // As on the failure road: held keys are not settled through the loop.
  if (m_events.recordEvents) {
    m_renderer.stopRecordingEventsForFailure();
    m_events.recordEvents = false;
  }
  ForceExit(signal);
}

// Ends the waits that run, but the exit's own: the console's (the engine,
// given no line, climbs out) and the view's (its caller goes on, its box
// stays queued).
void NuvekView::EndWaits() {
  if (nuvek != nullptr && nuvek->InSubLoop()) nuvek->EndLineWait();
  if (m_messages.inSubLoop && !m_exit.ownWait) EndWaitForUser();
}

bool NuvekView::AtTopOfFrameLoop() const {
  return m_wait.running == WaitFor::Nothing && !InsideEngine() && m_engine.yieldDepth == 0;
}

// Nobody is to answer a box or a question: the exit stops the program
// whatever is open, or a hidden run's played events are over.
bool NuvekView::NobodyAnswers() const {
  if (m_exit.forced) return true;
  return m_settings.hidden && m_events.eventsStarted && !m_renderer.playingEvents();
}

// Every frame while an exit is asked for. An exit that goes ahead ends the
// waits that run and is carried out at the top of the frame loop; the
// question is asked wherever the exit is heard; once the exit is confirmed
// the loop stops as soon as nothing is pending.
void NuvekView::FollowExit() {
  if (!m_exit.requested) return;
  AnswerExitForNobody();
  if (NobodyAnswers()) DropPendingMessages();
  if (ExitGoesAhead()) {
    EndWaits();
    // Frames go on until the exit is carried out, events or none.
    m_renderer.SetAppUpdated(true);
  }
  if (m_exit.confirmed) {
    if (!MessagesPending()) m_renderer.stopEventLoop();
    return;
  }
  if (ExitGoesAhead() && !AtTopOfFrameLoop()) return;
  ShowExitDialog();
}

void NuvekView::ShowExitDialog() {
  if (m_exit.questionPending) {
    // The question could not be waited for where it was asked (no loop
    // ran): the exit waits for the user's choice on later frames.
    const int answer = TakeAnswer("Exit Nuvek");
    if (answer == 2) return;
    m_exit.questionPending = false;
    if (answer == 1) {
      m_exit.requested = false;
      m_exit.dialogShown = false;
      return;
    }
    FinishExit();
    return;
  }
  if (m_exit.dialogShown) return;
  m_exit.dialogShown = true;
  // The sequence's own waits: the boxes pending are seen first, the
  // question is answered, a failed recording's box is read.
  m_exit.ownWait = true;
  RunExitSequence();
  m_exit.ownWait = false;
}

void NuvekView::RunExitSequence() {
  if (!m_messages.boxes.empty()) WaitForUser();
  if (m_settings.confirmExit) {
    const int answer = AskUserQuestion("Are you sure you want to exit Nuvek?", "Exit Nuvek");
    if (answer == 1) {
      m_exit.requested = false;
      m_exit.dialogShown = false;
      return;
    }
    if (answer == 2 && QuestionPending("Exit Nuvek")) {
      m_exit.questionPending = true;
      return;
    }
  }
  FinishExit();
}

// A hidden run has nobody at its window: once its played events are over,
// nothing can answer the exit question any more, and the exit it asks
// about goes ahead.
void NuvekView::AnswerExitForNobody() {
  if (!m_settings.hidden || !m_events.eventsStarted || m_renderer.playingEvents()) return;
  AnswerPendingQuestion("Exit Nuvek", 0);
}

void NuvekView::FinishExit() {
  StopEventRecording();
  // The file browser is a wait as well: its modal would keep the boxes of
  // the exit from showing.
  if (m_files.fileBrowser != nullptr) m_files.fileBrowser->Close();
  SaveCapturedImages();
  m_exit.confirmed = true;
  // Nothing waits any more: what is still pending goes unseen, and a frame
  // follows in which the loop stops.
  DropPendingMessages();
  EndWaits();
  m_renderer.SetAppUpdated(true);
}

void NuvekView::SaveCapturedImages() {
  const int n = m_renderer.numCapturedImages();
  if (n <= 0) return;
  ShowPleaseWait("Saving " + std::to_string(n) + " captured images\n");
  std::error_code error;
  std::filesystem::create_directories("capture", error);
  if (error) std::cerr << "The folder 'capture' could not be made: " << error.message() << std::endl;
  m_renderer.writeCapturedImages("capture/");
  EndPleaseWait();
}

}  // namespace aem
