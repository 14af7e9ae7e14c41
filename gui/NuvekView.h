// The main view: the one object that owns the shell's state (the renderer
// and its window, the camera, the console, the drawing window, the model
// container, the toolkits), runs the frames that feed the engine, switches
// between Input Mode and Results Mode, and holds the message and question
// queues and the queue of engine commands that tools and dialogs store.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "gui/app/Intake.h"
#include "gui/app/ProgressFrames.h"
#include "gui/app/ViewState.h"
#include "gui/app/Waits.h"
#include "gui/dialogs/DialogManager.h"
#include "gui/dialogs/DialogState.h"
#include "gui/host/Host.h"
#include "gui/model/ShellSettings.h"
#include "gui/model/ShellView.h"
#include "gui/tools/Gesture.h"
#include "gui/tools/ToolSettings.h"
#include "gui/ui/LineEditor.h"
#include "sre/Color.hpp"
#include "sre/SDLRenderer.hpp"

namespace sre {
class FPS_Camera;
class RenderPass;
}  // namespace sre

namespace aem {

class ArrayContainer_c;
class FileBrowser_c;
class GraphicsWindow;
class NuvekConsole;
class Values_c;
class Tool_c;
class Toolkit_c;
struct StartupSettings;

class NuvekView : public Host_c {
 public:
  NuvekView();
  ~NuvekView() override;
  NuvekView(const NuvekView&) = delete;
  NuvekView& operator=(const NuvekView&) = delete;

  // ---- Start-up (NuvekView.cpp) ----
  // Reads the settings, opens the window and sets up the shell. False when
  // the program must end with exit code 1 before its loop runs (the reason
  // has been written).
  bool Setup();
  // The window-free part of the set-up: the drawing window, the console, the
  // model container and the stores, the engine's set-up run, the toolkits.
  void SetupShell();
  bool SetupDone() const override { return m_engine.setupDone; }
  void StartEventLoop();
  void ApplyDisplayScale(float scale);
  void WindowSizeEvent();
  // The window's close button: the exit is asked for (unless a box waits
  // for an answer in a shown window, when it only rings the bell).
  void QuitEvent();
  // The font size in pixels for a display scale: 13 x scale, rounded.
  static int FontPixelSize(float scale);
  // The settings as the set-up applied them.
  bool Hidden() const { return m_settings.hidden; }
  bool Testing() const { return m_settings.testing; }
  bool AutoDisplayScale() const { return m_settings.autoDisplayScale; }
  bool InitDialogsFromFile() const { return m_settings.initDialogsFromFile; }
  bool ProggyClean() const { return m_settings.proggyClean; }
  bool SmoothLines() const { return m_settings.smoothLines; }
  bool ConfirmExit() const { return m_settings.confirmExit; }
  void ApplySettings(const StartupSettings& s);
  // Prepares the recording or playback the settings ask for; false when a
  // hidden run cannot have it (the reason logged).
  bool SetupEventRecorder();

