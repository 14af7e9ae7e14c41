// The main command loop and the main menu: transcripts through nuvek_console
// and in-process runs of the loop.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/command/bridge.h"
#include "engine/command/lutable.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "tests/command/menu_lines.h"

using namespace nuvek;

namespace {

using namespace menu_test;

// --- Set-up, banner and the end of the input ------------------------------

TEST(MainMenuTranscript, SetUpLineThenStopTypedAtTheEnd) {
  // With no lines typed, the console supplies STOP itself. That is the loop's first pass, so no
  // banner comes before its echo.
  expectTranscript({}, {SETUP, "STOP"});
}

TEST(MainMenuTranscript, BannerBeforeEveryLineButTheFirstAndAfterAnEmptyLine) {
  // The empty line is echoed as a single blank and runs nothing, yet it counts as a pass: the two
  // banners around " " belong to the empty line and to the second TIME.
  expectTranscript({"TIME", "", "TIME"},
                   {SETUP, "TIME", "CURRENT TIME IS    0.0000      UNITS", banner(1), " ", banner(1), "TIME",
                    "CURRENT TIME IS    0.0000      UNITS", banner(1), "STOP"});
}

TEST(MainMenuTranscript, CommentLinesAreNoCommands) {
  // Each comment line is echoed and followed by the next banner, with no ILLEGAL report between
  // them. A first character of * or ; therefore keeps the line away from the keyword matcher.
  expectTranscript({"* a comment", "; another"}, {SETUP, "* a comment", banner(1), "; another", banner(1), "STOP"});
}

// --- Keyword matching over the four lists ---------------------------------

class MainMenuMatch : public MenuTest {};

// The index is the command's position, counted from 1, in the 64-entry table of the next test. A
// short word takes the first entry it begins: TI gives TITL (16), and one more letter is needed to
// reach TIME (57). A long word is compared by its first four characters, so SOLVEX is SOLV (11).
// Reordering the lists changes what the abbreviations mean, even if every full keyword still
// works.
TEST_F(MainMenuMatch, AbbreviationsGoToTheEarliestEntryOfTheFourLists) {
  struct Case {
    const char* word;
    int index;
  };
  const Case cases[] = {
      {"S", 6},     {"SA", 6},     {"ST", 50},   {"STO", 50},  {"T", 16},    {"TI", 16},   {"TIM", 57},
      {"TS", 58},   {"TSO", 60},   {"TSA", 61},  {"U", 46},    {"US", 56},   {"LK", 41},   {"MA", 25},
      {"MAT", 33},  {"SD", 63},    {"SE", 31},   {"RE", 10},   {"RET", 34},  {"RETURN", 34}, {"SOLVEX", 11},
      {"so", 11},   {"DEL", 48},   {"FON", 49},  {"PAU", 20},  {"COIN", 35}, {"FI", 22},   {"FIL", 38},  {"FIT", 62},
      {"V", 12},    {"VD", 55},    {"ZY", 44},   {"ZS", 23},   {"BOX", 43},  {"LOG", 54},  {"NS", 59},
  };
  // Each word is run as a replayed command, so that the call ends at the
  // "ret" after it and the index is the word's.
  for (const Case& c : cases) {
    // Clearing the index keeps the previous word's result from passing for this one, as with TS
    // (58) after TIM (57) if nothing were matched.
    MAINSTATE.INDEX = 0;
    nuvek_test::freshConsole();
    // Replaying is switched on after the fresh console is made, because it is part of that
    // console's state.
    console_shell::state().replaying = true;
    // Two "ret" lines are typed because a command may read a line of its own. T and TI reach TITL,
    // which takes the next line as the title, and the second "ret" is then still there to end the
    // call.
    run({c.word, "ret", "ret"});
    EXPECT_EQ(MAINSTATE.INDEX, c.index) << c.word;
  }
}

TEST_F(MainMenuMatch, EveryKeywordOfTheCommandTableReachesItsIndex) {
  // The 64 commands in the order of the command table: index i + 1 is the
  // keyword's entry in the first list that takes it plus that list's offset.
  const char* const table[64] = {
      "AQUI", "GIVE", "HELP", "WELL", "AREL", "SAVE", "WIND", "GRID", "PLOT", "READ", "SOLV", "VIEW", "LAYO",
      "CHEC", "REFE", "TITL", "SWIT", "ITER", "LINE", "PAUS", "PAGE", "FIPL", "ZSOL", "CURS", "MAP",  "LAYE",
      "DROO", "TRAC", "DOUB", "PSET", "SEC",  "COMM", "MATR", "RETU", "COIN", "REIT", "RESE", "FILE", "CURE",
      "WARE", "LKUP", "SUPE", "BOXS", "ZYAR", "POLY", "UPPE", "ATAR", "DELE", "FONT", "STOP", "VARE", "STRI",
      "RESU", "LOGS", "VDEN", "USA",  "TIME", "TSTE", "NSTE", "TSOL", "TSAV", "FITW", "SD",   "DUMP"};
  // The first three lists hold 18 commands each and the last holds the remaining 10. TIME is entry
  // 3 of the fourth list, hence 54 + 3 = 57. Adding a command to a list shifts the offsets of the
  // lists after it.
  const int offsets[4] = {0, 18, 36, 54};
  for (int i = 0; i < 64; ++i) {
    // STOP typed in full is taken by the matcher's special word; its entry
    // is reached through ST and STO.
    const std::string word = std::string(table[i]) == "STOP" ? "STO" : table[i];
    SCOPED_TRACE(word);
    nuvek_test::setLine(word);
    int index = 0;
    // The lists are tried in order until one takes the word, which is what makes the earliest
    // entry win. The flags must be cleared before each try; otherwise the ILLEGAL left by a list
    // that lacks the word would reject the match in the next one.
    for (int k = 0; k < 4 && index == 0; ++k) {
      pr::clearFlags();
      int result = 0;
      PRKEYWORD(MAINLISTS[k], 1, result);
      // The result counts from 1 within its own list and is used only when the list accepted the
      // word, so an index of 0 keeps its meaning of "not found yet".
      if (!nv::isTrue(PARSESTATE.ILLEGAL)) index = result + offsets[k];
    }
    EXPECT_EQ(index, i + 1);
    EXPECT_EQ(PARSESTATE.BLANK, LFALSE);
  }
}

// Anything but ON, or its abbreviation O, switches USA off. That includes a missing word and an
// unknown one, although the main menu also reports those two as bad parameters.
TEST_F(MainMenuMatch, UsaIsOnOnlyWhenTheSecondWordIsOn) {
  struct Case {
    const char* line;
    int usa;
  };
  const Case cases[] = {{"USA ON", LTRUE},   {"usa on", LTRUE},  {"USA O", LTRUE},    {"USA OFF", LFALSE},
                        {"USA OF", LFALSE},  {"USA", LFALSE},    {"USA MAYBE", LFALSE}, {"USA 1", LFALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Starting from the opposite value means a command that leaves the flag untouched fails the
    // case, instead of passing because the flag happened to be right already.
    MODELSTATE.USA = c.usa == LTRUE ? LFALSE : LTRUE;
    run({c.line});
    EXPECT_EQ(MODELSTATE.USA, c.usa);
  }
}

TEST_F(MainMenuMatch, TheWordStopEndsTheRunWithoutReachingTheStopEntry) {
  MAINSTATE.INDEX = 0;
  // STOPPED counts as STOP because its first four characters decide. The special word is
  // recognised before the lists are searched, so index 50 is not set, but the exit still deletes
  // both placeholder files.
  run({"STOPPED", "TIME 5"});
  EXPECT_NE(MAINSTATE.INDEX, 50);
  EXPECT_EQ(MODELSTATE.TIME, 0.0);  // the line after it was never run
  EXPECT_TRUE(console_shell::state().exitRequested);
  EXPECT_FALSE(dir_.exists("CONtmp1"));
  EXPECT_FALSE(dir_.exists("CONtmp2"));
}

TEST_F(MainMenuMatch, AReplayedReturnLineEndsTheCallAfterTheCommand) {
  // The shell replays: the command's echo, the banner and the entry path are
  // not shown, OUTPUT is; the first "ret" after the command ends the call.
  console_shell::state().replaying = true;
  // An arbitrary marker: had the command been recorded in the entry path, this text would have
  // changed.
  console_shell::state().entryPath = "unchanged";
  type({"TIME 4", "ret", "ret"});
  int mode = 0;
  GUENTRY(mode);
  EXPECT_EQ(output(), (Lines{"CURRENT TIME IS    4.0000      UNITS"}));
  // Of the three lines typed, TIME 4 and the first "ret" are consumed. The one left over shows
  // that the loop returned there and did not read on to the end of the input.
  EXPECT_EQ(console_shell::state().input.size(), 1u);
  EXPECT_EQ(console_shell::state().entryPath, "unchanged");
  EXPECT_TRUE(dir_.exists("CONtmp1"));  // not an exit: the placeholders stay
}

TEST_F(MainMenuMatch, AWordReferenceDoesNotKnowIsMatchedAgainByTheMainMenu) {
  // REFE opens a menu with commands of its own. TIME is not one of them, so that menu ends and
  // hands its current line back to the main menu, which matches it without reading a new one.
  run({"REFE", "TIME 3", "TIME"});
  EXPECT_EQ(MODELSTATE.TIME, 3.0);
  const Lines out = output();
  // TIME 3 ran once, from REFERENCE's line, without a new prompt of the main
  // menu in between.
  const auto at = std::find(out.begin(), out.end(), "TIME 3");
  ASSERT_NE(at, out.end());
  // The line after the echo must exist before it is read below; without this check, an echo in
  // last place would lead to reading past the end.
  ASSERT_LT(at + 1, out.end());
  EXPECT_EQ(*(at + 1), "CURRENT TIME IS    3.0000      UNITS");
}

TEST_F(MainMenuMatch, MatrToggledTwiceIsUnchanged) {
  const int before = MAINSTATE.MATRIX;
  run({"MATR", "MATR"});
  EXPECT_EQ(MAINSTATE.MATRIX, before);
  // The pair of toggles above would also pass if MATR did nothing. One toggle from a known LFALSE
  // shows that it does flip the flag.
  MAINSTATE.MATRIX = LFALSE;
  run({"MATR"});
  EXPECT_EQ(MAINSTATE.MATRIX, LTRUE);
}

// --- Reports of bad parameters --------------------------------------------

TEST(MainMenuTranscript, IllegalAndMissingParametersAreReportedAtTheNextPass) {
  struct Case {
    std::string line;
    Lines written;  // what the command writes before the report
    std::string report;
  };
  // MISSING stands for an absent parameter and ILLEGAL for one that cannot be read. LAYE and NSTE
  // need whole numbers, so 1.5 and 2.5 are refused, as are values too large for the type, such as
  // 1E400 for a double. TIME, TSTE and NSTE first write their current value, still 0 here, which
  // shows that the bad parameter was not stored.
  const std::vector<Case> cases = {
      {"BOGUS", {}, ILLEGAL},
      {"XLAYE 2", {}, ILLEGAL},
      {"LAYE", {}, MISSING},
      {"LAYE x", {}, ILLEGAL},
      {"LAYE 1.5", {}, ILLEGAL},
      {"LAYE 99999999999999999999", {}, ILLEGAL},
      {"LKUP", {}, MISSING},
      {"LKUP MAYBE", {}, ILLEGAL},
      {"UPPE", {}, MISSING},
      {"USA", {}, MISSING},
      {"USA X", {}, ILLEGAL},
      {"FILE", {}, MISSING},
      {"LOGS", {}, MISSING},
      {"LOGS many", {}, ILLEGAL},
      {"TSAV", {}, MISSING},
      {"COIN MAYBE", {}, ILLEGAL},
      {"COIN 1 X", {}, ILLEGAL},
      {"TIME abc", {"CURRENT TIME IS    0.0000      UNITS"}, ILLEGAL},
      {"TIME 1E400", {"CURRENT TIME IS    0.0000      UNITS"}, ILLEGAL},
      {"TSTE 1x", {"CURRENT TIMESTEP IS    0.0000      UNITS"}, ILLEGAL},
      {"NSTE 2.5", {"CURRENT NUMBER OF TIMESTEPS IS      0"}, ILLEGAL},
      {"NSTE 99999999999", {"CURRENT NUMBER OF TIMESTEPS IS      0"}, ILLEGAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The report stands after the command's own output and before the next banner, since it is
    // written when the loop comes round again.
    expectTranscript({c.line}, cat({{SETUP, c.line}, c.written, {c.report, banner(1), "STOP"}}));
  }
}

TEST(MainMenuTranscript, AStopAfterAFailedCommandStillReportsIt) {
  // The pass that writes the report is the one that reads STOP, so the error is not lost when no
  // further command follows.
  expectTranscript({"LAYE"}, {SETUP, "LAYE", MISSING, banner(1), "STOP"});
}

TEST(MainMenuTranscript, OverlongLinesAreCutAtEightyCharacters) {
  // This is the longest line accepted without the message: 6 characters and 74 blanks make exactly
  // 80.
  const std::string line80 = "TIME 7" + std::string(74, ' ');
  // Cut at 80 characters, the number word is "3"; whole it would be 3999...
  const std::string line100 = "TSTE" + std::string(75, ' ') + "3" + std::string(20, '9');
  // The 3 sits in column 80 (4 letters, 75 blanks, then the digit), so it survives the cut and
  // sets the time step. The console shows just 78 characters of a line, so the echo loses the 3
  // and, with its trailing blanks dropped, reads "TSTE".
  expectTranscript({line80, line100},
                   {SETUP, "TIME 7", "CURRENT TIME IS    7.0000      UNITS", banner(1),
                    "[Error] The line has more than 80 characters; it was cut to 80.", "TSTE",
                    "CURRENT TIMESTEP IS    3.0000      UNITS", banner(1), "STOP"});
}

// --- Small commands --------------------------------------------------------

TEST(MainMenuTranscript, TimeStepAndNumberOfStepsReportAndSet) {
  // Each command sets its value before reporting it, so the line after TIME 2.5 already shows the
  // new time. 1E300 equals 0.1 times 10 to the power 301; a three-digit exponent leaves no room
  // for the letter E, which gives 0.10000+301.
  expectTranscript({"TIME", "TIME 2.5", "TIME", "TSTE 0.125", "TSTE", "NSTE 12", "NSTE", "TIME 1E300"},
                   {SETUP,
                    "TIME",
                    "CURRENT TIME IS    0.0000      UNITS",
                    banner(1),
                    "TIME 2.5",
                    "CURRENT TIME IS    2.5000      UNITS",
                    banner(1),
                    "TIME",
                    "CURRENT TIME IS    2.5000      UNITS",
                    banner(1),
                    "TSTE 0.125",
                    "CURRENT TIMESTEP IS   0.12500      UNITS",
                    banner(1),
                    "TSTE",
                    "CURRENT TIMESTEP IS   0.12500      UNITS",
                    banner(1),
                    "NSTE 12",
                    "CURRENT NUMBER OF TIMESTEPS IS     12",
                    banner(1),
                    "NSTE",
                    "CURRENT NUMBER OF TIMESTEPS IS     12",
                    banner(1),
                    "TIME 1E300",
                    "CURRENT TIME IS   0.10000+301  UNITS",
                    banner(1),
                    "STOP"});
}

TEST(MainMenuTranscript, TitleIsShownTruncatedAndKept) {
  // The title is taken from the raw line, not from parsed words, so leading and double blanks
  // survive. It keeps 16 characters: "A title longer than sixteen" becomes "A title longer t". An
  // empty line shows the current title and leaves it as it is.
  expectTranscript({"TITL", "", "T", "A title longer than sixteen", "TITL", "", "TITL", "  two  words", "TITL", ""},
                   {SETUP,
                    "TITL",
                    "ENTER TITLE OF LESS THAN 17 CHARACTERS, INCLUDING BLANKS",
                    "PRESS ENTER FOR DISPLAY OF CURRENT TITLE",
                    " ",
                    "PROJECT:  UNNAMED",
                    banner(1),
                    "T",
                    "ENTER TITLE OF LESS THAN 17 CHARACTERS, INCLUDING BLANKS",
                    "PRESS ENTER FOR DISPLAY OF CURRENT TITLE",
                    "A title longer than sixteen",
                    "++++TITLE MUST BE LESS THAN 17 CHARACTERS; HAS BEEN TRUNCATED+++",
                    banner(1),
                    "TITL",
                    "ENTER TITLE OF LESS THAN 17 CHARACTERS, INCLUDING BLANKS",
                    "PRESS ENTER FOR DISPLAY OF CURRENT TITLE",
                    " ",
                    "PROJECT:  A title longer t",
                    banner(1),
                    "TITL",
                    "ENTER TITLE OF LESS THAN 17 CHARACTERS, INCLUDING BLANKS",
                    "PRESS ENTER FOR DISPLAY OF CURRENT TITLE",
                    "  two  words",
                    banner(1),
                    "TITL",
                    "ENTER TITLE OF LESS THAN 17 CHARACTERS, INCLUDING BLANKS",
                    "PRESS ENTER FOR DISPLAY OF CURRENT TITLE",
                    " ",
                    "PROJECT:    two  words",
                    banner(1),
                    "STOP"});
}

TEST(MainMenuTranscript, LayerChangesAskBeforeAddingALayer) {
  // The question comes up only for a layer that does not exist yet. An answer other than yes or no
  // repeats just the second line of the question, and case does not matter. NO puts back the layer
  // that was active before, so the banner still shows 1.
  expectTranscript({"LAYE 1", "LAYE 2", "NO", "LAYE 2", "maybe", "Yes", "LAYE 1", "LAYE 2"},
                   {SETUP,
                    "LAYE 1",
                    banner(1),
                    "LAYE 2",
                    "YOU ARE ATTEMPTING TO ADD A NEW LAYER (NUMBER  2) TO THE MODEL...",
                    "ARE YOU SURE? PLEASE ANSWER YES OR NO",
                    "NO",
                    "NO ACTION TAKEN",
                    "LAYER CHANGE CANCELLED, ACTIVE AQUIFER RESTORED TO LAYER  1",
                    banner(1),
                    "LAYE 2",
                    "YOU ARE ATTEMPTING TO ADD A NEW LAYER (NUMBER  2) TO THE MODEL...",
                    "ARE YOU SURE? PLEASE ANSWER YES OR NO",
                    "maybe",
                    "ARE YOU SURE? PLEASE ANSWER YES OR NO",
                    "Yes",
                    "ACTION TAKEN",
                    "LAYER CHANGED TO  2; PLEASE SPECIFY PROPERTIES FOR THIS NEW LAYER IN THE",
                    "AQUIFER AND REFERENCE MODULES",
                    banner(2),
                    "LAYE 1",
                    banner(1),
                    "LAYE 2",  // layer 2 exists now: no question
                    banner(2),
                    "STOP"});
}

TEST(MainMenuTranscript, LayersBeyondSixAreLimitedAndLayersBelowOneRefused) {
  // The limit is applied after the question has been answered, so the question and the
  // confirmation both name 9 before the layer is set to 6. Numbers below 1 are refused without a
  // question and leave layer 6 active; they are not raised to 1.
  expectTranscript({"LAYE 9", "y", "LAYE 0", "LAYE -2"},
                   {SETUP,
                    "LAYE 9",
                    "YOU ARE ATTEMPTING TO ADD A NEW LAYER (NUMBER  9) TO THE MODEL...",
                    "ARE YOU SURE? PLEASE ANSWER YES OR NO",
                    "y",
                    "ACTION TAKEN",
                    "LAYER CHANGED TO  9; PLEASE SPECIFY PROPERTIES FOR THIS NEW LAYER IN THE",
                    "AQUIFER AND REFERENCE MODULES",
                    "+++LAYER NUMBER MUST BE LESS THAN  7",
                    ": IT IS SET TO  6 NOW+++",
                    banner(6),
                    "LAYE 0",
                    "+++LAYER NUMBER MUST BE 1 OR MORE; ACTIVE LAYER REMAINS  6+++",
                    banner(6),
                    "LAYE -2",
                    "+++LAYER NUMBER MUST BE 1 OR MORE; ACTIVE LAYER REMAINS  6+++",
                    banner(6),
                    "STOP"});
}

TEST(MainMenuTranscript, LeakageBoundaryUpperAndLower) {
  // LKUP and UPPE set the same boundary choice. It starts at the upper one, so the first LKUP OFF
  // reports a change and the second reports that it is already set. O is read as ON, which is why
  // UPPE O finds the upper boundary in place.
  expectTranscript({"LKUP OFF", "LKUP OFF", "UPPE ON", "UPPE O", "LKUP XYZ"},
                   {SETUP, "LKUP OFF", "LOWER BOUNDARY OF AQUIFER SET FOR LEAKAGE COMPUTATION", banner(1),
                    "LKUP OFF", "LOWER BOUNDARY OF AQUIFER ALREADY SET FOR LEAKAGE COMPUTATION", banner(1),
                    "UPPE ON", "UPPER BOUNDARY OF AQUIFER SET FOR LEAKAGE COMPUTATION", banner(1), "UPPE O",
                    "UPPER BOUNDARY OF AQUIFER ALREADY SET FOR LEAKAGE COMPUTATION", banner(1), "LKUP XYZ", ILLEGAL,
                    banner(1), "STOP"});
}

TEST(MainMenuTranscript, UsaDecidesWhetherACommaSeparatesWords) {
  // With USA on, "TIME,3" is two words. With USA off it is one word, which
  // matches TIME by its first four characters: the time is only reported.
  expectTranscript({"TIME,3", "USA OFF", "TIME,4", "USA ON", "TIME,5"},
                   {SETUP, "TIME,3", "CURRENT TIME IS    3.0000      UNITS", banner(1), "USA OFF", banner(1),
                    "TIME,4", "CURRENT TIME IS    3.0000      UNITS", banner(1), "USA ON", banner(1), "TIME,5",
                    "CURRENT TIME IS    5.0000      UNITS", banner(1), "STOP"});
}

TEST(MainMenuTranscript, CoincidingControlPointSettings) {
  const std::string relative1 = "THE DISTANCE FOR CHECKING COINCIDING CONTROL POINTS WILL BE COMPUTED";
  const std::string relative2 = "AS   0.10000E-07 TIMES THE LENGTH OF THE DIAGONAL OF THE CURRENT WINDOW";
  // One value holds three settings. A positive number is an absolute distance, OFF disables the
  // check, and a negative number returns to the starting rule, a distance relative to the window's
  // diagonal: 0.10000E-07 is 1E-8 times its length. COIN without a parameter is a query and so
  // does not count as missing one.
  expectTranscript({"COIN", "COIN 2.5", "COIN", "COIN OFF", "COIN", "COIN O", "COIN 3 CHEC", "COIN", "COIN -1", "COIN"},
                   {SETUP,
                    "COIN",
                    relative1,
                    relative2,
                    banner(1),
                    "COIN 2.5",
                    banner(1),
                    "COIN",
                    "DISTANCE FOR CHECKING OF COINCIDING CONTROL POINTS IS   0.25000E+01",
                    banner(1),
                    "COIN OFF",
                    banner(1),
                    "COIN",
                    "CHECKING OF COINCIDING CONTROL POINTS IS DISABLED",
                    banner(1),
                    "COIN O",
                    banner(1),
                    "COIN 3 CHEC",
                    banner(1),
                    "COIN",
                    "DISTANCE FOR CHECKING OF COINCIDING CONTROL POINTS IS   0.30000E+01",
                    banner(1),
                    "COIN -1",
                    banner(1),
                    "COIN",
                    relative1,
                    relative2,
                    banner(1),
                    "STOP"});
}

TEST(MainMenuTranscript, ObsoleteAndDisabledCommandsShowTheirBoxes) {
  // These messages are not parameter errors: the [Error] boxes replace the command, and no ILLEGAL
  // or MISSING report follows at the next pass.
  expectTranscript({"PAUS", "FONT", "LOGS 40", "FITW ON", "FITW OFF", "FITW", "FITW MAYBE"},
                   {SETUP,
                    "PAUS",
                    "[Error] The pause command has been disabled",
                    banner(1),
                    "FONT",
                    "[Error] The command <FONT> is no longer supported",
                    banner(1),
                    "LOGS 40",
                    "[Error] It is no longer necessary to set the text log size.",
                    banner(1),
                    "FITW ON",
                    "NUVEK WINDOW WILL BE SYNCRONIZED TO FIT GUI CANVAS",
                    banner(1),
                    "FITW OFF",
                    "NUVEK WINDOW WILL REMAIN FIXED (IT WILL NOT BE FIT TO GUI CANVAS)",
                    banner(1),
                    "FITW",
                    "WINDOW X1 Y1 X2 Y2 = -2.00000E+02 -2.00000E+02  2.00000E+02  2.00000E+02",
                    banner(1),
                    "FITW MAYBE",  // no ON or OFF: the window is fetched and shown, no error
                    "WINDOW X1 Y1 X2 Y2 = -2.00000E+02 -2.00000E+02  2.00000E+02  2.00000E+02",
                    banner(1),
                    "STOP"});
}

TEST(MainMenuTranscript, LayoutWaitsForOneLine) {
  // LAYO swallows the line after it. TIME 5 is echoed but not run, so the following TIME still
  // reports 0.0000.
  expectTranscript({"LAYO", "TIME 5", "TIME"}, {SETUP, "LAYO", "TIME 5", banner(1), "TIME",
                                               "CURRENT TIME IS    0.0000      UNITS", banner(1), "STOP"});
}

TEST(MainMenuTranscript, BoxesNeedTheirParametersFirst) {
  expectTranscript({"BOXS"}, {SETUP, "BOXS", "+++YOU MUST ENTER THE BOX PARAMETERS PRIOR TO ENTERING THIS COMMAND+++",
                              banner(1), "STOP"});
}

// --- Solve runs -----------------------------------------------------------

TEST(MainMenuTranscript, SolveCommandsCheckTheLayersFirst) {
  // All five commands pass the same layer check before doing anything, and a newly started console
  // has layer 1 without its properties, so each is refused with the same two lines.
  for (const char* cmd : {"SOLV", "ITER", "REIT", "ZSOL", "TSOL"}) {
    SCOPED_TRACE(cmd);
    expectTranscript({cmd},
                     {SETUP, cmd, "+++LAYER  1 HAS NOT BEEN INITIALIZED: SOLUTION ATTEMPT CANCELLED+++",
                      "+++ENTER REFERENCE POINT AND/OR GLOBAL AQUIFER PROPERTIES FOR LAYER  1+++", banner(1), "STOP"});
  }
}

class MainMenuSolve : public MenuTest {
 protected:
  // Layer 1 (and the layers up to n) ready to be solved.
  void ready(int n) {
    AQLAYERS.NLAYERS = n;
    for (int layer = 1; layer <= n; ++layer) {
      // INIT is indexed from 0, while PutRfSet takes the layer number counted from 1.
      AQLAYERS.INIT[layer - 1] = LTRUE;
      PutRfSet(layer, LTRUE);
    }
  }
  int count(const std::string& call) {
    int n = 0;
    // Each exact match of the recorded call adds 1, since the comparison counts as 0 or 1.
    for (const auto& c : calls()) n += c == call;
    return n;
  }
};

TEST_F(MainMenuSolve, AnUnreadyModelChangesNothing) {
  // The starting values differ from what the commands would set: REIT makes the iteration number
  // -1, ZSOL makes it 0, and SOLV sets the time step to 0. Unchanged values therefore prove that
  // the layer check comes before any of these assignments.
  SVSTATE.ITERNR = 7;
  MODELSTATE.ISTEP = 4;
  run({"REIT", "ZSOL", "SOLV"});
  EXPECT_EQ(SVSTATE.ITERNR, 7);
  EXPECT_EQ(MODELSTATE.ISTEP, 4);
  EXPECT_EQ(count("CALCULATING"), 0);
  EXPECT_EQ(count("MODELCHANGED"), 0);
}

TEST_F(MainMenuSolve, TheFrameOfEverySolveRun) {
  ready(1);
  // Recording must be on before the run, or the "clear" looked for below would not be in the
  // drawing list.
  console_shell::state().recordDrawing = true;
  MODELSTATE.ISTEP = 4;
  run({"SOLV"});
  EXPECT_EQ(MODELSTATE.ISTEP, 0);
  EXPECT_EQ(MAINSTATE.FROMSTART, LFALSE);
  EXPECT_EQ(count("CALCULATING"), 1);
  EXPECT_EQ(count("REFRESHVIEW"), 1);
  EXPECT_EQ(count("MODELCHANGED"), 1);
  const auto& d = console_shell::state().drawing;
  EXPECT_NE(std::find(d.begin(), d.end(), "clear"), d.end());
}

TEST_F(MainMenuSolve, IterationNumberOfReitAndZsol) {
  ready(1);
  SVSTATE.ITERNR = 5;
  run({"REIT"});
  EXPECT_EQ(SVSTATE.ITERNR, -1);
  // REIT left -1 here, so the number is set again to make ZSOL's own 0 visible. These model values
  // outlive the fresh console made below, as the unchanged ISTEP shows.
  SVSTATE.ITERNR = 5;
  SVSTATE.COINCDIST = 3.0;
  MODELSTATE.ISTEP = 2;
  nuvek_test::freshConsole();
  run({"ZSOL"});
  EXPECT_EQ(SVSTATE.ITERNR, 0);
  // ZSOL also drops the distance of 3. A negative value is the setting COIN reports as relative to
  // the window's diagonal.
  EXPECT_EQ(SVSTATE.COINCDIST, -1.0);
  EXPECT_EQ(MODELSTATE.ISTEP, 2);  // ZSOL leaves the time step alone
}

TEST_F(MainMenuSolve, TransientRunStepsTheTime) {
  ready(2);
  run({"TSTE 0.5", "NSTE 3", "TSOL 0.05"});
  // Three steps of 0.5 from time 0 give 1.5. The model change is announced once for the whole run,
  // not once per step.
  EXPECT_DOUBLE_EQ(MODELSTATE.TIME, 1.5);
  EXPECT_EQ(MODELSTATE.ISTEP, 3);
  EXPECT_EQ(MODELSTATE.TRANSIENT, LTRUE);
  EXPECT_EQ(count("MODELCHANGED"), 1);
}

TEST_F(MainMenuSolve, TransientRunWithoutStepsStillClosesItsFrame) {
  ready(1);
  // With zero steps the time does not move and the model is not marked transient, yet the refresh
  // and the change notice must still come, once each, as after a normal run.
  run({"NSTE 0", "TSOL"});
  EXPECT_EQ(MODELSTATE.TIME, 0.0);
  EXPECT_EQ(MODELSTATE.TRANSIENT, LFALSE);
  EXPECT_EQ(count("REFRESHVIEW"), 1);
  EXPECT_EQ(count("MODELCHANGED"), 1);
}

TEST_F(MainMenuSolve, ASecondLayerWithoutReferenceStopsTheRun) {
  ready(1);
  // Raising the count after ready(1) leaves layers 2 and 3 unprepared. The check stops at the
  // first of them, and no calculation is announced even though layer 1 is ready, so all layers are
  // checked before solving begins.
  AQLAYERS.NLAYERS = 3;
  run({"SOLV"});
  const Lines out = output();
  EXPECT_NE(std::find(out.begin(), out.end(), "+++LAYER  2 HAS NOT BEEN INITIALIZED: SOLUTION ATTEMPT CANCELLED+++"),
            out.end());
  EXPECT_EQ(count("CALCULATING"), 0);
}

// --- Reset, STOP, DUMP ----------------------------------------------------

TEST_F(MainMenuSolve, ResetAsksAndResetsTheModel) {
  // The first three lines move the state away from its defaults: lower boundary, layer 3 active,
  // more than one layer. The "n" answers the first RESE and changes nothing; only the "yes" to the
  // second resets the model.
  run({"LKUP OFF", "LAYE 3", "Y", "TIME 4", "RESE", "n", "RESE", "yes"});
  EXPECT_EQ(MODELSTATE.LAYER, 1);
  EXPECT_EQ(MODELSTATE.UPPER, LTRUE);
  EXPECT_EQ(AQNLAYERS(), 1);
  EXPECT_EQ(MODELSTATE.TIME, 4.0);  // the time settings stay
  const Lines out = output();
  EXPECT_NE(std::find(out.begin(), out.end(), "NO ACTION TAKEN"), out.end());
  EXPECT_NE(std::find(out.begin(), out.end(), "UPPER BOUNDARY OF AQUIFER SET FOR LEAKAGE COMPUTATION"), out.end());
}

TEST(MainMenuTranscript, BothRoadsToStopDeleteTheConsolePlaceholders) {
  // ST and STO reach the STOP entry of the command lists, while the full word in either case is
  // caught by the matcher before that. Both ways must do the same clean-up. TIME 3 is not even
  // echoed, so nothing is read after the stop.
  for (const char* stop : {"ST", "STO", "STOP", "stop"}) {
    SCOPED_TRACE(stop);
    nuvek_test::TempDir dir;
    expectTranscript({stop, "TIME 3"}, {SETUP, stop}, &dir);
    EXPECT_FALSE(dir.exists("CONtmp1"));
    EXPECT_FALSE(dir.exists("CONtmp2"));
  }
}

TEST(MainMenuTranscript, StopInsideAMenuLeavesEveryMenu) {
  nuvek_test::TempDir dir;
  // No main menu banner follows the STOP: control does not pass back through the main loop as it
  // would after RETURN.
  expectTranscript({"SWIT", "STOP", "TIME 3"}, cat({{SETUP, "SWIT"}, SWITCH_BANNER, {"STOP"}}), &dir);
  EXPECT_FALSE(dir.exists("CONtmp1"));
}

TEST(MainMenuTranscript, DumpEndsThroughTheFatalRoad) {
  // The console is run directly here because expectTranscript demands exit code 0, while DUMP ends
  // with 1. The message goes to both the normal output and the error stream.
  const nuvek_test::Transcript t = nuvek_test::runConsole({"DUMP", "TIME 3"});
  EXPECT_EQ(t.exitCode, 1);
  EXPECT_EQ(t.out, (Lines{SETUP, "DUMP", "[Error] DUMP: ENGINE STOPPED ON REQUEST"}));
  EXPECT_NE(t.err.find("DUMP: ENGINE STOPPED ON REQUEST"), std::string::npos);
}

// --- Help, command summary, files -----------------------------------------

// The console shows 78 characters of a help line: every line of every help
// file fits, so that nothing a help file says is cut off.
TEST(MainMenuTranscript, EveryHelpFileFitsTheConsole) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(NUVEK_SOURCE_DIR) + "/help")) {
    if (entry.path().extension() != ".hlp") continue;
    ++files;
    std::ifstream in(entry.path());
    // Trailing blanks and the carriage return of a CRLF file are removed before measuring, since
    // they are not visible text and would make a fitting line seem too long.
    for (std::string l; std::getline(in, l);) {
      while (!l.empty() && (l.back() == ' ' || l.back() == '\r')) l.pop_back();
      EXPECT_LE(l.size(), 78u) << entry.path().filename() << ": " << l;
    }
  }
  // Without a minimum count, a folder with no .hlp files would pass, as the loop would have
  // nothing to check.
  EXPECT_GE(files, 9);
}

