// Superblock boxes: far-field series of the elements inside a box, so that
// evaluation far from them sums a series instead of every element. The
// routines other modules call of the superblock module.
#pragma once

#include <complex>

// The SUPERBLOCK command.
void SUPERBLOCK();
// Builds the series of every box from the current elements.
void SBINIT();
int SBISON();
void SBOFF();
void SBSETFLAG(int& flag);
void SBDRAW();
void SBRESET();

// Box holding the point; the number of boxes + 1 when none does.
int SBFINDBOX(const std::complex<float>& z);
// The far field of box `box` in a layer at a point.
void SBOMEGAFAR(std::complex<float>& omega, const int& box, const int& layer, const std::complex<float>& z);
void SBDISCHFAR(std::complex<float>& w, const int& box, const int& layer, const std::complex<float>& z);

// Services of the element families' boxing routines: the number of boxes
// (the window slot is the next slot), the proximity test of a point element
// (true: far enough from the slot to go into its series), and the local and
// outer series of a point sink Q log(z - z0) + A0 about zc (the outer series
// writes n + 1 values).
int SBNBOXES();
int SBFARPOINT(const int& box, const std::complex<float>& z, const float& factor, const float& radius);
void SBPTLOCAL(const int& n, const std::complex<double>& q, const std::complex<double>& a0,
               const std::complex<double>& zc, const std::complex<double>& z0, std::complex<double>* c,
               const double& r);
void SBPTOUTER(const int& n, const std::complex<double>& q, const std::complex<double>& a0,
               const std::complex<double>& zc, const std::complex<double>& z0, std::complex<double>* c,
               const double& r);

// CHECK SUPE.
void SBCHECK();
