// The main view's state, grouped by concern. Each record starts as a new
// view has it; the view owns one of each and lives as long as the program's
// window, so a record is never brought back to its start: a new view starts
// with new ones.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "gui/app/Basemap.h"
#include "gui/app/ExitMachine.h"
#include "sre/Color.hpp"

namespace sre {
class FPS_Camera;
class Framebuffer;
class Material;
class Mesh;
class Texture;
}  // namespace sre

namespace aem {

class FileBrowser_c;
class Toolkit_c;

// The message boxes and Yes/No questions waiting to be shown, the answers
// not yet taken, and the boxes that stand for long work.
struct MessageQueue {
  // A pending message box: its text, its popup name (the title made
  // unique), whether it has an OK button, the flag that closes it when it
  // has none, whether its popup must still be opened, whether it leaves
  // the keyboard to the console (a notice about the console's own line,
  // closed with the pointer), and whether the next line entered in the
  // console closes it (a box about what a typed line brought), and that
  // line has come.
  struct Box {
    std::string text;
    std::string name;
    bool showOk = true;
    bool* keepOpen = nullptr;
    bool openPopup = true;
    bool leavesKeys = false;
    bool closesOnLine = false;
    bool lineEntered = false;
    // Shows only that work goes on: no button, closed by its flag.
    bool WorkBox() const { return !showOk && keepOpen != nullptr; }
  };
  // A pending Yes/No question: its text, its popup name and whether its
  // popup must still be opened.
  struct Question {
    std::string text;
    std::string name;
    bool openPopup = true;
  };
  std::vector<Box> boxes;
  std::vector<Question> questions;
  bool boxActive = false;
  bool questionActive = false;
  // A box or question that took the keys was closed since the queues were
  // last empty: the console takes them back once both are.
  bool keysTaken = false;
  // Answers not yet taken by their askers, under their questions' names.
  std::vector<std::pair<std::string, int>> answered;
  int lastAnswer = 2;
  std::string lastAnswerName;
  bool pleaseWaitShown = false;
  bool calculatingShown = false;
  // The "Please Wait" box was put up by progress ticks of work that did not
  // ask for it: it goes when the engine next writes or asks for a line.
  bool boxOfTicks = false;
  // A "Please Wait" box is queued and not yet measured by a frame (a popup
  // shows from its second frame on).
  bool boxToMeasure = false;
  // A caller waits for the user in the rendering layer's sub-loop.
  bool inSubLoop = false;
  // Testing: ask the test question from the next frame's update.
  bool testQuestionOutside = false;
};

// Input Mode and Results Mode: the toolkits and which of them shows.
struct ModeState {
  Toolkit_c* inputToolkit = nullptr;
  Toolkit_c* resultsToolkit = nullptr;
  Toolkit_c* currentToolkit = nullptr;
  bool showInputTools = false;
  bool showResultsTools = false;
  bool autoToggleResultsActivity = true;
};

// What a frame's scene (the background, the base map, the drawing window's
// batches) is drawn from: while it stands, the scene drawn for an earlier
// frame is copied in, not drawn again.
struct SceneKey {
  unsigned drawing = 0;  // the drawing window's count of changes
  glm::mat4 view{1.0f}, projection{1.0f};
  glm::ivec2 size{0, 0};
  glm::vec4 background{0.0f};
  bool basemap = false;
  const void* basemapMesh = nullptr;
  glm::mat4 basemapTransform{1.0f};
  glm::vec4 basemapColor{0.0f};
  bool operator==(const SceneKey& o) const {
    return drawing == o.drawing && view == o.view && projection == o.projection && size == o.size &&
           background == o.background && basemap == o.basemap && basemapMesh == o.basemapMesh &&
           basemapTransform == o.basemapTransform && basemapColor == o.basemapColor;
  }
};

// The camera over the drawing window's canvas, the window's size, the
// multisampled target the frame is drawn into, the copy of its scene, and
// the pointer's place.
struct CanvasState {
  std::shared_ptr<sre::FPS_Camera> camera;
  float cameraScale = 1.0f;
  bool fitCamera = true;
  bool windowSizeChanged = false;
  glm::ivec2 windowSize{0, 0}, previousWindowSize{0, 0};
  bool rescalePending = false;
  unsigned int multisampleTexture = 0;
  std::shared_ptr<sre::Framebuffer> multisampleFramebuffer;
  // The copy of the scene a frame drew (multisampled as the frame's target
  // with smooth lines), its kind, and what it shows.
  unsigned int sceneTexture = 0;
  std::shared_ptr<sre::Framebuffer> sceneFramebuffer;
  bool sceneSmooth = false;
  bool sceneDrawn = false;
  SceneKey sceneKey;
  bool skipBlitOnce = false;
  bool captureRequested = false;
  // The model point under the pointer at the last mouse event, as the
  // tools got it.
  glm::dvec2 lastMouseWorld{0.0, 0.0};
  glm::vec2 lastMousePixel{0.0f, 0.0f};
};

// The current model file, the window's title, the file browsers and the
// file action they leave for the next frame.
struct FileState {
  char fileName[300] = {};
  std::string title;
  std::string filePath;
  int fileAction = 4;
  int fileDialogAction = 4;
  std::unique_ptr<FileBrowser_c> openBrowser, saveBrowser;
  FileBrowser_c* fileBrowser = nullptr;
  bool openedWithErrors = false;
  FileState();
  ~FileState();
  FileState(const FileState&) = delete;
  FileState& operator=(const FileState&) = delete;
};

// Which of the view's windows and dialogs show, and where they go.
struct WindowFlags {
  bool showImGuiDemo = false;
  bool showMainMenuBar = true;
  bool showConsole = false;
  bool showShortcuts = true;
  bool placeShortcuts = true;
  int placeShortcutsLater = 0;
  bool showSolveDialog = false, showGridDialog = false, showPlotDialog = false;
  bool showTransformBasemap = false;
  bool showLayerDialog = true;
  // Escape was pressed in this frame.
  bool escapePressed = false;
};

// The settings of the run: those the start-up applied and those the menus
// switch.
struct ViewSettings {
  bool hidden = false;
  bool testing = false;
  bool autoDisplayScale = true;
  bool initDialogsFromFile = false;
  bool proggyClean = false;
  bool smoothLines = true;
  bool confirmExit = true;
  bool showToolTips = true;
  bool contextMenuAllowed = true;
  bool autoHideBasemap = false;
  bool timeMarks = false;
  int penWidthModifier = 1;
  int multisampleSamples = 4;
  // Start-up values kept between the set-up's steps.
  float startDisplayScale = 1.0f;
  glm::ivec2 startPosition{-1, -1}, startSize{1130, 625};
};

// Recording or playing the window's events.
struct EventRecording {
  std::string eventsFile;
  bool recordEvents = false, playEvents = false;
  bool eventsStarted = false;
  std::string errorText;
  bool showError = false;
};

// The shell's run of the engine: its start, the commands stored for the
// next top-level frame, the model's transfers and the frames drawn from
// inside an engine call.
struct EngineRun {
  bool setupDone = false;
  bool initialized = false;
  bool initializing = false;
  int modelUpdate = 0;
  std::vector<std::string> storedCommands;
  int runningStoredCommands = 0;
  bool runCommandNextPass = false;
  int yieldDepth = 0;
  int subLoopDepth = 0;
  // The console's count of lines the engine had taken at the last read-back
  // made while the engine waited for a line.
  unsigned readBackAtLine = 0;
  // Such a read-back runs: it shows the map the model as typed, and its
  // messages wait for the read-back after the command, which shows them.
  bool previewing = false;
};

// The plot of the grid the engine made last (which grid that is, the grid
// dialog's record keeps: DialogsState::grid.choice).
struct GridState {
  bool redraw = false;
  bool uncontoured = false;
};

// What a wait of the program waits for: a line typed for the engine (the
// console's wait) or the user's answer to the boxes and questions (the
// view's).
enum class WaitFor { Nothing, Line, Answer };

// The one wait whose frames run inside its caller, and whether a test's
// hook runs them in place of the rendering layer's sub-loop.
struct WaitState {
  WaitFor running = WaitFor::Nothing;
  bool hooked = false;
};

// The exit and the model dump of a fatal stop. The exit's phase is its
// machine's (app/ExitMachine.h), which every frame follows.
struct ExitState {
  ExitMachine_c machine;
  // The exit waits for the user itself (the boxes shown before it, its
  // question, a failed recording's box): the one wait an exit under way
  // lets start.
  bool ownWait = false;
  // The termination signal that asked for the exit (0: none).
  int signal = 0;
  int code = 0;
  bool dumpingModel = false;
  // The frames drawn once the exit went ahead (told in testing mode).
  int framesDrawnAfter = 0;
};

// The base map as the view draws it: its image, its material, its
// rectangle, its placement and brightness, the colours it takes in each
// mode, and whether the transform window is centred on its next showing.
struct BasemapView {
  bool loaded = false;
  bool show = true;
  BasemapState state;
  bool placeTransform = false;
  sre::Color inputModeColor{0, 0, 0, 1}, resultsModeColor{0, 0, 0, 1};
  std::shared_ptr<sre::Texture> texture;
  std::shared_ptr<sre::Material> material;
  std::shared_ptr<sre::Mesh> canvas;
};

}  // namespace aem
