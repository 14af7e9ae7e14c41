// The properties dialogs of aquitard points: "Surface Resistance
// Aquitard", "Surface Head Aquitard" and "Layer Leakage Aquitard". The
// table points have none.
#pragma once

#include <string>

#include "gui/model/Point2d.h"

namespace aem {

// What the open aquitard dialog edits (one properties dialog shows at a
// time): the position the point had when the dialog opened and the one
// typed, which the dialog edits in place in the point.
struct ATEdit {
  Point2d keptPosition;
  Point2d position;
  std::string label;
  float delta = 0.0f;
  float value = 0.0f;
};

struct AquitardDialogState {
  ATEdit edit;
  bool centreRes = true, centreHead = true, centreLeaky = true;
};

// The family's dialogs' record: one dialog shows at a time. It is reset
// with every dialog's (DialogsState::Reset).
AquitardDialogState& TheAquitardDialogState();

class AEMObject_c;
class ATValue_c;

void ATResDialog(AEMObject_c& object);
void ATHeadDialog(AEMObject_c& object);
void ATLeakyDialog(AEMObject_c& object);
// The dialogs are placed at the centre again when they next open.
void RecentreAquitardDialogs();

// The fields the three dialogs start with: the position (kept and edited),
// the label without brackets, the delta and the value in single precision.
ATEdit ATEditOf(const ATValue_c& point);

// OK of the three dialogs: the point (and its polygon) leave the selection;
// the kept position goes back and the edited one through PutPosition
// (which flags the move); the label; the delta and the value, each stored
// only when it differs to five digits; the update is registered, the
// dialog flag cleared and the point refiled. There is nothing to refuse:
// the dialog always closes.
void ApplyAquitardPoint(const ATEdit& edit, ATValue_c& point);

}  // namespace aem
