// The store of the real and complex values of the engine's variable-strength
// area elements ("varels"): per varel, per varel polygon, per constant-
// strength element, per polygon side, per point-side pair and per expansion
// term. Every list grows as the engine touches it; the engine reaches it only
// through the flat accessors of zy_access.h. The store has no clear
// operation: after a reset the engine overwrites what it needs.
#pragma once

#include <complex>

#include "gui/store/InfArray.h"

namespace aem {

// An owning pointer to a growable complex series, empty until a term is
// first touched. Copies are deep, so the outer array can fill new slots from
// its (empty) default slot.
class InfArrayPtr {
 public:
  using Series = InfArray<std::complex<double>>;
  InfArrayPtr() = default;
  InfArrayPtr(const InfArrayPtr& other) : m_ptr(other.m_ptr ? new Series(*other.m_ptr) : nullptr) {}
  InfArrayPtr(InfArrayPtr&& other) noexcept : m_ptr(other.m_ptr) { other.m_ptr = nullptr; }
  InfArrayPtr& operator=(const InfArrayPtr& other) {
    if (this != &other) {
      delete m_ptr;
      m_ptr = other.m_ptr ? new Series(*other.m_ptr) : nullptr;
    }
    return *this;
  }
  ~InfArrayPtr() { delete m_ptr; }

  // Term i, made to exist; the inner series is created on first use
  // (increment 10, default 0).
  std::complex<double>& at(int i);
  // The series, or null while no term was touched.
  Series* get() const { return m_ptr; }

 private:
  Series* m_ptr = nullptr;
};

class ZYStorage_c {
 public:
  using Real = InfArray<double>;
  using Cplx = InfArray<std::complex<double>>;
  using Series = InfArray<InfArrayPtr>;

  explicit ZYStorage_c(int increment);
  virtual ~ZYStorage_c() = default;

  // Per varel.
  Real m_strength, m_coefficient, m_resistance1, m_resistance2, m_sepHead, m_head1, m_head2, m_bval1, m_bval2,
      m_thickness, m_porosity;
  Cplx m_point;
  // Per varel polygon and per constant-strength element.
  Cplx m_contCentroid;
  Real m_contStrength, m_constStrength;
  Cplx m_constPoint;
  // Per side, per pair and per point: the set-up's values.
  Real m_sideCubic, m_pairEnd1, m_pairEnd2;
  Cplx m_pairLocal;
  Real m_pairSumBefore, m_pairSideValue, m_pairLogEnd1, m_pairLogEnd2, m_pairLogIm, m_pointTotal;
  Cplx m_spareComplex;
  Real m_spareReal;
  // The exact side kernel's per-pair end values and series, and the work
  // series of the expansion routines.
  Cplx m_pairConstA, m_pairConstB, m_pairConstC, m_pairConstD;
  Series m_pairSeries1;
  Real m_work1, m_work2, m_work3;
  Cplx m_workComplex;
  Real m_workPower, m_workLogIn, m_workLogOut;
  Series m_pairSeries2, m_pairSeries3;
  // The uniform term's per-polygon and per-side values.
  Real m_contArea;
  Cplx m_sideCentroid;
  Real m_sideAreaBefore, m_sideSquare;
  Series m_sideSeries1, m_sideSeries2;
};

// The one store of the program, created by the shell at its set-up.
extern ZYStorage_c* g_zyStorage;

// Creates the store (increment 10) unless it exists; a shell that cannot
// create it stops with "No memory available for Varel or Curel storage.".
void CreateZYStorage();

}  // namespace aem
