// Area elements: quadrilateral area sinks with a given infiltration or
// extraction, a resistance, multi-resistance, or leakage between two layers.
// The table and the routines other modules call of the area-element module.
#pragma once

#include <complex>

namespace nuvek {

struct SvTables;

// The AREL command.
void AREL();
void ARDRAW(int& layer);
void ARRESET();
// Unknowns of the area elements.
int ARNEQN();

// Complex potential and discharge of the area elements in a layer at a
// point (given strength, solved strength, the near list of superblock box
// `box`), their leakage through a boundary, and the porosity they set.
void AROMEGAGIVEN(std::complex<float>& omega, const int& layer, const std::complex<float>& z);
void AROMEGASOLVED(std::complex<float>& omega, const int& layer, const std::complex<float>& z);
void AROMEGABOX(std::complex<float>& omega, const int& box, const int& layer, const std::complex<float>& z);
void ARDISCHGIVEN(std::complex<float>& w, const int& layer, const std::complex<float>& z);
void ARDISCHSOLVED(std::complex<float>& w, const int& layer, const std::complex<float>& z);
void ARDISCHBOX(std::complex<float>& w, const int& box, const int& layer, const std::complex<float>& z);
float ARLEAKGIVEN(const int& layer, const int& boundary, const std::complex<float>& z, const float& elevation);
float ARLEAKSOLVED(const int& layer, const int& boundary, const std::complex<float>& z, const float& unused);
float ARPOROSAT(const int& boundary, const std::complex<float>& z);
// Superblock boxing: the per-element set-up before any boxing, and the
// boxing of the layer's area elements for one slot (the contract of SBINIT).
void ARSBFAR();
void ARSBOXES(const int& layer, const int& box, const std::complex<float>& zc, const float& R, const float& Rw,
              const int& N, std::complex<double>* work, std::complex<double>* coef, int& error);

// The four solver phases and the convergence test (engine/solver/solver.h).
void AREQCTRL(const int& first, const int& last, int& n, SvTables& t);
void AREQKNOWN(const int& nlayers, int& n, SvTables& t);
void AREQROW(const int& nlayers, const int& r, int& col, SvTables& t);
void AREQSTR(const int& nlayers, const double* sol, int& col);
void AREQCONV(int& converged, const double& accuracy);

// CHECK AREL, the summary and the control listing (mode 0: every element;
// 2: the check loop's selection).
void ARCHECK();
void ARSUMM();
void ARCNTRL(int& mode);

// The area-element table. The shell's area-element queries read and write it
// (engine/command/queries.h).
constexpr int ARMAXEL = 3000;   // area elements
constexpr int ARNKIND = 4;      // 1 given, 2 resistance, 3 multi-resistance, 4 leaky
constexpr int ARNFAR = 10;      // far-field coefficients of an element
constexpr int ARSERSLOTS = 12;  // slots 0..11 of a side's series
constexpr int ARBOXNEAR = 10;   // near-list entries of an ordinary superblock box
constexpr int ARBOXSLOTS = 101; // superblock slots: the boxes and the window slot

struct ArTable {
  int NAREL = 0;  // number of elements
  // Element numbers of the given (1), resistance (2) and multi-resistance (3)
  // kinds per layer (1..6) and boundary (1 top, 2 bottom), with the counts;
  // of the leaky kind per separating boundary (1..5).
  int ARPTR[3][6][2][ARMAXEL] = {};
  int NAR[3][6][2] = {};
  int ARPTRL[5][ARMAXEL] = {};
  int NARL[5] = {};
  // Per element (entry e - 1 for element e).
  std::complex<float> ARZCTRL[ARMAXEL] = {};         // control point
  std::complex<float> ARZCORNER[ARMAXEL][4] = {};    // corners
  float ARSIGMA[ARMAXEL] = {};                       // strength per unit area
  float ARRES1[ARMAXEL] = {}, ARRES2[ARMAXEL] = {};  // resistances
  float ARSEPHEAD[ARMAXEL] = {};                     // separating head
  float ARHEAD[ARMAXEL][4] = {};                     // heads 1 and 2 (columns 3, 4: the solution's)
  float ARTHICK[ARMAXEL] = {};
  float ARPORO[ARMAXEL] = {};
  int ARLABEL[ARMAXEL][4] = {};  // label, 16 characters packed in 4 integers
  int ARLAYER[ARMAXEL] = {};
  float ARSIDE[ARMAXEL][4] = {};  // side lengths
  int ARKIND[ARMAXEL] = {};
  int ARBOUND[ARMAXEL] = {};    // kinds 1-3: boundary (1 top, 2 bottom); kind 4: separating boundary
  int ARCONVEXF[ARMAXEL] = {};  // logical: the corners passed the convexity test

