// The view's frame update: the engine's initialise run, the typed command,
// the read-back of what the engine changed, the stored commands, the window
// size and the camera; and the exit sequence.
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "gui/GraphicsWindow.h"
#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "gui/app/Basemap.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/dialogs/LayerDialog.h"
#include "gui/dialogs/ResultsDialogs.h"
#include "gui/dialogs/ShellDialogs.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/NuvekValues.h"
#include "gui/tools/Toolkit.h"
#include "gui/ui/ImGuiUtil.h"
#include "sre/Camera.hpp"
#include "sre/Log.hpp"

namespace aem {

bool NuvekView::InsideEngine() const { return nuvek != nullptr && nuvek->InsideFortran(); }

void NuvekView::FrameUpdate(float) {
  if (!initializedNuvek && !initializingNuvek) InitializeNUVEK();
  if ((m_recordEvents || m_playEvents) && !m_eventsStarted && initializedNuvek) {
    if (m_recordEvents) m_renderer.startRecordingEvents();
    else m_renderer.startPlayingEvents();
    m_eventsStarted = true;
  }
  if (m_exitRequested) ShowExitDialog();
  if (m_exitConfirmed && !MessagesPending()) m_renderer.stopEventLoop();
  DoFileAction();
  if (m_rescalePending) PlaceWindowsAgain();
  nuvek->ProcessInput();
  // A frame drawn while the engine works (its yields, the console's
  // sub-loop) leaves the engine alone: the read-back and the stored commands
  // wait for the next top-level frame.
  const bool topLevel = !InsideEngine();
  ArrayContainer_c* container = TheArrayContainer();
  if (topLevel && TheValues()->HasChanges()) container->ToNUVEK();
  if (topLevel && container->EngineDataChanged()) container->FromNUVEK();
  if (topLevel && m_runNUVEKCommandNextPass) RunStoredNUVEKCommand();
  GraphicsWindow* window = TheGraphicsWindow();
  if (window->BackgroundChanged()) window->PutBackgroundChanged(false);
  m_windowSize = m_renderer.getWindowSizeInPixels();
  m_windowSizeChanged = m_windowSize != m_previousWindowSize;
  if (m_autoDisplayScale && m_windowSizeChanged) FollowDisplayScale();
  UpdateCamera();
  if (m_testing && m_testQuestionOutside) AskTestQuestionOutside();
}

void NuvekView::PlaceWindowsAgain() {
  if (nuvek != nullptr) nuvek->PlaceWindowAgain();
  RecentreShellDialogs();
  PlaceGridDialogAgain();
  PlaceSolveDialogAgain();
  PlacePlotDialogAgain();
  PlaceLayerDialogAgain();
  PlaceTransformBasemapAgain();
  m_placeShortcuts = true;
  if (m_inputToolkit != nullptr) m_inputToolkit->ResetWindowPositions();
  if (m_resultsToolkit != nullptr) m_resultsToolkit->ResetWindowPositions();
  m_rescalePending = false;
}

void NuvekView::FollowDisplayScale() {
  const float s = m_renderer.getDisplayScale();
  const float current = TheGraphicsWindow()->ScaleFactor();
  if (s < current - 0.1f || s > current + 0.1f) ApplyDisplayScale(s);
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
  if (m_storedCommands.size() >= 2) ShowCalculating();
  while (!m_storedCommands.empty()) {
    const std::string command = m_storedCommands.front();
    m_storedCommands.erase(m_storedCommands.begin());
    nuvek->RunCommand(command);
    // One failing command cancels the rest of its batch.
    if (nuvek->FileErrorCount() > 0) m_storedCommands.clear();
  }
  EndCalculating();
  m_runningStoredCommands = 0;
}

void NuvekView::DrawEngineFrame(bool withEvents) {
  EnterYieldFrames();
  if (m_renderer.isRunning()) {
    if (withEvents) m_renderer.getAndProcessEvents();
    m_renderer.drawFrame();
    m_renderer.SetAppUpdated(true);
  } else if (m_headlessFrame) {
    m_headlessFrame();
  } else {
    FrameUpdate(0.0f);
  }
  LeaveYieldFrames();
}

// ---------------------------------------------------------------------------
// The camera: a plan view of the canvas window
// ---------------------------------------------------------------------------

void NuvekView::UpdateCamera() {
  if (!m_camera) return;
  // A minimised window or one of no size has no pixels to fit: the camera
  // waits until it has.
  if (m_windowSize.x <= 0 || m_windowSize.y <= 0) return;
  TheGraphicsWindow()->PutCanvasSize(m_windowSize.x, m_windowSize.y);
  if (m_fitCamera || TheGraphicsWindow()->Canvas().IsSetByNUVEK() || m_windowSizeChanged) {
    FitCameraToCanvas();
    UpdateCanvasFromCamera();
  } else if (m_camera->isChanged()) {
    UpdateCanvasFromCamera();
  }
}

void NuvekView::FitCameraToCanvas() {
  const float w = static_cast<float>(m_windowSize.x), h = static_cast<float>(m_windowSize.y);
  if (!m_camera || w <= 0.0f || h <= 0.0f) return;
  float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
  TheGraphicsWindow()->Canvas().GetWindow(x1, y1, x2, y2);
  const float dx = x2 - x1, dy = y2 - y1;
  const float fit = dy > dx * h / w ? dy : dx * h / w;
  m_camera->setWorldHalfHeight(fit / 2.0f);
  m_camera->setPosition(glm::vec3(x1 + dx / 2.0f, y1 + dy / 2.0f, 10.0f));
  m_fitCamera = false;
}

void NuvekView::UpdateCanvasFromCamera() {
  const glm::ivec2 size = m_windowSize;
  if (!m_camera || size.x <= 0 || size.y <= 0) return;
  const glm::vec3 a = m_camera->screenPointToRay(glm::vec2(0.0f, 0.0f), size)[0];
  const glm::vec3 b = m_camera->screenPointToRay(glm::vec2(size), size)[0];
  m_camera->setSpeed((b.x - a.x) / 40.0f);
  GraphicsWindow* window = TheGraphicsWindow();
  window->Canvas().Set(a.x, a.y, b.x, b.y);
  window->SetUnitsPerPixel(static_cast<double>(window->ScaleFactor()) * (b.y - a.y) / size.y);
  window->Canvas().PutSetByNUVEK(false);
  m_camera->resetChangedFlag();
}

void NuvekView::RefitCamera() {
  if (!initializedNuvek) return;
  FitCameraToCanvas();
  UpdateCanvasFromCamera();
}

void NuvekView::PanCamera(double x, double y) {
  if (m_camera) m_camera->move(glm::vec3(m_lastMouseWorld.x - static_cast<float>(x), m_lastMouseWorld.y - static_cast<float>(y), 0.0f));
}

float NuvekView::ZoomAmount(float steps) {
  // One step changes the visible height by 6 %; a burst of steps zooms in
  // by at most half, so that the height stays positive.
  const float amount = 0.06f * steps;
  return amount < -0.5f ? -0.5f : amount;
}

void NuvekView::ZoomCamera(int n) {
  if (m_camera) m_camera->zoom(ZoomAmount(static_cast<float>(n)));
}

// ---------------------------------------------------------------------------
// Tools and the console's focus
// ---------------------------------------------------------------------------

void NuvekView::DrawToolOverlay() {
  if (m_currentToolkit != nullptr) m_currentToolkit->Draw();
}

bool NuvekView::ToolHasCoordinate() const { return m_currentToolkit != nullptr && m_currentToolkit->HasCoordinate(); }

void NuvekView::RequestedCoordinate(double& x, double& y) const {
  x = 0.0;
  y = 0.0;
  if (m_currentToolkit != nullptr) m_currentToolkit->RequestedCoordinate(x, y);
}

const char* NuvekView::CurrentToolCode() const {
  const Tool_c* tool = m_currentToolkit != nullptr ? m_currentToolkit->CurTool() : nullptr;
  return tool != nullptr ? tool->Code() : "";
}

bool NuvekView::InSection() const { return nuvek != nullptr && nuvek->InSection(); }
bool NuvekView::InTrace() const { return nuvek != nullptr && nuvek->InTrace(); }

void NuvekView::ExitTrace() {
  if (nuvek != nullptr) nuvek->ExitTrace();
}

void NuvekView::DisplayCommandPrompt() {
  if (nuvek != nullptr) nuvek->DisplayCommandPromptForLayer();
}

bool NuvekView::IsConsoleFocused() const {
  AEM_CHECK(nuvek != nullptr);
  return nuvek != nullptr && nuvek->Focused();
}

// ---------------------------------------------------------------------------
// The model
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

// The engine changed the current layer or boundary: the model's lists
// follow, and the results drawn for another layer go when the engine
// clears automatically.
void NuvekView::LayerChanged() {
  TheArrayContainer()->RefreshLayer();
  const Values_c* values = TheValues();
  const int layer = values->Layer(), boundary = values->Boundary();
  if (GridMatchesLayer(&layer, &boundary) || (FTRANplgetauto() & 1) == 0) return;
  TheGraphicsWindow()->ClearDrawing(false);
  TheGraphicsWindow()->ClearOverlay();
}

void NuvekView::UpdatePlotGridInfo() { aem::UpdatePlotGridInfo(); }

// ---------------------------------------------------------------------------
// Exit
// ---------------------------------------------------------------------------

void NuvekView::RequestExit() {
  if (nuvek != nullptr) nuvek->SetEntry(NuvekEntry::ReturnPath);
  m_confirmExit = false;
  m_exitRequested = true;
}

void NuvekView::ShowExitDialog() {
  if (m_exitQuestionPending) {
    // The question could not be waited for where it was asked (inside a
    // sub-loop): the exit waits for the user's choice on later frames
    // rather than going on without it.
    const int answer = TakeAnswer("Exit Nuvek");
    if (answer == 2) return;
    m_exitQuestionPending = false;
    if (answer == 1) {
      m_exitRequested = false;
      m_exitDialogShown = false;
      return;
    }
    FinishExit();
    return;
  }
  if (m_exitDialogShown) return;
  m_exitDialogShown = true;
  if (!m_message.empty()) WaitForUser();
  if (m_confirmExit) {
    const int answer = AskUserQuestion("Are you sure you want to exit Nuvek?", "Exit Nuvek");
    if (answer == 1) {
      m_exitRequested = false;
      m_exitDialogShown = false;
      return;
    }
    if (answer == 2 && QuestionPending("Exit Nuvek")) {
      m_exitQuestionPending = true;
      return;
    }
  }
  FinishExit();
}

void NuvekView::FinishExit() {
  StopEventRecording();
  SaveCapturedImages();
  m_exitConfirmed = true;
  // A frame follows, in which the loop stops once no box is left.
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

void NuvekView::StopEventRecording() {
  if (!m_recordEvents) return;
  std::string error;
  if (!m_renderer.stopRecordingEvents(&error)) {
    std::cerr << error << std::endl;
    ShowUserMessage(error, "Error", false, true, true, nullptr);
  }
  m_recordEvents = false;
  SetTitle("NUVEK");
}

void NuvekView::ReportAssertion(const char* function, const char* file, int line) {
  sre::reportAssertion(function, file, line);
}

}  // namespace aem
