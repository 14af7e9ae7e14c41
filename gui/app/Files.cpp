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
  if (!m_openBrowser) m_openBrowser = std::make_unique<FileBrowser_c>(false);
  if (!m_saveBrowser) m_saveBrowser = std::make_unique<FileBrowser_c>(true);
  m_fileBrowser = kind == 1 ? m_saveBrowser.get() : m_openBrowser.get();
  if (kind == 5) m_fileBrowser->SetTypeFilters({".png", ".PNG"});
  else m_fileBrowser->SetTypeFilters({".dat", ".DAT", ".*"});
  m_fileBrowser->ClearSelected();
  m_fileBrowser->ClearStatus();
  m_fileBrowser->Refresh();
  m_fileBrowser->Open();
  m_fileBrowser->SetTitle(std::string(title));
  // The engine's SWITCH prefix of the kind is the start folder; without
  // one the browser stays where it was (the working folder at first).
  int codes[300] = {};
  int length = 0;
  const int prefixKind = EnginePrefixKind(kind);
  FTRANiogetprefix(codes, &prefixKind, &length);
  const std::string prefix = EngineStringToString(codes, length);
  if (!prefix.empty()) m_fileBrowser->SetPwd(prefix);
  else if (m_fileBrowser->Pwd().empty()) m_fileBrowser->SetPwd(fs::path());
}

void NuvekView::ShowFileBrowser() {
  if (m_fileBrowser == nullptr) return;
  m_fileBrowser->Display();
  if (!m_fileBrowser->HasSelected()) return;
  m_filePath = GetSelectedFilePath().string();
  m_fileAction = m_fileDialogAction;
  if (m_filePath.empty()) m_fileAction = 4;
  m_fileDialogAction = 4;
  m_fileBrowser->ClearSelected();
}

fs::path NuvekView::GetSelectedFilePath() {
  fs::path path = m_fileBrowser->Pwd();
  if (!m_fileBrowser->SelectedName().empty()) path /= m_fileBrowser->SelectedName();
  if (path.string().size() <= kMaxPath) return path;
  ErrorBox("The number of characters in the path plus file name exceeds " + std::to_string(kMaxPath) +
           " and cannot be read.\n");
  return {};
}

void NuvekView::DoFileAction() {
  // A frame drawn while the engine waits for a line (a module that keeps it
  // until its data are mended) leaves the action for a top-level frame.
  if (m_fileAction == 4 || InsideEngine()) return;
  const int action = m_fileAction;
  m_fileAction = 4;
  switch (action) {
    case 0: OpenModelFile(m_filePath); break;
    case 1: SaveModelFile(m_filePath, false); break;
    case 2: SaveModelFile(m_filePath, true); break;
    case 3: {
      std::string error;
      if (LoadBasemap(m_filePath, error)) m_showBasemap = true;
      else ErrorBox(error);
      break;
    }
    default: break;
  }
  m_fileAction = 4;
}

void NuvekView::OpenModelFile(const fs::path& path) {
  nuvek->LoadFileIntoNUVEK(path);
  // A file read with errors becomes the current file, but a later Save asks
  // before it replaces the file with the model as far as it was read.
  m_openedWithErrors = nuvek->FileErrorCount() > 0;
  SetTitleFileName(path.string());
}

bool NuvekView::SaveModelFile(const std::string& path, bool selectedOnly) {
  std::error_code ec;
  const bool exists = fs::exists(path, ec);
  const bool overwriteSwitch = (FTRANiogetoverwrite() & 1) != 0;
  const bool readWithErrors = m_openedWithErrors && path == m_fileName;
  std::string question;
  if (exists && readWithErrors)
    question = "The file '" + path + "' was read with errors: saving replaces it with the model as far as " +
               "it was read. Would you like to overwrite it?";
  else if (exists && !overwriteSwitch)
    question = m_testing ? "The file already exists. Would you like to overwrite it?"
                         : "The file '" + path + "' already exists. Would you like to overwrite it?";
  if (!question.empty() && AskUserQuestion(question, "Overwrite File?") != 0) return false;
  return WriteModelTo(path, selectedOnly);
}

bool NuvekView::WriteModelTo(const std::string& path, bool selectedOnly) {
  ArrayContainer_c* container = TheArrayContainer();
  const ModelFileResult result = selectedOnly ? container->WriteSelectedModel(path) : container->WriteModel(path);
  if (!result.written) return false;
  for (const std::string& line : result.lines) nuvek->AddLine(line);
  nuvek->ScrollToBottom();
  m_openedWithErrors = false;
  SetTitleFileName(path);
  return true;
}

void NuvekView::SaveCurrentModel() {
  if (m_fileName[0] == '\0') {
    OpenFileBrowser("Save", 1);
    m_fileDialogAction = 1;
    return;
  }
  // Saved without a question, unless the file was read with errors: then
  // the question comes on the next frame, where it can wait.
  if (m_openedWithErrors) {
    m_filePath = m_fileName;
    m_fileAction = 1;
    return;
  }
  WriteModelTo(m_fileName, false);
}

}  // namespace aem
