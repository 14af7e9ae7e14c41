// The aquifer family: one global aquifer per layer (its base, hydraulic
// conductivity, thickness, porosity and the layer's reference point) and
// inhomogeneities, each a point tied to a zone polygon that overrides some
// of the four properties there, on one layer. The family stands in two
// parts of the container's sequence: the global aquifers and the
// inhomogeneities.
#pragma once

#include <cstdio>

#include "gui/model/AEMObject.h"
#include "gui/model/Families.h"
#include "gui/model/ObjectLists.h"

namespace aem {

class ArrayContainer_c;
class Segment_c;

// The engine's kinds of aquifer property.
constexpr int kPermItem = 1, kThickItem = 2, kBaseItem = 3, kPorItem = 4;
// The value of a refusal of the property of the engine's kind.
RefusedValue PropertyOfKind(int kind);

// The four properties of a layer's global aquifer or of an inhomogeneity,
// and which of them an inhomogeneity sets (a global aquifer sets all four).
struct AquiferValues {
  double base = 0.0, perm = 0.0, thick = 0.0, por = 0.0;
  bool hasBase = true, hasPerm = true, hasThick = true, hasPor = true;
};

class Aquifer_c : public PolyElement_c {
 public:
  // The family's kind, which the destructor raises after the derived
  // class, and with it the type code, has gone.
  int Kind() const override { return kAquiferKind; }
  ~Aquifer_c() override;
  bool IsOnLayer(int layer, int) const override { return layer == m_layer; }
  int SideCount() const override { return 0; }
  int IsTop() const override { return 0; }

  double Base() const { return m_base; }
  double Perm() const { return m_perm; }
  double Thick() const { return m_thick; }
  double Por() const { return m_por; }
  // The engine's refusal of the value for a property of the kind
  // (kPermItem, ...), named by the property; empty when it takes it.
  static Refusal ValueRefusal(int kind, double value);
  // The four values as the object holds them, each set.
  AquiferValues Values() const;
  // The first of the set values the engine refuses (base, porosity,
  // thickness, conductivity); empty when it takes them all.
  static Refusal ValuesRefusal(const AquiferValues& values);

 protected:
  // Stores the set values (each where it differs to five digits).
  void StoreValues(const AquiferValues& values);
  // Stores a value of the kind that differs to five digits and sets the
  // update flag; a value the engine refuses is not stored: its refusal is
  // returned.
  Refusal PutValueOfKind(int kind, double value);

  double m_base = 0.0;
  double m_perm = 0.0;
  double m_thick = 0.0;
  double m_por = 0.0;
};

class InfAquifer_c : public Aquifer_c {
 public:
  void Write(std::FILE* file) override;
  // The reference point's marker, when the engine counts it as set.
  void Draw() override;
  void DrawSelectionState() override;
  int TypeCode() const override { return Code(Type::GlobalAquifer); }
  void ToNUVEK() override;
  // Reads the layer's properties and reference point.
  void FromNUVEK(int layer);
  // A global aquifer has no polygon: giving it one is a failed check.
  void PutPolygon(PolygonBase_c* polygon, const ModelKey& key) override;
  int AddZoneToNUVEK(int, int, int, int) override { return 0; }
  // The engine's reference-set flag of the layer.
  bool IsReferencePointInitialized() const;

  double RefHead() const { return m_refHead; }
  int LayerSet() const { return m_layerSet; }
  int RefSet() const { return m_refSet; }
  // The layer's four properties together, the only way they change: each
  // value the engine refuses, then the conductivity with the thickness (the
  // refusal named as the conductivity's), then the layers' stacking with
  // this layer's base and thickness (the engine's report of the negative
  // separating boundary, named RefusedValue::Stacking). Nothing is stored
  // when one is refused.
  Refusal PutProperties(const AquiferValues& values);
  void PutRefHead(double head);
  void PutLayerSet(int set);
  void PutRefSet(int set);

 private:
  double m_refHead = 0.0;
  int m_layerSet = 0;
  int m_refSet = 0;
};

class PolyAquifer_c : public Aquifer_c {
 public:
  void Write(std::FILE* file) override;
  void Draw() override;
  void DrawSelectionState() override;
  int TypeCode() const override { return Code(Type::AquiferInhomogeneity); }
  const char* BoundaryKeyword(int) const override { return ""; }
  // One engine item per set property: base, perm, thick, por.
  void ToNUVEK() override;
  // Takes the engine's item n (1-based): its property and the polygon.
  void FromNUVEK(int n);
  void PutPolygon(PolygonBase_c* polygon, const ModelKey& key) override;
  // Registers the polygon as an aquifer zone of the layer.
  int AddZoneToNUVEK(int layer, int polygonIndex, int isTop, int engineType) override;

