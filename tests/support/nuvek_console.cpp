// nuvek_console [SCRIPT]: the engine driven headless, as the program drives
// it: set-up mode, then the initialise mode (which reads "Initaem.dat" from
// the working directory when it exists), then the lines of SCRIPT (or of
// standard input) typed into the engine's console one by one. Every console
// line the engine writes goes to standard output. At the end of the input
// STOP is typed. Exit code 0; 1 after a fatal engine error.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "engine/command/bridge.h"
#include "engine/command/console.h"
#include "engine/command/entry.h"
#include "engine/command/lutable.h"
#include "tests/support/console_shell.h"

namespace {

// The help files of the engine lie in help/ at the project root. When the
// user has set no HELP prefix, the driver points it there, as the program's
// set-up does with the directory it is installed in.
void defaultHelpPrefix() {
  if (SWITCHSET.PREFIXLEN[PREFIX_HELP - 1] > 0) return;
  std::string root = __FILE__;
  const std::string tail = "/tests/support/nuvek_console.cpp";
  if (root.size() <= tail.size() || root.compare(root.size() - tail.size(), tail.size(), tail) != 0) return;
  root.resize(root.size() - tail.size());
  const std::string dir = root + "/help";
  struct stat st;
  if (stat((dir + "/ZyMnIn.hlp").c_str(), &st) != 0) return;
  if (dir.size() > sizeof SWITCHSET.PREFIX[0]) return;
  char* prefix = SWITCHSET.PREFIX[PREFIX_HELP - 1];
  std::memset(prefix, ' ', sizeof SWITCHSET.PREFIX[0]);
  std::memcpy(prefix, dir.data(), dir.size());
  SWITCHSET.PREFIXLEN[PREFIX_HELP - 1] = static_cast<int>(dir.size());
}

}  // namespace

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
  defaultHelpPrefix();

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
