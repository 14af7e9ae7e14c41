// The file browser: a modal window of the user interface over the file
// system. It lists the folders and the files of its current folder that
// pass its type filter, moves between folders (the drive list is "/"),
// offers a typed new file name in its save form, and reports a selection
// that its owner takes and clears.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace aem {

class FileBrowser_c {
 public:
  // saveForm: a new file name may be typed.
  explicit FileBrowser_c(bool saveForm) : m_saveForm(saveForm) {}

  void SetTitle(std::string title) { m_title = std::move(title); }
  const std::string& Title() const { return m_title; }
  bool SaveForm() const { return m_saveForm; }
  // Type filters such as ".dat"; ".*" passes every file. The first is the
  // one in use.
  void SetTypeFilters(std::vector<std::string> filters);
  const std::vector<std::string>& TypeFilters() const { return m_filters; }
  void SetFilter(int index);
  // Changes into the folder; a folder that cannot be listed leaves the
  // current one (an empty path is the working folder).
  void SetPwd(const std::filesystem::path& folder);
  const std::filesystem::path& Pwd() const { return m_pwd; }
  void Refresh();
  void Open() { m_open = true; m_openPopup = true; }
  void Close() { m_open = false; }
  bool IsOpened() const { return m_open; }

  // The listing: ".." first (unless at the root), the folders, then the
  // files that pass the filter, each group by name.
  struct Entry {
    std::string name;
    bool folder;
  };
  const std::vector<Entry>& Entries() const { return m_entries; }

  // What the user does: click an entry (a folder is entered on a second
  // click, a file becomes the chosen name), type a name, confirm, cancel.
  void Click(const std::string& name);
  void TypeName(const std::string& name) { m_typed = name; }
  const std::string& TypedName() const { return m_typed; }
  // Confirms the chosen or typed name; false (with the status text) when
  // there is none or, in the open form, the file does not exist. In the
  // save form a name without an extension takes the shown filter's (none
  // for ".*").
  bool Confirm();
  void Cancel() { m_open = false; }

  bool HasSelected() const { return m_hasSelected; }
  // The chosen file's name (empty when the folder itself was chosen).
  const std::string& SelectedName() const { return m_selected; }
  void ClearSelected() {
    m_hasSelected = false;
    m_selected.clear();
  }
  const std::string& Status() const { return m_status; }
  void ClearStatus() { m_status.clear(); }

  // Draws the modal while it is open.
  void Display();

 private:
  bool Passes(const std::filesystem::path& file) const;
  void DrawListing();
  void DrawNameAndButtons();

  bool m_saveForm;
  std::string m_title;
  std::vector<std::string> m_filters;
  int m_filter = 0;
  std::filesystem::path m_pwd;
  std::vector<Entry> m_entries;
  std::string m_typed;
  std::string m_clicked;
  std::string m_selected;
  std::string m_status;
  bool m_hasSelected = false;
  bool m_open = false;
  bool m_openPopup = false;
};

}  // namespace aem
