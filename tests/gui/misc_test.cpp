// Engine strings, numbers compared by their printed form, and the small
// string helpers of the shell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/model/Misc.h"
#include "tests/gui/shell_fixture.h"

namespace {

using namespace aem;

TEST(EngineStrings, ATextBecomesItsCodesAndLength) {
  int codes[80];
  int n = 80;
  StringToEngineString("well", codes, &n);
  ASSERT_EQ(n, 4);
  EXPECT_EQ(std::vector<int>(codes, codes + 4), (std::vector<int>{119, 101, 108, 108}));
}

TEST(EngineStrings, BytesAboveSevenBitsAreSignExtendedAndComeBackWhole) {
  const std::string text = "\xe9t\xe9";  // Latin-1 accents
  int codes[8];
  int n = 8;
  StringToEngineString(text, codes, &n);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(codes[0], -23);
  EXPECT_EQ(EngineStringToString(codes, n), text);
}

TEST(EngineStrings, BackToTextKeepsBlanksAndZerosAndTakesTheLowByte) {
  const int codes[] = {97, 98, 32, 32, 0, 256 + 99};
  EXPECT_EQ(EngineStringToString(codes, 4), "ab  ");
  EXPECT_EQ(EngineStringToString(codes, 6), std::string("ab  \0c", 6));
  EXPECT_EQ(EngineStringToString(codes, 0), "");
  EXPECT_EQ(EngineStringToString(codes, -3), "");
}

// Five-digit equality: the values print alike with "%.5le".
TEST(PrintedForm, FiveAndFifteenDigits) {
  struct Case {
    double a, b;
    bool five, fifteen;
  };
  const Case cases[] = {
      {1.0, 1.000009, false, false},  // the second rounds up in the sixth digit
      {1.0, 1.000004, true, false},   // it rounds down
      {0.0, -0.0, false, false},      // the sign is printed
      {0.1 + 0.2, 0.3, true, true},   // alike to sixteen significant digits
      {123456.0, 123456.4, true, false},
      {1e300, 1e300, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameToFiveDigits(c.a, c.b), c.five) << c.a << " " << c.b;
    EXPECT_EQ(SameToFifteenDigits(c.a, c.b), c.fifteen) << c.a << " " << c.b;
  }
  EXPECT_TRUE(SameToFiveDigits(1.0f, 1.000004f));
  EXPECT_FALSE(SameToFiveDigits(1.0f, 1.00001f));
}

TEST(PrintedForm, PointsCompareBothCoordinates) {
  const double p[2] = {1.0, 2.0}, q[2] = {1.0000001, 2.0}, r[2] = {1.0, 2.0001};
  EXPECT_TRUE(SamePointToFiveDigits(p, q));
  EXPECT_FALSE(SamePointToFifteenDigits(p, q));
  EXPECT_FALSE(SamePointToFiveDigits(p, r));
  EXPECT_TRUE(SamePointToFifteenDigits(p, p));
}

TEST(StringHelpers, UpperCaseToggleAndPrefixKinds) {
  std::string s = "Well 12 [a]";
  ToUpper(s);
  EXPECT_EQ(s, "WELL 12 [A]");
  char c[] = "switch";
  ToUpperC(c);
  EXPECT_STREQ(c, "SWITCH");
  bool flag = false;
  Toggle(&flag);
  EXPECT_TRUE(flag);
  Toggle(&flag);
  EXPECT_FALSE(flag);
  const int kinds[][2] = {{-1, 0}, {0, 1}, {1, 2}, {4, 5}, {5, 6}, {6, 0}};
  for (const auto& k : kinds) EXPECT_EQ(EnginePrefixKind(k[0]), k[1]) << k[0];
}

using EngineStringBox = gui_test::ShellTest;

// A text longer than the engine string's room: the first 80 characters are
// copied, nothing past them is written, and one "Error" box says what was cut.
TEST_F(EngineStringBox, ALongTextIsCutWithOneErrorBox) {
  std::string text;
  for (int i = 0; i < 90; ++i) text.push_back(static_cast<char>('A' + i % 26));
  int codes[100];
  for (int& c : codes) c = -7;
  int n = 80;
  const std::size_t before = view_->Messages().size();
  StringToEngineString(text, codes, &n);
  EXPECT_EQ(n, 80);
  EXPECT_EQ(EngineStringToString(codes, 80), text.substr(0, 80));
  for (int i = 80; i < 100; ++i) EXPECT_EQ(codes[i], -7) << i;
  ASSERT_EQ(view_->Messages().size(), before + 1);
  EXPECT_EQ(view_->MessageNames().back(), "Error");
  const std::string box = view_->Messages().back();
  EXPECT_NE(box.find("limited to 80 characters"), std::string::npos) << box;
  EXPECT_NE(box.find("90 characters"), std::string::npos) << box;
  EXPECT_NE(box.find(":\n\n" + text + "\n\nand was truncated to:\n\n" + text.substr(0, 80)), std::string::npos)
      << box;
}

}  // namespace
