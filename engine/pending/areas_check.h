// Placeholders of the checks of the area elements and the aquitards until
// they are built: the loops return at once, the summaries and control
// listings print nothing.
#pragma once

void ARCHECK();
void ARSUMM();
// mode 0: every element; 2: the check loop's selection.
void ARCNTRL(int& mode);
void ATCHECK();
void ATSUMM();
void ATCNTRL(int& mode);
