// The properties dialogs of variable-strength and area elements:
// "Given-Strength VAREL" (or AREL), "Resistance VAREL" and "Leakage VAREL";
// and the key dialog of polygons, "Polygon Key".
#pragma once

#include <string>

#include "gui/dialogs/DialogRefusals.h"
#include "gui/dialogs/ShellDialogs.h"
#include "gui/model/Point2d.h"

namespace aem {

// What an open varel dialog edits: one set per kind, each kind using its
// own numbers (given: strength; leaky: porosity and resistance;
// resistance: thickness, head and resistance).
struct VarelEdit {
  // Where the element is typed: the map draws it there too, and OK moves it.
  Point2d position;
  std::string label;
  float strength = 0.0f, porosity = 0.0f, thickness = 0.0f, head = 0.0f, resistance = 0.0f;
  bool useAquitard = false;
  bool isAREL = false;
};

// The record of an open varel dialog, made when it opens.
struct VarelDialogState : DialogRecord {
  VarelEdit given, res, leaky;
  // The set of the kind the dialog edits, once it started.
  const VarelEdit* shown = nullptr;
  // OK's refusal, shown beside its field.
  FieldNote note;
  const Point2d* Preview() const override { return shown != nullptr ? &shown->position : nullptr; }
};

class AEMObject_c;
class Host_c;
class ZYGiven_c;
class ZYLeaky_c;
class ZYRes_c;

// The dialogs; each is handed a VarelDialogState.
void GivenVarelDialog(Host_c& host, AEMObject_c& object, DialogRecord& record);
void ResVarelDialog(Host_c& host, AEMObject_c& object, DialogRecord& record);
void LeakyVarelDialog(Host_c& host, AEMObject_c& object, DialogRecord& record);

// The element's position, label, aquitard choice and the values of its
// kind in single precision.
VarelEdit GivenVarelEditOf(const ZYGiven_c& element);
VarelEdit ResVarelEditOf(const ZYRes_c& element);
VarelEdit LeakyVarelEditOf(const ZYLeaky_c& element);
// OK of a varel dialog: what the element's setters refuse is refused in the
// engine's words beside its field, with the element as it was: a varel's
// control point moved out of its polygon, onto the line through one of its
// sides or onto another's ("Coordinates"), and a typed resistance that is
// not positive ("Resistance"). Else the element is deselected (a
// resistance or leaky element that is to use aquitard data its polygon
// lacks is selected again, so that it stays marked); it takes the edited
// position (a change marks it moved and refiles it); the label and the
// values are stored where they differ in five digits. While the aquitard
// choice is on, the element keeps its own resistance (and head); the choice
// is stored as a flag. Then the update is registered, the dialog flag
// cleared, the element rehomed and the dialog closes.
OkResult ApplyGivenVarel(const VarelEdit& edit, ZYGiven_c& element);
OkResult ApplyResVarel(const VarelEdit& edit, ZYRes_c& element);
OkResult ApplyLeakyVarel(const VarelEdit& edit, ZYLeaky_c& element);
// Handed a PolygonDialogState (PolygonDialogs.h).
void PolygonKeyDialog(Host_c& host, AEMObject_c& object, DialogRecord& record);

}  // namespace aem
