// Numbered logical units: open statuses, one file per unit, deletion, the
// letter-case fallback, text and binary records.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/command/units.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace {

using nuvek_test::EngineTest;

// The fixture closes every unit after each test.
class UnitsTest : public EngineTest {};

// Reads one record as text, with the end of the file and errors turned into marked strings, so
// that one comparison covers both status and content. Trailing blanks are dropped because a short
// record is blank-filled; blanks that belong to the record are therefore not visible here.
std::string rec(int unit) {
  char buf[80];
  const int st = lu::readRecord(unit, buf, 80);
  if (st == LU_EOF) return "<EOF>";
  if (st != 0) return "<ERR " + std::to_string(st) + ">";
  int len = 80;
  while (len > 0 && buf[len - 1] == ' ') --len;
  return std::string(buf, len);
}

TEST_F(UnitsTest, OpenStatusesFollowTheFilesExistence) {
  dir_.write("old.txt", "x\n");
  // The rows run in order in one directory, so a file made by one row exists for those after it. A
  // missing directory and a blank name both count as a failure to open, not as a missing file.
  const struct {
    const char* name;
    LuStatus status;
    int result;
  } cases[] = {
      {"old.txt", LuStatus::OLD, 0},
      {"missing.txt", LuStatus::OLD, LU_ERR_MISSING},
      {"old.txt", LuStatus::NEW, LU_ERR_EXISTS},
      {"new.txt", LuStatus::NEW, 0},
      {"old.txt", LuStatus::UNKNOWN, 0},
      {"fresh.txt", LuStatus::UNKNOWN, 0},
      {"nodir/x.txt", LuStatus::UNKNOWN, LU_ERR_OPEN},
      {"   ", LuStatus::UNKNOWN, LU_ERR_OPEN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lu::openUnit(7, c.name, c.status, LuForm::FORMATTED), c.result) << c.name;
    // Called after failed opens too, which does no harm, so every row starts with unit 7 closed.
    lu::closeUnit(7, false);
  }
  EXPECT_TRUE(dir_.exists("new.txt"));
  EXPECT_TRUE(dir_.exists("fresh.txt"));
  EXPECT_FALSE(dir_.exists("missing.txt"));
}

TEST_F(UnitsTest, AFileIsConnectedToOneUnitOnly) {
  ASSERT_EQ(lu::openUnit(7, "a.txt", LuStatus::UNKNOWN, LuForm::FORMATTED), 0);
  EXPECT_EQ(lu::openUnit(8, "a.txt", LuStatus::UNKNOWN, LuForm::FORMATTED), LU_ERR_CONNECTED);
  // The comparison is by file and not by spelling, so a leading ./ does not get round it.
  EXPECT_EQ(lu::openUnit(8, "./a.txt", LuStatus::UNKNOWN, LuForm::FORMATTED), LU_ERR_CONNECTED);
  EXPECT_EQ(lu::openUnit(7, "a.txt", LuStatus::OLD, LuForm::FORMATTED), 0);  // same unit, same file
  // Opening the unit on another file closes the first.
  ASSERT_EQ(lu::openUnit(7, "b.txt", LuStatus::UNKNOWN, LuForm::FORMATTED), 0);
  // This can succeed only if unit 7 let go of a.txt when it moved to b.txt.
  EXPECT_EQ(lu::openUnit(8, "a.txt", LuStatus::OLD, LuForm::FORMATTED), 0);
  lu::closeUnit(7, false);
  lu::closeUnit(8, false);
}

TEST_F(UnitsTest, CloseKeepsOrDeletesAndIgnoresClosedUnits) {
  ASSERT_EQ(lu::openUnit(7, "keep.txt", LuStatus::NEW, LuForm::FORMATTED), 0);
  ASSERT_EQ(lu::openUnit(8, "gone.txt", LuStatus::NEW, LuForm::FORMATTED), 0);
  EXPECT_EQ(lu::closeUnit(7, false), 0);
  EXPECT_EQ(lu::closeUnit(8, true), 0);
  // Unit 9 was never opened; closing it is no error, even with deletion asked for.
  EXPECT_EQ(lu::closeUnit(9, true), 0);
  EXPECT_TRUE(dir_.exists("keep.txt"));
  EXPECT_FALSE(dir_.exists("gone.txt"));
  EXPECT_FALSE(lu::isOpen(7));
}

