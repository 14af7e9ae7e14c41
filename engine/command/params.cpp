// Parameter readers, prompts, confirmations and element labels.
#include <cmath>
#include <cstring>

#include "engine/command/bridge.h"
#include "engine/command/common.h"
#include "engine/command/lineio.h"
#include "engine/command/menu.h"
#include "engine/command/parse.h"

namespace nuvek {

// Turns the words of the tokenized command line into typed values, coordinates, choices and
// labels. The readers take a word number, call the readers of the tokenizer and leave the outcome
// in the flags of PARSESTATE, which the caller tests. A missing word keeps the old target in
// PRGETI, PRGETR and PRGETD, while an unreadable one stores 0 with the illegal flag set. The
// PRREAD functions and the yes/no questions read a new line first, which replaces the words of the
// current one.
void PRGETI(int& target, int n) {
  const int v = PRGETINT(n);
  if (!nv::isTrue(PARSESTATE.MISSING)) target = v;
}

void PRGETR(float& target, int n) {
  const float v = PRGETREAL(n);
  if (!nv::isTrue(PARSESTATE.MISSING)) target = v;
}

void PRGETD(double& target, int n) {
  const double v = PRGETDBLE(n);
  if (!nv::isTrue(PARSESTATE.MISSING)) target = v;
}

namespace {

// A coordinate just read: one beyond the largest coordinate is refused as an
// unreadable word is.
template <typename Real>
Real coordinate(Real v) {
  // A NaN fails this comparison too and is refused like a value that is too large.
  if (std::fabs(static_cast<double>(v)) <= pr::MAXCOORD) return v;
  PARSESTATE.ILLEGAL = LTRUE;
  return Real(0);
}

}  // namespace

void PRGETR2(float* target, int n) {
  const float a = coordinate(PRGETREAL(n));
  const float b = coordinate(PRGETREAL(n + 1));
  // One test covers both words: if the first is missing, the illegal flag it sets makes the second
  // read return early, with the missing flag still up. So the target gets both values or neither.
  if (!nv::isTrue(PARSESTATE.MISSING)) {
    target[0] = a;
    target[1] = b;
  }
}

void PRGETD2(double* target, int n) {
  const double a = coordinate(PRGETDBLE(n));
  const double b = coordinate(PRGETDBLE(n + 1));
  if (!nv::isTrue(PARSESTATE.MISSING)) {
    target[0] = a;
    target[1] = b;
  }
}

void PRGETXYR(std::complex<float>& point, int n) {
  float xy[2] = {0.0f, 0.0f};
  // The point is zeroed first and xy starts at zero, so a missing coordinate gives (0, 0) and not
  // the caller's old point.
  point = {0.0f, 0.0f};
  PRGETR2(xy, n);
  point = {xy[0], xy[1]};
}

void PRGETXYD(std::complex<double>& point, int n) {
  double xy[2] = {0.0, 0.0};
  point = {0.0, 0.0};
  PRGETD2(xy, n);
  point = {xy[0], xy[1]};
}

// Yields the first character of word n, '*' when the line is flagged blank and ' ' when the word
// is missing. The illegal flag is not touched.
void PRGETCHAR(char& out, int n) {
  if (nv::isTrue(PARSESTATE.BLANK)) {
    out = '*';
    return;
  }
  if (pr::wordExists(n)) {
    out = pr::commandChar(PARSESTATE.WORDSTART[n]);
    PARSESTATE.MISSING = LFALSE;
  } else {
    out = ' ';
    PARSESTATE.MISSING = LTRUE;
  }
}

int PRONOFF(int& result, int n) {
  if (!pr::wordExists(n)) {
    PARSESTATE.MISSING = LTRUE;
    PARSESTATE.ILLEGAL = LTRUE;
    return LFALSE;
  }
  PRKEYWORD("ON OFF $", n, result);
  // A function key or STOP in word 1 also gives result 1, but with the blank flag, so the number
  // alone does not prove ON. An unknown word gives 2 as OFF does; only the illegal flag tells them
  // apart.
  return LOGICAL(result == 1 && !nv::isTrue(PARSESTATE.ILLEGAL) && !nv::isTrue(PARSESTATE.BLANK));
}

// Word n + 1 exists when the mark after it is set: "A B" has marks 1, 2 and 3, so the count stops
// at 2.
int PRNWORDS() {
  int n = 0;
  while (n < MAXWORDS && PARSESTATE.WORDSTART[n + 2] != 0) ++n;
  return n;
}

// Finds the first word that matches an entry of the list. When none does, position is 0, index
// keeps the caller's value and the flags are those of the last word tried.
void PRFINDKEY(const char* list, int& position, int& index, int& count) {
  position = 0;
  count = PRNWORDS();
  if (count == 0) return;
  for (int w = 1; w <= count; ++w) {
    int result = 0;
    PRKEYWORD(list, w, result);
    if (!nv::isTrue(PARSESTATE.MISSING) && !nv::isTrue(PARSESTATE.ILLEGAL) && !nv::isTrue(PARSESTATE.BLANK)) {
      position = w;
      index = result;
      return;
    }
  }
}

// The position advances even when the read fails, so a series of reads stays in step with the
// words.
float PRNEXTR(int& p) { return PRGETREAL(p++); }

double PRNEXTD(int& p) { return PRGETDBLE(p++); }

void PRNEXTXYR(std::complex<float>& point, int& p) {
  const float x = coordinate(PRGETREAL(p));
  const float y = coordinate(PRGETREAL(p + 1));
  point = nv::isTrue(PARSESTATE.MISSING) ? std::complex<float>(0.0f, 0.0f) : std::complex<float>(x, y);
  p += 2;
}

void PRNEXTXYD(std::complex<double>& point, int& p) {
  const double x = coordinate(PRGETDBLE(p));
  const double y = coordinate(PRGETDBLE(p + 1));
  point = nv::isTrue(PARSESTATE.MISSING) ? std::complex<double>(0.0, 0.0) : std::complex<double>(x, y);
  p += 2;
}

namespace {
using menu::readLine;
}  // namespace

void PRREADXY(std::complex<float>& point, int& counter) {
  readLine();
  const float x = coordinate(PRGETREAL(1));
  const float y = coordinate(PRGETREAL(2));
  point = nv::isTrue(PARSESTATE.MISSING) ? std::complex<float>(0.0f, 0.0f) : std::complex<float>(x, y);
  counter += 2;
}

float PRREADR(int& counter) {
  readLine();
  ++counter;
  return PRGETREAL(1);
}

void PRREADCHAR(char& out) {
  for (;;) {
    readLine();
    if (pr::wordExists(1)) {
      out = pr::commandChar(PARSESTATE.WORDSTART[1]);
      return;
    }
    io::messageSet(1, "+++ILLEGAL OR MISSING PARAMETERS+++");
    IOLINE(STREAM_ERROR, 1);
  }
}

int PRISYES() {
  IOLINE(STREAM_INPUT, 1);
  // An empty line is a no and is not tokenized, so the word marks still describe the line before.
  if (PRLENTRIM(CMDLEN, CMDLINE) == 0) return LFALSE;
  PRTOKEN();
  if (!pr::wordExists(1)) return LFALSE;
  const char c = pr::commandChar(PARSESTATE.WORDSTART[1]);
  return LOGICAL(c == 'Y' || c == 'y');
}

bool pr::leaving() {
  if (nv::isTrue(GUEXITING())) return true;
  if (!pr::wordExists(1) || pr::wordExists(2)) return false;
  const int start = PARSESTATE.WORDSTART[1];
  // The mark of word 2 is the end of word 1: for "stop" the marks are 1 and 5, a length of 4. A
  // longer word such as STOPS is not accepted here.
  if (PARSESTATE.WORDSTART[2] - start != 4) return false;
  char word[4];
  for (int i = 0; i < 4; ++i) PRTOUPPER(word[i], pr::commandChar(start + i));
  if (std::memcmp(word, "STOP", 4) != 0) return false;
  GUSTOP();
  return true;
}

int PRYESNO() {
  for (;;) {
    PARSESTATE.MISSING = LFALSE;
    PARSESTATE.ILLEGAL = LFALSE;
    io::messageSet(1, "ARE YOU SURE? PLEASE ANSWER YES OR NO");
    IOLINE(STREAM_MESSAGES, 1);
    readLine();
    char c = ' ';
    // Only the first letter counts; a comment line gives '*' and an empty one '*' or ' ', which
    // ask again unless the program is leaving.
    PRGETCHAR(c, 1);
    if (c == 'Y' || c == 'y') {
      io::messageSet(1, "ACTION TAKEN");
      IOLINE(STREAM_MESSAGES, 1);
      return LTRUE;
    }
    // A program that is closing, or the word STOP, leaves the question: the
    // answer is no. The line read was an answer, whatever it held (an empty
    // line from a closing console): the command that asked does not report
    // it as its own missing parameters.
    if (c == 'N' || c == 'n' || pr::leaving()) {
      pr::clearFlags();
      io::messageSet(1, "NO ACTION TAKEN");
      IOLINE(STREAM_MESSAGES, 1);
      return LFALSE;
    }
  }
}

namespace {

// The label rule over n characters of a text.
void scanLabel(const char* text, int n, int& found, char* label, int* packed) {
  std::memset(label, ' ', LABELLEN);
  found = LFALSE;
  // The scan goes on after a label is found, so the last '[' of the text decides.
  for (int p = 0; p < n; ++p) {
    if (text[p] != '[') continue;
    found = LTRUE;
    std::memset(label, ' ', LABELLEN);
    label[0] = '[';
    int copied = 0;
    for (int q = p + 1; q < n && copied < LABELLEN - 2; ++q) {
      const char c = text[q];
      if (c == ']') break;
      label[1 + copied] = (c == '_') ? ' ' : c;
      ++copied;
      // The closing bracket is written after each character and overwritten by the next, so a
      // label cut at the length limit still ends in ']'. "[A_1]" becomes "[A 1]".
      label[1 + copied] = ']';
    }
  }
  for (int k = 0; k < 4; ++k) packed[k] = PRC4TOI(label + 4 * k);
}

}  // namespace

void PRGETLABEL(int& found, char* label, int* packed) { scanLabel(CMDLINE, CMDLEN, found, label, packed); }

// The text must hold at least LABELLEN characters, as no terminating zero is looked for.
void PRSTRLABEL(const char* text, int& found, char* label, int* packed) {
  scanLabel(text, LABELLEN, found, label, packed);
}

// Entries count from 1 and take four integers each: entry 3 starts at table[8].
void PRLABELSTR(int entry, char* label, const int* table) { PRUNPACKLABEL(label, table + 4 * (entry - 1)); }

void PRUNPACKLABEL(char* label, const int* packed) {
  for (int k = 0; k < 4; ++k) PRITOC4(label + 4 * k, packed[k]);
}

}  // namespace nuvek
