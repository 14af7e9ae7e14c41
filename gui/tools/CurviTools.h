// The curvilinear tools of the Input toolkit: "+S" draws new curvilinear
// elements (start node, anchor, end node) and files them into strings, "S"
// drags nodes and the middle handles of elements, "+SD" adds string-data
// (boundary-condition) points on an element, "SD" slides a point along its
// element. Objects are held across frames by their place in the strings
// and their serial number, never by pointer.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui/model/Point2d.h"
#include "gui/tools/AddPointTool.h"
#include "gui/tools/DragPointTool.h"
#include "gui/tools/ToolSettings.h"
#include "gui/tools/Toolkit.h"

namespace aem {

class CU_c;
class CurviDrag_c;
class CurviElement_c;
class CurviPlacing_c;
class CurviStore;
class CurviString_c;


// An element, or a point on it, by string, element and point index.
struct CurviRef {
  int string = -1, element = -1, point = -1;
  std::uint64_t serial = 0;
};
CurviRef RefOfElement(const CurviElement_c* e);
CurviRef RefOfPoint(const CU_c* p);
CurviElement_c* ResolveElement(const CurviRef& ref);
CU_c* ResolvePoint(const CurviRef& ref);

class CurviTool_c : public Tool_c {
 public:
  using Tool_c::Tool_c;
  // The editing displays (node and midpoint markers) while current.
  bool LoseCurToolFocus() override;
  bool MouseUp(double, double) override { return true; }
  static void EditingDisplays(Host_c& host, bool on);
};

// Shows the editing displays while current; its right click toggles a data
// point's highlight, else the polygons'.
class AddCUTool_c : public AddPointTool_c {
 public:
  explicit AddCUTool_c(Host_c& host, Toolkit_c* toolkit);
  bool GainCurToolFocus() override;
  bool LoseCurToolFocus() override;
  bool MouseDown(double x, double y) override;
  bool RightMouseDown(double x, double y) override;
  void ShowToolDialog() override;
  // The type code of the data points added.
  int m_sdType = aem::Code(Type::HeadCU);

 private:
  // The refusals of the defaults last typed, shown beside their fields, by
  // the type the field serves and its label.
  std::map<std::string, std::string> m_notes;
};

// Slides a data point along its element; at the release it takes the place
// of another data point or of a node near the release point. The editing
// displays are on while it is current.
class MoveCUTool_c : public DragPointTool_c {
 public:
  explicit MoveCUTool_c(Host_c& host, Toolkit_c* toolkit);
  bool GainCurToolFocus() override;
  bool LoseCurToolFocus() override;
  bool RightMouseDown(double x, double y) override;

 protected:
  Element_c* Pick(const Point2d& point) override;
  bool MoveTo(Element_c& object, const Point2d& point, bool release, Refusal* refused) override;
  Refusal MoveBack(Element_c& object) override;
  void Hold(Element_c* object) override;
  Element_c* Held() const override;

 private:
  CurviRef m_dataPoint;
  // Where the held point stood when it was picked.
  Point2d m_start{0.0, 0.0};
};

class NewCurviTool_c : public CurviTool_c {
 public:
  explicit NewCurviTool_c(Host_c& host, Toolkit_c* toolkit);
  ~NewCurviTool_c() override;
  bool GainCurToolFocus() override;
  bool MouseDown(double x, double y) override;
  bool MouseMoved(double x, double y, bool leftDown) override;
  bool RightMouseDown(double x, double y) override;
  void ShowToolDialog() override;
  // The step the press took is taken back: the element stays as the press
  // found it (none, or its start node placed); a press that filed it, or
  // dropped it, made the change it asked.
  void PutBack() override;
  // The element under construction is the tool's until it is filed: it
  // stays across a change of tool (the container's active element), and
  // its next click goes on from it.
  bool Building() const override { return m_placing != nullptr; }
  // The element being placed is dropped.
  void DropShape() override;
  int Step() const { return m_step; }
  // The element under construction; null when none.
  const CurviElement_c* Element() const;

 private:
  bool StartElement(Point2d p);
  // A new element under construction with its start node placed (step 1),
  // in place of the one there was (the start taken by value: it may be the
  // old element's).
  void Place(Point2d start);
  bool PlaceEnd(Point2d p);
  void File(Point2d p);
  // The new element's string merges with the first string whose free end
  // it meets that accepts it.
  void MergeWithNeighbours(CurviStore& store, CurviString_c* own, double t);
  void ConstrainAnchor(Point2d& p) const;
  // The element under construction leaves the tool (and the container's
  // active element).
  void DropElement();

  // The element under construction is the tool's until it is filed.
  std::unique_ptr<CurviPlacing_c> m_placing;
  // The continued string's end node and its element's anchor.
  Point2d m_joinNode{0.0, 0.0}, m_joinAnchor{0.0, 0.0};
  int m_continuing = 0;
  int m_step = 0;
  // The step before the last press that left the element under
  // construction; -1 when that press changed nothing to put back.
  int m_foundStep = -1;
};

class MoveCurviTool_c : public CurviTool_c {
 public:
  explicit MoveCurviTool_c(Host_c& host, Toolkit_c* toolkit);
  ~MoveCurviTool_c() override;
  bool GainCurToolFocus() override;
  bool LoseCurToolFocus() override;
  bool MouseDown(double x, double y) override;
  bool MouseMoved(double x, double y, bool leftDown) override;
  bool MouseUp(double x, double y) override;
  bool RightMouseDown(double x, double y) override;
  void ShowToolDialog() override;
  // The string as the press found it: the drag dropped unfinished.
  void PutBack() override;

 private:
  // The node near the press: the elements that end and start there.
  bool PickNode(const Point2d& p, CurviElement_c*& before, CurviElement_c*& after);
  void DragNode(const Point2d& q);
  // The join of a single moved element where it was dropped; the refusal
  // when the engine refused it and nothing else took the element.
  Refusal Rejoin(CurviElement_c* e, bool end, const Point2d& r);
  // The drag that goes on (null when none: none was picked, or the string
  // ended it, put back, when another road changed it).
  CurviDrag_c* Drag();

  // The drag of the picked node or handle, from the press to the release:
  // the string follows the pointer, and the engine is asked at the end. The
  // string reaches it: a road that changes the string ends it first.
  std::unique_ptr<CurviDrag_c> m_drag;
  Point2d m_lastPoint{0.0, 0.0}, m_pickedNode{0.0, 0.0};
  int m_dragging = 0, m_moved = 0, m_splitOne = 0;
};

}  // namespace aem
