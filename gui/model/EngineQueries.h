// What the tools and dialogs ask of the engine, and the switches they set in
// it, between commands: each a model-library call that converts and calls
// one wrapper, so that nothing above the model library calls the engine.
#pragma once

#include "gui/model/Point2d.h"

namespace aem {

// The aquifer properties the engine holds at a point of a layer.
struct AquiferProperties {
  double conductivity = 0.0, thickness = 0.0, base = 0.0, porosity = 0.0;
};
AquiferProperties AquiferPropertiesAt(int layer, const Point2d& point);

// The TRACE module's cursor is on: the cross and trace tools may pick.
bool TraceCursorOn();

}  // namespace aem
