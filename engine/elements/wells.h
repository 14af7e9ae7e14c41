// Wells: the point elements of the engine.
//
// A well sits at a point of one layer with a radius and is one of four
// kinds: a well of given discharge, a well of given head (the solution finds
// its discharge), a transient well (a given discharge switched on at a
// starting time, with the Theis drawdown of a specific yield), and a
// multi-aquifer well screened in m consecutive layers, whose given total
// discharge the solution divides over its layers.
//
// The table. Wells occupy consecutive slots 1 to N (at most WLMAXSLOTS over
// all layers). A multi-aquifer well of m layers takes m consecutive slots,
// its sections: section k (1..m) belongs to layer L + k - 1, L its top layer,
// and its first slot is the top slot. Slots are only appended; nothing
// removes a single well.
//
// Numbering. The tables are 0-based: slot i is entry [i - 1], layer L entry
// [L - 1], list entry j (1-based) entry [j - 1]. List entries hold 1-based
// slot numbers. The near counts are indexed by layer 0..6 (entry 0 the
// running total of the slot's list) and by slot b as [b - 1].
//
// Complex potential Omega = Phi + i Psi, complex discharge W = Qx - i Qy =
// -dOmega/dz; a positive discharge extracts water.
//
// Arguments are passed by reference; logicals are -1 (true) and 0 (false).
#pragma once

#include <complex>

#include "engine/command/common.h"

namespace nuvek {

using dcomplex = std::complex<double>;
using scomplex = std::complex<float>;

// ---------------------------------------------------------------------------
// Limits and kinds
// ---------------------------------------------------------------------------

constexpr int WLMAXSLOTS = 1500;  // slots over all layers
constexpr int WLMAXLAY = nv::MAXLAYERS;  // layers
constexpr int WLLABELLEN = 16;    // characters of a label
constexpr int WLBOXNEAR = 10;     // near wells of one box over all layers
constexpr int WLMAXBOX = 101;     // boxes with a near list
// Slots of the near counts: the boxes and the window slot after the last box.
constexpr int WLNEARSLOTS = WLMAXBOX + 1;
constexpr int WLMAXTERMS = 50;    // series terms of a superblock slot

// Kinds of WLREADWELL and WLADDWELL.
constexpr int WLKGIVEN = 1;      // given discharge
constexpr int WLKHEAD = 2;       // given head
constexpr int WLKTRANS = 3;      // transient
constexpr int WLKTRANSLAST = 4;  // transient at the position of the last well line
constexpr int WLKMULTI = 5;      // multi-aquifer

// Exponential integral E1 (Abramowitz and Stegun 5.1.53 for 0 < u <= 1:
// a0 + a1 u + ... + a5 u^5 - ln u; 5.1.56 for u > 1:
// u e^u E1(u) = (u^2 + p1 u + p2) / (u^2 + q1 u + q2)).
constexpr double WLE1A[6] = {-0.57721566, 0.99999193, -0.24991055, 0.05519968, -0.00976004, 0.00107857};
constexpr double WLE1P1 = 2.334733;
constexpr double WLE1P2 = 0.250621;
constexpr double WLE1Q1 = 3.330657;
constexpr double WLE1Q2 = 1.681534;
// Beyond this argument E1 and the transient discharge are taken as 0.
constexpr double WLE1UMAX = 50.0;

// ---------------------------------------------------------------------------
// The well table
// ---------------------------------------------------------------------------

struct WlTable {
  // Scalars
  float UNIT = static_cast<float>(1.0 / (2.0 * 3.14159265358979323846));        // 1/(2 pi) in single precision
  int N = 0;               // slots in use
  float FACTOR = 1.0f;     // discharge factor F: multiplies every discharge entered
  float DEFRADIUS = 0.3f;  // radius of a given well entered without one (0.3)
  double DEFSYIELD = 0.0;  // specific yield of a transient well entered without one
  float SBFAR = 400.0f;    // near-zone factor of the superblock proximity test
  float SBBASE = 400.0f;   // base of the SBFA command
  float SBFAREAD = 0.0f;   // value last read by SBFA (0 at program start)
  int NSECTIONS = 0;       // multi-aquifer sections over all layers
  int DRAW = -1;           // logical: wells are drawn and labelled
  int CURRENT = 0;         // current well shared with the shell
  float CHECKTOL = 0.05f;  // head tolerance of the model checks of the wells (0.05)
  // Written by the well equations: false while the average heads of the
  // multi-aquifer wells come from the reference heads, true once an
  // iteration has produced a solution. Cleared only by WLRESET.
  int SOLVEDHEADS = 0;

