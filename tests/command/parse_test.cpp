// Tests of the command-line parser: the tokenizer and its word-start table,
// the keyword matcher with the STOP and function-key words, the word readers,
// the character utilities, the parameter readers, the prompts that read a
// fresh console line, and element labels.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <complex>
#include <cstring>
#include <string>
#include <vector>

#include "console/console_shell.h"
#include "engine/command/bridge.h"
#include "engine/command/lineio.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace parse_test {

using nuvek_test::setLine;

// Flags as three letters: M (missing), I (illegal), B (blank), "-" for a
// clear flag and "?" for a value that is not an engine logical.
std::string flags() {
  // Anything other than LTRUE and LFALSE turns into "?", so a flag that holds a stray number fails
  // the comparison instead of passing as set or clear. The order is missing, illegal, blank: "MI-"
  // means missing and illegal set, blank clear.
  auto one = [](int v, char set) { return v == LTRUE ? set : v == LFALSE ? '-' : '?'; };
  return {one(PARSESTATE.MISSING, 'M'), one(PARSESTATE.ILLEGAL, 'I'), one(PARSESTATE.BLANK, 'B')};
}

// The arguments stand in the order in which flags() prints them. Tests mostly call this after
// setLine, because tokenizing a line clears the illegal and blank flags and would wipe out a
// preset made before it.
void setFlags(int missing, int illegal, int blank) {
  PARSESTATE.MISSING = missing;
  PARSESTATE.ILLEGAL = illegal;
  PARSESTATE.BLANK = blank;
}

// The tokenizer leaves the missing flag as it was, so setLine alone does not give a test a clean
// start; this call does.
void clearFlags() { setFlags(LFALSE, LFALSE, LFALSE); }

// The words of the tokenized line, read through the word-start table.
std::vector<std::string> words() {
  std::vector<std::string> out;
  // Entries count from 1, and n words need n+1 nonzero entries, because the start of word w+1 is
  // also the end of word w. The first zero in entry w+1 therefore ends the list. For "AB  CD" the
  // entries are 1, 3, 5, 0 and the words have lengths 3-1 and 5-3.
  for (int w = 1; w <= MAXWORDS && PARSESTATE.WORDSTART[w + 1] != 0; ++w) {
    const int a = PARSESTATE.WORDSTART[w];
    const int b = PARSESTATE.WORDSTART[w + 1];
    // Stops before a damaged table can give a negative length or a read outside the line. An end
    // of CMDLEN + 1 is still legal: a word that reaches the last column has its end marker there.
    if (a < 1 || b <= a || b > CMDLEN + 1) break;  // reported by checkWordTable
    out.emplace_back(&pr::commandChar(a), static_cast<size_t>(b - a));
  }
  return out;
}

// The shape of the word-start table for n words: word 1 at 1,
// starts increasing, the end marker at n+1, zero beyond.
void checkWordTable(size_t n) {
  // Entry 1 must be 1 even for a line with no words, so with n = 0 the table is 1 followed by
  // zeros. With n = MAXWORDS the end marker takes the last entry and the loop over the zeros does
  // not run.
  const int* ws = PARSESTATE.WORDSTART;
  EXPECT_EQ(ws[1], 1);
  for (size_t w = 1; w <= n; ++w) EXPECT_LT(ws[w], ws[w + 1]) << "word " << w;
  EXPECT_LE(ws[n + 1], CMDLEN + 1);
  for (size_t w = n + 2; w <= MAXWORDS + 1; ++w) EXPECT_EQ(ws[w], 0) << "entry " << w;
}

// Takes the whole buffer by length instead of stopping at a terminator, so a comparison also sees
// the padding and whatever an earlier text left behind.
std::string strbuf() { return std::string(STRBUF, STRBUFLEN); }
// s must not be longer than n: the difference is unsigned, would wrap to a huge count, and the
// string constructor would throw.
std::string padded(const std::string& s, size_t n) { return s + std::string(n - s.size(), ' '); }

// Swapping with an empty vector hands over the recorded calls and empties the shell's record in
// one step, so each row of a table sees only the calls made since the previous take.
std::vector<std::string> takeCalls() {
  std::vector<std::string> c;
  c.swap(console_shell::state().calls);
  return c;
}

// Forty one-letter words a, b, c, ... on one line of 79 characters.
std::string fortyWords() {
  // Forty letters and 39 blanks make the 79 characters. The letters start again at a after z, so
  // word 40 is 'a' + 39 % 26 = 'a' + 13, the letter n, which later tests look for.
  std::string line;
  for (int i = 0; i < 40; ++i) {
    if (i > 0) line += ' ';
    line += static_cast<char>('a' + i % 26);
  }
  return line;
}

// Gives each test the same start: USA on, the three flags clear and an empty tokenized line. The
// switch is set before setLine because the tokenizer consults it when it decides whether a comma
// separates words.
class ParseTest : public nuvek_test::EngineTest {
 protected:
  void SetUp() override {
    nuvek_test::EngineTest::SetUp();
    MODELSTATE.USA = LTRUE;
    clearFlags();
    setLine("");
  }
};

// ---------------------------------------------------------------- tokenizer

TEST_F(ParseTest, TokenizerSplitsPacksAndMarksComments) {
  // Runs each line through the tokenizer and checks words, table shape, blank flag and word count
  // together. A "*" or ";" starts a comment only where a word would start, so "A*B C;D" stays two
  // words. The blank flag is set only if the comment comes before the first word: "WELL 3 ;rest"
  // keeps two words and a clear flag.
  struct Case {
    bool usa;
    std::string line;
    std::vector<std::string> words;
    bool blank;
  };
  const std::vector<Case> cases = {
      {true, "MAIN", {"MAIN"}, false},
      {true, "   WELL   3   ", {"WELL", "3"}, false},
      {true, "WELL,3", {"WELL", "3"}, false},
      {false, "WELL,3", {"WELL,3"}, false},
      {false, "WELL 3,5", {"WELL", "3,5"}, false},
      {true, "a=b,c(d)e", {"a", "b", "c", "d", "e"}, false},
      {false, "a=b,c(d)e", {"a", "b,c", "d", "e"}, false},
      {true, "X=(1,2)", {"X", "1", "2"}, false},
      {true, "* a comment", {}, true},
      {true, "; a comment", {}, true},
      {true, "   *comment", {}, true},
      {true, "=;", {}, true},
      {true, "WELL 3 * rest 4", {"WELL", "3"}, false},
      {true, "WELL 3 ;rest", {"WELL", "3"}, false},
      {true, "WELL,*x", {"WELL"}, false},
      {true, "A*B C;D", {"A*B", "C;D"}, false},
      {true, std::string(80, 'X'), {std::string(80, 'X')}, false},
      {true, std::string(78, 'X') + " Y", {std::string(78, 'X'), "Y"}, false},
      {true, std::string(79, ' ') + "Z", {"Z"}, false},
      {true, std::string(79, ' ') + "*", {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.usa ? "USA on: \"" : "USA off: \"") + c.line + "\"");
    // Must come before setLine: the switch acts while the line is split, and changing it later
    // does not alter words already in the table.
    MODELSTATE.USA = c.usa ? LTRUE : LFALSE;
    setLine(c.line);
    EXPECT_EQ(words(), c.words);
    checkWordTable(c.words.size());
    EXPECT_EQ(PARSESTATE.BLANK, c.blank ? LTRUE : LFALSE);
    EXPECT_EQ(PRNWORDS(), static_cast<int>(c.words.size()));
  }
}

// A line of nothing but separators behaves like an empty one, and the tokenizer leaves its blank
// flag clear; only a comment line sets it there. For an empty line it is the keyword matcher that
// raises the blank flag later, as KeywordMatcherTable shows.
TEST_F(ParseTest, EmptyLineHasNoWordAndNoBlankFlag) {
  for (const std::string line : {"", "     ", "= ( ) ,"}) {
    SCOPED_TRACE("\"" + line + "\"");
    setLine(line);
    EXPECT_EQ(PARSESTATE.WORDSTART[1], 1);
    checkWordTable(0);
    EXPECT_EQ(flags(), "---");
    EXPECT_EQ(PRNWORDS(), 0);
  }
}

