// Placeholder of the variable-density check; see density_check.h.
#include "engine/pending/density_check.h"

void VDCHECK() {}
