// A model entered and solved through the headless console, as a user types
// it: the solve listing follows the SOLV line with its exact texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/solver/solver_fixture.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace {

using solver_test::Lines;

Lines after(const Lines& out, const std::string& line) {
  const auto at = std::find(out.begin(), out.end(), line);
  return at == out.end() ? Lines{} : solver_test::withoutProgress(Lines(at, out.end()));
}

TEST(SolveTranscript, AHeadWellModelSolvesAndASecondSolveSkipsTheReferenceSolve) {
  const nuvek_test::Transcript t = nuvek_test::runConsole({"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE",
                                                           "1000 0 20", "RETU", "WELL", "HEAD", "0 0 15 0.1",
                                                           "RETU", "SOLV", "SOLV"});
  ASSERT_EQ(t.exitCode, 0) << t.err;
  // The bell rung after a solve reaches the console as a BEL before the
  // next line.
  const std::string main = "\a\\\\\\ Main Menu; Layer=   1 Level=0  Type <COMMAND> for Command Summary///";
  const Lines header = {"WELLS,LINE-SINKS,ARELS     1     0     0", "DROOTS,DOUBLETS,CURELS         0     0     0",
                        "VARELS,REFERENCE               0     1"};
  Lines expected = {"SOLV", "SOLVING    1 EQUATIONS", "ITERATION    1"};
  expected.insert(expected.end(), header.begin(), header.end());
  expected.insert(expected.end(), {"SOLVING      2 EQUATIONS", main, "SOLV", "ITERATION    2"});
  expected.insert(expected.end(), header.begin(), header.end());
  expected.insert(expected.end(), {"SOLVING      2 EQUATIONS", main, "STOP"});
  EXPECT_EQ(after(t.out, "SOLV"), expected);
}

}  // namespace
