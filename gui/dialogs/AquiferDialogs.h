// The aquifer family's dialogs: "Global Aquifer Properties" (OK and
// Cancel) and "Aquifer Inhomogeneity" (which properties the zone sets).
#pragma once

namespace aem {

class AEMObject_c;

void GlobalAquiferDialog(AEMObject_c& object);
void AquiferInhomogeneityDialog(AEMObject_c& object);
void RecentreAquiferDialogs();

}  // namespace aem
