// The program's waits and its exit.
//
// Every wait of the program is one kind of wait: the console's while the
// engine waits for a typed line (in any module), the view's while a box or a
// question waits for its answer. Frames of the rendering layer's sub-loop run
// inside the caller until the wait is ended; their events come from the one
// place every frame takes them, so a minimised window, an open menu or the
// file browser hear what any frame hears.
//
// The exit is a state, not a box: its phases and what each event does in
// each are the exit machine's table (app/ExitMachine.cpp). Whichever event
// asks for it (the close button, Project > Exit, Shift+Backspace, SIGTERM,
// the engine's STOP), the view hears it through the machine and does what
// the machine says; every frame follows the phase, in whatever wait it
// runs. An exit that goes ahead ends the waits that run (the engine waiting
// for a line gets the return path and climbs out) and lets no new one start
// but its own, and the frame loop carries it out at its top: the boxes still
// pending are seen first where someone can answer them, the recording and
// the captured images are written, and the process ends there, drawing no
// further frame and waiting for nobody's threads (EndProgram). Frames that
// run once the exit goes ahead draw nothing unless a box is still to be
// seen. Long work of the engine does not hold it up: it is carried out at
// the work's next progress tick, and the program ends there. The user's exit asks
// first while exits are confirmed: at the top in a wait of its own, inside
// another wait on its frames, the engine left where it waits until the
// answer. Where nobody is to answer (a forced exit, a hidden run whose
// played events are over) what is pending is dropped and the question
// answered Yes.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include <imgui.h>

#include "gui/GraphicsWindow.h"
#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "gui/app/FileBrowser.h"
#include "gui/app/Waits.h"
#include "gui/ftran/FortranRoutines.h"
#include "sre/ImGuiCompat.hpp"
#include "sre/Watchdog.hpp"

