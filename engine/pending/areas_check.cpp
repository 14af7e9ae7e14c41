// Placeholders of the area-element and aquitard checks; see areas_check.h.
#include "engine/pending/areas_check.h"

void ARCHECK() {}
void ARSUMM() {}
void ARCNTRL(int&) {}
void ATCHECK() {}
void ATSUMM() {}
void ATCNTRL(int&) {}
