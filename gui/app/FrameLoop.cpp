// The view's frame update: the engine's initialise run, the typed command,
// the read-back of what the engine changed, the stored commands, the window
// size and the camera; and the stop of the event recording.
#include <iostream>
#include <string>

#include "gui/GraphicsWindow.h"
#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "gui/app/Basemap.h"
#include "gui/dialogs/AquiferDialogs.h"
#include "gui/dialogs/LayerDialog.h"
#include "gui/dialogs/ResultsDialogs.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/NuvekValues.h"
#include "gui/tools/Toolkit.h"
#include "gui/ui/ImGuiUtil.h"
#include "sre/Camera.hpp"
#include "sre/Log.hpp"

namespace aem {

bool NuvekView::InsideEngine() const { return nuvek != nullptr && nuvek->InsideFortran(); }

bool NuvekView::EngineAtRest() const { return nuvek == nullptr || nuvek->EngineAtRest(); }

void NuvekView::FrameUpdate(float) {
  if (!m_engine.initialized && !m_engine.initializing) InitializeNUVEK();
  if ((m_events.recordEvents || m_events.playEvents) && !m_events.eventsStarted && m_engine.initialized) {
    if (m_events.recordEvents) m_renderer.startRecordingEvents();
    else m_renderer.startPlayingEvents();
    m_events.eventsStarted = true;
  }
  // An exit asked for is heard in every frame, whatever waits (app/Exit.cpp).
  FollowExit();
  DoFileAction();
  FollowTheDoor();
  if (m_canvas.rescalePending) PlaceWindowsAgain();
  nuvek->ProcessInput();
  // An exit that goes ahead keeps nobody's model: its frames neither send
  // nor read back nor run stored commands (nor plot, FrameRender), however
  // large the model, so that the program ends as soon as its exit's work is
  // done.
  if (m_exit.machine.GoesAhead()) {
    FollowWindowSize();
    return;
  }
  // A frame drawn while the engine is inside a call (its yields, the
  // console's sub-loop) enters nothing into the engine: the sends and the
  // stored commands wait for the next top-level frame.
  const bool topLevel = !InsideEngine();
  ArrayContainer_c* container = TheArrayContainer();
  if (topLevel && TheValues()->HasChanges()) container->ToNUVEK();
  if (topLevel && container->EngineDataChanged()) {
    m_gesture.Interrupt(GestureEvent::ModelReadBack);
    container->FromNUVEK();
  }
  // What the user did while the engine held the model goes back to the
  // window's loop now, to act on the model the engine left.
  if (topLevel) HandBackKeptEvents();
  if (!topLevel) ReadBackWhileWaitingForALine();
  if (topLevel && m_engine.runCommandNextPass) RunStoredNUVEKCommand();
  GraphicsWindow* window = TheGraphicsWindow();
  if (window->BackgroundChanged()) window->PutBackgroundChanged(false);
  FollowWindowSize();
  if (m_settings.testing && m_messages.testQuestionOutside) AskTestQuestionOutside();
}

// The window's size in pixels, the display's scale and the camera.
void NuvekView::FollowWindowSize() {
  m_canvas.windowSize = m_renderer.getWindowSizeInPixels();
  m_canvas.windowSizeChanged = m_canvas.windowSize != m_canvas.previousWindowSize;
  if (m_settings.autoDisplayScale && m_canvas.windowSizeChanged) FollowDisplayScale();
  UpdateCamera();
}

// While the engine waits for a command at a menu its tables hold still: what
// the lines it took changed is read back once and drawn, so that the map
// shows the model as it is typed. The engine's change marks stay for the
// read-back after the command, which shows the messages of the model's
// checks; this one shows none, so that no box takes the keyboard from the
// console while its user types (the engine would climb out). While the
// engine works, and inside a module's input (a half-entered polygon,
// string or well-area element), its tables are left alone
// (NuvekConsole::EngineAtRest).
void NuvekView::ReadBackWhileWaitingForALine() {
  if (!EngineAtRest()) return;
  // What the user changed meanwhile has not reached the engine yet: read
  // back now, the engine's copy would undo it. It is sent, and all read
  // back, once the engine is out.
  if (TheValues()->HasChanges()) return;
  if (nuvek->LinesTaken() == m_engine.readBackAtLine) return;
  ArrayContainer_c* container = TheArrayContainer();
  if (!container->EngineDataChanged()) return;
  m_engine.readBackAtLine = nuvek->LinesTaken();
  // A grid made by a typed line is contoured now, while the engine waits at
  // its menu, as after a command: the grid's mark stays for the read-back
  // after the command, which then finds the grid contoured.
  if (FTRANgrgetstate()) RequestGridRedraw();
  m_gesture.Interrupt(GestureEvent::ModelReadBack);
  m_engine.previewing = true;
  container->FromNUVEK(true);
  m_engine.previewing = false;
}

void NuvekView::PlaceWindowsAgain() {
  if (nuvek != nullptr) nuvek->PlaceWindowAgain();
  m_dialogs.RecentreDialogs();
  PlaceAquiferSettingsDialogAgain(*this);
  PlaceGridDialogAgain(*this);
  PlaceSolveDialogAgain(*this);
  PlacePlotDialogAgain(*this);
  PlaceLayerDialogAgain(*this);
  m_basemap.placeTransform = true;
  m_windows.placeShortcuts = true;
  if (m_modes.inputToolkit != nullptr) m_modes.inputToolkit->ResetWindowPositions();
  if (m_modes.resultsToolkit != nullptr) m_modes.resultsToolkit->ResetWindowPositions();
  m_canvas.rescalePending = false;
}

void NuvekView::FollowDisplayScale() {
  const float s = m_renderer.getDisplayScale();
  const float current = TheGraphicsWindow()->ScaleFactor();
  if (s < current - 0.1f || s > current + 0.1f) ApplyDisplayScale(s);
}

void NuvekView::InitializeNUVEK() {
  AEM_CHECK(!m_engine.initialized && !m_engine.initializing);
  m_engine.initializing = true;
  nuvek->Initialize();
  m_engine.initialized = true;
  m_engine.initializing = false;
  switch (TheGraphicsWindow()->PenWidthModifier()) {
    case 2: m_settings.penWidthModifier = 0; break;
    case 3: m_settings.penWidthModifier = 1; break;
    case 4: m_settings.penWidthModifier = 2; break;
    default: AEM_CHECK(false && "Invalid value of m_settings.penWidthModifier");
  }
}

void NuvekView::StoreNUVEKCommand(std::string_view command) {
  m_engine.storedCommands.emplace_back(command);
  m_engine.runCommandNextPass = true;
}

void NuvekView::RunStoredNUVEKCommand() {
  AEM_CHECK(m_engine.runCommandNextPass == true);
  m_engine.runCommandNextPass = false;
  nuvek->SetFileErrorCount(0);
  m_engine.runningStoredCommands = 1;
  if (m_engine.storedCommands.size() >= 2) ShowCalculating();
  while (!m_engine.storedCommands.empty()) {
    const std::string command = m_engine.storedCommands.front();
    m_engine.storedCommands.erase(m_engine.storedCommands.begin());
    nuvek->RunCommand(command);
    // One failing command cancels the rest of its batch.
    if (nuvek->FileErrorCount() > 0) m_engine.storedCommands.clear();
  }
  EndCalculating();
  m_engine.runningStoredCommands = 0;
}

void NuvekView::DrawEngineFrame(bool withEvents) {
  EnterYieldFrames();
  if (m_renderer.isRunning()) {
    if (withEvents) m_renderer.getAndProcessEvents();
    // A "Please Wait" box queued since the last frame is measured in a frame
    // laid out but not drawn, and shows in the frame drawn next.
    if (m_messages.boxToMeasure) m_renderer.layoutFrame();
    m_messages.boxToMeasure = false;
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
  if (!m_canvas.camera) return;
  // A minimised window or one of no size has no pixels to fit: the camera
  // waits until it has.
  if (m_canvas.windowSize.x <= 0 || m_canvas.windowSize.y <= 0) return;
  TheGraphicsWindow()->PutCanvasSize(m_canvas.windowSize.x, m_canvas.windowSize.y);
  if (m_canvas.fitCamera || TheGraphicsWindow()->Canvas().IsSetByNUVEK() || m_canvas.windowSizeChanged) {
    FitCameraToCanvas();
    UpdateCanvasFromCamera();
  } else if (m_canvas.camera->isChanged()) {
    UpdateCanvasFromCamera();
  }
}

void NuvekView::FitCameraToCanvas() {
  const float w = static_cast<float>(m_canvas.windowSize.x), h = static_cast<float>(m_canvas.windowSize.y);
  if (!m_canvas.camera || w <= 0.0f || h <= 0.0f) return;
  float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
  TheGraphicsWindow()->Canvas().GetWindow(x1, y1, x2, y2);
  const float dx = x2 - x1, dy = y2 - y1;
  const float fit = dy > dx * h / w ? dy : dx * h / w;
  m_canvas.camera->setWorldHalfHeight(fit / 2.0f);
  m_canvas.camera->setPosition(glm::vec3(x1 + dx / 2.0f, y1 + dy / 2.0f, 10.0f));
  m_canvas.fitCamera = false;
}

void NuvekView::UpdateCanvasFromCamera() {
  const glm::ivec2 size = m_canvas.windowSize;
  if (!m_canvas.camera || size.x <= 0 || size.y <= 0) return;
  const glm::vec3 a = m_canvas.camera->screenPointToRay(glm::vec2(0.0f, 0.0f), size)[0];
  const glm::vec3 b = m_canvas.camera->screenPointToRay(glm::vec2(size), size)[0];
  m_canvas.camera->setSpeed((b.x - a.x) / 40.0f);
  GraphicsWindow* window = TheGraphicsWindow();
  window->Canvas().Set(a.x, a.y, b.x, b.y);
  window->SetUnitsPerPixel(static_cast<double>(window->ScaleFactor()) * (b.y - a.y) / size.y);
  window->Canvas().PutSetByNUVEK(false);
  m_canvas.camera->resetChangedFlag();
}

void NuvekView::RefitCamera() {
  if (!m_engine.initialized) return;
  FitCameraToCanvas();
  UpdateCanvasFromCamera();
}

void NuvekView::PanCamera(double x, double y) {
  if (m_canvas.camera)
    m_canvas.camera->move(glm::vec3(static_cast<float>(m_canvas.lastMouseWorld.x - x),
                                    static_cast<float>(m_canvas.lastMouseWorld.y - y), 0.0f));
}

float NuvekView::ZoomAmount(float steps) {
  // One step changes the visible height by 6 %; a burst of steps zooms in
  // by at most half, so that the height stays positive.
  const float amount = 0.06f * steps;
  return amount < -0.5f ? -0.5f : amount;
}

void NuvekView::ZoomCamera(int n) {
  if (m_canvas.camera) m_canvas.camera->zoom(ZoomAmount(static_cast<float>(n)));
}

// ---------------------------------------------------------------------------
// Tools and the console's focus
// ---------------------------------------------------------------------------

void NuvekView::DrawToolOverlay() {
  if (m_modes.currentToolkit != nullptr) m_modes.currentToolkit->Draw();
  m_dialogs.DrawPreview(DrawingWindow());
}

bool NuvekView::ToolHasCoordinate() const {
  return m_modes.currentToolkit != nullptr && m_modes.currentToolkit->HasCoordinate();
}

void NuvekView::RequestedCoordinate(double& x, double& y) {
  x = 0.0;
  y = 0.0;
  if (m_modes.currentToolkit != nullptr) m_modes.currentToolkit->RequestedCoordinate(*this, x, y);
}

const char* NuvekView::CurrentToolCode() const {
  const Tool_c* tool = m_modes.currentToolkit != nullptr ? m_modes.currentToolkit->CurTool() : nullptr;
  return tool != nullptr ? tool->Code() : "";
}

bool NuvekView::InSection() const { return nuvek != nullptr && nuvek->InSection(); }
bool NuvekView::InTrace() const { return nuvek != nullptr && nuvek->InTrace(); }

bool NuvekView::ExitTrace() { return nuvek != nullptr && nuvek->ExitTrace(); }

void NuvekView::DisplayCommandPrompt() {
  if (nuvek != nullptr) nuvek->DisplayCommandPromptForLayer();
}

// A line entered after events the door keeps runs after them, once the
// window's loop has handled those it was handed back.
bool NuvekView::TakesTypedLine() const {
  return !InsideEngine() && !m_messages.inSubLoop && m_engine.runningStoredCommands == 0 &&
         m_exit.machine.TakesLines() && !m_intake.Holds() && !m_renderer.replaysPending();
}

bool NuvekView::IsConsoleFocused() const {
  AEM_CHECK(nuvek != nullptr);
  return nuvek != nullptr && nuvek->Focused();
}

// ---------------------------------------------------------------------------
// The model
// ---------------------------------------------------------------------------

void NuvekView::BeginModelUpdate() {
  if (m_engine.modelUpdate == 0) m_engine.modelUpdate = 1;
}

void NuvekView::ReadModelBack() {
  m_gesture.Interrupt(GestureEvent::ModelReadBack);
  BeginModelUpdate();
  ArrayContainer_c* container = TheArrayContainer();
  container->FromNUVEK();
  container->BuildLayerLists();
  container->Draw();
  EndModelUpdate();
}

// The gesture ends; what its put back changed reaches the engine before it
// runs.
void NuvekView::EndGestureBeforeEngine(GestureEvent event) {
  const bool putBack = m_gesture.Interrupt(event);
  if (putBack && !InsideEngine() && TheValues()->HasChanges()) TheArrayContainer()->ToNUVEK();
}

// The engine runs a command or waits inside one, a line or a stored command
// waits for the next frame to run, or what the engine changed is not read
// back yet.
bool NuvekView::EngineHoldsModel() const {
  const ArrayContainer_c* container = TheArrayContainer();
  return InsideEngine() || (nuvek != nullptr && nuvek->CommandWaits()) || m_engine.runCommandNextPass ||
         (container != nullptr && container->EngineDataChanged());
}

void NuvekView::DeleteSelectedObjects() {
  m_gesture.Interrupt(GestureEvent::ObjectsDeleted);
  TheArrayContainer()->DeleteSelected();
}

// The engine changed the current layer or boundary: the model's lists
// follow, and the results drawn for another layer go when the engine
// clears automatically.
void NuvekView::LayerChanged() {
  TheArrayContainer()->RefreshLayer();
  const Values_c* values = TheValues();
  const int layer = values->Layer(), boundary = values->Boundary();
  if (GridMatchesLayer(*this, &layer, &boundary) || (FTRANplgetauto() & 1) == 0) return;
  TheGraphicsWindow()->ClearDrawing(false);
  TheGraphicsWindow()->ClearOverlay();
}

void NuvekView::UpdatePlotGridInfo() { aem::UpdatePlotGridInfo(*this); }

// ---------------------------------------------------------------------------
// The event recording's stop and the failed checks
// ---------------------------------------------------------------------------

void NuvekView::StopEventRecording() {
  if (!m_events.recordEvents) return;
  std::string error;
  if (!m_renderer.stopRecordingEvents(&error)) {
    std::cerr << error << std::endl;
    ShowUserMessage(error, "Error", false, true, true, nullptr);
  }
  m_events.recordEvents = false;
  SetTitle("NUVEK");
}

void NuvekView::ReportAssertion(const char* function, const char* file, int line) {
  sre::reportAssertion(function, file, line);
}

}  // namespace aem
