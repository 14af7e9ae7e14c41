/*
 * Keeps a program-wide set of growable lists, with macro-made accessors for single values and
 * block access to runs of terms. Single values go through store() and At, which make missing
 * slots. zySeriesTerms and zyWorkTerms make a whole run exist and hand out a pointer into the
 * list, while zySeriesRead leaves the series as they are and shows missing terms as zeros.
 * Pointers into the store last until the list or series behind them grows or the store is
 * restored. A deep copy of the store can be taken, put back and released.
 */
#include "gui/store/ZYStorage.h"

#include <new>
#include <vector>

#include "gui/store/zy_access.h"

namespace aem {

ZYStorage_c* g_zyStorage = nullptr;

std::complex<double>& InfArrayPtr::at(int i) {
  if (m_ptr == nullptr) {
    m_ptr = new (std::nothrow) Series(10, std::complex<double>(0.0, 0.0));
    if (m_ptr == nullptr) {
      eDumpModelAndStop("No memory available to complete action.");
      static std::complex<double> fallback;
      // Reset on each use, because an earlier caller may have written through the reference.
      fallback = {0.0, 0.0};
      return fallback;
    }
  }
  return m_ptr->At(i);
}

ZYStorage_c::ZYStorage_c(int increment) {
  for (Real* list :
       {&m_strength, &m_coefficient, &m_resistance1, &m_resistance2, &m_sepHead, &m_head1, &m_head2, &m_bval1,
        &m_bval2, &m_thickness, &m_porosity, &m_contStrength, &m_constStrength, &m_sideCubic, &m_pairEnd1,
        &m_pairEnd2, &m_pairSumBefore, &m_pairSideValue, &m_pairLogEnd1, &m_pairLogEnd2, &m_pairLogIm,
        &m_pointTotal, &m_spareReal, &m_work1, &m_work2, &m_work3, &m_workPower, &m_workLogIn, &m_workLogOut,
        &m_contArea, &m_sideAreaBefore, &m_sideSquare})
    list->SetIncrement(increment);
  for (Cplx* list : {&m_point, &m_contCentroid, &m_constPoint, &m_pairLocal, &m_spareComplex, &m_pairConstA,
                     &m_pairConstB, &m_pairConstC, &m_pairConstD, &m_workComplex, &m_sideCentroid})
    list->SetIncrement(increment);
  // This increment is for the outer lists; the inner series get their own 10 when InfArrayPtr::at
  // creates them.
  for (Series* list : {&m_pairSeries1, &m_pairSeries2, &m_pairSeries3, &m_sideSeries1, &m_sideSeries2})
    list->SetIncrement(increment);
}

void CreateZYStorage() {
  if (g_zyStorage != nullptr) return;
  g_zyStorage = new (std::nothrow) ZYStorage_c(10);
  if (g_zyStorage == nullptr) eDumpModelAndStop("No memory available for Varel or Curel storage.");
}

}  // namespace aem

namespace {

using aem::ZYStorage_c;

ZYStorage_c& store() {
  // The engine runs after the shell's set-up has created the store; should a
  // caller come first, it gets a store rather than a null access.
  aem::CreateZYStorage();
  return *aem::g_zyStorage;
}

int flag(int error) { return error == 0 ? 1 : 0; }

template <class L, class V>
int put(L& list, int i, const V& value) {
  list.At(i) = value;
  return flag(list.Error());
}

ZYStorage_c::Series& seriesList(int which) {
  ZYStorage_c& s = store();
  switch (which) {
    case ZY_PAIRSERIES1: return s.m_pairSeries1;
    case ZY_PAIRSERIES2: return s.m_pairSeries2;
    case ZY_PAIRSERIES3: return s.m_pairSeries3;
    case ZY_SIDESERIES1: return s.m_sideSeries1;
    // A selector that matches no case above ends up here too.
    default: return s.m_sideSeries2;
  }
}

ZYStorage_c::Real& workList(int which) {
  ZYStorage_c& s = store();
  switch (which) {
    case ZY_WORK1: return s.m_work1;
    case ZY_WORK2: return s.m_work2;
    case ZY_WORK3: return s.m_work3;
    case ZY_WORKPOWER: return s.m_workPower;
    case ZY_WORKLOGIN: return s.m_workLogIn;
    default: return s.m_workLogOut;
  }
}

}  // namespace

#define ZY_DEFINE_REAL(name, member)                                                      \
  double zyGet##name(const int& i) { return store().member.At(i); }                      \
  int zySet##name(const int& i, const double& value) { return put(store().member, i, value); }
#define ZY_DEFINE_CPLX(name, member)                                                      \
  zycomplex zyGet##name(const int& i) { return store().member.At(i); }                   \
  int zySet##name(const int& i, const zycomplex& value) { return put(store().member, i, value); }
