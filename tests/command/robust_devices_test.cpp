// Output files that are no plain files, and writes that do not reach the
// disk, through the headless console: a device, a FIFO or a link named as a
// grid, solution, output or log file is written in place (never deleted and
// made anew as a plain file), however its name is spelled; a file that could
// not be written whole is named in a message, and nothing says it was
// written.
//
// Device nodes are made in the test's own directory (as root, which CI is),
// so that no device of the system is ever at stake; a FIFO and a link serve
// everywhere.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/command/menu_lines.h"

namespace robust_devices_test {

using menu_test::field;
using nuvek_test::count;
using nuvek_test::Lines;
using nuvek_test::runConsole;
using nuvek_test::TempDir;
using nuvek_test::operator+;

const Lines kModel = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "1000 0 20", "RETU",
                      "WIND -100 -100 100 100", "GRID 5"};

// The ways a script writes a named file; "Y" answers the question whether an
// existing file is to be replaced.
Lines gridWrite(const std::string& name) { return {"GRID", "WRIT", name, "Y", "RETU"}; }
Lines solutionSave(const std::string& name) { return {"SAVE", "S", name, "Y", "R"}; }
Lines layoutSave(const std::string& name) { return {"SAVE", "L", name, "Y", "R"}; }
Lines outputFile(const std::string& name) { return {"SWIT", "OVER ON", "OUTP " + name, "RETU", "TIME 3"}; }
Lines logFile(const std::string& name) { return {"SWIT", "LOG ON " + name, "Y", "RETU", "TIME 3"}; }

struct Writer {
  const char* what;
  Lines (*lines)(const std::string&);
};
const Writer kWriters[] = {{"GRID WRIT", gridWrite},     {"SAVE S", solutionSave}, {"SAVE L", layoutSave},
                           {"SWITCH OUTPUT", outputFile}, {"LOG ON", logFile}};

mode_t typeOf(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// The same path spelled with a doubled separator and a "." component.
std::string oddSpelling(const std::string& dir, const std::string& name) { return "/." + dir + "//./" + name; }

TEST(RobustDevices, ADeviceOrFifoNamedAsOutputIsWrittenInPlace) {
  struct Node {
    const char* name;
    mode_t type;
    dev_t device;
  };
  std::vector<Node> nodes = {{"pipe", S_IFIFO, 0}};
  // The null device, made in the test's directory: only root may.
  if (geteuid() == 0) nodes.push_back({"null", S_IFCHR, makedev(1, 3)});
  for (const Writer& w : kWriters) {
    for (const Node& n : nodes) {
      SCOPED_TRACE(std::string(w.what) + " to " + n.name);
      TempDir work;
      const std::string path = work.path() + "/" + n.name;
      ASSERT_EQ(mknod(path.c_str(), n.type | 0666, n.device), 0);
      // A FIFO that nobody reads holds what is written (far less than its
      // buffer here); the program keeps it open for reading too.
      const auto t = runConsole(kModel + w.lines(oddSpelling(work.path(), n.name)), &work);
      EXPECT_EQ(t.exitCode, 0) << t.err;
      EXPECT_EQ(typeOf(path), n.type);
      EXPECT_EQ(t.out.back(), "STOP");
    }
  }
}

TEST(RobustDevices, ALinkNamedAsOutputStaysALinkAndItsFileIsReplacedWhole) {
  for (const Writer& w : {kWriters[3], kWriters[4]}) {
    SCOPED_TRACE(w.what);
    TempDir work;
    // An old content far longer than the new one: none of it may remain.
    work.write("target.txt", std::string(20000, 'x') + "\n");
    ASSERT_EQ(symlink("target.txt", (work.path() + "/link").c_str()), 0);
    const auto t = runConsole(kModel + w.lines("link"), &work);
    EXPECT_EQ(t.exitCode, 0) << t.err;
    EXPECT_EQ(typeOf(work.path() + "/link"), static_cast<mode_t>(S_IFLNK));
    const std::string text = work.read("target.txt");
    EXPECT_EQ(text.find('x'), std::string::npos);
    EXPECT_NE(text.find("CURRENT TIME IS"), std::string::npos);
  }
}

// A full disk: the full device, made in the test's directory as root, else
// the system's (which no user but root could remove).
std::string fullDevice(const TempDir& work) {
  if (geteuid() != 0) return "/dev/full";
  const std::string path = work.path() + "/full";
  return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0 ? path : "";
}

TEST(RobustDevices, AFileThatCouldNotBeWrittenIsNamedOnceAndNotCalledWritten) {
  struct Case {
    Writer writer;
    std::vector<std::string> before;  // also reported before the name
    std::string success;              // never written
  };
  const Case cases[] = {
      {kWriters[0], {}, ""},
      {kWriters[1], {"+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++"}, "SOLUTION FILE HAS BEEN WRITTEN"},
      {kWriters[2], {"+++I/O ERROR OCCURRED, PLEASE TRY AGAIN+++"}, "LAYOUT HAS BEEN WRITTEN TO FILE"},
      {kWriters[3], {}, ""},
      {kWriters[4], {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.writer.what);
    TempDir work;
    const std::string full = fullDevice(work);
    ASSERT_FALSE(full.empty());
    const auto t = runConsole(kModel + c.writer.lines(full) + Lines{"TIME 4"}, &work);
    EXPECT_EQ(t.exitCode, 0) << t.err;
    // Named once, though every later line of a stream or log fails again.
    EXPECT_EQ(count(t.out, "+++ERROR IN WRITING FILE: " + field(full, 45) + "+++"), 1);
    for (const std::string& line : c.before) EXPECT_EQ(count(t.out, line), 1) << line;
    if (!c.success.empty()) {
      EXPECT_EQ(count(t.out, c.success), 0);
    }
    if (geteuid() == 0) {
      EXPECT_EQ(typeOf(full), static_cast<mode_t>(S_IFCHR));
    }
  }
}

}  // namespace robust_devices_test
