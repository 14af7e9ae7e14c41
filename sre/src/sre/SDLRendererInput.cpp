// Input, hot keys and cursors.
#include <imgui.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "sre/Log.hpp"
#include "sre/Renderer.hpp"
#include "sre/SDLRenderer.hpp"

namespace sre {

namespace {
bool isKeyEvent(const SDL_Event& e) { return e.type == SDL_KEYDOWN || e.type == SDL_KEYUP; }

template <typename T>
bool contains(const std::vector<T>& v, T x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

// The keys that a text field of the user interface acts on and that type no text: Return
// enters the field's line, the others edit it or move in it.
bool editsText(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_BACKSPACE:
    case SDLK_DELETE:
    case SDLK_TAB:
    case SDLK_ESCAPE:
    case SDLK_LEFT:
    case SDLK_RIGHT:
    case SDLK_UP:
    case SDLK_DOWN:
    case SDLK_HOME:
    case SDLK_END:
    case SDLK_PAGEUP:
    case SDLK_PAGEDOWN:
    case SDLK_INSERT:
      return true;
    default:
      return false;
  }
}

// The number of events that one frame may take: all of them, or those before the second
// change of one key or mouse button, or before a button change or a step of the wheel that
// follows a move of the pointer, or before text that follows the press of a key that edits
// text. The user interface keeps the state of keys and buttons, not their events, so a
// press released before it draws a frame would never be seen, nor a release pressed again.
// A text field takes a frame's text before its keys, so text typed after Return would join
// the line Return enters (and text after Backspace would be the text it erases). And it
// tells whether a button is pressed or the wheel turned over one of its windows or over the
// map from the pointer of its last frame, so a press or a step of the wheel must wait for
// the frame that has seen the pointer arrive. Keys are matched by symbol or by scan code
// (the interface's key); repeats of a held key change nothing.
std::size_t eventsForOneFrame(const std::vector<SDL_Event>& events) {
  std::vector<SDL_Keycode> syms;
  std::vector<SDL_Scancode> codes;
  std::vector<Uint8> buttons;
  bool moved = false, edited = false;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const SDL_Event& e = events[i];
    if (isKeyEvent(e) && e.key.repeat == 0) {
      const SDL_Keysym& k = e.key.keysym;
      if (contains(syms, k.sym) || contains(codes, k.scancode)) return i;
      syms.push_back(k.sym);
      if (k.scancode != SDL_SCANCODE_UNKNOWN) codes.push_back(k.scancode);
      edited = edited || (e.type == SDL_KEYDOWN && editsText(k.sym));
    } else if (e.type == SDL_TEXTINPUT) {
      if (edited) return i;
    } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
      if (moved || contains(buttons, e.button.button)) return i;
      buttons.push_back(e.button.button);
    } else if (e.type == SDL_MOUSEWHEEL) {
      if (moved) return i;
    } else if (e.type == SDL_MOUSEMOTION) {
      moved = true;
    }
  }
  return events.size();
}
}  // namespace

// Events handed back by the application's door come out as the user made
// them, each click and key at its own pace: the user interface gets the
// frames it needs after each release (a menu the click opened shows, a box
// it asked comes up) before the next event, as it had when the events came.
// The events already waiting behind the handed-back ones when the last of
// them is handled keep the same pace after a button's release: the user's
// next click came once the interface had drawn what the last one opened.
constexpr int kFramesForAnOpenedWindow = 2;

std::size_t SDLRenderer::replayedForOneFrame(const std::vector<SDL_Event>& events) {
  const std::size_t replays = std::min(m_replaysAhead, events.size());
  const std::size_t paced = std::min(replays + m_pacedAhead, events.size());
  for (std::size_t i = 0; i < paced; ++i) {
    const Uint32 type = events[i].type;
    const bool replayedRelease = i < replays && (type == SDL_MOUSEBUTTONUP || type == SDL_KEYUP);
    const bool backlogRelease = i >= replays && type == SDL_MOUSEBUTTONUP && i + 1 < events.size();
    if (replayedRelease || backlogRelease) {
      // A click waiting behind needs only the frames in which a menu or a
      // box it opened is drawn and found under the pointer.
      m_replayPause = replayedRelease ? minimumFramesNeededForImGuiDraw() : kFramesForAnOpenedWindow;
      return i + 1;
    }
  }
  return events.size();
}

