// The solution, grid and layout files: the buffered binary record stream,
// the file transfer and the IO command. The routines other modules call of
// the record modules.
#pragma once

// A transfer routine of the file transfer: array, dimension, direction,
// status.
using GridTransfer = void (*)(float* grid, int& ngrid, int& direction, int& status);

// Files.
void RSFILEXFER(GridTransfer transfer, float* array, int& dim, int& direction, int& status, int& prefixKind);
void IO(float* grid, int& ngrid, int& direction);

// The buffered binary stream of the solution files (direction 41 write, 73
// read) and the records the solver's transient save writes: the file
// identification check (status 101 or 102: do not write), the whole model
// and the window record.
void RSBUFBEGIN(int& direction, int& unit, int& status);
void RSBUFEND(int& direction, int& unit, int& status);
void RSHEADGUARD(int& direction, int& unit, int& status, int& flag);
void RSMODELIO(int& direction, int& unit, int& status);
void RSWINDOWIO(int& direction, int& unit, int& status);
