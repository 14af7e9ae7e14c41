// The modified Bessel functions I0, I1, K0 and K1 by the polynomial forms of
// Abramowitz and Stegun: the small-argument forms (9.8.1, 9.8.3, 9.8.5,
// 9.8.7) within their ranges (x <= 3.75 for I0 and I1, x <= 2 for K0 and K1)
// and the large-argument forms (9.8.2, 9.8.4, 9.8.6, 9.8.8) beyond them,
// where the small-argument polynomials drift off (K0(4) would be 0.0168
// instead of 0.0112). The Bessel-well table with its reset, and the porosity
// the family gives a separating boundary.
#include <algorithm>
#include <cmath>

#include "engine/numeric/numeric.h"
#include "engine/solver/state.h"
#include "engine/command/start.h"
#include "engine/command/modelstate.h"
#include "engine/command/workers.h"
#include "engine/warel/besselwells.h"

namespace nuvek {

namespace {

// Every side of every element starts over the whole interval, -1 to 1.
constexpr void sidesAtStart(BwTable& b) {
  for (auto& row : b.xa) nv::fillAll(row, -1.0);
  for (auto& row : b.xb) nv::fillAll(row, 1.0);
}

}  // namespace

NV_CONSTINIT BwTable BWTAB = nv::startValues<BwTable>(sidesAtStart);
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

// Limits of the small-argument forms.
constexpr double kIRange = 3.75;
constexpr double kKRange = 2.0;

// Large-argument forms in powers of 3.75/x (I) and 2/x (K).
constexpr double kI0Far[9] = {0.39894228,  0.01328592, 0.00225319, -0.00157565, 0.00916281,
                              -0.02057706, 0.02635537, -0.01647633, 0.00392377};
constexpr double kI1Far[9] = {0.39894228, -0.03988024, -0.00362018, 0.00163801, -0.01031555,
                              0.02282967, -0.02895312, 0.01787654,  -0.00420059};
constexpr double kK0Far[7] = {1.25331414,  -0.07832358, 0.02189568, -0.01062446,
                              0.00587872, -0.00251540, 0.00053208};
constexpr double kK1Far[7] = {1.25331414, 0.23498619,  -0.03655620, 0.01504268,
                              -0.00780353, 0.00325614, -0.00068245};

double farI(const double& x, const double* c) {
  const double v = kIRange / x;
  return std::exp(x) / std::sqrt(x) * NMHORNER(9, c, v);
}

double farK(const double& x, const double* c) {
  const double v = kKRange / x;
  return std::exp(-x) / std::sqrt(x) * NMHORNER(7, c, v);
}

double trueK0(const double& x) { return x <= kKRange ? formK0(x, BWTAB.coefK0) : farK(x, kK0Far); }
double trueK1(const double& x) { return x <= kKRange ? formK1(x, BWTAB.coefK1) : farK(x, kK1Far); }

}  // namespace

double BWI0(const double& x) { return x <= kIRange ? polyI0(x) : farI(x, kI0Far); }
double BWI1(const double& x) { return x <= kIRange ? polyI1(x) : farI(x, kI1Far); }
double BWK0(const double& x) { return trueK0(x); }
double BWK1(const double& x) { return trueK1(x); }

// The second tables are the first ones with the truncation a Bessel-well
// build puts into them. They stay in the small-argument form at every
// argument: the elements' side functions integrate that form term by term
// and the truncation is fitted to it, so K0* and K1* vanish exactly at the
// cut-off.
double BWK0W(const double& x) { return formK0(x, BWTAB.coefK0W); }
double BWK1W(const double& x) { return formK1(x, BWTAB.coefK1W); }
double bw::k0Form(const double& x) { return formK0(x, BWTAB.coefK0); }
double bw::k1Form(const double& x) { return formK1(x, BWTAB.coefK1); }

void BWRESET() {
  // The cut-off radius and the exponents of the truncation, the factor of
  // the layers' leakage, the boundary chosen and the command's layer are the
  // user's settings: they outlive a reset.
  nv::restartKeeping(BWTAB, &BwTable::r0, &BwTable::powM, &BwTable::powN, &BwTable::omega, &BwTable::pos,
                     &BwTable::posWord, &BwTable::level);
  sidesAtStart(BWTAB);
  // After a reset the far-field distance is 3.0 (2.5 at start), and the
  // build is due.
  BWTAB.far = 3.0;
  BWTAB.stale = LTRUE;
  // The inside cache names elements that are gone.
  nv::restart(bwScratch);
  SVRESETALL();
}

float BWPOROSITY(const int&, const scomplex&) { return 0.0f; }

}  // namespace nuvek