// All three flags and the string length start with stale values, so the expected result shows
// which of them the tokenizer resets. A missing flag raised while reading one line lives on into
// the next unless a reader or the caller clears it.
TEST_F(ParseTest, TokenizerClearsIllegalBlankAndLengthButNotMissing) {
  setFlags(LTRUE, LTRUE, LTRUE);
  PARSESTATE.STRLEN = 17;
  setLine("WELL 3");
  EXPECT_EQ(flags(), "M--");
  EXPECT_EQ(PARSESTATE.STRLEN, 0);
}

// Packing moves CD from columns 5 and 6 to columns 3 and 4 and does not blank the old place, so
// the line reads ABCDCD. The end of the last word can therefore be learned only from the
// word-start table, here entry 3 with the value 5, not from the characters.
TEST_F(ParseTest, TokenizerLeavesCharactersBehindThePackedWords) {
  setLine("AB  CD");
  EXPECT_EQ(std::string(CMDLINE, 6), "ABCDCD");
}

// With one-letter words the start of word w is w itself, which makes the expected entries easy to
// check: word 40 starts at 40 and the end marker 41 stands in entry 41, the last one of the table.
TEST_F(ParseTest, FortyWordLineFillsTheWholeTable) {
  setLine(fortyWords());
  ASSERT_EQ(PRNWORDS(), 40);
  checkWordTable(40);
  EXPECT_EQ(PARSESTATE.WORDSTART[40], 40);
  EXPECT_EQ(PARSESTATE.WORDSTART[41], 41);
  PRGETSTR(40);
  EXPECT_EQ(PARSESTATE.STRLEN, 1);
  EXPECT_EQ(STRBUF[0], 'n');
}

// ---------------------------------------------------------- keyword matcher

TEST_F(ParseTest, KeywordMatcherTable) {
  struct Case {
    std::string line;
    // Entries are separated by blanks and the list ends at the first "$"; a word may abbreviate an
    // entry.
    const char* list;
    int n;
    // The number of the matching entry, from 1. A word that matches nothing gives 2 and an absent
    // word gives 1, even when the list has no such entry ("SX" in "S $" gives 2). The number alone
    // thus cannot tell a miss from a hit; the flags have to be read with it.
    int result;
    const char* flags;
  };
  const char* L = "AQUI WELL SOLV SET $";
  const std::vector<Case> cases = {
      {"AQUI", L, 1, 1, "---"},
      {"A", L, 1, 1, "---"},
      {"aq", L, 1, 1, "---"},
      {"Solv", L, 1, 3, "---"},
      {"SOLVEX", L, 1, 3, "---"},   // the entry ends: further characters ignored
      {"SETX", L, 1, 4, "---"},
      {"WELL", L, 1, 2, "---"},
      {"WEXX", L, 1, 2, "-I-"},     // mismatch inside the entry: no match
      {"X", L, 1, 2, "-I-"},
      {"3", L, 1, 2, "-I-"},
      {"MAIN WELL", L, 2, 2, "---"},
      {"MAIN", L, 2, 1, "MI-"},     // absent word on a line with words
      {"MAIN", L, 40, 1, "MI-"},
      {"MAIN", L, 41, 1, "MI-"},
      {"MAIN", L, 1000, 1, "MI-"},
      {"MAIN", L, 0, 1, "MI-"},
      {"", L, 1, 1, "--B"},         // empty line: blank, no error
      {"* note", L, 1, 1, "--B"},
      {"; note", L, 2, 1, "--B"},
      {"S", "SOLV SET S $", 1, 1, "---"},  // first entry starting with S wins
      {"S", "AB S SOLV $", 1, 2, "---"},
      {"SO", "AB S SOLV $", 1, 3, "---"},  // longer word skips a one-letter entry
      {"SX", "S $", 1, 2, "-I-"},
      {"ON", "ON OFF $CHEC $", 1, 1, "---"},
      {"CH", "ON OFF $CHEC $", 1, 2, "-I-"},  // nothing behind the first "$"
      {"F4", "FILE F4 F9 $", 1, 2, "---"},    // F4, F9, F0 are no key words
      {"F9", "FILE F4 F9 $", 1, 3, "---"},
      {"f9", "FILE F4 F9 $", 1, 3, "---"},
      {"F0", "FILE F4 F9 $", 1, 2, "-I-"},
      {"FI", "FILE F4 F9 $", 1, 1, "---"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.line + "\" word " + std::to_string(c.n) + " in \"" + c.list + "\"");
    setLine(c.line);
    // Set after setLine, which would clear two of them. Starting from all flags set, a row that
    // expects "---" passes only if the matcher clears all three on success.
    setFlags(LTRUE, LTRUE, LTRUE);
    if (std::string(c.flags) == "-I-") clearFlags();  // a miss must set illegal itself
    int result = -99;
    PRKEYWORD(c.list, c.n, result);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(flags(), c.flags);
    EXPECT_TRUE(takeCalls().empty());
  }
}

// These words are acted on inside the matcher itself: the shell records the call, the result is 1
// and the blank flag tells the caller that no keyword is left to handle. F10 and F11 are swallowed
// in the same way, but without a call. Since the test uses the packed line, "F1 2" becomes F12,
// while "F6 S" packs to F6S and, lacking the plus sign, is plain F6.
TEST_F(ParseTest, StopAndFunctionKeyWords) {
  struct Case {
    std::string line;
    int n;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"STOP", 1, {"STOP"}},
      {"stop", 1, {"STOP"}},
      {"StOp now", 1, {"STOP"}},
      {"STOPPED", 1, {"STOP"}},
      {"ST OP", 1, {"STOP"}},  // the test is made on the packed line
      {"F1", 1, {"F1"}},
      {"f1", 1, {"F1"}},
      {"F1X", 1, {"F1"}},
      {"F10", 1, {}},
      {"F11", 1, {}},
      {"F12", 1, {"F12"}},
      {"F1 2", 1, {"F12"}},
      {"F12+S", 1, {"F12S"}},
      {"f12+s", 1, {"F12S"}},
      {"F12+X", 1, {"F12"}},
      {"F2", 1, {"F2"}},
      {"F3", 1, {"F3"}},
      {"F5", 1, {"F5"}},
      {"F8", 1, {"F8"}},
      {"F6", 1, {"F6"}},
      {"F6+S", 1, {"F6S"}},
      {"F6+s", 1, {"F6S"}},
      {"F6 S", 1, {"F6"}},
      {"F6+", 1, {"F6"}},
      {"F7", 1, {"F7"}},
      {"F7+S", 1, {"F7S"}},
      {"F2 ON", 2, {"F2"}},  // whatever word is being matched
  };
  // Two different lists show that the outcome does not depend on the keywords offered. In "F2 ON"
  // the second word would match entry 1 of "ON OFF $", and then only the set blank flag and the
  // recorded call show that the function key went first.
  for (const char* list : {"AQUI WELL $", "ON OFF $"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE("\"" + c.line + "\" in \"" + list + "\"");
      setLine(c.line);
      clearFlags();
      int result = -99;
      PRKEYWORD(list, c.n, result);
      EXPECT_EQ(result, 1);
      EXPECT_EQ(PARSESTATE.BLANK, LTRUE);
      EXPECT_EQ(takeCalls(), c.calls);
    }
  }
}

// The counterpart of the special words: "S TO" packs to STO, which is one letter short, and F4, F9
// and F0 have no function behind them. All fall through to the list, match nothing there and get
// the ordinary result of a miss, 2 with the illegal flag.
TEST_F(ParseTest, NearlySpecialWordsAreOrdinaryWords) {
  for (const std::string line : {"STO", "S TO", "SPOT", "F", "FX", "F4", "F9", "F0"}) {
    SCOPED_TRACE(line);
    setLine(line);
    int result = -99;
    PRKEYWORD("AQUI WELL $", 1, result);
    EXPECT_EQ(result, 2);
    EXPECT_EQ(flags(), "-I-");
    EXPECT_TRUE(takeCalls().empty());
  }
}

