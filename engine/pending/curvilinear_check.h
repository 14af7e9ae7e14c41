// Placeholders of the checks of the curvilinear elements and the geometry
// strings until they are built: the loops return at once, the summary and
// the control listing print nothing.
#pragma once

void CUCHECK();
void CUSUMM();
// mode 0: every string; 2: the check loop's range.
void CUCNTRL(int& mode);
void STCHECK();
