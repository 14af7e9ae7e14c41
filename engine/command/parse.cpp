// Tokenizer, keyword matcher, word readers and character utilities.
#include "engine/command/parse.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/command/bridge.h"
#include "engine/command/decimals.h"
#include "engine/command/modelstate.h"
#include "engine/command/start.h"

namespace nuvek {

// Splits the command line into words and matches or converts them. PRTOKEN packs the words of
// CMDLINE together in place and records in WORDSTART where each begins, plus one mark for the end
// of the last; the keyword matchers and word readers depend on these marks, so it has to run after
// each new line. Outcomes travel in the BLANK, MISSING and ILLEGAL flags of PARSESTATE. The
// remaining functions work on plain character buffers that are given by length.
NV_CONSTINIT ParseState PARSESTATE;
// The command line and the text buffer start blank.
static_assert(CMDLEN == 80 && STRBUFLEN == 256, "the blank lists below match the buffers");
NV_CONSTINIT char CMDLINE[CMDLEN] = {NV_BLANK80};
NV_CONSTINIT char STRBUF[STRBUFLEN] = {NV_BLANK256};

namespace {

// The comma depends on the USA setting: "1,5" is two words with it and one word without.
bool isSeparator(char c, bool usa) {
  return c == ' ' || c == '=' || c == ')' || c == '(' || (usa && c == ',');
}

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Length of word n, 0 when it is absent.
int wordLength(int n) {
  if (n < 1 || n > MAXWORDS) return 0;
  const int start = PARSESTATE.WORDSTART[n];
  // Packed words touch, so the start of the next word is the end of this one. "LAYE 2" is packed
  // as "LAYE2" with marks 1, 5 and 6, which gives lengths 4 and 1.
  const int next = PARSESTATE.WORDSTART[n + 1];
  if (start == 0 || next == 0) return 0;
  return std::max(0, next - start);
}

// The special first words: STOP and function keys typed as commands. They
// are recognised on the first five characters of the packed line.
bool specialFirstWord() {
  char c[6];
  for (int i = 1; i <= 5; ++i) c[i] = upper(pr::commandChar(i));
  if (c[1] == 'S' && c[2] == 'T' && c[3] == 'O' && c[4] == 'P') {
    GUSTOP();
    return true;
  }
  if (c[1] != 'F') return false;
  // A word such as FILE has no digit here, takes the default and goes on to the normal keyword
  // match.
  switch (c[2]) {
    case '1':
      if (c[3] == '0' || c[3] == '1') {
        // F10 and F11 have no key operation.
      } else if (c[3] == '2') {
        if (c[4] == '+' && c[5] == 'S') GUKEYF12S();
        else GUKEYF12();
      } else {
        GUKEYF1();
      }
      return true;
    case '2': GUKEYF2(); return true;
    case '3': GUKEYF3(); return true;
    case '5': GUKEYF5(); return true;
    case '8': GUKEYF8(); return true;
    case '6':
      if (c[3] == '+' && c[4] == 'S') GUKEYF6S();
      else GUKEYF6();
      return true;
    case '7':
      if (c[3] == '+' && c[4] == 'S') GUKEYF7S();
      else GUKEYF7();
      return true;
    default: return false;
  }
}

// Missing word n: blank line or comment gives the blank flag, else the
// missing and illegal flags. The result is 1.
void missingWord(int n, int& result) {
  result = 1;
  const int start = (n >= 1 && n <= MAXWORDS) ? PARSESTATE.WORDSTART[n] : 0;
  const bool comment = start >= 1 && start <= CMDLEN && pr::commandChar(start) == '*';
  // Even a single word leaves its end mark in WORDSTART[2], so zero there means a line without
  // words.
  if (PARSESTATE.WORDSTART[2] == 0 || comment) {
    PARSESTATE.BLANK = LTRUE;
    PARSESTATE.MISSING = LFALSE;
    PARSESTATE.ILLEGAL = LFALSE;
  } else {
    PARSESTATE.BLANK = LFALSE;
    PARSESTATE.MISSING = LTRUE;
    PARSESTATE.ILLEGAL = LTRUE;
  }
}

// Copies word n (at most cap characters) into out; returns its length.
int copyWord(int n, char* out, int cap) {
  const int len = std::min(wordLength(n), cap);
  if (len > 0) std::memcpy(out, &pr::commandChar(PARSESTATE.WORDSTART[n]), len);
  return len;
}

// Common start of the number readers: 0 when the read is to be skipped.
int numberWord(int n, char* out) {
  // The illegal flag sticks: once one read has failed, later number reads return 0 without looking
  // at their word. A caller can therefore read a whole series and test the flags once at the end.
  if (nv::isTrue(PARSESTATE.ILLEGAL)) {
    PARSESTATE.ILLEGAL = LTRUE;
    return 0;
  }
  const int len = copyWord(n, out, CMDLEN);
  if (len <= 0) {
    PARSESTATE.MISSING = LTRUE;
    PARSESTATE.ILLEGAL = LTRUE;
    return 0;
  }
  PARSESTATE.MISSING = LFALSE;
  return len;
}

}  // namespace

// The blank flag is not cleared here; PRTOKEN and the keyword matcher set it anew.
void pr::clearFlags() {
  PARSESTATE.MISSING = LFALSE;
  PARSESTATE.ILLEGAL = LFALSE;
}

// Tests the mark after word n, not its own: a line without words still has WORDSTART[1] set as its
// end.
bool pr::wordExists(int n) { return n >= 1 && n <= MAXWORDS && PARSESTATE.WORDSTART[n + 1] != 0; }

void PRTOKEN() {
  PARSESTATE.ILLEGAL = LFALSE;
  PARSESTATE.BLANK = LFALSE;
  PARSESTATE.STRLEN = 0;
  // Marks left from a longer line would otherwise make words exist that this line does not have.
  std::fill(std::begin(PARSESTATE.WORDSTART), std::end(PARSESTATE.WORDSTART), 0);
  const bool usa = nv::isTrue(MNUSAFLAG());
  int a = 1;  // next free position of the packed line
  int w = 0;  // words found
  int k = 1;
  while (k <= CMDLEN) {
    const char c = pr::commandChar(k);
    if (isSeparator(c, usa)) {
      ++k;
      continue;
    }
    // Tested only where a word would begin, so the mark in "A*B" is part of the word. The rest of
    // the line is dropped.
    if (c == '*' || c == ';') {
      if (w == 0) PARSESTATE.BLANK = LTRUE;
      PARSESTATE.WORDSTART[w + 1] = a;
      return;
    }
    if (w == MAXWORDS) break;  // cannot happen on 80 characters; kept as a bound
    ++w;
    PARSESTATE.WORDSTART[w] = a;
    while (k <= CMDLEN && !isSeparator(pr::commandChar(k), usa)) {
      // Packing in place works because a never runs ahead of k. For "LAYE  2, 3" with the comma as
      // separator the result is "LAYE23" with marks 1, 5, 6 and 7. Characters past the last mark
      // are leftovers of the typed line, so readers must stop at the marks.
      pr::commandChar(a) = pr::commandChar(k);
      ++a;
      ++k;
    }
    ++k;  // skip the separator
  }
  PARSESTATE.WORDSTART[w + 1] = a;
}

// Finds the first entry of the list that agrees with word n over the shorter of the two lengths.
// Order matters: with "LAYE LEAK $", L gives 1, LE gives 2 and LAYER gives 1. Entries have to be
// in capitals, since only the typed character is converted.
void PRKEYWORD(const char* list, int n, int& result) {
  if (!pr::wordExists(n)) {
    missingWord(n, result);
    return;
  }
  PARSESTATE.BLANK = LFALSE;
  const int wstart = PARSESTATE.WORDSTART[n];
  const int wlen = wordLength(n);
  bool specialTested = false;
  int index = 0;
  const char* e = list;
  while (*e != '\0' && *e != '$') {
    const char* entry = e;
    int elen = 0;
    while (entry[elen] != '\0' && entry[elen] != ' ' && entry[elen] != '$') ++elen;
    ++index;
    e = entry + elen;
    while (*e == ' ') ++e;
    if (elen == 0) continue;
    // Without this, the entry "X" would match any longer word that begins with X.
    if (elen == 1 && wlen > 1) continue;  // one-letter entries match one-letter words only
    if (!specialTested) {
      specialTested = true;
      // Tested once, before the first comparison, so a list entry cannot take STOP or a function
      // key for itself. It looks at the start of the line even when n is not 1.
      if (specialFirstWord()) {
        result = 1;
        // The blank flag tells the menu that the line is already dealt with; result 1 is not a
        // match.
        PARSESTATE.BLANK = LTRUE;
        return;
      }
    }
    int i = 0;
    bool match = false;
    for (;; ++i) {
      if (i == wlen) { match = true; break; }         // the word abbreviates the entry
      if (i == elen) { match = i > 0; break; }        // the entry ends: further characters ignored
      const char wc = pr::commandChar(wstart + i);
      if (wc != entry[i] && upper(wc) != entry[i]) break;
    }
    if (match) {
      result = index;
      PARSESTATE.MISSING = LFALSE;
      PARSESTATE.ILLEGAL = LFALSE;
      return;
    }
  }
  // 2 is also a valid position, so callers must test the illegal flag before they use the result.
  result = 2;
  PARSESTATE.MISSING = LFALSE;
  PARSESTATE.ILLEGAL = LTRUE;
}

// Unlike PRKEYWORD this needs the whole word, in any case: neither abbreviations nor extra letters
// match. In "ALPHA BETA $", beta skips ALPHA because 4 differs from 5, moves on by 5 + 1
// characters and matches slot 2.
void PRKEYLOOKUP(int maxlen, int dictlen, const char* dict, int n, int& result) {
  if (!pr::wordExists(n)) {
    missingWord(n, result);
    return;
  }
  const int wstart = PARSESTATE.WORDSTART[n];
  const int wlen = wordLength(n);
  int passed = 0;
  int slot = 0;
  while (passed < dictlen) {
    // Keeps the scan for the entry's end inside the dictionary and within maxlen characters.
    const int width = std::min(maxlen, dictlen - passed);
    if (width <= 0) break;
    const char* s = dict + passed;
    if (s[0] == '$') break;
    int elen = 0;
    while (elen < width && s[elen] != ' ') ++elen;
    ++slot;
    if (elen != wlen) {
      // Exactly one blank is skipped, so a second blank in a row counts as an empty slot and
      // shifts the numbers after it.
      passed += elen + 1;  // the entry and one blank
      continue;
    }
    bool equal = true;
    for (int i = 0; i < wlen; ++i) {
      if (upper(pr::commandChar(wstart + i)) != upper(s[i])) { equal = false; break; }
    }
    if (equal) {
      result = slot;
      PARSESTATE.MISSING = LFALSE;
      PARSESTATE.ILLEGAL = LFALSE;
      return;
    }
    passed += elen + 1;
  }
  result = 2;
  PARSESTATE.ILLEGAL = LTRUE;
  PARSESTATE.MISSING = LFALSE;
}

int PRGETINT(int n) {
  char w[CMDLEN];
  const int len = numberWord(n, w);
  if (len == 0) return 0;
  // A fixed-width integer field: optional sign, then decimal digits only.
  int p = 0;
  bool negative = false;
  if (w[p] == '+' || w[p] == '-') negative = w[p++] == '-';
  // A sign alone is not a number.
  if (p == len) {
    PARSESTATE.ILLEGAL = LTRUE;
    return 0;
  }
  long long v = 0;
  for (; p < len; ++p) {
    if (w[p] < '0' || w[p] > '9') {
      PARSESTATE.ILLEGAL = LTRUE;
      return 0;
    }
    v = v * 10 + (w[p] - '0');
    // Stops long digit strings before v can overflow, yet lets 2147483648 through, because
    // -2147483648 is a valid int. Without the minus sign that value is refused by the range test
    // after the loop.
    if (v > static_cast<long long>(std::numeric_limits<int>::max()) + 1) {
      PARSESTATE.ILLEGAL = LTRUE;
      return 0;
    }
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) {
    PARSESTATE.ILLEGAL = LTRUE;
    return 0;
  }
  return static_cast<int>(v);
}

double PRGETDBLE(int n) {
  char w[CMDLEN];
  const int len = numberWord(n, w);
  if (len == 0) return 0.0;
  double v = 0.0;
  if (!nv::isTrue(GUPARSENUM(w, len, v))) {
    PARSESTATE.ILLEGAL = LTRUE;
    return 0.0;
  }
  cmd::noteDecimal(v);
  return v;
}

float PRGETREAL(int n) {
  // Remembers an earlier failure, since PRGETDBLE returns 0 for a skipped read as well as for a
  // typed zero.
  const bool before = nv::isTrue(PARSESTATE.ILLEGAL);
  const double v = PRGETDBLE(n);
  if (before || nv::isTrue(PARSESTATE.ILLEGAL)) return 0.0f;
  const float f = static_cast<float>(v);
  // 1e39, for example, is a valid double but becomes infinite as a float.
  if (std::isinf(f)) {
    PARSESTATE.ILLEGAL = LTRUE;  // beyond single precision
    return 0.0f;
  }
  return f;
}

void PRGETSTR(int n) {
  PRBLANKFILL(STRBUFLEN, STRBUF);
  if (n < 1) {
    PARSESTATE.STRLEN = 0;
    return;
  }
  const int len = std::clamp(wordLength(n), 0, STRBUFLEN);
  PARSESTATE.STRLEN = len;
  if (len == 0) {
    // Only the missing flag is set here, whereas the number readers set the illegal flag too.
    PARSESTATE.MISSING = LTRUE;
    return;
  }
  std::memcpy(STRBUF, &pr::commandChar(PARSESTATE.WORDSTART[n]), len);
}

void PRSETSTR(const EInt* codes, int n) {
  PRBLANKFILL(STRBUFLEN, STRBUF);
  const int len = std::clamp(n, 0, STRBUFLEN);
  PARSESTATE.STRLEN = len;
  if (len > 0) PRCODESTOTEXT(codes, STRBUF, len);
}

// On entry capacity is the room in codes, on return the number of codes written. The text ends at
// the first blank that is followed by ten more or by blanks up to n, and that one blank is kept:
// "AB" padded to 8 characters gives 3 codes.
void CONVERTASTRINGTOISTRING(const char* text, EInt* codes, int& capacity, int n) {
  if (capacity < n) {
    char box[1000];
    std::memset(box, ' ', sizeof box);
    static const char msg[] = "+++ ISTRING < ASTRING IN CONVERTASTRINGTOISTRING +++";
    std::memcpy(box, msg, sizeof msg - 1);
    GUERRORBOX(box);
    // The text is cut to the room available after the message, so the conversion still takes
    // place.
    n = capacity;
  }
  int len = n;
  for (int p = 0; p < n; ++p) {
    if (text[p] != ' ') continue;
    // A blank followed by ten blanks, or by nothing but blanks up to n.
    const int last = std::min(n, p + 11);
    bool end = true;
    for (int q = p + 1; q < last; ++q) {
      if (text[q] != ' ') { end = false; break; }
    }
    if (end) {
      len = p + 1;
      break;
    }
  }
  PRTEXTTOCODES(text, codes, len);
  capacity = len;
}

void PRCODESTOTEXT(const EInt* codes, char* text, int n) {
  for (int i = 0; i < n; ++i) text[i] = static_cast<char>(codes[i] & 0xFF);
}

void PRTEXTTOCODES(const char* text, EInt* codes, int n) {
  // The unsigned step keeps characters above 127 as codes 128 to 255 instead of negative numbers.
  for (int i = 0; i < n; ++i) codes[i] = static_cast<unsigned char>(text[i]);
}

int PRISLETTER(char c) { return LOGICAL((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')); }

// strchr also finds the terminating zero of its list, so '\0' has to be excluded first.
int PRISNUMCH(char c) { return LOGICAL(c != '\0' && std::strchr("-+.0123456789", c) != nullptr); }

// Reports the first fault in a fixed order, with the length tested before key[0] is read. A blank
// has its own result although it is a separator too.
pr::KeyFault pr::keyFault(const char* key, int length) {
  if (length <= 0) return KeyFault::Empty;
  if (nv::isTrue(PRISNUMCH(key[0]))) return KeyFault::Numeric;
  if (std::memchr(key, ' ', static_cast<std::size_t>(length)) != nullptr) return KeyFault::Blank;
  // A word starting with a comment's mark would read as a comment.
  if (key[0] == '*' || key[0] == ';') return KeyFault::Separator;
  for (int i = 0; i < length; ++i)
    if (isSeparator(key[i], true)) return KeyFault::Separator;
  return KeyFault::None;
}

void PRTOUPPER(char& out, char in) { out = upper(in); }

void PRTOLOWER(char& out, char in) { out = (in >= 'A' && in <= 'Z') ? static_cast<char>(in - 'A' + 'a') : in; }

// Gives the length without trailing blanks, 0 for an all-blank text. Only blanks are trimmed, not
// tabs or zeros.
int PRLENTRIM(int n, const char* text) {
  for (int i = n; i >= 1; --i) {
    if (text[i - 1] != ' ') return i;
  }
  return 0;
}

int PRLENTRIM2(int n, const char* text) { return PRLENTRIM(n, text); }

// A leading blank gives 0, and a text without blanks gives n.
int PRFIRSTWORDLEN(const char* text, int n) {
  for (int i = 0; i < n; ++i) {
    if (text[i] == ' ') return i;
  }
  return std::max(n, 0);
}

// Words count from 1 and are split at blanks only, not at the tokenizer's other separators. The
// copy gets no terminating zero, and word is left alone when there is no word n.
void PRWORDN(int textlen, const char* text, int& outlen, char* word, int n, int& found) {
  int count = 0;
  int p = 0;
  while (p < textlen) {
    while (p < textlen && text[p] == ' ') ++p;
    if (p >= textlen) break;
    const int start = p;
    while (p < textlen && text[p] != ' ') ++p;
    if (++count == n) {
      outlen = p - start;
      std::memcpy(word, text + start, outlen);
      found = LTRUE;
      return;
    }
  }
  outlen = 0;
  found = LFALSE;
}

void PRBLANKFILL(int n, char* text) {
  // A negative n would turn into a huge size for memset.
  if (n > 0) std::memset(text, ' ', n);
}

// The first character goes into the lowest byte whatever the machine's byte order: "ABCD" gives
// 0x44434241. PRITOC4 is the exact inverse.
int PRC4TOI(const char* four) {
  std::uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(four[k]);
  return static_cast<int>(v);
}

void PRITOC4(char* four, int value) {
  // Shifting an unsigned value keeps the sign bit from filling the upper bytes.
  std::uint32_t v = static_cast<std::uint32_t>(value);
  for (int k = 0; k < 4; ++k) {
    four[k] = static_cast<char>(v & 0xFF);
    v >>= 8;
  }
}

}  // namespace nuvek
