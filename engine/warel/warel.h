// Well-area elements: wells in leaky multi-aquifer systems, split inside a
// polygon into the modes of the leakage matrix. The routines other modules
// call of the well-area module.
#pragma once

#include <complex>

// The WARE command on the main menu's work arrays, and the module services.
void WAREL(double* grid, int& neq, double* vec, int& nvec);
void WABUILDGUI(double* grid, int& neq, double* vec, int& nvec);
void WASETLAYER(int& value);
void WADRAW(int& layer);
void WARESET();

// Potential, discharge and leakage of the well-area elements.
void WAPOT(std::complex<double>& omega, const int& layer, const std::complex<double>& z);
void WADIS(std::complex<double>& w, const int& layer, const std::complex<double>& z);
double WALEAK(const int& layer, const int& boundary, const std::complex<double>& z, const double& elevation);

// CHECK WARE and the summary.
void WACHECK();
void WASUMM();

// The module's record of the solution file inside an open buffered stream
// (direction 41 writes, 73 reads); a refused count sets the status.
void RSWARELIO(int& direction, int& unit, int& status);
