// The variable-strength area element tools: adding elements with the
// "Add VARELs" window and dragging them inside their polygons.
#include "gui/tools/VarelTools.h"

#include <imgui.h>

#include "gui/GraphicsWindow.h"
#include "gui/PolygonArray.h"
#include "gui/host/Host.h"
#include "gui/model/Misc.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/Polygons.h"
#include "gui/model/ShellView.h"
#include "gui/model/Varels.h"
#include "gui/tools/ToolkitSetup.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {


namespace {

// A new element may use aquitard data when the window's choice says so and
// its polygon is not an AREL polygon (told); the data are checked after.
bool AquitardDataAllowed(Host_c& host, bool chosen, const Polygon_c& polygon) {
  if (!chosen) return false;
  if (!polygon.IsAREL()) return true;
  host.ShowMessage(
      "AREL polygons may not use Aquitard (AT) values.\n\nThe 'Use Aquitard Data' option has been disabled for "
      "this element.",
      "Information");
  return false;
}

// The new element's place, asked before the aquitard data are looked at:
// a place the engine refuses adds nothing, and the console says why.
bool PlaceTaken(Host_c& host, const Polygon_c* polygon, int type, int layer, int top, const Point2d& p) {
  const Refusal refused = ZY_c::NewPositionRefusal(polygon, type, layer, top, p);
  if (refused) host.PrintLine(refused.text);
  return !refused;
}

// The element the container made (selected, when asked), with its
// properties dialog; a place or values the engine refuses made none, and
// the console says why: false.
template <class Z>
bool Opened(Host_c& host, const Made<Z>& made, bool select) {
  if (made.refusal) {
    host.PrintLine(made.refusal.text);
    return false;
  }
  if (made.object == nullptr) return false;
  if (select) made.object->Select();
  made.object->OpenPropertiesDialog();
  return true;
}

NewVarel StartOf(Polygon_c* polygon, int layer, int top, const Point2d& p) {
  NewVarel start;
  start.polygon = polygon;
  start.layer = layer;
  start.top = top;
  start.at = p;
  return start;
}

bool AddResistance(Host_c& host, ArrayContainer_c& c, Polygon_c* polygon, const Point2d& p, const Values_c& v) {
  const int layer = v.Layer(), top = v.TopBoundary();
  if (!PlaceTaken(host, polygon, Code(Type::ResVarel), layer, top, p)) return false;
  NewVarel start = StartOf(polygon, layer, top, p);
  const bool use = AquitardDataAllowed(host, host.ToolChoices().useSurfaceLeakageAquitardData, *polygon) &&
                   ZYRes_c::CheckAquitardDataAt(p, layer, top, 1);
  start.resistance = v.m_resVarelResistance;
  start.head = v.m_resVarelHead;
  start.thickness = v.m_resVarelThickness;
  start.useAquitard = use ? 1 : 0;
  return Opened(host, AddResVarel(c, start), true);
}

// Leaky elements lie on a separating bed of the model: between two of its
// layers, never above the first or below the last.
bool AddLeaky(Host_c& host, ArrayContainer_c& c, Polygon_c* polygon, const Point2d& p, Values_c& v) {
  const int sbed = v.SBed();
  if (sbed <= 0 || sbed >= v.INumOfLayers()) {
    host.ShowError("Leaky elements cannot be added to the current aquifer boundary.");
    return false;
  }
  if (!PlaceTaken(host, polygon, Code(Type::LeakyVarel), sbed, 0, p)) return false;
  NewVarel start = StartOf(polygon, sbed, 0, p);
  const bool use = AquitardDataAllowed(host, host.ToolChoices().useLayerLeakageAquitardData, *polygon) &&
                   ZYLeaky_c::CheckAquitardDataAt(p, sbed, 1);
  start.resistance = v.m_leakyVarelResistance;
  start.porosity = v.m_leakyVarelPorosity;
  start.useAquitard = use ? 1 : 0;
  return Opened(host, AddLeakyVarel(c, start), true);
}

bool AddGiven(Host_c& host, ArrayContainer_c& c, Polygon_c* polygon, const Point2d& p, const Values_c& v) {
  NewVarel start = StartOf(polygon, v.Layer(), v.TopBoundary(), p);
  start.strength = v.m_givenVarelStrength;
  return Opened(host, AddGivenVarel(c, start), false);
}

// The right button: the first element near the point (in the order the
// lists are given) toggles its highlight; else the polygons there cycle.
bool PickAt(Host_c& host, double x, double y, bool storage) {
  ArrayContainer_c* c = host.Container();
  if (c == nullptr) return true;
  const Point2d p(x, y);
  const double t = host.PixelDistance(10);
  if (PickResVarel(*c, p, t) || PickLeakyVarel(*c, p, t) || PickGivenVarel(*c, p, t) || PickMResVarel(*c, p, t))
    return true;
  if (storage && PickPStoreVarel(*c, p, t)) return true;
  SelectPolygonAt(*c, p);
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// "+VA"
// ---------------------------------------------------------------------------

AddZYTool_c::AddZYTool_c(Host_c& host, Toolkit_c* toolkit) : AddPointTool_c("+VA", host, toolkit) {
  m_toolTip = "Add an variable strength area element (VAREL)\nto a polygon\n - Right-click when active for dialog";
}

bool AddZYTool_c::GainCurToolFocus() {
  m_focused = 1;
  m_showToolDialog = true;
  return true;
}

bool AddZYTool_c::LoseCurToolFocus() {
  m_focused = 0;
  return true;
}

bool AddZYTool_c::MouseDown(double x, double y) {
  ArrayContainer_c* c = Container();
  Values_c* v = m_host.Values();
  m_pickTolerance = m_host.PixelDistance(10);
  if (c == nullptr || v == nullptr) return true;
  Point2d p(x, y);
  Polygon_c* polygon = nullptr;
  if (!PolygonForNewElement(*c, polygon, p, 1, 1) || polygon == nullptr) return false;
  if (polygon->IsAREL() && !polygon->ARELControlPoint(p, 1)) return false;
  switch (m_kind) {
    case aem::Code(Type::ResVarel):
      return AddResistance(m_host, *c, polygon, p, *v);
    case aem::Code(Type::LeakyVarel):
      return AddLeaky(m_host, *c, polygon, p, *v);
    case aem::Code(Type::GivenVarel):
      return AddGiven(m_host, *c, polygon, p, *v);
    default:
      return true;
  }
}

bool AddZYTool_c::RightMouseDown(double x, double y) { return PickAt(m_host, x, y, false); }

void AddZYTool_c::ShowToolDialog() {
  ImGuiCenterNextWindow(&m_placeToolDialog);
  if (ImGui::Begin("Add VARELs", &m_showToolDialog, ImGuiWindowFlags_AlwaysAutoResize)) {
    const Values_c* v = m_host.Values();
    const int layer = v != nullptr ? v->Layer() : 1;
    const bool top = v == nullptr || v->TopBoundary() != 0;
    ImGuiCenteredLabelInt("All VARELs will be added in Layer ", layer);
    ImGuiCenteredText(std::string("on the ") + (top ? "Top" : "Bottom") + " of the aquifer");
    ImGui::Separator();
    ImGuiInitialFocus();
    if (ImGui::RadioButton("Add Surface-Leakage (Resistance) VARELs", m_kind == aem::Code(Type::ResVarel)))
      m_kind = aem::Code(Type::ResVarel);
    ImGui::Indent();
    ImGui::Checkbox("Use Surface-Leakage Aquitard Data", &m_host.ToolChoices().useSurfaceLeakageAquitardData);
    ImGui::Unindent();
    if (ImGui::RadioButton("Add Given-Strength VARELs", m_kind == aem::Code(Type::GivenVarel)))
      m_kind = aem::Code(Type::GivenVarel);
    if (ImGui::RadioButton("Add Layer-Leakage (Leaky) VARELs ", m_kind == aem::Code(Type::LeakyVarel)))
      m_kind = aem::Code(Type::LeakyVarel);
    ImGui::Indent();
    ImGui::Checkbox("Use Layer-Leakage Aquitard Data", &m_host.ToolChoices().useLayerLeakageAquitardData);
    ImGui::Unindent();
    ImGui::Separator();
    ShowCloseButton(1);
  }
  ImGui::End();
}

// ---------------------------------------------------------------------------
// "VA"
// ---------------------------------------------------------------------------

MoveZYTool_c::MoveZYTool_c(Host_c& host, Toolkit_c* toolkit) : DragPointTool_c("VA", host, toolkit) {
  m_toolTip = "Move a variable strength area element (VAREL)";
}

// The first element of the current layer near the point: resistance,
// leaky, given, multi-resistance, then storage elements.
Element_c* MoveZYTool_c::Pick(const Point2d& p) {
  ArrayContainer_c* c = Container();
  if (c == nullptr) return nullptr;
  VarelStore& s = Varels(*c);
  ZY_c* hit = nullptr;
  auto search = [&](const auto& lists) {
    for (int i = 0; i < lists.current.Count() && hit == nullptr; ++i)
      if (lists.current[i]->IsNear(p, m_pickTolerance)) hit = lists.current[i];
  };
  search(s.res);
  search(s.leaky);
  search(s.given);
  search(s.mres);
  search(s.pstore);
  return hit;
}

bool MoveZYTool_c::Refuses(Element_c& object) {
  auto& e = static_cast<ZY_c&>(object);
  if (e.Polygon() == nullptr || !e.IsAREL()) return false;
  m_host.ShowError("The control points of ARELs cannot be moved.");
  return true;
}

// The element moves only to points its polygon holds; outside, it stays at
// the last point inside. Inside, its control point goes where its setter
// takes it (off the lines through the polygon's sides, apart from the
// others of its kind). An area element's control point stays at its
// polygon's centre, also at a release that no move came before.
bool MoveZYTool_c::MoveTo(Element_c& object, const Point2d& p, bool release, Refusal* refused) {
  auto& e = static_cast<ZY_c&>(object);
  if (e.Polygon() == nullptr || e.IsAREL() || !e.Polygon()->IsInside(p)) return false;
  return DragPointTool_c::MoveTo(object, p, release, refused);
}

// The dropped element's polygon rebuilds its storage records.
void MoveZYTool_c::Dropped(Element_c* dropped) {
  ArrayContainer_c* c = Container();
  auto* e = static_cast<ZY_c*>(dropped);
  if (e != nullptr && e->Polygon() != nullptr) {
    m_host.BeginModelUpdate();
    static_cast<Polygon_c*>(e->Polygon())->RebuildNodeStorages();
    m_host.EndModelUpdate();
  }
  if (c == nullptr) return;
  m_host.BeginModelUpdate();
  CheckVarelAquitardDefaults(*c, 1);
  m_host.EndModelUpdate();
}

bool MoveZYTool_c::RightMouseDown(double x, double y) { return PickAt(m_host, x, y, true); }

// The family's Input-toolkit buttons, at their places.
const InputToolRegistration kVarelToolRegistration({
    {110, MakeTool<AddZYTool_c>},   // "+VA"
    {120, MakeTool<MoveZYTool_c>},  // "VA"
});

}  // namespace aem
