// The properties dialogs of the model objects by type code. The view holds
// the table and lends it through ShellView_c; the shell's dialogs are
// registered into it when the view is set up.
#pragma once

namespace aem {

class AEMObject_c;

// The properties dialog of a type code: drawn every frame while the
// object's dialog is open. Without a dialog an object is never queued.
using PropertiesDialogFn = void (*)(AEMObject_c& object);

class PropertiesDialogTable {
 public:
  // A code outside the table is ignored; a null dialog removes one.
  void Register(int typeCode, PropertiesDialogFn dialog);
  // Null for a code without a dialog or outside the table.
  PropertiesDialogFn Find(int typeCode) const;

 private:
  // The type codes run from 1 to 37.
  static constexpr int kTypeCodes = 64;
  PropertiesDialogFn m_dialogs[kTypeCodes] = {};
};

// The registered view's table: a dialog registered without a view is
// dropped, and without a view no type has a dialog.
void RegisterPropertiesDialog(int typeCode, PropertiesDialogFn dialog);
PropertiesDialogFn FindPropertiesDialog(int typeCode);

}  // namespace aem
