// The tools' choices kept while the program runs: which options windows
// open with their tools, the modes of the string tools, the aquitard-data
// choices of the "Add VARELs" window and the values new wells take. The
// view owns the record for the whole run and lends it through the host
// (Host_c::ToolChoices).
#pragma once

namespace aem {

struct ToolSettings {
  // "Show ... Tool Dialog": the options window opens when its tool becomes
  // current.
  bool showAddWellToolDialog = true;
  bool showAddCUToolDialog = true, showMoveCurviToolDialog = true, showNewCurviToolDialog = true;
  // The modes of the new-string tool and of the move-string tool.
  int newStringMode = 0, stringEditMode = 0;
  // New resistance (surface-leakage) and leaky (layer-leakage) elements use
  // the aquitard data of their polygon when it has them.
  bool useSurfaceLeakageAquitardData = true;
  bool useLayerLeakageAquitardData = true;
  // The new wells' radius, head and strength.
  float wellRadius = 0.03f, wellHead = 10.0f, wellStrength = 1.0f;
};

}  // namespace aem
