// The solution state: whether the model has a solution and how far its
// iteration has come, the coincidence check's settings and findings, and the
// routines through which every module marks the solution out of date or
// resets it. Modules that only change the model include this header; the
// assembly and the solve drivers are in engine/solver/solver.h.
//
// Arguments are passed by reference; logicals are -1 (true) and 0 (false).
#pragma once

#include <complex>

namespace nuvek {

using dcomplex = std::complex<double>;
using scomplex = std::complex<float>;

// ---------------------------------------------------------------------------
// Solution state
// ---------------------------------------------------------------------------

struct SvState {
  int ITERNR = 0;               // 0 no solution since the last reset; -1 a first pass is due; n after n passes
  int ITERCOUNT = 0;            // passes counted by ITERATE
  int ITERSTART = 0;            // ITERCOUNT when the running ITERATE began
  int ITERMAX = -1;             // largest number of passes of one ITERATE; -1 none
  double ITERACC = 0.05;        // required accuracy of the convergence tests
  int REFPASS = -1;             // logical: the preliminary reference solve is due
  int COINCCHECK = -1;          // logical: the check of coinciding control points is on
  double COINCDIST = -1.0;      // coincidence distance; -1.0: derived from the window
  double COINCFACTOR = 1.0e-8;  // factor of the window diagonal for the derived distance
  int COINCDUE = -1;            // logical: the model changed since the last check
  int COINCFOUND = 0;           // logical: the last check found a conflict
  int SOLFAIL = 0;              // logical: the last pass of SOLUT failed
};

extern SvState SVSTATE;

// Findings of the last check of coinciding control points, per layer.
constexpr int SVMAXCONFLICTPTS = 20;  // conflict points kept per layer for drawing
struct SvCoinc {
  int FLAG[6] = {};                          // logical: the layer had a conflict
  int COUNT[6] = {};                         // conflicts found in the layer (all of them)
  dcomplex POINT[6][SVMAXCONFLICTPTS] = {};  // the first SVMAXCONFLICTPTS conflict points
};

extern SvCoinc SVCOINC;

// Marks the model changed: the next solve checks coinciding control points
// again. The strengths solved so far stay.
void SVINVALID();
// Forgets the iteration and the zone constants (module resets).
void SVRESET();
// SVRESET, and the derived coincidence distance and the preliminary
// reference solve (reset of the whole model).
void SVRESETALL();
int SVITERNR();
int SVITERCOUNT();
void SVSETREFPASS(const int& value);
int SVCOINCISON();
void SVCOINCON();
void SVCOINCOFF();
// Accuracy 0.05, no pass counted, no maximum.
void SVITERINIT();

}  // namespace nuvek