  // Geometry of each element in the frame of its first side, Z = (z - z1)/(z2 - z1)
  // (ARGEOM): the local corners 3 and 4, the mean of the local corners, the
  // side factors Re(e)/e of sides 2 to 4 (e the side's direction), the
  // far-field coefficients, the two area terms, whose sum is twice the local
  // area, and the scale |z2 - z1|^2/(4 pi).
  std::complex<float> ARW3[ARMAXEL] = {}, ARW4[ARMAXEL] = {};
  std::complex<float> ARLCEN[ARMAXEL] = {};
  std::complex<float> ARE2[ARMAXEL] = {}, ARE3[ARMAXEL] = {}, ARE4[ARMAXEL] = {};
  std::complex<float> ARFAR[ARMAXEL][ARNFAR] = {};
  float ARA2[ARMAXEL] = {}, ARA3[ARMAXEL] = {};
  float ARSCALE[ARMAXEL] = {};

  float RARTOL = 0.001f;  // convexity tolerance (relative) and corner radius of the kernels
  float RARFAR = 1.5f;    // far-field distance of the potential, in lengths of side 1
  int ARITERFLAG = 0;     // logical: the control-point heads come from a solution
  int ARLKUP = 0;         // logical: leaky elements go to the boundary above the layer
  int ARTOP = -1;         // logical: the other kinds go to the top of the layer
  float ARSBHALF = 1.0f;  // half the near-zone factor of the superblock boxes
  int ARSBTERMS = 9;      // terms of the side series (2..12 are used)
  // The command loop's defaults per boundary index and its draw switches:
  // given, resistance, multi-resistance, leaky, each top then bottom.
  float ARTHICKDEF[5] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  float ARPORODEF[5] = {0.3f, 0.3f, 0.3f, 0.3f, 0.3f};
  int ARDRAWSW[8] = {};
  // Relative residuals of the last convergence test: resistance,
  // multi-resistance, leaky.
  float ARRESID[3] = {};
  // The first row and the first unknown of the area elements in the last
  // assembly.
  int EQFIRSTROW = 0, EQFIRSTUNKNOWN = 0;

