// The layer dialog: its settings, the column of buttons, the clicks with
// their question and boxes, the tooltips and the "Layer" window.
#include "gui/dialogs/LayerDialog.h"

#include <imgui.h>

#include <cmath>
#include <string>

#include "gui/dialogs/DialogState.h"
#include "gui/host/Host.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/EngineQueries.h"
#include "gui/model/Misc.h"
#include "gui/model/NuvekValues.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {

namespace {

// ClickLayer asks under this title and TakeAddLayerAnswer fetches the answer by it, so both must
// go on using the one constant.
constexpr const char* kAddLayer = "Add New Layer?";


// This dialog's part of the dialogs' record.
LayerDialogSettings& State(Host_c& host) { return host.DialogsRecord().layer; }

// The enumerators' order is the subscript into boxText, boxToOpen and the titles: BoundaryError 0,
// LayerError 1, LayerInformation 2. A new box needs a place in all three.
int Index(LayerBox box) { return static_cast<int>(box); }

// Only the text and the flag are recorded here, so a click can be handled without drawing;
// ShowBoxes does the opening. A second call before then replaces the first text.
void OpenBox(Host_c& host, LayerBox box, std::string text) {
  State(host).boxText[Index(box)] = std::move(text);
  State(host).boxToOpen[Index(box)] = true;
}

// After a change of layer to k the boundary stays when it touches layer k,
// else the engine's side of layer k is taken.
void KeepBoundaryFor(Host_c& host, Values_c& values, int k) {
  // Both callers put layer k into values first, so the boundary read below is the one that goes
  // with the new layer.
  State(host).layer = k;
  // Layer k lies between boundaries k and k + 1. Boundary 3 therefore stays for layer 2 (its
  // bottom) and layer 3 (its top), but a change to layer 5 takes the boundary that values gives.
  if (State(host).boundary != k && State(host).boundary != k + 1) State(host).boundary = values.Boundary();
  // Put even when the boundary was kept, so that values and the dialog's record agree whatever
  // values held after the layer change.
  values.PutBoundary(State(host).boundary);
  host.NoteLayerChanged();
}

// The same two steps switch to an existing layer in ClickLayer; here k is one past the model's
// last layer, and the box tells the user what the new layer still needs.
void AddLayer(Host_c& host, Values_c& values, int k) {
  values.PutILayer(k);
  KeepBoundaryFor(host, values, k);
  const std::string n = std::to_string(k);
  OpenBox(host, LayerBox::LayerInformation, "Layer " + n + " has been added to the model.\n\nPlease set the reference point "
                                          "and aquifer properties for Layer " + n + " with the +GA tool.");
}

// Bed k - 1 separates layers k - 1 and k, so boundary 3 names bed 2. Boundary 1 has no layer above
// it and gets no text.
std::string SeparatingBed(int k) { return k > 1 ? "\n(separating bed " + std::to_string(k - 1) + ")" : ""; }

}  // namespace

void SetNumLayersToShow(Host_c& host, int n) {
  if (n == State(host).layersToShow) return;
  // Compared before the new number is stored. Only a longer column can push the window past the
  // display's bottom, so a shorter one asks for no re-fit.
  if (n > State(host).layersToShow) State(host).refit = true;
  State(host).layersToShow = n;
}

int NumLayersToShow(Host_c& host) { return State(host).layersToShow; }

void SetShowBottomBoundary(Host_c& host, bool show) {
  if (show == State(host).showBottomBoundary) return;
  if (show) State(host).refit = true;
  State(host).showBottomBoundary = show;
  // A hidden current boundary gives way to the top of the current layer.
  Values_c* values = host.Values();
  // With 3 layers shown, the bottom boundary is 4. If it is current when hidden, boundary 3, the
  // top of layer 3, replaces it; otherwise LayerColumn would find 4 current and switch the bottom
  // boundary on again.
  if (show || values == nullptr || values->Boundary() != State(host).layersToShow + 1) return;
  values->PutBoundary(values->Layer());
  if (ArrayContainer_c* container = host.Container()) container->RefreshLayer();
}

