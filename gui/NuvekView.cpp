// The main view's start-up, display scale, window callbacks and teardown.
#include "gui/NuvekView.h"
#include "gui/app/FileBrowser.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <cmath>
#include <iostream>

#include "gui/GraphicsWindow.h"
#include "gui/NuvekConsole.h"
#include "gui/app/Basemap.h"
#include "gui/app/Font.h"
#include "gui/app/Settings.h"
#include "gui/dialogs/LayerDialog.h"
#include "gui/dialogs/ShellDialogs.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/ShellSettings.h"
#include "gui/store/CUStorage.h"
#include "gui/store/ZYStorage.h"
#include "gui/tools/Toolkit.h"
#include "gui/tools/ToolkitSetup.h"
#include "gui/ui/ImGuiUtil.h"
#include "sre/Camera.hpp"
#include "sre/Framebuffer.hpp"
#include "sre/ImGuiCompat.hpp"
#include "sre/Log.hpp"

namespace aem {

NuvekView* theNuvekView = nullptr;

namespace {

// SDL window flags: OpenGL, hidden, high-DPI aware; or OpenGL, resizable,
// high-DPI aware.
constexpr std::uint32_t kHiddenWindowFlags = 0x200A;
constexpr std::uint32_t kWindowFlags = 0x2022;

// The SDL subsystems the program uses: the window with its OpenGL context,
// and the events. It plays no sound and reads no joystick, game controller
// or haptic device, and its pauses and clocks need no timer thread; a
// subsystem started for nothing costs the threads SDL starts for it (the
// sound driver's hot-plug watcher), which SDL's quit then waits for when
// the window has gone.
constexpr std::uint32_t kSdlSubsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// Deletes what the view owns while the view still answers it to the model
// library (the container's objects look the container up on their way out,
// a polygon taking its points along), then empties the pointer.
template <class T>
void DeleteWhileAnswered(std::unique_ptr<T>& owned) {
  delete owned.get();
  static_cast<void>(owned.release());
}

}  // namespace

NuvekView::NuvekView() {
  SetShellView(this);
}

NuvekView::~NuvekView() {
  m_gesture.Forget();
  m_tools.clear();
  delete m_modes.inputToolkit;
  delete m_modes.resultsToolkit;
  m_modes.currentToolkit = nullptr;
  nuvek.reset();
  DeleteWhileAnswered(m_values);
  DeleteWhileAnswered(m_window);
  DeleteWhileAnswered(m_container);
  delete g_zyStorage;
  g_zyStorage = nullptr;
  delete g_cuStorage;
  g_cuStorage = nullptr;
  // The GPU objects go before the renderer that owns the context.
  DeleteFrameTargets();
  m_canvas.camera.reset();
  if (ShellView() == this) SetShellView(nullptr);
  if (theNuvekView == this) theNuvekView = nullptr;
}

// ---------------------------------------------------------------------------
// Start-up
// ---------------------------------------------------------------------------

void NuvekView::ApplySettings(const StartupSettings& s) {
  m_settings.autoDisplayScale = s.autoDisplayScale;
  m_settings.startDisplayScale = s.displayScale;
  m_settings.startPosition = {s.positionX, s.positionY};
  m_settings.startSize = {s.width, s.height};
  m_settings.testing = s.testing;
  m_settings.timeMarks = s.timeMarks;
  m_events.eventsFile = s.eventsFile;
  m_events.playEvents = s.playEvents;
  m_events.recordEvents = s.recordEvents;
  m_settings.initDialogsFromFile = s.initDialogsFromFile;
  m_settings.hidden = s.hidden;
  m_settings.proggyClean = s.proggyClean;
  if (!s.basemapFile.empty()) {
    m_files.filePath = s.basemapFile;
    m_files.fileAction = 3;
  }
  m_shellSettings.autoGridAfterSolve = s.autoGridAfterSolve;
  m_shellSettings.autoPlotAfterGrid = s.autoPlotAfterGrid;
  SetNumLayersToShow(*this, s.layersToShow);
  SetShowBottomBoundary(*this, s.showBottomBoundary);
  if (m_settings.testing) m_settings.smoothLines = false;
  if (m_settings.hidden && !m_settings.testing) m_settings.confirmExit = false;
}

bool NuvekView::Setup() {
  StartupSettings settings;
  const bool read = ReadSettingsFile(settings, std::cout, std::cerr);
  const bool consistent = read && CheckHiddenHasEvents(settings, std::cout);
  std::cout << std::flush;
  if (!consistent) return false;
  ApplySettings(settings);
  OpenWindow();
  BuildCamera();
  SetupUserInterface();
  if (!SetupEventRecorder()) return false;
  SetupShell();
  return true;
}

void NuvekView::OpenWindow() {
  const glm::ivec2 position = m_settings.startPosition;
  if (position.x > 0 && position.y > 0) m_renderer.setWindowPosition(position);
  else m_renderer.setWindowPosition({SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED});
  m_renderer.setWindowSize(m_settings.startSize);
  // The DPI switch is the Windows hint that lets the system scale the
  // window; on Linux the hint is set and has no effect.
  m_renderer.init()
      .withSdlInitFlags(kSdlSubsystems)
      .withMinimalRendering(true)
      .withWindowFlags(m_settings.hidden ? kHiddenWindowFlags : kWindowFlags)
      .withDpiScaling(m_settings.autoDisplayScale)
      .build();
  m_renderer.frameUpdate = [this](float seconds) { FrameUpdate(seconds); };
  m_renderer.frameRender = [this] { FrameRender(); };
  m_renderer.frameWantedCallback = [this] { return FrameWanted(); };
  m_renderer.windowMaximizedEvent = [this] { WindowSizeEvent(); };
  m_renderer.windowRestoredEvent = [this] { WindowSizeEvent(); };
  m_renderer.windowSizeChangedEvent = [this] { WindowSizeEvent(); };
  m_renderer.quitEvent = [this] { QuitEvent(); };
  m_renderer.terminationCallback = [this](int signal) { Terminate(signal); };
  // A stop typed at the keyboard is heard at once, not after the keys typed
  // before it have had their frames.
  m_renderer.stopKeyCallback = [this] {
    if (StopKeyStops()) ShiftBackspace();
  };
  m_renderer.mouseEvent = [this](SDL_Event& e) { MouseEvent(e); };
  m_renderer.keyEvent = [this](SDL_Event& e) { KeyEvent(e); };
}

void NuvekView::BuildCamera() {
  const float k = m_canvas.cameraScale;
  m_canvas.camera = sre::FPS_Camera::create()
                 .withPosition(glm::vec3(0.0f, -2.5f * k, 4.0f * k))
                 .withDirection(glm::vec3(0.0f, 0.0f, -1.0f))
                 .withUpDirection(glm::vec3(0.0f, 1.0f, 0.0f))
                 .withWorldUpDirection(glm::vec3(0.0f, 1.0f, 0.0f))
                 .withSpeed(2.0f * k)
                 .withWorldHalfHeight(3.5f)
                 .build();
  m_canvas.fitCamera = true;
}

void NuvekView::SetupUserInterface() {
  ImGuiIO& io = ImGui::GetIO();
  io.ConfigInputTextCursorBlink = false;
  io.ConfigWindowsMoveFromTitleBarOnly = true;
  // The layout file is kept only when asked for; playback brings its own.
  if (!m_settings.initDialogsFromFile) io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGuiProgramStyle();
  // The base map's tints: grey of each mode's brightness in percent.
  const BasemapState& basemap = m_basemap.state;
  const float input = static_cast<float>(basemap.inputBrightness) / 100.0f;
  const float results = static_cast<float>(basemap.resultsBrightness) / 100.0f;
  m_basemap.inputModeColor = sre::Color(input, input, input, 1.0f);
  m_basemap.resultsModeColor = sre::Color(results, results, results, 1.0f);
}

bool NuvekView::SetupEventRecorder() {
  if (m_renderer.setupEventRecorder(m_events.recordEvents, m_events.playEvents, m_events.eventsFile,
                                    m_events.errorText)) {
    SetTitle(m_events.playEvents ? "NUVEK -- PLAYING EVENTS"
                                 : (m_events.recordEvents ? "NUVEK -- RECORDING EVENTS" : "NUVEK"));
    return true;
  }
  if (m_settings.hidden) {
    sre::logError("Setup", "gui/NuvekView", __LINE__, "%s", m_events.errorText.c_str());
    return false;
  }
  m_events.showError = true;
  SetTitle("NUVEK");
  return true;
}

void NuvekView::SetupShell() {
  m_window = std::make_unique<GraphicsWindow>();
  nuvek = std::make_unique<NuvekConsole>();
  nuvek->SetMirrorToStandardOutput(m_settings.hidden);
  nuvek->SetTimeMarks(m_settings.timeMarks);
  m_renderer.frameShownCallback = [this] {
    if (nuvek) nuvek->FrameShown();
  };
  // The console builds its line from the keyboard's stream.
  m_renderer.keyStreamCallback = [this](const SDL_Event& e) { return TypeIntoConsole(e); };
  // Every event comes to the view's door first.
  m_renderer.intakeCallback = [this](SDL_Event& e) { return KeepAtDoor(e); };
  // A gesture of the map ends when the window loses the focus or goes.
  m_renderer.windowEventCallback = [this](const SDL_Event& e) { WindowEvent(e); };
  m_values = std::make_unique<Values_c>();
  m_container = std::make_unique<ArrayContainer_c>();
  CreateZYStorage();
  CreateCUStorage();
  m_windows.showConsole = true;
  nuvek->SetupEngine();
  m_window->SetupFromNUVEK();
  SetupToolkits();
  m_modes.showInputTools = true;
  m_modes.showResultsTools = false;
  ApplyDisplayScale(m_settings.startDisplayScale);
  m_engine.setupDone = true;
}

void NuvekView::SetupToolkits() {
  m_modes.inputToolkit = new Toolkit_c("Input");
  m_modes.resultsToolkit = new Toolkit_c("Result");
  // Every change of a tool is heard by the gesture before it happens.
  m_modes.inputToolkit->SetGesture(&m_gesture);
  m_modes.resultsToolkit->SetGesture(&m_gesture);
  CreateTools(*this, m_modes.inputToolkit, m_modes.resultsToolkit, m_tools);
  m_modes.currentToolkit = m_modes.inputToolkit;
  const char* file = m_files.fileName[0] != '\0' ? m_files.fileName : nullptr;
  if (file != nullptr) SetTitleFileName(file);
  else SetTitle("NUVEK (Input Mode) -- New File");
  m_window->PutBackground(3);
}

// The first frame runs the engine's start-up: it is drawn without waiting for
// an event, which a hidden window may never get.
void NuvekView::StartEventLoop() {
  m_renderer.SetAppUpdated(true);
  m_renderer.startEventLoop();
}

// ---------------------------------------------------------------------------
// Display scale and the window's callbacks
// ---------------------------------------------------------------------------

int NuvekView::FontPixelSize(float scale) {
  const int size = static_cast<int>(std::lround(13.0 * static_cast<double>(scale)));
  return size < 1 ? 1 : size;
}

void NuvekView::ApplyDisplayScale(float scale) {
  GraphicsWindow* window = TheGraphicsWindow();
  const float previous = window != nullptr ? window->ScaleFactor() : 1.0f;
  if (ImGui::GetCurrentContext() != nullptr) {
    if (!m_settings.proggyClean) {
      ImGuiIO& io = ImGui::GetIO();
      io.Fonts->Clear();
      ImFontConfig config;
      // The bytes are the program's own: the atlas must not free them.
      config.FontDataOwnedByAtlas = false;
      io.Fonts->AddFontFromMemoryTTF(const_cast<unsigned char*>(EmbeddedFontData()),
                                     static_cast<int>(EmbeddedFontSize()), static_cast<float>(FontPixelSize(scale)),
                                     &config);
      // With a window the font texture is made again, unless no frame has
      // been drawn yet (the first frame makes it); without one the atlas is
      // built for the user interface's own use.
      if (m_renderer.getSDLWindow() == nullptr) {
        io.Fonts->Build();
      } else if (m_engine.setupDone) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        ImGui_ImplOpenGL3_CreateFontsTexture();
      }
    }
    if (previous > 0.0f) ImGui::GetStyle().ScaleAllSizes(scale / previous);
  }
  if (window != nullptr) window->PutScaleFactor(scale);
  if (m_engine.setupDone) m_canvas.rescalePending = true;
}

void NuvekView::WindowSizeEvent() {
  const GraphicsWindow* window = TheGraphicsWindow();
  ApplyDisplayScale(window != nullptr ? window->ScaleFactor() : 1.0f);
}

void NuvekView::QuitEvent() { HearExit(ExitEvent::Close); }

}  // namespace aem
