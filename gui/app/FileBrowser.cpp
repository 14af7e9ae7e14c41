// The file browser's listing, choices and modal window.
#include "gui/app/FileBrowser.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <system_error>

#include "gui/ui/ImGuiUtil.h"

namespace aem {

namespace fs = std::filesystem;

void FileBrowser_c::SetTypeFilters(std::vector<std::string> filters) {
  m_filters = std::move(filters);
  // The index goes back to 0 because Passes and the combo box index the list with m_filter
  // unchecked, and an old index could lie past the end of a shorter list. The listing keeps the
  // old filter's files until the next Refresh.
  m_filter = 0;
}

void FileBrowser_c::SetFilter(int index) {
  // An index out of range leaves the filter as it was.
  if (index >= 0 && index < static_cast<int>(m_filters.size())) m_filter = index;
  Refresh();
}

void FileBrowser_c::SetPwd(const fs::path& folder) {
  std::error_code ec;
  fs::path target = folder.empty() ? fs::current_path(ec) : fs::absolute(folder, ec);
  if (ec) return;
  target = target.lexically_normal();
  // A trailing slash leaves an empty last element: "/data/run/" becomes "/data/run". Otherwise the
  // parent of "/data/run/" would be "/data/run" again, and ".." would not go up.
  if (target.has_filename() == false && target != target.root_path()) target = target.parent_path();
  if (!fs::is_directory(target, ec)) return;
  // A folder may exist and still refuse to be read, so it is opened once before any member
  // changes.
  fs::directory_iterator probe(target, ec);
  if (ec) return;
  m_pwd = target;
  // Only the highlight is dropped; m_typed stays, so a name typed for saving survives a change of
  // folder.
  m_clicked.clear();
  Refresh();
}

bool FileBrowser_c::Passes(const fs::path& file) const {
  if (m_filters.empty()) return true;
  const std::string& filter = m_filters[static_cast<std::size_t>(m_filter)];
  // The comparison is exact and includes the dot, so ".dat" does not pass "A.DAT".
  return filter == ".*" || file.extension().string() == filter;
}

void FileBrowser_c::Refresh() {
  m_entries.clear();
  if (m_pwd.empty()) return;
  std::vector<Entry> folders, files;
  std::error_code ec;
  for (fs::directory_iterator it(m_pwd, ec), end; !ec && it != end; it.increment(ec)) {
    // A separate error code keeps one entry whose type can't be read from ending the loop; such an
    // entry is treated as a file.
    std::error_code typeError;
    const bool folder = it->is_directory(typeError);
    if (folder) folders.push_back({it->path().filename().string(), true});
    else if (Passes(it->path())) files.push_back({it->path().filename().string(), false});
  }
  auto byName = [](const Entry& a, const Entry& b) { return a.name < b.name; };
  std::sort(folders.begin(), folders.end(), byName);
  std::sort(files.begin(), files.end(), byName);
  if (m_pwd != m_pwd.root_path()) m_entries.push_back({"..", true});
  m_entries.insert(m_entries.end(), folders.begin(), folders.end());
  m_entries.insert(m_entries.end(), files.begin(), files.end());
}

void FileBrowser_c::Click(const std::string& name) {
  const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.name == name; });
  if (it == m_entries.end()) return;
  if (!it->folder) {
    m_clicked = name;
    m_typed = name;
    return;
  }
  SetPwd(name == ".." ? m_pwd.parent_path() : m_pwd / name);
}

// In the save form with filter ".dat", "run1" is selected as "run1.dat", while "run.1" already has
// an extension and stays. m_typed itself is not changed.
bool FileBrowser_c::Confirm() {
  std::string name = m_typed;
  // A new name typed without an extension takes the shown filter's, so that
  // the saved file is listed when it is opened again.
  if (m_saveForm && !name.empty() && !fs::path(name).has_extension() && m_filter < static_cast<int>(m_filters.size()) &&
      m_filters[static_cast<std::size_t>(m_filter)] != ".*")
    name += m_filters[static_cast<std::size_t>(m_filter)];
  if (name.empty()) {
    m_status = "No file name has been given.";
    return false;
  }
  std::error_code ec;
  if (!m_saveForm && !fs::is_regular_file(m_pwd / name, ec)) {
    m_status = "The file '" + name + "' does not exist.";
    return false;
  }
  // The owner polls HasSelected and joins this name to Pwd, so the folder must not change before
  // the selection is taken.
  m_selected = name;
  m_hasSelected = true;
  m_status.clear();
  m_open = false;
  return true;
}

