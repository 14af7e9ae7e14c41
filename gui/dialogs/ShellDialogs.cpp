// The program's list of the model objects' properties dialogs, filled by
// the families' registration objects, and where the dialogs are placed.
#include "gui/dialogs/ShellDialogs.h"

#include "gui/model/ShellView.h"

namespace aem {

namespace {

// Filled while the families' registration objects are constructed, in no
// particular order: the rows are registered by type code.
std::vector<DialogRow>& List() {
  static std::vector<DialogRow> list;
  return list;
}

}  // namespace

bool* DialogPlacements::CentreFlag(const std::string& key, bool centredAtFirst) {
  // A dialog not shown yet starts as recentring left it, if it came first.
  return &m_centre.try_emplace(key, centredAtFirst || m_recentred).first->second;
}

void DialogPlacements::Recentre() {
  m_recentred = true;
  for (auto& [key, centre] : m_centre) centre = true;
}

bool* DialogRecord::CentreFlag(const std::string& key, bool centredAtFirst) {
  return (m_placements != nullptr ? m_placements : &m_own)->CentreFlag(key, centredAtFirst);
}

void CheckFamilyRecord(bool isFamilys) { AEM_CHECK(isFamilys); }

ShellDialogRegistration::ShellDialogRegistration(std::initializer_list<DialogRow> rows) {
  List().insert(List().end(), rows.begin(), rows.end());
}

const std::vector<DialogRow>& RegisteredShellDialogs() { return List(); }

PropertiesDialogFn FindShellDialog(int typeCode) {
  for (const DialogRow& row : List())
    if (Code(row.type) == typeCode) return row.dialog;
  return nullptr;
}

}  // namespace aem
