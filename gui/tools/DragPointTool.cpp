// The drag-point tool: press, moves and release of a single point object.
#include "gui/tools/DragPointTool.h"

#include "gui/host/Host.h"
#include "gui/model/AEMObject.h"
#include "gui/model/ArrayContainer.h"

namespace aem {

bool DragPointTool_c::MouseDown(double x, double y) {
  m_pickTolerance = m_host.PixelDistance(10);
  Element_c* object = Pick(Point2d(x, y));
  if (object == nullptr) return false;
  Hold(object);
  if (const auto* p = dynamic_cast<const Point_c*>(object)) m_start = p->Position();
  object->Select();
  return true;
}

bool DragPointTool_c::MouseMoved(double x, double y, bool leftDown) {
  Element_c* object = Held();
  if (object == nullptr || !leftDown) return false;
  if (Refuses(*object)) {
    object->Deselect();
    Hold(nullptr);
    return false;
  }
  Refusal refused;
  return MoveTo(*object, Point2d(x, y), false, &refused);
}

bool DragPointTool_c::MouseUp(double x, double y) {
  const Point2d point(x, y);
  Dropped(Drop(&point));
  return true;
}

void DragPointTool_c::PutBack() {
  if (Element_c* object = Drop(nullptr)) Dropped(object);
}

// The update is registered before the object leaves the selection: neither
// step looks at the other's result, and the engine hears of both on the
// next frame.
Element_c* DragPointTool_c::Drop(const Point2d* point) {
  Element_c* object = Held();
  if (object == nullptr) return nullptr;
  Hold(nullptr);
  Refusal refused;
  if (point != nullptr) MoveTo(*object, *point, true, &refused);
  if (refused) m_host.PrintLine(refused.text);
  // The engine has the object where the drag began, where it took it: a
  // refused release, or a drag put back, leaves it there.
  if (refused || point == nullptr)
    if (Refusal back = MoveBack(*object)) m_host.PrintLine(back.text);
  object->RegisterUpdate();
  object->Deselect();
  return object;
}

bool DragPointTool_c::MoveTo(Element_c& object, const Point2d& point, bool, Refusal* refused) {
  auto* p = dynamic_cast<Point_c*>(&object);
  if (p == nullptr) return false;
  *refused = p->PutPosition(point);
  return !*refused;
}

Refusal DragPointTool_c::MoveBack(Element_c& object) {
  auto* p = dynamic_cast<Point_c*>(&object);
  return p != nullptr ? p->PutPosition(m_start) : Refusal{};
}

void DragPointTool_c::Hold(Element_c* object) {
  const ArrayContainer_c* container = m_host.Container();
  m_held = object != nullptr && container != nullptr ? container->RefOf(object) : ObjectRef();
}

Element_c* DragPointTool_c::Held() const {
  const ArrayContainer_c* container = m_host.Container();
  return container != nullptr ? dynamic_cast<Element_c*>(container->Resolve(m_held)) : nullptr;
}

}  // namespace aem
