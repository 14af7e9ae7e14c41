// Placeholders of the tracing module until it is built: the commands do
// nothing and the tracer's element tables are empty.
#include "engine/trace/trace.h"

void TRACE(float*, int&, float*, float*, int&) {}
void TRINPUTCUR(float*, int&, float*, float*, int&) {}
void TRINPUTSEC(float*, int&, float*, float*, int&) {}
void TRRESET() {}
int TRNDROOTS() { return 0; }
int TRNZONESIDES() { return 0; }
int TRNCUELEM() { return 0; }

void TRCHECK() {}
