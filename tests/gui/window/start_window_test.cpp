// The program's start under environments the test controls: it ends on the
// BLAS core that the processor calls for, started at most twice, and never
// on another core than the one the user set; and started away from its own
// folder it finds its help files, as the README's command starts it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/gui/window/events.h"
#include "tests/gui/window/program.h"
#include "tests/support/blas_core.h"
#include "tests/support/transcript.h"

namespace start_window_test {

TEST(ProgramStart, EndsOnTheRightBlasCore) {
  for (const nuvek_test::BlasRun& run : nuvek_test::blasRuns()) {
    nuvek_test::TempDir dir;
    dir.write("settings.json", window_test::Hidden());
    window_test::Events e;
    e.Idle(5).Type("STOP");
    e.Write(dir.path() + "/events.txt");
    const window_test::Outcome r = window_test::RunNuvek(dir, true, "dummy", nuvek_test::blasEnvironment(run));
    EXPECT_EQ(r.exitCode, 0) << run.name << ": " << r.err;
    EXPECT_TRUE(nuvek_test::endsOnTheRightCore(run, r.err)) << r.err;
    // The events were played once: the engine read STOP once.
    EXPECT_EQ(nuvek_test::count(r.out, "STOP"), 1) << run.name;
  }
}

// Started in a folder of its own (not beside the program, which keeps its
// help files in help/), HELP shows the main menu's help file.
TEST(ProgramStart, HelpAnswersWhereverTheProgramStarts) {
  nuvek_test::TempDir dir;
  dir.write("settings.json", window_test::Hidden());
  window_test::Events e;
  e.Idle(5).Type("HELP").Type("STOP");
  e.Write(dir.path() + "/events.txt");
  const window_test::Outcome r = window_test::RunNuvek(dir);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::ifstream help(std::string(NUVEK_SOURCE_DIR) + "/help/ZyMnIn.hlp");
  std::string first;
  ASSERT_TRUE(std::getline(help, first));
  EXPECT_EQ(nuvek_test::count(r.out, first), 1);
  for (const std::string& line : r.out) EXPECT_EQ(line.find("NOT ON LINE"), std::string::npos) << line;
}

}  // namespace start_window_test