std::vector<SDL_Event> SDLRenderer::takeFrameEvents(std::vector<SDL_Event> incoming) {
  std::vector<SDL_Event> events = std::move(m_heldOverEvents);
  m_heldOverEvents.clear();
  events.insert(events.end(), incoming.begin(), incoming.end());
  // The frames after a handed-back release pass before any later event that
  // waits behind it: the user's next event came after them too.
  if (m_replayPause > 0 && (m_replaysAhead > 0 || m_pacedAhead > 0)) {
    --m_replayPause;
    m_heldOverEvents = std::move(events);
    return {};
  }
  m_replayPause = 0;
  std::size_t n = eventsForOneFrame(events);
  n = std::min(n, replayedForOneFrame(events));
  const std::size_t replays = std::min(m_replaysAhead, n);
  m_pacedAhead -= std::min(m_pacedAhead, n - replays);
  m_heldOverEvents.assign(events.begin() + static_cast<std::ptrdiff_t>(n), events.end());
  events.resize(n);
  // The last handed-back event goes this frame: what waits behind it now
  // keeps their pace.
  if (m_replaysAhead > 0 && m_replaysAhead <= n) m_pacedAhead = m_heldOverEvents.size();
  return events;
}

bool SDLRenderer::pointerPressWaiting() const {
  return std::any_of(m_heldOverEvents.begin(), m_heldOverEvents.end(),
                     [](const SDL_Event& e) { return e.type == SDL_MOUSEBUTTONDOWN; });
}

bool SDLRenderer::isKeyPressed(int key) const {
  return std::find(m_keysPressed.begin(), m_keysPressed.end(), key) != m_keysPressed.end();
}

void SDLRenderer::addKeyPressed(int key) {
  if (!isKeyPressed(key)) m_keysPressed.push_back(key);
}

void SDLRenderer::removeKeyPressed(int key) {
  m_keysPressed.erase(std::remove(m_keysPressed.begin(), m_keysPressed.end(), key), m_keysPressed.end());
}

void SDLRenderer::registerEvent(SDL_Event e) {
  if (isKeyEvent(e)) {
    if (e.key.state == SDL_PRESSED) addKeyPressed(e.key.keysym.sym);
    else removeKeyPressed(e.key.keysym.sym);
  }
  if (e.type == SDL_MOUSEBUTTONDOWN) m_mouseButtonDown = true;
  if (e.type == SDL_MOUSEBUTTONUP) m_mouseButtonDown = false;
  if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) && e.button.button >= SDL_BUTTON_LEFT &&
      e.button.button <= SDL_BUTTON_RIGHT) {
    // SDL numbers the buttons left 1, middle 2, right 3; the interface
    // left 0, right 1, middle 2.
    const int index[4] = {0, 0, 2, 1};
    const int i = index[e.button.button];
    m_eventButtons[i] = e.type == SDL_MOUSEBUTTONDOWN;
    if (e.type == SDL_MOUSEBUTTONDOWN) m_eventButtonsPressed[i] = true;
  }
  if (e.type == SDL_MOUSEMOTION) {
    m_eventPointer = glm::vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
    m_eventPointerKnown = true;
  } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
    m_eventPointer = glm::vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    m_eventPointerKnown = true;
  } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_LEAVE) {
    m_eventPointerKnown = false;
  }
  if (!m_playingBackEvents) return;
  if (e.type == SDL_MOUSEMOTION) {
    m_playedPointer = glm::vec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
    m_playedPointerKnown = true;
  } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
    m_playedPointer = glm::vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    m_playedPointerKnown = true;
    if (e.button.button >= SDL_BUTTON_LEFT && e.button.button <= SDL_BUTTON_RIGHT) {
      // SDL numbers the buttons left 1, middle 2, right 3; the interface
      // left 0, right 1, middle 2.
      const int index[4] = {0, 0, 2, 1};
      m_playedButtons[index[e.button.button]] = e.type == SDL_MOUSEBUTTONDOWN;
    }
  }
}

