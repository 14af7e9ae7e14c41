#pragma once
// SDLRenderer: window, paced event loop, input, recording and playback, capture.
#include <SDL.h>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace sre {

// The X display that DISPLAY names did not answer when the video started,
// as a heavily loaded X server may not: SDL would have gone on with a driver
// that shows no window. A start a moment later may succeed.
class DisplayNotAnswered : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether SDL's video, started on the driver `started`, went without the X
// display `display` (DISPLAY) although no other driver was asked for
// (`requested`, SDL_VIDEODRIVER) and no Wayland session took its place.
bool xDisplayMissed(const char* display, const char* requested, const char* started);

// The SDL subsystems of the flags, named as the start logs them ("SDL subsystems: video,
// events"): timer, audio, video, joystick, haptic, game controller, events, sensor; "none".
std::string sdlSubsystemNames(uint32_t subsystems);

class Renderer;
class RenderPass;
class Texture;
class VR {
 public:
  virtual ~VR() = default;
  virtual void render() {}
};

class SDLRenderer {
 public:
  enum class Cursor : int32_t { Arrow = 0, Wait = 1, Hand = 2, SizeAll = 3 };

  class InitBuilder {
   public:
    ~InitBuilder();
    InitBuilder(InitBuilder&& other) noexcept;
    InitBuilder& withSdlInitFlags(uint32_t flags);
    InitBuilder& withWindowFlags(uint32_t flags);
    InitBuilder& withDpiScaling(bool b);
    InitBuilder& withVSync(bool b);
    InitBuilder& withGLVersion(int major, int minor);
    InitBuilder& withMaxSceneLights(int n);
    InitBuilder& withMinimalRendering(bool b);
    // Opens the window now. A failure (SDL, window, OpenGL) goes through the log's fatal road:
    // the recording is stopped, the message logged, and std::runtime_error is thrown; an X
    // display that did not answer throws DisplayNotAnswered with the reason, nothing logged.
    // When the builder ends without build() having run, its destructor runs it; a failure
    // there cannot throw, so it ends the program with exit code 1 after the message.
    void build();

   private:
    explicit InitBuilder(SDLRenderer* owner);
    SDLRenderer* owner;
    uint32_t sdlInitFlags = SDL_INIT_EVERYTHING;
    uint32_t windowFlags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    bool dpiScaling = false;
    bool vsync = true;
    int glMajorVersion = 3;
    int glMinorVersion = 3;
    int maxSceneLights = 4;
    bool minimalRendering = false;
    bool built = false;
    friend class SDLRenderer;
  };

  SDLRenderer();
  virtual ~SDLRenderer();
  SDLRenderer(const SDLRenderer&) = delete;
  SDLRenderer& operator=(const SDLRenderer&) = delete;

  static SDLRenderer* instance;

  // Callbacks.
  std::function<void(float deltaTime)> frameUpdateCallback;
  std::function<void()> frameRenderCallback;
  std::function<void()> windowMaximizedCallback;
  std::function<void()> windowRestoredCallback;
  std::function<void()> windowResizedCallback;
  // Every window event (the focus lost, the window minimised, ...), after the renderer's own
  // handling of it.
  std::function<void(const SDL_Event&)> windowEventCallback;
  std::function<void()> quitCallback;
  std::function<void(SDL_Event&)> keyEventCallback;
  std::function<void(SDL_Event&)> mouseEventCallback;
  std::function<void(SDL_Event&)> controllerEventCallback;
  std::function<void(SDL_Event&)> joystickEventCallback;
  std::function<void(SDL_Event&)> touchEventCallback;
  std::function<void(SDL_Event&)> otherEventCallback;
  // The window's ordered input stream: every key press (repeats included), every typed
  // text and every press, release and move of the pointer, in the order the window received
  // them, is offered here before the user interface sees it; hot-key combinations are not
  // offered (they go on to keyEventCallback), nor are key releases. An event taken (true)
  // reaches neither the user interface nor another callback, so that a line built from the
  // stream sees each key once and in its place, whatever the frames; the pointer's events
  // are offered with their coordinates in pixels (eventPointer has them in points). The
  // panning combinations (Ctrl with an arrow, a move by word in a line) are offered too, and
  // go on to keyEventCallback whether taken or not. The default takes nothing.
  std::function<bool(const SDL_Event&)> keyStreamCallback;
  // The program's end asked for by a signal (requestTermination). When set, the next pass of
  // any loop hands the signal here once and the application ends by its own exit, the loops
  // running on until it stops them; unset, that pass ends the process itself (below).
  std::function<void(int signal)> terminationCallback;
  // Shift+Backspace typed at the keyboard, heard as soon as the loop takes it from the
  // system, ahead of the events still queued before it (keys come faster than a slow
  // window draws the frames they need): the application's stop. The key still reaches
  // keyEventCallback in its place. Unset: nothing is heard ahead.
  std::function<void()> stopKeyCallback;
  // The application's door: every event of a frame is shown to it first, as it comes and
  // before anything (the input state, the stream, the user interface, a callback) hears
  // it. An event it keeps (true) goes no further now; the application hands it back later
  // with replayEvents. It may complete an event it lets go on (a modifier it keeps). Unset:
  // every event goes on.
  std::function<bool(SDL_Event&)> intakeCallback;
  // Whether the frame whose update has just run is drawn and shown (drawFrame's as well): an
  // application on its way out draws nothing that nobody is to see. The frame runs all the
  // same (its events, its update, its number). The default draws every frame.
  std::function<bool()> frameWantedCallback;
  // A frame drawn has been handed to the window system (its swap has returned): what the
  // user sees from now on. The default does nothing.
  std::function<void()> frameShownCallback;

