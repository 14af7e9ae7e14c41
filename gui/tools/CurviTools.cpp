// The curvilinear tools: new elements filed into strings, node and handle
// drags, and adding and sliding string-data points.
#include "gui/tools/CurviTools.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "gui/GraphicsWindow.h"
#include "gui/host/Host.h"
#include "gui/model/ArrayContainer.h"
#include "gui/model/CurviStrings.h"
#include "gui/model/Doublets.h"
#include "gui/model/Misc.h"
#include "gui/model/NuvekValues.h"
#include "gui/model/Polygons.h"
#include "gui/model/ShellSettings.h"
#include "gui/tools/ToolkitSetup.h"
#include "gui/ui/ImGuiUtil.h"

namespace aem {


namespace {

CurviStore* Strings() { return CurviStrings(); }

// A right click: a point's (or an element's) highlight, else a polygon's.
bool ToggleAt(Host_c& host, double x, double y, bool points) {
  ArrayContainer_c* container = host.Container();
  CurviStore* store = Strings();
  if (container == nullptr || store == nullptr) return true;
  const Point2d p(x, y);
  const double t = host.PixelDistance(10);
  const bool toggled = points ? store->HighlightBCPointAt(p, t) : store->HighlightCurviElementAt(p, t);
  if (!toggled) {
    const ShellPart& polygons = PartOf(Part::Polygons);
    if (polygons.highlightAt != nullptr) polygons.highlightAt(*container, p, t);
  }
  ModelDrawingChanged();
  return true;
}

// The container's snap of a pressed or released point: onto a node, else a
// side, of the highlighted polygons and onto an end of the highlighted
// doublets of the current layer (all of these may move the point in turn);
// when none of them took it, onto the first end of a doublet of the layer,
// else the first node of any polygon, else the first side. Whether the
// point moved onto something.
bool SnapPoint(Host_c& host, Point2d& point, double t) {
  ArrayContainer_c* c = host.Container();
  if (c == nullptr) return false;
  const int polygons = NumPolygons(*c);
  const ObjectArray<Doublet_c>& doublets = Doublets(*c).doublets;
  const int layer = host.Layer();
  bool snapped = false;
  for (int i = 0; i < polygons; ++i)
    if (PolygonAt(*c, i)->IsHighlighted() != 0) snapped = PolygonAt(*c, i)->SnapToNode(point, t) || snapped;
  for (int i = 0; i < polygons && !snapped; ++i)
    if (PolygonAt(*c, i)->IsHighlighted() != 0) snapped = PolygonAt(*c, i)->SnapToSide(point, t) || snapped;
  for (int i = 0; i < doublets.Count(); ++i)
    if (doublets[i]->Layer() == layer && doublets[i]->IsHighlighted() != 0)
      snapped = doublets[i]->SnapToSegmentEnd(point, t) || snapped;
  if (snapped) return true;
  for (int i = 0; i < doublets.Count(); ++i)
    if (doublets[i]->Layer() == layer && doublets[i]->SnapToSegmentEnd(point, t)) return true;
  for (int i = 0; i < polygons; ++i)
    if (PolygonAt(*c, i)->SnapToNode(point, t)) return true;
  for (int i = 0; i < polygons; ++i)
    if (PolygonAt(*c, i)->SnapToSide(point, t)) return true;
  return false;
}

// Where a data point at p goes on e: where the engine puts it.
Point2d Projection(CurviElement_c* e, const Point2d& p) { return e->PlaceOf(p); }

}  // namespace

// ---------------------------------------------------------------------------
// References
// ---------------------------------------------------------------------------

CurviRef RefOfElement(const CurviElement_c* e) {
  CurviRef ref;
  CurviStore* store = Strings();
  if (e == nullptr || store == nullptr || e->GetString() == nullptr) return ref;
  const CurviString_c* s = e->GetString();
  ref.string = store->IndexOfCurviString(s);
  const auto& elements = s->Elements();
  const auto it = std::find(elements.begin(), elements.end(), e);
  ref.element = it == elements.end() ? -1 : static_cast<int>(it - elements.begin());
  ref.serial = e->Serial();
  return ref;
}

CurviRef RefOfPoint(const CU_c* p) {
  CurviRef ref = RefOfElement(p != nullptr ? p->GetElement() : nullptr);
  if (ref.element < 0) return CurviRef();
  const auto& points = p->GetElement()->BCPoints();
  ref.point = static_cast<int>(std::find(points.begin(), points.end(), p) - points.begin());
  ref.serial = p->Serial();
  return ref;
}

CurviElement_c* ResolveElement(const CurviRef& ref) {
  CurviStore* store = Strings();
  CurviString_c* s = store != nullptr ? store->String(ref.string) : nullptr;
  CurviElement_c* e = s != nullptr ? s->Element(ref.element) : nullptr;
  return e != nullptr && (ref.point >= 0 || e->Serial() == ref.serial) ? e : nullptr;
}

CU_c* ResolvePoint(const CurviRef& ref) {
  CurviStore* store = Strings();
  CurviString_c* s = store != nullptr ? store->String(ref.string) : nullptr;
  CurviElement_c* e = s != nullptr ? s->Element(ref.element) : nullptr;
  if (e == nullptr || ref.point < 0 || ref.point >= static_cast<int>(e->BCPoints().size())) return nullptr;
  CU_c* p = e->BCPoints()[static_cast<std::size_t>(ref.point)];
  return p->Serial() == ref.serial ? p : nullptr;
}

// ---------------------------------------------------------------------------
// Shared
// ---------------------------------------------------------------------------

void CurviTool_c::EditingDisplays(Host_c& host, bool on) {
  if (Values_c* values = host.Values()) {
    values->m_curviToolFlag = on ? 1 : 0;
    values->m_curviToolActive = on ? 1 : 0;
  }
  ModelDrawingChanged();
}

bool CurviTool_c::LoseCurToolFocus() {
  EditingDisplays(m_host, false);
  return true;
}

// ---------------------------------------------------------------------------
// "+SD"
// ---------------------------------------------------------------------------

AddCUTool_c::AddCUTool_c(Host_c& host, Toolkit_c* toolkit) : AddPointTool_c("+SD", host, toolkit) {
  m_toolTip = "Add a curvilinear String Data (SD) point\n - Right-click when active for dialog";
}

bool AddCUTool_c::GainCurToolFocus() {
  m_showToolDialog = m_host.ToolChoices().showAddCUToolDialog;
  CurviTool_c::EditingDisplays(m_host, true);
  return true;
}

bool AddCUTool_c::LoseCurToolFocus() {
  CurviTool_c::EditingDisplays(m_host, false);
  return true;
}

bool AddCUTool_c::MouseDown(double x, double y) {
  CurviStore* store = Strings();
  if (store == nullptr) return true;
  m_pickTolerance = m_host.PixelDistance(10);
  const double t = m_pickTolerance;
  const int layer = m_host.Layer();
  const Point2d press(x, y);
  CurviElement_c* target = nullptr;
  if (!store->FindCurviElementForTool(target, press, t, m_sdType, layer, 1)) return true;
  CurviString_c* string = target->GetString();
  const int before = string != nullptr ? string->CountBCPoints(m_sdType, layer) : 0;
  // On an existing point: its place on the target element; else a node;
  // else the press.
  Point2d location = press, q;
  CU_c* near = nullptr;
  if (store->FindBCPointNear(near, press, t) && target->IsNear(near->Position(), q, t)) location = q;
  else if (Point2d node; store->SnapToCurviNode(press, node, t)) location = node;
  // The engine's check of the defaults and of the place comes first: what
  // it refuses adds no point, and the console says why.
  const Made<CU_c> made = AddCUPointAt(target, m_sdType, layer, location);
  if (made.object == nullptr) {
    if (made.refusal) m_host.PrintLine(made.refusal.text);
    return !made.refusal;
  }
  CU_c* point = made.object;
  if (m_sdType == aem::Code(Type::QDrainCU) && before > 0) {
    point->Select();
    m_host.ShowMessage(
        "This Qdrain data point is being added to an existing Qdrain string in this layer -- the discharge of "
        "the entire Qdrain will be set to this point's value.",
        "Information");
  }
  point->OpenPropertiesDialog();
  store->EnforceCurviLimits(1);
  point->RegisterUpdate();
  ModelDrawingChanged();
  return true;
}

bool AddCUTool_c::RightMouseDown(double x, double y) { return ToggleAt(m_host, x, y, true); }

void AddCUTool_c::ShowToolDialog() {
  ImGuiCenterNextWindow(&m_placeToolDialog);
  if (ImGui::Begin("Add String Data Points (SDs)", &m_showToolDialog, ImGuiWindowFlags_AlwaysAutoResize)) {
    ImGuiCenteredLabelInt("All SDs will be added in Layer ", m_host.Layer());
    ImGui::PushItemWidth(ImGuiNumberWidth());
    ImGuiInitialFocus();
    // A default the data points' setter would refuse for the type it serves
    // (the width: the type chosen) is not taken.
    const auto checked = [&](const char* text, float CUDefaultValues::*member, int type) {
      const CUDefaultValues& defaults = m_host.Settings().cuDefaults;
      const auto check = [&defaults, member, type](double v) {
        CUDefaultValues candidate = defaults;
        candidate.*member = static_cast<float>(v);
        return CUDefaultsRefusal(type, candidate).text;
      };
      std::string& note = m_notes[std::to_string(type) + text];
      float value = defaults.*member;
      if (!ImGuiCheckedNumber(text, &value, m_host.LineSink(), check, &note)) return false;
      if (Refusal refused = m_host.PutCUDefault(member, value, type)) {
        note = refused.text;
        return false;
      }
      return true;
    };
    checked("Default Width", &CUDefaultValues::width, m_sdType);
    ImGui::Separator();
    auto radio = [&](const char* text, Type type) {
      if (ImGui::RadioButton(text, m_sdType == aem::Code(type))) m_sdType = aem::Code(type);
    };
    auto field = [&](const char* text, float CUDefaultValues::*member, Type type) {
      ImGui::Indent();
      if (checked(text, member, aem::Code(type))) m_sdType = aem::Code(type);
      ImGui::Unindent();
    };
    if (ImGui::BeginTabBar("String Data Types")) {
      if (ImGui::BeginTabItem("General")) {
        radio("Add Head-Specified SD Point", Type::HeadCU);
        field("Default Head", &CUDefaultValues::head, Type::HeadCU);
        radio("Add Given-Strength SD Point", Type::GivenCU);
        field("Default Strength", &CUDefaultValues::strength, Type::GivenCU);
        radio("Add Left-Normal Discharge SD Point", Type::LdisCU);
        field("Default Discharge", &CUDefaultValues::discharge, Type::LdisCU);
        ImGui::EndTabItem();
      }
      if (ImGui::BeginTabItem("Walls")) {
        radio("Add Leaky Wall SD Point", Type::LeakyCU);
        field("Default Resistance", &CUDefaultValues::leakyResistance, Type::LeakyCU);
        field("Default Porosity", &CUDefaultValues::leakyPorosity, Type::LeakyCU);
        radio("Add Impermeable Wall SD Point", Type::ImpermCU);
        ImGui::EndTabItem();
      }
      if (ImGui::BeginTabItem("Cracks & Drains")) {
        radio("Add Crack SD point", Type::CrackCU);
        field("Default Transmissivity", &CUDefaultValues::crackTransmissivity, Type::CrackCU);
        field("Default Porosity", &CUDefaultValues::crackPorosity, Type::CrackCU);
        radio("Add Drain SD point", Type::DrainCU);
        radio("Add Total Discharge-Specified Drain SD point", Type::QDrainCU);
        field("Default Total Discharge", &CUDefaultValues::qdrainDischarge, Type::QDrainCU);
        ImGui::EndTabItem();
      }
      if (ImGui::BeginTabItem("Leakage")) {
        radio("Add Resistance SD point", Type::ResCU);
        field("Default Head", &CUDefaultValues::resHead, Type::ResCU);
        field("Default Resistance", &CUDefaultValues::resResistance, Type::ResCU);
        ImGui::EndTabItem();
      }
      if (ImGui::BeginTabItem("M-Res")) {
        radio("Add Multi-Resistance SD point", Type::MResCU);
        field("Default Head", &CUDefaultValues::mresHead, Type::MResCU);
        field("Default Separating Head", &CUDefaultValues::mresSepHead, Type::MResCU);
        field("Default Resistance1", &CUDefaultValues::mresResistance1, Type::MResCU);
        field("Default Resistance2", &CUDefaultValues::mresResistance2, Type::MResCU);
        ImGui::EndTabItem();
      }
      ImGui::EndTabBar();
    }
    ImGui::PopItemWidth();
    ImGui::Separator();
    ShowCloseButton(3);
  }
  ImGui::End();
}

// ---------------------------------------------------------------------------
// "SD"
// ---------------------------------------------------------------------------

MoveCUTool_c::MoveCUTool_c(Host_c& host, Toolkit_c* toolkit) : DragPointTool_c("SD", host, toolkit) {
  m_toolTip = "Move a curvilinear String Data (SD) point";
}

bool MoveCUTool_c::GainCurToolFocus() {
  DragPointTool_c::GainCurToolFocus();
  CurviTool_c::EditingDisplays(m_host, true);
  return true;
}

bool MoveCUTool_c::LoseCurToolFocus() {
  DragPointTool_c::LoseCurToolFocus();
  CurviTool_c::EditingDisplays(m_host, false);
  return true;
}

Element_c* MoveCUTool_c::Pick(const Point2d& point) {
  CurviStore* store = Strings();
  CU_c* found = nullptr;
  return store != nullptr && store->FindBCPointNear(found, point, m_pickTolerance) ? found : nullptr;
}

// A move puts the point at the projection of the pointer onto its element,
// unless its string's engine would ignore it there (at the place of another
// data point of the string and layer): then it stays. The release point's
// projection gives way to another data point's place on the element, else
// to a node, when one lies within the tolerance; the point's position along
// the element follows and the element's points are sorted again. A release
// at a place the engine would ignore puts the point back where the drag
// began.
bool MoveCUTool_c::MoveTo(Element_c& object, const Point2d& at, bool release, Refusal* refused) {
  auto& point = static_cast<CU_c&>(object);
  CurviElement_c* e = point.GetElement();
  CurviStore* store = Strings();
  if (e == nullptr || store == nullptr) return false;
  const Point2d P = Projection(e, at);
  if (!release) {
    *refused = point.PutLocation(P);
    return !*refused;
  }
  m_pickTolerance = m_host.PixelDistance(10);
  const double t = m_pickTolerance;
  Point2d location = P, q, node;
  CU_c* other = &point;
  if (store->FindBCPointNear(other, P, t) && other != &point && e->IsNear(other->Position(), q, t)) location = q;
  else if (store->SnapToCurviNode(P, node, t)) location = node;
  if ((*refused = point.PutLocation(location))) {
    // Back where the drag began, a place the engine took; were it refused
    // there too (the string changed meanwhile), the point stays at the last
    // place the engine took.
    static_cast<void>(point.PutLocation(m_start));
    return false;
  }
  return true;
}

Refusal MoveCUTool_c::MoveBack(Element_c& object) { return static_cast<CU_c&>(object).PutLocation(m_start); }

void MoveCUTool_c::Hold(Element_c* object) {
  auto* point = static_cast<CU_c*>(object);
  m_dataPoint = RefOfPoint(point);
  if (point != nullptr) m_start = point->Position();
}

Element_c* MoveCUTool_c::Held() const { return ResolvePoint(m_dataPoint); }

bool MoveCUTool_c::RightMouseDown(double x, double y) { return ToggleAt(m_host, x, y, true); }

// ---------------------------------------------------------------------------
// "+S"
// ---------------------------------------------------------------------------

NewCurviTool_c::NewCurviTool_c(Host_c& host, Toolkit_c* toolkit) : CurviTool_c("+S", host, toolkit) {
  m_toolTip = "Create a String of curvilinear elements\n - Right-click when active for dialog";
}

NewCurviTool_c::~NewCurviTool_c() { DropElement(); }

void NewCurviTool_c::DropElement() {
  if (ArrayContainer_c* c = m_host.Container(); c != nullptr && m_placing != nullptr) c->PutActiveCurviElement(nullptr);
  m_placing.reset();
}

void NewCurviTool_c::PutBack() {
  const int found = m_foundStep;
  m_foundStep = -1;
  if (m_placing == nullptr || found < 0 || found == m_step) return;
  // Found at step 1: the start node placed, the anchor following the
  // pointer.
  if (found == 0) DropShape();
  else Place(m_placing->Element().Node1());
}

void NewCurviTool_c::DropShape() {
  m_foundStep = -1;
  if (m_placing == nullptr) return;
  DropElement();
  m_step = 0;
  m_continuing = 0;
  ModelDrawingChanged();
}

bool NewCurviTool_c::GainCurToolFocus() {
  m_showToolDialog = m_host.ToolChoices().showNewCurviToolDialog;
  EditingDisplays(m_host, true);
  return true;
}

bool NewCurviTool_c::RightMouseDown(double x, double y) { return ToggleAt(m_host, x, y, false); }

// The new element leaves the continued string along its end tangent.
void NewCurviTool_c::ConstrainAnchor(Point2d& p) const {
  if (m_continuing == 0 || m_placing == nullptr) return;
  m_placing->Element().ExtendPastStart(p, m_joinAnchor, m_pickTolerance);
}

bool NewCurviTool_c::StartElement(Point2d p) {
  CurviStore* store = Strings();
  m_continuing = 0;
  SnapPoint(m_host, p, m_pickTolerance);
  if (store != nullptr && m_host.ToolChoices().newStringMode == 0) {
    for (int i = 0; i < store->GetNumCurviStrings(); ++i) {
      Point2d node, anchor;
      if (store->String(i)->FindEndNode(p, node, anchor, nullptr, m_pickTolerance)) {
        p = m_joinNode = node;
        m_joinAnchor = anchor;
        m_continuing = 1;
      }
    }
  }
  if (store != nullptr && m_continuing == 0)
    for (int i = 0; i < store->GetNumCurviStrings(); ++i)
      if (Point2d q; store->String(i)->SnapToNode(p, q, m_pickTolerance)) {
        p = q;
        break;
      }
  Place(p);
  return true;
}

const CurviElement_c* NewCurviTool_c::Element() const {
  return m_placing != nullptr ? &m_placing->Element() : nullptr;
}

void NewCurviTool_c::Place(Point2d start) {
  DropElement();
  m_placing = std::make_unique<CurviPlacing_c>(start);
  if (ArrayContainer_c* c = m_host.Container()) c->PutActiveCurviElement(&m_placing->Element());
  m_step = 1;
  ModelDrawingChanged();
}

bool NewCurviTool_c::MouseDown(double x, double y) {
  m_pickTolerance = m_host.PixelDistance(10);
  Point2d p(x, y);
  m_foundStep = m_placing == nullptr ? 0 : m_step;
  if (m_step == 0 || m_placing == nullptr) return StartElement(p);
  if (m_step == 1) {
    if (std::abs(m_placing->Element().Node1() - p) < m_pickTolerance) return false;
    SnapPoint(m_host, p, m_pickTolerance);
    m_placing->PutAnchor(p);
    ConstrainAnchor(p);
    m_placing->PutAnchor(p);
    m_step = 2;
    ModelDrawingChanged();
    return true;
  }
  SnapPoint(m_host, p, m_pickTolerance);
  return PlaceEnd(p);
}

bool NewCurviTool_c::PlaceEnd(Point2d p) {
  const double t = m_pickTolerance;
  m_placing->MoveEndTo(p, t);
  ModelDrawingChanged();
  if (m_placing->Element().Complete() != 0 && m_placing->Element().IsValidShape(t)) {
    m_continuing = 0;
    m_step = 0;
    File(p);
    return true;
  }
  if (UserQuestion("An error occured in an unfinished curvilinear element.\nDo you wish to delete it?",
                   "Information") != 0)
    return false;
  m_continuing = 0;
  m_step = 0;
  DropElement();
  return false;
}

// The finished element joins a string: in mode 2 always a new one; else
// the first string that takes it (those whose free ends it touches first),
// after which its string merges with the first string that accepts it.
void NewCurviTool_c::File(Point2d p) {
  CurviStore* store = Strings();
  const double t = m_pickTolerance;
  if (store != nullptr && m_host.ToolChoices().newStringMode == 2) {
    for (int i = 0; i < store->GetNumCurviStrings(); ++i)
      if (Point2d q; store->String(i)->SnapToNode(p, q, t)) {
        m_placing->PutEndNode(q, t);
        break;
      }
  }
  if (ArrayContainer_c* c = m_host.Container()) c->PutActiveCurviElement(nullptr);
  CurviElement_c* e = m_placing->Take().release();
  m_placing.reset();
  if (store == nullptr) {
    delete e;
    return;
  }
  bool kept = false;
  if (m_host.ToolChoices().newStringMode != 2) {
    const int n = store->GetNumCurviStrings();
    auto touches = [&](const CurviString_c* s) { return s->IsAtFreeEnd(e->Node1(), t) || s->IsAtFreeEnd(e->Node2(), t); };
    // A string that would make the engine ignore one of its data points
    // with the element (closing it onto a point at its start node), or
    // that the element would close while it holds a condition the engine
    // takes on open strings only, does not take it; when no other does, it
    // starts a string of its own.
    Refusal refused;
    for (int pass = 0; pass < 2 && !kept; ++pass)
      for (int i = 0; i < n && !kept; ++i) {
        CurviString_c* s = store->String(i);
        if ((pass == 0) == touches(s) && s->IsClosed() == 0) {
          Refusal why;
          kept = s->AddElement(e, t, why);
          if (why) refused = why;
        }
      }
    if (!kept && refused) m_host.PrintLine(refused.text);
    if (kept) MergeWithNeighbours(*store, e->GetString(), t);
  }
  if (!kept) store->NewCurviStringWith(e);
  store->EnforceCurviLimits(1);
  e->RegisterUpdate();
  ModelDrawingChanged();
}

void NewCurviTool_c::MergeWithNeighbours(CurviStore& store, CurviString_c* own, double t) {
  for (int i = 0; i < store.GetNumCurviStrings(); ++i) {
    CurviString_c* s = store.String(i);
    if (s == own || s->IsClosed() != 0 || own->IsClosed() != 0) continue;
    const bool near = own->IsAtFreeEnd(s->Element(0)->Node1(), t) ||
                      own->IsAtFreeEnd(s->Element(s->NumElements() - 1)->Node2(), t);
    if (!near) continue;
    // The engine would leave out a data point of the merged string.
    Refusal refused;
    if (s->MergeStrings(own, t, refused)) break;
    if (refused) m_host.PrintLine(refused.text);
  }
}

bool NewCurviTool_c::MouseMoved(double x, double y, bool) {
  if (m_placing == nullptr) return true;
  Point2d p(x, y);
  if (m_step == 1) {
    m_placing->PutAnchor(p);
    ConstrainAnchor(p);
    m_placing->PutAnchor(p);
  } else if (m_step == 2) {
    m_placing->MoveEndTo(p, m_host.PixelDistance(10));
  }
  ModelDrawingChanged();
  return true;
}

void NewCurviTool_c::ShowToolDialog() {
  ImGuiCenterNextWindow(&m_placeToolDialog);
  if (ImGui::Begin("Add Curvilinear Element Options", &m_showToolDialog, ImGuiWindowFlags_AlwaysAutoResize)) {
    ImGui::RadioButton("Create (or add to) continuous strings", &m_host.ToolChoices().newStringMode, 0);
    ImGui::RadioButton("Create (or add to) discontinuous strings", &m_host.ToolChoices().newStringMode, 1);
    ImGui::RadioButton("Create a new string for each element", &m_host.ToolChoices().newStringMode, 2);
    ShowCloseButton(3);
  }
  ImGui::End();
}

// ---------------------------------------------------------------------------
// "S"
// ---------------------------------------------------------------------------

MoveCurviTool_c::MoveCurviTool_c(Host_c& host, Toolkit_c* toolkit) : CurviTool_c("S", host, toolkit) {
  m_toolTip = "Edit a String of curvilinear elements\n - Right-click when active for dialog";
}

MoveCurviTool_c::~MoveCurviTool_c() = default;

bool MoveCurviTool_c::GainCurToolFocus() {
  m_showToolDialog = m_host.ToolChoices().showMoveCurviToolDialog;
  m_dragging = m_moved = m_splitOne = 0;
  EditingDisplays(m_host, true);
  return true;
}

bool MoveCurviTool_c::LoseCurToolFocus() { return CurviTool_c::LoseCurToolFocus(); }

CurviDrag_c* MoveCurviTool_c::Drag() {
  if (m_drag != nullptr && !m_drag->Live()) {
    m_drag.reset();
    m_dragging = m_moved = 0;
  }
  return m_drag.get();
}

void MoveCurviTool_c::PutBack() {
  // The drag's end puts the strings back, deselected.
  m_drag.reset();
  m_dragging = m_moved = 0;
}

bool MoveCurviTool_c::RightMouseDown(double x, double y) { return ToggleAt(m_host, x, y, false); }

// A node near the press where a highlighted element meets, else any node.
bool MoveCurviTool_c::PickNode(const Point2d& p, CurviElement_c*& before, CurviElement_c*& after) {
  CurviStore* store = Strings();
  const double t = m_pickTolerance;
  for (bool highlighted : {true, false})
    for (int i = 0; store != nullptr && i < store->GetNumCurviStrings(); ++i) {
      Point2d node;
      if (!store->String(i)->PickNode(p, node, t, before, after, highlighted)) continue;
      if (highlighted && before != nullptr && after != nullptr &&
          (before->IsHighlighted() != 0) != (after->IsHighlighted() != 0)) {
        if (before->IsHighlighted() == 0) before = nullptr;
        else after = nullptr;
        m_splitOne = 1;
      }
      m_pickedNode = node;
      return true;
    }
  return false;
}

bool MoveCurviTool_c::MouseDown(double x, double y) {
  // A drag that never ended (its release lost) is put back first.
  PutBack();
  m_pickTolerance = m_host.PixelDistance(10);
  m_splitOne = 0;
  const Point2d p(x, y);
  CurviStore* store = Strings();
  CurviElement_c *before = nullptr, *handle = nullptr, *after = nullptr;
  if (!PickNode(p, before, after) && store != nullptr) {
    before = after = nullptr;
    for (int i = 0; i < store->GetNumCurviStrings() && handle == nullptr; ++i) {
      if (!store->String(i)->PickMidpoint(p, m_pickTolerance, before, handle, after)) continue;
      if (m_host.ToolChoices().stringEditMode != 0) before = after = nullptr;
    }
  }
  m_drag = CurviDrag_c::Start(before, handle, after);
  if (m_drag != nullptr && handle != nullptr) m_drag->DragHandle(p, m_pickTolerance);
  m_lastPoint = p;
  m_dragging = 0;
  m_moved = 0;
  if (m_drag != nullptr) m_drag->Reposition();
  ModelDrawingChanged();
  return true;
}

void MoveCurviTool_c::DragNode(const Point2d& q) {
  if (m_drag->DragNode(m_pickedNode, q, m_host.ToolChoices().stringEditMode == 0, m_pickTolerance)) m_moved = 1;
  const CurviElement_c* before = m_drag->Before();
  const CurviElement_c* after = m_drag->After();
  m_pickedNode = before != nullptr ? before->Node2() : after != nullptr ? after->Node1() : q;
  m_lastPoint = q;
}

bool MoveCurviTool_c::MouseMoved(double x, double y, bool leftDown) {
  if (Drag() == nullptr || !leftDown) return true;
  const Point2d q(x, y);
  if (m_drag->Handle() != nullptr) {
    if (!m_drag->DragHandle(q, m_pickTolerance)) return false;
    m_moved = 1;
    ModelDrawingChanged();
    return true;
  }
  if (m_drag->Before() == nullptr && m_drag->After() == nullptr) return true;
  if (m_dragging == 0) {
    m_dragging = 1;
    m_lastPoint = q;
    return true;
  }
  DragNode(q);
  ModelDrawingChanged();
  return true;
}

// A single moved element: detached (split off), or merged where its end
// was dropped; when no merge takes it, the moved end (its end node when
// `end`, else its start node) goes onto a node of another string near the
// drop, the first the element takes without changing it. The engine's
// words of a refused join go to the console; a split element that its
// string does not take back starts a string of its own. The refusal is
// given back when nothing took the element.
Refusal MoveCurviTool_c::Rejoin(CurviElement_c* e, bool end, const Point2d& r) {
  CurviStore* store = Strings();
  CurviString_c* own = e->GetString();
  if (store == nullptr || own == nullptr) return {};
  const double t = m_pickTolerance;
  Refusal refused;
  if (m_splitOne != 0 || m_host.ToolChoices().stringEditMode == 2) {
    const int wasClosed = own->IsClosed();
    CurviString_c* rest = own->RemoveElement(e);
    if (rest == nullptr || (rest == own && wasClosed == 0) || !rest->AddElement(e, t, refused))
      store->NewCurviStringWith(e);
    if (refused) m_host.PrintLine(refused.text);
    store->RemoveEmptyCurviStrings();
    return {};
  }
  // An end dropped on the string's other free end closes it: a close that
  // the engine refuses for the string's conditions says so, also where the
  // element's shape kept its end from the drop.
  const Point2d otherEnd = end ? own->Element(0)->Node1() : own->Element(own->NumElements() - 1)->Node2();
  const bool closing = own->IsClosed() == 0 && std::abs(r - otherEnd) <= t;
  for (int i = 0; i < store->GetNumCurviStrings(); ++i) {
    CurviString_c* s = store->String(i);
    if (s != own && !s->AnyElementNear(r, t)) continue;
    // The engine would leave out a data point of the merged (or closed)
    // string, or refuse its condition closed.
    Refusal merge;
    if (s->MergeStrings(own, t, merge)) return {};
    if (!merge && s == own && closing) merge = own->ClosingRefusal();
    if (merge) m_host.PrintLine((refused = merge).text);
  }
  const int node = own->IndexOf(e) + (end ? 1 : 0);
  for (int i = 0; i < store->GetNumCurviStrings(); ++i) {
    const CurviString_c* s = store->String(i);
    Point2d at;
    CurviElement_c *before = nullptr, *after = nullptr;
    if (s == own || !s->PickNode(r, at, t, before, after)) continue;
    Point2d moved = at;
    if (!(end ? e->CanMoveEndTo(moved, t) : e->CanMoveStartTo(moved, t)) || moved != at ||
        !own->CanMoveNode(node, at, t))
      continue;
    const Refusal snapped = own->MoveNode(node, at, t);
    if (snapped) m_host.PrintLine(snapped.text);
    return snapped;
  }
  return refused;
}

bool MoveCurviTool_c::MouseUp(double x, double y) {
  if (Drag() == nullptr) return false;
  CurviElement_c* handle = m_drag->Handle();
  CurviElement_c* before = m_drag->Before();
  CurviElement_c* after = m_drag->After();
  Point2d r(x, y);
  SnapPoint(m_host, r, m_pickTolerance);
  if (handle != nullptr) m_drag->DragHandle(r, m_pickTolerance);
  else if (m_dragging != 0) DragNode(r);
  // The engine is asked of the string as the drag leaves it, then of the
  // join of a single dropped end: a refusal of either puts the string back
  // as the press found it.
  const bool single = handle == nullptr && m_dragging != 0 && (before == nullptr) != (after == nullptr);
  bool joined = false;
  const Refusal refused = m_drag->Finish([&]() -> Refusal {
    joined = single;
    return single ? Rejoin(before != nullptr ? before : after, before != nullptr, r) : Refusal{};
  });
  m_drag.reset();
  // The join told its own refusals.
  if (refused && !joined) m_host.PrintLine(refused.text);
  m_dragging = 0;
  if (CurviStore* store = Strings()) store->EnforceCurviLimits(1);
  ModelDrawingChanged();
  return true;
}

void MoveCurviTool_c::ShowToolDialog() {
  ImGuiCenterNextWindow(&m_placeToolDialog);
  if (ImGui::Begin("Adjust Curvilinear String Options", &m_showToolDialog, ImGuiWindowFlags_AlwaysAutoResize)) {
    ImGui::RadioButton("Make (and keep) strings continuous (merge if able)", &m_host.ToolChoices().stringEditMode, 0);
    ImGui::RadioButton("Allow discontinuities in strings (merge if able)", &m_host.ToolChoices().stringEditMode, 1);
    ImGui::RadioButton("Allow discontinuities in strings (do not merge)", &m_host.ToolChoices().stringEditMode, 2);
    ShowCloseButton(3);
  }
  ImGui::End();
}

// The family's Input-toolkit buttons, at their places.
const InputToolRegistration kCurviToolRegistration({
    {130, MakeTool<NewCurviTool_c>},   // "+S"
    {140, MakeTool<MoveCurviTool_c>},  // "S"
    {150, MakeTool<AddCUTool_c>},      // "+SD"
    {160, MakeTool<MoveCUTool_c>},     // "SD"
});

}  // namespace aem
