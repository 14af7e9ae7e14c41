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

namespace {

const std::string kOutOfDate = "WARNING:  THE SOLUTION IS OUT OF DATE; THESE RESULTS USE THE LAST STRENGTHS";

// The lines from the first line equal to `from` up to the next line equal
// to `to` (both excluded), without the bell a grid or a solve rings before
// the next line.
Lines between(const Lines& out, const std::string& from, const std::string& to) {
  auto a = std::find(out.begin(), out.end(), from);
  if (a == out.end()) return {};
  ++a;
  Lines r(a, std::find(a, out.end(), to));
  for (std::string& l : r)
    if (!l.empty() && l[0] == '\a') l.erase(0, 1);
  return r;
}

// A head well put at the reference point makes the system singular: the
// solve fails and keeps the strengths of the solve before. Every command
// that then prints or writes results says that they are out of date (each
// answer of a CHECK, GRID, SAVE), until a solve succeeds.
TEST(SolveTranscript, ResultsOfAFailedSolveCarryTheWarningUntilASolveSucceeds) {
  nuvek_test::TempDir dir;
  const nuvek_test::Transcript t = nuvek_test::runConsole(
      {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "1000 0 20", "RETU", "WELL", "GIVE", "0 0 100",
       "RETU", "SOLV", "CHEC", "HEAD 10 0", "RETU", "WELL", "HEAD", "1000 0 15 0.1", "RETU", "SOLV", "CHEC",
       "HEAD 1000.1 0", "HEAD 10 0", "RETU", "GRID 5", "SAVE", "S", "stale.sol", "REFE", "2000 0 20", "RETU",
       "SOLV", "CHEC", "HEAD 10 0", "RETU", "SAVE", "S", "fresh.sol"},
      &dir);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  ASSERT_EQ(nuvek_test::count(t.out, "+++NO SOLUTION; THE MODEL IS KEPT AND ITS LAST SOLUTION IS OUT OF DATE+++"), 1);
  // Before the failure: no warning.
  EXPECT_FALSE(nuvek_test::contains(between(t.out, "HEAD 10 0", "RETU"), kOutOfDate));
  // After it: one warning for each of the two heads of the CHECK, one for
  // GRID, one for SAVE.
  const Lines check = between(t.out, "HEAD 1000.1 0", "RETU");
  EXPECT_EQ(nuvek_test::count(check, kOutOfDate), 2);
  EXPECT_EQ(nuvek_test::count(between(t.out, "GRID 5", "SAVE"), kOutOfDate), 1);
  EXPECT_EQ(nuvek_test::count(between(t.out, "stale.sol", "REFE"), kOutOfDate), 1);
  EXPECT_TRUE(dir.exists("stale.sol"));
  // After a solve that succeeds: none.
  EXPECT_FALSE(nuvek_test::contains(between(t.out, "2000 0 20", "STOP"), kOutOfDate));
  EXPECT_TRUE(dir.exists("fresh.sol"));
}

}  // namespace

namespace {

// After a failed solve every CHECK answer computed from the strengths is
// followed by the warning, the second of a kind in one CHECK as well as the
// first: discharges, flows and specific discharges (which no potential
// sum counts) among them. Answers that do not come from the strengths
// (conductivity, time) carry none.
TEST(SolveTranscript, EveryCheckAnswerFromTheStrengthsWarnsAfterAFailedSolve) {
  struct Case {
    const char* question;
    bool fromStrengths;
  };
  const Case cases[] = {
      {"DISC 500 0", true}, {"SDIS 500 0 5", true}, {"NDIS 400 -10 400 10", true}, {"HEAD 500 0", true},
      {"OMEG 500 0", true}, {"LEAK 500 0", true},   {"PERM 500 0", false},         {"TIM", false},
  };
  Lines script = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "1000 0 20", "RETU", "WELL", "GIVE",
                  "0 0 100", "RETU", "SOLV", "WELL", "HEAD", "1000 0 15 0.1", "RETU", "SOLV", "CHEC"};
  for (const Case& c : cases) script.insert(script.end(), {c.question, c.question});
  script.push_back("RETU");
  const nuvek_test::Transcript t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  ASSERT_EQ(nuvek_test::count(t.out, "+++NO SOLUTION; THE MODEL IS KEPT AND ITS LAST SOLUTION IS OUT OF DATE+++"), 1);
  // The lines of each answer: from its question to the next typed line.
  auto at = std::find(t.out.begin(), t.out.end(), "CHEC");
  for (const Case& c : cases) {
    for (int k = 1; k <= 2; ++k) {
      SCOPED_TRACE(std::string(c.question) + " #" + std::to_string(k));
      at = std::find(at, t.out.end(), std::string(c.question));
      ASSERT_NE(at, t.out.end());
      const auto next = std::find_if(at + 1, t.out.end(), [&](const std::string& l) {
        return std::any_of(std::begin(cases), std::end(cases), [&](const Case& o) { return l == o.question; }) ||
               l == "RETU";
      });
      EXPECT_EQ(nuvek_test::count(Lines(at, next), kOutOfDate), c.fromStrengths ? 1 : 0);
      at = next;
    }
  }
}

}  // namespace

