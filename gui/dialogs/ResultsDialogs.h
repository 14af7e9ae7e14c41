// The dialogs of results: "Grid Size and Type" with the grid command,
// "Solve Equations" with the solve command, and "Plot Contours". Their
// operations queue engine commands through the host (they run on the next
// top-level frame) or call the engine's plotting between commands; their
// settings are kept for the whole run.
#pragma once

#include <string>

namespace aem {

class Host_c;

// ---- Grid (GridDialog.cpp) ----

struct GridSettings {
  int size = 100;
};
// A typed grid size: 0 or less becomes 1.
void PutGridSize(Host_c& host, int size);

// Queues "grid <size>" with the selected kind handed to the engine first;
// false (with a message) in section mode, and without layer values.
bool MakeGrid(Host_c& host);
// The last grid still belongs to the layer and boundary.
bool GridMatchesLayer(const Host_c& host, const int* layer, const int* boundary);
void ShowGridDialog(Host_c& host, bool* open);

// ---- Solve (SolveDialog.cpp) ----

struct SolveSettings {
  float accuracy = 0.05f;
  int iterations = 3;
  bool resetMatrix = false;
};
// A typed iteration limit: 0 or less becomes 1.
void PutSolveIterations(Host_c& host, int n);

// The solve command for the settings: "iterate 0.05 3", or "zsolve ..."
// when the matrix is reset first.
std::string SolveCommand(const SolveSettings& s);
// Queues the solve command (and the grid after it when asked); false with a
// message when a layer lacks its aquifer properties.
bool SolveEquations(Host_c& host);
void ShowSolveDialog(Host_c& host, bool* open);

// ---- Contours (PlotDialog.cpp) ----

struct PlotSettings {
  int levelMode = 0;  // 0 default levels, 1 specified values
  int contours = 50;
  float start = 0.0f;
  bool incrementOn = false;
  float increment = 0.0f;
  bool endOn = false;
  float end = 0.0f;
  std::string kindName = "None";
  float minimum = 0.0f, maximum = 0.0f;
};
// A typed number of contours: 0 or less becomes 1.
void PutPlotContours(Host_c& host, int n);

bool PlotContours(Host_c& host);
bool PlotContoursQuietly(Host_c& host);
// The grid's kind name and value range from the engine.
void UpdatePlotGridInfo(Host_c& host);
// "End Value" switched on: refused (and switched off) without an increment.
void CheckPlotEndValue(Host_c& host);
void ShowPlotDialog(Host_c& host, bool* open);

// Each window is placed again at its default place when next shown (after
// a display-scale change).
void PlaceGridDialogAgain(Host_c& host);
void PlaceSolveDialogAgain(Host_c& host);
void PlacePlotDialogAgain(Host_c& host);

}  // namespace aem
