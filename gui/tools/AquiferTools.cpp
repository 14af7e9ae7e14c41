// The aquifer tools: setting the global aquifer, adding inhomogeneities,
// dragging their points; the right click toggles inhomogeneities, else the
// polygons under the click.
#include "gui/tools/AquiferTools.h"

#include "gui/ftran/FortranRoutines.h"
#include "gui/host/Host.h"
#include "gui/model/Aquifers.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Doublets.h"
#include "gui/model/Misc.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/Polygons.h"
#include "gui/tools/ToolkitSetup.h"

namespace aem {

namespace {

int CurrentLayer() { return TheValues() != nullptr ? TheValues()->Layer() : 1; }

void OpenDialog(AEMObject_c* object) {
  if (Host() != nullptr) Host()->OpenProperties(object);
}

bool ToggleZoneOrPolygonAt(double x, double y) {
  ArrayContainer_c* c = HostContainer();
  if (c == nullptr) return true;
  const double tolerance = PixelDistance(10);
  const Point2d point(x, y);
  if (TogglePolyAquiferHighlightAt(*c, point, tolerance)) return true;
  const ShellPart& polygons = PartOf(Part::Polygons);
  if (polygons.highlightAt != nullptr) polygons.highlightAt(*c, point, tolerance);
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// "+GA"
// ---------------------------------------------------------------------------

AddInfAQTool_c::AddInfAQTool_c(Toolkit_c* toolkit) : Tool_c("+GA", toolkit) {
  m_toolTip = "Set properties for global aquifer (required)";
}

bool AddInfAQTool_c::MouseDown(double x, double y) {
  ArrayContainer_c* c = HostContainer();
  if (c == nullptr) return true;
  const int layer = CurrentLayer();
  InfAquifer_c* g = FindInfAquifer(*c, layer);
  if (g != nullptr && g->IsReferencePointInitialized()) {
    UserMessage("Only one Global Aquifer point can be added per layer.\n\nView or modify the existing point with the "
                "Edit tool.",
                "Error", false, true, true);
    return true;
  }
  if (g == nullptr) {
    g = NewInfAquifer(*c);
    g->PutPosition(Point2d(x, y));
    g->PutLayer(layer);
  } else {
    g->PutPosition(Point2d(x, y));
  }
  g->OpenPropertiesDialog();
  return true;
}

// ---------------------------------------------------------------------------
// "+AQ"
// ---------------------------------------------------------------------------

AddPolyAQTool_c::AddPolyAQTool_c(Toolkit_c* toolkit) : Tool_c("+AQ", toolkit) {
  m_toolTip = "Create a new Polygon-Aquifer (Inhomogeneity) element";
}

bool AddPolyAQTool_c::MouseDown(double x, double y) {
  ArrayContainer_c* c = HostContainer();
  if (c == nullptr) return true;
  if (CheckAquiferItemLimit(*c, 1) || CheckAquiferZoneLimit(*c, 1)) return false;
  m_pickTolerance = PixelDistance(10);
  const Point2d point(x, y);
  Polygon_c* polygon = nullptr;
  if (!PolygonForNewElement(*c, polygon, point, 1, 1)) {
    CheckOrphanedDoublets(*c, 0);
    return true;
  }
  if (polygon->IsAREL()) {
    UserMessage("AREL polygons may not contain Polygon-Aquifer points.", "Information", false, true, true);
    return false;
  }
  const int layer = CurrentLayer();
  const auto& zones = PolyAquifers(*c);
  for (int i = 0; i < zones.Count(); ++i) {
    if (zones[i]->Polygon() != polygon || zones[i]->Layer() != layer) continue;
    UserMessage("Only one AQ element may be added per polygon per layer", "Information", false, true, true);
    return false;
  }
  PolyAquifer_c* a = NewPolyAquifer(*c);
  double k = 0, t = 0, b = 0, n = 0;
  FTRANaqprops(&layer, Doubles(point), &k, &t, &b, &n);
  a->PutLayer(layer);
  a->PutHasPerm(0);
  a->PutHasThick(0);
  a->PutHasBase(0);
  a->PutHasPor(0);
  a->PutPerm(k);
  a->PutThick(t);
  a->PutBase(b);
  a->PutPor(n);
  a->PutPolygon(polygon);
  a->PutPosition(point);
  OpenDialog(a);
  CheckOrphanedDoublets(*c, 0);
  return true;
}

bool AddPolyAQTool_c::RightMouseDown(double x, double y) { return ToggleZoneOrPolygonAt(x, y); }

// ---------------------------------------------------------------------------
// "GA"
// ---------------------------------------------------------------------------

MoveInfAQTool_c::MoveInfAQTool_c(Toolkit_c* toolkit) : DragPointTool_c("GA", toolkit) {
  m_toolTip = "Move reference point for global aquifer";
}

// The first global aquifer near the press whose layer is the current one.
Element_c* MoveInfAQTool_c::Pick(const Point2d& point) {
  ArrayContainer_c* c = HostContainer();
  if (c == nullptr) return nullptr;
  const auto& list = InfAquifers(*c);
  for (int i = 0; i < list.Count(); ++i)
    if (list[i]->IsNear(point, m_pickTolerance) && list[i]->Layer() == CurrentLayer()) return list[i];
  return nullptr;
}

// ---------------------------------------------------------------------------
// "AQ"
// ---------------------------------------------------------------------------

MovePolyAQTool_c::MovePolyAQTool_c(Toolkit_c* toolkit) : DragPointTool_c("AQ", toolkit) {
  m_toolTip = "Move a Polygon-Aquifer (Inhomogeneity) element";
}

Element_c* MovePolyAQTool_c::Pick(const Point2d& point) {
  ArrayContainer_c* c = HostContainer();
  return c != nullptr ? PickPolyAquifer(*c, point, m_pickTolerance, CurrentLayer()) : nullptr;
}

// The point stays inside its polygon: outside it keeps its last place.
bool MovePolyAQTool_c::MoveTo(Element_c& object, const Point2d& point, bool) {
  auto& a = static_cast<PolyAquifer_c&>(object);
  if (a.Polygon() == nullptr || !a.Polygon()->IsInside(point)) return false;
  a.PutPosition(point);
  return true;
}

bool MovePolyAQTool_c::RightMouseDown(double x, double y) { return ToggleZoneOrPolygonAt(x, y); }

// The family's Input-toolkit buttons, at their places.
const InputToolRegistration kAquiferToolRegistration({
    {10, MakeTool<AddInfAQTool_c>},    // "+GA"
    {20, MakeTool<MoveInfAQTool_c>},   // "GA"
    {70, MakeTool<AddPolyAQTool_c>},   // "+AQ"
    {80, MakeTool<MovePolyAQTool_c>},  // "AQ"
});

}  // namespace aem
