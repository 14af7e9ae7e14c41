#include "engine/pending/areas.h"

#include "engine/command/bridge.h"

// Placeholders of the area elements and aquitards; see areas.h.

void AREL() {}
void AQUITARD(double*, int&, double*, int&) {}
void ATSOLVWRAP(double*, int&, double*, int&, int&) {}
void ATSETCUR(int&) {}
void ATDRAW(int&) {}
void ATRESET() {}
void ARDRAW(int&) {}
void ARRESET() {}

void AROMEGAGIVEN(std::complex<float>& v, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }
void AROMEGASOLVED(std::complex<float>& v, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }
void AROMEGABOX(std::complex<float>& v, const int&, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }
void ARDISCHGIVEN(std::complex<float>& v, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }
void ARDISCHSOLVED(std::complex<float>& v, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }
void ARDISCHBOX(std::complex<float>& v, const int&, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }
float ARLEAKGIVEN(const int&, const int&, const std::complex<float>&, const float&) { return 0.0f; }
float ARLEAKSOLVED(const int&, const int&, const std::complex<float>&, const float&) { return 0.0f; }
float ARPOROSAT(const int&, const std::complex<float>&) { return 0.0f; }
float ATRRESAT(const int&, const int&, const std::complex<float>&, const float&) { return 0.0f; }
double ATRRESATD(const int&, const int&, const std::complex<double>&, const double&) { return 0.0; }
float ATLRESAT(const int&, const int&, const std::complex<float>&, const float&) { return 0.0f; }
double ATLRESATD(const int&, const int&, const std::complex<double>&, const double&) { return 0.0; }
float ATFHEAAT(const int&, const int&, const std::complex<float>&, const float&) { return 0.0f; }
double ATFHEAATD(const int&, const int&, const std::complex<double>&, const double&) { return 0.0; }
double ATMRESAT(const int&, const int&, const std::complex<double>&, const double&) { return 0.0; }
double ATMFHEAT(const int&, const int&, const std::complex<double>&, const double&) { return 0.0; }

int ARNEQN() { return 0; }
void ATSOLVMRES(const int&, const int&, const int&, double*, double*, double*, double*, int*, int&, int& status) {
  status = 0;
}
void ATSOLVMFHE(const int&, const int&, const int&, double*, double*, double*, double*, int*, int&, int& status) {
  status = 0;
}

// Placeholders of the area-element and aquitard checks; see the header.

void ARCHECK() {}
void ARSUMM() {}
void ARCNTRL(int&) {}
void ATCHECK() {}
void ATSUMM() {}
void ATCNTRL(int&) {}

// Placeholder of the area-element table and its quadrilateral routines; see
// the header.

ArTable ARTABLE;

void ARCORNERS(std::complex<float>*) {}
int ARCONVEX(const std::complex<float>*) { return LFALSE; }
