// Line-sinks: rivers and drains along straight segments with a given
// strength, a given head, a bed resistance or two resistances. The routines
// other modules call of the line-sink module.
#pragma once

#include <complex>

struct SvTables;

// The LINE-SINK command.
void LINESINK();
void LSDRAW(int& layer);
void LSRESET();
// Number of line-sinks of every layer.
int LSCOUNT();
// Unknowns of the line-sinks (head, resistance and multi-resistance).
int LSNEQN();

// Complex potential and discharge in a layer at a point: line-sinks of given
// strength, of solved strength, and the near list of superblock box `box`.
void LSOMEGAGIVEN(std::complex<float>& omega, const int& layer, const std::complex<float>& z);
void LSOMEGASOLVED(std::complex<float>& omega, const int& layer, const std::complex<float>& z);
void LSOMEGABOX(std::complex<float>& omega, const int& box, const int& layer, const std::complex<float>& z);
void LSDISCHGIVEN(std::complex<float>& w, const int& layer, const std::complex<float>& z);
void LSDISCHSOLVED(std::complex<float>& w, const int& layer, const std::complex<float>& z);
void LSDISCHBOX(std::complex<float>& w, const int& box, const int& layer, const std::complex<float>& z);

// The four solver phases and the convergence test (engine/solver/solver.h).
void LSEQCTRL(const int& first, const int& last, int& n, SvTables& t);
void LSEQKNOWN(const int& nlayers, int& n, SvTables& t);
void LSEQROW(const int& nlayers, const int& r, int& col, SvTables& t);
void LSEQSTR(const int& nlayers, const double* sol, int& col);
void LSEQCONV(int& converged, const double& accuracy);

// CHECK LINE, the summary and the control listing (selector 0: every layer
// and element; 2: the check loop's range).
void LSCHECK();
void LSSUMM();
void LSCNTRL(int& selector);
