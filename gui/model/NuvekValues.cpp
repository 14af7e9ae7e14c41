// The layer values: engine queries, layer and side setters, changed flags.
#include "gui/model/NuvekValues.h"

#include "gui/GraphicsWindow.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ShellView.h"
#include "gui/model/TypeTable.h"

namespace aem {

Values_c* TheValues() {
  ShellView_c* view = ShellView();
  return view != nullptr ? view->Values() : nullptr;
}

int Values_c::Layer() const { return FTRANmnactlayer(); }
int Values_c::TopBoundary() const { return FTRANmnupperflag() ? 1 : 0; }
const char* Values_c::BoundaryName() const { return TopBoundary() != 0 ? "top" : "bottom"; }
int Values_c::Boundary() const { return FTRANmnleakbound(); }
int Values_c::INumOfLayers() const { return FTRANaqnlayers(); }
int Values_c::IMaxNumOfLayers() const { return FTRANaqmaxlayers(); }

// The stored bed is refreshed only by this call, so after a change of layer or side m_sbed keeps
// the earlier bed until the next one.
int Values_c::SBed() {
  m_sbed = SBed(TopBoundary(), Layer());
  return m_sbed;
}

int Values_c::SBed(int isTop, int layer) {
  const int iQuesLayer = layer;
  AEM_CHECK(iQuesLayer > 0 && iQuesLayer <= FTRANaqmaxlayers());
  // On layer 3 the top gives bed 2 and the bottom gives bed 3; the top of layer 1 gives 0.
  return isTop != 0 ? layer - 1 : layer;
}

int Values_c::LTop(int sbed, int layer) {
  const int iQuesSBed = sbed, iQuesLayer = layer;
  // Reverses SBed: for layer 3, bed 2 returns 1 and bed 3 returns 0, while any other bed fails the
  // check below.
  if (iQuesSBed == iQuesLayer - 1) return 1;
  AEM_CHECK(iQuesSBed == iQuesLayer - 1 || iQuesSBed == iQuesLayer);
  return 0;
}

void Values_c::PutILayer(int layer) {
  if (layer == Layer()) return;
  const int iLayerIn = layer;
  int iNewLayer = layer;
  bool ask = false, notify = false;
  FTRANmnsetlayerq(&iNewLayer, &ask, &notify);
  // The engine receives iNewLayer by address, so this compares what it left there with the layer
  // asked for.
  AEM_CHECK(iNewLayer == iLayerIn);
  ModelDrawingChanged();
  if (ShellView_c* view = ShellView()) view->DisplayCommandPrompt();
}

void Values_c::PutBoundary(int boundary) {
  const int newBoundary = boundary;
  AEM_CHECK(newBoundary != 0 && newBoundary <= INumOfLayers() + 1);
  AEM_CHECK(newBoundary == Layer() || newBoundary == Layer() + 1);
  // With layer 3 current, boundary 3 selects the top and boundary 4 the bottom.
  const int top = newBoundary == Layer() ? 1 : 0;
  if (top == TopBoundary()) return;
  bool upper = top != 0, notify = false;
  FTRANmnleakbndsetq(&upper, &notify);
  ModelDrawingChanged();
}

void Values_c::SetChanged(int kind) {
  if (kind == 0) return;
  if (const ShellView_c* view = ShellView(); view != nullptr && view->IgnoresChanges()) return;
  // The list ends at 0, so kind 0 can never be flagged here.
  for (const int* k = KindRaises(kind); *k != 0; ++k) m_changed[*k] = 1;
}

void Values_c::ClearChanged(int kind) {
  if (IsFamilyKind(kind) || kind == kReferencePointKind || kind == kGridKind) m_changed[kind] = 0;
}

bool Values_c::HasChanges() const {
  for (int k = 0; k < kKindCount; ++k)
    if (IsFamilyKind(k) && m_changed[k] != 0) return true;
  return false;
}

// A kind outside the array reads as unchanged, because the range is tested before the flag is
// indexed.
bool Values_c::Changed(int kind) const { return kind >= 0 && kind < kKindCount && m_changed[kind] != 0; }

}  // namespace aem
