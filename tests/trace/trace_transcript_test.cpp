// Transcripts of TRACE run through nuvek_console: SET FACTORS, TRANSPORT,
// the main level and the cursor level with the cursor off and typed points,
// the refusals of bad input with their messages and no change of state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/command/fmt.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace {

using nuvek_test::Lines;
using nuvek_test::runConsole;

// Every expected line occurs, in this order (other lines may come between).
void expectInOrder(const Lines& out, const Lines& expected) {
  // Index of the first line not yet used up by a match. The search only moves forward from here,
  // so expected lines that are printed in another order fail.
  std::size_t at = 0;
  for (const std::string& e : expected) {
    std::size_t i = at;
    while (i < out.size() && out[i] != e) ++i;
    // ASSERT leaves only this helper, so the calling test still runs its later checks. The number
    // in the message is the position in the console output where the search began, not the
    // position in the expected list.
    ASSERT_LT(i, out.size()) << "missing after line " << at << ": " << e;
    // Stepping past the match makes a repeated expected line need its own occurrence: the two
    // "TOL" entries in the cursor test cannot both match one echo.
    at = i + 1;
  }
}

int countOf(const Lines& out, const std::string& line) {
  int n = 0;
  for (const auto& l : out) n += l == line;
  return n;
}

// Each pair of backslashes in the source is one on the console, so the banner starts with three.
const std::string kFactorsBanner = "\\\\\\  Module=TRACE               Level=2    Routine=SET FACTORS       ///";
const std::string kIllegalFactors = "+++ILLEGAL COMMAND IN TRACE-FACTORS+++";

// Expected numbers go through the program's own formatter, so the tests pin the value and the text
// around it without spelling out the number's layout.
std::string e146(double v) { return fmt::pew(v, 14, 6); }
std::string e135(double v) { return fmt::pew(v, 13, 5); }

// All commands run in one session, so each works on the state left by those before it. A refusal
// is followed where possible by the bare keyword, which prints the value in force: DECR 1.5 is
// refused and DECR still shows 0.8; MAXS 0 is refused and MAXS still shows 20.
TEST(TraceTranscript, SetFactors) {
  const auto t = runConsole({"TRAC", "SET", "MAXS 20", "INCR", "DECR 1.5", "DECR", "MAXS 0", "MAXS", "MINS 30", "MINS 1.5", "MARK TIME 0", "MARK", "MARK TIME -5", "WRIT 0", "WRIT", "BACK ON",
                             "BACK OFF", "BACK X", "TERM DIST 50", "TERM OFF", "TERM LOOP 10 2", "NONE", "RETU", "RETU"});
  // MINS 30 fails against the maximum of 20, and the message still gives 3.75, the minimum left by
  // MAXS 20, so the refused 30 was not stored. MARK TIME -5 is taken as an interval of 5: the sign
  // is dropped, while zero is refused.
  expectInOrder(t.out, {
      kFactorsBanner,
      "MAXS 20",
      "MAXIMUM STEP :" + e146(20.0),
      "MINIMUM STEP HAS BEEN REDUCED PROPORTIONALLY:MINIMUM STEP= " + e146(3.75),
      "NEIGHBORHOOD HAS BEEN REDUCED PROPORTIONALLY:NEIGHBORHOOD= " + e146(12.5),
      "LOOPING DISTANCE HAS BEEN REDUCED PROPORTIONALLY:DISTANCE= " + e146(11.25),
      "INCREASE FACTOR :" + e146(1.2),
      "DECR 1.5", kIllegalFactors,  // a factor of 1 or more is refused
      "DECR", "DECREASE FACTOR :" + e146(0.8),
      "MAXS 0", kIllegalFactors,
      "MAXS", "MAXIMUM STEP :" + e146(20.0),
      // A minimum step not below the maximum is refused as it is entered.
      "MINS 30", "+++THE CONDITION MAXSTEP>MINSTEP IS NOT MET; PLEASE", "ENTER NEW VALUE(S)+++. THE CURRENT VALUES ARE:",
      "MAXSTEP=" + e146(20.0) + ", MINSTEP=" + e146(3.75),
      "MINS 1.5", "MINIMUM STEP :" + e146(1.5),
      "MARK TIME 0", kIllegalFactors,  // a zero interval never advances
      "MARK", "MARKER SWITCHED OFF",
      "MARK TIME -5", "MARKER ON PATHLINE FOR TIME INTERVAL",
      "USER TIME: " + e146(5.0) + " TIME IN PROGRAM UNITS: " + e146(5.0),
      "WRIT 0", kFactorsBanner,
      "WRIT", "WRITING DISABLED",
      "BACK ON", "CURRENT TRACING DIRECTION SET TO: BACKWARD IN TIME",
      "BACK OFF", "CURRENT TRACING DIRECTION SET TO:  FORWARD IN TIME",
      "BACK X", kIllegalFactors,
      "TERM DIST 50", "PATHLINE WILL BE STOPPED AT MAXIMUM DISTANCE: " + e135(50.0),
      "TERM OFF", "PATHLINE WILL NOT BE STOPPED DUE TO MAXIMUM DISTANCE",
      "PATHLINE WILL NOT BE STOPPED DUE TO MAXIMUM TIME", "PATHLINE WILL NOT BE STOPPED DUE TO MIMIMUM HEAD",
      "PATHLINE WILL NOT BE STOPPED DUE TO MINIMUM VELOCITY",
      "TERM LOOP 10 2", "PATHLINE WILL BE STOPPED IF  10 STEPS TRAVEL LESS THAN " + fmt::pew(2.0, 13, 6) + " DISTANCE",
      "NONE", kIllegalFactors,
      "RETU", "\\\\\\  Module=TRACE; Layer=   1   Level=1    Routine=INPUT             ///",
  });
  // WRIT 0 writes nothing before the next banner.
  for (std::size_t i = 0; i + 1 < t.out.size(); ++i)
    if (t.out[i] == "WRIT 0") {
      // The ordered search would let other lines slip in between, so the neighbouring line is
      // compared directly.
      EXPECT_EQ(t.out[i + 1], kFactorsBanner);
    }
}

