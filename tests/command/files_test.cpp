// Files on logical units: prompts for file names, creating, opening and
// deleting files, the temporary units and showing a text file.
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/command/bridge.h"
#include "engine/command/files.h"
#include "engine/command/lutable.h"
#include "engine/command/parse.h"
#include "engine/command/units.h"
#include "tests/command/menu_lines.h"

using namespace nuvek;

namespace {

using namespace menu_test;

// Exercises the calls that create, open, delete and show files on logical units, with answers
// typed ahead and the console transcript compared line by line. CRFILEP and OPFILUP ask for a name
// and report through status, while CRFILEUP and IOSHOWFILE take the name from STRBUF. The
// temporary units come from a pool of five, which IOGETTMPLU and IOFREETMPLU count in LUTABLE. The
// members are the arguments most calls share; status starts at 99, so a call that never sets it is
// noticed.
class FilesTest : public MenuTest {
 protected:
  int unit = 60;
  int formatted = FILE_FORMATTED;
  int binary = FILE_UNFORMATTED;
  int noPrefix = 0;
  int status = 99;
};

TEST_F(FilesTest, APromptAnsweredWithROrRetAborts) {
  for (const char* answer : {"R", "r", "RET", "ret", "Ret"}) {
    SCOPED_TRACE(answer);
    type({answer});
    CRFILEP(unit, formatted, status, noPrefix);
    EXPECT_EQ(status, -10);
    EXPECT_FALSE(lu::isOpen(unit));
    type({answer});
    OPFILUP(unit, binary, status, noPrefix);
    EXPECT_EQ(status, -10);
  }
  // Each round leaves four lines: the prompt of CRFILEP with its answer, then the prompt of
  // OPFILUP with the same answer. The answer is echoed in the case it was typed in.
  EXPECT_EQ(output(), (Lines{"<FILENAME><R>{to abort}", "R", "PLEASE ENTER FILENAME; <R> TO ABORT", "R",
                             "<FILENAME><R>{to abort}", "r", "PLEASE ENTER FILENAME; <R> TO ABORT", "r",
                             "<FILENAME><R>{to abort}", "RET", "PLEASE ENTER FILENAME; <R> TO ABORT", "RET",
                             "<FILENAME><R>{to abort}", "ret", "PLEASE ENTER FILENAME; <R> TO ABORT", "ret",
                             "<FILENAME><R>{to abort}", "Ret", "PLEASE ENTER FILENAME; <R> TO ABORT", "Ret"}));
}

TEST_F(FilesTest, WordsThatOnlyBeginWithRAreFileNames) {
  // Only the whole words R and RET abort. RETURN, although it begins with RET, is a valid file
  // name here, and so is RE.
  for (const char* name : {"RETURN", "RE", "RUN.DAT"}) {
    SCOPED_TRACE(name);
    type({name});
    CRFILEP(unit, formatted, status, noPrefix);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(dir_.exists(name));
    // The same unit serves every round, so it has to be closed before the next name is tried.
    lu::closeUnit(unit, false);
  }
}

TEST_F(FilesTest, ANameMayBeFollowedByAnIntegerOnly) {
  // The first two lines are refused, one for the word zz and one for having no name, and the
  // prompt comes again each time. The 12 is accepted but does not redirect the file, which is
  // opened on unit 60.
  type({"a.txt zz", "", "a.txt 12"});
  CRFILEP(unit, formatted, status, noPrefix);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(output(), (Lines{"<FILENAME><R>{to abort}", "a.txt zz", "+++ ILLEGAL OR MISSING PARAMETERS IN CRFILE +++",
                             "<FILENAME><R>{to abort}", " ", "+++ ILLEGAL OR MISSING PARAMETERS IN CRFILE +++",
                             "<FILENAME><R>{to abort}", "a.txt 12"}));
  ASSERT_TRUE(lu::isOpen(unit));
  EXPECT_EQ(lu::writeRecord(unit, "hello", 5), 0);
  lu::closeUnit(unit, false);
  EXPECT_EQ(dir_.read("a.txt"), "hello\n");
}

TEST_F(FilesTest, AnExistingFileIsReplacedOnlyAfterYes) {
  dir_.write("old.dat", "keep me\n");
  // The empty line answers the question with no, which leads back to the prompt for a name; only
  // the second round, with yes, replaces the file.
  type({"old.dat", "", "old.dat", "yes"});
  CRFILEP(unit, formatted, status, noPrefix);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(output(), (Lines{"<FILENAME><R>{to abort}", "old.dat", "FILE old.dat",
                             "ALREADY EXISTS; DELETE? PLEASE ANSWER YES OR PRESS ENTER FOR NO", " ",
                             "<FILENAME><R>{to abort}", "old.dat", "FILE old.dat",
                             "ALREADY EXISTS; DELETE? PLEASE ANSWER YES OR PRESS ENTER FOR NO", "yes"}));
  lu::closeUnit(unit, false);
  EXPECT_EQ(dir_.read("old.dat"), "");
}

TEST_F(FilesTest, OverwritingReplacesWithoutAQuestion) {
  dir_.write("old.dat", "keep me\n");
  SWITCHSET.OVERWRITE = LTRUE;
  type({"old.dat"});
  CRFILEP(unit, binary, status, noPrefix);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(output(), (Lines{"<FILENAME><R>{to abort}", "old.dat"}));
  lu::closeUnit(unit, false);
  EXPECT_EQ(dir_.read("old.dat"), "");
}

TEST_F(FilesTest, TheQuestionNamesLongFilesOverFiveLines) {
  // The two names have 70 and 71 characters, the last length that fits the short form of the
  // question and the first that does not.
  const std::string name70 = std::string(66, 'a') + ".dat";
  const std::string name71 = std::string(67, 'b') + ".dat";
  dir_.write(name70, "x\n");
  dir_.write(name71, "x\n");
  // Enter declines the deletion and R then leaves the repeated prompt, so neither file is
  // replaced.
  type({name70, "", "R"});
  CRFILEP(unit, formatted, status, noPrefix);
  EXPECT_EQ(output(), (Lines{"<FILENAME><R>{to abort}", name70, "FILE " + name70,
                             "ALREADY EXISTS; DELETE? PLEASE ANSWER YES OR PRESS ENTER FOR NO", " ",
                             "<FILENAME><R>{to abort}", "R"}));
  type({name71, "", "R"});
  CRFILEP(unit, formatted, status, noPrefix);
  // The line takes 70 characters of the name, and the 71st, the final t of ".dat", moves to a line
  // of its own. The question follows further down, split in two.
  EXPECT_EQ(output(), (Lines{"<FILENAME><R>{to abort}", name71, "FILE " + name71.substr(0, 70), "t", " ",
                             std::string(26, ' ') + "ALREADY EXISTS;",
                             "DELETE? PLEASE ANSWER YES OR PRESS ENTER FOR NO", " ", "<FILENAME><R>{to abort}",
                             "R"}));
}

TEST_F(FilesTest, OpeningAMissingFileAsksAgain) {
  dir_.write("here.bin", "");
  // The first name is missing, so OPFILUP reports it and asks again instead of returning an error;
  // the second one opens.
  type({"gone.bin", "here.bin"});
  OPFILUP(unit, binary, status, noPrefix);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(lu::isOpen(unit));
  EXPECT_EQ(output(), (Lines{"PLEASE ENTER FILENAME; <R> TO ABORT", "gone.bin", "FILE gone.bin",
                             "DOES NOT EXIST; PLEASE ENTER NEW NAME", "PLEASE ENTER FILENAME; <R> TO ABORT",
                             "here.bin"}));
}

TEST_F(FilesTest, PrefixesArePutBeforeTheName) {
  std::memset(SWITCHSET.PREFIX[PREFIX_SAVE - 1], ' ', 256);
  std::memcpy(SWITCHSET.PREFIX[PREFIX_SAVE - 1], "sub", 3);
  SWITCHSET.PREFIXLEN[PREFIX_SAVE - 1] = 3;
  // The directory has to be there beforehand, as opening a file for writing does not create the
  // directories in its path.
  std::filesystem::create_directory(dir_.path() + "/sub");
  int save = PREFIX_SAVE;
  type({"in.dat"});
  CRFILEP(unit, formatted, status, save);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(dir_.exists("sub/in.dat"));
}

TEST_F(FilesTest, AnUnsupportedTypeIsAFailure) {
  int type3 = 3;
  CRFILEP(unit, type3, status, noPrefix);
  EXPECT_EQ(status, 1);
  CRFILEUP(unit, type3, status, noPrefix);
  EXPECT_EQ(status, 1);
  OPFILUP(unit, type3, status, noPrefix);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(output(), (Lines{"+++ TYPE NOT SUPPORTED FOR CREATING A FILE +++",
                             "+++ TYPE NOT SUPPORTED FOR CREATING A FILE +++",
                             "+++ FILE TYPE NOT SUPPORTED FOR OPENING FILE +++", " "}));
  EXPECT_TRUE(console_shell::state().input.empty());  // no name was asked
  // IODELFILE answers an unsupported type with status 3, where the creating and opening calls give
  // 1.
  IODELFILE(type3, unit, "x", status);
  EXPECT_EQ(status, 3);
}

TEST_F(FilesTest, CreateReplacesTheNamedFileWithoutAsking) {
  dir_.write("grid.out", "old contents\n");
  std::memset(STRBUF, ' ', STRBUFLEN);
  // CRFILEUP asks nothing and reads its name from STRBUF, so the buffer must be blanked and filled
  // before the call.
  std::memcpy(STRBUF, "grid.out", 8);
  CRFILEUP(unit, formatted, status, noPrefix);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(output().empty());
  lu::closeUnit(unit, false);
  EXPECT_EQ(dir_.read("grid.out"), "");
}

TEST_F(FilesTest, DeletingAFile) {
  dir_.write("gone.txt", "x\n");
  char name[256];
  std::memset(name, ' ', sizeof name);
  std::memcpy(name, "gone.txt", 8);
  IODELFILE(formatted, unit, name, status);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(dir_.exists("gone.txt"));
}

TEST_F(FilesTest, FiveTemporaryUnitsAtMost) {
  int ignored = 0;
  int units[5];
  for (int& u : units) {
    u = IOGETTMPLU(ignored, status);
    EXPECT_EQ(status, 0);
  }
  EXPECT_EQ((std::vector<int>(units, units + 5)), (std::vector<int>{21, 22, 23, 24, 25}));
  // The sixth request returns unit 0 with status -10 and leaves the count at 5; a caller has to
  // check the status before using the unit.
  EXPECT_EQ(IOGETTMPLU(ignored, status), 0);
  EXPECT_EQ(status, -10);
  EXPECT_EQ(LUTABLE.TMPCOUNT, 5);
  EXPECT_EQ(output(), (Lines{"+++TOO MANY TEMPORARY LOGICAL UNITS OPENED+++"}));
  int keep = 1;
  IOFREETMPLU(units[2], keep, status);
  EXPECT_EQ(status, -2);  // it was never opened, but the slot is free again
  // The slot given back was the third, so the next request gets unit 23 again.
  EXPECT_EQ(IOGETTMPLU(ignored, status), 23);
  EXPECT_EQ(status, 0);
}

TEST_F(FilesTest, GivingBackTwiceOrAStrangeUnitChangesNothing) {
  int ignored = 0;
  int a = IOGETTMPLU(ignored, status);
  int b = IOGETTMPLU(ignored, status);
  ASSERT_EQ(LUTABLE.TMPCOUNT, 2);
  int remove = 2;
  ASSERT_EQ(lu::openUnit(a, "scratch.bin", LuStatus::UNKNOWN, LuForm::UNFORMATTED), 0);
  // Mode 2 closes the unit and deletes its file.
  IOFREETMPLU(a, remove, status);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(dir_.exists("scratch.bin"));
  EXPECT_EQ(LUTABLE.TMPCOUNT, 1);
  IOFREETMPLU(a, remove, status);  // a second release
  // The second release is refused with -1. Counting it would bring the count to 0 while the second
  // unit is still handed out, so the count and that unit's flag are checked together.
  EXPECT_EQ(status, -1);
  EXPECT_EQ(LUTABLE.TMPCOUNT, 1);
  EXPECT_EQ(LUTABLE.TEMPINUSE[1], LTRUE);
  int stranger = 77;
  IOFREETMPLU(stranger, remove, status);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(LUTABLE.TMPCOUNT, 1);
  int leave = 0;
  ASSERT_EQ(lu::openUnit(b, "kept.txt", LuStatus::UNKNOWN, LuForm::FORMATTED), 0);
  IOFREETMPLU(b, leave, status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(lu::isOpen(b));  // mode 0 leaves it open
  lu::closeUnit(b, false);
  EXPECT_EQ(LUTABLE.TMPCOUNT, 0);
}

TEST_F(FilesTest, ShowingAFileInTheConsole) {
  std::string text;
  for (int i = 1; i <= 300; ++i) text += "row " + std::to_string(i) + "\n";
  dir_.write("long.txt", text);
  std::memset(STRBUF, ' ', STRBUFLEN);
  std::memcpy(STRBUF, "long.txt", 8);
  IOSHOWFILE(0);
  const Lines out = output();
  // The 300 rows come out with no heading or prompt between them.
  ASSERT_EQ(out.size(), 300u);
  EXPECT_EQ(out.front(), "row 1");
  EXPECT_EQ(out.back(), "row 300");
  // The temporary unit used for reading the file has been given back.
  EXPECT_EQ(LUTABLE.TMPCOUNT, 0);
}

TEST_F(FilesTest, AMissingFileIsNotOnLine) {
  // With 60 characters the name still shares a line with NOT ON LINE; with 61 the message moves to
  // a later line, indented by 27 blanks.
  const std::string name60 = std::string(56, 'm') + ".txt";
  const std::string name61 = std::string(57, 'n') + ".txt";
  for (const std::string& name : {name60, name61}) {
    std::memset(STRBUF, ' ', STRBUFLEN);
    std::memcpy(STRBUF, name.data(), name.size());
    IOSHOWFILE(0);
  }
  EXPECT_EQ(output(), (Lines{"FILE " + name60 + " NOT ON LINE", "FILE " + name61, " ", " ",
                             std::string(27, ' ') + "NOT ON LINE"}));
}

TEST_F(FilesTest, ShowingAFileWhileNoTemporaryUnitIsFree) {
  dir_.write("note.txt", "text\n");
  int ignored = 0;
  // Takes all five temporary units, so that IOSHOWFILE has none left to read the file on.
  for (int i = 0; i < 5; ++i) IOGETTMPLU(ignored, status);
  std::memset(STRBUF, ' ', STRBUFLEN);
  std::memcpy(STRBUF, "note.txt", 8);
  IOSHOWFILE(0);
  EXPECT_EQ(output(), (Lines{"+++TOO MANY TEMPORARY LOGICAL UNITS OPENED+++"}));
  // The failed attempt must not give back a unit that belongs to someone else, so the count stays
  // at 5.
  EXPECT_EQ(LUTABLE.TMPCOUNT, 5);
}

TEST_F(FilesTest, ANewFileIsNotTakenForAnotherWhoseNameDiffersInCase) {
  const std::string users = "the user's SAVE.DAT\n";
  // The two names differ only in case and must end up as two files, so this test needs a file
  // system that tells upper from lower case.
  dir_.write("SAVE.DAT", users);
  type({"save.dat"});
  CRFILEP(unit, formatted, status, noPrefix);
  EXPECT_EQ(status, 0);
  ASSERT_TRUE(lu::isOpen(unit));
  ASSERT_EQ(lu::writeRecord(unit, "saved", 5), 0);
  lu::closeUnit(unit, false);
  // Both contents are read back: the new file holds the record and the older one is unchanged.
  EXPECT_EQ(dir_.read("save.dat"), "saved\n");
  EXPECT_EQ(dir_.read("SAVE.DAT"), users);
  // No question about an existing file was asked.
  for (const std::string& line : output()) EXPECT_EQ(line.find("ALREADY EXISTS"), std::string::npos) << line;
}

}  // namespace
