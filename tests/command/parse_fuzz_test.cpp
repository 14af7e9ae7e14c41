// Robustness of the command-line parser: a stream of random lines (fixed
// seed) goes through the tokenizer, the keyword matcher and every reader.
// Each result is checked against a plain model of the parser's rules, and
// the sanitizer build adds the check that nothing reads or writes outside
// its buffers.
#include <gtest/gtest.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "console/console_shell.h"
#include "engine/command/bridge.h"
#include "engine/command/modelstate.h"
#include "engine/command/parse.h"
#include "tests/support/transcript.h"

using namespace nuvek;

namespace {

// Makes random command lines, sends each through the parser and compares the outcome with small
// models written separately below. The generator comes first, then the models of tokenizer,
// matcher, number readers and labels, then one test that drives both sides. A pass tokenizes its
// line once, and the readers then work on the same CMDLINE and word table, which they must leave
// unchanged. They do change the flags in PARSESTATE, so each group of checks sets the flags it
// depends on beforehand.
constexpr int kLines = 100000;

// ------------------------------------------------------------ random lines

class Rng {
 public:
  explicit Rng(unsigned seed) : g_(seed) {}
  // Gives 0 to n-1. n must be at least 1, since the distribution needs a range that is not empty.
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(g_); }
  bool chance(int percent) { return below(100) < percent; }
  // The 95 characters from blank to tilde, so separators, comment signs and brackets turn up
  // inside random words too.
  char printable() { return static_cast<char>(' ' + below(95)); }
  // The vector must not be empty. The result refers into it, so an element picked from a temporary
  // vector has to be used or copied within the same expression.
  template <class T>
  const T& pick(const std::vector<T>& v) { return v[static_cast<size_t>(below(static_cast<int>(v.size())))]; }

 private:
  std::mt19937 g_;
};

// With n = 0 the result is empty, which is how number() comes to leave out the digits before or
// after the point.
std::string digits(Rng& r, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>('0' + r.below(10));
  return s;
}

// Numbers, well formed or nearly: signs, points, long mantissas, exponent
// letters E, D or others, exponents missing, huge or tiny.
std::string number(Rng& r) {
  std::string s;
  if (r.chance(30)) s += r.chance(50) ? '-' : '+';
  // A second sign, as in "+-5", makes a word that the number models refuse.
  if (r.chance(5)) s += r.chance(50) ? '-' : '+';
  // Mostly 0 to 5 digits, now and then up to 29, which is far more than an int or the precision of
  // a double can hold.
  s += digits(r, r.chance(10) ? r.below(30) : r.below(6));
  if (r.chance(50)) {
    s += '.';
    s += digits(r, r.chance(10) ? r.below(30) : r.below(6));
  }
  if (r.chance(5)) s += '.';
  if (r.chance(50)) {
    // x and q are no exponent letters, so a number with one of them has to be refused as a whole.
    static const std::string letters = "EeDdEDxq";
    s += letters[static_cast<size_t>(r.below(static_cast<int>(letters.size())))];
    if (r.chance(50)) s += r.chance(50) ? '-' : '+';
    const int e = r.below(8);
    // The exponent letter stays without digits, as in "12E", which is unreadable.
    if (e == 0) {
    } else if (e == 1) {
      // Beyond the range of a double for ordinary mantissas: "1E400" becomes infinite and is
      // refused.
      s += "400";
    } else if (e == 2) {
      // Separates the two precisions: "1E39" fits a double but exceeds the largest float, about
      // 3.4e38.
      s += "39";
    } else if (e == 3) {
      // Many leading zeros before 38: the length of an exponent must not be mistaken for its size.
      s += "0000000000000000000000038";
    } else {
      s += digits(r, 1 + r.below(3));
    }
  }
  if (r.chance(5)) s += r.pick(std::vector<std::string>{"abc", "x", ".", "e", "D", "1", "*"});
  return s;
}

// One piece in three is a number, one in six is random characters, and half come from the word
// list. Random characters may include separators, so one piece can become several words.
std::string piece(Rng& r) {
  static const std::vector<std::string> words = {
      "STOP", "stop", "StOp", "ST", "OP", "F1", "f1", "F10", "F11", "F12", "F12+S", "F12+s", "F2", "F3", "F4",
      "F5", "F6", "F6+S", "F7+S", "F8", "F9", "F0", "F", "AQUI", "WELL", "SOLV", "SOLVEX", "SET", "SETX", "S",
      "s", "ON", "on", "O", "OF", "OFF", "OX", "YES", "yes", "NO", "y", "n", "ABC", "de", "FGHI", "JK", "LM",
      "[a_b]", "[North_field_well_1]", "[", "]", "[]", "_", "*", ";", "*x", ";x", "A*B", "$", "RET"};
  switch (r.below(6)) {
    case 0:
    case 1: return number(r);
    case 2: {
      std::string w;
      // One time in five the word has 20 to 80 characters, long enough to fill the line by itself.
      const int n = r.chance(20) ? 20 + r.below(61) : 1 + r.below(8);
      for (int i = 0; i < n; ++i) w += r.printable();
      return w;
    }
    default: return r.pick(words);
  }
}

