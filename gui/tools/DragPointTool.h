// The drag-point tool: the one body of the tools that drag a single point
// object of a family ("WL" wells, "VA" variable-strength area elements, "AT"
// aquitard points, "SD" string-data points, "GA" global aquifer points, "AQ"
// inhomogeneity points). Each family gives its pick and, where it has them,
// its own rules for where the point may go and what runs after the drop.
//
// A press picks the family's object near the pointer and selects it: it is
// drawn selected and not sent to the engine while it moves. Every move with
// the button held places it where the family allows, through the object's
// setter, which keeps it where it was when the engine would refuse the
// place; the release places it a last time: a place the engine refuses
// there puts the object back where the drag began, with the engine's words
// in the console. The release then registers the change and deselects it,
// and the family's checks run (on every release, also when nothing was
// picked). A drag that the gesture ends otherwise (gui/tools/Gesture.h)
// puts the object back where the press found it, registered and
// deselected, so that it never stays out of the engine's model. The object
// is held across frames by reference, never by pointer.
#pragma once

#include "gui/model/Families.h"
#include "gui/model/Point2d.h"
#include "gui/model/Refusal.h"
#include "gui/tools/Toolkit.h"

namespace aem {

class Element_c;

class DragPointTool_c : public Tool_c {
 public:
  using Tool_c::Tool_c;
  // True when the press picked an object.
  bool MouseDown(double x, double y) override;
  // True when a held object was moved (only with the button held).
  bool MouseMoved(double x, double y, bool leftDown) override;
  bool MouseUp(double x, double y) override;
  // The held object back where the press found it.
  void PutBack() override;

  // An object is held between a press and its release.
  bool Dragging() const { return Held() != nullptr; }

 protected:
  // The family's object near the point within m_pickTolerance, or null.
  virtual Element_c* Pick(const Point2d& point) = 0;
  // Moves the object for the pointer at the point (at the button's release
  // when `release` is set) as the family allows; false when it stays. A
  // place the engine refuses leaves it where it was, and *refused takes the
  // refusal. The default moves a point object there through PutPosition.
  virtual bool MoveTo(Element_c& object, const Point2d& point, bool release, Refusal* refused);
  // An object the family never moves: told at the first move, which ends
  // the drag with the object unchanged.
  virtual bool Refuses(Element_c&) { return false; }
  // After every release and put back: the family's checks. `dropped` is
  // the object let go, null when none was held.
  virtual void Dropped(Element_c*) {}
  // The object back at the place where the press found it, through its
  // setter (the engine took it there); the default puts a point object
  // back at its position. The refusal, should the place have gone meanwhile.
  virtual Refusal MoveBack(Element_c& object);
  // How the picked object is held: by its part and index in the model
  // container, checked with its serial number.
  virtual void Hold(Element_c* object);
  virtual Element_c* Held() const;

 private:
  // The held object placed at the point (when given; back where the drag
  // began when the engine refuses the place, or when no point is given),
  // registered and deselected; nothing is held afterwards.
  Element_c* Drop(const Point2d* point);

  ObjectRef m_held;
  // Where the held point object stood when it was picked.
  Point2d m_start{0.0, 0.0};
};

}  // namespace aem