// Word 40 is the letter n and matches the second entry. Word 41 would begin at the end marker,
// which is not a word, so asking for it must give missing and illegal instead of reading on behind
// the table.
TEST_F(ParseTest, MatcherReachesTheFortiethWord) {
  setLine(fortyWords());
  int result = -99;
  PRKEYWORD("M N $", 40, result);
  EXPECT_EQ(result, 2);
  EXPECT_EQ(flags(), "---");
  PRKEYWORD("M N $", 41, result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(flags(), "MI-");
}

// --------------------------------------------------------------- key lookup

TEST_F(ParseTest, KeyLookupTable) {
  // Unlike the keyword matcher, this lookup wants the whole word to equal an entry, ignoring case,
  // and knows no special words, so STOP and F1 can be entries. Results for a miss and for an
  // absent word follow the matcher: 2 and 1.
  struct Case {
    std::string dict;
    int maxlen;
    int dictlen;  // -1: the dictionary's own length
    std::string line;
    int n;
    int result;
    const char* flags;
  };
  const std::string D = "ABC DE FGHI";
  const std::vector<Case> cases = {
      {D, 4, -1, "ABC", 1, 1, "---"},
      {D, 4, -1, "de", 1, 2, "---"},
      {D, 4, -1, "fGhI", 1, 3, "---"},
      {D, 4, -1, "AB", 1, 2, "-I-"},     // exact: no abbreviation
      {D, 4, -1, "ABCD", 1, 2, "-I-"},
      {D, 4, -1, "FGHIJ", 1, 2, "-I-"},
      {D, 4, 6, "FGHI", 1, 2, "-I-"},    // beyond the dictionary length
      {D, 4, 6, "DE", 1, 2, "---"},
      {"abc de", 4, -1, "ABC", 1, 1, "---"},
      {"AB  CD", 2, -1, "CD", 1, 3, "---"},  // an empty slot counts as an entry
      {"AB $ CD", 2, -1, "CD", 1, 2, "-I-"},  // "$" ends the dictionary
      {"STOP F1", 4, -1, "STOP", 1, 1, "---"},  // no special words here
      {"STOP F1", 4, -1, "F1", 1, 2, "---"},
      {D, 4, -1, "KEY ABC", 2, 1, "---"},
      {D, 4, -1, "KEY", 2, 1, "MI-"},
      {D, 4, -1, "", 1, 1, "--B"},
      {D, 4, -1, "* x", 1, 1, "--B"},
      {D, 4, -1, "KEY", 41, 1, "MI-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.line + "\" word " + std::to_string(c.n) + " in \"" + c.dict + "\"");
    setLine(c.line);
    clearFlags();
    // Success rows begin with missing and illegal set, so the lookup has to clear them; the other
    // rows begin with all flags clear, so it has to raise what they expect. That includes the
    // comment row, whose blank flag from the tokenizer has just been cleared.
    if (std::string(c.flags) == "---") setFlags(LTRUE, LTRUE, LFALSE);
    // The dictionary in a buffer of exactly its length.
    std::vector<char> dict(c.dict.begin(), c.dict.end());
    int result = -99;
    // A negative length in the table stands for the full dictionary. The rows with 6 still pass
    // the complete text but allow only "ABC DE" of it, so FGHI is present in memory and must
    // nevertheless not be found.
    PRKEYLOOKUP(c.maxlen, c.dictlen < 0 ? static_cast<int>(dict.size()) : c.dictlen, dict.data(), c.n, result);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(flags(), c.flags);
    EXPECT_TRUE(takeCalls().empty());
  }
}

// ------------------------------------------------------------ number readers

TEST_F(ParseTest, IntegerReaderTable) {
  // The word has to be an integer from its first to its last character; a fraction, an exponent or
  // a trailing letter makes it illegal and the value 0. Leading zeros do not change the base: 007
  // is 7.
  struct Case {
    std::string word;
    int value;
    bool legal;
  };
  const std::vector<Case> cases = {
      {"42", 42, true},
      {"-17", -17, true},
      {"+5", 5, true},
      {"0", 0, true},
      {"007", 7, true},
      {"2147483647", 2147483647, true},
      {"-2147483648", -2147483647 - 1, true},
      {"000000000000000000000000042", 42, true},  // read whole, not cut to 23
      {"12.5", 0, false},
      {"1E3", 0, false},
      {"7x", 0, false},
      {"x7", 0, false},
      {"-", 0, false},
      {"+", 0, false},
      {"--1", 0, false},
      {"1-2", 0, false},
      {"2147483648", 0, false},
      {"-2147483649", 0, false},
      {"99999999999999999999999999999", 0, false},
      {"100000000000000000000000000001", 0, false},  // overflow past 23 columns
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    setLine("N " + c.word);
    // Missing starts set because a read of a word that is present has to clear it, whether or not
    // the word is legal. Illegal must start clear, since a reader that finds it set returns 0
    // without looking at the word.
    setFlags(LTRUE, LFALSE, LFALSE);
    EXPECT_EQ(PRGETINT(2), c.value);
    EXPECT_EQ(flags(), c.legal ? "---" : "-I-");
  }
}

// One table serves both the single and the double reader, so a legal value here must fit single
// precision as well. A number such as 1E39, legal only as a double, would fail RealReaderTable if
// it were added here.
struct RealCase {
  std::string word;
  double value;
  bool legal;
};

const std::vector<RealCase>& realCases() {
  // Built once and handed out by reference. RealReaderTable takes a copy before adding its own
  // rows, so those rows do not reach DoubleReaderTable, whichever test runs first.
  static const std::vector<RealCase> cases = {
      {"1.5", 1.5, true},
      {"-2", -2.0, true},
      {"+3.25e+1", 32.5, true},
      {".5", 0.5, true},
      {"5.", 5.0, true},
      {"1E3", 1000.0, true},
      {"1e3", 1000.0, true},
      {"1.5E-2", 0.015, true},
      {"1.00000D-08", 1e-8, true},  // the engine's own output form
      {"-1.00000D+08", -1e8, true},
      {"2d3", 2000.0, true},
      {"0", 0.0, true},
      {"123456789012345678901234567890", 123456789012345678901234567890.0, true},
      {"0.00000000000000000000000000001", 1e-29, true},
      {"1.0000000000000000000000000E5", 1e5, true},
      {"12abc", 0.0, false},
      {"abc", 0.0, false},
      {".", 0.0, false},
      {"-.", 0.0, false},
      {"1e", 0.0, false},
      {"1e+", 0.0, false},
      {"1D", 0.0, false},
      {"e5", 0.0, false},
      {"1.2.3", 0.0, false},
      {"1e5x", 0.0, false},
      {"1e2.5", 0.0, false},
      {"--1", 0.0, false},
      {"+-1", 0.0, false},
      {"0x10", 0.0, false},
      {"inf", 0.0, false},
      {"nan", 0.0, false},
      {"1E400", 0.0, false},  // beyond double precision: not infinity
      {"-1D400", 0.0, false},
  };
  return cases;
}

TEST_F(ParseTest, DoubleReaderTable) {
  for (const auto& c : realCases()) {
    SCOPED_TRACE(c.word);
    setLine("X " + c.word);
    setFlags(LTRUE, LFALSE, LFALSE);
    const double v = PRGETDBLE(2);
    EXPECT_EQ(flags(), c.legal ? "---" : "-I-");
    EXPECT_DOUBLE_EQ(v, c.value);
  }
}

TEST_F(ParseTest, RealReaderTable) {
  std::vector<RealCase> cases = realCases();
  cases.push_back({"3.4E38", 3.4e38, true});
  cases.push_back({"-3.4E38", -3.4e38, true});
  // The largest single written with eight digits rounds to the largest
  // single, not beyond it; a little more would round to infinity.
  cases.push_back({"3.4028235E+38", FLT_MAX, true});
  cases.push_back({"-3.4028235E+38", -FLT_MAX, true});
  // The border lies halfway between the largest single, about 3.40282347E+38, and 2 to the power
  // 128, about 3.40282367E+38, that is near 3.40282357E+38. The value 3.4028235E+38 is below it
  // and rounds down; 3.4028236E+38 is above it and must be refused.
  cases.push_back({"3.4028236E+38", 0.0, false});
  cases.push_back({"1E39", 0.0, false});  // beyond single precision: not infinity
  cases.push_back({"-1E39", 0.0, false});
  cases.push_back({"1D300", 0.0, false});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    setLine("X " + c.word);
    setFlags(LTRUE, LFALSE, LFALSE);
    const float v = PRGETREAL(2);
    EXPECT_EQ(flags(), c.legal ? "---" : "-I-");
    EXPECT_FLOAT_EQ(v, static_cast<float>(c.value));
  }
}