// Commas separate words only while USA is on; with USA off they become part of the words around
// them. The single blank is listed three times, which makes it the most frequent choice.
std::string separators(Rng& r) {
  static const std::vector<std::string> seps = {" ", " ", " ", "  ", ",", "=", "(", ")", " = ", ", ", "(", "    "};
  return r.pick(seps);
}

std::string randomLine(Rng& r) {
  std::string line;
  switch (r.below(20)) {
    case 0: return std::string(static_cast<size_t>(r.below(81)), ' ');  // empty
    // Forty characters and 39 blanks make 79 positions. Some of the characters may be separators
    // or start a comment, so the line can have fewer than forty words.
    case 1: {  // forty one-character words
      for (int i = 0; i < 40; ++i) line += std::string(i ? " " : "") + r.printable();
      return line;
    }
    case 2: {  // exactly 80 characters, a word running into the last position
      while (line.size() < 80) line += r.chance(85) ? static_cast<char>('0' + r.below(10)) : ' ';
      return line;
    }
    case 3:
    case 4:
    case 5:
    case 6: {  // any printable characters, separators more often
      const int n = r.below(81);
      // Takes just the first character of a separator, so that the line keeps its n characters and
      // stays within 80.
      for (int i = 0; i < n; ++i) line += r.chance(25) ? separators(r)[0] : r.printable();
      return line;
    }
    default: {  // words and numbers joined by separators
      if (r.chance(20)) line += separators(r);
      const int n = 1 + r.below(12);
      for (int i = 0; i < n; ++i) {
        if (i > 0) line += separators(r);
        line += piece(r);
      }
      // Cutting at 80 may split the last piece, which gives words that end at the edge of the
      // line.
      if (line.size() > 80) line.resize(80);
      return line;
    }
  }
}

// --------------------------------------------------------- models of rules

bool isSep(char c, bool usa) { return c == ' ' || c == '=' || c == '(' || c == ')' || (usa && c == ','); }
// Works on the letters a to z alone and does not depend on the locale.
char up(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// What a line should split into: the words in order, and whether a comment sign stood where a word
// could start.
struct Tokens {
  std::vector<std::string> words;
  bool comment = false;
};

// A comment sign counts only at the start of a word: "A*B" is one word, while "A *x B" gives the
// word A and a comment that hides the rest.
Tokens tokenize(const std::string& raw80, bool usa) {
  Tokens t;
  size_t k = 0;
  while (k < raw80.size()) {
    const char c = raw80[k];
    if (isSep(c, usa)) {
      ++k;
    } else if (c == '*' || c == ';') {
      t.comment = true;
      break;
    } else {
      const size_t start = k;
      while (k < raw80.size() && !isSep(raw80[k], usa)) ++k;
      t.words.push_back(raw80.substr(start, k - start));
    }
  }
  return t;
}

// Missing, illegal, blank, in this order. A flag that holds neither LTRUE nor LFALSE shows as "?",
// which matches no expected letter and so makes the comparison fail.
std::string flagString() {
  auto one = [](int v, char set) { return v == LTRUE ? set : v == LFALSE ? '-' : '?'; };
  return {one(PARSESTATE.MISSING, 'M'), one(PARSESTATE.ILLEGAL, 'I'), one(PARSESTATE.BLANK, 'B')};
}

// The key operation of a special first word: nullopt for none, "" for F10
// and F11 (special, but without an operation).
std::optional<std::string> special(const char* line) {
  // Index 0 stays unused, so that the positions count from 1. The five characters come from the
  // packed line and may run across words: "ST OP" is packed to "STOP" and counts as STOP.
  char c[6];
  for (int i = 1; i <= 5; ++i) c[i] = up(line[i - 1]);
  if (c[1] == 'S' && c[2] == 'T' && c[3] == 'O' && c[4] == 'P') return std::string("STOP");
  if (c[1] != 'F') return std::nullopt;
  switch (c[2]) {
    // Just the leading characters decide: "F15" is still F1, because 5 is none of the digits that
    // lead to another key.
    case '1':
      if (c[3] == '0' || c[3] == '1') return std::string();
      if (c[3] == '2') return std::string(c[4] == '+' && c[5] == 'S' ? "F12S" : "F12");
      return std::string("F1");
    case '2': return std::string("F2");
    case '3': return std::string("F3");
    case '5': return std::string("F5");
    case '8': return std::string("F8");
    case '6': return std::string(c[3] == '+' && c[4] == 'S' ? "F6S" : "F6");
    case '7': return std::string(c[3] == '+' && c[4] == 'S' ? "F7S" : "F7");
    // F4, F9 and F0 end here and are matched like ordinary words.
    default: return std::nullopt;
  }
}

// What the matcher should leave behind for one word: the number it returns, the flags and the key
// operations passed to the shell. special tells a key from a true match, since both can return 1.
struct KeyOutcome {
  int result;
  std::string flags;  // "?" positions are not checked
  std::vector<std::string> calls;
  bool special = false;
};

// Takes the text before "$" and splits it at single blanks, so a double blank yields an empty
// entry that keeps its number. "ABC DE FGHI  JK $ LM" gives ABC 1, DE 2, FGHI 3, an empty 4 and JK
// 5; LM is not an entry.
std::vector<std::string> entriesOf(const std::string& list) {
  std::vector<std::string> out;
  const std::string body = list.substr(0, list.find('$'));
  size_t p = 0;
  while (p < body.size()) {
    const size_t q = body.find(' ', p);
    out.push_back(body.substr(p, q == std::string::npos ? std::string::npos : q - p));
    if (q == std::string::npos) break;
    p = q + 1;
  }
  return out;
}

// The entries of a keyword list, split once per list.
const std::vector<std::string>& cachedEntries(const std::string& list) {
  // A new list may move the stored ones, so a returned reference holds only until the next call
  // with an unknown list.
  static std::vector<std::pair<std::string, std::vector<std::string>>> cache;
  for (const auto& [l, e] : cache) {
    if (l == list) return e;
  }
  cache.emplace_back(list, entriesOf(list));
  return cache.back().second;
}

// An absent word: blank when the line has no word (or the character where
// the word would start is "*"), else missing and illegal.
KeyOutcome absentWord(int n, int count) {
  // A number outside the table gets 0 instead of an index out of range. Behind the packed words
  // the line still holds its old characters: " A*" is packed to "A*" with the old "*" right after
  // it, so word 2 counts as blank there.
  const int start = (n >= 1 && n <= MAXWORDS) ? PARSESTATE.WORDSTART[n] : 0;
  const bool star = start >= 1 && start <= CMDLEN && pr::commandChar(start) == '*';
  if (count == 0 || star) return {1, "--B", {}};
  return {1, "MI-", {}};
}

// The first matching entry wins, even over a later exact one: in "AQUI WELL SOLV SET S $" the word
// S gives 3 for SOLV, not 5.
KeyOutcome modelKeyword(const std::string& list, int n, const Tokens& t) {
  const int count = static_cast<int>(t.words.size());
  if (n < 1 || n > count) return absentWord(n, count);
  const std::string& word = t.words[static_cast<size_t>(n - 1)];
  const auto& entries = cachedEntries(list);
  bool tested = false;
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string& e = entries[i];
    // An empty entry matches nothing, and a one-letter entry does not match a longer word. Without
    // the second rule the entry S would take SETX as its own. Skipped entries still count in the
    // numbering.
    if (e.empty() || (e.size() == 1 && word.size() > 1)) continue;
    if (!tested) {
      tested = true;
      // The key test looks at the start of the line, whichever word is asked for, and runs once
      // before the first entry that can be compared. The list "$" has no such entry, so it never
      // triggers a key.
      if (const auto key = special(CMDLINE)) {
        KeyOutcome o{1, "??B", {}, true};
        if (!key->empty()) o.calls.push_back(*key);
        return o;
      }
    }
    size_t k = 0;
    bool match = false;
    // The shorter of the two decides, so both "SOL" and "SOLVEX" match SOLV. A small letter in the
    // word matches a capital in the entry.
    for (;; ++k) {
      if (k == word.size()) { match = true; break; }
      if (k == e.size()) { match = k > 0; break; }
      if (word[k] != e[k] && up(word[k]) != e[k]) break;
    }
    if (match) return {static_cast<int>(i + 1), "---", {}};
  }
  // A word that fits no entry still returns 2, so the illegal flag is what tells it from a match
  // of entry 2.
  return {2, "-I-", {}};
}

