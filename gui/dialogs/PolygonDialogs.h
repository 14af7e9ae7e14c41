// The key dialog of a polygon ("Polygon Key"): its start and its OK, apart
// from the drawing (the dialog itself is declared with the other polygon
// dialogs, in VarelDialogs.h).
#pragma once

#include <string>

#include "gui/dialogs/DialogRefusals.h"
#include "gui/dialogs/ShellDialogs.h"

namespace aem {

// The key the "Polygon Key" dialog edits.
struct KeyEdit {
  std::string key;
};

// The record of an open "Polygon Key" dialog, made when it opens.
struct PolygonDialogState : DialogRecord {
  KeyEdit edit;
  // The reason the last key was refused, which "Polygon Error" shows.
  std::string error;
};

class ArrayContainer_c;
class Polygon_c;

// What OK decided: the dialog closes, or it stays and "Polygon Error" shows
// the message over it.
using KeyResult = OkResult;

// The field starts with the polygon's key.
KeyEdit KeyEditOf(const Polygon_c& polygon);

// OK: a key the container accepts for the polygon is taken (in upper case),
// the polygon leaves the selection, its update is registered, it is refiled
// and its dialog flag cleared. A refused key leaves the polygon as it was
// and comes back with the container's reason; without a container every
// key is refused, with no reason to give.
KeyResult ApplyPolygonKey(const KeyEdit& edit, const ArrayContainer_c* container, Polygon_c& polygon);

}  // namespace aem
