// Aquitards: data points of the confining beds (resistivities, fixed heads
// and head-dependent tables) inside aquitard polygons, and the surfaces
// fitted through them. The routines other modules call of the aquitard
// module.
//
// Five kinds of data point, each in lists of its own:
//
//   kind  keyword  value                          lists
//   1     RRES     resistivity                    per layer and boundary (1 upper, 2 lower)
//   2     LRES     resistivity                    per separating boundary 1..5
//   3     MRES     rows (resistivity, sep. head)  per layer and boundary
//   4     FHEA     head                           per layer and boundary
//   5     MFHE     rows (head, sep. head)         per layer and boundary
//
// Points are grouped into aquitard polygons: a point belongs to the aquitard
// polygon opened last before it was entered. Inside each aquitard polygon the
// points of one list are fitted by f(z) = C + sum a_i |z - z_i| so that f
// meets every datum of the group; C is the group's own constant, which every
// point of the group carries (ATSPARE). Outside every aquitard polygon
// holding points of a list, and before the first fit, the list's value is 0:
// callers take 0 for "no data".
//
// Point numbers are 1..NATPT in order of entry, aquitard polygons 1..NATPOLY;
// the tables are 0-based (point p is entry [p - 1]).
//
// Arguments are passed by reference; logicals are -1 (true) and 0 (false).
#pragma once

#include <complex>

#include "engine/command/common.h"

