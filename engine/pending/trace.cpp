// Placeholders of the tracer's filler for the curvilinear elements until
// that family fills the tracing tables: it adds no record and counts none.
#include "engine/trace/trace.h"

void TRFILLCURVES() {}
int TRNCUELEM() { return 0; }
