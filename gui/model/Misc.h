// The shell's utilities that need no window: text as the engine's integer
// strings, numbers compared by their printed form, the road of message boxes
// and questions, and small string helpers.
#pragma once

#include <string>
#include <string_view>

#include "gui/ftran/EngineText.h"

namespace aem {

// Engine strings: one 32-bit character code per element with a separate
// count. Converting to the engine sign-extends each byte; converting back
// keeps the low byte of each element.
//
// Copies the text into codes, which has room for *n elements. When the text
// fits, *n becomes its length; otherwise *n stays the limit, the first *n
// characters are copied and the notice tells what was cut (without one, an
// "Error" box that waits for the user). Elements after the text are left as
// they were.
using NoticeFn = void (*)(std::string_view text);
void StringToEngineString(std::string_view text, int* codes, int* n, NoticeFn notice = nullptr);

// Numbers are the same when they print alike with "%.5le" (five digits) or
// "%.15le" (fifteen digits); 0 and -0 differ (the sign is printed).
bool SameToFiveDigits(double a, double b);
bool SameToFiveDigits(float a, float b);
bool SameToFifteenDigits(double a, double b);
// Points of two doubles (x, y): x compared first.
bool SamePointToFiveDigits(const double* p, const double* q);
bool SamePointToFifteenDigits(const double* p, const double* q);

// A coordinate placed with the pointer, rounded to the pixel's precision:
// to the nearest multiple of the coarsest decimal step 10^k not larger than
// the pixel (10^k <= pixel < 10^(k+1)), as the double nearest to that
// decimal, so that it prints as a person would type it (at 0.35 model units
// a pixel, -169.6). A value that is not finite, a pixel that is not finite
// and positive, or a step beyond 10^+-22 leaves the value as it is.
double RoundToPixel(double value, double pixel);

// A message box of the main view (titled "Error" or "Information" by the
// callers), and a Yes/No question: 0 Yes, 1 No, 2 not answered yet.
void UserMessage(std::string_view text, std::string_view title, bool inFront, bool waitForUser, bool showOk,
                 bool* keepOpen = nullptr);
int UserQuestion(std::string_view question, std::string_view name);
// The shell's error box: not in front, waited for, with an OK button.
void ErrorMessage(std::string_view text);

// Upper case in place (the C library's mapping of each byte).
void ToUpper(std::string& s);
void ToUpperC(char* s);
// What the engine's rule of a key breaks in the key of a polygon (kind
// "polygon") or a string ("string"), in the shell's words: an empty key, a
// first character that starts a number, a blank, another character that
// ends a word of a command line; empty when the key keeps the rule.
std::string KeyRuleMessage(const std::string& key, const char* kind);
void Toggle(bool* flag);
// The file browser's kind 0..5 as the engine's prefix kind 1..6; 0 for any
// other value.
int EnginePrefixKind(int kind);

}  // namespace aem
