// What the tools and dialogs ask of the engine, and the switches they set in
// it, between commands: each a model-library call that converts and calls
// one wrapper, so that nothing above the model library calls the engine.
#pragma once

#include <string>

#include "gui/model/Point2d.h"

namespace aem {

// The aquifer properties the engine holds at a point of a layer.
struct AquiferProperties {
  double conductivity = 0.0, thickness = 0.0, base = 0.0, porosity = 0.0;
};
AquiferProperties AquiferPropertiesAt(int layer, const Point2d& point);
// The engine's flag that a layer's reference point is entered (1) or not.
void SetReferencePointEntered(int layer, int set);

// The aquitard data interpolated at a point: the head and the resistance of
// surface leakage on a boundary of a layer, and the resistance of leakage
// through a separating bed.
double AquitardHeadAt(int layer, int boundary, const Point2d& point);
double AquitardResistanceAt(int layer, int boundary, const Point2d& point);
double AquitardBedResistanceAt(int bed, const Point2d& point);

// The TRACE module's cursor is on: the cross and trace tools may pick.
bool TraceCursorOn();

// The most layers the engine holds, and the layers of its model.
int MaxLayers();
int LayerCount();

// The first layer whose global aquifer properties are not set; 0 when every
// layer has them (a solve may run).
int FirstLayerWithoutAquifer();

// The quantity the next grid command grids, as the engine numbers it.
void SetGridKind(int code);
// The grid the engine holds: whether it has one, its value range, and the
// title of its quantity ("" when none is selected).
struct EngineGrid {
  bool set = false;
  double minimum = 0.0, maximum = 0.0;
  std::string kindName;
};
EngineGrid CurrentEngineGrid();

// Contours of the engine's grid, drawn in the engine's drawing window: the
// levels asked (automatic, or from first by increment to last as mode
// says) come back as the engine drew them. False when the engine holds no
// grid to contour.
struct ContourLevels {
  bool automatic = true;
  int count = 0;
  double first = 0.0, increment = 0.0, last = 0.0;
  int mode = 0;
};
bool DrawContours(ContourLevels& levels);
// Each new contour plot first clears the earlier ones (the engine's DRAWSET
// AUTO).
bool AutoClearContours();
void SetAutoClearContours(bool on);

}  // namespace aem
