// The properties dialogs of wells: "Given-Strength Well" (given-strength
// and multi-aquifer wells) and "Head-Specified Well".
#pragma once

namespace aem {

class AEMObject_c;

void GivenWellDialog(AEMObject_c& object);
void HeadWellDialog(AEMObject_c& object);
// The dialogs are placed at the centre again when they next open.
void RecentreWellDialogs();

}  // namespace aem
