// Placeholders of the VAREL check; see varel_check.h.
#include "engine/pending/varel_check.h"

void VACHECK() {}
void VASUMM() {}
void VACNTRLSGL(int&, int&, float&) {}
