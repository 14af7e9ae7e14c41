// Placeholder of the area-element table and its quadrilateral routines; see
// areas_table.h.
#include "engine/pending/areas_table.h"

#include "engine/command/bridge.h"

ArTable ARTABLE;

void ARCORNERS(std::complex<float>*) {}
int ARCONVEX(const std::complex<float>*) { return LFALSE; }
