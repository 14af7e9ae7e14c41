// The properties dialogs of wells: "Given-Strength Well" (given-strength
// and multi-aquifer wells) and "Head-Specified Well".
#pragma once

#include <string>

#include "gui/dialogs/DialogRefusals.h"
#include "gui/dialogs/ShellDialogs.h"
#include "gui/model/Point2d.h"

namespace aem {

// What the open well dialog edits (one properties dialog shows at a time):
// the position typed (the map draws the well there too; the well moves at
// OK), the label, the radius and the strength or head.
struct WellEdit {
  Point2d position;
  std::string label;
  float radius = 0.0f;
  float value = 0.0f;
};

// The record of an open well dialog, made when it opens.
struct WellDialogState : DialogRecord {
  WellEdit edit;
  // OK's refusal, shown beside its field.
  FieldNote note;
  const Point2d* Preview() const override { return &edit.position; }
};

class AEMObject_c;
class Host_c;
class GivenWell_c;
class HeadWell_c;

// The dialogs; each is handed a WellDialogState.
void GivenWellDialog(Host_c& host, AEMObject_c& object, DialogRecord& record);
void HeadWellDialog(Host_c& host, AEMObject_c& object, DialogRecord& record);

// The fields a dialog starts with: the position, the label without
// brackets, and the radius and the strength (or head) in single precision.
WellEdit GivenWellEditOf(const GivenWell_c& well);
WellEdit HeadWellEditOf(const HeadWell_c& well);

// OK: the strength (or head), the radius and the position go first through
// the well's checks and setters: one the engine refuses is refused in its
// words beside its field ("Strength" or "Head", "Radius", the coordinates),
// with the well as it was. Else the well
// leaves the selection; the position typed (PutPosition flags the move);
// the label; the radius and the strength (or head), each stored only when
// it differs to five digits; the update is registered, the dialog flag
// cleared, the well refiled and the dialog closes.
OkResult ApplyGivenWell(const WellEdit& edit, GivenWell_c& well);
OkResult ApplyHeadWell(const WellEdit& edit, HeadWell_c& well);

}  // namespace aem
