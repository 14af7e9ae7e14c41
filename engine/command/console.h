// Console placeholder units and file-name prefixes.
//
// A unit is the shell's console when it is connected to a placeholder file
// "CONtmp1".."CONtmp9" in the working directory; the line I/O recognises such
// a unit by its file name and exchanges lines with the console instead.
#pragma once

#include "engine/command/common.h"

namespace nuvek {

int IOISCONNAME(const char* name, int n);
int IOUNITISCON(int unit);
int IOOUTISCON();
void IOCONUNIT(int unit, int& status);
void GETCONSOLENAME(char* name, int n);
void IOCONRELEASE(int unit);
void IOCONDELETE();
void IOADDPREFIX(int kind);
void IOGETPREFIX(EInt* codes, int kind, int& length);
void IOBELL();

namespace io {
// Closes every unit of the unit table that is on the console, deleting its
// placeholder file, and then the default console units (IOCONDELETE): what
// the program leaves behind when it ends, by STOP or by a fatal error.
void deleteConsoleFiles();
}  // namespace io

}  // namespace nuvek