bool ShowBottomBoundary(Host_c& host) { return State(host).showBottomBoundary; }
bool LayerDialogRefitRequested(Host_c& host) { return State(host).refit; }

// The limits are applied in turn, and the model's own layers come last, so they win. With a
// maximum of 10 and 4 layers in the model, 12 becomes 10, while 0 becomes 1 without a message and
// then 4 with one.
int LayersToShowFromTyped(Host_c& host, int n) {
  if (n < 1) n = 1;
  const int maximum = MaxLayers();
  if (n > maximum) {
    n = maximum;
    const std::string m = std::to_string(maximum);
    host.ShowError("The maximum number of layers in this version of NUVEK is " + m +
                   ".\n\nThe layer tool has been set to show " + m + " layers.");
  }
  const int layers = LayerCount();
  if (n < layers) {
    n = layers;
    const std::string m = std::to_string(layers);
    host.ShowError("The Layer tool cannot be set to display fewer layers than contained in the model, which is " + m +
                   ".\n\nThe layer tool has been set to show " + m + " layers.");
  }
  return n;
}

// ---------------------------------------------------------------------------
// The column and its clicks
// ---------------------------------------------------------------------------

std::vector<LayerButton> LayerColumn(Host_c& host, const Values_c& values) {
  LayerDialogSettings& g = State(host);
  // The record is refreshed from values on each call, so changes made outside the dialog show up,
  // and the clicks that follow are judged against the current layer.
  g.layer = values.Layer();
  g.boundary = values.Boundary();
  const int layers = LayerCount();
  if (layers > g.layersToShow) {
    g.layersToShow = layers;
    g.refit = true;
  }
  // This test must come after the column has been lengthened. With 3 layers shown, 4 in the model
  // and boundary 4 current, the column first grows to 4 layers; boundary 4 is then the top of
  // layer 4, and the bottom boundary, now 5, need not be shown.
  if (!g.showBottomBoundary && g.boundary == g.layersToShow + 1) {
    g.showBottomBoundary = true;
    g.refit = true;
  }
  std::vector<LayerButton> column;
  // Each layer's top boundary precedes it: two layers with the bottom boundary shown give boundary
  // 1, layer 1, boundary 2, layer 2, boundary 3.
  for (int k = 1; k <= g.layersToShow; ++k) {
    column.push_back({true, k, k == g.boundary});
    column.push_back({false, k, k == g.layer});
  }
  const int below = g.layersToShow + 1;
  if (g.showBottomBoundary) column.push_back({true, below, below == g.boundary});
  return column;
}

void ClickLayerBoundary(Host_c& host, Values_c& values, int k, bool selected) {
  LayerDialogSettings& g = State(host);
  // With layer 2 current, boundaries 2 and 3 are accepted and a newly selected boundary 1 or 4
  // opens the error box. A click that switches a button off never opens the box.
  if ((selected && k == g.layer) || k == g.layer + 1) {
    g.boundary = k;
    values.PutBoundary(k);
    host.NoteLayerChanged();
  } else if (selected) {
    OpenBox(host, LayerBox::BoundaryError,
            "The selected aquifer boundary must be in contact with the current aquifer layer.\n\nPlease select the "
            "desired layer first, then select the boundary.");
  }
}

void ClickLayer(Host_c& host, Values_c& values, int k) {
  const int layers = values.INumOfLayers();
  // With 3 layers in the model, layer 4 raises the question, layers 1 to 3 are switched to at
  // once, and layer 5 is refused because layer 4 must come first.
  if (k == layers + 1) {
    // Kept in the record because the answer may arrive in a later frame, when TakeAddLayerAnswer
    // no longer has k.
    State(host).layerToAdd = k;
    // Answered at once only where the question could wait for the user.
    const std::string question = "This will add Layer " + std::to_string(k) + " to the model.\n\nAre you sure?";
    if (host.AskUserQuestion(question, kAddLayer) == 0) AddLayer(host, values, k);
  } else if (k <= layers) {
    values.PutILayer(k);
    KeepBoundaryFor(host, values, k);
  } else {
    OpenBox(host, LayerBox::LayerError, "Layer " + std::to_string(layers + 1) + " must be added before adding Layer " +
                                      std::to_string(k) + ".");
  }
}