void SDLRenderer::takeEventButtons(bool buttons[3]) {
  for (int i = 0; i < 3; ++i) {
    buttons[i] = m_eventButtons[i] || m_eventButtonsPressed[i];
    m_eventButtonsPressed[i] = false;
  }
}

bool SDLRenderer::eventPointer(glm::vec2& position) const {
  if (!m_eventPointerKnown) return false;
  position = m_eventPointer;
  return true;
}

bool SDLRenderer::playedPointer(glm::vec2& position, bool buttons[3]) const {
  if (!m_playingBackEvents || !m_windowHidden || !m_playedPointerKnown) return false;
  position = m_playedPointer;
  for (int i = 0; i < 3; ++i) buttons[i] = m_playedButtons[i];
  return true;
}

bool SDLRenderer::isHotKeyComboPanning() {
  bool ctrl = isKeyPressed(SDLK_LCTRL) || isKeyPressed(SDLK_RCTRL);
  bool arrow = isKeyPressed(SDLK_UP) || isKeyPressed(SDLK_DOWN) || isKeyPressed(SDLK_LEFT) || isKeyPressed(SDLK_RIGHT);
  return ctrl && arrow;
}

bool SDLRenderer::isHotKeyCombo(const SDL_Event& e) {
  if (isKeyEvent(e)) {
    int key = e.key.keysym.sym;
    if ((key >= SDLK_F1 && key <= SDLK_F12) || key == SDLK_ESCAPE) return true;
  }
  const bool backspace = isKeyEvent(e) && e.key.keysym.sym == SDLK_BACKSPACE;
  if (isKeyPressed(SDLK_LSHIFT) || isKeyPressed(SDLK_RSHIFT)) return backspace;
  // Backspace whose event says Shift is held: also a Shift that the
  // application keeps for later, not yet pressed here.
  if (backspace && (e.key.keysym.mod & KMOD_SHIFT) != 0) return true;
  if ((isKeyPressed(SDLK_LCTRL) || isKeyPressed(SDLK_RCTRL)) && (isKeyPressed(SDLK_MINUS) || isKeyPressed(SDLK_EQUALS)))
    return true;
  return isHotKeyComboPanning();
}

// Key presses, typed text and the pointer's presses, releases and moves go to the input
// stream first; key releases go to the user interface (which may have seen the press).
// Hot-key combinations always reach the key callback: they are not offered, but for the
// panning ones, whose arrow a text field takes as a move by word; those are offered and go on
// whether the stream takes them or not.
bool SDLRenderer::offeredToKeyStream(const SDL_Event& e) {
  switch (e.type) {
    case SDL_TEXTINPUT:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: return true;
    case SDL_KEYDOWN: return !isHotKeyCombo(e) || isHotKeyComboPanning();
    default: return false;
  }
}

bool SDLRenderer::uiWantsKeyboard() {
  return m_renderer && ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().WantCaptureKeyboard;
}

bool SDLRenderer::uiWantsMouse() {
  return m_renderer && ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().WantCaptureMouse;
}

