// Bessel-well elements: leaky wells whose field inside a boundary is a
// truncated modified-Helmholtz field. The routines other modules call of the
// Bessel-well module.
#pragma once

#include <complex>

void BWDRAW(int& layer);
void BWRESET();

// Potential, discharge and leakage of the Bessel-well elements, and the
// porosity they use.
void BWPOT(std::complex<double>& omega, const int& layer, const std::complex<double>& z);
void BWPOTSGL(std::complex<float>& omega, const int& layer, const std::complex<float>& z);
void BWDIS(std::complex<double>& w, const int& layer, const std::complex<double>& z);
void BWDISSGL(std::complex<float>& w, const int& layer, const std::complex<float>& z);
double BWLEAK(const int& layer, const int& boundary, const std::complex<double>& z, const double& elevation);
float BWPOROSITY();

// The module's record of the solution file inside an open buffered stream
// (direction 41 writes, 73 reads); a refused count sets the status.
void RSBESSELIO(int& direction, int& unit, int& status);
