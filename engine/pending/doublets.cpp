// Placeholders of the doublet module until it is built: no doublets (the
// zone boundaries are not lined), no unknowns, no field, and the check
// prints nothing.
#include "engine/elements/doublets.h"

#include "engine/aquifer/aquifer.h"
#include "engine/command/bridge.h"

void DOUBLET() {}
void DBSETUP() {}
void DBSETLAYER(int&) {}
void DBDRAW(int&) {}
void DBRESET() {}
void DBZERO() {}
int DBNEQN() { return 0; }
void DBADDSEG(const std::complex<double>&, const std::complex<double>&, const int&, const int&, const int&,
              const int&) {}
void AQZONEDOUBLETS(const int&, const int&) {}

void DBOMEGA(std::complex<double>& v, const int&, const std::complex<double>&) { v = {0.0, 0.0}; }
void DBDISCH(std::complex<double>& v, const int&, const std::complex<double>&) { v = {0.0, 0.0}; }
void DBOMEGABOX(std::complex<float>& v, const int&, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }
void DBDISCHBOX(std::complex<float>& v, const int&, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }

void DBEQCTRL(const int&, const int&, int&, SvTables&) {}
void DBEQKNOWN(const int&, int&, SvTables&) {}
void DBEQROW(const int&, const int&, int&, SvTables&) {}
void DBEQSTR(const int&, const double*, int&) {}
void DBEQCONV(int& converged, const double&) { converged = LTRUE; }

void DBCHECK() {}
void DBSUMM() {}
void DBCNTRL(int&) {}

// The doublet record moves nothing until the module is built.
void RSDOUBLETIO(int&, int&, int&) {}
