// Placeholder of the aquifer check until it is built: returns at once and
// prints nothing.
#include "engine/check/check.h"

void AQCHECK() {}
