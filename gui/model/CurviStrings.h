// The shell's curvilinear strings: a keyed polyline of curvilinear elements,
// each from a start node to an end node, straight or curved, shaped by its
// anchor (where the tangents at its nodes meet). The engine's arc geometry
// (the curvature parameter G, curve points, nearest points, the straight
// test) is asked through the wrappers; the shell keeps only the three
// points and what the engine derived from them.
//
// Elements carry the boundary-condition points (CU_c) placed on them; the
// type of a string on a layer is the type of its first point there.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/model/AEMObject.h"
#include "gui/model/CUPoints.h"
#include "gui/model/Families.h"

namespace aem {

class CurviDrag_c;
class CurviStore;
class CurviString_c;
// What a string's written shape gives (gui/model/CurviDataPoints.cpp).
struct CurviWrittenShape;

// The coincidence distance of the curvilinear geometry: 1e-5 times the
// canvas half-diagonal.
double CurviEpsilon();

class CurviElement_c : public Geometry_c {
 public:
  // A new element on no string: its start node placed (the "+S" tool
  // places the rest, CurviPlacing_c), or whole with its three points.
  explicit CurviElement_c(const Point2d& start);
  CurviElement_c(const Point2d& z1, const Point2d& anchor, const Point2d& z2);
  ~CurviElement_c() override;

  // The anchor and end-node lines of the model file's geometry block.
  void Write(std::FILE* file) override;
  void Draw() override;
  void DrawSelectionState() override;
  int TypeCode() const override { return Code(Type::CurviElement); }
  void Rehome() override;
  void RemoveFromContainer() override {}
  ContainerNode_c* Container() const override { return nullptr; }
  bool IsInside(const PolygonBase_c* polygon) const override;
  bool Touches(const PolygonBase_c* polygon) const override;
  bool IsOnLayer(int, int) const override { return true; }
  void Select() override;
  void Deselect() override;
  void DrawNodes() override;
  void ClearNodes() override {}

  void DrawMidpointMarker();
  void DrawBCPoints();
  void DrawBCPointsState();
  void DrawHighlightedBCPoints();
  void WriteBCPoints(std::FILE* file, int layer);

  // ---- Boundary-condition points ----
  // Where a data point at p goes on the element: where the engine puts it
  // when it puts it on this element of its string (p itself when the engine
  // finds it there), else the point of the curve nearest to p.
  Point2d PlaceOf(const Point2d& p);
  int BCType(int layer) const;
  int CountBCPoints(int type, int layer) const;
  // Where p lies along the element: 0 at its start node, 1 at its end.
  double RelativePositionOf(const Point2d& p) const;
  void SetQDrainDischarge(double q, int layer);
  void UnhighlightBCPoints();
  const std::vector<CU_c*>& BCPoints() const { return m_bcPoints; }

