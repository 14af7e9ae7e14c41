// What the program's own dialogs keep between frames (the layer window, the
// grid, solve and contour dialogs, the base map's transform window, the
// aquifer inhomogeneity settings): the choices kept while the program runs,
// whether a window is placed again on its next showing, and the note that
// stands beside a field which refused its text. A properties dialog of a model object keeps its
// record only while it is open, with the dialog manager.
#pragma once

#include <imgui.h>

#include <string>

#include "gui/dialogs/AquiferDialogs.h"
#include "gui/dialogs/DialogRefusals.h"
#include "gui/dialogs/ResultsDialogs.h"
#include "gui/host/Host.h"

namespace aem {

// The layer tool's window: what it shows, the current layer and boundary,
// and the boxes it opens.
struct LayerDialogSettings {
  int layersToShow = 3;
  bool showBottomBoundary = true;
  bool refit = false;
  // The current layer and boundary as last read or set by the dialog.
  int layer = 1, boundary = 1;
  int layerToAdd = 0;
  bool reanchor = false;
  ImVec2 reanchorAt{0.0f, 0.0f};
  bool place = true;
  std::string boxText[3];
  bool boxToOpen[3] = {};
};

struct PlotDialogState {
  PlotSettings settings;
  bool place = false;
  FieldNote note;
};

struct GridDialogState {
  GridSettings settings;
  // The grid the engine made last or the next grid command makes: its kind
  // (set by the dialog and by the engine) and its layer and boundary.
  GridChoice choice;
  bool place = false;
  // Where the "General" tab's content ends: the shorter tabs keep its height.
  ImVec2 tabCursor{0.0f, 0.0f};
  FieldNote note;
};

struct SolveDialogState {
  SolveSettings settings;
  bool place = false;
  FieldNote note;
};

// "Transform Basemap": its values are the base map's own (the view's
// BasemapState); the window keeps the note of its fields.
struct TransformBasemapDialogState {
  FieldNote note;
};

// The view owns it for the whole run and lends it through the host
// (Host_c::DialogsRecord).
struct DialogsState {
  LayerDialogSettings layer;
  PlotDialogState plot;
  GridDialogState grid;
  SolveDialogState solve;
  TransformBasemapDialogState transformBasemap;
  AquiferSettingsDialogState aquiferSettings;
};

}  // namespace aem
