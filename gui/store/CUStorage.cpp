/*
 * Keeps one program-wide set of growable real and complex lists and serves it to the engine
 * through C functions that take their arguments by pointer. A call passes through store(), which
 * creates the set when none exists, then through a small helper that reaches the slot with
 * InfArray::At and copies the value in or out. Since At makes missing slots, a read can lengthen a
 * list and move its block just as a write can. CUStoreMoveBCs shifts the parallel bc lists
 * together, so that one index keeps meaning one record in them.
 */
#include "gui/store/CUStorage.h"

#include <algorithm>
#include <new>

#include "gui/store/cu_access.h"

namespace aem {

CUStorage_c* g_cuStorage = nullptr;

// SetIncrement allocates nothing; it sets the smallest step of later growths. With 10, a list
// filled slot by slot passes through capacities 10, 20, 30, 45 and 67, because from 20 on half the
// capacity is at least as large as the increment.
CUStorage_c::CUStorage_c(int increment) {
  // One-dimensional lists take the given increment; the two-dimensional ones
  // keep 10 for their rows and an empty array of increment 10 as a row.
  for (Real* list : {&m_straightLength, &m_slope, &m_dymima, &m_realCoef, &m_nodeStrength[0],
                     &m_nodeStrength[1], &m_totalDischarge, &m_bcArcLength, &m_bcResistance[0],
                     &m_bcResistance[1], &m_bcThickness, &m_bcPorosity, &m_bcTransmissivity,
                     &m_bcDischarge, &m_bcHead, &m_bcAux, &m_bcSepHead, &m_cpArcLength,
                     &m_cpResistance[0], &m_cpResistance[1], &m_cpThickness, &m_cpPorosity,
                     &m_cpTransmissivity, &m_cpDischarge, &m_cpHead, &m_cpAux, &m_cpSepHead})
    list->SetIncrement(increment);
  for (Cplx* list : {&m_bigG, &m_complexCoef, &m_nodes, &m_anchors, &m_bcPoint, &m_cpPoint})
    list->SetIncrement(increment);
}

void CreateCUStorage() {
  if (g_cuStorage != nullptr) return;
  // With nothrow a failed allocation gives null instead of an exception, so the next line can send
  // it to the shell's fatal stop.
  g_cuStorage = new (std::nothrow) CUStorage_c(10);
  if (g_cuStorage == nullptr) eDumpModelAndStop("No memory available for Varel or Curel storage.");
}

}  // namespace aem