  // ---- Geometry ----
  bool IsStraight() const;
  // Z + G (Z^2 - 1) of the point; Z for a straight element.
  Point2d ChordCoordinate(const Point2d& p) const;
  Point2d CurvePoint(double X) const;
  Point2d LocalMidpoint() const;
  Point2d CurveMidpoint() const;
  bool IsNearlyStraight(double t);
  bool IsValidShape(double t) const;
  // The length along the element from its start node to p, on the curve:
  // the polyline through the curve's points at parameter steps, to the
  // last of them before p, and the chord from it to p.
  double ArcLengthTo(const Point2d& p, double step) const;
  // The point of the curve whose length along the element (as ArcLengthTo
  // measures it) is s: its inverse, to the rounding of the parameter.
  Point2d PointAtArcLength(double s, double step) const;
  bool IsNear(const Point2d& p, Point2d& q, double t);
  // The curve from a point on it to a node, in at most about 300 pieces.
  void DrawToStart(const Point2d& p) const;
  void DrawToEnd(const Point2d& p) const;
  // The points DrawToStart and DrawToEnd draw through (the node last), with
  // the drawing length b.
  void SampleToNode(const Point2d& p, bool toStart, double b, const std::function<void(const Point2d&)>& f) const;
  Point2d TangentAnchorThrough(const Point2d& p) const;
  Point2d ExtendPastStart(Point2d& p, const Point2d& r, double t) const;
  // The tests of the node moves, which leave the element as it is: whether
  // it takes the node there (p takes the straight snap), keeping the
  // tangent at the node, or at a joint with the next element.
  bool CanMoveStartTo(Point2d& p, double t);
  bool CanMoveEndTo(Point2d& p, double t);
  bool CanMoveStartAlong(const Point2d& P, Point2d S, const Point2d& O, bool limit, double t);
  bool CanMoveEndAlong(const Point2d& P, Point2d S, const Point2d& O, bool limit, double t);
  bool AgreeJoint(CurviElement_c* next, Point2d& p, double t);
  // The element's shape with its curve's middle at M (with the neighbours'
  // nodes and anchors when given), in z1, A and z2; the element stays.
  bool SolveMidpointDrag(const Point2d& M, const Point2d* p1, const Point2d* a1, Point2d& z1, Point2d& A,
                         Point2d& z2, const Point2d* a2, const Point2d* p2, double t);

  const Point2d& Node1() const { return m_node1; }
  const Point2d& Anchor() const { return m_anchor; }
  const Point2d& Node2() const { return m_node2; }
  const Point2d& G() const { return m_g; }
  double Sagitta() const { return m_sagitta; }
  int State() const { return m_state; }
  int Complete() const { return m_complete; }
  int Order() const { return m_order; }
  double Overspec() const { return m_overspec; }
  CurviString_c* GetString() const { return m_string; }
  int m_visible = 1;

 private:
  // The element's shape changes only through the roads of its string
  // (CurviString_c, CurviDrag_c), or while it is on no string through the
  // "+S" tool's placing (CurviPlacing_c); its data points are placed by
  // their own setters (CU_c) and the read-back.
  friend class CurviString_c;
  friend class CurviStore;
  friend class CurviDrag_c;
  friend class CurviPlacing_c;
  friend class CU_c;
  friend class ModelTestAccess;

  // Attaches the point at the element's place of its position (PlaceOf)
  // without asking the engine: for new points whose place was asked
  // (CU_c::PutElement).
  void AddBCPoint(CU_c* point);
  // AddBCPoint at `at`, as it is (a point the engine placed there already).
  void AddBCPointAt(CU_c* point, const Point2d& at);
  // Takes the point out of the list (the point is not deleted).
  void RemoveBCPoint(CU_c* point);
  // The element's data points in their order, unasked: the one raw step of
  // the list, which the steps around it take.
  void PutBCPoints(std::vector<CU_c*> points);
  void SortBCPoints();
  // The data points to their places on the element's shape (PlaceOnShape).
  void RepositionBCPoints();
  // Where a data point stands on the element as it is shaped (its length
  // along the curve given): at the place it was last given when the element
  // has the nodes and anchor it had then, else at its relative position
  // along the element. The same shape gives the same place, whatever the
  // moves in between.
  Point2d PlaceOnShape(const CU_c& point, double length) const;
  // The point's relative position from its place, which it is given on the
  // element as it is shaped.
  void UpdateRelativePosition(CU_c* point);

