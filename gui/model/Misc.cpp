// The shell's window-free utilities.
#include "gui/model/Misc.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "gui/ftran/FortranRoutines.h"
#include "gui/model/ShellView.h"

namespace aem {

void StringToEngineString(std::string_view text, int* codes, int* n, NoticeFn notice) {
  const int limit = *n;
  const int length = static_cast<int>(text.size());
  const int count = length <= limit ? length : (limit > 0 ? limit : 0);
  for (int i = 0; i < count; ++i) codes[i] = static_cast<signed char>(text[i]);
  if (length <= limit) {
    *n = length;
    return;
  }
  std::string message = "The engine's integer string is limited to " + std::to_string(limit) +
                        " characters. The shell's incoming string was " + std::to_string(length) +
                        " characters long:\n\n";
  message.append(text);
  message += "\n\nand was truncated to:\n\n";
  message.append(text.substr(0, static_cast<std::size_t>(count)));
  if (notice != nullptr) notice(message);
  else ErrorMessage(message);
}

namespace {

// The printed form in a buffer of the given size (longer output is cut).
template <std::size_t N>
void printed(char (&buffer)[N], const char* format, double v) {
  std::snprintf(buffer, N, format, v);
}

}  // namespace

bool SameToFiveDigits(double a, double b) {
  char x[14], y[14];
  printed(x, "%.5le", a);
  printed(y, "%.5le", b);
  return std::strcmp(x, y) == 0;
}

bool SameToFiveDigits(float a, float b) { return SameToFiveDigits(static_cast<double>(a), static_cast<double>(b)); }

bool SameToFifteenDigits(double a, double b) {
  char x[24], y[24];
  printed(x, "%.15le", a);
  printed(y, "%.15le", b);
  return std::strcmp(x, y) == 0;
}

bool SamePointToFiveDigits(const double* p, const double* q) {
  return SameToFiveDigits(p[0], q[0]) && SameToFiveDigits(p[1], q[1]);
}

bool SamePointToFifteenDigits(const double* p, const double* q) {
  return SameToFifteenDigits(p[0], q[0]) && SameToFifteenDigits(p[1], q[1]);
}

namespace {

// 10^e for |e| <= 22, the powers of ten that a double holds exactly (and
// their reciprocals correctly rounded).
double PowerOfTen(int e) {
  double p = 1.0;
  for (int i = 0; i < (e < 0 ? -e : e); ++i) p *= 10.0;
  return e < 0 ? 1.0 / p : p;
}

}  // namespace

double RoundToPixel(double value, double pixel) {
  if (!std::isfinite(value) || !std::isfinite(pixel) || !(pixel > 0.0)) return value;
  // log10 may miss a power of ten by an ulp: the step is checked against
  // the pixel.
  int k = static_cast<int>(std::floor(std::log10(pixel)));
  if (PowerOfTen(k + 1) <= pixel) ++k;
  if (PowerOfTen(k) > pixel) --k;
  if (k < -22 || k > 22) return value;
  // A decimal step below 1 is applied as a division by the exact 10^-k:
  // n / 10^m is the double nearest to the decimal (n * 0.1 need not be).
  const double scale = PowerOfTen(k < 0 ? -k : k);
  const double steps = k < 0 ? value * scale : value / scale;
  // Beyond 2^52 steps the value holds no finer digits than the step.
  if (std::fabs(steps) >= 4503599627370496.0) return value;
  const double n = std::round(steps);
  if (n == 0.0) return 0.0;
  return k < 0 ? n / scale : n * scale;
}

void UserMessage(std::string_view text, std::string_view title, bool inFront, bool waitForUser, bool showOk,
                 bool* keepOpen) {
  if (ShellView_c* view = ShellView()) {
    view->ShowUserMessage(text, title, inFront, waitForUser, showOk, keepOpen);
    return;
  }
  std::cerr << "[" << title << "] " << text << std::endl;
}

int UserQuestion(std::string_view question, std::string_view name) {
  if (ShellView_c* view = ShellView()) return view->AskUserQuestion(question, name);
  return 2;
}

void ErrorMessage(std::string_view text) { UserMessage(text, "Error", false, true, true); }

void ToUpper(std::string& s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

void ToUpperC(char* s) {
  for (; *s != '\0'; ++s) *s = static_cast<char>(std::toupper(static_cast<unsigned char>(*s)));
}

void Toggle(bool* flag) { *flag = !*flag; }

int EnginePrefixKind(int kind) { return kind >= 0 && kind <= 5 ? kind + 1 : 0; }

std::string KeyRuleMessage(const std::string& key, const char* kind) {
  const int length = static_cast<int>(key.size());
  std::string capital = kind;
  capital[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capital[0])));
  switch (FTRANprkeyfault(key.c_str(), &length)) {
    case 0: return {};
    case 1: return std::string("No ") + kind + " key has been entered.";
    case 2: return std::string("The first character in the ") + kind + " key cannot be numeric.";
    case 3: return std::string("No spaces may be included in ") + kind + " keys.";
    default:
      return capital + " keys may not contain any of the following characters: '=' or '*' or '(' or ')'.";
  }
}

}  // namespace aem