namespace {

using aem::CUStorage_c;

CUStorage_c& store() {
  // The engine only runs after the shell's set-up has created the store;
  // should a caller come first, it gets a store rather than a null access.
  aem::CreateCUStorage();
  // The pointer is valid here because the fatal stop ends the program when the store cannot be
  // created.
  return *aem::g_cuStorage;
}

// Turns a selector into an index of a two-element member array: 1 gives 0, and 2 or another value
// gives 1, so the index stays in bounds.
int pick(int selector) { return selector == 1 ? 0 : 1; }
// Turns the array's error flag round: error 0 becomes 1 for success, error 1 becomes 0.
int flag(int error) { return error == 0 ? 1 : 0; }

// Reading slot 25 of an empty list grows it in three steps to capacity 30 and makes slots 0 to 25
// with the default 0.0.
double getReal(CUStorage_c::Real& list, int i) { return list.At(i); }
int putReal(CUStorage_c::Real& list, int i, double value) {
  list.At(i) = value;
  // The flag is read after the write, because At is where a growth can fail. A later successful
  // growth sets it back to 0.
  return flag(list.Error());
}
// A complex value crosses the C interface as two doubles, the real part first: 3 - 4i arrives as 3
// and -4. The caller provides room for both.
void getCplx(CUStorage_c::Cplx& list, int i, double* xy) {
  const std::complex<double> z = list.At(i);
  xy[0] = z.real();
  xy[1] = z.imag();
}
int putCplx(CUStorage_c::Cplx& list, int i, const double* xy) {
  list.At(i) = std::complex<double>(xy[0], xy[1]);
  return flag(list.Error());
}
// The first index picks a row and the second a slot in that row. Touching k = 3, n = 12 in an
// empty list makes rows 0 to 3, of which row 3 gets 13 slots (capacity 20) and the others stay
// empty. When the outer list grows, its rows are copied with their values, since InfArray has no
// move constructor, so a reference to a row must not be kept across such a growth.
double getReal2(CUStorage_c::Real2& list, int k, int n) { return list.At(k).At(n); }
int putReal2(CUStorage_c::Real2& list, int k, int n, double value) {
  list.At(k).At(n) = value;
  return flag(list.Error());
}
void getCplx2(CUStorage_c::Cplx2& list, int k, int n, double* xy) {
  const std::complex<double> z = list.At(k).At(n);
  xy[0] = z.real();
  xy[1] = z.imag();
}
int putCplx2(CUStorage_c::Cplx2& list, int k, int n, const double* xy) {
  list.At(k).At(n) = std::complex<double>(xy[0], xy[1]);
  return flag(list.Error());
}

// The list's slots first..last moved `step` slots, the list grown to hold
// them; false when it could not grow.
template <class T>
bool moveSlots(aem::InfArray<T>& list, int first, int last, int step) {
  // An empty range counts as moved and does not grow the list.
  if (last < first) return true;
  // The highest slot that is read or written: for slots 2 to 4 it is 7 with step 3, and 4 with
  // step -2.
  const int top = std::max(last, last + step);
  list.At(top);
  // Used() at or below top means that the slots could not be made. The second test refuses a move
  // that would begin below slot 0, such as first 1 with step -2. Both come before a value is
  // copied.
  if (list.Used() <= top || first + std::min(step, 0) < 0) return false;
  // Taken after the growth, which may have moved the block.
  T* data = &list.At(0);
  // Source and target may overlap, so an upward move starts at the top end: slots 2 to 4 with step
  // 1 go 4 to 5, 3 to 4, 2 to 3, whereas the other order would overwrite slot 3 before reading it.
  // A downward move runs from the bottom for the same reason. Slots left behind and not
  // overwritten keep their old values.
  if (step > 0) std::copy_backward(data + first, data + last + 1, data + last + 1 + step);
  else std::copy(data + first, data + last + 1, data + first + step);
  return true;
}

}  // namespace

