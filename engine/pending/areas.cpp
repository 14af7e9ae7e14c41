// Placeholders of the area elements' solution-file record and layout strokes
// until they are built: they move nothing.
#include "engine/areas/areas.h"

void RSAREAIO(int&, int&, int&) {}
void ARLAYOUTIO(int&, int&, int&, const int&) {}
