// Placeholders of the background-map module until it is built.
#include "engine/output/map.h"

void MAP() {}
void MPDRAW() {}
void MPRESET() {}
