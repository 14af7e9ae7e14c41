// Console placeholder units, file-name prefixes, the unit table and the
// progress display.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/console_shell.h"
#include "engine/command/console.h"
#include "engine/command/fmt.h"
#include "engine/command/lineio.h"
#include "engine/command/lutable.h"
#include "engine/command/parse.h"
#include "engine/command/progress.h"
#include "engine/command/units.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace {

using nuvek_test::EngineTest;
using nuvek_test::Lines;

// Checks how the console stands in for files on logical units, and the services around it. Names
// are blank-padded buffers passed with a length, and placeholder files named CONtmp with a digit
// mark a unit as console. SETLU connects the streams to such units, and IOUNITINUSE decides from
// the slots and flags of LUTABLE whether a unit may be taken. File-name prefixes are joined in the
// shared STRBUF, and the progress display is checked through the lines it leaves in the
// transcript.
TEST(ConsoleName, PlaceholderTestFollowsTheNamingRule) {
  const struct {
    const char* name;
    bool console;
  } cases[] = {
      {"CONtmp1", true},
      {"CONtmpX", true},
      {"/home/user/models/CONtmp9", true},
      {"C:\\data\\contmp3", true},
      {"/data/CONtmp12", false},  // characters L-6..L-1 are ONtmp1
      {"CON", true},
      {"con", true},
      {"CONtm", true},
      {"contmp", true},
      {"Con", false},
      {"CONTMP1", false},
      {"CO", false},
      {"", false},
      {"CONx", false},
      {"run.dat", false},
  };
  for (const auto& c : cases) {
    char buf[256];
    // The name is padded with blanks to the full 256 and has no terminating zero; the empty name
    // is thus a buffer of blanks only.
    std::memset(buf, ' ', sizeof buf);
    std::memcpy(buf, c.name, std::strlen(c.name));
    EXPECT_EQ(IOISCONNAME(buf, 256) != 0, c.console) << c.name;
  }
}

TEST(ConsoleName, GenericNameNeedsSevenCharacters) {
  char buf[10];
  GETCONSOLENAME(buf, 10);
  EXPECT_EQ(std::string(buf, 10), "CONtmpX   ");
  testing::internal::CaptureStdout();
  // The name needs seven characters, so a size of 6 is one short: the message goes to stdout and
  // the six characters are blanked, not filled with a cut name.
  GETCONSOLENAME(buf, 6);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "getconsolename failed -- passed string too small\n");
  EXPECT_EQ(std::string(buf, 6), "      ");
}

class ConsoleUnitTest : public EngineTest {};

TEST_F(ConsoleUnitTest, SetUpPutsTheStreamsOnPlaceholdersOneAndTwo) {
  // The fixture ran SETLU with the initial table.
  EXPECT_EQ(LUTABLE.LUINPUT, 45);
  EXPECT_EQ(LUTABLE.LUMESSAGES, 46);
  EXPECT_EQ(LUTABLE.LUERROR, 46);
  EXPECT_EQ(LUTABLE.LUOUTPUT, 46);
  char name[256];
  ASSERT_TRUE(lu::fullName(45, name, 256));
  EXPECT_EQ(std::string(name, PRLENTRIM(256, name)), dir_.path() + "/CONtmp1");
  ASSERT_TRUE(lu::fullName(46, name, 256));
  EXPECT_EQ(std::string(name, PRLENTRIM(256, name)), dir_.path() + "/CONtmp2");
  EXPECT_TRUE(IOUNITISCON(45));
  EXPECT_TRUE(IOOUTISCON());
  EXPECT_FALSE(IOUNITISCON(11));  // not open
}

TEST_F(ConsoleUnitTest, ConUnitKeepsAnOpenUnitAndTakesTheNextFreePlaceholder) {
  ASSERT_EQ(lu::openUnit(3, "data.txt", LuStatus::UNKNOWN, LuForm::FORMATTED), 0);
  // 99 is a marker: it tells a status that was left alone from one that was set to 0.
  int status = 99;
  IOCONUNIT(3, status);
  EXPECT_EQ(status, 99);  // already open: left as it was
  EXPECT_FALSE(IOUNITISCON(3));

  // CONtmp1 and CONtmp2 are held by units 45 and 46 since set-up, so the next free placeholder is
  // CONtmp3.
  IOCONUNIT(5, status);
  EXPECT_EQ(status, 0);
  char name[256];
  ASSERT_TRUE(lu::fullName(5, name, 256));
  EXPECT_EQ(std::string(name, PRLENTRIM(256, name)), dir_.path() + "/CONtmp3");
  lu::closeUnit(5, true);
}

