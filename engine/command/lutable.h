// The logical-unit table: which unit serves each stream, echo, the log, the
// temporary files and each level of nested command files; plus the settings
// of SWITCH (path prefixes and the overwrite flag).
#pragma once

#include "engine/command/bridge.h"  // engine logicals: LTRUE, LFALSE
#include "engine/command/start.h"

namespace nuvek {

struct LuTable {
  int TMPCOUNT = 0;                                             // temporary units in use, 0..5
  int LUINPUT = 45;                                             // unit of the INPUT stream
  int LUMESSAGES = 46;                                          // unit of the MESSAGES stream
  int LUERROR = 46;                                             // unit of the ERROR stream
  int LUOUTPUT = 46;                                            // unit of the OUTPUT stream
  int LURESERVED[3] = {8, 9, 10};                               // reserved unit numbers
  int LUECHO[4] = {11, 12, 13, 14};                             // echo units of INPUT, MESSAGES, ERROR, OUTPUT
  int LULOG = 17;                                               // logging unit
  int LUTEMP[5] = {21, 22, 23, 24, 25};                         // the temporary units
  int ECHOON[4] = {LFALSE, LFALSE, LFALSE, LFALSE};             // logical: echo of INPUT, MESSAGES, ERROR, OUTPUT on
  int LOGON = LFALSE;                                           // logical: logging on
  int TEMPINUSE[5] = {LFALSE, LFALSE, LFALSE, LFALSE, LFALSE};  // logical: temporary unit in use
  int NESTLEVEL = 1;                                            // command-file nesting level, 1..5
  int NESTUNIT[5] = {31, 32, 33, 34, 35};                       // unit of each nesting level
  int MESSAGESON = LTRUE;                                       // logical
  int ERRORON = LTRUE;                                          // logical
  int OUTPUTON = LTRUE;                                         // logical
};

extern LuTable LUTABLE;

// The constant units shared by the command-file and attach routines; entries
// 2..9 are also the kind codes of the output slots.
constexpr int LUDEFAULT[11] = {1, 2, 3, 4, 11, 12, 13, 14, 17, 45, 46};
constexpr int LU_CONSOLE_IN = 45;
constexpr int LU_CONSOLE_OUT = 46;
constexpr int KIND_MESSAGES = 2;
constexpr int KIND_ERROR = 3;
constexpr int KIND_OUTPUT = 4;
constexpr int KIND_LOG = 17;

// Prefix kinds.
constexpr int PREFIX_INPUT = 1;
constexpr int PREFIX_OUTPUT = 2;
constexpr int PREFIX_READ = 3;
constexpr int PREFIX_SAVE = 4;
constexpr int PREFIX_HELP = 5;

// The prefixes are texts of blanks until PREFIX sets them.
struct SwitchSet {
  char PREFIX[5][256] = {{NV_BLANK256}, {NV_BLANK256}, {NV_BLANK256}, {NV_BLANK256}, {NV_BLANK256}};
  int PREFIXLEN[5] = {};
  int OVERWRITE = 0;  // logical
};

extern SwitchSet SWITCHSET;

// The 17 unit fields from LUINPUT through LUTEMP(5), in table order (i = 1..17).
namespace lu {
int& unitField(int i);
}  // namespace lu

void SETLU(const int* units);

namespace lu {
// The engine's stream set-up: SETLU with the table's own four stream units,
// which connects them and changes no unit.
void connectStreams();
// The help files of the engine are installed with the program: help/ beside
// the executable in the build tree, ../share/nuvek/help beside it after an
// install. When the user has set no HELP prefix, points it at the first of
// these that holds the main menu's help file, so that HELP answers wherever
// the program is started. Both programs call it before the engine starts.
void helpBesideProgram();
}  // namespace lu

int IOUNITINUSE(int kind, int unit);
// The shell's accessors of the overwrite flag.
int IOGETOVERWRITE();
void IOSETOVERWRITE(int value);

}  // namespace nuvek
