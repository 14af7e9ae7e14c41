#include "engine/pending/warel.h"

// Placeholders of the well-area elements and Bessel wells; see warel.h.

void WAREL(double*, int&, double*, int&) {}
void WABUILDGUI(double*, int&, double*, int&) {}
void WASETLAYER(int&) {}
void WADRAW(int&) {}
void WARESET() {}
void BWDRAW(int&) {}
void BWRESET() {}

void WAPOT(std::complex<double>& v, const int&, const std::complex<double>&) { v = {0.0, 0.0}; }
void WADIS(std::complex<double>& v, const int&, const std::complex<double>&) { v = {0.0, 0.0}; }
double WALEAK(const int&, const int&, const std::complex<double>&, const double&) { return 0.0; }
void BWPOT(std::complex<double>& v, const int&, const std::complex<double>&) { v = {0.0, 0.0}; }
void BWPOTSGL(std::complex<float>& v, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }
void BWDIS(std::complex<double>& v, const int&, const std::complex<double>&) { v = {0.0, 0.0}; }
void BWDISSGL(std::complex<float>& v, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }
double BWLEAK(const int&, const int&, const std::complex<double>&, const double&) { return 0.0; }
float BWPOROSITY() { return 0.0f; }

// Placeholders of the well-area element check; see the header.

void WACHECK() {}
void WASUMM() {}
