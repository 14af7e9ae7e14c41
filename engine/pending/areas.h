#pragma once

#include <complex>

// Placeholders of the area elements and aquitards until they are built.

void AREL();
void AQUITARD(double* grid, int& neq, double* vec, int& nvec);
void ATSOLVWRAP(double* grid, int& neq, double* vec, int& nvec, int& value);
void ATSETCUR(int& value);
void ATDRAW(int& layer);
void ATRESET();
void ARDRAW(int& layer);
void ARRESET();

// Field side of the area elements and the aquitard values. Until they exist
// they add nothing and no aquitard data cover any point.
void AROMEGAGIVEN(std::complex<float>& omega, const int& layer, const std::complex<float>& z);
void AROMEGASOLVED(std::complex<float>& omega, const int& layer, const std::complex<float>& z);
void AROMEGABOX(std::complex<float>& omega, const int& box, const int& layer, const std::complex<float>& z);
void ARDISCHGIVEN(std::complex<float>& w, const int& layer, const std::complex<float>& z);
void ARDISCHSOLVED(std::complex<float>& w, const int& layer, const std::complex<float>& z);
void ARDISCHBOX(std::complex<float>& w, const int& box, const int& layer, const std::complex<float>& z);
float ARLEAKGIVEN(const int& layer, const int& boundary, const std::complex<float>& z, const float& elevation);
float ARLEAKSOLVED(const int& layer, const int& boundary, const std::complex<float>& z, const float& unused);
float ARPOROSAT(const int& boundary, const std::complex<float>& z);
float ATRRESAT(const int& layer, const int& boundary, const std::complex<float>& z, const float& unused);
double ATRRESATD(const int& layer, const int& boundary, const std::complex<double>& z, const double& unused);
float ATLRESAT(const int& layer, const int& boundary, const std::complex<float>& z, const float& unused);
double ATLRESATD(const int& layer, const int& boundary, const std::complex<double>& z, const double& unused);
float ATFHEAAT(const int& layer, const int& boundary, const std::complex<float>& z, const float& unused);
double ATFHEAATD(const int& layer, const int& boundary, const std::complex<double>& z, const double& unused);
double ATMRESAT(const int& layer, const int& boundary, const std::complex<double>& z, const double& unused);
double ATMFHEAT(const int& layer, const int& boundary, const std::complex<double>& z, const double& unused);

// Solver services: the number of area-element unknowns, and the fits of the
// multi-resistance and multi-head aquitard data points of a layer boundary
// (1 top, 2 bottom) for the current heads, on the dense solver's work arrays
// (store, WKVEC, equation row, work vector, pivot vector).
int ARNEQN();
void ATSOLVMRES(const int& layer, const int& boundary, const int& maxEq, double* grid, double* vec, double* row,
                double* work, int* pivot, int& count, int& status);
void ATSOLVMFHE(const int& layer, const int& boundary, const int& maxEq, double* grid, double* vec, double* row,
                double* work, int* pivot, int& count, int& status);

// Placeholders of the checks of the area elements and the aquitards until
// they are built: the loops return at once, the summaries and control
// listings print nothing.

void ARCHECK();
void ARSUMM();
// mode 0: every element; 2: the check loop's selection.
void ARCNTRL(int& mode);
void ATCHECK();
void ATSUMM();
void ATCNTRL(int& mode);

// Placeholder of the area-element table and of its two quadrilateral
// routines, until the area-element module is built. The table holds what the
// shell's area-element queries read and write (engine/command/queries.h);
// the routines do the least: the corners stay in the order given and no
// quadrilateral passes the convexity test.

constexpr int ARMAXEL = 3000;  // area elements
constexpr int ARNKIND = 4;     // 1 given, 2 resistance, 3 multi-resistance, 4 leaky

struct ArTable {
  int NAREL;  // number of elements
  // Element numbers of the given (1), resistance (2) and multi-resistance (3)
  // kinds per layer (1..6) and boundary (1 top, 2 bottom), with the counts;
  // of the leaky kind per separating boundary (1..5).
  int ARPTR[3][6][2][ARMAXEL];
  int NAR[3][6][2];
  int ARPTRL[5][ARMAXEL];
  int NARL[5];
  // Per element (entry e - 1 for element e).
  std::complex<float> ARZCTRL[ARMAXEL];       // control point
  std::complex<float> ARZCORNER[ARMAXEL][4];  // corners
  float ARSIGMA[ARMAXEL];                     // strength per unit area
  float ARRES1[ARMAXEL], ARRES2[ARMAXEL];     // resistances
  float ARSEPHEAD[ARMAXEL];                   // separating head
  float ARHEAD[ARMAXEL][4];                   // heads 1 and 2 (columns 3, 4: the solution's)
  float ARTHICK[ARMAXEL];
  float ARPORO[ARMAXEL];
  int ARLABEL[ARMAXEL][4];  // label, 16 characters packed in 4 integers
  int ARLAYER[ARMAXEL];
  float ARSIDE[ARMAXEL][4];  // side lengths
  int ARKIND[ARMAXEL];
  int ARBOUND[ARMAXEL];    // kinds 1-3: boundary (1 top, 2 bottom); kind 4: separating boundary
  int ARCONVEXF[ARMAXEL];  // logical: the corners passed the convexity test
};
extern ArTable ARTABLE;

// Puts four corners (in/out) in the stored order.
void ARCORNERS(std::complex<float>* corners);
// True when the quadrilateral passes the convexity test.
int ARCONVEX(const std::complex<float>* corners);
