// The variable-strength area elements of the model container: per kind the
// list of every element, the elements of the current layer and side, and
// the ones picked with the right button; their limits, allocation,
// picking, removal, drawing, the transfers to and from the engine (area
// elements on AREL polygons included), the check of the aquitard choices
// and the "varel" and "arel" sections of the model file.
#pragma once

#include <cstdio>

#include "gui/model/Families.h"
#include "gui/model/ObjectLists.h"
#include "gui/model/VarelElement.h"

namespace aem {

class ArrayContainer_c;
class PolygonBase_c;
class Polygon_c;

constexpr int kVarelSlots = 4001;

template <class Z>
struct VarelKindLists {
  FixedList<Z, kVarelSlots> all, current, selected;
};

class VarelStore : public FamilyStore {
 public:
  ~VarelStore() override;
  // The running number of new elements' labels.
  int m_varelLabelCounter = 0;
  VarelKindLists<ZYRes_c> res;
  VarelKindLists<ZYLeaky_c> leaky;
  VarelKindLists<ZYGiven_c> given;
  VarelKindLists<ZYMRes_c> mres;
  VarelKindLists<ZYPhreaticStorage_c> pstore;
};

VarelStore& Varels(const ArrayContainer_c& container);
const ShellPart& VarelsPart();

// The elements on AREL polygons in the resistance, leaky, given and
// multi-resistance lists.
int CountARELVarels(const ArrayContainer_c& container);
// "Given Const VA": the constant elements and their polygons' node sum.
// "ZY": the engine's varel polygons (distinct layer and side per polygon
// and kind), their sides and their point-side pairs.
void CountPolygonElements(const ArrayContainer_c& container, const char* name, int& count, int& sides, int& pairs);
// One more element of the type (on the polygon, when given) fits the
// container's and the engine's limits; else the message and false.
bool CheckVarelLimits(const ArrayContainer_c& container, const char* name, const PolygonBase_c* polygon,
                      bool adding);
bool CheckGivenVarelLimits(const ArrayContainer_c& container, const PolygonBase_c* polygon, bool adding);

// New elements of the kind in slots first..last of its list; false when the
// limit refuses.
bool AllocateResVarels(ArrayContainer_c& container, int first, int last);
bool AllocateLeakyVarels(ArrayContainer_c& container, int first, int last);
bool AllocateGivenVarels(ArrayContainer_c& container, int first, int last);
bool AllocateMResVarels(ArrayContainer_c& container, int first, int last);
bool AllocatePStoreVarels(ArrayContainer_c& container, int first, int last);

// What a new element of the "+VA" tool starts with: its polygon, its layer
// and side (a leaky element: its separating bed), its control point and the
// values of its kind (the resistance, head and thickness of a resistance
// element, the resistance and porosity of a leaky one, the strength of a
// given one) with the aquitard-data choice.
struct NewVarel {
  Polygon_c* polygon = nullptr;
  int layer = 1, top = 1;
  Point2d at{0.0, 0.0};
  double resistance = 0.0, head = 0.0, thickness = 0.0, porosity = 0.0, strength = 0.0;
  int useAquitard = 0;
};
// A new element of the kind, made only when the engine takes its control
// point and values: within the limits (else their message and none), in
// its kind's next slot, on its polygon, numbered by the running label
// counter and filed in the current lists.
Made<ZYRes_c> AddResVarel(ArrayContainer_c& container, const NewVarel& start);
Made<ZYLeaky_c> AddLeakyVarel(ArrayContainer_c& container, const NewVarel& start);
Made<ZYGiven_c> AddGivenVarel(ArrayContainer_c& container, const NewVarel& start);

// Toggles the selection of the first element of the kind's current list
// near the point; true when one was near.
bool PickResVarel(ArrayContainer_c& container, const Point2d& point, double tolerance);
bool PickLeakyVarel(ArrayContainer_c& container, const Point2d& point, double tolerance);
bool PickGivenVarel(ArrayContainer_c& container, const Point2d& point, double tolerance);
bool PickMResVarel(ArrayContainer_c& container, const Point2d& point, double tolerance);
bool PickPStoreVarel(ArrayContainer_c& container, const Point2d& point, double tolerance);

// Deletes the element through its kind's lists; false when none holds it.
bool DeleteVarel(ArrayContainer_c& container, AEMObject_c* element);
void DeleteSelectedVarels(ArrayContainer_c& container);
void DrawCurrentVarels(ArrayContainer_c& container);
void DrawSelectedVarels(ArrayContainer_c& container);

void VarelsToNUVEK(ArrayContainer_c& container);
void VarelsFromNUVEK(ArrayContainer_c& container);
void ArelsToNUVEK(ArrayContainer_c& container);
void ArelsFromNUVEK(ArrayContainer_c& container);
// Selects the elements whose aquitard choice is invalid, deselects the
// others; their number (the message with report 1).
int CheckVarelAquitardDefaults(ArrayContainer_c& container, int report);

// One "varel" section of a kind on a layer and side (leaky: the separating
// bed, side 0); the highlighted elements only with the flag.
void WriteResVarels(const ArrayContainer_c& container, std::FILE* file, int layer, int top, bool highlightedOnly);
void WriteGivenVarels(const ArrayContainer_c& container, std::FILE* file, int layer, int top, bool highlightedOnly);
void WriteMResVarels(const ArrayContainer_c& container, std::FILE* file, int layer, int top, bool highlightedOnly);
void WritePStoreVarels(const ArrayContainer_c& container, std::FILE* file, int layer, int top, bool highlightedOnly);
void WriteLeakyVarels(const ArrayContainer_c& container, std::FILE* file, int iface, bool highlightedOnly);
// One "arel" block of a kind on a layer and side.
void WriteResArels(const ArrayContainer_c& container, std::FILE* file, int layer, int top, bool highlightedOnly);
void WriteGivenArels(const ArrayContainer_c& container, std::FILE* file, int layer, int top, bool highlightedOnly);
void WriteMResArels(const ArrayContainer_c& container, std::FILE* file, int layer, int top, bool highlightedOnly);
void WriteLeakyArels(const ArrayContainer_c& container, std::FILE* file, int layer, bool highlightedOnly);

}  // namespace aem
