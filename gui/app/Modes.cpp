// Input Mode and Results Mode, and the window title that names the mode and
// the model file. The mode is the current toolkit: "Input" or "Result".
#include <cstdio>
#include <cstring>
#include <string>

#include "gui/GraphicsWindow.h"
#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "gui/model/Misc.h"
#include "gui/tools/Toolkit.h"

namespace aem {

namespace {

// The file-name part of a path: what follows its last '/' or '\'.
std::string FileNamePart(std::string_view path) {
  const std::size_t cut = path.find_last_of("/\\");
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

// Titles are formatted into 400 characters and cut there.
std::string FormatTitle(const char* mode, const std::string& file) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%s -- %s", mode, file.c_str());
  return buffer;
}

constexpr char kInputMode[] = "NUVEK (Input Mode)";
constexpr char kResultsMode[] = "NUVEK (Results Mode)";

}  // namespace

bool NuvekView::IsInputMode() const {
  return m_modes.currentToolkit != nullptr && m_modes.currentToolkit->IsNamed("Input");
}
bool NuvekView::IsResultsMode() const {
  return m_modes.currentToolkit != nullptr && m_modes.currentToolkit->IsNamed("Result");
}

void NuvekView::SetTitle(std::string_view title) {
  m_files.title = std::string(title);
  m_renderer.setWindowTitle(m_files.title);
}

void NuvekView::SetInputMode() {
  if (nuvek != nullptr && (nuvek->InSection() || nuvek->SectionInput())) {
    ShowUserMessage("Cannot toggle to Input Mode while in Section Mode.", "Error", false, true, true, nullptr);
    return;
  }
  if (IsResultsMode()) ToInputMode();
  m_modes.showResultsTools = false;
  Toggle(&m_modes.showInputTools);
}

void NuvekView::SetResultsMode() {
  if (IsInputMode()) ToResultsMode();
  m_modes.showInputTools = false;
  Toggle(&m_modes.showResultsTools);
}

void NuvekView::ShowResultsAfterSolve() {
  if (!IsInputMode()) return;
  ToResultsMode();
  m_modes.showInputTools = false;
  m_modes.showResultsTools = true;
}

// The switch from one toolkit to the other: the one left loses its current
// tool; the background, the title, the basemap's visibility (when it hides
// automatically) and the results activity follow the mode.
void NuvekView::SwitchMode(bool toResults) {
  BeginModelUpdate();
  Toolkit_c* from = toResults ? m_modes.inputToolkit : m_modes.resultsToolkit;
  if (m_modes.currentToolkit == from && from != nullptr) {
    // The toolkit changes: the gesture ends first, also the pan.
    m_gesture.Interrupt(GestureEvent::ToolChange);
    from->ClearCurTool();
    m_modes.currentToolkit = toResults ? m_modes.resultsToolkit : m_modes.inputToolkit;
    GraphicsWindow* window = TheGraphicsWindow();
    window->PutBackground(toResults ? 0 : 3);
    SetTitle(FormatTitle(toResults ? kResultsMode : kInputMode,
                         m_files.fileName[0] != '\0' ? FileNamePart(m_files.fileName) : "New File"));
    if (m_basemap.loaded && m_settings.autoHideBasemap) m_basemap.show = !toResults;
    // Going to Results Mode always shows the results; going back hides them
    // only when asked to.
    if (toResults || m_modes.autoToggleResultsActivity) {
      window->PutDrawFlag(toResults);
      window->PutDrawFlag2(toResults);
    }
  }
  EndModelUpdate();
}

void NuvekView::ToInputMode() { SwitchMode(false); }
void NuvekView::ToResultsMode() { SwitchMode(true); }

void NuvekView::SetTitleFileName(std::string_view path) {
  const std::size_t n = path.size() < sizeof m_files.fileName - 1 ? path.size() : sizeof m_files.fileName - 1;
  std::memcpy(m_files.fileName, path.data(), n);
  m_files.fileName[n] = '\0';
  SetTitle(FormatTitle(IsResultsMode() ? kResultsMode : kInputMode, FileNamePart(m_files.fileName)));
}

}  // namespace aem
