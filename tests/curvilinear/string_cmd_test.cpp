// The STRING menu through the headless console and in-process: banner,
// tolerance, drawing switch, key checks, point entry and its errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <memory>
#include <string>
#include <vector>

#include "console/console_shell.h"
#include "engine/command/bridge.h"
#include "engine/curvilinear/curvilinear.h"
#include "engine/curvilinear/strings.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace string_cmd_test {

using nuvek_test::Expect;
using nuvek_test::Lines;

// The two banner lines close the expected answer to each menu command below except RETU and an
// INPUT that goes on to element entry; there they return once the string ends or is abandoned.
const Lines kBanner = {"\\\\\\  Module=STRING     Level=1     Routine=INPUT        ///",
                       "<INPUT>(/KEY)<OPEN><CLOSED><STOL>[TOL]<DRAW>[<ON>/<OFF>]<HELP><RESET><RETURN>"};
const std::string kCommand = "+++ILLEGAL COMMAND IN STRING+++";
const std::string kParams = "+++ILLEGAL OR MISSING PARAMETERS IN STRING+++";
const std::string kIgnored = "+++ERROR IN STRING INPUT FILE;  INPUT IGNORED+++";
const std::string kPoint = "(X,Y)";
const std::string kPrompt = "<TIP><CU><RETURN>";

// Drops what the console wrote before the first STRI echo. If STRI never appears, the result is
// empty and the size check in the test fails before any lines are compared.
Lines fromString(const nuvek_test::Transcript& t) {
  const auto start = std::find(t.out.begin(), t.out.end(), "STRI");
  return Lines(start, t.out.end());
}