  // G, sagitta and end angles from the three points (the engine's): the
  // last step of every change of the element's nodes or anchor.
  void UpdateArcGeometry();
  // A straight element's anchor goes to the chord midpoint; the engine's
  // straight test.
  bool CenterStraightAnchor();
  // A straight element read back takes the anchor its input gave the
  // engine (which put it onto the chord at `engineAnchor`), where that is a
  // text a model file writes within the rounding of the chord's midpoint:
  // the file then writes the anchor again as it was read.
  void TakeGivenAnchor(const Point2d& engineAnchor);
  void PutAnchor(const Point2d& p);
  void Reverse();
  void SetGeometry(const Point2d& z1, const Point2d& a, const Point2d& z2);
  bool TestGeometry(const Point2d& z1, const Point2d& a, const Point2d& z2, double t);
  void MoveStartTo(Point2d& p, double t);
  void MoveEndTo(Point2d& p, double t);
  // The node exactly at p (no snap): a full element is recomputed; a
  // placed element becomes full with its end node.
  void PutStartNode(const Point2d& p);
  void PutEndNode(const Point2d& p);
  void MoveStartAlong(const Point2d& P, Point2d S, const Point2d& O, double t);
  void MoveEndAlong(const Point2d& P, Point2d S, const Point2d& O, double t);
  void PutOrder(int order, double overspec);
  void PutString(CurviString_c* string);

  // What a change of the string changes of an element and its points, to
  // put back when the engine would refuse the string after it.
  struct Kept {
    int complete = 0, state = 0, update = 0;
    double sagitta = 0.0, length = 0.0, startAngle = 0.0, endAngle = 0.0;
    Point2d g, node1, anchor, node2;
    CurviString_c* string = nullptr;
    std::vector<CU_c*> points;
    std::vector<std::pair<Point2d, double>> places;  // position and relative position
    std::vector<int> updates;
  };
  Kept Keep() const;
  void PutBack(const Kept& kept);
  // Whether the element has the nodes and anchor it had when kept.
  bool HasShapeOf(const Kept& kept) const;
  // The kept data points at their kept places (the element holds the same
  // points): what the element's shape kept gives them back.
  void PutBackPlaces(const Kept& kept);
  // The straight snap of a node move: moved is m_node1 or m_node2.
  void StraightSnap(Point2d& moved, const Point2d& other, Point2d& p, double d0, double t);
  bool MoveAlong(bool start, const Point2d& P, Point2d S, const Point2d& O, bool limit, double t, bool refuse);

  int m_complete = 0;
  int m_state = 1;
  double m_sagitta = 0.0;
  double m_length = 0.0;
  double m_startAngle = 0.0, m_endAngle = 0.0;
  Point2d m_g{0.0, 0.0};
  Point2d m_node1, m_anchor{0.0, 0.0}, m_node2{0.0, 0.0};
  int m_order;
  double m_overspec;
  CurviString_c* m_string = nullptr;
  std::vector<CU_c*> m_bcPoints;
};

class CurviString_c : public Geometry_c {
 public:
  CurviString_c();
  ~CurviString_c() override;

  // The geometry block of the model file.
  void Write(std::FILE* file) override;
  void Draw() override;
  void DrawSelectionState() override;
  int TypeCode() const override { return Code(Type::String); }
  void Rehome() override {}
  void RemoveFromContainer() override {}
  ContainerNode_c* Container() const override { return nullptr; }
  bool IsInside(const PolygonBase_c* polygon) const override;
  bool Touches(const PolygonBase_c* polygon) const override;
  int IsHighlighted() const override;
  int ToggleHighlight() override;
  bool IsOnLayer(int, int) const override { return true; }
  void Select() override;
  void Deselect() override;
  void DrawNodes() override;
  void ClearNodes() override {}

