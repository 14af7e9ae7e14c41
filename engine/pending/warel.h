#pragma once

#include <complex>

// Placeholders of the well-area elements and Bessel wells until they are
// built.

void WAREL(double* grid, int& neq, double* vec, int& nvec);
void WABUILDGUI(double* grid, int& neq, double* vec, int& nvec);
void WASETLAYER(int& value);
void WADRAW(int& layer);
void WARESET();
void BWDRAW(int& layer);
void BWRESET();

// Field side of the well-area elements and Bessel wells. Until they exist
// they add nothing.
void WAPOT(std::complex<double>& omega, const int& layer, const std::complex<double>& z);
void WADIS(std::complex<double>& w, const int& layer, const std::complex<double>& z);
double WALEAK(const int& layer, const int& boundary, const std::complex<double>& z, const double& elevation);
void BWPOT(std::complex<double>& omega, const int& layer, const std::complex<double>& z);
void BWPOTSGL(std::complex<float>& omega, const int& layer, const std::complex<float>& z);
void BWDIS(std::complex<double>& w, const int& layer, const std::complex<double>& z);
void BWDISSGL(std::complex<float>& w, const int& layer, const std::complex<float>& z);
double BWLEAK(const int& layer, const int& boundary, const std::complex<double>& z, const double& elevation);
float BWPOROSITY();

// Placeholders of the check of the well-area elements until it is built:
// the loop returns at once and the summary prints nothing.

void WACHECK();
void WASUMM();
