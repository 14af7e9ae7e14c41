// The solution state, its resets, and the first step of every solve.
#include "engine/aquifer/aquifer.h"
#include "engine/command/common.h"
#include "engine/command/results.h"
#include "engine/command/start.h"
#include "engine/solver/solver.h"
#include "engine/solver/solver_internal.h"

namespace nuvek {

NV_CONSTINIT SvState SVSTATE;

NV_CONSTINIT SvCoinc SVCOINC;

// The model changed: the next solve checks coinciding control points again,
// and the strengths at hand are no longer its solution.
void SVINVALID() {
  SVSTATE.COINCDUE = LTRUE;
  nv::solutionOutOfDate();
}

void SVITERINIT() {
  SVSTATE.ITERACC = 0.05;
  SVSTATE.ITERCOUNT = 0;
  SVSTATE.ITERMAX = -1;
}

void SVRESET() {
  SVSTATE.COINCFACTOR = 1.0e-8;
  SVSTATE.COINCFOUND = LFALSE;
  SVSTATE.COINCDUE = LTRUE;
  SVSTATE.ITERNR = 0;
  nv::solutionOutOfDate();
  SVITERINIT();
  AQZONERESET();
  aq::resetCaches();
}

void SVRESETALL() {
  SVSTATE.COINCDIST = -1.0;
  SVRESET();
  SVSTATE.REFPASS = LTRUE;
  // The rows and the permutation of the last system belong to no model now.
  nv::restart(sv::permutation);
  nv::restart(sv::wellRows);
}

int SVITERNR() { return SVSTATE.ITERNR; }
int SVITERCOUNT() { return SVSTATE.ITERCOUNT; }
void SVSETREFPASS(const int& value) { SVSTATE.REFPASS = value; }
int SVCOINCISON() { return SVSTATE.COINCCHECK; }
void SVCOINCON() { SVSTATE.COINCCHECK = LTRUE; }
void SVCOINCOFF() { SVSTATE.COINCCHECK = LFALSE; }

void SVSOLVE(WorkArrays& w, int&) {
  int abort = LFALSE;
  SVSOLVEREF(svWork(w), abort);
}

}  // namespace nuvek
