// The program run as a careless or hostile user would run it, through the
// headless console in a fresh directory: files without line ends, a
// directory it cannot write to, a command file that reads itself, a fatal
// stop, appending to and replacing files beside other files of the user's,
// and questions left open at the end of the input. Every run must end, with
// exit code 0 (1 after the fatal stop), and leave the user's files as they
// were.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/command/units.h"
#include "tests/command/menu_lines.h"

using namespace nuvek;

namespace {

using namespace menu_test;
using nuvek_test::TempDir;

struct ConsoleRun {
  Lines out;
  std::string err;
  int exitCode = -1;
};

using nuvek_test::splitLines;

// Runs nuvek_console on the script in the directory work. The script and the
// output are kept in a directory of their own, so that the work directory
// holds only what the program leaves there. A run that does not end within
// a minute is stopped (exit code 124). With asUser the program runs as that
// command's user (for example a setpriv call).
ConsoleRun console(const TempDir& work, const Lines& script, const std::string& asUser = "") {
  TempDir io;
  std::string text;
  for (const auto& l : script) text += l + "\n";
  io.write("script", text);
  std::filesystem::permissions(io.path(), std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::add);
  const std::string cmd = "cd '" + work.path() + "' && timeout 60 " + asUser + " '" NUVEK_CONSOLE_PATH "' '" +
                          io.path() + "/script' > '" + io.path() + "/out' 2> '" + io.path() + "/err'";
  const int status = std::system(cmd.c_str());
  ConsoleRun r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = splitLines(io.read("out"));
  r.err = io.read("err");
  return r;
}

std::set<std::string> filesIn(const TempDir& d) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(d.path())) names.insert(e.path().filename().string());
  return names;
}

using nuvek_test::count;

// The line after the first one equal to line, or "" when there is none.
std::string after(const Lines& out, const std::string& line) {
  const auto at = std::find(out.begin(), out.end(), line);
  return at == out.end() || at + 1 == out.end() ? std::string() : *(at + 1);
}

const std::string LONGLINE =
    "+++LINE OF MORE THAN " + std::to_string(LU_MAXRECORD) + " CHARACTERS; REST OF THE FILE NOT READ+++";
const std::string EXHAUSTED = "[Error] console input exhausted";

std::string timeLine(const std::string& value) { return "CURRENT TIME IS    " + value + "      UNITS"; }

// --- Files without line ends ---------------------------------------------

