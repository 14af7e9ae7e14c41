// The harness's start of the program: a start whose X display did not
// answer (the program's own exit, EX_TEMPFAIL) is made again, by each road
// that starts the program; a start that fails otherwise is not, and its
// words reach the test. A stand-in plays the program: a script that fails
// its first starts as told, counting them, then makes its "window".
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sysexits.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/gui/window/program.h"
#include "tests/support/transcript.h"

namespace program_test {

const char* const kNoDisplay = "The X display :9 did not answer in time: the program could not start its window.";
const char* const kOtherFailure = "The program could not start: no OpenGL";

struct StandIn {
  const char* name;
  int failing;        // the starts that fail
  int code;           // with this exit code
  const char* words;  // and these words on standard error
  int starts;         // the starts made in all
  int exitCode;       // the run's end
};

const StandIn kStandIns[] = {
    {"starts at once", 0, 0, "", 1, 0},
    {"its display answers at the second start", 1, EX_TEMPFAIL, kNoDisplay, 2, 0},
    {"its display answers at the last start", window_test::kStarts - 1, EX_TEMPFAIL, kNoDisplay,
     window_test::kStarts, 0},
    {"its display never answers", window_test::kStarts + 3, EX_TEMPFAIL, kNoDisplay, window_test::kStarts,
     EX_TEMPFAIL},
    {"it fails for another reason", 1, 1, kOtherFailure, 1, 1},
};

// The stand-in's script, in its own directory; it counts its starts in
// starts.txt of the directory it runs in.
std::string WriteStandIn(const nuvek_test::TempDir& bin, const StandIn& s) {
  const std::string path = bin.path() + "/nuvek";
  bin.write("nuvek", "#!/bin/sh\n"
                     "n=$(( $(cat starts.txt 2> /dev/null || echo 0) + 1 ))\n"
                     "echo $n > starts.txt\n"
                     "if [ $n -le " + std::to_string(s.failing) + " ]; then echo '" + s.words + "' >&2; exit " +
                     std::to_string(s.code) + "; fi\n"
                     "echo '" + std::string(window_test::kWindowMade) + "4.5'\n");
  chmod(path.c_str(), 0755);
  return path;
}

int Starts(const nuvek_test::TempDir& dir) { return std::atoi(dir.read("starts.txt").c_str()); }

void ExpectRun(const StandIn& s, const nuvek_test::TempDir& dir, int exitCode, const std::string& err) {
  EXPECT_EQ(Starts(dir), s.starts) << s.name;
  EXPECT_EQ(exitCode, s.exitCode) << s.name;
  // The last start's words reach the test.
  EXPECT_EQ(err, s.exitCode == 0 ? "" : std::string(s.words) + "\n") << s.name;
}

TEST(ProgramHarness, RunNuvekStartsAgainOnlyAStartWhoseDisplayDidNotAnswer) {
  for (const StandIn& s : kStandIns) {
    nuvek_test::TempDir bin, dir;
    const window_test::Outcome r = window_test::RunNuvek(dir, true, "dummy", "", WriteStandIn(bin, s));
    ExpectRun(s, dir, r.exitCode, r.err);
  }
}

TEST(ProgramHarness, StartNuvekStartsAgainOnlyAStartWhoseDisplayDidNotAnswer) {
  for (const StandIn& s : kStandIns) {
    nuvek_test::TempDir bin, dir;
    const pid_t pid = window_test::StartNuvek(dir, WriteStandIn(bin, s));
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid) << s.name << ": the caller waits for the last start";
    ASSERT_TRUE(WIFEXITED(status)) << s.name;
    ExpectRun(s, dir, WEXITSTATUS(status), dir.read("err.txt"));
  }
}

TEST(ProgramHarness, VisibleNuvekStartsAgainOnlyAStartWhoseDisplayDidNotAnswer) {
  for (const StandIn& s : kStandIns) {
    nuvek_test::TempDir bin, dir;
    window_test::VisibleNuvek program(dir, WriteStandIn(bin, s));
    const window_test::Outcome r = program.Wait();
    ExpectRun(s, dir, r.exitCode, r.err);
  }
}

