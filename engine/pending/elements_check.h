// Placeholders of the checks of the line-sinks, double-roots, doublets and
// superblocks until they are built: the loops return at once, the summaries
// and control listings print nothing.
#pragma once

void LSCHECK();
void LSSUMM();
// selector 0: every layer and element; 2: the check loop's range.
void LSCNTRL(int& selector);
void DRCHECK();
void DRSUMM();
void DRCNTRL(int& selector);
void DBCHECK();
void DBSUMM();
void DBCNTRL(int& selector);
void SBCHECK();
