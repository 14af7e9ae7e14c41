#pragma once

#include <complex>

// Placeholders of the variable-strength area elements until they are built.

void VAREL(double* grid, int& neq, double* vec, int& nvec);
void VASETLAYER(int& value);
void VADRAW(int& layer);
void VARESET();
void VAZERO();
// Restart transfer: the reader's three transfer cells, the grid work array
// with its dimension and the vector work array in four parts.
void VARESTART(int& cell1, int& cell2, int& cell3, double* grid, int& neq, double* part1, double* part2,
               double* part3, double* part4);
void VASETUPGUI(double* grid, int& neq, double* vec, int& nvec);

// Field side of the variable-strength area elements. Until they exist they
// add nothing and give no porosity.
void VAPOTGIVEN(std::complex<double>& omega, const int& layer, const std::complex<double>& z);
void VAPOTUNKN(std::complex<double>& omega, const int& layer, const std::complex<double>& z);
void VADISGIVEN(std::complex<double>& w, const int& layer, const std::complex<double>& z);
void VADISUNKN(std::complex<double>& w, const int& layer, const std::complex<double>& z);
void VAPOTGIVENSGL(std::complex<float>& omega, const int& layer, const std::complex<float>& z);
void VAPOTUNKNSGL(std::complex<float>& omega, const int& layer, const std::complex<float>& z);
void VADISGIVENSGL(std::complex<float>& w, const int& layer, const std::complex<float>& z);
void VADISUNKNSGL(std::complex<float>& w, const int& layer, const std::complex<float>& z);
double VALEAKGIVEN(const int& layer, const int& boundary, const std::complex<double>& z, const double& elevation);
double VALEAKUNKN(const int& layer, const int& boundary, const std::complex<double>& z, const double& elevation);
float VAPOROSAT(const int& boundary, const std::complex<float>& z);

// Solver services: the number of solved unknowns, and the solve of the given
// strengths of the storage elements of a layer (dense solver on the work
// arrays: store, equation row, the permutation, work and inverse
// permutation vectors); status 1 when a group was refused.
int VANEQN();
void VASOLVESTOR(const int& layer, const int& maxEq, double* grid, double* row, int* perm, double* work,
                 int* pinv, int& status);

// Placeholders of the check of the variable-strength area elements until
// it is built: the loop returns at once, the summary and the control
// listing print nothing.

void VACHECK();
void VASUMM();
// The control listing reached from CHECK: mode 0 every varel, 2 the check
// loop's selection; the second argument is not read and the value is
// passed on in double precision.
void VACNTRLSGL(int& mode, int& unused, float& value);