  // The names the shell uses for the same slots: each is the callback
  // above under another name, so an assignment to either replaces the one slot.
  std::function<void(float deltaTime)>& frameUpdate{frameUpdateCallback};
  std::function<void()>& frameRender{frameRenderCallback};
  std::function<void(SDL_Event&)>& keyEvent{keyEventCallback};
  std::function<void(SDL_Event&)>& mouseEvent{mouseEventCallback};
  std::function<void()>& quitEvent{quitCallback};
  std::function<void()>& windowMaximizedEvent{windowMaximizedCallback};
  std::function<void()>& windowRestoredEvent{windowRestoredCallback};
  std::function<void()>& windowSizeChangedEvent{windowResizedCallback};

  InitBuilder init();

  void startEventLoop();
  void startEventLoop(std::shared_ptr<VR> vr);
  void stopEventLoop();
  void startEventSubLoop();
  void stopEventSubLoop();
  void drawFrame();
  // A frame laid out but not drawn: the application's update and render run and the user
  // interface measures what it shows, but nothing is drawn or reaches the screen. A popup
  // opened in it (which the interface hides in its first frame to measure it) shows in the
  // frame drawn next.
  void layoutFrame();
  bool layingOut() const { return m_layingOut; }
  void getAndProcessEvents();
  void SetAppUpdated(bool updated = true) { m_appUpdated = updated; }
  void SetMinimalRendering(bool b) { m_minimalRendering = b; }

  void setWindowTitle(std::string title);
  void setWindowSize(glm::ivec2 size);
  void setWindowPosition(glm::ivec2 position);
  void setFullscreen(bool enabled);
  bool isFullscreen();
  void setWindowIcon(std::shared_ptr<Texture> texture);
  SDL_Window* getSDLWindow() { return m_window; }
  glm::ivec2 getWindowSize();
  glm::ivec2 getWindowSizeInPixels();
  glm::ivec2 getDrawableSize();
  float getDisplayScale();
  int getFrameNumber() const { return m_frameNumber; }
  std::vector<float> getLastFrameStats() const { return {m_lastFrameStats[0], m_lastFrameStats[1], m_lastFrameStats[2]}; }
  float getTimePerFrame() const { return m_timePerFrame; }
  void setTimePerFrame(float seconds) { m_timePerFrame = seconds; }
  bool isRunning() const { return m_running; }
  bool isSubLoopRunning() const { return m_subLoopRunning; }
  bool isMinimized() const { return m_minimized; }

  // Input.
  bool isKeyPressed(int key) const;
  bool isAnyKeyPressed() const { return !m_keysPressed.empty(); }
  bool isMouseButtonDown() const { return m_mouseButtonDown; }
  // A press of a pointer button that came is held over for a later frame: the user
  // interface has not yet heard it (a frame hears the pointer arrive before it hears the
  // press that follows).
  bool pointerPressWaiting() const;
  void Begin(Cursor c);
  void End(Cursor c);
  void SetArrowCursor();
  Cursor getCursorType() const { return m_cursorType; }
  bool processKeyPressedAndMouseDownEvents(std::string* message);
  void setMouseCursorVisible(bool visible);
  bool isMouseCursorVisible();
  bool setMouseCursorLocked(bool locked);
  bool isMouseCursorLocked();
  static std::string HotKeyName(int key);

