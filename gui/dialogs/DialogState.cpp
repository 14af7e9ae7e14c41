#include "gui/dialogs/DialogState.h"

#include "gui/dialogs/ShellDialogs.h"

namespace aem {

DialogsState& TheDialogsState() {
  static DialogsState state;
  return state;
}

void DialogsState::Reset() {
  *this = DialogsState();
  ResetShellDialogs();
}

}  // namespace aem
