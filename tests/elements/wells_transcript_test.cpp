// The WELL menu through the headless console, from the main menu's WELL
// command back to the main menu: every entry mode, the settings, the reset
// with its question, the help file, and every error line with its text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/command/fmt.h"
#include "tests/elements/wells_fixture.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace wells_transcript_test {

using wells_test::givenBanner;
using wells_test::headBanner;
using wells_test::Lines;
using wells_test::mainBanner;
using wells_test::multiBanner;
using wells_test::transientBanner;
using nuvek_test::mainMenu;

// Compared as whole console lines, so wording and punctuation must match exactly. The script draws
// this one with too few values, an unreadable number, and LAYE or DRAW without an argument.
const std::string kParams = "+++ILLEGAL OR MISSING PARAMETERS IN WELL+++";
const std::string kCommand = "+++ILLEGAL COMMAND IN WELL+++";
// Expected in place of a banner after a TWEL position line, and again straight after "/".
const std::string kAsk = "(DISCHARGE,RADIUS,STARTING TIME, SPECIFIC YIELD)";

using nuvek_test::Expect;

// The console lines from the WELL command on.
Lines fromWell(const nuvek_test::Transcript& t) {
  // Startup output before the first line that is exactly "WELL" is dropped. Without such a line
  // the result is empty, and the comparison fails against the non-empty expectation.
  const auto start = std::find(t.out.begin(), t.out.end(), "WELL");
  return Lines(start, t.out.end());
}

TEST(WellTranscript, EntryModesSettingsAndErrors) {
  // Order matters, since each line is read in the mode left by those before it. "0 0 100" is
  // accepted under GIVE without a radius, while "5 5 12" under HEAD is refused until 0.5 follows.
  // FACT, typed inside HEAD, leads back to the main WELL banner.
  const Lines script = {"WELL",
                        "GIVE",
                        "0 0 100",
                        "10 0 50 0.2 [a_b]",
                        "1 1 junk",
                        "1 1 5 0",
                        "HEAD",
                        "5 5 12",
                        "5 5 12 0.5",
                        "FACT 2",
                        "LAYE 2",
                        "LAYE 1",
                        "MULT 3",
                        "MULT 2",
                        "7 7 100 0.3 [m]",
                        "TWEL",
                        "3 4 [t]",
                        "100 0.5 1",
                        "/",
                        "10 0.1 2 0.2",
                        "SBFA 1",
                        "SYIE 0.1",
                        "DRAW",
                        "DRAW OFF",
                        "FOO",
                        "LAYE",
                        "COMM",
                        "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  Expect e;
  // Each typed line is echoed, followed by its error if there is one, then by the banner of the
  // mode now in force. The banner's number follows LAYE: 2 after "LAYE 2", 1 after "LAYE 1", and
  // still 1 after the refused "MULT 3". STOP is expected although the script does not contain it.
  e << "WELL" << mainBanner(1) << "GIVE" << givenBanner(1) << "0 0 100" << givenBanner(1) << "10 0 50 0.2 [a_b]" << givenBanner(1)
    << "1 1 junk" << kParams << givenBanner(1) << "1 1 5 0" << "+++WELL RADIUS MUST BE POSITIVE; WELL NOT ADDED+++"
    << givenBanner(1) << "HEAD" << headBanner(1) << "5 5 12" << kParams << headBanner(1) << "5 5 12 0.5" << headBanner(1) << "FACT 2"
    << mainBanner(1) << "LAYE 2" << mainBanner(2) << "LAYE 1" << mainBanner(1) << "MULT 3"
    << "+++ATTEMPT TO ACCESS LAYER    3 MAXIMUM NUMBER IS    2 ENTRY VOID+++" << mainBanner(1) << "MULT 2" << multiBanner(1)
    << "7 7 100 0.3 [m]" << multiBanner(1) << "TWEL" << transientBanner(1) << "3 4 [t]" << kAsk << "100 0.5 1" << transientBanner(1)
    << "/" << kAsk << "10 0.1 2 0.2" << transientBanner(1) << "SBFA 1" << mainBanner(1) << "SYIE 0.1" << mainBanner(1) << "DRAW"
    << kParams << mainBanner(1) << "DRAW OFF" << mainBanner(1) << "FOO" << kCommand << mainBanner(1) << "LAYE" << kParams << mainBanner(1)
    << "COMM" << mainBanner(1) << "RETU" << mainMenu(1) << "STOP";
  EXPECT_EQ(fromWell(t), e.lines);
}

TEST(WellTranscript, HelpAndResetWithItsQuestion) {
  // "maybe" only brings the question again; a single letter answers it, in upper or lower case.
  // RESE typed inside GIVE ends at the main banner even when answered N.
  const auto t = nuvek_test::runConsole({"WELL", "GIVE", "1 1 1", "RESE", "maybe", "N", "RESE", "y", "HELP", "RETU"});
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines help = nuvek_test::helpLines("ZyWlIn.hlp");
  // Guards the comparison below: an empty help text would add no lines to the expectation, so
  // missing help could go unnoticed.
  ASSERT_GT(help.size(), 10u);
  Expect e;
  e << "WELL" << mainBanner(1) << "GIVE" << givenBanner(1) << "1 1 1" << givenBanner(1) << "RESE"
    << "ARE YOU SURE? PLEASE ANSWER YES OR NO" << "maybe" << "ARE YOU SURE? PLEASE ANSWER YES OR NO" << "N"
    << "NO ACTION TAKEN" << mainBanner(1) << "RESE" << "ARE YOU SURE? PLEASE ANSWER YES OR NO" << "y" << "ACTION TAKEN"
    << mainBanner(1) << "HELP" << help << mainBanner(1) << "RETU" << mainMenu(1) << "STOP";
  EXPECT_EQ(fromWell(t), e.lines);
}

TEST(WellTranscript, TheEndOfTheInputInsideAnEntryModeLeavesTheProgram) {
  // STOP is typed at the end of the input; the console's return path then
  // leads out of the entry mode and the WELL menu.
  const auto t = nuvek_test::runConsole({"WELL", "HEAD", "1 1 10 0.3"});
  // Only the exit code is checked here, not the printed lines.
  EXPECT_EQ(t.exitCode, 0) << t.err;
}

}  // namespace wells_transcript_test
