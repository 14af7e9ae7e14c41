#pragma once

#include <complex>

// Placeholders of the curvilinear elements and strings until they are built.

void STRING();
void SD();
void CUSETLAYER(int& value);
void CUSETSTRLINK(int& value);
void CUDRAW(int& layer);
void CURESET();
void CUZERO();
void STDRAW();
void STRESET();
float STTOLABS();

// Field side of the curvilinear strings: the given strings, all others, and
// the end and total-discharge terms that superblock mode keeps. Until they
// exist they add nothing.
void CUPOTGIVEN(std::complex<double>& omega, const int& layer, const std::complex<double>& z);
void CUPOTSTRINGS(std::complex<double>& omega, const int& layer, const std::complex<double>& z);
void CUPOTENDS(std::complex<double>& omega, const int& box, const int& layer, const std::complex<double>& z);
void CUDISGIVEN(std::complex<double>& w, const int& layer, const std::complex<double>& z);
void CUDISSTRINGS(std::complex<double>& w, const int& layer, const std::complex<double>& z);
void CUDISENDS(std::complex<double>& w, const int& box, const int& layer, const std::complex<double>& z);

// The number of unknowns of the curvilinear strings.
int CUNUMUNKNOWN();

// Placeholder of the arc geometry of the curvilinear elements that the shell
// asks the engine for, until the curvilinear module is built.

// The point of the curved element on the chord z1-z2 with BIG G and DYMIMA at
// the reference coordinate zeta. The placeholder answers 0.
void CUARCPOINT(std::complex<double>& point, const std::complex<double>& zeta, const std::complex<double>& bigG,
                const double& dymima, const std::complex<double>& z1, const std::complex<double>& z2);

// Placeholders of the checks of the curvilinear elements and the geometry
// strings until they are built: the loops return at once, the summary and
// the control listing print nothing.

void CUCHECK();
void CUSUMM();
// mode 0: every string; 2: the check loop's range.
void CUCNTRL(int& mode);
void STCHECK();