namespace nuvek {

// ---------------------------------------------------------------------------
// Limits and kinds
// ---------------------------------------------------------------------------

constexpr int ATMAXPT = 1000;     // data points in all
constexpr int ATMAXPOLYS = 300;   // aquitard polygons
constexpr int ATMAXSIDES = 100;   // sides of an aquitard polygon
constexpr int ATMAXROWS = 5000;   // rows of each row table (MRES, MFHE)
constexpr int ATMAXSHELLROWS = 100;  // rows per point the shell keeps
constexpr int ATMAXLAY = nv::MAXLAYERS;
constexpr int ATMAXIFACE = nv::MAXLAYERS - 1;  // separating boundaries
constexpr int ATLABELLEN = 16;

constexpr int ATKRRES = 1;
constexpr int ATKLRES = 2;
constexpr int ATKMRES = 3;
constexpr int ATKFHEA = 4;
constexpr int ATKMFHE = 5;
constexpr int ATNKIND = 5;

// ---------------------------------------------------------------------------
// The aquitard table
// ---------------------------------------------------------------------------

struct AtData {
  double ATTOL = 1.0e-5;  // tolerance of the point-in-polygon test of the interpolation
  int NATPT = 0;          // data points
  int NATRR = 0, NATMR = 0, NATMH = 0, NATLR = 0, NATFH = 0;  // points per kind
  int NATPOLY = 0;        // aquitard polygons
  // Point numbers of each list in order of entry, and the list lengths:
  // [layer - 1][boundary - 1][i] for RRES, MRES, MFHE and FHEA, [iface - 1][i]
  // for LRES.
  int ATLISTRR[ATMAXLAY][2][ATMAXPT] = {};
  int NLISTRR[ATMAXLAY][2] = {};
  int ATLISTLR[ATMAXIFACE][ATMAXPT] = {};
  int NLISTLR[ATMAXIFACE] = {};
  int ATLISTMR[ATMAXLAY][2][ATMAXPT] = {};
  int NLISTMR[ATMAXLAY][2] = {};
  int ATLISTMH[ATMAXLAY][2][ATMAXPT] = {};
  int NLISTMH[ATMAXLAY][2] = {};
  int ATLISTFH[ATMAXLAY][2][ATMAXPT] = {};
  int NLISTFH[ATMAXLAY][2] = {};
  // Per aquitard polygon.
  int ATPOLYNR[ATMAXPOLYS] = {};   // polygon-store number
  int ATPOLYLAY[ATMAXPOLYS] = {};  // layer current when it was opened
  // Per point.
  int ATPOLY[ATMAXPT] = {};   // aquitard polygon
  int ATLAYER[ATMAXPT] = {};  // layer
  int ATKIND[ATMAXPT] = {};   // ATK...
  int ATBOUND[ATMAXPT] = {};  // boundary 1 upper, 2 lower; LRES: the separating boundary
  // The points of each aquitard polygon as of the last fit: [polygon - 1][i].
  int ATMEMB[ATMAXPOLYS][ATMAXPT] = {};
  int NATMEMB[ATMAXPOLYS] = {};
  scomplex ATZS[ATMAXPT] = {};  // position rounded to single precision (drawing)
  dcomplex ATZD[ATMAXPT] = {};  // position
  double ATRES[ATMAXPT] = {};   // RRES and LRES value
  // The fitted constant of the point's group (its list within its aquitard
  // polygon); every point of a group holds the same value.
  double ATSPARE[ATMAXPT] = {};
  double ATFHEAD[ATMAXPT] = {};    // FHEA value
  double ATCOEF[ATMAXPT] = {};     // fitted basis coefficient
  double ATCONST[ATMAXPOLYS] = {};  // constant of the group fitted last in the polygon
  double ATDELTA[ATMAXPT] = {};    // DELT value when the point was entered
  char ATLABEL[ATMAXPT][ATLABELLEN] = {};
  // Settings of the aquitard check: the control listing's selection (layer,
  // face or separating boundary, kind, first, last) and OUTS.
  int ATCHKSET[5] = {1, 1, 2, 1, 1};
  int ATCHKOUTS = 0;
  int ATLKUP = 0;  // LRES points of the current layer go to the separating boundary above it
  int ATTOP = -1;  // RRES, FHEA, MRES, MFHE points go to the upper boundary
  // Row tables: the rows of MRES point p are ATMRSTART[p-1]+1 .. +ATMRNROW[p-1].
  double ATMRVAL[ATMAXROWS] = {};
  int NATMRROW = 0;
  int ATMRNROW[ATMAXPT] = {};
  int ATMRSTART[ATMAXPT] = {};
  double ATMHVAL[ATMAXROWS] = {};
  int NATMHROW = 0;
  int ATMHNROW[ATMAXPT] = {};
  int ATMHSTART[ATMAXPT] = {};
  double ATMRSEP[ATMAXROWS] = {};
  double ATMHSEP[ATMAXROWS] = {};
};

extern AtData ATDATA;

// Module state outside the table.
struct AtState {
  // Drawing switches [boundary - 1][kind - 1], kinds in the order RRES, LRES,
  // MRES, FHEA, MFHE; no reset touches them.
  int ATDRAWSW[2][ATNKIND] = {};
  double ATMQC = 0.0;   // constant c of the basis sqrt(|z - zi|^2 + c)
  int ATCURITEM = 0;    // current item of the shell
  float ATDELT = 0.0f;  // DELT of the AQUITARD command
  int ATSUPP = 0;       // SUPP: no fit when the AQUITARD command returns
  int ATERROR = 0;      // error flag of the fits of ATSOLVWRAP
  // The batches of ATPUTPOINT: first point number and polygon count at the
  // start of the batch, the polygon number last seen, and whether its
  // aquitard polygon was refused.
  int PUTSTART = 1;
  int PUTPOLYS = 0;
  int PUTLASTPOLY = 0;
  int PUTREFUSED = 0;
  // A batch was begun since the last ATRESET: its points may still be taken
  // back.
  int PUTHELD = 0;
};

extern AtState ATSTATE;

// The check's range and top flag, kept for the life of the program.
struct AtCheck {
  int LAYER = 1;  // the loop layer: the active layer at each entry
  int TOP = 0;    // logical: the check works on the upper boundary
  int KIND = 1;   // range: kind (order RRES LRES MRES FHEA MFHE)
  int FIRST = 1;
  int LAST = 1;
  int RANGESET = 0;
  int NEEDRANGE = 0;  // STRE or POLY without a range: reported at the next pass
  int ALLPOINTS = 0;  // the control listing's all-points flag
};

extern AtCheck ATCHECKSTATE;

// Work vectors of the fits that are not the callers' (the dense solver's
// integer vectors and its solution vector), one entry per equation.
struct AtWork {
  int PERM[ATMAXPT + 2] = {};
  int PINV[ATMAXPT + 2] = {};
  double X[ATMAXPT + 2] = {};
};

extern AtWork ATWORK;

// ---------------------------------------------------------------------------
// The AQUITARD command
// ---------------------------------------------------------------------------

// The AQUITARD command (main-menu keyword ATAR) on the main menu's work
// arrays; returns on RETU or SOLV.
void AQUITARD(double* grid, int& neq, double* vec, int& nvec);
// Reads one data point of the kind from the current command line; for MRES
// and MFHE then reads its rows.
void ATPOINTINPUT(int& kind, int& layer, int& boundary, int& iface, float& delta);

// ---------------------------------------------------------------------------
// Reset, shell services
// ---------------------------------------------------------------------------

void ATRESET();
// ATRESET keeping the tolerance, LKUP, TOP/BOTT and the current item.
void ATCLEAR();
void ATSETCUR(int& value);
int ATGETCUR();
int ATNOPOLY();  // logical: no aquitard polygon
int ATNRRES();
int ATNLRES();
int ATNFHEA();
int ATNMRES();
int ATNMFHE();
int ATMRESNTAB(int& n);
int ATMFHENTAB(int& n);
int ATMAXPTS();
int ATMAXPOLY();
int ATMAXTAB();
// Opens an aquitard polygon on polygon-store polygon `polygon`; returns the
// number of aquitard polygons (unchanged when refused).
int ATADDPOLY(int& layer, int& polygon);
// Appends a point (kind 1..5; iface for LRES, boundary 1/2 otherwise) to
// aquitard polygon `apoly`; the rows of MRES and MFHE in col1 and col2;
// label: 16 character codes. Refused with a message when a limit is reached,
// a number is out of range, a table point has no rows, or the point
// coincides with an earlier one of its list and polygon.
void ATADDPOINT(int& kind, int& layer, int& boundary, int& iface, int& apoly, dcomplex& z, double& delta,
                double& value, const double* col1, const double* col2, int& rows, const EInt* label);
// The n-th point of the kind (lists in the order layer 1 upper, layer 1
// lower, ... layer 6 lower; LRES: separating boundary 1..5); n comes back as
// its position in its list, boundary as 1 (upper) or 0 (lower). An n outside
// 1..count answers layer 0 and leaves the rest alone.
void ATGETPOINT(int& kind, int& layer, int& boundary, int& n, dcomplex& z, double& delta, double& value,
                double* col1, double* col2, int& rows, int& polygon, EInt* label, int& length);
// Resistances of the variable-strength elements: kind 2 RRES on boundary
// 1/2 of the layer, 4 LRES on separating boundary `boundary`; -2 and -4
// take such a point back; solve fits the batch.
void ATPUTPOINT(dcomplex& z, double& value, int& layer, int& boundary, int& polygon, int& kind, int& first,
                int& solve);

// ---------------------------------------------------------------------------
// Fits
// ---------------------------------------------------------------------------

// Fits every list that holds a point numbered `value` or higher, on the
// matrix work array (neq equations at most) and the vector work array.
void ATSOLVWRAP(double* grid, int& neq, double* vec, int& nvec, int& value);
// The fits of the multi-resistance and multi-head data points of a layer
// boundary (1 top, 2 bottom) for the current heads, on the dense solver's
// work arrays (store, known vector, equation row, work vector, pivot
// vector); start: the start number (0: every polygon); status 1 when the
// equation limit stopped the fit.
void ATSOLVMRES(const int& layer, const int& boundary, const int& maxEq, double* grid, double* vec, double* row,
                double* work, int* pivot, int& start, int& status);
void ATSOLVMFHE(const int& layer, const int& boundary, const int& maxEq, double* grid, double* vec, double* row,
                double* work, int* pivot, int& start, int& status);

// ---------------------------------------------------------------------------
// Interpolation
// ---------------------------------------------------------------------------

// The aquitard values at a point of a layer boundary (the upper boundary of
// `layer` when boundary equals layer, else the lower one): resistance
// (RRES), fixed head (FHEA), multi-resistance (MRES), multi-head (MFHE).
// LRES: the bed between layers boundary-1 and boundary. No data: 0. The
// fourth argument is not read.
float ATRRESAT(const int& layer, const int& boundary, const scomplex& z, const float& unused);
double ATRRESATD(const int& layer, const int& boundary, const dcomplex& z, const double& unused);
float ATLRESAT(const int& layer, const int& boundary, const scomplex& z, const float& unused);
double ATLRESATD(const int& layer, const int& boundary, const dcomplex& z, const double& unused);
float ATFHEAAT(const int& layer, const int& boundary, const scomplex& z, const float& unused);
double ATFHEAATD(const int& layer, const int& boundary, const dcomplex& z, const double& unused);
double ATMRESAT(const int& layer, const int& boundary, const dcomplex& z, const double& unused);
double ATMFHEAT(const int& layer, const int& boundary, const dcomplex& z, const double& unused);
// The basis of point i at z, and the basis value of the constant (1).
double ATMQDIST(const dcomplex& z, const int& i);
double ATUNITWT();
// The row curves of MRES and MFHE point p at separating head h.
double ATMRESCURVE(const int& p, const double& h);
double ATMFHECURVE(const int& p, const double& h);

// ---------------------------------------------------------------------------
// Drawing and labels
// ---------------------------------------------------------------------------

void ATDRAW(int& layer);
// Label records of the shown points of the layer on a formatted unit.
void ATLABELS(int& layer, int& unit);

// ---------------------------------------------------------------------------
// CHECK ATAR, the summary and the control listing (mode 0: every point;
// 2: the check loop's selection).
// ---------------------------------------------------------------------------

void ATCHECK();
void ATSUMM();
void ATCNTRL(int& mode);

// The module's record of the solution file inside an open buffered stream
// (direction 41 writes, 73 reads); a refused count sets the status.
void RSAQUITARDIO(int& direction, int& unit, int& status);

namespace at {
// The refusal of a data point at the place of an earlier point of its list
// in its aquitard polygon (the fit's system would be singular).
constexpr const char* kCoincides = "+++DATA POINT COINCIDES WITH AN EARLIER POINT; LAST ENTRY VOID +++";
}  // namespace at

}  // namespace nuvek
