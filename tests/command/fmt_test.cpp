// Tests of the Fortran edit descriptors. Every expected field below is the
// one gfortran 12 writes for the same value and descriptor (REAL*8 items;
// the float literals are REAL*4 items, which the formatting sees widened).

#include "engine/command/fmt.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>

#include "engine/command/bridge.h"
#include "engine/command/common.h"

using namespace nuvek;

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

struct RealCase {
  double v;
  int w;
  int d;
  const char* want;
};

// 1PE13.5, the form of the engine's messages and text files, across
// magnitudes, with the carry of the last digit, three-digit exponents,
// single-precision values and the special values.
TEST(FmtPE, OnePE13_5) {
  const RealCase cases[] = {
      {1.0, 13, 5, "  1.00000E+00"},
      {-1.0, 13, 5, " -1.00000E+00"},
      {0.0, 13, 5, "  0.00000E+00"},
      {-0.0, 13, 5, " -0.00000E+00"},  // gfortran keeps the sign of -0
      {123.456, 13, 5, "  1.23456E+02"},
      {1e-5, 13, 5, "  1.00000E-05"},
      {1e12, 13, 5, "  1.00000E+12"},
      {9.999995, 13, 5, "  1.00000E+01"},  // carry adds a digit to the exponent
      {9.9999949, 13, 5, "  9.99999E+00"},
      {9.999995e99, 13, 5, "  9.99999E+99"},
      {1.0e-99, 13, 5, "  1.00000E-99"},
      {1.5e100, 13, 5, "  1.50000+100"},  // past 99 the letter gives way
      {1.5e-100, 13, 5, "  1.50000-100"},
      {-2.5e-300, 13, 5, " -2.50000-300"},
      {0.1f, 13, 5, "  1.00000E-01"},
      {3.4e38f, 13, 5, "  3.40000E+38"},
      {-1.17549435e-38f, 13, 5, " -1.17549E-38"},
      {kInf, 13, 5, "     Infinity"},
      {-kInf, 13, 5, "    -Infinity"},
      {kNaN, 13, 5, "          NaN"},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(fmt::pew(c.v, c.w, c.d), c.want);
  }
}

// Other 1PEw.d widths: exact ties of the binary value round to even as
// gfortran does, the field is filled exactly, and what does not fit is stars.
TEST(FmtPE, WidthsTiesAndOverflow) {
  const RealCase cases[] = {
      {1.2, 14, 6, "  1.200000E+00"},
      {0.1f, 23, 15, "  1.000000014901161E-01"},  // the exact float value
      {1.25, 10, 1, "   1.2E+00"},                // exact tie: to even
      {0.375, 10, 1, "   3.8E-01"},               // exact tie: to even
      {1.0, 11, 5, "1.00000E+00"},
      {-1.0, 12, 5, "-1.00000E+00"},
      {-1.0, 11, 5, "***********"},  // no room for the sign
      {3.0, 6, 0, "3.E+00"},
      {3.0, 5, 0, "*****"},
      {kInf, 8, 1, "Infinity"},
      {-kInf, 9, 1, "-Infinity"},
      {-kInf, 3, 1, "***"},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(fmt::pew(c.v, c.w, c.d), c.want);
  }
}

