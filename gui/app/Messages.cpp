// The view's message boxes and Yes/No questions: two queues shown one entry
// at a time as modal popups, the sub-loop in which a caller waits for the
// user, and the "Please Wait" box that stays up while long work runs.
#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "gui/GraphicsWindow.h"
#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/ui/ImGuiUtil.h"
#include "sre/ImGuiCompat.hpp"

namespace aem {

namespace {

template <class T>
void InsertAt(std::vector<T>& v, bool inFront, T value) {
  v.insert(inFront ? v.begin() : v.end(), std::move(value));
}

template <class T, class F>
std::vector<std::string> Each(const std::vector<T>& v, F field) {
  std::vector<std::string> out;
  out.reserve(v.size());
  for (const T& e : v) out.push_back(e.*field);
  return out;
}

// The name is the title, or the title followed by " #" and a number.
bool IsNameOfTitle(std::string_view name, std::string_view title) {
  if (name == title) return true;
  if (name.size() < title.size() + 3 || name.substr(0, title.size()) != title) return false;
  const std::string_view rest = name.substr(title.size());
  if (rest.substr(0, 2) != " #") return false;
  for (char c : rest.substr(2)) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> NuvekView::Messages() const { return Each(m_messages.boxes, &MessageQueue::Box::text); }
std::vector<std::string> NuvekView::MessageNames() const { return Each(m_messages.boxes, &MessageQueue::Box::name); }
std::vector<std::string> NuvekView::Questions() const {
  return Each(m_messages.questions, &MessageQueue::Question::text);
}
std::vector<std::string> NuvekView::QuestionNames() const {
  return Each(m_messages.questions, &MessageQueue::Question::name);
}

bool NuvekView::IsMessageNameFree(std::string_view name) const {
  for (const MessageQueue::Box& m : m_messages.boxes) {
    if (m.name == name) return false;
  }
  return true;
}

bool NuvekView::QuestionPending(std::string_view title) const {
  for (const MessageQueue::Question& q : m_messages.questions) {
    if (IsNameOfTitle(q.name, title)) return true;
  }
  return false;
}

std::string NuvekView::UniqueName(std::string_view title) const {
  std::string name(title);
  // Equal titles pending together are told apart by a number: "Error",
  // "Error #2", "Error #3" and on, however many a burst of messages holds.
  for (int i = 2; !IsMessageNameFree(name); ++i) name = std::string(title) + " #" + std::to_string(i);
  return name;
}

std::string NuvekView::UniqueQuestionName(std::string_view title) const {
  // A question's name is unique among the pending messages, the pending
  // questions and the answers not yet taken, so that each answer finds its
  // asker.
  auto taken = [this](const std::string& name) {
    if (!IsMessageNameFree(name)) return true;
    for (const MessageQueue::Question& q : m_messages.questions) {
      if (q.name == name) return true;
    }
    for (const auto& a : m_messages.answered) {
      if (a.first == name) return true;
    }
    return false;
  };
  std::string name(title);
  for (int i = 2; taken(name); ++i) name = std::string(title) + " #" + std::to_string(i);
  return name;
}

void NuvekView::ShowUserMessage(std::string_view text, std::string_view title, bool inFront, bool waitForUser,
                                bool showOk, bool* keepOpen) {
  if (m_exit.machine.CarriedOut() || m_engine.previewing) return;
  if (m_messages.pleaseWaitShown && waitForUser) {
    std::cout << "+++ DEVELOPER ATTENTION: Show UserMessage without waiting  for user (waitForUser set to false)"
              << std::endl;
    waitForUser = false;
  }
  // A box without a button closes through its flag; without one it gets
  // its button, so that it can be closed at all.
  if (!showOk && keepOpen == nullptr) showOk = true;
  MessageQueue::Box box{std::string(text), UniqueName(title), showOk, keepOpen, true};
  // A box about what a line typed into the console brought tells and asks
  // nothing: as the notice of a long line it leaves the keys to the console
  // that holds them and waits for nobody, so that the lines typed on reach
  // the engine whole; the next line entered (Return) closes it.
  if (!inFront && nuvek != nullptr && nuvek->RunsTypedLine() && nuvek->Focused()) {
    box.leavesKeys = true;
    box.closesOnLine = true;
    waitForUser = false;
  }
  QueueBox(std::move(box), inFront);
  if (waitForUser) WaitForUser();
}

void NuvekView::ShowConsoleNotice(std::string_view text) {
  if (m_exit.machine.CarriedOut()) return;
  MessageQueue::Box box{std::string(text), UniqueName("Error"), true, nullptr, true};
  box.leavesKeys = true;
  QueueBox(std::move(box), false);
}

void NuvekView::QueueBox(MessageQueue::Box box, bool inFront) {
  m_gesture.Interrupt(GestureEvent::BoxOpened);
  InsertAt(m_messages.boxes, inFront, std::move(box));
  if (!m_messages.questionActive) m_messages.boxActive = true;
}

int NuvekView::AskUserQuestion(std::string_view question, std::string_view title) {
  m_gesture.Interrupt(GestureEvent::BoxOpened);
  const std::string name = UniqueQuestionName(title);
  InsertAt(m_messages.questions, true, MessageQueue::Question{std::string(question), name, true});
  if (!m_messages.boxActive) m_messages.questionActive = true;
  WaitForUser();
  // The answer is this question's own, found by its unique name: a question
  // of the same title answered meanwhile keeps its answer for its asker.
  return TakeAnswerNamed(name);
}

int NuvekView::TakeAnswerNamed(std::string_view name) {
  for (std::size_t i = 0; i < m_messages.answered.size(); ++i) {
    if (m_messages.answered[i].first != name) continue;
    const int answer = m_messages.answered[i].second;
    m_messages.answered.erase(m_messages.answered.begin() + static_cast<long>(i));
    return answer;
  }
  return 2;
}

int NuvekView::TakeAnswer(std::string_view title) {
  for (std::size_t i = 0; i < m_messages.answered.size(); ++i) {
    if (IsNameOfTitle(m_messages.answered[i].first, title))
      return TakeAnswerNamed(std::string(m_messages.answered[i].first));
  }
  return 2;
}

bool NuvekView::RemovePendingQuestion(std::string_view title, std::string& name) {
  std::vector<MessageQueue::Question>& questions = m_messages.questions;
  for (std::size_t i = 0; i < questions.size(); ++i) {
    if (!IsNameOfTitle(questions[i].name, title)) continue;
    name = questions[i].name;
    questions.erase(questions.begin() + static_cast<long>(i));
    if (i == 0) {
      m_messages.questionActive = false;
      if (!questions.empty()) questions.front().openPopup = true;
    }
    if (m_messages.boxes.empty() && questions.empty()) EndWaitForUser();
    return true;
  }
  return false;
}

void NuvekView::AnswerPendingQuestion(std::string_view title, int answer) {
  std::string name;
  if (!RemovePendingQuestion(title, name)) return;
  m_messages.answered.emplace_back(name, answer);
  m_messages.lastAnswer = answer;
  m_messages.lastAnswerName = name;
}

void NuvekView::WithdrawPendingQuestion(std::string_view title) {
  std::string name;
  RemovePendingQuestion(title, name);
}

bool NuvekView::BoxLeavesKeys() const {
  if (m_messages.questionActive || m_messages.boxes.empty()) return false;
  const MessageQueue::Box& first = m_messages.boxes.front();
  return !first.showOk || first.leavesKeys;
}

// The caller waits for the user's answer in the program's one wait, when
// one may start there (NuvekView::Wait).
void NuvekView::WaitForUser() {
  if (m_messages.inSubLoop) return;
  m_messages.inSubLoop = true;
  Wait(WaitFor::Answer, m_subLoopHook);
  m_messages.inSubLoop = false;
}

void NuvekView::EndWaitForUser() {
  if (!m_messages.inSubLoop) return;
  EndWait(WaitFor::Answer);
  m_messages.inSubLoop = false;
}

bool NuvekView::WorkBoxOnScreen() const {
  if (m_messages.questionActive || m_messages.boxes.empty()) return false;
  const MessageQueue::Box& first = m_messages.boxes.front();
  return first.WorkBox() && !first.openPopup;
}

bool NuvekView::WorkBoxShown() const {
  return !m_messages.questionActive && !m_messages.boxes.empty() && m_messages.boxes.front().WorkBox();
}

bool NuvekView::WorkBoxPending() const {
  if (m_messages.pleaseWaitShown) return true;
  for (const MessageQueue::Box& box : m_messages.boxes) {
    if (box.WorkBox() && *box.keepOpen) return true;
  }
  return false;
}

void NuvekView::DropPendingMessages() {
  if (!MessagesPending()) return;
  m_messages.boxes.clear();
  m_messages.questions.clear();
  m_messages.boxActive = m_messages.questionActive = false;
  m_messages.keysTaken = false;
  EndWaitForUser();
}

void NuvekView::ForgetFinishedWorkBoxes() {
  std::vector<MessageQueue::Box>& boxes = m_messages.boxes;
  for (std::size_t i = 0; i < boxes.size();) {
    if (boxes[i].WorkBox() && boxes[i].openPopup && !*boxes[i].keepOpen) {
      boxes.erase(boxes.begin() + static_cast<long>(i));
      if (i > 0) continue;
      m_messages.boxActive = false;
      if (!boxes.empty()) boxes.front().openPopup = true;
    } else {
      ++i;
    }
  }
}

void NuvekView::LineEntered() {
  for (MessageQueue::Box& box : m_messages.boxes) box.lineEntered = box.lineEntered || box.closesOnLine;
}

void NuvekView::ShowFirstMessage(bool& closed) {
  MessageQueue::Box& first = m_messages.boxes.front();
  // A box that a line entered since closes; one not yet opened goes unseen.
  if (first.lineEntered && first.openPopup) {
    CloseFirstMessage(closed);
    return;
  }
  if (first.openPopup) {
    // A box that only shows work goes on does not open over a menu or the
    // file browser (its popup would close them), nor before a press of the
    // pointer that came before it is heard (it may open a menu): it waits
    // until they are gone, and goes unseen if its work ends first.
    if (first.WorkBox() && !WorkBoxMayOpen(SceneNow())) return;
    ImGuiOpenPopupByName(first.name.c_str());
    first.openPopup = false;
  }
  m_messages.boxActive = true;
  const bool hasButton = first.showOk && !first.lineEntered;
  const bool keepOpen = false;
  const bool* flag = first.lineEntered ? &keepOpen : first.keepOpen;
  if (ImGuiMessageModal(first.name.c_str(), first.text, &hasButton, flag)) CloseFirstMessage(closed);
}

void NuvekView::CloseFirstMessage(bool& closed) {
  // A box that took the keys (one answered with its button) gives them back.
  const MessageQueue::Box& first = m_messages.boxes.front();
  m_messages.keysTaken = m_messages.keysTaken || (!first.WorkBox() && !first.leavesKeys);
  m_messages.boxes.erase(m_messages.boxes.begin());
  m_messages.boxActive = false;
  if (!m_messages.boxes.empty()) m_messages.boxes.front().openPopup = true;
  closed = true;
}

void NuvekView::ShowFirstQuestion(bool& closed) {
  MessageQueue::Question& first = m_messages.questions.front();
  if (first.openPopup) {
    ImGuiOpenPopupByName(first.name.c_str());
    first.openPopup = false;
  }
  m_messages.questionActive = true;
  const int answer = ImGuiYesNoModal(first.name.c_str(), first.text);
  if (answer == 2) return;
  // Each answer is kept under its question's unique name until its asker
  // takes it, so that answers of questions shown one after the other are
  // not lost to each other.
  m_messages.answered.emplace_back(first.name, answer);
  m_messages.lastAnswer = answer;
  m_messages.lastAnswerName = first.name;
  m_messages.questions.erase(m_messages.questions.begin());
  m_messages.questionActive = false;
  if (!m_messages.questions.empty()) m_messages.questions.front().openPopup = true;
  m_messages.keysTaken = true;
  closed = true;
}

void NuvekView::ShowMessages() {
  // Every message is kept, however many are pending: a burst (a file that
  // warns on many lines) is shown box after box, never cut short.
  bool closed = false;
  ForgetFinishedWorkBoxes();
  if (!m_messages.questionActive && !m_messages.boxes.empty()) ShowFirstMessage(closed);
  if (!m_messages.boxActive && !m_messages.questions.empty()) ShowFirstQuestion(closed);
  if (!closed || !m_messages.boxes.empty() || !m_messages.questions.empty()) return;
  if (m_messages.inSubLoop) EndWaitForUser();
  // The last box or question that took the keys gives them back to the
  // console's input line (whichever window had them before: a menu whose
  // item asked, or none), so that the user types on there.
  if (m_messages.keysTaken && nuvek != nullptr) nuvek->TakeKeyboardFocus();
  m_messages.keysTaken = false;
}

// ---------------------------------------------------------------------------
// The "Please Wait" box
// ---------------------------------------------------------------------------

namespace {

const char kCalculating[] = "        Calculating...        ";

}  // namespace

// The box goes up first in its queue and closes with its flag; held keys
// and buttons are settled and the played and recorded events wait until the
// work is done. False when a box is up already, before the engine's start
// or once the exit is carried out.
bool NuvekView::QueuePleaseWait(std::string_view text) {
  if (m_messages.pleaseWaitShown || m_messages.calculatingShown || !m_engine.initialized) return false;
  m_messages.pleaseWaitShown = true;
  if (!WorkBoxOnScreenTakesOver(text)) ShowUserMessage(text, "Please Wait", true, false, false, &m_messages.pleaseWaitShown);
  m_messages.boxToMeasure = true;
  if (!m_renderer.processKeyPressedAndMouseDownEvents(&m_events.errorText))
    std::cerr << m_events.errorText << std::endl;
  m_renderer.setPausePlayingEvents(true);
  m_renderer.setPauseRecordingEvents(true);
  return true;
}

// Work that starts while the box of the work before is still on the screen
// (its end closes it in the next frame drawn) keeps that box: a box put in
// front of it would wait for its popup to go, and going with its work would
// take the box on the screen out of the queue with it, its popup left open
// for good and holding the keyboard (a command file's ticks, one work after
// another, then its last line asked of the user).
bool NuvekView::WorkBoxOnScreenTakesOver(std::string_view text) {
  if (m_messages.boxes.empty()) return false;
  MessageQueue::Box& first = m_messages.boxes.front();
  if (!first.WorkBox() || first.keepOpen != &m_messages.pleaseWaitShown || first.openPopup) return false;
  first.text = std::string(text);
  return true;
}

void NuvekView::ShowPleaseWait(std::string_view text) {
  if (!QueuePleaseWait(text)) return;
  // The box's popup name (a box shown during the exit is not queued). It is
  // measured in a frame laid out but not drawn, and shows in the first frame
  // drawn (or, over a menu it waits for, a few frames on).
  const std::string name = m_messages.boxes.empty() ? std::string() : m_messages.boxes.front().name;
  m_messages.boxToMeasure = false;
  if (m_renderer.isRunning()) m_renderer.layoutFrame();
  DrawFramesUntilOnScreen(name.c_str(), [this] { return DrawOneFrame(); });
  // The box is up: the work's first progress frame is paced from here.
  m_progressFrames.FrameDrawn();
}

void NuvekView::ShowCalculating() {
  ShowPleaseWait(kCalculating);
  m_messages.calculatingShown = true;
}

// Work that reports its progress puts its box up without a frame of its
// own: the box comes on the screen with the work's first progress frame, and
// work that ends sooner draws nothing.
void NuvekView::ShowProgressBox() {
  m_messages.boxOfTicks = false;
  if (QueuePleaseWait(kCalculating)) m_progressFrames.FrameDrawn();
}

void NuvekView::EndPleaseWaitBox() {
  const bool workEnds = m_messages.pleaseWaitShown;
  m_messages.pleaseWaitShown = false;
  m_messages.boxOfTicks = false;
  m_messages.boxToMeasure = false;
  // A box that never came on the screen (a minimised window draws nothing,
  // work that ended before its first progress frame) goes with its work.
  ForgetFinishedWorkBoxes();
  m_renderer.setPausePlayingEvents(false);
  m_renderer.setPauseRecordingEvents(false);
  // The frame loop draws the window without the box next, whether or not
  // events come.
  m_renderer.SetAppUpdated(true);
  // The work is done, the next frame closes its box.
  if (workEnds) StopHereForTest(kStopAsTheWorkEnds);
}

void NuvekView::LiftPlaybackPause(bool lift) {
  if (m_messages.pleaseWaitShown) m_renderer.setPausePlayingEvents(!lift);
}

void NuvekView::EndPleaseWait() {
  if (m_engine.initialized && !m_messages.calculatingShown) EndPleaseWaitBox();
}

void NuvekView::EndBoxOfTicks() {
  if (m_messages.boxOfTicks) EndPleaseWait();
}

void NuvekView::DropPleaseWait() {
  m_messages.calculatingShown = false;
  m_messages.pleaseWaitShown = false;
  m_messages.boxOfTicks = false;
  m_messages.boxToMeasure = false;
  ForgetFinishedWorkBoxes();
  m_renderer.setPausePlayingEvents(false);
  m_renderer.setPauseRecordingEvents(false);
}

void NuvekView::EndCalculating() {
  if (!m_messages.calculatingShown) return;
  m_messages.calculatingShown = false;
  if (m_engine.initialized) EndPleaseWaitBox();
  FTRANiobell();
}

// A progress tick of the engine's long work. Work that began without its box
// (the superblocks' set-up) gets the box from its first progress frame, as
// any long work has it. An exit that goes ahead is carried out here: the
// work is not finished.
void NuvekView::ProgressTick() {
  if (!m_progressFrames.Tick()) return;
  if (m_engine.initialized && !m_messages.pleaseWaitShown) {
    ShowProgressBox();
    m_messages.boxOfTicks = m_messages.pleaseWaitShown;
  }
  // The work goes on, its box not yet on the screen.
  if (!WorkBoxOnScreen()) StopHereForTest(kStopBeforeTheBox);
  DrawEngineFrame(true);
  m_progressFrames.FrameDrawn();
  if (m_exit.machine.GoesAhead()) EndInsideEngine();
}

// In testing mode a test makes a moment of long work happen, as the
// moment comes: a file named for it in the working directory stops the
// program there, once (the file goes), as a process that gets no processor
// stands still. The test's event comes meanwhile and waits, and the frame
// that follows the test's SIGCONT hears it: the work cannot pass the
// moment before the event is heard.
void NuvekView::StopHereForTest(const char* file) {
  if (!m_settings.testing) return;
  std::error_code error;
  if (!std::filesystem::remove(file, error)) return;
  std::cout << "Stopped for the test: " << file << std::endl;
  std::raise(SIGSTOP);
}

void NuvekView::DrawingTick() {
  if (EngineWorks()) ProgressTick();
}

// A frame of the shell (its render holds the drawing window) may draw
// through the engine's plot routines: those never yield.
bool NuvekView::EngineWorks() const {
  return m_engine.initialized && InsideEngine() && m_engine.yieldDepth == 0 && m_engine.subLoopDepth == 0 &&
         m_wait.running == WaitFor::Nothing && !TheGraphicsWindow()->HoldFlag();
}

}  // namespace aem
