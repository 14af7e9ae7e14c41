// The command-line parser: tokenizer, keyword matcher, word readers and the
// small character utilities used throughout the engine.
//
// After a line has been read into CMDLINE, PRTOKEN packs its words at the
// front of the line; from then on a word is known by its number N (1-based)
// through the word-start table of PARSESTATE. Every reader reports through the
// missing, illegal and blank flags of PARSESTATE (engine logicals -1 / 0), so
// a caller reads several parameters in a row and tests the flags once.
#pragma once

#include <complex>

#include "engine/command/common.h"

namespace nuvek {

constexpr int CMDLEN = 80;      // characters of a command line
constexpr int MAXWORDS = 40;    // entries of the word-start table
constexpr int STRBUFLEN = 256;  // characters of STRBUF
constexpr int NUMFIELD = 23;    // width of the integer field

struct ParseState {
  // WORDSTART[w] (w = 1..40) is the position (1..80) in CMDLINE of word w's
  // first character; WORDSTART[n+1] is the position just behind the last of n
  // words; all others are 0. Entry 41 holds the end marker of a 40th word,
  // entry 0 is never used.
  int WORDSTART[MAXWORDS + 2] = {};
  int MISSING = 0;  // a requested word or parameter is absent
  int ILLEGAL = 0;  // no match, no number, or absent (with MISSING)
  int BLANK = 0;    // no command on the line (empty, comment, function key, STOP)
  int STRLEN = 0;   // characters in STRBUF (0..256)
};

extern ParseState PARSESTATE;
extern char CMDLINE[CMDLEN];     // the line last read, positions 1..80 at [0..79]
extern char STRBUF[STRBUFLEN];   // names, titles, words taken as text

// Character of CMDLINE at position pos (1..80).
namespace pr {
inline char& commandChar(int pos) { return CMDLINE[pos - 1]; }
// True when word n exists on the tokenized line.
bool wordExists(int n);
}  // namespace pr

// Tokenizer and matcher
void PRTOKEN();
void PRKEYWORD(const char* list, int n, int& result);
void PRKEYLOOKUP(int maxlen, int dictlen, const char* dict, int n, int& result);

// Clears the missing and illegal flags before a new match or read.
namespace pr {
void clearFlags();
}  // namespace pr

// Word readers
int PRGETINT(int n);
float PRGETREAL(int n);
double PRGETDBLE(int n);
void PRGETSTR(int n);
void PRSETSTR(const EInt* codes, int n);

// Character utilities and conversions
void CONVERTASTRINGTOISTRING(const char* text, EInt* codes, int& capacity, int n);
void PRCODESTOTEXT(const EInt* codes, char* text, int n);
void PRTEXTTOCODES(const char* text, EInt* codes, int n);
int PRISLETTER(char c);
int PRISNUMCH(char c);
void PRTOUPPER(char& out, char in);
void PRTOLOWER(char& out, char in);
int PRLENTRIM(int n, const char* text);
int PRLENTRIM2(int n, const char* text);
int PRFIRSTWORDLEN(const char* text, int n);
void PRWORDN(int textlen, const char* text, int& outlen, char* word, int n, int& found);
void PRBLANKFILL(int n, char* text);
int PRC4TOI(const char* four);
void PRITOC4(char* four, int value);

namespace pr {
// The largest magnitude of a coordinate that the point readers take, in
// length units. Far beyond any map (the Earth's circumference is 4e7 m),
// it keeps sums, differences and the squares of distances of coordinates
// inside single precision and below 1e25, which the engine's point caches
// and searches use as "no point" and "larger than any distance".
constexpr double MAXCOORD = 1.0e12;
}  // namespace pr

// Parameter readers (optional parameters keep their old value when absent).
// The pair and point readers read coordinates: a number beyond MAXCOORD
// counts as an unreadable word (the illegal flag, the value 0).
void PRGETI(int& target, int n);
void PRGETR(float& target, int n);
void PRGETD(double& target, int n);
void PRGETR2(float* target, int n);   // target[0], target[1]
void PRGETD2(double* target, int n);  // target[0], target[1]
void PRGETXYR(std::complex<float>& point, int n);
void PRGETXYD(std::complex<double>& point, int n);
void PRGETCHAR(char& out, int n);
int PRONOFF(int& result, int n);
int PRNWORDS();
void PRFINDKEY(const char* list, int& position, int& index, int& count);

// Readers that walk along the line; the position counter always advances.
float PRNEXTR(int& p);
double PRNEXTD(int& p);
void PRNEXTXYR(std::complex<float>& point, int& p);
void PRNEXTXYD(std::complex<double>& point, int& p);

// Readers that read a new line first.
void PRREADXY(std::complex<float>& point, int& counter);
float PRREADR(int& counter);
void PRREADCHAR(char& out);
int PRISYES();
int PRYESNO();

namespace pr {
// The rule of a key (a polygon's, a geometry string's) as the input reads
// one: the key is one word of a command line, given back whole by the
// tokenizer (no separator in it, in either setting of the decimal comma,
// and not a comment's start), and its first character does not start a
// number. What breaks it, None when the key keeps it.
enum class KeyFault { None, Empty, Numeric, Blank, Separator };
KeyFault keyFault(const char* key, int length);

// For a prompt that has read and tokenized its answer: true when the answer
// is to leave the question, because the shell is exiting or the answer is
// the word STOP (which then asks the shell to exit, as STOP does in a menu).
// The prompt then takes "no" for its answer and its command is abandoned.
bool leaving();
}  // namespace pr

// Element labels: "[" up to 14 characters "]", 16 characters packed into four
// integers (first character in the lowest byte).
constexpr int LABELLEN = 16;
void PRGETLABEL(int& found, char* label, int* packed);
void PRSTRLABEL(const char* text, int& found, char* label, int* packed);
void PRLABELSTR(int entry, char* label, const int* table);  // table of 4-integer labels
void PRUNPACKLABEL(char* label, const int* packed);

}  // namespace nuvek