// A real of a model-file line: the engine's number reader reads it back to
// the value it stands for (to its float, for a single-precision value),
// with the fewest significant digits that do so, and never runs into the
// field before it.
TEST(FmtModelReal, ReadsBackWithTheFewestDigits) {
  struct Case {
    double v;
    bool single;
    const char* want;  // null: only the rule is checked
  };
  const Case cases[] = {
      {1000.0, false, "  1.00000E+03"},          // the nominal form reads back
      {-0.5, true, " -5.00000E-01"},
      {0.123456789, false, "  1.23456789E-01"},  // nine digits, not seventeen
      {4123456.7f, true, "  4.1234568E+06"},     // the float, not the double it widens to
      {static_cast<double>(0.1f), false, "  1.0000000149011612E-01"},
      {2.5e-120, false, "  2.50000E-120"},       // the exponent keeps its letter
      {-2.5e-120, false, " -2.50000E-120"},
      {1.0e300, false, "  1.00000E+300"},
      {-9.999999e99, false, nullptr},            // rounds into three exponent digits
      {-1.2345678901234567e250, false, nullptr},
      {3.4028235e38f, true, nullptr},
      {1.0e-45f, true, nullptr},
      {0.0, false, "  0.00000E+00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    const std::string text = fmt::modelReal(c.v, 13, 5, c.single);
    if (c.want != nullptr) {
      EXPECT_EQ(text, c.want);
    }
    // One blank at least before the number, which the reader takes whole.
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text[0], ' ');
    double back = 0.0;
    ASSERT_TRUE(nv::isTrue(GUPARSENUM(text.c_str(), static_cast<int>(text.size()), back))) << text;
    if (c.single) {
      EXPECT_EQ(static_cast<float>(back), static_cast<float>(c.v)) << text;
    } else {
      EXPECT_EQ(back, c.v) << text;
    }
    // A digit fewer does not read back (the nominal five decimals aside).
    const std::size_t point = text.find('.'), letter = text.find('E');
    const int decimals = static_cast<int>(letter - point - 1);
    if (decimals > 5) {
      std::string shorter = fmt::pew(c.v, decimals + 7, decimals - 1);
      if (shorter.find('E') == std::string::npos) shorter = fmt::pew(c.v, decimals + 8, decimals - 1, 3);
      double less = 0.0;
      ASSERT_TRUE(nv::isTrue(GUPARSENUM(shorter.c_str(), static_cast<int>(shorter.size()), less))) << shorter;
      EXPECT_TRUE(c.single ? static_cast<float>(less) != static_cast<float>(c.v) : less != c.v) << shorter;
    }
  }
}

TEST(FmtPD, OnePD23_15) {
  const RealCase cases[] = {
      {1.0, 23, 15, "  1.000000000000000D+00"},
      {-0.1, 23, 15, " -1.000000000000000D-01"},
      {1e200, 23, 15, "  1.000000000000000+200"},
      {1.0 / 3.0, 23, 15, "  3.333333333333333D-01"},
      {0.1f, 23, 15, "  1.000000014901161D-01"},
      {1.7976931348623157e308, 23, 15, "  1.797693134862316+308"},
      {5e-324, 23, 15, "  4.940656458412465-324"},  // smallest subnormal
      {9.9999999999999995e-1, 23, 15, "  1.000000000000000D+00"},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(fmt::pdw(c.v, c.w, c.d), c.want);
  }
}

struct ECase {
  double v;
  int w;
  int d;
  int e;  // 0: no Ee
  const char* want;
};

// Ew.d and Ew.dEe: the leading zero only where the field has room.
TEST(FmtE, EwdAndEwdEe) {
  const ECase cases[] = {
      {1.0, 13, 5, 0, "  0.10000E+01"},
      {-1.0, 13, 5, 0, " -0.10000E+01"},
      {0.0, 13, 5, 0, "  0.00000E+00"},
      {1e-5, 13, 5, 0, "  0.10000E-04"},
      {1e12, 13, 5, 0, "  0.10000E+13"},
      {9.999995, 13, 5, 0, "  0.10000E+02"},
      {0.125, 13, 2, 0, "     0.12E+00"},  // exact tie: to even
      {1.5e-100, 13, 5, 0, "  0.15000E-99"},
      {1.5e-101, 13, 5, 0, "  0.15000-100"},
      {1e100, 13, 5, 0, "  0.10000+101"},
      {1.0, 10, 5, 0, ".10000E+01"},
      {-1.0, 11, 5, 0, "-.10000E+01"},
      {-1.0, 10, 5, 0, "**********"},
      {1.5e-10, 13, 5, 3, " 0.15000E-009"},
      {1.5e-10, 10, 3, 1, "  0.150E-9"},
      {1.5e10, 10, 3, 1, "**********"},  // exponent 11 needs two digits
      {1.5e-300, 13, 5, 3, " 0.15000E-299"},
      {0.1f, 15, 9, 0, "0.100000001E+00"},
      {kNaN, 13, 5, 0, "          NaN"},
  };
  for (const ECase& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(fmt::ew(c.v, c.w, c.d, c.e), c.want);
  }
}

