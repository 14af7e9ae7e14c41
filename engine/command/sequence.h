// The family sequence: the routines that address every module at once (draw,
// reset, broadcast the current item, count, summarise, list control points,
// prepare a solve, check that the layers are ready). Each of them calls the
// modules from one table in sequence.cpp, in the order the model has always
// visited them; a new module takes its place in those tables and nowhere
// else. The solver's families have their table in engine/solver/families.h,
// and the field sums stay explicit in engine/aquifer/field.cpp (their order
// and precision are fixed). docs/adding-a-family.md lists every touch point.
#pragma once

#include <string>
#include <vector>

namespace nuvek {

// Counts of the elements that tracing tests.
int MNNWELLS();
int MNNLINEELEM();
int MNNTRACEELEM();

// All modules at once.
void MNDRAWALL(int& layer);
void MNSECTIONDRAW(int& first, int& last, float& x1, float& y1, float& x2, float& y2, int& base, int& dataBase,
                   int& top, int& waterTable, int& reverse);
void MNRESETALL();
void MNBROADCAST(int& value);
void MNPRESOLVE();
int MNLAYERSREADY(int& report);
int MNFIRSTUNREADY();

namespace seq {
// CHECK SUMM: every module's summary.
void summaries();
// CHECK CONT: every module's control-point listing (CKCONTROLALL).
void controlListings();
// The families whose elements still stand on polygons of the polygon store,
// by name (none: the store may be emptied without leaving an element on a
// polygon that is gone).
std::vector<std::string> polygonUsers();
// Before a read of a solution file: the reset of the whole model without
// the program's settings and without RESE's words, so that the model read
// is the file's, whatever the engine held before (the active layer
// among it).
void resetForRead();
// After the polygon store was emptied: the families forget the polygons
// their commands had chosen for elements still to come.
void forgetChosenPolygons();
}  // namespace seq

}  // namespace nuvek
