// WINDOW, VIEW, PSET, FIPL, PLOT and MAP through the headless console, from
// the main menu and back, with their texts and refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/command/fmt.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace {

using nuvek_test::fromLine;
using nuvek_test::Lines;

// Each "\\" is one backslash, so the banner opens with three. The transcripts below expect it
// whenever a command ends back in the main menu, after a refusal too.
const std::string kMain = "\\\\\\ Main Menu; Layer=   1 Level=0  Type <COMMAND> for Command Summary///";
const std::string kMainIllegal = "+++ILLEGAL OR MISSING PARAMETERS IN MAIN+++";

// One console session runs the whole script, so a window set by one line is what later lines start
// from.
TEST(OutputTranscript, WindowAndView) {
  const auto t = nuvek_test::runConsole({"WIND", "WIND 0 0 100 50", "WIND", "WIND 100 0 0 50", "WIND 0 50 100 0",
                                         "WIND 5 5 5 5", "again 0 0 10 0", "again 0 0 10 10", "WIND 1 2",
                                         "VIEW 2 0.5 0.25", "VIEW x", "WIND"});
  ASSERT_EQ(t.exitCode, 0) << t.err;
  // Numbers are 13 characters wide: zero and positive values get two leading blanks, negative ones
  // a blank and the sign.
  const std::string e = "  0.00000E+00";
  nuvek_test::Expect x;
  x << "WIND" << "WINDOW X1 Y1 X2 Y2 = -2.00000E+02 -2.00000E+02  2.00000E+02  2.00000E+02" << kMain;
  x << "WIND 0 0 100 50" << kMain << "WIND" << "WINDOW X1 Y1 X2 Y2 =" + e + e + "  1.00000E+02  5.00000E+01"
    << kMain;
  // X1=100 exceeds X2=0, so the base is negative. This refusal goes straight back to the main
  // menu, as does the negative height below.
  x << "WIND 100 0 0 50" << "+++ WINDOW OF NEGATIVE BASE, PLEASE RE-ENTER+++" << kMain;
  x << "WIND 0 50 100 0" << "+++ WINDOW OF NEGATIVE HEIGHT, PLEASE RE-ENTER+++" << kMain;
  // A zero size keeps the command waiting, so no menu follows. "5 5 5 5" fails on both base and
  // height. The next line is read as a new window: 0 0 10 0 has base 10 but height 0, and 0 0 10
  // 10 is accepted.
  x << "WIND 5 5 5 5" << "+++ WINDOW OF ZERO BASE, PLEASE RE-ENTER+++" << "+++ WINDOW OF ZERO HEIGHT, PLEASE RE-ENTER+++"
    << "again 0 0 10 0" << "+++ WINDOW OF ZERO HEIGHT, PLEASE RE-ENTER+++" << "again 0 0 10 10" << kMain;
  x << "WIND 1 2" << kMainIllegal << kMain << "VIEW 2 0.5 0.25" << kMain << "VIEW x"
    << "+++ILLEGAL COMMAND IN MAIN+++" << kMain;
  // The window is still 0 0 10 10, the last accepted entry: neither the short WIND nor the VIEW
  // lines changed it.
  x << "WIND" << "WINDOW X1 Y1 X2 Y2 =" + e + e + "  1.00000E+01  1.00000E+01" << kMain << "STOP";
  EXPECT_EQ(fromLine(t, "WIND"), x.lines);
}

