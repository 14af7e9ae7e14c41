#pragma once

// Placeholders of the aquifer check and the polygon check of the CHECK
// command until they are built: they return at once and print nothing.

void AQCHECK();
// level: the menu level shown in the banner.
void BNCHECK(int& level);
