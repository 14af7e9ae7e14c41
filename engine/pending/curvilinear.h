// Placeholders of the curvilinear elements and strings until they are built.
#pragma once

#include <complex>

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
