// Placeholders of the tracer's fillers for the double-roots and the
// curvilinear elements until those families fill the tracing tables: they
// add no record and count none.
#include "engine/trace/trace.h"

void TRFILLDROOTS(int&, float*, float*, float*, float*, float*, int*, int*, float*, float*, float*, float*) {}
void TRFILLCURVES() {}
int TRNDROOTS() { return 0; }
int TRNCUELEM() { return 0; }