TEST_F(UnitsTest, ExistingFilesAreFoundWhateverTheLetterCase) {
  dir_.write("Initaem.dat", "first\n");
  EXPECT_TRUE(lu::exists("INITAEM.DAT"));
  EXPECT_TRUE(lu::exists("initaem.dat"));
  // One letter short: only the case may differ, not the name itself.
  EXPECT_FALSE(lu::exists("initaem.da"));
  ASSERT_EQ(lu::openUnit(7, "INITAEM.DAT", LuStatus::OLD, LuForm::FORMATTED), 0);
  EXPECT_EQ(rec(7), "first");
  char name[256];
  ASSERT_TRUE(lu::fullName(7, name, 256));
  // The name comes back as it is spelled on the disk, not as it was asked for. The 12 is the
  // length of "/Initaem.dat".
  EXPECT_EQ(std::string(name, name + dir_.path().size() + 12), dir_.path() + "/Initaem.dat");
  // The rest of the buffer is filled with blanks up to its last byte, so the name must not be read
  // as a null-terminated string.
  EXPECT_EQ(name[255], ' ');
  EXPECT_FALSE(lu::fullName(8, name, 256));
}

TEST_F(UnitsTest, TextRecordsAreCutAndBlankFilled) {
  // Three cases in one file: the carriage return is dropped, a line of 100 characters is cut to 80
  // without the other 20 turning up as the next record, and a last line without a line end still
  // counts.
  dir_.write("in.txt", "short\r\n" + std::string(100, 'L') + "\nlast-no-newline");
  ASSERT_EQ(lu::openUnit(7, "in.txt", LuStatus::OLD, LuForm::FORMATTED), 0);
  EXPECT_EQ(rec(7), "short");
  EXPECT_EQ(rec(7), std::string(80, 'L'));
  EXPECT_EQ(rec(7), "last-no-newline");
  EXPECT_EQ(rec(7), "<EOF>");
  EXPECT_EQ(rec(9), "<ERR " + std::to_string(LU_ERR_NOTOPEN) + ">");
}

TEST_F(UnitsTest, AWriteAfterReadsEndsTheFileThere) {
  dir_.write("seq.txt", "one\ntwo\nthree\n");
  ASSERT_EQ(lu::openUnit(7, "seq.txt", LuStatus::OLD, LuForm::FORMATTED), 0);
  EXPECT_EQ(rec(7), "one");
  // The write goes behind the last record read and ends the file there, so both "two" and "three"
  // are lost.
  ASSERT_EQ(lu::writeRecord(7, "NEW", 3), 0);
  lu::closeUnit(7, false);
  EXPECT_EQ(dir_.read("seq.txt"), "one\nNEW\n");
}

TEST_F(UnitsTest, AppendWritesBehindTheLastRecord) {
  dir_.write("log.txt", "a\n");
  // The last argument is the length of the name, not a unit: "log.txt" has 7 characters.
  ASSERT_EQ(lu::openAppend(7, "log.txt", 7), 0);
  ASSERT_EQ(lu::writeRecord(7, "b", 1), 0);
  lu::closeUnit(7, false);
  EXPECT_EQ(dir_.read("log.txt"), "a\nb\n");
}