#define ZY_DEFINE_PAIR(name, first, second)                                                         \
  double zyGet##name(const int& i, const int& side) {                                              \
    return side == 1 ? store().first.At(i) : store().second.At(i);                                 \
  }                                                                                                 \
  int zySet##name(const int& i, const int& side, const double& value) {                            \
    return side == 1 ? put(store().first, i, value) : put(store().second, i, value);               \
  }
// The element picks the outer slot and the term the place in its series, so the terms of one
// element are contiguous and zySeriesTerms can hand them out as a block.
#define ZY_DEFINE_SERIES(name, member)                                                    \
  zycomplex zyGet##name(const int& term, const int& element) {                            \
    return store().member.At(element).at(term);                                           \
  }                                                                                       \
  int zySet##name(const int& term, const int& element, const zycomplex& value) {          \
    ZYStorage_c::Series& outer = store().member;                                          \
    outer.At(element).at(term) = value;                                                   \
    return flag(outer.Error());                                                           \
  }

ZY_LISTS(ZY_DEFINE_REAL, ZY_DEFINE_CPLX)
ZY_PAIRS(ZY_DEFINE_PAIR)
ZY_SERIES(ZY_DEFINE_SERIES)

zycomplex* zySeriesTerms(const int& list, const int& element, const int& first, const int& n) {
  aem::InfArrayPtr& series = seriesList(list).At(element);
  // A count of 0 or less is taken as 1: first 4 with n 3 gives last 6, with n 0 it gives 4.
  const int last = first + (n > 0 ? n : 1) - 1;
  // The last term is touched before the address of the first is taken, since the growth may move
  // the block. A later growth of the outer list leaves that address good: it moves the InfArrayPtr
  // slots, not the series they own.
  series.at(last);
  if (series.get() == nullptr || series.get()->Error() != 0) return nullptr;
  return &series.at(first);
}

const zycomplex* zySeriesRead(const int& list, const int& element, const int& first, const int& n) {
  const int count = n > 0 ? n : 1;
  // Peek, unlike At, does not grow the list, so an element that was never touched stays absent and
  // gives a null here.
  const aem::InfArrayPtr* outer = seriesList(list).Peek(element);
  const aem::InfArrayPtr::Series* series = outer == nullptr ? nullptr : outer->get();
  // With 5 terms used, first 2 and n 3 are served straight from the series; with 4 used, terms 2
  // and 3 are copied below and the third value is 0.
  if (series != nullptr && series->Used() >= first + count) return series->Peek(first);
  // Terms never written are zero: they are read from a copy of this thread's
  // own, one per list, so that the two series of a pair can be held at once.
  thread_local std::vector<zycomplex> padded[ZY_SIDESERIES2 + 1];
  std::vector<zycomplex>& copy = padded[list >= ZY_PAIRSERIES1 && list <= ZY_SIDESERIES2 ? list : 0];
  // Refilling overwrites what the previous padded read of this list gave the same thread, so that
  // pointer must no longer be in use.
  copy.assign(static_cast<std::size_t>(count), zycomplex(0.0, 0.0));
  for (int k = 0; k < count && series != nullptr; ++k) {
    if (const zycomplex* t = series->Peek(first + k)) copy[static_cast<std::size_t>(k)] = *t;
  }
  return copy.data();
}

double* zyWorkTerms(const int& list, const int& first, const int& n) {
  ZYStorage_c::Real& work = workList(list);
  const int last = first + (n > 0 ? n : 1) - 1;
  // Slots that already exist keep their values from earlier use; new ones start at 0.0.
  if (!work.EnsureIndex(last)) return nullptr;
  return &work.At(first);
}

// The copy does not create the store: a store that does not exist yet holds
// nothing to put back.
struct ZyStoreCopy {
  ZYStorage_c store;
};

ZyStoreCopy* zyCopyStore() {
  if (aem::g_zyStorage == nullptr) return nullptr;
  return new ZyStoreCopy{*aem::g_zyStorage};
}

void zyRestoreStore(const ZyStoreCopy* copy) {
  // Lists that have grown since the copy are cut back to its used slots: with 12 then and 20 now,
  // 8 are destroyed and 12 overwritten. The copy itself is unchanged, so it can be restored again
  // and still has to be released with zyFreeStoreCopy.
  if (copy != nullptr && aem::g_zyStorage != nullptr) *aem::g_zyStorage = copy->store;
}

// Accepts the null that zyCopyStore returns when there is no store, as deleting null does nothing.
void zyFreeStoreCopy(ZyStoreCopy* copy) { delete copy; }