TEST_F(ConsoleUnitTest, ConDeleteRemovesThePlaceholderFiles) {
  ASSERT_TRUE(dir_.exists("CONtmp1"));
  ASSERT_TRUE(dir_.exists("CONtmp2"));
  IOCONDELETE();
  EXPECT_FALSE(dir_.exists("CONtmp1"));
  EXPECT_FALSE(dir_.exists("CONtmp2"));
  EXPECT_FALSE(lu::isOpen(45));
}

TEST_F(ConsoleUnitTest, InitialTableValues) {
  // Every test starts with the table as the program starts.
  LuTable t = LUTABLE;
  EXPECT_EQ(t.TMPCOUNT, 0);
  EXPECT_EQ(std::vector<int>(t.LURESERVED, t.LURESERVED + 3), (std::vector<int>{8, 9, 10}));
  EXPECT_EQ(std::vector<int>(t.LUECHO, t.LUECHO + 4), (std::vector<int>{11, 12, 13, 14}));
  EXPECT_EQ(t.LULOG, 17);
  EXPECT_EQ(std::vector<int>(t.LUTEMP, t.LUTEMP + 5), (std::vector<int>{21, 22, 23, 24, 25}));
  EXPECT_EQ(std::vector<int>(t.NESTUNIT, t.NESTUNIT + 5), (std::vector<int>{31, 32, 33, 34, 35}));
  EXPECT_EQ(t.NESTLEVEL, 1);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(t.ECHOON[k], 0);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(t.TEMPINUSE[k], 0);
  EXPECT_EQ(t.LOGON, 0);
  // Flags in the table are engine logicals: -1 is true and 0 is false.
  EXPECT_EQ(t.MESSAGESON, -1);
  EXPECT_EQ(t.ERRORON, -1);
  EXPECT_EQ(t.OUTPUTON, -1);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(SWITCHSET.PREFIXLEN[k], 0);
  EXPECT_EQ(SWITCHSET.OVERWRITE, 0);
  // The 17 unit fields in table order.
  const int order[17] = {45, 46, 46, 46, 8, 9, 10, 11, 12, 13, 14, 17, 21, 22, 23, 24, 25};
  // unitField counts from 1, hence the shift by one into the array. The nesting units 31 to 35 are
  // not among these fields.
  for (int i = 1; i <= 17; ++i) EXPECT_EQ(lu::unitField(i), order[i - 1]) << i;
}

TEST_F(ConsoleUnitTest, SetLuCopiesUpToTheFirstNegativeEntryAndConnectsAllFour) {
  // Set-up has already connected 45 and 46; the placeholders are given up first so that SETLU
  // starts from closed units.
  IOCONDELETE();
  int units[17];
  // With -1 from the third entry on, only INPUT and MESSAGES change. ERROR and OUTPUT keep 46,
  // which SETLU must connect again although the list does not name it.
  for (int& u : units) u = -1;
  units[0] = 50;
  units[1] = 51;
  SETLU(units);
  EXPECT_EQ(LUTABLE.LUINPUT, 50);
  EXPECT_EQ(LUTABLE.LUMESSAGES, 51);
  EXPECT_EQ(LUTABLE.LUERROR, 46);
  EXPECT_EQ(LUTABLE.LUOUTPUT, 46);
  for (int u : {50, 51, 46}) EXPECT_TRUE(IOUNITISCON(u)) << u;
  for (int u : {50, 51, 46}) lu::closeUnit(u, true);
}

