// Placeholders of the grid and contour modules until they are built: no grid
// is set and nothing is drawn.
#include "engine/output/grid.h"

#include "engine/command/bridge.h"

void CTPLOTCMD(float*, float*) {}
void CTDRAW(float*, float*) {}
void CTLEVELSGUI(float*, float*, int&, int&, float&, float&, float&, float&, int&) {}
void GRID(float*, int&, int&, GridValue, GridValue, GridValue, GridValue, GridValue, GridValue, GridValue,
          GridValue, GridValue) {}
void GRSETKIND(int&) {}
int GRNOTSET() { return LTRUE; }
void GRSIZE(float*, int&, int&) {}
void GRCLEAR() {}
void GRSETSTATE(int&) {}
void GRVALUESIO(float*, int&, int&, int& status) { status = 0; }
