// Settings of the shell that the settings file, the menus and the dialogs
// share for the whole run.
#pragma once

namespace aem {

// A solve is followed by a grid, and a grid by a contour plot.
extern bool g_autoGridAfterSolve;
extern bool g_autoPlotAfterGrid;
// A solve switches to Results Mode.
extern bool g_autoToggleResultsMode;

}  // namespace aem
