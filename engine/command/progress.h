// Progress display: rows of dots in the console, each row headed by a running
// count; every tick yields to the shell so that the window stays responsive.
#pragma once

void IOPROGSTART(int& cancel);
void IOPROGTICK(int n);
void IOPUTCHAR(char c);
void IOPUTEOL();