void TakeAddLayerAnswer(Host_c& host, Values_c& values) {
  // Runs each frame the window's contents are shown. As in ClickLayer, 0 means Yes; other results
  // leave the model alone.
  if (host.TakeAnswer(kAddLayer) == 0) AddLayer(host, values, State(host).layerToAdd);
}

std::string LayerDialogBoundaryTip(Host_c& host, const Values_c& values, bool selected, int k) {
  const std::string layer = std::to_string(values.Layer());
  if (selected)
    return std::string("Current aquifer boundary is ") + values.BoundaryName() + " of layer " + layer +
           SeparatingBed(k);
  // The selected button was dealt with above, so these two cases are the boundaries of the current
  // layer that a click would make current.
  if (k == values.Layer()) return "Set aquifer boundary to top of layer " + layer + SeparatingBed(k);
  if (k == values.Layer() + 1) return "Set aquifer boundary to bottom of layer " + layer + SeparatingBed(k);
  std::string text = "Set this boundary by switching to layer ";
  // The outermost boundaries touch only one shown layer each, and the others touch two: boundary 4
  // gives "3 or 4", but "3" when only 3 layers are shown.
  if (k == 1) return text + "1";
  if (k == State(host).layersToShow + 1) return text + std::to_string(State(host).layersToShow);
  return text + std::to_string(k - 1) + " or " + std::to_string(k);
}

std::string LayerDialogLayerTip(const Values_c& values, bool selected, int layer) {
  if (selected) return "Current aquifer layer is " + std::to_string(values.Layer());
  return "Set aquifer layer to " + std::to_string(layer);
}

const char* LayerBoxTitle(LayerBox box) {
  // In the order of LayerBox. ShowBoxes opens and draws each box by this title, so the two uses
  // must match.
  static const char* const kTitles[] = {"Boundary Error", "Layer Error", "Layer Information"};
  return kTitles[Index(box)];
}

const std::string& LayerBoxText(Host_c& host, LayerBox box) { return State(host).boxText[Index(box)]; }
bool LayerBoxToOpen(Host_c& host, LayerBox box) { return State(host).boxToOpen[Index(box)]; }

// ---------------------------------------------------------------------------
// The "Layer" window
// ---------------------------------------------------------------------------

