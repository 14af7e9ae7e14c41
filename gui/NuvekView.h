// The main view: the one object that owns the shell's state (the renderer,
// the console, the drawing window, the model container), runs the frames
// that feed the engine, and holds the message queue and the queue of engine
// commands that tools and dialogs store.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/model/ShellView.h"
#include "sre/SDLRenderer.hpp"

namespace aem {

class NuvekConsole;

class NuvekView : public ShellView_c {
 public:
  NuvekView();
  ~NuvekView() override;
  NuvekView(const NuvekView&) = delete;
  NuvekView& operator=(const NuvekView&) = delete;

  // Creates the drawing window, the console, the model container and the
  // element stores, and runs the engine's set-up mode.
  void Setup();
  bool SetupDone() const { return m_setupDone; }

  // The frame's update: the engine's initialise run on the first frame, the
  // typed command, the read-back of what the engine changed and the stored
  // commands. Nothing that enters the engine runs from a frame drawn while
  // the engine is inside a call: it waits for the next top-level frame.
  void FrameUpdate(float seconds);
  void InitializeNUVEK();
  bool Initialized() const { return initializedNuvek; }
  bool Initializing() const { return initializingNuvek; }
  // A command for the engine's main menu, run on the next top-level frame.
  void StoreNUVEKCommand(std::string_view command);
  void RunStoredNUVEKCommand();
  bool RunningStoredCommands() const { return m_runningStoredCommands != 0; }
  // The engine is inside a call that the shell made.
  bool InsideEngine() const;
  // One frame while the engine works: the window's frame (after its pending
  // events when asked), or without a window the headless frame (FrameUpdate
  // unless a hook is set).
  void DrawEngineFrame(bool withEvents);
  void SetHeadlessFrame(std::function<void()> frame) { m_headlessFrame = std::move(frame); }

  // The exit sequence.
  void RequestExit();
  bool ExitRequested() const { return m_exitRequested; }
  bool ExitConfirmed() const { return m_exitConfirmed; }
  void ShowExitDialog();
  int ExitCode() const { return m_exitCode; }
  void PutExitCode(int code) { m_exitCode = code; }
  bool Hidden() const { return m_hidden; }
  bool DumpingModel() const { return m_dumpingModel; }
  void RequestCapture() { m_captureRequested = true; }
  bool CaptureRequested() const { return m_captureRequested; }

  // Messages and the "Please Wait" box.
  void ShowUserMessage(std::string_view text, std::string_view title, bool inFront, bool waitForUser, bool showOk,
                       bool* keepOpen) override;
  int AskUserQuestion(std::string_view question, std::string_view name) override;
  void StopEventRecording() override;
  void ReportAssertion(const char* function, const char* file, int line) override;
  bool IsCalculatingShown() const override { return m_calculatingShown; }
  const std::vector<std::string>& Messages() const { return m_message; }
  const std::vector<std::string>& MessageNames() const { return m_messageName; }
  void ShowPleaseWait(std::string_view text);
  void ShowCalculating();
  void EndPleaseWait();
  void EndCalculating();
  bool IsProcessDialogShown() const { return m_pleaseWaitShown; }
  bool InSubLoop() const { return m_inSubLoop; }

  // The model: updates made outside the frame loop, the engine's read-back
  // and the layer the engine made current.
  void BeginModelUpdate();
  void EndModelUpdate() { m_modelUpdate = 0; }
  bool ModelUpdate() const { return m_modelUpdate != 0; }
  void ReadModelBack();
  void LayerChanged();
  void UpdatePlotGridInfo();
  // The grid the engine made last: the grid dialog's kind index, and the
  // layer and boundary number it was made for.
  int GridKindIndex() const { return m_gridKindIndex; }
  void PutGridKindIndex(int index) { m_gridKindIndex = index; }
  void PutGridLayer(int layer, int boundary) {
    m_gridLayer = layer;
    m_gridBoundary = boundary;
  }
  int GridLayer() const { return m_gridLayer; }
  int GridBoundary() const { return m_gridBoundary; }

  // Function keys (F1..F12, with Shift) and the modes.
  void FunctionKey(int number, bool shift);
  void SetInputMode() { m_resultsMode = false; }
  void SetResultsMode() { m_resultsMode = true; }
  bool IsResultsMode() const { return m_resultsMode; }
  bool ShowsConsole() const { return m_showConsole; }
  bool ShowsMainMenuBar() const { return m_showMainMenuBar; }
  // Escape was pressed in this frame; the focused window that closes on it
  // takes it.
  bool EscapePressed() const { return m_escapePressed; }
  void PutEscapePressed(bool pressed) { m_escapePressed = pressed; }
  bool ToolHasCoordinate() const { return false; }
  void RequestedCoordinate(double& x, double& y) const;

  NuvekConsole* Console() const { return nuvek; }
  sre::SDLRenderer& Renderer() { return m_renderer; }

 private:
  int m_runningStoredCommands = 0;
  bool m_setupDone = false;
  int m_modelUpdate = 0;
  bool m_exitConfirmed = false;
  bool m_inSubLoop = false;
  std::vector<std::string> m_message;
  std::vector<std::string> m_messageName;
  std::vector<bool> m_messageShowOk;
  std::vector<bool*> m_messageShowPtr;
  std::vector<bool> m_messageOpenPopup;
  bool m_pleaseWaitShown = false;
  int m_exitCode = 0;
  bool initializedNuvek = false;
  bool initializingNuvek = false;
  bool m_hidden = false;
  bool m_runNUVEKCommandNextPass = false;
  bool m_calculatingShown = false;
  std::vector<std::string> m_storedCommands;
  bool m_recordEvents = false;
  bool m_captureRequested = false;
  sre::SDLRenderer m_renderer;
  bool m_confirmExit = true;
  bool m_exitRequested = false;
  bool m_exitDialogShown = false;
  bool m_showImGuiDemo = false;
  bool m_showMainMenuBar = true;
  bool m_showConsole = false;
  bool m_showInputTools = false, m_showResultsTools = false;
  bool m_showShortcuts = true;
  bool m_showBasemap = true;
  bool m_showLayerDialog = true;
  bool m_resultsMode = false;
  bool m_dumpingModel = false;
  int penWidthModifier = 1;
  bool m_escapePressed = false;
  int m_gridKindIndex = 0;
  int m_gridLayer = 0, m_gridBoundary = 0;
  NuvekConsole* nuvek = nullptr;
  std::function<void()> m_headlessFrame;
};

// The one view, set by main right after construction.
extern NuvekView* theNuvekView;

}  // namespace aem
