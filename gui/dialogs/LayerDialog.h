// The layer dialog: a column of layer buttons with a thin button for each
// boundary between them. A click on a layer makes it current, a click on a
// boundary of the current layer makes it the current boundary, and a click
// on the first layer below the model adds a layer after a question. Its
// settings, kept for the whole run: how many layer buttons the column shows
// and whether the boundary below the last one is shown (the settings file
// and the Layers menu set them).
#pragma once

#include <string>
#include <vector>

namespace aem {

class Host_c;
class Values_c;

void SetNumLayersToShow(Host_c& host, int n);
int NumLayersToShow(Host_c& host);
// Hiding the bottom boundary while it is current makes the top of the
// current layer current.
void SetShowBottomBoundary(Host_c& host, bool show);
bool ShowBottomBoundary(Host_c& host);
// The window's contents grew: it is checked on its next showing whether it
// still fits on the display.
bool LayerDialogRefitRequested(Host_c& host);
// A number of layers to show typed into the Layers menu: at least 1, at
// most the engine's maximum and at least the model's layers; each limit
// that applies is explained in an error box. The number to show.
int LayersToShowFromTyped(Host_c& host, int n);

// One button of the column, from the top: boundary k is the top of layer k.
struct LayerButton {
  bool boundary;
  int number;
  bool selected;
};
// The column for the engine's current layer and boundary. The model's
// layers are all shown, and so is a current bottom boundary of the last
// layer shown (either raises the re-fit request).
std::vector<LayerButton> LayerColumn(Host_c& host, const Values_c& values);
// A click on boundary k; selected is the button's state after the click.
void ClickLayerBoundary(Host_c& host, Values_c& values, int k, bool selected);
// A click on layer k that was not current.
void ClickLayer(Host_c& host, Values_c& values, int k);
// The "Add New Layer?" question's answer, once given: Yes adds the layer.
void TakeAddLayerAnswer(Host_c& host, Values_c& values);
// The tooltips of a boundary button and of a layer button.
std::string LayerDialogBoundaryTip(Host_c& host, const Values_c& values, bool selected, int k);
std::string LayerDialogLayerTip(const Values_c& values, bool selected, int layer);

// The dialog's three boxes; each opens on the next frame after its text is
// set.
enum class LayerBox { BoundaryError, LayerError, LayerInformation };
const char* LayerBoxTitle(LayerBox box);
const std::string& LayerBoxText(Host_c& host, LayerBox box);
bool LayerBoxToOpen(Host_c& host, LayerBox box);

// The "Layer" window, each frame while *open.
void ShowLayerDialog(Host_c& host, bool* open);
// The window goes to its place again on its next showing.
void PlaceLayerDialogAgain(Host_c& host);

}  // namespace aem
