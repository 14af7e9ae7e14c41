// The stack of open properties dialogs.
#include "gui/dialogs/DialogManager.h"

#include <algorithm>

#include "gui/GraphicsWindow.h"
#include "gui/model/AEMObject.h"
#include "gui/model/ShellView.h"

namespace aem {

DialogManager::DialogManager() {
  for (const DialogRow& row : RegisteredShellDialogs().rows) PutDialog(Code(row.type), row.dialog);
}

void DialogManager::PutDialog(int typeCode, PropertiesDialogFn dialog) {
  if (typeCode >= 0 && typeCode < static_cast<int>(m_byType.size()))
    m_byType[static_cast<std::size_t>(typeCode)] = dialog;
}

PropertiesDialogFn DialogManager::DialogOf(int typeCode) const {
  const bool known = typeCode >= 0 && typeCode < static_cast<int>(m_byType.size());
  return known ? m_byType[static_cast<std::size_t>(typeCode)] : nullptr;
}

void DialogManager::SetupStandardModalDialog(AEMObject_c* object) {
  AEM_CHECK(object != nullptr);
  if (object == nullptr || DialogOf(object->TypeCode()) == nullptr) return;
  object->m_dialogOpen = true;
  object->m_dialogStart = true;
  m_stack.push_back(object);
}

void DialogManager::ShowTopDialog(Host_c& host) {
  if (m_stack.empty()) return;
  AEMObject_c* top = m_stack.back();
  // A dialog edits its object in place: the map shows each frame's state.
  ModelDrawingChanged();
  m_showing = top;
  m_showingForgotten = false;
  if (PropertiesDialogFn dialog = DialogOf(top->TypeCode())) dialog(host, *top);
  m_showing = nullptr;
  // An object deleted from its own dialog has already left the stack.
  if (m_showingForgotten || top->m_dialogOpen) return;
  const auto last = std::find(m_stack.rbegin(), m_stack.rend(), top);
  if (last != m_stack.rend()) m_stack.erase(std::next(last).base());
}

void DialogManager::Forget(const AEMObject_c* object) {
  m_stack.erase(std::remove(m_stack.begin(), m_stack.end(), object), m_stack.end());
  if (object == m_showing) m_showingForgotten = true;
}

}  // namespace aem
