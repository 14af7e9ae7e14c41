// The work arrays of the engine entry with their dimensions, as one context:
// the main loop hands it to the modules and the solve routines instead of a
// long list of positional arguments. The storage itself lives in the entry
// (engine/command/entry.cpp) for the whole run; its contents do not survive
// from one use to the next.
#pragma once

#include <complex>

namespace nuvek {

struct WorkArrays {
  double* grid;  // WKGRID as doubles: grids, and the dense solver's store
  float* gridR;  // WKGRID as reals
  int ngrid;     // WKGRID as a square of doubles: its dimension
  double* vec;   // WKVEC as doubles
  float* vecR;   // WKVEC as reals
  int nvec;      // WKVEC's length in doubles
  int neq;       // maximum number of equations (unknowns)
  int ncp;       // maximum number of control points

  // The solver's equation table, one entry per control point.
  std::complex<double>* pts1;  // first points
  int* lay1;                   // first layers
  double* fac1;                // first factors
  double* leak1;               // leakage factors
  int* tags;                   // curvilinear row tags
  std::complex<double>* pts2;  // second points
  int* lay2;                   // second layers
  double* fac2;                // second factors
  double* leak2;               // second leakage factors
  int* kinds;                  // row kinds
  int* rowFlags;               // row flags

  // Per unknown.
  double* row1;         // row buffer
  double* row2;         // second row buffer
  int* colFlags;        // column flags
  int* pivot;           // the dense solver's column permutation
  int* blockRows;       // first row of each block
  int* blockUnknowns;   // first unknown of each block
  double* big;          // WKBIG: the rows of an overspecified block, by columns
  int nbig;             // WKBIG's leading dimension: the most rows of such a block
};

}  // namespace nuvek
