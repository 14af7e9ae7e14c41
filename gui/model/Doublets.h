// The doublet elements: straight segments along the sides of aquifer zone
// polygons that carry the jump in potential between two zones. They come
// from the engine's read-back only; while the engine generates them from
// the zones (the inhomogeneity setting) the shell neither sends nor writes
// them.
#pragma once

#include <cstdio>
#include <memory>

#include "gui/model/AEMObject.h"
#include "gui/model/Families.h"
#include "gui/model/ObjectLists.h"
#include "gui/model/Segment.h"

namespace aem {

class ArrayContainer_c;

class Doublet_c : public Element_c {
 public:
  Doublet_c();
  ~Doublet_c() override;
  void Write(std::FILE* file) override;
  // The segment, thick, with a circle at each end.
  void Draw() override;
  void DrawSelectionState() override;
  int TypeCode() const override { return Code(Type::Doublet); }
  bool IsNear(const Point2d& point, double tolerance) const override;
  // Through the zone polygons that carry the segment (the aquifer family).
  bool IsInside(const PolygonBase_c* polygon) const override;
  bool Touches(const PolygonBase_c* polygon) const override;
  void ToNUVEK() override;
  void FromNUVEK(int n);
  // The point moves onto the start, else the end, within the tolerance.
  bool SnapToSegmentEnd(Point2d& point, double tolerance) const;

  // The ends; (0, 0) without a segment.
  Point2d Start() const;
  Point2d End() const;
  const Segment_c* Segment() const { return m_segment.get(); }
  void PutSegment(const Point2d& start, const Point2d& end);
  int Order() const { return m_order; }
  int Overspec() const { return m_overspec; }
  void PutOrder(int order, int overspec);

 private:
  std::unique_ptr<Segment_c> m_segment;
  int m_order;
  int m_overspec;
};

class DoubletStore : public FamilyStore {
 public:
  ~DoubletStore() override;
  ObjectArray<Doublet_c> doublets;
  // A zone left while the engine generates the doublets: its doublets must
  // leave the engine's table too (see SendDoubletsAfterZoneRemoval).
  bool zoneRemoved = false;
};

DoubletStore& Doublets(const ArrayContainer_c& container);
const ShellPart& DoubletsPart();

int NumDoublets(const ArrayContainer_c& container);
int NumHighlightedDoublets(const ArrayContainer_c& container);
void DeleteDoublet(ArrayContainer_c& container, Doublet_c* doublet);
void DeleteHighlightedDoublets(ArrayContainer_c& container);
void DrawDoublets(ArrayContainer_c& container);
void DrawHighlightedDoublets(ArrayContainer_c& container);
// The number of doublets on no zone polygon of their layer, put into the
// selection list (the anchored ones taken out); report 1 shows the message.
// 0 while the engine generates the doublets.
int CheckOrphanedDoublets(ArrayContainer_c& container, int report);
void DoubletsToNUVEK(ArrayContainer_c& container);
// While the engine generates the doublets from the zones: the doublets of
// the zone of that polygon and layer leave with the zone (from the shell
// now, from the engine at the next send of the aquifers).
void RemoveZoneDoublets(ArrayContainer_c& container, const PolygonBase_c* polygon, int layer);
// After the aquifers were sent: when a zone was removed and the engine
// generated no doublets afresh (no zone left, or a stacking it refused),
// its table takes the shell's doublets, without those of the removed zone.
void SendDoubletsAfterZoneRemoval(ArrayContainer_c& container, bool generated);
void DoubletsFromNUVEK(ArrayContainer_c& container);
// The "doublet" block of the layer; nothing while the engine generates the
// doublets or when none (highlighted, for the highlighted form) is on it.
void WriteDoublets(const ArrayContainer_c& container, std::FILE* file, int layer, bool highlightedOnly);

}  // namespace aem