void FileBrowser_c::DrawListing() {
  if (ImGui::SmallButton("/")) SetPwd("/");
  ImGui::SameLine();
  ImGui::TextUnformatted(m_pwd.string().c_str());
  // Room for the name row, the status line and the buttons; the negative child height leaves that
  // much free below the listing.
  const float reserved = ImGui::GetFrameHeightWithSpacing() * 3.0f + ImGui::GetTextLineHeightWithSpacing();
  ImGui::BeginChild("##listing", ImVec2(0.0f, -reserved), true);
  // The click is carried out after the loop, because entering a folder rebuilds m_entries while it
  // would still be iterated.
  std::string clicked;
  for (const Entry& entry : m_entries) {
    const std::string label = entry.folder ? "[" + entry.name + "]" : entry.name;
    if (ImGui::Selectable(label.c_str(), !entry.folder && entry.name == m_clicked)) clicked = entry.name;
  }
  ImGui::EndChild();
  if (!clicked.empty()) Click(clicked);
}

void FileBrowser_c::DrawNameAndButtons() {
  ImGui::PushItemWidth(ImGuiCharsWidth(28.0f));
  // In the open form the name can come only from a click in the listing; Enter confirms just as
  // the button does.
  const ImGuiInputTextFlags flags = m_saveForm ? ImGuiInputTextFlags_None : ImGuiInputTextFlags_ReadOnly;
  if (ImGui::InputText("File Name", &m_typed, flags | ImGuiInputTextFlags_EnterReturnsTrue)) Confirm();
  ImGui::PopItemWidth();
  if (!m_filters.empty()) {
    ImGui::SameLine();
    ImGui::PushItemWidth(ImGuiCharsWidth(8.0f));
    if (ImGui::BeginCombo("##filter", m_filters[static_cast<std::size_t>(m_filter)].c_str())) {
      for (int i = 0; i < static_cast<int>(m_filters.size()); ++i)
        if (ImGui::Selectable(m_filters[static_cast<std::size_t>(i)].c_str(), i == m_filter)) SetFilter(i);
      ImGui::EndCombo();
    }
    ImGui::PopItemWidth();
  }
  ImGui::TextUnformatted(m_status.c_str());
  if (ImGui::Button(m_saveForm ? "Save" : "Open")) Confirm();
  ImGui::SameLine();
  if (ImGui::Button("Cancel")) Cancel();
}

void FileBrowser_c::Display() {
  if (!m_open) return;
  const std::string name = m_title + "##filebrowser";
  // The popup is opened once per Open, under the same name that BeginPopupModal gets, since ImGui
  // matches the two by ID.
  if (m_openPopup) {
    ImGui::OpenPopup(name.c_str());
    m_openPopup = false;
  }
  const ImVec2 size = ImGuiCellsSize(44.4f, 24.6f);
  ImGui::SetNextWindowSize(ImVec2(static_cast<float>(static_cast<int>(size.x)), static_cast<float>(static_cast<int>(size.y))),
                           ImGuiCond_Appearing);
  bool open = true;
  if (!ImGui::BeginPopupModal(name.c_str(), &open)) {
    // Not drawn in some frames (the menu bar hidden): shown again with it.
    m_openPopup = true;
    return;
  }
  DrawListing();
  DrawNameAndButtons();
  // The title bar's close button clears the local flag, while Confirm and Cancel clear m_open;
  // either way the popup must be closed before EndPopup.
  if (!open) m_open = false;
  if (!m_open) ImGui::CloseCurrentPopup();
  ImGui::EndPopup();
}

}  // namespace aem
