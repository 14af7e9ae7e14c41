// The well family: given-strength, head-specified, multi-aquifer and
// transient (Theiss) wells, their lists in the model container, their
// transfer to and from the engine, drawing, highlighting, deletion and
// model-file blocks.
#pragma once

#include <cstdio>

#include "gui/model/AEMObject.h"
#include "gui/model/Families.h"
#include "gui/model/ObjectLists.h"

namespace aem {

class ArrayContainer_c;
class Warel_c;

class Well_c : public Point_c {
 public:
  // The family's kind, which the destructor raises after the derived
  // class, and with it the type code, has gone.
  int Kind() const override { return kWellKind; }
  ~Well_c() override;
  // A square spiral 4 pixels across.
  void Draw() override;
  void DrawSelectionState() override;

  double Radius() const { return m_radius; }
  // The engine's refusal of a well of that radius (it keeps the radius in
  // single precision); empty when it takes it.
  static Refusal RadiusRefusal(double radius);
  // Each stores a value that differs to five digits and sets the update
  // flag. A radius the engine refuses is not stored: its refusal is
  // returned.
  Refusal PutRadius(double radius);

 protected:
  double m_radius = 0.01;
};

class GivenWell_c : public Well_c {
 public:
  // The chain of well-area elements goes first (the last element first).
  ~GivenWell_c() override;
  void Write(std::FILE* file) override;
  // With a chain: also the element on the well's boundary of the current
  // side, and its polygon.
  void Select() override;
  void Deselect() override;
  // With a chain: the answer of the chain; else the point's.
  bool IsInside(const PolygonBase_c* polygon) const override;
  bool Touches(const PolygonBase_c* polygon) const override;
  int TypeCode() const override { return Code(Type::GivenWell); }
  void ToNUVEK() override;
  // Reads the n-th given-strength well of the engine (1-based).
  virtual void FromNUVEK(int n);
  virtual void Reset();

  double Strength() const { return m_strength; }
  // The engine's refusal of a given or multi-aquifer well of that strength
  // (it keeps the strength times the WELL module's factor it holds, in
  // single precision); empty when it takes it.
  static Refusal StrengthRefusal(double strength);
  // Stores a strength that differs to five digits and sets the update flag;
  // one the engine refuses is not stored: its refusal is returned.
  Refusal PutStrength(double strength);
  Warel_c* FirstWarel() const { return m_firstWarel; }

  // ---- The chain of well-area elements (nothing, 0 or null without) ----
  bool HasWarels() const { return m_firstWarel != nullptr; }
  // The top element is in the container's selection list.
  bool WarelsSelected() const;
  // The boundaries the chain spans; 0 while the well or its top element is
  // selected.
  int NumWarels() const;
  void SelectWarels();
  void DeselectWarels();
  void UnhighlightWarels();
  // Highlights every element that is not, then draws the highlighted ones.
  void HighlightWarels();
  void DeleteHighlightedWarelsOfWell();
  void DeleteWarels();
  void DrawHighlightedWarels();
  bool AllWarelsHighlighted() const;
  bool AnyWarelHighlighted() const;
  // The element (or its polygon) on the boundary of the layer's side.
  Warel_c* WarelOnBoundary(int layer, int isTop) const;
  PolygonBase_c* WarelPolygonOnBoundary(int layer, int isTop) const;
  void DrawWarelOnBoundary(int layer, int isTop) const;
  // Toggles the highlight of the element on the boundary and redraws its
  // state; false when there is none.
  bool ToggleWarelOnBoundary(int layer, int isTop);
  // The chain's ToNUVEK when its top element is not selected.
  void SendWarels();
  void AddWarelSystemToNUVEK();
  void WriteWarelChain(std::FILE* file);
  // The elements lacking their aquitard data at the well, and the elements
  // not directly below their upper neighbour; faulty chains are selected.
  int CountWarelsMissingAT();
  int CountWarelGaps();
  // Joins the element to the system: 1 when it joined (messages with
  // report 1).
  int AddWarel(Warel_c* warel, int report);

 protected:
  friend class Warel_c;
  Warel_c* m_firstWarel = nullptr;
  double m_strength = 0.0;
};

class HeadWell_c : public Well_c {
 public:
  void Write(std::FILE* file) override;
  int TypeCode() const override { return Code(Type::HeadWell); }
  void ToNUVEK() override;
  void FromNUVEK(int n);
  void Reset();

  double Head() const { return m_head; }
  // The engine's refusal of a head well of that head (it keeps the head in
  // single precision); empty when it takes it.
  static Refusal HeadRefusal(double head);
  // Stores a head that differs to five digits and sets the update flag; one
  // the engine refuses is not stored: its refusal is returned.
  Refusal PutHead(double head);