TEST(MainMenuTranscript, HelpAndCommandSummaryAreFoundByDefault) {
  const Lines help = nuvek_test::helpLines("ZyMnIn.hlp");
  const Lines summary = nuvek_test::helpLines("ZyCmd.hlp");
  // The expected lines come from the same help files, so an empty file would match an empty
  // display. These minimum sizes rule that out.
  ASSERT_GT(help.size(), 10u);
  ASSERT_GT(summary.size(), 3u);
  expectTranscript({"HELP", "COMM"},
                   cat({{SETUP, "HELP"}, help, {banner(1), "COMM"}, summary, {banner(1), "STOP"}}));
}

TEST(MainMenuTranscript, HelpFilesLieBehindTheHelpPrefix) {
  nuvek_test::TempDir dir;
  dir.write("ZyMnIn.hlp", "OWN HELP\r\nSECOND LINE   \n");
  const std::string prefix = "PREF HELP " + dir.path();
  // The prefix and the file name are joined with a slash. The report shows the full name padded or
  // cut to 60 characters, which is why the expected text goes through field().
  const std::string missing = dir.path() + "/none/ZyCmd.hlp";
  expectTranscript({"SWIT", prefix, "RETURN", "HELP", "SWIT", "PREF HELP " + dir.path() + "/none", "RETURN", "COMM"},
                   cat({{SETUP, "SWIT"}, SWITCH_BANNER, {prefix}, SWITCH_BANNER,
                        {"RETURN", banner(1), "HELP", "OWN HELP", "SECOND LINE", banner(1), "SWIT"}, SWITCH_BANNER,
                        {"PREF HELP " + dir.path() + "/none"}, SWITCH_BANNER,
                        {"RETURN", banner(1), "COMM", "FILE " + field(missing, 60) + " NOT ON LINE", banner(1), "STOP"}}),
                   &dir);
}