  // Recording and playback.
  bool setupEventRecorder(bool& recordingEvents, bool& playingEvents, const std::string& fileName, std::string& error);
  bool startEventRecorder(bool& recordingEvents, bool& playingEvents, const std::string& fileName, std::string& error);
  void startRecordingEvents();
  void startPlayingEvents();
  bool stopRecordingEvents(std::string* message);
  // The failure road's stop: settles no held key through the event loop and
  // runs no application callback; releases of held keys and buttons are written to the
  // recording directly, then the file is written.
  bool stopRecordingEventsForFailure();
  void setPauseRecordingEvents(bool b) { m_pauseRecording = b; }
  void setPausePlayingEvents(bool b) { m_pausePlayback = b; }
  bool recordingEvents() const { return m_recordingEvents; }
  bool playingEvents() const { return m_playingBackEvents; }
  bool playingEventsAborted() const { return m_playbackAborted; }
  // While events are played into a hidden window the system's pointer never
  // reaches it: the user interface takes the pointer the played events left
  // (its position in window points, and whether the left, right and middle
  // buttons are held). False otherwise.
  bool playedPointer(glm::vec2& position, bool buttons[3]) const;
  // Where the last mouse event the program took put the pointer (window
  // points), until the pointer leaves the window. The user interface takes
  // it rather than asking the system, whose pointer can lag behind the
  // events (an X server's global pointer state is refreshed only by some
  // of its events), so that the interface and the map agree on where a
  // press happened. False before any mouse event and after leaving.
  bool eventPointer(glm::vec2& position) const;
  // While events are played into a hidden window its frames follow one another without
  // waiting; the user interface's clock advances by the frame period in each of them (the
  // seconds), so that what the recording timed (a double click, a key's repeats, a tool
  // tip's delay) plays as it was recorded. False otherwise.
  bool playedFrameTime(float& seconds) const;

  // The clipboard's text (UTF-8). On X11 the text is asked of the clipboard's owner (another
  // program, or this window's own copy), also when the owner hands it over in increments (as
  // Tk does above 4,000 bytes, which SDL's read does not take); without an owner, or X11,
  // SDL's read gives it. False when the owner did not give its text: it refused, or left the
  // read without an answer for three seconds.
  bool getClipboardText(std::string& text);

  // Capture.
  void captureFrame(RenderPass* renderPass, bool readFromScreen = true);
  int numCapturedImages() const { return static_cast<int>(m_image.size()); }
  void writeCapturedImages(const std::string& prefix);

  // The clock and the sleep of the paced loop, replaceable for tests: nanoseconds of a
  // monotonic clock, and a sleep in milliseconds.
  std::function<uint64_t()> clockNanos;
  std::function<void(uint32_t)> sleepMillis;

  // The events of one frame, handled as the loop does; public for tests.
  void processEvents(std::vector<SDL_Event> events);
  // Events the application's door kept, handed back in their order: they come before every
  // event not yet handled and are taken a frame at a time as any other (a press and its
  // release in two frames), through the door again. A recording has them already.
  void replayEvents(const std::vector<SDL_Event>& events);
  // Events handed back are still to be handled.
  bool replaysPending() const { return m_replaysAhead > 0; }
  // Events wait for a later frame (held over, or handed back).
  bool eventsWaitForFrame() const { return !m_heldOverEvents.empty(); }
  // The events waiting for a frame that one frame takes, handled as the loop does.
  void processWaitingEvents();
  // The pointer's buttons as the events handled so far leave them (left, right, middle),
  // each also held when it was pressed since the last call: the user interface's buttons,
  // which a press released within one frame still reaches.
  void takeEventButtons(bool buttons[3]);

  // Asks the program to end (SIGTERM, SIGINT); safe to call from a signal handler. The next
  // pass of any loop, also a dialog's sub-loop, hands the signal to terminationCallback; without
  // one it writes a running recording as the failure road does and ends the process by the
  // signal's default action. Held keys and buttons are no longer waited for.
  static void requestTermination(int signal);

 private:
  void frame(float deltaTime);
  void swapAndShow();
  void executeEventLoop(bool& running);
  bool playingIntoHiddenWindow() const;
  int minimumFramesNeededForImGuiDraw();
  void addKeyPressed(int key);
  void removeKeyPressed(int key);
  void registerEvent(SDL_Event event);
  void transformEventCoordinatesFromPointsToPixels(SDL_Event& e);
  glm::ivec2 largestWindowSize();
  void applyPlayedWindowSize(SDL_Event& e);
  bool isHotKeyCombo(const SDL_Event& e);
  bool isHotKeyComboPanning();
  bool offeredToKeyStream(const SDL_Event& e);
  bool uiWantsKeyboard();
  bool uiWantsMouse();
  void recordEvent(const SDL_Event& e);
  void recordFrame();
  bool readRecordedEvents(const std::string& name, std::string& error);
  SDL_Event getNextRecordedEvent(bool& endOfStream);
  int nextRecordedFramePeek();
  std::vector<SDL_Event> getRecordedEventsForNextFrame();
  void ManageMouseMotionLoggingForPlayback();
  void ResetMouseMotionLoggingForPlayback();
  void writeRecordingFile(std::string* message, bool settled, const std::string& settleMessage, bool& ok);
  std::vector<SDL_Event> pollRealEvents();
  std::vector<SDL_Event> takeFrameEvents(std::vector<SDL_Event> incoming);
  std::size_t replayedForOneFrame(const std::vector<SDL_Event>& events);
  std::vector<SDL_Event> takeReleasesOfHeld(std::vector<SDL_Event> events);
  void endIfTerminationRequested();
  bool stopKeyAmong(const std::vector<SDL_Event>& incoming) const;
  void initialize(InitBuilder& b);

