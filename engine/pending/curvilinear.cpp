// Placeholders of the curvilinear check until it is built: it prints nothing.
#include "engine/curvilinear/curvilinear.h"

#include "engine/command/bridge.h"

void CUCHECK() {}
void CUSUMM() {}
void CUCNTRL(int&) {}