TEST(RobustTranscript, AFileWithoutLineEndsIsNotReadForEver) {
  TempDir work;
  // A sparse file of 2.2 GB without a line end costs no disk space.
  const std::string big = work.path() + "/big.dat";
  work.write("big.dat", "");
  ASSERT_EQ(truncate(big.c_str(), 2200LL << 20), 0);
  for (const std::string& name : {std::string("/dev/zero"), std::string("big.dat")}) {
    SCOPED_TRACE(name);
    const ConsoleRun r = console(work, {"FILE " + name, "TIME 2"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(after(r.out, "FILE " + name), LONGLINE);
    EXPECT_EQ(count(r.out, timeLine("2.0000")), 1);
    EXPECT_EQ(r.out.back(), "STOP");
  }
  // As a command file: refused, and input returns to the console.
  const ConsoleRun r = console(work, {"SWIT big.dat", "TIME 3"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(after(r.out, "SWIT big.dat"), LONGLINE);
  EXPECT_EQ(count(r.out, timeLine("3.0000")), 1);
  EXPECT_EQ(std::filesystem::file_size(big), 2200ULL << 20);
}

TEST(RobustTranscript, FileShowsAHugeOrEndlessFileUpToABound) {
  TempDir work;
  const std::string tooMany = "+++FILE HAS MORE THAN 100000 LINES; THE REST IS NOT SHOWN+++";
  std::string lines;
  for (int i = 0; i < 100000; ++i) lines += "line\n";
  work.write("just.txt", lines);
  work.write("over.txt", lines + "one more\n");
  struct Case {
    std::string name;
    int shown;  // lines shown, -1: not counted
    bool refused;
  };
  for (const Case& c : {Case{"just.txt", 100000, false}, Case{"over.txt", 100000, true},
                        Case{"/dev/urandom", -1, true}}) {
    SCOPED_TRACE(c.name);
    const ConsoleRun r = console(work, {"FILE " + c.name, "TIME 2"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    if (c.shown >= 0) {
      EXPECT_EQ(count(r.out, "line"), c.shown);
    }
    EXPECT_EQ(count(r.out, tooMany), c.refused ? 1 : 0);
    EXPECT_EQ(count(r.out, timeLine("2.0000")), 1);
  }
}

// --- A working directory that takes no files ------------------------------

TEST(RobustTranscript, ADirectoryWithoutWritePermissionRunsWithoutConsoleFiles) {
  TempDir work;
  std::string asUser;
  if (geteuid() == 0) {
    // Root writes anywhere: run as nobody in a directory only root may write.
    if (std::system("command -v setpriv > /dev/null 2>&1") != 0) GTEST_SKIP() << "setpriv is not available";
    asUser = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    // The program must be reachable for that user (a build under /root is not).
    if (std::system((asUser + " test -x '" NUVEK_CONSOLE_PATH "'").c_str()) != 0) {
      GTEST_SKIP() << "the user nobody cannot run " NUVEK_CONSOLE_PATH;
    }
    std::filesystem::permissions(work.path(), std::filesystem::perms::owner_all |
                                                  std::filesystem::perms::group_read |
                                                  std::filesystem::perms::group_exec |
                                                  std::filesystem::perms::others_read |
                                                  std::filesystem::perms::others_exec);
  } else {
    std::filesystem::permissions(work.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  }
  const ConsoleRun r = console(work, {"TIME 2", "SWIT", "LOG ON", "RETU", "TIME 3"}, asUser);
  std::filesystem::permissions(work.path(), std::filesystem::perms::owner_all);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  ASSERT_FALSE(r.out.empty());
  EXPECT_EQ(r.out.front(), "+++CONSOLE FILES CANNOT BE CREATED HERE; GOING ON WITHOUT THEM+++");
  EXPECT_EQ(count(r.out, timeLine("2.0000")), 1);
  // The log cannot be made either: reported, and the program goes on.
  EXPECT_EQ(count(r.out, "+++ERROR OCCURRED IN DELETING FILE; POSSIBLE ERROR IN PATH+++"), 1);
  EXPECT_EQ(count(r.out, timeLine("3.0000")), 1);
  EXPECT_EQ(r.out.back(), "STOP");
  EXPECT_TRUE(filesIn(work).empty());
}

// --- Command files that read themselves -----------------------------------

TEST(RobustTranscript, ACommandFileIsNotConnectedAgainWhileItIsRead) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    Lines script;
    std::string refused;  // the name in the refusal
  };
  const Case cases[] = {
      {"short form in the file itself", {{"self.in", "SWIT self.in\n"}}, {"SWIT self.in", "TIME 4"}, "self.in"},
      {"INPUT in the file itself", {{"self.in", "SWIT\nINPU self.in\nRETU\n"}}, {"SWIT self.in", "TIME 4"}, "self.in"},
      {"a called file replacing itself",
       {{"sub.in", "SWIT\nINPU sub.in\nRETU\n"}},
       {"SWIT", "CALL sub.in", "TIME 4"},
       "sub.in"},
      {"a called file replacing its caller",
       {{"main.in", "SWIT\nCALL sub.in\n"}, {"sub.in", "SWIT\nINPU main.in\nRETU\n"}},
       {"SWIT main.in", "TIME 4"},
       "main.in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir work;
    for (const auto& [name, content] : c.files) work.write(name, content);
    const ConsoleRun r = console(work, c.script);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(count(r.out, "+++FILE IS ALREADY INPUT: " + field(c.refused, 45) + "+++"), 1);
    EXPECT_EQ(count(r.out, timeLine("4.0000")), 1);
    EXPECT_EQ(r.out.back(), "STOP");
    for (const auto& [name, content] : c.files) EXPECT_EQ(work.read(name), content) << name;
  }
}

// --- The fatal road -------------------------------------------------------

TEST(RobustTranscript, AFatalStopLeavesNoConsoleFiles) {
  struct Case {
    const char* what;
    Lines script;
  };
  const Case cases[] = {
      {"at the console", {"DUMP"}},
      // A command file that ends puts the console on its own unit, with a
      // placeholder file of its own.
      {"after a command file", {"SWIT a.in", "DUMP"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir work;
    work.write("a.in", "TIME 1\n");
    const ConsoleRun r = console(work, c.script);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "DUMP: ENGINE STOPPED ON REQUEST\n");
    EXPECT_EQ(filesIn(work), std::set<std::string>{"a.in"});
  }
}

// --- Appending and replacing beside the user's files ----------------------

TEST(RobustTranscript, AppendKeepsTheUsersFilesByteForByte) {
  TempDir work;
  // A line of 200 characters, blanks, a tab, a carriage return, and a last
  // line without its line end; and a file of the user's that bears the name
  // of the old scratch file.
  const std::string old = std::string(200, 'q') + "\n  indented \t tab  \r\nlast line without end";
  const std::string scratch = "the user's own data\nSLTEMP.DAT\n";
  work.write("out.txt", old);
  work.write("SLTEMP.DAT", scratch);
  const ConsoleRun r = console(work, {"SWIT", "OUTP ECHO APPEND out.txt", "RETU", "TIME 2"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(work.read("out.txt"), old + "\n" + timeLine("2.0000") + "\n");
  EXPECT_EQ(work.read("SLTEMP.DAT"), scratch);
  EXPECT_EQ(filesIn(work), (std::set<std::string>{"out.txt", "SLTEMP.DAT"}));
}

TEST(RobustTranscript, FilesWrittenAreTheExactNameGiven) {
  struct Case {
    const char* what;
    std::string other;  // the user's file, another name in letter case
    Lines script;
    std::string written;
  };
  const Case cases[] = {
      {"LOG ON", "LOG.TXT", {"SWIT", "LOG ON", "RETU", "TIME 2"}, "log.txt"},
      {"OUTPUT with overwriting on", "RESULTS.TXT", {"SWIT", "OVER ON", "OUTP results.txt", "RETU", "TIME 2"},
       "results.txt"},
      {"OUTPUT with overwriting off", "RESULTS.TXT", {"SWIT", "OUTP results.txt", "RETU", "TIME 2"}, "results.txt"},
      {"a log named in the command", "Run.Log", {"SWIT", "LOG ON run.log", "RETU", "TIME 2"}, "run.log"},
      {"an echo appended to", "OUT.TXT", {"SWIT", "OUTP ECHO APPEND out.txt", "RETU", "TIME 2"}, "out.txt"},
  };
  const std::string users = "the user's file\nstays as it is\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir work;
    work.write(c.other, users);
    const ConsoleRun r = console(work, c.script);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(work.read(c.other), users);
    EXPECT_EQ(count(r.out, "FILE ALREADY EXISTS; DELETE ? PLEASE ANSWER YES OR NO"), 0);
    ASSERT_TRUE(work.exists(c.written));
    EXPECT_NE(work.read(c.written).find(timeLine("2.0000")), std::string::npos);
    EXPECT_EQ(filesIn(work), (std::set<std::string>{c.other, c.written}));
  }
}

// --- Questions open at the end of the input -------------------------------

TEST(RobustTranscript, AQuestionOpenAtTheEndOfTheInputEndsTheProgram) {
  const Lines model = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "1000 0 20", "RETU"};
  struct Case {
    const char* what;
    Lines script;
    std::string question;
  };
  const std::string yesNo = "ARE YOU SURE? PLEASE ANSWER YES OR NO";
  const Case cases[] = {
      {"main menu RESE", {"RESE"}, yesNo},
      {"WELL RESE", {"WELL", "RESE"}, yesNo},
      {"AQUIFER RESE", {"AQUI", "RESE"}, yesNo},
      {"GIVEN RESE", {"GIVE", "RESE"}, yesNo},
      {"POLYGON RESE", {"POLY", "RESE"}, yesNo},
      {"main menu LAYE beyond the layers", {"LAYE 3"}, yesNo},
      {"CHECK WELL LAYE beyond the layers", {"CHEC", "WELL", "LAYE 3"}, yesNo},
      {"TSOL accuracy", {"NSTE 200", "TSOL"}, "ITERATION ACCURACY: TYPE 0 FOR DEFAULT OF .05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir work;
    Lines script = model;
    script.insert(script.end(), c.script.begin(), c.script.end());
    ConsoleRun r = console(work, script);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(count(r.out, c.question), 1);
    EXPECT_EQ(count(r.out, EXHAUSTED), 0);
    EXPECT_EQ(count(r.out, "STOP"), 1);
    // The solve run that was left rings the bell as it ends.
    if (!r.out.empty() && r.out.back() == "\a") r.out.pop_back();
    EXPECT_EQ(r.out.back(), "STOP");
  }
  // STOP typed at the question leaves it in the same way; the lines after
  // it are not read.
  TempDir work;
  const ConsoleRun r = console(work, {"WELL", "RESE", "STOP", "TIME 5"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(count(r.out, timeLine("5.0000")), 0);
}

}  // namespace
