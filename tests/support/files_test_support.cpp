// Test helpers that need no engine shell: temporary directories, lines of a
// text, and transcripts through nuvek_console.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "tests/support/transcript.h"

namespace fs = std::filesystem;

namespace nuvek_test {

namespace {

// A death test's child (threadsafe style) runs the test again from its start
// and ends without destructors, so a directory of its own would stay behind.
// It makes its directories inside the newest one of the parent process,
// named in this variable, which the parent removes with its own.
constexpr const char* kParentDir = "NUVEK_TEST_PARENT_DIR";

bool inDeathTestChild() { return !GTEST_FLAG_GET(internal_run_death_test).empty(); }

fs::path baseDirectory() {
  const char* parent = std::getenv(kParentDir);
  std::error_code ec;
  if (inDeathTestChild() && parent != nullptr && fs::is_directory(parent, ec)) return parent;
  return fs::temp_directory_path();
}

}  // namespace

TempDir::TempDir() {
  std::string templ = (baseDirectory() / "nuvek-test-XXXXXX").string();
  std::vector<char> buf(templ.begin(), templ.end());
  buf.push_back('\0');
  if (mkdtemp(buf.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = buf.data();
  if (inDeathTestChild()) return;
  const char* previous = std::getenv(kParentDir);
  hadParent_ = previous != nullptr;
  if (hadParent_) parentBefore_ = previous;
  setenv(kParentDir, path_.c_str(), 1);
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
  if (inDeathTestChild()) return;
  if (hadParent_)
    setenv(kParentDir, parentBefore_.c_str(), 1);
  else
    unsetenv(kParentDir);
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

std::vector<double> numbersOf(const std::string& line) {
  std::istringstream in(line);
  std::vector<double> numbers;
  std::string word;
  while (in >> word) {
    char* end = nullptr;
    const double v = std::strtod(word.c_str(), &end);
    if (end != word.c_str() && *end == '\0') numbers.push_back(v);
  }
  return numbers;
}

namespace {

// A name of the running test that a folder can carry, counted on from one
// session to the next of the same test.
std::string sessionName() {
  static std::string lastTest;
  static int count = 0;
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "outside-a-test";
  std::replace(name.begin(), name.end(), '/', '_');
  count = name == lastTest ? count + 1 : 1;
  lastTest = name;
  return name + "." + std::to_string(count);
}

}  // namespace

// Written into a folder of its own first and then renamed, so that a run of
// the same test in another process (the shuffled pass) never leaves half a
// session.
void keepTypedSession(const std::vector<std::string>& script, const std::string& dir) {
  const char* root = std::getenv(kTypedSessionsVariable);
  if (root == nullptr || *root == '\0' || inDeathTestChild()) return;
  std::error_code ec;
  const fs::path target = fs::path(root) / sessionName();
  const fs::path part = target.string() + ".part" + std::to_string(getpid());
  fs::remove_all(part, ec);
  fs::create_directories(part, ec);
  for (const fs::directory_entry& e : fs::directory_iterator(dir, ec)) {
    // The engine's console placeholders are made afresh by every run.
    const std::string name = e.path().filename().string();
    if (name.empty() || name[0] == '.' || name.rfind("CONtmp", 0) == 0) continue;
    fs::copy(e.path(), part / name, fs::copy_options::recursive, ec);
  }
  std::ofstream lines(part / "lines.in", std::ios::binary);
  for (const std::string& l : script) lines << l << '\n';
  lines.close();
  fs::remove_all(target, ec);
  fs::rename(part, target, ec);
  if (ec) fs::remove_all(part, ec);
}

Transcript runConsole(const std::vector<std::string>& script, const TempDir* dir) {
  TempDir own;
  const TempDir& d = dir != nullptr ? *dir : own;
  keepTypedSession(script, d.path());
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

}  // namespace nuvek_test
