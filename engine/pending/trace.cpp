#include "engine/pending/trace.h"

// Placeholders of pathline tracing and sections; see trace.h.

void TRACE(float*, int&, float*, float*, int&) {}
void TRINPUTCUR(float*, int&, float*, float*, int&) {}
void TRINPUTSEC(float*, int&, float*, float*, int&) {}
void SECTION(SectionValue, SectionOmega, SectionValue, SectionValue, SectionValue, SectionValue) {}
void TRRESET() {}
int TRNDROOTS() { return 0; }
int TRNZONESIDES() { return 0; }
int TRNCUELEM() { return 0; }

// Placeholder of the trace check; see the header.

void TRCHECK() {}

// Placeholder of the section settings; see the header.

ScSettings SCSETTINGS = {1.0f, 20, {}};
