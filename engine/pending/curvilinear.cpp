// Placeholders of the curvilinear module until its field side is built: no
// field, no equations, no drawing, and the checks print nothing.
#include "engine/curvilinear/curvilinear.h"

#include "engine/command/bridge.h"

void CUDRAW(int&) {}


void CUCHECK() {}
void CUSUMM() {}
void CUCNTRL(int&) {}

// The curvilinear record and layout strokes move nothing until the module is built.
void RSCURVEIO(int&, int&, int&) {}
void CULAYOUTIO(int&, int&, int&, const int&) {}
