// The shell's model objects: everything the user places on the map in input
// mode derives from AEMObject_c. Point-like elements add a layer, a label
// and a position (Element_c, Point_c); elements that belong to a polygon add
// the polygon (PolyElement_c); polygons and curvilinear geometry derive from
// Geometry_c.
//
// A change of an object reaches the engine in two steps: its setters set
// the update flag, and MarkForUpdate or RegisterUpdate raise the changed
// flag of its kind in the layer values; the model container then sends the
// flagged families.
//
// An object class names its type code; its other identities are the
// code's row of the type table (gui/model/TypeTable.h).
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "gui/model/Point2d.h"
#include "gui/model/Refusal.h"
#include "gui/model/TypeTable.h"

namespace aem {

class PolygonBase_c;
class PolyElementStorage_c;
// The key to the raw steps that only the library's roads take
// (gui/model/ModelKey.h, which only the library's sources include).
class ModelKey;
// A node of the tree of container nodes, one per polygon. No such tree is
// built: objects live in the model container's lists, and the operations
// on nodes do nothing while an object has none.
class ContainerNode_c;

class AEMObject_c {
 public:
  AEMObject_c();
  // The dialogs and tools that hold the object forget it, and it leaves
  // the container's selection list.
  virtual ~AEMObject_c();
  AEMObject_c(const AEMObject_c&) = delete;
  AEMObject_c& operator=(const AEMObject_c&) = delete;

  // The object's lines of the model file.
  virtual void Write(std::FILE* file) = 0;
  // Draws the object with the drawing window's current pen.
  virtual void Draw() = 0;
  virtual void Redraw() { Draw(); }
  virtual void RedrawSelectionState() { DrawSelectionState(); }
  // Chooses the pen from the object's state, then draws: highlighted pen 5,
  // in the selection list pen 12, else pen 0.
  virtual void DrawSelectionState();
  virtual int TypeCode() const = 0;
  // The type code's row of the type table.
  const TypeRow& Identity() const;
  virtual const char* TypeName() const { return Identity().typeName; }
  virtual const char* FamilyName() const { return Identity().familyName; }
  // The type number the object's engine transfer passes first.
  virtual int EngineType() const { return Identity().engineType; }
  virtual int Kind() const { return Identity().kind; }
  virtual const char* ClassName() const { return Identity().className; }
  virtual void Rehome() = 0;
  virtual void RemoveFromContainer() = 0;
  virtual ContainerNode_c* Container() const = 0;
  // The object lies inside or on the polygon, or touches it.
  virtual bool IsInside(const PolygonBase_c* polygon) const = 0;
  virtual bool Touches(const PolygonBase_c* polygon) const = 0;
  virtual int IsHighlighted() const = 0;
  // Flips the highlight; returns the new value.
  virtual int ToggleHighlight() = 0;
  // The object belongs to the layer (and side) the layer values name.
  virtual bool IsOnLayer(int layer, int isTop) const = 0;
  // Joins or leaves the model container's selection list.
  virtual void Select();
  virtual void Deselect();
  void PutUpdate(int update) { m_update = update; }
  int UpdateFlag() const { return m_update; }
  // Sets the update flag and raises the kind's changed flag.
  void MarkForUpdate();
  // Raises the kind's changed flag when the update flag is set.
  void RegisterUpdate();
  bool IsSelected() const;

  // The properties dialog's flags. The dialog manager opens it; on its
  // first frame the dialog loads its fields and marks itself started; it is
  // shown until it closes itself.
  void OpenDialog() { m_dialogOpen = m_dialogStart = true; }
  void DialogStarted() { m_dialogStart = false; }
  void CloseDialog() { m_dialogOpen = false; }
  bool DialogOpen() const { return m_dialogOpen; }
  bool DialogStarting() const { return m_dialogStart; }

  // A number no other object of this run carries: a tool that keeps an
  // object by kind and index checks with it that the slot still holds it.
  std::uint64_t Serial() const { return m_serial; }