  // ---- Frames (app/FrameLoop.cpp) ----
  // The frame's update: the engine's initialise run on the first frame, the
  // typed command, the transfers between the model container and the
  // engine, the stored commands and the camera. Nothing that enters the
  // engine runs from a frame drawn while the engine is inside a call: it
  // waits for the next top-level frame.
  void FrameUpdate(float seconds);
  void FrameRender();
  // The end of a drawn frame: the window size it was drawn at is the one
  // the next frame compares with, and the pace of the frames of long work
  // counts from it.
  void NoteFrameDrawn() {
    m_canvas.previousWindowSize = m_canvas.windowSize;
    m_progressFrames.FrameDrawn();
    NoteFrameAfterExit();
  }
  // The render's step once event playback has ended: the title, and the
  // message that tells the user (not in a hidden run or an exit).
  void EndOfPlayback();
  void KeyEvent(SDL_Event& e);
  void MouseEvent(SDL_Event& e);
  // The window's input stream (key presses, typed text and the pointer's
  // presses, moves and releases, in order): while the console holds the
  // keyboard each key goes into its queue (true); otherwise it is left to
  // the interface. A press on the console's input line and its drag go into
  // the queue as well, and on to the interface (false).
  bool TypeIntoConsole(const SDL_Event& e);
  void PointIntoConsole(const SDL_Event& e);
  // What a key press or a typed text is to the console's line now: taken
  // (it goes into the console's queue), and as which key, or as text typed.
  struct ConsoleKeyOf {
    bool taken = false;
    bool types = false;
    LineKey key = LineKey::Text;
    bool shift = false, ctrl = false;
  };
  ConsoleKeyOf ConsoleKeyFor(const SDL_Event& e) const;
  // The view's door (gui/app/Intake.h): every event of the window comes here
  // first; true when it is kept, to be done once the engine no longer holds
  // the model.
  bool KeepAtDoor(SDL_Event& e);
  DoorScene DoorSceneFor(const SDL_Event& e) const;
  // The events kept at the door go back to the window's loop, in their
  // order, once the engine no longer holds the model; true when there were
  // some.
  bool HandBackKeptEvents();
  bool DoorHolds() const;
  void FollowTheDoor();
  const Intake_c& Intake() const { return m_intake; }
  void ShowWaitPointer(bool on);
  // The box on the screen, or first to show, only shows that work goes on.
  bool WorkBoxShown() const;
  // The window's events that end a gesture: the focus lost, the window
  // minimised.
  void WindowEvent(const SDL_Event& e);
  // The gesture of the map (gui/tools/Gesture.h): every event of the map,
  // and every interruption, goes through it.
  Gesture_c& Gesture() { return m_gesture; }
  // The render's report of the menus: one that is open (any popup) ends
  // the gesture.
  void HearOpenMenus();
  // Some popup is open (a menu, the context menu, the file browser, a box).
  bool PopupOpen() const;
  // The engine is about to take a command or a file: the gesture ends, and
  // what its put back changed reaches the engine first.
  void EndGestureBeforeEngine(GestureEvent event);
  bool EngineHoldsModel() const;
  void InitializeNUVEK();
  bool Initialized() const { return m_engine.initialized; }
  bool Initializing() const { return m_engine.initializing; }
  // A command for the engine's main menu, run on the next top-level frame.
  void StoreNUVEKCommand(std::string_view command);
  void RunStoredNUVEKCommand();
  bool RunningStoredCommands() const { return m_engine.runningStoredCommands != 0; }
  // The engine is inside a call that the shell made.
  bool InsideEngine() const override;
  // The engine is out of its call or waits for a command at a menu: the
  // window may read its model back, send it, mend it or draw from it
  // (NuvekConsole::EngineAtRest).
  bool EngineAtRest() const;
  // Frames run from inside an engine call: the engine's yields during long
  // work, and the console's sub-loop while the engine waits for a line.
  void EnterYieldFrames() { ++m_engine.yieldDepth; }
  void LeaveYieldFrames() { --m_engine.yieldDepth; }
  void EnterSubLoopFrames() { ++m_engine.subLoopDepth; }
  void LeaveSubLoopFrames() { --m_engine.subLoopDepth; }
  bool TransfersBlocked() const override { return m_engine.yieldDepth > 0 || m_engine.subLoopDepth > 0; }
  bool EngineBusy() const override { return m_engine.yieldDepth > 0; }
  bool ReadBackBlocked() const override { return EngineBusy(); }
  // The read-back made while the engine waits at a menu raises no changed
  // flag either: what it reads is the engine's already.
  bool IgnoresChanges() const override {
    return (InsideEngine() && m_engine.subLoopDepth == 0) || m_engine.previewing;
  }
  // One frame while the engine works: the window's frame (after its pending
  // events when asked), or without a window the headless frame (FrameUpdate
  // unless a hook is set).
  void DrawEngineFrame(bool withEvents);
  void SetHeadlessFrame(std::function<void()> frame) { m_headlessFrame = std::move(frame); }
  // A progress tick of the engine's long work: a frame with the pending
  // events when one is due (ProgressFrames_c), the "Calculating..." box
  // up; an exit that goes ahead ends the program there.
  void ProgressTick();
  // The engine draws (a step of a pathline, a piece of a contour): while it
  // works, outside any frame and wait, its drawing is a progress tick
  // without a dot, so that long work that reports no progress (a trace)
  // draws its frames and hears an exit all the same.
  void DrawingTick();
  void SetProgressClock(ProgressFrames_c::Clock clock) { m_progressFrames.SetClock(std::move(clock)); }
  void DrawToolOverlay() override;
  bool ToolHasCoordinate() const;
  void RequestedCoordinate(double& x, double& y);

