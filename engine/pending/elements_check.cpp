// Placeholders of the line-sink, double-root, doublet and superblock
// checks; see elements_check.h.
#include "engine/pending/elements_check.h"

void LSCHECK() {}
void LSSUMM() {}
void LSCNTRL(int&) {}
void DRCHECK() {}
void DRSUMM() {}
void DRCNTRL(int&) {}
void DBCHECK() {}
void DBSUMM() {}
void DBCNTRL(int&) {}
void SBCHECK() {}
