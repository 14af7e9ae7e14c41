// Placeholders of the VAREL module's restart record, drawing, porosity and
// aquitard transfer until they are built: nothing drawn, no
// porosity.
#include "engine/varel/va_internal.h"
#include "engine/varel/varel.h"

#include "engine/command/bridge.h"

void VADRAW(int&) {}
void VARESTART(int&, int&, int&, double*, int&, double*, double*, double*, double*) {}
float VAPOROSAT(const int&, const std::complex<float>&) { return 0.0f; }

void VAPUTAQUITARD() {}
