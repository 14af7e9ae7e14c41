// The stack of open properties dialogs.
#include "gui/dialogs/DialogManager.h"

#include <algorithm>

#include "gui/GraphicsWindow.h"
#include "gui/model/AEMObject.h"
#include "gui/model/ShellView.h"

namespace aem {

// Registration goes through PutDialog, so a later row for the same type code replaces an earlier
// one.
DialogManager::DialogManager() {
  for (const DialogRow& row : RegisteredShellDialogs()) PutDialog(Code(row.type), row.dialog, row.makeRecord);
}

void DialogManager::PutDialog(int typeCode, PropertiesDialogFn dialog, DialogRecordMaker makeRecord) {
  // A code outside the table is dropped without a sign: 63 is the last one stored, 64 is ignored.
  if (typeCode >= 0 && typeCode < static_cast<int>(m_byType.size()))
    m_byType[static_cast<std::size_t>(typeCode)] = {dialog, makeRecord};
}

PropertiesDialogFn DialogManager::DialogOf(int typeCode) const {
  const bool known = typeCode >= 0 && typeCode < static_cast<int>(m_byType.size());
  return known ? m_byType[static_cast<std::size_t>(typeCode)].draw : nullptr;
}

void DialogManager::SetupStandardModalDialog(AEMObject_c* object) {
  AEM_CHECK(object != nullptr);
  if (object == nullptr || DialogOf(object->TypeCode()) == nullptr) return;
  // The lookup above has already proved the code in range, so this index needs no check of its
  // own.
  const Dialog& dialog = m_byType[static_cast<std::size_t>(object->TypeCode())];
  std::unique_ptr<DialogRecord> record = dialog.makeRecord != nullptr ? dialog.makeRecord() : nullptr;
  // ShowTopDialog dereferences the record, so a missing maker or a null result still gets a plain
  // one.
  if (record == nullptr) record = std::make_unique<DialogRecord>();
  record->PlaceWith(&m_placements);
  // The open flag has to be set before the first draw, as ShowTopDialog drops an entry whose
  // object is not open afterwards.
  object->OpenDialog();
  m_stack.push_back({object, std::move(record)});
}

void DialogManager::ShowTopDialog(Host_c& host) {
  if (m_stack.empty()) return;
  AEMObject_c* top = m_stack.back().object;
  // The record's address identifies the entry after the draw: the dialog may push others, which
  // can move the entries in memory, and one object may stand in several.
  const DialogRecord* shown = m_stack.back().record.get();
  // A dialog's buttons change its object (and its selection): the map
  // shows each frame's state.
  ModelDrawingChanged();
  m_showing = top;
  m_showingForgotten = false;
  ++m_drawing;
  if (PropertiesDialogFn dialog = DialogOf(top->TypeCode())) dialog(host, *top, *m_stack.back().record);
  --m_drawing;
  m_showing = nullptr;
  // Only the outermost draw frees the forgotten records, since an outer dialog may still hold a
  // reference to one.
  if (m_drawing == 0) m_dropped.clear();
  // An object deleted from its own dialog has already left the stack.
  if (m_showingForgotten || top->DialogOpen()) return;
  // The entry need not be the last any more: a dialog opened during the draw stands above it.
  const auto entry =
      std::find_if(m_stack.begin(), m_stack.end(), [shown](const Entry& e) { return e.record.get() == shown; });
  if (entry != m_stack.end()) m_stack.erase(entry);
}

void DialogManager::DrawPreview(GraphicsWindow* window) const {
  if (window == nullptr || m_stack.empty()) return;
  const Entry& top = m_stack.back();
  auto* point = dynamic_cast<Point_c*>(top.object);
  const Point2d* at = top.record != nullptr ? top.record->Preview() : nullptr;
  if (point == nullptr || at == nullptr || !point->DialogOpen() || *at == point->Position()) return;
  window->PutPen(12);
  point->DrawPreview(*at);
}

void DialogManager::Forget(const AEMObject_c* object) {
  // Partitioning keeps the order of the remaining entries and leaves the forgotten ones whole at
  // the tail, so their records can still be moved out.
  const auto gone = std::stable_partition(m_stack.begin(), m_stack.end(),
                                          [object](const Entry& e) { return e.object != object; });
  if (m_drawing > 0)
    for (auto e = gone; e != m_stack.end(); ++e) m_dropped.push_back(std::move(e->record));
  m_stack.erase(gone, m_stack.end());
  if (object == m_showing) m_showingForgotten = true;
}

}  // namespace aem
