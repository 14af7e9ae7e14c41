// Links between the source files of the aquifer module; not for other modules.
#pragma once

// Forgets the saturated-thickness caches (part of AQCACHERESET).
void aqSatCacheReset();
