// Double-root elements: thin features (cracks, canals, leaky walls, drains,
// impermeable walls). The table, the DROOT command, the element functions,
// drawing and labels; the equations live with the solver and the check
// listings with the check module, and both are declared here.
//
// Each element from z1 to z2 is written in the plane of
// zeta = R (Z + sqrt(Z - 1) sqrt(Z + 1)), Z the local coordinate, which maps
// the plane outside the segment onto |zeta| > R: the element onto the
// circle, its left side onto the upper half. Its strength is a short series
// in 1/zeta (for a canal with a logarithm as last term) and optionally N
// poles of order m inside the circle, each with its mirror image.
//
// Numbering. Elements are numbered 1..count; element n is entry [n - 1].
// After DRSORT they are ordered by layer and kind, and FIRST[L-1][k-1] is
// the number of the first element of layer L and kind k.
//
// Points and results are complex single precision; each complex division is
// carried out in double precision and rounded.
//
// Arguments are passed by reference; logicals are -1 (true) and 0 (false).
#pragma once

#include <complex>

#include "engine/command/common.h"
#include "engine/command/start.h"

namespace nuvek {

struct SvTables;

// ---------------------------------------------------------------------------
// Limits, kinds and the table
// ---------------------------------------------------------------------------

constexpr int DRMAX = 10;       // elements
constexpr int DRMAXSLOT = 100;  // polynomial slots and pole slots
constexpr int DRMAXPOLY = 9;    // polynomial coefficients of one element
constexpr int DRMAXORDER = 10;  // order of the poles the POLE check accepts
constexpr int DRNKIND = 5;
constexpr int DRLABELLEN = 16;

constexpr int DRKCRACK = 1;
constexpr int DRKCANAL = 2;
constexpr int DRKLEAKY = 3;
constexpr int DRKDRAIN = 4;
constexpr int DRKIMPERM = 5;

struct DrTable {
  float PI = 3.14159265f;
  float TWOPIINV = 0.159154943f;  // 1/(2 pi)
  float TOL = 0.001f;             // relative inset of the end control points of cracks and leaky walls
  float R = 2.0f;                 // radius of the circle of the mapped plane
  int POLEDRAW = 0;               // logical: poles are drawn and labelled
  int COUNT = 0;
  int POLYSTART[DRMAX] = {1};     // first polynomial slot of each element
  int POLESTART[DRMAX] = {1};     // first pole slot of each element
  int KINDCOUNT[nv::MAXLAYERS][DRNKIND] = {};
  int POLYTOTAL = 0;
  int POLETOTAL = 0;
  float TRANSM[DRMAX] = {};
  float HEAD[DRMAX] = {};
  float RESIST[DRMAX] = {};
  float WIDTH[DRMAX] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  float POROSITY[DRMAX] = {0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f, 0.3f};
  std::complex<float> Z1[DRMAX] = {};
  std::complex<float> Z2[DRMAX] = {};
  int NCTRL[DRMAX] = {};   // control points C = unknowns
  int NPOLY[DRMAX] = {};   // polynomial coefficients np
  int NPOLES[DRMAX] = {};  // poles N: 0, or 2 and more
  int ORDER[DRMAX] = {};   // order m of every pole
  float RHO[DRMAX] = {};   // pole radius
  float POLY[DRMAXSLOT] = {};
  std::complex<float> POLE[DRMAXSLOT] = {};
  int KIND[DRMAX] = {};
  int FIRST[nv::MAXLAYERS][DRNKIND] = {};
  char LABEL[DRMAX][DRLABELLEN] = {{NV_BLANK16}, {NV_BLANK16}, {NV_BLANK16}, {NV_BLANK16}, {NV_BLANK16}, {NV_BLANK16}, {NV_BLANK16}, {NV_BLANK16}, {NV_BLANK16}, {NV_BLANK16}};
  int LAYER[DRMAX] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  // The running counters of the store routine.
  int NEXTPOLY = 1;
  int NEXTPOLE = 1;
};

extern DrTable DRTABLE;

// Settings of the DROOT command, kept across calls; no reset touches them.
struct DrSettings {
  float DELTA = 0.5f;  // pole radius of a new element = (1 - DELTA) R
  int CONTROL = 1;     // control points of a new element
  int NPOLES = 0;      // poles of a new element
  int ORDER = 1;       // order of the poles of a new element
};

extern DrSettings DRSET;

// ---------------------------------------------------------------------------
// Table and DROOT command
// ---------------------------------------------------------------------------

// The DROOT command.
void DROOT();
// Stores one element of a kind from the tokenized line; a pole count of 1
// becomes 2, in the caller's setting too.
void DRSTORE(int& layer, int& kind, int& control, int& npoles, int& order, float& delta);
// Sorts the elements by layer and kind and rebuilds the first indices, the
// slot starts and totals; clears the coefficients.
void DRSORT();
void DRRESET();
// Unknowns of the double-roots.
int DRNEQN();

// ---------------------------------------------------------------------------
// Element functions
// ---------------------------------------------------------------------------

// The map zeta(z) of the element from z1 to z2.
void DRZETA(std::complex<float>& zeta, const std::complex<float>& z, const std::complex<float>& z1,
            const std::complex<float>& z2);
// dzeta/dz; flag 0 computes zeta from z into the cache, else the cache is used.
void DRDZETA(std::complex<float>& d, const std::complex<float>& z, const std::complex<float>& z1,
             const std::complex<float>& z2, std::complex<float>& cache, const int& flag);
// Position of pole j of element e in the mapped plane.
void CFDRDL(std::complex<float>& zetap, const int& e, const int& j);
// Potential and discharge of unit polynomial term j of element e.
void DRPOLYPOT(std::complex<float>& result, const int& e, const int& j, const std::complex<float>& z,
               const std::complex<float>& z1, const std::complex<float>& z2, std::complex<float>& cache,
               const int& flag);
void DRPOLYDIS(std::complex<float>& result, const int& e, const int& j, const std::complex<float>& z,
               const std::complex<float>& z1, const std::complex<float>& z2, std::complex<float>& cache,
               const int& flag);
// Potential and discharge of a unit real (part 1) or imaginary (part 2)
// order-j coefficient of a pole at zetap with its image.
void DRPOLEPOT(std::complex<float>& result, const int& part, const int& j, const std::complex<float>& z,
               const std::complex<float>& z1, const std::complex<float>& z2, const std::complex<float>& zetap,
               std::complex<float>& cache, const int& flag);
void DRPOLEDIS(std::complex<float>& result, const int& part, const int& j, const std::complex<float>& z,
               const std::complex<float>& z1, const std::complex<float>& z2, const std::complex<float>& zetap,
               std::complex<float>& cache, const int& flag);
// Potential (mode != 1) or discharge (mode 1) of element e with its
// coefficients.
void DRELEMENT(std::complex<float>& result, const int& mode, const int& e, const std::complex<float>& z);
// The elements of one kind of a layer.
void DROMEGAKIND(std::complex<float>& result, const int& kind, const int& layer, const std::complex<float>& z);
void DRDISCHKIND(std::complex<float>& result, const int& kind, const int& layer, const std::complex<float>& z);
// Complex potential and discharge of the double-roots in a layer at a point.
void DROMEGA(std::complex<float>& omega, const int& layer, const std::complex<float>& z);
void DRDISCH(std::complex<float>& w, const int& layer, const std::complex<float>& z);
// Potential (mode 0) or discharge (mode 1) of unknown k of element e with
// unit value, without the factor -i of leaky and impermeable walls.
void DRINFLU(std::complex<float>& result, const int& mode, const int& e, const int& k, const std::complex<float>& z,
             const std::complex<float>& z1, const std::complex<float>& z2, std::complex<float>& cache,
             const int& flag);
// A point of the mapped plane of element n back in the aquifer.
void DRTOGLOBAL(std::complex<float>& z, const int& n, const std::complex<float>& zeta);
void DRDRAW(int& layer);
// Label records of the layer's elements (and poles when drawn) on a unit.
void DRLABELS(int& layer, int& unit);

namespace dr {
// Unknown k (1..C) of element e: pole 0 for polynomial coefficient j = k;
// otherwise pole p (1..N), order j and part (1 real, 2 imaginary).
void unknown(int e, int k, int& pole, int& j, int& part);
// Calls f(element) for every element of the layers first..last in the
// family's order: layers ascending, kinds 1 to 5, elements by number.
template <class F>
void forEach(int first, int last, F&& f) {
  for (int L = first; L <= last && L <= nv::MAXLAYERS; ++L) {
    if (L < 1) continue;
    for (int kind = 1; kind <= DRNKIND; ++kind) {
      const int start = DRTABLE.FIRST[L - 1][kind - 1];
      const int n = DRTABLE.KINDCOUNT[L - 1][kind - 1];
      for (int e = start; e < start + n; ++e)
        if (e >= 1 && e <= DRTABLE.COUNT && e <= DRMAX) f(e);
    }
  }
}
}  // namespace dr

// ---------------------------------------------------------------------------
// Equations (engine/solver)
// ---------------------------------------------------------------------------

// The four solver phases (engine/solver/solver.h); no convergence test.
void DRPZC(const int& first, const int& last, int& n, SvTables& t);
void DREQKNOWN(const int& nlayers, int& n, SvTables& t);
void DREQROW(const int& nlayers, const int& r, int& col, SvTables& t);
void DREQSTR(const int& nlayers, const double* sol, int& col);

// ---------------------------------------------------------------------------
// Check (engine/check)
// ---------------------------------------------------------------------------

// State of CHECK DROO, kept from one entry to the next.
struct DrCheckState {
  int LAYER = 1;     // check layer: the active layer at each entry
  int KIND = 1;      // kind of the range
  int START = 1;     // first element number of the range
  int END = 1;       // last element number of the range
  int RANGESET = 0;  // logical
  int NEEDRANGE = 0; // logical: the last listing needed a range
  // Restriction record of the control listing (selector 2).
  int BFLAG = 0, BLAYER = 1, BKIND = 1, BSTART = 1, BEND = 1;
};

extern DrCheckState DRCHECKSTATE;

// CHECK DROO, the summary and the control listing (selector 0: every layer
// and element; 2: the check loop's range).
void DRCHECK();
void DRSUMM();
void DRCNTRL(int& selector);

// The module's record of the solution file inside an open buffered stream
// (direction 41 writes, 73 reads); a refused count sets the status.
void RSDROOTIO(int& direction, int& unit, int& status);
// The double-roots' strokes of the layout file.
void DRLAYOUTIO(int& direction, int& unit, int& status);

}  // namespace nuvek