// The same text is one malformed number with USA off and two legal numbers, words 2 and 3, with
// USA on. The line has to be set again after the switch, both to split it anew and to clear the
// illegal flag, which would otherwise force the next reads to 0.
TEST_F(ParseTest, CommaIsPartOfANumberWordWithUsaOff) {
  MODELSTATE.USA = LFALSE;
  setLine("X 1,5");
  EXPECT_EQ(PRGETDBLE(2), 0.0);
  EXPECT_EQ(flags(), "-I-");
  MODELSTATE.USA = LTRUE;
  setLine("X 1,5");
  EXPECT_EQ(PRGETDBLE(2), 1.0);
  EXPECT_EQ(PRGETDBLE(3), 5.0);
  EXPECT_EQ(flags(), "---");
}

// For the number readers an absent word is an error too, so illegal is raised along with missing.
// The line is set anew before each read, because the illegal flag of the previous one would keep
// the next reader from looking for its word at all.
TEST_F(ParseTest, AbsentNumberWordIsMissingAndIllegal) {
  setLine("X 1");
  EXPECT_EQ(PRGETINT(3), 0);
  EXPECT_EQ(flags(), "MI-");
  setLine("X 1");
  EXPECT_EQ(PRGETREAL(3), 0.0f);
  EXPECT_EQ(flags(), "MI-");
  setLine("X 1");
  EXPECT_EQ(PRGETDBLE(41), 0.0);
  EXPECT_EQ(flags(), "MI-");
  setLine("");
  EXPECT_EQ(PRGETDBLE(1), 0.0);
  EXPECT_EQ(flags(), "MI-");
}

TEST_F(ParseTest, AfterAFailedReadEveryNumberReadIsZero) {
  // Each reader after a failure on the same line: 0, illegal kept, and the
  // missing flag not touched (the word is not looked at).
  for (int first = 0; first < 2; ++first) {
    setLine("X 7x 5 2.5");
    clearFlags();
    if (first == 0) PRGETINT(2);
    else PRGETDBLE(2);
    ASSERT_EQ(flags(), "-I-");
    EXPECT_EQ(PRGETINT(3), 0);
    EXPECT_EQ(PRGETREAL(4), 0.0f);
    EXPECT_EQ(PRGETDBLE(4), 0.0);
    EXPECT_EQ(PRGETINT(9), 0);  // absent, but not read: missing stays clear
    EXPECT_EQ(flags(), "-I-");
    // The same rule from the other side: word 3 is a legal 5 and a normal read of it would clear
    // the missing flag, but after a failure the flag must stay as it was found.
    PARSESTATE.MISSING = LTRUE;
    EXPECT_EQ(PRGETDBLE(3), 0.0);
    EXPECT_EQ(flags(), "MI-");
  }
}

// Text fetched earlier with PRGETSTR has to survive while numbers are read from the same line, so
// the readers may not use STRBUF or STRLEN as a work area or modify the command line.
TEST_F(ParseTest, NumberReadersOnlyChangeTheFlags) {
  setLine("X 12 3.5");
  PARSESTATE.STRLEN = 11;
  std::memset(STRBUF, 'Q', STRBUFLEN);
  const std::string before(CMDLINE, CMDLEN);
  PRGETINT(2);
  PRGETREAL(3);
  PRGETDBLE(3);
  EXPECT_EQ(PARSESTATE.STRLEN, 11);
  EXPECT_EQ(strbuf(), std::string(STRBUFLEN, 'Q'));
  EXPECT_EQ(std::string(CMDLINE, CMDLEN), before);
}

// ------------------------------------------------------------- text readers

TEST_F(ParseTest, GetStrCopiesAWordIntoStrBuf) {
  // The text reader is independent of the illegal flag: it copies the word even when an earlier
  // read has failed, and neither sets nor clears that flag. An absent word raises only missing,
  // where the number readers would raise both.
  struct Case {
    std::string line;
    int n;
    std::string text;
    int preIllegal;
    const char* flags;
  };
  const std::vector<Case> cases = {
      {"FILE north.dat", 2, "north.dat", LFALSE, "---"},
      {"FILE north.dat", 1, "FILE", LTRUE, "-I-"},
      {"FILE", 2, "", LFALSE, "M--"},  // only the missing flag
      {"FILE", 2, "", LTRUE, "MI-"},
      {"FILE", 41, "", LFALSE, "M--"},
      {"FILE", 0, "", LFALSE, "---"},  // below 1: nothing but the length
      {"FILE", -3, "", LFALSE, "---"},
      {std::string(80, 'w'), 1, std::string(80, 'w'), LFALSE, "---"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.line + "\" word " + std::to_string(c.n));
    setLine(c.line);
    setFlags(LFALSE, c.preIllegal, LFALSE);
    std::memset(STRBUF, 'Q', STRBUFLEN);
    PARSESTATE.STRLEN = 99;
    PRGETSTR(c.n);
    EXPECT_EQ(PARSESTATE.STRLEN, static_cast<int>(c.text.size()));
    // The buffer was filled with Q beforehand, so each row, also one without a word, requires
    // blanks from the end of the text to the end of the buffer. A shorter text may not leave the
    // tail of a longer one behind it.
    EXPECT_EQ(strbuf(), padded(c.text, STRBUFLEN));
    EXPECT_EQ(flags(), c.flags);
  }
}

// The count decides how much is taken, not the length of the array: four codes with a count of 2
// give "na". Of 300 codes only the first 256 are kept. A code is reduced to its low eight bits, so
// 0x141 becomes 0x41, the letter A.
TEST_F(ParseTest, SetStrTakesTheShellsText) {
  struct Case {
    std::vector<EInt> codes;
    int n;
    std::string text;
  };
  std::vector<EInt> many(300);
  for (size_t i = 0; i < many.size(); ++i) many[i] = 'a' + static_cast<EInt>(i % 26);
  std::string many256;
  for (int i = 0; i < 256; ++i) many256 += static_cast<char>('a' + i % 26);
  const std::vector<Case> cases = {
      {{'n', 'a', 'm', 'e'}, 4, "name"},
      {{'n', 'a', 'm', 'e'}, 2, "na"},
      {{0x141, 0x242}, 2, "AB"},  // low eight bits
      {{}, 0, ""},
      {{}, -5, ""},
      {many, 300, many256},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    std::memset(STRBUF, 'Q', STRBUFLEN);
    // For the empty rows the pointer is null, so with a count of zero or less the codes may not be
    // touched; the text just becomes empty.
    PRSETSTR(c.codes.empty() ? nullptr : c.codes.data(), c.n);
    EXPECT_EQ(PARSESTATE.STRLEN, static_cast<int>(c.text.size()));
    EXPECT_EQ(strbuf(), padded(c.text, STRBUFLEN));
  }
}