 protected:
  int m_update = 1;

 private:
  bool m_dialogOpen = false;
  bool m_dialogStart = false;
  std::uint64_t m_serial;
};

class Element_c : public AEMObject_c {
 public:
  Element_c();

  void Rehome() override;
  void RemoveFromContainer() override;
  ContainerNode_c* Container() const override { return m_container; }
  int IsHighlighted() const override { return m_highlight; }
  int ToggleHighlight() override;
  bool IsOnLayer(int layer, int isTop) const override;

  // Sends the element to the engine, then clears the update flag.
  virtual void ToNUVEK() = 0;
  virtual void RedrawHook() {}
  virtual bool IsNear(const Point2d& point, double tolerance) const = 0;
  virtual int Layer() const { return m_layer; }
  virtual void PutLayer(int layer);
  // The model-file keyword of the element's side: "lkup on"/"lkup off" for
  // the leaky kinds, else "top" or "bottom".
  virtual const char* BoundaryKeyword(int isTop) const;
  virtual int SideCount() const { return 0; }

  // The label without its brackets, at most 16 characters.
  std::string Label() const;
  // The label from a text: "[" + its first 14 characters + "]", each "_" a
  // blank (as the engine reads it). A text LabelRefusal refuses changes
  // nothing and its refusal is returned.
  Refusal PutLabel(const std::string& text);
  // The refusal of a label text that the engine's reader would not give
  // back: one that holds "[" or "]". Empty when it takes it.
  static Refusal LabelRefusal(const std::string& text);
  // The label "#n", n at most 99999999.
  void PutLabelNumber(const int* number);
  // The label from the engine's character codes, as read back: "[" alone
  // (the engine's empty label) as "[]", blanks as none.
  void PutEngineLabel(const int* codes, int count);
  // Queues the element's properties dialog.
  void OpenPropertiesDialog();

  const char* BracketedLabel() const { return m_label; }
  // The bracketed label as the model file writes it: a blank in it as "_",
  // which the engine's reader takes for a blank.
  std::string FileLabel() const;
  // The end of the object's model-file line: a blank and the label.
  std::string LabelTail() const { return " " + FileLabel(); }
  const int* EngineLabel() const { return m_engineLabel; }

 protected:
  ContainerNode_c* m_container = nullptr;
  int m_highlight = 0;
  int m_layer;
  char m_label[20] = {};
  int m_engineLabel[16];
};

class Point_c : public Element_c {
 public:
  bool IsInside(const PolygonBase_c* polygon) const override;
  bool Touches(const PolygonBase_c* polygon) const override { return IsInside(polygon); }
  bool IsNear(const Point2d& point, double tolerance) const override;
  // The keyword that introduces the element's kind in the model file.
  virtual const char* Keyword() const { return Identity().keyword; }

  const Point2d& Position() const { return m_position; }
  // Draws the element, with the window's current pen, as it would stand at
  // the point (the position a dialog's record holds while it is typed); the
  // element stays where it is.
  void DrawPreview(const Point2d& at);
  // The engine's refusal of the element moved to the position; empty when
  // the engine takes it. A family whose input checks the places of its
  // elements says why here; the others take every position.
  virtual Refusal PositionRefusal(const Point2d&) const { return {}; }
  // Stores a differing position the engine takes, marks the element moved
  // and for update; the changed flag waits for RegisterUpdate when the edit
  // is complete. A position the engine refuses, or one that would make a
  // line of the element's model file longer than the engine reads, is not
  // stored: the refusal is returned. The position the element has is never
  // refused.
  Refusal PutPosition(const Point2d& position);
  // A new element's first position, as the add tools give it: asked of the
  // engine also when it equals the position the element was made with,
  // then stored as PutPosition stores it.
  Refusal Place(const Point2d& position);
  int IsMoved() const { return m_moved; }

