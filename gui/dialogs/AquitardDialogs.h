// The properties dialogs of aquitard points: "Surface Resistance
// Aquitard", "Surface Head Aquitard" and "Layer Leakage Aquitard". The
// table points have none.
#pragma once

#include <string>

#include "gui/dialogs/DialogRefusals.h"
#include "gui/dialogs/ShellDialogs.h"
#include "gui/model/Point2d.h"

namespace aem {

// What the open aquitard dialog edits (one properties dialog shows at a
// time): the position typed (the map draws the point there too; the point
// moves at OK), the label, the delta and the value.
struct ATEdit {
  Point2d position;
  std::string label;
  float delta = 0.0f;
  float value = 0.0f;
};

// The record of an open aquitard dialog, made when it opens.
struct AquitardDialogState : DialogRecord {
  ATEdit edit;
  // OK's refusal of the position, shown beside the coordinates.
  FieldNote note;
  const Point2d* Preview() const override { return &edit.position; }
};

class AEMObject_c;
class Host_c;
class ATValue_c;

// The dialogs; each is handed an AquitardDialogState.
void ATResDialog(Host_c& host, AEMObject_c& object, DialogRecord& record);
void ATHeadDialog(Host_c& host, AEMObject_c& object, DialogRecord& record);
void ATLeakyDialog(Host_c& host, AEMObject_c& object, DialogRecord& record);

// The fields the three dialogs start with: the position, the label without
// brackets, the delta and the value in single precision.
ATEdit ATEditOf(const ATValue_c& point);

// OK of the three dialogs: the position typed goes through the point's
// PutPosition (which flags the move): a point moved to
// the place of another of its kind, layer and side in its polygon is
// refused in the engine's words beside the coordinates ("Coordinates"),
// with the point as it was. Else the point (and its polygon) leave the
// selection; the label; the delta and the value, each stored only when it
// differs to five digits; the update is registered, the dialog flag
// cleared, the point refiled and the dialog closes.
OkResult ApplyAquitardPoint(const ATEdit& edit, ATValue_c& point);

}  // namespace aem