TEST_F(ConsoleUnitTest, SetLuReportsTheFirstUnitThatCannotConnect) {
  // Occupy every placeholder so that unit 60 cannot be connected.
  IOCONDELETE();
  for (int i = 1; i <= 9; ++i) {
    // Units 71 to 79 take CONtmp1 to CONtmp9, one each.
    ASSERT_EQ(lu::openUnit(70 + i, "CONtmp" + std::to_string(i), LuStatus::UNKNOWN, LuForm::FORMATTED), 0);
  }
  lu::closeUnit(72, false);  // CONtmp2 is free again: the ERROR line can be shown on unit 46
  // With CONtmp2 passed on to unit 46, all nine placeholders are taken again and unit 60 finds
  // none.
  ASSERT_EQ(lu::openUnit(46, "CONtmp2", LuStatus::UNKNOWN, LuForm::FORMATTED), 0);
  int units[17];
  for (int& u : units) u = -1;
  units[0] = 60;
  SETLU(units);
  const Lines out = output();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0], "ERROR IN OPENING FILE IN SETLU; ERROR NR= " + fmt::iw(LU_ERR_CONNECTED, 6));
  EXPECT_FALSE(lu::isOpen(60));
  for (int i = 1; i <= 9; ++i) lu::closeUnit(70 + i, false);
}

TEST_F(ConsoleUnitTest, UnitInUseFollowsTheSlots) {
  // MESSAGES on a file on unit 2, OUTPUT on unit 4, a command file on unit 1.
  ASSERT_EQ(lu::openUnit(2, "mess.txt", LuStatus::UNKNOWN, LuForm::FORMATTED), 0);
  ASSERT_EQ(lu::openUnit(4, "out.txt", LuStatus::UNKNOWN, LuForm::FORMATTED), 0);
  ASSERT_EQ(lu::openUnit(1, "cmd.txt", LuStatus::UNKNOWN, LuForm::FORMATTED), 0);
  ASSERT_EQ(lu::openUnit(12, "echo.txt", LuStatus::UNKNOWN, LuForm::FORMATTED), 0);
  LUTABLE.LUMESSAGES = 2;
  LUTABLE.LUOUTPUT = 4;
  LUTABLE.LUINPUT = 1;
  const struct {
    int kind, unit;
    bool inUse;
  } cases[] = {
      {4, 4, false}, {4, 2, true}, {4, 1, true}, {2, 2, false}, {3, 2, true},
      {17, 12, false},  // MESSAGES echo off: unit 12 is free
      {4, 46, false},   // the console is shared freely
      {4, 45, false},   //
      {4, 99, false},   // a unit that occurs nowhere
  };
  // A stream may ask for the unit it already has, as OUTPUT does with 4, but not for one held by
  // another stream, as with 2 or 1.
  for (const auto& c : cases) EXPECT_EQ(IOUNITINUSE(c.kind, c.unit) != 0, c.inUse) << c.kind << " " << c.unit;

  // Unit 12 was open all along; it is the echo flag that makes it count as in use.
  LUTABLE.ECHOON[1] = -1;
  EXPECT_TRUE(IOUNITINUSE(17, 12));
  EXPECT_FALSE(IOUNITINUSE(12, 12));
  // The third temporary slot stands for unit 23, so marking it blocks that unit for the kinds
  // tried below.
  LUTABLE.TEMPINUSE[2] = -1;
  ASSERT_EQ(lu::openUnit(23, "tmp.txt", LuStatus::UNKNOWN, LuForm::FORMATTED), 0);
  for (int kind : {2, 3, 4, 11, 12, 13, 14, 17}) EXPECT_TRUE(IOUNITINUSE(kind, 23)) << kind;
}

class PrefixTest : public EngineTest {
 protected:
  void setPrefix(int kind, const std::string& p) {
    // Kinds count from 1 and the table from 0. Blanking the whole field first keeps the end of a
    // longer earlier prefix from staying behind a shorter new one.
    std::memset(SWITCHSET.PREFIX[kind - 1], ' ', 256);
    std::memcpy(SWITCHSET.PREFIX[kind - 1], p.data(), p.size());
    SWITCHSET.PREFIXLEN[kind - 1] = static_cast<int>(p.size());
  }
  std::string prefixed(int kind, const std::string& name) {
    std::memset(STRBUF, ' ', STRBUFLEN);
    std::memcpy(STRBUF, name.data(), name.size());
    // IOADDPREFIX works in place on STRBUF, so the buffer is blanked and refilled for each name;
    // leftovers would otherwise become part of the result.
    IOADDPREFIX(kind);
    return std::string(STRBUF, PRLENTRIM(STRBUFLEN, STRBUF));
  }
};

