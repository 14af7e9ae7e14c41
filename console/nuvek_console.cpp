// nuvek_console [SCRIPT]: the engine driven headless, as the program drives
// it: set-up mode, then the initialise mode (which reads "Initaem.dat" from
// the working directory when it exists), then the lines of SCRIPT (or of
// standard input) typed into the engine's console one by one. Every console
// line the engine writes goes to standard output. At the end of the input
// STOP is typed. Exit code 0; 1 after a fatal engine error.
#include <cstdio>
#include <iostream>

#include "console/console_shell.h"
#include "engine/command/bridge.h"
#include "engine/command/console.h"
#include "engine/command/entry.h"
#include "engine/command/lutable.h"
#include "engine/numeric/numeric.h"

using namespace nuvek;

int main(int argc, char** argv) {
  // The dense solve's kernels on what the processor offers: may start the
  // driver again, once, before the engine does any work.
  nm::useCpuBlasCore(argv);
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
  // HELP answers wherever the driver is started.
  lu::helpBesideProgram();

  console_shell::setUp();
  int mode = 1;
  GUENTRY(mode);
  mode = 2;
  GUENTRY(mode);
  // Each further call runs the commands typed since; the engine returns for
  // good once STOP has asked the shell to exit.
  mode = 0;
  while (!console_shell::state().exitRequested) GUENTRY(mode);
  IOCONDELETE();
  return 0;
}
