// Placeholder of the model-checking module; see check.h.
#include "engine/pending/check.h"

void CHECK() {}
