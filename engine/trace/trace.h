// Pathline tracing: the TRACE command, the tracer's element tables. The
// routines other modules call of the tracing module.
#pragma once

// The TRACE command loops: the grid as reals with its dimension, the vector
// work array as reals, its second half, and the length in reals.
void TRACE(float* grid, int& ngrid, float* vec, float* vec2, int& nvec);
void TRINPUTCUR(float* grid, int& ngrid, float* vec, float* vec2, int& nvec);
void TRINPUTSEC(float* grid, int& ngrid, float* vec, float* vec2, int& nvec);
void TRRESET();
// Numbers of the double-roots, zone sides and curvilinear elements in the
// tracer's element tables.
int TRNDROOTS();
int TRNZONESIDES();
int TRNCUELEM();

// CHECK TRAC.
void TRCHECK();
