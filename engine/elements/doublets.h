// Doublet elements: entered by hand and lining the zone boundaries, so that
// the head is continuous across a change of conductivity. The routines other
// modules call of the doublet module.
#pragma once

#include <complex>

struct SvTables;

// The DOUBLET command.
void DOUBLET();
// Prepares the doublets for solving (aquifer data at their control points,
// Chebyshev matrices).
void DBSETUP();
void DBSETLAYER(int& value);
void DBDRAW(int& layer);
void DBRESET();
void DBZERO();
// Unknowns of the doublets.
int DBNEQN();
// Appends one doublet element along the segment a-b (the polygon store lines
// zone polygons with doublets through it).
void DBADDSEG(const std::complex<double>& a, const std::complex<double>& b, const int& layer, const int& order,
              const int& factor, const int& product);

// Complex potential and discharge of the doublets in a layer at a point, and
// of the near list of superblock box `box`.
void DBOMEGA(std::complex<double>& omega, const int& layer, const std::complex<double>& z);
void DBDISCH(std::complex<double>& w, const int& layer, const std::complex<double>& z);
void DBOMEGABOX(std::complex<float>& omega, const int& box, const int& layer, const std::complex<float>& z);
void DBDISCHBOX(std::complex<float>& w, const int& box, const int& layer, const std::complex<float>& z);

// The four solver phases and the convergence test (engine/solver/solver.h).
void DBEQCTRL(const int& first, const int& last, int& n, SvTables& t);
void DBEQKNOWN(const int& nlayers, int& n, SvTables& t);
void DBEQROW(const int& nlayers, const int& r, int& col, SvTables& t);
void DBEQSTR(const int& nlayers, const double* sol, int& col);
void DBEQCONV(int& converged, const double& accuracy);

// CHECK DOUB, the summary and the control listing (selector 0: every layer
// and element; 2: the check loop's range).
void DBCHECK();
void DBSUMM();
void DBCNTRL(int& selector);

// The module's record of the solution file inside an open buffered stream
// (direction 41 writes, 73 reads); a refused count sets the status.
void RSDOUBLETIO(int& direction, int& unit, int& status);