  // ---- Elements and types ----
  int NumElements() const { return static_cast<int>(m_elements.size()); }
  CurviElement_c* Element(int i) const;
  const std::vector<CurviElement_c*>& Elements() const { return m_elements; }
  // The element's place in the string, -1 when the string does not hold it.
  int IndexOf(const CurviElement_c* e) const;
  int IsClosed() const { return m_closed; }
  int BCType(int layer) const;
  const char* BCTypeName(int layer) const;
  int CountBCPoints(int type, int layer) const;
  int NumBCPoints() const;
  int NumNodes() const { return NumElements() + 1; }
  double TotalDischarge(int layer) const;
  void SetQDrainDischarge(double q, int layer);
  bool IsBCCompatible(const CurviString_c* other) const;
  // The engine's refusal of a data point of the layer at `at` on element e
  // of the string: the engine takes a string's data points of a layer in
  // the order the string sends them (element by element, each element's in
  // its order), places each with its own placing and ignores one that does
  // not lie beyond the one before it; it meets them as the window sends
  // them and as the saved model file gives them back
  // (gui/model/CurviDataPoints.cpp). `moving`, when given, is the point that
  // would go there. Refused when the engine would ignore the point, or
  // another point it takes without it; empty when it takes them.
  Refusal DataPointPlaceRefusal(const CurviElement_c* e, const Point2d& at, int layer, const CU_c* moving) const;
  // The engine's refusal of a data point of the condition type on the
  // string as it is (open or closed): a closed string takes no
  // left-discharge condition. Empty when it takes it.
  Refusal ConditionRefusal(int type) const;
  // The engine's refusal of the string's conditions were it closed (a
  // left-discharge condition): what a close of it meets, whatever the shape
  // of its elements allows. Empty when it takes them.
  Refusal ClosingRefusal() const;
  // The serial numbers of the data points the engine would ignore of the
  // string as it stands (a point at the place of another, or where the
  // string passes a place twice), on each way it meets them: as the window
  // sends the string, and as the saved file gives it back. A point ignored
  // on one way may be taken on the other.
  struct IgnoredPoints {
    std::vector<std::uint64_t> window, file;
    bool empty() const { return window.empty() && file.empty(); }
  };
  IgnoredPoints IgnoredDataPoints() const;
  // The refusal of the first point ignored on a way where it is not among
  // `already`'s of that way (a point the engine took on that way before).
  Refusal IgnoredDataPointsRefusal(const IgnoredPoints& already) const;
  // The element the engine puts a data point at p on, and (when asked) the
  // point there; null for a string without elements. The same of many
  // points, each moved to its point there.
  CurviElement_c* EngineElementOf(const Point2d& p, Point2d* at = nullptr) const;
  std::vector<CurviElement_c*> EngineElementsOf(std::vector<Point2d>& points) const;
  // The place a data point at p, on the element `holder`, is written at in
  // the model file and sent at: a rounding of its place that the engine,
  // reading the file, puts on the string as written at that same rounding,
  // so that the file reads back to itself; at the closing node of a closed
  // string, one the engine puts at the holder's end of the string.
  Point2d FilePlaceOf(const Point2d& p, const CurviElement_c* holder) const;
  // A number that changes with every change of what the string's written
  // shape and its data points' places depend on: an element's nodes or
  // anchor, the element list, the closed flag, a data point's place, layer
  // or set. What the shape gives (the elements' shapes on both roads, the
  // data points' places) is kept for the revision it was made at.
  std::uint64_t ShapeRevision() const { return m_shapeRevision; }

  // The key (in upper case), when the store's rules of string keys take
  // it (CurviStore::ValidateStringKey: the engine's rule of a key, unique
  // in the store); else nothing changes and the reason is returned.
  Refusal PutKey(const CurviStore& store, std::string key);