// The program itself, on an X display with no server behind it: it says so
// and ends with EX_TEMPFAIL before its window, after the harness's last
// start.
TEST(ProgramHarness, TheProgramWhoseDisplayDoesNotAnswerSaysSo) {
  nuvek_test::TempDir dir;
  dir.write("settings.json", window_test::Hidden());
  window_test::Events e;
  e.Type("STOP");
  e.Write(dir.path() + "/events.txt");
  const window_test::Outcome r = window_test::RunNuvek(dir, true, "dummy", "DISPLAY=:65535 ");
  EXPECT_EQ(r.exitCode, EX_TEMPFAIL) << r.err;
  EXPECT_NE(r.err.find("The X display :65535 did not answer in time: the program could not start its window.\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("SRE Error"), std::string::npos) << r.err;
  for (const std::string& line : r.out) EXPECT_EQ(line.find(window_test::kWindowMade), std::string::npos) << line;
}

// NUVEK_CELL_SHARE set for the scope, as CTest sets it for an entry; unset
// when null.
class CellShare {
 public:
  explicit CellShare(const char* value) {
    const char* was = std::getenv("NUVEK_CELL_SHARE");
    had_ = was != nullptr;
    if (had_) was_ = was;
    if (value != nullptr) setenv("NUVEK_CELL_SHARE", value, 1);
    else unsetenv("NUVEK_CELL_SHARE");
  }
  ~CellShare() {
    if (had_) setenv("NUVEK_CELL_SHARE", was_.c_str(), 1);
    else unsetenv("NUVEK_CELL_SHARE");
  }

 private:
  bool had_ = false;
  std::string was_;
};

TEST(ProgramHarness, AShareTakesEveryNthCellAndNoShareNamedTakesThemAll) {
  struct Case {
    const char* share;
    std::vector<std::size_t> taken;  // of cells 0 to 7
  };
  const Case cases[] = {
      {nullptr, {0, 1, 2, 3, 4, 5, 6, 7}}, {"0/1", {0, 1, 2, 3, 4, 5, 6, 7}}, {"1/3", {1, 4, 7}},
      {"0/8", {0}},                        {"3/3", {0, 1, 2, 3, 4, 5, 6, 7}}, {"1/0", {0, 1, 2, 3, 4, 5, 6, 7}},
      {"1/3x", {0, 1, 2, 3, 4, 5, 6, 7}},  {"", {0, 1, 2, 3, 4, 5, 6, 7}},
  };
  for (const Case& c : cases) {
    const CellShare share(c.share);
    std::vector<std::size_t> cells = {0, 1, 2, 3, 4, 5, 6, 7};
    window_test::KeepThisShare(cells);
    EXPECT_EQ(cells, c.taken) << (c.share ? c.share : "(none)");
  }
}

// Shares by cost: every cell in one share only, and no share costs more
// than an even part and one cell; the costliest cell takes a share of its
// own where it costs as much as the rest together.
TEST(ProgramHarness, SharesByCostTakeEveryCellOnceAndCostAboutTheSame) {
  const std::vector<std::vector<std::size_t>> tables = {
      {4330, 2000, 2000, 2000, 150, 100, 80, 16}, {5, 5, 5, 5, 5, 5, 5}, {1}, {}, {3, 0, 0, 7, 2, 9, 1}};
  for (const std::vector<std::size_t>& costs : tables) {
    std::size_t total = 0, most = 0;
    for (std::size_t c : costs) {
      total += c;
      most = std::max(most, c);
    }
    for (std::size_t n : {1u, 2u, 3u, 5u}) {
      std::vector<int> takers(costs.size(), 0);
      for (std::size_t i = 0; i < n; ++i) {
        const CellShare share((std::to_string(i) + "/" + std::to_string(n)).c_str());
        const std::vector<bool> mine = window_test::ThisShareByCost(costs);
        ASSERT_EQ(mine.size(), costs.size());
        std::size_t cost = 0;
        for (std::size_t k = 0; k < costs.size(); ++k) {
          takers[k] += mine[k] ? 1 : 0;
          cost += mine[k] ? costs[k] : 0;
        }
        EXPECT_LE(cost, total / n + most) << "share " << i << " of " << n;
      }
      for (std::size_t k = 0; k < costs.size(); ++k) EXPECT_EQ(takers[k], 1) << "cell " << k << ", " << n << " shares";
    }
  }
  const CellShare first("0/2");
  EXPECT_EQ(window_test::ThisShareByCost({4330, 2000, 2000, 150}), (std::vector<bool>{true, false, false, false}));
}

}  // namespace program_test
