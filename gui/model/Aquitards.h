// The aquitard family: data points that give the engine's aquitard module
// the values it interpolates over a polygon. Resistance and head points lie
// on the top or the bottom of a layer; leaky points on a separating bed;
// multi-resistance and multi-head points carry a table of values against
// the separating head (they come only from the engine). The family's lists
// in the model container, its transfer to and from the engine, its limits
// and its model-file blocks.
#pragma once

#include <cstdio>
#include <vector>

#include "gui/model/AEMObject.h"
#include "gui/model/Families.h"
#include "gui/model/ObjectLists.h"

namespace aem {

class ArrayContainer_c;

class AT_c : public PolyElement_c {
 public:
  // The family's kind, which the destructor raises after the derived
  // class, and with it the type code, has gone.
  int Kind() const override { return kAquitardKind; }
  AT_c();
  ~AT_c() override;
  // A square outline of half-size 2.5 pixels.
  void Draw() override;
  void DrawSelectionState() override;
  // The layer and the side (leaky points: the separating bed).
  bool IsOnLayer(int layer, int isTop) const override;
  int IsTop() const override { return m_side; }
  int SideCount() const override { return 2; }
  void PutPolygon(PolygonBase_c* polygon, const ModelKey& key) override;
  // Registers the polygon (its place p among the engine's polygons, from
  // 0) as an aquitard polygon; the engine's aquitard polygon index.
  int AddZoneToNUVEK(int layer, int polygonIndex, int isTop, int engineType) override;
  // The engine refuses a data point at the place of another point of its
  // kind, layer and side in its polygon.
  Refusal PositionRefusal(const Point2d& position) const override;
  // The same refusal of a point of the type, layer and side (a leaky
  // point's bed and 0) that is not yet made, on the polygon at the position.
  static Refusal NewPointRefusal(const PolygonBase_c* polygon, int type, int layer, int side,
                                 const Point2d& position);

  // The engine's kind of the point: 1 resistance, 2 leaky, 3 multi-
  // resistance, 4 head, 5 multi-head.
  virtual int EngineKind() const = 0;
  // Reads the engine's n-th point of the kind (1-based).
  virtual void FromNUVEK(int n) = 0;

  double Delta() const { return m_delta; }
  // 1 on the top of the layer, 0 on its bottom.
  int Side() const { return m_side; }
  // Each stores a differing value (to five digits for numbers) and sets
  // the update flag.
  void PutDelta(double delta);
  void PutSide(int side);

 protected:
  // The engine's side code of the point: 1 top, 2 bottom.
  int EngineSide() const { return m_side != 0 ? 1 : 2; }
  // Reads the point's common values; the kind's own value and table rows
  // into the arrays given (room for the engine's rows).
  void ReadPoint(int n, double& value, double* first, double* second, int& rows);

  double m_delta = 0.0;
  int m_side = 1;
};

// The points that carry one value: resistance, head, leaky resistance.
class ATValue_c : public AT_c {
 public:
  void Write(std::FILE* file) override;
  void ToNUVEK() override;
  void FromNUVEK(int n) override;

  double Value() const { return m_value; }
  void PutValue(double value);

 protected:
  double m_value = 0.0;
};

class ATRes_c : public ATValue_c {
 public:
  ATRes_c();
  int TypeCode() const override { return Code(Type::ResAquitard); }
  int EngineKind() const override { return 1; }
};

class ATHead_c : public ATValue_c {
 public:
  ATHead_c();
  int TypeCode() const override { return Code(Type::HeadAquitard); }
  int EngineKind() const override { return 4; }
};

// A leaky point lies on a separating bed; the bed is its layer (Layer and
// PutLayer), and it has no side of its own (IsTop answers 0, the bottom of
// the layer of the same number).
class ATLeaky_c : public ATValue_c {
 public:
  ATLeaky_c();
  int TypeCode() const override { return Code(Type::LeakyAquitard); }
  int EngineKind() const override { return 2; }
  bool IsOnLayer(int layer, int isTop) const override;
  int IsTop() const override { return 0; }
  int SideCount() const override { return 1; }
  void ToNUVEK() override;
};

// The points that carry a table of rows: (value, separating head).
class ATTable_c : public AT_c {
 public:
  void Write(std::FILE* file) override;
  void ToNUVEK() override;
  void FromNUVEK(int n) override;

  int TableLength() const { return static_cast<int>(m_values.size()); }
  const std::vector<double>& Values() const { return m_values; }
  const std::vector<double>& SepHeads() const { return m_sepHeads; }
  void PutTable(const std::vector<double>& values, const std::vector<double>& sepHeads);

 protected:
  // The engine's number of rows of its n-th point of the kind.
  virtual int EngineRows(int n) const = 0;

  std::vector<double> m_values;
  std::vector<double> m_sepHeads;
};

class ATMRes_c : public ATTable_c {
 public:
  int TypeCode() const override { return Code(Type::MResAquitard); }
  int EngineKind() const override { return 3; }