void SDLRenderer::transformEventCoordinatesFromPointsToPixels(SDL_Event& e) {
  float s = getDisplayScale();
  switch (e.type) {
    case SDL_MOUSEMOTION:
      e.motion.x = static_cast<int>(static_cast<float>(e.motion.x) * s);
      e.motion.y = static_cast<int>(static_cast<float>(e.motion.y) * s);
      e.motion.xrel = static_cast<int>(static_cast<float>(e.motion.xrel) * s);
      e.motion.yrel = static_cast<int>(static_cast<float>(e.motion.yrel) * s);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      e.button.x = static_cast<int>(static_cast<float>(e.button.x) * s);
      e.button.y = static_cast<int>(static_cast<float>(e.button.y) * s);
      break;
    case SDL_MOUSEWHEEL:
      e.wheel.x = static_cast<int>(static_cast<float>(e.wheel.x) * s);
      e.wheel.y = static_cast<int>(static_cast<float>(e.wheel.y) * s);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      e.tfinger.x *= s;
      e.tfinger.y *= s;
      e.tfinger.dx *= s;
      e.tfinger.dy *= s;
      break;
    default:
      if (e.type >= SDL_JOYAXISMOTION && e.type <= SDL_JOYDEVICEREMOVED) {
        SRE_LOG_ERROR("Joystick coordinates not scaled to content scale as requested.");
      } else if (e.type >= SDL_CONTROLLERAXISMOTION && e.type <= SDL_CONTROLLERDEVICEREMAPPED) {
        SRE_LOG_ERROR("Controller coordinates not scaled to content scale as requested.");
      }
      break;
  }
}

// The largest window, in points, that the display shows and the context can draw: a
// played size beyond it (a recording from a larger display, or a file written by hand)
// would make the window system refuse the window or the driver fail on its framebuffer.
glm::ivec2 SDLRenderer::largestWindowSize() {
  // The X protocol carries a window's sides in 16 bits.
  glm::ivec2 most(32767, 32767);
  SDL_Rect bounds;
  const int display = m_window ? SDL_GetWindowDisplayIndex(m_window) : -1;
  if (display >= 0 && SDL_GetDisplayBounds(display, &bounds) == 0 && bounds.w > 0 && bounds.h > 0)
    most = glm::min(most, glm::ivec2(bounds.w, bounds.h));
  if (m_renderer) {
    const glm::vec2 pixels(m_renderer->getMaxDrawableSize());
    most = glm::min(most, glm::ivec2(glm::floor(pixels / std::max(getDisplayScale(), 1.0f))));
  }
  return glm::max(most, glm::ivec2(1, 1));
}

// A played window event that sets the window's size: the size, kept within what the display
// and the context can take, is given to the window and to the event that goes on to the
// callbacks.
void SDLRenderer::applyPlayedWindowSize(SDL_Event& e) {
  const glm::ivec2 size = glm::clamp(glm::ivec2(e.window.data1, e.window.data2), glm::ivec2(1, 1), largestWindowSize());
  e.window.data1 = size.x;
  e.window.data2 = size.y;
  m_windowSize = size;
  if (m_window) SDL_SetWindowSize(m_window, size.x, size.y);
  ResetMouseMotionLoggingForPlayback();
}

void SDLRenderer::replayEvents(const std::vector<SDL_Event>& events) {
  if (events.empty()) return;
  m_heldOverEvents.insert(m_heldOverEvents.begin(), events.begin(), events.end());
  m_replaysAhead += events.size();
  m_appUpdated = true;
}

void SDLRenderer::processWaitingEvents() { processEvents(takeFrameEvents({})); }

