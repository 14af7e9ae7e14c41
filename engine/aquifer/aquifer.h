// The layered aquifer: layers, zones and data points with the rules that find
// a property at a point, the conversions between head and discharge
// potential, the reference point of each layer, the given flow (uniform
// flow, rain and ponds) with its GIVEN command, the zone constants and
// measured-head surfaces, the zone hierarchy and the stacking of the layers,
// the aquifer's drawing and layout records, and the AQUIFER command.
//
// Numbering. Layers are numbered 1 (top) to 6 downward; separating boundary j
// lies between layers j and j + 1. Zones and data points are numbered from 1
// in order of entry. The tables below are 0-based: layer L is entry [L - 1],
// zone z entry [z - 1], data point p entry [p - 1].
//
// Arguments are passed by reference, inputs as const references. The few
// routines that other modules receive as callbacks (AQBASE, AQBASECB) take
// plain references, because the callback types of those modules do.
//
// Caches. The zone test, the layer-at-an-elevation search and the saturated
// thickness keep their last answer (the saturated thickness per model time).
// aq::resetCaches forgets them all; every routine of this module that changes an
// input of theirs calls it, and so must every other module that changes the
// flow field (the solver after it stores a solution, element edits) or the
// layers and zones (stacking and zone rebuilds). An edit of a well or a
// line-sink calls aq::elementChanged and forgets its own family's constants.
#pragma once

#include <complex>
#include <string>
#include <vector>

#include "engine/command/common.h"