namespace {

// The element check loops: each listing from the field (a well's control)
// warns after a failed solve, every time it is asked; setting the range
// shows nothing and carries none.
TEST(SolveTranscript, EveryElementCheckListingWarnsAfterAFailedSolve) {
  const nuvek_test::Transcript t = nuvek_test::runConsole(
      {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "1000 0 20", "RETU", "WELL", "GIVE", "0 0 100",
       "RETU", "SOLV", "WELL", "HEAD", "1000 0 15 0.1", "RETU", "SOLV", "CHEC", "WELL", "RANG HEAD 1 1", "CONT",
       "CONT", "RETU", "RETU"});
  ASSERT_EQ(t.exitCode, 0) << t.err;
  ASSERT_EQ(nuvek_test::count(t.out, "+++NO SOLUTION; THE MODEL IS KEPT AND ITS LAST SOLUTION IS OUT OF DATE+++"), 1);
  const Lines typed = {"RANG HEAD 1 1", "CONT", "CONT", "RETU"};
  auto at = std::find(t.out.begin(), t.out.end(), "RANG HEAD 1 1");
  for (std::size_t k = 0; k + 1 < typed.size(); ++k) {
    SCOPED_TRACE(typed[k] + " #" + std::to_string(k));
    ASSERT_NE(at, t.out.end());
    const auto next = std::find(at + 1, t.out.end(), typed[k + 1]);
    EXPECT_EQ(nuvek_test::count(Lines(at, next), kOutOfDate), k == 0 ? 0 : 1);
    at = next;
  }
}

}  // namespace

namespace {

// The robustness case of the same fault: a head well of head 15 added at
// the reference point; CHECK HEAD beside it after the failed solve answers
// from the solution before, and says so.
TEST(SolveTranscript, CheckHeadAfterAFailedSolveWarns) {
  const nuvek_test::Transcript t = nuvek_test::runConsole(
      {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "1000 0 20", "RETU", "WELL", "GIVE", "0 0 100",
       "RETU", "SOLV", "WELL", "HEAD", "1000 0 15 0.1", "RETU", "SOLV", "CHEC", "HEAD 1000.1 0", "RETU"});
  ASSERT_EQ(t.exitCode, 0) << t.err;
  EXPECT_EQ(nuvek_test::count(between(t.out, "HEAD 1000.1 0", "RETU"), kOutOfDate), 1);
  // The failure names the elements whose conditions cannot be met: the
  // head well's control point, 0.1 from the reference point.
  const Lines failure = between(t.out, "SINGULAR SYSTEM OF EQUATIONS!", "+++NO SOLUTION; THE MODEL IS KEPT AND ITS LAST SOLUTION IS OUT OF DATE+++");
  EXPECT_EQ(failure, (Lines{"+++THE CONDITIONS OF THE WELLS OF LAYER  1 CANNOT BE MET;",
                            "   THE FIRST AT X, Y =  1.00010E+03  0.00000E+00+++"}));
}

}  // namespace

namespace {

// The sign of an area element's strength, as the help texts give it: the
// flow across the face, positive upward. On the top face a negative
// strength is recharge and raises the heads; on the bottom face a positive
// one brings water in from below and raises them too.
TEST(SolveTranscript, AreaStrengthsArePositiveUpwardOnEitherFace) {
  struct Case {
    const char* family;
    const char* face;
    const char* strength;
    bool raises;
  };
  const Case cases[] = {{"AREL", "TOP", "-0.001", true},  {"AREL", "TOP", "0.001", false},
                        {"AREL", "BOTT", "0.001", true},  {"AREL", "BOTT", "-0.001", false},
                        {"VARE", "TOP", "-0.001", true},  {"VARE", "TOP", "0.001", false},
                        {"VARE", "BOTT", "0.001", true},  {"VARE", "BOTT", "-0.001", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.family) + " " + c.face + " " + c.strength);
    Lines script = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "5000 0 20", "RETU",
                    "POLY", "INPU SQ", "-100 -100", "100 -100", "100 100", "-100 100", "RETU", c.family, c.face};
    if (std::string(c.family) == "AREL") {
      script.insert(script.end(), {"GIVE", std::string("-100 -100 100 -100 100 100 -100 100 ") + c.strength, "RETU"});
    } else {
      script.insert(script.end(), {"POLY SQ", "GIVE CONS", std::string("0 0 ") + c.strength});
    }
    script.insert(script.end(), {"RETU", "SOLV", "CHEC", "HEAD 0 0", "RETU"});
    const nuvek_test::Transcript t = nuvek_test::runConsole(script);
    ASSERT_EQ(t.exitCode, 0) << t.err;
    const Lines head = between(t.out, "HEAD 0 0", "RETU");
    ASSERT_GE(head.size(), 2u);
    const double h = std::stod(head[1].substr(head[1].rfind(' ') + 1));
    EXPECT_EQ(h > 20.0, c.raises) << h;
  }
}

}  // namespace
