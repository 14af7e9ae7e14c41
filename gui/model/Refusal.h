// The engine's refusal of a change to a model object. The engine's input
// checks some of the values and positions it is given (a well's radius, an
// aquifer's properties, a data point at the place of another, ...). The
// model objects' setters of those values ask the engine's own check, through
// a wrapper, before they store anything: a change the engine refuses is not
// stored, and the setter returns the engine's words. Every path that changes
// an object (a dialog's OK, the drag and add tools, the tools' default
// values, the settings windows) goes through the setters, so the window's
// model, the engine's and the saved file never differ. A refusal cannot be
// dropped unread: every caller of a setter decides what a refusal means
// there.
#pragma once

#include <string>
#include <string_view>

namespace aem {

// Which value of a model object a refusal is about, one numbering for every
// family and setter: a dialog shows the refusal beside the field of that
// value.
enum class RefusedValue {
  None,            // the change as a whole, or no refusal
  Position,        // the object's place
  Label,           // the object's label
  Key,             // a polygon's or a string's key
  Radius,          // a well's radius
  Base,            // an aquifer's properties
  Conductivity,
  Thickness,
  Porosity,
  Stacking,        // a layer's base and thickness with the layers beside it
  Resistance,      // a varel's or a string data point's (first) resistance
  Resistance2,     // a string data point's second resistance
  Width,           // a string data point's width
  Transmissivity,  // a string data point's transmissivity
  Head,            // a string data point's head,
  SeparatingHead,  // its separating head
  Discharge,       // and its discharge or strength
  Order,           // the zone doublets' order and overspecification
  Overspecification,
};

struct [[nodiscard]] Refusal {
  // The engine's words as a dialog shows them ("+++WELL RADIUS MUST BE
  // POSITIVE+++"); empty when the engine takes the change.
  std::string text;
  // The value the engine refuses.
  RefusedValue value = RefusedValue::None;

  explicit operator bool() const { return !text.empty(); }
};

// What an add of a new object gives back: the object, made after the
// engine's checks of its place and values took them; or none, with the
// refusal in the engine's words (none at all when a limit refused it, after
// its own message). A refused object is never made, so nothing is taken
// back.
template <class T>
struct [[nodiscard]] Made {
  T* object = nullptr;
  Refusal refusal;
};

// The refusal in the engine's words (empty: none), of the value.
Refusal RefusalOf(std::string_view engineText, RefusedValue value = RefusedValue::None);

// The part of an engine refusal that fits a dialog: its first clause, framed
// as the engine frames it ("+++WELL RADIUS MUST BE POSITIVE; WELL NOT
// ADDED+++" becomes "+++WELL RADIUS MUST BE POSITIVE+++"); empty stays empty.
std::string DialogRefusalText(std::string_view engineText);

}  // namespace aem
