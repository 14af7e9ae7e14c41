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

constexpr const char* kAddLayer = "Add New Layer?";


// This dialog's part of the dialogs' record.
LayerDialogSettings& State() { return TheDialogsState().layer; }

int Index(LayerBox box) { return static_cast<int>(box); }

void OpenBox(LayerBox box, std::string text) {
  State().boxText[Index(box)] = std::move(text);
  State().boxToOpen[Index(box)] = true;
}

// After a change of layer to k the boundary stays when it touches layer k,
// else the engine's side of layer k is taken.
void KeepBoundaryFor(Host_c& host, Values_c& values, int k) {
  State().layer = k;
  if (State().boundary != k && State().boundary != k + 1) State().boundary = values.Boundary();
  values.PutBoundary(State().boundary);
  host.NoteLayerChanged();
}

void AddLayer(Host_c& host, Values_c& values, int k) {
  values.PutILayer(k);
  KeepBoundaryFor(host, values, k);
  const std::string n = std::to_string(k);
  OpenBox(LayerBox::LayerInformation, "Layer " + n + " has been added to the model.\n\nPlease set the reference point "
                                          "and aquifer properties for Layer " + n + " with the +GA tool.");
}

std::string SeparatingBed(int k) { return k > 1 ? "\n(separating bed " + std::to_string(k - 1) + ")" : ""; }

}  // namespace

void SetNumLayersToShow(int n) {
  if (n == State().layersToShow) return;
  if (n > State().layersToShow) State().refit = true;
  State().layersToShow = n;
}

int NumLayersToShow() { return State().layersToShow; }

void SetShowBottomBoundary(Host_c& host, bool show) {
  if (show == State().showBottomBoundary) return;
  if (show) State().refit = true;
  State().showBottomBoundary = show;
  // A hidden current boundary gives way to the top of the current layer.
  Values_c* values = host.Values();
  if (show || values == nullptr || values->Boundary() != State().layersToShow + 1) return;
  values->PutBoundary(values->Layer());
  if (ArrayContainer_c* container = host.Container()) container->RefreshLayer();
}

bool ShowBottomBoundary() { return State().showBottomBoundary; }
bool LayerDialogRefitRequested() { return State().refit; }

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

std::vector<LayerButton> LayerColumn(const Values_c& values) {
  LayerDialogSettings& g = State();
  g.layer = values.Layer();
  g.boundary = values.Boundary();
  const int layers = LayerCount();
  if (layers > g.layersToShow) {
    g.layersToShow = layers;
    g.refit = true;
  }
  if (!g.showBottomBoundary && g.boundary == g.layersToShow + 1) {
    g.showBottomBoundary = true;
    g.refit = true;
  }
  std::vector<LayerButton> column;
  for (int k = 1; k <= g.layersToShow; ++k) {
    column.push_back({true, k, k == g.boundary});
    column.push_back({false, k, k == g.layer});
  }
  const int below = g.layersToShow + 1;
  if (g.showBottomBoundary) column.push_back({true, below, below == g.boundary});
  return column;
}

void ClickLayerBoundary(Host_c& host, Values_c& values, int k, bool selected) {
  LayerDialogSettings& g = State();
  if ((selected && k == g.layer) || k == g.layer + 1) {
    g.boundary = k;
    values.PutBoundary(k);
    host.NoteLayerChanged();
  } else if (selected) {
    OpenBox(LayerBox::BoundaryError,
            "The selected aquifer boundary must be in contact with the current aquifer layer.\n\nPlease select the "
            "desired layer first, then select the boundary.");
  }
}

void ClickLayer(Host_c& host, Values_c& values, int k) {
  const int layers = values.INumOfLayers();
  if (k == layers + 1) {
    State().layerToAdd = k;
    // Answered at once only where the question could wait for the user.
    const std::string question = "This will add Layer " + std::to_string(k) + " to the model.\n\nAre you sure?";
    if (host.AskUserQuestion(question, kAddLayer) == 0) AddLayer(host, values, k);
  } else if (k <= layers) {
    values.PutILayer(k);
    KeepBoundaryFor(host, values, k);
  } else {
    OpenBox(LayerBox::LayerError, "Layer " + std::to_string(layers + 1) + " must be added before adding Layer " +
                                      std::to_string(k) + ".");
  }
}

void TakeAddLayerAnswer(Host_c& host, Values_c& values) {
  if (host.TakeAnswer(kAddLayer) == 0) AddLayer(host, values, State().layerToAdd);
}

