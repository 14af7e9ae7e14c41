// Placeholders of the curvilinear module until its drawing and solution-file
// record are built: nothing is drawn, read or written.
#include "engine/curvilinear/curvilinear.h"

#include "engine/command/bridge.h"

void CUDRAW(int&) {}

// The curvilinear record and layout strokes move nothing until the module is built.
void RSCURVEIO(int&, int&, int&) {}
void CULAYOUTIO(int&, int&, int&, const int&) {}
