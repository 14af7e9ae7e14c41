// Test helpers: the in-process fixture with the console-only shell.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "console/console_shell.h"
#include "engine/command/entry.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/units.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace fs = std::filesystem;

namespace nuvek_test {

// Drives command routines in the test's own process: lines are typed into the console shell, a
// routine runs on them, and what it printed is taken back as lines. The fixture moves into its
// temporary directory with a reset shell, and afterwards closes the units before it returns to the
// old directory. Fixture and free helpers share the one shell, so a run first drains output left
// from before.
void EngineTest::SetUp() {
  char buf[4096];
  oldCwd_ = getcwd(buf, sizeof buf) != nullptr ? buf : ".";
  ASSERT_EQ(chdir(dir_.path().c_str()), 0);
  console_shell::reset();
  console_shell::setUp();
  lu::connectStreams();
}

void EngineTest::TearDown() {
  // The files go with the temporary directory.
  lu::closeAll();
  console_shell::reset();
  ASSERT_EQ(chdir(oldCwd_.c_str()), 0);
}

void EngineTest::type(const std::vector<std::string>& lines) {
  for (const auto& l : lines) console_shell::typeLine(l);
}

std::vector<std::string> EngineTest::output() { return console_shell::takeLines(); }

Lines EngineTest::runMain(const Lines& lines) {
  // An exit request from an earlier run stays set in the shell, so the shell and the units are set
  // up anew first.
  if (console_shell::state().exitRequested) freshConsole();
  console_shell::takeLines();
  keepTypedSession(lines, dir_.path());
  type(lines);
  int mode = 0;
  GUENTRY(mode);
  return console_shell::takeLines();
}

Lines runCommand(const std::function<void()>& routine, const Lines& lines) {
  if (console_shell::state().exitRequested) freshConsole();
  console_shell::takeLines();
  for (const auto& l : lines) console_shell::typeLine(l);
  // RETU is added here, so callers pass only the lines before it.
  console_shell::typeLine("RETU");
  routine();
  return console_shell::takeLines();
}

void setLine(const std::string& text) {
  // Shorter text keeps trailing blanks up to CMDLEN, longer text is cut there, and no terminator
  // is written.
  std::memset(CMDLINE, ' ', CMDLEN);
  std::memcpy(CMDLINE, text.data(), std::min<size_t>(text.size(), CMDLEN));
  PRTOKEN();
}

std::vector<std::string> helpLines(const std::string& name) {
  std::ifstream in(std::string(NUVEK_SOURCE_DIR) + "/help/" + name);
  std::vector<std::string> out;
  std::string line;
  while (std::getline(in, line)) {
    // The cut to 78 columns comes before the trim, so blanks it exposes at the end go too.
    line = line.substr(0, 78);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out.push_back(line.empty() ? " " : line);
  }
  return out;
}

void freshConsole() {
  console_shell::reset();
  int units[17] = {LU_CONSOLE_IN, LU_CONSOLE_OUT, LU_CONSOLE_OUT, LU_CONSOLE_OUT, -1, -1, -1, -1, -1,
                   -1,            -1,             -1,             -1,             -1, -1, -1, -1};
  SETLU(units);
}

std::string mainMenu(int layer) {
  return "\\\\\\ Main Menu; Layer=" + fmt::iw(layer, 4) + " Level=0  Type <COMMAND> for Command Summary///";
}

}  // namespace nuvek_test
