// Placeholders of pathline tracing and sections until they are built.
#pragma once

#include <complex>

using SectionValue = float (*)(int& layer, std::complex<float>& z);
using SectionOmega = std::complex<float> (*)(int& layer, std::complex<float>& z);

// The TRACE command loops: the grid as reals with its dimension, the vector
// work array as reals, its second half, and the length in reals.
void TRACE(float* grid, int& ngrid, float* vec, float* vec2, int& nvec);
void TRINPUTCUR(float* grid, int& ngrid, float* vec, float* vec2, int& nvec);
void TRINPUTSEC(float* grid, int& ngrid, float* vec, float* vec2, int& nvec);
// The SECTION command loop with its six section callbacks.
void SECTION(SectionValue head, SectionOmega omega, SectionValue psi, SectionValue headTop, SectionValue base,
             SectionValue baseTwin);
void TRRESET();
int TRNDROOTS();
int TRNZONESIDES();
int TRNCUELEM();