  // ---- The roads that change the string's shape ----
  // Each asks the engine before it keeps a change: a change after which
  // the engine would ignore a data point of the string that it takes now,
  // or that leaves a closed string with a condition the engine takes on
  // open strings only (left discharge), is refused in the engine's words
  // and changes nothing (the strings, their elements and their data
  // points stay as they were). The data points of an element whose nodes
  // move follow it (to their places along it). A change that the
  // elements' shape test refuses is not made either, without words: the
  // tests beside the roads (CanMoveNode, the elements' Can... tests) answer
  // it beforehand.
  //
  // Insert: the element, on no string, joins the string where one of its
  // nodes meets a free end (AttachElement's rules; closing the string when
  // it meets both), else its nearest node goes onto the string. True when
  // the string took it; false when it did not or the engine refused it
  // (then `refused` holds the engine's words, and the element is as it
  // was).
  [[nodiscard]] bool AddElement(CurviElement_c* e, double t, Refusal& refused);
  // Join: `other` merged into the string (with itself: closes it). False
  // when they do not join or the engine refuses the merged string (then
  // `refused` holds its words, and both strings are as they were).
  [[nodiscard]] bool MergeStrings(CurviString_c* other, double t, Refusal& refused);
  // Close: the last element joins the string's start (as MergeStrings of
  // the string with itself); IsClosed answers whether it did.
  [[nodiscard]] Refusal Close(double t);
  // Move: node k (0 the first start node, NumElements() the last end node;
  // of a closed string both are its closing node) exactly to `to`, with
  // the elements that meet there (a straight element stays straight).
  [[nodiscard]] Refusal MoveNode(int node, const Point2d& to, double t);
  bool CanMoveNode(int node, const Point2d& to, double t);
  // Bend: element i's anchor at `anchor` (its nodes stay).
  [[nodiscard]] Refusal BendElement(int i, const Point2d& anchor, double t);

  // ---- Editing and picking ----
  // Takes the element out: the first or last element of an open string;
  // an inner one splits the string (the elements after it go to a new
  // string, which is returned); a closed string opens after it. The element
  // is not destroyed; the caller owns it. Null when the string does not
  // hold it.
  CurviString_c* RemoveElement(CurviElement_c* e);
  bool FindEndNode(const Point2d& p, Point2d& node, Point2d& anchor, CurviElement_c** end, double t) const;
  bool SnapToNode(const Point2d& p, Point2d& q, double t) const;
  bool IsAtStringEnd(const Point2d& p) const;
  bool IsAtFreeEnd(const Point2d& p, double t) const;
  bool IsNear(const Point2d& p, Point2d& q, double t) const;
  bool AnyElementNear(const Point2d& p, double t) const;
  bool FindElementNear(CurviElement_c*& e, const Point2d& p, double t) const;
  bool PickNode(const Point2d& p, Point2d& node, double t, CurviElement_c*& before, CurviElement_c*& after,
                bool highlightedOnly = false) const;
  bool PickMidpoint(const Point2d& p, double t, CurviElement_c*& before, CurviElement_c*& e,
                    CurviElement_c*& after) const;
  bool SnapToNodePreferHighlighted(const Point2d& p, Point2d& node, double t) const;
  bool TouchesHighlightedEnd(const CurviElement_c* e, double t) const;
  CU_c* FindBCPointAt(const Point2d& p, double t) const;
  std::vector<CU_c*> CollectBCPointsNear(const Point2d& p, double t, bool highlightedOnly) const;
  bool HighlightElementAt(const Point2d& p, double t);
  bool HighlightBCPointAt(const Point2d& p, double t);
  // The points of the current layer near p on the highlighted elements
  // near p, whether the points are highlighted or not.
  std::vector<CU_c*> BCPointsOnHighlightedElementsNear(const Point2d& p, double t) const;
  bool IsWhollySelected(int layer) const;
  void UnhighlightAll();
  void DeleteHighlightedBCPoints();
  void DeleteHighlightedElements();
  void DrawHighlighted();

  // ---- The engine and the model file ----
  void SendGeometry();
  void SendCU();
  void WriteCU(std::FILE* file, int layer);

 private:
  friend class CurviElement_c;
  friend class CurviStore;
  friend class CurviDrag_c;
  friend class ModelTestAccess;
  friend class CU_c;

  // The element list and the closed flag, unasked: the one raw step of
  // the string's list, which its roads and the read-back take.
  void PutElements(std::vector<CurviElement_c*> elements, int closed);
  void Append(CurviElement_c* e);
  void Insert(CurviElement_c* e, int index);
  // The key, deselected, the update registered.
  void Rename(const std::string& key);
  bool AttachElement(CurviElement_c* e, double t);
  void BuildFromEngine(int n);
  void ReadStringData(int k, int b);

