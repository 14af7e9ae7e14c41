// The density points and their part of the container's sequence.
#include "gui/model/Densities.h"

#include "gui/GraphicsWindow.h"
#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/ModelFile.h"
#include "gui/model/NuvekValues.h"

namespace aem {

namespace {

void PutPen(int pen) {
  if (GraphicsWindow* w = TheGraphicsWindow()) w->PutPen(pen);
}

// Falls back to layer 1 while there is no values object. Drawing and picking both ask here, so the
// points searched by a pick are those of the layer being drawn.
int CurrentLayer() {
  const Values_c* values = TheValues();
  return values != nullptr ? values->Layer() : 1;
}

}  // namespace

// The update mark is set first, before the point is taken out of its container.
Density_c::~Density_c() {
  MarkForUpdate();
  RemoveFromContainer();
}

// A switched-off point (one a convection carried out of the model) keeps
// its flag through save and open: its line ends in "off", which the
// engine's point input reads back.
void Density_c::Write(std::FILE* file) {
  // Coordinates go out in exponent form with ten decimals, but elevation and density with only
  // six: a density of 1.02512345 is written as 1.025123.
  WriteNumberLine(file, "  ",
                  {{"%.10le", m_position.real()}, {"%.10le", m_position.imag()}, {"%lf", m_elevation}, {"%lf", m_density}},
                  m_switchedOff != 0 ? " off" : "");
}

void Density_c::Draw() { DrawPlusMarker(m_position.real(), m_position.imag(), 7); }

// Highlighting wins over selection: a point that is both gets pen 5. Without a graphics window the
// pen calls do nothing.
void Density_c::DrawSelectionState() {
  const GraphicsWindow* w = TheGraphicsWindow();
  if (IsHighlighted() != 0) PutPen(5);
  else if (IsSelected()) PutPen(12);
  else PutPen(w != nullptr ? w->ForegroundColorNumber() : 0);
  Draw();
}

void Density_c::ToNUVEK() {
  FTRANvdaddpoint(&m_layer, Doubles(m_position), &m_density, &m_elevation, &m_switchedOff);
}

// n is the engine's index, counted from 1. Rehome comes last so that it runs with the layer and
// position just read.
void Density_c::FromNUVEK(int n) {
  FTRANvdgetpoint(&n, &m_layer, Doubles(m_position), &m_density, &m_elevation, &m_switchedOff);
  Rehome();
}

// The comparison is exact, so putting back identical values leaves the update flag as it was,
// while the smallest difference in one of them sets it.
void Density_c::PutValues(double density, double elevation, int switchedOff) {
  if (density == m_density && elevation == m_elevation && switchedOff == m_switchedOff) return;
  m_density = density;
  m_elevation = elevation;
  m_switchedOff = switchedOff;
  m_update = 1;
}

DensityStore::~DensityStore() { points.DeleteFrom(0); }

// The cast is unchecked: it relies on the store kept under Part::Densities being the DensityStore
// that createStore makes.
DensityStore& Densities(const ArrayContainer_c& c) { return *static_cast<DensityStore*>(c.Store(Part::Densities)); }

int NumDensities(const ArrayContainer_c& c) { return Densities(c).points.Count(); }

int NumHighlightedDensities(const ArrayContainer_c& c) {
  return CountHighlighted(Densities(c).points);
}

bool HasDensitiesOnLayer(const ArrayContainer_c& c, int layer) {
  const auto& points = Densities(c).points;
  for (int i = 0; i < points.Count(); ++i)
    if (points[i]->Layer() == layer) return true;
  return false;
}

void UnhighlightDensities(ArrayContainer_c& c) {
  UnhighlightAll(Densities(c).points);
}

// The point leaves the list before it is freed, so the list never holds a dangling pointer. The
// caller's pointer is dead afterwards.
void DeleteDensity(ArrayContainer_c& c, Density_c* point) {
  Densities(c).points.Remove(point);
  delete point;
}

void DeleteHighlightedDensities(ArrayContainer_c& c) {
  DeleteHighlighted(Densities(c).points);
}

void DrawDensities(ArrayContainer_c& c) {
  DrawOnLayer(Densities(c).points, CurrentLayer());
}

void DrawHighlightedDensities(ArrayContainer_c& c) {
  DrawHighlighted(Densities(c).points);
}

// The engine completes its per-layer settings and fits the densities once
// the points are in. A layer's switch stays through the clear: one that
// VDEN READ left on without points is the engine's alone. A layer whose
// points the window took away all has the reference density again, as the
// window's model read into a fresh engine has it.
void DensitiesToNUVEK(ArrayContainer_c& c) {
  // Must be read before the clear, while the engine still has its old points; the value is
  // compared against the new state further down.
  const int held = FTRANvdlayerswithpoints();
  FTRANvdclear();
  const auto& points = Densities(c).points;
  // Sent from last to first: three points go as 2, 1, 0. Points in the container's selection list
  // are held back.
  for (int i = points.Count() - 1; i >= 0; --i)
    if (!c.IsSelected(points[i])) points[i]->ToNUVEK();
  FTRANvdswitchoffemptied(&held);
  FTRANvddefaults();
  int zero = 0;
  FTRANvdsetlayer(&zero);
}

void DensitiesFromNUVEK(ArrayContainer_c& c) {
  // When the engine reports no layer, the points and their highlighting stay untouched.
  if (!FTRANvdgetlayer()) return;
  const int n = FTRANvdnpoints();
  // Existing objects are refilled by position below, so a highlight left on could end up marking a
  // different point.
  UnhighlightDensities(c);
  auto& points = Densities(c).points;
  // Engine point i fills slot i - 1. With 3 objects held and 5 points in the engine, three are
  // reused and two appended; with 2 in the engine, the third is deleted after the loop.
  for (int i = 1; i <= n; ++i) {
    if (points.Count() < i) points.Append(new Density_c);
    points[i - 1]->FromNUVEK(i);
  }
  points.DeleteFrom(n);
}

void WriteDensities(const ArrayContainer_c& c, std::FILE* file, int layer, bool highlightedOnly) {
  const auto& points = Densities(c).points;
  auto wanted = [&](const Density_c* p) { return p->Layer() == layer && (!highlightedOnly || p->IsHighlighted() != 0); };
  bool any = false;
  // A first pass over the points, so that the block's header is not written without a point to
  // follow it.
  for (int i = 0; i < points.Count(); ++i) any = any || wanted(points[i]);
  if (!any) return;
  std::fprintf(file, "vdens\n  layer %d\n  input\n", layer);
  for (int i = 0; i < points.Count(); ++i)
    if (wanted(points[i])) points[i]->Write(file);
  std::fputs("  return\n", file);
}

void WriteDensitySettings(const ArrayContainer_c& c) {
  const Values_c* values = TheValues();
  const int layers = values != nullptr ? values->INumOfLayers() : 1;
  // Stops at the first layer with points: with points on layers 2 and 3, the engine writes once,
  // at layer 2.
  for (int layer = 1; layer <= layers; ++layer) {
    if (!HasDensitiesOnLayer(c, layer)) continue;
    FTRANvdwritemodel();
    return;
  }
}

namespace {

// Matches by address and returns at once, since the deletion changes the list being walked. False
// means the object is not a density point of this container.
bool DeleteDensityObject(ArrayContainer_c& c, AEMObject_c* object) {
  auto& points = Densities(c).points;
  for (int i = 0; i < points.Count(); ++i) {
    if (points[i] != object) continue;
    DeleteDensity(c, points[i]);
    return true;
  }
  return false;
}

bool HighlightDensity(ArrayContainer_c& c, AEMObject_c* object) {
  auto& points = Densities(c).points;
  for (int i = 0; i < points.Count(); ++i) {
    if (points[i] != object) continue;
    // A toggle on an already highlighted point would clear it, hence the test; the object still
    // counts as found.
    if (object->IsHighlighted() == 0) object->ToggleHighlight();
    return true;
  }
  return false;
}

}  // namespace

// The table is built on the first call and shared by later ones, so the returned reference stays
// valid. Members not set here keep the zero or default value from the empty braces.
const ShellPart& DensitiesPart() {
  static const ShellPart part = [] {
    ShellPart p{};
    p.part = Part::Densities;
    p.name = "density points";
    p.kind = kDensityKind;
    p.createStore = []() -> FamilyStore* { return new DensityStore; };
    p.send = DensitiesToNUVEK;
    p.readBack = DensitiesFromNUVEK;
    p.draw = DrawDensities;
    p.drawHighlighted = DrawHighlightedDensities;
    p.unselect = UnhighlightDensities;
    p.deleteHighlighted = DeleteHighlightedDensities;
    p.deleteObject = DeleteDensityObject;
    p.highlightElement = HighlightDensity;
    p.count = NumDensities;
    p.pick = [](ArrayContainer_c& c, int pass, const Point2d& point, double tolerance, PickResult& result) {
      return PickOnLayer(Densities(c).points, CurrentLayer(), pass, point, tolerance, result.opened);
    };
    p.at = [](const ArrayContainer_c& c, int i) -> AEMObject_c* { return Densities(c).points[i]; };
    p.indexOf = [](const ArrayContainer_c& c, const AEMObject_c* o) {
      // An object of another kind casts to null, and the list is then searched for null.
      return Densities(c).points.IndexOf(dynamic_cast<const Density_c*>(o));
    };
    p.writeBlocks = [](ArrayContainer_c& c, std::FILE* f, int layer, bool highlighted) {
      WriteDensities(c, f, layer, highlighted);
    };
    return p;
  }();
  return part;
}

}  // namespace aem
