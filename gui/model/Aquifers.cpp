// The aquifer family: the classes, the container's two arrays, the transfer
// to and from the engine's aquifer and reference modules, and the blocks.
#include "gui/model/Aquifers.h"

#include <algorithm>
#include <iostream>
#include <set>
#include <vector>

#include "gui/GraphicsWindow.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Densities.h"
#include "gui/model/Doublets.h"
#include "gui/model/EngineQueries.h"
#include "gui/model/Misc.h"
#include "gui/model/ModelFile.h"
#include "gui/model/ModelKey.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/Polygons.h"
#include "gui/model/Segment.h"
#include "gui/model/ShellSettings.h"
#include "gui/model/ShellView.h"

namespace aem {

namespace {

// Does nothing when there is no drawing window, so the drawing methods below can run without one.
void PutPen(int pen) {
  if (GraphicsWindow* w = TheGraphicsWindow()) w->PutPen(pen);
}

// Without layer values the first layer counts as the current one.
int CurrentLayer() {
  const Values_c* values = TheValues();
  return values != nullptr ? values->Layer() : 1;
}

// A value that matches the stored one to five digits is dropped whole: the field keeps its old
// digits and no update is due. The update flag is only ever raised here, so an unchanged value
// never cancels an earlier change.
void PutValue(double& field, double value, int& update) {
  if (SameToFiveDigits(value, field)) return;
  field = value;
  update = 1;
}

// Flags compare exactly, unlike the values above.
void PutFlag(int& field, int value, int& update) {
  if (value == field) return;
  field = value;
  update = 1;
}

}  // namespace

// ---------------------------------------------------------------------------
// The classes
// ---------------------------------------------------------------------------

Aquifer_c::~Aquifer_c() {
  // The changed flag has to be raised for a deletion too: PutAquifers does nothing without it, and
  // the engine would keep the values of an aquifer that has gone.
  MarkForUpdate();
  RemoveFromContainer();
}

// Names the property a refusal belongs to. A kind outside the four gives None, so the refusal's
// text still comes through without a property.
RefusedValue PropertyOfKind(int kind) {
  switch (kind) {
    case kBaseItem: return RefusedValue::Base;
    case kPermItem: return RefusedValue::Conductivity;
    case kThickItem: return RefusedValue::Thickness;
    case kPorItem: return RefusedValue::Porosity;
    default: return RefusedValue::None;
  }
}

Refusal Aquifer_c::ValueRefusal(int kind, double value) {
  return RefusalOf(FTRANaqvaluerefusal(&kind, &value), PropertyOfKind(kind));
}

// Copies the four numbers only. The has flags stay as AquiferValues makes them, so a caller that
// depends on them sets them itself, as both PutProperties and PutCarriedValues do.
AquiferValues Aquifer_c::Values() const {
  AquiferValues v;
  v.base = m_base;
  v.perm = m_perm;
  v.thick = m_thick;
  v.por = m_por;
  return v;
}

// The engine is asked before anything is stored, so a refused value leaves both the object and its
// update flag as they were.
Refusal Aquifer_c::PutValueOfKind(int kind, double value) {
  if (Refusal refused = ValueRefusal(kind, value)) return refused;
  switch (kind) {
    case kBaseItem: PutValue(m_base, value, m_update); break;
    case kPermItem: PutValue(m_perm, value, m_update); break;
    case kThickItem: PutValue(m_thick, value, m_update); break;
    case kPorItem: PutValue(m_por, value, m_update); break;
    default: break;
  }
  return {};
}

// Asks for the items in the order base, porosity, thickness, conductivity and returns the first
// refusal; later items are then not asked. Each item is judged alone: how conductivity and
// thickness go together, and how layers stack, is asked in InfAquifer_c::PutProperties.
Refusal Aquifer_c::ValuesRefusal(const AquiferValues& v) {
  const struct {
    bool has;
    int kind;
    double value;
  } items[] = {{v.hasBase, kBaseItem, v.base},
               {v.hasPor, kPorItem, v.por},
               {v.hasThick, kThickItem, v.thick},
               {v.hasPerm, kPermItem, v.perm}};
  // An item whose has flag is off yields an empty refusal without a call to the engine, so its
  // number may be anything.
  for (const auto& item : items)
    if (Refusal refused = item.has ? ValueRefusal(item.kind, item.value) : Refusal{}) return refused;
  return {};
}

// Stores unasked, so callers run ValuesRefusal on the same record first. The has flags of the
// record choose what is stored; the object's own has flags are not touched here.
void Aquifer_c::StoreValues(const AquiferValues& v) {
  if (v.hasBase) PutValue(m_base, v.base, m_update);
  if (v.hasPor) PutValue(m_por, v.por, m_update);
  if (v.hasThick) PutValue(m_thick, v.thick, m_update);
  if (v.hasPerm) PutValue(m_perm, v.perm, m_update);
}

// Writes from "global" on; the "aquifer" and "layer" lines before it and the "return" line after
// it come from WriteInfAquifers. That "return" follows the reference lines when there are any,
// else the "ret" of the global block.
void InfAquifer_c::Write(std::FILE* file) {
  std::fputs("  global\n", file);
  WriteNumberLine(file, "    base ", {{"%lf", m_base}});
  // Conductivities can be very small, so they go out in exponent form: 0.0000123 is 1.23000e-05 in
  // this format, while "%lf" would cut it to 0.000012.
  WriteNumberLine(file, "    perm ", {{"%.5le", m_perm}});
  WriteNumberLine(file, "    thick ", {{"%lf", m_thick}});
  WriteNumberLine(file, "    por ", {{"%lf", m_por}});
  std::fputs("  ret\n", file);
  // A layer without a reference point is written without one: a point at
  // its (0, 0) and head 0 would read back as a boundary condition the model
  // never had.
  if (m_refSet == 0) return;
  std::fprintf(file, "reference\n  layer %d\n", m_layer);
  // The engine keeps the reference point in single precision.
  WriteNumberLine(file, "  ",
                  {{"%lf", m_position.real(), false, true}, {"%lf", m_position.imag(), false, true},
                   {"%lf", m_refHead, false, true}});
}

// The engine decides whether there is a point to draw, not m_refSet, so a reference point changed
// here shows by what the engine holds for the layer.
void InfAquifer_c::Draw() {
  if (IsReferencePointInitialized()) DrawCrossHairMarker(m_position, 5);
}

void InfAquifer_c::DrawSelectionState() {
  if (IsHighlighted() != 0) PutPen(5);
  else if (IsSelected()) PutPen(12);
  else {
    // An ordinary global aquifer is drawn in pen 6 instead of the usual pen 0. The pen is put back
    // afterwards so that whatever is drawn next does not come out in pen 6.
    PutPen(6);
    Draw();
    PutPen(0);
    return;
  }
  Draw();
}

// Layer values and reference point go to two engine modules, each with its set flag, so a cleared
// m_refSet reaches the engine as well. Nothing is judged here; the result of the stacking is asked
// once in PutAquifers, after all layers are in.
void InfAquifer_c::ToNUVEK() {
  FTRANaqputlayer(&m_layer, &m_base, &m_perm, &m_thick, &m_por, &m_layerSet);
  FTRANputrfpoint(&m_layer, &m_refHead, Doubles(m_position), &m_refSet);
  m_update = 0;
}

// Overwrites every value with the engine's. The update flag is cleared last, because an object
// just read back has nothing to send.
void InfAquifer_c::FromNUVEK(int layer) {
  m_layer = layer;
  FTRANaqgetlayer(&layer, &m_base, &m_perm, &m_thick, &m_por, &m_layerSet);
  FTRANgetrfpoint(&layer, &m_refHead, Doubles(m_position), &m_refSet);
  Rehome();
  m_update = 0;
}

// A global aquifer belongs to a layer and not to a polygon, so a call is a programming error.
void InfAquifer_c::PutPolygon(PolygonBase_c*, const ModelKey&) { AEM_CHECK(false && "Cannot add a polygon to InfAquifer_c"); }

bool InfAquifer_c::IsReferencePointInitialized() const { return FTRANlfrfset(&m_layer); }

namespace {

// The engine's refusal of a layer's conductivity and thickness together.
Refusal ProductRefusal(double perm, double thick) {
  // The engine judges the pair, but a refusal names one property: it is reported under
  // conductivity even when the thickness was the value that changed.
  return RefusalOf(FTRANaqproductrefusal(&perm, &thick), RefusedValue::Conductivity);
}

// The engine's refusal of the layers' stacking as the window's model holds
// them, with the base and thickness of `self`'s layer as given: each layer
// as the engine holds it, or as its global aquifer has it where the engine
// takes that aquifer's values (the transfer sends them; it refuses the
// others), up to the lowest of the layers. The report stands whole, its
// lines as the engine writes them.
Refusal StackingRefusal(const InfAquifer_c& self, double base, double thick) {
  // The arrays hold a place for every layer the engine can have, layer 1 at index 0. They are
  // filled from three sources, each overriding the one before: the engine, the other global
  // aquifers, then the values under question.
  const int most = FTRANaqmaxlayers();
  // The count of layers to judge starts at the engine's, or at self's layer if that is lower down,
  // and take raises it further. With two layers in the engine, self on layer 2 and another global
  // aquifer on layer 4, n ends at 4 and layer 3 is judged as the engine holds it.
  int n = std::max(FTRANaqnlayers(), self.Layer());
  std::vector<double> bases(static_cast<std::size_t>(most), 0.0), thicks(bases);
  for (int layer = 1; layer <= most; ++layer) {
    double b = 0.0, k = 0.0, h = 0.0, por = 0.0;
    int entered = 0;
    FTRANaqgetlayer(&layer, &b, &k, &h, &por, &entered);
    bases[static_cast<std::size_t>(layer - 1)] = b;
    thicks[static_cast<std::size_t>(layer - 1)] = h;
  }
  // A layer number outside the engine's range is ignored, which keeps the index within the arrays.
  const auto take = [&](int layer, double b, double h) {
    if (layer < 1 || layer > most) return;
    bases[static_cast<std::size_t>(layer - 1)] = b;
    thicks[static_cast<std::size_t>(layer - 1)] = h;
    n = std::max(n, layer);
  };
  if (const ArrayContainer_c* c = TheArrayContainer()) {
    const auto& list = InfAquifers(*c);
    for (int i = 0; i < list.Count(); ++i) {
      const InfAquifer_c* a = list[i];
      // Self is passed over because its stored values are the ones about to be replaced. An
      // aquifer whose own values are refused is passed over too, so its layer stays as the engine
      // has it.
      if (a == &self || Aquifer_c::ValuesRefusal(a->Values()) || ProductRefusal(a->Perm(), a->Thick())) continue;
      take(a->Layer(), a->Base(), a->Thick());
    }
  }
  // Comes last so that the proposed base and thickness win over whatever was gathered for this
  // layer.
  take(self.Layer(), base, thick);
  const std::string report = FTRANaqstackingrefusal(&n, bases.data(), thicks.data());
  if (report.empty()) return {};
  return Refusal{report, RefusedValue::Stacking};
}

}  // namespace

// A global aquifer has all four properties, so the has flags of the caller's record are ignored
// and all are set. The checks widen from single values to the conductivity and thickness pair to
// the whole stacking, and nothing is stored until all three have passed; a refusal therefore never
// leaves half an edit.
Refusal InfAquifer_c::PutProperties(const AquiferValues& values) {
  AquiferValues all = values;
  all.hasBase = all.hasPerm = all.hasThick = all.hasPor = true;
  if (Refusal refused = ValuesRefusal(all)) return refused;
  if (Refusal refused = ProductRefusal(all.perm, all.thick)) return refused;
  if (Refusal refused = StackingRefusal(*this, all.base, all.thick)) return refused;
  StoreValues(all);
  return {};
}

// The reference head is stored without asking the engine, unlike the four properties.
void InfAquifer_c::PutRefHead(double head) { PutValue(m_refHead, head, m_update); }
void InfAquifer_c::PutLayerSet(int set) { PutFlag(m_layerSet, set, m_update); }
void InfAquifer_c::PutRefSet(int set) { PutFlag(m_refSet, set, m_update); }

// Writes a line for each property the inhomogeneity holds, each with the same position in front.
// The "polygon" line these belong under is written by WritePolygonElements.
void PolyAquifer_c::Write(std::FILE* file) {
  const double x = m_position.real(), y = m_position.imag();
  if (m_hasBase != 0) WriteNumberLine(file, "    base ", {{"%lf", x}, {"%lf", y}, {"%lf", m_base}});
  if (m_hasPerm != 0) WriteNumberLine(file, "    perm ", {{"%lf", x}, {"%lf", y}, {"%.5le", m_perm}});
  if (m_hasThick != 0) WriteNumberLine(file, "    thick ", {{"%lf", x}, {"%lf", y}, {"%lf", m_thick}});
  if (m_hasPor != 0) WriteNumberLine(file, "    por ", {{"%lf", x}, {"%lf", y}, {"%lf", m_por}});
}

void PolyAquifer_c::Draw() { DrawSquareSpiral(m_position.real(), m_position.imag(), 6); }

void PolyAquifer_c::DrawSelectionState() {
  if (IsHighlighted() != 0) PutPen(5);
  else if (IsSelected()) PutPen(12);
  else PutPen(0);
  Draw();
}

// The engine keeps one item per property, so an object that holds conductivity and porosity sends
// two items with the same layer, zone and position. m_zoneIndex must already be the engine's zone
// for this send; SendZone sets it just before.
void PolyAquifer_c::ToNUVEK() {
  const struct {
    int has, kind;
    double* value;
  } items[] = {{m_hasBase, kBaseItem, &m_base},
               {m_hasPerm, kPermItem, &m_perm},
               {m_hasThick, kThickItem, &m_thick},
               {m_hasPor, kPorItem, &m_por}};
  for (const auto& item : items)
    if (item.has != 0) FTRANaqadditem(&item.kind, &m_layer, &m_zoneIndex, item.value, Doubles(m_position));
  m_update = 0;
}

// Reads one engine item, and so sets one property and its has flag while leaving the others alone.
// PolyAquifersFromNUVEK relies on this to gather several items into one object by calling it
// repeatedly. Layer and position are taken from the latest item.
void PolyAquifer_c::FromNUVEK(int n) {
  int kind = 0, polygon = 0;
  double value = 0.0;
  FTRANaqgetitem(&kind, &m_layer, &polygon, &n, &value, Doubles(m_position));
  switch (kind) {
    case kPermItem: m_perm = value; m_hasPerm = 1; break;
    case kThickItem: m_thick = value; m_hasThick = 1; break;
    case kBaseItem: m_base = value; m_hasBase = 1; break;
    case kPorItem: m_por = value; m_hasPor = 1; break;
    default: break;
  }
  // PutPolygon raises the update flag when the polygon differs, which is why the flag is cleared
  // only after it.
  if (const ArrayContainer_c* c = TheArrayContainer()) PutPolygon(PolygonOfEngineNumber(*c, polygon), ModelKey());
  Rehome();
  m_update = 0;
}

// Returning early for the same polygon keeps a repeated call, as in the read-back of a group's
// second item, from leaving and rejoining the element list.
void PolyAquifer_c::PutPolygon(PolygonBase_c* polygon, const ModelKey& key) {
  if (polygon == m_polygon) return;
  AttachToPolygon(polygon, key);
  m_update = 1;
}

int PolyAquifer_c::AddZoneToNUVEK(int layer, int polygonIndex, int, int) {
  // Polygons count from 0 here and from 1 in the engine: index 0 is sent as 1. The side and engine
  // type play no part for an aquifer zone.
  const int p = polygonIndex + 1;
  return FTRANaqaddzone(&layer, &p);
}

// The has flags are set before the values but after the check, so a refusal changes neither. A
// property switched off keeps its old number in the object, but is no longer written or sent.
Refusal PolyAquifer_c::PutProperties(const AquiferValues& values) {
  if (Refusal refused = ValuesRefusal(values)) return refused;
  PutHasBase(values.hasBase ? 1 : 0);
  PutHasPerm(values.hasPerm ? 1 : 0);
  PutHasThick(values.hasThick ? 1 : 0);
  PutHasPor(values.hasPor ? 1 : 0);
  StoreValues(values);
  return {};
}

// Fills in only the properties the object does not hold, by turning its has flags round. If it
// holds conductivity alone, base, thickness and porosity are stored and the conductivity stays.
// Its own has flags do not change, so the carried numbers are neither written nor sent.
Refusal PolyAquifer_c::PutCarriedValues(const AquiferValues& values) {
  AquiferValues carried = values;
  carried.hasBase = m_hasBase == 0;
  carried.hasPerm = m_hasPerm == 0;
  carried.hasThick = m_hasThick == 0;
  carried.hasPor = m_hasPor == 0;
  if (Refusal refused = ValuesRefusal(carried)) return refused;
  StoreValues(carried);
  return {};
}

void PolyAquifer_c::PutHasBase(int has) { PutFlag(m_hasBase, has, m_update); }
void PolyAquifer_c::PutHasPerm(int has) { PutFlag(m_hasPerm, has, m_update); }
void PolyAquifer_c::PutHasThick(int has) { PutFlag(m_hasThick, has, m_update); }
void PolyAquifer_c::PutHasPor(int has) { PutFlag(m_hasPor, has, m_update); }

// Leaves the numbers and the update flag alone: this is a step of the read-back and not an edit.
void PolyAquifer_c::ClearProperties(const ModelKey&) { m_hasBase = m_hasPerm = m_hasThick = m_hasPor = 0; }

// ---------------------------------------------------------------------------
// The container's arrays
// ---------------------------------------------------------------------------

ObjectArray<InfAquifer_c>& InfAquifers(const ArrayContainer_c& c) {
  // The cast holds because the part's createStore below makes exactly this type of store; the two
  // must be changed together.
  return static_cast<InfAquiferStore*>(c.Store(Part::InfAquifers))->aquifers;
}

ObjectArray<PolyAquifer_c>& PolyAquifers(const ArrayContainer_c& c) {
  return static_cast<PolyAquiferStore*>(c.Store(Part::PolyAquifers))->aquifers;
}

InfAquifer_c* NewInfAquifer(ArrayContainer_c& c) {
  auto* a = new InfAquifer_c;
  InfAquifers(c).Append(a);
  return a;
}

PolyAquifer_c* NewPolyAquifer(ArrayContainer_c& c) {
  auto* a = new PolyAquifer_c;
  PolyAquifers(c).Append(a);
  return a;
}

// Null when the layer has no global aquifer; with more than one, the first in list order.
InfAquifer_c* FindInfAquifer(const ArrayContainer_c& c, int layer) {
  const auto& list = InfAquifers(c);
  for (int i = 0; i < list.Count(); ++i)
    if (list[i]->Layer() == layer) return list[i];
  return nullptr;
}

Made<InfAquifer_c> PlaceInfAquifer(ArrayContainer_c& c, int layer, const Point2d& at) {
  // A layer that already has a global aquifer keeps it, values and all, and only the reference
  // position moves.
  InfAquifer_c* g = FindInfAquifer(c, layer);
  if (g == nullptr) {
    g = NewInfAquifer(c);
    g->PutLayer(layer);
  }
  // A global aquifer takes every place, so nothing is asked before it is
  // made; the setter's answer is still the one to follow.
  if (Refusal refused = g->PutPosition(at)) return {nullptr, refused};
  return {g, {}};
}

Made<PolyAquifer_c> AddPolyAquifer(ArrayContainer_c& c, PolygonBase_c* polygon, int layer, const Point2d& at) {
  // The new inhomogeneity starts from the values in force at its place. They are checked before an
  // object exists, so the usual refusal has nothing to undo.
  const AquiferProperties inForce = AquiferPropertiesAt(layer, at);
  AquiferValues carried;
  carried.base = inForce.base;
  carried.perm = inForce.conductivity;
  carried.thick = inForce.thickness;
  carried.por = inForce.porosity;
  if (Refusal refused = Aquifer_c::ValuesRefusal(carried)) return {nullptr, refused};
  PolyAquifer_c* a = NewPolyAquifer(c);
  a->PutLayer(layer);
  a->PutPolygon(polygon, ModelKey());
  Refusal refused = a->PutCarriedValues(carried);
  // Place is used and not PutPosition, because it asks the engine even when the point equals the
  // position the object was made with.
  if (!refused) refused = a->Place(at);
  if (refused) {
    // Asked above: the setters take what the checks took. Should they not,
    // the new object goes again whole.
    DeletePolyAquifer(c, a);
    return {nullptr, refused};
  }
  return {a, {}};
}

// Returns the first match in list order, which need not be the nearest.
PolyAquifer_c* PickPolyAquifer(const ArrayContainer_c& c, const Point2d& point, double tolerance, int layer) {
  const auto& list = PolyAquifers(c);
  for (int i = 0; i < list.Count(); ++i)
    if (list[i]->IsNear(point, tolerance) && list[i]->IsOnLayer(layer, 0)) return list[i];
  return nullptr;
}

// True means that an inhomogeneity was hit, whether its highlight went on or off.
bool TogglePolyAquiferHighlightAt(ArrayContainer_c& c, const Point2d& point, double tolerance) {
  PolyAquifer_c* a = PickPolyAquifer(c, point, tolerance, CurrentLayer());
  if (a == nullptr) return false;
  a->ToggleHighlight();
  a->RedrawSelectionState();
  return true;
}

int NumHighlightedPolyAquifers(const ArrayContainer_c& c) {
  return CountHighlighted(PolyAquifers(c));
}

// The order matters: the doublets are found by the aquifer's polygon and layer, which can be read
// only while it lives, and the list must let go of the pointer before it is deleted. The
// destructor then raises the changed flag.
void DeletePolyAquifer(ArrayContainer_c& c, PolyAquifer_c* aquifer) {
  RemoveZoneDoublets(c, aquifer->Polygon(), aquifer->Layer());
  PolyAquifers(c).Remove(aquifer);
  delete aquifer;
}

void DeleteHighlightedPolyAquifers(ArrayContainer_c& c) {
  auto& list = PolyAquifers(c);
  // The doublets of all highlighted zones go first, while polygon and layer can still be read; the
  // objects themselves are deleted in one step afterwards.
  for (int i = list.Count() - 1; i >= 0; --i)
    if (list[i]->IsHighlighted() != 0) RemoveZoneDoublets(c, list[i]->Polygon(), list[i]->Layer());
  DeleteHighlighted(list);
}

// True means the limit is reached. Properties are counted, not objects, since each is one engine
// item: objects with 2, 1 and 4 properties make 7, and with a limit of 7 nothing more may be
// added. A message appears only when report is 1.
bool CheckAquiferItemLimit(const ArrayContainer_c& c, int report) {
  const auto& list = PolyAquifers(c);
  int n = 0;
  for (int i = 0; i < list.Count(); ++i) n += list[i]->NumProperties();
  if (n < FTRANaqmaxitems()) return false;
  if (report == 1) UserMessage("The maximum number of aquifer properties has been reached.", "Error", false, true, true);
  return true;
}

// Counts objects, although SendZone registers objects that share polygon and layer as one zone, so
// the count is never below the number of zones.
bool CheckAquiferZoneLimit(const ArrayContainer_c& c, int report) {
  if (PolyAquifers(c).Count() < FTRANaqmaxzones()) return false;
  if (report == 1) UserMessage("The maximum number of aquifer polygons has been reached.", "Error", false, true, true);
  return true;
}

// ---------------------------------------------------------------------------
// Transfer
// ---------------------------------------------------------------------------

namespace {

// The inhomogeneities of a polygon, its zone registered once per layer
// with the engine (p: its place among the non-AREL polygons from 0), then
// each sent that is not under edit.
void SendZone(ArrayContainer_c& c, const PolygonBase_c* polygon, int p) {
  const auto& list = PolyAquifers(c);
  std::set<int> layers;
  for (int i = 0; i < list.Count(); ++i)
    if (list[i]->Polygon() == polygon) layers.insert(list[i]->Layer());
  // The first object found on the layer registers the zone, and every object of the same polygon
  // and layer gets the index it returned. Objects under edit get it too, although they are not
  // sent below.
  for (int layer : layers) {
    int zone = 0;
    bool registered = false;
    for (int i = 0; i < list.Count(); ++i) {
      PolyAquifer_c* a = list[i];
      if (a->Polygon() != polygon || a->Layer() != layer) continue;
      if (!registered) zone = a->AddZoneToNUVEK(layer, p, 0, 0);
      registered = true;
      a->PutZoneIndex(zone);
    }
  }
  // A separate pass, since ToNUVEK passes on the zone index set above. A selected object is
  // skipped and keeps its update flag.
  for (int i = 0; i < list.Count(); ++i)
    if (list[i]->Polygon() == polygon && !c.IsSelected(list[i])) list[i]->ToNUVEK();
}

}  // namespace

// Returns false only when the engine finds the stacking unsound after a send; with nothing changed
// it is true. A send is never partial: the engine's aquifers are cleared and the whole family sent
// again, which is how deleted objects disappear there.
bool PutAquifers(ArrayContainer_c& c) {
  Values_c* values = TheValues();
  if (values == nullptr || !values->Changed(kAquiferKind)) return true;
  std::cout << "     arrays->PutAquifers()" << std::endl;
  FTRANsvresetall();
  FTRANaqclear();
  const auto& globals = InfAquifers(c);
  for (int i = globals.Count() - 1; i >= 0; --i) globals[i]->ToNUVEK();
  int arels = 0;
  for (int i = 0; i < NumPolygons(c); ++i) {
    const Polygon_c* polygon = PolygonAt(c, i);
    // The engine's polygon numbering leaves out AREL polygons, so their count so far is taken off.
    // With polygons A, AREL, B the indices sent are 0 for A and 2 - 1 = 1 for B.
    if (polygon->IsAREL()) ++arels;
    else SendZone(c, polygon, i - arels);
  }
  const int markEntered = 0, shellForm = 1;
  // Asked only now, because the stacking can be judged only when all layers and zones are in the
  // engine.
  const bool stacked = FTRANaqchkstack(&markEntered, &shellForm);
  // A sound stacking with a zone left generates every zone's doublets anew.
  bool zoneLeft = false;
  // Only objects attached to a polygon count, as SendZone sends no others.
  for (int i = 0; i < PolyAquifers(c).Count(); ++i) zoneLeft = zoneLeft || PolyAquifers(c)[i]->Polygon() != nullptr;
  SendDoubletsAfterZoneRemoval(c, stacked && zoneLeft);
  const int zero = 0;
  FTRANaqsetcurrent(&zero);
  values->ClearChanged(kAquiferKind);
  // With automatic doublets, the call above has already dealt with them, so their flag is lowered
  // as well. Otherwise it stays as it was for the doublets' own send.
  if (CurrentSettings().autoGenerateDoublets) values->ClearChanged(kDoubletKind);
  return stacked;
}

void InfAquifersFromNUVEK(ArrayContainer_c& c) {
  // Nothing is read unless the engine marks its aquifers or its reference points as current.
  if (!FTRANaqgetcurrent() && !FTRANgetrflayer()) return;
  auto& list = InfAquifers(c);
  const int n = FTRANaqnlayers();
  // Slot i takes layer i + 1, reusing the objects that are there. With three engine layers and
  // five objects, the first three are refilled and the last two go.
  for (int i = 0; i < n; ++i) {
    if (i >= list.Count()) list.Append(new InfAquifer_c);
    list[i]->FromNUVEK(i + 1);
  }
  list.DeleteFrom(n);
}

void PolyAquifersFromNUVEK(ArrayContainer_c& c) {
  if (!FTRANaqgetcurrent() && !FTRANbngetcurrent()) return;
  auto& list = PolyAquifers(c);
  // Slots are refilled in engine order, so a highlight left on would pass to a different
  // inhomogeneity.
  UnhighlightAll(list);
  const int m = FTRANaqnitems();
  int merged = 0;
  for (int k = 1; k <= m; ++k) {
    // g is the slot the next new group would take: items seen so far less those merged into
    // earlier groups. Take items P, P, Q on one layer: item 1 fills slot 0; item 2 has g = 1,
    // finds slot 0 and makes merged 1; item 3 has g = 2 - 1 = 1 and fills slot 1. At the end 3 - 1
    // = 2 objects are kept.
    const int g = (k - 1) - merged;
    const PolygonBase_c* polygon = PolygonOfEngineNumber(c, FTRANaqitempoly(&k));
    const int layer = FTRANaqitemlayer(&k);
    PolyAquifer_c* group = nullptr;
    // Only the g slots filled in this run are searched; those after them still hold their former
    // contents and could match by mistake.
    for (int i = 0; i < g && group == nullptr; ++i)
      if (list[i]->Polygon() == polygon && list[i]->Layer() == layer) group = list[i];
    if (group != nullptr) {
      group->FromNUVEK(k);
      ++merged;
      continue;
    }
    if (g >= list.Count()) list.Append(new PolyAquifer_c);
    // An object reused for a new group starts without properties: the next
    // send must not repeat properties the engine no longer holds.
    list[g]->ClearProperties(ModelKey());
    list[g]->FromNUVEK(k);
  }
  list.DeleteFrom(m - merged);
}

// ---------------------------------------------------------------------------
// Doublets on zone polygons
// ---------------------------------------------------------------------------

bool IsOnZonePolygon(const ArrayContainer_c& c, int layer, const Point2d& a, const Point2d& b, double tolerance) {
  const auto& list = PolyAquifers(c);
  for (int i = 0; i < list.Count(); ++i) {
    const PolygonBase_c* polygon = list[i]->Polygon();
    // An object without a polygon has no boundary and is passed over.
    if (list[i]->Layer() == layer && polygon != nullptr && polygon->IsSegmentOnBoundary(a, b, tolerance)) return true;
  }
  return false;
}

namespace {

// The answer of the zone polygons of the layer that carry the segment
// (along their boundary when whole, else with one end on it); -1 when none
// carries it.
template <class Test>
int ZoneAnswer(const Segment_c& s, int layer, bool whole, Test test) {
  const ArrayContainer_c* c = TheArrayContainer();
  if (c == nullptr) return -1;
  const auto& list = PolyAquifers(*c);
  // Tells "carried, but the test fails" (0) from "not carried" (-1), as only the second lets
  // DoubletAnswer look further.
  bool found = false;
  for (int i = 0; i < list.Count(); ++i) {
    const PolygonBase_c* polygon = list[i]->Polygon();
    if (list[i]->Layer() != layer || polygon == nullptr) continue;
    const bool carries = whole ? polygon->IsSegmentOnBoundary(s.Start(), s.End(), 0.001)
                               : polygon->IsSegmentNear(s.Start(), s.End(), 0.001);
    if (!carries) continue;
    if (test(*polygon)) return 1;
    found = true;
  }
  return found ? 0 : -1;
}

// Tries zones with the whole segment on their boundary, then zones with only an end on it, and
// falls back to last when neither carries it. A 0 from the first try is final: the looser one is
// not asked.
template <class Test>
bool DoubletAnswer(const Segment_c& s, int layer, Test test, bool last) {
  int answer = ZoneAnswer(s, layer, true, test);
  if (answer < 0) answer = ZoneAnswer(s, layer, false, test);
  return answer < 0 ? last : answer == 1;
}

}  // namespace

// A zone's doublet follows its zone: it counts as inside P when the zone polygon that carries it
// does, even if the segment alone would answer otherwise. The segment's own place decides only
// when no zone carries it.
bool DoubletIsInside(const PolygonBase_c& P, const Segment_c& s, int layer) {
  return DoubletAnswer(s, layer, [&](const PolygonBase_c& zone) { return zone.IsInside(&P); }, s.IsInside(P));
}

// Here the zone must touch P and so must the segment itself, so a doublet on the far side of a
// touching zone does not count.
bool DoubletTouches(const PolygonBase_c& P, const Segment_c& s, int layer) {
  return DoubletAnswer(s, layer, [&](const PolygonBase_c& zone) { return zone.Touches(&P) && s.Touches(P); },
                       s.Touches(P));
}

// ---------------------------------------------------------------------------
// Model-file blocks
// ---------------------------------------------------------------------------

void WriteInfAquifers(ArrayContainer_c& c, std::FILE* file, int layer) {
  // The window line, the given block and the density settings before
  // layer 1 are the model file's own.
  if (FindInfAquifer(c, layer) == nullptr) return;
  const auto& list = InfAquifers(c);
  for (int i = 0; i < list.Count(); ++i) {
    if (list[i]->Layer() != layer) continue;
    std::fprintf(file, "aquifer\n  layer %d\n", layer);
    list[i]->Write(file);
    std::fputs("  return\n", file);
  }
}

namespace {

// "  layer" once, then per non-AREL polygon that carries inhomogeneities of
// the layer its key and their lines.
void WritePolygonElements(const ArrayContainer_c& c, std::FILE* file, int layer, bool highlightedOnly) {
  const auto& list = PolyAquifers(c);
  std::fprintf(file, "  layer %d\n", layer);
  // Goes by polygon and not by list order, so that all lines of one polygon stand together under
  // one key.
  for (int p = 0; p < NumPolygons(c); ++p) {
    const Polygon_c* polygon = PolygonAt(c, p);
    if (polygon->IsAREL()) continue;
    bool keyed = false;
    for (int i = 0; i < list.Count(); ++i) {
      PolyAquifer_c* a = list[i];
      if (a->Polygon() != polygon || a->Layer() != layer || (highlightedOnly && a->IsHighlighted() == 0)) continue;
      // The key is written at the first matching object, so a polygon with nothing to write leaves
      // no line.
      if (!keyed) std::fprintf(file, "  polygon %s\n", polygon->Name());
      keyed = true;
      a->Write(file);
    }
  }
}

// Asked before a block is opened, so that a layer without inhomogeneities gets no "aquifer" and
// "return" pair.
bool AnyOnLayer(const ArrayContainer_c& c, int layer, bool highlightedOnly) {
  const auto& list = PolyAquifers(c);
  for (int i = 0; i < list.Count(); ++i)
    if (list[i]->Layer() == layer && (!highlightedOnly || list[i]->IsHighlighted() != 0)) return true;
  return false;
}

}  // namespace

void WritePolyAquifers(const ArrayContainer_c& c, std::FILE* file, int layer) {
  if (!AnyOnLayer(c, layer, false)) return;
  std::fputs("aquifer\n", file);
  const ShellSettings& settings = CurrentSettings();
  // The doublet settings stand ahead of the polygons in the block: order and overspecification
  // when doublets are generated, else "auto off".
  if (settings.autoGenerateDoublets)
    std::fprintf(file, "  order %d\n  overspec %d\n", settings.doubletOrder, settings.doubletOverspec);
  else std::fputs("  auto off\n", file);
  WritePolygonElements(c, file, layer, false);
  std::fputs("  return\n", file);
}

// Unlike the full block, this one leaves out the doublet settings and holds only the highlighted
// objects.
void WriteHighlightedPolyAquifers(const ArrayContainer_c& c, std::FILE* file, int layer) {
  if (!AnyOnLayer(c, layer, true)) return;
  std::fputs("aquifer\n", file);
  WritePolygonElements(c, file, layer, true);
  std::fputs("  return\n", file);
}

// ---------------------------------------------------------------------------
// The family's two parts
// ---------------------------------------------------------------------------

namespace {

void DrawInfAquifers(ArrayContainer_c& c) {
  DrawOnLayer(InfAquifers(c), CurrentLayer());
}

void DrawPolyAquifers(ArrayContainer_c& c) {
  DrawOnLayer(PolyAquifers(c), CurrentLayer());
}

void DrawHighlightedPolyAquifers(ArrayContainer_c& c) {
  DrawHighlighted(PolyAquifers(c));
}

void UnselectPolyAquifers(ArrayContainer_c& c) {
  UnhighlightAll(PolyAquifers(c));
}

bool DeletePolyAquiferObject(ArrayContainer_c& c, AEMObject_c* object) {
  auto& list = PolyAquifers(c);
  // An object of another family turns null in the cast; one not found in this list gives false and
  // nothing is deleted.
  const int i = list.IndexOf(dynamic_cast<const PolyAquifer_c*>(object));
  if (i < 0) return false;
  DeletePolyAquifer(c, list[i]);
  return true;
}

}  // namespace

const ShellPart& InfAquifersPart() {
  static const ShellPart part = [] {
    // Every step not assigned below stays empty. Global aquifers thus have no step for
    // highlighting or deletion.
    ShellPart p{};
    p.part = Part::InfAquifers;
    p.name = "global aquifers";
    p.kind = kAquiferKind;
    p.createStore = []() -> FamilyStore* { return new InfAquiferStore; };
    // PutAquifers echoes itself, sends the whole family and lowers the flag.
    p.send = [](ArrayContainer_c& c) { PutAquifers(c); };
    p.readBack = InfAquifersFromNUVEK;
    p.draw = DrawInfAquifers;
    p.count = [](const ArrayContainer_c& c) { return InfAquifers(c).Count(); };
    // A global aquifer is never highlighted: it opens in pass 10 alone.
    p.pick = [](ArrayContainer_c& c, int pass, const Point2d& point, double tolerance, PickResult& result) {
      if (pass == 10) AppendNear(InfAquifers(c), CurrentLayer(), point, tolerance, result.opened);
      return false;
    };
    p.at = [](const ArrayContainer_c& c, int i) -> AEMObject_c* { return InfAquifers(c)[i]; };
    p.indexOf = [](const ArrayContainer_c& c, const AEMObject_c* o) {
      return InfAquifers(c).IndexOf(dynamic_cast<const InfAquifer_c*>(o));
    };
    p.writeBlocks = [](ArrayContainer_c& c, std::FILE* f, int layer, bool highlightedOnly) {
      if (!highlightedOnly) WriteInfAquifers(c, f, layer);
    };
    return p;
  }();
  return part;
}

const ShellPart& PolyAquifersPart() {
  static const ShellPart part = [] {
    ShellPart p{};
    p.part = Part::PolyAquifers;
    p.name = "aquifer inhomogeneities";
    // Kind 0 and no send step: PutAquifers, the send step of the global aquifers' part, sends the
    // inhomogeneities too.
    p.kind = 0;
    p.createStore = []() -> FamilyStore* { return new PolyAquiferStore; };
    p.readBack = PolyAquifersFromNUVEK;
    p.draw = DrawPolyAquifers;
    p.drawHighlighted = DrawHighlightedPolyAquifers;
    p.unselect = UnselectPolyAquifers;
    p.deleteHighlighted = DeleteHighlightedPolyAquifers;
    p.deleteObject = DeletePolyAquiferObject;
    p.highlightAt = TogglePolyAquiferHighlightAt;
    p.count = [](const ArrayContainer_c& c) { return PolyAquifers(c).Count(); };
    p.pick = [](ArrayContainer_c& c, int pass, const Point2d& point, double tolerance, PickResult& result) {
      return PickOnLayer(PolyAquifers(c), CurrentLayer(), pass, point, tolerance, result.opened);
    };
    p.at = [](const ArrayContainer_c& c, int i) -> AEMObject_c* { return PolyAquifers(c)[i]; };
    p.indexOf = [](const ArrayContainer_c& c, const AEMObject_c* o) {
      return PolyAquifers(c).IndexOf(dynamic_cast<const PolyAquifer_c*>(o));
    };
    p.writeBlocks = [](ArrayContainer_c& c, std::FILE* f, int layer, bool highlightedOnly) {
      if (highlightedOnly) WriteHighlightedPolyAquifers(c, f, layer);
      else WritePolyAquifers(c, f, layer);
    };
    return p;
  }();
  return part;
}

}  // namespace aem
