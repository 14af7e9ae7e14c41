#include "engine/pending/elements.h"

#include "engine/command/bridge.h"
#include "engine/aquifer/aquifer.h"

// Placeholders of the line-sinks, double-roots and doublets; see elements.h.

int LSNEQN() { return 0; }
int DRNEQN() { return 0; }
int DBNEQN() { return 0; }
void DBSETUP() {}

// Placeholders of the point and line elements; see elements.h.

void LINESINK() {}
void DROOT() {}
void DOUBLET() {}
void SUPERBLOCK() {}

void SBINIT() {}
int SBISON() { return LFALSE; }
void SBOFF() {}
void SBSETFLAG(int&) {}
void SBDRAW() {}
void SBRESET() {}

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
void zero(std::complex<float>& v) { v = {0.0f, 0.0f}; }
void zero(std::complex<double>& v) { v = {0.0, 0.0}; }
}  // namespace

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
void DBOMEGABOX(std::complex<float>& v, const int&, const int&, const std::complex<float>&) { zero(v); }
void DBDISCHBOX(std::complex<float>& v, const int&, const int&, const std::complex<float>&) { zero(v); }
// One box at start (the superblock defaults), and no point lies in it.
int SBFINDBOX(const std::complex<float>&) { return 2; }
void SBOMEGAFAR(std::complex<float>& v, const int&, const int&, const std::complex<float>&) { zero(v); }
void SBDISCHFAR(std::complex<float>& v, const int&, const int&, const std::complex<float>&) { zero(v); }
void DBADDSEG(const std::complex<double>&, const std::complex<double>&, const int&, const int&, const int&,
              const int&) {}
int SBNBOXES() { return 0; }
// Nothing is far: every well stays on the near lists.
int SBFARPOINT(const int&, const std::complex<float>&, const float&, const float&) { return LFALSE; }
void SBPTLOCAL(const int& n, const std::complex<double>&, const std::complex<double>&, const std::complex<double>&,
               const std::complex<double>&, std::complex<double>* c, const double&) {
  for (int k = 0; k < n; ++k) c[k] = {0.0, 0.0};
}
void SBPTOUTER(const int& n, const std::complex<double>&, const std::complex<double>&, const std::complex<double>&,
               const std::complex<double>&, std::complex<double>* c, const double&) {
  for (int k = 0; k <= n; ++k) c[k] = {0.0, 0.0};
}

// Placeholders of the line-sink, double-root, doublet and superblock
// checks; see the header.

void LSCHECK() {}
void LSSUMM() {}
void LSCNTRL(int&) {}
void DRCHECK() {}
void DRSUMM() {}
void DRCNTRL(int&) {}
void DBCHECK() {}
void DBSUMM() {}
void DBCNTRL(int&) {}
void SBCHECK() {}

// Placeholder of the lining of the zone boundaries with doublets, which the
// doublet module carries out, until that module is built: no doublet is
// made. See AQZONEDOUBLETS in engine/aquifer/aquifer.h.

void AQZONEDOUBLETS(const int&, const int&) {}
