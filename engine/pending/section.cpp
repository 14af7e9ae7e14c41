// Placeholders of the section module until it is built: the command does
// nothing; the section view has its start values.
#include "engine/trace/section.h"

ScSettings SCSETTINGS = {1.0f, 20, {}};

void SECTION(SectionValue, SectionOmega, SectionValue, SectionValue, SectionValue, SectionValue) {}
