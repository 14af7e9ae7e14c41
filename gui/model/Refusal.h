// The engine's refusal of a change to a model object. The engine's input
// checks some of the values and positions it is given (a well's radius, an
// aquifer's properties, a data point at the place of another, ...). The
// model objects' setters of those values ask the engine's own check, through
// a wrapper, before they store anything: a change the engine refuses is not
// stored, and the setter returns the engine's words. Every path that changes
// an object (a dialog's OK, the drag and add tools, the tools' default
// values) goes through the setters, so the window's model, the engine's and
// the saved file never differ.
#pragma once

#include <string>
#include <string_view>

namespace aem {

struct Refusal {
  // The engine's words as a dialog shows them ("+++WELL RADIUS MUST BE
  // POSITIVE+++"); empty when the engine takes the change.
  std::string text;
  // Which of the values the setter was handed the engine refuses, from 0 in
  // the setter's order (the setter says how it counts them).
  int value = 0;

  explicit operator bool() const { return !text.empty(); }
};

// The refusal in the engine's words (empty: none), of the setter's value at
// that place.
Refusal RefusalOf(std::string_view engineText, int value = 0);

// The part of an engine refusal that fits a dialog: its first clause, framed
// as the engine frames it ("+++WELL RADIUS MUST BE POSITIVE; WELL NOT
// ADDED+++" becomes "+++WELL RADIUS MUST BE POSITIVE+++"); empty stays empty.
std::string DialogRefusalText(std::string_view engineText);

}  // namespace aem
