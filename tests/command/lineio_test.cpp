// Line I/O: reading console and file lines, the three output streams, echo
// and log copies, the 78-column rule and the error-box text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/console_shell.h"
#include "engine/command/lineio.h"
#include "engine/command/lutable.h"
#include "engine/command/parse.h"
#include "engine/command/units.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace {

using nuvek_test::EngineTest;
using nuvek_test::Lines;

// Takes all CMDLEN characters, trailing blanks included, so a shorter expected text has to go
// through padded() before it is compared.
std::string cmdline() { return std::string(CMDLINE, CMDLEN); }

// resize() also cuts: a text longer than n comes back as its first n characters.
std::string padded(const std::string& s, size_t n = 80) {
  std::string r = s;
  r.resize(n, ' ');
  return r;
}

// Used after IOLINE to check that it leaves MSGBUF blank, so that no text is carried into the next
// call.
bool msgbufBlank() {
  for (auto& line : MSGBUF)
    for (char c : line)
      if (c != ' ') return false;
  return true;
}

// The tests set the units and switches in LUTABLE and the shell state directly and do not restore
// them in their bodies, so each one relies on EngineTest for a fresh start.
class LineIoTest : public EngineTest {
 protected:
  // Attaches a stream slot to a file on the unit.
  void attach(int unit, const std::string& name) {
    // A failed ASSERT in a helper returns from the helper only; the calling test would go on
    // without the unit open.
    ASSERT_EQ(lu::openUnit(unit, name, LuStatus::UNKNOWN, LuForm::FORMATTED), 0);
  }
};

TEST_F(LineIoTest, ConsoleLineIsReadBlankFilledAndEchoedToMessages) {
  type({"WELL 10 20"});
  IOLINE(STREAM_INPUT, 1);
  EXPECT_EQ(cmdline(), padded("WELL 10 20"));
  EXPECT_EQ(output(), Lines({"WELL 10 20"}));
  EXPECT_TRUE(msgbufBlank());
}

TEST_F(LineIoTest, ConsoleLineOfEightyCharactersIsKeptWholeAndLongerCut) {
  const std::string exact(80, 'x');
  type({exact, exact + "yz"});
  IOLINE(STREAM_INPUT, 1);
  EXPECT_EQ(cmdline(), exact);
  // The 82-character line is cut to the same 80 characters. One box is expected after both reads,
  // so the line of exactly 80 must not raise a warning.
  IOLINE(STREAM_INPUT, 1);
  EXPECT_EQ(cmdline(), exact);
  EXPECT_EQ(console_shell::state().boxes.size(), 1u);  // the shell warns about the cut
}

TEST_F(LineIoTest, TypedLineGoesToInputEchoAndLogWhenOn) {
  attach(11, "echo.txt");
  attach(17, "log.txt");
  // The switches use -1 for on and 0 for off. Slot 0 is the echo of the input stream, here on unit
  // 11; LOGON governs the log on unit 17.
  LUTABLE.ECHOON[0] = -1;
  LUTABLE.LOGON = -1;
  // The three typed trailing blanks must not appear in either copy.
  type({"SOLVE   "});
  IOLINE(STREAM_INPUT, 1);
  lu::closeUnit(11, false);
  lu::closeUnit(17, false);
  EXPECT_EQ(dir_.read("echo.txt"), "SOLVE\n");
  EXPECT_EQ(dir_.read("log.txt"), "SOLVE\n");
}

TEST_F(LineIoTest, ReplayedLinesAreNotEchoedOrLogged) {
  attach(17, "log.txt");
  LUTABLE.LOGON = -1;
  // LOGON stays set, so the empty log below comes from replaying alone. The command itself must
  // still arrive in CMDLINE.
  console_shell::state().replaying = true;
  type({"map#"});
  IOLINE(STREAM_INPUT, 1);
  lu::closeUnit(17, false);
  EXPECT_EQ(cmdline(), padded("map#"));
  EXPECT_TRUE(output().empty());
  EXPECT_EQ(dir_.read("log.txt"), "");
}

