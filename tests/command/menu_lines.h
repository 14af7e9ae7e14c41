// Expected console lines of the main menu and the SWITCH menu, and helpers
// shared by the transcript and in-process tests of the engine's command
// interpreter.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "console/console_shell.h"
#include "engine/aquifer/aquifer.h"
#include "engine/command/entry.h"
#include "engine/command/lutable.h"
#include "engine/command/mainmenu.h"
#include "engine/solver/state.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace menu_test {

using nuvek_test::Lines;

inline const std::string SETUP = "MAX. NR. OF EQUATIONS =    2500 MAX GRID =    3129361";

// The main menu's banner with the active layer in a field of 4.
inline std::string banner(int layer) {
  std::string n = std::to_string(layer);
  if (n.size() < 4) n.insert(0, 4 - n.size(), ' ');
  return "\\\\\\ Main Menu; Layer=" + n + " Level=0  Type <COMMAND> for Command Summary///";
}

inline const Lines SWITCH_BANNER = {
    "\\\\\\  ROUTINE SWITCH                                                  ///",
    "<INPUT/OUTPUT/MESSAGES/ERROR>(FN)[LU]",
    "<INPUT/OUTPUT/MESSAGES/ERROR ECHO ON/OFF/APPEND>(FN)[LU]",
    "<LOG>(<ON>/<OFF>,FN)[LU]<LU><HELP><RETURN><END>",
    "<OVERWRITEFILES>(<ON>/<OFF>)<CALL>(FILENAME)<BACK>",
    "<PREFIX>[<INPUT>/<OUTPUT>/<READ>/<SAVE>/<HELP>][PREFIX]",
};

inline const Lines END_OF_FILE = {
    " +++END OF FILE ENCOUNTERED; CONTROL TRANSFERRED TO KEYBOARD+++",
    " ",
    "  +++INPUT DATA HAVE BEEN READ INCOMPLETELY AND/OR SKIPPED.+++",
    " ",
};

inline const std::string ILLEGAL = "+++ILLEGAL COMMAND IN MAIN+++";
inline const std::string MISSING = "+++ILLEGAL OR MISSING PARAMETERS IN MAIN+++";
inline const std::string SW_ILLEGAL = "+++ILLEGAL COMMAND IN SWITCH+++";
inline const std::string SW_MISSING = "+++ILLEGAL OR MISSING PARAMETERS IN SWITCH+++";

// Concatenation of pieces of a transcript.
inline Lines cat(std::initializer_list<Lines> parts) {
  Lines out;
  for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A text blank-padded (or cut) to n characters.
inline std::string field(const std::string& s, std::size_t n) {
  std::string r = s.substr(0, n);
  r.resize(n, ' ');
  return r;
}

// A console line as the engine writes it: trailing blanks dropped, an empty
// line as one blank.
inline std::string shown(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s.empty() ? " " : s;
}

inline std::string unitField(int unit) {
  std::string n = std::to_string(unit);
  if (n.size() < 4) n.insert(0, 4 - n.size(), ' ');
  return n;
}

// One entry of the SWITCH unit listing: the label, the unit and the full
// name of its file, on one line up to 32 characters, else in five lines.
inline Lines unitListing(const std::string& label, int unit, const std::string& full) {
  const std::string head = label + unitField(unit);
  if (full.size() <= 32) return {shown(head + " FILE= " + full)};
  const std::string f = field(full, 256);
  return {head, shown(" FILE= " + f.substr(0, 70)), shown(f.substr(70, 80)), shown(f.substr(150, 80)),
          shown(f.substr(230, 26))};
}

// The unit listing right after start in the directory dir.
inline Lines startListing(const std::string& dir) {
  return cat({unitListing("INPUT             ON LU ", 45, dir + "/CONtmp1"),
              unitListing("MESSAGES          ON LU ", 46, dir + "/CONtmp2"),
              unitListing("ERROR MESS.       ON LU ", 46, dir + "/CONtmp2"),
              unitListing("OUTPUT            ON LU ", 46, dir + "/CONtmp2"),
              {"INPUT ECHO DEFAULT   LU   11", "MESSAGE ECHO DEFAULT LU   12", "ERROR ECHO DEFAULT   LU   13",
               "OUTPUT ECHO DEFAULT  LU   14", "LOGGING DEFAULT      LU   17"}});
}

// The transcript of a script: the set-up line, then for every typed line
// its echo and what it writes, each pass after the first preceded by the
// banner of the layer it runs in; the STOP typed at the end of the input.
inline void expectTranscript(const Lines& script, const Lines& expected, const nuvek_test::TempDir* dir = nullptr) {
  const nuvek_test::Transcript t = nuvek_test::runConsole(script, dir);
  EXPECT_EQ(t.exitCode, 0) << t.err;
  EXPECT_EQ(t.out, expected);
}

// In-process tests of the interpreter: the aquifer starts from its reset
// state.
class MenuTest : public nuvek_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
  }
  // Runs the main loop (mode 0) over the typed lines; the console types STOP
  // at their end.
  void run(const Lines& lines) {
    if (console_shell::state().exitRequested) {
      // The previous run ended the program: start a fresh console.
      nuvek_test::freshConsole();
    }
    type(lines);
    int mode = 0;
    GUENTRY(mode);
  }
  const std::vector<std::string>& calls() { return console_shell::state().calls; }
};

}  // namespace menu_test