  // The camera: a plan view over the drawing window's canvas.
  void BuildCamera();
  sre::FPS_Camera* Camera() const { return m_canvas.camera.get(); }
  void FitCameraToCanvas();
  void UpdateCanvasFromCamera();
  void RefitCamera() override;
  void PanCamera(double x, double y);
  // The model point under the pointer's last pixel, in double precision,
  // rounded to the decimal step of a pixel.
  glm::dvec2 PointerWorld() const;
  glm::dvec2 WorldAt(glm::vec2 pixel) const;
  void ZoomCamera(int n);
  // The amount by which the camera's zoom changes for a number of steps of
  // 6 % each, bounded so that the visible height stays positive.
  static float ZoomAmount(float steps);
  glm::vec2 WindowSizeInPixels() const {
    return {static_cast<float>(m_canvas.windowSize.x), static_cast<float>(m_canvas.windowSize.y)};
  }

  // ---- The waits and the exit (app/Exit.cpp) ----
  // The one kind of wait of the program: frames run inside the caller (the
  // rendering layer's sub-loop, or the hook a test gives) until the wait is
  // ended. The console waits so for a typed line, the view for the answer to
  // its boxes and questions. A wait does not start while another runs,
  // while a frame is drawn, without a loop to run, or once an exit is under
  // way (but for the exit's own): false then, and the caller goes on.
  bool Wait(WaitFor what, const std::function<void()>& hook);
  // Ends the running wait when it waits for that.
  void EndWait(WaitFor what);
  WaitFor Waiting() const { return m_wait.running; }
  // Where the program stands for a wait about to open: which waits may open
  // there is app/Waits.h's one table.
  WaitScene SceneNow() const;
  // A "Please Wait" box whose work goes on is pending: only the work's end
  // closes it.
  bool WorkBoxPending() const;
  // A box that only shows work goes on is on the screen (its popup open).
  bool WorkBoxOnScreen() const;
  // The exits. Each event goes through the exit's machine
  // (gui/app/ExitMachine.h), whose phase every frame follows: the waits
  // that run end (the engine waiting for a line climbs out), and the frame
  // loop carries the exit out at its top. RequestExit asks nothing (the
  // engine's STOP, the fatal road); AskToExit is the user's (Project >
  // Exit; QuitEvent is the close button's), which asks first while exits
  // are confirmed; Terminate stops the program whatever is open (SIGTERM or
  // SIGINT, handed over by the rendering layer's loop: a running recording
  // is written at once), nobody answering what is left. HearExit returns
  // what the machine said the event does.
  unsigned HearExit(ExitEvent event);
  // In testing mode: "Exit heard: " with the exit asked for, the moment of
  // long work it met ("at rest", "before the box", "under the box") and
  // what came of it (HearExit's effects: "refused", "blocked", "asked",
  // "kept", "goes ahead"), on standard output.
  void TellExitHeard(ExitEvent event, const WaitScene& scene, unsigned effects) const;
  bool StopKeyStops() const;
  void RequestExit();
  void AskToExit();
  void Terminate(int signal);
  ExitPhase ExitPhaseNow() const { return m_exit.machine.Phase(); }
  // Asks the exit question (the boxes pending first), waiting for it where
  // a wait can start.
  void ShowExitDialog();
  bool ExitRequested() const { return m_exit.machine.Requested(); }
  bool ExitConfirmed() const { return m_exit.machine.CarriedOut(); }
  bool ExitForced() const { return m_exit.machine.Forced(); }
  // The exit asked for will not ask (any more): it asks nothing, or it was
  // forced or answered Yes. Only such an exit lets the engine leave a
  // module as a program that ends does (its data as they are, its console
  // files gone); while the question is open, the user may still say No.
  bool ExitGoesAhead() const { return m_exit.machine.GoesAhead(); }
  // The termination signal that ended the run (0: none).
  int TerminationSignal() const { return m_exit.signal; }
  int ExitCode() const { return m_exit.code; }
  void PutExitCode(int code) { m_exit.code = code; }
  // The exit carried out (or the loop ended): what is left to write is
  // written and the process ends at once, with exit code 0, 1 after a
  // failure, or by the termination signal that asked for the exit.
  [[noreturn]] void EndProgram();
  bool DumpingModel() const { return m_exit.dumpingModel; }
  void PutDumpingModel(bool on) { m_exit.dumpingModel = on; }
  void RequestCapture() { m_canvas.captureRequested = true; }
  bool CaptureRequested() const { return m_canvas.captureRequested; }
  void StopEventRecording() override;
  void ReportAssertion(const char* function, const char* file, int line) override;