namespace aem {

// ---------------------------------------------------------------------------
// The one wait
// ---------------------------------------------------------------------------

bool NuvekView::Wait(WaitFor what, const std::function<void()>& hook) {
  if (!WaitMayOpen(what == WaitFor::Line ? UserWait::Line : UserWait::Answer, SceneNow())) return false;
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

// Where the program stands for a wait about to open (app/Waits.h).
WaitScene NuvekView::SceneNow() const {
  const GraphicsWindow* window = TheGraphicsWindow();
  WaitScene scene;
  scene.drawing = window != nullptr && window->HoldFlag();
  scene.anotherWait = m_wait.running != WaitFor::Nothing;
  scene.exitUnderWay = m_exit.machine.GoesAhead() && !m_exit.ownWait;
  scene.engineWorks = m_engine.yieldDepth > 0;
  scene.workBoxPending = WorkBoxPending();
  scene.workBoxOnScreen = WorkBoxOnScreen();
  scene.boxSeen = !m_settings.hidden && ImGuiIsModalOpen();
  scene.popupShown = ImGuiIsPopupShown();
  scene.pressUnheard = m_renderer.pointerPressWaiting();
  return scene;
}

void NuvekView::EndWait(WaitFor what) {
  if (m_wait.running != what || m_wait.hooked) return;
  m_renderer.stopEventSubLoop();
}

// ---------------------------------------------------------------------------
// The exits
// ---------------------------------------------------------------------------

// Every exit event goes through the exit's machine, which says what it does
// where the program stands (app/ExitMachine.cpp); the view does it.
unsigned NuvekView::HearExit(ExitEvent event) {
  const WaitScene scene = SceneNow();
  ExitContext context;
  context.confirm = m_settings.confirmExit;
  context.stopKeyStops = StopKeyStops();
  // The user's exits, the close and Project > Exit, follow one rule
  // (app/Waits.h): a person answers an open box before the window closes (a
  // hidden run has nobody to, and hears the close over it); otherwise the
  // exit is asked, or kept while the engine works and asked once it rests.
  const bool users = event == ExitEvent::Close || event == ExitEvent::ProjectExit;
  context.boxSeen = users && UserExitAt(scene) == UserExit::Bell;
  const unsigned effects = m_exit.machine.Hear(event, context);
  TellExitHeard(event, scene, effects);
  if ((effects & kExitBell) != 0) FTRANiobell();
  if ((effects & kExitWithdraw) != 0) WithdrawPendingQuestion("Exit Nuvek");
  if ((effects & kExitDropPending) != 0) DropPendingMessages();
  // The frames that follow the exit are drawn, whether or not events come
  // (a signal brings none).
  if (m_exit.machine.Requested()) m_renderer.SetAppUpdated(true);
  if ((effects & kExitClimbOut) != 0) ClimbOut();
  return effects;
}

// In testing mode each exit asked for is told on standard output with the
// moment of long work it met and what came of it, so that a test knows
// which moment it tried: refused (the bell), blocked (Shift+Backspace in a
// run being debugged), asked, kept (asked once the engine rests), or goes
// ahead.
void NuvekView::TellExitHeard(ExitEvent event, const WaitScene& scene, unsigned effects) const {
  if (!m_settings.testing) return;
  const char* name = nullptr;
  switch (event) {
    case ExitEvent::Close: name = "the close button"; break;
    case ExitEvent::ProjectExit: name = "Project > Exit"; break;
    case ExitEvent::ShiftBackspace: name = "Shift+Backspace"; break;
    case ExitEvent::Signal: name = "a signal"; break;
    default: return;
  }
  const char* outcome = "goes ahead";
  if ((effects & kExitBell) != 0) outcome = "refused";
  else if ((effects & kExitSayBlocked) != 0) outcome = "blocked";
  else if (m_exit.machine.Phase() == ExitPhase::Asked)
    outcome = WaitMayOpen(UserWait::ExitQuestion, scene) ? "asked" : "kept";
  std::cout << "Exit heard: " << name << ", " << MomentName(MomentOf(scene)) << ", " << outcome << std::endl;
}

// Shift+Backspace stops a hidden run, which has no one to answer a box that
// waits for its user, and a recording run, whose person asks for the stop;
// elsewhere it is blocked to allow debugging.
bool NuvekView::StopKeyStops() const { return m_settings.hidden || m_events.recordEvents; }

void NuvekView::RequestExit() { HearExit(ExitEvent::EngineStop); }

void NuvekView::AskToExit() { HearExit(ExitEvent::ProjectExit); }

void NuvekView::Terminate(int signal) {
  // As on the failure road: held keys are not settled through the loop.
  if (m_events.recordEvents) {
    m_renderer.stopRecordingEventsForFailure();
    m_events.recordEvents = false;
  }
  if (signal != 0 && m_exit.signal == 0) m_exit.signal = signal;
  HearExit(ExitEvent::Signal);
}

// The exit goes ahead: the engine that runs climbs out through the return
// path, and the waits that run end.
void NuvekView::ClimbOut() {
  if (nuvek != nullptr) nuvek->SetEntry(NuvekEntry::ReturnPath);
  EndWaits();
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

// A hidden run has nobody at its window: once its played events are over,
// nobody can answer a box or the exit question any more.
bool NuvekView::NobodyAtTheWindow() const {
  return m_settings.hidden && m_events.eventsStarted && !m_renderer.playingEvents();
}

// Nobody is to answer a box or a question: the exit stops the program
// whatever is open, or nobody is at the window.
bool NuvekView::NobodyAnswers() const { return m_exit.machine.Forced() || NobodyAtTheWindow(); }

// Every frame, in whatever wait it runs. The exit question is asked where
// the exit is heard; an exit that goes ahead ends the waits that run and is
// carried out at the top of the frame loop; once it is carried out the
// loop stops as soon as nothing is pending.
void NuvekView::FollowExit() {
  if (m_exit.machine.Phase() == ExitPhase::Asked) FollowExitQuestion();
  if (m_exit.machine.GoesAhead() && !m_exit.machine.CarriedOut()) {
    if (NobodyAnswers()) DropPendingMessages();
    EndWaits();
    // Frames go on until the exit is carried out, events or none.
    m_renderer.SetAppUpdated(true);
    // Once, at the top: the frames its own steps draw do not start it again.
    if (AtTopOfFrameLoop() && !m_exit.ownWait) CarryOutExit();
  }
  // Once it is carried out and nothing is pending, the program ends here,
  // at once, without another frame (EndProgram); a view driven without the
  // program's loop (the headless tests) only stops its loop.
  if (m_exit.machine.CarriedOut() && !MessagesPending()) {
    if (m_renderer.isRunning()) EndProgram();
    m_renderer.stopEventLoop();
  }
}

// Once the exit goes ahead a frame is drawn only for a box that a person
// is still to see (one pending before the exit, the saving of the captured
// images): the frames that carry the exit out draw nothing.
bool NuvekView::FrameWanted() const { return !m_exit.machine.GoesAhead() || MessagesPending(); }

void NuvekView::NoteFrameAfterExit() {
  if (m_exit.machine.GoesAhead()) ++m_exit.framesDrawnAfter;
}

// The question is asked once; its answer, taken on whichever frame it
// comes, moves the exit on. Where nobody is at the window it is answered
// Yes for nobody.
void NuvekView::FollowExitQuestion() {
  if (NobodyAtTheWindow()) {
    // The answer is kept for the exit's own wait, if that asked; what else
    // is pending goes unseen, so that the wait ends.
    AnswerPendingQuestion("Exit Nuvek", 0);
    DropPendingMessages();
  }
  // The exit's own wait asks the question and takes its answer itself.
  if (m_exit.ownWait) return;
  const int answer = TakeAnswer("Exit Nuvek");
  if (answer != 2) {
    HearExit(answer == 0 ? ExitEvent::Yes : ExitEvent::No);
    return;
  }
  if (NobodyAtTheWindow()) {
    HearExit(ExitEvent::Yes);
    return;
  }
  if (QuestionPending("Exit Nuvek")) return;
  // In the engine's long work, the exit asked for is kept: the question
  // would wait behind the work's box, which only the work's end closes. It
  // is asked in the first frame after the work.
  if (WaitMayOpen(UserWait::ExitQuestion, SceneNow())) ShowExitDialog();
  else m_renderer.SetAppUpdated(true);
}

// The boxes pending are seen first; then the question, waited for here
// when a wait can start (at the top of the frame loop), else answered on
// later frames (another wait runs: the engine stays where it waits).
void NuvekView::ShowExitDialog() {
  m_exit.ownWait = true;
  if (!m_messages.boxes.empty()) WaitForUser();
  int answer = 2;
  if (m_exit.machine.Phase() == ExitPhase::Asked)
    answer = AskUserQuestion("Are you sure you want to exit Nuvek?", "Exit Nuvek");
  m_exit.ownWait = false;
  if (answer != 2) HearExit(answer == 0 ? ExitEvent::Yes : ExitEvent::No);
}

// At the top of the frame loop: the boxes still pending are seen first
// where someone can answer them, the recording is stopped (a failure's box
// read), the file browser closed (its modal would keep the boxes from
// showing) and the captured images written. Each step is progress for the
// watchdog of a slow exit.
void NuvekView::CarryOutExit() {
  m_exit.ownWait = true;
  if (!NobodyAnswers() && !m_messages.boxes.empty()) WaitForUser();
  StopEventRecording();
  sre::markProgress();
  if (m_files.fileBrowser != nullptr) m_files.fileBrowser->Close();
  SaveCapturedImages();
  m_exit.ownWait = false;
  HearExit(ExitEvent::Done);
  sre::markProgress();
  // Nothing waits any more: what is still pending goes unseen, and a frame
  // follows in which the loop stops.
  DropPendingMessages();
  EndWaits();
  m_renderer.SetAppUpdated(true);
}

// The engine's long work reports progress while the exit goes ahead: the
// work is left unfinished, nobody is to see it. Its box goes, the exit's
// work is done as at the top of the frame loop (the boxes pending seen
// where someone answers them, the recording, the captured images), and
// the program ends from inside the engine's call, as the fatal road does:
// no exception crosses the engine, and the engine is never entered again.
void NuvekView::EndInsideEngine() {
  DropPleaseWait();
  if (!m_exit.machine.CarriedOut()) CarryOutExit();
  EndProgram();
}

// The exit is carried out: what is the user's is written (the recording
// and the captured images by the exit's work; here the console's copy on
// standard output, the window layout where one is kept, the engine's open
// files flushed by EndProcess), and the process ends at once. In testing
// mode the frames drawn once the exit went ahead are told.
void NuvekView::EndProgram() {
  if (nuvek != nullptr) nuvek->FlushMirror();
  if (m_settings.testing)
    std::cout << "Exit carried out: " << m_exit.framesDrawnAfter << " frames drawn after it went ahead" << std::endl;
  // The user interface writes its layout file (kept when the settings ask
  // for it) as its context goes, which the end below skips.
  if (ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().IniFilename != nullptr && ImGui::GetFrameCount() > 0)
    ImGui::SaveIniSettingsToDisk(ImGui::GetIO().IniFilename);
  EndProcess(m_exit.code == 0 ? 0 : 1, m_exit.signal);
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

// The process ends without its teardown: no destructor of the window, the
// renderer or SDL runs, nor any handler of std::atexit (std::quick_exit
// runs only its own, which the program registers none of; a test may, to
// look at the end). That teardown is where the end waited for threads the
// program does not own: SDL's quit joins its subsystems' threads, and the
// graphics library joins its shader cache's thread as the OpenGL context
// goes and again in its exit handler, a thread of the lowest priority that
// gets no processor beside busy work, seconds after the window had gone.
// Skipping it loses nothing: everything of the user's is written by then
// (the recording and the captured images by the exit's work, the layout
// file by EndProgram; the console's copy and every open stream, the
// engine's files among them, flushed here), and the rest is the system's
// to reclaim as it ends any process: the memory, the threads, the files'
// descriptors, and the connection to the display, whose closing takes the
// window and the OpenGL context with it.
void EndProcess(int exitCode, int signal) {
  std::cout << std::flush;
  std::cerr << std::flush;
  std::fflush(nullptr);
  if (signal != 0) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
  }
  std::quick_exit(exitCode);
}

}  // namespace aem
