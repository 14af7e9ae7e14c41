// The aquifer family's dialogs: "Global Aquifer Properties" (OK and
// Cancel) and "Aquifer Inhomogeneity" (which properties the zone sets).
//
// Each dialog edits a record (AquiferEdit, in the record of the open
// dialog) that its start fills from the object; the rules of its buttons are the functions
// below, which take the record and the object and call no widget, so that
// what OK stores is the same whether a user or a test pressed it.
#pragma once

#include <string>

#include "gui/dialogs/DialogRefusals.h"
#include "gui/dialogs/ShellDialogs.h"
#include "gui/model/Point2d.h"

namespace aem {

// What the open aquifer dialog edits (one properties dialog shows at a
// time): the position kept at opening and the position as edited, the
// values in single precision, and for an inhomogeneity which properties it
// sets. The edited position is the object's while the dialog is open.
struct AquiferEdit {
  Point2d keptPosition, position;
  float base = 0.0f, perm = 0.0f, thick = 0.0f, por = 0.0f, refHead = 0.0f;
  bool hasBase = false, hasPerm = false, hasThick = false, hasPor = false;
  bool reselect = false;
  std::string errorText;
};

// Whether the engine generates the doublets along the zone polygons, and
// their order and overspecification.
struct AquiferSettingsEdit {
  bool autoGenerate = true;
  int order = 6;
  int overspec = 4;
};

// The record of an open aquifer properties dialog, made when it opens.
// Unlike the other families' dialogs, these two are not centred on their
// first opening, only after the windows are placed again.
struct AquiferDialogState : DialogRecord {
  AquiferEdit edit;
  // OK's refusal of a value, shown beside its field.
  FieldNote note;
};

// The "Aquifer Inhomogeneity Settings" window, one of the program's own
// dialogs (kept with their record, DialogsState): the settings it edits,
// whether it opens on the next frame, and whether it is placed at the
// centre on its next showing (only after the windows are placed again).
struct AquiferSettingsDialogState {
  AquiferSettingsEdit settings;
  bool open = false;
  bool centre = false;
};

class AEMObject_c;
class ArrayContainer_c;
class Host_c;
class InfAquifer_c;
class PolyAquifer_c;
struct ShellSettings;
class Values_c;

// The properties dialogs; each is handed an AquiferDialogState.
void GlobalAquiferDialog(Host_c& host, AEMObject_c& object, DialogRecord& record);
void AquiferInhomogeneityDialog(Host_c& host, AEMObject_c& object, DialogRecord& record);

// ---- "Global Aquifer Properties" ----

// The record as the dialog opens on the global aquifer: its position (kept
// and edited), reference head and four properties in single precision.
AquiferEdit GlobalAquiferEditOf(const InfAquifer_c& aquifer);
// OK: the four properties go first through the aquifer's setter: a value
// the engine refuses (a base, porosity, thickness or conductivity, or a
// conductivity and thickness together) is refused in its words beside its
// field ("Base", "Porosity", "Thickness", "Hydraulic Cond."), with the
// object as it was. Else they are stored (each only when it differs to five
// digits), the kept position goes back and the edited one is passed on,
// the reference head is stored, the layer and its reference point count as
// entered, and the family goes to the engine through the container (with
// none, nothing is sent). Closes when the layers stack: the object has then
// left the selection. When they do not, it stays open without a message,
// the object as edited and selected.
OkResult ApplyGlobalAquifer(const AquiferEdit& edit, InfAquifer_c& aquifer, ArrayContainer_c* container);
// After OK was refused: the layer goes to the engine again as not entered,
// so that the engine's lines of this transfer tell why.
void SendGlobalAquiferAsNotEntered(InfAquifer_c& aquifer, ArrayContainer_c* container);
// Cancel: the object goes back to the kept position and, once its layer
// and reference point are entered, leaves the selection; the engine's
// reference-set flag of the layer, raised while the dialog was open,
// follows the object's again.
void CancelGlobalAquifer(const AquiferEdit& edit, InfAquifer_c& aquifer);

// ---- "Aquifer Inhomogeneity" ----

// What OK of the inhomogeneity dialog decided: close it, or stay open and
// show the message in "Aquifer Inhomogeneity Error".
using AquiferZoneResult = OkResult;

// The record as the dialog opens on the inhomogeneity: its position (kept
// and edited), which properties it sets and their values in single
// precision.
AquiferEdit AquiferZoneEditOf(const PolyAquifer_c& aquifer);
// Each property's flag takes its box and, while ticked, its value is
// stored when it differs to five digits and the engine takes it; the
// position is left alone. An unticked box applies this at once.
void ApplyAquiferZoneValues(const AquiferEdit& edit, PolyAquifer_c& aquifer);
// OK: refused, with the object untouched, while no property is ticked, or
// when the inhomogeneity's setter refuses a ticked value (in the engine's
// words, beside its property: "Permeability", "Base", "Thickness",
// "Porosity"); else the object takes the boxes and the values, leaves the
// selection and takes the edited position.
AquiferZoneResult ApplyAquiferZone(const AquiferEdit& edit, PolyAquifer_c& aquifer);

// ---- "Aquifer Inhomogeneity Settings" ----

// The settings in force.
AquiferSettingsEdit CurrentAquiferSettings(const ShellSettings& settings);
// Opens the window on the next frame.
void RequestAquiferSettingsDialog(Host_c& host);
// The window is placed at the centre again on its next showing.
void PlaceAquiferSettingsDialogAgain(Host_c& host);
// The frame's part: opens the window when asked, shows it while open.
void ShowAquiferSettingsDialog(Host_c& host);
// Stores each value that differs from its setting (an order or
// overspecification below 1 as 1) and raises the aquifers' changed flag in
// the values, when given.
void ApplyAquiferSettings(const AquiferSettingsEdit& edit, ShellSettings& settings, Values_c* values);

}  // namespace aem