bool sameFlags(const std::string& got, const std::string& want) {
  for (size_t i = 0; i < 3; ++i) {
    if (want[i] != '?' && got[i] != want[i]) return false;
  }
  return true;
}

// An optional sign and then digits alone; a point or an exponent makes the word unreadable as an
// integer.
std::optional<int> modelInt(const std::string& w) {
  size_t p = 0;
  if (p < w.size() && (w[p] == '+' || w[p] == '-')) ++p;
  if (p == w.size()) return std::nullopt;
  for (size_t k = p; k < w.size(); ++k) {
    if (w[k] < '0' || w[k] > '9') return std::nullopt;
  }
  std::string d = w.substr(p);
  // Strips leading zeros but keeps the last digit, so "000" becomes "0" and not an empty string.
  d.erase(0, std::min(d.find_first_not_of('0'), d.size() - 1));
  // The largest int has ten digits, so a longer number is out of range. Refusing it here also
  // keeps std::stoll from throwing.
  if (d.size() > 10) return std::nullopt;
  long long v = std::stoll(d);
  if (w[0] == '-') v = -v;
  // The range is uneven: -2147483648 is read, 2147483648 is not.
  if (v > 2147483647LL || v < -2147483648LL) return std::nullopt;
  return static_cast<int>(v);
}