  // The strings a change touches and the elements of them, as they were,
  // with the data points the engine ignored of them before and whether a
  // condition of theirs was refused before.
  struct KeptString {
    CurviString_c* string;
    std::vector<CurviElement_c*> elements;
    int closed, update;
  };
  struct KeptStrings {
    std::vector<KeptString> strings;
    std::vector<std::pair<CurviElement_c*, CurviElement_c::Kept>> elements;
    IgnoredPoints ignored;
    bool conditionRefused = false;
  };
  // The strings as they are, to put back; a drag of either ends first.
  KeptStrings KeepStrings(CurviString_c* other);
  static void PutBackStrings(const KeptStrings& kept);
  // The refusal of the string as the change left it: a data point the
  // engine took as kept that it would now ignore, or a condition it now
  // refuses; the kept strings are then put back. Empty when it takes it.
  Refusal KeptUnlessRefused(const KeptStrings& kept);
  // The refusal of a condition of the string as it stands (a closed
  // string with a left-discharge condition on a layer).
  Refusal ConditionsRefusal() const;
  // The elements at node k: the one that ends there and the one that
  // starts there (null at a free end); false for no such node.
  bool NodeElements(int node, CurviElement_c*& before, CurviElement_c*& after) const;
  bool JoinStrings(CurviString_c* other, double t);
  bool AttachAtEnd(CurviElement_c* e, double t, bool& attached, bool& failed);
  bool AttachAtStart(CurviElement_c* e, double t, bool attachedAtEnd, bool& decided);
  bool SnapElement(CurviElement_c* e, double t);

  // The shape and the points' places kept, and the changes that outdate
  // them (the elements and the data points report theirs): a change of the
  // elements, their shapes or settings outdates all of them, and what the
  // engine holds of the string but its data points (the frame); a change
  // of a data point outdates the points' places alone.
  void ShapeChanged() {
    ++m_shapeRevision;
    ++m_frameRevision;
  }
  void PointsChanged() { ++m_shapeRevision; }
  CurviWrittenShape& Written() const;
  std::uint64_t m_shapeRevision = 0, m_frameRevision = 0;
  mutable std::shared_ptr<CurviWrittenShape> m_written;

  int m_closed = 0;
  std::vector<CurviElement_c*> m_elements;
  // Per layer 1..6 (slot 0 unused).
  double m_totalDischarge[8] = {};
  // A drag of the string's shape that goes on ends, put back, before
  // another road changes the string (but its own end's).
  void EndDrag();
  // The drag of the string's shape that goes on, which forgets the string
  // when it goes.
  CurviDrag_c* m_drag = nullptr;
};

// A new curvilinear element being placed by the "+S" tool, on no string:
// its start node, then its anchor (which follows the pointer), then its end
// node. It owns the element until Take hands it on to a string's road
// (CurviString_c::AddElement, CurviStore::NewCurviStringWith), so that the
// steps below only ever shape an element that is on no string.
class CurviPlacing_c {
 public:
  explicit CurviPlacing_c(const Point2d& start);
  CurviElement_c& Element() { return *m_element; }
  const CurviElement_c& Element() const { return *m_element; }
  // The anchor at p (the element placed has its anchor from then on).
  void PutAnchor(const Point2d& p);
  // The end node at p, when the element takes it there (p takes its
  // straight snap); whether it did.
  bool MoveEndTo(Point2d& p, double t);
  // The end node exactly at p, when the element takes it there unsnapped;
  // whether it did.
  bool PutEndNode(const Point2d& p, double t);
  // The element, which the placing no longer holds.
  std::unique_ptr<CurviElement_c> Take() { return std::move(m_element); }

