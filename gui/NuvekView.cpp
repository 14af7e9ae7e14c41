// The main view: set-up, the frame update, stored commands, messages, the
// exit sequence and the function keys.
#include "gui/NuvekView.h"

#include <iostream>

#include "gui/GraphicsWindow.h"
#include "gui/NuvekConsole.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/store/CUStorage.h"
#include "gui/store/ZYStorage.h"
#include "sre/Log.hpp"

namespace aem {

NuvekView* theNuvekView = nullptr;

namespace {
const char kCalculating[] = "        Calculating...        ";
}  // namespace

NuvekView::NuvekView() { SetShellView(this); }

NuvekView::~NuvekView() {
  delete nuvek;
  delete TheGraphicsWindow();
  SetGraphicsWindow(nullptr);
  delete TheArrayContainer();
  SetArrayContainer(nullptr);
  delete g_zyStorage;
  g_zyStorage = nullptr;
  delete g_cuStorage;
  g_cuStorage = nullptr;
  if (ShellView() == this) SetShellView(nullptr);
  if (theNuvekView == this) theNuvekView = nullptr;
}

void NuvekView::Setup() {
  SetGraphicsWindow(new GraphicsWindow);
  nuvek = new NuvekConsole;
  SetArrayContainer(new ArrayContainer_c);
  CreateZYStorage();
  CreateCUStorage();
  m_showConsole = true;
  nuvek->SetupEngine();
  TheGraphicsWindow()->SetupFromNUVEK();
  m_showInputTools = true;
  m_showResultsTools = false;
  m_setupDone = true;
}

// ---------------------------------------------------------------------------
// Frames and stored commands
// ---------------------------------------------------------------------------

bool NuvekView::InsideEngine() const { return nuvek != nullptr && nuvek->InsideFortran(); }

void NuvekView::FrameUpdate(float) {
  if (!initializedNuvek && !initializingNuvek) InitializeNUVEK();
  if (m_exitRequested) ShowExitDialog();
  if (m_exitConfirmed && m_message.empty()) m_renderer.stopEventLoop();
  nuvek->ProcessInput();
  // A frame drawn while the engine works (its yields, the console's
  // sub-loop) leaves the engine alone: the read-back and the stored commands
  // wait for the next top-level frame.
  const bool topLevel = !InsideEngine();
  ArrayContainer_c* container = TheArrayContainer();
  if (topLevel && container->EngineDataChanged()) container->FromNUVEK();
  if (topLevel && m_runNUVEKCommandNextPass) RunStoredNUVEKCommand();
}

void NuvekView::InitializeNUVEK() {
  AEM_CHECK(!initializedNuvek && !initializingNuvek);
  initializingNuvek = true;
  nuvek->Initialize();
  initializedNuvek = true;
  initializingNuvek = false;
  switch (TheGraphicsWindow()->PenWidthModifier()) {
    case 2: penWidthModifier = 0; break;
    case 3: penWidthModifier = 1; break;
    case 4: penWidthModifier = 2; break;
    default: AEM_CHECK(false && "Invalid value of penWidthModifier");
  }
}

void NuvekView::StoreNUVEKCommand(std::string_view command) {
  m_storedCommands.emplace_back(command);
  m_runNUVEKCommandNextPass = true;
}

void NuvekView::RunStoredNUVEKCommand() {
  AEM_CHECK(m_runNUVEKCommandNextPass == true);
  m_runNUVEKCommandNextPass = false;
  nuvek->SetFileErrorCount(0);
  m_runningStoredCommands = 1;
  if (m_storedCommands.size() >= 2) {
    ShowPleaseWait(kCalculating);
    m_calculatingShown = true;
  }
  while (!m_storedCommands.empty()) {
    const std::string command = m_storedCommands.front();
    m_storedCommands.erase(m_storedCommands.begin());
    nuvek->RunCommand(command);
    // One failing command cancels the rest of its batch.
    if (nuvek->FileErrorCount() > 0) m_storedCommands.clear();
  }
  if (m_calculatingShown) {
    m_calculatingShown = false;
    if (initializedNuvek) m_pleaseWaitShown = false;
    FTRANiobell();
  }
  m_runningStoredCommands = 0;
}

void NuvekView::DrawEngineFrame(bool withEvents) {
  if (m_renderer.isRunning()) {
    if (withEvents) m_renderer.getAndProcessEvents();
    m_renderer.drawFrame();
    m_renderer.SetAppUpdated(true);
    return;
  }
  if (m_headlessFrame) {
    m_headlessFrame();
    return;
  }
  FrameUpdate(0.0f);
}

// ---------------------------------------------------------------------------
// Exit
// ---------------------------------------------------------------------------

void NuvekView::RequestExit() {
  if (nuvek != nullptr) nuvek->SetEntry(NuvekEntry::ReturnPath);
  m_confirmExit = false;
  m_exitRequested = true;
}

void NuvekView::ShowExitDialog() {
  if (m_exitDialogShown) return;
  m_exitDialogShown = true;
  if (m_confirmExit && AskUserQuestion("Are you sure you want to exit Nuvek?", "Exit Nuvek") == 1) {
    m_exitRequested = false;
    m_exitDialogShown = false;
    return;
  }
  StopEventRecording();
  m_exitConfirmed = true;
}

void NuvekView::StopEventRecording() {
  if (!m_recordEvents) return;
  std::string error;
  if (!m_renderer.stopRecordingEvents(&error)) {
    std::cerr << error << std::endl;
    ShowUserMessage(error, "Error", false, true, true, nullptr);
  }
  m_recordEvents = false;
}

void NuvekView::ReportAssertion(const char* function, const char* file, int line) {
  sre::reportAssertion(function, file, line);
}

// ---------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------

void NuvekView::ShowUserMessage(std::string_view text, std::string_view title, bool inFront, bool, bool showOk,
                                bool* keepOpen) {
  if (m_exitConfirmed) return;
  const auto at = inFront ? 0 : m_message.size();
  m_message.insert(m_message.begin() + static_cast<long>(at), std::string(text));
  m_messageName.insert(m_messageName.begin() + static_cast<long>(at), std::string(title));
  m_messageShowOk.insert(m_messageShowOk.begin() + static_cast<long>(at), showOk);
  m_messageShowPtr.insert(m_messageShowPtr.begin() + static_cast<long>(at), keepOpen);
  m_messageOpenPopup.insert(m_messageOpenPopup.begin() + static_cast<long>(at), true);
}

int NuvekView::AskUserQuestion(std::string_view, std::string_view) { return 2; }

void NuvekView::ShowPleaseWait(std::string_view) {
  if (m_pleaseWaitShown || m_calculatingShown || !initializedNuvek) return;
  m_pleaseWaitShown = true;
}

void NuvekView::ShowCalculating() {
  ShowPleaseWait(kCalculating);
  m_calculatingShown = true;
}

void NuvekView::EndPleaseWait() {
  if (initializedNuvek && !m_calculatingShown) m_pleaseWaitShown = false;
}

void NuvekView::EndCalculating() {
  if (!m_calculatingShown) return;
  m_calculatingShown = false;
  if (initializedNuvek) m_pleaseWaitShown = false;
  FTRANiobell();
}

// ---------------------------------------------------------------------------
// Model
// ---------------------------------------------------------------------------

void NuvekView::BeginModelUpdate() {
  if (m_modelUpdate == 0) m_modelUpdate = 1;
}

void NuvekView::ReadModelBack() {
  BeginModelUpdate();
  ArrayContainer_c* container = TheArrayContainer();
  container->FromNUVEK();
  container->BuildLayerLists();
  container->Draw();
  EndModelUpdate();
}

void NuvekView::LayerChanged() {}
void NuvekView::UpdatePlotGridInfo() {}

void NuvekView::RequestedCoordinate(double& x, double& y) const {
  x = 0.0;
  y = 0.0;
}

// ---------------------------------------------------------------------------
// Function keys
// ---------------------------------------------------------------------------

void NuvekView::FunctionKey(int number, bool shift) {
  switch (number) {
    case 1: SetInputMode(); break;
    case 2: SetResultsMode(); break;
    case 3: m_showLayerDialog = !m_showLayerDialog; break;
    case 5: m_showConsole = !m_showConsole; break;
    case 6: (shift ? m_showImGuiDemo : m_showShortcuts) = !(shift ? m_showImGuiDemo : m_showShortcuts); break;
    case 7:
      if (shift) m_showMainMenuBar = !m_showMainMenuBar;
      else if (nuvek == nullptr || !nuvek->InSection()) m_showBasemap = !m_showBasemap;
      break;
    case 8: m_captureRequested = true; break;
    case 12:
      m_showInputTools = m_showResultsTools = m_showConsole = m_showImGuiDemo = m_showShortcuts = false;
      m_showLayerDialog = false;
      if (shift) m_showMainMenuBar = false;
      break;
    default: break;
  }
}

}  // namespace aem