  int HasBase() const { return m_hasBase; }
  int HasPerm() const { return m_hasPerm; }
  int HasThick() const { return m_hasThick; }
  int HasPor() const { return m_hasPor; }
  // Which properties the inhomogeneity sets and their values: nothing is
  // stored when the engine refuses a value it would set.
  Refusal PutProperties(const AquiferValues& values);
  // The values it carries for the properties it does not set (its dialog
  // shows them): stored when the engine takes all four, else the refusal is
  // returned.
  Refusal PutCarriedValues(const AquiferValues& values);
  // One value each, set or carried: stored when it differs to five digits
  // and the engine takes it, else the refusal is returned.
  Refusal PutBase(double value) { return PutValueOfKind(kBaseItem, value); }
  Refusal PutPerm(double value) { return PutValueOfKind(kPermItem, value); }
  Refusal PutThick(double value) { return PutValueOfKind(kThickItem, value); }
  Refusal PutPor(double value) { return PutValueOfKind(kPorItem, value); }
  void PutHasBase(int has);
  void PutHasPerm(int has);
  void PutHasThick(int has);
  void PutHasPor(int has);
  // The number of set properties.
  int NumProperties() const { return m_hasBase + m_hasPerm + m_hasThick + m_hasPor; }
  // No properties: the read-back's object reused for a new group forgets
  // the properties the engine no longer holds.
  void ClearProperties(const ModelKey& key);

 private:
  int m_hasBase = 0;
  int m_hasPerm = 0;
  int m_hasThick = 0;
  int m_hasPor = 0;
};

class InfAquiferStore : public FamilyStore {
 public:
  ~InfAquiferStore() override { aquifers.DeleteFrom(0); }
  ObjectArray<InfAquifer_c> aquifers;
};

class PolyAquiferStore : public FamilyStore {
 public:
  ~PolyAquiferStore() override { aquifers.DeleteFrom(0); }
  ObjectArray<PolyAquifer_c> aquifers;
};

ObjectArray<InfAquifer_c>& InfAquifers(const ArrayContainer_c& container);
ObjectArray<PolyAquifer_c>& PolyAquifers(const ArrayContainer_c& container);
const ShellPart& InfAquifersPart();
const ShellPart& PolyAquifersPart();

InfAquifer_c* NewInfAquifer(ArrayContainer_c& container);
PolyAquifer_c* NewPolyAquifer(ArrayContainer_c& container);
InfAquifer_c* FindInfAquifer(const ArrayContainer_c& container, int layer);
// The "+GA" tool's click: the layer's global aquifer (made when the layer
// has none) with its reference point at the click. A global aquifer takes
// every place.
Made<InfAquifer_c> PlaceInfAquifer(ArrayContainer_c& container, int layer, const Point2d& at);
// The "+AQ" tool's click: a new inhomogeneity of the layer on the polygon
// at the point, setting no property and carrying the values in force there
// (the engine's check asked of them before it is made).
Made<PolyAquifer_c> AddPolyAquifer(ArrayContainer_c& container, PolygonBase_c* polygon, int layer,
                                   const Point2d& at);
// The first inhomogeneity of the layer near the point; null when none.
PolyAquifer_c* PickPolyAquifer(const ArrayContainer_c& container, const Point2d& point, double tolerance, int layer);
bool TogglePolyAquiferHighlightAt(ArrayContainer_c& container, const Point2d& point, double tolerance);
int NumHighlightedPolyAquifers(const ArrayContainer_c& container);
void DeletePolyAquifer(ArrayContainer_c& container, PolyAquifer_c* aquifer);
void DeleteHighlightedPolyAquifers(ArrayContainer_c& container);
// The limits of adding an inhomogeneity: true when reached (report 1 shows
// the message).
bool CheckAquiferItemLimit(const ArrayContainer_c& container, int report);
bool CheckAquiferZoneLimit(const ArrayContainer_c& container, int report);

// Sends the whole family when its flag is raised; the engine's check of the
// layers' stacking.
bool PutAquifers(ArrayContainer_c& container);
void InfAquifersFromNUVEK(ArrayContainer_c& container);
void PolyAquifersFromNUVEK(ArrayContainer_c& container);

// Both ends of the segment lie on a zone polygon of the layer (within the
// tolerance of a node or a side of one inhomogeneity's polygon).
bool IsOnZonePolygon(const ArrayContainer_c& container, int layer, const Point2d& a, const Point2d& b,
                     double tolerance);
// A doublet segment of the layer lies inside, or touches, the polygon:
// answered by the zone polygons that carry it.
bool DoubletIsInside(const PolygonBase_c& polygon, const Segment_c& segment, int layer);
bool DoubletTouches(const PolygonBase_c& polygon, const Segment_c& segment, int layer);

// The model-file blocks of a layer.
void WriteInfAquifers(ArrayContainer_c& container, std::FILE* file, int layer);
void WritePolyAquifers(const ArrayContainer_c& container, std::FILE* file, int layer);
void WriteHighlightedPolyAquifers(const ArrayContainer_c& container, std::FILE* file, int layer);

}  // namespace aem
