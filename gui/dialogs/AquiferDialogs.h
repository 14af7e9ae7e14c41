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
#include "gui/model/ShellSettings.h"

namespace aem {

// What the open aquifer dialog edits (one properties dialog shows at a
// time): the position typed, the values in single precision, and for an
// inhomogeneity which properties it sets. The object changes only at OK
// (and, for an inhomogeneity, as a box is unticked); meanwhile the map
// draws it at the typed position too.
struct AquiferEdit {
  Point2d position;
  float base = 0.0f, perm = 0.0f, thick = 0.0f, por = 0.0f, refHead = 0.0f;
  bool hasBase = false, hasPerm = false, hasThick = false, hasPor = false;
  bool reselect = false;
  std::string errorText;
};

// The record of an open aquifer properties dialog, made when it opens.
// Unlike the other families' dialogs, these two are not centred on their
// first opening, only after the windows are placed again.
struct AquiferDialogState : DialogRecord {
  AquiferEdit edit;
  // OK's refusal of a value, shown beside its field.
  FieldNote note;
  const Point2d* Preview() const override { return &edit.position; }
};

// The "Aquifer Inhomogeneity Settings" window, one of the program's own
// dialogs (kept with their record, DialogsState): the settings it edits,
// the refusal shown beside a field, the values its fields had when they
// were entered, whether it opens on the next frame, and whether it is
// placed at the centre on its next showing (only after the windows are
// placed again).
struct AquiferSettingsDialogState {
  DoubletSettings settings;
  FieldNote note;
  int entered[2] = {6, 4};
  bool open = false;
  bool centre = false;
};

class AEMObject_c;
class ArrayContainer_c;
class Host_c;
class InfAquifer_c;
class PolyAquifer_c;
class ShellView_c;
struct ShellSettings;
class Values_c;

// The properties dialogs; each is handed an AquiferDialogState.
void GlobalAquiferDialog(Host_c& host, AEMObject_c& object, DialogRecord& record);
void AquiferInhomogeneityDialog(Host_c& host, AEMObject_c& object, DialogRecord& record);

// ---- "Global Aquifer Properties" ----

// The record as the dialog opens on the global aquifer: its position,
// reference head and four properties in single precision.
AquiferEdit GlobalAquiferEditOf(const InfAquifer_c& aquifer);
// OK: the four properties go first through the aquifer's setter, which
// asks the engine's checks of each value, of the conductivity with the
// thickness, and of the layers' stacking with the base and thickness typed.
// A value refused is told in the engine's words beside its field ("Base",
// "Porosity", "Thickness", "Hydraulic Cond."); a stacking refused gives the
// engine's report as the message, which the dialog shows in "Global Aquifer
// Error" (no field); either way nothing is stored. Else they are stored
// (each only when it differs to five digits), the position typed and the
// reference head, the layer and its reference point count as entered, and
// the family goes to the engine through the container (with none, nothing
// is sent). Closes when the engine takes the layers (the object has then
// left the selection); when its transfer still refuses them, stays open
// without a message (the dialog shows the transfer's lines).
OkResult ApplyGlobalAquifer(const AquiferEdit& edit, InfAquifer_c& aquifer, ArrayContainer_c* container);
// Cancel: nothing was stored while the dialog was open; once its layer and
// reference point are entered, the object leaves the selection; the
// engine's reference-set flag of the layer, raised while the dialog was
// open, follows the object's again.
void CancelGlobalAquifer(InfAquifer_c& aquifer);

// ---- "Aquifer Inhomogeneity" ----

// What OK of the inhomogeneity dialog decided: close it, or stay open and
// show the message in "Aquifer Inhomogeneity Error".
using AquiferZoneResult = OkResult;

// The record as the dialog opens on the inhomogeneity: its position, which
// properties it sets and their values in single precision.
AquiferEdit AquiferZoneEditOf(const PolyAquifer_c& aquifer);
// An unticked box applies the boxes and the ticked values at once, through
// the inhomogeneity's setter: each property's flag takes its box and, while
// ticked, its value is stored when it differs to five digits; the position
// is left alone. A ticked value the engine refuses is refused beside its
// property, with nothing stored.
OkResult ApplyAquiferZoneValues(const AquiferEdit& edit, PolyAquifer_c& aquifer);
// OK: refused, with the object untouched, while no property is ticked, or
// when the inhomogeneity's setter refuses a ticked value (in the engine's
// words, beside its property: "Permeability", "Base", "Thickness",
// "Porosity"); else the object takes the boxes, the values and the position
// typed, and leaves the selection.
AquiferZoneResult ApplyAquiferZone(const AquiferEdit& edit, PolyAquifer_c& aquifer);

// ---- "Aquifer Inhomogeneity Settings" ----

// The settings in force.
DoubletSettings CurrentAquiferSettings(const ShellSettings& settings);
// Opens the window on the next frame.
void RequestAquiferSettingsDialog(Host_c& host);
// The window is placed at the centre again on its next showing.
void PlaceAquiferSettingsDialogAgain(Host_c& host);
// The frame's part: opens the window when asked, shows it while open.
void ShowAquiferSettingsDialog(Host_c& host);
// OK: an order or overspecification below 1 counts as 1; the view's
// setter of the settings (ShellView_c::PutDoubletSettings) stores each
// value that differs and raises the aquifers' changed flag in its values,
// unless the engine's aquifer input refuses the order and
// overspecification together: then nothing is stored, and the refusal is
// told beside "Polynomial Order" or "Overspecification".
OkResult ApplyAquiferSettings(const DoubletSettings& edit, ShellView_c& view);

}  // namespace aem
