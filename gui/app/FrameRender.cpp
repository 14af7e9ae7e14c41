// The view's frame render (the map, the windows, the messages, the capture)
// and its keyboard and mouse events.
#include <GL/glew.h>
#include <imgui.h>

#include <iostream>
#include <string>

#include "gui/GraphicsWindow.h"
#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "gui/dialogs/ResultsDialogs.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/Misc.h"
#include "gui/model/ShellSettings.h"
#include "gui/tools/Toolkit.h"
#include "sre/Camera.hpp"
#include "sre/Framebuffer.hpp"
#include "sre/ImGuiCompat.hpp"
#include "sre/RenderPass.hpp"

namespace aem {

void NuvekView::BlitMultisampleTarget() {
  if (!m_settings.smoothLines) {
    m_canvas.skipBlitOnce = false;
    return;
  }
  if (m_canvas.skipBlitOnce) {
    m_canvas.skipBlitOnce = false;
    return;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_canvas.multisampleFramebuffer->getFrameBufferObjectId());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, m_canvas.windowSize.x, m_canvas.windowSize.y, 0, 0, m_canvas.windowSize.x,
                    m_canvas.windowSize.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void NuvekView::ShowWindows() {
  if (m_windows.showMainMenuBar) ShowMainMenuBar();
  ShowContextMenu();
  HearOpenMenus();
  if (m_modes.currentToolkit != nullptr) m_modes.currentToolkit->ShowToolDialog();
  if (m_modes.showInputTools) m_modes.inputToolkit->Show(*this, &m_modes.showInputTools);
  if (m_modes.showResultsTools) m_modes.resultsToolkit->Show(*this, &m_modes.showResultsTools);
  nuvek->Show("Command Console", &m_windows.showConsole);
  ShowShortcuts();
  ShowShellWindows();
  ShowMessages();
  // The properties dialogs wait while a message or question is to be shown.
  if (!MessagesPending()) m_dialogs.ShowTopDialog(*this);
  if (m_settings.testing && m_windows.showImGuiDemo) ImGui::ShowDemoWindow(&m_windows.showImGuiDemo);
}

// A menu open (or any popup: a box, a dialog) ends the gesture before one
// of its items can act.
void NuvekView::HearOpenMenus() {
  if (PopupOpen()) m_gesture.Interrupt(GestureEvent::MenuOpened);
}

// Some popup of the interface is open (a menu, the context menu, the file
// browser, a box), as the last frame left it.
bool NuvekView::PopupOpen() const {
  return ImGui::GetCurrentContext() != nullptr &&
         ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
}

void NuvekView::EndOfPlayback() {
  if (!(m_events.playEvents && !m_renderer.playingEvents() && m_events.eventsStarted)) return;
  m_events.playEvents = false;
  SetTitle("NUVEK");
  if (m_exit.machine.Requested() || m_settings.hidden) return;
  const char* text = m_renderer.playingEventsAborted() ? "Event playback aborted due to mouse movement by user"
                                                       : "Event playback is complete";
  ShowUserMessage(text, "Information", true, true, true, nullptr);
}

// The frame: the scene (drawn again only when it changed, app/Scene.cpp),
// the windows, the messages, the capture.
void NuvekView::FrameRender() {
  PrepareFrameTargets();
  GraphicsWindow* window = TheGraphicsWindow();
  float background[4];
  window->BackgroundColor(background);
  sre::RenderPass pass =
      sre::RenderPass::create()
          .withName("Frame")
          .withCamera(*m_canvas.camera)
          .withClearColor(true, sre::Color(background[0], background[1], background[2], background[3]))
          .withFramebuffer(m_settings.smoothLines ? m_canvas.multisampleFramebuffer : nullptr)
          .withGUI(true)
          .build();
  // Until the pass is finished no nested sub-loop may start: a message or
  // question queued while drawing waits for a later frame.
  window->PutHoldFlag(true);
  AutomaticPlot();
  window->PutRenderPass(&pass);
  DrawScene(pass);
  const ImGuiIO& io = ImGui::GetIO();
  if (!io.WantCaptureMouse &&
      (ImGui::IsMouseClicked(ImGuiMouseButton_Right) || ImGui::IsMouseClicked(ImGuiMouseButton_Middle)))
    ImGui::SetWindowFocus(nullptr);
  ShowWindows();
  EndOfPlayback();
  if (m_events.showError) {
    ShowUserMessage(m_events.errorText, "Error", false, true, true, nullptr);
    m_events.showError = false;
  }
  pass.finish();
  window->PutRenderPass(nullptr);
  window->PutHoldFlag(false);
  // A frame laid out but not drawn has nothing to show or capture.
  if (m_renderer.layingOut()) return;
  BlitMultisampleTarget();
  NoteFrameDrawn();
  if (m_canvas.captureRequested) {
    m_canvas.captureRequested = false;
    m_renderer.captureFrame(&pass, true);
    nuvek->AddLine("CAPTURED IMAGE #" + std::to_string(m_renderer.numCapturedImages()));
  }
  m_windows.escapePressed = false;
}

// A new grid is contoured once, when the settings ask for it, while the
// engine is at rest (the contouring is the engine's); a mark raised by the
// engine's contouring of a grid already contoured is only taken, and a grid
// that a reset dropped before it was plotted leaves nothing to plot. A
// program whose exit goes ahead contours nothing: nobody would see it.
void NuvekView::AutomaticPlot() {
  if (!(m_shellSettings.autoPlotAfterGrid && m_grid.redraw) || !EngineAtRest()) return;
  if (m_exit.machine.GoesAhead()) return;
  m_grid.redraw = false;
  if (!m_grid.uncontoured) return;
  if (FTRANgrnotset()) {
    m_grid.uncontoured = false;
    return;
  }
  if ((FTRANplgetauto() & 1) != 0) TheGraphicsWindow()->ClearDrawing(true);
  PlotContoursQuietly(*this);
  m_grid.uncontoured = false;
}

// ---------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------

void NuvekView::FunctionKey(int number, bool shift) {
  switch (number) {
    case 1: SetInputMode(); break;
    case 2: SetResultsMode(); break;
    case 3:
      m_windows.showLayerDialog = !m_windows.showLayerDialog;
      if (m_windows.showLayerDialog) m_gesture.Interrupt(GestureEvent::DialogOpened);
      break;
    case 5: m_windows.showConsole = !m_windows.showConsole; break;
    case 6:
      if (shift) m_windows.showImGuiDemo = !m_windows.showImGuiDemo;
      else m_windows.showShortcuts = !m_windows.showShortcuts;
      break;
    case 7:
      if (shift) m_windows.showMainMenuBar = !m_windows.showMainMenuBar;
      else ToggleBasemap();
      break;
    case 8: m_canvas.captureRequested = true; break;
    case 12:
      m_modes.showInputTools = m_modes.showResultsTools = m_windows.showConsole = m_windows.showImGuiDemo =
          m_windows.showShortcuts = false;
      m_windows.showLayerDialog = m_windows.showSolveDialog = m_windows.showGridDialog = m_windows.showPlotDialog =
          false;
      if (shift) m_windows.showMainMenuBar = false;
      break;
    default: break;
  }
}

void NuvekView::ShiftBackspace() {
  // The exit is forced before the two frames that show the line are drawn:
  // a frame drawn from inside this key's handling must not start a typed
  // line in the engine, whose wait for a further line would never end. The
  // key held down (its repeats) or pressed again while the program ends
  // stops nothing more.
  const unsigned effects = HearExit(ExitEvent::ShiftBackspace);
  if ((effects & kExitSayBlocked) != 0) {
    std::cout << "Logged attempt to stop program -- blocked to allow debugging" << std::endl;
    nuvek->AddLine("Logged attempt to stop program -- blocked to allow debugging");
    return;
  }
  if ((effects & kExitSayStop) == 0) return;
  // A hidden run's console copies its lines to standard output already.
  nuvek->AddLine("Stopping program with Backpace + Shift");
  if (!nuvek->MirrorsToStandardOutput()) std::cout << "Stopping program with Backpace + Shift" << std::endl;
  if (m_renderer.isRunning()) {
    m_renderer.drawFrame();
    m_renderer.drawFrame();
  }
}

void NuvekView::FunctionKeyPress(SDL_Keycode key, bool ctrl, bool shift) {
  if (key == SDLK_BACKSPACE && shift) {
    ShiftBackspace();
    return;
  }
  if (key >= SDLK_F1 && key <= SDLK_F12) {
    FunctionKey(static_cast<int>(key - SDLK_F1) + 1, shift);
    return;
  }
  if (key == SDLK_ESCAPE) {
    // An Escape pressed while a menu is open is the menu's, which it
    // closes: no tool, shape or window hears it.
    if (PopupOpen()) return;
    // An Escape that ends a gesture is taken by it.
    m_windows.escapePressed = true;
    m_gesture.Interrupt(GestureEvent::Escape);
    return;
  }
  if (!ctrl || !m_canvas.camera) return;
  const float step = m_canvas.camera->getSpeed() / 5.0f;
  switch (key) {
    case SDLK_LEFT: m_canvas.camera->move(step, sre::FPS_Camera::Direction::Left); break;
    case SDLK_RIGHT: m_canvas.camera->move(step, sre::FPS_Camera::Direction::Right); break;
    case SDLK_UP: m_canvas.camera->move(step, sre::FPS_Camera::Direction::Up); break;
    case SDLK_DOWN: m_canvas.camera->move(step, sre::FPS_Camera::Direction::Down); break;
    case SDLK_EQUALS: m_canvas.camera->zoom(ZoomAmount(-1.0f)); break;
    case SDLK_MINUS: m_canvas.camera->zoom(ZoomAmount(1.0f)); break;
    default: break;
  }
}

namespace {

// The console's key for a key of the keyboard; Text for one it has no use
// for (its text, if it types any, comes as a text event of its own; the key
// itself, a modifier among them, is left to the interface). With Ctrl (and
// no Alt, which with Ctrl types text on some keyboards) the letters are the
// shortcuts of a text field.
LineKey ConsoleKey(SDL_Keycode key, bool ctrl, bool alt, bool shift) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return LineKey::Return;
    case SDLK_BACKSPACE: return LineKey::Backspace;
    case SDLK_DELETE: return LineKey::Delete;
    case SDLK_LEFT: return LineKey::Left;
    case SDLK_RIGHT: return LineKey::Right;
    case SDLK_HOME: return LineKey::Home;
    case SDLK_END: return LineKey::End;
    default: break;
  }
  if (!ctrl || alt) return LineKey::Text;
  switch (key) {
    case SDLK_a: return LineKey::SelectAll;
    case SDLK_c: return LineKey::Copy;
    case SDLK_x: return LineKey::Cut;
    case SDLK_v: return LineKey::Paste;
    case SDLK_z: return shift ? LineKey::Redo : LineKey::Undo;
    case SDLK_y: return LineKey::Redo;
    default: return LineKey::Text;
  }
}

}  // namespace

