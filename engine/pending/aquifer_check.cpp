// Placeholders of the aquifer and polygon checks; see aquifer_check.h.
#include "engine/pending/aquifer_check.h"

void AQCHECK() {}
void BNCHECK(int&) {}
