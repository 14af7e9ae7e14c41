// Placeholders of the line-sinks, double-roots and doublets; see elements.h.
#include "engine/pending/elements.h"

int LSNEQN() { return 0; }
int DRNEQN() { return 0; }
int DBNEQN() { return 0; }
void DBSETUP() {}
