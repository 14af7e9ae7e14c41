// What the dialogs keep between frames: the fields each open dialog edits,
// the choices kept while the program runs, and whether a window is centred
// or placed again on its next showing. One record, so that a test brings
// every dialog back to its start in one call.
#pragma once

#include <imgui.h>

#include <string>
#include <vector>

#include "gui/dialogs/AquiferDialogs.h"
#include "gui/dialogs/ResultsDialogs.h"
#include "gui/model/Point2d.h"

namespace aem {

// What the open aquitard dialog edits (one properties dialog shows at a
// time): the position the point had when the dialog opened and the one
// typed, which the dialog edits in place in the point.
struct ATEdit {
  Point2d keptPosition;
  Point2d position;
  std::string label;
  float delta = 0.0f;
  float value = 0.0f;
};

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

// What the open well dialog edits (one properties dialog shows at a time):
// the position the well had when the dialog opened and the one typed,
// which the dialog edits in place in the well.
struct WellEdit {
  Point2d keptPosition;
  Point2d position;
  std::string label;
  float radius = 0.0f;
  float value = 0.0f;
};

// What the open dialog edits (one properties dialog shows at a time).
struct CUEdit {
  Point2d position;
  std::string label;
  float width = 0.0f;
  std::vector<float> values;
  float totalDischarge = 0.0f;
};

// The key the "String Key" dialog edits.
struct StringKeyEdit {
  std::string key;
};

// What an open varel dialog edits: one set per kind, each kind using its
// own numbers (given: strength; leaky: porosity and resistance;
// resistance: thickness, head and resistance).
struct VarelEdit {
  // Where the element stood when the dialog opened, and where it is typed:
  // the element follows the typing on the map, and OK moves it from the
  // kept place.
  Point2d keptPosition;
  Point2d position;
  std::string label;
  float strength = 0.0f, porosity = 0.0f, thickness = 0.0f, head = 0.0f, resistance = 0.0f;
  bool useAquitard = false;
  bool isAREL = false;
};

// The key the "Polygon Key" dialog edits.
struct KeyEdit {
  std::string key;
};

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

struct AquiferDialogState {
  AquiferEdit edit;
  bool centreGlobal = false, centreZone = false, centreSettings = false;
  bool openSettings = false;
  AquiferSettingsEdit settings;
};

struct AquitardDialogState {
  ATEdit edit;
  bool centreRes = true, centreHead = true, centreLeaky = true;
};

struct WellDialogState {
  WellEdit edit;
  bool centreGiven = true, centreHead = true;
};

struct CurviDialogState {
  CUEdit cu;
  StringKeyEdit stringKey;
  std::string keyMessage;
  bool centreCU = true, centreKey = true;
};

struct VarelDialogState {
  VarelEdit given, res, leaky;
  bool centreGiven = true, centreRes = true, centreLeaky = true;
};

struct PolygonDialogState {
  KeyEdit edit;
  // The reason the last key was refused, which "Polygon Error" shows.
  std::string error;
  bool centre = true;
};

struct PlotDialogState {
  PlotSettings settings;
  bool place = false;
};

struct GridDialogState {
  GridSettings settings;
  bool place = false;
  // Where the "General" tab's content ends: the shorter tabs keep its height.
  ImVec2 tabCursor{0.0f, 0.0f};
};

struct SolveDialogState {
  SolveSettings settings;
  bool place = false;
};

struct DialogsState {
  AquiferDialogState aquifer;
  AquitardDialogState aquitard;
  WellDialogState well;
  CurviDialogState curvi;
  VarelDialogState varel;
  PolygonDialogState polygon;
  LayerDialogSettings layer;
  PlotDialogState plot;
  GridDialogState grid;
  SolveDialogState solve;

  void Reset() { *this = DialogsState(); }
};

// The program's one record of the dialogs' state.
DialogsState& TheDialogsState();

}  // namespace aem
