// The view's message boxes and Yes/No questions: two queues shown one entry
// at a time as modal popups, the sub-loop in which a caller waits for the
// user, and the "Please Wait" box that stays up while long work runs.
#include <iostream>
#include <string>

#include "gui/GraphicsWindow.h"
#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "gui/app/ImGuiUtil.h"
#include "gui/ftran/FortranRoutines.h"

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

std::vector<std::string> NuvekView::Messages() const { return Each(m_message, &PendingMessage::text); }
std::vector<std::string> NuvekView::MessageNames() const { return Each(m_message, &PendingMessage::name); }
std::vector<std::string> NuvekView::Questions() const { return Each(m_question, &PendingQuestion::text); }
std::vector<std::string> NuvekView::QuestionNames() const { return Each(m_question, &PendingQuestion::name); }

bool NuvekView::IsMessageNameFree(std::string_view name) const {
  for (const PendingMessage& m : m_message) {
    if (m.name == name) return false;
  }
  return true;
}

bool NuvekView::QuestionPending(std::string_view title) const {
  for (const PendingQuestion& q : m_question) {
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
    for (const PendingQuestion& q : m_question) {
      if (q.name == name) return true;
    }
    for (const auto& a : m_answered) {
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
  if (m_exitConfirmed) return;
  if (m_pleaseWaitShown && waitForUser) {
    std::cout << "+++ DEVELOPER ATTENTION: Show UserMessage without waiting  for user (waitForUser set to false)"
              << std::endl;
    waitForUser = false;
  }
  // A box without a button closes through its flag; without one it gets
  // its button, so that it can be closed at all.
  if (!showOk && keepOpen == nullptr) showOk = true;
  InsertAt(m_message, inFront, PendingMessage{std::string(text), UniqueName(title), showOk, keepOpen, true});
  if (!m_questionActive) m_messageActive = true;
  if (waitForUser) WaitForUser();
}

int NuvekView::AskUserQuestion(std::string_view question, std::string_view title) {
  const std::string name = UniqueQuestionName(title);
  InsertAt(m_question, true, PendingQuestion{std::string(question), name, true});
  if (!m_messageActive) m_questionActive = true;
  WaitForUser();
  // The answer is this question's own, found by its unique name: a question
  // of the same title answered meanwhile keeps its answer for its asker.
  return TakeAnswerNamed(name);
}

int NuvekView::TakeAnswerNamed(std::string_view name) {
  for (std::size_t i = 0; i < m_answered.size(); ++i) {
    if (m_answered[i].first != name) continue;
    const int answer = m_answered[i].second;
    m_answered.erase(m_answered.begin() + static_cast<long>(i));
    return answer;
  }
  return 2;
}

int NuvekView::TakeAnswer(std::string_view title) {
  for (std::size_t i = 0; i < m_answered.size(); ++i) {
    if (IsNameOfTitle(m_answered[i].first, title)) return TakeAnswerNamed(std::string(m_answered[i].first));
  }
  return 2;
}

void NuvekView::WaitForUser() {
  const GraphicsWindow* window = TheGraphicsWindow();
  if ((window != nullptr && window->HoldFlag()) || m_inSubLoop || (nuvek != nullptr && nuvek->InSubLoop())) return;
  if (!m_subLoopHook && !m_renderer.isRunning()) return;
  m_inSubLoop = true;
  if (m_subLoopHook) m_subLoopHook();
  else m_renderer.startEventSubLoop();
  m_inSubLoop = false;
}

void NuvekView::EndWaitForUser() {
  if (!m_inSubLoop) return;
  if (!m_subLoopHook) m_renderer.stopEventSubLoop();
  m_inSubLoop = false;
}

void NuvekView::ShowFirstMessage(bool& closed) {
  PendingMessage& first = m_message.front();
  if (first.openPopup) {
    ImGuiOpenPopupByName(first.name.c_str());
    first.openPopup = false;
  }
  m_messageActive = true;
  const bool hasButton = first.showOk;
  if (!ImGuiMessageModal(first.name.c_str(), first.text, &hasButton, first.keepOpen)) return;
  m_message.erase(m_message.begin());
  m_messageActive = false;
  if (!m_message.empty()) m_message.front().openPopup = true;
  closed = true;
}

void NuvekView::ShowFirstQuestion(bool& closed) {
  PendingQuestion& first = m_question.front();
  if (first.openPopup) {
    ImGuiOpenPopupByName(first.name.c_str());
    first.openPopup = false;
  }
  m_questionActive = true;
  const int answer = ImGuiYesNoModal(first.name.c_str(), first.text);
  if (answer == 2) return;
  // Each answer is kept under its question's unique name until its asker
  // takes it, so that answers of questions shown one after the other are
  // not lost to each other.
  m_answered.emplace_back(first.name, answer);
  m_lastAnswer = answer;
  m_lastAnswerName = first.name;
  m_question.erase(m_question.begin());
  m_questionActive = false;
  if (!m_question.empty()) m_question.front().openPopup = true;
  closed = true;
}

void NuvekView::ShowMessages() {
  // Every message is kept, however many are pending: a burst (a file that
  // warns on many lines) is shown box after box, never cut short.
  bool closed = false;
  if (!m_questionActive && !m_message.empty()) ShowFirstMessage(closed);
  if (!m_messageActive && !m_question.empty()) ShowFirstQuestion(closed);
  if (closed && m_message.empty() && m_question.empty()) {
    if (m_inSubLoop) EndWaitForUser();
    if (nuvek != nullptr) nuvek->FocusInput();
  }
}

// ---------------------------------------------------------------------------
// The "Please Wait" box
// ---------------------------------------------------------------------------

void NuvekView::ShowPleaseWait(std::string_view text) {
  if (m_pleaseWaitShown || m_calculatingShown || !initializedNuvek) return;
  m_pleaseWaitShown = true;
  ShowUserMessage(text, "Please Wait", true, false, false, &m_pleaseWaitShown);
  // The box's popup name (a box shown during the exit is not queued).
  const std::string name = m_message.empty() ? std::string() : m_message.front().name;
  if (!m_renderer.processKeyPressedAndMouseDownEvents(&m_errorText)) std::cerr << m_errorText << std::endl;
  m_renderer.setPausePlayingEvents(true);
  m_renderer.setPauseRecordingEvents(true);
  DrawFramesUntilOnScreen(name.c_str());
  // The box is up: the work's first progress frame is due a full interval on.
  m_progressFrames.FrameDrawn();
}

void NuvekView::ShowCalculating() {
  ShowPleaseWait("        Calculating...        ");
  m_calculatingShown = true;
}

void NuvekView::EndPleaseWaitBox() {
  m_pleaseWaitShown = false;
  m_renderer.setPausePlayingEvents(false);
  m_renderer.setPauseRecordingEvents(false);
  if (m_renderer.isRunning()) {
    m_renderer.drawFrame();
    m_renderer.drawFrame();
  }
}

void NuvekView::EndPleaseWait() {
  if (initializedNuvek && !m_calculatingShown) EndPleaseWaitBox();
}

void NuvekView::DropPleaseWait() {
  m_calculatingShown = false;
  m_pleaseWaitShown = false;
  m_renderer.setPausePlayingEvents(false);
  m_renderer.setPauseRecordingEvents(false);
}

void NuvekView::EndCalculating() {
  if (!m_calculatingShown) return;
  m_calculatingShown = false;
  if (initializedNuvek) EndPleaseWaitBox();
  FTRANiobell();
}

void NuvekView::ProgressTick() {
  if (!m_progressFrames.Due()) return;
  DrawEngineFrame(true);
  m_progressFrames.FrameDrawn();
}

}  // namespace aem
