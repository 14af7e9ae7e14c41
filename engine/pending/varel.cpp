// Placeholder of the VAREL module's hand-over of estimated resistances to the
// aquitard data (PUTA) until it is built: nothing is handed over.
#include "engine/varel/va_internal.h"
#include "engine/varel/varel.h"

#include "engine/command/bridge.h"

void VAPUTAQUITARD() {}
