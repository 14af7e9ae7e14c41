// The view's message boxes and Yes/No questions: two queues shown one entry
// at a time as modal popups, the sub-loop in which a caller waits for the
// user, and the "Please Wait" box that stays up while long work runs.
#include <iostream>
#include <string>

#include "gui/GraphicsWindow.h"
#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {

namespace {

template <class T>
void EraseFirst(std::vector<T>& v) {
  v.erase(v.begin());
}

template <class T>
void InsertAt(std::vector<T>& v, bool inFront, T value) {
  v.insert(inFront ? v.begin() : v.end(), std::move(value));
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

bool NuvekView::IsMessageNameFree(std::string_view name) const {
  for (const std::string& n : m_messageName) {
    if (n == name) return false;
  }
  return true;
}

bool NuvekView::QuestionPending(std::string_view title) const {
  for (const std::string& n : m_questionName) {
    if (IsNameOfTitle(n, title)) return true;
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
    for (const std::string& n : m_questionName) {
      if (n == name) return true;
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
  InsertAt(m_message, inFront, std::string(text));
  InsertAt(m_messageName, inFront, UniqueName(title));
  InsertAt(m_messageShowOk, inFront, showOk);
  InsertAt(m_messageShowPtr, inFront, keepOpen);
  InsertAt(m_messageOpenPopup, inFront, true);
  if (!m_questionActive) m_messageActive = true;
  if (waitForUser) WaitForUser();
}

int NuvekView::AskUserQuestion(std::string_view question, std::string_view title) {
  const std::string name = UniqueQuestionName(title);
  InsertAt(m_question, true, std::string(question));
  InsertAt(m_questionName, true, name);
  InsertAt(m_questionAnswer, true, 2);
  InsertAt(m_questionOpenPopup, true, true);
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
  if (m_messageOpenPopup[0]) {
    ImGuiOpenPopupByName(m_messageName[0].c_str());
    m_messageOpenPopup[0] = false;
  }
  m_messageActive = true;
  const bool hasButton = m_messageShowOk[0];
  if (!ImGuiMessageModal(m_messageName[0].c_str(), m_message[0], &hasButton, m_messageShowPtr[0])) return;
  EraseFirst(m_message);
  EraseFirst(m_messageName);
  EraseFirst(m_messageShowOk);
  EraseFirst(m_messageShowPtr);
  EraseFirst(m_messageOpenPopup);
  m_messageActive = false;
  if (!m_messageOpenPopup.empty()) m_messageOpenPopup[0] = true;
  closed = true;
}

void NuvekView::ShowFirstQuestion(bool& closed) {
  if (m_questionOpenPopup[0]) {
    ImGuiOpenPopupByName(m_questionName[0].c_str());
    m_questionOpenPopup[0] = false;
  }
  m_questionActive = true;
  const int answer = ImGuiYesNoModal(m_questionName[0].c_str(), m_question[0]);
  if (answer == 2) return;
  // Each answer is kept under its question's unique name until its asker
  // takes it, so that answers of questions shown one after the other are
  // not lost to each other.
  m_answered.emplace_back(m_questionName[0], answer);
  m_lastAnswer = answer;
  m_lastAnswerName = m_questionName[0];
  EraseFirst(m_question);
  EraseFirst(m_questionName);
  EraseFirst(m_questionAnswer);
  EraseFirst(m_questionOpenPopup);
  m_questionActive = false;
  if (!m_questionOpenPopup.empty()) m_questionOpenPopup[0] = true;
  closed = true;
}

void NuvekView::ShowMessages() {
  AEM_CHECK(m_message.size() == m_messageName.size() && m_message.size() == m_messageShowOk.size() &&
            m_message.size() == m_messageShowPtr.size() && m_message.size() == m_messageOpenPopup.size());
  AEM_CHECK(m_question.size() == m_questionName.size() && m_question.size() == m_questionAnswer.size() &&
            m_question.size() == m_questionOpenPopup.size());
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
  const std::string name = m_messageName.empty() ? std::string() : m_messageName.front();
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
