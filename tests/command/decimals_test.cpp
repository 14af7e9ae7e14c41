// The decimals given for floats: which decimals are noted, which one a float
// answers (the one given, none where several were), what float noise and
// values beyond the floats leave alone, that a full table answers no wrong
// decimal, that the number reader notes what it reads, and that the
// engine's model-file reals write the decimal given.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "engine/command/decimals.h"
#include "engine/command/fmt.h"
#include "engine/elements/wells.h"
#include "tests/support/main_loop.h"

using namespace nuvek;

namespace {

class DecimalsTest : public nuvek_test::MainLoopTest {};

// The decimal the float of v answers; NaN for none.
double Given(double v) {
  double d = 0.0;
  return cmd::givenDecimal(static_cast<float>(v), d) ? d : std::numeric_limits<double>::quiet_NaN();
}

// A float answers the one decimal given for it; two different ones given
// for one float leave it none (its shortest decimal stands for both).
TEST_F(DecimalsTest, AFloatAnswersTheOneDecimalGivenForIt) {
  struct Step {
    const char* what;
    double noted;
    double asked;
    double answer;  // NaN: none
  };
  const double none = std::numeric_limits<double>::quiet_NaN();
  // 4123456.7 and 4123456.8 both narrow to 4123456.75, whose shortest
  // decimal is 4123456.8; so do 4123452.7 and 4123452.8 to 4123452.75.
  const Step steps[] = {
      {"a decimal the float's shortest is not", 4123456.7, 4123456.7, 4123456.7},
      {"the same decimal again", 4123456.7, 4123456.8, 4123456.7},
      {"the float's shortest after it", 4123456.8, 4123456.7, none},
      {"the first again", 4123456.7, 4123456.7, none},
      {"a float's shortest decimal", 4123452.8, 4123452.8, 4123452.8},
      {"another decimal after it", 4123452.7, 4123452.8, none},
      {"a float itself, as typed", 4123454.75, 4123454.75, 4123454.75},
      {"more digits than the float holds", 12.3456789012, 12.3456789012, 12.3456789012},
      {"float noise is no decimal", static_cast<double>(0.1f), 0.1, none},
      {"a double beyond the floats", 1e40, 1e40, none},
      {"a double below them", 1e-50, 1e-50, none},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    cmd::noteDecimal(s.noted);
    const double answer = Given(s.asked);
    if (std::isnan(s.answer)) {
      EXPECT_TRUE(std::isnan(answer)) << answer;
    } else {
      EXPECT_EQ(answer, s.answer);
      EXPECT_EQ(static_cast<float>(answer), static_cast<float>(s.asked));
    }
  }
  EXPECT_TRUE(cmd::isFloatNoise(static_cast<double>(0.1f)));
  EXPECT_FALSE(cmd::isFloatNoise(4123456.75));
  EXPECT_FALSE(cmd::isFloatNoise(0.1));
}

// The engine's model-file reals of single-precision values write the
// decimal given for the float, where one was: the line-sink written reads
// back to it.
TEST_F(DecimalsTest, TheEnginesModelRealsWriteTheDecimalGiven) {
  const float f = 4123454.7f;  // 4123454.75, shortest 4123454.8
  EXPECT_EQ(fmt::modelReal(f, 13, 5, true), "  4.1234548E+06");
  cmd::noteDecimal(4123454.7);
  EXPECT_EQ(fmt::modelReal(f, 13, 5, true), "  4.1234547E+06");
  cmd::noteDecimal(4123454.75);
  EXPECT_EQ(fmt::modelReal(f, 13, 5, true), "  4.1234548E+06");
}

// Far more decimals than the table has slots: each float still answers the
// decimal noted last for it, or none; never another float's.
TEST_F(DecimalsTest, AFullTableAnswersNoWrongDecimal) {
  std::vector<double> noted;
  for (int i = 0; i < 3 * cmd::DECIMALSLOTS; ++i) {
    const double v = 1000.0 + i * 0.37 + 0.000123456789;
    cmd::noteDecimal(v);
    noted.push_back(v);
    EXPECT_EQ(Given(v), v) << i;
  }
  int answered = 0;
  for (const double v : noted) {
    const double answer = Given(v);
    if (std::isnan(answer)) continue;
    ++answered;
    EXPECT_EQ(static_cast<float>(answer), static_cast<float>(v));
  }
  EXPECT_GT(answered, cmd::DECIMALSLOTS / 2);
}

// The number reader notes the decimals of a typed well: its float answers
// them, where the float's shortest decimal would be another.
TEST_F(DecimalsTest, TheNumberReaderNotesWhatItReads) {
  run({"AQUI", "PERM 10", "THIC 10", "BASE 0", "RETU", "WELL", "GIVE", "4123456.7 5123456.3 1234.567 0.2", "RETU"});
  ASSERT_EQ(WLTABLE.N, 1);
  EXPECT_EQ(Given(WLTABLE.Z[0].real()), 4123456.7);
  EXPECT_EQ(Given(WLTABLE.Z[0].imag()), 5123456.3);
}

}  // namespace
