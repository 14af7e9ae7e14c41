// Placeholders of the well-area element check; see warel_check.h.
#include "engine/pending/warel_check.h"

void WACHECK() {}
void WASUMM() {}
