// Placeholders of the check of the well-area elements until it is built:
// the loop returns at once and the summary prints nothing.
#pragma once

void WACHECK();
void WASUMM();
