// Placeholder of the variable-density check until it is built: it does
// nothing.
#include "engine/density/density.h"

void VDCHECK() {}
