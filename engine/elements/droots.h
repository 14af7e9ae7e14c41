// Double-root elements: thin features (cracks, canals, leaky walls, drains,
// impermeable walls). The routines other modules call of the double-root
// module.
#pragma once

#include <complex>

struct SvTables;

// The DROOT command.
void DROOT();
void DRDRAW(int& layer);
void DRRESET();
// Unknowns of the double-roots.
int DRNEQN();

// Complex potential and discharge of the double-roots in a layer at a point.
void DROMEGA(std::complex<float>& omega, const int& layer, const std::complex<float>& z);
void DRDISCH(std::complex<float>& w, const int& layer, const std::complex<float>& z);

// The four solver phases (engine/solver/solver.h); no convergence test.
void DRPZC(const int& first, const int& last, int& n, SvTables& t);
void DREQKNOWN(const int& nlayers, int& n, SvTables& t);
void DREQROW(const int& nlayers, const int& r, int& col, SvTables& t);
void DREQSTR(const int& nlayers, const double* sol, int& col);

// CHECK DROO, the summary and the control listing (selector 0: every layer
// and element; 2: the check loop's range).
void DRCHECK();
void DRSUMM();
void DRCNTRL(int& selector);

// The module's record of the solution file inside an open buffered stream
// (direction 41 writes, 73 reads); a refused count sets the status.
void RSDROOTIO(int& direction, int& unit, int& status);
// The double-roots' strokes of the layout file.
void DRLAYOUTIO(int& direction, int& unit, int& status);
