#include "engine/pending/curvilinear.h"

// Placeholders of the curvilinear elements; see curvilinear.h.

void STRING() {}
void SD() {}
void CUSETLAYER(int&) {}
void CUSETSTRLINK(int&) {}
void CUDRAW(int&) {}
void CURESET() {}
void CUZERO() {}
void STDRAW() {}
void STRESET() {}
float STTOLABS() { return 0.0f; }

void CUPOTGIVEN(std::complex<double>& v, const int&, const std::complex<double>&) { v = {0.0, 0.0}; }
void CUPOTSTRINGS(std::complex<double>& v, const int&, const std::complex<double>&) { v = {0.0, 0.0}; }
void CUPOTENDS(std::complex<double>& v, const int&, const int&, const std::complex<double>&) { v = {0.0, 0.0}; }
void CUDISGIVEN(std::complex<double>& v, const int&, const std::complex<double>&) { v = {0.0, 0.0}; }
void CUDISSTRINGS(std::complex<double>& v, const int&, const std::complex<double>&) { v = {0.0, 0.0}; }
void CUDISENDS(std::complex<double>& v, const int&, const int&, const std::complex<double>&) { v = {0.0, 0.0}; }

int CUNUMUNKNOWN() { return 0; }

// Placeholder of the arc geometry; see the header.

void CUARCPOINT(std::complex<double>& point, const std::complex<double>&, const std::complex<double>&,
                const double&, const std::complex<double>&, const std::complex<double>&) {
  point = {0.0, 0.0};
}

// Placeholders of the curvilinear and string checks; see
// the header.

void CUCHECK() {}
void CUSUMM() {}
void CUCNTRL(int&) {}
void STCHECK() {}