  // ---- Messages and questions (app/Messages.cpp) ----
  void ShowUserMessage(std::string_view text, std::string_view title, bool inFront, bool waitForUser, bool showOk,
                       bool* keepOpen) override;
  int AskUserQuestion(std::string_view question, std::string_view title) override;
  // The answer of the question of that title (or of a numbered twin) once it
  // has been answered, else 2; each answer is handed out once.
  int TakeAnswer(std::string_view title) override;
  void ShowMessages();
  void WaitForUser();
  void EndWaitForUser();
  bool IsMessageNameFree(std::string_view name) const;
  // A question of that title (or a numbered twin) waits to be answered.
  bool QuestionPending(std::string_view title) const;
  // The name of a popup: its title, made unique among the pending messages.
  std::string UniqueName(std::string_view title) const;
  std::string UniqueQuestionName(std::string_view title) const;
  bool IsCalculatingShown() const override { return m_messages.calculatingShown; }
  // The texts and the popup names of the pending messages and questions,
  // first shown first.
  std::vector<std::string> Messages() const;
  std::vector<std::string> MessageNames() const;
  std::vector<std::string> Questions() const;
  std::vector<std::string> QuestionNames() const;
  int LastAnswer() const { return m_messages.lastAnswer; }
  const std::string& LastAnswerName() const { return m_messages.lastAnswerName; }
  bool MessagesPending() const { return !m_messages.boxes.empty() || !m_messages.questions.empty(); }
  // The box on the screen leaves the keyboard to the console: it only shows
  // that work goes on (the "Please Wait" box, no button to answer), or it
  // tells about the console's own line.
  bool BoxLeavesKeys() const;
  // A line was entered in the console: the boxes about what the lines typed
  // before it brought close.
  void LineEntered();
  // An error box about the line the console handed to the engine: shown
  // without holding the engine, and leaving the keyboard to the console, so
  // that what the user types on reaches the next line whole.
  void ShowConsoleNotice(std::string_view text);
  // A line typed into the console may run now: a frame of the main loop,
  // out of the engine, with no caller waiting for an answer, no stored
  // commands running and no exit asked for.
  bool TakesTypedLine() const;
  // The "Please Wait" box, up until it is ended; the played and recorded
  // events wait meanwhile. ShowPleaseWait draws until the box is on the
  // screen; ShowProgressBox (the engine's "Calculating..." box of work that
  // reports its progress) leaves it to the work's first progress frame.
  void ShowPleaseWait(std::string_view text);
  void ShowCalculating();
  void ShowProgressBox();
  void EndPleaseWait();
  // The engine waits for a typed line while its "Please Wait" box is up (a
  // question in the middle of its work): the events played meanwhile are
  // the lines it waits for, so the box's pause of a playback is lifted for
  // the wait, and comes back after it while the box stays.
  void LiftPlaybackPause(bool lift);
  void EndCalculating();
  // Ends the box that progress ticks put up for work that did not ask for
  // one (the engine writes or asks for a line: the work is over).
  void EndBoxOfTicks();
  // The "Please Wait" box goes at once, whatever work it stood for (the
  // fatal road's box must be seen and answered).
  void DropPleaseWait();
  bool IsProcessDialogShown() const { return m_messages.pleaseWaitShown; }
  bool InSubLoop() const { return m_messages.inSubLoop; }
  // Runs in place of the rendering layer's sub-loop when set (a test's
  // frames).
  void SetSubLoopHook(std::function<void()> hook) { m_subLoopHook = std::move(hook); }