namespace {

void PlaceLayerWindow(Host_c& host) {
  LayerDialogSettings& g = State(host);
  if (g.reanchor) {
    // The pivot (0, 1) makes the point the window's lower left corner. This position is used for
    // one frame and takes precedence over the default place.
    ImGuiPlaceNextWindow(g.reanchorAt, ImVec2(0.0f, 1.0f));
    g.reanchor = false;
  } else {
    ImGuiSetNextWindowPos(ImVec2(0.0f, ImGui::GetIO().DisplaySize.y), &g.place, ImVec2(0.0f, 1.0f));
  }
}

void ShowColumn(Host_c& host, Values_c& values) {
  const float b = std::trunc(ImGuiSeparatorTextBorderSize(host.ScaleFactor()));
  const ImVec2 block(ImGuiCellsSize(4.44f, 1.54f).x + 2.0f * b, ImGuiCellsSize(4.44f, 1.54f).y + 2.0f * b);
  // A layer button is two blocks and the gap between them wide: blocks of 40 by 20 with a spacing
  // of 6 give 86 by 20, and a boundary button 86 by 10.
  const ImVec2 layerSize(2.0f * block.x + ImGui::GetStyle().ItemSpacing.x, block.y);
  const ImVec2 boundarySize(layerSize.x, 0.5f * block.y);
  // The column is built before any button is drawn, so a click changes neither the loop nor the
  // highlights of this frame; the next frame shows the result.
  for (const LayerButton& button : LayerColumn(host, values)) {
    // The button writes its new state into this copy, while button.selected keeps the state before
    // the click, which the tooltips describe.
    bool selected = button.selected;
    // ImGui hides what follows "##" but still uses it for the identity, so boundary buttons are
    // blank yet distinct.
    const std::string label = (button.boundary ? "##" : "") + std::to_string(button.number);
    ImGui::PushID(button.boundary ? "boundary" : "layer");
    const bool clicked =
        ImGuiStyledButton(label.c_str(), &selected, button.boundary ? boundarySize : layerSize, host.ScaleFactor());
    ImGui::PopID();
    if (ImGui::IsItemHovered())
      ImGuiItemTooltip((button.boundary ? LayerDialogBoundaryTip(host, values, button.selected, button.number)
                                        : LayerDialogLayerTip(values, button.selected, button.number))
                           .c_str(),
                       host.ToolTipDelaySeconds());
    if (!clicked) continue;
    if (button.boundary) ClickLayerBoundary(host, values, button.number, selected);
    else if (selected) ClickLayer(host, values, button.number);
  }
}

// The window grew below the display: it is anchored at the display's
// bottom on the next frame.
void Refit(Host_c& host) {
  LayerDialogSettings& g = State(host);
  if (!g.refit) return;
  const float height = ImGui::GetIO().DisplaySize.y;
  // Called right after the column, when the cursor stands below the last button. For a display 800
  // high, a cursor at (57, 830) with a padding of 7 anchors the window at (50, 800).
  if (ImGui::GetCursorScreenPos().y > height) {
    g.reanchor = true;
    g.reanchorAt = ImVec2(ImGui::GetCursorScreenPos().x - ImGui::GetStyle().WindowPadding.x, height);
  }
  // Cleared whether or not the window fitted, so each request is checked once.
  g.refit = false;
}

void ShowBoxes(Host_c& host) {
  const bool ok = true;
  for (LayerBox box : {LayerBox::BoundaryError, LayerBox::LayerError, LayerBox::LayerInformation}) {
    if (State(host).boxToOpen[Index(box)]) {
      ImGuiOpenPopupByName(LayerBoxTitle(box));
      // Lowered at once; otherwise the box would open again in each frame after the user closed
      // it.
      State(host).boxToOpen[Index(box)] = false;
    }
    // Called in each frame for each box, because an ImGui modal stays up only while it is
    // submitted.
    ImGuiMessageModal(LayerBoxTitle(box), LayerBoxText(host, box), &ok, nullptr);
  }
}

}  // namespace

void PlaceLayerDialogAgain(Host_c& host) { State(host).place = true; }


void ShowLayerDialog(Host_c& host, bool* open) {
  PlaceLayerWindow(host);
  // Pushed before Begin, which reads the window padding. Both branches below pop the two values
  // once; the open one does so only after Refit, which needs the same padding, and before the
  // boxes, which keep the normal style.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImGuiCellsSize(0.6f, 0.3f));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImGuiCellsSize(0.7f, 0.3f));
  ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize;
  // Lets the console keep the keyboard when this window appears while the user is typing there.
  if (host.ConsoleFocused()) flags |= ImGuiWindowFlags_NoFocusOnAppearing;
  Values_c* values = host.Values();
  if (ImGui::Begin("Layer", open, flags)) {
    if (values != nullptr) ShowColumn(host, *values);
    Refit(host);
    ImGui::PopStyleVar(2);
    if (values != nullptr) TakeAddLayerAnswer(host, *values);
    ShowBoxes(host);
    CloseOnEscape(open, [&host] { return host.TakeEscape(); });
  } else {
    ImGui::PopStyleVar(2);
  }
  // ImGui requires End even when Begin returned false for a collapsed window.
  ImGui::End();
}

}  // namespace aem