void SDLRenderer::processEvents(std::vector<SDL_Event> events) {
  for (SDL_Event& e : events) {
    m_lastEventFrame = m_frameNumber;
    const bool replayed = m_replaysAhead > 0;
    if (replayed) --m_replaysAhead;
    if (m_recordingEvents && !m_pauseRecording && !replayed) recordEvent(e);
    if (intakeCallback && intakeCallback(e)) continue;
    registerEvent(e);
    if (m_renderer && ImGui::GetCurrentContext() != nullptr) {
      ImGuiIO& io = ImGui::GetIO();
      bool panning = isHotKeyComboPanning();
      if (panning && (io.ConfigFlags & ImGuiConfigFlags_NavEnableKeyboard)) {
        io.ConfigFlags &= ~ImGuiConfigFlags_NavEnableKeyboard;
        m_navKeyboardSuspended = true;
      } else if (!panning && m_navKeyboardSuspended) {
        io.ConfigFlags |= ImGuiConfigFlags_NavEnableKeyboard;
        m_navKeyboardSuspended = false;
      }
    }
    transformEventCoordinatesFromPointsToPixels(e);
    if (offeredToKeyStream(e) && keyStreamCallback(e) && !(isKeyEvent(e) && isHotKeyCombo(e))) continue;
    if (m_renderer && ImGui::GetCurrentContext() != nullptr) ImGui_ImplSDL2_ProcessEvent(&e);
    switch (e.type) {
      case SDL_QUIT:
        quitCallback();
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:  // 6: the window was resized
            if (m_playingBackEvents) applyPlayedWindowSize(e);
            windowResizedCallback();
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            if (m_playingBackEvents) {
              if (m_window) SDL_MinimizeWindow(m_window);
              ResetMouseMotionLoggingForPlayback();
            }
            m_minimized = true;
            break;
          case SDL_WINDOWEVENT_MAXIMIZED:
            if (m_playingBackEvents) applyPlayedWindowSize(e);
            windowMaximizedCallback();
            break;
          case SDL_WINDOWEVENT_RESTORED:
            if (m_playingBackEvents) applyPlayedWindowSize(e);
            if (m_minimized) m_minimized = false;
            windowRestoredCallback();
            break;
          default:
            break;
        }
        windowEventCallback(e);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (uiWantsKeyboard() && !isHotKeyCombo(e)) break;
        keyEventCallback(e);
        break;
      case SDL_MOUSEMOTION:
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEWHEEL:
        if (m_playingBackEvents && !m_windowHidden && m_window && e.type != SDL_MOUSEWHEEL) {
          int x = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
          int y = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
          SDL_WarpMouseInWindow(m_window, x, y);
        }
        if (uiWantsMouse()) break;
        mouseEventCallback(e);
        break;
      default:
        if (e.type >= SDL_JOYAXISMOTION && e.type <= SDL_JOYDEVICEREMOVED) {
          joystickEventCallback(e);
        } else if (e.type >= SDL_CONTROLLERAXISMOTION && e.type <= SDL_CONTROLLERDEVICEREMAPPED) {
          controllerEventCallback(e);
        } else if (e.type >= SDL_FINGERDOWN && e.type <= SDL_FINGERMOTION) {
          touchEventCallback(e);
        } else {
          otherEventCallback(e);
        }
        break;
    }
  }
}

std::string SDLRenderer::HotKeyName(int key) {
  if (key >= SDLK_F1 && key <= SDLK_F12) return "(F" + std::to_string(key - SDLK_F1 + 1) + ")";
  switch (key) {
    case SDLK_ESCAPE: return "(ESCAPE)";
    case SDLK_BACKSPACE: return "(BACKSPACE)";
    case SDLK_RIGHT: return "(RIGHT)";
    case SDLK_LEFT: return "(LEFT)";
    case SDLK_DOWN: return "(DOWN)";
    case SDLK_UP: return "(UP)";
    case SDLK_LCTRL: return "(LCTRL)";
    case SDLK_LSHIFT: return "(LSHIFT)";
    case SDLK_RCTRL: return "(RCTRL)";
    case SDLK_RSHIFT: return "(RSHIFT)";
    default: return "";
  }
}

void SDLRenderer::Begin(Cursor c) {
  if (m_cursorType != Cursor::Arrow) SRE_LOG_ERROR("Last mouse cursor not freed in SDLRenderer::Begin");
  SDL_SystemCursor system;
  switch (c) {
    case Cursor::Arrow: system = SDL_SYSTEM_CURSOR_ARROW; break;
    case Cursor::Wait: system = SDL_SYSTEM_CURSOR_WAIT; break;
    case Cursor::Hand: system = SDL_SYSTEM_CURSOR_HAND; break;
    case Cursor::SizeAll: system = SDL_SYSTEM_CURSOR_SIZEALL; break;
    default: SRE_LOG_ERROR("Invalid mouse cursor passed to SDLRenderer::Begin"); return;
  }
  if (m_cursor) SDL_FreeCursor(m_cursor);
  m_cursor = SDL_CreateSystemCursor(system);
  m_cursorType = c;
  if (m_cursor) SDL_SetCursor(m_cursor);
}

