// The REFERENCE and GIVEN commands through the headless console: a word of
// another menu typed in REFERENCE is obeyed by the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/transcript.h"

using namespace nuvek;

namespace {

using nuvek_test::Lines;

const std::string kReference2 = "(XREF,YREF,HEADREF)<HELP><LAYER>(I)";
// The caller pads the layer to the four columns the console prints, as in "   1"; a bare "1" would
// not match.
std::string referenceBanner(const std::string& layer) {
  return "\\\\\\  Module=REFERENCE;      Layer=  " + layer + "  Level=1    Routine=INPUT        ///";
}
const Lines kGiven = {"\\\\\\  Module=GIVEN; Layer=   1   Level=1    Routine=INPUT             ///",
                      "<LAYER><UNIFLOW>(Q0)[ANG]<RAIN>(N,XC,YC,A,B)[ANG]<HELP><POND><RESET>", "<RETURN>"};
const Lines kPond = {"\\\\\\  Module=GIVEN               Level=1    Routine=GIVEN POND        ///",
                     "(XC,YC,RAD,EXTRACTION RATE)"};
// Still layer 1 at the end of the first test, although REFERENCE had moved on to layer 2 in its
// own banner.
const std::string kMain = "\\\\\\ Main Menu; Layer=   1 Level=0  Type <COMMAND> for Command Summary///";

TEST(AquiferTranscript, ReferenceHandsAForeignWordToTheMainMenuAndGivenRefusesADegenerateRain) {
  const auto t = nuvek_test::runConsole(
      {"REFE", "0 0 10", "1 2", "GIVE", "UNIF 2 90", "POND", "0 0 5 0.1", "RAIN 0.001 0 0 0 0", "RETU"});
  ASSERT_EQ(t.exitCode, 0) << t.err;
  // The comparison starts at the first echoed command, so whatever the console prints at startup
  // does not matter.
  const auto start = std::find(t.out.begin(), t.out.end(), "REFE");
  ASSERT_NE(start, t.out.end());
  const Lines got(start, t.out.end());
  // The accepted point 0 0 10 moves the prompt from layer 1 to layer 2. "1 2" lacks the head, so
  // it is refused and the layer stays 2.
  Lines expected = {"REFE",
                    referenceBanner("   1"),
                    kReference2,
                    "0 0 10",
                    referenceBanner("   2"),
                    kReference2,
                    "1 2",
                    "+++ILLEGAL OR MISSING PARAMETERS IN REFERENCE+++",
                    referenceBanner("   2"),
                    kReference2,
                    "GIVE"};
  auto add = [&](const Lines& l) { expected.insert(expected.end(), l.begin(), l.end()); };
  // GIVE typed in REFERENCE brings up this menu directly, with no message and no RETU between.
  add(kGiven);
  expected.push_back("UNIF 2 90");
  add(kGiven);
  expected.push_back("POND");
  add(kPond);
  expected.push_back("0 0 5 0.1");
  // The pond prompt repeats after each entry, so RAIN is typed there and yet carried out by GIVEN,
  // whose menu follows.
  add(kPond);
  expected.push_back("RAIN 0.001 0 0 0 0");
  expected.push_back("+++RAIN AXES A AND B MUST NOT BOTH BE ZERO; RAIN NOT CHANGED+++");
  add(kGiven);
  expected.push_back("RETU");
  expected.push_back(kMain);
  expected.push_back("STOP");
  EXPECT_EQ(got, expected);
}

TEST(AquiferTranscript, GivenHelpShowsItsFileAndKeepsTheMenu) {
  const auto t = nuvek_test::runConsole({"GIVE", "HELP", "RETU"});
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines help = nuvek_test::helpLines("ZyGvIn.hlp");
  // Guards against a missing or nearly empty help text, with which the comparison below would
  // prove little.
  ASSERT_GT(help.size(), 3u);
  // Matches a whole line, so the <HELP> inside the menu text is not taken for the echo.
  const auto start = std::find(t.out.begin(), t.out.end(), "HELP");
  ASSERT_NE(start, t.out.end());
  Lines expected = {"HELP"};
  expected.insert(expected.end(), help.begin(), help.end());
  expected.insert(expected.end(), kGiven.begin(), kGiven.end());
  expected.push_back("RETU");
  expected.push_back(kMain);
  expected.push_back("STOP");
  EXPECT_EQ(Lines(start, t.out.end()), expected);
}

}  // namespace