  static volatile std::sig_atomic_t s_terminationSignal;

  std::unique_ptr<Renderer> m_renderer;
  bool m_navKeyboardSuspended = false;
  std::string m_windowTitle;
  float m_timePerFrame = 1.0f / 60.0f;
  bool m_running = false;
  bool m_subLoopRunning = false;
  glm::ivec2 m_windowPosition{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED};
  glm::ivec2 m_windowSize{800, 600};
  bool m_minimized = false;
  bool m_layingOut = false;
  SDL_Window* m_window = nullptr;
  float m_lastFrameStats[3] = {0, 0, 0};
  int m_frameNumber = 0;
  int m_lastEventFrame = -99;
  bool m_appUpdated = false;
  bool m_minimalRendering = false;
  SDL_Cursor* m_cursor = nullptr;
  Cursor m_cursorType = Cursor::Arrow;
  bool m_windowHidden = false;
  bool m_sdlStarted = false;
  // The termination signal has been handed to terminationCallback.
  bool m_terminationHanded = false;
  bool m_recordingEvents = false, m_playingBackEvents = false, m_playbackAborted = false;
  std::string m_recordingFile;
  std::stringstream m_recordingStream, m_playbackStream;
  uint64_t m_iniSize = 0;
  std::unique_ptr<char[]> m_iniText;
  int m_nextRecordedFrame = -99;
  bool m_pausePlayback = false, m_pauseRecording = false;
  bool m_writingImages = false;
  std::vector<std::vector<glm::u8vec4>> m_image;
  std::vector<glm::ivec2> m_imageDimensions;
  // The clipboard reader's own connection to the display (Clipboard.cpp), opened at its first
  // read of another owner's text.
  class ClipboardConnection;
  std::shared_ptr<ClipboardConnection> m_clipboardConnection;
  bool m_mouseButtonDown = false;
  bool m_eventPointerKnown = false;
  glm::vec2 m_eventPointer{0.0f, 0.0f};
  bool m_playedPointerKnown = false;
  glm::vec2 m_playedPointer{0.0f, 0.0f};
  bool m_playedButtons[3] = {false, false, false};
  // The buttons as the handled events leave them, and those pressed since the user
  // interface last took them (takeEventButtons).
  bool m_eventButtons[3] = {false, false, false};
  bool m_eventButtonsPressed[3] = {false, false, false};
  // How many of the next events to handle were handed back by the door: the recording has
  // them already.
  std::size_t m_replaysAhead = 0;
  // Frames still to pass before the next event once a handed-back release
  // (or one of the events waiting behind them) was handled.
  int m_replayPause = 0;
  // How many of the next events (after the handed-back ones) were waiting
  // behind them as the last was handled: they keep the same pace.
  std::size_t m_pacedAhead = 0;
  std::vector<int> m_keysPressed;
  // Events that came in one frame after a press and its release: the next frame's first.
  std::vector<SDL_Event> m_heldOverEvents;
  bool m_motionKnown = false;
  int m_motionCount = 0;
  int m_lastMotionFrame = 0;
  glm::ivec2 m_lastMotionPosition{0, 0};
};

// The events file's lines, without a renderer.
namespace eventfile {
// One event line: frame number, type, fields, comment. Empty for the lines the recorder
// writes differently (joystick, controller and other types: see formatOtherLine).
std::string formatEvent(int frameNumber, const SDL_Event& e, bool modalOpen = false);
// Parses one line into an event (type 0 for "#no event" lines and the NOT RECORDED ones);
// false when the line could not be read (the reason in error).
bool parseEvent(const std::string& line, SDL_Event& e, int& frameNumber, std::string& error);
// The text of a text-input event as written between double quotes, and back.
std::string quoteText(const char* text);
bool unquoteText(std::istream& in, std::string& text);
// The comment character for the low byte of a key's sym: printable ASCII as is, every other
// byte escaped (\n, \r, \t, \\ or \xHH) so that no line end or control byte enters the file.
std::string keyCharText(int32_t sym);
}  // namespace eventfile

}  // namespace sre