// Each module shows its menu on entry and again after a command, refused or not; RETU brings back
// only the main banner.
TEST(OutputTranscript, PsetFiplAndMapReturnToTheMainMenu) {
  nuvek_test::TempDir dir;
  const auto t = nuvek_test::runConsole({"PSET", "LCTY 6 1", "RETU", "FIPL", "RECO", "RETU", "MAP", "MAXI", "RETU"},
                                        &dir);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  // The title takes 26 characters, so 43 blanks and three slashes fill 72 columns.
  const Lines pset = {"\\\\\\  ROUTINE SET PLOT MODE" + std::string(43, ' ') + "///",
                      "<COLOR><BW><SINGLE><TEXT>(<ON>/<OFF>)[N]<DUAL><PRINTER><PLOTTER><SCREEN>",
                      "<PALETTE>(CODE)<PMHI>(CODE,TYPE)<PMTYPE>(CODE,TYPE)<HELP><PAGE>(<ON>/<OFF>)",
                      "<LONG>(<ON>/<OFF>)<META><RETURN><LDTYPE>(CODE,TYPE)<LCTYPE>(CODE,TYPE)",
                      "<MANCOLOR>(<ON>/<OFF>)<MOUSE>(<ON>/<OFF>)<DRIVER><AUTOCLEARPLOT>(<ON>/<OFF>)"};
  const Lines fipl = {"\\\\\\  Module=FIPLOT              Level=1    Routine=INPUT             ///",
                      "<RECORDING>(<ON>/<OFF>)<HELP><RETURN>"};
  const Lines map = {"\\\\\\  Module=MAP                 Level=1    Routine=INPUT             ///",
                     "<CURVE><POINT><WINDOW>(X1,Y1,X2,Y2)<PLOT>(ON/OFF)<HELP><SWITCH><MAXIMUM>",
                     "<MAPWINDOW><READ><SAVE><RESET><RETURN>"};
  nuvek_test::Expect x;
  // LCTY 6 1 asks for code 6, above the 4 supported.
  x << "PSET" << pset << "LCTY 6 1" << "+++ONLY    4 CODES SUPPORTED+++" << pset << "RETU" << kMain;
  x << "FIPL" << fipl << "RECO" << "+++ILLEGAL OR MISSING PARAMETERS IN FIPLOT+++" << fipl << "RETU" << kMain;
  x << "MAP" << map << "MAXI" << "MAXIMUM NUMBER OF COORDINATES:    10000" << "MAXIMUM NUMBER OF ITEMS      :     5000"
    << map << "RETU" << kMain << "STOP";
  EXPECT_EQ(fromLine(t, "PSET"), x.lines);
}

TEST(OutputTranscript, ContourDialogueAfterAGrid) {
  const auto t = nuvek_test::runConsole({"PLOT", "AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "REFE", "0 0 20",
                                         "RETU", "SOLV", "GRID 10", "PLOT", "abc", "20 1 21", "PLOT", "R", "PLOT",
                                         "D"});
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const Lines first = fromLine(t, "PLOT");
  // Guards the index below: the echoed PLOT needs a reply after it.
  ASSERT_GE(first.size(), 2u);
  EXPECT_EQ(first[1], "+++ MISSING GRID PARAMETERS +++");
  // A reference point alone: the head is 20 everywhere.
  const std::string minMax = "MIN. LEVEL= " + fmt::pew(20, 14, 6) + " MAX. LEVEL= " + fmt::pew(20, 14, 6);
  const Lines prompt = {"<D>EFAULT [NUMBER OF LEVELS] <C>LEAR PLOT", "(MIN LEVEL [INCREMENT {>0}][MAX LEVEL]",
                        "(MAX LEVEL [DECREMENT {<0}][MIN LEVEL]", minMax};
  nuvek_test::Expect x;
  // After "abc" only the level range is repeated, not the full prompt, and the dialogue still
  // waits. "20 1 21" then asks for levels 20 and 21, of which the flat head of 20 meets just the
  // first.
  x << "PLOT" << prompt << "abc" << "+++ ILLEGAL OR MISSING PARAMETERS IN PLOT +++" << minMax << "20 1 21"
    << "PLOTTED A SINGLE LEVEL" << kMain << "PLOT" << prompt << "R" << "+++ PLOT LEVELS NOT SPECIFIED: ABORTED +++"
    << kMain;
  // Default levels of a flat grid: nothing to draw, nothing said.
  x << "PLOT" << prompt << "D" << kMain << "STOP";
  // PLOT was also typed before the grid existed, so the transcript is cut at GRID 10 first and
  // then at the next PLOT.
  const Lines afterGrid = fromLine(t, "GRID 10");
  EXPECT_EQ(fromLine({afterGrid, "", 0}, "PLOT"), x.lines);
}

}  // namespace
