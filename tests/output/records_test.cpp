// The buffered record stream and the plot recording, byte for byte.
#include "engine/command/files.h"
#include "engine/command/parse.h"
#include "engine/command/units.h"
#include "tests/output/output_fixture.h"

using namespace nuvek;

namespace {

using output_test::Lines;
using output_test::OutputTest;
using output_test::recordWords;

// One unit number serves every stream test here, so each test closes it before opening it for the
// next file.
constexpr int kUnit = 77;

class RecordTest : public OutputTest {
 protected:
  void openNew(const char* name) {
    // A failed ASSERT returns from this helper only, so the calling test carries on with the unit
    // not open.
    ASSERT_EQ(lu::openUnit(kUnit, std::string(name), LuStatus::NEW, LuForm::UNFORMATTED), 0);
  }
  void openOld(const char* name) {
    ASSERT_EQ(lu::openUnit(kUnit, std::string(name), LuStatus::OLD, LuForm::UNFORMATTED), 0);
  }
  // Writes n (even) 16-bit words 1, 2, 3, ... as one stream.
  void writeWords(const char* name, int n) {
    openNew(name);
    int dir = RSWRITE, unit = kUnit, status = 0;
    RSBUFBEGIN(dir, unit, status);
    std::vector<std::uint16_t> w(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) w[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i + 1);
    // The words go as n/2 items of 4 bytes.
    int pairs = n / 2;
    // An odd n would lose its last word, because n / 2 rounds down and only whole 4-byte items are
    // passed.
    RSBUFR4A(w.data(), pairs, unit, dir, status);
    RSBUFEND(dir, unit, status);
    EXPECT_EQ(status, 0);
    // The false keeps the file on disk, where the tests read its bytes afterwards.
    lu::closeUnit(kUnit, false);
  }
};

TEST_F(RecordTest, AFullBlockIsOneRecordAndOneMoreWordMakesTwo) {
  // 12,800 words: 6,400 items of 4 bytes.
  writeWords("full", 12800);
  const auto b = bytes("full");
  // 12,800 words are 25,600 bytes of data, and the record adds 4 bytes before and 4 bytes after
  // them.
  ASSERT_EQ(b.size(), 25608u);
  std::vector<std::int32_t> words;
  int records = 0;
  ASSERT_TRUE(recordWords(b, RSBLOCKBYTES, words, records));
  EXPECT_EQ(records, 1);
  // 12,802 words: the second block holds two words and zeros.
  writeWords("more", 12802);
  const auto m = bytes("more");
  ASSERT_TRUE(recordWords(m, RSBLOCKBYTES, words, records));
  EXPECT_EQ(records, 2);
  std::uint16_t second[3];
  // The first record takes 25,608 bytes and the next 4 lead the second record, so its data starts
  // at 25,612. Six bytes cover the two real words and the first word of padding.
  std::memcpy(second, &m[25608 + 4], 6);
  EXPECT_EQ(second[0], 12801);
  EXPECT_EQ(second[1], 12802);
  EXPECT_EQ(second[2], 0);
  // The offset 8 skips the 4 leading bytes and the two words of 2 bytes. The last 4 bytes close
  // the record and are not padding.
  EXPECT_TRUE(std::all_of(m.begin() + 25608 + 8, m.end() - 4, [](unsigned char c) { return c == 0; }));
}

TEST_F(RecordTest, AnEightByteItemStraddlesTwoBlocks) {
  openNew("straddle");
  int dir = RSWRITE, unit = kUnit, status = 0;
  RSBUFBEGIN(dir, unit, status);
  std::vector<std::int32_t> fill(6399, 5);
  int n = 6399;
  // 6,399 items of 4 bytes fill 25,596 of the 25,600 data bytes, which leaves room for just half
  // of the double that follows.
  RSBUFI4(fill.data(), n, unit, dir, status);  // 12,798 words
  double d = 1.0 / 3.0;
  int one = 1;
  RSBUFR8(&d, one, unit, dir, status);
  RSBUFEND(dir, unit, status);
  lu::closeUnit(kUnit, false);
  const auto b = bytes("straddle");
  ASSERT_EQ(b.size(), 2u * 25608u);
  unsigned char image[8];
  std::memcpy(image, &d, 8);
  // The first half of the double ends block one at file offset 25,600, and the second half opens
  // the data of block two at 25,612.
  EXPECT_TRUE(std::equal(image, image + 4, b.begin() + 4 + 25596));
  EXPECT_TRUE(std::equal(image + 4, image + 8, b.begin() + 25608 + 4));
  // Read back across the block boundary.
  openOld("straddle");
  dir = RSREAD;
  // Clearing the status here makes the check after the close speak for the read alone.
  status = 0;
  RSBUFBEGIN(dir, unit, status);
  std::vector<std::int32_t> back(6399);
  RSBUFI4(back.data(), n, unit, dir, status);
  double e = 0.0;
  RSBUFR8(&e, one, unit, dir, status);
  RSBUFEND(dir, unit, status);
  lu::closeUnit(kUnit, false);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(back, fill);
  EXPECT_EQ(e, d);
}

TEST_F(RecordTest, AnEmptyStreamWritesNothingAndFailsToBeRead) {
  openNew("empty");
  int dir = RSWRITE, unit = kUnit, status = 0;
  RSBUFBEGIN(dir, unit, status);
  RSBUFEND(dir, unit, status);
  lu::closeUnit(kUnit, false);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(bytes("empty").empty());
  openOld("empty");
  dir = RSREAD;
  RSBUFBEGIN(dir, unit, status);
  // Reading fails at RSBUFBEGIN, before any item is asked for.
  EXPECT_LT(status, 0);  // end of file
  int item = 42, one = 1;
  RSBUFI4(&item, one, unit, dir, status);
  // With a failed status the transfer leaves the caller's variable alone, so a reader must check
  // the status and not the value.
  EXPECT_EQ(item, 42);
  RSBUFEND(dir, unit, status);
  // RSBUFEND has to release the stream even after a failure, or the next RSBUFBEGIN would be
  // refused as busy.
  EXPECT_EQ(BUFFERBLOCK.inProgress, LFALSE);
  lu::closeUnit(kUnit, false);
}

TEST_F(RecordTest, ASecondBeginIsRefusedUntilTheFirstStreamEnds) {
  openNew("busy");
  // The refused call gets its own status variable, so the open stream's status stays as it was.
  int dir = RSWRITE, unit = kUnit, status = 0, second = 0;
  RSBUFBEGIN(dir, unit, status);
  RSBUFBEGIN(dir, unit, second);
  EXPECT_EQ(second, RSBUSY);
  EXPECT_EQ(output(), Lines{"+++BUFFERED IO ATTEMPTED BEFORE COMPLETION OF PREVIOUS I/O; I/O ABORTED+++"});
  RSBUFEND(dir, unit, status);
  RSBUFBEGIN(dir, unit, second);
  // The variable still held RSBUSY on entry, so a successful RSBUFBEGIN sets the status to zero
  // itself.
  EXPECT_EQ(second, 0);
  // After a failure nothing more is written, not even at the end.
  int failed = 5, item = 1, one = 1;
  RSBUFI4(&item, one, unit, dir, failed);
  RSBUFEND(dir, unit, failed);
  lu::closeUnit(kUnit, false);
  // Neither stream leaves a byte: the first ended without items, the second ended with status 5.
  EXPECT_TRUE(bytes("busy").empty());
}

// ---------------------------------------------------------------------------
// Plot recording
// ---------------------------------------------------------------------------

class PlotRecordTest : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    PLDEFAULTS();
    // Drops the lines printed so far, so that a test compares only its own output.
    output();
  }
  // The recording file's words and its number of 256-byte blocks.
  std::vector<std::int32_t> words(const std::string& name, int& blocks) {
    std::vector<std::int32_t> w;
    EXPECT_TRUE(recordWords(bytes(name), FPRECLEN, w, blocks)) << name;
    return w;
  }
  // The 22 words of a recording's header, as the plot state holds them now.
  std::vector<std::int32_t> header() {
    const int* s = out::plotStateWords();
    // The header is state words 0 to 17 and 21 to 24, which makes 13 + 5 + 4 = 22; words 18 to 20
    // are left out.
    std::vector<std::int32_t> h(s, s + 13);
    h.insert(h.end(), s + 13, s + 18);
    h.insert(h.end(), s + 21, s + 25);
    return h;
  }
};

