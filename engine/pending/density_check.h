// Placeholder of the variable-density check until it is built: the loop
// returns at once.
#pragma once

void VDCHECK();
