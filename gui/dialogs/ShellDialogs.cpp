// The program's list of the model objects' properties dialogs, filled by
// the families' registration objects.
#include "gui/dialogs/ShellDialogs.h"

namespace aem {

namespace {

// Filled while the families' registration objects are constructed, in no
// particular order: the rows are registered by type code and the
// recentring and reset functions are independent of each other.
ShellDialogList& List() {
  static ShellDialogList list;
  return list;
}

}  // namespace

ShellDialogRegistration::ShellDialogRegistration(std::initializer_list<DialogRow> rows, void (*recentre)(),
                                                 void (*reset)()) {
  List().rows.insert(List().rows.end(), rows.begin(), rows.end());
  if (recentre != nullptr) List().recentre.push_back(recentre);
  if (reset != nullptr) List().reset.push_back(reset);
}

const ShellDialogList& RegisteredShellDialogs() { return List(); }

PropertiesDialogFn FindShellDialog(int typeCode) {
  for (const DialogRow& row : List().rows)
    if (Code(row.type) == typeCode) return row.dialog;
  return nullptr;
}

void RecentreShellDialogs() {
  for (auto recentre : List().recentre) recentre();
}

void ResetShellDialogs() {
  for (auto reset : List().reset) reset();
}

}  // namespace aem