 private:
  std::unique_ptr<CurviElement_c> m_element;
};

// A drag of a string's shape by the "S" tool: of a node (the closing node
// of a closed string too), or of an element's middle handle. While it goes
// on, the elements it holds are selected (under edit, kept from the engine)
// and follow the pointer at once, with their data points (the map shows
// the string as it would be); its end (Finish) asks the engine as the
// string's roads do, and a refused drag puts the string, its elements and
// their data points back as the drag found them. The model keeps no shape
// the engine was not asked about: a drag dropped before its end puts back
// what it changed, and so does one whose string another road changes
// (takes an element or a data point out, or keeps the string to change it):
// the string ends the drag first, while everything the drag kept is there.
// One whose string goes forgets it. Every end deselects the elements held
// and registers their update.
class CurviDrag_c {
 public:
  // A drag of the node where `before` ends and `after` starts (either may
  // be null: a free end, or an element taken apart from its neighbour), or
  // of the handle of `handle` with its neighbours (null when they take no
  // part); the elements given lie on one string. A drag of the string that
  // goes on ends first, put back. Null without any.
  static std::unique_ptr<CurviDrag_c> Start(CurviElement_c* before, CurviElement_c* handle, CurviElement_c* after);
  // A drag that goes on is put back.
  ~CurviDrag_c();
  CurviDrag_c(const CurviDrag_c&) = delete;
  CurviDrag_c& operator=(const CurviDrag_c&) = delete;

  // The drag goes on: neither ended nor ended by its string.
  bool Live() const { return m_string != nullptr; }
  // The elements held; null for one not given, or once the string no
  // longer holds it.
  CurviElement_c* Before() const { return Held(0); }
  CurviElement_c* Handle() const { return Held(1); }
  CurviElement_c* After() const { return Held(2); }
  // The held elements' data points at their places along them.
  void Reposition();
  // The node from where the last move left it (`from`) to q: with both
  // elements, the joint stays smooth (keepTangent: their anchors stay on
  // one line through it) or goes where both take it; one element moves its
  // free end with its straight snap. The data points follow. True when
  // something moved.
  bool DragNode(const Point2d& from, const Point2d& q, bool keepTangent, double t);
  // The handle to q, when q lies within 5 t of it: the element's curve
  // through q, the neighbours' nodes with its own. True when applied.
  bool DragHandle(const Point2d& q, double t);
  // The end: the data points at their places, then the engine asked; a
  // refusal puts everything back as the drag found it and is returned. When
  // the engine takes the drag, `then` (when given) goes on from it (the
  // tool's join of a dropped end, whose roads do not end the drag): its
  // refusal puts the drag back too, and is returned. The drag holds nothing
  // afterwards.
  [[nodiscard]] Refusal Finish(const std::function<Refusal()>& then = nullptr);

 private:
  friend class CurviString_c;
  CurviDrag_c(CurviString_c* string, CurviElement_c* before, CurviElement_c* handle, CurviElement_c* after);
  CurviElement_c* Held(int i) const;
  // The drag ends (put back what it changed when asked): the elements held
  // leave the selection, their update registered.
  void End(bool putBack);
  // The string goes: nothing is held or put back.
  void Forget();

  CurviString_c* m_string;
  CurviElement_c* m_elements[3];
  std::uint64_t m_serials[3];
  CurviString_c::KeptStrings m_kept;
  // Finish's `then` runs: its roads change the string as the drag's end.
  bool m_finishing = false;
};

// The model container's list of strings.
class CurviStore : public FamilyStore {
 public:
  ~CurviStore() override;

