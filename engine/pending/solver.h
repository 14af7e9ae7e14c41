// Placeholders of the solver until it is built: the solve drivers do
// nothing; the state that the main menu's COIN, REIT and ZSOL commands read
// and write is kept with its documented initial values and resets.
#pragma once

#include <complex>

struct SvState {
  int ITERNR;          // iteration number of the current solution
  int COINCCHECK;      // logical: check of coinciding control points on
  double COINCDIST;    // coincidence distance; negative: derived from the window
  double COINCFACTOR;  // factor of the window diagonal for the derived distance
};

extern SvState SVSTATE;

// The solve drivers, with the work arrays of the engine entry in the
// solver's order (25 arguments).
void SVSOLVE(double* grid, int& neq, int& ncp, double* vec, int& nvec, int* pivot, std::complex<double>* pts1,
             int* lay1, double* fac1, double* leak1, double* row1, int* tags, std::complex<double>* pts2,
             int* lay2, double* fac2, double* leak2, double* row2, int* kinds, int& fromStart, int* blockRows,
             int* blockUnknowns, double* big, int& nbig, int* rowFlags, int* colFlags);
void ITERATE(double* grid, int& neq, int& ncp, double* vec, int& nvec, int* pivot, std::complex<double>* pts1,
             int* lay1, double* fac1, double* leak1, double* row1, int* tags, std::complex<double>* pts2,
             int* lay2, double* fac2, double* leak2, double* row2, int* kinds, int& fromStart, int* blockRows,
             int* blockUnknowns, double* big, int& nbig, int* rowFlags, int* colFlags);
// The check of coinciding control points.
void SVCHKCOINC(std::complex<double>* pts1, int* lay1, double* fac1, double* leak1, std::complex<double>* pts2,
                int* lay2, double* fac2, double* leak2, int* kinds, int* tags, int* blockRows, int* blockUnknowns);

int SVCOINCISON();
void SVCOINCON();
void SVCOINCOFF();
void SVINVALID();
void SVRESETALL();
void SVDRAWCOINC(int& layer);
// Reset of the solution state after a model change (the polygon store's reset
// calls it).
void SVRESET();
