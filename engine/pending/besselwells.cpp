// Placeholders of the Bessel-well module until it is built: no elements and
// no field.
#include "engine/warel/besselwells.h"

void BWDRAW(int&) {}

void BWPOT(std::complex<double>& v, const int&, const std::complex<double>&) { v = {0.0, 0.0}; }
void BWPOTSGL(std::complex<float>& v, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }
void BWDIS(std::complex<double>& v, const int&, const std::complex<double>&) { v = {0.0, 0.0}; }
void BWDISSGL(std::complex<float>& v, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }
double BWLEAK(const int&, const int&, const std::complex<double>&, const double&) { return 0.0; }
// The Bessel-well record moves nothing until the module is built.
void RSBESSELIO(int&, int&, int&) {}
void BESSELWELL(double*, int&, double*, int&) {}
void CKWARELCHECK() {}
