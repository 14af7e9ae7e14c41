// The curvilinear tables and their data interface, the change markers, the
// module reset and the zeroing of strengths.
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/command/bridge.h"
#include "engine/command/start.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/curvilinear/cu_internal.h"
#include "engine/curvilinear/strings.h"
#include "engine/solver/state.h"
#include "gui/store/cu_access.h"

namespace nuvek {

// Keeps the state of the curvilinear strings and gives the engine its get and set routines for it.
// Integer fields, keys and a few reals live in CUTABLES, while points, lengths, strengths, heads
// and coefficients pass through to the store. The setters stop the program on a table index out of
// range or on a store that cannot grow, so a caller that gets control back knows the value was
// written. A string owns a run of consecutive nodes and elements starting at FIRSTEL, and an
// element's pointers and counts lead into a real and a complex pool. Those counts and pointers
// must be set before CUZERO and CUCLEARTOTALS walk them.
NV_CONSTINIT CuTables CUTABLES;
NV_CONSTINIT CuSettings CUSETTINGS;
// Run state kept apart from the tables: CURSOL tells CUCPRESVALUE whether the current potential
// may be used for the head, and LAYER and STRLINK are the change markers.
NV_CONSTINIT CuState CUSTATE;

namespace cu {

// Ends the program both for an index out of range and for a store that could not grow, so the
// message alone does not tell which of the two happened. The callers rely on it not returning:
// they go straight on to the write.
[[noreturn]] void allocationStop() { GUFATAL("+++ERROR DURING ALLOCATION OF MEMORY FOR 'CURVILINEAR ELEMENTS+++"); }
// Used by the fill routines when a caller's buffer is too small; they test this before the first
// element is copied.
[[noreturn]] void usageStop() { GUFATAL("+++ERROR WHILE USING MEMORY FOR CURVILINEAR ELEMENTS+++"); }

// An index within 1..hi, or the program stops.
inline void within(int i, int hi) {
  // Index 0 is refused too, which leaves 0 free to mean "none", as in CUGETELPREV(e) == 0 for a
  // start tip. The limit hi is itself a valid index, so a table checked this way needs hi + 1
  // places.
  if (i < 1 || i > hi) allocationStop();
}
// A store setter's answer: 0 when the store could not grow.
inline int stored(int ok) {
  // Any answer other than 0 counts as success, and the setters return LTRUE rather than the
  // store's own number.
  if (ok == 0) allocationStop();
  return LTRUE;
}

}  // namespace cu

// Shifts the data points first..last by step places, down when step is negative, in the store and
// in BCELEMENT together, so that an index means the same point in both. Moving 3..5 by 2 fills
// 5..7. The string's FIRSTBC and NUMBC are not adjusted here; that is left to the caller, as is
// filling the places that were vacated.
void cu::moveDataPoints(int first, int last, int step) {
  // An empty range, such as the points after the last one, moves nothing and must not reach the
  // index checks, which could stop the program for it.
  if (last < first) return;
  // The lowest index touched, as source or destination, and below it the highest. For 3..5 moved
  // by 2 these are 3 and 7, moved by -2 they are 1 and 5; everything between them is then in range
  // as well.
  within(first + std::min(step, 0), CU_MAXBC);
  within(last + std::max(step, 0), CU_MAXBC);
  // The store moves first: if it fails, the program stops before BCELEMENT has changed.
  stored(CUStoreMoveBCs(&first, &last, &step));
  int* element = CUTABLES.BCELEMENT;
  // The old and new ranges may overlap, so an upward move copies from the last entry and a
  // downward one from the first; the other way round, entries would be overwritten before they are
  // read. For 3..5 by 2 the order is 5 to 7, 4 to 6, 3 to 5. The third argument of copy_backward
  // is the end of the destination, here 8.
  if (step > 0) std::copy_backward(element + first, element + last + 1, element + last + 1 + step);
  else std::copy(element + first, element + last + 1, element + first + step);
}

// ---------------------------------------------------------------------------
// Engine tables
// ---------------------------------------------------------------------------

int CUGETNUMSTR() { return CUTABLES.NUMSTR; }
// A count may be 0, so it is not checked as an index. Only the number changes: the entries of
// strings added or dropped by it stay as they are.
int LFCUSETNUMSTR(const int& n) {
  if (n < 0 || n > CU_MAXSTRINGS) cu::allocationStop();
  CUTABLES.NUMSTR = n;
  return LTRUE;
}
int CUGETNUMSTRTYPE(const int& layer, const int& type) { return CUTABLES.NUMSTRTYPE[layer][type]; }
// LFCUSETSTRLAYER and LFCUSETSTRTYPE write only their own fields, so this count and STRINDEX have
// to be set separately to agree with them.
int LFCUSETNUMSTRTYPE(const int& layer, const int& type, const int& n) {
  cu::within(layer, CU_MAXLAYERS);
  cu::within(type, CU_NTYPES);
  CUTABLES.NUMSTRTYPE[layer][type] = n;
  return LTRUE;
}
int CUGETSTRINDEX(const int& k, const int& layer, const int& type) { return CUTABLES.STRINDEX[k][layer][type]; }
int LFCUSETSTRINDEX(const int& k, const int& layer, const int& type, const int& s) {
  cu::within(k, CU_MAXSTRINGS);
  cu::within(layer, CU_MAXLAYERS);
  cu::within(type, CU_NTYPES);
  CUTABLES.STRINDEX[k][layer][type] = s;
  return LTRUE;
}
int CUGETNUMREAL() { return CUTABLES.NUMREAL; }
// The count of the real pool is kept here and its values in the store. LFCUSETREAL does not raise
// the count, so whoever appends values sets it too.
int LFCUSETNUMREAL(const int& n) {
  if (n < 0 || n > CU_MAXREAL) cu::allocationStop();
  CUTABLES.NUMREAL = n;
  return LTRUE;
}
int CUGETNUMCMPLX() { return CUTABLES.NUMCMPLX; }
// Counts the complex pool, which is numbered independently of the real one: the same pointer value
// names a different entry in each.
int LFCUSETNUMCMPLX(const int& n) {
  if (n < 0 || n > CU_MAXCMPLX) cu::allocationStop();
  CUTABLES.NUMCMPLX = n;
  return LTRUE;
}

// Makes the getter and setter of an integer field with one index, HI being its last valid index.
// The getter reads the array directly, so its caller must supply an index within 1..HI; the setter
// checks the index but not the value.
#define CU_INT_FIELD(GET, SET, FIELD, HI)           \
  int GET(const int& i) { return CUTABLES.FIELD[i]; } \
  int SET(const int& i, const int& v) {             \
    cu::within(i, HI);                              \
    CUTABLES.FIELD[i] = v;                          \
    return LTRUE;                                   \
  }
// Node and element fields share the limit CU_MAXNODES because element n starts at node n and ends
// at node n + 1, as shapeOf reads them.
CU_INT_FIELD(CUGETSTRGEOM, LFCUSETSTRGEOM, GEOM, CU_MAXSTRINGS)
CU_INT_FIELD(CUGETSTRNUMNODE, LFCUSETSTRNUMNODE, NUMNODE, CU_MAXSTRINGS)
CU_INT_FIELD(CUGETSTRNUMEL, LFCUSETSTRNUMEL, NUMEL, CU_MAXSTRINGS)
CU_INT_FIELD(CUGETSTRLAYER, LFCUSETSTRLAYER, LAYER, CU_MAXSTRINGS)
CU_INT_FIELD(CUGETSTRTYPE, LFCUSETSTRTYPE, TYPE, CU_MAXSTRINGS)
CU_INT_FIELD(CUGETSTROPEN, LFCUSETSTROPEN, OPEN, CU_MAXSTRINGS)
CU_INT_FIELD(CUGETSTRFIRSTEL, LFCUSETSTRFIRSTEL, FIRSTEL, CU_MAXSTRINGS)
CU_INT_FIELD(CUGETSTRREALPTR, LFCUSETSTRREALPTR, REALPTR, CU_MAXSTRINGS)
CU_INT_FIELD(CUGETSTRCMPXPTR, LFCUSETSTRCMPXPTR, CMPXPTR, CU_MAXSTRINGS)
CU_INT_FIELD(CUGETSTRUNKFLAG, LFCUSETSTRUNKFLAG, UNKFLAG, CU_MAXSTRINGS)
CU_INT_FIELD(CUGETIQELT, LFCUSETIQELT, IQELT, CU_MAXSTRINGS)
CU_INT_FIELD(CUGETSTRFIRSTBC, LFCUSETSTRFIRSTBC, FIRSTBC, CU_MAXSTRINGS)
CU_INT_FIELD(CUGETSTRNUMBC, LFCUSETSTRNUMBC, NUMBC, CU_MAXSTRINGS)
CU_INT_FIELD(CUGETSTRFIRSTCP, LFCUSETSTRFIRSTCP, FIRSTCP, CU_MAXSTRINGS)
CU_INT_FIELD(CUGETSTRNUMCP, LFCUSETSTRNUMCP, NUMCP, CU_MAXSTRINGS)
CU_INT_FIELD(CUGETELTIP, LFCUSETELTIP, TIP, CU_MAXNODES)
CU_INT_FIELD(CUGETELSTRAIGHT, LFCUSETELSTRAIGHT, STRAIGHT, CU_MAXNODES)
CU_INT_FIELD(CUGETELPREV, LFCUSETELPREV, PREV, CU_MAXNODES)
CU_INT_FIELD(CUGETELNEXT, LFCUSETELNEXT, NEXT, CU_MAXNODES)
CU_INT_FIELD(CUGETELSTRING, LFCUSETELSTRING, STRING, CU_MAXNODES)
CU_INT_FIELD(CUGETELORDER, LFCUSETELORDER, ORDER, CU_MAXNODES)
CU_INT_FIELD(CUGETNFTOTPTR, LFCUSETNFTOTPTR, NFTOTPTR, CU_MAXNODES)
CU_INT_FIELD(CUGETNFTOTCNT, LFCUSETNFTOTCNT, NFTOTCNT, CU_MAXNODES)
CU_INT_FIELD(CUGETFCTOTPTR, LFCUSETFCTOTPTR, FCTOTPTR, CU_MAXNODES)
CU_INT_FIELD(CUGETFCTOTCNT, LFCUSETFCTOTCNT, FCTOTCNT, CU_MAXNODES)
CU_INT_FIELD(CUGETFETOTPTR, LFCUSETFETOTPTR, FETOTPTR, CU_MAXNODES)
CU_INT_FIELD(CUGETFETOTCNT, LFCUSETFETOTCNT, FETOTCNT, CU_MAXNODES)
CU_INT_FIELD(CUGETBCELEMENT, LFCUSETBCELEMENT, BCELEMENT, CU_MAXBC)
CU_INT_FIELD(CUGETCPELEMENT, LFCUSETCPELEMENT, CPELEMENT, CU_MAXCP)
#undef CU_INT_FIELD

#define CU_ORDER_FIELD(GET, SET, FIELD)                                \
  int GET(const int& k, const int& n) { return CUTABLES.FIELD[k][n]; } \
  int SET(const int& k, const int& n, const int& v) {                  \
    cu::within(k, CU_MAXORDER);                                        \
    cu::within(n, CU_MAXNODES);                                        \
    CUTABLES.FIELD[k][n] = v;                                          \
    return LTRUE;                                                      \
  }
CU_ORDER_FIELD(CUGETNFPTR, LFCUSETNFPTR, NFPTR)
CU_ORDER_FIELD(CUGETNFCOUNT, LFCUSETNFCOUNT, NFCOUNT)
CU_ORDER_FIELD(CUGETFCPTR, LFCUSETFCPTR, FCPTR)
CU_ORDER_FIELD(CUGETFCCOUNT, LFCUSETFCCOUNT, FCCOUNT)
CU_ORDER_FIELD(CUGETFEPTR, LFCUSETFEPTR, FEPTR)
CU_ORDER_FIELD(CUGETFECOUNT, LFCUSETFECOUNT, FECOUNT)
#undef CU_ORDER_FIELD

int CUGETSTRKIND(const int& s, const int& kind) { return CUTABLES.KIND[s][kind]; }
// The kind is 1 or 2; anything else stops the program.
int LFCUSETSTRKIND(const int& s, const int& kind, const int& v) {
  cu::within(s, CU_MAXSTRINGS);
  cu::within(kind, 2);
  CUTABLES.KIND[s][kind] = v;
  return LTRUE;
}
// The arguments come as (imu, n) but the table is laid out as [n][imu], so direct access to
// STRGFLAG must swap them.
int CUGETSTRGFLAG(const int& imu, const int& n) { return CUTABLES.STRGFLAG[n][imu]; }
int LFCUSETSTRGFLAG(const int& imu, const int& n, const int& v) {
  cu::within(imu, 2);
  cu::within(n, CU_MAXNODES);
  CUTABLES.STRGFLAG[n][imu] = v;
  return LTRUE;
}
// Copies exactly 32 bytes and adds no terminator: the buffer must hold 32 bytes, and it is a C
// string only if the key itself contains a zero byte.
void CUGETSTRKEY(char* key, const int& s) { std::memcpy(key, CUTABLES.KEY[s], 32); }
// Reads 32 bytes whatever the text's length, so a shorter key must be padded to that size by the
// caller.
int LFCUSETSTRKEY(const int& s, const char* key) {
  cu::within(s, CU_MAXSTRINGS);
  std::memcpy(CUTABLES.KEY[s], key, 32);
  return LTRUE;
}
double CUGETELOVERSPEC(const int& n) { return CUTABLES.OVERSPEC[n]; }
int LFCUSETELOVERSPEC(const int& n, const double& v) {
  cu::within(n, CU_MAXNODES);
  CUTABLES.OVERSPEC[n] = v;
  return LTRUE;
}
// The length along the curve is kept in the engine's tables, while the straight length between the
// nodes, CUGETELSTRLEN, is in the store. An element's shape needs both to be current.
double CUGETELARCLEN(const int& n) { return CUTABLES.ARCLEN[n]; }
int LFCUSETELARCLEN(const int& n, const double& v) {
  cu::within(n, CU_MAXNODES);
  CUTABLES.ARCLEN[n] = v;
  return LTRUE;
}

// ---------------------------------------------------------------------------
// Store fields
// ---------------------------------------------------------------------------

#define CU_STORE_REAL(GET, SET, STOREGET, STOREPUT)                    \
  double GET(const int& i) { return STOREGET(&i); }                    \
  int SET(const int& i, const double& v) { return cu::stored(STOREPUT(&i, &v)); }
// The store takes its arguments by address. A setter made here turns the answer 0 into a stop, so
// its result needs no test by the caller.
CU_STORE_REAL(CUGETELSTRLEN, LFCUSETELSTRLEN, CUStoreGetStraightLength, CUStorePutStraightLength)
CU_STORE_REAL(CUGETELSLOPE, LFCUSETELSLOPE, CUStoreGetSlope, CUStorePutSlope)
CU_STORE_REAL(CUGETELDYMIMA, LFCUSETELDYMIMA, CUStoreGetDymima, CUStorePutDymima)
CU_STORE_REAL(CUGETSTRQTOT, LFCUSETSTRQTOT, CUStoreGetTotalDischarge, CUStorePutTotalDischarge)
CU_STORE_REAL(CUGETREAL, LFCUSETREAL, CUStoreGetRealCoef, CUStorePutRealCoef)
CU_STORE_REAL(CUGETBCARCLEN, LFCUSETBCARCLEN, CUStoreGetBCArcLength, CUStorePutBCArcLength)
CU_STORE_REAL(CUGETBCTHICK, LFCUSETBCTHICK, CUStoreGetBCThickness, CUStorePutBCThickness)
CU_STORE_REAL(CUGETBCPOROS, LFCUSETBCPOROS, CUStoreGetBCPorosity, CUStorePutBCPorosity)
CU_STORE_REAL(CUGETBCTRANSM, LFCUSETBCTRANSM, CUStoreGetBCTransmissivity, CUStorePutBCTransmissivity)
CU_STORE_REAL(CUGETBCDISCH, LFCUSETBCDISCH, CUStoreGetBCDischarge, CUStorePutBCDischarge)
CU_STORE_REAL(CUGETBCHEAD, LFCUSETBCHEAD, CUStoreGetBCHead, CUStorePutBCHead)
CU_STORE_REAL(CUGETBCAUX, LFCUSETBCAUX, CUStoreGetBCAux, CUStorePutBCAux)
CU_STORE_REAL(CUGETBCSEPHEAD, LFCUSETBCSEPHEAD, CUStoreGetBCSepHead, CUStorePutBCSepHead)
CU_STORE_REAL(CUGETCPARCLEN, LFCUSETCPARCLEN, CUStoreGetCPArcLength, CUStorePutCPArcLength)
CU_STORE_REAL(CUGETCPTHICK, LFCUSETCPTHICK, CUStoreGetCPThickness, CUStorePutCPThickness)
CU_STORE_REAL(CUGETCPPOROS, LFCUSETCPPOROS, CUStoreGetCPPorosity, CUStorePutCPPorosity)
CU_STORE_REAL(CUGETCPTRANSM, LFCUSETCPTRANSM, CUStoreGetCPTransmissivity, CUStorePutCPTransmissivity)
CU_STORE_REAL(CUGETCPDISCH, LFCUSETCPDISCH, CUStoreGetCPDischarge, CUStorePutCPDischarge)
CU_STORE_REAL(CUGETCPHEAD, LFCUSETCPHEAD, CUStoreGetCPHead, CUStorePutCPHead)
CU_STORE_REAL(CUGETCPAUX, LFCUSETCPAUX, CUStoreGetCPAux, CUStorePutCPAux)
CU_STORE_REAL(CUGETCPSEPHEAD, LFCUSETCPSEPHEAD, CUStoreGetCPSepHead, CUStorePutCPSepHead)
#undef CU_STORE_REAL

#define CU_STORE_CPLX(GET, SET, STOREGET, STOREPUT, HI)   \
  dcomplex GET(const int& i) {                            \
    double xy[2];                                         \
    STOREGET(xy, &i);                                     \
    return {xy[0], xy[1]};                                \
  }                                                       \
  int SET(const int& i, const dcomplex& v) {              \
    cu::within(i, HI);                                    \
    const double xy[2] = {v.real(), v.imag()};            \
    return cu::stored(STOREPUT(&i, xy));                  \
  }
CU_STORE_CPLX(CUGETELBIGG, LFCUSETELBIGG, CUStoreGetBigG, CUStorePutBigG, CU_MAXNODES)
CU_STORE_CPLX(CUGETNODE, LFCUSETNODE, CUStoreGetNode, CUStorePutNode, CU_MAXNODES)
CU_STORE_CPLX(CUGETELANCHOR, LFCUSETELANCHOR, CUStoreGetAnchor, CUStorePutAnchor, CU_MAXNODES)
CU_STORE_CPLX(CUGETCMPLX, LFCUSETCMPLX, CUStoreGetComplexCoef, CUStorePutComplexCoef, CU_MAXCMPLX)
CU_STORE_CPLX(CUGETBCPOINT, LFCUSETBCPOINT, CUStoreGetBCPoint, CUStorePutBCPoint, CU_MAXBC)
CU_STORE_CPLX(CUGETCPPOINT, LFCUSETCPPOINT, CUStoreGetCPPoint, CUStorePutCPPoint, CU_MAXCP)
#undef CU_STORE_CPLX

double CUGETNODESTRG(const int& imu, const int& n) { return CUStoreGetNodeStrength(&imu, &n); }
// Here imu 1 is the strength at the node and imu 2 the slope; CURESKNOWN multiplies each by the
// coefficient for the same imu.
int LFCUSETNODESTRG(const int& imu, const int& n, const double& v) {
  return cu::stored(CUStorePutNodeStrength(&imu, &n, &v));
}
// The index k runs from 1 to CUGETELORDER(n), the range that both CURESKNOWN and CUZERO walk.
double CUGETELCOEF(const int& k, const int& n) { return CUStoreGetChebCoef(&k, &n); }
int LFCUSETELCOEF(const int& k, const int& n, const double& v) { return cu::stored(CUStorePutChebCoef(&k, &n, &v)); }
double CUGETBCRESIST(const int& b, const int& i) { return CUStoreGetBCResistance(&b, &i); }
int LFCUSETBCRESIST(const int& b, const int& i, const double& v) {
  return cu::stored(CUStorePutBCResistance(&b, &i, &v));
}
// Index 1 is the resistance of a CU_RESISTANCE string. For CU_MRESISTANCE, CUCPRESVALUE takes
// index 1 when the separation head is at or above the reference head and index 2 when it is below.
double CUGETCPRESIST(const int& c, const int& i) { return CUStoreGetCPResistance(&c, &i); }
int LFCUSETCPRESIST(const int& c, const int& i, const double& v) {
  return cu::stored(CUStorePutCPResistance(&c, &i, &v));
}

// The nodal basis tables, entry (i, IMU, n).
#define CU_BASIS_REAL(GET, SET, STOREGET, STOREPUT)                                       \
  double GET(const int& i, const int& imu, const int& n) { return STOREGET(&i, &imu, &n); } \
  int SET(const int& i, const int& imu, const int& n, const double& v) {                  \
    return cu::stored(STOREPUT(&i, &imu, &n, &v));                                        \
  }
// A complex value crosses to the store as two doubles, real part first; getter and setter must
// keep the same order.
#define CU_BASIS_CPLX(GET, SET, STOREGET, STOREPUT)                      \
  dcomplex GET(const int& i, const int& imu, const int& n) {             \
    double xy[2];                                                        \
    STOREGET(xy, &i, &imu, &n);                                          \
    return {xy[0], xy[1]};                                               \
  }                                                                      \
  int SET(const int& i, const int& imu, const int& n, const dcomplex& v) { \
    const double xy[2] = {v.real(), v.imag()};                           \
    return cu::stored(STOREPUT(&i, &imu, &n, xy));                       \
  }
// The index n is the element: the F tables serve the node it starts at and the G tables the node
// it ends at, as CUSTRGDERIV chooses them. In the A tables entry i belongs to the power i - 1, so
// entry 1 is the constant term.
CU_BASIS_REAL(CUGETFCOEFA, LFCUSETFCOEFA, CUStoreGetFNearReal, CUStorePutFNearReal)
CU_BASIS_CPLX(CUGETFCOEFC, LFCUSETFCOEFC, CUStoreGetFNearComplex, CUStorePutFNearComplex)
CU_BASIS_CPLX(CUGETFCOEFD, LFCUSETFCOEFD, CUStoreGetFFar, CUStorePutFFar)
CU_BASIS_REAL(CUGETGCOEFA, LFCUSETGCOEFA, CUStoreGetGNearReal, CUStorePutGNearReal)
CU_BASIS_CPLX(CUGETGCOEFC, LFCUSETGCOEFC, CUStoreGetGNearComplex, CUStorePutGNearComplex)
CU_BASIS_CPLX(CUGETGCOEFD, LFCUSETGCOEFD, CUStoreGetGFar, CUStorePutGFar)
#undef CU_BASIS_REAL
#undef CU_BASIS_CPLX

// Copy and store routines of the basis tables and the pools.
#define CU_FILL_BASIS(FILL, STORE, T, GET, SET)                                               \
  void FILL(const int& count, const int& imu, const int& n, T* buffer, const int& capacity) { \
    if (count > capacity) cu::usageStop();                                                    \
    for (int i = 1; i <= count; ++i) buffer[i - 1] = GET(i, imu, n);                          \
  }                                                                                           \
  int STORE(const int& count, const int& imu, const int& n, const T* values) {                \
    for (int i = 1; i <= count; ++i) SET(i, imu, n, values[i - 1]);                           \
    return LTRUE;                                                                             \
  }
CU_FILL_BASIS(CUFILLFCOEFA, LFCUSTOREFCOEFA, double, CUGETFCOEFA, LFCUSETFCOEFA)
CU_FILL_BASIS(CUFILLFCOEFC, LFCUSTOREFCOEFC, dcomplex, CUGETFCOEFC, LFCUSETFCOEFC)
CU_FILL_BASIS(CUFILLFCOEFD, LFCUSTOREFCOEFD, dcomplex, CUGETFCOEFD, LFCUSETFCOEFD)
CU_FILL_BASIS(CUFILLGCOEFA, LFCUSTOREGCOEFA, double, CUGETGCOEFA, LFCUSETGCOEFA)
CU_FILL_BASIS(CUFILLGCOEFC, LFCUSTOREGCOEFC, dcomplex, CUGETGCOEFC, LFCUSETGCOEFC)
CU_FILL_BASIS(CUFILLGCOEFD, LFCUSTOREGCOEFD, dcomplex, CUGETGCOEFD, LFCUSETGCOEFD)
#undef CU_FILL_BASIS

#define CU_FILL_POOL(FILL, STORE, T, GET, SET)                                            \
  void FILL(const int& count, const int& pointer, T* buffer, const int& capacity) {       \
    if (count > capacity) cu::usageStop();                                                \
    for (int i = 0; i < count; ++i) buffer[i] = GET(pointer + i);                         \
  }                                                                                       \
  int STORE(const int& count, const int& pointer, const T* values) {                      \
    for (int i = 0; i < count; ++i) SET(pointer + i, values[i]);                          \
    return LTRUE;                                                                         \
  }
CU_FILL_POOL(CUFILLREAL, LFCUSTOREREAL, double, CUGETREAL, LFCUSETREAL)
CU_FILL_POOL(CUFILLCMPLX, LFCUSTORECMPLX, dcomplex, CUGETCMPLX, LFCUSETCMPLX)
#undef CU_FILL_POOL

// ---------------------------------------------------------------------------
// Superblock tables
// ---------------------------------------------------------------------------

namespace cu {

// Only the upper limit is tested, and CU_SBMAX itself is accepted. The name goes into the message
// so that the stop tells which table overflowed.
void sbValue(int v, const char* name) {
  if (v > CU_SBMAX) GUFATAL((std::string("+++VALUE TOO LARGE FOR ") + name + "+++").c_str());
}

}  // namespace cu

int CUGETJCUSBPTR(const int& i, const int& box) { return CUTABLES.JCUSBPTR[i][box]; }
// The value is tested before the indices, so when both are out of range the message names the
// table.
int LFCUSETJCUSBPTR(const int& i, const int& box, const int& v) {
  cu::sbValue(v, "jcusbptr");
  cu::within(i, CU_SBTERMS);
  cu::within(box, CU_SBBOXES);
  CUTABLES.JCUSBPTR[i][box] = v;
  return LTRUE;
}
int CUGETMCUSBTOT(const int& box) { return CUTABLES.MCUSBTOT[box]; }
int LFCUSETMCUSBTOT(const int& box, const int& v) {
  cu::sbValue(v, "mcusbtot");
  cu::within(box, CU_SBBOXES);
  CUTABLES.MCUSBTOT[box] = v;
  return LTRUE;
}
int CUGETMCUSB(const int& box, const int& j) { return CUTABLES.MCUSB[box][j]; }
// The box is the first index here but the second in JCUSBPTR, and j is bounded by the number of
// layers, not by CU_SBTERMS.
int LFCUSETMCUSB(const int& box, const int& j, const int& v) {
  cu::sbValue(v, "mcusb");
  cu::within(box, CU_SBBOXES);
  cu::within(j, CU_MAXLAYERS);
  CUTABLES.MCUSB[box][j] = v;
  return LTRUE;
}
int CUGETJCUSBPTRFAR(const int& i) { return CUTABLES.JCUSBPTRFAR[i]; }
// The far table has no box index: there is a single entry for each i.
int LFCUSETJCUSBPTRFAR(const int& i, const int& v) {
  cu::sbValue(v, "jcusbptrfar");
  cu::within(i, CU_SBTERMS);
  CUTABLES.JCUSBPTRFAR[i] = v;
  return LTRUE;
}

// These routines give callers the fixed limits that the setters enforce, so that input can be
// refused before a setter would stop the program.
int CUMAXDATAPOINTS() { return CU_MAXBC; }
int CUMAXSTRINGS() { return CU_MAXSTRINGS; }
int CUMAXNODES() { return CU_MAXNODES; }
int CUMAXSTR() { return CU_MAXSTRINGS; }
// Equal to CUMAXNODES, since elements and nodes are numbered in the same tables.
int CUMAXEL() { return CU_MAXNODES; }

// ---------------------------------------------------------------------------
// Change markers and reset
// ---------------------------------------------------------------------------

int CUGETLAYER() { return CUSTATE.LAYER; }
// Returns the number of strings, not a success flag: 0 means that there are no strings, and the
// marker has been set all the same.
int CUSETLAYER(int& value) {
  CUSTATE.LAYER = value;
  return CUTABLES.NUMSTR;
}
int CUGETSTRLINK() { return CUSTATE.STRLINK; }
int CUSETSTRLINK(int& value) {
  // The result is the count given by STGETNUMSTR, not the number of curvilinear strings that
  // CUSETLAYER returns.
  CUSTATE.STRLINK = value;
  return STGETNUMSTR();
}

namespace cu {

// Empties the module by its counts alone. The entries of the old strings remain in the tables and
// the store, but loops over 1..NUMSTR no longer reach them, so a new string must have its fields
// set before it is used.
void emptyModule() {
  CUTABLES.NUMSTR = 0;
  CUTABLES.NUMREAL = 0;
  CUTABLES.NUMCMPLX = 0;
  for (auto& layer : CUTABLES.NUMSTRTYPE)
    for (int& n : layer) n = 0;
  // With CURSOL false, CUCPRESVALUE falls back on a control point's own head instead of one
  // computed from the potential.
  CUSTATE.CURSOL = LFALSE;
}

}  // namespace cu

void CURESET() {
  // The settings (CUSETTINGS) and the values in the shell's store stay.
  nv::restart(CUTABLES);
  // The equation rows and the check range lie outside CUTABLES, so restarting the tables does not
  // cover them.
  nv::restart(cu::equationRows);
  nv::restart(cu::checkRange);
  // Whether the shell is to read the strings again is the strings' to say.
  nv::restartKeeping(CUSTATE, &CuState::STRLINK);
  // Has to follow the restart, which keeps only STRLINK and would overwrite it. The value -1 is
  // not a layer index, so it matches no layer.
  CUSTATE.LAYER = -1;
  SVRESET();
}

// The lighter reset: unlike CURESET it does not itself touch the table entries, the equation rows,
// the check range or the change markers.
void CURESET2() {
  cu::emptyModule();
  SVRESET();
}

void cu::nothing() {}

// ---------------------------------------------------------------------------
// Zeroing
// ---------------------------------------------------------------------------

void CUZERO() {
  for (int s = 1; s <= CUTABLES.NUMSTR; ++s) {
    // A string of type CU_GIVEN is skipped whole, so its strengths, total discharge and
    // coefficients survive the zeroing.
    if (CUTABLES.TYPE[s] == CU_GIVEN) continue;
    // The same number starts both the nodes and the elements. An open string with f = 5, four
    // nodes and three elements has nodes 5..8 and elements 5..7.
    const int f = CUTABLES.FIRSTEL[s];
    // A closed string's last node closes onto its first: it is cleared with
    // the others (its node number is within the string's nodes).
    for (int j = f; j < f + CUTABLES.NUMNODE[s]; ++j) {
      // Clears strength and slope at each node, whatever STRGFLAG says about them.
      for (int imu = 1; imu <= 2; ++imu) LFCUSETNODESTRG(imu, j, 0.0);
    }
    // The total discharge is cleared only where it is flagged as an unknown; elsewhere its value
    // is kept.
    if (nv::isTrue(CUTABLES.UNKFLAG[s])) LFCUSETSTRQTOT(s, 0.0);
    for (int e = f; e < f + CUTABLES.NUMEL[s]; ++e) {
      // An element of order 0 has no coefficients and is passed over. The totals in the pools are
      // not cleared here; CUCLEARTOTALS does that for one string at a time.
      for (int k = 1; k <= CUTABLES.ORDER[e]; ++k) LFCUSETELCOEF(k, e, 0.0);
    }
  }
}

// Sets a string's total coefficients to zero in place. Pointers and counts stay, so the same pool
// ranges can be filled again. Unlike CUZERO it does not look at the string's type: a given string
// is cleared too.
void CUCLEARTOTALS(const int& s) {
  const int f = CUTABLES.FIRSTEL[s];
  for (int e = f; e < f + CUTABLES.NUMEL[s]; ++e) {
    // These totals are real for tip and ordinary elements alike. The pointer names the first
    // entry, so pointer 11 with count 4 clears 11..14.
    for (int j = 0; j < CUTABLES.NFTOTCNT[e]; ++j) LFCUSETREAL(CUTABLES.NFTOTPTR[e] + j, 0.0);
    // The tip flag decides which pool the next two pointers refer to. It must be the same as when
    // the ranges were laid out, or entries of the other pool, belonging to something else, would
    // be cleared.
    const bool tip = nv::isTrue(CUTABLES.TIP[e]);
    for (int j = 0; j < CUTABLES.FCTOTCNT[e]; ++j) {
      if (tip) {
        LFCUSETREAL(CUTABLES.FCTOTPTR[e] + j, 0.0);
      } else {
        LFCUSETCMPLX(CUTABLES.FCTOTPTR[e] + j, dcomplex(0.0, 0.0));
      }
    }
    // The same choice of pool applies, with this set's own pointer and count.
    for (int j = 0; j < CUTABLES.FETOTCNT[e]; ++j) {
      if (tip) {
        LFCUSETREAL(CUTABLES.FETOTPTR[e] + j, 0.0);
      } else {
        LFCUSETCMPLX(CUTABLES.FETOTPTR[e] + j, dcomplex(0.0, 0.0));
      }
    }
  }
}

}  // namespace nuvek
