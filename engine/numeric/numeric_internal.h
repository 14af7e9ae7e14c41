// The numeric module's own state: what its routines keep from one call to
// the next (the dense solver's system in progress, the last Chebyshev fit,
// the Newton start) and their scratch. Listed in the engine's registry; not
// for other modules.
#pragma once

#include "engine/command/start.h"
#include "engine/numeric/numeric.h"

namespace nuvek {

namespace nm {

// The two previous polynomials of the Chebyshev recurrence (scratch).
struct ChebScratch {
  double tprev2[CHEBMAXORDER] = {};
  double tprev1[CHEBMAXORDER] = {};
};
extern ChebScratch chebScratch;

// The dense solver's system in progress.
struct DenseState {
  int np1 = 0;      // N + 1
  long m = 0;       // size of the work store
  float tol = 0.f;  // pivot tolerance (absolute)
  bool failed = false;  // a zero pivot stopped the system in progress
  int done = 0;     // equations eliminated
  int pending = 0;  // equations waiting in the block
  int block = 1;    // equations a block takes
};
extern DenseState dense;

// The equations of a block of a large system, as the caller gave them,
// waiting to be eliminated together. Written by the calls of one system,
// all made within one command: scratch between commands.
constexpr int kDenseBlock = 128;
constexpr int kDenseMaxN = 2500;
struct DenseBlock {
  double rows[kDenseBlock * (kDenseMaxN + 1)] = {};
};
extern DenseBlock denseBlock;

// Scratch shared by the dilogarithm and the side kernels; per thread, since
// the Bessel-well elements' side kernels run in every field evaluation.
struct DilogScratch {
  int terms = 0;          // term count of the last series
  dcomplex onemz = {};    // 1 - z
  dcomplex inverse = {};  // 1/z
  dcomplex zeta = {};     // relative position of the last side evaluation
};
extern thread_local DilogScratch dilogScratch;

// The Chebyshev fit's own storage, one fit at a time: the inverse of the
// bordered matrix is kept for the next fit with the same key.
struct ChebFitStore {
  double B[CHEBFITMAXMAT][CHEBFITMAXMAT] = {};  // bordered least-squares matrix
  double S[CHEBFITMAXMAT][CHEBFITMAXMAT] = {};  // its inverse
  double C[CHEBFITMAXORDER + 1][CHEBFITMAXORDER + 1] = {};  // C[k][m]: coefficient of x^m in T_k
  int keyleft = -1, keyright = -1, keyn = -1, keynpts = -1;
};
extern ChebFitStore chebFit;

// Scratch of the fit's factorisation.
struct QrScratch {
  double Q[CHEBFITMAXMAT][CHEBFITMAXMAT] = {};  // Q[c][r]: column c of the orthonormal factor
  double R[CHEBFITMAXMAT][CHEBFITMAXMAT] = {};
  double Rinv[CHEBFITMAXMAT][CHEBFITMAXMAT] = {};
};
extern QrScratch qrScratch;

// Kept by NMNEWTON between calls: the current start value and the current
// iterate.
struct NewtonState {
  double start = 0.0;
  double x = 0.0;
};
extern NewtonState newton;

}  // namespace nm

}  // namespace nuvek
