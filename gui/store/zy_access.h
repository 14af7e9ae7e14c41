// The flat accessors of the varel value store. Every argument is passed by
// reference; indices are the engine's 1-based numbers and address the slot
// of the same number. Getters answer the slot (0 or (0,0) when it was never
// written); setters answer 1, or 0 when the list could not grow. A side
// number 1 selects the first of a pair of lists, any other value the second.
#pragma once

#include <complex>

using zycomplex = std::complex<double>;

// One getter and one setter per list: zyGet<Name>(index) and
// zySet<Name>(index, value).
#define ZY_LISTS(R, C)                                                                                       \
  R(Strength, m_strength)                                                                                    \
  R(Coefficient, m_coefficient) R(SepHead, m_sepHead) R(Thickness, m_thickness) R(Porosity, m_porosity)     \
  C(Point, m_point) C(ContCentroid, m_contCentroid) R(ContStrength, m_contStrength)                         \
  R(ConstStrength, m_constStrength) C(ConstPoint, m_constPoint) R(SideCubic, m_sideCubic)                   \
  R(PairEnd1, m_pairEnd1) R(PairEnd2, m_pairEnd2) C(PairLocal, m_pairLocal)                                 \
  R(PairSumBefore, m_pairSumBefore) R(PairSideValue, m_pairSideValue) R(PairLogEnd1, m_pairLogEnd1)         \
  R(PairLogEnd2, m_pairLogEnd2) R(PairLogIm, m_pairLogIm) R(PointTotal, m_pointTotal)                       \
  C(SpareComplex, m_spareComplex) R(SpareReal, m_spareReal) C(PairConstA, m_pairConstA)                     \
  C(PairConstB, m_pairConstB) C(PairConstC, m_pairConstC) C(PairConstD, m_pairConstD) R(Work1, m_work1)     \
  R(Work2, m_work2) R(Work3, m_work3) C(WorkComplex, m_workComplex) R(WorkPower, m_workPower)               \
  R(WorkLogIn, m_workLogIn) R(WorkLogOut, m_workLogOut) R(ContArea, m_contArea)                             \
  C(SideCentroid, m_sideCentroid) R(SideAreaBefore, m_sideAreaBefore) R(SideSquare, m_sideSquare)

// Pairs of lists chosen by a side number: zyGet<Name>(index, side) and
// zySet<Name>(index, side, value).
#define ZY_PAIRS(P) P(Resistance, m_resistance1, m_resistance2) P(Head, m_head1, m_head2) P(Bval, m_bval1, m_bval2)

// Two-level series: zyGet<Name>(term, element) and zySet<Name>(term, element, value).
#define ZY_SERIES(S) \
  S(PairSeries1, m_pairSeries1) S(PairSeries2, m_pairSeries2) S(PairSeries3, m_pairSeries3) \
  S(SideSeries1, m_sideSeries1) S(SideSeries2, m_sideSeries2)

#define ZY_DECLARE_REAL(name, member) \
  double zyGet##name(const int& i);   \
  int zySet##name(const int& i, const double& value);
#define ZY_DECLARE_CPLX(name, member)  \
  zycomplex zyGet##name(const int& i); \
  int zySet##name(const int& i, const zycomplex& value);
#define ZY_DECLARE_PAIR(name, first, second)      \
  double zyGet##name(const int& i, const int& side); \
  int zySet##name(const int& i, const int& side, const double& value);
#define ZY_DECLARE_SERIES(name, member)                       \
  zycomplex zyGet##name(const int& term, const int& element); \
  int zySet##name(const int& term, const int& element, const zycomplex& value);

ZY_LISTS(ZY_DECLARE_REAL, ZY_DECLARE_CPLX)
ZY_PAIRS(ZY_DECLARE_PAIR)
ZY_SERIES(ZY_DECLARE_SERIES)

// A copy of every value of the store, taken before a read that may fail and
// put back when it does. zyCopyStore answers null while the store does not
// exist; zyRestoreStore puts a copy's values back and does nothing when the
// copy or the store is missing; zyFreeStoreCopy releases a copy (null is
// allowed).
struct ZyStoreCopy;
ZyStoreCopy* zyCopyStore();
void zyRestoreStore(const ZyStoreCopy* copy);
void zyFreeStoreCopy(ZyStoreCopy* copy);

// The series lists by number, for the computing accessors of the engine
// (engine/varel/va_store.cpp), which evaluate stored ranges in place.
enum ZySeriesList { ZY_PAIRSERIES1 = 1, ZY_PAIRSERIES2, ZY_PAIRSERIES3, ZY_SIDESERIES1, ZY_SIDESERIES2 };
// Makes terms first..first + n - 1 of the element's series valid and answers
// the address of term first; the terms follow it in memory. Null when the
// series could not grow.
zycomplex* zySeriesTerms(const int& list, const int& element, const int& first, const int& n);
// The same terms for reading only: the store is never grown, so that the
// field may be evaluated on several threads at once. Terms never written
// read as zero (from a copy of the calling thread's own, valid until its
// next read of the same list).
const zycomplex* zySeriesRead(const int& list, const int& element, const int& first, const int& n);
// The real work lists by number: 1 to 3 the work series, 4 the power
// result, 5 and 6 the logarithm's input and result; the same contract.
enum ZyWorkList { ZY_WORK1 = 1, ZY_WORK2, ZY_WORK3, ZY_WORKPOWER, ZY_WORKLOGIN, ZY_WORKLOGOUT };
double* zyWorkTerms(const int& list, const int& first, const int& n);

// The computing accessors (defined with the engine's numerical routines in
// engine/varel/va_tables.cpp): each makes the terms it hands on valid, then
// evaluates a range of a stored series. n is the number of coefficients,
// first the term they start at; terms first..first + n - 1 are made valid.
zycomplex zyPairSeries1Derivative(const int& n, const int& first, const int& pair, const zycomplex& z);
zycomplex zySideSeries2Derivative(const int& n, const int& first, const int& side, const zycomplex& z);
zycomplex zyPairSeries1Value(const int& n, const int& first, const int& pair, const zycomplex& z);
zycomplex zyPairSeries2Value(const int& n, const int& first, const int& pair, const zycomplex& z);
zycomplex zyPairSeries3Value(const int& n, const int& first, const int& pair, const zycomplex& z);
zycomplex zySideSeries2Value(const int& n, const int& first, const int& side, const zycomplex& z);
// Makes term s of the side's first series and term r of its second valid
// and computes the far-field series (r terms, into the second series from
// term first) of the polynomial of s coefficients in the first series from
// term first, with the factor k, the centre, the two ends and the radius
// of the library's series routine and a scratch of r values.
void zyFillSideSeries(const int& first, const int& side, const int& r, const int& s, const zycomplex& k,
                      const zycomplex& centre, const zycomplex& end1, const zycomplex& end2, const double& radius,
                      zycomplex* scratch);
// Work series D(1..n) := the coefficients of P(u)^p for the polynomial of m
// coefficients c (c[0] = 1); 1, or 0 when the series could not grow.
int zyWorkPower(const double& p, const int& n, const int& m, const double* c);
// F(1..n) := the coefficients of ln(1 + E(2)u + E(3)u^2 + ...), E the
// logarithm's input series; 1, or 0 when the series could not grow.
int zyWorkLog(const int& n);
