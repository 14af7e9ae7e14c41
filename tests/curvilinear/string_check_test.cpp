// CHECK STRI: the summary, the range and its refusals, the node and the
// element listings of geometry strings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/transcript.h"

using namespace nuvek;

namespace {

using nuvek_test::Expect;
using nuvek_test::Lines;

// The level's two-line prompt. The listings below expect it on entry and again after each command,
// refused ones included, but not after RETU. The six backslashes in the literal stand for three in
// the output.
const Lines kBanner = {"\\\\\\  Module=CHECK;  Level=2  Routine=STRING-CHECK   ///",
                       "<SUMMARY><RANGE>STRING1[STRING2]<NODES><LAYOUT><PAGE><HELP><RETURN>"};
const std::string kNeedRange = "+++YOU MUST SET THE RANGE FIRST FOR THIS COMMAND+++";

// From the string check's own first line to its RETU.
Lines checkPart(const nuvek_test::Transcript& t) {
  // The search starts at CHEC because the script's first STRI opens the string menu, not the
  // check.
  const auto chec = std::find(t.out.begin(), t.out.end(), "CHEC");
  const auto start = std::find(chec, t.out.end(), "STRI");
  const auto end = std::find(start, t.out.end(), "RETU");
  // RETU itself belongs to the part, hence the one past it; without a RETU the part runs to the
  // end of the output, and adding one would step outside it.
  return Lines(start, end == t.out.end() ? end : end + 1);
}

// Every refused RANG comes before the first valid one, so the NODE and MISC among them show that a
// refusal leaves no range set.
TEST(StringCheck, SummaryRangeNodesAndElements) {
  // The ten-line example: a tip, a curved element (anchor (15,3) on the
  // chord (10,0)-(20,0): Z = 0.6i, G = 0.3i, M = 5/3, DYMIMA = 5/3 - 4/3)
  // and a tip; then a closed string of one straight element.
  const Lines script = {"STRI", "INPUT A1", "TIP", "0 0", "10 0", "CU", "15 3", "20 0", "TIP", "30 0", "RETURN",
                        "CLOS", "INPUT B2", "CU", "0 5", "1 5", "2 5", "RETURN", "RETU",
                        "CHEC", "STRI", "SUMM", "NODE", "MISC", "RANG 0", "RANG 2 9", "NODE", "RANG 3",
                        "RANG x", "FOO", "RANG 1", "NODE", "MISC", "RANG 2 2", "MISC", "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  Expect e;
  e << "STRI" << kBanner;
  e << "SUMM" << "NUMBER OF STRINGS ENTERED:    2" << kBanner;
  e << "NODE" << kNeedRange << kBanner;
  e << "MISC" << kNeedRange << kBanner;
  // A single number serves as both ends, but a start of 0 is reported as 1, so the order check
  // answers here. RANG 3 keeps 3 for both ends and draws two refusals.
  e << "RANG 0" << "+++START ADDRESS    1 MUST BE LESS OR EQUAL TO END ADDRESS    0+++" << kBanner;
  e << "RANG 2 9" << "+++END ADDRESS OUT OF RANGE, THERE ARE    2 STRINGS+++" << kBanner;
  e << "NODE" << kNeedRange << kBanner;
  e << "RANG 3" << "+++START ADDRESS OUT OF RANGE, THERE ARE    2 STRINGS+++"
    << "+++END ADDRESS OUT OF RANGE, THERE ARE    2 STRINGS+++" << kBanner;
  e << "RANG x" << "+++ILLEGAL COMMAND IN STRING-CHECK++" << kBanner;
  e << "FOO" << "+++ILLEGAL COMMAND IN STRING-CHECK++" << kBanner;
  e << "RANG 1" << kBanner;
  // Three elements give four nodes. Only the curved element lists an anchor, under its own number
  // 2 and between its end nodes 2 and 3.
  e << "NODE" << "STRING NUMBER:   1  KEY:A1"
    << "                            X               Y"
    << "START  NODE           0.00000000E+00  0.00000000E+00"
    << "NODE            2     1.00000000E+01  0.00000000E+00"
    << "ANCHOR POINT    2     1.50000000E+01  3.00000000E+00"
    << "NODE            3     2.00000000E+01  0.00000000E+00"
    << "END    NODE           3.00000000E+01  0.00000000E+00" << kBanner;
  // Tips count as straight and get no BIG G or DYMIMA lines. G is printed as real and imaginary
  // part: half of Z = 0.6i gives 0 and 0.3.
  e << "MISC" << "POINTER TO FIRST ELEMENT:   1   1"
    << "NUMBER OF END NODES:        1   4"
    << "NUMBER OF ELEMENTS:         1   3"
    << "OPEN ELEMENT:               1   T"
    << "TIP ELEMENT:                1   1   T"
    << "STRAIGHT ELEMENT:           1   1   T"
    << "TIP ELEMENT:                1   2   F"
    << "STRAIGHT ELEMENT:           1   2   F"
    << "BIG G:                      1   2  0.000000E+00  3.000000E-01"
    << "DYMIMA:                     1   2  3.333333E-01"
    << "TIP ELEMENT:                1   3   T"
    << "STRAIGHT ELEMENT:           1   3   T" << kBanner;
  e << "RANG 2 2" << kBanner;
  // String 1 takes four slots, one per node, so this string's first element is 5 although only
  // three elements precede it. Its anchor (1,5) is the middle of the chord (0,5)-(2,5), hence G =
  // 0; both values are still printed, since the element is no tip.
  e << "MISC" << "POINTER TO FIRST ELEMENT:   2   5"
    << "NUMBER OF END NODES:        2   2"
    << "NUMBER OF ELEMENTS:         2   1"
    << "OPEN ELEMENT:               2   F"
    << "TIP ELEMENT:                2   5   F"
    << "STRAIGHT ELEMENT:           2   5   T"
    << "BIG G:                      2   5  0.000000E+00  0.000000E+00"
    << "DYMIMA:                     2   5  0.000000E+00" << kBanner;
  e << "RETU";
  // Comparing the whole part also catches extra lines and a wrong order.
  EXPECT_EQ(checkPart(t), e.lines);
}

// RANG 1 is valid while the string exists, so the later refusal of NODE shows that RESE, confirmed
// by Y, cleared a range that had been set.
TEST(StringCheck, EmptyTableAndARangeThatOutlivesAReset) {
  const Lines script = {"STRI", "INPUT A", "TIP", "0 0", "1 0", "RETURN", "RETU", "CHEC", "STRI", "RANG 1", "RETU",
                        "RETU", "STRI", "RESE", "Y", "RETU", "CHEC", "STRI", "SUMM", "NODE", "RETU"};
  const auto t = nuvek_test::runConsole(script);
  ASSERT_EQ(t.exitCode, 0) << t.err;
  // The second visit of the check: no strings, the range gone with them.
  const auto second = std::find(std::find(t.out.begin(), t.out.end(), "RESE"), t.out.end(), "CHEC");
  // checkPart would stop at the first visit, so the search passes RESE before it looks for CHEC.
  const auto start = std::find(second, t.out.end(), "STRI");
  Expect e;
  e << "STRI" << kBanner << "SUMM" << "NUMBER OF STRINGS ENTERED:    0" << kBanner << "NODE" << kNeedRange << kBanner
    << "RETU";
  // Keeps the end iterator of the next comparison within the output when the transcript is too
  // short.
  ASSERT_GE(t.out.end() - start, static_cast<long>(e.lines.size()));
  EXPECT_EQ(Lines(start, start + static_cast<long>(e.lines.size())), e.lines);
}

}  // namespace

namespace {

// HELP of STRING and of CHECK STRI shows their help files between banners.
TEST(StringCheck, HelpOfTheStringMenuAndItsCheck) {
  const auto t = nuvek_test::runConsole({"STRI", "HELP", "RETU", "CHEC", "STRI", "HELP", "RETU", "RETU"});
  ASSERT_EQ(t.exitCode, 0) << t.err;
  for (const char* name : {"ZyStIn.hlp", "ZyStChck.hlp"}) {
    const Lines help = nuvek_test::helpLines(name);
    // An empty pattern is found by std::search anywhere, so a missing or empty help text would
    // otherwise pass.
    ASSERT_GT(help.size(), 5u) << name;
    EXPECT_NE(std::search(t.out.begin(), t.out.end(), help.begin(), help.end()), t.out.end()) << name;
  }
  EXPECT_NE(std::search(t.out.begin(), t.out.end(), kBanner.begin(), kBanner.end()), t.out.end());
}

}  // namespace
