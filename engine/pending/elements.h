// Placeholders of the line-sink, double-root and doublet routines that the
// solver calls, until those families are built: no unknowns, and nothing to
// prepare.
#pragma once

// Unknowns of the line-sinks (head, resistance and multi-resistance), of the
// double-roots and of the doublets.
int LSNEQN();
int DRNEQN();
int DBNEQN();
// Prepares the doublets for solving (aquifer data at their control points,
// Chebyshev matrices).
void DBSETUP();
