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
#include <string>
#include <utility>
#include <vector>

#include "gui/model/AEMObject.h"
#include "gui/model/CUPoints.h"
#include "gui/model/Families.h"

namespace aem {

class CurviString_c;
// What a string's written shape gives (gui/model/CurviDataPoints.cpp).
struct CurviWrittenShape;

// The coincidence distance of the curvilinear geometry: 1e-5 times the
// canvas half-diagonal.
double CurviEpsilon();

class CurviElement_c : public Geometry_c {
 public:
  explicit CurviElement_c(const Point2d& start);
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

  void Reset();
  void DrawMidpointMarker();
  void DrawBCPoints();
  void DrawBCPointsState();
  void DrawHighlightedBCPoints();
  void WriteBCPoints(std::FILE* file, int layer);

  // ---- Boundary-condition points ----
  // Attaches the point at the element's place of its position (PlaceOf)
  // without asking the engine: for points the engine holds already (read
  // back from it) and new points whose place was asked (CU_c::PutElement).
  void AddBCPoint(CU_c* point);
  // Where a data point at p goes on the element: where the engine puts it
  // when it puts it on this element of its string (p itself when the engine
  // finds it there), else the point of the curve nearest to p.
  Point2d PlaceOf(const Point2d& p);
  void SortBCPoints();
  int BCType(int layer) const;
  int CountBCPoints(int type, int layer) const;
  void RepositionBCPoints();
  // Where p lies along the element: 0 at its start node, 1 at its end.
  double RelativePositionOf(const Point2d& p) const;
  void UpdateRelativePosition(CU_c* point);
  void SetQDrainDischarge(double q, int layer);
  void UnhighlightBCPoints();
  // Takes the point out of the list (the point is not deleted).
  void RemoveBCPoint(CU_c* point);
  const std::vector<CU_c*>& BCPoints() const { return m_bcPoints; }

  // ---- Geometry ----
  // G, sagitta and end angles from the three points (the engine's).
  void UpdateArcGeometry();
  // A straight element's anchor goes to the chord midpoint; the engine's
  // straight test.
  bool CenterStraightAnchor();
  bool IsStraight() const;
  // Z + G (Z^2 - 1) of the point; Z for a straight element.
  Point2d ChordCoordinate(const Point2d& p) const;
  Point2d CurvePoint(double X) const;
  Point2d LocalMidpoint() const;
  Point2d CurveMidpoint() const;
  bool IsNearlyStraight(double t);
  bool IsValidShape(double t) const;
  double ArcLengthTo(const Point2d& p, double step) const;
  Point2d PointAtArcLength(double& X0, double s, double step) const;
  bool IsNear(const Point2d& p, Point2d& q, double t);
  // The curve from a point on it to a node, in at most about 300 pieces.
  void DrawToStart(const Point2d& p) const;
  void DrawToEnd(const Point2d& p) const;
  // The points DrawToStart and DrawToEnd draw through (the node last), with
  // the drawing length b.
  void SampleToNode(const Point2d& p, bool toStart, double b, const std::function<void(const Point2d&)>& f) const;
  Point2d TangentAnchorThrough(const Point2d& p) const;
  void PutAnchor(const Point2d& p);
  Point2d ExtendPastStart(Point2d& p, const Point2d& r, double t) const;
  void Reverse();
  void SetGeometry(const Point2d& z1, const Point2d& a, const Point2d& z2, double t);
  bool TestGeometry(const Point2d& z1, const Point2d& a, const Point2d& z2, double t);
  bool CanMoveStartTo(Point2d& p, double t);
  void MoveStartTo(Point2d& p, double t);
  bool CanMoveEndTo(Point2d& p, double t);
  void MoveEndTo(Point2d& p, double t);
  // The node exactly at p (no snap): a full element is recomputed; a
  // placed element becomes full with its end node.
  void PutStartNode(const Point2d& p);
  void PutEndNode(const Point2d& p);
  bool CanMoveStartAlong(const Point2d& P, Point2d S, const Point2d& O, bool limit, double t);
  void MoveStartAlong(const Point2d& P, Point2d S, const Point2d& O, double t);
  bool CanMoveEndAlong(const Point2d& P, Point2d S, const Point2d& O, bool limit, double t);
  void MoveEndAlong(const Point2d& P, Point2d S, const Point2d& O, double t);
  bool AgreeJoint(CurviElement_c* next, Point2d& p, double t);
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
  void PutOrder(int order, double overspec);
  CurviString_c* GetString() const { return m_string; }
  void PutString(CurviString_c* string);
  int m_visible = 1;

