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
#include "gui/model/ShellSettings.h"
#include "gui/tools/Toolkit.h"
#include "sre/Camera.hpp"
#include "sre/Framebuffer.hpp"
#include "sre/ImGuiCompat.hpp"
#include "sre/RenderPass.hpp"

namespace aem {

void NuvekView::PrepareMultisampleTarget() {
  if (!(m_windowSizeChanged || !m_multisampleFramebuffer)) return;
  m_multisampleFramebuffer.reset();
  if (m_multisampleTexture != 0) glDeleteTextures(1, &m_multisampleTexture);
  glEnable(GL_MULTISAMPLE);
  glGenTextures(1, &m_multisampleTexture);
  glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, m_multisampleTexture);
  glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, m_multisampleSamples, GL_SRGB8, m_windowSize.x, m_windowSize.y,
                          GL_TRUE);
  glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
  m_multisampleFramebuffer = sre::Framebuffer::create()
                                 .withMultisampledColorTexture(m_multisampleTexture, m_windowSize.x, m_windowSize.y)
                                 .withName("Multisample Texture")
                                 .build();
}

void NuvekView::BlitMultisampleTarget() {
  if (!m_smoothLines) {
    m_skipBlitOnce = false;
    return;
  }
  if (m_skipBlitOnce) {
    m_skipBlitOnce = false;
    return;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_multisampleFramebuffer->getFrameBufferObjectId());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, m_windowSize.x, m_windowSize.y, 0, 0, m_windowSize.x, m_windowSize.y, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void NuvekView::ShowWindows() {
  if (m_showMainMenuBar) ShowMainMenuBar();
  ShowContextMenu();
  if (m_currentToolkit != nullptr) m_currentToolkit->ShowToolDialog();
  if (m_showInputTools) m_inputToolkit->Show(&m_showInputTools);
  if (m_showResultsTools) m_resultsToolkit->Show(&m_showResultsTools);
  nuvek->Show("Command Console", &m_showConsole);
  ShowShortcuts();
  ShowShellWindows();
  ShowMessages();
  // The properties dialogs wait while a message or question is to be shown.
  if (!MessagesPending()) m_dialogs.ShowTopDialog();
  if (m_testing && m_showImGuiDemo) ImGui::ShowDemoWindow(&m_showImGuiDemo);
}

void NuvekView::EndOfPlayback() {
  if (!(m_playEvents && !m_renderer.playingEvents() && m_eventsStarted)) return;
  m_playEvents = false;
  SetTitle("NUVEK");
  if (m_exitDialogShown || m_exitRequested || m_exitConfirmed || m_hidden) return;
  const char* text = m_renderer.playingEventsAborted() ? "Event playback aborted due to mouse movement by user"
                                                       : "Event playback is complete";
  ShowUserMessage(text, "Information", true, true, true, nullptr);
}

void NuvekView::FrameRender() {
  if (m_smoothLines) PrepareMultisampleTarget();
  GraphicsWindow* window = TheGraphicsWindow();
  float background[4];
  window->BackgroundColor(background);
  sre::RenderPass pass =
      sre::RenderPass::create()
          .withName("Frame")
          .withCamera(*m_camera)
          .withClearColor(true, sre::Color(background[0], background[1], background[2], background[3]))
          .withFramebuffer(m_smoothLines ? m_multisampleFramebuffer : nullptr)
          .withGUI(true)
          .build();
  // Until the pass is finished no nested sub-loop may start: a message or
  // question queued while drawing waits for a later frame.
  window->PutHoldFlag(true);
  DrawBasemap(pass);
  AutomaticPlot();
  window->Render(pass);
  const ImGuiIO& io = ImGui::GetIO();
  if (!io.WantCaptureMouse && (ImGui::IsMouseClicked(ImGuiMouseButton_Right) || ImGui::IsMouseClicked(ImGuiMouseButton_Middle)))
    ImGui::SetWindowFocus(nullptr);
  ShowWindows();
  EndOfPlayback();
  if (m_showEventRecorderError) {
    ShowUserMessage(m_errorText, "Error", false, true, true, nullptr);
    m_showEventRecorderError = false;
  }
  pass.finish();
  window->PutRenderPass(nullptr);
  window->PutHoldFlag(false);
  BlitMultisampleTarget();
  NoteFrameDrawn();
  if (m_captureRequested) {
    m_captureRequested = false;
    m_renderer.captureFrame(&pass, true);
    nuvek->AddLine("CAPTURED IMAGE #" + std::to_string(m_renderer.numCapturedImages()));
  }
  m_escapePressed = false;
}

// A new grid is contoured once, when the settings ask for it; a mark raised
// by the engine's contouring of a grid already contoured is only taken.
void NuvekView::AutomaticPlot() {
  if (!(g_autoPlotAfterGrid && m_gridRedraw)) return;
  m_gridRedraw = false;
  if (!m_gridUncontoured) return;
  if ((FTRANplgetauto() & 1) != 0) TheGraphicsWindow()->ClearDrawing(true);
  PlotContoursQuietly();
  m_gridUncontoured = false;
}

// ---------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------

void NuvekView::FunctionKey(int number, bool shift) {
  switch (number) {
    case 1: SetInputMode(); break;
    case 2: SetResultsMode(); break;
    case 3: m_showLayerDialog = !m_showLayerDialog; break;
    case 5: m_showConsole = !m_showConsole; break;
    case 6:
      if (shift) m_showImGuiDemo = !m_showImGuiDemo;
      else m_showShortcuts = !m_showShortcuts;
      break;
    case 7:
      if (shift) m_showMainMenuBar = !m_showMainMenuBar;
      else ToggleBasemap();
      break;
    case 8: m_captureRequested = true; break;
    case 12:
      m_showInputTools = m_showResultsTools = m_showConsole = m_showImGuiDemo = m_showShortcuts = false;
      m_showLayerDialog = m_showSolveDialog = m_showGridDialog = m_showPlotDialog = false;
      if (shift) m_showMainMenuBar = false;
      break;
    default: break;
  }
}

void NuvekView::ShiftBackspace() {
  if (!(m_hidden || m_recordEvents)) {
    std::cout << "Logged attempt to stop program -- blocked to allow debugging" << std::endl;
    nuvek->AddLine("Logged attempt to stop program -- blocked to allow debugging");
    return;
  }
  nuvek->AddLine("Stopping program with Backpace + Shift");
  std::cout << "Stopping program with Backpace + Shift" << std::endl;
  if (m_renderer.isRunning()) {
    m_renderer.drawFrame();
    m_renderer.drawFrame();
  }
  nuvek->SetEntry(NuvekEntry::ReturnPath);
  m_confirmExit = false;
  m_exitRequested = true;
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
    m_escapePressed = true;
    return;
  }
  if (!ctrl || !m_camera) return;
  const float step = m_camera->getSpeed() / 5.0f;
  switch (key) {
    case SDLK_LEFT: m_camera->move(step, sre::FPS_Camera::Direction::Left); break;
    case SDLK_RIGHT: m_camera->move(step, sre::FPS_Camera::Direction::Right); break;
    case SDLK_UP: m_camera->move(step, sre::FPS_Camera::Direction::Up); break;
    case SDLK_DOWN: m_camera->move(step, sre::FPS_Camera::Direction::Down); break;
    case SDLK_EQUALS: m_camera->zoom(ZoomAmount(-1.0f)); break;
    case SDLK_MINUS: m_camera->zoom(ZoomAmount(1.0f)); break;
    default: break;
  }
}