TEST(TraceTranscript, Transport) {
  // The three bad RETA lines take two paths: a word that is not a number gives the illegal command
  // message, while zero or no value gives the parameter message.
  const auto t = runConsole({"TRAC", "TRAN", "RETA 2", "RETA 0", "RETA X", "RETA", "DECA 0", "DECA 2 0.1", "DECA 5",
                             "VALU", "RETU", "RETU"});
  // The same text is expected twice, once as the answer to RETA 2 and once in the list that VALU
  // prints.
  const std::string layer2 = "LAYER                1 TRACING WITH RETARDATION FACTOR" + e135(2.0);
  expectInOrder(t.out, {
      "\\\\\\  Module=TRACE; Layer=   1   Level=2    Routine=INPUT TRANSPORT   ///",
      "<LAYER>(NR)<BOUNDARY>(NR)<RETARDATION>[FACTOR]<DECAY>(CONCENTRATION,DECAY)",
      "<VALUES><HELP><RETURN>",
      "RETA 2", layer2,
      "RETA 0", "+++ ILLEGAL OR MISSING PARAMETERS IN TRANSPORT +++",
      "RETA X", "+++ ILLEGAL COMMAND IN TRANSPORT +++",
      "RETA", "+++ ILLEGAL OR MISSING PARAMETERS IN TRANSPORT +++",
      "DECA 0", "NO DECAY OF CONTAMINANT THAT WILL BE TRACED",
      "DECA 2 0.1", "TRACING WITH INITIAL CONCENTRATION: " + e135(2.0),
      "             DECAY COEFFICIENT:     " + e135(0.1),
      "DECA 5", "TRACING WITH INITIAL CONCENTRATION: " + e135(5.0),
      "             DECAY COEFFICIENT:     " + e135(0.1),  // the coefficient is kept
      "VALU", layer2, "TRACING WITH INITIAL CONCENTRATION: " + e135(5.0),
  });
  // One line comes from RETA 2 and one from VALU. A third would mean a refused factor was
  // acknowledged, and only one would mean VALU lists another factor.
  EXPECT_EQ(countOf(t.out, layer2), 2);  // the refused factors changed nothing
}

