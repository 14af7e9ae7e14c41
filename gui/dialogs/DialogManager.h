// The dialog manager: a stack of the model objects whose properties dialogs
// are open, the most recently opened on top. The view draws the top one
// every frame; a dialog opened from inside another shows first, and the one
// below it shows again when it closes.
//
// Only an object that has a properties dialog is ever pushed, and an object
// that is deleted leaves the stack at once: nothing on the stack can hide
// the dialogs below it or outlive its object.
#pragma once

#include <array>
#include <vector>

#include "gui/dialogs/ShellDialogs.h"

namespace aem {

class AEMObject_c;
class Host_c;

class DialogManager {
 public:
  // Knows the registered families' dialogs.
  DialogManager();
  // The dialog of a type code (a test's own, or none to take it away);
  // codes outside 0..63 have none.
  void PutDialog(int typeCode, PropertiesDialogFn dialog);
  PropertiesDialogFn DialogOf(int typeCode) const;
  // Opens the object's properties dialog: its open and start flags are set
  // and it is pushed (an object may stand more than once). An object
  // without a dialog is not pushed.
  void SetupStandardModalDialog(AEMObject_c* object);
  // Draws the top object's dialog, handed the host; pops it when its dialog
  // closed.
  void ShowTopDialog(Host_c& host);
  // Removes every entry of an object that is being deleted.
  void Forget(const AEMObject_c* object);
  int Depth() const { return static_cast<int>(m_stack.size()); }
  AEMObject_c* Top() const { return m_stack.empty() ? nullptr : m_stack.back(); }

 private:
  std::array<PropertiesDialogFn, 64> m_byType{};
  std::vector<AEMObject_c*> m_stack;
  const AEMObject_c* m_showing = nullptr;
  bool m_showingForgotten = false;
};

}  // namespace aem
