// The modified Bessel functions I0, I1, K0 and K1 by the polynomial forms of
// Abramowitz and Stegun (9.8.1, 9.8.3, 9.8.5, 9.8.7), the Bessel-well table
// with its reset, and the porosity the family gives a separating boundary.
#include <algorithm>
#include <cmath>

#include "engine/numeric/numeric.h"
#include "engine/solver/state.h"
#include "engine/command/start.h"
#include "engine/command/modelstate.h"
#include "engine/command/workers.h"
#include "engine/warel/besselwells.h"

NV_CONSTINIT BwTable BWTAB;
NV_CONSTINIT thread_local BwScratch bwScratch;

namespace {

// The field evaluation a thread is in: the model's counter on the engine's
// thread, the worker's own count (kept apart from the model's) on a worker.
unsigned evaluation() {
  if (nv::workerState.active) return 0x80000000u + nv::workerState.evaluations;
  return static_cast<unsigned>(MNEVALCOUNT());
}

}  // namespace

int BWINCACHEGET(const int& n) {
  if (n == bwScratch.inKey && evaluation() == bwScratch.inCount) return bwScratch.inFlag;
  return LFALSE;
}

void BWINCACHEPUT(const int& n) {
  bwScratch.inKey = n;
  bwScratch.inCount = evaluation();
  bwScratch.inFlag = LFALSE;
}

void BWINCACHESET(const int& flag, const int& n) {
  if (nv::isTrue(flag) && n == bwScratch.inKey && evaluation() == bwScratch.inCount) bwScratch.inFlag = LTRUE;
}

namespace {

// ln(max(x/2, 1e-50)): the logarithm of the K forms, bounded below.
double halfLog(const double& x) { return std::log(std::max(0.5 * x, NMTINYD())); }

double polyI0(const double& x) {
  const double t = (x / 3.75) * (x / 3.75);
  return NMHORNER(BWNCOEF, BWTAB.coefI0, t);
}

double polyI1(const double& x) {
  const double t = (x / 3.75) * (x / 3.75);
  return x * NMHORNER(BWNCOEF, BWTAB.coefI1, t);
}

double formK0(const double& x, const double* k0) {
  const double u = (0.5 * x) * (0.5 * x);
  return NMHORNER(BWNCOEF, k0, u) - halfLog(x) * polyI0(x);
}

double formK1(const double& x, const double* k1) {
  const double u = (0.5 * x) * (0.5 * x);
  return polyI1(x) * halfLog(x) + NMHORNER(BWNCOEF, k1, u) / x;
}

}  // namespace

double BWI0(const double& x) { return polyI0(x); }
double BWI1(const double& x) { return polyI1(x); }
double BWK0(const double& x) { return formK0(x, BWTAB.coefK0); }
double BWK1(const double& x) { return formK1(x, BWTAB.coefK1); }
double BWK0W(const double& x) { return formK0(x, BWTAB.coefK0W); }
double BWK1W(const double& x) { return formK1(x, BWTAB.coefK1W); }

void BWRESET() {
  BWTAB.bndSet = LFALSE;
  BWTAB.bndLines = 0;
  BWTAB.n = 0;
  BWTAB.ncbuf = 0;
  BWTAB.tol = 1.0e-10;
  BWTAB.far = 3.0;
  BWTAB.sing = 0.1;
  BWTAB.terms = 100;
  BWTAB.nfar = 13;
  BWTAB.nsing = 14;
  BWTAB.dist = 0.5;
  BWTAB.circle = LFALSE;
  BWTAB.stale = LTRUE;
  for (auto& row : BWTAB.lcount) std::fill(std::begin(row), std::end(row), 0);
  std::fill(std::begin(BWTAB.nc), std::end(BWTAB.nc), 0);
  for (int e = 0; e < BWNMAX; ++e) {
    std::fill(std::begin(BWTAB.lpos[e]), std::end(BWTAB.lpos[e]), 0);
    std::fill(std::begin(BWTAB.lon[e]), std::end(BWTAB.lon[e]), LFALSE);
    std::fill(std::begin(BWTAB.xa[e]), std::end(BWTAB.xa[e]), -1.0);
    std::fill(std::begin(BWTAB.xb[e]), std::end(BWTAB.xb[e]), 1.0);
  }
  SVRESETALL();
}

float BWPOROSITY(const int&, const scomplex&) { return 0.0f; }