TEST_F(UnitsTest, BinaryRecordsCarryLengthMarkers) {
  ASSERT_EQ(lu::openUnit(7, "r.bin", LuStatus::NEW, LuForm::UNFORMATTED), 0);
  const double values[3] = {1.5, -2.25, 1e300};
  const std::int32_t n = 42;
  ASSERT_EQ(lu::writeBinary(7, values, sizeof values), 0);
  ASSERT_EQ(lu::writeBinary(7, &n, sizeof n), 0);
  // An empty record is valid and needs no data pointer; its two markers still take 8 bytes.
  ASSERT_EQ(lu::writeBinary(7, nullptr, 0), 0);
  EXPECT_EQ(lu::writeRecord(7, "text", 4), LU_ERR_FORM);
  lu::closeUnit(7, false);

  const std::string raw = dir_.read("r.bin");
  // Each record has a four-byte length before and after its data: 32 + 12 + 8 = 52 bytes. The
  // refused text write above must not have added any.
  ASSERT_EQ(raw.size(), (4 + 24 + 4) + (4 + 4 + 4) + 8u);
  std::int32_t head = 0;
  std::memcpy(&head, raw.data(), 4);
  EXPECT_EQ(head, 24);

  ASSERT_EQ(lu::openUnit(7, "r.bin", LuStatus::OLD, LuForm::UNFORMATTED), 0);
  double back[3] = {};
  std::size_t got = 0;
  ASSERT_EQ(lu::readBinary(7, back, sizeof back, got), 0);
  EXPECT_EQ(got, 24u);
  EXPECT_EQ(back[0], 1.5);
  EXPECT_EQ(back[2], 1e300);
  // A shorter read buffer takes the start of the record and skips the rest.
  std::int32_t small = 0;
  // got reports the length of the whole record, 4, and not the 2 bytes copied. The value still
  // compares equal because small starts at 0 and 42 fits into the low bytes, which come first on a
  // little-endian machine.
  ASSERT_EQ(lu::readBinary(7, &small, 2, got), 0);
  EXPECT_EQ(got, 4u);
  EXPECT_EQ(small, 42);
  ASSERT_EQ(lu::readBinary(7, nullptr, 0, got), 0);
  EXPECT_EQ(got, 0u);
  EXPECT_EQ(lu::readBinary(7, back, sizeof back, got), LU_EOF);
  ASSERT_EQ(lu::rewindUnit(7), 0);
  ASSERT_EQ(lu::readBinary(7, back, sizeof back, got), 0);
  EXPECT_EQ(back[1], -2.25);
}

TEST_F(UnitsTest, ATruncatedBinaryRecordIsAnError) {
  // The marker promises 8 bytes but only 3 follow. The literal is split because a, b and c are hex
  // digits and would otherwise be read as part of the last escape. The length 7 is given because
  // the text contains zero bytes.
  dir_.write("bad.bin", std::string("\x08\x00\x00\x00" "abc", 7));
  ASSERT_EQ(lu::openUnit(7, "bad.bin", LuStatus::OLD, LuForm::UNFORMATTED), 0);
  char buf[8];
  std::size_t got = 0;
  EXPECT_EQ(lu::readBinary(7, buf, sizeof buf, got), LU_ERR_IO);
}

TEST_F(UnitsTest, ARecordLongerThanTheBoundIsRefused) {
  // Just under the bound a record is still read (cut to the record) and the
  // next one follows; at the bound, and on a device without line ends, the
  // read stops with LU_ERR_LONG instead of going on for ever.
  dir_.write("under.txt", std::string(LU_MAXRECORD - 1, 'L') + "\nnext\n");
  ASSERT_EQ(lu::openUnit(7, "under.txt", LuStatus::OLD, LuForm::FORMATTED), 0);
  EXPECT_EQ(rec(7), std::string(80, 'L'));
  EXPECT_EQ(rec(7), "next");
  // With the W this record has LU_MAXRECORD + 1 characters. The W shows below that the buffer
  // holds the start of the record even though the read fails.
  dir_.write("over.txt", "W" + std::string(LU_MAXRECORD, 'L') + "\nnext\n");
  ASSERT_EQ(lu::openUnit(8, "over.txt", LuStatus::OLD, LuForm::FORMATTED), 0);
  char buf[80];
  EXPECT_EQ(lu::readRecord(8, buf, 80), LU_ERR_LONG);
  EXPECT_EQ(std::string(buf, 2), "WL");
  // This device supplies neither a line end nor an end of file, so only the bound can stop the
  // read.
  ASSERT_EQ(lu::openUnit(9, "/dev/zero", LuStatus::OLD, LuForm::FORMATTED), 0);
  EXPECT_EQ(rec(9), "<ERR " + std::to_string(LU_ERR_LONG) + ">");
  for (int u : {7, 8, 9}) lu::closeUnit(u, false);
}

