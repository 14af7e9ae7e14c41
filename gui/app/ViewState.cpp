// The file record's constructor and destructor, where the file browser's
// whole type is known.
#include "gui/app/ViewState.h"

#include "gui/app/FileBrowser.h"

namespace aem {

FileState::FileState() = default;
FileState::~FileState() = default;

}  // namespace aem
