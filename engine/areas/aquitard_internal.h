// Helpers shared by the aquitard files: the lists, the checks and the store
// of one data point, the aquitard polygons, and the fits.
#pragma once

#include <string>

#include "engine/areas/aquitards.h"

namespace nuvek {

namespace at {

// The refusals of the module.
constexpr const char* kIllegal = "+++ILLEGAL OR MISSING PARAMETERS IN AQUITARD+++";
constexpr const char* kTooManyPoints = "+++NUMBER OF DATA POINTS EXCEEDS MAX. (1000); LAST ENTRY VOID +++";
constexpr const char* kTooManyRows = "+++NUMBER OF TABLE ROWS EXCEEDS MAX. (5000); LAST ENTRY VOID +++";
// "+++MAXIMUM NUMBER OF CONTOURS  300 EXCEEDED+++".
std::string tooManyPolygons();

// One list of points: its entries and its length. Empty (null) for a list
// that does not exist.
struct List {
  int* points = nullptr;
  int* length = nullptr;
  int size() const { return length ? *length : 0; }
  int operator[](int i) const { return points[i - 1]; }  // i = 1..size()
};
// The list of a kind: (layer, boundary 1/2) for RRES, MRES, FHEA, MFHE; the
// separating boundary `bound` for LRES (layer not read).
List list(int kind, int layer, int bound);
// The number of points of a kind.
int& kindCount(int kind);
// A table kind (MRES, MFHE) keeps rows.
inline bool hasRows(int kind) { return kind == ATKMRES || kind == ATKMFHE; }
// The rows of a table kind: row count in use, and the point's start and count.
int& rowsInUse(int kind);

// Why a point cannot be appended to aquitard polygon apoly (the message), or
// nullptr. rows: the number of rows a table point brings.
const char* refusal(int kind, int layer, int bound, int apoly, const dcomplex& z, int rows);
// Appends a point that refusal() accepted. A table point's rows are the
// `rows` rows of its table from rowStart + 1 on. label: 16 characters.
void append(int kind, int layer, int bound, int apoly, const dcomplex& z, double delta, double value, int rowStart,
            int rows, const char* label);
// Opens an aquitard polygon; false (with the message) when there are 300.
bool openPolygon(int layer, int polygon);

// Fits every list holding a point numbered `start` or
// higher, on the matrix work array `grid` (maxEq equations at most) and a
// row buffer of maxEq + 1 entries. error: 1 when a list stopped at the
// equation limit.
void fitAll(double* grid, int maxEq, double* row, int start, int& error);
void fitList(int kind, int layer, int bound, int maxEq, double* grid, double* row, int start, int& error);

// The value of a list at z: 0 without data.
double value(int kind, int layer, int bound, const dcomplex& z);
// The datum of point p for the fit (the row curves at the current head for
// the table kinds).
double datum(int p);

}  // namespace at

}  // namespace nuvek
