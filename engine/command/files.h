// Files on logical units: creating and opening files that the user names at
// a prompt, deleting files, the five temporary units, and showing a text file
// in the console.
//
// File types: 1 unformatted (binary records), 2 formatted (text). Prefix
// kinds: 0 none, 1..5 the SWITCH prefixes INPUT, OUTPUT, READ, SAVE, HELP.
// Status: 0 success; -10 the user aborted or no temporary unit was free; 1
// the file could not be opened or created (or the type is not supported); 2
// the old file could not be deleted; -1, -2 from IOFREETMPLU.
#pragma once

namespace nuvek {

constexpr int FILE_UNFORMATTED = 1;
constexpr int FILE_FORMATTED = 2;

void CRFILEP(int& unit, int& type, int& status, int& prefixKind);
void CRFILEUP(int& unit, int& type, int& status, int& prefixKind);
void OPFILUP(int& unit, int& type, int& status, int& prefixKind);
void IODELFILE(int& type, int& unit, const char* name, int& status);  // name: 256 characters
int IOGETTMPLU(int& ignored, int& status);
void IOFREETMPLU(int& unit, int& mode, int& status);
void IOSHOWFILE(int flag);

namespace io {
// Names, on the ERROR stream, every file whose write failed (a full disk)
// and that was not named before (lu::takeWriteFailure). Run after every
// line written to the streams and when a temporary unit is given back.
void reportWriteFailures();
}  // namespace io

}  // namespace nuvek
