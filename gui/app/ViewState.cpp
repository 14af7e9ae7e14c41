// The resets of the view's state records: each record goes back to the
// values a new view starts with.
#include "gui/app/ViewState.h"

#include "gui/app/FileBrowser.h"

namespace aem {

FileState::FileState() = default;
FileState::~FileState() = default;
FileState& FileState::operator=(FileState&&) noexcept = default;

void MessageQueue::Reset() { *this = MessageQueue(); }
void ModeState::Reset() { *this = ModeState(); }
void CanvasState::Reset() { *this = CanvasState(); }
void FileState::Reset() { *this = FileState(); }
void WindowFlags::Reset() { *this = WindowFlags(); }
void ViewSettings::Reset() { *this = ViewSettings(); }
void EventRecording::Reset() { *this = EventRecording(); }
void EngineRun::Reset() { *this = EngineRun(); }
void GridState::Reset() { *this = GridState(); }
void ExitState::Reset() { *this = ExitState(); }
void BasemapView::Reset() { *this = BasemapView(); }

}  // namespace aem
