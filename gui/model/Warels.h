// The well-area elements: polygons on the separating boundaries between
// layers through which a given-strength well draws leakage. The elements of
// one well form its system, a chain on consecutive boundaries ordered from
// top to bottom; the well holds the top element, the top element the well.
// Elements come only from the engine: the family reads the systems back,
// checks their sequence and the aquitard data they need, draws and
// highlights them with their well, deletes highlighted ones, sends every
// system and writes the "warel" blocks of the model file.
#pragma once

#include <cstdio>

#include "gui/model/AEMObject.h"
#include "gui/model/Families.h"

namespace aem {

class ArrayContainer_c;
class GivenWell_c;

class Warel_c : public PolyElement_c {
 public:
  Warel_c();
  // Unlinks the element (its neighbours join; the well passes to the lower
  // neighbour when it was the top one), leaves the selection list and its
  // polygon.
  ~Warel_c() override;

  // The chain from this element down: the top element writes the well's
  // head lines, every element its polygon and boundary.
  void Write(std::FILE* file) override;
  // A circle 6 pixels across at the system's well.
  void Draw() override;
  void DrawSelectionState() override;
  int TypeCode() const override { return Code(Type::Warel); }
  void Rehome() override;
  void RemoveFromContainer() override;
  // This element's and every lower element's polygon answer.
  bool IsInside(const PolygonBase_c* polygon) const override;
  bool Touches(const PolygonBase_c* polygon) const override;
  bool IsOnLayer(int layer, int isTop) const override;
  void RedrawHook() override { RedrawSelectionState(); }
  bool IsNear(const Point2d& point, double tolerance) const override;
  void PutPolygon(PolygonBase_c* polygon, const ModelKey& key) override;
  int AddZoneToNUVEK(int, int, int, int) override { return 0; }
  int IsTop() const override { return m_isTop; }
  void PutIsTop(int isTop);
  // Sends the element's boundary, then the lower neighbour; after the last
  // element the system's well.
  void ToNUVEK() override;

  // ---- The chain ----
  Warel_c* First();
  Warel_c* Last();
  Warel_c* Prev() const { return m_prev; }
  Warel_c* Next() const { return m_next; }
  GivenWell_c* Well();
  // The first element from this one down on the boundary of the layer's
  // side; null when none.
  Warel_c* OnBoundary(int layer, int isTop);
  // The aquitard resistance at the well on the top element's own boundary
  // is not positive.
  bool IsConfined();
  // Joins e above (LinkAbove) or below (LinkBelow) the chain that starts at
  // this, the top element; 1 when it joined (messages with report 1).
  int LinkAbove(Warel_c* e, int report);
  int LinkBelow(Warel_c* e, int report);
  // Element 1 of the engine's system n as this new element, made the top
  // element of the well it names; then the system's further elements.
  // False when the system or its well is missing (this element is then
  // attached to nothing).
  bool ReadFromEngine(ArrayContainer_c& container, int n);

 private:
  friend class GivenWell_c;
  int m_isTop = 0;
  Warel_c* m_prev = nullptr;
  Warel_c* m_next = nullptr;
  GivenWell_c* m_well = nullptr;
};

const ShellPart& WarelsPart();

// A new element; null after the message when none can be made.
Warel_c* NewWarel();
// The sequence gaps and missing aquitard data of every system: the count of
// wells with gaps plus the elements lacking data (messages with report 1);
// faulty chains are selected, sound ones deselected.
int CheckWarelSequences(ArrayContainer_c& container, int report);
void WarelsToNUVEK(ArrayContainer_c& container);
void WarelsFromNUVEK(ArrayContainer_c& container);
void DeleteHighlightedWarels(ArrayContainer_c& container);
// Given-strength wells with a chain not being edited (highlighted ones only
// with the flag), and the elements they span.
int NumWarelSystems(const ArrayContainer_c& container, bool highlightedOnly);
int NumWarels(const ArrayContainer_c& container);
// The "warel" block of a layer; the highlighted form writes the highlighted
// wells' chains and says what it left out.
void WriteWarels(const ArrayContainer_c& container, std::FILE* file, int layer);
void WriteHighlightedWarels(const ArrayContainer_c& container, std::FILE* file, int layer);

}  // namespace aem