void SDLRenderer::End(Cursor c) {
  if (c != m_cursorType && m_cursorType != Cursor::Arrow)
    SRE_LOG_ERROR("Ending cursor not same as starting cursor in SDLRenderer");
  SetArrowCursor();
}

void SDLRenderer::SetArrowCursor() {
  if (m_cursor) SDL_FreeCursor(m_cursor);
  m_cursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  if (m_cursor) SDL_SetCursor(m_cursor);
  m_cursorType = Cursor::Arrow;
}

// The releases of the keys and the button held now, taken out of the events; the rest, in
// order, is held over for the frames that follow. No frame is drawn while held keys are
// settled: a key pressed and released meanwhile would never reach the user interface (a
// Return typed while a box comes up would be lost), and text typed would reach it with no
// frame between it and the keys around it. A key-down of a held key before its release (a
// repeat of the key held down) goes with the release: held over, it would press the key
// again after its release, for good.
std::vector<SDL_Event> SDLRenderer::takeReleasesOfHeld(std::vector<SDL_Event> events) {
  std::vector<int> held = m_keysPressed;
  bool buttonHeld = m_mouseButtonDown;
  std::vector<SDL_Event> releases;
  for (const SDL_Event& e : events) {
    const bool ofHeldKey = isKeyEvent(e) && contains(held, static_cast<int>(e.key.keysym.sym));
    const bool keyRelease = ofHeldKey && e.type == SDL_KEYUP;
    const bool buttonRelease = e.type == SDL_MOUSEBUTTONUP && buttonHeld;
    if (keyRelease) held.erase(std::find(held.begin(), held.end(), static_cast<int>(e.key.keysym.sym)));
    if (buttonRelease) buttonHeld = false;
    if (ofHeldKey || buttonRelease) releases.push_back(e);
    else m_heldOverEvents.push_back(e);
  }
  return releases;
}

bool SDLRenderer::processKeyPressedAndMouseDownEvents(std::string* message) {
  int passes = 0;
  while (true) {
    endIfTerminationRequested();
    // The program ends: nothing waits for a key's release any more.
    if (m_terminationHanded) return true;
    if (m_keysPressed.empty() && !m_mouseButtonDown) return true;
    // No frame is drawn between these passes: of the events held over and those that
    // come, the releases of what is held are handled now, the rest waits for the frames.
    std::vector<SDL_Event> events = std::move(m_heldOverEvents);
    m_heldOverEvents.clear();
    std::vector<SDL_Event> fetched;
    if (m_playingBackEvents) {
      if (!m_pausePlayback) fetched = getRecordedEventsForNextFrame();
    } else {
      fetched = pollRealEvents();
    }
    events.insert(events.end(), fetched.begin(), fetched.end());
    m_frameNumber++;
    processEvents(takeReleasesOfHeld(std::move(events)));
    ++passes;
    bool held = !m_keysPressed.empty() || m_mouseButtonDown;
    if (passes >= 31 && held) {
      if (message) *message = "Events are still in 'pressed' or 'down' state. This can cause severe issues in ImGui.";
      return false;
    }
    if (!m_playingBackEvents && held) sleepMillis(100);
  }
}

void SDLRenderer::setMouseCursorVisible(bool visible) { SDL_ShowCursor(visible ? 1 : 0); }
bool SDLRenderer::isMouseCursorVisible() { return SDL_ShowCursor(-1) == 1; }
bool SDLRenderer::setMouseCursorLocked(bool locked) {
  if (locked) SDL_ShowCursor(0);
  return SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE) == 0;
}
bool SDLRenderer::isMouseCursorLocked() { return SDL_GetRelativeMouseMode() == SDL_TRUE; }

}  // namespace sre
