// Test helpers: transcripts through nuvek_console and the in-process fixture.
#include "tests/support/transcript.h"

#include <algorithm>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/command/lineio.h"
#include "engine/command/units.h"
#include "tests/support/console_shell.h"

using namespace nuvek;

namespace fs = std::filesystem;

namespace nuvek_test {

TempDir::TempDir() {
  std::string templ = (fs::temp_directory_path() / "nuvek-test-XXXXXX").string();
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (mkdtemp(buf.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = buf.data();
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& content) const {
  std::ofstream(path_ + "/" + name, std::ios::binary) << content;
}

std::string TempDir::read(const std::string& name) const {
  std::ifstream in(path_ + "/" + name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool TempDir::exists(const std::string& name) const { return fs::exists(path_ + "/" + name); }

std::string firstDifference(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  const std::size_t n = std::min(got.size(), want.size());
  for (std::size_t i = 0; i < n; ++i)
    if (got[i] != want[i]) return "line " + std::to_string(i) + ": got [" + got[i] + "] want [" + want[i] + "]";
  if (got.size() == want.size()) return "";
  return "got " + std::to_string(got.size()) + " lines, want " + std::to_string(want.size());
}

std::vector<std::string> splitLines(const std::string& s) {
  std::vector<std::string> lines;
  std::string cur;
  for (char c : s) {
    if (c == '\n') {
      lines.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) lines.push_back(cur);
  return lines;
}

Transcript runConsole(const std::vector<std::string>& script, const TempDir* dir) {
  TempDir own;
  const TempDir& d = dir != nullptr ? *dir : own;
  std::string text;
  for (const auto& l : script) text += l + "\n";
  d.write(".script", text);
  const std::string cmd = "cd '" + d.path() + "' && '" NUVEK_CONSOLE_PATH "' .script > .stdout 2> .stderr";
  const int status = std::system(cmd.c_str());
  Transcript t;
  t.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  t.out = splitLines(d.read(".stdout"));
  t.err = d.read(".stderr");
  return t;
}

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

void setLine(const std::string& text) {
  std::memset(CMDLINE, ' ', CMDLEN);
  std::memcpy(CMDLINE, text.data(), std::min<size_t>(text.size(), CMDLEN));
  PRTOKEN();
}

std::vector<std::string> helpLines(const std::string& name) {
  std::ifstream in(std::string(NUVEK_SOURCE_DIR) + "/help/" + name);
  std::vector<std::string> out;
  std::string line;
  while (std::getline(in, line)) {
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

}  // namespace nuvek_test
