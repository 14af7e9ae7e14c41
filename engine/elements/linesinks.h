// Line-sinks: rivers and drains along straight segments with a given
// strength, a given head, a bed resistance or two resistances. The table, the
// LINE-SINK command, the influence functions, the superblock boxing and the
// services for the shell; the equations live with the solver and the check
// listings with the check module, and both are declared here.
//
// Numbering. Line-sinks are numbered 1..count over all layers and kinds in
// the order of entry; line-sink n is entry [n - 1]. The kind lists hold
// 1-based numbers; kind k (1..4) of layer L is LIST[k - 1][L - 1].
//
// Complex potential Omega = Phi + i Psi, complex discharge W = Qx - i Qy =
// -dOmega/dz; a positive strength extracts water.
//
// Arguments are passed by reference; logicals are -1 (true) and 0 (false).
#pragma once

#include <complex>

#include "engine/command/common.h"

namespace nuvek {

struct SvTables;

// ---------------------------------------------------------------------------
// Limits, kinds and the table
// ---------------------------------------------------------------------------

constexpr int LSMAX = 1500;     // line-sinks over all layers
constexpr int LSMAXLAY = nv::MAXLAYERS;  // layers
constexpr int LSNKIND = 4;      // kinds
constexpr int LSLABELLEN = 16;  // characters of a label
constexpr int LSBOXNEAR = 10;   // near line-sinks of one box over all layers
constexpr int LSMAXBOX = 101;   // slots with a near list (boxes and the window slot)

constexpr int LSKGIVEN = 1;  // given strength
constexpr int LSKHEAD = 2;   // given head
constexpr int LSKRESI = 3;   // bed resistance
constexpr int LSKMRES = 4;   // two resistances with a separating head

struct LsTable {
  float FACTOR = 0.15915494f;  // 1/(2 pi)
  int COUNT = 0;
  int NLIST[LSNKIND][LSMAXLAY] = {};           // length of each kind list
  int LIST[LSNKIND][LSMAXLAY][LSMAX] = {};     // numbers in order of entry
  std::complex<float> Z1[LSMAX] = {};
  std::complex<float> Z2[LSMAX] = {};
  std::complex<float> ZC[LSMAX] = {};          // midpoint, the control point
  float SIGMA[LSMAX] = {};                     // strength: given, or solved
  float C1[LSMAX] = {};                        // resistance (kind 3), resistance 1 (kind 4)
  float C2[LSMAX] = {};                        // resistance 2 (kind 4)
  float HSEP[LSMAX] = {};                      // separating head (kind 4)
  float HSTAR[LSMAX] = {};                     // given head or water level (kinds 2..4)
  float HS[LSMAX] = {};                        // reference head of the linearised resistance
  float WIDTH[LSMAX] = {};                     // width (kinds 3 and 4)
  char LABEL[LSMAX][LSLABELLEN] = {};          // blank when none (blank at start)
  int LAYER[LSMAX] = {};                       // layer (1 at start)
  float LENGTH[LSMAX] = {};                    // |z2 - z1|
  float SBHALF = 1.0f;                         // half the near-zone factor of SBFA
  // Superblock near lists: per slot the line-sinks evaluated exactly, layer
  // 1 first; NEARCOUNT[slot - 1][0] the running total, [l] those of layer l.
  int NEARLIST[LSMAXBOX][LSBOXNEAR] = {};
  int NEARCOUNT[LSMAXBOX][LSMAXLAY + 1] = {};
  int WINLIST[LSMAX] = {};
  // Once the convergence test has run, the resistance coefficients use the
  // head of the current solution; nothing clears it again.
  int ITERATING = 0;
  // The family's first row and first unknown in the current assembly,
  // written by phase 1 for the own-row test of phase 3.
  int FIRSTROW = 0;
  int FIRSTUNKNOWN = 0;
  // Values last read by FCHA and SBFA (the command loop's memory).
  int LASTINT = 0;
  float LASTREAL = 0.0f;
};

extern LsTable LSTABLE;

// ---------------------------------------------------------------------------
// Table and LINE-SINK command
// ---------------------------------------------------------------------------

// The LINE-SINK command.
void LINESINK();
// Reads one line-sink of a kind (1..4) from the current command line (and,
// in the multi-line form, the following lines) and appends it to the layer.
void LSADDLINE(int& layer, int& kind);
void LSDRAW(int& layer);
void LSRESET();
// Number of line-sinks of every layer.
int LSCOUNT();
// Unknowns of the line-sinks (head, resistance and multi-resistance).
int LSNEQN();

// ---------------------------------------------------------------------------
// Influence functions
// ---------------------------------------------------------------------------

// Potential and discharge of one line-sink from z1 to z2 with unit strength.
// The discharge moves a point closer than 1e-5 to z1 by 1e-5 along x (at
// most twice), and the caller's point with it.
void LSOMEGAUNIT(std::complex<float>& omega, const std::complex<float>& z, const std::complex<float>& z1,
                 const std::complex<float>& z2);
void LSDISCHUNIT(std::complex<float>& w, std::complex<float>& z, const std::complex<float>& z1,
                 const std::complex<float>& z2);

// Complex potential and discharge in a layer at a point: line-sinks of given
// strength, of solved strength, and the near list of superblock box `box`.
// The discharge sums work on a copy of the point.
void LSOMEGAGIVEN(std::complex<float>& omega, const int& layer, const std::complex<float>& z);
void LSOMEGASOLVED(std::complex<float>& omega, const int& layer, const std::complex<float>& z);
void LSOMEGABOX(std::complex<float>& omega, const int& box, const int& layer, const std::complex<float>& z);
void LSDISCHGIVEN(std::complex<float>& w, const int& layer, const std::complex<float>& z);
void LSDISCHSOLVED(std::complex<float>& w, const int& layer, const std::complex<float>& z);
void LSDISCHBOX(std::complex<float>& w, const int& box, const int& layer, const std::complex<float>& z);

// The real parts (Phi) of LSOMEGAGIVEN, LSOMEGASOLVED and LSOMEGABOX,
// computed alone for heads and potentials: each term in double precision,
// the sum rounded once to single precision, so more accurate than the real
// part of the complex sums (and not bit for bit the same).
namespace ls {
float phiGiven(const int& layer, const std::complex<float>& z);
float phiSolved(const int& layer, const std::complex<float>& z);
float phiBox(const int& box, const int& layer, const std::complex<float>& z);
// The real parts of LSOMEGAUNIT at z for every solved line-sink of a layer
// (its head, resistance and multi-resistance lists in this order), as those
// sums compute their terms, into out (room for LSMAX + 8 values); returns
// their number.
int phiUnits(int layer, const std::complex<float>& z, double* out);
// Forgets the element constants of these sums, and the potentials at the
// midpoints: a flag, cheap enough for every element entered.
void forgetPhiCache();
// Forgets them and brings the sums' tables back to their program-start
// contents, as a reset of the model must (aq::resetCaches calls it).
void clearPhiCache();
// Forgets the potentials at the midpoints alone: the field changed, the
// line-sinks did not (aq::elementChanged calls it).
void forgetMidpoints();
// The potential at the midpoint of line-sink n (1-based) in a layer, as
// fe::phi gives it, evaluated once while the field, the model time and the
// superblock mode stay as they are: the resistance conditions of a solve
// pass and the convergence test after it read it several times.
double midpointPhi(int layer, int n);
}  // namespace ls

// Boxing of the line-sinks of a layer for one slot: fills the near list and
// adds the far line-sinks' series (N terms) into coef; work receives one
// line-sink's series. error becomes -1 when a box's near list overflows.
void LSSBOXES(const int& layer, const int& box, const std::complex<float>& zc, const float& R, const float& Rw,
              const int& N, std::complex<double>* work, std::complex<double>* coef, int& error);
// Series of one line-sink of unit strength for a slot: the local series in
// powers of (z - zc)/R for a box, the outer series about the window centre
// in powers of Rw/(z - zc) for the window slot (entry 0 the coefficient of
// ln(z - zc), entry 1 the constant). N values.
namespace ls {
void series(const int& window, const std::complex<float>& z1, const std::complex<float>& z2,
              const std::complex<float>& zc, const float& R, const int& N, std::complex<double>* work);
}  // namespace ls

// ---------------------------------------------------------------------------
// Drawing, files and shell services
// ---------------------------------------------------------------------------

// Label records of the layer's line-sinks on a formatted unit.
void LSLABELS(int& layer, int& unit);
// The line-sink section of the model file the shell writes.
void LSWRITEMODEL();
// Appends every line-sink to the tracer's line-element table.
void LSTRFILL(int& nline, float* x1, float* y1, float* x2, float* y2, float* top, int* kind, int* layer,
              float* length, float* angle, float* width, float* porosity);
// Point-to-segment pick: true when z lies within tolerance of the segment
// a-b (beside it, not beyond its ends), with the foot of the perpendicular.
int LSNEARSEG(const std::complex<double>& z, const std::complex<double>& a, const std::complex<double>& b,
              std::complex<double>& nearest, double& distance, const double& tolerance);

// ---------------------------------------------------------------------------
// Equations (engine/solver)
// ---------------------------------------------------------------------------

// The four solver phases and the convergence test (engine/solver/solver.h).
void LSEQCTRL(const int& first, const int& last, int& n, SvTables& t);
void LSEQKNOWN(const int& nlayers, int& n, SvTables& t);
void LSEQROW(const int& nlayers, const int& r, int& col, SvTables& t);
void LSEQSTR(const int& nlayers, const double* sol, int& col);
void LSEQCONV(int& converged, const double& accuracy);
// Resistance coefficient a of line-sink n (kind 3 or 4) in the layer: the
// transmissivity times the resistance of the linearised condition. Mode 2
// moves the reference head to the current head.
float LSRESCOEF(const int& layer, const int& n, const int& kind, const int& mode);

// ---------------------------------------------------------------------------
// Check listings (engine/check)
// ---------------------------------------------------------------------------

// CHECK LINE, the summary and the control listing (selector 0: every layer
// and element; 2: the check loop's range).
void LSCHECK();
void LSSUMM();
void LSCNTRL(int& selector);
// Moves an end point of the line-sinks of the active layer within tolerance
// of zfrom to zto, and shows or changes their strength or head.
void LSMOVE(std::complex<float>& zfrom, std::complex<float>& zto, float& tolerance, int& notfound, int& change,
            float& value);

// The module's record of the solution file inside an open buffered stream
// (direction 41 writes, 73 reads); a refused count sets the status.
void RSLINESINKIO(int& direction, int& unit, int& status);
// The line-sinks' strokes of the layout file for the layer.
void LSLAYOUTIO(int& direction, int& unit, int& status, const int& layer);

}  // namespace nuvek