TEST(FmtD, Dwd) {
  const RealCase cases[] = {
      {1.0, 13, 5, "  0.10000D+01"},
      {-2.5e-300, 13, 5, " -0.25000-299"},
      {1e150, 12, 5, " 0.10000+151"},
      {0.25, 10, 1, "   0.2D+00"},  // exact tie: to even
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(fmt::dw(c.v, c.w, c.d), c.want);
  }
}

// Fw.d: rounding on the exact binary value, ties to even, the optional zero,
// negative values that round to zero, and overflow as asterisks.
TEST(FmtF, Fwd) {
  const RealCase cases[] = {
      {0.0, 10, 3, "     0.000"},
      {-0.0, 10, 3, "    -0.000"},
      {1.0, 10, 3, "     1.000"},
      {-1.0, 10, 3, "    -1.000"},
      {123.4567, 10, 3, "   123.457"},
      {9.9999999, 6, 3, "10.000"},  // the carry adds a digit and still fits
      {0.125, 5, 2, " 0.12"},       // exact ties: to even
      {0.375, 5, 2, " 0.38"},
      {2.5, 3, 0, " 2."},
      {3.5, 3, 0, " 4."},
      {0.5, 3, 0, " 0."},
      {0.05, 4, 1, " 0.1"},  // 0.05 is a little above the tie
      {-0.001, 5, 2, "-0.00"},
      {1e-5, 10, 3, "     0.000"},
      {1e12, 10, 3, "**********"},
      {1e6, 10, 3, "**********"},
      {999999.9994, 10, 3, "999999.999"},
      {999999.9996, 10, 3, "**********"},  // the carry makes it too wide
      {-99999.999, 10, 3, "-99999.999"},
      {-999999.0, 10, 3, "**********"},  // no room for the sign
      {1e300, 10, 3, "**********"},
      {0.4, 4, 2, "0.40"},
      {-0.4, 4, 2, "-.40"},  // the zero gives way to the sign
      {-0.4, 3, 2, "***"},
      {0.4, 2, 0, "0."},
      {0.4, 1, 0, "*"},  // a lone point is no number
      {0.1f, 12, 10, "0.1000000015"},
      {0.1f, 10, 3, "     0.100"},
      {1e22, 25, 1, "10000000000000000000000.0"},
      {0.1, 60, 55, "   0.1000000000000000055511151231257827021181583404541015625"},
      {kInf, 10, 3, "  Infinity"},
      {-kInf, 10, 3, " -Infinity"},
      {kNaN, 10, 3, "       NaN"},
      {-kInf, 4, 1, "-Inf"},
      {kInf, 2, 1, "**"},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(fmt::fw(c.v, c.w, c.d), c.want);
  }
}

// F0.d takes the least width (no leading zero, as gfortran writes it).
TEST(FmtF, ZeroWidthIsMinimal) {
  EXPECT_EQ(fmt::fw(0.4, 0, 2), ".40");
  EXPECT_EQ(fmt::fw(-0.4, 0, 2), "-.40");
  EXPECT_EQ(fmt::fw(0.4, 0, 0), "0.");
  EXPECT_EQ(fmt::fw(-12.345, 0, 1), "-12.3");
  EXPECT_EQ(fmt::fw(-kInf, 0, 1), "-Inf");
}

struct ICase {
  long long v;
  int w;
  int m;  // -1: plain Iw
  const char* want;
};

TEST(FmtI, IwAndIwm) {
  const ICase cases[] = {
      {0, 6, -1, "     0"},
      {1, 6, -1, "     1"},
      {-1, 6, -1, "    -1"},
      {123456, 6, -1, "123456"},
      {-12345, 6, -1, "-12345"},
      {1234567, 6, -1, "******"},
      {-123456, 6, -1, "******"},  // no room for the sign
      {10, 1, -1, "*"},
      {7, 1, -1, "7"},
      {-7, 1, -1, "*"},
      {LLONG_MIN, 20, -1, "-9223372036854775808"},
      {LLONG_MAX, 19, -1, "9223372036854775807"},
      {5, 6, 3, "   005"},
      {-5, 6, 3, "  -005"},
      {0, 6, 0, "      "},  // zero with m = 0 is all blanks
      {0, 6, 1, "     0"},
      {-1, 3, 3, "***"},
      {-42, 0, -1, "-42"},  // I0: the least width
      {0, 0, -1, "0"},
      {-42, 0, 5, "-00042"},
  };
  for (const ICase& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(c.m < 0 ? fmt::iw(c.v, c.w) : fmt::iw(c.v, c.w, c.m), c.want);
  }
}

