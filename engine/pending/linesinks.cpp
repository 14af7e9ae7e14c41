// Placeholders of the line-sink module until it is built: no line-sinks, no
// unknowns, no field, and the check prints nothing.
#include "engine/elements/linesinks.h"

#include "engine/command/bridge.h"

// Stands in for the line-sink family with fixed answers: counts are zero, field values are zero,
// and the other routines return without touching their arguments, except the convergence test.
void LINESINK() {}
void LSDRAW(int&) {}
void LSRESET() {}
int LSCOUNT() { return 0; }
int LSNEQN() { return 0; }

// Overwrites v instead of leaving it alone, so the caller reads a defined zero even from an
// uninitialised variable.
void LSOMEGAGIVEN(std::complex<float>& v, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }
void LSOMEGASOLVED(std::complex<float>& v, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }
void LSOMEGABOX(std::complex<float>& v, const int&, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }
void LSDISCHGIVEN(std::complex<float>& v, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }
void LSDISCHSOLVED(std::complex<float>& v, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }
void LSDISCHBOX(std::complex<float>& v, const int&, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }

// The reference arguments come back exactly as passed in.
void LSEQCTRL(const int&, const int&, int&, SvTables&) {}
void LSEQKNOWN(const int&, int&, SvTables&) {}
void LSEQROW(const int&, const int&, int&, SvTables&) {}
void LSEQSTR(const int&, const double*, int&) {}
// Sets the flag whatever it held before; an empty body would leave the caller its old value.
void LSEQCONV(int& converged, const double&) { converged = LTRUE; }

void LSCHECK() {}
void LSSUMM() {}
void LSCNTRL(int&) {}