TEST(MainMenuTranscript, FileShowsATextFileWhole) {
  nuvek_test::TempDir dir;
  std::string text;
  Lines shownLines;
  for (int i = 1; i <= 300; ++i) {
    text += "line " + std::to_string(i) + "\n";
    shownLines.push_back("line " + std::to_string(i));
  }
  // One x more than the console shows: 79 are written to the file and 78 are expected back.
  text += std::string(79, 'x') + "\n";  // characters 79 and 80 are never written
  shownLines.push_back(std::string(78, 'x'));
  dir.write("notes.txt", text);
  expectTranscript({"FILE notes.txt", "FILE absent.txt"},
                   cat({{SETUP, "FILE notes.txt"}, shownLines,
                        {banner(1), "FILE absent.txt", "FILE " + field("absent.txt", 60) + " NOT ON LINE", banner(1),
                         "STOP"}}),
                   &dir);
}

TEST(MainMenuTranscript, TimeFileNameOfTsav) {
  // TSAV has no report of its own; the name is read back in-process below.
  expectTranscript({"TSAV run.tim"}, {SETUP, "TSAV run.tim", banner(1), "STOP"});
}

TEST_F(MainMenuMatch, TsavSetsTheTimeFileAndWithoutANameEmptiesIt) {
  char name[256];
  int len = 0;
  run({"TSAV run.tim"});
  MNGETTIMEFILE(len, name);
  EXPECT_EQ(len, 7);
  // The string is built from the reported length, so the test does not depend on a terminating
  // zero in the buffer.
  EXPECT_EQ(std::string(name, 7), "run.tim");
  nuvek_test::freshConsole();
  run({"TSAV"});
  MNGETTIMEFILE(len, name);
  // TSAV without a name is reported as a missing parameter in the transcript tests, but it still
  // has an effect: the earlier name is gone and the default flag is off.
  EXPECT_EQ(len, 0);
  EXPECT_EQ(MODELSTATE.TIMEFILEDFLT, LFALSE);
}

