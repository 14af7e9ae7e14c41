// Placeholders of the aquifer routines that come with the AQUIFER command
// (zone constants, measured heads, layer stacking, zone drawing and section
// curves) until they are built; see engine/aquifer/aquifer.h. They do the
// least: no zone constant, no measured-head surface, the stacking is sound,
// nothing is drawn, and the command returns at once.
#include "engine/aquifer/aquifer.h"
#include "engine/command/bridge.h"

void AQZONECONST(dcomplex& c, const int&, const dcomplex&) { c = {0.0, 0.0}; }
double AQMHSURFACE(const int&, const dcomplex&) { return 0.0; }
int AQCHKSTACK(const int&, const int&) { return LTRUE; }
void AQSTACKBASES() {}
void AQDRAW(const int&) {}
void AQSECTION(const int&, const int&, const float&, const float&, const float&, const float&, const int&,
               const int&, const int&, const int&, const int&) {}
void AQUIFER(double*, int&, double*, int&) {}