TEST(StringTranscript, SettingsKeysAndPointEntry) {
  const Lines script = {"STRI", "STOL", "STOL -0.01", "STOL abc", "STOL", "DRAW", "DRAW ON", "DRAW MAYBE",
                        "DRAW", "DRAW OFF", "DRAW ON", "FOO", "INPUT", "INPUT 1ABC", "INPUT -A", "INPUT .A",
                        // the ten-line example: tip, curved, tip
                        "INPUT A1", "TIP", "0 0", "10 0", "CU", "* a comment", "15 3", "20 0", "TIP", "30 0",
                        "RETURN", "INPUT A1", "INPUT B", "CU", "5", "INPUT C", "RETURN",
                        "INPUT ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD", "CU", "0 0", "1 1.5", "2 0",
                        "INPUT D", "TIP", "3 3", "3 3", "INPUT E", "WHAT", "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  Expect e;
  e << "STRI" << kBanner;
  e << "STOL" << "TOLERANCE FOR STRAIGHT LINE SEGMENTS:   1.00000E-04" << kBanner;
  // A negative tolerance is taken by its magnitude, so -0.01 is reported as 1.00000E-02.
  e << "STOL -0.01" << "TOLERANCE FOR STRAIGHT LINE SEGMENTS:   1.00000E-02" << kBanner;
  // A word in place of the number gets the illegal command message, not the parameter one, and the
  // bare STOL that follows shows 0.01 still in force.
  e << "STOL abc" << kCommand << kBanner;
  e << "STOL" << "TOLERANCE FOR STRAIGHT LINE SEGMENTS:   1.00000E-02" << kBanner;
  e << "DRAW" << "PLOTTING OF STRINGS IN LAYOUT DISABLED" << kBanner;
  e << "DRAW ON" << "PLOTTING OF STRINGS IN LAYOUT ENABLED" << kBanner;
  // A refused argument leaves the switch alone: the next bare DRAW still reports it enabled.
  e << "DRAW MAYBE" << kParams << kBanner;
  e << "DRAW" << "PLOTTING OF STRINGS IN LAYOUT ENABLED" << kBanner;
  e << "DRAW OFF" << "PLOTTING OF STRINGS IN LAYOUT DISABLED" << kBanner;
  e << "DRAW ON" << "PLOTTING OF STRINGS IN LAYOUT ENABLED" << kBanner;
  e << "FOO" << kCommand << kBanner;
  e << "INPUT" << kParams << kBanner;
  for (const char* key : {"1ABC", "-A", ".A"}) {
    e << std::string("INPUT ") + key << "+++THE FIRST CHARACTER OF A KEY MUST NOT BE A NUMBER, PLEASE RE-ENTER+++"
      << kBanner;
  }
  // The first element of a string asks for its start and its end. Later ones start at the last
  // node, so CU asks only for anchor and end, and the closing TIP only for its end.
  e << "INPUT A1" << kPrompt << "TIP" << kPoint << "0 0" << kPoint << "10 0" << kPrompt;
  // A comment line is echoed and the point prompt repeated; it does not count as a point.
  e << "CU" << kPoint << "* a comment" << kPoint << "15 3" << kPoint << "20 0" << kPrompt;
  e << "TIP" << kPoint << "30 0" << kPrompt << "RETURN" << kBanner;
  // Trailing blanks of a console line are not written.
  e << "INPUT A1" << "+++THE KEY A1                               IS A DUPLICATE;"
    << "IT MATCHES WITH STRING NR        1+++" << kBanner;
  // A single coordinate is no point. It ends the whole entry and goes back to the menu rather than
  // asking again.
  e << "INPUT B" << kPrompt << "CU" << kPoint << "5" << kIgnored << kBanner;
  e << "INPUT C" << kPrompt << "RETURN" << kBanner;
  // The 40-character key is cut to 32 with a message, but entry of the string carries on.
  e << "INPUT ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD"
    << "+++MAXIMUM LENGTH OF KEY IS    32 CHARACTERS; ENTRY TRUNCATED+++" << kPrompt;
  // An anchor outside the circle on the chord abandons the string.
  e << "CU" << kPoint << "0 0" << kPoint << "1 1.5" << kPoint << "2 0" << kIgnored << kBanner;
  // So does an element without length.
  e << "INPUT D" << kPrompt << "TIP" << kPoint << "3 3" << kPoint << "3 3" << kIgnored << kBanner;
  e << "INPUT E" << kPrompt << "WHAT" << kIgnored << kBanner;
  e << "RETU";
  const Lines got = fromString(t);
  ASSERT_GE(got.size(), e.lines.size());
  // Only the leading lines are compared, so whatever the console writes after the RETU echo is
  // left open. The size check above keeps the end iterator within the output.
  EXPECT_EQ(Lines(got.begin(), got.begin() + static_cast<long>(e.lines.size())), e.lines);
}

// Runs the menu in-process on the global tables and settings. Both are saved before each test and
// put back afterwards, so strings entered here do not reach other tests.
class StringMenu : public nuvek_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    saved_ = std::make_unique<StTables>(STTABLES);
    settings_ = STSETTINGS;
    // Setting the count to zero is enough to empty the tables; the old slots keep their contents
    // until they are overwritten.
    STTABLES.NUMSTR = 0;
    STSETTINGS = StSettings();
  }
  void TearDown() override {
    STTABLES = *saved_;
    STSETTINGS = settings_;
    EngineTest::TearDown();
  }
  std::unique_ptr<StTables> saved_;
  StSettings settings_{};
};

