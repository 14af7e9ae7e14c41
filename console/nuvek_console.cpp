// nuvek_console [SCRIPT]: the engine driven headless, as the program drives
// it: set-up mode, then the initialise mode (which reads "Initaem.dat" from
// the working directory when it exists), then the lines of SCRIPT (or of
// standard input) typed into the engine's console one by one. Every console
// line the engine writes goes to standard output. At the end of the input
// STOP is typed. Exit code 0; 1 after a fatal engine error.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "console/console_shell.h"
#include "engine/command/bridge.h"
#include "engine/command/console.h"
#include "engine/command/entry.h"
#include "engine/command/lutable.h"
#include "engine/numeric/numeric.h"

using namespace nuvek;

namespace {

// The help files of the engine are installed with the program: help/ beside
// the executable in the build tree, share/nuvek/help after an install. When
// the user has set no HELP prefix, the driver points it at the first of
// these that holds the main menu's help file.
void defaultHelpPrefix() {
  if (SWITCHSET.PREFIXLEN[PREFIX_HELP - 1] > 0) return;
  char exe[4096];
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return;
  std::string dir(exe, static_cast<size_t>(n));
  dir.resize(dir.rfind('/'));
  for (const std::string& candidate : {dir + "/help", dir + "/../share/nuvek/help"}) {
    struct stat st;
    if (stat((candidate + "/ZyMnIn.hlp").c_str(), &st) != 0) continue;
    if (candidate.size() > sizeof SWITCHSET.PREFIX[0]) return;
    char* prefix = SWITCHSET.PREFIX[PREFIX_HELP - 1];
    std::memset(prefix, ' ', sizeof SWITCHSET.PREFIX[0]);
    std::memcpy(prefix, candidate.data(), candidate.size());
    SWITCHSET.PREFIXLEN[PREFIX_HELP - 1] = static_cast<int>(candidate.size());
    return;
  }
}

}  // namespace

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
  defaultHelpPrefix();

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