  // ---- Modes and titles (app/Modes.cpp) ----
  bool IsInputMode() const;
  bool IsResultsMode() const override;
  void SetInputMode();
  void SetResultsMode();
  void ShowResultsAfterSolve();
  void ToInputMode();
  void ToResultsMode();
  void SetTitleFileName(std::string_view path);
  void SetTitle(std::string_view title);
  const std::string& Title() const { return m_files.title; }
  const char* FileName() const { return m_files.fileName; }
  Toolkit_c* InputToolkit() const { return m_modes.inputToolkit; }
  Toolkit_c* ResultsToolkit() const { return m_modes.resultsToolkit; }
  Toolkit_c* CurrentToolkit() const { return m_modes.currentToolkit; }
  bool ShowsInputTools() const { return m_modes.showInputTools; }
  bool ShowsResultsTools() const { return m_modes.showResultsTools; }
  bool AutoToggleResultsActivity() const { return m_modes.autoToggleResultsActivity; }
  void PutAutoToggleResultsActivity(bool on) { m_modes.autoToggleResultsActivity = on; }

  // ---- The model ----
  void BeginModelUpdate() override;
  void EndModelUpdate() override { m_engine.modelUpdate = 0; }
  // What the model objects ask of the view.
  bool InSection() const override;
  bool InTrace() const override;
  bool ExitTrace() override;
  void DisplayCommandPrompt() override;
  void RequestGridRedraw() override { m_grid.redraw = true; }
  bool GridRedrawRequested() const { return m_grid.redraw; }
  void PutGridRedraw(bool on) { m_grid.redraw = on; }
  // The engine's grid-state mark rises both for a new grid and for the
  // engine's own contouring of the grid it holds (a typed PLOT, its Clear):
  // only a grid made and not yet contoured is plotted automatically, so a
  // user's own levels are not replaced by the default ones.
  void NoteGridMade(int layer, int boundary) {
    PutGridLayer(layer, boundary);
    m_grid.uncontoured = true;
  }
  void NoteGridContoured() { m_grid.uncontoured = false; }
  bool GridUncontoured() const { return m_grid.uncontoured; }
  // Plots a new grid once, when the settings ask for it (on every frame).
  void AutomaticPlot();
  void OpenProperties(AEMObject_c* object) override {
    m_gesture.Interrupt(GestureEvent::DialogOpened);
    m_dialogs.SetupStandardModalDialog(object);
  }
  void ForgetObject(const AEMObject_c* object) override { m_dialogs.Forget(object); }
  const char* CurrentToolCode() const override;
  DialogManager& Dialogs() { return m_dialogs; }
  const std::vector<std::unique_ptr<Tool_c>>& Tools() const { return m_tools; }
  bool ModelUpdate() const { return m_engine.modelUpdate != 0; }
  void ReadModelBack();
  // Edit > Delete Selected Objects answered Yes: the gesture ends first.
  void DeleteSelectedObjects();
  void LayerChanged();
  void UpdatePlotGridInfo();
  // The grid the engine made last: the grid dialog's kind index, and the
  // layer and boundary number it was made for, kept in the grid dialog's
  // record beside the dialog's own choices.
  int GridKindIndex() const { return Grid().kindIndex; }
  void PutGridKindIndex(int index);
  void PutGridLayer(int layer, int boundary);
  int GridLayer() const { return Grid().layer; }
  int GridBoundary() const { return Grid().boundary; }

