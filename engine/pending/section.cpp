// Placeholders of the SECTION command until it is built: the command does
// nothing; the section view has its start values.
#include "engine/command/start.h"
#include "engine/trace/section.h"

NV_CONSTINIT ScSettings SCSETTINGS;

void SECTION(SectionValue, SectionOmega, SectionValue, SectionValue, SectionValue, SectionValue) {}
