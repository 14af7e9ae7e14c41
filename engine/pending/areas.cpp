// Placeholder of the area elements' solution-file record until it is built:
// it moves nothing.
#include "engine/areas/areas.h"

void RSAREAIO(int&, int&, int&) {}
