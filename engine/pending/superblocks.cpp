// Placeholders of the superblock module until it is built: superblock mode
// is off, one box (the window) holds no point, and the series are zero.
#include "engine/elements/superblocks.h"

#include "engine/command/bridge.h"

void SUPERBLOCK() {}
void SBINIT() {}
int SBISON() { return LFALSE; }
void SBOFF() {}
void SBSETFLAG(int&) {}
void SBDRAW() {}
void SBRESET() {}

// One box at start (the superblock defaults), and no point lies in it.
int SBFINDBOX(const std::complex<float>&) { return 2; }
void SBOMEGAFAR(std::complex<float>& v, const int&, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }
void SBDISCHFAR(std::complex<float>& v, const int&, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }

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

void SBCHECK() {}
