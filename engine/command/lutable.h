// The logical-unit table: which unit serves each stream, echo, the log, the
// temporary files and each level of nested command files; plus the settings
// of SWITCH (path prefixes and the overwrite flag).
#pragma once

struct LuTable {
  int TMPCOUNT;        // temporary units in use, 0..5
  int LUINPUT;         // unit of the INPUT stream
  int LUMESSAGES;      // unit of the MESSAGES stream
  int LUERROR;         // unit of the ERROR stream
  int LUOUTPUT;        // unit of the OUTPUT stream
  int LURESERVED[3];   // reserved unit numbers
  int LUECHO[4];       // echo units of INPUT, MESSAGES, ERROR, OUTPUT
  int LULOG;           // logging unit
  int LUTEMP[5];       // the temporary units
  int ECHOON[4];       // logical: echo of INPUT, MESSAGES, ERROR, OUTPUT on
  int LOGON;           // logical: logging on
  int TEMPINUSE[5];    // logical: temporary unit in use
  int NESTLEVEL;       // command-file nesting level, 1..5
  int NESTUNIT[5];     // unit of each nesting level
  int MESSAGESON;      // logical
  int ERRORON;         // logical
  int OUTPUTON;        // logical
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

struct SwitchSet {
  char PREFIX[5][256];
  int PREFIXLEN[5];
  int OVERWRITE;  // logical
};

extern SwitchSet SWITCHSET;

// The 17 unit fields from LUINPUT through LUTEMP(5), in table order (i = 1..17).
int& LUUNITFIELD(int i);

void SETLU(const int* units);
int IOUNITINUSE(int kind, int unit);
// The shell's accessors of the overwrite flag.
int IOGETOVERWRITE();
void IOSETOVERWRITE(int value);