  // CHECK AREL: the range (kind, first and last list position, set), the
  // control listing's selection (layer, face or separating boundary, kind,
  // first, last) and whether the control listing lists every element.
  int CKKIND = 1, CKFIRST = 1, CKLAST = 1, CKRANGESET = 0, CKNEEDRANGE = 0;
  int CKLAYER = 1;  // the loop layer: the active layer at each entry
  int CKSELLAYER = 1, CKSELSIDE = 1, CKSELKIND = 2, CKSELFIRST = 1, CKSELLAST = 1;
  int CKALL = 0;
  int CKBOX = 0;  // the box of BOX
};
extern ArTable ARTABLE;

// The superblock data of the area elements (ARSBFAR, ARSBOXES): per element
// and side the side polynomial c0, c1, c2 (then 2 c2 and 2 c1) and the series
// of the side term in powers of 1/Z, the inner and outer radius about the
// control point; per slot and layer the near lists. Slot b (1..) at [b - 1];
// the window slot keeps its own lists. An element number on a near list is
// signed: + for an element acting on the layer as a top element, - as a
// bottom one; its near parts are 1..4 (sides) and 5 (the point sink at
// corner 1).
struct ArBoxes {
  std::complex<float> COEF[ARMAXEL][4][5] = {};
  std::complex<float> SER[ARMAXEL][4][ARSERSLOTS] = {};
  float DMIN[ARMAXEL] = {}, RMAX[ARMAXEL] = {};
  int SIGN[ARMAXEL] = {};
  int NEARALL[ARBOXSLOTS] = {};
  int NEARCNT[ARBOXSLOTS][6] = {};
  int NEAR[ARBOXSLOTS][ARBOXNEAR] = {};
  int NPARTS[ARBOXSLOTS][ARBOXNEAR] = {};
  int PARTS[ARBOXSLOTS][ARBOXNEAR][5] = {};
  int LOC[ARBOXSLOTS][ARBOXNEAR] = {};   // logical: the inside term may apply: test the point
  int LOC2[ARBOXSLOTS][ARBOXNEAR] = {};  // logical: the inside term applies in the whole box
  int NEARW[ARMAXEL] = {};
  int PARTSW[ARMAXEL][6] = {};  // [0] the number of near parts, [1..5] their numbers
  int LOCW[ARMAXEL] = {};
};
extern ArBoxes ARBOXES;

// Puts four corners (in/out) in the stored order: counter-clockwise, the
// longest side from corner 1 to corner 2.
void ARCORNERS(std::complex<float>* corners);
// True when the quadrilateral passes the convexity test.
int ARCONVEX(const std::complex<float>* corners);

// The module's record of the solution file inside an open buffered stream
// (direction 41 writes, 73 reads); a refused count sets the status.
void RSAREAIO(int& direction, int& unit, int& status);
// The area elements' strokes of the layout file.
void ARLAYOUTIO(int& direction, int& unit, int& status, const int& layer);
// The geometry of the elements first..NAREL.
void ARGEOM(const int& first);
// Empties the table for the shell, which sends its elements again; the
// tolerances stay.
void ARCLEAR();
namespace ar {
// True when the resistances an element of the kind (1 to 4) divides its
// leakage by are positive: resistance 1 of kinds 2 to 4, resistance 2 of
// kind 3 (a zero gives an infinite leakage, a negative one a leakage against
// the head difference).
bool resistancesOk(int kind, double res1, double res2);
// The refusal of an element whose resistances resistancesOk refuses.
constexpr const char* kResistanceRefused =
    "+++RESISTANCE OF AN AREA ELEMENT MUST BE GREATER THAN 0; ELEMENT IGNORED+++";
// Names the leaky elements whose conditions the solution cannot meet
// because the layer above them is dry and the head below lies under its
// base (the convergence test leaves them out); nothing when there are none.
void reportDrainedDry();
}  // namespace ar
// Reads one element of a kind from the current command line (the corners
// may stand on lines of their own) into the table.
void ARENTRY(const int& layer, const int& side, const int& boundary, const int& kind, float& thickness,
             const float& porosity);
// Potential and discharge of element n of unit strength at z.
void AROMEGAUNIT(std::complex<float>& omega, const std::complex<float>& z, const int& n);
std::complex<float> ARDISCHUNIT(const std::complex<float>& z, const int& n);
// Transmissivity at the control point of element n for the head that
// becomes its estimate (stored in column 3, or 4 for the layer below a
// leaky element): side 1 top, 2 bottom.
float ARCTRLVAL(const int& layer, const int& n, const int& kind, const int& side);
// The series of part p (1..4 side, 5 point sink) of element n for unit
// strength about slot `box` (T entries, T + 1 for the window slot).
void ARSBPART(const int& n, const int& p, const int& box, const std::complex<float>& zc, const float& R,
              const float& Rw, std::complex<double>* out, const int& T);
// The outlines of the elements shown, as records of a layout file.
void ARLABELS(int& layer, int& unit);

}  // namespace nuvek
