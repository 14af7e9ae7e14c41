// Placeholders of the well-area module until it is built: no elements, no
// field, and the check prints nothing.
#include "engine/warel/warel.h"

void WAREL(double*, int&, double*, int&) {}
void WABUILDGUI(double*, int&, double*, int&) {}
void WASETLAYER(int&) {}
void WADRAW(int&) {}
void WARESET() {}

void WAPOT(std::complex<double>& v, const int&, const std::complex<double>&) { v = {0.0, 0.0}; }
void WADIS(std::complex<double>& v, const int&, const std::complex<double>&) { v = {0.0, 0.0}; }
double WALEAK(const int&, const int&, const std::complex<double>&, const double&) { return 0.0; }

void WACHECK() {}
void WASUMM() {}

// The well-area record moves nothing until the module is built.
void RSWARELIO(int&, int&, int&) {}
