// The store of the real and complex values of the engine's curvilinear
// strings: element geometry, basis-function coefficients, nodes, data points
// and control points. Every list grows as the engine touches it; the engine
// reaches it only through the flat accessors of cu_access.h.
#pragma once

#include <complex>

#include "gui/store/InfArray.h"

namespace aem {

class CUStorage_c {
 public:
  using Real = InfArray<double>;
  using Cplx = InfArray<std::complex<double>>;
  using Real2 = InfArray<Real>;
  using Cplx2 = InfArray<Cplx>;

  explicit CUStorage_c(int increment);
  virtual ~CUStorage_c() = default;

  Real m_straightLength, m_slope, m_dymima;
  Cplx m_bigG;
  Real2 m_fNearReal[2];
  Cplx2 m_fNearComplex[2], m_fFar[2];
  Real2 m_gNearReal[2];
  Cplx2 m_gNearComplex[2], m_gFar[2];
  Real2 m_chebCoef;
  Real m_realCoef;
  Cplx m_complexCoef, m_nodes, m_anchors;
  Real m_nodeStrength[2];
  Real m_totalDischarge;
  Cplx m_bcPoint;
  Real m_bcArcLength;
  Real m_bcResistance[2];
  Real m_bcThickness, m_bcPorosity, m_bcTransmissivity, m_bcDischarge, m_bcHead, m_bcAux, m_bcSepHead;
  Cplx m_cpPoint;
  Real m_cpArcLength;
  Real m_cpResistance[2];
  Real m_cpThickness, m_cpPorosity, m_cpTransmissivity, m_cpDischarge, m_cpHead, m_cpAux, m_cpSepHead;
};

// The one store of the program, created by the shell at its set-up.
extern CUStorage_c* g_cuStorage;

// Creates the store (increment 10) unless it exists; a shell that cannot
// create it stops with "No memory available for Varel or Curel storage.".
void CreateCUStorage();

}  // namespace aem
