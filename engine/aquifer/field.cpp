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

namespace {

using nv::isLayer;

using nv::widen;
using nv::narrow;

// The counter only grows and is compared for equality: let it wrap instead
// of overflowing.
void countEvaluation() {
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
  if (LTEST(SBISON())) return superblockPotential(layer, zs, zd);
  const dcomplex solved = solvedPotential(layer, zs, zd);
  return solved + givenPotential(layer, zs, zd);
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
  if (LTEST(SBISON())) return superblockDischarge(layer, zs, zd);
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
