// Placeholders of the point and line elements; see wells.h.
#include "engine/pending/wells.h"

#include "engine/command/bridge.h"

void WELL() {}
void LINESINK() {}
void DROOT() {}
void DOUBLET() {}
void SUPERBLOCK() {}

void SBINIT() {}
// Does not depend on SBSETFLAG, which discards its argument.
int SBISON() { return LFALSE; }
void SBOFF() {}
void SBSETFLAG(int&) {}
void SBDRAW() {}
void SBRESET() {}

void WLSETCUR(int&) {}
void WLDRAW(int&) {}
void WLRESET() {}
int WLNGIVEN() { return 0; }
int WLNHEAD() { return 0; }
int WLNTRANS() { return 0; }
int WLNMULTI() { return 0; }

void LSDRAW(int&) {}
void LSRESET() {}
int LSCOUNT() { return 0; }

void DBSETLAYER(int&) {}
void DBDRAW(int&) {}
void DBRESET() {}
void DBZERO() {}

void DRDRAW(int&) {}
void DRRESET() {}

namespace {
// Assigns instead of adding: a v of (3, 4) comes back as (0, 0). A caller with a running sum
// therefore has to pass a separate variable.
void zero(std::complex<float>& v) { v = {0.0f, 0.0f}; }
// Double-precision overload, picked by argument type for DBOMEGA and DBDISCH.
void zero(std::complex<double>& v) { v = {0.0, 0.0}; }
}  // namespace

void WLOMEGAGIVEN(std::complex<float>& v, const int&, const std::complex<float>&) { zero(v); }
void WLOMEGASOLVED(std::complex<float>& v, const int&, const std::complex<float>&) { zero(v); }
// The box variants take the box before the layer; both are int, so swapped arguments would still
// compile.
void WLOMEGABOX(std::complex<float>& v, const int&, const int&, const std::complex<float>&) { zero(v); }
void WLDISCHGIVEN(std::complex<float>& v, const int&, const std::complex<float>&) { zero(v); }
void WLDISCHSOLVED(std::complex<float>& v, const int&, const std::complex<float>&) { zero(v); }
void WLDISCHBOX(std::complex<float>& v, const int&, const int&, const std::complex<float>&) { zero(v); }
void LSOMEGAGIVEN(std::complex<float>& v, const int&, const std::complex<float>&) { zero(v); }
void LSOMEGASOLVED(std::complex<float>& v, const int&, const std::complex<float>&) { zero(v); }
void LSOMEGABOX(std::complex<float>& v, const int&, const int&, const std::complex<float>&) { zero(v); }
void LSDISCHGIVEN(std::complex<float>& v, const int&, const std::complex<float>&) { zero(v); }
void LSDISCHSOLVED(std::complex<float>& v, const int&, const std::complex<float>&) { zero(v); }
void LSDISCHBOX(std::complex<float>& v, const int&, const int&, const std::complex<float>&) { zero(v); }
void DROMEGA(std::complex<float>& v, const int&, const std::complex<float>&) { zero(v); }
void DRDISCH(std::complex<float>& v, const int&, const std::complex<float>&) { zero(v); }
void DBOMEGA(std::complex<double>& v, const int&, const std::complex<double>&) { zero(v); }
void DBDISCH(std::complex<double>& v, const int&, const std::complex<double>&) { zero(v); }
// Single precision, unlike DBOMEGA and DBDISCH above.
void DBOMEGABOX(std::complex<float>& v, const int&, const int&, const std::complex<float>&) { zero(v); }
void DBDISCHBOX(std::complex<float>& v, const int&, const int&, const std::complex<float>&) { zero(v); }
// One box at start (the superblock defaults), and no point lies in it.
int SBFINDBOX(const std::complex<float>&) { return 2; }
// Zero for any box number, including the 2 that SBFINDBOX returns.
void SBOMEGAFAR(std::complex<float>& v, const int&, const int&, const std::complex<float>&) { zero(v); }
void SBDISCHFAR(std::complex<float>& v, const int&, const int&, const std::complex<float>&) { zero(v); }
// The segment is dropped, so DBOMEGA and DBDISCH still give zero after any number of calls.
void DBADDSEG(const std::complex<double>&, const std::complex<double>&, const int&, const int&, const int&,
              const int&) {}
