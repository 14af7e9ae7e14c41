#include "engine/pending/check.h"

// Placeholders of the aquifer and polygon checks; see the header.

void AQCHECK() {}
void BNCHECK(int&) {}
