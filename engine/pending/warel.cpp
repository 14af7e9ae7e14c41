// Placeholder of the well-area module: the Bessel-well summary of CHECK SUMM
// comes with the Bessel-well elements.
#include "engine/warel/warel.h"

void WASUMM() {}
