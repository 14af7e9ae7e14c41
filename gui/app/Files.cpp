// The view's model files: the file browser the Project menu opens, the
// pending file action that the next frame carries out, reading a model file
// as engine commands, and saving the model with the overwrite question.
#include <filesystem>
#include <string>
#include <system_error>

#include "gui/NuvekConsole.h"
#include "gui/NuvekView.h"
#include "gui/app/FileBrowser.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Misc.h"
#include "gui/model/ModelFile.h"

namespace aem {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxPath = 256;

void ErrorBox(const std::string& text) { UserMessage(text, "Error", false, true, true); }

}  // namespace

void NuvekView::OpenFileBrowser(std::string_view title, int kind) {
  if (!m_files.openBrowser) m_files.openBrowser = std::make_unique<FileBrowser_c>(false);
  if (!m_files.saveBrowser) m_files.saveBrowser = std::make_unique<FileBrowser_c>(true);
  m_files.fileBrowser = kind == 1 ? m_files.saveBrowser.get() : m_files.openBrowser.get();
  if (kind == 5) m_files.fileBrowser->SetTypeFilters({".png", ".PNG"});
  else m_files.fileBrowser->SetTypeFilters({".dat", ".DAT", ".*"});
  m_files.fileBrowser->ClearSelected();
  m_files.fileBrowser->ClearStatus();
  m_files.fileBrowser->Refresh();
  m_files.fileBrowser->Open();
  m_files.fileBrowser->SetTitle(std::string(title));
  // The engine's SWITCH prefix of the kind is the start folder; without
  // one the browser stays where it was (the working folder at first).
  int codes[300] = {};
  int length = 0;
  const int prefixKind = EnginePrefixKind(kind);
  FTRANiogetprefix(codes, &prefixKind, &length);
  const std::string prefix = EngineStringToString(codes, length);
  if (!prefix.empty()) m_files.fileBrowser->SetPwd(prefix);
  else if (m_files.fileBrowser->Pwd().empty()) m_files.fileBrowser->SetPwd(fs::path());
}

void NuvekView::ShowFileBrowser() {
  if (m_files.fileBrowser == nullptr) return;
  m_files.fileBrowser->Display();
  if (!m_files.fileBrowser->HasSelected()) return;
  m_files.filePath = GetSelectedFilePath().string();
  m_files.fileAction = m_files.fileDialogAction;
  if (m_files.filePath.empty()) m_files.fileAction = 4;
  m_files.fileDialogAction = 4;
  m_files.fileBrowser->ClearSelected();
}

fs::path NuvekView::GetSelectedFilePath() {
  fs::path path = m_files.fileBrowser->Pwd();
  if (!m_files.fileBrowser->SelectedName().empty()) path /= m_files.fileBrowser->SelectedName();
  if (path.string().size() <= kMaxPath) return path;
  ErrorBox("The number of characters in the path plus file name exceeds " + std::to_string(kMaxPath) +
           " and cannot be read.\n");
  return {};
}

void NuvekView::DoFileAction() {
  // A frame drawn while the engine waits for a line (a module that keeps it
  // until its data are mended) leaves the action for a top-level frame.
  if (m_files.fileAction == 4 || InsideEngine()) return;
  const int action = m_files.fileAction;
  m_files.fileAction = 4;
  switch (action) {
    case 0: OpenModelFile(m_files.filePath); break;
    case 1: SaveModelFile(m_files.filePath, false); break;
    case 2: SaveModelFile(m_files.filePath, true); break;
    case 3: {
      std::string error;
      if (LoadBasemap(m_files.filePath, error)) m_basemap.show = true;
      else ErrorBox(error);
      break;
    }
    default: break;
  }
  m_files.fileAction = 4;
}

void NuvekView::OpenModelFile(const fs::path& path) {
  EndGestureBeforeEngine(GestureEvent::FileOpened);
  // A model file gives its wells' strengths under factor 1 unless its well
  // blocks name another, whatever factor was typed or left by another file.
  FTRANwlunitfactor();
  nuvek->LoadFileIntoNUVEK(path);
  // A file read with errors becomes the current file, but a later Save asks
  // before it replaces the file with the model as far as it was read.
  m_files.openedWithErrors = nuvek->FileErrorCount() > 0;
  SetTitleFileName(path.string());
}

bool NuvekView::SaveModelFile(const std::string& path, bool selectedOnly) {
  std::error_code ec;
  const bool exists = fs::exists(path, ec);
  const bool overwriteSwitch = (FTRANiogetoverwrite() & 1) != 0;
  const bool readWithErrors = m_files.openedWithErrors && path == m_files.fileName;
  std::string question;
  if (exists && readWithErrors)
    question = "The file '" + path + "' was read with errors: saving replaces it with the model as far as " +
               "it was read. Would you like to overwrite it?";
  else if (exists && !overwriteSwitch)
    question = m_settings.testing ? "The file already exists. Would you like to overwrite it?"
                         : "The file '" + path + "' already exists. Would you like to overwrite it?";
  if (!question.empty() && AskUserQuestion(question, "Overwrite File?") != 0) return false;
  return WriteModelTo(path, selectedOnly);
}

bool NuvekView::WriteModelTo(const std::string& path, bool selectedOnly) {
  // The file holds no shape the engine was not asked about.
  m_gesture.Interrupt(GestureEvent::Saved);
  ArrayContainer_c* container = TheArrayContainer();
  const ModelFileResult result = selectedOnly ? container->WriteSelectedModel(path) : container->WriteModel(path);
  if (!result.written) return false;
  for (const std::string& line : result.lines) nuvek->AddLine(line);
  nuvek->ScrollToBottom();
  m_files.openedWithErrors = false;
  SetTitleFileName(path);
  return true;
}

void NuvekView::SaveCurrentModel() {
  if (m_files.fileName[0] == '\0') {
    OpenFileBrowser("Save", 1);
    m_files.fileDialogAction = 1;
    return;
  }
  // Saved without a question, unless the file was read with errors: then
  // the question comes on the next frame, where it can wait.
  if (m_files.openedWithErrors) {
    m_files.filePath = m_files.fileName;
    m_files.fileAction = 1;
    return;
  }
  WriteModelTo(m_files.fileName, false);
}

}  // namespace aem