extern "C" {

double CUStoreGetStraightLength(const int* i) { return getReal(store().m_straightLength, *i); }
int CUStorePutStraightLength(const int* i, const double* value) { return putReal(store().m_straightLength, *i, *value); }
double CUStoreGetSlope(const int* i) { return getReal(store().m_slope, *i); }
int CUStorePutSlope(const int* i, const double* value) { return putReal(store().m_slope, *i, *value); }
double CUStoreGetDymima(const int* i) { return getReal(store().m_dymima, *i); }
int CUStorePutDymima(const int* i, const double* value) { return putReal(store().m_dymima, *i, *value); }
void CUStoreGetBigG(double* xy, const int* i) { getCplx(store().m_bigG, *i, xy); }
int CUStorePutBigG(const int* i, const double* xy) { return putCplx(store().m_bigG, *i, xy); }
// The term is the row and the element the slot within it, so the values of one term for successive
// elements lie side by side. imu picks one of the two parallel lists.
double CUStoreGetFNearReal(const int* term, const int* imu, const int* element) { return getReal2(store().m_fNearReal[pick(*imu)], *term, *element); }
int CUStorePutFNearReal(const int* term, const int* imu, const int* element, const double* value) { return putReal2(store().m_fNearReal[pick(*imu)], *term, *element, *value); }
void CUStoreGetFNearComplex(double* xy, const int* term, const int* imu, const int* element) { getCplx2(store().m_fNearComplex[pick(*imu)], *term, *element, xy); }
int CUStorePutFNearComplex(const int* term, const int* imu, const int* element, const double* xy) { return putCplx2(store().m_fNearComplex[pick(*imu)], *term, *element, xy); }
void CUStoreGetFFar(double* xy, const int* term, const int* imu, const int* element) { getCplx2(store().m_fFar[pick(*imu)], *term, *element, xy); }
int CUStorePutFFar(const int* term, const int* imu, const int* element, const double* xy) { return putCplx2(store().m_fFar[pick(*imu)], *term, *element, xy); }
double CUStoreGetGNearReal(const int* term, const int* imu, const int* element) { return getReal2(store().m_gNearReal[pick(*imu)], *term, *element); }
int CUStorePutGNearReal(const int* term, const int* imu, const int* element, const double* value) { return putReal2(store().m_gNearReal[pick(*imu)], *term, *element, *value); }
void CUStoreGetGNearComplex(double* xy, const int* term, const int* imu, const int* element) { getCplx2(store().m_gNearComplex[pick(*imu)], *term, *element, xy); }
int CUStorePutGNearComplex(const int* term, const int* imu, const int* element, const double* xy) { return putCplx2(store().m_gNearComplex[pick(*imu)], *term, *element, xy); }
void CUStoreGetGFar(double* xy, const int* term, const int* imu, const int* element) { getCplx2(store().m_gFar[pick(*imu)], *term, *element, xy); }
int CUStorePutGFar(const int* term, const int* imu, const int* element, const double* xy) { return putCplx2(store().m_gFar[pick(*imu)], *term, *element, xy); }
double CUStoreGetChebCoef(const int* order, const int* element) { return getReal2(store().m_chebCoef, *order, *element); }
int CUStorePutChebCoef(const int* order, const int* element, const double* value) { return putReal2(store().m_chebCoef, *order, *element, *value); }
double CUStoreGetRealCoef(const int* i) { return getReal(store().m_realCoef, *i); }
int CUStorePutRealCoef(const int* i, const double* value) { return putReal(store().m_realCoef, *i, *value); }
void CUStoreGetComplexCoef(double* xy, const int* i) { getCplx(store().m_complexCoef, *i, xy); }
int CUStorePutComplexCoef(const int* i, const double* xy) { return putCplx(store().m_complexCoef, *i, xy); }
void CUStoreGetNode(double* xy, const int* i) { getCplx(store().m_nodes, *i, xy); }
int CUStorePutNode(const int* i, const double* xy) { return putCplx(store().m_nodes, *i, xy); }
void CUStoreGetAnchor(double* xy, const int* i) { getCplx(store().m_anchors, *i, xy); }
int CUStorePutAnchor(const int* i, const double* xy) { return putCplx(store().m_anchors, *i, xy); }
double CUStoreGetNodeStrength(const int* imu, const int* i) { return getReal(store().m_nodeStrength[pick(*imu)], *i); }
int CUStorePutNodeStrength(const int* imu, const int* i, const double* value) { return putReal(store().m_nodeStrength[pick(*imu)], *i, *value); }
double CUStoreGetTotalDischarge(const int* i) { return getReal(store().m_totalDischarge, *i); }
int CUStorePutTotalDischarge(const int* i, const double* value) { return putReal(store().m_totalDischarge, *i, *value); }
void CUStoreGetBCPoint(double* xy, const int* i) { getCplx(store().m_bcPoint, *i, xy); }
int CUStorePutBCPoint(const int* i, const double* xy) { return putCplx(store().m_bcPoint, *i, xy); }
double CUStoreGetBCArcLength(const int* i) { return getReal(store().m_bcArcLength, *i); }
int CUStorePutBCArcLength(const int* i, const double* value) { return putReal(store().m_bcArcLength, *i, *value); }
// Here the slot comes before the selector, while the node-strength functions take the selector
// first; both are const int*, so the compiler accepts them in either order.
double CUStoreGetBCResistance(const int* i, const int* which) { return getReal(store().m_bcResistance[pick(*which)], *i); }
int CUStorePutBCResistance(const int* i, const int* which, const double* value) { return putReal(store().m_bcResistance[pick(*which)], *i, *value); }
double CUStoreGetBCThickness(const int* i) { return getReal(store().m_bcThickness, *i); }
int CUStorePutBCThickness(const int* i, const double* value) { return putReal(store().m_bcThickness, *i, *value); }
double CUStoreGetBCPorosity(const int* i) { return getReal(store().m_bcPorosity, *i); }
int CUStorePutBCPorosity(const int* i, const double* value) { return putReal(store().m_bcPorosity, *i, *value); }
double CUStoreGetBCTransmissivity(const int* i) { return getReal(store().m_bcTransmissivity, *i); }
int CUStorePutBCTransmissivity(const int* i, const double* value) { return putReal(store().m_bcTransmissivity, *i, *value); }
double CUStoreGetBCDischarge(const int* i) { return getReal(store().m_bcDischarge, *i); }
int CUStorePutBCDischarge(const int* i, const double* value) { return putReal(store().m_bcDischarge, *i, *value); }
double CUStoreGetBCHead(const int* i) { return getReal(store().m_bcHead, *i); }
int CUStorePutBCHead(const int* i, const double* value) { return putReal(store().m_bcHead, *i, *value); }
double CUStoreGetBCAux(const int* i) { return getReal(store().m_bcAux, *i); }
int CUStorePutBCAux(const int* i, const double* value) { return putReal(store().m_bcAux, *i, *value); }
double CUStoreGetBCSepHead(const int* i) { return getReal(store().m_bcSepHead, *i); }
int CUStorePutBCSepHead(const int* i, const double* value) { return putReal(store().m_bcSepHead, *i, *value); }
void CUStoreGetCPPoint(double* xy, const int* i) { getCplx(store().m_cpPoint, *i, xy); }
int CUStorePutCPPoint(const int* i, const double* xy) { return putCplx(store().m_cpPoint, *i, xy); }
double CUStoreGetCPArcLength(const int* i) { return getReal(store().m_cpArcLength, *i); }
int CUStorePutCPArcLength(const int* i, const double* value) { return putReal(store().m_cpArcLength, *i, *value); }
double CUStoreGetCPResistance(const int* i, const int* which) { return getReal(store().m_cpResistance[pick(*which)], *i); }
int CUStorePutCPResistance(const int* i, const int* which, const double* value) { return putReal(store().m_cpResistance[pick(*which)], *i, *value); }
double CUStoreGetCPThickness(const int* i) { return getReal(store().m_cpThickness, *i); }
int CUStorePutCPThickness(const int* i, const double* value) { return putReal(store().m_cpThickness, *i, *value); }
double CUStoreGetCPPorosity(const int* i) { return getReal(store().m_cpPorosity, *i); }
int CUStorePutCPPorosity(const int* i, const double* value) { return putReal(store().m_cpPorosity, *i, *value); }
double CUStoreGetCPTransmissivity(const int* i) { return getReal(store().m_cpTransmissivity, *i); }
int CUStorePutCPTransmissivity(const int* i, const double* value) { return putReal(store().m_cpTransmissivity, *i, *value); }
double CUStoreGetCPDischarge(const int* i) { return getReal(store().m_cpDischarge, *i); }
int CUStorePutCPDischarge(const int* i, const double* value) { return putReal(store().m_cpDischarge, *i, *value); }
double CUStoreGetCPHead(const int* i) { return getReal(store().m_cpHead, *i); }
int CUStorePutCPHead(const int* i, const double* value) { return putReal(store().m_cpHead, *i, *value); }
double CUStoreGetCPAux(const int* i) { return getReal(store().m_cpAux, *i); }
int CUStorePutCPAux(const int* i, const double* value) { return putReal(store().m_cpAux, *i, *value); }
double CUStoreGetCPSepHead(const int* i) { return getReal(store().m_cpSepHead, *i); }
int CUStorePutCPSepHead(const int* i, const double* value) { return putReal(store().m_cpSepHead, *i, *value); }

// Moves records first to last of the eleven bc lists by step: 3 to 5 with step 2 go to 5 to 7. A
// new bc list has to be added here too, or its values lose their records.
int CUStoreMoveBCs(const int* first, const int* last, const int* step) {
  CUStorage_c& s = store();
  // The bounds test depends on the three arguments alone, so a range that would go below slot 0 is
  // refused by this first list, before a value has moved; the && in the loop then skips the rest.
  bool moved = moveSlots(s.m_bcPoint, *first, *last, *step);
  for (CUStorage_c::Real* list : {&s.m_bcArcLength, &s.m_bcResistance[0], &s.m_bcResistance[1], &s.m_bcThickness,
                                  &s.m_bcPorosity, &s.m_bcTransmissivity, &s.m_bcDischarge, &s.m_bcHead, &s.m_bcAux,
                                  &s.m_bcSepHead})
    moved = moved && moveSlots(*list, *first, *last, *step);
  return moved ? 1 : 0;
}

}  // extern "C"
