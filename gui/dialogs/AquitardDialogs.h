// The properties dialogs of aquitard points: "Surface Resistance
// Aquitard", "Surface Head Aquitard" and "Layer Leakage Aquitard". The
// table points have none.
#pragma once

namespace aem {

class AEMObject_c;

void ATResDialog(AEMObject_c& object);
void ATHeadDialog(AEMObject_c& object);
void ATLeakyDialog(AEMObject_c& object);
// The dialogs are placed at the centre again when they next open.
void RecentreAquitardDialogs();

}  // namespace aem