  // Function keys (F1..F12, with Shift), as the keyboard and the engine's
  // commands press them.
  void FunctionKey(int number, bool shift);
  bool ShowsConsole() const { return m_windows.showConsole; }
  bool ShowsMainMenuBar() const { return m_windows.showMainMenuBar; }
  bool ShowsShortcuts() const { return m_windows.showShortcuts; }
  bool ShowsImGuiDemo() const { return m_windows.showImGuiDemo; }
  bool ShowsBasemap() const { return m_basemap.show; }
  bool ShowsLayerDialog() const { return m_windows.showLayerDialog; }
  // How long the pointer rests on a button before its tool tip shows: 0.3
  // seconds while "Show Tool Tips" is on; 1000 seconds, so that none shows
  // in practice, while it is off.
  float ToolTipDelay() const { return m_settings.showToolTips ? 0.3f : 1000.0f; }
  // Escape was pressed in this frame; the focused window that closes on it
  // takes it.
  bool EscapePressed() const { return m_windows.escapePressed; }
  void PutEscapePressed(bool pressed) { m_windows.escapePressed = pressed; }
  bool IsConsoleFocused() const;

  // ---- Model files and the file browser (app/Files.cpp) ----
  // Kinds: 0 open a model file, 1 save one, 5 open a basemap image.
  void OpenFileBrowser(std::string_view title, int kind);
  void ShowFileBrowser();
  std::filesystem::path GetSelectedFilePath();
  void DoFileAction();
  void OpenModelFile(const std::filesystem::path& path);
  // False when nothing was written (the question answered No, a failure).
  // A file that was read with errors is replaced only after a question.
  bool SaveModelFile(const std::string& path, bool selectedOnly);
  // The Project menu's Save: into the current file, or through the browser.
  void SaveCurrentModel();
  FileBrowser_c* CurrentFileBrowser() const { return m_files.fileBrowser; }
  int FileAction() const { return m_files.fileAction; }
  int FileDialogAction() const { return m_files.fileDialogAction; }
  // The current model file was read with errors.
  bool OpenedWithErrors() const { return m_files.openedWithErrors; }

  // ---- Menus and the Shortcuts window (app/Menus.cpp) ----
  void ShowMainMenuBar();
  void ShowProjectMenu();
  void ShowContextMenu();
  void ShowShortcuts();
  // The results dialogs, the layer dialog and the transform-basemap window.
  void ShowShellWindows();
  // Runs the action of a menu item (menu "View", label "Shortcuts (F6)") as
  // a click does; false when no such item is listed.
  bool RunMenuItem(std::string_view menu, std::string_view label);
  // The check mark of a menu item; false for an item without one.
  bool MenuItemChecked(std::string_view menu, std::string_view label);
  bool MenuItemEnabled(std::string_view menu, std::string_view label);
  // The labels of a menu's table, in order.
  std::vector<std::string> MenuLabels(std::string_view menu);
  bool* DialogFlag(std::string_view name);
  bool Recording() const { return m_events.recordEvents || m_events.playEvents; }
  void PutTestQuestionOutside(bool on) { m_messages.testQuestionOutside = on; }
  // Testing: the question asked from the frame's update, where it can wait,
  // and the message that tells its answer.
  void AskTestQuestionOutside();