 protected:
  int EngineRows(int n) const override;
};

class ATMHead_c : public ATTable_c {
 public:
  int TypeCode() const override { return Code(Type::MHeadAquitard); }
  int EngineKind() const override { return 5; }

 protected:
  int EngineRows(int n) const override;
};

// Per class: every point, the points of the current layer and side (leaky
// points: of the current separating bed) and the highlighted ones.
constexpr int kAquitardSlots = 4001;
template <class T>
struct ATKindLists {
  FixedList<T, kAquitardSlots> all, layer, highlighted;
};

class AquitardStore : public FamilyStore {
 public:
  ~AquitardStore() override;
  ATKindLists<ATRes_c> res;
  ATKindLists<ATHead_c> head;
  ATKindLists<ATLeaky_c> leaky;
  ATKindLists<ATMRes_c> mres;
  ATKindLists<ATMHead_c> mhead;
  // The points of all classes: numbers the labels of new points.
  int m_numAquitards = 0;
};

AquitardStore& Aquitards(const ArrayContainer_c& container);
const ShellPart& AquitardsPart();

// Sends the whole family when its flag is raised.
void PutAquitards(ArrayContainer_c& container);
void ATFromNUVEK(ArrayContainer_c& container);
// 1 when a point of the type ("Resistance AT", "Head AT", "Leaky AT") may
// be added to the polygon (adding) or the family as it is fits the
// engine; else the limit message and 0.
int CheckATLimit(const ArrayContainer_c& container, const char* typeName, const PolygonBase_c* polygon,
                 int adding);
// New points in the slots first..last of the class's list (nothing when
// last < first); 0 when the family would exceed its slots.
int AllocATRes(ArrayContainer_c& container, int first, int last);
int AllocATHead(ArrayContainer_c& container, int first, int last);
int AllocATLeaky(ArrayContainer_c& container, int first, int last);
int AllocATMRes(ArrayContainer_c& container, int first, int last);
int AllocATMHead(ArrayContainer_c& container, int first, int last);
// The first point of the class's current-layer list near the point changes
// its highlight: 1; 0 when none is near.
int ToggleATResHighlightAt(ArrayContainer_c& container, const Point2d& point, double tolerance);
int ToggleATHeadHighlightAt(ArrayContainer_c& container, const Point2d& point, double tolerance);
int ToggleATLeakyHighlightAt(ArrayContainer_c& container, const Point2d& point, double tolerance);
int ToggleATMResHighlightAt(ArrayContainer_c& container, const Point2d& point, double tolerance);
int ToggleATMHeadHighlightAt(ArrayContainer_c& container, const Point2d& point, double tolerance);
// Take the point out of its class's lists (it is not deleted); the class's
// count before the removal.
int RemoveATRes(ArrayContainer_c& container, ATRes_c* point);
int RemoveATHead(ArrayContainer_c& container, ATHead_c* point);
int RemoveATLeaky(ArrayContainer_c& container, ATLeaky_c* point);
int RemoveATMRes(ArrayContainer_c& container, ATMRes_c* point);
int RemoveATMHead(ArrayContainer_c& container, ATMHead_c* point);
// The first point of the current layer's lists near the point, in the
// order resistance, head, leaky, multi-resistance, multi-head; null when
// none.
AT_c* PickAquitard(const ArrayContainer_c& container, const Point2d& point, double tolerance);
// A new point of the add tool: made in the class's next slot, numbered,
// filed in the current-layer list. Null after the limit message.
ATRes_c* AddATRes(ArrayContainer_c& container, PolygonBase_c* polygon);
ATHead_c* AddATHead(ArrayContainer_c& container, PolygonBase_c* polygon);
ATLeaky_c* AddATLeaky(ArrayContainer_c& container, PolygonBase_c* polygon);
// The "+AT" tool's click: a new point of the type (resistance, head or
// leaky) on the polygon at the point, on the current layer and side (a
// leaky point on the current separating bed), made only when the engine
// takes its place.
Made<AT_c> AddATPointAt(ArrayContainer_c& container, int type, PolygonBase_c* polygon, const Point2d& at);

// The "atard" block of a class for a layer and side (leaky points: a bed);
// nothing when no point (highlighted, with the flag) lies there.
void WriteATRes(const ArrayContainer_c& container, std::FILE* file, int layer, int isTop, bool highlightedOnly);
void WriteATHead(const ArrayContainer_c& container, std::FILE* file, int layer, int isTop, bool highlightedOnly);
void WriteATLeaky(const ArrayContainer_c& container, std::FILE* file, int bed, bool highlightedOnly);
void WriteATMRes(const ArrayContainer_c& container, std::FILE* file, int layer, int isTop, bool highlightedOnly);
void WriteATMHead(const ArrayContainer_c& container, std::FILE* file, int layer, int isTop, bool highlightedOnly);

}  // namespace aem
