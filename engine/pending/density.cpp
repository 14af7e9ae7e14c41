// Placeholders of the variable-density module's command, check and record
// until they are built: the command and the check do nothing, the reset
// leaves the tables alone and the record moves nothing.
#include "engine/density/density.h"

void VARDENS(double*, int&, double*, int&, int*) {}
void VDRESET() {}

void VDCHECK() {}

void VDRSTIO(int&, int&, int&) {}