 private:
  double m_head = 0.0;
};

// A well that screens m_numLayers layers downwards from its own; its
// strength is the total discharge.
class MWell_c : public GivenWell_c {
 public:
  void Write(std::FILE* file) override;
  int TypeCode() const override { return Code(Type::MultiWell); }
  void ToNUVEK() override;
  void FromNUVEK(int n) override;
  void Reset() override;

  int NumLayers() const { return m_numLayers; }
  void PutNumLayers(int n);
  // The layer is one the well screens.
  bool Spans(int layer) const { return layer >= m_layer && layer < m_layer + m_numLayers; }

 private:
  int m_numLayers = 0;
};

class TheissWell_c : public Well_c {
 public:
  void Write(std::FILE* file) override;
  int TypeCode() const override { return Code(Type::TheissWell); }
  void ToNUVEK() override;
  void FromNUVEK(int n);
  void Reset();

  double Discharge() const { return m_discharge; }
  double SpecificYield() const { return m_specificYield; }
  double StartTime() const { return m_startTime; }
  void PutValues(double discharge, double specificYield, double startTime);

 private:
  double m_discharge = 0.0;
  double m_specificYield = 0.3;
  double m_startTime = 0.0;
};

// The well lists of the model container: per kind every well, the wells of
// the current layer (for multi-aquifer wells: whose span holds it) and the
// highlighted ones; beside them the total that numbers new wells' labels.
template <class W>
struct WellKindLists {
  FixedList<W, 2001> all, layer, highlighted;
};

class WellStore : public FamilyStore {
 public:
  ~WellStore() override;
  WellKindLists<GivenWell_c> given;
  WellKindLists<HeadWell_c> head;
  WellKindLists<TheissWell_c> theiss;
  WellKindLists<MWell_c> multi;
  int m_numWells = 0;
};

// The container's well lists.
WellStore& Wells(const ArrayContainer_c& container);
const ShellPart& WellsPart();

void WellsToNUVEK(ArrayContainer_c& container);
void WellsFromNUVEK(ArrayContainer_c& container);
// 1 when one more well may be added; else the limit message and 0.
int CheckWellLimit(const ArrayContainer_c& container);
// A new well in the kind's next slot, on the current layer's list; the total
// grows by one. Null after the limit message.
GivenWell_c* AddGivenWell(ArrayContainer_c& container);
HeadWell_c* AddHeadWell(ArrayContainer_c& container);
// What a new well of the "+WL" tool starts with: its place, layer, radius
// and strength (or head).
struct NewWell {
  Point2d at{0.0, 0.0};
  int layer = 1;
  double radius = 0.0, value = 0.0;
};
// A new well with those values, labelled "#" and the new total, made only
// when the engine takes its radius and its strength (or head); none after
// the limit message.
Made<GivenWell_c> AddGivenWellAt(ArrayContainer_c& container, const NewWell& start);
Made<HeadWell_c> AddHeadWellAt(ArrayContainer_c& container, const NewWell& start);
// Take the well out of its kind's lists (it is not deleted); the list's
// count before the removal.
int RemoveGivenWell(ArrayContainer_c& container, GivenWell_c* well);
int RemoveHeadWell(ArrayContainer_c& container, HeadWell_c* well);
int RemoveMultiWell(ArrayContainer_c& container, MWell_c* well);
int RemoveTheissWell(ArrayContainer_c& container, TheissWell_c* well);
void DeleteGivenWell(ArrayContainer_c& container, GivenWell_c* well);
void DeleteHeadWell(ArrayContainer_c& container, HeadWell_c* well);
void DeleteMultiWell(ArrayContainer_c& container, MWell_c* well);
void DeleteTheissWell(ArrayContainer_c& container, TheissWell_c* well);
void DeleteHighlightedWells(ArrayContainer_c& container);
void DrawWells(ArrayContainer_c& container);
void DrawHighlightedWells(ArrayContainer_c& container);
// 1 when a well near the point changed its highlight.
int ToggleWellHighlightAt(ArrayContainer_c& container, const Point2d& point, double tolerance);
// The first given-strength well of the layer with these values (to five
// digits); null when none.
GivenWell_c* FindGivenWell(const ArrayContainer_c& container, int layer, const Point2d& position, double strength,
                           double radius);
// The kind's block of the model file for a layer: nothing when no well of
// the kind (highlighted, for the highlighted forms) is on it.
void WriteGivenWells(const ArrayContainer_c& container, std::FILE* file, int layer, bool highlightedOnly);
void WriteHeadWells(const ArrayContainer_c& container, std::FILE* file, int layer, bool highlightedOnly);
void WriteMultiWells(const ArrayContainer_c& container, std::FILE* file, int layer, bool highlightedOnly);
void WriteTheissWells(const ArrayContainer_c& container, std::FILE* file, int layer);

}  // namespace aem
