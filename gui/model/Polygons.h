// The polygons of the model container: the fixed array with its spare slot
// (the outline the new-polygon tool draws), the limits, keys (validation,
// uniqueness, generated keys, repair of duplicates read from the engine),
// selecting at a point, the polygon of a new element, removal, the
// exchange with the engine's polygon store, drawing and the "polygon"
// section of the model file.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "gui/PolygonArray.h"
#include "gui/model/Families.h"

namespace aem {

class ArrayContainer_c;

// At most 3500 polygons; the slot after the last counted one may hold the
// spare outline being drawn.
constexpr int kPolygonSlots = 3501;

class PolygonStore : public FamilyStore {
 public:
  ~PolygonStore() override;
  int m_numPolygons = 0;
  int m_numPolygonsMade = 0;
  Polygon_c* m_polygons[kPolygonSlots] = {};
  // After a read-back from the engine until the next send: the polygon of
  // each engine polygon number (null for a dropped duplicate).
  std::vector<Polygon_c*> m_engineNumbers;
};

PolygonStore& Polygons(const ArrayContainer_c& container);
const ShellPart& PolygonsPart();

int NumPolygons(const ArrayContainer_c& container);
// Polygon i (0-based; the spare at index NumPolygons); null when none.
Polygon_c* PolygonAt(const ArrayContainer_c& container, int i);
int IndexOfPolygon(const ArrayContainer_c& container, const PolygonBase_c* polygon);
int CountARELPolygons(const ArrayContainer_c& container);

// One more polygon (adding) fits the container and the engine's store;
// else the message and false.
bool CheckPolygonLimit(const ArrayContainer_c& container, bool adding);
// A new closed polygon counted at the end.
Polygon_c* AddPolygon(ArrayContainer_c& container, const Point2d* nodes, int count, const std::string& key);
// An empty polygon in each null slot of the range.
bool AllocatePolygons(ArrayContainer_c& container, int first, int last);
// Detaches, unselects, removes and deletes the polygon (with its elements).
void RemovePolygon(ArrayContainer_c& container, Polygon_c* polygon);
void RemoveSelectedPolygons(ArrayContainer_c& container);

// Cycles the selection through the polygons that contain the point; true
// when a highlight changed.
bool SelectPolygonAt(ArrayContainer_c& container, const Point2d& point);
// The polygon of an element placed at the point: the one containing it,
// an empty AREL polygon, or the selected one; null, with the message when
// report is 1, when none can be chosen.
bool PolygonForNewElement(ArrayContainer_c& container, Polygon_c*& polygon, const Point2d& point, int inside,
                          int report);

bool IsPolygonKeyUnique(const ArrayContainer_c& container, const std::string& key);
// "POLYGON_#n" (n the polygon count), made unique within 32 characters.
std::string NewPolygonKey(const ArrayContainer_c& container);
// Whether the polygon may take the key; the first failing rule's message is
// shown (report 1) and copied.
bool ValidatePolygonKey(const ArrayContainer_c& container, const std::string& key, const PolygonBase_c* polygon,
                        int report, std::string* message);
// The polygons that carry variable-strength elements or aquitard points
// have no more nodes than the engine allows for such polygons; else the
// message and false.
bool CheckPolygonNodeLimits(const ArrayContainer_c& container);

// Some polygon that contains the point holds an element of the type on the
// layer and side.
bool PolygonAtPointHas(const ArrayContainer_c& container, const char* typeName, const Point2d& point, int layer,
                       int top);

void PolygonsToNUVEK(ArrayContainer_c& container);
void PolygonsFromNUVEK(ArrayContainer_c& container);
// The polygon the engine's polygon number (1-based) names: the p-th
// non-AREL polygon, or after a read-back the polygon read as number p.
Polygon_c* PolygonOfEngineNumber(const ArrayContainer_c& container, int number);

void DrawPolygonStates(ArrayContainer_c& container);
// The "polygon" section (non-AREL polygons; highlighted ones only with the
// flag); nothing when there is none.
void WritePolygons(const ArrayContainer_c& container, std::FILE* file, bool highlightedOnly);

}  // namespace aem
