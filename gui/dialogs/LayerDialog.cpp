// The layer dialog's settings.
#include "gui/dialogs/LayerDialog.h"

#include <string>

#include "gui/ftran/FortranRoutines.h"
#include "gui/model/Misc.h"

namespace aem {

namespace {

struct LayerDialogSettings {
  int layersToShow = 3;
  bool showBottomBoundary = true;
  bool refit = false;
};

LayerDialogSettings g_layerDialog;

}  // namespace

void SetNumLayersToShow(int n) {
  if (n == g_layerDialog.layersToShow) return;
  if (n > g_layerDialog.layersToShow) g_layerDialog.refit = true;
  g_layerDialog.layersToShow = n;
}

int NumLayersToShow() { return g_layerDialog.layersToShow; }

void SetShowBottomBoundary(bool show) {
  if (show == g_layerDialog.showBottomBoundary) return;
  if (show) g_layerDialog.refit = true;
  g_layerDialog.showBottomBoundary = show;
}

bool ShowBottomBoundary() { return g_layerDialog.showBottomBoundary; }
bool LayerDialogRefitRequested() { return g_layerDialog.refit; }

int LayersToShowFromTyped(int n) {
  if (n < 1) n = 1;
  const int maximum = FTRANaqmaxlayers();
  if (n > maximum) {
    n = maximum;
    const std::string m = std::to_string(maximum);
    UserMessage("The maximum number of layers in this version of NUVEK is " + m +
                    ".\n\nThe layer tool has been set to show " + m + " layers.",
                "Error", false, true, true);
  }
  const int layers = FTRANaqnlayers();
  if (n < layers) {
    n = layers;
    const std::string m = std::to_string(layers);
    UserMessage("The Layer tool cannot be set to display fewer layers than contained in the model, which is " + m +
                    ".\n\nThe layer tool has been set to show " + m + " layers.",
                "Error", false, true, true);
  }
  return n;
}

}  // namespace aem
