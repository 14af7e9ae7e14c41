// Placeholders of the file transfer, the IO command and the model-file
// records until they are built: every transfer succeeds and writes nothing.
#include "engine/output/records.h"

void RSFILEXFER(GridTransfer, float*, int&, int&, int& status, int&) { status = 0; }
void IO(float*, int&, int&) {}

void RSHEADGUARD(int&, int&, int&, int&) {}
void RSMODELIO(int&, int&, int&) {}
void RSWINDOWIO(int&, int&, int&) {}