namespace nuvek {

using dcomplex = std::complex<double>;
using scomplex = std::complex<float>;

// ---------------------------------------------------------------------------
// Limits and kinds
// ---------------------------------------------------------------------------

constexpr int AQMAXLAY = nv::MAXLAYERS;  // layers
constexpr int AQMAXBND = 5;      // separating boundaries
constexpr int AQMAXZONE = 300;   // zones
constexpr int AQMAXPT = 4000;    // data points in all, and per list
constexpr int AQMAXSIDE = 5000;  // sides of a zone polygon the AQUIFER command accepts
constexpr int AQNKIND = 4;       // property kinds of data points

// Kinds of data points.
constexpr int AQKPERM = 1;   // hydraulic conductivity
constexpr int AQKTHICK = 2;  // thickness
constexpr int AQKBASE = 3;   // base
constexpr int AQKPORO = 4;   // porosity

// Porosity of a separating boundary where no element gives one: 0.3 held in
// single precision.
constexpr float AQBOUNDPORO = 0.3f;
// Tolerance of the point-in-zone tests at start and after a reset.
constexpr double AQZONETOL = 1.0e-5;

// ---------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------

// Layer values at program start and after a reset.
namespace aq {
constexpr double kDefaultK = 1.0;
constexpr double kDefaultH = 10.0;
constexpr double kDefaultN = 0.3;
constexpr double kDefaultS = 1.0;
constexpr double kDefaultBase[AQMAXLAY] = {0.0, -11.0, -22.0, -33.0, -44.0, -55.0};
}  // namespace aq
static_assert(AQMAXLAY == 6 && AQMAXBND == 5, "the start values of AQLAYERS list every layer");

struct AqLayers {
  int NLAYERS = 1;  // 1..6; raised by the layer checks, lowered only by a reset
  // hydraulic conductivity of each layer
  double K[AQMAXLAY] = {aq::kDefaultK, aq::kDefaultK, aq::kDefaultK, aq::kDefaultK, aq::kDefaultK, aq::kDefaultK};
  // thickness
  double H[AQMAXLAY] = {aq::kDefaultH, aq::kDefaultH, aq::kDefaultH, aq::kDefaultH, aq::kDefaultH, aq::kDefaultH};
  // base elevation; the top is B + H
  double B[AQMAXLAY] = {aq::kDefaultBase[0], aq::kDefaultBase[1], aq::kDefaultBase[2],
                        aq::kDefaultBase[3], aq::kDefaultBase[4], aq::kDefaultBase[5]};
  // porosity
  double N[AQMAXLAY] = {aq::kDefaultN, aq::kDefaultN, aq::kDefaultN, aq::kDefaultN, aq::kDefaultN, aq::kDefaultN};
  // thickness of separating boundary j (between layers j and j + 1)
  double S[AQMAXBND] = {aq::kDefaultS, aq::kDefaultS, aq::kDefaultS, aq::kDefaultS, aq::kDefaultS};
  int INIT[AQMAXLAY] = {};  // logical: the layer's properties have been entered
};
extern AqLayers AQLAYERS;

struct AqZones {
  int NZONES = 0;
  int LAYER[AQMAXZONE] = {};   // layer of the zone
  int POLY[AQMAXZONE] = {};    // polygon of the zone in the polygon store
  int PARENT[AQMAXZONE] = {};  // enclosing zone; 0 none; -1 boundary crosses another zone's
  int LEVEL[AQMAXZONE] = {};   // nesting level, 1 = outermost
  // Derived properties of the zone (built from its data points, its parent
  // and its layer by the zone rebuild); read by the zone rule.
  double K[AQMAXZONE] = {}, H[AQMAXZONE] = {}, B[AQMAXZONE] = {}, N[AQMAXZONE] = {};
  double XREP[AQMAXZONE] = {}, YREP[AQMAXZONE] = {};  // location of the point that last set a value
  double CONST[AQMAXZONE] = {};                       // zone constant of the discharge potential
  int MAXLEVEL = 0;                                   // highest nesting level in use
  // The data points of each zone, rebuilt with the zone values: the points
  // of zone z are PTLIST[PTFIRST[z-1]] .. PTLIST[PTFIRST[z-1] + NPTS[z-1] - 1].
  // Every point belongs to one zone, so one list of AQMAXPT entries holds all.
  int NPTS[AQMAXZONE] = {};
  int PTFIRST[AQMAXZONE] = {};
  int PTLIST[AQMAXPT] = {};
  int NSIDES = 0;          // total number of sides of all zone polygons
  int CONSTON = -1;        // logical: the zone constants are in use (true at start)
  double TOL = AQZONETOL;  // tolerance of the point-in-zone tests
  int CURPOLY = 0;         // the AQUIFER command's current polygon; 0 = global values
  // Polygons chosen with POLY since the zones were last rebuilt (at most 300
  // between two rebuilds); the resets keep it.
  int NPOLYCHOSEN = 0;
  int POLYEVER = 0;  // logical: a polygon has been chosen with POLY during the run
};
extern AqZones AQZONES;

struct AqPoints {
  int NPOINTS = 0;
  int NKIND[AQNKIND] = {};  // points of each kind, all layers
  int KIND[AQMAXPT] = {}, LAYER[AQMAXPT] = {}, ZONE[AQMAXPT] = {};
  double VALUE[AQMAXPT] = {}, X[AQMAXPT] = {}, Y[AQMAXPT] = {};
  char LABEL[AQMAXPT][16] = {};
  // Per layer and kind, the point numbers in order of entry.
  int NLIST[AQMAXLAY][AQNKIND] = {};
  int LIST[AQMAXLAY][AQNKIND][AQMAXPT] = {};
  int CURITEM = -1;  // the shell's current aquifer item; -1 none
  int CURNPTS = 0;   // number of data points when the item was set
};
extern AqPoints AQPOINTS;

// ---------------------------------------------------------------------------
// Layers, zones and property lookup
// ---------------------------------------------------------------------------

int AQNLAYERS();
int AQNBOUNDS();
int AQMAXLAYERS();
// The layer's own values, single precision.
float AQLAYPERM(const int& layer);
float AQLAYTHICK(const int& layer);
float AQLAYBASE(const int& layer);
float AQLAYPORO(const int& layer);

// Zone rule: the innermost zone of the layer containing the point, else the
// layer's own values.
void AQPROPS(const int& layer, const dcomplex& z, double& k, double& H, double& b, double& n);
void AQPROPSS(const int& layer, const scomplex& z, float& b, float& k, float& H, float& n);
// Data-point rule for one kind: the point whose zone polygon is the smallest
// containing the point, else the layer's own value.
float AQPERM(const int& layer, const scomplex& z);
double AQPERMD(const int& layer, const dcomplex& z);
float AQBASE(int& layer, scomplex& z);
float AQBASECB(int& layer, scomplex& z);
double AQBASED(const int& layer, const dcomplex& z);
// Thickness of layer m > 0; 1 for m = -1; for m = -a, a >= 2, of the
// separating boundary above layer a.
float AQTHICK(const int& m, const scomplex& z);
double AQTHICKD(const int& m, const dcomplex& z);
double AQLAYTHICKD(const int& layer, const dcomplex& z);
// Porosity of layer m > 0, or of separating boundary m <= 0.
float AQPOROSITY(const int& m, const scomplex& z);
double AQPOROSITYD(const int& layer, const dcomplex& z);
// Top (H + b) by the zone rule.
float AQTOP(const int& layer, const scomplex& z);
double AQTOPD(const int& layer, const dcomplex& z);
int AQNOVALUE();
int AQNOVALUE2();

// Cached test whether zone `zone` contains the point.
int AQINZONE(const dcomplex& z, const int& zone);
int AQZONEOFPOLY(const int& poly);
int AQNOPOLY();
int AQLAYERINIT(const int& layer);

// Layer and boundary checks. They clamp their argument in place (with a
// message on ERROR) and return it.
int AQCHKLAYER(int& n);    // also raises the number of layers to n
int AQCHKBOUND(int& n);    // raises the number of layers to n + 1 when n is valid
int AQCLAMPLAYER(int& n);  // never changes the number of layers

// Layer holding elevation z at (x, y): the layer, -j inside separating
// boundary j, 0 above the top or below the lowest base.
int AQFINDLAYER(const float& x, const float& y, const float& z);

void AQRESET();
void AQRESETTABLES();
// Forgets the cached zone test, layer search and saturated thicknesses, and
// the element constants and midpoint potentials of the line-sinks' and
// wells' sums.
namespace aq {
void resetCaches();
// Adds the layer below layer when the aquifer ends there (a leaky element
// on its lower boundary needs it). The new layer is placed below the base
// of layer with a separating bed of positive thickness, and its values are
// written to MESSAGES so that the user can change them.
void addLayerBelow(int layer);
// The field changed by one element entered or edited: forgets what any
// change of the field outdates (the one-entry caches above and the
// line-sinks' midpoint potentials) but keeps the element constants of the
// line-sinks' and wells' sums; the element's own module forgets its family's
// (ls::forgetPhiCache, wells::forgetPhiCache).
void elementChanged();
// Checks a value before it is stored as a property of the given kind:
// conductivity and thickness must be normal positive numbers of single
// precision (a zero would stop the head conversion), a base an elevation
// (elevationOk). Writes the refusal on ERROR and answers false when not.
int valueOk(const int& kind, const double& value);
// Checks a layer's conductivity and thickness together: k H and k H^2 / 2
// must be normal numbers of single precision. Writes the refusal on ERROR
// and answers false when not.
int productOk(const double& k, const double& H);
// Checks an elevation (a base, the system base) named name: its magnitude
// may not exceed the largest coordinate. Writes "+++<name> OUT OF RANGE;
// VALUE IGNORED+++" on ERROR and answers false when it does (or when it is
// not a number).
int elevationOk(const double& value, const char* name);
// The refusal valueOk writes for a conductivity, thickness or base, and the
// one the AQUIFER menu writes for a porosity (which must be a normal
// positive number of single precision: travel times divide by it); empty
// when the value may be stored. The shell's dialogs refuse with it.
std::string valueRefusal(int kind, double value);
// The refusal productOk writes; empty when the pair may be stored.
std::string productRefusal(double k, double H);
// The first separating boundary j (between layers j and j + 1) of n layers
// with the bases B and thicknesses H that has a negative thickness; 0 when
// they stack. AQCHKSTACK refuses the stacking at that boundary.
int negativeBoundary(int n, const double* B, const double* H);
// The report of a negative separating boundary j between the layers of the
// bases and thicknesses given: its three lines, in upper case as the
// command's input writes them or in the shell's lower case.
std::vector<std::string> negativeBoundaryLines(int j, const double* B, const double* H, bool lowerCase);
// The engine's refusal of the stacking of n layers with the bases B and
// thicknesses H: the report AQCHKSTACK writes in the shell's form, its lines
// each ended by "\n"; empty when the layers stack.
std::string stackingRefusal(int n, const double* B, const double* H);
// Which of the zone doublets' order and overspecification ORDE and OVER
// refuse: an order of 1 to DBORDERMAX terms and an overspecification of at
// least 1 whose product, the control points of a doublet, is at most
// DBCTRLMAX. 0 when both are taken, else 1 for the order, 2 for the
// overspecification, 3 for their product; *why (when given) takes the
// words.
int doubletSettingsRefusal(int order, int overspec, std::string* why);
}  // namespace aq

// Accessors for the shell.
void AQPUTLAYER(const int& layer, const double& b, const double& k, const double& H, const double& n,
                const int& init);
void AQGETLAYER(const int& layer, double& b, double& k, double& H, double& n, int& init);
int AQGETCURRENT();
void AQSETCURRENT(const int& item);
int AQNPOINTS();
void AQPOINTXY(dcomplex& z, const int& point);
int AQPOINTLAYER(const int& point);
int AQPOINTPOLY(const int& point);
void AQGETPOINT(int& kind, int& layer, int& poly, const int& point, double& value, dcomplex& z);
// Appends a zone; returns its number, 0 when refused.
int AQADDZONE(const int& layer, const int& poly);
void AQADDPOINT(const int& kind, const int& layer, const int& zone, const double& value, const dcomplex& z);
int AQMAXPOINTS();
int AQMAXZONES();
int AQMAXSIDES();

// ---------------------------------------------------------------------------
// Potential and head
// ---------------------------------------------------------------------------

float AQPOTFROMHEAD(const int& layer, const float& h, const scomplex& z);
double AQPOTFROMHEADD(const int& layer, const double& h, const dcomplex& z);
float AQHEADFROMPOT(const int& layer, const float& phi, const scomplex& z);
double AQHEADFROMPOTD(const int& layer, const double& phi, const dcomplex& z);
double AQPOTFORMULA(const double& h, const double& k, const double& H, const double& b);
float AQPOTFORMULAS(const float& h, const float& k, const float& b, const float& H);
double AQHEADFORMULA(const double& phi, const double& k, const double& H, const double& b);
float AQHEADFORMULAS(const float& phi, const float& k, const float& b, const float& H);
float AQTRANSMIS(const int& layer, const float& h, const scomplex& z);
double AQTRANSMISD(const int& layer, const double& h, const dcomplex& z);
double AQTRANSFORM(const double& h, const double& k, const double& H, const double& b);
float AQTRANSFORMS(const float& h, const float& k, const float& b, const float& H);
float AQSATTHICK(const int& layer, const scomplex& z);
float AQSATTOP(const int& layer, const scomplex& z);

// ---------------------------------------------------------------------------
// Reference point
// ---------------------------------------------------------------------------

struct RfTable {
  float X[AQMAXLAY] = {}, Y[AQMAXLAY] = {};  // reference point
  float HEAD[AQMAXLAY] = {};                 // head at the reference point
  float CONST[AQMAXLAY] = {};                // solved constant of the layer; the solver writes it
  int SET[AQMAXLAY] = {};                    // logical: a point has been entered
  int CURITEM = -1;                          // the shell's current item; -1 none
};
extern RfTable RFTABLE;

void PutRfPoint(const int& layer, const double& head, const dcomplex& z, const int& set);
void GetRfPoint(const int& layer, double& head, dcomplex& z, int& set);
int GetRfLayer();
void PutRfLayer(const int& item);
void GetRfConst(scomplex& c, const int& layer, const scomplex& z);
float GetRfHeadS(const int& layer);
double GetRfHead(const int& layer);
int GetRfCount();
int LfRfSet(const int& layer);
void PutRfSet(const int& layer, const int& set);
void ResetRf();
// The REFERENCE command. backToMain comes back true when the line last read
// is a word of another menu, for the main menu to match again.
void REFERENCE(int& backToMain);

// ---------------------------------------------------------------------------
// Given flow: uniform flow, rain and ponds
// ---------------------------------------------------------------------------

constexpr int GVMAXPOND = 20;
constexpr float GVDEGRAD = 0.017453292f;  // degrees to radians

struct GvData {
  float RAINN = 0.0f;  // infiltration rate (into the aquifer)
  scomplex RAINC = {};  // centre of the rain ellipse
  float RAINA2 = 1.0f, RAINB2 = 1.0f;  // squares of the semi-axes along and across the direction
  float RAINDIR = 0.0f;  // direction of the A axis, radians
  float UNIFDIR[AQMAXLAY] = {};  // uniform-flow direction per layer, degrees as entered
  scomplex UNIFQU[AQMAXLAY] = {scomplex(1.0f, 0.0f), scomplex(1.0f, 0.0f), scomplex(1.0f, 0.0f),  // exp(-i alpha)
                               scomplex(1.0f, 0.0f), scomplex(1.0f, 0.0f), scomplex(1.0f, 0.0f)};
  float UNIFQ0[AQMAXLAY] = {};  // uniform-flow rate
  scomplex PONDC[GVMAXPOND] = {};
  float PONDR[GVMAXPOND] = {};
  float PONDN[GVMAXPOND] = {};  // extraction rate per unit area (out of the aquifer)
  int NPONDS = 0;
};
extern GvData GVDATA;

void GVOMEGA(scomplex& omega, const int& layer, const scomplex& z);
namespace aq {
// The real part (Phi) of GVOMEGA computed alone, bit for bit.
float givenFlowPhi(const int& layer, const scomplex& z);
}  // namespace aq
void GVDISCH(scomplex& w, const int& layer, const scomplex& z);
float GVLEAK(const int& layer, const int& boundary, const scomplex& z, const float& unused);
void GVPONDSOMEGA(scomplex& omega, const int& layer, const scomplex& z);
void GVPONDOMEGA(scomplex& omega, const scomplex& z, const int& pond);
void GVPONDSDISCH(scomplex& w, const int& layer, const scomplex& z);
void GVPONDDISCH(scomplex& w, const scomplex& z, const int& pond);
void GVDRAWPONDS(const int& layer);
void GVRESET();
// One pond line of the GIVEN command (the words of CMDLINE).
void GVADDPOND();
int GVNPONDS();
void GVGETPOND(const int& pond, double* centre, double& radius, double& rate);
void GVGETUNIF(const int& layer, double& q0, double& direction);
void GVGETRAIN(double& n, double* centre, double& a, double& b, double& direction);
void GIVEN();

// ---------------------------------------------------------------------------
// Zone constants
// ---------------------------------------------------------------------------

// The constants of all zones become 0 (the solver's resets call it).
void AQZONERESET();
// True when the zone constants are in use (the AQUIFER setting SOLV).
int AQZONECONSTON();
// Computes the constant of every zone from the reference heads: inside a
// zone the reference head gives the potential of the zone's own properties.
// The constant of a zone is the potential of the reference head with its
// own properties minus that with the properties around it (its parent
// zone's, or the layer's for an outermost zone), so that the constants of
// nested zones add up to the difference from the layer.
void AQZONESOLVE();
// (sum, 0): the sum of the constants of the zones of the layer that contain
// the point; (0, 0) while the constants are not in use.
void AQZONECONST(dcomplex& c, const int& layer, const dcomplex& z);
// The constant of one zone at the point: 0 outside it or while not in use.
double AQZONECONST1(const int& zone, const dcomplex& z);

// ---------------------------------------------------------------------------
// Measured heads: groups of observed heads, one group per MHEA entry, each
// bound to a polygon (0: the whole plane) and a layer, with a surface fitted
// through the heads of each group.
// ---------------------------------------------------------------------------

constexpr int MHMAXPT = 4000;  // measured-head points in all

struct MHeads {
  int NPOINTS = 0;
  double X[MHMAXPT] = {}, Y[MHMAXPT] = {};
  double HEAD[MHMAXPT] = {};   // observed head
  double DELTA[MHMAXPT] = {};  // the DELT setting when the point was entered; not used in the fit
  double COEF[MHMAXPT] = {};   // fitted coefficient; 0 until fitted
  char LABEL[MHMAXPT][16] = {};
  int GROUP[MHMAXPT] = {};
  // Per layer, the point numbers in order of entry.
  int NLIST[AQMAXLAY] = {};
  int LIST[AQMAXLAY][MHMAXPT] = {};
  // Groups. Every group holds at least one point once its entry has ended,
  // so there are never more groups than points (plus the one being entered).
  int NGROUPS = 0;
  int GPOLY[MHMAXPT + 1] = {};
  int GLAYER[MHMAXPT + 1] = {};
  int GNPTS[MHMAXPT + 1] = {};
  double GCONST[MHMAXPT + 1] = {};  // fitted constant; 0 until fitted
  // The points of each group, built by the fit: the points of group g are
  // GLIST[GFIRST[g-1]] .. GLIST[GFIRST[g-1] + GNPTS[g-1] - 1].
  int GFIRST[MHMAXPT + 1] = {};
  int GLIST[MHMAXPT] = {};
  double SHAPE = 0.0;  // shape constant c of the basis sqrt(r^2 + c); 0
};
extern MHeads MHEADS;

// Fits the surface of every group: one dense system of n + 1 equations per
// group of n points (the coefficients and the group constant), on the work
// arrays of the dense solver. error comes back true when a group had more
// equations than maxEq allows.
void AQMHSOLVE(double* grid, const int& maxEq, double* row, double* scratch, int* perm, int* pinv, int& error);
// Fitted measured-head surface of the layer at the point; 0 where no group
// covers it.
double AQMHSURFACE(const int& layer, const dcomplex& z);
// The basis function of measured-head point i at the point.
double AQMHBASIS(const dcomplex& z, const int& point);
// Empties the measured-head tables (part of AQRESET).
namespace aq {
void resetMultiHead();
}  // namespace aq

// ---------------------------------------------------------------------------
// Zone hierarchy and layer stacking
// ---------------------------------------------------------------------------

// b(L+1) = b(L) - H(L+1) - s(L) for all six layers.
void AQSTACKBASES();
// Checks that no separating boundary has a negative thickness and, when so,
// rebuilds the zones (hierarchy and derived values). true when sound; a
// negative boundary is set to 1.0 and reported on ERROR when report or
// lowerCase is true (in lower case with lowerCase). With report true the
// layers are marked initialised.
int AQCHKSTACK(const int& report, const int& lowerCase);
// The same, after moving all layers so that the lowest base lies at the
// system base when the flag is true; error comes back true for a negative
// boundary.
void AQCHKSTACKSB(const int& sysbFlag, const double& sysb, int& error, const int& report, const int& lowerCase);
// Zone hierarchy (parent and nesting level) and derived zone values.
void AQZONEBUILD();
// Lines the zone boundaries with doublets (the doublet module's part).
void AQZONEDOUBLETS(const int& order, const int& overspec);
// Properties on both sides of the boundary segment z1-z2 of the layer: the
// zone on each side or, where none, the data-point rule just beside the
// midpoint; the sum of the zone constants at the left side and the left
// minus right difference. notOnBoundary comes back true when the segment
// lies along no zone side (the properties are then left as they were).
void AQSEGZONES(const int& layer, const dcomplex& z1, const dcomplex& z2, int& notOnBoundary, double& kL,
                double& HL, double& bL, double& kR, double& HR, double& bR, double& constLeft, double& constDiff);

// ---------------------------------------------------------------------------
// Drawing, section curves and layout records
// ---------------------------------------------------------------------------

// Plan drawing of the layer's zones, data points and measured heads.
void AQDRAW(const int& layer);
// Curves of the layers first..last along the section from (x1, y1) to
// (x2, y2): base, top, water table and the base of the data points.
void AQSECTION(const int& first, const int& last, const float& x1, const float& y1, const float& x2,
               const float& y2, const int& base, const int& dataBase, const int& top, const int& waterTable,
               const int& reverse);
// Layout records of the layer's data points and measured heads on the unit.
void AQWRITEPTS(const int& layer, const int& unit);

// ---------------------------------------------------------------------------
// The AQUIFER command, with the work arrays of the main command.
// ---------------------------------------------------------------------------

// Settings of the command kept for the program's run.
struct AqCommand {
  int SYSBSET = 0;     // logical: SYSB was given; every RETU pins the lowest base
  double SYSB = 0.0;   // the system base: elevation of the lowest base
  double DELTA = 0.0;  // stored with each measured head entered
};
extern AqCommand AQCOMMAND;


void AQUIFER(double* grid, int& neq, double* vec, int& nvec);

namespace aq {
// LAYE N of a module menu: N (word 2) is checked as AQCHKLAYER checks it and
// becomes the menu's layer and the model's active layer. A word that is not
// a number leaves both as they were, with the illegal flag set.
void menuLayer(int& layer);
}  // namespace aq

// ---------------------------------------------------------------------------
// Records of the solution file inside an open buffered stream (direction 41
// writes, 73 reads): the aquifer, the reference points and the given flow.
// A refused count sets the status. The ponds' strokes of the layout file.
// ---------------------------------------------------------------------------

void RSAQUIFERIO(int& direction, int& unit, int& status);
void RSREFERENCEIO(int& direction, int& unit, int& status);
void RSGIVENIO(int& direction, int& unit, int& status);
void GVLAYOUTIO(int& direction, int& unit, int& status);

}  // namespace nuvek