 private:
  friend class CurviString_c;
  // AddBCPoint at `at`, as it is (a point the engine placed there already).
  void AddBCPointAt(CU_c* point, const Point2d& at);
  // What a merge of strings changes of an element and its points, to put
  // back when the engine would ignore a data point of the merged string.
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
  int IsClosed() const { return m_closed; }
  void PutClosed(int closed) {
    m_closed = closed;
    ShapeChanged();
  }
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
  // The serial numbers of the data points the engine would ignore of the
  // string as it stands (a point at the place of another, or where the
  // string passes a place twice); and the refusal of the first of them
  // whose serial number is not among `already`.
  std::vector<std::uint64_t> IgnoredDataPoints() const;
  Refusal IgnoredDataPointsRefusal(const std::vector<std::uint64_t>& already) const;
  // The element the engine puts a data point at p on, and (when asked) the
  // point there; null for a string without elements. The same of many
  // points, each moved to its point there.
  CurviElement_c* EngineElementOf(const Point2d& p, Point2d* at = nullptr) const;
  std::vector<CurviElement_c*> EngineElementsOf(std::vector<Point2d>& points) const;
  // The place a data point at p is written at in the model file and sent
  // at: a rounding of its place that the engine, reading the file, puts on
  // the string as written at that same rounding, so that the file reads
  // back to itself.
  Point2d FilePlaceOf(const Point2d& p) const;
  // A number that changes with every change of what the string's written
  // shape and its data points' places depend on: an element's nodes or
  // anchor, the element list, the closed flag, a data point's place, layer
  // or set. What the shape gives (the elements' shapes on both roads, the
  // data points' places) is kept for the revision it was made at.
  std::uint64_t ShapeRevision() const { return m_shapeRevision; }

  // ---- Editing and picking ----
  void Append(CurviElement_c* e);
  void Insert(CurviElement_c* e, int index);
  CurviString_c* RemoveElement(CurviElement_c* e);
  bool AttachElement(CurviElement_c* e, double t);
  // AttachElement, unless the engine would then ignore a data point of the
  // string that it takes now (a point at the start node of a string the
  // element closes, which the engine then puts at its end): then the string
  // and the element are as they were, false, and `refused` (when given)
  // holds the engine's words. A tool files an element with this.
  bool AddElement(CurviElement_c* e, double t, Refusal* refused);
  // Merges `other` into the string (with itself: closes it). The data points
  // of the elements the merge moved follow them. When the engine would
  // ignore a data point of the merged string that it took before, the
  // strings are put back as they were, the result is false and `refused`
  // (when given) holds the engine's words.
  bool MergeStrings(CurviString_c* other, double t, Refusal* refused = nullptr);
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
  // The key, deselected, the update registered.
  void Rename(const std::string& key);

  // ---- The engine and the model file ----
  void BuildFromEngine(int n);
  void ReadStringData(int k, int b);
  void SendGeometry();
  void SendCU();
  void WriteCU(std::FILE* file, int layer);

 private:
  // The strings a merge changes and the elements it moves, as they were,
  // with the data points the engine ignored of them before.
  struct KeptString {
    CurviString_c* string;
    std::vector<CurviElement_c*> elements;
    int closed, update;
  };
  struct KeptStrings {
    std::vector<KeptString> strings;
    std::vector<std::pair<CurviElement_c*, CurviElement_c::Kept>> elements;
    std::vector<std::uint64_t> ignored;
  };
  KeptStrings KeepStrings(CurviString_c* other);
  static void PutBackStrings(const KeptStrings& kept);
  // True when the engine ignores no data point of the string that it took
  // as kept; else the kept strings are put back, `refused` (when given)
  // holds the engine's words, and false.
  bool TakenUnlessIgnored(const KeptStrings& kept, Refusal* refused);
  bool JoinStrings(CurviString_c* other, double t);
  bool AttachAtEnd(CurviElement_c* e, double t, bool& attached, bool& failed);
  bool AttachAtStart(CurviElement_c* e, double t, bool attachedAtEnd, bool& decided);
  bool SnapElement(CurviElement_c* e, double t);

  // The shape and the points' places kept, and the changes that outdate
  // them (the elements and the data points report theirs).
  friend class CurviElement_c;
  friend class CU_c;
  void ShapeChanged() { ++m_shapeRevision; }
  CurviWrittenShape& Written() const;
  std::uint64_t m_shapeRevision = 0;
  mutable std::shared_ptr<CurviWrittenShape> m_written;

  int m_closed = 0;
  std::vector<CurviElement_c*> m_elements;
  // Per layer 1..6 (slot 0 unused).
  double m_totalDischarge[8] = {};
};

// The model container's list of strings.
class CurviStore : public FamilyStore {
 public:
  ~CurviStore() override;

  CurviString_c* NewCurviString();
  CurviString_c* NewCurviStringWithKey();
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
  std::vector<CurviString_c*> m_strings;
};

CurviStore& CurviStrings(const ArrayContainer_c& container);
// The store of the current model container.
CurviStore* CurviStrings();
// The container's part of the curvilinear strings. Its model-file blocks:
// layer 0 the "string" block, a layer 1..6 the "curel" block of the layer.
const ShellPart& StringsPart();

}  // namespace aem
