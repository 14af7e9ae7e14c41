// The SD/CUREL menu in-process: banner, settings, string selection, the
// boundary-condition commands and their dialogue with its errors, and bad
// input that leaves every setting and table as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/command/fmt.h"
#include "engine/command/modelstate.h"
#include "tests/curvilinear/cu_fixture.h"

using namespace nuvek;

namespace {

using cu_test::cd;
using cu_test::CuTest;
using cu_test::geometry;
using cu_test::Lines;
using cu_test::straightTo;
using nuvek_test::Expect;

using SdMenu = CuTest;

// Every menu prompt is these four lines, so a change in their number also shifts the indices
// counted from the end of the output in the layer test. The layer is printed right-aligned in a
// field of four.
Lines banner(int layer) {
  return {"\\\\\\  Module=SD/CUREL    Layer=" + fmt::iw(layer, 4) + "         Level=1, Routine=INPUT        ///",
          "<STRING>(/KEY)<LAYER>(NR)<DRAWNODE>(<ON>/<OFF>)<DOF>(DOF)<OVERSPEC>(FAC)",
          "<LEAKY><IMPERMEABLE><CRACK><DRAIN><QDRAIN>(TOT.DISCH.)<HEAD><GIVEN>",
          "<LDISCHARGE><RESISTANCE><MRESISTANCE><SBFAR>(R)<HELP><RESET><RETURN>"};
}
const std::string kCommand = "+++ILLEGAL COMMAND IN SD/CUREL+++";
const std::string kParams = "+++ILLEGAL OR MISSING PARAMETERS IN SD/CUREL+++";
const std::string kElementPrompt = "<ELEMENT>(ELEMENT NUMBER,DOF,OVERSPECIFICATION FACTOR)<BOUNDARY CONDITIONS>";
const std::string kInputError = "+++ERROR IN CURVILINEAR ELEMENT INPUT FILE; INPUT IGNORED+++";
// n is the number of the condition asked for next. A dropped point or a comment line leaves it
// unchanged, so the same prompt comes again.
Lines headPrompt(int n) {
  return {"ENTER BOUNDARY CONDITION # " + fmt::iw(n, 3) + " FOR HEAD SPECIFIED STRING", "(X,Y)(HEAD,WIDTH)<RETURN>"};
}

TEST_F(SdMenu, SettingsAndTheirBadInput) {
  // All lines run in one menu session, so a bare command reports what the commands before it left
  // behind: the second DOF prints -3 because "DOF x" was refused without touching the value. The
  // closing RETU in the expected output is not in this list.
  const Lines out = sd({"DOF", "DOF -3", "DOF x", "DOF", "OVER", "OVER 0.5", "OVER y", "DRAW", "DRAW ON", "DRAW MAYBE",
                        "DRAW", "SBFA 2", "SBFA", "SBTR 7", "SBTR", "FOO", "COMM anything", "* a comment"});
  Expect e;
  e << banner(1) << "DOF" << "DEFAULT DEGREES OF FREEDOM FOR CHEBYSHEV POLYNOMIALS:    2" << banner(1);
  // A negative default is stored as typed, with no clamping, unlike the overspecification factor
  // below.
  e << "DOF -3" << "DEFAULT DEGREES OF FREEDOM FOR CHEBYSHEV POLYNOMIALS:   -3" << banner(1);
  e << "DOF x" << kCommand << banner(1);
  e << "DOF" << "DEFAULT DEGREES OF FREEDOM FOR CHEBYSHEV POLYNOMIALS:   -3" << banner(1);
  e << "OVER" << "DEFAULT OVERSPECIFICATION FACTOR:   2.00000E+00" << banner(1);
  // The factor has a lower limit of 1: 0.5 is accepted without an error but stored and printed as
  // 1.
  e << "OVER 0.5" << "DEFAULT OVERSPECIFICATION FACTOR:   1.00000E+00" << banner(1);
  e << "OVER y" << kCommand << banner(1);
  e << "DRAW" << "PLOTTING OF NODAL POINTS IN LAYOUT DISABLED" << banner(1);
  e << "DRAW ON" << "PLOTTING OF NODAL POINTS IN LAYOUT ENABLED" << banner(1);
  e << "DRAW MAYBE" << kCommand << banner(1);
  e << "DRAW" << "PLOTTING OF NODAL POINTS IN LAYOUT ENABLED" << banner(1);
  // SBFA and SBTR print no value when they accept one, so their effect shows only in the fields
  // read at the end, where SBFAR is 1 after "SBFA 2" and SBTR is 7.
  e << "SBFA 2" << banner(1) << "SBFA" << kParams << banner(1);
  // SBTR is accepted although the banner does not list it.
  e << "SBTR 7" << banner(1) << "SBTR" << kParams << banner(1);
  e << "FOO" << kCommand << banner(1) << "COMM anything" << banner(1) << "* a comment" << banner(1) << "RETU";
  EXPECT_EQ(out, e.lines);
  EXPECT_EQ(CUSETTINGS.DOF, -3);
  EXPECT_EQ(CUSETTINGS.OVERSPEC, 1.0);
  EXPECT_EQ(CUSETTINGS.DRAWNODES, LTRUE);
  EXPECT_EQ(CUSETTINGS.SBFAR, 1.0f);
  EXPECT_EQ(CUSETTINGS.SBTR, 7.0f);
}

TEST_F(SdMenu, LayerIsClampedAndBecomesTheActiveLayer) {
  struct Case {
    const char* line;
    int layer;
    bool refused;
  };
  // Layers outside 1 to 6 are moved to the nearest end, 9 to 6 and 0 to 1, without an error. The
  // refused lines expect 1 because that is the layer each case starts from.
  const Case cases[] = {{"LAYE 3", 3, false}, {"LAYE 9", 6, false}, {"LAYE 0", 1, false}, {"LAYE X", 1, true},
                        {"LAYE", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    MODELSTATE.LAYER = 1;
    const Lines out = sd({c.line});
    EXPECT_EQ(out.back(), "RETU");
    // The banner after the command shows the menu's layer.
    EXPECT_EQ(out[out.size() - 5], banner(c.layer)[0]);
    EXPECT_EQ(MNACTLAYER(), c.layer);
    if (c.refused) {
      // A missing number and an unreadable one give different messages: bare LAYE lacks its
      // parameter, while "LAYE X" counts as an illegal command.
      EXPECT_EQ(out[out.size() - 6], std::string(c.line) == "LAYE" ? kParams : kCommand);
    }
  }
}

TEST_F(SdMenu, StringSelectionAndRefusedBoundaryCommands) {
  geometry("OPEN", {0, 0}, {straightTo({10, 0}), straightTo({20, 0})});
  // The last element returns to the start point (0, 0), which makes RING the closed string that
  // LDIS must refuse.
  geometry("RING", {0, 0}, {straightTo({4, 0}), straightTo({4, 4}), straightTo({0, 0})}, false);
  // 40 characters, eight over the limit: the key looked up is the alphabet followed by 012345.
  const std::string longKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD";
  const Lines out = sd({"HEAD", "STRI NONE", "LEAK", "STRI", "STRI " + longKey, "STRI RING", "LDIS", "QDRA",
                        "QDRA x"});
  Expect e;
  // The message prints the key in a fixed field of 32, so the four letters of NONE are followed by
  // 28 blanks.
  const std::string pad(32 - 4, ' ');
  e << banner(1) << "HEAD" << "+++A STRING MUST BE SPECIFIED PRIOR TO THIS COMMAND+++" << banner(1);
  e << "STRI NONE" << "+++STRING WITH KEY NONE" + pad + " IS NOT FOUND+++" << banner(1);
  // The failed STRI NONE selected nothing, so a boundary command is still refused for want of a
  // string.
  e << "LEAK" << "+++A STRING MUST BE SPECIFIED PRIOR TO THIS COMMAND+++" << banner(1);
  e << "STRI" << kParams << banner(1);
  e << "STRI " + longKey << "+++MAXIMUM LENGTH OF KEY IS   32 CHARACTERS; ENTRY TRUNCATED+++"
    << "+++STRING WITH KEY " + longKey.substr(0, 32) + " IS NOT FOUND+++" << banner(1);
  e << "STRI RING" << banner(1);
  e << "LDIS" << "+++CLOSED LEFT DISCHARGE SPECIFIED ELEMENTS ARE NOT IMPLEMENTED+++" << banner(1);
  e << "QDRA" << "+++THE TOTAL DISCHARGE FOR A QDRAIN MUST BE SPECIFIED+++" << banner(1);
  e << "QDRA x" << "+++THE TOTAL DISCHARGE FOR A QDRAIN MUST BE SPECIFIED+++" << banner(1) << "RETU";
  EXPECT_EQ(out, e.lines);
  EXPECT_EQ(CUGETNUMSTR(), 0);
  EXPECT_EQ(CUGETLAYER(), -1);
}

TEST_F(SdMenu, DialogueWithOrderingRuleAndItsErrors) {
  // Two elements, so 1 and 2 are the valid element numbers and the cases below try 0 and 3 just
  // outside them.
  geometry("RIV", {0, 0}, {straightTo({10, 0}), straightTo({20, 0})});
  // A complete string with an element line and a dropped point.
  Lines out = sd({"STRI RIV", "HEAD", "ELEMENT 2 3 1.5", "* comment", "BOUND", "5 0 10 1", "4 0 11 1", "* note",
                  "15 0 12 1", "RETURN"});
  Expect e;
  // The point at x = 4 lies nearer the start than the accepted one at x = 5, so it is dropped and
  // condition 2 is asked for again; x = 15 then takes that number.
  e << banner(1) << "STRI RIV" << banner(1) << "HEAD" << kElementPrompt << "ELEMENT 2 3 1.5" << kElementPrompt
    << "* comment" << kElementPrompt << "BOUND" << headPrompt(1) << "5 0 10 1" << headPrompt(2) << "4 0 11 1"
    << "+++CURVILINEAR ELEMENT BOUNDARY CONDITION,    2, IS IGNORED;"
    << "   THIS BOUNDARY CONDITION IS CLOSER TO THE START' OF THE STRING"
    << "   THAN A PREVIOUS BOUNDARY CONDITION FOR THIS STRING+++" << headPrompt(2) << "* note" << headPrompt(2)
    << "15 0 12 1" << headPrompt(3) << "RETURN" << banner(1) << "RETU";
  EXPECT_EQ(out, e.lines);
  ASSERT_EQ(CUGETNUMSTR(), 1);
  // Three points were typed, but the dropped one is not counted.
  EXPECT_EQ(CUGETSTRNUMBC(1), 2);
  EXPECT_EQ(CUGETELORDER(2), 3);
  EXPECT_EQ(CUGETELOVERSPEC(2), 1.5);
  EXPECT_EQ(CUGETNUMSTRTYPE(1, 6), 1);

  // Every error of the dialogue discards the string and leaves the counts
  // and pools as they were.
  const int real = CUGETNUMREAL(), cmplx = CUGETNUMCMPLX(), cps = CUGETSTRNUMCP(1);
  // The lines follow "STRI RIV", and each message must appear exactly once in the output. An empty
  // message list marks the input that is accepted.
  struct Case {
    Lines lines;
    Lines messages;
  };
  const std::string range = "ELEMENT NUMBER OUT OF RANGE; INPUT OF THE CURVILINEAR ELEMENT IS ABORTED";
  const std::string badData = "+++ILLEGAL OR MISSING BOUNDARY CONDITIONS IN CURVILINEAR ELEMENT+++";
  const Case cases[] = {
      {{"HEAD", "ELEMENT 0 1 1"}, {range}},
      {{"HEAD", "ELEMENT 3 1 1"}, {range}},
      {{"HEAD", "ELEMENT 1 x 1"}, {kInputError}},
      {{"HEAD", "RETURN"}, {kInputError}},
      {{"HEAD", "BOUNDARY", "RETURN"},
       {"+++THERE MUST BE AT LEAST 1' BOUNDARY CONDITION FOR THIS STRING+++", kInputError}},
      {{"HEAD", "BOUNDARY", "5 0 10"}, {badData}},
      {{"HEAD", "BOUNDARY", "5"}, {badData}},
      {{"HEAD", "BOUNDARY", "5 0 10 1", "WHAT"}, {kInputError}},
      {{"MRES", "BOUNDARY", "5 0 1 2 10 9 1 0"}, {}},  // a full line is accepted ...
      {{"MRES", "BOUNDARY", "5 0 1 2 10 9"}, {badData}},
      {{"RESI", "BOUNDARY", "5 0 -1 10 1"}, {badData}},
      {{"RESI", "BOUNDARY", "5 0 100 10 0"}, {badData}},
      {{"LEAK", "BOUNDARY", "5 0 0 1 0.3"}, {badData}},
      {{"CRAC", "BOUNDARY", "5 0 0 1 0.3"}, {badData}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back());
    // Each case selects RIV itself, so it does not rely on a selection surviving from the case
    // before.
    Lines lines = {"STRI RIV"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    // The accepted input leaves the dialogue waiting for another condition, and RETURN completes
    // the string. The error cases end the dialogue by themselves.
    if (c.messages.empty()) lines.push_back("RETURN");
    out = sd(lines);
    for (const std::string& m : c.messages) EXPECT_EQ(std::count(out.begin(), out.end(), m), 1) << m;
    if (c.messages.empty()) {
      // ... and completes a string, which is dropped again for the next case.
      ASSERT_EQ(CUGETNUMSTR(), 2);
      // The checks below run for the accepted case too, so the drop must give back the pool
      // entries and the count of type 10, not just the string.
      CUDROPLASTSTR();
    }
    EXPECT_EQ(CUGETNUMSTR(), 1);
    EXPECT_EQ(CUGETNUMREAL(), real);
    EXPECT_EQ(CUGETNUMCMPLX(), cmplx);
    EXPECT_EQ(CUGETSTRNUMCP(1), cps);
    EXPECT_EQ(CUGETNUMSTRTYPE(1, 6), 1);
    EXPECT_EQ(CUGETNUMSTRTYPE(1, 10), 0);
    // No generic menu message follows the dialogue's own.
    EXPECT_EQ(std::count(out.begin(), out.end(), kCommand), 0);
    EXPECT_EQ(std::count(out.begin(), out.end(), kParams), 0);
  }
}

TEST_F(SdMenu, ResetKeepsTheSettings) {
  geometry("RIV", {0, 0}, {straightTo({10, 0})});
  // DOF 4 differs from the default of 2, so the last check can tell a kept setting from a restored
  // one.
  sd({"STRI RIV", "GIVE", "BOUNDARY", "5 0 1 1", "RETURN", "DOF 4"});
  ASSERT_EQ(CUGETNUMSTR(), 1);
  // RESE takes its answer from the next line; anything built so far must survive a NO.
  sd({"RESE", "NO"});
  EXPECT_EQ(CUGETNUMSTR(), 1);
  sd({"RESE", "YES"});
  EXPECT_EQ(CUGETNUMSTR(), 0);
  EXPECT_EQ(CUSETTINGS.DOF, 4);
}

TEST(SdTranscript, HelpThroughTheConsole) {
  const auto t = nuvek_test::runConsole({"SD", "HELP", "RETU"});
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines help = nuvek_test::helpLines("ZyCuIn.hlp");
  // Guards the comparison below: with an empty or nearly empty help text it would prove little.
  ASSERT_GT(help.size(), 10u);
  Expect e;
  e << "SD" << banner(1) << "HELP" << help << banner(1) << "RETU";
  const auto start = std::find(t.out.begin(), t.out.end(), "SD");
  ASSERT_NE(start, t.out.end());
  // The console prints other lines before and after the menu, so only a stretch as long as the
  // expected text is compared, starting at the echoed SD.
  EXPECT_EQ(Lines(start, start + static_cast<long>(e.lines.size())), e.lines);
}

// The head string of the example counts its nine unknowns in the solve.
TEST(SdTranscript, SolveCountsTheUnknownsOfTheStrings) {
  // RIV has two straight elements, each typed as a middle point and an end point; the second
  // starts where the first ended, at (10, 0). SOLV is given only after RETU has left the SD menu.
  const auto t = nuvek_test::runConsole({"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "1000 0 20", "RETU",
                                         "STRI", "INPU RIV", "CU", "0 0", "5 0", "10 0", "CU", "15 0", "20 0",
                                         "RETU", "RETU", "SD", "DOF 2", "OVER 2", "STRI RIV", "HEAD", "BOUNDARY",
                                         "2 0 10 1", "18 0 12 1", "RETURN", "RETU", "SOLV"});
  ASSERT_EQ(t.exitCode, 0) << t.err;
  // The whole line must match, spacing included; the last number is the count for the curvilinear
  // strings, and the two zeros show that no other listed kind adds unknowns.
  EXPECT_NE(std::find(t.out.begin(), t.out.end(), "DROOTS,DOUBLETS,CURELS         0     0     9"), t.out.end());
}

}  // namespace