// Checks the form by hand and collects a spelling that strtod accepts. The exponent letter is
// rewritten as E because strtod does not know D: "1.5D3" is converted as "1.5E3".
std::optional<double> modelDouble(const std::string& w) {
  size_t p = 0;
  std::string s;
  if (p < w.size() && (w[p] == '+' || w[p] == '-')) s += w[p++];
  int mant = 0;
  while (p < w.size() && std::isdigit(static_cast<unsigned char>(w[p]))) s += w[p++], ++mant;
  if (p < w.size() && w[p] == '.') {
    s += w[p++];
    while (p < w.size() && std::isdigit(static_cast<unsigned char>(w[p]))) s += w[p++], ++mant;
  }
  // Digits on either side of the point are enough: "5." and ".5" are numbers, "." is not.
  if (mant == 0) return std::nullopt;
  if (p < w.size() && std::strchr("EeDd", w[p]) != nullptr) {
    s += 'E';
    ++p;
    if (p < w.size() && (w[p] == '+' || w[p] == '-')) s += w[p++];
    int ex = 0;
    while (p < w.size() && std::isdigit(static_cast<unsigned char>(w[p]))) s += w[p++], ++ex;
    if (ex == 0) return std::nullopt;
  }
  if (p != w.size()) return std::nullopt;
  const double v = std::strtod(s.c_str(), nullptr);
  // Overflow makes the word unreadable. A number too small for a double is accepted with whatever
  // strtod returns for it.
  if (std::isinf(v)) return std::nullopt;
  return v;
}

// Reads as a double first and then narrows, so a float reader refuses "1E39" although the double
// reader takes it.
std::optional<float> modelReal(const std::string& w) {
  const auto d = modelDouble(w);
  if (!d) return std::nullopt;
  const float f = static_cast<float>(*d);
  if (std::isinf(f)) return std::nullopt;
  return f;
}

// The flag model of the number readers over one line.
struct NumberModel {
  // Points to the tokens without owning them, so they must outlive the model.
  const Tokens* t;
  bool missing = false;
  bool illegal = false;

  const std::string* word(int n) const {
    if (n < 1 || n > static_cast<int>(t->words.size())) return nullptr;
    return &t->words[static_cast<size_t>(n - 1)];
  }
  template <class T, class Parse>
  T read(int n, Parse parse) {
    // Once illegal is set, no later word is looked at, and missing keeps its value. After an
    // absent word both flags therefore stay set, even if the next word is a good number.
    if (illegal) return T(0);
    const std::string* w = word(n);
    if (w == nullptr) {
      missing = illegal = true;
      return T(0);
    }
    // A word that is present clears missing even when it turns out to be unreadable, so "abc" ends
    // as illegal but not missing.
    missing = false;
    const auto v = parse(*w);
    if (!v) {
      illegal = true;
      return T(0);
    }
    return *v;
  }
  int readInt(int n) { return read<int>(n, modelInt); }
  float readReal(int n) { return read<float>(n, modelReal); }
  double readDouble(int n) { return read<double>(n, modelDouble); }
  // A coordinate of the pair and point readers: beyond 1e12 in magnitude it
  // counts as an unreadable word.
  template <class T>
  T coordinate(T v) {
    // A failed read arrives here as 0, passes the limit and leaves the flags as they are.
    if (std::fabs(static_cast<double>(v)) <= 1.0e12) return v;
    illegal = true;
    return T(0);
  }
  float readCoordR(int n) { return coordinate(readReal(n)); }
  double readCoordD(int n) { return coordinate(readDouble(n)); }
  // The third position is not modelled, so callers compare the first two.
  std::string flags() const { return {missing ? 'M' : '-', illegal ? 'I' : '-', '?'}; }
};

// Each "[" starts the label anew, so the last one on the line wins. At most 14 characters follow
// it, and "_" becomes a blank: "[North_field_well_1]" gives "[North field we]".
std::string label(const char* text, int n) {
  std::string l(16, ' ');
  for (int p = 0; p < n; ++p) {
    if (text[p] != '[') continue;
    l.assign(16, ' ');
    l[0] = '[';
    int copied = 0;
    for (int q = p + 1; q < n && copied < 14 && text[q] != ']'; ++q) {
      l[static_cast<size_t>(1 + copied)] = text[q] == '_' ? ' ' : text[q];
      ++copied;
      // The closing bracket moves along behind each copied character, so a label cut short or
      // never closed still ends in one. An empty "[]" gives "[" alone.
      l[static_cast<size_t>(1 + copied)] = ']';
    }
  }
  return l;
}

// Unlike tokenize(), this splits at blanks alone and knows no comments; "a,b=c" is one word here.
std::vector<std::string> blankWords(const std::string& s) {
  std::vector<std::string> out;
  size_t p = 0;
  while (p < s.size()) {
    while (p < s.size() && s[p] == ' ') ++p;
    if (p == s.size()) break;
    const size_t q = s.find(' ', p);
    out.push_back(s.substr(p, q == std::string::npos ? std::string::npos : q - p));
    p = q == std::string::npos ? s.size() : q;
  }
  return out;
}

// --------------------------------------------------------------- the test

class ParseFuzzTest : public nuvek_test::EngineTest {};

// The odd lists are deliberate input: entries behind a first "$", which must be ignored,
// one-letter entries, a list without entries, and F4 and F9, which are no special keys and can
// match as words.
const std::vector<std::string> kLists = {
    "AQUI WELL SOLV SET S $", "ON OFF $CHEC $", "A B C $", "S $", "F4 FILE F9 $", "$",
    "SWIT ECHO LOG INPU OUTP MESS ERRO RETU STOP $"};

