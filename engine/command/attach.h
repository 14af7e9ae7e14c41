// Attaching files to the output slots of the unit table: MESSAGES, ERROR,
// OUTPUT, the echo copies of the four streams and the log.
//
// A slot is named by its kind code (MESSAGES 2, ERROR 3, OUTPUT 4, the INPUT,
// MESSAGES, ERROR and OUTPUT echoes 11-14, the log 17). The SWITCH menu
// chooses the unit (IOSELUNIT, IOCONNAMEUNIT, IOSELUNITDEF), then IOATTACH
// connects the file named on the command line to it.
#pragma once

namespace nuvek {

// old := slot; a given unit goes into the slot, else new := slot.
void IOSELUNIT(int& given, int& oldUnit, int& newUnit, int& slot);
// A console placeholder name chooses the console output unit.
void IOCONNAMEUNIT(const char* name, int& given, int& newUnit, int n);
// As IOSELUNIT; a slot on the console that gets no unit takes its default.
void IOSELUNITDEF(int& given, int& dflt, int& oldUnit, int& newUnit, int& slot);
// Connects the file named in word W-1 of the command line to the new unit;
// true on success, false after its message.
bool IOATTACH(int& append, int& w, int& kind, int& oldUnit, int& newUnit, int& prefixKind);

// Special names: console placeholders, the printer and the null device.
bool IOISSPECIALNAME(const char* name);  // name: 256 characters
// Two names are the same file when the shorter is the end of the longer.
bool IOSAMEFILE(const char* a, const char* b);  // 256 characters each

}  // namespace nuvek
