// Placeholder of the lining of the zone boundaries with doublets, which the
// doublet module carries out, until that module is built: no doublet is
// made. See AQZONEDOUBLETS in engine/aquifer/aquifer.h.
#include "engine/aquifer/aquifer.h"

void AQZONEDOUBLETS(const int&, const int&) {}
