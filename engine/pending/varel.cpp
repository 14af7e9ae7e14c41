// Placeholders of the VAREL module's restart record and aquitard transfer
// until they are built.
#include "engine/varel/va_internal.h"
#include "engine/varel/varel.h"

#include "engine/command/bridge.h"

void VARESTART(int&, int&, int&, double*, int&, double*, double*, double*, double*) {}

void VAPUTAQUITARD() {}
