// Placeholders of the well-area module: the Bessel-well summary comes with
// the Bessel-well elements, the restart record of the coefficient store with
// the solution-file records.
#include "engine/warel/warel.h"

void WASUMM() {}
void WACOEFIO(const int&, const int&, int& status) { status = 0; }

// The well-area record moves nothing until the module is built.
void RSWARELIO(int&, int&, int&) {}