  // Per slot
  scomplex Z[WLMAXSLOTS] = {};              // position
  float RADIUS[WLMAXSLOTS] = {};            // radius
  int LAYER[WLMAXSLOTS] = {};               // layer of the slot (of the section)
  float Q[WLMAXSLOTS] = {};                 // discharge: given, transient, or solved
  float HEAD[WLMAXSLOTS] = {};              // head of a head well; starting time of a transient well
  int TOP[WLMAXSLOTS] = {};                 // multi-aquifer: slot of section 1
  int NLAY[WLMAXSLOTS] = {};                // multi-aquifer: number of layers m
  float QTOT[WLMAXSLOTS] = {};              // multi-aquifer: total discharge F x Q, in every section
  float HAVG[WLMAXSLOTS] = {};              // multi-aquifer: average head (well equations)
  float TRANS[WLMAXSLOTS] = {};             // multi-aquifer: transmissivity at the average head
  double STORCOEF[WLMAXSLOTS] = {};         // transient: S / (4 k H)
  double SYIELD[WLMAXSLOTS] = {};           // transient: specific yield S
  char LABEL[WLMAXSLOTS][WLLABELLEN] = {};  // label, blank when none (top slot)

  // Per layer, the slot numbers in order of entry.
  int NGIVEN[WLMAXLAY] = {}, GIVEN[WLMAXLAY][WLMAXSLOTS] = {};   // given discharge
  int NHEADW[WLMAXLAY] = {}, HEADW[WLMAXLAY][WLMAXSLOTS] = {};   // given head
  int NTRANS[WLMAXLAY] = {}, TRANSW[WLMAXLAY][WLMAXSLOTS] = {};  // transient
  int NMULTI[WLMAXLAY] = {}, MULTI[WLMAXLAY][WLMAXSLOTS] = {};   // top slots of wells whose top layer it is
  int NSECT[WLMAXLAY] = {}, SECT[WLMAXLAY][WLMAXSLOTS] = {};     // every section lying in the layer