// G13.5 across magnitudes: the fixed form with four trailing blanks for
// values that round into [0.1, 10**5), the exponent form outside, and the
// powers of ten at the boundaries.
TEST(FmtG, G13_5) {
  const RealCase cases[] = {
      {0.0, 13, 5, "   0.0000    "},
      {-0.0, 13, 5, "  -0.0000    "},
      {1e-5, 13, 5, "  0.10000E-04"},
      {0.01, 13, 5, "  0.10000E-01"},
      {0.099999, 13, 5, "  0.99999E-01"},
      {0.0999995, 13, 5, "  0.10000    "},  // rounds up into the fixed range
      {0.1, 13, 5, "  0.10000    "},
      {1.0, 13, 5, "   1.0000    "},
      {9.99995, 13, 5, "   10.000    "},
      {10.0, 13, 5, "   10.000    "},
      {100.0, 13, 5, "   100.00    "},
      {1000.0, 13, 5, "   1000.0    "},
      {10000.0, 13, 5, "   10000.    "},
      {12345.4, 13, 5, "   12345.    "},
      {99999.4, 13, 5, "   99999.    "},
      {99999.5, 13, 5, "  0.10000E+06"},  // rounds out of the fixed range
      {100000.0, 13, 5, "  0.10000E+06"},
      {1e12, 13, 5, "  0.10000E+13"},
      {-1.0, 13, 5, "  -1.0000    "},
      {-123.456, 13, 5, "  -123.46    "},
      {1e100, 13, 5, "  0.10000+101"},
      {-1e-100, 13, 5, " -0.10000E-99"},
      {0.1f, 13, 5, "  0.10000    "},
      {kInf, 13, 5, "     Infinity"},
      {kNaN, 13, 5, "          NaN"},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(fmt::gw(c.v, c.w, c.d), c.want);
  }
}

// gfortran compares with the range bounds computed in double precision:
// 0.95 (just below 0.95 in binary) still takes the upper range. A fixed form
// that does not fit stars the whole field.
TEST(FmtG, BoundsAndNarrowFields) {
  const RealCase cases[] = {
      {0.95, 12, 1, "      1.    "},
      {0.94, 12, 1, "     0.9    "},
      {9.5, 12, 1, "     0.1E+02"},
      {1.5, 5, 3, "*****"},
      {0.0, 5, 3, "*****"},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(fmt::gw(c.v, c.w, c.d), c.want);
  }
}

// Descriptors gfortran refuses at run time (Ew.0, Gw.0) give asterisks here;
// bad counts never crash, and very wide fields carry the exact expansion.
TEST(FmtInvalid, RefusedDescriptorsAndWideFields) {
  EXPECT_EQ(fmt::ew(3.0, 10, 0), "**********");
  EXPECT_EQ(fmt::gw(3.0, 10, 0), "**********");
  EXPECT_EQ(fmt::fw(1.0, 5, -1), "*****");
  EXPECT_EQ(fmt::ew(1.0, 8, -2), "********");
  EXPECT_EQ(fmt::iw(1, 4, -1), "****");
  EXPECT_EQ(fmt::iw(1, -3), "");
  EXPECT_EQ(fmt::ew(1.0, 0, 3), "");

  const std::string wide = fmt::pew(1.0 / 3.0, 2000, 1990);
  ASSERT_EQ(wide.size(), 2000u);
  EXPECT_EQ(wide.substr(0, 24), "    3.333333333333333148");
  EXPECT_EQ(wide.substr(1990), "000000E-01");
  const std::string tiny = fmt::fw(5e-324, 1200, 1100);
  ASSERT_EQ(tiny.size(), 1200u);
  EXPECT_EQ(tiny.substr(96, 6), "  0.00");
  EXPECT_EQ(tiny.substr(420, 10), "0004940656");  // 2**-1074 = 4.940656...E-324
  EXPECT_EQ(tiny.substr(1169, 5), "65625");       // its 1074th and last decimal
  EXPECT_EQ(tiny.substr(1174), std::string(26, '0'));
}

