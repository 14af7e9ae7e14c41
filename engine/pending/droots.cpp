// Placeholders of the double-roots' solution-file record and layout strokes
// until they are built: they move nothing.
#include "engine/elements/droots.h"

void RSDROOTIO(int&, int&, int&) {}
void DRLAYOUTIO(int&, int&, int&) {}
