// nuvek_console [SCRIPT]: the engine driven headless. The lines of SCRIPT (or
// of standard input) are typed into the engine's console one by one; every
// console line the engine writes goes to standard output. At the end of the
// input STOP is typed.
#include <cstdio>
#include <iostream>

#include "engine/command/bridge.h"
#include "engine/command/console.h"
#include "engine/command/lineio.h"
#include "engine/command/lutable.h"
#include "engine/command/parse.h"
#include "tests/support/console_shell.h"

int main(int argc, char** argv) {
  std::FILE* script = stdin;
  if (argc > 1) {
    script = std::fopen(argv[1], "r");
    if (script == nullptr) {
      std::cerr << "nuvek_console: cannot open " << argv[1] << std::endl;
      return 2;
    }
  }
  console_shell::state().source = script;
  console_shell::state().toStdout = true;

  // Set-up: the four streams on the console.
  int units[17];
  for (int& u : units) u = -1;
  units[0] = LUTABLE.LUINPUT;
  units[1] = LUTABLE.LUMESSAGES;
  units[2] = LUTABLE.LUERROR;
  units[3] = LUTABLE.LUOUTPUT;
  SETLU(units);

  // The line road: read a line, take its words; the word STOP ends the run.
  while (!console_shell::state().exitRequested) {
    IOLINE(STREAM_INPUT, 1);
    PRTOKEN();
    int index = 0;
    PRKEYWORD("STOP $", 1, index);
  }
  IOCONDELETE();
  return 0;
}
