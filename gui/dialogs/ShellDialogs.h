// The properties dialogs of the model objects, by type code, and the record
// each open dialog keeps. Each family's dialog file registers its dialogs
// with one registration object at its end; the dialog manager takes them
// when it is made.
#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui/model/AEMObject.h"

namespace aem {

class Host_c;

// Whether each properties dialog is placed at the centre of the window on
// its next showing, by placement key (the dialogs that share a key share
// their placement). A dialog is centred on its first showing, unless it is
// one that starts where the interface puts it, and again on its next
// showing after Recentre.
class DialogPlacements {
 public:
  // The flag ImGuiCenterNextWindow takes for the key's dialogs; it lives as
  // long as this object.
  bool* CentreFlag(const std::string& key, bool centredAtFirst);
  // Every dialog, shown before or not, is centred on its next showing.
  void Recentre();

 private:
  std::map<std::string, bool> m_centre;
  bool m_recentred = false;
};

// What one open properties dialog keeps between frames; each family's
// record derives from it. The dialog manager makes it when the dialog opens
// and drops it when the dialog closes or its object is forgotten, and
// points it at the manager's placements. A record made alone (a test's)
// keeps placements of its own, as a fresh manager's.
class DialogRecord {
 public:
  virtual ~DialogRecord() = default;
  // The centring flag of the dialog's placement key (see DialogPlacements).
  bool* CentreFlag(const std::string& key, bool centredAtFirst = true);
  // The position typed for a point object while its dialog is open, which
  // the map draws as its preview; null for a dialog without one. The object
  // itself moves only when the dialog's OK stores the position.
  virtual const Point2d* Preview() const { return nullptr; }
  void PlaceWith(DialogPlacements* placements) { m_placements = placements; }

 private:
  DialogPlacements* m_placements = nullptr;
  DialogPlacements m_own;
};

// Fails the program's check when a dialog is handed a record that is not
// its family's.
void CheckFamilyRecord(bool isFamilys);

// The family's record of an open dialog: null, after a failed check, when
// the record is not the family's.
template <class Record>
Record* FamilyRecord(DialogRecord& record) {
  auto* family = dynamic_cast<Record*>(&record);
  CheckFamilyRecord(family != nullptr);
  return family;
}

// A properties dialog: drawn every frame while the object's dialog is open,
// handed the host and the dialog's record.
using PropertiesDialogFn = void (*)(Host_c& host, AEMObject_c& object, DialogRecord& record);
// Makes the record a dialog keeps while it is open.
using DialogRecordMaker = std::unique_ptr<DialogRecord> (*)();

template <class Record>
std::unique_ptr<DialogRecord> MakeRecord() {
  return std::make_unique<Record>();
}

// The dialog that edits the objects of a type and the maker of its record.
// A type without a row has no dialog and is never queued.
struct DialogRow {
  Type type;
  PropertiesDialogFn dialog;
  DialogRecordMaker makeRecord = MakeRecord<DialogRecord>;
};

// A family's dialogs: its rows. One namespace-scope const object at the end
// of the family's dialog file adds them to the program's list before main
// runs; nothing reads the list before main.
class ShellDialogRegistration {
 public:
  explicit ShellDialogRegistration(std::initializer_list<DialogRow> rows);
};

// Every registered row.
const std::vector<DialogRow>& RegisteredShellDialogs();

// The registered dialog of a type code; null without one.
PropertiesDialogFn FindShellDialog(int typeCode);

}  // namespace aem