  // ---- Base map (app/Basemap.cpp) ----
  static bool ReadWorldFile(const std::filesystem::path& path, double* pixelSize, double* upperLeft,
                            std::string& errorText);
  bool LoadBasemap(const std::filesystem::path& path, std::string& errorText);
  void ToggleBasemap();
  bool TransformBaseMapApply();
  void ShowTransformBasemapDialog(bool* open);
  void ShowAdvancedSettingsMenu();
  void DrawBasemap(sre::RenderPass& pass);
  // Whether the base map shows, and where and in which colour it is drawn.
  bool BasemapShown(glm::mat4& transform, sre::Color& color) const;
  bool BasemapLoaded() const { return m_basemap.loaded; }

  NuvekConsole* Console() const { return nuvek.get(); }
  // The drawing window and the layer values, made by SetupShell() (the
  // container is the host's Container()).
  Values_c* Values() override { return m_values.get(); }
  GraphicsWindow* DrawingWindow() override { return m_window.get(); }
  sre::SDLRenderer& Renderer() { return m_renderer; }

  // ---- The host of the tools and dialogs (app/HostImpl.cpp) ----
  const ShellSettings& Settings() const override { return m_shellSettings; }
  // The view's own record, which its menus, its settings file and the
  // engine's callbacks change; tools and dialogs see it through the host
  // only to read, and change it through the host's setters.
  ShellSettings& Settings() { return m_shellSettings; }
  ToolSettings& ToolChoices() override { return m_toolSettings; }
  DialogsState& DialogsRecord() override { return m_dialogsState; }
  ArrayContainer_c* Container() override;
  double PixelDistance(int n) const override;
  float ScaleFactor() const override;
  void NoteLayerChanged() override;
  void QueueCommand(std::string_view command) override;
  void RunTrace(std::string_view command) override;
  void RepeatTrace() override;
  bool SectionInputMode() const override;
  void ReturnToTrace() override;
  void PrintLine(std::string_view text) override;
  void ScrollConsoleToEnd() override;
  void HideErrorLines(bool hide) override;
  void ClearErrorLines() override;
  std::vector<std::string> ErrorLines() const override;
  bool ConsoleFocused() const override;
  void PanView(double x, double y) override;
  void ZoomView(int steps) override;
  void ShowMoveCursor(bool on) override;
  bool DrawOneFrame() override;
  void EndCurrentTool() override;
  void EnterResultsAfterSolve() override;
  GridChoice Grid() const override;
  void PutGrid(const GridChoice& grid) override;
  bool TakeEscape() override;
  float ToolTipDelaySeconds() const override;
  bool MenuBarShown() const override;