 protected:
  // The refusal of the position when the element's model-file lines would
  // not fit the engine's lines there (ModelLinesRefusal).
  Refusal LinesRefusalAt(const Point2d& position);

  Point2d m_position{0.0, 0.0};
  int m_moved = 0;
};

class PolyElement_c : public Point_c {
 public:
  // Leaves the element list of its polygon, so that the polygon never
  // counts, writes or deletes an element that has gone.
  ~PolyElement_c() override;
  void Rehome() override;
  void RemoveFromContainer() override;
  ContainerNode_c* Container() const override;
  bool IsInside(const PolygonBase_c* polygon) const override;
  bool Touches(const PolygonBase_c* polygon) const override;
  void Select() override;
  void Deselect() override;

  // A per-element record the polygon keeps beside the element (none here).
  virtual PolyElementStorage_c* CreateStorage() { return nullptr; }
  // The element onto the polygon, unasked: the family's add (which asked
  // the engine first) and the read-back take this step.
  virtual void PutPolygon(PolygonBase_c* polygon, const ModelKey& key) = 0;
  // Registers the element's polygon as a zone of its engine module for the
  // layer and side; returns the engine's polygon index.
  virtual int AddZoneToNUVEK(int layer, int polygonIndex, int isTop, int engineType) = 0;
  virtual int IsTop() const = 0;

  PolygonBase_c* Polygon() const { return m_polygon; }
  int Mode() const { return m_mode; }
  void PutMode(int mode);
  int ZoneIndex() const { return m_zoneIndex; }
  void PutZoneIndex(int index) { m_zoneIndex = index; }
  // Boundary n is the top of layer n, n + 1 its bottom.
  int Boundary() const { return IsTop() != 0 ? m_layer : m_layer + 1; }
  // Whether an element of the type, layer and side in the polygon other
  // than `self` (an element not yet made has none) has a position for
  // which `at` holds (false without a polygon).
  static bool AnotherOfKind(const PolygonBase_c* polygon, const PolyElement_c* self, int type, int layer, int top,
                            const std::function<bool(const Point2d&)>& at);

 protected:
  // Whether another element of this one's type, layer and side in its
  // polygon has a position for which `at` holds (false without a polygon).
  bool AnotherOfItsKind(const std::function<bool(const Point2d&)>& at) const;
  // Moves the element from its polygon's element list to the new
  // polygon's; false, with no polygon left, when the new one is full.
  bool AttachToPolygon(PolygonBase_c* polygon, const ModelKey& key);

  int m_mode = 0;
  PolygonBase_c* m_polygon = nullptr;
  int m_zoneIndex = 0;
};

class Geometry_c : public AEMObject_c {
 public:
  Geometry_c();

  int IsHighlighted() const override { return m_highlight; }
  int ToggleHighlight() override;
  // Draws a marker at every node; removes every node.
  virtual void DrawNodes() = 0;
  virtual void ClearNodes() = 0;

  const char* Name() const { return m_name; }
  const int* EngineName() const { return m_engineName; }
  int NameLength() const { return m_nameLength; }
  // The longest name kept: a longer one is cut to it.
  static constexpr int kMaxNameLength = 32;

 protected:
  int m_highlight = 0;

 private:
  // The key's raw steps, which only the keys' roads take: a polygon's
  // (PolygonBase_c::PutKey) and a string's (CurviString_c::PutKey) ask the
  // key's rule first; the read-back and the bounding polygon store the
  // engine's key.
  friend class PolygonBase_c;
  friend class BoundingPolygon_c;
  friend class CurviString_c;
  friend class ModelTestAccess;
  // The name in upper case, cut to kMaxNameLength characters; a new name
  // other than "AREL" marks the geometry for update.
  void PutName(const std::string& text);
  void PutEngineName(const int* codes, int length);

  char m_name[33] = {};
  int m_engineName[33];
  int m_nameLength = 32;
};

}  // namespace aem
