// Test helpers: running nuvek_console on a script in a fresh directory, and a
// fixture for tests that drive the engine in-process.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/command/cmdfile.h"
#include "engine/command/lutable.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"

using namespace nuvek;

namespace nuvek_test {

// A fresh temporary directory, removed with its files when it goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  void write(const std::string& name, const std::string& content) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::string path_;
  // The newest directory before this one, named again when this one goes.
  bool hadParent_ = false;
  std::string parentBefore_;
};

// The lines of a text (a last line without its line end counts).
std::vector<std::string> splitLines(const std::string& s);

// The words of a line that read whole as numbers, in their order.
std::vector<double> numbersOf(const std::string& line);

// Console lines: a script, a transcript.
using Lines = std::vector<std::string>;

// A script followed by more lines (brought in with a using declaration).
inline Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Whether a transcript holds the line, and how often.
inline bool contains(const std::vector<std::string>& out, const std::string& line) {
  return std::find(out.begin(), out.end(), line) != out.end();
}
inline int count(const std::vector<std::string>& out, const std::string& line) {
  return static_cast<int>(std::count(out.begin(), out.end(), line));
}

// Pi, for the closed forms that the tests compare with.
constexpr double kPi = 3.14159265358979323846;

// The main menu's banner line at the layer.
std::string mainMenu(int layer);

// Where a transcript departs from the expected one: the first line that
// differs (or the lengths); empty when both are equal.
std::string firstDifference(const std::vector<std::string>& got, const std::vector<std::string>& want);

struct Transcript {
  std::vector<std::string> out;  // standard output, one entry per line
  std::string err;               // standard error
  int exitCode = -1;
};

// Runs nuvek_console with the script lines in the directory (a fresh one
// when dir is null).
Transcript runConsole(const std::vector<std::string>& script, const TempDir* dir = nullptr);

// The sessions the engine's tests type are kept for the test that types
// them into the program's window (tests/gui/window/typed_sessions_test):
// when the variable NUVEK_TYPED_SESSIONS names a folder, each script that
// reaches the engine's main menu (runConsole, EngineTest::runMain) is
// written there, in a folder named after the test, as "lines.in" beside a
// copy of the files of the directory it runs in.
constexpr const char* kTypedSessionsVariable = "NUVEK_TYPED_SESSIONS";
void keepTypedSession(const std::vector<std::string>& script, const std::string& dir);

// The transcript's lines from the first one equal to first to its end.
inline Lines fromLine(const Transcript& t, const std::string& first) {
  return Lines(std::find(t.out.begin(), t.out.end(), first), t.out.end());
}

// Types the lines and RETU, runs a command routine on them and returns the
// console lines it wrote, the echo of the typed lines included (on a fresh
// console when an earlier STOP closed it).
Lines runCommand(const std::function<void()>& routine, const Lines& lines);

// In-process engine tests: works in a fresh temporary directory and starts
// from a fresh console shell with the four streams on the console. The
// engine's tables are back at their start values before every test
// (start_state.h); the units the test opened are closed afterwards.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Queues console lines for the engine to read.
  void type(const std::vector<std::string>& lines);
  // Console lines written since the last call.
  std::vector<std::string> output();
  // Runs the main loop over the typed lines (the console types STOP at
  // their end) and returns the console lines it wrote; a console that an
  // earlier STOP closed is started afresh first.
  Lines runMain(const Lines& lines);
  TempDir dir_;

 private:
  std::string oldCwd_;
};

// Builds an expected transcript from single lines and blocks of lines.
struct Expect {
  std::vector<std::string> lines;
  Expect& operator<<(const std::string& l) {
    lines.push_back(l);
    return *this;
  }
  Expect& operator<<(const std::vector<std::string>& l) {
    lines.insert(lines.end(), l.begin(), l.end());
    return *this;
  }
};

// Puts a text into CMDLINE (blank-filled) and tokenizes it.
void setLine(const std::string& text);

// A help file of the project's help/ as the console shows it: at most 78
// characters a line, trailing blanks dropped, an empty line as one blank.
std::vector<std::string> helpLines(const std::string& name);

// A fresh console shell with the four streams on the console again (after a
// STOP has closed the console's units, or to drop what a run left queued).
void freshConsole();

}  // namespace nuvek_test
