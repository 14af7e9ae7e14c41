// Placeholder of the trace check; see trace_check.h.
#include "engine/pending/trace_check.h"

void TRCHECK() {}
