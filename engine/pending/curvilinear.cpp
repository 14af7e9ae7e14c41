// Placeholders of the curvilinear module until its checks are built: the
// checks print nothing.
#include "engine/curvilinear/curvilinear.h"

#include "engine/command/bridge.h"

void CUCHECK() {}
void CUSUMM() {}
void CUCNTRL(int&) {}
