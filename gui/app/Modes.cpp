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

bool NuvekView::IsInputMode() const { return m_currentToolkit != nullptr && m_currentToolkit->IsNamed("Input"); }
bool NuvekView::IsResultsMode() const { return m_currentToolkit != nullptr && m_currentToolkit->IsNamed("Result"); }

void NuvekView::SetTitle(std::string_view title) {
  m_title = std::string(title);
  m_renderer.setWindowTitle(m_title);
}

void NuvekView::SetInputMode() {
  if (nuvek != nullptr && (nuvek->InSection() || nuvek->SectionInput())) {
    ShowUserMessage("Cannot toggle to Input Mode while in Section Mode.", "Error", false, true, true, nullptr);
    return;
  }
  if (IsResultsMode()) ToInputMode();
  m_showResultsTools = false;
  Toggle(&m_showInputTools);
}

void NuvekView::SetResultsMode() {
  if (IsInputMode()) ToResultsMode();
  m_showInputTools = false;
  Toggle(&m_showResultsTools);
}

void NuvekView::ShowResultsAfterSolve() {
  if (!IsInputMode()) return;
  ToResultsMode();
  m_showInputTools = false;
  m_showResultsTools = true;
}

// The switch from one toolkit to the other: the one left loses its current
// tool; the background, the title, the basemap's visibility (when it hides
// automatically) and the results activity follow the mode.
void NuvekView::SwitchMode(bool toResults) {
  BeginModelUpdate();
  Toolkit_c* from = toResults ? m_inputToolkit : m_resultsToolkit;
  if (m_currentToolkit == from && from != nullptr) {
    from->ClearCurTool();
    m_currentToolkit = toResults ? m_resultsToolkit : m_inputToolkit;
    GraphicsWindow* window = TheGraphicsWindow();
    window->PutBackground(toResults ? 0 : 3);
    SetTitle(FormatTitle(toResults ? kResultsMode : kInputMode,
                         m_fileName[0] != '\0' ? FileNamePart(m_fileName) : "New File"));
    if (m_basemapLoaded && m_autoHideBasemap) m_showBasemap = !toResults;
    // Going to Results Mode always shows the results; going back hides them
    // only when asked to.
    if (toResults || m_autoToggleResultsActivity) {
      window->PutDrawFlag(toResults);
      window->PutDrawFlag2(toResults);
    }
  }
  EndModelUpdate();
}

void NuvekView::ToInputMode() { SwitchMode(false); }
void NuvekView::ToResultsMode() { SwitchMode(true); }

void NuvekView::SetTitleFileName(std::string_view path) {
  const std::size_t n = path.size() < sizeof m_fileName - 1 ? path.size() : sizeof m_fileName - 1;
  std::memcpy(m_fileName, path.data(), n);
  m_fileName[n] = '\0';
  SetTitle(FormatTitle(IsResultsMode() ? kResultsMode : kInputMode, FileNamePart(m_fileName)));
}

}  // namespace aem