TEST_F(UnitsTest, AFileToBeWrittenIsTheExactName) {
  const std::string users = "the user's LOG.TXT\n";
  dir_.write("LOG.TXT", users);
  EXPECT_TRUE(lu::exists("log.txt", 7));  // to be read: found under its other case
  // Here the second argument asks for the exact name, while the 7 in the call above is the length
  // of the name.
  EXPECT_FALSE(lu::exists(std::string("log.txt"), true));
  EXPECT_EQ(lu::unitOf("log.txt", 7, true), -1);
  // Each status has to make a log.txt of its own beside LOG.TXT. Closing with deletion removes
  // just that one, which the second pass depends on, since NEW fails on an existing file. The two
  // names are different files only where the file system tells letter case apart.
  for (LuStatus status : {LuStatus::UNKNOWN, LuStatus::NEW}) {
    ASSERT_EQ(lu::openUnit(7, "log.txt", status, LuForm::FORMATTED), 0);
    ASSERT_EQ(lu::writeRecord(7, "mine", 4), 0);
    EXPECT_EQ(lu::closeUnit(7, true), 0);
    EXPECT_EQ(dir_.read("LOG.TXT"), users);
    EXPECT_FALSE(dir_.exists("log.txt"));
  }
  ASSERT_EQ(lu::openAppend(7, "log.txt", 7), 0);
  ASSERT_EQ(lu::writeRecord(7, "mine", 4), 0);
  lu::closeUnit(7, false);
  EXPECT_EQ(dir_.read("log.txt"), "mine\n");
  EXPECT_EQ(dir_.read("LOG.TXT"), users);
}

TEST_F(UnitsTest, AppendLeavesTheOldBytesAndEndsAnOpenLastLine) {
  const std::string old = std::string(300, 'x') + "\n \t\r\nno end";
  dir_.write("a.txt", old);
  ASSERT_EQ(lu::openAppend(7, "a.txt", 5), 0);
  ASSERT_EQ(lu::writeRecord(7, "new", 3), 0);
  lu::closeUnit(7, false);
  // The old last line had no line end, so one is added before the new record; without it the two
  // would run together as "no endnew".
  EXPECT_EQ(dir_.read("a.txt"), old + "\nnew\n");
  // A unit already on the file is reopened for appending.
  ASSERT_EQ(lu::openUnit(7, "a.txt", LuStatus::OLD, LuForm::FORMATTED), 0);
  // The file now ends with a line end, so no second one is added before "more".
  ASSERT_EQ(lu::openAppend(7, "a.txt", 5), 0);
  ASSERT_EQ(lu::writeRecord(7, "more", 4), 0);
  lu::closeUnit(7, false);
  EXPECT_EQ(dir_.read("a.txt"), old + "\nnew\nmore\n");
}

TEST_F(UnitsTest, AUnitWithoutAFileNamesItButTouchesNothing) {
  dir_.write("CONtmp7", "a file of that name\n");
  // The unit gets a name but no file behind it, even though a file of that name exists.
  ASSERT_EQ(lu::openNoFile(70, "CONtmp7", 7), 0);
  EXPECT_TRUE(lu::isOpen(70));
  EXPECT_FALSE(lu::hasFile(70));
  char name[256];
  ASSERT_TRUE(lu::fullName(70, name, 256));
  EXPECT_EQ(std::string(name, dir_.path().size() + 8), dir_.path() + "/CONtmp7");
  // The name is still taken: no other unit can have it, whether with or without a file.
  EXPECT_EQ(lu::openNoFile(71, "CONtmp7", 7), LU_ERR_CONNECTED);
  EXPECT_EQ(lu::openUnit(71, "CONtmp7", LuStatus::OLD, LuForm::FORMATTED), LU_ERR_CONNECTED);
  // The unit counts as open, so reading and writing fail with LU_ERR_IO and not with
  // LU_ERR_NOTOPEN.
  EXPECT_EQ(rec(70), "<ERR " + std::to_string(LU_ERR_IO) + ">");
  EXPECT_EQ(lu::writeRecord(70, "x", 1), LU_ERR_IO);
  // Deletion is asked for, but the unit has no file of its own, so the one on the disk must
  // survive.
  EXPECT_EQ(lu::closeUnit(70, true), 0);
  EXPECT_FALSE(lu::isOpen(70));
  EXPECT_EQ(dir_.read("CONtmp7"), "a file of that name\n");
}

}  // namespace
