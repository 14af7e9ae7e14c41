// The dialog manager: a stack of the model objects whose properties dialogs
// are open, the most recently opened on top, each with the record its
// dialog keeps while open. The view draws the top one every frame; a dialog
// opened from inside another shows first, and the one below it shows again
// when it closes.
//
// Only an object that has a properties dialog is ever pushed, and an object
// that is deleted leaves the stack at once, with its records: nothing on
// the stack can hide the dialogs below it or outlive its object.
//
// The manager also keeps where the dialogs are placed (DialogPlacements),
// which outlives each opening.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "gui/dialogs/ShellDialogs.h"

namespace aem {

class AEMObject_c;
class GraphicsWindow;
class Host_c;

class DialogManager {
 public:
  // Knows the registered families' dialogs.
  DialogManager();
  // The dialog of a type code and the maker of its record (a test's own,
  // or none to take it away); codes outside 0..63 have none.
  void PutDialog(int typeCode, PropertiesDialogFn dialog, DialogRecordMaker makeRecord = MakeRecord<DialogRecord>);
  PropertiesDialogFn DialogOf(int typeCode) const;
  // Opens the object's properties dialog: its open and start flags are set
  // and it is pushed with a fresh record (an object may stand more than
  // once). An object without a dialog is not pushed.
  void SetupStandardModalDialog(AEMObject_c* object);
  // Draws the top object's dialog, handed the host and the entry's record;
  // pops the entry, and drops its record, when its dialog closed.
  void ShowTopDialog(Host_c& host);
  // The top dialog's point object drawn, with the selection's pen, where
  // its record holds the position typed, when that is not where the object
  // stands: the preview of the move its OK would make.
  void DrawPreview(GraphicsWindow* window) const;
  // Removes every entry of an object that is being deleted, with their
  // records.
  void Forget(const AEMObject_c* object);
  // Every properties dialog is placed at the centre again on its next
  // showing.
  void RecentreDialogs() { m_placements.Recentre(); }
  int Depth() const { return static_cast<int>(m_stack.size()); }
  AEMObject_c* Top() const { return m_stack.empty() ? nullptr : m_stack.back().object; }
  // The top entry's record; null when no dialog is open. For tests that
  // look into an open dialog.
  DialogRecord* TopRecord() const { return m_stack.empty() ? nullptr : m_stack.back().record.get(); }

 private:
  struct Entry {
    AEMObject_c* object;
    std::unique_ptr<DialogRecord> record;
  };
  struct Dialog {
    PropertiesDialogFn draw = nullptr;
    DialogRecordMaker makeRecord = nullptr;
  };

  std::array<Dialog, 64> m_byType{};
  std::vector<Entry> m_stack;
  DialogPlacements m_placements;
  const AEMObject_c* m_showing = nullptr;
  bool m_showingForgotten = false;
  // How many dialogs are being drawn (a frame drawn from inside a dialog
  // draws the top one again), and the records of the entries forgotten
  // meanwhile: a dialog may still use its own until it returns.
  int m_drawing = 0;
  std::vector<std::unique_ptr<DialogRecord>> m_dropped;
};

}  // namespace aem
