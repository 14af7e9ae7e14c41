// The properties dialogs' table and the registered view's use of it.
#include "gui/model/PropertiesDialogs.h"

#include "gui/model/ShellView.h"

namespace aem {

namespace {

// Stores and finds dialog functions in an array indexed directly by type code. The free functions
// ask for the current view on each call instead of keeping its table, so they follow whichever
// view is registered then.
PropertiesDialogTable* ViewTable() {
  ShellView_c* view = ShellView();
  return view != nullptr ? view->PropertiesDialogs() : nullptr;
}

}  // namespace

void PropertiesDialogTable::Register(int typeCode, PropertiesDialogFn dialog) {
  // Registering a code a second time replaces its earlier dialog.
  if (typeCode >= 0 && typeCode < kTypeCodes) m_dialogs[typeCode] = dialog;
}

PropertiesDialogFn PropertiesDialogTable::Find(int typeCode) const {
  return typeCode >= 0 && typeCode < kTypeCodes ? m_dialogs[typeCode] : nullptr;
}

void RegisterPropertiesDialog(int typeCode, PropertiesDialogFn dialog) {
  if (PropertiesDialogTable* table = ViewTable()) table->Register(typeCode, dialog);
}

PropertiesDialogFn FindPropertiesDialog(int typeCode) {
  const PropertiesDialogTable* table = ViewTable();
  return table != nullptr ? table->Find(typeCode) : nullptr;
}

}  // namespace aem