  CurviString_c* NewCurviString();
  CurviString_c* NewCurviStringWithKey();
  // A new keyed string of the element, which lies on no string (a new
  // element, or one taken out of its string): the element is taken as it
  // is, its data points with it. Null, and nothing made, for an element
  // that a string holds.
  CurviString_c* NewCurviStringWith(CurviElement_c* e);
  std::string NewStringKey() const;
  std::string MergedStringKey(std::string a, std::string b) const;
  // The key, made unique within its first 32 characters (the length a key
  // keeps) by "-1" suffixes.
  std::string UniqueStringKey(const std::string& key) const;
  bool ValidateStringKey(std::string& key, const CurviString_c* string, int report, std::string* message) const;
  int IndexOfCurviString(const CurviString_c* s) const;
  int GetNumCurviStrings() const { return static_cast<int>(m_strings.size()); }
  CurviString_c* String(int i) const;
  int CountCurviStringsOnLayer(int layer) const;
  int CountSelectedCurviStrings() const;
  int CountSelectedCurviStringsOnLayer(int layer) const;
  void DeleteCurviString(CurviString_c* s);
  void RemoveEmptyCurviStrings();
  void DeleteHighlightedBCPoints();
  void DeleteHighlightedCurviElements();
  void DrawHighlightedCurviStrings();
  void DrawCurviStringsState();
  bool HighlightBCPointAt(const Point2d& p, double t);
  bool HighlightCurviElementAt(const Point2d& p, double t);
  bool SnapToCurviNode(const Point2d& p, Point2d& out, double t) const;
  bool FindBCPointNear(CU_c*& current, const Point2d& p, double t) const;
  bool FindCurviElementForTool(CurviElement_c*& out, const Point2d& p, double t, int type, int layer,
                               int report) const;
  bool EnforceCurviLimits(int report);
  void CurviToNUVEK();
  void CurviFromNUVEK();
  // The engine's curvilinear string that CurviToNUVEK made of the string's
  // data points of the layer, as the engine's tables hold it; 0 when they
  // hold none.
  int EngineStringOf(const CurviString_c* string, int layer) const;
  void WriteStrings(std::FILE* file) const;
  void WriteSelectedStrings(std::FILE* file) const;
  void WriteCurel(std::FILE* file, int layer) const;
  void WriteSelectedCurel(std::FILE* file, int layer) const;

 private:
  // A string as a send gives it to the engine, but its data points.
  struct Frame {
    std::uint64_t serial, revision;
    std::string key;
    int types[8];
    double totals[8];
    bool operator==(const Frame& o) const;
  };
  // An engine curvilinear string: the string, the layer and the type.
  struct EngineString {
    CurviString_c* string;
    int layer, type;
  };
  // What the engine's curvilinear tables hold, as the last send or
  // read-back left them: the frames of the strings sent, in order, and each
  // engine curvilinear string's data points (their serial numbers) in its
  // order. Not known: every string is sent again.
  struct EngineCopy {
    bool known = false;
    std::vector<Frame> frames;
    std::vector<std::vector<std::uint64_t>> points;
  };

  std::vector<Frame> Frames() const;
  // The engine's curvilinear strings a send makes, in its order.
  std::vector<EngineString> EngineStrings() const;
  // Every string sent again.
  void SendAll();
  // The changes of data points alone sent, where the engine holds the
  // strings as sent otherwise; false where it takes them not so (a string
  // changed, a point the engine would not take there): nothing is known
  // then of what it holds.
  bool SendDataPointsAlone();
  bool SendChangedPoints(int k, const std::vector<CU_c*>& now, std::vector<std::uint64_t>& sent);
  // What the engine's tables hold recorded, where they hold what the
  // strings give them (after a read-back, the points where it holds them).
  void RecordEngineCopy(bool readBack);

  std::vector<CurviString_c*> m_strings;
  EngineCopy m_engine;
};

CurviStore& CurviStrings(const ArrayContainer_c& container);
// The store of the current model container.
CurviStore* CurviStrings();
// The container's part of the curvilinear strings. Its model-file blocks:
// layer 0 the "string" block, a layer 1..6 the "curel" block of the layer.
const ShellPart& StringsPart();

}  // namespace aem
