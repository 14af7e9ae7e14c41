// The solution state, its resets, and the first step of every solve.
#include "engine/aquifer/aquifer.h"
#include "engine/command/bridge.h"
#include "engine/solver/solver.h"

SvState SVSTATE = {
    0,      // ITERNR
    0,      // ITERCOUNT
    0,      // ITERSTART
    -1,     // ITERMAX
    0.05,   // ITERACC
    LTRUE,  // REFPASS
    LTRUE,  // COINCCHECK
    -1.0,   // COINCDIST
    1.0e-8, // COINCFACTOR
    LTRUE,  // COINCDUE
    LFALSE, // COINCFOUND
    LFALSE, // SOLFAIL
};

SvCoinc SVCOINC = {};

void SVINVALID() { SVSTATE.COINCDUE = LTRUE; }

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
  SVITERINIT();
  AQZONERESET();
  AQCACHERESET();
}

void SVRESETALL() {
  SVSTATE.COINCDIST = -1.0;
  SVRESET();
  SVSTATE.REFPASS = LTRUE;
}

int SVITERNR() { return SVSTATE.ITERNR; }
int SVITERCOUNT() { return SVSTATE.ITERCOUNT; }
void SVSETREFPASS(const int& value) { SVSTATE.REFPASS = value; }
int SVCOINCISON() { return SVSTATE.COINCCHECK; }
void SVCOINCON() { SVSTATE.COINCCHECK = LTRUE; }
void SVCOINCOFF() { SVSTATE.COINCCHECK = LFALSE; }

void SVSOLVE(double* grid, int& neq, int& ncp, double* vec, int& nvec, int* pivot, dcomplex* pts1, int* lay1,
             double* fac1, double* leak1, double* row1, int* tags, dcomplex* pts2, int* lay2, double* fac2,
             double* leak2, double* row2, int* kinds, int&, int* blockRows, int* blockUnknowns, double* big,
             int& nbig, int* rowFlags, int* colFlags) {
  // WKVEC: the known values (one per control point), then the equation row
  // and the dense solver's two work vectors, m entries each.
  const int m = (nvec - ncp) / 3;
  int abort = LFALSE;
  SVSOLVEREF(grid, neq, ncp, vec, vec + ncp, vec + ncp + m, vec + ncp + 2 * m, pts1, lay1, fac1, leak1, row1, tags,
             pts2, lay2, fac2, leak2, row2, kinds, pivot, abort, blockRows, blockUnknowns, big, nbig, rowFlags,
             colFlags);
}