TEST_F(ParseFuzzTest, RandomLinesKeepTheParserRules) {
  // The fixed seed repeats the same lines on each run. Another standard library may produce
  // different ones, since the standard leaves the algorithm of uniform_int_distribution open.
  Rng r(20240611u);
  auto& shell = console_shell::state();
  int failures = 0;
  for (int line = 0; line < kLines && failures < 20; ++line) {
    const std::string text = randomLine(r);
    const bool usa = r.chance(75);
    SCOPED_TRACE("line " + std::to_string(line) + (usa ? " USA on: \"" : " USA off: \"") + text + "\"");
    // The number of results recorded so far. If it has grown by the end of the pass, the line
    // counts as one failure, however many checks failed on it.
    const int before = ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
    MODELSTATE.USA = usa ? LTRUE : LFALSE;
    // The shell's records grow from call to call, so each line starts with empty ones.
    shell.calls.clear();
    shell.boxes.clear();
    shell.lines.clear();
    shell.exitRequested = false;

    // Tokenizer: the words, the word-start table, the packed line, the flags.
    std::string raw = text;
    raw.resize(CMDLEN, ' ');
    // Tokenizing must leave the missing flag alone, so both values are tried. The other fields are
    // set to values that it has to replace.
    const int presetMissing = r.chance(50) ? LTRUE : LFALSE;
    PARSESTATE.MISSING = presetMissing;
    PARSESTATE.ILLEGAL = LTRUE;
    PARSESTATE.BLANK = LTRUE;
    PARSESTATE.STRLEN = 5;
    nuvek_test::setLine(raw);
    const Tokens t = tokenize(raw, usa);
    const int count = static_cast<int>(t.words.size());
    const int* ws = PARSESTATE.WORDSTART;
    // The starts count from 1, and each word ends where the next one begins: "AB CD" gives 1, 3
    // and 5. The last start lies just behind the final word, and the entries after it must be 0.
    ASSERT_EQ(ws[1], 1);
    std::string packed;
    for (int w = 1; w <= count; ++w) {
      ASSERT_EQ(ws[w + 1] - ws[w], static_cast<int>(t.words[static_cast<size_t>(w - 1)].size())) << "word " << w;
      packed += t.words[static_cast<size_t>(w - 1)];
    }
    for (int w = count + 2; w <= MAXWORDS + 1; ++w) ASSERT_EQ(ws[w], 0) << "entry " << w;
    ASSERT_EQ(std::string(CMDLINE, packed.size()), packed);
    // Packing moves the words forward and leaves the rest of the line as it was: "AB  CD" becomes
    // "ABCDCD".
    ASSERT_EQ(std::string(CMDLINE + packed.size(), CMDLEN - packed.size()), raw.substr(packed.size()));
    EXPECT_EQ(PARSESTATE.MISSING, presetMissing);
    EXPECT_EQ(PARSESTATE.ILLEGAL, LFALSE);
    // A line without words is blank in this sense only if it holds a comment; blanks alone do not
    // set the flag.
    EXPECT_EQ(PARSESTATE.BLANK, t.comment && count == 0 ? LTRUE : LFALSE);
    EXPECT_EQ(PARSESTATE.STRLEN, 0);
    EXPECT_EQ(PRNWORDS(), count);
    const std::string lineAfterTokenizing(CMDLINE, CMDLEN);
    const ParseState table = PARSESTATE;

    // Word numbers: every word, the first absent one, and one more from the
    // edges of the word table.
    std::vector<int> ns = {count + 1, r.pick(std::vector<int>{-1, 0, count + 2, 39, 40, 41, 42})};
    for (int n = 1; n <= count; ++n) ns.push_back(n);

    // Keyword matcher.
    for (int n : ns) {
      const std::string& list = r.pick(kLists);
      // Random leftovers in the flags: the matcher has to arrive at the same outcome whatever was
      // set before.
      PARSESTATE.MISSING = r.chance(50) ? LTRUE : LFALSE;
      PARSESTATE.ILLEGAL = r.chance(50) ? LTRUE : LFALSE;
      PARSESTATE.BLANK = r.chance(50) ? LTRUE : LFALSE;
      const KeyOutcome want = modelKeyword(list, n, t);
      // A value that no list can give, so a result that was never written shows up.
      int result = -99;
      shell.calls.clear();
      PRKEYWORD(list.c_str(), n, result);
      EXPECT_EQ(result, want.result) << "word " << n << " in " << list;
      EXPECT_TRUE(sameFlags(flagString(), want.flags)) << flagString() << " word " << n << " in " << list;
      EXPECT_EQ(shell.calls, want.calls) << "word " << n << " in " << list;
    }

    // Key lookup: exact, case-insensitive, empty slots counted.
    {
      static const std::string dict = "ABC DE FGHI  JK $ LM";
      static const auto entries = entriesOf(dict);
      // On a line without words count is 0, which also tries the word number 0.
      for (int n : {1, 2, count, count + 1}) {
        PARSESTATE.MISSING = LFALSE;
        PARSESTATE.ILLEGAL = LFALSE;
        int want = 2;
        std::string wantFlags = "-I";
        if (n < 1 || n > count) {
          want = 1;
          wantFlags = absentWord(n, count).flags.substr(0, 2);
        } else {
          std::string w = t.words[static_cast<size_t>(n - 1)];
          // The whole word must equal the entry, so unlike in the matcher "AB" does not find ABC.
          // A special key is not acted on either, hence the empty call record below.
          for (char& c : w) c = up(c);
          for (size_t i = 0; i < entries.size(); ++i) {
            if (!entries[i].empty() && entries[i] == w) {
              want = static_cast<int>(i + 1);
              wantFlags = "--";
              break;
            }
          }
        }
        int result = -99;
        shell.calls.clear();
        PRKEYLOOKUP(4, static_cast<int>(dict.size()), dict.c_str(), n, result);
        EXPECT_EQ(result, want) << "lookup word " << n;
        EXPECT_EQ(flagString().substr(0, 2), wantFlags) << "lookup word " << n;
        EXPECT_TRUE(shell.calls.empty());
      }
    }

    // Number readers, one word at a time, from clear flags.
    for (int n : ns) {
      NumberModel m{&t};
      PARSESTATE.ILLEGAL = LFALSE;
      // Starts with missing set, on both sides, to see that a word that is present clears it.
      PARSESTATE.MISSING = LTRUE;
      m.missing = true;
      const int wi = m.readInt(n);
      EXPECT_EQ(PRGETINT(n), wi) << "int word " << n;
      EXPECT_EQ(flagString().substr(0, 2), m.flags().substr(0, 2)) << "int word " << n;

      m = NumberModel{&t};
      PARSESTATE.ILLEGAL = LFALSE;
      PARSESTATE.MISSING = LFALSE;
      const double wd = m.readDouble(n);
      const double gd = PRGETDBLE(n);
      // Compares the bytes, since == would not tell -0.0 from 0.0.
      EXPECT_EQ(std::memcmp(&gd, &wd, sizeof gd), 0) << "double word " << n << ": " << gd << " vs " << wd;
      EXPECT_EQ(flagString().substr(0, 2), m.flags().substr(0, 2)) << "double word " << n;

      m = NumberModel{&t};
      PARSESTATE.ILLEGAL = LFALSE;
      PARSESTATE.MISSING = LFALSE;
      const float wf = m.readReal(n);
      const float gf = PRGETREAL(n);
      EXPECT_EQ(std::memcmp(&gf, &wf, sizeof gf), 0) << "real word " << n << ": " << gf << " vs " << wf;
      EXPECT_EQ(flagString().substr(0, 2), m.flags().substr(0, 2)) << "real word " << n;
    }

    // A run of readers on one line: flags accumulate, a failure makes every
    // later read 0, optional targets keep their value when missing.
    {
      NumberModel m{&t};
      PARSESTATE.MISSING = LFALSE;
      PARSESTATE.ILLEGAL = LFALSE;
      for (int step = 0; step < 6; ++step) {
        const int n = r.chance(80) ? 1 + r.below(count + 2) : r.pick(ns);
        switch (r.below(7)) {
          case 0: {
            // 77 tells the two failures apart: an absent word leaves it, an unreadable one stores
            // 0.
            int target = 77;
            PRGETI(target, n);
            const int v = m.readInt(n);
            EXPECT_EQ(target, m.missing ? 77 : v) << "PRGETI word " << n;
            break;
          }
          case 1: {
            float target = 77.0f;
            PRGETR(target, n);
            const float v = m.readReal(n);
            EXPECT_EQ(target, m.missing ? 77.0f : v) << "PRGETR word " << n;
            break;
          }
          case 2: {
            double target = 77.0;
            PRGETD(target, n);
            const double v = m.readDouble(n);
            EXPECT_EQ(target, m.missing ? 77.0 : v) << "PRGETD word " << n;
            break;
          }
          case 3: {
            // The flag after both reads decides for the pair. If the second word is absent, even a
            // good first value is not stored and both 7 and 8 remain.
            float pair[2] = {7.0f, 8.0f};
            PRGETR2(pair, n);
            const float a = m.readCoordR(n);
            const float b = m.readCoordR(n + 1);
            EXPECT_EQ(pair[0], m.missing ? 7.0f : a) << "PRGETR2 word " << n;
            EXPECT_EQ(pair[1], m.missing ? 8.0f : b) << "PRGETR2 word " << n;
            break;
          }
          case 4: {
            // Unlike the pair reader, this one does not keep the old value: a missing coordinate
            // makes the whole point 0.
            std::complex<double> z(7, 8);
            PRGETXYD(z, n);
            const double a = m.readCoordD(n);
            const double b = m.readCoordD(n + 1);
            EXPECT_EQ(z, m.missing ? std::complex<double>(0, 0) : std::complex<double>(a, b)) << "PRGETXYD word " << n;
            break;
          }
          case 5: {
            std::complex<float> z(7, 8);
            int p = n;
            PRNEXTXYR(z, p);
            const float a = m.readCoordR(n);
            const float b = m.readCoordR(n + 1);
            // The position moves on by two even when the read fails, so a caller's loop over
            // points keeps advancing.
            EXPECT_EQ(p, n + 2);
            EXPECT_EQ(z, m.missing ? std::complex<float>(0, 0) : std::complex<float>(a, b)) << "PRNEXTXYR word " << n;
            break;
          }
          default: {
            int p = n;
            const double v = PRNEXTD(p);
            EXPECT_EQ(p, n + 1);
            EXPECT_EQ(v, m.readDouble(n)) << "PRNEXTD word " << n;
            break;
          }
        }
        // Stops at the first difference, because the flags carry over and later steps would fail
        // as a consequence.
        ASSERT_EQ(flagString().substr(0, 2), m.flags().substr(0, 2)) << "after step " << step << ", word " << n;
      }
    }

    // Text readers.
    for (int n : ns) {
      const int preIllegal = r.chance(50) ? LTRUE : LFALSE;
      PARSESTATE.MISSING = LFALSE;
      PARSESTATE.ILLEGAL = preIllegal;
      PRGETSTR(n);
      const std::string want = n >= 1 && n <= count ? t.words[static_cast<size_t>(n - 1)] : std::string();
      EXPECT_EQ(PARSESTATE.STRLEN, static_cast<int>(want.size())) << "PRGETSTR word " << n;
      EXPECT_EQ(std::memcmp(STRBUF, want.data(), want.size()), 0) << "PRGETSTR word " << n;
      // The buffer must be blank right up to its end, so that nothing of a longer word read before
      // remains.
      for (size_t i = want.size(); i < STRBUFLEN; ++i) {
        if (STRBUF[i] != ' ') {
          ADD_FAILURE() << "STRBUF not blank at " << i << " after PRGETSTR word " << n;
          break;
        }
      }
      // A word number below 1 gives an empty text without counting as missing.
      EXPECT_EQ(PARSESTATE.MISSING, n >= 1 && want.empty() ? LTRUE : LFALSE) << "PRGETSTR word " << n;
      EXPECT_EQ(PARSESTATE.ILLEGAL, preIllegal);

      // The matcher and lookup checks have overwritten this flag, so the tokenizer's value is put
      // back.
      PARSESTATE.BLANK = table.BLANK;
      char c = '?';
      PRGETCHAR(c, n);
      if (nv::isTrue(table.BLANK)) {
        // On a comment line the character is "*" for any word number, even if the comment began
        // with ";".
        EXPECT_EQ(c, '*');
      } else {
        EXPECT_EQ(c, want.empty() ? ' ' : want[0]) << "PRGETCHAR word " << n;
        EXPECT_EQ(PARSESTATE.MISSING, want.empty() ? LTRUE : LFALSE);
      }
    }

    // ON/OFF and the search for a keyword anywhere on the line.
    {
      const int n = 1 + r.below(count + 1);
      PARSESTATE.MISSING = LFALSE;
      PARSESTATE.ILLEGAL = LFALSE;
      PARSESTATE.BLANK = LFALSE;
      shell.calls.clear();
      int result = -99;
      const int on = PRONOFF(result, n);
      bool wantOn = false;
      if (n > count) {
        // An absent word is an error here even on an empty line, where the keyword matcher alone
        // would report blank.
        EXPECT_EQ(flagString().substr(0, 2), "MI");
      } else {
        const KeyOutcome k = modelKeyword("ON OFF $", n, t);
        // The number 1 is not enough, because a special key returns it too. "O" counts as ON, the
        // first entry it fits.
        wantOn = !k.special && k.result == 1 && k.flags == "---";
        EXPECT_EQ(shell.calls, k.calls);
      }
      EXPECT_EQ(on, wantOn ? LTRUE : LFALSE) << "PRONOFF word " << n;

      int position = -1, index = -1, words = -1;
      const std::string& list = r.pick(kLists);
      PRFINDKEY(list.c_str(), position, index, words);
      int wantPos = 0, wantIndex = -1;
      // The leftmost matching word is wanted. The index is compared only if there is one.
      for (int w = 1; w <= count; ++w) {
        const KeyOutcome k = modelKeyword(list, w, t);
        if (!k.special && k.flags == "---") {
          wantPos = w;
          wantIndex = k.result;
          break;
        }
      }
      EXPECT_EQ(words, count);
      EXPECT_EQ(position, wantPos) << "PRFINDKEY in " << list;
      if (wantPos > 0) {
        EXPECT_EQ(index, wantIndex) << "PRFINDKEY in " << list;
      }
    }

    // Labels from the command line.
    {
      int found = 99;
      char got[LABELLEN];
      int packedLabel[4];
      PRGETLABEL(found, got, packedLabel);
      // The label is taken from the packed line, so blanks typed inside the brackets are gone: "[a
      // b]" is read as "[ab]".
      const std::string want = label(CMDLINE, CMDLEN);
      EXPECT_EQ(std::string(got, LABELLEN), want);
      EXPECT_EQ(found, std::memchr(CMDLINE, '[', CMDLEN) != nullptr ? LTRUE : LFALSE);
      char back[LABELLEN];
      PRUNPACKLABEL(back, packedLabel);
      EXPECT_EQ(std::memcmp(back, got, LABELLEN), 0);
    }

    // None of the readers changes the line or its word table.
    EXPECT_EQ(std::string(CMDLINE, CMDLEN), lineAfterTokenizing);
    EXPECT_EQ(std::memcmp(PARSESTATE.WORDSTART, table.WORDSTART, sizeof table.WORDSTART), 0);

    // Utilities on the raw line: blank-delimited words, trimming to codes,
    // four-character packing.
    {
      const auto bw = blankWords(text);
      // Runs from 0 to one past the last word, so both ends outside the range are tried.
      const int n = r.below(static_cast<int>(bw.size()) + 2);
      std::vector<char> src(text.begin(), text.end());
      // Holds as many characters as the text, enough for any word of it, and at least one so that
      // data() points to real storage.
      std::vector<char> word(std::max<size_t>(text.size(), 1), '#');
      int len = -1, found = 99;
      PRWORDN(static_cast<int>(src.size()), src.data(), len, word.data(), n, found);
      if (n >= 1 && n <= static_cast<int>(bw.size())) {
        EXPECT_EQ(found, LTRUE);
        EXPECT_EQ(std::string(word.data(), static_cast<size_t>(std::max(len, 0))), bw[static_cast<size_t>(n - 1)]);
      } else {
        EXPECT_EQ(found, LFALSE);
        EXPECT_EQ(len, 0);
      }

      const int nText = r.below(CMDLEN + 1);
      // Four times in five there is room for the whole text; otherwise the capacity may be too
      // small, down to 0.
      const int capacity = r.chance(80) ? nText + r.below(5) : r.below(nText + 1);
      std::vector<char> exact(raw.begin(), raw.begin() + nText);
      // Three spare places behind the capacity, filled with -7, reveal a write past the end.
      std::vector<EInt> codes(static_cast<size_t>(capacity) + 3, -7);
      int cap = capacity;
      shell.boxes.clear();
      CONVERTASTRINGTOISTRING(exact.data(), codes.data(), cap, nText);
      const int m = std::min(capacity, nText);
      int wantLen = m;
      for (int p = 0; p < m; ++p) {
        if (raw[static_cast<size_t>(p)] != ' ') continue;
        // The text ends at the first blank followed by ten more, or by blanks up to the limit, and
        // that one blank is kept. "AB CD" padded to 80 gives 6: the blank at position 3 is
        // followed by C, the one at position 6 ends the text.
        const int last = std::min(m, p + 11);
        bool end = true;
        for (int q = p + 1; q < last; ++q) end = end && raw[static_cast<size_t>(q)] == ' ';
        if (end) {
          wantLen = p + 1;
          break;
        }
      }
      EXPECT_EQ(cap, wantLen) << "capacity " << capacity << " n " << nText;
      for (int i = 0; i < wantLen && i < static_cast<int>(codes.size()); ++i)
        EXPECT_EQ(codes[static_cast<size_t>(i)], static_cast<unsigned char>(raw[static_cast<size_t>(i)]));
      for (size_t i = static_cast<size_t>(std::max(wantLen, 0)); i < codes.size(); ++i)
        EXPECT_EQ(codes[i], -7) << "written past the produced codes at " << i;
      // A text longer than the capacity is cut and reported in one message box; an exact fit is
      // not reported.
      EXPECT_EQ(shell.boxes.size(), capacity < nText ? 1u : 0u);

      char four[4];
      // All byte values, zero and those above 127 included, must survive the way into an integer
      // and back.
      for (char& c : four) c = static_cast<char>(r.below(256));
      char back[4];
      PRITOC4(back, PRC4TOI(four));
      EXPECT_EQ(std::memcmp(back, four, 4), 0);
    }

    // Prompts on a typed line (now and then: they write to the console).
    if (line % 50 == 0) {
      // A STOP word on this line asked the shell to end; a shell that is
      // ending hands out no typed lines, so start these from a live one.
      shell.exitRequested = false;
      shell.stopsTyped = 0;
      shell.input.clear();
      console_shell::typeLine(text);
      const bool yes = raw.find_first_not_of(' ') != std::string::npos && count > 0 &&
                       (t.words[0][0] == 'Y' || t.words[0][0] == 'y');
      EXPECT_EQ(PRISYES(), yes ? LTRUE : LFALSE) << "PRISYES";

      console_shell::typeLine(text);
      // A line without words is passed over, so the character then comes from this second line and
      // no input is left.
      console_shell::typeLine("x");
      char c = '?';
      PRREADCHAR(c);
      EXPECT_EQ(c, count > 0 ? t.words[0][0] : 'x') << "PRREADCHAR";
      EXPECT_EQ(shell.input.size(), count > 0 ? 1u : 0u);

      shell.input.clear();
      console_shell::typeLine(text);
      // Ends the question if the random line is no answer. What remains in the input shows whether
      // the first line was enough.
      console_shell::typeLine("n");
      const char first = count > 0 ? t.words[0][0] : ' ';
      const bool wantYes = first == 'Y' || first == 'y';
      EXPECT_EQ(PRYESNO(), wantYes ? LTRUE : LFALSE) << "PRYESNO";
      // The word STOP alone leaves the question: the answer is no.
      std::string only = count == 1 ? t.words[0] : std::string();
      for (char& ch : only) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      const bool answered = wantYes || first == 'N' || first == 'n' || only == "STOP";
      EXPECT_EQ(shell.input.size(), answered ? 1u : 0u);
      shell.input.clear();
    }

    // Reached only if no ASSERT has failed on this line, since a failed ASSERT ends the whole test
    // at once.
    if (::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count() != before) ++failures;
  }
  EXPECT_EQ(failures, 0) << "stopped after 20 failing lines";
}

}  // namespace
