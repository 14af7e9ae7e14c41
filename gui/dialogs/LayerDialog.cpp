// The layer dialog's settings.
#include "gui/dialogs/LayerDialog.h"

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

}  // namespace aem
