/*
 * Keeps one shared dialogs state, made on first use; Reset assigns defaults.
 */
#include "gui/dialogs/DialogState.h"

namespace aem {

DialogsState& TheDialogsState() {
  static DialogsState state;
  return state;
}

void DialogsState::Reset() { *this = DialogsState(); }

}  // namespace aem
