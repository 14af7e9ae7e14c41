// Progress display: rows of dots in the console, each row headed by a running
// count; every tick yields to the shell so that the window stays responsive.
#pragma once

namespace nuvek {

void IOPROGSTART(int& cancel);
void IOPROGTICK(int n);
void IOPUTCHAR(char c);
void IOPUTEOL();

}  // namespace nuvek
