// The engine side of the shell bridge: logical and text adapters, the fatal
// road and the comparisons as the shell prints numbers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/console_shell.h"
#include "engine/command/bridge.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace {

using nuvek_test::EngineTest;

// Plays both sides of the bridge: a test sets fields in console_shell::state() and asks through a
// GU function, or calls a GU function and looks at what arrived in the state. Logicals, padded
// text, real comparisons, drawing calls, the bounding polygon and the reading of a console line
// are covered. The two fatal cases expect the process to end with code 1, so they run as death
// tests.
class BridgeTest : public EngineTest {};

TEST_F(BridgeTest, LogicalAnswersBecomeEngineLogicals) {
  auto& s = console_shell::state();
  EXPECT_EQ(GUREPLAYING(), LFALSE);
  s.replaying = true;
  EXPECT_EQ(GUREPLAYING(), LTRUE);
  EXPECT_EQ(GUEXITING(), LFALSE);
  s.exitRequested = true;
  EXPECT_EQ(GUEXITING(), LTRUE);
  EXPECT_EQ(GUMODE(), LTRUE);
  EXPECT_EQ(GUCANCEL(), LFALSE);
  EXPECT_EQ(GUPATHSEP(), 0);  // paths are joined with '/'
  // An engine logical is tested by its lowest bit on the way to the shell.
  GUSETAQAUTO(LTRUE);
  EXPECT_TRUE(s.aqAuto);
  EXPECT_EQ(GUGETAQAUTO(), LTRUE);
  // 2 is nonzero but even, so its lowest bit is clear and the flag falls back to false; a plain
  // C++ truth test would have left it set.
  GUSETAQAUTO(2);
  EXPECT_FALSE(s.aqAuto);
  GUSETINTRACE(1);
  EXPECT_EQ(GUINTRACE(), LTRUE);
}

TEST_F(BridgeTest, ErrorBoxDropsTrailingBlanks) {
  char text[1000];
  std::memset(text, ' ', sizeof text);
  // The buffer is all blanks and holds no terminating zero, so the end of the text has to come
  // from dropping trailing blanks, not from strlen.
  GUERRORBOX(text);
  std::memcpy(text, "+++BAD+++", 9);
  GUERRORBOX(text);
  const auto& boxes = console_shell::state().boxes;
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0], "[Error] ");  // an empty box
  EXPECT_EQ(boxes[1], "[Error] +++BAD+++");
}

TEST_F(BridgeTest, EntryPathIsHandedOverWithItsLength) {
  // The length decides, not the terminating zero: 7 characters of "switch#xyz" are "switch#".
  GUSETENTRYPATH("switch#xyz", 7);
  EXPECT_EQ(console_shell::state().entryPath, "switch#");
}

TEST_F(BridgeTest, SameRealComparesTheFiveDigitExponentForm) {
  // Both values round to 1.23456 at five decimals and count as equal; the next pair differs in the
  // fifth decimal.
  EXPECT_EQ(GUSAMEREAL(1.234561f, 1.234564f), LTRUE);
  EXPECT_EQ(GUSAMEREAL(1.23456f, 1.23457f), LFALSE);
  EXPECT_EQ(GUSAMEDBLE(0.1 + 0.2, 0.3), LTRUE);
  EXPECT_EQ(GUSAMEDBLE(1.0, 1.0 + 1e-14), LFALSE);
  EXPECT_EQ(GUSAMEPOINT(1.0, 2.0, 1.0, 2.0), LTRUE);
  EXPECT_EQ(GUSAMEPOINT(1.0, 2.0, 1.0, 2.0000001), LFALSE);
}

TEST_F(BridgeTest, MarkersAndPensReachTheShell) {
  console_shell::state().recordDrawing = true;
  GUMARKER(1.5, 2.5, 3, 'o');
  GUSETPEN(4);
  GUPENMOVE(0.0, 0.0);
  GUPENDRAW(1.0, 1.0);
  EXPECT_EQ(console_shell::state().drawing,
            (std::vector<std::string>{"marker 1.5 2.5 o", "pen 4", "move 0 0", "draw 1 1"}));
}

using BridgeDeathTest = BridgeTest;

TEST_F(BridgeDeathTest, FatalEndsTheProgramWithExitCodeOne) {
  // EXPECT_EXIT runs the call in a child process, so the exit does not end the test run, and
  // matches the pattern against the child's stderr.
  EXPECT_EXIT(GUFATAL("+++SINGULAR MATRIX+++"), testing::ExitedWithCode(1), "SINGULAR MATRIX");
}

TEST_F(BridgeDeathTest, ReadingWithAWrongLengthIsFatal) {
  char line[80];
  int length = 79;
  EXPECT_EXIT(READGUIALINE(line, length), testing::ExitedWithCode(1),
              "ALINE length not consistent with ILINE in READGUIALINE: ILINE length =  80 and ALINE length =  79");
}

TEST_F(BridgeTest, ConsoleLineComesBackBlankFilled) {
  console_shell::typeLine("abc");
  char line[80];
  std::memset(line, 'x', sizeof line);
  // The length goes both ways: 80 on entry, as the buffer size, and 3 on return, for the
  // characters typed.
  int length = 80;
  READGUIALINE(line, length);
  EXPECT_EQ(length, 3);
  EXPECT_EQ(std::string(line, 80), "abc" + std::string(77, ' '));
}

TEST_F(BridgeTest, TheBoundingPolygonCrossesWithItsCountsCutToTheTables) {
  // Handed over and fetched back unchanged.
  const dcomplex points[3] = {{1, 2}, {3, 4}, {5, 6}};
  const EInt codes[2] = {'a', 'b'};
  GUPUTBOUND(points, 3, codes, 2, 1);
  EXPECT_EQ(console_shell::state().boundPoints, (std::vector<double>{1, 2, 3, 4, 5, 6}));
  dcomplex got[GUBOUNDPOINTS];
  EInt gotCodes[GUBOUNDCODES];
  int count = 0, ncodes = 0, value = 0;
  GUGETBOUND(got, count, gotCodes, ncodes, value);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(got[2], dcomplex(5, 6));
  EXPECT_EQ(ncodes, 2);
  EXPECT_EQ(gotCodes[1], 'b');
  EXPECT_EQ(value, 1);
  // A shell holding more than the engine's tables: the counts are cut.
  console_shell::state().boundPoints.assign(2 * GUBOUNDPOINTS, 0.0);
  console_shell::state().boundCodes.assign(GUBOUNDCODES, 'k');
  GUGETBOUND(got, count, gotCodes, ncodes, value);
  EXPECT_EQ(count, GUBOUNDPOINTS);
  EXPECT_EQ(ncodes, GUBOUNDCODES);
}

}  // namespace
