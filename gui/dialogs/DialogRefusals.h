// What the properties dialogs share to refuse what the engine refuses. The
// refusal is the model objects' own: their setters ask the engine's check
// and store nothing it refuses (gui/model/Refusal.h), and a field of a
// value the engine checks asks the same check of the object as it is left.
// A dialog's apply passes its record through the setters and names the
// value a refusal concerns; the dialog then stays open and shows the
// engine's words beside that value's field, until the field changes or OK
// is pressed again. A field left with a value the check refuses gets its
// value back and shows why beside it, unless OK or Apply was pressed with
// it: they judge what the fields show, the field being edited included. A
// field left with a text it refuses itself (no number, or one over its
// limit) gets its value back and shows why beside it too; OK or Apply
// pressed with it changes nothing.
#pragma once

#include <functional>
#include <string>

#include "gui/model/Refusal.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {

// What OK of a properties dialog decided: close it, or keep it open and show
// why: beside the field it concerns (its name in the dialog), or, when it
// concerns no single field, in the dialog's own way.
struct OkResult {
  bool close = false;
  std::string message;
  std::string field;
};

// OK refused by the engine for the field.
OkResult RefusedAt(const Refusal& refusal, const char* field);

// The refusal an open dialog shows beside a field.
struct FieldNote {
  std::string field, text;
  // A field refused its own text as a press of the mouse left it (a click
  // on OK or Apply): that press changes nothing.
  bool holdsPress = false;

  // OK's result: its refusal of a field, or none.
  void Take(const OkResult& result);
  // The field's value changed (or the field went): its note goes.
  void Forget(const char* name);
  // Beside the item drawn last: the note, when it concerns the field.
  void Show(const char* name) const;
  // The width the note takes beside its field (0 when there is none): a
  // window of fixed width widens by it while the note stands.
  float Width() const;
};

// A number field (label) of a dialog whose value the engine may refuse:
// `check` is the object's check of the value, the one its setter asks
// (none: every number is taken). The note of the field (name; the label
// when null) shows beside it; a refusal as the field is left becomes its
// note, and a change of its value takes the note away. With a tool tip, the
// tip shows while the field is hovered. True when the value changed.
bool NotedNumber(const FieldNoteFn& sink, const char* label, float* value, FieldNote& note,
                 const FieldRefusalFn& check = {}, const char* name = nullptr, const char* tooltip = nullptr);
// The "Label" text field of a dialog, with its note beside it (a label the
// engine's reader would not give back, refused by OK); a change of the text
// takes the note away. True when the text changed.
constexpr const char* kLabelNote = "Label";
bool NotedLabel(std::string* label, FieldNote& note);
// OK's refusal of the label typed (Element_c::LabelRefusal), beside the
// label's field; none when the label is taken.
OkResult LabelRefused(const std::string& label);
// The coordinates of a dialog (the heading "Coordinates:" when the label
// is empty), with the object's check of the point they make (none: every
// point is taken) and their note (kCoordinatesNote) beside them; the width
// of one field with its label.
constexpr const char* kCoordinatesNote = "Coordinates";
float NotedCoordinates(const FieldNoteFn& sink, double* point, FieldNote& note, const PointRefusalFn& check = {},
                       std::string_view label = "");
// A dialog's OK (or Apply) button: true when it is pressed and no field
// refused its own text in the same press.
bool NotedButton(const char* label, const ImVec2& size, FieldNote& note);
// The last row of a window of settings, three equal buttons: "Apply" runs
// apply; "OK" runs it and closes the window when it succeeded; "Close"
// closes it, as Escape does while the window has the focus. A press that a
// field's own refusal held runs nothing. The window's notes go as it closes:
// it opens again with none.
void NotedApplyOkCloseRow(bool* open, const std::function<bool()>& apply, const TakeEscapeFn& takeEscape,
                          FieldNote& note);

}  // namespace aem
