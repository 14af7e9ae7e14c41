// The aquifer tools: setting the global aquifer, adding inhomogeneities,
// dragging their points; the right click toggles inhomogeneities, else the
// polygons under the click.
#include "gui/tools/AquiferTools.h"

#include "gui/host/Host.h"
#include "gui/model/Aquifers.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/Doublets.h"
#include "gui/model/Misc.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/Polygons.h"
#include "gui/tools/ToolkitSetup.h"

namespace aem {

// ---------------------------------------------------------------------------
// "+GA"
// ---------------------------------------------------------------------------

AddInfAQTool_c::AddInfAQTool_c(Host_c& host, Toolkit_c* toolkit) : AddPointTool_c("+GA", host, toolkit) {
  m_toolTip = "Set properties for global aquifer (required)";
}

// An existing global aquifer blocks the click only once its reference point is initialized; one
// without a point yet goes on to PlaceInfAquifer. The layer is read once, so the search and the
// placing concern the same layer. Every path answers true, a rejected second point included,
// whereas AddPolyAQTool_c::MouseDown answers false when it refuses.
bool AddInfAQTool_c::MouseDown(double x, double y) {
  ArrayContainer_c* c = m_host.Container();
  if (c == nullptr) return true;
  const int layer = m_host.Layer();
  InfAquifer_c* g = FindInfAquifer(*c, layer);
  if (g != nullptr && g->IsReferencePointInitialized()) {
    m_host.ShowError(
        "Only one Global Aquifer point can be added per layer.\n\nView or modify the existing point with the Edit "
        "tool.");
    return true;
  }
  const Made<InfAquifer_c> placed = PlaceInfAquifer(*c, layer, Point2d(x, y));
  // Refusal and object are tested apart: the refusal's text goes to the console, and the dialog
  // opens only when there is an object to open.
  if (placed.refusal) m_host.PrintLine(placed.refusal.text);
  if (placed.object != nullptr) placed.object->OpenPropertiesDialog();
  return true;
}

// ---------------------------------------------------------------------------
// "+AQ"
// ---------------------------------------------------------------------------

AddPolyAQTool_c::AddPolyAQTool_c(Host_c& host, Toolkit_c* toolkit) : AddPointTool_c("+AQ", host, toolkit) {
  m_toolTip = "Create a new Polygon-Aquifer (Inhomogeneity) element";
}

bool AddPolyAQTool_c::MouseDown(double x, double y) {
  ArrayContainer_c* c = m_host.Container();
  if (c == nullptr) return true;
  // Either limit ends the click before a polygon is looked for; the zone limit is not tested when
  // the item limit has already refused.
  if (CheckAquiferItemLimit(*c, 1) || CheckAquiferZoneLimit(*c, 1)) return false;
  m_pickTolerance = m_host.PixelDistance(10);
  const Point2d point(x, y);
  Polygon_c* polygon = nullptr;
  // Without a polygon the click adds nothing but still answers true. This exit must stay ahead of
  // the IsAREL test, which dereferences the pointer.
  if (!PolygonForNewElement(*c, polygon, point, 1, 1)) {
    CheckOrphanedDoublets(*c, 0);
    return true;
  }
  if (polygon->IsAREL()) {
    m_host.ShowMessage("AREL polygons may not contain Polygon-Aquifer points.", "Information");
    return false;
  }
  const int layer = m_host.Layer();
  const auto& zones = PolyAquifers(*c);
  // Polygon (by identity) and layer must both match to refuse: a polygon with a zone on layer 1
  // still takes one on layer 2, but not a second on layer 1. The scan has to come before
  // AddPolyAquifer, or the new zone would find itself.
  for (int i = 0; i < zones.Count(); ++i) {
    if (zones[i]->Polygon() != polygon || zones[i]->Layer() != layer) continue;
    m_host.ShowMessage("Only one AQ element may be added per polygon per layer", "Information");
    return false;
  }
  // The new inhomogeneity sets no property and carries the values in force
  // at the click.
  const Made<PolyAquifer_c> added = AddPolyAquifer(*c, polygon, layer, point);
  if (added.refusal) {
    m_host.PrintLine(added.refusal.text);
    return false;
  }
  // No object and no refusal text: the click fails without a message, and there is nothing to
  // open.
  if (added.object == nullptr) return false;
  m_host.OpenProperties(added.object);
  CheckOrphanedDoublets(*c, 0);
  return true;
}

// Answering a function here is what gives "+AQ" its right click, since
// AddPointTool_c::RightMouseDown does nothing on null. "+GA" keeps the null default.
HighlightAtFn AddPolyAQTool_c::FamilyHighlight() const { return TogglePolyAquiferHighlightAt; }

// ---------------------------------------------------------------------------
// "GA"
// ---------------------------------------------------------------------------

MoveInfAQTool_c::MoveInfAQTool_c(Host_c& host, Toolkit_c* toolkit) : DragPointTool_c("GA", host, toolkit) {
  m_toolTip = "Move reference point for global aquifer";
}

// The first global aquifer near the press whose layer is the current one.
Element_c* MoveInfAQTool_c::Pick(const Point2d& point) {
  ArrayContainer_c* c = m_host.Container();
  if (c == nullptr) return nullptr;
  const auto& list = InfAquifers(*c);
  // A near point on another layer is passed over and the scan goes on, so stacked aquifers do not
  // hide the one of the current layer.
  for (int i = 0; i < list.Count(); ++i)
    if (list[i]->IsNear(point, m_pickTolerance) && list[i]->Layer() == m_host.Layer()) return list[i];
  return nullptr;
}

// ---------------------------------------------------------------------------
// "AQ"
// ---------------------------------------------------------------------------

MovePolyAQTool_c::MovePolyAQTool_c(Host_c& host, Toolkit_c* toolkit) : DragPointTool_c("AQ", host, toolkit) {
  m_toolTip = "Move a Polygon-Aquifer (Inhomogeneity) element";
}

// The current layer goes along with the point, so the choice among near points is left to
// PickPolyAquifer; without a container there is nothing to pick.
Element_c* MovePolyAQTool_c::Pick(const Point2d& point) {
  ArrayContainer_c* c = m_host.Container();
  return c != nullptr ? PickPolyAquifer(*c, point, m_pickTolerance, m_host.Layer()) : nullptr;
}

// The point stays inside its polygon: outside it keeps its last place.
bool MovePolyAQTool_c::MoveTo(Element_c& object, const Point2d& point, bool release, Refusal* refused) {
  // The cast is unchecked: the object must be a PolyAquifer_c, the kind that Pick looks for.
  auto& a = static_cast<PolyAquifer_c&>(object);
  // The new place is tested before the base class moves anything, so a rejected step leaves the
  // object as it was and does not touch refused. A zone without a polygon cannot be moved at all.
  if (a.Polygon() == nullptr || !a.Polygon()->IsInside(point)) return false;
  return DragPointTool_c::MoveTo(object, point, release, refused);
}

// This class does not derive from AddPointTool_c, so it calls the shared right click itself, with
// the same toggle that "+AQ" hands out.
bool MovePolyAQTool_c::RightMouseDown(double x, double y) {
  return ToggleHighlightAt(m_host, x, y, TogglePolyAquiferHighlightAt);
}

// The family's Input-toolkit buttons, at their places.
const InputToolRegistration kAquiferToolRegistration({
    {10, MakeTool<AddInfAQTool_c>},    // "+GA"
    {20, MakeTool<MoveInfAQTool_c>},   // "GA"
    {70, MakeTool<AddPolyAQTool_c>},   // "+AQ"
    {80, MakeTool<MovePolyAQTool_c>},  // "AQ"
});

}  // namespace aem
