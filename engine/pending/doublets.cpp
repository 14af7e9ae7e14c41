// Placeholder of the doublets' solution-file record until it is built: it
// moves nothing.
#include "engine/elements/doublets.h"

void RSDOUBLETIO(int&, int&, int&) {}
