// The aquifer family's dialogs: "Global Aquifer Properties" (OK and
// Cancel) and "Aquifer Inhomogeneity" (which properties the zone sets).
#pragma once

namespace aem {

class AEMObject_c;

void GlobalAquiferDialog(AEMObject_c& object);
void AquiferInhomogeneityDialog(AEMObject_c& object);
void RecentreAquiferDialogs();

// "Aquifer Inhomogeneity Settings": whether the engine generates the
// doublets along the zone polygons, and their order and overspecification.
struct AquiferSettingsEdit {
  bool autoGenerate = true;
  int order = 6;
  int overspec = 4;
};
// Opens the window on the next frame.
void RequestAquiferSettingsDialog();
// The frame's part: opens the window when asked, shows it while open.
void ShowAquiferSettingsDialog();
// Stores each value that differs from its setting (an order or
// overspecification below 1 as 1) and raises the aquifers' changed flag.
void ApplyAquiferSettings(const AquiferSettingsEdit& edit);

}  // namespace aem
