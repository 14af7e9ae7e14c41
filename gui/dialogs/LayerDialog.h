// The layer dialog's settings, kept for the whole run: how many layer
// buttons its column shows and whether the boundary below the last one is
// shown. The settings file and the Layers menu set them.
#pragma once

namespace aem {

void SetNumLayersToShow(int n);
int NumLayersToShow();
void SetShowBottomBoundary(bool show);
bool ShowBottomBoundary();
// The window's contents grew: it is checked on its next showing whether it
// still fits on the display.
bool LayerDialogRefitRequested();
// A number of layers to show typed into the Layers menu: at least 1, at
// most the engine's maximum and at least the model's layers; each limit
// that applies is explained in an error box. The number to show.
int LayersToShowFromTyped(int n);

}  // namespace aem
