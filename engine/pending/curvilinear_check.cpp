// Placeholders of the curvilinear and string checks; see
// curvilinear_check.h.
#include "engine/pending/curvilinear_check.h"

void CUCHECK() {}
void CUSUMM() {}
void CUCNTRL(int&) {}
void STCHECK() {}
