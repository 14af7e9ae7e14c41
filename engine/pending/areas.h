// Placeholders of the area elements and aquitards until they are built.
#pragma once

#include <complex>

void AREL();
void AQUITARD(double* grid, int& neq, double* vec, int& nvec);
void ATSOLVWRAP(double* grid, int& neq, double* vec, int& nvec, int& value);
void ATSETCUR(int& value);
void ATDRAW(int& layer);
void ATRESET();
void ARDRAW(int& layer);
void ARRESET();

// Field side of the area elements and the aquitard values. Until they exist
// they add nothing and no aquitard data cover any point.
void AROMEGAGIVEN(std::complex<float>& omega, const int& layer, const std::complex<float>& z);
void AROMEGASOLVED(std::complex<float>& omega, const int& layer, const std::complex<float>& z);
void AROMEGABOX(std::complex<float>& omega, const int& box, const int& layer, const std::complex<float>& z);
void ARDISCHGIVEN(std::complex<float>& w, const int& layer, const std::complex<float>& z);
void ARDISCHSOLVED(std::complex<float>& w, const int& layer, const std::complex<float>& z);
void ARDISCHBOX(std::complex<float>& w, const int& box, const int& layer, const std::complex<float>& z);
float ARLEAKGIVEN(const int& layer, const int& boundary, const std::complex<float>& z, const float& elevation);
float ARLEAKSOLVED(const int& layer, const int& boundary, const std::complex<float>& z, const float& unused);
float ARPOROSAT(const int& boundary, const std::complex<float>& z);
float ATRRESAT(const int& layer, const int& boundary, const std::complex<float>& z, const float& unused);
double ATRRESATD(const int& layer, const int& boundary, const std::complex<double>& z, const double& unused);
float ATLRESAT(const int& layer, const int& boundary, const std::complex<float>& z, const float& unused);
double ATLRESATD(const int& layer, const int& boundary, const std::complex<double>& z, const double& unused);
float ATFHEAAT(const int& layer, const int& boundary, const std::complex<float>& z, const float& unused);
double ATFHEAATD(const int& layer, const int& boundary, const std::complex<double>& z, const double& unused);
double ATMRESAT(const int& layer, const int& boundary, const std::complex<double>& z, const double& unused);
double ATMFHEAT(const int& layer, const int& boundary, const std::complex<double>& z, const double& unused);

// Solver services: the number of area-element unknowns, and the fits of the
// multi-resistance and multi-head aquitard data points of a layer boundary
// (1 top, 2 bottom) for the current heads, on the dense solver's work arrays
// (store, WKVEC, equation row, work vector, pivot vector).
int ARNEQN();
void ATSOLVMRES(const int& layer, const int& boundary, const int& maxEq, double* grid, double* vec, double* row,
                double* work, int* pivot, int& count, int& status);
void ATSOLVMFHE(const int& layer, const int& boundary, const int& maxEq, double* grid, double* vec, double* row,
                double* work, int* pivot, int& count, int& status);
