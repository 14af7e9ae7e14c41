// The background map: the MAP command and the map file.
#pragma once

void MAP();
void MPDRAW();
void MPRESET();
