// Command files: the units and flags of INPUT as files are connected,
// nested, ended and given up.
#include <cstring>
#include <filesystem>

#include "engine/command/bridge.h"
#include "engine/command/cmdfile.h"
#include "engine/command/console.h"
#include "engine/command/lineio.h"
#include "engine/command/lutable.h"
#include "engine/command/parse.h"
#include "engine/command/units.h"
#include "tests/command/menu_lines.h"

using namespace nuvek;

namespace {

using namespace menu_test;
using nuvek_test::setLine;

// Drives SWITCH with lines typed at the console and command files written to the test directory,
// then reads on through IOLINE as a module would. The tests follow LUTABLE through each change:
// the unit INPUT is on, the nesting level, the echo and the messages flag. A file that replaces
// the console is read on unit 1, while CALL goes a level deeper on a nesting unit. Refused
// connections must leave the streams and the files on disk as they were.
class CmdFileTest : public MenuTest {
 protected:
  // Reads one line as any module does.
  std::string readLine() {
    IOLINE(STREAM_INPUT, 1);
    return std::string(CMDLINE, PRLENTRIM(CMDLEN, CMDLINE));
  }
  bool onConsole(int unit) { return nv::isTrue(IOUNITISCON(unit)); }
};

TEST_F(CmdFileTest, AFileReplacingTheConsoleIsReadOnUnitOneWithItsLinesEchoed) {
  dir_.write("a.dat", "SWIT\nEND\n");
  setLine("SWIT a.dat");
  // The name stands on the command line itself, so SWITCH connects the file and returns without
  // reading from it; the file's first line is left for readLine.
  SWITCH();
  EXPECT_EQ(LUTABLE.LUINPUT, 1);
  EXPECT_EQ(LUTABLE.LUECHO[0], 46);
  EXPECT_EQ(LUTABLE.ECHOON[0], LTRUE);
  EXPECT_EQ(LUTABLE.MESSAGESON, LFALSE);
  EXPECT_EQ(readLine(), "SWIT");
  PRTOKEN();
  SWITCH();  // the menu reads END from the file
  EXPECT_EQ(LUTABLE.LUINPUT, 45);
  EXPECT_EQ(LUTABLE.LUECHO[0], 11);
  EXPECT_EQ(LUTABLE.ECHOON[0], LFALSE);
  EXPECT_EQ(LUTABLE.MESSAGESON, LTRUE);
  EXPECT_FALSE(lu::isOpen(1));
  EXPECT_EQ(output(), (Lines{"SWIT", "END"}));
}

TEST_F(CmdFileTest, AFileThatSimplyEndsGivesRetAndTheConsoleOnTheUnitStillChosen) {
  dir_.write("a.dat", "TIME 1\n");
  setLine("SWIT a.dat");
  SWITCH();
  EXPECT_EQ(readLine(), "TIME 1");
  // The file holds only TIME 1. The RET is supplied at its end, and INPUT stays on unit 1, which
  // is now connected to the console.
  EXPECT_EQ(readLine(), "RET");
  EXPECT_EQ(LUTABLE.LUINPUT, 1);
  EXPECT_TRUE(onConsole(1));
  EXPECT_EQ(LUTABLE.MESSAGESON, LTRUE);
  EXPECT_EQ(LUTABLE.ECHOON[0], LFALSE);
  type({"TIME 2"});
  EXPECT_EQ(readLine(), "TIME 2");  // the console is INPUT again
}

TEST_F(CmdFileTest, CallFromTheConsoleOpensLevelTwo) {
  dir_.write("b.dat", "TIME 1\n");
  setLine("SWIT");
  type({"CALL b.dat"});
  SWITCH();
  EXPECT_EQ(LUTABLE.NESTLEVEL, 2);
  EXPECT_EQ(LUTABLE.LUINPUT, 32);
  // The caller's unit 45 is kept in the first nesting slot while level 2 reads on 32; when b.dat
  // ends, INPUT goes back to 45 from there.
  EXPECT_EQ(LUTABLE.NESTUNIT[0], 45);
  EXPECT_EQ(readLine(), "TIME 1");
  EXPECT_EQ(readLine(), "RET");
  EXPECT_EQ(LUTABLE.NESTLEVEL, 1);
  EXPECT_EQ(LUTABLE.LUINPUT, 45);
  EXPECT_FALSE(lu::isOpen(32));
}

TEST_F(CmdFileTest, EndAtLevelOneOnTheConsoleOnlySwitchesMessagesOn) {
  // The flag is cleared first, since it starts out true and the effect of END would not show
  // otherwise.
  LUTABLE.MESSAGESON = LFALSE;
  setLine("SWIT");
  type({"END"});
  SWITCH();
  EXPECT_EQ(LUTABLE.LUINPUT, 45);
  EXPECT_EQ(LUTABLE.MESSAGESON, LTRUE);
  EXPECT_TRUE(console_shell::state().input.empty());
}

TEST_F(CmdFileTest, BackAtLevelOneClosesAFileThatReplacedTheConsole) {
  dir_.write("a.dat", "BACK\nRETURN\n");
  setLine("SWIT");
  type({"INPU a.dat"});
  SWITCH();  // INPU connects, the menu reads BACK and then prompts at the console
  EXPECT_EQ(LUTABLE.LUINPUT, 45);
  EXPECT_FALSE(lu::isOpen(1));
  const Lines out = output();
  EXPECT_NE(std::find(out.begin(), out.end(), "+++YOU ARE DOWN TO THE LOWEST LEVEL OF NESTING; NO ACTION TAKEN+++"),
            out.end());
}

TEST_F(CmdFileTest, AStartUpFileThatDoesNotExistIsSilent) {
  char name[256];
  std::memset(name, ' ', sizeof name);
  std::memcpy(name, "Initaem.dat", 11);
  IOPUSHINPUT(name);
  EXPECT_TRUE(output().empty());
  EXPECT_EQ(LUTABLE.LUINPUT, 45);
}

TEST_F(CmdFileTest, AGivenUnitOfAnotherStreamIsNotTakenForInput) {
  dir_.write("a.dat", "TIME 1\n");
  setLine("SWIT");
  // OUTPUT takes unit 4 first, so the explicit request for unit 4 is refused and INPUT stays on
  // 45, from where RETURN is then read.
  type({"OUTP o.txt", "INPU a.dat 4", "RETURN"});
  SWITCH();
  EXPECT_EQ(LUTABLE.LUINPUT, 45);
  EXPECT_EQ(LUTABLE.LUOUTPUT, 4);
  const Lines out = output();
  EXPECT_NE(std::find(out.begin(), out.end(),
                      "+++CANNOT CLOSE UNIT   4 WHICH IS IN USE. PLEASE SPECIFY ALTERNATIVE+++"),
            out.end());
  EXPECT_EQ(dir_.read("a.dat"), "TIME 1\n");  // the command file never received output
}

TEST_F(CmdFileTest, ANestingUnitThatServesAStreamGivesTheFilesUp) {
  dir_.write("b.dat", "TIME 1\n");
  setLine("SWIT");
  // OUTPUT is put on 32, the unit level 2 would read on, so the CALL cannot go through and the
  // level stays at 1.
  type({"OUTP o.txt 32", "CALL b.dat"});
  SWITCH();
  EXPECT_EQ(LUTABLE.NESTLEVEL, 1);
  EXPECT_EQ(LUTABLE.LUINPUT, 45);
  EXPECT_EQ(LUTABLE.LUOUTPUT, 32);
  EXPECT_EQ(dir_.read("b.dat"), "TIME 1\n");
  const Lines out = output();
  EXPECT_NE(std::find(out.begin(), out.end(),
                      "+++CANNOT CLOSE UNIT  32 WHICH IS IN USE. PLEASE SPECIFY ALTERNATIVE+++"),
            out.end());
}

TEST_F(CmdFileTest, TheShellLoadsAModelFileByItsFullName) {
  // The shell issues "switch" with a placeholder word and hands over the
  // path, which no INPUT prefix changes.
  std::filesystem::create_directory(dir_.path() + "/models");
  dir_.write("models/model.dat", "TIME 1\n");
  std::memset(SWITCHSET.PREFIX[PREFIX_INPUT - 1], ' ', 256);
  std::memcpy(SWITCHSET.PREFIX[PREFIX_INPUT - 1], "elsewhere", 9);
  // The prefix is a blank-padded field with its length kept apart, so both must be set. Were it
  // applied here, the path would begin with "elsewhere" and the model file would not be found.
  SWITCHSET.PREFIXLEN[PREFIX_INPUT - 1] = 9;
  console_shell::state().loadingFile = true;
  console_shell::state().loadingName = dir_.path() + "/models/model.dat";
  setLine("switch [long path placeholder] ");
  SWITCH();
  EXPECT_EQ(LUTABLE.LUINPUT, 1);
  EXPECT_EQ(readLine(), "TIME 1");
}

TEST_F(CmdFileTest, TheLineThatEndsTheMenuAfterAPopReachesTheReader) {
  // A file called from a file: at its end the caller goes on in the SWITCH
  // menu, and the reader receives the RETURN that ended the menu.
  dir_.write("c1.dat", "SWIT\nCALL c2.dat\nRETURN   now\nTIME 11\n");
  dir_.write("c2.dat", "TIME 2\n");
  setLine("SWIT");
  // The console is level 1, c1.dat level 2 and c2.dat level 3. When c2.dat ends, the menu of
  // c1.dat resumes and takes "RETURN   now"; the reader gets that line whole, inner blanks
  // included, in place of a RET.
  type({"CALL c1.dat"});
  SWITCH();
  EXPECT_EQ(readLine(), "SWIT");
  PRTOKEN();
  SWITCH();
  EXPECT_EQ(LUTABLE.NESTLEVEL, 3);
  EXPECT_EQ(readLine(), "TIME 2");
  EXPECT_EQ(readLine(), "RETURN   now");
  EXPECT_EQ(LUTABLE.NESTLEVEL, 2);
  EXPECT_EQ(readLine(), "TIME 11");
}

}  // namespace