TEST_F(PlotRecordTest, OnThenOffIsOneBlockOfHeaderAndEndCode) {
  type({"RECO ON", "rec.plt", "RECO OFF", "RETU"});
  FIPLOT();
  int blocks = 0;
  const auto w = words("rec.plt", blocks);
  ASSERT_EQ(blocks, 1);
  std::vector<std::int32_t> expected = header();
  expected.push_back(-1000);
  expected.resize(64, 0);  // 23 items, then 82 zero 16-bit words
  EXPECT_EQ(w, expected);
  EXPECT_EQ(FPSTREAM.recording, LFALSE);
}

TEST_F(PlotRecordTest, AcceptedWindowsAndPenSelectionsAreRecorded) {
  // RETU without RECO OFF leaves the recording open, so the plot calls made after FIPLOT still
  // reach the file.
  type({"RECO ON", "rec.plt", "RETU"});
  FIPLOT();
  // Taken before the window command, because the file holds the state from before that change.
  const std::vector<std::int32_t> h = header();
  nuvek_test::setLine("WIND 0 0 100 50");
  PLWINDOWCMD();
  nuvek_test::setLine("WIND 0 0 0 50");
  type({"x"});  // a zero base asks again; the line has no values
  PLWINDOWCMD();
  pr::clearFlags();
  int minusThree = -3, twelve = 12;
  PLPENCOLOR(minusThree);
  PLSETPEN(twelve);
  FPCLOSE();
  int blocks = 0;
  const auto w = words("rec.plt", blocks);
  std::vector<std::int32_t> expected = h;
  // Only the accepted window appears, as 103 and four coordinates; the refused one adds nothing.
  // With the 22 header words these 11 make 33, padded to the 64 words of one block.
  for (int v : {103, 0, 0, 32767, 32767, 203, 283, 201, 281, 221, -1000}) expected.push_back(v);
  expected.resize(64, 0);
  EXPECT_EQ(w, expected);
}