// The text ends at a blank followed by ten more blanks or by nothing but blanks up to the end, and
// that one blank is kept. So A, eleven blanks, B gives "A ", while with ten blanks the B is among
// the ten characters after the first blank and the whole text stays. The error box depends on the
// capacity being below n, not on the trimmed length: AB padded to 80 with capacity 10 gives three
// codes and still a box.
TEST_F(ParseTest, ConvertAStringToIStringTrimsAndRefusesOverflow) {
  struct Case {
    std::string text;
    int capacity;
    int n;
    std::string codes;  // the characters whose codes are produced
    bool box;
  };
  const std::string ab = padded("AB", 80);
  const std::vector<Case> cases = {
      {ab, 80, 80, "AB ", false},
      {ab, 100, 80, "AB ", false},
      {"HELLO WORLD", 11, 11, "HELLO WORLD", false},
      {"HELLO WORLD   ", 14, 14, "HELLO WORLD ", false},
      {"A" + std::string(11, ' ') + "B", 13, 13, "A ", false},                    // ten blanks follow
      {"A" + std::string(10, ' ') + "B", 12, 12, "A" + std::string(10, ' ') + "B", false},
      {"     ", 5, 5, " ", false},
      {"", 5, 0, "", false},
      {"\xE9t\xE9", 3, 3, "\xE9t\xE9", false},
      {padded("ABCDEFGHIJKLMNOP", 80), 10, 80, "ABCDEFGHIJ", true},
      {padded("AB", 80), 10, 80, "AB ", true},
      {"XYZ", 0, 3, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\" capacity " + std::to_string(c.capacity));
    console_shell::state().boxes.clear();
    std::vector<char> text(c.text.begin(), c.text.end());  // exactly n characters
    // Four spare entries lie behind the capacity, and -7 cannot be the code of a character. The
    // check below finds any entry written past the produced codes, inside the capacity as well as
    // behind it.
    std::vector<EInt> codes(static_cast<size_t>(c.capacity) + 4, -7);
    int capacity = c.capacity;
    // The capacity goes in as the room available and comes back as the number of codes produced,
    // which is why each row works on a copy of its value.
    CONVERTASTRINGTOISTRING(text.data(), codes.data(), capacity, c.n);
    ASSERT_EQ(capacity, static_cast<int>(c.codes.size()));
    for (size_t i = 0; i < c.codes.size(); ++i) EXPECT_EQ(codes[i], static_cast<unsigned char>(c.codes[i])) << i;
    for (size_t i = c.codes.size(); i < codes.size(); ++i) EXPECT_EQ(codes[i], -7) << "written past at " << i;
    const auto& boxes = console_shell::state().boxes;
    if (c.box) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].rfind("[Error] +++ ISTRING < ASTRING IN CONVERTASTRINGTOISTRING +++", 0), 0u) << boxes[0];
    } else {
      EXPECT_TRUE(boxes.empty());
    }
  }
}

// Characters above 127 have to give codes from 128 to 255 and not negative ones. On the way back
// only the low eight bits count, so replacing code 65 by 0x141 must still give A and leave the
// text unchanged.
TEST_F(ParseTest, CodesAndTextConvertBothWays) {
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  std::vector<EInt> codes(256, -1);
  PRTEXTTOCODES(all.data(), codes.data(), 256);
  for (int c = 0; c < 256; ++c) EXPECT_EQ(codes[c], c);
  codes[65] = 0x100 + 'A';
  std::string back(256, '?');
  PRCODESTOTEXT(codes.data(), back.data(), 256);
  EXPECT_EQ(back, all);
}

// Works on a text passed in, apart from the tokenized command line. The length cuts hard, even
// inside a word: the first ten characters of the sample are two blanks, alpha, a blank and "be",
// so word 2 is "be" and there is no word 3.
TEST_F(ParseTest, WordNTable) {
  struct Case {
    std::string text;
    int textlen;
    int n;
    bool found;
    std::string word;
  };
  const std::string t = "  alpha beta  gamma ";
  const std::vector<Case> cases = {
      {t, 20, 1, true, "alpha"},
      {t, 20, 2, true, "beta"},
      {t, 20, 3, true, "gamma"},
      {t, 20, 4, false, ""},
      {t, 20, 0, false, ""},
      {t, 10, 2, true, "be"},
      {t, 10, 3, false, ""},
      {"", 0, 1, false, ""},
      {std::string(80, 'k'), 80, 1, true, std::string(80, 'k')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\" word " + std::to_string(c.n));
    std::vector<char> text(c.text.begin(), c.text.end());
    std::vector<char> word(std::max(c.textlen, 1), '?');  // as long as the text
    int len = -1;
    int found = 99;
    PRWORDN(c.textlen, text.data(), len, word.data(), c.n, found);
    EXPECT_EQ(found, c.found ? LTRUE : LFALSE);
    ASSERT_EQ(len, static_cast<int>(c.word.size()));
    EXPECT_EQ(std::string(word.data(), len), c.word);
  }
}

// -------------------------------------------------------- character helpers

TEST_F(ParseTest, CharacterClassesAndCaseOverAllCharacters) {
  // Going through all 256 values shows that only the plain letters a to z and A to Z count as
  // letters or change case, by a distance of 32. Accented characters in the upper half pass
  // through unchanged.
  for (int i = 0; i < 256; ++i) {
    const char c = static_cast<char>(i);
    const bool upperLetter = i >= 'A' && i <= 'Z';
    const bool lowerLetter = i >= 'a' && i <= 'z';
    const bool numch = (i >= '0' && i <= '9') || i == '-' || i == '+' || i == '.';
    EXPECT_EQ(PRISLETTER(c), upperLetter || lowerLetter ? LTRUE : LFALSE) << i;
    EXPECT_EQ(PRISNUMCH(c), numch ? LTRUE : LFALSE) << i;
    char up = '?', low = '?';
    PRTOUPPER(up, c);
    PRTOLOWER(low, c);
    EXPECT_EQ(up, lowerLetter ? static_cast<char>(i - 32) : c) << i;
    EXPECT_EQ(low, upperLetter ? static_cast<char>(i + 32) : c) << i;
  }
}

TEST_F(ParseTest, TrimFirstWordAndBlankFill) {
  // Two different measures of the first n characters: last is the position of the last nonblank,
  // first is the number of characters before the first blank. "A  B" with n = 4 gives 4 and 1; "
  // AB" gives 3 and 0, because a leading blank ends the first word at once.
  struct Trim {
    std::string text;
    int n;
    int last;
    int first;
  };
  const std::vector<Trim> cases = {
      {"AB  ", 4, 2, 2},
      {"    ", 4, 0, 0},
      {"ABC", 2, 2, 2},
      {"A  B", 3, 1, 1},
      {"A  B", 4, 4, 1},
      {" AB", 3, 3, 0},
      {"ABCD", 4, 4, 4},
      {"", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\" n " + std::to_string(c.n));
    std::vector<char> text(c.text.begin(), c.text.end());
    text.resize(std::max<size_t>(text.size(), 1), ' ');
    EXPECT_EQ(PRLENTRIM(c.n, text.data()), c.last);
    EXPECT_EQ(PRLENTRIM2(c.n, text.data()), c.last);
    EXPECT_EQ(PRFIRSTWORDLEN(text.data(), c.n), c.first);
  }
  for (const auto& [n, want] : std::vector<std::pair<int, std::string>>{{3, "   XX"}, {5, "     "}, {0, "XXXXX"}, {-1, "XXXXX"}}) {
    char text[5];
    std::memset(text, 'X', 5);
    PRBLANKFILL(n, text);
    EXPECT_EQ(std::string(text, 5), want) << n;
  }
}

// The first character goes into the lowest byte: A, B, C, D are 0x41 to 0x44 and give 0x44434241.
// Characters from 0x80 up must be packed as unsigned, otherwise their sign bits would spill into
// the bytes above. The rows with zero bytes give the length 4 explicitly, since a plain literal
// would end at the first zero.
TEST_F(ParseTest, FourCharacterPacking) {
  struct Case {
    std::string four;
    std::uint32_t value;
  };
  const std::vector<Case> cases = {
      {"ABCD", 0x44434241u},
      {"    ", 0x20202020u},
      {"[a b", 0x6220615Bu},
      {"]   ", 0x2020205Du},
      {std::string("\x01\x00\x00\x00", 4), 1u},
      {"\xFF\xFF\xFF\xFF", 0xFFFFFFFFu},
      {std::string("\x00\x00\x00\x80", 4), 0x80000000u},
      {"\x7F\x80\xFE\xE9", 0xE9FE807Fu},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(static_cast<std::uint32_t>(PRC4TOI(c.four.data())), c.value);
    char back[4] = {'?', '?', '?', '?'};
    PRITOC4(back, static_cast<int>(c.value));
    EXPECT_EQ(std::string(back, 4), c.four);
  }
  // Every byte value in every position survives the round trip.
  for (int pos = 0; pos < 4; ++pos) {
    for (int b = 0; b < 256; ++b) {
      char four[4] = {'a', 'b', 'c', 'd'};
      four[pos] = static_cast<char>(b);
      char back[4];
      PRITOC4(back, PRC4TOI(four));
      ASSERT_EQ(std::memcmp(back, four, 4), 0) << pos << " " << b;
    }
  }
}

