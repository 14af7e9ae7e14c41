// The complex potential and the complex discharge at a point of a layer,
// summed over every element family.
//
// Direct mode sums every element with its exact influence: the given group
// (elements whose strength is known before solving, the zone constants and
// the given flow) and the solved group (the reference constant and the
// elements whose strength the solver finds). Superblock mode sums only the
// elements on the near list of the box holding the point exactly and takes
// the rest from the box's series.
//
// Order and precision are fixed: the single-precision families are evaluated
// at the point rounded to single precision and widened before they are added,
// except where a partial sum is formed in single precision first, as marked.
#include "engine/aquifer/aquifer.h"
#include "engine/aquifer/field.h"
#include "engine/command/common.h"
#include "engine/command/modelstate.h"
#include "engine/command/workers.h"
#include "engine/elements/linesinks.h"
#include "engine/elements/droots.h"
#include "engine/elements/doublets.h"
#include "engine/elements/superblocks.h"
#include "engine/areas/areas.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/varel/varel.h"
#include "engine/warel/warel.h"
#include "engine/warel/besselwells.h"
#include "engine/elements/wells.h"

namespace nuvek {

namespace {

using nv::isLayer;

using nv::widen;
using nv::narrow;

// The counter only grows and is compared for equality: let it wrap instead
// of overflowing. A worker thread counts on its own; the engine thread adds
// its count when the workers join.
void countEvaluation() {
  if (nv::workerState.active) {
    ++nv::workerState.evaluations;
    return;
  }
  MODELSTATE.EVALCOUNT = static_cast<int>(static_cast<unsigned>(MODELSTATE.EVALCOUNT) + 1u);
}

// Given group of the potential, direct mode.
dcomplex givenPotential(const int& layer, const scomplex& zs, const dcomplex& zd) {
  dcomplex sum(0.0, 0.0);
  dcomplex d;
  scomplex s;
  AQZONECONST(d, layer, zd);
  sum += d;
  GVOMEGA(s, layer, zs);
  sum += widen(s);
  WLOMEGAGIVEN(s, layer, zs);
  sum += widen(s);
  LSOMEGAGIVEN(s, layer, zs);
  sum += widen(s);
  AROMEGAGIVEN(s, layer, zs);
  sum += widen(s);
  CUPOTGIVEN(d, layer, zd);
  sum += d;
  BWPOT(d, layer, zd);
  sum += d;
  WAPOT(d, layer, zd);
  sum += d;
  VAPOTGIVEN(d, layer, zd);
  sum += d;
  return sum;
}

// Solved group of the potential, direct mode.
dcomplex solvedPotential(const int& layer, const scomplex& zs, const dcomplex& zd) {
  dcomplex sum(0.0, 0.0);
  dcomplex d;
  scomplex s;
  GetRfConst(s, layer, zs);
  sum += widen(s);
  WLOMEGASOLVED(s, layer, zs);
  sum += widen(s);
  LSOMEGASOLVED(s, layer, zs);
  sum += widen(s);
  AROMEGASOLVED(s, layer, zs);
  sum += widen(s);
  DROMEGA(s, layer, zs);
  sum += widen(s);
  DBOMEGA(d, layer, zd);
  sum += d;
  CUPOTSTRINGS(d, layer, zd);
  sum += d;
  VAPOTUNKN(d, layer, zd);
  sum += d;
  return sum;
}

dcomplex superblockPotential(const int& layer, const scomplex& zs, const dcomplex& zd) {
  const int box = SBFINDBOX(zs);
  scomplex s;
  // Partial sum in single precision.
  scomplex s1;
  GVOMEGA(s1, layer, zs);
  BWPOTSGL(s, layer, zs);
  s1 += s;
  VAPOTGIVENSGL(s, layer, zs);
  s1 += s;
  GetRfConst(s, layer, zs);
  s1 += s;
  DROMEGA(s, layer, zs);
  s1 += s;
  VAPOTUNKNSGL(s, layer, zs);
  s1 += s;
  dcomplex sum = widen(s1);
  scomplex a, b;
  WLOMEGABOX(a, box, layer, zs);
  LSOMEGABOX(b, box, layer, zs);
  sum += widen(a) + widen(b);
  AROMEGABOX(a, box, layer, zs);
  DBOMEGABOX(b, box, layer, zs);
  sum += widen(a) + widen(b);
  dcomplex d;
  CUPOTENDS(d, box, layer, zd);
  sum += d;
  SBOMEGAFAR(s, box, layer, zs);
  sum += widen(s);
  return sum;
}

// The full potential sum; counts the evaluation.
dcomplex potential(const int& layer, const scomplex& zs, const dcomplex& zd) {
  countEvaluation();
  if (!isLayer(layer)) return {0.0, 0.0};
  if (nv::isTrue(SBISON())) return superblockPotential(layer, zs, zd);
  const dcomplex solved = solvedPotential(layer, zs, zd);
  return solved + givenPotential(layer, zs, zd);
}

// ---------------------------------------------------------------------------
// Real part of the potential (Phi) alone
//
// Heads and potentials need only Phi. These sums repeat the complex sums
// above term for term, in the same order and precision, taking each
// family's real part. A family with a real-only variant of its own skips
// the work of its stream function; the others give the real part of their
// complex potential through re(), the one place where such a family changes
// over when it gains a variant. The variants of the wells and line-sinks
// are more accurate than the real parts of their complex sums (each term in
// double precision), so Phi differs from the real part of the complex sum
// by what those two families' sums differ by.
// ---------------------------------------------------------------------------

float re(void (*f)(scomplex&, const int&, const scomplex&), const int& layer, const scomplex& z) {
  scomplex s;
  f(s, layer, z);
  return s.real();
}

double re(void (*f)(dcomplex&, const int&, const dcomplex&), const int& layer, const dcomplex& z) {
  dcomplex d;
  f(d, layer, z);
  return d.real();
}

float re(void (*f)(scomplex&, const int&, const int&, const scomplex&), const int& box, const int& layer,
         const scomplex& z) {
  scomplex s;
  f(s, box, layer, z);
  return s.real();
}

double re(void (*f)(dcomplex&, const int&, const int&, const dcomplex&), const int& box, const int& layer,
          const dcomplex& z) {
  dcomplex d;
  f(d, box, layer, z);
  return d.real();
}

double givenPhi(const int& layer, const scomplex& zs, const dcomplex& zd) {
  double sum = 0.0;
  sum += re(AQZONECONST, layer, zd);
  sum += aq::givenFlowPhi(layer, zs);
  sum += wells::phiGiven(layer, zs);
  sum += ls::phiGiven(layer, zs);
  sum += re(AROMEGAGIVEN, layer, zs);
  sum += re(CUPOTGIVEN, layer, zd);
  sum += re(BWPOT, layer, zd);
  sum += re(WAPOT, layer, zd);
  sum += re(VAPOTGIVEN, layer, zd);
  return sum;
}

double solvedPhi(const int& layer, const scomplex& zs, const dcomplex& zd) {
  double sum = 0.0;
  sum += re(GetRfConst, layer, zs);
  sum += wells::phiSolved(layer, zs);
  sum += ls::phiSolved(layer, zs);
  sum += re(AROMEGASOLVED, layer, zs);
  sum += re(DROMEGA, layer, zs);
  sum += re(DBOMEGA, layer, zd);
  sum += re(CUPOTSTRINGS, layer, zd);
  sum += re(VAPOTUNKN, layer, zd);
  return sum;
}

double superblockPhi(const int& layer, const scomplex& zs, const dcomplex& zd) {
  const int box = SBFINDBOX(zs);
  // Partial sum in single precision.
  float s1 = aq::givenFlowPhi(layer, zs);
  s1 += re(BWPOTSGL, layer, zs);
  s1 += re(VAPOTGIVENSGL, layer, zs);
  s1 += re(GetRfConst, layer, zs);
  s1 += re(DROMEGA, layer, zs);
  s1 += re(VAPOTUNKNSGL, layer, zs);
  double sum = s1;
  sum += static_cast<double>(wells::phiBox(box, layer, zs)) + static_cast<double>(ls::phiBox(box, layer, zs));
  sum += static_cast<double>(re(AROMEGABOX, box, layer, zs)) + static_cast<double>(re(DBOMEGABOX, box, layer, zs));
  sum += re(CUPOTENDS, box, layer, zd);
  sum += re(SBOMEGAFAR, box, layer, zs);
  return sum;
}

// Phi of the full potential sum; counts the evaluation.
double phiSum(const int& layer, const scomplex& zs, const dcomplex& zd) {
  countEvaluation();
  if (!isLayer(layer)) return 0.0;
  if (nv::isTrue(SBISON())) return superblockPhi(layer, zs, zd);
  const double solved = solvedPhi(layer, zs, zd);
  return solved + givenPhi(layer, zs, zd);
}

// Given group of the discharge, direct mode.
dcomplex givenDischarge(const int& layer, const scomplex& zs, const dcomplex& zd) {
  scomplex s;
  // Partial sum in single precision.
  scomplex s1;
  GVDISCH(s1, layer, zs);
  WLDISCHGIVEN(s, layer, zs);
  s1 += s;
  LSDISCHGIVEN(s, layer, zs);
  s1 += s;
  ARDISCHGIVEN(s, layer, zs);
  s1 += s;
  dcomplex sum = widen(s1);
  dcomplex d;
  BWDIS(d, layer, zd);
  sum += d;
  CUDISGIVEN(d, layer, zd);
  sum += d;
  WADIS(d, layer, zd);
  sum += d;
  VADISGIVEN(d, layer, zd);
  sum += d;
  return sum;
}

dcomplex solvedDischarge(const int& layer, const scomplex& zs, const dcomplex& zd) {
  dcomplex sum(0.0, 0.0);
  scomplex s;
  dcomplex d;
  WLDISCHSOLVED(s, layer, zs);
  sum += widen(s);
  LSDISCHSOLVED(s, layer, zs);
  sum += widen(s);
  ARDISCHSOLVED(s, layer, zs);
  sum += widen(s);
  DRDISCH(s, layer, zs);
  sum += widen(s);
  DBDISCH(d, layer, zd);
  sum += d;
  CUDISSTRINGS(d, layer, zd);
  sum += d;
  VADISUNKN(d, layer, zd);
  sum += d;
  return sum;
}

dcomplex superblockDischarge(const int& layer, const scomplex& zs, const dcomplex& zd) {
  const int box = SBFINDBOX(zs);
  scomplex s;
  // Partial sum in single precision.
  scomplex s1;
  GVDISCH(s1, layer, zs);
  BWDISSGL(s, layer, zs);
  s1 += s;
  VADISGIVENSGL(s, layer, zs);
  s1 += s;
  DRDISCH(s, layer, zs);
  s1 += s;
  VADISUNKNSGL(s, layer, zs);
  s1 += s;
  dcomplex d;
  LSDISCHBOX(s, box, layer, zs);
  dcomplex sum = widen(s);
  DBDISCHBOX(s, box, layer, zs);
  sum += widen(s);
  ARDISCHBOX(s, box, layer, zs);
  sum += widen(s);
  CUDISENDS(d, box, layer, zd);
  sum += d;
  WLDISCHBOX(s, box, layer, zs);
  sum += widen(s);
  SBDISCHFAR(s, box, layer, zs);
  sum += widen(s);
  return widen(s1) + sum;
}

dcomplex discharge(const int& layer, const scomplex& zs, const dcomplex& zd) {
  if (!isLayer(layer)) return {0.0, 0.0};
  if (nv::isTrue(SBISON())) return superblockDischarge(layer, zs, zd);
  const dcomplex solved = solvedDischarge(layer, zs, zd);
  return solved + givenDischarge(layer, zs, zd);
}

}  // namespace

// ---------------------------------------------------------------------------
// Potential
// ---------------------------------------------------------------------------

void FEOMEGARD(dcomplex& omega, const int& layer, const dcomplex& z) { omega = potential(layer, narrow(z), z); }

dcomplex FEOMEGAD(const int& layer, const dcomplex& z) { return potential(layer, narrow(z), z); }

double FEPSID(const int& layer, const dcomplex& z) { return potential(layer, narrow(z), z).imag(); }

void FEOMEGAR(scomplex& omega, const int& layer, const scomplex& z) {
  omega = narrow(potential(layer, z, widen(z)));
}

scomplex FEOMEGA(int& layer, scomplex& z) { return narrow(potential(layer, z, widen(z))); }

float FEPSI(int& layer, scomplex& z) { return narrow(potential(layer, z, widen(z))).imag(); }

void FEOMEGAGIVD(dcomplex& omega, const int& layer, const dcomplex& z) {
  omega = isLayer(layer) ? givenPotential(layer, narrow(z), z) : dcomplex(0.0, 0.0);
}

void FEOMEGAGIV(scomplex& omega, const int& layer, const scomplex& z) {
  omega = isLayer(layer) ? narrow(givenPotential(layer, z, widen(z))) : scomplex(0.0f, 0.0f);
}

void FECOUNTEVAL() { countEvaluation(); }

double fe::phi(const int& layer, const dcomplex& z) { return phiSum(layer, narrow(z), z); }

float fe::phi(const int& layer, const scomplex& z) { return static_cast<float>(phiSum(layer, z, widen(z))); }

double fe::phiGiven(const int& layer, const dcomplex& z) {
  return isLayer(layer) ? givenPhi(layer, narrow(z), z) : 0.0;
}

// ---------------------------------------------------------------------------
// Discharge
// ---------------------------------------------------------------------------

void FEDISCH(scomplex& w, const int& layer, const scomplex& z) { w = narrow(discharge(layer, z, widen(z))); }

void FEDISCHD(dcomplex& w, const int& layer, const dcomplex& z) { w = discharge(layer, narrow(z), z); }

void FEDISCHGIVD(dcomplex& w, const int& layer, const dcomplex& z) {
  w = isLayer(layer) ? givenDischarge(layer, narrow(z), z) : dcomplex(0.0, 0.0);
}

void FEDISCHGIV(scomplex& w, const int& layer, const scomplex& z) {
  w = isLayer(layer) ? narrow(givenDischarge(layer, z, widen(z))) : scomplex(0.0f, 0.0f);
}

}  // namespace nuvek
