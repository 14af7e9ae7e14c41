// The properties dialogs of aquitard points: "Surface Resistance
// Aquitard", "Surface Head Aquitard" and "Layer Leakage Aquitard". The
// table points have none.
#pragma once

#include "gui/dialogs/DialogState.h"

namespace aem {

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
