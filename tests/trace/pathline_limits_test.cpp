// A pathline always ends: one that steps back and forth between a layer and
// the leaky boundary below it (every step a change of layer, which restarts
// the looping test within a layer) is stopped as looping, and one that no
// test stops ends after the most steps a pathline may take. A marker interval
// far below a step draws a bounded number of markers on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/transcript.h"

namespace {

using nuvek_test::count;
using nuvek_test::Lines;
using nuvek_test::runConsole;
using nuvek_test::operator+;

// Two layers; in a square, a given varel of two points and a well-area element whose
// well lies at the square's edge. The pathline from (60, 4) at the bottom of
// layer 1 ends caught between layer 1 and the boundary below it.
const Lines kModel = {
    "AQUI", "PERM 10", "THIC 10", "BASE 0", "LAYE 2", "PERM 10", "THIC 10", "BASE -20", "RETU", "RETU",
    "REFE", "1000 0 20", "LAYE 2", "1000 0 20", "RETU",
    "POLY", "INPU SQ", "-100 -100", "100 -100", "100 100", "-100 100", "RETU",
    "VARE", "POLY SQ", "GIVE", "50 7 3", "-50 -7 3", "RETU",
    "WARE", "POLY SQ", "WELL", "-53 60 119 0.66", "RESI 630", "BOUN 2", "RETU", "RETU"};
const Lines kTrace = {"TRAC", "CURS OFF", "STAR", "60 4 TRAC", "RETU", "RETU", "TIME 7"};

TEST(PathlineLimits, APathlineCaughtBetweenTwoLayersEnds) {
  struct Case {
    const char* what;
    Lines settings;
    std::string stop;
  };
  const Case cases[] = {
      {"the looping test over every layer", {}, "PATHLINE TERMINATED DUE TO LOOPING ACROSS AN ELEMENT"},
      // A looping test that can never hold leaves the bound on the steps.
      {"no looping test",
       {"TRAC", "SET", "TERM LOOP 2147483647 0", "RETU", "RETU"},
       "PATHLINE TERMINATED AFTER THE MAXIMUM NUMBER OF STEPS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto t = runConsole(kModel + c.settings + kTrace);
    EXPECT_EQ(t.exitCode, 0) << t.err;
    EXPECT_EQ(count(t.out, c.stop), 1);
    EXPECT_EQ(count(t.out, "ENDPOINT OF PATHLINE (TIME=TIME ELAPSED, LENGTH=LENGTH ALONG PATH):"), 1);
    EXPECT_EQ(count(t.out, "CURRENT TIME IS    7.0000      UNITS"), 1);
  }
}

TEST(PathlineLimits, AMarkerIntervalFarBelowTheStepSkipsMarkers) {
  const Lines model = {"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "1000 0 20", "RETU",
                       "GIVE", "UNIF 1 0", "RETU", "SOLV"};
  const std::string skipped = "+++MARKER INTERVAL TOO SMALL; MARKERS SKIPPED+++";
  for (const char* interval : {"MARK TIME 1e-20", "MARK TIME 1"}) {
    SCOPED_TRACE(interval);
    const auto t = runConsole(model + Lines{"TRAC", "SET", interval, "RETU", "RETU"} + kTrace);
    EXPECT_EQ(t.exitCode, 0) << t.err;
    EXPECT_EQ(count(t.out, skipped), std::string(interval) == "MARK TIME 1" ? 0 : 1);
    EXPECT_EQ(count(t.out, "ENDPOINT OF PATHLINE (TIME=TIME ELAPSED, LENGTH=LENGTH ALONG PATH):"), 1);
    EXPECT_EQ(count(t.out, "CURRENT TIME IS    7.0000      UNITS"), 1);
  }
}

}  // namespace
