// The curvilinear strings' record of the solution file.
//
// The record moves one value at a time through the module's accessors: the
// getter gives the value, it is transferred, and the setter takes it again
// (on writing unchanged, on reading the value from the file). Counts are
// stored before the loops they govern. Every count and index read is checked
// against the table it governs before a setter sees it, so a damaged file
// never reaches a table's bound or the fatal road of the setters: it is
// refused, the module is reset and the status is -2.
#include <complex>
#include <cstring>
#include <string>
#include <vector>

#include "engine/aquifer/aquifer.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/curvilinear/strings.h"
#include "engine/output/records.h"

namespace nuvek {

namespace {

constexpr const char* kRecord = "CURVILINEAR ELEMENT";

// Lengths of an element's nodal basis tables: a(1..4), c(1..6), d(1..30).
constexpr int kLenA = 4;
constexpr int kLenC = 6;
constexpr int kLenD = 30;
// Superblock slots of the record.
constexpr int kSlots = CU_SBBOXES;

// A count the store cannot hold.
template <class Io>
void aborted(Io& io) {
  io::message(STREAM_ERROR, "I/O OF CURVILINEAR ELEMENTS IS ABORTED");
  CURESET();
  io.status() = -2;
}

// A value read that names no entry of its table: false after the refusal.
// Values written come from the tables and are never refused.
template <class Io>
bool valid(Io& io, int value, int lo, int hi) {
  if (!io.ok()) return false;
  if (!io.reading() || (value >= lo && value <= hi)) return true;
  io.invalid(kRecord);
  CURESET();
  return false;
}

template <class Io>
int moveInt(Io& io, int value) {
  io.i4(&value);
  return value;
}
template <class Io>
int moveLogical(Io& io, int value) {
  io.l4(&value);
  return value;
}
template <class Io>
double moveReal(Io& io, double value) {
  io.r8(&value);
  return value;
}
template <class Io>
dcomplex movePoint(Io& io, dcomplex value) {
  io.c16(&value);
  return value;
}

// One integer of every index 1..n, each read value within lo..hi.
template <class Io, class Get, class Set>
bool intLoop(Io& io, int n, int lo, int hi, Get get, Set set) {
  for (int i = 1; i <= n; ++i) {
    const int v = moveInt(io, get(i));
    if (!valid(io, v, lo, hi)) return false;
    set(i, v);
  }
  return io.ok();
}
template <class Io, class Get, class Set>
void logicalLoop(Io& io, int n, Get get, Set set) {
  for (int i = 1; i <= n && io.ok(); ++i) set(i, moveLogical(io, get(i)));
}
template <class Io, class Get, class Set>
void realLoop(Io& io, int n, Get get, Set set) {
  for (int i = 1; i <= n && io.ok(); ++i) set(i, moveReal(io, get(i)));
}
template <class Io, class Get, class Set>
void pointLoop(Io& io, int n, Get get, Set set) {
  for (int i = 1; i <= n && io.ok(); ++i) set(i, movePoint(io, get(i)));
}

// A pointer and count pair of element n: the count within the work buffers
// of the field routines and the array inside its pool.
template <class Io>
bool arrayInPool(Io& io, int pointer, int count, bool realPool) {
  if (!io.reading()) return true;
  const int total = realPool ? CUGETNUMREAL() : CUGETNUMCMPLX();
  return valid(io, count, 0, CU_BUFFER) && (count == 0 || valid(io, pointer, 1, total - count + 1));
}

// The pointers of every element of the strings: per order and per
// element, tip elements wholly in the real pool, others with the near field
// in the real pool and the far field in the complex pool. (The last node
// of a string is no element: its slot keeps whatever it held.)
template <class Io>
bool pointersInPools(Io& io, int S) {
  for (int s = 1; s <= S; ++s) {
    const int f = CUGETSTRFIRSTEL(s);
    for (int n = f; n < f + CUGETSTRNUMEL(s); ++n) {
      const bool tip = nv::isTrue(CUGETELTIP(n));
      for (int k = 1; k <= CUGETELORDER(n); ++k) {
        if (!arrayInPool(io, CUGETNFPTR(k, n), CUGETNFCOUNT(k, n), true) ||
            !arrayInPool(io, CUGETFCPTR(k, n), CUGETFCCOUNT(k, n), tip) ||
            !arrayInPool(io, CUGETFEPTR(k, n), CUGETFECOUNT(k, n), tip))
          return false;
      }
      if (!arrayInPool(io, CUGETNFTOTPTR(n), CUGETNFTOTCNT(n), true) ||
          !arrayInPool(io, CUGETFCTOTPTR(n), CUGETFCTOTCNT(n), tip) ||
          !arrayInPool(io, CUGETFETOTPTR(n), CUGETFETOTCNT(n), tip))
        return false;
    }
  }
  return true;
}

// The values of a data point (b) or control point (c): element, arc
// length, two resistances, thickness, porosity, transmissivity, discharge,
// head, the auxiliary value, separating head; eleven loops.
struct PointFields {
  int (*getElement)(const int&);
  int (*setElement)(const int&, const int&);
  double (*getReal[10])(const int&);
  int (*setReal[10])(const int&, const double&);
};

double bcResist1(const int& b) { return CUGETBCRESIST(b, 1); }
double bcResist2(const int& b) { return CUGETBCRESIST(b, 2); }
int setBcResist1(const int& b, const double& v) { return LFCUSETBCRESIST(b, 1, v); }
int setBcResist2(const int& b, const double& v) { return LFCUSETBCRESIST(b, 2, v); }
double cpResist1(const int& c) { return CUGETCPRESIST(c, 1); }
double cpResist2(const int& c) { return CUGETCPRESIST(c, 2); }
int setCpResist1(const int& c, const double& v) { return LFCUSETCPRESIST(c, 1, v); }
int setCpResist2(const int& c, const double& v) { return LFCUSETCPRESIST(c, 2, v); }

constexpr PointFields kDataPoints = {
    CUGETBCELEMENT,
    LFCUSETBCELEMENT,
    {CUGETBCARCLEN, bcResist1, bcResist2, CUGETBCTHICK, CUGETBCPOROS, CUGETBCTRANSM, CUGETBCDISCH, CUGETBCHEAD,
     CUGETBCAUX, CUGETBCSEPHEAD},
    {LFCUSETBCARCLEN, setBcResist1, setBcResist2, LFCUSETBCTHICK, LFCUSETBCPOROS, LFCUSETBCTRANSM, LFCUSETBCDISCH,
     LFCUSETBCHEAD, LFCUSETBCAUX, LFCUSETBCSEPHEAD},
};
constexpr PointFields kControlPoints = {
    CUGETCPELEMENT,
    LFCUSETCPELEMENT,
    {CUGETCPARCLEN, cpResist1, cpResist2, CUGETCPTHICK, CUGETCPPOROS, CUGETCPTRANSM, CUGETCPDISCH, CUGETCPHEAD,
     CUGETCPAUX, CUGETCPSEPHEAD},
    {LFCUSETCPARCLEN, setCpResist1, setCpResist2, LFCUSETCPTHICK, LFCUSETCPPOROS, LFCUSETCPTRANSM, LFCUSETCPDISCH,
     LFCUSETCPHEAD, LFCUSETCPAUX, LFCUSETCPSEPHEAD},
};

// The points of the strings (data points or control points): per string
// its first point and count, the total within the limit, the locations,
// then the eleven loops of values. T bounds the element numbers.
template <class Io, class GetFirst, class SetFirst, class GetCount, class SetCount, class GetPoint, class SetPoint>
bool movePoints(Io& io, int S, int T, int limit, GetFirst getFirst, SetFirst setFirst, GetCount getCount,
                SetCount setCount, GetPoint getPoint, SetPoint setPoint, const PointFields& f) {
  if (!intLoop(io, S, 1, limit + 1, getFirst, setFirst)) return false;
  if (!intLoop(io, S, 0, limit, getCount, setCount)) return false;
  int total = 0;
  for (int s = 1; s <= S; ++s) {
    if (getCount(s) > 0 && getFirst(s) + getCount(s) - 1 > total) total = getFirst(s) + getCount(s) - 1;
  }
  if (total > limit) {
    aborted(io);
    return false;
  }
  pointLoop(io, total, getPoint, setPoint);
  if (!intLoop(io, total, 0, T, f.getElement, f.setElement)) return false;
  for (int j = 0; j < 10; ++j) realLoop(io, total, f.getReal[j], f.setReal[j]);
  return io.ok();
}

// The record through a stream of the record engine or through memory.
template <class Io>
void curveRecord(Io& io) {
  const int nlayers = AQNLAYERS();
  const int S = moveInt(io, CUGETNUMSTR());
  if (!io.ok()) return;
  if (S < 0 || S > CU_MAXSTRINGS) return aborted(io);
  // No module reset before reading: it would reset the solution state
  // (the zone constants) that the records before this one have read. Every
  // count the strings reach is read here.
  LFCUSETNUMSTR(S);
  // Strings per type and layer; layers beyond those in use hold none.
  for (int t = 1; t <= CU_NTYPES; ++t) {
    for (int l = 1; l <= CU_MAXLAYERS; ++l) {
      const int v = l <= nlayers ? moveInt(io, CUGETNUMSTRTYPE(l, t)) : 0;
      if (!valid(io, v, 0, S)) return;
      LFCUSETNUMSTRTYPE(l, t, v);
    }
  }
  if (!intLoop(io, S, 0, CU_MAXNODES, CUGETSTRNUMNODE, LFCUSETSTRNUMNODE)) return;
  // Nodes and elements fill the slots 1..T, T the sum of the node counts.
  int T = 0;
  for (int s = 1; s <= S; ++s) T += CUGETSTRNUMNODE(s);
  if (T > CU_MAXNODES) return aborted(io);
  pointLoop(io, T, CUGETNODE, LFCUSETNODE);
  pointLoop(io, T, CUGETELANCHOR, LFCUSETELANCHOR);
  if (!intLoop(io, S, 0, ST_MAXSTRINGS, CUGETSTRGEOM, LFCUSETSTRGEOM)) return;
  if (!intLoop(io, S, 0, CU_MAXNODES, CUGETSTRNUMEL, LFCUSETSTRNUMEL)) return;
  if (!intLoop(io, S, 1, nlayers, CUGETSTRLAYER, LFCUSETSTRLAYER)) return;
  if (!intLoop(io, S, 1, CU_NTYPES, CUGETSTRTYPE, LFCUSETSTRTYPE)) return;
  logicalLoop(io, S, CUGETSTROPEN, LFCUSETSTROPEN);
  for (int s = 1; s <= S && io.ok(); ++s) {
    for (int kind = 1; kind <= 2; ++kind) LFCUSETSTRKIND(s, kind, moveLogical(io, CUGETSTRKIND(s, kind)));
  }
  for (int t = 1; t <= CU_NTYPES; ++t) {
    for (int l = 1; l <= nlayers; ++l) {
      for (int k = 1; k <= CUGETNUMSTRTYPE(l, t); ++k) {
        const int v = moveInt(io, CUGETSTRINDEX(k, l, t));
        if (!valid(io, v, 1, S)) return;
        LFCUSETSTRINDEX(k, l, t, v);
      }
    }
  }
  if (!intLoop(io, S, 1, T + 1, CUGETSTRFIRSTEL, LFCUSETSTRFIRSTEL)) return;
  if (io.reading()) {
    // Each string's nodes lie in the slots, its elements among its nodes.
    for (int s = 1; s <= S; ++s) {
      const int nodes = CUGETSTRNUMNODE(s);
      if (!valid(io, CUGETSTRFIRSTEL(s) + nodes - 1, 0, T) || !valid(io, CUGETSTRNUMEL(s), 0, nodes > 0 ? nodes - 1 : 0))
        return;
    }
  }
  logicalLoop(io, T, CUGETELTIP, LFCUSETELTIP);
  logicalLoop(io, T, CUGETELSTRAIGHT, LFCUSETELSTRAIGHT);
  if (!intLoop(io, T, 0, T, CUGETELPREV, LFCUSETELPREV)) return;
  if (!intLoop(io, T, 0, T, CUGETELNEXT, LFCUSETELNEXT)) return;
  if (!intLoop(io, T, 0, CU_MAXSTRINGS, CUGETELSTRING, LFCUSETELSTRING)) return;
  for (int n = 1; n <= T && io.ok(); ++n) {
    for (int imu = 1; imu <= 2; ++imu) LFCUSETNODESTRG(imu, n, moveReal(io, CUGETNODESTRG(imu, n)));
    for (int imu = 1; imu <= 2; ++imu) LFCUSETSTRGFLAG(imu, n, moveLogical(io, CUGETSTRGFLAG(imu, n)));
  }
  realLoop(io, S, CUGETSTRQTOT, LFCUSETSTRQTOT);
  logicalLoop(io, S, CUGETSTRUNKFLAG, LFCUSETSTRUNKFLAG);
  if (!intLoop(io, S, 0, T, CUGETIQELT, LFCUSETIQELT)) return;
  realLoop(io, T, CUGETELOVERSPEC, LFCUSETELOVERSPEC);
  realLoop(io, T, CUGETELSTRLEN, LFCUSETELSTRLEN);
  realLoop(io, T, CUGETELARCLEN, LFCUSETELARCLEN);
  realLoop(io, T, CUGETELSLOPE, LFCUSETELSLOPE);
  realLoop(io, T, CUGETELDYMIMA, LFCUSETELDYMIMA);
  pointLoop(io, T, CUGETELBIGG, LFCUSETELBIGG);
  // The nodal basis tables of the start-node and end-node functions.
  for (int n = 1; n <= T && io.ok(); ++n) {
    for (int imu = 1; imu <= 2 && io.ok(); ++imu) {
      for (int i = 1; i <= kLenA && io.ok(); ++i) LFCUSETFCOEFA(i, imu, n, moveReal(io, CUGETFCOEFA(i, imu, n)));
      for (int i = 1; i <= kLenC && io.ok(); ++i) LFCUSETFCOEFC(i, imu, n, movePoint(io, CUGETFCOEFC(i, imu, n)));
      for (int i = 1; i <= kLenD && io.ok(); ++i) LFCUSETFCOEFD(i, imu, n, movePoint(io, CUGETFCOEFD(i, imu, n)));
      for (int i = 1; i <= kLenA && io.ok(); ++i) LFCUSETGCOEFA(i, imu, n, moveReal(io, CUGETGCOEFA(i, imu, n)));
      for (int i = 1; i <= kLenC && io.ok(); ++i) LFCUSETGCOEFC(i, imu, n, movePoint(io, CUGETGCOEFC(i, imu, n)));
      for (int i = 1; i <= kLenD && io.ok(); ++i) LFCUSETGCOEFD(i, imu, n, movePoint(io, CUGETGCOEFD(i, imu, n)));
    }
  }
  for (int n = 1; n <= T; ++n) {
    const int order = moveInt(io, CUGETELORDER(n));
    if (!io.ok()) return;
    if (order > CU_MAXORDER) {
      rs::refuse({"+++CURVILINEAR ELEMENT POLYNOMIAL DEGREE OF FREEDOM IN RESTART FILE IS " + fmt::iw(order, 5),
                  ", AND EXCEEDS MAXIMUM ALLOWABLE NUMBER (" + fmt::iw(CU_MAXORDER, 5) + "); I/O ABORTED+++"});
      CURESET();
      io.status() = -2;
      return;
    }
    if (!valid(io, order, 0, CU_MAXORDER)) return;
    LFCUSETELORDER(n, order);
  }
  for (int n = 1; n <= T && io.ok(); ++n) {
    for (int k = 1; k <= CUGETELORDER(n) && io.ok(); ++k) LFCUSETELCOEF(k, n, moveReal(io, CUGETELCOEF(k, n)));
  }
  using OrderGet = int (*)(const int&, const int&);
  using OrderSet = int (*)(const int&, const int&, const int&);
  const OrderGet orderGets[] = {CUGETNFPTR, CUGETNFCOUNT, CUGETFCPTR, CUGETFCCOUNT, CUGETFEPTR, CUGETFECOUNT};
  const OrderSet orderSets[] = {LFCUSETNFPTR, LFCUSETNFCOUNT, LFCUSETFCPTR, LFCUSETFCCOUNT, LFCUSETFEPTR, LFCUSETFECOUNT};
  for (int j = 0; j < 6; ++j) {
    for (int n = 1; n <= T; ++n) {
      for (int k = 1; k <= CUGETELORDER(n); ++k) {
        const int v = moveInt(io, orderGets[j](k, n));
        if (!valid(io, v, 0, CU_MAXCMPLX)) return;
        orderSets[j](k, n, v);
      }
    }
  }
  using ElGet = int (*)(const int&);
  using ElSet = int (*)(const int&, const int&);
  const ElGet totalGets[] = {CUGETNFTOTPTR, CUGETNFTOTCNT, CUGETFCTOTPTR, CUGETFCTOTCNT, CUGETFETOTPTR, CUGETFETOTCNT};
  const ElSet totalSets[] = {LFCUSETNFTOTPTR, LFCUSETNFTOTCNT, LFCUSETFCTOTPTR,
                             LFCUSETFCTOTCNT, LFCUSETFETOTPTR, LFCUSETFETOTCNT};
  for (int j = 0; j < 6; ++j) {
    if (!intLoop(io, T, 0, CU_MAXCMPLX, totalGets[j], totalSets[j])) return;
  }
  if (!intLoop(io, S, 0, CU_MAXREAL + 1, CUGETSTRREALPTR, LFCUSETSTRREALPTR)) return;
  if (!intLoop(io, S, 0, CU_MAXCMPLX + 1, CUGETSTRCMPXPTR, LFCUSETSTRCMPXPTR)) return;
  // The pools.
  const int nreal = moveInt(io, CUGETNUMREAL());
  if (!io.ok()) return;
  if (nreal < 0 || nreal > CU_MAXREAL) return aborted(io);
  LFCUSETNUMREAL(nreal);
  realLoop(io, nreal, CUGETREAL, LFCUSETREAL);
  const int ncmplx = moveInt(io, CUGETNUMCMPLX());
  if (!io.ok()) return;
  if (ncmplx < 0 || ncmplx > CU_MAXCMPLX) return aborted(io);
  LFCUSETNUMCMPLX(ncmplx);
  pointLoop(io, ncmplx, CUGETCMPLX, LFCUSETCMPLX);
  if (!io.ok() || !pointersInPools(io, S)) return;
  if (!movePoints(io, S, T, CU_MAXBC, CUGETSTRFIRSTBC, LFCUSETSTRFIRSTBC, CUGETSTRNUMBC, LFCUSETSTRNUMBC,
                  CUGETBCPOINT, LFCUSETBCPOINT, kDataPoints))
    return;
  if (!movePoints(io, S, T, CU_MAXCP, CUGETSTRFIRSTCP, LFCUSETSTRFIRSTCP, CUGETSTRNUMCP, LFCUSETSTRNUMCP,
                  CUGETCPPOINT, LFCUSETCPPOINT, kControlPoints))
    return;
  // The two switches: control points drawn, heads of the resistance
  // conditions from the current solution.
  io.l4(&CUSETTINGS.DRAWNODES);
  io.l4(&CUSTATE.CURSOL);
  for (int s = 1; s <= S && io.ok(); ++s) {
    char key[32];
    CUGETSTRKEY(key, s);
    io.chars(key, 8);
    LFCUSETSTRKEY(s, key);
  }
  io.r4(&CUSETTINGS.SBFAR);
  io.r4(&CUSETTINGS.SBTR);
  // The superblock tables: per slot its total and its near-list entries,
  // per layer and slot a value, per element a box. The module keeps no box
  // per element: zeros are written and read ones are dropped.
  if (!intLoop(io, kSlots, 0, CU_SBTERMS, CUGETMCUSBTOT, LFCUSETMCUSBTOT)) return;
  for (int b = 1; b <= kSlots; ++b) {
    for (int k = 1; k <= CUGETMCUSBTOT(b); ++k) {
      const int v = moveInt(io, CUGETJCUSBPTR(k, b));
      if (!valid(io, v, 0, CU_SBMAX)) return;
      LFCUSETJCUSBPTR(k, b, v);
    }
  }
  for (int l = 1; l <= nlayers; ++l) {
    for (int b = 1; b <= kSlots; ++b) {
      const int v = moveInt(io, CUGETMCUSB(b, l));
      if (!valid(io, v, 0, CU_SBMAX)) return;
      LFCUSETMCUSB(b, l, v);
    }
  }
  for (int n = 1; n <= T && io.ok(); ++n) moveInt(io, 0);
  if (io.ok() && io.reading()) CUSTATE.LAYER = -1;
}

// The record in memory: the values the record moves, written to or read
// from a byte image, with the stream's status rules.
class MemoryIo {
 public:
  explicit MemoryIo(std::vector<unsigned char>& out) : out_(&out) {}
  explicit MemoryIo(const std::vector<unsigned char>& in) : in_(&in) {}
  bool reading() const { return in_ != nullptr; }
  bool ok() const { return status_ == 0; }
  int& status() { return status_; }
  void invalid(const char*) { status_ = -2; }
  void i4(int* a) { move(a, sizeof *a); }
  void l4(int* a) { move(a, sizeof *a); }
  void r4(float* a) { move(a, sizeof *a); }
  void r8(double* a) { move(a, sizeof *a); }
  void c16(dcomplex* a) { move(a, sizeof *a); }
  void chars(char* a, int n) { move(a, 4 * static_cast<std::size_t>(n)); }

 private:
  void move(void* a, std::size_t n) {
    if (!ok()) return;
    if (out_ != nullptr) {
      const auto* p = static_cast<const unsigned char*>(a);
      out_->insert(out_->end(), p, p + n);
    } else if (at_ + n <= in_->size()) {
      std::memcpy(a, &(*in_)[at_], n);
      at_ += n;
    } else {
      status_ = -1;
    }
  }
  std::vector<unsigned char>* out_ = nullptr;
  const std::vector<unsigned char>* in_ = nullptr;
  std::size_t at_ = 0;
  int status_ = 0;
};

}  // namespace

void RSCURVEIO(int& direction, int& unit, int& status) {
  rs::Io io(direction, unit, status);
  curveRecord(io);
}

void cu::keepModule(std::vector<unsigned char>& image) {
  image.clear();
  MemoryIo io(image);
  curveRecord(io);
}

void cu::restoreModule(const std::vector<unsigned char>& image) {
  MemoryIo io(image);
  curveRecord(io);
}

}  // namespace nuvek
