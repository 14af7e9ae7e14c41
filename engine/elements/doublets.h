// Doublet elements: entered by hand and lining the zone boundaries, so that
// the head is continuous across a change of conductivity. The table, the
// DOUBLET command, the expansions and the field contributions; the
// equations live with the solver and the check listings with the check
// module, and both are declared here.
//
// A doublet from z1 to z2 carries a jump of the discharge potential
// lambda(X) = sum_j a_j T_(j-1)(X), X the local coordinate (-1 at z1, +1 at
// z2); its complex potential is F(Z)/(2 pi i), F(Z) = int lambda(t)/(t - Z)
// dt. Side 1 is left of z1 -> z2 (where Re Omega = lambda/2 on the element),
// side 2 the right.
//
// Numbering. Doublets are numbered 1..count in the order they were added;
// doublet n is entry [n - 1].
//
// Arguments are passed by reference; logicals are -1 (true) and 0 (false).
#pragma once

#include <complex>

#include "engine/command/common.h"
#include "engine/command/start.h"

namespace nuvek {

struct SvTables;

// ---------------------------------------------------------------------------
// Limits and the table
// ---------------------------------------------------------------------------

constexpr int DBMAX = 3000;     // doublets
constexpr int DBORDERMAX = 6;   // Chebyshev terms of one doublet
constexpr int DBCTRLMAX = 24;   // control points of one doublet
constexpr int DBFARMAX = 200;   // far-field coefficients of one doublet
constexpr int DBOVERDEF = 4;    // default overspecification

struct DbTable {
  int COUNT = 0;
  int NLAYER[nv::MAXLAYERS] = {};   // doublets per layer
  dcomplex Z1[DBMAX] = {};
  dcomplex Z2[DBMAX] = {};
  double LENGTH[DBMAX] = {};
  int ORDER[DBMAX] = {};
  int OVER[DBMAX] = {};
  int LAYER[DBMAX] = {};
  int NCTRL[DBMAX] = {};
  double COEF[DBMAX][DBORDERMAX] = {};    // Chebyshev coefficients a1..a6 (solved)
  double POWER[DBMAX][DBORDERMAX] = {};   // strength as a power series in X (derived)
  double INTEG[DBMAX][DBORDERMAX - 1] = {};  // polynomial part of the integral (derived)
  double FAR[DBMAX][DBFARMAX] = {};       // far-field series (derived)
  // Parameters of the expansions.
  double TOL = 1.0e-6;   // end-point tolerance of the logarithm
  double RFAR = 1.5;     // dimensionless distance of the far field
  int NTERM = 200;       // far-field terms at that distance
  int MINTERM = 5;       // far-field terms far away
  int MARKER = 0;        // change marker read by the shell
  // Prepared for the next solve: control points and the aquifer data of the
  // two sides (k1, H1, b1, k2, H2, b2, C1, C1 - C2).
  dcomplex CTRL[DBMAX][DBCTRLMAX] = {};
  double SIDE[DBMAX][8] = {};
};

extern DbTable DBTABLE;

// Parameters of the DOUBLET command's entry, kept across calls; no reset
// touches them.
struct DbEntry {
  int ORDER = 6;
  int OVERSPEC = 4;
  int CONTROL = 24;
  int LASTCONT = 24;
  int LASTOVER = 4;
  int ORDEGIVEN = 0;  // logical
  int OVERGIVEN = 0;
  int CONTGIVEN = 0;
};

extern DbEntry DBENTRY;

// Per control point of the last phase 1 of the solver (row order): the
// side-1 potential, transmissivity and residual; per doublet its first and
// last row; the rows of the family; the error of the last point of the
// convergence test.
struct DbEquations {
  double PHI1[DBMAX * DBCTRLMAX] = {};
  double T1[DBMAX * DBCTRLMAX] = {};
  double RES[DBMAX * DBCTRLMAX] = {};
  int FIRSTROW[DBMAX] = {};
  int LASTROW[DBMAX] = {};
  int FAMFIRST = 0;
  int FAMLAST = 0;
  double LASTERROR = 0.0;
};

extern DbEquations DBEQ;

// ---------------------------------------------------------------------------
// Table and DOUBLET command
// ---------------------------------------------------------------------------

// The DOUBLET command.
void DOUBLET();
// Appends one doublet element along the segment a-b (the polygon store lines
// zone polygons with doublets through it); a duplicate or a segment of no
// length is not added.
void DBADDSEG(const std::complex<double>& a, const std::complex<double>& b, const int& layer, const int& order,
              const int& factor, const int& product);
// True when a doublet has a and b as end points, in either order.
int DBDUPLICATE(const dcomplex& a, const dcomplex& b);
// Doublets with an end point at p: +n for z1, -n for z2; k listed.
void DBATPOINT(const dcomplex& p, int* list, int& k);
void DBCLEARCOEF(const int& n);
void DBRESET();
void DBCLEAR();
void DBBYLAYER();
void DBZERO();
// Unknowns of the doublets.
int DBNEQN();
int DBCOUNT();
void DBSETLAYER(int& value);
int DBGETLAYER();
// Appends a doublet for the shell (no limit or duplicate test beyond the
// table's size).
void DBADDELEM(const int& layer, const dcomplex& z1, const dcomplex& z2, const int& order, const int& over);
void DBGETELEM(const int& n, int& layer, dcomplex& z1, dcomplex& z2, int& order, int& over);
int DBMAXORDER();
int DBMAXELEM();
int DBMAXOVER();
void DBDRAW(int& layer);
void DBLABELS(int& layer, int& unit);
// Superblock hooks: doublets are not boxed.
void DBSBFAR();
void DBSBOXES();

// ---------------------------------------------------------------------------
// Expansions and field contributions
// ---------------------------------------------------------------------------

// Complex potential and discharge of the doublets in a layer at a point, and
// of the near list of superblock box `box` (zero: doublets are left out
// while boxes are on).
void DBOMEGA(std::complex<double>& omega, const int& layer, const std::complex<double>& z);
void DBDISCH(std::complex<double>& w, const int& layer, const std::complex<double>& z);
void DBDISCHS(std::complex<float>& w, const int& layer, const std::complex<float>& z);
void DBOMEGABOX(std::complex<float>& omega, const int& box, const int& layer, const std::complex<float>& z);
void DBDISCHBOX(std::complex<float>& w, const int& box, const int& layer, const std::complex<float>& z);
// One doublet with its derived series; the potential also term by term.
void DBELEMOMEGA(dcomplex& result, const int& n, const dcomplex& z);
void DBELEMDISCH(dcomplex& result, const int& n, const dcomplex& z);
void DBELEMOMEGAT(dcomplex& result, const int& n, const dcomplex& z);
// Term j of doublet n with unit coefficient.
void DBOMEGATERM(dcomplex& result, const int& n, const int& j, const dcomplex& z);
void DBDISCHTERM(dcomplex& result, const int& n, const int& j, const dcomplex& z);
// Re T_(j-1)(Z) at the point.
double DBBASIS(const int& n, const int& j, const dcomplex& z);
// The strength at the point, (lambda, 0).
dcomplex DBJUMP(const int& n, const dcomplex& z);
// Far-field terms for a local coordinate.
int DBFARTERMS(const dcomplex& Z);
// The mean potential at a point of doublet n without its own jump, from all
// elements and from the elements of given strength only.
double DBOMEGAAT(const int& layer, const int& n, const dcomplex& z);
double DBKNOWN(const int& layer, const int& n, const dcomplex& z);
// Prepares the doublets for solving: the aquifer data of their sides, the
// Chebyshev tables and the control points.
void DBSETUP();
// Derives the series of every doublet from its coefficients; db::coefficientsOf of
// one doublet.
void DBCOEFS();
namespace db {
void coefficientsOf(const int& n);

// The control points of doublet n: X = -cos((2k - 1) pi/(2M)), k = 1..M,
// from the z1 end to the z2 end.
void controlPoints(int n);
// The aquifer data of the two sides of doublet n (the zone on each side, or
// the aquifer just beside its middle) and its control points.
void prepare(int n);
}  // namespace db

// ---------------------------------------------------------------------------
// Equations (engine/solver)
// ---------------------------------------------------------------------------

// The four solver phases and the convergence test (engine/solver/solver.h).
void DBEQCTRL(const int& first, const int& last, int& n, SvTables& t);
void DBEQKNOWN(const int& nlayers, int& n, SvTables& t);
void DBEQROW(const int& nlayers, const int& r, int& col, SvTables& t);
void DBEQSTR(const int& nlayers, const double* sol, int& col);
void DBEQCONV(int& converged, const double& accuracy);

// ---------------------------------------------------------------------------
// Check (engine/check)
// ---------------------------------------------------------------------------

// State of CHECK DOUB, kept from one entry to the next.
struct DbCheckState {
  int LAYER = 1;      // check layer: the number of layers at each entry
  int START = 0;      // range, counted among the layer's doublets
  int END = 0;
  int RANGESET = 0;   // logical
  int NEEDRANGE = 0;  // logical: the last listing needed a range
  int TESTNR = 0;     // entry number of the last TEST
  double TESTVALUE = 0.0;
  // Restriction record of the control listing (selector 2).
  int BFLAG = 0, BLAYER = 1, BSTART = 0, BEND = 0;
};

extern DbCheckState DBCHECKSTATE;

// CHECK DOUB, the summary and the control listing (selector 0: every layer
// and element; 2: the check loop's range).
void DBCHECK();
void DBSUMM();
void DBCNTRL(int& selector);

// The module's record of the solution file inside an open buffered stream
// (direction 41 writes, 73 reads); a refused count sets the status.
void RSDOUBLETIO(int& direction, int& unit, int& status);

}  // namespace nuvek