bool NuvekView::TypeIntoConsole(const SDL_Event& e) {
  if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION) {
    // The release ends the gesture wherever it comes, also over a window,
    // a menu or a box that keeps it from the map.
    if (e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT) {
      const glm::dvec2 p = WorldAt(glm::vec2(e.button.x, e.button.y));
      m_gesture.Release(p.x, p.y);
    }
    PointIntoConsole(e);
    return false;
  }
  const ConsoleKeyOf k = ConsoleKeyFor(e);
  if (!k.taken) return false;
  if (e.type == SDL_TEXTINPUT) {
    if (k.types) nuvek->TypeText(e.text.text);
  } else {
    nuvek->PressKey(k.key, k.shift, k.ctrl);
  }
  return true;
}

NuvekView::ConsoleKeyOf NuvekView::ConsoleKeyFor(const SDL_Event& e) const {
  ConsoleKeyOf k;
  if (e.type != SDL_KEYDOWN && e.type != SDL_TEXTINPUT) return k;
  if (nuvek == nullptr || !m_windows.showConsole || !nuvek->HoldsKeyboard()) return k;
  // A box that waits for an answer takes the keys; one that only shows that
  // work goes on, or tells about the console's own line, leaves them to the
  // console.
  if (ImGuiIsModalOpen() && !BoxLeavesKeys()) return k;
  const Uint16 mod = e.type == SDL_TEXTINPUT ? 0 : e.key.keysym.mod;
  const auto held = [this, mod](SDL_Keycode left, SDL_Keycode right, Uint16 either) {
    return m_renderer.isKeyPressed(left) || m_renderer.isKeyPressed(right) || (mod & either) != 0;
  };
  k.ctrl = held(SDLK_LCTRL, SDLK_RCTRL, KMOD_CTRL);
  const bool alt = held(SDLK_LALT, SDLK_RALT, KMOD_ALT);
  k.shift = held(SDLK_LSHIFT, SDLK_RSHIFT, KMOD_SHIFT);
  if (e.type == SDL_TEXTINPUT) {
    // Ctrl with a key is a shortcut, not text (as in the interface's fields).
    k.taken = true;
    k.types = !k.ctrl || alt;
    return k;
  }
  k.key = ConsoleKey(e.key.keysym.sym, k.ctrl, alt, k.shift);
  k.taken = k.key != LineKey::Text;
  return k;
}