TEST_F(StringMenu, TheTenLineExampleAndOpenClosedDefaults) {
  // CLOS and OPEN set the default for strings begun afterwards: A1 is open, B2 closed, and the
  // long key open again.
  type({"INPUT A1", "TIP", "0 0", "10 0", "CU", "15 3", "20 0", "TIP", "30 0", "RETURN", "CLOS", "INPUT B2",
        "CU", "0 5", "1 5.0001", "2 5", "RETURN", "OPEN", "INPUT C3", "RETURN", "INPUT ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCD",
        "TIP", "0 9", "1 9", "RETURN", "RETU"});
  STRING();
  ASSERT_EQ(STGETNUMSTR(), 3);
  EXPECT_EQ(STGETNUMEL(1), 3);
  EXPECT_EQ(STGETNUMENDNODE(1), 4);
  EXPECT_EQ(STGETOPEN(1), LTRUE);
  EXPECT_EQ(STGETNODE(3), std::complex<double>(20, 0));
  EXPECT_EQ(STGETELTIP(1), LTRUE);
  EXPECT_EQ(STGETELSTRAIGHT(2), LFALSE);
  EXPECT_EQ(STGETELTIP(3), LTRUE);
  // Anchor (15,3) on the chord (10,0)-(20,0): Z_a = 0.6i, G = 0.3i.
  EXPECT_NEAR(std::abs(STGETELBIGG(2) - std::complex<double>(0, 0.3)), 0.0, 1e-12);
  // The closed string's anchor within the tolerance: straight, anchor at its foot.
  EXPECT_EQ(STGETOPEN(2), LFALSE);
  // A1 has four nodes and fills slots 1 to 4, so the next string begins at slot 5.
  EXPECT_EQ(STGETFIRSTEL(2), 5);
  // The anchor is 0.0001 off a chord of length 2, well inside the limit of 10 STOL chord lengths,
  // here 10 * 0.0001 * 2 = 0.002.
  EXPECT_EQ(STGETELSTRAIGHT(5), LTRUE);
  EXPECT_EQ(STGETANCHOR(5), std::complex<double>(1, 5));
  // C3 had no element and is gone; the long key is kept as its first 32.
  char key[ST_KEYLEN];
  // The buffer holds exactly ST_KEYLEN characters with no room for a terminator, so the string
  // below is built with an explicit length.
  STGETKEY(key, 3);
  EXPECT_EQ(std::string(key, ST_KEYLEN), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
  EXPECT_EQ(STGETOPEN(3), LTRUE);
}

TEST_F(StringMenu, AStringPastTheTableIsAbortedBeforeItsPoints) {
  type({"INPUT FIRST", "TIP", "0 0", "1 0", "RETURN", "RETU"});
  STRING();
  ASSERT_EQ(STGETNUMSTR(), 1);
  // Only the count is raised to make the table look full; the strings after the first are never
  // filled in.
  STTABLES.NUMSTR = ST_MAXSTRINGS;
  // Takes away the output of the first session, so that the positions below count from the start
  // of the second.
  output();
  type({"INPUT NEW", "TIP", "RETU"});
  STRING();
  const Lines out = output();
  const Lines expected = {"INPUT NEW", "+++MAXIMUM NUMBER OF STRINGS REACHED; INPUT OF THIS STRING IS ABORTED+++"};
  ASSERT_GE(out.size(), 4u);
  // The first two lines are the menu banner; the echo and the refusal follow it.
  EXPECT_EQ(Lines(out.begin() + 2, out.begin() + 4), expected);
  // The point prompt never came: TIP is read by the menu and refused there.
  EXPECT_NE(std::find(out.begin(), out.end(), kCommand), out.end());
  EXPECT_EQ(STGETNUMSTR(), ST_MAXSTRINGS);
}

TEST_F(StringMenu, ResetAsksAndRestoresOnlyTheTolerance) {
  type({"STOL 0.5", "DRAW ON", "CLOS", "INPUT A", "TIP", "0 0", "1 0", "RETURN", "RESE", "N", "RESE", "Y", "RETU"});
  STRING();
  // String A was stored before the reset, so a count of zero shows that the confirmed reset also
  // empties the tables.
  EXPECT_EQ(STGETNUMSTR(), 0);
  EXPECT_DOUBLE_EQ(STSETTINGS.STOL, 0.0001);
  EXPECT_EQ(STSETTINGS.DRAWSTRINGS, LTRUE);
  EXPECT_EQ(STSETTINGS.OPENDEFAULT, LFALSE);
}

}  // namespace string_cmd_test

namespace string_cmd_test {

TEST_F(StringMenu, DrawingStraightAsOneSegmentCurvedAs200) {
  // The first anchor (5,0) lies on its chord and gives a straight element; the second, (15,3), is
  // 3 off a chord of length 10 and gives a curved one.
  type({"INPUT A", "CU", "0 0", "5 0", "10 0", "CU", "15 3", "20 0", "RETURN", "RETU"});
  STRING();
  ASSERT_EQ(STGETNUMSTR(), 1);
  console_shell::state().recordDrawing = true;
  STDRAWSTRING(1);
  const auto& d = console_shell::state().drawing;
  // Counts entries that begin with the prefix. The log is captured by reference, so the same
  // lambda sees it after it has been cleared.
  const auto count = [&](const char* prefix) {
    return std::count_if(d.begin(), d.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
  };
  // Each element starts with its own move, even though the second begins where the first ends.
  EXPECT_EQ(count("move"), 2);
  EXPECT_EQ(count("draw"), 1 + 200);
  // The drawing switch off: drawing all strings draws nothing.
  console_shell::state().drawing.clear();
  STSETTINGS.DRAWSTRINGS = LFALSE;
  STDRAWALL();
  EXPECT_EQ(count("move") + count("draw"), 0);
}

}  // namespace string_cmd_test
