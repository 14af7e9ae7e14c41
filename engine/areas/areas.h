// Area elements: quadrilateral area sinks with a given infiltration or
// extraction, a resistance, multi-resistance, or leakage between two layers.
// The table and the routines other modules call of the area-element module.
#pragma once

#include <complex>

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
constexpr int ARMAXEL = 3000;  // area elements
constexpr int ARNKIND = 4;     // 1 given, 2 resistance, 3 multi-resistance, 4 leaky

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
};
extern ArTable ARTABLE;

// Puts four corners (in/out) in the stored order.
void ARCORNERS(std::complex<float>* corners);
// True when the quadrilateral passes the convexity test.
int ARCONVEX(const std::complex<float>* corners);

// The module's record of the solution file inside an open buffered stream
// (direction 41 writes, 73 reads); a refused count sets the status.
void RSAREAIO(int& direction, int& unit, int& status);
// The area elements' strokes of the layout file.
void ARLAYOUTIO(int& direction, int& unit, int& status, const int& layer);