TEST_F(PlotRecordTest, APlotStartsWithItsCodes) {
  type({"RECO ON", "rec.plt", "RETU"});
  FIPLOT();
  const std::vector<std::int32_t> h = header();
  PLBEGIN();
  FPCLOSE();
  int blocks = 0;
  const auto w = words("rec.plt", blocks);
  std::vector<std::int32_t> expected = h;
  for (int v : {100, 101, 241, 261, 103, 0, 0, 32767, 32767, 201, 281, 221, -1000}) expected.push_back(v);
  expected.resize(64, 0);
  EXPECT_EQ(w, expected);
}

// A second RECO ON ends the first recording before it opens the next.
TEST_F(PlotRecordTest, ASecondRecordingEndsTheFirst) {
  type({"RECO ON", "a.plt", "RECO ON", "b.plt", "RECO OFF", "RETU"});
  FIPLOT();
  int blocks = 0;
  const auto a = words("a.plt", blocks);
  ASSERT_EQ(blocks, 1);
  // The header fills indexes 0 to 21, so the end code of a recording without plot codes is at 22.
  EXPECT_EQ(a[22], -1000);
  const auto b = words("b.plt", blocks);
  ASSERT_EQ(blocks, 1);
  EXPECT_EQ(b[22], -1000);
  EXPECT_EQ(LUTABLE.TMPCOUNT, 0);
}

TEST_F(PlotRecordTest, OffWithoutARecordingAndBadWords) {
  type({"RECO OFF", "RECO", "RECO MAYBE", "XYZ", "RETU"});
  FIPLOT();
  // Each pair of backslashes in the literal is one on the screen.
  const std::string b1 = "\\\\\\  Module=FIPLOT              Level=1    Routine=INPUT             ///";
  const std::string b2 = "<RECORDING>(<ON>/<OFF>)<HELP><RETURN>";
  nuvek_test::Expect e;
  // Each round is the two prompt lines, the echoed input and then any message. RECO OFF without a
  // recording gives no message.
  e << b1 << b2 << "RECO OFF" << b1 << b2 << "RECO" << "+++ILLEGAL OR MISSING PARAMETERS IN FIPLOT+++" << b1 << b2
    << "RECO MAYBE" << "+++ILLEGAL COMMAND IN FIPLOT+++" << b1 << b2 << "XYZ" << "+++ILLEGAL COMMAND IN FIPLOT+++"
    << b1 << b2 << "RETU";
  EXPECT_EQ(output(), e.lines);
  EXPECT_EQ(FPSTREAM.recording, LFALSE);
}

TEST(PlotRecordTranscript, StopEndsAnOpenRecording) {
  nuvek_test::TempDir dir;
  // The script sends no RECO OFF, so the end code has to be written as the session ends.
  const auto t = nuvek_test::runConsole({"FIPL", "RECO ON", "rec.plt", "RETU"}, &dir);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  const std::string content = dir.read("rec.plt");
  std::vector<unsigned char> b(content.begin(), content.end());
  std::vector<std::int32_t> w;
  int blocks = 0;
  ASSERT_TRUE(recordWords(b, FPRECLEN, w, blocks));
  ASSERT_EQ(blocks, 1);
  EXPECT_EQ(w[22], -1000);
}

}  // namespace
