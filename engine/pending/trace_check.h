// Placeholder of the trace check until it is built: the loop returns at
// once.
#pragma once

void TRCHECK();
