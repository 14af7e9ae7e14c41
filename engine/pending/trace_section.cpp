// Placeholder of the section settings; see trace_section.h.
#include "engine/pending/trace_section.h"

ScSettings SCSETTINGS = {1.0f, 20, {}};
