// Placeholder of the aquitard module's solution-file record until it is
// built.
#include "engine/areas/aquitards.h"

// The aquitard record moves nothing until the module is built.
void RSAQUITARDIO(int&, int&, int&) {}
