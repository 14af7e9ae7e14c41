// Aquitards: data points of the confining beds (resistivities, fixed heads
// and head-dependent tables) inside aquitard polygons, and the surfaces
// fitted through them. The routines other modules call of the aquitard
// module.
#pragma once

#include <complex>

// The AQUITARD command (main-menu keyword ATAR) on the main menu's work
// arrays.
void AQUITARD(double* grid, int& neq, double* vec, int& nvec);
void ATSOLVWRAP(double* grid, int& neq, double* vec, int& nvec, int& value);
void ATSETCUR(int& value);
void ATDRAW(int& layer);
void ATRESET();

// The aquitard values at a point of a layer boundary (1 top, 2 bottom):
// resistance (RRES), leakage resistance (LRES), fixed head (FHEA),
// multi-resistance (MRES) and multi-head (MFHE). No data: 0.
float ATRRESAT(const int& layer, const int& boundary, const std::complex<float>& z, const float& unused);
double ATRRESATD(const int& layer, const int& boundary, const std::complex<double>& z, const double& unused);
float ATLRESAT(const int& layer, const int& boundary, const std::complex<float>& z, const float& unused);
double ATLRESATD(const int& layer, const int& boundary, const std::complex<double>& z, const double& unused);
float ATFHEAAT(const int& layer, const int& boundary, const std::complex<float>& z, const float& unused);
double ATFHEAATD(const int& layer, const int& boundary, const std::complex<double>& z, const double& unused);
double ATMRESAT(const int& layer, const int& boundary, const std::complex<double>& z, const double& unused);
double ATMFHEAT(const int& layer, const int& boundary, const std::complex<double>& z, const double& unused);

// The fits of the multi-resistance and multi-head data points of a layer
// boundary (1 top, 2 bottom) for the current heads, on the dense solver's
// work arrays (store, WKVEC, equation row, work vector, pivot vector).
void ATSOLVMRES(const int& layer, const int& boundary, const int& maxEq, double* grid, double* vec, double* row,
                double* work, int* pivot, int& count, int& status);
void ATSOLVMFHE(const int& layer, const int& boundary, const int& maxEq, double* grid, double* vec, double* row,
                double* work, int* pivot, int& count, int& status);

// CHECK ATAR, the summary and the control listing (mode 0: every element;
// 2: the check loop's selection).
void ATCHECK();
void ATSUMM();
void ATCNTRL(int& mode);

// The module's record of the solution file inside an open buffered stream
// (direction 41 writes, 73 reads); a refused count sets the status.
void RSAQUITARDIO(int& direction, int& unit, int& status);