TEST_F(LineIoTest, FileLinesAreReadAsRecordsOfEightyCharacters) {
  dir_.write("cmd.dat", "first\r\nsecond line that is rather long " + std::string(60, 'z') + "\n");
  ASSERT_EQ(lu::openUnit(1, "cmd.dat", LuStatus::OLD, LuForm::FORMATTED), 0);
  LUTABLE.LUINPUT = 1;
  IOLINE(STREAM_INPUT, 1);
  EXPECT_EQ(cmdline(), padded("first"));  // the '\r' of a DOS line end is dropped
  IOLINE(STREAM_INPUT, 1);
  // The text has 32 characters and 60 of z follow, 92 in all; the first 80 are kept, so 48 of the
  // z remain and 12 are cut.
  const std::string second = "second line that is rather long " + std::string(60, 'z');
  EXPECT_EQ(cmdline(), second.substr(0, 80));
  // A line read from a file is not shown on the console unless the echo is on.
  EXPECT_TRUE(output().empty());
}

TEST_F(LineIoTest, EndOfNestedFileGivesRetAndReturnsToTheLevelBelow) {
  dir_.write("empty.dat", "");
  ASSERT_EQ(lu::openUnit(32, "empty.dat", LuStatus::OLD, LuForm::FORMATTED), 0);
  // Stands for a file at level 2 that was entered from unit 45: NESTUNIT[0] holds the unit of
  // level 1, to which input must fall back. The test makes a single IOLINE call, so nothing is
  // read from unit 45 itself.
  LUTABLE.NESTLEVEL = 2;
  LUTABLE.NESTUNIT[0] = 45;
  LUTABLE.LUINPUT = 32;
  testing::internal::CaptureStdout();
  IOLINE(STREAM_INPUT, 1);
  const std::string out = testing::internal::GetCapturedStdout();
  // The caller gets RET in place of the line that could not be read, as if the file had ended with
  // that command.
  EXPECT_EQ(cmdline(), padded("RET"));
  EXPECT_EQ(out,
            " +++END OF FILE ENCOUNTERED; CONTROL TRANSFERRED TO KEYBOARD+++\n \n"
            "  +++INPUT DATA HAVE BEEN READ INCOMPLETELY AND/OR SKIPPED.+++\n \n");
  EXPECT_EQ(LUTABLE.LUINPUT, 45);
  EXPECT_EQ(LUTABLE.NESTLEVEL, 1);
  EXPECT_FALSE(lu::isOpen(32));
  EXPECT_TRUE(msgbufBlank());
}