TEST_F(MainMenuMatch, DeleClearsTheConsole) {
  run({"DELE"});
  EXPECT_NE(std::find(calls().begin(), calls().end(), "CLEARCONSOLE"), calls().end());
}

// --- The start-up file ----------------------------------------------------

TEST(MainMenuTranscript, StartUpFileIsReadBySwitchThenByTheMainLoop) {
  nuvek_test::TempDir dir;
  // SWITCH reads the file first, up to RETURN; the main loop takes the rest. Lines from the file
  // are echoed, but neither banners nor the question about layer 2 appear until the keyboard takes
  // over. By then layer 2 is active, hence banner(2).
  dir.write("Initaem.dat", "LU\nRETURN\nLAYE 2\nY\nTIME 2\n");
  expectTranscript({"TSTE 1"},
                   cat({{SETUP, "LU", "RETURN", "LAYE 2", "Y", "TIME 2", "CURRENT TIME IS    2.0000      UNITS"},
                        END_OF_FILE,
                        {banner(2), "TSTE 1", "CURRENT TIMESTEP IS    1.0000      UNITS", banner(2), "STOP"}}),
                   &dir);
}

TEST(MainMenuTranscript, StartUpFileThatNeverLeavesSwitch) {
  nuvek_test::TempDir dir;
  // Without RETURN, SWITCH itself reaches the end of the file. The main loop then starts its first
  // pass at the keyboard, so no banner stands before TIME 6.
  dir.write("Initaem.dat", "OUTP results.txt\nLOG ON\n");
  expectTranscript({"TIME 6"},
                   cat({{SETUP, "OUTP results.txt", "LOG ON"}, END_OF_FILE, {"TIME 6", banner(1), "STOP"}}), &dir);
  // The redirection made by OUTP stays in force after the start-up file ends: the report of TIME 6
  // goes to results.txt and is absent from the console transcript above.
  EXPECT_EQ(dir.read("results.txt"), "CURRENT TIME IS    6.0000      UNITS\n");
}

TEST(MainMenuTranscript, NoStartUpFileNothingReported) {
  expectTranscript({"TIME"}, {SETUP, "TIME", "CURRENT TIME IS    0.0000      UNITS", banner(1), "STOP"});
}

}  // namespace