// The pointer where the interface takes it (window points, as the event
// left it), Shift as the stream holds it at the press. A box that waits for
// an answer keeps the pointer from the console, as it does the keys.
void NuvekView::PointIntoConsole(const SDL_Event& e) {
  glm::vec2 p;
  if (nuvek == nullptr || !m_renderer.eventPointer(p)) return;
  if (e.type == SDL_MOUSEMOTION) {
    nuvek->MovePointer(p.x);
  } else if (e.button.button != SDL_BUTTON_LEFT) {
    return;
  } else if (e.type == SDL_MOUSEBUTTONUP) {
    nuvek->ReleasePointer();
  } else if (m_windows.showConsole && !ImGuiIsModalOpen()) {
    const bool shift = m_renderer.isKeyPressed(SDLK_LSHIFT) || m_renderer.isKeyPressed(SDLK_RSHIFT);
    nuvek->PressPointer(p.x, p.y, e.button.clicks, shift);
  } else {
    nuvek->ReleasePointer();
  }
}

void NuvekView::KeyEvent(SDL_Event& e) {
  const SDL_Keycode key = e.key.keysym.sym;
  const bool ctrl = m_renderer.isKeyPressed(SDLK_LCTRL) || m_renderer.isKeyPressed(SDLK_RCTRL);
  const bool shift = m_renderer.isKeyPressed(SDLK_LSHIFT) || m_renderer.isKeyPressed(SDLK_RSHIFT) ||
                     (e.key.keysym.mod & KMOD_SHIFT) != 0;
  // Where Shift+Backspace stops the run, it does so whatever is open.
  const bool stop = StopKeyStops() && key == SDLK_BACKSPACE && shift;
  if (ImGuiIsModalOpen() && key != SDLK_F8 && !stop) {
    FTRANiobell();
    return;
  }
  if (e.type != SDL_KEYDOWN) return;
  FunctionKeyPress(key, ctrl, shift);
}