  // Superblock near lists: the wells evaluated exactly for points of a box
  // (layer 1 first, then layer 2, ...), and for points in no box.
  int BOXLIST[WLMAXBOX][WLBOXNEAR] = {};
  int WINLIST[WLMAXSLOTS] = {};
  // [layer 0..6][slot - 1]; layer 0: the running total of the slot's list.
  // After an overflow of a box's list the counts include the refused well;
  // the box-mode sums never read past the WLBOXNEAR entries of the list.
  int NEAR[WLMAXLAY + 1][WLNEARSLOTS] = {};
};

extern WlTable WLTABLE;

// ---------------------------------------------------------------------------
// Table and WELL command
// ---------------------------------------------------------------------------

// The command loop of the main menu's WELL command; returns on RETU.
void WELL();
// Reads one well from the current command line from word `word` on
// (advanced while reading) and adds it: layer the (top) layer, layers the
// number of layers (1 but for multi-aquifer wells), kind 1..5 (WLK...).
void WLREADWELL(int& layer, int& layers, int& kind, int& word);
// Empties the table and resets the settings.
void WLRESET();
// Empties the table, keeping F, the near-zone settings and the current well.
void WLCLEAR();
int WLMAXWELLS();

// ---------------------------------------------------------------------------
// Influence functions
// ---------------------------------------------------------------------------

// Potential of well slot i for unit discharge: (1/2pi) ln(d/rw); 0 when
// rw >= |d|.
void WLOMEGAUNIT(scomplex& result, const scomplex& z, const int& i);
// Discharge of a well at zw with radius rw for unit discharge:
// -(1/2pi)/d; 0 when rw > |d|.
void WLDISCHUNIT(scomplex& result, const scomplex& z, const scomplex& zw, const float& rw);
// Sums of one layer: given (given and transient wells) and solved (head
// wells and multi-aquifer sections).
void WLOMEGAGIVEN(scomplex& omega, const int& layer, const scomplex& z);
void WLOMEGASOLVED(scomplex& omega, const int& layer, const scomplex& z);
void WLDISCHGIVEN(scomplex& w, const int& layer, const scomplex& z);
void WLDISCHSOLVED(scomplex& w, const int& layer, const scomplex& z);
// S dPhi/dt summed over the transient wells of the layer at time t.
double WLDPHIDT(const int& layer, const dcomplex& z, const double& t);
// The exponential integral E1 as the transient wells take it (u >= 0).
namespace wells {
double e1(const double& u);
// The refusal of a well's radius, or null when a well may have it: a radius
// of 0 makes the unit potential the log of 0 and a head well's equation
// singular; a negative one is meaningless. The shell's dialogs refuse with it.
const char* radiusRefusal(float radius);
// The refusal of a well's value, or null when a well may have it: the
// table keeps a discharge (of a given, transient or multi-aquifer well, kind
// WLK...) times the factor F it holds, and a head (kind WLKHEAD) or a
// starting time, in single precision; beyond its range every potential of
// the model would be infinite. The shell's well setters refuse with it.
const char* valueRefusal(int kind, double value);
// The discharge factor F that FACT set, which multiplies every discharge
// entered from now on.
float factor();
// Puts F (not 0) as FACT does: under a new F the shell reads the wells back
// before it sends them again.
void putFactor(float f);
}  // namespace wells

// Superblock mode: the wells on the near list of a slot (a box, or the
// window slot after the last box), each as a steady well of its discharge.
void WLOMEGABOX(scomplex& omega, const int& box, const int& layer, const scomplex& z);
void WLDISCHBOX(scomplex& w, const int& box, const int& layer, const scomplex& z);
// The real parts (Phi) of WLOMEGAUNIT, WLOMEGAGIVEN, WLOMEGASOLVED and
// WLOMEGABOX computed alone, without the stream function. phiUnit is bit for
// bit the real part of WLOMEGAUNIT; the sums form each steady well's term in
// double precision and round the sum once to single precision, so they are
// more accurate than the real parts of the complex sums.
namespace wells {
float phiUnit(const scomplex& z, const int& i);
float phiGiven(const int& layer, const scomplex& z);
float phiSolved(const int& layer, const scomplex& z);
float phiBox(const int& box, const int& layer, const scomplex& z);
// Forgets the well constants of these sums: a flag, cheap enough for every
// well entered.
void forgetPhiCache();
// Forgets them and brings the table back to its program-start contents, as
// a reset of the model must (aq::resetCaches calls it).
void clearPhiCache();
}  // namespace wells

// Boxing of the wells of a layer for one slot: fills the near list and adds
// the far wells' series (N terms) into coef. work receives one well's series
// (N complex values). error becomes -1 when a box's near list overflows.
void WLSBOXES(const int& layer, const int& box, const scomplex& zc, const float& R, const float& Rw, const int& N,
              dcomplex* work, dcomplex* coef, int& error);

// ---------------------------------------------------------------------------
// Services for the shell, drawing and labels
// ---------------------------------------------------------------------------

// Adds a well: kind 1 given (value = Q), 2 head (value = head), 5
// multi-aquifer over `layers` layers (value = total Q). label: 16 character
// codes, "[text]" as in a command line.
void WLADDWELL(int& layer, int& layers, int& kind, dcomplex& position, double& radius, double& value,
               const EInt* label);
void WLADDTWELL(int& layer, dcomplex& position, double& radius, double& q, double& t0, double& s,
                const EInt* label);
// Well n of a kind over all layers (1 to the kind's count): its layer, n
// replaced by the number within the layer, values, label (16 codes, length
// 16). An n outside 1..count answers layer 0, zero values and a blank label.
void WLGETGIVEN(int& layer, int& n, dcomplex& position, double& radius, double& q, EInt* label, int& length);
void WLGETHEAD(int& layer, int& n, dcomplex& position, double& radius, double& head, EInt* label, int& length);
void WLGETTRANS(int& layer, int& n, dcomplex& position, double& radius, double& q, double& t0, double& s,
                EInt* label, int& length);
void WLGETMULTI(int& layer, int& layers, int& n, dcomplex& position, double& radius, double& q, EInt* label,
                int& length);
// Counts of a kind over layers 1 to 6 (a multi-aquifer well counts once).
int WLNGIVEN();
int WLNHEAD();
int WLNTRANS();
int WLNMULTI();
int WLGETCUR();
void WLSETCUR(int& value);
// Markers at the wells of the layer.
void WLDRAW(int& layer);
// Label records of the wells of the layer on a formatted unit.
void WLLABELS(int& layer, int& unit);

// The module's record of the solution file inside an open buffered stream
// (direction 41 writes, 73 reads); a refused count sets the status.
void RSWELLIO(int& direction, int& unit, int& status);
// The wells' strokes of the layout file: every well of every layer.
void WLLAYOUTIO(int& direction, int& unit, int& status);

}  // namespace nuvek
