// Field evaluation: the complex potential, the complex discharge, the head,
// the leakage and the flow across a line at a point of a layer, summed over
// every element family; the grid and section callbacks; the grid elevation.
//
// Omega = Phi + i Psi is the complex potential, W = Qx - i Qy = -dOmega/dz
// the complex discharge. A point S is a single complex, a point D a double
// complex. Each sum adds the families in a fixed order and precision, so that
// results are reproducible to the bit.
//
// Layers: every routine works in one layer 1..6. A number outside that range
// names no layer; the sums then answer zero without touching any table.
// Leakage is per unit area through the boundary (layer L, boundary layer B):
// B = L the upper, B = L + 1 the lower boundary of layer L; positive upward.
//
// The routines that other modules receive as callbacks take plain
// references, as the callback types of those modules do; the others take
// const references.
#pragma once

#include <complex>
#include <cstdint>

namespace nuvek {

using dcomplex = std::complex<double>;
using scomplex = std::complex<float>;

// ---------------------------------------------------------------------------
// Potential and discharge by superposition
// ---------------------------------------------------------------------------

// Full complex potential; each adds 1 to the evaluation counter.
void FEOMEGAR(scomplex& omega, const int& layer, const scomplex& z);
scomplex FEOMEGA(int& layer, scomplex& z);
float FEPSI(int& layer, scomplex& z);
dcomplex FEOMEGAD(const int& layer, const dcomplex& z);
double FEPSID(const int& layer, const dcomplex& z);
void FEOMEGARD(dcomplex& omega, const int& layer, const dcomplex& z);
// Potential of the elements of given strength only; the counter stays.
void FEOMEGAGIVD(dcomplex& omega, const int& layer, const dcomplex& z);
void FEOMEGAGIV(scomplex& omega, const int& layer, const scomplex& z);
// The real part (Phi) of the potential alone: fe::phi(layer, z) stands for
// FEOMEGAD(layer, z).real() (and counts the evaluation), its
// single-precision form for FEOMEGA(layer, z).real(), fe::phiGiven for
// FEOMEGAGIVD's real part. For heads and potentials, which never use the
// stream function. Every family adds the real part of its own complex
// value, bit for bit, but for the wells and line-sinks, whose real parts
// are computed apart, more accurately (ls::phiSolved, wells::phiSolved).
// fe::headFromPhi is the head FEHEADD gives where fe::phi gave phi.
namespace fe {
double phi(const int& layer, const dcomplex& z);
float phi(const int& layer, const scomplex& z);
double phiGiven(const int& layer, const dcomplex& z);
double headFromPhi(const int& layer, const dcomplex& z, const double& phi);
}  // namespace fe

// Full complex discharge and the discharge of the given elements.
void FEDISCH(scomplex& w, const int& layer, const scomplex& z);
void FEDISCHD(dcomplex& w, const int& layer, const dcomplex& z);
void FEDISCHGIVD(dcomplex& w, const int& layer, const dcomplex& z);
void FEDISCHGIV(scomplex& w, const int& layer, const scomplex& z);
// Adds 1 to the evaluation counter.
void FECOUNTEVAL();

// ---------------------------------------------------------------------------
// Head, leakage and flow across a line
// ---------------------------------------------------------------------------

float FEHEAD(int& layer, scomplex& z);
double FEHEADD(const int& layer, const dcomplex& z);
double FEHEADVD(const int& layer, const dcomplex& z, const double& elevation);
float FEHEADTOP(int& layer, scomplex& z);
double FEHEADTOPD(const int& layer, const dcomplex& z);
double FEMHEAD(const int& layer, const dcomplex& z);
double FEHEADERR(const int& layer, const dcomplex& z);
float FELEAK(const int& layer, const int& boundary, const scomplex& z, const float& elevation);
double FELEAKD(const int& layer, const int& boundary, const dcomplex& z, const double& elevation);
double FELEAKGIVD(const int& layer, const int& boundary, const dcomplex& z, const double& elevation);
float FELEAKGIV(const int& layer, const int& boundary, const scomplex& z, const float& elevation);
// Leakage of the elements minus the flow through the aquitard data there.
double FELEAKBOUND(const int& layer, const int& boundary, const dcomplex& z, const double& elevation);

// FEFLOWLINE lowers the caller's maximum stage to this bound. Stage k
// samples 2^(k-1) intervals, so the last stage never splits the segment into
// more than 2^16, already below what single-precision sample points resolve.
constexpr int FEFLOWSTAGECAP = 16;
// Flow across the segment z1-z2 from its right to its left side by an
// iterated trapezoidal rule; error receives the last change (relative when
// the estimate exceeds the tolerance); maxStage bounds the halvings.
float FEFLOWLINE(const int& layer, const scomplex& z1, const scomplex& z2, const float& offset, const float& tol,
                 float& error, const int& maxStage);

// Aquitard values at the boundary, as the aquitard module gives them.
double FEATGIVHEAD(const int& layer, const int& boundary, const dcomplex& z, const double& elevation);
double FEATRESIST(const int& layer, const int& boundary, const dcomplex& z, const double& elevation);
double FEATRESGIV(const int& layer, const int& boundary, const dcomplex& z, const double& elevation);
float FEATRESGIVS(const int& layer, const int& boundary, const scomplex& z, const float& elevation);
float FEATRESISTS(const int& layer, const int& boundary, const scomplex& z, const float& elevation);
float FEATGIVHEADS(const int& layer, const int& boundary, const scomplex& z, const float& elevation);

// ---------------------------------------------------------------------------
// Grid callbacks (value at a point of the active layer) and grid elevation
// ---------------------------------------------------------------------------

float FEHEADCB(scomplex& z);
float FEPHICB(scomplex& z);
float FEPSICB(scomplex& z);
float FESURFCB(scomplex& z);
float FEBOTTCB(scomplex& z);
float FELEAKCB(scomplex& z);
float FERRESCB(scomplex& z);
float FELRESCB(scomplex& z);
float FEFHEADCB(scomplex& z);
float FEFWHEADCB(scomplex& z);
float FEDENSCB(scomplex& z);
float FEQXCB(scomplex& z);
float FEQYCB(scomplex& z);
float FEQZCB(scomplex& z);
float FEMHEADCB(scomplex& z);
float FEHEADERRCB(scomplex& z);
float FELEAKERRCB(scomplex& z);
float FEMRESCB(scomplex& z);
float FEMFHEADCB(scomplex& z);
float FEBASECB(scomplex& z);

// The elevation at which the three-dimensional quantities of variable-density
// layers are gridded. Unset at start; once set it stays set.
struct GridElevSet {
  int SET = 0;        // logical
  float ELEV = 0.0f;  // elevation
  int ATTOP = 0;      // logical: at the aquifer top
  int ATBASE = 0;     // logical: at the aquifer base
};
extern GridElevSet GRIDELEVSET;

void FESETGRIDELEV(const float& elevation, const int& atTop, const int& atBase);
int FEGETGRIDELEV(float& elevation, int& atTop, int& atBase);
float FEGRIDELEVALL(int& set, int& atTop, int& atBase);
float FEGRIDELEV(const int& layer, const scomplex& z);

// Zero answers for the control values of elements that have none.
double FEZERO(const int& layer, const dcomplex& z);
float FEZEROS(const int& layer, const scomplex& z);

}  // namespace nuvek
