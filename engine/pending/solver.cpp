// Placeholders of the family equations not built yet; see solver.h.
#include "engine/pending/solver.h"

#include "engine/command/bridge.h"

// Empty equation hooks, one group per element family, that let a solve run through these families
// without effect. The row count n and the column index col are references and come back as they
// were passed, so whichever family is called next carries on from the same position. CTRL, KNOWN,
// ROW and STR have to agree on this: advancing col in only one of them would shift later strengths
// against their columns.
void VAEQCTRL(const int&, const int&, int&, SvTables&) {}
void VAEQKNOWN(const int&, int&, SvTables&) {}
void VAEQROW(const int&, const int&, int&, SvTables&) {}
void VAEQSTR(const int&, const double*, int&) {}
// The flag is an output, so it is set here instead of keeping the caller's old value; the accuracy
// is not read.
void VAEQCONV(int& converged, const double&) { converged = LTRUE; }

void CUEQCTRL(const int&, const int&, int&, SvTables&) {}
void CUEQKNOWN(const int&, int&, SvTables&) {}
void CUEQROW(const int&, const int&, int&, SvTables&) {}
void CUEQSTR(const int&, const double*, int&) {}
void CUEQCONV(int& converged, const double&) { converged = LTRUE; }

void LSEQCTRL(const int&, const int&, int&, SvTables&) {}
void LSEQKNOWN(const int&, int&, SvTables&) {}
void LSEQROW(const int&, const int&, int&, SvTables&) {}
void LSEQSTR(const int&, const double*, int&) {}
void LSEQCONV(int& converged, const double&) { converged = LTRUE; }

void AREQCTRL(const int&, const int&, int&, SvTables&) {}
void AREQKNOWN(const int&, int&, SvTables&) {}
void AREQROW(const int&, const int&, int&, SvTables&) {}
void AREQSTR(const int&, const double*, int&) {}
void AREQCONV(int& converged, const double&) { converged = LTRUE; }

void DRPZC(const int&, const int&, int&, SvTables&) {}
void DREQKNOWN(const int&, int&, SvTables&) {}
void DREQROW(const int&, const int&, int&, SvTables&) {}
void DREQSTR(const int&, const double*, int&) {}

void DBEQCTRL(const int&, const int&, int&, SvTables&) {}
void DBEQKNOWN(const int&, int&, SvTables&) {}
void DBEQROW(const int&, const int&, int&, SvTables&) {}
void DBEQSTR(const int&, const double*, int&) {}
void DBEQCONV(int& converged, const double&) { converged = LTRUE; }