// ---------------------------------------------------------------------------
// Mouse
// ---------------------------------------------------------------------------

// The model point under a pixel of the window (the pointer's last, for
// PointerWorld): turned from the pixel in double precision and rounded to
// the pixel's decimal step, so that what the tools place holds the numbers
// a person would type. Without a camera or a window of some size, the
// point of the last mouse event.
glm::dvec2 NuvekView::WorldAt(glm::vec2 pixel) const {
  const glm::ivec2 size = m_canvas.windowSize;
  if (!m_canvas.camera || size.x <= 0 || size.y <= 0) return m_canvas.lastMouseWorld;
  const double height = size.y;
  const sre::FPS_Camera& camera = *m_canvas.camera;
  const glm::dvec3 p = camera.screenPointToWorld(glm::dvec2(pixel.x, height - pixel.y), size);
  const double step = (camera.screenPointToWorld(glm::dvec2(0.0, height), size).y -
                       camera.screenPointToWorld(glm::dvec2(0.0, 0.0), size).y) / height;
  return {RoundToPixel(p.x, step), RoundToPixel(p.y, step)};
}

glm::dvec2 NuvekView::PointerWorld() const { return WorldAt(m_canvas.lastMousePixel); }

// The left button makes the gesture (gui/tools/Gesture.h): its press, its
// moves, its release, whatever keys are held meanwhile; the right button
// and the wheel are the current tool's and the camera's as they come.
void NuvekView::MouseEvent(SDL_Event& e) {
  // A window of no size shows no map to point at.
  if (!m_canvas.camera || m_canvas.windowSize.x <= 0 || m_canvas.windowSize.y <= 0) return;
  if (e.type == SDL_MOUSEMOTION) m_canvas.lastMousePixel = glm::vec2(e.motion.x, e.motion.y);
  if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)
    m_canvas.lastMousePixel = glm::vec2(e.button.x, e.button.y);
  const glm::dvec2 p = PointerWorld();
  const bool button = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP;
  // A press the door kept carries the Ctrl held as it came.
  const bool ctrl = m_renderer.isKeyPressed(SDLK_LCTRL) || m_renderer.isKeyPressed(SDLK_RCTRL) ||
                    (e.type == SDL_MOUSEBUTTONDOWN && e.button.padding1 == Intake_c::kCtrlHeld);
  const bool left = button && e.button.button == SDL_BUTTON_LEFT;
  const bool right = button && e.button.button == SDL_BUTTON_RIGHT;
  Toolkit_c* kit = m_modes.currentToolkit;
  const bool tool = kit != nullptr && kit->CurTool() != nullptr;
  if (e.type != SDL_MOUSEWHEEL) m_settings.contextMenuAllowed = !ctrl && !tool;
  if (e.type == SDL_MOUSEWHEEL) m_canvas.camera->zoom(ZoomAmount(static_cast<float>(e.wheel.y)));
  else if (e.type == SDL_MOUSEMOTION) m_gesture.Move(p.x, p.y, ctrl);
  else if (left && e.type == SDL_MOUSEBUTTONDOWN) m_gesture.Press(p.x, p.y, ctrl);
  else if (left) m_gesture.Release(p.x, p.y);
  else if (right && tool && !ctrl && e.type == SDL_MOUSEBUTTONDOWN) kit->RightMouseDown(p.x, p.y);
  else if (right && tool && !ctrl) kit->RightMouseUp(p.x, p.y);
  m_canvas.lastMouseWorld = PointerWorld();
}

void NuvekView::WindowEvent(const SDL_Event& e) {
  if (e.type != SDL_WINDOWEVENT) return;
  if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) m_gesture.Interrupt(GestureEvent::FocusLost);
  if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) m_gesture.Interrupt(GestureEvent::Minimised);
}

}  // namespace aem
