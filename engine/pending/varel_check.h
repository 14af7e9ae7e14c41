// Placeholders of the check of the variable-strength area elements until
// it is built: the loop returns at once, the summary and the control
// listing print nothing.
#pragma once

void VACHECK();
void VASUMM();
// The control listing reached from CHECK: mode 0 every varel, 2 the check
// loop's selection; the second argument is not read and the value is
// passed on in double precision.
void VACNTRLSGL(int& mode, int& unused, float& value);
