// Placeholders of the aquitard module until it is built: no aquitard data
// cover any point, the fits do nothing, and the check prints nothing.
#include "engine/areas/aquitards.h"

void AQUITARD(double*, int&, double*, int&) {}
void ATSOLVWRAP(double*, int&, double*, int&, int&) {}
void ATSETCUR(int&) {}
void ATDRAW(int&) {}
void ATRESET() {}

float ATRRESAT(const int&, const int&, const std::complex<float>&, const float&) { return 0.0f; }
double ATRRESATD(const int&, const int&, const std::complex<double>&, const double&) { return 0.0; }
float ATLRESAT(const int&, const int&, const std::complex<float>&, const float&) { return 0.0f; }
double ATLRESATD(const int&, const int&, const std::complex<double>&, const double&) { return 0.0; }
float ATFHEAAT(const int&, const int&, const std::complex<float>&, const float&) { return 0.0f; }
double ATFHEAATD(const int&, const int&, const std::complex<double>&, const double&) { return 0.0; }
double ATMRESAT(const int&, const int&, const std::complex<double>&, const double&) { return 0.0; }
double ATMFHEAT(const int&, const int&, const std::complex<double>&, const double&) { return 0.0; }

void ATSOLVMRES(const int&, const int&, const int&, double*, double*, double*, double*, int*, int&, int& status) {
  status = 0;
}
void ATSOLVMFHE(const int&, const int&, const int&, double*, double*, double*, double*, int*, int&, int& status) {
  status = 0;
}

void ATCHECK() {}
void ATSUMM() {}
void ATCNTRL(int&) {}

// The aquitard record moves nothing until the module is built.
void RSAQUITARDIO(int&, int&, int&) {}