 private:
  ShellSettings& SettingsToChange() override { return m_shellSettings; }
  // Start-up steps.
  // Opens the window, the OpenGL context and the renderer (a failure throws
  // through the rendering layer's fatal road) and binds the callbacks.
  void OpenWindow();
  void SetupUserInterface();
  void SetupToolkits();
  // Frame steps.
  void PlaceWindowsAgain();
  void FollowWindowSize();
  void ReadBackWhileWaitingForALine();
  void UpdateCamera();
  void FollowDisplayScale();
  // The frame's targets for the window's size and the lines' smoothing:
  // the multisampled one the frame is drawn into (smooth lines), and the
  // scene's (app/Scene.cpp).
  void PrepareFrameTargets();
  // The frame's scene: drawn into the pass and kept when it changed, else
  // the kept one the pass starts from.
  void DrawScene(sre::RenderPass& pass);
  SceneKey CurrentSceneKey(unsigned drawing) const;
  void DeleteFrameTargets();
  void ShowWindows();
  void BlitMultisampleTarget();
  void SaveCapturedImages();
  // The exit's steps (app/Exit.cpp): heard in every frame; the question;
  // the waits it ends; its work at the top of the frame loop.
  void FollowExit();
  void FollowExitQuestion();
  void ClimbOut();
  void EndWaits();
  bool AtTopOfFrameLoop() const;
  // The engine works inside a command: neither waits for a line or an
  // answer nor draws for a frame of the shell.
  bool EngineWorks() const;
  bool NobodyAtTheWindow() const;
  bool NobodyAnswers() const;
  void CarryOutExit();
  // An exit that goes ahead, heard while the engine works: carried out
  // there, and the program ends without returning to the engine.
  [[noreturn]] void EndInsideEngine();
  // Whether the frame is drawn: not once the exit goes ahead, but for a box
  // still to be seen; the frames drawn then are counted.
  bool FrameWanted() const;
  void NoteFrameAfterExit();
  void FunctionKeyPress(SDL_Keycode key, bool ctrl, bool shift);
  void ShiftBackspace();
  bool WorkBoxOnScreenTakesOver(std::string_view text);
  void EndPleaseWaitBox();
  // A moment of long work that a test asks for by a file of that name in
  // the working directory (testing mode; app/Waits.h): the program stops
  // itself there, once.
  void StopHereForTest(const char* file);
  bool QueuePleaseWait(std::string_view text);
  void SwitchMode(bool toResults);
  // Writes the model into the path without a question and makes it the
  // current file; false when nothing was written.
  bool WriteModelTo(const std::string& path, bool selectedOnly);
  // Messages.
  void QueueBox(MessageQueue::Box box, bool inFront);
  // The boxes and questions still pending go unseen and unanswered (the
  // program ends).
  void DropPendingMessages();
  // The work boxes whose work ended before their popups opened go unseen.
  void ForgetFinishedWorkBoxes();
  void ShowFirstMessage(bool& closed);
  void CloseFirstMessage(bool& closed);
  void ShowFirstQuestion(bool& closed);
  int TakeAnswerNamed(std::string_view name);
  // The pending question of that title (or a numbered twin) answered as
  // its button would, without its popup.
  void AnswerPendingQuestion(std::string_view title, int answer);
  // The pending question of that title goes unanswered.
  void WithdrawPendingQuestion(std::string_view title);
  bool RemovePendingQuestion(std::string_view title, std::string& name);

  // The view's state, one record per concern (gui/app/ViewState.h). The
  // renderer comes first, so that what lives in its context (the camera,
  // the multisample target, the base map) goes while the context lives.
  sre::SDLRenderer m_renderer;
  ViewSettings m_settings;
  // The shell's settings that the menus, tools, dialogs and model objects
  // share (gui/model/ShellSettings.h).
  ShellSettings m_shellSettings;
  // The tools' choices and the program dialogs' record, lent to tools and
  // dialogs through the host.
  ToolSettings m_toolSettings;
  DialogsState m_dialogsState;
  EngineRun m_engine;
  MessageQueue m_messages;
  ModeState m_modes;
  CanvasState m_canvas;
  FileState m_files;
  WindowFlags m_windows;
  EventRecording m_events;
  GridState m_grid;
  WaitState m_wait;
  ExitState m_exit;
  BasemapView m_basemap;
  DialogManager m_dialogs;
  std::vector<std::unique_ptr<Tool_c>> m_tools;
  Gesture_c m_gesture{*this, [this] { return m_modes.currentToolkit; }};
  Intake_c m_intake;
  // The road to Project > Exit as the menu bar was last drawn.
  ExitRoad m_exitRoad;
  ProgressFrames_c m_progressFrames;
  // What the shell's set-up makes and the model library reaches through the
  // view (TheGraphicsWindow(), TheValues(), TheArrayContainer()).
  std::unique_ptr<GraphicsWindow> m_window;
  std::unique_ptr<NuvekConsole> nuvek;
  std::unique_ptr<Values_c> m_values;
  std::unique_ptr<ArrayContainer_c> m_container;
  std::function<void()> m_headlessFrame;
  std::function<void()> m_subLoopHook;
};

// The one view, set by main right after construction.
extern NuvekView* theNuvekView;

// Ends the process once its exit is carried out: the output written so far
// (the console's copy, the engine's files) is flushed, and the process
// ends by the termination signal that asked for the exit, or else with
// the exit code, at once: without destructors, exit handlers or the
// teardown of the window (app/Exit.cpp says why that is safe).
[[noreturn]] void EndProcess(int exitCode, int signal);

}  // namespace aem