// --------------------------------------------------------- parameter readers

TEST_F(ParseTest, SingleWordReadersKeepTheOldValueWhenAbsent) {
  // The three readers treat two failures differently: an absent word leaves the target at its old
  // 99, so defaults survive a short line, while a malformed word overwrites it with 0.
  struct Case {
    std::string line;
    int n;
    int ivalue;    // PRGETI: stored value
    double value;  // PRGETR, PRGETD: stored value
    const char* flags;
  };
  // Old values are 99; an absent word keeps them.
  const std::vector<Case> cases = {
      {"X 7", 2, 7, 7.0, "---"},
      {"X -3", 2, -3, -3.0, "---"},
      {"X", 2, 99, 99.0, "MI-"},
      {"X 1 2", 41, 99, 99.0, "MI-"},
      {"", 1, 99, 99.0, "MI-"},
      {"X 7x", 2, 0, 0.0, "-I-"},  // present but malformed: 0 stored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.line + "\" word " + std::to_string(c.n));
    int i = 99;
    float r = 99.0f;
    double d = 99.0;
    setLine(c.line);
    setFlags(LTRUE, LFALSE, LFALSE);
    PRGETI(i, c.n);
    EXPECT_EQ(i, c.ivalue);
    EXPECT_EQ(flags(), c.flags);
    // The line is set again for each reader. With the illegal flag left over from the one before,
    // the next reader would store 0 instead of keeping 99.
    setLine(c.line);
    setFlags(LTRUE, LFALSE, LFALSE);
    PRGETR(r, c.n);
    EXPECT_EQ(r, static_cast<float>(c.value));
    EXPECT_EQ(flags(), c.flags);
    setLine(c.line);
    setFlags(LTRUE, LFALSE, LFALSE);
    PRGETD(d, c.n);
    EXPECT_EQ(d, c.value);
    EXPECT_EQ(flags(), c.flags);
  }
}

// Whether a word is legal depends on the type asked for: 2.5 fails only as an integer, and 1E39 is
// beyond a single though a double could hold it. Setting the line again after the first failure is
// what lets the next read succeed.
TEST_F(ParseTest, SingleWordReadersOnIntegerOnlyAndRealOnlyWords) {
  setLine("X 2.5 1.00000D-08 1E39");
  int i = 99;
  PRGETI(i, 2);
  EXPECT_EQ(i, 0);
  EXPECT_EQ(flags(), "-I-");
  setLine("X 2.5 1.00000D-08 1E39");
  double d = 99.0;
  PRGETD(d, 3);
  EXPECT_DOUBLE_EQ(d, 1e-8);
  EXPECT_EQ(flags(), "---");
  float r = 99.0f;
  PRGETR(r, 4);
  EXPECT_EQ(r, 0.0f);
  EXPECT_EQ(flags(), "-I-");
}

// The rule that an absent word keeps the old value holds only while no read has failed. Word 4
// does not exist, yet c becomes 0 and not 33, so a caller that wants to keep its defaults has to
// check the illegal flag first.
TEST_F(ParseTest, AfterAFailureLaterTargetsAreOverwrittenWithZero) {
  setLine("X 7x 5");
  int a = 11, b = 22, c = 33;
  PRGETI(a, 2);
  PRGETI(b, 3);
  PRGETI(c, 4);  // absent, but not read: the missing flag stays clear
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(flags(), "-I-");
}

