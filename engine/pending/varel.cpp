// Placeholders of the VAREL check and aquitard transfer until they are
// built: the check prints nothing and PUTA hands nothing over.
#include "engine/varel/va_internal.h"
#include "engine/varel/varel.h"

#include "engine/command/bridge.h"

void VACHECK() {}
void VASUMM() {}
void VACNTRLSGL(int&, int&, float&) {}
void VAPUTAQUITARD() {}
