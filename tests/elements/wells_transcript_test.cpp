// The WELL menu through the headless console, from the main menu's WELL
// command back to the main menu: every entry mode, the settings, the reset
// with its question, the help file, and every error line with its text.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/command/fmt.h"
#include "tests/support/transcript.h"

namespace {

using Lines = std::vector<std::string>;

std::string layerField(int layer) { return "\\\\\\  Module=WELL; Layer=  " + FMTI(layer, 4); }

Lines menu(int layer) {
  return {layerField(layer) + "  Level=1    Routine=INPUT             ///",
          "<HELP><LAYER>(I)<GIVEN><HEAD><MULTI>(nlayers)<TWELL><SYIELD>(SY)",
          "<DRAW>(<ON>/<OFF>)<RETURN><RESET><FACTOR>(F)<SBFAR>(R)"};
}
Lines given(int layer) {
  return {layerField(layer) + "  Level=1    Routine=WELL GIVEN        ///", "(XW,YW,Q),[RADIUS][[LABEL]]<COMMAND>"};
}
Lines head(int layer) {
  return {layerField(layer) + "  Level=1    Routine=WELL HEAD         ///", "(XW,YW,HEAD,RADIUS)[[LABEL]]<COMMAND>"};
}
Lines multi(int layer) {
  return {layerField(layer) + "  Level=1   Routine=WELL MULTI-AQUIFER///", "(XW,YW,Q,RADIUS)[[LABEL]]<COMMAND>"};
}
Lines transient(int layer) {
  return {layerField(layer) + "  Level=1    Routine=WELL TRANSIENT    ///", "(XW,YW[[LABEL]] OR </><COMMAND>"};
}
std::string mainMenu(int layer) {
  return "\\\\\\ Main Menu; Layer=" + FMTI(layer, 4) + " Level=0  Type <COMMAND> for Command Summary///";
}

const std::string kParams = "+++ILLEGAL OR MISSING PARAMETERS IN WELL+++";
const std::string kCommand = "+++ILLEGAL COMMAND IN WELL+++";
const std::string kAsk = "(DISCHARGE,RADIUS,STARTING TIME, SPECIFIC YIELD)";

// The help file as the console shows it: at most 78 characters, trailing
// blanks dropped, an empty line as one blank.
Lines helpLines() {
  std::ifstream in(std::string(NUVEK_SOURCE_DIR) + "/help/ZyWlIn.hlp");
  Lines out;
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, 78);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out.push_back(line.empty() ? " " : line);
  }
  return out;
}

struct Expect {
  Lines lines;
  Expect& operator<<(const std::string& l) {
    lines.push_back(l);
    return *this;
  }
  Expect& operator<<(const Lines& l) {
    lines.insert(lines.end(), l.begin(), l.end());
    return *this;
  }
};

// The console lines from the WELL command on.
Lines fromWell(const nuvek_test::Transcript& t) {
  const auto start = std::find(t.out.begin(), t.out.end(), "WELL");
  return Lines(start, t.out.end());
}

TEST(WellTranscript, EntryModesSettingsAndErrors) {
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
  e << "WELL" << menu(1) << "GIVE" << given(1) << "0 0 100" << given(1) << "10 0 50 0.2 [a_b]" << given(1)
    << "1 1 junk" << kParams << given(1) << "1 1 5 0" << "+++WELL RADIUS MUST BE POSITIVE; WELL NOT ADDED+++"
    << given(1) << "HEAD" << head(1) << "5 5 12" << kParams << head(1) << "5 5 12 0.5" << head(1) << "FACT 2"
    << menu(1) << "LAYE 2" << menu(2) << "LAYE 1" << menu(1) << "MULT 3"
    << "+++ATTEMPT TO ACCESS LAYER    3 MAXIMUM NUMBER IS    2 ENTRY VOID+++" << menu(1) << "MULT 2" << multi(1)
    << "7 7 100 0.3 [m]" << multi(1) << "TWEL" << transient(1) << "3 4 [t]" << kAsk << "100 0.5 1" << transient(1)
    << "/" << kAsk << "10 0.1 2 0.2" << transient(1) << "SBFA 1" << menu(1) << "SYIE 0.1" << menu(1) << "DRAW"
    << kParams << menu(1) << "DRAW OFF" << menu(1) << "FOO" << kCommand << menu(1) << "LAYE" << kParams << menu(1)
    << "COMM" << menu(1) << "RETU" << mainMenu(1) << "STOP";
  EXPECT_EQ(fromWell(t), e.lines);
}

TEST(WellTranscript, HelpAndResetWithItsQuestion) {
  const auto t = nuvek_test::runConsole({"WELL", "GIVE", "1 1 1", "RESE", "maybe", "N", "RESE", "y", "HELP", "RETU"});
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines help = helpLines();
  ASSERT_GT(help.size(), 10u);
  Expect e;
  e << "WELL" << menu(1) << "GIVE" << given(1) << "1 1 1" << given(1) << "RESE"
    << "ARE YOU SURE? PLEASE ANSWER YES OR NO" << "maybe" << "ARE YOU SURE? PLEASE ANSWER YES OR NO" << "N"
    << "NO ACTION TAKEN" << menu(1) << "RESE" << "ARE YOU SURE? PLEASE ANSWER YES OR NO" << "y" << "ACTION TAKEN"
    << menu(1) << "HELP" << help << menu(1) << "RETU" << mainMenu(1) << "STOP";
  EXPECT_EQ(fromWell(t), e.lines);
}

TEST(WellTranscript, TheEndOfTheInputInsideAnEntryModeLeavesTheProgram) {
  // STOP is typed at the end of the input; the console's return path then
  // leads out of the entry mode and the WELL menu.
  const auto t = nuvek_test::runConsole({"WELL", "HEAD", "1 1 10 0.3"});
  EXPECT_EQ(t.exitCode, 0) << t.err;
}

}  // namespace
