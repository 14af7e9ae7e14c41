// The limits the engine's input puts on the values the properties dialogs
// edit: one row per dialog field that the engine checks, each asking the
// engine's own check, so that a dialog refuses at OK what the engine would
// refuse when the model is sent to it or its model file read back, and the
// window's model and the engine's never differ. Fields without a row take
// every finite number a field takes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gui/model/Point2d.h"

namespace aem {

class PolyElement_c;

struct FieldLimit {
  const char* dialog;  // the dialog's title
  const char* field;   // the field's name
  // The engine's refusal of the value, in its words; empty when it is taken.
  std::string (*refusal)(double value);
};

// Every row, by dialog.
const std::vector<FieldLimit>& FieldLimits();
// The refusal of the value in the dialog's field; empty when the engine
// takes it or the field has no row.
std::string FieldRefusal(std::string_view dialog, std::string_view field, double value);

// The refusals that concern more than one field. A layer's conductivity and
// thickness together:
std::string ConductivityThicknessRefusal(double conductivity, double thickness);
// A varel's control point moved to the point, which must lie inside its
// polygon and off the lines through its sides, and apart from the control
// points of the other elements of its kind, layer and side in the polygon
// (constant-strength elements may share a place):
std::string ControlPointRefusal(const PolyElement_c& element, const Point2d& point);
// An aquitard data point moved to the point, which must not stand at the
// place of another point of its kind, layer and side in its polygon:
std::string DataPointRefusal(const PolyElement_c& point, const Point2d& position);

// The part of an engine refusal that fits a dialog: its first clause, framed
// as the engine frames it ("+++WELL RADIUS MUST BE POSITIVE; WELL NOT
// ADDED+++" becomes "+++WELL RADIUS MUST BE POSITIVE+++"); empty stays empty.
std::string DialogRefusalText(std::string_view engineText);

}  // namespace aem
