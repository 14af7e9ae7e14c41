// Placeholders of the curvilinear module until its field side is built: no
// field, no equations, no drawing, and the checks print nothing.
#include "engine/curvilinear/curvilinear.h"

#include "engine/command/bridge.h"



void CUCHECK() {}
void CUSUMM() {}
void CUCNTRL(int&) {}