std::string LayerDialogBoundaryTip(const Values_c& values, bool selected, int k) {
  const std::string layer = std::to_string(values.Layer());
  if (selected)
    return std::string("Current aquifer boundary is ") + values.BoundaryName() + " of layer " + layer +
           SeparatingBed(k);
  if (k == values.Layer()) return "Set aquifer boundary to top of layer " + layer + SeparatingBed(k);
  if (k == values.Layer() + 1) return "Set aquifer boundary to bottom of layer " + layer + SeparatingBed(k);
  std::string text = "Set this boundary by switching to layer ";
  if (k == 1) return text + "1";
  if (k == State().layersToShow + 1) return text + std::to_string(State().layersToShow);
  return text + std::to_string(k - 1) + " or " + std::to_string(k);
}

std::string LayerDialogLayerTip(const Values_c& values, bool selected, int layer) {
  if (selected) return "Current aquifer layer is " + std::to_string(values.Layer());
  return "Set aquifer layer to " + std::to_string(layer);
}

const char* LayerBoxTitle(LayerBox box) {
  static const char* const kTitles[] = {"Boundary Error", "Layer Error", "Layer Information"};
  return kTitles[Index(box)];
}

const std::string& LayerBoxText(LayerBox box) { return State().boxText[Index(box)]; }
bool LayerBoxToOpen(LayerBox box) { return State().boxToOpen[Index(box)]; }

// ---------------------------------------------------------------------------
// The "Layer" window
// ---------------------------------------------------------------------------

namespace {

void PlaceLayerWindow() {
  LayerDialogSettings& g = State();
  if (g.reanchor) {
    ImGuiPlaceNextWindow(g.reanchorAt, ImVec2(0.0f, 1.0f));
    g.reanchor = false;
  } else {
    ImGuiSetNextWindowPos(ImVec2(0.0f, ImGui::GetIO().DisplaySize.y), &g.place, ImVec2(0.0f, 1.0f));
  }
}

void ShowColumn(Host_c& host, Values_c& values) {
  const float b = std::trunc(ImGuiSeparatorTextBorderSize(host.ScaleFactor()));
  const ImVec2 block(ImGuiCellsSize(4.44f, 1.54f).x + 2.0f * b, ImGuiCellsSize(4.44f, 1.54f).y + 2.0f * b);
  const ImVec2 layerSize(2.0f * block.x + ImGui::GetStyle().ItemSpacing.x, block.y);
  const ImVec2 boundarySize(layerSize.x, 0.5f * block.y);
  for (const LayerButton& button : LayerColumn(values)) {
    bool selected = button.selected;
    const std::string label = (button.boundary ? "##" : "") + std::to_string(button.number);
    ImGui::PushID(button.boundary ? "boundary" : "layer");
    const bool clicked =
        ImGuiStyledButton(label.c_str(), &selected, button.boundary ? boundarySize : layerSize, host.ScaleFactor());
    ImGui::PopID();
    if (ImGui::IsItemHovered())
      ImGuiItemTooltip((button.boundary ? LayerDialogBoundaryTip(values, button.selected, button.number)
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
void Refit() {
  LayerDialogSettings& g = State();
  if (!g.refit) return;
  const float height = ImGui::GetIO().DisplaySize.y;
  if (ImGui::GetCursorScreenPos().y > height) {
    g.reanchor = true;
    g.reanchorAt = ImVec2(ImGui::GetCursorScreenPos().x - ImGui::GetStyle().WindowPadding.x, height);
  }
  g.refit = false;
}

void ShowBoxes() {
  const bool ok = true;
  for (LayerBox box : {LayerBox::BoundaryError, LayerBox::LayerError, LayerBox::LayerInformation}) {
    if (State().boxToOpen[Index(box)]) {
      ImGuiOpenPopupByName(LayerBoxTitle(box));
      State().boxToOpen[Index(box)] = false;
    }
    ImGuiMessageModal(LayerBoxTitle(box), LayerBoxText(box), &ok, nullptr);
  }
}

}  // namespace

void PlaceLayerDialogAgain() { State().place = true; }

void ResetLayerDialog() { State() = LayerDialogSettings{}; }

void ShowLayerDialog(Host_c& host, bool* open) {
  PlaceLayerWindow();
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImGuiCellsSize(0.6f, 0.3f));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImGuiCellsSize(0.7f, 0.3f));
  ImGuiWindowFlags flags = ImGuiWindowFlags_AlwaysAutoResize;
  if (host.ConsoleFocused()) flags |= ImGuiWindowFlags_NoFocusOnAppearing;
  Values_c* values = host.Values();
  if (ImGui::Begin("Layer", open, flags)) {
    if (values != nullptr) ShowColumn(host, *values);
    Refit();
    ImGui::PopStyleVar(2);
    if (values != nullptr) TakeAddLayerAnswer(host, *values);
    ShowBoxes();
    CloseOnEscape(open, [&host] { return host.TakeEscape(); });
  } else {
    ImGui::PopStyleVar(2);
  }
  ImGui::End();
}

}  // namespace aem
