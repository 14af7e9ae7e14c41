// Settings of the shell shared for the whole run.
#include "gui/model/ShellSettings.h"

namespace aem {

bool g_autoGridAfterSolve = true;
bool g_autoPlotAfterGrid = true;
bool g_autoToggleResultsMode = true;

}  // namespace aem