TEST(FmtAXL, TextBlanksAndLogicals) {
  EXPECT_EQ(fmt::aw("HELLO", 3), "HEL");
  EXPECT_EQ(fmt::aw("HELLO", 7), "  HELLO");
  EXPECT_EQ(fmt::aw("HELLO", 5), "HELLO");
  EXPECT_EQ(fmt::aw("HELLO"), "HELLO");
  EXPECT_EQ(fmt::aw("HELLO", 0), "");
  EXPECT_EQ(fmt::nx(2), "  ");
  EXPECT_EQ(fmt::nx(0), "");
  EXPECT_EQ(fmt::lw(true, 1), "T");
  EXPECT_EQ(fmt::lw(false, 3), "  F");
}

TEST(FmtList, Integers) {
  EXPECT_EQ(fmt::listStart(), " ");
  EXPECT_EQ(fmt::listI(1), "          1");
  EXPECT_EQ(fmt::listI(-1), "         -1");
  EXPECT_EQ(fmt::listI(0), "          0");
  EXPECT_EQ(fmt::listI(2147483647), " 2147483647");
  EXPECT_EQ(fmt::listI(-2147483648LL), "-2147483648");
  // Beyond a 4-byte integer: the width of an 8-byte one.
  EXPECT_EQ(fmt::listI(2147483648LL), "          2147483648");
  EXPECT_EQ(fmt::listI(LLONG_MIN), "-9223372036854775808");
}

struct ListRCase {
  float v;
  const char* want;
};

TEST(FmtList, Reals) {
  const ListRCase cases[] = {
      {1.0f, "  1.00000000    "},
      {-1.0f, " -1.00000000    "},
      {0.0f, "  0.00000000    "},
      {-0.0f, " -0.00000000    "},
      {0.1f, " 0.100000001    "},
      {1e-20f, "  9.99999968E-21"},
      {1e9f, "  1.00000000E+09"},
      {999999936.0f, "  999999936.    "},
      {123456.789f, "  123456.789    "},
      {1e10f, "  1.00000000E+10"},
      {-3.4e38f, " -3.39999995E+38"},
      {std::numeric_limits<float>::infinity(), "        Infinity"},
      {-std::numeric_limits<float>::infinity(), "       -Infinity"},
      {std::numeric_limits<float>::quiet_NaN(), "             NaN"},
  };
  for (const ListRCase& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(fmt::listR(c.v), c.want);
  }
}

struct ListDCase {
  double v;
  const char* want;
};

TEST(FmtList, Doubles) {
  const ListDCase cases[] = {
      {1.0, "  1.0000000000000000     "},
      {-1.0, " -1.0000000000000000     "},
      {0.0, "  0.0000000000000000     "},
      {0.1, " 0.10000000000000001     "},
      {1.0 / 3.0, " 0.33333333333333331     "},
      {1e20, "  1.0000000000000000E+020"},
      {1e17, "  1.0000000000000000E+017"},
      {99999999999999984.0, "  99999999999999984.     "},
      {1e100, "  1.0000000000000000E+100"},
      {-1e-100, " -1.0000000000000000E-100"},
      {2.5e-300, "  2.5000000000000000E-300"},
      {0.1f, " 0.10000000149011612     "},
      {kInf, "                 Infinity"},
      {-kInf, "                -Infinity"},
  };
  for (const ListDCase& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(fmt::listD(c.v), c.want);
  }
}

// Whole records as PRINT * writes them: the leading blank, one separator
// blank before every later item, none between two character items.
TEST(FmtList, Records) {
  EXPECT_EQ(fmt::listStart() + fmt::listI(1) + fmt::nx(1) + fmt::listI(2), "           1           2");
  EXPECT_EQ(fmt::listStart() + "X=" + fmt::nx(1) + fmt::listR(1.5f) + fmt::nx(1) + "Y",
            " X=   1.50000000     Y");
  EXPECT_EQ(fmt::listStart() + "AB" + "CD" + fmt::nx(1) + fmt::listI(-7), " ABCD          -7");
  EXPECT_EQ(fmt::listStart() + fmt::listD(2.5) + fmt::nx(1) + fmt::listI(3),
            "   2.5000000000000000                3");
}

}  // namespace
