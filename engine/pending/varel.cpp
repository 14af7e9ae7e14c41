// Placeholders of the VAREL module until it is built: no elements, no
// unknowns, no field, no porosity, and the check prints nothing.
#include "engine/varel/varel.h"

#include "engine/command/bridge.h"

void VAREL(double*, int&, double*, int&) {}
void VASETLAYER(int&) {}
void VADRAW(int&) {}
void VARESET() {}
void VAZERO() {}
void VARESTART(int&, int&, int&, double*, int&, double*, double*, double*, double*) {}
void VASETUPGUI(double*, int&, double*, int&) {}

void VAPOTGIVEN(std::complex<double>& v, const int&, const std::complex<double>&) { v = {0.0, 0.0}; }
void VAPOTUNKN(std::complex<double>& v, const int&, const std::complex<double>&) { v = {0.0, 0.0}; }
void VADISGIVEN(std::complex<double>& v, const int&, const std::complex<double>&) { v = {0.0, 0.0}; }
void VADISUNKN(std::complex<double>& v, const int&, const std::complex<double>&) { v = {0.0, 0.0}; }
void VAPOTGIVENSGL(std::complex<float>& v, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }
void VAPOTUNKNSGL(std::complex<float>& v, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }
void VADISGIVENSGL(std::complex<float>& v, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }
void VADISUNKNSGL(std::complex<float>& v, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }
double VALEAKGIVEN(const int&, const int&, const std::complex<double>&, const double&) { return 0.0; }
double VALEAKUNKN(const int&, const int&, const std::complex<double>&, const double&) { return 0.0; }
float VAPOROSAT(const int&, const std::complex<float>&) { return 0.0f; }

int VANEQN() { return 0; }
void VAEQCTRL(const int&, const int&, int&, SvTables&) {}
void VAEQKNOWN(const int&, int&, SvTables&) {}
void VAEQROW(const int&, const int&, int&, SvTables&) {}
void VAEQSTR(const int&, const double*, int&) {}
void VAEQCONV(int& converged, const double&) { converged = LTRUE; }
void VASOLVESTOR(const int&, const int&, double*, double*, int*, double*, int*, int& status) { status = 0; }

void VACHECK() {}
void VASUMM() {}
void VACNTRLSGL(int&, int&, float&) {}
