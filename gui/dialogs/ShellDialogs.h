// The properties dialogs of the model objects, by type code. Each family's
// dialog file registers its dialogs with one registration object at its
// end; the dialog manager takes them when it is made.
#pragma once

#include <initializer_list>
#include <vector>

#include "gui/model/AEMObject.h"

namespace aem {

class Host_c;

// A properties dialog: drawn every frame while the object's dialog is open,
// handed the host.
using PropertiesDialogFn = void (*)(Host_c& host, AEMObject_c& object);

// The dialog that edits the objects of a type. A type without a row has no
// dialog and is never queued.
struct DialogRow {
  Type type;
  PropertiesDialogFn dialog;
};

// A family's dialogs: its rows, the function that places its dialogs at
// the centre again, and the function that brings the family's dialog
// record back to its start. One namespace-scope const object at the end of the
// family's dialog file adds them to the program's list before main runs;
// nothing reads the list before main.
class ShellDialogRegistration {
 public:
  ShellDialogRegistration(std::initializer_list<DialogRow> rows, void (*recentre)(), void (*reset)());
};

// Every registered row and recentring function.
struct ShellDialogList {
  std::vector<DialogRow> rows;
  std::vector<void (*)()> recentre;
  std::vector<void (*)()> reset;
};
const ShellDialogList& RegisteredShellDialogs();

// The registered dialog of a type code; null without one.
PropertiesDialogFn FindShellDialog(int typeCode);
// Every properties dialog is placed at the centre again when it next opens.
void RecentreShellDialogs();
// Every family's dialog record is back at its start.
void ResetShellDialogs();

}  // namespace aem