void NuvekView::KeyEvent(SDL_Event& e) {
  const SDL_Keycode key = e.key.keysym.sym;
  const bool ctrl = m_renderer.isKeyPressed(SDLK_LCTRL) || m_renderer.isKeyPressed(SDLK_RCTRL);
  const bool shift = m_renderer.isKeyPressed(SDLK_LSHIFT) || m_renderer.isKeyPressed(SDLK_RSHIFT);
  // A hidden run has no one to answer a dialog that waits for its user:
  // Shift+Backspace stops it whatever is open.
  const bool hiddenStop = m_hidden && key == SDLK_BACKSPACE && shift;
  if (ImGuiIsModalOpen() && key != SDLK_F8 && !hiddenStop) {
    FTRANiobell();
    return;
  }
  if (e.type != SDL_KEYDOWN) return;
  FunctionKeyPress(key, ctrl, shift);
}

// ---------------------------------------------------------------------------
// Mouse
// ---------------------------------------------------------------------------

void NuvekView::MouseEvent(SDL_Event& e) {
  // A window of no size shows no map to point at.
  if (!m_camera || m_windowSize.x <= 0 || m_windowSize.y <= 0) return;
  const float height = static_cast<float>(m_windowSize.y);
  if (e.type == SDL_MOUSEMOTION) m_lastMousePixel = glm::vec2(e.motion.x, e.motion.y);
  if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) m_lastMousePixel = glm::vec2(e.button.x, e.button.y);
  auto world = [&] {
    const glm::vec3 p = m_camera->screenPointToRay(glm::vec2(m_lastMousePixel.x, height - m_lastMousePixel.y),
                                                   m_windowSize)[0];
    return glm::vec2(p.x, p.y);
  };
  const glm::vec2 p = world();
  const bool ctrl = m_renderer.isKeyPressed(SDLK_LCTRL) || m_renderer.isKeyPressed(SDLK_RCTRL);
  const bool left = e.type != SDL_MOUSEWHEEL && e.type != SDL_MOUSEMOTION && e.button.button == SDL_BUTTON_LEFT;
  const bool right = e.type != SDL_MOUSEWHEEL && e.type != SDL_MOUSEMOTION && e.button.button == SDL_BUTTON_RIGHT;
  if (e.type == SDL_MOUSEWHEEL) {
    m_camera->zoom(ZoomAmount(static_cast<float>(e.wheel.y)));
  } else if (ctrl) {
    m_contextMenuAllowed = false;
    if (e.type == SDL_MOUSEBUTTONDOWN && left) m_renderer.Begin(sre::SDLRenderer::Cursor::SizeAll);
    if (e.type == SDL_MOUSEBUTTONUP && left) m_renderer.End(sre::SDLRenderer::Cursor::SizeAll);
    if (e.type == SDL_MOUSEMOTION && (e.motion.state & SDL_BUTTON_LMASK) != 0)
      m_camera->move(glm::vec3(m_lastMouseWorld.x - p.x, m_lastMouseWorld.y - p.y, 0.0f));
  } else if (m_currentToolkit == nullptr || m_currentToolkit->CurTool() == nullptr) {
    m_contextMenuAllowed = true;
  } else {
    m_contextMenuAllowed = false;
    Toolkit_c& kit = *m_currentToolkit;
    if (e.type == SDL_MOUSEBUTTONDOWN && left) kit.MouseDown(p.x, p.y);
    else if (e.type == SDL_MOUSEBUTTONDOWN && right) kit.RightMouseDown(p.x, p.y);
    else if (e.type == SDL_MOUSEBUTTONUP && left) kit.MouseUp(p.x, p.y);
    else if (e.type == SDL_MOUSEBUTTONUP && right) kit.RightMouseUp(p.x, p.y);
    else if (e.type == SDL_MOUSEMOTION) kit.MouseMoved(p.x, p.y, (e.motion.state & SDL_BUTTON_LMASK) != 0);
  }
  m_lastMouseWorld = world();
}

}  // namespace aem
