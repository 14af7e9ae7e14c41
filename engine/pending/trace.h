#pragma once

#include <complex>

// Placeholders of pathline tracing and sections until they are built.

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

// Placeholder of the trace check until it is built: the loop returns at
// once.

void TRCHECK();

// Placeholder of the section view and section points of the SECTION command
// (pathline tracing and sections), until that module is built: the values the
// aquifer's section curves read, with their defaults.

constexpr int SCMAXPOINTS = 5000;  // points of a section

struct ScSettings {
  float VFAC;                // vertical factor: every ordinate is drawn as value x VFAC
  int NSECT1;                // number of points along the section
  float SECTX[SCMAXPOINTS];  // distance of point j from the first end
};
extern ScSettings SCSETTINGS;