TEST(TraceTranscript, MainAndCursorLevelsWithTypedPoints) {
  // CURS OFF must precede STAR, since it selects the cursor level that takes typed points. A point
  // may stand before a keyword on the same line or on a line of its own, and it stays current for
  // later keywords.
  const auto t = runConsole({"TRAC", "TOL", "TOL 5", "TOL", "TOL X", "CURS BOTH", "CURS OFF", "STAR", "3 4 COOR",
                             "10 20", "COOR", "COOR 3 4", "WLL", "TOL", "TOL -1", "WGEN", "WGEN 8", "5 6 TRAC 3",
                             "NDIS", "13 20", "NDIS", "ENDD", "FOO", "CONT", "RETU"});
  const std::string cursorBanner = "\\\\\\  Module=TRACE (CURSOR OFF);   Layer=   1    Routine=INPUT        ///";
  // TOL 5 from the main level shows up as RTOL at the cursor level, and TOL -1 leaves it at 5.
  // NDIS works in a chain: the first stores (5, 6), the point left by the TRAC line; the second
  // computes from there to (13, 20), which then becomes the start of the stretch that ENDD
  // computes.
  expectInOrder(t.out, {
      "TOL", "THE CURRENT VALUE OF THE TOLERANCE IS : " + e146(8.0),
      "TOL 5", "TOL", "THE CURRENT VALUE OF THE TOLERANCE IS : " + e146(5.0),
      "TOL X", "+++ ILLEGAL COMMAND IN TRACE +++",
      "CURS BOTH", "+++ ILLEGAL COMMAND IN TRACE +++",
      "STAR", cursorBanner,
      "3 4 COOR", "CURSOR POSITION (X,Y): " + e146(3.0) + e146(4.0),
      "10 20", "COOR", "CURSOR POSITION (X,Y): " + e146(10.0) + e146(20.0),
      "COOR 3 4", "CURSOR POSITION (X,Y): " + e146(10.0) + e146(20.0),  // the keyword is word 1
      "WLL", "THIS COMMAND HAS BEEN DISABLED FOR THIS VERSION OF THE PROGRAM",
      "TOL", "RTOL=" + e146(5.0),
      "TOL -1", "RTOL=" + e146(5.0),
      "WGEN", "+++PATHLINE NOT GENERATED AROUND WELL: NUMBER OF LINES IS NOT SPECIFIED+++",
      "WGEN 8", "+++PATHLINE NOT GENERATED AROUND WELL: STARTING POINT IS NOT AT ANY WELL+++",
      "5 6 TRAC 3", "STARTING POINT OF PATHLINE:",
      // The empty model has no flow: the start point is refused.
      "PATHLINE NOT CREATED DUE TO INCORRECT CONDITIONS AT INITIAL POINT", "CODE =    201",
      "VELOCITY TOO SMALL TO CONTINUE",
      "NDIS", "INITIAL POINT (X1,Y1): " + e146(5.0) + e146(6.0) + " SET FOR NDISCHARGE",
      "13 20", "NDIS", "DISCHARGE COMPUTED BETWEEN (X1,Y1)= " + e135(5.0) + e135(6.0),
      "AND                        (X2,Y2)= " + e135(13.0) + e135(20.0),
      "ENDD", "DISCHARGE COMPUTED BETWEEN (X1,Y1)= " + e135(13.0) + e135(20.0),
      "FOO", "+++ ILLEGAL COMMAND IN TRACE +++",
      "CONT", "\\\\\\  Module=TRACE; Layer=   1   Level=1    Routine=INPUT             ///",
  });
}

TEST(TraceTranscript, ACursorKeywordNeedsAPointFromTheShell) {
  // Without CURS OFF, STAR opens the other cursor level, where BASE has no point to work on. LAYE
  // needs none, and its answer shows that the session goes on after the refusal.
  const auto t = runConsole({"TRAC", "STAR", "BASE", "LAYE 1", "CONT", "RETU"});
  expectInOrder(t.out, {"\\\\\\  Module=TRACE; Layer=   1   Level=1    Routine=CURSOR INPUT      ///", "BASE",
                        "+++ THIS COMMAND REQUIRES A VALID POINT. PLEASE SELECT",
                        "A RESULTS TOOL AND USE IT TO CLICK ON A POINT +++", "LAYE 1", "LAYER NUMBER SET TO 1"});
}

TEST(TraceTranscript, RetuWithoutStartCreatesNoPathlineFile) {
  nuvek_test::TempDir dir;
  // Both runs share the directory, so the run without STAR must come first; a file left by the
  // other run would fail its check.
  runConsole({"TRAC", "RETU"}, &dir);
  EXPECT_FALSE(dir.exists("ZYDFLT.PTH"));
  runConsole({"TRAC", "STAR", "CONT", "RETU"}, &dir);
  EXPECT_TRUE(dir.exists("ZYDFLT.PTH"));
}

}  // namespace

namespace {

TEST(TraceTranscript, HelpOfEachLevel) {
  const auto t = runConsole({"TRAC", "HELP", "SET", "HELP", "RETU", "TRAN", "HELP", "RETU", "RETU"});
  // The help texts are joined in the order the session visits the levels: main, SET, then TRAN.
  // The forward search would fail on any other order.
  Lines expected = nuvek_test::helpLines("ZyTrIn.hlp");
  for (const char* name : {"ZyTrSet.hlp", "ZyTrInTr.hlp"})
    for (const auto& l : nuvek_test::helpLines(name)) expected.push_back(l);
  expectInOrder(t.out, expected);
}

}  // namespace
