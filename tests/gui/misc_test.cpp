// Engine strings, numbers compared by their printed form, and the small
// string helpers of the shell.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "gui/model/Misc.h"
#include "tests/gui/model/model_scope.h"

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

// A coordinate rounded to the pixel's decimal step: the coarsest 10^k not
// larger than the pixel. The result lies within half a step of the value and
// is the double that the decimal at the step's places reads back as, so it
// prints as typed.
TEST(PixelRounding, ToTheCoarsestDecimalStepNotLargerThanThePixel) {
  struct Case {
    double value, pixel, step, rounded;
  };
  const Case cases[] = {
      {-169.60000610351562, 0.35, 0.1, -169.6},  // a click in single precision
      {-40.000003814697266, 0.35, 0.1, -40.0},
      {-300.0000305175781, 2.5, 1, -300},
      {123.456789, 0.0042, 0.001, 123.457},
      {1234.4, 35, 10, 1230},
      {98765.4321, 1.0, 1, 98765},      // a pixel of exactly 10^k takes that step
      {7.26, 0.1, 0.1, 7.3},
      {7.26, 0.0999, 0.01, 7.26},
      {-0.04, 0.35, 0.1, 0.0},          // no negative zero
      {2.5e-7 + 1.23e-6, 3e-7, 1e-7, 1.5e-6},
      {152345.678901, 0.009, 0.001, 152345.679},
  };
  for (const Case& c : cases) {
    const double r = RoundToPixel(c.value, c.pixel);
    EXPECT_EQ(r, c.rounded) << c.value << " at " << c.pixel;
    EXPECT_FALSE(std::signbit(r) && r == 0.0) << c.value;
    EXPECT_LE(std::fabs(r - c.value), c.step / 2 * (1 + 1e-9)) << c.value;
    const int places = c.step < 1 ? static_cast<int>(std::lround(-std::log10(c.step))) : 0;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, r);
    EXPECT_EQ(std::strtod(text, nullptr), r) << text;
  }
}

// Nothing to round to: the value is kept.
TEST(PixelRounding, AValueWithoutAStepIsKept) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  const double v = -169.60000610351562;
  for (double pixel : {0.0, -0.35, inf, nan, 1e-30, 1e30}) EXPECT_EQ(RoundToPixel(v, pixel), v) << pixel;
  EXPECT_EQ(RoundToPixel(inf, 0.35), inf);
  EXPECT_TRUE(std::isnan(RoundToPixel(nan, 0.35)));
  // A step below the value's own precision.
  EXPECT_EQ(RoundToPixel(1e17 + 8, 1e-3), 1e17 + 8);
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

// A text longer than the engine string's room: the first 80 characters are
// copied, nothing past them is written, and one "Error" box says what was cut
// (to the registered view, here a stand-in that keeps its boxes).
TEST(EngineStringBox, ALongTextIsCutWithOneErrorBox) {
  model_test::ModelScope view;
  std::string text;
  for (int i = 0; i < 90; ++i) text.push_back(static_cast<char>('A' + i % 26));
  int codes[100];
  for (int& c : codes) c = -7;
  int n = 80;
  const std::size_t before = view.messages.size();
  StringToEngineString(text, codes, &n);
  EXPECT_EQ(n, 80);
  EXPECT_EQ(EngineStringToString(codes, 80), text.substr(0, 80));
  for (int i = 80; i < 100; ++i) EXPECT_EQ(codes[i], -7) << i;
  ASSERT_EQ(view.messages.size(), before + 1);
  // The stand-in keeps each box as "title: text".
  const std::string title = "Error: ";
  ASSERT_EQ(view.messages.back().rfind(title, 0), 0u) << view.messages.back();
  const std::string box = view.messages.back().substr(title.size());
  EXPECT_NE(box.find("limited to 80 characters"), std::string::npos) << box;
  EXPECT_NE(box.find("90 characters"), std::string::npos) << box;
  EXPECT_NE(box.find(":\n\n" + text + "\n\nand was truncated to:\n\n" + text.substr(0, 80)), std::string::npos)
      << box;
}

}  // namespace
