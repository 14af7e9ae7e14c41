// Placeholder until the SWITCH menu is built: the menu returns at once.
#include "engine/command/cmdfile.h"

void SWITCH() {}
void SWITCHPROMPT() {}
