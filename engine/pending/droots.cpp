// Placeholders of the double-root module until it is built: no elements, no
// unknowns, no field, and the check prints nothing.
#include "engine/elements/droots.h"

void DROOT() {}
void DRDRAW(int&) {}
void DRRESET() {}
int DRNEQN() { return 0; }

void DROMEGA(std::complex<float>& v, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }
void DRDISCH(std::complex<float>& v, const int&, const std::complex<float>&) { v = {0.0f, 0.0f}; }

void DRPZC(const int&, const int&, int&, SvTables&) {}
void DREQKNOWN(const int&, int&, SvTables&) {}
void DREQROW(const int&, const int&, int&, SvTables&) {}
void DREQSTR(const int&, const double*, int&) {}

void DRCHECK() {}
void DRSUMM() {}
void DRCNTRL(int&) {}

// The double-root record and layout strokes move nothing until the module is built.
void RSDROOTIO(int&, int&, int&) {}
void DRLAYOUTIO(int&, int&, int&) {}
