// Placeholders of the curvilinear module until its field side is built: no
// field, no equations, no drawing, and the checks print nothing.
#include "engine/curvilinear/curvilinear.h"

#include "engine/command/bridge.h"

void CUELTOTALS(const int&) {}

void CUPOTGIVEN(std::complex<double>& v, const int&, const std::complex<double>&) { v = {0.0, 0.0}; }
void CUPOTSTRINGS(std::complex<double>& v, const int&, const std::complex<double>&) { v = {0.0, 0.0}; }
void CUPOTENDS(std::complex<double>& v, const int&, const int&, const std::complex<double>&) { v = {0.0, 0.0}; }
void CUDISGIVEN(std::complex<double>& v, const int&, const std::complex<double>&) { v = {0.0, 0.0}; }
void CUDISSTRINGS(std::complex<double>& v, const int&, const std::complex<double>&) { v = {0.0, 0.0}; }
void CUDISENDS(std::complex<double>& v, const int&, const int&, const std::complex<double>&) { v = {0.0, 0.0}; }

void CUEQCTRL(const int&, const int&, int&, SvTables&) {}
void CUEQKNOWN(const int&, int&, SvTables&) {}
void CUEQROW(const int&, const int&, int&, SvTables&) {}
void CUEQSTR(const int&, const double*, int&) {}
void CUEQCONV(int& converged, const double&) { converged = LTRUE; }


void CUCHECK() {}
void CUSUMM() {}
void CUCNTRL(int&) {}

void CUSBOXES(const int&, const int&, const std::complex<float>&, const float&, const float&, const int&,
              std::complex<double>*, std::complex<double>*, int&) {}
