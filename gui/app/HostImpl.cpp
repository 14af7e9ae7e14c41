// The view as the host of the tools and dialogs: each request goes to the
// part of the view that owns it (the container, the command queue, the
// console, the questions, the camera, the toolkits, the settings).
#include <string>
#include <string_view>
#include <vector>

#include "gui/GraphicsWindow.h"
#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "gui/dialogs/DialogState.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/NuvekValues.h"
#include "gui/tools/Toolkit.h"

namespace aem {

// Thin calls that let tools and dialogs act on the view without knowing its parts. The window,
// console and current toolkit may be absent, so each is tested before use; a missing one yields a
// neutral value or no action. The grid choice lives in m_dialogsState.grid.choice: Grid hands out
// a copy, and the Put methods change the stored one.
ArrayContainer_c* NuvekView::Container() { return m_container.get(); }

// At 0.5 model units per pixel, n = 6 gives 3.0; with no window the distance is 0.0.
double NuvekView::PixelDistance(int n) const { return m_window != nullptr ? n * m_window->UnitsPerPixel() : 0.0; }

float NuvekView::ScaleFactor() const { return m_window != nullptr ? m_window->ScaleFactor() : 1.0f; }

void NuvekView::NoteLayerChanged() { LayerChanged(); }

void NuvekView::QueueCommand(std::string_view command) { StoreNUVEKCommand(command); }

void NuvekView::RunTrace(std::string_view command) {
  if (Console() != nullptr) Console()->RunTraceCommand(command);
}

void NuvekView::RepeatTrace() {
  if (Console() != nullptr) Console()->RepeatTraceCommand();
}

bool NuvekView::SectionInputMode() const { return Console() != nullptr && Console()->SectionInput(); }

void NuvekView::ReturnToTrace() {
  if (Console() != nullptr) Console()->EnterTrace();
}

void NuvekView::PrintLine(std::string_view text) {
  // Without a console the text goes to the base class's PrintLine, so the line is not simply
  // dropped as the other console requests are.
  if (Console() != nullptr) Console()->AddLine(text);
  else Host_c::PrintLine(text);
}

void NuvekView::ScrollConsoleToEnd() {
  if (Console() != nullptr) Console()->ScrollToBottom();
}

void NuvekView::HideErrorLines(bool hide) {
  if (Console() != nullptr) Console()->SetHideErrorLines(hide);
}

void NuvekView::ClearErrorLines() {
  if (Console() != nullptr) Console()->ClearErrorLines();
}

std::vector<std::string> NuvekView::ErrorLines() const {
  return Console() != nullptr ? Console()->ErrorLines() : std::vector<std::string>{};
}

bool NuvekView::ConsoleFocused() const { return Console() != nullptr && Console()->Focused(); }

void NuvekView::PanView(double x, double y) { PanCamera(x, y); }
void NuvekView::ZoomView(int steps) { ZoomCamera(steps); }

void NuvekView::ShowMoveCursor(bool on) {
  // Both branches name the same cursor, so a call with false ends what a call with true began.
  if (on) Renderer().Begin(sre::SDLRenderer::Cursor::SizeAll);
  else Renderer().End(sre::SDLRenderer::Cursor::SizeAll);
}

bool NuvekView::DrawOneFrame() {
  // False tells the caller that no frame was drawn because the renderer has stopped, so a loop
  // that waits on frames can end.
  if (!Renderer().isRunning()) return false;
  Renderer().drawFrame();
  return true;
}

void NuvekView::EndCurrentTool() {
  if (CurrentToolkit() != nullptr) CurrentToolkit()->ClearCurTool();
}

void NuvekView::EnterResultsAfterSolve() { ShowResultsAfterSolve(); }

GridChoice NuvekView::Grid() const { return m_dialogsState.grid.choice; }
void NuvekView::PutGrid(const GridChoice& grid) { m_dialogsState.grid.choice = grid; }
void NuvekView::PutGridKindIndex(int index) { m_dialogsState.grid.choice.kindIndex = index; }

void NuvekView::PutGridLayer(int layer, int boundary) {
  // The reference makes both writes land in the stored choice; its kindIndex stays as it was.
  GridChoice& grid = m_dialogsState.grid.choice;
  grid.layer = layer;
  grid.boundary = boundary;
}

bool NuvekView::TakeEscape() {
  // Taking the press clears it, so the first caller to ask gets true and later ones get false
  // until Escape is pressed again.
  if (!EscapePressed()) return false;
  PutEscapePressed(false);
  return true;
}

float NuvekView::ToolTipDelaySeconds() const { return ToolTipDelay(); }
bool NuvekView::MenuBarShown() const { return ShowsMainMenuBar(); }

}  // namespace aem