TEST_F(PrefixTest, PrefixesJoinWithTheSlash) {
  setPrefix(1, "/data/models");
  EXPECT_EQ(prefixed(1, "run.dat"), "/data/models/run.dat");
  setPrefix(1, "/data/models/");
  EXPECT_EQ(prefixed(1, "run.dat"), "/data/models/run.dat");
  setPrefix(1, "..");
  EXPECT_EQ(prefixed(1, "run.dat"), "../run.dat");
  EXPECT_EQ(prefixed(1, "D:run.dat"), "D:run.dat");    // a drive letter protects the name
  EXPECT_EQ(prefixed(1, "/abs/run.dat"), "..//abs/run.dat");  // a leading separator does not
  EXPECT_EQ(prefixed(0, "run.dat"), "run.dat");
  EXPECT_EQ(prefixed(2, "run.dat"), "run.dat");  // empty prefix of that kind
  // There are five kinds of prefix; 0 and 9 lie outside them and leave the name as it is.
  EXPECT_EQ(prefixed(9, "run.dat"), "run.dat");
}

TEST_F(PrefixTest, LongPrefixCutsTheResultAt256) {
  const std::string p(250, 'p');
  setPrefix(5, p);
  // 250 characters and the slash make 251, which leaves room for five characters of the name
  // within 256.
  EXPECT_EQ(prefixed(5, "abcdefghij"), p + "/abcde");
}

TEST_F(PrefixTest, ShellQueryAppendsTheSeparator) {
  EInt codes[300];
  int len = -1;
  setPrefix(4, "..");
  IOGETPREFIX(codes, 4, len);
  // The length counts the added separator: ".." gives 3. "out/" already ends in one and stays at
  // 4.
  ASSERT_EQ(len, 3);
  EXPECT_EQ(std::string({char(codes[0]), char(codes[1]), char(codes[2])}), "../");
  setPrefix(4, "out/");
  IOGETPREFIX(codes, 4, len);
  EXPECT_EQ(len, 4);
  IOGETPREFIX(codes, 3, len);
  EXPECT_EQ(len, 0);
  IOGETPREFIX(codes, 6, len);
  EXPECT_EQ(len, 0);
}

TEST_F(ConsoleUnitTest, BellRingsUnlessSuppressed) {
  testing::internal::CaptureStdout();
  IOBELL();
  console_shell::state().bellSuppressed = true;
  IOBELL();
  // Two calls leave one bell, since the second came after the suppression.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\a");
}

class ProgressTest : public EngineTest {};

TEST_F(ProgressTest, RowsOfTenDotsHeadedByTheCount) {
  // A nonzero start value shows that IOPROGSTART itself clears the flag.
  int cancel = 5;
  IOPROGSTART(cancel);
  EXPECT_EQ(cancel, 0);
  // 25 ticks fill two rows of ten and leave five dots in a third. Each row is headed by the ticks
  // made before it: 0, 10 and 20.
  for (int i = 0; i < 25; ++i) IOPROGTICK(10);
  IOPUTEOL();
  EXPECT_EQ(output(), Lines({"", "", "   0 ..........", "  10 ..........", "  20 ....."}));
  EXPECT_EQ(console_shell::state().yields, 25);
}

TEST_F(ProgressTest, TicksWithoutStartContinueTheCountAndLargeCountsOverflow) {
  int cancel = 0;
  IOPROGSTART(cancel);
  for (int i = 0; i < 10000; ++i) IOPROGTICK(10);
  // Taking the output here empties the transcript, so only what the next tick writes is compared
  // below.
  output();
  IOPROGTICK(10);  // tick 10001 starts a row headed by the count 10000
  IOPUTEOL();
  const Lines out = output();
  ASSERT_EQ(out.size(), 2u);
  // The count has a field of four characters; 10000 needs five, so asterisks are printed in its
  // place.
  EXPECT_EQ(out[1], "**** .");
}

}  // namespace