TEST_F(LineIoTest, EndOfFileMessagesAreNotWrittenWhileTheShellExits) {
  dir_.write("empty.dat", "");
  ASSERT_EQ(lu::openUnit(32, "empty.dat", LuStatus::OLD, LuForm::FORMATTED), 0);
  LUTABLE.NESTLEVEL = 2;
  LUTABLE.NESTUNIT[0] = 45;
  LUTABLE.LUINPUT = 32;
  // The setup is that of the test before except for this flag: both messages must vanish, while
  // RET is still delivered.
  console_shell::state().exitRequested = true;
  testing::internal::CaptureStdout();
  IOLINE(STREAM_INPUT, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(cmdline(), padded("RET"));
}

TEST_F(LineIoTest, WritesHonourTheSeventyEightColumnRuleAndBlankLines) {
  std::string full(80, 'a');
  full[77] = 'b';  // column 78 is written, 79 and 80 never
  full[78] = 'c';
  full[79] = 'd';
  io::messageSet(1, full);
  // An empty line is written as a single blank, not as an empty record. The third line keeps its
  // leading blanks and loses its trailing ones.
  io::messageSet(2, "");
  io::messageSet(3, "  indented   ");
  IOLINE(STREAM_OUTPUT, 3);
  EXPECT_EQ(output(), Lines({std::string(77, 'a') + "b", " ", "  indented"}));
  EXPECT_TRUE(msgbufBlank());

  // The same rules must hold when LUOUTPUT sends the output stream to a file instead of the
  // console.
  attach(4, "out.txt");
  LUTABLE.LUOUTPUT = 4;
  io::messageSet(1, full);
  io::messageSet(2, "");
  IOLINE(STREAM_OUTPUT, 2);
  lu::closeUnit(4, false);
  EXPECT_EQ(dir_.read("out.txt"), std::string(77, 'a') + "b\n \n");
}

TEST_F(LineIoTest, DeviceNamesGetALeadingBlank) {
  // LPT1.out counts as a device in spite of its extension, while XPRN does not, although it
  // contains PRN.
  const struct {
    const char* name;
    const char* expected;
  } cases[] = {
      {"PRN", " text\n"}, {"LPT1.out", " text\n"}, {"COM2", " text\n"}, {"plain.txt", "text\n"}, {"XPRN", "text\n"},
  };
  for (const auto& c : cases) {
    attach(4, c.name);
    LUTABLE.LUOUTPUT = 4;
    io::messageSet(1, "text");
    IOLINE(STREAM_OUTPUT, 1);
    // Unit 4 serves every case, so it is closed before the next name is attached, and before the
    // file is read back.
    lu::closeUnit(4, false);
    EXPECT_EQ(dir_.read(c.name), c.expected) << c.name;
  }
}

TEST_F(LineIoTest, ZeroLinesOrSwitchedOffStreamsWriteNothing) {
  io::messageSet(1, "left behind");
  IOLINE(STREAM_MESSAGES, 0);
  EXPECT_TRUE(output().empty());
  EXPECT_TRUE(msgbufBlank());

  LUTABLE.MESSAGESON = 0;
  LUTABLE.ERRORON = 0;
  LUTABLE.OUTPUTON = 0;
  for (int mode : {STREAM_MESSAGES, STREAM_ERROR, STREAM_OUTPUT}) {
    io::messageSet(1, "hidden");
    IOLINE(mode, 1);
  }
  EXPECT_TRUE(output().empty());
  // An error on a switched-off stream is not counted either; with the stream on,
  // StreamEchoesCopyTheirLines expects a count of one.
  EXPECT_EQ(console_shell::state().errorNotes, 0);
}

TEST_F(LineIoTest, SwitchedOffStreamsStillReachTheLog) {
  attach(17, "log.txt");
  LUTABLE.LOGON = -1;
  // The stream switches govern the console only; the log follows LOGON and takes the lines in the
  // order of the calls.
  LUTABLE.MESSAGESON = 0;
  LUTABLE.ERRORON = 0;
  LUTABLE.OUTPUTON = 0;
  io::messageSet(1, "m");
  IOLINE(STREAM_MESSAGES, 1);
  io::messageSet(1, "+++e+++");
  IOLINE(STREAM_ERROR, 1);
  io::messageSet(1, "o");
  IOLINE(STREAM_OUTPUT, 1);
  lu::closeUnit(17, false);
  EXPECT_TRUE(output().empty());
  EXPECT_EQ(dir_.read("log.txt"), "m\n+++e+++\no\n");
}

TEST_F(LineIoTest, WhileReplayingOnlyMessagesAreHidden) {
  attach(17, "log.txt");
  LUTABLE.LOGON = -1;
  // Unlike MESSAGESON = 0, replaying keeps a message out of the log as well as off the console.
  console_shell::state().replaying = true;
  io::messageSet(1, "banner");
  IOLINE(STREAM_MESSAGES, 1);
  io::messageSet(1, "+++ERROR+++");
  IOLINE(STREAM_ERROR, 1);
  io::messageSet(1, "value");
  IOLINE(STREAM_OUTPUT, 1);
  lu::closeUnit(17, false);
  EXPECT_EQ(output(), Lines({"+++ERROR+++", "value"}));
  EXPECT_EQ(dir_.read("log.txt"), "+++ERROR+++\nvalue\n");
}

TEST_F(LineIoTest, StreamEchoesCopyTheirLines) {
  attach(12, "mess.echo");
  attach(13, "err.echo");
  attach(14, "out.echo");
  // Slots 1, 2 and 3 belong to messages, errors and output, on units 12, 13 and 14.
  LUTABLE.ECHOON[1] = LUTABLE.ECHOON[2] = LUTABLE.ECHOON[3] = -1;
  io::messageSet(1, "m");
  IOLINE(STREAM_MESSAGES, 1);
  io::messageSet(1, "e");
  IOLINE(STREAM_ERROR, 1);
  io::messageSet(1, "o");
  // Calls IOOUTLINES directly, with 4 as the number of the output stream; the line must reach the
  // console and the echo just as through IOLINE.
  IOOUTLINES(4, 1);
  for (int u : {12, 13, 14}) lu::closeUnit(u, false);
  EXPECT_EQ(output(), Lines({"m", "e", "o"}));
  EXPECT_EQ(dir_.read("mess.echo"), "m\n");
  EXPECT_EQ(dir_.read("err.echo"), "e\n");
  EXPECT_EQ(dir_.read("out.echo"), "o\n");
  EXPECT_EQ(console_shell::state().errorNotes, 1);
}

TEST_F(LineIoTest, ErrorsOfAStoredCommandFillOneErrorBox) {
  // With a stored command running, both lines of the one ERROR call must end up in a single box.
  console_shell::state().runningStored = 1;
  io::messageSet(1, "+++FIRST+++");
  io::messageSet(2, "+++SECOND+++");
  IOLINE(STREAM_ERROR, 2);
  ASSERT_EQ(console_shell::state().boxes.size(), 1u);
  // The text starts at position 2 and its lines are joined by one blank; the
  // box drops the blanks behind the text.
  EXPECT_EQ(console_shell::state().boxes[0], "[Error]  +++FIRST+++ +++SECOND+++");
  // The next ERROR call starts a fresh box.
  io::messageSet(1, "+++THIRD+++");
  IOLINE(STREAM_ERROR, 1);
  EXPECT_EQ(console_shell::state().boxes.back(), "[Error]  +++THIRD+++");
}

TEST(ErrorGather, EightFullLinesFitEachAfterOneBlank) {
  char buffer[ERRBOXLEN];
  // IOERRGATHER is given no length of the text so far and finds its end from the blanks, so the
  // buffer must be blanked before the first call.
  std::memset(buffer, ' ', sizeof buffer);
  for (int i = 0; i < 8; ++i) {
    const std::string line(80, static_cast<char>('A' + i));
    ASSERT_TRUE(IOERRGATHER(buffer, line.data(), ERRBOXLEN, 80)) << i;
  }
  EXPECT_EQ(buffer[0], ' ');
  for (int i = 0; i < 8; ++i) {
    // Each line takes 80 characters and one blank before it: the first fills positions 2 to 81,
    // the second 83 to 162, the eighth 569 to 648.
    const int first = 2 + 81 * i;  // 1-based position of the line's first character
    EXPECT_EQ(std::string(buffer + first - 1, 80), std::string(80, static_cast<char>('A' + i))) << i;
    if (i > 0) {
      EXPECT_EQ(buffer[first - 2], ' ');
    }
  }
  EXPECT_EQ(buffer[647], 'H');  // the last line ends at position 648
  EXPECT_EQ(buffer[648], ' ');
}

TEST(ErrorGather, ALineThatDoesNotFitIsLeftOut) {
  char buffer[ERRBOXLEN];
  std::memset(buffer, 'x', sizeof buffer);
  std::memset(buffer + 930, ' ', 70);  // the text ends at position 931
  const std::string line(80, 'y');
  EXPECT_FALSE(IOERRGATHER(buffer, line.data(), ERRBOXLEN, 80));  // 932 + 80 > 1000
  // The line is refused as a whole: no part of it may have been written into the blanks.
  EXPECT_EQ(std::string(buffer + 930, 70), std::string(70, ' '));

  std::memset(buffer + 800, ' ', 200);  // now from 801: 802 + 80 fits
  EXPECT_TRUE(IOERRGATHER(buffer, line.data(), ERRBOXLEN, 80));
  EXPECT_EQ(std::string(buffer + 801, 80), line);
}

TEST(ErrorGather, ARunOfElevenBlanksEndsTheText) {
  char buffer[ERRBOXLEN];
  std::memset(buffer, ' ', sizeof buffer);
  // Stored from position 2, AB takes 2 and 3, the eleven blanks 4 to 14, and CD 15 and 16. The
  // single blanks between full lines, as in the test of eight lines, do not end the text.
  std::string first = "AB" + std::string(11, ' ') + "CD";
  first.resize(80, ' ');
  ASSERT_TRUE(IOERRGATHER(buffer, first.data(), ERRBOXLEN, 80));
  const std::string second(80, 'Z');
  ASSERT_TRUE(IOERRGATHER(buffer, second.data(), ERRBOXLEN, 80));
  // The end was found at the blank after AB (position 4): the second line
  // starts at position 5 and overwrites the tail of the first.
  EXPECT_EQ(std::string(buffer + 1, 3), "AB ");
  // The 80 Z fill positions 5 to 84, so CD is gone: text behind such a gap does not survive the
  // next call.
  EXPECT_EQ(std::string(buffer + 4, 80), second);
}

}  // namespace
