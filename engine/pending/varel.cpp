// Placeholders of the VAREL module's restart record, drawing, porosity,
// check and aquitard transfer until they are built: nothing drawn, no
// porosity, and the check prints nothing.
#include "engine/varel/va_internal.h"
#include "engine/varel/varel.h"

#include "engine/command/bridge.h"

void VADRAW(int&) {}
float VAPOROSAT(const int&, const std::complex<float>&) { return 0.0f; }

void VACHECK() {}
void VASUMM() {}
void VACNTRLSGL(int&, int&, float&) {}
void VAPUTAQUITARD() {}
