// The properties dialogs of the model objects, by type code. The view
// registers them with the model objects when it is set up.
#pragma once

namespace aem {

void RegisterShellDialogs();
// Every properties dialog is placed at the centre again when it next opens.
void RecentreShellDialogs();

}  // namespace aem