// A pair is stored only if both words are present: "P 1" leaves (9, 8) and not (1, 8). Malformed
// words do store: in "P 1 b" the 1 is kept and the second value becomes 0, while in "P a 2" the
// failure of the first also turns the legal 2 into 0.
TEST_F(ParseTest, PairReaders) {
  struct Case {
    std::string line;
    std::complex<double> stored;  // old value (9, 8) when not stored
    const char* flags;
  };
  const std::vector<Case> cases = {
      {"P 1 2", {1, 2}, "---"},
      {"P -1.5D+1 2E-1", {-15, 0.2}, "---"},
      {"P 1", {9, 8}, "MI-"},
      {"P", {9, 8}, "MI-"},
      {"P a 2", {0, 0}, "-I-"},  // malformed first word: both become 0
      {"P 1 b", {1, 0}, "-I-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    float r2[2] = {9, 8};
    double d2[2] = {9, 8};
    setLine(c.line);
    PRGETR2(r2, 2);
    EXPECT_EQ(flags(), c.flags);
    EXPECT_FLOAT_EQ(r2[0], static_cast<float>(c.stored.real()));
    EXPECT_FLOAT_EQ(r2[1], static_cast<float>(c.stored.imag()));
    setLine(c.line);
    PRGETD2(d2, 2);
    EXPECT_EQ(flags(), c.flags);
    EXPECT_DOUBLE_EQ(d2[0], c.stored.real());
    EXPECT_DOUBLE_EQ(d2[1], c.stored.imag());
  }
}

// Differs from the pair readers in the absent case: the target does not keep its old value, and "P
// 3" gives (0, 0) instead of (3, 0) or (9, 8).
TEST_F(ParseTest, PointReadersStartFromTheOrigin) {
  struct Case {
    std::string line;
    std::complex<double> point;
    const char* flags;
  };
  const std::vector<Case> cases = {
      {"P 3 4", {3, 4}, "---"},
      {"P 3", {0, 0}, "MI-"},
      {"P", {0, 0}, "MI-"},
      {"P x 4", {0, 0}, "-I-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::complex<float> pr(9, 8);
    std::complex<double> pd(9, 8);
    setLine(c.line);
    PRGETXYR(pr, 2);
    EXPECT_EQ(flags(), c.flags);
    EXPECT_EQ(pr, std::complex<float>(c.point));
    setLine(c.line);
    PRGETXYD(pd, 2);
    EXPECT_EQ(flags(), c.flags);
    EXPECT_EQ(pd, c.point);
  }
}

// The position moves by one for a number and by two for a point even when the words are absent or
// an earlier read failed, so a loop over the line cannot get stuck. In "P 1 2 3" the second point
// finds only word 4, becomes the origin and still moves p from 4 to 6.
TEST_F(ParseTest, WalkingReadersAlwaysAdvance) {
  setLine("P 1.5 2.5");
  int p = 2;
  EXPECT_EQ(PRNEXTR(p), 1.5f);
  EXPECT_EQ(p, 3);
  EXPECT_EQ(PRNEXTD(p), 2.5);
  EXPECT_EQ(p, 4);
  EXPECT_EQ(PRNEXTD(p), 0.0);
  EXPECT_EQ(p, 5);
  EXPECT_EQ(flags(), "MI-");
  EXPECT_EQ(PRNEXTR(p), 0.0f);
  EXPECT_EQ(p, 6);

  setLine("P 1 2 3");
  std::complex<float> zr(9, 9);
  p = 2;
  PRNEXTXYR(zr, p);
  EXPECT_EQ(zr, std::complex<float>(1, 2));
  EXPECT_EQ(p, 4);
  EXPECT_EQ(flags(), "---");
  PRNEXTXYR(zr, p);
  EXPECT_EQ(zr, std::complex<float>(0, 0));
  EXPECT_EQ(p, 6);
  EXPECT_EQ(flags(), "MI-");
  PRNEXTXYR(zr, p);
  EXPECT_EQ(p, 8);

  setLine("P -1 1D1 3");
  std::complex<double> zd(9, 9);
  p = 2;
  PRNEXTXYD(zd, p);
  EXPECT_EQ(zd, std::complex<double>(-1, 10));
  EXPECT_EQ(p, 4);
  PRNEXTXYD(zd, p);
  EXPECT_EQ(zd, std::complex<double>(0, 0));
  EXPECT_EQ(p, 6);
  // With the illegal flag cleared the reader really looks for words 40 and 41, the second of which
  // is already behind the last possible word.
  clearFlags();
  p = 40;
  PRNEXTXYD(zd, p);  // the end of the word table
  EXPECT_EQ(p, 42);
}

TEST_F(ParseTest, GetCharTable) {
  struct Case {
    std::string line;
    int n;
    char c;
    // LTRUE or LFALSE is the expected flag; -2 marks the comment rows, where the flag is not
    // checked.
    int missing;
  };
  const std::vector<Case> cases = {
      {"WELL yes", 2, 'y', LFALSE},
      {"WELL yes", 1, 'W', LFALSE},
      {"WELL yes", 3, ' ', LTRUE},
      {"", 1, ' ', LTRUE},
      {"* note", 1, '*', -2},  // blank flag: "*", missing not looked at
      {"; note", 1, '*', -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.line + "\" word " + std::to_string(c.n));
    setLine(c.line);
    // Preset to the opposite of the expected value, so the reader has to write the flag itself.
    PARSESTATE.MISSING = c.missing == LTRUE ? LFALSE : LTRUE;
    char out = '?';
    PRGETCHAR(out, c.n);
    EXPECT_EQ(out, c.c);
    if (c.missing != -2) {
      EXPECT_EQ(PARSESTATE.MISSING, c.missing);
    }
  }
}

// The returned logical is false both for OFF and for a word that is neither, so a caller needs the
// illegal flag to tell them apart. "O" alone is taken as ON, the first of the two; "OF" is the
// shortest form that means OFF.
TEST_F(ParseTest, OnOffTable) {
  struct Case {
    std::string line;
    bool on;
    int result;  // 0: not checked
    const char* flags;
  };
  const std::vector<Case> cases = {
      {"ECHO ON", true, 1, "---"},
      {"ECHO on", true, 1, "---"},
      {"ECHO O", true, 1, "---"},
      {"ECHO OF", false, 2, "---"},
      {"ECHO OFF", false, 2, "---"},
      {"ECHO off", false, 2, "---"},
      {"ECHO OX", false, 2, "-I-"},
      {"ECHO YES", false, 2, "-I-"},
      {"ECHO", false, 0, "MI-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    setLine(c.line);
    setFlags(LTRUE, LTRUE, LFALSE);
    if (std::string(c.flags) != "---") clearFlags();
    int result = -99;
    EXPECT_EQ(PRONOFF(result, 2), c.on ? LTRUE : LFALSE);
    if (c.result != 0) {
      EXPECT_EQ(result, c.result);
    }
    EXPECT_EQ(flags(), c.flags);
  }
}

// Searches along the line, not along the list: in "X OFF ON" the answer is word 2 with entry 2,
// though ON stands first in the list. Words that fail before the hit leave no trace in the flags,
// position 0 means that nothing matched, and words behind a comment mark are neither searched nor
// counted.
TEST_F(ParseTest, FindKeyTable) {
  struct Case {
    std::string line;
    int position;
    int index;  // checked when position > 0
    int count;
  };
  const char* L = "ON OFF $";
  const std::vector<Case> cases = {
      {"WELL 1 ON", 3, 1, 3},
      {"X OFF ON", 2, 2, 3},
      {"on", 1, 1, 1},
      {"A B C", 0, 0, 3},
      {"", 0, 0, 0},
      {"* ON", 0, 0, 0},
      {"A B ; ON", 0, 0, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    setLine(c.line);
    setFlags(LTRUE, LTRUE, LFALSE);
    int position = -1, index = -1, count = -1;
    PRFINDKEY(L, position, index, count);
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(count, c.count);
    if (c.position > 0) {
      EXPECT_EQ(index, c.index);
      EXPECT_EQ(flags(), "---");
    }
  }
  setLine("A B C");
  int position = -1, index = -1, count = -1;
  PRFINDKEY(L, position, index, count);
  EXPECT_EQ(flags(), "-I-");  // the flags of the last attempt remain
}

// ------------------------------------------------------------------ prompts

// Console lines that are among the given texts, in order.
std::vector<std::string> only(const std::vector<std::string>& lines, const std::vector<std::string>& keep) {
  std::vector<std::string> out;
  for (const auto& l : lines) {
    for (const auto& k : keep) {
      if (l == k) out.push_back(l);
    }
  }
  return out;
}

// Every reader of coordinates takes them up to 1e12 in magnitude; a larger
// one counts as an unreadable word: the illegal flag, the value 0, and a
// point of the walking and fresh-line readers at the origin.
TEST_F(ParseTest, CoordinatesBeyondTheLargestAreUnreadable) {
  // The limit belongs to the coordinates, not to the number format: 3.4E38 is legal for PRGETREAL
  // but not here. The limit itself is allowed. In single precision 1E12 becomes 999999995904, just
  // below it, and as neighbouring singles are 65536 apart there, -1.000001E12 is still clearly
  // beyond.
  struct Case {
    std::string pair;
    std::complex<double> point;
    const char* flags;
  };
  const std::vector<Case> cases = {
      {"1E12 -1E12", {1e12, -1e12}, "---"},
      {"-999999999999 5", {-999999999999.0, 5}, "---"},
      {"3.4E38 0", {0, 0}, "-I-"},
      {"1 -1.000001E12", {1, 0}, "-I-"},
      {"-1E308 1E308", {0, 0}, "-I-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pair);
    // The single-precision readers see the pair rounded to single precision.
    const std::complex<float> single(c.point);
    float r2[2] = {9, 8};
    setLine("P " + c.pair);
    PRGETR2(r2, 2);
    EXPECT_EQ(flags(), c.flags);
    EXPECT_EQ(std::complex<float>(r2[0], r2[1]), single);
    double d2[2] = {9, 8};
    setLine("P " + c.pair);
    PRGETD2(d2, 2);
    EXPECT_EQ(flags(), c.flags);
    EXPECT_EQ(std::complex<double>(d2[0], d2[1]), c.point);
    std::complex<float> zr(9, 8);
    setLine("P " + c.pair);
    PRGETXYR(zr, 2);
    EXPECT_EQ(flags(), c.flags);
    EXPECT_EQ(zr, single);
    std::complex<double> zd(9, 8);
    int p = 2;
    setLine("P " + c.pair);
    PRNEXTXYD(zd, p);
    EXPECT_EQ(flags(), c.flags);
    EXPECT_EQ(zd, c.point);
    p = 2;
    setLine("P " + c.pair);
    PRNEXTXYR(zr, p);
    EXPECT_EQ(flags(), c.flags);
    EXPECT_EQ(zr, single);
    clearFlags();
    // Typed without the leading P, because the prompt reader takes the point from the first two
    // words of its own line.
    type({c.pair});
    int counter = 0;
    PRREADXY(zr, counter);
    EXPECT_EQ(flags(), c.flags);
    EXPECT_EQ(zr, single);
    clearFlags();
  }
}

// Each call consumes one typed line and advances the counter by the number of values asked for,
// two for a point and one for a number, even if the line is short or malformed: 10, 12, 14, 15,
// 16. A line with only "7" gives the origin, not (7, 0).
TEST_F(ParseTest, ReadXYAndReadRReadAFreshLine) {
  type({"3.5 -2", "7", "2.25", "abc"});
  std::complex<float> z(9, 9);
  int counter = 10;
  PARSESTATE.ILLEGAL = LTRUE;  // a failure on the line before does not count
  PRREADXY(z, counter);
  EXPECT_EQ(z, std::complex<float>(3.5f, -2.0f));
  EXPECT_EQ(counter, 12);
  EXPECT_EQ(flags(), "---");
  PRREADXY(z, counter);
  EXPECT_EQ(z, std::complex<float>(0, 0));
  EXPECT_EQ(counter, 14);
  EXPECT_EQ(flags(), "MI-");
  PARSESTATE.MISSING = LFALSE;
  EXPECT_EQ(PRREADR(counter), 2.25f);
  EXPECT_EQ(counter, 15);
  EXPECT_EQ(flags(), "---");
  EXPECT_EQ(PRREADR(counter), 0.0f);
  EXPECT_EQ(counter, 16);
  EXPECT_EQ(flags(), "-I-");
}

// An empty line, a comment and a line of separators hold no word, so each brings the error message
// and another read. Three messages and the y of the fourth line show that nothing else was
// accepted as an answer.
TEST_F(ParseTest, ReadCharInsistsOnAWord) {
  type({"", "* note", "=", "  yes please"});
  char c = '?';
  PRREADCHAR(c);
  EXPECT_EQ(c, 'y');
  const auto errors = only(output(), {"+++ILLEGAL OR MISSING PARAMETERS+++"});
  EXPECT_EQ(errors.size(), 3u);
}

// Only the first character of the first word decides, in either case, so "yellow" is a yes and "N
// Y" a no. Anything else counts as no without asking again; PRYESNO is the one that insists.
TEST_F(ParseTest, IsYesTable) {
  struct Case {
    std::string line;
    bool yes;
  };
  const std::vector<Case> cases = {
      {"", false},       {"    ", false}, {"yes", true},  {"Y", true},      {"  yellow", true},
      {"=yes", true},    {"no", false},   {"maybe", false}, {"* yes", false}, {"N Y", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.line + "\"");
    type({c.line});
    EXPECT_EQ(PRISYES(), c.yes ? LTRUE : LFALSE);
  }
}

// A blank answer leaves the word table of the command being worked on as it was, so its words can
// still be read afterwards. The whole array is compared, including the zeros behind the end
// marker.
TEST_F(ParseTest, IsYesDoesNotTokenizeABlankLine) {
  setLine("A B C");
  const ParseState before = PARSESTATE;
  type({""});
  EXPECT_EQ(PRISYES(), LFALSE);
  EXPECT_EQ(std::memcmp(PARSESTATE.WORDSTART, before.WORDSTART, sizeof before.WORDSTART), 0);
}

// The question is repeated until the answer starts with y or n, so there must be one question for
// each typed line and a single closing message. Six answers ending in "y" give six questions and
// ACTION TAKEN.
TEST_F(ParseTest, YesNoTable) {
  const std::string ask = "ARE YOU SURE? PLEASE ANSWER YES OR NO";
  const std::string yes = "ACTION TAKEN";
  const std::string no = "NO ACTION TAKEN";
  struct Case {
    std::vector<std::string> answers;
    bool result;
  };
  const std::vector<Case> cases = {
      {{"yes"}, true},
      {{"Y"}, true},
      {{"YELLOW"}, true},
      {{"no"}, false},
      {{"N"}, false},
      {{"NOPE"}, false},
      {{"  n"}, false},
      {{"maybe", "", "* y", "; n", "=", "y"}, true},
      {{"ok", "No"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers.back());
    // Called only to drain what the previous row printed; otherwise its questions would be counted
    // in this one.
    output();
    type(c.answers);
    setFlags(LTRUE, LTRUE, LFALSE);
    EXPECT_EQ(PRYESNO(), c.result ? LTRUE : LFALSE);
    std::vector<std::string> expected(c.answers.size(), ask);
    expected.push_back(c.result ? yes : no);
    EXPECT_EQ(only(output(), {ask, yes, no}), expected);
    EXPECT_EQ(PARSESTATE.MISSING, LFALSE);
    EXPECT_EQ(PARSESTATE.ILLEGAL, LFALSE);
    // The last answer must have been read as well, so no typed line is left over for the next row.
    EXPECT_TRUE(console_shell::state().input.empty());
  }
}

// ------------------------------------------------------------------- labels

TEST_F(ParseTest, GetLabelTable) {
  // The last "[" on the line starts the label, underscores become blanks, and the result has
  // sixteen characters. At most fourteen stand between the brackets: "[North_field_well_1]" is cut
  // after "North field we" and the closing bracket takes place 16.
  struct Case {
    std::string line;
    bool found;
    std::string label;
  };
  const std::vector<Case> cases = {
      {"WELL 1 2 [North_field_well_1]", true, "[North field we]"},
      {"WELL 1 2", false, std::string(16, ' ')},
      {"WELL [a_b] 3", true, "[a b]           "},
      {"WELL []", true, "[               "},
      {"A [x] [y]", true, "[y]             "},
      {"W [abcdefghijklmn]", true, "[abcdefghijklmn]"},
      {"W [abcdefghijklmno]", true, "[abcdefghijklmn]"},
      {"W [_x_]", true, "[ x ]           "},
      {"W [a[b]", true, "[b]             "},
      {std::string(75, ' ') + "[P_1]", true, "[P 1]           "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    setLine(c.line);
    int found = 99;
    // The extra character and the fifth integer are guards: the reader may write exactly LABELLEN
    // characters and four integers, and both must be unchanged afterwards.
    char label[LABELLEN + 1];
    label[LABELLEN] = '#';
    int packed[5] = {1, 2, 3, 4, 555};
    PRGETLABEL(found, label, packed);
    EXPECT_EQ(found, c.found ? LTRUE : LFALSE);
    EXPECT_EQ(std::string(label, LABELLEN), c.label);
    EXPECT_EQ(label[LABELLEN], '#');
    EXPECT_EQ(packed[4], 555);
    // Checked also for lines without a label, where the four integers have to hold packed blanks
    // and not their old values.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(packed[k], PRC4TOI(c.label.data() + 4 * k)) << k;
  }
}

TEST_F(ParseTest, LabelPacksIntoFourIntegers) {
  setLine("WELL 1 [a_b]");
  int found = 0;
  char label[LABELLEN];
  int packed[4];
  PRGETLABEL(found, label, packed);
  EXPECT_EQ(static_cast<std::uint32_t>(packed[0]), 0x6220615Bu);  // "[a b"
  EXPECT_EQ(static_cast<std::uint32_t>(packed[1]), 0x2020205Du);  // "]   "
  EXPECT_EQ(static_cast<std::uint32_t>(packed[2]), 0x20202020u);
  EXPECT_EQ(static_cast<std::uint32_t>(packed[3]), 0x20202020u);

  // A table of three labels: entry 2 unpacks to its text.
  int table[12];
  const char* texts[3] = {"[one]           ", "[a b]           ", "[North field we]"};
  // Entries lie one after the other, four integers each. PRLABELSTR counts them from 1, so entry e
  // begins at index 4 * (e - 1); entry 2 is made of the integers 4 to 7.
  for (int e = 0; e < 3; ++e)
    for (int k = 0; k < 4; ++k) table[4 * e + k] = PRC4TOI(texts[e] + 4 * k);
  for (int e = 1; e <= 3; ++e) {
    char out[LABELLEN];
    PRLABELSTR(e, out, table);
    EXPECT_EQ(std::string(out, LABELLEN), texts[e - 1]);
  }
  char out[LABELLEN];
  PRUNPACKLABEL(out, packed);
  EXPECT_EQ(std::string(out, LABELLEN), "[a b]           ");
}

// Applies the label rules to a given text of sixteen characters instead of the command line. A
// label cut off by the end of the text gets its closing bracket added: "[defghijklmno" fills
// places 4 to 16 and comes back with "]" as its fourteenth character.
TEST_F(ParseTest, StrLabelLooksAtSixteenCharactersOnly) {
  struct Case {
    std::string text;  // exactly 16 characters
    bool found;
    std::string label;
  };
  const std::vector<Case> cases = {
      {"[Pond_A]        ", true, "[Pond A]        "},
      {"Pond A          ", false, std::string(16, ' ')},
      {"abc[defghijklmno", true, "[defghijklmno]  "},
      {"               [", true, "[               "},
      {"[12345678901234]", true, "[12345678901234]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(c.text.size(), 16u);
    // Holds the sixteen characters without a terminator, so the function has to stop by count. The
    // length check before it keeps memcpy within the row's string.
    std::array<char, 16> text;
    std::memcpy(text.data(), c.text.data(), 16);
    int found = 99;
    char label[LABELLEN];
    int packed[4];
    PRSTRLABEL(text.data(), found, label, packed);
    EXPECT_EQ(found, c.found ? LTRUE : LFALSE);
    EXPECT_EQ(std::string(label, LABELLEN), c.label);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(packed[k], PRC4TOI(c.label.data() + 4 * k)) << k;
  }
}

}  // namespace parse_test
