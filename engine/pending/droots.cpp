// Placeholder of the double-roots' solution-file record until it is built:
// it moves nothing.
#include "engine/elements/droots.h"

void RSDROOTIO(int&, int&, int&) {}
